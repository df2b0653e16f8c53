#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "datamodel/model/DataModelLink.h"
#include "services/notifications/LoginOutcomes.h"
#include "services/notifications/QueuedNotificationSink.h"

namespace Zevaz {
namespace cc {

class CNotificationPump;
class INotificationSinkHost;

// The GUI-thread end of the notification road. Registered with the pump while attached; each
// queued call of handleCdmNotification takes one notification from the pump and routes it to
// the receiver (the target): the hook before it, the chain of request and login checks (the
// target's own where its handler flags say so, else the sink's), the pending action and
// session-loss follow-ups, and finally the target's onNotification. Request begin and end
// kinds only drive the busy cursor. Boxes, the cursor and the analytics go through the
// pump's sink host; without one the sink only logs.
//
// Nothing a receiver throws leaves handleCdmNotification: it is logged and the notification
// is done with.
class CNotificationSink : public QObject,
                          public IQueuedNotificationSink,
                          public ILoginOutcomes,
                          public cdm::CDataModelLink {
    Q_OBJECT

public:
    CNotificationSink(cdm::CClientDataModel* dataModel, CNotificationPump* pump,
                      bool showBusyCursor);
    ~CNotificationSink() override;
    CNotificationSink(const CNotificationSink&) = delete;
    CNotificationSink& operator=(const CNotificationSink&) = delete;

    void attach(IQueuedNotificationSink* target);
    // Notifications still queued for the sink are dropped.
    void detach();
    bool isAttached() const { return m_attached; }
    IQueuedNotificationSink* target() const { return m_target; }
    // Null once the pump is gone.
    CNotificationPump* pump() const { return m_pumpLifetime.expired() ? nullptr : m_pump; }

    // Set by the owner right after construction.
    bool reportLogout = false;
    bool reportLobbyDisconnect = false;

    // The requester of the notification is the sink or its target.
    bool isAddressed(const cdm::CNotification* notification) const;
    std::int32_t pendingRequests() const { return m_pendingRequests; }
    const kel::base::CStringUtf8& serverText() const { return m_serverText; }

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0xFFFFFFFFu; }
    void beforeNotification(bool) override {}
    void showServerMessage(const cdm::CNotification* notification) override;

public slots:
    void handleCdmNotification();
    void showErrorMessage();

    void onRequestFailed(const Zevaz::cdm::CNotification* notification) override;
    void onLoginFailed(const Zevaz::cdm::CNotification* notification) override;
    void onLoginFailedActivationRequired(const Zevaz::cdm::CNotification*) override {}
    void onLoginFailedTfaRequired(const Zevaz::cdm::CNotification*) override {}
    void onLoginFailedPasswordResetRequired(const Zevaz::cdm::CNotification*) override {}
    void onAuthorizationRequired(const Zevaz::cdm::CNotification* notification) override;
    void onRequestPending(const Zevaz::cdm::CNotification* notification) override;
    bool isRequestFailed(const Zevaz::cdm::CNotification* notification) override;
    bool isLoginFailed(const Zevaz::cdm::CNotification* notification) override;
    bool isLoginFailedActivationRequired(const Zevaz::cdm::CNotification* notification) override;
    bool isLoginFailedPasswordResetRequired(const Zevaz::cdm::CNotification* notification) override;
    bool isLoginFailedTfaRequired(const Zevaz::cdm::CNotification* notification) override;
    bool isAuthorizationRequired(const Zevaz::cdm::CNotification* notification) override;
    bool isRequestPending(const Zevaz::cdm::CNotification* notification) override;

private:
    void deliver();
    void updateBusyCursor(const cdm::CNotification& notification);
    // Runs the first row of the request and login chain whose check holds; false when none.
    bool runChain(const cdm::CNotification* notification, std::uint32_t flags);
    void followUp(const cdm::CNotification& notification);
    // The target's operation when its flag is set, else the sink's own.
    IQueuedNotificationSink& handlerFor(std::uint32_t flags, std::uint32_t flag);
    // The same for the login failures: the target's answerer when the flag is set, else the
    // sink.
    ILoginOutcomes& loginHandlerFor(std::uint32_t flags, std::uint32_t flag);
    void showServerMessageVia(const cdm::CNotification* notification);
    void trackServerText(const cdm::CNotification* notification);
    // The target's pending action, under the player's initiative: what he asked for before.
    void runPendingActionOfTarget();
    void dropPendingActionOfTarget();
    INotificationSinkHost* host() const;

    CNotificationPump* m_pump;
    std::weak_ptr<const void> m_pumpLifetime;
    IQueuedNotificationSink* m_target = nullptr;
    bool m_attached = false;
    const bool m_showBusyCursor;
    std::int32_t m_pendingRequests = 0;
    kel::base::CStringUtf8 m_serverText;
};

}  // namespace cc
}  // namespace Zevaz
