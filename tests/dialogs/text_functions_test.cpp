// Shared text helpers: colour texts, bytewise ordering, ticket order and the number form of
// the window texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/strings/GlobalStrings.h"
#include "dialogs/texts/SkinLS.h"
#include "dialogs/texts/TextFunctions.h"
#include "protocol/records/LobbyRecords.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;

// The lowest byte of the number is red, then green, then blue, with alpha on top. 0x80FF8C6B has
// red 6B, green 8C, blue FF and alpha 80, so the text is "#6B8CFF", or "#806B8CFF" with alpha in
// front.
TEST(TextFunctions, ColorTextIsRgbOrArgbInUpperCase) {
    const struct {
        std::uint32_t color;
        bool withAlpha;
        const char* expected;
    } cases[] = {
        {0x00FF8C6Bu, false, "#6B8CFF"},
        {0x80FF8C6Bu, false, "#6B8CFF"},  // the alpha never shows
                                          // without the flag
        {0x80FF8C6Bu, true, "#806B8CFF"},
        {0xFFFF8C6Bu, true, "#FF6B8CFF"},
        {0u, true, "#00000000"},
        {0x0A0B0C0Du, false, "#0D0C0B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colorToHexString(c.color, c.withAlpha), c.expected) << c.expected;
}

TEST(TextFunctions, OrderIsBytewiseNeverByLocale) {
    EXPECT_TRUE(kel::base::isUtf8StringLess("abc", "abd"));
    EXPECT_TRUE(kel::base::isUtf8StringLess("ab", "abc"));
    // Equal texts are neither less nor greater, which sorting with these functions depends on.
    EXPECT_FALSE(kel::base::isUtf8StringLess("abc", "abc"));
    EXPECT_FALSE(isUtf8StringGreater("abc", "abc"));
    EXPECT_TRUE(isUtf8StringGreater("abd", "abc"));
    // Bytes compare unsigned: a letter with a diacritic sorts after every ASCII letter, and
    // upper case before lower case.
    EXPECT_TRUE(isUtf8StringGreater("\xC3\xA9", "z"));
    EXPECT_TRUE(kel::base::isUtf8StringLess("Z", "a"));
    // The result is true for differing texts and false for equal ones, so it must not be read as a
    // test for equality.
    EXPECT_FALSE(compareUtf8Strings("same", "same"));
    EXPECT_TRUE(compareUtf8Strings("same", "Same"));
}

TEST(TextFunctions, TicketsBySmallerAmountThenEarlierExpiry) {
    const auto ticket = [](std::int64_t amount, const char* expiry) {
        Zevaz::CGrantTicketInfo t;
        t.amount = amount;
        t.expirationDate = expiry;
        return t;
    };
    // The entry with -1 has the latest expiry and still comes first, since the amount decides
    // before the date. The two entries of 100 are given in the wrong order, so only the expiry can
    // sort them.
    std::vector<Zevaz::CGrantTicketInfo> tickets = {
        ticket(500, "2026-01-01 00:00:00"), ticket(-1, "2027-01-01 00:00:00"),
        ticket(100, "2026-05-01 00:00:00"), ticket(100, "2026-02-01 00:00:00")};
    std::sort(tickets.begin(), tickets.end(), isTicketBefore);
    EXPECT_EQ(tickets[0].amount, -1);
    EXPECT_EQ(tickets[1].expirationDate, "2026-02-01 00:00:00");
    EXPECT_EQ(tickets[2].expirationDate, "2026-05-01 00:00:00");
    EXPECT_EQ(tickets[3].amount, 500);
    // std::sort needs a strict order, in which an element never comes before itself.
    EXPECT_FALSE(isTicketBefore(tickets[1], tickets[1]));
}

class NumberTexts : public CSkinLS {
public:
    CGlobalStrings* skinStrings() const override { return &skin; }
    // Mutable because the const getter hands out a pointer through which the table can be changed.
    mutable CGlobalStrings skin;
};

TEST(TextFunctions, NumberFormOfWindowTexts) {
    NumberTexts texts;
    texts.skin.bundle.set("count", "%1 of %2, 100%%");
    // Only "%1" takes the number. "%2" has no value here and loses its percent sign, and "%%"
    // becomes a single one. 4294967295 is the largest unsigned 32-bit value and would come out as
    // -1 if it were treated as signed.
    EXPECT_EQ(texts.getStringWithNumber("count", 4294967295u), "4294967295 of 2, 100%");
    // A missing key is its own format: without "%1" it comes back unchanged.
    EXPECT_EQ(texts.getStringWithNumber("no.such.key", 7), "no.such.key");
    EXPECT_EQ(texts.getStringWithArgs2("count", "a", "b"), "a of b, 100%");
    // Covers a plain C string on the left of the plus sign.
    EXPECT_EQ(("x" + CStringUtf8("yz")), "xyz");
}

}  // namespace
