// The extended lobby's answers to the login state, the room's readiness and the server's text.

#include "lobby/extended/ExtendedRoomNotices.h"

#include <cmath>

#include "app/manager/MainWindowFlags.h"
#include "base/system/Random.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/LobbyNotifications.h"

namespace Zevaz::forms {

// The panel maker starts empty; until one is set, a server text brings up no panel.
CExtendedRoomNotices::CExtendedRoomNotices(IExtendedRoomNoticesHost& host,
                                           gui::CWidgetZevazDialog& lobby,
                                           cc::CMainWindowFlags& mainWindowFlags,
                                           cdm::CTournamentRequests& tournaments)
    : m_host(host),
      m_lobby(lobby),
      m_mainWindowFlags(mainWindowFlags),
      m_tournaments(tournaments) {}

CExtendedRoomNotices::~CExtendedRoomNotices() {
    gui::CWidgetZevazDialog::deletePanel(m_messagePanel);
}

// Runs on login and logout alike. The player's own tournaments are filtered again at once, but
// asked of the server only when he is logged in and no such request is already pending. The other
// tournament views ask for their whole list, and the tables are left as they are.
void CExtendedRoomNotices::onAuthorizationStateUpdated() {
    const cdm::IDataModelBasics& basics = *m_lobby.modelBasics();
    const bool loggedIn = basics.session().loggedIn;
    m_host.showUserPanel(loggedIn);
    if (m_host.myTournamentsShown()) {
        m_host.refreshList();
        if (loggedIn &&
            !basics.pendingRequests().isRequestPending(LobbyMessages::kGetPlayerTournaments, 0))
            m_tournaments.requestPlayerTournaments(basics.currentPlayerId(), &m_lobby);
    } else if (m_host.tournamentsShown()) {
        m_host.askList();
    }
    // The room's figures follow the login almost at once.
    if (basics.isConfigured())
        m_host.askLobbyFiguresIn(
            static_cast<int>(std::lround(kel::base::system::randomInRange(5.0, 10.0))));
}

void CExtendedRoomNotices::onReady() {
    // One login prompt per program run, whichever main window hears the news first.
    bool& prompted = m_mainWindowFlags.firstReadyLoginDone;
    // A reference into the flags the main windows share, so setting it here counts for them all.
    // It is set before the task is posted; a second readiness arriving before that task runs posts
    // no second prompt.
    if (!prompted) {
        prompted = true;
        m_lobby.postTask([this] { m_host.pressLogin(); }, true);
    }
    // Outside the check: the lobby is brought up to date at each readiness, not just the first.
    m_host.lobbyReady();
}

void CExtendedRoomNotices::onTextMessage(const cdm::CNotification& n) {
    if ((n.intParam() & LobbyKinds::kCustomTextShown) == 0)
        return;
    // The shown panel goes before the maker is checked, so a marked text removes the old one even
    // when no new one can be made.
    gui::CWidgetZevazDialog::deletePanel(m_messagePanel);
    if (!m_maker)
        return;
    const kel::base::CStringUtf8 text = n.tag();
    // Only the low 16 bits are the number: 0x10007 gives 7, and the bits above are free for flags
    // such as the one tested at the top.
    const int number = n.intParam() & 0xFFFF;
    // Text and number are captured by value, so the maker does not depend on the notification. The
    // result may be null and is checked before it is shown.
    m_messagePanel = m_lobby.createPanel(
        &m_lobby, [this, text, number] { return m_maker(m_lobby, text, number); }, true, false);
    if (m_messagePanel)
        m_messagePanel->panelForm().formWindow()->show(true);
}

}  // namespace Zevaz::forms
