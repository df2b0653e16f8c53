/*
 * Implements a UTF-8 text that keeps short contents in an inline buffer and longer ones on the
 * heap, with m_begin, m_end and m_capEnd pointing into the one in use. The assigning methods
 * validate outside data before setFromValid or an encoding loop stores it; the byte-wise appends
 * take their input unchecked and make room through growFor. Both routes may replace the buffer and
 * hand the old one back, so that a source lying in it stays readable until it is copied. Searching
 * and cutting walk by character with nextChar, while positions from find are byte offsets.
 */
#include "base/text/StringUtf8.h"

#include <locale.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/text/Exceptions.h"

namespace kel {
namespace base {

namespace {

constexpr std::size_t kMaxSize = std::numeric_limits<std::size_t>::max();

// Sequence length by lead byte, in blocks of 16.
constexpr unsigned char kLeadLength[256] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x00
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x10
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x20
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x30
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x40
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x50
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x60
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x70
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xA0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xB0
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 0xC0
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 0xD0
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // 0xE0
    4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 0, 0,  // 0xF0
};

// Indexed by digit value, so 35 gives 'Z'; digits above 9 come out in upper case.
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Plain char may be signed; without the cast a lead byte such as 0xE2 would become a negative
// table index.
inline unsigned char byteAt(const char* p) {
    return static_cast<unsigned char>(*p);
}
inline bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

[[noreturn]] void throwSizeOverflow() {
    throw EInvalidArgument("CStringUtf8: string size overflow");
}

std::size_t addSize(std::size_t a, std::size_t b) {
    // Written as a subtraction so that the test itself can't wrap around.
    if (a > kMaxSize - b) {
        throwSizeOverflow();
    }
    return a + b;
}

// Walks a NUL-terminated text; returns its terminating NUL, or null at the
// first malformed sequence.
const char* scanText(const char* p) noexcept {
    // Bytes are read one at a time and the loop leaves at the first that is not a continuation
    // byte, so a sequence cut short by the terminator is never read beyond it. The decoded value
    // is not looked at, just the lead byte and the bytes that follow.
    while (*p != '\0') {
        const std::size_t n = kLeadLength[byteAt(p)];
        if (n == 0) {
            return nullptr;
        }
        for (std::size_t i = 1; i < n; ++i) {
            if (!isContinuation(byteAt(p + i))) {  // a NUL stops here too
                return nullptr;
            }
        }
        p += n;
    }
    return p;
}

// Checks a NUL-terminated text; returns its byte count.
std::size_t validateText(const char* text) {
    const char* end = scanText(text);
    if (end == nullptr) {
        throw EUtf8EncodingException();
    }
    return static_cast<std::size_t>(end - text);
}

// Checks [p, end); every sequence must end inside the range. With stopAtNul
// the walk ends at the first NUL byte. Returns where it stopped.
const char* validateRange(const char* p, const char* end, bool stopAtNul) {
    while (p < end) {
        // Without stopAtNul a NUL byte counts as an ordinary one-byte character and stays in the
        // text.
        if (stopAtNul && *p == '\0') {
            break;
        }
        const std::size_t n = kLeadLength[byteAt(p)];
        // The length is compared with what is left before any following byte is read: E2 82 at the
        // end of a range needs three bytes, has two, and raises.
        if (n == 0 || n > static_cast<std::size_t>(end - p)) {
            throw EUtf8EncodingException();
        }
        for (std::size_t i = 1; i < n; ++i) {
            if (!isContinuation(byteAt(p + i))) {
                throw EUtf8EncodingException();
            }
        }
        p += n;
    }
    return p;
}

// One character forward within [p, end). Tolerates bytes the unchecked appends
// may have let in: never steps over a byte that is not a continuation byte.
inline const char* nextChar(const char* p, const char* end) {
    // At least one byte is consumed even when the table gives 0, so loops built on this function
    // end. For E2 followed by 'a' it moves one byte and leaves the 'a' as the next character.
    std::size_t n = kLeadLength[byteAt(p)];
    ++p;
    while (n > 1 && p < end && isContinuation(byteAt(p))) {
        ++p;
        --n;
    }
    return p;
}

template <typename Unsigned>
std::size_t formatUnsigned(Unsigned value, int radix, char* out) {
    // One digit per bit is the longest case, reached with radix 2; out needs the same room for the
    // chosen radix, and no NUL is written.
    char digits[sizeof(Unsigned) * 8];
    std::size_t count = 0;
    // The body runs once even for zero, which gives "0" and not an empty text.
    do {
        digits[count++] = kDigits[value % static_cast<Unsigned>(radix)];
        value /= static_cast<Unsigned>(radix);
    } while (value != 0);
    // Division yields the lowest digit first, so the digits are copied out in reverse.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = digits[count - 1 - i];
    }
    return count;
}

template <typename Signed>
std::size_t formatSigned(Signed value, int radix, char* out) {
    using Unsigned = std::make_unsigned_t<Signed>;
    // The returned count includes the sign: -255 in radix 16 writes "-FF" and returns 3.
    if (value < 0) {
        *out = '-';
        // Negating in the unsigned type keeps the most negative value whole.
        return 1 + formatUnsigned(static_cast<Unsigned>(Unsigned(0) - static_cast<Unsigned>(value)),
                                  radix, out + 1);
    }
    return formatUnsigned(static_cast<Unsigned>(value), radix, out);
}

void checkRadix(int radix) {
    if (radix < 2 || radix > 36) {
        throw EInvalidArgument("CStringUtf8::from*: radix should be in range [2-36]");
    }
}

void checkParseRadix(int radix) {
    // Radix 0 leaves the choice to the C library's prefix rules: "0x1F" reads as 31 and "010" as
    // 8.
    if (radix != 0 && (radix < 2 || radix > 36)) {
        throw EInvalidArgument("CStringUtf8::to*: radix should be 0 or in range [2-36]");
    }
}

// Number texts are C-locale whatever the process locale.
locale_t cLocale() {
    // Created once on first use and kept for the life of the process.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

[[noreturn]] void throwConversion(const char* prefix, const CStringUtf8& text, const char* tail) {
    // The prefix ends with an opening quote and the tail starts with the closing one, as in
    // "CStringUtf8 conversion to int32: '12x' has bad format".
    CStringUtf8 message(prefix);
    message.append(text.c_str());
    message.append(tail);
    throw EConversionException(message);
}

// Rejects a minus sign after leading white space, which strtoull would wrap.
void rejectMinus(const CStringUtf8& text, const char* prefix) {
    const char* p = text.c_str();
    // The C library's white space, form feed included, so that nothing it
    // would skip can hide the sign.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    if (*p == '-') {
        throwConversion(prefix, text, "' has bad format");
    }
}

template <typename Result>
Result parseSigned(const CStringUtf8& text, int radix, const char* prefix) {
    checkParseRadix(radix);
    if (text.isEmpty()) {
        throwConversion(prefix, text, "' has bad format");
    }
    char* stop = nullptr;
    // strtoll_l sets errno on failure but does not reset it on success, so a stale ERANGE would
    // look like an overflow. The value is saved right after the call for the same reason.
    errno = 0;
    const long long value = strtoll_l(text.c_str(), &stop, radix, cLocale());
    const int error = errno;
    // The whole text must be consumed. This catches trailing characters ("12x", "12 ") as well as
    // a text without digits, where stop remains at the start. Leading white space is accepted.
    if (stop != text.end()) {
        throwConversion(prefix, text, "' has bad format");
    }
    // ERANGE covers values beyond long long; the two comparisons cover narrower results.
    // "2147483648" parses without an error but is one above the int32 maximum.
    if (error == ERANGE || value < std::numeric_limits<Result>::min() ||
        value > std::numeric_limits<Result>::max()) {
        throwConversion(prefix, text, "' overflow");
    }
    return static_cast<Result>(value);
}

template <typename Result>
Result parseUnsigned(const CStringUtf8& text, int radix, const char* prefix) {
    checkParseRadix(radix);
    // Runs before the conversion because strtoull_l accepts "-1" and returns the wrapped value
    // without reporting an error.
    rejectMinus(text, prefix);
    if (text.isEmpty()) {
        throwConversion(prefix, text, "' has bad format");
    }
    char* stop = nullptr;
    errno = 0;
    const unsigned long long value = strtoull_l(text.c_str(), &stop, radix, cLocale());
    const int error = errno;
    if (stop != text.end()) {
        throwConversion(prefix, text, "' has bad format");
    }
    // "4294967296" fits unsigned long long but is one too large for uint32, so the comparison
    // raises the overflow here.
    if (error == ERANGE || value > std::numeric_limits<Result>::max()) {
        throwConversion(prefix, text, "' overflow");
    }
    return static_cast<Result>(value);
}

}  // namespace

// ---- free helpers ----

std::size_t utf8SequenceLength(unsigned char lead) noexcept {
    return kLeadLength[lead];
}

char32_t decodeUtf8Char(const char* pos) {
    // Indexed by sequence length; each mask keeps the payload bits of the lead byte. For E2 82 AC
    // the lead gives 2, the next byte makes it 0x82 and the last 0x20AC.
    static constexpr unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    const std::size_t n = kLeadLength[byteAt(pos)];
    if (n == 0) {
        throw EUtf8EncodingException();
    }
    // Keeps n inside the seven entries of kLeadMask should the length table ever be extended.
    if (n > 6) {
        throw EInternalEncodingException();
    }
    char32_t cp = byteAt(pos) & kLeadMask[n];
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char b = byteAt(pos + i);
        if (!isContinuation(b)) {
            throw EUtf8EncodingException();
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

std::size_t utf8CharSize(char32_t cp) {
    // The limits follow the payload of each length: 7, 11, 16, 21, 26 and 31 bits. Values that
    // need 32 bits raise.
    if (cp < 0x80)
        return 1;
    if (cp < 0x800)
        return 2;
    if (cp < 0x10000)
        return 3;
    if (cp < 0x200000)
        return 4;
    if (cp < 0x4000000)
        return 5;
    if (cp < 0x80000000)
        return 6;
    throw EUcs4EncodingException();
}

std::size_t encodeUtf8Char(char32_t cp, char* out) {
    static constexpr unsigned char kLeadBits[7] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    const std::size_t n = utf8CharSize(cp);
    // Fills from the last byte backwards, six bits at a time, so that what remains in cp belongs
    // to the lead byte. 0x20AC writes AC, then 82, then E2. The caller provides room for up to six
    // bytes; no NUL is added.
    for (std::size_t i = n - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>(kLeadBits[n] | cp);
    return n;
}

char32_t decodeUtf16Char(const char16_t*& pos) {
    // pos moves only after a successful decode, by one unit or by two for a surrogate pair; on an
    // exception it still points at the offending unit.
    const char16_t unit = *pos;
    if (unit < 0xD800 || unit > 0xDFFF) {
        ++pos;
        return unit;
    }
    if (unit >= 0xDC00) {
        throw EUcs2EncodingException();
    }
    // Reading the next unit is within a NUL-terminated text: at worst it is the terminator, which
    // then fails the low surrogate test.
    const char16_t low = pos[1];
    if (low < 0xDC00 || low > 0xDFFF) {
        throw EUcs2EncodingException();
    }
    pos += 2;
    // Ten bits come from each half: D83D and DE00 give 0x3D and 0x200, together 0xF600, and adding
    // 0x10000 makes 0x1F600.
    return ((static_cast<char32_t>(unit & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
}

bool isUtf8Space(char32_t cp) noexcept {
    // Form feed (12) is not in this set, though number parsing does skip it.
    return cp == 9 || cp == 10 || cp == 11 || cp == 13 || cp == 32;
}

char32_t toLowerAscii(char32_t cp) noexcept {
    return (cp >= 0x41 && cp <= 0x5A) ? cp + 32 : cp;
}

char32_t toUpperAscii(char32_t cp) noexcept {
    return (cp >= 0x61 && cp <= 0x7A) ? cp - 32 : cp;
}

bool isValidUtf8(const char* text) noexcept {
    // Null counts as valid, in line with assign, which turns it into an empty text.
    return text == nullptr || scanText(text) != nullptr;
}

bool isValidUtf8Char(const char* pos) noexcept {
    const std::size_t n = kLeadLength[byteAt(pos)];
    if (n == 0) {
        return false;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!isContinuation(byteAt(pos + i))) {
            return false;
        }
    }
    return true;
}

bool isValidUtf16Char(const char16_t* pos) noexcept {
    const char16_t unit = *pos;
    if (unit < 0xD800 || unit > 0xDFFF) {
        return true;
    }
    // The second unit is looked at only after a high surrogate, so a lone terminator is never read
    // past.
    return unit < 0xDC00 && pos[1] >= 0xDC00 && pos[1] <= 0xDFFF;
}

CStringUtf8& int64ToString(CStringUtf8& out, std::int64_t value) {
    // The longest result, the minimum of int64, takes 20 characters.
    char buf[24];
    const std::size_t n = formatSigned(value, 10, buf);
    return out.appendRange(buf, buf + n);
}

CStringUtf8 int64ToString(std::int64_t value) {
    CStringUtf8 out;
    return int64ToString(out, value);
}

int compare(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    // strcmp compares as unsigned bytes, which for well-formed UTF-8 gives code point order. It
    // stops at the first NUL, whereas operator== between two texts compares the full byte count,
    // so the two can differ when a text holds a NUL.
    return std::strcmp(a.c_str(), b.c_str());
}

bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return a.byteSize() == b.byteSize() && std::memcmp(a.c_str(), b.c_str(), a.byteSize()) == 0;
}

bool operator==(const CStringUtf8& a, const char* b) noexcept {
    // Null equals an empty text, and nothing else.
    if (b == nullptr) {
        return a.isEmpty();
    }
    const std::size_t n = std::strlen(b);
    return a.byteSize() == n && std::memcmp(a.c_str(), b, n) == 0;
}

bool isUtf8StringLess(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

// ---- construction and buffers ----

CStringUtf8::CStringUtf8() noexcept
    : m_begin(m_inline), m_end(m_inline), m_capEnd(m_inline + kInlineSize), m_inline{} {}

// Delegating to the default constructor first gives the pointers a valid inline buffer, which
// assign relies on, and lets the destructor run if validation raises.
CStringUtf8::CStringUtf8(const char* text) : CStringUtf8() {
    assign(text);
}

CStringUtf8::CStringUtf8(const char* bytes, std::size_t count) : CStringUtf8() {
    assignBytes(bytes, count);
}

CStringUtf8::CStringUtf8(const char* start, const char* end) : CStringUtf8() {
    initFromUTF8Range(start, end);
}

CStringUtf8::CStringUtf8(const char16_t* utf16) : CStringUtf8() {
    assignUtf16(utf16);
}

CStringUtf8::CStringUtf8(const char32_t* ucs4) : CStringUtf8() {
    assignUcs4(ucs4);
}

CStringUtf8::CStringUtf8(std::size_t reserve) : CStringUtf8() {
    // The reserve counts the terminating NUL too. Smaller requests stay with the inline buffer,
    // and make_unique zeroes the heap one, so the empty text is already terminated.
    if (reserve > kInlineSize) {
        m_heap = std::make_unique<char[]>(reserve);
        m_begin = m_end = m_heap.get();
        m_capEnd = m_begin + reserve;
    }
}

CStringUtf8::CStringUtf8(Unchecked, const char* begin, const char* end) : CStringUtf8() {
    // For bytes known to be acceptable, such as a slice of an existing text or formatted digits;
    // nothing is validated here.
    setFromValid(begin, static_cast<std::size_t>(end - begin));
}

CStringUtf8::CStringUtf8(const CStringUtf8& other) : CStringUtf8() {
    // Room is requested for the contents, not for the capacity the other text had reserved.
    setFromValid(other.m_begin, other.byteSize());
}

CStringUtf8::CStringUtf8(CStringUtf8&& other) noexcept : CStringUtf8() {
    *this = std::move(other);
}

CStringUtf8::~CStringUtf8() = default;

CStringUtf8& CStringUtf8::operator=(const CStringUtf8& other) {
    if (this != &other) {
        setFromValid(other.m_begin, other.byteSize());
    }
    return *this;
}

CStringUtf8& CStringUtf8::operator=(CStringUtf8&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    // An inline buffer is part of its object and can't be handed over, so its bytes are copied;
    // the zeroed target supplies the terminator.
    if (other.isInline()) {
        // Fits the inline buffer, so this never allocates.
        std::unique_ptr<char[]> old = prepareBuffer(other.byteSize() + 1);
        std::memcpy(m_begin, other.m_begin, other.byteSize());
        m_end = m_begin + other.byteSize();
        other.clear();
    } else {
        // The heap block stays where it is when ownership moves, so the raw pointers can be taken
        // over as they are. The source must then be reset, or its pointers would lead into a
        // buffer it no longer owns.
        m_heap = std::move(other.m_heap);
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capEnd = other.m_capEnd;
        other.resetInline();
    }
    return *this;
}

void CStringUtf8::resetInline() noexcept {
    m_heap.reset();
    std::memset(m_inline, 0, kInlineSize);
    m_begin = m_end = m_inline;
    m_capEnd = m_inline + kInlineSize;
}

std::unique_ptr<char[]> CStringUtf8::prepareBuffer(std::size_t n) {
    std::unique_ptr<char[]> old;
    // n includes the terminating NUL. The contents are discarded in each branch, and the new
    // buffer is all zero, so callers need not write a terminator after filling it. They hold the
    // returned buffer for as long as their source may lie in it.
    if (capacity() >= n) {
        std::memset(m_begin, 0, capacity());
    } else if (n <= kInlineSize) {
        old = std::move(m_heap);
        std::memset(m_inline, 0, kInlineSize);
        m_begin = m_inline;
        m_capEnd = m_inline + kInlineSize;
    } else {
        // Allocated before any member changes, so a failed allocation leaves the text as it was.
        std::unique_ptr<char[]> buffer = std::make_unique<char[]>(n);  // zeroed
        old = std::move(m_heap);
        m_heap = std::move(buffer);
        m_begin = m_heap.get();
        m_capEnd = m_begin + n;
    }
    m_end = m_begin;
    return old;
}

std::unique_ptr<char[]> CStringUtf8::grow(std::size_t newCapacity) {
    std::unique_ptr<char[]> buffer = std::make_unique<char[]>(newCapacity);  // zeroed
    const std::size_t size = byteSize();
    // The extra byte is the terminator, so newCapacity must be greater than the current size.
    // Pointers into the old buffer stay valid only while the caller keeps the returned one.
    std::memcpy(buffer.get(), m_begin, size + 1);
    std::unique_ptr<char[]> old = std::move(m_heap);
    m_heap = std::move(buffer);
    m_begin = m_heap.get();
    m_end = m_begin + size;
    m_capEnd = m_begin + newCapacity;
    return old;
}

std::unique_ptr<char[]> CStringUtf8::growFor(std::size_t moreBytes) {
    // The final 1 is room for the NUL; addSize raises if the total can't be represented.
    const std::size_t needed = addSize(addSize(byteSize(), moreBytes), 1);
    std::size_t cap = capacity() > kInlineSize ? capacity() : kInlineSize;
    // Doubling keeps repeated small appends from reallocating each time. With capacity 100, size
    // 90 and 150 more bytes, 241 are needed and the capacity goes 100, 200, 400. Where doubling
    // would overflow, the exact need is taken.
    while (cap < needed) {
        cap = cap > kMaxSize / 2 ? needed : cap * 2;
    }
    if (cap > capacity()) {
        return grow(cap);
    }
    return {};
}

void CStringUtf8::setFromValid(const char* bytes, std::size_t count) {
    if (count > 0 && overlaps(bytes)) {
        // Preparing the buffer zeroes it: copy the source out first.
        CStringUtf8 copy(Unchecked{}, bytes, bytes + count);
        *this = std::move(copy);
        return;
    }
    // Zeroing inside prepareBuffer also provides the NUL after the copied bytes.
    std::unique_ptr<char[]> old = prepareBuffer(addSize(count, 1));
    if (count > 0) {
        std::memcpy(m_begin, bytes, count);
    }
    m_end = m_begin + count;
}

void CStringUtf8::appendBytes(const char* bytes, std::size_t count) {
    if (count == 0) {
        return;
    }
    // The old buffer lives until the copy is done: the source may lie in it.
    std::unique_ptr<char[]> old = growFor(count);
    // If growFor had nothing to replace, a source within this text still lies in the same buffer,
    // before m_end; memmove copes with that case as well.
    std::memmove(m_end, bytes, count);
    m_end += count;
    *m_end = '\0';
}

// ---- assignment ----

CStringUtf8& CStringUtf8::assign(const char* text) {
    // The text's own buffer already holds the wanted contents, so there is nothing to validate or
    // copy.
    if (text == m_begin) {
        return *this;
    }
    if (text == nullptr) {
        text = "";
    }
    // Validation comes before the buffer is touched: a malformed argument raises and the former
    // text survives.
    const std::size_t count = validateText(text);
    setFromValid(text, count);
    return *this;
}

CStringUtf8& CStringUtf8::assignBytes(const char* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0) {
        setFromValid("", 0);
        return *this;
    }
    // Passing false keeps NUL bytes as contents, unlike initFromUTF8Range, which ends at the first
    // one.
    validateRange(bytes, bytes + count, false);
    setFromValid(bytes, count);
    return *this;
}

CStringUtf8& CStringUtf8::assignBytes(const char* bytes, std::size_t start, std::size_t count) {
    // Tested here so that no offset is added to a null pointer.
    if (bytes == nullptr) {
        return assignBytes(nullptr, 0);
    }
    return assignBytes(bytes + start, count);
}

CStringUtf8& CStringUtf8::initFromUTF8Range(const char* start, const char* end) {
    if (end < start) {
        throw EInvalidArgument("CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    }
    if (start == nullptr) {
        setFromValid("", 0);
        return *this;
    }
    // The bytes "ab", NUL, "cd" give the text "ab"; what follows the NUL is not even validated.
    const char* stop = validateRange(start, end, true);
    setFromValid(start, static_cast<std::size_t>(stop - start));
    return *this;
}

namespace {

// Byte count of a UTF-16 text in UTF-8; raises on a lone surrogate.
std::size_t utf16Size(const char16_t* p) {
    // decodeUtf16Char advances the local pointer itself, by one or two units, so the loop has no
    // step of its own.
    std::size_t total = 0;
    while (*p != 0) {
        total = addSize(total, utf8CharSize(decodeUtf16Char(p)));
    }
    return total;
}

std::size_t ucs4Size(const char32_t* p) {
    std::size_t total = 0;
    for (; *p != 0; ++p) {
        total = addSize(total, utf8CharSize(*p));
    }
    return total;
}

}  // namespace

CStringUtf8& CStringUtf8::assignUtf16(const char16_t* utf16) {
    if (utf16 == nullptr) {
        utf16 = u"";
    }
    // A first pass measures and validates, a second one encodes. The encoder does not check for
    // room, so the two must agree on the size; an invalid unit raises here, while the old text is
    // still intact.
    const std::size_t total = utf16Size(utf16);
    std::unique_ptr<char[]> old = prepareBuffer(addSize(total, 1));
    for (const char16_t* p = utf16; *p != 0;) {
        m_end += encodeUtf8Char(decodeUtf16Char(p), m_end);
    }
    return *this;
}

CStringUtf8& CStringUtf8::assignUcs4(const char32_t* ucs4) {
    if (ucs4 == nullptr) {
        ucs4 = U"";
    }
    // Same two passes as assignUtf16. A value of 0x80000000 or more raises during the measuring
    // pass, before the old text is cleared.
    const std::size_t total = ucs4Size(ucs4);
    std::unique_ptr<char[]> old = prepareBuffer(addSize(total, 1));
    for (const char32_t* p = ucs4; *p != 0; ++p) {
        m_end += encodeUtf8Char(*p, m_end);
    }
    return *this;
}

// ---- appending ----

CStringUtf8& CStringUtf8::append(const CStringUtf8& other) {
    // Appending a text to itself works, since appendBytes keeps the old buffer until the copy is
    // done.
    appendBytes(other.m_begin, other.byteSize());
    return *this;
}

CStringUtf8& CStringUtf8::append(const char* text) {
    if (text != nullptr) {
        // The bytes are not validated; a caller with text from outside checks it first, as
        // systemErrorText does with isValidUtf8.
        appendBytes(text, std::strlen(text));
    }
    return *this;
}

CStringUtf8& CStringUtf8::appendRange(const char* begin, const char* end) {
    if (end < begin) {
        throw EInvalidArgument("CStringUtf8::appendRange: begin>end");
    }
    if (begin != nullptr) {
        appendBytes(begin, static_cast<std::size_t>(end - begin));
    }
    return *this;
}

CStringUtf8& CStringUtf8::appendUtf8Char(const char* pos) {
    // Bounded by the first byte that is not a continuation byte (the NUL too).
    const char* stop = pos + 1;
    // The lead byte sets the upper limit, but a sequence that breaks off is appended as far as it
    // goes: E2 82 followed by 'a' adds two bytes.
    for (std::size_t n = kLeadLength[byteAt(pos)]; n > 1 && isContinuation(byteAt(stop)); --n) {
        ++stop;
    }
    appendBytes(pos, static_cast<std::size_t>(stop - pos));
    return *this;
}

CStringUtf8& CStringUtf8::appendCodePoint(char32_t cp) {
    // Six bytes hold the longest sequence encodeUtf8Char writes.
    char buf[6];
    const std::size_t n = encodeUtf8Char(cp, buf);
    appendBytes(buf, n);
    return *this;
}

CStringUtf8& CStringUtf8::appendAscii(char c) {
    const auto b = static_cast<unsigned char>(c);
    // A lone byte above 0x7F would be a fragment of a sequence, and a NUL would end the text early
    // for readers of c_str.
    if (b == 0 || b > 0x7F) {
        throw EAnsiEncodingException();
    }
    appendBytes(&c, 1);
    return *this;
}

CStringUtf8& CStringUtf8::appendUtf16(const char16_t* utf16) {
    if (utf16 == nullptr) {
        return *this;
    }
    // Measured before growing, so a lone surrogate raises without changing the text.
    const std::size_t total = utf16Size(utf16);
    std::unique_ptr<char[]> old = growFor(total);
    for (const char16_t* p = utf16; *p != 0;) {
        m_end += encodeUtf8Char(decodeUtf16Char(p), m_end);
    }
    *m_end = '\0';
    return *this;
}

CStringUtf8& CStringUtf8::appendUcs4(const char32_t* ucs4) {
    if (ucs4 == nullptr) {
        return *this;
    }
    const std::size_t total = ucs4Size(ucs4);
    std::unique_ptr<char[]> old = growFor(total);
    for (const char32_t* p = ucs4; *p != 0; ++p) {
        m_end += encodeUtf8Char(*p, m_end);
    }
    *m_end = '\0';
    return *this;
}

CStringUtf8& CStringUtf8::appendInt(std::int32_t value) {
    // Ample for the 11 characters of the int32 minimum; the count is passed on, so no terminator
    // is needed.
    char buf[16];
    appendBytes(buf, formatSigned(value, 10, buf));
    return *this;
}

CStringUtf8& CStringUtf8::appendUInt(std::uint32_t value) {
    char buf[16];
    appendBytes(buf, formatUnsigned(value, 10, buf));
    return *this;
}

CStringUtf8& CStringUtf8::appendXmlEscaped(const CStringUtf8& other) {
    // The loop below holds pointers into other; appending to the same text would move m_end and
    // could replace the buffer under them.
    if (&other == this) {
        const CStringUtf8 copy(other);
        return appendXmlEscaped(copy);
    }
    // run marks the start of the bytes not yet copied, so plain stretches are appended in one
    // piece. For "a<b" the '<' flushes "a" and adds "&lt;", and the final append adds "b".
    const char* run = other.m_begin;
    for (const char* p = other.m_begin; p < other.m_end; ++p) {
        const char* entity = nullptr;
        switch (*p) {
            // Line breaks are written as references because an XML parser turns raw ones in an
            // attribute value into spaces. An apostrophe is left as it is, so escaped attribute
            // values belong in double quotes.
            case '\n':
                entity = "&#10;";
                break;
            case '\r':
                entity = "&#13;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            default:
                continue;
        }
        appendBytes(run, static_cast<std::size_t>(p - run));
        append(entity);
        run = p + 1;
    }
    appendBytes(run, static_cast<std::size_t>(other.m_end - run));
    return *this;
}

void CStringUtf8::reserveMore(std::size_t bytes) {
    // Counts on top of the current size. The old buffer is freed at once, so pointers taken from
    // c_str before the call may no longer be valid.
    growFor(bytes);
}

CStringUtf8 CStringUtf8::operator+(const char* text) const {
    CStringUtf8 result(*this);
    result.append(text);
    return result;
}

CStringUtf8 CStringUtf8::operator+(const CStringUtf8& other) const {
    CStringUtf8 result(*this);
    result.append(other);
    return result;
}

CStringUtf8 CStringUtf8::operator+(char c) const {
    CStringUtf8 result(*this);
    result.appendAscii(c);
    return result;
}

CStringUtf8 operator+(const char* left, const CStringUtf8& right) {
    CStringUtf8 result(left);
    result.append(right);
    return result;
}

// ---- size and access ----

std::size_t CStringUtf8::length() const noexcept {
    // Counts characters up to the first NUL, so it can be smaller than byteSize: a three-byte
    // character and an 'a' make 2.
    const char* stop = m_begin + std::strlen(m_begin);
    std::size_t count = 0;
    for (const char* p = m_begin; p < stop; p = nextChar(p, stop)) {
        ++count;
    }
    return count;
}

void CStringUtf8::clear() noexcept {
    // Just the used bytes need zeroing to leave the buffer terminated; the capacity is kept for
    // reuse.
    std::memset(m_begin, 0, byteSize());
    m_end = m_begin;
}

// ---- searching and cutting ----

std::size_t CStringUtf8::find(const CStringUtf8& pattern, std::size_t start) const {
    const std::size_t size = byteSize();
    // "Not found" is reported as byteSize(), here and in findChar. Callers compare with that, as
    // split does.
    if (start > size) {
        return size;
    }
    if (pattern.isEmpty()) {
        return start;
    }
    // Comparing whole sequences at character starts matches code points.
    const std::size_t n = pattern.byteSize();
    // The remaining length is tested before memcmp, which keeps the comparison inside the text.
    // start is a byte offset and should fall on the start of a character.
    for (const char* p = m_begin + start; static_cast<std::size_t>(m_end - p) >= n;
         p = nextChar(p, m_end)) {
        if (std::memcmp(p, pattern.m_begin, n) == 0) {
            return static_cast<std::size_t>(p - m_begin);
        }
    }
    return size;
}

std::size_t CStringUtf8::findChar(char32_t cp, std::size_t start) const {
    // encodeUtf8Char would raise for such a value; a search just reports that nothing was found.
    if (cp >= 0x80000000) {
        return byteSize();  // no character can hold it
    }
    char buf[6];
    const std::size_t n = encodeUtf8Char(cp, buf);
    const std::size_t size = byteSize();
    if (start > size) {
        return size;
    }
    for (const char* p = m_begin + start; static_cast<std::size_t>(m_end - p) >= n;
         p = nextChar(p, m_end)) {
        if (std::memcmp(p, buf, n) == 0) {
            return static_cast<std::size_t>(p - m_begin);
        }
    }
    return size;
}

CStringUtf8 CStringUtf8::mid(std::size_t index, std::size_t count) const {
    // Both arguments count characters, so offsets from find don't fit here; substring takes those.
    // An index past the end gives an empty text, and a count that is too large stops at the end.
    const char* p = m_begin;
    for (; index > 0 && p < m_end; --index) {
        p = nextChar(p, m_end);
    }
    const char* q = p;
    for (; count > 0 && q < m_end; --count) {
        q = nextChar(q, m_end);
    }
    return CStringUtf8(Unchecked{}, p, q);
}

CStringUtf8 CStringUtf8::right(std::size_t count) const {
    std::size_t total = 0;
    for (const char* p = m_begin; p < m_end; p = nextChar(p, m_end)) {
        ++total;
    }
    if (count >= total) {
        return *this;
    }
    return mid(total - count, count);
}

CStringUtf8 CStringUtf8::substring(std::size_t pos, std::size_t count) const {
    // pos is a byte offset, as find returns it, but count is in characters.
    if (pos >= byteSize()) {
        return CStringUtf8();
    }
    const char* p = m_begin + pos;
    const char* q = p;
    for (; count > 0 && q < m_end; --count) {
        q = nextChar(q, m_end);
    }
    return CStringUtf8(Unchecked{}, p, q);
}

std::vector<CStringUtf8> CStringUtf8::split(const CStringUtf8& separator) const {
    std::vector<CStringUtf8> pieces;
    const std::size_t size = byteSize();
    // An empty separator is treated as absent, since find would match it at every position and the
    // loop could not advance. The result is then the whole text, or no piece at all for an empty
    // one.
    std::size_t found = separator.isEmpty() ? size : find(separator, 0);
    if (found == size) {
        if (!isEmpty()) {
            pieces.push_back(*this);
        }
        return pieces;
    }
    std::size_t pos = 0;
    while (found != size) {
        pieces.push_back(CStringUtf8(Unchecked{}, m_begin + pos, m_begin + found));
        pos = found + separator.byteSize();
        found = find(separator, pos);
    }
    // Just an empty piece after the last separator is left out: "a,,b," gives "a", "" and "b".
    if (pos < size) {
        pieces.push_back(CStringUtf8(Unchecked{}, m_begin + pos, m_end));
    }
    return pieces;
}

bool CStringUtf8::startsWith(const CStringUtf8& prefix) const noexcept {
    const std::size_t n = prefix.byteSize();
    return n <= byteSize() && std::memcmp(m_begin, prefix.m_begin, n) == 0;
}

bool CStringUtf8::endsWith(const CStringUtf8& suffix) const noexcept {
    const std::size_t n = suffix.byteSize();
    // The size test comes first so that m_end - n can't point before the buffer.
    return n <= byteSize() && std::memcmp(m_end - n, suffix.m_begin, n) == 0;
}

// ---- transformations ----

CStringUtf8 CStringUtf8::trimmed() const {
    // Spaces are single bytes and never part of a longer sequence.
    const char* p = m_begin;
    while (p < m_end && isUtf8Space(byteAt(p))) {
        ++p;
    }
    if (p == m_end) {
        return CStringUtf8();
    }
    const char* q = m_end;
    while (q > p && isUtf8Space(byteAt(q - 1))) {
        --q;
    }
    CStringUtf8 result;
    // Unlike the other cutting methods, this one validates again and ends at a NUL, so malformed
    // bytes from an unchecked append raise here.
    result.initFromUTF8Range(p, q);
    return result;
}

CStringUtf8 CStringUtf8::toLower() const {
    CStringUtf8 result(*this);
    // Bytes of longer sequences are outside the ASCII letters and stay unchanged, so the size is
    // the same and the copy can be edited in place.
    for (char* p = result.m_begin; p < result.m_end; ++p) {
        *p = static_cast<char>(toLowerAscii(byteAt(p)));
    }
    return result;
}

CStringUtf8 CStringUtf8::toUpper() const {
    CStringUtf8 result(*this);
    for (char* p = result.m_begin; p < result.m_end; ++p) {
        *p = static_cast<char>(toUpperAscii(byteAt(p)));
    }
    return result;
}

CStringUtf8 CStringUtf8::replaced(char32_t from, char32_t to) const {
    // No character can match such a value, so the text is returned unchanged. The replacement gets
    // no such leniency: encoding it raises when it is out of range.
    if (from >= 0x80000000) {
        return *this;
    }
    char fromBytes[6];
    char toBytes[6];
    const std::size_t fromSize = encodeUtf8Char(from, fromBytes);
    const std::size_t toSize = encodeUtf8Char(to, toBytes);
    // Room for a replacement of equal or smaller size; a longer one makes appendBytes grow the
    // result.
    CStringUtf8 result(addSize(byteSize(), 1));
    for (const char* p = m_begin; p < m_end;) {
        const char* q = nextChar(p, m_end);
        const auto n = static_cast<std::size_t>(q - p);
        // Sizes are compared first, so memcmp sees whole characters of equal length.
        if (n == fromSize && std::memcmp(p, fromBytes, n) == 0) {
            result.appendBytes(toBytes, toSize);
        } else {
            result.appendBytes(p, n);
        }
        p = q;
    }
    return result;
}

CStringUtf8 CStringUtf8::xmlEscaped() const {
    CStringUtf8 result;
    // Sets aside half as much again for entities, 151 bytes for a text of 100, to spare early
    // growth; more entities than that still fit through appendBytes.
    std::unique_ptr<char[]> old =
        result.prepareBuffer(addSize(addSize(byteSize(), byteSize() / 2), 1));
    result.appendXmlEscaped(*this);
    return result;
}

void CStringUtf8::replicate(char32_t cp, std::size_t count) {
    char buf[6];
    const std::size_t size = encodeUtf8Char(cp, buf);
    constexpr std::size_t kLimit = 0xFFFFFFFFu;
    // Dividing avoids overflow in the product and keeps text and NUL within 32 bits. For a
    // three-byte character the largest count is 1431655764.
    if (count > (kLimit - 1) / size) {
        throw EInvalidArgument("CStringUtf8::replicate: string size overflow");
    }
    const std::size_t needed = count * size + 1;
    if (needed > capacity()) {
        grow(needed);
    }
    char* p = m_begin;
    for (std::size_t i = 0; i < count; ++i, p += size) {
        std::memcpy(p, buf, size);
    }
    m_end = p;
    // The call replaces the former contents, which may have been longer; clearing the rest removes
    // them and terminates the new text.
    std::memset(m_end, 0, static_cast<std::size_t>(m_capEnd - m_end));
}

// ---- hashing and conversions ----

std::uint32_t CStringUtf8::hash() const noexcept {
    // CRC-32 over the contents: texts equal under operator== have equal hashes, and an empty text
    // gives 0.
    return static_cast<std::uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(m_begin), byteSize()));
}

bool CStringUtf8::isAscii() const noexcept {
    for (const char* p = m_begin; p < m_end; ++p) {
        const unsigned char b = byteAt(p);
        // NUL is refused, by the same rule as in appendAscii.
        if (b == 0 || b > 0x7F) {
            return false;
        }
    }
    return true;
}

std::u16string CStringUtf8::toUtf16() const {
    std::u16string out;
    // The byte count is an upper bound: one to three bytes give one unit, four give two.
    out.reserve(byteSize());
    for (const char* p = m_begin; p < m_end; p = nextChar(p, m_end)) {
        const char32_t cp = decodeUtf8Char(p);
        // UTF-16 surrogate pairs end at 0x10FFFF, while the UTF-8 decoder accepts larger values.
        if (cp >= 0x110000) {
            throw EUcs2EncodingException();
        }
        if (cp >= 0x10000) {
            // 0x1F600 less 0x10000 is 0xF600; its upper bits 0x3D make D83D. The low ten bits are
            // unaffected by the subtraction, so the second unit takes them from cp directly: 0x200
            // makes DE00.
            out.push_back(static_cast<char16_t>(0xD800 | ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void CStringUtf8::throwUnsupportedCharSize() {
    throw EConversionException("CStringUtf8::toStdString: Unsupported size of CharType");
}

// ---- numbers ----

CStringUtf8 CStringUtf8::fromInt32(std::int32_t value, int radix) {
    checkRadix(radix);
    // Radix 2 needs the most room, 32 digits and a sign.
    char buf[40];
    return CStringUtf8(Unchecked{}, buf, buf + formatSigned(value, radix, buf));
}

CStringUtf8 CStringUtf8::fromUInt32(std::uint32_t value, int radix) {
    checkRadix(radix);
    char buf[40];
    return CStringUtf8(Unchecked{}, buf, buf + formatUnsigned(value, radix, buf));
}

CStringUtf8 CStringUtf8::fromInt64(std::int64_t value, int radix) {
    checkRadix(radix);
    // Enough for 64 binary digits and a sign.
    char buf[72];
    return CStringUtf8(Unchecked{}, buf, buf + formatSigned(value, radix, buf));
}

CStringUtf8 CStringUtf8::fromUInt64(std::uint64_t value, int radix) {
    checkRadix(radix);
    char buf[72];
    return CStringUtf8(Unchecked{}, buf, buf + formatUnsigned(value, radix, buf));
}

CStringUtf8 CStringUtf8::fromDouble(double value) {
    // Same text as printf "%0.13g" in the C locale.
    char buf[60];
    // to_chars ignores the locale and writes no NUL, so r.ptr marks the end. One third gives
    // "0.3333333333333".
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
    return CStringUtf8(Unchecked{}, buf, r.ptr);
}

std::int32_t CStringUtf8::toInt32(int radix) const {
    return parseSigned<std::int32_t>(*this, radix, "CStringUtf8 conversion to int32: '");
}

std::int64_t CStringUtf8::toInt64(int radix) const {
    return parseSigned<std::int64_t>(*this, radix, "CStringUtf8 conversion to int64: '");
}

std::uint32_t CStringUtf8::toUInt32(int radix) const {
    return parseUnsigned<std::uint32_t>(*this, radix, "CStringUtf8 conversion to uint32: '");
}

std::uint64_t CStringUtf8::toUInt64(int radix) const {
    return parseUnsigned<std::uint64_t>(*this, radix, "CStringUtf8 conversion to uint64: '");
}

double CStringUtf8::toFloat() const {
    static const char* const kPrefix = "CStringUtf8 conversion to float: '";
    if (isEmpty()) {
        throwConversion(kPrefix, *this, "' has bad format");
    }
    char* stop = nullptr;
    errno = 0;
    const double value = strtod_l(m_begin, &stop, cLocale());
    const int error = errno;
    if (stop != m_end) {
        throwConversion(kPrefix, *this, "' has bad format");
    }
    // ERANGE is also set when a value is too small, and that is accepted: "1e-400" returns a
    // result at or near zero, while "1e400" becomes infinite and raises.
    if (error == ERANGE && std::isinf(value)) {
        throwConversion(kPrefix, *this, "' overflow");
    }
    return value;
}

}  // namespace base
}  // namespace kel
