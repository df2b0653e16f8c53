#pragma once

#include "lobby/extended/ExtendedPlayMoney.h"
#include "lobby/extended/MainLobbyExtended.h"

namespace Zevaz::forms {

// The extended lobby's operations its play-money switch reaches, and no others.
class CMainLobbyExtended::PlayMoneyHost final : public IExtendedPlayMoneyHost {
public:
    explicit PlayMoneyHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    scl::IButton* button(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.btn(path) : nullptr;
    }
    scl::IStatic* label(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.st(path) : nullptr;
    }
    void showMoneyTabs(bool playMoney) override {
        scl::CButtonsGroup& tabs = m_lobby.m_gameTypeTabs;
        const auto tabExists = [&tabs](int index) {
            scl::IButton* tab = tabs.buttonAt(index);
            return tab && tab->window().isCreated();
        };
        if (playMoney) {
            if (m_lobby.isSpinAndGoView() && tabExists(kCashGamesTabIndex))
                m_lobby.selectGameTypeTab(tabs.buttonAt(kCashGamesTabIndex)->window().controlId());
            else if (m_lobby.isPromotionsView() && tabExists(kTournamentsTabIndex))
                m_lobby.selectGameTypeTab(
                    tabs.buttonAt(kTournamentsTabIndex)->window().controlId());
        }
        for (const int index : {kSpinAndGoTabIndex, kPromotionsTabIndex})
            if (tabExists(index))
                tabs.buttonAt(index)->window().setEnabled(!playMoney);
    }
    void refreshList() override { m_lobby.m_lists->refreshList(); }
    void setCashMoneyType(std::int32_t moneyType) override {
        m_lobby.m_cashGamesPanel->setMoneyType(moneyType);
    }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
