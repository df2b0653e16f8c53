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

}  // namespace
