#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "protocol/messages/Message.h"

namespace Zevaz {

// Owned messages waiting to be sent or handled, shared between threads. Every operation takes
// the queue's own lock and calls nothing else while holding it, so the lock need not be
// re-entrant. No message is reachable through the queue once its lock is released: a message
// leaves only whole, with its ownership.
class CMessageQueue {
public:
    CMessageQueue() = default;
    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;
    // Destroys the messages still queued, from the front.
    ~CMessageQueue();

    // True when queued. A null message, or any message once the queue is closed, is refused
    // (and destroyed).
    bool pushBack(std::unique_ptr<CMessage> message);
    bool pushFront(std::unique_ptr<CMessage> message);
    bool isEmpty() const;
    // Hands the first message over; null when empty.
    std::unique_ptr<CMessage> popFront();
    // Waits up to the time-out for a message and hands it over; null after the time-out, or
    // at once when the queue is closed and empty.
    std::unique_ptr<CMessage> waitPopFront(std::chrono::milliseconds timeout);
    // The same as popFront without the lock, for an owner that is the only thread using the
    // queue.
    std::unique_ptr<CMessage> popFrontUnlocked();
    std::size_t size() const;

    // Refuses further pushes and wakes every waiter; the messages already queued can still be
    // popped.
    void close();
    bool isClosed() const;

private:
    bool push(std::unique_ptr<CMessage> message, bool atFront);

    mutable std::mutex m_lock;
    std::condition_variable m_arrived;
    std::list<std::unique_ptr<CMessage>> m_messages;
    bool m_closed = false;
};

}  // namespace Zevaz
