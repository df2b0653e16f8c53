/*
 * Keeps a local copy of the player's limits and turns requested changes into save requests through
 * the host. The setters compare a request with that copy and forward it only when it differs and a
 * player is logged in, but they leave the copy itself alone. The copy changes when
 * onPlayerLimitsResponse replaces it whole or applyLimitChange writes in one accepted change, so
 * either of them sets what the next comparison starts from. The session limit bypasses the copy
 * and lives in the session-duration manager.
 */
#include "app/manager/PlayerLimits.h"

#include <exception>

#include "base/system/DateTime.h"
#include "datamodel/model/Notification.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "services/session/SessionDurationManager.h"

namespace Zevaz {
namespace cc {

namespace {

constexpr std::int32_t kPlayerLimitsReply = 414;

}  // namespace

void CPlayerLimits::onPlayerLimitsResponse(const cdm::CNotification* n) {
    const CMessage* reply = n->reply();
    if (reply && reply->typeId() == kPlayerLimitsReply)
        m_limits = reply->get(keys::PlayerLimits::playerLimits);
}

bool CPlayerLimits::requestLimit(std::int32_t operation, bool active, std::int64_t value,
                                 bool heldActive, std::int64_t heldValue, const void* requester) {
    // Two inactive limits count as equal whatever their amounts. Asking for inactive with 500
    // against a held inactive 0 sends nothing, while active 500 against active 200 goes out.
    if (active == heldActive && (!active || value == heldValue))
        return false;
    if (!m_host.isLoggedIn())
        return false;
    m_host.requestSavePlayerLimit(operation, active, value, requester);
    return true;
}

bool CPlayerLimits::setSelfExclude(bool active, std::int32_t periodSeconds, const void* requester) {
    const CPlayerLimitsInfo& held = m_limits;
    std::int32_t heldPeriod = 0;
    // The dates are parsed only while the exclusion is active, because an inactive one may hold
    // the all-zero texts that applyLimitChange writes.
    if (held.selfExcludeActive) {
        try {
            heldPeriod = Zevaz::timeDiff(held.selfExcludeEndDate, held.selfExcludeStartDate);
        } catch (const std::exception&) {
            heldPeriod = -1;  // unreadable dates from the server: any request differs
        }
    }
    if (active == held.selfExcludeActive && (!active || periodSeconds == heldPeriod))
        return false;
    if (!m_host.isLoggedIn())
        return false;
    // The request carries whole hours while the comparison above works in seconds: 86400 goes out
    // as 24, and applyLimitChange multiplies it by 3600 again.
    m_host.requestSavePlayerLimit(1, active, periodSeconds / 3600, requester);
    return true;
}

bool CPlayerLimits::setLowBetLimitNLPL(bool active, std::int64_t amount, const void* requester) {
    return requestLimit(3, active, amount, m_limits.lowBetLimitNLPLActive,
                        m_limits.lowBetLimitNLPLAmount, requester);
}

bool CPlayerLimits::setMttBuyinLimit(bool active, std::int64_t amount, const void* requester) {
    return requestLimit(4, active, amount, m_limits.mttBuyinLimitActive,
                        m_limits.mttBuyinLimitAmount, requester);
}

bool CPlayerLimits::setSngBuyinLimit(bool active, std::int64_t amount, const void* requester) {
    return requestLimit(5, active, amount, m_limits.sngBuyinLimitActive,
                        m_limits.sngBuyinLimitAmount, requester);
}

bool CPlayerLimits::setWeeklyDepositLimit(bool active, std::int64_t amount, const void* requester) {
    return requestLimit(6, active, amount, m_limits.weeklyDepositLimitActive,
                        m_limits.weeklyDepositLimitAmount, requester);
}

// The operation codes are those the setters send. Until this runs the old values stay held, so
// repeating a request before its acceptance sends it a second time.
void CPlayerLimits::applyLimitChange(const CMessage& request) {
    namespace k = keys::ClientChangePlayerLimits;
    const bool active = request.get(k::active);
    // A limit being switched off is stored with amount 0, whatever value the request holds.
    const std::int64_t value = active ? request.get(k::value) : 0;
    CPlayerLimitsInfo& limits = m_limits;
    switch (request.get(k::operation)) {
        case 1:
            limits.selfExcludeActive = active;
            if (active) {
                // The period starts at this machine's current UTC time, not at a time taken from
                // the request. A value of 24 puts the end 86400 seconds after the start.
                limits.selfExcludeStartDate = Zevaz::utcNowAsString();
                limits.selfExcludeEndDate = Zevaz::addSecondsToDateTime(
                    limits.selfExcludeStartDate, static_cast<std::int32_t>(value) * 3600);
            } else {
                limits.selfExcludeStartDate = "0000-00-00 00:00:00";
                limits.selfExcludeEndDate = "0000-00-00 00:00:00";
            }
            break;
        // One accepted change sets both the NLPL and the FL pair, although setLowBetLimitNLPL
        // compares with the NLPL pair alone.
        case 3:
            limits.lowBetLimitNLPLActive = active;
            limits.lowBetLimitNLPLAmount = value;
            limits.lowBetLimitFLActive = active;
            limits.lowBetLimitFLAmount = value;
            break;
        case 4:
            limits.mttBuyinLimitActive = active;
            limits.mttBuyinLimitAmount = value;
            break;
        case 5:
            limits.sngBuyinLimitActive = active;
            limits.sngBuyinLimitAmount = value;
            break;
        case 6:
            limits.weeklyDepositLimitActive = active;
            limits.weeklyDepositLimitAmount = value;
            break;
        default:
            break;
    }
}

// ---- session limit ----

std::int32_t CPlayerLimits::setSessionDurationLimit(std::int32_t seconds) {
    CSessionDurationManager* const duration = m_host.sessionDuration();
    if (!duration)
        return 0;
    // Unlike the other setters, this one does not stop when logged out: it hands the login state
    // on and returns the manager's answer.
    return duration->changeLimit(seconds, m_host.isLoggedIn());
}

std::int32_t CPlayerLimits::sessionDurationLimit() const {
    const CSessionDurationManager* const duration = m_host.sessionDuration();
    return duration ? duration->maxSessionSeconds() : -1;
}

}  // namespace cc
}  // namespace Zevaz
