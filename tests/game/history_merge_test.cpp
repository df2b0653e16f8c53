// Appending game states: merging a batch of animation events, the opening entries of a new
// hand, and the logged-in player's figures of a game.
#include <gtest/gtest.h>

#include <vector>

#include "base/system/DateTime.h"
#include "game/history/EventMerge.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"

using namespace Zevaz;
using kel::base::system::CCriticalSectionLock;

namespace {

// The funds come before the action, so a case that needs just an action passes 0 for the funds.
// The default seat is the value for no seat.
CAnimationEvent ev(std::int32_t type, std::uint32_t seat = kNoSeat, std::int64_t funds = 0,
                   std::int32_t action = 0) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.funds = funds;
    e.action = action;
    return e;
}

// Works on its own copy of the event, so a marked event can be built in the middle of a list.
CAnimationEvent marked(CAnimationEvent e, const char* mark) {
    e.highCMnemoU = mark;
    return e;
}

// Type and seat are those of the first event of a merged group; the extras hold what the later
// events of the group added.
struct MergedEvent {
    std::int32_t type;
    std::uint32_t seat;
    std::vector<std::int64_t> extras;
};

// The expected events stand in the order they must have after merging.
struct MergeCase {
    const char* name;
    std::vector<CAnimationEvent> batch;
    std::vector<MergedEvent> expected;
};

TEST(HistoryMerge, BatchesFoldIntoWhatIsAnimatedTogether) {
    // Two moves in the last case need this state: the dealer event gets the old button, seat 4,
    // and the active event the old active seat, 6.
    CClientGameState ref(9);
    ref.dealerIdx = 4;
    ref.activeIdx = 6;
    using namespace anim;
    // The layout of the extras depends on the kind. Later bets add funds and then seat, so 20 at
    // seat 5 gives 20, 5, while bets to rake add seat and then funds, 2, 4. Dealt cards add just
    // the seat, and a seat that comes up again starts a new event. Bets, antes and actions can
    // join an earlier event across one of another kind, but a pause cannot.
    const std::vector<MergeCase> cases = {
        {"bets of three seats",
         {ev(kChangeBet, 2, 10), ev(kChangeBet, 5, 20), ev(kChangeBet, 7, 30)},
         {{kChangeBet, 2, {20, 5, 30, 7}}}},
        {"antes apart from bets",
         {ev(kChangeAnte, 1, 5), ev(kChangeBet, 2, 10), ev(kChangeAnte, 3, 5)},
         {{kChangeAnte, 1, {5, 3}}, {kChangeBet, 2, {}}}},
        {"actions of one kind, the later one timed out",
         {ev(kPlayerAction, 1, 0, 3), ev(kPlayerAction, 2, 40, 4),
          marked(ev(kPlayerAction, 3, 0, 3), "TO")},
         {{kPlayerAction, 1, {3, 3, 0, 1}}, {kPlayerAction, 2, {}}}},
        {"cards dealt round the table twice",
         {ev(kCardToPlayer, 1), ev(kCardToPlayer, 2), ev(kCardToPlayer, 3), ev(kCardToPlayer, 1),
          ev(kCardToPlayer, 2), ev(kCardToPlayer, 3)},
         {{kCardToPlayer, 1, {2, 3}}, {kCardToPlayer, 1, {2, 3}}}},
        {"several cards to one seat",
         {ev(kCardToPlayer, 4), ev(kCardToPlayer, 4)},
         {{kCardToPlayer, 4, {4}}}},
        {"board cards",
         {ev(kCardToTable, kNoSeat, 0, 0), ev(kCardToTable, kNoSeat, 0, 1)},
         {{kCardToTable, kNoSeat, {1}}}},
        {"two pauses of equal length",
         {ev(kPause, kNoSeat, 2), ev(kPause, kNoSeat, 2)},
         {{kPause, kNoSeat, {}}}},
        {"a pause after another kind of event stays",
         {ev(kPause, kNoSeat, 2), ev(kChangeBet, 1, 5), ev(kPause, kNoSeat, 2)},
         {{kPause, kNoSeat, {}}, {kChangeBet, 1, {}}, {kPause, kNoSeat, {}}}},
        {"highlights stop at a change of on and off",
         {ev(kHighlightSeat, 1, 0, 1), ev(kHighlightSeat, 2, 0, 1), ev(kHighlightSeat, 3, 0, 0)},
         {{kHighlightSeat, 1, {2, 1}}, {kHighlightSeat, 3, {}}}},
        {"pots to players with an uncalled bet",
         {ev(kPotToPlayer, 1, 100, 0), marked(ev(kPotToPlayer, 2, 50, 1), "UB")},
         {{kPotToPlayer, 1, {2, 50, 1, 1}}}},
        {"bets to rake", {ev(kBetToRake, 1, 3), ev(kBetToRake, 2, 4)}, {{kBetToRake, 1, {2, 4}}}},
        {"dealer and active seat moves name the seat left",
         {ev(kChangeDealer, 5), ev(kChangeActive, 7)},
         {{kChangeDealer, 5, {4}}, {kChangeActive, 7, {6}}}},
    };
    for (const MergeCase& c : cases) {
        // Merging rewrites the list in place, so it works on a copy and the case stays as written.
        std::vector<CAnimationEvent> events = c.batch;
        mergeAnimationEvents(events, ref);
        // The sizes must agree before the loop, which reads the expected list by the same index.
        ASSERT_EQ(events.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, c.expected[i].type) << c.name << " #" << i;
            EXPECT_EQ(events[i].seatIdx, c.expected[i].seat) << c.name << " #" << i;
            EXPECT_EQ(events[i].extraValues, c.expected[i].extras) << c.name << " #" << i;
        }
    }
}

// A table of three seats with the logged-in player in seat 0. The hands tell their states apart by
// game id, table state and round; the rest is the same unless a test changes it.
CClientGameState handState(std::uint32_t gameId, std::int32_t tableState, std::uint32_t round) {
    CClientGameState s(3);
    s.gameId = gameId;
    s.tableId = 7;
    s.tableState = tableState;
    s.roundN = round;
    s.dealerIdx = 1;
    s.activeIdx = 2;
    s.clientIdx = 0;
    s.availableActions = {3, 4};
    for (std::uint32_t i = 0; i < 3; ++i) {
        CClientSeat& seat = s.seats[i];
        // The ids are 10, 11 and 12, so the figures asked for player 10 further below are those of
        // seat 0.
        seat.id = 10 + i;
        seat.flags = seat_flags::kDealt;
        // Seat 0 gets cards 0 and 1, seat 1 gets 2 and 3, seat 2 gets 4 and 5, so no card is dealt
        // twice.
        seat.cards.append({static_cast<CardCode>(2 * i), static_cast<CardCode>(2 * i + 1)});
        seat.bet = 5;
        seat.ante = 1;
    }
    return s;
}

// The first state of a hand is stored as three entries: two opening ones with the table cleared,
// then the state as received.
TEST(HistoryMerge, NewHandOpensWithTheTableCleared) {
    CGamesStore store(nullptr);
    // The previous hand of the same player entry left the button at seat 2.
    CClientGameState previous = handState(40, 3, 2);
    previous.dealerIdx = 2;
    store.appendGameState({}, previous);

    // The bet for seat 5 has no seat at this table of three. It must not upset the opening
    // entries, yet it stays in the merged events.
    const std::vector<CAnimationEvent> batch = {
        ev(anim::kChangeDealer, 0), ev(anim::kChangeBet, 1, 10), ev(anim::kChangeBet, 2, 20),
        ev(anim::kChangeAnte, 0, 1), ev(anim::kChangeBet, 5, 99)};  // no such seat
    store.appendGameState(batch, handState(41, 1, 0));
    ASSERT_EQ(store.stepCount(41), 3u);

    // The record is reached through a pointer into the store, so the lock is held for as long as
    // it is read.
    CCriticalSectionLock guard(store.lock());
    const CGameRecord& record = *store.findGameRecord(41);
    const auto& steps = record.steps;
    for (std::size_t i = 0; i < 2; ++i) {
        const CClientGameStateBase& opening = *steps[i]->state;
        EXPECT_TRUE(steps[i]->events.empty());
        // The two opening entries differ in the table state, 0 and then 1.
        EXPECT_EQ(opening.tableState, i == 0 ? 0 : 1);
        EXPECT_EQ(opening.dealerIdx, 2u) << "the previous hand's button";
        // The received state has seat 2 active with actions open to it; neither may show before
        // the hand has begun.
        EXPECT_EQ(opening.activeIdx, kNoSeat);
        EXPECT_TRUE(opening.availableActions.empty());
        EXPECT_TRUE(opening.seats[0].cards.empty());
        EXPECT_EQ(opening.seats[0].ante, 0);
        // The opening bet is the bet of the received state plus what the batch moved in. Seat 0
        // gets its ante back, 5 + 1, and the other two their bets, 5 + 10 and 5 + 20.
        EXPECT_EQ(opening.seats[0].bet, 5 + 1);
        EXPECT_EQ(opening.seats[1].bet, 5 + 10);
        EXPECT_EQ(opening.seats[2].bet, 5 + 20);
        EXPECT_TRUE(opening.seats[2].flags & seat_flags::kChanged);
    }
    // The opening entries are dated back one and two seconds from the received state, which keeps
    // the entries in order of time.
    EXPECT_EQ(steps[0]->storedAt, addSecondsToDateTime(steps[2]->storedAt, -2));
    EXPECT_EQ(steps[1]->storedAt, addSecondsToDateTime(steps[2]->storedAt, -1));
    EXPECT_EQ(record.gameEnd, steps[1]->storedAt);
    // The received state keeps its merged events.
    ASSERT_EQ(steps[2]->events.size(), 3u);
    // The five events merge into three. The button is shown leaving seat 2, where the previous
    // hand had it, and not seat 1 as in the received state. The two later bets are packed behind
    // the first, with the missing seat 5 among them.
    EXPECT_EQ(steps[2]->events[0].extraValues, std::vector<std::int64_t>{2});
    EXPECT_EQ(steps[2]->events[1].extraValues, (std::vector<std::int64_t>{20, 2, 99, 5}));
    EXPECT_EQ(steps[2]->state->seats[0].cards.cardCount(), 2u);
}

TEST(HistoryMerge, OnlyADealingFirstStateOfAKindOpens) {
    const std::vector<CAnimationEvent> batch = {ev(anim::kChangeBet, 1, 10)};
    CGamesStore store(nullptr);
    // Waiting: stored alone and without its events.
    store.appendGameState(batch, handState(1, 0, 0));
    EXPECT_EQ(store.stepCount(1), 1u);
    // A later round of a hand first seen late.
    store.appendGameState(batch, handState(2, 1, 2));
    // Round 2 means the start was missed, so no opening is made up for it.
    EXPECT_EQ(store.stepCount(2), 1u);
    // Without a previous hand the button is nobody's.
    CClientGameState alone = handState(3, 1, 0);
    // Table 7 already has games 1 and 2, whose button could be carried over; table 8 has none.
    alone.tableId = 8;
    store.appendGameState({ev(anim::kChangeDealer, 0)}, alone);
    EXPECT_EQ(store.stepCount(3), 3u);
    // Rummy opens too; a following state adds one entry.
    CRummyClientGameState rummy(2);
    rummy.gameId = 4;
    rummy.tableId = 9;
    rummy.tableState = 1;
    store.appendGameState(batch, rummy);
    store.appendGameState(batch, rummy);
    // Three entries for the opening state and one for the state after it.
    EXPECT_EQ(store.stepCount(4), 4u);
    CCriticalSectionLock guard(store.lock());
    // An entry exists for the waiting state, but the bet of the batch was dropped.
    EXPECT_TRUE(store.findGameRecord(1)->steps[0]->events.empty());
    EXPECT_EQ(store.findGameRecord(3)->steps[0]->state->dealerIdx, kNoSeat);
    EXPECT_EQ(store.findGameRecord(4)->steps[3]->events.size(), 1u);
}

TEST(HistoryMerge, HandFiguresOfTheLoggedInPlayer) {
    CGamesStore store(nullptr);
    // Small blind, sees the board, wins and shows.
    CClientGameState s = handState(5, 1, 0);
    s.activeIdx = 0;
    // The actions open to the player on his first turn show which position he plays from; here
    // they make him the small blind.
    s.availableActions = {6};
    store.appendGameState({}, s);
    s.availableActions = {3};
    for (int i = 0; i < 3; ++i)
        s.seats[0].cards.append({static_cast<CardCode>(20 + i)});
    store.appendGameState({ev(anim::kCardToTable), ev(anim::kPlayerAction, 0, 0, 10)}, s);
    store.appendGameState({ev(anim::kPotToPlayer, 0, 50), ev(anim::kPlayerWin, 0, 50)},
                          handState(5, 3, 1));
    // The figures are gathered over all the entries of the game. The last state has two cards
    // again, yet the streets seen earlier still count.
    const TableGameStats stats = store.getHandStatistics(5, 10);
    EXPECT_EQ(stats.handsSmallBlind, 1);
    EXPECT_EQ(stats.flopsSmallBlind, 1);
    EXPECT_EQ(stats.handsBigBlind + stats.handsOther, 0);
    EXPECT_EQ(stats.potsWon, 1);
    EXPECT_EQ(stats.potsWonShown, 1);
    // Seat 0 reached five cards, so the fourth and fifth streets count and the sixth does not.
    EXPECT_EQ(stats.fourthStreet, 1);
    EXPECT_EQ(stats.fifthStreet, 1);
    EXPECT_EQ(stats.sixthStreet, 0);

    // The big blind posted for him before his first turn: a hand in the big blind, without
    // the board.
    CClientGameState posted = handState(8, 1, 0);
    // With no actions open it is not his turn yet, so the blind has to be recognised from the
    // posted event alone.
    posted.availableActions.clear();
    store.appendGameState({ev(anim::kPlayerAction, 0, 10, 7)}, posted);
    posted.activeIdx = 0;
    posted.availableActions = {2};
    store.appendGameState({ev(anim::kPlayerAction, 1, 10, 3)}, posted);
    store.appendGameState({ev(anim::kPotToPlayer, 1, 20)}, handState(8, 3, 1));
    const TableGameStats blind = store.getHandStatistics(8, 10);
    EXPECT_EQ(blind.handsBigBlind, 1);
    // A hand falls under one position, so the other two must stay at zero.
    EXPECT_EQ(blind.handsSmallBlind + blind.handsOther, 0);
    EXPECT_EQ(blind.flopsBigBlind, 0);
    EXPECT_EQ(blind.potsWon, 0);

    // Everyone else folded: the pot comes to him with no win announced, a pot won all the
    // same; his own bet handed back uncalled is none.
    struct Paid {
        const char* name;
        CAnimationEvent pot;
        std::int32_t won;
    };
    const CAnimationEvent uncalled = *anim::makePotToPlayer(0, 20, 0, true);
    // Seat 1 leads this event with a pot of 30, and the 15 for seat 0 is found just in the extras.
    // A count that looked at the seat of the event alone would miss it.
    CAnimationEvent packed = ev(anim::kPotToPlayer, 1, 30);
    packed.extraValues = {0, 15, 1, 0};
    const Paid paid[] = {
        {"the pot to him", ev(anim::kPotToPlayer, 0, 30), 1},
        {"his bet returned", uncalled, 0},
        {"a side pot packed after another's", packed, 1},
    };
    // The cases run as games 40, 41 and 42, so no pot is counted into the figures of another case.
    std::uint32_t game = 40;
    for (const Paid& p : paid) {
        SCOPED_TRACE(p.name);
        CClientGameState folded = handState(game, 1, 0);
        folded.activeIdx = 0;
        folded.availableActions = {8};
        store.appendGameState({ev(anim::kPlayerAction, 0, 20, 8)}, folded);
        store.appendGameState({p.pot}, handState(game, 3, 1));
        EXPECT_EQ(store.getHandStatistics(game, 10).potsWon, p.won);
        ++game;
    }

    // Another player, an unknown game, and a dealer draw give nothing.
    EXPECT_EQ(store.getHandStatistics(5, 99).handsSmallBlind, 0);
    EXPECT_EQ(store.getHandStatistics(77, 10).handsSmallBlind, 0);
    // One card per seat marks a draw for the dealer. The pot sent to seat 0 afterwards does not
    // turn it into a hand, not even under the other positions.
    CClientGameState draw = handState(6, 1, 0);
    for (CClientSeat& seat : draw.seats)
        seat.cards = CCardsSet(std::vector<CardCode>{static_cast<CardCode>(seat.id)});
    store.appendGameState({}, draw);
    store.appendGameState({ev(anim::kPotToPlayer, 0, 50)}, handState(6, 3, 1));
    EXPECT_EQ(store.getHandStatistics(6, 10).handsOther, 0);
}

// Text for a game the store does not know is dropped, and asking about that game gives an info
// without text instead of failing.
TEST(HistoryMerge, HandTextIsKeptForKnownGames) {
    CGamesStore store(nullptr);
    store.appendGameState({}, handState(5, 1, 0));
    store.saveHandText(5, "hand");
    store.saveHandText(6, "none");
    EXPECT_TRUE(store.getGameInfo(5).handTextSaved);
    EXPECT_EQ(store.getGameInfo(5).handText, "hand");
    EXPECT_FALSE(store.getGameInfo(6).handTextSaved);
}

}  // namespace
