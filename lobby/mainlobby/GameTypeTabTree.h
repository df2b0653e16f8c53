#pragma once

// The bars the main lobby's game-type tab rows go to.

#include <vector>

#include "lobby/shared/GameTypeTabTree.h"

namespace Zevaz::forms {

class CToggledControlsBarPanel;

// A toggled-controls bar that may hold a row of game-type tabs: its key, the tab keys it
// accepts (ending in 0) and those that go to its "more" part.
struct ToggledBarDefinition {
    int barKey;
    std::vector<int> order;
    std::vector<int> more;
};
// The six definitions, in the order they are offered to a bar.
const std::vector<ToggledBarDefinition>& toggledBarDefinitions();

// Where a bar's tabs go.
struct TabPlacement {
    CToggledControlsBarPanel* panel = nullptr;
    std::vector<int> moreKeys;
    bool moreShown = true;
};

}  // namespace Zevaz::forms
