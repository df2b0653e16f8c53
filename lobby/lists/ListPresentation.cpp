/*
 * Supplies the cell texts and the ordering steps that the lists have in common. Texts come from
 * the funds formatter, the localized texts and the converters. Orderings start as a three-way
 * result in ascending sense, which directed() negates for a descending sort; a pair that is still
 * equal goes on to item name and then item id. The nick and flag of the last search are
 * function-local statics handed out by reference, so callers read and write the same process-wide
 * values.
 */
#include "lobby/lists/ListPresentation.h"

#include <algorithm>
#include <cstring>

#include "config/converters/EnumConverters.h"
#include "dialogs/utils/LabelStyle.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

CStringUtf8& lastSearchedNick() {
    static CStringUtf8 nick;
    return nick;
}

bool& lastSearchFoundNobody() {
    static bool nobody = false;
    return nobody;
}

CStringUtf8 listMoneyText(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, false);
}

CStringUtf8 listStackText(std::int64_t amount, std::int32_t moneyType) {
    return formatFunds(amount, moneyType, true, true, true);
}

CStringUtf8 listNoneValue(const ILocalizedTexts& texts) {
    return texts.getString("common-string.none-value");
}

CStringUtf8 listStyleLabel(const CStringUtf8& style) {
    const CLabelStyle parsed(style);
    return parsed.valid && parsed.hasLabel() ? parsed.label : CStringUtf8();
}

bool hasNoListedPotType(std::int32_t gameType) {
    return !namesPotType(gameType);
}

CStringUtf8 listGameName(std::int32_t gameType, const ILocalizedTexts& texts) {
    const CValueTextItem game = gameTypeConverter().byValue(gameType);
    const CStringUtf8 key = CStringUtf8("common-string.table-game.") + game.key;
    return texts.hasString(key) ? texts.getString(key) : game.text;
}

// memcmp compares the common prefix as unsigned bytes, and its result is cut to -1 or 1. If the
// prefixes agree, the shorter text comes first: "ab" against "abc" compares two equal bytes, then
// sizes 2 and 3, giving -1.
int threeWayTexts(const CStringUtf8& a, const CStringUtf8& b) {
    const std::size_t n = std::min(a.byteSize(), b.byteSize());
    const int r = n == 0 ? 0 : std::memcmp(a.c_str(), b.c_str(), n);
    if (r != 0)
        return r < 0 ? -1 : 1;
    return threeWay(a.byteSize(), b.byteSize());
}

int ListPresentationManagerItemComparatorBase::tieBreakOrder() const {
    int r = threeWayTexts(itemText(true), itemText(false));
    if (r == 0)
        r = threeWay(itemId(true), itemId(false));
    return directed(r);
}

bool ListPresentationManagerItemComparatorBase::compareTexts(const CStringUtf8& a,
                                                             const CStringUtf8& b) const {
    const int r = directed(threeWayTexts(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

bool ListPresentationManagerItemComparatorBase::compareMoney(std::int32_t typeA, std::int64_t a,
                                                             std::int32_t typeB, std::int64_t b,
                                                             int amountsAscending) const {
    int r = directed(threeWay(typeA, typeB));
    if (r == 0) {
        // A negative amountsAscending follows the sort, 0 puts larger amounts first and a positive
        // value smaller ones. The amount order is thus already final and must not go through
        // directed() again.
        const bool up = amountsAscending < 0 ? m_ascending : amountsAscending != 0;
        r = up ? threeWay(a, b) : -threeWay(a, b);
    }
    return r != 0 ? r < 0 : tieBreak();
}

bool ListPresentationManagerItemComparatorBase::compareAmounts(std::int64_t a,
                                                               std::int64_t b) const {
    const int r = directed(threeWay(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

bool ListPresentationManagerItemComparatorBase::compareCounts(std::uint32_t a,
                                                              std::uint32_t b) const {
    const int r = directed(threeWay(a, b));
    return r != 0 ? r < 0 : tieBreak();
}

}  // namespace Zevaz::utils
