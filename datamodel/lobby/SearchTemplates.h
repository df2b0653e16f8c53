#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// The wanted table of a play-now search. Money types travel as the decimal code of their
// letter, amounts in minor units.
struct CTableSearch {
    char moneyType = 'P';  // '_' counts as 'P'
    std::int64_t baseStake = 0;
    std::int64_t fixedBuyIn = 0;
    std::set<std::int32_t> potTypes;
    std::set<std::int32_t> allowedSeats;
    std::int32_t minPlayers = -1;      // negative: any
    std::int32_t numberOfTables = -1;  // negative: not said
    std::int32_t bbMultiplier = 0;     // 0: not said
    std::vector<std::int32_t> gameTypes;
    kel::base::CStringUtf8 sortBy;
};

// "TemplateTableId=<id>;PossibleMoneyTypes=<mt>;PlayerCash=<cash>;SortBy=<sortBy>"
kel::base::CStringUtf8 composePlayNowTemplate(std::uint32_t tableId, char moneyType,
                                              std::int64_t playerCash,
                                              const kel::base::CStringUtf8& sortBy);
// The full search template: "key=value;" parts, the optional ones only when given.
kel::base::CStringUtf8 composeTableSearchTemplate(const CTableSearch& search,
                                                  std::int64_t playerCash);

}  // namespace Zevaz::cdm
