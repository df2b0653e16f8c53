/*
 * Gives the shared table helper a drawing state of the rummy class and chooses the skin's rummy
 * layout in place of the general one.
 */
#include "table/gamedata/GameDataHelperRummy.h"

#include <string>

#include "skins/loader/ResLoader.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

CGameDataHelperRummy::CGameDataHelperRummy(const CTableInfo& table, int entryIdx,
                                           CTableModelParts parts, bool replay)
    : CGameDataHelperBase(table, entryIdx, std::move(parts), replay) {
    // The base class is built first and its drawing state is then set to the rummy class, which
    // the cast in drawingRummyState depends on.
    drawingState = std::make_shared<CRummyClientGameState>(table.seats);
}

CGameDataHelperRummy::~CGameDataHelperRummy() = default;

CStringUtf8 CGameDataHelperRummy::getLayoutPath(const CResLoader& res, int orientation,
                                                bool* verticalAvailable) const {
    const CStringUtf8 suffix = phoneLayout ? "_xphone" : "";
    const CStringUtf8 vertical = CStringUtf8("/table_rummy_vertical") + suffix;
    // The vertical form counts as available only when it also describes a table with this number
    // of seats, such as table[seats=6].
    const bool v = res.hasNode(vertical) &&
                   res.hasNode(vertical + "/tablegraphics/tables/table[seats=" +
                               CStringUtf8(std::to_string(tableInfo.seats).c_str()) + "]");
    if (verticalAvailable)
        *verticalAvailable = v;
    // Orientation 1 asks for the vertical form; without one the normal path is returned, still
    // with the phone suffix.
    return CStringUtf8("/table_rummy") + (v && orientation == 1 ? "_vertical" : "") + suffix;
}

const CRummyClientGameState& CGameDataHelperRummy::drawingRummyState() const {
    return dynamic_cast<const CRummyClientGameState&>(*drawingState);
}

}  // namespace Zevaz::gui
