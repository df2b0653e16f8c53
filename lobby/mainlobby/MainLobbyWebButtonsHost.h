/*
 * Passes the web buttons' requests on to the lobby: the login check goes to the account part and
 * the address to the command windows, with no state kept between them.
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's operations the web buttons reach.
class CMainLobby::Hosts::WebButtonsHost final : public ILobbyWebButtonsHost {
public:
    explicit WebButtonsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool loginFirst(std::function<void()> action) override {
        return m_lobby.m_account->loginFirst(std::move(action));
    }
    void openPage(const kel::base::CStringUtf8& address) override {
        m_lobby.m_commandWindows->openPage(address);
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
