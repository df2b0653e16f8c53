// Texts of a window: the skin's table over the global one, placeholders, date patterns.

#include <gtest/gtest.h>

#include "config/strings/GlobalStrings.h"
#include "dialogs/texts/SkinLS.h"

namespace vztest::skinls {

using kel::base::CStringUtf8;

class Texts : public Zevaz::gui::CSkinLS {
public:
    CGlobalStrings* skinStrings() const override { return &skin; }
    mutable CGlobalStrings skin;
};

// Global entries set for one test and removed after it.
class SkinLSTest : public ::testing::Test {
protected:
    void SetUp() override {
        globalStrings().bundle.set("greet", "global hello");
        globalStrings().bundle.set("only.global", "from global");
        globalStrings().bundle.set("args", "%1-%2%%%4%");
        globalStrings().setQualifier("de");
    }
    void TearDown() override {
        for (const char* key : {"greet", "only.global", "args"})
            globalStrings().bundle.remove(key);
        globalStrings().setQualifier("");
    }
    Texts texts;
};

TEST_F(SkinLSTest, SkinTableWinsWithItsQualifiedKeyFirst) {
    texts.skin.setQualifier("de");
    texts.skin.bundle.set("greet.de", "skin hallo");  // only qualified, still wins
    EXPECT_EQ(texts.getString("greet"), "skin hallo");
    EXPECT_EQ(texts.getString("only.global"), "from global");
    EXPECT_EQ(texts.getString("missing.key"), "missing.key");
    EXPECT_TRUE(texts.hasString("greet"));
    EXPECT_TRUE(texts.hasString("only.global"));
    EXPECT_FALSE(texts.hasString("missing.key"));
    texts.skin.setQualifier("");  // the skin's own qualifier decides: bare key absent
    EXPECT_EQ(texts.getString("greet"), "global hello");
}

TEST_F(SkinLSTest, PlaceholdersAreExpandedOnce) {
    // "%%" gives "%", an unsupported "%4" gives "4", a final "%" is dropped.
    EXPECT_EQ(texts.getStringWithArgs2("args", "%1", "b"), "%1-b%4");
    EXPECT_EQ(texts.getStringWithArgAndNumber("args", "x", -5), "x--5%4");
    EXPECT_EQ(texts.getStringWithArgAndNumber("args", "x", 0), "x-0%4");
}

TEST_F(SkinLSTest, TournamentTextAndSignedNumber) {
    texts.skin.bundle.set("tt", "%1 %2 %3");
    texts.skin.bundle.set("tt.marks", "%% %4 %2%3%1%");
    texts.skin.bundle.set("n", "level %1");
    const struct {
        const char* key;
        std::uint32_t id;
        const char* expected;
    } cases[] = {
        {"tt", 42, "Name 42 third"},
        {"tt", 0, "Name 0 third"},
        {"tt", 4294967295u, "Name 4294967295 third"},
        {"tt.marks", 7, "% 4 7thirdName"},
        {"tt.%2", 9, "tt.9"},  // no translation: the key is its own template
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.formatTournamentText(c.key, "Name", c.id, "third"), c.expected) << c.key;
    EXPECT_EQ(texts.getStringWithSignedNumber("n", 5), "level 5");
    EXPECT_EQ(texts.getStringWithSignedNumber("n", -3), "level -3");
    EXPECT_EQ(texts.getStringWithSignedNumber("args", 1), "1-2%4");  // "%2" without a value
}

TEST(DatePatterns, HintsAdaptTheSystemPattern) {
    const struct {
        const char* hint;
        const char* shortPattern;
        const char* longPattern;
        const char* expected;
    } cases[] = {
        {"", "M/d/yy", "dddd, MMMM d, yyyy", "M/d/yy"},
        {"hh:mm", "M/d/yy", "dddd, MMMM d, yyyy", "hh:mm"},    // no d: the hint itself
        {"d.yyyy", "M/d/yy", "dddd, MMMM d, yyyy", "d.yyyy"},  // no M: the hint itself
        {"dd.MM.yyyy", "M/d/yy", "dddd, MMMM d, yyyy", "MM/d/yyyy"},
        // The special date hint on a long pattern: weekday and year go, the comma stays.
        {"d/MMM", "M/d/yy", "dddd, MMMM d, yyyy", "MMM d,"},
        {"ddd d MMMM yyyy", "d.M.yy", "d. MMMM yyyy", "ddd d. MMMM yyyy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::gui::adaptDateFormat(c.hint, c.shortPattern, c.longPattern), c.expected)
            << c.hint << " on " << c.shortPattern << " / " << c.longPattern;

    EXPECT_EQ(Zevaz::gui::adaptTimeFormat("h:mm", "h:mm AP", "h:mm:ss AP t"), "h:mm AP");
    EXPECT_EQ(Zevaz::gui::adaptTimeFormat("hh:mm:ss", "h:mm AP", "h:mm:ss AP t"), "h:mm:ss AP");
    EXPECT_EQ(Zevaz::gui::adaptTimeFormat("", "HH:mm", "HH:mm:ss t"), "HH:mm:ss");
}

TEST(SpecialDates, NoDateAndBadTexts) {
    Texts texts;
    EXPECT_EQ(texts.formatSpecialDateTime("0000-00-00 00:00:00"), "");
    EXPECT_EQ(texts.formatSpecialDateTime(""), "");
    EXPECT_EQ(texts.formatSpecialDateTime("not a date"), "not a date");
    EXPECT_EQ(texts.formatDateTime("0000-00-00 00:00:00", ""), "0000-00-00 00:00:00");
}

TEST(SpecialDates, SkinMonthNameIsAQuotedLiteral) {
    Texts texts;
    texts.skin.bundle.set("common-format.month.full.3", "M'rz");
    EXPECT_EQ(texts.applySkinMonthName("d MMMM yyyy", 3), "d 'M''rz' yyyy");
    EXPECT_EQ(texts.applySkinMonthName("d MMM yyyy", 3), "d MMM yyyy");    // no full month
    EXPECT_EQ(texts.applySkinMonthName("d MMMM yyyy", 4), "d MMMM yyyy");  // no skin name
}

}  // namespace vztest::skinls
