// The program's own texts (content/strings.txt) name every card, combination and run-it-twice
// mode the client shows: a new combination code without a text fails here.

#include <gtest/gtest.h>

#include <string>

#include "config/strings/GlobalStrings.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/ILocalizedTexts.h"
#include "game/handeval/EvaluatedHand.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;

bool isKey(const CStringUtf8& text, const char* prefix) {
    return text.toStdString<char>().rfind(prefix, 0) == 0;
}

class ClientTextsTest : public ::testing::Test {
protected:
    vztest::CScopedClientTextsAlone m_texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
};

TEST_F(ClientTextsTest, CardsCombinationsAndRunItTwiceModesHaveTexts) {
    for (std::int32_t value = 0; value <= 13; ++value) {
        EXPECT_FALSE(isKey(Zevaz::cardValueText(value), "card.")) << value;
        EXPECT_FALSE(isKey(Zevaz::utils::cardValueName(value), "card.")) << value;
    }
    for (std::int32_t suit = 0; suit <= 3; ++suit) {
        EXPECT_FALSE(isKey(Zevaz::cardSuitText(suit), "card.")) << suit;
        EXPECT_FALSE(isKey(Zevaz::utils::cardSuitName(static_cast<std::uint32_t>(suit)), "card."))
            << suit;
    }
    // Every code the evaluators give, and the unknown ones around them.
    for (std::int32_t code = -130; code <= 20; ++code) {
        Zevaz::CEvaluatedHand hand;
        hand.gameType = 'H';
        hand.combination = code;
        const CStringUtf8 name = Zevaz::utils::combinationName(hand);
        EXPECT_FALSE(name.isEmpty()) << code;
        EXPECT_FALSE(isKey(name, "card.comb.")) << code;
    }
    for (const auto& mode : Zevaz::utils::runItTwiceModes())
        EXPECT_TRUE(globalStrings().contains(mode.key)) << mode.key.c_str();
}

// The room names hands in English; the table shows them in the player's language, also after
// a switch, and a name in other words as it came.
TEST_F(ClientTextsTest, TheRoomsHandNamesReadInThePlayersLanguage) {
    struct Case {
        const char* room;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"two pair, Aces and Sevens", "two pair, Aces and Sevens", "zwei Paare, Asse und Siebenen"},
        {"a pair of Sixes", "a pair of Sixes", "ein Paar Sechsen"},
        {"three of a kind, Deuces", "three of a kind, Deuces", "Drilling, Zweien"},
        {"a straight, Deuce to Ace", "a straight, Deuce to Ace", "eine Straße, Zwei bis Ass"},
        {"a straight flush, Nine to King", "a straight flush, Nine to King",
         "ein Straight Flush, Neun bis König"},
        {"a flush, Queen high", "a flush, Queen high", "ein Flush, Dame hoch"},
        {"a full house, Deuces full of Queens", "a full house, Deuces full of Queens",
         "ein Full House, Zweien über Damen"},
        {"four of a kind, Jacks", "four of a kind, Jacks", "Vierling, Buben"},
        {"a royal flush, ", "a royal flush", "ein Royal Flush"},
        {"high card Ten", "high card Ten", "höchste Karte Zehn"},
        {"high card #", "high card #", "high card #"},
        {"no low hand", "no low hand", "keine Low-Hand"},
        // Words the room does not use for ranks, or none at all, stay as they came.
        {"a pair of Sixs", "a pair of Sixs", "a pair of Sixs"},
        {"two pair, Aces", "two pair, Aces", "two pair, Aces"},
        {"a flush, Queen", "a flush, Queen", "a flush, Queen"},
        {"a royal flush, Ace high", "a royal flush, Ace high", "a royal flush, Ace high"},
        {"Eight high", "Eight high", "Eight high"},
        {"", "", ""},
    };
    for (const char* language : {"de", "", "de"}) {
        globalStrings().setQualifier(language);
        const bool german = *language != 0;
        for (const Case& c : cases)
            EXPECT_EQ(Zevaz::utils::handNameText(c.room), german ? c.german : c.english)
                << c.room << " in '" << language << "'";
    }
}

}  // namespace
