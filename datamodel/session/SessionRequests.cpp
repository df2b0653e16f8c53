// The player's session: login, logout and the session's end.

#include "datamodel/session/SessionRequests.h"

#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "datamodel/session/LobbySessionStore.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

void CSessionRequests::requestLogin(const CStringUtf8& login, const CStringUtf8& password,
                                    const CStringUtf8& tfaAuth, std::int32_t tfaType,
                                    const void* requester) {
    guardRequest("CClientDataModel::requestLogin(", std::string(), [&]() -> std::uint32_t {
        CServerCB& lobby = m_routes.lobbyServer();
        endResumedLogin();
        m_session.setLoginName(login);
        m_session.setLoginPassword(password);
        m_session.setRelogin(false);
        m_session.authorizationPromptShown = false;
        lobby.login(m_routes.lobbyDispatcher(), login, password, tfaAuth, tfaType,
                    m_session.previousSessionText(), requester, false);
        m_geo.sendGeoLocation(&lobby);
        return 0;
    });
}

void CSessionRequests::requestLogout(const void* requester) {
    guardRequest("CClientDataModel::requestLogout(", std::string(), [&]() -> std::uint32_t {
        CServerCB& lobby = m_routes.lobbyServer();
        // The credentials and the session's token are forgotten whether or not a Logout goes
        // out; the token stays only as the previous one, for the next login.
        if (m_session.loggedIn)
            m_session.keepSessionTextAsPrevious();
        m_session.dropCredentials();
        m_session.setSessionText(CStringUtf8());
        m_session.clearLogin();
        endResumedLogin();
        if (lobby.isLoggedIn())
            lobby.logout(m_routes.lobbyDispatcher(), requester);
        m_routes.servers().logoutAll(requester);
        return 0;
    });
}

void CSessionRequests::resetSession(bool connectionLost) {
    resetSession(connectionLost, CLoginLoss{});
}

void CSessionRequests::resetSession(bool connectionLost, const CLoginLoss& loss) {
    CServerCB& lobby = m_routes.lobbyServer();
    if (lobby.isLoginPending()) {
        std::vector<std::uint32_t> ids;
        lobby.dropPending(ids);
        // Dropped requests would otherwise time out later and restart the connection.
        m_routes.lobbyDispatcher().removeRequests(ids);
        lobby.setLoginPending(false);
        lobby.setLoggedIn(false);
    }
    // A lost connection leaves a login being made again to the next one; anything else that
    // ends the session ends it.
    const bool resumeFailed = !connectionLost && m_session.loginResumes.exchange(false);
    if (m_session.loggedIn) {
        m_session.keepSessionTextAsPrevious();
        m_session.loggedIn = false;
        // The kept credentials log in again: the player is not told he is logged out before
        // that login has failed.
        const bool resumes = connectionLost && !m_session.getLoginPassword().isEmpty();
        m_session.loginResumes = resumes;
        if (resumes)
            m_account.forgetPlayer();
        else
            m_account.clear();
        auto notification = std::make_unique<CNotification>(ntAuthorizationStateUpdated);
        if (connectionLost)
            notification->setIntParamNamed(kResponseConnectionLost, 1);
        if (resumes)
            notification->setIntParamNamed(kAuthorizationLoginResumes, 1);
        m_basics.postNotification(std::move(notification));
    } else if (resumeFailed) {
        m_account.clear();
        auto notification = std::make_unique<CNotification>(ntAuthorizationStateUpdated);
        notification->setIntParamNamed(kAuthorizationLoginLost, 1);
        notification->setParam(kAuthorizationLoginLostText, loss.roomText);
        if (loss.answerUnreadable)
            notification->setIntParamNamed(kResponseAnswerUnreadable, 1);
        m_basics.postNotification(std::move(notification));
    }
    m_clubs.clearClubs();
}

void CSessionRequests::endResumedLogin() {
    if (!m_session.loginResumes.exchange(false))
        return;
    m_account.clear();
    m_basics.postNotification(ntAuthorizationStateUpdated);
}

}  // namespace Zevaz::cdm
