/*
 * Checks the texts built for plural endings, durations, cards, table stakes and statistics lines.
 * Duration formatters choose their precision by the keys a skin has, so the same seconds read
 * differently under fullDurationSkin and plainDurationSkin. Card texts and a few small texts read
 * the global strings instead, and amounts go through the registered currency source, which is why
 * those tests derive from FormatFixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "format_test_support.h"
#include "game/format/TextFormatter.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/TableInfo.h"

using namespace Zevaz;
using formattest::FakeSkin;
using formattest::str;
using kel::base::CStringUtf8;

namespace {

class FormatText : public formattest::FormatFixture {};

// Every precision a skin may choose.
FakeSkin fullDurationSkin() {
    // The period keys take integers through %d, while the caption and short-seconds keys take a
    // finished text through %1.
    return FakeSkin{
        {"common-format.date-time-period-only-days", "%dd"},
        {"common-format.date-time-period-days-no-mins", "%dd %dh"},
        {"common-format.date-time-period-days-no-secs", "%dd %dh %dm"},
        {"common-format.date-time-period", "%dd %dh %dm %ds"},
        {"common-format.date-time-period-no-days-only-hours", "%dh"},
        {"common-format.date-time-period-no-days-no-secs", "%dh %dm"},
        {"common-format.date-time-period-no-days", "%dh %dm %ds"},
        {"common-format.date-time-period-no-hours-only-mins", "%dm"},
        {"common-format.date-time-period-no-hours", "%dm %ds"},
        {"common-format.date-time-period-now", "now"},
        {"common-format.date-time-period-no-mins", "%ds"},
        {"dlg.tournament-lobby.lbl-tournament-time-period", "in %1"},
        {"dlg.tournament-lobby.lbl-tournament-time-period-past", "%1 ago"},
        {"common-string.seconds.short", "%1 s"},
    };
}

// Only the four keys every skin has.
FakeSkin plainDurationSkin() {
    // Without the shorter variants, empty units stay in the output as zeros: 7200 seconds read
    // 2:00:00 here and 2h under the full skin.
    return FakeSkin{
        {"common-format.date-time-period", "%d:%02d:%02d:%02d"},
        {"common-format.date-time-period-no-days", "%d:%02d:%02d"},
        {"common-format.date-time-period-no-hours", "%d:%02d"},
        {"common-format.date-time-period-no-mins", "%ds"},
        {"dlg.tournament-lobby.lbl-tournament-time-period", "in %1"},
        {"dlg.tournament-lobby.lbl-tournament-time-period-past", "%1 ago"},
    };
}

}  // namespace

// In ru the last two digits decide: 21 takes ending1, but 11, 12 and 14 take ending0. en singles
// out only a magnitude of 1, so 2 takes ending0. A locale without rules, such as de, gets the key
// back unchanged.
TEST(FormatPlural, EndingKeysByLocale) {
    const struct {
        const char* locale;
        std::int64_t count;
        const char* expected;
    } cases[] = {
        {"ru", 1, "w-ending1"},         {"ru", 21, "w-ending1"}, {"ru", 101, "w-ending1"},
        {"ru", -21, "w-ending1"},       {"ru", 2, "w-ending2"},  {"ru", 3, "w-ending2"},
        {"ru", 4, "w-ending2"},         {"ru", 22, "w-ending2"}, {"ru", 0, "w-ending0"},
        {"ru", 5, "w-ending0"},         {"ru", 11, "w-ending0"}, {"ru", 12, "w-ending0"},
        {"ru", 14, "w-ending0"},        {"ru", 19, "w-ending0"}, {"ru", 111, "w-ending0"},
        {"ru", 112, "w-ending0"},       {"en", 1, "w-ending1"},  {"en", -1, "w-ending1"},
        {"en", 0, "w-ending0"},         {"en", 2, "w-ending0"},  {"", 1, "w-ending1"},
        {"", 21, "w-ending0"},          {"de", 1, "w"},          {"de", 2, "w"},
        {"ru", INT64_MIN, "w-ending0"},  // ...808: no overflow on the magnitude
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
        EXPECT_EQ(str(pluralEndingKey("w", c.locale, c.count)), c.expected);
    }
}

// The full skin drops smaller units as the period grows: 90061 seconds are 1d 1h 1m 1s and read 1d
// 1h, while 180000 are 2d 2h and read 2d. The plain skin keeps the units down to seconds. 86400 to
// 86459 still count as 24 hours, so the day form starts at 86460.
TEST(FormatDuration, PrecisionChosenBySkin) {
    const FakeSkin full = fullDurationSkin();
    const FakeSkin plain = plainDurationSkin();
    const struct {
        std::int64_t seconds;
        bool caption;
        const char* full;
        const char* plain;
    } cases[] = {
        {86400, false, "24h", "24:00:00"},  // one day reads as 24 hours
        {86459, false, "24h 0m 59s", "24:00:59"},
        {86460, false, "1d", "1:00:01:00"},
        {90000, false, "1d 1h", "1:01:00:00"},
        {90061, false, "1d 1h", "1:01:01:01"},
        {172800, false, "2d", "2:00:00:00"},
        {180000, false, "2d", "2:02:00:00"},
        {7200, false, "2h", "2:00:00"},
        {7260, false, "2h 1m", "2:01:00"},
        {3661, false, "1h 1m 1s", "1:01:01"},
        {120, false, "2m", "2:00"},
        {61, false, "1m 1s", "1:01"},
        {59, false, "59s", "59s"},
        {0, false, "now", "0s"},
        {-3600, true, "1h ago", "1:00:00 ago"},
        {3600, true, "in 1h", "in 1:00:00"},
        {-61, false, "1m 1s", "1:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Without a caption the sign is lost, so -61 reads like 61; with one it picks between the
        // coming and the past text.
        EXPECT_EQ(str(formatDateTimePeriod(full, c.seconds, c.caption)), c.full);
        EXPECT_EQ(str(formatDateTimePeriod(plain, c.seconds, c.caption)), c.plain);
    }
    // Days beyond 32 bits are capped rather than wrapped.
    EXPECT_EQ(str(formatDateTimePeriod(full, INT64_MIN, false)), "2147483647d");

    EXPECT_EQ(str(formatDurationShort(0, full)), "0 s");
    EXPECT_EQ(str(formatDurationShort(61, full)), "1m 1s");
    EXPECT_EQ(str(formatDurationMinutes(full, 3661)), "1h 1m");
    // Seconds are cut off, not rounded: 119 seconds read 1m.
    EXPECT_EQ(str(formatDurationMinutes(full, -119)), "1m");
    // Under a minute the seconds are the figure: a tournament running for 31 s is not "0s".
    EXPECT_EQ(str(formatDurationMinutes(full, 31)), "31s");
    EXPECT_EQ(str(formatDurationMinutes(full, -59)), "59s");
}

// A translation can hold any percent sequence, so neither formatter may read more values than it
// was given.
TEST(FormatDuration, HostileTranslationsRenderHarmlessly) {
    FakeSkin skin = plainDurationSkin();
    skin.add({{"common-format.date-time-period-no-mins", "%s%n%x%d%d%99999999d"},
              {"common-format.date-time-period-no-hours", "%1 %s"},
              {"dlg.tournament-lobby.lbl-tournament-time-period", "%s%n %1 %9"}});
    // The single value 5 goes to the first %d; the second %d and the wide one find none left and
    // stay as written.
    EXPECT_EQ(str(formatDateTimePeriod(skin, 5, false)), "%s%n%x5%d%99999999d");
    EXPECT_EQ(str(formatDateTimePeriod(skin, 65, false)), "%1 %s");
    // The period is filled in first and gives "%1 %s". The caption then inserts that text unread,
    // while its own %s, %n and %9 lose the percent sign.
    EXPECT_EQ(str(formatDateTimePeriod(skin, 65, true)), "sn %1 %s 9");
}

// Rounding goes towards zero, to a unit that depends on the size: whole days from 604800 seconds
// on, hours at 90061, minutes at 3661, and no change below 3600. 604799 holds 167 full hours,
// which is 601200, and 700000 holds 8 days, which is 691200.
TEST(FormatDuration, RoundDuration) {
    const struct {
        std::int64_t seconds, expected;
    } cases[] = {
        {700000, 691200},
        {604800, 604800},
        {604799, 601200},
        {90061, 90000},
        {86400, 86400},
        {3661, 3660},
        {3600, 3600},
        {3599, 3599},
        {0, 0},
        {-90061, -90000},
        {-3661, -3660},
        {INT64_MIN, INT64_MIN + static_cast<std::int64_t>(9223372036854775808ull % 86400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // For INT64_MIN the expected value takes the remainder from the unsigned magnitude, which
        // a signed 64-bit integer cannot hold. The remainder is 55808 seconds.
        EXPECT_EQ(roundDuration(c.seconds), c.expected);
    }
}

TEST_F(FormatText, CardTexts) {
    setGlobal({{"card.value.2", "2"},
               {"card.value.3", "3"},
               {"card.value.A", "A"},
               {"card.value.Joker", "Jk"},
               {"card.suit.clubs", "c"},
               {"card.suit.hearts", "h"},
               {"card.suit.spades", "s"}});
    // A card code is four times the value index plus the suit: 51 = 12 * 4 + 3 is the ace of
    // spades, and 4 = 1 * 4 + 0 is the three of clubs. 52 is a joker, and -1 shows as ##.
    CCardsSet grouped({51, 50, 0, 4, -1});
    // These are group sizes, not positions: two cards, then three.
    grouped.setGroups({2, 3});
    EXPECT_EQ(str(formatCards(grouped)), "AsAh | 2c3c##");
    // The separator goes between the cards of a group; the bar between groups stays the same.
    EXPECT_EQ(str(formatCards(grouped, " ")), "As Ah | 2c 3c ##");
    EXPECT_EQ(str(formatCards(CCardsSet({-1, -1, 52}), " ")), "## ## Jk");

    EXPECT_EQ(str(formatCards(CCardsSet({51, 52, -1, 0}))), "AsJk##2c");  // a joker has no suit
    EXPECT_EQ(str(formatCards(CCardsSet())), "");
    // Codes outside the deck give an empty text, whereas -1 has its ##.
    EXPECT_EQ(str(cardCodeText(56)), "");
    EXPECT_EQ(str(cardCodeText(-2)), "");

    CStringUtf8 out("x:");
    // Appends, so the text already in out must survive.
    formatCardCodes({0, 4}, out);
    EXPECT_EQ(str(out), "x:2c3c");
    EXPECT_EQ(str(cardSuitText(4)), "");
    EXPECT_EQ(str(cardValueText(14)), "");
}

// The game type outranks the flag: 'F' shows a unit cost even when ante-only is set, and 'K' shows
// an ante without it. Unit cost and ante both come from smallBlind, 50 cents here. The buy-in
// range is the two amounts passed to the call.
TEST_F(FormatText, TiledTableCell) {
    const FakeSkin skin{
        {"common-string.table-stakes-fmt", "%1/%2"},
        {"common-string.table-stakes-ante-only-fmt", "ante %1"},
        {"common-string.table-stakes-chinese-fmt-ext", "%1/pt"},
        {"dlg.mainlobby.tiled-game-tables-list.cell.unit-cost", "U[%1]"},
        {"dlg.mainlobby.tiled-game-tables-list.cell.stakes", "S[%1]"},
        {"dlg.mainlobby.tiled-game-tables-list.cell.buy-in", "B[%1-%2]"},
        {"dlg.mainlobby.tiled-game-tables-list.cell.buy-in-stakes-fmt", "%1 %2"},
    };
    const struct {
        std::int32_t gameType;
        std::uint32_t flags;
        const char* expected;
    } cases[] = {
        {'H', 0, "S[$0.50/$1] B[$20-$100]"},
        {'H', table_flags::kAnteOnly, "S[ante $0.50] B[$20-$100]"},
        {'K', 0, "S[ante $0.50] B[$20-$100]"},
        {'N', 0, "U[$0.50/pt] B[$20-$100]"},
        {'F', table_flags::kAnteOnly, "U[$0.50/pt] B[$20-$100]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.gameType));
        CTableInfoPermanent table;
        table.GT = c.gameType;
        table.MT = 'D';
        table.smallBlind = 50;
        table.bigBlind = 100;
        table.tableFlags = c.flags;
        EXPECT_EQ(str(formatTiledTableCell(table, 2000, 10000, skin)), c.expected);
    }
}

// Unit cost wins over ante-only, and an ante of 0 selects the formats without an ante. With ante
// 25 the unit text is nested: 100 becomes 100/pt, then 100/pt ante 25.
TEST_F(FormatText, LevelStakes) {
    const FakeSkin skin{
        {"common-string.table-stakes-chinese-fmt-ext", "%1/pt"},
        {"common-string.tournament.blinds-no-ante-fmt", "%1/%2"},
        {"common-string.tournament.stakes-ante-only-no-ante-fmt", "A:%1"},
        {"common-string.tournament.unit-cost-ante-fmt", "%1 ante %2"},
        {"common-string.tournament.stakes-ante-only-fmt", "A:%1 ante %2"},
        {"common-string.tournament.blinds-fmt", "%1/%2 ante %3"},
    };
    // The G shows which table was read: formatNextLevelStakes takes this key from the global
    // strings, while formatLevelStakes takes it from the skin.
    setGlobal({{"common-string.tournament.stakes-ante-only-fmt", "G:%1 ante %2"}});
    const struct {
        std::int64_t ante;
        bool unitCost, anteOnly;
        const char* level;
        const char* next;
    } cases[] = {
        {0, true, false, "100/pt", "100/pt"},
        {0, true, true, "100/pt", "100/pt"},
        {0, false, false, "100/200", "100/200"},
        {0, false, true, "A:100", "A:100"},
        {25, true, true, "100/pt ante 25", "100/pt ante 25"},
        {25, false, true, "A:100 ante 25", "G:100 ante 25"},
        {25, false, false, "100/200 ante 25", "100/200 ante 25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ante) + (c.unitCost ? " unit" : "") +
                     (c.anteOnly ? " ante-only" : ""));
        const CLevelStakes level{100, 200, c.ante};
        EXPECT_EQ(str(formatLevelStakes(level, c.unitCost, c.anteOnly, skin)), c.level);
        EXPECT_EQ(str(formatNextLevelStakes(level, c.unitCost, c.anteOnly, skin)), c.next);
    }
}

// Each part is divided by its own hands and the total by all of them: 5 + 2 + 3 flops in 10 + 10 +
// 20 hands give 10/40, or 25.0%. Caption is 1 on headings and totals and 0 on the lines between.
TEST_F(FormatText, TableStatisticsLines) {
    const char* const kCounts = "%1/%2 (%3%%)";
    const FakeSkin skin{
        {"dlg.table.stat.holdem-family.subcaption", "Flops"},
        {"dlg.table.stat.holdem-family.flops.big-blind", kCounts},
        {"dlg.table.stat.holdem-family.flops.small-blind", kCounts},
        {"dlg.table.stat.holdem-family.flops.other", kCounts},
        {"dlg.table.stat.holdem-family.flops.total", kCounts},
        {"dlg.table.stat.stud-family.subcaption", "Streets"},
        {"dlg.table.stat.stud-family.street.forth", "4th %1"},
        {"dlg.table.stat.stud-family.street.fifth", "5th %1"},
        {"dlg.table.stat.stud-family.street.sixth", "6th %1"},
        {"dlg.table.stat.stud-family.street.other", "more %1"},
        {"dlg.table.stat.won-pots.subcaption", "Pots"},
        {"dlg.table.stat.won-pots.shown-cards", kCounts},
        {"dlg.table.stat.won-pots.hidden-cards", kCounts},
        {"dlg.table.stat.won-pots.total", kCounts},
    };
    CTableStatCounters c;
    c.handsSmallBlind = 10;
    c.handsBigBlind = 10;
    c.handsOther = 20;
    c.flopsSmallBlind = 2;
    c.flopsBigBlind = 5;
    c.flopsOther = 3;
    c.potsWon = 8;
    c.potsWonShown = 3;
    c.studFourthStreet = 4;
    c.studFifthStreet = 3;
    c.studSixthStreet = 2;
    c.studOtherStreets = 1;

    using Lines = std::vector<CStatTextLine>;
    auto lines = [](std::initializer_list<std::pair<const char*, int>> items) {
        Lines out;
        for (const auto& i : items)
            out.push_back({CStringUtf8(i.first), static_cast<std::uint8_t>(i.second)});
        return out;
    };
    // The leftover line checks that the call replaces the contents of out rather than adding to
    // them.
    Lines out{{"stale", 0}};
    formatTableStatFlops(skin, out, true, false, c);
    EXPECT_EQ(out, lines({{"Flops", 1},
                          {"5/10 (50.0%)", 0},
                          {"2/10 (20.0%)", 0},
                          {"3/20 (15.0%)", 0},
                          {"10/40 (25.0%)", 1}}));
    formatTableStatFlops(skin, out, true, true, c);  // ante-only: no blinds to count
    EXPECT_EQ(out, lines({{"Flops", 1}, {"10/40 (25.0%)", 1}}));
    formatTableStatFlops(skin, out, false, true, c);  // stud ignores ante-only
    EXPECT_EQ(out,
              lines({{"Streets", 1}, {"4th 4", 0}, {"5th 3", 0}, {"6th 2", 0}, {"more 1", 0}}));

    // Pots won without showing are derived: 8 won less 3 shown gives 5. The last line sets the
    // pots won against the 40 hands played.
    formatTableStatWonPots(skin, out, c);
    EXPECT_EQ(out,
              lines({{"Pots", 1}, {"3/8 (37.5%)", 0}, {"5/8 (62.5%)", 0}, {"8/40 (20.0%)", 1}}));

    CTableStatCounters odd;  // nothing played, and more shown than won
    odd.potsWonShown = 2;
    // 0 won less 2 shown would wrap in unsigned arithmetic, so the result stops at 0. A share of
    // nothing reads 0.0 instead of dividing by zero.
    formatTableStatWonPots(skin, out, odd);
    EXPECT_EQ(out, lines({{"Pots", 1}, {"2/0 (0.0%)", 0}, {"0/0 (0.0%)", 0}, {"0/0 (0.0%)", 1}}));

    CTableStatCounters big;  // sums beyond 32 bits
    big.handsSmallBlind = big.handsBigBlind = big.handsOther = 0xFFFFFFFFu;
    big.flopsSmallBlind = big.flopsBigBlind = big.flopsOther = 0xFFFFFFFFu;
    formatTableStatFlops(skin, out, true, true, big);
    // Three times 4294967295 is 12884901885, so the sums need 64 bits.
    EXPECT_EQ(str(out.back().text), "12884901885/12884901885 (100.0%)");
}

TEST_F(FormatText, SmallTexts) {
    setGlobal(
        {{"pokerformatter.ask-table-password", "Password?"}, {"common-string.none-value", "-"}});
    EXPECT_EQ(str(askTablePasswordText()), "Password?");
    EXPECT_EQ(str(noneValueText()), "-");
    EXPECT_EQ(str(currencyFullName('D')), "US Dollar");
    // A money type the source does not know has no name.
    EXPECT_EQ(str(currencyFullName('Q')), "");
    EXPECT_EQ(str(utils::formatFunds(1234, 'D')), "$12.34");
    EXPECT_EQ(str(percentOfText(1, 3)), "33.3");
    EXPECT_EQ(str(percentOfText(5, 0)), "0.0");
}
