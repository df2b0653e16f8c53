#pragma once

#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

class CLobbyListCells;
class CLobbyListSelection;
class CLobbyRowPanels;
class CLobbyShownList;
class CLobbyTablePlayers;

// The few lobby operations its grids' events reach beyond the lists.
class ILobbyGridEventsHost {
public:
    virtual ~ILobbyGridEventsHost() = default;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    // The lobby's grid at the path, null where the skin lays none out.
    virtual scl::CGrid* gridAt(const char* path) = 0;
    virtual bool tablesShown() const = 0;
    // The shown list's selected row opens as its go-to button opens it.
    virtual void openSelectedRow() = 0;
    // The table's game link, where the room configures one, opens in the browser.
    virtual void openGameLink(const CTableInfo& table) = 0;
};

// The sink of every grid of the main lobby: the lists' cells, their sorting, the selection
// with the players of the selected table, clicks and double-clicks, and the row panels after
// a repaint, each handed to its own collaborator. GUI thread only.
class CLobbyGridEvents final : public scl::IGridEvents {
public:
    // The all-games grid's column whose click opens the selected table's game link.
    static constexpr int kGameLinkColumn = 3;

    CLobbyGridEvents(ILobbyGridEventsHost& host, CLobbyListCells& cells, CLobbyShownList& shown,
                     CLobbyListSelection& selection, CLobbyTablePlayers& players,
                     CLobbyRowPanels& rowPanels);

    // Rows are bounds-checked: a row out of range answers an empty cell.
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::ColorWord getCellBackgroundColor(scl::CGrid* grid, int row, int column,
                                          scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const kel::base::CStringUtf8& column) override;
    kel::base::CStringUtf8 getCellTooltip(scl::CGrid* grid, int row,
                                          const kel::base::CStringUtf8& column) override;
    // Every grid sorts; the players grid its rows, the shown list's grid the list's rows.
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    // A click in the all-games grid's link column opens the selected table's game link.
    void onCellClicked(scl::CGrid* grid, int row, int column) override;
    // Opens the row's table or tournament lobby, as its go-to button does.
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    // The row panels follow the refreshed grid.
    void onAfterRefresh(scl::CGrid* grid) override;

private:
    ILobbyGridEventsHost& m_host;
    CLobbyListCells& m_cells;
    CLobbyShownList& m_shown;
    CLobbyListSelection& m_selection;
    CLobbyTablePlayers& m_players;
    CLobbyRowPanels& m_rowPanels;
};

}  // namespace Zevaz::forms
