// Handlers of the lobby's club and union messages: they keep the clubs store in step, and the
// tables store and the player's balances where a club message also concerns them.

#include "datamodel/clubs/ClubHandlers.h"

#include <algorithm>
#include <set>

#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/HistoryClub.h"

namespace Zevaz::cdm {

namespace {

// Message type of a reply that carries a clubs list; applyClubsList ignores replies of other
// types.
constexpr int mtClubsList = 491;
// Stands for "no money type" in a club balance message.
constexpr std::int32_t kNoMoneyType = '_';

// For notifications about one object, whose id travels along. Changes that concern a whole list
// are posted by kind alone.
void post(CClientDataModel& model, std::int32_t kind, std::uint32_t objectId) {
    model.postNotification(std::make_unique<CNotification>(kind, objectId));
}

// ---- lists of one club or union: dropped for an owner id 0, else they replace the store's ----

// A list of one owner (club or union): stored with the setter, then announced by the owner's id.
template <class OwnerKey, class ListKey, class Records>
void replaceOwnedList(CClientDataModel& model, const CMessage& message, const OwnerKey& ownerKey,
                      const ListKey& listKey,
                      void (CClubsStore::*set)(std::uint32_t, const std::vector<Records>&),
                      std::int32_t kind) {
    // The setter and the notification kind come from the caller and must belong together, as must
    // the two keys, which are read from the same message.
    const std::uint32_t ownerId = message.get(ownerKey);
    if (ownerId == 0)
        return;
    (model.clubs().*set)(ownerId, listValues(message.get(listKey)));
    // Posted after the store has the list, so whoever reacts can read the new content. An empty
    // list is stored and announced too.
    post(model, kind, ownerId);
}

// A list of a club's table or tournament: dropped when either id is 0.
template <class ClubKey, class OuterKey, class ListKey, class Records>
void replaceClubList(CClientDataModel& model, const CMessage& message, const ClubKey& clubKey,
                     const OuterKey& outerKey, const ListKey& listKey,
                     void (CClubsStore::*set)(std::uint32_t, std::uint32_t,
                                              const std::vector<Records>&),
                     std::int32_t kind) {
    // The second id is that of the table or tournament within the club, and the setter takes them
    // in this order: club first.
    const std::uint32_t clubId = message.get(clubKey);
    const std::uint32_t outerId = message.get(outerKey);
    if (clubId == 0 || outerId == 0)
        return;
    (model.clubs().*set)(clubId, outerId, listValues(message.get(listKey)));
    // Carries the club's id only; the table or tournament is not named, so a listener has to look
    // through the club's requests.
    post(model, kind, clubId);
}

// The record type of the helper is deduced from the setter, so a list of a different record type
// would not compile.
void onClubMembersList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubMembersList;
    replaceOwnedList(model, message, k::clubId, k::members, &CClubsStore::setMembers,
                     ntClubMembersUpdated);
}

void onClubMembershipRequestList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubMembershipRequestList;
    replaceOwnedList(model, message, k::clubId, k::membershipRequests,
                     &CClubsStore::setMembershipRequests, ntClubMembershipRequestsUpdated);
}

// The union's id takes the place of the owner id here, in the store call as well as in the
// notification.
void onClubUnionMembersList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubUnionMembersList;
    replaceOwnedList(model, message, k::unionId, k::members, &CClubsStore::setUnionMembers,
                     ntClubUnionMembersUpdated);
}

void onClubUnionMembershipRequestList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubUnionMembershipRequestList;
    replaceOwnedList(model, message, k::unionId, k::membershipRequests,
                     &CClubsStore::setUnionMembershipRequests,
                     ntClubUnionMembershipRequestsUpdated);
}

void onClubTableParticipationRequestList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubTableParticipationRequestList;
    replaceClubList(model, message, k::clubId, k::tableId, k::participationRequests,
                    &CClubsStore::setTableParticipationRequests,
                    ntClubTableParticipationRequestsUpdated);
}

// Shares its helper with the table requests, with the tournament id as the second key.
void onClubTournamentRegistrationRequestList(CClientDataModel& model, CServerCB&,
                                             CMessage& message) {
    namespace k = keys::ClubTournamentRegistrationRequestList_569;
    replaceClubList(model, message, k::clubId, k::tournamentId, k::requests,
                    &CClubsStore::setTournamentRegistrationRequests,
                    ntClubTournamentRegistrationRequestsUpdated);
}

// Passes single requests to the store one by one, whereas the list message hands over a table's
// requests as a whole. Listeners get the same notification kind for both.
void onClubTableParticipationRequestNotify(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubTableParticipationRequestNotify;
    const std::uint32_t clubId = message.get(k::clubId);
    const std::uint32_t tableId = message.get(k::tableId);
    if (clubId == 0 || tableId == 0)
        return;
    // Taken by value because the table id is written into each request before it is stored.
    for (CClubTableParticipationRequestInfo request :
         listValues(message.get(k::participationRequests))) {
        // The table id in the message head is the one that counts; whatever the request itself
        // carried is overwritten.
        request.tableId = tableId;
        model.clubs().setTableParticipationRequest(request);
    }
    // Posted once after the loop, however many requests came.
    post(model, ntClubTableParticipationRequestsUpdated, clubId);
}

// ---- tables and tournaments of a club ----

void onClubTablesList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::clubTablesList;
    const std::uint32_t clubId = message.get(k::clubId);
    if (clubId == 0)
        return;
    // Tables without a game server cannot be joined; unchanged ones carry only their keys.
    std::vector<CTableInfo> kept;
    // Filled together with kept, so the club's table ids match exactly the tables passed to the
    // tables store.
    std::vector<std::uint32_t> ids;
    for (const auto& element : message.get(k::tables)) {
        const CTableInfo& table = element.second;
        // A new or changed table with server id 0 is left out. An unchanged one passes even with
        // 0, because its server field was not sent; dropping it would take a table that still
        // exists off the club's list.
        if (table.changeState == CTableInfo::kUnchanged || table.gameServerId != 0) {
            kept.push_back(table);
            ids.push_back(table.tableId);
        }
    }
    // The tables go in before the club's id list, so that an id found through the club already has
    // its table.
    model.tablesStore().applyClubTables(kept, 0, static_cast<std::int32_t>(clubId), false);
    model.clubs().setClubTables(clubId, ids);
    // Three audiences are told: views of all tables, views of this club's tables and views of the
    // club itself.
    model.postNotification(ntTablesListUpdated);
    post(model, ntClubTablesUpdated, clubId);
    post(model, ntClubUpdated, clubId);
}

void onClubTournamentsList(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::ClubTournamentsList;
    const std::uint32_t clubId = message.get(k::clubId);
    // Club 0 would read as the lobby's whole list and close what it leaves out.
    if (clubId == 0)
        return;
    // Applies the tournaments and the club's list of their ids in one call, before anything is
    // announced.
    model.applyClubTournamentsList(listValues(message.get(k::tournaments)), clubId);
    model.postNotification(ntTournamentsListUpdated);
    post(model, ntClubTournamentsUpdated, clubId);
    post(model, ntClubUpdated, clubId);
}

// Tournaments named in the owner's history that the client has not seen are kept with what the
// history tells of them; known ones are left as they are.
void onClubOwnerHistory(CClientDataModel& model, CServerCB&, CMessage& message) {
    // Nothing is announced from here; the records only fill gaps in the tournaments store.
    CTournamentsStore& tournaments = model.tournamentsStore();
    for (const auto& element : message.get(keys::ClubOwnerHistory::tournaments)) {
        const CClubOwnerHistoryInfoForTournament& record = element.second;
        // An id of 0 in the answer means the store does not know the tournament. Skipping known
        // ones keeps their fuller data from being replaced by these few fields.
        if (tournaments.getTournamentInfo(record.tournamentId).id != 0)
            continue;
        // Only the seven fields the history supplies are set; the others keep their defaults.
        CTournamentInfoEx info;
        info.id = record.tournamentId;
        info.name = record.tournamentName;
        info.club = record.clubId;
        info.GT = record.gameType;
        info.PT = record.potType;
        info.MT = record.moneyType;
        info.TT = record.tourType;
        tournaments.applyTournamentDetails(info);
    }
}

// ---- balances ----

void onClubBalance(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::ClubBalance;
    // One message brings two amounts in the same money type, the club's own and that of its union.
    // Both are filed under the club's id.
    const std::uint32_t clubId = message.get(k::clubId);
    const std::int32_t moneyType = message.get(k::mt);
    model.clubs().setClubBalance(clubId, moneyType, message.get(k::mtAmount));
    model.clubs().setUnionBalance(clubId, moneyType, message.get(k::mtUnionAmount));
    model.postNotification(ntClubBalanceUpdated);
}

void onClubPlayerBalance(CClientDataModel& model, CServerCB&, CMessage& message) {
    namespace k = keys::ClubPlayerBalance;
    // The message has two pairs of money type and amount: mt for the player's account and cmt for
    // his balance within the club. The second pair counts only when balances are partitioned
    // between clubs.
    const std::uint32_t clubId = message.get(k::clubId);
    const std::uint32_t playerId = message.get(k::playerId);
    const std::int32_t clubMoneyType = message.get(k::cmt);
    const std::int64_t clubAmount = message.get(k::cmtAmount);
    // Needs both the configuration switch and a real club money type. With the switch on and '_'
    // in the message, the club amount is ignored.
    const bool partitioned =
        model.clientConfig().get(&CMiniConfigValues::UseBalancePartitioningBetweenClubs) &&
        clubMoneyType != kNoMoneyType;
    // The account store holds only the logged-in player's money, so another player's balance must
    // not reach it. A message about someone else can change just the member balance below.
    if (playerId == model.currentPlayerId()) {
        model.account().setBalance(message.get(k::mt), message.get(k::mtAmount));
        if (partitioned)
            model.clubs().setPlayerBalance(clubId, clubMoneyType, clubAmount);
    }
    // Stored for every player, the logged-in one included, so the member list shows his amount as
    // well.
    if (partitioned)
        model.clubs().setMemberBalance(clubId, playerId, clubMoneyType, clubAmount);
    model.postNotification(ntClubPlayerBalanceUpdated);
}

// ---- unions ----

void onClubUnionList(CClientDataModel& model, CServerCB&, CMessage& message) {
    // Each union is handed to the store singly, and the notification follows once after the last.
    for (const auto& element : message.get(keys::clubUnionList::unions)) {
        // A union without an id ends the list unannounced.
        if (element.second.id == 0)
            return;
        model.clubs().setUnion(element.second);
    }
    model.postNotification(ntClubUnionsListUpdated);
}

void onClubUnionMembershipRequestDecisionNotify(CClientDataModel& model, CServerCB&,
                                                CMessage& message) {
    namespace k = keys::clubUnionMembershipRequestDecisionNotify;
    if (message.get(k::unionId) == 0)
        return;
    // The notification is about the club, so the club's id goes with it, although it is the
    // union's id that decides whether the message counts.
    auto notification =
        std::make_unique<CNotification>(ntClubUnionMembershipDecision, message.get(k::clubId));
    // The handler has the message only by reference, so the notification gets its own copy and
    // does not depend on how long the original lives. It must be attached before the notification
    // is moved away.
    notification->setReply(message.clone());
    model.postNotification(std::move(notification));
}

// ---- answers to the clubs list requests ----

// Stores the listed clubs and hides the stored clubs of the list's own kind that it left out:
// the owner's list speaks for the clubs the player owns, the member lists for the others.
void applyClubsList(CClientDataModel& model, const CMessage& reply, bool ownerList) {
    // Leaves the store alone for any other answer, such as a plain result. Treated as an empty
    // list, it would hide every club of that kind.
    if (reply.typeId() != mtClubsList)
        return;
    CClubsStore& clubs = model.clubs();
    // Collects the ids while storing, so that the second loop can tell which stored clubs the
    // reply left out.
    std::set<std::uint32_t> received;
    for (const auto& element : reply.get(keys::clubsList::clubs)) {
        clubs.setClub(element.second);
        received.insert(element.second.id);
    }
    const std::uint32_t playerId = model.currentPlayerId();
    for (const CClubInfo& club : clubs.getClubs(true)) {
        // Say the player is 7 and the store has clubs 1 and 2 owned by 7 and club 3 owned by 9. An
        // owner's list naming just club 1 hides club 2, while club 3 stays because that list does
        // not speak for it.
        const bool owned = club.ownerPlayerId == playerId;
        if (owned == ownerList && received.count(club.id) == 0)
            clubs.hideClub(club.id);
    }
    model.postNotification(ntClubsListUpdated);
}

// The reply has the same form for owner and member requests, so the handler chosen at registration
// supplies the difference.
void onOwnerClubsListResponse(CClientDataModel& model, CServerCB&, const CMessage&,
                              const CMessage& reply, const void*) {
    applyClubsList(model, reply, true);
}

void onPlayerClubsListResponse(CClientDataModel& model, CServerCB&, const CMessage&,
                               const CMessage& reply, const void*) {
    applyClubsList(model, reply, false);
}

// The reply is read only for its result code, so the new table data comes from the request that
// was sent. It is taken over only after a result of 0; until then the store keeps the old data.
void onUpdateTableForClubResponse(CClientDataModel& model, CServerCB&, const CMessage& request,
                                  const CMessage& reply, const void*) {
    if (reply.typeId() != mtResult || reply.get(keys::Result::resultCode) != 0)
        return;
    const CTableInfo& table = request.get(keys::updateTableForClub::info);
    model.tablesStore().setTablePermanentInfo(table);
    post(model, ntTableUpdated, table.tableId);
}

}  // namespace

// Stores the tournaments first and then records which of them belong to the club. Callers must
// rule out club 0 beforehand.
void CClientDataModel::applyClubTournamentsList(const std::vector<CTournamentInfo>& tournaments,
                                                std::uint32_t clubId) {
    applyTournamentsList(tournaments, clubId);
    std::vector<std::uint32_t> ids;
    ids.reserve(tournaments.size());
    for (const CTournamentInfo& tournament : tournaments)
        ids.push_back(tournament.id);
    // std::unique removes only neighbouring duplicates, so the sort must come first: 5, 3, 5
    // becomes 3, 5, 5 and then 3, 5.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    clubs().setClubTournaments(clubId, ids);
}

// The store answers with the id of the club that had the table, or 0 if none did, and only a real
// club is announced.
void CClientDataModel::removeClubTable(std::uint32_t tableId) {
    const std::uint32_t clubId = clubs().removeTable(tableId);
    if (clubId != 0)
        post(*this, ntClubTablesUpdated, clubId);
}

// Response handlers are registered under the type of the request they answer, message handlers
// under the type of the message that arrives. Any field key of a message can supply its typeId, so
// the field named in each line has no further meaning. All go to the lobby's dispatcher, and a new
// handler has no effect until it is added here.
void registerClubHandlers(CClientDataModel&, CMessageDispatcher& lobby, CMessageDispatcher&) {
    lobby.addResponseHandler(keys::getOwerClubsList::ownerPlayerId.typeId,
                             onOwnerClubsListResponse);
    lobby.addResponseHandler(keys::getPlayerClubsList::playerId.typeId, onPlayerClubsListResponse);
    lobby.addResponseHandler(keys::getPlayerClubInfo::clubId.typeId, onPlayerClubsListResponse);
    lobby.addResponseHandler(keys::updateTableForClub::info.typeId, onUpdateTableForClubResponse);
    lobby.addMessageHandler(keys::clubMembershipRequestList::clubId.typeId,
                            onClubMembershipRequestList);
    lobby.addMessageHandler(keys::clubMembersList::clubId.typeId, onClubMembersList);
    lobby.addMessageHandler(keys::clubTablesList::clubId.typeId, onClubTablesList);
    lobby.addMessageHandler(keys::clubTableParticipationRequestList::clubId.typeId,
                            onClubTableParticipationRequestList);
    lobby.addMessageHandler(keys::clubTableParticipationRequestNotify::clubId.typeId,
                            onClubTableParticipationRequestNotify);
    lobby.addMessageHandler(keys::ClubTournamentsList::clubId.typeId, onClubTournamentsList);
    lobby.addMessageHandler(keys::ClubTournamentRegistrationRequestList_569::clubId.typeId,
                            onClubTournamentRegistrationRequestList);
    lobby.addMessageHandler(keys::ClubOwnerHistory::tournaments.typeId, onClubOwnerHistory);
    lobby.addMessageHandler(keys::ClubBalance::clubId.typeId, onClubBalance);
    lobby.addMessageHandler(keys::ClubPlayerBalance::clubId.typeId, onClubPlayerBalance);
    lobby.addMessageHandler(keys::clubUnionMembershipRequestList::unionId.typeId,
                            onClubUnionMembershipRequestList);
    lobby.addMessageHandler(keys::clubUnionMembersList::unionId.typeId, onClubUnionMembersList);
    lobby.addMessageHandler(keys::clubUnionList::unions.typeId, onClubUnionList);
    lobby.addMessageHandler(keys::clubUnionMembershipRequestDecisionNotify::unionId.typeId,
                            onClubUnionMembershipRequestDecisionNotify);
}

}  // namespace Zevaz::cdm
