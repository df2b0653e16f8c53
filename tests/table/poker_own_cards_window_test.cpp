// The player's own cards as the poker window draws them: the hands the seats name at the
// showdown, the client's discards of the hand and the open-face cards seen in it.

#include "datamodel/games/HistoryCursor.h"
#include "game/history/GameHistory.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

// At a showdown each seat in the hand whose cards are all known names its hands as the game
// and the boards ask, and the bars take the kind of the last text written; before the
// showdown, or while nobody was dealt, the bars stay off.
// The room names shown hands in English; the seats read them in the player's language and
// follow a switch of the language at the next drawing.
TEST_F(TableWindowTest, ShowdownSeatsNameTheRoomsHandsInThePlayersLanguage) {
    auto window = open(cashTable(94, 'G'));
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 3;
    CClientSeat& seat = state->seats[4];
    seat.id = 904;
    seat.flags = 0x2;
    seat.cards = CCardsSet({3, 40});
    seat.hcnu = "a full house, Deuces full of Queens";
    seat.lcnu = "no low hand";
    window->gameData()->drawingState = state;
    const struct {
        const char* language;
        const char* high;
        const char* low;
    } cases[] = {
        {"de", "ein Full House, Zweien über Damen", "keine Low-Hand"},
        {"", "a full house, Deuces full of Queens", "no low hand"},
    };
    for (const auto& c : cases) {
        globalStrings().setQualifier(c.language);
        window->seats().parseGraphicData(false);
        const std::string shown = window->graphicsData()->seatCombinationTexts[4].c_str();
        EXPECT_NE(shown.find(c.high), std::string::npos) << c.language << ": " << shown;
        EXPECT_NE(shown.find(c.low), std::string::npos) << c.language << ": " << shown;
    }
}

TEST_F(TableWindowTest, ShowdownSeatsNameTheirHandsAsTheGameAndTheBoardsAsk) {
    struct Seat {
        const char* high;
        const char* low;
        const char* high2;
        const char* low2;
        bool hidden = false;
        std::uint32_t flags = 0x2;
    };
    const struct {
        const char* name;
        std::int32_t letter;
        std::int32_t tableState;
        std::uint32_t stateFlags;
        Seat seat;
        const char* text;  // of seat 4; null: none
        int kind;
    } cases[] = {
        {"high", 'H', 3, 0, {"Two pair", "", "", ""}, "Two pair", 1},
        {"run twice", 'H', 2, 0, {"Flush", "", "Straight", ""}, "Flush | Straight", 3},
        {"hi-lo", 'G', 3, 0, {"Flush", "Eight low", "", ""}, "Flush, low: Eight low", 2},
        {"hi-lo twice",
         'G',
         3,
         0,
         {"Flush", "Eight low", "Straight", "Seven low"},
         "Flush, low: Eight low | Straight, low: Seven low",
         4},
        {"hi-lo, high only", 'G', 3, 0, {"Flush", "", "", ""}, nullptr, 0},
        // Drawmaha's second half is its draw hand: no "low".
        {"drawmaha", '4', 3, 0, {"Flush", "Two pair", "", ""}, "Flush, draw: Two pair", 2},
        {"flag F while dealing", 'H', 1, 0x8, {"Two pair", "", "", ""}, "Two pair", 1},
        {"dealing", 'H', 1, 0, {"Two pair", "", "", ""}, nullptr, 0},
        {"a hidden card", 'H', 3, 0, {"Two pair", "", "", "", true}, nullptr, 0},
        {"out of the hand", 'H', 3, 0, {"Two pair", "", "", "", false, 0}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTableInfoPermanent table = cashTable(93, c.letter);
        auto window = open(table);
        ASSERT_TRUE(window->isCreated()) << window->error;
        auto state = std::make_shared<CClientGameState>(6);
        state->tableState = c.tableState;
        state->flags = c.stateFlags;
        // Seat 1 shows its cards with a plain hand; seat 4 is the case's.
        state->seats[1].id = 901;
        state->seats[1].flags = 0x2;
        state->seats[1].cards = CCardsSet({12, 25});
        state->seats[1].hcnu = "Pair of fives";
        state->seats[1].lcnu = "Nine low";
        CClientSeat& seat = state->seats[4];
        seat.id = 904;
        seat.flags = c.seat.flags;
        seat.cards = CCardsSet({3, c.seat.hidden ? -1 : 40});
        seat.hcnu = c.seat.high;
        seat.lcnu = c.seat.low;
        seat.hcnl = c.seat.high2;
        seat.lcnl = c.seat.low2;
        window->gameData()->drawingState = state;
        window->seats().parseGraphicData(false);
        const gui::CTableGraphicsDataBase& data = *window->graphicsData();
        const bool hiLo = c.letter == 'G' || c.letter == '4';
        const bool showdown = c.tableState >= 2 || c.stateFlags != 0;
        EXPECT_STREQ(data.seatCombinationTexts[4].c_str(), c.text ? c.text : "");
        if (showdown)
            EXPECT_STREQ(data.seatCombinationTexts[1].c_str(),
                         !hiLo             ? "Pair of fives"
                         : c.letter == '4' ? "Pair of fives, draw: Nine low"
                                           : "Pair of fives, low: Nine low");
        // Seat 4 is written after seat 1: its kind is the bars' kind; without a text of its
        // own seat 1's counts.
        const int kind = c.kind != 0 ? c.kind : showdown ? 1 + hiLo : 0;
        EXPECT_EQ(data.combinationKind, kind);
        EXPECT_EQ(data.combinationBarsEnabled, kind != 0);
        EXPECT_TRUE(data.seatCombinationTexts[0].isEmpty());
        window->destroyWindow();
    }
}

// Nobody dealt two cards yet: no texts, whatever the table state.
TEST_F(TableWindowTest, NoCombinationTextsBeforeTheCardsAreDealt) {
    const CTableInfoPermanent table = cashTable(94);
    auto window = open(table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 3;
    state->seats[2].id = 902;
    state->seats[2].flags = 0x2;
    state->seats[2].cards = CCardsSet({7});
    state->seats[2].hcnu = "High card";
    window->gameData()->drawingState = state;
    window->seats().parseGraphicData(false);
    EXPECT_EQ(window->graphicsData()->combinationKind, 0);
    EXPECT_FALSE(window->graphicsData()->combinationBarsEnabled);
    window->destroyWindow();
}

// The cards a card-to-widow event takes from the client's seat are his discards, each index
// counted in what the seat still holds; other seats' cards and indexes past the hand are not
// his. The discards belong to their hand.
TEST_F(TableWindowTest, TheClientsCardsToTheWidowAreHisDiscardsOfTheHand) {
    auto window = open(cashTable(96, 'I'));
    ASSERT_TRUE(window->isCreated()) << window->error;
    auto state = std::make_shared<CClientGameState>(6);
    state->gameId = 21;
    state->tableState = 1;
    state->clientIdx = 2;
    state->seats[2].id = 902;
    state->seats[2].flags = 0x2;
    state->seats[2].cards = CCardsSet({10, 20, 30});
    state->seats[3].id = 903;
    state->seats[3].flags = 0x2;
    state->seats[3].cards = CCardsSet({40, 41});
    window->gameData()->drawingState = state;
    window->gameData()->step = cdm::CHistoryStep(state);
    window->walk().onDrawingGameStateChanged(false);
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(data, nullptr);

    auto discard = anim::makeCardToWidow(2, 1);
    discard->extraValues = {3, 0, 2, 1, 2, 7, 255, 0};
    // The step's own state drawn (the redraw above may leave another).
    window->gameData()->drawingState = state;
    window->walk().prepareAnimation(*discard);
    EXPECT_EQ(data->discardedCards, (std::vector<int>{20, 30}));
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_EQ(data->discardedCards, (std::vector<int>{20, 30})) << "the same hand keeps them";

    auto next = std::make_shared<CClientGameState>(*state);
    next->gameId = 22;
    window->gameData()->drawingState = next;
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_TRUE(data->discardedCards.empty());
    window->destroyWindow();
}

// At open-face tables the cards seen in the hand leave the display of the cards still to
// come, and all come back between hands; a table dealt its whole hand at once keeps none.
TEST_F(TableWindowTest, OpenFaceTablesFollowTheCardsSeenInTheHand) {
    for (const std::int32_t letter : {'F', 'N'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        auto window = open(cashTable(letter == 'F' ? 97 : 98, letter));
        ASSERT_TRUE(window->isCreated()) << window->error;
        auto* data = dynamic_cast<gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(data, nullptr);
        const auto state = twoPlayersShowingCards(31);
        window->gameData()->drawingState = state;
        window->walk().onDrawingGameStateChanged(false);
        const bool openFace = letter == 'F';
        for (const int card : {4, 17, 30})
            EXPECT_EQ(data->isCardSeen(card), openFace) << card;
        EXPECT_FALSE(data->isCardSeen(-1));

        auto between = std::make_shared<CClientGameState>(*state);
        between->tableState = 0;
        window->gameData()->drawingState = between;
        window->walk().onDrawingGameStateChanged(false);
        EXPECT_TRUE(data->seenCards.empty());
        window->destroyWindow();
    }
}

}  // namespace vztest::tablewindow
