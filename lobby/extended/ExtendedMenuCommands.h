#pragma once

#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "lobby/menu/LobbyMenuBar.h"

namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class CWidgetMenu;
class IMenu;
class IMenuItem;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The few extended-lobby operations its menu commands need.
class IExtendedCommandsHost {
public:
    virtual ~IExtendedCommandsHost() = default;
    // Gives a menu the window's look; the window stays the sink of its commands.
    virtual void styleMenu(scl::CWidgetMenu& menu) = 0;
    // Sets the built bar on the form (once: the form keeps it across rebuilds).
    virtual void installMenuBar() = 0;
    // Closes the window, which ends the program.
    virtual void closeLobby() = 0;
    virtual void login() = 0;
    // The close check first, then the logout question.
    virtual void logout() = 0;
    // The lobby again after a command changed what it shows.
    virtual void refreshLobby() = 0;
};

// The extended lobby's menu bar and its numbered commands: the bar built from the command
// table (texts, separators, shortcuts, roles, the two language menus), the command handler,
// the game options, the language switches and the dialogs the commands open. The dialogs live
// above the lobby: the command-window opener takes them. GUI thread only.
class CExtendedMenuCommands {
public:
    enum : int {
        kLoginCommand = 40101,
        kCashierCommand = 40105,
        kLogoutCommand = 40111,
        kHandByNumberCommand = 40115,
        kHandHistoryCommand = 40118,
        kPlayerSearchCommand = 40119,
        kTournamentSearchCommand = 40120,
        kStatisticsCommand = 40122,
        kSkinsManagerCommand = 40125,
        kHandHistoryOptionsCommand = 40147,
        kMyTournamentsCommand = 40148,
        kSupportCommand = 40155,
        kHotKeysCommand = 40157,
        kQuickSeatingCommand = 40168,
        kVerificationCommand = 40169,
        kRatesSliderCommand = 40170,
        kResponsibleGamingCommand = 40193,
        kOptionsCommand = 40196,
        kLuckySpinCommand = 10968,
        kFirstAppLanguageItem = 41000,
        kFirstMailLanguageItem = 42000,
    };

    // The dialog is the window the commands act for: its texts, its deferred tasks, the
    // requester of what they send and the parent of the login they ask for.
    CExtendedMenuCommands(IExtendedCommandsHost& host, gui::IZevazDialog& dialog,
                          scl::CWidgetMenu& bar, int kind, CLobbyMenuBar::Parts parts);
    ~CExtendedMenuCommands();
    CExtendedMenuCommands(const CExtendedMenuCommands&) = delete;
    CExtendedMenuCommands& operator=(const CExtendedMenuCommands&) = delete;

    // The translation key of a command id; empty for an id without text.
    static const char* menuCommandKey(int id);

    // The bar anew from the command table; installed on the form the first time.
    void buildMenuBar();
    // Only the window's own bar counts: a sub-menu of it names the bar's item of the id.
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id);
    // The interface language of item 41000 + i, when it differs from the current one.
    void applyApplicationLanguage(int menuId);
    // The notifications' language of item 42000 + i, sent when it is new to the account.
    void applyNotificationLanguage(int menuId);
    // Stores and hands on one option command's checked state; other ids do nothing.
    void applyGameOption(int id, bool checked);

    // The windows the account, help and cashier commands open (they live above the lobby):
    // true when the opener took the command.
    void setCommandWindows(std::function<bool(int commandId)> opener) {
        m_commandWindows = std::move(opener);
    }
    bool openCommandWindow(int commandId);

    // ---- the dialogs the commands open ----
    // Logged out, these five ask for the login first and open after it.
    void showPlayerSearch(int commandId = kPlayerSearchCommand);
    void showHandByNumber(int commandId = kHandByNumberCommand);
    void showHandHistory(int commandId = kHandHistoryCommand);
    void showCashier();
    void showLuckySpin();
    void showTournamentSearch();
    void showPersonalStatistics();
    void showHandHistoryOptions();
    void showHotKeys();
    void showSkinsManager();
    // These two refresh the lobby after their dialog, whatever its result.
    void showQuickSeatingDialog();
    void showRatesSliderDialog();
    void showResponsibleGamingDialog();
    void showSupportDialog();
    void showVerificationDialog();
    void showMyTournaments();
    void showOptions();
    void tileTables();
    // The account's notification settings sent again with this system-notifications flag.

    int lastApplicationLanguage() const { return m_lastAppLanguage; }
    int lastNotificationLanguage() const { return m_lastMailLanguage; }

private:
    std::unique_ptr<scl::CWidgetMenu> newMenu(const kel::base::CStringUtf8& title);
    void addLanguageMenu(scl::CWidgetMenu& current, int id);
    // The login first when logged out; then the command's window.
    void openAfterLogin(int commandId);

    IExtendedCommandsHost& m_host;
    gui::IZevazDialog& m_dialog;
    scl::CWidgetMenu& m_bar;
    const int m_kind;
    CLobbyMenuBar::Parts m_parts;
    std::function<bool(int)> m_commandWindows;
    bool m_barInstalled = false;
    int m_lastAppLanguage = 0;
    int m_lastMailLanguage = 0;
};

}  // namespace Zevaz::forms
