/*
 * Passes records through a chain of nodes: push fills the empty tail and links a new one, and pop
 * takes from the head until it reaches its snapshot of the last filled node.
 */
#include "base/logging/LoggingQueue.h"

#include "base/logging/LoggingManager.h"

namespace kel::base::logging {

CLoggingQueueData::CLoggingQueueData() : m_head(std::make_shared<node>()), m_tail(m_head) {}

CLoggingQueueData::~CLoggingQueueData() {
    // Unlink one node at a time so a long unread chain is not freed recursively.
    m_snapshot.reset();
    m_lastFilled.reset();
    m_tail.reset();
    while (m_head)
        m_head = std::move(m_head->next);
}

void CLoggingQueueData::push(std::shared_ptr<CLoggingItem> item) {
    // Allocated before the lock, so a failure leaves the chain untouched.
    auto fresh = std::make_shared<node>();
    std::lock_guard<std::mutex> lock(m_tailLock);
    m_tail->item = std::move(item);
    m_tail->next = fresh;
    m_lastFilled = m_tail;
    m_tail = std::move(fresh);
}

bool CLoggingQueueData::pop(std::shared_ptr<CLoggingItem>& item) {
    std::lock_guard<std::mutex> headLock(m_headLock);
    if (!m_snapshot) {
        {
            std::lock_guard<std::mutex> tailLock(m_tailLock);
            // With the chain empty, m_lastFilled can still name a node already read; kept, it
            // would make pop hand out the empty tail.
            if (m_tail == m_head)
                m_lastFilled.reset();
            m_snapshot = m_lastFilled;
        }
        if (!m_snapshot)
            return false;
    }
    item = std::move(m_head->item);
    if (m_head == m_snapshot) {
        m_head = m_head->next;
        m_snapshot.reset();
    } else {
        m_head = m_head->next;
    }
    return true;
}

}  // namespace kel::base::logging
