// The room's rake: its share of each pot, capped a hand, taken as the pots are paid and told as
// the desk's rake and a pot-to-rake event; none before the flop, and none at the tables whose
// money or kind pays none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/GameParameters.h"
#include "game/state/ClientGameState.h"
#include "tests/localroom/dealer_fixture.h"
#include "tests/support/room/Dealer.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {
namespace {

using Zevaz::CAnimationEvent;
namespace anim = Zevaz::anim;

constexpr double kPart = 0.05;
constexpr std::int64_t kCap = 30;

// The rule: each pot's share, cents dropped, until the hand's cap is reached.
std::int64_t rakeOf(const std::vector<std::int64_t>& pots) {
    std::int64_t left = kCap;
    for (const std::int64_t pot : pots)
        left -= std::min(left, static_cast<std::int64_t>(static_cast<double>(pot) * kPart));
    return kCap - left;
}

std::int64_t rakeIn(const CAnimationEvent& event) {
    return event.type == anim::kPotToRake ? event.funds : 0;
}

// Hands of the room's own players at a raked table: every hand's rake is the rule's, whole
// pots at the showdown and a pot won without one alike; none where the hand ended before its
// flop; the desk shows it from the step it is taken in to the hand's end, and the room counts
// it. The chips add up with it throughout.
TEST(DealerRake, EachHandPaysItsShareOfThePotsCappedAndNoneWithoutAFlop) {
    for (const std::int32_t gameType : {'H', 'O', 'S'}) {
        SCOPED_TRACE(static_cast<char>(gameType));
        CDealerTable setup = dealerTableOf(gameType, 'P');
        setup.rakePart = kPart;
        setup.rakeCap = kCap;
        CDealer dealer(setup, 7, 1);
        for (std::uint32_t seat = 0; seat < 5; ++seat)
            ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 300 + 200 * seat, true, 1));
        const bool board = Zevaz::CGameParameters::makeDefault(gameType).boardCards > 0;
        std::uint32_t raked = 0;
        std::uint32_t capped = 0;
        std::int64_t total = 0;
        std::int64_t chips = dealer.chipsOnTable();
        std::vector<std::int64_t> showdownPots;
        std::int64_t paidOut = 0;  // pots paid to players this hand, uncalled bets aside
        std::int64_t rakeSeen = 0;
        std::int32_t lastState = -1;
        while (dealer.handsCompleted() < 150) {
            const std::optional<CDealer::CStep> step = dealer.advance();
            ASSERT_TRUE(step);
            const Zevaz::CClientGameState& table = step->table;
            SCOPED_TRACE(table.toString().c_str());
            if (lastState != 0 && table.tableState == 0) {
                chips = dealer.chipsOnTable();
                showdownPots.clear();
                paidOut = rakeSeen = 0;
                EXPECT_EQ(table.desk.rake, 0) << "each hand's rake is its own";
            }
            lastState = table.tableState;
            EXPECT_EQ(chipsOf(table), chips);
            EXPECT_EQ(dealer.chipsOnTable() + table.desk.rake, chips) << "the rake is the room's";
            for (const CAnimationEvent& event : step->events) {
                rakeSeen += rakeIn(event);
                if (event.type == anim::kPotToPlayer && !event.isUncalledBet())
                    paidOut += event.funds;
            }
            EXPECT_EQ(table.desk.rake, rakeSeen) << "the desk shows the rake the events took";
            if (table.tableState == 2)
                showdownPots = table.sidePots;
            if (table.tableState != 3 || step->events.empty())
                continue;
            // The results: the whole pot is what the winners took and the rake.
            const std::int64_t rake = table.desk.rake;
            const bool flopSeen = board ? table.desk.cards.size() >= 3 : true;
            if (!showdownPots.empty())
                EXPECT_EQ(rake, rakeOf(showdownPots));
            else if (board && !flopSeen)
                EXPECT_EQ(rake, 0);
            else if (board)
                EXPECT_EQ(rake, rakeOf({paidOut + rake}));
            raked += rake > 0 ? 1 : 0;
            capped += rake == kCap ? 1 : 0;
            total += rake;
        }
        EXPECT_GT(raked, 20u);
        EXPECT_GT(capped, 0u) << "some pot reaches the cap";
        EXPECT_EQ(dealer.rakeTaken(), total);
    }
}

// No flop, no drop: heads-up, a player who folds his small blind leaves the big blind the whole
// pot; when he may check he sees the flop, and that pot pays.
TEST(DealerRake, APotWonBeforeTheFlopPaysNone) {
    CDealerTable setup = dealerTableOf('H', 'U');
    setup.rakePart = kPart;
    setup.rakeCap = kCap;
    CDealer dealer(setup, 3, 1);
    ASSERT_TRUE(dealer.seat(0, 1, "ann", 1000, false, 1));
    ASSERT_TRUE(dealer.seat(1, 2, "bob", 1000, true, 1));
    std::uint32_t noFlop = 0;
    std::uint32_t flopped = 0;
    std::optional<CDealer::CStep> step;
    while (dealer.handsCompleted() < 20) {
        if (dealer.humanToAct() != 0) {
            const bool mayCheck = step->choices.actions.count(action::kCheck) != 0;
            step = dealer.act(1, mayCheck ? action::kCheck : action::kFold, 0);
        } else {
            step = dealer.advance();
        }
        ASSERT_TRUE(step);
        const Zevaz::CClientGameState& table = step->table;
        if (table.tableState != 3 || step->events.empty())
            continue;
        SCOPED_TRACE(table.toString().c_str());
        if (table.desk.cards.empty()) {
            EXPECT_EQ(table.desk.rake, 0);
            ++noFlop;
        } else {
            flopped += table.desk.rake > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(noFlop, 3u);
    EXPECT_GT(flopped, 0u);
}

// A table without a rake (play money, tournaments: the room gives no share) takes none.
TEST(DealerRake, ATableWithoutARakeTakesNone) {
    CDealer dealer(dealerTableOf('H', 'U'), 7, 1);
    for (std::uint32_t seat = 0; seat < 5; ++seat)
        ASSERT_TRUE(dealer.seat(seat, 100 + seat, "bot", 1000, true, 1));
    while (dealer.handsCompleted() < 60) {
        const std::optional<CDealer::CStep> step = dealer.advance();
        ASSERT_TRUE(step);
        EXPECT_EQ(step->table.desk.rake, 0);
        for (const CAnimationEvent& event : step->events)
            EXPECT_NE(event.type, anim::kPotToRake);
    }
    EXPECT_EQ(dealer.rakeTaken(), 0);
}

// Which of the room's tables pay rake, as their records tell it: its real-money poker cash
// tables, at 5% and three big blinds a hand; not play money, a tournament's table, Chinese
// poker or rummy.
TEST(DealerRake, TheRoomsRealMoneyPokerCashTablesPayRakeAndNoOthers) {
    struct CCase {
        const char* what;
        std::int32_t moneyType;
        std::int32_t gameType;
        std::uint32_t tournament;
        bool raked;
    };
    const CCase cases[] = {
        {"dollar hold'em", 'R', 'H', 0, true},      {"euro stud", 'E', 'S', 0, true},
        {"play-money hold'em", 'P', 'H', 0, false}, {"tournament", 'R', 'H', 301, false},
        {"Chinese poker", 'R', 'N', 0, false},      {"points rummy", 'R', 'V', 0, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        Zevaz::CTableInfo info;
        info.MT = c.moneyType;
        info.GT = c.gameType;
        info.tour = c.tournament;
        info.bigBlind = 20;
        setRoomRake(info);
        EXPECT_EQ(info.useFixedRake, c.raked);
        EXPECT_EQ(info.fixedRakePart, c.raked ? 0.05 : 0.0);
        EXPECT_EQ(info.fixedRakeCap, c.raked ? 60 : 0);
    }
    std::uint32_t raked = 0;
    for (const CRoomTable& table : roomTables())
        raked += table.info.useFixedRake ? 1 : 0;
    EXPECT_GT(raked, 20u) << "the room's cash tables in its money";
}

}  // namespace
}  // namespace vztest
