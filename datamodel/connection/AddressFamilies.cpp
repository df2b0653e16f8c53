/*
 * Answers from a mutex-guarded map or, on a miss, probes between two separate lockings; a probe
 * that throws stores nothing.
 */
#include "datamodel/connection/AddressFamilies.h"

namespace Zevaz::cdm {

CAddressFamilies CAddressFamilyCache::lookup(const std::string& host, std::uint32_t port,
                                             const Probe& probe) {
    const auto key = std::make_pair(host, port);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_known.find(key);
        if (found != m_known.end())
            return found->second;
    }
    // Two connections that probe the same host at once both store the same answer.
    const CAddressFamilies probed = probe();
    std::lock_guard<std::mutex> lock(m_lock);
    // With 64 hosts kept, a 65th ends up alone in the map; a known key clears nothing.
    if (m_known.size() >= kHostsKept && m_known.count(key) == 0)
        m_known.clear();
    // An entry stored meanwhile stays, and its answer is returned.
    return m_known.emplace(key, probed).first->second;
}

std::size_t CAddressFamilyCache::size() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_known.size();
}

}  // namespace Zevaz::cdm
