// The cells of a tournament's prize list: the place ranges and the prize texts.

#include <gtest/gtest.h>

#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/PrizeRows.h"
#include "tournaments_test_support.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CTournamentPrizeDistribution;

class PrizeRowsTest : public ::testing::Test {
protected:
    PrizeRowsTest() {
        // The keys the row formatter looks up; %1 receives the formatted amount. Together with the
        // money types below, 'R' prints as "$" and 'E' as "EUR", and the ticket price of 2500 as
        // "$25".
        texts.set("dlg.tournament-info.lst-prize.max", "max");
        texts.set("pokerformatter.ticket", "Ticket %1");
        texts.set("pokerformatter.fifty-fifty", "50/50 %1");
        texts.set("pokerformatter.special-prize", "Special");
        tournament.MT = 'R';
        tournament.secondPrizeMoneyType = 'E';
        tournament.ticketPrice = 2500;
    }
    vztest::CScopedTestCurrencies currencies;
    vztest::CMapTexts texts;
    Zevaz::CTournamentInfoEx tournament;
};

TEST_F(PrizeRowsTest, PlaceTexts) {
    // Both ends are stored from zero and shown one higher. Equal ends give a single number, and
    // this is decided before the open end is: 0xFFFFFFFF as `to` alone reads "max", but as both
    // ends it is a plain place. Adding one must happen in more than 32 bits to give 4294967296.
    const struct {
        std::uint32_t from, to;
        const char* text;
    } cases[] = {
        {0, 0, "1"},
        {3, 8, "4 - 9"},
        {10, 0xFFFFFFFFu, "11 - max"},
        {0xFFFFFFFEu, 0xFFFFFFFFu, "4294967295 - max"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "4294967296"},  // never wraps to 0
    };
    for (const auto& c : cases) {
        CTournamentPrizeDistribution row;
        row.placeFrom = c.from;
        row.placeTo = c.to;
        EXPECT_EQ(Zevaz::forms::prizeCellText(row, "place", tournament, texts), c.text);
    }
}

TEST_F(PrizeRowsTest, PrizeTexts) {
    struct Case {
        const char* what;
        std::int32_t distribution;
        const char* ticketName;
        std::int64_t main;
        const char* percent;
        std::int64_t second;
        bool ticket, special;
        std::int64_t fifty;
        const char* text;
    };
    // The parts are joined with " + " in a fixed order: ticket, main prize, second prize,
    // fifty-fifty, special. A ticket with no main prize under 'T' shows just its name, even an
    // empty one; beside a prize, an unnamed ticket falls back to its price. The main prize's share
    // appears only under 'T' and when it is not zero: 1250 with "25.5" gives "$12.50 (25.5%)",
    // while "0.0" is left out.
    const Case cases[] = {
        {"ticket only", 'T', "Final", 0, "0.0", 0, true, false, 0, "Final"},
        {"ticket only, no name", 'T', "", 0, "0.0", 0, true, false, 0, ""},
        {"ticket and prize", 'S', "Final", 1000, "0.0", 0, true, false, 0, "Final + $10"},
        {"unnamed ticket and prize", 'S', "", 1000, "0.0", 0, true, false, 0, "Ticket $25 + $10"},
        {"share", 'T', "", 1250, "25.5", 0, false, false, 0, "$12.50 (25.5%)"},
        {"zero prize keeps the share", 'T', "", 0, "10", 0, false, false, 0, "$0 (10%)"},
        {"amount without share", 'T', "", 700, "0.0", 0, false, false, 0, "$7"},
        {"no table distribution", 'S', "", 0, "10", 0, false, false, 0, "$0"},
        {"second prize", 'S', "", 100, "1", 300, false, false, 0, "$1 + EUR3 (5%)"},
        {"fifty-fifty and special", 'S', "", 0, "0.0", 0, false, true, 200,
         "$0 + 50/50 $2 + Special"},
    };
    for (const Case& c : cases) {
        tournament.prizeDistribution = c.distribution;
        tournament.grantTicketTName = c.ticketName;
        CTournamentPrizeDistribution row;
        row.mainPrizeAmount = c.main;
        row.mainPrizePercent = c.percent;
        row.secondPrizeAmount = c.second;
        // The same for each case, yet it shows only where there is a second amount: 300 gives
        // "EUR3 (5%)", also under 'S', where the main prize's share is dropped.
        row.secondPrizePercent = "5";
        row.satteliteTicket = c.ticket;
        row.specialPrize = c.special;
        row.fiftyFiftyPrizePer100Chips = c.fifty;
        EXPECT_EQ(Zevaz::forms::prizeCellText(row, "prize", tournament, texts), c.text) << c.what;
        EXPECT_EQ(Zevaz::forms::prizeCellText(row, "other", tournament, texts), "");
    }
}

TEST_F(PrizeRowsTest, OnlyPaidRowsAreListed) {
    // Rows 1 to 5 each have exactly one reason to be listed, so losing any single check changes
    // the count. A main prize must be above zero, but a fifty-fifty amount of -1 still lists its
    // row.
    std::vector<CTournamentPrizeDistribution> rows(6);
    rows[1].mainPrizeAmount = 1;
    rows[2].secondPrizeAmount = 1;
    rows[3].satteliteTicket = true;
    rows[4].fiftyFiftyPrizePer100Chips = -1;
    rows[5].specialPrize = true;
    rows[0].mainPrizeAmount = -3;  // nothing paid
    // Numbers the rows, so that the first one left shows that row 0 was the one dropped.
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        rows[i].placeFrom = i;
    const auto paid = Zevaz::forms::paidPrizeRows(rows);
    ASSERT_EQ(paid.size(), 5u);
    EXPECT_EQ(paid.front().placeFrom, 1u);
    EXPECT_TRUE(Zevaz::forms::paidPrizeRows({CTournamentPrizeDistribution()}).empty());
}

TEST_F(PrizeRowsTest, TimeLimitTextReplacesTheList) {
    // A key comes back only for a limit above zero with type 'S' or 'E'. Otherwise the result is
    // an empty string, not a null pointer, which EXPECT_STREQ would tell apart.
    const struct {
        std::uint32_t limit;
        std::int32_t type;
        const char* key;
    } cases[] = {
        {0, 'S', ""},
        {3600, 'S', "dlg.tournament-lobby.lbl-stack-based-prizes-distribution-info"},
        {3600, 'E', "dlg.tournament-lobby.lbl-equal-prizes-distribution-info"},
        {3600, '_', ""},
    };
    for (const auto& c : cases) {
        tournament.extraCount = c.limit;
        tournament.playingTimeoutPrizeType = c.type;
        EXPECT_STREQ(Zevaz::forms::timeLimitPrizeTextKey(tournament), c.key);
    }
}

}  // namespace
