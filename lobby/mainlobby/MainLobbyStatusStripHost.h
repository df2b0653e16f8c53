#pragma once

#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::forms {

// The lobby's labels the status strip writes.
class CMainLobby::StatusStripHost final : public ILobbyStatusStripHost {
public:
    explicit StatusStripHost(CMainLobby& lobby) : m_lobby(lobby) {}

    scl::IStatic* label(const char* path) override {
        return m_lobby.has(path) ? &m_lobby.st(path) : nullptr;
    }

private:
    CMainLobby& m_lobby;
};

}  // namespace Zevaz::forms
