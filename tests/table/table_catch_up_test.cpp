// A table behind the room: the room's records arrive faster than the table's animations play
// them. The player's turn waiting among them, or the oldest one two seconds old, has the table
// draw what waits at once, and the move clock counts from when the room sent its seconds left;
// a record that arrives while a fresh one still animates waits for it, as at a human pace.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "../services/notification_test_support.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/table/base_skins.h"

namespace vztest::catchup {

using namespace Zevaz;
using std::chrono::milliseconds;

bool isClientsTurn(const CClientGameStateBase& state) {
    return state.clientIdx != kNoSeat && state.clientIdx == state.activeIdx &&
           !state.availableActions.empty();
}

class CatchUpTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    CatchUpTest() {
        initEnumConverters();
        const std::vector<CRecordedState>& states = hand.states;
        for (std::size_t i = 1; i < states.size() && turn == 0; ++i)
            if (isClientsTurn(*states[i].state) && states[i].state->secRemains > 0)
                turn = i;
        openTable();
    }

    ~CatchUpTest() override { closeTable(); }

    // The table's window, with the animations on, over a data model that has none of the
    // hand yet.
    void openTable() {
        closeTable();
        pump.reset();
        model = std::make_unique<cdm::CClientDataModel>(cdm::CClientDataModelOptions{});
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        m_lastGame = 0;
        window =
            std::make_unique<forms::CTableDialog>(model.get(), pump.get(), nullptr, hand.table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, true);
        window->openTable(hand.table, 0, false);
        window->createTopLevel(nullptr);
        window->gameData()->steadyNow = [this] { return m_start + m_now; };
    }

    void closeTable() {
        if (window && window->isCreated())
            window->destroyWindow();
        window.reset();
    }

    // The room's record i comes off the wire at `at` on the test clock; the window is told of
    // it `handled` later, as the pump hands it on.
    void arrive(std::size_t i, milliseconds at, milliseconds handled = milliseconds(0)) {
        const CRecordedState& record = hand.states[i];
        auto state = record.state->clone();
        state->receivedSteady = m_start + at;
        if (state->gameId != 0 && state->gameId != m_lastGame) {
            m_lastGame = state->gameId;
            model->tablesStore().addGameKey(hand.table.tableId, m_lastGame, 0);
        }
        model->gamesStore().appendGameState(record.events, *state);
        m_now = at + handled;
        cdm::CNotification updated(cdm::ntGameUpdated, hand.table.tableId);
        window->onNotification(&updated);
    }

    // Records one after the other, 300 ms apart from `first`, until the table animates one;
    // the index of the next record, or 0 when none animated before the player's turn.
    std::size_t arriveUntilAnimating(std::size_t first, milliseconds& at) {
        for (std::size_t i = first; i < turn; ++i) {
            arrive(i, at);
            at += milliseconds(300);
            if (window->binding().isSceneAnimating())
                return i + 1;
        }
        return 0;
    }

    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    std::unique_ptr<forms::CTableDialog> window;
    std::size_t turn = 0;  // the first record in which the player may act
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    milliseconds m_now{0};
    std::uint32_t m_lastGame = 0;
};

// A record that arrives while an earlier one animates: the animation plays on unless the
// earlier record is two seconds old by then.
TEST_F(CatchUpTest, ARecordWaitsForAFreshAnimationAndNotForAnOldOne) {
    ASSERT_TRUE(window->isCreated());
    ASSERT_GT(turn, 2u);
    const struct {
        milliseconds late;
        bool drawnAtOnce;
    } cases[] = {{milliseconds(300), false},
                 {gui::CGameDataHelperBase::kBehindTheRoom - milliseconds(1), false},
                 {gui::CGameDataHelperBase::kBehindTheRoom, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late.count());
        openTable();
        ASSERT_TRUE(window->isCreated());
        milliseconds at{0};
        const std::size_t next = arriveUntilAnimating(0, at);
        ASSERT_NE(next, 0u);
        ASSERT_LT(next, turn);
        const milliseconds animatedAt = at - milliseconds(300);
        const cdm::CHistoryCursor cursor = window->gameData()->historyCursor;
        arrive(next, animatedAt + c.late);
        if (c.drawnAtOnce) {
            // Everything stored is drawn: the newest record's state, nothing animating.
            EXPECT_FALSE(window->binding().isSceneAnimating());
            EXPECT_EQ(window->gameData()->drawingState,
                      model->gamesStore().lastState(m_lastGame, false));
            EXPECT_FALSE(window->gameData()->showingEventState);
        } else {
            EXPECT_TRUE(window->binding().isSceneAnimating());
            EXPECT_EQ(window->gameData()->historyCursor.stateIndex, cursor.stateIndex);
            EXPECT_EQ(window->gameData()->historyCursor.eventIndex, cursor.eventIndex);
        }
    }
}

// A burst of the room's players' moves, 300 ms apart, faster than the table animates them;
// then the player's turn. It is drawn as soon as its record is handled, with the room's
// seconds less the time since the record came.
TEST_F(CatchUpTest, ThePlayersTurnShowsAtOnceWithTheRoomsClock) {
    ASSERT_TRUE(window->isCreated());
    ASSERT_GT(turn, 2u);
    milliseconds at{0};
    for (std::size_t i = 0; i < turn; ++i, at += milliseconds(300))
        arrive(i, at);
    const milliseconds pumped(400);
    arrive(turn, at, pumped);

    // The walk stands at the turn's record, nothing animating. Unconnected, the window offers
    // no actions on what it draws; the room's offer is the stored state's.
    gui::CGameDataHelperBase& helper = *window->gameData();
    const CClientGameStateBase& drawn = *helper.drawingState;
    const CClientGameStateBase& sent = *hand.states[turn].state;
    EXPECT_FALSE(window->binding().isSceneAnimating());
    EXPECT_FALSE(helper.showingEventState);
    EXPECT_EQ(drawn.activeIdx, drawn.clientIdx);
    EXPECT_EQ(drawn.roundN, sent.roundN);
    EXPECT_EQ(drawn.seats[drawn.clientIdx].cards.cards(), sent.seats[sent.clientIdx].cards.cards());
    ASSERT_TRUE(helper.step.stateAfter);
    EXPECT_EQ(helper.step.stateAfter->availableActions, sent.availableActions);
    const int total = std::min(static_cast<int>(sent.secRemains) * 1000, helper.moveTimeMs());
    EXPECT_EQ(helper.timeTotalMs, total);
    EXPECT_EQ(helper.timeLeftMs, total - static_cast<int>(pumped.count()));
    EXPECT_NE(window->findTimer(forms::CTableDialog::kMoveClockTimer), nullptr);
}

}  // namespace vztest::catchup
