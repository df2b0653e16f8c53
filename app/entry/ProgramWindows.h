#pragma once

#include <memory>

#include "app/entry/AppManagerHelper.h"

namespace Zevaz::main {

// The client program's windows: the factory and its companion over the windows of the layers
// above the manager. Declared here for the program's main function and defined by the highest
// window layer the program links; a program built without it links the core's own helper.
std::unique_ptr<CAppManagerHelper> makeProgramWindows();

}  // namespace Zevaz::main
