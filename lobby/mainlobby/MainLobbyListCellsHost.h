/*
 * Lets the code that fills the lists' rows and cells read the lobby through an interface, passing
 * questions on to the lobby's own methods or handing out its lists by reference. It stores no rows
 * or view state itself, so an answer is as fresh as the lobby's at the time of the call.
 */
#pragma once

#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::forms {

// The lobby's operations the lists' rows and cells read, and no others.
class CMainLobby::ListCellsHost final : public ILobbyListCellsHost {
public:
    explicit ListCellsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override { return m_lobby.isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    scl::CGrid* gridAt(const char* path) override { return m_lobby.gridAt(path); }
    bool isTablesGrid(const scl::CGrid* grid) const override { return m_lobby.isTablesGrid(grid); }
    CTablesInfoList& tablesList() override { return m_lobby.m_tablesList; }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_tournamentsList; }
    // Hands out the lobby's own vector, not a copy: a later change to the rows shows through the
    // reference, and one that reallocates invalidates iterators and element pointers taken from
    // it.
    const std::vector<utils::CTablePlayerInfoEx>& playerRows() const override {
        return m_lobby.m_tablePlayerRows;
    }
    const CTableInfo* selectedTable() override { return m_lobby.selectedTable(); }
    bool useDisplayName() const override { return m_lobby.useDisplayName(); }
    void wantRowPanel(scl::CGrid& grid, int row) override { m_lobby.wantRowPanel(grid, row); }
    scl::CGridCellData gameLinkIcon(const CTableInfo& table) const override {
        return m_lobby.gameLinkIcon(table);
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
