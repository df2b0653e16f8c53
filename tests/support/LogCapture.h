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

// Log records written since construction (the logging manager is left unconfigured in the
// tests, so records collect in its start-up buffer, which drops old text when it grows).
// A marker record tells where the capture starts.
class LogCapture {
public:
    LogCapture() {
        static kel::base::logging::CLogger markerLog("Test.LogCapture");
        static std::atomic<unsigned> counter{0};
        m_marker = "log capture mark " + std::to_string(++counter) + ";";
        markerLog.log(kel::base::logging::LEVEL_FATAL, m_marker);
    }

    std::string captured() const {
        const std::string all = kel::base::logging::CLoggingManager::instance().startupText();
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
    std::string m_marker;
};

// Seconds since 1970 of a "YYYY-MM-DD hh:mm:ss" text.
inline int64_t at(const char* text) {
    int64_t seconds = 0;
    kel::base::logging::parseUtcText(text, 19, seconds);
    return seconds;
}

}  // namespace vztest
