#pragma once

#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedLobbyHosts.h"
#include "lobby/extended/ExtendedMenuCommands.h"

namespace Zevaz::forms {

// The extended lobby's operations its menu commands reach, and no others. The window stays
// the sink of its menus' commands and hands them to the commands.
class CMainLobbyExtended::Hosts::CommandsHost final : public IExtendedCommandsHost {
public:
    explicit CommandsHost(CMainLobbyExtended& lobby) : m_lobby(lobby) {}

    void styleMenu(scl::CWidgetMenu& menu) override {
        menu.setEvents(&m_lobby);
        m_lobby.createMenu(menu);
    }
    void installMenuBar() override { m_lobby.installMenuBar(); }
    void closeLobby() override { m_lobby.closeDialog(0); }
    void login() override { m_lobby.m_account->login(); }
    void logout() override { m_lobby.m_account->logout(); }
    void refreshLobby() override { m_lobby.refresh(); }

private:
    CMainLobbyExtended& m_lobby;
};

}  // namespace Zevaz::forms
