/*
 * Checks the base table helper without a data model: which state it draws, how its clocks run, and
 * what it answers about the client, free seats and blinds. Tests build a six-seat table, hand the
 * helper a shared state and read back its fields or queries. That state is held by pointer, so a
 * test can go on editing it after setDrawingState and the helper sees the change. Time comes from
 * two replaceable sources, a steady clock for the move countdown and a wall clock for pauses and
 * received states.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "table/gamedata/GameDataHelperBase.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperBase;

namespace {

CTableInfo sixSeatTable() {
    CTableInfo table;
    table.tableId = 77;
    table.seats = 6;
    return table;
}

// The returned pointer is to a non-const state, so callers can fill in seats and times before or
// after giving it to a helper.
std::shared_ptr<CClientGameStateBase> stateWithRound(std::uint32_t round) {
    auto state = std::make_shared<CClientGameStateBase>(6);
    state->roundN = round;
    return state;
}

}  // namespace

// A helper must be drawable before any state arrives, so it starts with an empty state sized by
// the table's seat count. The previous round of -1 says that no round has been left yet.
TEST(GameDataHelperBase, NewHelperDrawsAnEmptyTableOfItsSeatCount) {
    CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
    EXPECT_EQ(helper.drawingState->seats.size(), 6u);
    EXPECT_EQ(helper.seatActionMarks, (std::vector<std::pair<int, int>>(6, {0, 0})));
    EXPECT_EQ(helper.previousRound, -1);
    EXPECT_EQ(helper.timeLeftMs, 0);
    EXPECT_EQ(helper.tableInfo.tableId, 77u);
    EXPECT_FALSE(helper.stepForward());  // no data model, no history
}

// Setting a state with a new round records the round being left. The initial empty state has round
// 0, so moving to 2 records 0, repeating 2 leaves that alone, and moving to 3 records 2.
TEST(GameDataHelperBase, PreviousRoundChangesOnlyWithTheRound) {
    CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
    helper.setDrawingState(stateWithRound(2));
    EXPECT_EQ(helper.previousRound, 0);
    helper.setDrawingState(stateWithRound(2));
    EXPECT_EQ(helper.previousRound, 0);
    helper.setDrawingState(stateWithRound(3));
    EXPECT_EQ(helper.previousRound, 2);
}

// Detaching swaps the drawn state for a private copy and returns it. Writing 9 therefore shows in
// the helper, while other holders of the shared state still read 1.
TEST(GameDataHelperBase, DetachingNeverChangesTheSharedState) {
    CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
    const Zevaz::CGameStatePtr shared = stateWithRound(1);
    helper.setDrawingState(shared);
    auto own = helper.detachDrawingState();
    own->roundN = 9;
    EXPECT_EQ(shared->roundN, 1u);
    EXPECT_EQ(helper.drawingState->roundN, 9u);
}

// In the first two rows 15 seconds become 13, but 4 become 2, which is under the minimum of three
// and gives 0. The last row has the short time too, yet its time bank of 10 lets the 2 seconds
// stand whole.
TEST(GameDataHelperBase, MoveTimeTable) {
    struct Case {
        std::uint32_t secPerMove;
        std::uint32_t timeBank;
        std::uint32_t active;
        std::uint32_t activeFlags;
        int expected;
    };
    const Case cases[] = {
        {15, 0, 1, 0, 13000},                         // two seconds kept back
        {4, 0, 1, 0, 0},                              // below three seconds: no clock
        {15, 30, 1, 0x40000000, 15000},               // the seat's own time bank clock
        {15, 30, 1, 0x40000000 | 0x20000000, 17000},  // time bank running: two more
        {2, 10, 255, 0, 2000},                        // kept: the time bank is not 0
    };
    for (const Case& c : cases) {
        CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
        auto state = stateWithRound(0);
        state->secPerMove = c.secPerMove;
        state->secTimeBank = c.timeBank;
        state->activeIdx = c.active;
        // An active index of 255 means no seat is acting, so there is no seat to put flags on.
        if (c.active < 6)
            state->seatAt(c.active).flags = c.activeFlags;
        helper.setDrawingState(state);
        EXPECT_EQ(helper.moveTimeMs(), c.expected) << c.secPerMove << " " << c.timeBank;
    }
}

TEST(GameDataHelperBase, ClocksCountDownAndNeverGoNegative) {
    CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
    auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
    // Both clock functions capture local variables by reference, so advancing now or wall moves
    // the helper's time without any real waiting.
    helper.steadyNow = [&] { return now; };
    std::int64_t wall = 1000;
    helper.wallNow = [&] { return wall; };

    // The total has to be set before the restart, and timeLeftMs is refreshed by updateTimeLeft().
    // After 1.2 seconds 5000 becomes 3800. After 11.2 seconds the difference would be negative and
    // is held at 0.
    helper.timeTotalMs = 5000;
    helper.restartMoveTimer();
    now += std::chrono::milliseconds(1200);
    helper.updateTimeLeft();
    EXPECT_EQ(helper.timeLeftMs, 3800);
    now += std::chrono::seconds(10);
    helper.updateTimeLeft();
    EXPECT_EQ(helper.timeLeftMs, 0);

    auto state = stateWithRound(0);
    state->pausedSec = 30;
    state->activeIdx = 2;
    helper.setDrawingState(state);
    // The active seat's remaining time is the helper's own countdown.
    helper.timeLeftMs = 1234;
    EXPECT_EQ(helper.remainingMoveTimeMs(2), 1234);
    // With 255, no particular seat is asked for and the answer is the same countdown as for the
    // active seat.
    EXPECT_EQ(helper.remainingMoveTimeMs(255), 1234);
    // Another seat acting beside it counts down from the state's own figures: the move time,
    // less the seat's elapsed seconds and the seconds since the state was received.
    state->secPerMove = 20;
    state->seatAt(4).handAuxValue = 5;
    // The receive time is kept as UTC text, so the fake wall time of 1000 is formatted with
    // gmtime_r. Three seconds later seat 4 has 20 - 5 - 3 = 12 seconds left.
    const std::time_t received = static_cast<std::time_t>(wall);
    std::tm utc{};
    gmtime_r(&received, &utc);
    state->receivedAt = formatDateTime(utc);
    wall += 3;
    EXPECT_EQ(helper.remainingMoveTimeMs(4), 12000);
    wall -= 3;
    // The pause is measured from the wall time at this call: 12 seconds later 30 - 12 = 18 remain,
    // and after 72 seconds the result stops at 0. Once cleared, there is no start to count from
    // and the full 30 is reported again.
    helper.startPause();
    wall += 12;
    EXPECT_EQ(helper.pauseSecondsLeft(), 18);
    wall += 60;
    EXPECT_EQ(helper.pauseSecondsLeft(), 0);
    helper.clearPause();
    EXPECT_EQ(helper.pauseSecondsLeft(), 30);
}

// Being in the hand takes a seat, the dealt flag without the sitting-out bit, and a table state in
// which the hand is still running. The state is passed in, so it need not be the drawn one.
TEST(GameDataHelperBase, ClientInHandAndToAct) {
    CGameDataHelperBase helper(sixSeatTable(), 0, {}, false);
    auto state = stateWithRound(1);
    EXPECT_FALSE(helper.isClientInHand(*state, false));  // not seated
    state->clientIdx = 3;
    state->tableState = 2;
    state->seatAt(3).flags = 0x2;
    EXPECT_TRUE(helper.isClientInHand(*state, false));
    state->seatAt(3).flags = 0x3;  // dealt but sitting out
    EXPECT_FALSE(helper.isClientInHand(*state, false));
    state->seatAt(3).flags = 0x2;
    state->tableState = 4;
    EXPECT_FALSE(helper.isClientInHand(*state, false));
    state->tableState = 2;

    state->activeIdx = 3;
    state->availableActions = {1};
    helper.setDrawingState(state);
    // Set after the state so that this value is the one tested. Even on the client's turn with an
    // action available, no time left means he can no longer act.
    helper.timeLeftMs = 500;
    EXPECT_TRUE(helper.isClientToAct());
    EXPECT_TRUE(helper.isClientSeat(3));
    EXPECT_FALSE(helper.isClientSeat(255));
    helper.timeLeftMs = 0;
    EXPECT_FALSE(helper.isClientToAct());
}

// An update may carry the mix itself, '#', in place of a game. The helper keeps the game type and
// limit it already has, and still takes over other fields such as the name.
TEST(GameDataHelperBase, MixedTableKeepsTheGameBeingDealt) {
    CTableInfo table = sixSeatTable();
    table.GT = 'O';
    table.PType = 'P';
    CGameDataHelperBase helper(table, 0, {}, false);
    CTableInfo update = table;
    update.GT = '#';
    update.PType = 'L';
    update.name = "Mix";
    helper.updateTableInfo(update);
    EXPECT_EQ(helper.tableInfo.GT, 'O');
    EXPECT_EQ(helper.tableInfo.PType, 'P');
    EXPECT_EQ(helper.tableInfo.name, "Mix");
}

// A seat is open if it is empty or its player is leaving, provided the index is within the table,
// the client has no seat yet and the table is not a tournament one.
TEST(GameDataHelperBase, CanTakeSeat) {
    auto state = stateWithRound(0);
    state->seats[1].id = 42;  // taken
    state->seats[2].id = 43;  // taken, its player leaving
    state->seats[2].flags = 0x100;
    CGameDataHelperBase cash(sixSeatTable(), 0, {}, false);
    cash.setDrawingState(state);
    EXPECT_TRUE(cash.canTakeSeat(0));
    EXPECT_FALSE(cash.canTakeSeat(1));
    EXPECT_TRUE(cash.canTakeSeat(2));
    EXPECT_FALSE(cash.canTakeSeat(255));
    // Beyond the table's six seats, below the "no seat" marks.
    for (std::uint32_t beyond : {6u, 7u, 254u, 256u})
        EXPECT_FALSE(cash.canTakeSeat(beyond)) << beyond;

    CTableInfo tournamentTable = sixSeatTable();
    tournamentTable.tour = 3;
    CGameDataHelperBase tournament(tournamentTable, 0, {}, false);
    tournament.setDrawingState(state);
    EXPECT_FALSE(tournament.canTakeSeat(0));

    // A copy, because the first state is also held by the tournament helper. Seat 0 is still empty
    // here, so only the client's own seat at 4 can cause the refusal.
    auto seated = std::make_shared<CClientGameStateBase>(*state);
    seated->clientIdx = 4;
    cash.setDrawingState(seated);
    EXPECT_FALSE(cash.canTakeSeat(0));
}

TEST(GameDataHelperBase, CurrentBlindsFallBackToTheTable) {
    CTableInfo t = sixSeatTable();
    t.tour = 3;
    t.smallBlind = 10;
    t.bigBlind = 20;
    CGameDataHelperBase helper(t, 0, {}, false);
    // No level known: the blinds of the table's rules (fixed limit 10/20 blinds 5/10).
    EXPECT_EQ(helper.currentBigBlind(), helper.gameParameters.bigBlind);
    EXPECT_EQ(helper.currentSmallBlind(), helper.gameParameters.smallBlind);
    // Without this check, the two comparisons above would also pass if both sides were zero.
    EXPECT_GT(helper.currentBigBlind(), 0);
    // Once the level carries its own blinds they take precedence over those of the table.
    helper.levelInfo.bigBlind = 400;
    helper.levelInfo.smallBlind = 200;
    EXPECT_EQ(helper.currentBigBlind(), 400);
    EXPECT_EQ(helper.currentSmallBlind(), 200);
}
