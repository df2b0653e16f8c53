/*
 * Turns table records into the cell texts of the tables list and orders the records by a chosen
 * column. A cell request goes through the presenter, which settles a few special columns and rows
 * itself and looks the rest up in a static map from column name to text function. Sorting goes
 * through lessThan, which has its own chain of keys per column, often raw numbers where the cell
 * shows formatted text, and falls back to cell texts where no single field will do. Buy-ins and
 * the clock are read through the filter environment, so both depend on what has been installed
 * there.
 */
#include "lobby/lists/TablesListPresentation.h"

#include <functional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "lobby/filters/Filters.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

namespace {

// Either way of resuming counts, automatic or manual. The start cell and the remaining time also
// need a usable stamp; the start sort groups by this test alone.
bool isResumed(const CTableInfo& t) {
    return t.clubDoneAutoResumeByNumPlayers || t.clubDoneManualResume;
}

// A stamp equal to zeroDateTime() counts as missing, just as an empty one does, so it is neither
// displayed nor used to measure elapsed time.
bool hasStamp(const CStringUtf8& stamp) {
    return !stamp.isEmpty() && stamp != zeroDateTime();
}

CStringUtf8 keyText(const ILocalizedTexts& texts, const CStringUtf8& key,
                    const CStringUtf8& fallback) {
    return texts.hasString(key) ? texts.getString(key) : fallback;
}

std::int64_t minimumBuyIn(const CTableInfo& t) {
    return filterBuyInRange(t.tableId).first;
}

// Minimum buy-in in units of the small blind; 0 for a small blind of 0 or less.
std::int32_t unitLimit(const CTableInfo& t) {
    if (t.smallBlind <= 0)
        return 0;
    // Integer division drops any part of a unit: a minimum of 2050 with a small blind of 100 gives
    // 20. The casts then keep the low 32 bits of the quotient, so the result is exact only while
    // it fits in an int32.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(minimumBuyIn(t) / t.smallBlind)));
}

// Chinese and mixed games take a text of their own where the content has one. Those tests must
// stay ahead of the hasNoListedPotType check, which would otherwise answer with the none-value
// text for the same games.
CStringUtf8 potText(const CTableInfo& t, const ILocalizedTexts& texts) {
    if (isChineseGameType(t.GT) && texts.hasString("gt-chinese.potType"))
        return texts.getString("gt-chinese.potType");
    if (t.GT == '#' && texts.hasString("gt-mixed.potType"))
        return texts.getString("gt-mixed.potType");
    if (hasNoListedPotType(t.GT))
        return listNoneValue(texts);
    return potTypeConverter().byValue(t.PType).text;
}

CStringUtf8 gameText(const CTableInfo& t, const ILocalizedTexts& texts) {
    if (t.GT == '#' && !t.mixedGameTypeName.isEmpty())
        return t.mixedGameTypeName;
    return listGameName(t.GT, texts);
}

// Tries the most specific name first: a mixed table's own name, then the game alone where no pot
// type is listed, then a content text for this exact game and pot pair. Only when that text is
// absent is the name put together from two parts.
CStringUtf8 gamePotText(const CTableInfo& t, const ILocalizedTexts& texts) {
    if (t.GT == '#' && !t.mixedGameTypeName.isEmpty())
        return t.mixedGameTypeName;
    if (hasNoListedPotType(t.GT))
        return gameText(t, texts);
    const CValueTextItem game = gameTypeConverter().byValue(t.GT);
    const CValueTextItem pot = potTypeConverter().byValue(t.PType);
    const CStringUtf8 key = CStringUtf8("common-string.table-game-pot.") + game.key + "." + pot.key;
    if (texts.hasString(key))
        return texts.getString(key);
    // The built-in "%1 %2" applies when the content has no format; %1 is the game and %2 the pot
    // type, both with the converters' texts rather than the localized game name.
    const CStringUtf8 format = keyText(texts, "common-string.table-game-pot-fmt", "%1 %2");
    return formatWithStrings(format, game.text, pot.text);
}

CStringUtf8 timeToEndText(const CTableInfo& t, const ILocalizedTexts& texts) {
    // The limit is read as signed, so a value above 2147483647 turns negative and counts as no
    // limit, the same as 0.
    if (static_cast<std::int32_t>(t.playTimeLimit) <= 0)
        return listNoneValue(texts);
    const std::int64_t remaining = tableRemainingSeconds(t, serverNow());
    // Exactly 0 seconds left is still shown as a period; only a negative remainder, meaning the
    // time has run out, gives the none-value text.
    if (remaining < 0)
        return listNoneValue(texts);
    return formatDateTimePeriod(texts, roundDuration(remaining), false);
}

CStringUtf8 subTypeText(const CTableInfo& t, const ILocalizedTexts& texts) {
    // The order of this array is the order of the parts in the cell, and so also affects the
    // sub-type sort, which compares the finished texts.
    const std::pair<bool, const char*> parts[] = {
        {(t.tableFlags & table_flags::kAnonymous) != 0, "common-string.table-sub-type-anonymous"},
        {t.runItTwiceMode != '_', "common-string.table-sub-type-rit"},
        {(t.tableFlags & table_flags::kStraddle) != 0, "common-string.table-sub-type-straddle"},
        {(t.tableFlags & table_flags::kAllInOrFold) != 0,
         "common-string.table-sub-type-all-in-or-fold"},
        {(t.tableFlags & table_flags::kPrivate) != 0, "common-string.table-sub-type-private"},
    };
    CStringUtf8 result;
    for (const auto& [present, key] : parts) {
        if (!present || !texts.hasString(key))
            continue;
        const CStringUtf8 part = texts.getString(key);
        // The separator is added only between two non-empty texts, so a part whose translation is
        // empty leaves no stray comma.
        if (!result.isEmpty() && !part.isEmpty())
            result.append(", ");
        result.append(part);
    }
    return result;
}

CStringUtf8 decimal(std::uint32_t value) {
    return CStringUtf8::fromUInt32(value);
}

using CellFunction = std::function<CStringUtf8(const CTableInfo&, const ILocalizedTexts&)>;

// The map is built on the first call and shared from then on. A column listed here gets a text,
// but its sort order is defined separately in lessThan, so a new column usually needs an entry in
// both places.
const std::unordered_map<std::string, CellFunction>& cellFunctions() {
    static const std::unordered_map<std::string, CellFunction> functions{
        {"name", [](const CTableInfo& t, const ILocalizedTexts&) { return t.name; }},
        {"stakes",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             // The small blind is the only amount in the Chinese and ante-only formats; the plain
             // format adds the big blind. The Chinese test comes first and wins if both apply.
             const CStringUtf8 small = listMoneyText(t.smallBlind, t.MT);
             if (isChineseGameType(t.GT))
                 return texts.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                                small);
             if (isAnteOnlyTable(t))
                 return texts.getStringWithArg1("common-string.table-stakes-ante-only-fmt", small);
             return texts.getStringWithArgs2("common-string.table-stakes-fmt", small,
                                             listMoneyText(t.bigBlind, t.MT));
         }},
        {"money", [](const CTableInfo&, const ILocalizedTexts&) { return CStringUtf8(); }},
        {"players",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             // Fast-fold tables and tables with a nonzero tour show the bare player count; the
             // others show players and seats through the content's format, with the seat count as
             // the second argument.
             if ((t.tableFlags & table_flags::kFastFold) != 0 || t.tour != 0)
                 return decimal(t.plrs);
             return fillPlaceholders(texts.getString("common-string.table-players-fmt"),
                                     {decimal(t.plrs), decimal(t.seats)});
         }},
        {"pot", potText},
        {"scoringMethod", potText},
        {"speed",
         [](const CTableInfo& t, const ILocalizedTexts&) {
             return gameSpeedConverter().byValue(static_cast<std::int32_t>(t.speed)).text;
         }},
        {"hhr",
         [](const CTableInfo& t, const ILocalizedTexts&) { return decimal(t.handsPerHour); }},
        {"avg-pot",
         [](const CTableInfo& t, const ILocalizedTexts&) { return listMoneyText(t.avgPot, t.MT); }},
        {"min_cash", [](const CTableInfo& t,
                        const ILocalizedTexts&) { return listMoneyText(t.cash[0], t.MT); }},
        {"max_cash", [](const CTableInfo& t,
                        const ILocalizedTexts&) { return listMoneyText(t.cash[1], t.MT); }},
        {"avg_cash", [](const CTableInfo& t,
                        const ILocalizedTexts&) { return listMoneyText(t.cash[2], t.MT); }},
        {"game", gameText},
        {"waiting",
         [](const CTableInfo& t, const ILocalizedTexts&) {
             // An empty queue is left blank instead of showing 0, while the sort still compares
             // the number itself.
             return t.numAwaitingPlrs != 0 ? decimal(t.numAwaitingPlrs) : CStringUtf8();
         }},
        {"unit-cost",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             return texts.getStringWithArg1("common-string.table-stakes-chinese-fmt",
                                            listMoneyText(t.smallBlind, t.MT));
         }},
        {"unit-limit",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             // A small blind of 0 or less has no unit count (and must not be divided by).
             if (t.smallBlind <= 0)
                 return listNoneValue(texts);
             return CStringUtf8::fromInt32(unitLimit(t));
         }},
        {"buy-in",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             const auto range = filterBuyInRange(t.tableId);
             return formatWithStrings(keyText(texts, "common-string.table-buy-in-fmt", "%1/%2"),
                                      listMoneyText(range.first, t.MT),
                                      listMoneyText(range.second, t.MT));
         }},
        {"game-pot", gamePotText},
        {"start",
         [](const CTableInfo& t, const ILocalizedTexts& texts) {
             // Both conditions are needed: a stamp on a table that is not resumed, or a resumed
             // table with an empty or zero stamp, shows the none-value text.
             if (isResumed(t) && hasStamp(t.clubResumeStamp))
                 return texts.formatSpecialDateTime(t.clubResumeStamp);
             return listNoneValue(texts);
         }},
        {"time-to-end", timeToEndText},
        {"sub-type", subTypeText},
        {"style", [](const CTableInfo&, const ILocalizedTexts&) { return CStringUtf8(); }},
        {"cards",
         [](const CTableInfo& t, const ILocalizedTexts&) {
             return isRummyGameType(t.GT) ? decimal(t.rummyCardsOnHand) : CStringUtf8("0");
         }},
        {"deals",
         [](const CTableInfo& t, const ILocalizedTexts&) {
             return isRummyGameType(t.GT) ? decimal(t.rummyNumDeals) : CStringUtf8("0");
         }},
        {"fee", [](const CTableInfo& t,
                   const ILocalizedTexts&) { return listMoneyText(minimumBuyIn(t), t.MT); }},
        {"prizepool", [](const CTableInfo& t,
                         const ILocalizedTexts&) { return listMoneyText(t.rummyPrizePool, t.MT); }},
    };
    return functions;
}

std::string columnName(const CStringUtf8& column) {
    return std::string(column.c_str(), column.byteSize());
}

CStringUtf8 moneyTypeText(std::int32_t moneyType) {
    return moneyTypeConverter().byValue(moneyType).text;
}

// Sort key of the pot columns. Mixed games use their content text, or an empty text that sorts
// ahead of the others when ascending; all other games use the converter's pot text, even where the
// cell shows something else.
CStringUtf8 mixedPotSortText(const CTableInfo& t, const ILocalizedTexts& texts) {
    if (t.GT == '#')
        return texts.hasString("gt-mixed.potType") ? texts.getString("gt-mixed.potType")
                                                   : CStringUtf8();
    return potTypeConverter().byValue(t.PType).text;
}

}  // namespace

// The correction is negated because the helper adds seconds: with UTC at 12:00:00 and a correction
// of 30, the result is 11:59:30.
CStringUtf8 serverNow() {
    return addSecondsToDateTime(filterUtcNow(), -filterTimeCorrection());
}

std::int64_t tableRemainingSeconds(const CTableInfo& t, const CStringUtf8& now) {
    // Starts from the full play time and takes off what has passed since the resume, if the table
    // was resumed with a usable stamp. A limit of 3600 with 900 seconds passed gives 2700; with
    // 4000 passed it gives -400, and the negative value is returned as it is for the caller to
    // interpret.
    std::int64_t remaining = static_cast<std::int32_t>(t.playTimeLimit);
    if (isResumed(t) && hasStamp(t.clubResumeStamp)) {
        try {
            remaining -= timeDiff(now, t.clubResumeStamp);
        } catch (const std::exception&) {
            // An unreadable stamp leaves the play time whole.
        }
    }
    return remaining;
}

CStringUtf8 TablesListItemPresenter::cellText() const {
    if (m_table == nullptr || m_column == "control")
        return CStringUtf8();
    // The nick does not depend on the table, so it is answered before the id test below: a row
    // whose table id is 0 still shows it, whereas its other columns, apart from "control", show
    // the none-value text.
    if (m_column == "nick") {
        return lastSearchFoundNobody() ? m_texts.getString("dlg.player-search.not-found")
                                       : lastSearchedNick();
    }
    if (m_table->tableId == 0)
        return listNoneValue(m_texts);
    const auto& functions = cellFunctions();
    const auto found = functions.find(columnName(m_column));
    // An unknown column name gives an empty cell, not an error.
    return found == functions.end() ? CStringUtf8() : found->second(*m_table, m_texts);
}

CStringUtf8 TablesListPresentationManagerItemComparator::itemText(bool which) const {
    return which ? m_first.name : m_second.name;
}

std::uint32_t TablesListPresentationManagerItemComparator::itemId(bool which) const {
    return which ? m_first.tableId : m_second.tableId;
}

// The server time is read once here and reused by each comparison. Reading it anew inside lessThan
// would let remaining times shift during a sort, and the order could then contradict itself. A
// manager kept for later sorts goes on using this old time.
TablesListPresentationManager::TablesListPresentationManager(const CStringUtf8& column,
                                                             bool ascending,
                                                             const ILocalizedTexts& texts)
    : m_column(column), m_ascending(ascending), m_texts(texts), m_now(serverNow()) {}

CStringUtf8 TablesListPresentationManager::cell(const CTableInfo& table) const {
    return TablesListItemPresenter(&table, m_column, m_texts).cellText();
}

// Works as a strict "a before b" for standard sorting: each order call adds a key that counts only
// if the earlier ones were equal. directed() follows the sort's direction, while fixed() keeps the
// order as given.
bool TablesListPresentationManager::lessThan(const CTableInfo& a, const CTableInfo& b) const {
    const TablesListPresentationManagerItemComparator tie(m_ascending, a, b);
    // Each column orders by a sequence of keys, the first difference deciding; every key is a
    // function of one record, so the order is a strict weak ordering.
    KeyChainOrder order(m_ascending);
    bool useTieBreak = true;
    const std::string column = columnName(m_column);
    if (column == "id") {
        order.directed(threeWay(a.tableId, b.tableId));
        // Ids are the whole order for this column, so the name tie-break is left out. The empty
        // "name" branch that follows relies on the opposite: it adds no key and lets the
        // tie-break, which starts with the name, do all the sorting.
        useTieBreak = false;
    } else if (column == "name") {
    } else if (column == "stakes" || column == "unit-cost") {
        order.directed(threeWay(a.smallBlind, b.smallBlind));
        // The arguments are swapped to put fuller tables first in both directions. With equal
        // blinds, 6 players in a and 4 in b give threeWay(4, 6) = -1, so a comes first; seats then
        // work the same way.
        order.fixed(threeWay(b.plrs, a.plrs));
        order.fixed(threeWay(b.seats, a.seats));
    } else if (column == "money") {
        order.directed(threeWayTexts(moneyTypeText(a.MT), moneyTypeText(b.MT)));
    } else if (column == "players") {
        order.directed(threeWay(a.plrs, b.plrs));
        // Seat counts of fast-fold tables say nothing; they count as equal.
        const std::uint32_t seatsA = (a.tableFlags & table_flags::kFastFold) ? 0 : a.seats;
        const std::uint32_t seatsB = (b.tableFlags & table_flags::kFastFold) ? 0 : b.seats;
        // Looking at a alone is enough: these keys matter only when the player counts are equal,
        // so b is empty exactly when a is. Occupied tables compare seats before blinds, empty ones
        // blinds before seats. The blinds are swapped, so an ascending sort puts a small blind of
        // 100 ahead of 50.
        if (a.plrs != 0) {
            order.directed(threeWay(seatsA, seatsB));
            order.directed(threeWay(b.smallBlind, a.smallBlind));
        } else {
            order.directed(threeWay(b.smallBlind, a.smallBlind));
            order.directed(threeWay(seatsA, seatsB));
        }
    } else if (column == "pot" || column == "scoringMethod") {
        order.directed(threeWayTexts(mixedPotSortText(a, m_texts), mixedPotSortText(b, m_texts)));
    } else if (column == "speed") {
        order.directed(
            threeWayTexts(gameSpeedConverter().byValue(static_cast<std::int32_t>(a.speed)).text,
                          gameSpeedConverter().byValue(static_cast<std::int32_t>(b.speed)).text));
    } else if (column == "hhr") {
        order.directed(threeWay(a.handsPerHour, b.handsPerHour));
    } else if (column == "avg-pot") {
        order.directed(threeWay(a.avgPot, b.avgPot));
    } else if (column == "min_cash") {
        order.directed(threeWay(a.cash[0], b.cash[0]));
    } else if (column == "max_cash") {
        order.directed(threeWay(a.cash[1], b.cash[1]));
    } else if (column == "avg_cash") {
        order.directed(threeWay(a.cash[2], b.cash[2]));
    } else if (column == "game") {
        order.directed(threeWayTexts(gameTypeConverter().byValue(a.GT).text,
                                     gameTypeConverter().byValue(b.GT).text));
    } else if (column == "waiting") {
        order.directed(threeWay(a.numAwaitingPlrs, b.numAwaitingPlrs));
    } else if (column == "unit-limit") {
        // Compares the computed units as numbers, so 9 sorts before 10 when ascending, and a table
        // without a positive small blind counts as 0.
        order.directed(threeWay(unitLimit(a), unitLimit(b)));
    } else if (column == "buy-in") {
        const auto rangeA = filterBuyInRange(a.tableId);
        const auto rangeB = filterBuyInRange(b.tableId);
        order.directed(threeWay(rangeA.first, rangeB.first));
        order.directed(threeWay(rangeA.second, rangeB.second));
    } else if (column == "game-pot") {
        order.directed(threeWayTexts(gameTypeConverter().byValue(a.GT).text,
                                     gameTypeConverter().byValue(b.GT).text));
        order.directed(threeWayTexts(potTypeConverter().byValue(a.PType).text,
                                     potTypeConverter().byValue(b.PType).text));
        // Cell texts separate records that share a game and pot type, such as mixed tables with
        // different names of their own. The test only saves building two cells whose result an
        // already decided chain would ignore.
        if (!order.decided())
            order.directed(threeWayTexts(cell(a), cell(b)));
    } else if (column == "start") {
        // Negating the flags below makes resumed tables the smaller ones: a resumed and b not
        // gives threeWay(false, true) = -1. If neither is resumed, both cells hold the none-value
        // text and the tie-break decides.
        const bool resumedA = isResumed(a);
        const bool resumedB = isResumed(b);
        // Resumed tables first and their stamps ascending, whatever the direction.
        order.fixed(threeWay(!resumedA, !resumedB));
        if (resumedA && resumedB)
            order.fixed(threeWayTexts(a.clubResumeStamp, b.clubResumeStamp));
        else if (!order.decided())
            order.directed(threeWayTexts(cell(a), cell(b)));
    } else if (column == "time-to-end") {
        // Ascending whatever the direction, and no tie-break.
        order.fixed(threeWay(tableRemainingSeconds(a, m_now), tableRemainingSeconds(b, m_now)));
        // Tables with the same remaining seconds stay equivalent, so their relative order is left
        // to the sorting algorithm. A table with a limit of 0 has 0 or less remaining here and
        // comes before those with time left.
        useTieBreak = false;
    } else if (column == "sub-type") {
        order.directed(threeWayTexts(cell(a), cell(b)));
    } else if (column == "style") {
        order.directed(threeWayTexts(listStyleLabel(a.style), listStyleLabel(b.style)));
    } else {
        // Without a key chain all pairs are equivalent, which is still a valid ordering for a
        // sort.
        return false;
    }
    // tieBreakOrder() has already applied the direction, so its result goes in through fixed(). In
    // a descending sort, directed() would negate it a second time and list equal rows in ascending
    // name order.
    if (!order.decided() && useTieBreak)
        order.fixed(tie.tieBreakOrder());
    // An undecided chain leaves 0, which yields false for both argument orders, as a sort requires
    // of equivalent items.
    return order.result() < 0;
}

}  // namespace Zevaz::utils
