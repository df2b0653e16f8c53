#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {
class IDataModelBasics;
}

namespace Zevaz::forms {

// The room's jackpot kinds: 0 bad beat, 1 Monte Carlo board, 2 smart, 3 win-up, 4 and 5 the
// kinds the lobby state carries no amount for.
const std::vector<std::int32_t>& allJackpotKinds();
// The text suffix of a kind's keys (".badbeat" ...); empty for an unknown kind.
kel::base::CStringUtf8 jackpotSuffix(std::int32_t kind);
// The kind's amount in the lobby state (minor units of the jackpot money type); 0 before the
// client configuration has arrived and for kinds without an amount.
std::int64_t jackpotAmount(std::int32_t kind, const cdm::IDataModelBasics* model);

using JackpotAmountOf = std::function<std::int64_t(std::int32_t kind)>;
// The first of the given kinds with money after current (circularly in allJackpotKinds order,
// current itself not counted); false when there is none.
bool nextFundedJackpot(std::int32_t current, const std::vector<std::int32_t>& kinds,
                       const JackpotAmountOf& amountOf, std::int32_t& target);
// The same, going backwards.
bool previousFundedJackpot(std::int32_t current, const std::vector<std::int32_t>& kinds,
                           const JackpotAmountOf& amountOf, std::int32_t& target);
// The kinds a table takes part in by its flags (bits 3, 11 and 12 give kinds 0, 1 and 2).
std::vector<std::int32_t> tableJackpotKinds(std::uint32_t tableFlags);

}  // namespace Zevaz::forms
