/*
 * Carries the menu bar's commands to the lobby and to the parts that handle them, such as the
 * account, the command windows and the closing questions. It decides nothing itself and hands back
 * the answers it gets.
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/ProductTitle.h"

namespace Zevaz::forms {

// The lobby's operations its menu bar reaches, and no others.
class CMainLobby::Hosts::MenuHost final : public ILobbyMenuHost {
public:
    explicit MenuHost(CMainLobby& lobby) : m_lobby(lobby) {}

    gui::IZevazDialog& dialog() override { return m_lobby; }
    void styleMenu(scl::CWidgetMenu& styled) override { m_lobby.createMenu(styled); }
    void closeLobby() override { m_lobby.closeForm(0); }
    // Goes through the closing questions, the part that also decides in canClose() whether the
    // window may close.
    void logout() override { m_lobby.m_closeQuestions->logout(); }
    bool loginFirst(std::function<void()> action) override {
        return m_lobby.m_account->loginFirst(std::move(action));
    }
    bool openCommandWindow(int commandId) override {
        return m_lobby.m_commandWindows->open(commandId);
    }
    void openEndpoint(const char* name) override { m_lobby.m_commandWindows->openEndpoint(name); }
    void inform(const kel::base::CStringUtf8& text) override {
        m_lobby.infoBoxAsync(text, kProductTitle, {});
    }
    void refreshLobby() override { m_lobby.refresh(); }
    // Passes false, where the window's activation passes true to close the language list and spare
    // the more menu.
    void closePopups() override { m_lobby.m_placedPanels->closePopups(false); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
