#include "services/notifications/NotificationSink.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <exception>

#include "base/logging/Logger.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/dispatch/RequestNotices.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "game/format/Placeholders.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/notifications/NotificationPump.h"
#include "services/notifications/NotificationSinkHost.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CC.NotificationSink");

constexpr const char* kLobbyTag = "lobby";

cdm::EFailureNotice failureNotice(const CMessage& request) {
    return cdm::failureNoticeOf(request.typeName().c_str());
}

// The result code of a Result reply; false for anything else.
bool resultCode(const CNotification* notification, std::int32_t& code) {
    if (!notification || notification->kind() != cdm::ntResponse)
        return false;
    const CMessage* reply = notification->reply();
    if (!reply || reply->typeId() != cdm::mtResult)
        return false;
    code = reply->get(keys::Result::resultCode);
    return true;
}

CStringUtf8 resultText(const CNotification* notification) {
    const CMessage* reply = notification ? notification->reply() : nullptr;
    if (!reply || reply->typeId() != cdm::mtResult)
        return CStringUtf8();
    return reply->get(keys::Result::text);
}

bool isFromLobby(const CNotification* notification) {
    return notification->tag() == kLobbyTag;
}

CStringUtf8 serverCaption() {
    return globalStrings().text("common-string.server");
}

// A response goes on under the initiative of its request: what the player's answer sets off
// is his, the rest the client's own.
cdm::EInitiative initiativeOf(const CNotification& n) {
    return n.kind() == cdm::ntResponse && cdm::isAskedByPlayer(n) ? cdm::EInitiative::Player
                                                                  : cdm::EInitiative::Client;
}

// A box only for what the player asked for: a request the client sent by itself ends with a
// line in the log, and is asked again by the dispatcher or at its next turn.
bool isTheClientsOwn(const CNotification* n) {
    return n && n->request() && !cdm::isAskedByPlayer(*n);
}

}  // namespace

CNotificationSink::CNotificationSink(cdm::CClientDataModel* dataModel, CNotificationPump* pump,
                                     bool showBusyCursor)
    : cdm::CDataModelLink(dataModel),
      m_pump(pump),
      m_pumpLifetime(pump ? pump->lifetime() : std::weak_ptr<const void>()),
      m_showBusyCursor(showBusyCursor) {}

CNotificationSink::~CNotificationSink() {
    detach();
}

void CNotificationSink::attach(IQueuedNotificationSink* target) {
    m_target = target;
    m_attached = true;
    if (CNotificationPump* p = pump())
        p->addSink(this);
}

void CNotificationSink::detach() {
    m_attached = false;
    if (CNotificationPump* p = pump())
        p->removeSink(this);
    m_target = nullptr;
    // The calls the pump queued before are for notifications it has just dropped with the
    // sink's queue: they go too, instead of each warning of a detached sink (a window closing,
    // every window at quit).
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

INotificationSinkHost* CNotificationSink::host() const {
    CNotificationPump* p = pump();
    return p ? p->sinkHost() : nullptr;
}

bool CNotificationSink::isAddressed(const CNotification* notification) const {
    const void* requester = notification->requester();
    if (!requester)
        return false;
    if (requester == static_cast<const void*>(this))
        return true;
    return m_target && m_target->isRequester(requester);
}

void CNotificationSink::handleCdmNotification() {
    try {
        deliver();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "Notification handling failed: ", e.what());
    } catch (...) {
        KEL_LOG_ERROR(s_log, "Notification handling failed: unknown exception");
    }
}

void CNotificationSink::deliver() {
    if (!m_attached) {
        KEL_LOG_WARN(s_log,
                     "CNotificationSink::handleCdmNotification() called with detached sink, "
                     "ignored.");
        return;
    }
    CNotificationPump* p = pump();
    if (!p)
        return;
    const std::shared_ptr<const CNotification> notification = p->takeNotification(this);
    if (!notification)
        return;
    const CNotification* n = notification.get();
    if (n->kind() == cdm::ntBeginRequest || n->kind() == cdm::ntEndRequest) {
        updateBusyCursor(*n);
        return;
    }
    // A handler may close its window or destroy the sink; then the receiver hears no more.
    const QPointer<CNotificationSink> self(this);
    INotificationSinkHost* const sinkHost = host();
    QObject* const windowObject = m_target && sinkHost ? sinkHost->windowObject(m_target) : nullptr;
    const QPointer<QObject> window(windowObject);
    const std::uint32_t flags = m_target ? m_target->handlerFlags() : 0;

    const cdm::CInitiativeScope initiative(initiativeOf(*n));
    const bool pending = dataModel() && dataModel()->pendingRequests().hasPendingRequests(0);
    handlerFor(flags, hfBeforeNotification).beforeNotification(pending);
    if (self && !runChain(n, flags) && self)
        followUp(*n);
    if (self && (!windowObject || window))
        onNotification(n);
}

IQueuedNotificationSink& CNotificationSink::handlerFor(std::uint32_t flags, std::uint32_t flag) {
    if (m_target && (flags & flag))
        return *m_target;
    return *this;
}

ILoginOutcomes& CNotificationSink::loginHandlerFor(std::uint32_t flags, std::uint32_t flag) {
    if (!m_target || !(flags & flag))
        return *this;
    if (ILoginOutcomes* answerer = m_target->loginOutcomes())
        return *answerer;
    // Stateless: its checks say no and its handlers do nothing.
    static ILoginOutcomes s_noAnswers;
    return s_noAnswers;
}

bool CNotificationSink::runChain(const CNotification* n, std::uint32_t flags) {
    if (handlerFor(flags, hfIsRequestFailed).isRequestFailed(n)) {
        handlerFor(flags, hfOnRequestFailed).onRequestFailed(n);
        return true;
    }
    if (loginHandlerFor(flags, hfIsLoginFailedActivationRequired)
            .isLoginFailedActivationRequired(n)) {
        dropPendingActionOfTarget();
        loginHandlerFor(flags, hfOnLoginFailedActivationRequired)
            .onLoginFailedActivationRequired(n);
        return true;
    }
    if (loginHandlerFor(flags, hfIsLoginFailedTfaRequired).isLoginFailedTfaRequired(n)) {
        dropPendingActionOfTarget();
        loginHandlerFor(flags, hfOnLoginFailedTfaRequired).onLoginFailedTfaRequired(n);
        return true;
    }
    if (loginHandlerFor(flags, hfIsLoginFailedPasswordResetRequired)
            .isLoginFailedPasswordResetRequired(n)) {
        dropPendingActionOfTarget();
        loginHandlerFor(flags, hfOnLoginFailedPasswordResetRequired)
            .onLoginFailedPasswordResetRequired(n);
        return true;
    }
    if (loginHandlerFor(flags, hfIsLoginFailed).isLoginFailed(n)) {
        dropPendingActionOfTarget();
        loginHandlerFor(flags, hfOnLoginFailed).onLoginFailed(n);
        return true;
    }
    if (handlerFor(flags, hfIsAuthorizationRequired).isAuthorizationRequired(n)) {
        // One prompt per login attempt, whichever sink meets the answer first.
        if (dataModel() && !dataModel()->session().authorizationPromptShown.exchange(true))
            handlerFor(flags, hfOnAuthorizationRequired).onAuthorizationRequired(n);
        return true;
    }
    if (handlerFor(flags, hfIsRequestPending).isRequestPending(n)) {
        handlerFor(flags, hfOnRequestPending).onRequestPending(n);
        return true;
    }
    return false;
}

void CNotificationSink::followUp(const CNotification& n) {
    if (!dataModel())
        return;
    const bool loggedIn = dataModel()->session().loggedIn;
    switch (n.kind()) {
        case cdm::ntAuthorizationStateUpdated:
            if (loggedIn) {
                if (!dataModel()->account().details().nickName.isEmpty() && m_target &&
                    m_target->hasPendingAction())
                    runPendingActionOfTarget();
            } else if (reportLogout && m_target) {
                m_target->onSessionLost();
            }
            break;
        case cdm::ntAccountUpdated:
            if (loggedIn && n.intParam() != 0 && m_target && m_target->hasPendingAction())
                runPendingActionOfTarget();
            break;
        case cdm::ntDisconnected:
            if (isFromLobby(&n) && reportLobbyDisconnect && m_target)
                m_target->onSessionLost();
            break;
        default:
            break;
    }
}

void CNotificationSink::runPendingActionOfTarget() {
    // What the player asked for before he was logged in.
    const cdm::CInitiativeScope initiative(cdm::EInitiative::Player);
    m_target->runPendingAction();
}

void CNotificationSink::dropPendingActionOfTarget() {
    if (m_target && m_target->hasPendingAction())
        m_target->dropPendingAction();
}

void CNotificationSink::updateBusyCursor(const CNotification& n) {
    if (!m_showBusyCursor || !isAddressed(&n))
        return;
    INotificationSinkHost* const sinkHost = host();
    if (n.kind() == cdm::ntBeginRequest) {
        if (++m_pendingRequests == 1 && sinkHost)
            sinkHost->setBusyCursor(m_target, true);
    } else if (--m_pendingRequests <= 0) {
        m_pendingRequests = 0;
        if (sinkHost)
            sinkHost->setBusyCursor(m_target, false);
    }
}

void CNotificationSink::onNotification(const CNotification* notification) {
    if (m_target)
        m_target->onNotification(notification);
}

// ---- the sink's own checks ----

bool CNotificationSink::isRequestFailed(const CNotification* n) {
    std::int32_t code = 0;
    if (!resultCode(n, code) || code != 1 || !isAddressed(n))
        return false;
    const CMessage* request = n->request();
    return !request || failureNotice(*request) != cdm::EFailureNotice::Window;
}

bool CNotificationSink::isLoginFailed(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && (code == 3 || code == 11) && isFromLobby(n) && isAddressed(n);
}

bool CNotificationSink::isLoginFailedActivationRequired(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && code == 7 && isFromLobby(n) && isAddressed(n);
}

bool CNotificationSink::isLoginFailedTfaRequired(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && code == 10 && isFromLobby(n) && isAddressed(n);
}

bool CNotificationSink::isLoginFailedPasswordResetRequired(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && code == 14 && isFromLobby(n) && isAddressed(n);
}

bool CNotificationSink::isAuthorizationRequired(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && code == 4 && isFromLobby(n) && isAddressed(n);
}

bool CNotificationSink::isRequestPending(const CNotification* n) {
    std::int32_t code = 0;
    return resultCode(n, code) && code == 8 && isAddressed(n);
}

// ---- the sink's own handlers ----

void CNotificationSink::showServerMessageVia(const CNotification* n) {
    const std::uint32_t flags = m_target ? m_target->handlerFlags() : 0;
    handlerFor(flags, hfShowServerMessage).showServerMessage(n);
}

void CNotificationSink::trackServerText(const CNotification* n) {
    if (INotificationSinkHost* sinkHost = host())
        sinkHost->trackException(resultText(n));
}

void CNotificationSink::onRequestFailed(const CNotification* n) {
    const QPointer<CNotificationSink> self(this);
    showServerMessageVia(n);
    if (self)
        trackServerText(n);
}

void CNotificationSink::onLoginFailed(const CNotification* n) {
    showServerMessageVia(n);
}

void CNotificationSink::onAuthorizationRequired(const CNotification* n) {
    showServerMessageVia(n);
}

void CNotificationSink::onRequestPending(const CNotification* n) {
    const QPointer<CNotificationSink> self(this);
    if (isTheClientsOwn(n)) {
        KEL_LOG_WARN(s_log, "Request ", n->request()->typeName(), " pending: ", resultText(n));
    } else if (m_target && (m_target->handlerFlags() & hfShowServerMessage)) {
        m_target->showServerMessage(n);
    } else if (INotificationSinkHost* sinkHost = host()) {
        sinkHost->showInfoBox(resultText(n), serverCaption());
    }
    if (self)
        trackServerText(n);
}

void CNotificationSink::showServerMessage(const CNotification* n) {
    m_serverText = resultText(n);
    const CMessage* request = n ? n->request() : nullptr;
    // A refused login always tells the player why, even when the room sent no text.
    if (m_serverText.isEmpty() && request && request->typeId() == cdm::mtLogin)
        m_serverText = globalStrings().text("dlg.login.msg-refused");
    // What the client asked by itself fails without a box: the player did nothing to be told
    // of, and the request goes again. What the player asked for is told unless the window that
    // asked shows it, or the client reads back what the room did.
    const cdm::EFailureNotice notice =
        request ? failureNotice(*request) : cdm::EFailureNotice::Told;
    const bool told = notice == cdm::EFailureNotice::Told ||
                      (notice == cdm::EFailureNotice::ReadBack && !cdm::isClientMadeFailure(*n));
    if (isTheClientsOwn(n) || !told) {
        // The dispatcher has already named a request whose answer could not be read.
        if (!n->intParamNamed(cdm::kResponseAnswerUnreadable))
            KEL_LOG_WARN(s_log, "Request ", request->typeName(), " failed: ", m_serverText);
        return;
    }
    // In the request's own words, the reason after them.
    if (const char* words = request ? cdm::failureWordsOf(request->typeName().c_str()) : nullptr)
        m_serverText = formatWithArg1(globalStrings().text(words), m_serverText);
    KEL_LOG_ERROR(s_log, serverCaption(), ": ", m_serverText);
    // A request lost with its connection: the windows already tell that the connection is
    // lost, and a box for each request that was under way then would only pile up over them.
    // Time-outs are logged and reported, not shown, also in a request's own words.
    if (n && (n->intParamNamed(cdm::kResponseConnectionLost) != 0 ||
              n->intParamNamed(cdm::kResponseTimedOut) != 0))
        return;
    QTimer::singleShot(0, this, &CNotificationSink::showErrorMessage);
}

void CNotificationSink::showErrorMessage() {
    try {
        if (m_serverText.isEmpty())
            return;
        // Time-outs are logged and reported, not shown.
        if (m_serverText == globalStrings().text("error-message.request-timeout-expired"))
            return;
        if (INotificationSinkHost* sinkHost = host())
            sinkHost->showErrorBox(m_target, m_serverText, serverCaption());
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "Showing the server's message failed: ", e.what());
    }
}

}  // namespace cc
}  // namespace Zevaz
