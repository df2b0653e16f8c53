#pragma once

// The game-type tab tree both lobbies build: the tabs with their rows and menus.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"

namespace Zevaz::forms {

// One tab of the game-type tab rows: its button, caption, the layout groups it shows, for a
// menu tab the tab under it that choosing it selects (the one chosen there last), the top-row
// tab that shows as chosen over it, and for a tab under a menu that menu's entry.
struct CGameTypeTab {
    CGameTypeTab() = default;
    CGameTypeTab(scl::IButton* tab, kel::base::CStringUtf8 text, int listGroupId,
                 scl::IButton* firstChild, scl::IButton* owner)
        : tabButton(tab),
          caption(std::move(text)),
          firstChildButton(firstChild),
          ownerButton(owner) {
        if (listGroupId != 0)
            groupIds.push_back(listGroupId);
    }

    scl::IButton* tabButton = nullptr;
    kel::base::CStringUtf8 caption;
    std::vector<int> groupIds;
    scl::IButton* firstChildButton = nullptr;
    scl::IButton* ownerButton = nullptr;
    CGameTypeTab* opener = nullptr;
};

// A row's tabs by tab key, in key order.
using GameTypeTabRow = std::map<int, CGameTypeTab*>;

// The skin node of a tab in a row of mainCount tabs on its main page and moreCount on its
// "more" page: "/gtype_tabs/tab_<n>_out_of_<count>" with "_main" or "_more" while the row has
// a more page, and "_top" for the top row.
std::string gameTypeTabNode(bool onMorePage, std::size_t number, std::size_t mainCount,
                            std::size_t moreCount, bool topRow);

// The menu tab that opens the row: the first of the candidates, in key order, whose chosen tab
// is one of the row's; null when none is.
template <class Tab>
Tab* menuOfRow(const std::map<int, Tab*>& candidates, const std::map<int, Tab*>& row) {
    for (const auto& [key, candidate] : candidates)
        for (const auto& [ownKey, own] : row)
            if (candidate->firstChildButton && candidate->firstChildButton == own->tabButton)
                return candidate;
    return nullptr;
}

}  // namespace Zevaz::forms
