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
    const std::vector<utils::CTablePlayerInfoEx>& playerRows() const override {
        return m_lobby.m_tablePlayerRows;
    }
    const CTableInfo* selectedTable() override { return m_lobby.selectedTable(); }
    bool useDisplayName() const override { return m_lobby.useDisplayName(); }
    void wantRowPanel(scl::CGrid& grid, int row) override { m_lobby.m_rowPanels->want(grid, row); }
    scl::CGridCellData gameLinkIcon(const CTableInfo& table) const override {
        return m_lobby.gameLinkIcon(table);
    }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the row panels need, and no others.
class CMainLobby::RowPanelsHost final : public ILobbyRowPanelsHost {
public:
    explicit RowPanelsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::CGrid* shownTablesGrid() override {
        scl::CGrid* grid = m_lobby.currentGrid();
        return m_lobby.isTablesView() && m_lobby.isTablesGrid(grid) ? grid : nullptr;
    }
    CTablesInfoList& tablesList() override { return m_lobby.m_tablesList; }
    gui::CResLoader& resLoader() override { return m_lobby.getResLoader(); }
    kel::base::CStringUtf8 nodePath(const char* name) const override {
        return m_lobby.nodePath(name);
    }
    void applyScaling() override { m_lobby.applyScaling(); }
    gui::IZevazPanel* createPanel(const std::function<gui::IZevazPanel*()>& factory) override {
        return m_lobby.createPanel(&m_lobby, factory, false, false);
    }
    void postTask(std::function<void()> task) override { m_lobby.postTask(std::move(task), false); }
    QWidget* home() override { return m_lobby.qtWidget(); }
    void selectTableRow(std::uint32_t tableId) override { m_lobby.selectTableRow(tableId); }
    void toggleWaitList(const CTableInfo& table) override { m_lobby.waitListButtonPressed(table); }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the shown list's reloads need, and no others.
class CMainLobby::ShownListHost final : public ILobbyShownListHost {
public:
    explicit ShownListHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override { return m_lobby.isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    CTablesInfoList& tablesList() override { return m_lobby.m_tablesList; }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_tournamentsList; }
    scl::IStatic* label(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.st(path) : nullptr;
    }
    std::uint32_t selectedRecordId() override {
        return m_lobby.isTournamentView() ? m_lobby.m_details->selectedId()
               : m_lobby.isTablesView()   ? m_lobby.m_selectedTableId
                                          : 0;
    }
    void sort(scl::CGrid& grid, const kel::base::CStringUtf8& column, bool ascending) override {
        m_lobby.onSortChanged(&grid, column, ascending);
    }
    void selectionChanged(scl::CGrid& grid, int row, int previous) override {
        m_lobby.onSelectionChanged(&grid, row, previous);
    }
    bool readTablesFromStore() override {
        if (!m_lobby.dataModel())
            return false;
        m_lobby.m_tablesList.clear();
        m_lobby.appendListedTables(m_lobby.listRequestGameType());
        m_lobby.m_tablesList.rebuildRows(m_lobby.m_sectionFilters->currentFilter());
        return true;
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
