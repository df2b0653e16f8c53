// The table window's part of the walk: the events that need no animation, and the two
// timers of the walk (the seats' action texts, the player's win highlight).

#include "game/history/GameHistory.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

// Highlight-seat and mark-seat events need no animation: they set (value not 0) or clear the
// mark of the place each seat is drawn at, for the event's seat and the pairs of its extra list.
TEST_F(TableWindowTest, HighlightAndMarkEventsMarkTheDrawnSeats) {
    auto window = open(cashTable(83));
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    for (std::uint32_t seat : {2u, 3u, 4u})
        state->seats[seat].id = 900 + seat;
    window->gameData()->drawingState = state;
    gui::CTableGraphicsDataBase& data = *window->graphicsData();
    data.seatRotation = 1;
    const auto highlighted = [&](int seat) { return data.seatRecord(seat).animationMarkA; };
    const auto marked = [&](int seat) { return data.seatRecord(seat).animationMarkB; };

    auto highlight = anim::makeHighlightSeat(2, 1);
    highlight->extraValues = {4, 1, 9, 1, 255, 1};  // seats 9 and 255: not at this table
    EXPECT_TRUE(window->walk().handleInstantEvent(*state, *highlight));
    EXPECT_TRUE(highlighted(2));
    EXPECT_TRUE(highlighted(4));
    EXPECT_FALSE(highlighted(3));
    // The mark belongs to the place drawn: place 3 is seat 2's.
    EXPECT_TRUE(data.seats[3].animationMarkA);
    EXPECT_FALSE(data.seats[2].animationMarkA);
    for (int seat = 0; seat < 6; ++seat)
        EXPECT_FALSE(marked(seat)) << seat;

    auto mark = anim::makeMarkSeat(3, 1);
    EXPECT_TRUE(window->walk().handleInstantEvent(*state, *mark));
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(data.showsTurnMark(*state, 3));
    EXPECT_FALSE(data.showsTurnMark(*state, 2));

    // A value of 0 takes them away again.
    auto unhighlight = anim::makeHighlightSeat(2, 0);
    unhighlight->extraValues = {4, 0};
    EXPECT_TRUE(window->walk().handleInstantEvent(*state, *unhighlight));
    EXPECT_FALSE(highlighted(2));
    EXPECT_FALSE(highlighted(4));
    EXPECT_TRUE(window->walk().handleInstantEvent(*state, *anim::makeMarkSeat(3, 0)));
    EXPECT_FALSE(data.showsTurnMark(*state, 3));
    window->destroyWindow();
}

// A player-win event marks the winner's bar; the mark lasts while the showdown's bars show
// and goes with them when the next hand is dealt. An event without a seat here marks none.
TEST_F(TableWindowTest, APlayerWinMarksTheWinnersBarUntilTheNextHand) {
    const CTableInfoPermanent table = cashTable(95);
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->gameId = 11;
    state->tableState = 3;
    for (std::uint32_t seat : {1u, 3u}) {
        state->seats[seat].id = 900 + seat;
        state->seats[seat].flags = 0x2;
        state->seats[seat].cards = CCardsSet({static_cast<CardCode>(seat), 30});
        state->seats[seat].hcnu = "Two pair";
    }
    window->gameData()->drawingState = state;
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();

    EXPECT_FALSE(window->walk().handleInstantEvent(*state, *anim::makePlayerWin(3, 500)));
    EXPECT_FALSE(window->walk().handleInstantEvent(*state, *anim::makePlayerWin(9, 500)));
    EXPECT_FALSE(window->walk().handleInstantEvent(*state, *anim::makePlayerWin(kNoSeat, 500)));
    window->seats().parseGraphicData(false);
    EXPECT_TRUE(data.combinationBarsEnabled);
    EXPECT_EQ(data.winningCombinationSeats,
              (std::vector<bool>{false, false, false, true, false, false}));

    auto next = std::make_shared<CClientGameState>(*state);
    next->gameId = 12;
    next->tableState = 1;
    window->gameData()->drawingState = next;
    window->seats().parseGraphicData(false);
    EXPECT_FALSE(data.combinationBarsEnabled);
    EXPECT_EQ(data.winningCombinationSeats, std::vector<bool>(6, false));
    window->destroyWindow();
}

// The player's own win lights his table for one firing of its four-second timer; another
// seat's win arms nothing.
TEST_F(TableWindowTest, TheClientsWinLightsTheTableForOneFiringOfItsTimer) {
    struct Case {
        const char* name;
        std::uint32_t winner;
        bool lit;
    };
    const Case cases[] = {{"the player's seat", 3, true}, {"another seat", 1, false}};
    for (const Case& c : cases) {
        auto window = open(cashTable(97));
        ASSERT_TRUE(window->isCreated()) << window->error;
        auto state = std::make_shared<CClientGameState>(6);
        state->gameId = 11;
        state->tableState = 3;
        for (std::uint32_t seat : {1u, 3u})
            state->seats[seat].id = 900 + seat;
        state->clientIdx = 3;
        window->gameData()->drawingState = state;

        EXPECT_FALSE(window->walk().handleInstantEvent(*state, *anim::makePlayerWin(c.winner, 500)))
            << c.name;
        EXPECT_EQ(window->gameData()->clientWon, c.lit) << c.name;
        scl::CTimer* timer = window->findTimer(gui::CTableWalk::kWinHighlightTimer);
        ASSERT_EQ(timer != nullptr, c.lit) << c.name;
        if (timer) {
            EXPECT_EQ(timer->interval(), 4000) << c.name;
            window->onTimer(timer);
            EXPECT_FALSE(window->gameData()->clientWon) << c.name;
            EXPECT_EQ(window->findTimer(gui::CTableWalk::kWinHighlightTimer), nullptr) << c.name;
        }
        window->destroyWindow();
    }
}

// A player's action text stays on his seat for five ticks of 500 ms, then the timer stops; a
// declined straddle shows nothing and arms no timer.
TEST_F(TableWindowTest, ASeatsActionTextLastsFiveTicksOfItsTimer) {
    struct Case {
        const char* name;
        std::int32_t action;
        bool shown;
    };
    const Case cases[] = {{"a fold", 1, true}, {"a declined straddle", 26, false}};
    for (const Case& c : cases) {
        auto window = open(cashTable(98));
        ASSERT_TRUE(window->isCreated()) << window->error;
        auto state = std::make_shared<CClientGameState>(6);
        state->gameId = 12;
        state->tableState = 1;
        for (std::uint32_t seat : {1u, 2u})
            state->seats[seat].id = 900 + seat;
        window->gameData()->drawingState = state;

        window->walk().prepareAnimation(*anim::makePlayerAction(2, c.action, 0, false));
        const auto timer = [&] { return window->findTimer(gui::CTableWalk::kSeatActionsTimer); };
        ASSERT_EQ(timer() != nullptr, c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(timer()->interval(), 500) << c.name;
            EXPECT_EQ(window->gameData()->seatActionMarks[2].first, c.action) << c.name;
            for (int tick = 0; tick < 4; ++tick) {
                window->onTimer(timer());
                ASSERT_NE(timer(), nullptr) << c.name << " tick " << tick;
            }
            window->onTimer(timer());
            EXPECT_EQ(timer(), nullptr) << c.name;
            EXPECT_EQ(window->gameData()->seatActionMarks[2].first, 0) << c.name;
        }
        window->destroyWindow();
    }
}

}  // namespace vztest::tablewindow
