// The room's text messages over a table window.

#include "table/window/TableServerMessages.h"

#include <string>

#include "base/logging/Logger.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "table/window/TablePanelsHost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableCommon");

// One integer carries both the duration and the flags: the low 16 bits are the seconds, the bits
// above them the switches. 0x6000A means for tables, animated, 10 seconds.
constexpr std::int32_t kServerMessageSecondsMask = 0xFFFF;
constexpr std::int32_t kServerMessageAnimated = 0x40000;
constexpr std::int32_t kServerMessageForTables = 0x20000;

// A server's text as one capped log line: line breaks and other controls become blanks.
CStringUtf8 logLine(const CStringUtf8& text) {
    std::string line = text.mid(0, 200).c_str();
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be
    // negative there, pass the test below 0x20 and turn into blanks.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return line.c_str();
}

}  // namespace

CTableServerMessages::CTableServerMessages(CTablePanelsHost& panels, Table table,
                                           std::function<MakePanel()> factory)
    : m_panels(panels), m_table(std::move(table)), m_factory(std::move(factory)) {}

// The remembered pointer is only compared with the host's list, not followed, so a panel that has
// left the list gives null.
gui::IZevazPanel* CTableServerMessages::panel() const {
    for (const CTablePanelsHost::ChildPanel& child : m_panels.panels())
        if (child.panel && child.panel == m_shown)
            return child.panel;
    return nullptr;
}

bool CTableServerMessages::isPanel(const gui::IZevazPanel* panel) const {
    return panel && panel == m_shown;
}

void CTableServerMessages::onCustomText(const cdm::CNotification& notification) {
    const std::int32_t flags = notification.intParam();
    if ((flags & kServerMessageForTables) == 0)
        return;
    // An id of 0 sets no limit, and both tests must pass: object 0 with tournament 7 reaches the
    // tables of tournament 7 only.
    if (notification.objectId() != 0 && notification.objectId() != m_table.tableId())
        return;
    const std::uint32_t tournament = notification.uintParamNamed("tournamentId");
    if (tournament != 0 && tournament != m_table.tournamentId())
        return;
    // A newer message replaces the shown one.
    if (gui::IZevazPanel* shown = panel()) {
        // The host drops its entry before the panel is deleted, so its list keeps no pointer to a
        // destroyed panel.
        m_panels.forget(shown);
        m_shown = nullptr;
        gui::CWidgetZevazDialog::deletePanel(shown);
    }
    // The old message is already gone here, so an empty maker leaves the table without one.
    const MakePanel make = m_factory();
    if (!make)
        return;
    const CStringUtf8 text = notification.tag();
    const int seconds = flags & kServerMessageSecondsMask;
    const bool animated = (flags & kServerMessageAnimated) != 0;
    // The lambda borrows this function's locals by reference and must not be kept after the call.
    gui::IZevazPanel* made =
        m_panels.open([&make, &text, seconds, animated] { return make(text, seconds, animated); });
    if (!made) {
        KEL_LOG_WARN(s_log,
                     "Table: LobbyCustomTextMessage received but there is no "
                     "<customtextmessagepanel> node in res.xml!!! Message: \"",
                     logLine(text), "\"");
        return;
    }
    m_shown = made;
    made->showPanel();
}

// False means the panel is not the shown message and was left untouched.
bool CTableServerMessages::readopt(gui::IZevazPanel& panel) {
    if (!isPanel(&panel))
        return false;
    // Placed again from its skin node in the rebuilt form, above the new controls.
    panel.applyGeometry();
    if (scl::IWindow* window = panel.panelForm().formWindow(); window && window->isCreated())
        window->raise();
    return true;
}

}  // namespace Zevaz::forms
