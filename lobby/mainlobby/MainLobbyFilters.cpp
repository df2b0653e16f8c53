// The main lobby's list filter panels: which bar or combined panel each list family gets, where
// it sits in the layout and what a change of its filter does.

#include <algorithm>

#include "dialogs/utils/GameTexts.h"
#include "lobby/filterpanels/CombinedPanels.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/filters/Filters.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/SpecialSectionFilterPanel.h"

namespace Zevaz::forms {

// Both the layout item and the set of panels over the grids are keyed by the window's address, so
// they are dropped while the window still exists. An entry left behind would dangle, or match a
// later window at the same address.
void CMainLobby::forgetFilterPanel(gui::CPanelRef<gui::IZevazPanel>& panel) {
    if (panel) {
        const scl::IWindow* window = panel->panelForm().formWindow();
        if (gui::CVLayoutGroup* group = m_layout.findGroup(m_filterPanelGroupId))
            if (const gui::CVLayoutItem* item = group->findItem(window))
                group->removeItem(item);
        m_filterPanelsOverGrids.erase(window);
    }
    deletePanel(panel);
}

void CMainLobby::deleteFilterPanels() {
    for (gui::CPanelRef<gui::IZevazPanel>& panel : m_filterPanels)
        forgetFilterPanel(panel);
    // This panel is held outside the array, so the loop above does not reach it.
    forgetFilterPanel(m_specialSectionFilterPanel);
}

// Each place gets two factories, the preferred panel and the one to fall back on. Only the tables
// and the tournaments have a combined panel to prefer; the other places go straight to their bar.
void CMainLobby::recreateFilterPanels() {
    const auto changed = [this](utils::TTFilter* filter) { onFilterChanged(filter); };
    // A combined panel folded or unfolded: its new height is taken before the stack is laid
    // out again.
    const auto relayout = [this](IFilterPanel*) {
        if (gui::CVLayoutGroup* group = m_layout.findGroup(m_filterPanelGroupId))
            group->snapshot();
        m_layout.relayout();
    };
    // A real callable that makes nothing, because recreateFilterPanel throws on an empty factory.
    // Its null result leads to the fallback.
    const PanelFactory none = [] { return nullptr; };
    recreateFilterPanel(
        m_filterPanels[kTablesFilterPlace],
        [=] {
            auto* panel = new CTablesFilterCombinedPanel(dataModel(), pump(), changed, relayout);
            panel->setFilter(utils::TTFilterTables::tablesInstance());
            return panel;
        },
        [=] { return new CTablesFilterPanel(dataModel(), pump(), changed); });
    recreateFilterPanel(
        m_filterPanels[kTournamentsFilterPlace],
        [=] {
            auto* panel =
                new CTournamentsFilterCombinedPanel(dataModel(), pump(), changed, relayout);
            panel->setFilter(utils::TTFilterTournaments::tournamentsInstance());
            return panel;
        },
        [=] { return new CTournamentsFilterPanel(dataModel(), pump(), changed); });
    recreateFilterPanel(m_filterPanels[kChineseFilterPlace], none, [=] {
        return new CChineseTablesFilterPanel(dataModel(), pump(), changed);
    });
    recreateFilterPanel(m_filterPanels[kSitAndGoFilterPlace], none, [=] {
        return new CSitAndGoTournamentsFilterPanel(dataModel(), pump(), changed);
    });
    recreateFilterPanel(m_filterPanels[kRapidFilterPlace], none,
                        [=] { return new CRapidTableFilterPanel(dataModel(), pump(), changed); });
    recreateFilterPanel(m_specialSectionFilterPanel, none, [=] {
        return new CSpecialSectionFilterPanel(dataModel(), pump(), changed);
    });
}

// Replaces the panel in one place and carries its folded state over to the new one. The place
// stays empty if the skin has a layout for neither the primary nor the fallback.
void CMainLobby::recreateFilterPanel(gui::CPanelRef<gui::IZevazPanel>& place,
                                     const PanelFactory& primary, const PanelFactory& fallback) {
    // Checked before the old panel is deleted, so a throw leaves the place as it was.
    if (!primary || !fallback)
        throw std::bad_function_call();
    // A panel that is no dialog cannot be folded and counts as unfolded.
    const auto hidden = [](gui::IZevazPanel* panel) {
        const auto* dialog = dynamic_cast<const gui::IZevazDialog*>(panel);
        return dialog && !dialog->isGroupExpanded();
    };
    // Read now, since the next call deletes the panel that knows it.
    bool wasHidden = place && hidden(place);
    forgetFilterPanel(place);
    // Only a panel whose layout the skin has is placed; another is deleted unplaced.
    const auto placeOf = [this](gui::IZevazPanel* made) -> gui::IZevazPanel* {
        // A null from the factory fails this cast too, and deleting null does nothing.
        auto* dialog = dynamic_cast<gui::IZevazDialog*>(made);
        if (!dialog || !dialog->getResLoader().hasNode(dialog->getLayoutPath())) {
            delete made;
            return nullptr;
        }
        return createPanel(
            this, [made] { return made; }, false, true);
    };
    place = placeOf(primary());
    // The saved state is asked for only when the old panel was not folded or there was none; a
    // panel folded before stays folded whatever was saved.
    if (place && !wasHidden)
        if (auto* combined = dynamic_cast<CFilterCombinedPanelBase*>(place.get()))
            wasHidden = !combined->loadExpandedState();
    if (!place)
        place = placeOf(fallback());
    if (!place)
        return;
    scl::IWindow* window = place->panelForm().formWindow();
    // A panel over the filter background becomes its child at the same place on the screen.
    if (has("/st-filter-background")) {
        scl::IWindow& background = st("/st-filter-background").window();
        const scl::CPosition backgroundRect =
            dynamic_cast<scl::CControlPosition&>(background).position();
        scl::CPosition rect = place->position();
        // The two rectangles are comparable only under a common parent. The subtraction then turns
        // the panel's position into one relative to the background: with the background at x 200
        // and the panel at x 260, the panel's new x is 60.
        if (window->getParent(true) == background.getParent(true) &&
            rect.toRect().intersects(backgroundRect.toRect())) {
            rect.x -= backgroundRect.left();
            rect.y -= backgroundRect.top();
            window->setParent(&background);
            place->setPosition(rect);
            window->setRect(rect);
        }
    }
    // The call flips the state, so it is made only when the new panel differs from the wanted one.
    if (hidden(place) != wasHidden)
        if (auto* dialog = dynamic_cast<gui::IZevazDialog*>(place.get()))
            dialog->toggleControlGroup(false);
    // A new panel starts hidden; showFilterPanelsForSection shows the one that the section needs.
    window->show(false);
}

// Positions are compared only under the same parent, and a panel lying wholly beyond the left or
// top edge does not count. With the grid's top at 140, a panel at 100 is above it, while one at
// 140 is not.
bool CMainLobby::laysOutAboveGrid(gui::IZevazPanel& panel) {
    scl::IWindow* window = panel.panelForm().formWindow();
    scl::CGrid* grid = gridAt("/game-tables-grid");
    const scl::CPosition rect = panel.position();
    return window->isCreated() && grid->isCreated() &&
           window->getParent(true) == grid->getParent(true) && rect.right() > 0 &&
           rect.bottom() > 0 && grid->position().top() > rect.top();
}

void CMainLobby::showFilterPanel(gui::IZevazPanel* panel, bool show) {
    if (!panel)
        return;
    scl::IWindow* window = panel->panelForm().formWindow();
    window->show(show);
    gui::CVLayoutGroup* group = m_layout.findGroup(m_filterPanelGroupId);
    // A hidden panel leaves the group: the panels differ in height (a combined panel unfolds),
    // and only the shown one may push the grids down.
    if (!show) {
        if (group)
            if (const gui::CVLayoutItem* item = group->findItem(window))
                group->removeItem(item);
        return;
    }
    // A panel outside this set is shown where it stands and takes no part in the stacking.
    if (m_filterPanelsOverGrids.count(window) == 0)
        return;
    // The group is made when first needed, and looked up again because insertGroup hands back its
    // id. Until then findGroup gives null, which the other users of the id check for.
    if (!group) {
        m_filterPanelGroupId = m_layout.insertGroup({}, m_tablesGridGroupId);
        group = m_layout.findGroup(m_filterPanelGroupId);
    }
    // Showing a panel that is already shown must not add its window a second time.
    if (!group->findItem(window))
        group->items().emplace_back(window, false, true);
}

// The Chinese range lies inside the tables' 0 to 31 and so is tested first: 15 gives the Chinese
// place, 20 the tables one. Negative sections and those from 34 up give kFilterPlaceCount, meaning
// no place.
int CMainLobby::filterPlaceOfSection(int section) {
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

IFilterPanel* CMainLobby::sectionFilterPanel(int section) const {
    if (m_tabs->isCasinoLobby())
        return nullptr;
    // The special tables sections take their own panel where the skin lays it out, else the
    // tables bar; the rapid one a bar of its own.
    if (m_specialSectionFilterPanel && m_tabs->isTablesSection(section) && section > 31 &&
        !m_tabs->isSpecialSection(section, CLobbyTabs::kRapidSection))
        return dynamic_cast<IFilterPanel*>(m_specialSectionFilterPanel.get());
    // Tables sections above 31 are caught before filterPlaceOfSection, which knows only the fixed
    // numbers and would find no tables place for them.
    const int place =
        m_tabs->isSpecialSection(section, CLobbyTabs::kRapidSection) ? kRapidFilterPlace
        : m_tabs->isTablesSection(section) && section > 31           ? kTablesFilterPlace
                                                           : filterPlaceOfSection(section);
    if (place == kFilterPlaceCount)
        return nullptr;
    return dynamic_cast<IFilterPanel*>(filterPanel(place));
}

// The other panels are hidden before the section's own is shown, so that their windows have left
// the layout group when the new one joins it.
void CMainLobby::showFilterPanelsForSection(int section) {
    IFilterPanel* const shown = sectionFilterPanel(section);
    for (gui::IZevazPanel* panel : placedFilterPanels())
        if (dynamic_cast<IFilterPanel*>(panel) != shown)
            showFilterPanel(panel, false);
    if (!shown || m_tabs->isCasinoLobby())
        return;
    // The filter first: the panel's captions come from it.
    shown->setFilter(currentFilter());
    if (section == 32 || section == 33)
        shown->setOfferedGameTypes(&utils::gameTypeLetterSet());
    else
        shown->setOfferedGameTypes(m_tabs->offeredTableGameTypes(section));
    showFilterPanel(dynamic_cast<gui::IZevazPanel*>(shown), true);
}

// A null filter skips only the check box; the lists are still rebuilt, and before the reload, so
// that the grid shows the newly filtered rows.
void CMainLobby::onFilterChanged(utils::TTFilter* filter) {
    if (filter) {
        scl::ICheckBox* useFilter = checkBoxAt("/chkusefilter");
        if (useFilter->window().isCreated())
            useFilter->setChecked(filter->isActive(), false);
    }
    rebuildLists();
    m_shownList->reload(true);
    m_account->update();
    // A filter changed is the player's doing: the window shows it at once, unthrottled.
    stampActivity();
}

}  // namespace Zevaz::forms
