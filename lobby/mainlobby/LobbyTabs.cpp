#include "lobby/mainlobby/LobbyTabs.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/text/Exceptions.h"
#include "dialogs/layout/VLayout.h"
#include "dialogs/utils/GameTexts.h"
#include "lobby/mainlobby/GameTypeTabs.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/SavedTabGroup.h"
#include "lobby/shared/TabRowValues.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The lobby-type tabs are drawn by the skin's pictures, their text hidden.
constexpr std::uint32_t kHiddenTab = 0x4B;

const CSavedTabDef kScheduledTypeTabs[] = {
    {"/scheduled_type_tabs/all", 10067, "dlg.mainlobby.btn-scheduled-type-all"},
    {"/scheduled_type_tabs/regular", 10068, "dlg.mainlobby.btn-scheduled-type-regular"},
    {"/scheduled_type_tabs/freeroll", 10069, "dlg.mainlobby.btn-scheduled-type-freeroll"},
    {"/scheduled_type_tabs/satellite", 10070, "dlg.mainlobby.btn-scheduled-type-satellite"},
    {"/scheduled_type_tabs/special", 10071, "dlg.mainlobby.btn-scheduled-type-special"},
    {"/scheduled_type_tabs/sng", CLobbyTabs::kScheduledSngTab, "dlg.mainlobby.btn-gt-sit-n-go"},
};
const CSavedTabDef kGroupActivityTabs[] = {
    {"/group_activity_tabs/group_activity_all", 11990, "dlg.mainlobby.btn-group-activity-all"},
    {"/group_activity_tabs/group_activity_1", 11991, "dlg.mainlobby.btn-group-activity-1"},
    {"/group_activity_tabs/group_activity_2", 11992, "dlg.mainlobby.btn-group-activity-2"},
    {"/group_activity_tabs/group_activity_3", 11993, "dlg.mainlobby.btn-group-activity-3"},
    {"/group_activity_tabs/group_activity_4", 11994, "dlg.mainlobby.btn-group-activity-4"},
};
const CSavedTabDef kMoneyTypeTabs[] = {
    {"/money_type_tabs/play_money", 11995, "dlg.mainlobby.btn-mt-play"},
    {"/money_type_tabs/real_money", 11996, "dlg.mainlobby.btn-mt-real"},
    {"/money_type_tabs/qtv_points", 11997, "dlg.mainlobby.btn-mt-qtv"},
    {"/money_type_tabs/all", 11998, "dlg.mainlobby.btn-mt-all"},
};
const CSavedTabDef kLobbyTypeTabs[] = {
    {"/lobby_type_tabs/zevaz", CLobbyTabs::kLobbyPokerTab, "dlg.mainlobby.btn-poker"},
    {"/lobby_type_tabs/casino", CLobbyTabs::kLobbyCasinoTab, "dlg.mainlobby.btn-casino"},
};

// A row's tabs and the key of its saved choice, in the order of CLobbyTabs::Row.
struct RowDef {
    const CSavedTabDef* tabs;
    std::size_t count;
    const char* key;
};
template <std::size_t N>
constexpr RowDef rowOf(const CSavedTabDef (&tabs)[N], const char* key) {
    return {tabs, N, key};
}
const RowDef kRows[] = {
    rowOf(kPotTypeTabRow, LobbySettingKeys::kPotType),
    rowOf(kScheduledTypeTabs, LobbySettingKeys::kScheduledType),
    rowOf(kSngTypeTabRow, LobbySettingKeys::kSnGType),
    rowOf(kSpecialTournTypeTabRow, LobbySettingKeys::kSpecialTournType),
    rowOf(kStakesTabRow, LobbySettingKeys::kStakes),
    rowOf(kGroupActivityTabs, LobbySettingKeys::kGroupActivity),
    rowOf(kMoneyTypeTabs, LobbySettingKeys::kMoneyType),
};
const RowDef& rowDef(CLobbyTabs::Row row) {
    return kRows[static_cast<std::size_t>(row)];
}

// The game-type tabs: bar key, tab key, caption, position in the game-type group, and the
// list group it opens (none for a menu tab).
// Kept beyond the original tree: the spin-and-go tab (35) in the root row and the fast-fold tab
// (37) in the cash row. The room lists both kinds and the lobby has their sections, lists and
// panels, but no other way leads to them. They take the ids after the original ones (10856,
// 10857), so every other tab keeps its id and saved choice; the rows' node names count them
// ("_out_of_4_top", "_out_of_10").
struct GameTabDef {
    int bar;
    int key;
    const char* caption;
    int position;
};
constexpr int kRootBar = -1;
constexpr int kCashBar = 1;
constexpr int kFastFoldTabKey = 37;
const GameTabDef kGameTabs[] = {
    {kRootBar, 1, "dlg.mainlobby.btn-gt-cash-games-menu", 45},
    {kRootBar, 33, "dlg.mainlobby.btn-gt-tourn", 32},
    {kRootBar, 34, "dlg.mainlobby.btn-gt-sit-n-go", 33},
    // The spin-and-go page, with the registration panel beside its list: without its tab the
    // lobby offers no way to it.
    {kRootBar, 35, "dlg.mainlobby.btn-gt-spin-and-go", 34},
    {kCashBar, 2, "dlg.mainlobby.btn-gt-all", 0},
    {kCashBar, 3, "dlg.mainlobby.btn-gt-holdem", 1},
    {kCashBar, 4, "dlg.mainlobby.btn-omaha-menu", 39},
    {kCashBar, 13, "dlg.mainlobby.btn-stud-menu", 41},
    {kCashBar, 17, "dlg.mainlobby.btn-chinese-menu", 42},
    {kCashBar, 24, "dlg.mainlobby.btn-lowball-menu", 44},
    {kCashBar, 30, "dlg.mainlobby.btn-gt-pineapple-holdem", 25},
    {kCashBar, 31, "dlg.mainlobby.btn-gt-sixplus-holdem", 27},
    {kCashBar, 36, "dlg.mainlobby.btn-gt-mixed", 26},
    // The fast-fold pools: the rapid special section's own tab.
    {kCashBar, kFastFoldTabKey, "dlg.mainlobby.btn-gt-fast-fold", 37},
    {4, 5, "dlg.mainlobby.btn-gt-omaha", 2},
    {4, 6, "dlg.mainlobby.btn-gt-omaha-hl", 3},
    {4, 7, "dlg.mainlobby.btn-gt-omaha-5", 4},
    {4, 8, "dlg.mainlobby.btn-gt-omaha-5-hl", 5},
    {4, 9, "dlg.mainlobby.btn-gt-omaha-6", 6},
    {4, 10, "dlg.mainlobby.btn-gt-omaha-6-hl", 7},
    {4, 11, "dlg.mainlobby.btn-gt-courchevel", 8},
    {4, 12, "dlg.mainlobby.btn-gt-drawmaha", 9},
    {13, 14, "dlg.mainlobby.btn-gt-stud7", 10},
    {13, 15, "dlg.mainlobby.btn-gt-stud7-hl", 11},
    {13, 16, "dlg.mainlobby.btn-gt-razz", 12},
    {17, 18, "dlg.mainlobby.btn-gt-chinese", 13},
    {17, 19, "dlg.mainlobby.btn-gt-chinese-of", 14},
    {17, 21, "dlg.mainlobby.btn-gt-chinese-of-pineapple", 16},
    {17, 22, "dlg.mainlobby.btn-gt-chinese-of-27-pineapple", 17},
    {17, 23, "dlg.mainlobby.btn-gt-chinese-of-pineapple-progr", 18},
    {24, 25, "dlg.mainlobby.btn-gt-27sd", 19},
    {24, 26, "dlg.mainlobby.btn-gt-27td", 20},
    {24, 27, "dlg.mainlobby.btn-gt-badugi", 21},
    {24, 28, "dlg.mainlobby.btn-gt-badeucy", 22},
    {24, 29, "dlg.mainlobby.btn-gt-badacey", 23},
};
// The fast-fold tab's place among the tab ids: after every other tab's.
constexpr int kFastFoldTabIndex() {
    return static_cast<int>(std::size(kGameTabs)) - 1;
}
// Bars in building order, with their menu tab (the tab that opens them; 0 for the root).
struct BarDef {
    int bar;
    int menuKey;
};
const BarDef kBars[] = {{4, 4}, {13, 13}, {17, 17}, {24, 24}, {kCashBar, 1}, {kRootBar, 0}};
constexpr std::array<int, CLobbyTabs::kSpecialViewCount> kSpecialViewPositions = {
    0, 38, 40, 43, 36, 37, 47, 48, 26, 49};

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

const std::vector<ToggledBarDefinition>& toggledBarDefinitions() {
    static const std::vector<ToggledBarDefinition> definitions = {
        {1, {3, 4, 13, 17, 24, 36, 0}, {0}},      {-1, {0}, {0}},
        {4, {5, 6, 7, 8, 9, 10, 11, 12, 0}, {0}}, {13, {14, 15, 16, 0}, {0}},
        {17, {18, 21, 23, 22, 19, 0}, {0}},       {24, {25, 26, 27, 28, 29, 0}, {0}},
    };
    return definitions;
}

std::vector<int> CLobbyTabs::checkedPlaces() const {
    std::vector<int> places = CTabRowGroups::checkedPlaces();
    places.push_back(m_lobbyTypeGroup.checkedIndex());
    return places;
}

void CLobbyTabs::checkPlaces(const std::vector<int>& places) {
    CTabRowGroups::checkPlaces(places);
    if (places.size() > kGroupCount && places[kGroupCount] >= 0)
        m_lobbyTypeGroup.checkByIndex(places[kGroupCount]);
}

void CLobbyTabs::forgetLayoutRows() {
    m_gameTabEntries.clear();
    m_rootBarGroupId = 0;
    m_cashGamesBarGroupId = 0;
}

void CLobbyTabs::closeBars() {
    for (auto& [key, bar] : m_toggledBars)
        closeBar(bar);
    m_gameTabEntries.clear();
}

bool CLobbyTabs::findToggledBar(const std::map<int, CGameTypeTab*>& bar,
                                const ToggledBarDefinition& definition,
                                const std::map<int, bool>& savedStates,
                                TabPlacement& placement) const {
    if (definition.order.empty() || bar.empty())
        return false;
    const int smallest = bar.begin()->first;
    if (std::find(definition.order.begin(), definition.order.end(), smallest) ==
        definition.order.end())
        return false;
    placement.moreKeys.clear();
    for (const int key : definition.more)
        if (key != 0)
            placement.moreKeys.push_back(key);
    placement.panel = toggledBar(definition.barKey);
    if (const auto saved = savedStates.find(definition.barKey); saved != savedStates.end())
        placement.moreShown = saved->second;
    return true;
}

CToggledControlsBarPanel* CLobbyTabs::toggledBar(int barKey) const {
    const auto found = m_toggledBars.find(barKey);
    return found == m_toggledBars.end() ? nullptr : found->second.get();
}

void CLobbyTabs::closeBar(std::unique_ptr<CToggledControlsBarPanel>& bar) {
    std::unique_ptr<CToggledControlsBarPanel> doomed = std::move(bar);
    if (doomed && doomed->isCreated())
        doomed->closeForm(-1);
}

void CLobbyTabs::createGameTypeBar(const char* path, int barKey) {
    std::unique_ptr<CToggledControlsBarPanel>& bar = m_toggledBars[barKey];
    if (!m_host.hasNode(path)) {
        closeBar(bar);
        return;
    }
    if (bar) {
        m_barMoreShown[barKey] = bar->isMoreButtonShown();
        bar->clearControls();
    } else {
        bar = m_host.newBar(path);
    }
    m_host.placeBar(*bar);
}

void CLobbyTabs::createGameTypeTabs(const ListGroups& lists, std::vector<int>& groupIds) {
    m_barMoreShown.clear();
    const std::pair<const char*, int> barNodes[] = {
        {"/gtype-tab-bar-root", kRootBar}, {"/gtype-tab-bar-cash-tables", kCashBar},
        {"/gtype-tab-bar-omaha", 4},       {"/gtype-tab-bar-stud", 13},
        {"/gtype-tab-bar-chinese", 17},    {"/gtype-tab-bar-lowball", 24},
    };
    for (const auto& [path, key] : barNodes)
        createGameTypeBar(path, key);
    // The list group a tab opens, by tab key.
    const std::map<int, int> listGroups = {
        {33, lists.tournaments}, {34, lists.sitAndGo}, {35, lists.spinAndGo},
        {2, lists.allGames},     {3, lists.tables},    {30, lists.tables},
        {31, lists.tables},      {36, lists.mixed},    {kFastFoldTabKey, lists.tables},
        {18, lists.chinese},     {19, lists.openFace}, {21, lists.openFace},
        {22, lists.openFace},    {23, lists.openFace},
    };
    const auto listGroupOf = [&](int key) {
        if (const auto found = listGroups.find(key); found != listGroups.end())
            return found->second;
        const bool family = (key >= 5 && key <= 16) || (key >= 25 && key <= 29);
        return family ? lists.tables : 0;
    };
    const auto tab = [this](int position) { return m_gameTypeTabs[position].get(); };
    const auto defOf = [](int key) -> const GameTabDef& {
        for (const GameTabDef& def : kGameTabs)
            if (def.key == key)
                return def;
        throw std::logic_error("unknown game tab");
    };
    // The first child (lowest key) of each bar, for its menu tab.
    const auto firstChildOf = [&](int bar) -> scl::IButton* {
        int lowest = 0;
        for (const GameTabDef& def : kGameTabs)
            if (def.bar == bar && (lowest == 0 || def.key < lowest))
                lowest = def.key;
        return lowest ? tab(defOf(lowest).position) : nullptr;
    };
    const auto ownerOf = [&](const GameTabDef& def) {
        if (def.bar == kRootBar)
            return tab(def.position);
        if (def.bar == kCashBar)
            return tab(defOf(1).position);
        return tab(defOf(def.bar).position);
    };

    std::vector<std::pair<int, GameTypeTabRow>> bars;
    int index = 0;
    for (const BarDef& barDef : kBars) {
        GameTypeTabRow entries;
        for (const GameTabDef& def : kGameTabs) {
            if (def.bar != barDef.bar)
                continue;
            const bool menuTab =
                def.key == 1 || def.key == 4 || def.key == 13 || def.key == 17 || def.key == 24;
            m_gameTabEntries.push_back(std::make_unique<CGameTypeTab>(
                tab(def.position), m_host.text(def.caption), listGroupOf(def.key),
                menuTab ? firstChildOf(def.key) : nullptr, ownerOf(def)));
            entries[def.key] = m_gameTabEntries.back().get();
        }
        TabPlacement placement;
        for (const ToggledBarDefinition& definition : toggledBarDefinitions())
            if (findToggledBar(entries, definition, m_barMoreShown, placement))
                break;
        // Without a bar every tab is on the main page.
        if (!placement.panel)
            placement.moreKeys.clear();
        std::size_t mainCount = 0;
        for (const auto& entry : entries)
            if (std::find(placement.moreKeys.begin(), placement.moreKeys.end(), entry.first) ==
                placement.moreKeys.end())
                ++mainCount;
        const std::size_t moreCount = entries.size() - mainCount;
        gui::CVLayoutGroupSpec content;
        std::size_t mainNumber = 0;
        std::size_t moreNumber = 0;
        for (const auto& [key, entry] : entries) {
            const bool more = std::find(placement.moreKeys.begin(), placement.moreKeys.end(),
                                        key) != placement.moreKeys.end();
            const std::string path = gameTypeTabNode(more, more ? ++moreNumber : ++mainNumber,
                                                     mainCount, moreCount, barDef.bar == kRootBar);
            // The fast-fold tab takes the id after the root's: the other tabs keep theirs.
            const int id = key == kFastFoldTabKey ? kFirstGameTypeTab + kFastFoldTabIndex()
                                                  : kFirstGameTypeTab + index++;
            m_host.createTab(id, path.c_str(), kLobbyButtonStyle, {}, *entry->tabButton);
            entry->tabButton->window().setText(entry->caption);
            if (placement.panel)
                placement.panel->addControl(&entry->tabButton->control(), !more);
            else
                content.items.emplace_back(&entry->tabButton->window(), false, true);
        }
        if (placement.panel) {
            content.items.emplace_back(placement.panel, false, true);
            // A bar that showed its other page before the rebuild shows it again.
            if (!placement.moreShown)
                placement.panel->showMorePage(false);
        }
        const int groupId = m_host.layout().insertGroupFirst(std::move(content));
        groupIds.push_back(groupId);
        if (barDef.bar == kRootBar)
            m_rootBarGroupId = groupId;
        else if (barDef.bar == kCashBar)
            m_cashGamesBarGroupId = groupId;
        for (auto& entry : entries)
            entry.second->groupIds.push_back(groupId);
        bars.emplace_back(barDef.bar, std::move(entries));
    }
    // A bar's opener: the menu tab of another bar that opens it.
    for (auto& [barKey, entries] : bars) {
        CGameTypeTab* opener = nullptr;
        for (const auto& [otherKey, others] : bars)
            if (otherKey != barKey && !opener)
                opener = menuOfRow(others, entries);
        for (auto& entry : entries)
            entry.second->opener = opener;
    }
    if (gameTypeGroup().isEmpty()) {
        std::vector<scl::IButton*> buttons;
        for (auto& button : m_gameTypeTabs)
            buttons.push_back(button.get());
        buttons.push_back(nullptr);
        gameTypeGroup().addButtons(buttons.data());
    }
    m_specialViews = kSpecialViewPositions;
}

scl::CButtonsGroup& CLobbyTabs::group(Row row) {
    switch (row) {
        case Row::kPot:
            return potTypeGroup();
        case Row::kScheduled:
            return scheduledTypeGroup();
        case Row::kSng:
            return sngTypeGroup();
        case Row::kSpecialTourn:
            return specialTournTypeGroup();
        case Row::kStakes:
            return stakesGroup();
        case Row::kGroupActivity:
            return groupActivityGroup();
        case Row::kMoney:
            break;
    }
    return moneyTypeGroup();
}

void CLobbyTabs::createTabs(Row row, std::size_t count) {
    const RowDef& def = rowDef(row);
    for (std::size_t i = 0; i < count && i < def.count; ++i) {
        const CSavedTabDef& tab = def.tabs[i];
        scl::IButton& button = m_host.button(tab.path);
        const CStringUtf8 caption = m_host.text(tab.textKey);
        m_host.createTab(tab.id, tab.path, kLobbyButtonStyle, caption, button);
        // A button the skin draws without a picture reads its caption too.
        button.window().setText(caption);
    }
}

void CLobbyTabs::fillOnce(Row row) {
    const RowDef& def = rowDef(row);
    fillSavedTabRowOnce(group(row), def.tabs, def.count, def.key,
                        [this](const char* path) { return &m_host.button(path); });
}

void CLobbyTabs::createFilterRows() {
    const std::pair<const char*, Row> contained[] = {
        {"/pot_type_tabs", Row::kPot},
        {"/scheduled_type_tabs", Row::kScheduled},
        {"/sng_type_tabs", Row::kSng},
        {"/special_tourn_type_tabs", Row::kSpecialTourn},
    };
    for (const auto& [container, row] : contained) {
        if (!m_host.hasNode(container))
            continue;
        std::size_t count = rowDef(row).count;
        // The scheduled row's sit-and-go tab is made only with its node, yet always listed.
        if (row == Row::kScheduled && !m_host.hasNode(kScheduledTypeTabs[count - 1].path))
            --count;
        createTabs(row, count);
        fillOnce(row);
    }
    for (const Row row : {Row::kStakes, Row::kGroupActivity}) {
        try {
            createTabs(row, rowDef(row).count);
        } catch (const kel::base::xml::EXmlException&) {
            // The rest of the row stays without windows; its group is not filled.
        }
    }
}

void CLobbyTabs::createLobbyTypeTabs() {
    std::vector<scl::IButton*> buttons;
    for (const CSavedTabDef& tab : kLobbyTypeTabs) {
        scl::IButton& button = m_host.button(tab.path);
        m_host.createTab(tab.id, tab.path, kHiddenTab, m_host.text(tab.textKey), button);
        buttons.push_back(&button);
    }
    // A saved id that names neither tab leaves both unchecked: the lobby shows no section.
    fillSavedTabGroupOnce(m_lobbyTypeGroup, buttons, LobbySettingKeys::kLobbyType, true);
}

void CLobbyTabs::createMoneyTypeTabs() {
    try {
        for (const CSavedTabDef& tab : kMoneyTypeTabs) {
            // Skins name the custom money's tab either way.
            const char* node = tab.path;
            if (tab.id == 11997 && !m_host.hasNode(node) &&
                m_host.hasNode("/money_type_tabs/qtv_money"))
                node = "/money_type_tabs/qtv_money";
            scl::IButton& button = m_host.button(tab.path);
            const CStringUtf8 caption = m_host.text(tab.textKey);
            m_host.createTab(tab.id, node, kLobbyButtonStyle, caption, button);
            button.window().setText(caption);
        }
        fillOnce(Row::kMoney);
    } catch (const kel::base::xml::EXmlException&) {
    }
}

void CLobbyTabs::fillStakesAndGroupActivity() {
    for (const Row row : {Row::kStakes, Row::kGroupActivity}) {
        const RowDef& def = rowDef(row);
        const bool allMade =
            std::all_of(def.tabs, def.tabs + def.count, [this](const CSavedTabDef& tab) {
                return m_host.button(tab.path).window().isCreated();
            });
        if (allMade)
            fillOnce(row);
    }
}

std::vector<scl::IWindow*> CLobbyTabs::rowWindows(Row row, bool onlyCreated) {
    const RowDef& def = rowDef(row);
    std::vector<scl::IWindow*> windows;
    for (std::size_t i = 0; i < def.count; ++i) {
        scl::IWindow& window = m_host.button(def.tabs[i].path).window();
        const bool sngTab = row == Row::kScheduled && i + 1 == def.count;
        if ((!onlyCreated && !sngTab) || window.isCreated())
            windows.push_back(&window);
    }
    return windows;
}

CLobbyTabs::Click CLobbyTabs::onTabClicked(scl::IButton* button, int currentSection, bool built) {
    const int id = button->window().controlId();
    // The poker lobby tab and the "all" money tab share 11998: the row decides.
    for (const CSavedTabDef& tab : kLobbyTypeTabs) {
        if (tab.id != id || &m_host.button(tab.path) != button)
            continue;
        if (m_lobbyTypeGroup.checkedButton() == button)
            return Click::kUnchanged;
        m_lobbyTypeGroup.check(button);
        return Click::kLobbyType;
    }
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const RowDef& def = kRows[r];
        if (id < def.tabs[0].id || id > def.tabs[def.count - 1].id)
            continue;
        const Row row = static_cast<Row>(r);
        scl::CButtonsGroup& rowGroup = group(row);
        // A plain filter tab that is already checked changes nothing: no new pass, no write.
        const bool kindRow = row == Row::kScheduled || row == Row::kSng;
        if (!chooseSavedTab(rowGroup, id, def.key, kindRow))
            return Click::kUnchanged;
        // The scheduled row's sit-and-go tab, and any other tab after it, change the section.
        if (row == Row::kScheduled && built && computeSection() >= 0 &&
            computeSection() != currentSection)
            return Click::kSection;
        return kindRow ? Click::kKind : Click::kFilter;
    }
    return Click::kNoTab;
}

CGameTypeTab* CLobbyTabs::chooseGameType(int id, int fallbackId) {
    const auto entryOf = [this](int wanted) -> CGameTypeTab* {
        for (const auto& entry : m_gameTabEntries)
            if (entry->tabButton->window().isCreated() &&
                entry->tabButton->window().controlId() == wanted)
                return entry.get();
        return nullptr;
    };
    CGameTypeTab* chosen = entryOf(id);
    if (!chosen)
        chosen = entryOf(fallbackId);
    if (!chosen)
        chosen = entryOf(m_gameTypeTabs[kRootFirstTab]->window().isCreated()
                             ? m_gameTypeTabs[kRootFirstTab]->window().controlId()
                             : kFirstGameTypeTab);
    if (!chosen)
        return nullptr;
    // A menu tab opens its bar at the tab chosen there last; a family's menu tab with a section
    // of its own lists the whole family instead, its games' tabs narrowing it.
    for (int depth = 0;
         chosen->firstChildButton && familySectionOfTab(chosen->tabButton) < 0 && depth < 4;
         ++depth) {
        CGameTypeTab* child = nullptr;
        for (const auto& entry : m_gameTabEntries)
            if (entry->tabButton == chosen->firstChildButton)
                child = entry.get();
        if (!child)
            break;
        chosen = child;
    }
    if (chosen->opener)
        chosen->opener->firstChildButton = chosen->tabButton;
    gameTypeGroup().check(chosen->tabButton);
    // A tab chosen from code (the saved one, a menu's last one) is not left hidden on its bar's
    // other page: the bar turns to the page that holds it, at once.
    const scl::IControl* const control = &chosen->tabButton->control();
    for (const auto& [key, bar] : m_toggledBars) {
        if (!bar || !bar->isCreated())
            continue;
        if (bar->isOnExpandedPage(control))
            bar->expand(false);
        else if (bar->isOnCollapsedPage(control))
            bar->collapse(false);
    }
    // The tabs over the chosen one show as chosen too ("Cash games" over the All list, the
    // Omaha menu over an omaha game): only the chosen one counts as the group's choice.
    std::vector<scl::IButton*> over;
    for (CGameTypeTab* entry = chosen->opener; entry && entry != chosen && over.size() < 4;
         entry = entry->opener)
        over.push_back(entry->tabButton);
    for (const auto& entry : m_gameTabEntries)
        gameTypeGroup().setHighlighted(
            entry->tabButton, std::find(over.begin(), over.end(), entry->tabButton) != over.end());
    cc::CAppSettings().setInt(LobbySettingKeys::kGameType, chosen->tabButton->window().controlId());
    return chosen;
}

std::optional<std::pair<int, int>> CLobbyTabs::savedGameType() const {
    const scl::IButton& rootFirst = *m_gameTypeTabs[kRootFirstTab];
    if (!rootFirst.window().isCreated())
        return std::nullopt;
    const int rootId = rootFirst.window().controlId();
    return std::make_pair(cc::CAppSettings().getInt(LobbySettingKeys::kGameType, rootId), rootId);
}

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
    if (const int family = familySectionOfTab(gameTypeGroup().checkedButton()); family >= 0)
        return family;
    const int page = gameTypeGroup().checkedIndex();
    if (page == 32 && m_host.hasControl("/scheduled_type_tabs/sng") &&
        scheduledTypeGroup().checkedId() == kScheduledSngTab)
        return 33;
    return page;
}

std::int32_t CLobbyTabs::filterMoneyType() const {
    switch (moneyTypeGroup().checkedIndex()) {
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
    switch (moneyTypeGroup().checkedIndex()) {
        case 0:
        case 1:
        case 2:
            break;
        case 3:
            v.moneyTypeSet = false;
            break;
        default:
            // A skin without the row leaves its tabs uncreated.
            if (moneyTypeGroup().isEmpty() ||
                std::none_of(std::begin(kMoneyTabPaths), std::end(kMoneyTabPaths),
                             [this](const char* path) { return m_host.hasControl(path); })) {
                v.moneyTypeSet = false;
                v.noMoneyTabs = true;
            }
            break;
    }
    v.potType = potTypeAtPlace(potTypeGroup().checkedIndex());
    v.scheduledKind = scheduledKindAtPlace(scheduledTypeGroup().checkedIndex());
    const int sng = sngTypeGroup().checkedIndex();
    v.sngKind = sng >= 1 && sng <= 5 ? sng : 0;
    const int special = specialTournTypeGroup().checkedIndex();
    v.specialKind = special >= 0 && special <= 2 ? special : 0;
    // A stakes tab filters only while its row shows: a choice that cannot be seen (an old
    // setting) filters nothing.
    const int stakes = m_host.stakesRowShown() ? stakesGroup().checkedIndex() : -1;
    v.stakesChecked = stakes >= 0;
    v.stakesClass = stakes >= 1 && stakes <= 4 ? stakes : 0;
    const int activity = groupActivityGroup().checkedIndex();
    v.groupActivity = activity > 0 ? activity : 0;
    return v;
}

}  // namespace Zevaz::forms
