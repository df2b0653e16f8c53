/*
 * Gives the filter code its view of the lobby: the current filter, which kind of list is shown,
 * and a way to run the tables dialog and rebuild the lists. Calls are forwarded to the lobby's
 * collaborators and nothing is kept between them.
 */
#pragma once

#include "lobby/filterpanels/LobbyFilters.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the filters reach, and no others.
class CMainLobby::Hosts::FiltersHost final : public ILobbyFiltersHost {
public:
    explicit FiltersHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::ICheckBox* box(const char* path) override { return m_lobby.controls().checkBoxAt(path); }
    utils::TTFilter* currentFilter() override { return m_lobby.m_sectionFilters->currentFilter(); }
    CFilteredList shownList() const override {
        if (!m_lobby.m_views->isListView())
            return CFilteredList::kNone;
        if (!m_lobby.m_views->isTournamentView())
            return CFilteredList::kTables;
        // The player's tournaments lie above the spin-and-go section, which has no dialog.
        const int section = m_lobby.m_tabs->computeSection();
        // Tested from the highest section down, so each bound needs one comparison: 36 gives the
        // player's tournaments, 34 spin-and-go, and 32 falls through to the plain tournaments.
        return section >= 35   ? CFilteredList::kMyTournaments
               : section == 34 ? CFilteredList::kSpinAndGo
               : section == 33 ? CFilteredList::kSitAndGo
                               : CFilteredList::kTournaments;
    }
    bool runTablesDialog(utils::TTFilterTables& filter) override {
        CTablesViewFilterSkinnableDialog dialog(m_lobby.dataModel(), m_lobby.pump(), &filter,
                                                m_lobby.m_views->sectionGameType());
        // The dialog lives on the stack, so it must not delete itself when it closes. Only a
        // result of 1 is reported as true.
        dialog.setDeleteWhenFinished(false);
        return dialog.doModal(&m_lobby, false) == 1;
    }
    void refreshList() override { m_lobby.m_lists->rebuild(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
