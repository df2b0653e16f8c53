#pragma once

#include "lobby/extended/ExtendedLobbyHosts.h"

namespace Zevaz::forms {

// The extended lobby's operations the selection of its lists needs, and no others. The
// selected tournament is the lobby's own record; its panel shows it.
class CMainLobbyExtended::Hosts::SelectionHost final : public ILobbyListSelectionHost {
public:
    explicit SelectionHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override {
        return CExtendedGridEvents::isTableGrid(m_lobby.currentGrid());
    }
    bool tournamentsShown() const override {
        return CExtendedGridEvents::isTournamentGrid(m_lobby.currentGrid());
    }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    CTablesInfoList& tablesList() override { return m_lobby.m_lists->tablesList(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournamentsList(); }
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    void selectTournament(std::uint32_t id) override {
        m_lobby.m_selectedTournamentId = id;
        // Another tournament's prize places go; the panel shows the store's record at once.
        m_lobby.m_details->select(id);
        m_lobby.showSelectedTournamentInfo();
    }
    std::uint32_t selectedTournament() const override { return m_lobby.m_selectedTournamentId; }
    void startDetailsTimer(int delayMs) override {
        m_lobby.setTimer(kSelectionTimerId, delayMs, false);
    }
    void stopDetailsTimer() override { m_lobby.killTimer(kSelectionTimerId); }
    void stampActivity() override { m_lobby.refresh(); }
    scl::CGrid* showPlayersGrid() override {
        return m_lobby.controls().gridAt("/game-table-info-grid");
    }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
