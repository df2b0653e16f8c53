#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/manager/TableWindow.h"
#include "dialogs/framework/ZevazPanel.h"
#include "protocol/records/TableInfo.h"
#include "table/window/TableNotifications.h"

namespace Zevaz::cdm {
class CNotification;
}
namespace Zevaz::gui {
class CGameOptionsHolder;
class CTableBinding;
class CTableDialogBase;
}  // namespace Zevaz::gui
namespace Zevaz::scl {
class CWidgetMenu;
class IButton;
class IButtonEvents;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CTablePanelsHost;
class ITablePlayerNotes;

// What opens in the exit panel's place (tests count the exits).
using TableExitOpener = std::function<void(bool direct)>;

// The side panels a table window opens from its buttons, its seats and the room's news: the
// table menu, the table and tournament information, the exit and welcome panels, the player
// menu of another player's seat, the account panel and the spin-and-go prize reel; and the
// four buttons that open the first ones. Each is made through the window's panels host. GUI
// thread only.
class CTableSidePanels : public ITableSidePanelNotices, public cc::ITableSpinSlotMachine {
public:
    static constexpr int kMenuId = 11707;
    static constexpr int kTableInfoId = 11774;
    static constexpr int kTournamentInfoId = 11757;
    static constexpr int kAccountId = 11754;

    // What the panels ask of their window.
    struct Links {
        // The table's context menu made current for the table menu (null: the window has none).
        std::function<scl::CWidgetMenu*()> tableMenu;
        // The window's commands the table menu passes on (its table-themes button).
        std::function<void(int id)> windowCommand;
        // The lobby, where no exit panel stands between.
        std::function<void()> showLobby;
        // Whether the seat's chat may be reported now, and its report.
        std::function<bool(std::uint32_t seat)> reportAllowed;
        std::function<void(std::uint32_t seat)> reportChat;
        // The master copy of the player's options and the window's own.
        std::function<gui::CGameOptionsHolder&()> masterOptions;
        gui::CGameOptionsHolder* windowOptions = nullptr;
        std::function<ITablePlayerNotes*()> notes;
        // The login dialog over the window; true when it is shown.
        std::function<bool()> showLogin;
        // The room is away (its connection, or the table's subscription after it): a player who
        // seems logged out meanwhile did not log out.
        std::function<bool()> roomAway;
        // The player sat down through the welcome (the room's figures).
        std::function<void()> trackSitDown;
        // Whether an account panel can open over the window, and the one made for it.
        std::function<bool()> hasAccountPanel;
        std::function<gui::IZevazPanel*()> makeAccountPanel;
    };

    // The buttons are made with the window as their parent and sink; the table record is the
    // window's own (it changes when the window is bound again).
    // window: the form they are made in; buttons: its buttons' sink; binding: the table the
    // window is bound to.
    CTableSidePanels(gui::CTableDialogBase& window, scl::IButtonEvents* buttons,
                     const gui::CTableBinding& binding, CTablePanelsHost& host, Links links);
    ~CTableSidePanels() override;
    CTableSidePanels(const CTableSidePanels&) = delete;
    CTableSidePanels& operator=(const CTableSidePanels&) = delete;

    // Binds the buttons of a new form: each where the skin has its node and the table is of its
    // kind; the account button only where a panel can open.
    void bindButtons();
    scl::IButton& menuButton() { return *m_menuButton; }
    scl::IButton& tableInfoButton() { return *m_tableInfoButton; }
    scl::IButton& tournamentInfoButton() { return *m_tournamentInfoButton; }
    scl::IButton& accountButton() { return *m_accountButton; }

    // direct false: the exit panel when the skin has one and none is open; else the lobby.
    // With an opener set, the opener instead.
    void showExitPanel(bool direct);
    void openExitPanel(bool direct);
    void setExitOpener(TableExitOpener opener) { m_exitOpener = std::move(opener); }
    void toggleTableMenu();
    void toggleTableInfo();
    void toggleTournamentInfo();
    // The player sat down here (kind 51): the welcome panel at cash tables.
    void showWelcome(const cdm::CNotification& notification) override;
    // Another player's seat: that player's menu (a second call closes it); true when a menu
    // opened.
    bool showPlayerMenu(std::uint32_t seat);
    // The account panel over the window (a second call hides it); logged out, the login first.
    void toggleAccount();
    // "/btnaccount" names the logged-in player, else asks to log in.
    void updateAccountButton() override;
    // The spin-and-go prize reel over the table, the won pool among the possible ones; the
    // table comes forward with it.
    void showSpinSlotMachine(std::int64_t totalPrize,
                             const std::vector<std::int64_t>& pools) override;

private:
    gui::CTableDialogBase& m_window;
    const gui::CTableBinding& m_binding;
    CTablePanelsHost& m_host;
    const CTableInfoPermanent& m_table;
    Links m_links;
    TableExitOpener m_exitOpener;
    std::unique_ptr<scl::IButton> m_menuButton;
    std::unique_ptr<scl::IButton> m_tableInfoButton;
    std::unique_ptr<scl::IButton> m_tournamentInfoButton;
    std::unique_ptr<scl::IButton> m_accountButton;
    gui::CPanelRef<gui::IZevazPanel> m_accountPanel;  // compared only, while listed
    bool m_accountNamed = false;                      // the account button shows the name
};

}  // namespace Zevaz::forms
