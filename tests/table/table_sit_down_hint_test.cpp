// The hint that tells a watcher of a cash table to click a free seat: shown to one who may take
// a seat and has none, gone the moment the drawn table seats him.

#include <gtest/gtest.h>

#include "game/state/ClientGameState.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

TEST_F(TableWindowTest, TheSitDownHintShowsOnlyToAWatcherWhoMayTakeASeat) {
    auto window = open(cashTable(1321));
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::IWindow& hint = window->sitDownHint().window();
    ASSERT_TRUE(hint.isCreated());
    useTestClock(*window);

    const auto drawSeated = [&](bool seated) {
        auto state = std::make_shared<CClientGameState>(6);
        state->seats[3].id = 501;
        state->seats[0].id = 77;
        state->clientIdx = seated ? 0 : 255;
        window->gameData()->drawingState = state;
        window->onDrawingGameStateChanged(false);
    };
    drawSeated(false);
    refreshInFull(*window);
    EXPECT_FALSE(hint.isHidden());

    // Seated within the refresh's pause: the hint goes with the state that seats him, not a
    // refresh later.
    window->refresh();
    drawSeated(true);
    EXPECT_TRUE(hint.isHidden());
    refreshInFull(*window);
    EXPECT_TRUE(hint.isHidden());

    // Up again, a watcher once more.
    drawSeated(false);
    EXPECT_FALSE(hint.isHidden());
    window->destroyWindow();
}

}  // namespace vztest::tablewindow
