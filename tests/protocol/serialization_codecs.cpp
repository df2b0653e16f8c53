/*
 * Pins the wire format by comparing encoded values with literal hex and decoding the same hex
 * back. Most checks go through encode() and decode(), which drive the shared codec instance over
 * an in-memory stream; others call the static put() and get() directly. Later tests cover the
 * reading rules: truncated input raises an error, a sub-reader stays inside its own bytes, and
 * over-long text is cut. The last test fixes the text that toString() gives for each kind of
 * value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/text/Exceptions.h"
#include "protocol/serialization/Serializers.h"
#include "protocol_test_util.h"

using kel::base::CStringUtf8;
using namespace Zevaz;
using vztest::hexBytes;
using vztest::toHex;

namespace {

// Codec is named by the caller and T is deduced from the argument. The result is hex text, so
// expected literals must match toHex() exactly: upper case, with one space between bytes.
template <class Codec, class T>
std::string encode(const T& value) {
    COutStream out;
    sharedCodec<Codec>().write(out, value);
    // size() has to announce exactly what write() produces. Checking it here applies the rule to
    // each value that passes through this helper.
    EXPECT_EQ(out.size(), sharedCodec<Codec>().size(value));
    return toHex(out);
}

// T appears only in the return type, so callers must spell it out. The comma between the template
// arguments is why such calls sit in an extra pair of parentheses inside the test macros.
template <class Codec, class T>
T decode(const std::string& hex, std::size_t* left = nullptr) {
    const std::string bytes = hexBytes(hex);
    CInStream in(bytes);
    T value{};
    sharedCodec<Codec>().read(in, value);
    // Bytes left over are not an error at this level; a caller that cares passes a pointer and
    // checks the number itself.
    if (left)
        *left = in.remaining();
    return value;
}

struct CompactCase {
    long long value;
    const char* bytes;
};

// The first byte holds the length class in its top two bits, the sign in 0x20 and the lowest five
// bits of the magnitude. Classes 0 to 3 add 0, 2, 4 or 8 little-endian bytes with the rest of the
// magnitude. For -100, 100 = 3 * 32 + 4, so the head is 40 + 20 + 04 = 64 and the tail is 03 00.
// The rows sit on both sides of each limit: 31/32, 2^21 and 2^37.
const CompactCase kCompactCases[] = {
    {0, "00"},
    {5, "05"},
    {31, "1F"},
    {-31, "3F"},
    {-1, "21"},
    {-5, "25"},
    {32, "40 01 00"},
    {100, "44 03 00"},
    {-100, "64 03 00"},
    {1000000, "40 12 7A"},
    {2097151, "5F FF FF"},
    {2097152, "80 00 00 01 00"},
    {123456789, "95 68 DE 3A 00"},
    {137438953471LL, "9F FF FF FF FF"},
    {137438953472LL, "C0 00 00 00 00 01 00 00 00"},
    {9223372036854775807LL, "DF FF FF FF FF FF FF FF 03"},
    {-9223372036854775807LL - 1, "E0 00 00 00 00 00 00 00 04"},
};

TEST(Codecs, CompactSigned64GoldenVectors) {
    for (const auto& c : kCompactCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encode<CSerializer<long long>>(c.value), c.bytes);
        // For long long, the list element codec has to give the same bytes as the plain one.
        EXPECT_EQ(encode<CListSpecificSerializer<long long>>(c.value), c.bytes);
        // Starts at a value no case can leave behind, so the check for 0 fails if decode() does
        // not fill it in.
        std::size_t left = 99;
        EXPECT_EQ((decode<CSerializer<long long>, long long>(c.bytes, &left)), c.value);
        EXPECT_EQ(left, 0u);
        // std::int64_t is a distinct type here and must travel the same way.
        EXPECT_EQ(encode<CSerializer<std::int64_t>>(static_cast<std::int64_t>(c.value)), c.bytes);
    }
}

struct VarCase {
    unsigned long long value;
    const char* bytes;
};

// Seven bits per byte, lowest group first, with 0x80 set on each byte except the last. 300 is 2 *
// 128 + 44, which gives 2C with the mark added, AC, and then 02.
TEST(Codecs, VariableLengthUnsignedGoldenVectors) {
    const VarCase cases[] = {
        {0, "00"},      {127, "7F"},         {128, "80 01"},
        {300, "AC 02"}, {16384, "80 80 01"}, {4294967295u, "FF FF FF FF 0F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The table stops at the largest 32-bit value, so this cast loses nothing and both widths
        // must give identical bytes.
        const auto v32 = static_cast<unsigned int>(c.value);
        EXPECT_EQ(encode<CVarUIntMSBSerializer<unsigned int>>(v32), c.bytes);
        EXPECT_EQ((decode<CVarUIntMSBSerializer<unsigned int>, unsigned int>(c.bytes)), v32);
        EXPECT_EQ(encode<CVarUIntMSBSerializer<unsigned long long>>(c.value), c.bytes);
    }
    // Nine groups carry 63 bits, so the 64th bit needs a tenth byte holding just 01.
    const unsigned long long max64 = std::numeric_limits<unsigned long long>::max();
    EXPECT_EQ(encode<CVarUIntMSBSerializer<unsigned long long>>(max64),
              "FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ((decode<CVarUIntMSBSerializer<unsigned long long>, unsigned long long>(
                  "FF FF FF FF FF FF FF FF FF 01")),
              max64);
}

// Signed values are first folded into unsigned ones so that small magnitudes stay short: n becomes
// 2n when it is not negative and -2n - 1 otherwise. Thus -64 becomes 127 and fits one byte, while
// 64 becomes 128 and needs two. The smallest int maps to the largest unsigned value.
TEST(Codecs, VariableLengthSignedGoldenVectors) {
    const struct {
        int value;
        const char* bytes;
    } cases[] = {{0, "00"},
                 {-1, "01"},
                 {1, "02"},
                 {-2, "03"},
                 {-64, "7F"},
                 {64, "80 01"},
                 {std::numeric_limits<int>::min(), "FF FF FF FF 0F"},
                 {std::numeric_limits<int>::max(), "FE FF FF FF 0F"}};
    using S32 = CVarSignIntMSBSerializer<int, unsigned int>;
    using S64 = CVarSignIntMSBSerializer<long long, unsigned long long>;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encode<S32>(c.value), c.bytes);
        EXPECT_EQ((decode<S32, int>(c.bytes)), c.value);
        // Widening must not change the bytes: a negative int has to fold to the same small number
        // in 64 bits as in 32.
        EXPECT_EQ(encode<S64>(static_cast<long long>(c.value)), c.bytes);
    }
    const long long min64 = std::numeric_limits<long long>::min();
    // A round trip proves only that reading undoes writing; the exact bytes of this extreme are
    // not pinned here.
    EXPECT_EQ((decode<S64, long long>(encode<S64>(min64))), min64);
}

TEST(Codecs, FixedWidthAndNarrowForms) {
    // Fixed-width numbers are little-endian two's complement, so the low byte FE comes first.
    EXPECT_EQ(encode<CSerializer<int>>(-2), "FE FF FF FF");
    EXPECT_EQ(encode<CSerializer<unsigned int>>(0x01020304u), "04 03 02 01");
    EXPECT_EQ(encode<CSerializer<short>>(static_cast<short>(-2)), "FE FF");
    EXPECT_EQ(encode<CSerializer<unsigned short>>(static_cast<unsigned short>(0x1234)), "34 12");
    EXPECT_EQ(encode<CSerializer<unsigned long long>>(1ull), "01 00 00 00 00 00 00 00");
    // The eight bytes of the IEEE 754 pattern 3FF0000000000000, lowest byte first.
    EXPECT_EQ(encode<CSerializer<double>>(1.0), "00 00 00 00 00 00 F0 3F");
    EXPECT_EQ((decode<CSerializer<double>, double>("00 00 00 00 00 00 F0 3F")), 1.0);
    EXPECT_EQ((decode<CSerializer<short>, short>("FE FF")), -2);

    // Flags: any non-zero byte is true, written back as 01.
    EXPECT_TRUE((decode<CSerializer<bool>, bool>("02")));
    EXPECT_TRUE((decode<CAsSerializer<bool, char>, bool>("FF")));
    EXPECT_FALSE((decode<CAsSerializer<bool, char>, bool>("00")));
    EXPECT_EQ((encode<CAsSerializer<bool, char>>(true)), "01");

    // Narrow forms drop the high bits and extend on reading as the narrow type says.
    EXPECT_EQ((encode<CAsSerializer<int, char>>(200)), "C8");
    // The first parameter is the type in memory and the second the type on the wire. C8 is 200,
    // which as a signed char is 200 - 256 = -56, so a value above 127 does not survive the round
    // trip. The unsigned form below gives 200 back.
    EXPECT_EQ((decode<CAsSerializer<int, char>, int>("C8")), -56);
    EXPECT_EQ((decode<CAsSerializer<unsigned int, unsigned char>, unsigned int>("C8")), 200u);
    EXPECT_EQ((encode<CAsSerializer<int, short>>(-2)), "FE FF");
    EXPECT_EQ((decode<CAsSerializer<int, short>, int>("00 80")), -32768);
    EXPECT_EQ((decode<CAsSerializer<unsigned int, unsigned short>, unsigned int>("00 80")), 32768u);
    EXPECT_EQ((encode<CAsSerializer<unsigned int, unsigned int>>(7u)), "07 00 00 00");
}

// Text is a length followed by its bytes, with no terminator. Up to 32767 the length is one 16-bit
// word. Above that, the first word carries the low 15 bits with 0x8000 set, and a second word
// carries the length shifted right by 15. For 40000 the low 15 bits are 1C40, giving 9C40 and then
// 1.
TEST(Codecs, TextGoldenVectors) {
    EXPECT_EQ(encode<CSerializer<CStringUtf8>>(CStringUtf8("abc")), "03 00 61 62 63");
    EXPECT_EQ(encode<CSerializer<CStringUtf8>>(CStringUtf8()), "00 00");

    const struct {
        std::size_t length;
        const char* prefix;
        std::uint32_t size;
    } cases[] = {{32767, "FF 7F", 32769},
                 {32768, "00 80 01 00", 32772},
                 {40000, "40 9C 01 00", 40004},
                 {2000000, "80 84 3D 00", 2000004}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string raw(c.length, 'x');
        const CStringUtf8 text(raw.data(), raw.size());
        COutStream out;
        CSerializer<CStringUtf8>::put(out, text);
        ASSERT_EQ(out.size(), c.size);
        EXPECT_EQ(CSerializer<CStringUtf8>::wireSize(text), c.size);
        // Two bytes for the short form and four for the long one. Only the prefix is compared as
        // hex, which keeps a failure message readable when the text is huge.
        const std::size_t prefixLength = c.size - c.length;
        EXPECT_EQ(toHex(out.bytes().substr(0, prefixLength)), c.prefix);
        CInStream in(out.data(), out.size());
        CStringUtf8 back;
        CSerializer<CStringUtf8>::get(in, back);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(back.byteSize(), c.length);
    }
}

TEST(Codecs, TextReading) {
    // A zero byte ends the text; every declared byte is consumed.
    std::size_t left = 99;
    // Three bytes are declared but the text stops at the zero after "a". The 62 behind it must
    // still be consumed, or the next field would start in the wrong place.
    EXPECT_EQ((decode<CSerializer<CStringUtf8>, CStringUtf8>("03 00 61 00 62", &left)), "a");
    EXPECT_EQ(left, 0u);
    // The length counts bytes and not characters: 4 covers two characters of two bytes each.
    EXPECT_EQ((decode<CSerializer<CStringUtf8>, CStringUtf8>("04 00 C3 A9 C3 A9")),
              "\xC3\xA9\xC3\xA9");

    // Invalid UTF-8 raises the text's own error and leaves the target alone.
    {
        // C3 opens a two-byte sequence, but 28 is not a continuation byte.
        const std::string bytes = hexBytes("02 00 C3 28");
        CInStream in(bytes);
        CStringUtf8 target("kept");
        EXPECT_THROW(CSerializer<CStringUtf8>::get(in, target), kel::base::EUtf8EncodingException);
        EXPECT_EQ(target, "kept");
    }

    // A declared length above the cap keeps the first 2,000,000 bytes and skips the rest.
    {
        // One byte above the cap. The prefix is built by hand here, so the test does not depend on
        // how the writer treats such a length.
        const std::uint32_t declared = 2000001;
        COutStream out;
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(0x8000u | (declared & 0x7FFFu)));
        out.putLE<std::uint16_t>(static_cast<std::uint16_t>(declared >> 15));
        out.writeBytes(std::string(declared, 'y').data(), declared);
        // A marker behind the text. It must be the one byte left at the end, which shows that the
        // dropped byte was skipped and not left in the stream.
        out.putByte(0x5A);
        CInStream in(out.data(), out.size());
        CStringUtf8 text;
        CSerializer<CStringUtf8>::get(in, text);
        EXPECT_EQ(text.byteSize(), 2000000u);
        EXPECT_EQ(in.remaining(), 1u);
    }
}

// Each row is cut short or malformed at a different point of a format. EXPECT_THROW also accepts
// classes derived from ELogicError, so a more specific error passes too.
TEST(Codecs, TruncatedInputRaisesLogicError) {
    const struct {
        const char* what;
        const char* bytes;
        // Lambdas without captures convert to this plain pointer, which lets each row choose its
        // own value type and codec.
        void (*read)(CInStream&);
    } cases[] = {
        {"int needs 4", "01 02 03",
         [](CInStream& in) {
             int v;
             sharedCodec<CSerializer<int>>().read(in, v);
         }},
        {"double needs 8", "00 00 00",
         [](CInStream& in) {
             double v;
             CSerializer<double>::get(in, v);
         }},
        {"flag on empty", "",
         [](CInStream& in) {
             bool v;
             CSerializer<bool>::get(in, v);
         }},
        {"compact says 9, has 4", "C0 01 02 03 04",
         [](CInStream& in) {
             long long v;
             // The top two bits of C0 announce eight more bytes, but four follow.
             CSerializer<long long>::get(in, v);
         }},
        {"compact head missing", "",
         [](CInStream& in) {
             long long v;
             CSerializer<long long>::get(in, v);
         }},
        {"text longer than body", "05 00 61 62",
         [](CInStream& in) {
             CStringUtf8 v;
             CSerializer<CStringUtf8>::get(in, v);
         }},
        {"text second length word missing", "00 80 01",
         [](CInStream& in) {
             CStringUtf8 v;
             // 00 80 has the long-form bit set, so two more bytes of length are due and one is
             // there.
             CSerializer<CStringUtf8>::get(in, v);
         }},
        {"huge text length, tiny body", "FF FF FF FF 61",
         [](CInStream& in) {
             CStringUtf8 v;
             // Both words are full, which declares 2^31 - 1 bytes against a body of one. This has
             // to end in the error even though the length is far above the cap.
             CSerializer<CStringUtf8>::get(in, v);
         }},
        {"varint ends inside a group", "FF FF",
         [](CInStream& in) {
             unsigned v;
             CVarUIntMSBSerializer<unsigned int>::get(in, v);
         }},
        {"varint has too many groups", "80 80 80 80 80 01",
         [](CInStream& in) {
             unsigned v;
             // Five groups give 35 bits, already enough for 32, so a sixth is refused even though
             // the input itself is complete.
             CVarUIntMSBSerializer<unsigned int>::get(in, v);
         }},
        {"narrow short on one byte", "01",
         [](CInStream& in) {
             int v;
             CAsSerializer<int, short>::get(in, v);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = hexBytes(c.bytes);
        CInStream in(bytes);
        EXPECT_THROW(c.read(in), kel::base::ELogicError);
    }
}

// A body of known length read on its own: nothing can be read past it, and bytes left where it
// must end are refused.
TEST(Codecs, BoundedSubReaders) {
    const std::string bytes = hexBytes("03 00 00 00 AA BB 07");
    CInStream in(bytes);
    // Taking five bytes moves the outer reader past them at once, so it stands at BB 07 before the
    // body has been read.
    CInStream body = in.take(5);
    EXPECT_EQ(in.remaining(), 2u);
    int n = 0;
    CSerializer<int>::get(body, n);
    EXPECT_EQ(n, 3);
    EXPECT_THROW(body.expectEnd(), kel::base::ELogicError);
    // The failed expectEnd() must not have moved the body: the byte it complained about is still
    // the next one.
    EXPECT_EQ(body.getByte(), 0xAA);
    EXPECT_NO_THROW(body.expectEnd());
    EXPECT_THROW(body.getByte(), kel::base::ELogicError);
    EXPECT_THROW(in.take(3), kel::base::ELogicError);
    // A refused take() leaves the position alone; a partial advance would show here as fewer than
    // two bytes.
    EXPECT_EQ(in.remaining(), 2u);
}

// The bracketed tag names the type in memory, not the wire form, so an int sent as one byte or as
// a variable-length number still dumps as [int]. Signed 64-bit values, flags, characters and texts
// carry no tag.
TEST(Codecs, Dumps) {
    EXPECT_EQ(sharedCodec<CSerializer<int>>().toString(-5), "[int] -5");
    EXPECT_EQ(sharedCodec<CListSpecificSerializer<int>>().toString(-5), "[int] -5");
    EXPECT_EQ((sharedCodec<CAsSerializer<int, char>>().toString(-5)), "[int] -5");
    EXPECT_EQ((sharedCodec<CVarSignIntMSBSerializer<int, unsigned int>>().toString(3)), "[int] 3");
    // The smallest int has no positive counterpart, so formatting that simply negates the value
    // would overflow here.
    EXPECT_EQ(sharedCodec<CSerializer<int>>().toString(std::numeric_limits<int>::min()),
              "[int] -2147483648");
    EXPECT_EQ(sharedCodec<CSerializer<unsigned int>>().toString(7u), "[unsigned int] 7");
    EXPECT_EQ((sharedCodec<CAsSerializer<unsigned int, unsigned char>>().toString(7u)),
              "[unsigned int] 7");
    EXPECT_EQ(sharedCodec<CVarUIntMSBSerializer<unsigned int>>().toString(7u), "[unsigned int] 7");
    EXPECT_EQ(sharedCodec<CSerializer<short>>().toString(static_cast<short>(-3)), "[short] -3");
    EXPECT_EQ(sharedCodec<CSerializer<unsigned short>>().toString(static_cast<unsigned short>(3)),
              "[unsigned short] 3");
    // An unsigned char dumps as a number, whereas the plain char 'A' further down dumps as the
    // character.
    EXPECT_EQ(sharedCodec<CSerializer<unsigned char>>().toString(0x41), "[unsigned char] 65");
    EXPECT_EQ(sharedCodec<CSerializer<unsigned long long>>().toString(18446744073709551615ull),
              "[unsigned __int64] 18446744073709551615");
    EXPECT_EQ(sharedCodec<CSerializer<double>>().toString(0.1), "[double] 0.1");
    EXPECT_EQ(sharedCodec<CSerializer<long long>>().toString(-42), "-42");
    EXPECT_EQ(sharedCodec<CSerializer<long long>>().toString(std::numeric_limits<long long>::min()),
              "-9223372036854775808");
    EXPECT_EQ((sharedCodec<CAsSerializer<bool, char>>().toString(true)), "true");
    EXPECT_EQ(sharedCodec<CSerializer<bool>>().toString(false), "false");
    EXPECT_EQ(sharedCodec<CSerializer<char>>().toString('A'), "A");
    // A lone byte 80 is not valid UTF-8, so it cannot become a text and the dump throws.
    EXPECT_THROW(sharedCodec<CSerializer<char>>().toString('\x80'),
                 kel::base::EUtf8EncodingException);
    EXPECT_EQ(sharedCodec<CSerializer<CStringUtf8>>().toString(CStringUtf8("ok")), "ok");
}

}  // namespace
