#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the account area reaches, and no others.
class CMainLobby::Hosts::AccountHost final : public ILobbyAccountAreaHost {
public:
    explicit AccountHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::IStatic& label(const char* path) override { return m_lobby.controls().st(path); }
    scl::IButton& button(const char* path) override { return m_lobby.controls().btn(path); }
    bool exists(const char* path) const override { return m_lobby.controls().has(path); }
    std::int32_t filterMoneyType() const override { return m_lobby.m_tabs->filterMoneyType(); }
    void rebuildLists() override { m_lobby.m_lists->rebuild(); }
    void openAvatarManager() override { m_lobby.m_commandWindows->open(kAvatarManagerCommand); }
    void openBalancePage() override { m_lobby.m_commandWindows->openEndpoint("BalanceURL"); }

private:
    static constexpr int kAvatarManagerCommand = 40121;
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
