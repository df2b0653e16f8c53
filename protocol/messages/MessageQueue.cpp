/*
 * Passes owned messages between threads through a list guarded by one mutex and one condition
 * variable. Both push forms go through a common routine that refuses null or late messages, and
 * both locked pops share one unlocked helper. Closing ends pushes but lets readers drain what is
 * left.
 */
#include "protocol/messages/MessageQueue.h"

namespace Zevaz {

using Lock = std::lock_guard<std::mutex>;

CMessageQueue::~CMessageQueue() {
    Lock lock(m_lock);
    while (!m_messages.empty())
        m_messages.pop_front();
}

bool CMessageQueue::push(std::unique_ptr<CMessage> message, bool atFront) {
    if (!message)
        return false;
    {
        Lock lock(m_lock);
        if (m_closed)
            return false;  // the message is destroyed after the lock is released
        if (atFront)
            m_messages.push_front(std::move(message));
        else
            m_messages.push_back(std::move(message));
    }
    // Signalled after the inner block has released the mutex, so the woken thread need not block
    // on it at once. One message can satisfy one waiter, hence notify_one.
    m_arrived.notify_one();
    return true;
}

bool CMessageQueue::pushBack(std::unique_ptr<CMessage> message) {
    return push(std::move(message), false);
}

bool CMessageQueue::pushFront(std::unique_ptr<CMessage> message) {
    return push(std::move(message), true);
}

bool CMessageQueue::isEmpty() const {
    Lock lock(m_lock);
    return m_messages.empty();
}

std::unique_ptr<CMessage> CMessageQueue::popFront() {
    Lock lock(m_lock);
    return popFrontUnlocked();
}

std::unique_ptr<CMessage> CMessageQueue::waitPopFront(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_lock);
    // The result is ignored because the pop below rechecks the list: a closed queue that still
    // holds messages yields one, not null.
    m_arrived.wait_for(lock, timeout, [this] { return m_closed || !m_messages.empty(); });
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
    Lock lock(m_lock);
    return m_messages.size();
}

void CMessageQueue::close() {
    {
        Lock lock(m_lock);
        // Set under the lock so that a waiter cannot test the flag, miss the change and then sleep
        // through the notification.
        m_closed = true;
    }
    m_arrived.notify_all();
}

bool CMessageQueue::isClosed() const {
    Lock lock(m_lock);
    return m_closed;
}

}  // namespace Zevaz
