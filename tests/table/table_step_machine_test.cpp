// The walk over a table's stored history against a recording stand-in for the window and its
// scene: the recorded hold'em hand walks to its end, a busy scene holds the walk until its end
// report, a table behind the room draws the rest at once, the seat action texts age, stay for
// the hand and go with a new game, and a step that cannot be rebuilt from the stored states is
// left once for the newest one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/window/TableStepMachine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hands/RecordedHands.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::gui;

// Records what the walk asks of the window; "animates" the event types it is told to.
struct RecordingView : ITableStepRules, ITableStepDrawing, ITableSeatTexts {
    explicit RecordingView(CGameDataHelperBase& gameData) : helper(gameData) {}

    bool isSceneAnimating() const override { return busy; }
    bool isBehindTheRoom() const override { return behind; }
    void beforeStep() override {}
    bool isStepByStep() const override { return false; }
    bool canLoadNextGame() const override { return true; }
    void requestTableAgain() override { ++refetches; }
    bool handleInstantEvent(const CClientGameStateBase&, const CAnimationEvent& event) override {
        return event.type == anim::kChangeBet;
    }
    void prepareAnimation(const CAnimationEvent& event) override {
        prepared.push_back(event.type);
        if (animated.count(event.type))
            busy = true;
    }
    void showEventAtOnce(const CAnimationEvent& event) override { atOnce.push_back(event.type); }
    void parseGraphicData(bool redraw) override { redraws += redraw ? 1 : 0; }
    void rebuildItems() override { ++rebuilds; }
    void onDrawingGameStateChanged(bool newHand) override {
        ++drawn;
        newHands += newHand ? 1 : 0;
    }
    void onStepped() override { ++stepped; }
    std::uint32_t newestGameKey() const override {
        return helper.modelParts.tablesStore->findGameKey(helper.tableInfo.tableId, 0, false);
    }
    void showSeatAction(std::uint32_t seat, std::int32_t action, std::int64_t count) override {
        shownActions.push_back({seat, action});
        counts.push_back(count);
    }
    void showSeatName(std::uint32_t seat, bool shown) override {
        names.push_back({seat, shown ? 1 : 0});
    }
    void redrawSeat(std::uint32_t seat) override { redrawnSeats.push_back(seat); }
    void redrawSeatCards() override { ++cardRedraws; }

    CGameDataHelperBase& helper;
    bool busy = false;
    bool behind = false;
    std::set<std::int32_t> animated;
    std::vector<std::int32_t> prepared;
    std::vector<std::int32_t> atOnce;
    int redraws = 0;
    int rebuilds = 0;
    int drawn = 0;
    int newHands = 0;
    int stepped = 0;
    std::vector<std::pair<std::uint32_t, std::int32_t>> shownActions;
    std::vector<std::int64_t> counts;
    std::vector<std::pair<std::uint32_t, int>> names;
    std::vector<std::uint32_t> redrawnSeats;
    int cardRedraws = 0;
    int refetches = 0;
};

// One walk with the view as its rules and its drawing.
bool walk(CGameDataHelperBase& helper, RecordingView& view, bool force,
          int stepLimit = kStepsPerWalk) {
    return moveToNextStep(helper, view, view, force, stepLimit);
}

class StepMachineTest : public ::testing::Test {
protected:
    StepMachineTest() {
        initEnumConverters();
        vztest::storeHand(model, hand);
        helper = std::make_unique<CGameDataHelper>(hand.table, 0, tableModelPartsOf(&model), false);
        helper->resetCursorToStart(hand.states.front().state->gameId);
    }

    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
};

TEST_F(StepMachineTest, WithoutAnimationsTheHandWalksToItsEndInOneCall) {
    RecordingView view(*helper);
    walk(*helper, view, false);
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
    EXPECT_GT(view.prepared.size(), 10u);
    EXPECT_EQ(view.rebuilds, 1);  // stopped at the end of the data
    EXPECT_EQ(view.drawn, 1);
    EXPECT_EQ(view.stepped, 1);
    // Nothing more to show: a second walk stops at the end again without a step.
    const std::size_t prepared = view.prepared.size();
    walk(*helper, view, false);
    EXPECT_EQ(view.prepared.size(), prepared);
    EXPECT_EQ(view.stepped, 1);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
}

// One walk takes a bounded number of steps: a long history is drawn in turns, the state reached
// shown at each, and the next walk goes on where the last one stopped.
TEST_F(StepMachineTest, ALongWalkStopsAtItsStepLimitAndGoesOnAtTheNextWalk) {
    RecordingView whole(*helper);
    EXPECT_FALSE(walk(*helper, whole, false));
    const std::size_t events = whole.prepared.size();
    ASSERT_GT(events, 10u);

    helper->resetCursorToStart(hand.states.front().state->gameId);
    RecordingView view(*helper);
    int walks = 0;
    while (walk(*helper, view, false, 4)) {
        ++walks;
        ASSERT_LT(walks, 1000) << "the walk never ended";
        EXPECT_EQ(view.drawn, walks) << "each turn draws the state it reached";
        EXPECT_EQ(view.redraws, walks);
    }
    EXPECT_GT(walks, 2);
    EXPECT_EQ(view.prepared, whole.prepared) << "the turns took every step, each once";
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
    EXPECT_EQ(view.rebuilds, 1);  // stopped at the end of the data once
}

TEST_F(StepMachineTest, ABusySceneHoldsTheWalkUntilItsEndReport) {
    RecordingView view(*helper);
    view.animated = {anim::kCardToTable};
    int batches = 0;
    for (int guard = 0; guard < 20; ++guard) {
        walk(*helper, view, false);
        if (!view.busy)
            break;
        ++batches;
        const std::size_t prepared = view.prepared.size();
        // While the group runs, a walk does nothing at all.
        walk(*helper, view, false);
        EXPECT_EQ(view.prepared.size(), prepared);
        // The state during the event is drawn until the end report applies the state after.
        EXPECT_TRUE(helper->showingEventState);
        view.busy = false;
        helper->showStepAfterState();
    }
    // Flop, turn and river each held the walk once.
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
}

// Behind the room the walk draws the rest of the hand in one call, the events that animate
// included, and animates none of them.
TEST_F(StepMachineTest, BehindTheRoomTheWalkDrawsTheRestAtOnce) {
    RecordingView view(*helper);
    view.animated = {anim::kCardToPlayer, anim::kCardToTable, anim::kBetsToPot};
    view.behind = true;
    walk(*helper, view, false);
    EXPECT_FALSE(view.busy);
    EXPECT_TRUE(view.prepared.empty());
    EXPECT_GT(std::count(view.atOnce.begin(), view.atOnce.end(), anim::kCardToTable), 2);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
    EXPECT_EQ(view.rebuilds, 1);
    EXPECT_EQ(view.drawn, 1);
}

TEST_F(StepMachineTest, SeatActionTextsAgeAndGiveTheNameBack) {
    RecordingView view(*helper);
    CAnimationEvent call(anim::kPlayerAction);
    call.seatIdx = 2;
    call.action = 3;
    // A second seat in the extra list: action first, seat second.
    call.extraValues = {1, 4, 0, 0};
    ASSERT_TRUE(showSeatActions(*helper, view, call));
    EXPECT_EQ(view.shownActions,
              (std::vector<std::pair<std::uint32_t, std::int32_t>>{{2, 3}, {4, 1}}));
    EXPECT_EQ(view.names, (std::vector<std::pair<std::uint32_t, int>>{{2, 0}, {4, 0}}));
    // Four ticks of 500 ms keep the texts; the fifth (2500 ms) gives the names back.
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_TRUE(ageSeatActions(*helper, view)) << tick;
    EXPECT_FALSE(ageSeatActions(*helper, view));
    EXPECT_EQ(helper->seatActionMarks[2].first, 0);
    EXPECT_EQ(helper->seatActionMarks[4].first, 0);
    EXPECT_EQ(view.redrawnSeats, (std::vector<std::uint32_t>{2, 4}));
    EXPECT_EQ(view.names.back(), (std::pair<std::uint32_t, int>{4, 1}));
}

// A draw tells how many cards the seat changes (the event's amount); the seats of the extra
// list and other actions carry no count.
TEST_F(StepMachineTest, ADrawShowsTheNumberOfCardsChanged) {
    RecordingView view(*helper);
    CAnimationEvent draw(anim::kPlayerAction);
    draw.seatIdx = 3;
    draw.action = 18;
    draw.funds = 3;
    ASSERT_TRUE(showSeatActions(*helper, view, draw));
    CAnimationEvent bet(anim::kPlayerAction);
    bet.seatIdx = 1;
    bet.action = 2;
    bet.funds = 40;
    bet.extraValues = {18, 4, 0, 0};
    ASSERT_TRUE(showSeatActions(*helper, view, bet));
    EXPECT_EQ(view.shownActions,
              (std::vector<std::pair<std::uint32_t, std::int32_t>>{{3, 18}, {1, 2}, {4, 18}}));
    EXPECT_EQ(view.counts, (std::vector<std::int64_t>{3, 0, 0}));
}

TEST_F(StepMachineTest, ADeclinedStraddleShowsNothing) {
    RecordingView view(*helper);
    CAnimationEvent decline(anim::kPlayerAction);
    decline.seatIdx = 1;
    decline.action = 26;
    EXPECT_FALSE(showSeatActions(*helper, view, decline));
    EXPECT_TRUE(view.shownActions.empty());
    EXPECT_TRUE(view.names.empty());
    // A seat the table does not have is passed over.
    CAnimationEvent outside(anim::kPlayerAction);
    outside.seatIdx = 40;
    outside.action = 1;
    EXPECT_TRUE(showSeatActions(*helper, view, outside));
    EXPECT_TRUE(view.shownActions.empty());
}

TEST_F(StepMachineTest, HandLongActionsStayAcrossRoundsAndGoWithANewGame) {
    RecordingView view(*helper);
    CClientGameStateBase running(6);
    running.tableState = 1;
    helper->seatActionMarks[0] = {1, 0};  // fold
    helper->seatActionMarks[1] = {7, 0};  // big blind
    helper->seatActionMarks[2] = {3, 0};  // call
    for (std::uint32_t seat = 0; seat < 3; ++seat)
        clearSeatAction(*helper, view, running, seat, false);
    EXPECT_EQ(helper->seatActionMarks[0].first, 1);
    EXPECT_EQ(helper->seatActionMarks[1].first, 7);
    EXPECT_EQ(helper->seatActionMarks[2].first, 0);
    // Between hands nothing stays.
    CClientGameStateBase waiting(6);
    EXPECT_TRUE(clearSeatAction(*helper, view, waiting, 0, false));
    // A new game clears every seat whatever the stored state.
    EXPECT_TRUE(clearSeatActionsForNewRound(*helper, view, true, false));
    EXPECT_EQ(helper->seatActionMarks[1].first, 0);
    EXPECT_FALSE(clearSeatActionsForNewRound(*helper, view, true, false));
}

// Updates doubled or lost on their way, as a room's hiccup or a reconnect can leave them: the
// second copy of a hand's payout finds the pot already paid, and after a lost raise (the raiser's
// seat then sent as unchanged, so kept from before the raise) the raise's excess comes back from
// a pot that never held it. Neither step can be rebuilt; each is said once, with the table, hand
// and event, and the walk goes on from the newest stored state instead of trying it again.
class StepMachineRecoveryTest : public ::testing::Test {
protected:
    StepMachineRecoveryTest() { initEnumConverters(); }

    void receive(const vztest::CRecordedState& s) {
        model.tablesStore().addGameKey(hand.table.tableId, s.state->gameId, 0);
        model.gamesStore().appendGameState(s.events, *s.state);
    }

    // The state as the client reads it when the seat comes as unchanged.
    static vztest::CRecordedState sentUnchanged(const vztest::CRecordedState& s,
                                                std::uint32_t seat) {
        auto state =
            std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s.state));
        state->seats[seat] = CClientSeat();
        state->seats[seat].id = 1;
        return {s.events, state};
    }

    static bool raisesForTheClient(const vztest::CRecordedState& s) {
        for (const CAnimationEvent& event : s.events)
            if (event.type == anim::kChangeBet && event.seatIdx == s.state->clientIdx)
                return true;
        return false;
    }

    void expectShowing(const CClientGameStateBase& last) {
        const CClientGameStateBase& shown = *helper.drawingState;
        EXPECT_EQ(shown.gameId, last.gameId);
        EXPECT_EQ(shown.tableState, last.tableState);
        ASSERT_EQ(shown.seats.size(), last.seats.size());
        for (std::size_t seat = 0; seat < shown.seats.size(); ++seat)
            EXPECT_EQ(shown.seats[seat].stack, last.seats[seat].stack) << seat;
    }

    const vztest::CRecordedHand& hand = vztest::holdemTwoHands();
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    CGameDataHelper helper{hand.table, 0, tableModelPartsOf(&model), false};
    RecordingView view{helper};
};

TEST_F(StepMachineRecoveryTest, AStepThatCannotBeShownIsSaidOnceAndTheNewestStateShown) {
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t second = hand.states.back().state->gameId;
    ASSERT_NE(first, second);
    const auto countOf = [&](std::int32_t type) {
        return std::count(view.prepared.begin(), view.prepared.end(), type);
    };
    vztest::LogCapture log;

    // The first hand, its payout received twice.
    const std::vector<const vztest::CRecordedState*> firstHand = vztest::statesOfGame(hand, first);
    for (const vztest::CRecordedState* s : firstHand)
        receive(*s);
    receive(*firstHand.back());
    walk(helper, view, false);
    expectShowing(*firstHand.back()->state);
    // The steps before the failed one played as ever: the first copy's payout among them.
    EXPECT_GT(countOf(anim::kPotToPlayer), 0);
    EXPECT_GT(countOf(anim::kCardToTable), 2);
    const std::string said = log.captured();
    EXPECT_EQ(log.count("cannot show"), 1) << said;
    EXPECT_NE(said.find("table 501"), std::string::npos) << said;
    EXPECT_NE(said.find("game 7001"), std::string::npos) << said;
    EXPECT_NE(said.find("(type 7"), std::string::npos) << said;
    EXPECT_NE(said.find("funds > m_pot"), std::string::npos) << said;
    // Nothing is tried again, however often the window walks.
    const std::size_t prepared = view.prepared.size();
    for (int again = 0; again < 5; ++again)
        walk(helper, view, false);
    EXPECT_EQ(view.prepared.size(), prepared);
    EXPECT_EQ(log.count("cannot show"), 1);

    // The second hand, the client's raise lost; his seat then comes as unchanged until the
    // hand's last update gives the raise's excess back.
    const std::vector<const vztest::CRecordedState*> secondHand =
        vztest::statesOfGame(hand, second);
    bool lost = false;
    for (const vztest::CRecordedState* s : secondHand) {
        if (!lost && raisesForTheClient(*s)) {
            lost = true;
            continue;
        }
        receive(lost && s != secondHand.back() ? sentUnchanged(*s, hand.clientSeat) : *s);
    }
    ASSERT_TRUE(lost);
    const std::int64_t deals = countOf(anim::kCardToPlayer);
    walk(helper, view, false);
    expectShowing(*secondHand.back()->state);
    EXPECT_GT(countOf(anim::kCardToPlayer), deals);  // the new hand was dealt on the table
    EXPECT_EQ(log.count("cannot show"), 2) << log.captured();
    EXPECT_EQ(log.count("cannot show game 7002"), 1) << log.captured();
    for (int again = 0; again < 5; ++again)
        walk(helper, view, false);
    EXPECT_EQ(log.count("cannot show"), 2);
    expectShowing(*secondHand.back()->state);
}

// Where the walk goes on after a failed step: a table at the newest state of its newest game
// (its own when the store lacks that one), a replay at the end of the failed entry; each at a
// stored state, whose step replays no event.
TEST_F(StepMachineRecoveryTest, TheFailedStepIsLeftForAStoredState) {
    for (const vztest::CRecordedState& s : hand.states)
        receive(s);
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t second = hand.states.back().state->gameId;
    const auto entries = [&](std::uint32_t game) {
        return static_cast<std::uint32_t>(model.gamesStore().stepCount(game));
    };
    struct Case {
        bool replay;
        std::uint32_t newest;
        std::uint32_t game;
        std::uint32_t entry;
    };
    for (const Case& c :
         {Case{false, second, second, entries(second) - 1},
          Case{false, 0, first, entries(first) - 1}, Case{false, 99, first, entries(first) - 1},
          Case{true, second, first, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.replay << " " << c.newest);
        CGameDataHelper walker(hand.table, 0, tableModelPartsOf(&model), c.replay);
        walker.resetCursorToStart(first);
        walker.historyCursor.stateIndex = 3;
        walker.historyCursor.eventIndex = 1;
        ASSERT_TRUE(walker.skipUnplayableStep(c.newest));
        EXPECT_EQ(walker.historyCursor.gameKey, c.game);
        EXPECT_EQ(walker.historyCursor.stateIndex, c.entry);
        ASSERT_TRUE(walker.stepForward());
        EXPECT_EQ(walker.step.event.type, anim::kEndState);
        const CGameRecord* record = model.gamesStore().findGameRecord(c.game);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(walker.step.stateAfter, record->steps[c.entry]->getState(c.replay));
    }
    // A game the store does not hold leaves nothing to go on from.
    CGameDataHelper lostGame(hand.table, 0, tableModelPartsOf(&model), false);
    lostGame.resetCursorToStart(4242);
    EXPECT_FALSE(lostGame.skipUnplayableStep(0));
    EXPECT_EQ(lostGame.historyCursor.gameKey, 4242u);
}

}  // namespace
