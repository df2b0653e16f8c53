#include "base/config/ClientLogging.h"
#include "base/config/Configurator.h"
#include "base/config/LibraryList.h"
#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace kel::base;
using namespace kel::base::config;
using vztest::at;
using vztest::FakeLogEnvironment;
namespace fs = std::filesystem;

namespace {

// Loggers of a private manager whose records land in memory; each test reads the messages.
class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() {
        manager.registerFactory("memory", std::make_unique<vztest::CMemoryAppenderFactory>(sink));
        manager.configureFromText(
            "<logging appenders=\"m\" level=\"debug\"><appender name=\"m\" type=\"memory\"/>"
            "</logging>");
        sink->take();
    }

    // Each record as "LEVEL message".
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const std::string& rec : sink->take()) {
            const size_t msg = rec.find("] ") + 2;
            out.push_back(rec.substr(3, 5) + " " + rec.substr(msg, rec.size() - msg - 2));
        }
        return out;
    }

    FakeLogEnvironment env{at("2024-05-01 09:30:00"), 1};
    std::shared_ptr<vztest::LogSink> sink = std::make_shared<vztest::LogSink>();
    logging::CLoggingManager manager;
    logging::CLogger log{"Kel.Config", manager};
};

// Records its calls in a shared journal; fails where told.
struct FakeLibrary : IInitializable {
    FakeLibrary(const char* name, std::vector<std::string>& journal_, bool failInit_,
                bool failShutdown_)
        : IInitializable(name),
          journal(journal_),
          failInit(failInit_),
          failShutdown(failShutdown_) {}
    ~FakeLibrary() override { journal.push_back("delete " + std::string(m_name.c_str())); }
    void init() override {
        journal.push_back("init " + std::string(m_name.c_str()));
        if (failInit)
            throw EInitException("no library");
    }
    void shutdown() override {
        journal.push_back("shutdown " + std::string(m_name.c_str()));
        if (failShutdown)
            throw 5;
    }
    std::vector<std::string>& journal;
    bool failInit;
    bool failShutdown;
};

}  // namespace

TEST_F(ConfigTest, FailureInTheMiddleOfTheStartUpList) {
    std::vector<std::string> journal;
    {
        CLibraryList list(log);
        list.add(std::make_unique<FakeLibrary>("A", journal, false, false));
        list.add(std::make_unique<FakeLibrary>("B", journal, true, false));
        list.add(std::make_unique<FakeLibrary>("C", journal, false, false));
        try {
            list.initLibraries();
            FAIL();
        } catch (const EInitException& e) {
            EXPECT_STREQ(e.what(), "no library");
        }
        EXPECT_FALSE(list.initialised());
        EXPECT_EQ(lines(), (std::vector<std::string>{
                               "INFO  Initialization of libraries started",
                               "INFO  Initializing: A",
                               "INFO  Initialized: A",
                               "INFO  Initializing: B",
                               "FATAL Failed initialization of B Exception "
                               "kel::base::config::EInitException caught. Message: no library",
                           }));
        try {
            list.shutdownLibraries();
            FAIL();
        } catch (const EConfigException& e) {
            EXPECT_STREQ(e.what(), "Subsystem cannot be shuted down (not initialized)");
        }
    }
    // C never ran; the list deletes its entries once, in its own time.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"init A", "init B", "delete A", "delete B", "delete C"}));
}

TEST_F(ConfigTest, ShutdownRunsInReverseOrderPastFailures) {
    std::vector<std::string> journal;
    CLibraryList list(log);
    list.add(std::make_unique<FakeLibrary>("A", journal, false, false));
    list.add(std::make_unique<FakeLibrary>("B", journal, false, true));
    FakeLibrary notOwned("C", journal, false, false);
    list.add(&notOwned, false);
    list.initLibraries();
    EXPECT_TRUE(list.initialised());
    sink->take();
    list.shutdownLibraries();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "INFO  Shuting down of libraries started",
                           "INFO  Shuting down: C",
                           "INFO  Shut down: C",
                           "INFO  Shuting down: B",
                           "ERROR Failed shut down of B Unknown exception caught.",
                           "INFO  Shuting down: A",
                           "INFO  Shut down: A",
                           "INFO  All libraries have been shut down",
                       }));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"init A", "init B", "init C", "shutdown C", "shutdown B",
                                        "shutdown A", "delete A", "delete B"}));
    list.shutdownLibraries();  // a second time: nothing
    EXPECT_TRUE(lines().empty());
    for (int i = 0; i < 1; ++i) {
        try {
            list.initLibraries();
            FAIL();
        } catch (const EConfigException& e) {
            EXPECT_STREQ(e.what(),
                         "Subsystem cannot be initialized (already initialized or shuted down)");
        }
    }
}

TEST_F(ConfigTest, ClientLibrariesStartAndStop) {
    CLibraryList list(log);
    addClientLibraries(list);
    list.initLibraries();
    EXPECT_THROW(list.initLibraries(), EConfigException);
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    sink->take();
    list.shutdownLibraries();
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[1], "INFO  Shuting down: CLegacyInit");
    EXPECT_EQ(got[3], "INFO  Shuting down: CSSLInitializer");
    EXPECT_EQ(got[5], "INFO  Shuting down: CSocketInitializer");
}

namespace {

struct Settings : IConfigurable {
    std::string value = "default";
    int configured = 0;
    void configure(const xml::CXmlElem& element) override {
        ++configured;
        value = xmlNodeText(element.attribute("v")).c_str();
    }
    void reset() override { value = "default"; }
    void writeConfig(xml::CXmlWriter& writer) override {
        writer.writeAttribute("v", CStringUtf8(value.c_str()));
    }
};

}  // namespace

TEST_F(ConfigTest, RegistryConfiguresByPath) {
    Settings present, absent, mandatory;
    CConfigurator registry(log);
    registry.registerItem("Present", "/a/b", &present, true, false);
    registry.registerItem("Absent", "/x", &absent, true, false);
    TiXmlDocument doc;
    const xml::CXmlElem root = xml::CXmlParser::parse(doc, "<config><a><b v=\"1\"/></a></config>");
    registry.configure(root);
    EXPECT_EQ(present.value, "1");
    EXPECT_EQ(absent.configured, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "INFO  Configuring started",
                           "INFO  Configuring item 'Present' from /a/b",
                           "INFO  Configured item 'Present'",
                           "WARN  Configuring item 'Absent' from /x not found, use defaults",
                           "INFO  Configuring finished",
                       }));

    registry.registerItem("Mandatory", "/y", &mandatory, false, true);
    EXPECT_THROW(registry.configure(root), xml::EElementNotFound);
    const std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[got.size() - 2], "INFO  Configuring item 'Mandatory' from /y");
    EXPECT_EQ(got.back().rfind("ERROR Can't configure item 'Mandatory' from /y [", 0), 0u);

    registry.unregisterItem(&mandatory);
    registry.reconfigure(root);
    EXPECT_EQ(present.configured, 3);
    EXPECT_EQ(lines().front(), "INFO  Reconfiguring started");
}

TEST_F(ConfigTest, SavingBuildsOneTreeFromThePaths) {
    struct Case {
        std::vector<const char*> paths;
        const char* result;  // the document, or the error text
    };
    const Case cases[] = {
        {{"/a/b", "/a/c"},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  <a>\n    \n"
         "    <!-- [ I0 ] -->\n    <b v=\"default\"/>\n    \n    <!-- [ I1 ] -->\n"
         "    <c v=\"default\"/>\n  </a>\n</config>"},
        {{"/a", "/a/b"},
         "Nested root objects not supported, create separate brach for each object"},
        {{"/a", "/a"}, "The duplicvated config paths detected"},
        {{"a"}, "Item path should start from '/'"},
        {{"/a[x=1]"}, "Advanced paths (with []) not supported by save config"},
    };
    for (const Case& c : cases) {
        std::vector<Settings> targets(c.paths.size());
        CConfigurator registry(log);
        for (size_t i = 0; i < c.paths.size(); ++i) {
            registry.registerItem(CStringUtf8(("I" + std::to_string(i)).c_str()), c.paths[i],
                                  &targets[i], false, false);
        }
        xml::CXmlWriter writer;
        writer.setFormatting(true, ' ', 2);
        std::string got;
        try {
            registry.saveConfig(writer);
            got = writer.output().c_str();
        } catch (const EConfigException& e) {
            got = e.what();
        }
        EXPECT_EQ(got.substr(0, std::string(c.result).size()), c.result) << c.paths[0];
    }
}

TEST_F(ConfigTest, LoadFileToString) {
    const vztest::CTempDir temp("vzcfg");
    const fs::path& dir = temp.path();
    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {{"", true}, {"<config a=\"\xC3\xA9\"/>", true}, {"bad\xC3(", false}};
    for (const Case& c : cases) {
        const fs::path file = dir / "f.xml";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        if (c.valid)
            EXPECT_EQ(loadFileToString(file.c_str()), c.bytes);
        else
            EXPECT_THROW(loadFileToString(file.c_str()), EUtf8EncodingException);
    }
    EXPECT_THROW(loadFileToString((dir / "missing").c_str()), EOSError);
}

TEST_F(ConfigTest, ClientConfigurationWritesOneFile) {
    const vztest::CTempDir temp("vzclient&\"");
    const fs::path& dir = temp.path();
    const std::string path = (dir / "log.txt").string();
    {
        logging::CLoggingManager clientManager;
        logging::CLogger early("Early", clientManager);
        logging::CLogger main("Main", clientManager);
        early.log(logging::LEVEL_INFO, "before");
        CConfigurator registry(log);
        registry.registerItem("Logging subsystem", "/logging", &clientManager, true, true);
        TiXmlDocument doc;
        registry.configure(xml::CXmlParser::parse(doc, clientLoggingConfig(path.c_str())));
        KEL_LOG_INFO(main, "Client started");
        KEL_LOG_DEBUG(main, "not written");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "-INFO :<*0001> 2024-05-01 09:30:00 [Early] before\n\n"
              "-INFO :<*0001> 2024-05-01 09:30:00 [Main] Client started\n\n");
}
