// The list the lobby shows: reloads, its caption and the record of what it showed.

#include "lobby/mainlobby/LobbyShownList.h"

#include <algorithm>
#include <utility>

#include "controls/grid/Grid.h"
#include "controls/grid/GridQt.h"
#include "controls/static/Static.h"
#include "game/format/ILocalizedTexts.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/mainlobby/LobbyListCells.h"

namespace Zevaz::forms {

CLobbyShownList::CLobbyShownList(ILobbyShownListHost& host, CLobbyListCells& cells,
                                 const ILocalizedTexts& texts)
    : m_host(host), m_cells(cells), m_texts(texts) {}

void CLobbyShownList::updateCaption() {
    if (m_host.tournamentsShown()) {
        scl::IStatic* caption = m_host.label("/lbltournamentslist");
        if (!caption)
            caption = m_host.label("/lbltableslist");
        if (caption)
            caption->window().setText(m_texts.getStringWithNumber(
                "dlg.mainlobby.lbltournamentslist", m_host.tournamentsList().rowCount()));
    } else if (m_host.tablesShown()) {
        if (scl::IStatic* caption = m_host.label("/lbltableslist"))
            caption->window().setText(m_texts.getStringWithNumber("dlg.mainlobby.lbltableslist",
                                                                  m_host.tablesList().rowCount()));
    }
}

void CLobbyShownList::reload(bool resort) {
    // The caption counts what the list now shows, not what it showed at the last refresh.
    updateCaption();
    scl::CGrid* grid = m_host.currentGrid();
    m_shownTables = {};
    if (!grid || !grid->isCreated())
        return;
    if (resort && !grid->sortColumn().isEmpty())
        sort(grid->sortColumn(), grid->sortAscending());
    if (m_host.tablesShown())
        m_shownTables = shownTablesNow();
    const std::uint32_t selected = m_host.selectedRecordId();
    if (grid->model())
        grid->model()->reload();
    if (selected != 0)
        keepSelectionOn(*grid, selected);
}

void CLobbyShownList::sort(const kel::base::CStringUtf8& column, bool ascending) {
    if (m_host.tournamentsShown())
        m_host.tournamentsList().sort(utils::TournamentsListPresentationManager(
            column, ascending, m_texts, m_host.myTournamentsShown()));
    else if (m_host.tablesShown())
        m_host.tablesList().sort(utils::TablesListPresentationManager(column, ascending, m_texts));
}

std::size_t CLobbyShownList::removeTablesIf(const std::function<bool(const CTableInfo&)>& gone,
                                            utils::TTFilter* filter) {
    CTablesInfoList& list = m_host.tablesList();
    const auto before = list.items.size();
    for (const CTableInfo& table : list.items)
        if (gone(table))
            list.styles.erase(recordIdOf(table));
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(), gone), list.items.end());
    const std::size_t removed = before - list.items.size();
    if (removed != 0) {
        list.rebuildRows(filter);
        reload(false);
    }
    return removed;
}

void CLobbyShownList::applyDefaultOrders(
    const std::function<scl::CGrid*(const char* path)>& gridAt) {
    static constexpr struct {
        const char* path;
        const char* column;
        bool ascending;
    } kOrders[] = {
        {"/game-tables-grid", "players", false},
        {"/game-tables-all-grid", "players", false},
        {"/game-tables-mixed-grid", "players", false},
        {"/game-tables-rummy-grid", "players", false},
        {"/game-tables-chinese-grid", "players", false},
        {"/game-tables-chinese-openface-grid", "players", false},
        {"/sitandgo-grid", "players", false},
        {"/tournaments-grid", "start", true},
    };
    for (const auto& order : kOrders)
        if (scl::CGrid* grid = gridAt(order.path); grid && grid->isCreated())
            grid->setSortColumn(order.column, order.ascending);
}

// The grid keeps the selected row's index through a reload; when a new order or a changed list
// put another record there, the selection goes back to the one the player chose. A record gone
// from the list leaves the grid's choice.
void CLobbyShownList::keepSelectionOn(scl::CGrid& grid, std::uint32_t recordId) {
    const int rows = m_cells.rowCount(&grid);
    for (int row = 0; row < rows; ++row) {
        const auto r = static_cast<std::uint32_t>(row);
        const std::uint32_t id = m_host.tournamentsShown() ? m_host.tournamentsList().rowAt(r).id
                                                           : m_host.tablesList().rowAt(r).tableId;
        if (id != recordId)
            continue;
        const int previous = grid.selectedRow();
        if (row != previous) {
            grid.selectRow(row);
            m_host.selectionChanged(grid, row, previous);
        }
        return;
    }
}

CLobbyShownList::CShownTables CLobbyShownList::shownTablesNow() const {
    const CTablesInfoList& list = m_host.tablesList();
    CShownTables shown;
    shown.items = list.items;
    shown.rows = list.rows;
    std::sort(shown.rows.begin(), shown.rows.end());
    for (const CTableInfo& table : list.items)
        if (m_cells.isTableWindowOpen(table))
            shown.open.push_back(table.tableId);
    return shown;
}

void CLobbyShownList::followTablesStore() {
    if (!m_host.tablesShown())
        return;
    std::vector<std::uint32_t> gridOrder = m_host.tablesList().rows;
    if (!m_host.readTablesFromStore())
        return;
    CTablesInfoList& list = m_host.tablesList();
    // A club table's time to its end follows the clock: its list is drawn anew each time.
    const bool clocked = std::any_of(list.items.begin(), list.items.end(), [](const CTableInfo& t) {
        return static_cast<std::int32_t>(t.playTimeLimit) > 0;
    });
    CShownTables now = shownTablesNow();
    if (!clocked && now.items == m_shownTables.items && now.rows == m_shownTables.rows &&
        now.open == m_shownTables.open) {
        // Nothing the grid shows changed: its rows keep their sorted order, and the grid is
        // spared a reset and the repaint of every row that comes with it.
        list.rows = std::move(gridOrder);
        return;
    }
    // Figures changed in rows that stay where they were: the rows are drawn again in place. A
    // reset would take every row's panel out of its cell and put it in again (re-parenting,
    // restyling and repainting each of its buttons) at every hand of an open table.
    scl::CGrid* grid = m_host.currentGrid();
    if (grid && grid->isCreated() && grid->model() && now.rows == m_shownTables.rows &&
        now.open == m_shownTables.open) {
        // The grid's rows are places in the list it was drawn from.
        const auto idsInOrder = [](const std::vector<std::uint32_t>& rows,
                                   const std::vector<CTableInfo>& items) {
            std::vector<std::uint32_t> ids;
            ids.reserve(rows.size());
            for (const std::uint32_t row : rows)
                ids.push_back(row < items.size() ? items[row].tableId : 0);
            return ids;
        };
        const std::vector<std::uint32_t> before = idsInOrder(gridOrder, m_shownTables.items);
        if (!grid->sortColumn().isEmpty())
            sort(grid->sortColumn(), grid->sortAscending());
        if (idsInOrder(list.rows, list.items) == before) {
            // Only the rows whose table changed are drawn again (a clocked list all of them):
            // the room's news of a table scrolled out of view repaints nothing.
            std::vector<int> changed;
            for (std::size_t row = 0; row < gridOrder.size(); ++row) {
                const std::uint32_t was = gridOrder[row], is = list.rows[row];
                if (clocked || was >= m_shownTables.items.size() || is >= list.items.size() ||
                    !(m_shownTables.items[was] == list.items[is]))
                    changed.push_back(static_cast<int>(row));
            }
            m_shownTables = std::move(now);
            grid->model()->refreshRows(changed);
        } else {
            reload(false);
        }
        updateCaption();
        return;
    }
    reload(true);
}

}  // namespace Zevaz::forms
