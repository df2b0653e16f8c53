#pragma once

#include <cstdint>

#include "datamodel/model/Notification.h"

namespace Zevaz {
namespace cc {

class ILoginOutcomes;

// A receiver of data-model notifications on the GUI thread, through a CNotificationSink.
// handlerFlags names the checks and handlers the receiver implements itself; for the others
// the sink runs its own. The login failures' checks and handlers that the flags name are asked
// of the receiver's loginOutcomes. The last four operations are always the receiver's.
class IQueuedNotificationSink {
public:
    enum EHandlerFlag : std::uint32_t {
        hfIsRequestFailed = 0x1,
        hfIsLoginFailed = 0x2,
        hfIsLoginFailedActivationRequired = 0x4,
        hfIsAuthorizationRequired = 0x8,
        hfIsRequestPending = 0x10,
        hfOnRequestFailed = 0x20,
        hfOnLoginFailed = 0x40,
        hfOnLoginFailedActivationRequired = 0x80,
        hfOnAuthorizationRequired = 0x100,
        hfOnRequestPending = 0x200,
        hfBeforeNotification = 0x400,
        hfShowServerMessage = 0x800,
        hfIsLoginFailedTfaRequired = 0x2000,
        hfOnLoginFailedTfaRequired = 0x4000,
        hfIsLoginFailedPasswordResetRequired = 0x8000,
        hfOnLoginFailedPasswordResetRequired = 0x10000,
    };

    virtual ~IQueuedNotificationSink() = default;

    virtual void onNotification(const cdm::CNotification* notification) = 0;
    virtual std::uint32_t handlerFlags() = 0;
    // Whether a request named this receiver as its requester. Receivers pass themselves, often
    // as another of their bases, whose address is not this interface's.
    virtual bool isRequester(const void* requester) const {
        return requester == static_cast<const void*>(this) ||
               requester == dynamic_cast<const void*>(this);
    }

    // Who answers the login failures' checks and handlers the flags name: the receiver itself
    // or an object it is wired with. With none, those checks say no and their handlers do
    // nothing, as when the receiver had left them as they were.
    virtual ILoginOutcomes* loginOutcomes() { return nullptr; }

    virtual bool isRequestFailed(const cdm::CNotification*) { return false; }
    virtual bool isAuthorizationRequired(const cdm::CNotification*) { return false; }
    virtual bool isRequestPending(const cdm::CNotification*) { return false; }
    virtual void onRequestFailed(const cdm::CNotification*) {}
    virtual void onAuthorizationRequired(const cdm::CNotification*) {}
    virtual void onRequestPending(const cdm::CNotification*) {}
    // Some request of the data model is pending.
    virtual void beforeNotification(bool /*requestsPending*/) {}
    virtual void showServerMessage(const cdm::CNotification*) {}
    virtual void onSessionLost() {}
    // One action a receiver keeps until the player has logged in: run on the login, dropped
    // when a login fails.
    virtual bool hasPendingAction() { return false; }
    virtual void runPendingAction() {}
    virtual void dropPendingAction() {}
};

}  // namespace cc
}  // namespace Zevaz
