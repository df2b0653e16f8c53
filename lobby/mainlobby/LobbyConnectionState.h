#pragma once

#include <functional>

#include "lobby/shared/LobbyStatusStrip.h"

namespace Zevaz::cdm {
class CNotification;
class CServerInfoStore;
class CServerManager;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CWidgetZevazDialog;
}
namespace Zevaz::scl {
class CStatusBar;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The lobby server's and the game server's connection as the main lobby shows it: the status
// bar's panes and, where the skin lays them all out, the lobby's own state texts and their
// good, bad and unknown pictures; and the pane that tells a player logged out by a lost
// connection so until he is logged in again. What follows from a connection for the lists is
// the window's: it hears it from show(). GUI thread only.
class CLobbyConnectionState {
public:
    CLobbyConnectionState(ILobbyLabels& labels, scl::CStatusBar& bar,
                          const cdm::CServerInfoStore& servers,
                          const cdm::CServerManager& connections, const gui::CSkinLS& texts);

    // The lobby's own eight indicators made in the window, in order up to the first one the
    // skin lacks; that one and those after it go, so that none of a skin used before stays
    // frozen in its last state. Only when all eight were made are they written. control gives
    // the window's static at a path.
    void createIndicators(gui::CWidgetZevazDialog& window,
                          const std::function<scl::IStatic&(const char*)>& control);
    bool indicatorsShown() const { return m_indicatorsShown; }

    // What the status bar's session pane tells of the login: nothing (while a login lost with
    // the connection is made again the lobby keeps the player's look); that the connection
    // logged him out, where nothing logs him in again; that the login made again failed, and
    // why, until he is logged in; or, for a while, that he is logged in again.
    enum class ESessionNotice { kNone, kLostWithConnection, kLoginLost, kLoggedInAgain };
    ESessionNotice sessionNotice() const { return m_notice; }
    // A change of the login, from its notification (ntAuthorizationStateUpdated). True when it
    // tells that the player is logged in again: the window hides that after a while.
    bool onAuthorizationChanged(const cdm::CNotification& notification, bool loggedIn);
    void hideLoggedInAgain();
    // The session pane again as last told (a build made the status bar anew).
    void showSessionNotice();

    // What a change of the connections means for the lists.
    struct CChange {
        bool lobbyLost = false;       // the lobby connection is down or gone
        bool lobbyConnected = false;  // it is up, heard now or without a notification
        bool gameShown = false;       // the game server's pane and texts are shown
        bool gameConnected = false;   // the game server is up, heard now or without one
    };
    // The lobby's part for a notification tagged "lobby", the game server's for one tagged
    // "game" without an object; both without a notification (read from the data model).
    // tablesShown: a tables section is shown, which shows the game server's state without one.
    CChange show(const cdm::CNotification* notification, bool tablesShown);

private:
    ILobbyLabels& m_labels;
    scl::CStatusBar& m_bar;
    const cdm::CServerInfoStore& m_servers;
    const cdm::CServerManager& m_connections;
    const gui::CSkinLS& m_texts;
    bool m_indicatorsShown = false;
    ESessionNotice m_notice = ESessionNotice::kNone;
    kel::base::CStringUtf8 m_loginLostText;  // why, for kLoginLost
};

}  // namespace Zevaz::forms
