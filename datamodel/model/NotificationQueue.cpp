/*
 * Passes notifications from whoever posts them to whoever takes them, in posting order, moving
 * ownership in and out and warning when the backlog passes its mark.
 */
#include "datamodel/model/NotificationQueue.h"

#include "base/logging/Logger.h"

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

namespace {
kel::base::logging::CLogger s_log("CDM");
}

CNotificationQueue::~CNotificationQueue() = default;

void CNotificationQueue::post(std::unique_ptr<CNotification> notification) {
    if (!notification)
        return;
    std::size_t size = 0;
    bool warn = false;
    {
        CCriticalSectionLock lock(m_lock);
        m_items.push_back(std::move(notification));
        size = m_items.size();
        if (size > m_highWater && !m_warned) {
            m_warned = true;
            warn = true;
        }
    }
    // Logged from the copied size once the lock is left, because nothing may be called under it.
    if (warn)
        KEL_LOG_WARN(s_log, "Notification queue holds ", size, " notifications, over ",
                     m_highWater);
}

std::unique_ptr<CNotification> CNotificationQueue::takeFront() {
    CCriticalSectionLock lock(m_lock);
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<CNotification> front = std::move(m_items.front());
    m_items.pop_front();
    // Re-arms the warning only at half the mark: with 100, at 50 or fewer, so hovering near 100
    // does not fill the log.
    if (m_items.size() <= m_highWater / 2)
        m_warned = false;
    return front;
}

std::size_t CNotificationQueue::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_items.size();
}

}  // namespace Zevaz::cdm
