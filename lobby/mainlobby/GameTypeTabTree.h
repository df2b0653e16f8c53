#pragma once

// The game-type tab tree: the tabs with their rows and menus, and the bars their rows go to.

#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"

namespace Zevaz::forms {

class CToggledControlsBarPanel;

// One tab of the game-type tab rows: its button, caption, the control sets it shows, for a menu
// the sub-tab choosing it selects, the menu above it and the top-row tab over its row.
struct CGameTypeTab {
    CGameTypeTab(scl::IButton* tab, kel::base::CStringUtf8 text, int listGroupId,
                 scl::IButton* firstChild, scl::IButton* owner)
        : tabButton(tab),
          caption(std::move(text)),
          firstChildButton(firstChild),
          ownerButton(owner) {
        if (listGroupId != 0)
            groupIds.push_back(listGroupId);
    }

    scl::IButton* tabButton;
    kel::base::CStringUtf8 caption;
    std::vector<int> groupIds;
    scl::IButton* firstChildButton;
    scl::IButton* ownerButton;
    CGameTypeTab* opener = nullptr;
};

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
