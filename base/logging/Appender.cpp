/*
 * Takes log text into a bounded memory buffer, the system log or the console. The buffer collects
 * text under a lock until it is flushed to another appender or taken as a string.
 */
#include "base/logging/Appender.h"

#include <syslog.h>

#include <cstdio>
#include <cstring>

namespace kel::base::logging {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Stops at a zero byte before the given length; null text counts as empty.
size_t textLength(const char* text, size_t length) {
    return text ? ::strnlen(text, length) : 0;
}

}  // namespace

// Counts back over lead bytes, so no character is cut: keeping 2 of "aéb" stops at the first byte
// of "é" and leaves "éb". Shorter text is unchanged.
void keepLastChars(std::string& text, size_t count) {
    if (count == 0) {
        text.clear();
        return;
    }
    size_t pos = text.size();
    size_t chars = 0;
    while (pos > 0) {
        --pos;
        if (!isContinuation(static_cast<unsigned char>(text[pos])) && ++chars == count)
            break;
    }
    if (chars == count)
        text.erase(0, pos);
}

void CBufferAppender::append(const char* text, size_t length) {
    const size_t n = textLength(text, length);
    system::CCriticalSectionLock lock(m_lock);
    // Checked before appending, so the newest text is always kept whole.
    if (m_text.size() + n > MAX_BYTES)
        keepLastChars(m_text, KEEP_CHARS);
    m_text.append(text, n);
}

std::string CBufferAppender::text() const {
    system::CCriticalSectionLock lock(m_lock);
    return m_text;
}

bool CBufferAppender::empty() const {
    system::CCriticalSectionLock lock(m_lock);
    return m_text.empty();
}

// Cleared only after the target returns, so text is kept if it throws. The lock is held
// throughout.
void CBufferAppender::flushTo(IAppender& target) {
    system::CCriticalSectionLock lock(m_lock);
    if (m_text.empty())
        return;
    target.append(m_text.c_str(), m_text.size());
    m_text.clear();
}

std::string CBufferAppender::take() {
    system::CCriticalSectionLock lock(m_lock);
    std::string out;
    out.swap(m_text);
    return out;
}

CSystemAppender::CSystemAppender(std::string name, int32_t level, std::string baseFolder, Sink sink)
    : IAppender(std::move(name), level, std::move(baseFolder)), m_sink(std::move(sink)) {
    // With a sink the system log is never opened, nor closed later.
    if (!m_sink) {
        ::openlog("VostraZevaz", LOG_PID, LOG_USER);
        m_open = true;
    }
}

CSystemAppender::~CSystemAppender() {
    if (m_open)
        ::closelog();
}

void CSystemAppender::append(const char* text, size_t length) {
    const size_t n = textLength(text, length);
    if (m_sink) {
        m_sink(std::string(text, n));
        return;
    }
    ::syslog(LOG_ERR, "%.*s", static_cast<int>(n), text);
    std::fwrite(text, 1, n, stderr);
    std::fflush(stderr);
}

void CConsoleAppender::append(const char* text, size_t length) {
    const size_t n = textLength(text, length);
    std::fwrite(text, 1, n, stdout);
    std::fputc('\n', stdout);
}

}  // namespace kel::base::logging
