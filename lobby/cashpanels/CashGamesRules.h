#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

// The game types of a lobby game group, led by 0 (any): 'H' hold'em, 'O' the omaha family,
// 'I' the Chinese family; other groups have none.
std::vector<std::int32_t> groupGameTypes(std::int32_t group);

// One entry of the full panel's game-type list.
struct CGameTypeItem {
    std::int32_t gameType = 0;
    std::int32_t potType = 0;
    bool operator==(const CGameTypeItem& other) const {
        return gameType == other.gameType && potType == other.potType;
    }
};
// Every game type of the group (the leading 0 skipped) with each of the group's pot types.
std::vector<CGameTypeItem> groupGameTypeItems(std::int32_t group);

// The group's default rules name a Chinese-poker game type.
bool isChineseFamily(std::int32_t group);
// The pot type the simple panel asks for: 'U' for hold'em, 'P' for omaha, else 0 (any).
std::int32_t groupPotType(std::int32_t group);

// One stakes entry: tables of a seat count at a low bet, or action tables (seats 0).
struct CStakeEntry {
    std::int64_t lowBet = 0;
    std::int32_t seats = 0;
    std::uint32_t players = 0;
    bool operator==(const CStakeEntry& other) const {
        return lowBet == other.lowBet && seats == other.seats && players == other.players;
    }
};
// (minimum, maximum) of a table's buy-in rule.
using CashRuleOf = std::function<std::pair<double, double>(const CTableInfo&)>;
// For every allowed low bet in order: one entry per seat count of the matching tables
// (ascending), then one for action tables (a rule maximum of exactly 5), with the seated
// players summed. potType 0 matches any table.
std::vector<CStakeEntry> stakeEntries(const std::vector<std::int64_t>& lowBets,
                                      const std::vector<CTableInfo>& tables, std::int32_t moneyType,
                                      std::int32_t potType, const CashRuleOf& ruleOf);

// The buy-in limits of a stake: the rule's (minimum, maximum) times base, in minor units. A
// negative minimum counts as 0; a negative maximum is no limit (2147483647 minor units).
struct CBuyInRange {
    double minimum = 0;
    double maximum = -1;
    std::int64_t minAmount = 0;
    std::int64_t maxAmount = 0;
};
CBuyInRange buyInRange(std::pair<double, double> rule, std::int64_t base);
// What the buy-in edit starts with: 100 units at a Chinese table, else 40 big blinds.
std::int64_t defaultBuyIn(bool chinese, std::int64_t lowBet);

// A typed buy-in in minor units of the money type: read in the amount edits' locale (a decimal
// comma where the language writes one) and rounded to the currency's precision; nothing for
// text that is no number.
std::optional<std::int64_t> typedBuyIn(const kel::base::CStringUtf8& text, std::int32_t moneyType);

// The numbers of the two steppers: the minimum players 0 to 9 and the tables from the lower
// bound (1 while a table may still open, else 0) to the free table room.
struct CStepperState {
    bool downEnabled = false;
    bool upEnabled = false;
};
CStepperState minPlayersStepper(std::int32_t value);
std::int32_t tablesLowerBound(std::int32_t room);
CStepperState tablesStepper(std::int32_t value, std::int32_t room);

}  // namespace Zevaz::forms
