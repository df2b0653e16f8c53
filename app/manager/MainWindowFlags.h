#pragma once

namespace Zevaz::cc {

// The first automatic login of the run, shared by whichever main window hears the room first.
struct CMainWindowFlags {
    // The login of the first "ready" has been offered in this run.
    bool firstReadyLoginDone = false;
    bool loginPending = false;
};

}  // namespace Zevaz::cc
