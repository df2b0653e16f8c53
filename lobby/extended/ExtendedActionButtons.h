#pragma once

namespace Zevaz::cc {
class CAppWebServices;
class IAppWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CServerManager;
class CTableRequests;
class CTablesStore;
class CTournamentQueries;
class CTournamentsStore;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CWidgetZevazDialog;
}

namespace Zevaz::forms {

class CExtendedAccount;
class CExtendedGridEvents;
class CExtendedLobbyTabs;
class CLobbyControls;
class CLobbyTournamentDetails;

// The few extended-lobby operations its action buttons need.
class IExtendedActionButtonsHost {
public:
    virtual ~IExtendedActionButtonsHost() = default;
    // The shown list's grid has a selected row.
    virtual bool rowSelected() = 0;
    // The button at the skin path clicked again (after a login), as the player clicks it.
    virtual void clickAgain(const char* path) = 0;
};

// The extended lobby's action buttons under the lists: go to the selected table or tournament
// lobby, the wait list, register and unregister, the spin-and-go rules. Their shown and enabled
// states follow the rules both lobbies share, for the shown tab, its selected row and the
// login. GUI thread only.
class CExtendedActionButtons {
public:
    // What the buttons read and open beside the lobby's collaborators; all outlive the buttons.
    struct Parts {
        // The tables' game servers and their waiting lists.
        const cdm::CServerManager& servers;
        const cdm::CTablesStore& tables;
        cdm::CTableRequests& tableRequests;
        // The tournaments and the player's registrations in them.
        const cdm::CTournamentsStore& tournaments;
        const cdm::CTournamentQueries& registrations;
        cc::IAppWindows* windows;
        cc::CAppWebServices& webServices;
    };

    CExtendedActionButtons(IExtendedActionButtonsHost& host, CLobbyControls& controls,
                           const CExtendedLobbyTabs& tabs, CExtendedGridEvents& gridEvents,
                           CLobbyTournamentDetails& details, CExtendedAccount& account, Parts parts,
                           gui::CWidgetZevazDialog& lobby);
    CExtendedActionButtons(const CExtendedActionButtons&) = delete;
    CExtendedActionButtons& operator=(const CExtendedActionButtons&) = delete;

    // The buttons' states for the shown tab, its selection and the login.
    void refresh();
    // Joins the selected table's waiting list, or leaves it when the player is on it, over a
    // cash list only; logged out, the login comes first; a protected table asks its password.
    void toggleWaitList();
    // The room's spin-and-go rules page in the browser, when it names a web address.
    void showSpinAndGoRules();

private:
    void showAndEnable(const char* path, bool shown, bool enabled);
    void refreshTableButtons();
    void refreshTournamentButtons(bool spinTab);

    IExtendedActionButtonsHost& m_host;
    CLobbyControls& m_controls;
    const CExtendedLobbyTabs& m_tabs;
    CExtendedGridEvents& m_gridEvents;
    CLobbyTournamentDetails& m_details;
    CExtendedAccount& m_account;
    Parts m_parts;
    gui::CWidgetZevazDialog& m_lobby;
};

}  // namespace Zevaz::forms
