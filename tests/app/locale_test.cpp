// The language of Client.ini as the translations know it.

#include <gtest/gtest.h>

#include "app/manager/SimpleAppManager.h"

namespace {

TEST(Locale, StoredCodesNormalised) {
    const struct {
        const char* stored;
        const char* current;
        const char* expected;
    } cases[] = {
        {"ka", "", "ge"},    {"GE", "", "ge"},    {"en", "ru", ""},   {" EN ", "ru", ""},
        {"english", "", ""}, {"RU", "", "ru"},    {"xx", "de", "de"}, {"", "de", ""},
        {"zh-CN", "", "zh"}, {"xx", "bogus", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Zevaz::cc::normalizedLocale(c.stored, c.current, Zevaz::gui::allLanguageNameKeys()),
            c.expected)
            << c.stored << " / " << c.current;
}

// With only English and German offered, a stored language whose texts are gone gives English,
// whatever was current; an unknown code still keeps the current language when it is offered.
TEST(Locale, ALanguageNotOfferedGivesEnglish) {
    const Zevaz::gui::LanguageRows offered = {{"language.english", ""}, {"language.deutsch", "de"}};
    const struct {
        const char* stored;
        const char* current;
        const char* expected;
    } cases[] = {
        {"ru", "de", ""},   {"RU", "", ""},     {"ka", "de", ""}, {"de", "", "de"},
        {" DE ", "", "de"}, {"xx", "de", "de"}, {"xx", "ru", ""}, {"en", "de", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::cc::normalizedLocale(c.stored, c.current, offered), c.expected)
            << c.stored << " / " << c.current;
}

}  // namespace
