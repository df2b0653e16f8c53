#pragma once

#include <cstdint>

#include "protocol/records/BalanceRecords.h"

namespace Zevaz {

class CMessage;

namespace cdm {
class CNotification;
}  // namespace cdm

namespace cc {

class CSessionDurationManager;

// What the responsible-gaming limits reach of the application: the logged-in test, the server's
// limit request and the session-duration manager. GUI thread only.
class IPlayerLimitsHost {
public:
    virtual ~IPlayerLimitsHost() = default;
    virtual bool isLoggedIn() const = 0;
    // Sends the change; a null requester is the manager's sink.
    virtual void requestSavePlayerLimit(std::int32_t operation, bool active, std::int64_t value,
                                        const void* requester) = 0;
    // Null outside a run.
    virtual CSessionDurationManager* sessionDuration() const = 0;
};

// The player's responsible-gaming limits as the server holds them, and the changes the limit
// pages ask for: a change goes to the server only when it differs from the held limit and a
// player is logged in. GUI thread only.
class CPlayerLimits {
public:
    explicit CPlayerLimits(IPlayerLimitsHost& host) : m_host(host) {}

    const CPlayerLimitsInfo& playerLimits() const { return m_limits; }
    // The server's answer to the limits request after a login.
    void onPlayerLimitsResponse(const cdm::CNotification* n);
    // A change the server accepted (its ClientChangePlayerLimits request).
    void applyLimitChange(const CMessage& request);

    // Each true when a request went out.
    bool setSelfExclude(bool active, std::int32_t periodSeconds, const void* requester);
    bool setLowBetLimitNLPL(bool active, std::int64_t amount, const void* requester);
    bool setMttBuyinLimit(bool active, std::int64_t amount, const void* requester);
    bool setSngBuyinLimit(bool active, std::int64_t amount, const void* requester);
    bool setWeeklyDepositLimit(bool active, std::int64_t amount, const void* requester);
    // The session-duration manager's answer to a change (0 without one or when logged out).
    std::int32_t setSessionDurationLimit(std::int32_t seconds);
    // -1 without a session-duration manager.
    std::int32_t sessionDurationLimit() const;

private:
    bool requestLimit(std::int32_t operation, bool active, std::int64_t value, bool heldActive,
                      std::int64_t heldValue, const void* requester);

    IPlayerLimitsHost& m_host;
    CPlayerLimitsInfo m_limits;
};

}  // namespace cc
}  // namespace Zevaz
