#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

#include "controls/button/Button.h"

namespace Zevaz::forms {

// A lobby's radio row of tabs whose checked tab is kept in the settings store, by the tab's
// control id under the row's key. Both lobbies fill and choose their rows this way, each with its
// own tabs, ids and keys as data.

// A tab of such a row: its skin path, control id and caption key.
struct CSavedTabDef {
    const char* path;
    int id;
    const char* textKey;
};

// The pot row, the same in every lobby: fixed limit, pot limit, no limit, then "all".
extern const CSavedTabDef kPotTypeTabRow[4];
// The sit-and-go, special-tournament and stakes rows the main lobby and the tiled lobby lay out
// alike (the extended lobby numbers its own).
extern const CSavedTabDef kSngTypeTabRow[6];
extern const CSavedTabDef kSpecialTournTypeTabRow[3];
extern const CSavedTabDef kStakesTabRow[5];

// Fills the group with the buttons once (a filled group keeps its buttons and its choice across
// a rebuild) and checks the saved tab; without a saved id the first tab, when asked.
void fillSavedTabGroupOnce(scl::CButtonsGroup& group, const std::vector<scl::IButton*>& buttons,
                           const char* key, bool firstWhenUnset);
// The same for the row's tabs, their buttons found by path.
void fillSavedTabRowOnce(scl::CButtonsGroup& group, const CSavedTabDef* tabs, std::size_t count,
                         const char* key,
                         const std::function<scl::IButton*(const char*)>& buttonAt);

// The player chose the tab of the id: it is checked and its id saved under the row's key. A row
// that only narrows the list takes no choice of the tab already checked (nothing checked, nothing
// written): false then. A row whose choice also shows or hides other rows takes every choice.
bool chooseSavedTab(scl::CButtonsGroup& group, int id, const char* key, bool evenWhenChecked);

// The checked place of every row, to be checked again once the lobby's controls are made anew
// (a language or skin change); -1 for a row without a choice, which then stays as it is.
template <class Groups>
std::vector<int> checkedTabPlaces(const Groups& groups) {
    std::vector<int> places;
    for (const scl::CButtonsGroup* group : groups)
        places.push_back(group->checkedIndex());
    return places;
}
template <class Groups>
void checkTabPlaces(const Groups& groups, const std::vector<int>& places) {
    for (std::size_t i = 0; i < std::size(groups) && i < places.size(); ++i)
        if (places[i] >= 0)
            groups[i]->checkByIndex(places[i]);
}

}  // namespace Zevaz::forms
