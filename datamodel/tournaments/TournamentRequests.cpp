// The tournament requests: registration, tickets and lists through the lobby; subscription,
// seat confirmation, re-buys, commands and status through the tournament's own game server.

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestSteps.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// Requests without fields, which have no field keys.
constexpr int mtTournamentPrizeSchemeListRequest = 220;
constexpr int mtGrantTicketListRequest = 335;
constexpr int mtHistoryPlayerInTournamentReqest = 356;

// A new message of the key's type with the key's field set to the id.
template <class Key>
std::unique_ptr<CMessage> messageWith(const Key& key, std::uint32_t id) {
    std::unique_ptr<CMessage> message = newMessage(key.typeId);
    message->set(key, id);
    return message;
}

// Route U: the tournament's game server; nothing is sent while it is not known.
template <class Key, class Fill>
void tournamentRequest(CClientDataModel& model, const char* prefix, const Key& tournamentKey,
                       std::uint32_t tournamentId, const void* requester, Fill&& fill) {
    guardRequest(prefix, tournamentId, [&] {
        std::unique_ptr<CMessage> message = messageWith(tournamentKey, tournamentId);
        fill(*message);
        return model.requestRoutes().sendTournamentRequest(tournamentId, std::move(message),
                                                           requester);
    });
}

// Route L.
template <class Key, class Fill>
void lobbyRequest(CClientDataModel& model, const char* prefix, const Key& key, std::uint32_t value,
                  const void* requester, Fill&& fill) {
    guardRequest(prefix, value, [&] {
        std::unique_ptr<CMessage> message = messageWith(key, value);
        fill(*message);
        return model.requestRoutes().sendLobbyRequest(std::move(message), requester);
    });
}

void noFields(CMessage&) {}

void lobbyRequestWithoutFields(CClientDataModel& model, const char* prefix, int type,
                               const void* requester) {
    guardRequest(prefix, std::string(), [&] {
        return model.requestRoutes().sendLobbyRequest(newMessage(type), requester);
    });
}

}  // namespace

// ---- subscriptions ----------------------------------------------------------------------------

bool CClientDataModel::hasTournamentSubscribers(std::uint32_t tournamentId) const {
    CCriticalSectionLock lock(m_tournamentsLock);
    return m_tournamentSubscribers.count(tournamentId) != 0;
}

void CClientDataModel::addTournamentSubscriber(std::uint32_t tournamentId, const void* requester) {
    CCriticalSectionLock lock(m_tournamentsLock);
    m_tournamentSubscribers[tournamentId].insert(requester);
}

void CClientDataModel::requestSubscribeTournament(std::uint32_t tournamentId, const void* requester,
                                                  bool force) {
    {
        CCriticalSectionLock lock(m_tournamentsLock);
        const auto found = m_tournamentSubscribers.find(tournamentId);
        if (found != m_tournamentSubscribers.end() && !force) {
            found->second.insert(requester);
            return;
        }
    }
    // The requester joins when the server's answer says yes.
    tournamentRequest(*this, "CClientDataModel::requestSubscribeTournament( ",
                      keys::SubscribeTournament::tournamentId, tournamentId, requester, noFields);
}

void CClientDataModel::requestUnsubscribeTournament(std::uint32_t tournamentId,
                                                    const void* requester) {
    {
        CCriticalSectionLock lock(m_tournamentsLock);
        const auto found = m_tournamentSubscribers.find(tournamentId);
        if (found == m_tournamentSubscribers.end())
            return;
        found->second.erase(requester);
        if (!found->second.empty())
            return;
        m_tournamentSubscribers.erase(found);
    }
    // Nobody watches it any more: other players' registrations in it need not be kept.
    m_tournamentsStore->forgetRegistrations(tournamentId, loggedInPlayerId());
    guardRequest(
        "CClientDataModel::requestUnsubscribeTournament( ", tournamentId, [&]() -> std::uint32_t {
            const auto server = m_servers.getServerForTournament(tournamentId);
            if (!server || !server->isConnected())
                return 0;
            return m_routes->sendRequest(
                *server, gameDispatcher(),
                messageWith(keys::UnsubscribeTournament::tournamentId, tournamentId), requester);
        });
}

// ---- the tournament's game server --------------------------------------------------------------

void CClientDataModel::requestServerTournamentInfo(std::uint32_t tournamentId,
                                                   const void* requester) {
    tournamentRequest(*this, "CClientDataModel::requestServerTournamentInfo( ",
                      keys::GetLobbyTournamentInfo::tournamentId, tournamentId, requester,
                      noFields);
}

void CClientDataModel::requestTournamentConfirm(std::uint32_t tournamentId,
                                                std::uint32_t playerEntryIdx,
                                                const void* requester) {
    namespace k = keys::TournamentConfirm;
    guardRequest(
        "CClientDataModel::requestTournamentConfirm( ", tournamentId, [&]() -> std::uint32_t {
            const auto server = m_servers.getServerForTournament(tournamentId);
            if (!server)
                return 0;
            m_geo->sendGeoLocationForTournament(tournamentId);
            std::unique_ptr<CMessage> message = messageWith(k::tournamentId, tournamentId);
            message->set(k::playerEntryIdx, playerEntryIdx);
            return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
        });
}

void CClientDataModel::requestPlayerInTournamentStatus(std::uint32_t tournamentId,
                                                       std::uint32_t playerEntryIdx,
                                                       const void* requester) {
    namespace k = keys::PlayerInTournamentStatusRequest;
    tournamentRequest(*this, "CClientDataModel::requestPlayerInTournamentStatus( ", k::tournamentId,
                      tournamentId, requester,
                      [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                    std::int32_t type, const void* requester) {
    namespace k = keys::RebuyRequest;
    tournamentRequest(*this, "CClientDataModel::requestRebuy( ", k::tournamentId, tournamentId,
                      requester, [&](CMessage& m) {
                          m.set(k::playerEntryIdx, playerEntryIdx);
                          m.set(k::type, type);
                          m.set(k::chipsAmount, std::int64_t{0});
                      });
}

void CClientDataModel::requestTournamentPlayerCommand(std::uint32_t tournamentId,
                                                      std::uint32_t playerEntryIdx,
                                                      std::uint32_t command,
                                                      const void* requester) {
    namespace k = keys::TournamentPlayerCommand;
    tournamentRequest(*this, "CClientDataModel::requestTournamentPlayerCommand( ", k::tournamentId,
                      tournamentId, requester, [&](CMessage& m) {
                          m.set(k::playerEntryIdx, playerEntryIdx);
                          m.set(k::command, command);
                      });
}

void CClientDataModel::requestLeaveTournament(std::uint32_t tournamentId,
                                              std::uint32_t playerEntryIdx, const void* requester) {
    namespace k = keys::LeaveTournament;
    tournamentRequest(*this, "CClientDataModel::requestLeaveTournament( ", k::tournamentId,
                      tournamentId, requester,
                      [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                          const void* requester) {
    namespace k = keys::TournamentPrizeDistributionRequest;
    if (m_routes->isPendingWith(gameDispatcher(), k::tournamentId.typeId, tournamentId,
                                k::tournamentId.name))
        return;
    tournamentRequest(*this, "CClientDataModel::requestTournamentPrizeDistribution( ",
                      k::tournamentId, tournamentId, requester, noFields);
}

// ---- the lobby -------------------------------------------------------------------------------

void CClientDataModel::requestLobbyTournamentInfo(std::uint32_t tournamentId,
                                                  const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestLobbyTournamentInfo( ",
                 keys::GetLobbyTournamentInfo::tournamentId, tournamentId, requester, noFields);
}

void CClientDataModel::requestLobbyTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                               const void* requester) {
    namespace k = keys::TournamentPrizeDistributionRequest;
    if (m_routes->isPendingWith(lobbyDispatcher(), k::tournamentId.typeId, tournamentId,
                                k::tournamentId.name))
        return;
    lobbyRequest(*this, "CClientDataModel::requestLobbyTournamentPrizeDistribution( ",
                 k::tournamentId, tournamentId, requester, noFields);
}

void CClientDataModel::requestRegisterInTournament(
    std::uint32_t tournamentId, std::uint32_t playerEntryIdx, const CStringUtf8& password,
    std::uint32_t grantTicketId, const void* requester, bool useCurrencyConversion,
    std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision,
    std::uint32_t paymentClubId) {
    namespace k = keys::RegisterInTournament;
    lobbyRequest(*this, "CClientDataModel::requestRegisterInTournament( ", k::tournamentId,
                 tournamentId, requester, [&](CMessage& m) {
                     m.set(k::password, password);
                     m.set(k::grantTicketId, grantTicketId);
                     m.set(k::playerEntryIdx, playerEntryIdx);
                     m.set(k::useCurrencyConversion, useCurrencyConversion);
                     m.set(k::srcCurrencyId, srcCurrencyId);
                     m.set(k::acceptedExchangeRate, acceptedExchangeRate);
                     m.set(k::acceptedPrecision, acceptedPrecision);
                     m.set(k::paymentClubId, paymentClubId);
                 });
}

void CClientDataModel::requestUnregisterInTournament(std::uint32_t tournamentId,
                                                     std::uint32_t playerEntryIdx,
                                                     const void* requester) {
    namespace k = keys::UnregisterInTournament;
    lobbyRequest(*this, "CClientDataModel::requestUnregisterInTournament( ", k::tournamentId,
                 tournamentId, requester,
                 [&](CMessage& m) { m.set(k::playerEntryIdx, playerEntryIdx); });
}

void CClientDataModel::requestRegisterInSpinTournaments(std::int64_t buyIn,
                                                        std::uint32_t numberOfTournaments,
                                                        std::int32_t moneyType,
                                                        const void* requester) {
    namespace k = keys::RegisterInSpinTournamentsRequest;
    lobbyRequest(*this, "CClientDataModel::requestRegisterInSpinTournaments( ",
                 k::numberOfTournaments, numberOfTournaments, requester, [&](CMessage& m) {
                     m.set(k::moneyType, moneyType);
                     // One buy-in: both ends of the range.
                     m.set(k::buyInFrom, buyIn);
                     m.set(k::buyInTo, buyIn);
                 });
}

void CClientDataModel::requestPlayerTournaments(std::uint32_t playerId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestPlayerTournaments( ",
                 keys::GetPlayerTournaments::playerId, playerId, requester, noFields);
}

void CClientDataModel::requestTournamentsHistory(const CStringUtf8&, const CStringUtf8&,
                                                 const void* requester) {
    lobbyRequestWithoutFields(*this, "CClientDataModel::requestTournamentsHistory(",
                              mtHistoryPlayerInTournamentReqest, requester);
}

void CClientDataModel::requestTournamentPlayers(std::uint32_t tournamentId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestTournamentPlayers( ",
                 keys::GetTournamentPlayers::tournamentId, tournamentId, requester, noFields);
}

void CClientDataModel::requestTournamentServer(std::uint32_t tournamentId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestTournamentServer( ",
                 keys::GetTournamentServer::tournamentId, tournamentId, requester, noFields);
}

void CClientDataModel::requestTournamentPrizeSchemes(const void* requester) {
    lobbyRequestWithoutFields(*this, "CClientDataModel::requestTournamentPrizeSchemes(",
                              mtTournamentPrizeSchemeListRequest, requester);
}

void CClientDataModel::requestGrantTicketList(const void* requester) {
    lobbyRequestWithoutFields(*this, "CClientDataModel::requestGrantTicketList(",
                              mtGrantTicketListRequest, requester);
}

void CClientDataModel::requestGrantTicketListForTournament(std::uint32_t tournamentId,
                                                           const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestGrantTicketListForTournament( ",
                 keys::GrantTicketListForTournamentRequest::tournamentId, tournamentId, requester,
                 noFields);
}

void CClientDataModel::requestTournamentsListForGrantTicket(std::uint32_t grantTicketId,
                                                            const void* requester) {
    namespace k = keys::GetTournamentsListForGrantTicket;
    if (m_routes->isPendingWith(lobbyDispatcher(), k::grantTicketId.typeId, grantTicketId,
                                k::grantTicketId.name))
        return;
    lobbyRequest(*this, "CClientDataModel::requestTournamentsListForGrantTicket( ",
                 k::grantTicketId, grantTicketId, requester, noFields);
}

void CClientDataModel::requestTournamentSatellites(std::uint32_t tournamentId,
                                                   const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestTournamentSatellites( ",
                 keys::GrantTicketTournamentSatteliteRequest::tournamentId, tournamentId, requester,
                 noFields);
}

void CClientDataModel::requestConvertGrantTicket(std::uint32_t grantTicketId,
                                                 const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestConvertGrantTicket( ",
                 keys::ConvertGrantTicketToMoney::grantTicketId, grantTicketId, requester,
                 noFields);
}

// ---- location ----------------------------------------------------------------------------------

}  // namespace Zevaz::cdm
