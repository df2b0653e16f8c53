/*
 * Keeps one global host pointer, not owned here; null until a host is set, so callers must check
 * it.
 */
#include "lobbydialogs/common/LobbyDialogsHost.h"

namespace Zevaz::forms {

namespace {

ILobbyDialogsHost* g_host = nullptr;

}  // namespace

void setLobbyDialogsHost(ILobbyDialogsHost* host) {
    g_host = host;
}

ILobbyDialogsHost* lobbyDialogsHost() {
    return g_host;
}

}  // namespace Zevaz::forms
