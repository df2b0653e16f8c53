#pragma once

#include <functional>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// The server's text message shown in its own panel over the tiled lobby base: one at a time,
// made by the maker the program installs, kept over a rebuild of the lobby. GUI thread only.
class CLobbyServerText {
public:
    // Makes the panel that shows the text: owner, text, flags.
    using Maker = std::function<gui::IZevazPanel*(gui::CZevazDialogsHolder* owner,
                                                  const kel::base::CStringUtf8& text, int flags)>;

    // The window the panel stands in; the owner hears when it closes.
    CLobbyServerText(gui::CWidgetZevazDialog& window, gui::CZevazDialogsHolder& owner)
        : m_window(window), m_owner(owner) {}
    CLobbyServerText(const CLobbyServerText&) = delete;
    CLobbyServerText& operator=(const CLobbyServerText&) = delete;

    // Set before the room's first text; without a maker no text shows.
    void setMaker(Maker maker) { m_maker = std::move(maker); }

    // The room's text (flag 0x10000 of the parameter: a text to show; its low 16 bits the
    // panel's flags) replaces a shown one; a panel the skin has no node for is not shown.
    void show(const kel::base::CStringUtf8& text, int parameter);
    // After the window's controls were made anew: the shown panel is placed again.
    void placeAgain();
    // After a rebuild the shown panel comes back above the controls made anew.
    void raise();
    // A closing dialog that is the panel is forgotten.
    void forget(const gui::IZevazDialog* dialog);
    // Closing: the panel goes.
    void close();

    gui::IZevazPanel* panel() const { return m_panel; }

private:
    gui::CWidgetZevazDialog& m_window;
    gui::CZevazDialogsHolder& m_owner;
    Maker m_maker;
    gui::CPanelRef<gui::IZevazPanel> m_panel;
};

}  // namespace Zevaz::forms
