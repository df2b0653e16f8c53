/*
 * Gives the placed panels the tabs, section, controls and web pages they need, and takes their
 * request to load the current list. References are handed out unchecked, so the parts behind them
 * must exist before the panels ask.
 */
#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// What the placed panels read of the lobby and ask of it.
class CMainLobby::Hosts::PlacedPanelsHost final : public ILobbyPlacedPanelsHost {
public:
    explicit PlacedPanelsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    const CLobbyTabs& tabs() const override { return *m_lobby.m_tabs; }
    int section() const override { return m_lobby.m_views->current(); }
    CLobbyCasinoTabs& casinoTabs() override { return *m_lobby.m_casinoTabs; }
    void requestCurrentList() override { m_lobby.m_lists->requestCurrent(); }
    CLobbyWebPages& webPages() override { return *m_lobby.m_webPages; }
    // A reference cannot stand for a missing control, so the path must be one the layout has.
    scl::IStatic& st(const char* path) override { return m_lobby.controls().st(path); }
    scl::IButton& btn(const char* path) override { return m_lobby.controls().btn(path); }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
