#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/connection/ServerAddress.h"
#include "protocol/records/TablePlayers.h"

namespace Zevaz::cdm {

// Attempts in a row that ended without the server answering (nothing said, or silent until
// the connection was closed for it) after which the windows say it does not answer, rather
// than that it is being connected again: the attempt that found it silent and the next one.
constexpr std::int32_t kUnansweredAttemptsToTell = 2;

// A known server: its description as last received, its kind ("lobby" or "game"), the address
// the client uses and the last connection state reported for that address.
struct CServerInfoEntry {
    CServerInfo info;
    kel::base::CStringUtf8 receivedAt;  // date-time text; the zero date in a default entry
    kel::base::CStringUtf8 kind;
    kel::base::CStringUtf8 host;
    std::int32_t port = 0;
    std::int32_t connectionState = 0;
    // The last attempt was refused for the server's certificate; cleared when one connects.
    bool certificateRefused = false;
    // A connection to it has been answered before: while it is down it is being re-established.
    bool reconnecting = false;
    // Attempts in a row that ended without the server answering.
    std::int32_t unansweredAttempts = 0;

    CServerInfoEntry();
    CServerAddress address() const { return {host, static_cast<std::uint32_t>(port)}; }
};

// The servers the client knows, in insertion order, unique by info id. Lookups return copies
// and a default entry when nothing matches. Calls nothing while it holds its lock.
class CServerInfoStore {
public:
    CServerInfoStore() = default;
    CServerInfoStore(const CServerInfoStore&) = delete;
    CServerInfoStore& operator=(const CServerInfoStore&) = delete;

    void update(const CServerInfo& info, const kel::base::CStringUtf8& kind,
                const CServerAddress& address);
    void setConnectionState(const CServerAddress& address, std::int32_t state);
    void setCertificateRefused(const CServerAddress& address, bool refused);
    void setConnectionProgress(const CServerAddress& address, bool reconnecting,
                               std::int32_t unansweredAttempts);
    void clearAppServerFlags();
    void keepOnlyLobby();
    CServerInfoEntry findById(std::uint32_t id) const;
    CServerInfoEntry findByKind(const kel::base::CStringUtf8& kind) const;
    CServerInfoEntry findByAddress(const CServerAddress& address) const;
    CServerInfoEntry getFirstGameServer() const;
    CServerInfoEntry findGameServerForGameType(std::int32_t letter) const;
    std::size_t size() const;

    kel::base::system::CCriticalSection& lock() const { return m_lock; }
    // The stored entries themselves, for callers that hold the lock.
    CServerInfoEntry* findEntryById(std::uint32_t id);
    CServerInfoEntry* findEntryByKind(const kel::base::CStringUtf8& kind);

private:
    template <class Match>
    CServerInfoEntry findFirst(Match match) const;

    mutable kel::base::system::CCriticalSection m_lock;
    std::vector<std::unique_ptr<CServerInfoEntry>> m_entries;
};

}  // namespace Zevaz::cdm
