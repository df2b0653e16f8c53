/*
 * Builds the texts a table window shows, such as stakes, hand number and amounts, and picks the
 * skin path of its layout. Amounts take one of two ways: the table's game type, money type and
 * flags decide whether they are written as money or divided by the big blind and marked "BB".
 */
#include <string>

#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/gamedata/TextArgs.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// Game types whose tables may show amounts in big blinds.
bool bigBlindGameType(std::int32_t gameType) {
    static const std::string kTypes = "12346BCDEGHJKOPQXY";
    // The range is checked before the cast to char because a larger number could otherwise turn
    // into a listed letter: 305 would be narrowed to 49, which is '1'.
    return gameType > 0 && gameType < 128 &&
           kTypes.find(static_cast<char>(gameType)) != std::string::npos;
}

}  // namespace

bool showsAmountsInBigBlinds(const CTableInfoPermanent& table, bool convertOption) {
    if (!convertOption)
        return false;
    // A tournament table converts only with money type 'T'; tables outside tournaments have no
    // such condition.
    if (table.tour != 0 && table.MT != 'T')
        return false;
    // Type 'K' is in the list of game types but is ruled out here, so the list alone does not
    // decide.
    return bigBlindGameType(table.GT) && !(table.tableFlags & table_flags::kAnteOnly) &&
           table.GT != 'K';
}

CStringUtf8 formatBigBlinds(std::int64_t amount, std::int64_t bigBlind,
                            const CCurrencyInfo& currency) {
    CCurrencyInfo shown = currency;
    // The big blind must not be 0; formatTableAmount passes at least 1.
    const double x = static_cast<double>(amount) / static_cast<double>(bigBlind);
    const std::int32_t precision = currency.moneyType == 'T' ? 2 : clampPrecision(currency.prec);
    // The ratio is scaled to a whole number of the smallest shown units: 250 at a big blind of 100
    // is 2.5, and with precision 2 it becomes 250, to be read with two decimals.
    const std::int64_t value = roundToInt64(x * static_cast<double>(powerOfTen(precision)));
    shown.prec = precision;
    shown.precShow = 2;
    return shown.formatAmount(value, false, true, true);
}

CStringUtf8 formatTableAmount(std::int64_t amount, const CTableInfoPermanent& table,
                              std::int64_t bigBlind, bool useTemplate, bool convertOption) {
    if (!showsAmountsInBigBlinds(table, convertOption))
        return formatFunds(amount, table.MT, useTemplate, true, table.tour == 0);
    // The caller's big blind comes first, then the table's own, and 1 as the last resort so that
    // the division stays defined.
    std::int64_t b = bigBlind > 0 ? bigBlind : table.bigBlind;
    if (b <= 0)
        b = 1;
    CCurrencyInfo currency;
    CStringUtf8 unused1, unused2;
    // When the lookup fails the record is reset, so nothing it may have written in part reaches
    // the formatting.
    if (!callCurrencyInfoSource(currency, table.MT, unused1, unused2))
        currency = CCurrencyInfo();
    return formatBigBlinds(amount, b, currency) + " BB";
}

CStringUtf8 CGameDataHelperBase::getStakesText(const ILocalizedTexts& skinTexts) const {
    // Both blinds are passed for either text; the skin's string decides which of them appear.
    const CStringUtf8 key = tableInfo.GT == 'K' ? "common-string.table-stakes-ante-only-fmt"
                                                : "common-string.table-stakes-fmt";
    return replaceTextArgs(skinTexts.getString(key),
                           formatFunds(tableInfo.smallBlind, tableInfo.MT, true, true, false),
                           formatFunds(tableInfo.bigBlind, tableInfo.MT, true, true, false));
}

CStringUtf8 CGameDataHelperBase::getCaptionText(const ILocalizedTexts&,
                                                const CStringUtf8& caption) const {
    return caption;
}

CStringUtf8 CGameDataHelperBase::getLayoutPath(const CResLoader& res, int orientation,
                                               bool* verticalAvailable) const {
    const CStringUtf8 suffix = phoneLayout ? "_xphone" : "";
    const CStringUtf8 vertical = CStringUtf8("/table_vertical") + suffix;
    // A vertical layout without a table for this seat count is reported as unavailable, and the
    // normal path is used even for orientation 1.
    const bool v =
        res.hasNode(vertical) &&
        res.hasNode(vertical + replaceTextArgs("/tablegraphics/tables/table[seats=%1]",
                                               CStringUtf8::fromUInt64(tableInfo.seats)));
    if (verticalAvailable)
        *verticalAvailable = v;
    return CStringUtf8("/table") + (v && orientation == 1 ? "_vertical" : "") + suffix;
}

CStringUtf8 CGameDataHelperBase::getHandNumberText(const ILocalizedTexts& skinTexts) const {
    return replaceTextArgs(skinTexts.getString("dlg.table.tablegraphics.hand-current-val"),
                           CStringUtf8::fromUInt64(drawingState->gameId));
}

}  // namespace Zevaz::gui
