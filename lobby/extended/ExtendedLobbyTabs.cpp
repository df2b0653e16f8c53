// The extended lobby's tab rows and views: the filter groups' choices, the game-type tab's
// sections and the questions which view is current.

#include "lobby/extended/ExtendedLobbyTabs.h"

#include <algorithm>
#include <iterator>

#include "lobby/shared/ToggledControlsBar.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

namespace {

// Game letters of the game-type group's positions; 0 where the button is no game tab.
constexpr std::int32_t kGameLetters[] = {'H', 'O', 'P', 'X', 'Y', 'S', 'T', 'R', 'N',
                                         'F', 0,   'I', 'L', 'M', 'D', 'B', 'E', 'C'};

// The scheduled row's sit-and-go tab, by its place.
constexpr int kScheduledSitAndGo = 3;

// These ids repeat those in the tables below, so a change must be made in both. Each row's ids run
// without gaps, which lets onTabClicked test a range and onCashGamesTypeTab turn an id into an
// index by subtraction.
constexpr int kScheduledFirstId = 10969;
constexpr int kScheduledRegularId = 10970;
constexpr int kScheduledSitAndGoId = 10972;
constexpr int kScheduledSatelliteId = 10973;
constexpr int kScheduledSpecialId = 10974;
constexpr int kSngAllId = 10975;
constexpr int kSngSatelliteId = 10979;
constexpr int kSngSpecialId = 10980;
constexpr int kCashHoldemId = 10992;
constexpr int kCashOtherId = 10995;

// The order of the entries is their place in the group, and code elsewhere relies on it:
// kScheduledSitAndGo is 3 because sit_and_go is the fourth entry, and the lists' filter knows
// freeroll as 2 and special as 5.
const CSavedTabDef kScheduledTypeTabs[] = {
    {"/scheduled_type_tabs/all", 10969, "dlg.mainlobby.btn-scheduled-type-all"},
    {"/scheduled_type_tabs/regular", 10970, "dlg.mainlobby.btn-scheduled-type-regular"},
    {"/scheduled_type_tabs/freeroll", 10971, "dlg.mainlobby.btn-scheduled-type-freeroll"},
    {"/scheduled_type_tabs/sit_and_go", 10972, "dlg.mainlobby.btn-scheduled-type-sit-and-go"},
    {"/scheduled_type_tabs/satellite", 10973, "dlg.mainlobby.btn-scheduled-type-satellite"},
    {"/scheduled_type_tabs/special", 10974, "dlg.mainlobby.btn-scheduled-type-special"},
};
// Places matter here too: the lists' filter ignores stakes at 0, 4 and 5, the same tabs for which
// onSitAndGoTypeTab hides the stakes row.
const CSavedTabDef kSngTypeTabs[] = {
    {"/sng_type_tabs/all", 10975, "dlg.mainlobby.btn-sng-type-all"},
    {"/sng_type_tabs/single_table", 10976, "dlg.mainlobby.btn-sng-type-single-table"},
    {"/sng_type_tabs/multiple_tables", 10977, "dlg.mainlobby.btn-sng-type-multiple-tables"},
    {"/sng_type_tabs/heads_up", 10978, "dlg.mainlobby.btn-sng-type-heads-up"},
    {"/sng_type_tabs/satellite", 10979, "dlg.mainlobby.btn-sng-type-satellite"},
    {"/sng_type_tabs/special", 10980, "dlg.mainlobby.btn-sng-type-special"},
};
const CSavedTabDef kSpecialTournTypeTabs[] = {
    {"/special_tourn_type_tabs/all", 10981, "dlg.mainlobby.btn-special-tourn-type.all"},
    {"/special_tourn_type_tabs/pro_duel", 10982, "dlg.mainlobby.btn-special-tourn-type.pro-duel"},
    {"/special_tourn_type_tabs/super_pro_battle", 10983,
     "dlg.mainlobby.btn-special-tourn-type.super-pro-battle"},
};
// Place 0 means no limit; places 1 to 4 go into the filter as the stake type itself, so reordering
// the entries would change what each tab selects.
const CSavedTabDef kStakesTabs[] = {
    {"/stakes_tabs/all", 10960, "dlg.mainlobby.btn-stakes-all"},
    {"/stakes_tabs/high", 10961, "dlg.mainlobby.btn-stakes-high"},
    {"/stakes_tabs/medium", 10962, "dlg.mainlobby.btn-stakes-medium"},
    {"/stakes_tabs/low", 10963, "dlg.mainlobby.btn-stakes-low"},
    {"/stakes_tabs/micro", 10964, "dlg.mainlobby.btn-stakes-micro"},
};
// The place is the cash type used to pick the game letters of a tables reply, and it also lines up
// with kPanelGames below. All three have to keep the same order.
const CSavedTabDef kCashGamesTypeTabs[] = {
    {"/cash_games_type_tabs/holdem", 10992, "dlg.mainlobby.btn-cash-games-type-holdem"},
    {"/cash_games_type_tabs/omaha", 10993, "dlg.mainlobby.btn-cash-games-type-omaha"},
    {"/cash_games_type_tabs/chinese", 10994, "dlg.mainlobby.btn-cash-games-type-chinese"},
    {"/cash_games_type_tabs/other", 10995, "dlg.mainlobby.btn-cash-games-type-other"},
};

// The place of each row's default tab: "all", and hold'em among the cash games.
int defaultPlace(CExtendedLobbyTabs::Row row) {
    // Pot places 0 to 2 each stand for a pot type in the lists' filter, so place 3 is the one that
    // limits nothing.
    return row == CExtendedLobbyTabs::Row::kPot ? 3 : 0;
}

}  // namespace

const std::vector<CExtendedLobbyTabs::RowDef>& CExtendedLobbyTabs::filterRows() {
    // Built on the first call and shared from then on. Each entry joins a group to its tab table
    // and setting key, so a new row needs an entry here as well as a case in group().
    static const std::vector<RowDef> rows = {
        {Row::kPot, kPotTypeTabRow, std::size(kPotTypeTabRow), LobbyExSettingKeys::kPotType},
        {Row::kScheduled, kScheduledTypeTabs, std::size(kScheduledTypeTabs),
         LobbyExSettingKeys::kScheduledType},
        {Row::kSng, kSngTypeTabs, std::size(kSngTypeTabs), LobbyExSettingKeys::kSnGType},
        {Row::kSpecialTourn, kSpecialTournTypeTabs, std::size(kSpecialTournTypeTabs),
         LobbyExSettingKeys::kSpecialTournType},
        {Row::kStakes, kStakesTabs, std::size(kStakesTabs), LobbyExSettingKeys::kStakes},
        {Row::kCashGames, kCashGamesTypeTabs, std::size(kCashGamesTypeTabs),
         LobbyExSettingKeys::kCashGamesType},
    };
    return rows;
}

CExtendedLobbyTabs::CExtendedLobbyTabs(IExtendedLobbyTabsHost& host, int kind,
                                       scl::IButtonEvents* events)
    : m_host(host) {
    // The group gets its full number of buttons at once, in places that the letter table and the
    // tab indexes count on. The letter lookups index this vector without a bounds check, so it
    // must hold at least as many buttons as there are letters.
    for (int i = 0; i < kGameTypeGroupSize; ++i)
        m_gameTabs.push_back(scl::IButton::create(kind, events));
    // Each known key gets an entry from the start, so that walking the bars finds null for one not
    // made yet.
    for (const int key : kBarKeys)
        m_tabBars[key] = nullptr;
}

CExtendedLobbyTabs::~CExtendedLobbyTabs() = default;

scl::CButtonsGroup& CExtendedLobbyTabs::group(Row row) {
    switch (row) {
        case Row::kPot:
            return m_potTypeGroup;
        case Row::kScheduled:
            return m_scheduledTypeGroup;
        case Row::kSng:
            return m_sngTypeGroup;
        case Row::kSpecialTourn:
            return m_specialTournTypeGroup;
        case Row::kStakes:
            return m_stakesGroup;
        case Row::kCashGames:
            break;
    }
    // The cash-games case leaves the switch to end here, so a value without a case of its own
    // would also get this group.
    return m_cashGamesTypeGroup;
}

scl::IButton* CExtendedLobbyTabs::gameTab(int index) const {
    return index >= 0 && index < static_cast<int>(m_gameTabs.size())
               ? m_gameTabs[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// ---- the build's end and the rebuild ----

void CExtendedLobbyTabs::fillFilterGroups(
    const std::function<scl::IButton*(const char*)>& buttonAt) {
    for (const RowDef& def : filterRows())
        fillSavedTabRowOnce(group(def.row), def.tabs, def.count, def.key, buttonAt);
}

void CExtendedLobbyTabs::checkDefaultTabs() {
    for (const RowDef& def : filterRows()) {
        scl::CButtonsGroup& tabs = group(def.row);
        // A tab that is already checked, such as a restored choice, is kept; the default fills in
        // only where nothing is checked.
        if (!tabs.checkedButton())
            tabs.checkByIndex(defaultPlace(def.row));
    }
}

void CExtendedLobbyTabs::finishBuild(bool rebuild) {
    // Only the first build restores the saved tab. After a rebuild the choices are put back
    // through checkPlaces and applyAfterRebuild, and reading the setting here would compete with
    // them.
    if (!rebuild) {
        restoreGameType();
        return;
    }
    remeasure();
}

void CExtendedLobbyTabs::remeasure() {
    // Unlike relayout(), this does not ask whether the window exists, so it belongs after the
    // controls have been built.
    m_layoutSections.snapshot();
    m_layoutSections.relayout();
}

void CExtendedLobbyTabs::restoreGameType() {
    // Without items no tab could match the saved id, and onGameTypeTab would then remove the
    // setting. Leaving early keeps the player's choice.
    if (m_gameTypeItems.empty())
        return;
    // The tab is checked first, since refreshLobbyMode reads the checked place; the row of that
    // tab comes last. selectGameTypeTab keeps the same order.
    onGameTypeTab(cc::CAppSettings().getInt(LobbyExSettingKeys::kGameType, kHoldemTab));
    // The restored tab's lists: grids, boxes, the first request and the refresh timer.
    refreshLobbyMode();
    applyCheckedRow();
}

// A row can have a checked tab whose sections were never shown or hidden to match. Running its
// handler with the id already checked brings the layout, the saved setting and the list into line.
// Tabs other than these three have no such row.
void CExtendedLobbyTabs::applyCheckedRow() {
    if (checkedAt(kTournamentsTabIndex) && m_scheduledTypeGroup.checkedButton())
        onScheduledTypeTab(m_scheduledTypeGroup.checkedId());
    else if (checkedAt(kSitAndGoTabIndex) && m_sngTypeGroup.checkedButton())
        onSitAndGoTypeTab(m_sngTypeGroup.checkedId());
    else if (checkedAt(kCashGamesTabIndex) && m_cashGamesTypeGroup.checkedButton())
        onCashGamesTypeTab(m_cashGamesTypeGroup.checkedId());
}

std::vector<int> CExtendedLobbyTabs::checkedPlaces() const {
    const scl::CButtonsGroup* const rows[] = {&m_potTypeGroup, &m_scheduledTypeGroup,
                                              &m_sngTypeGroup, &m_specialTournTypeGroup,
                                              &m_stakesGroup};
    std::vector<int> places = checkedTabPlaces(rows);
    // The game-type place goes in front, which gives the order that checkPlaces expects: game
    // type, pot, scheduled, sit-and-go, special tournaments, stakes. A row added to one of the two
    // must be added to the other at the same position. The cash-games row is in neither.
    places.insert(places.begin(), m_currentTab);
    return places;
}

void CExtendedLobbyTabs::checkPlaces(const std::vector<int>& places) {
    scl::CButtonsGroup* const rows[] = {&m_gameTypeTabs,          &m_potTypeGroup,
                                        &m_scheduledTypeGroup,    &m_sngTypeGroup,
                                        &m_specialTournTypeGroup, &m_stakesGroup};
    checkTabPlaces(rows, places);
}

void CExtendedLobbyTabs::applyAfterRebuild() {
    // The current place is brought up to date first, because the test for the tournaments tab
    // below depends on it.
    refreshLobbyMode();
    // The controls made again show as their nodes say: the tab's sections are applied again.
    if (m_gameTypeTabs.checkedButton())
        onGameTypeTab(m_gameTypeTabs.checkedId());
    // The scheduled row decides between the tournaments grid and the sit-and-go grid, which the
    // game-type tab alone does not settle.
    if (isTabAt(kTournamentsTabIndex) && m_scheduledTypeGroup.checkedButton())
        onScheduledTypeTab(m_scheduledTypeGroup.checkedId());
}

void CExtendedLobbyTabs::closeLayout() {
    for (auto& [key, bar] : m_tabBars) {
        CToggledControlsBarPanel* doomed = bar;
        // The entry is emptied before the bar is deleted, so nothing reached during the deletion
        // can find a dying bar in the map. The keys stay, ready for the next build.
        bar = nullptr;
        if (doomed)
            m_host.deleteBar(doomed);
    }
    // The bars' entries are gone from the sections with them.
    m_layoutSections = gui::CVLayout();
    // With no section ids left, onGameTypeTab skips its showing and hiding until sections are laid
    // out again.
    m_sectionIds.clear();
    m_rowSections.clear();
}

void CExtendedLobbyTabs::relayout() {
    if (m_host.windowCreated())
        m_layoutSections.relayout();
}

// ---- views ----

bool CExtendedLobbyTabs::isSitAndGoView() const {
    // The view is reached in two ways: by its own game-type tab, or by the sit-and-go tab in the
    // scheduled row of the tournaments tab. The second depends on m_currentScheduledTab, which
    // onScheduledTypeTab sets.
    return isTabAt(kSitAndGoTabIndex) ||
           (isTabAt(kTournamentsTabIndex) && m_currentScheduledTab == kScheduledSitAndGo);
}

bool CExtendedLobbyTabs::isTournamentsView() const {
    return isTabAt(kTournamentsTabIndex) || isSitAndGoView() || isMyTournamentsView() ||
           isSpinAndGoView() || isPromotionsView();
}

bool CExtendedLobbyTabs::isCashGamesType(int place) const {
    return isCashGamesView() && m_cashGamesTypeGroup.checkedIndex() == place;
}

bool CExtendedLobbyTabs::isCashGamesSubView() const {
    return isCashGamesHoldem() || isCashGamesOmaha() || isCashGamesChinese() || isCashGamesOther();
}

std::int32_t CExtendedLobbyTabs::gameTypeOfTab(const scl::IButton* tab) const {
    // A null tab ends the loop at once and gives 0, the same answer as for a button that is no
    // game tab.
    for (std::size_t i = 0; tab && i < std::size(kGameLetters); ++i)
        if (m_gameTabs[i].get() == tab)
            return kGameLetters[i];
    return 0;
}

scl::IButton* CExtendedLobbyTabs::tabOfGameType(std::int32_t letter) const {
    // Letter 0 has to be refused up front: the table holds a 0 at place 10, and the search would
    // otherwise return that button as if it were a game's tab.
    for (std::size_t i = 0; letter != 0 && i < std::size(kGameLetters); ++i)
        if (kGameLetters[i] == letter)
            return m_gameTabs[i].get();
    return nullptr;
}

std::int32_t CExtendedLobbyTabs::currentGameType() const {
    // A negative place means that no tab is current, which counts as no game.
    return m_currentTab < 0 ? 0 : gameTypeOfTab(m_gameTypeTabs.buttonAt(m_currentTab));
}

// ---- choices ----

bool CExtendedLobbyTabs::checkedAt(int index) const {
    scl::IButton* tab = m_gameTypeTabs.buttonAt(index);
    // Asks the group itself rather than m_currentTab, so the answer already holds between checking
    // a tab and refreshLobbyMode.
    return tab && tab->window().isCreated() && m_gameTypeTabs.checkedButton() == tab;
}

bool CExtendedLobbyTabs::onTabClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id >= kFirstGameTypeTab && id <= kLastGameTypeTab) {
        selectGameTypeTab(id);
        return true;
    }
    struct Handler {
        int first;
        int last;
        void (CExtendedLobbyTabs::*choose)(int);
    };
    // The ranges do not overlap, so the order of the entries does not matter. Id 10977 falls
    // within 10975 to 10980 and goes to onSitAndGoTypeTab.
    static constexpr Handler kHandlers[] = {
        {10929, 10932, &CExtendedLobbyTabs::onPotTypeTab},
        {10981, 10984, &CExtendedLobbyTabs::onSpecialTournamentTypeTab},
        {10960, 10964, &CExtendedLobbyTabs::onStakesTab},
        {kScheduledFirstId, kScheduledSpecialId, &CExtendedLobbyTabs::onScheduledTypeTab},
        {kSngAllId, kSngSpecialId, &CExtendedLobbyTabs::onSitAndGoTypeTab},
        {kCashHoldemId, kCashOtherId, &CExtendedLobbyTabs::onCashGamesTypeTab},
    };
    for (const Handler& handler : kHandlers)
        if (id >= handler.first && id <= handler.last) {
            (this->*handler.choose)(id);
            return true;
        }
    // False tells the caller that the button belongs to none of the rows.
    return false;
}

void CExtendedLobbyTabs::selectGameTypeTab(int id) {
    // A click on the tab already checked does nothing, so it causes no new request and no change
    // of layout.
    if (m_gameTypeTabs.checkedId() == id)
        return;
    onGameTypeTab(id);
    refreshLobbyMode();
    // The row handlers come after refreshLobbyMode because they end by refreshing the list or
    // showing a cash game, and the new tab must be the current one by then.
    if (checkedAt(kTournamentsTabIndex))
        onScheduledTypeTab(m_scheduledTypeGroup.checkedId());
    else if (checkedAt(kSitAndGoTabIndex))
        onSitAndGoTypeTab(m_sngTypeGroup.checkedId());
    else if (checkedAt(kCashGamesTabIndex))
        onCashGamesTypeTab(m_cashGamesTypeGroup.checkedId());
    m_host.updateBanner();
}

void CExtendedLobbyTabs::refreshLobbyMode() {
    const int old = m_currentTab;
    m_currentTab = m_gameTypeTabs.checkedIndex();
    // The new place is stored before the host is told, so that its questions about the view are
    // answered for the new tab. The flag is false when the place did not change, as on a repeated
    // call.
    m_host.followLobbyMode(m_currentTab != old);
}

void CExtendedLobbyTabs::showSection(const char* name, bool shown) {
    const auto found = m_sectionOf.find(name);
    // A name that was not laid out is passed over, so callers need not know which sections the
    // skin has. Nothing moves until relayout(), which lets several sections change in one go.
    if (found == m_sectionOf.end())
        return;
    if (shown)
        m_layoutSections.showGroup(found->second);
    else
        m_layoutSections.hideGroup(found->second);
}

bool CExtendedLobbyTabs::sectionIs(int sectionId, const char* name) const {
    const auto found = m_sectionOf.find(name);
    return found != m_sectionOf.end() && found->second == sectionId;
}

void CExtendedLobbyTabs::onGameTypeTab(int id) {
    CGameTypeTab* chosen = nullptr;
    for (const auto& item : m_gameTypeItems) {
        // A button that is missing or not created counts as -1 and so cannot match a real control
        // id.
        const int buttonId = item->tabButton && item->tabButton->window().isCreated()
                                 ? item->tabButton->window().controlId()
                                 : -1;
        if (buttonId == id) {
            chosen = item.get();
            break;
        }
    }
    // An id that fits no tab, such as a saved one that is no longer laid out, is removed from the
    // settings, and the checked tab stays as it is.
    if (!chosen) {
        cc::CAppSettings().remove(LobbyExSettingKeys::kGameType);
        return;
    }
    std::vector<int> shown = chosen->groupIds;
    scl::IButton* target = chosen->tabButton;
    // A tab with a remembered child opens that child: the child is checked and saved in its place,
    // and its item supplies the sections to show.
    if (chosen->firstChildButton) {
        target = chosen->firstChildButton;
        m_gameTypeTabs.check(target);
        if (target->window().isCreated())
            cc::CAppSettings().setInt(LobbyExSettingKeys::kGameType, target->window().controlId());
        for (const auto& item : m_gameTypeItems)
            if (item->tabButton == target && item.get() != chosen)
                shown = item->groupIds;
    } else {
        m_gameTypeTabs.check(chosen->tabButton);
        // A chosen family tab records itself with its opener, so the next click on the opener
        // returns to this family instead of the first one.
        if (chosen->opener)
            chosen->opener->firstChildButton = chosen->tabButton;
        cc::CAppSettings().setInt(LobbyExSettingKeys::kGameType, id);
    }
    // The menu tab of the chosen family stays marked beside the checked family tab.
    const CGameTypeTab* menu = chosen->firstChildButton ? chosen : chosen->opener;
    // Each created button is set either way, which takes the mark off the previous menu tab. With
    // neither a child nor an opener the menu is null and no button stays marked.
    for (const auto& item : m_gameTypeItems)
        if (item->tabButton && item->tabButton->window().isCreated())
            m_gameTypeTabs.setHighlighted(item->tabButton, item.get() == menu);

    // A family tab on the bar's other page turns the bar, without animation.
    for (auto& [key, bar] : m_tabBars) {
        if (!bar || !target->window().isCreated())
            continue;
        const scl::IControl* control = &target->control();
        // The bar is turned only when it shows the other page, so a tab already in view causes no
        // change.
        if (bar->isOnCollapsedPage(control) && !bar->isCollapsed())
            bar->collapse(false);
        else if (bar->isOnExpandedPage(control) && bar->isCollapsed())
            bar->showMorePage(false);
    }

    if (!shown.empty() && !m_sectionIds.empty()) {
        // Compares the tab at a place with the id passed in; an absent or not yet created button
        // gives false.
        const auto chosenIs = [this, id](int index) {
            scl::IButton* tab = m_gameTypeTabs.buttonAt(index);
            return tab && tab->window().isCreated() && tab->window().controlId() == id;
        };
        const bool holdem = chosenIs(0);
        const bool tournaments = chosenIs(kTournamentsTabIndex);
        const bool sitAndGo = chosenIs(kSitAndGoTabIndex);
        const bool spin = chosenIs(kSpinAndGoTabIndex);
        const bool mine = chosenIs(kMyTournamentsTabIndex);
        const bool cash = chosenIs(kCashGamesTabIndex);
        const bool promotions = chosenIs(kPromotionsTabIndex);
        for (const int section : m_sectionIds) {
            // Membership in the tab's own groups is the starting point, and the named sections
            // below add to it. For hold'em the pot, stakes and action sections are shown even when
            // its groups leave them out, while the scheduled and sit-and-go rows need membership.
            const bool member = std::find(shown.begin(), shown.end(), section) != shown.end();
            bool on = member;
            if (section == m_mainRowSection)
                on = true;
            else if (sectionIs(section, "pot"))
                on = holdem || mine || member;
            else if (sectionIs(section, "scheduled"))
                on = tournaments || member;
            else if (sectionIs(section, "sng"))
                on = sitAndGo || member;
            else if (sectionIs(section, "cash") || sectionIs(section, "cash-panel"))
                on = cash || member;
            else if (sectionIs(section, "spin-panel"))
                on = spin || member;
            else if (sectionIs(section, "stakes"))
                on = (tournaments || sitAndGo || spin || cash || promotions) ? member : true;
            else if (sectionIs(section, "action"))
                on = (spin || cash) ? member : true;
            if (on)
                m_layoutSections.showGroup(section);
            else
                m_layoutSections.hideGroup(section);
        }
    }
    relayout();
}

void CExtendedLobbyTabs::applyTabGroup(scl::CButtonsGroup& group, int id, const char* key) {
    // The list is filtered again only when chooseSavedTab reports true. These rows change no
    // sections, so no relayout is needed.
    if (chooseSavedTab(group, id, key, false))
        m_host.refreshList();
}

void CExtendedLobbyTabs::onPotTypeTab(int id) {
    applyTabGroup(m_potTypeGroup, id, LobbyExSettingKeys::kPotType);
}

void CExtendedLobbyTabs::onSpecialTournamentTypeTab(int id) {
    applyTabGroup(m_specialTournTypeGroup, id, LobbyExSettingKeys::kSpecialTournType);
}

void CExtendedLobbyTabs::onStakesTab(int id) {
    applyTabGroup(m_stakesGroup, id, LobbyExSettingKeys::kStakes);
}

void CExtendedLobbyTabs::onScheduledTypeTab(int id) {
    chooseSavedTab(m_scheduledTypeGroup, id, LobbyExSettingKeys::kScheduledType, true);
    // This must be set before the refresh below, because isSitAndGoView reads it to tell which
    // kind of list is shown.
    m_currentScheduledTab = m_scheduledTypeGroup.checkedIndex();
    const bool sitAndGo = id == kScheduledSitAndGoId;
    showSection("/tournaments-grid", !sitAndGo);
    showSection("/sitandgo-grid", sitAndGo);
    m_host.enableSitAndGoGrid(sitAndGo);
    // Stakes are offered for these two tabs alone, in step with the lists' filter, which ignores
    // the stakes of all, freeroll and special.
    if (id == kScheduledRegularId || id == kScheduledSatelliteId) {
        showSection("stakes", true);
        showSection("special", false);
    } else if (id == kScheduledSpecialId) {
        showSection("stakes", false);
    } else {
        showSection("stakes", false);
        showSection("special", false);
    }
    // One relayout after the last section change is enough; the list is refreshed once the grid
    // that shows it is in place.
    relayout();
    m_host.refreshList();
}

void CExtendedLobbyTabs::onSitAndGoTypeTab(int id) {
    chooseSavedTab(m_sngTypeGroup, id, LobbyExSettingKeys::kSnGType, true);
    if (id == kSngAllId || id == kSngSatelliteId) {
        showSection("stakes", false);
        showSection("special", false);
    } else if (id == kSngSpecialId) {
        // Ids 10976 to 10978, the tabs by table size, are the ones that offer stakes; an id
        // outside the row changes no section.
        showSection("stakes", false);
    } else if (id > kSngAllId && id < kSngSatelliteId) {
        showSection("special", false);
        showSection("stakes", true);
    }
    relayout();
    m_host.refreshList();
}

void CExtendedLobbyTabs::onCashGamesTypeTab(int id) {
    chooseSavedTab(m_cashGamesTypeGroup, id, LobbyExSettingKeys::kCashGamesType, true);
    const bool known = id >= kCashHoldemId && id <= kCashOtherId;
    if (known) {
        // The first three types use the panel and the fourth uses the tables grid, so exactly one
        // of the two is shown.
        showSection("cash-panel", id != kCashOtherId);
        showSection("/game-tables-grid", id == kCashOtherId);
    }
    relayout();
    static constexpr std::int32_t kPanelGames[] = {'H', 'O', 'I', 'S'};
    // The index is the distance from the first id: 10994 less 10992 is 2, which gives 'I'. An id
    // outside the row passes 0 instead of reading beyond the table.
    m_host.showCashGame(known ? kPanelGames[id - kCashHoldemId] : 0);
}

}  // namespace Zevaz::forms
