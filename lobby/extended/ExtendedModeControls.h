#pragma once

namespace Zevaz::scl {
class CGrid;
}

namespace Zevaz::forms {

class CExtendedLobbyTabs;
class CLobbyControls;
class CLobbyFilters;

// Which of the extended lobby's grids, check boxes and labels the lobby mode shows: the tables'
// grids with their players and quick boxes, or the tournaments' with their comment and name
// filter; only the current grid takes input, and the use-filter box stands for its filter.
// GUI thread only.
class CExtendedModeControls {
public:
    CExtendedModeControls(CLobbyControls& controls, CLobbyFilters& filters,
                          const CExtendedLobbyTabs& tabs);

    // The controls of the tabs' current mode on show; the current grid, null for none, alone
    // enabled among its kind.
    void show(scl::CGrid* current);
    // Every grid shows its emptied list again.
    void sortGrids();
    // The selected table's name, figures and the tournament comment go.
    void emptyLabels();

private:
    void showTables(scl::CGrid* current);
    void showTournaments(scl::CGrid* current);
    // A laid-out grid shown or hidden, enabled or not; shown first, so that it is hidden last.
    void setGrid(const char* path, bool shown, bool enabled);
    void showBox(const char* path, bool shown);
    void showLabels(bool tournaments);

    CLobbyControls& m_controls;
    CLobbyFilters& m_filters;
    const CExtendedLobbyTabs& m_tabs;
};

}  // namespace Zevaz::forms
