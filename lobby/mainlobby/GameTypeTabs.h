#pragma once

// Which of the lobby's game-type tabs list the tables of each game type. The tabs are named by
// their place in the lobby's game-type tab group, which is also the list page they open.

#include <cstdint>
#include <vector>

namespace Zevaz::forms {

// The places of the family menu tabs whose own list holds the whole family.
constexpr int kOmahaMenuTab = 39;
constexpr int kStudMenuTab = 41;
constexpr int kChineseMenuTab = 42;
constexpr int kLowballMenuTab = 44;

struct CGameTypeListing {
    std::int32_t letter;
    // The list page that lists the game: its tab's place, or a page no tab opens.
    int page;
    // The family menu tab over it, or -1 for a game outside the four families.
    int family;
};

// Every game type letter, in the order of the lobby's list pages.
const std::vector<CGameTypeListing>& gameTypeListings();

// The list page that holds the game's tables, -1 for a letter of no game.
int listingPageOfGameType(std::int32_t letter);
// The family menu tab over the game, -1 when none.
int familyTabOfGameType(std::int32_t letter);
// The game types a game's tab lists, in page order; empty for a page no game is listed under.
const std::vector<std::int32_t>& gameTypesOfPage(int page);
// The game types of the family whose menu tab is at that place; empty for another place.
const std::vector<std::int32_t>& gameTypesOfFamily(int menuTab);

}  // namespace Zevaz::forms
