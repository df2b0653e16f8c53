#pragma once

#include "base/config/Configurable.h"
#include "base/system/CriticalSection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kel::base::logging {

// One log output. Records arrive finished: NUL-terminated, the length excluding the NUL.
class IAppender : public config::IConfigurable {
public:
    IAppender(std::string name, int32_t level, std::string baseFolder)
        : m_baseFolder(std::move(baseFolder)), m_name(std::move(name)), m_level(level) {}
    IAppender(const IAppender&) = delete;
    IAppender& operator=(const IAppender&) = delete;

    virtual void append(const char* text, size_t length) = 0;

    const std::string& name() const noexcept { return m_name; }
    int32_t level() const noexcept { return m_level; }
    const std::string& baseFolder() const noexcept { return m_baseFolder; }

protected:
    std::string m_baseFolder;
    std::string m_name;
    int32_t m_level;
};

class IAppenderFactory {
public:
    virtual ~IAppenderFactory() = default;
    virtual std::unique_ptr<IAppender> create(const std::string& name, int32_t level,
                                              const std::string& baseFolder) = 0;
};

// Holds records in memory while no configuration is in force; keeps about one megabyte.
class CBufferAppender : public IAppender {
public:
    static constexpr size_t MAX_BYTES = 0xFFFFF;
    static constexpr size_t KEEP_CHARS = 0x80000;

    CBufferAppender(std::string name, int32_t level, std::string baseFolder)
        : IAppender(std::move(name), level, std::move(baseFolder)) {
        m_text.reserve(256);
    }
    void configure(const xml::CXmlElem&) override {}
    void reset() override {}
    void writeConfig(xml::CXmlWriter&) override {}
    void append(const char* text, size_t length) override;

    std::string text() const;
    bool empty() const;
    // Hands the whole text to the target in one call and empties the buffer.
    void flushTo(IAppender& target);
    // Takes the whole text out.
    std::string take();

private:
    mutable system::CCriticalSection m_lock;
    std::string m_text;
};

// Reports text that never reached a log file: to the system log (ident "VostraZevaz", error
// level) and to the standard error stream. A sink replaces both (tests).
class CSystemAppender : public IAppender {
public:
    using Sink = std::function<void(const std::string&)>;

    CSystemAppender(std::string name, int32_t level, std::string baseFolder, Sink sink = {});
    ~CSystemAppender() override;
    void configure(const xml::CXmlElem&) override {}
    void reset() override {}
    void writeConfig(xml::CXmlWriter&) override {}
    void append(const char* text, size_t length) override;

private:
    Sink m_sink;
    bool m_open = false;
};

// Prints each record on the standard output.
class CConsoleAppender : public IAppender {
public:
    using IAppender::IAppender;
    void configure(const xml::CXmlElem&) override {}
    void reset() override {}
    void writeConfig(xml::CXmlWriter&) override {}
    void append(const char* text, size_t length) override;
};

class CConsoleAppenderFactory : public IAppenderFactory {
public:
    std::unique_ptr<IAppender> create(const std::string& name, int32_t level,
                                      const std::string& baseFolder) override {
        return std::make_unique<CConsoleAppender>(name, level, baseFolder);
    }
};

// Cuts a UTF-8 text to its last `count` characters (counted by lead bytes).
void keepLastChars(std::string& text, size_t count);

}  // namespace kel::base::logging
