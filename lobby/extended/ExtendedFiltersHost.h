/*
 * Gives the filters the lobby's check boxes, current filter and list refresh, tells them which
 * filter dialog suits the shown tab, and runs the tables' dialog on request.
 */
#pragma once

#include <QDialog>

#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/LobbyFilters.h"

namespace Zevaz::forms {

// The extended lobby's operations the filters reach, and no others.
class CMainLobbyExtended::Hosts::FiltersHost final : public ILobbyFiltersHost {
public:
    explicit FiltersHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    scl::ICheckBox* box(const char* path) override {
        return m_lobby.controls().has(path) ? m_lobby.controls().checkBoxAt(path) : nullptr;
    }
    utils::TTFilter* currentFilter() override { return m_lobby.m_lists->currentFilter(); }
    // The spin-and-go list takes the tournaments' dialog.
    CFilteredList shownList() const override {
        // A negative tab index must be answered first: the next test would otherwise report tables
        // for it.
        if (m_lobby.m_tabs->currentTabIndex() < 0)
            return CFilteredList::kNone;
        if (!m_lobby.m_tabs->isTournamentsView())
            return CFilteredList::kTables;
        // My tournaments is tested before sit-and-go, and whatever matches neither falls through
        // to the plain tournaments.
        return m_lobby.m_tabs->isMyTournamentsView() ? CFilteredList::kMyTournaments
               : m_lobby.m_tabs->isSitAndGoView()    ? CFilteredList::kSitAndGo
                                                     : CFilteredList::kTournaments;
    }
    bool runTablesDialog(utils::TTFilterTables& filter) override {
        // The dialog edits the caller's filter through a pointer and runs modally, so the filter
        // must live until exec returns.
        CTablesViewFilterDialog dialog(
            m_lobby.modelBasics(), &filter, m_lobby.qtWidget(),
            m_lobby.m_tabs->gameTypeOfTab(m_lobby.m_tabs->gameTypeTabs().checkedButton()));
        return dialog.exec() == QDialog::Accepted;
    }
    void refreshList() override { m_lobby.m_lists->refreshList(); }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
