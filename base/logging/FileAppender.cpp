#include "base/logging/FileAppender.h"

#include "base/logging/LogClock.h"
#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"

#include <cstdio>
#include <cstring>

namespace kel::base::logging {

namespace {

CStringUtf8 toText(const std::string& s) {
    return CStringUtf8(s.data(), s.size());
}
std::string toStd(const CStringUtf8& s) {
    return std::string(s.c_str(), s.byteSize());
}

void reportToStderr(const char* what, const char* text, size_t length) {
    if (what) {
        std::fputs(what, stderr);
        std::fputc('\n', stderr);
    }
    std::fwrite(text, 1, length, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

constexpr size_t STAMP_LENGTH = 19;

bool isStamp(const char* s) {
    for (size_t i = 0; i < STAMP_LENGTH; ++i) {
        const char c = s[i];
        switch (i) {
            case 4:
            case 7:
            case 13:
            case 16:
                if (c != '-')
                    return false;
                break;
            case 10:
                if (c != '_')
                    return false;
                break;
            default:
                if (c < '0' || c > '9')
                    return false;
        }
    }
    return true;
}

// A template as literal runs and stamp slots ("%1"); "%x" stands for x, a final "%" for
// nothing.
struct TemplatePiece {
    bool slot;
    std::string literal;
};

std::vector<TemplatePiece> compileTemplate(const std::string& nameTemplate) {
    std::vector<TemplatePiece> pieces;
    auto literal = [&pieces](char c) {
        if (pieces.empty() || pieces.back().slot)
            pieces.push_back({false, std::string()});
        pieces.back().literal.push_back(c);
    };
    for (size_t i = 0; i < nameTemplate.size(); ++i) {
        const char c = nameTemplate[i];
        if (c != '%') {
            literal(c);
        } else if (i + 1 < nameTemplate.size()) {
            ++i;
            if (nameTemplate[i] == '1')
                pieces.push_back({true, std::string()});
            else
                literal(nameTemplate[i]);
        }
    }
    return pieces;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CFileAppender

CFileAppender::~CFileAppender() = default;

bool CFileAppender::hasFile() const {
    system::CCriticalSectionLock lock(m_lock);
    return m_file != nullptr;
}

void CFileAppender::setFileName(const std::string& fileName) {
    CStringUtf8 file;
    const CStringUtf8 directory = splitDirectoryAndFile(toText(fileName), file);
    m_directoryPart = toStd(directory);
    m_filePart = toStd(file);
}

void CFileAppender::configureFile(const std::string& fileName, const std::string& owner,
                                  const std::string& group, bool truncate) {
    m_owner = owner;
    m_group = group;
    m_truncate = truncate;
    setFileName(fileName);
    openFile(fileName);
}

void CFileAppender::readFileOptions(const xml::CXmlElem& element) {
    m_owner = element.hasAttribute("owner") ? toStd(xmlNodeText(element.attribute("owner")))
                                            : std::string();
    m_group = element.hasAttribute("group") ? toStd(xmlNodeText(element.attribute("group")))
                                            : std::string();
    m_truncate =
        element.hasAttribute("truncate") && xmlNodeText(element.attribute("truncate")) == "true";
}

void CFileAppender::configure(const xml::CXmlElem& element) {
    system::CCriticalSectionLock lock(m_lock);
    readFileOptions(element);
    const std::string fileName = toStd(xmlNodeText(element.attribute("file-name")));
    setFileName(fileName);
    openFile(fileName);
}

void CFileAppender::writeFileConfig(xml::CXmlWriter& writer) {
    writer.writeAttribute("file-name", toText(fullFileName()));
    if (!m_owner.empty())
        writer.writeAttribute("owner", toText(m_owner));
    if (!m_group.empty())
        writer.writeAttribute("group", toText(m_group));
    if (m_truncate)
        writer.writeAttribute("truncate", "true");
}

void CFileAppender::writeConfig(xml::CXmlWriter& writer) {
    system::CCriticalSectionLock lock(m_lock);
    writeFileConfig(writer);
}

void CFileAppender::reset() {
    system::CCriticalSectionLock lock(m_lock);
    m_filePart.clear();
    m_file.reset();
}

void CFileAppender::openFile(const std::string& path) {
    system::CCriticalSectionLock lock(m_lock);
    if (path.empty()) {
        m_file.reset();
        return;
    }
    const bool asGiven =
        path[0] == '/' || path.find(':') != std::string::npos || m_baseFolder.empty();
    const std::string full = asGiven ? path : m_baseFolder + "/" + path;
    auto file = std::make_unique<CFile>();
    // Truncate empties the file so no stale tail of an older run is left behind.
    const int32_t flags = CFile::kWriteOnly | CFile::kCreate | CFile::kBinary |
                          (m_truncate ? CFile::kTruncate : CFile::kAppend);
    file->open(toText(full), flags, 0600);
    m_file = std::move(file);
}

std::string CFileAppender::fullFileName() const {
    return m_directoryPart.empty() ? m_filePart : m_directoryPart + "/" + m_filePart;
}

void CFileAppender::writeRecord(const char* text, size_t length) {
    if (!m_file)
        return;
    try {
        size_t done = 0;
        while (done < length) {
            const size_t n = m_file->write(text + done, length - done);
            if (n == 0) {
                reportToStderr("Write to file: no progress", text, length);
                return;
            }
            done += n;
        }
    } catch (const EOSError& e) {
        reportToStderr(e.what(), text, length);
    }
}

void CFileAppender::append(const char* text, size_t length) {
    system::CCriticalSectionLock lock(m_lock);
    writeRecord(text, length);
}

// ---------------------------------------------------------------------------------------
// CRollupFileAppender

CRollupFileAppender::CRollupFileAppender(std::string name, int32_t level, std::string baseFolder)
    : CFileAppender(std::move(name), level, std::move(baseFolder)) {}

int64_t CRollupFileAppender::parseInterval(const std::string& value, const char* what) {
    const std::string message =
        "CRollupFileAppender: '" + value + "' is invalid " + what + " param";
    const CStringUtf8 t = toText(value).trimmed();
    if (t.isEmpty() || !t.isAscii())
        throwLoggingError(message);
    int64_t unit = 0;
    switch (t.c_str()[t.byteSize() - 1]) {
        case 'd':
            unit = 86400000;
            break;
        case 'h':
            unit = 3600000;
            break;
        case 'm':
            unit = 60000;
            break;
        default:
            throwLoggingError(message);
    }
    const uint32_t number = CStringUtf8(t.c_str(), t.byteSize() - 1).toUInt32(10);
    const int64_t interval =
        static_cast<int64_t>(static_cast<double>(number) * (unit / 1000) * 1000.0);
    if (interval < 60000)
        throwLoggingError(message);
    return interval;
}

void CRollupFileAppender::parseEvery(const std::string& value) {
    m_intervalMs = parseInterval(value, "every");
    m_everyText = toStd(toText(value).trimmed());
    const int64_t period = m_intervalMs / 1000;
    const int64_t now = logUtcSeconds();
    m_nextRoll = (now / period + 1) * period;
}

std::string CRollupFileAppender::nextRollTime() const {
    return m_nextRoll > 0 ? utcText(m_nextRoll) : std::string("0000-00-00 00:00:00");
}

std::string CRollupFileAppender::filePrefix() const {
    return m_directoryPart.empty() ? std::string() : m_directoryPart + "/";
}

void CRollupFileAppender::configureRollup(const std::string& fileName, const std::string& every,
                                          const std::string& cleanup, const std::string& owner,
                                          const std::string& group, bool truncate) {
    system::CCriticalSectionLock lock(m_lock);
    m_owner = owner;
    m_group = group;
    m_truncate = truncate;
    parseEvery(every);
    if (cleanup.empty())
        cleanupOff();
    else
        setCleanup(cleanup);
    openFirstFile(fileName);
}

void CRollupFileAppender::cleanupOff() {
    m_cleanupMs = 0;
    m_cleanupText.clear();
    m_cleanupOn = false;
}

void CRollupFileAppender::setCleanup(const std::string& value) {
    m_cleanupMs = parseInterval(value, "logsCleanupPeriod");
    m_cleanupText = toStd(toText(value).trimmed());
    m_cleanupOn = true;
}

void CRollupFileAppender::openFirstFile(const std::string& fileName) {
    setFileName(fileName);
    if (m_filePart.find("%1") == std::string::npos)
        throwLoggingError("Rollup file name must contains template part '%1' for timestamp.");
    // The first file carries the configuration time; later ones the interval boundaries.
    openFile(filePrefix() + makeLogFileName(m_filePart, utcText(logUtcSeconds())));
}

void CRollupFileAppender::configure(const xml::CXmlElem& element) {
    system::CCriticalSectionLock lock(m_lock);
    readFileOptions(element);
    parseEvery(toStd(xmlNodeText(element.attribute("every"))));
    if (element.hasAttribute("logs-cleanup-period"))
        setCleanup(toStd(xmlNodeText(element.attribute("logs-cleanup-period"))));
    else
        cleanupOff();
    openFirstFile(toStd(xmlNodeText(element.attribute("file-name"))));
}

void CRollupFileAppender::writeConfig(xml::CXmlWriter& writer) {
    system::CCriticalSectionLock lock(m_lock);
    writeFileConfig(writer);
    writer.writeAttribute("every", toText(m_everyText));
    if (m_cleanupOn)
        writer.writeAttribute("logs-cleanup-period", toText(m_cleanupText));
}

void CRollupFileAppender::reset() {
    system::CCriticalSectionLock lock(m_lock);
    CFileAppender::reset();
    parseEvery("1d");
    cleanupOff();
}

std::string CRollupFileAppender::makeLogFileName(const std::string& nameTemplate,
                                                 const std::string& timeText) {
    std::string stamp = timeText;
    for (char& c : stamp) {
        if (c == ' ')
            c = '_';
        else if (c == ':')
            c = '-';
    }
    std::string out;
    out.reserve(nameTemplate.size() + stamp.size());
    for (const TemplatePiece& piece : compileTemplate(nameTemplate))
        out += piece.slot ? stamp : piece.literal;
    return out;
}

bool CRollupFileAppender::matchLogFileName(const std::string& nameTemplate, const std::string& name,
                                           int64_t& stampSeconds) {
    const std::vector<TemplatePiece> pieces = compileTemplate(nameTemplate);
    size_t pos = 0;
    std::string stamp;
    for (const TemplatePiece& piece : pieces) {
        if (!piece.slot) {
            if (name.compare(pos, piece.literal.size(), piece.literal) != 0)
                return false;
            pos += piece.literal.size();
            continue;
        }
        if (name.size() - pos < STAMP_LENGTH || !isStamp(name.c_str() + pos))
            return false;
        const std::string here = name.substr(pos, STAMP_LENGTH);
        if (!stamp.empty() && here != stamp)
            return false;
        stamp = here;
        pos += STAMP_LENGTH;
    }
    if (pos != name.size() || stamp.empty())
        return false;
    std::string text = stamp;
    text[10] = ' ';
    text[13] = ':';
    text[16] = ':';
    return parseUtcText(text.c_str(), text.size(), stampSeconds);
}

void CRollupFileAppender::cleanupOldLogs() {
    const CStringUtf8 directory =
        makeAbsolutePath(toText(m_directoryPart.empty() ? std::string(".") : m_directoryPart));
    const int64_t now = logUtcSeconds();
    std::vector<CStringUtf8> doomed;
    for (CDirectoryIterator it = openDirectory(directory); !it.name().isEmpty(); it.next()) {
        int64_t stampSeconds = 0;
        if (!matchLogFileName(m_filePart, toStd(it.name()), stampSeconds))
            continue;
        if ((now - stampSeconds) * 1000 >= m_cleanupMs)
            doomed.push_back(it.name());
    }
    for (const CStringUtf8& name : doomed)
        deleteFileInDirectory(directory, name);
}

void CRollupFileAppender::append(const char* text, size_t length) {
    system::CCriticalSectionLock lock(m_lock);
    if (m_intervalMs > 0) {
        try {
            const int64_t period = m_intervalMs / 1000;
            while (logUtcSeconds() >= m_nextRoll) {
                if (m_cleanupOn)
                    cleanupOldLogs();
                openFile(filePrefix() + makeLogFileName(m_filePart, utcText(m_nextRoll)));
                m_nextRoll += period;
            }
        } catch (const EOSError& e) {
            // The previous file stays current; the next record tries the switch again.
            reportToStderr(e.what(), text, length);
        }
    }
    writeRecord(text, length);
}

}  // namespace kel::base::logging
