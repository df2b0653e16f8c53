// Each text a player can read in English has a German one that fills in the same values: a
// German text that drops a placeholder shows less than the English one, and one that adds a
// placeholder shows it raw.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "config/strings/StringBundle.h"
#include "skins/managers/SkinsList.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;

// Numbered and printf-style placeholders, literal percents, named fields, HTML tags, line
// breaks and shortcut markers ("&&" is a plain ampersand and is kept apart).
const std::regex& placeholderPattern() {
    static const std::regex pattern(
        R"(%[0-9]|%%|%0?[0-9]*d|\{[A-Za-z0-9_]+\}|<[A-Za-z/][^>]*>|\n|&&|&[^&\s])");
    return pattern;
}

std::vector<std::string> placeholdersOf(const std::string& text) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholderPattern()), end; it != end;
         ++it) {
        const std::string token = it->str();
        // The shortcut letter differs between the languages, the marker does not.
        found.push_back(token.size() == 2 && token[0] == '&' && token[1] != '&' ? "&" : token);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Texts without a word (numbers, symbols, formats alone) read the same in every language.
bool hasWords(const std::string& text) {
    const std::string rest = std::regex_replace(text, placeholderPattern(), " ");
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(rest, word);
}

bool isLanguageVariant(const std::string& key) {
    for (const auto& row : Zevaz::gui::allLanguageNameKeys()) {
        const std::string suffix = std::string(".") + row.second.c_str();
        if (!row.second.isEmpty() && key.size() > suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

void expectGermanBesideEveryEnglishText(const char* file) {
    CStringBundle texts;
    texts.loadFromFile(vztest::inSource(file));
    std::size_t checked = 0;
    for (const CStringUtf8& key : texts.keys()) {
        const std::string name = key.c_str();
        if (isLanguageVariant(name)) {
            // A German text whose English one is gone would never be read.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".de") == 0)
                EXPECT_TRUE(texts.contains(name.substr(0, name.size() - 3).c_str(), ""))
                    << file << ": " << name << " has no English text";
            continue;
        }
        const std::string english = texts.get(key, "").c_str();
        if (!hasWords(english))
            continue;
        ++checked;
        const CStringUtf8 germanKey = key + ".de";
        if (!texts.contains(germanKey, "")) {
            ADD_FAILURE() << file << ": " << name << " has no German text";
            continue;
        }
        const std::string german = texts.get(germanKey, "").c_str();
        EXPECT_EQ(placeholdersOf(german), placeholdersOf(english))
            << file << ": " << name << "\n  " << english << "\n  " << german;
    }
    EXPECT_GT(checked, 0u) << file;
}

TEST(GermanTexts, EveryEnglishProgramTextHasAGermanOneWithTheSamePlaceholders) {
    expectGermanBesideEveryEnglishText("resources/content/strings.txt");
}

TEST(GermanTexts, EveryEnglishClientSkinTextHasAGermanOneWithTheSamePlaceholders) {
    expectGermanBesideEveryEnglishText("resources/skins/client/base/strings.txt");
}

TEST(GermanTexts, EveryEnglishTableSkinTextHasAGermanOneWithTheSamePlaceholders) {
    expectGermanBesideEveryEnglishText("resources/skins/table/base/strings.txt");
}

// The skins' texts speak to the player, who knows no "client": the session limit's note said
// "meldet der Client Sie ab".
TEST(GermanTexts, TheSkinsTextsNeverNameTheProgramAClient) {
    static const std::regex client("\\bclient\\b", std::regex::icase);
    for (const char* file :
         {"resources/skins/client/base/strings.txt", "resources/skins/table/base/strings.txt"}) {
        CStringBundle texts;
        texts.loadFromFile(vztest::inSource(file));
        for (const CStringUtf8& key : texts.keys()) {
            const std::string text = texts.get(key, "").c_str();
            EXPECT_FALSE(std::regex_search(text, client))
                << file << ": " << key.c_str() << " " << text;
        }
    }
}

// The program's texts mark German, so the language menu offers it beside English.
TEST(GermanTexts, TheProgramsTextsOfferEnglishAndGermanAlone) {
    CStringBundle texts;
    texts.loadFromFile(vztest::inSource("resources/content/strings.txt"));
    Zevaz::gui::keepLanguagesWithTexts(texts);
    std::vector<CStringUtf8> codes;
    for (const auto& row : Zevaz::gui::languageNameKeys())
        codes.push_back(row.second);
    CStringBundle every;
    for (const auto& row : Zevaz::gui::allLanguageNameKeys())
        every.set(CStringUtf8(Zevaz::gui::kLanguageMarkerKey) + "." + row.second, row.first);
    Zevaz::gui::keepLanguagesWithTexts(every);
    EXPECT_EQ(codes, (std::vector<CStringUtf8>{"", "de"}));
}

}  // namespace
