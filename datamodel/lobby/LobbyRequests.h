#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

class CAccountQueries;
class CLobbyChatStore;
class CPlayerAccountStore;
class CPlayerTablesStore;
class CRequestRoutes;
struct CTableSearch;

// The lobby's requests: table and tournament lists with their refresh throttles, the room's
// state, hand reports, player searches, the lobby chat and play now, with the search templates
// play now sends. Each sends one message on its route and reports to the requester through the
// dispatcher; what goes wrong is logged, never thrown at the caller.
class CLobbyRequests {
public:
    CLobbyRequests(CRequestRoutes& routes, CPlayerTablesStore& playerTables,
                   CLobbyChatStore& lobbyChat, const CPlayerAccountStore& account,
                   const CAccountQueries& accountQueries) noexcept
        : m_routes(routes),
          m_playerTables(playerTables),
          m_lobbyChat(lobbyChat),
          m_account(account),
          m_accountQueries(accountQueries) {}

    // Skipped while the same list is pending and younger than its configured interval, unless
    // forced; logged when there is no application server.
    void requestTablesList(std::int32_t gameType, bool force, const void* requester);
    // The application server when connected, else the lobby; skipped while the same list is
    // pending and younger than its interval.
    void requestTournamentsList(std::int32_t tournamentType, const void* requester);
    void requestLobbyState(const void* requester);
    void requestGameReport(std::uint32_t gameId, const void* requester);
    void requestGameReplay(std::uint32_t gameId, const void* requester);
    void requestHandsHistory(std::uint32_t tableId, const void* requester);
    // The hand history dialog's form: only the table id is sent.
    void requestHandsHistory(std::int32_t ignored, std::uint32_t tableId,
                             const kel::base::CStringUtf8& ignoredFrom,
                             const kel::base::CStringUtf8& ignoredTo, const void* requester);
    void requestGameServer(std::int32_t gameType, const void* requester);
    // Player-table searches return the request's id, the key of its result in playerTables();
    // 0 when nothing was sent.
    std::uint32_t requestPlayerTablesByNick(const kel::base::CStringUtf8& nick,
                                            const void* requester);
    std::uint32_t requestPlayerTablesById(std::uint32_t playerId, const void* requester);
    std::uint32_t requestPlayerTablesInTournament(std::uint32_t tournamentId,
                                                  std::uint32_t playerId, const void* requester);
    void requestPlayersByPartOfNick(const kel::base::CStringUtf8& pattern, const void* requester);
    // Not tracked.
    void requestPlayerStatistic(std::uint32_t playerId, std::int32_t ignored = 0);
    void requestCountries(std::int32_t ignored = 0);
    // Dropped silently while the chat's flood lock runs.
    void requestPostLobbyChat(const kel::base::CStringUtf8& message,
                              const kel::base::CStringUtf8& color, const void* requester);
    // strategy: a table search template; a template that names game types sends game type 0.
    void requestPlayNow(std::int32_t gameType, std::int32_t moneyType,
                        const kel::base::CStringUtf8& strategy, bool withSitdown,
                        const void* requester);
    // The play-now texts with the player's balance as the cash.
    kel::base::CStringUtf8 playNowTemplate(std::uint32_t tableId, char moneyType,
                                           const kel::base::CStringUtf8& sortBy) const;
    kel::base::CStringUtf8 tableSearchTemplate(const CTableSearch& search) const;

private:
    CRequestRoutes& m_routes;
    CPlayerTablesStore& m_playerTables;
    CLobbyChatStore& m_lobbyChat;
    const CPlayerAccountStore& m_account;
    const CAccountQueries& m_accountQueries;
};

}  // namespace Zevaz::cdm
