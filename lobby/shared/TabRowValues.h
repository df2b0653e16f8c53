#pragma once

#include <cstdint>

namespace Zevaz::forms {

// What the checked place of a lobby's tab row stands for in the lists' filters; both lobbies
// lay their pot and scheduled rows out in this order. A place without a choice (-1) or past the
// row's tabs stands for any.

// The pot row: fixed limit, pot limit, no limit, then "all" ('F', 'P', 'U', 0 for any).
constexpr std::int32_t potTypeAtPlace(int place) {
    constexpr std::int32_t kPotTypes[] = {'F', 'P', 'U'};
    return place >= 0 && place < 3 ? kPotTypes[place] : 0;
}

// The scheduled tournaments' row: "all", then the kinds 1, 2, 4 and 5 (0 for any).
constexpr int scheduledKindAtPlace(int place) {
    constexpr int kScheduledKinds[] = {0, 1, 2, 4, 5};
    return place >= 0 && place < 5 ? kScheduledKinds[place] : 0;
}

}  // namespace Zevaz::forms
