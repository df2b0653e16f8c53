// Names of cards, combinations, run-it-twice modes and the game families.

#include <gtest/gtest.h>

#include "config/strings/GlobalStrings.h"
#include "dialogs/utils/GameTexts.h"
#include "game/handeval/EvaluatedHand.h"
#include "game/rules/GameParameters.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::utils;

// Missing translations show their keys, so most expectations read as keys.
TEST(GameTextsTest, CardNamesByIndex) {
    // The bundle is shared by the whole test program, so this entry lasts until the remove at the
    // end of the test. Hearts is the one suit given a translation; the others show their keys,
    // which tests both outcomes of a lookup.
    globalStrings().bundle.set("card.suit.hearts", "Hearts");
    struct Case {
        std::int32_t value;
        const char* expected;
    };
    // Values start at 0 for the two, so a card's index is its face value minus 2: 8 gives the ten
    // and 12 the ace. The joker follows at 13. Indexes outside 0 to 13 give an empty text, not a
    // key.
    for (const Case& c :
         {Case{0, "card.value.2"}, Case{8, "card.value.10"}, Case{12, "card.value.A"},
          Case{13, "card.value.Joker"}, Case{14, ""}, Case{-1, ""}})
        EXPECT_EQ(cardValueName(c.value), c.expected) << c.value;
    EXPECT_EQ(cardSuitName(0), "card.suit.clubs");
    EXPECT_EQ(cardSuitName(2), "Hearts");
    EXPECT_EQ(cardSuitName(3), "card.suit.spades");
    EXPECT_EQ(cardSuitName(4), "");
    // Without this, later tests in the same process would read "Hearts" where they expect the key.
    globalStrings().bundle.remove("card.suit.hearts");
}

TEST(GameTextsTest, CombinationNamesAndRazzBoards) {
    struct Case {
        std::int32_t gameType;
        std::int32_t code;
        std::uint8_t board;
        const char* expected;
    };
    // The name depends on the game letter, the code and, for some games, the board. Code 6 is a
    // full house for 'H' but has no name for 'R'. For 'C' it is named on board 0 and left out on
    // board 1, while 'E' names it on both. An empty text means a known hand deliberately left
    // unnamed; a code the game does not have gives the "unknown" key instead.
    const Case cases[] = {
        {'H', 9, 0, "card.comb.royal-flush"},
        {'H', 6, 0, "card.comb.full-house"},
        {'H', 0, 0, "card.comb.none"},
        {'O', -4, 1, "card.comb.five-high"},
        {'R', -79, 0, "card.comb.razz.wheel"},
        {'B', -89, 0, "card.comb.badugi.badugi"},
        {'D', -111, 0, "card.comb.27td.seven-perfect"},
        {'D', -93, 0, "card.comb.27td.nine-perfect"},
        // Razz does not name paired hands: razz itself and badacey's second board.
        {'R', 6, 0, ""},
        {'R', 1, 0, ""},
        {'R', 7, 0, ""},
        {'R', 5, 0, "card.comb.flush"},
        {'C', 6, 1, ""},
        {'C', 6, 0, "card.comb.full-house"},
        {'E', 6, 0, "card.comb.full-house"},
        {'E', 6, 1, "card.comb.full-house"},
        {'H', -90, 0, "card.comb.unknown"},
        {'H', -91, 0, "card.comb.unknown"},
        {'H', -92, 0, "card.comb.unknown"},
        {'H', 10, 0, "card.comb.unknown"},
    };
    for (const Case& c : cases) {
        Zevaz::CEvaluatedHand hand;
        hand.gameType = c.gameType;
        hand.combination = c.code;
        hand.board = c.board;
        // Both casts serve the failure message: the game type is an integer and would print as a
        // number, while the 8-bit board would print as a raw character.
        EXPECT_EQ(combinationName(hand), c.expected)
            << static_cast<char>(c.gameType) << " " << c.code << " board " << int(c.board);
    }
}

TEST(GameTextsTest, RunItTwiceModes) {
    // Stops the test here if the list is shorter, because the next lines index into it up to entry
    // 2.
    ASSERT_EQ(runItTwiceModes().size(), 3u);
    EXPECT_EQ(runItTwiceModes()[0].mode, '_');
    EXPECT_EQ(runItTwiceModes()[2].key, "common-string.run-it-twice-mode.always-on");
    struct Case {
        char mode;
        int index;
        char entry;
    };
    // An unknown mode such as 'x' gets index 0, the same as '_', so the index alone cannot tell
    // them apart. The entry can: its mode is 0 for the unknown letter.
    for (const Case& c :
         {Case{'A', 2, 'A'}, Case{'P', 1, 'P'}, Case{'_', 0, '_'}, Case{'x', 0, 0}}) {
        EXPECT_EQ(runItTwiceModeIndex(c.mode), c.index) << c.mode;
        EXPECT_EQ(runItTwiceModeEntry(c.mode).mode, c.entry) << c.mode;
    }
    EXPECT_TRUE(runItTwiceModeEntry('x').key.isEmpty());
}

TEST(GameTextsTest, FamiliesByLetter) {
    // The two sizes catch a letter added or dropped that the table below does not list; a change
    // to either set has to update its count here.
    EXPECT_EQ(gameTypeLetterSet().size(), 25u);
    EXPECT_EQ(classicZevazGameLetters().size(), 17u);
    struct Case {
        char letter;
        bool listed, classic, holdem, omaha, draw, stud;
    };
    // Being listed does not imply a family: 'N' and '#' are listed but belong to none of the four
    // checked here. 'J' and '6' are hold'em games that are not classic ones.
    const Case cases[] = {
        {'H', true, true, true, false, false, false},
        {'J', true, false, true, false, false, false},
        {'6', true, false, true, false, false, false},
        {'4', true, true, false, true, false, false},
        {'Y', true, true, false, true, false, false},
        {'C', true, true, false, false, true, false},
        {'R', true, true, false, false, false, true},
        {'N', true, false, false, false, false, false},
        {'#', true, false, false, false, false, false},
        {'A', false, false, false, false, false, false},
        {'K', false, false, false, false, false, false},
        {'Q', false, false, false, false, false, false},
        {'U', false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isListedGameType(c.letter), c.listed) << c.letter;
        EXPECT_EQ(isClassicZevazGameType(c.letter), c.classic) << c.letter;
        EXPECT_EQ(isHoldemGameType(c.letter), c.holdem) << c.letter;
        EXPECT_EQ(isOmahaGameType(c.letter), c.omaha) << c.letter;
        EXPECT_EQ(isDrawFamilyGameType(c.letter), c.draw) << c.letter;
        // Checked in one direction: each letter here in the draw family must also be a draw game
        // by the rules. A draw game by the rules that is outside the family would not fail.
        if (isDrawFamilyGameType(c.letter))
            EXPECT_TRUE(Zevaz::isDrawGameType(c.letter)) << "a rules' draw game: " << c.letter;
        EXPECT_EQ(Zevaz::isStudGameType(c.letter), c.stud) << c.letter;
    }
}

TEST(GameTextsTest, ChineseFamilyFollowsTheRules) {
    // 'U' counts as Chinese here although the table above expects it to be unlisted, so the two
    // questions are answered independently.
    for (char letter : {'N', 'F', 'I', 'L', 'M', 'U'})
        EXPECT_TRUE(isChineseGameFamily(letter)) << letter;
    for (char letter : {'H', 'O', 'A', 'J'})
        EXPECT_FALSE(isChineseGameFamily(letter)) << letter;
    EXPECT_FALSE(isChineseGameFamily(0));
}

TEST(GameTextsTest, CurrentFamilyComesFromTheInstalledSource) {
    // No source is installed yet, so the current game type matches no family. This relies on other
    // tests leaving the source cleared.
    EXPECT_FALSE(isCurrentHoldemGameType());
    EXPECT_FALSE(isCurrentChineseGameFamily());
    std::int32_t current = 'O';
    // The lambda refers to the local variable, so changing it below is enough to change the
    // answers: the source is asked again at each query and its result is not cached.
    setCurrentTablesGameTypeSource([&current] { return current; });
    EXPECT_TRUE(isCurrentOmahaGameType());
    EXPECT_FALSE(isCurrentHoldemGameType());
    current = 'M';
    EXPECT_TRUE(isCurrentChineseGameFamily());
    current = 'S';
    EXPECT_TRUE(isCurrentStudGameType());
    current = 'D';
    EXPECT_TRUE(isCurrentDrawGameType());
    // Must run before the test returns, or the installed source would keep a reference to a dead
    // local variable. Without a source the type reads as 0.
    setCurrentTablesGameTypeSource(nullptr);
    EXPECT_EQ(lobbyTablesGameType(), 0);
}

}  // namespace
