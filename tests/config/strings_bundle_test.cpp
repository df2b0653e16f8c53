/*
 * Checks how translated texts are read from lines, files and records, how they are looked up, and
 * how they are written out again. A bundle splits each line into key and text, decodes the escapes
 * in the text and keeps the keys in order; damaged lines and repeated keys are logged and skipped.
 * A lookup tries the key with its qualifier first, then the plain key, and finally returns the key
 * itself. The last tests go through the strings and converters shared by the whole process, so
 * they hold guard objects while they change them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "config/strings/StartupTexts.h"
#include "config/strings/StringBundle.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TempDir.h"

using kel::base::CStringUtf8;

namespace vztest::stringsbundle {

// Copies the bytes by length, so broken UTF-8 reaches the bundle unchanged. The tests on encoding
// errors depend on that.
CStringUtf8 raw(const std::string& bytes) {
    CStringUtf8 text;
    text.appendRange(bytes.data(), bytes.data() + bytes.size());
    return text;
}

std::vector<CStringUtf8> rawLines(const std::vector<std::string>& lines) {
    std::vector<CStringUtf8> out;
    for (const auto& line : lines)
        out.push_back(raw(line));
    return out;
}

std::string str(const CStringUtf8& text) {
    return std::string(text.begin(), text.end());
}

// The tests only search this text for a message and do not count matches, since the log manager is
// shared and may hold output of other tests.
std::string logText() {
    return kel::base::logging::CLoggingManager::instance().startupText();
}

// A strings file in a temporary folder of its own, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        // Binary mode keeps line ends as given. In text mode some platforms would turn LF into CR
        // LF and spoil the cases on line ends. The stream is local, so the file is closed before a
        // test loads it.
        std::ofstream out(m_dir.file("strings.txt"), std::ios::binary);
        out << bytes;
        // Without this check a failed write would look like a fault in the bundle.
        if (!out.flush())
            throw std::runtime_error("cannot write the strings file");
    }
    CStringUtf8 path() const { return CStringUtf8(m_dir.file("strings.txt").c_str()); }

private:
    vztest::CTempDir m_dir{"vz_strings_"};
};

struct LineCase {
    const char* line;  // as the file holds it
    const char* key;
    std::string text;  // decoded
};

TEST(StringBundle, DecodesOneLinePerEntry) {
    // Backslashes are doubled for C++, so the first line holds a backslash and an n in the file.
    // The split is at the first separator, which lets a text contain further ones, and blanks
    // around it are kept. An unknown escape gives the letter itself, a single backslash at the end
    // is dropped, and a line without separator becomes a key with empty text.
    const LineCase cases[] = {
        {"a:=b\\nc", "a", "b\nc"},
        {"a:=x\\=y", "a", "x=y"},
        {"a:=x\\\\", "a", "x\\"},
        {"a:=x\\", "a", "x"},
        {"a:=\\q", "a", "q"},
        {"a:=\\t\\r\\v", "a", "\t\r\v"},
        {"no separator", "no separator", ""},
        {":=v", "", "v"},
        {"k:=a:=b", "k", "a:=b"},
        {"k := v", "k ", " v"},
        {"k\\n:=v", "k\\n", "v"},  // keys are not unescaped
        {"\xC3\xA9t\xC3\xA9:=\xE2\x82\xAC", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CStringBundle bundle;
        EXPECT_EQ(bundle.loadFromLines(rawLines({c.line})), 1u);
        ASSERT_EQ(bundle.keys().size(), 1u);
        EXPECT_EQ(str(bundle.keys()[0]), c.key);
        EXPECT_TRUE(bundle.contains(CStringUtf8(c.key), CStringUtf8()));
        EXPECT_EQ(str(bundle.get(CStringUtf8(c.key), CStringUtf8())), c.text);
    }
}

TEST(StringBundle, DuplicateKeyKeepsFirstValueAndWarns) {
    CStringBundle bundle;
    bundle.loadFromLines(rawLines({"dupkey:=one", "dupkey:=two", "other:=x"}));
    EXPECT_EQ(str(bundle.get(CStringUtf8("dupkey"), CStringUtf8())), "one");
    EXPECT_EQ(bundle.keys().size(), 2u);
    EXPECT_NE(logText().find("Duplicate key in Strings bundle found; ignored: dupkey"),
              std::string::npos);
    // The source text keeps every line as it came in, also the one that was ignored as a
    // duplicate.
    EXPECT_EQ(str(bundle.sourceText()), "dupkey:=one\ndupkey:=two\nother:=x");
}

TEST(StringBundle, SkipsLinesWithEncodingErrors) {
    CStringBundle bundle;
    // Line 1 has a stray continuation byte, line 2 a backslash before a non-ASCII letter.
    bundle.loadFromLines(rawLines({"a:=1", "bad:=x\x80y", "esc:=\\\xC3\xA9", "c:=3"}));
    // Lines are counted from zero in the messages, so the damaged second and third lines are
    // reported as 1 and 2.
    EXPECT_EQ(bundle.keys().size(), 2u);
    EXPECT_EQ(str(bundle.get(CStringUtf8("c"), CStringUtf8())), "3");
    EXPECT_FALSE(bundle.contains(CStringUtf8("bad"), CStringUtf8()));
    EXPECT_FALSE(bundle.contains(CStringUtf8("esc"), CStringUtf8()));
    EXPECT_NE(logText().find("Encoding error at line 1: \""), std::string::npos);
    EXPECT_NE(logText().find("Encoding error at line 2: \""), std::string::npos);
}

TEST(StringBundle, ByteOrderMarks) {
    const std::pair<std::string, std::size_t> marks[] = {
        {"\xEF\xBB\xBFk", 3},
        {"\xFE\xFFk", 2},
        {"\xFF\xFEk", 2},
        {"\xFF\xFE\x00\x00k", 2},  // the 2-byte mark is tested first
        {std::string("\x00\x00\xFE\xFFk", 5), 4},
        {"\xEF\xBB", 0},
        {"k", 0},
    };
    for (const auto& [bytes, size] : marks)
        EXPECT_EQ(byteOrderMarkSize(bytes.data(), bytes.size()), size) << bytes.size();

    CStringBundle bundle;
    // The mark has to go before the split, or the first key would be stored with three extra bytes
    // and a lookup for "key" would miss it.
    bundle.loadFromLines(rawLines({"\xEF\xBB\xBFkey:=v", "\xEF\xBB\xBFsecond:=w"}));
    EXPECT_EQ(str(bundle.keys()[0]), "key");
    // Only the first line loses a mark; the second keeps it in its key.
    EXPECT_EQ(str(bundle.keys()[1]), "\xEF\xBB\xBFsecond");

    // After a removed mark the rest of the first line must be valid: the load fails.
    EXPECT_THROW(bundle.loadFromLines(rawLines({"\xEF\xBB\xBFk:=\x80", "a:=b"})),
                 kel::base::EEncodingException);
}

TEST(StringBundle, LoadsFiles) {
    struct FileCase {
        const char* name;
        std::string bytes;
        std::vector<std::pair<const char*, const char*>> entries;
    };
    // A CR is dropped wherever it stands, so 1, CR, 2 reads as 12, and blank lines make no entry.
    // The literal with the mark is split in two because the a after it is a hex digit and would be
    // taken into the escape. The literal with a zero byte needs its length, 9, or the string would
    // end at that byte.
    const FileCase cases[] = {
        {"lf", "a:=1\nb:=2\n", {{"a", "1"}, {"b", "2"}}},
        {"crlf", "a:=1\r\nb:=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"cr inside", "a:=1\r2\n", {{"a", "12"}}},
        {"no final lf", "a:=1\n\nb:=2", {{"a", "1"}, {"b", "2"}}},
        {"bom",
         "\xEF\xBB\xBF"
         "a:=1\n",
         {{"a", "1"}}},
        {"nul ends line", std::string("a:=1\0b:=2", 9), {{"a", "1"}, {"b", "2"}}},
        {"bad line", "a:=1\nb:=\xFF\nc:=3\n", {{"a", "1"}, {"c", "3"}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.bytes);
        CStringBundle bundle;
        bundle.loadFromFile(file.path());
        ASSERT_EQ(bundle.keys().size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(str(bundle.keys()[i]), c.entries[i].first);
            EXPECT_EQ(str(bundle.get(CStringUtf8(c.entries[i].first), CStringUtf8())),
                      c.entries[i].second);
        }
    }
}

TEST(StringBundle, MissingFileRaisesAndLeavesBundleEmpty) {
    CStringBundle bundle;
    // Something is loaded first to show that a failed load does not keep the old content. That
    // differs from the rule sets read from XML, which do.
    bundle.loadFromLines(rawLines({"a:=1"}));
    try {
        bundle.loadFromFile(CStringUtf8("/nonexistent/dir/strings.txt"));
        FAIL() << "no exception";
    } catch (const kel::base::EOSError& e) {
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix. The reason that follows in the message is not compared.
        EXPECT_EQ(std::string(e.what()).rfind("Open file '/nonexistent/dir/strings.txt': ", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(bundle.entryCount(), 0u);
}

TEST(StringBundle, QualifiedLookup) {
    CStringBundle bundle;
    bundle.loadFromLines(rawLines({"k:=default", "k.ru:=russian", "only:=x"}));
    struct {
        const char* key;
        const char* qualifier;
        const char* expected;
        bool found;
    } cases[] = {
        {"k", "ru", "russian", true},        {"k", "de", "default", true},
        {"k", "", "default", true},          {"only", "ru", "x", true},
        {"missing", "ru", "missing", false}, {"missing", "", "missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.qualifier);
        EXPECT_EQ(str(bundle.get(CStringUtf8(c.key), CStringUtf8(c.qualifier))), c.expected);
        EXPECT_EQ(bundle.contains(CStringUtf8(c.key), CStringUtf8(c.qualifier)), c.found);
    }
}

TEST(StringBundle, WritesEscapedTextAndDigest) {
    CStringBundle bundle;
    EXPECT_EQ(bundle.digest(), 0u);
    bundle.loadFromLines(rawLines({"a:=x\\ty", "b:=1\\=2\\\\"}));
    // set() takes text that is already decoded, unlike the lines loaded above, which still hold
    // their escapes.
    bundle.set(CStringUtf8("c"), CStringUtf8("cr\rlf\nvt\v"));
    EXPECT_EQ(str(bundle.toText()), "a:=x\\ty\nb:=1\\=2\\\\\nc:=cr\\nlf\\nvt\\v\n");

    // Written text reads back the same, but a CR comes back as LF.
    CStringBundle again;
    // toText() escapes line breaks inside texts, so each remaining LF ends an entry and splitting
    // there cannot cut a text in two.
    again.loadFromLines(bundle.toText().split(CStringUtf8("\n")));
    EXPECT_EQ(str(again.get(CStringUtf8("c"), CStringUtf8())), "cr\nlf\nvt\v");
    EXPECT_EQ(str(again.get(CStringUtf8("b"), CStringUtf8())), "1=2\\");

    CStringBundle ab;
    ab.set(CStringUtf8("a"), CStringUtf8("b"));
    // For one entry the digest equals the hash of key and text joined without a separator.
    EXPECT_EQ(ab.digest(), CStringUtf8("ab").hash());

    // The order of the remaining keys is kept, so "b" moves up to the first place.
    bundle.remove(CStringUtf8("a"));
    EXPECT_EQ(bundle.keys().size(), 2u);
    EXPECT_EQ(str(bundle.keys()[0]), "b");
    bundle.clear();
    EXPECT_EQ(bundle.entryCount(), 0u);
}

TEST(StringBundle, TranslationRecords) {
    CStringBundle bundle;
    bundle.loadFromTranslations({{CStringUtf8("k"), CStringUtf8("a\\nb")},
                                 {CStringUtf8("bad"), CStringUtf8("\\\xC3\xA9")},
                                 {CStringUtf8("k"), CStringUtf8("dup")}});
    EXPECT_EQ(str(bundle.get(CStringUtf8("k"), CStringUtf8())), "a\nb");
    EXPECT_EQ(bundle.keys().size(), 1u);
    // The source text is put together from all three records, including the damaged and the
    // repeated one, each ended by a line break.
    EXPECT_EQ(str(bundle.sourceText()), "k:=a\\nb\nbad:=\\\xC3\xA9\nk:=dup\n");

    // The stale record is there to show that the output list is replaced and not added to.
    std::vector<CTranslationText> out{{CStringUtf8("stale"), CStringUtf8()}};
    bundle.toTranslations(out);
    ASSERT_EQ(out.size(), 1u);
    // Records go in with escapes but come out decoded, here with a real line break.
    EXPECT_EQ(str(out[0].text), "a\nb");
}

TEST(GlobalStrings, LookupUsesQualifier) {
    // The guard needs a name. An unnamed object would be destroyed at the end of this statement,
    // before the test changes the shared strings.
    const vztest::CScopedGlobalStrings restore;
    TempFile file("greet:=Hello\ngreet.ru:=Privet\n");
    CGlobalStrings& strings = globalStrings();
    EXPECT_EQ(&strings, &globalStrings());
    strings.load(file.path());
    strings.setQualifier(CStringUtf8());
    EXPECT_EQ(str(strings.text(CStringUtf8("greet"))), "Hello");
    strings.setQualifier(CStringUtf8("ru"));
    EXPECT_EQ(str(strings.text(CStringUtf8("greet"))), "Privet");
    EXPECT_EQ(str(strings.text(CStringUtf8("absent"))), "absent");
}

TEST(GlobalStrings, StartupTextsInstallConverters) {
    const vztest::CScopedBuiltInConverters converters;
    const vztest::CScopedGlobalStrings restore;
    TempFile file("enum.mt.tour:=Turnier\n");
    // Emptied first, so that the key found below can only have been put there by
    // loadStartupTexts().
    moneyTypeConverter().clear();
    loadStartupTexts(file.path(), CStringUtf8("de"));
    EXPECT_EQ(str(globalStrings().currentQualifier()), "de");
    // The file has no entry with the qualifier "de", so the plain key supplies the text.
    EXPECT_EQ(str(globalStrings().text(CStringUtf8("enum.mt.tour"))), "Turnier");
    EXPECT_EQ(str(moneyTypeConverter().byValue('R').key), "mt.money-01");
    // Even with an empty list mt.tour is still known afterwards, and its text is the loaded string
    // with the key "enum.mt.tour".
    setMoneyTypeItems({});
    EXPECT_EQ(str(moneyTypeConverter().byName(CStringUtf8("mt.tour")).text), "Turnier");
}

}  // namespace vztest::stringsbundle
