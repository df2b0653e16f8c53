/*
 * Carries a log call from a CLogger to the appenders. log builds the whole record without taking
 * the manager's lock and posts it; post normally dispatches at once on the calling thread, and
 * dispatch, holding m_lock, hands the text to the appenders on that logger's route. Once
 * startWriter has run, post instead spreads records over four queues, which run empties in the
 * same rotation. A logger must be registered before it can log, and shutdown clears the manager
 * pointer in its loggers, after which their records are only counted as dropped.
 */
#include "base/logging/LoggingManager.h"

#include "base/logging/LogClock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kel::base::logging {

namespace {

struct LevelNames {
    const char* record;
    const char* config;
};
// Indexed by level, so the order is fixed. The record names are padded to five characters because
// buildRecord copies exactly five bytes.
constexpr LevelNames LEVEL_NAMES[] = {
    {"DEBUG", "debug"}, {"INFO ", "info"},  {"WARN ", "warn"},
    {"ERROR", "error"}, {"FATAL", "fatal"}, {"NONE ", "none"},
};

std::atomic<uint64_t> g_dropped{0};
std::atomic<bool> g_processManagerGone{false};

// Sequence length by lead byte; 0 for a byte that cannot start a character.
size_t leadLength(unsigned char c) {
    if (c < 0x80)
        return 1;
    if (c < 0xC0)
        return 0;
    if (c < 0xE0)
        return 2;
    if (c < 0xF0)
        return 3;
    if (c < 0xF8)
        return 4;
    if (c < 0xFC)
        return 5;
    if (c < 0xFE)
        return 6;
    return 0;
}

// Length of the valid character at pos, or 0 when the byte there must be escaped.
size_t validCharAt(const unsigned char* text, size_t pos, size_t n) {
    const size_t len = leadLength(text[pos]);
    // A sequence running past n is invalid, which keeps the loop below inside the text. A
    // three-byte character cut after two bytes by the length limit is thus shown as two escapes.
    if (len == 0 || pos + len > n)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((text[pos + i] & 0xC0) != 0x80)
            return 0;
    }
    return len;
}

// Bytes the message takes in the record once invalid bytes are escaped.
size_t shownLength(const unsigned char* text, size_t n) {
    // The bytes 'a', 0xFF, 'b' give 1 + 4 + 1 = 6. copyShown must step through the text in exactly
    // this way, as the record's buffer is sized from this result.
    size_t shown = 0;
    for (size_t pos = 0; pos < n;) {
        const size_t len = validCharAt(text, pos, n);
        shown += len ? len : 4;
        pos += len ? len : 1;
    }
    return shown;
}

char* copyShown(char* out, const unsigned char* text, size_t n) {
    static const char HEX[] = "0123456789ABCDEF";
    for (size_t pos = 0; pos < n;) {
        const size_t len = validCharAt(text, pos, n);
        if (len) {
            std::memcpy(out, text + pos, len);
            out += len;
            pos += len;
        } else {
            *out++ = '\\';
            *out++ = 'x';
            *out++ = HEX[text[pos] >> 4];
            *out++ = HEX[text[pos] & 0x0F];
            ++pos;
        }
    }
    return out;
}

}  // namespace

const char* levelRecordName(int32_t level) noexcept {
    // The cast turns a negative level into a very large number, so one comparison covers both ends
    // of the range.
    return static_cast<uint32_t>(level) <= LEVEL_NONE ? LEVEL_NAMES[level].record : nullptr;
}

const char* levelConfigName(int32_t level) noexcept {
    return static_cast<uint32_t>(level) <= LEVEL_NONE ? LEVEL_NAMES[level].config : nullptr;
}

uint64_t droppedRecordCount() noexcept {
    return g_dropped.load(std::memory_order_relaxed);
}
void countDroppedRecord() noexcept {
    g_dropped.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<CLoggingItem> buildRecord(CLogger* logger, int32_t level, const char* message,
                                          size_t length) noexcept {
    const char* levelName = levelRecordName(level);
    if (!levelName || !logger)
        return nullptr;
    const auto* text = reinterpret_cast<const unsigned char*>(message);
    const size_t n = message ? ::strnlen(message, std::min(length, MAX_MESSAGE_BYTES)) : 0;
    const size_t shown = shownLength(text, n);
    const std::string& name = logger->name();
    // Besides name and message a record takes 41 bytes (38 up to the message, two newlines, the
    // NUL), so 80 leaves room to spare.
    const size_t capacity = name.size() + shown + 80;
    if (capacity > static_cast<size_t>(INT32_MAX))
        return nullptr;

    std::shared_ptr<CLoggingItem> item(new (std::nothrow) CLoggingItem,
                                       [](CLoggingItem* p) { delete p; });
    if (!item)
        return nullptr;
    item->text.reset(new (std::nothrow) char[capacity]);
    if (!item->text)
        return nullptr;
    item->logger = logger;
    item->capacity = static_cast<int32_t>(capacity);
    item->level = level;

    char* out = item->text.get();
    *out++ = '-';
    std::memcpy(out, levelName, 5);
    out += 5;
    std::memcpy(out, ":<*", 3);
    out += 3;
    uint32_t tid = logThreadId() % 10000;
    // Filled from the right so that leading zeros appear: thread 120073 is reduced to 73 and
    // written as "0073".
    for (int i = 3; i >= 0; --i) {
        out[i] = static_cast<char>('0' + tid % 10);
        tid /= 10;
    }
    out += 4;
    std::memcpy(out, "> ", 2);
    out += 2;
    formatUtcText(logUtcSeconds(), out);
    out += 19;
    std::memcpy(out, " [", 2);
    out += 2;
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    std::memcpy(out, "] ", 2);
    out += 2;
    // An escape takes four bytes for one, so equal lengths mean there is nothing to escape and the
    // text can be copied whole.
    out = shown == n ? static_cast<char*>(std::memcpy(out, text, n)) + n : copyShown(out, text, n);
    *out++ = '\n';
    *out++ = '\n';
    item->length = static_cast<int32_t>(out - item->text.get());
    *out = '\0';
    return item;
}

// ---------------------------------------------------------------------------------------
// CLogger

CLogger::CLogger(const char* name) : m_name(name ? name : "") {
    if (g_processManagerGone.load())
        return;
    CLoggingManager::instance().registerLogger(this);
}

CLogger::CLogger(const char* name, CLoggingManager& manager) : m_name(name ? name : "") {
    manager.registerLogger(this);
}

CLogger::~CLogger() {
    if (CLoggingManager* manager = m_manager.load())
        manager->unregisterLogger(this);
}

void CLogger::log(int32_t level, const char* text) noexcept {
    log(level, text, MAX_MESSAGE_BYTES);
}

void CLogger::log(int32_t level, const char* text, size_t length) noexcept {
    // Pairs with the release store in registerLogger: a manager seen here already has a route for
    // this logger.
    CLoggingManager* manager = m_manager.load(std::memory_order_acquire);
    std::shared_ptr<CLoggingItem> item;
    if (manager)
        item = buildRecord(this, level, text, length);
    if (!item) {
        countDroppedRecord();
        return;
    }
    manager->post(std::move(item));
}

void CLogger::countDropped() noexcept {
    countDroppedRecord();
}

// ---------------------------------------------------------------------------------------
// CLoggingManager

CLoggingManager& CLoggingManager::instance() {
    struct ProcessManager : CLoggingManager {
        // This body runs before the base destructor, so the flag is already set while the manager
        // is torn down, and CLogger's constructor no longer calls instance().
        ~ProcessManager() override { g_processManagerGone.store(true); }
    };
    static ProcessManager manager;
    return manager;
}

CLoggingManager::CLoggingManager() {
    m_writer.create(this);
    registerBuiltInFactories();
}

CLoggingManager::~CLoggingManager() {
    if (m_queued.load()) {
        // The writer has to finish before shutdown, because its last drain still dispatches
        // through the routes and appenders that shutdown destroys.
        m_writer.requestStop();
        if (m_writerRunning)
            m_writer.join();
    }
    shutdown();
    m_writer.close();
}

void CLoggingManager::registerFactory(const std::string& typeName,
                                      std::unique_ptr<IAppenderFactory> factory) {
    system::CCriticalSectionLock lock(m_lock);
    for (const auto& entry : m_factories) {
        if (entry.first == typeName)
            throwLoggingError("Duplicate appender type name: " + typeName);
    }
    m_factories.emplace_back(typeName, std::move(factory));
}

void CLoggingManager::registerLogger(CLogger* logger) {
    system::CCriticalSectionLock lock(m_lock);
    m_loggers.push_back(logger);
    m_routes[logger] = {&m_startupBuffer};
    // A logger made after the configuration (a function-local static, a late library) is
    // bound at once, so its records reach the configured appenders, not the start-up buffer.
    if (m_bound) {
        // A failed binding must not escape into the logger's constructor; the logger falls back to
        // the start-up buffer.
        try {
            bindLogger(logger);
        } catch (...) {
            m_routes[logger] = {&m_startupBuffer};
        }
    }
    logger->m_manager.store(this, std::memory_order_release);
}

void CLoggingManager::unregisterLogger(CLogger* logger) noexcept {
    system::CCriticalSectionLock lock(m_lock);
    m_loggers.erase(std::remove(m_loggers.begin(), m_loggers.end(), logger), m_loggers.end());
    m_routes.erase(logger);
    logger->m_manager.store(nullptr);
}

void CLoggingManager::post(std::shared_ptr<CLoggingItem> item) noexcept {
    if (!item)
        return;
    if (m_queued.load(std::memory_order_acquire)) {
        try {
            // Turns 0, 1, 2, 3, 4 go to queues 0, 1, 2, 3, 0. The counter may wrap, since 2^32 is
            // a multiple of 4 and the rotation continues unbroken.
            const uint32_t turn = m_turn.fetch_add(1);
            m_queues[turn % 4].push(std::move(item));
        } catch (...) {
            countDroppedRecord();
        }
        return;
    }
    dispatch(*item);
}

void CLoggingManager::dispatch(const CLoggingItem& item) noexcept {
    try {
        system::CCriticalSectionLock lock(m_lock);
        const std::vector<IAppender*>& route = m_routes[item.logger];
        for (IAppender* appender : route) {
            if (item.level < appender->level())
                continue;
            // Caught for each appender, so one that fails does not keep the record from the rest
            // of the route; a record failing in two appenders adds two to the count.
            try {
                appender->append(item.text.get(), static_cast<size_t>(item.length));
            } catch (...) {
                countDroppedRecord();
            }
        }
    } catch (...) {
        countDroppedRecord();
    }
}

void CLoggingManager::routeAllToBuffer() {
    m_routes.clear();
    for (CLogger* logger : m_loggers)
        m_routes[logger] = {&m_startupBuffer};
}

// The pointer is good only until the next configure or shutdown, which destroy the appenders; the
// lock does not outlast the call.
IAppender* CLoggingManager::findAppender(const std::string& name) const {
    system::CCriticalSectionLock lock(m_lock);
    for (const auto& slot : m_appenders) {
        if (slot.name == name)
            return slot.appender.get();
    }
    return nullptr;
}

void CLoggingManager::setFallbackSink(CSystemAppender::Sink sink) {
    system::CCriticalSectionLock lock(m_lock);
    m_fallbackSink = std::move(sink);
}

void CLoggingManager::shutdown() {
    system::CCriticalSectionLock lock(m_lock);
    if (m_shutDown.load())
        return;
    m_bound = false;
    routeAllToBuffer();
    if (!m_startupBuffer.empty()) {
        try {
            CSystemAppender fallback("FailAppender", LEVEL_DEBUG, m_baseFolder, m_fallbackSink);
            m_startupBuffer.flushTo(fallback);
        } catch (...) {
            m_startupBuffer.take();
        }
    }
    // Loggers can outlive the manager, and a null pointer keeps their later log calls and
    // destructors from reaching it.
    for (CLogger* logger : m_loggers)
        logger->m_manager.store(nullptr);
    m_loggers.clear();
    m_routes.clear();
    m_entries.clear();
    m_appenders.clear();
    m_factories.clear();
    m_shutDown.store(true);
}

void CLoggingManager::startWriter() {
    m_queued.store(true);
    m_writer.resume();
    m_writerRunning = true;
}

int32_t CLoggingManager::run() {
    uint32_t count = 0;
    for (;;) {
        // Read before draining, so that one more drain follows a stop request and can pick up
        // records posted ahead of it.
        const bool stop = m_writer.stopRequested();
        drain(count);
        if (stop)
            return 0;
        m_writer.waitForStop(std::chrono::milliseconds(10));
    }
}

void CLoggingManager::drain(uint32_t& count) {
    std::shared_ptr<CLoggingItem> item;
    // Ends at the first empty queue even if others hold records, because the next record in order
    // belongs to this one. count lives in run between calls; restarting it at 0 could leave the
    // reader on the wrong queue.
    while (m_queues[count % 4].pop(item)) {
        ++count;
        dispatch(*item);
        item.reset();
    }
}

}  // namespace kel::base::logging
