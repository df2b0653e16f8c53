/*
 * Pins down the text helpers by example: file name tags, percent and duration texts, splitting,
 * masking, escaping, and the handling of characters outside the BMP or that look alike. Tables or
 * single expectations pair an input with its exact result, mostly at the edges where an
 * implementation would drift.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/records/TextUtils.h"

using kel::base::CStringUtf8;
using namespace Zevaz;

namespace vztest::recordstextutils {

// Takes the length from byteSize(), so a zero byte inside the text would not cut the comparison
// short.
std::string str(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

TEST(TextUtils, LanguageTagGoesBeforeTheLastDotAndOnlyAsPlainCharacters) {
    const struct {
        const char* name;
        const char* language;
        const char* expected;
    } cases[] = {
        {"a.png", "en", "a.en.png"},
        {"readme", "en", "readme.en"},
        {"a.png", "", "a.png"},
        {"skin.main.png", "de", "skin.main.de.png"},
        {"a.png", "pt-BR", "a.pt-BR.png"},
        {"a.png", "zh_Hans", "a.zh_Hans.png"},
        // A tag that could leave the folder or split the name is not used.
        {"a.png", "../x", "a.png"},
        {"a.png", "en/..", "a.png"},
        {"a.png", "e n", "a.png"},
    };
    // A refused tag raises nothing: the name comes back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(str(insertLanguageTag(c.name, c.language)), c.expected) << c.language;
}

TEST(TextUtils, PercentAndDurationTexts) {
    // Digits past the first decimal are cut, not rounded: 2/3 is 66.67 percent and gives 66.6. A
    // zero divisor gives 0.0.
    EXPECT_EQ(str(ratioPercentText(1, 3)), "33.3");
    EXPECT_EQ(str(ratioPercentText(2, 3)), "66.6");
    EXPECT_EQ(str(ratioPercentText(5, 0)), "0.0");
    EXPECT_EQ(str(ratioPercentText(3, 2)), "150.0");
    EXPECT_EQ(str(fractionPercentText(0.5)), "50.0");
    EXPECT_EQ(str(fractionPercentText(1.0)), "100.0");
    EXPECT_EQ(str(fractionPercentText(0.255)), "25.5");
    EXPECT_EQ(str(fractionPercentText(-0.255)), "-25.5");
    // The day part appears only from 86400 seconds on. The last case is the smallest 32-bit value,
    // whose magnitude 2147483648 does not fit back into 32 signed bits: 24855 days and 11648
    // seconds, or 03:14:08.
    const struct {
        std::int32_t seconds;
        const char* expected;
    } durations[] = {
        {90061, "1d 01:01:01"},
        {59, "00:00:59"},
        {-3661, "-01:01:01"},
        {86400, "1d 00:00:00"},
        {-2147483647 - 1, "-24855d 03:14:08"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(str(durationText(c.seconds)), c.expected) << c.seconds;
}

TEST(TextUtils, SplitMaskEscapeAndSmallHelpers) {
    const std::vector<CStringUtf8> parts = splitText(" a, ,b ,", U',');
    // Stops the test here on a wrong count, as the indexing below would run out of range.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(str(parts[0]), "a");
    EXPECT_EQ(str(parts[1]), "b");
    // Start and count are in characters, and a count past the end is clipped.
    EXPECT_EQ(str(maskText("abcdef", 2, 3)), "ab***f");
    EXPECT_EQ(str(maskText("abc", 1, 10)), "a**");
    EXPECT_EQ(str(maskText("abc", 5, 1)), "abc");
    EXPECT_EQ(str(maskText("äöü", 1, 1)), "ä*ü");
    EXPECT_EQ(str(escapeChars("a;b\"c", ";\"")), "a\\;b\\\"c");
    EXPECT_EQ(str(boolText(true)), "1");
    EXPECT_EQ(bgrToArgb(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(bgrToArgb(0x00FF0000), 0xFF0000FFu);
    // The standard check value of CRC-32.
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("", 0), 0u);
}

TEST(TextUtils, NonBmpCharacters) {
    const CStringUtf8 bmp("aé€");
    // Split in two because \x80b would be read as one hex escape.
    const CStringUtf8 withEmoji(
        "a\xF0\x9F\x98\x80"
        "b");
    EXPECT_FALSE(hasNonBmpChars(bmp));
    EXPECT_FALSE(checkNoNonBmpChars(bmp));
    EXPECT_TRUE(hasNonBmpChars(withEmoji));
    EXPECT_THROW(checkNoNonBmpChars(withEmoji), DataValidationException);
    try {
        checkNoNonBmpChars(withEmoji);
    } catch (const DataValidationException& e) {
        EXPECT_STREQ(e.what(), "4-byte char strings not avaliable");
    }
    // One mark per character, not per byte.
    EXPECT_EQ(str(replaceNonBmpChars(withEmoji)), "a#b");
    EXPECT_EQ(str(replaceNonBmpChars(bmp)), "aé€");
}

TEST(TextUtils, SkeletonMapsLookAlikes) {
    EXPECT_EQ(str(textSkeleton("0scar")), "OSCAR");
    EXPECT_EQ(str(textSkeleton("\xD0\xA0\xD0\xBE\xD0\xBA")), "POK");  // Cyrillic
    EXPECT_EQ(str(textSkeleton("a.b$@")), "A BSA");
    EXPECT_EQ(charSkeleton(0x439), 0x418u);
    EXPECT_EQ(charSkeleton(0x44F), 0x42Fu);
    EXPECT_EQ(charSkeleton(4096), 4096u);
    EXPECT_EQ(charSkeleton(U'Ø'), U'O');
    EXPECT_EQ(charSkeleton(U'þ'), U'þ');
    int changed = 0;
    for (char32_t cp = 0; cp < 4096; ++cp)
        changed += charSkeleton(cp) != cp ? 1 : 0;
    // Adding or dropping any mapping below 4096 shifts this count.
    EXPECT_EQ(changed, 241);
}

}  // namespace vztest::recordstextutils
