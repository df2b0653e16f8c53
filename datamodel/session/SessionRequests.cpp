// The session's own steps of the data model: login, logout and the session resets.

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/requests/RequestSteps.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

void CClientDataModel::requestLogin(const CStringUtf8& login, const CStringUtf8& password,
                                    const CStringUtf8& tfaAuth, std::int32_t tfaType,
                                    const void* requester) {
    guardRequest("CClientDataModel::requestLogin(", std::string(), [&]() -> std::uint32_t {
        endResumedLogin();
        m_session.setLoginName(login);
        m_session.setLoginPassword(password);
        m_session.setRelogin(false);
        m_session.authorizationPromptShown = false;
        m_lobby.login(lobbyDispatcher(), login, password, tfaAuth, tfaType,
                      m_session.previousSessionText(), requester, false);
        sendGeoLocation(&m_lobby);
        return 0;
    });
}

void CClientDataModel::requestLogout(const void* requester) {
    guardRequest("CClientDataModel::requestLogout(", std::string(), [&]() -> std::uint32_t {
        // The credentials and the session's token are forgotten whether or not a Logout goes
        // out; the token stays only as the previous one, for the next login.
        if (m_session.loggedIn)
            m_session.keepSessionTextAsPrevious();
        m_session.dropCredentials();
        m_session.setSessionText(CStringUtf8());
        m_session.clearLogin();
        endResumedLogin();
        if (m_lobby.isLoggedIn())
            m_lobby.logout(lobbyDispatcher(), requester);
        m_servers.logoutAll(requester);
        return 0;
    });
}

void CClientDataModel::resetSession(bool connectionLost, const CLoginLoss& loss) {
    if (m_lobby.isLoginPending()) {
        std::vector<std::uint32_t> ids;
        m_lobby.dropPending(ids);
        // Dropped requests would otherwise time out later and restart the connection.
        lobbyDispatcher().removeRequests(ids);
        m_lobby.setLoginPending(false);
        m_lobby.setLoggedIn(false);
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
        postNotification(std::move(notification));
    } else if (resumeFailed) {
        m_account.clear();
        auto notification = std::make_unique<CNotification>(ntAuthorizationStateUpdated);
        notification->setIntParamNamed(kAuthorizationLoginLost, 1);
        notification->setParam(kAuthorizationLoginLostText, loss.roomText);
        if (loss.answerUnreadable)
            notification->setIntParamNamed(kResponseAnswerUnreadable, 1);
        postNotification(std::move(notification));
    }
    m_clubs->clearClubs();
}

void CClientDataModel::endResumedLogin() {
    if (!m_session.loginResumes.exchange(false))
        return;
    m_account.clear();
    postNotification(ntAuthorizationStateUpdated);
}

void CClientDataModel::resetLobbyData() {
    // Unconfigured before the sign-out is announced: a listener reads the state it announces.
    m_session.reset();
    resetSession(true);
    m_tablesStore->resetLiveState();
    if (m_tournamentsStore->resetLiveData())
        postNotification(ntTournamentsListUpdated);
}

}  // namespace Zevaz::cdm
