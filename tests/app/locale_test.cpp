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
        EXPECT_EQ(Zevaz::cc::normalizedLocale(c.stored, c.current), c.expected)
            << c.stored << " / " << c.current;
}

}  // namespace
