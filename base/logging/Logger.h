#pragma once

#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/StringUtf8.h"

namespace kel::base::logging {

// Record levels. A record reaches an appender when its level is at least the appender's;
// a logger's level is the threshold callers test before they build anything.
constexpr int32_t LEVEL_DEBUG = 0;
constexpr int32_t LEVEL_INFO = 1;
constexpr int32_t LEVEL_WARN = 2;
constexpr int32_t LEVEL_ERROR = 3;
constexpr int32_t LEVEL_FATAL = 4;
constexpr int32_t LEVEL_NONE = 5;  // threshold only

class CLoggingManager;

namespace detail {

// Appends one piece of a message. Texts are copied as bytes; numbers in C-locale decimal.
inline void appendPart(std::string& out, const char* text) {
    if (text)
        out.append(text);
}
inline void appendPart(std::string& out, std::string_view text) {
    out.append(text);
}
inline void appendPart(std::string& out, const std::string& text) {
    out.append(text);
}
inline void appendPart(std::string& out, char c) {
    out.push_back(c);
}
inline void appendPart(std::string& out, bool value) {
    out.append(value ? "true" : "false");
}
inline void appendPart(std::string& out, double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                        !std::is_same_v<T, char>,
                                    int> = 0>
inline void appendPart(std::string& out, T value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}
inline void appendPart(std::string& out, const CStringUtf8& text) {
    out.append(text.c_str(), text.byteSize());
}

}  // namespace detail

// A named source of records. Static objects of one source area, e.g.
//   static CLogger s_log("CDM.ServerCB");
//   KEL_LOG_INFO(s_log, "Connected to ", host, ":", port);
// Holds only its name and its level; routes and appenders belong to the manager.
// A logger made after the logging configuration is bound to it at once.
class CLogger {
public:
    explicit CLogger(const char* name);
    // Registers with a given manager instead of the process-wide one (tests, tools).
    CLogger(const char* name, CLoggingManager& manager);
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    const std::string& name() const noexcept { return m_name; }
    int32_t level() const noexcept { return m_level.load(std::memory_order_relaxed); }
    void setLevel(int32_t level) noexcept { m_level.store(level, std::memory_order_relaxed); }
    bool isEnabled(int32_t level) const noexcept { return this->level() <= level; }

    // Builds and writes one record; never throws. The level is not tested here: callers
    // test isEnabled first (the KEL_LOG_* macros do). Text is NUL-terminated UTF-8.
    void log(int32_t level, const char* text) noexcept;
    void log(int32_t level, const char* text, size_t length) noexcept;
    void log(int32_t level, std::string_view text) noexcept {
        log(level, text.data(), text.size());
    }
    void log(int32_t level, const CStringUtf8& text) noexcept {
        log(level, text.c_str(), text.byteSize());
    }

    // Concatenates the parts into one message (256 bytes reserved) and logs it.
    template <class... Parts>
    void logParts(int32_t level, const Parts&... parts) noexcept {
        try {
            std::string message;
            message.reserve(256);
            (detail::appendPart(message, parts), ...);
            log(level, message.data(), message.size());
        } catch (...) {
            countDropped();
        }
    }

private:
    void countDropped() noexcept;

    std::string m_name;
    std::atomic<int32_t> m_level{LEVEL_INFO};
    friend class CLoggingManager;
    std::atomic<CLoggingManager*> m_manager{nullptr};
};

}  // namespace kel::base::logging

// Every form tests the logger's level first and evaluates none of the parts when the
// record would not be written.
#define KEL_LOG(logger, lvl, ...)                  \
    do {                                           \
        if ((logger).isEnabled(lvl))               \
            (logger).logParts((lvl), __VA_ARGS__); \
    } while (0)
#define KEL_LOG_DEBUG(logger, ...) KEL_LOG(logger, ::kel::base::logging::LEVEL_DEBUG, __VA_ARGS__)
#define KEL_LOG_INFO(logger, ...) KEL_LOG(logger, ::kel::base::logging::LEVEL_INFO, __VA_ARGS__)
#define KEL_LOG_WARN(logger, ...) KEL_LOG(logger, ::kel::base::logging::LEVEL_WARN, __VA_ARGS__)
#define KEL_LOG_ERROR(logger, ...) KEL_LOG(logger, ::kel::base::logging::LEVEL_ERROR, __VA_ARGS__)
#define KEL_LOG_FATAL(logger, ...) KEL_LOG(logger, ::kel::base::logging::LEVEL_FATAL, __VA_ARGS__)
