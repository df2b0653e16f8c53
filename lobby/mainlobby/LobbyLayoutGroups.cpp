/*
 * Builds the main lobby's vertical groups from the tab rows, the filter bar and the grids, shows
 * those the current view needs, and moves tagged controls along with the shown grid. After a
 * reset(), addGroups() makes the groups and keeps their ids, which addGameTypeBars() then hands to
 * the tabs and showGroupsOfView() shows or hides. The layout's callback leads to onResized(),
 * which compares the shown grid with the place recordHomes() stored for it and shifts the view's
 * controls by the difference. Tags have to be set before the homes are recorded, because untagged
 * controls get no home.
 */
#include "lobby/mainlobby/LobbyLayoutGroups.h"

#include <algorithm>
#include <string>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/LobbyBuildSteps.h"
#include "lobby/shared/LobbyControls.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The tabs that show the special tournament kinds' row.
constexpr int kScheduledSpecialTab = 10071;
constexpr int kSngSpecialTab = 10977;

// Case matters: a tag "TH" contains both 'T' and 'H', a tag "t" neither.
bool contains(const CStringUtf8& text, char letter) {
    return std::string(text.c_str()).find(letter) != std::string::npos;
}

}  // namespace

// The layout's callback captures this, so the object has to stay at its address for as long as the
// layout can call back.
CLobbyLayoutGroups::CLobbyLayoutGroups(ILobbyLayoutGroupsHost& host,
                                       gui::CWidgetZevazDialog& window, CLobbyControls& controls,
                                       CLobbyTabs& tabs)
    : m_host(host),
      m_window(window),
      m_controls(controls),
      m_tabs(tabs),
      m_layout([this](gui::CVLayout* layout, std::int32_t) { onResized(layout); }) {}

// An id of 0 stands for a row not made, whatever the lookup answers for it.
bool CLobbyLayoutGroups::stakesRowShown() const {
    const gui::CVLayoutGroup* row = m_layout.findGroup(m_stakesGroupId);
    return m_stakesGroupId != 0 && row && row->isVisible();
}

// Ids are valid only in the layout that gave them out, so they are all dropped together with it.
// The new layout needs the callback again, or onResized() would no longer be reached. The recorded
// homes stay until recordHomes() clears them.
void CLobbyLayoutGroups::reset() {
    m_layout = gui::CVLayout([this](gui::CVLayout* layout, std::int32_t) { onResized(layout); });
    // A new group id member belongs in this list too; left out, it would keep an id of the
    // discarded layout after a rebuild.
    for (int* id :
         {&m_potTypeGroupId, &m_scheduledTypeGroupId, &m_sngTypeGroupId, &m_specialTournTypeGroupId,
          &m_stakesGroupId, &m_groupActivityGroupId, &m_filterBarGroupId, &m_tablesGridGroupId,
          &m_chineseGridGroupId, &m_openFaceGridGroupId, &m_allTablesGridGroupId,
          &m_mixedGridGroupId, &m_rummyGridGroupId, &m_tournamentsGridGroupId,
          &m_sitAndGoGridGroupId, &m_spinAndGoGridGroupId, &m_myTournamentsGridGroupId})
        *id = 0;
    m_groupIds.clear();
}

void CLobbyLayoutGroups::addGroups() {
    // Each id is kept twice: in its member, to be chosen by name, and in m_groupIds, the list
    // showGroupsOfView() walks. A group missing from that list would be neither shown nor hidden
    // there.
    const auto add = [this](int& member, std::vector<scl::IWindow*> controls, bool stretch) {
        gui::CVLayoutGroupSpec content;
        for (scl::IWindow* control : controls)
            content.items.emplace_back(control, stretch, true);
        member = m_layout.addGroup(std::move(content));
        m_groupIds.push_back(member);
    };
    using Row = CLobbyTabs::Row;
    // A row without tabs gets no group and its id stays 0 after a reset(). The stakes and group
    // activity rows below are added without such a test.
    if (!m_tabs.potTypeGroup().isEmpty())
        add(m_potTypeGroupId, m_tabs.rowWindows(Row::kPot, false), false);
    if (!m_tabs.scheduledTypeGroup().isEmpty())
        add(m_scheduledTypeGroupId, m_tabs.rowWindows(Row::kScheduled, false), false);
    if (!m_tabs.sngTypeGroup().isEmpty())
        add(m_sngTypeGroupId, m_tabs.rowWindows(Row::kSng, false), false);
    if (!m_tabs.specialTournTypeGroup().isEmpty())
        add(m_specialTournTypeGroupId, m_tabs.rowWindows(Row::kSpecialTourn, false), false);
    add(m_stakesGroupId, m_tabs.rowWindows(Row::kStakes, true), false);
    add(m_groupActivityGroupId, m_tabs.rowWindows(Row::kGroupActivity, true), false);

    std::vector<scl::IWindow*> bar;
    if (m_controls.has("/st-filter-background"))
        bar.push_back(&m_controls.st("/st-filter-background").window());
    if (scl::IWindow& box = m_controls.chk("/chkusefilter").window(); box.isCreated())
        bar.push_back(&box);
    if (m_controls.has("/btn_filter"))
        bar.push_back(&m_controls.btn("/btn_filter").window());
    // A name edit the skin places by its own tag follows the list instead.
    if (scl::IWindow& name = m_host.nameFilter(); name.isCreated() && name.controlTag().isEmpty())
        bar.push_back(&name);
    for (const char* path : {"/btn_cust_money1", "/btn_play_money"})
        if (m_controls.has(path))
            bar.push_back(&m_controls.btn(path).window());
    // This button only joins a bar that already has something in it. Alone it makes no filter bar,
    // and m_filterBarGroupId stays 0.
    if (m_controls.has("/btn_my_tournaments") && !bar.empty())
        bar.push_back(&m_controls.btn("/btn_my_tournaments").window());
    if (!bar.empty())
        add(m_filterBarGroupId, bar, false);

    // A grid the skin lacks still gets a group, only an empty one. A group id therefore doesn't
    // tell whether the grid exists; addGameTypeBars() asks the grid itself.
    const auto grid = [this, &add](int& member, const char* path) {
        std::vector<scl::IWindow*> items;
        if (m_controls.grid(path).isCreated())
            items.push_back(&m_controls.grid(path));
        add(member, items, true);
    };
    grid(m_tablesGridGroupId, "/game-tables-grid");
    grid(m_chineseGridGroupId, "/game-tables-chinese-grid");
    grid(m_openFaceGridGroupId, "/game-tables-chinese-openface-grid");
    grid(m_allTablesGridGroupId, "/game-tables-all-grid");
    grid(m_mixedGridGroupId, "/game-tables-mixed-grid");
    grid(m_rummyGridGroupId, "/game-tables-rummy-grid");
    grid(m_tournamentsGridGroupId, "/tournaments-grid");
    grid(m_sitAndGoGridGroupId, "/sitandgo-grid");
    grid(m_spinAndGoGridGroupId, "/spin-and-go-grid");
    grid(m_myTournamentsGridGroupId, "/my-tournaments-grid");
}

void CLobbyLayoutGroups::addGameTypeBars() {
    // The all-games and mixed-games tabs list their tables in the tables grid where the skin has
    // no grid of their own (see the window's currentGrid), so that grid is the one they show.
    const auto gridGroupOr = [this](const char* path, int group) {
        return m_controls.grid(path).isCreated() ? group : m_tablesGridGroupId;
    };
    // The ids are copied here, so addGroups() has to run first; straight after a reset() they
    // would all be 0.
    CLobbyTabs::ListGroups lists;
    lists.tables = m_tablesGridGroupId;
    lists.chinese = m_chineseGridGroupId;
    lists.openFace = m_openFaceGridGroupId;
    lists.allGames = gridGroupOr("/game-tables-all-grid", m_allTablesGridGroupId);
    lists.mixed = gridGroupOr("/game-tables-mixed-grid", m_mixedGridGroupId);
    lists.tournaments = m_tournamentsGridGroupId;
    lists.sitAndGo = m_sitAndGoGridGroupId;
    lists.spinAndGo = m_spinAndGoGridGroupId;
    m_tabs.createGameTypeTabs(lists, m_groupIds);
}

// First collects the ids to show, then goes once over m_groupIds and hides those not collected.
// Duplicates and zeros among the collected ids do no harm, as the list is only searched.
void CLobbyLayoutGroups::showGroupsOfView() {
    const int view = m_host.currentView();
    CGameTypeTab* chosen = nullptr;
    for (const auto& entry : m_tabs.gameTabEntries())
        if (m_tabs.gameTypeGroup().checkedButton() == entry->tabButton)
            chosen = entry.get();
    std::vector<int> shown = {m_tabs.rootBarGroupId()};
    // A family's own section shows its games' bar and the tables list under the menu tab.
    if (chosen && m_tabs.familySectionOfTab(chosen->tabButton) >= 0)
        for (const auto& entry : m_tabs.gameTabEntries())
            if (entry->tabButton == chosen->firstChildButton)
                shown.insert(shown.end(), entry->groupIds.begin(), entry->groupIds.end());
    // Climbs from the checked tab through its openers, so that the bars leading to a nested tab
    // stay visible with its own.
    for (CGameTypeTab* entry = chosen; entry; entry = entry->opener) {
        shown.insert(shown.end(), entry->groupIds.begin(), entry->groupIds.end());
        // An entry that is its own opener ends the climb; without this the loop would never
        // finish.
        if (entry->opener == entry)
            break;
    }
    // The stakes row never shows, so its tabs filter nothing (see tabValues).
    if (m_tabs.isTablesSection(view)) {
        shown.insert(shown.end(), {m_filterBarGroupId, m_groupActivityGroupId});
        if (view == 0 || view == 1 || view == 25 || view == 27)
            shown.push_back(m_potTypeGroupId);
    } else if (view == 32 || (view == 33 && m_tabs.gameTypeGroup().checkedIndex() == 32)) {
        shown.insert(shown.end(), {m_filterBarGroupId, m_scheduledTypeGroupId});
        // The special kinds' row shows under their tab.
        if (m_tabs.scheduledTypeGroup().checkedId() == kScheduledSpecialTab)
            shown.push_back(m_specialTournTypeGroupId);
    } else if (view == 33) {
        shown.insert(shown.end(), {m_filterBarGroupId, m_sngTypeGroupId});
        if (m_tabs.sngTypeGroup().checkedId() == kSngSpecialTab)
            shown.push_back(m_specialTournTypeGroupId);
    }
    // Emptying the list hides every group in the pass below, the root bar included.
    if (m_tabs.isCasinoLobby())
        shown = {};
    for (const int id : m_groupIds) {
        if (id == 0)
            continue;
        if (std::find(shown.begin(), shown.end(), id) != shown.end())
            m_layout.showGroup(id);
        else
            m_layout.hideGroup(id);
    }
}

void CLobbyLayoutGroups::relayout() {
    if (m_window.isCreated())
        m_layout.relayout();
}

// The controls that keep their distance to the shown view's grid. Some may not be created in this
// skin; onResized() skips those.
std::vector<scl::IWindow*> CLobbyLayoutGroups::followingControls() {
    std::vector<scl::IWindow*> controls;
    switch (m_host.shownView()) {
        case ILobbyLayoutGroupsHost::View::kTables:
            controls.push_back(&m_controls.grid("/game-table-info-grid"));
            for (const char* path : {"/lbltableslist", "/lbltabledetails", "/lblannouncements",
                                     "/lbltablename", "/lbltableinfo"})
                controls.push_back(&m_controls.st(path).window());
            for (const char* path : {"/btn_goto", "/btn_waitlist"})
                controls.push_back(&m_controls.btn(path).window());
            break;
        case ILobbyLayoutGroupsHost::View::kTournaments:
            controls.push_back(&m_host.nameFilter());
            for (const char* path :
                 {"/lbltournamentslist", "/lbltournamentdetails", "/lbltournamentannouncements",
                  "/lbltournamentname", "/lbltournamentinfo"})
                controls.push_back(&m_controls.st(path).window());
            if (scl::IWindow* panel = m_host.tournamentDetailsWindow())
                controls.push_back(panel);
            for (const char* path : kTournamentInfoStatics)
                controls.push_back(&m_controls.st(path).window());
            for (const char* path : {"/btn_goto_tournament_lobby", "/btn_register_for_tournament",
                                     "/btn_my_spin_tournament", "/btn_unregister_from_tournament",
                                     "/btn_reentry_for_tournament", "/btn_spin_and_go_rules"})
                controls.push_back(&m_controls.btn(path).window());
            break;
        case ILobbyLayoutGroupsHost::View::kOther:
            break;
    }
    return controls;
}

void CLobbyLayoutGroups::onResized(gui::CVLayout* layout) {
    if (layout != &m_layout || m_host.shownView() == ILobbyLayoutGroupsHost::View::kOther)
        return;
    // The change is the shown grid's move from its place in the skin: the groups above it
    // grew or shrank by that much. Measured afresh, so switching views never adds it up.
    scl::CGrid* grid = m_host.currentGrid();
    // No grid and a grid without a recorded home both give end(), so the next test covers both and
    // reaches grid->isCreated() only with a grid.
    const auto gridHome = grid ? m_gridHomeTop.find(grid) : m_gridHomeTop.end();
    if (gridHome == m_gridHomeTop.end() || !grid->isCreated())
        return;
    // Positive when the grid went down: a recorded top of 200 and a current one of 230 give 30.
    const int moved = grid->position().top() - gridHome->second;
    // Controls without a recorded home, and so those untagged when the homes were taken, stay
    // where they are.
    for (scl::IWindow* control : followingControls()) {
        const auto home = m_taggedHome.find(control);
        auto* positioned = dynamic_cast<scl::CControlPosition*>(control);
        if (home == m_taggedHome.end() || !positioned || !control->isCreated())
            continue;
        // What was applied before, read back from the control's place.
        const scl::CPosition now = positioned->position();
        // With 'T' the shift is read from the top, otherwise from the lost height. For a home y of
        // 300, a current y of 320 and a move of 30, applied is 20 and the amount passed is -10,
        // which puts the control at 330. A second call with the same move passes 0 and changes
        // nothing.
        const int applied =
            contains(control->controlTag(), 'T') ? now.y - home->second.y : home->second.h - now.h;
        shiftTaggedControl(*control, applied - moved);
    }
}

// Takes the present places as the baseline for onResized(), so it has to run while the grids and
// controls stand where the skin puts them; a place already shifted would count as home. The maps
// are keyed by control addresses and are filled anew each time.
void CLobbyLayoutGroups::recordHomes() {
    m_taggedHome.clear();
    m_gridHomeTop.clear();
    m_controls.forEachGrid([this](scl::CGrid& grid) {
        if (grid.isCreated())
            m_gridHomeTop[&grid] = grid.position().top();
    });
    const auto record = [this](scl::IWindow& control) {
        auto* positioned = dynamic_cast<scl::CControlPosition*>(&control);
        if (positioned && control.isCreated() && !control.controlTag().isEmpty())
            m_taggedHome[&control] = positioned->position();
    };
    m_controls.forEachLaidOutWindow(record);
    record(m_host.nameFilter());
    if (scl::IWindow* panel = m_host.tournamentDetailsWindow())
        record(*panel);
}

// Moves the baseline only, not the controls. Grid tops and control homes take the same dy, so a
// grid that itself goes down by dy still counts as unmoved. Heights stay, as the step is purely
// vertical.
void CLobbyLayoutGroups::moveHomes(int dy) {
    for (auto& [control, home] : m_taggedHome)
        home.y += dy;
    for (auto& [grid, top] : m_gridHomeTop)
        top += dy;
}

void CLobbyLayoutGroups::applyAutoAdjustTag(const CStringUtf8& path, scl::IWindow& control) {
    const std::string layoutPath = m_window.getLayoutPath().c_str();
    // A prefix test: a path that already starts with the window's layout path is used as it is,
    // any other is resolved through nodePath(). An empty layout path would match every path.
    const bool own = std::string(path.c_str()).rfind(layoutPath, 0) == 0;
    CStringUtf8 tag;
    m_window.getResLoader().getAttributeIfPresent(own ? path : m_window.nodePath(path),
                                                  "auto-adjust", tag);
    // Set even when the tag is empty, so that an earlier tag doesn't remain on the control.
    control.setControlTag(tag);
}

// A positive amount moves a 'T' control up and makes an 'H' control taller. With both letters the
// bottom edge stays: y 300 and height 200 shifted by 10 become 290 and 210, still ending at 500.
void CLobbyLayoutGroups::shiftTaggedControl(scl::IWindow& control, int amount) {
    if (!control.isCreated())
        return;
    const CStringUtf8 tag = control.controlTag();
    if (tag.isEmpty())
        return;
    // The place is read and written through the same interface: CControlPosition where the control
    // has it, otherwise the frame rectangle and setRect().
    auto* positioned = dynamic_cast<scl::CControlPosition*>(&control);
    scl::CPosition position = positioned ? positioned->position() : control.getFrameRect();
    const scl::CPosition old = position;
    if (contains(tag, 'T'))
        position.y -= amount;
    if (contains(tag, 'H'))
        position.h += amount;
    // An amount of 0, or a tag with neither letter, leaves the place alone and spares the control
    // a needless update.
    if (position == old)
        return;
    if (positioned)
        positioned->setPosition(position);
    else
        control.setRect(position);
}

}  // namespace Zevaz::forms
