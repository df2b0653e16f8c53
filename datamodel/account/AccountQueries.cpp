// The data model's answers that combine the account, currencies and exchange-rate stores.

#include <atomic>
#include <climits>
#include <string>

#include "base/logging/Logger.h"
#include "datamodel/account/AccountQueries.h"

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

std::vector<std::shared_ptr<const CCountryInfo>> CAccountQueries::countries() const {
    CCriticalSectionLock lock(m_lock);
    return m_countries;
}

void CAccountQueries::setCountries(std::vector<std::shared_ptr<const CCountryInfo>> countries) {
    CCriticalSectionLock lock(m_lock);
    m_countries = std::move(countries);
}

void CAccountQueries::setPlayerLevels(std::map<std::uint32_t, CPlayerLevelInfo> levels) {
    CCriticalSectionLock lock(m_lock);
    m_playerLevels = std::move(levels);
}

CPlayerLevelInfo CAccountQueries::getPlayerLevelInfo() const {
    return getPlayerLevelInfo(static_cast<std::uint32_t>(m_account.details().playerLevel));
}

CPlayerLevelInfo CAccountQueries::getPlayerLevelInfo(std::uint32_t levelId) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_playerLevels.find(levelId);
    return found == m_playerLevels.end() ? CPlayerLevelInfo() : found->second;
}

std::uint32_t CAccountQueries::preferredCurrencyId() const {
    if (!m_session.loggedIn)
        return 0;
    return m_account.details().preferedCurrencyId;
}

CStringUtf8 CAccountQueries::preferredCurrencyIsoCode() const {
    return m_currencies.getIsoCodeById(
        static_cast<std::int32_t>(m_account.details().preferedCurrencyId));
}

CStringUtf8 CAccountQueries::realMoneyBalancesText() const {
    std::vector<std::pair<std::int32_t, std::int64_t>> balances;
    m_currencies.forEachCurrency([&](const CCurrencyInfo& info) {
        if (info.hasFlag(CCurrencyInfo::kRealMoney))
            balances.emplace_back(info.moneyType, 0);
    });
    CStringUtf8 text;
    for (auto& [moneyType, balance] : balances) {
        balance = m_account.getBalance(moneyType);
        if (balance <= 0)
            continue;
        if (!text.isEmpty())
            text.append(", ");
        text.append(formatFunds(balance, moneyType, true, true, false));
    }
    if (!text.isEmpty())
        return text;
    const std::uint32_t preferred = m_account.details().preferedCurrencyId;
    if (preferred != 0) {
        const std::int32_t moneyType =
            m_currencies.getMoneyTypeOfCurrency(static_cast<std::int32_t>(preferred));
        return formatFunds(m_account.getBalance(moneyType), moneyType, true, true, false);
    }
    return formatFunds(0, 'R', true, true, false);
}

CStringUtf8 CAccountQueries::currencyLabel(bool fullName, bool preferred, const CStringUtf8& suffix,
                                           const CStringUtf8& fallback) const {
    std::uint32_t id = 0;
    if (preferred) {
        id = preferredCurrencyId();
    } else {
        std::vector<CCurrencyInfo> real;
        m_currencies.forEachCurrency([&](const CCurrencyInfo& info) {
            if (info.hasFlag(CCurrencyInfo::kRealMoney))
                real.push_back(info);
        });
        std::vector<std::uint32_t> ids;
        for (const CCurrencyInfo& info : real) {
            if (m_account.getBalance(info.moneyType) > 0)
                ids.push_back(info.id);
        }
        if (ids.size() == 1)
            id = ids.front();
    }
    if (id == 0)
        return fallback;
    const CCurrencyInfo info = m_currencies.getCurrencyInfoById(static_cast<std::int32_t>(id));
    const CStringUtf8& name = fullName ? info.fullName : info.name;
    return name.isEmpty() ? fallback : name + suffix;
}

bool CAccountQueries::convertAmount(std::int64_t amount, char fromMoneyType, char toMoneyType,
                                    std::int64_t& out) const {
    const std::int32_t from = m_currencies.getCurrencyId(fromMoneyType);
    if (from == 0)
        return false;
    const std::int32_t to = m_currencies.getCurrencyId(toMoneyType);
    return convertAmountByCurrency(
        amount, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to),
        m_currencies.getPrecision(fromMoneyType), m_currencies.getPrecision(toMoneyType), out);
}

bool CAccountQueries::convertAmountByCurrency(std::int64_t amount, std::uint32_t fromCurrencyId,
                                              std::uint32_t toCurrencyId,
                                              std::int32_t fromPrecision, std::int32_t toPrecision,
                                              std::int64_t& out) const {
    CCurrencyExchangeRateInfo rate;
    if (!m_exchangeRates.getRate(fromCurrencyId, toCurrencyId, rate))
        return false;
    return convertWithRate(amount, rate, fromPrecision, toPrecision, out);
}

std::int64_t CAccountQueries::playerCashFor(char moneyType) const {
    std::int64_t cash = m_account.getBalance(moneyType);
    const std::uint32_t preferred = preferredCurrencyId();
    if (moneyType == 'P' || preferred == 0)
        return cash;
    const std::int32_t preferredType =
        m_currencies.getMoneyTypeOfCurrency(static_cast<std::int32_t>(preferred));
    if (preferredType == moneyType)
        return cash;
    // The preferred currency's balance counts too, in the wanted currency; without a rate it
    // counts nothing.
    std::int64_t converted = 0;
    if (convertAmount(m_account.getBalance(preferredType), static_cast<char>(preferredType),
                      moneyType, converted))
        cash = rec::satAdd(cash, converted);
    return cash;
}

// ---- exchange rates of tournaments and tables --------------------------------------------------

bool CAccountQueries::exchangeRateFor(std::int32_t moneyType, std::int64_t cost,
                                      CCurrencyExchangeRateInfoEx& out) const {
    const std::int32_t currencyId = m_currencies.getCurrencyId(moneyType);
    const std::uint32_t accountCurrency = m_account.details().preferedCurrencyId;
    if (currencyId == 0 || accountCurrency == 0 ||
        static_cast<std::uint32_t>(currencyId) == accountCurrency)
        return false;
    if (cost <= m_account.getBalance(moneyType))
        return false;
    return m_exchangeRates.getRate(accountCurrency, static_cast<std::uint32_t>(currencyId), out);
}

bool CAccountQueries::getTournamentExchangeRate(const CTournamentInfo& tournament,
                                                CCurrencyExchangeRateInfoEx& out) const {
    // Summed without overflow: a cost beyond 64 bits is more than any balance.
    std::int64_t cost = 0;
    if (__builtin_add_overflow(tournament.buyIn, tournament.entryFee, &cost))
        cost = tournament.buyIn > 0 ? INT64_MAX : INT64_MIN;
    return exchangeRateFor(tournament.MT, cost, out);
}

bool CAccountQueries::getTableExchangeRate(const CTableInfo& table, std::int64_t amount,
                                           CCurrencyExchangeRateInfoEx& out) const {
    return exchangeRateFor(table.MT, amount, out);
}

}  // namespace Zevaz::cdm
