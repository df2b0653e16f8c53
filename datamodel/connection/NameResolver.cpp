/*
 * Runs each host lookup on a thread of its own and lets callers poll for the result. lookup
 * returns at once with an object that the thread fills in later through finish; a caller waits for
 * done before it reads error and entries. The resolver's lock guards the map of threads, and each
 * lookup's own lock guards one result. A thread touches only objects it shares ownership of, so it
 * may outlive the resolver.
 */
#include "datamodel/connection/NameResolver.h"

#include <netdb.h>

#include "base/logging/Logger.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::net::CNetAddressEntry;

namespace {

kel::base::logging::CLogger s_log("CDM.Connection");

int systemResolve(std::vector<CNetAddressEntry>& entries, const CStringUtf8& host,
                  std::int32_t port) {
    std::int32_t any = 0;
    return kel::base::net::CNetUtils::resolve(entries, any, host, port);
}

}  // namespace

bool CNameLookup::done() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_done;
}

int CNameLookup::error() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_error;
}

std::vector<CNetAddressEntry> CNameLookup::entries() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries;
}

// Result and flag change under one lock, so whoever sees done sees the final result with it.
void CNameLookup::finish(int error, std::vector<CNetAddressEntry> entries) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_error = error;
    m_entries = error == 0 ? std::move(entries) : std::vector<CNetAddressEntry>();
    m_done = true;
}

CNameResolver::CNameResolver(Resolve resolve)
    : m_resolve(std::make_shared<const Resolve>(resolve ? std::move(resolve)
                                                        : Resolve(&systemResolve))) {}

CNameResolver::~CNameResolver() {
    std::lock_guard<std::mutex> lock(m_lock);
    // A std::thread destroyed while joinable ends the process, so each entry is either joined or
    // detached.
    for (auto& [key, running] : m_running) {
        if (running.ended->load())
            running.thread.join();
        else
            running.thread.detach();
    }
}

void CNameResolver::reapEnded() {
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (!it->second.ended->load()) {
            ++it;
            continue;
        }
        // Its last act was to say so: the join does not wait.
        it->second.thread.join();
        it = m_running.erase(it);
    }
}

std::shared_ptr<const CNameLookup> CNameResolver::lookup(const CStringUtf8& host,
                                                         std::uint32_t port) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto key = std::make_pair(std::string(host.c_str()), port);
    const auto found = m_running.find(key);
    // A finished lookup is not handed out again: a retry after it asks the resolver anew.
    if (found != m_running.end() && !found->second.lookup->done())
        return found->second.lookup;
    reapEnded();
    auto lookup = std::make_shared<CNameLookup>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([resolve = m_resolve, lookup, ended, host, port] {
        std::vector<CNetAddressEntry> entries;
        // Stands when the resolver throws: the lookup then still finishes, with an error, instead
        // of leaving its waiters polling for ever.
        int error = EAI_FAIL;
        try {
            error = (*resolve)(entries, host, static_cast<std::int32_t>(port));
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "Resolving ", host, " failed: ", e.what());
        } catch (...) {
            KEL_LOG_ERROR(s_log, "Resolving ", host, " failed");
        }
        // Success without an address would give the caller nothing to connect to, so it counts as
        // an unknown name.
        if (error == 0 && entries.empty())
            error = EAI_NONAME;
        lookup->finish(error, std::move(entries));
        ended->store(true);
    });
    CRunning& running = m_running[key];
    // A lookup of the key that is done but whose thread has not ended yet: let it end alone.
    if (running.thread.joinable())
        running.thread.detach();
    running.lookup = lookup;
    running.ended = std::move(ended);
    running.thread = std::move(thread);
    return lookup;
}

std::size_t CNameResolver::running() const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::size_t count = 0;
    // Ended threads stay in the map until the next new lookup reaps them, so the map's size would
    // count too many.
    for (const auto& [key, running] : m_running)
        count += running.ended->load() ? 0 : 1;
    return count;
}

}  // namespace Zevaz::cdm
