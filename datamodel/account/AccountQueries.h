#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "protocol/records/PlayerInTournament.h"

namespace Zevaz {
class CCountryInfo;
class CTableInfo;
class CTournamentInfo;
}  // namespace Zevaz

namespace Zevaz::cdm {

class CCurrenciesStore;
class CCurrencyExchangeRateInfoEx;
class CExchangeRatesStore;
class CLobbySessionStore;
class CPlayerAccountStore;

// The answers the windows ask that combine the account, the currencies and the exchange rates:
// the player's level, his preferred currency, his real-money balances as one text, amounts in
// another currency; and the countries and player levels the room lists. Each is computed from
// copies taken under the stores' locks, one at a time; nothing is cached.
class CAccountQueries {
public:
    CAccountQueries(const CLobbySessionStore& session, const CPlayerAccountStore& account,
                    const CCurrenciesStore& currencies,
                    const CExchangeRatesStore& exchangeRates) noexcept
        : m_session(session),
          m_account(account),
          m_currencies(currencies),
          m_exchangeRates(exchangeRates) {}

    std::vector<std::shared_ptr<const CCountryInfo>> countries() const;
    void setCountries(std::vector<std::shared_ptr<const CCountryInfo>> countries);
    void setPlayerLevels(std::map<std::uint32_t, CPlayerLevelInfo> levels);
    CPlayerLevelInfo getPlayerLevelInfo() const;
    CPlayerLevelInfo getPlayerLevelInfo(std::uint32_t levelId) const;
    std::uint32_t preferredCurrencyId() const;
    kel::base::CStringUtf8 preferredCurrencyIsoCode() const;
    kel::base::CStringUtf8 realMoneyBalancesText() const;
    kel::base::CStringUtf8 currencyLabel(bool fullName, bool preferred,
                                         const kel::base::CStringUtf8& suffix,
                                         const kel::base::CStringUtf8& fallback) const;
    // False (out untouched) when a currency or the rate is unknown or the result does not fit.
    [[nodiscard]] bool convertAmount(std::int64_t amount, char fromMoneyType, char toMoneyType,
                                     std::int64_t& out) const;
    [[nodiscard]] bool convertAmountByCurrency(std::int64_t amount, std::uint32_t fromCurrencyId,
                                               std::uint32_t toCurrencyId,
                                               std::int32_t fromPrecision, std::int32_t toPrecision,
                                               std::int64_t& out) const;
    // What play-now templates give as the player's cash in a money type: its balance plus the
    // preferred currency's balance converted into it (nothing without a rate).
    std::int64_t playerCashFor(char moneyType) const;
    // The rate from the player's currency when the cost exceeds the balance in the tournament's
    // or table's own currency.
    [[nodiscard]] bool getTournamentExchangeRate(const CTournamentInfo& tournament,
                                                 CCurrencyExchangeRateInfoEx& out) const;
    [[nodiscard]] bool getTableExchangeRate(const CTableInfo& table, std::int64_t amount,
                                            CCurrencyExchangeRateInfoEx& out) const;

private:
    bool exchangeRateFor(std::int32_t moneyType, std::int64_t cost,
                         CCurrencyExchangeRateInfoEx& out) const;

    const CLobbySessionStore& m_session;
    const CPlayerAccountStore& m_account;
    const CCurrenciesStore& m_currencies;
    const CExchangeRatesStore& m_exchangeRates;
    mutable kel::base::system::CCriticalSection m_lock;
    std::vector<std::shared_ptr<const CCountryInfo>> m_countries;  // under the lock
    std::map<std::uint32_t, CPlayerLevelInfo> m_playerLevels;      // under the lock
};

}  // namespace Zevaz::cdm
