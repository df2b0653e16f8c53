/*
 * Formats, checks and rewrites text for the records. The helpers that work on characters rather
 * than bytes walk the text through forEachChar(), which hands each callback the raw position, the
 * decoded code point and the byte length, so it can test the code point and still copy the
 * original bytes. The percentage functions share tenthsText(), and the skeleton functions share
 * one table that is built once and then only read.
 */
#include "protocol/records/TextUtils.h"

#include <array>
#include <cstdio>

#include "base/net/Crc32.h"
#include "base/text/Exceptions.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

// Must stay above the highest code point passed to set(), 0x451 at present, because set() indexes
// the table without a check.
constexpr std::size_t kSkeletonSize = 4096;

// Gives the skeleton of a code point by direct index. One lookup is final: every target maps to
// itself, so reducing a skeleton again changes nothing.
struct CSkeletonTable {
    std::array<char32_t, kSkeletonSize> map{};

    void set(char32_t from, char32_t to) { map[from] = to; }
    void setRange(char32_t from, char32_t to, char32_t value) {
        for (char32_t c = from; c <= to; ++c)
            map[c] = value;
    }

    // Starts from the identity map, so a character without a rule stays as it is; the rules after
    // it overwrite single entries.
    CSkeletonTable() {
        for (std::size_t i = 0; i < kSkeletonSize; ++i)
            map[i] = static_cast<char32_t>(i);
        setRange(1, 31, ' ');
        setRange(127, 160, ' ');
        for (const char* p = "!#%'()*+,-./:;<=>?[\\]^_{|}~\"`"; *p; ++p)
            set(static_cast<unsigned char>(*p), ' ');
        set('$', 'S');
        set('&', 'S');
        set('0', 'O');
        set('@', 'A');
        for (char32_t c = 'a'; c <= 'z'; ++c)
            set(c, c - 'a' + 'A');
        set(161, 'I');
        set(162, 'C');
        set(163, 'L');
        set(165, 'Y');
        set(169, 'C');
        set(170, 'A');
        set(174, 'R');
        setRange(192, 198, 'A');
        setRange(224, 230, 'A');
        set(199, 'C');
        set(231, 'C');
        setRange(200, 203, 'E');
        setRange(232, 235, 'E');
        setRange(204, 207, 'I');
        setRange(236, 239, 'I');
        set(208, 'D');
        set(240, 'D');
        set(209, 'N');
        set(241, 'N');
        // Stops at 214 because 215, the multiplication sign, becomes 'X' below.
        setRange(210, 214, 'O');
        set(216, 'O');
        setRange(242, 246, 'O');
        set(248, 'O');
        set(215, 'X');
        setRange(217, 220, 'U');
        setRange(249, 252, 'U');
        set(221, 'Y');
        set(253, 'Y');
        set(255, 'Y');
        set(223, 'B');
        // Cyrillic letters that look like Latin ones or digits.
        const char32_t pairs[][2] = {
            {0x401, 'E'},   {0x415, 'E'},   {0x435, 'E'},   {0x451, 'E'}, {0x410, 'A'},
            {0x430, 'A'},   {0x412, 'B'},   {0x432, 'B'},   {0x417, '3'}, {0x437, '3'},
            {0x41A, 'K'},   {0x43A, 'K'},   {0x41C, 'M'},   {0x43C, 'M'}, {0x41D, 'H'},
            {0x43D, 'H'},   {0x41E, 'O'},   {0x43E, 'O'},   {0x420, 'P'}, {0x440, 'P'},
            {0x421, 'C'},   {0x441, 'C'},   {0x422, 'T'},   {0x442, 'T'}, {0x423, 'Y'},
            {0x443, 'Y'},   {0x425, 'X'},   {0x445, 'X'},   {0x427, '4'}, {0x447, '4'},
            {0x419, 0x418}, {0x438, 0x418}, {0x439, 0x418},
        };
        // Targets need not be Latin letters: 0x417 and 0x437 become the digit '3', 0x427 and 0x447
        // the digit '4', and three letters end at 0x418.
        for (const auto& p : pairs)
            set(p[0], p[1]);
        for (char32_t c : {0x431, 0x433, 0x434, 0x436, 0x43B, 0x43F, 0x444, 0x446, 0x448, 0x449,
                           0x44A, 0x44B, 0x44C, 0x44D, 0x44E, 0x44F})
            set(c, c - 0x20);
    }
};

const CSkeletonTable& skeletonTable() {
    // Built on first use, so a call from another file's static initializer still finds a complete
    // table.
    static const CSkeletonTable table;
    return table;
}

// Built at start-up like the other shared tables.
const CSkeletonTable& gSkeletonAtStart = skeletonTable();

// ASCII only: bytes of multi-byte characters fail every range, as do '.' and '/', so a tag cannot
// add a path or a further extension.
bool isTagChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Calls f(position, code point, byte length) for each character.
template <class F>
void forEachChar(const CStringUtf8& text, F f) {
    const char* pos = text.begin();
    const char* const end = text.end();
    while (pos < end) {
        std::size_t len = kel::base::utf8SequenceLength(static_cast<unsigned char>(*pos));
        // A length of 0, or one running past the end, is taken as one byte, so the walk always
        // advances and stops exactly at the end.
        if (len == 0 || pos + len > end)
            len = 1;
        f(pos, kel::base::decodeUtf8Char(pos), len);
        pos += len;
    }
}

// v tenths as "12.3"; a negative value gets one leading "-".
CStringUtf8 tenthsText(std::int64_t v) {
    CStringUtf8 out(16);
    std::uint64_t magnitude = static_cast<std::uint64_t>(v);
    if (v < 0) {
        out.append("-");
        // Negating as unsigned also works for the smallest int64, whose positive value does not
        // fit the signed type. v = -5 gives "-0.5".
        magnitude = 0 - magnitude;
    }
    out.append(CStringUtf8::fromUInt64(magnitude / 10));
    out.append(".");
    out.appendUInt(static_cast<std::uint32_t>(magnitude % 10));
    return out;
}

void appendTwoDigits(CStringUtf8& out, std::uint32_t v) {
    if (v < 10)
        out.append("0");
    out.appendUInt(v);
}

}  // namespace

CStringUtf8 insertLanguageTag(const CStringUtf8& fileName, const CStringUtf8& language) {
    if (language.isEmpty())
        return fileName;
    for (const char* p = language.begin(); p < language.end(); ++p)
        if (!isTagChar(*p))
            return fileName;
    const char* const begin = fileName.begin();
    const char* lastDot = nullptr;
    for (const char* p = begin; p < fileName.end(); ++p)
        if (*p == '.')
            lastDot = p;
    CStringUtf8 out(fileName.byteSize() + language.byteSize() + 2);
    if (lastDot == nullptr) {
        out.append(fileName).append(".").append(language);
    } else {
        // The dot itself goes with the second piece: "a.b.png" and "en" join "a.b", ".en" and
        // ".png".
        out.appendRange(begin, lastDot);
        out.append(".").append(language);
        out.appendRange(lastDot, fileName.end());
    }
    return out;
}

CStringUtf8 ratioPercentText(std::uint32_t part, std::uint32_t total) {
    if (total == 0)
        return CStringUtf8("0.0");
    // Thousandths of the whole are tenths of a percent: 1 of 3 gives 333.3, cut to 333 and printed
    // as "33.3". A part above the total is not capped: 3 of 2 gives "150.0".
    const double v = static_cast<double>(part) / static_cast<double>(total) * 1000.0;
    return tenthsText(static_cast<std::int64_t>(v));
}

CStringUtf8 fractionPercentText(double fraction) {
    const double v = fraction * 1000.0;
    // Out-of-range or NaN input gives "0.0" rather than an undefined conversion.
    if (!(v > -9.2e18 && v < 9.2e18))
        return CStringUtf8("0.0");
    // The cut comes before the sign test, so -0.0005 becomes 0 and prints "0.0" without a minus.
    return tenthsText(static_cast<std::int64_t>(v));
}

CStringUtf8 durationText(std::int32_t seconds) {
    CStringUtf8 out(24);
    std::uint32_t magnitude = static_cast<std::uint32_t>(seconds);
    if (seconds < 0) {
        out.append("-");
        // Unsigned, so the smallest int32 works too and prints "-24855d 03:14:08".
        magnitude = 0u - magnitude;
    }
    const std::uint32_t days = magnitude / 86400;
    if (days > 0) {
        out.appendUInt(days);
        out.append("d ");
    }
    appendTwoDigits(out, magnitude % 86400 / 3600);
    out.append(":");
    appendTwoDigits(out, magnitude % 3600 / 60);
    out.append(":");
    appendTwoDigits(out, magnitude % 60);
    return out;
}

std::vector<CStringUtf8> splitText(const CStringUtf8& text, char32_t separator) {
    std::vector<CStringUtf8> parts;
    const char* partBegin = text.begin();
    // Cuts from partBegin up to partEnd. "a, ,b" with ',' yields "a" and "b", since the blank
    // middle part trims to nothing.
    auto flush = [&](const char* partEnd) {
        CStringUtf8 part = CStringUtf8(partBegin, partEnd).trimmed();
        if (!part.isEmpty())
            parts.push_back(std::move(part));
    };
    forEachChar(text, [&](const char* pos, char32_t cp, std::size_t len) {
        if (cp == separator) {
            flush(pos);
            partBegin = pos + len;
        }
    });
    // The last part has no separator behind it and would be lost without this call.
    flush(text.end());
    return parts;
}

CStringUtf8 boolText(bool value) {
    return CStringUtf8(value ? "1" : "0");
}

std::uint32_t crc32(const void* bytes, std::size_t length) {
    // Returns before bytes is used, so a null pointer is allowed with length 0.
    if (length == 0)
        return 0;
    kel::base::net::CCrc32 crc;
    crc.update(bytes, length);
    return crc.value();
}

std::uint32_t bgrToArgb(std::uint32_t bgr) {
    // The input's top byte is dropped and alpha is always 0xFF: 0x00FF0000 becomes 0xFF0000FF.
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

bool hasNonBmpChars(const CStringUtf8& text) {
    bool found = false;
    forEachChar(text, [&](const char*, char32_t cp, std::size_t) { found = found || cp > 0xFFFF; });
    return found;
}

bool checkNoNonBmpChars(const CStringUtf8& text) {
    if (hasNonBmpChars(text))
        throw DataValidationException("4-byte char strings not avaliable");
    return false;
}

CStringUtf8 replaceNonBmpChars(const CStringUtf8& text) {
    if (!hasNonBmpChars(text))
        return text;
    CStringUtf8 out(text.byteSize());
    forEachChar(text, [&](const char* pos, char32_t cp, std::size_t len) {
        if (cp > 0xFFFF)
            out.append("#");
        else
            out.appendRange(pos, pos + len);
    });
    return out;
}

char32_t charSkeleton(char32_t cp) {
    return cp < kSkeletonSize ? skeletonTable().map[cp] : cp;
}

// Replaces one for one, so punctuation turns into spaces and is not removed: "P0-ker" becomes "PO
// KER".
CStringUtf8 textSkeleton(const CStringUtf8& text) {
    CStringUtf8 out(text.byteSize());
    forEachChar(text, [&](const char*, char32_t cp, std::size_t) {
        out.appendCodePoint(charSkeleton(cp));
    });
    return out;
}

CStringUtf8 maskText(const CStringUtf8& text, std::uint32_t start, std::uint32_t count) {
    CStringUtf8 out(text.byteSize());
    // 64 bits, so start + count cannot wrap and a huge count masks to the end. Positions count
    // characters: "poker" with 1 and 3 gives "p***r", and a multi-byte character becomes one '*'.
    const std::uint64_t stop = static_cast<std::uint64_t>(start) + count;
    std::uint64_t index = 0;
    forEachChar(text, [&](const char* pos, char32_t, std::size_t len) {
        if (index >= start && index < stop)
            out.append("*");
        else
            out.appendRange(pos, pos + len);
        ++index;
    });
    return out;
}

CStringUtf8 escapeChars(const CStringUtf8& text, const CStringUtf8& set) {
    CStringUtf8 out(text.byteSize() * 2);
    forEachChar(text, [&](const char* pos, char32_t cp, std::size_t len) {
        // A result equal to byteSize() means the character is not in the set. A backslash in the
        // text is doubled only if the set holds one.
        if (set.findChar(cp) != set.byteSize())
            out.append("\\");
        out.appendRange(pos, pos + len);
    });
    return out;
}

}  // namespace Zevaz
