#pragma once

#include "lobby/mainlobby/LobbyCloseQuestions.h"
#include "lobby/mainlobby/MainLobbyHosts.h"
#include "lobby/shared/LobbyLogout.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

// The window's questions and settings the close and logout questions reach, and no others.
class CMainLobby::Hosts::CloseHost final : public ILobbyCloseQuestionsHost {
public:
    explicit CloseHost(CMainLobby& lobby) : m_lobby(lobby) {}

    bool askQuit() override;
    void askLogout() override;
    void rememberChat() override {
        // The casino section hides the chat only while it shows.
        const auto* chat = dynamic_cast<const scl::IWindow*>(m_lobby.m_chatWindow.get());
        cc::CAppSettings().setBool(
            LobbySettingKeys::kShowChat,
            chat && chat->isCreated() && (m_lobby.m_tabs->isCasinoLobby() || chat->isVisible()));
    }
    QObject* windowObject() override { return m_lobby.windowObject(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
