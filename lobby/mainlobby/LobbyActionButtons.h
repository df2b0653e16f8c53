#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cc {
class IAppWindows;
}
namespace Zevaz::cdm {
class CServerManager;
class CTableRequests;
class CTablesStore;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class IButton;
class IForm;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CLobbyAccountArea;
class CLobbyControls;
class CLobbyListSelection;
class CLobbyTournamentDetails;
class CMainLobbyTournamentDetailsPanel;

// The few lobby operations the action buttons need.
class ILobbyActionButtonsHost {
public:
    virtual ~ILobbyActionButtonsHost() = default;
    // The shown section: a list of any kind, of tables or of tournaments, and its number (the
    // spin-and-go list is 34, the player's own tournaments come after it).
    virtual bool listShown() const = 0;
    virtual bool tablesShown() const = 0;
    virtual bool tournamentsShown() const = 0;
    virtual int section() const = 0;
    // The tournament of the shown list's selected row, 0 without one.
    virtual std::uint32_t selectedTournamentRow() = 0;
    // The skin's tournament details panel, null where the lobby lays out labels of its own.
    virtual CMainLobbyTournamentDetailsPanel* detailsPanel() = 0;
    // Whether the spin-and-go panel stands in the lobby (its window was made).
    virtual bool spinAndGoPanelPlaced() const = 0;
    // The windows of the lobby's commands that live outside it: true when one took the command.
    virtual bool openCommandWindow(int commandId) = 0;
    // Opens or closes the wallet panel: false when the lobby has no maker for one.
    virtual bool toggleWalletPanel() = 0;
    // The room's page of the configuration's endpoint, or a word that the room names none.
    virtual void openEndpoint(const char* name) = 0;
};

// The action buttons under the lists and in the top row: go to the selected table or
// tournament lobby, the wait list, register, unregister and re-enter, the spin-and-go rules and
// the player's spin tournaments, the cashier, offers, wallet, notifications and the player's
// tournaments. Their shown and enabled states follow the shown list, its selected row and the
// login; their clicks run the commands. GUI thread only.
class CLobbyActionButtons {
public:
    // Command ids of the buttons the outside windows open.
    enum : int {
        kCashierCommand = 40105,
        kWalletCommand = 12865,
    };

    CLobbyActionButtons(ILobbyActionButtonsHost& host, CLobbyControls& controls,
                        CLobbyListSelection& selection, CLobbyTournamentDetails& details,
                        CLobbyAccountArea& account, const CTournamentDetailsParts& tournaments,
                        const cdm::CServerManager& servers, const cdm::CTablesStore& tables,
                        cdm::CTableRequests& tableRequests, cc::IAppWindows* windows,
                        gui::IZevazDialog& dialog, scl::IForm& form);
    CLobbyActionButtons(const CLobbyActionButtons&) = delete;
    CLobbyActionButtons& operator=(const CLobbyActionButtons&) = delete;

    // The buttons' states for the shown list, its selection and the login.
    void refresh();
    // A click on one of the buttons (or on the details panel's): true when it was one.
    bool onButtonClicked(scl::IButton* button);

    // Opens the shown list's selected row: a tournament's lobby, or the table (a fast-fold
    // table after a login).
    void gotoSelected();
    // Joins the table's waiting list, or leaves it when the player is on it; a
    // password-protected table's list asks the password first (a cancel does nothing).
    void waitListButtonPressed(const CTableInfo& table);

private:
    void refreshGotoButtons(bool list, bool tournaments);
    void refreshNoList();
    void refreshTournamentButtons();
    void refreshTableButtons();
    void refreshSpinAndGo();
    void showAndEnable(const char* path, bool shown, bool enabled);
    // Neither a go-to-lobby button nor the details panel: the plain go-to button serves the
    // tournaments too.
    bool gotoServesTournaments();
    void waitListClicked();
    void reEnterClicked();
    void offersClicked();
    void walletClicked();
    void cashierClicked();
    void notificationsClicked();

    ILobbyActionButtonsHost& m_host;
    CLobbyControls& m_controls;
    CLobbyListSelection& m_selection;
    CLobbyTournamentDetails& m_details;
    CLobbyAccountArea& m_account;
    // The tournaments and their windows, the table opener.
    const CTournamentDetailsParts m_tournaments;
    // The tables' game servers and their waiting lists.
    const cdm::CServerManager& m_servers;
    const cdm::CTablesStore& m_tables;
    cdm::CTableRequests& m_tableRequests;
    cc::IAppWindows* m_windows;
    gui::IZevazDialog& m_dialog;
    scl::IForm& m_form;
};

}  // namespace Zevaz::forms
