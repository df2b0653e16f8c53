#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "dialogs/layout/VLayout.h"

namespace Zevaz::forms {

// The rows of tabs stacked over the lists: the vertical layout of their groups, each row's key
// in it (0: the skin lays the row out nowhere) and which rows the chosen game-type tab shows.
// GUI thread only.
class CLobbyTabRowLayout {
public:
    // The layout keys of the lobby base's own rows.
    struct Keys {
        int top = 0;
        int pot = 0;
        int scheduled = 0;
        int sng = 0;
        int special = 0;
        int stakes = 0;
        int groupActivity = 0;
        // The filter area: shown on every page.
        int misc = 0;
    };
    // What the chosen game-type tab is: its id, the ids of the tournaments and sit-and-go
    // tabs (-1: none), and whether it opens a family of pages (the pot row then goes).
    struct Choice {
        int chosenId = -1;
        int tournamentsId = -1;
        int sitAndGoId = -1;
        bool familyChoice = false;
    };

    gui::CVLayout& layout() { return m_layout; }
    Keys& keys() { return m_keys; }
    const Keys& keys() const { return m_keys; }
    // Every row shown and hidden with the page, the concrete lobby's groups among them.
    const std::vector<int>& rowKeys() const { return m_rowKeys; }
    void addRowKey(int key) { m_rowKeys.push_back(key); }

    // The rows the choice calls for shown, the others hidden; a group of the concrete lobby
    // shows when it is among groupKeys. Nothing changes without any groupKeys.
    void showFor(const Choice& choice, const std::vector<int>& groupKeys);
    // The given rows shown or hidden (key 0: a row the lobby lacks), then laid out again.
    void showRows(std::initializer_list<std::pair<int, bool>> rows);

private:
    gui::CVLayout m_layout;
    Keys m_keys;
    std::vector<int> m_rowKeys;
};

}  // namespace Zevaz::forms
