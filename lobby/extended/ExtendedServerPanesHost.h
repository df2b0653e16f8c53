/*
 * Connects the extended lobby to the narrow interface its server panes call when connections come
 * and go. Each override forwards to the window's tabs, lists, details or timers, and the object
 * holds nothing but a reference to the lobby. The operations that empty lists stop the refresh
 * timer before removing rows, then sort the grids again so they show what is left. The lobby makes
 * this host before its tabs and lists, so its methods may be called only once those exist.
 */
#pragma once

#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/extended/ExtendedServerPanes.h"

namespace Zevaz::forms {

// The extended lobby's operations its server panes reach, and no others: the view on show and
// the lists a connection made or lost changes.
class CMainLobbyExtended::Hosts::ServerPanesHost final : public IExtendedServerPanesHost {
public:
    explicit ServerPanesHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    bool tournamentsShown() const override { return m_lobby.m_tabs->isTournamentsView(); }
    bool cashGamesFamilyShown() const override { return m_lobby.m_tabs->isCashGamesSubView(); }
    std::int32_t shownGameType() const override {
        return m_lobby.m_tabs->gameTypeOfTab(m_lobby.m_tabs->gameTypeTabs().checkedButton());
    }
    void askListAgain(bool reloadTournaments) override {
        if (reloadTournaments)
            m_lobby.m_lists->reloadTournaments(false);
        m_lobby.m_lists->requestList(true);
        // The list timer makes the same request, so it is restarted after this one and not left to
        // fire on its old schedule.
        m_lobby.m_lists->restartListTimer();
    }
    void dropPendingTickets() override { m_lobby.m_details->onLobbyLost(); }
    void forgetLobbyFigures() override {
        // This timer asks the server for the lobby's state; it stops before the counters are
        // reset.
        m_lobby.killTimer(kStatsTimerId);
        m_lobby.m_lists->resetCounters();
    }
    void dropTournaments() override {
        stopListTimer();
        m_lobby.m_lists->clearTournaments();
        sortGrids({"/tournaments-grid", "/sitandgo-grid", "/spin-and-go-grid",
                   "/my-tournaments-grid", "/promotions-grid"});
        m_lobby.showSelectedTournamentInfo();
    }
    void dropTables() override {
        // The selection timer requests the selected row's details, so it stops before the rows
        // disappear.
        m_lobby.killTimer(kSelectionTimerId);
        stopListTimer();
        m_lobby.m_lists->tablesList().clear();
        m_lobby.m_tablePlayers.clear();
        sortGrids({"/game-tables-grid", "/game-tables-chinese-grid",
                   "/game-tables-chinese-openface-grid", "/game-table-info-grid"});
    }
    void dropTablesOf(const std::vector<std::int32_t>& gameTypes) override {
        m_lobby.killTimer(kSelectionTimerId);
        stopListTimer();
        // The size tells whether rows went: 40 before and 37 after sorts the grid, 40 and 40
        // leaves it untouched.
        const std::size_t before = m_lobby.m_lists->tablesList().items.size();
        for (const std::int32_t gameType : gameTypes)
            m_lobby.m_lists->removeTablesOfGameType(gameType);
        if (m_lobby.m_lists->tablesList().items.size() != before)
            sortGrids({"/game-tables-grid"});
    }

private:
    void stopListTimer() { m_lobby.m_lists->stopRefreshTimer(); }
    // The grids show their lists again.
    void sortGrids(std::initializer_list<const char*> paths) {
        // A path without a grid, or with one not created yet, is skipped, so the lists can be
        // emptied before the layout stands.
        for (const char* path : paths)
            if (scl::CGrid* grid = m_lobby.controls().gridAt(path); grid && grid->isCreated())
                grid->applySort();
    }

    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
