// The main lobby's grids' events, each handed to the collaborator it concerns.

#include "lobby/mainlobby/LobbyGridEvents.h"

#include "lobby/mainlobby/LobbyListCells.h"
#include "lobby/mainlobby/LobbyRowPanels.h"
#include "lobby/mainlobby/LobbyShownList.h"
#include "lobby/shared/LobbyListSelection.h"
#include "lobby/shared/LobbyTablePlayers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Stores references only, so the host and the five collaborators have to outlive this object.
CLobbyGridEvents::CLobbyGridEvents(ILobbyGridEventsHost& host, CLobbyListCells& cells,
                                   CLobbyShownList& shown, CLobbyListSelection& selection,
                                   CLobbyTablePlayers& players, CLobbyRowPanels& rowPanels)
    : m_host(host),
      m_cells(cells),
      m_shown(shown),
      m_selection(selection),
      m_players(players),
      m_rowPanels(rowPanels) {}

int CLobbyGridEvents::getRowCount(scl::CGrid* grid) {
    return m_cells.rowCount(grid);
}

CStringUtf8 CLobbyGridEvents::getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) {
    return m_cells.cellValue(grid, row, column);
}

scl::ColorWord CLobbyGridEvents::getCellTextColor(scl::CGrid* grid, int row, int column,
                                                  scl::ColorWord color) {
    return m_cells.cellTextColor(grid, row, column, color);
}

// The column is dropped on the way: cellBackgroundColor() gets the grid, the row and the given
// colour, so a background can differ by row but not by column.
scl::ColorWord CLobbyGridEvents::getCellBackgroundColor(scl::CGrid* grid, int row, int /*column*/,
                                                        scl::ColorWord color) {
    return m_cells.cellBackgroundColor(grid, row, color);
}

scl::CFontInfo CLobbyGridEvents::getCellFont(scl::CGrid* grid, int row, int column,
                                             const scl::CFontInfo& font) {
    return m_cells.cellFont(grid, row, column, font);
}

std::vector<scl::CGridCellData> CLobbyGridEvents::getCellImages(scl::CGrid* grid, int row,
                                                                const CStringUtf8& column) {
    return m_cells.cellImages(grid, row, column);
}

CStringUtf8 CLobbyGridEvents::getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) {
    return m_cells.cellTooltip(grid, row, column);
}

// The players grid is asked for first, then the shown list's. Both host calls may answer null, so
// the test of grid itself keeps a null grid from matching a grid the skin lacks. A sort of another
// grid changes nothing here.
void CLobbyGridEvents::onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) {
    if (grid && grid == m_host.gridAt("/game-table-info-grid"))
        m_players.sort(column, ascending);
    else if (grid && grid == m_host.currentGrid())
        m_shown.sort(column, ascending);
}

void CLobbyGridEvents::onSelectionChanged(scl::CGrid* grid, int row, int /*previous*/) {
    m_selection.onSelectionChanged(grid, row);
}

// The clicked row isn't used: the link opened is the selected table's, so the selection has to be
// up to date by the time the click arrives.
void CLobbyGridEvents::onCellClicked(scl::CGrid* grid, int /*row*/, int column) {
    if (!grid || grid != m_host.gridAt("/game-tables-all-grid") || column != kGameLinkColumn ||
        !m_host.tablesShown())
        return;
    // Without a selected table the click does nothing.
    if (const CTableInfo* table = m_selection.selectedTable())
        m_host.openGameLink(*table);
}

// The row only decides whether to open: with 5 rows, 0 to 4 pass, while -1 and 5 are ignored. What
// opens is the host's selected row, since the row number isn't handed on.
void CLobbyGridEvents::onRowDoubleClicked(scl::CGrid* grid, int row, int /*column*/) {
    if (grid && grid == m_host.currentGrid() && row >= 0 && row < m_cells.rowCount(grid))
        m_host.openSelectedRow();
}

void CLobbyGridEvents::onAfterRefresh(scl::CGrid* grid) {
    m_rowPanels.onAfterRefresh(grid);
}

}  // namespace Zevaz::forms
