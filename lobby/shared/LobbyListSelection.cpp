// The shown list's selected row and what follows it.

#include "lobby/shared/LobbyListSelection.h"

#include <algorithm>

#include "controls/grid/Grid.h"
#include "lobby/shared/LobbyTablePlayers.h"

namespace Zevaz::forms {

CLobbyListSelection::CLobbyListSelection(ILobbyListSelectionHost& host, CLobbyTablePlayers& players,
                                         const ILocalizedTexts& texts)
    : m_host(host), m_players(players), m_texts(texts) {}

void CLobbyListSelection::onSelectionChanged(scl::CGrid* grid, int row) {
    // Another grid's selection (the players', one of a section left) is nothing the lobby
    // follows, nor a refresh of its own.
    if (grid != m_host.currentGrid() || (!m_host.tablesShown() && !m_host.tournamentsShown()))
        return;
    const bool tournaments = m_host.tournamentsShown();
    const auto rows = static_cast<int>(tournaments ? m_host.tournamentsList().rowCount()
                                                   : m_host.tablesList().rowCount());
    const bool none = row < 0 || row >= rows;
    const auto r = static_cast<std::uint32_t>(none ? 0 : row);
    if (tournaments) {
        const std::uint32_t id = none ? 0 : m_host.tournamentsList().rowAt(r).id;
        // The same record again: its details are shown and already asked for.
        if (id == m_host.selectedTournament())
            return;
        m_host.stopDetailsTimer();
        m_host.selectTournament(id);
    } else {
        const CTableInfo* table = none ? nullptr : &m_host.tablesList().rowAt(r);
        if ((table ? table->tableId : 0) == m_selectedTableId)
            return;
        m_host.stopDetailsTimer();
        selectTable(table);
    }
    // The row's fresh details are asked once the selection has rested for a moment.
    if (!none)
        m_host.startDetailsTimer(kDetailsDelayMs);
    m_host.stampActivity();
}

void CLobbyListSelection::selectTable(const CTableInfo* table) {
    m_selectedTableId = table ? table->tableId : 0;
    showTableTexts(table);
    if (table)
        m_players.fill(*table);
    else
        m_players.clear();
    showPlayers();
}

void CLobbyListSelection::showTableTexts(const CTableInfo* table) {
    showSelectedTableTexts(m_host.label("/lbltablename"), m_host.label("/lbltableinfo"), table,
                           m_texts);
}

void CLobbyListSelection::showPlayers() {
    if (scl::CGrid* players = m_host.showPlayersGrid())
        CLobbyTablePlayers::showIn(*players);
}

void CLobbyListSelection::forgetTable() {
    m_host.stopDetailsTimer();
    selectTable(nullptr);
}

const CTableInfo* CLobbyListSelection::selectedTable() {
    scl::CGrid* grid = m_host.currentGrid();
    if (!m_host.tablesShown() || !grid || !grid->isCreated())
        return nullptr;
    const int row = grid->selectedRow();
    if (row < 0)
        return nullptr;
    return m_host.tablesList().findRow(static_cast<std::uint32_t>(row));
}

std::uint32_t CLobbyListSelection::selectedRecordId() {
    return m_host.tournamentsShown() ? m_host.selectedTournament()
           : m_host.tablesShown()    ? m_selectedTableId
                                     : 0;
}

void CLobbyListSelection::selectTableRow(std::uint32_t tableId) {
    scl::CGrid* grid = m_host.currentGrid();
    if (!m_host.tablesShown() || !grid || !grid->isCreated())
        return;
    const int row = m_host.tablesList().rowOfId(static_cast<std::int32_t>(tableId));
    if (row < 0 || row == grid->selectedRow())
        return;
    grid->selectRow(row);
    onSelectionChanged(grid, row);
}

void CLobbyListSelection::followRemovedRows(int selectedBefore, bool wasSelected) {
    scl::CGrid* grid = m_host.currentGrid();
    if (!grid || !grid->isCreated())
        return;
    const int rows = static_cast<int>(m_host.tablesList().rowCount());
    const int row = std::min(selectedBefore, rows - 1);
    if (!wasSelected && row == selectedBefore)
        return;
    if (row >= 0) {
        grid->selectRow(row);
        onSelectionChanged(grid, row);
    } else {
        onSelectionChanged(grid, -1);
    }
}

void CLobbyListSelection::onTableUpdated(std::uint32_t tableId, bool withSeats) {
    const CTableInfo* table = selectedTable();
    if (tableId == 0 || !table || table->tableId != tableId)
        return;
    // The room's state of the table is what the resting selection would have asked for. Other
    // news (the player's own place in its waiting list, say) carries no seats: the selection
    // still asks.
    if (withSeats)
        m_host.stopDetailsTimer();
    showTableTexts(table);
    m_players.fill(*table);
    showPlayers();
}

}  // namespace Zevaz::forms
