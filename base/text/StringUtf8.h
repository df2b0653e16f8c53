#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kel {
namespace base {

// UTF-8 text, always NUL-terminated. Short texts (up to 19 bytes) live in an
// inline buffer; longer ones in a heap buffer owned by the object. Checked
// forms validate the bytes once, at entry; every other operation trusts them.
// Positions are byte offsets into the text; counts and indexes are characters
// (code points).
class CStringUtf8 {
public:
    static constexpr std::size_t kInlineSize = 20;

    CStringUtf8() noexcept;
    // Checked forms: malformed UTF-8 raises EUtf8EncodingException.
    CStringUtf8(const char* text);                      // NUL-terminated
    CStringUtf8(const char* bytes, std::size_t count);  // NUL taken as a character
    CStringUtf8(const char* start, const char* end);    // stops at a NUL
    CStringUtf8(const char16_t* utf16);                 // NUL-terminated UTF-16
    CStringUtf8(const char32_t* ucs4);                  // zero-terminated code points
    explicit CStringUtf8(std::size_t reserve);          // empty, room for reserve bytes
    CStringUtf8(const CStringUtf8& other);
    CStringUtf8(CStringUtf8&& other) noexcept;
    ~CStringUtf8();

    CStringUtf8& operator=(const CStringUtf8& other);
    CStringUtf8& operator=(CStringUtf8&& other) noexcept;
    CStringUtf8& operator=(const char* text) { return assign(text); }

    CStringUtf8& assign(const char* text);
    CStringUtf8& assignBytes(const char* bytes, std::size_t count);
    CStringUtf8& assignBytes(const char* bytes, std::size_t start, std::size_t count);
    CStringUtf8& initFromUTF8Range(const char* start, const char* end);
    CStringUtf8& assignUtf16(const char16_t* utf16);
    CStringUtf8& assignUcs4(const char32_t* ucs4);

    // Appends. The raw byte forms are unchecked: callers pass valid UTF-8.
    CStringUtf8& append(const CStringUtf8& other);
    CStringUtf8& append(const char* text);
    CStringUtf8& appendCString(const char* text) { return append(text); }
    CStringUtf8& appendRange(const char* begin, const char* end);
    CStringUtf8& appendUtf8Char(const char* pos);
    CStringUtf8& appendCodePoint(char32_t cp);
    CStringUtf8& appendAscii(char c);
    CStringUtf8& appendUtf16(const char16_t* utf16);
    CStringUtf8& appendUcs4(const char32_t* ucs4);
    CStringUtf8& appendInt(std::int32_t value);
    CStringUtf8& appendUInt(std::uint32_t value);
    CStringUtf8& appendXmlEscaped(const CStringUtf8& other);
    void reserveMore(std::size_t bytes);

    CStringUtf8 operator+(const char* text) const;
    CStringUtf8 operator+(const CStringUtf8& other) const;
    CStringUtf8 operator+(char c) const;
    friend CStringUtf8 operator+(const char* left, const CStringUtf8& right);

    const char* c_str() const noexcept { return m_begin; }
    const char* begin() const noexcept { return m_begin; }
    const char* end() const noexcept { return m_end; }
    std::size_t byteSize() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    bool isEmpty() const noexcept { return m_end == m_begin; }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_capEnd - m_begin); }
    std::size_t length() const noexcept;  // code points before the first NUL
    void clear() noexcept;                // keeps the buffer

    // Searching: the end position (byteSize()) when absent.
    std::size_t find(const CStringUtf8& pattern, std::size_t start = 0) const;
    std::size_t findChar(char32_t cp, std::size_t start = 0) const;
    CStringUtf8 mid(std::size_t index, std::size_t count) const;
    CStringUtf8 right(std::size_t count) const;
    CStringUtf8 substring(std::size_t pos, std::size_t count) const;
    std::vector<CStringUtf8> split(const CStringUtf8& separator) const;
    bool startsWith(const CStringUtf8& prefix) const noexcept;
    bool endsWith(const CStringUtf8& suffix) const noexcept;

    CStringUtf8 trimmed() const;
    CStringUtf8 toLower() const;
    CStringUtf8 toUpper() const;
    CStringUtf8 replaced(char32_t from, char32_t to) const;
    CStringUtf8 xmlEscaped() const;
    void replicate(char32_t cp, std::size_t count);  // replaces the text

    std::uint32_t hash() const noexcept;  // CRC-32 of the bytes; 0 when empty
    bool isAscii() const noexcept;        // every byte 0x01-0x7F

    // 2-byte units: UTF-16; 1-byte units: the bytes; other sizes raise
    // EConversionException.
    template <typename CharT>
    std::basic_string<CharT> toStdString() const {
        if constexpr (sizeof(CharT) == 2) {
            std::u16string utf16 = toUtf16();
            return std::basic_string<CharT>(utf16.begin(), utf16.end());
        } else if constexpr (sizeof(CharT) == 1) {
            return std::basic_string<CharT>(m_begin, m_end);
        } else {
            throwUnsupportedCharSize();
        }
    }

    // Numbers to text; radix 2..36 else EInvalidArgument.
    static CStringUtf8 fromInt32(std::int32_t value, int radix = 10);
    static CStringUtf8 fromUInt32(std::uint32_t value, int radix = 10);
    static CStringUtf8 fromInt64(std::int64_t value, int radix = 10);
    static CStringUtf8 fromUInt64(std::uint64_t value, int radix = 10);
    static CStringUtf8 fromDouble(double value);  // "%0.13g", C locale

    // Text to numbers, C locale; failures raise EConversionException.
    std::int32_t toInt32(int radix = 10) const;
    std::int64_t toInt64(int radix = 10) const;
    std::uint32_t toUInt32(int radix = 10) const;
    std::uint64_t toUInt64(int radix = 10) const;
    double toFloat() const;

private:
    struct Unchecked {};
    CStringUtf8(Unchecked, const char* begin, const char* end);

    std::u16string toUtf16() const;
    [[noreturn]] static void throwUnsupportedCharSize();

    bool isInline() const noexcept { return m_begin == m_inline; }
    bool overlaps(const char* p) const noexcept { return p >= m_begin && p < m_capEnd; }
    // Makes room for an overwrite of n bytes (NUL included); the returned old
    // heap buffer must outlive the copy because the source may lie in it.
    std::unique_ptr<char[]> prepareBuffer(std::size_t n);
    // Both return the old heap buffer, to be released once a source that may
    // lie in it has been copied.
    std::unique_ptr<char[]> grow(std::size_t newCapacity);
    std::unique_ptr<char[]> growFor(std::size_t moreBytes);
    void appendBytes(const char* bytes, std::size_t count);
    void setFromValid(const char* bytes, std::size_t count);
    void resetInline() noexcept;

    char* m_begin;
    char* m_end;
    char* m_capEnd;
    char m_inline[kInlineSize];
    std::unique_ptr<char[]> m_heap;
};

// Appends a signed 64-bit decimal to out and returns it.
CStringUtf8& int64ToString(CStringUtf8& out, std::int64_t value);
CStringUtf8 int64ToString(std::int64_t value);

// Sequence length by lead byte: 1..6, or 0 for a byte that cannot lead.
std::size_t utf8SequenceLength(unsigned char lead) noexcept;
char32_t decodeUtf8Char(const char* pos);
// Writes up to 6 bytes; returns their count.
std::size_t encodeUtf8Char(char32_t cp, char* out);
std::size_t utf8CharSize(char32_t cp);
// Decodes one unit or surrogate pair and advances pos past it.
char32_t decodeUtf16Char(const char16_t*& pos);
bool isUtf8Space(char32_t cp) noexcept;
char32_t toLowerAscii(char32_t cp) noexcept;
char32_t toUpperAscii(char32_t cp) noexcept;
bool isValidUtf8(const char* text) noexcept;
bool isValidUtf8Char(const char* pos) noexcept;
bool isValidUtf16Char(const char16_t* pos) noexcept;

bool isUtf8StringLess(const CStringUtf8& a, const CStringUtf8& b) noexcept;
struct CStringUtf8Less {
    bool operator()(const CStringUtf8& a, const CStringUtf8& b) const noexcept {
        return isUtf8StringLess(a, b);
    }
};

// Order: the bytes up to the terminating NUL as unsigned values (strcmp).
// Equality: the same bytes (what the hash covers).
int compare(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator==(const CStringUtf8& a, const char* b) noexcept;
inline bool operator==(const char* a, const CStringUtf8& b) noexcept {
    return b == a;
}
inline bool operator!=(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return !(a == b);
}
inline bool operator!=(const CStringUtf8& a, const char* b) noexcept {
    return !(a == b);
}
inline bool operator!=(const char* a, const CStringUtf8& b) noexcept {
    return !(b == a);
}
inline bool operator<(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return compare(a, b) < 0;
}
inline bool operator<=(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return compare(a, b) <= 0;
}
inline bool operator>(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return compare(a, b) > 0;
}
inline bool operator>=(const CStringUtf8& a, const CStringUtf8& b) noexcept {
    return compare(a, b) >= 0;
}

}  // namespace base
}  // namespace kel

namespace std {
template <>
struct hash<kel::base::CStringUtf8> {
    size_t operator()(const kel::base::CStringUtf8& s) const noexcept { return s.hash(); }
};
}  // namespace std
