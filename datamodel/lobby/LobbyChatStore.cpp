/*
 * Keeps the lobby's chat lines in a bounded queue and works out when the player may send again.
 * Received lines are checked against the last one kept, numbered by a running count of dropped
 * lines, and counted as unread unless they are the player's own. That part runs under a lock; the
 * send times are used without it and so belong to one thread.
 */
#include "datamodel/lobby/LobbyChatStore.h"

#include <cstring>

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

namespace {

constexpr std::size_t kFloodCount = 4;
constexpr double kFloodSpanSeconds = 8.0;
constexpr double kFloodLockSeconds = 900.0;

bool sameLine(const CChatMessageInfo& a, const CChatMessageInfo& b) {
    return a.level == b.level && a.authorId == b.authorId && a.author == b.author &&
           a.creationTime == b.creationTime && a.message == b.message && a.color == b.color &&
           a.messageType == b.messageType;
}

// Byte order of the two texts: the date-time texts sort as their times do.
int compareBytes(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b) {
    // The shorter text sorts first when the common part is equal: 12:00 comes before 12:00:01.
    const std::size_t common = std::min(a.byteSize(), b.byteSize());
    const int byBytes = std::memcmp(a.c_str(), b.c_str(), common);
    if (byBytes != 0)
        return byBytes;
    return a.byteSize() < b.byteSize() ? -1 : (a.byteSize() > b.byteSize() ? 1 : 0);
}

}  // namespace

CLobbyChatStore::CLobbyChatStore(const IModelClock& clock) : m_clock(clock) {}

void CLobbyChatStore::setPlayerIdSource(PlayerIdSource source) {
    CCriticalSectionLock lock(m_lock);
    m_playerId = std::move(source);
}

void CLobbyChatStore::appendMessage(const CChatMessageInfo& message) {
    CCriticalSectionLock lock(m_lock);
    if (!m_messages.empty()) {
        const CChatMessageInfo& last = m_messages.back();
        // Only a strictly earlier time is refused, so different lines of the same second are both
        // kept.
        if (compareBytes(last.creationTime, message.creationTime) > 0 || sameLine(last, message))
            return;
    }
    m_messages.push_back(message);
    // After 1001 accepted lines the first is gone, m_dropped is 1, and the line with index 1 is
    // now at the front.
    if (m_messages.size() > kMaxMessages) {
        m_messages.pop_front();
        ++m_dropped;
    }
    const std::uint32_t self = m_playerId ? m_playerId() : 0;
    if (message.authorId != self)
        ++m_unread;
}

CChatMessageInfo CLobbyChatStore::getMessage(std::uint32_t index) const {
    CCriticalSectionLock lock(m_lock);
    // The first test must come first: the unsigned subtraction would wrap for an index already
    // dropped.
    if (index < m_dropped || index - m_dropped >= m_messages.size())
        return CChatMessageInfo();
    return m_messages[index - m_dropped];
}

std::uint32_t CLobbyChatStore::messageCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_dropped + static_cast<std::uint32_t>(m_messages.size());
}

std::uint32_t CLobbyChatStore::firstMessageIndex() const {
    CCriticalSectionLock lock(m_lock);
    return m_dropped;
}

std::vector<CChatMessageInfo> CLobbyChatStore::getMessages(std::uint32_t from) const {
    CCriticalSectionLock lock(m_lock);
    const std::size_t skip = from > m_dropped ? from - m_dropped : 0;
    if (skip >= m_messages.size())
        return {};
    return std::vector<CChatMessageInfo>(m_messages.begin() + static_cast<std::ptrdiff_t>(skip),
                                         m_messages.end());
}

std::int32_t CLobbyChatStore::unreadCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_unread;
}

void CLobbyChatStore::resetUnreadCount() {
    CCriticalSectionLock lock(m_lock);
    m_unread = 0;
}

std::uint32_t CLobbyChatStore::chatWaitSeconds() const {
    if (m_sentTimes.size() < kFloodCount)
        return 0;
    // Sends at 0, 2, 5 and 7 seconds span 7, so the lock applies; at 100 seconds, 900 - 93 = 807
    // remain.
    const double span = static_cast<double>(m_sentTimes.back() - m_sentTimes.front()) / 1000.0;
    if (span > kFloodSpanSeconds)
        return 0;
    const double remaining =
        kFloodLockSeconds - static_cast<double>(m_clock.nowMs() - m_sentTimes.back()) / 1000.0;
    // Fractions are cut off, so the wait reads 0 during the last second.
    return remaining > 0 ? static_cast<std::uint32_t>(remaining) : 0;
}

bool CLobbyChatStore::canSendChat() const {
    return chatWaitSeconds() == 0;
}

void CLobbyChatStore::noteChatSent() {
    m_sentTimes.push_back(m_clock.nowMs());
    // Keeps just the four latest sends, so front to back is the span to test.
    while (m_sentTimes.size() > kFloodCount)
        m_sentTimes.pop_front();
}

}  // namespace Zevaz::cdm
