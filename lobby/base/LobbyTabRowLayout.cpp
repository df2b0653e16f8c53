/*
 * Decides which rows of tabs stand over the lists and passes that to the vertical layout. showFor
 * goes through the registered row keys for the chosen game-type tab and leaves the relayout to its
 * caller, while showRows switches given rows and lays out at once.
 */
#include "lobby/base/LobbyTabRowLayout.h"

#include <algorithm>

namespace Zevaz::forms {

void CLobbyTabRowLayout::showFor(const Choice& choice, const std::vector<int>& groupKeys) {
    if (groupKeys.empty())
        return;
    const int chosen = choice.chosenId;
    for (const int key : m_rowKeys) {
        bool shown;
        // The order of the tests matters: a pot row refused for a family choice falls through to
        // the groupKeys search, as the special row does.
        if (key == m_keys.top || key == m_keys.misc)
            shown = true;
        else if (key == m_keys.pot && !choice.familyChoice)
            shown = true;
        else if (key == m_keys.scheduled)
            shown = chosen == choice.tournamentsId;
        else if (key == m_keys.sng)
            shown = chosen == choice.sitAndGoId;
        else if (key == m_keys.stakes || key == m_keys.groupActivity)
            shown = chosen != choice.sitAndGoId && chosen != choice.tournamentsId;
        else
            shown = std::find(groupKeys.begin(), groupKeys.end(), key) != groupKeys.end();
        if (shown)
            m_layout.showGroup(key);
        else
            m_layout.hideGroup(key);
    }
}

void CLobbyTabRowLayout::showRows(std::initializer_list<std::pair<int, bool>> rows) {
    for (const auto& [key, on] : rows)
        if (key != 0) {
            if (on)
                m_layout.showGroup(key);
            else
                m_layout.hideGroup(key);
        }
    m_layout.relayout();
}

}  // namespace Zevaz::forms
