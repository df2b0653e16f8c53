#pragma once

#include <vector>

#include "controls/button/Button.h"

namespace Zevaz::forms {

// A lobby's radio row of tabs whose checked tab is kept in the settings store, by the tab's
// control id under the row's key. Both lobbies fill their rows this way.
// Fills the group with the buttons once (a filled group keeps its buttons and its choice across
// a rebuild) and checks the saved tab; without a saved id the first tab, when asked.
void fillSavedTabGroupOnce(scl::CButtonsGroup& group, const std::vector<scl::IButton*>& buttons,
                           const char* key, bool firstWhenUnset);

}  // namespace Zevaz::forms
