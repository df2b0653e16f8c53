#pragma once

#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace gui {
class IZevazDialog;
}
namespace main {
class CAppManagerHelper;
}
namespace cc {

class CAppManager;

// The one application manager of the program, set by clientMain while it runs. Windows and
// panels read it without a guard of their own: that holds because the program closes and
// destroys every table window (and so its panels) before the manager goes.
extern CAppManager* appManagerInstance;

// Builds the program's main window (not yet created) for the manager.
using MainWindowMaker = std::function<std::unique_ptr<gui::IZevazDialog>(CAppManager& manager)>;

// The client program: crash handler, launch token (without one the loader is started instead),
// application manager start, main window and event loop, ordered stop. Exit codes: the event
// loop's code after a normal run; 2 for a second instance or a crash; 1 otherwise (no token,
// no main window, a refused installation). The program's windows (the factory and its
// companion) are those of the layers above the manager when given, else the core's own.
int clientMain(int argc, char** argv, const MainWindowMaker& makeMainWindow = {},
               main::CAppManagerHelper* windows = nullptr);

// The web engine's sandbox cannot run as root, and the engine ends the program when asked to
// try: run as root (isRoot), its switch is set in the environment the engine reads, before any
// web view is made. True when it was turned off; the caller logs why.
bool turnWebSandboxOffForRoot(bool isRoot);

// The web engine's own log lines (its GPU process failing a context on a virtual display, say)
// would reach standard error, where a player can do nothing with them: only its fatal ones do,
// unless the environment already chose a level.
void quietWebEngineLog();

// Without OpenGL on the display (a remote desktop, a virtual machine without its driver) the
// quick controls and the web engine would end the program: once the application exists and
// before any window, they are switched to drawing in software. True when they were; the caller
// logs it. A renderer the user chose (QT_QUICK_BACKEND) is kept.
bool drawWithoutOpenGlWhenMissing();

// Shifts the logs of the application folder's "logs": log.txt becomes log1.txt, log1 log2,
// log2 log3; the oldest is dropped.
void rotateLogs(const kel::base::CStringUtf8& applicationFolder);

// The installation must be renewed: the reason in a plain-text box, and Yes opens the room's
// web site. Both programs offer it.
void offerNewVersion(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& webSiteUrl);

}  // namespace cc
}  // namespace Zevaz
