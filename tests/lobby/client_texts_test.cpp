// The program's own texts (content/strings.txt, the global translations) hold a text for every
// key the lists build from a prefix and a code, and the formats hold exactly the placeholders
// their callers fill: a new game type or state without a text fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "game/rules/GameParameters.h"
#include "lobby/lists/ListPresentation.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;

const char* const kClientTexts = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/strings.txt");

// The global translations hold the file's texts alone for the test.
class ClientTextsTest : public ::testing::Test {
protected:
    static bool has(const CStringUtf8& key) { return globalStrings().contains(key); }

    vztest::CScopedClientTextsAlone m_texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    vztest::CScopedBuiltInConverters m_converters;
};

TEST_F(ClientTextsTest, EveryKeyOnce) {
    std::ifstream file(kClientTexts);
    ASSERT_TRUE(file.good()) << kClientTexts;
    std::size_t entries = 0;
    for (std::string line; std::getline(file, line);)
        entries += line.find(":=") != std::string::npos ? 1 : 0;
    EXPECT_EQ(globalStrings().bundle.entryCount(), entries) << "a key is listed twice";
}

TEST_F(ClientTextsTest, GameTypesLimitsAndTournamentStatesHaveTexts) {
    for (const CValueTextItem& game : builtInItems(EEnumConverter::GameType)) {
        EXPECT_TRUE(has(CStringUtf8("common-string.table-game.") + game.key)) << game.key.c_str();
        // The tournaments list names these games without a pot type.
        if (Zevaz::utils::hasNoListedPotType(game.value)) {
            EXPECT_TRUE(has(CStringUtf8("common-string.tournament-game.") + game.key))
                << game.key.c_str();
        }
        // The poker games by limit, in the tables and tournaments lists.
        if (Zevaz::utils::hasNoListedPotType(game.value) || Zevaz::isChineseGameType(game.value) ||
            Zevaz::isRummyGameType(game.value))
            continue;
        for (const char* pot : {"pt.fixed", "pt.pot-limit", "pt.unlimited"}) {
            const CStringUtf8 suffix = game.key + "." + pot;
            EXPECT_TRUE(has(CStringUtf8("common-string.table-game-pot.") + suffix))
                << suffix.c_str();
            EXPECT_TRUE(has(CStringUtf8("common-string.tournament-game-pot.") + suffix))
                << suffix.c_str();
        }
    }
    for (const CValueTextItem& state : builtInItems(EEnumConverter::TournamentState))
        EXPECT_TRUE(has(CStringUtf8("pokerformatter.tournament-state.") + state.key))
            << state.key.c_str();
}

// The placeholders a text holds, e.g. "12" for "%1/%2".
std::string placeholdersOf(const CStringUtf8& text) {
    const std::string s = text.toStdString<char>();
    std::set<char> found;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9')
            found.insert(s[i + 1]);
    return std::string(found.begin(), found.end());
}

TEST_F(ClientTextsTest, FormatsHoldThePlaceholdersTheirCallersFill) {
    const struct {
        const char* key;
        const char* placeholders;
    } cases[] = {
        {"common-string.table-stakes-fmt", "12"},           // small and big blind
        {"common-string.table-stakes-ante-only-fmt", "1"},  // the lists fill the small blind only
        {"common-string.table-stakes-chinese-fmt", "1"},
        {"common-string.table-stakes-chinese-fmt-ext", "1"},
        {"common-string.table-players-fmt", "12"},
        {"common-string.table-buy-in-fmt", "12"},
        {"common-string.table-game-pot-fmt", "12"},
        {"common-string.tournament.blinds-fmt", "123"},
        {"common-string.tournament.blinds-no-ante-fmt", "12"},
        {"common-string.tournament.stakes-ante-only-fmt", "2"},  // %1 blind, %2 ante
        {"common-string.tournament.stakes-ante-only-no-ante-fmt", "1"},
        {"common-string.tournament.unit-cost-ante-fmt", "12"},
        {"common-string.guaranteed-for-tournament-lobby", "1"},
        {"dlg.table.tablegraphics.high-combination", "1"},
        {"dlg.table.tablegraphics.low-combination", "1"},
        {"dlg.table.tablegraphics.low-combination-badugi", "1"},
        {"dlg.table.tablegraphics.low-combination-27tripledraw", "1"},
        {"dlg.table.tablegraphics.low-combination-razz", "1"},
        {"dlg.table.tablegraphics.bounty-progressive-knockout-info", "12"},
        {"pokerformatter.ask-tournament-buy-in-entry-fee", "12"},
        {"pokerformatter.ask-tournament-buy-in-entry-fee-knockout", "123"},
        {"pokerformatter.ask-tournament-register", "123"},
        {"pokerformatter.ask-tournament-register-multi-entry", "1234"},
        {"pokerformatter.ask-tournament-unregister-multi-entry", "1234"},
        {"confirmation-message.tournament.play-registered", "1234"},
        {"confirmation-message.tournament.play-registered-multy-entry", "12345"},
        {"error-message.too-many-open-tables", "1"},
        {"error-message.too-many-open-tables-tournament", "12"},
        {"error-message.cant-determine-table", "1"},
        {"dlg.tables-layout-tile.msg-overlapping", "12"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(has(c.key)) << c.key;
        EXPECT_EQ(placeholdersOf(globalStrings().text(c.key)), c.placeholders) << c.key;
    }
}

}  // namespace
