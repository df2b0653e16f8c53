/*
 * Passes the hand history window's requests on: tournament details and lobbies to the tournament
 * navigation, which must outlive this object, and replays to a callback.
 */
#include "handhistory/window/AppHandHistoryHost.h"

#include "app/manager/TournamentNavigation.h"

namespace Zevaz::forms {

void CAppHandHistoryHost::requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) {
    m_tournaments.requestTournamentInfo(tournamentId, replyTo);
}

void CAppHandHistoryHost::openTournamentLobby(std::uint32_t tournamentId) {
    m_tournaments.openTournamentLobby(tournamentId, false);
}

void CAppHandHistoryHost::openReplay(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                     std::uint32_t gameId) {
    // Calling an empty std::function throws, so without a callback the request is dropped.
    if (m_openReplay)
        m_openReplay(table, entryIndex, gameId);
}

}  // namespace Zevaz::forms
