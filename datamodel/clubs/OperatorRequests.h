/*
 * Declares the operators' commands on an object whose only state is a reference to the routes it
 * was built with. Every command returns void, so the end of a call says nothing about the
 * command's outcome. Each also takes an untyped requester pointer last, even where it has no other
 * argument. Targets are plain integers, so the compiler does not notice two ids passed in the
 * wrong order.
 */
#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "datamodel/clubs/OperatorRecords.h"

namespace Zevaz {
class CTournamentInfoEx;
}

namespace Zevaz::cdm {

// A declaration is enough because only a reference is kept; includers do not depend on the
// definition.
class CRequestRoutes;

// The room operators' commands: moderation, servers and tables, tournaments, configuration
// files and players' accounts. The client checks nothing the server decides; each command goes
// to the lobby as it is given and none throws at the caller.
class COperatorRequests {
public:
    explicit COperatorRequests(CRequestRoutes& routes) noexcept : m_routes(routes) {}

    void requestBanPlayerChat(std::uint32_t playerId, std::int32_t clockLimit,
                              const void* requester);
    void requestUnbanPlayerChat(std::uint32_t playerId, const void* requester);
    void requestBlockPlayer(std::uint32_t playerId, std::int32_t clockLimit, const void* requester);
    void requestUnblockPlayer(std::uint32_t playerId, const void* requester);
    void requestKickPlayer(std::uint32_t playerId, const void* requester);
    void requestPlayersList(const kel::base::CStringUtf8& pattern, bool unapprovedOnly,
                            const void* requester);
    void requestPlayerBalance(std::uint32_t playerId, const void* requester);
    void requestSetPassword(std::uint32_t playerId, const kel::base::CStringUtf8& newPassword,
                            const void* requester);
    // Taken by value, so a caller that is done with its change can move it in.
    void requestChangePlayerDetails(CPlayerDetailsChange change, const void* requester);
    // The first three arguments are integers that convert silently, so a swapped type and player
    // id still compile. The amount is signed and 64 bits wide: it can exceed 2147483647.
    void requestMoneyOperation(std::int32_t transactionType, std::int32_t moneyType,
                               std::uint32_t playerId, std::int64_t amount,
                               const kel::base::CStringUtf8& paramNotes, const void* requester);
    void requestDisableLobbyChat(const void* requester);
    void requestEnableLobbyChat(const void* requester);
    void requestDisableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                 const void* requester);
    void requestEnableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                const void* requester);
    // Names a seat at a table, where requestBanPlayerChat takes a player id.
    void requestDisablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                  std::int32_t seatIdx, const void* requester);
    void requestEnablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                 std::int32_t seatIdx, const void* requester);
    void requestPostTableBroadcast(const kel::base::CStringUtf8& message, const void* requester);
    // Takes no server id; a caller that means one particular game server needs
    // requestStopGameServer.
    void requestStopServer(const void* requester);
    void requestStopGameServer(std::uint32_t serverId, const void* requester);
    void requestStopTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    void requestBreakTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    void requestResumeTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    // Carries the wanted state instead of flipping it: passing true twice asks for the pause
    // twice.
    void requestChangeSoftPauseState(bool paused, const void* requester);
    void requestUpdateConfiguration(const void* requester);
    void requestConfigFile(std::int32_t fileType, const void* requester);
    void requestChangeConfigFile(std::int32_t fileType, const kel::base::CStringUtf8& fileText,
                                 const void* requester);
    void requestStartTournament(std::uint32_t tournamentId, const void* requester);
    void requestPauseTournament(std::uint32_t tournamentId, const void* requester);
    void requestResumeTournament(std::uint32_t tournamentId, const void* requester);
    void requestCancelTournament(std::uint32_t tournamentId, const void* requester);
    void requestDeleteTournament(std::uint32_t tournamentId, const void* requester);
    // No separate id is passed, so whatever identifies the tournament has to be in the object.
    void requestUpdateTournament(const CTournamentInfoEx& tournament,
                                 const kel::base::CStringUtf8& password, const void* requester);
    void requestRegisterPlayerInTournament(CTournamentManagerRegistration registration,
                                           const void* requester);
    // Three unsigned numbers in a row: tournament, player, then the player's entry.
    void requestUnregisterPlayerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                             std::uint32_t playerEntryIdx, const void* requester);

private:
    // Not owned: the routes must outlive this object. Copies share them, and the reference member
    // rules out assignment.
    CRequestRoutes& m_routes;
};

}  // namespace Zevaz::cdm
