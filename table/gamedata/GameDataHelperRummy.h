#pragma once

#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

// The game data helper of rummy tables: a rummy drawing state and the rummy table form.
class CGameDataHelperRummy : public CGameDataHelperBase {
public:
    CGameDataHelperRummy(const CTableInfo& table, int entryIdx, CTableModelParts parts,
                         bool replay);
    ~CGameDataHelperRummy() override;

    kel::base::CStringUtf8 getLayoutPath(const CResLoader& res, int orientation,
                                         bool* verticalAvailable) const override;
    // The drawing state as a rummy state; a state of another class raises std::bad_cast.
    const CRummyClientGameState& drawingRummyState() const;
};

}  // namespace Zevaz::gui
