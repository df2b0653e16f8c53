// The extended lobby's connection panes and its answers to lost connections and server
// problems.

#include "lobby/extended/ExtendedServerPanes.h"

#include "controls/form/Form.h"
#include "controls/statusbar/StatusBar.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/Notification.h"
#include "lobby/shared/LobbyNotifications.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

namespace {

// A server's connection state once connected (the dialogs' own kConnected is another number).
constexpr std::int32_t kServerConnected = 4;

}  // namespace

// Everything but the box keeper is held by reference and must outlive this object.
CExtendedServerPanes::CExtendedServerPanes(IExtendedServerPanesHost& host,
                                           const cdm::CServerInfoStore& servers,
                                           const cdm::CServerManager& connections,
                                           scl::CStatusBar& bar, const ILocalizedTexts& texts,
                                           scl::IForm& form)
    : m_host(host),
      m_servers(servers),
      m_connections(connections),
      m_bar(bar),
      m_texts(texts),
      m_form(form) {}

bool CExtendedServerPanes::hasAppServer() const {
    return m_connections.findAppServer() != nullptr;
}

void CExtendedServerPanes::setPane(const char* pane, std::int32_t state, bool lobby,
                                   bool certificateRefused) {
    // Callers may come before the status bar exists; the look is then simply not drawn.
    if (!m_bar.isCreated())
        return;
    CConnectionLook look{};
    if (!connectionLook(state, look, certificateRefused)) {
        // State 2 and unknown states: the lobby pane keeps its look, the game pane reads
        // inactive.
        if (lobby)
            return;
        connectionLook(0, look);
    }
    showConnectionPane(m_bar, m_texts, pane, lobby, look);
}

// Works in two halves, the lobby pane and then the game pane. Without a notification both run and
// count as just connected. One tagged "lobby" runs the first half only, one tagged "game" with
// object id 0 the second only, and a "game" one with another id changes nothing.
void CExtendedServerPanes::onConnectionStateChanged(const cdm::CNotification* n) {
    const bool connectedNow = !n || n->kind() == cdm::ntConnected;
    if (!n || n->tag() == "lobby") {
        const cdm::CServerInfoEntry lobby = m_servers.findByKind("lobby");
        const std::int32_t state = lobby.connectionState;
        // Both the state and the kind of news must fit, so later news about a server already
        // connected does not ask the list again.
        if (state == kServerConnected && m_host.tournamentsShown() && connectedNow)
            m_host.askListAgain(true);
        setPane("lobbyserver", state, true, lobby.certificateRefused);
        if (state == 1 || state == 5 || state == 6)
            m_host.dropPendingTickets();
    }
    if (n && !(n->tag() == "game" && n->objectId() == 0))
        return;
    // The game pane has no place here. It is hidden and also put back to the look of state 0, so
    // no old state lingers in it.
    if (!hasAppServer() || m_host.tournamentsShown()) {
        if (m_bar.isCreated()) {
            m_bar.setPaneVisible("gameserver", false);
            setPane("gameserver", 0, false, false);
        }
        return;
    }
    // Outside the cash games families only news naming the shown game type matters: with type 3 on
    // show, news for types 1 and 2 ends here and leaves the pane alone.
    if (n && !m_host.cashGamesFamilyShown() && !n->containsValue(m_host.shownGameType()))
        return;
    if (m_bar.isCreated())
        m_bar.setPaneVisible("gameserver", true);
    const cdm::CServerInfoEntry game = m_servers.getFirstGameServer();
    setPane("gameserver", game.connectionState, false, game.certificateRefused);
    // The tables are on show, so the tournaments need not be read again first.
    if (!m_host.tournamentsShown() && connectedNow)
        m_host.askListAgain(false);
}

// The panes are brought up to date first, then the lists that hung on the lost connection are
// emptied. A lost lobby connection always takes the room's figures, but the tournaments only while
// they are on show.
void CExtendedServerPanes::onDisconnected(const cdm::CNotification& n) {
    onConnectionStateChanged(&n);
    if (n.tag() == "lobby") {
        if (m_host.tournamentsShown())
            m_host.dropTournaments();
        m_host.forgetLobbyFigures();
        return;
    }
    if (m_host.tournamentsShown())
        return;
    // For news of types 1 and 2, a tab showing type 2 drops all its tables and a tab showing type
    // 3 drops none. A cash games family can mix types, so there only the tables of types 1 and 2
    // go.
    if (!m_host.cashGamesFamilyShown() && n.containsValue(m_host.shownGameType()))
        m_host.dropTables();
    else if (m_host.cashGamesFamilyShown())
        m_host.dropTablesOf(n.values());
}

// A single game type is told of a problem when the room has an application server and the news
// names that type. A cash games family is told only while the first game server is not connected:
// in state 4 the news stays silent, in any other state, or without an application server, it is
// shown.
void CExtendedServerPanes::onGameServerProblem(const cdm::CNotification& n) {
    bool report = false;
    if (!m_host.tournamentsShown() && !m_host.cashGamesFamilyShown() && hasAppServer() &&
        n.containsValue(m_host.shownGameType()))
        report = true;
    else if (m_host.cashGamesFamilyShown())
        report =
            !(hasAppServer() && m_servers.getFirstGameServer().connectionState == kServerConnected);
    if (!report)
        return;
    // Only the pane needs the status bar; the box below appears without it too.
    if (m_bar.isCreated()) {
        m_bar.setPaneValue("gameserver", "- " + n.tag());
        m_bar.setPaneImage("gameserver", "bad");
    }
    // The server's own words, as plain text.
    m_boxes.show(m_form, scl::CBoxPerCause::EIcon::Warning, "game-server-problem", n.tag(),
                 kProductTitle);
}

}  // namespace Zevaz::forms
