#pragma once

#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedLobbyHosts.h"

namespace Zevaz::forms {

// The extended lobby's operations the selected tournament's details reach, and no others. It
// lays the labels on the lobby itself: there is no embedded details panel.
class CMainLobbyExtended::Hosts::DetailsHost final : public CLobbyDetailsHostBoxes {
public:
    explicit DetailsHost(CMainLobbyExtended& lobby)
        : CLobbyDetailsHostBoxes(lobby), m_lobby(lobby) {}

    bool tournamentsShown() const override { return m_lobby.m_tabs->isTournamentsView(); }
    bool sitAndGosShown() const override { return m_lobby.m_tabs->isSitAndGoView(); }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournamentsList(); }
    void refreshTournamentRows() override { m_lobby.m_lists->refilterTournaments(); }
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() override { return nullptr; }
    void focusGrid() override {
        if (scl::CGrid* grid = m_lobby.currentGrid(); grid && grid->isCreated())
            grid->setFocus();
    }
    bool loginFirst(std::function<void()> action) override {
        return m_lobby.m_account->loginFirst(std::move(action));
    }
    // The buttons follow what the press changed.
    void stampActivity() override { m_lobby.refresh(); }
    void bringToForeground() override { m_lobby.bringToForeground(); }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
