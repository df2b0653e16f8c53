#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/net/NetUtils.h"
#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// One name lookup, shared by the thread that resolves and the connections that wait for it.
class CNameLookup {
public:
    bool done() const;
    // After done: 0 and the addresses, or the resolver's error code (no addresses then).
    int error() const;
    std::vector<kel::base::net::CNetAddressEntry> entries() const;

    void finish(int error, std::vector<kel::base::net::CNetAddressEntry> entries);

private:
    mutable std::mutex m_lock;
    bool m_done = false;
    int m_error = 0;
    std::vector<kel::base::net::CNetAddressEntry> m_entries;
};

// Resolves host names away from the worker, which only starts lookups and looks at them on its
// passes: a slow or hung name server stalls no connection but the one that waits for it. Each
// host and port has at most one lookup under way, on a thread of its own; a connection that
// asks again while it runs gets the same lookup, so a resolver that never answers costs one
// thread per name, not one per retry. Thread-safe.
class CNameResolver {
public:
    // The system's resolver by default (CNetUtils::resolve); tests put one of their own here.
    using Resolve = std::function<int(std::vector<kel::base::net::CNetAddressEntry>& entries,
                                      const kel::base::CStringUtf8& host, std::int32_t port)>;

    explicit CNameResolver(Resolve resolve = nullptr);
    // Waits for no lookup: one that is still running is left to end by itself, and owns all it
    // touches.
    ~CNameResolver();
    CNameResolver(const CNameResolver&) = delete;
    CNameResolver& operator=(const CNameResolver&) = delete;

    // The lookup under way for host and port, or a new one.
    std::shared_ptr<const CNameLookup> lookup(const kel::base::CStringUtf8& host,
                                              std::uint32_t port);
    // Lookups whose thread has not ended yet.
    std::size_t running() const;

private:
    struct CRunning {
        std::shared_ptr<CNameLookup> lookup;
        std::shared_ptr<std::atomic<bool>> ended;
        std::thread thread;
    };

    void reapEnded();  // under m_lock

    const std::shared_ptr<const Resolve> m_resolve;
    mutable std::mutex m_lock;
    std::map<std::pair<std::string, std::uint32_t>, CRunning> m_running;
};

}  // namespace Zevaz::cdm
