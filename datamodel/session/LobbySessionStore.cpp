/*
 * Keeps the state of one lobby session and works out times from it. The public methods below hold
 * one lock while they touch the private fields and return copies, so a result stays valid after a
 * later change. The private helpers now and secondsSince take no lock themselves; their callers
 * already hold it. The zero date stands for a time not yet set: markLoggedIn and setStats replace
 * it, and the elapsed-time methods answer 0 while it is there.
 */
#include "datamodel/session/LobbySessionStore.h"

#include "base/system/DateTime.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

// An empty function is replaced by the system clock text, because calling an empty std::function
// throws.
CLobbySessionStore::CLobbySessionStore(UtcNow utcNow)
    : m_utcNow(utcNow ? std::move(utcNow) : UtcNow(&utcNowAsString)),
      m_loginTime(zeroDateTime()),
      m_statsReceivedAt(zeroDateTime()) {}

CStringUtf8 CLobbySessionStore::now() const {
    return m_utcNow();
}

// A start of 12:00:00 read at 12:01:30 gives 90. If the clock was set back and the difference is
// negative, the result is 0 and not a huge unsigned number.
std::uint32_t CLobbySessionStore::secondsSince(const CStringUtf8& from) const {
    if (from == zeroDateTime())
        return 0;
    const std::int32_t seconds = timeDiff(now(), from);
    return seconds > 0 ? static_cast<std::uint32_t>(seconds) : 0;
}

void CLobbySessionStore::reset() {
    CCriticalSectionLock lock(m_lock);
    configured = false;
    m_stats = CLobbyStats();
}

void CLobbySessionStore::markLoggedIn() {
    CCriticalSectionLock lock(m_lock);
    loggedIn = true;
    // A later login of the same session keeps the first time.
    if (m_loginTime == zeroDateTime())
        m_loginTime = now();
}

// Putting the zero date back lets the next markLoggedIn record a new start time. The loggedIn mark
// itself is not changed here.
void CLobbySessionStore::clearLogin() {
    CCriticalSectionLock lock(m_lock);
    m_loginTime = zeroDateTime();
    m_initialBalances.clear();
}

void CLobbySessionStore::setLoginName(const CStringUtf8& name) {
    CCriticalSectionLock lock(m_lock);
    m_loginName = name;
}

void CLobbySessionStore::setLoginPassword(const CStringUtf8& password) {
    CCriticalSectionLock lock(m_lock);
    m_loginPassword.assign(password);
}

CStringUtf8 CLobbySessionStore::getLoginName() const {
    CCriticalSectionLock lock(m_lock);
    return m_loginName;
}

CStringUtf8 CLobbySessionStore::getLoginPassword() const {
    CCriticalSectionLock lock(m_lock);
    return m_loginPassword.value();
}

void CLobbySessionStore::dropCredentials() {
    CCriticalSectionLock lock(m_lock);
    m_loginName = CStringUtf8();
    m_loginPassword.wipe();
}

void CLobbySessionStore::setSessionText(const CStringUtf8& text) {
    CCriticalSectionLock lock(m_lock);
    m_sessionText.assign(text);
}

CStringUtf8 CLobbySessionStore::sessionText() const {
    CCriticalSectionLock lock(m_lock);
    return m_sessionText.value();
}

void CLobbySessionStore::setPreviousSessionText(const CStringUtf8& text) {
    CCriticalSectionLock lock(m_lock);
    m_previousSessionText.assign(text);
}

CStringUtf8 CLobbySessionStore::previousSessionText() const {
    CCriticalSectionLock lock(m_lock);
    return m_previousSessionText.value();
}

void CLobbySessionStore::keepSessionTextAsPrevious() {
    CCriticalSectionLock lock(m_lock);
    // A logout wipes the token before its answer ends the session; the wiped text is no token.
    if (!m_sessionText.empty())
        m_previousSessionText.assign(m_sessionText.value());
}

// Tells a recorded balance of 0 from none at all, which getInitialBalance cannot, as it returns 0
// for both.
bool CLobbySessionStore::hasInitialBalance(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    return m_initialBalances.count(moneyType) != 0;
}

// A second call for the same money type overwrites the first amount, so a caller that wants to
// keep the first one checks hasInitialBalance.
void CLobbySessionStore::setInitialBalance(std::int32_t moneyType, std::int64_t amount) {
    CCriticalSectionLock lock(m_lock);
    m_initialBalances[moneyType] = amount;
}

std::int64_t CLobbySessionStore::getInitialBalance(std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_initialBalances.find(moneyType);
    return found == m_initialBalances.end() ? 0 : found->second;
}

CStringUtf8 CLobbySessionStore::loginTime() const {
    CCriticalSectionLock lock(m_lock);
    return m_loginTime;
}

std::uint32_t CLobbySessionStore::sessionSeconds() const {
    CCriticalSectionLock lock(m_lock);
    return secondsSince(m_loginTime);
}

std::uint32_t CLobbySessionStore::serverUpTimeNow() const {
    CCriticalSectionLock lock(m_lock);
    if (m_statsReceivedAt == zeroDateTime())
        return 0;
    // The server's figure is only as fresh as its message, so the time since then is added: 3600
    // received 50 seconds ago gives 3650. A negative figure counts as 0, and the sum is made in 64
    // bits so that it cannot overflow a signed 32-bit number.
    const std::int64_t upTime = m_stats.upTime > 0 ? m_stats.upTime : 0;
    return static_cast<std::uint32_t>(upTime + secondsSince(m_statsReceivedAt));
}

void CLobbySessionStore::setStats(const CLobbyStats& stats, std::vector<CLobbyStatDetail> details,
                                  std::int32_t tablesNonEmpty) {
    CCriticalSectionLock lock(m_lock);
    m_stats = stats;
    m_statDetails = std::move(details);
    m_tablesNonEmpty = tablesNonEmpty;
    // Stamped under the same lock as the figures, so serverUpTimeNow never pairs a new up time
    // with an old arrival time.
    m_statsReceivedAt = now();
}

CLobbyStats CLobbySessionStore::stats() const {
    CCriticalSectionLock lock(m_lock);
    return m_stats;
}

std::vector<CLobbyStatDetail> CLobbySessionStore::statDetails() const {
    CCriticalSectionLock lock(m_lock);
    return m_statDetails;
}

std::pair<CLobbyStats, std::vector<CLobbyStatDetail>> CLobbySessionStore::statsWithDetails() const {
    // One lock covers both copies; separate calls to stats and statDetails could have a setStats
    // in between and mix two replies.
    CCriticalSectionLock lock(m_lock);
    return {m_stats, m_statDetails};
}

std::int32_t CLobbySessionStore::tablesNonEmpty() const {
    CCriticalSectionLock lock(m_lock);
    return m_tablesNonEmpty;
}

CStringUtf8 CLobbySessionStore::statsReceivedAt() const {
    CCriticalSectionLock lock(m_lock);
    return m_statsReceivedAt;
}

bool CLobbySessionStore::relogin() const {
    CCriticalSectionLock lock(m_lock);
    return m_relogin;
}

void CLobbySessionStore::setRelogin(bool value) {
    CCriticalSectionLock lock(m_lock);
    m_relogin = value;
}

}  // namespace Zevaz::cdm
