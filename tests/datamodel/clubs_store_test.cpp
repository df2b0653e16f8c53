// The clubs store on its own: clubs and their hiding, members and roles, balances that never
// gain a money type, table and tournament ids across a union, the session's reset, unions and
// the four request tables.

#include <thread>

#include "datamodel/clubs/ClubsStore.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CClubInfo;
using Zevaz::CClubMembershipRequestInfo;
using Zevaz::CClubTableParticipationRequestInfo;
using Zevaz::CClubTablePlayerInfoEx;
using Zevaz::CClubTournamentRegistrationRequestInfo;
using Zevaz::CClubUnionInfo;
using Zevaz::CClubUnionMembershipRequestInfo;

// Fields not named here keep the record's own defaults. A unionId of 0 is how these tests write a
// club outside a union.
CClubInfo club(std::uint32_t id, char role = 'M', std::uint32_t unionId = 0) {
    CClubInfo info;
    info.id = id;
    info.playerRole = static_cast<std::uint8_t>(role);
    info.unionId = unionId;
    return info;
}

// A member without an agent keeps agent id 0, the same value getMemberAgentId gives once a link
// has been removed.
CClubTablePlayerInfoEx member(std::uint32_t playerId, char role = 'M', std::uint32_t agent = 0) {
    CClubTablePlayerInfoEx info;
    info.playerId = playerId;
    info.clubPlayerRole = static_cast<std::uint8_t>(role);
    info.clubAgentPlayerId = agent;
    // The nick goes in together with the id, so a record without a link carries neither.
    if (agent != 0)
        info.clubAgentPlayerNick = "agent";
    return info;
}

// Works for the request records that have a playerId. The order is kept, so a comparison also
// checks the order in which the store lists them.
template <class Record>
std::vector<std::uint32_t> playersOf(const std::vector<Record>& records) {
    std::vector<std::uint32_t> ids;
    for (const Record& record : records)
        ids.push_back(record.playerId);
    return ids;
}

std::vector<std::uint32_t> idsOf(const std::vector<CClubInfo>& clubs) {
    std::vector<std::uint32_t> ids;
    for (const CClubInfo& info : clubs)
        ids.push_back(info.id);
    return ids;
}

using Ids = std::vector<std::uint32_t>;

// The tests call the store directly, without a room or a connection, so whatever changes in it
// comes from the calls in the test body.
class ClubsStoreTest : public ModelTest {
protected:
    CClientDataModel model{options()};
    // A reference into model, so it has to stay declared after it: members are initialised in
    // declaration order.
    CClubsStore& store = model.clubs();

    // Reduces what take(model) hands over to pairs of kind and object id, in posting order, so a
    // test can compare a whole sequence with one EXPECT_EQ.
    std::vector<std::pair<std::int32_t, std::uint32_t>> takeKinds() {
        std::vector<std::pair<std::int32_t, std::uint32_t>> kinds;
        for (const auto& n : take(model))
            kinds.emplace_back(n->kind(), n->objectId());
        return kinds;
    }
};

TEST_F(ClubsStoreTest, ClubsAreHiddenNotDeletedAndRoleUOnlyOnRequest) {
    // A lookup that finds nothing reports no error. It returns a default record with id 0 and role
    // 'X', so an id of 0 is the sign of an unknown club throughout these tests.
    const CClubInfo unknown = store.getClub(9);
    EXPECT_EQ(unknown.id, 0u) << "the caller compares the id it asked for";
    EXPECT_EQ(unknown.playerRole, 'X');

    store.setClub(club(1));
    store.setClub(club(2, 'U'));
    // The flag decides whether clubs with role 'U' are listed: club 2 is missing with false and
    // present with true.
    EXPECT_EQ(idsOf(store.getClubs(false)), Ids{1});
    EXPECT_EQ(idsOf(store.getClubs(true)), (Ids{1, 2}));

    // The table id is stored before the club is hidden, so the checks below can tell hiding from
    // deleting.
    store.setClubTables(1, {10});
    store.hideClub(1);
    EXPECT_EQ(idsOf(store.getClubs(true)), Ids{2});
    EXPECT_EQ(store.getClub(1).id, 1u) << "a hidden club is still there";
    EXPECT_EQ(store.getClubTableIds(1, false), Ids{10});
    // Storing a club clears its hidden mark. Unions behave differently: setUnion leaves a hidden
    // union hidden.
    store.setClub(club(1));
    EXPECT_EQ(idsOf(store.getClubs(true)), (Ids{1, 2})) << "a new record shows it again";
    EXPECT_EQ(store.getClubTableIds(1, false), Ids{10}) << "and keeps its ids";
    // Club 3 was never stored. Showing it reports false, and hiding it must not create an entry,
    // which the id 0 below confirms.
    EXPECT_FALSE(store.showClub(3));
    store.hideClub(3);
    EXPECT_EQ(store.getClub(3).id, 0u);

    // Data for an unknown club creates a bare entry, listed with role 'X'.
    store.setMembers(4, {});
    EXPECT_EQ(store.getClub(4).id, 4u);
    EXPECT_EQ(store.getClub(4).playerRole, 'X');
    // Club 2 is left out for its role 'U'. Role 'X' is not filtered, so the bare club 4 is listed.
    EXPECT_EQ(idsOf(store.getClubs(false)), (Ids{1, 4}));
}

TEST_F(ClubsStoreTest, MembersRolesAndAgents) {
    CClubTablePlayerInfoEx first = member(5, 'M');
    first.playerNick = "first";
    CClubTablePlayerInfoEx second = member(5, 'M');
    second.playerNick = "second";
    // Five records for four players: player 5 comes twice and the later record wins, hence the
    // size of 4. Players 7 and 8 are linked to player 6, who has role 'A'.
    store.setMembers(1, {first, member(6, 'A'), second, member(7, 'M', 6), member(8, 'M', 6)});
    ASSERT_EQ(store.getMembers(1).size(), 4u);
    // Taking returns the record and removes it, so the size drops from 4 to 3 and a second take
    // yields a record with player id 0.
    EXPECT_EQ(store.takeMember(1, 5).playerNick, "second") << "the later record of a player";
    EXPECT_EQ(store.getMembers(1).size(), 3u);
    EXPECT_EQ(store.takeMember(1, 5).playerId, 0u) << "taken once";

    // An agent's role set, even to agent again, unlinks the players it had.
    store.setMemberRole(1, 6, 'A');
    EXPECT_EQ(store.getMemberAgentId(1, 7), 0u);
    EXPECT_EQ(store.getMemberAgentId(1, 8), 0u);
    EXPECT_EQ(store.getMemberRole(1, 6), 'A');
    // Links player 7 again, so that the next step has a link that could be lost.
    store.setMemberAgent(1, 7, 6, "six");
    store.setMemberRole(1, 7, 'O');
    EXPECT_EQ(store.getMemberAgentId(1, 7), 6u) << "a non-agent's role leaves links alone";

    // Member setters add a missing member of a known club; unknown clubs stay unknown.
    store.setMemberCanApproveRequests(1, 9, true);
    EXPECT_TRUE(store.getMemberCanApproveRequests(1, 9));
    // The member was created by the setter above, so its role is still the default 'X'.
    EXPECT_EQ(store.getMemberRole(1, 9), 'X');
    // Club 2 is unknown. Both member setters are ignored, whereas setMembers would have created
    // the club.
    store.setMemberRole(2, 9, 'M');
    store.setMember(2, member(9));
    EXPECT_EQ(store.getClub(2).id, 0u);
    EXPECT_EQ(store.getMemberRole(2, 9), 'X');

    // The list replaces the whole membership, so an empty one removes the remaining members,
    // player 9 among them.
    store.setMembers(1, {});
    EXPECT_TRUE(store.getMembers(1).empty());
}

TEST_F(ClubsStoreTest, BalanceSettersNeverAddAMoneyType) {
    CClubInfo info = club(1);
    // The club's, the player's and the union's balances are separate lists in one record. Three
    // different amounts show up a mix-up between them.
    info.setBalance('R', 100);
    info.setPlayerBalance('R', 200);
    info.setUnionBalance('R', 300);
    store.setClub(info);
    CClubTablePlayerInfoEx paid = member(5);
    paid.setBalance('R', 40);
    // Player 5 has an 'R' entry and player 6 has none, which decides whether setMemberBalance has
    // anything to change.
    store.setMembers(1, {paid, member(6)});

    store.setClubBalance(1, 'R', 101);
    store.setPlayerBalance(1, 'R', 201);
    store.setUnionBalance(1, 'R', 301);
    // The value 999 marks the calls that must have no effect: a money type the record lacks, a
    // member without balances, an unknown club.
    store.setClubBalance(1, 'P', 999);
    store.setMemberBalance(1, 5, 'R', 41);
    store.setMemberBalance(1, 5, 'P', 999);
    store.setMemberBalance(1, 6, 'R', 999);
    store.setClubBalance(2, 'R', 999);

    EXPECT_EQ(store.getClubBalance(1, 'R'), 101);
    EXPECT_EQ(store.getPlayerBalance(1, 'R'), 201);
    EXPECT_EQ(store.getUnionBalance(1, 'R'), 301);
    // A missing money type reads as 0, just like an empty balance, so the size of the list is what
    // proves that no 'P' entry was added.
    EXPECT_EQ(store.getClub(1).balanceList.size(), 1u);
    EXPECT_EQ(store.getClubBalance(1, 'P'), 0);
    EXPECT_EQ(store.getMemberBalance(1, 5, 'R'), 41);
    EXPECT_EQ(store.getMemberBalance(1, 5, 'P'), 0);
    EXPECT_EQ(store.getMemberBalance(1, 6, 'R'), 0);
    EXPECT_EQ(store.getClub(2).id, 0u);

    // A new record replaces the balances it carries.
    info.clearBalance();
    // The record now carries no balances, so the 'R' entry disappears with its 101 instead of
    // surviving from the earlier record.
    store.setClub(info);
    EXPECT_EQ(store.getClubBalance(1, 'R'), 0);
}

TEST_F(ClubsStoreTest, TableIdsOfAClubItsUnionAndEveryClub) {
    store.setClub(club(1, 'M', 50));
    store.setClub(club(2, 'M', 50));
    store.setClub(club(3, 'M'));
    store.setClubTables(1, {10, 11});
    store.setClubTables(2, {20});
    // Table 20 is also in club 2. A table id may stand in more than one club's list, and the
    // removal checks below depend on it.
    store.setClubTables(3, {30, 20});
    // Table 30 is already listed and is not added twice; 31 goes to the end, giving 30, 20, 31.
    store.addClubTable(3, 30);
    store.addClubTable(3, 31);
    store.addClubTable(4, 40);
    EXPECT_EQ(store.getClub(4).id, 0u) << "adding needs a known club";

    EXPECT_EQ(store.getClubTableIds(1, false), (Ids{10, 11}));
    // With true the tables of the union's other clubs join in: 10 and 11 from club 1, then 20 from
    // club 2.
    EXPECT_EQ(store.getClubTableIds(1, true), (Ids{10, 11, 20}));
    EXPECT_EQ(store.getClubTableIds(3, true), store.getClubTableIds(3, false));
    // Club id 0 stands for all clubs. The lists are joined in club id order without removing
    // duplicates, so 20 appears for club 2 and again for club 3.
    EXPECT_EQ(store.getClubTableIds(0, false), (Ids{10, 11, 20, 30, 20, 31}));
    EXPECT_TRUE(store.getClubTableIds(9, true).empty());
    store.hideClub(1);
    EXPECT_EQ(store.getClubTableIds(1, true), Ids{20}) << "a hidden club's own tables are left out";
    EXPECT_EQ(store.getClubTableIds(1, false), (Ids{10, 11}));

    // The result is the id of the club that lost the table, or 0 if none had it. One call removes
    // it from one club, so table 20 takes two calls.
    EXPECT_EQ(store.removeTable(99), 0u);
    EXPECT_EQ(store.removeTable(20), 2u) << "the first club in id order";
    EXPECT_EQ(store.removeTable(20), 3u);
    EXPECT_EQ(store.removeTable(10), 1u) << "hidden clubs too";

    store.setClubTournaments(3, {7, 8});
    store.addClubTournament(3, 8);
    EXPECT_EQ(store.getClubTournamentIds(3, false), (Ids{7, 8}));
    EXPECT_EQ(store.removeTournament(8), 3u);
    EXPECT_EQ(store.getClubTournamentIds(3, false), Ids{7});

    store.setTablePaymentClub(10, 1);
    // A table has one payment club and the later call wins. The record is independent of the
    // clubs' lists: table 10 was removed from club 1 above.
    store.setTablePaymentClub(10, 2);
    store.setTournamentPaymentClub(7, 3);
    EXPECT_EQ(store.getTablePaymentClub(10), 2u);
    EXPECT_EQ(store.getTablePaymentClub(11), 0u);
    EXPECT_EQ(store.getTournamentPaymentClub(7), 3u);
}

TEST_F(ClubsStoreTest, ClearingAnnouncesOnlyClubsThatHeldData) {
    // Discards what was posted so far. The setters that follow post nothing themselves, so the
    // comparison below sees just what clearing posts.
    take(model);
    store.setClub(club(1));
    store.setClubTournaments(1, {7});
    store.setTournamentRegistrationRequests(1, 7, {CClubTournamentRegistrationRequestInfo()});
    store.setClub(club(2));
    // Members are what make club 2 count as holding data. Club 1 has tournament data alone and
    // club 3 has nothing beyond its record.
    store.setMembers(2, {member(5)});
    store.setClub(club(3));
    store.setUnion([] {
        CClubUnionInfo u;
        u.id = 50;
        return u;
    }());
    store.setTablePaymentClub(10, 2);

    store.clearClubs();
    using K = std::pair<std::int32_t, std::uint32_t>;
    // Club 2 gets its kinds in a fixed order, and the list kind 83 with object 0 comes last, after
    // the clubs are done.
    const std::vector<K> expected = {{82, 2}, {84, 2}, {85, 2}, {86, 2},
                                     {87, 2}, {88, 2}, {89, 2}, {83, 0}};
    EXPECT_EQ(takeKinds(), expected);
    EXPECT_TRUE(store.getClubs(true).empty());
    EXPECT_EQ(store.getClub(1).id, 0u) << "a club with tournament data only is deleted unannounced";
    EXPECT_EQ(store.getUnion(50).id, 50u) << "unions stay";
    EXPECT_EQ(store.getTablePaymentClub(10), 2u) << "payment clubs stay";
}

TEST_F(ClubsStoreTest, UnionsRolesAndBalances) {
    CClubUnionInfo u;
    u.id = 50;
    u.unionOwnerClubId = 1;
    u.maxRoleForUnionMembers = 'M';
    u.name = "first";
    store.setUnion(u);
    // Hidden before the second record arrives, to show that setUnion updates the content but not
    // the visibility.
    store.hideUnion(50);
    u.name = "second";
    store.setUnion(u);
    EXPECT_TRUE(store.getUnions().empty()) << "a new record keeps the union hidden";
    EXPECT_EQ(store.getUnion(50).name, "second");
    EXPECT_TRUE(store.showUnion(50));
    EXPECT_EQ(store.getUnions().size(), 1u);
    EXPECT_FALSE(store.showUnion(51));
    EXPECT_EQ(store.getUnion(51).gamePermissionSchema, 'U');

    // Neither '?' is a value the store would give, so an output left unwritten would fail the
    // comparison.
    char owner = '?', max = '?';
    store.getUnionRoles(2, owner, max);
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('X', 'X')) << "unknown club";
    store.setClub(club(2, 'M', 0));
    store.getUnionRoles(2, owner, max);
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('X', 'X')) << "no union";
    store.setClub(club(2, 'M', 60));
    store.getUnionRoles(2, owner, max);
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('X', 'X')) << "union not stored";
    store.setClub(club(2, 'M', 50));
    store.getUnionRoles(2, owner, max);
    // The highest role comes from the union's own record, so it is known before the owner club is.
    // The owner's role needs the record of club 1.
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('X', 'M')) << "owner club unknown";
    store.setClub(club(1, 'O', 50));
    store.getUnionRoles(2, owner, max);
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('O', 'M'));
    store.getUnionRolesOfUnion(50, owner, max);
    EXPECT_EQ(std::make_pair(owner, max), std::make_pair('O', 'M'));

    // The best balance over the union's clubs, hidden ones included, never below 0.
    CClubInfo a = club(1, 'O', 50);
    a.setPlayerBalance('R', -500);
    CClubInfo b = club(2, 'M', 50);
    b.setPlayerBalance('R', -20);
    store.setClub(a);
    store.setClub(b);
    // The best of -500 and -20 is -20, which is raised to 0.
    EXPECT_EQ(store.getPlayerBalanceInUnion(2, 'R'), 0);
    b.setPlayerBalance('R', 70);
    store.setClub(b);
    store.hideClub(2);
    // The question is about club 1, but the answer is the 70 held in club 2, which is hidden.
    EXPECT_EQ(store.getPlayerBalanceInUnion(1, 'R'), 70);
    CClubInfo alone = club(3);
    alone.setPlayerBalance('R', -5);
    store.setClub(alone);
    EXPECT_EQ(store.getPlayerBalanceInUnion(3, 'R'), -5) << "outside a union: its own";
    store.setClub(club(4, 'M', 60));
    EXPECT_EQ(store.getPlayerBalanceInUnion(4, 'R'), 0) << "union not stored";
    EXPECT_EQ(store.getPlayerBalanceInUnion(9, 'R'), 0);

    // A union's member clubs are copies: the club entries do not change.
    store.setUnionMembers(70, {club(8), club(9), club(8, 'O')});
    EXPECT_EQ(store.getUnion(70).id, 70u);
    // Three records give two members: the second record for club 8 replaces the first, which is
    // why the take below returns role 'O'.
    EXPECT_EQ(store.getUnionMembers(70).size(), 2u);
    EXPECT_EQ(store.getClub(8).id, 0u);
    EXPECT_EQ(store.takeUnionMember(70, 8).playerRole, 'O');
    EXPECT_EQ(store.takeUnionMember(70, 8).id, 0u);
    store.setUnionMember(71, club(8));
    // Setting one member needs a known union, while the replace-all call above created union 70.
    EXPECT_EQ(store.getUnion(71).id, 0u);
}

TEST_F(ClubsStoreTest, RequestTablesFollowOnePattern) {
    auto membership = [](std::uint32_t clubId, std::uint32_t playerId, bool reviewed) {
        CClubMembershipRequestInfo r;
        r.clubId = clubId;
        r.playerId = playerId;
        r.reviewed = reviewed;
        return r;
    };
    // Set-one needs the club; replace-all creates it.
    store.setMembershipRequest(membership(1, 5, false));
    EXPECT_EQ(store.getClub(1).id, 0u);
    CClubMembershipRequestInfo later = membership(1, 5, false);
    later.requestText = "later";
    // Player 5 comes twice and keeps the later text. Player 6 is already reviewed, so it counts
    // with true but is left out with false.
    store.setMembershipRequests(1, {membership(1, 5, false), membership(1, 6, true), later});
    EXPECT_EQ(store.getClub(1).id, 1u);
    EXPECT_EQ(playersOf(store.getMembershipRequests(1, false)), Ids{5});
    EXPECT_EQ(store.getMembershipRequests(1, false)[0].requestText, "later");
    EXPECT_EQ(store.countMembershipRequests(1, true), 2u);
    EXPECT_EQ(store.countMembershipRequests(1, false), 1u);
    store.setMembershipRequest(membership(1, 7, false));
    // The open requests are now those of players 5 and 7; player 6 stays reviewed.
    EXPECT_EQ(store.countMembershipRequests(1, false), 2u);
    EXPECT_EQ(store.takeMembershipRequest(1, 9).id, 0u);
    EXPECT_EQ(store.takeMembershipRequest(1, 7).playerId, 7u);
    EXPECT_EQ(store.countMembershipRequests(1, true), 2u);

    // Table participation: an empty replace-all drops the table's requests.
    CClubTableParticipationRequestInfo p;
    p.clubId = 2;
    p.tableId = 30;
    p.playerId = 5;
    EXPECT_FALSE(store.hasUnreviewedTableParticipationRequests(2, 30));
    // Creates club 2, which the set-one call for table 31 below needs.
    store.setTableParticipationRequests(2, 30, {p});
    EXPECT_TRUE(store.hasUnreviewedTableParticipationRequests(2, 30));
    p.playerId = 6;
    p.tableId = 31;
    store.setTableParticipationRequest(p);
    EXPECT_EQ(playersOf(store.getTableParticipationRequests(2, 31, false)), Ids{6});
    // Empties table 30 alone; the request for table 31 stays and is reviewed further down.
    store.setTableParticipationRequests(2, 30, {});
    EXPECT_FALSE(store.hasUnreviewedTableParticipationRequests(2, 30));
    store.setTableParticipationRequests(3, 30, {});
    EXPECT_EQ(store.getClub(3).id, 3u) << "even an empty list creates the club";
    p.reviewed = true;
    // Same club, table and player, so the record is replaced. It is still stored, but no longer
    // counts as unreviewed.
    store.setTableParticipationRequest(p);
    EXPECT_FALSE(store.hasUnreviewedTableParticipationRequests(2, 31));
    EXPECT_EQ(store.takeTableParticipationRequest(2, 31, 6).playerId, 6u);
    EXPECT_TRUE(store.getTableParticipationRequests(2, 31, true).empty());

    // Tournament registrations: keyed by tournament, then player.
    CClubTournamentRegistrationRequestInfo t;
    t.clubId = 2;
    t.tournamentId = 70;
    t.playerId = 5;
    store.setTournamentRegistrationRequests(2, 70, {t});
    t.playerId = 6;
    store.setTournamentRegistrationRequest(t);
    EXPECT_EQ(playersOf(store.getTournamentRegistrationRequests(2, 70, true)), (Ids{5, 6}));
    EXPECT_EQ(store.takeTournamentRegistrationRequest(2, 70, 5).playerId, 5u);
    EXPECT_EQ(store.takeTournamentRegistrationRequest(2, 71, 5).playerId, 0u);

    // Union membership: keyed by club; set-one needs the union.
    CClubUnionMembershipRequestInfo u;
    u.unionId = 50;
    u.clubId = 3;
    store.setUnionMembershipRequest(u);
    EXPECT_EQ(store.getUnion(50).id, 0u);
    store.setUnionMembershipRequests(50, {u});
    u.clubId = 4;
    u.reviewed = true;
    store.setUnionMembershipRequest(u);
    // Club 3's request is open and club 4's is reviewed: one with false, two with true.
    EXPECT_EQ(store.countUnionMembershipRequests(50, false), 1u);
    EXPECT_EQ(store.getUnionMembershipRequests(50, true).size(), 2u);
    EXPECT_EQ(store.takeUnionMembershipRequest(50, 4).clubId, 4u);
    EXPECT_EQ(store.countUnionMembershipRequests(50, true), 1u);
}

TEST_F(ClubsStoreTest, ReadersAndWritersOnTwoThreads) {
    std::thread writer([this] {
        for (std::uint32_t i = 0; i < 2000; ++i) {
            // The ids run from 1 to 7 and repeat: i = 0 gives club 1, i = 6 gives club 7, i = 7
            // gives club 1 again.
            store.setClub(club(i % 7 + 1, 'M', 50));
            store.setMembers(i % 7 + 1, {member(i)});
            store.setClubTables(i % 7 + 1, {i});
            if (i % 100 == 0)
                store.clearClubs();
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // Each list is replaced by a single id, so a reader may meet none (club just created or
        // just cleared) or one, but never a mixture of two.
        for (const CClubInfo& info : store.getClubs(true))
            EXPECT_EQ(store.getClubTableIds(info.id, false).size() <= 1, true);
        // No record here carries an 'R' balance and union 50 is never stored, so 0 is right at
        // whatever moment the read falls.
        EXPECT_EQ(store.getPlayerBalanceInUnion(1, 'R'), 0);
    }
    // Has to come before the test ends: the thread uses the fixture, and destroying a joinable
    // std::thread ends the program.
    writer.join();
    EXPECT_LE(store.getClubs(true).size(), 7u);
}

}  // namespace
}  // namespace vztest
