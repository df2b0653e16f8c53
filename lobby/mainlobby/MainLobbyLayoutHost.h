/*
 * Answers the layout groups' questions from the lobby's parts at the moment of the call, keeping
 * nothing but a reference to the lobby. The parts are dereferenced unchecked, so they must exist
 * by the first question, though not yet when the host is built.
 */
#pragma once

#include "lobby/mainlobby/LobbyLayoutGroups.h"
#include "lobby/mainlobby/MainLobbyHosts.h"
#include "lobby/shared/TournamentDetailsPanel.h"

namespace Zevaz::forms {

// The lobby's facts the layout groups read, and no others.
class CMainLobby::Hosts::LayoutHost final : public ILobbyLayoutGroupsHost {
public:
    explicit LayoutHost(CMainLobby& lobby) : m_lobby(lobby) {}

    View shownView() const override {
        // This test comes first, so a casino lobby counts as kOther even where isTablesView()
        // would say yes.
        if (m_lobby.m_tabs->isCasinoLobby() || m_lobby.m_views->isBannerView())
            return View::kOther;
        if (m_lobby.m_views->isTablesView())
            return View::kTables;
        return m_lobby.m_views->isTournamentView() ? View::kTournaments : View::kOther;
    }
    int currentView() const override { return m_lobby.m_views->current(); }
    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    scl::IWindow& nameFilter() override { return m_lobby.m_filters->nameFilter().window(); }
    scl::IWindow* tournamentDetailsWindow() override {
        // The lobby clears this handle when it deletes its panels or the details panel closes, so
        // callers must accept null.
        if (!m_lobby.m_tournamentDetailsPanel)
            return nullptr;
        return m_lobby.m_tournamentDetailsPanel->panelForm().formWindow();
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
