#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kel::base::logging;
using vztest::at;
using vztest::FakeLogEnvironment;

namespace {

const char* const REC_PREFIX = "-INFO :<*0042> 2024-05-01 09:30:00 ";

class LoggingManagerTest : public ::testing::Test {
protected:
    LoggingManagerTest() {
        manager.registerFactory("memory", std::make_unique<vztest::CMemoryAppenderFactory>(sink));
        manager.setFallbackSink([this](const std::string& text) { fallback.push_back(text); });
    }

    // "<logging ...>" with the given attributes and children; memory appenders a and b.
    static std::string config(const std::string& root, const std::string& children) {
        return "<logging " + root +
               "><appender name=\"a\" type=\"memory\"/><appender name=\"b\" type=\"memory\"/>" +
               children + "</logging>";
    }

    std::string record(const std::string& logger, const std::string& message) const {
        return REC_PREFIX + ("[" + logger + "] " + message + "\n\n");
    }

    FakeLogEnvironment env{at("2024-05-01 09:30:00"), 42};
    std::shared_ptr<vztest::LogSink> sink = std::make_shared<vztest::LogSink>();
    std::vector<std::string> fallback;
    CLoggingManager manager;
};

std::string configError(CLoggingManager& manager, const std::string& text) {
    try {
        manager.configureFromText(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST_F(LoggingManagerTest, LoggerTakesTheEntryWithTheLongestPrefix) {
    struct Case {
        const char* loggers;  // <logger> elements
        const char* name;
        const char* expectedAppenders;
    };
    const Case cases[] = {
        {"<logger prefix=\"CDM\" appenders=\"b\" level=\"info\"/>", "CDM.ServerCB", "b"},
        {"<logger prefix=\"CDM\" appenders=\"a\" level=\"info\"/>"
         "<logger prefix=\"CDM.Server\" appenders=\"b\" level=\"info\"/>",
         "CDM.ServerCB", "b"},
        {"<logger prefix=\"CD\" appenders=\"b\" level=\"info\"/>", "CDM.Tables", "b"},
        {"<logger prefix=\"CDM\" appenders=\"b\" level=\"info\"/>", "Main", "a"},
        {"<logger prefix=\"CDM.ServerCBX\" appenders=\"b\" level=\"info\"/>", "CDM.ServerCB", "a"},
        // A name listed twice writes each record twice.
        {"<logger prefix=\"M\" appenders=\"b, ,b\" level=\"info\"/>", "Main", "bb"},
        {"<logger prefix=\"M\" appenders=\"a,b\" level=\"info\"/>", "Main", "ab"},
    };
    for (const Case& c : cases) {
        CLogger logger(c.name, manager);
        manager.configureFromText(config("appenders=\"a\" level=\"info\"", c.loggers));
        sink->take();
        logger.log(LEVEL_INFO, "hello");
        std::string got;
        for (const std::string& rec : sink->take()) {
            got += rec.substr(0, 1);
            EXPECT_EQ(rec.substr(2), record(c.name, "hello"));
        }
        EXPECT_EQ(got, c.expectedAppenders) << c.name << " with " << c.loggers;
    }
}

TEST_F(LoggingManagerTest, LevelsOfEntriesAndAppenders) {
    CLogger cdm("CDM", manager);
    CLogger main("Main", manager);
    manager.configureFromText(
        "<logging appenders=\"a\" level=\"warn\">"
        "<appender name=\"a\" type=\"memory\"/><appender name=\"e\" type=\"memory\" "
        "level=\"error\"/>"
        "<logger prefix=\"CDM\" appenders=\"a,e\" level=\"debug\"/></logging>");
    EXPECT_EQ(cdm.level(), LEVEL_DEBUG);
    EXPECT_EQ(main.level(), LEVEL_WARN);
    sink->take();
    KEL_LOG_DEBUG(cdm, "d");  // appender a has no level: takes DEBUG
    KEL_LOG_ERROR(cdm, "e");
    KEL_LOG_INFO(main, "i");  // below the logger's level: never built
    const std::vector<std::string> got = sink->take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].substr(0, 2), "a|");
    EXPECT_NE(got[0].find("-DEBUG:"), std::string::npos);
    EXPECT_EQ(got[1].substr(0, 2), "a|");
    EXPECT_EQ(got[2].substr(0, 2), "e|");
}

TEST_F(LoggingManagerTest, StartupBufferOpensTheFirstAppenderOnly) {
    CLogger early("Early", manager);
    early.log(LEVEL_INFO, "one");
    early.log(LEVEL_DEBUG, "two");
    manager.configureFromText(
        "<logging appenders=\"a,b\" level=\"info\">"
        "<appender name=\"a\" type=\"memory\" level=\"fatal\"/>"
        "<appender name=\"b\" type=\"memory\"/></logging>");
    const std::vector<std::string> got = sink->take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0],
              "a|" + record("Early", "one") + "-DEBUG:<*0042> 2024-05-01 09:30:00 [Early] two\n\n");
    EXPECT_EQ(manager.startupText(), "");

    // A logger made after the configuration is bound at once: nothing is lost to the buffer.
    CLogger late("Late", manager);
    late.log(LEVEL_INFO, "late");
    // ("a" takes only fatal records.)
    EXPECT_EQ(sink->take(), std::vector<std::string>{"b|" + record("Late", "late")});
    EXPECT_EQ(manager.startupText(), "");
    manager.shutdown();
    EXPECT_TRUE(fallback.empty());
}

TEST_F(LoggingManagerTest, ConfigurationErrors) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {config("appenders=\"a\" level=\"info\"",
                "<logger prefix=\"\" appenders=\"a\" level=\"info\"/>"),
         "Logger entry with name: '' already exists."},
        {config("appenders=\"a\" level=\"info\"", "<appender name=\"a\" type=\"memory\"/>"),
         "Appender with name:a already exists."},
        {config("appenders=\"a\" level=\"info\"", "<appender name=\"c\" type=\"syslog\"/>"),
         "Unknown appender type: 'syslog'"},
        {config("appenders=\"a\" level=\"Info\"", ""), "Unknown logging level name: 'Info'"},
        {config("appenders=\"a, z\" level=\"info\"", ""),
         "Cannot find appender 'z' for logger 'X'"},
        {config("appenders=\"a\" level=\"info\"", "<logger prefix=\"X\" appenders=\"a\"/>"),
         "CXmlElem: Attribute level not found in /logging/logger"},
        {config("appenders=\"a\"", ""), "CXmlElem: Attribute level not found in /logging"},
    };
    CLogger x("X", manager);
    for (const Case& c : cases) {
        EXPECT_EQ(configError(manager, c.text), c.message);
        sink->take();
        // Whatever failed, the logger is left on the start-up buffer.
        x.log(LEVEL_ERROR, "lost");
        EXPECT_TRUE(sink->take().empty()) << c.message;
        const std::string buffered = manager.startupText();
        EXPECT_EQ(buffered.substr(buffered.size() - 10), "[X] lost\n\n") << c.message;
    }
}

TEST_F(LoggingManagerTest, FailedConfigurationReachesTheFallbackAtExit) {
    CLogger x("X", manager);
    EXPECT_EQ(configError(manager, config("appenders=\"a\"", "")),
              "CXmlElem: Attribute level not found in /logging");
    x.log(LEVEL_ERROR, "lost");
    // The failed configuration created its appenders but bound nothing to them.
    const std::vector<std::string> flushed = sink->take();
    EXPECT_TRUE(flushed.empty());
    manager.shutdown();
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0], "-ERROR:<*0042> 2024-05-01 09:30:00 [X] lost\n\n");
    manager.shutdown();  // once only
    EXPECT_EQ(fallback.size(), 1u);
}

TEST_F(LoggingManagerTest, NoFallbackWhenTheBufferIsEmpty) {
    CLogger x("X", manager);
    manager.configureFromText(config("appenders=\"a\" level=\"info\"", ""));
    x.log(LEVEL_INFO, "written");
    manager.shutdown();
    EXPECT_TRUE(fallback.empty());
    // Loggers outliving their manager drop records quietly.
    const uint64_t before = droppedRecordCount();
    x.log(LEVEL_INFO, "after");
    EXPECT_EQ(droppedRecordCount(), before + 1);
}

TEST_F(LoggingManagerTest, WriteConfigGivesTheConfigurationBack) {
    CLogger x("X", manager);
    manager.configureFromText(
        "<logging appenders=\"a , b\" level=\"info\">"
        "<appender name=\"a\" type=\"memory\"/><appender name=\"b\" type=\"console\" "
        "level=\"warn\"/>"
        "<logger prefix=\"CDM\" appenders=\"b\" level=\"debug\"/></logging>");
    kel::base::xml::CXmlWriter writer;
    writer.setFormatting(false, ' ', 0);
    writer.writeStartElement("logging");
    manager.writeConfig(writer);
    writer.writeEndElement();
    EXPECT_EQ(std::string(writer.output().c_str()),
              "<logging prefix=\"\" appenders=\"a, b\" level=\"info\">"
              "<appender name=\"a\" type=\"memory\"/>"
              "<appender name=\"b\" type=\"console\" level=\"warn\"/>"
              "<logger prefix=\"CDM\" appenders=\"b\" level=\"debug\"/></logging>");

    CLoggingManager fresh;
    kel::base::xml::CXmlWriter other;
    other.writeStartElement("logging");
    EXPECT_THROW(fresh.writeConfig(other), std::out_of_range);
}

TEST_F(LoggingManagerTest, ThrowingAppenderNeverReachesTheCaller) {
    struct Throwing : IAppender {
        using IAppender::IAppender;
        void configure(const kel::base::xml::CXmlElem&) override {}
        void reset() override {}
        void writeConfig(kel::base::xml::CXmlWriter&) override {}
        void append(const char*, size_t) override { throw std::runtime_error("disk gone"); }
    };
    struct Factory : IAppenderFactory {
        std::unique_ptr<IAppender> create(const std::string& n, int32_t l,
                                          const std::string& b) override {
            return std::make_unique<Throwing>(n, l, b);
        }
    };
    manager.registerFactory("throwing", std::make_unique<Factory>());
    EXPECT_THROW(manager.registerFactory("throwing", std::make_unique<Factory>()),
                 ELoggingException);
    CLogger x("X", manager);
    manager.configureFromText(
        "<logging appenders=\"t,a\" level=\"info\"><appender name=\"a\" type=\"memory\"/>"
        "<appender name=\"t\" type=\"throwing\"/></logging>");
    sink->take();
    const uint64_t before = droppedRecordCount();
    EXPECT_NO_THROW(x.log(LEVEL_INFO, "m"));
    EXPECT_EQ(droppedRecordCount(), before + 1);
    EXPECT_EQ(sink->take().size(), 1u);  // the next appender still gets it
}

TEST(LoggingBuffer, KeepsTheLastHalfMegabyteOfCharacters) {
    CBufferAppender buffer("InitLogger", 0, "");
    // 1,048,000 bytes ending with 1,000 two-byte characters.
    std::string start(1048000 - 2000, 'a');
    for (int i = 0; i < 1000; ++i)
        start += "\xC3\xA9";
    buffer.append(start.c_str(), start.size());
    EXPECT_EQ(buffer.text().size(), 1048000u);
    const std::string rec(600, 'r');
    buffer.append(rec.c_str(), rec.size());
    const std::string text = buffer.text();
    // 524,288 characters: 523,288 one-byte and 1,000 two-byte, then the record.
    EXPECT_EQ(text.size(), 524288u + 1000u + 600u);
    EXPECT_EQ(text.substr(0, 2), "aa");
    EXPECT_EQ(text.substr(text.size() - 602, 2), "\xC3\xA9");

    CBufferAppender small("b", 0, "");
    small.append("x", 1);
    EXPECT_EQ(small.text(), "x");  // below the limit nothing is cut
}

TEST(LoggingQueue, PopsInPushOrderAndReportsEmpty) {
    CLoggingQueue queue;
    std::shared_ptr<CLoggingItem> item;
    EXPECT_FALSE(queue.pop(item));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            auto rec = std::make_shared<CLoggingItem>();
            rec->level = round * 10 + i;
            queue.push(rec);
        }
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(queue.pop(item));
            EXPECT_EQ(item->level, round * 10 + i);
        }
        EXPECT_FALSE(queue.pop(item));
    }
}

TEST_F(LoggingManagerTest, QueuedModeWritesInPostingOrder) {
    CLogger x("X", manager);
    manager.configureFromText(config("appenders=\"a\" level=\"info\"", ""));
    sink->take();
    manager.startWriter();
    std::thread producer([&x] {
        for (int i = 0; i < 200; ++i)
            KEL_LOG_INFO(x, "n", i);
    });
    producer.join();
    for (int wait = 0; wait < 500 && sink->size() < 200; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<std::string> got = sink->take();
    ASSERT_EQ(got.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(got[i], "a|" + record("X", "n" + std::to_string(i)));
}

TEST(LoggingProcessManager, BuiltInConfigurationIsOneConsoleAppender) {
    CLoggingManager manager;
    manager.setFallbackSink([](const std::string&) {});
    CLogger x("Anything", manager);
    manager.reset();
    IAppender* main = manager.findAppender("main");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(dynamic_cast<CConsoleAppender*>(main), nullptr);
    EXPECT_EQ(main->level(), 0);
    EXPECT_EQ(x.level(), LEVEL_INFO);
}
