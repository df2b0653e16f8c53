// The lobby base's game-type tabs and the tab rows they show.

#include <map>
#include <utility>
#include <vector>

#include "dialogs/utils/GameTexts.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/MainLobbyBase.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/SavedTabGroup.h"
#include "lobby/shared/TabRowValues.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The game-type buttons: place in the rows (index), text key, letter, page kind, the view
// that must be registered for it, and its button member.
struct GameTypeButtonDef {
    int index;
    const char* key;
    std::int32_t letter;
    std::int32_t kind;
    // Serves as an index into m_viewKeys. Menu rows carry kViewCount, which is no view to look up,
    // so code that reads the key has to pass over menus first.
    CMainLobbyBase::EView view;
    // Index into m_gameTypeButtons. It is separate from the place in the rows: the mixed button
    // has place 36 but member 29.
    int member;
};
// A menu is a row whose kind and letter are both 0. Letter 0 alone is not enough, since the
// all-tables, tournament and sit-and-go buttons have it too but a nonzero kind. The places are
// sorted again by the std::map rows, so a new button's position on screen follows from its index
// and not from its line here.
const GameTypeButtonDef kGameTypeButtons[] = {
    {2, "dlg.mainlobby.btn-gt-all", 0, 2, CMainLobbyBase::kAllTablesView, 0},
    {3, "dlg.mainlobby.btn-gt-holdem", 'H', 1, CMainLobbyBase::kCashTablesView, 1},
    {4, "dlg.mainlobby.btn-omaha-menu", 0, 0, CMainLobbyBase::kViewCount, 24},
    {5, "dlg.mainlobby.btn-gt-omaha", 'O', 1, CMainLobbyBase::kCashTablesView, 2},
    {6, "dlg.mainlobby.btn-gt-omaha-hl", 'P', 1, CMainLobbyBase::kCashTablesView, 3},
    {7, "dlg.mainlobby.btn-gt-omaha-5", 'X', 1, CMainLobbyBase::kCashTablesView, 4},
    {8, "dlg.mainlobby.btn-gt-omaha-5-hl", 'G', 1, CMainLobbyBase::kCashTablesView, 5},
    {11, "dlg.mainlobby.btn-gt-courchevel", 'Y', 1, CMainLobbyBase::kCashTablesView, 6},
    {13, "dlg.mainlobby.btn-stud-menu", 0, 0, CMainLobbyBase::kViewCount, 25},
    {14, "dlg.mainlobby.btn-gt-stud7", 'S', 1, CMainLobbyBase::kCashTablesView, 7},
    {15, "dlg.mainlobby.btn-gt-stud7-hl", 'T', 1, CMainLobbyBase::kCashTablesView, 8},
    {16, "dlg.mainlobby.btn-gt-razz", 'R', 1, CMainLobbyBase::kCashTablesView, 9},
    {17, "dlg.mainlobby.btn-chinese-menu", 0, 0, CMainLobbyBase::kViewCount, 26},
    {18, "dlg.mainlobby.btn-gt-chinese", 'N', 1, CMainLobbyBase::kChineseTablesView, 10},
    {19, "dlg.mainlobby.btn-gt-chinese-of", 'F', 1, CMainLobbyBase::kOpenFaceTablesView, 11},
    {21, "dlg.mainlobby.btn-gt-chinese-of-pineapple", 'I', 1, CMainLobbyBase::kOpenFaceTablesView,
     13},
    {22, "dlg.mainlobby.btn-gt-chinese-of-27-pineapple", 'L', 1,
     CMainLobbyBase::kOpenFaceTablesView, 14},
    {23, "dlg.mainlobby.btn-gt-chinese-of-pineapple-progr", 'M', 1,
     CMainLobbyBase::kOpenFaceTablesView, 15},
    {24, "dlg.mainlobby.btn-lowball-menu", 0, 0, CMainLobbyBase::kViewCount, 27},
    {26, "dlg.mainlobby.btn-gt-27td", 'D', 1, CMainLobbyBase::kCashTablesView, 16},
    {27, "dlg.mainlobby.btn-gt-badugi", 'B', 1, CMainLobbyBase::kCashTablesView, 17},
    {28, "dlg.mainlobby.btn-gt-badeucy", 'E', 1, CMainLobbyBase::kCashTablesView, 18},
    {29, "dlg.mainlobby.btn-gt-badacey", 'C', 1, CMainLobbyBase::kCashTablesView, 19},
    {33, "dlg.mainlobby.btn-gt-tourn", 0, 5, CMainLobbyBase::kTournamentsView, 20},
    {34, "dlg.mainlobby.btn-gt-sit-n-go", 0, 6, CMainLobbyBase::kSitAndGoView, 21},
    {36, "dlg.mainlobby.btn-gt-mixed", '#', 1, CMainLobbyBase::kCashTablesView, 29},
};

// The families: their menu's index (also the toggle bar's key) and their rows' indexes.
struct Family {
    int menu;
    int first;
    int last;
};
// Ranges are inclusive and may have gaps: 5 to 12 covers the table's places 5, 6, 7, 8 and 11. The
// menu's own index lies outside its range, so a menu never counts as a member of its family.
const Family kFamilies[] = {{4, 5, 12}, {13, 14, 16}, {17, 18, 23}, {24, 25, 29}};

// Place 7 gives the family of menu 4, while places such as 3 or 33 belong to no family and give
// null, which sends the button to the top row.
const Family* familyOf(int index) {
    for (const Family& family : kFamilies)
        if (index >= family.first && index <= family.last)
            return &family;
    return nullptr;
}

}  // namespace

// Runs before the buttons are made, because createGameTypeButtons fills these bars and reads the
// page states collected here. A state is written only for a bar that already existed and is kept,
// so a first build leaves the map as it came in.
void CMainLobbyBase::createGameTypeTabBars(std::map<int, bool>& states) {
    static const std::pair<int, const char*> kBars[] = {{-1, "/gtype-tab-bar-root"},
                                                        {4, "/gtype-tab-bar-omaha"},
                                                        {13, "/gtype-tab-bar-stud"},
                                                        {17, "/gtype-tab-bar-chinese"},
                                                        {24, "/gtype-tab-bar-lowball"}};
    gui::CResLoader& loader = getResLoader();
    for (const auto& [key, node] : kBars) {
        // The subscript adds an empty pointer for a key that has no bar yet, so m_bars can hold
        // nulls and loops over it must test for them.
        std::unique_ptr<CToggledControlsBarPanel>& bar = m_bars[key];
        if (!loader.hasNode(nodePath(node))) {
            if (bar) {
                // The map's pointer gives up ownership before the panel is handed on, so the
                // unique_ptr will not destroy it a second time, and the key is left with a null
                // bar.
                gui::IZevazPanel* panel = bar.release();
                deletePanel(panel);
            }
            continue;
        }
        // The page state has to be read while the bar still has its controls. The bar object
        // itself is reused and only emptied, so pointers to it stay valid over a rebuild.
        if (bar) {
            states[key] = bar->isMoreButtonShown();
            bar->clearControls();
        } else {
            bar = std::make_unique<CToggledControlsBarPanel>(
                dataModel(), pump(), nodePath(node),
                [this]() -> gui::CResLoader& { return getResLoader(); });
            // The unique_ptr in m_bars owns the panel, so the panel must not delete itself and
            // leave that pointer dangling.
            bar->setDeleteWhenFinished(false);
        }
        loader.createPanel(this, -1, 0, bar.get());
    }
}

// Works in three steps: make an entry for each button with a registered view, sort the entries
// into a top row and family rows, then create the controls row by row. With rebuild set, only the
// controls, texts and bars are renewed; the new entries are dropped at the end, and m_entries, the
// layout rows and result stay as they were.
void CMainLobbyBase::createGameTypeButtons(std::map<int, CGameTypeButtonEntry*>& result,
                                           bool rebuild, const std::map<int, bool>& states) {
    // Owns the entries while top and families hold plain pointers to them. Growth of the vector
    // moves only the unique_ptrs, so those pointers stay valid.
    std::vector<std::unique_ptr<CGameTypeButtonEntry>> made;
    std::map<int, CGameTypeButtonEntry*> top;
    std::map<int, std::map<int, CGameTypeButtonEntry*>> families;
    for (const GameTypeButtonDef& def : kGameTypeButtons) {
        // This test must come before the m_viewKeys lookup, because menus have kViewCount as their
        // view.
        if (def.kind == 0 && def.letter == 0)
            continue;  // menus are made below
        // Key 0 means the view is not registered, and its buttons are left out. Without the
        // open-face view, for example, places 19, 21, 22 and 23 drop out and family 17 keeps only
        // place 18.
        const int viewKey = m_viewKeys[static_cast<std::size_t>(def.view)];
        if (viewKey == 0)
            continue;
        auto entry = std::make_unique<CGameTypeButtonEntry>();
        entry->tabButton = m_gameTypeButtons[static_cast<std::size_t>(def.member)].get();
        entry->key = def.key;
        entry->kind = def.kind;
        entry->letter = def.letter;
        entry->groupIds.push_back(viewKey);
        if (const Family* family = familyOf(def.index))
            families[family->menu][def.index] = entry.get();
        else
            top[def.index] = entry.get();
        made.push_back(std::move(entry));
    }
    std::vector<int> familyRows;
    for (const Family& family : kFamilies) {
        // A family with no members gets an empty map here, and then neither a menu nor a row.
        auto& members = families[family.menu];
        // A menu is worth having only from two members on. A single member goes straight to the
        // top row under its own index, so with only place 18 left in family 17 that button stands
        // where the menu would be.
        if (members.size() >= 2) {
            // The search always succeeds, since each menu index in kFamilies (4, 13, 17, 24) has a
            // row in the table. A new family needs its menu row there too, or the pointer used
            // below stays null.
            const GameTypeButtonDef* menuDef = nullptr;
            for (const GameTypeButtonDef& def : kGameTypeButtons)
                if (def.index == family.menu)
                    menuDef = &def;
            auto menu = std::make_unique<CGameTypeButtonEntry>();
            menu->tabButton = m_gameTypeButtons[static_cast<std::size_t>(menuDef->member)].get();
            menu->key = menuDef->key;
            // The member with the lowest index is the menu's first target. selectGameType later
            // replaces it with the member chosen last.
            menu->firstChildButton = members.begin()->second->tabButton;
            top[family.menu] = menu.get();
            made.push_back(std::move(menu));
            familyRows.push_back(family.menu);
        } else if (members.size() == 1) {
            top[members.begin()->first] = members.begin()->second;
        }
    }
    // Only top-row entries get an ownerButton. Family members get an opener in buildRow instead,
    // and selectGameType uses whichever applies to find the button to press.
    for (auto& [index, entry] : top)
        entry->ownerButton = entry->tabButton;

    gui::CResLoader& loader = getResLoader();
    // Runs on across all rows, so ids follow build order: with every view registered the Omaha row
    // takes offsets 0 to 4, the stud row 5 to 7, and the top row starts at 17. These ids are
    // stored under Lobby/GameType, so a change in the order changes which button a stored number
    // means.
    int created = 0;
    const auto buildRow = [&](std::map<int, CGameTypeButtonEntry*>& row, bool isTop, int barKey) {
        // The top row never uses a bar. A family row whose bar is null puts its buttons straight
        // into the layout group, as the top row does.
        CToggledControlsBarPanel* bar = isTop ? nullptr : toggleBar(barKey);
        gui::CVLayoutGroupSpec content;
        std::size_t k = 0;
        for (auto& [index, entry] : row) {
            // The node path is built from the 1-based position and the size of the row, not from
            // the table index, so a button's node changes when a neighbour is left out.
            const std::string path = gameTypeTabNode(false, ++k, row.size(), 0, isTop);
            loader.createButton(this, kFirstGameTypeId + created++, nodePath(path.c_str()), 0x0B,
                                {}, entry->tabButton);
            entry->tabButton->window().setText(getString(entry->key));
            if (bar)
                bar->addControl(&entry->tabButton->control(), true);
            else
                content.items.emplace_back(&entry->tabButton->window(), false, true);
        }
        // The layout sees the bar as one item and the bar arranges its own buttons. Only a saved
        // state of false changes the page; a missing or true state leaves the bar as it is.
        if (bar) {
            content.items.emplace_back(bar, false, true);
            const auto state = states.find(barKey);
            if (state != states.end() && !state->second)
                bar->showMorePage(false);
        }
        // The layout groups of the first build still point to the same button and bar objects, so
        // a second group would list them twice. The content collected above is discarded.
        if (rebuild)
            return;
        const int key = m_rows.layout().insertGroupFirst(std::move(content));
        m_rows.addRowKey(key);
        if (isTop)
            m_rows.keys().top = key;
        CGameTypeButtonEntry* const menu = isTop ? nullptr : menuOfRow(top, row);
        for (auto& [index, entry] : row) {
            // The opener is null in the top row. Each entry now holds its row's key behind its
            // view key, if it has one, and this list is what showRowsFor receives when the button
            // is chosen.
            entry->opener = menu;
            entry->groupIds.push_back(key);
        }
    };
    // Family rows are inserted before the top row. As each goes in with insertGroupFirst, this
    // order matters for where the rows end up.
    for (const int menu : familyRows)
        buildRow(families[menu], false, menu);
    if (!top.empty())
        buildRow(top, true, -1);
    if (rebuild)
        return;  // the entries of the first build stay in force
    // Entries in registration order: the family rows, then the top row.
    for (const int menu : familyRows)
        for (auto& [index, entry] : families[menu])
            for (auto& owned : made)
                if (owned.get() == entry)
                    m_entries.push_back(std::move(owned));
    // An entry already moved out leaves a null pointer in made, so it cannot match again. A
    // family's single member is found here, because its family is not in familyRows.
    for (auto& [index, entry] : top)
        for (auto& owned : made)
            if (owned.get() == entry)
                m_entries.push_back(std::move(owned));
    // The caller gets plain pointers to top-row entries that m_entries owns, valid only as long as
    // those entries are kept.
    result = top;
}

// Adds a row for each sub-tab group that has a live button, in the order of the calls below, and
// then one row for the filter controls. A group without live buttons gets no row, and its stored
// key is not touched.
void CMainLobbyBase::buildTabRowLayout() {
    const auto addRow = [this](scl::CButtonsGroup& group, int& key) {
        if (!group.hasLiveButton())
            return;
        gui::CVLayoutGroupSpec content;
        for (int i = 0; i < group.size(); ++i)
            if (group.buttonAt(i)->window().isCreated())
                content.items.emplace_back(&group.buttonAt(i)->window(), false, true);
        key = m_rows.layout().addGroup(std::move(content));
        m_rows.addRowKey(key);
    };
    addRow(potTypeGroup(), m_rows.keys().pot);
    addRow(scheduledTypeGroup(), m_rows.keys().scheduled);
    addRow(sngTypeGroup(), m_rows.keys().sng);
    addRow(specialTournTypeGroup(), m_rows.keys().special);
    addRow(stakesGroup(), m_rows.keys().stakes);
    addRow(groupActivityGroup(), m_rows.keys().groupActivity);
    gui::CVLayoutGroupSpec misc;
    const auto add = [&misc](scl::IWindow& window) {
        if (window.isCreated())
            misc.items.emplace_back(&window, false, true);
    };
    add(m_controls->st("/st-filter-background").window());
    add(m_controls->chk("/chkusefilter").window());
    add(m_controls->btn("/btn_filter").window());
    add(m_nameFilter->window());
    // The play-money button and the money tabs stay out: the layout loading always hides them,
    // and a hidden control of a stacked group would still pull the rows to its place.
    if (!misc.items.empty()) {
        m_rows.keys().misc = m_rows.layout().addGroup(std::move(misc));
        m_rows.addRowKey(m_rows.keys().misc);
    }
}

void CMainLobbyBase::showRowsFor(int chosenId, const std::vector<int>& groupKeys) {
    // Gives -1 when the entry is missing or its button has no window, for instance because its
    // view is not registered.
    const auto idOf = [this](const char* key) {
        for (const auto& entry : m_entries)
            if (entry->key == key && entry->tabButton->window().isCreated())
                return entry->tabButton->window().controlId();
        return -1;
    };
    const int tournId = idOf("dlg.mainlobby.btn-gt-tourn");
    const int sngId = idOf("dlg.mainlobby.btn-gt-sit-n-go");
    // Despite its name, the flag is also set for the tournament and sit-and-go buttons. Otherwise
    // it needs an entry with an opener or a menu: Omaha in a family row sets it, Hold'em in the
    // top row does not.
    bool familyChoice = chosenId == tournId || chosenId == sngId;
    for (const auto& entry : m_entries)
        if (entry->tabButton->window().isCreated() &&
            entry->tabButton->window().controlId() == chosenId &&
            (entry->opener || (entry->kind == 0 && entry->letter == 0)))
            familyChoice = true;
    m_rows.showFor({chosenId, tournId, sngId, familyChoice}, groupKeys);
}

// Moves the pressed look, the checked button, the saved id and the visible rows to the choice, but
// does not load lists; applyGameTypeSelection does that from the checked button. An id without a
// live button only clears the saved setting and leaves the current choice alone.
void CMainLobbyBase::selectGameType(int id) {
    CGameTypeButtonEntry* entry = nullptr;
    for (const auto& e : m_entries)
        if (e->tabButton->window().isCreated() && e->tabButton->window().controlId() == id) {
            entry = e.get();
            break;
        }
    if (!entry) {
        cc::CAppSettings().remove("Lobby/GameType");
        return;
    }
    // The pressed look: the top-row button of the choice.
    scl::IButton* pressed = entry->opener ? entry->opener->tabButton : entry->ownerButton;
    // All entries are visited so that the previously pressed button loses its highlight.
    for (const auto& e : m_entries)
        gameTypeGroup().setHighlighted(e->tabButton, e->tabButton == pressed);
    std::vector<int> groupKeys;
    scl::IButton* checked = entry->tabButton;
    // A menu is never checked itself when it has a child: the child is checked, and its group keys
    // are used, since the menu's own keys do not include the family row.
    if (entry->kind == 0 && entry->letter == 0 && entry->firstChildButton) {
        checked = entry->firstChildButton;
        for (const auto& e : m_entries)
            if (e->tabButton == checked)
                groupKeys = e->groupIds;
    } else {
        // The menu remembers this member. After a choice of five-card Omaha and then Hold'em, a
        // click on the Omaha menu brings five-card Omaha back.
        if (entry->opener)
            entry->opener->firstChildButton = entry->tabButton;
        groupKeys = entry->groupIds;
    }
    gameTypeGroup().check(checked);
    // For a menu this stores the id of the child that was checked, not the id that was clicked.
    if (checked->window().isCreated())
        cc::CAppSettings().setInt("Lobby/GameType", checked->window().controlId());
    // A button on a bar brings the bar's page that holds it.
    for (const auto& [key, bar] : m_bars) {
        if (!bar)
            continue;
        if (bar->isOnCollapsedPage(&checked->control()) && !bar->isCollapsed())
            bar->collapse(false);
        else if (bar->isOnExpandedPage(&checked->control()) && bar->isCollapsed())
            bar->expand(false);
    }
    showRowsFor(checked->window().isCreated() ? checked->window().controlId() : id, groupKeys);
}

// Takes the choice from the checked button of the group, so selectGameType has to run first. It
// clears the lists, sets the filter controls for the page type, fills the lists again and finally
// updates count and layout.
void CMainLobbyBase::applyGameTypeSelection() {
    m_tab = {};
    const CGameTypeButtonEntry* found = nullptr;
    if (scl::IButton* checked = gameTypeGroup().checkedButton())
        for (const auto& entry : m_entries)
            if (entry->tabButton == checked) {
                // A checked menu stands for no page, so found stays null, m_tab keeps its default
                // value and the lists are not cleared or refilled.
                if (entry->kind != 0 || entry->letter != 0)
                    found = entry.get();
                break;
            }
    // Set only in count mode, when the tournaments or the first game-type letter have not been
    // asked for yet. It holds back the tables refill below; the tournament branch does not look at
    // it.
    bool notReady = false;
    if (found) {
        m_tab = found->tab();
        if (withCountMode())
            notReady = !m_lists->asked(CLobbyBaseLists::kTournamentsKey) ||
                       !m_lists->asked(utils::gameTypeLetterSet().front());
        m_timers->stopListTimer();
        m_lists->tables().clear();
        m_lists->forgetTournaments();
        updateListViews();
    }
    const auto showBox = [this](const char* path, bool on) {
        if (m_controls->has(path))
            m_controls->chk(path).window().show(on);
    };
    if (m_tab.isTournamentPage()) {
        m_lists->setSelectedTournament(CTournamentInfoEx());
        if (m_controls->has("/chkusefilter")) {
            // The my-tournaments test comes first, then sit-and-go; every other tournament page
            // uses the general filter. The box thus shows the state of the filter that belongs to
            // the page.
            const utils::TTFilter* filter =
                m_tab.isMyTournamentsPage()
                    ? static_cast<utils::TTFilter*>(utils::TTFilterPlayerTournaments::instance())
                : m_tab.isSitAndGoPage()
                    ? static_cast<utils::TTFilter*>(utils::TTFilterSitAngGoTournaments::instance())
                    : utils::TTFilterTournaments::tournamentsInstance();
            m_controls->chk("/chkusefilter").setChecked(filter->active, false);
        }
        showBox("/chkhidefull", false);
        showBox("/chk-hide-empty", false);
        showBox("/chkshowreg", true);
        showBox("/chkhideplaymoney", false);
        if (m_nameFilter->window().isCreated())
            m_nameFilter->window().show(true);
        if (found) {
            onTournamentsListReceived();
            if (m_tab.isMyTournamentsPage())
                onMyTablesChanged();
        }
    } else {
        showBox("/chkhidefull", true);
        showBox("/chk-hide-empty", true);
        showBox("/chkshowreg", false);
        showBox("/chkhideplaymoney", false);
        if (m_controls->has("/chkusefilter")) {
            const utils::TTFilter* filter =
                m_tab.isChinesePage()    ? utils::TTFilterTables::chineseTablesInstance()
                : m_tab.isOpenFacePage() ? utils::TTFilterTables::chineseOFTablesInstance()
                                         : utils::TTFilterTables::tablesInstance();
            m_controls->chk("/chkusefilter").setChecked(filter->active, false);
        }
        if (m_nameFilter->window().isCreated())
            m_nameFilter->window().show(false);
        if (found && !notReady)
            onTablesListReceived(0);
    }
    // Taken after the refill above, so that the button shows the rows of the new page and not
    // those just cleared.
    const auto count = static_cast<int>(m_tab.isTournamentPage() ? m_lists->tournaments().rowCount()
                                                                 : m_lists->tables().rowCount());
    setCurrentButtonCount(count >= 1, count);
    m_rows.layout().relayout();
    onConnectionStateChanged(nullptr);
    refresh();
}

// The entry is found by comparing tab states, not ids. The loop does not stop at a match, so if
// several entries compare equal the last one gets the count.
void CMainLobbyBase::setGameTypeButtonCount(bool showCount, int count, const CLobbyTabState& tab) {
    CGameTypeButtonEntry* entry = nullptr;
    for (const auto& e : m_entries)
        if (e->tab() == tab)
            entry = e.get();
    if (!entry || !entry->tabButton->window().isCreated())
        return;
    // The text is built from the key each time, so a new count replaces the old one instead of
    // being added to it.
    const CStringUtf8 name = getString(entry->key);
    // The button shows its text as plain text, the count in decimal.
    entry->tabButton->window().setText(
        showCount && withCountMode()
            ? getStringWithArgs2(kWithCountKey, name, CStringUtf8(std::to_string(count).c_str()))
            : name);
}

void CMainLobbyBase::onGameTypeButtonChosen(int id) {
    // A menu's id differs from the checked id of its child, so a click on the menu of the current
    // family still runs the whole selection again.
    if (id == gameTypeGroup().checkedId())
        return;
    selectGameType(id);
    applyGameTypeSelection();
    const auto isChecked = [this](const char* key) {
        for (const auto& entry : m_entries)
            if (entry->key == key && entry->tabButton->window().isCreated())
                return entry->tabButton->window().controlId() == gameTypeGroup().checkedId();
        return false;
    };
    // Choosing the page sets the rows by game type only. Selecting the current sub-tab again
    // brings the stakes and special rows in line with it; the sit-and-go case below works the same
    // way.
    if (isChecked("dlg.mainlobby.btn-gt-tourn") && scheduledTypeGroup().hasLiveButton())
        selectScheduledType(scheduledTypeGroup().checkedId());
    if (isChecked("dlg.mainlobby.btn-gt-sit-n-go") && sngTypeGroup().hasLiveButton())
        selectSnGType(sngTypeGroup().checkedId());
}

namespace {

// A plain sub-tab: checks the tab, filters again and keeps the choice.
template <class Lobby>
void selectSubTab(Lobby& lobby, scl::CButtonsGroup& group, int id, const char* key) {
    // Filters only when chooseSavedTab returns true, so a choice it turns down costs no new pass
    // over the lists.
    if (chooseSavedTab(group, id, key, false))
        lobby.refilterLists();
}

}  // namespace

void CMainLobbyBase::selectMoneyType(int id) {
    selectSubTab(*this, moneyTypeGroup(), id, "Lobby/MoneyType");
}
void CMainLobbyBase::selectPotType(int id) {
    selectSubTab(*this, potTypeGroup(), id, "Lobby/PotType");
}
void CMainLobbyBase::selectSpecialTournType(int id) {
    selectSubTab(*this, specialTournTypeGroup(), id, "Lobby/SpecialTournType");
}
void CMainLobbyBase::selectStakes(int id) {
    selectSubTab(*this, stakesGroup(), id, "Lobby/Stakes");
}
void CMainLobbyBase::selectGroupActivity(int id) {
    selectSubTab(*this, groupActivityGroup(), id, "Lobby/GroupActivity");
}

// The result of chooseSavedTab is ignored on purpose of the rows: onGameTypeButtonChosen passes
// the id that is already checked, and the rows must be set in that case too.
void CMainLobbyBase::selectScheduledType(int id) {
    chooseSavedTab(scheduledTypeGroup(), id, "Lobby/ScheduledType", true);
    // Id 10968 shows the stakes row and hides the special one, 10971 does the reverse, and an id
    // outside these three hides both.
    const bool stakes = id == 10968 || id == 10970;
    const bool special = id == 10971;
    m_rows.showRows({{m_rows.keys().stakes, stakes}, {m_rows.keys().special, special}});
    refilterLists();
}

void CMainLobbyBase::selectSnGType(int id) {
    chooseSavedTab(sngTypeGroup(), id, "Lobby/SnGType", true);
    const bool special = id == 10977;
    // Here the stakes row is the default, unlike in selectScheduledType: an id not named, such as
    // 10973, shows it. Ids 10972 and 10976 hide both rows, and 10977 shows only the special one.
    const bool stakes = !(id == 10972 || id == 10976 || id == 10977);
    m_rows.showRows({{m_rows.keys().stakes, stakes}, {m_rows.keys().special, special}});
    refilterLists();
}

void CMainLobbyBase::togglePlayMoney() {
    // Without the button the flag does not change either, so the mode cannot switch with nothing
    // on screen to show it.
    if (!m_controls->has("/btn_play_money"))
        return;
    m_playMoney = !m_playMoney;
    // The font is fetched, recoloured and set again, which keeps its other properties. The colour
    // follows the flag's new value, so the flip has to come first.
    scl::CFontInfo font = m_controls->btn("/btn_play_money").window().font();
    font.setColor(m_playMoney ? m_playMoneyColor : 0xFFFFFFFFu);
    m_controls->btn("/btn_play_money").window().setFont(font);
    refilterLists();
}

}  // namespace Zevaz::forms
