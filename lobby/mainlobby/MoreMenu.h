#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Zevaz::forms {

// Whether the client's menu offers a command: the lobby's menu commands. Personal statistics
// (40122) is not among them.
bool isMenuCommandAvailable(int commandId);

// One entry of the lobby's "more" menu.
struct CMoreMenuEntry {
    int commandId;
    const char* textKey;
    bool enabled;
};
// The entries in display order for the player's state; pending(type) tells whether a request
// of that message type waits for its answer.
std::vector<CMoreMenuEntry> moreMenuEntries(bool configured, bool loggedIn,
                                            const std::function<bool(std::int32_t)>& pending);

}  // namespace Zevaz::forms
