/*
 * Turns lobby group letters, table records and buy-in rules into the lists, limits and button
 * states of a cash-games form. A group letter yields game and pot types; a pot type, a money type
 * and the allowed low bets then narrow the tables down to stakes entries. Low bets and buy-in
 * amounts are integers in minor units, while rule limits are multipliers held as doubles. Nothing
 * here keeps state between calls.
 */
#include "lobby/cashpanels/CashGamesRules.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "game/rules/GameParameters.h"
#include "protocol/records/Currency.h"
#include "table/panels/money/AmountEdit.h"

namespace Zevaz::forms {

namespace {

// Compared with == below, which is reliable because 5.0 has an exact double representation; a
// maximum of 5.5 counts as an ordinary table.
constexpr double kActionTableMaximum = 5.0;
constexpr std::int32_t kMaxMinPlayers = 9;

// The single 0 for 'I' still gives the pairing loop one pass per game type; an empty list there
// would drop the whole group.
std::vector<std::int32_t> groupPotTypes(std::int32_t group) {
    switch (group) {
        case 'H':
            return {'U', 'F'};
        case 'O':
            return {'P', 'F'};
        case 'I':
            return {0};
        default:
            return {};
    }
}

}  // namespace

std::vector<std::int32_t> groupGameTypes(std::int32_t group) {
    switch (group) {
        case 'H':
            return {0, 'H'};
        case 'O':
            return {0, 'O', 'P', 'X', 'Y'};
        case 'I':
            return {0, 'N', 'F', 'I', 'M', 'L'};
        default:
            return {};
    }
}

std::vector<CGameTypeItem> groupGameTypeItems(std::int32_t group) {
    std::vector<CGameTypeItem> items;
    const std::vector<std::int32_t> types = groupGameTypes(group);
    // Starting at 1 also copes with an unknown group, whose list is empty. 'H' gives H/U and H/F,
    // 'O' gives 4 x 2 = 8 items and 'I' gives 5.
    for (std::size_t i = 1; i < types.size(); ++i)
        for (std::int32_t pot : groupPotTypes(group))
            items.push_back({types[i], pot});
    return items;
}

bool isChineseFamily(std::int32_t group) {
    // Group 0 is answered first, so no default parameters are built for it.
    return group != 0 && isChineseGameType(CGameParameters::makeDefault(group).gameType);
}

std::int32_t groupPotType(std::int32_t group) {
    return group == 'H' ? 'U' : group == 'O' ? 'P' : 0;
}

std::vector<CStakeEntry> stakeEntries(const std::vector<std::int64_t>& lowBets,
                                      const std::vector<CTableInfo>& tables, std::int32_t moneyType,
                                      std::int32_t potType, const CashRuleOf& ruleOf) {
    std::vector<CStakeEntry> entries;
    for (std::int64_t lowBet : lowBets) {
        std::map<std::int32_t, std::uint32_t> playersBySeats;  // ascending seat counts
        // Kept apart from the player sum, so an action table with nobody seated still gets its
        // entry.
        bool action = false;
        std::uint32_t actionPlayers = 0;
        for (const CTableInfo& table : tables) {
            if (table.MT != moneyType || table.smallBlind != lowBet ||
                (potType != 0 && table.PType != potType))
                continue;
            if (ruleOf(table).second == kActionTableMaximum) {
                action = true;
                actionPlayers += table.plrs;
            } else {
                playersBySeats[static_cast<std::int32_t>(table.seats)] += table.plrs;
            }
        }
        // Low bet 50 with two 6-seat tables (3 and 4 players), a 9-seat one (2) and an action
        // table (5) gives {50,6,7}, {50,9,2}, {50,0,5}. A low bet without matching tables adds
        // nothing.
        for (const auto& [seats, players] : playersBySeats)
            entries.push_back({lowBet, seats, players});
        if (action)
            entries.push_back({lowBet, 0, actionPlayers});
    }
    return entries;
}

CBuyInRange buyInRange(std::pair<double, double> rule, std::int64_t base) {
    CBuyInRange range;
    range.minimum = std::max(rule.first, 0.0);
    range.maximum = rule.second;
    // The cast drops fractions: rule (2.5, -1) with base 25 gives 62, not 62.5, and no upper
    // limit. A maximum of 0 is a real limit of 0.
    range.minAmount = static_cast<std::int64_t>(static_cast<double>(base) * range.minimum);
    range.maxAmount = range.maximum < 0
                          ? INT_MAX
                          : static_cast<std::int64_t>(static_cast<double>(base) * range.maximum);
    return range;
}

std::int64_t defaultBuyIn(bool chinese, std::int64_t lowBet) {
    // The big blind is taken as twice the low bet: 50 gives 4000, or 5000 for Chinese.
    return chinese ? 100 * lowBet : 40 * 2 * lowBet;
}

std::optional<std::int64_t> typedBuyIn(const kel::base::CStringUtf8& text, std::int32_t moneyType) {
    const std::optional<double> units = parseEditNumber(text);
    // Tests whether a number was read, not its value, so a parsed 0 goes on to the conversion.
    if (!units)
        return std::nullopt;
    return roundToInt64(toMinorUnits(*units, moneyType));
}

CStepperState minPlayersStepper(std::int32_t value) {
    // At 0 only up is enabled, at 9 only down.
    return {value != 0, static_cast<std::uint32_t>(value) < kMaxMinPlayers};
}

std::int32_t tablesLowerBound(std::int32_t room) {
    return room != 0 ? 1 : 0;
}

CStepperState tablesStepper(std::int32_t value, std::int32_t room) {
    // With room 3, value 1 allows only up and 3 only down; with room 0, value 0 allows neither.
    return {value > tablesLowerBound(room), value < room};
}

}  // namespace Zevaz::forms
