/*
 * Writes batches to hand-history files, removes dated files, and checks what is left on disk byte
 * by byte or name by name. The tests of single functions call appendHandHistory and
 * removeOldHandHistoryFiles directly, while the daily pacing is checked through
 * CHandHistoryService with a clock the test controls. Each test works in its own temporary
 * directory, so no state passes between them. The exception is the process-wide file size limit,
 * which a scope guard sets and puts back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "handhistory/writer/HandHistoryFiles.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "tests/support/TempDir.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::hh;
namespace fs = std::filesystem;

// Binary mode keeps the mark and the CR LF pairs as they are on disk; a file that cannot be opened
// reads as an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A set, because directory iteration has no fixed order and the comparison must not depend on it.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The stream is a temporary, so the file is closed and on disk when the statement ends.
void touch(const fs::path& path) {
    std::ofstream(path) << "x";
}

// The last argument says that the batch begins a hand. A beginning batch adds two empty lines
// first when the file already has content: "closing" is followed by two bare CR LF pairs, then
// "next". The first batch gets the mark instead, and the missing folders a/b are made on the way.
TEST(HandHistoryFiles, BatchesAppendWithOneMarkAndSeparatedHands) {
    vztest::CTempDir dir;
    const CStringUtf8 folder((dir.path() / "a" / "b").string().c_str());
    appendHandHistory(folder, "HH1 t.txt", {"one", "two"}, true);
    appendHandHistory(folder, "HH1 t.txt", {"closing"}, false);
    appendHandHistory(folder, "HH1 t.txt", {"next"}, true);
    EXPECT_EQ(readAll(dir.path() / "a" / "b" / "HH1 t.txt"),
              "\xEF\xBB\xBF"
              "one\r\ntwo\r\nclosing\r\n\r\n\r\nnext\r\n");
}

// Limits the size of the files the process writes, for the scope.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops, because its default action ends the process;
    // ignored, the oversized write fails with an error the code can report. Lowering just the soft
    // limit lets the destructor raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order, so the signal stays ignored for as long as the low limit holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the saved limit and handler a second time, possibly in the middle of
    // another scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST(HandHistoryFiles, FailedBatchLeavesTheFileAsItWas) {
    vztest::CTempDir dir;
    const CStringUtf8 folder(dir.path().string().c_str());
    appendHandHistory(folder, "HH1 t.txt", {"opening"}, true);
    // The mark (3 bytes), "opening" (7) and CR LF (2) make 12 bytes, so the limit below is 20
    // while the batch needs over 200.
    const std::string before = readAll(dir.path() / "HH1 t.txt");
    {
        // Room for a few bytes of the batch only: the write stops half-way.
        FileSizeLimit limit(before.size() + 8);
        EXPECT_THROW(appendHandHistory(folder, "HH1 t.txt", {std::string(200, 'x').c_str()}, false),
                     kel::base::EOSError);
    }
    // Equality shows that the bytes which did fit under the limit were taken back.
    EXPECT_EQ(readAll(dir.path() / "HH1 t.txt"), before);
    // The retry writes the batch once.
    appendHandHistory(folder, "HH1 t.txt", {"closing"}, false);
    EXPECT_EQ(readAll(dir.path() / "HH1 t.txt"), before + "closing\r\n");
}

// Both kinds of slash, the two dot names and the empty name raise. The folder is "hh" inside the
// temporary directory, so "../x.txt" would have landed next to it, where the last check looks.
TEST(HandHistoryFiles, NamesThatLeaveTheFolderAreRefused) {
    vztest::CTempDir dir;
    const CStringUtf8 folder((dir.path() / "hh").string().c_str());
    for (const char* name : {"../x.txt", "a/b.txt", "a\\b.txt", ".", "..", ""}) {
        EXPECT_THROW(appendHandHistory(folder, name, {"line"}, true), kel::base::EOSError) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "x.txt"));
}

// A regular file stands where a parent folder is needed, so "sub" cannot be made beneath it.
TEST(HandHistoryFiles, FolderThatCannotBeMadeRaises) {
    vztest::CTempDir dir;
    touch(dir.path() / "file");
    const CStringUtf8 folder((dir.path() / "file" / "sub").string().c_str());
    try {
        appendHandHistory(folder, "HH1 t.txt", {"line"}, true);
        FAIL() << "no error";
    } catch (const kel::base::EOSError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create path: "), std::string::npos);
    }
}

// Thirty days before 5 March 2024 is 4 February, as that February has 29 days. A file of that day
// stays and one of 3 February goes.
TEST(HandHistoryFiles, OldFilesAreRemovedByTheDateInTheirName) {
    const CStringUtf8 now("2024-03-05 10:07:09");
    // Apart from the first two, which are recent enough, these names each break the expected
    // pattern in one way, such as a seven-digit date, a month 13 or nothing after the date.
    const std::vector<std::string> kept = {
        "HH20240204 exactly thirty days.txt",
        "HH20240305 today.txt",
        "HX20240101 other prefix.txt",
        "HH20240101 other suffix.log",
        "HH20240101.txt",
        "HH2024010 short date.txt",
        "HH2024ab01 letters.txt",
        "HH20241301 month 13.txt",
        "notes.txt",
    };
    const std::vector<std::string> old = {"HH20240203 thirty-one days.txt",
                                          "HH20230101 T5 (#2) No Limit Hold'em 1 + 0.txt"};
    struct Case {
        std::int32_t days;
        bool removesOld;
    };
    // A count of zero or below switches removal off, so the old files must survive too.
    for (const Case c : {Case{30, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.days);
        vztest::CTempDir dir;
        for (const auto& name : kept)
            touch(dir.path() / name);
        for (const auto& name : old)
            touch(dir.path() / name);
        removeOldHandHistoryFiles(CStringUtf8(dir.path().string().c_str()), c.days, now);
        std::set<std::string> expected(kept.begin(), kept.end());
        if (!c.removesOld)
            expected.insert(old.begin(), old.end());
        EXPECT_EQ(namesIn(dir.path()), expected);
    }
}

// The lambda reads the local time by reference, so assigning to it moves the service's clock. One
// second short of 24 hours nothing is removed; at exactly 24 hours removal runs. The skipped call
// must not restart the wait, or the last call, one second later, would be skipped as well.
TEST(HandHistoryFiles, RemovalRunsAtMostOnceADayPerFolder) {
    vztest::CTempDir dir;
    CStringUtf8 now("2024-03-05 10:00:00");
    CHandHistoryService service([&] { return now; });
    const CStringUtf8 folder(dir.path().string().c_str());
    touch(dir.path() / "HH20240101 a.txt");
    service.removeOldFiles(folder, 30);
    EXPECT_TRUE(namesIn(dir.path()).empty());

    touch(dir.path() / "HH20240102 b.txt");
    now = CStringUtf8("2024-03-06 09:59:59");
    service.removeOldFiles(folder, 30);
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
    now = CStringUtf8("2024-03-06 10:00:00");
    service.removeOldFiles(folder, 30);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

}  // namespace
