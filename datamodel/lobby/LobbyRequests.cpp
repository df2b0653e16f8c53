// The lobby's requests: table and tournament lists with their refresh throttles, the room's
// state, hand reports, player searches, the lobby chat and play now.

#include "datamodel/lobby/LobbyRequests.h"

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/lobby/SearchTemplates.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// A lobby request with one field: built, registered and queued on the lobby entry.
template <class Key, class Value>
void lobbyRequest(CRequestRoutes& routes, const char* prefix, const Key& key, const Value& value,
                  const void* requester) {
    // The id that the send returns goes no further, since callers of this helper return void; an
    // answer reaches the requester through the dispatcher.
    guardRequest(prefix, std::string(), [&] {
        // The key carries the type id of its message, so choosing a key settles both the message
        // kind and the field that is filled. A key taken from another request's namespace would
        // build that other request.
        std::unique_ptr<CMessage> message = newMessage(key.typeId);
        message->set(key, value);
        return routes.sendLobbyRequest(std::move(message), requester);
    });
}

}  // namespace

// The request goes to the application server, not the lobby, and is registered with the game
// dispatcher. That is why the throttle is looked up in the game dispatcher as well.
void CLobbyRequests::requestTablesList(std::int32_t gameType, bool force, const void* requester) {
    namespace k = keys::GetTablesList;
    guardRequest("CClientDataModel::requestTablesList( ", std::to_string(gameType), [&] {
        // The throttle matches on the game type's value as well as the message type, so a pending
        // list for game type 2 does not hold back one for game type 5. With force set, the check
        // is not evaluated at all. Returning 0 says that nothing was sent.
        if (!force && m_routes.isThrottled(m_routes.gameDispatcher(), k::gameType.typeId,
                                           static_cast<std::uint32_t>(gameType), k::gameType.name,
                                           kTablesListUpdateInterval))
            return 0u;
        // A missing application server is an error worth a log line here, whereas requestPlayNow
        // tests findAppServer for null and leaves quietly.
        const auto server = m_routes.servers().getAppServer();
        std::unique_ptr<CMessage> message = newMessage(k::gameType.typeId);
        message->set(k::gameType, gameType);
        return m_routes.sendRequest(*server, m_routes.gameDispatcher(), std::move(message),
                                    requester);
    });
}

// One message is built up front and moved into whichever route is chosen. The throttle is asked of
// the dispatcher that would register the request, so a list pending through the application server
// does not hold back one sent through the lobby.
void CLobbyRequests::requestTournamentsList(std::int32_t tournamentType, const void* requester) {
    namespace k = keys::GetTournamentsList;
    guardRequest("CClientDataModel::requestTournamentsList( ", std::to_string(tournamentType), [&] {
        // The throttle takes the value as unsigned: a type of -1 would be looked up as 4294967295.
        // The message itself still carries the signed value.
        const auto key = static_cast<std::uint32_t>(tournamentType);
        const auto recent = [&](const CMessageDispatcher& dispatcher) {
            return m_routes.isThrottled(dispatcher, k::tournamentType.typeId, key,
                                        k::tournamentType.name, kTournamentsListUpdateInterval);
        };
        std::unique_ptr<CMessage> message = newMessage(k::tournamentType.typeId);
        message->set(k::tournamentType, tournamentType);
        const auto app = m_routes.servers().findAppServer();
        // Both tests are needed: an application server entry can exist without being connected,
        // and then the lobby is used instead of queueing on that entry.
        if (app && app->isConnected()) {
            if (recent(m_routes.gameDispatcher()))
                return 0u;
            return m_routes.sendRequest(*app, m_routes.gameDispatcher(), std::move(message),
                                        requester);
        }
        // With the application server unavailable and the lobby not connected either, nothing is
        // queued: the message is discarded with its pointer and the caller has to ask again later.
        if (recent(m_routes.lobbyDispatcher()) || !m_routes.lobbyServer().isConnected())
            return 0u;
        return m_routes.sendLobbyRequest(std::move(message), requester);
    });
}

void CLobbyRequests::requestLobbyState(const void* requester) {
    // No field is set on this message, so it does not go through lobbyRequest, which needs a key
    // and a value.
    guardRequest("CClientDataModel::requestLobbyState(", std::string(),
                 [&] { return m_routes.sendLobbyRequest(newMessage(mtGetLobbyState), requester); });
}

void CLobbyRequests::requestGameReport(std::uint32_t gameId, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestGameReport(", keys::GetGameReport::gameId,
                 gameId, requester);
}

void CLobbyRequests::requestGameReplay(std::uint32_t gameId, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestGameReplay(", keys::GetGameReplay::gameId,
                 gameId, requester);
}

void CLobbyRequests::requestHandsHistory(std::uint32_t tableId, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestHandsHistory(", keys::GetHandsHistory::tableId,
                 tableId, requester);
}

// This overload exists for its signature alone. It forwards to the short form, so both forms send
// the same message and a change to the request belongs there.
void CLobbyRequests::requestHandsHistory(std::int32_t, std::uint32_t tableId, const CStringUtf8&,
                                         const CStringUtf8&, const void* requester) {
    requestHandsHistory(tableId, requester);
}

void CLobbyRequests::requestGameServer(std::int32_t gameType, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestGameServer(", keys::GetGameServer::gameType,
                 gameType, requester);
}

namespace {

// A lobby search for a player's tables: its result is kept under the request's id.
template <class Key, class Value>
std::uint32_t playerTablesSearch(CRequestRoutes& routes, CPlayerTablesStore& playerTables,
                                 const char* prefix, const Key& key, const Value& value,
                                 const CFieldKey<CVHolder<bool>>& synchronous,
                                 const void* requester) {
    // Unlike lobbyRequest, the id is passed back to the caller, who needs it to read the stored
    // result.
    return guardRequest(prefix, std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(key.typeId);
        message->set(key, value);
        message->set(synchronous, false);
        const std::uint32_t id = routes.sendLobbyRequest(std::move(message), requester);
        // The id comes out of the send, so the entry can be created only now. fillResult finds the
        // entry by this id and ignores an id the store does not hold.
        playerTables.addRequest(id);
        return id;
    });
}

}  // namespace

// The caller hands the returned id to the store's getPlayerTables. Until the answer is filled in,
// the entry found there has player id 0 and no tables.
std::uint32_t CLobbyRequests::requestPlayerTablesByNick(const CStringUtf8& nick,
                                                        const void* requester) {
    namespace k = keys::GetPlayerTablesByNick;
    return playerTablesSearch(m_routes, m_playerTables,
                              "CClientDataModel::requestPlayerTablesByNick(", k::nick, nick,
                              k::synchronous, requester);
}

std::uint32_t CLobbyRequests::requestPlayerTablesById(std::uint32_t playerId,
                                                      const void* requester) {
    namespace k = keys::GetPlayerTablesByPlayerId;
    return playerTablesSearch(m_routes, m_playerTables,
                              "CClientDataModel::requestPlayerTablesById(", k::playerId, playerId,
                              k::synchronous, requester);
}

// The tournament id serves to choose the route and to label the log text; the message itself
// carries just the player id. The result is kept in the same store as the lobby searches, under
// the request's id.
std::uint32_t CLobbyRequests::requestPlayerTablesInTournament(std::uint32_t tournamentId,
                                                              std::uint32_t playerId,
                                                              const void* requester) {
    namespace k = keys::GetPlayerTables;
    return guardRequest("CClientDataModel::requestPlayerTablesInTournament( ", tournamentId, [&] {
        std::unique_ptr<CMessage> message = newMessage(k::playerId.typeId);
        message->set(k::playerId, playerId);
        const std::uint32_t id =
            m_routes.sendTournamentRequest(tournamentId, std::move(message), requester);
        // An id of 0 means that nothing was sent. Storing it would use one of the kMaxResults
        // places for an answer that cannot come, and could push out an older search that is still
        // of use.
        if (id != 0)
            m_playerTables.addRequest(id);
        return id;
    });
}

// No id is returned and nothing is recorded in m_playerTables, so the requester has to take the
// matches from the answer when it is reported.
void CLobbyRequests::requestPlayersByPartOfNick(const CStringUtf8& pattern, const void* requester) {
    lobbyRequest(m_routes, "CClientDataModel::requestPlayersByPartOfNick(",
                 keys::GetPlayersByPartOfNick::pattern, pattern, requester);
}

void CLobbyRequests::requestPlayerStatistic(std::uint32_t playerId, std::int32_t) {
    namespace k = keys::PlayerStatisticRequest;
    guardRequest("CClientDataModel::requestPlayerStatistic(", std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(k::playerId.typeId);
        message->set(k::playerId, playerId);
        // The message goes straight to the lobby connection, past sendLobbyRequest, so no
        // requester is tied to it. The 0 returned below merely satisfies the guard, which expects
        // an id.
        m_routes.lobbyServer().send(std::move(message));
        return 0u;
    });
}

// CClientDataModel::requestChangeLocale builds this same message by hand, so a change to its
// fields has to be made in both places. The argument is not used.
void CLobbyRequests::requestCountries(std::int32_t) {
    namespace k = keys::GetCountries;
    guardRequest("CClientDataModel::requestCountries(", std::string(), [&] {
        std::unique_ptr<CMessage> message = newMessage(k::skin.typeId);
        message->set(k::skin, CStringUtf8());
        message->set(k::locale, CStringUtf8());
        m_routes.lobbyServer().send(std::move(message));
        return 0u;
    });
}

void CLobbyRequests::requestPostLobbyChat(const CStringUtf8& text, const CStringUtf8& color,
                                          const void* requester) {
    namespace k = keys::Chat;
    // Tested before the message is built, so a refused line costs nothing and leaves no trace in
    // the log. The caller is not told that the line was dropped.
    if (!m_lobbyChat.canSendChat())
        return;
    const std::uint32_t id =
        guardRequest("CClientDataModel::requestPostLobbyChat(", std::string(), [&] {
            std::unique_ptr<CMessage> message = newMessage(k::tableId.typeId);
            CChatMessageInfo line;
            line.message = text;
            line.color = color;
            message->set(k::tableId, 0u);
            message->set(k::history, false);
            // The text travels as a record added to the message's chat holder, not as a plain
            // field, which is why text and colour are first gathered in one CChatMessageInfo.
            message->holder(k::chatMessage).add(line);
            message->set(k::playerEntryIdx, 0u);
            return m_routes.sendLobbyRequest(std::move(message), requester);
        });
    // The store is told only of lines that really went out. A failed send gives 0 and does not
    // count towards the flood lock, so the player can try again at once.
    if (id != 0)
        m_lobbyChat.noteChatSent();
}

void CLobbyRequests::requestPlayNow(std::int32_t gameType, std::int32_t moneyType,
                                    const CStringUtf8& strategy, bool withSitdown,
                                    const void* requester) {
    namespace k = keys::ClientPlayNowRequest;
    guardRequest("CClientDataModel::requestPlayNow(", std::string(), [&]() -> std::uint32_t {
        const auto server = m_routes.servers().findAppServer();
        // Without an application server this ends quietly with 0, and the caller learns nothing of
        // it.
        if (!server)
            return 0;
        // A template that names its game types leaves the choice to them.
        const bool namesGameTypes = strategy.find("GameTypes") != strategy.byteSize();
        std::unique_ptr<CMessage> message = newMessage(k::gameType.typeId);
        // For the strategy "PossibleMoneyTypes=80;GameTypes=2,5;" the word is found before the end
        // of the text and 0 is sent. For "PossibleMoneyTypes=80;" the search runs to byteSize, and
        // the caller's game type is sent unchanged.
        message->set(k::gameType, namesGameTypes ? 0 : gameType);
        message->set(k::moneyType, moneyType);
        // The balance is read when the request is made and for the same money type that the
        // message names, so the two must be changed together.
        message->set(k::cashAmount, m_account.getBalance(moneyType));
        message->set(k::strategy, strategy);
        message->set(k::withSitdown, withSitdown);
        return m_routes.sendRequest(*server, m_routes.gameDispatcher(), std::move(message),
                                    requester);
    });
}

// ---- search templates -------------------------------------------------------------------------

CStringUtf8 CLobbyRequests::playNowTemplate(std::uint32_t tableId, char moneyType,
                                            const CStringUtf8& sortBy) const {
    // The short template names the balance in the table's own money type only.
    return composePlayNowTemplate(tableId, moneyType, m_account.getBalance(moneyType), sortBy);
}

// Unlike playNowTemplate, the cash comes from the account queries and not directly from the
// account's balance.
CStringUtf8 CLobbyRequests::tableSearchTemplate(const CTableSearch& search) const {
    // composeTableSearchTemplate makes the same replacement, but only after the cash has been
    // looked up. Without it here, the cash would be asked for '_' while the template names 'P'.
    const char moneyType = search.moneyType == '_' ? 'P' : search.moneyType;
    return composeTableSearchTemplate(search, m_accountQueries.playerCashFor(moneyType));
}

}  // namespace Zevaz::cdm
