/*
 * Replays recorded hands through the table's data helpers and checks what a table window would
 * draw from them. Four tests put a hand straight into a data model, while the last has a test room
 * send three of the hands and waits until the model has them. In each case a helper built on the
 * model is stepped by a shared walk, which calls the test back at every end state. The callback
 * reads the helper's current drawing state, so checks on a state belong inside it, and what must
 * outlast the walk is collected in locals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/hands/RecordedHands.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelper;
using Zevaz::gui::CGameDataHelperBase;
using Zevaz::gui::CGameDataHelperRummy;
using Zevaz::gui::CTableGraphicsData;
using Zevaz::gui::CTableGraphicsDataRummy;
using Zevaz::gui::tableModelPartsOf;

namespace {

// Walks every game of the hand from its start to the end of its data, as the table window
// does, and returns the number of end-state steps (one per received state) of each game.
std::vector<int> walk(CGameDataHelperBase& helper, const vztest::CRecordedHand& hand,
                      const std::function<void()>& onState) {
    // Only neighbouring states are compared, so the states of one game must stand together: ids 7,
    // 7, 8 give the games 7 and 8, but 7, 8, 7 would walk game 7 twice.
    std::vector<std::uint32_t> games;
    for (const auto& s : hand.states)
        if (games.empty() || games.back() != s.state->gameId)
            games.push_back(s.state->gameId);
    std::vector<int> endStates;
    for (const std::uint32_t game : games) {
        helper.resetCursorToStart(game);
        int ends = 0;
        // The bound of 2000 steps turns a helper that never reaches its end of data into a failed
        // expectation instead of a hung test.
        for (int guard = 0; guard < 2000 && helper.stepForward(); ++guard) {
            // Both halves of the step are shown before the callback runs, so it sees the state as
            // it stands after the step.
            helper.showStepEventState();
            helper.showStepAfterState();
            if (helper.step.event.type == anim::kEndState) {
                ++ends;
                onState();
            }
            if (helper.step.event.type == anim::kEndData)
                break;
        }
        endStates.push_back(ends);
    }
    return endStates;
}

}  // namespace

TEST(RecordedHands, HoldemHandReachesAShowdownWithASidePot) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    vztest::storeHand(model, hand);
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    CTableGraphicsData data(&helper, false);
    std::size_t mostPots = 0;
    bool showdown = false;
    int opponentsShown = 0;
    // The callback keeps maxima and a flag rather than the latest values, so the checks below hold
    // even if the final state no longer has the side pots or the shown cards.
    const std::vector<int> ends = walk(helper, hand, [&] {
        const CClientGameState& s = helper.drawingZevazState();
        mostPots = std::max(mostPots, s.sidePots.size());
        data.updateChipStacks(false);
        EXPECT_EQ(data.betStacks.size(), s.seats.size());
        EXPECT_EQ(data.potStacks.size(), s.sidePots.size());
        if (s.tableState >= 2) {
            showdown = true;
            int shown = 0;
            // Counting starts at seat 1, so known cards at seat 0 can't satisfy the check for a
            // shown opponent.
            for (std::uint32_t i = 1; i < s.seats.size(); ++i)
                shown += s.seats[i].hasKnownCards() ? 1 : 0;
            opponentsShown = std::max(opponentsShown, shown);
        }
    });
    // This must stop the test on failure, because ends[0] is read next and an empty vector has no
    // such element.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GT(ends[0], 5);
    EXPECT_GE(mostPots, 2u);
    EXPECT_TRUE(showdown);
    EXPECT_GE(opponentsShown, 1);
    // Steps go back from the end to the start of the game.
    int back = 0;
    // The step is taken before its type is tested, so the end of data the walk stopped on doesn't
    // end this loop at once.
    while (helper.stepBack() && helper.step.event.type != anim::kEndData && back < 2000)
        ++back;
    EXPECT_GE(back, ends[0]);
}

TEST(RecordedHands, TournamentHandsChangeLevel) {
    const vztest::CRecordedHand& hand = vztest::tournamentLevelChangeHand();
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    vztest::storeHand(model, hand);
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    ASSERT_EQ(hand.levels.size(), 2u);
    std::vector<std::int64_t> bigBlinds;
    std::uint32_t level = 0;
    walk(helper, hand, [&] {
        const CClientGameStateBase& s = *helper.drawingState;
        // The level starts at 0, so the first state with another level counts as a change too. Two
        // levels in the hand therefore give two entries, 20 and then 30, however many states each
        // level lasts.
        if (s.tournLevel != level) {
            level = s.tournLevel;
            // The level's info is matched by game id and handed to the helper before the blind is
            // read; without a match the helper would keep the info it had.
            for (const auto& [game, info] : hand.levels)
                if (game == s.gameId)
                    helper.levelInfo = info;
            bigBlinds.push_back(helper.currentBigBlind());
        }
    });
    EXPECT_EQ(bigBlinds, (std::vector<std::int64_t>{20, 30}));
    EXPECT_FALSE(helper.canTakeSeat(1));  // never at a tournament table
}

TEST(RecordedHands, ChineseHandKeepsTheClientsRowsInStep) {
    const vztest::CRecordedHand& hand = vztest::chineseFHand();
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    vztest::storeHand(model, hand);
    CGameDataHelper helper(hand.table, 0, tableModelPartsOf(&model), false);
    CTableGraphicsData data(&helper, false);
    std::vector<int> placedAfterEach;
    walk(helper, hand, [&] {
        // The arranged cards are brought in step with the new state first; the counts below are
        // read from the result.
        data.syncClientCards();
        placedAfterEach.push_back(data.placedCardCount());
        EXPECT_EQ(data.handCardCount(),
                  static_cast<int>(helper.drawingState->clientSeat().cards.cardCount()));
    });
    // One entry for each received state shows that the walk neither skipped nor repeated one.
    ASSERT_EQ(placedAfterEach.size(), hand.states.size());
    EXPECT_EQ(placedAfterEach.back(), 13);
    EXPECT_EQ(data.arrangedRows[0].size(), 3u);
    EXPECT_EQ(data.arrangedRows[1].size(), 5u);
    EXPECT_EQ(data.arrangedRows[2].size(), 5u);
    EXPECT_FALSE(data.hasPocketCards());
    EXPECT_TRUE(data.collectSeenCards(static_cast<int>(helper.drawingState->gameId)));
    // Each hand is 3 + 5 + 5 = 13 cards, so two make 26.
    EXPECT_EQ(data.seenCards.size(), 26u);  // both hands shown at the end
}

TEST(RecordedHands, RummyHandMergesTheDrawnCard) {
    const vztest::CRecordedHand& hand = vztest::rummyHand();
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    vztest::storeHand(model, hand);
    CGameDataHelperRummy helper(hand.table, 0, tableModelPartsOf(&model), false);
    CTableGraphicsDataRummy data(&helper, false);
    std::vector<std::vector<int>> groups;
    walk(helper, hand, [&] {
        // One data object serves the whole walk, so each update starts from the groups the
        // previous one left. The sizes add up to 13, then 14 with the drawn card, then 13 again
        // after the discard.
        data.updateClientCards(helper.drawingState->clientSeat().cards);
        groups.push_back(data.cardGroups);
    });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(groups[1], (std::vector<int>{4, 4, 5, 1}));  // the drawn card alone
    EXPECT_EQ(groups[2], (std::vector<int>{4, 4, 4, 1}));  // the discard left its group
    EXPECT_NO_THROW(helper.drawingRummyState());
}

// The recorded hands as a game server sends them: the data model stores every state and a
// helper steps the game the same way.
class RecordedHandsFromARoom : public vztest::ModelTest {};

TEST_F(RecordedHandsFromARoom, TheRoomReplaysAHandToTheDataModel) {
    for (const vztest::CRecordedHand* hand :
         {&vztest::holdemSidePotHand(), &vztest::chineseFHand(), &vztest::rummyHand()}) {
        SCOPED_TRACE(hand->name);
        // Each hand gets its own room and model, so nothing carries over. The room is declared
        // first and is therefore destroyed last, after the model and the server reference that use
        // it.
        vztest::CTestRoom game;
        cdm::CClientDataModel model(options());
        cdm::CServerRef server(model.serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        ASSERT_TRUE(vztest::eventually([&] { return server.server()->isReady(); }));
        for (const auto& message : vztest::gameStateMessages(*hand))
            game.push(*message);
        const std::uint32_t gameId = hand->states.back().state->gameId;
        // The messages arrive asynchronously, so the walk has to wait for the last state's round
        // and table state as well as for the full number of steps. The null check comes first
        // because no state may be stored yet.
        ASSERT_TRUE(vztest::eventually([&] {
            const auto last = model.gamesStore().lastState(gameId, false);
            return last && last->roundN == hand->states.back().state->roundN &&
                   last->tableState == hand->states.back().state->tableState &&
                   model.gamesStore().stepCount(gameId) >= hand->states.size();
        }));
        model.tablesStore().addGameKey(hand->table.tableId, gameId, 0);
        CGameDataHelperBase helper(hand->table, 0, tableModelPartsOf(&model), false);
        int states = 0;
        CCardsSet lastCards;
        // The last callback leaves the final cards here, to be compared with the recording as
        // text.
        walk(helper, *hand, [&] {
            ++states;
            lastCards = helper.drawingState->clientSeat().cards;
        });
        EXPECT_GE(states, static_cast<int>(hand->states.size()));
        EXPECT_EQ(lastCards.toString(), hand->states.back().state->clientSeat().cards.toString());
    }
}
