#include "lobby/base/LobbyServerText.h"

#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

void CLobbyServerText::show(const CStringUtf8& text, int parameter) {
    if ((parameter & 0x10000) == 0)
        return;
    close();
    if (!m_maker)
        return;
    const int flags = parameter & 0xFFFF;
    m_panel = m_window.createPanel(
        &m_window,
        [this, text, flags]() -> gui::IZevazPanel* {
            gui::IZevazPanel* panel = m_maker(&m_owner, text, flags);
            if (!panel)
                return nullptr;
            // Without its node in the skin the panel is not shown at all.
            auto* dialog = dynamic_cast<gui::IZevazDialog*>(panel);
            if (dialog && dialog->getResLoader().hasNode(dialog->getLayoutPath()))
                return panel;
            gui::CWidgetZevazDialog::deletePanel(panel);
            return nullptr;
        },
        true, true);
    if (m_panel)
        m_panel->showPanel();
}

void CLobbyServerText::placeAgain() {
    // Placing the panel again makes its window anew, and the end of the old window unregisters
    // it from the lobby: it must not be forgotten for that (the new window registers it again).
    if (gui::IZevazPanel* panel = m_panel) {
        m_window.getResLoader().createPanel(&m_window, -1, 0, panel);
        m_panel = panel;
    }
}

void CLobbyServerText::raise() {
    if (m_panel && !m_panel->panelForm().formWindow()->isHidden())
        m_panel->panelForm().formWindow()->raise();
}

void CLobbyServerText::forget(const gui::IZevazDialog* dialog) {
    if (m_panel && dialog == dynamic_cast<gui::IZevazDialog*>(m_panel.get()))
        m_panel = nullptr;
}

void CLobbyServerText::close() {
    if (m_panel)
        gui::CWidgetZevazDialog::deletePanel(m_panel);
}

}  // namespace Zevaz::forms
