#pragma once

#include "lobby/extended/MainLobbyExtended.h"

namespace Zevaz::forms {

// The extended lobby's operations the selected tournament's details reach, and no others. It
// lays the labels on the lobby itself: there is no embedded details panel.
class CMainLobbyExtended::DetailsHost final : public CLobbyDetailsHostBoxes {
public:
    explicit DetailsHost(CMainLobbyExtended& lobby)
        : CLobbyDetailsHostBoxes(lobby), m_lobby(lobby) {}

    bool tournamentsShown() const override { return m_lobby.m_tabs->isTournamentsView(); }
    bool sitAndGosShown() const override { return m_lobby.m_tabs->isSitAndGoView(); }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_tournamentsList; }
    void refreshTournamentRows() override {
        scl::CGrid* grid = m_lobby.currentGrid();
        const bool live = grid && grid->isCreated();
        const CTournamentInfo* before = live ? m_lobby.tournamentAt(grid->selectedRow()) : nullptr;
        const std::uint32_t selected = before ? before->id : 0;
        m_lobby.m_tournamentsList.rebuildRows(m_lobby.currentFilter());
        if (live)
            grid->applySort();
        // The selected tournament stays selected on its new row.
        if (live && selected != 0) {
            const int row = m_lobby.m_tournamentsList.rowOfId(static_cast<std::int32_t>(selected));
            grid->selectRow(row);
            m_lobby.onSelectionChanged(grid, row, -1);
        }
        m_lobby.updateCounters();
    }
    scl::IStatic* label(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.st(path) : nullptr;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() override { return nullptr; }
    void focusGrid() override {
        if (scl::CGrid* grid = m_lobby.currentGrid(); grid && grid->isCreated())
            grid->setFocus();
    }
    bool loginFirst(std::function<void()> action) override {
        if (m_lobby.dataModel()->isConfigured() && m_lobby.dataModel()->session().loggedIn)
            return false;
        if (m_lobby.m_manager.showLoginDialog(&m_lobby))
            m_lobby.setHandler(std::move(action));
        return true;
    }
    // The buttons follow what the press changed.
    void stampActivity() override { m_lobby.refresh(); }
    void bringToForeground() override { m_lobby.bringToForeground(); }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
