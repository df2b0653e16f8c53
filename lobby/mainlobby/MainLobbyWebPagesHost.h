#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// What the web pages read of the lobby and hand back to it.
class CMainLobby::Hosts::WebPagesHost final : public ILobbyWebPagesHost {
public:
    explicit WebPagesHost(CMainLobby& lobby) : m_lobby(lobby) {}

    const CLobbyTabs& tabs() const override { return *m_lobby.m_tabs; }
    int section() const override { return m_lobby.m_views->current(); }
    void placePagePanels() override { m_lobby.m_placedPanels->placeEmbedded(); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
