#pragma once

#include <functional>

#include "controls/checkbox/CheckBox.h"

namespace Zevaz::utils {
class TTFilter;
}

namespace Zevaz::forms {

// What a lobby's use-filter box needs of its window.
struct CUseFilterBoxWindow {
    // The window's check box at the path, null where the skin made none.
    std::function<scl::ICheckBox*(const char* path)> box;
    // The shown list filtered again.
    std::function<void()> refreshList;
    // The shown list's filter dialog, modal over the window.
    std::function<void()> openFilterDialog;
};

// The player ticked or unticked the use-filter box over a list with its filter. A filter with a
// criterion is switched on or off, the list's quick boxes with it (show registering over
// tournaments, hide full and hide empty over tables, hide play money over both); without one
// the box stays unticked and the filter dialog opens, where the player makes the filter. The
// filter is saved either way. Both lobbies' boxes work this way.
void useFilterBoxClicked(scl::ICheckBox& use, utils::TTFilter& filter, bool tournaments,
                         const CUseFilterBoxWindow& window);

}  // namespace Zevaz::forms
