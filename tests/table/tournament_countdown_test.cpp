// The tournament table's countdown choice and level stake texts.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/format/ILocalizedTexts.h"
#include "table/window/TournamentCountdown.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::chooseCountdown;
using Zevaz::forms::ECountdown;

// Times above 300 drop out first, then the smallest positive one left wins. The tie rows fix an
// order among equals: play before rebuy, rebuy before break.
TEST(TournamentCountdown, TheNearestRunningCountdownWins) {
    struct Case {
        const char* name;
        // Four values of one type, passed on in this order, so a swapped pair would still compile
        // and only the expected results would tell.
        std::int64_t play, breakTime, late, rebuy;
        ECountdown expected;
    };
    // With play 200 and break 100 both are within 300 and the smaller gives Break; with play 301
    // and rebuy 200 play is out of range and Rebuy wins. None and AllZero stay apart: None needs a
    // positive time that is too far, AllZero has no time above zero.
    const Case cases[] = {
        {"play alone", 120, 0, 0, 0, ECountdown::Play},
        {"break nearer than play", 200, 100, 0, 0, ECountdown::Break},
        {"rebuy before break on a tie", 0, 90, 0, 90, ECountdown::Rebuy},
        {"play before rebuy on a tie", 90, 0, 0, 90, ECountdown::Play},
        {"late registration alone", 0, 0, 250, 0, ECountdown::LateRegistration},
        {"exactly 300 is near", 0, 300, 0, 0, ECountdown::Break},
        {"all too far", 301, 600, 900, 0, ECountdown::None},
        {"a far play time does not hide a near rebuy", 301, 0, 0, 200, ECountdown::Rebuy},
        {"all zero", 0, 0, 0, 0, ECountdown::AllZero},
        {"negatives count as zero", -5, 0, -1, 0, ECountdown::AllZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseCountdown(c.play, c.breakTime, c.late, c.rebuy), c.expected);
    }
}

class Texts : public Zevaz::ILocalizedTexts {
public:
    // An unlisted key comes back as itself, so a wrong key shows up by name in the failed
    // comparison.
    CStringUtf8 getString(const CStringUtf8& key) const override {
        // The formats differ in wording so that the finished text reveals which key was picked.
        static const std::map<std::string, std::string> table = {
            {"common-string.tournament.blinds-fmt", "B %1/%2 a%3"},
            {"common-string.tournament.blinds-no-ante-fmt", "B %1/%2"},
            {"common-string.tournament.stakes-ante-only-fmt", "A %2"},
            {"common-string.tournament.stakes-ante-only-no-ante-fmt", "A %1"},
            {"common-string.tournament.unit-cost-ante-fmt", "%1 a%2"},
            {"common-string.table-stakes-chinese-fmt-ext", "%1 pt"},
            {"common-string.table-stakes-fmt", "%1/%2"},
            {"common-string.table-stakes-ante-only-fmt", "ante %2"},
            {"common-string.tournament.blinds", "Blinds"},
            {"common-string.tournament.stakes", "Stakes"},
            {"dlg.table.info.tourn-blinds-raised", "up: %1"},
            {"dlg.table.info.tourn-unit-cost-raised", "unit: %1"},
        };
        const auto it = table.find(key.c_str());
        return it == table.end() ? key : CStringUtf8(it->second.c_str());
    }
    // True even for keys the table lacks; such a key then yields its own name from getString.
    bool hasString(const CStringUtf8&) const override { return true; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& text) const override { return text; }
};

TEST(TournamentCountdown, StakeTextsByGameAndAnte) {
    const Texts texts;
    struct Case {
        std::int32_t letter;
        std::uint32_t flags;
        bool ante;
        const char* expected;
    };
    // For 'F' two formats nest: "%1 pt" makes "10 pt", which "%1 a%2" turns into "10 pt a5". For
    // 'H' the 0x2000 flag alone moves the text from blinds to the ante-only form, while 'K' gets
    // that form with no flag set.
    const Case cases[] = {
        {'H', 0, true, "B 10/20 a5"}, {'H', 0, false, "B 10/20"},   {'H', 0x2000, true, "A 5"},
        {'K', 0, true, "A 5"},        {'K', 0x2000, false, "A 10"}, {'F', 0, true, "10 pt a5"},
        {'N', 0, false, "10 pt"},
    };
    for (const Case& c : cases) {
        // Rows sharing a letter share this trace; the expected text tells them apart.
        SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
        // The ante "5" is passed even where the row has no ante, so those rows also check that it
        // stays out of the text.
        EXPECT_STREQ(
            Zevaz::forms::tournamentStakesText(texts, c.letter, c.flags, "10", "20", "5", c.ante)
                .c_str(),
            c.expected);
    }
}

// The announcement of a new level: the unit cost at Chinese poker, else the blinds or the
// stakes (ante-only tables, Turkish poker, the stud games and rummy: no blinds there) with their
// title.
TEST(TournamentCountdown, LevelRaisedTextsByGameAndAnte) {
    const Texts texts;
    struct Case {
        std::int32_t letter;
        std::uint32_t flags;
        bool ante;
        const char* expected;
    };
    // The title and the stakes are joined, then put into "up: %1": "Blinds" and "10/20" give "up:
    // Blinds 10/20". An ante switches the stakes part to "B 10/20 a5" under either title. 'K'
    // without an ante takes "ante %2", hence the second value, 20. The unit cost rows carry no
    // title.
    const Case cases[] = {
        {'H', 0, false, "up: Blinds 10/20"},      {'H', 0, true, "up: Blinds B 10/20 a5"},
        {'H', 0x2000, false, "up: Stakes 10/20"}, {'K', 0, false, "up: Stakes ante 20"},
        {'S', 0, true, "up: Stakes B 10/20 a5"},  {'F', 0, false, "unit: 10 pt"},
        {'U', 0, true, "unit: 10 pt a5"},         {'A', 0, false, "up: Stakes 10/20"},
        {'W', 0, false, "up: Stakes 10/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
        EXPECT_STREQ(
            Zevaz::forms::levelRaisedText(texts, c.letter, c.flags, "10", "20", "5", c.ante)
                .c_str(),
            c.expected);
    }
}

}  // namespace
