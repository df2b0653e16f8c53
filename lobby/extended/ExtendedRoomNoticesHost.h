/*
 * Turns what CExtendedRoomNotices decides into calls on the lobby's tabs, lists, timers and
 * panels. The two view questions steer its choice between refreshing and asking the list; the
 * other operations act on the lobby directly. It holds a reference, so the lobby must outlive it.
 */
#pragma once

#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/extended/ExtendedRoomNotices.h"

namespace Zevaz::forms {

// The extended lobby's operations the room's news reaches, and no others.
class CMainLobbyExtended::Hosts::RoomNoticesHost final : public IExtendedRoomNoticesHost {
public:
    explicit RoomNoticesHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    void showUserPanel(bool loggedIn) override {
        if (!m_lobby.m_userInfoPanel)
            return;
        scl::IWindow* panel = m_lobby.m_userInfoPanel->panelForm().formWindow();
        // Hidden equal to logged in means the panel is in the wrong state: hidden while logged in,
        // or shown while logged out. In the other two cases show() is not called.
        if (panel && panel->isCreated() && panel->isHidden() == loggedIn)
            panel->show(loggedIn);
    }
    bool tournamentsShown() const override { return m_lobby.m_tabs->isTournamentsView(); }
    bool myTournamentsShown() const override { return m_lobby.m_tabs->isMyTournamentsView(); }
    void refreshList() override { m_lobby.m_lists->refreshList(); }
    void askList() override { m_lobby.m_lists->requestList(true); }
    // Uses the same timer id that the lobby's statistics answer sets for its next round.
    void askLobbyFiguresIn(int delayMs) override {
        m_lobby.setTimer(kStatsTimerId, delayMs, false);
    }
    // Goes through the lobby's own click handler, so the prompt takes the same path as a click on
    // the button.
    void pressLogin() override {
        if (m_lobby.controls().has("/btn_login"))
            m_lobby.onButtonClicked(m_lobby.controls().buttonAt("/btn_login"));
    }
    void lobbyReady() override {
        CExtendedLobbyTabs& tabs = *m_lobby.m_tabs;
        tabs.refreshLobbyMode();
        tabs.relayout();
        scl::IButton* cash = tabs.gameTypeTabs().buttonAt(CExtendedLobbyTabs::kCashGamesTabIndex);
        // The cash games family is applied again only while its tab is the checked one; otherwise
        // this would act on a tab the player is not looking at.
        if (cash && cash->window().isCreated() && tabs.gameTypeTabs().checkedButton() == cash)
            tabs.onCashGamesTypeTab(tabs.cashGamesTypeGroup().checkedId());
        m_lobby.m_banners->pointAtPages();
    }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
