#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "datamodel/connection/ServerCB.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::forms {

class CRegisterForTournamentDialog;
class ITournamentCommonInfoPanel;
struct CTournamentPanelParts;

// What decides the lobby's action button.
struct CLobbyActionInputs {
    std::int32_t state = 'A';
    bool registered = false;
    bool registrationOpen = false;
    bool reEntryOffered = false;
    bool registerPending = false;    // 45
    bool unregisterPending = false;  // 46
    bool confirmPending = false;     // 21
    bool allEntriesConfirmed = false;
    bool anyEntryPlaying = false;
    // Every entry in play sits at a known table: taking a seat only goes to it.
    bool everyPlayingEntrySeated = false;
};
// index into [register, unregister, take seat, re-entry]; -1 shows none.
struct CLobbyAction {
    int index = -1;
    bool enabled = false;
    bool goesToTable = false;  // the take-seat button reads "Go to table"
    bool operator==(const CLobbyAction& o) const {
        return index == o.index && enabled == o.enabled && goesToTable == o.goesToTable;
    }
};
CLobbyAction lobbyActionButton(const CLobbyActionInputs& in);

// Registering, seating a scheduled tournament, or running with late registration open while
// the player has no entry or an entry with late-registration time left.
// False without the tournaments' stores.
bool isTournamentRegistrationOpen(const CTournamentPanelParts& tournaments,
                                  std::uint32_t tournamentId);
// A scheduled tournament still registering 1 to 10 seconds after its start (now a UTC date-time
// text): its fresh state is asked for every second. An unreadable start counts as none.
bool isStartRefreshDue(const CTournamentInfo& tournament, const kel::base::CStringUtf8& now);
// The register-for-free button stands in for the register button: free, not tickets only.
bool usesFreeRegisterButton(const CTournamentInfo& tournament, bool skinHasFreeButton);

// The main panel of one tournament's lobby: a tab host with six tabs, the common info panel
// (laid out per display state), the caption, a clock and the action buttons. It asks for fresh
// data on timers (5001 periodic, 5002 after the tournament's server reconnects, 5003 the clock
// and the start), keeps the tournament's server referenced and subscribed while open, and
// shows the one action that applies.
class ITournamentLobbyCombinedPanel {
public:
    enum : std::int32_t {
        kStatusTabId = 19001,
        kTablesTabId = 19002,
        kPrizesTabId = 19003,
        kLevelsTabId = 19004,
        kPlayersTabId = 19005,
        kSatellitesTabId = 19006,
        kMainLobbyId = 19101,
        kCashierId = 19102,
        kRegisterId = 19103,
        kUnregisterId = 19104,
        kTakeSeatId = 19105,
        kReEntryId = 19106,
        kCloseId = 7,
    };
    enum : int { kRefreshTimer = 5001, kReconnectTimer = 5002, kClockTimer = 5003 };
    static constexpr std::int32_t kTicketListRequest = 341;
    static constexpr std::int32_t kTicketListReply = 342;
    // Runs the register dialog modally; its result.
    using AskRegister = std::function<int(CRegisterForTournamentDialog& dialog)>;

    ITournamentLobbyCombinedPanel(cc::CAppManager& manager, std::uint32_t id,
                                  kel::base::CStringUtf8 path);
    virtual ~ITournamentLobbyCombinedPanel();

    // Kind 0 the widget panel, 1 the QML one, else null. owner: the registry of a stand-alone
    // panel, null inside the lobby window.
    static ITournamentLobbyCombinedPanel* create(int kind, cc::CAppManager& manager,
                                                 std::uint32_t tournamentId,
                                                 const kel::base::CStringUtf8& layoutPath,
                                                 gui::CZevazDialogsHolder* owner);

    virtual gui::IZevazPanel* panel() = 0;
    virtual void setTournament(std::uint32_t id) = 0;
    virtual void refreshInfo() = 0;
    virtual void updateInfoPanel(bool applyScaling) = 0;
    virtual void onRegister() = 0;
    virtual void onUnregister() = 0;
    virtual void onTakeSeat() = 0;
    virtual void onCashier() = 0;
    // One registration per entry, entry i paid with the i-th ticket while there are tickets.
    virtual void registerEntries(const CTournamentInfoEx& tournament,
                                 const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                                 bool conversion, std::uint32_t sourceCurrencyId,
                                 std::int64_t acceptedRate, std::uint32_t acceptedPrecision) = 0;

    void setAskRegister(AskRegister ask) { askRegister = std::move(ask); }
    // The caption: name, id and type, and who is logged in.
    kel::base::CStringUtf8 caption(const gui::CSkinLS& texts) const;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    cdm::CServerRef serverRef;
    CTournamentInfoEx tournamentRecord;
    std::uint32_t pendingTicketEntries = 0;
    int refreshInterval = 30000;
    std::unique_ptr<scl::IStatic> timeCaption;
    std::unique_ptr<scl::IStatic> clockLabel;
    std::unique_ptr<scl::IButton> registerButton;
    std::unique_ptr<scl::IButton> registerFreeButton;
    std::unique_ptr<scl::IButton> unregisterButton;
    std::unique_ptr<scl::IButton> takeSeatButton;
    std::unique_ptr<scl::IButton> reEntryButton;
    std::unique_ptr<scl::IButton> cashierButton;
    std::unique_ptr<scl::IButton> mainLobbyButton;
    std::unique_ptr<scl::IButton> closeButton;
    ITournamentCommonInfoPanel* infoPanel = nullptr;

protected:
    cc::CAppManager& m_manager;
    AskRegister askRegister;
};

// The top-level window of one tournament's lobby when the skin has "/tournamentlobbydialog":
// a frame around the combined panel, kept in the registry under the tournament id.
class ITournamentLobbyCombinedDialog : public scl::IButtonEvents {
public:
    static constexpr const char* kLayoutPath = "/tournamentlobbydialog";

    ITournamentLobbyCombinedDialog(std::uint32_t id, int kind);
    ~ITournamentLobbyCombinedDialog() override;

    static ITournamentLobbyCombinedDialog* create(cc::CAppManager& manager,
                                                  gui::CZevazDialogsHolder* registry,
                                                  std::uint32_t tournamentId);
    virtual gui::IZevazDialog& dialog() = 0;
    virtual void setTournament(std::uint32_t id) = 0;
    // Any button but the close button (7) only reports its id; the close button closes.
    void onButtonClicked(scl::IButton* button) override { buttonClicked(button); }
    virtual int buttonClicked(scl::IButton* button) = 0;

    std::uint32_t tournamentId;
    ITournamentLobbyCombinedPanel* lobbyPanel = nullptr;
    std::unique_ptr<scl::IButton> closeButton;
};

}  // namespace Zevaz::forms
