#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"
#include "lobby/spingo/SpinAndGoPanel.h"

namespace Zevaz::forms {

// The lobby's operations the action buttons reach, and no others.
class CMainLobby::Hosts::ActionsHost final : public ILobbyActionButtonsHost {
public:
    explicit ActionsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool listShown() const override { return m_lobby.m_views->isListView(); }
    bool tablesShown() const override { return m_lobby.m_views->isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.m_views->isTournamentView(); }
    int section() const override { return m_lobby.m_views->current(); }
    std::uint32_t selectedTournamentRow() override {
        scl::CGrid* grid = m_lobby.m_views->currentGrid();
        const int row = grid && grid->isCreated() ? grid->selectedRow() : -1;
        if (!m_lobby.m_views->isTournamentView() || row < 0 ||
            row >= m_lobby.m_listCells->rowCount(grid))
            return 0;
        return m_lobby.m_lists->tournaments().rowAt(static_cast<std::uint32_t>(row)).id;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() override {
        return m_lobby.m_tournamentDetailsPanel;
    }
    bool spinAndGoPanelPlaced() const override {
        return m_lobby.m_placedPanels->spinAndGo().formWindow()->isCreated();
    }
    bool openCommandWindow(int commandId) override {
        return m_lobby.m_commandWindows->open(commandId);
    }
    bool toggleWalletPanel() override {
        if (!m_lobby.m_placedPanels->offersWallet())
            return false;
        m_lobby.m_placedPanels->toggleWallet();
        return true;
    }
    void openEndpoint(const char* name) override { m_lobby.m_commandWindows->openEndpoint(name); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
