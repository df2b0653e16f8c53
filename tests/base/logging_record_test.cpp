#include "base/logging/LogClock.h"
#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace kel::base::logging;
using vztest::at;
using vztest::FakeLogEnvironment;

namespace {

struct RecordCase {
    int32_t level;
    uint32_t threadId;
    const char* time;
    const char* logger;
    std::string message;
    std::string expected;
};

std::string recordText(const RecordCase& c) {
    FakeLogEnvironment env(at(c.time), c.threadId);
    CLoggingManager manager;
    CLogger logger(c.logger, manager);
    logger.log(c.level, c.message.data(), c.message.size());
    std::string text = manager.startupText();
    manager.setFallbackSink([](const std::string&) {});
    return text;
}

}  // namespace

TEST(LoggingRecord, LayoutIsExactToTheByte) {
    const RecordCase cases[] = {
        {1, 412, "2024-05-01 09:30:00", "CDM", "Connected",
         "-INFO :<*0412> 2024-05-01 09:30:00 [CDM] Connected\n\n"},
        {0, 123456, "1999-12-31 23:59:59", "CDM.ServerCB", "x",
         "-DEBUG:<*3456> 1999-12-31 23:59:59 [CDM.ServerCB] x\n\n"},
        {2, 7, "2038-01-19 03:14:08", "Main", "", "-WARN :<*0007> 2038-01-19 03:14:08 [Main] \n\n"},
        {3, 10000, "2024-02-29 00:00:00", "System", "a\nb",
         "-ERROR:<*0000> 2024-02-29 00:00:00 [System] a\nb\n\n"},
        {4, 9999, "2024-05-01 09:30:00", "Kel.Config", "\xC3\xA9t\xC3\xA9",
         "-FATAL:<*9999> 2024-05-01 09:30:00 [Kel.Config] \xC3\xA9t\xC3\xA9\n\n"},
        {5, 1, "2024-05-01 09:30:00", "L", "none",
         "-NONE :<*0001> 2024-05-01 09:30:00 [L] none\n\n"},
        // Text stops at the first NUL.
        {1, 1, "2024-05-01 09:30:00", "L", std::string("ab\0cd", 5),
         "-INFO :<*0001> 2024-05-01 09:30:00 [L] ab\n\n"},
        // Bytes that are not UTF-8 are shown, not dropped and not passed on raw.
        {1, 1, "2024-05-01 09:30:00", "L", "bad\xFF\xC3(\xE2\x82",
         "-INFO :<*0001> 2024-05-01 09:30:00 [L] bad\\xFF\\xC3(\\xE2\\x82\n\n"},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(recordText(c), c.expected) << c.logger << " " << c.level;
}

TEST(LoggingRecord, MessageIsCappedAtOneMillionBytes) {
    FakeLogEnvironment env(at("2024-05-01 09:30:00"), 1);
    CLoggingManager manager;
    CLogger logger("L", manager);
    const std::string message(1000001, 'm');
    auto item = buildRecord(&logger, 1, message.c_str(), message.size());
    ASSERT_TRUE(item);
    const std::string head = "-INFO :<*0001> 2024-05-01 09:30:00 [L] ";
    EXPECT_EQ(static_cast<size_t>(item->length), head.size() + 1000000 + 2);
    EXPECT_EQ(item->capacity, static_cast<int32_t>(1 + 1000000 + 80));
    EXPECT_EQ(item->text[item->length], '\0');
    EXPECT_EQ(std::string(item->text.get() + item->length - 3, 3), "m\n\n");
}

TEST(LoggingRecord, BadLevelsAreDroppedAndCountedNeverThrown) {
    FakeLogEnvironment env(at("2024-05-01 09:30:00"), 1);
    CLoggingManager manager;
    CLogger logger("L", manager);
    for (int32_t level : {6, -1, INT32_MIN}) {
        const uint64_t before = droppedRecordCount();
        EXPECT_NO_THROW(logger.log(level, "x"));
        EXPECT_EQ(droppedRecordCount(), before + 1) << level;
    }
    EXPECT_EQ(manager.startupText(), "");
}

TEST(LoggingRecord, CallsBelowTheLevelBuildNothing) {
    CLoggingManager manager;
    CLogger logger("L", manager);
    int built = 0;
    auto part = [&built] {
        ++built;
        return std::string("expensive");
    };
    KEL_LOG_DEBUG(logger, "a ", part());
    EXPECT_EQ(built, 0);
    EXPECT_EQ(manager.startupText(), "");
    KEL_LOG_INFO(logger, "a ", part(), ' ', 42, ' ', -7L, ' ', true);
    EXPECT_EQ(built, 1);
    EXPECT_NE(manager.startupText().find("] a expensive 42 -7 true\n\n"), std::string::npos);
    manager.setFallbackSink([](const std::string&) {});
}

TEST(LoggingRecord, LevelNames) {
    EXPECT_EQ(parseLevelName("debug"), 0);
    EXPECT_EQ(parseLevelName("none"), 5);
    for (const char* bad : {"Info", "INFO", " info", ""}) {
        try {
            parseLevelName(bad);
            ADD_FAILURE() << bad;
        } catch (const kel::base::logging::ELoggingException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Unknown logging level name: '") + bad + "'");
        }
    }
    EXPECT_EQ(splitCommaList(" main, ,main ,,x"), (std::vector<std::string>{"main", "main", "x"}));
    EXPECT_TRUE(splitCommaList(" , ").empty());
}
