/*
 * Computes what an entry costs, what the player can pay with and which state follows, from its
 * arguments alone. entryPrice feeds totalPrice, and the caller hands that result on to
 * availableFunds and registerState, since nothing is kept between calls.
 */
#include "tournaments/dialogs/RegisterPrice.h"

#include "datamodel/account/ExchangeRates.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kMaxRatePrecision = 9;

}  // namespace

std::int64_t entryPrice(const CTournamentInfo& tournament) {
    std::int64_t price = tournament.buyIn;
    if (tournament.entryFeeMoneyType == tournament.MT)
        price += tournament.entryFee;
    if (tournament.bnty_useKnockout && tournament.bnty_MoneyType == tournament.MT)
        price += tournament.bnty_knockoutValue;
    return price;
}

std::int64_t totalPrice(const CTournamentInfo& tournament,
                        const std::vector<CGrantTicketInfo>& tickets, std::int32_t spinCount) {
    if (!tickets.empty())
        return 0;
    // With a buy-in of 500 and a fee of 50 in the same money type, a spin count of 3 gives 1650
    // and a count of 0 gives 550.
    return entryPrice(tournament) * (spinCount != 0 ? spinCount : 1);
}

std::int64_t convertedFunds(std::int64_t accountBalance, const CCurrencyExchangeRateInfo& rate,
                            std::int32_t accountPrecision, std::int32_t tournamentPrecision) {
    if (rate.prec > kMaxRatePrecision)
        return 0;
    std::int64_t out = 0;
    if (!cdm::convertWithRate(accountBalance, rate, accountPrecision, tournamentPrecision, out))
        return 0;
    return out;
}

std::int64_t availableFunds(const CRegisterFundsDef& funds, std::int64_t price) {
    if (funds.balance >= price || !funds.rateKnown)
        return funds.balance;
    return convertedFunds(funds.accountBalance, funds.rate, funds.accountPrecision,
                          funds.tournamentPrecision);
}

ERegisterState registerState(const CTournamentInfo& tournament,
                             const std::vector<CGrantTicketInfo>& tickets, std::int64_t available,
                             std::int64_t price) {
    // Tested before money, so a player without a ticket gets TicketRequired here even with enough
    // funds. Once there is a ticket, the amounts no longer matter.
    if (tournament.entryMethod == 'T' && tickets.empty())
        return ERegisterState::TicketRequired;
    if (tickets.empty() && available < price)
        return ERegisterState::NoMoney;
    return ERegisterState::CanRegister;
}

}  // namespace Zevaz::forms
