#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CPlayerOptionInfo;
namespace cdm {
class CAccountRequests;
class CLobbySessionStore;
class CPlayerAccountStore;
class CSessionRequests;
}  // namespace cdm
namespace cc {

class IMainWindowAccess;

// What the session limit asks of the server side: the player's custom options, the logout and
// the player's name. The data model's account and session serve it in the client
// (makeDataModelSessionServer).
class ISessionDurationServer {
public:
    virtual ~ISessionDurationServer() = default;
    virtual void setCustomOptions(const std::vector<CPlayerOptionInfo>& options,
                                  const void* requester) = 0;
    virtual void removeCustomOptions(const std::vector<kel::base::CStringUtf8>& keys,
                                     const void* requester) = 0;
    virtual void logout(const void* requester) = 0;
    // The display name of the account, else the login name.
    virtual kel::base::CStringUtf8 playerName() = 0;
};

std::unique_ptr<ISessionDurationServer> makeDataModelSessionServer(
    cdm::CAccountRequests& accountRequests, cdm::CSessionRequests& sessionRequests,
    const cdm::CPlayerAccountStore& account, const cdm::CLobbySessionStore& session);

// The responsible-gaming session limit: counts the seconds of the player's session while
// logged in, stores the count among the player's custom options, and at the limit tells the
// player and logs them out. A lower limit (or one set while none is in force) takes effect at
// once; a higher one, or its removal, is scheduled a day ahead and only once the last change is
// at least seven days old. A session restarts its count when the UTC date changes. GUI thread.
class CSessionDurationManager {
public:
    // The current UTC date-time text.
    using Clock = std::function<kel::base::CStringUtf8()>;

    static constexpr std::int32_t tickMs = 15000;
    static constexpr std::int32_t minimumLimitSeconds = 300;
    static constexpr std::int32_t storeIntervalSeconds = 600;
    static constexpr std::int32_t scheduleDelaySeconds = 86400;
    static constexpr std::int32_t changeAgeSeconds = 604800;
    // changeLimit's answer when a change already waits.
    static constexpr std::int32_t alreadyScheduled = 86400 + 3276700;

    CSessionDurationManager(ISessionDurationServer* server, IMainWindowAccess* mainWindow,
                            Clock clock = nullptr);
    ~CSessionDurationManager();
    CSessionDurationManager(const CSessionDurationManager&) = delete;
    CSessionDurationManager& operator=(const CSessionDurationManager&) = delete;

    // Values from the server.
    void setMaxSessionSeconds(std::int32_t seconds);
    void setScheduledMaxSessionSeconds(std::int32_t seconds) { m_scheduledMax = seconds; }
    void setScheduledChangeTime(const kel::base::CStringUtf8& time) {
        m_scheduledChangeTime = time;
    }
    void setMaxSessionSecondsChangeTime(const kel::base::CStringUtf8& time) {
        m_maxChangeTime = time;
    }
    void setSessionSeconds(std::uint32_t seconds) { m_sessionSeconds = seconds; }
    void setSessionStartingTime(const kel::base::CStringUtf8& time) {
        m_sessionStartingTime = time;
    }

    std::int32_t maxSessionSeconds() const { return m_max; }
    std::int32_t scheduledMaxSessionSeconds() const { return m_scheduledMax; }
    const kel::base::CStringUtf8& scheduledChangeTime() const { return m_scheduledChangeTime; }
    const kel::base::CStringUtf8& maxSessionSecondsChangeTime() const { return m_maxChangeTime; }
    std::uint32_t sessionSeconds() const { return m_sessionSeconds; }
    const kel::base::CStringUtf8& sessionStartingTime() const { return m_sessionStartingTime; }
    bool isCounting() const { return m_timer != nullptr; }

    bool isChangeScheduled() const;
    // 0xFFFFFFFF when the limit never changed.
    std::uint32_t secondsSinceLimitChange() const;

    void applyLimit();
    void scheduleLimit(std::int32_t seconds);
    void storeSession();
    void startCounting();
    void stopCounting();
    void reset();
    // One counting step (the timer's tick).
    void onTimer();

    // The player's stored options after a login: the values are taken, the session's start is
    // written back when none was stored, and counting starts.
    void applyStoredOptions(const std::vector<CPlayerOptionInfo>& options);
    // A change of the limit asked for on the responsible-gaming page (loggedIn: a player is
    // logged in). 0 done (or nothing to do); negative: the seconds still to wait, negated;
    // scheduleDelaySeconds: scheduled; alreadyScheduled: a change already waits.
    std::int32_t changeLimit(std::int32_t seconds, bool loggedIn);

private:
    kel::base::CStringUtf8 now() const;
    void setOptions(std::vector<std::pair<const char*, kel::base::CStringUtf8>> options,
                    const void* requester);
    const void* requester() const;
    void limitReached();

    ISessionDurationServer* m_server;
    IMainWindowAccess* m_mainWindow;
    Clock m_clock;
    std::int32_t m_max = -1;
    std::int32_t m_scheduledMax = -1;
    kel::base::CStringUtf8 m_scheduledChangeTime;
    std::uint32_t m_sessionSeconds = 0;
    kel::base::CStringUtf8 m_sessionStartingTime;
    kel::base::CStringUtf8 m_maxChangeTime;
    std::unique_ptr<QTimer> m_timer;
    std::uint32_t m_timerBase = 0;  // the session seconds when counting (re)started
    kel::base::CStringUtf8 m_timerStartTime;
    kel::base::CStringUtf8 m_lastStoreTime;
};

}  // namespace cc
}  // namespace Zevaz
