#pragma once

#include <cstdint>

#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::scl {
class CGrid;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CLobbyTablePlayers;

// The few lobby operations the shown list's selection needs.
class ILobbyListSelectionHost {
public:
    virtual ~ILobbyListSelectionHost() = default;
    // Whether the shown section lists tables, or tournaments.
    virtual bool tablesShown() const = 0;
    virtual bool tournamentsShown() const = 0;
    // The shown list's grid, null outside a list.
    virtual scl::CGrid* currentGrid() = 0;
    virtual CTablesInfoList& tablesList() = 0;
    virtual CTournamentsInfoList& tournamentsList() = 0;
    // A label of the lobby's own form, null where the skin lays none out.
    virtual scl::IStatic* label(const char* path) = 0;
    // The tournament details show the tournament (0: none) and tell which one they show.
    virtual void selectTournament(std::uint32_t id) = 0;
    virtual std::uint32_t selectedTournament() const = 0;
    // The timer that asks for the selected row's details once the selection has rested: (re)
    // started with the delay, or stopped.
    virtual void startDetailsTimer(int delayMs) = 0;
    virtual void stopDetailsTimer() = 0;
    // The player did something in the lobby (the idle time starts again).
    virtual void stampActivity() = 0;
    // The grid that lists the selected table's players, shown where the lobby shows it; null
    // where the shown section lists them in a grid of its own that the lobby does not make.
    virtual scl::CGrid* showPlayersGrid() = 0;
};

// The row the player selected in the shown list and what follows it: a table's name and
// description in their labels and its players in the players grid, a tournament in the
// details; the selected row's details are asked once the selection has rested for
// kDetailsDelayMs. A selection that names the record already selected changes nothing. GUI
// thread only.
class CLobbyListSelection {
public:
    static constexpr int kDetailsDelayMs = 500;

    CLobbyListSelection(ILobbyListSelectionHost& host, CLobbyTablePlayers& players,
                        const ILocalizedTexts& texts);

    // The shown grid's selection moved to the row (negative: none); other grids are not its.
    // Both lobbies' lists: the main lobby's and the extended one's.
    void onSelectionChanged(scl::CGrid* grid, int row);
    // Selects the table's row of the shown grid (nothing for an unknown or selected row).
    void selectTableRow(std::uint32_t tableId);
    // The record of the shown tables grid's selected row, null without one.
    const CTableInfo* selectedTable();
    // The table whose players and texts are shown, 0 for none.
    std::uint32_t selectedTableId() const { return m_selectedTableId; }
    // The record the player selected in the shown list (a tournament or a table), 0 for none.
    std::uint32_t selectedRecordId();
    // Nothing of a table stays selected: its texts and players go, and its resting
    // selection's question.
    void forgetTable();
    // The table selected is forgotten, what shows of it left to the caller: the same row
    // chosen next is a new selection.
    void forgetTableId() { m_selectedTableId = 0; }
    // The tables list lost rows (the selected table's among them when wasSelected): the grid's
    // selection stays in the list at the row it had, or at the last one, and is told again.
    void followRemovedRows(int selectedBefore, bool wasSelected);
    // News of a table: when it is the selected one, its texts and players are shown afresh;
    // withSeats when the news is the room's state of the table, which the resting selection
    // would have asked for.
    void onTableUpdated(std::uint32_t tableId, bool withSeats);
    // The players grid shows the rows again, in the grid's sort order.
    void showPlayers();

private:
    void selectTable(const CTableInfo* table);
    void showTableTexts(const CTableInfo* table);

    ILobbyListSelectionHost& m_host;
    CLobbyTablePlayers& m_players;
    const ILocalizedTexts& m_texts;
    // The table of the tables list's selected row, 0 for none: a reload that moves the rows
    // keeps the selection on it.
    std::uint32_t m_selectedTableId = 0;
};

}  // namespace Zevaz::forms
