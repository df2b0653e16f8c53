#include "lobby/shared/MainWindowClosing.h"

#include "table/window/TableLeaving.h"

namespace Zevaz::forms {

bool mayCloseLobby(const std::function<bool(bool ask)>& agree) {
    CTableLeaving& leaving = tableLeaving();
    // A table still asks whether to leave it: its last Yes closes the main window again, and a
    // No calls the exit off.
    if (leaving.openQuestions > 0) {
        leaving.exitRequested = true;
        return false;
    }
    // A close retried after a refusal asks nothing again.
    const bool retried = leaving.exitRequested;
    leaving.exitRequested = true;
    const bool agreed = agree(!retried);
    leaving.exitRequested = false;
    return agreed;
}

}  // namespace Zevaz::forms
