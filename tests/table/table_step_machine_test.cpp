// The walk over a table's stored history against a recording stand-in for the window and its
// scene: the recorded hold'em hand walks to its end, a busy scene holds the walk until its end
// report, and the seat action texts age, stay for the hand and go with a new game.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "game/events/AnimationEvent.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/window/TableStepMachine.h"
#include "tests/support/hands/RecordedHands.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::gui;

// Records what the walk asks of the window; "animates" the event types it is told to.
struct RecordingView : ITableStepView {
    explicit RecordingView(CGameDataHelperBase& gameData) : helper(gameData) {}

    bool isSceneAnimating() const override { return busy; }
    bool handleInstantEvent(const CClientGameStateBase&, const CAnimationEvent& event) override {
        return event.type == anim::kChangeBet;
    }
    void prepareAnimation(const CAnimationEvent& event) override {
        prepared.push_back(event.type);
        if (animated.count(event.type))
            busy = true;
    }
    void parseGraphicData(bool redraw) override { redraws += redraw ? 1 : 0; }
    void rebuildItems() override { ++rebuilds; }
    void onDrawingGameStateChanged(bool newHand) override {
        ++drawn;
        newHands += newHand ? 1 : 0;
    }
    void onStepped() override { ++stepped; }
    std::uint32_t newestGameKey() const override {
        return helper.dataModel->tablesStore().findGameKey(helper.tableInfo.tableId, 0, false);
    }
    void showSeatAction(std::uint32_t seat, std::int32_t action) override {
        shownActions.push_back({seat, action});
    }
    void showSeatName(std::uint32_t seat, bool shown) override {
        names.push_back({seat, shown ? 1 : 0});
    }
    void redrawSeat(std::uint32_t seat) override { redrawnSeats.push_back(seat); }
    void redrawSeatCards() override { ++cardRedraws; }

    CGameDataHelperBase& helper;
    bool busy = false;
    std::set<std::int32_t> animated;
    std::vector<std::int32_t> prepared;
    int redraws = 0;
    int rebuilds = 0;
    int drawn = 0;
    int newHands = 0;
    int stepped = 0;
    std::vector<std::pair<std::uint32_t, std::int32_t>> shownActions;
    std::vector<std::pair<std::uint32_t, int>> names;
    std::vector<std::uint32_t> redrawnSeats;
    int cardRedraws = 0;
};

class StepMachineTest : public ::testing::Test {
protected:
    StepMachineTest() {
        initEnumConverters();
        vztest::storeHand(model, hand);
        helper = std::make_unique<CGameDataHelper>(hand.table, 0, &model, false);
        helper->resetCursorToStart(hand.states.front().state->gameId);
    }

    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    cdm::CClientDataModel model{cdm::CClientDataModelOptions{}};
    std::unique_ptr<CGameDataHelper> helper;
};

TEST_F(StepMachineTest, WithoutAnimationsTheHandWalksToItsEndInOneCall) {
    RecordingView view(*helper);
    moveToNextStep(*helper, view, false);
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
    EXPECT_GT(view.prepared.size(), 10u);
    EXPECT_EQ(view.rebuilds, 1);  // stopped at the end of the data
    EXPECT_EQ(view.drawn, 1);
    EXPECT_EQ(view.stepped, 1);
    // Nothing more to show: a second walk stops at the end again without a step.
    const std::size_t prepared = view.prepared.size();
    moveToNextStep(*helper, view, false);
    EXPECT_EQ(view.prepared.size(), prepared);
    EXPECT_EQ(view.stepped, 1);
    EXPECT_EQ(helper->drawingState->desk.cards.size(), 5u);
}

TEST_F(StepMachineTest, ABusySceneHoldsTheWalkUntilItsEndReport) {
    RecordingView view(*helper);
    view.animated = {anim::kCardToTable};
    int batches = 0;
    for (int guard = 0; guard < 20; ++guard) {
        moveToNextStep(*helper, view, false);
        if (!view.busy)
            break;
        ++batches;
        const std::size_t prepared = view.prepared.size();
        // While the group runs, a walk does nothing at all.
        moveToNextStep(*helper, view, false);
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

}  // namespace
