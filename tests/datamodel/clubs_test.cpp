// Clubs and unions against a test room: a player's life in clubs from joining to leaving, the
// club and union handlers' edge cases, the throttles of the list requests, and a case table of
// every club, union and operator request with its message and fields on the lobby route.

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/clubs/OperatorRecords.h"
#include "datamodel/clubs/OperatorRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/HistoryClub.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace clubs {

using namespace Zevaz::cdm;
using kel::base::CStringUtf8;
using Zevaz::CClubInfo;
using Zevaz::CClubMembershipRequestInfo;
using Zevaz::CClubTableParticipationRequestInfo;
using Zevaz::CClubTablePlayerInfoEx;
using Zevaz::CClubUnionInfo;
using Zevaz::CMessage;
using Zevaz::CTableInfo;
using Zevaz::CTournamentInfo;
namespace keys = Zevaz::keys;
using Ids = std::vector<std::uint32_t>;
using Kinds = std::vector<std::pair<std::int32_t, std::uint32_t>>;

// The account's own player id. SetUp puts it into the model, and clubs with this owner count as
// the player's own.
constexpr std::uint32_t kPlayer = 7;

// Copies by byte size rather than up to the first zero byte, so the whole text is compared.
std::string str(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

// The owner is a parameter because it decides which list may hide the club: the owner list speaks
// for the player's own clubs, the member list for the others.
CClubInfo club(std::uint32_t id, std::uint32_t owner, char role, std::uint32_t unionId = 0) {
    CClubInfo info;
    info.id = id;
    info.ownerPlayerId = owner;
    info.playerRole = static_cast<std::uint8_t>(role);
    info.unionId = unionId;
    return info;
}

// The game server id matters as much as the club: a listed table with server 0 is normally not
// taken over.
CTableInfo clubTable(std::uint32_t tableId, std::uint32_t clubId, std::uint32_t gameServerId) {
    CTableInfo table;
    table.tableId = tableId;
    table.isClubTable = true;
    table.club = clubId;
    table.gameServerId = gameServerId;
    return table;
}

// Adds an 'R' entry even for a balance of 0. Balance updates change existing entries and never
// create one, so a member without it could not receive an amount.
CClubTablePlayerInfoEx member(std::uint32_t playerId, char role, std::int64_t balance) {
    CClubTablePlayerInfoEx info;
    info.playerId = playerId;
    info.clubPlayerRole = static_cast<std::uint8_t>(role);
    info.setBalance('R', balance);
    return info;
}

// The id is derived from the player, for example 120 for player 20, so that it cannot be mistaken
// for a player id. The club is fixed at 3.
CClubMembershipRequestInfo membership(std::uint32_t playerId, bool reviewed, bool accepted) {
    CClubMembershipRequestInfo r;
    r.id = 100 + playerId;
    r.clubId = 3;
    r.playerId = playerId;
    r.reviewed = reviewed;
    r.accepted = accepted;
    return r;
}

// Keeps the order, so the comparisons also check the order in which the model lists the clubs.
std::vector<std::uint32_t> idsOf(const std::vector<CClubInfo>& clubs) {
    std::vector<std::uint32_t> ids;
    for (const CClubInfo& info : clubs)
        ids.push_back(info.id);
    return ids;
}

// A field's value as text: numbers in decimal, flags as "true"/"false", texts as they are
// (passwords included: the room reads the bytes, not a dump).
std::string fieldText(const CMessage& message, const char* name) {
    // Finds the field by its name in the message's descriptor. The casts below then recognise the
    // value by the holder's type, which spares the case table from typed keys.
    const Zevaz::CHolder& h = message.holderAt(message.descriptor().fieldIndex(name));
    // Texts are taken from the value itself before the toString fallback can be reached, so the
    // exact characters are compared.
    if (const auto* t = dynamic_cast<const Zevaz::CVHolder<CStringUtf8>*>(&h))
        return str(t->m_value);
    if (const auto* b = dynamic_cast<const Zevaz::CVHolder<bool>*>(&h))
        return b->m_value ? "true" : "false";
    // Characters in integer fields therefore appear as numbers: the case table expects "65" for
    // role 'A' and "82" for money type 'R'.
    if (const auto* u = dynamic_cast<const Zevaz::CVHolder<unsigned int>*>(&h))
        return std::to_string(u->m_value);
    if (const auto* i = dynamic_cast<const Zevaz::CVHolder<int>*>(&h))
        return std::to_string(i->m_value);
    if (const auto* l = dynamic_cast<const Zevaz::CVHolder<long long>*>(&h))
        return std::to_string(l->m_value);
    // Fallback for holder types without a cast above: the holder's own text form is compared.
    return str(h.toString());
}

class ClubsTest : public ModelTest {
protected:
    void SetUp() override {
        // Set before connecting, so that a request of type 474 sent while the connection comes up
        // already finds its answer.
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        // Requests that carry the account's player id send this value; the case table expects it
        // as "7".
        model->account().setPlayerId(kPlayer);
        // A ready lobby may still have start-up requests open. Waiting for both keeps their
        // traffic out of what the tests count and compare.
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
    }

    // Waits for the notification and returns the club-related ones seen on the way.
    Kinds waitKinds(std::int32_t kind, std::uint32_t objectId) {
        // The wait below gathers notifications in seen. Clearing it first keeps those of an
        // earlier wait out of the result.
        seen.clear();
        // A failed wait is reported but does not stop the test, and the kinds gathered until then
        // are still returned for comparison.
        EXPECT_TRUE(waitForNotification(
            *model,
            [&](const CNotification& n) { return n.kind() == kind && n.objectId() == objectId; }))
            << "kind " << kind << " for " << objectId;
        Kinds kinds;
        for (const auto& n : seen) {
            const std::int32_t k = n->kind();
            // Table and tournament kinds are named one by one; from ntClubUpdated upwards
            // everything passes. Other kinds are dropped, so unrelated notifications cannot upset
            // an exact sequence.
            if (k == ntTableUpdated || k == ntTableClosed || k == ntTablesListUpdated ||
                k == ntTournamentsListUpdated || k >= ntClubUpdated)
                kinds.emplace_back(k, n->objectId());
        }
        return kinds;
    }

    // The next message that reaches the room after the ones of its type seen so far.
    std::shared_ptr<const CMessage> nextOfType(int type, std::size_t& count) {
        // The caller keeps one counter per message type, starting at 0. It is raised before the
        // wait, so the first call waits for the first message.
        const auto got = lobby.waitForType(type, ++count);
        // Fewer messages than asked for means the wait gave up. Callers check the pointer before
        // they use it.
        if (got.size() < count)
            return nullptr;
        return got.back().message;
    }

    void pushClubsList(const std::vector<CClubInfo>& clubs) {
        auto list = CTestRoom::make(491);
        for (const CClubInfo& c : clubs)
            list->holder(keys::clubsList::clubs).add(c);
        lobby.push(*list);
    }

    // Replies to requests of the type with a clubs list.
    void answerWithClubs(int type, std::vector<CClubInfo> clubs) {
        // The lambda holds its own copy of the clubs, since it runs long after this call has
        // returned. A later call for the same type puts a new answer in place.
        lobby.setHandler(
            type, [clubs](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                auto list = CTestRoom::make(491);
                // Names the request being answered. The model treats the list differently
                // depending on which request it belongs to, as ClubsListsHideOnlyClubsOfTheirKind
                // shows.
                list->set(keys::clubsList::srcMsgId, request.id());
                for (const CClubInfo& c : clubs)
                    list->holder(keys::clubsList::clubs).add(c);
                room.send(session, *list);
            });
    }

    // Declared before the model, so it is destroyed after it and the model never outlives the room
    // it is connected to.
    CTestRoom lobby;
    std::unique_ptr<CClientDataModel> model;
    // Its address serves as the requester handle passed with the calls; the value itself is not
    // used.
    int requester = 0;
};

// ---- a player's life in clubs -----------------------------------------------------------------

TEST_F(ClubsTest, JoinPlayUniteDecidePayAndLeave) {
    // Switches on balance partitioning. Without it step 5 would change the account's balance but
    // not the balances inside the club.
    model->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table/><spin-prize-table/><property-bool "
        "name='UseBalancePartitioningBetweenClubs' value='true'/></mini-config>");
    // The player owns club 3; clubs 3 and 4 are in union 50.
    CClubInfo own = club(3, kPlayer, 'O', 50);
    // Zero entries on purpose: the balance message in step 5 can change an 'R' entry but cannot
    // add one, so its 9000 and 500 would otherwise be lost.
    own.setBalance('R', 0);
    own.setUnionBalance('R', 0);
    own.setPlayerBalance('R', 1000);
    CClubInfo other = club(4, 98, 'M', 50);
    other.setPlayerBalance('R', 3000);
    // Outside the union, so it takes no part in the union checks of step 3.
    CClubInfo joined = club(5, 99, 'M');

    // 1. Asking to join club 5; once accepted the player's clubs list names it.
    lobby.answerWith(keys::clubMembershipRequest::clubId.typeId, mtResult);
    model->clubRequests().requestClubMembership(5, "let me in", &requester);
    std::size_t asked = 0;
    // Reads the request as the room received it, which checks the message itself and not just the
    // model's call.
    const auto ask = nextOfType(keys::clubMembershipRequest::clubId.typeId, asked);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->get(keys::clubMembershipRequest::clubId), 5u);
    EXPECT_EQ(ask->get(keys::clubMembershipRequest::requestText), "let me in");
    // The room now lists all three clubs. The answer has to be in place before the request goes
    // out.
    answerWithClubs(keys::getPlayerClubsList::playerId.typeId, {own, other, joined});
    model->clubRequests().requestPlayerClubsList(false, &requester);
    // The whole list arrives as one notification with object 0, not as one per club.
    EXPECT_EQ(waitKinds(ntClubsListUpdated, 0), (Kinds{{ntClubsListUpdated, 0}}));
    EXPECT_EQ(idsOf(model->clubs().getClubs(false)), (Ids{3, 4, 5}));
    EXPECT_EQ(model->clubs().getClub(5).playerRole, 'M');

    // 2. The club's tables and tournaments appear; a table without a game server does not.
    lobby.setHandler(keys::getClubTablesList::clubId.typeId, [](CTestRoom& room, CTestRoom::Session,
                                                                const CMessage& request) {
        // Table ids are built from the club: club 5 gets 501 and 502, club 4 gets 401 and 402. The
        // second table has a game server for club 5 and server 0 for club 4.
        const std::uint32_t clubId = request.get(keys::getClubTablesList::clubId);
        auto list = CTestRoom::make(keys::clubTablesList::clubId.typeId);
        list->set(keys::clubTablesList::clubId, clubId);
        for (const CTableInfo& t : {clubTable(clubId * 100 + 1, clubId, 1),
                                    clubTable(clubId * 100 + 2, clubId, clubId == 5 ? 1 : 0)})
            list->holder(keys::clubTablesList::tables).add(t);
        // Pushed without a reference to the request: the list names its club itself, and the model
        // accepts it on that basis.
        room.push(*list);
    });
    model->clubRequests().requestClubTablesList(5, false, &requester);
    // The tables come first, then the club's table ids, then the club as a whole. Waiting for the
    // last of them guarantees that both stores are up to date.
    EXPECT_EQ(waitKinds(ntClubUpdated, 5),
              (Kinds{{ntTablesListUpdated, 0}, {ntClubTablesUpdated, 5}, {ntClubUpdated, 5}}));
    EXPECT_EQ(model->clubs().getClubTableIds(5, false), (Ids{501, 502}));
    EXPECT_EQ(model->tablesStore().getClubTables(5, 0).size(), 2u);
    model->clubRequests().requestClubTablesList(4, false, &requester);
    waitKinds(ntClubUpdated, 4);
    // Table 402 has no game server, so it is missing from the club's ids as well as from the
    // tables store.
    EXPECT_EQ(model->clubs().getClubTableIds(4, false), Ids{401});
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(402).tableId, 0u);

    lobby.setHandler(keys::GetClubTournamentsList::clubId.typeId,
                     [](CTestRoom& room, CTestRoom::Session, const CMessage&) {
                         auto list = CTestRoom::make(keys::ClubTournamentsList::clubId.typeId);
                         list->set(keys::ClubTournamentsList::clubId, 5u);
                         // Sent in descending order on purpose; the check below expects the club's
                         // ids in ascending order.
                         for (const std::uint32_t id : {601u, 600u}) {
                             CTournamentInfo t;
                             t.id = id;
                             t.club = 5;
                             list->holder(keys::ClubTournamentsList::tournaments).add(t);
                         }
                         room.push(*list);
                     });
    model->clubRequests().requestClubTournamentsList(5, &requester);
    // The same order as for tables: the tournaments list, the club's tournament ids, then the
    // club.
    EXPECT_EQ(
        waitKinds(ntClubUpdated, 5),
        (Kinds{{ntTournamentsListUpdated, 0}, {ntClubTournamentsUpdated, 5}, {ntClubUpdated, 5}}));
    EXPECT_EQ(model->clubs().getClubTournamentIds(5, false), (Ids{600, 601}));
    EXPECT_EQ(model->tournamentsStore().getTournamentInfo(601).club, 5u);

    // 3. Union 50 with its two clubs: its members, its record, the roles and the balances
    // across it.
    const vztest::CScopedHandler answering(
        lobby, keys::getClubUnionMembersList::unionId.typeId,
        [&](CTestRoom& room, CTestRoom::Session, const CMessage&) {
            // The list names union 50, which the client has no record of yet. Its members are
            // accepted all the same and the record follows further down.
            auto list = CTestRoom::make(keys::clubUnionMembersList::unionId.typeId);
            list->set(keys::clubUnionMembersList::unionId, 50u);
            list->holder(keys::clubUnionMembersList::members).add(own);
            list->holder(keys::clubUnionMembersList::members).add(other);
            room.push(*list);
        });
    model->clubRequests().requestClubUnionMembersList(50, &requester);
    EXPECT_EQ(waitKinds(ntClubUnionMembersUpdated, 50), (Kinds{{ntClubUnionMembersUpdated, 50}}));
    EXPECT_EQ(idsOf(model->clubs().getUnionMembers(50)), (Ids{3, 4}));
    CClubUnionInfo unionInfo;
    unionInfo.id = 50;
    unionInfo.name = "North";
    // The owner club is club 3, where the player has role 'O'. The role lookup for club 4 below
    // ends there.
    unionInfo.unionOwnerClubId = 3;
    unionInfo.maxRoleForUnionMembers = 'M';
    auto unions = CTestRoom::make(keys::clubUnionList::unions.typeId);
    unions->holder(keys::clubUnionList::unions).add(unionInfo);
    // Pushed without any request: the model takes a union list whenever it arrives.
    lobby.push(*unions);
    waitKinds(ntClubUnionsListUpdated, 0);
    EXPECT_EQ(model->clubs().getUnion(50).name, "North");
    char ownerRole = '?', maxRole = '?';
    // Goes from club 4 to union 50, from there to owner club 3, and returns the player's role in
    // that club. The highest role is read from the union's record.
    model->clubs().getUnionRoles(4, ownerRole, maxRole);
    EXPECT_EQ(ownerRole, 'O');
    EXPECT_EQ(maxRole, 'M');
    // The player has 1000 in club 3 and 3000 in club 4; the best of the two is returned although
    // the question is about club 3.
    EXPECT_EQ(model->clubs().getPlayerBalanceInUnion(3, 'R'), 3000);
    // Club 3 has no tables of its own, so 401 comes from club 4 through the union.
    EXPECT_EQ(model->clubs().getClubTableIds(3, true), Ids{401});

    // 4. As club 3's owner: one membership request approved, one declined.
    auto requestList = [](std::vector<CClubMembershipRequestInfo> requests) {
        // These two builders send complete lists. Each push replaces what the store had, so a
        // request or member left out would be gone.
        auto list = CTestRoom::make(keys::clubMembershipRequestList::clubId.typeId);
        list->set(keys::clubMembershipRequestList::clubId, 3u);
        for (const auto& r : requests)
            list->holder(keys::clubMembershipRequestList::membershipRequests).add(r);
        return list;
    };
    auto membersList = [](std::vector<CClubTablePlayerInfoEx> members) {
        auto list = CTestRoom::make(keys::clubMembersList::clubId.typeId);
        list->set(keys::clubMembersList::clubId, 3u);
        for (const auto& m : members)
            list->holder(keys::clubMembersList::members).add(m);
        return list;
    };
    // Both requests start unreviewed, which gives the count of 2.
    lobby.push(*requestList({membership(20, false, false), membership(21, false, false)}));
    waitKinds(ntClubMembershipRequestsUpdated, 3);
    EXPECT_EQ(model->clubs().countMembershipRequests(3, false), 2u);

    // The handler captures locals by reference while the room, a fixture member, outlives them.
    // That is why it is a scoped object and not a plain setHandler call.
    const vztest::CScopedHandler deciding(
        lobby, keys::decisionForClubMembershipRequest::clubId.typeId,
        [&](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            namespace k = keys::decisionForClubMembershipRequest;
            // The decision is answered first and the changed lists follow as pushes. The model
            // learns the outcome from those lists.
            room.reply(session, request, mtResult);
            // True for player 20 and false for player 21. As the test accepts the first and
            // declines the second, the same flag is also the decision to expect.
            const bool first = request.get(k::playerId) == 20;
            EXPECT_EQ(request.get(k::decision), first);
            // Player 21's request turns reviewed with the second decision: the first time !first
            // is false, the second time true. The open count so goes from 2 to 1 to 0.
            room.push(*requestList({membership(20, true, true), membership(21, !first, false)}));
            // The members list is the same both times. Player 20 is in it and player 21 never is,
            // which the role check at the end of this step uses.
            room.push(*membersList({member(kPlayer, 'O', 0), member(20, 'M', 0)}));
        });
    model->clubRequests().requestClubMembershipDecision(3, 20, true, "welcome", &requester);
    // The members list is pushed last, so once its notification is seen the requests are stored
    // too.
    EXPECT_EQ(waitKinds(ntClubMembersUpdated, 3),
              (Kinds{{ntClubMembershipRequestsUpdated, 3}, {ntClubMembersUpdated, 3}}));
    EXPECT_EQ(model->clubs().countMembershipRequests(3, false), 1u);
    EXPECT_EQ(model->clubs().getMemberRole(3, 20), 'M');
    model->clubRequests().requestClubMembershipDecision(3, 21, false, "no", &requester);
    waitKinds(ntClubMembersUpdated, 3);
    EXPECT_EQ(model->clubs().countMembershipRequests(3, false), 0u);
    // Reviewed requests are not removed; they still count when reviewed ones are asked for.
    EXPECT_EQ(model->clubs().countMembershipRequests(3, true), 2u);
    EXPECT_FALSE(model->clubs().takeMembershipRequest(3, 21).accepted);
    // A player who is not a member reads as role 'X'.
    EXPECT_EQ(model->clubs().getMemberRole(3, 21), 'X');

    // 5. Balances: the club's, the union's, the player's own and the members' in the club.
    auto balance = CTestRoom::make(keys::ClubBalance::clubId.typeId);
    balance->set(keys::ClubBalance::clubId, 3u);
    balance->set(keys::ClubBalance::mt, 'R');
    // The LL suffix gives the 64-bit type that the amount fields hold.
    balance->set(keys::ClubBalance::mtAmount, 9000LL);
    balance->set(keys::ClubBalance::mtUnionAmount, 500LL);
    lobby.push(*balance);
    // The notification carries object 0, so it does not say which club changed; the checks read
    // club 3 from the store.
    waitKinds(ntClubBalanceUpdated, 0);
    EXPECT_EQ(model->clubs().getClubBalance(3, 'R'), 9000);
    EXPECT_EQ(model->clubs().getUnionBalance(3, 'R'), 500);
    // One message carries two amounts: mt and mtAmount belong to the player's account, cmt and
    // cmtAmount to the balance inside the club.
    auto playerBalance = [](std::uint32_t playerId, std::int64_t amount, std::int64_t inClub) {
        namespace k = keys::ClubPlayerBalance;
        auto m = CTestRoom::make(k::clubId.typeId);
        m->set(k::clubId, 3u);
        m->set(k::playerId, playerId);
        m->set(k::mt, 'R');
        m->set(k::mtAmount, static_cast<long long>(amount));
        m->set(k::cmt, 'R');
        m->set(k::cmtAmount, static_cast<long long>(inClub));
        return m;
    };
    lobby.push(*playerBalance(kPlayer, 12345, 1500));
    // Player 20's account amount of 777 must not reach this client's account, while the 250 inside
    // the club is stored for that member.
    lobby.push(*playerBalance(20, 777, 250));
    waitKinds(ntClubPlayerBalanceUpdated, 0);
    // One wait ends at the first matching notification, so two messages need two waits before the
    // checks.
    waitKinds(ntClubPlayerBalanceUpdated, 0);
    EXPECT_EQ(model->account().getBalance('R'), 12345) << "another player's mt is not ours";
    // The player's own amount in the club is kept in two places, the club's record and the
    // member's entry, and both have to follow.
    EXPECT_EQ(model->clubs().getPlayerBalance(3, 'R'), 1500);
    EXPECT_EQ(model->clubs().getMemberBalance(3, kPlayer, 'R'), 1500);
    EXPECT_EQ(model->clubs().getMemberBalance(3, 20, 'R'), 250);

    // 6. Leaving club 5: the next list leaves it out and it is hidden, data and all.
    lobby.answerWith(keys::delClubMember::clubId.typeId, mtResult);
    model->clubRequests().requestClubDeleteMember(5, kPlayer, &requester);
    // The new list names club 4 alone. Clubs 3 and 5 are both missing from it, but they are
    // treated differently.
    answerWithClubs(keys::getPlayerClubsList::playerId.typeId, {other});
    model->clubRequests().requestPlayerClubsList(false, &requester);
    waitKinds(ntClubsListUpdated, 0);
    EXPECT_EQ(idsOf(model->clubs().getClubs(false)), (Ids{3, 4}))
        << "club 3 is the player's own: a member list does not speak for it";
    // Hidden, not removed: the record can still be read, and the closed table below still finds
    // the club.
    EXPECT_EQ(model->clubs().getClub(5).id, 5u);

    // A closed table of club 5 leaves the club.
    auto closed = CTestRoom::make(62);
    // The holder is reached by field name instead of a typed key. Table 501 is one of the two that
    // club 5 listed in step 2.
    closed->uintHolder("tableId").set(501);
    lobby.push(*closed);
    // The club gives up the id before the table itself is reported closed, and the list
    // notification comes last. That the club is hidden makes no difference.
    EXPECT_EQ(waitKinds(ntTablesListUpdated, 0),
              (Kinds{{ntClubTablesUpdated, 5}, {ntTableClosed, 501}, {ntTablesListUpdated, 0}}));
    EXPECT_EQ(model->clubs().getClubTableIds(5, false), Ids{502});

    // 7. The lobby connection goes: every club goes, each that held data announced; the
    // union stays.
    lobby.dropConnections();
    // The list notification follows the clubs' own ones, so by then each announcement is among the
    // gathered kinds.
    const Kinds cleared = waitKinds(ntClubsListUpdated, 0);
    // Looks each club up instead of comparing the sequence, so the order among the clubs is left
    // open. Club 5 is announced although it is hidden.
    for (const std::uint32_t id : {3u, 4u, 5u})
        EXPECT_NE(std::find(cleared.begin(), cleared.end(),
                            std::make_pair(std::int32_t{ntClubUpdated}, id)),
                  cleared.end())
            << id;
    EXPECT_TRUE(model->clubs().getClubs(true).empty());
    EXPECT_EQ(model->clubs().getUnion(50).id, 50u);
}

// ---- handlers ---------------------------------------------------------------------------------

// Each message is followed by a club balance for an unknown club, whose kind 90 marks the end of
// what the message posted.
class ClubHandlersTest : public ClubsTest {
protected:
    // Works because the room's messages are handled in the order sent. The tested message must not
    // post ntClubBalanceUpdated for object 0 itself, or the wait would end on that instead of the
    // marker.
    Kinds postedBy(const CMessage& message) {
        lobby.push(message);
        auto marker = CTestRoom::make(keys::ClubBalance::clubId.typeId);
        // No test stores club 999, and a balance for an unknown club changes nothing, so the
        // marker leaves the store as it was.
        marker->set(keys::ClubBalance::clubId, 999u);
        lobby.push(*marker);
        Kinds kinds = waitKinds(ntClubBalanceUpdated, 0);
        // The wait ends with the marker's notification, so the last entry is the marker's and is
        // removed.
        kinds.pop_back();
        return kinds;
    }
};

TEST_F(ClubHandlersTest, ListsForOwnerZeroAreDropped) {
    // The club id is left unset and so stays 0. The list does have a member in it, which shows
    // that the id is what gets it dropped.
    auto members = CTestRoom::make(keys::clubMembersList::clubId.typeId);
    members->holder(keys::clubMembersList::members).add(member(5, 'M', 0));
    EXPECT_TRUE(postedBy(*members).empty());
    auto tables = CTestRoom::make(keys::clubTablesList::clubId.typeId);
    tables->holder(keys::clubTablesList::tables).add(clubTable(9, 0, 1));
    EXPECT_TRUE(postedBy(*tables).empty());
    auto tournaments = CTestRoom::make(keys::ClubTournamentsList::clubId.typeId);
    EXPECT_TRUE(postedBy(*tournaments).empty()) << "club 0 is not the lobby's list";
    auto participation = CTestRoom::make(keys::clubTableParticipationRequestList::clubId.typeId);
    // The club is given but the table is not. Both ids are needed, so half a key is dropped as
    // well.
    participation->set(keys::clubTableParticipationRequestList::clubId, 3u);
    EXPECT_TRUE(postedBy(*participation).empty()) << "table id 0";
    auto unionMembers = CTestRoom::make(keys::clubUnionMembersList::unionId.typeId);
    EXPECT_TRUE(postedBy(*unionMembers).empty());
    auto decision = CTestRoom::make(keys::clubUnionMembershipRequestDecisionNotify::clubId.typeId);
    // Again half a key: the club is 3, but the union id stays 0.
    decision->set(keys::clubUnionMembershipRequestDecisionNotify::clubId, 3u);
    EXPECT_TRUE(postedBy(*decision).empty());
    // None of the messages may leave a bare entry behind, not even for club 3, which two of them
    // name.
    EXPECT_TRUE(model->clubs().getClubs(true).empty());
    EXPECT_EQ(model->tablesStore().size(), 0u);
}

TEST_F(ClubHandlersTest, ClubTablesListRemovesTheClubsUnlistedTables) {
    // Written straight into the tables store, so club 5 has tables there without having a list of
    // ids yet.
    for (const std::uint32_t id : {51u, 52u, 53u})
        model->tablesStore().applyTableInfo(clubTable(id, 5, 1));
    model->tablesStore().applyTableInfo(clubTable(61, 6, 1));
    auto list = CTestRoom::make(keys::clubTablesList::clubId.typeId);
    list->set(keys::clubTablesList::clubId, 5u);
    // A table marked unchanged may come with server 0 and is still kept: its stored record stays
    // and its id goes into the club's list. Without the mark, server 0 would leave it out.
    CTableInfo unchanged = clubTable(52, 5, 0);
    unchanged.changeState = CTableInfo::kUnchanged;
    list->holder(keys::clubTablesList::tables).add(unchanged);
    postedBy(*list);
    EXPECT_EQ(model->clubs().getClubTableIds(5, false), Ids{52});
    // The list is complete for its club: tables 51 and 53 are missing from it and are removed, 52
    // remains.
    EXPECT_EQ(model->tablesStore().getClubTables(5, 0).size(), 1u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(51).tableId, 0u);
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(61).tableId, 61u) << "another club's";
}

// No configuration is loaded here, so balance partitioning is off, unlike in the long test above.
TEST_F(ClubHandlersTest, BalancesOfOtherPlayersAndWithoutPartitioning) {
    CClubInfo own = club(3, kPlayer, 'O');
    // Gives the club an 'R' entry, so an unchanged 10 at the end cannot be explained by a missing
    // money type.
    own.setPlayerBalance('R', 10);
    model->clubs().setClub(own);
    model->clubs().setMembers(3, {member(20, 'M', 5), member(kPlayer, 'O', 10)});
    namespace k = keys::ClubPlayerBalance;
    // cmt is a parameter so that one message can carry '_' and the other the real type 'R'. The
    // amounts stay the same: 4000 for the account and 60 inside the club.
    auto balance = [](std::uint32_t playerId, std::int32_t cmt) {
        auto m = CTestRoom::make(k::clubId.typeId);
        m->set(k::clubId, 3u);
        m->set(k::playerId, playerId);
        m->set(k::mt, 'R');
        m->set(k::mtAmount, 4000LL);
        m->set(k::cmt, cmt);
        m->set(k::cmtAmount, 60LL);
        return m;
    };
    // Neither amount is stored: player 20 is not the account's player, and that member keeps 5
    // instead of 60. The notification is posted all the same.
    EXPECT_EQ(postedBy(*balance(20, '_')), (Kinds{{ntClubPlayerBalanceUpdated, 0}}));
    EXPECT_EQ(model->clubs().getMemberBalance(3, 20, 'R'), 5);
    EXPECT_EQ(model->account().getBalance('R'), 0);
    // Without partitioning only the account's balance follows.
    postedBy(*balance(kPlayer, 'R'));
    // The account takes over the 4000. The 60 for the club is ignored, so both places that hold
    // the player's balance there stay at 10.
    EXPECT_EQ(model->account().getBalance('R'), 4000);
    EXPECT_EQ(model->clubs().getPlayerBalance(3, 'R'), 10);
    EXPECT_EQ(model->clubs().getMemberBalance(3, kPlayer, 'R'), 10);
}

TEST_F(ClubHandlersTest, ClubsListsHideOnlyClubsOfTheirKind) {
    // Club 1 is the player's own, clubs 2 and 3 belong to player 99, and club 3 also has role 'U'.
    model->clubs().setClub(club(1, kPlayer, 'O'));
    model->clubs().setClub(club(2, 99, 'M'));
    model->clubs().setClub(club(3, 99, 'U'));
    // An empty answer means the player is a member nowhere. It hides clubs 2 and 3 but cannot hide
    // club 1, which the player owns.
    answerWithClubs(keys::getPlayerClubsList::playerId.typeId, {});
    model->clubRequests().requestPlayerClubsList(false, &requester);
    waitKinds(ntClubsListUpdated, 0);
    EXPECT_EQ(idsOf(model->clubs().getClubs(true)), Ids{1}) << "role 'U' clubs are checked too";
    // The owner list leaves out club 1, which is therefore hidden. Club 2 becomes visible again
    // because a new record for it arrives.
    answerWithClubs(keys::getOwerClubsList::ownerPlayerId.typeId, {club(2, 99, 'M')});
    model->clubRequests().requestOwnerClubsList(false, &requester);
    waitKinds(ntClubsListUpdated, 0);
    EXPECT_EQ(idsOf(model->clubs().getClubs(true)), Ids{2});
    // An answer about a single club hides others as well: club 2 is gone afterwards and club 3 is
    // shown.
    answerWithClubs(keys::getPlayerClubInfo::clubId.typeId, {club(3, 99, 'M')});
    model->clubRequests().requestPlayerClubInfo(3, &requester);
    waitKinds(ntClubsListUpdated, 0);
    EXPECT_EQ(idsOf(model->clubs().getClubs(true)), Ids{3});
    // Another answer than a clubs list changes nothing.
    lobby.answerWith(keys::getPlayerClubsList::playerId.typeId, mtResult);
    // Drops the notifications of the steps before, so that the loop below looks at this request's
    // alone.
    take(*model);
    // Forced with true, so the request goes out even though the same list was asked for earlier in
    // this test.
    model->clubRequests().requestPlayerClubsList(true, &requester);
    // There is no notification to wait for when nothing should change. The end of the pending
    // request shows that the answer has been handled.
    ASSERT_TRUE(eventually([&] {
        return !model->lobbyDispatcher().isRequestPending(
            keys::getPlayerClubsList::playerId.typeId);
    }));
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntClubsListUpdated);
    EXPECT_EQ(idsOf(model->clubs().getClubs(true)), Ids{3});
}

TEST_F(ClubHandlersTest, ClubTournamentsAndTheOwnersHistory) {
    // Tournament 650 belongs to club 5 and 660 to club 6. Both are stored beforehand, and the list
    // that follows is for club 5 and names neither.
    CTournamentInfo gone;
    gone.id = 650;
    gone.club = 5;
    CTournamentInfo otherClub = gone;
    otherClub.id = 660;
    otherClub.club = 6;
    model->tournamentsStore().applyListedTournament(gone);
    model->tournamentsStore().applyListedTournament(otherClub);
    auto list = CTestRoom::make(keys::ClubTournamentsList::clubId.typeId);
    list->set(keys::ClubTournamentsList::clubId, 5u);
    CTournamentInfo listed = gone;
    // A copy of the first tournament with another id, so it belongs to club 5 as well.
    listed.id = 600;
    list->holder(keys::ClubTournamentsList::tournaments).add(listed);
    EXPECT_EQ(
        postedBy(*list),
        (Kinds{{ntTournamentsListUpdated, 0}, {ntClubTournamentsUpdated, 5}, {ntClubUpdated, 5}}));
    // These are the tournaments still open. The club's list is complete for its own club, so it
    // closes 650 and must not touch 660.
    const Ids open = model->tournamentsStore().getTournamentIds();
    EXPECT_EQ(std::count(open.begin(), open.end(), 650u), 0) << "the club's unlisted one closes";
    EXPECT_EQ(std::count(open.begin(), open.end(), 660u), 1) << "another club's stays";
    EXPECT_EQ(model->clubs().getClubTournamentIds(5, false), Ids{600});

    // The owner's history adds the tournaments the client does not know, and only those.
    auto history = CTestRoom::make(keys::ClubOwnerHistory::tournaments.typeId);
    Zevaz::CClubOwnerHistoryInfoForTournament known;
    // Tournament 600 is already stored from the list above. Its different name here would show up
    // if the history overwrote it.
    known.tournamentId = 600;
    known.tournamentName = "renamed";
    Zevaz::CClubOwnerHistoryInfoForTournament unknown;
    unknown.tournamentId = 700;
    unknown.tournamentName = "Sunday";
    unknown.clubId = 5;
    unknown.gameType = 'O';
    unknown.potType = 'P';
    unknown.moneyType = 'R';
    unknown.tourType = 'S';
    history->holder(keys::ClubOwnerHistory::tournaments).add(known);
    history->holder(keys::ClubOwnerHistory::tournaments).add(unknown);
    // The history changes the store without posting any of the kinds that are compared here.
    EXPECT_TRUE(postedBy(*history).empty());
    // Still the empty name from the club's list, not "renamed".
    EXPECT_EQ(model->tournamentsStore().getTournamentInfo(600).name, "");
    const Zevaz::CTournamentInfoEx added = model->tournamentsStore().getTournamentInfo(700);
    EXPECT_EQ(added.name, "Sunday");
    EXPECT_EQ(added.club, 5u);
    // The history record's gameType, potType, moneyType and tourType land in GT, PT, MT and TT.
    // Four different letters show up a swap.
    EXPECT_EQ(added.GT, 'O');
    EXPECT_EQ(added.PT, 'P');
    EXPECT_EQ(added.MT, 'R');
    EXPECT_EQ(added.TT, 'S');
}

// The list is read in order and reading ends at the first record with id 0. Union 50 is stored by
// then, union 52 is not reached, and the list notification is not posted.
TEST_F(ClubHandlersTest, UnionListStopsAtAnIdZero) {
    auto list = CTestRoom::make(keys::clubUnionList::unions.typeId);
    CClubUnionInfo first;
    first.id = 50;
    list->holder(keys::clubUnionList::unions).add(first);
    list->holder(keys::clubUnionList::unions).add(CClubUnionInfo());
    CClubUnionInfo third;
    third.id = 52;
    list->holder(keys::clubUnionList::unions).add(third);
    EXPECT_TRUE(postedBy(*list).empty());
    EXPECT_EQ(model->clubs().getUnion(50).id, 50u);
    EXPECT_EQ(model->clubs().getUnion(52).id, 0u);
}

TEST_F(ClubHandlersTest, RequestListsNotifiesAndTableUpdates) {
    // A notice adds single requests, and that needs a known club, unlike the complete lists
    // further down.
    model->clubs().setClub(club(3, kPlayer, 'O'));
    // A notice files each request under the message's table.
    auto notice = CTestRoom::make(keys::clubTableParticipationRequestNotify::clubId.typeId);
    notice->set(keys::clubTableParticipationRequestNotify::clubId, 3u);
    // The table id is set on the message and left out of the request record, to show that the
    // message's id is the one used.
    notice->set(keys::clubTableParticipationRequestNotify::tableId, 30u);
    CClubTableParticipationRequestInfo request;
    request.clubId = 3;
    request.playerId = 20;
    notice->holder(keys::clubTableParticipationRequestNotify::participationRequests).add(request);
    // The object is the club, not the table, so a receiver has to look up which table's requests
    // changed.
    EXPECT_EQ(postedBy(*notice), (Kinds{{ntClubTableParticipationRequestsUpdated, 3}}));
    EXPECT_TRUE(model->clubs().hasUnreviewedTableParticipationRequests(3, 30));
    // The stored record has been given table 30, although it arrived without one.
    EXPECT_EQ(model->clubs().getTableParticipationRequests(3, 30, true)[0].tableId, 30u);

    auto registrations =
        CTestRoom::make(keys::ClubTournamentRegistrationRequestList_569::clubId.typeId);
    registrations->set(keys::ClubTournamentRegistrationRequestList_569::clubId, 3u);
    registrations->set(keys::ClubTournamentRegistrationRequestList_569::tournamentId, 70u);
    Zevaz::CClubTournamentRegistrationRequestInfo registration;
    registration.clubId = 3;
    registration.tournamentId = 70;
    registration.playerId = 21;
    registrations->holder(keys::ClubTournamentRegistrationRequestList_569::requests)
        .add(registration);
    EXPECT_EQ(postedBy(*registrations), (Kinds{{ntClubTournamentRegistrationRequestsUpdated, 3}}));
    EXPECT_EQ(model->clubs().getTournamentRegistrationRequests(3, 70, false).size(), 1u);

    // Union 50 is unknown at this point. A complete list creates it, and its requests are filed
    // under the message's union id, since the record has none.
    auto unionRequests = CTestRoom::make(keys::clubUnionMembershipRequestList::unionId.typeId);
    unionRequests->set(keys::clubUnionMembershipRequestList::unionId, 50u);
    Zevaz::CClubUnionMembershipRequestInfo unionRequest;
    unionRequest.clubId = 4;
    unionRequests->holder(keys::clubUnionMembershipRequestList::membershipRequests)
        .add(unionRequest);
    // Here the object is the union, while club requests are announced with the club's id.
    EXPECT_EQ(postedBy(*unionRequests), (Kinds{{ntClubUnionMembershipRequestsUpdated, 50}}));
    EXPECT_EQ(model->clubs().countUnionMembershipRequests(50, false), 1u);

    auto decided = CTestRoom::make(keys::clubUnionMembershipRequestDecisionNotify::clubId.typeId);
    decided->set(keys::clubUnionMembershipRequestDecisionNotify::unionId, 50u);
    decided->set(keys::clubUnionMembershipRequestDecisionNotify::clubId, 4u);
    // The decision is announced for the club. The union can be read from the attached message
    // alone, which the next checks do.
    EXPECT_EQ(postedBy(*decided), (Kinds{{ntClubUnionMembershipDecision, 4}}));
    // seen still holds what the wait inside postedBy gathered. Another wait before this point
    // would have cleared it.
    const auto found = std::find_if(seen.begin(), seen.end(), [](const auto& n) {
        return n->kind() == ntClubUnionMembershipDecision;
    });
    // Stops the test here if nothing was found, because the next line dereferences the iterator.
    ASSERT_NE(found, seen.end());
    ASSERT_NE((*found)->reply(), nullptr);
    EXPECT_EQ((*found)->reply()->get(keys::clubUnionMembershipRequestDecisionNotify::unionId), 50u);

    // An accepted table update replaces the table's description.
    model->tablesStore().applyTableInfo(clubTable(31, 3, 1));
    // A second description of table 31 that differs in its name, so the final check can tell which
    // of the two is stored.
    CTableInfo renamed = clubTable(31, 3, 1);
    renamed.name = "Renamed";
    // The answer is a plain result without a table description. The new name can therefore come
    // just from the record that was sent, applied once the room accepts it.
    lobby.answerWith(keys::updateTableForClub::info.typeId, mtResult);
    model->clubRequests().requestClubTableUpdate(renamed, &requester);
    EXPECT_EQ(waitKinds(ntTableUpdated, 31), (Kinds{{ntTableUpdated, 31}}));
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(31).name, "Renamed");
}

// ---- request conditions -------------------------------------------------------------------------

class ClubRequestsTest : public ClubsTest {
protected:
    // A ping after the calls: what the room got before it is all that was sent.
    std::size_t countAfterFlush(int type) {
        // Counts over everything the room has received since the start of the test, so the results
        // grow from step to step.
        const auto count = [this](int t) {
            const std::vector<int> types = lobby.receivedTypes();
            return static_cast<std::size_t>(std::count(types.begin(), types.end(), t));
        };
        // Taken before the ping is sent: with n pings received so far, the wait is for n + 1 and
        // cannot be satisfied by an older one.
        const std::size_t pings = count(mtClientPing) + 1;
        model->lobbyServer().send(newMessage(mtClientPing));
        // Requests and ping share one connection, so whatever was sent earlier has arrived once
        // the ping has. That makes "nothing more was sent" testable without a delay.
        lobby.waitForType(mtClientPing, pings);
        return count(type);
    }
};

// The counts are running totals per type, so each step checks how many more requests went out than
// before.
TEST_F(ClubRequestsTest, ListThrottles) {
    const int owner = keys::getOwerClubsList::ownerPlayerId.typeId;
    model->clubRequests().requestOwnerClubsList(false, &requester);
    // Held back because the same list was asked for just before. The call with true below goes out
    // in spite of that.
    model->clubRequests().requestOwnerClubsList(false, &requester);
    EXPECT_EQ(countAfterFlush(owner), 1u);
    model->clubRequests().requestOwnerClubsList(true, &requester);
    EXPECT_EQ(countAfterFlush(owner), 2u);

    const int tables = keys::getClubTablesList::clubId.typeId;
    model->clubRequests().requestClubTablesList(5, false, &requester);
    model->clubRequests().requestClubTablesList(5, false, &requester);
    // The throttle works per club: the second request for club 5 is held back, the first for club
    // 6 goes out, which makes 2.
    model->clubRequests().requestClubTablesList(6, false, &requester);
    EXPECT_EQ(countAfterFlush(tables), 2u);
    model->clubRequests().requestClubTablesList(5, true, &requester);
    EXPECT_EQ(countAfterFlush(tables), 3u);
    const int tournaments = keys::GetClubTournamentsList::clubId.typeId;
    model->clubRequests().requestClubTournamentsList(5, &requester);
    // This request has no parameter to force it, so a repeat has to wait until the interval is
    // over.
    model->clubRequests().requestClubTournamentsList(5, &requester);
    EXPECT_EQ(countAfterFlush(tournaments), 1u);

    // Past the interval with its spread (and short of the requests' time-out).
    clock->advanceMs(38'000);
    // The test moves its own clock, so no real time passes. Both lists go out again for club 5,
    // taking the totals to 4 and 2.
    model->clubRequests().requestClubTablesList(5, false, &requester);
    EXPECT_EQ(countAfterFlush(tables), 4u);
    model->clubRequests().requestClubTournamentsList(5, &requester);
    EXPECT_EQ(countAfterFlush(tournaments), 2u);
}

// Built on ModelTest directly: there is no room and no connection, so the lobby stays down for the
// whole test.
class ClubsOfflineTest : public ModelTest {};

TEST_F(ClubsOfflineTest, ClubTournamentsListIsDroppedWhileTheLobbyIsDown) {
    // Created without connectTo, so a request can either wait in the dispatcher or be dropped.
    // isRequestPending tells the two apart.
    CClientDataModel model(options());
    int requester = 0;
    model.clubRequests().requestClubTournamentsList(5, &requester);
    EXPECT_FALSE(
        model.lobbyDispatcher().isRequestPending(keys::GetClubTournamentsList::clubId.typeId));
    model.clubRequests().requestClubMembersList(5, &requester);
    EXPECT_TRUE(model.lobbyDispatcher().isRequestPending(keys::getClubMembersList::clubId.typeId))
        << "other lobby requests wait for the connection";
    // A union the store does not know cannot be updated.
    model.clubRequests().requestClubUnionRename(50, "x", &requester);
    // The update message carries the complete union, so without a stored record there is nothing
    // to send and neither call leaves a request behind.
    model.clubRequests().requestClubUnionChangePermissions(50, 'A', &requester);
    EXPECT_FALSE(model.lobbyDispatcher().isRequestPending(keys::ClubUnionUpdate::union_.typeId));
}

// ---- the case table -----------------------------------------------------------------------------

struct RequestCase {
    // Shown with a failure and also the key under which lobbyCases looks for an extra check, so it
    // has to match the name used there.
    const char* name;
    // Makes the one request under test. The second argument is the requester handle, passed on
    // unchanged.
    std::function<void(CClientDataModel&, const void*)> call;
    // The message type the room is expected to receive. It is written as a number and not taken
    // from the keys, so a wrong type in the catalogue would be noticed.
    int type;
    // Field names with their values in the form fieldText gives. Fields not listed are not
    // checked; an empty list checks the type alone.
    std::vector<std::pair<const char*, std::string>> fields;
};

// Spares the table from handwritten long numbers, such as the limit in the saturation case.
std::string num(long long v) {
    return std::to_string(v);
}

// The cases rely on what the test has set up: the account's player id, and union 50 in the store
// for the two union updates.
std::vector<RequestCase> clubCases() {
    // The club decides which message is used. This table has none and goes out as a private one,
    // while its copy below belongs to club 7.
    CTableInfo privateTable;
    privateTable.name = "mine";
    CTableInfo table7 = privateTable;
    table7.club = 7;
    table7.tableId = 31;
    Zevaz::CTournamentInfoEx privateTournament;
    privateTournament.name = "cup";
    // Copied before the club is set, so the two tournaments differ in the club alone.
    Zevaz::CTournamentInfoEx tournament7 = privateTournament;
    tournament7.club = 7;
    // Some requests carry the account's player id, others leave their player or owner field at 0.
    // The table states both, so a change in either direction fails.
    const std::string me = num(kPlayer);
    using M = CClientDataModel;
    // The lambdas that need a record capture a copy of it, because the cases are run after this
    // function has returned and its locals are gone.
    return {
        {"createClub",
         [](M& m, const void* r) { m.clubRequests().requestCreateClub("c", r); },
         486,
         {{"name", "c"}, {"ownerPlayerId", "0"}}},
        {"rename",
         [](M& m, const void* r) { m.clubRequests().requestClubRename(3, "d", r); },
         487,
         {{"clubId", "3"}, {"name", "d"}}},
        {"destroy",
         [](M& m, const void* r) { m.clubRequests().requestClubDestroy(3, r); },
         488,
         {{"clubId", "3"}}},
        {"ownerList",
         [](M& m, const void* r) { m.clubRequests().requestOwnerClubsList(true, r); },
         489,
         {{"ownerPlayerId", "0"}}},
        {"playerList",
         [](M& m, const void* r) { m.clubRequests().requestPlayerClubsList(true, r); },
         490,
         {{"playerId", "0"}}},
        {"playerClubInfo",
         [](M& m, const void* r) { m.clubRequests().requestPlayerClubInfo(3, r); },
         597,
         {{"playerId", "0"}, {"clubId", "3"}}},
        {"search",
         [](M& m, const void* r) { m.clubRequests().requestClubSearch(44, r); },
         510,
         {{"searchId", "44"}, {"srcMsgId", "0"}}},
        {"invitation",
         [](M& m, const void* r) { m.clubRequests().requestClubInvitationText(3, r); },
         552,
         {{"clubId", "3"}}},
        {"members",
         [](M& m, const void* r) { m.clubRequests().requestClubMembersList(3, r); },
         503,
         {{"clubId", "3"}}},
        {"membership",
         [](M& m, const void* r) { m.clubRequests().requestClubMembership(3, "hi", r); },
         492,
         {{"clubId", "3"}, {"requestText", "hi"}, {"playerId", "0"}}},
        {"membershipRequests",
         [](M& m, const void* r) { m.clubRequests().requestClubMembershipRequests(3, r); },
         495,
         {{"clubId", "3"}}},
        {"membershipDecision",
         [](M& m, const void* r) {
             // Club, player, decision and comment are four different values, so swapped arguments
             // would be seen.
             m.clubRequests().requestClubMembershipDecision(3, 20, true, "ok", r);
         },
         494,
         {{"clubId", "3"}, {"playerId", "20"}, {"decision", "true"}, {"decisionComment", "ok"}}},
        {"deleteMember",
         [](M& m, const void* r) { m.clubRequests().requestClubDeleteMember(3, 20, r); },
         502,
         {{"clubId", "3"}, {"playerId", "20"}}},
        {"assignRole",
         [](M& m, const void* r) { m.clubRequests().requestClubAssignRole(3, 20, 'A', r); },
         542,
         {{"clubId", "3"}, {"playerId", "20"}, {"assignRolePlayerId", me}, {"role", "65"}}},
        {"makeAgent",
         [](M& m, const void* r) { m.clubRequests().requestClubMakeAgent(3, 20, r); },
         543,
         {{"clubId", "3"},
          {"playerId", "20"},
          {"assignAgentPlayerId", me},
          {"agentPlayerId", "0"},
          {"operation", "1"}}},
        {"setAgent",
         [](M& m, const void* r) { m.clubRequests().requestClubSetAgent(3, 20, 21, r); },
         543,
         {{"clubId", "3"},
          {"playerId", "20"},
          {"assignAgentPlayerId", me},
          {"agentPlayerId", "21"},
          {"operation", "0"}}},
        {"agentOptions",
         [](M& m, const void* r) { m.clubRequests().requestClubSetAgentOptions(3, 20, true, r); },
         544,
         {{"clubId", "3"},
          {"playerId", "20"},
          {"assignOptionsPlayerId", me},
          {"canApproveMemberRequests", "true"}}},
        {"toOwner",
         [](M& m, const void* r) {
             // Money type and amount go out as given: 'R' is compared as "82" and the amount stays
             // 150. The flag ends up in fromAgentTransfer.
             m.clubRequests().requestClubTransferToOwner(3, 20, 'R', 150, true, "n", r);
         },
         513,
         {{"clubId", "3"},
          {"playerId", "20"},
          {"moneyType", "82"},
          {"amount", "150"},
          {"fromAgentTransfer", "true"},
          {"paramNotes", "n"}}},
        {"toPlayer",
         [](M& m, const void* r) {
             // The counterpart of the case above, with its own message type. The flag goes into
             // toAgentTransfer here and is false, so both values are covered.
             m.clubRequests().requestClubTransferToPlayer(3, 20, 'R', 160, false, "m", r);
         },
         512,
         {{"clubId", "3"},
          {"playerId", "20"},
          {"moneyType", "82"},
          {"amount", "160"},
          {"toAgentTransfer", "false"},
          {"paramNotes", "m"}}},
        {"financialHistory",
         [](M& m, const void* r) {
             // The dates are passed on as plain text, so any strings will do here.
             m.clubRequests().requestClubFinancialHistory(3, "a", "b", true, r);
         },
         540,
         {{"dateFrom", "a"},
          {"dateTo", "b"},
          {"clubId", "3"},
          {"ownerPlayerId", "0"},
          {"onlyAgentsCredits", "true"}}},
        {"ownerHistory",
         [](M& m, const void* r) { m.clubRequests().requestOwnerClubHistory(3, "a", "b", r); },
         538,
         {{"dateFrom", "a"}, {"dateTo", "b"}, {"clubId", "3"}, {"ownerPlayerId", "0"}}},
        {"ownerTableHistory",
         [](M& m, const void* r) { m.clubRequests().requestOwnerClubTableHistory(3, 31, r); },
         574,
         {{"clubId", "3"}, {"tableId", "31"}}},
        {"playerHistory",
         [](M& m, const void* r) { m.clubRequests().requestPlayerClubHistory("a", "b", r); },
         536,
         {{"dateFrom", "a"}, {"dateTo", "b"}, {"playerId", "0"}}},
        {"privateTable",
         [privateTable](M& m, const void* r) {
             // A table without a club takes type 18, and the password is the one field checked
             // here. The table record is examined by the extra check of the same name.
             m.clubRequests().requestCreateTable(privateTable, "pw", r);
         },
         18,
         {{"password", "pw"}}},
        {"clubTable",
         [table7](M& m, const void* r) { m.clubRequests().requestCreateTable(table7, "pw", r); },
         505,
         {{"clubId", "7"}, {"password", "pw"}, {"creatorPlayerId", me}}},
        {"privateTournament",
         [privateTournament](M& m, const void* r) {
             // Tournaments follow the same rule: without a club type 101 is sent, with a club type
             // 559.
             m.clubRequests().requestCreateTournament(privateTournament, "pw", r);
         },
         101,
         {{"password", "pw"}}},
        {"clubTournament",
         [tournament7](M& m, const void* r) {
             // For a club the message also names the club and the creating player, taken from the
             // tournament and the account.
             m.clubRequests().requestCreateTournament(tournament7, "pw", r);
         },
         559,
         {{"password", "pw"}, {"clubId", "7"}, {"creatorPlayerId", me}}},
        {"gameValidation",
         [](M& m, const void* r) { m.clubRequests().requestCreateClubGameValidation(3, 9, r); },
         603,
         {{"clubId", "3"}, {"creatorPlayerId", "9"}}},
        {"tablesList",
         [](M& m, const void* r) { m.clubRequests().requestClubTablesList(3, true, r); },
         508,
         {{"clubId", "3"}, {"playerId", "0"}}},
        {"tableUpdate",
         [table7](M& m, const void* r) { m.clubRequests().requestClubTableUpdate(table7, r); },
         507,
         {{"clubId", "7"}, {"tableId", "31"}}},
        {"tableResume",
         [](M& m, const void* r) { m.clubRequests().requestClubTableResume(3, 31, r); },
         534,
         {{"clubId", "3"}, {"tableId", "31"}}},
        {"tableDestroy",
         [](M& m, const void* r) { m.clubRequests().requestClubTableDestroy(3, 31, r); },
         506,
         {{"clubId", "3"}, {"tableId", "31"}}},
        {"tableExtend",
         [](M& m, const void* r) { m.clubRequests().requestClubTableExtend(3, 31, 600, r); },
         535,
         {{"clubId", "3"}, {"tableId", "31"}, {"extraTimeValue", "600"}}},
        {"participationRequests",
         [](M& m, const void* r) {
             m.clubRequests().requestClubTableParticipationRequests(3, 31, r);
         },
         520,
         {{"clubId", "3"}, {"tableId", "31"}}},
        {"participationDecision",
         [](M& m, const void* r) {
             // Covers a refusal, so that a false decision is also seen to reach the message.
             m.clubRequests().requestClubTableParticipationDecision(3, 31, 20, false, r);
         },
         519,
         {{"clubId", "3"}, {"tableId", "31"}, {"playerId", "20"}, {"decision", "false"}}},
        {"kickOut",
         [](M& m, const void* r) {
             // playerId is the player to be removed. kickoutPlayerId stays 0, so the account's own
             // id is not sent.
             m.clubRequests().requestClubKickOutPlayerFromTable(3, 31, 20, r);
         },
         566,
         {{"clubId", "3"}, {"tableId", "31"}, {"playerId", "20"}, {"kickoutPlayerId", "0"}}},
        {"tournamentsList",
         [](M& m, const void* r) { m.clubRequests().requestClubTournamentsList(3, r); },
         560,
         {{"clubId", "3"}}},
        {"registrationRequests",
         [](M& m, const void* r) {
             m.clubRequests().requestClubTournamentRegistrationRequests(3, 70, r);
         },
         568,
         {{"clubId", "3"}, {"tournamentId", "70"}}},
        {"registrationDecision",
         [](M& m, const void* r) {
             m.clubRequests().requestClubTournamentRegistrationDecision(3, 70, 20, true, r);
         },
         570,
         {{"clubId", "3"}, {"tournamentId", "70"}, {"playerId", "20"}, {"decision", "true"}}},
        {"createUnion",
         [](M& m, const void* r) { m.clubRequests().requestCreateClubUnion(3, "u", r); },
         584,
         {{"unionOwnerClubId", "3"}, {"unionOwnerPlayerId", me}, {"name", "u"}}},
        {"createUnionValidation",
         [](M& m, const void* r) { m.clubRequests().requestCreateClubUnionValidation(3, r); },
         609,
         {{"unionOwnerClubId", "3"}, {"unionOwnerPlayerId", me}}},
        {"unionRename",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionRename(50, "South", r); },
         586,
         {{"unionOwnerPlayerId", "0"}}},
        {"unionPermissions",
         [](M& m, const void* r) {
             // Shares its message type with the rename. The fields here look the same for both;
             // what differs is inside the union record, which the extra checks compare.
             m.clubRequests().requestClubUnionChangePermissions(50, 'A', r);
         },
         586,
         {{"unionOwnerPlayerId", "0"}}},
        {"unionDestroy",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionDestroy(50, r); },
         585,
         {{"unionOwnerPlayerId", "0"}, {"unionId", "50"}}},
        {"unionInfo",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionInfo(50, r); },
         595,
         {{"unionId", "50"}}},
        {"unionMembers",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionMembersList(50, r); },
         593,
         {{"unionId", "50"}, {"unionOwnerPlayerId", "0"}}},
        {"unionSearch",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionSearch(45, r); },
         596,
         {{"searchId", "45"}, {"srcMsgId", "0"}}},
        {"unionMembership",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionMembership(50, 3, "j", r); },
         587,
         {{"unionId", "50"},
          {"requestText", "j"},
          {"requestedPlayerId", "0"},
          {"requestedClubId", "3"}}},
        {"unionMembershipValidation",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionMembershipValidation(3, r); },
         610,
         {{"requestedPlayerId", "0"}, {"requestedClubId", "3"}}},
        {"unionMembershipRequests",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionMembershipRequests(50, r); },
         590,
         {{"unionId", "50"}, {"unionOwnerPlayerId", "0"}}},
        {"unionMembershipDecision",
         [](M& m, const void* r) {
             // The club is the one that asked to join. It travels as requestedClubId, while the
             // deletion below uses clubId for it.
             m.clubRequests().requestClubUnionMembershipDecision(50, 3, true, "y", r);
         },
         589,
         {{"unionOwnerPlayerId", "0"},
          {"unionId", "50"},
          {"requestedClubId", "3"},
          {"decision", "true"},
          {"decisionComment", "y"}}},
        {"unionDeleteMember",
         [](M& m, const void* r) { m.clubRequests().requestClubUnionDeleteMember(50, 3, r); },
         592,
         {{"unionId", "50"}, {"clubId", "3"}, {"unionOwnerPlayerId", "0"}}},
        {"unionFinancialHistory",
         [](M& m, const void* r) {
             m.clubRequests().requestClubUnionFinancialHistory(50, "a", "b", r);
         },
         606,
         {{"dateFrom", "a"}, {"dateTo", "b"}, {"unionId", "50"}, {"ownerPlayerId", "0"}}},
        {"unionToClub",
         [](M& m, const void* r) {
             // The true argument reverses the sign, so 250 is sent as -250.
             m.clubRequests().requestUnionToClubTransfer(50, 3, 'R', 250, true, r);
         },
         602,
         {{"unionId", "50"},
          {"clubId", "3"},
          {"moneyType", "82"},
          {"amount", "-250"},
          {"paramNotes", ""}}},
        {"unionToClubSaturates",
         [](M& m, const void* r) {
             // LLONG_MIN has no positive counterpart, and negating it would overflow, which is
             // undefined for signed numbers. The request sends LLONG_MAX instead.
             m.clubRequests().requestUnionToClubTransfer(50, 3, 'R', LLONG_MIN, true, r);
         },
         602,
         {{"amount", num(LLONG_MAX)}}},
        {"unionToClubAsGiven",
         [](M& m, const void* r) {
             // With false the amount keeps its sign, so 250 stays 250.
             m.clubRequests().requestUnionToClubTransfer(50, 3, 'R', 250, false, r);
         },
         602,
         {{"amount", "250"}}},
    };
}

std::vector<RequestCase> operatorCases() {
    // Each field has a value of its own, so a field filled from the wrong member would be noticed.
    CPlayerDetailsChange change;
    change.playerId = 31;
    change.details.nickName = "nick";
    change.details.eMail = "a@b.c";
    // Sent as a number: 'F' is compared as "70".
    change.details.gender = 'F';
    change.details.verified = true;
    change.details.playerRateFloor = 12;
    CTournamentManagerRegistration registration;
    registration.tournamentId = 70;
    registration.playerId = 31;
    // Not 0, so an index that was left out of the message could not pass for the right one.
    registration.playerEntryIdx = 2;
    registration.nickName = "nick";
    registration.withoutPayment = true;
    // The id is enough here: the extra check uses it to see that the record was put into the
    // message.
    Zevaz::CTournamentInfoEx tournament;
    tournament.id = 70;
    using M = CClientDataModel;
    // As in clubCases, records are captured by copy, since the cases outlive this function.
    return {
        {"banChat",
         [](M& m, const void* r) { m.operatorRequests().requestBanPlayerChat(31, 600, r); },
         224,
         {{"playerId", "31"}, {"clockLimit", "600"}}},
        {"unbanChat",
         [](M& m, const void* r) { m.operatorRequests().requestUnbanPlayerChat(31, r); },
         225,
         {{"playerId", "31"}}},
        {"block",
         [](M& m, const void* r) { m.operatorRequests().requestBlockPlayer(31, 60, r); },
         85,
         {{"playerId", "31"}, {"clockLimit", "60"}}},
        {"unblock",
         [](M& m, const void* r) { m.operatorRequests().requestUnblockPlayer(31, r); },
         86,
         {{"playerId", "31"}}},
        {"kick",
         [](M& m, const void* r) { m.operatorRequests().requestKickPlayer(31, r); },
         91,
         {{"playerId", "31"}}},
        {"players",
         [](M& m, const void* r) { m.operatorRequests().requestPlayersList("ni%", true, r); },
         96,
         {{"pattern", "ni%"}, {"unapprovedOnly", "true"}}},
        {"balance",
         [](M& m, const void* r) { m.operatorRequests().requestPlayerBalance(31, r); },
         97,
         {{"playerId", "31"}}},
        {"password",
         [](M& m, const void* r) { m.operatorRequests().requestSetPassword(31, "s3cret", r); },
         186,
         {{"playerId", "31"}, {"newPassword", "s3cret"}}},
        {"details",
         [change](M& m, const void* r) {
             // The details are nested in the change record but go out as fields of one flat
             // message, next to the player id.
             m.operatorRequests().requestChangePlayerDetails(change, r);
         },
         119,
         {{"playerId", "31"},
          {"nickName", "nick"},
          {"eMail", "a@b.c"},
          {"gender", "70"},
          {"verified", "true"},
          {"playerRateFloor", "12"}}},
        {"money",
         [](M& m, const void* r) {
             // A negative amount is passed on unchanged; nothing reverses or limits it here. The
             // type letters 'D' and 'R' become 68 and 82.
             m.operatorRequests().requestMoneyOperation('D', 'R', 31, -500, "fix", r);
         },
         111,
         {{"transactionType", "68"},
          {"moneyType", "82"},
          {"playerId", "31"},
          {"amount", "-500"},
          {"paramNotes", "fix"}}},
        {"disableLobbyChat",
         [](M& m, const void* r) { m.operatorRequests().requestDisableLobbyChat(r); },
         99,
         {}},
        {"enableLobbyChat",
         [](M& m, const void* r) { m.operatorRequests().requestEnableLobbyChat(r); },
         100,
         {}},
        {"disableTableChat",
         [](M& m, const void* r) { m.operatorRequests().requestDisableTableChat(2, 31, r); },
         94,
         {{"serverId", "2"}, {"tableId", "31"}}},
        {"enableTableChat",
         [](M& m, const void* r) { m.operatorRequests().requestEnableTableChat(2, 31, r); },
         95,
         {{"serverId", "2"}, {"tableId", "31"}}},
        {"disablePlayerChat",
         [](M& m, const void* r) { m.operatorRequests().requestDisablePlayerChat(2, 31, 4, r); },
         92,
         {{"serverId", "2"}, {"tableId", "31"}, {"seatIdx", "4"}}},
        {"enablePlayerChat",
         [](M& m, const void* r) { m.operatorRequests().requestEnablePlayerChat(2, 31, 4, r); },
         93,
         {{"serverId", "2"}, {"tableId", "31"}, {"seatIdx", "4"}}},
        {"broadcast",
         [](M& m, const void* r) { m.operatorRequests().requestPostTableBroadcast("hello", r); },
         194,
         {}},
        {"stopServer",
         [](M& m, const void* r) { m.operatorRequests().requestStopServer(r); },
         87,
         {}},
        {"stopGameServer",
         [](M& m, const void* r) { m.operatorRequests().requestStopGameServer(2, r); },
         88,
         {{"serverId", "2"}}},
        {"stopTable",
         [](M& m, const void* r) { m.operatorRequests().requestStopTable(2, 31, r); },
         90,
         {{"serverId", "2"}, {"tableId", "31"}}},
        {"breakTable",
         [](M& m, const void* r) { m.operatorRequests().requestBreakTable(2, 31, r); },
         105,
         {{"serverId", "2"}, {"tableId", "31"}}},
        {"resumeTable",
         [](M& m, const void* r) { m.operatorRequests().requestResumeTable(2, 31, r); },
         106,
         {{"serverId", "2"}, {"tableId", "31"}}},
        {"softPause",
         [](M& m, const void* r) { m.operatorRequests().requestChangeSoftPauseState(true, r); },
         135,
         {{"paused", "true"}}},
        {"softResume",
         [](M& m, const void* r) { m.operatorRequests().requestChangeSoftPauseState(false, r); },
         135,
         {{"paused", "false"}}},
        {"updateConfiguration",
         [](M& m, const void* r) { m.operatorRequests().requestUpdateConfiguration(r); },
         98,
         {}},
        {"configFile",
         [](M& m, const void* r) { m.operatorRequests().requestConfigFile(3, r); },
         107,
         {{"fileType", "3"}}},
        {"changeConfigFile",
         [](M& m, const void* r) { m.operatorRequests().requestChangeConfigFile(3, "<x/>", r); },
         108,
         {{"fileType", "3"}, {"fileText", "<x/>"}}},
        {"start",
         [](M& m, const void* r) { m.operatorRequests().requestStartTournament(70, r); },
         152,
         {{"tournamentId", "70"}}},
        {"pause",
         [](M& m, const void* r) { m.operatorRequests().requestPauseTournament(70, r); },
         144,
         {{"tournamentId", "70"}}},
        {"resume",
         [](M& m, const void* r) { m.operatorRequests().requestResumeTournament(70, r); },
         145,
         {{"tournamentId", "70"}}},
        {"cancel",
         [](M& m, const void* r) { m.operatorRequests().requestCancelTournament(70, r); },
         104,
         {{"tournamentId", "70"}}},
        {"delete",
         [](M& m, const void* r) { m.operatorRequests().requestDeleteTournament(70, r); },
         103,
         {{"tournamentId", "70"}}},
        {"updateTournament",
         [tournament](M& m, const void* r) {
             // The tournament itself is compared by the extra check; the field list covers the
             // password.
             m.operatorRequests().requestUpdateTournament(tournament, "pw", r);
         },
         102,
         {{"password", "pw"}}},
        {"register",
         [registration](M& m, const void* r) {
             // The registration travels as single fields, not as a record, so each of them is
             // listed.
             m.operatorRequests().requestRegisterPlayerInTournament(registration, r);
         },
         124,
         {{"tournamentId", "70"},
          {"playerId", "31"},
          {"playerEntryIdx", "2"},
          {"nickName", "nick"},
          {"withoutPayment", "true"}}},
        {"unregister",
         [](M& m, const void* r) {
             // Identified by tournament, player and entry index together, the same three values
             // the registration uses.
             m.operatorRequests().requestUnregisterPlayerInTournament(70, 31, 2, r);
         },
         125,
         {{"tournamentId", "70"}, {"playerId", "31"}, {"playerEntryIdx", "2"}}},
    };
}

using Check = std::function<void(const CMessage&)>;

// The table's cases for the lobby route, each checking its fields and the extra check named
// after it, if any.
std::vector<CExpectedRequest> lobbyCases(const std::vector<RequestCase>& cases,
                                         const std::map<std::string, Check>& extra) {
    std::vector<CExpectedRequest> out;
    for (const RequestCase& c : cases) {
        // Looks the check up by the case's name. A name in the map that matches no case is
        // silently ignored, so a renamed case would lose its extra check.
        const auto found = extra.find(c.name);
        const Check more = found == extra.end() ? Check() : found->second;
        // The lambda keeps its own copies of the fields and the check, because it is called after
        // this function and its caller's temporary vector are gone.
        out.push_back({c.name, c.call, c.type, true, [fields = c.fields, more](const CMessage& m) {
                           // Uses EXPECT, so one wrong field does not hide the others, and the
                           // field's name is printed with each failure.
                           for (const auto& field : fields)
                               EXPECT_EQ(fieldText(m, field.first), field.second) << field.first;
                           // Most cases have no extra check and hold an empty function here;
                           // calling that would throw.
                           if (more)
                               more(m);
                       }});
    }
    return out;
}

TEST_F(ClubRequestsTest, ClubAndUnionRequests) {
    // Has to be stored before the cases run: the rename and the change of permissions are not sent
    // for an unknown union.
    CClubUnionInfo stored;
    stored.id = 50;
    stored.name = "North";
    stored.gamePermissionSchema = 'U';
    model->clubs().setUnion(stored);
    // The records travel whole; a union update carries the stored union with one value changed.
    const std::map<std::string, Check> extra = {
        {"unionRename",
         [](const CMessage& m) {
             // The union is a whole record inside the message, so it is compared here and not
             // through the text fields.
             const CClubUnionInfo& sent = m.get(keys::ClubUnionUpdate::union_);
             EXPECT_EQ(sent.id, 50u);
             EXPECT_EQ(sent.name, "South");
             // The value that was not asked to change is sent as stored, so renaming does not
             // reset the permissions.
             EXPECT_EQ(sent.gamePermissionSchema, 'U');
         }},
        {"unionPermissions",
         [](const CMessage& m) {
             const CClubUnionInfo& sent = m.get(keys::ClubUnionUpdate::union_);
             // The name is the stored one, although the rename case earlier in the table asked for
             // "South": sending a request leaves the store alone.
             EXPECT_EQ(sent.name, "North");
             EXPECT_EQ(sent.gamePermissionSchema, 'A');
         }},
        {"privateTable",
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::CreateTable::info).name, "mine"); }},
        {"clubTable",
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::createTableForClub::info).club, 7u); }},
        {"clubTournament",
         [](const CMessage& m) {
             // The name shows that the tournament record itself was sent along with the club's
             // fields.
             EXPECT_EQ(m.get(keys::CreateTournamentForClub::tournament).name, "cup");
         }},
    };
    // All these cases are built for the lobby route, so the same room is given for both room
    // arguments.
    checkRequestCases(*model, lobby, lobby, lobbyCases(clubCases(), extra), &requester);
}

// Needs no stored data: the operator requests are built from their arguments alone.
TEST_F(ClubRequestsTest, OperatorRequests) {
    const std::map<std::string, Check> extra = {
        {"broadcast",
         [](const CMessage& m) {
             const auto& lines = m.get(keys::TableBroadcastChat::chatMessage);
             // Stops this check if the list is empty, because the next lines read its first
             // element.
             ASSERT_EQ(lines.size(), 1u);
             // An entry is a pair and the chat line is its second half. The text goes out with
             // author id 0, not with the account's player id.
             EXPECT_EQ(lines[0].second.message, "hello");
             EXPECT_EQ(lines[0].second.authorId, 0u);
         }},
        {"updateTournament",
         [](const CMessage& m) { EXPECT_EQ(m.get(keys::UpdateTournament::info).id, 70u); }},
    };
    checkRequestCases(*model, lobby, lobby, lobbyCases(operatorCases(), extra), &requester);
}

}  // namespace clubs
}  // namespace vztest
