#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/system/Base64.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using kel::base::CDirectoryIterator;
using kel::base::CFile;
using kel::base::CStringUtf8;
using kel::base::EOSError;
namespace fs = std::filesystem;

namespace vztest::files {

std::string str(const CStringUtf8& s) {
    return s.c_str();
}

// A fresh directory per test, removed afterwards.
class Files : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void writeRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    static int modeOf(const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 0777;
    }

    vztest::CTempDir temp{"vz-files-"};
    const std::string dir = temp.path().string();
};

TEST(Paths, SplitDirectoryAndFile) {
    struct Case {
        const char* path;
        const char* directory;
        const char* file;  // "?" when left as it was
    };
    const Case cases[] = {
        {"logs/client.log", "logs", "client.log"},
        {"logs/archive", "logs/archive", "?"},
        {"client.log", "", "client.log"},
        {"~tmp", "", "~tmp"},  // a bare name is a file name, hidden or not
        {".hidden", "", ".hidden"},
        {".r-%1.log", "", ".r-%1.log"},
        {"a.b/c", "a.b/c", "?"},
        {"/var/log/x.txt", "/var/log", "x.txt"},
        {"a\\b.txt", "", "a\\b.txt"},  // a backslash is part of a name here
    };
    for (const Case& c : cases) {
        CStringUtf8 file("?");
        EXPECT_EQ(str(kel::base::splitDirectoryAndFile(c.path, file)), c.directory) << c.path;
        EXPECT_EQ(str(file), c.file) << c.path;
    }
}

TEST(Paths, FixedPlaces) {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(str(kel::base::makeAbsolutePath("./logs")), std::string(cwd) + "/./logs");
    EXPECT_EQ(str(kel::base::makeAbsolutePath("/var/logs")), "/var/logs");
    EXPECT_EQ(str(kel::base::makeAbsolutePath("logs")), "logs");

    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(str(kel::base::applicationDirectory()), fs::path(exe).parent_path().string());
    EXPECT_EQ(str(kel::base::pathSeparator()), "/");

    {
        const vztest::CScopedEnv tmp("TMPDIR", "/var/tmp//");
        EXPECT_EQ(str(kel::base::temporaryDirectory()), "/var/tmp");
        EXPECT_EQ(str(kel::base::temporaryFilePath("x.dmp")), "/var/tmp/x.dmp");
    }
    const vztest::CScopedEnv tmp("TMPDIR", "");
    EXPECT_EQ(str(kel::base::temporaryDirectory()), "/tmp");
}

TEST_F(Files, DirectoryTestsAndCreation) {
    writeRaw("file", "x");
    EXPECT_TRUE(kel::base::directoryExists(""));
    EXPECT_TRUE(kel::base::directoryExists(dir.c_str()));
    EXPECT_FALSE(kel::base::directoryExists(path("file").c_str()));
    EXPECT_FALSE(kel::base::directoryExists(path("none").c_str()));
    EXPECT_TRUE(kel::base::isDirectoryAt(dir.c_str(), "/"));
    EXPECT_FALSE(kel::base::isDirectoryAt(dir.c_str(), "/file"));

    struct Case {
        std::string path;
        bool created;
    };
    const Case cases[] = {
        {path("x/y/z"), true},     {path("x/y/z"), true},  // already there
        {path("x//w/"), true},     {"", true},
        {path("file/sub"), false},  // a file stands where a level should be
        {path("file"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kel::base::createDirectories(c.path.c_str()), c.created) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(path("x/y/z")));
    EXPECT_TRUE(fs::is_directory(path("x/w")));
    EXPECT_EQ(modeOf(path("x/y")), 0700);

    // Relative paths are built level by level from the current directory.
    {
        const vztest::CScopedCurrentPath inDir(dir);
        EXPECT_TRUE(kel::base::createDirectories("r/s"));
    }
    EXPECT_TRUE(fs::is_directory(path("r/s")));
}

TEST_F(Files, ListingAndDeleting) {
    for (const char* name : {"a.log", "b.log"})
        writeRaw(name, "x");
    fs::create_directory(path("sub"));

    std::set<std::string> names;
    CDirectoryIterator it = kel::base::openDirectory(dir.c_str());
    CDirectoryIterator copy = it;  // copies share the listing
    for (; !it.name().isEmpty(); it.next())
        names.insert(str(it.name()));
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "a.log", "b.log", "sub"}));
    copy.release();
    EXPECT_TRUE(copy.name().isEmpty());
    copy.next();
    EXPECT_TRUE(copy.name().isEmpty());

    EXPECT_TRUE(kel::base::openDirectory(path("none").c_str()).name().isEmpty());
    EXPECT_TRUE(CDirectoryIterator().name().isEmpty());

    // The empty directory lists the application's folder, which holds this program.
    const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    bool foundSelf = false;
    for (CDirectoryIterator app = kel::base::openDirectory(""); !app.name().isEmpty(); app.next()) {
        foundSelf = foundSelf || str(app.name()) == self;
    }
    EXPECT_TRUE(foundSelf);

    kel::base::deleteFileInDirectory(dir.c_str(), "a.log");
    kel::base::deleteFileInDirectory(dir.c_str(), "missing.log");  // quietly nothing
    EXPECT_FALSE(fs::exists(path("a.log")));
    kel::base::deleteFile(path("b.log").c_str());
    EXPECT_FALSE(fs::exists(path("b.log")));
    try {
        kel::base::deleteFile(path("b.log").c_str());
        FAIL() << "no exception";
    } catch (const EOSError& e) {
        EXPECT_STREQ(e.what(), "File delete: [errorCode=2] No such file or directory");
    }
}

TEST_F(Files, WritingAndSeeking) {
    CFile file;
    file.open(path("w.txt").c_str(), CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate);
    EXPECT_EQ(file.flags(), CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary);
    file.writeLine("first");
    EXPECT_EQ(file.write("xyz", 3), 3u);
    EXPECT_EQ(file.tell(), 9);
    EXPECT_EQ(file.seek(0, SEEK_SET), 0);
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(modeOf(path("w.txt")), 0600);

    file.open(path("w.txt").c_str(), CFile::kWriteOnly | CFile::kAppend | CFile::kText);
    EXPECT_EQ(file.flags() & CFile::kBinary, 0);
    file.writeLine("");
    file.close();

    std::ifstream in(path("w.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first\nxyz\n");
}

TEST_F(Files, FailuresNameTheOperation) {
    const std::string missing = path("missing.txt");
    CFile file;
    try {
        file.open(missing.c_str(), CFile::kReadOnly);
        FAIL() << "no exception";
    } catch (const EOSError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Open file '" + missing + "': [errorCode=2] No such file or directory");
    }
    EXPECT_THROW(file.close(), EOSError);
    EXPECT_THROW(file.isEof(), EOSError);
    EXPECT_THROW(file.tell(), EOSError);

    writeRaw("r.txt", "abc");
    file.open(path("r.txt").c_str(), CFile::kReadOnly);
    try {
        file.write("x", 1);
        FAIL() << "no exception";
    } catch (const EOSError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Write to file: [errorCode=9] ", 0), 0u) << e.what();
    }
    EXPECT_THROW(file.seek(-10, SEEK_SET), EOSError);
}

TEST_F(Files, ReadLineByLine) {
    const std::string longLine =
        std::string(127, 'x') + "\xE2\x82\xAC" + "y";  // euro sign cut at 128
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"crlf", "a\r\nb", {"a", "b"}},
        {"empty lines", "a\n\nb\n", {"a", "", "b"}},
        {"nul ends a line", std::string("a\0b", 3), {"a", "b"}},
        {"character across reads", longLine + "\nz", {longLine, "z"}},
        {"malformed bytes",
         "a\xFF"
         "b\xE2\x82\nc\xC3",
         {"a\xEF\xBF\xBD"
          "b\xEF\xBF\xBD\xEF\xBF\xBD",
          "c\xEF\xBF\xBD"}},
        {"empty file", "", {}},
    };
    for (const std::int32_t mode : {CFile::kBinary, CFile::kText}) {
        for (const Case& c : cases) {
            writeRaw("lines.txt", c.bytes);
            CFile file;
            file.open(path("lines.txt").c_str(), CFile::kReadOnly | mode);
            std::vector<std::string> got;
            CStringUtf8 line("junk");
            while (!file.isEof()) {
                file.readLine(line);
                got.push_back(str(line));
            }
            file.readLine(line);
            EXPECT_TRUE(line.isEmpty());
            EXPECT_EQ(got, c.lines) << c.name << " mode " << mode;

            std::vector<CStringUtf8> all{"junk"};
            file.seek(0, SEEK_SET);
            EXPECT_EQ(file.readLines(all), c.lines.size()) << c.name;
            std::vector<std::string> allText;
            for (const CStringUtf8& l : all)
                allText.push_back(str(l));
            EXPECT_EQ(allText, c.lines) << c.name;
            file.close();
        }
    }

    // The next read starts right after the line end.
    writeRaw("pos.txt", "a\r\nbc");
    CFile file;
    file.open(path("pos.txt").c_str(), CFile::kReadOnly);
    CStringUtf8 line;
    file.readLine(line);
    EXPECT_EQ(file.tell(), 3);
    char rest[4] = {};
    EXPECT_EQ(file.read(rest, sizeof rest), 2u);
    EXPECT_STREQ(rest, "bc");
    file.close();
}

TEST_F(Files, ReadLinesAcrossChunks) {
    // Lines and a multi-byte character straddle the 16 KiB reads.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < 40000; ++i) {
        std::string l =
            std::string(static_cast<std::size_t>(i % 97), 'a') + "\xC3\xA9" + std::to_string(i);
        bytes += l + (i % 2 ? "\r\n" : "\n");
        expected.push_back(l);
    }
    writeRaw("big.txt", bytes);
    CFile file;
    file.open(path("big.txt").c_str(), CFile::kReadOnly);
    std::vector<CStringUtf8> lines;
    ASSERT_EQ(file.readLines(lines), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(str(lines[i]), expected[i]) << i;
    }
    file.close();
}

TEST(Base64, EncodesAndDecodes) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {std::string("\x00\x01\x02", 3), "AAEC"},
        {"\xFF", "/w=="},
        {"", ""},
        {"AB", "QUI="},
        {"ABC", "QUJD"},
        {"\xFB\xEF\xBE", "++++"},
        {"Many hands make light work.", "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kel::base::base64Encode(c.bytes.data(), c.bytes.size()), c.text);
        EXPECT_EQ(kel::base::base64Decode(c.text), c.bytes) << c.text;
    }
    struct Decode {
        const char* text;
        std::string bytes;
    };
    const Decode decodes[] = {
        {"QUJD!", "ABC"}, {"QQ", "A"}, {"Q", ""}, {"QUJDQQ==QUJD", "ABCA"}, {"QU JD", "A"},
    };
    for (const Decode& d : decodes) {
        EXPECT_EQ(kel::base::base64Decode(d.text), d.bytes) << d.text;
    }
}

}  // namespace vztest::files
