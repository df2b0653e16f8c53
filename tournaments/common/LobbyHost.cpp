/*
 * Keeps one process-wide pointer to the installed lobby host, not owned, null until set.
 */
#include "tournaments/common/LobbyHost.h"

namespace Zevaz::forms {

namespace {
ITournamentLobbyHost* g_host = nullptr;  // GUI thread only
}

ITournamentLobbyHost* tournamentLobbyHost() {
    return g_host;
}
void setTournamentLobbyHost(ITournamentLobbyHost* host) {
    g_host = host;
}

}  // namespace Zevaz::forms
