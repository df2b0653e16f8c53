/*
 * Keeps the known servers in a vector of owned entries and answers lookups by copying the first
 * match. Each public method takes m_lock once for its whole run, so a copy never shows a
 * half-written entry. Descriptions enter through update, which finds its entry by id, while the
 * connection reports find theirs by address and leave the description alone. The two findEntry
 * methods take no lock and hand out the stored entry itself.
 */
#include "datamodel/connection/ServerInfoStore.h"

#include <algorithm>

#include "base/system/DateTime.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

CServerInfoEntry::CServerInfoEntry() : receivedAt(zeroDateTime()) {}

// Match runs under the lock, so it must stay a plain comparison and not call back into the store.
template <class Match>
CServerInfoEntry CServerInfoStore::findFirst(Match match) const {
    CCriticalSectionLock lock(m_lock);
    for (const auto& entry : m_entries) {
        if (match(*entry))
            return *entry;
    }
    return CServerInfoEntry();
}

void CServerInfoStore::update(const CServerInfo& info, const CStringUtf8& kind,
                              const CServerAddress& address) {
    CCriticalSectionLock lock(m_lock);
    CServerInfoEntry* entry = findEntryById(info.id);
    // A known id keeps its entry and place, so two updates for id 7 leave one entry. The
    // connection fields are not touched below and survive a new description.
    if (!entry) {
        m_entries.push_back(std::make_unique<CServerInfoEntry>());
        entry = m_entries.back().get();
    }
    entry->info = info;
    entry->receivedAt = utcNowAsString();
    entry->kind = kind;
    entry->host = address.host;
    entry->port = static_cast<std::int32_t>(address.port);
}

// A report for an address that no entry has is dropped. With a shared address the first entry
// takes it, the same one that findByAddress returns.
void CServerInfoStore::setConnectionState(const CServerAddress& address, std::int32_t state) {
    CCriticalSectionLock lock(m_lock);
    for (auto& entry : m_entries) {
        if (entry->address() == address) {
            entry->connectionState = state;
            return;
        }
    }
}

void CServerInfoStore::setCertificateRefused(const CServerAddress& address, bool refused) {
    CCriticalSectionLock lock(m_lock);
    for (auto& entry : m_entries) {
        if (entry->address() == address) {
            entry->certificateRefused = refused;
            return;
        }
    }
}

// Both values change under one lock, so a reader's copy holds a matching pair.
void CServerInfoStore::setConnectionProgress(const CServerAddress& address, bool reconnecting,
                                             std::int32_t unansweredAttempts) {
    CCriticalSectionLock lock(m_lock);
    for (auto& entry : m_entries) {
        if (entry->address() == address) {
            entry->reconnecting = reconnecting;
            entry->unansweredAttempts = unansweredAttempts;
            return;
        }
    }
}

// Until a flag is set again, getFirstGameServer finds nothing and returns the default entry.
void CServerInfoStore::clearAppServerFlags() {
    CCriticalSectionLock lock(m_lock);
    for (auto& entry : m_entries)
        entry->info.isAppServer = false;
}

void CServerInfoStore::keepOnlyLobby() {
    CCriticalSectionLock lock(m_lock);
    // The lobby's pointer is moved out before the clear, which destroys the other entries.
    // Pointers to those from the findEntry methods end here.
    std::unique_ptr<CServerInfoEntry> lobby;
    for (auto& entry : m_entries) {
        if (entry->kind == "lobby")
            lobby = std::move(entry);
    }
    m_entries.clear();
    if (lobby)
        m_entries.push_back(std::move(lobby));
}

CServerInfoEntry CServerInfoStore::findById(std::uint32_t id) const {
    return findFirst([id](const CServerInfoEntry& e) { return e.info.id == id; });
}

CServerInfoEntry CServerInfoStore::findByKind(const CStringUtf8& kind) const {
    return findFirst([&kind](const CServerInfoEntry& e) { return e.kind == kind; });
}

CServerInfoEntry CServerInfoStore::findByAddress(const CServerAddress& address) const {
    return findFirst([&address](const CServerInfoEntry& e) { return e.address() == address; });
}

CServerInfoEntry CServerInfoStore::getFirstGameServer() const {
    return findFirst(
        [](const CServerInfoEntry& e) { return e.info.isAppServer && e.kind == "game"; });
}

// An entry whose list of game types is empty never matches.
CServerInfoEntry CServerInfoStore::findGameServerForGameType(std::int32_t letter) const {
    return findFirst([letter](const CServerInfoEntry& e) {
        return e.kind == "game" && std::find(e.info.gameTypes.begin(), e.info.gameTypes.end(),
                                             letter) != e.info.gameTypes.end();
    });
}

std::size_t CServerInfoStore::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_entries.size();
}

// Takes no lock because update calls it with the lock held. The pointer may be used only while the
// caller keeps that lock.
CServerInfoEntry* CServerInfoStore::findEntryById(std::uint32_t id) {
    for (auto& entry : m_entries) {
        if (entry->info.id == id)
            return entry.get();
    }
    return nullptr;
}

CServerInfoEntry* CServerInfoStore::findEntryByKind(const CStringUtf8& kind) {
    for (auto& entry : m_entries) {
        if (entry->kind == kind)
            return entry.get();
    }
    return nullptr;
}

}  // namespace Zevaz::cdm
