// The buttons of the panel in a cash table's row.

#include <gtest/gtest.h>

#include "lobby/mainlobby/RowPanelButtons.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby_test_support.h"

namespace {

// The cases read makeTable's table as one of six seats: 3 players leave seats free, 6 fill it and
// 7 overfill it. In each row exactly one of play, join and leave is expected, so a change that
// offers two of them at once, or none, fails here. A seat wins over a place on the wait list: the
// seated player who is also listed still gets play.
TEST(RowPanelButtons, ButtonsFollowTheTableAndThePlayer) {
    const struct {
        const char* name;
        std::uint32_t players;
        std::uint32_t flags;
        bool seated, inWaitList, pending;
        // A pending request keeps its button in place but disabled, so join and leave each have an
        // enabled flag of their own. Watch is expected everywhere but in the two fast-fold rows.
        bool play, join, joinEnabled, leave, leaveEnabled, watch;
    } cases[] = {
        {"free seats", 3, 0, false, false, false, true, false, false, false, false, true},
        {"full, a stranger", 6, 0, false, false, false, false, true, true, false, false, true},
        {"full, join pending", 6, 0, false, false, true, false, true, false, false, false, true},
        {"full, waiting", 6, 0, false, true, false, false, false, false, true, true, true},
        {"full, waiting, pending", 6, 0, false, true, true, false, false, false, true, false, true},
        {"full, seated", 6, 0, true, true, false, true, false, false, false, false, true},
        {"fast fold", 3, 1u << 8, false, false, false, true, false, false, false, false, false},
        // A full pool seats whoever comes and keeps no list: the room refuses a join there.
        {"full fast fold", 6, 1u << 8, false, false, false, true, false, false, false, false,
         false},
        {"over full", 7, 0, false, false, false, false, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        Zevaz::CTableInfo table = vztest::makeTable(1, "t", c.players);
        table.tableFlags = c.flags;
        const auto b = Zevaz::forms::rowPanelButtons(table, c.seated, c.inWaitList, c.pending);
        EXPECT_EQ(b.play, c.play) << c.name;
        EXPECT_EQ(b.join, c.join) << c.name;
        EXPECT_EQ(b.joinEnabled, c.joinEnabled) << c.name;
        EXPECT_EQ(b.leave, c.leave) << c.name;
        EXPECT_EQ(b.leaveEnabled, c.leaveEnabled) << c.name;
        EXPECT_EQ(b.watch, c.watch) << c.name;
    }
}

// The one rule of every wait-list control: a full table that keeps a list.
TEST(RowPanelButtons, TheWaitListIsOfferedByAFullTableThatKeepsAList) {
    // Being full means that the players reach a seat count above zero: 0 of 0 is not full, 7 of 6
    // is. A password does not take the list away, while fast fold and balanced mode 'B' do.
    const struct {
        const char* name;
        std::uint32_t seats, players, flags;
        std::int32_t balanced;
        bool offered;
    } cases[] = {
        {"full", 6, 6, 0, '_', true},
        {"more than full", 6, 7, 0, '_', true},
        {"a free seat", 6, 5, 0, '_', false},
        {"no seats at all", 0, 0, 0, '_', false},
        {"a full fast-fold pool", 6, 6, Zevaz::table_flags::kFastFold, '_', false},
        {"a full balanced table", 6, 6, 0, 'B', false},
        {"full, password", 6, 6, Zevaz::table_flags::kPrivate, '_', true},
    };
    for (const auto& c : cases) {
        Zevaz::CTableInfo table = vztest::makeTable(1, "t", c.players);
        table.seats = c.seats;
        table.tableFlags = c.flags;
        table.balancedMode = c.balanced;
        EXPECT_EQ(Zevaz::forms::offersWaitList(table), c.offered) << c.name;
        // For a player who is neither seated, listed nor pending, the row's join must come out
        // exactly as offersWaitList says, so the two cannot drift apart.
        const auto b = Zevaz::forms::rowPanelButtons(table, false, false, false);
        EXPECT_EQ(b.join, c.offered) << c.name << ": the row agrees";
    }
}

}  // namespace
