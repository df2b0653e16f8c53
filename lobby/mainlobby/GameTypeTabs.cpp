#include "lobby/mainlobby/GameTypeTabs.h"

#include <algorithm>
#include <array>

namespace Zevaz::forms {

namespace {

constexpr int kNone = -1;
constexpr int kPages = 32;

// Each game is listed on its own page but open-face Chinese turbo, which the open-face tab lists
// (the open-face list and filter serve it; no tab opens its own page). No tab opens the pages
// of the five-card draw 7-ace game, Turkish poker and the rummies either: the first is under the
// lowball menu's list of its family, the others in the all-games list.
const std::vector<CGameTypeListing> kListings = {
    {'H', 1, kNone},
    {'O', 2, kOmahaMenuTab},
    {'P', 3, kOmahaMenuTab},
    {'X', 4, kOmahaMenuTab},
    {'G', 5, kOmahaMenuTab},
    {'2', 6, kOmahaMenuTab},
    {'3', 7, kOmahaMenuTab},
    {'Y', 8, kOmahaMenuTab},
    {'4', 9, kOmahaMenuTab},
    {'S', 10, kStudMenuTab},
    {'T', 11, kStudMenuTab},
    {'R', 12, kStudMenuTab},
    {'N', 13, kChineseMenuTab},
    {'F', 14, kChineseMenuTab},
    {'U', 14, kChineseMenuTab},
    {'I', 16, kChineseMenuTab},
    {'L', 17, kChineseMenuTab},
    {'M', 18, kChineseMenuTab},
    {'1', 19, kLowballMenuTab},
    {'D', 20, kLowballMenuTab},
    {'B', 21, kLowballMenuTab},
    {'E', 22, kLowballMenuTab},
    {'C', 23, kLowballMenuTab},
    {'Q', 24, kLowballMenuTab},
    {'J', 25, kNone},
    {'#', 26, kNone},
    {'6', 27, kNone},
    {'K', 28, kNone},
    {'A', 29, kNone},
    {'V', 30, kNone},
    {'W', 31, kNone},
};

const CGameTypeListing* listingOf(std::int32_t letter) {
    const auto found =
        std::find_if(kListings.begin(), kListings.end(),
                     [letter](const CGameTypeListing& l) { return l.letter == letter; });
    return found == kListings.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<CGameTypeListing>& gameTypeListings() {
    return kListings;
}

int listingPageOfGameType(std::int32_t letter) {
    const CGameTypeListing* listing = listingOf(letter);
    return listing ? listing->page : kNone;
}

int familyTabOfGameType(std::int32_t letter) {
    const CGameTypeListing* listing = listingOf(letter);
    return listing ? listing->family : kNone;
}

const std::vector<std::int32_t>& gameTypesOfPage(int page) {
    static const std::array<std::vector<std::int32_t>, kPages> pages = [] {
        std::array<std::vector<std::int32_t>, kPages> games;
        for (const CGameTypeListing& listing : kListings)
            if (listing.page >= 0)
                games[static_cast<std::size_t>(listing.page)].push_back(listing.letter);
        return games;
    }();
    static const std::vector<std::int32_t> none;
    return page >= 0 && page < kPages ? pages[static_cast<std::size_t>(page)] : none;
}

const std::vector<std::int32_t>& gameTypesOfFamily(int menuTab) {
    static const auto familyOf = [](int menu) {
        std::vector<std::int32_t> games;
        for (const CGameTypeListing& listing : kListings)
            if (listing.family == menu)
                games.push_back(listing.letter);
        return games;
    };
    static const std::vector<std::int32_t> omaha = familyOf(kOmahaMenuTab);
    static const std::vector<std::int32_t> stud = familyOf(kStudMenuTab);
    static const std::vector<std::int32_t> chinese = familyOf(kChineseMenuTab);
    static const std::vector<std::int32_t> lowball = familyOf(kLowballMenuTab);
    static const std::vector<std::int32_t> none;
    switch (menuTab) {
        case kOmahaMenuTab:
            return omaha;
        case kStudMenuTab:
            return stud;
        case kChineseMenuTab:
            return chinese;
        case kLowballMenuTab:
            return lowball;
        default:
            return none;
    }
}

}  // namespace Zevaz::forms
