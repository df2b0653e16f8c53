#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text/Exceptions.h"
#include "base/text/HtmlText.h"
#include "base/text/StringUtf8.h"

using kel::base::CStringUtf8;
namespace kb = kel::base;

namespace {

std::string bytesOf(const CStringUtf8& s) {
    return std::string(s.begin(), s.end());
}

// Runs f and returns the message of the EException it raises ("" if none).
template <typename F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const kb::EException& e) {
        return e.what();
    }
    return "";
}

const char* const kUtf8Error = "CStringUtf8: UTF-8 encoding error.";
const char* const kUcs2Error = "CStringUtf8: UCS-2 encoding error.";
const char* const kUcs4Error = "CStringUtf8: UCS-4 encoding error.";

}  // namespace

// ---- validation ----

struct Utf8Case {
    std::string bytes;
    bool valid;
    std::size_t length;
};

TEST(StringUtf8, ValidationByLeadByteRule) {
    const std::vector<Utf8Case> cases = {
        {"", true, 0},
        {"abc", true, 3},
        {"\xC3\xA9", true, 1},                  // e acute
        {"\xE2\x82\xAC", true, 1},              // euro sign
        {"\xF0\x9F\x98\x80", true, 1},          // 4 bytes
        {"\xC0\x80", true, 1},                  // overlong: not checked
        {"\xED\xA0\x80", true, 1},              // encoded surrogate: not checked
        {"\xF8\x88\x80\x80\x80", true, 1},      // 5-byte form
        {"\xFC\x84\x80\x80\x80\x80", true, 1},  // 6-byte form
        {"x\xC3\xA9y\xE2\x82\xAC", true, 4},
        {"\x80", false, 0},
        {"\xBF", false, 0},
        {"\xFE", false, 0},
        {"\xFF", false, 0},
        {"\xC3\x28", false, 0},
        {"a\xC3", false, 0},  // last byte before the NUL
        {"\xE2\x82", false, 0},
        {"\xF0\x9F\x98", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(kb::isValidUtf8(c.bytes.c_str()), c.valid);
        CStringUtf8 fromText("keep");
        CStringUtf8 fromBytes("keep");
        if (c.valid) {
            fromText.assign(c.bytes.c_str());
            fromBytes.assignBytes(c.bytes.data(), c.bytes.size());
            EXPECT_EQ(bytesOf(fromText), c.bytes);
            EXPECT_EQ(fromText.length(), c.length);
            EXPECT_EQ(fromText.byteSize(), c.bytes.size());
            EXPECT_EQ(fromBytes, fromText);
        } else {
            EXPECT_EQ(messageOf([&] { fromText.assign(c.bytes.c_str()); }), kUtf8Error);
            EXPECT_EQ(messageOf([&] { fromBytes.assignBytes(c.bytes.data(), c.bytes.size()); }),
                      kUtf8Error);
            EXPECT_THROW(CStringUtf8{c.bytes.c_str()}, kb::EUtf8EncodingException);
            // A failed assignment leaves the previous text.
            EXPECT_EQ(fromText, "keep");
            EXPECT_EQ(fromBytes, "keep");
        }
    }
}

TEST(StringUtf8, CountedBytesAndRanges) {
    const char bytes[] = {'a', '\0', 'b'};
    const CStringUtf8 counted(bytes, 3);
    EXPECT_EQ(counted.byteSize(), 3u);
    EXPECT_EQ(counted.length(), 1u);  // counted up to the first NUL

    const CStringUtf8 range(bytes, bytes + 3);
    EXPECT_EQ(bytesOf(range), "a");

    // A sequence must end within the count.
    EXPECT_THROW(CStringUtf8("\xC3\xA9", 1), kb::EUtf8EncodingException);
    const char* euro = "\xE2\x82\xAC";
    EXPECT_THROW(CStringUtf8(euro, euro + 2), kb::EUtf8EncodingException);

    CStringUtf8 offset;
    offset.assignBytes("xx\xC3\xA9yy", 2, 3);
    EXPECT_EQ(offset, "\xC3\xA9y");

    EXPECT_EQ(messageOf([&] { CStringUtf8(bytes + 2, bytes); }),
              "CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    EXPECT_TRUE(CStringUtf8(static_cast<const char*>(nullptr)).isEmpty());
}

// ---- buffers ----

TEST(StringUtf8, BufferSizesFollowInlineAndGrowthRules) {
    const std::string b19(19, 'x');
    const std::string b20(20, 'y');

    CStringUtf8 empty;
    EXPECT_EQ(empty.capacity(), 20u);
    EXPECT_EQ(empty.byteSize(), 0u);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_STREQ(empty.c_str(), "");

    CStringUtf8 s;
    s.assign(b19.c_str());
    EXPECT_EQ(s.capacity(), 20u);
    s.assign(b20.c_str());
    EXPECT_EQ(s.capacity(), 21u);  // exact on overwrite
    s.assign("short");
    EXPECT_EQ(s.capacity(), 21u);  // an overwrite that fits keeps the buffer
    EXPECT_EQ(s, "short");

    CStringUtf8 grown;
    grown.append(b20.c_str());
    EXPECT_EQ(grown.capacity(), 40u);
    grown.append(b20.c_str());
    EXPECT_EQ(grown.capacity(), 80u);
    grown.append(std::string(41, 'z').c_str());
    EXPECT_EQ(grown.capacity(), 160u);
    EXPECT_EQ(grown.byteSize(), 81u);

    EXPECT_EQ(CStringUtf8(grown).capacity(), 82u);  // a copy holds size + 1
    EXPECT_EQ(CStringUtf8(s).capacity(), 20u);      // or stays inline
    EXPECT_EQ(CStringUtf8(static_cast<std::size_t>(10)).capacity(), 20u);
    EXPECT_EQ(CStringUtf8(static_cast<std::size_t>(100)).capacity(), 100u);

    CStringUtf8 target(static_cast<std::size_t>(200));
    target = grown;
    EXPECT_EQ(target.capacity(), 200u);
    EXPECT_EQ(target, grown);

    grown.clear();
    EXPECT_TRUE(grown.isEmpty());
    EXPECT_EQ(grown.capacity(), 160u);
}

// Sources inside the string's own buffer must survive growth and overwrite.
TEST(StringUtf8, SelfReferencingSourcesSurvive) {
    CStringUtf8 s(std::string(30, 'a').c_str());
    s.append("b");
    s.append(s);  // grows while copying from itself
    EXPECT_EQ(bytesOf(s), std::string(30, 'a') + "b" + std::string(30, 'a') + "b");

    CStringUtf8 t("0123456789abcdefghijKLMN");
    t.append(t.c_str() + 20);
    EXPECT_EQ(t, "0123456789abcdefghijKLMNKLMN");
    t.assign(t.c_str() + 10);  // overwrite from the middle of its own text
    EXPECT_EQ(t, "abcdefghijKLMNKLMN");
    const CStringUtf8& same = t;  // self-assignment through a reference
    t = same;
    EXPECT_EQ(t, "abcdefghijKLMNKLMN");

    CStringUtf8 x("a<b");
    x.appendXmlEscaped(x);
    EXPECT_EQ(x, "a<ba&lt;b");
}

TEST(StringUtf8, MoveLeavesSourceEmptyAndUsable) {
    CStringUtf8 heap(std::string(50, 'h').c_str());
    CStringUtf8 moved(std::move(heap));
    EXPECT_EQ(moved.byteSize(), 50u);
    EXPECT_TRUE(heap.isEmpty());  // NOLINT(bugprone-use-after-move)
    heap.append("again");
    EXPECT_EQ(heap, "again");

    CStringUtf8 small("tiny");
    CStringUtf8 target(std::string(40, 't').c_str());
    target = std::move(small);
    EXPECT_EQ(target, "tiny");
    EXPECT_TRUE(small.isEmpty());  // NOLINT(bugprone-use-after-move)
}

// ---- UTF-16 and UCS-4 ----

TEST(StringUtf8, Utf16Input) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    const std::vector<Case> good = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : good) {
        EXPECT_EQ(bytesOf(CStringUtf8(c.in.c_str())), c.out);
        CStringUtf8 appended("x");
        appended.appendUtf16(c.in.c_str());
        EXPECT_EQ(bytesOf(appended), "x" + c.out);
    }
    const std::vector<std::u16string> bad = {
        {0xDE00}, {0xD83D}, {'a', 0xD83D}, {0xD83D, 'a'}, {0xD83D, 0xD83D}};
    for (const auto& in : bad) {
        CStringUtf8 s("keep");
        EXPECT_EQ(messageOf([&] { s.assignUtf16(in.c_str()); }), kUcs2Error);
        EXPECT_EQ(messageOf([&] { s.appendUtf16(in.c_str()); }), kUcs2Error);
        EXPECT_EQ(s, "keep");
    }
}

TEST(StringUtf8, Utf16Output) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    const std::vector<Case> good = {
        {"a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC"}, {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},  // 0x10000
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},  // 0x10FFFF: plane 16 is kept
        {"\xF4\x80\x80\x80", {0xDBC0, 0xDC00}},  // 0x100000
    };
    for (const auto& c : good) {
        EXPECT_EQ(CStringUtf8(c.in.c_str()).toStdString<char16_t>(), c.out);
    }
    for (const char* bad :
         {"\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80"}) {
        EXPECT_EQ(messageOf([&] { CStringUtf8(bad).toStdString<char16_t>(); }), kUcs2Error);
    }
    EXPECT_EQ(CStringUtf8("\xC3\xA9").toStdString<char>(), "\xC3\xA9");
    EXPECT_EQ(messageOf([] { CStringUtf8("a").toStdString<char32_t>(); }),
              "CStringUtf8::toStdString: Unsupported size of CharType");
}

TEST(StringUtf8, CodePointsAndUcs4) {
    const char32_t text[] = {0x41, 0xE9, 0x20AC, 0x1F600, 0x7FFFFFFF, 0};
    const CStringUtf8 s(text);
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(bytesOf(s), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFD\xBF\xBF\xBF\xBF\xBF");

    const char32_t bad[] = {0x41, 0x80000000, 0};
    CStringUtf8 keep("keep");
    EXPECT_EQ(messageOf([&] { keep.assignUcs4(bad); }), kUcs4Error);
    EXPECT_EQ(messageOf([&] { keep.appendUcs4(bad); }), kUcs4Error);
    EXPECT_EQ(messageOf([&] { keep.appendCodePoint(0x80000000); }), kUcs4Error);
    EXPECT_EQ(keep, "keep");

    // Every boundary of the encoding decodes back to itself.
    for (char32_t cp : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD800u, 0xFFFFu, 0x10000u, 0x1FFFFFu,
                        0x200000u, 0x3FFFFFFu, 0x4000000u, 0x7FFFFFFFu}) {
        char buf[7] = {};
        const std::size_t n = kb::encodeUtf8Char(cp, buf);
        EXPECT_EQ(n, kb::utf8CharSize(cp));
        EXPECT_EQ(kb::decodeUtf8Char(buf), cp) << std::hex << cp;
        if (cp != 0) {
            EXPECT_TRUE(kb::isValidUtf8Char(buf));
        }
    }
    EXPECT_THROW(kb::decodeUtf8Char("\x80"), kb::EUtf8EncodingException);
    EXPECT_THROW(kb::decodeUtf8Char("\xE2\x82"), kb::EUtf8EncodingException);

    CStringUtf8 ascii;
    ascii.appendAscii('z');
    EXPECT_EQ(ascii, "z");
    EXPECT_EQ(messageOf([&] { ascii.appendAscii('\0'); }), "CStringUtf8: ANSI encoding error.");
    EXPECT_EQ(messageOf([&] { ascii + static_cast<char>(0x80); }),
              "CStringUtf8: ANSI encoding error.");
    EXPECT_TRUE(CStringUtf8("plain text").isAscii());
    EXPECT_FALSE(CStringUtf8("caf\xC3\xA9").isAscii());
}

// ---- searching and cutting ----

TEST(StringUtf8, Split) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"a;b;", ";", {"a", "b"}},
        {"a;b", ";", {"a", "b"}},
        {";a", ";", {"", "a"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a"}},
        {";", ";", {""}},
        {"abc", "", {"abc"}},
        {"abc", ",", {"abc"}},
        {"", ";", {}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"\xC3\xA9\xE2\x82\xAC\xC3\xA9", "\xE2\x82\xAC", {"\xC3\xA9", "\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        std::vector<std::string> got;
        for (const auto& piece : CStringUtf8(c.text).split(c.sep)) {
            got.push_back(bytesOf(piece));
        }
        EXPECT_EQ(got, c.pieces);
    }
}

TEST(StringUtf8, FindAndCut) {
    const CStringUtf8 s("aaab");
    EXPECT_EQ(s.find("aab"), 1u);
    EXPECT_EQ(s.find("aab", 2), 4u);  // absent: the end position
    EXPECT_EQ(s.find("", 2), 2u);
    EXPECT_EQ(s.find("b", 99), 4u);
    EXPECT_EQ(s.findChar('b'), 3u);
    EXPECT_EQ(s.findChar('z'), 4u);

    const CStringUtf8 u("x\xC3\xA9y\xE2\x82\xAC\xC3\xA9");  // x é y € é
    EXPECT_EQ(u.findChar(0xE9), 1u);
    EXPECT_EQ(u.findChar(0xE9, 2), 7u);
    EXPECT_EQ(u.find("\xE2\x82\xAC"), 4u);
    // A pattern matching across a character boundary is not a match.
    EXPECT_EQ(CStringUtf8("\xE2\x82\xAC").findChar(0x82), 3u);

    struct Cut {
        CStringUtf8 got;
        const char* expected;
    };
    const std::vector<Cut> cuts = {
        {u.mid(1, 3), "\xC3\xA9y\xE2\x82\xAC"},
        {u.mid(4, 10), "\xC3\xA9"},
        {u.mid(9, 1), ""},
        {u.right(2), "\xE2\x82\xAC\xC3\xA9"},
        {u.right(0), ""},
        {u.right(99), "x\xC3\xA9y\xE2\x82\xAC\xC3\xA9"},
        {u.substring(4, 1), "\xE2\x82\xAC"},
        {u.substring(3, 99), "y\xE2\x82\xAC\xC3\xA9"},
        {u.substring(50, 1), ""},
    };
    for (const auto& c : cuts) {
        EXPECT_EQ(bytesOf(c.got), c.expected);
    }

    EXPECT_TRUE(u.startsWith("x\xC3\xA9"));
    EXPECT_TRUE(u.startsWith(""));
    EXPECT_TRUE(u.endsWith("\xC3\xA9"));
    EXPECT_FALSE(u.endsWith("y"));
    EXPECT_FALSE(CStringUtf8("ab").startsWith("abc"));
}

// ---- transformations ----

TEST(StringUtf8, Transformations) {
    struct Case {
        CStringUtf8 got;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {CStringUtf8(" \tx \r\n").trimmed(), "x"},
        {CStringUtf8("\x0Cx ").trimmed(), "\x0Cx"},  // form feed is not a space here
        {CStringUtf8(" \t\r\n\v").trimmed(), ""},
        {CStringUtf8("").trimmed(), ""},
        {CStringUtf8(" \xC3\xA9 a \xE2\x82\xAC ").trimmed(), "\xC3\xA9 a \xE2\x82\xAC"},
        {CStringUtf8("AbZ\xC3\x89@[").toLower(), "abz\xC3\x89@["},
        {CStringUtf8("aBz\xC3\xA9`{").toUpper(), "ABZ\xC3\xA9`{"},
        {CStringUtf8("a\xC3\xA9"
                     "b\xC3\xA9")
             .replaced(0xE9, 0x20AC),
         "a\xE2\x82\xAC"
         "b\xE2\x82\xAC"},
        {CStringUtf8("a.b.c").replaced('.', '/'), "a/b/c"},
        {CStringUtf8("<&\"\n'\r>\t").xmlEscaped(), "&lt;&amp;&quot;&#10;'&#13;&gt;\t"},
        {CStringUtf8("plain").xmlEscaped(), "plain"},
        {kb::htmlEscaped("<b a='1'>\"&\"\n"), "&lt;b a=&#39;1&#39;&gt;&quot;&amp;&quot;\n"},
        {kb::htmlEscaped(""), ""},
        {CStringUtf8("a").operator+(CStringUtf8("b")) + "c" + 'd', "abcd"},
        {"\xC3\xA9" + CStringUtf8("x"), "\xC3\xA9x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytesOf(c.got), c.expected);
    }
    EXPECT_THROW("\xC3" + CStringUtf8("x"), kb::EUtf8EncodingException);

    CStringUtf8 rep(std::string(30, 'q').c_str());
    rep.replicate(0x20AC, 3);
    EXPECT_EQ(rep, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(rep.length(), 3u);
    rep.replicate('-', 50);
    EXPECT_EQ(bytesOf(rep), std::string(50, '-'));
    EXPECT_EQ(rep.capacity(), 51u);
    rep.replicate('x', 0);
    EXPECT_TRUE(rep.isEmpty());
    EXPECT_EQ(messageOf([&] { rep.replicate(0x20AC, 0x55555555); }),
              "CStringUtf8::replicate: string size overflow");
}

// ---- comparison and hashing ----

TEST(StringUtf8, OrderAndHash) {
    EXPECT_TRUE(kb::isUtf8StringLess("a", "b"));
    EXPECT_TRUE(kb::isUtf8StringLess("z", "\xC3\xA9"));  // bytes compare unsigned
    EXPECT_TRUE(kb::isUtf8StringLess("", "a"));
    EXPECT_FALSE(kb::isUtf8StringLess("a", "a"));
    EXPECT_TRUE(CStringUtf8("ab") < CStringUtf8("b"));

    std::map<CStringUtf8, int, kb::CStringUtf8Less> ordered{{"\xC3\xA9", 3}, {"b", 2}, {"a", 1}};
    int expected = 1;
    for (const auto& kv : ordered) {
        EXPECT_EQ(kv.second, expected++);
    }

    EXPECT_EQ(CStringUtf8().hash(), 0u);
    EXPECT_EQ(CStringUtf8("123456789").hash(), 0xCBF43926u);  // CRC-32 check value
    CStringUtf8 roomy(static_cast<std::size_t>(500));
    roomy.append("123456789");
    EXPECT_EQ(roomy.hash(), CStringUtf8("123456789").hash());

    std::unordered_map<CStringUtf8, int> hashed;
    hashed[roomy] = 7;
    EXPECT_EQ(hashed.count("123456789"), 1u);
}

// ---- numbers ----

TEST(StringUtf8, NumbersToText) {
    struct Case {
        CStringUtf8 got;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {CStringUtf8::fromInt32(255, 16), "FF"},
        {CStringUtf8::fromInt32(-5), "-5"},
        {CStringUtf8::fromInt32(0, 2), "0"},
        {CStringUtf8::fromInt32(-2147483647 - 1), "-2147483648"},
        {CStringUtf8::fromInt32(35, 36), "Z"},
        {CStringUtf8::fromUInt32(4294967295u, 16), "FFFFFFFF"},
        {CStringUtf8::fromUInt32(5, 2), "101"},
        {CStringUtf8::fromInt64(INT64_MIN), "-9223372036854775808"},
        {CStringUtf8::fromInt64(-255, 16), "-FF"},
        {CStringUtf8::fromUInt64(UINT64_MAX), "18446744073709551615"},
        {CStringUtf8::fromDouble(0.1), "0.1"},
        {CStringUtf8::fromDouble(1e20), "1e+20"},
        {CStringUtf8::fromDouble(1.0 / 3.0), "0.3333333333333"},
        {CStringUtf8::fromDouble(100), "100"},
        {CStringUtf8::fromDouble(-2.5), "-2.5"},
        {CStringUtf8::fromDouble(1e-5), "1e-05"},
        {CStringUtf8("n=").appendInt(-2147483647 - 1).appendUInt(4294967295u),
         "n=-21474836484294967295"},
        {kb::int64ToString(INT64_MIN), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytesOf(c.got), c.expected);
    }
    const std::string radixError = "CStringUtf8::from*: radix should be in range [2-36]";
    EXPECT_EQ(messageOf([] { CStringUtf8::fromInt32(1, 1); }), radixError);
    EXPECT_EQ(messageOf([] { CStringUtf8::fromInt32(1, 37); }), radixError);
    EXPECT_EQ(messageOf([] { CStringUtf8::fromUInt64(1, 0); }), radixError);
    EXPECT_THROW(CStringUtf8::fromUInt32(1, 37), kb::EInvalidArgument);
}

TEST(StringUtf8, TextToNumbers) {
    enum Kind { I32, I64, U32, U64, F };
    struct Case {
        Kind kind;
        const char* text;
        double value;       // when error is null
        const char* error;  // the message tail, or null
    };
    const char* const bad = "' has bad format";
    const char* const over = "' overflow";
    const std::vector<Case> cases = {
        {I32, "12", 12, nullptr},
        {I32, " 12", 12, nullptr},
        {I32, "+12", 12, nullptr},
        {I32, "-2147483648", -2147483648.0, nullptr},
        {I32, "", 0, bad},
        {I32, "12 ", 0, bad},
        {I32, "1x", 0, bad},
        {I32, " ", 0, bad},
        {I32, "2147483648", 0, over},
        {I32, "-2147483649", 0, over},
        {I32, "99999999999999999999", 0, over},
        {I64, "-9223372036854775808", -9223372036854775808.0, nullptr},
        {I64, "9223372036854775808", 0, over},
        {U32, "4294967295", 4294967295.0, nullptr},
        {U32, "4294967296", 0, over},
        {U32, "-1", 0, bad},
        {U32, " -1", 0, bad},
        {U32, "\x0C-1", 0, bad},  // nothing the C library skips may hide the sign
        {U32, "-0", 0, bad},
        {U64, "18446744073709551615", 18446744073709551615.0, nullptr},
        {U64, "18446744073709551616", 0, over},
        {U64, "\t-5", 0, bad},
        {F, "1.5", 1.5, nullptr},
        {F, " -2.5e3", -2500, nullptr},
        {F, "1e-999", 0, nullptr},  // underflow is returned
        {F, "1e999", 0, over},
        {F, "-1e999", 0, over},
        {F, "1,5", 0, bad},
        {F, "", 0, bad},
    };
    const char* const prefixes[] = {"int32", "int64", "uint32", "uint64", "float"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(prefixes[c.kind]) + " '" + c.text + "'");
        const CStringUtf8 text(c.text);
        double got = 0;
        const std::string message = messageOf([&] {
            switch (c.kind) {
                case I32:
                    got = text.toInt32();
                    break;
                case I64:
                    got = static_cast<double>(text.toInt64());
                    break;
                case U32:
                    got = text.toUInt32();
                    break;
                case U64:
                    got = static_cast<double>(text.toUInt64());
                    break;
                case F:
                    got = text.toFloat();
                    break;
            }
        });
        if (c.error == nullptr) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(got, c.value);
        } else {
            EXPECT_EQ(message, std::string("CStringUtf8 conversion to ") + prefixes[c.kind] +
                                   ": '" + c.text + c.error);
        }
    }
    EXPECT_EQ(CStringUtf8("ff").toInt32(16), 255);
    EXPECT_THROW(CStringUtf8("1").toInt32(1), kb::EInvalidArgument);
    EXPECT_THROW(CStringUtf8("1").toInt32(37), kb::EInvalidArgument);
}

// Number texts must not follow a process locale with a decimal comma.
TEST(StringUtf8, NumberTextsIgnoreProcessLocale) {
    struct LocaleGuard {
        std::string saved = std::setlocale(LC_ALL, nullptr);
        ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }
    } guard;
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::string(std::localeconv()->decimal_point) == ",") {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(CStringUtf8::fromDouble(2.5), "2.5");
    EXPECT_EQ(CStringUtf8("2.5").toFloat(), 2.5);
    EXPECT_THROW(CStringUtf8("2,5").toFloat(), kb::EConversionException);
}

TEST(StringUtf8, Utf16Helpers) {
    const char16_t pair[] = {0xD83D, 0xDE00, 'a', 0};
    const char16_t* p = pair;
    EXPECT_EQ(kb::decodeUtf16Char(p), 0x1F600u);
    EXPECT_EQ(p, pair + 2);
    EXPECT_EQ(kb::decodeUtf16Char(p), U'a');
    EXPECT_TRUE(kb::isValidUtf16Char(pair));
    const char16_t lone[] = {0xDE00, 0};
    const char16_t highLast[] = {0xD83D, 0};
    EXPECT_FALSE(kb::isValidUtf16Char(lone));
    EXPECT_FALSE(kb::isValidUtf16Char(highLast));
    for (char32_t cp : {9u, 10u, 11u, 13u, 32u}) {
        EXPECT_TRUE(kb::isUtf8Space(cp));
    }
    EXPECT_FALSE(kb::isUtf8Space(12));
    EXPECT_FALSE(kb::isUtf8Space(0xA0));
}
