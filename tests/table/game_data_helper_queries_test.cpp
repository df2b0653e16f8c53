/*
 * Checks the answers a table helper gives about the logged-in player's rights, the client's cards,
 * rebuy waits, winning cards and waiting seats. The usual path is the same: fill a data model or
 * pass none, build the helper from a table description, give it a drawing state, then query it.
 * The drawing state supplies seats, cards and bets, while club roles, stored hands and rebuy waits
 * come from the model. Since queries read the state last set, setDrawingState has to come before
 * those that depend on seats.
 */
#include <gtest/gtest.h>

#include <limits>

#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelper;
using Zevaz::gui::tableModelPartsOf;

namespace vztest::gamedatahelperqueries {

// The table's club and the club owning its union are two different clubs, so a role in one can be
// told apart from a role in the other.
constexpr std::uint32_t kTable = 81;
constexpr std::uint32_t kClub = 12;
constexpr std::uint32_t kOwnerClub = 13;
constexpr std::uint32_t kUnion = 5;
constexpr std::uint32_t kPlayer = 700;

// With the default creator of 0 the table has no creator that matches a logged-in player. Tests
// outside the club rules set club back to 0 afterwards.
CTableInfo clubTable(std::uint32_t creator = 0) {
    CTableInfo t;
    t.tableId = kTable;
    t.seats = 6;
    t.club = kClub;
    t.creatorId = creator;
    return t;
}

// Club and union rights of the logged-in player at a club table.
TEST(GameDataHelperQueries, ClubAndUnionRights) {
    struct Case {
        const char* what;
        std::uint32_t player;     // logged in (0: nobody)
        char clubRole;            // the player's role in the table's club
        char ownerRole;           // his role in the union's owner club
        char maxRole;             // the union's highest role for its members
        std::uint8_t permission;  // the union's game permission schema
        // Expected results of isClubManager(), hasUnionRights(false) and hasUnionRights(true), in
        // that order. In these rows strict rights come only together with the plain ones, and
        // managing the table's own club gives no union rights.
        bool manager, unionRights, strictUnionRights;
    };
    // Two ways lead to union rights here: a manager role in the owner club, which passes even the
    // strict question under schema U, or a manager role granted to union members. For the second
    // way the schema decides: O passes only the plain question, M passes both.
    const Case cases[] = {
        {"owner of the club", kPlayer, 'O', 'X', 'X', 'U', true, false, false},
        {"manager of the club", kPlayer, 'M', 'X', 'X', 'U', true, false, false},
        {"plain member", kPlayer, 'P', 'X', 'X', 'U', false, false, false},
        {"not logged in", 0, 'O', 'X', 'X', 'U', false, false, false},
        {"manager of the owner club", kPlayer, 'P', 'M', 'X', 'U', false, true, true},
        {"union members managers, schema O", kPlayer, 'P', 'X', 'M', 'O', false, true, false},
        {"union members managers, schema M", kPlayer, 'P', 'X', 'M', 'M', false, true, true},
    };
    for (const Case& c : cases) {
        // A fresh model for each row keeps roles stored for one case from leaking into the next.
        cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
        model.setPlayerId(c.player);
        CClubInfo club;
        club.id = kClub;
        club.unionId = kUnion;
        model.clubs().setClub(club);
        CClubInfo owner;
        owner.id = kOwnerClub;
        // The role in the owner club travels in the club record itself, whereas the role in the
        // table's club is stored per member further down.
        owner.playerRole = static_cast<std::uint8_t>(c.ownerRole);
        model.clubs().setClub(owner);
        CClubUnionInfo unionInfo;
        unionInfo.id = kUnion;
        unionInfo.unionOwnerClubId = kOwnerClub;
        unionInfo.maxRoleForUnionMembers = static_cast<std::uint8_t>(c.maxRole);
        unionInfo.gamePermissionSchema = c.permission;
        model.clubs().setUnion(unionInfo);
        // With nobody logged in there is no member to give a role to, so the O of that row is not
        // stored and the helper must answer false throughout.
        if (c.player != 0)
            model.clubs().setMemberRole(kClub, c.player, c.clubRole);
        // The helper is built after the model is filled. No other call comes before the checks, so
        // construction alone must bring in the club and its union.
        CGameDataHelper helper(clubTable(), 0, tableModelPartsOf(&model), false);
        EXPECT_EQ(helper.clubInfo.unionId, kUnion) << c.what;
        EXPECT_EQ(helper.unionInfo.unionOwnerClubId, kOwnerClub) << c.what;
        EXPECT_EQ(helper.isClubManager(), c.manager) << c.what;
        EXPECT_EQ(helper.hasUnionRights(false), c.unionRights) << c.what;
        EXPECT_EQ(helper.hasUnionRights(true), c.strictUnionRights) << c.what;
    }

    // This model holds no clubs at all: the creator question needs just the table's club id, its
    // creator id and the logged-in player.
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    model.setPlayerId(kPlayer);
    EXPECT_TRUE(
        CGameDataHelper(clubTable(kPlayer), 0, tableModelPartsOf(&model), false).isTableCreator());
    EXPECT_FALSE(CGameDataHelper(clubTable(kPlayer + 1), 0, tableModelPartsOf(&model), false)
                     .isTableCreator());
    // The creator id still matches, but a table with club 0 belongs to no club, so it has neither
    // a club creator nor union rights.
    CTableInfo plain = clubTable(kPlayer);
    plain.club = 0;
    EXPECT_FALSE(CGameDataHelper(plain, 0, tableModelPartsOf(&model), false).isTableCreator());
    EXPECT_FALSE(CGameDataHelper(plain, 0, tableModelPartsOf(&model), false).hasUnionRights(false));
}

// The client folded and the newest states no longer show his cards: the walk back finds the
// last state that did.
TEST(GameDataHelperQueries, ClientCardsOfTheCurrentGame) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    // Appends one more state of game 40 in which the client sits at seat 0. Only the cards differ
    // between calls, so the stored history reads 8 9, then 8 9, then none.
    const auto stored = [&](const std::vector<CardCode>& cards) {
        CClientGameState s(2);
        s.tableId = kTable;
        s.gameId = 40;
        s.tableState = 1;
        s.clientIdx = 0;
        s.seats[0].id = 1;
        s.seats[0].flags = seat_flags::kDealt | seat_flags::kChanged;
        s.seats[0].cards = CCardsSet(cards);
        model.gamesStore().appendGameState({}, s);
        return s;
    };
    model.tablesStore().addGameKey(kTable, 40, 0);
    stored({8, 9});
    stored({8, 9});
    const CClientGameState folded = stored({});
    CTableInfo table = clubTable();
    table.seats = 2;
    CGameDataHelper helper(table, 0, tableModelPartsOf(&model), false);
    helper.setDrawingState(std::make_shared<CClientGameState>(folded));
    EXPECT_TRUE(helper.clientCardsOfCurrentGame().empty());  // not the client's game
    // Naming game 40 as the client's own is what permits the search. The drawn state has no cards,
    // so 8 and 9 can come only from the earlier stored states.
    helper.clientGameId = 40;
    EXPECT_EQ(helper.clientCardsOfCurrentGame().cards(), (std::vector<CardCode>{8, 9}));
    EXPECT_TRUE(helper.hasHiddenClientCards(0));
    EXPECT_FALSE(helper.hasHiddenClientCards(1));
}

// A rebuy wait belongs to a player's particular entry, not to the player as such, and is reported
// in milliseconds. Seats without a matching wait give -1, which keeps them distinct from a wait
// that has run down to 0.
TEST(GameDataHelperQueries, RebuyWaitAndFinalTable) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    CTableInfo table = clubTable();
    table.club = 0;
    table.tour = 9;
    cdm::CAwaitingRebuyInfo wait;
    wait.tableId = kTable;
    wait.secondsLeft = 30;
    // Only entry 1 of the player is waiting. Seat 2 has pei 1 and matches, while seat 3 has the
    // same player id with pei 0 and does not.
    wait.players[kPlayer] = {1};
    model.tournamentsStore().setAwaitingRebuy(9, wait, model.tournamentTimeNow());
    CGameDataHelper helper(table, 0, tableModelPartsOf(&model), false);
    auto s = std::make_shared<CClientGameState>(6);
    s->seats[2].id = kPlayer;
    s->seats[2].pei = 1;
    s->seats[3].id = kPlayer;
    s->seats[3].pei = 0;  // the same player with another entry
    helper.setDrawingState(s);
    EXPECT_EQ(helper.rebuyWaitTotalMs(), 30000);
    // The model's real clock runs between storing the wait and asking, so the remaining time is
    // checked as a range: at most the full 30000, with five seconds of slack for a slow run.
    EXPECT_GT(helper.rebuyWaitLeftMs(2), 25000);
    EXPECT_LE(helper.rebuyWaitLeftMs(2), 30000);
    EXPECT_EQ(helper.rebuyWaitLeftMs(3), -1);
    EXPECT_EQ(helper.rebuyWaitLeftMs(4), -1);
    EXPECT_EQ(helper.rebuyWaitLeftMs(255), -1);
    EXPECT_FALSE(helper.isFinalTournamentTable());
    EXPECT_FALSE(helper.isSharePrizeShown());

    // A count at the end of the room's range stays the longest wait, never a negative one.
    cdm::CClientDataModel other(cdm::CClientDataModelOptions{});
    // Turned into milliseconds, this many seconds is about a thousand times what an int can hold.
    // The result must stop at the int maximum, and the few milliseconds already elapsed are too
    // small to bring the remaining time below it.
    wait.secondsLeft = std::numeric_limits<std::int32_t>::max();
    other.tournamentsStore().setAwaitingRebuy(9, wait, other.tournamentTimeNow());
    CGameDataHelper longWait(table, 0, tableModelPartsOf(&other), false);
    longWait.setDrawingState(s);
    EXPECT_EQ(longWait.rebuyWaitTotalMs(), std::numeric_limits<int>::max());
    EXPECT_EQ(longWait.rebuyWaitLeftMs(2), std::numeric_limits<int>::max());
}

// Cards of the winning hands on both boards, and the low hand of a split game.
TEST(GameDataHelperQueries, WinningCardsOfSplitGames) {
    // Card codes are rank times 4 plus suit, with rank 0 the two and rank 12 the ace. Both boards
    // therefore show 2, 3, 6, king and ace. Seat 0 holds 4, 5 and two jacks, seat 1 holds 7, 8 and
    // two queens.
    CTableInfo table = clubTable();
    table.club = 0;
    table.seats = 2;
    table.GT = 'P';
    table.PType = 'P';
    table.runItTwiceMode = 'A';
    CGameDataHelper helper(table, 0, {}, false);
    auto s = std::make_shared<CClientGameState>(2);
    s->gameType = 'P';
    s->tableState = 2;
    // A low board: both players can make a low; seat 0 the better one.
    s->desk.cards = {0 * 4 + 0, 1 * 4 + 1, 4 * 4 + 2, 11 * 4 + 3, 12 * 4 + 1};
    // The same ranks in other suits: both boards give the same lows without any card being dealt
    // twice.
    s->desk.secondCards = {0 * 4 + 1, 1 * 4 + 2, 4 * 4 + 3, 11 * 4 + 0, 12 * 4 + 2};
    for (std::uint32_t i = 0; i < 2; ++i) {
        s->seats[i].id = 1 + i;
        s->seats[i].flags = seat_flags::kDealt;
    }
    // With two cards from the hand and three from the board, seat 0 makes 5-4-3-2-A for low, and
    // seat 1 only 8-7-3-2-A.
    s->seats[0].cards = CCardsSet({2 * 4 + 0, 3 * 4 + 0, 9 * 4 + 0, 9 * 4 + 1});
    s->seats[1].cards = CCardsSet({5 * 4 + 0, 6 * 4 + 1, 10 * 4 + 2, 10 * 4 + 3});
    helper.setDrawingState(s);
    gui::CTableGraphicsData data(&helper, false);
    // Seat 0's four and five make its low on both boards.
    EXPECT_TRUE(data.isWinningCard(2 * 4 + 0, 0));
    EXPECT_TRUE(helper.isCardInBestHand(2 * 4 + 0, 255, true, false));
    EXPECT_TRUE(helper.isCardInBestHand(2 * 4 + 0, 255, true, true));
    // Seat 1's queens are in its high hand, not in anybody's low hand.
    EXPECT_TRUE(data.isWinningCard(10 * 4 + 2, 1));
    // Seat 1 plays its 8 and 7 for low, so the queen that counts in its high hand must be refused
    // once the low hand is asked for.
    EXPECT_FALSE(helper.isCardInBestHand(10 * 4 + 2, 1, true, false));
    EXPECT_FALSE(data.isWinningCard(-1, 255));
}

// Covers two questions about the client's own seat, which depend on the game letter, the seat's
// flags, whether it holds cards and whether it is the client's turn.
TEST(GameDataHelperQueries, ClientSeatQuestions) {
    struct Case {
        std::int32_t game;
        std::uint32_t flags;
        bool cards;
        bool clientTurn;
        bool special, waiting;
    };
    // The three H rows isolate the waiting rule: the turn has come, the seat has no cards and it
    // is not marked as dealt. Setting kDealt or taking the turn away makes the answer false.
    const Case cases[] = {
        {'N', 0, true, false, true, false},         // every "N" hand is special
        {'F', 0x800000, true, false, true, false},  // a fantasy hand
        {'F', 0, true, true, false, false},         // Chinese games never wait without cards
        {'H', 0, false, true, false, true},         // his turn came before his cards
        {'H', seat_flags::kDealt, false, true, false, false},
        {'H', 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        CTableInfo t = clubTable();
        t.club = 0;
        t.GT = c.game;
        CGameDataHelper helper(t, 0, {}, false);
        auto s = std::make_shared<CClientGameState>(6);
        s->clientIdx = 1;
        s->seats[1].id = 5;
        s->seats[1].flags = c.flags;
        if (c.cards)
            s->seats[1].cards = CCardsSet({4, 5});
        helper.setDrawingState(s);
        helper.clientTurn = c.clientTurn;
        EXPECT_EQ(helper.isChineseSpecialHand(), c.special) << char(c.game) << c.flags;
        EXPECT_EQ(helper.isClientWaitingWithoutCards(1), c.waiting) << char(c.game) << c.flags;
        // Seat 2 is not the client's, so it is not waiting whatever the row says.
        EXPECT_FALSE(helper.isClientWaitingWithoutCards(2));
    }

    // The call is added on top of the pot and the bets still in front of the seats: 100 + 20 + 40
    // + 40 = 200.
    CGameDataHelper helper(clubTable(), 0, {}, false);
    auto s = std::make_shared<CClientGameState>(6);
    s->desk.m_pot = 100;
    s->seats[0].bet = 20;
    s->seats[3].bet = 40;
    s->callFunds = 40;
    helper.setDrawingState(s);
    EXPECT_EQ(helper.potAfterCall(), 200);
}

}  // namespace vztest::gamedatahelperqueries
