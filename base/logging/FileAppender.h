#pragma once

#include "base/logging/Appender.h"
#include "base/system/Files.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kel::base::logging {

// Writes records to one file, appended or from an emptied file ("truncate").
class CFileAppender : public IAppender {
public:
    using IAppender::IAppender;
    ~CFileAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    void append(const char* text, size_t length) override;

    // Sets the file options and opens the named file (what configure does with the
    // attributes it reads).
    void configureFile(const std::string& fileName, const std::string& owner,
                       const std::string& group, bool truncate);
    // Opens the path as the current file; the empty path closes it. On failure the previous
    // file stays current and EOSError goes to the caller.
    void openFile(const std::string& path);
    std::string fullFileName() const;

    const std::string& filePart() const noexcept { return m_filePart; }
    const std::string& directoryPart() const noexcept { return m_directoryPart; }
    bool truncate() const noexcept { return m_truncate; }
    bool hasFile() const;

protected:
    void readFileOptions(const xml::CXmlElem& element);
    void setFileName(const std::string& fileName);
    void writeFileConfig(xml::CXmlWriter& writer);
    // Writes one record to the current file; a failed write goes to standard error.
    void writeRecord(const char* text, size_t length);

    std::string m_filePart;
    std::string m_directoryPart;
    std::string m_owner;
    std::string m_group;
    mutable system::CCriticalSection m_lock;
    std::unique_ptr<CFile> m_file;
    bool m_truncate = false;
};

// A file appender whose file name carries a UTC stamp: at every multiple of the interval,
// counted from 1970-01-01 00:00:00 UTC, it switches to a new file and, when asked, deletes
// its files whose stamp is older than the clean-up period.
class CRollupFileAppender : public CFileAppender {
public:
    CRollupFileAppender(std::string name, int32_t level, std::string baseFolder);

    void configure(const xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    void append(const char* text, size_t length) override;

    // What configure does with the attributes it reads; an empty cleanup text turns the
    // clean-up off.
    void configureRollup(const std::string& fileName, const std::string& every,
                         const std::string& cleanup, const std::string& owner,
                         const std::string& group, bool truncate);
    // Sets the interval from an "every" text and the next roll time from now.
    void parseEvery(const std::string& value);
    // The template with each "%1" replaced by the stamp of the time text.
    static std::string makeLogFileName(const std::string& nameTemplate,
                                       const std::string& timeText);
    // True when the name is one the template makes for some stamp; gives the stamp's time.
    static bool matchLogFileName(const std::string& nameTemplate, const std::string& name,
                                 int64_t& stampSeconds);
    void cleanupOldLogs();

    int64_t intervalMs() const noexcept { return m_intervalMs; }
    int64_t cleanupPeriodMs() const noexcept { return m_cleanupMs; }
    bool cleanupOn() const noexcept { return m_cleanupOn; }
    const std::string& everyText() const noexcept { return m_everyText; }
    std::string nextRollTime() const;

private:
    // Reads "<number><d|h|m>" into milliseconds; raises with the given kind of parameter.
    static int64_t parseInterval(const std::string& value, const char* what);
    void setCleanup(const std::string& value);
    void cleanupOff();
    void openFirstFile(const std::string& fileName);
    std::string filePrefix() const;

    std::string m_everyText;
    std::string m_cleanupText;
    int64_t m_nextRoll = 0;  // seconds since 1970; 0 before configure
    int64_t m_intervalMs = 0;
    int64_t m_cleanupMs = 0;
    bool m_cleanupOn = false;
};

class CFileAppenderFactory : public IAppenderFactory {
public:
    std::unique_ptr<IAppender> create(const std::string& name, int32_t level,
                                      const std::string& baseFolder) override {
        return std::make_unique<CFileAppender>(name, level, baseFolder);
    }
};

class CRollupFileAppenderFactory : public IAppenderFactory {
public:
    std::unique_ptr<IAppender> create(const std::string& name, int32_t level,
                                      const std::string& baseFolder) override {
        return std::make_unique<CRollupFileAppender>(name, level, baseFolder);
    }
};

}  // namespace kel::base::logging
