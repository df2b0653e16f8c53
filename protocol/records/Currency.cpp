/*
 * Turns integer amounts of minor units into money text, using currency records obtained from one
 * process-wide source. The formatFunds functions fetch a record by money type, and formatAmount
 * then splits the amount into whole and fraction, groups the digits and fills the record's
 * template. The source sits in a registry whose mutex is held only while the pointer is read or
 * changed. Register a source before formatting: until then a fetched record keeps its defaults,
 * with no decimals and no grouping. The rest are helpers for precision, rounding and money type
 * letters.
 */
#include "protocol/records/Currency.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// The stream order differs from the member order in the class: flags comes right after isoCode,
// and fullName follows the numeric fields. Reordering the members is harmless, reordering these
// calls changes the stream.
template <class R, class IO>
void currencyFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.alias);
    io.letter(r.moneyType);
    io.text(r.name);
    io.text(r.isoCode);
    io.u32(r.flags);
    io.text(r.activateDate);
    io.i32(r.prec);
    io.i32(r.precShow);
    io.i32(r.round);
    io.text(r.fullName);
    io.text(r.format);
    io.text(r.decimalSeparator);
    io.text(r.digitGroupSeparator);
    io.byte(r.digitGroupType);
}

// The index is the exponent, 0 to 9, so callers must check the range before indexing.
constexpr std::uint64_t kPowersOfTen[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

// The mutex guards source, and code outside this struct has to hold it for each access to the
// pointer.
struct CRegistry {
    std::mutex mutex;
    std::shared_ptr<ICurrencyInfoSource> source;
};

// A function-local static is built on first use, and thread-safely, so a source can be registered
// even during static initialisation of another file.
CRegistry& registry() {
    static CRegistry instance;
    return instance;
}

// Labels of flag bits 1 to 16, printed in bit order.
const char* const kFlagLabels[] = {
    "allw-tbl-crtn", "allw-trn-crtn",   "allw-deposit", "allw-p2p",
    "use-rake",      "use-ratepoint",   "use-casino",   "act-afflt",
    "real-mt",       "allowed-mt",      "play-mt",      "custom-mt",
    "allw-cnv-pref", "allw-pl-rej-lim", "scnd-prz-mt",  "use-sys-locale",
};

// The order matters only to callers of currencyMoneyTypeLetters; the membership test just searches
// the string.
const char kCurrencyLetters[] = "RfghijklmnoqsuvwPABCDE";

// Zero counts as one digit, since the loop starts from n = 1.
std::uint32_t digitCount(std::uint64_t value) {
    std::uint32_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

// The success flag is dropped on purpose of simplicity for callers: with no source registered,
// info stays as constructed, with prec 0 and format "%1", and can still be used for formatting.
CCurrencyInfo fetchCurrency(std::int32_t moneyType) {
    CCurrencyInfo info;
    CStringUtf8 text1;
    CStringUtf8 text2;
    callCurrencyInfoSource(info, moneyType, text1, text2);
    return info;
}

}  // namespace

CCurrencyInfo::CCurrencyInfo() = default;

VZ_RECORD_FIELDS_IO(CCurrencyInfo, currencyFields)

CStringUtf8 CCurrencyInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CurrencyInfo( id=");
    appendUInt(s, id);
    s.append(", alias=").append(alias);
    s.append(", mt=");
    appendLetter(s, moneyType);
    s.append(", name=").append(name);
    s.append(", fullName=").append(fullName);
    s.append(", iso-code=").append(isoCode);
    s.append(", format=").append(format);
    s.append(", active-flag=");
    appendFlagNumber(s, hasFlag(kActive));
    s.append(", default=");
    appendFlagNumber(s, hasFlag(kDefault));
    s.append(", activate-date=").append(activateDate);
    s.append(", prec=");
    appendInt(s, prec);
    s.append(", prec-show=");
    appendInt(s, precShow);
    s.append(", round=");
    appendInt(s, round);
    // Bit 0 and bit 17 are printed above as active-flag and default; this loop covers the bits
    // between them. Bit 1 takes kFlagLabels[0], so the label table has to stay in step with the
    // Flag enum.
    for (int bit = 1; bit <= 16; ++bit) {
        s.append(", ").append(kFlagLabels[bit - 1]).append("=");
        appendFlagNumber(s, hasFlag(1u << bit));
    }
    s.append(", decimal-sep=").append(decimalSeparator);
    s.append(", digit-group-sep=").append(digitGroupSeparator);
    s.append(", digit-group-type=");
    appendLetter(s, digitGroupType);
    s.append(" )");
    return s;
}

// The cast loses nothing: the largest power in the table, 10^9, fits in 32 bits.
std::uint32_t CCurrencyInfo::minorUnitsPerUnit() const {
    return static_cast<std::uint32_t>(powerOfTen(prec));
}

// With prec 4 and precShow 2, fraction 1234 becomes 1234 / 100 = 12. With prec 2 and precShow 3,
// fraction 23 becomes 230. A difference of more than 9 digits is beyond the power table, and the
// fraction comes back unchanged.
std::uint64_t CCurrencyInfo::toDisplayPrecision(std::uint64_t fraction) const {
    if (prec == precShow)
        return fraction;
    // Widened to 64 bits first, because the difference of two extreme 32-bit values would
    // overflow.
    const std::int64_t diff = static_cast<std::int64_t>(prec) - precShow;
    if (diff > 0)
        return diff <= 9 ? fraction / powerOfTen(static_cast<std::int32_t>(diff)) : fraction;
    return -diff <= 9 ? fraction * powerOfTen(static_cast<std::int32_t>(-diff)) : fraction;
}

// Takes a fraction already rescaled to precShow digits. For precShow 2, fraction 5 has one digit
// and needs one zero, giving "05"; fraction 50 needs none.
std::uint32_t CCurrencyInfo::fractionZeros(std::uint64_t fraction) const {
    const std::uint32_t width = static_cast<std::uint32_t>(clampPrecision(precShow));
    const std::uint32_t digits = digitCount(fraction);
    return digits >= width ? 0 : width - digits;
}

// Example with prec and precShow 2, separator ",", group type 'A' and format "$%1": -1234567
// splits into whole 12345 and fraction 67, becomes "12345.67", then "12,345.67", and finally
// "-$12,345.67".
CStringUtf8 CCurrencyInfo::formatAmount(std::int64_t amount, bool useTemplate, bool leadingZero,
                                        bool showZeroFraction) const {
    const std::int32_t p = clampPrecision(prec);
    const std::int32_t shown = clampPrecision(precShow);
    CStringUtf8 number(32);
    // The magnitude in unsigned arithmetic, so that the most negative amount has one too.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::uint64_t unit = powerOfTen(p);
    const std::uint64_t whole = magnitude / unit;
    const std::uint64_t fraction = toDisplayPrecision(magnitude % unit);
    // Tested after rescaling, so a fraction truncated to nothing is treated like a whole amount.
    // This branch always writes the whole part, even a lone 0, whatever leadingZero says.
    if (fraction == 0) {
        number.append(CStringUtf8::fromUInt64(whole));
        // With no fraction digits shown there is no fraction to write: no lone separator.
        if (showZeroFraction && shown > 0) {
            number.append(decimalSeparator);
            for (std::int32_t i = 0; i < shown; ++i)
                number.append("0");
        }
    } else {
        // Only amounts below one unit depend on leadingZero: 5 minor units at two decimals give
        // "0.05" with it and ".05" without.
        if (whole != 0 || leadingZero)
            number.append(CStringUtf8::fromUInt64(whole));
        number.append(decimalSeparator);
        for (std::uint32_t i = fractionZeros(fraction); i > 0; --i)
            number.append("0");
        number.append(CStringUtf8::fromUInt64(fraction));
    }
    CStringUtf8 grouped = groupDigits(number, digitGroupSeparator, digitGroupType);
    // The sign goes in front of the whole text, so that a template with the currency symbol
    // before the number reads "-$2.30", never "$-2.30".
    CStringUtf8 result(grouped.byteSize() + format.byteSize() + 1);
    if (amount < 0)
        result.append("-");
    if (!useTemplate) {
        result.append(grouped);
        return result;
    }

    const char* pos = format.begin();
    const char* const end = format.end();
    while (pos < end) {
        // Each "%1" becomes the number. A "%" before any other character is dropped and that
        // character copied, so "%%" gives one "%" and "%%1" gives the literal text "%1".
        if (*pos == '%') {
            ++pos;
            if (pos >= end)
                break;  // a trailing "%" is dropped
            if (*pos == '1') {
                result.append(grouped);
                ++pos;
                continue;
            }
        }
        // Copies a whole UTF-8 sequence at a time. A byte that starts no valid sequence reports
        // length 0 and is stepped over singly, otherwise the loop would never end; the end check
        // stops a cut-off sequence from reading past the template.
        const std::size_t len = kel::base::utf8SequenceLength(static_cast<unsigned char>(*pos));
        const std::size_t step = len == 0 ? 1 : len;
        result.appendRange(pos, pos + step > end ? end : pos + step);
        pos += step;
    }
    return result;
}

// Covers the same fields as currencyFields, so a new field belongs in both.
bool CCurrencyInfo::operator==(const CCurrencyInfo& o) const {
    return id == o.id && alias == o.alias && moneyType == o.moneyType && name == o.name &&
           isoCode == o.isoCode && activateDate == o.activateDate && fullName == o.fullName &&
           format == o.format && prec == o.prec && precShow == o.precShow && round == o.round &&
           decimalSeparator == o.decimalSeparator && digitGroupSeparator == o.digitGroupSeparator &&
           digitGroupType == o.digitGroupType && flags == o.flags;
}

void registerCurrencyInfoSource(std::shared_ptr<ICurrencyInfoSource> source) {
    CRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The first source stays until it is unregistered. Registering a null pointer leaves the slot
    // free for a later call.
    if (!r.source)
        r.source = std::move(source);
}

void unregisterCurrencyInfoSource() {
    // Dropping the last reference runs the source's destructor. Under the mutex that would hold up
    // other callers, and would deadlock if the destructor came back to the registry.
    std::shared_ptr<ICurrencyInfoSource> old;
    {
        CRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        old.swap(r.source);
    }
    // old is released here, outside the mutex.
}

// Without a source, info and both texts are left untouched.
bool callCurrencyInfoSource(CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8& text1,
                            CStringUtf8& text2) {
    std::shared_ptr<ICurrencyInfoSource> source;
    {
        CRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        source = r.source;
    }
    if (!source)
        return false;
    return source->getCurrencyInfo(info, moneyType, text1, text2);
}

std::int32_t clampPrecision(std::int32_t precision) {
    return precision >= 0 && precision <= 9 ? precision : 0;
}

std::uint64_t powerOfTen(std::int32_t exponent) {
    return exponent >= 0 && exponent <= 9 ? kPowersOfTen[exponent] : 1;
}

// The 10 for "not found" lies outside the valid exponents: 1000 gives 3, while 500 and 0 give 10.
// Check for it before passing the result to powerOfTen, which would turn it into 1.
std::int32_t exponentOfTen(std::uint64_t value) {
    for (std::int32_t n = 0; n <= 9; ++n)
        if (kPowersOfTen[n] == value)
            return n;
    return 10;
}

CStringUtf8 groupDigits(const CStringUtf8& number, const CStringUtf8& separator, char groupType) {
    const char* const begin = number.begin();
    const char* const end = number.end();
    const char* runBegin = begin;
    // Skips anything before the first digit; text without digits is returned as it came.
    while (runBegin < end && !(*runBegin >= '0' && *runBegin <= '9'))
        ++runBegin;
    if (runBegin == end)
        return number;
    const char* runEnd = runBegin;
    while (runEnd < end && *runEnd >= '0' && *runEnd <= '9')
        ++runEnd;
    const std::size_t n = static_cast<std::size_t>(runEnd - runBegin);

    CStringUtf8 out(number.byteSize() + separator.byteSize() * (n / 2 + 1));
    out.appendRange(begin, runBegin);
    for (std::size_t j = 1; j <= n; ++j) {
        out.appendRange(runBegin + j - 1, runBegin + j);
        // r is the number of digits still to come in the run. For "1234567" type 'A' inserts at r
        // = 6 and 3, type 'B' at 3 only, and type 'C' at 5 and 3. No type inserts at r = 0, so a
        // separator never trails the run.
        const std::size_t r = n - j;
        bool insert = false;
        switch (groupType) {
            case 'A':
                insert = r >= 3 && r % 3 == 0;
                break;
            case 'B':
                insert = r == 3;
                break;
            case 'C':
                insert = r == 3 || (r > 3 && r % 2 == 1);
                break;
            default:
                break;
        }
        if (insert)
            out.append(separator);
    }
    out.appendRange(runEnd, end);
    return out;
}

CStringUtf8 formatFunds(std::int64_t amount, std::int32_t moneyType, bool useTemplate,
                        bool leadingZero, bool showZeroFraction) {
    return fetchCurrency(moneyType).formatAmount(amount, useTemplate, leadingZero,
                                                 showZeroFraction);
}

// Right-aligns the text by adding spaces in front. The width is compared with length(), while the
// buffer is sized with byteSize(), since a currency symbol may take several bytes. Text that
// already fills the width is returned whole, not cut.
CStringUtf8 formatFundsPadded(std::int64_t amount, std::int32_t moneyType, std::uint32_t width) {
    CStringUtf8 text = fetchCurrency(moneyType).formatAmount(amount, true, true, false);
    const std::size_t length = text.length();
    if (length >= width)
        return text;
    CStringUtf8 padded(width - length + text.byteSize());
    for (std::size_t i = length; i < width; ++i)
        padded.append(" ");
    padded.append(text);
    return padded;
}

CStringUtf8 formatFundsPlain(std::int64_t amount, std::int32_t moneyType) {
    CCurrencyInfo info = fetchCurrency(moneyType);
    // '_' matches no case in groupDigits, so no separators are inserted. Only this local copy of
    // the record changes.
    info.digitGroupType = '_';
    return info.formatAmount(amount, false, true, true);
}

// The result stays a double and is not rounded: 2.5 units at prec 2 give 250.0. Chips return
// before any lookup.
double toMinorUnits(double amount, std::int32_t moneyType) {
    if (moneyType == 'T')
        return amount;
    return amount * fetchCurrency(moneyType).minorUnitsPerUnit();
}

double fromMinorUnits(double amount, std::int32_t moneyType) {
    if (moneyType == 'T')
        return amount;
    // The divisor is at least 1, because powerOfTen never gives 0.
    return amount / fetchCurrency(moneyType).minorUnitsPerUnit();
}

std::int64_t roundToInt64(double value) {
    if (std::isnan(value))
        return 0;
    // llround is undefined outside the range; the ends of the range stand in for it.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::llround(value));
}

const char* currencyMoneyTypeLetters() {
    return kCurrencyLetters;
}

// The range check comes first because strchr also matches the terminating zero, which would make 0
// a currency letter, and because a larger value could turn into a valid letter when cut down to
// char.
bool isCurrencyMoneyType(std::int32_t letter) {
    return letter > 0 && letter < 128 &&
           std::strchr(kCurrencyLetters, static_cast<char>(letter)) != nullptr;
}

bool isMoneyType(std::int32_t letter) {
    return letter == '_' || letter == 'T' || isCurrencyMoneyType(letter);
}

std::int32_t moneyTypeFromText(const char* text) {
    if (text == nullptr || text[0] == '\0')
        return '_';
    // The unsigned cast keeps bytes above 127 positive, so they fail the letter check and give
    // '_'. Characters after the first are ignored: "P2" gives 'P'.
    const std::int32_t letter = static_cast<unsigned char>(text[0]);
    return isMoneyType(letter) ? letter : '_';
}

}  // namespace Zevaz
