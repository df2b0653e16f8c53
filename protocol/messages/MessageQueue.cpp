#include "protocol/messages/MessageQueue.h"

namespace Zevaz {

using kel::base::system::CCriticalSectionLock;

CMessageQueue::~CMessageQueue() {
    CCriticalSectionLock lock(m_lock);
    while (!m_messages.empty())
        m_messages.pop_front();
}

void CMessageQueue::pushBack(std::unique_ptr<CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(m_lock);
    m_messages.push_back(std::move(message));
}

void CMessageQueue::pushFront(std::unique_ptr<CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(m_lock);
    m_messages.push_front(std::move(message));
}

bool CMessageQueue::isEmpty() const {
    CCriticalSectionLock lock(m_lock);
    return m_messages.empty();
}

CMessage* CMessageQueue::front() const {
    CCriticalSectionLock lock(m_lock);
    return m_messages.empty() ? nullptr : m_messages.front().get();
}

std::unique_ptr<CMessage> CMessageQueue::popFront() {
    CCriticalSectionLock lock(m_lock);
    return popFrontUnlocked();
}

std::unique_ptr<CMessage> CMessageQueue::popFrontUnlocked() {
    if (m_messages.empty())
        return nullptr;
    std::unique_ptr<CMessage> message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

std::size_t CMessageQueue::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_messages.size();
}

}  // namespace Zevaz
