// The player's own statistics: which games count in which family, the fallback lines, and the
// pots won over both families.

#include <set>

#include "game/history/GameHistory.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/statistics/GamePersonalStatisticsDialog.h"

namespace Zevaz::forms {
// Readable failures.
void PrintTo(const CStatisticsPiece& piece, std::ostream* out) {
    *out << "{" << piece.color << ", " << piece.bold << ", \"" << piece.text.c_str() << "\"}";
}
}  // namespace Zevaz::forms

namespace {

using kel::base::CStringUtf8;
using Zevaz::TableGameStats;
using Zevaz::forms::CGamePersonalStatisticsDialog;
using Zevaz::forms::CStatisticsPiece;

// The fixture runs the text builder on counters given by the test, without a window, and notes
// which game letters the builder asks for.
class PersonalStatisticsTest : public vztest::LobbyDialogsTest {
protected:
    // The text for the counters of each letter (zeros for the others), as the player reads it.
    std::vector<CStatisticsPiece> textFor(const std::map<std::int32_t, TableGameStats>& counts) {
        // The dialog is only an argument for the text builder; its own counter source stays empty
        // because the lambda below supplies the numbers.
        CGamePersonalStatisticsDialog texts(model.get(), pump.get(), {});
        return Zevaz::forms::personalStatisticsText(texts, [&](std::int32_t letter) {
            // The letter is noted before the lookup, so letters without counters are recorded too.
            asked.insert(letter);
            const auto found = counts.find(letter);
            return found == counts.end() ? TableGameStats() : found->second;
        });
    }
    // Being a set, it tells whether a letter was asked for, not how often.
    std::set<std::int32_t> asked;
};

// The fields are the colour number, the bold flag and the text; line feeds are part of the text.
const CStatisticsPiece kHoldemCaption{0, true, "Hold'em and Omaha\n"};
// The leading line feed makes the blank line between the two families.
const CStatisticsPiece kStudCaption{0, true, "\nStud\n"};
const CStatisticsPiece kCollecting{1, false, "Statistics are being collected...\n"};

TEST_F(PersonalStatisticsTest, WithNothingCountedBothFamiliesAreStillCollecting) {
    EXPECT_EQ(textFor({}), (std::vector<CStatisticsPiece>{kHoldemCaption, kCollecting, kStudCaption,
                                                          kCollecting}));
    // Draw, Turkish and Chinese-poker games are never asked for.
    for (std::int32_t letter : {'D', 'B', 'E', 'C', 'N', 'F', 'I', 'L', 'M', '1', '4'})
        EXPECT_EQ(asked.count(letter), 0u) << static_cast<char>(letter);
    // A count of 1 means asked at least once. The cast prints the letter instead of its number
    // when a check fails.
    for (std::int32_t letter : {'H', 'O', 'S', 'T', 'R'})
        EXPECT_EQ(asked.count(letter), 1u) << static_cast<char>(letter);
}

// Of 2 pots won 1 was shown, which leaves 2 - 1 = 1 not shown, each 50.0%. The last line sets the
// 2 pots against the 4 hands, again 50.0%.
TEST_F(PersonalStatisticsTest, StudOnlyGivesTheStreetsAndPotsOverTheStudHands) {
    TableGameStats stud;
    stud.handsOther = 4;
    stud.fourthStreet = 3;
    stud.fifthStreet = 2;
    stud.sixthStreet = 1;
    stud.seventhStreet = 1;
    stud.potsWon = 2;
    stud.potsWonShown = 1;
    // The copy has the same counters, so if draw hands were added in, the fourth street would read
    // 6 instead of 3.
    TableGameStats draw = stud;  // a draw game's hands count nowhere
    EXPECT_EQ(textFor({{'S', stud}, {'D', draw}}),
              (std::vector<CStatisticsPiece>{
                  kHoldemCaption,
                  kCollecting,
                  kStudCaption,
                  {1, true, "Streets reached\n"},
                  {1, false, "Fourth street: 3\n"},
                  {1, false, "Fifth street: 2\n"},
                  {1, false, "Sixth street: 1\n"},
                  {1, false, "Seventh street: 1\n"},
                  {1, false, "\n"},
                  {2, true, "Pots won\n"},
                  {2, false, "Cards shown: 1 of 2 (50.0%)\n"},
                  {2, false, "Cards not shown: 1 of 2 (50.0%)\n"},
                  {2, true, "Pots won of hands played: 2 of 4 (50.0%)\n"},
              }));
}

// Hands add up to 3 + 1 = 4 and flops to 1 + 1 = 2, giving "2 of 4 (50.0%)". The big blind
// counters are all zero, and a base of 0 must print 0.0% rather than divide by it. The single
// Omaha pot over 4 hands gives 25.0%.
TEST_F(PersonalStatisticsTest, TheHoldemFamilySumsItsGamesAndAnEmptyBaseShowsZero) {
    TableGameStats holdem;
    holdem.handsOther = 3;
    holdem.flopsOther = 1;
    TableGameStats omaha;
    omaha.handsOther = 1;
    omaha.flopsOther = 1;
    omaha.potsWon = 1;
    const std::vector<CStatisticsPiece> text = textFor({{'H', holdem}, {'O', omaha}});
    // The checks below index up to 7, so a shorter list has to stop the test here.
    ASSERT_GE(text.size(), 8u);
    EXPECT_EQ(text[1], (CStatisticsPiece{1, true, "Flops seen\n"}));
    EXPECT_EQ(text[2], (CStatisticsPiece{1, false, "In the big blind: 0 of 0 (0.0%)\n"}));
    EXPECT_EQ(text[4], (CStatisticsPiece{1, false, "In other seats: 2 of 4 (50.0%)\n"}));
    EXPECT_EQ(text[5], (CStatisticsPiece{1, true, "In all: 2 of 4 (50.0%)\n"}));
    EXPECT_EQ(text[7], kCollecting);  // no stud hands
    EXPECT_EQ(text.back(),
              (CStatisticsPiece{2, true, "Pots won of hands played: 1 of 4 (25.0%)\n"}));
}

TEST_F(PersonalStatisticsTest, TheWindowShowsTheText) {
    // Here the counters come from the model itself, where nothing has been counted, so both
    // families show their fallback line.
    CGamePersonalStatisticsDialog dialog(model.get(), pump.get(), [this](std::int32_t letter) {
        return model->sumGameStatsForGameType(letter, 0);
    });
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    dialog.show(true);
    ASSERT_TRUE(dialog.isCreated());
    CStringUtf8 shown;
    dynamic_cast<Zevaz::scl::IWindow&>(dialog.view()).getText(shown);
    // The window joins the pieces in order with nothing between them; every line break comes from
    // the pieces' own texts.
    EXPECT_EQ(shown,
              "Hold'em and Omaha\nStatistics are being collected...\n\nStud\nStatistics "
              "are being collected...\n");
    screenshot(dialog.qtWidget(), "personal_statistics.png");
    dialog.closeForm(0);
}

}  // namespace
