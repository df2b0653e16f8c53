#include "datamodel/tournaments/TournamentHandlers.h"

#include <algorithm>
#include <unordered_set>

#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz::cdm {

namespace {

void announce(CClientDataModel& model, std::int32_t kind, std::uint32_t objectId,
              const void* requester = nullptr) {
    model.postNotification(std::make_unique<CNotification>(kind, objectId, requester));
}

bool isInPlay(std::int32_t state) {
    return state == 'S' || state == 'R';
}

bool isLobbyServer(CClientDataModel& model, const CServerCB& server) {
    return &server == &model.lobbyServer();
}

bool isSuccessfulResult(const CMessage& reply) {
    return reply.typeId() == mtResult && reply.get(keys::Result::resultCode) == 0;
}

// ---- lists and details --------------------------------------------------------------------

void onTournamentsList(CClientDataModel& model, CServerCB&, CMessage& message) {
    model.applyTournamentsList(listValues(message.get(keys::TournamentsList::tournaments)), 0);
    model.postNotification(ntTournamentsListUpdated);
}

void onLobbyTournamentInfo(CClientDataModel& model, CServerCB& server, CMessage& message) {
    namespace k = keys::LobbyTournamentInfo;
    const CTournamentInfoEx& info = message.get(k::info);
    const std::uint32_t id = info.id;
    CTournamentsStore& store = model.tournamentsStore();
    const CTournamentInfoEx stored = store.getTournamentInfo(id);
    const bool known = stored.id == id && id != 0;
    const bool changed = info.changeState != CTournamentInfo::kUnchanged;
    const bool fromLobby = isLobbyServer(model, server);
    const bool inPlay = changed ? isInPlay(info.state) : (known && isInPlay(stored.state));
    // While the tournament plays, its own game server is the one that knows.
    const bool blocked =
        inPlay && (!fromLobby || model.serverManager().isTournamentServerConnected(id));
    if (changed && (!fromLobby || !isInPlay(info.state) || !known || !blocked))
        store.applyTournamentDetails(info);
    if (!(inPlay && fromLobby && blocked)) {
        model.applyTablesList(listValues(message.get(k::tables)), 0, true);
        model.applyTournamentTables(id, listValues(message.get(k::tables)));
        model.applyTournamentPlayers(id, listValues(message.get(k::players)));
        model.rebuildTournamentTableSeats(id);
        announce(model, ntTablesListUpdated, id);
    }
    announce(model, ntTournamentUpdated, id);
}

void onTournamentTables(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentTables;
    const std::uint32_t id = message.get(k::tournamentId);
    const std::vector<CTableInfo> tables = listValues(message.get(k::tables));
    model.applyTablesList(tables, 0, true);
    model.applyTournamentTables(id, tables);
    announce(model, ntTablesListUpdated, id);
    announce(model, ntTournamentUpdated, id);
}

void onTournamentPlayers(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentPlayers;
    const std::uint32_t id = message.get(k::tournamentId);
    model.applyTournamentPlayers(id, listValues(message.get(k::players)));
    model.rebuildTournamentTableSeats(id);
    announce(model, ntTournamentUpdated, id);
}

// ---- start, invitation, close, seating ------------------------------------------------------

void onTournamentStarted(CClientDataModel& model, CServerCB&, CMessage& message) {
    const CTournamentInfoEx& info = message.get(keys::TournamentStarted::info);
    model.tournamentsStore().applyTournamentDetails(info);
    // The server is connected only for a registered player.
    model.serverManager().setTournamentServer(info.id, info.gameServerId, info.playerRegistered,
                                              true);
    announce(model, ntTournamentUpdated, info.id);
    announce(model, ntTournamentStarted, info.id);
}

void onTournamentInvite(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentInvite;
    const CTournamentInfoEx& info = message.get(k::info);
    model.tournamentsStore().applyTournamentDetails(info);
    model.serverManager().setTournamentServer(info.id, info.gameServerId, true, true);
    announce(model, ntTournamentUpdated, info.id);
    auto invite = std::make_unique<CNotification>(ntTournamentInvite, info.id);
    invite->setUintParam(message.get(k::playerEntryIdx));
    model.postNotification(std::move(invite));
}

void onTournamentClosed(CClientDataModel& model, CServerCB&, CMessage& message) {
    const CTournamentInfoEx& info = message.get(keys::TournamentClosed::info);
    model.tournamentsStore().applyTournamentDetails(info);
    // The entry lives on until it idles.
    if (const auto bound = model.serverManager().findByBinding(info.id))
        bound->setBinding(0);
    announce(model, ntTournamentClosed, info.id);
}

void onTournamentSeatedDown(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentSeatedDown;
    const CTableInfo& table = message.get(k::info);
    model.tablesStore().applyTableInfo(table);
    model.tournamentsStore().addTableId(message.get(k::tournamentId), table.tableId);
    announce(model, ntTableUpdated, table.tableId);
    auto seated = std::make_unique<CNotification>(ntTournamentSitDown, table.tableId);
    seated->setUintParam(message.get(k::playerEntryIdx));
    // The application core takes the table out by this very notification.
    model.storeSeatedTableInfo(seated.get(), table);
    model.postNotification(std::move(seated));
}

// ---- levels and state ---------------------------------------------------------------------

void onTournamentState(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentState;
    CTournamentLevelInfo level;
    level.level = message.get(k::level);
    level.smallBlind = message.get(k::currentBlind);
    // The blinds come from the server: doubled without overflow.
    level.bigBlind = rec::satMul(level.smallBlind, 2);
    level.ante = message.get(k::currentAnte);
    level.nextSmallBlind = message.get(k::nextBlind);
    level.nextBigBlind = rec::satMul(level.nextSmallBlind, 2);
    level.nextAnte = message.get(k::nextAnte);
    level.levelTime = message.get(k::levelTime);
    level.breakTime = message.get(k::breakTime);
    level.resumeTime = message.get(k::resumeTime);
    level.playTime = message.get(k::playTime);
    level.receivedAt = static_cast<std::uint32_t>(model.tournamentTimeNow());
    const std::uint32_t id = message.get(k::tournamentId);
    model.tournamentsStore().setLevelInfo(id, level);
    announce(model, ntTournamentLevelUpdate, id);
}

void onTournamentStateChanged(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentStateChanged;
    const std::uint32_t id = message.get(k::tournamentId);
    model.tournamentsStore().setState(id, message.get(k::state));
    announce(model, ntTournamentUpdated, id);
}

// ---- the player's entry -------------------------------------------------------------------

void applyEntryStatus(CClientDataModel& model, const CMessage& status, const void* requester) {
    namespace k = keys::PlayerInTournamentStatusNotification;
    CTournamentEntryStatus read;
    model.readTournamentEntryStatus(status, read);
    const std::uint32_t id = status.get(k::tournamentId);
    const std::uint32_t entry = status.get(k::playerEntryIdx);
    model.tournamentsStore().setEntryStatus(id, entry, read);
    auto notification =
        std::make_unique<CNotification>(ntTournamentEntryStatusUpdated, id, requester);
    notification->setUintParam(entry);
    model.postNotification(std::move(notification));
}

void onPlayerInTournamentStatusNotification(CClientDataModel& model, CServerCB&,
                                            CMessage& message) {
    // A reply is the response handler's.
    if (message.get(keys::PlayerInTournamentStatusNotification::srcMsgId) != 0)
        return;
    applyEntryStatus(model, message, nullptr);
}

void onPlayerInTournamentStatusResponse(CClientDataModel& model, CServerCB&, const CMessage&,
                                        const CMessage& reply, const void* requester) {
    if (reply.typeId() == keys::PlayerInTournamentStatusNotification::tournamentId.typeId)
        applyEntryStatus(model, reply, requester);
}

void onTournamentConfirmResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                                 const CMessage& reply, const void*) {
    namespace k = keys::TournamentConfirm;
    if (isSuccessfulResult(reply))
        model.tournamentsStore().setEntryConfirmed(request.get(k::tournamentId),
                                                   request.get(k::playerEntryIdx), true);
}

void onPlayersAwaitingRebuy(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::PlayersAwaitingRebuy;
    const std::vector<std::uint32_t> players = listValues(message.get(k::playerIdxs));
    const std::vector<std::uint32_t> entries = listValues(message.get(k::playersEntryIdxs));
    if (players.size() != entries.size())
        return;
    CAwaitingRebuyInfo wait;
    wait.tableId = message.get(k::tableId);
    wait.secondsLeft = static_cast<std::int32_t>(message.get(k::secondsLeft));
    for (std::size_t i = 0; i < players.size(); ++i)
        wait.players[players[i]].push_back(entries[i]);
    // A table the model does not know as a tournament's would file the wait under a tournament
    // 0 that every list would then show.
    const std::uint32_t tournamentId = model.tablesStore().getTablePermanentInfo(wait.tableId).tour;
    if (tournamentId != 0)
        model.tournamentsStore().setAwaitingRebuy(tournamentId, wait, model.tournamentTimeNow());
    announce(model, ntPlayersAwaitingRebuy, wait.tableId);
}

void applyRebuy(CClientDataModel& model, const CMessage& rebuy, const void* requester) {
    namespace k = keys::RebuyNotification;
    std::int32_t kind = ntTournamentRebuyFailed;
    if (rebuy.get(k::success))
        kind = ntTournamentRebuyDone;
    else if (rebuy.get(k::cause) == 'N')
        kind = ntTournamentRebuyNotAllowed;
    const std::uint32_t id = rebuy.get(k::tournamentId);
    const std::uint32_t entry = rebuy.get(k::playerEntryIdx);
    auto notification = std::make_unique<CNotification>(kind, id, requester);
    notification->setUintParam(entry);
    notification->setTag(rebuy.get(k::text));
    notification->setIntParam(rebuy.get(k::type));
    model.postNotification(std::move(notification));
    // The entry's periods and counts have changed.
    model.tournamentRequests().requestPlayerInTournamentStatus(id, entry,
                                                               requester ? requester : &model);
}

void onRebuyNotification(CClientDataModel& model, CServerCB&, CMessage& message) {
    if (message.get(keys::RebuyNotification::srcMsgId) != 0)
        return;
    applyRebuy(model, message, nullptr);
}

void onRebuyResponse(CClientDataModel& model, CServerCB&, const CMessage&, const CMessage& reply,
                     const void* requester) {
    if (reply.typeId() == keys::RebuyNotification::tournamentId.typeId)
        applyRebuy(model, reply, requester);
}

void onTournamentPlayerCommandResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                                       const CMessage& reply, const void* requester) {
    namespace k = keys::TournamentPlayerCommand;
    if (reply.typeId() != mtResult)
        return;
    const std::int32_t kind =
        isSuccessfulResult(reply) ? ntTournamentCommandDone : ntTournamentCommandFailed;
    auto notification =
        std::make_unique<CNotification>(kind, request.get(k::tournamentId), requester);
    notification->setUintParam(request.get(k::playerEntryIdx));
    notification->setIntParam(static_cast<std::int32_t>(request.get(k::command)));
    model.postNotification(std::move(notification));
}

void onSubscribeTournamentResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                                   const CMessage& reply, const void* requester) {
    if (isSuccessfulResult(reply))
        model.tournamentRequests().addTournamentSubscriber(
            request.get(keys::SubscribeTournament::tournamentId), requester);
}

// ---- prizes, satellites, late registration --------------------------------------------------

void onPrizeDistributionResponse(CClientDataModel& model, CServerCB& server,
                                 const CMessage& request, const CMessage& reply, const void*) {
    namespace k = keys::TournamentPrizeDistributionResponse;
    if (reply.typeId() != k::distributionTable.typeId)
        return;
    const std::uint32_t id = request.get(keys::TournamentPrizeDistributionRequest::tournamentId);
    model.tournamentsStore().setPrizeDistributions(
        id, listValues(reply.get(k::distributionTable)),
        listValues(reply.get(k::futurePrizeDistributionTable)));
    auto notification = std::make_unique<CNotification>(ntTournamentPrizesUpdated, id);
    notification->setTag(server.tag());
    model.postNotification(std::move(notification));
}

void onResultAfterLateRegistration(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::TournamentResultAfterLateRegistrationFinished;
    auto notification = std::make_unique<CNotification>(
        ntTournamentResultAfterLateRegistrationFinished, message.get(k::tournamentId));
    notification->setUintParam(message.get(k::playerEntryIdx));
    notification->setReply(message.clone());
    model.postNotification(std::move(notification));
}

void onSatellitesResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                          const CMessage& reply, const void*) {
    namespace k = keys::GrantTicketTournamentSatteliteResponse;
    if (reply.typeId() != k::tournaments.typeId)
        return;
    CTournamentsStore& store = model.tournamentsStore();
    std::vector<std::uint32_t> ids;
    for (const auto& element : reply.get(k::tournaments)) {
        const CTournamentInfo& satellite = element.second;
        if (!store.contains(satellite.id) || satellite.changeState != CTournamentInfo::kUnchanged)
            store.applyListedTournament(satellite);
        ids.push_back(satellite.id);
    }
    const std::uint32_t id = request.get(keys::GrantTicketTournamentSatteliteRequest::tournamentId);
    store.setSatelliteIds(id, ids);
    model.postNotification(ntTournamentsListUpdated);
    announce(model, ntTournamentSatellitesUpdated, id);
}

// ---- registrations ------------------------------------------------------------------------

// The answers to RegisterInTournament and UnregisterInTournament: on success the player's
// registered tournaments and the record's own flag follow at once.
void applyRegistration(CClientDataModel& model, const CMessage& reply, std::uint32_t tournamentId,
                       bool registered) {
    if (!isSuccessfulResult(reply))
        return;
    const std::uint32_t player = model.currentPlayerId();
    CTournamentsStore& store = model.tournamentsStore();
    if (registered)
        store.addRegisteredTournament(player, tournamentId);
    else
        store.removeRegisteredTournament(player, tournamentId);
    store.setPlayerRegisteredFlag(tournamentId, registered);
    announce(model, ntPlayerTournamentsUpdated, player);
}

void onPlayerTournaments(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::PlayerTournaments;
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> seen;
    for (const auto& element : message.get(k::tournaments)) {
        const auto id = static_cast<std::uint32_t>(element.second);
        if (seen.insert(id).second)
            ids.push_back(id);
    }
    const std::uint32_t player = message.get(k::playerId);
    model.tournamentsStore().setRegisteredTournaments(player, ids);
    if (!ids.empty())
        model.lobbyRequests().requestTournamentsList(-1, nullptr);
    announce(model, ntPlayerTournamentsUpdated, player);
}

}  // namespace

void registerTournamentHandlers(CClientDataModel&, CMessageDispatcher& lobby,
                                CMessageDispatcher& game) {
    for (CMessageDispatcher* both : {&lobby, &game}) {
        both->addMessageHandler(keys::TournamentsList::tournaments.typeId, onTournamentsList);
        both->addMessageHandler(keys::LobbyTournamentInfo::info.typeId, onLobbyTournamentInfo);
        both->addResponseHandler(keys::TournamentPrizeDistributionRequest::tournamentId.typeId,
                                 onPrizeDistributionResponse);
    }
    lobby.addMessageHandler(keys::TournamentTables::tables.typeId, onTournamentTables);
    lobby.addMessageHandler(keys::TournamentPlayers::players.typeId, onTournamentPlayers);
    lobby.addMessageHandler(keys::TournamentStarted::info.typeId, onTournamentStarted);
    lobby.addMessageHandler(keys::TournamentClosed::info.typeId, onTournamentClosed);
    lobby.addMessageHandler(keys::TournamentInvite::info.typeId, onTournamentInvite);
    lobby.addMessageHandler(
        keys::TournamentResultAfterLateRegistrationFinished::tournamentId.typeId,
        onResultAfterLateRegistration);
    lobby.addMessageHandler(keys::PlayerTournaments::playerId.typeId, onPlayerTournaments);
    lobby.addResponseHandler(keys::GrantTicketTournamentSatteliteRequest::tournamentId.typeId,
                             onSatellitesResponse);
    lobby.addResponseHandler(keys::RegisterInTournament::tournamentId.typeId,
                             [](CClientDataModel& m, CServerCB&, const CMessage& request,
                                const CMessage& reply, const void*) {
                                 applyRegistration(
                                     m, reply,
                                     request.get(keys::RegisterInTournament::tournamentId), true);
                             });
    lobby.addResponseHandler(
        keys::UnregisterInTournament::tournamentId.typeId,
        [](CClientDataModel& m, CServerCB&, const CMessage& request, const CMessage& reply,
           const void*) {
            applyRegistration(m, reply, request.get(keys::UnregisterInTournament::tournamentId),
                              false);
        });

    game.addMessageHandler(keys::TournamentSeatedDown::info.typeId, onTournamentSeatedDown);
    game.addMessageHandler(keys::TournamentState::tournamentId.typeId, onTournamentState);
    game.addMessageHandler(keys::TournamentStateChanged::state.typeId, onTournamentStateChanged);
    game.addMessageHandler(keys::PlayerInTournamentStatusNotification::tournamentId.typeId,
                           onPlayerInTournamentStatusNotification);
    game.addResponseHandler(keys::PlayerInTournamentStatusRequest::tournamentId.typeId,
                            onPlayerInTournamentStatusResponse);
    game.addResponseHandler(keys::TournamentConfirm::tournamentId.typeId,
                            onTournamentConfirmResponse);
    game.addMessageHandler(keys::PlayersAwaitingRebuy::tableId.typeId, onPlayersAwaitingRebuy);
    game.addMessageHandler(keys::RebuyNotification::tournamentId.typeId, onRebuyNotification);
    game.addResponseHandler(keys::RebuyRequest::tournamentId.typeId, onRebuyResponse);
    game.addResponseHandler(keys::TournamentPlayerCommand::tournamentId.typeId,
                            onTournamentPlayerCommandResponse);
    game.addResponseHandler(keys::SubscribeTournament::tournamentId.typeId,
                            onSubscribeTournamentResponse);
    game.addResponseHandler(
        keys::UnsubscribeTournament::tournamentId.typeId,
        [](CClientDataModel&, CServerCB&, const CMessage&, const CMessage&, const void*) {});
}

}  // namespace Zevaz::cdm
