#include "lobby/mainlobby/LobbyTabs.h"

#include <algorithm>
#include <iterator>

#include "dialogs/utils/GameTexts.h"
#include "lobby/mainlobby/GameTypeTabs.h"

namespace Zevaz::forms {

namespace {

constexpr int kScheduledKinds[] = {0, 1, 2, 4, 5};
// The family menu tabs whose own list holds the whole family, and their sections.
constexpr std::pair<int, CLobbyTabs::SpecialSection> kFamilySections[] = {
    {kOmahaMenuTab, CLobbyTabs::kOmahaGamesSection},
    {kStudMenuTab, CLobbyTabs::kStudGamesSection},
    {kLowballMenuTab, CLobbyTabs::kLowballGamesSection}};

const char* const kMoneyTabPaths[] = {"/money_type_tabs/play_money", "/money_type_tabs/real_money",
                                      "/money_type_tabs/qtv_points", "/money_type_tabs/all"};

}  // namespace

CLobbyTabs::CLobbyTabs(ILobbyTabsHost& host) : m_host(host) {
    for (int i = 0; i < kGameTypeTabCount; ++i)
        m_gameTypeTabs.push_back(m_host.newTab());
}

CLobbyTabs::~CLobbyTabs() = default;

bool CLobbyTabs::isCasinoLobby() const {
    return m_lobbyTypeGroup.checkedId() == kLobbyCasinoTab;
}

bool CLobbyTabs::isSpecialSection(int section, SpecialSection which) const {
    return section >= 0 && m_specialViews.at(static_cast<std::size_t>(which)) == section;
}

bool CLobbyTabs::isTablesSection(int section) const {
    if (isCasinoLobby() || section < 0)
        return false;
    if (section <= 31)
        return true;
    for (const SpecialSection special :
         {kAllGamesSection, kOmahaGamesSection, kStudGamesSection, kLowballGamesSection,
          kGroupActivitySection, kRapidSection})
        if (isSpecialSection(section, special))
            return true;
    return false;
}

const std::vector<std::int32_t>* CLobbyTabs::offeredTableGameTypes(int section) const {
    // Lists of several game types let the bar narrow them to the types of their family.
    if (!isTablesSection(section))
        return nullptr;
    if (isSpecialSection(section, kAllGamesSection) ||
        isSpecialSection(section, kGroupActivitySection) ||
        isSpecialSection(section, kRapidSection))
        return &utils::gameTypeLetterSet();
    if (const int family = familyTabOfSection(section); family >= 0)
        return &gameTypesOfFamily(family);
    // A page of one game offers that game alone: with nothing offered its Game column stood
    // empty, while a game chosen on another page still narrowed its list, unseen and unchangeable.
    // The Chinese pages (13 to 18) have a bar of their own, without a Game column.
    const bool chinesePage = section >= 13 && section <= 18;
    if (section < 32 && !chinesePage && !gameTypesOfPage(section).empty())
        return &gameTypesOfPage(section);
    return nullptr;
}

int CLobbyTabs::familyTabOfSection(int section) const {
    for (const auto& [menuTab, family] : kFamilySections)
        if (isSpecialSection(section, family))
            return menuTab;
    return -1;
}

int CLobbyTabs::familySectionOfTab(const scl::IButton* tab) const {
    // The omaha, stud and lowball menu tabs and their families' sections.
    for (const auto& [position, family] : kFamilySections)
        if (tab && m_gameTypeTabs[static_cast<std::size_t>(position)].get() == tab)
            return m_specialViews.at(static_cast<std::size_t>(family));
    return -1;
}

int CLobbyTabs::computeSection() const {
    if (!m_lobbyTypeGroup.isEmpty() && m_lobbyTypeGroup.checkedId() != kLobbyPokerTab)
        return -1;
    if (const int family = familySectionOfTab(m_gameTypeGroup.checkedButton()); family >= 0)
        return family;
    const int page = m_gameTypeGroup.checkedIndex();
    if (page == 32 && m_host.hasControl("/scheduled_type_tabs/sng") &&
        m_scheduledTypeGroup.checkedId() == kScheduledSngTab)
        return 33;
    return page;
}

std::int32_t CLobbyTabs::filterMoneyType() const {
    switch (m_moneyTypeGroup.checkedIndex()) {
        case 0:
            return 'P';
        case 1:
            return 'R';
        case 2:
            return 'A';
        default:
            return m_host.defaultMoneyType();
    }
}

CLobbyTabValues CLobbyTabs::tabValues() const {
    CLobbyTabValues v;
    v.moneyType = filterMoneyType();
    switch (m_moneyTypeGroup.checkedIndex()) {
        case 0:
        case 1:
        case 2:
            break;
        case 3:
            v.moneyTypeSet = false;
            break;
        default:
            // A skin without the row leaves its tabs uncreated.
            if (m_moneyTypeGroup.isEmpty() ||
                std::none_of(std::begin(kMoneyTabPaths), std::end(kMoneyTabPaths),
                             [this](const char* path) { return m_host.hasControl(path); })) {
                v.moneyTypeSet = false;
                v.noMoneyTabs = true;
            }
            break;
    }
    const int pot = m_potTypeGroup.checkedIndex();
    v.potType = pot == 0 ? 'F' : pot == 1 ? 'P' : pot == 2 ? 'U' : 0;
    const int scheduled = m_scheduledTypeGroup.checkedIndex();
    v.scheduledKind = scheduled >= 0 && scheduled <= 4 ? kScheduledKinds[scheduled] : 0;
    const int sng = m_sngTypeGroup.checkedIndex();
    v.sngKind = sng >= 1 && sng <= 5 ? sng : 0;
    const int special = m_specialTournTypeGroup.checkedIndex();
    v.specialKind = special >= 0 && special <= 2 ? special : 0;
    // A stakes tab filters only while its row shows: a choice that cannot be seen (an old
    // setting) filters nothing.
    const int stakes = m_host.stakesRowShown() ? m_stakesGroup.checkedIndex() : -1;
    v.stakesChecked = stakes >= 0;
    v.stakesClass = stakes >= 1 && stakes <= 4 ? stakes : 0;
    const int activity = m_groupActivityGroup.checkedIndex();
    v.groupActivity = activity > 0 ? activity : 0;
    return v;
}

}  // namespace Zevaz::forms
