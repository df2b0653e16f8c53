/*
 * Connects the parts that choose, load, show and select the lobby's lists, so that they reach one
 * another through narrow interfaces instead of the whole window. A call goes from such a part to
 * its host and on to the lobby or another of its parts; the hosts keep no state beyond the lobby
 * reference. The current view, the table and tournament lists and the selection are therefore
 * shared, and a change made through one host is seen through the others. The constructors touch no
 * part, but the parts must exist and the lobby be alive when a method is called.
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's grids, which the views choose among.
class CMainLobby::Hosts::ViewsHost final : public ILobbyViewsHost {
public:
    explicit ViewsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::CGrid* gridAt(const char* path) override { return m_lobby.controls().gridAt(path); }

private:
    CMainLobby& m_lobby;
};

// The lobby's timers and figures the lists' requests and replies reach, and no others.
class CMainLobby::Hosts::ListsHost final : public ILobbyListsHost {
public:
    explicit ListsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    void startTimer(int id, int intervalMs, bool repeating) override {
        m_lobby.setTimer(id, intervalMs, repeating);
    }
    void stopTimer(int id) override { m_lobby.killTimer(id); }
    // Nothing is recorded here about started timers: a timer counts as running as long as the
    // lobby can still find it by its id.
    bool timerRunning(int id) const override { return m_lobby.findTimer(id) != nullptr; }
    void showStatistics() override { m_lobby.updateLobbyStatistics(); }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the lists' rows and cells read, and no others.
class CMainLobby::Hosts::ListCellsHost final : public ILobbyListCellsHost {
public:
    explicit ListCellsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override { return m_lobby.m_views->isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.m_views->isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    scl::CGrid* gridAt(const char* path) override { return m_lobby.controls().gridAt(path); }
    // The views decide which grids are tables grids, the same test that the row panels' host uses
    // for its shown grid.
    bool isTablesGrid(const scl::CGrid* grid) const override {
        return m_lobby.m_views->isTablesGrid(grid);
    }
    CTablesInfoList& tablesList() override { return m_lobby.m_lists->tables(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournaments(); }
    // Dereferenced without a check, so the lobby's table players must have been made before a cell
    // is drawn.
    const CLobbyTablePlayers& players() const override { return *m_lobby.m_tablePlayers; }
    const CTableInfo* selectedTable() override { return m_lobby.m_selection->selectedTable(); }
    void wantRowPanel(scl::CGrid& grid, int row) override { m_lobby.m_rowPanels->want(grid, row); }
    scl::CGridCellData gameLinkIcon(const CTableInfo& table) const override {
        return m_lobby.m_gameLinks->icon(table);
    }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the row panels need, and no others.
class CMainLobby::Hosts::RowPanelsHost final : public ILobbyRowPanelsHost {
public:
    explicit RowPanelsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    // Gives a grid only when both tests hold: a tables section is shown and its current grid is a
    // tables grid. In a tournament section the answer is null even if a tables grid exists, so
    // callers must check before placing panels on rows.
    scl::CGrid* shownTablesGrid() override {
        scl::CGrid* grid = m_lobby.m_views->currentGrid();
        return m_lobby.m_views->isTablesView() && m_lobby.m_views->isTablesGrid(grid) ? grid
                                                                                      : nullptr;
    }
    CTablesInfoList& tablesList() override { return m_lobby.m_lists->tables(); }
    gui::CResLoader& resLoader() override { return m_lobby.getResLoader(); }
    kel::base::CStringUtf8 nodePath(const char* name) const override {
        return m_lobby.nodePath(name);
    }
    // The scaling goes to the same loader that resLoader() hands out, so panels built from it
    // afterwards are made with the scaling in force.
    void applyPresentScaling() override { m_lobby.applyPresentScalingTo(m_lobby.getResLoader()); }
    // The lobby is passed as the new panel's first argument and also runs the factory, so panels
    // come into being through the lobby's own createPanel() and not by a direct call of the
    // factory.
    gui::IZevazPanel* createPanel(const std::function<gui::IZevazPanel*()>& factory) override {
        return m_lobby.createPanel(&m_lobby, factory, false, false);
    }
    void postTask(std::function<void()> task) override { m_lobby.postTask(std::move(task), false); }
    QWidget* home() override { return m_lobby.qtWidget(); }
    // The action is moved along, so the caller's copy is spent after the call whatever the answer;
    // the account part alone decides about running it.
    bool loginFirst(std::function<void()> action) override {
        return m_lobby.m_account->loginFirst(std::move(action));
    }
    void selectTableRow(std::uint32_t tableId) override {
        m_lobby.m_selection->selectTableRow(tableId);
    }
    void toggleWaitList(const CTableInfo& table) override {
        m_lobby.m_actions->waitListButtonPressed(table);
    }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the shown list's reloads need, and no others.
class CMainLobby::Hosts::ShownListHost final : public ILobbyShownListHost {
public:
    explicit ShownListHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override { return m_lobby.m_views->isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.m_views->isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    CTablesInfoList& tablesList() override { return m_lobby.m_lists->tables(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournaments(); }
    scl::IStatic* label(const char* path) override {
        // has() is asked before st() because st() returns a reference and cannot report a missing
        // control. A layout without this label thus gives null, and the caller skips the text.
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    std::uint32_t selectedRecordId() override { return m_lobby.m_selection->selectedRecordId(); }
    // The border is exclusive: section 34 gives false and section 35 gives true. A section number
    // added or moved across it changes the answer.
    bool myTournamentsShown() const override { return m_lobby.m_views->current() > 34; }
    // The previous row is dropped, since the selection part takes just the grid and the new row.
    void selectionChanged(scl::CGrid& grid, int row, int /*previous*/) override {
        m_lobby.m_selection->onSelectionChanged(&grid, row);
    }
    // Tells the caller whether the tables were refilled. Without a data model the list is left as
    // it was and the answer is false, so false means no new rows and not an empty list.
    bool readTablesFromStore() override {
        if (!m_lobby.dataModel())
            return false;
        m_lobby.m_lists->refillTables();
        return true;
    }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations the shown list's selection needs, and no others.
class CMainLobby::Hosts::SelectionHost final : public ILobbyListSelectionHost {
public:
    explicit SelectionHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool tablesShown() const override { return m_lobby.m_views->isTablesView(); }
    bool tournamentsShown() const override { return m_lobby.m_views->isTournamentView(); }
    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    CTablesInfoList& tablesList() override { return m_lobby.m_lists->tables(); }
    CTournamentsInfoList& tournamentsList() override { return m_lobby.m_lists->tournaments(); }
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    void selectTournament(std::uint32_t id) override { m_lobby.m_details->select(id); }
    std::uint32_t selectedTournament() const override { return m_lobby.m_details->selectedId(); }
    // Starting and stopping share kSelectionTimerId, which the lobby also kills when it closes and
    // when it rebuilds its layout in a tournament section. The timer is a single shot, so every
    // further delay needs a new start.
    void startDetailsTimer(int delayMs) override {
        m_lobby.setTimer(kSelectionTimerId, delayMs, false);
    }
    void stopDetailsTimer() override { m_lobby.killTimer(kSelectionTimerId); }
    void stampActivity() override { m_lobby.stampActivity(); }
    scl::CGrid* showPlayersGrid() override {
        // The grid is returned even when it is not shown here, so a caller can fill it while it
        // stays hidden. The result may be null or a grid not yet created, and being returned says
        // nothing about being visible.
        scl::CGrid* players = m_lobby.m_playersGrid->grid();
        // The list belongs to the tables' sections: news that comes while a tournament section
        // is shown (the room's countries after the login) would lay it over the details.
        if (players && players->isCreated() && m_lobby.m_views->isTablesView())
            players->show(true);
        return players;
    }

private:
    CMainLobby& m_lobby;
};

// The lobby's operations its grids' events reach, and no others.
class CMainLobby::Hosts::GridEventsHost final : public ILobbyGridEventsHost {
public:
    explicit GridEventsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::CGrid* currentGrid() override { return m_lobby.m_views->currentGrid(); }
    scl::CGrid* gridAt(const char* path) override { return m_lobby.controls().gridAt(path); }
    bool tablesShown() const override { return m_lobby.m_views->isTablesView(); }
    void openSelectedRow() override {
        // The tournament button is chosen only if the layout has it; a tournament section without
        // that button falls back to the common one. Both paths are string literals, so the pointer
        // is still valid when the posted task runs.
        const char* path = m_lobby.m_views->isTournamentView() &&
                                   m_lobby.controls().has("/btn_goto_tournament_lobby")
                               ? "/btn_goto_tournament_lobby"
                               : "/btn_goto";
        // After the grid's own handling of the click, as the button's click would come.
        CMainLobby* lobby = &m_lobby;
        // The task captures the lobby pointer and not this host, and looks the button up only when
        // it runs. Going through onButtonClicked() gives a row's opening the same course as a
        // press of the button.
        m_lobby.postTask([lobby, path] { lobby->onButtonClicked(&lobby->controls().btn(path)); },
                         true);
    }
    void openGameLink(const CTableInfo& table) override { m_lobby.m_gameLinks->open(table); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
