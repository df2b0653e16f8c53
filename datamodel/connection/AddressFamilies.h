#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Zevaz::cdm {

// Which address families reach a host and port.
struct CAddressFamilies {
    bool ipv4 = false;
    bool ipv6 = false;
};

// What connections learnt of the hosts they reach, for the whole process. Bounded: once it
// knows kHostsKept hosts it forgets them all, and each is learnt again at its next connect.
// Thread-safe; the probe runs with no lock held.
class CAddressFamilyCache {
public:
    static constexpr std::size_t kHostsKept = 64;
    using Probe = std::function<CAddressFamilies()>;

    // The answer known for the host and port, or what the probe finds (then kept).
    CAddressFamilies lookup(const std::string& host, std::uint32_t port, const Probe& probe);
    std::size_t size() const;

private:
    mutable std::mutex m_lock;
    std::map<std::pair<std::string, std::uint32_t>, CAddressFamilies> m_known;
};

}  // namespace Zevaz::cdm
