#pragma once

#include <chrono>
#include <vector>

#include "base/net/Socket.h"

namespace kel::base::net {

// A sleep that ends when one of the given sockets has something to read, when another thread
// wakes it, or at its time-out: a thread that polls non-blocking sockets can sleep for as long
// as it has nothing to do. A wake that comes while nobody waits ends the next wait at once.
class CSocketWaiter {
public:
    // Raises EOSError when the system gives no event descriptor.
    CSocketWaiter();
    ~CSocketWaiter();
    CSocketWaiter(const CSocketWaiter&) = delete;
    CSocketWaiter& operator=(const CSocketWaiter&) = delete;

    // Any thread; never throws.
    void wake() noexcept;
    // True when woken (now or since the last wait) or a socket became readable, false at the
    // time-out or on an error of the wait. Invalid handles are left out.
    bool wait(const std::vector<SocketHandle>& readable, std::chrono::milliseconds timeout);

private:
    int m_event = -1;
};

}  // namespace kel::base::net
