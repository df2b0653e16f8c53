/*
 * Checks two formatting families that treat a percent sign differently. fillPlaceholders and the
 * formatWith calls replace %1, %2 and so on, turn %% into % and drop any other percent sign.
 * formatIntegers reads a subset of the printf integer conversions and leaves the rest as written.
 * Both cap the size of their result. No fixture is needed, since the functions get their input as
 * arguments.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/text/Exceptions.h"
#include "format_test_support.h"
#include "game/format/Placeholders.h"

using namespace Zevaz;
using formattest::str;
using kel::base::CStringUtf8;

TEST(FormatPlaceholders, NumberedPlaceholders) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%1-%2-%3", "A-B-C"},
        {"%3%1%3", "CAC"},
        {"%%1 is 100%%", "%1 is 100%"},
        {"%4 and %0", "4 and 0"},  // digits without an argument stay digits
        {"100%", "100"},           // a final "%" is dropped
        {"%s%n%x%p", "snxp"},      // printf conversions mean nothing here
        {"%\xC3\xA9t\xC3\xA9 %1", "\xC3\xA9t\xC3\xA9 A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(str(fillPlaceholders(c.format, {"A", "B", "C"})), c.expected);
    }
    // Argument texts are inserted as they are, never expanded again.
    EXPECT_EQ(str(formatWithStrings("%1 %2", "%2", "x")), "%2 x");
    // With one argument, %2 has no text to take, so only its percent sign goes.
    EXPECT_EQ(str(formatWithArg1("%1 %2", "a")), "a 2");

    // A text that repeats its placeholder is cut, not grown without bound.
    std::string repeated;
    for (int i = 0; i < 20000; ++i)
        repeated += "%1";
    // 20000 copies of a 100-byte text would need 2,000,000 bytes. Each x is a single byte, so the
    // cut can land exactly on the limit.
    const CStringUtf8 blown =
        formatWithArg1(CStringUtf8(repeated.c_str()), CStringUtf8(std::string(100, 'x').c_str()));
    EXPECT_EQ(blown.byteSize(), kPlaceholderMaxBytes);
}

TEST(FormatPlaceholders, OneValueAndTwoValueForms) {
    EXPECT_EQ(str(formatWithStrings("%2 of %1", "3", "10")), "10 of 3");
    EXPECT_EQ(str(formatWithStrings("100%%", "3", "10")), "100%");
    EXPECT_EQ(str(formatWithStrings("50%", "3", "10")), "50");
    const struct {
        const char* format;
        std::int32_t value;
        const char* expected;
    } ints[] = {
        {"%1", -42, "-42"},
        {"%1", 0, "0"},
        {"%1", INT_MIN, "-2147483648"},
        {"%1/%1 %2", 7, "7/7 2"},  // one value: "%2" keeps its digit
    };
    for (const auto& c : ints)
        EXPECT_EQ(str(formatWithInt(c.format, c.value)), c.expected) << c.format;
    EXPECT_EQ(str(formatWithChar("[%1]", 'A')), "[A]");
    // A zero character comes out as a visible backslash and 0, so it cannot end the text early.
    EXPECT_EQ(str(formatWithChar("[%1]", '\0')), "[\\0]");
    // 0xC3 only opens a two-byte UTF-8 sequence, so alone it is no character and must throw.
    EXPECT_THROW(formatWithChar("%1", static_cast<char>(0xC3)), kel::base::EEncodingException);
}

TEST(FormatPlaceholders, IntegerConversions) {
    const struct {
        const char* format;
        std::initializer_list<std::int32_t> values;
        const char* expected;
    } cases[] = {
        {"%d:%02d:%02d", {1, 2, 3}, "1:02:03"},
        {"%5d|%-4d|%+d|% d|%.3d|%05d", {42, 7, 3, 4, 5, -12}, "   42|7   |+3| 4|005|-0012"},
        {"%ld %hi %lld", {-7, 8, 9}, "-7 8 9"},
        {"%d", {INT_MIN}, "-2147483648"},
        {"%dh %dm", {5}, "5h %dm"},           // no value left: kept as written
        {"%s%n%x%p%d", {1, 2}, "%s%n%x%p1"},  // other conversions read nothing
        {"%*d%1$d", {1}, "%*d%1$d"},          // no star widths or positions
        {"100%% %", {}, "100% %"},
        {"%5", {1}, "%5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(str(formatIntegers(c.format, c.values)), c.expected);
    }
}

TEST(FormatPlaceholders, IntegerResultIsBoundedOnCharacterBoundary) {
    // The huge width is valid printf syntax, so the limit has to bound the padding too.
    const CStringUtf8 wide = formatIntegers("%2000000000d", {1});
    EXPECT_EQ(wide.byteSize(), kIntegerFormatMaxBytes);

    std::string twoByteChars;
    for (int i = 0; i < 600; ++i)
        twoByteChars += "\xC3\xA9";
    // 600 characters make 1200 bytes; 511 of them take 1022, and one more would need 1024.
    const CStringUtf8 cut = formatIntegers(CStringUtf8(twoByteChars.c_str()), {});
    EXPECT_EQ(cut.byteSize(), 1022u);  // the 512th character would cross 1023 bytes
    EXPECT_EQ(cut.length(), 511u);

    // A limit of 2 falls inside the two-byte character, so all of it goes; at 3 it fits.
    EXPECT_EQ(str(truncateUtf8("a\xC3\xA9", 2)), "a");
    EXPECT_EQ(str(truncateUtf8("a\xC3\xA9", 3)), "a\xC3\xA9");
}
