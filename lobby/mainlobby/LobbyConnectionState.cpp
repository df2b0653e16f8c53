/*
 * Keeps the lobby's connection display in step with the stored server states and the login. Two
 * independent paths write to the same status bar: show draws the lobby and game server states, and
 * onAuthorizationChanged turns login notifications into a session notice held in m_notice.
 * createIndicators decides through m_indicatorsShown whether show also drives the lobby's own
 * labels and pictures, so until it has succeeded only the status bar is updated. The flags show
 * returns tell the caller which connections were lost or made.
 */
#include "lobby/mainlobby/LobbyConnectionState.h"

#include "controls/static/Static.h"
#include "controls/statusbar/StatusBar.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/texts/SkinLS.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/LobbyNotifications.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A server's state text and its three pictures on the lobby, in the order good, bad, unknown.
struct CIndicators {
    const char* pane;
    const char* nameKey;
    const char* text;
    // The index is shared with kPictureNames, so both must keep the same order.
    const char* pictures[3];
};
constexpr CIndicators kLobbyServer{
    "lobbyserver",
    "common-string.lobbyserver",
    "/st_lobby_server_state_text",
    {"/st_lobby_server_good_state_image", "/st_lobby_server_bad_state_image",
     "/st_lobby_server_unknown_state_image"}};
constexpr CIndicators kGameServer{
    "gameserver",
    "common-string.gameserver",
    "/st_game_server_state_text",
    {"/st_game_server_good_state_image", "/st_game_server_bad_state_image",
     "/st_game_server_unknown_state_image"}};
// show compares these names with the look's image: a look of "bad" matches index 1 and shows the
// second picture of the server's three.
const char* const kPictureNames[3] = {"good", "bad", "unknown"};
// The lobby's own indicators in the order the build makes them.
const char* const kIndicatorPaths[] = {
    "/st_lobby_server_state_text",          "/st_game_server_state_text",
    "/st_lobby_server_good_state_image",    "/st_lobby_server_bad_state_image",
    "/st_lobby_server_unknown_state_image", "/st_game_server_good_state_image",
    "/st_game_server_bad_state_image",      "/st_game_server_unknown_state_image",
};

}  // namespace

CLobbyConnectionState::CLobbyConnectionState(ILobbyLabels& labels, scl::CStatusBar& bar,
                                             const cdm::CServerInfoStore& servers,
                                             const cdm::CServerManager& connections,
                                             const gui::CSkinLS& texts)
    : m_labels(labels),
      m_bar(bar),
      m_servers(servers),
      m_connections(connections),
      m_texts(texts) {}

void CLobbyConnectionState::createIndicators(
    gui::CWidgetZevazDialog& window, const std::function<scl::IStatic&(const char*)>& control) {
    gui::CResLoader& loader = window.getResLoader();
    // Once false this stays false: after the first path that fails, the later ones are not created
    // either.
    bool made = true;
    for (const char* path : kIndicatorPaths) {
        scl::IWindow& indicator = control(path).window();
        try {
            made = made && loader.hasNode(window.nodePath(path));
            if (made)
                loader.createStatic(&window, -1, window.nodePath(path), kPlainStyle, {},
                                    &control(path));
        } catch (...) {
            // A loader that throws is treated like a skin without the node, so the lobby goes on
            // without its indicators.
            made = false;
        }
        // A window that a control still has, for example from an earlier build, must not stay on
        // screen when this build can't make it.
        if (!made && indicator.isCreated())
            indicator.destroyWindow();
    }
    // True only when all eight controls were made; one missing node is enough to leave the display
    // to the status bar.
    m_indicatorsShown = made;
}

bool CLobbyConnectionState::onAuthorizationChanged(const cdm::CNotification& n, bool loggedIn) {
    // A login replaces whatever notice stood before. After a logout the order of the tests is the
    // priority: a lost login wins over a resuming one, and that over a lost connection. A
    // notification with none of these flags removes only the logged-in-again notice, so an earlier
    // loss stays readable.
    if (loggedIn) {
        m_notice = n.intParamNamed(cdm::kAuthorizationLoggedInAgain) == 1
                       ? ESessionNotice::kLoggedInAgain
                       : ESessionNotice::kNone;
    } else if (n.intParamNamed(cdm::kAuthorizationLoginLost) == 1) {
        m_notice = ESessionNotice::kLoginLost;
        // The text is stored because a later notification without flags draws the same notice
        // again and no longer carries it.
        m_loginLostText = loginLostText(m_texts, n.param(cdm::kAuthorizationLoginLostText),
                                        n.intParamNamed(cdm::kResponseAnswerUnreadable) == 1);
    } else if (n.intParamNamed(cdm::kAuthorizationLoginResumes) == 1) {
        m_notice = ESessionNotice::kNone;
    } else if (n.intParamNamed(cdm::kResponseConnectionLost) == 1) {
        m_notice = ESessionNotice::kLostWithConnection;
    } else if (m_notice == ESessionNotice::kLoggedInAgain) {
        m_notice = ESessionNotice::kNone;  // logged out since: no longer true
    }
    showSessionNotice();
    return m_notice == ESessionNotice::kLoggedInAgain;
}

void CLobbyConnectionState::hideLoggedInAgain() {
    // The notices about a loss are left standing; only the good news is withdrawn here.
    if (m_notice != ESessionNotice::kLoggedInAgain)
        return;
    m_notice = ESessionNotice::kNone;
    showSessionNotice();
}

void CLobbyConnectionState::showSessionNotice() {
    switch (m_notice) {
        case ESessionNotice::kNone:
            showSessionPane(m_bar, CStringUtf8(), "");
            break;
        case ESessionNotice::kLostWithConnection:
            showSessionPane(m_bar, m_texts.getString("info-message.logged-out.connection-lost"),
                            "bad");
            break;
        case ESessionNotice::kLoginLost:
            showSessionPane(m_bar, m_loginLostText, "bad");
            break;
        case ESessionNotice::kLoggedInAgain:
            showSessionPane(m_bar, m_texts.getString("info-message.logged-in-again"), "good");
            break;
    }
}

// A null notification refreshes both servers. Otherwise the tag picks one, and a "game"
// notification counts only with object id 0; for others the returned flags keep their defaults.
CLobbyConnectionState::CChange CLobbyConnectionState::show(const cdm::CNotification* notification,
                                                           bool tablesShown) {
    // The status bar's pane and, with the lobby's own indicators, the server's name and state
    // and one of its three pictures.
    const auto apply = [this](const CIndicators& server, const cdm::CServerInfoEntry& entry) {
        CConnectionLook look{};
        // An entry without a look leaves the pane and the indicators as they were.
        if (!connectionLook(entry, look))
            return;
        // The address tells which server is meant, so apply must be given the constants themselves
        // and not copies.
        showConnectionPane(m_bar, m_texts, server.pane, &server == &kLobbyServer, look);
        if (!m_indicatorsShown)
            return;
        if (scl::IStatic* text = m_labels.label(server.text)) {
            CStringUtf8 lead = m_texts.getString(server.nameKey);
            // The space is added only to a name that exists, so a missing name text doesn't indent
            // the state.
            if (!lead.isEmpty())
                lead = lead + " ";
            text->window().setText(lead + m_texts.getString(look.textKey));
        }
        // Each pass shows the matching picture and hides the others, so the previous state's
        // picture goes without being tracked.
        for (int i = 0; i < 3; ++i)
            if (scl::IStatic* picture = m_labels.label(server.pictures[i]))
                picture->window().show(CStringUtf8(kPictureNames[i]) == look.image);
    };
    CChange change;
    // A full refresh counts as a connect, so the caller can catch up on a connection made earlier.
    const bool connectedNow = !notification || notification->kind() == cdm::ntConnected;
    if (!notification || notification->tag() == "lobby") {
        const cdm::CServerInfoEntry lobby = m_servers.findByKind("lobby");
        apply(kLobbyServer, lobby);
        const std::int32_t state = lobby.connectionState;
        // The loss depends on the state alone, but the connect also needs connectedNow: state 4
        // under another kind of notification sets neither flag, and state 5 sets lobbyLost under
        // any kind.
        change.lobbyLost = state == 1 || state == 5 || state == 6;
        change.lobbyConnected = state == 4 && connectedNow;
    }
    if (!notification || (notification->tag() == "game" && notification->objectId() == 0)) {
        const bool appServer = m_connections.findAppServer() != nullptr;
        // With tables shown the game pane appears even without an app server; it is then drawn
        // from a default entry.
        change.gameShown = appServer || tablesShown;
        if (change.gameShown) {
            if (m_bar.isCreated())
                m_bar.setPaneVisible(kGameServer.pane, true);
            if (m_indicatorsShown)
                if (scl::IStatic* text = m_labels.label(kGameServer.text))
                    text->window().show(true);
            apply(kGameServer,
                  appServer ? m_servers.getFirstGameServer() : cdm::CServerInfoEntry());
            // This follows the notification and not the entry's state, unlike lobbyConnected
            // above.
            change.gameConnected = connectedNow;
        } else {
            if (m_bar.isCreated()) {
                CConnectionLook inactive{};
                // The hidden pane is given the look of state 0, so that it can't reappear with an
                // old state if the next entry has no look.
                connectionLook(0, inactive);
                m_bar.setPaneVisible(kGameServer.pane, false);
                showConnectionPane(m_bar, m_texts, kGameServer.pane, false, inactive);
            }
            if (m_indicatorsShown) {
                if (scl::IStatic* text = m_labels.label(kGameServer.text))
                    text->window().show(false);
                // All three are hidden because which one was showing isn't stored; apply picks one
                // again when the game server returns.
                for (const char* path : kGameServer.pictures)
                    if (scl::IStatic* picture = m_labels.label(path))
                        picture->window().show(false);
            }
        }
    }
    return change;
}

}  // namespace Zevaz::forms
