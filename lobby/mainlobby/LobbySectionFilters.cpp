// The main lobby's filters by section: which bar or combined panel each list family gets, where
// it sits in the layout, what a change of its filter does, and the section's filter itself.

#include "lobby/mainlobby/LobbySectionFilters.h"

#include <algorithm>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/layout/VLayout.h"
#include "dialogs/utils/GameTexts.h"
#include "lobby/filterpanels/CombinedPanels.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/filters/Filters.h"
#include "lobby/mainlobby/LobbyTabs.h"
#include "lobby/mainlobby/SpecialSectionFilterPanel.h"
#include "lobby/shared/ControlStyles.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kHiddenBarButton = 0x4B;

struct QuickBoxDef {
    const char* path;
    int id;
    const char* textKey;
};

// Does nothing for a control without a window, so the failure paths of createFilterBar can call it
// however far the making got.
template <class Control>
void destroyBarControl(Control& control) {
    if (control.window().isCreated())
        control.window().destroyWindow();
}

}  // namespace

CLobbySectionFilters::CLobbySectionFilters(ILobbySectionFiltersHost& host,
                                           gui::CWidgetZevazDialog& window, CLobbyTabs& tabs,
                                           CLobbyFilters& filters,
                                           const cdm::CTournamentsStore& tournaments,
                                           const cdm::CTournamentQueries& registrations,
                                           const CCurrencySources& currency)
    : m_host(host),
      m_window(window),
      m_tabs(tabs),
      m_filters(filters),
      m_tournaments(tournaments),
      m_registrations(registrations),
      m_currency(currency) {}

CLobbySectionFilters::~CLobbySectionFilters() = default;

// Remembers by window which panels push the tables grid down; showFilterPanel reads the set when
// it shows one. The panels and the grid need their windows and places by now: without them
// laysOutAboveGrid answers false, and a panel left out of the set takes no room in the layout.
void CLobbySectionFilters::notePanelsOverGrids() {
    for (gui::IZevazPanel* panel : placedFilterPanels())
        if (laysOutAboveGrid(*panel))
            m_panelsOverGrids.insert(panel->panelForm().formWindow());
}

void CLobbySectionFilters::dropEmptyPanelGroup() {
    // The group stands in the layout only while a panel is in it; the next shown panel makes a
    // new one in front of the tables grid.
    const gui::CVLayoutGroup* group = m_host.layout().findGroup(m_panelGroupId);
    if (group && group->isEmpty()) {
        m_host.layout().removeGroup(m_panelGroupId);
        // The id goes with the group, so that it does not go on naming a removed one;
        // showFilterPanel stores a new id when it inserts the next group.
        m_panelGroupId = 0;
    }
}

// Takes the panel's window out of the layout group and of m_panelsOverGrids before the panel is
// deleted, since both know it by its address and would be left with a dead pointer. An empty place
// is allowed: there is then no window to take out.
void CLobbySectionFilters::forgetFilterPanel(gui::CPanelRef<gui::IZevazPanel>& panel) {
    if (panel) {
        const scl::IWindow* window = panel->panelForm().formWindow();
        if (gui::CVLayoutGroup* group = m_host.layout().findGroup(m_panelGroupId))
            if (const gui::CVLayoutItem* item = group->findItem(window))
                group->removeItem(item);
        m_panelsOverGrids.erase(window);
    }
    dropEmptyPanelGroup();
    gui::CWidgetZevazDialog::deletePanel(panel);
}

void CLobbySectionFilters::deleteFilterPanels() {
    for (gui::CPanelRef<gui::IZevazPanel>& panel : m_filterPanels)
        forgetFilterPanel(panel);
    // This panel is held outside the array of places, so the loop does not reach it.
    forgetFilterPanel(m_specialSectionFilterPanel);
}

// Fills each place anew from a first choice and a fallback. Tables and tournaments try the
// combined panel first and take the plain bar when the skin has no layout for it; the other places
// have no combined panel, so their first choice yields null and the fallback is what gets tried.
void CLobbySectionFilters::recreateFilterPanels() {
    const auto changed = [this](utils::TTFilter* filter) { onFilterChanged(filter); };
    // A combined panel folded or unfolded: its new height is taken before the stack is laid
    // out again.
    const auto relayout = [this](IFilterPanel*) {
        if (gui::CVLayoutGroup* group = m_host.layout().findGroup(m_panelGroupId))
            group->snapshot();
        m_host.layout().relayout();
    };
    const PanelFactory none = [] { return nullptr; };
    recreateFilterPanel(
        m_filterPanels[kTablesFilterPlace],
        [=] {
            auto* panel = new CTablesFilterCombinedPanel(m_window.dataModel(), m_window.pump(),
                                                         changed, relayout);
            // The combined panel has its filter before it is placed; showFilterPanelsForSection
            // sets the section's filter again at each showing.
            panel->setFilter(utils::TTFilterTables::tablesInstance());
            return panel;
        },
        [=] {
            return new CTablesFilterPanel(m_window.dataModel(), m_window.pump(), m_currency,
                                          changed);
        });
    recreateFilterPanel(
        m_filterPanels[kTournamentsFilterPlace],
        [=] {
            auto* panel = new CTournamentsFilterCombinedPanel(m_window.dataModel(), m_window.pump(),
                                                              changed, relayout);
            panel->setFilter(utils::TTFilterTournaments::tournamentsInstance());
            return panel;
        },
        [=] {
            return new CTournamentsFilterPanel(m_window.dataModel(), m_window.pump(), m_currency,
                                               changed);
        });
    recreateFilterPanel(m_filterPanels[kChineseFilterPlace], none, [=] {
        return new CChineseTablesFilterPanel(m_window.dataModel(), m_window.pump(), m_currency,
                                             changed);
    });
    recreateFilterPanel(m_filterPanels[kSitAndGoFilterPlace], none, [=] {
        return new CSitAndGoTournamentsFilterPanel(m_window.dataModel(), m_window.pump(),
                                                   m_currency, changed);
    });
    recreateFilterPanel(m_filterPanels[kRapidFilterPlace], none, [=] {
        return new CRapidTableFilterPanel(m_window.dataModel(), m_window.pump(), m_currency,
                                          changed);
    });
    recreateFilterPanel(m_specialSectionFilterPanel, none, [=] {
        return new CSpecialSectionFilterPanel(m_window.dataModel(), m_window.pump(), m_currency,
                                              changed);
    });
}

// Replaces the panel of one place and leaves the new one hidden, with its controls folded if the
// old one's were. The place stays empty when the skin has a layout for neither choice, so users of
// a place must expect null.
void CLobbySectionFilters::recreateFilterPanel(gui::CPanelRef<gui::IZevazPanel>& place,
                                               const PanelFactory& primary,
                                               const PanelFactory& fallback) {
    // Checked before the old panel is touched: a missing factory throws while the place is still
    // as it was.
    if (!primary || !fallback)
        throw std::bad_function_call();
    // Hidden here means that the dialog's control group is folded, not that its window is out of
    // view. A panel that is no dialog counts as unfolded.
    const auto hidden = [](gui::IZevazPanel* panel) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel);
        return dialog && !dialog->isGroupExpanded();
    };
    // Read now, because the next call deletes the panel that knows it.
    bool wasHidden = place && hidden(place);
    forgetFilterPanel(place);
    // Only a panel whose layout the skin has is placed; another is deleted unplaced.
    const auto placeOf = [this](gui::IZevazPanel* made) -> gui::IZevazPanel* {
        // A null from the factory comes through here as well: the cast gives null, deleting null
        // does nothing, and the null result sends the caller on to the fallback.
        auto* dialog = dynamic_cast<gui::IZevazDialog*>(made);
        if (!dialog || !dialog->getResLoader().hasNode(dialog->getLayoutPath())) {
            delete made;
            return nullptr;
        }
        // The panel had to exist before its layout path could be asked for, so the factory passed
        // here just hands over the one already made.
        return m_window.createPanel(
            &m_window, [made] { return made; }, false, true);
    };
    place = placeOf(primary());
    // A fold carried over from the old panel wins. Otherwise a combined panel is asked for its
    // stored state, and an answer of false folds it; a plain bar has none to ask.
    if (place && !wasHidden)
        if (auto* combined = dynamic_cast<CFilterCombinedPanelBase*>(place.get()))
            wasHidden = !combined->loadExpandedState();
    if (!place)
        place = placeOf(fallback());
    if (!place)
        return;
    scl::IWindow* window = place->panelForm().formWindow();
    // A panel over the filter background becomes its child at the same place on the screen.
    if (m_host.exists("/st-filter-background")) {
        scl::IWindow& background = m_host.label("/st-filter-background").window();
        const scl::CPosition backgroundRect =
            dynamic_cast<scl::CControlPosition&>(background).position();
        scl::CPosition rect = place->position();
        // The two rectangles can be compared, and the offset below taken, just while both windows
        // have the same parent.
        if (window->getParent(true) == background.getParent(true) &&
            rect.toRect().intersects(backgroundRect.toRect())) {
            // From the parent's coordinates to the background's: with the background at (10, 40),
            // a panel at (25, 60) moves to (15, 20) inside it and stays put on the screen.
            rect.x -= backgroundRect.left();
            rect.y -= backgroundRect.top();
            window->setParent(&background);
            place->setPosition(rect);
            window->setRect(rect);
        }
    }
    // The call flips the state, so it is made just when the new panel differs from what is wanted;
    // made regardless, it would fold a panel that should be open.
    if (hidden(place) != wasHidden)
        if (auto* dialog = dynamic_cast<gui::IZevazDialog*>(place.get()))
            dialog->toggleControlGroup(false);
    // Whatever the section, a new panel starts out of view; showFilterPanelsForSection brings up
    // the one that belongs there.
    window->show(false);
}

// True for a panel that shares the grid's parent, reaches into that parent's area past its top
// left corner and starts higher than the grid: a panel at top 80 over a grid at top 115 counts,
// one at 115 does not. A panel moved into the filter background has another parent than a grid
// outside it, so it does not push that grid down.
bool CLobbySectionFilters::laysOutAboveGrid(gui::IZevazPanel& panel) {
    scl::IWindow* window = panel.panelForm().formWindow();
    scl::CGrid* grid = m_host.grid("/game-tables-grid");
    const scl::CPosition rect = panel.position();
    return window->isCreated() && grid->isCreated() &&
           window->getParent(true) == grid->getParent(true) && rect.right() > 0 &&
           rect.bottom() > 0 && grid->position().top() > rect.top();
}

// Shows or hides the panel's window and keeps the layout group in step with it. A null panel is
// ignored. The group's contents change here, but relayout is not called, so moving the grids is
// left to the caller.
void CLobbySectionFilters::showFilterPanel(gui::IZevazPanel* panel, bool show) {
    if (!panel)
        return;
    scl::IWindow* window = panel->panelForm().formWindow();
    window->show(show);
    gui::CVLayoutGroup* group = m_host.layout().findGroup(m_panelGroupId);
    // A hidden panel leaves the group: the panels differ in height (a combined panel unfolds),
    // and only the shown one may push the grids down.
    if (!show) {
        if (group)
            if (const gui::CVLayoutItem* item = group->findItem(window))
                group->removeItem(item);
        dropEmptyPanelGroup();
        return;
    }
    // A panel that notePanelsOverGrids did not note is shown where it stands and takes no part in
    // the stack.
    if (m_panelsOverGrids.count(window) == 0)
        return;
    if (!group) {
        m_panelGroupId = m_host.layout().insertGroup({}, m_host.tablesGridGroupId());
        group = m_host.layout().findGroup(m_panelGroupId);
    }
    // Showing a panel that is already in the group must not enter it again, or one window would
    // stand twice in the stack.
    if (!group->findItem(window))
        group->items().emplace_back(window, false, true);
}

// Goes by the section number alone. The test for 13 to 18 must come before the one for 0 to 31,
// which contains them: 15 gives the Chinese place, 12 the tables place. For 34, for higher numbers
// and for negative ones the answer is kFilterPlaceCount, which means no place and must not be used
// as an index.
int CLobbySectionFilters::filterPlaceOfSection(int section) {
    if (section >= 13 && section <= 18)
        return kChineseFilterPlace;
    if (section == 32)
        return kTournamentsFilterPlace;
    if (section == 33)
        return kSitAndGoFilterPlace;
    if (section >= 0 && section <= 31)
        return kTablesFilterPlace;
    return kFilterPlaceCount;
}

// The panel that serves a section, or null: in the casino lobby, for a section without a place,
// and where the place holds no filter panel. The answer depends on which panels the skin allowed,
// so it can change after recreateFilterPanels.
IFilterPanel* CLobbySectionFilters::sectionFilterPanel(int section) const {
    if (m_tabs.isCasinoLobby())
        return nullptr;
    // The special tables sections take their own panel where the skin lays it out, else the
    // tables bar; the rapid one a bar of its own.
    if (m_specialSectionFilterPanel && m_tabs.isTablesSection(section) && section > 31 &&
        !m_tabs.isSpecialSection(section, CLobbyTabs::kRapidSection))
        return dynamic_cast<IFilterPanel*>(m_specialSectionFilterPanel.get());
    // Tables sections above 31 are caught here because filterPlaceOfSection knows them by number
    // only and would find no place for, say, 36.
    const int place =
        m_tabs.isSpecialSection(section, CLobbyTabs::kRapidSection) ? kRapidFilterPlace
        : m_tabs.isTablesSection(section) && section > 31           ? kTablesFilterPlace
                                                                    : filterPlaceOfSection(section);
    if (place == kFilterPlaceCount)
        return nullptr;
    return dynamic_cast<IFilterPanel*>(filterPanel(place));
}

// Hides the other panels first, so that the shown one does not share the group with them, then
// fills and shows the section's own. The filter comes from currentFilter, which asks the tabs for
// the section instead of taking this argument, so the tabs must already stand on the section
// passed in.
void CLobbySectionFilters::showFilterPanelsForSection(int section) {
    IFilterPanel* const shown = sectionFilterPanel(section);
    for (gui::IZevazPanel* panel : placedFilterPanels())
        if (dynamic_cast<IFilterPanel*>(panel) != shown)
            showFilterPanel(panel, false);
    if (!shown || m_tabs.isCasinoLobby())
        return;
    // The filter first: the panel's captions come from it.
    shown->setFilter(currentFilter());
    // The two tournament sections offer the whole set of game letters; the others offer what the
    // tabs have for that section.
    if (section == 32 || section == 33)
        shown->setOfferedGameTypes(&utils::gameTypeLetterSet());
    else
        shown->setOfferedGameTypes(m_tabs.offeredTableGameTypes(section));
    showFilterPanel(dynamic_cast<gui::IZevazPanel*>(shown), true);
}

// Brings the use filter box in line before the host is told. currentFilter reads that box back
// into the filter's active flag, so a box left in its old state would undo the change at the next
// read. With a null filter the box stays as it is and the host is told all the same.
void CLobbySectionFilters::onFilterChanged(utils::TTFilter* filter) {
    if (filter)
        if (scl::ICheckBox* useFilter = m_host.box("/chkusefilter");
            useFilter && useFilter->window().isCreated())
            useFilter->setChecked(filter->isActive(), false);
    m_host.filterChanged();
}

// Makes the filter panels, check boxes, name field and buttons of the bar, at first and again on a
// rebuild. A skin may lack any of the boxes and buttons: those made under a try lose their window
// on failure, the others are skipped when their node is missing.
void CLobbySectionFilters::createFilterBar() {
    gui::CResLoader& loader = m_window.getResLoader();
    if (loader.hasNode(m_window.nodePath("/st-filter-background")))
        loader.createStatic(&m_window, -1, m_window.nodePath("/st-filter-background"), kPlainStyle,
                            {}, &m_host.label("/st-filter-background"));
    // A filter panel over the background becomes its child, so the background comes first.
    recreateFilterPanels();
    const QuickBoxDef checks[] = {
        {"/chkhidefull", 10820, "dlg.mainlobby.chkhidefull"},
        {"/chk-hide-empty", 10821, "dlg.mainlobby.chk-hide-empty"},
        {"/chkshowreg", 10822, "dlg.mainlobby.chkshowreg"},
        {"/chkhideplaymoney", 10986, "dlg.mainlobby.chkhideplaymoney"},
    };
    for (const QuickBoxDef& check : checks) {
        // Each box has a try of its own, so one that the skin lacks does not cost the others.
        try {
            scl::ICheckBox* box = m_host.box(check.path);
            loader.createCheckBox(&m_window, check.id, m_window.nodePath(check.path),
                                  scl::kFlagHidden, m_window.getString(check.textKey), box);
        } catch (const std::exception&) {
            // A check box the skin cannot make stays without a window, also after a rebuild.
            destroyBarControl(*m_host.box(check.path));
        }
    }
    scl::ICheckBox* useFilter = m_host.box("/chkusefilter");
    try {
        loader.createCheckBox(&m_window, 10948, m_window.nodePath("/chkusefilter"), kPlainStyle,
                              m_window.getString("dlg.mainlobby.chkusefilter"), useFilter);
        useFilter->control().setToolTip(m_window.getString("dlg.mainlobby.chkusefilter.tooltip"));
        try {
            const kel::base::CStringUtf8 caption = m_window.getString("dlg.mainlobby.btn-filter");
            loader.createButton(&m_window, 10949, m_window.nodePath("/btn_filter"),
                                kLobbyButtonStyle, caption, &m_host.button("/btn_filter"));
            // On after creation: a button the skin draws without a picture reads its caption
            // too, not the reader's marker.
            m_host.button("/btn_filter").window().setText(caption);
            m_host.button("/btn_filter")
                .control()
                .setToolTip(m_window.getString("dlg.mainlobby.btn-filter.tooltip"));
        } catch (...) {
            // Both or neither.
            destroyBarControl(*useFilter);
            // Passed on so that the outer handler removes the button too: it may have a window
            // already when setting its text or tool tip is what failed.
            throw;
        }
    } catch (const std::exception&) {
        // Neither, also when a rebuild's skin lost them.
        destroyBarControl(*useFilter);
        destroyBarControl(m_host.button("/btn_filter"));
    }
    if (m_filters.createNameFilter(10982, scl::kFlagHidden, true))
        m_host.applyAutoAdjustTag("/edt_name_filter", m_filters.nameFilter().window());
    if (loader.hasNode(m_window.nodePath("/btn_my_tournaments")))
        loader.createButton(&m_window, 40148, m_window.nodePath("/btn_my_tournaments"),
                            kHiddenBarButton, m_window.getString("dlg.mainlobby.btn-gt-my-tourn"),
                            &m_host.button("/btn_my_tournaments"));
    if (loader.hasNode(m_window.nodePath("/btn_support")))
        loader.createButton(&m_window, 40155, m_window.nodePath("/btn_support"), kLobbyButtonStyle,
                            m_window.getString("dlg.mainlobby.btn-support"),
                            &m_host.button("/btn_support"));
}

// Enters the money tabs into the bar's layout group when their row starts level with the game type
// tabs or lower; money tabs above them stay out. Nothing happens with a zero or unknown group id,
// without money tabs, or while no game type tab has a window. Tabs are appended without a look for
// earlier entries, so call it once for each bar group built.
void CLobbySectionFilters::appendMoneyTabsToBar(int barGroupId) {
    gui::CVLayoutGroup* bar = barGroupId ? m_host.layout().findGroup(barGroupId) : nullptr;
    if (!bar)
        return;
    const std::vector<scl::IWindow*> money = m_tabs.rowWindows(CLobbyTabs::Row::kMoney, true);
    int highestTab = 0;
    bool anyTab = false;
    for (auto& tab : m_tabs.gameTypeTabs())
        if (tab->window().isCreated()) {
            // A tab in a bar is placed relative to the bar.
            int top = tab->control().position().top();
            if (auto* owner =
                    dynamic_cast<CToggledControlsBarPanel*>(tab->window().getParent(false)))
                top += owner->position().top();
            // The highest tab has the smallest top. The flag marks the first value, since the
            // initial 0 would otherwise beat any positive top. A tab at 5 in a bar at 100 counts
            // as 105.
            highestTab = anyTab ? std::min(highestTab, top) : top;
            anyTab = true;
        }
    if (money.empty() || !anyTab)
        return;
    const auto* first = dynamic_cast<scl::CControlPosition*>(money.front());
    // The first money tab stands for its whole row: with the game tabs at 105, a row at 105 joins
    // the bar and one at 104 does not.
    if (first && first->position().y < highestTab)
        return;
    for (scl::IWindow* tab : money)
        bar->items().emplace_back(tab, false, true);
}

// Finds the shared filter by section number and changes nothing in it. The result is null for
// negative sections and for 34. currentFilter answers differently for 34 and for tables sections
// above it, so the two cannot be swapped.
utils::TTFilter* CLobbySectionFilters::sectionFilterInstance(int section) {
    if (section > 34)
        return utils::TTFilterPlayerTournaments::instance();
    if (section < 0 || section == 34)
        return nullptr;
    if (section == 33)
        return utils::TTFilterSitAngGoTournaments::instance();
    if (section == 32)
        return utils::TTFilterTournaments::tournamentsInstance();
    if (section == 13)
        return utils::TTFilterTables::chineseTablesInstance();
    if (section >= 14 && section <= 18)
        return utils::TTFilterTables::chineseOFTablesInstance();
    return utils::TTFilterTables::tablesInstance();
}

// Writes the state of the tabs and check boxes into the section's shared filter and returns it;
// null without a section. The filter outlives the call, so whatever is not written here keeps the
// value that a panel or an earlier call gave it.
utils::TTFilter* CLobbySectionFilters::currentFilter() {
    const int section = m_tabs.computeSection();
    if (section < 0)
        return nullptr;
    const CLobbyTabValues v = m_tabs.tabValues();
    // What the section's filter panel edits with its own controls the tabs leave alone.
    const IFilterPanel* const panel = sectionFilterPanel(section);
    // Without a panel all four are false, and the tabs and the name field supply these criteria.
    const bool panelStakes = panel && panel->ownsStakesCriterion();
    const bool panelCurrency = panel && panel->ownsCurrencyCriterion();
    const bool panelName = panel && panel->ownsNameCriterion();
    const bool panelSubTypes = panel && panel->ownsSubTypeCriterion();
    // A box without a window leaves the target alone, so a skin that lacks the box does not reset
    // the criterion.
    const auto box = [this](const char* path, bool& target) {
        scl::ICheckBox* check = m_host.box(path);
        if (check && check->window().isCreated())
            target = check->isChecked();
    };
    // The set is emptied even when stakes do not apply, or a class picked earlier would go on
    // filtering. Class 2 gives {2} where stakes apply and an empty set where they do not; class 0
    // means no restriction. A set owned by the panel is not touched.
    const auto stakesSet = [&v, panelStakes](utils::TTSignedSet& set, bool applies) {
        if (panelStakes)
            return;
        set.clear();
        if (applies && v.stakesClass != 0)
            set.insert(v.stakesClass);
    };
    const auto tournamentCommon = [&](utils::TTFilterTournaments& filter, std::int32_t moneyType,
                                      bool moneySet) {
        if (!panelCurrency) {
            filter.moneyType = moneyType;
            filter.useMoneyType = moneySet;
        }
        box("/chkshowreg", filter.showReg);
        box("/chkhideplaymoney", filter.hidePlayMoney);
        if (!panelName && m_filters.nameFilter().window().isCreated())
            filter.nameFilter = m_filters.nameText();
        box("/chkusefilter", filter.active);
    };
    // Without money tabs a selected custom-money button means the custom money on the
    // tournament lists.
    const bool customMoney =
        v.noMoneyTabs && m_host.exists("/btn_cust_money1") && m_host.customMoneySelected();
    // The special table sections above 34 (the fast-fold one among them) list tables.
    if (section > 34 && !m_tabs.isTablesSection(section)) {
        auto& filter = *utils::TTFilterPlayerTournaments::instance();
        tournamentCommon(filter, customMoney ? 'A' : v.moneyType, customMoney || v.moneyTypeSet);
        // The ids are collected afresh at each call, so a new registration shows up once the
        // filter is asked for again. With no registrations an empty list is set, replacing the one
        // before.
        std::vector<std::uint32_t> ids;
        for (const CTournamentInfo& t : m_tournaments.getTournaments())
            if (m_registrations.isRegisteredInTournament(t.id))
                ids.push_back(t.id);
        filter.setTournamentIds(ids);
        return &filter;
    }
    // Returned as it is: no tab or check box is applied to this filter.
    if (section == 34)
        return utils::TTFilterSpinAndGoTournaments::instance();
    if (section == 33) {
        auto& filter = *utils::TTFilterSitAngGoTournaments::instance();
        tournamentCommon(filter, customMoney ? 'A' : v.moneyType, customMoney || v.moneyTypeSet);
        filter.sngType = v.sngKind;
        filter.specialTournType = v.specialKind;
        // Stakes count for kinds 1 to 3; with any other kind a class still selected on the tabs is
        // dropped from the filter.
        stakesSet(filter.stakeTypes, v.sngKind >= 1 && v.sngKind <= 3);
        return &filter;
    }
    if (section == 32) {
        auto& filter = *utils::TTFilterTournaments::tournamentsInstance();
        tournamentCommon(filter, customMoney ? 'A' : v.moneyType, customMoney || v.moneyTypeSet);
        if (!panelSubTypes)
            filter.scheduledTypes.setSingle(v.scheduledKind);
        filter.specialTournType = v.specialKind;
        stakesSet(filter.stakeTypes, v.scheduledKind == 1 || v.scheduledKind == 4);
        return &filter;
    }
    // The tables sections above 34 also end here and share the filter of the ordinary tables
    // sections.
    utils::TTFilterTables& filter = section == 13 ? *utils::TTFilterTables::chineseTablesInstance()
                                    : section >= 14 && section <= 18
                                        ? *utils::TTFilterTables::chineseOFTablesInstance()
                                        : *utils::TTFilterTables::tablesInstance();
    if (!panelCurrency) {
        filter.moneyType = v.moneyType;
        filter.useMoneyType = v.moneyTypeSet;
    }
    // Unlike on the tournament lists, the stakes may be left as they were: without stakesChecked
    // the set is not even cleared.
    if (v.stakesChecked)
        stakesSet(filter.stakeTypes, true);
    const bool potPage =
        section == 0 || section == 1 || section == 25 || section == 27 || section == 28;
    // Cleared for every tables section, not just those with pot types, because the filter is
    // shared: type 2 chosen in section 0 gives {2}, and moving to section 5 empties the set again.
    filter.potTypes.clear();
    if (potPage && v.potType != 0) {
        filter.potTypes.insert(v.potType);
        filter.potTypeAdvancedOption = 0;
    }
    filter.groupActivity = static_cast<std::uint32_t>(v.groupActivity);
    box("/chkhidefull", filter.hideFull);
    box("/chk-hide-empty", filter.hideEmpty);
    box("/chkhideplaymoney", filter.hidePlayMoney);
    // While the special sections' panel stands aside, the shown tables bar's own criteria
    // always apply.
    if (specialSectionPanelHidden())
        filter.active = true;
    else
        box("/chkusefilter", filter.active);
    // Comes last, since sets derived from the criteria have to follow the values written above.
    filter.rebuildDerivedSets();
    return &filter;
}

// Lists the panels that exist, the special sections' one last, so that callers can loop without
// testing for empty places.
std::vector<gui::IZevazPanel*> CLobbySectionFilters::placedFilterPanels() const {
    std::vector<gui::IZevazPanel*> panels;
    for (gui::IZevazPanel* panel : m_filterPanels)
        if (panel)
            panels.push_back(panel);
    if (m_specialSectionFilterPanel)
        panels.push_back(m_specialSectionFilterPanel);
    return panels;
}

// False also when there is no such panel or it has no window; currentFilter then goes by the use
// filter box instead of forcing the tables filter on.
bool CLobbySectionFilters::specialSectionPanelHidden() const {
    if (!m_specialSectionFilterPanel)
        return false;
    const scl::IWindow* window = m_specialSectionFilterPanel->panelForm().formWindow();
    return window && window->isHidden();
}

}  // namespace Zevaz::forms
