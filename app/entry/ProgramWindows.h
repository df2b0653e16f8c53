#pragma once

#include <memory>

#include "app/entry/AppManagerHelper.h"
#include "app/entry/ClientMain.h"

namespace Zevaz::main {

// The client program's windows: the factory and its companion over the windows of the layers
// above the manager. Declared here for the program's main function and defined by the highest
// window layer the program links; a program built without it links the core's own helper.
std::unique_ptr<CAppManagerHelper> makeProgramWindows();

// The client program's main window, with what the windows above the manager need installed
// first; defined beside makeProgramWindows.
cc::MainWindowMaker programMainWindowMaker();

}  // namespace Zevaz::main
