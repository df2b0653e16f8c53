/*
 * Fills two pictures of a table's graphics data from the skin: the table info image and the
 * numbered background. The info image is either a fixed picture or the prize pool amount, which is
 * formatted here and then drawn as text in the skin's own image font. Both loaders write only into
 * the data passed in, and when a node or an amount is missing they return early and leave the rest
 * as it was.
 */
#include <map>
#include <string>

#include "controls/paint/Gradient.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "skins/loader/ResLoader.h"
#include "skins/loader/ResSkinNode.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/gamedata/TextArgs.h"
#include "table/graphics/TableGraphicsData.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kSpinAndGoPrizes = 'P';

}  // namespace

// Any other prize distribution gives an empty string, which loadTableInfoImage takes as nothing to
// draw.
CStringUtf8 CGameDataHelperBase::spinPrizePoolAmount() const {
    const CTournamentInfoEx tournament = tournamentInfo();
    if (tournament.prizeDistribution != kSpinAndGoPrizes)
        return CStringUtf8();
    std::string amount(
        formatFunds(tournament.spinTotalPrizeAmount, tournament.MT, true, true, false).c_str());
    // Only a leading dollar sign is parted from the digits: "$100" becomes "$ 100", while an
    // amount that starts with anything else stays as formatted.
    if (!amount.empty() && amount[0] == '$')
        amount.insert(1, " ");
    return amount.c_str();
}

void CGameDataHelperBase::loadTableInfoImage(const CStringUtf8& root, CTableGraphicsDataBase& data,
                                             const CResLoader& res,
                                             const ILocalizedTexts& skinTexts) const {
    const CStringUtf8 node = root + "/tablegraphics/table_info";
    const CStringUtf8 characters = node + "/characters";
    try {
        // The characters node is needed even for a fixed picture: without it nothing is loaded at
        // all.
        if (!res.hasNode(characters))
            return;
        res.loadImage(node, data.tableInfoImage);
        if (!data.tableInfoImage.isNull())
            return;  // the skin gives a fixed picture
        const CStringUtf8 amount = spinPrizePoolAmount();
        if (amount.isEmpty() || spinAndGoSitDown)
            return;
        scl::CImageFont font;
        gui::loadImageFont(res, characters, font);
        const CStringUtf8 text =
            replaceTextArgs(skinTexts.getString("dlg.table.tablegraphics.prize-pool"), amount);
        data.tableInfoImage = font.renderText(text);
        scl::CPosition position;
        // The skin's rectangle takes the size of the rendered text before its corner is read, so
        // the skin decides the place and the text the size. Without a rectangle the picture keeps
        // the position it was rendered with.
        if (res.loadRect(node, position)) {
            position.w = data.tableInfoImage.width();
            position.h = data.tableInfoImage.height();
            data.tableInfoImage.setPoint(position.topLeft());
        }
    } catch (const std::exception&) {
        // The picture stays as far as it was filled; the table still opens.
    }
}

void CGameDataHelperBase::loadSpinAndGoBackground(const CStringUtf8& root,
                                                  CTableGraphicsDataBase& data,
                                                  const CResLoader& res,
                                                  int backgroundSkinIndex) const {
    // Every negative index gives picture 0 and the others move up by one: -1 gives
    // spin_and_go_table_bg0, 0 gives spin_and_go_table_bg1 and 2 gives spin_and_go_table_bg3.
    const int n = backgroundSkinIndex < 0 ? 0 : backgroundSkinIndex + 1;
    const CStringUtf8 path =
        root + "/tablegraphics/spin_and_go_table_bg" + CStringUtf8(std::to_string(n).c_str());
    if (!res.hasNode(path) || !res.hasNode(path + "/img"))
        return;
    CStringUtf8 source;
    if (!res.getAttributeIfPresent(path + "/img", "src", source))
        return;
    // The skin's own image reader resolves the file beside the description and keeps it
    // inside the skins folder.
    scl::CImage image;
    // Loading goes into a local image first, so a load that reports failure leaves the earlier
    // background in place.
    if (res.loadImage(path, image))
        data.tableBackgroundImage = image;
}

}  // namespace Zevaz::gui
