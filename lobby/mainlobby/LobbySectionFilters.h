#pragma once

#include <array>
#include <functional>
#include <set>
#include <vector>

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/filterpanels/CurrencySources.h"

namespace Zevaz::scl {
class CGrid;
class IButton;
class ICheckBox;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl
namespace Zevaz::gui {
class CVLayout;
}
namespace Zevaz::utils {
class TTFilter;
}
namespace Zevaz::cdm {
class CTournamentQueries;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

class CLobbyFilters;
class CLobbyTabs;
class IFilterPanel;

// The few lobby operations the section filters need.
class ILobbySectionFiltersHost {
public:
    virtual ~ILobbySectionFiltersHost() = default;
    // The lobby's control at the skin path; one without a window where the skin lays none out.
    virtual scl::IStatic& label(const char* path) = 0;
    virtual scl::IButton& button(const char* path) = 0;
    virtual scl::ICheckBox* box(const char* path) = 0;
    virtual scl::CGrid* grid(const char* path) = 0;
    virtual bool exists(const char* path) const = 0;
    // The lobby's stack of control groups and the tables grid's group in it.
    virtual gui::CVLayout& layout() = 0;
    virtual int tablesGridGroupId() const = 0;
    // Without money tabs the selected custom-money button narrows the tournament lists.
    virtual bool customMoneySelected() const = 0;
    virtual void applyAutoAdjustTag(const char* path, scl::IWindow& control) = 0;
    // A filter changed: the lists again through their filters, the balances, shown at once.
    virtual void filterChanged() = 0;
};

// The main lobby's filters by section: the filter bar's controls, the five list filter panels
// (and the special sections' one) with their place in the layout, which panel and which
// filter serve a section, and the filter of the shown section brought up to date from the
// tabs, the boxes, the name filter and the panels. GUI thread only.
class CLobbySectionFilters {
public:
    using PanelFactory = std::function<gui::IZevazPanel*()>;
    // The places of the filter panels, in the order they are made.
    enum FilterPlace : int {
        kTablesFilterPlace,
        kTournamentsFilterPlace,
        kChineseFilterPlace,
        kSitAndGoFilterPlace,
        kRapidFilterPlace,
        kFilterPlaceCount
    };

    // The tournaments and the player's registrations give the own-tournaments filter its ids.
    CLobbySectionFilters(ILobbySectionFiltersHost& host, gui::CWidgetZevazDialog& window,
                         CLobbyTabs& tabs, CLobbyFilters& filters,
                         const cdm::CTournamentsStore& tournaments,
                         const cdm::CTournamentQueries& registrations,
                         const CCurrencySources& currency);
    ~CLobbySectionFilters();
    CLobbySectionFilters(const CLobbySectionFilters&) = delete;
    CLobbySectionFilters& operator=(const CLobbySectionFilters&) = delete;

    // ---- build steps ----
    // The filter background, the panels over it, the quick boxes, the use-filter box with the
    // filter button (both or neither), the name filter, the my-tournaments and support buttons.
    void createFilterBar();
    // The panels that the skin lays out above the grids join the layout while they show.
    void notePanelsOverGrids();
    // The money-type tabs join the filter bar's group when they stand below the game tabs.
    void appendMoneyTabsToBar(int barGroupId);
    // The id of the layout group that holds the shown panel over the grids, 0 while none does.
    int panelGroupId() const { return m_panelGroupId; }
    // A rebuild's new layout has no filter-panel group yet.
    void forgetLayoutGroup() { m_panelGroupId = 0; }

    // ---- panels ----
    // Every place made anew: the combined panel where the skin lays it out, else the bar.
    void recreateFilterPanels();
    // Deletes the place's panel and places the first factory's panel whose layout the skin
    // has; the new panel takes over the old one's collapsed state.
    void recreateFilterPanel(gui::CPanelRef<gui::IZevazPanel>& place, const PanelFactory& primary,
                             const PanelFactory& fallback);
    // Shows or hides a panel. The shown panel over the grids is the only member of the layout's
    // filter-panel group, so that the grids move with its height alone.
    void showFilterPanel(gui::IZevazPanel* panel, bool show);
    // The section's panel gets the section's filter and shows; the others hide.
    void showFilterPanelsForSection(int section);
    void deleteFilterPanels();
    // The place whose panel serves a section; kFilterPlaceCount for none.
    static int filterPlaceOfSection(int section);
    gui::IZevazPanel* filterPanel(int place) const {
        return m_filterPanels.at(static_cast<std::size_t>(place));
    }
    // The filter panel of the special tables sections, where the skin lays it out. While it
    // exists but is hidden, the tables filters apply whatever the use-filter box says.
    gui::IZevazPanel* specialSectionFilterPanel() const { return m_specialSectionFilterPanel; }
    // The five places' panels and the special sections' one, those that exist.
    std::vector<gui::IZevazPanel*> placedFilterPanels() const;
    // A panel changed its filter: the use box follows it and the shown list is filtered again.
    void onFilterChanged(utils::TTFilter* filter);

    // ---- filters ----
    // The section's filter brought up to date from the tabs; null when no list is shown.
    utils::TTFilter* currentFilter();
    // The section's filter as it stands; null without a list or a filter of its own.
    static utils::TTFilter* sectionFilterInstance(int section);

private:
    // The filter-panel group leaves the layout once empty.
    void dropEmptyPanelGroup();
    // The panel leaves the layout and is deleted.
    void forgetFilterPanel(gui::CPanelRef<gui::IZevazPanel>& panel);
    // Whether a panel sits with the lists' grids, above them: it then moves with the layout.
    bool laysOutAboveGrid(gui::IZevazPanel& panel);
    // The shown section's panel as the filter interface, null without one.
    IFilterPanel* sectionFilterPanel(int section) const;
    bool specialSectionPanelHidden() const;

    ILobbySectionFiltersHost& m_host;
    gui::CWidgetZevazDialog& m_window;
    CLobbyTabs& m_tabs;
    CLobbyFilters& m_filters;
    const cdm::CTournamentsStore& m_tournaments;
    const cdm::CTournamentQueries& m_registrations;
    // What the bars' currency criterion reads.
    const CCurrencySources m_currency;
    int m_panelGroupId = 0;
    std::array<gui::CPanelRef<gui::IZevazPanel>, kFilterPlaceCount> m_filterPanels;
    gui::CPanelRef<gui::IZevazPanel> m_specialSectionFilterPanel;
    // The filter panels' windows that the skin lays out above the grids.
    std::set<const scl::IWindow*> m_panelsOverGrids;
};

}  // namespace Zevaz::forms
