#include <gtest/gtest.h>

#include "datamodel/model/ClientDataModel.h"
#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperBase;

namespace {

constexpr std::uint32_t kTable = 7;
constexpr std::uint32_t kGame = 900;

CClientGameState handState(std::int32_t tableState, std::uint32_t round, std::int64_t bet1) {
    CClientGameState s(3);
    s.gameId = kGame;
    s.tableId = kTable;
    s.tableState = tableState;
    s.roundN = round;
    s.dealerIdx = 0;
    for (std::uint32_t i = 0; i < 3; ++i) {
        s.seats[i].id = 100 + i;
        s.seats[i].stack = 1000;
    }
    s.seats[1].bet = bet1;
    return s;
}

CAnimationEvent bet(std::uint32_t seat, std::int64_t funds) {
    CAnimationEvent e(anim::kChangeBet);
    e.seatIdx = seat;
    e.funds = funds;
    return e;
}

}  // namespace

// The window's walk through a stored hand: each step holds the state before its event, the
// state with the event and the state after it; received states end in an end-state step and
// the history in an end-of-data step. Back steps retrace it.
TEST(GameDataHelperSteps, WalksTheStoredHandOneEventAtATime) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    model.tablesStore().addGameKey(kTable, kGame, 0);
    model.gamesStore().appendGameState({}, handState(1, 0, 0));
    model.gamesStore().appendGameState({bet(1, 20)}, handState(1, 1, 20));

    CTableInfo table;
    table.tableId = kTable;
    table.seats = 3;
    CGameDataHelperBase helper(table, 0, &model, false);
    CClientGameState latest(3);
    ASSERT_TRUE(helper.copyLatestState(latest));
    EXPECT_EQ(latest.seats[1].bet, 20);
    EXPECT_FALSE(helper.copyLatestState(latest, kGame + 1));

    helper.resetCursorToStart(kGame);
    struct Seen {
        std::int32_t type;
        std::int64_t betBefore, betWith, betAfter;
    };
    std::vector<Seen> seen;
    while (helper.stepForward()) {
        helper.showStepEventState();
        EXPECT_TRUE(helper.showingEventState);
        EXPECT_EQ(helper.drawingState, helper.stepEventState());
        seen.push_back({helper.step.event.type, helper.stepBeforeState()->seatAt(1).bet,
                        helper.stepEventState()->seatAt(1).bet,
                        helper.stepAfterState()->seatAt(1).bet});
        helper.showStepAfterState();
        EXPECT_FALSE(helper.showingEventState);
        if (helper.step.event.type == anim::kEndData || seen.size() > 20)
            break;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, anim::kEndData);
    bool sawBet = false;
    for (const Seen& s : seen) {
        if (s.type != anim::kChangeBet)
            continue;
        sawBet = true;
        EXPECT_EQ(s.betBefore, 0);
        EXPECT_EQ(s.betAfter, 20);
    }
    EXPECT_TRUE(sawBet);
    EXPECT_EQ(helper.drawingState->seatAt(1).bet, 20);

    // Back steps retrace whole received states down to the start of the data.
    std::vector<std::int32_t> back;
    while (back.size() < 10 && helper.stepBack()) {
        back.push_back(helper.step.event.type);
        if (helper.step.event.type == anim::kEndData)
            break;
        helper.showStepAfterState();
    }
    EXPECT_EQ(back, (std::vector<std::int32_t>{anim::kEndState, anim::kEndState, anim::kEndData}));
    EXPECT_EQ(helper.drawingState->seatAt(1).bet, 0);
}
