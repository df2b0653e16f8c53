/*
 * Turns the windows' calls into tournament messages and keeps, for each tournament number, the set
 * of requesters watching it. Request calls return nothing; the requester pointer travels along
 * with the message. Watching takes two steps: requestSubscribeTournament joins an existing set or
 * asks the server, and addTournamentSubscriber records the requester once the answer is positive.
 * requestUnsubscribeTournament undoes this and tells the server after the last watcher has left.
 * The set of watchers is the only state of its own, guarded by one lock.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// Forward declarations are enough, as the class holds these four only by reference.
class CGeoLocation;
class CPlayerAccountStore;
class CRequestRoutes;
class CTournamentsStore;

// The tournament requests and the windows watching each tournament. Route U requests go to the
// tournament's game server and send nothing while it is not known; route L requests go to the
// lobby. Failures are logged, never thrown.
class CTournamentRequests {
public:
    // Only references are stored, so all four objects must outlive this one.
    CTournamentRequests(CRequestRoutes& routes, CTournamentsStore& tournaments,
                        const CPlayerAccountStore& account, CGeoLocation& geo) noexcept
        : m_routes(routes), m_tournaments(tournaments), m_account(account), m_geo(geo) {}

    // With force the server is asked even if the tournament already has watchers.
    void requestSubscribeTournament(std::uint32_t tournamentId, const void* requester,
                                    bool force = false);
    // Must be called with the same pointer that was subscribed, or the watcher stays.
    void requestUnsubscribeTournament(std::uint32_t tournamentId, const void* requester);
    void requestServerTournamentInfo(std::uint32_t tournamentId, const void* requester);
    void requestLobbyTournamentInfo(std::uint32_t tournamentId, const void* requester);
    void requestTournamentConfirm(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                  const void* requester);
    void requestPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                         const void* requester);
    void requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx, std::int32_t type,
                      const void* requester);
    void requestTournamentPlayerCommand(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                        std::uint32_t command, const void* requester);
    void requestLeaveTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                const void* requester);
    // This and its lobby counterpart below send nothing while the same question is still pending
    // on their own route.
    void requestTournamentPrizeDistribution(std::uint32_t tournamentId, const void* requester);
    void requestLobbyTournamentPrizeDistribution(std::uint32_t tournamentId, const void* requester);
    // The exchange rate travels scaled by 10 to the power acceptedPrecision.
    void requestRegisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                     const kel::base::CStringUtf8& password,
                                     std::uint32_t grantTicketId, const void* requester,
                                     bool useCurrencyConversion = false,
                                     std::uint32_t srcCurrencyId = 0,
                                     std::int64_t acceptedExchangeRate = 100000,
                                     std::uint32_t acceptedPrecision = 5,
                                     std::uint32_t paymentClubId = 0);
    // One entry for each call.
    void requestUnregisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                       const void* requester);
    // The single buyIn is sent as both ends of a range.
    void requestRegisterInSpinTournaments(std::int64_t buyIn, std::uint32_t numberOfTournaments,
                                          std::int32_t moneyType, const void* requester);
    void requestPlayerTournaments(std::uint32_t playerId, const void* requester);
    // The hand history dialog's date range is not sent.
    void requestTournamentsHistory(const kel::base::CStringUtf8& ignoredFrom,
                                   const kel::base::CStringUtf8& ignoredTo, const void* requester);
    void requestTournamentPlayers(std::uint32_t tournamentId, const void* requester);
    void requestTournamentServer(std::uint32_t tournamentId, const void* requester);
    void requestTournamentPrizeSchemes(const void* requester);
    void requestGrantTicketList(const void* requester);
    void requestGrantTicketListForTournament(std::uint32_t tournamentId, const void* requester);
    void requestTournamentsListForGrantTicket(std::uint32_t grantTicketId, const void* requester);
    void requestTournamentSatellites(std::uint32_t tournamentId, const void* requester);
    void requestConvertGrantTicket(std::uint32_t grantTicketId, const void* requester);

    // The windows watching a tournament: any thread.
    bool hasTournamentSubscribers(std::uint32_t tournamentId) const;
    // Meant for the handler of a positive subscription answer; it sends nothing itself.
    void addTournamentSubscriber(std::uint32_t tournamentId, const void* requester);

private:
    CRequestRoutes& m_routes;
    // Needed when the last watcher leaves, to forget the other players' registrations.
    CTournamentsStore& m_tournaments;
    // Supplies the logged-in player's number, whose registrations are kept at that moment.
    const CPlayerAccountStore& m_account;
    // Used by requestTournamentConfirm alone, ahead of the confirmation.
    CGeoLocation& m_geo;
    // Mutable so that the const hasTournamentSubscribers can take it; it is released before any
    // request is sent.
    mutable kel::base::system::CCriticalSection m_subscribersLock;
    std::map<std::uint32_t, std::set<const void*>> m_subscribers;  // under the lock
};

}  // namespace Zevaz::cdm
