// The local room's dealer: chips kept through many hands of its own players, the same hands
// under the same seed, a human player's turn and what he may see, side pots with an
// uncalled bet returned, and the choice to show or muck a hand that lost at the showdown.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "tests/localroom/dealer_fixture.h"
#include "tests/support/room/Dealer.h"
#include "tests/support/room/TableDealer.h"

namespace vztest {
namespace {

using Zevaz::CAnimationEvent;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;

CDealerTable tableOf(std::int32_t gameType, std::int32_t potType) {
    return dealerTableOf(gameType, potType);
}

// Plays the dealer's own players until the hands are done; the table text of every step.
std::vector<std::string> playBots(CDealer& dealer, std::uint32_t hands) {
    std::vector<std::string> steps;
    while (dealer.handsCompleted() < hands) {
        const std::optional<CDealer::CStep> step = dealer.advance();
        if (!step)
            break;
        steps.push_back(step->table.toString().c_str());
    }
    return steps;
}

TEST(Dealer, BotHandsKeepEveryChipAndRepeatUnderTheSeed) {
    for (const auto& [gameType, potType] : {std::pair{'H', 'U'}, std::pair{'O', 'P'}}) {
        SCOPED_TRACE(static_cast<char>(gameType));
        CDealer dealer(tableOf(gameType, potType), 42, 1);
        for (std::uint32_t seat = 0; seat < 5; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        EXPECT_FALSE(dealer.seat(0, 200, "late", 1000, true, 1)) << "taken";
        EXPECT_FALSE(dealer.seat(6, 200, "late", 1000, true, 1)) << "no such seat";

        std::int64_t chips = dealer.chipsOnTable();
        std::uint32_t showdowns = 0;
        std::uint32_t sidePots = 0;
        std::int32_t lastState = -1;
        while (dealer.handsCompleted() < 200) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value()) << "bots never leave the table waiting";
            const Zevaz::CClientGameState& table = step->table;
            if (lastState != 0 && table.tableState == 0)
                chips = dealer.chipsOnTable();  // bots buy back in between hands
            EXPECT_EQ(chipsOf(table), chips) << table.toString().c_str();
            EXPECT_EQ(dealer.chipsOnTable(), chips);
            if (table.tableState == 2) {
                ++showdowns;
                sidePots += table.sidePots.size() > 1 ? 1 : 0;
                EXPECT_EQ(table.desk.cards.size(), 5u);
            }
            if (table.tableState == 3) {
                EXPECT_EQ(table.desk.pot(), 0);
                for (const Zevaz::CClientSeat& seat : table.seats)
                    EXPECT_EQ(seat.bet, 0);
            }
            lastState = table.tableState;
        }
        EXPECT_GT(showdowns, 20u);
        EXPECT_GT(sidePots, 0u) << "short stacks make side pots";

        CDealer again(tableOf(gameType, potType), 42, 1);
        CDealer other(tableOf(gameType, potType), 43, 1);
        for (std::uint32_t seat = 0; seat < 5; ++seat) {
            again.seat(seat, 100 + seat, "bot", 1000, true, 1);
            other.seat(seat, 100 + seat, "bot", 1000, true, 1);
        }
        const std::vector<std::string> first = playBots(again, 20);
        CDealer replay(tableOf(gameType, potType), 42, 1);
        for (std::uint32_t seat = 0; seat < 5; ++seat)
            replay.seat(seat, 100 + seat, "bot", 1000, true, 1);
        EXPECT_EQ(playBots(replay, 20), first);
        EXPECT_NE(playBots(other, 20), first);
    }
}

TEST(Dealer, HumanTurnChoicesAndView) {
    CDealer dealer(tableOf('H', 'U'), 5, 900);
    ASSERT_TRUE(dealer.seat(0, 1, "ann", 1000, false, 1));
    ASSERT_TRUE(dealer.seat(3, 2, "bob", 1000, true, 1));
    EXPECT_EQ(dealer.freeSeat(), 1u);

    std::optional<CDealer::CStep> step = dealer.advance();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->table.gameId, 900u);
    EXPECT_EQ(step->table.tableState, 0) << "a hand opens before its deal";
    step = dealer.advance();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->table.tableState, 1);

    // Heads-up the button posts the small blind and acts first before the flop.
    while (dealer.humanToAct() == 0) {
        step = dealer.advance();
        ASSERT_TRUE(step);
    }
    EXPECT_EQ(dealer.humanToAct(), 1u);
    EXPECT_FALSE(dealer.advance()) << "the table waits for the human";
    EXPECT_FALSE(dealer.act(2, action::kFold, 0)) << "not his turn";

    const Zevaz::CClientGameState mine = CDealer::viewFor(*step, 0);
    const Zevaz::CClientGameState theirs = CDealer::viewFor(*step, 3);
    const Zevaz::CClientGameState watcher = CDealer::viewFor(*step, kNoSeat);
    EXPECT_EQ(mine.clientIdx, 0u);
    EXPECT_FALSE(mine.availableActions.empty());
    EXPECT_TRUE(theirs.availableActions.empty());
    // The time to act goes with the turn: without it a client offers no action at all.
    EXPECT_EQ(mine.secPerMove, 30u);
    EXPECT_EQ(mine.secRemains, 30u);
    EXPECT_EQ(mine.seats[0].cards.knownCards().size(), 2u);
    EXPECT_EQ(mine.seats[3].cards.hiddenCards().size(), 2u);
    EXPECT_EQ(watcher.seats[0].cards.hiddenCards().size(), 2u);
    EXPECT_EQ(watcher.clientIdx, kNoSeat);

    const std::int64_t call = mine.callFunds;
    const bool facingBet = call > 0;
    const std::int32_t raise = facingBet ? action::kRaise : action::kBet;
    EXPECT_FALSE(dealer.act(1, raise, mine.minRaiseFunds - 1)) << "below the least raise";
    EXPECT_FALSE(dealer.act(1, raise, mine.maxRaiseFunds + 1)) << "above the stack";
    EXPECT_FALSE(dealer.act(1, facingBet ? action::kCheck : action::kCall, 0)) << "not offered";
    step = dealer.act(1, raise, mine.minRaiseFunds);
    ASSERT_TRUE(step);
    ASSERT_GE(step->events.size(), 2u);
    EXPECT_EQ(step->events[0].type, anim::kPlayerAction);
    EXPECT_EQ(step->events[0].action, raise);
    EXPECT_EQ(step->events[1].type, anim::kChangeBet);
    EXPECT_EQ(step->events[1].funds, mine.minRaiseFunds);

    // Standing up in a hand folds at the turn and leaves after the results.
    EXPECT_FALSE(dealer.standUp(1).has_value());
    while (!dealer.betweenHands()) {
        if (dealer.humanToAct() != 0)
            ASSERT_TRUE(dealer.act(1, dealer.timeoutAction(), 0, true));
        else
            ASSERT_TRUE(dealer.advance());
    }
    dealer.advance();
    const auto leavers = dealer.takeLeavers();
    ASSERT_EQ(leavers.size(), 1u);
    EXPECT_EQ(leavers[0].first, 1u);
    EXPECT_EQ(dealer.seatOf(1), kNoSeat);
}

// A player who sits out is dealt no hand from the next one on, his seat marked as sitting out;
// back, he is dealt in again. A player with no seat cannot sit out.
TEST(Dealer, APlayerSittingOutIsDealtNoHandUntilBack) {
    namespace flag = Zevaz::seat_flags;
    CDealer dealer(tableOf('H', 'U'), 9, 1);
    for (std::uint32_t seat = 0; seat < 3; ++seat)
        ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
    EXPECT_FALSE(dealer.setAway(999, true));
    // Seat 1's flags as each of the next hands is dealt, by game.
    const auto dealtFlags = [&](std::uint32_t hands) {
        std::map<std::uint32_t, std::uint32_t> flags;
        const std::uint32_t end = dealer.handsCompleted() + hands;
        while (dealer.handsCompleted() < end) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            if (!step)
                break;
            if (step->table.tableState == 1)
                flags.emplace(step->table.gameId, step->table.seats[1].flags);
        }
        EXPECT_EQ(flags.size(), hands);
        return flags;
    };
    ASSERT_TRUE(dealer.setAway(101, true));
    EXPECT_TRUE(dealer.isAway(101));
    EXPECT_FALSE(dealer.isAway(100));
    for (const auto& [game, flags] : dealtFlags(2)) {
        EXPECT_NE(flags & flag::kSittingOut, 0u) << game;
        EXPECT_EQ(flags & flag::kDealt, 0u) << game;
    }
    ASSERT_TRUE(dealer.setAway(101, false));
    for (const auto& [game, flags] : dealtFlags(2)) {
        EXPECT_EQ(flags & flag::kSittingOut, 0u) << game;
        EXPECT_NE(flags & flag::kDealt, 0u) << game;
    }
}

TEST(Dealer, AllInsMakeSidePotsAndTheUncalledBetGoesBack) {
    CDealer dealer(tableOf('H', 'U'), 11, 1);
    const std::int64_t stacks[] = {100, 300, 1000};
    for (std::uint32_t seat = 0; seat < 3; ++seat)
        ASSERT_TRUE(dealer.seat(seat, seat + 1, "p", stacks[seat], false, 1));
    std::vector<CDealer::CStep> steps;
    while (steps.empty() || steps.back().table.tableState != 3) {
        if (const std::uint32_t human = dealer.humanToAct()) {
            // Everyone pushes all in, or calls when he cannot raise.
            const CDealer::CStep& last = steps.back();
            const std::int32_t raise =
                last.choices.actions.count(action::kRaise) ? action::kRaise : action::kBet;
            std::optional<CDealer::CStep> step =
                last.choices.minRaise > 0 ? dealer.act(human, raise, last.choices.maxRaise)
                                          : dealer.act(human, action::kCall, 0);
            ASSERT_TRUE(step);
            steps.push_back(*step);
        } else {
            std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step);
            steps.push_back(*step);
        }
    }
    std::int64_t returned = 0;
    std::map<std::int32_t, std::int64_t> paid;  // by pot index
    bool showdown = false;
    for (const CDealer::CStep& step : steps) {
        showdown |= step.table.tableState == 2;
        for (const CAnimationEvent& event : step.events) {
            if (event.type == anim::kPotToPlayer && event.isUncalledBet())
                returned += event.funds;
            else if (event.type == anim::kPotToPlayer)
                paid[event.action] += event.funds;
        }
    }
    EXPECT_TRUE(showdown);
    EXPECT_EQ(returned, 700) << "nobody could call the big stack's last 700";
    EXPECT_EQ(paid[0], 300) << "three times the short stack";
    EXPECT_EQ(paid[1], 400) << "twice the middle stack's rest";
    EXPECT_EQ(chipsOf(steps.back().table), 1400);
    const Zevaz::CClientGameState& showdownTable = steps[steps.size() - 2].table;
    EXPECT_EQ(showdownTable.sidePots, (std::vector<std::int64_t>{300, 400}));
    for (std::uint32_t seat = 0; seat < 3; ++seat)
        EXPECT_EQ(CDealer::viewFor(steps[steps.size() - 2], kNoSeat)
                      .seats[seat]
                      .cards.knownCards()
                      .size(),
                  2u)
            << "shown at the showdown";
    // The hands opened at the showdown are named, as the client shows them on its bars; no
    // hand is named before the cards are opened.
    for (std::uint32_t seat = 0; seat < 3; ++seat) {
        EXPECT_FALSE(CDealer::viewFor(steps[steps.size() - 2], kNoSeat).seats[seat].hcnu.isEmpty())
            << seat;
        EXPECT_TRUE(steps.front().table.seats[seat].hcnu.isEmpty()) << seat;
    }
}

// At a table the humans win, the human who pushes all in is called by the room's players who
// are still in and takes every chip they put in, hand after hand (under several seeds); a
// table without the choice deals him no fixed cards.
TEST(Dealer, AtATableTheHumansWinTheRoomsPlayersCallHisAllInAndLose) {
    for (const std::uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        CDealerTable table = tableOf('H', 'U');
        table.tournament = true;
        table.humansWin = true;
        CDealer dealer(table, seed, 1);
        constexpr std::uint32_t kDemo = 7;
        ASSERT_TRUE(dealer.seat(0, kDemo, "demo", 300, false, 1));
        for (std::uint32_t seat = 1; seat < 6; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 300, true, 1));
        std::optional<CDealer::CStep> last;
        for (int steps = 0; dealer.handsCompleted() < 3 && steps < 2000; ++steps) {
            if (dealer.humanToAct() == kDemo) {
                const CDealer::CChoices& c = last->choices;
                const std::int32_t push = c.actions.count(action::kRaise) ? action::kRaise
                                          : c.actions.count(action::kBet) ? action::kBet
                                                                          : action::kCall;
                last = dealer.act(kDemo, push, push == action::kCall ? 0 : c.maxRaise);
            } else {
                last = dealer.advance();
            }
            if (!last)
                break;  // nobody left to play him
            if (last->table.tableState == 2) {
                const Zevaz::CClientGameState view = CDealer::viewFor(*last, kNoSeat);
                EXPECT_EQ(view.seats[0].cards.knownCards(),
                          (std::vector<Zevaz::CardCode>{
                              Zevaz::makeCard(Zevaz::kRankAce, Zevaz::kSuitHearts),
                              Zevaz::makeCard(Zevaz::kRankAce, Zevaz::kSuitDiamonds)}));
            }
        }
        ASSERT_GE(dealer.handsCompleted(), 1u);
        const CDealer::CStep now = dealer.snapshot();
        EXPECT_GT(now.table.seats[0].stack, 300) << "he won what the callers put in";
        EXPECT_EQ(chipsOf(now.table), 6 * 300);
        std::uint32_t busted = 0;
        for (std::uint32_t seat = 1; seat < 6; ++seat)
            busted += now.table.seats[seat].stack == 0 ? 1 : 0;
        EXPECT_GT(busted, 0u) << "a caller of his first all in is out";
    }
}

// What the room lists of a table: a player still in the hand has the chips he began it with
// (what he put in is his until it is decided), one who folded his stack, and everyone his
// stack once the results are out; the pots the winners took add up over the hands.
TEST(Dealer, ListedChipsAreTheHandsStartUntilItsResultsAndThePotsAddUp) {
    CDealer dealer(tableOf('H', 'U'), 5, 1);
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000 + 100 * seat, true, 1));
    std::map<std::uint32_t, std::int64_t> began;  // by seat, for the hand in play
    std::uint32_t game = 0;
    std::int64_t pots = 0;
    std::uint32_t inHandChecks = 0;
    std::uint32_t foldedChecks = 0;
    while (dealer.handsCompleted() < 40) {
        const std::optional<CDealer::CStep> step = dealer.advance();
        ASSERT_TRUE(step);
        const Zevaz::CClientGameState& table = step->table;
        for (const CAnimationEvent& event : step->events)
            if (event.type == anim::kPotToPlayer && !event.isUncalledBet())
                pots += event.funds;
        if (table.gameId != game && table.tableState == 1) {
            game = table.gameId;
            began.clear();
            for (std::uint32_t s = 0; s < table.seats.size(); ++s)
                if (table.seats[s].id != 0)
                    began[s] = table.seats[s].stack + table.seats[s].bet;
        }
        for (std::uint32_t s = 0; s < table.seats.size(); ++s) {
            const Zevaz::CClientSeat& seat = table.seats[s];
            SCOPED_TRACE(table.toString().c_str());
            if (seat.id == 0) {
                EXPECT_EQ(dealer.listedChips(s), 0);
            } else if (table.tableState == 1 || table.tableState == 2) {
                const bool inHand = (seat.flags & Zevaz::seat_flags::kDealt) != 0;
                EXPECT_EQ(dealer.listedChips(s), inHand ? began[s] : seat.stack) << s;
                ++(inHand ? inHandChecks : foldedChecks);
            } else {
                EXPECT_EQ(dealer.listedChips(s), seat.stack) << s;
            }
        }
        if (table.tableState == 3)
            EXPECT_EQ(dealer.potsWon(), pots);
    }
    EXPECT_GT(inHandChecks, 100u);
    EXPECT_GT(foldedChecks, 10u);
    EXPECT_GT(pots, 40 * 15) << "every hand's pot holds the blinds at least";
    EXPECT_EQ(dealer.listedChips(9), 0) << "no such seat";
}

// Each hand's end tells the chat who took each pot, in the table's money.
TEST(Dealer, TheHandsEndTellsTheChatWhoWon) {
    CDealerTable setup = tableOf('H', 'U');
    std::unique_ptr<ITableDealer> table = makePokerTable(setup, 3, 900);
    ASSERT_TRUE(table->seat(0, 1, "ann", 1000, true, 1));
    ASSERT_TRUE(table->seat(2, 2, "bob", 1000, true, 1));
    ASSERT_TRUE(table->seat(4, 3, "cid", 1000, true, 1));
    for (int hand = 0; hand < 5; ++hand) {
        std::vector<std::string> said;
        for (std::optional<CTableStep> step = table->advance(); step; step = table->advance()) {
            for (const CTableStep::CPotWon& won : step->potsWon)
                said.push_back(dealerLine(won, {}));
            if (step->handOver)
                break;
            EXPECT_TRUE(step->potsWon.empty()) << "only a hand's end says who won";
        }
        ASSERT_FALSE(said.empty()) << "hand " << hand;
        for (const std::string& line : said)
            EXPECT_TRUE(std::regex_match(line, std::regex("(ann|bob|cid) wins [0-9]+\\.[0-9]{2}")))
                << line;
    }
}

// A table of the room's, where a hand that won nothing at the showdown is its player's to show
// or muck.
CDealerTable roomTable() {
    CDealerTable table = tableOf('H', 'U');
    table.losersChoose = true;
    return table;
}

// The human "ann" (player 1) checks or calls at each turn of hers until, at a showdown she did
// not win, she is asked to show or muck: that step, or nothing when no such showdown came.
std::optional<CDealer::CStep> untilAnnIsAsked(CDealer& dealer) {
    std::optional<CDealer::CStep> last = dealer.advance();
    while (last && dealer.handsCompleted() < 100) {
        if (dealer.humanToAct() == 1) {
            if (last->choices.actions.count(action::kMuck) != 0)
                return last;
            last = dealer.act(1, last->choices.call > 0 ? action::kCall : action::kCheck, 0);
        } else {
            last = dealer.advance();
        }
    }
    return std::nullopt;
}

// She is asked alone, her hand flagged as a losing one; the winners' hands are open and hers
// stays hidden until she chooses. Her answer, or the room's for her when her time runs out,
// decides whether everyone sees her cards, to the hand's end.
TEST(Dealer, ALosingHandAtTheShowdownIsShownOrMuckedAsItsPlayerChooses) {
    namespace state_flags = Zevaz::state_flags;
    struct Case {
        const char* name;
        std::int32_t answer;  // 0: none, her time runs out
        std::int32_t told;
        bool shown;
    };
    const Case cases[] = {
        {"shown", action::kShowCards, action::kShowCards, true},
        {"mucked", action::kMuck, action::kMuck, false},
        {"mucked when her time runs out", 0, action::kMuck, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDealer dealer(roomTable(), 21, 1);
        ASSERT_TRUE(dealer.seat(0, 1, "ann", 1000, false, 1));
        for (std::uint32_t seat = 1; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        const std::int64_t chips = dealer.chipsOnTable();
        const std::optional<CDealer::CStep> asked = untilAnnIsAsked(dealer);
        ASSERT_TRUE(asked) << "no showdown lost in 100 hands";

        const Zevaz::CClientGameState mine = CDealer::viewFor(*asked, 0);
        EXPECT_EQ(asked->table.tableState, 2);
        EXPECT_EQ(mine.availableActions,
                  (std::set<std::int32_t>{action::kShowCards, action::kMuck}));
        EXPECT_NE(mine.flags & state_flags::kL, 0u) << "a losing hand, which the client mucks";
        EXPECT_GT(mine.secPerMove, 0u) << "no answer is offered without time to give it";
        const Zevaz::CClientGameState watcher = CDealer::viewFor(*asked, kNoSeat);
        EXPECT_TRUE(watcher.availableActions.empty());
        EXPECT_EQ(watcher.flags & state_flags::kL, 0u);
        EXPECT_EQ(watcher.seats[0].cards.hiddenCards().size(), 2u) << "hidden until she chooses";
        EXPECT_FALSE(dealer.advance()) << "the table waits for her";
        EXPECT_FALSE(dealer.act(1, action::kCheck, 0)) << "only show or muck";
        EXPECT_FALSE(dealer.act(1, action::kFold, 0)) << "only show or muck";
        EXPECT_FALSE(dealer.act(101, action::kMuck, 0)) << "not his choice";

        const std::optional<CDealer::CStep> answered =
            c.answer != 0 ? dealer.act(1, c.answer, 0)
                          : dealer.act(1, dealer.timeoutAction(), 0, true);
        ASSERT_TRUE(answered);
        ASSERT_FALSE(answered->events.empty());
        const CAnimationEvent& told = answered->events.front();
        EXPECT_EQ(told.type, anim::kPlayerAction);
        EXPECT_EQ(told.seatIdx, 0u);
        EXPECT_EQ(told.action, c.told);
        EXPECT_EQ(told.isTimeout(), c.answer == 0);
        EXPECT_TRUE(CDealer::viewFor(*answered, 0).availableActions.empty()) << "answered";
        EXPECT_EQ(CDealer::viewFor(*answered, 0).seats[0].cards.knownCards().size(), 2u)
            << "her own cards stay in her view";

        // To the hand's end everyone sees her cards as she chose; the pots go to the winners,
        // whose hands were open when she was asked, and none to her.
        std::optional<CDealer::CStep> step = answered;
        std::set<std::uint32_t> paid;
        while (true) {
            const Zevaz::CClientGameState seen = CDealer::viewFor(*step, kNoSeat);
            EXPECT_EQ(seen.seats[0].cards.knownCards().size(), c.shown ? 2u : 0u);
            EXPECT_EQ(seen.seats[0].hcnu.isEmpty(), !c.shown) << "a hand is named once shown";
            for (const CAnimationEvent& event : step->events)
                if (event.type == anim::kPotToPlayer && !event.isUncalledBet())
                    paid.insert(event.seatIdx);
            if (step->table.tableState == 3)
                break;
            step = dealer.advance();
            ASSERT_TRUE(step) << "the room's players choose without waiting";
        }
        EXPECT_EQ(chipsOf(step->table), chips);
        ASSERT_FALSE(paid.empty());
        EXPECT_EQ(paid.count(0), 0u);
        for (const std::uint32_t seat : paid)
            EXPECT_EQ(watcher.seats[seat].cards.knownCards().size(), 2u) << seat;
    }
}

// At the room's own tables over many hands: the players who lost choose without the table
// waiting, some showing and some mucking; a winner or a player all in never chooses, his hand
// opened at once; a mucked hand stays hidden.
TEST(Dealer, TheRoomsPlayersChooseForTheirLosingHandsAndAllInHandsAreOpened) {
    CDealer dealer(roomTable(), 8, 1);
    for (std::uint32_t seat = 0; seat < 5; ++seat)
        ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
    std::map<std::int32_t, std::uint32_t> choices;  // by action
    std::uint32_t allInShowdowns = 0;
    std::set<std::uint32_t> won;  // seats paid in this hand
    std::vector<CDealer::CStep> hand;
    std::int64_t chips = dealer.chipsOnTable();
    while (dealer.handsCompleted() < 200) {
        std::optional<CDealer::CStep> step = dealer.advance();
        ASSERT_TRUE(step.has_value()) << "bots never leave the table waiting";
        if (step->table.tableState == 0 && !hand.empty()) {
            hand.clear();
            won.clear();
            chips = dealer.chipsOnTable();  // bots buy back in between hands
        }
        hand.push_back(*step);
        EXPECT_EQ(chipsOf(step->table), chips);
        const Zevaz::CClientGameState seen = CDealer::viewFor(*step, kNoSeat);
        for (const CAnimationEvent& event : step->events) {
            if (event.type == anim::kPlayerWin) {
                won.insert(event.seatIdx);
                EXPECT_EQ(seen.seats[event.seatIdx].cards.knownCards().size(), 2u);
            }
            if (event.type != anim::kPlayerAction ||
                (event.action != action::kShowCards && event.action != action::kMuck))
                continue;
            ++choices[event.action];
            EXPECT_EQ(won.count(event.seatIdx), 0u) << "a winner's hand is open already";
            EXPECT_GT(step->table.seats[event.seatIdx].stack, 0) << "all in, it was opened";
            EXPECT_EQ(seen.seats[event.seatIdx].cards.knownCards().size(),
                      event.action == action::kShowCards ? 2u : 0u);
        }
        if (step->table.tableState == 2 && !won.empty() && !step->events.empty() &&
            step->events.front().type != anim::kPlayerAction) {
            // The showdown itself: every hand of a player all in is open.
            bool allIn = false;
            for (std::uint32_t seat = 0; seat < 5; ++seat) {
                const Zevaz::CClientSeat& s = step->table.seats[seat];
                if ((s.flags & Zevaz::seat_flags::kDealt) == 0 || s.stack > 0)
                    continue;
                allIn = true;
                EXPECT_EQ(seen.seats[seat].cards.knownCards().size(), 2u) << seat;
            }
            allInShowdowns += allIn ? 1 : 0;
        }
    }
    EXPECT_GT(choices[action::kShowCards], 0u);
    EXPECT_GT(choices[action::kMuck], 0u);
    EXPECT_GT(allInShowdowns, 0u);
}

// The room names a low by its cards from the top ("7-5-4-3-2"), never as a high card: the low
// half of the split games, and the whole hand of razz, 2-7 and badugi, both in the names sent
// with each step and on the seats opened at the showdown.
TEST(Dealer, LowsAreNamedByTheirCards) {
    const std::regex ranks("^(2|3|4|5|6|7|8|9|10|J|Q|K|A)(-(2|3|4|5|6|7|8|9|10|J|Q|K|A)){0,4}$");
    const std::regex eightOrBetter("^no low hand$|^[2-8A](-[2-8A]){4}$");
    const std::regex made(
        "^(a pair|two pair|three of a kind|a straight|a flush|a full house|"
        "four of a kind)");
    const struct {
        char gameType;
        bool highIsLow;  // the whole hand ranks as a low
        bool splits;
    } games[] = {
        {'T', false, true}, {'P', false, true}, {'R', true, false},
        {'D', true, false}, {'B', true, false},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.gameType);
        CDealer dealer(tableOf(game.gameType, 'P'), 11, 1);
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        std::uint32_t lowsNamed = 0;
        const auto checkHigh = [&](const std::string& name) {
            if (name.empty())
                return;
            EXPECT_EQ(name.rfind("high card", 0), std::string::npos) << name;
            if (game.highIsLow)
                EXPECT_TRUE(std::regex_search(name, ranks) || std::regex_search(name, made))
                    << name;
        };
        const auto checkLow = [&](const std::string& name) {
            if (name.empty())
                return;
            EXPECT_TRUE(std::regex_search(name, eightOrBetter)) << name;
            lowsNamed += name != "no low hand";
        };
        while (dealer.handsCompleted() < 40) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            for (std::size_t i = 0; i < step->highNames.size(); ++i) {
                if (game.highIsLow)
                    checkHigh(step->highNames[i].c_str());
                checkLow(step->lowNames[i].c_str());
            }
            for (const Zevaz::CClientSeat& seat : step->table.seats) {
                if (game.highIsLow)
                    checkHigh(seat.hcnu.c_str());
                checkLow(seat.lcnu.c_str());
            }
        }
        if (game.splits)
            EXPECT_GT(lowsNamed, 0u) << "no low was made in 40 hands";
    }
}

}  // namespace
}  // namespace vztest
