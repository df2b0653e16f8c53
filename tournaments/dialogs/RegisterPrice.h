#pragma once

#include <cstdint>
#include <vector>

#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

// What one registration costs, in the tournament's own money type: the buy-in, plus the entry
// fee and the knockout bounty only when they are paid in that same money type (an amount in
// another money type cannot be added to it and is shown on its own line).
std::int64_t entryPrice(const CTournamentInfo& tournament);

// 0 when granted tickets pay; else one entry's price for every spin-and-go tournament asked
// for (a spin count of 0 is one ordinary entry).
std::int64_t totalPrice(const CTournamentInfo& tournament,
                        const std::vector<CGrantTicketInfo>& tickets, std::int32_t spinCount);

// The account balance converted into the tournament's currency: amount × rate scaled down by
// the rate's precision, then from the account's precision to the tournament's. 0 for a rate
// precision above 9 or a result that does not fit in 64 bits.
std::int64_t convertedFunds(std::int64_t accountBalance, const CCurrencyExchangeRateInfo& rate,
                            std::int32_t accountPrecision, std::int32_t tournamentPrecision);

// The money the player can pay with: the own balance when it covers the price or no rate is
// known, else the converted account balance (which replaces the own balance).
struct CRegisterFundsDef {
    std::int64_t balance = 0;
    std::int64_t accountBalance = 0;
    std::int32_t accountPrecision = 0;
    std::int32_t tournamentPrecision = 0;
    bool rateKnown = false;
    CCurrencyExchangeRateInfo rate;
};
std::int64_t availableFunds(const CRegisterFundsDef& funds, std::int64_t price);

// Which face the register dialog shows.
enum class ERegisterState { TicketRequired, NoMoney, CanRegister };
ERegisterState registerState(const CTournamentInfo& tournament,
                             const std::vector<CGrantTicketInfo>& tickets, std::int64_t available,
                             std::int64_t price);

}  // namespace Zevaz::forms
