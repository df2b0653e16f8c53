#pragma once

#include "lobby/mainlobby/MainLobbyHosts.h"

namespace Zevaz::forms {

// The lobby's labels its status strip and connection state write.
class CMainLobby::Hosts::LabelsHost final : public ILobbyLabels {
public:
    explicit LabelsHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::IStatic* label(const char* path) override {
        return m_lobby.controls().has(path) ? &m_lobby.controls().st(path) : nullptr;
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
