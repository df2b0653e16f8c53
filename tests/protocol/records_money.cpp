/*
 * Exercises the conversion of integer minor units into money text, together with the precision,
 * rounding and money-type helpers behind it. The first tests fill a currency record by hand and
 * format through it, so they need no registered source. Later ones go through formatFunds, which
 * looks a currency up by its money type in a registry of one source and falls back to plain minor
 * units when the lookup fails. Since that registry is shared, those tests depend on a source being
 * registered before the first lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "protocol/records/Currency.h"
#include "records_test_support.h"

using kel::base::CStringUtf8;
using namespace Zevaz;

namespace vztest::recordsmoney {

// Builds from the byte length, so a zero byte inside the text would not cut the comparison short.
std::string str(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

struct AmountCase {
    std::int32_t prec;
    std::int32_t precShow;
    char groupType;
    const char* format;
    std::int64_t amount;
    bool leadingZero;
    bool showZeroFraction;
    const char* expected;
};

// With prec 2, 123456789 splits into 1234567 and 89. Type 'A' groups by threes, 'B' sets off just
// the last three digits, 'C' sets off three and then pairs, and '_' does not group. When precShow
// exceeds prec the fraction is filled with zeros on the right: 15 at prec 1 is 1.5, shown as
// 1.500. In templates %1 is the number, %% is a literal percent sign, and any other % is dropped.
// The int64 minimum is included because its magnitude does not fit in int64.
const AmountCase kAmountCases[] = {
    {2, 2, 'A', "%1", 123456789, true, false, "1,234,567.89"},
    {2, 2, 'A', "%1", -150, true, false, "-1.50"},
    {2, 2, 'A', "%1", 1205, true, false, "12.05"},
    {2, 2, 'A', "%1", 100, true, false, "1"},
    {2, 2, 'A', "%1", 100, true, true, "1.00"},
    {2, 2, 'A', "%1", 0, true, true, "0.00"},
    {2, 2, 'A', "%1", 5, false, false, ".05"},
    {2, 2, 'A', "%1", -5, false, false, "-.05"},
    {2, 2, 'A', "%1", 5, true, false, "0.05"},
    // The fraction is cut, not rounded.
    {2, 0, 'A', "%1", 123456789, true, false, "1,234,567"},
    {3, 2, '_', "%1", 1999, true, false, "1.99"},
    {0, 2, 'A', "%1", 5, true, false, "5"},
    {0, 2, 'A', "%1", 5, true, true, "5.00"},
    // No fraction digits shown: no separator either.
    {0, 0, 'A', "%1", 5, true, true, "5"},
    {1, 3, 'A', "%1", 15, true, false, "1.500"},
    {0, 0, 'B', "%1", 1234567, true, false, "1234,567"},
    {0, 0, 'C', "%1", 123456789, true, false, "12,34,56,789"},
    {0, 0, 'C', "%1", 1234567, true, false, "12,34,567"},
    {0, 0, '_', "%1", 1234567, true, false, "1234567"},
    {0, 0, 'A', "%1", 999, true, false, "999"},
    {0, 0, 'A', "%1", -1000, true, false, "-1,000"},
    {2, 2, 'A', "%1 EUR", 123400, true, false, "1,234 EUR"},
    {2, 2, 'A', "€ %1", 250, true, false, "€ 2.50"},
    // The sign stands before the currency symbol, wherever the template puts the number.
    {2, 2, 'A', "$%1", -230, true, false, "-$2.30"},
    {2, 2, 'A', "$%1", 230, true, false, "$2.30"},
    {2, 2, 'A', "$%1", 0, true, true, "$0.00"},
    {2, 2, 'A', "$%1", -5, false, false, "-$.05"},
    {2, 2, 'A', "$%1", -123456789, true, true, "-$1,234,567.89"},
    {0, 0, 'C', "Rs %1", -1234567, true, false, "-Rs 12,34,567"},
    {2, 2, 'A', "%1 EUR", -123400, true, false, "-1,234 EUR"},
    {2, 2, 'A', "€ %1", -250, true, false, "-€ 2.50"},
    {0, 0, '_', "$%1", std::numeric_limits<std::int64_t>::min(), true, false,
     "-$9223372036854775808"},
    {0, 0, 'A', "%%1", 5, true, false, "%1"},
    {0, 0, 'A', "%1%", 5, true, false, "5"},
    {0, 0, 'A', "x%yz", 5, true, false, "xyz"},
    // Precisions outside 0..9 count as 0.
    {12, 12, '_', "%1", 12345, true, false, "12345"},
    {0, 0, '_', "%1", std::numeric_limits<std::int64_t>::min(), true, false,
     "-9223372036854775808"},
    {2, 2, '_', "%1", std::numeric_limits<std::int64_t>::max(), true, false,
     "92233720368547758.07"},
};

TEST(CurrencyFormatAmount, CasesOfTheMoneyText) {
    for (const AmountCase& c : kAmountCases) {
        // A fresh record per row keeps the default decimal point and lets nothing carry over from
        // the row before.
        CCurrencyInfo info;
        info.prec = c.prec;
        info.precShow = c.precShow;
        info.digitGroupType = c.groupType;
        // Set for '_' rows too, so their lack of commas comes from the group type and not from an
        // empty separator.
        info.digitGroupSeparator = ",";
        info.format = c.format;
        EXPECT_EQ(str(info.formatAmount(c.amount, true, c.leadingZero, c.showZeroFraction)),
                  c.expected)
            << c.amount << " prec " << c.prec << "/" << c.precShow << " " << c.format;
    }
}

// The second argument, false here, leaves the template out: the "$" in the format must not appear,
// while grouping and the sign remain.
TEST(CurrencyFormatAmount, WithoutTheTemplateTheSignLeadsTheBareNumber) {
    CCurrencyInfo info;
    info.prec = 2;
    info.precShow = 2;
    info.digitGroupType = 'A';
    info.digitGroupSeparator = ",";
    info.format = "$%1";
    const struct {
        std::int64_t amount;
        const char* expected;
    } cases[] = {{-230, "-2.30"}, {0, "0.00"}, {-123456, "-1,234.56"}, {123456, "1,234.56"}};
    for (const auto& c : cases)
        EXPECT_EQ(str(info.formatAmount(c.amount, false, true, true)), c.expected) << c.amount;
}

// 123456 is 1234 and 56. Without a decimal separator the digits are grouped as one run, giving
// "123 456"; grouping the whole part alone would give "1 23456".
TEST(CurrencyFormatAmount, EmptyDecimalSeparatorJoinsTheFractionToTheGroupedRun) {
    CCurrencyInfo info;
    info.prec = 2;
    info.precShow = 2;
    info.decimalSeparator = "";
    info.digitGroupSeparator = " ";
    info.digitGroupType = 'A';
    EXPECT_EQ(str(info.formatAmount(123456, true, true, false)), "123 456");
}

// An exponent outside 0..9 acts as 0, so its power is 1. exponentOfTen answers 10, one past the
// valid range, for a number that is not a power of ten.
TEST(CurrencyPrecision, HelpersStayInsideTheirTables) {
    EXPECT_EQ(clampPrecision(9), 9);
    EXPECT_EQ(clampPrecision(10), 0);
    EXPECT_EQ(clampPrecision(-1), 0);
    EXPECT_EQ(powerOfTen(9), 1000000000u);
    EXPECT_EQ(powerOfTen(10), 1u);
    EXPECT_EQ(exponentOfTen(1000), 3);
    EXPECT_EQ(exponentOfTen(1001), 10);
    CCurrencyInfo info;
    info.prec = 3;
    EXPECT_EQ(info.minorUnitsPerUnit(), 1000u);
    info.prec = 11;
    EXPECT_EQ(info.minorUnitsPerUnit(), 1u);
}

// Converting NaN or an out-of-range double to an integer is undefined in C++, so NaN must become 0
// and large values must stop at the int64 limits. The tie 2.5 goes up to 3, not to the even 2.
TEST(CurrencyRounding, RoundToInt64IsCheckedAtTheEdges) {
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {2.4, 2},
        {2.5, 3},
        {0.0, 0},
        {149.99999999, 150},
        {std::nan(""), 0},
        {1e30, std::numeric_limits<std::int64_t>::max()},
        {-1e30, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt64(c.value), c.expected) << c.value;
}

// Currency types are a narrower set: 'T' and '_' are money types but not currencies. Text lookup
// reads the first letter and falls back to '_' for unknown or empty text.
TEST(CurrencyLetters, SetsAndTextLookup) {
    EXPECT_TRUE(isCurrencyMoneyType('R'));
    EXPECT_TRUE(isCurrencyMoneyType('E'));
    EXPECT_FALSE(isCurrencyMoneyType('T'));
    EXPECT_FALSE(isCurrencyMoneyType('_'));
    EXPECT_TRUE(isMoneyType('T'));
    EXPECT_TRUE(isMoneyType('_'));
    EXPECT_FALSE(isMoneyType('Z'));
    EXPECT_FALSE(isMoneyType(0x152));  // only the letter itself, not its low byte
    EXPECT_EQ(moneyTypeFromText("Rx"), 'R');
    EXPECT_EQ(moneyTypeFromText("Z"), '_');
    EXPECT_EQ(moneyTypeFromText(""), '_');
}

using MoneyTexts = vztest::RegisteredCurrencies;

TEST_F(MoneyTexts, FormatFundsUsesTheRegisteredCurrency) {
    EXPECT_EQ(str(formatFunds(123456789, 'R')), "1,234,567.89");
    EXPECT_EQ(str(formatFunds(100, 'R', true, true, true)), "1.00");
    // A money type the source does not know prints plain minor units.
    EXPECT_EQ(str(formatFunds(123456789, 'f')), "123456789");
    EXPECT_EQ(str(formatFundsPlain(123456789, 'R')), "1234567.89");
    // The width is a minimum: "12" gets five leading spaces to reach 7, while the longer text
    // below is not cut.
    EXPECT_EQ(str(formatFundsPadded(1200, 'R', 7)), "     12");
    EXPECT_EQ(str(formatFundsPadded(123456789, 'R', 7)), "1,234,567.89");
    EXPECT_DOUBLE_EQ(toMinorUnits(1.5, 'R'), 150.0);
    EXPECT_DOUBLE_EQ(toMinorUnits(1.5, 'T'), 1.5);
    EXPECT_DOUBLE_EQ(fromMinorUnits(150.0, 'R'), 1.5);
    // In binary floating point 0.29 * 100 falls just under 29, so plain truncation would give 28.
    EXPECT_EQ(roundToInt64(toMinorUnits(0.29, 'R')), 29);
}

TEST_F(MoneyTexts, SecondRegistrationIsIgnoredAndUnregisterClears) {
    auto other = std::make_shared<vztest::CTestCurrencySource>();
    registerCurrencyInfoSource(other);
    EXPECT_EQ(str(formatFunds(150, 'R')), "1.50");
    // A count of zero proves that the second source was never asked, which matching text alone
    // would not.
    EXPECT_EQ(other->calls, 0);

    unregisterCurrencyInfoSource();
    CCurrencyInfo info;
    CStringUtf8 a, b;
    EXPECT_FALSE(callCurrencyInfoSource(info, 'R', a, b));
    EXPECT_EQ(str(formatFunds(-150, 'R')), "-150");
}

// The source runs outside the registry's mutex, so it may use the registry itself (as a store
// lock taken inside it may be held by a thread that formats money).
class ReentrantSource : public ICurrencyInfoSource {
public:
    bool getCurrencyInfo(CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        // Refusing 'Y' ends the recursion: the nested formatFunds call below gets no currency and
        // prints plain "1".
        if (moneyType != 'X')
            return false;
        // This replaces the whole record, so it has to come before the format is set.
        info = vztest::dollarLike();
        info.format = formatFunds(1, 'Y') + " %1";
        return true;
    }
};

TEST(CurrencyRegistry, SourceMayCallBackIntoTheRegistry) {
    // The object needs a name to live through the lookup below; a temporary would be destroyed at
    // the end of this statement.
    const vztest::CScopedCurrencySource registration(std::make_shared<ReentrantSource>());
    EXPECT_EQ(str(formatFunds(250, 'X')), "1 2.50");
}

TEST(CurrencyRecord, DumpListsEveryFlagAndShowsOddLettersEscaped) {
    CCurrencyInfo info;
    info.moneyType = 0;
    // Where char is signed this value is negative, yet the dump must show it as \xE9 without sign
    // extension.
    info.digitGroupType = static_cast<char>(0xE9);
    const std::string text = str(info.toString());
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind("CurrencyInfo( id=0, alias=, mt=\\0, name=", 0), 0u) << text;
    EXPECT_NE(text.find(", active-flag=0, default=0, activate-date=, prec=0, prec-show=0, "
                        "round=0, allw-tbl-crtn=1, allw-trn-crtn=1, allw-deposit=1, allw-p2p=1, "
                        "use-rake=1, use-ratepoint=0, use-casino=0, act-afflt=1, real-mt=0,"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("use-sys-locale=0, decimal-sep=., digit-group-sep=, "
                        "digit-group-type=\\xE9 )"),
              std::string::npos)
        << text;
}

}  // namespace vztest::recordsmoney
