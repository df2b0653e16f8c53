#include "base/logging/FileAppender.h"
#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace kel::base::logging;
using vztest::at;
using vztest::FakeLogEnvironment;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::set<std::string> listDir(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// A scratch folder that is also the current directory while the test runs.
class LogFileTest : public ::testing::Test {
protected:
    std::string configure(CLoggingManager& manager, const std::string& appender) {
        try {
            manager.configureFromText("<logging appenders=\"f\" level=\"debug\">" + appender +
                                      "</logging>");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    vztest::CTempDir temp{"vzlog"};
    const fs::path dir = temp.path();
    vztest::CScopedCurrentPath inDir{dir};
};

}  // namespace

TEST_F(LogFileTest, TruncateEmptiesTheFileElseRecordsFollowTheOldText) {
    FakeLogEnvironment env(at("2024-05-01 09:30:00"), 1);
    const std::string old(10240, 'o');
    for (const bool truncate : {true, false}) {
        writeFile(dir / "log.txt", old);
        {
            CLoggingManager manager;
            CLogger x("X", manager);
            const std::string attr = truncate ? " truncate=\"true\"" : " truncate=\"yes\"";
            ASSERT_EQ(
                configure(manager,
                          "<appender name=\"f\" type=\"file\" file-name=\"log.txt\"" + attr + "/>"),
                "");
            x.log(LEVEL_INFO, std::string(2000, 'n'));
        }
        const std::string text = readFile(dir / "log.txt");
        const std::string rec =
            "-INFO :<*0001> 2024-05-01 09:30:00 [X] " + std::string(2000, 'n') + "\n\n";
        EXPECT_EQ(text, truncate ? rec : old + rec) << truncate;
    }
    fs::remove(dir / "log.txt");
    {
        CLoggingManager manager;
        ASSERT_EQ(configure(manager, "<appender name=\"f\" type=\"file\" file-name=\"new.txt\"/>"),
                  "");
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, FileNameSplitAndWrittenBack) {
    fs::create_directory(dir / "logs");
    struct Case {
        const char* fileName;
        const char* directory;
        const char* file;
        const char* written;
    };
    const Case cases[] = {
        {"log.txt", "", "log.txt", "log.txt"},
        {"logs/a.txt", "logs", "a.txt", "logs/a.txt"},
        // A bare name is a file name, whatever its first character.
        {".hidden.log", "", ".hidden.log", ".hidden.log"},
        {"~app.log", "", "~app.log", "~app.log"},
    };
    for (const Case& c : cases) {
        CFileAppender appender("f", 0, "");
        appender.configureFile(c.fileName, "me", "", true);
        EXPECT_EQ(appender.directoryPart(), c.directory);
        EXPECT_EQ(appender.filePart(), c.file);
        kel::base::xml::CXmlWriter writer;
        writer.writeStartElement("appender");
        appender.writeConfig(writer);
        writer.writeEndElement();
        EXPECT_EQ(std::string(writer.output().c_str()), std::string("<appender file-name=\"") +
                                                            c.written +
                                                            "\" owner=\"me\" truncate=\"true\"/>");
        EXPECT_TRUE(fs::exists(dir / c.fileName));
    }
}

TEST_F(LogFileTest, OpenFailureKeepsThePreviousFile) {
    CFileAppender appender("f", 0, "");
    appender.configureFile("a.log", "", "", false);
    try {
        appender.openFile("missing/b.log");
        FAIL();
    } catch (const kel::base::EOSError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Open file 'missing/b.log': [errorCode=2] ", 0), 0u)
            << e.what();
    }
    appender.append("kept", 4);
    EXPECT_EQ(readFile(dir / "a.log"), "kept");
    appender.openFile("");
    EXPECT_FALSE(appender.hasFile());
    appender.append("gone", 4);  // no file: nothing
    EXPECT_EQ(readFile(dir / "a.log"), "kept");
}

TEST(LogConsole, RecordEndsWithThreeLineFeeds) {
    CConsoleAppender console("c", 0, "");
    const std::string rec = "-INFO :<*0001> 2024-05-01 09:30:00 [X] hi\n\n";
    testing::internal::CaptureStdout();
    console.append(rec.c_str(), rec.size());
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), rec + "\n");
}

TEST(LogRollup, EveryValues) {
    FakeLogEnvironment env(at("2024-05-01 13:10:00"), 1);
    struct Case {
        const char* every;
        int64_t interval;  // 0: the message
        const char* error;
    };
    const Case cases[] = {
        {"1d", 86400000, ""},
        {" 2h ", 7200000, ""},
        {"90m", 5400000, ""},
        {"59s", 0, "CRollupFileAppender: '59s' is invalid every param"},
        {"0m", 0, "CRollupFileAppender: '0m' is invalid every param"},
        {"1D", 0, "CRollupFileAppender: '1D' is invalid every param"},
        {"", 0, "CRollupFileAppender: '' is invalid every param"},
        {"\xC3\xA9m", 0, "CRollupFileAppender: '\xC3\xA9m' is invalid every param"},
    };
    for (const Case& c : cases) {
        CRollupFileAppender appender("r", 0, "");
        if (c.interval) {
            appender.parseEvery(c.every);
            EXPECT_EQ(appender.intervalMs(), c.interval) << c.every;
        } else {
            try {
                appender.parseEvery(c.every);
                ADD_FAILURE() << c.every;
            } catch (const ELoggingException& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
    }
    CRollupFileAppender appender("r", 0, "");
    appender.parseEvery(" 2h ");
    EXPECT_EQ(appender.everyText(), "2h");
    EXPECT_EQ(appender.nextRollTime(), "2024-05-01 14:00:00");
    appender.parseEvery("1d");
    EXPECT_EQ(appender.nextRollTime(), "2024-05-02 00:00:00");
    EXPECT_THROW(appender.parseEvery("2 h"), kel::base::EConversionException);
}

TEST(LogRollup, FileNamesAndCleanupCandidates) {
    EXPECT_EQ(CRollupFileAppender::makeLogFileName("app-%1.log", "2024-05-01 00:00:00"),
              "app-2024-05-01_00-00-00.log");
    EXPECT_EQ(CRollupFileAppender::makeLogFileName("a%%b%1%x%", "2024-05-01 10:20:30"),
              "a%b2024-05-01_10-20-30x");
    struct Case {
        const char* nameTemplate;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"app-%1.log", "app-2024-05-01_00-00-00.log", true},
        {"app-%1.log", "app-2024-05-01.log", false},
        {"app-%1.log", "app-2024-05-01_00-00-00.log.bak", false},
        {"app-%1.log", "app-2024-05-01 00:00:00.log", false},
        {"app-%1.log", "app-2024-02-30_00-00-00.log", false},  // no such day
        {"app-%1-build1.log", "app-2024-05-01_00-00-00-build1.log", true},
        {"%1-%1.log", "2024-05-01_00-00-00-2024-05-01_00-00-00.log", true},
        {"%1-%1.log", "2024-05-01_00-00-00-2024-05-02_00-00-00.log", false},
    };
    for (const Case& c : cases) {
        int64_t stamp = 0;
        EXPECT_EQ(CRollupFileAppender::matchLogFileName(c.nameTemplate, c.name, stamp), c.match)
            << c.name;
    }
}

TEST_F(LogFileTest, RollupSwitchesAtIntervalBoundaries) {
    FakeLogEnvironment env(at("2024-05-01 13:10:00"), 1);
    CLoggingManager manager;
    CLogger x("X", manager);
    ASSERT_EQ(configure(manager,
                        "<appender name=\"f\" type=\"rollup-file\" every=\"1d\" "
                        "file-name=\"logs/app-%1.log\"/>"),
              "Open file 'logs/app-2024-05-01_13-10-00.log': [errorCode=2] No such file or "
              "directory");
    fs::create_directory(dir / "logs");
    ASSERT_EQ(configure(manager,
                        "<appender name=\"f\" type=\"rollup-file\" every=\"1d\" "
                        "file-name=\"logs/app-%1.log\"/>"),
              "");
    x.log(LEVEL_INFO, "first");
    auto* appender = dynamic_cast<CRollupFileAppender*>(manager.findAppender("f"));
    ASSERT_NE(appender, nullptr);
    EXPECT_EQ(appender->nextRollTime(), "2024-05-02 00:00:00");
    FakeLogEnvironment::now = at("2024-05-01 23:59:59");
    x.log(LEVEL_INFO, "still first");
    FakeLogEnvironment::now = at("2024-05-02 00:00:00");
    x.log(LEVEL_INFO, "second");
    EXPECT_EQ(listDir(dir / "logs"), (std::set<std::string>{"app-2024-05-01_13-10-00.log",
                                                            "app-2024-05-02_00-00-00.log"}));
    const std::string first = readFile(dir / "logs/app-2024-05-01_13-10-00.log");
    EXPECT_NE(first.find("] first\n\n"), std::string::npos);
    EXPECT_NE(first.find("] still first\n\n"), std::string::npos);
    EXPECT_EQ(readFile(dir / "logs/app-2024-05-02_00-00-00.log"),
              "-INFO :<*0001> 2024-05-02 00:00:00 [X] second\n\n");

    // writeConfig gives back the template path and the interval.
    kel::base::xml::CXmlWriter writer;
    writer.writeStartElement("a");
    appender->writeConfig(writer);
    writer.writeEndElement();
    EXPECT_EQ(std::string(writer.output().c_str()),
              "<a file-name=\"logs/app-%1.log\" every=\"1d\"/>");
}

TEST_F(LogFileTest, RollupAfterALongPauseOpensEveryPassedBoundary) {
    FakeLogEnvironment env(at("2024-05-01 10:30:00"), 1);
    CRollupFileAppender appender("r", 0, "");
    appender.configureRollup("app-%1.log", "1h", "", "", "", false);
    FakeLogEnvironment::now = at("2024-05-01 13:20:00");
    appender.append("late", 4);
    EXPECT_EQ(listDir(dir), (std::set<std::string>{
                                "app-2024-05-01_10-30-00.log", "app-2024-05-01_11-00-00.log",
                                "app-2024-05-01_12-00-00.log", "app-2024-05-01_13-00-00.log"}));
    EXPECT_EQ(readFile(dir / "app-2024-05-01_11-00-00.log"), "");
    EXPECT_EQ(readFile(dir / "app-2024-05-01_12-00-00.log"), "");
    EXPECT_EQ(readFile(dir / "app-2024-05-01_13-00-00.log"), "late");
    EXPECT_EQ(appender.nextRollTime(), "2024-05-01 14:00:00");
}

TEST_F(LogFileTest, RollupCleanupDeletesByStampAgeOnlyAtASwitch) {
    FakeLogEnvironment env(at("2024-05-10 12:00:00"), 1);
    const char* const oldFiles[] = {
        "app-2024-05-01_00-00-00.log",  // 10 days before the switch
        "app-2024-05-04_00-00-00.log",  // exactly 7 days
    };
    const char* const kept[] = {
        "app-2024-05-04_00-00-01.log",  // a second younger than 7 days
        "app-2024-05-01.log",           // not a name of the template
        "app-2024-05-01_00-00-00.log.bak",
        "other-2024-05-01_00-00-00.log",
    };
    for (const char* name : oldFiles)
        writeFile(dir / name, "x");
    for (const char* name : kept)
        writeFile(dir / name, "x");
    CRollupFileAppender appender("r", 0, "");
    appender.configureRollup("app-%1.log", "1d", " 7d", "", "", false);
    EXPECT_TRUE(appender.cleanupOn());
    EXPECT_EQ(appender.cleanupPeriodMs(), 7 * 86400000LL);
    appender.append("a", 1);  // no switch: nothing deleted
    for (const char* name : oldFiles)
        EXPECT_TRUE(fs::exists(dir / name)) << name;

    FakeLogEnvironment::now = at("2024-05-11 00:00:00");
    appender.append("b", 1);
    for (const char* name : oldFiles)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::exists(dir / "app-2024-05-10_12-00-00.log"));
    EXPECT_EQ(readFile(dir / "app-2024-05-11_00-00-00.log"), "b");

    try {
        appender.configureRollup("app-%1.log", "1d", "1s", "", "", false);
        FAIL();
    } catch (const ELoggingException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "CRollupFileAppender: '1s' is invalid logsCleanupPeriod param");
    }
}

TEST_F(LogFileTest, RollupTemplateMustHoldTheStamp) {
    FakeLogEnvironment env(at("2024-05-01 10:30:00"), 1);
    for (const char* name : {"logs/app-%1", "app.log"}) {
        CLoggingManager manager;
        EXPECT_EQ(configure(manager, std::string("<appender name=\"f\" type=\"rollup-file\" "
                                                 "every=\"1d\" file-name=\"") +
                                         name + "\"/>"),
                  "Rollup file name must contains template part '%1' for timestamp.")
            << name;
    }
    CLoggingManager manager;
    EXPECT_EQ(
        configure(manager, "<appender name=\"f\" type=\"rollup-file\" file-name=\"a%1.log\"/>"),
        "CXmlElem: Attribute every not found in /logging/appender");
}

TEST_F(LogFileTest, RollupTemplateWithoutFolderIsAFileNameEvenWhenHidden) {
    FakeLogEnvironment env(at("2024-05-01 10:30:00"), 1);
    CLoggingManager manager;
    EXPECT_EQ(configure(manager,
                        "<appender name=\"f\" type=\"rollup-file\" every=\"1d\" "
                        "file-name=\".r-%1.log\"/>"),
              "");
    EXPECT_TRUE(fs::exists(dir / ".r-2024-05-01_10-30-00.log"));
}
