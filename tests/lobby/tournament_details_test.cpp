// What the tournament details show: the start row, paid places and the action buttons.

#include <gtest/gtest.h>

#include "lobby/shared/TournamentDetails.h"

namespace {

using Zevaz::CTournamentInfoEx;
using Zevaz::forms::CDetailsButtons;
using Zevaz::forms::CDetailsButtonsInput;
using Zevaz::forms::CStartRow;

// Checks the rules behind the details panel as plain functions, without a lobby, store or skin. A
// small record goes in, together with a fixed moment, prize rows or the player's situation, and
// the result is compared member by member with a table. The start row decides between countdown,
// date and fixed wording; the paid places come from the prize rows; the button rules turn state,
// flags and registration into what is shown and enabled.
CTournamentInfoEx tournament(char state, char type, const char* start) {
    CTournamentInfoEx t;
    t.id = 5;
    t.state = state;
    t.TT = type;
    t.start = start;
    return t;
}

TEST(TournamentDetails, StartRowAtAMoment) {
    // The moment is passed in and not read from the clock, so cases at the exact limit give the
    // same result on each run.
    const char* now = "2026-03-10 12:00:00";
    using S = CStartRow::EStart;
    using D = CStartRow::EDate;
    // An hour is still "in hour" at exactly 13:00, while 15:00 the same day is "today". A
    // sit-and-go ignores its 13:00 start, as its type comes first. A start that passed today
    // leaves only the caption, but one that passed yesterday still shows the date part, because it
    // is not the same day. A running tournament has no start row at all.
    const struct {
        const char* name;
        char state, type;
        const char* start;
        bool applies, sameDay;
        S start_;
        D date;
        bool dateShown, startShown;
    } cases[] = {
        {"59 min", 'G', 'S', "2026-03-10 12:59:00", true, true, S::kInHour, D::kNone, false, true},
        {"exactly an hour", 'G', 'S', "2026-03-10 13:00:00", true, true, S::kInHour, D::kNone,
         false, true},
        {"3 h", 'A', 'S', "2026-03-10 15:00:00", true, true, S::kToday, D::kNone, false, true},
        {"tomorrow", 'G', 'S', "2026-03-11 09:00:00", true, false, S::kNone, D::kDate, true, false},
        {"passed today", 'G', 'S', "2026-03-10 11:00:00", true, true, S::kNone, D::kNone, false,
         false},
        {"passed yesterday", 'G', 'S', "2026-03-09 23:00:00", true, false, S::kNone, D::kNone, true,
         false},
        {"sit-and-go", 'G', 'G', "2026-03-10 13:00:00", true, false, S::kNone, D::kSitAndGo, true,
         false},
        {"manual", 'A', 'M', "", true, false, S::kNone, D::kManual, true, false},
        {"no start", 'G', 'S', "0000-00-00 00:00:00", true, false, S::kNone, D::kNoneValue, true,
         false},
        {"running", 'R', 'S', "2026-03-10 11:00:00", false, false, S::kNone, D::kNone, false,
         false},
    };
    for (const auto& c : cases) {
        const CStartRow row = Zevaz::forms::startRow(tournament(c.state, c.type, c.start), now);
        EXPECT_EQ(row.applies, c.applies) << c.name;
        EXPECT_EQ(row.captionShown(), c.applies) << c.name;
        EXPECT_EQ(row.sameDay, c.sameDay) << c.name;
        EXPECT_EQ(row.start, c.start_) << c.name;
        EXPECT_EQ(row.date, c.date) << c.name;
        EXPECT_EQ(row.dateShown(), c.dateShown) << c.name;
        EXPECT_EQ(row.startShown(), c.startShown) << c.name;
    }
    // From 12:00:00 to 12:59:00 is 59 minutes, so 3540 seconds.
    EXPECT_EQ(
        Zevaz::forms::startRow(tournament('G', 'S', "2026-03-10 12:59:00"), now).secondsToStart,
        59 * 60);
}

// The rows start as 1 place with money and 2 with a ticket, which makes 3. Any one kind of prize
// is enough for a row to count.
TEST(TournamentDetails, PaidPlacesCountRowsThatPay) {
    Zevaz::PrizeRows rows(3);
    rows[0].placeFrom = 1, rows[0].placeTo = 1, rows[0].mainPrizeAmount = 500;
    // No amount is set here: the ticket alone makes places 2 and 3 paid.
    rows[1].placeFrom = 2, rows[1].placeTo = 3, rows[1].satteliteTicket = true;
    rows[2].placeFrom = 4, rows[2].placeTo = 10;  // pays nothing
    EXPECT_EQ(Zevaz::forms::paidPlaces(rows), 3u);
    // Adds the seven places from 4 to 10, so 3 becomes 10.
    rows[2].specialPrize = true;
    EXPECT_EQ(Zevaz::forms::paidPlaces(rows), 10u);
    // From 11 to 10 is no range, so the row adds nothing although it still has its special prize.
    rows[2].placeFrom = 11;  // a reversed row counts nothing
    EXPECT_EQ(Zevaz::forms::paidPlaces(rows), 3u);
    EXPECT_EQ(Zevaz::forms::paidPlaces({}), 0u);
}

// A pending request keeps its button visible but disabled, and that still counts as an action
// shown. With re-entry allowed, the re-entry button takes the place of the seat button; when it is
// not allowed, the seat button comes back.
TEST(TournamentDetails, ButtonMatrix) {
    constexpr std::uint32_t lr = Zevaz::forms::kLateRegistrationOpen;
    constexpr std::uint32_t re = Zevaz::forms::kReEntryTournament;
    const struct {
        const char* name;
        char state;
        std::uint32_t flags;
        // Both late registration cases have the limit of 600 and differ in the flag, so it is the
        // flag that opens registration and not the limit.
        std::uint32_t lateLimit;
        bool registered, pending, mayReEnter;
        // Filled by position, so a member added to or moved within CDetailsButtons shifts the
        // meaning of each row in the table.
        CDetailsButtons expected;  // reg shown/enabled, unreg shown/enabled, seat, re shown/en, any
    } cases[] = {
        {"registering, guest",
         'G',
         0,
         0,
         false,
         false,
         false,
         {true, true, false, false, false, false, false, true}},
        {"registering, register pending",
         'G',
         0,
         0,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, true}},
        {"registering, registered",
         'G',
         0,
         0,
         true,
         false,
         false,
         {false, false, true, true, false, false, false, true}},
        {"registering, unregister pending",
         'G',
         0,
         0,
         true,
         true,
         false,
         {false, false, true, false, false, false, false, true}},
        {"seating, registered",
         'S',
         0,
         0,
         true,
         false,
         false,
         {false, false, false, false, true, false, false, true}},
        {"running, re-entry",
         'R',
         re,
         0,
         true,
         false,
         true,
         {false, false, false, false, false, true, true, true}},
        {"running, re-entry not allowed",
         'R',
         re,
         0,
         true,
         false,
         false,
         {false, false, false, false, true, false, false, true}},
        {"running, late registration open",
         'R',
         lr,
         600,
         false,
         false,
         false,
         {true, true, false, false, false, false, false, true}},
        {"running, late registration closed",
         'R',
         0,
         600,
         false,
         false,
         false,
         {false, false, false, false, false, false, false, false}},
        {"completed",
         'D',
         0,
         0,
         true,
         false,
         false,
         {false, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        CTournamentInfoEx t = tournament(c.state, 'S', "2026-03-10 12:00:00");
        t.tournamentFlags = c.flags;
        t.lateRegistrationTimeLimit = c.lateLimit;
        CDetailsButtonsInput input;
        input.configured = true;
        input.selected = true;
        input.registered = c.registered;
        // One value drives both pending flags; the table shows its effect on whichever of the two
        // buttons is visible.
        input.registerPending = input.unregisterPending = c.pending;
        input.lastEntryMayReEnter = c.mayReEnter;
        const CDetailsButtons b = Zevaz::forms::detailsButtons(t, input);
        const CDetailsButtons& e = c.expected;
        // Members are compared one at a time, so a failure names the button as well as the case.
        EXPECT_EQ(b.registerShown, e.registerShown) << c.name;
        EXPECT_EQ(b.registerEnabled, e.registerEnabled) << c.name;
        EXPECT_EQ(b.unregisterShown, e.unregisterShown) << c.name;
        EXPECT_EQ(b.unregisterEnabled, e.unregisterEnabled) << c.name;
        EXPECT_EQ(b.takeSeatShown, e.takeSeatShown) << c.name;
        EXPECT_EQ(b.reEntryShown, e.reEntryShown) << c.name;
        EXPECT_EQ(b.reEntryEnabled, e.reEntryEnabled) << c.name;
        EXPECT_EQ(b.actionShown, e.actionShown) << c.name;
    }
    // Registered with every entry out: no seat to take, while the tournament runs or seats.
    for (const char state : {'S', 'R'}) {
        CDetailsButtonsInput out;
        // Everything not named here keeps its default, so being registered is the only other thing
        // that could offer a button.
        out.configured = out.selected = out.registered = out.allEntriesOut = true;
        const CDetailsButtons b =
            Zevaz::forms::detailsButtons(tournament(state, 'G', "2026-03-10 12:00:00"), out);
        EXPECT_FALSE(b.takeSeatShown) << state;
        EXPECT_FALSE(b.actionShown) << state;
        EXPECT_FALSE(b.registerShown) << state;
    }
    // Not selected (the store does not hold it): nothing is enabled.
    CDetailsButtonsInput none;
    // selected is left at its default. The register button still shows for state 'G', but it
    // cannot be pressed.
    none.configured = true;
    const CDetailsButtons b = Zevaz::forms::detailsButtons(tournament('G', 'S', ""), none);
    EXPECT_TRUE(b.registerShown);
    EXPECT_FALSE(b.registerEnabled);
}

}  // namespace
