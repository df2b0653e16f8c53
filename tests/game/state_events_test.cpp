// Replaying animation events on game states, phase by phase.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/text/Exceptions.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"
#include "tests/game/state_test_util.h"
#include "tests/support/LogCapture.h"

using namespace Zevaz;

namespace vztest::stateevents {

// kChanged is left out on purpose of the check in the card case below: when it shows up after an
// event, the event has set it.
CClientSeat seated(std::uint32_t id, std::int64_t stack, std::int64_t bet) {
    CClientSeat seat;
    seat.id = id;
    seat.stack = stack;
    seat.bet = bet;
    seat.flags = seat_flags::kDealt;
    return seat;
}

// Three players: bets 100, 50 and 0; the target (the server's state after the events) shows
// seat 1 holding two known cards, a board of three and a side pot layout.
struct Table {
    CClientGameState state{3};
    CClientGameState target{3};

    // The seats are copied before the target gets its cards, so seat index 1 differs in its cards
    // alone. The target's maxBet of 60 lies between the bets the cases produce, 40 and 170, so
    // both outcomes of that comparison are covered.
    Table() {
        state.seats = {seated(1, 1000, 100), seated(2, 800, 50), seated(3, 500, 0)};
        target.seats = state.seats;
        target.seats[1].cards.append({48, 49});
        target.desk.cards = {10, 20, 30};
        target.sidePots = {700, 300};
        target.maxBet = 60;
    }
};

// Builds an event with no seat by default. The extra values carry further moves merged into the
// same event, and their layout depends on the event type.
CAnimationEvent event(std::int32_t type, std::uint32_t seat = kNoSeat, std::int64_t funds = 0,
                      std::int32_t action = 0, std::vector<std::int64_t> extra = {}) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.funds = funds;
    e.action = action;
    e.extraValues = std::move(extra);
    return e;
}

// An event plays in two phases: applyEvent() takes something from where it was, and
// applyEventFrom() puts it where it goes, using the target state for what the event does not say.
// A case can check the state after each phase; a null entry means there is nothing to prepare or
// check. Each case gets a fresh Table.
TEST(StateEvents, ReplayCases) {
    struct Case {
        const char* name;
        std::function<void(Table&)> setup;
        CAnimationEvent event;
        std::function<void(const CClientGameState&)> afterFirst;
        std::function<void(const CClientGameState&)> afterSecond;
    };
    const Case cases[] = {
        {"bets to pot", [](Table& t) { t.state.sidePots.clear(); }, event(anim::kBetsToPot),
         [](const CClientGameState& s) {
             // Between the phases the money belongs to no seat and not yet to the pot: 100 + 50 +
             // 0 = 150 waits in betsToPot.
             EXPECT_EQ(s.seats[0].bet + s.seats[1].bet + s.seats[2].bet, 0);
             EXPECT_EQ(s.betsToPot, 150);
             EXPECT_EQ(s.maxBet, 0);
         },
         [](const CClientGameState& s) {
             // The waiting 150 reaches the pot and becomes the first side pot, and betsToPot
             // returns to 0 so that it cannot be counted twice.
             EXPECT_EQ(s.desk.pot(), 150);
             EXPECT_EQ(s.sidePots, std::vector<std::int64_t>{150});
             EXPECT_EQ(s.betsToPot, 0);
         }},
        {"change bet", nullptr, event(anim::kChangeBet, 2, 40),
         [](const CClientGameState& s) {
             // The 40 has left the stack, 500 - 40 = 460, but the bet shows it only after the
             // second phase.
             EXPECT_EQ(s.seats[2].stack, 460);
             EXPECT_EQ(s.seats[2].bet, 0);
         },
         [](const CClientGameState& s) {
             EXPECT_EQ(s.seats[2].bet, 40);
             EXPECT_EQ(s.maxBet, 60);  // the target's is larger
         }},
        {"change bet, grouped", nullptr, event(anim::kChangeBet, 2, 40, 0, {70, 0, 5, 1}),
         [](const CClientGameState& s) {
             // For this type the extras are pairs of amount and seat: 70 from seat 0 and 5 from
             // seat 1, so 1000 - 70 = 930 and 800 - 5 = 795.
             EXPECT_EQ(s.seats[0].stack, 930);
             EXPECT_EQ(s.seats[1].stack, 795);
         },
         [](const CClientGameState& s) {
             EXPECT_EQ(s.seats[0].bet, 170);
             // Seat 0 now has 100 + 70 = 170, more than the target's 60, so the largest bet on the
             // table is taken instead.
             EXPECT_EQ(s.maxBet, 170);
         }},
        {"card to player", nullptr, event(anim::kCardToPlayer, 1), nullptr,
         [](const CClientGameState& s) {
             // The event carries no card code. The seat held no card, so the target's card at
             // position 0 is dealt.
             EXPECT_EQ(s.seats[1].cards.cards(), std::vector<CardCode>{48});
             EXPECT_TRUE(s.seats[1].flags & seat_flags::kChanged);
         }},
        {"card to player, third card hidden",
         [](Table& t) {
             // The seat already holds both cards the target knows, so the target has none at
             // position 2 and the new one arrives face down.
             t.state.seats[1].cards.append({48, 49});
         },
         event(anim::kCardToPlayer, 1), nullptr,
         [](const CClientGameState& s) {
             EXPECT_EQ(s.seats[1].cards.cards(), (std::vector<CardCode>{48, 49, -1}));
         }},
        {"card to second board", nullptr, event(anim::kCardToTable, kNoSeat, 0, 1), nullptr,
         [](const CClientGameState& s) {
             EXPECT_TRUE(s.desk.cards.empty());
             // Action 1 chooses the second board. The target has no card there, so the place is
             // filled with -1.
             EXPECT_EQ(s.desk.secondCards, std::vector<std::int32_t>{-1});
         }},
        {"card to board", [](Table& t) { t.state.desk.cards = {10}; },
         event(anim::kCardToTable, kNoSeat, 0, 0), nullptr,
         [](const CClientGameState& s) {
             // One card was lying on the board, so the target's card at position 1, which is 20,
             // comes next.
             EXPECT_EQ(s.desk.cards, (std::vector<std::int32_t>{10, 20}));
         }},
        {"pot to player",
         [](Table& t) {
             t.state.desk.m_pot = 1000;
             t.state.sidePots = {1000};
         },
         event(anim::kPotToPlayer, 0, 400, 1),
         [](const CClientGameState& s) {
             EXPECT_EQ(s.desk.pot(), 600);
             // The event names pot index 1 but only one side pot exists. The list grows and the
             // new entry takes the target's 300, while entry 0 keeps its own 1000 rather than the
             // target's 700.
             EXPECT_EQ(s.sidePots, (std::vector<std::int64_t>{1000, 300}));
         },
         [](const CClientGameState& s) { EXPECT_EQ(s.seats[0].bet, 500); }},
        {"pot to cash", nullptr, event(anim::kPotToCash, 0, 100, 0), nullptr,
         [](const CClientGameState& s) {
             EXPECT_EQ(s.seats[0].bet, 0);
             // Cash goes to the stack, 1000 + 100 = 1100, not to the bet as in the pot to player
             // case. The bet of 100 in front of seat 0 is also gone.
             EXPECT_EQ(s.seats[0].stack, 1100);
         }},
        {"change active to none means seat 0", [](Table& t) { t.state.activeIdx = 2; },
         event(anim::kChangeActive, kNoSeat),
         [](const CClientGameState& s) { EXPECT_EQ(s.activeIdx, 255u); },
         [](const CClientGameState& s) { EXPECT_EQ(s.activeIdx, 0u); }},
        {"change dealer to none", [](Table& t) { t.state.dealerIdx = 1; },
         event(anim::kChangeDealer, kNoSeat), nullptr,
         [](const CClientGameState& s) { EXPECT_EQ(s.dealerIdx, 255u); }},
        {"action of the active seat",
         [](Table& t) {
             // The state and the target get different move times, so a timer wrongly taken from
             // the target would show as 20.
             t.state.activeIdx = 1;
             t.state.secPerMove = 15;
             t.state.secRemains = 9;
             t.state.secTimeBank = 30;
             t.target.secPerMove = 20;
         },
         event(anim::kPlayerAction, 1, 0, 3),
         [](const CClientGameState& s) {
             EXPECT_EQ(s.activeIdx, 255u);
             EXPECT_EQ(s.secPerMove, 0u);  // so the target's timers are not taken
             // The remaining seconds are left as they were, unlike the move time and the time
             // bank, which drop to 0.
             EXPECT_EQ(s.secRemains, 9u);
             EXPECT_EQ(s.secTimeBank, 0u);
         },
         nullptr},
        {"end state clears flag A", [](Table& t) { t.state.flags = 0xF; }, event(anim::kEndState),
         [](const CClientGameState& s) { EXPECT_EQ(s.flags, 0xBu); }, nullptr},
        {"bet to rake",
         [](Table& t) {
             t.target.tableState = 3;
             t.state.desk.rake = 5;
         },
         event(anim::kBetToRake, 0, 30, 0, {1, 10}),
         [](const CClientGameState& s) {
             // The table state is taken from the target in the first phase already.
             EXPECT_EQ(s.tableState, 3);
             EXPECT_EQ(s.seats[0].bet, 70);
             // Here the extras are seat first and amount second, the reverse of the change bet
             // case: seat 1 pays 10, 50 - 10 = 40. The rake then becomes 5 + 30 + 10 = 45.
             EXPECT_EQ(s.seats[1].bet, 40);
         },
         [](const CClientGameState& s) { EXPECT_EQ(s.desk.rake, 45); }},
        {"bet to winner", nullptr, event(anim::kBetToWinner, 0, 100, 2),
         [](const CClientGameState& s) { EXPECT_EQ(s.seats[0].bet, 0); },
         [](const CClientGameState& s) { EXPECT_EQ(s.seats[2].bet, 100); }},
        {"card to widow",
         [](Table& t) {
             t.state.seats[2].cards.append({1, 2, 3});
         },
         event(anim::kCardToWidow, 2, 0, 1),
         [](const CClientGameState& s) {
             // The action is the position of the card to give away. Position 1 holds card 2, and
             // the rest close up in order.
             EXPECT_EQ(s.seats[2].cards.cards(), (std::vector<CardCode>{1, 3}));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        if (c.setup)
            c.setup(table);
        // The flag is passed by pointer, and other tests hand over null for it. It matters for
        // rake events, as RakeFlagEmptiesWhatIsLeft shows.
        const bool flag = false;
        table.state.applyEvent(c.event, table.target, &flag);
        if (c.afterFirst)
            c.afterFirst(table.state);
        table.state.applyEventFrom(c.event, table.target);
        if (c.afterSecond)
            c.afterSecond(table.state);
    }
}

// A draw as a room sends it for an opponent: his five face-down cards, the last places going
// first (merged into one event), then new face-down cards dealt. Both phases of every event
// play, walked the way the history walker walks them, and nothing is logged as skipped.
TEST(StateEvents, AnOpponentsDrawOfFaceDownCardsPlaysWithoutASkip) {
    vztest::useBuiltInConverters();
    struct Draw {
        const char* name;
        std::vector<CAnimationEvent> events;
        std::size_t after;  // cards held after the widow events
    };
    const std::vector<CardCode> hidden(5, kHiddenCard);
    // In the merged events the second number of each pair is a position. Going from the last place
    // to the first matters because each removal shifts the cards behind it: had position 0 gone
    // first, the five cards would be four and position 4 would no longer exist.
    const Draw draws[] = {
        {"the last card alone", {event(anim::kCardToWidow, 1, 0, 4)}, 4},
        {"two, merged", {event(anim::kCardToWidow, 1, 0, 4, {1, 3})}, 3},
        {"three, one by one",
         {event(anim::kCardToWidow, 1, 0, 4), event(anim::kCardToWidow, 1, 0, 2),
          event(anim::kCardToWidow, 1, 0, 0)},
         2},
        {"all five", {event(anim::kCardToWidow, 1, 0, 4, {1, 3, 1, 2, 1, 1, 1, 0})}, 0},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        Table table;
        table.state.seats[1].cards = CCardsSet(hidden);
        table.target.seats[1].cards = CCardsSet(hidden);
        LogCapture log;
        const bool flag = false;
        for (const CAnimationEvent& e : d.events) {
            // A copy taken before the event must reach the same cards as the state itself, so the
            // first phase has to depend on nothing but the state, the event and the target.
            CClientGameState during = table.state;
            during.applyEvent(e, table.target, &flag);
            table.state.applyEvent(e, table.target, &flag);
            EXPECT_EQ(table.state.seats[1].cards, during.seats[1].cards);
            table.state.applyEventFrom(e, table.target);
        }
        EXPECT_EQ(table.state.seats[1].cards.cardCount(), d.after);
        // The log is checked besides the count because a skipped second phase need not show in the
        // cards.
        EXPECT_EQ(log.count("Event skipped"), 0);
        // The new cards come face down after the kept ones.
        const CAnimationEvent deal = event(anim::kCardToPlayer, 1);
        // Refills the hand to five: with 3 cards kept, k runs over 3 and 4 and two cards are
        // dealt. The target's cards are hidden too, so each arrives as -1.
        for (std::size_t k = d.after; k < 5; ++k) {
            table.state.applyEvent(deal, table.target, &flag);
            table.state.applyEventFrom(deal, table.target);
        }
        EXPECT_EQ(table.state.seats[1].cards.cards(), hidden);
        EXPECT_EQ(log.count("Event skipped"), 0);
    }
}

// Positions the states do not have: the event is skipped whole, nothing changes.
TEST(StateEvents, EventsNamingWhatDoesNotExistAreSkipped) {
    vztest::useBuiltInConverters();
    // Both the main values and the extras must be in range before anything is applied. In {5, 3}
    // the seat is the second number, for a change of bet; in {0, INT64_MIN} it is the first, for a
    // rake, and there the amount is what rules the event out.
    const CAnimationEvent cases[] = {
        event(anim::kChangeBet, 7, 40),                         // seat beyond the table
        event(anim::kChangeBet, kNoSeat, 40),                   // no seat where one is needed
        event(anim::kChangeBet, 1, 40, 0, {5, 3}),              // grouped seat beyond the table
        event(anim::kCardToPlayer, 3),                          // seat beyond the table
        event(anim::kCardToPlayer, 0, 0, 0, {1, 99}),           // extra seat beyond the table
        event(anim::kCardToWidow, 0, 0, 0),                     // the seat holds no card
        event(anim::kCardToWidow, 0, 0, -1),                    // negative position
        event(anim::kPotToPlayer, 0, 10, -1),                   // negative pot index
        event(anim::kPotToRake, kNoSeat, 10, 33),               // pot index past the cap
        event(anim::kPotToRake, kNoSeat, 10, 0, {0, 5, 1000}),  // grouped pot past the cap
        event(anim::kBetToWinner, 0, 10, 9),                    // receiving seat beyond the table
        event(anim::kChangeDealer, 4),                          // seat beyond the table
        event(anim::kPlayerShowCards, 200),
        event(anim::kChangeBet, 1, std::int64_t(1) << 60),  // no real amount is that large
        event(anim::kBetToRake, 1, 5, 0, {0, INT64_MIN}),
    };
    for (const CAnimationEvent& e : cases) {
        SCOPED_TRACE(e.toString().c_str());
        Table table;
        // A pot of 100 covers the amounts of 10, so the pot cases are turned down for their index
        // and not for lack of money. Nonzero pot and flags also let an unwanted reset show.
        table.state.desk.m_pot = 100;
        table.state.flags = 0x4;
        const CClientGameState before = table.state;
        // With true a rake event would empty the pot, so an unchanged desk also shows that the
        // skip comes before that step.
        const bool flag = true;
        table.state.applyEvent(e, table.target, &flag);
        // The second phase is played as well: it has to turn the event down by itself, or it would
        // credit an amount that was never taken.
        table.state.applyEventFrom(e, table.target);
        EXPECT_EQ(table.state.seats, before.seats);
        EXPECT_EQ(table.state.desk, before.desk);
        EXPECT_EQ(table.state.sidePots, before.sidePots);
        EXPECT_EQ(table.state.flags, before.flags);
        EXPECT_EQ(table.state.dealerIdx, before.dealerIdx);
    }

    // A target of another kind.
    Table table;
    const CClientGameState before = table.state;
    // Three seats, as many as the table has, so the kind of state is the only reason left to
    // refuse the event.
    const CRummyClientGameState rummy(3);
    table.state.applyEvent(event(anim::kBetsToPot), rummy, nullptr);
    EXPECT_EQ(table.state.seats, before.seats);
}

// Unlike a position that does not exist, a pot too small for the payment is an error, not a skip.
// 301 against 300 misses by one, which pins the limit, and the pot has to be intact after the
// throw.
TEST(StateEvents, PotUnderflowRaisesAndKeepsThePot) {
    Table table;
    table.state.desk.m_pot = 300;
    const bool flag = false;
    // A try block is used instead of EXPECT_THROW because the exact message is checked too.
    try {
        table.state.applyEvent(event(anim::kPotToPlayer, 0, 301, 0), table.target, &flag);
        FAIL() << "no error";
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "CDesk::moveFundsFromPot funds > m_pot");
    }
    EXPECT_EQ(table.state.desk.pot(), 300);
}

// Paying 500 out of 530 leaves 30. With the flag set that rest is wiped from the pot, otherwise it
// stays.
TEST(StateEvents, RakeFlagEmptiesWhatIsLeft) {
    for (const bool flag : {true, false}) {
        Table table;
        table.state.desk.m_pot = 530;
        table.state.desk.rake = 30;
        table.state.applyEvent(event(anim::kPotToRake, kNoSeat, 500, 0), table.target, &flag);
        EXPECT_EQ(table.state.desk.pot(), flag ? 0 : 30) << flag;
        table.state.applyEventFrom(event(anim::kPotToRake, kNoSeat, 500, 0), table.target);
        // The rake grows by the event's 500 alone, 30 + 500 = 530, whether or not the rest was
        // wiped.
        EXPECT_EQ(table.state.desk.rake, 530) << flag;
    }
}

TEST(StateEvents, StatesWithoutSeatsRefuseEveryEvent) {
    CClientGameState poker;
    CRummyClientGameState rummy;
    EXPECT_THROW(poker.applyEvent(event(anim::kEndState), poker, nullptr), std::out_of_range);
    // Even an event of type kNone is refused, and by the second phase too, so the missing seats
    // matter before the type does.
    EXPECT_THROW(rummy.applyEventFrom(event(anim::kNone), rummy), std::out_of_range);
}

TEST(StateEvents, ChinesePlayArrangesRows) {
    Table table;
    CCardsSet rows;
    rows.append({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // The row sizes 3, 5 and 5 add up to the 13 cards appended above.
    rows.setRowSize(0, 3);
    rows.setRowSize(1, 5);
    rows.setRowSize(2, 5);
    table.target.seats[0].cards = rows;
    // The seat starts with the same cards in reverse plus a card 0 that is in no row. Matching the
    // target afterwards needs the order, the row sizes and the dropped card all to be right, and
    // the first phase alone has to do it.
    table.state.seats[0].cards.append({13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    table.state.applyEvent(event(anim::kPlayerAction, 0, 0, player_action::kChinesePlay),
                           table.target, nullptr);
    EXPECT_EQ(table.state.seats[0].cards, rows);
}

TEST(StateEvents, ClonesKeepTheirKind) {
    CRummyClientGameState rummy(2);
    rummy.wildJoker = 5;
    const auto copy = rummy.clone();
    // Must stop the test on failure, since the static_cast below is undefined for an object of
    // another type.
    ASSERT_NE(dynamic_cast<CRummyClientGameState*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<CRummyClientGameState&>(*copy).wildJoker, 5);

    CClientGameState poker(2);
    poker.sidePots = {500, 200};
    poker.clearPots();
    // Clearing zeroes the amounts but keeps the number of side pots.
    EXPECT_EQ(poker.sidePots, (std::vector<std::int64_t>{0, 0}));
}

// The one copy of a stored state into a hold'em-family state that the table and the hand
// history use: a rummy state is refused whole, nothing stored gives a default state.
TEST(StateEvents, AStoredStateCopiesIntoAPokerStateOnlyWhenItIsOne) {
    CClientGameState poker(6);
    poker.gameId = 41;
    poker.seats[2].stack = 750;
    // Two seats against the source's six, so the copy has to replace the seat list and not merely
    // fill it.
    CClientGameState target(2);
    target.gameId = 7;
    copyStateTo(&poker, target);
    EXPECT_EQ(target.toString(), poker.toString());

    const CRummyClientGameState rummy(2);
    try {
        copyStateTo(&rummy, target);
        ADD_FAILURE() << "a rummy state was copied";
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "GameState casting failed");
    }
    // The target still equals the earlier poker copy, so the kind is checked before any field is
    // written.
    EXPECT_EQ(target.toString(), poker.toString()) << "the target is left as it was";

    copyStateTo(nullptr, target);
    EXPECT_EQ(target.toString(), CClientGameState().toString());
}

}  // namespace vztest::stateevents
