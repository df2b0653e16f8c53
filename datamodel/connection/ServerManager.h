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
// done after. Only the worker deletes entries; snapshots share ownership so that an entry
// removed meanwhile stays valid until the snapshot goes.
class CServerManager {
public:
    using Entries = std::vector<std::shared_ptr<CServerCB>>;

    explicit CServerManager(CClientDataModel& model);
    ~CServerManager();
    CServerManager(const CServerManager&) = delete;
    CServerManager& operator=(const CServerManager&) = delete;

    Entries getServers() const;
    std::size_t size() const;
    CServerCB* findAppServer() const;
    CServerCB& getAppServer() const;  // ELogicError with a translated text when none
    CServerCB* findByAddress(const CServerAddress& address) const;
    // Holders of the entry with this address; 0 when there is none.
    std::size_t holderCountByAddress(const CServerAddress& address) const;
    CServerCB* findByBinding(std::uint32_t id) const;
    CServerCB* getServerForTable(std::uint32_t tableId) const;
    CServerCB* getServerForTournament(std::uint32_t tournamentId) const;
    CServerCB& getServerForTableOrThrow(std::uint32_t tableId) const;
    CServerCB& getServerForTournamentOrThrow(std::uint32_t tournamentId) const;
    bool isAppServerConnected() const;
    bool isTableServerConnected(std::uint32_t tableId) const;
    bool isTournamentServerConnected(std::uint32_t tournamentId) const;

    CServerCB& getOrCreateAppServer();
    CServerCB& getOrCreateTableServer(std::uint32_t tableId);
    CServerCB& getOrCreateTournamentServer(std::uint32_t tournamentId);
    CServerCB& getOrCreateServerByAddress(const CServerAddress& address, std::uint32_t binding,
                                          bool connect, bool delayFirstConnect);
    CServerCB& setTournamentServer(std::uint32_t tournamentId, std::uint32_t serverId, bool connect,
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
    CServerCB* findByAddressLocked(const CServerAddress& address) const;
    CServerCB* findByBindingLocked(std::uint32_t id) const;
    CServerCB* findAppServerLocked() const;
    CServerCB* serverForTableLocked(std::uint32_t tableId) const;
    CServerCB* serverForTournamentLocked(std::uint32_t tournamentId) const;
    CServerCB& appendLocked();
    CServerCB& tableServerLocked(std::uint32_t tableId, bool& askServers);
    CServerCB& tournamentServerLocked(std::uint32_t tournamentId);
    CServerCB& byAddressLocked(const CServerAddress& address, std::uint32_t binding, bool connect,
                               bool delayFirstConnect);
    CServerCB& setTournamentServerLocked(std::uint32_t tournamentId, std::uint32_t serverId,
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
