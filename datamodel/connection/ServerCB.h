#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/connection/Connection.h"
#include "datamodel/connection/ServerAddress.h"

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;
class CServerRef;
class IModelClock;

// The data model's entry for one server: the lobby (embedded in the model) or a game or
// application server (made by the server manager). It outlives its connections: it keeps the
// address, the game types, the holders that keep it alive and the messages that wait until the
// connection may take them. Connections are handed out by shared ownership, so one stays valid
// while the worker uses it even when another thread replaces it. Every entry, the lobby's too,
// is shared with its holders, so a holder keeps its entry after the manager or the model
// dropped it; what a holder's release reaches (the clock, the worker's wake-up, the idle
// time) the entry holds itself, and the model only makes its connections, which only the
// model's own code asks for.
class CServerCB : public std::enable_shared_from_this<CServerCB> {
public:
    CServerCB(CClientDataModel& model, const kel::base::CStringUtf8& tag);
    ~CServerCB();
    CServerCB(const CServerCB&) = delete;
    CServerCB& operator=(const CServerCB&) = delete;

    void connectTo(const CServerAddress& address, bool delayFirstConnect);
    void setAddress(const CServerAddress& address);
    CServerAddress address() const;
    // Worker thread: closes the connection (which reports it) and forgets the address.
    void disconnect();
    // Worker thread: one step of the connection, run outside the entry's lock.
    void poll();
    bool isConnected() const;
    // Connected and the server has sent something since: what the windows show as connected.
    bool isAnswered() const;
    // The connection's connect number (CConnection::connectNumber), 0 without one.
    std::uint64_t connectNumber() const;
    std::shared_ptr<CConnection> connection() const;
    std::unique_ptr<CMessage> popReceived();
    // The messages of known types its connection dropped since the last call.
    std::vector<CDroppedMessage> takeDropped();

    // Takes ownership. Delivered at once only when connected, ready and no login in flight;
    // otherwise the message waits in the entry (and survives reconnects).
    void send(std::unique_ptr<CMessage> message);
    // Delivered at once when connected, else logged and dropped.
    void sendNow(std::unique_ptr<CMessage> message);
    void flushPending();
    // Appends the ids of the waiting messages and drops them.
    void dropPending(std::vector<std::uint32_t>& ids);
    // Drops the waiting messages with these ids (requests that failed before going out).
    void dropQueued(const std::vector<std::uint32_t>& ids);
    std::size_t pendingCount() const;

    // Registers and sends a Login; a connected entry is marked as waiting for its answer in
    // the same step.
    void login(CMessageDispatcher& dispatcher, const kel::base::CStringUtf8& login,
               const kel::base::CStringUtf8& password, const kel::base::CStringUtf8& tfaAuth,
               std::int32_t tfaType, const kel::base::CStringUtf8& oldAuth, const void* requester,
               bool immediate);
    void logout(CMessageDispatcher& dispatcher, const void* requester);

    void addRef(CServerRef* holder);
    void releaseRef(CServerRef* holder);
    std::size_t holderCount() const;
    bool isIdle() const;
    // The steady time from which the entry is idle; none while it has holders.
    std::optional<std::int64_t> idleAt() const;
    void keepAliveFor(std::int32_t seconds);
    // Handed out without a holder yet: the idle clock starts again (an idle stamp already in
    // the future stays), so that the holder the caller is about to make finds it still listed.
    void restartIdleClock();
    // Takes over the source's waiting messages and holders; the caller deletes the source.
    void merge(CServerCB& source);

    bool isAppServer() const;
    void setAppServer(bool value);
    std::uint32_t binding() const;
    void setBinding(std::uint32_t id);
    std::vector<std::int32_t> gameTypes() const;
    void setGameTypes(std::vector<std::int32_t> gameTypes);
    bool servesGameType(std::int32_t letter) const;
    const kel::base::CStringUtf8& tag() const { return m_tag; }

    bool isLoginPending() const;
    bool isReady() const;
    bool isLoggedIn() const;
    bool isSendingHeld() const;
    void setLoginPending(bool value);
    void setReady(bool value);
    void setLoggedIn(bool value);

    kel::base::CStringUtf8 toString() const;

private:
    void postOrKeep(std::unique_ptr<CMessage> message);  // under the lock
    bool deliversNow() const;                            // under the lock
    void warnIfBacklog();                                // under the lock
    std::int64_t now() const;

    mutable kel::base::system::CCriticalSection m_lock;
    CClientDataModel& m_model;
    const std::shared_ptr<const IModelClock> m_clock;
    const std::shared_ptr<const std::function<void()>> m_wakeWorker;
    const std::int32_t m_idleSeconds;
    const std::size_t m_highWater;
    const kel::base::CStringUtf8 m_tag;
    std::vector<CServerRef*> m_holders;
    std::int64_t m_idleSince;
    std::vector<std::int32_t> m_gameTypes;
    bool m_appServer = false;
    std::uint32_t m_binding = 0;
    CServerAddress m_address;
    std::shared_ptr<CConnection> m_connection;
    std::list<std::unique_ptr<CMessage>> m_pending;
    bool m_backlogWarned = false;
};

// A holder that keeps a game-server entry alive; an entry without holders is removed some
// seconds after the last one goes. It owns its entry with the manager and the model, so it may
// outlive both: its release then still finds the entry. Never throws when released.
class CServerRef {
public:
    CServerRef() = default;
    CServerRef(const CServerRef& other);
    explicit CServerRef(CServerCB& server);
    explicit CServerRef(const std::shared_ptr<CServerCB>& server);
    // The application server's entry.
    explicit CServerRef(CClientDataModel& model);
    ~CServerRef();
    CServerRef& operator=(const CServerRef& other);

    enum EMode { kTable = 0, kTournament = 1 };
    static CServerRef fromServerId(CClientDataModel& model, std::uint32_t id, EMode mode);

    void release() noexcept;
    CServerCB* server() const { return m_server.get(); }
    bool isEmpty() const { return m_server == nullptr; }

private:
    friend class CServerCB;  // a merge re-points the holder
    std::shared_ptr<CServerCB> m_server;
};

}  // namespace Zevaz::cdm
