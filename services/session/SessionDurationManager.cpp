#include "services/session/SessionDurationManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "base/system/DateTime.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/LobbyRecords.h"
#include "services/common/MainWindowAccess.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

const char* const kMaxKey = "MaxSessionSeconds";
const char* const kMaxChangeKey = "MaxSessionSecondsChangeTime";
const char* const kScheduledKey = "ScheduledMaxSessionSeconds";
const char* const kScheduledTimeKey = "ScheduledMaxSessionSecondsChangeTime";
const char* const kSecondsKey = "SessionSeconds";
const char* const kStartKey = "SessionStartingTime";

bool isZero(const CStringUtf8& time) {
    return time.isEmpty() || time == zeroDateTime();
}

// a - b in seconds, for texts that are not the zero date.
std::int64_t secondsBetween(const CStringUtf8& a, const CStringUtf8& b) {
    return timeDiff(a, b);
}

CStringUtf8 datePart(const CStringUtf8& time) {
    return time.substring(0, std::min<std::size_t>(10, time.byteSize()));
}

bool isDateTime(const CStringUtf8& text) {
    try {
        parseDateTime(text);
        return text.byteSize() == 19;
    } catch (...) {
        return false;
    }
}

class CDataModelSessionServer : public ISessionDurationServer {
public:
    CDataModelSessionServer(cdm::CAccountRequests& accountRequests,
                            cdm::CSessionRequests& sessionRequests,
                            const cdm::CPlayerAccountStore& account,
                            const cdm::CLobbySessionStore& session)
        : m_accountRequests(accountRequests),
          m_sessionRequests(sessionRequests),
          m_account(account),
          m_session(session) {}
    void setCustomOptions(const std::vector<CPlayerOptionInfo>& options,
                          const void* requester) override {
        m_accountRequests.requestSaveCustomOptions(options, requester);
    }
    void removeCustomOptions(const std::vector<CStringUtf8>& keys, const void* requester) override {
        m_accountRequests.requestDeleteCustomOptions(keys, requester);
    }
    void logout(const void* requester) override { m_sessionRequests.requestLogout(requester); }
    CStringUtf8 playerName() override {
        const CStringUtf8 display = m_account.details().displayName;
        return display.isEmpty() ? m_session.getLoginName() : display;
    }

private:
    cdm::CAccountRequests& m_accountRequests;
    cdm::CSessionRequests& m_sessionRequests;
    const cdm::CPlayerAccountStore& m_account;
    const cdm::CLobbySessionStore& m_session;
};

}  // namespace

std::unique_ptr<ISessionDurationServer> makeDataModelSessionServer(
    cdm::CAccountRequests& accountRequests, cdm::CSessionRequests& sessionRequests,
    const cdm::CPlayerAccountStore& account, const cdm::CLobbySessionStore& session) {
    return std::make_unique<CDataModelSessionServer>(accountRequests, sessionRequests, account,
                                                     session);
}

CSessionDurationManager::CSessionDurationManager(ISessionDurationServer* server,
                                                 IMainWindowAccess* mainWindow, Clock clock)
    : m_server(server),
      m_mainWindow(mainWindow),
      m_clock(std::move(clock)),
      m_scheduledChangeTime(zeroDateTime()),
      m_sessionStartingTime(zeroDateTime()),
      m_maxChangeTime(zeroDateTime()),
      m_timerStartTime(zeroDateTime()),
      m_lastStoreTime(zeroDateTime()) {}

CSessionDurationManager::~CSessionDurationManager() {
    stopCounting();
}

CStringUtf8 CSessionDurationManager::now() const {
    return m_clock ? m_clock() : utcNowAsString();
}

const void* CSessionDurationManager::requester() const {
    return m_mainWindow != nullptr ? m_mainWindow->mainWindowRequester() : nullptr;
}

void CSessionDurationManager::setOptions(std::vector<std::pair<const char*, CStringUtf8>> options,
                                         const void* requester) {
    std::vector<CPlayerOptionInfo> list;
    for (auto& [key, value] : options) {
        CPlayerOptionInfo option;
        option.key = key;
        option.value = std::move(value);
        list.push_back(std::move(option));
    }
    if (m_server != nullptr)
        m_server->setCustomOptions(list, requester);
}

void CSessionDurationManager::setMaxSessionSeconds(std::int32_t seconds) {
    m_max = seconds <= 0 ? -1 : std::max(seconds, minimumLimitSeconds);
}

bool CSessionDurationManager::isChangeScheduled() const {
    return !isZero(m_scheduledChangeTime);
}

std::uint32_t CSessionDurationManager::secondsSinceLimitChange() const {
    if (isZero(m_maxChangeTime))
        return 0xFFFFFFFFu;
    // A change dated in the future counts as just made.
    const std::int64_t seconds = secondsBetween(now(), m_maxChangeTime);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, 0xFFFFFFFELL));
}

void CSessionDurationManager::onTimer() {
    if (!m_timer)
        return;
    const CStringUtf8 current = now();
    const std::int64_t elapsed =
        std::max<std::int64_t>(0, secondsBetween(current, m_timerStartTime));
    m_sessionSeconds = static_cast<std::uint32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(m_timerBase) + elapsed,
                               std::numeric_limits<std::uint32_t>::max()));
    // A new UTC day restarts the count at once, not only at the next regular store.
    const bool newDay =
        !isZero(m_sessionStartingTime) && datePart(current) > datePart(m_sessionStartingTime);
    const bool storeDue = !isZero(m_lastStoreTime) &&
                          secondsBetween(current, m_lastStoreTime) >= storeIntervalSeconds;
    const auto reached = [this] {
        return m_max > 0 && m_sessionSeconds >= static_cast<std::uint32_t>(m_max);
    };
    if (storeDue || newDay || reached())
        storeSession();
    if (isChangeScheduled() && current >= m_scheduledChangeTime)
        applyLimit();
    if (reached())
        limitReached();
}

void CSessionDurationManager::limitReached() {
    const void* window = requester();
    const ILocalizedTexts* texts =
        m_mainWindow != nullptr ? m_mainWindow->mainWindowTexts() : nullptr;
    if (window != nullptr && texts != nullptr && m_server != nullptr) {
        const CStringUtf8 message = fillPlaceholders(
            texts->getString("dlg.responsible-gaming.session-duration-limit.auto-logged-out"),
            {m_server->playerName(), formatDateTimePeriod(*texts, m_max, false)});
        m_mainWindow->showInfoBox(message, kServicesBoxCaption);
    }
    if (m_server != nullptr)
        m_server->logout(window);
}

void CSessionDurationManager::storeSession() {
    if (!m_timer || isZero(m_sessionStartingTime))
        return;
    const CStringUtf8 current = now();
    if (datePart(current) > datePart(m_sessionStartingTime)) {
        // The day's session starts at midnight, or later when counting began after it.
        const CStringUtf8 midnight = datePart(current) + " 00:00:00";
        const CStringUtf8 restart = std::max(midnight, m_timerStartTime);
        m_sessionStartingTime = restart;
        m_timerStartTime = restart;
        m_timerBase = 0;
        m_sessionSeconds =
            static_cast<std::uint32_t>(std::max<std::int64_t>(0, secondsBetween(current, restart)));
        setOptions({{kStartKey, m_sessionStartingTime},
                    {kSecondsKey, CStringUtf8::fromUInt32(m_sessionSeconds)}},
                   nullptr);
    } else {
        setOptions({{kSecondsKey, CStringUtf8::fromUInt32(m_sessionSeconds)}}, nullptr);
    }
    m_lastStoreTime = current;
}

void CSessionDurationManager::applyLimit() {
    if (isChangeScheduled()) {
        m_max = m_scheduledMax;
        m_maxChangeTime = m_scheduledChangeTime;
        m_scheduledMax = -1;
        m_scheduledChangeTime = zeroDateTime();
        if (m_server != nullptr)
            m_server->removeCustomOptions({kScheduledKey, kScheduledTimeKey}, nullptr);
    } else {
        m_maxChangeTime = now();
    }
    setOptions({{kMaxKey, CStringUtf8::fromInt32(m_max)}, {kMaxChangeKey, m_maxChangeTime}},
               requester());
}

void CSessionDurationManager::scheduleLimit(std::int32_t seconds) {
    m_scheduledMax = seconds;
    m_scheduledChangeTime = addSecondsToDateTime(now(), scheduleDelaySeconds);
    setOptions({{kScheduledKey, CStringUtf8::fromInt32(seconds)},
                {kScheduledTimeKey, m_scheduledChangeTime}},
               requester());
}

void CSessionDurationManager::startCounting() {
    if (m_timer)
        return;
    m_timerStartTime = now();
    m_lastStoreTime = m_timerStartTime;
    if (isZero(m_sessionStartingTime))
        m_sessionStartingTime = m_timerStartTime;
    m_timerBase = m_sessionSeconds;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(tickMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { onTimer(); });
    m_timer->start();
    // A session already over its limit ends at once.
    onTimer();
}

void CSessionDurationManager::stopCounting() {
    m_timer.reset();
    m_timerStartTime = zeroDateTime();
    m_lastStoreTime = zeroDateTime();
}

void CSessionDurationManager::reset() {
    m_max = -1;
    m_scheduledMax = -1;
    m_scheduledChangeTime = zeroDateTime();
    m_sessionStartingTime = zeroDateTime();
    m_maxChangeTime = zeroDateTime();
    m_sessionSeconds = 0;
    stopCounting();
}

void CSessionDurationManager::applyStoredOptions(const std::vector<CPlayerOptionInfo>& options) {
    bool startGiven = false;
    for (const CPlayerOptionInfo& option : options) {
        try {
            if (option.key == kMaxKey) {
                const std::int32_t value = option.value.toInt32();
                if (value > 0)
                    setMaxSessionSeconds(value);
            } else if (option.key == kScheduledKey) {
                const std::int32_t value = option.value.toInt32();
                if (value > 0)
                    setScheduledMaxSessionSeconds(value);
            } else if (option.key == kScheduledTimeKey) {
                if (isDateTime(option.value))
                    setScheduledChangeTime(option.value);
            } else if (option.key == kMaxChangeKey) {
                if (isDateTime(option.value))
                    setMaxSessionSecondsChangeTime(option.value);
            } else if (option.key == kSecondsKey) {
                const std::int64_t value = option.value.toInt64();
                if (value >= 0 && value <= 0xFFFFFFFFLL)
                    setSessionSeconds(static_cast<std::uint32_t>(value));
            } else if (option.key == kStartKey) {
                if (!option.value.isEmpty() && isDateTime(option.value)) {
                    setSessionStartingTime(option.value);
                    startGiven = true;
                }
            }
        } catch (const std::exception&) {
            // A value that does not read is left out.
        }
    }
    if (!startGiven) {
        if (isZero(m_sessionStartingTime))
            m_sessionStartingTime = now();
        setOptions({{kStartKey, m_sessionStartingTime}}, nullptr);
    }
    startCounting();
}

std::int32_t CSessionDurationManager::changeLimit(std::int32_t seconds, bool loggedIn) {
    if (seconds == m_max || !loggedIn)
        return 0;
    if (m_max <= 0 || (seconds > 0 && seconds <= m_max)) {
        if (isChangeScheduled())
            setScheduledMaxSessionSeconds(seconds);
        else
            setMaxSessionSeconds(seconds);
        applyLimit();
        return 0;
    }
    // A limit may be raised or removed once its last change is seven days old, not before.
    const std::int64_t since = secondsSinceLimitChange();
    if (since < changeAgeSeconds)
        return static_cast<std::int32_t>(since - changeAgeSeconds);
    if (isChangeScheduled())
        return alreadyScheduled;
    scheduleLimit(seconds);
    return scheduleDelaySeconds;
}

}  // namespace cc
}  // namespace Zevaz
