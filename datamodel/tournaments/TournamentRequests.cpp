// The tournament requests: registration, tickets and lists through the lobby; subscription,
// seat confirmation, re-buys, commands and status through the tournament's own game server.

#include "datamodel/tournaments/TournamentRequests.h"

#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// Requests without fields, which have no field keys.
constexpr int mtTournamentPrizeSchemeListRequest = 220;
// Goes out through lobbyRequestWithoutFields, which needs only a type number because there is no
// key to take it from.
constexpr int mtGrantTicketListRequest = 335;
constexpr int mtHistoryPlayerInTournamentReqest = 356;

// Route U: the tournament's game server; nothing is sent while it is not known.
template <class Key, class Fill>
void tournamentRequest(CRequestRoutes& routes, const char* prefix, const Key& tournamentKey,
                       std::uint32_t tournamentId, const void* requester, Fill&& fill) {
    // Creating, filling and sending the message all happen inside the callable, so a failure in
    // fill is met by the same guard as a failed send. The callable captures by reference and is
    // valid only while this call runs.
    guardRequest(prefix, tournamentId, [&] {
        std::unique_ptr<CMessage> message = messageWith(tournamentKey, tournamentId);
        // The fields must be set before the next line, which gives the message away. The
        // tournament number is already in it, so fill adds only the fields that come after it.
        fill(*message);
        return routes.sendTournamentRequest(tournamentId, std::move(message), requester);
    });
}

// Route L.
template <class Key, class Fill>
void lobbyRequest(CRequestRoutes& routes, const char* prefix, const Key& key, std::uint32_t value,
                  const void* requester, Fill&& fill) {
    // Built like tournamentRequest, but without a tournament number for the route: value is simply
    // the message's leading field and may be a player, a ticket or a count, depending on the key.
    guardRequest(prefix, value, [&] {
        std::unique_ptr<CMessage> message = messageWith(key, value);
        fill(*message);
        return routes.sendLobbyRequest(std::move(message), requester);
    });
}

// Passed as fill when the key's own field is the whole message, so both templates can call fill
// unconditionally.
void noFields(CMessage&) {}

// For requests that carry nothing but their type. An empty string takes the place of the number
// that the other requests give to guardRequest, which is why the prefixes used here end at the
// bracket.
void lobbyRequestWithoutFields(CRequestRoutes& routes, const char* prefix, int type,
                               const void* requester) {
    guardRequest(prefix, std::string(),
                 [&] { return routes.sendLobbyRequest(newMessage(type), requester); });
}

}  // namespace

// ---- subscriptions ----------------------------------------------------------------------------

bool CTournamentRequests::hasTournamentSubscribers(std::uint32_t tournamentId) const {
    // Looking for the key is enough: requestUnsubscribeTournament erases a set as soon as it
    // becomes empty, so a stored key means at least one watcher.
    CCriticalSectionLock lock(m_subscribersLock);
    return m_subscribers.count(tournamentId) != 0;
}

// Creates the set for the first watcher; adding the same requester again changes nothing. The
// pointer serves only as an identity and is not dereferenced here, but one that is left behind
// keeps the tournament watched, so each requester added must later be unsubscribed.
void CTournamentRequests::addTournamentSubscriber(std::uint32_t tournamentId,
                                                  const void* requester) {
    CCriticalSectionLock lock(m_subscribersLock);
    m_subscribers[tournamentId].insert(requester);
}

// Sends a subscription only when nobody watches the tournament yet, or when force is set. If
// window A already watches tournament 7, window B joins its set at once and nothing is sent; with
// force the message goes out again although the set exists.
void CTournamentRequests::requestSubscribeTournament(std::uint32_t tournamentId,
                                                     const void* requester, bool force) {
    {
        // The inner block releases the lock before anything is sent, so other threads can read or
        // change the watchers while the request is on its way.
        CCriticalSectionLock lock(m_subscribersLock);
        const auto found = m_subscribers.find(tournamentId);
        if (found != m_subscribers.end() && !force) {
            found->second.insert(requester);
            return;
        }
    }
    // The requester joins when the server's answer says yes.
    tournamentRequest(m_routes, "CClientDataModel::requestSubscribeTournament( ",
                      keys::SubscribeTournament::tournamentId, tournamentId, requester, noFields);
}

// Takes the requester off the watchers and tells the server only when the last one leaves. With A
// and B watching, A's call just shrinks the set; B's call empties it, erases the key, drops the
// registrations and sends the message. A tournament nobody watches is left alone, so a second call
// by the last watcher sends nothing.
void CTournamentRequests::requestUnsubscribeTournament(std::uint32_t tournamentId,
                                                       const void* requester) {
    {
        CCriticalSectionLock lock(m_subscribersLock);
        const auto found = m_subscribers.find(tournamentId);
        if (found == m_subscribers.end())
            return;
        // Erasing a requester that never joined does no harm: the set stays non-empty and the
        // method returns below.
        found->second.erase(requester);
        if (!found->second.empty())
            return;
        // An empty set must not stay in the map: hasTournamentSubscribers would still say yes, and
        // the next requestSubscribeTournament would join it without asking the server.
        m_subscribers.erase(found);
    }
    // Nobody watches it any more: other players' registrations in it need not be kept.
    m_tournaments.forgetRegistrations(tournamentId, m_account.playerId());
    // The watcher and the registrations are already gone by now, whether or not a message can be
    // sent. Without a connected server there is nothing to tell, and the callable returns 0 as its
    // mark for nothing sent.
    guardRequest(
        "CClientDataModel::requestUnsubscribeTournament( ", tournamentId, [&]() -> std::uint32_t {
            const auto server = m_routes.servers().getServerForTournament(tournamentId);
            if (!server || !server->isConnected())
                return 0;
            return m_routes.sendRequest(
                *server, m_routes.gameDispatcher(),
                messageWith(keys::UnsubscribeTournament::tournamentId, tournamentId), requester);
        });
}

// ---- the tournament's game server --------------------------------------------------------------

void CTournamentRequests::requestServerTournamentInfo(std::uint32_t tournamentId,
                                                      const void* requester) {
    tournamentRequest(m_routes, "CClientDataModel::requestServerTournamentInfo( ",
                      keys::GetLobbyTournamentInfo::tournamentId, tournamentId, requester,
                      noFields);
}

// Does by hand what tournamentRequest does, because the location has to be dealt with between
// finding the server and sending the confirmation.
void CTournamentRequests::requestTournamentConfirm(std::uint32_t tournamentId,
                                                   std::uint32_t playerEntryIdx,
                                                   const void* requester) {
    namespace k = keys::TournamentConfirm;
    guardRequest("CClientDataModel::requestTournamentConfirm( ", tournamentId,
                 [&]() -> std::uint32_t {
                     const auto server = m_routes.servers().getServerForTournament(tournamentId);
                     // Leaving here also skips the location: with no known server, neither it nor
                     // the confirmation is sent.
                     if (!server)
                         return 0;
                     // Comes before the confirmation is built and sent; keep this order when
                     // changing the steps.
                     m_geo.sendGeoLocationForTournament(tournamentId);
                     std::unique_ptr<CMessage> message = messageWith(k::tournamentId, tournamentId);
                     message->set(k::playerEntryIdx, playerEntryIdx);
                     return m_routes.sendRequest(*server, m_routes.gameDispatcher(),
                                                 std::move(message), requester);
                 });
}

void CTournamentRequests::requestPlayerInTournamentStatus(std::uint32_t tournamentId,
                                                          std::uint32_t playerEntryIdx,
                                                          const void* requester) {
    namespace k = keys::PlayerInTournamentStatusRequest;
    tournamentRequest(m_routes, "CClientDataModel::requestPlayerInTournamentStatus( ",
                      k::tournamentId, tournamentId, requester,
                      [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

// The caller chooses the entry and the type, but not an amount: the chips field is always sent as
// zero.
void CTournamentRequests::requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                       std::int32_t type, const void* requester) {
    namespace k = keys::RebuyRequest;
    tournamentRequest(m_routes, "CClientDataModel::requestRebuy( ", k::tournamentId, tournamentId,
                      requester, [&](CMessage& m) {
                          m.set(k::playerEntryIdx, playerEntryIdx);
                          m.set(k::type, type);
                          // Written as a 64-bit zero, since a bare 0 would be an int.
                          m.set(k::chipsAmount, std::int64_t{0});
                      });
}

// The command number is passed on unchecked, so its meaning is a matter between the caller and the
// server.
void CTournamentRequests::requestTournamentPlayerCommand(std::uint32_t tournamentId,
                                                         std::uint32_t playerEntryIdx,
                                                         std::uint32_t command,
                                                         const void* requester) {
    namespace k = keys::TournamentPlayerCommand;
    tournamentRequest(m_routes, "CClientDataModel::requestTournamentPlayerCommand( ",
                      k::tournamentId, tournamentId, requester, [&](CMessage& m) {
                          m.set(k::playerEntryIdx, playerEntryIdx);
                          m.set(k::command, command);
                      });
}

void CTournamentRequests::requestLeaveTournament(std::uint32_t tournamentId,
                                                 std::uint32_t playerEntryIdx,
                                                 const void* requester) {
    namespace k = keys::LeaveTournament;
    tournamentRequest(m_routes, "CClientDataModel::requestLeaveTournament( ", k::tournamentId,
                      tournamentId, requester,
                      [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CTournamentRequests::requestTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                             const void* requester) {
    namespace k = keys::TournamentPrizeDistributionRequest;
    // A second call while the same question is still pending ends here, and its requester is not
    // attached to the pending one. Pending means the same message type, tournament number and
    // field name on the game dispatcher.
    if (m_routes.isPendingWith(m_routes.gameDispatcher(), k::tournamentId.typeId, tournamentId,
                               k::tournamentId.name))
        return;
    tournamentRequest(m_routes, "CClientDataModel::requestTournamentPrizeDistribution( ",
                      k::tournamentId, tournamentId, requester, noFields);
}

// ---- the lobby -------------------------------------------------------------------------------

void CTournamentRequests::requestLobbyTournamentInfo(std::uint32_t tournamentId,
                                                     const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestLobbyTournamentInfo( ",
                 keys::GetLobbyTournamentInfo::tournamentId, tournamentId, requester, noFields);
}

// Uses the same message key as requestTournamentPrizeDistribution, but checks and sends on the
// lobby side. A question pending at the game server therefore does not hold this one back, nor the
// other way round.
void CTournamentRequests::requestLobbyTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                                  const void* requester) {
    namespace k = keys::TournamentPrizeDistributionRequest;
    if (m_routes.isPendingWith(m_routes.lobbyDispatcher(), k::tournamentId.typeId, tournamentId,
                               k::tournamentId.name))
        return;
    lobbyRequest(m_routes, "CClientDataModel::requestLobbyTournamentPrizeDistribution( ",
                 k::tournamentId, tournamentId, requester, noFields);
}

// All fields are set on every registration, even when no conversion, ticket or club is wanted; the
// header's defaults then fill them.
void CTournamentRequests::requestRegisterInTournament(
    std::uint32_t tournamentId, std::uint32_t playerEntryIdx, const CStringUtf8& password,
    std::uint32_t grantTicketId, const void* requester, bool useCurrencyConversion,
    std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision,
    std::uint32_t paymentClubId) {
    namespace k = keys::RegisterInTournament;
    lobbyRequest(m_routes, "CClientDataModel::requestRegisterInTournament( ", k::tournamentId,
                 tournamentId, requester, [&](CMessage& m) {
                     m.set(k::password, password);
                     m.set(k::grantTicketId, grantTicketId);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::useCurrencyConversion, useCurrencyConversion);
                     m.set(k::srcCurrencyId, srcCurrencyId);
                     // Means something only together with the precision that follows: the default
                     // 100000 with precision 5 is 100000 / 10^5 = 1, an even rate.
                     m.set(k::acceptedExchangeRate, acceptedExchangeRate);
                     m.set(k::acceptedPrecision, acceptedPrecision);
                     m.set(k::paymentClubId, paymentClubId);
                 });
}

// Covers a single entry. A player with several entries needs one call for each of them.
void CTournamentRequests::requestUnregisterInTournament(std::uint32_t tournamentId,
                                                        std::uint32_t playerEntryIdx,
                                                        const void* requester) {
    namespace k = keys::UnregisterInTournament;
    lobbyRequest(m_routes, "CClientDataModel::requestUnregisterInTournament( ", k::tournamentId,
                 tournamentId, requester,
                 [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

// No tournament is named, so the number of tournaments wanted serves as the leading field that
// lobbyRequest asks for.
void CTournamentRequests::requestRegisterInSpinTournaments(std::int64_t buyIn,
                                                           std::uint32_t numberOfTournaments,
                                                           std::int32_t moneyType,
                                                           const void* requester) {
    namespace k = keys::RegisterInSpinTournamentsRequest;
    lobbyRequest(m_routes, "CClientDataModel::requestRegisterInSpinTournaments( ",
                 k::numberOfTournaments, numberOfTournaments, requester, [&](CMessage& m) {
                     m.set(k::moneyType, moneyType);
                     // One buy-in: both ends of the range.
                     m.set(k::buyInFrom, buyIn);
                     // Both ends must stay equal: a buyIn of 500 asks for 500 to 500, while
                     // different ends would let other buy-ins in.
                     m.set(k::buyInTo, buyIn);
                 });
}

// The player is the caller's choice; the logged-in account is not consulted here.
void CTournamentRequests::requestPlayerTournaments(std::uint32_t playerId, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestPlayerTournaments( ",
                 keys::GetPlayerTournaments::playerId, playerId, requester, noFields);
}

// Both text parameters are unnamed because nothing reads them, so two calls with different dates
// send the same request.
void CTournamentRequests::requestTournamentsHistory(const CStringUtf8&, const CStringUtf8&,
                                                    const void* requester) {
    lobbyRequestWithoutFields(m_routes, "CClientDataModel::requestTournamentsHistory(",
                              mtHistoryPlayerInTournamentReqest, requester);
}

void CTournamentRequests::requestTournamentPlayers(std::uint32_t tournamentId,
                                                   const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestTournamentPlayers( ",
                 keys::GetTournamentPlayers::tournamentId, tournamentId, requester, noFields);
}

// Asks the lobby, since the requests on route U cannot go out until the tournament's server is
// known.
void CTournamentRequests::requestTournamentServer(std::uint32_t tournamentId,
                                                  const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestTournamentServer( ",
                 keys::GetTournamentServer::tournamentId, tournamentId, requester, noFields);
}

void CTournamentRequests::requestTournamentPrizeSchemes(const void* requester) {
    lobbyRequestWithoutFields(m_routes, "CClientDataModel::requestTournamentPrizeSchemes(",
                              mtTournamentPrizeSchemeListRequest, requester);
}

void CTournamentRequests::requestGrantTicketList(const void* requester) {
    lobbyRequestWithoutFields(m_routes, "CClientDataModel::requestGrantTicketList(",
                              mtGrantTicketListRequest, requester);
}

void CTournamentRequests::requestGrantTicketListForTournament(std::uint32_t tournamentId,
                                                              const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestGrantTicketListForTournament( ",
                 keys::GrantTicketListForTournamentRequest::tournamentId, tournamentId, requester,
                 noFields);
}

void CTournamentRequests::requestTournamentsListForGrantTicket(std::uint32_t grantTicketId,
                                                               const void* requester) {
    namespace k = keys::GetTournamentsListForGrantTicket;
    // Skips the question while the same one for this ticket is pending with the lobby. A different
    // ticket number is a different question and goes out at once.
    if (m_routes.isPendingWith(m_routes.lobbyDispatcher(), k::grantTicketId.typeId, grantTicketId,
                               k::grantTicketId.name))
        return;
    lobbyRequest(m_routes, "CClientDataModel::requestTournamentsListForGrantTicket( ",
                 k::grantTicketId, grantTicketId, requester, noFields);
}

void CTournamentRequests::requestTournamentSatellites(std::uint32_t tournamentId,
                                                      const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestTournamentSatellites( ",
                 keys::GrantTicketTournamentSatteliteRequest::tournamentId, tournamentId, requester,
                 noFields);
}

// There is no pending check here, so each call sends a conversion; a caller that must not ask
// twice has to see to that itself.
void CTournamentRequests::requestConvertGrantTicket(std::uint32_t grantTicketId,
                                                    const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestConvertGrantTicket( ",
                 keys::ConvertGrantTicketToMoney::grantTicketId, grantTicketId, requester,
                 noFields);
}

}  // namespace Zevaz::cdm
