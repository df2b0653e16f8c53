#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMiniConfig;
}
namespace Zevaz::cc {
class CAppWebServices;
}
namespace Zevaz::gui {
class CWidgetZevazDialog;
}

namespace Zevaz::forms {

// What the lobby's commands open outside it: the program's windows (cashier, wallet, dialogs)
// through the opener the program gives, and the room's pages through the one opener that
// checks the address. GUI thread only.
class CLobbyCommandWindows {
public:
    CLobbyCommandWindows(gui::CWidgetZevazDialog& window, const CMiniConfig& config,
                         cc::CAppWebServices& webServices);

    // The program's opener: true when it took the command.
    void setOpener(std::function<bool(int commandId)> opener) { m_opener = std::move(opener); }
    bool open(int commandId);
    // The room's page by its endpoint name in the configuration; the session's parameters
    // reach only the room's own hosts.
    void openEndpoint(const char* name);
    // A room that names no page (or no web address) for an entry: the player is told so, where
    // the entry would otherwise do nothing.
    void openPage(const kel::base::CStringUtf8& url);

private:
    gui::CWidgetZevazDialog& m_window;
    const CMiniConfig& m_config;
    cc::CAppWebServices& m_webServices;
    std::function<bool(int)> m_opener;
};

}  // namespace Zevaz::forms
