#include "base/net/SocketWaiter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "base/text/Exceptions.h"

namespace kel::base::net {

CSocketWaiter::CSocketWaiter() : m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_event < 0)
        throwLastOSError("eventfd");
}

CSocketWaiter::~CSocketWaiter() {
    ::close(m_event);
}

void CSocketWaiter::wake() noexcept {
    const std::uint64_t one = 1;
    // A full counter (EAGAIN) is still a pending wake.
    [[maybe_unused]] const ssize_t written = ::write(m_event, &one, sizeof one);
}

bool CSocketWaiter::wait(const std::vector<SocketHandle>& readable,
                         std::chrono::milliseconds timeout) {
    std::vector<pollfd> entries;
    entries.reserve(readable.size() + 1);
    entries.push_back({m_event, POLLIN, 0});
    for (SocketHandle handle : readable) {
        if (handle != kInvalidSocket)
            entries.push_back({handle, POLLIN, 0});
    }
    const auto ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(
        0, std::min<std::chrono::milliseconds::rep>(timeout.count(), INT_MAX)));
    const int ready = ::poll(entries.data(), entries.size(), ms);
    if (ready <= 0)
        return false;
    if (entries[0].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = ::read(m_event, &count, sizeof count);
    }
    return true;
}

}  // namespace kel::base::net
