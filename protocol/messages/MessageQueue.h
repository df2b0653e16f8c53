#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "base/system/CriticalSection.h"
#include "protocol/messages/Message.h"

namespace Zevaz {

// Owned messages waiting to be sent or handled, shared between threads. Every operation takes
// the queue's own lock and calls nothing else while holding it.
class CMessageQueue {
public:
    CMessageQueue() = default;
    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;
    // Destroys the messages still queued, from the front.
    ~CMessageQueue();

    // A null message is ignored.
    void pushBack(std::unique_ptr<CMessage> message);
    void pushFront(std::unique_ptr<CMessage> message);
    bool isEmpty() const;
    // The first message, still owned by the queue; null when empty.
    CMessage* front() const;
    // Hands the first message over; null when empty.
    std::unique_ptr<CMessage> popFront();
    // The same without the lock, for an owner that is the only thread using the queue.
    std::unique_ptr<CMessage> popFrontUnlocked();
    std::size_t size() const;

private:
    mutable kel::base::system::CCriticalSection m_lock;
    std::list<std::unique_ptr<CMessage>> m_messages;
};

}  // namespace Zevaz
