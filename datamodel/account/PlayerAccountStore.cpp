/*
 * Holds the logged-in player's balances, features, statistics and profile behind one lock. Setters
 * find the entry for a type and replace it or append a new one, while getters return copies, with
 * zero, an empty text or false for what was never reported. Ending a session goes through clear,
 * whereas forgetPlayer drops only the id and leaves the rest readable.
 */
#include "datamodel/account/PlayerAccountStore.h"

#include <algorithm>

#include "base/system/DateTime.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

// An empty function selects the system UTC clock; passing one lets the caller supply the report
// times.
CPlayerAccountStore::CPlayerAccountStore(UtcNow utcNow)
    : m_utcNow(utcNow ? std::move(utcNow) : UtcNow(&utcNowAsString)) {}

// A new entry starts with zero amounts and an empty time. The reference lasts only until the next
// entry is added, since the vector may then move its elements, so it must be used under the same
// lock. Types are compared as whole 32-bit values.
CPlayerAccountStore::BalanceEntry& CPlayerAccountStore::entry(std::int32_t moneyType) {
    for (BalanceEntry& balance : m_balances) {
        if (balance.moneyType == moneyType)
            return balance;
    }
    m_balances.push_back({moneyType, 0, 0, CStringUtf8()});
    return m_balances.back();
}

// Unlike entry, this adds nothing on a miss, so asking about an unknown money type leaves the list
// unchanged.
const CPlayerAccountStore::BalanceEntry* CPlayerAccountStore::find(std::int32_t moneyType) const {
    for (const BalanceEntry& balance : m_balances) {
        if (balance.moneyType == moneyType)
            return &balance;
    }
    return nullptr;
}

void CPlayerAccountStore::setBalance(std::int32_t moneyType, std::int64_t amount) {
    CCriticalSectionLock lock(m_lock);
    // Leaves the table amount and its report time of the same money type as they are.
    entry(moneyType).balance = amount;
}

void CPlayerAccountStore::setTableStacks(std::int32_t moneyType, std::int64_t amount) {
    CCriticalSectionLock lock(m_lock);
    BalanceEntry& balance = entry(moneyType);
    balance.tableStacks = amount;
    // The clock is called with the lock held and a reference into the vector alive, so the
    // function supplied must not add balances to this store.
    balance.tableStacksTime = m_utcNow();
}

std::int64_t CPlayerAccountStore::getBalance(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const BalanceEntry* found = find(moneyType);
    return found ? found->balance : 0;
}

std::int64_t CPlayerAccountStore::getTableStacks(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const BalanceEntry* found = find(moneyType);
    return found ? found->tableStacks : 0;
}

// Both amounts are read under one lock, so the sum never mixes an old balance with a new table
// amount. The addition is done unsigned because signed overflow is undefined in C++.
std::int64_t CPlayerAccountStore::getTotalBalance(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const BalanceEntry* found = find(moneyType);
    // Wraps like the server's own 64-bit sum rather than failing.
    return found ? static_cast<std::int64_t>(static_cast<std::uint64_t>(found->balance) +
                                             static_cast<std::uint64_t>(found->tableStacks))
                 : 0;
}

CStringUtf8 CPlayerAccountStore::getTableStacksTime(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const BalanceEntry* found = find(moneyType);
    return found ? found->tableStacksTime : CStringUtf8();
}

void CPlayerAccountStore::setPlayerFeature(const CPlayerFeatureInfo& feature) {
    CCriticalSectionLock lock(m_lock);
    // Only the low byte of the type counts: 65 and 321 name the same feature, and the later one
    // replaces the earlier. getPlayerFeature narrows in the same way and has to stay in step.
    const auto found = std::find_if(m_features.begin(), m_features.end(), [&](const auto& f) {
        return static_cast<char>(f.FT) == static_cast<char>(feature.FT);
    });
    if (found != m_features.end())
        *found = feature;
    else
        m_features.push_back(feature);
}

// On a miss the result is false and out keeps its old content.
bool CPlayerAccountStore::getPlayerFeature(std::int32_t featureType,
                                           CPlayerFeatureInfo& out) const {
    CCriticalSectionLock lock(m_lock);
    for (const CPlayerFeatureInfo& feature : m_features) {
        if (static_cast<char>(feature.FT) == static_cast<char>(featureType)) {
            out = feature;
            return true;
        }
    }
    return false;
}

void CPlayerAccountStore::setPlayerStatistic(const CPlayerStatisticInfo& statistic) {
    CCriticalSectionLock lock(m_lock);
    // Game types are compared in full here, unlike feature types, so each distinct value has its
    // own record.
    const auto found = std::find_if(m_statistics.begin(), m_statistics.end(),
                                    [&](const auto& s) { return s.GT == statistic.GT; });
    if (found != m_statistics.end())
        *found = statistic;
    else
        m_statistics.push_back(statistic);
}

bool CPlayerAccountStore::getPlayerStatistic(std::int32_t gameType,
                                             CPlayerStatisticInfo& out) const {
    CCriticalSectionLock lock(m_lock);
    for (const CPlayerStatisticInfo& statistic : m_statistics) {
        if (statistic.GT == gameType) {
            out = statistic;
            return true;
        }
    }
    return false;
}

std::uint32_t CPlayerAccountStore::playerId() const {
    CCriticalSectionLock lock(m_lock);
    return m_playerId;
}

void CPlayerAccountStore::setPlayerId(std::uint32_t id) {
    CCriticalSectionLock lock(m_lock);
    m_playerId = id;
}

// Returns a copy, so a caller reading several fields sees one consistent set even if new details
// arrive meanwhile.
CUserDetails CPlayerAccountStore::details() const {
    CCriticalSectionLock lock(m_lock);
    return m_details;
}

void CPlayerAccountStore::setDetails(const CUserDetails& details) {
    CCriticalSectionLock lock(m_lock);
    m_details = details;
}

std::uint32_t CPlayerAccountStore::playerRate() const {
    CCriticalSectionLock lock(m_lock);
    return m_playerRate;
}

// Comparing and storing under one lock means that of two threads bringing the same new rate only
// one gets true.
bool CPlayerAccountStore::updatePlayerRate(std::uint32_t playerRate) {
    CCriticalSectionLock lock(m_lock);
    if (m_playerRate == playerRate)
        return false;
    m_playerRate = playerRate;
    return true;
}

bool CPlayerAccountStore::lobbyShopActionBlocked() const {
    CCriticalSectionLock lock(m_lock);
    return m_lobbyShopActionBlocked;
}

bool CPlayerAccountStore::isGroupActivityAssigned() const {
    CCriticalSectionLock lock(m_lock);
    return m_groupActivityAssigned;
}

// Sets the three values in one step but, unlike updatePlayerRate, does not tell whether the rate
// changed.
void CPlayerAccountStore::setAccountFlags(std::uint32_t playerRate, bool lobbyShopActionBlocked,
                                          bool groupActivityAssigned) {
    CCriticalSectionLock lock(m_lock);
    m_playerRate = playerRate;
    m_lobbyShopActionBlocked = lobbyShopActionBlocked;
    m_groupActivityAssigned = groupActivityAssigned;
}

// Everything goes under a single lock, so no reader finds the old balances beside an id of 0. A
// new member that belongs to the session has to be reset here too; only the clock stays.
void CPlayerAccountStore::clear() {
    CCriticalSectionLock lock(m_lock);
    m_balances.clear();
    m_statistics.clear();
    m_features.clear();
    m_playerId = 0;
    m_details = CUserDetails();
    m_playerRate = 0;
    m_lobbyShopActionBlocked = false;
    m_groupActivityAssigned = false;
}

void CPlayerAccountStore::forgetPlayer() {
    CCriticalSectionLock lock(m_lock);
    m_playerId = 0;
}

}  // namespace Zevaz::cdm
