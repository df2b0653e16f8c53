/*
 * Carries out, on the lobby's own members, what CExtendedPlayMoney asks for through its host
 * interface. Its applyState reads the button and sets the labels through the path lookups, then
 * has the tabs, the list and the cash games panel follow. The tabs come before the list, so the
 * refresh meets the view the switch has settled on. The adapter keeps only a reference, so the
 * lobby must outlive it.
 */
#pragma once

#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/extended/ExtendedPlayMoney.h"

namespace Zevaz::forms {

// The extended lobby's operations its play-money switch reaches, and no others.
class CMainLobbyExtended::Hosts::PlayMoneyHost final : public IExtendedPlayMoneyHost {
public:
    explicit PlayMoneyHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    // btn() returns a reference and cannot say "none", so has() is asked first and a path the skin
    // lacks becomes null.
    scl::IButton* button(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().btn(path) : nullptr;
    }
    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }
    void showMoneyTabs(bool playMoney) override {
        CExtendedLobbyTabs& tabs = *m_lobby.m_tabs;
        // A tab counts only when its window has been created too; a button object alone is not
        // enough to select or grey it.
        const auto tabExists = [&tabs](int index) {
            scl::IButton* tab = tabs.gameTab(index);
            return tab && tab->window().isCreated();
        };
        // The view is left before its tab is greyed. With play money on and spins shown, the cash
        // games tab is selected first, then the spins and promotions tabs are disabled. Back to
        // real money, both are enabled again but the view stays where it is.
        if (playMoney) {
            if (tabs.isSpinAndGoView() && tabExists(CExtendedLobbyTabs::kCashGamesTabIndex))
                tabs.selectGameTypeTab(
                    tabs.gameTab(CExtendedLobbyTabs::kCashGamesTabIndex)->window().controlId());
            else if (tabs.isPromotionsView() && tabExists(CExtendedLobbyTabs::kTournamentsTabIndex))
                tabs.selectGameTypeTab(
                    tabs.gameTab(CExtendedLobbyTabs::kTournamentsTabIndex)->window().controlId());
        }
        for (const int index :
             {CExtendedLobbyTabs::kSpinAndGoTabIndex, CExtendedLobbyTabs::kPromotionsTabIndex})
            if (tabExists(index))
                tabs.gameTab(index)->window().setEnabled(!playMoney);
    }
    void refreshList() override { m_lobby.m_lists->refreshList(); }
    void setCashMoneyType(std::int32_t moneyType) override {
        m_lobby.m_cashGamesPanel->setMoneyType(moneyType);
    }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
