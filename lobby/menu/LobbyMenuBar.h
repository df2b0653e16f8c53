#pragma once

#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/form/MenuEvents.h"
#include "lobby/menu/LobbyMenuStates.h"
#include "lobby/shared/AccountStores.h"

namespace Zevaz::cc {
class CAppSession;
class CGameOptions;
class CTableLayouts;
}  // namespace Zevaz::cc
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class CWidgetMenu;
class IMenuItem;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The few window operations the main lobby's menu bar reaches.
class ILobbyMenuHost {
public:
    virtual ~ILobbyMenuHost() = default;
    // The window: its texts, its deferred tasks, the parent of the dialogs the menu opens.
    virtual gui::IZevazDialog& dialog() = 0;
    // Gives a menu the window's look.
    virtual void styleMenu(scl::CWidgetMenu& menu) = 0;
    // Closes the window, which ends the program.
    virtual void closeLobby() = 0;
    // The lobby's own checks first, then the confirmed logout.
    virtual void logout() = 0;
    // Runs the action at once when logged in (false); otherwise shows the login and runs the
    // action after it (true).
    virtual bool loginFirst(std::function<void()> action) = 0;
    // The window a command opens; false when nothing opens it.
    virtual bool openCommandWindow(int commandId) = 0;
    // A page of the room named by the server configuration; the player is told when none is.
    virtual void openEndpoint(const char* name) = 0;
    // A notice without a loop of its own.
    virtual void inform(const kel::base::CStringUtf8& text) = 0;
    // The lobby's refresh after a command changed what it shows.
    virtual void refreshLobby() = 0;
    // The lobby's popups that a menu opening would otherwise leave over it.
    virtual void closePopups() = 0;
};

// The main lobby's menu bar: built from its command table (texts, separators, shortcuts,
// roles and the language menus), kept in step with the room, and the commands it hands out.
// It is the events sink of its menus; the more menu hands its commands here too. GUI thread.
class CLobbyMenuBar final : public scl::IMenuEvents {
public:
    enum : int {
        kFirstAppLanguageItem = 41000,
        kFirstMailLanguageItem = 42000,
    };

    // What the bar's commands read and change; all outlive the bar.
    struct Parts {
        const cdm::IDataModelBasics& basics;
        CAccountStores account;
        cc::CGameOptions& options;
        cc::CTableLayouts& layouts;
        cc::CAppSession& session;
        // Switches the program's language (the windows are built again).
        std::function<void(const kel::base::CStringUtf8& code)> setLocale;
    };

    CLobbyMenuBar(ILobbyMenuHost& host, scl::CWidgetMenu& bar, int kind, Parts parts);

    // The text key of a command of either lobby's menus; empty for an unknown id.
    static const char* menuTextKey(int id);

    // Builds the bar anew from the command table.
    void build();
    void refresh() { m_states.refresh(); }

    // A command from another menu counts only when that menu's item of the id is the one given.
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    // A menu of the bar opening: the lobby's own popups go, or they would stay under it.
    void onMenuAboutToShow(scl::IMenu* menu) override;
    // The language items: the program's language (41000 on, switched after the handler
    // returns) and the notifications' (42000 on); false for another id.
    bool onLanguageMenuItem(int id);
    // Flips the option a menu item stands for; false when the id is no option item.
    bool applyOptionCommand(int id);

private:
    kel::base::CStringUtf8 menuText(int id) const;
    scl::CWidgetMenu* addTopMenu(int id);
    scl::IMenuItem* addMenuItem(scl::CWidgetMenu& menu, int id,
                                const kel::base::CStringUtf8& shortcut, bool global);
    // The language menu with its two lists, when there is more than one language.
    void addLanguageMenus();
    std::unique_ptr<scl::CWidgetMenu> newMenu(const kel::base::CStringUtf8& title);

    ILobbyMenuHost& m_host;
    scl::CWidgetMenu& m_bar;
    const int m_kind;
    Parts m_parts;
    CLobbyMenuStates m_states;
};

}  // namespace Zevaz::forms
