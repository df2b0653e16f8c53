#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/connection/ServerCB.h"

namespace Zevaz::cdm {

class CClientDataModel;

// The game-server and application-server entries of the data model: which entry serves a
// table or a tournament, creation on demand, merging a placeholder into the real entry, and
// removal of idle entries. Its lock comes before any entry's lock. Nothing here calls a
// dispatcher, sends or disconnects while holding it: such work is collected under the lock and
// done after. Only the worker removes entries; every lookup hands out shared ownership, so an
// entry removed meanwhile (idle, merged) stays valid for whoever still uses it.
class CServerManager {
public:
    using ServerPtr = std::shared_ptr<CServerCB>;
    using Entries = std::vector<ServerPtr>;

    explicit CServerManager(CClientDataModel& model);
    ~CServerManager();
    CServerManager(const CServerManager&) = delete;
    CServerManager& operator=(const CServerManager&) = delete;

    Entries getServers() const;
    std::size_t size() const;
    ServerPtr findAppServer() const;
    ServerPtr getAppServer() const;  // ELogicError with a translated text when none
    ServerPtr findByAddress(const CServerAddress& address) const;
    // Holders of the entry with this address; 0 when there is none.
    std::size_t holderCountByAddress(const CServerAddress& address) const;
    ServerPtr findByBinding(std::uint32_t id) const;
    ServerPtr getServerForTable(std::uint32_t tableId) const;
    ServerPtr getServerForTournament(std::uint32_t tournamentId) const;
    // Never null: ELogicError with a translated text when there is none.
    ServerPtr getServerForTableOrThrow(std::uint32_t tableId) const;
    ServerPtr getServerForTournamentOrThrow(std::uint32_t tournamentId) const;
    bool isAppServerConnected() const;
    bool isTableServerConnected(std::uint32_t tableId) const;
    bool isTournamentServerConnected(std::uint32_t tournamentId) const;

    ServerPtr getOrCreateAppServer();
    ServerPtr getOrCreateTableServer(std::uint32_t tableId);
    ServerPtr getOrCreateTournamentServer(std::uint32_t tournamentId);
    ServerPtr getOrCreateServerByAddress(const CServerAddress& address, std::uint32_t binding,
                                         bool connect, bool delayFirstConnect);
    ServerPtr setTournamentServer(std::uint32_t tournamentId, std::uint32_t serverId, bool connect,
                                  bool delayFirstConnect);
    void merge(CServerCB& source, CServerCB& target);

    // Worker pass steps.
    void pollAll();
    void processAll();
    void killIdleConnections();
    void disconnectAll();
    // Model destruction: every entry disconnected and deleted.
    void destroyAll();

    void loginAll(const kel::base::CStringUtf8& login, const kel::base::CStringUtf8& password,
                  const kel::base::CStringUtf8& oldAuth, const void* requester);
    void logoutAll(const void* requester);
    void resendClientVersion();

private:
    ServerPtr findByAddressLocked(const CServerAddress& address) const;
    ServerPtr findByBindingLocked(std::uint32_t id) const;
    ServerPtr findAppServerLocked() const;
    ServerPtr serverForTableLocked(std::uint32_t tableId) const;
    ServerPtr serverForTournamentLocked(std::uint32_t tournamentId) const;
    ServerPtr appendLocked();
    // True when it started a connection.
    static bool connectIfDown(CServerCB& server);
    ServerPtr tableServerLocked(std::uint32_t tableId, bool& askServers);
    ServerPtr tournamentServerLocked(std::uint32_t tournamentId);
    ServerPtr byAddressLocked(const CServerAddress& address, std::uint32_t binding, bool connect,
                              bool delayFirstConnect);
    ServerPtr setTournamentServerLocked(std::uint32_t tournamentId, std::uint32_t serverId,
                                        bool connect, bool delayFirstConnect);
    void mergeLocked(CServerCB& source, CServerCB& target);
    void askForActiveServers();
    void notify(std::int32_t kind, std::uint32_t objectId, bool withObject);
    void disconnectLogged(CServerCB& server, const char* from);

    mutable kel::base::system::CCriticalSection m_lock;
    CClientDataModel& m_model;
    Entries m_entries;
};

}  // namespace Zevaz::cdm
