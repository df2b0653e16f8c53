#pragma once

#include "base/logging/LogClock.h"
#include "base/logging/LoggingManager.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vztest {

// Records kept in memory, one string per append call.
struct LogSink {
    std::mutex mutex;
    std::vector<std::string> records;

    std::size_t size() {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }

    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(records);
        return out;
    }
};

class CMemoryAppender : public kel::base::logging::IAppender {
public:
    CMemoryAppender(const std::string& name, int32_t level, const std::string& base,
                    std::shared_ptr<LogSink> sink)
        : IAppender(name, level, base), m_sink(std::move(sink)) {}
    void configure(const kel::base::xml::CXmlElem&) override {}
    void reset() override {}
    void writeConfig(kel::base::xml::CXmlWriter&) override {}
    void append(const char* text, size_t length) override {
        std::lock_guard<std::mutex> lock(m_sink->mutex);
        m_sink->records.emplace_back(name() + "|" + std::string(text, length));
    }

private:
    std::shared_ptr<LogSink> m_sink;
};

class CMemoryAppenderFactory : public kel::base::logging::IAppenderFactory {
public:
    explicit CMemoryAppenderFactory(std::shared_ptr<LogSink> sink) : m_sink(std::move(sink)) {}
    std::unique_ptr<kel::base::logging::IAppender> create(const std::string& name, int32_t level,
                                                          const std::string& base) override {
        return std::make_unique<CMemoryAppender>(name, level, base, m_sink);
    }

private:
    std::shared_ptr<LogSink> m_sink;
};

// A settable clock and thread id for records and rolling files; restores the real ones.
struct FakeLogEnvironment {
    static inline int64_t now = 0;
    static inline uint32_t threadId = 0;

    FakeLogEnvironment(int64_t start, uint32_t tid) {
        now = start;
        threadId = tid;
        kel::base::logging::setUtcSecondsSource([] { return now; });
        kel::base::logging::setThreadIdSource([] { return threadId; });
    }
    ~FakeLogEnvironment() {
        kel::base::logging::setUtcSecondsSource(nullptr);
        kel::base::logging::setThreadIdSource(nullptr);
    }
    FakeLogEnvironment(const FakeLogEnvironment&) = delete;
    FakeLogEnvironment& operator=(const FakeLogEnvironment&) = delete;
};

// Log records written since construction. Records collect in the logging manager's start-up
// buffer while nothing has configured it (which drops old text when it grows); once a test
// program's earlier test has started the client (which configures logging for the whole
// process), the capture routes logging into memory of its own. A marker record tells where
// the capture starts.
class LogCapture {
public:
    LogCapture() {
        static std::atomic<unsigned> counter{0};
        m_marker = "log capture mark " + std::to_string(++counter) + ";";
        mark();
        if (kel::base::logging::CLoggingManager::instance().startupText().find(m_marker) ==
            std::string::npos) {
            routeToMemory();
            mark();
        }
    }

    std::string captured() const {
        std::string all = kel::base::logging::CLoggingManager::instance().startupText();
        if (all.find(m_marker) == std::string::npos) {
            all.clear();
            std::lock_guard<std::mutex> lock(memory()->mutex);
            for (const std::string& record : memory()->records)
                all += record;
        }
        const std::size_t pos = all.rfind(m_marker);
        return pos == std::string::npos ? all : all.substr(pos + m_marker.size());
    }
    int count(const std::string& needle) const {
        const std::string all = captured();
        int n = 0;
        for (std::size_t pos = all.find(needle); pos != std::string::npos;
             pos = all.find(needle, pos + needle.size()))
            ++n;
        return n;
    }

private:
    static std::shared_ptr<LogSink> memory() {
        static const auto sink = std::make_shared<LogSink>();
        return sink;
    }
    void mark() const {
        static kel::base::logging::CLogger markerLog("Test.LogCapture");
        markerLog.log(kel::base::logging::LEVEL_FATAL, m_marker);
    }
    static void routeToMemory() {
        auto& manager = kel::base::logging::CLoggingManager::instance();
        static const bool registered = [&] {
            manager.registerFactory("vztest-capture",
                                    std::make_unique<CMemoryAppenderFactory>(memory()));
            return true;
        }();
        (void)registered;
        manager.configureFromText(
            "<logging appenders=\"capture\" level=\"debug\">"
            "<appender name=\"capture\" type=\"vztest-capture\"/></logging>");
    }

    std::string m_marker;
};

// Seconds since 1970 of a "YYYY-MM-DD hh:mm:ss" text.
inline int64_t at(const char* text) {
    int64_t seconds = 0;
    kel::base::logging::parseUtcText(text, 19, seconds);
    return seconds;
}

}  // namespace vztest
