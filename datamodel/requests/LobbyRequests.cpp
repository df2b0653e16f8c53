// The lobby's requests: table and tournament lists with their refresh throttles, the room's
// state, hand reports, player searches, the lobby chat, play now and the keep-alive ping.

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestSteps.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// A lobby request with one field: built, registered and queued on the lobby entry.
template <class Key, class Value>
void lobbyRequest(CClientDataModel& model, const char* prefix, const Key& key, const Value& value,
                  const void* requester) {
    // The key supplies both the message type and the field to fill, so a caller names only the key
    // and its value. There is no throttle check at this level: each call builds a new message. The
    // lambda returns the request id to guardRequest, and this helper drops it.
    guardRequest(prefix, std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(key.typeId);
        message->set(key, value);
        return model.requestRoutes().sendLobbyRequest(std::move(message), requester);
    });
}

}  // namespace

void CClientDataModel::requestTablesList(std::int32_t gameType, bool force, const void* requester) {
    namespace k = keys::GetTablesList;
    guardRequest("CClientDataModel::requestTablesList( ", std::to_string(gameType), [&] {
        // The test order matters: force skips the throttle check altogether. The throttle is asked
        // per game type, by field name and value, so a recent list of type 2 does not hold back
        // one of type 3. The 0 returned means that no request was made.
        if (!force && m_routes->isThrottled(gameDispatcher(), k::gameType.typeId,
                                            static_cast<std::uint32_t>(gameType), k::gameType.name,
                                            kTablesListUpdateInterval))
            return 0u;
        // This list is asked of the app server only; unlike the tournaments list, it has no
        // fallback to the lobby.
        const auto server = m_servers.getAppServer();
        std::unique_ptr<CMessage> message = newMessage(k::gameType.typeId);
        message->set(k::gameType, gameType);
        return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
    });
}

void CClientDataModel::requestTournamentsList(std::int32_t tournamentType, const void* requester) {
    namespace k = keys::GetTournamentsList;
    guardRequest("CClientDataModel::requestTournamentsList( ", std::to_string(tournamentType), [&] {
        const auto key = static_cast<std::uint32_t>(tournamentType);
        // The dispatcher is a parameter because the request may leave by either of two routes, and
        // the check must look at the one it would take. A recent request through the lobby
        // therefore does not hold back one through the app server.
        const auto recent = [&](const CMessageDispatcher& dispatcher) {
            return m_routes->isThrottled(dispatcher, k::tournamentType.typeId, key,
                                         k::tournamentType.name, kTournamentsListUpdateInterval);
        };
        // Built before the route is chosen, since both routes send the same message; when
        // throttled, it is simply freed on return.
        std::unique_ptr<CMessage> message = newMessage(k::tournamentType.typeId);
        message->set(k::tournamentType, tournamentType);
        const auto app = m_servers.findAppServer();
        // A connected app server is preferred. If it is there but the list was asked for recently,
        // the method stops and does not try the lobby instead.
        if (app && app->isConnected()) {
            if (recent(gameDispatcher()))
                return 0u;
            return m_routes->sendRequest(*app, gameDispatcher(), std::move(message), requester);
        }
        // Reached when there is no app server or it is not connected. The lobby must be connected
        // too, otherwise the request is dropped, not queued for later.
        if (recent(lobbyDispatcher()) || !m_lobby.isConnected())
            return 0u;
        return m_routes->sendLobbyRequest(std::move(message), requester);
    });
}

void CClientDataModel::requestLobbyState(const void* requester) {
    guardRequest("CClientDataModel::requestLobbyState(", std::string(), [&] {
        // The message goes out with no field set, so it is made straight from its type number and
        // not from a field key.
        return m_routes->sendLobbyRequest(newMessage(mtGetLobbyState), requester);
    });
}

void CClientDataModel::requestGameReport(std::uint32_t gameId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestGameReport(", keys::GetGameReport::gameId, gameId,
                 requester);
}

void CClientDataModel::requestGameReplay(std::uint32_t gameId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestGameReplay(", keys::GetGameReplay::gameId, gameId,
                 requester);
}

void CClientDataModel::requestHandsHistory(std::uint32_t tableId, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestHandsHistory(", keys::GetHandsHistory::tableId,
                 tableId, requester);
}

void CClientDataModel::requestHandsHistory(std::int32_t, std::uint32_t tableId, const CStringUtf8&,
                                           const CStringUtf8&, const void* requester) {
    // The first number and both strings are ignored: this overload sends exactly what the shorter
    // one sends for the same table.
    requestHandsHistory(tableId, requester);
}

// Asked of the lobby, not of a game server, and without a throttle check for repeated calls with
// the same type.
void CClientDataModel::requestGameServer(std::int32_t gameType, const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestGameServer(", keys::GetGameServer::gameType,
                 gameType, requester);
}

namespace {

// A lobby search for a player's tables: its result is kept under the request's id.
template <class Key, class Value>
std::uint32_t playerTablesSearch(CClientDataModel& model, const char* prefix, const Key& key,
                                 const Value& value, const CFieldKey<CVHolder<bool>>& synchronous,
                                 const void* requester) {
    // The id is returned as well as recorded, so the caller can later match the search result to
    // its own request.
    return guardRequest(prefix, std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(key.typeId);
        message->set(key, value);
        message->set(synchronous, false);
        const std::uint32_t id =
            model.requestRoutes().sendLobbyRequest(std::move(message), requester);
        model.playerTables().addRequest(id);
        return id;
    });
}

}  // namespace

std::uint32_t CClientDataModel::requestPlayerTablesByNick(const CStringUtf8& nick,
                                                          const void* requester) {
    namespace k = keys::GetPlayerTablesByNick;
    return playerTablesSearch(*this, "CClientDataModel::requestPlayerTablesByNick(", k::nick, nick,
                              k::synchronous, requester);
}

std::uint32_t CClientDataModel::requestPlayerTablesById(std::uint32_t playerId,
                                                        const void* requester) {
    namespace k = keys::GetPlayerTablesByPlayerId;
    return playerTablesSearch(*this, "CClientDataModel::requestPlayerTablesById(", k::playerId,
                              playerId, k::synchronous, requester);
}

std::uint32_t CClientDataModel::requestPlayerTablesInTournament(std::uint32_t tournamentId,
                                                                std::uint32_t playerId,
                                                                const void* requester) {
    namespace k = keys::GetPlayerTables;
    // Goes by the tournament's route and not straight to the lobby as the two searches above do,
    // which is why it does not use their helper.
    return guardRequest("CClientDataModel::requestPlayerTablesInTournament( ", tournamentId, [&] {
        std::unique_ptr<CMessage> message = newMessage(k::playerId.typeId);
        message->set(k::playerId, playerId);
        const std::uint32_t id =
            m_routes->sendTournamentRequest(tournamentId, std::move(message), requester);
        // Id 0 means that no request was made, so there is no result to keep a place for.
        if (id != 0)
            m_playerTables.addRequest(id);
        return id;
    });
}

void CClientDataModel::requestPlayersByPartOfNick(const CStringUtf8& pattern,
                                                  const void* requester) {
    lobbyRequest(*this, "CClientDataModel::requestPlayersByPartOfNick(",
                 keys::GetPlayersByPartOfNick::pattern, pattern, requester);
}

void CClientDataModel::requestPlayerStatistic(std::uint32_t playerId, std::int32_t) {
    namespace k = keys::PlayerStatisticRequest;
    guardRequest("CClientDataModel::requestPlayerStatistic(", std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(k::playerId.typeId);
        message->set(k::playerId, playerId);
        // Sent directly on the lobby entry and not through the request routes: there is no
        // requester to name and no id to return, hence the 0 below. The second parameter of the
        // method is not used.
        m_lobby.send(std::move(message));
        return 0u;
    });
}

void CClientDataModel::requestCountries(std::int32_t) {
    namespace k = keys::GetCountries;
    guardRequest("CClientDataModel::requestCountries(", std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(k::skin.typeId);
        message->set(k::skin, CStringUtf8());
        message->set(k::locale, CStringUtf8());
        // As with the player statistic, this bypasses the request routes and yields no id; the
        // method's number parameter is ignored.
        m_lobby.send(std::move(message));
        return 0u;
    });
}

void CClientDataModel::requestPostLobbyChat(const CStringUtf8& text, const CStringUtf8& color,
                                            const void* requester) {
    namespace k = keys::Chat;
    // Asked before anything is built, so a refused line costs nothing and leaves the chat's
    // sending record untouched.
    if (!m_lobbyChat->canSendChat())
        return;
    const std::uint32_t id =
        guardRequest("CClientDataModel::requestPostLobbyChat(", std::string(), [&] {
            std::unique_ptr<CMessage> message = newMessage(k::tableId.typeId);
            CChatMessageInfo line;
            line.message = text;
            line.color = color;
            message->set(k::tableId, 0u);
            message->set(k::history, false);
            // The chat line is a record inside the message, so it is filled first and then added
            // through the field's holder, while the plain fields use set.
            message->holder(k::chatMessage).add(line);
            message->set(k::playerEntryIdx, 0u);
            return m_routes->sendLobbyRequest(std::move(message), requester);
        });
    // Only a line that got a request id is noted as sent; a failed attempt does not count towards
    // what canSendChat decides next.
    if (id != 0)
        m_lobbyChat->noteChatSent();
}

void CClientDataModel::requestClientPing(CServerCB& server, CMessageDispatcher& dispatcher) {
    guardRequest("CClientDataModel::requestClientPing(", std::string(), [&] {
        // The caller supplies the entry together with its dispatcher, so one method serves the
        // lobby and the game servers alike. The null requester means that no window is named as
        // the asker.
        return m_routes->sendRequest(server, dispatcher, newMessage(mtClientPing), nullptr);
    });
}

void CClientDataModel::requestPlayNow(std::int32_t gameType, std::int32_t moneyType,
                                      const CStringUtf8& strategy, bool withSitdown,
                                      const void* requester) {
    namespace k = keys::ClientPlayNowRequest;
    // The return type is spelled out because the plain 0 below would be deduced as int and clash
    // with the unsigned id returned at the end; other lambdas here write 0u instead.
    guardRequest("CClientDataModel::requestPlayNow(", std::string(), [&]() -> std::uint32_t {
        const auto server = m_servers.findAppServer();
        // Without an app server the call ends quietly; the lobby is not tried.
        if (!server)
            return 0;
        // A template that names its game types leaves the choice to them.
        const bool namesGameTypes = strategy.find("GameTypes") != strategy.byteSize();
        std::unique_ptr<CMessage> message = newMessage(k::gameType.typeId);
        // For example, with gameType 3 the field carries 3, but if the strategy contains the text
        // "GameTypes" it carries 0. The search relies on find giving the byte size when the text
        // is absent.
        message->set(k::gameType, namesGameTypes ? 0 : gameType);
        message->set(k::moneyType, moneyType);
        // The balance is the one the client holds for this money type at the moment of the call,
        // not a figure given by the caller.
        message->set(k::cashAmount, m_account.getBalance(moneyType));
        message->set(k::strategy, strategy);
        message->set(k::withSitdown, withSitdown);
        return m_routes->sendRequest(*server, gameDispatcher(), std::move(message), requester);
    });
}

// ---- search templates -------------------------------------------------------------------------

CStringUtf8 CClientDataModel::playNowTemplate(std::uint32_t tableId, char moneyType,
                                              const CStringUtf8& sortBy) const {
    // The short template names the balance in the table's own money type only.
    return composePlayNowTemplate(tableId, moneyType, m_account.getBalance(moneyType), sortBy);
}

CStringUtf8 CClientDataModel::tableSearchTemplate(const CTableSearch& search) const {
    // The '_' is replaced only to choose whose cash to look up: a search with '_' gets the 'P'
    // cash, while the search passed on still carries '_'. Any other money type is used as it
    // stands.
    const char moneyType = search.moneyType == '_' ? 'P' : search.moneyType;
    return composeTableSearchTemplate(search, m_accountQueries->playerCashFor(moneyType));
}

}  // namespace Zevaz::cdm
