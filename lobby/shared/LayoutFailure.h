#pragma once

#include <exception>

namespace Zevaz::forms {

// Loads a lobby panel's or dialog's layout; when it fails, the reason (its text key) is told in
// a box without a loop of its own, since the lobby may be in the middle of its build, and the
// panel closes with result 0 once the box is answered. A panel gone by then takes its box along
// and is not reached.
template <class Panel, class Load>
void loadLayoutOrClose(Panel& panel, Load load) {
    try {
        load();
    } catch (const std::exception& e) {
        panel.errorBoxAsync(panel.getString(e.what()), "Vostra Zevaz",
                            [&panel](int, bool) { panel.closeForm(0); });
    }
}

}  // namespace Zevaz::forms
