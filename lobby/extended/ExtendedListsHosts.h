/*
 * Two adapters let the lobby's lists and its grid events work with the window through narrow
 * interfaces. Questions are answered from the window's tabs, controls and filters at the moment of
 * the call, and commands are passed on to its grid events, details and buttons. The lists host
 * reaches the grid events through the window, so that collaborator must exist before a selection
 * or the players are reported. The adapters hold only references, so what these refer to must
 * outlive them.
 */
#pragma once

#include "app/manager/AppSession.h"
#include "app/manager/TableOpener.h"
#include "lobby/extended/ExtendedLobbyHosts.h"

namespace Zevaz::forms {

// The extended lobby's operations its lists need, and no others.
class CMainLobbyExtended::Hosts::ListsHost final : public IExtendedLobbyListsHost {
public:
    explicit ListsHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    // Gives a snapshot by value: later changes of the tabs do not show in it, so it should be
    // taken anew for each piece of work.
    CExtendedListView view() const override {
        const CExtendedLobbyTabs& tabs = *m_lobby.m_tabs;
        CExtendedListView view;
        view.tabShown = tabs.currentTabIndex() >= 0;
        view.tournaments = tabs.isTournamentsView();
        view.sitAndGo = tabs.isSitAndGoView();
        view.spinAndGo = tabs.isSpinAndGoView();
        view.myTournaments = tabs.isMyTournamentsView();
        view.promotions = tabs.isPromotionsView();
        view.scheduledTab = tabs.isTabAt(CExtendedLobbyTabs::kTournamentsTabIndex);
        view.holdemTab = tabs.isTabAt(0);
        if (tabs.isCashGamesView()) {
            const int type = tabs.cashGamesTypeGroup().checkedIndex();
            // Only the indexes 0 to 3 are passed on; nothing checked, or an index of 4 or more,
            // becomes -1. Outside the cash games view the field keeps its default.
            view.cashType = type >= 0 && type < 4 ? type : -1;
        }
        view.letter = tabs.currentGameType();
        // Uses the letter stored just above, so that line must come first.
        view.openFace = isOpenFaceLetter(view.letter);
        view.potIndex = tabs.potTypeGroup().checkedIndex();
        view.scheduledIndex = tabs.scheduledTypeGroup().checkedIndex();
        view.scheduledLive = tabs.scheduledTypeGroup().hasLiveButton();
        view.sngIndex = tabs.sngTypeGroup().checkedIndex();
        view.stakesIndex = tabs.stakesGroup().checkedIndex();
        return view;
    }
    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    scl::ICheckBox* checkBox(const char* path) override {
        return m_lobby.controls().checkBoxAt(path);
    }
    // The presence test comes first because st() gives a reference and cannot say that a label is
    // missing; the caller gets null instead.
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    // A layout without this button counts as play money not shown.
    bool playMoneyShown() override {
        return m_lobby.controls().has("/btn_play_money") &&
               m_lobby.controls().btn("/btn_play_money").isChecked();
    }
    kel::base::CStringUtf8 nameFilterText() override { return m_lobby.m_filters->nameText(); }
    // Reports a selection the lists made themselves along the same path as the grid's own event,
    // with -1 for the previous row.
    void selectionChanged(scl::CGrid* grid, int row) override {
        m_lobby.m_gridEvents->onSelectionChanged(grid, row, -1);
    }
    void fillPlayers() override { m_lobby.m_gridEvents->fillPlayersList(); }
    void showTournament(const CTournamentInfoEx& tournament) override {
        m_lobby.m_details->showSelectedTournament(tournament);
        m_lobby.showSelectedTournamentInfo();
    }

private:
    CMainLobbyExtended& m_lobby;
};

// The extended lobby's operations its grids' events reach, and no others.
class CMainLobbyExtended::Hosts::GridEventsHost final : public IExtendedGridEventsHost {
public:
    GridEventsHost(CMainLobbyExtended& lobby, cc::CAppSession& session, cc::CTableOpener& opener)
        : m_lobby(lobby), m_session(session), m_opener(opener) {}

    scl::CGrid* currentGrid() override { return m_lobby.currentGrid(); }
    scl::CGrid* playersGrid() override {
        return m_lobby.controls().gridAt("/game-table-info-grid");
    }
    std::uint32_t openTableColour() const override { return m_lobby.openTableColor(); }
    std::uint32_t registeredColour() const override { return m_lobby.userTournamentColor(); }
    // The task captures the window and not this host, and finds the button only when it runs.
    void pressGotoLater() override {
        CMainLobbyExtended* lobby = &m_lobby;
        m_lobby.postTask([lobby] { lobby->onButtonClicked(&lobby->controls().btn("/btn_goto")); },
                         true);
    }
    void refresh() override { m_lobby.refresh(); }
    void forgetSelectedTournament() override { m_lobby.m_selectedTournamentId = 0; }
    // True means that the login dialog call succeeded and a handler is left to press the go-to
    // button; false means that nothing will follow.
    bool loginThenGoto() override {
        if (!m_session.showLoginDialog(&m_lobby))
            return false;
        CMainLobbyExtended* lobby = &m_lobby;
        m_lobby.setHandler(
            [lobby] { lobby->onButtonClicked(&lobby->controls().btn("/btn_goto")); });
        return true;
    }
    void openTable(const CTableInfo& table) override {
        m_opener.openTable(table, 0, &m_lobby, true);
    }
    gui::CResLoader& resLoader() override { return m_lobby.getResLoader(); }

private:
    CMainLobbyExtended& m_lobby;
    cc::CAppSession& m_session;
    cc::CTableOpener& m_opener;
};

}  // namespace Zevaz::forms
