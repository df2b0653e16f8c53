#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Zevaz::gui {
class CWidgetZevazDialog;
class CZevazDialogsHolder;
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::forms {

class CCasinoMiniGamesDialog;

// The mini games window beside a table window: opened and closed by the table's two buttons
// (logged out, the login first), kept beside the table as it moves and resizes. GUI thread only.
class CTableMiniGames {
public:
    static constexpr int kShowId = 11771;
    static constexpr int kHideId = 11772;

    // What the mini games ask of their table window.
    struct Links {
        // The money the table plays for (a tournament's own).
        std::function<std::int32_t()> moneyType;
        // The login dialog over the window; true when it is shown.
        std::function<bool()> showLogin;
    };

    // The window is the mini games window's parent and owner; the buttons are the window's
    // "/btn-show-mini-games" and "/btn-hide-mini-games" (either may be unbound).
    CTableMiniGames(gui::CWidgetZevazDialog& window, gui::CZevazDialogsHolder& owner,
                    scl::IButton& show, scl::IButton& hide, Links links);
    ~CTableMiniGames();
    CTableMiniGames(const CTableMiniGames&) = delete;
    CTableMiniGames& operator=(const CTableMiniGames&) = delete;

    // Show: the mini games window opens beside the table; hide: it closes.
    void onButton(int id);
    // "/btn-show-mini-games" while no mini games window is open, "/btn-hide-mini-games" while
    // one is.
    void updateButtons();
    // The open mini games window; null when none is.
    CCasinoMiniGamesDialog* dialog() const;
    // A dialog of the owner closed: the mini games window, when it is that one, is forgotten.
    void onDialogClosed(const gui::IZevazDialog* dialog);
    // The table moved or was resized: the open window follows it.
    void followTable(bool resized);
    // The mini games window goes at once (the window goes).
    void drop();

private:
    gui::CWidgetZevazDialog& m_window;
    gui::CZevazDialogsHolder& m_owner;
    scl::IButton& m_show;
    scl::IButton& m_hide;
    Links m_links;
    // Kept after it closed until the next one opens or the window goes: it is never deleted
    // inside its own closing.
    std::unique_ptr<CCasinoMiniGamesDialog> m_dialog;
    bool m_open = false;
};

}  // namespace Zevaz::forms
