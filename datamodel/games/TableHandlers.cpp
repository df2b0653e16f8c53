// Handlers of the table and game messages: they keep the tables and games stores in step with
// the servers and post the table notifications.
#include <algorithm>
#include <set>
#include <vector>

#include "base/logging/Logger.h"
#include "base/system/CriticalSection.h"
#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/games/GameHandlers.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/replay/ReplayRecords.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/HistoryRecords.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CDM.Handlers");

// Kinds the application gives their meaning.
constexpr std::int32_t kSeatReservationAccepted = 22;
constexpr std::int32_t kJackpotAwarded = 52;
constexpr std::int32_t kGameReplayLoaded = 80;
// Addressed to the table of the waiting state that was kept, and posted before kGameReplayLoaded,
// which is addressed to the game itself.
constexpr std::int32_t kGameReplayGrown = 81;

// The object id is a table's in most calls, but closeTable also passes a tournament's. The
// requester stays null for news that answers no window's request.
void postTable(CClientDataModel& model, std::int32_t kind, std::uint32_t objectId,
               const void* requester = nullptr) {
    model.postNotification(std::make_unique<CNotification>(kind, objectId, requester));
}

// The game type travels as the int parameter and no object id is set, so listeners must read the
// parameter to know which list changed.
void postTablesListUpdated(CClientDataModel& model, std::int32_t gameType) {
    auto n = std::make_unique<CNotification>(ntTablesListUpdated);
    n->setIntParam(gameType);
    model.postNotification(std::move(n));
}

// The range constructor converts each 32-bit code to a CardCode one by one; an empty list gives a
// set built from no cards.
CCardsSet cardsOf(const std::vector<std::int32_t>& codes) {
    return CCardsSet(std::vector<CardCode>(codes.begin(), codes.end()));
}

// Brings the stores up to date with one table's full state: the player's rate, the seat count, the
// cash range, then seats and waiting list. The notification goes last, so that whoever reads the
// stores on receiving it finds the new values.
void onTableState(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TableState;
    const std::uint32_t tableId = message.get(k::tableId);
    CTablesStore& tables = model.tablesStore();
    const std::vector<CTablePlayerInfo> seats = listValues(message.get(k::seats));
    const std::vector<CTablePlayerInfo> waitList = listValues(message.get(k::waitList));
    // The table may know the player's rate before the account does.
    const std::uint32_t me = model.account().playerId();
    // Both lists are searched, as the player may be seated or only waiting. An id of 0 means
    // nobody is logged in and must match no entry. The account notification is posted only when
    // updatePlayerRate reports a change.
    for (const std::vector<CTablePlayerInfo>* list : {&seats, &waitList}) {
        for (const CTablePlayerInfo& player : *list) {
            if (me != 0 && player.playerId == me &&
                model.account().updatePlayerRate(player.playerRate))
                model.postNotification(std::make_unique<CNotification>(ntAccountUpdated));
        }
    }

    // Starts from the stored state and overwrites only the id and the player count, so that values
    // this message does not bring survive the write back.
    CTableInfoState state = tables.getTableState(tableId);
    state.tableId = tableId;
    state.plrs = static_cast<std::uint32_t>(seats.size());
    const CTableInfoPermanent permanent = tables.getTablePermanentInfo(tableId);
    std::int64_t low = 0;
    std::int64_t high = 0;
    // The range stays 0 to 0 for a table without permanent info, for a fast-fold table and for one
    // with no seats taken.
    if (permanent.tableId != 0 && !isFastFold(permanent)) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            // The first seat seeds both ends; starting the minimum from 0 would keep it at 0.
            // Seats with 500, 200 and 900 give low 500, 200, 200 and high 500, 500, 900, so the
            // range is 200 to 900.
            low = i == 0 ? seats[i].cash : std::min(low, seats[i].cash);
            high = i == 0 ? seats[i].cash : std::max(high, seats[i].cash);
        }
    }
    tables.setTableState(state);
    // Only tables with a tour of 0 get the cash range. The third cash value is read back from the
    // store and passed in again, because setStateCash takes all three and only the first two are
    // worked out here.
    if (tables.getTablePermanentInfo(tableId).tour == 0)
        tables.setStateCash(tableId, low, high, tables.getTableState(tableId).cash[2]);
    tables.setSeats(tableId, seats);
    tables.setWaitList(tableId, waitList);
    auto updated = std::make_unique<CNotification>(ntTableUpdated, tableId);
    // Tells listeners that the seats were replaced too. The other handlers here post
    // ntTableUpdated without this parameter.
    updated->setIntParamNamed(kTableUpdateWithSeats, 1);
    model.postNotification(std::move(updated));
}

// A reply of another type leaves the stored list alone and posts nothing. The game type is taken
// from the request, since the handler needs it both to apply the list and to announce it.
void onGetTablesListResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                             const CMessage& reply, const void*) {
    if (reply.typeId() != keys::TablesList::tables.typeId)
        return;
    const std::int32_t gameType = request.get(keys::GetTablesList::gameType);
    model.applyTablesList(listValues(reply.get(keys::TablesList::tables)), gameType, false);
    postTablesListUpdated(model, gameType);
}

// Decides whether a failed state request means that the table no longer exists. A reply that is a
// table state needs nothing here: onTableState is the handler for that message type.
void onGetTableStateResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                             const CMessage& reply, const void*) {
    if (reply.typeId() == keys::TableState::tableId.typeId)
        return;
    // A request lost with its connection, or unanswered, says nothing of the table: removed, it
    // would take its route with it, and its window could no longer find its game server.
    if (model.gameDispatcher().answersItself())
        return;
    // Any other answer: the table is gone.
    const std::uint32_t tableId = request.get(keys::GetTableState::tableId);
    // Done before the check below, so that the tournament lets go of the table even when the
    // tables store has no record of it.
    model.tournamentsStore().removeTable(tableId);
    CTablesStore& tables = model.tablesStore();
    // Copied before the removal, because the game type is still needed afterwards to announce the
    // changed list. With no permanent info there is nothing to remove or announce.
    const CTableInfoPermanent permanent = tables.getTablePermanentInfo(tableId);
    if (permanent.tableId == 0)
        return;
    tables.removeTable(tableId);
    postTablesListUpdated(model, permanent.GT);
}

// The table info is stored first, then the update is posted, then the go-to, so a window opened by
// the go-to finds its table in the store. The go-to carries the player's entry and the seat.
void onGoToTable(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::GoToTable;
    const CTableInfo& info = message.get(k::info);
    model.tablesStore().applyTableInfo(info);
    postTable(model, ntTableUpdated, info.tableId);
    auto go = std::make_unique<CNotification>(ntTableGoto, info.tableId);
    go->setUintParam(message.get(k::playerEntryIdx));
    go->setIntParam(message.get(k::seatIdx));
    model.postNotification(std::move(go));
}

// A reserved seat ends the wait: the player leaves the stored waiting list and the hold on the
// table's server is released. The release is given the reservation's timeout, while a player who
// gives up waiting releases with 0 in onJoinWaitListResponse.
void onSeatReserved(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::SeatReserved;
    const std::uint32_t tableId = message.get(k::tableId);
    const std::int32_t timeout = message.get(k::timeout);
    model.tablesStore().removeFromWaitList(tableId, model.currentPlayerId());
    model.tablesStore().releaseWaitListServer(tableId, timeout);
    postTable(model, ntTableUpdated, tableId);
    auto reserved = std::make_unique<CNotification>(ntTableSeatReserved, tableId);
    reserved->setIntParam(message.get(k::seatIdx));
    reserved->setUintParamNamed("playerEntryIdx", message.get(k::playerEntryIdx));
    reserved->setIntParamNamed("timeout", timeout);
    model.postNotification(std::move(reserved));
}

// Confirms a reservation to the window that asked, and only for result code 0. Table and seat are
// read from the request. The code is looked up by field name rather than by a typed key, so the
// check does not depend on the reply's type.
void onReserveSeatResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                           const CMessage& reply, const void* requester) {
    // Whatever came must carry a result code; a reply without one is logged by the dispatcher.
    if (reply.holder<CVHolder<int>>("resultCode").m_value != 0)
        return;
    auto accepted = std::make_unique<CNotification>(
        kSeatReservationAccepted, request.get(keys::ReserveSeat::tableId), requester);
    accepted->setIntParam(request.get(keys::ReserveSeat::seatIdx));
    model.postNotification(std::move(accepted));
}

// The player's own place in a table's waiting list; the table's server is held meanwhile, so
// that its connection stays while the player waits.
void onJoinWaitListResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                            const CMessage& reply, const void* requester) {
    // The type is tested first, so the result code is read only from a reply of the Result type.
    // On any other answer, or a code other than 0, the list and the server hold stay as they were.
    if (reply.typeId() != keys::Result::resultCode.typeId ||
        reply.get(keys::Result::resultCode) != 0)
        return;
    const std::uint32_t tableId = request.get(keys::JoinWaitList::tableId);
    CTablesStore& tables = model.tablesStore();
    // The flag in the request tells joining from leaving, as one request type serves both. When
    // joining, the entry is filled from the player's own account details, and every hold made here
    // is matched by a release on leaving or in onSeatReserved.
    if (request.get(keys::JoinWaitList::join)) {
        const CUserDetails details = model.account().details();
        tables.addToWaitList(tableId, model.currentPlayerId(), details.nickName,
                             details.displayName, details.city);
        tables.holdWaitListServer(tableId);
    } else {
        tables.removeFromWaitList(tableId, model.currentPlayerId());
        tables.releaseWaitListServer(tableId, 0);
    }
    model.postNotification(std::make_unique<CNotification>(ntTableUpdated, tableId, requester));
}

// Remembers the password only once the server has answered with a go-to, so a refused one is not
// stored. An empty password is skipped and so does not replace one stored earlier.
void onSelectTableResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                           const CMessage& reply, const void*) {
    const CStringUtf8& password = request.get(keys::SelectTable::password);
    if (reply.typeId() == keys::GoToTable::info.typeId && !password.isEmpty())
        model.tablesStore().setTablePassword(request.get(keys::SelectTable::tableId), password);
}

// Stores the tables the play-now request found. The mark depends on the request alone: it is set
// when the strategy text contains TemplateTableId, and the same mark is then given to every table
// in the reply.
void onClientPlayNowResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                             const CMessage& reply, const void*) {
    if (reply.typeId() != keys::ClientPlayNowResponse::tables.typeId)
        return;
    const bool marked = request.get(keys::ClientPlayNowRequest::strategy)
                            .toStdString<char>()
                            .find("TemplateTableId") != std::string::npos;
    for (const auto& table : reply.get(keys::ClientPlayNowResponse::tables))
        model.tablesStore().applyTableInfoMarked(table.second, marked);
}

// Acts only on the closed event; other event types are ignored. Closing takes the same path as the
// lobby's TableClosed message.
void onTableEvent(CClientDataModel& model, CServerCB&, CMessage& message) {
    const CTableEvent& event = message.get(keys::TableEvent::event);
    if (event.eventType == CTableEvent::kTableClosed)
        model.closeTable(event.tableId);
}

// The two lists are parallel: the table at position i goes with the player entry at position i.
// When their lengths differ the pairs cannot be trusted to match, so the whole message is dropped
// before anything is stored.
void onPlayerTables(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::PlayerTables;
    const auto& tables = message.get(k::tables);
    const auto& entries = message.get(k::playerEntryIdxs);
    if (tables.size() != entries.size())
        return;
    // One pair is kept per entry, while the set names each table once. Tables 7, 7 and 9 with
    // entries 1, 2 and 1 give three pairs but only two table updates, for 7 and 9.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    std::set<std::uint32_t> ids;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        model.tablesStore().applyTableInfo(tables[i].second);
        found.emplace_back(tables[i].second.tableId, entries[i].second);
        ids.insert(tables[i].second.tableId);
    }
    const std::uint32_t requestId = message.get(k::srcMsgId);
    const std::uint32_t playerId = message.get(k::playerId);
    // The result is filed under the id of the request that asked for it before the final
    // notification, which carries the same id, so a listener can fetch it at once.
    model.playerTables().fillResult(requestId, playerId, found);
    for (const std::uint32_t id : ids)
        postTable(model, ntTableUpdated, id);
    auto done = std::make_unique<CNotification>(ntPlayerFoundTablesUpdated, requestId);
    done->setUintParamNamed("playerId", playerId);
    model.postNotification(std::move(done));
}

// Only stores the seats under the game's id; no notification is posted for them.
void onClientSeatsForReplay(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::ClientSeatsForReplay;
    model.gamesStore().storeReplaySeats(message.get(k::gameId), listValues(message.get(k::seats)));
}

// Replaces a game's stored steps with those of a replay, then announces it. A replay without
// snapshots changes nothing and posts nothing.
void onGameReplay(CClientDataModel& model, CServerCB&, CMessage& message) {
    const CGameReplayInfo& replay = message.get(keys::GameReplay::replay);
    if (replay.snapshots.empty())
        return;
    const std::uint32_t gameId = replay.gameId;
    model.tablesStore().noteTableOfGame(gameId, replay.tableInfo);
    CGamesStore& games = model.gamesStore();
    // A game seen only waiting keeps its last state past the replay.
    const std::size_t kept = games.isGameUnplayed(gameId) ? games.stepCount(gameId) : 0;
    // Read before replaceWithReplay, which changes the steps this state comes from. The state is
    // dereferenced only when at least one step is stored.
    const std::uint32_t keptTable = kept > 0 ? games.lastState(gameId, false)->tableId : 0;
    std::vector<CReplayedStep> steps;
    // Each snapshot becomes one step: its state is copied into a shared object of its own,
    // together with the animations that belong to it.
    for (const CGameReplayInfo::Snapshot& snapshot : replay.snapshots)
        steps.push_back({std::make_shared<CClientGameState>(snapshot.state), snapshot.animations});
    games.replaceWithReplay(gameId, steps);
    // Only for a game that had waiting steps stored. The parameter is the number of steps gained:
    // 2 before and 14 now give 12.
    if (kept > 0) {
        auto grown = std::make_unique<CNotification>(kGameReplayGrown, keptTable);
        grown->setUintParamNamed("gameId", gameId);
        grown->setIntParam(static_cast<std::int32_t>(games.stepCount(gameId) - kept));
        model.postNotification(std::move(grown));
    }
    auto loaded = std::make_unique<CNotification>(kGameReplayLoaded, gameId);
    // The object id is the game's, so the table's id travels as decimal text in the tag.
    loaded->setTag(CStringUtf8(std::to_string(replay.tableInfo.tableId).c_str()));
    model.postNotification(std::move(loaded));
}

// Files each record as a summary of its hand and links the game to its table. Records are handled
// one by one, and no notification is posted here.
void onHandsHistory(CClientDataModel& model, CServerCB&, CMessage& message) {
    for (const auto& element : message.get(keys::HandsHistory::recs)) {
        const CHandHistoryRec& rec = element.second;
        // A minimal table info, with only the id, the name and a game type of 0 filled in, as the
        // record gives no more to noteTableOfGame.
        CTableInfo table;
        table.tableId = rec.tableId;
        table.name = rec.tableName;
        table.GT = 0;
        model.tablesStore().noteTableOfGame(rec.gameId, table);
        CHandHistorySummary summary;
        summary.gameId = rec.gameId;
        summary.tableId = rec.tableId;
        summary.replayReady = rec.replayReady;
        summary.gameStart = rec.gameStart;
        summary.gameEnd = rec.gameEnd;
        summary.gamePot = rec.gamePot;
        summary.tableCards = cardsOf(rec.tableCards);
        summary.handCards = cardsOf(rec.handCards);
        model.gamesStore().applyHandHistory(summary);
    }
}

void onChat(CClientDataModel& model, CServerCB&, CMessage& message) {
    // Table chats reach the windows as received messages.
    if (message.get(keys::Chat::tableId) != 0)
        return;
    // Passed on in the order received, which matters: the chat store drops a line whose time is
    // before that of the last line it kept.
    for (const auto& element : message.get(keys::Chat::chatMessage))
        model.lobbyChat().appendMessage(element.second);
}

void onJackpotAwarded(CClientDataModel& model, CServerCB&, CMessage& message) {
    auto awarded = std::make_unique<CNotification>(kJackpotAwarded,
                                                   message.get(keys::JackpotAwarded::tableId));
    awarded->setTag(message.get(keys::JackpotAwarded::message));
    model.postNotification(std::move(awarded));
}

// Closes the hand only when the server confirms with code 0; after a refused leave the player is
// still at the table and the hand stays open. Table and entry together name the hand, both taken
// from the request.
void onLeaveTableResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                          const CMessage& reply, const void*) {
    // Once left, the table sends no further state: its hand is written up to here.
    if (reply.typeId() == keys::Result::resultCode.typeId &&
        reply.get(keys::Result::resultCode) == 0)
        model.handHistory().closeHandHistory(request.get(keys::LeaveTable::tableId),
                                             request.get(keys::LeaveTable::playerEntryIdx));
}

// Insurances a hand keeps for its history: a hand has a street or two to insure.
constexpr std::size_t kMaxInsurancesKept = 8;

// An insurance the room took is kept with the table's hand for its history. Only the player
// ahead is offered one, so the one bought is his seat's; the odds are those the room's
// configuration gives the outs, as the panel showed them.
void onInsuranceDecisionResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                                 const CMessage& reply, const void*) {
    namespace k = keys::InsuranceDecision;
    // Amount and outs come from the request. An amount of 0 or less, or an empty list of outs,
    // means no insurance was bought, so even a result of 0 then records nothing.
    const std::int64_t amount = request.get(k::insuranceAmount);
    const auto outs = listValues(request.get(k::outs));
    if (reply.typeId() != keys::Result::resultCode.typeId ||
        reply.get(keys::Result::resultCode) != 0 || amount <= 0 || outs.empty())
        return;
    const std::uint32_t tableId = request.get(k::tableId);
    std::int32_t gameType = 0;
    if (!model.tableGameTypeOf(tableId, gameType))
        return;
    // The odds depend on the game type and the number of outs, not on which cards they are. They
    // and the game key are obtained before the games store is locked, which keeps those calls out
    // of the locked part.
    const double odds = model.clientConfig().insuranceOdds().getOdds(
        gameType, static_cast<std::uint32_t>(outs.size()));
    const std::uint32_t key = model.tablesStore().findGameKey(tableId, 0, false);
    CGamesStore& store = model.gamesStore();
    // Held to the end of the function, because the record is a raw pointer into the store and is
    // both read and extended below.
    kel::base::system::CCriticalSectionLock guard(store.lock());
    // A key of 0 stands for no game. The checks that follow also require a last step with a state,
    // since seat and board are read from it, and drop an insurance once eight are kept.
    CGameRecord* record = key != 0 ? store.findGameRecord(key) : nullptr;
    if (!record || record->steps.empty() || !record->steps.back()->state ||
        record->insurancesBought.size() >= kMaxInsurancesKept)
        return;
    // The latest stored state when the answer arrives, not one saved with the request.
    const CClientGameStateBase& state = *record->steps.back()->state;
    CGameRecordInfo::CInsuranceBought bought;
    bought.seat = state.clientIdx;
    bought.amount = amount;
    for (const auto out : outs)
        bought.outs.push_back(static_cast<std::int32_t>(out));
    bought.odds = odds;
    // Marks the street of the purchase: with three cards on the board in the last state, 3 is
    // recorded.
    bought.boardCards = state.desk.cards.size();
    record->insurancesBought.push_back(std::move(bought));
}

// Registers one handler for a state message and its events, so that the two kinds of game state
// share the path into applyGameState. Both keys must belong to the same message. They are captured
// by value, as the handler runs long after this call has returned.
template <class StateKey, class EventsKey>
void addGameStateHandler(CMessageDispatcher& game, const StateKey& stateKey,
                         const EventsKey& eventsKey) {
    game.addMessageHandler(stateKey.typeId, [stateKey, eventsKey](CClientDataModel& model,
                                                                  CServerCB&, CMessage& message) {
        model.applyGameState(message.holder(stateKey).m_value, listValues(message.get(eventsKey)));
    });
}

}  // namespace

bool isFastFold(const CTableInfoPermanent& table) {
    return (table.tableFlags & table_flags::kFastFold) != 0;
}

// Filters the list before the store sees it. A table is dropped, with a warning, only when it is
// reported as changed and has no game server; an unchanged one passes with server id 0. The rest
// is still applied, even when nothing remains.
void CClientDataModel::applyTablesList(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                                       bool tournamentMode) {
    std::vector<CTableInfo> kept;
    for (const CTableInfo& table : tables) {
        if (table.changeState == CTableInfo::kUnchanged || table.gameServerId != 0) {
            kept.push_back(table);
        } else {
            KEL_LOG_WARN(s_log, "Applying tables: ignore table ID = ", table.tableId,
                         ", game server ID = ", table.gameServerId);
        }
    }
    tablesStore().applyTables(kept, gameType, tournamentMode);
}

// Removes the table from every store that lists it before posting, so listeners no longer find it.
// The tournaments store returns the id of the tournament it belonged to, or 0, and that id also
// goes out as the object of the list update. There is no check that the table was known, so the
// notifications are posted either way.
void CClientDataModel::closeTable(std::uint32_t tableId) {
    tablesStore().removeTable(tableId);
    removeClubTable(tableId);
    const std::uint32_t tournamentId = tournamentsStore().removeTable(tableId);
    if (tournamentId != 0)
        postTable(*this, ntTournamentUpdated, tournamentId);
    postTable(*this, ntTableClosed, tableId);
    postTable(*this, ntTablesListUpdated, tournamentId);
}

// Connects the handlers above to the two connections. Message handlers are keyed by the type of
// the message that arrives, response handlers by the type of the request that was sent. The
// handler for game marks captures the model by reference, so the model must outlive every use of
// it.
void registerGameHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                          CMessageDispatcher& game) {
    // The tables store filters game keys on the marks the games store keeps.
    model.tablesStore().setGameMarksCheck([&model](std::uint32_t gameKey) {
        // Both marks come from one copy of the info, and a game passes only when its replay is
        // ready and it was played.
        const CGameRecordInfo info = model.gamesStore().getGameInfo(gameKey);
        return info.replayReady && info.played;
    });
    addGameStateHandler(game, keys::GameState::gameState, keys::GameState::events);
    addGameStateHandler(game, keys::RummyGameState::gameState, keys::RummyGameState::events);
    game.addMessageHandler(keys::TableState::tableId.typeId, onTableState);
    game.addResponseHandler(keys::GetTableState::tableId.typeId, onGetTableStateResponse);
    game.addResponseHandler(keys::GetTablesList::gameType.typeId, onGetTablesListResponse);
    game.addMessageHandler(keys::GoToTable::info.typeId, onGoToTable);
    game.addMessageHandler(keys::SeatReserved::tableId.typeId, onSeatReserved);
    game.addResponseHandler(keys::ReserveSeat::tableId.typeId, onReserveSeatResponse);
    game.addResponseHandler(keys::LeaveTable::tableId.typeId, onLeaveTableResponse);
    game.addResponseHandler(keys::InsuranceDecision::tableId.typeId, onInsuranceDecisionResponse);
    game.addResponseHandler(keys::SelectTable::tableId.typeId, onSelectTableResponse);
    game.addResponseHandler(keys::JoinWaitList::tableId.typeId, onJoinWaitListResponse);
    game.addResponseHandler(keys::ClientPlayNowRequest::strategy.typeId, onClientPlayNowResponse);
    lobby.addMessageHandler(keys::TableClosed::tableId.typeId,
                            [](CClientDataModel& m, CServerCB&, CMessage& message) {
                                m.closeTable(message.get(keys::TableClosed::tableId));
                            });
    game.addMessageHandler(keys::TableEvent::event.typeId, onTableEvent);
    // Registered on both connections, as the answer to a player search may arrive on either.
    lobby.addMessageHandler(keys::PlayerTables::tables.typeId, onPlayerTables);
    game.addMessageHandler(keys::PlayerTables::tables.typeId, onPlayerTables);
    game.addMessageHandler(keys::ClientSeatsForReplay::seats.typeId, onClientSeatsForReplay);
    lobby.addMessageHandler(keys::GameReplay::replay.typeId, onGameReplay);
    lobby.addMessageHandler(keys::HandsHistory::recs.typeId, onHandsHistory);
    lobby.addMessageHandler(keys::Chat::chatMessage.typeId, onChat);
    game.addMessageHandler(keys::JackpotAwarded::tableId.typeId, onJackpotAwarded);
}

}  // namespace Zevaz::cdm
