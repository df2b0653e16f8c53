/*
 * Checks the texts, counts and card marks that CGameDataHelper derives from a table record, a
 * drawn game state and, where needed, a client data model. A test usually builds the record and
 * state, hands the state over with setDrawingState() and then queries the helper; tests without a
 * model pass {} in its place. Text templates live in the process-wide globalStrings(), and a key
 * without a template comes back as the key itself. Tests that set templates therefore remove them
 * at the end, or later tests would see other texts.
 */
#include <gtest/gtest.h>

#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

using namespace Zevaz;
using Zevaz::gui::CGameDataHelper;
using Zevaz::gui::tableModelPartsOf;

namespace vztest::gamedatahelperpoker {

// Ties the pieces together: the table record, the buy-in range, the seats and the stored hands all
// use this id, so the helper finds the model's data for its table.
constexpr std::uint32_t kTable = 71;

CTableInfo table(std::int32_t gameType, std::uint32_t seats = 6) {
    CTableInfo t;
    t.tableId = kTable;
    t.GT = gameType;
    t.PType = 'F';
    t.seats = seats;
    t.smallBlind = 5;
    t.bigBlind = 10;
    return t;
}

// A state with the client dealt in at seat index 0. The five card codes are the same for each game
// and only make the seat hold cards; a test that needs a real hand replaces them. The state must
// have at least one seat.
std::shared_ptr<CClientGameState> seatedState(std::int32_t gameType, std::uint32_t seats = 6) {
    auto s = std::make_shared<CClientGameState>(seats);
    s->gameType = gameType;
    s->clientIdx = 0;
    s->tableState = 1;
    s->seats[0].id = 1;
    s->seats[0].flags = seat_flags::kDealt;
    s->seats[0].cards = CCardsSet({1, 2, 3, 4, 5});
    return s;
}

// Ranks run from 0 for the deuce to 12 for the ace and suits from 0 to 3, so codes run from 0 to
// 51: card(3, 0), a five, is 12 and card(12, 3), an ace, is 51.
CardCode card(int rank, int suit) {
    return rank * 4 + suit;
}

TEST(GameDataHelperPoker, CombinationTextsByGame) {
    struct Case {
        std::int32_t game;
        const char* high;
        const char* low;
    };
    // The expected values are mostly string keys: with no template set, the label is the bare key,
    // which has no %1 to take the hand's name. An empty string means that the game shows no such
    // label.
    const Case cases[] = {
        {'H', "dlg.table.tablegraphics.high-combination", ""},
        {'P', "dlg.table.tablegraphics.high-combination",
         "dlg.table.tablegraphics.low-combination"},
        // Drawmaha's halves: the omaha hand and the draw hand, which is no low.
        {'4', "dlg.table.tablegraphics.high-combination",
         "dlg.table.tablegraphics.draw-combination"},
        {'E', "dlg.table.tablegraphics.low-combination-badugi",
         "dlg.table.tablegraphics.low-combination-27tripledraw"},
        {'C', "dlg.table.tablegraphics.low-combination-badugi",
         "dlg.table.tablegraphics.low-combination-razz"},
        {'B', "dlg.table.tablegraphics.low-combination", ""},
        {'D', "dlg.table.tablegraphics.low-combination", ""},
        {'F', "", ""},  // Chinese games show none
    };
    globalStrings().bundle.set("dlg.table.tablegraphics.high-combination", "high %1");
    for (const Case& c : cases) {
        CGameDataHelper helper(table(c.game), 0, {}, false);
        auto s = seatedState(c.game);
        s->highCName = "H";
        s->lowCName = "L";
        helper.setDrawingState(s);
        // The outputs start as "x", so an expected empty text also proves that the call cleared
        // what was there.
        kel::base::CStringUtf8 high = "x", low = "x";
        helper.getCombinationTexts(high, low);
        // Only the high-combination key has a template in this loop: "high %1" with the name "H"
        // gives "high H". The other keys are expected unchanged.
        const std::string expectedHigh =
            std::string(c.high) == "dlg.table.tablegraphics.high-combination" ? "high H" : c.high;
        EXPECT_EQ(std::string(high.c_str()), expectedHigh) << char(c.game);
        EXPECT_EQ(std::string(low.c_str()), c.low) << char(c.game);
    }
    // A hand the room has not named yet (before the flop) shows no label.
    for (const std::int32_t game : {'H', 'P', 'D'}) {
        // The state is passed on without highCName and lowCName being set, which stands for the
        // unnamed hand.
        CGameDataHelper helper(table(game), 0, {}, false);
        helper.setDrawingState(seatedState(game));
        kel::base::CStringUtf8 high = "x", low = "x";
        helper.getCombinationTexts(high, low);
        EXPECT_TRUE(high.isEmpty()) << char(game) << " " << high.c_str();
        EXPECT_TRUE(low.isEmpty()) << char(game) << " " << low.c_str();
    }
    globalStrings().bundle.remove("dlg.table.tablegraphics.high-combination");

    // No client seat, or a client without cards: nothing.
    CGameDataHelper helper(table('H'), 0, {}, false);
    auto s = seatedState('H');
    s->seats[0].cards = CCardsSet();
    helper.setDrawingState(s);
    kel::base::CStringUtf8 high = "x", low = "x";
    helper.getCombinationTexts(high, low);
    EXPECT_TRUE(high.isEmpty());
}

// The room names the player's hand in English; the labels read it in the player's language and
// follow a switch of the language on the next update.
TEST(GameDataHelperPoker, CombinationTextsFollowThePlayersLanguage) {
    vztest::CScopedClientTexts texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    CGameDataHelper helper(table('P'), 0, {}, false);
    auto s = seatedState('P');
    s->highCName = "two pair, Aces and Sevens";
    s->lowCName = "no low hand";
    helper.setDrawingState(s);
    struct Case {
        const char* language;
        const char* high;
        const char* low;
    };
    // German, the default, then German again on one helper, with no new setDrawingState() between.
    // A label kept from an earlier language would fail the second or third row.
    for (const Case& c : {Case{"de", "zwei Paare, Asse und Siebenen", "keine Low-Hand"},
                          Case{"", "two pair, Aces and Sevens", "no low hand"},
                          Case{"de", "zwei Paare, Asse und Siebenen", "keine Low-Hand"}}) {
        globalStrings().setQualifier(c.language);
        // Read after setQualifier(), so that the template is the one of the language under test.
        const std::string highLabel =
            globalStrings().text("dlg.table.tablegraphics.high-combination").c_str();
        const std::string lowLabel =
            globalStrings().text("dlg.table.tablegraphics.low-combination").c_str();
        kel::base::CStringUtf8 high, low;
        helper.getCombinationTexts(high, low);
        const std::string shownHigh = high.c_str();
        const std::string shownLow = low.c_str();
        EXPECT_NE(shownHigh.find(c.high), std::string::npos) << c.language << ": " << shownHigh;
        EXPECT_NE(shownLow.find(c.low), std::string::npos) << c.language << ": " << shownLow;
        // The label's own words are the language's too.
        EXPECT_EQ(highLabel.substr(0, highLabel.find("%1")),
                  shownHigh.substr(0, highLabel.find("%1")));
        // Compares the words before %1. A template without %1 makes find() return npos, and
        // substr() then takes the whole string on both sides.
        EXPECT_EQ(lowLabel.substr(0, lowLabel.find("%1")), shownLow.substr(0, lowLabel.find("%1")));
    }
}

TEST(GameDataHelperPoker, DrawsLeftCountsTheClientsDraw) {
    struct Case {
        std::int32_t game;
        std::uint32_t round;
        bool drawn;
        int expected;
    };
    // In 'D' the rounds 2, 4 and 6 are draws, so round 2 starts with 3 left. Having drawn there
    // takes one off, 3 - 1 = 2. In round 3 the draws of rounds 4 and 6 remain, and the flag
    // changes nothing. 'K' has one draw, and 'H' has none and stays at 0 rather than going below.
    const Case cases[] = {
        {'D', 2, false, 3}, {'D', 4, false, 2}, {'D', 6, false, 1},
        {'D', 2, true, 2},  {'D', 3, true, 2},  // not a draw round: nothing taken off
        {'K', 2, false, 1}, {'K', 2, true, 0},  {'H', 2, true, 0},
    };
    for (const Case& c : cases) {
        CGameDataHelper helper(table(c.game), 0, {}, false);
        auto s = seatedState(c.game);
        s->roundN = c.round;
        // Added with |= so that the kDealt flag from seatedState() stays set.
        if (c.drawn)
            s->seats[0].flags |= Zevaz::seat_flags::kDrewThisRound;
        helper.setDrawingState(s);
        EXPECT_EQ(helper.drawsLeft(), c.expected) << char(c.game) << c.round << c.drawn;
    }
}

TEST(GameDataHelperPoker, CardsInPlay) {
    struct Case {
        std::int32_t game;
        std::int32_t tableState;
        bool board;
        bool expected;
    };
    // The client holds cards in each row, so the second row shows that at 'H' his own cards are
    // not enough without a board. 'S' and 'D' count as in play with an empty desk, and 'H' in
    // table state 1 does not even with five board cards.
    const Case cases[] = {
        {'H', 2, true, true},  {'H', 2, false, false}, {'S', 2, false, true},
        {'H', 1, true, false}, {'D', 0, false, true},
    };
    for (const Case& c : cases) {
        CGameDataHelper helper(table(c.game), 0, {}, false);
        auto s = seatedState(c.game);
        s->tableState = c.tableState;
        if (c.board)
            s->desk.cards = {1, 2, 3, 4, 5};
        helper.setDrawingState(s);
        EXPECT_EQ(helper.hasCardsInPlay(), c.expected) << char(c.game) << c.tableState;
    }
}

// Two seats holding the same straight share the best hand of the board; a seat's own hand
// marks its own cards only.
TEST(GameDataHelperPoker, BestHandsAndWinningCards) {
    CGameDataHelper helper(table('H', 3), 0, {}, false);
    auto s = seatedState('H', 3);
    s->tableState = 2;
    // The board is 5, 6, 7, ace and deuce. An 8 and a 9 in hand complete the straight from 5 to 9,
    // while the queens of the third seat make only a pair.
    s->desk.cards = {card(3, 0), card(4, 1), card(5, 2), card(12, 3), card(0, 0)};
    s->seats[0].cards = CCardsSet({card(6, 1), card(7, 2)});  // 5 to 9 straight
    s->seats[1].id = 2;
    s->seats[1].flags = seat_flags::kDealt;
    s->seats[1].cards = CCardsSet({card(6, 3), card(7, 0)});  // the same straight
    s->seats[2].id = 3;
    s->seats[2].flags = seat_flags::kDealt;
    s->seats[2].cards = CCardsSet({card(10, 0), card(10, 1)});  // a pair
    helper.setDrawingState(s);

    // One entry for each of the two seats that tie with the straight; the pair at the third seat
    // adds none.
    EXPECT_EQ(helper.bestHighHands[0].size(), 2u);
    EXPECT_EQ(helper.bestHighHands[1].size(), 1u);  // no second board
    EXPECT_EQ(helper.seatHighHands[1].size(), 3u);
    // With 255 the question covers the best hands of the board, so a card of either straight
    // counts and a queen does not. With a seat index it covers that seat's own hand: the queen
    // counts for seat 2 although it loses, and the 8 held by seat 1 does not count for seat 0. A
    // card code of -1 is in no hand.
    EXPECT_TRUE(helper.isCardInBestHand(card(6, 3), 255, false, false));
    EXPECT_FALSE(helper.isCardInBestHand(card(10, 0), 255, false, false));
    EXPECT_TRUE(helper.isCardInBestHand(card(10, 0), 2, false, false));
    EXPECT_FALSE(helper.isCardInBestHand(card(6, 3), 0, false, false));
    EXPECT_FALSE(helper.isCardInBestHand(-1, 255, false, false));
}

TEST(GameDataHelperPoker, MixedTableFollowsEachDealtGame) {
    CGameDataHelper helper(table('#'), 0, {}, false);
    auto stud = std::make_shared<CClientGameState>(6);
    stud->gameType = 'S';
    stud->potType = 'F';
    // The state is put straight into the step here instead of going through setDrawingState(), so
    // the test itself calls refreshGameParameters() and sees its result: true when the game
    // changed, false when asked again with the same state.
    helper.step.stateDuring = stud;
    EXPECT_TRUE(helper.refreshGameParameters());
    EXPECT_EQ(helper.tableInfo.GT, 'S');
    EXPECT_EQ(helper.gameParameters.gameType, 'S');
    EXPECT_FALSE(helper.refreshGameParameters());
    // A mixed table record keeps the game being dealt.
    CTableInfo update = table('#');
    // The incoming record says '#' again. Taking that over would lose the dealt game 'S' until the
    // next refresh.
    helper.updateTableInfo(update);
    EXPECT_EQ(helper.tableInfo.GT, 'S');
    // The next game of the mix: the rules follow it, and the one after.
    for (const std::int32_t next : {'O', 'D', 'H'}) {
        // Each round uses a new state with pot type 'P', where the stud state had 'F', so the
        // checks cover the pot type as well as the game.
        auto state = std::make_shared<CClientGameState>(6);
        state->gameType = next;
        state->potType = 'P';
        helper.step.stateDuring = state;
        EXPECT_TRUE(helper.refreshGameParameters());
        EXPECT_EQ(helper.tableInfo.GT, next);
        EXPECT_EQ(helper.gameParameters.gameType, next);
        EXPECT_EQ(helper.gameParameters.potType, 'P');
    }
}

TEST(GameDataHelperPoker, ChineseStakesAndHandNumbers) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    // The lower end of this range is the 2000 that is divided by the small blind of 5 from
    // table().
    model.tablesStore().setBuyInRange(kTable, 2000, 5000);
    CGameDataHelper helper(table('F', 2), 0, tableModelPartsOf(&model), false);
    CGlobalLocalizedTexts texts;
    // "%1" of the format: the unit; then the unit limit 2000 / 5 = 400.
    EXPECT_TRUE(std::string(helper.getStakesText(texts).c_str())
                    .find("dlg.table.window-caption.chinese-unit-limit") != std::string::npos);
    // Until here the key had no template and appeared as itself in the stakes text. With one, the
    // figure can be checked; find() is used because the text has other parts too.
    globalStrings().bundle.set("dlg.table.window-caption.chinese-unit-limit", " max %1");
    EXPECT_TRUE(std::string(helper.getStakesText(texts).c_str()).find(" max 400") !=
                std::string::npos);
    CTableInfo free = table('F', 2);
    // A zero small blind cannot be a divisor, so the limit is expected to read 0.
    free.smallBlind = 0;
    CGameDataHelper noBlind(free, 0, tableModelPartsOf(&model), false);
    EXPECT_TRUE(std::string(noBlind.getStakesText(texts).c_str()).find(" max 0") !=
                std::string::npos);
    globalStrings().bundle.remove("dlg.table.window-caption.chinese-unit-limit");
}

// The bounty figures of a player at a bounty tournament.
TEST(GameDataHelperPoker, BountyQueries) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    CTableInfo t = table('H');
    // Must equal the id of the tournament below, which is how the helper gets from the table to
    // the bounty settings.
    t.tour = 66;
    CTournamentInfoEx tour;
    tour.id = 66;
    tour.bnty_useBounty = true;
    tour.bnty_bountyValue = 2000;
    tour.bnty_useKnockout = true;
    tour.bnty_MoneyType = 'D';
    model.tournamentsStore().applyTournamentDetails(tour);
    CTablePlayerInfo p;
    p.playerId = 501;
    p.bounty = true;
    p.bntyKnockoutReward = 500;
    CTablePlayerInfo plain;
    plain.playerId = 502;
    model.tablesStore().setSeats(kTable, {p, plain});
    CGameDataHelper helper(t, 0, tableModelPartsOf(&model), false);
    auto s = std::make_shared<CClientGameState>(6);
    s->seats[1].id = 501;
    s->seats[2].id = 502;
    helper.setDrawingState(s);

    // The fixed bounty and the player's own knockout reward add up: 2000 + 500 = 2500. Player 502
    // has no bounty flag, and 999 sits nowhere, so his amount is 0.
    EXPECT_EQ(helper.bountyAmount(501), 2500);
    EXPECT_TRUE(helper.hasBounty(501));
    EXPECT_FALSE(helper.hasBounty(502));
    EXPECT_EQ(helper.bountyAmount(999), 0);  // not at the table
    globalStrings().bundle.set("dlg.table.tablegraphics.bounty-info", "bounty %1");
    globalStrings().bundle.set("dlg.table.tablegraphics.bounty-progressive-knockout-info",
                               "%1 + %2");
    // The tooltip shows just the fixed part of 2000, not the sum of 2500 that bountyAmount()
    // gives.
    EXPECT_EQ(std::string(helper.bountyTooltip(501).c_str()),
              std::string("bounty ") + formatFunds(2000, 'D', true, true, false).c_str());
    EXPECT_TRUE(helper.bountyTooltip(502).isEmpty());

    // Progressive knockout: the reward split by the part, both halves truncated.
    tour.bnty_useProgressiveKnockout = true;
    // A reward of 1001 split by 0.5 gives 500.5 for each part, shown as 500 and 500, so the odd
    // unit appears in neither.
    tour.bnty_progressiveKnockoutPart = 0.5;
    tour.bnty_useBounty = false;
    model.tournamentsStore().applyTournamentDetails(tour);
    p.bntyKnockoutReward = 1001;
    // The list holds copies of the players, so a changed reward reaches the model only by setting
    // the seats again. The helper is not rebuilt: it sees the new figures on its next query.
    model.tablesStore().setSeats(kTable, {p, plain});
    const std::string half = formatFunds(500, 'D', true, true, false).c_str();
    EXPECT_EQ(std::string(helper.bountyTooltip(501).c_str()), half + " + " + half);
    // Now true although this player's own bounty flag is still off: in a progressive knockout
    // tournament he counts as having a bounty.
    EXPECT_TRUE(helper.hasBounty(502));
    // Never for the client himself.
    model.setPlayerId(501);
    // The same player had a tooltip a moment ago; only the model's player id has changed.
    EXPECT_TRUE(helper.bountyTooltip(501).isEmpty());
    globalStrings().bundle.remove("dlg.table.tablegraphics.bounty-info");
    globalStrings().bundle.remove("dlg.table.tablegraphics.bounty-progressive-knockout-info");
}

TEST(GameDataHelperPoker, PreviousHandOfTheTable) {
    cdm::CClientDataModel model(cdm::CClientDataModelOptions{});
    // Appends one more state to a hand of this table. A hand is registered with addGameKey() and
    // then gets its states in order, so the last one appended tells how far it has come.
    const auto stored = [&](std::uint32_t gameId, std::int32_t tableState) {
        CClientGameState s(2);
        s.tableId = kTable;
        s.gameId = gameId;
        s.tableState = tableState;
        model.gamesStore().appendGameState({}, s);
    };
    model.tablesStore().addGameKey(kTable, 300, 0);
    stored(300, 1);
    stored(300, 3);
    model.tablesStore().addGameKey(kTable, 301, 0);
    stored(301, 1);
    stored(301, 1);
    CGameDataHelper helper(table('H', 2), 0, tableModelPartsOf(&model), false);
    auto drawn = std::make_shared<CClientGameState>(2);
    drawn->gameId = 301;
    helper.setDrawingState(drawn);
    // The drawn hand 301 has only states with tableState 1, so the answer goes back to 300, which
    // had reached 3.
    EXPECT_EQ(helper.previousHandGameId(), 300u);  // 301 is still running
    // After these two states hand 301 counts as finished, and the same query on the same helper
    // moves on from 300 to 301.
    stored(301, 3);
    stored(301, 0);
    EXPECT_EQ(helper.previousHandGameId(), 301u);  // over: it can be replayed itself
}

TEST(GameDataHelperPoker, MixedCaptionAndChineseDealNumber) {
    // The template skips %2 and ends in stray percent signs. With the name as %1, batch 2 as %3
    // and the total of 8 as %4, the signs around x are dropped and the x itself stays.
    globalStrings().bundle.set("dlg.table.window-caption.base.mixed-table", "%1 | %3 of %4 %x%");
    globalStrings().bundle.set("dlg.table.tablegraphics.hand-current-val", "#%1");
    CGlobalLocalizedTexts texts;
    CGameDataHelper mixed(table('#'), 0, {}, false);
    auto s = seatedState('H');
    s->mixedBatch = 2;
    s->mixedBatchTotal = 8;
    mixed.setDrawingState(s);
    EXPECT_EQ(std::string(mixed.getCaptionText(texts, "Harbour").c_str()), "Harbour | 2 of 8 x");

    // A Chinese table without a stored game counts the deals of the drawn state.
    CGameDataHelper chinese(table('F', 2), 0, {}, false);
    auto c = seatedState('F', 2);
    c->gameId = 77;
    // Deal 2 of 3 is appended to the hand number as "(2/3)".
    c->chineseBatch = 2;
    c->chineseBatchTotal = 3;
    chinese.setDrawingState(c);
    EXPECT_EQ(std::string(chinese.getHandNumberText(texts).c_str()), "#77 (2/3)");
    // Changes the state the helper already shares, with no new setDrawingState(). A batch of 0
    // drops the suffix even though the total is still 3.
    c->chineseBatch = 0;
    EXPECT_EQ(std::string(chinese.getHandNumberText(texts).c_str()), "#77");
    globalStrings().bundle.remove("dlg.table.window-caption.base.mixed-table");
    globalStrings().bundle.remove("dlg.table.tablegraphics.hand-current-val");
}

}  // namespace vztest::gamedatahelperpoker
