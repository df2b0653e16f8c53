#pragma once

#include <cstdint>
#include <vector>

#include "controls/form/BoxPerCause.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cdm {
class CNotification;
class CServerInfoStore;
class CServerManager;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class CStatusBar;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The few extended-lobby operations its server panes need: what the lobby shows and what a
// connection made or lost does to its lists.
class IExtendedServerPanesHost {
public:
    virtual ~IExtendedServerPanesHost() = default;
    virtual bool tournamentsShown() const = 0;
    // One of the cash-games tab's four families.
    virtual bool cashGamesFamilyShown() const = 0;
    // The game letter of the game-type tab on show, 0 for none.
    virtual std::int32_t shownGameType() const = 0;
    // A connection made: the shown list asked again (the tournaments read again first) and
    // its refresh timer started again.
    virtual void askListAgain(bool reloadTournaments) = 0;
    // The lobby connection down: an asked ticket list never comes.
    virtual void dropPendingTickets() = 0;
    // The lobby connection lost: the room's figures go and are no longer asked.
    virtual void forgetLobbyFigures() = 0;
    // The tournament lists emptied with their refresh stopped.
    virtual void dropTournaments() = 0;
    // The table lists emptied with their refresh stopped: all of them, or only the tables of
    // these game types.
    virtual void dropTables() = 0;
    virtual void dropTablesOf(const std::vector<std::int32_t>& gameTypes) = 0;
};

// The lobby server's and the game server's panes in the extended lobby's status bar, and
// what the lobby does when a connection is made or lost or a game server reports a problem.
// The game pane shows only beside the tables of a room with an application server. GUI thread
// only.
class CExtendedServerPanes {
public:
    // The texts and the form are the lobby's: the pane captions and the problem's box.
    CExtendedServerPanes(IExtendedServerPanesHost& host, const cdm::CServerInfoStore& servers,
                         const cdm::CServerManager& connections, scl::CStatusBar& bar,
                         const ILocalizedTexts& texts, scl::IForm& form);

    // Both panes from the servers' states; a notification (none: both) names the server and
    // says whether a connection was just made.
    void onConnectionStateChanged(const cdm::CNotification* notification);
    void onDisconnected(const cdm::CNotification& notification);
    // Told only where the shown list hangs on the game servers: the pane, then a box with the
    // server's own words.
    void onGameServerProblem(const cdm::CNotification& notification);

private:
    void setPane(const char* pane, std::int32_t state, bool lobby, bool certificateRefused);
    bool hasAppServer() const;

    IExtendedServerPanesHost& m_host;
    const cdm::CServerInfoStore& m_servers;
    const cdm::CServerManager& m_connections;
    scl::CStatusBar& m_bar;
    const ILocalizedTexts& m_texts;
    scl::IForm& m_form;
    // A server failing over and over stands in one box.
    scl::CBoxPerCause m_boxes;
};

}  // namespace Zevaz::forms
