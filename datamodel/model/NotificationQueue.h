#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "base/system/CriticalSection.h"
#include "datamodel/model/Notification.h"

namespace Zevaz::cdm {

// First in, first out; owns what it holds until taken. Its lock is the innermost of the data
// model: nothing else is locked or called while it is held. Past the high-water mark it warns
// (once per crossing): a queue that keeps growing means nobody is taking.
class CNotificationQueue {
public:
    explicit CNotificationQueue(std::size_t highWater) : m_highWater(highWater) {}
    CNotificationQueue(const CNotificationQueue&) = delete;
    CNotificationQueue& operator=(const CNotificationQueue&) = delete;
    ~CNotificationQueue();  // queued notifications are freed undelivered

    void post(std::unique_ptr<CNotification> notification);  // null is ignored
    std::unique_ptr<CNotification> takeFront();              // null when empty
    std::size_t size() const;

private:
    mutable kel::base::system::CCriticalSection m_lock;
    std::deque<std::unique_ptr<CNotification>> m_items;
    std::size_t m_highWater;
    bool m_warned = false;
};

}  // namespace Zevaz::cdm
