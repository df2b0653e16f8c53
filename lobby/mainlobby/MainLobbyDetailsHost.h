/*
 * Answers the tournament details' questions and requests by passing them on to the lobby's
 * collaborators; no answer is stored here, so each one reflects the lobby at the moment of the
 * call, and the lobby must outlive this object.
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the selected tournament's details reach, and no others.
class CMainLobby::Hosts::DetailsHost final : public CLobbyDetailsHostBoxes {
public:
    explicit DetailsHost(CMainLobby& lobby) : CLobbyDetailsHostBoxes(lobby), m_lobby(lobby) {}

    bool tournamentsShown() const override { return m_lobby.m_views->isTournamentView(); }
    // The sections after the scheduled tournaments' list the sit-and-gos.
    bool sitAndGosShown() const override { return m_lobby.m_views->current() > 32; }
    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournaments(); }
    // The rows are rebuilt under the current section's filter first, so that the grid's reload
    // finds the new rows and not the old ones.
    void refreshTournamentRows() override {
        m_lobby.m_lists->tournaments().rebuildRows(m_lobby.m_sectionFilters->currentFilter());
        m_lobby.m_shownList->reload(true);
    }
    // The path is checked before the lookup, so a skin without this label yields null, which
    // callers must expect.
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() override {
        return m_lobby.m_tournamentDetailsPanel;
    }
    void focusGrid() override { m_lobby.focusCurrentGrid(); }
    bool loginFirst(std::function<void()> action) override {
        return m_lobby.m_account->loginFirst(std::move(action));
    }
    void stampActivity() override { m_lobby.stampActivity(); }
    void bringToForeground() override { m_lobby.bringToForeground(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
