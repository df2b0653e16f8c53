#pragma once

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "datamodel/connection/ServerCB.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz::scl {
class CViewStackController;
}
namespace Zevaz::gui {
class CZevazDialogsHolder;
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class ITournamentCommonInfoPanel;

// One tournament inside a lobby: the common information panel on top, a bar of tabs (status,
// prizes, tables, players, levels and an optional authorize tab) over a view area showing the
// selected tab's panel, and the register, unregister, take-seat and re-entry buttons. A tab's
// panel is made on its first selection; a rebuild of the controls drops them all and reopens
// the checked tab only. It keeps the tournament's server referenced and asks for fresh data
// every refreshPeriodMs.
class ITournamentLobbyPanel {
public:
    enum : std::int32_t {
        kStatusTab = 19001,
        kAuthorizeTab = 19002,
        kPrizesTab = 19003,
        kTablesTab = 19004,
        kPlayersTab = 19005,
        kLevelsTab = 19006,
        kRegister = 19041,
        kUnregister = 19042,
        kTakeSeat = 19043,
        kReEntry = 19044,
        kClose = 7,
    };
    enum : int { kRefreshTimer = 1000, kReconnectTimer = 1001 };
    enum ETab : std::size_t { kStatus, kPrizes, kTables, kPlayers, kLevels, kAuthorize };
    enum EAction : std::size_t {
        kRegisterAction,
        kUnregisterAction,
        kTakeSeatAction,
        kReEntryAction
    };

    virtual ~ITournamentLobbyPanel();

    // Kind 0 the widget panel, 1 the QML one, else null. owner: the registry that keeps the
    // panel under its dialog type; viewStack: the stack the panel is pushed on, if any.
    static ITournamentLobbyPanel* create(int kind, cc::CAppManager& manager,
                                         gui::CZevazDialogsHolder* owner,
                                         std::uint32_t tournamentId, bool mine,
                                         scl::CViewStackController* viewStack, bool tablesTabFlag);

    virtual gui::IZevazPanel* panel() = 0;
    // Another tournament: the registry entry follows the new dialog type and the data is
    // asked for again; the same id does nothing.
    virtual void setTournament(std::uint32_t id) = 0;
    virtual void requestTournamentInfo() = 0;
    virtual void setActiveTab(std::int32_t controlId) = 0;
    virtual void registerForTournament() = 0;
    virtual void unregisterFromTournament() = 0;
    virtual void askPlay() = 0;
    virtual void reEnter() = 0;
    // Whether the tournament takes a registration now.
    virtual bool isRegistrationOpen() const = 0;
    // The tab's panel, null until the tab was first selected.
    virtual gui::IZevazPanel* tabPanel(ETab tab) const = 0;

    std::int32_t activeTabId = 0;
    std::int32_t refreshPeriodMs = 30000;
    std::uint32_t tournamentId;
    bool mineFlag;
    CGrantTicketInfo grantedTicket;
    scl::CViewStackController* viewStack;
    cdm::CServerRef tournamentServer;
    bool tablesTabFlag;
    std::unique_ptr<scl::IStatic> viewArea;
    std::unique_ptr<scl::IButton> actionButtons[4];
    std::unique_ptr<scl::IButton> closeButton;
    ITournamentCommonInfoPanel* infoPanel = nullptr;

protected:
    ITournamentLobbyPanel(int kind, scl::IButtonEvents* events, std::uint32_t id, bool mine,
                          scl::CViewStackController* stack, bool tablesFlag);
};

// The question that confirms the player's seats when the tournament starts: the buy-in with
// the entry fee and the knockout value where the tournament has them, and their sums.
kel::base::CStringUtf8 tournamentPlayQuestion(const CTournamentInfoEx& tournament,
                                              const ILocalizedTexts& texts);

}  // namespace Zevaz::forms
