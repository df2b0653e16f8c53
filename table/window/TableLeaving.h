#pragma once

#include <functional>

namespace Zevaz::forms {

// What every table window shares about leaving the program while seated: the main window asks
// for the exit (exitRequested), each table's leave question counts itself while it is open,
// and the last Yes ends the main window with result 7 through the hook the main window set.
// GUI thread only.
struct CTableLeaving {
    bool exitRequested = false;
    int openQuestions = 0;
    std::function<void(int result)> closeMainWindow;
};

CTableLeaving& tableLeaving();

}  // namespace Zevaz::forms
