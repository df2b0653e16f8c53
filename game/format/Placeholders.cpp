/*
 * Fills translated formats by two separate engines, one for numbered text placeholders and one for
 * printf-style integer conversions. Both walk the format character by character, copy what they
 * don't recognise, and stop adding once the output has passed its limit. The final cut then goes
 * back to a character boundary, so the limit holds without leaving half a UTF-8 sequence. The
 * small format functions only prepare arguments for the first engine.
 */
#include "game/format/Placeholders.h"

#include <algorithm>
#include <string>

#include "base/text/Exceptions.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

constexpr std::size_t kReserve = 256;

// Bytes of the character at pos, never past end (a bad lead byte counts as one).
std::size_t charBytes(const char* pos, const char* end) {
    // The byte at pos is read at once, so callers must make sure that pos is before end.
    std::size_t n = kel::base::utf8SequenceLength(static_cast<unsigned char>(*pos));
    if (n == 0)
        n = 1;
    // A lead byte may promise more bytes than remain: a three-byte lead with one byte left counts
    // as 1.
    return std::min<std::size_t>(n, static_cast<std::size_t>(end - pos));
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// If the byte at the limit continues a character, the cut moves back to that character's lead byte
// and drops it whole. For "aé" (3 bytes) and a limit of 2, the cut goes from 2 to 1 and leaves
// "a".
std::size_t boundaryAtOrBefore(const char* text, std::size_t size, std::size_t limit) {
    if (size <= limit)
        return size;
    std::size_t cut = limit;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut])))
        --cut;
    return cut;
}

// Reads decimal digits, saturating at cap.
std::size_t readNumber(const char*& p, const char* end, std::size_t cap) {
    std::size_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        // Capping after each digit keeps the product small: "99999" with a cap of 1023 runs 9, 99,
        // 999, 1023, 1023.
        value = std::min(cap, value * 10 + static_cast<std::size_t>(*p - '0'));
        ++p;
    }
    return value;
}

// One parsed conversion. hasPrecision is separate from the number because "%.0d" and "%d" treat a
// zero value differently.
struct IntConversion {
    bool left = false, plus = false, space = false, zero = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
};

void appendInteger(std::string& out, const IntConversion& conv, std::int32_t value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest value, whose magnitude 2147483648
    // does not fit a signed 32-bit integer.
    const std::uint32_t magnitude =
        negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string digits;
    // As in printf, a zero value with precision 0 has no digits, though its sign and padding
    // remain.
    if (!(conv.hasPrecision && conv.precision == 0 && magnitude == 0))
        digits = std::to_string(magnitude);
    if (conv.hasPrecision && digits.size() < conv.precision)
        digits.insert(0, conv.precision - digits.size(), '0');
    std::string sign;
    if (negative)
        sign = "-";
    else if (conv.plus)
        sign = "+";
    else if (conv.space)
        sign = " ";
    // The sign counts towards the width. With -42, "%05d" needs 2 more characters and gives
    // "-0042", zeros after the sign, while "%-5d" puts two spaces at the end. A precision switches
    // the zero flag off.
    const std::size_t body = sign.size() + digits.size();
    const std::size_t pad = conv.width > body ? conv.width - body : 0;
    if (conv.left) {
        out += sign;
        out += digits;
        out.append(pad, ' ');
    } else if (conv.zero && !conv.hasPrecision) {
        out += sign;
        out.append(pad, '0');
        out += digits;
    } else {
        out.append(pad, ' ');
        out += sign;
        out += digits;
    }
}

}  // namespace

CStringUtf8 truncateUtf8(const CStringUtf8& text, std::size_t maxBytes) {
    const std::size_t cut = boundaryAtOrBefore(text.begin(), text.byteSize(), maxBytes);
    if (cut == text.byteSize())
        return text;
    return CStringUtf8(text.begin(), cut);
}

CStringUtf8 fillPlaceholders(const CStringUtf8& format, const CStringUtf8* args,
                             std::size_t count) {
    CStringUtf8 out(kReserve);
    const char* p = format.begin();
    const char* const end = format.end();
    // The size is checked before each step, so one argument may still carry the output past the
    // limit; the cut at the end removes the excess.
    while (p < end && out.byteSize() <= kPlaceholderMaxBytes) {
        if (*p != '%') {
            const std::size_t n = charBytes(p, end);
            out.appendRange(p, p + n);
            p += n;
            continue;
        }
        ++p;
        if (p == end)
            break;  // a final "%" is dropped
        // One digit is read, so "%12" is the first argument followed by "2". Inserted arguments
        // are not scanned again, and a "%1" inside one stays as text.
        if (*p >= '1' && *p <= '9' && static_cast<std::size_t>(*p - '1') < count) {
            out.append(args[*p - '1']);
            ++p;
            continue;
        }
        const std::size_t n = charBytes(p, end);
        out.appendRange(p, p + n);
        p += n;
    }
    return truncateUtf8(out, kPlaceholderMaxBytes);
}

CStringUtf8 fillPlaceholders(const CStringUtf8& format, std::initializer_list<CStringUtf8> args) {
    return fillPlaceholders(format, args.begin(), args.size());
}

CStringUtf8 formatWithArg1(const CStringUtf8& format, const CStringUtf8& arg1) {
    return fillPlaceholders(format, &arg1, 1);
}

CStringUtf8 formatWithStrings(const CStringUtf8& format, const CStringUtf8& arg1,
                              const CStringUtf8& arg2) {
    return fillPlaceholders(format, {arg1, arg2});
}

CStringUtf8 formatWithStrings3(const CStringUtf8& format, const CStringUtf8& arg1,
                               const CStringUtf8& arg2, const CStringUtf8& arg3) {
    return fillPlaceholders(format, {arg1, arg2, arg3});
}

CStringUtf8 formatWithChar(const CStringUtf8& format, char value) {
    // Plain char may be signed, so without the cast a byte such as 0xE9 could compare as negative
    // and pass.
    if (static_cast<unsigned char>(value) >= 0x80)
        throw kel::base::EAnsiEncodingException();
    const char text[3] = {value == '\0' ? '\\' : value, value == '\0' ? '0' : '\0', '\0'};
    return formatWithArg1(format, CStringUtf8(text));
}

CStringUtf8 formatWithInt(const CStringUtf8& format, std::int32_t value) {
    return formatWithArg1(format, CStringUtf8::fromInt64(value));
}

CStringUtf8 formatIntegers(const CStringUtf8& format, const std::int32_t* values, std::size_t count,
                           std::size_t maxBytes) {
    std::string out;
    out.reserve(kReserve);
    // Advances only when a value is printed. For "%s %d" with the single value 5 the result is "%s
    // 5".
    std::size_t next = 0;
    const char* p = format.begin();
    const char* const end = format.end();
    // Stop early once the result is far enough past the limit to be cut anyway.
    while (p < end && out.size() <= maxBytes) {
        if (*p != '%') {
            const std::size_t n = charBytes(p, end);
            out.append(p, n);
            p += n;
            continue;
        }
        // Kept so that a conversion that is not accepted can be copied with its flags, width and
        // precision.
        const char* const specStart = p++;
        if (p < end && *p == '%') {
            out += '%';
            ++p;
            continue;
        }
        IntConversion conv;
        for (; p < end; ++p) {
            if (*p == '-')
                conv.left = true;
            else if (*p == '+')
                conv.plus = true;
            else if (*p == ' ')
                conv.space = true;
            else if (*p == '0')
                conv.zero = true;
            else if (*p != '#')
                break;
        }
        // The flag loop has already taken leading zeros, so "%05d" arrives here with the zero flag
        // set and width 5.
        conv.width = readNumber(p, end, maxBytes);
        if (p < end && *p == '.') {
            ++p;
            conv.hasPrecision = true;
            conv.precision = readNumber(p, end, maxBytes);
        }
        // Length letters are skipped without effect, because the values are 32-bit whatever the
        // format says.
        for (int letters = 0; letters < 2 && p < end && (*p == 'h' || *p == 'l'); ++letters)
            ++p;
        if (p < end && (*p == 'd' || *p == 'i') && next < count) {
            ++p;
            appendInteger(out, conv, values[next++]);
            continue;
        }
        // Not ours, or no value left: the conversion stays as written.
        if (p < end)
            p += charBytes(p, end);
        out.append(specStart, static_cast<std::size_t>(p - specStart));
    }
    out.resize(boundaryAtOrBefore(out.data(), out.size(), maxBytes));
    return CStringUtf8(out.data(), out.size());
}

CStringUtf8 formatIntegers(const CStringUtf8& format, std::initializer_list<std::int32_t> values,
                           std::size_t maxBytes) {
    return formatIntegers(format, values.begin(), values.size(), maxBytes);
}

}  // namespace Zevaz
