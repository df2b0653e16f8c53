#pragma once

#include "datamodel/model/Notification.h"

namespace Zevaz {
namespace cc {

// The checks and handlers of a login's failures, answered only by the receivers that log the
// player in or tell him why not (the login dialog, the application manager's session): such a
// receiver names its answerer (IQueuedNotificationSink::loginOutcomes), and the checks and
// handlers its handler flags name run there. GUI thread only.
class ILoginOutcomes {
public:
    virtual ~ILoginOutcomes() = default;

    virtual bool isLoginFailed(const cdm::CNotification*) { return false; }
    virtual bool isLoginFailedActivationRequired(const cdm::CNotification*) { return false; }
    virtual bool isLoginFailedTfaRequired(const cdm::CNotification*) { return false; }
    virtual bool isLoginFailedPasswordResetRequired(const cdm::CNotification*) { return false; }
    virtual void onLoginFailed(const cdm::CNotification*) {}
    virtual void onLoginFailedActivationRequired(const cdm::CNotification*) {}
    virtual void onLoginFailedTfaRequired(const cdm::CNotification*) {}
    virtual void onLoginFailedPasswordResetRequired(const cdm::CNotification*) {}
};

}  // namespace cc
}  // namespace Zevaz
