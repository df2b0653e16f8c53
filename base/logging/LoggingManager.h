#pragma once

#include "base/config/Configurable.h"
#include "base/logging/Appender.h"
#include "base/logging/Logger.h"
#include "base/logging/LoggingQueue.h"
#include "base/system/CriticalSection.h"
#include "base/system/Thread.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kel::base::logging {

// One finished record, shared between the logging thread and the writer.
struct CLoggingItem {
    CLogger* logger = nullptr;
    int32_t capacity = 0;
    int32_t level = 0;
    int32_t length = 0;
    std::unique_ptr<char[]> text;  // record text followed by a NUL
};

// One logger entry of a configuration: loggers take the entry with the longest prefix.
struct CLoggerEntry {
    std::string prefix;
    std::vector<std::string> appenderNames;
    int32_t level = LEVEL_INFO;
};

// Longest message taken into a record, in bytes.
constexpr size_t MAX_MESSAGE_BYTES = 1000000;

// The five-character record name of a level; nullptr outside 0..5.
const char* levelRecordName(int32_t level) noexcept;
// The configuration name of a level ("debug" .. "none"); nullptr outside 0..5.
const char* levelConfigName(int32_t level) noexcept;
// The level named exactly by the text; raises ELoggingException otherwise.
int32_t parseLevelName(const std::string& text);
// The trimmed, non-empty pieces between commas, in order.
std::vector<std::string> splitCommaList(const std::string& text);

// Builds one record: "-LEVEL:<*tttt> YYYY-MM-DD hh:mm:ss [name] message\n\n". Bytes of the
// message that are not valid UTF-8 are shown as \xNN. Returns null when the level is out of
// range or memory is short (the record is dropped).
std::shared_ptr<CLoggingItem> buildRecord(CLogger* logger, int32_t level, const char* message,
                                          size_t length) noexcept;

// Raises ELoggingException with the text.
[[noreturn]] void throwLoggingError(const std::string& message);

// Records dropped because they could not be built or written (all managers).
uint64_t droppedRecordCount() noexcept;
void countDroppedRecord() noexcept;

// The process-wide owner of routes, appenders and logger entries. Every record is written
// by the thread that logs it, under the manager's lock; the queued mode with its writer
// thread exists but nothing switches it on.
class CLoggingManager : public config::IConfigurable, public system::IRunnable {
public:
    static CLoggingManager& instance();

    // A separate manager (tests, tools); loggers join it through CLogger's second
    // constructor.
    CLoggingManager();
    ~CLoggingManager() override;
    CLoggingManager(const CLoggingManager&) = delete;
    CLoggingManager& operator=(const CLoggingManager&) = delete;

    void configure(const xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    // Configures from the text of a document whose root is a "logging" element.
    void configureFromText(const std::string& xmlText);

    void registerFactory(const std::string& typeName, std::unique_ptr<IAppenderFactory> factory);

    // Switches to queued writing. Nothing in the programs calls it.
    void startWriter();
    int32_t run() override;

    void post(std::shared_ptr<CLoggingItem> item) noexcept;

    // The text waiting in the start-up buffer.
    std::string startupText() const { return m_startupBuffer.text(); }
    // Replaces the system log and standard error as the target of the exit fall-back.
    void setFallbackSink(CSystemAppender::Sink sink);
    // Routes every logger to the start-up buffer, reports what it holds, releases all.
    void shutdown();

    // The appender of a name in the configuration in force, or null.
    IAppender* findAppender(const std::string& name) const;

private:
    friend class CLogger;
    struct AppenderSlot {
        std::string name;
        std::string type;
        std::unique_ptr<IAppender> appender;
    };

    void registerLogger(CLogger* logger);
    void unregisterLogger(CLogger* logger) noexcept;
    void dispatch(const CLoggingItem& item) noexcept;
    void routeAllToBuffer();
    void addAppender(const xml::CXmlElem& element);
    void configureLoggers(const xml::CXmlElem& element);
    void addLoggerEntry(const std::string& prefix, const std::string& appenders,
                        const std::string& level);
    void bindLoggers();
    void bindLogger(CLogger* logger);
    void drain(uint32_t& count);
    void registerBuiltInFactories();

    std::atomic<bool> m_shutDown{false};
    mutable system::CCriticalSection m_lock;
    std::string m_baseFolder;
    std::vector<std::pair<std::string, std::unique_ptr<IAppenderFactory>>> m_factories;
    std::vector<std::unique_ptr<CLoggerEntry>> m_entries;
    std::vector<AppenderSlot> m_appenders;
    std::vector<CLogger*> m_loggers;
    CBufferAppender m_startupBuffer{"InitLogger", LEVEL_DEBUG, std::string()};
    std::unordered_map<const CLogger*, std::vector<IAppender*>> m_routes;
    CSystemAppender::Sink m_fallbackSink;

    std::array<CLoggingQueue, 4> m_queues;
    std::atomic<uint32_t> m_turn{0};
    std::atomic<bool> m_queued{false};
    bool m_writerRunning = false;
    bool m_bound = false;  // the last configuration bound every logger
    system::CThread m_writer;
};

}  // namespace kel::base::logging
