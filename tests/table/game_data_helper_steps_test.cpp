#include <gtest/gtest.h>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelperBase;
using Zevaz::gui::tableModelPartsOf;

namespace vztest::gamedatahelpersteps {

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
    CGameDataHelperBase helper(table, 0, tableModelPartsOf(&model), false);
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

// The game a window stands on stays in the store however many newer games its table has (the
// store drops older games past its bound); once the window moves on or goes, it may go.
TEST(GameDataHelperSteps, TheGameTheWindowShowsOutlivesTheStoresBound) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    CGamesStore& games = model.gamesStore();
    const auto playGame = [&](std::uint32_t gameId) {
        CClientGameState state = handState(1, 0, 0);
        state.gameId = gameId;
        games.appendGameState({}, state);
    };
    const std::uint32_t later = kGame + 1;
    const std::uint32_t past = later + CGamesStore::kUnfinishedGamesKeptPerTable + 10;
    CTableInfo table;
    table.tableId = kTable;
    table.seats = 3;
    playGame(kGame);
    {
        CGameDataHelperBase helper(table, 0, tableModelPartsOf(&model), false);
        helper.resetCursorToStart(kGame);
        for (std::uint32_t id = later; id < past; ++id)
            playGame(id);
        EXPECT_GT(games.stepCount(kGame), 0u) << "the shown game stays";
        EXPECT_EQ(games.stepCount(later), 0u) << "an unshown one of its age goes";
        // The window moves on to the newest game: the old one is no longer kept for it.
        helper.resetCursorToStart(past - 1);
        EXPECT_EQ(games.stepCount(kGame), 0u);
        playGame(past);
        EXPECT_GT(games.stepCount(past - 1), 0u);
    }
    // The window gone, its game falls under the bound like any other.
    for (std::uint32_t id = past + 1; id < past + 1 + CGamesStore::kUnfinishedGamesKeptPerTable;
         ++id)
        playGame(id);
    EXPECT_EQ(games.stepCount(past - 1), 0u);
}

}  // namespace vztest::gamedatahelpersteps
