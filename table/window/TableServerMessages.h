#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazPanel.h"

namespace Zevaz::cdm {
class CNotification;
}

namespace Zevaz::forms {

class CTablePanelsHost;

// The room's text messages over a table window (kind 72): the one for this table or its
// tournament shown in a panel of its own, a newer one replacing it, the panel placed again when
// the form is rebuilt. GUI thread only.
class CTableServerMessages {
public:
    // Makes the panel for the text, shown for the seconds (0: until closed); null when the skin
    // has no node for it. An empty function: the program shows no server messages.
    using MakePanel = std::function<gui::IZevazPanel*(const kel::base::CStringUtf8& text,
                                                      int seconds, bool animated)>;
    // Which table window this is: its table and its tournament (0 at a cash table).
    struct Table {
        std::function<std::uint32_t()> tableId;
        std::function<std::uint32_t()> tournamentId;
    };

    // The factory is asked at each message: the program may install it after the window.
    CTableServerMessages(CTablePanelsHost& panels, Table table, std::function<MakePanel()> factory);
    CTableServerMessages(const CTableServerMessages&) = delete;
    CTableServerMessages& operator=(const CTableServerMessages&) = delete;

    // A server's text message: shown when it is for the tables and for this one.
    void onCustomText(const cdm::CNotification& notification);
    // The shown message's panel, while it is listed; null when none is.
    gui::IZevazPanel* panel() const;
    bool isPanel(const gui::IZevazPanel* panel) const;
    // After a rebuild of the form: the message's panel is placed again from its node and raised
    // over the new controls (true); false for another panel.
    bool readopt(gui::IZevazPanel& panel);

private:
    CTablePanelsHost& m_panels;
    Table m_table;
    std::function<MakePanel()> m_factory;
    gui::CPanelRef<gui::IZevazPanel> m_shown;  // compared only, while listed
};

}  // namespace Zevaz::forms
