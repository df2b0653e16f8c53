#pragma once

#include <functional>

namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {
struct CTableWindowLinks;
}

// Shared by the common table window's own files only.
namespace Zevaz::forms::table_common {

// Runs the task on the window's next turn while the window exists; a failure ends in the log.
void postLogged(gui::IZevazDialog& window, const char* what, std::function<void()> task);
// What the table windows open of the windows above them, as the program installed it.
CTableWindowLinks& windowLinks();

}  // namespace Zevaz::forms::table_common
