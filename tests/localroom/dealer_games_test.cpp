// The local room's dealer at the games beside hold'em and omaha: the cards each game deals by
// its rules, its board, its draws and pineapple's discard, chips kept through many hands of
// the room's own players, and a split game's pot shared between the best high and low hands.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/handeval/CombinationFinder.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "tests/localroom/dealer_fixture.h"
#include "tests/support/room/Dealer.h"

namespace vztest {
namespace dealergames {

using Zevaz::CAnimationEvent;
using Zevaz::kNoSeat;
namespace anim = Zevaz::anim;

CDealerTable tableOf(std::int32_t gameType) {
    return dealerTableOf(gameType, 'P', 9);
}

// Every game's hands, played by the room's players alone: the cards a seat holds and the board
// follow the game's rules at each betting round, the draws come in their number, and no chip
// is lost or made.
TEST(DealerGames, EachGameDealsItsCardsBoardAndDrawsAndKeepsEveryChip) {
    for (const char letter : std::string("J6PXG234YD1BECQKSTR")) {
        SCOPED_TRACE(std::string(1, letter));
        const Zevaz::CGameParameters rules = Zevaz::CGameParameters::makeDefault(letter);
        // Drawmaha draws once, after the flop, between board games' bets.
        const bool drawmaha = letter == '4';
        const bool drawGame = Zevaz::isDrawGameType(letter) && !drawmaha;
        const bool stud = Zevaz::isStudGameType(letter);
        CDealer dealer(tableOf(letter), 7, 1);
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        std::int64_t chips = dealer.chipsOnTable();
        std::int32_t lastState = -1;
        std::uint32_t showdowns = 0;
        std::uint32_t changed = 0;
        std::set<std::int32_t> drawRounds;
        Zevaz::CardCode lowest = 51;
        while (dealer.handsCompleted() < 60) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            const Zevaz::CClientGameState& table = step->table;
            if (lastState != 0 && table.tableState == 0)
                chips = dealer.chipsOnTable();
            lastState = table.tableState;
            EXPECT_EQ(chipsOf(table), chips);
            for (const CAnimationEvent& event : step->events) {
                if (event.type == anim::kPlayerAction && event.action == action::kDiscard)
                    changed += static_cast<std::uint32_t>(event.funds);
            }
            if (step->choices.actions.count(action::kDiscard) != 0)
                drawRounds.insert(table.roundN);
            if (table.tableState == 1 && table.activeIdx != kNoSeat &&
                step->choices.actions.count(action::kDiscard) == 0) {
                // A betting round: every seat in the hand holds the game's cards.
                const Zevaz::CClientSeat& active = table.seats[table.activeIdx];
                const bool beforeDiscard = letter == 'J' && table.desk.cards.empty();
                const std::int32_t held = stud            ? rules.dealtCards + table.roundN - 1
                                          : beforeDiscard ? rules.dealtCards
                                                          : rules.ownCards;
                EXPECT_EQ(active.cards.cardCount(), static_cast<std::size_t>(held));
                if (stud) {
                    EXPECT_EQ(table.dealerIdx, kNoSeat) << "no button at stud";
                    // Others see the open cards only: the third to the sixth.
                    const Zevaz::CClientGameState seen = CDealer::viewFor(*step, kNoSeat);
                    const std::vector<Zevaz::CardCode> open =
                        seen.seats[table.activeIdx].cards.cards();
                    for (std::size_t k = 0; k < open.size(); ++k)
                        EXPECT_EQ(open[k] != Zevaz::kHiddenCard, k >= 2 && k <= 5) << k;
                } else if (!drawGame) {
                    const std::size_t board = table.desk.cards.size();
                    EXPECT_TRUE(board == static_cast<std::size_t>(rules.preflopBoardCards) ||
                                board >= 3)
                        << board;
                    if (drawmaha) {
                        // Its rounds as the game names them: the bets before the flop 1, on
                        // the flop 2, after the draw 3, on the turn 4 and the river 5; those
                        // who drew are marked in the draw's round.
                        const std::uint32_t round = board == 0 ? 1
                                                    : board == 3
                                                        ? 2
                                                        : static_cast<std::uint32_t>(board);
                        EXPECT_TRUE(table.roundN == round || (board == 3 && table.roundN == 3))
                            << table.roundN << " with " << board << " board cards";
                        if (table.roundN != 3)
                            for (const Zevaz::CClientSeat& seat : table.seats)
                                EXPECT_EQ(seat.flags & Zevaz::seat_flags::kDrewThisRound, 0u);
                    }
                } else {
                    EXPECT_TRUE(table.desk.cards.empty());
                    EXPECT_EQ(table.roundN % 2, 1) << "bets on the odd rounds";
                }
            }
            for (const Zevaz::CClientSeat& seat : table.seats) {
                for (const Zevaz::CardCode card : seat.cards.cards())
                    lowest = std::min(lowest, card);
            }
            if (table.tableState == 2 && !step->events.empty() &&
                step->events.front().type != anim::kPlayerAction) {
                ++showdowns;
                EXPECT_EQ(table.desk.cards.size(), static_cast<std::size_t>(rules.boardCards));
            }
        }
        EXPECT_GT(showdowns, 5u);
        // The short decks start at the six (six-plus, Turkish) or the seven.
        const int deck = rules.deckKind();
        EXPECT_EQ(Zevaz::cardRank(lowest), deck == 1   ? Zevaz::kRankSix
                                           : deck == 2 ? Zevaz::kRankSix + 1
                                                       : 0);
        if (drawmaha) {
            EXPECT_GT(changed, 0u);
            EXPECT_EQ(drawRounds, std::set<std::int32_t>{3}) << "one draw, after the flop";
        } else if (drawGame) {
            EXPECT_GT(changed, 0u);
            std::set<std::int32_t> expected;
            for (std::int32_t k = 1; k <= rules.drawCount(); ++k)
                expected.insert(2 * k);
            EXPECT_EQ(drawRounds, expected) << "draws on the even rounds";
        } else if (letter == 'J') {
            EXPECT_GT(changed, 0u) << "a card thrown before each flop";
        } else {
            EXPECT_EQ(changed, 0u);
        }
    }
}

// Turkish poker posts no blinds: every player in the hand antes the table's first stake before
// the deal and the bets start after the button, the state naming no blind seats. A draw game
// of the same stakes posts its two blinds and no ante.
TEST(DealerGames, ATurkishTableAntesItsFirstStakeWhereOthersPostBlinds) {
    const struct {
        char letter;
        bool antes;
    } cases[] = {{'K', true}, {'D', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        const CDealerTable stakes = tableOf(c.letter);
        CDealer dealer(stakes, 7, 1);
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        std::uint32_t dealt = 0;
        std::uint32_t dealtGame = 0;
        while (dealer.handsCompleted() < 8) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            std::map<std::uint32_t, std::int64_t> antes, blinds;
            // The hand's deal: the first step of its game that brings cards.
            bool deal = false;
            for (const CAnimationEvent& event : step->events) {
                if (event.type == anim::kCardToPlayer && dealtGame != step->table.gameId) {
                    deal = true;
                    dealtGame = step->table.gameId;
                }
                if (event.type != anim::kPlayerAction)
                    continue;
                if (event.action == action::kAnte)
                    antes[event.seatIdx] += event.funds;
                if (event.action == Zevaz::player_action::kSmallBlind ||
                    event.action == Zevaz::player_action::kBigBlind)
                    blinds[event.seatIdx] += event.funds;
            }
            if (!deal) {
                EXPECT_TRUE(antes.empty()) << "antes at the deal only";
                continue;
            }
            ++dealt;
            const Zevaz::CClientGameState& table = step->table;
            if (c.antes) {
                EXPECT_EQ(antes.size(), 4u);
                for (const auto& [seat, amount] : antes)
                    EXPECT_EQ(amount, stakes.smallBlind) << seat;
                EXPECT_TRUE(blinds.empty());
                EXPECT_EQ(table.desk.pot(), 4 * stakes.smallBlind);
                EXPECT_EQ(table.SBIdx, kNoSeat);
                EXPECT_EQ(table.BBIdx, kNoSeat);
                // The first to act sits after the button, with nothing to call yet.
                EXPECT_EQ(table.activeIdx, (table.dealerIdx + 1) % 4);
                EXPECT_EQ(table.maxBet, 0);
            } else {
                EXPECT_TRUE(antes.empty());
                EXPECT_EQ(blinds,
                          (std::map<std::uint32_t, std::int64_t>{{table.SBIdx, stakes.smallBlind},
                                                                 {table.BBIdx, stakes.bigBlind}}));
            }
        }
        EXPECT_GE(dealt, 8u);
    }
}

// An ante at a blinds game (a tournament's level): every seat dealt posts it before the blinds,
// and a seat holding no more posts what it has and is all in, posting no blind then, or a short
// blind from what is left. The antes are in the pot before the blinds are bet, and the client's
// own game state, led through the deal's events, reaches the room's. Stud posts the ante given
// in place of its stakes' own; without one a blinds game posts none.
TEST(DealerGames, EverySeatDealtPostsTheAnteBeforeTheBlinds) {
    const struct {
        char letter;
        std::int64_t ante;
        std::vector<std::int64_t> stacks;
    } cases[] = {
        {'H', 2, {1000, 1000, 1000, 1000}},
        // The small blind all in on the ante, the big blind's blind short; then the reverse.
        {'H', 3, {1000, 2, 8, 1000, 1000}},
        {'H', 3, {1000, 5, 3, 1000}},
        {'O', 4, {4, 1000, 1000}},
        {'S', 7, {1000, 5, 1000}},
        {'H', 0, {1000, 1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " ante " + std::to_string(c.ante));
        CDealerTable stakes = tableOf(c.letter);
        stakes.ante = c.ante;
        CDealer dealer(stakes, 3, 1);
        std::int64_t chips = 0;
        for (std::uint32_t seat = 0; seat < c.stacks.size(); ++seat) {
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", c.stacks[seat], true, 1));
            chips += c.stacks[seat];
        }
        const bool stud = Zevaz::isStudGameType(c.letter);
        std::optional<CDealer::CStep> before;
        std::uint32_t dealtGame = 0;
        std::uint32_t deals = 0;
        std::uint32_t allInOnTheAnte = 0;
        while (dealer.handsCompleted() < 6) {
            std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            const Zevaz::CClientGameState& table = step->table;
            // The room's players short of chips buy back between hands.
            if (table.tableState == 0)
                chips = chipsOf(table);
            EXPECT_EQ(chipsOf(table), chips);
            bool deal = false;
            for (const CAnimationEvent& event : step->events)
                deal |= event.type == anim::kCardToPlayer && table.gameId != dealtGame;
            if (!deal) {
                for (const CAnimationEvent& event : step->events)
                    EXPECT_FALSE(event.type == anim::kPlayerAction && event.action == action::kAnte)
                        << "antes at the deal only";
                before = std::move(step);
                continue;
            }
            dealtGame = table.gameId;
            ++deals;
            ASSERT_TRUE(before.has_value());
            SCOPED_TRACE(table.toString().c_str());
            // What each seat dealt had, the antes and blinds it posted, in the events' order.
            std::map<std::uint32_t, std::int64_t> had, antes, moved, blinds;
            for (std::uint32_t seat = 0; seat < table.seats.size(); ++seat)
                if ((before->table.seats[seat].flags & Zevaz::seat_flags::kDealt) != 0)
                    had[seat] = before->table.seats[seat].stack;
            bool antesInPot = false;
            bool blindPosted = false;
            for (const CAnimationEvent& event : step->events) {
                if (event.type == anim::kAnteToPot) {
                    EXPECT_FALSE(antesInPot) << "the antes go in at once";
                    antesInPot = true;
                }
                if (event.type == anim::kChangeAnte) {
                    EXPECT_FALSE(antesInPot);
                    moved[event.seatIdx] += event.funds;
                }
                if (event.type != anim::kPlayerAction)
                    continue;
                if (event.action == action::kAnte) {
                    EXPECT_FALSE(antesInPot || blindPosted) << "an ante after the blinds";
                    antes[event.seatIdx] += event.funds;
                }
                if (event.action == Zevaz::player_action::kSmallBlind ||
                    event.action == Zevaz::player_action::kBigBlind ||
                    event.action == action::kBringIn) {
                    EXPECT_TRUE(antesInPot || c.ante == 0);
                    blindPosted = true;
                    blinds[event.seatIdx] += event.funds;
                }
            }
            EXPECT_EQ(antesInPot, c.ante > 0);
            std::map<std::uint32_t, std::int64_t> owed;
            std::int64_t antesSum = 0;
            for (const auto& [seat, stack] : had) {
                if (c.ante > 0) {
                    owed[seat] = std::min(c.ante, stack);
                    antesSum += owed[seat];
                }
            }
            EXPECT_EQ(antes, owed);
            EXPECT_EQ(moved, owed);
            EXPECT_EQ(table.desk.pot(), antesSum);
            if (!stud) {
                // The blinds from what the antes left; none from a seat with nothing left.
                std::map<std::uint32_t, std::int64_t> blindsOwed;
                const std::pair<std::uint32_t, std::int64_t> blindSeats[] = {
                    {table.SBIdx, stakes.smallBlind}, {table.BBIdx, stakes.bigBlind}};
                for (const auto& [seat, blind] : blindSeats) {
                    const std::int64_t left = had[seat] - owed[seat];
                    if (left > 0)
                        blindsOwed[seat] = std::min(blind, left);
                    else
                        ++allInOnTheAnte;
                }
                EXPECT_EQ(blinds, blindsOwed);
            }
            for (const auto& [seat, stack] : had) {
                EXPECT_EQ(table.seats[seat].bet, blinds[seat]) << seat;
                EXPECT_EQ(table.seats[seat].stack, stack - owed[seat] - blinds[seat]) << seat;
            }
            // The client's state before the deal, led through its events, is the room's.
            std::unique_ptr<Zevaz::CClientGameStateBase> replayed = before->table.clone();
            for (const CAnimationEvent& event : step->events) {
                replayed->applyEvent(event, table, nullptr);
                replayed->applyEventFrom(event, table);
            }
            EXPECT_EQ(replayed->desk.pot(), table.desk.pot());
            for (const auto& [seat, stack] : had) {
                EXPECT_EQ(replayed->seats[seat].stack, table.seats[seat].stack) << seat;
                EXPECT_EQ(replayed->seats[seat].bet, table.seats[seat].bet) << seat;
                EXPECT_EQ(replayed->seats[seat].ante, 0) << seat;
            }
            before = std::move(step);
        }
        EXPECT_GE(deals, 3u);
        if (c.letter == 'H' && c.ante == 3)
            EXPECT_GE(allInOnTheAnte, 1u) << "a blind's seat all in on the ante";
    }
}

// A human at a triple draw: the draw offers Draw and Stand pat, refuses cards he does not hold
// or the same card twice, and changes the chosen cards in their places, the others kept.
// At pineapple he throws exactly one of his three cards before the flop. At drawmaha he draws
// on the flop, and his seat is marked as drawn for the bets that follow in the draw's round.
TEST(DealerGames, AHumanDrawsTheCardsHeChoosesAndThrowsOneAtPineapple) {
    for (const char letter : {'D', 'J', '4'}) {
        SCOPED_TRACE(std::string(1, letter));
        CDealer dealer(tableOf(letter), 3, 1);
        ASSERT_TRUE(dealer.seat(0, 1, "ann", 1000, false, 1));
        ASSERT_TRUE(dealer.seat(2, 2, "bob", 1000, true, 1));
        std::optional<CDealer::CStep> last;
        bool drew = false;
        while (!drew) {
            ASSERT_LT(dealer.handsCompleted(), 20u) << "he reached a draw";
            if (dealer.humanToAct() == 0) {
                last = dealer.advance();
                ASSERT_TRUE(last);
                continue;
            }
            const CDealer::CChoices& c = last->choices;
            if (c.actions.count(action::kDiscard) == 0) {
                // Bets: he calls or checks along.
                const std::int32_t go =
                    c.actions.count(action::kCall) ? action::kCall : action::kCheck;
                last = dealer.act(1, go, 0);
                ASSERT_TRUE(last);
                continue;
            }
            const std::vector<Zevaz::CardCode> before = last->table.seats[0].cards.cards();
            if (letter == 'D') {
                // His own hand is named to him, not to a watcher.
                EXPECT_FALSE(CDealer::viewFor(*last, 0).highCName.isEmpty());
                EXPECT_TRUE(CDealer::viewFor(*last, kNoSeat).highCName.isEmpty());
            }
            if (letter == '4') {
                EXPECT_EQ(c.actions, (std::set<std::int32_t>{action::kDiscard, action::kStandPat}));
                EXPECT_EQ(last->table.roundN, 3);
                EXPECT_EQ(last->table.desk.cards.size(), 3u) << "the draw follows the flop";
                ASSERT_EQ(before.size(), 5u);
                EXPECT_EQ(last->table.seats[0].flags & Zevaz::seat_flags::kDrewThisRound, 0u);
                last = dealer.act(1, action::kDiscard, 0, false, {0, 4});
                ASSERT_TRUE(last);
                const std::vector<Zevaz::CardCode> after = last->table.seats[0].cards.cards();
                ASSERT_EQ(after.size(), 5u);
                // The kept cards first, the new ones dealt after them.
                EXPECT_EQ(std::vector<Zevaz::CardCode>(after.begin(), after.begin() + 3),
                          std::vector<Zevaz::CardCode>(before.begin() + 1, before.begin() + 4));
                EXPECT_NE(last->table.seats[0].flags & Zevaz::seat_flags::kDrewThisRound, 0u);
                // The others draw and the bets of the round follow, the board unchanged.
                while (last && last->table.roundN == 3 && dealer.humanToAct() == 0)
                    last = dealer.advance();
                ASSERT_TRUE(last);
                if (last->table.roundN == 3) {
                    EXPECT_EQ(last->choices.actions.count(action::kDiscard), 0u);
                    EXPECT_NE(last->table.seats[0].flags & Zevaz::seat_flags::kDrewThisRound, 0u);
                    EXPECT_EQ(last->table.desk.cards.size(), 3u);
                }
            } else if (letter == 'D') {
                EXPECT_EQ(c.actions, (std::set<std::int32_t>{action::kDiscard, action::kStandPat}));
                EXPECT_EQ(last->table.roundN, 2);
                EXPECT_FALSE(dealer.act(1, action::kDiscard, 0, false, {5})) << "no sixth card";
                EXPECT_FALSE(dealer.act(1, action::kDiscard, 0, false, {1, 1})) << "twice";
                EXPECT_FALSE(dealer.act(1, action::kDiscard, 0, false, {})) << "none";
                last = dealer.act(1, action::kDiscard, 0, false, {1, 3});
                ASSERT_TRUE(last);
                const std::vector<Zevaz::CardCode> after = last->table.seats[0].cards.cards();
                ASSERT_EQ(after.size(), 5u);
                // The kept cards in their order, then the two new ones.
                EXPECT_EQ(std::vector<Zevaz::CardCode>(after.begin(), after.begin() + 3),
                          (std::vector<Zevaz::CardCode>{before[0], before[2], before[4]}));
                for (std::size_t i = 3; i < 5; ++i)
                    EXPECT_EQ(std::count(before.begin(), before.end(), after[i]), 0);
                std::size_t dealt = 0;
                for (const CAnimationEvent& event : last->events)
                    dealt += event.type == anim::kCardToPlayer && event.seatIdx == 0 ? 1 : 0;
                EXPECT_EQ(dealt, 2u);
            } else {
                EXPECT_EQ(c.actions, (std::set<std::int32_t>{action::kDiscard}));
                ASSERT_EQ(before.size(), 3u);
                EXPECT_FALSE(dealer.act(1, action::kDiscard, 0, false, {0, 1})) << "one only";
                last = dealer.act(1, action::kDiscard, 0, false, {1});
                ASSERT_TRUE(last);
                EXPECT_EQ(last->table.seats[0].cards.cards(),
                          (std::vector<Zevaz::CardCode>{before[0], before[2]}));
            }
            drew = true;
        }
    }
}

// At a draw each changed card goes from the player's hand to the muck before the new ones come,
// so that the table shows how many cards each player changed: played as the client plays the
// events (a card to the muck takes the one at its place, a new card comes after the others),
// the hand before the draw becomes the hand the room holds after it, at every draw game.
TEST(DealerGames, EachChangedCardGoesToTheMuckBeforeTheNewOnesCome) {
    for (const char letter : {'D', '1', 'B', 'Q', '4'}) {
        SCOPED_TRACE(std::string(1, letter));
        CDealer dealer(tableOf(letter), 9, 1);
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        std::vector<std::vector<Zevaz::CardCode>> held(4);
        std::uint32_t changes = 0;
        while (dealer.handsCompleted() < 6) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step.has_value());
            for (const CAnimationEvent& event : step->events) {
                if (event.type != anim::kPlayerAction || event.action != action::kDiscard)
                    continue;
                const std::uint32_t seat = event.seatIdx;
                ASSERT_LT(seat, held.size());
                std::vector<Zevaz::CardCode> cards = held[seat];
                std::size_t toMuck = 0;
                std::size_t dealt = 0;
                for (const CAnimationEvent& e : step->events) {
                    if (e.seatIdx != seat)
                        continue;
                    if (e.type == anim::kCardToWidow) {
                        EXPECT_EQ(dealt, 0u) << "the muck first";
                        ASSERT_GE(e.action, 0);
                        ASSERT_LT(static_cast<std::size_t>(e.action), cards.size());
                        cards.erase(cards.begin() + e.action);
                        ++toMuck;
                    } else if (e.type == anim::kCardToPlayer) {
                        ++dealt;
                    }
                }
                EXPECT_EQ(toMuck, static_cast<std::size_t>(event.funds)) << "as many as changed";
                EXPECT_EQ(dealt, toMuck);
                const std::vector<Zevaz::CardCode>& after = step->table.seats[seat].cards.cards();
                ASSERT_EQ(after.size(), cards.size() + dealt);
                EXPECT_EQ(std::vector<Zevaz::CardCode>(after.begin(), after.begin() + cards.size()),
                          cards)
                    << "the kept cards stay in their order";
                changes += toMuck > 0 ? 1 : 0;
            }
            for (std::uint32_t seat = 0; seat < 4; ++seat)
                held[seat] = step->table.seats[seat].cards.cards();
        }
        EXPECT_GT(changes, 3u);
    }
}

// Omaha hi/lo, drawmaha and badacey: pots are split between the best high and the best low (at
// omaha a low that qualifies; badacey's low half always plays), each winner named with his hand's
// text; the low texts end in the low mark, and an open hand names its low half too.
TEST(DealerGames, AHiLoPotIsSplitBetweenTheHighAndTheLowHands) {
    for (const char letter : {'P', '4', 'C'}) {
        SCOPED_TRACE(std::string(1, letter));
        CDealer dealer(tableOf(letter), 21, 1);
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
        std::uint32_t splits = 0;
        std::uint32_t scoops = 0;
        while (dealer.handsCompleted() < 150) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step);
            bool high = false;
            bool low = false;
            for (const CAnimationEvent& event : step->events) {
                if (event.type != anim::kPlayerWin)
                    continue;
                high |= !event.highCMnemoU.isEmpty();
                if (!event.lowCMnemoU.isEmpty()) {
                    low = true;
                    const std::string text = event.lowCMnemoU.c_str();
                    EXPECT_EQ(text.substr(text.size() - 4), std::string(".") + letter + ".L")
                        << text;
                }
            }
            if (high && low)
                ++splits;
            else if (high)
                ++scoops;
            if (step->table.tableState == 2 && high) {
                for (const Zevaz::CClientSeat& seat : step->table.seats) {
                    if (!seat.hcnu.isEmpty())
                        EXPECT_FALSE(seat.lcnu.isEmpty()) << "an open hand names its low half too";
                }
            }
        }
        EXPECT_GT(splits, 3u);
        if (letter == 'P')
            EXPECT_GT(scoops, 3u) << "no low qualified";
    }
}

// Drawmaha splits each pot between the best omaha hand (two own cards and three of the board)
// and the best five-card hand of the player's own cards; no low plays. Three players check and
// call a hand of known cards to its end, standing pat at the draw: each half's winner is paid
// his share, named with that half's hand, and every open hand is named by both.
TEST(DealerGames, DrawmahaSplitsBetweenTheOmahaAndTheDrawHands) {
    using Zevaz::CardCode;
    const auto card = [](int rank, int suit) { return CardCode{rank * 4 + suit}; };
    enum { k2, k3, k4, k5, k6, k7, k8, k9, kT, kJ, kQ, kK, kA };
    // Kings over a low board: a seven low is there for the taking, and plays for nothing.
    const std::vector<CardCode> board = {card(kK, 2), card(kK, 1), card(k7, 0), card(k4, 3),
                                         card(k2, 1)};
    const std::vector<CardCode> quadKings = {card(kK, 3), card(kK, 0), card(k9, 2), card(k8, 2),
                                             card(k5, 0)};
    const std::vector<CardCode> quadAces = {card(kA, 0), card(kA, 1), card(kA, 3), card(kA, 2),
                                            card(k6, 0)};
    const std::vector<CardCode> sevenLow = {card(k3, 0), card(k3, 1), card(k5, 2), card(k6, 1),
                                            card(k8, 0)};
    const std::vector<CardCode> queenHigh = {card(kQ, 3), card(kJ, 2), card(k9, 0), card(k6, 3),
                                             card(k4, 2)};
    const struct {
        const char* name;
        std::vector<std::vector<CardCode>> hands;  // seats 0 to 2
        std::vector<std::int64_t> won;             // by seat
        std::vector<std::string> highs, draws;     // the names each half's winner is told
    } cases[] = {
        {"the omaha and the draw halves to two players",
         {quadKings, quadAces, sevenLow},
         {15, 15, 0},
         {"four of a kind, Kings", "", ""},
         {"", "four of a kind, Aces", ""}},
        {"one player takes both halves",
         {quadKings, queenHigh, sevenLow},
         {30, 0, 0},
         {"four of a kind, Kings", "", ""},
         {"a pair of Kings", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDealer dealer(tableOf('4'), 7, 1);
        for (std::uint32_t seat = 0; seat < 3; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 1 + seat, "p", 1000, false, 1));
        dealer.fixNextDeal({{0, c.hands[0]}, {1, c.hands[1]}, {2, c.hands[2]}}, board);
        std::optional<CDealer::CStep> last;
        std::map<std::uint32_t, std::int64_t> won;
        std::map<std::uint32_t, std::pair<std::string, std::string>> told;
        std::optional<CDealer::CStep> showdown;
        while (dealer.handsCompleted() < 1) {
            const std::uint32_t human = dealer.humanToAct();
            if (human == 0) {
                last = dealer.advance();
            } else {
                const std::set<std::int32_t>& can = last->choices.actions;
                const std::int32_t go = can.count(action::kStandPat) ? action::kStandPat
                                        : can.count(action::kCall)   ? action::kCall
                                                                     : action::kCheck;
                last = dealer.act(human, go, 0);
            }
            ASSERT_TRUE(last);
            for (const CAnimationEvent& event : last->events) {
                if (event.type != anim::kPlayerWin)
                    continue;
                won[event.seatIdx] += event.funds;
                told[event.seatIdx] = {event.highCMnemoU.c_str(), event.lowCMnemoU.c_str()};
            }
            if (last->table.tableState == 2 && !showdown)
                showdown = last;
        }
        ASSERT_TRUE(showdown);
        EXPECT_EQ(showdown->table.desk.cards, board);
        for (std::uint32_t seat = 0; seat < 3; ++seat) {
            SCOPED_TRACE(seat);
            EXPECT_EQ(won[seat], c.won[seat]);
            EXPECT_EQ(last->table.seats[seat].stack, 990 + c.won[seat]);
            // What each half's text says, read as the client reads it.
            const auto& [highText, drawText] = told[seat];
            EXPECT_EQ(highText.empty()
                          ? std::string()
                          : Zevaz::combinationFromText(highText.c_str()).description().c_str(),
                      c.highs[seat])
                << highText;
            EXPECT_EQ(drawText.empty()
                          ? std::string()
                          : Zevaz::combinationFromText(drawText.c_str()).description().c_str(),
                      c.draws[seat])
                << drawText;
            if (!drawText.empty())
                EXPECT_EQ(drawText.substr(drawText.size() - 4), ".4.L") << "the second half's mark";
        }
        // Every hand opened names its omaha hand and its draw hand.
        const Zevaz::CClientSeat& kings = showdown->table.seats[0];
        EXPECT_EQ(std::string(kings.hcnu.c_str()), "four of a kind, Kings");
        EXPECT_EQ(std::string(kings.lcnu.c_str()), "a pair of Kings");
        const Zevaz::CClientSeat& threes = showdown->table.seats[2];
        EXPECT_EQ(std::string(threes.hcnu.c_str()), "two pair, Kings and Threes");
        EXPECT_EQ(std::string(threes.lcnu.c_str()), "a pair of Threes");
        EXPECT_EQ(std::string(CDealer::viewFor(*showdown, 2).lowCName.c_str()), "a pair of Threes");
    }
}

// A mixed table deals its games in turn, a few hands each, keeping every chip.
TEST(DealerGames, AMixedTableDealsItsGamesInTurn) {
    CDealer dealer(tableOf('#'), 5, 1);
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
    std::vector<std::int32_t> games;
    std::int64_t chips = dealer.chipsOnTable();
    std::int32_t lastState = -1;
    while (dealer.handsCompleted() < 16) {
        const std::optional<CDealer::CStep> step = dealer.advance();
        ASSERT_TRUE(step);
        const Zevaz::CClientGameState& table = step->table;
        if (lastState != 0 && table.tableState == 0)
            chips = dealer.chipsOnTable();
        lastState = table.tableState;
        EXPECT_EQ(chipsOf(table), chips);
        if (table.tableState == 1 && (games.empty() || games.back() != table.gameType))
            games.push_back(table.gameType);
        if (table.tableState == 1) {
            EXPECT_EQ(table.mixedBatchTotal, 2u);
            EXPECT_TRUE(table.mixedBatch == 1 || table.mixedBatch == 2) << table.mixedBatch;
        }
    }
    EXPECT_EQ(games, (std::vector<std::int32_t>{'H', 'O', 'D', 'S', 'H', 'O', 'D', 'S'}));
}

}  // namespace dealergames
}  // namespace vztest
