#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/system/Thread.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ConnectionIndicator.h"
#include "datamodel/model/ModelClock.h"
#include "datamodel/model/NotificationQueue.h"
#include "game/history/GameHistory.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {

// Work done once per worker pass by an object that has no thread of its own (the notification
// pump).
class IExternalWorker {
public:
    virtual ~IExternalWorker() = default;
    virtual void process() = 0;
};

// What the connection layer asks of the tables and tournaments stores: where a table or a
// tournament is served. The stores implement it; until then the model knows no table.
class IServerDirectory {
public:
    struct CTableRoute {
        bool known = false;
        std::uint32_t tournamentId = 0;  // 0 for a cash table
        std::uint32_t serverId = 0;
        std::uint32_t flags = 0;
    };
    virtual ~IServerDirectory() = default;
    virtual CTableRoute tableRoute(std::uint32_t tableId) const = 0;
    // The server id of a known tournament (0 when it has none yet); false when unknown.
    virtual bool tournamentServer(std::uint32_t tournamentId, std::uint32_t& serverId) const = 0;
    virtual std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const = 0;
};

struct CClientDataModelOptions {
    std::optional<CServerAddress> lobbyAddress;
    kel::base::CStringUtf8 locale;
    kel::base::CStringUtf8 clientCertificate;  // PEM: certificate and key, or empty
    kel::base::CStringUtf8 caCertificate;      // PEM: trusted authorities; empty = system store
    std::shared_ptr<IModelClock> clock;        // a steady clock when null
    CModelTimings timings;
    std::shared_ptr<IServerDirectory> directory;
};

// The client's view of the room: the lobby connection and the game-server entries, the two
// dispatchers, the server infos, the notification queue and the worker thread that drives all
// network work in passes. Created and destroyed on the GUI thread.
class CClientDataModel : public kel::base::system::IRunnable {
public:
    CClientDataModel(const CServerAddress& lobbyAddress, const kel::base::CStringUtf8& locale,
                     const kel::base::CStringUtf8& clientCertificate,
                     const kel::base::CStringUtf8& caCertificate);
    CClientDataModel(const kel::base::CStringUtf8& locale,
                     const kel::base::CStringUtf8& clientCertificate,
                     const kel::base::CStringUtf8& caCertificate);
    explicit CClientDataModel(CClientDataModelOptions options);
    // Stops and joins the worker (which finishes its pass and disconnects every server), then
    // frees everything; queued notifications are freed undelivered.
    ~CClientDataModel() override;
    CClientDataModel(const CClientDataModel&) = delete;
    CClientDataModel& operator=(const CClientDataModel&) = delete;

    std::int32_t run() override;

    void setLobbyAddress(const CServerAddress& address);
    void setStarted(bool started) { m_started = started; }
    bool started() const { return m_started; }
    // The slot's owner clears it before it goes and waits for the pass in progress to end
    // (clearing it waits for that here).
    void setExternalWorker(IExternalWorker* worker);

    void postNotification(std::unique_ptr<CNotification> notification);
    void postNotification(std::int32_t kind);
    CNotificationQueue& notificationQueue() { return m_notifications; }

    // Worker pass steps.
    void sendKeepAlive(CServerCB& server, CMessageDispatcher& dispatcher);
    void sendKeepAliveAll();
    void pollServers();
    void processAllMessages();
    void processServerMessages(CServerCB& server, CMessageDispatcher& dispatcher);
    void onServerConnectionState(const CServerAddress& address, std::int32_t state);

    // The common step of every request: registered with the dispatcher, then queued on the
    // entry. Returns the message id.
    std::uint32_t sendRequest(CServerCB& server, CMessageDispatcher& dispatcher,
                              std::unique_ptr<CMessage> request, const void* requester);
    void requestActiveServers(const void* requester);
    // ClientVersion for a server that has just connected.
    std::unique_ptr<CMessage> clientVersionMessage() const;

    // "platform=W;os=...;os_ver=...;device_id=...;mac=...;res=..." for the greeting.
    kel::base::CStringUtf8 deviceInfo() const;
    // Screens as width and height, set by the GUI side; empty until set.
    void setScreenSizes(std::vector<std::pair<std::int32_t, std::int32_t>> sizes);

    // The device's position; unknown until set.
    void setGeoLocation(double latitude, double longitude);
    bool geoLocation(double& latitude, double& longitude) const;

    // The table announced by a tournament seating notification, taken once.
    void storeSeatedTableInfo(const CNotification* key, const CTableInfo& table);
    bool takeSeatedTableInfo(const CNotification* key, CTableInfo& table);

    CServerCB& lobbyServer() { return m_lobby; }
    CServerManager& serverManager() { return m_servers; }
    CMessageDispatcher& lobbyDispatcher() { return *m_lobbyDispatcher; }
    CMessageDispatcher& gameDispatcher() { return *m_gameDispatcher; }
    CServerInfoStore& serverInfos() { return m_serverInfos; }
    CConnectionIndicator& connectionIndicator() { return m_indicator; }
    const IModelClock& clock() const { return *m_clock; }
    const CModelTimings& timings() const { return m_timings; }
    const IServerDirectory* directory() const { return m_directory.get(); }
    const kel::base::CStringUtf8& clientCertificate() const { return m_clientCertificate; }
    const kel::base::CStringUtf8& caCertificate() const { return m_caCertificate; }
    std::int32_t pingIntervalSeconds() const { return m_pingInterval; }
    void setAppServerRef(const CServerRef& ref);
    void releaseAppServerRef();

    // ---- games: store, history cursor, hand history ----
    CGamesStore& gamesStore() { return *m_games; }
    // A window's steps through a game; the notifications go to the cursor's address.
    bool nextHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);
    bool previousHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);
    // The display byte the table scene and the steps share; false from construction.
    const bool* displayOption() const { return &m_displayOption; }
    // Installed by the layers above before the worker receives game states; either may stay
    // unset (no hand history is written, nicknames are shown).
    void setLayoutVariantChoice(std::shared_ptr<const ILayoutVariantChoice> choice);
    void setHandHistoryService(std::shared_ptr<IHandHistoryService> service);
    std::shared_ptr<IHandHistoryService> handHistoryService() const;
    kel::base::CStringUtf8 selectLayoutVariant(const kel::base::CStringUtf8& first,
                                               const kel::base::CStringUtf8& second) const;
    void setHandHistorySettings(bool enabled, const kel::base::CStringUtf8& folder,
                                std::int32_t days);
    bool handHistoryEnabled() const;
    kel::base::CStringUtf8 handHistoryFolder() const;
    std::int32_t handHistoryDays() const;
    // The login name the per-player folder is named after.
    void setHandHistoryLoginName(const kel::base::CStringUtf8& loginName);
    // The base folder, "/", the login name made safe, "/"; empty without a folder or a login.
    kel::base::CStringUtf8 playerHandHistoryFolder() const;
    // Called back by the writer.
    void onHandWritten(std::uint32_t gameKey);
    void saveHandText(std::uint32_t gameKey, const kel::base::CStringUtf8& text);
    // The game-state step of the GameState and RummyGameState handlers.
    void applyGameState(CClientGameStateBase& state, const std::vector<CAnimationEvent>& events);
    // The game type letter of a table the model knows; false for an unknown table.
    bool tableGameTypeOf(std::uint32_t tableId, std::int32_t& gameType) const;
    // ---- end games ----

private:
    void registerHandlers();
    void onConnectionOpened(CServerCB& server);
    void pass();
    void shutDownConnections();

    const CModelTimings m_timings;
    const std::shared_ptr<IModelClock> m_clock;
    const std::shared_ptr<IServerDirectory> m_directory;
    const kel::base::CStringUtf8 m_clientCertificate;
    const kel::base::CStringUtf8 m_caCertificate;

    kel::base::system::CThread m_thread;
    mutable kel::base::system::CCriticalSection m_modelLock;
    std::unique_ptr<CMessageDispatcher> m_lobbyDispatcher;
    std::unique_ptr<CMessageDispatcher> m_gameDispatcher;
    CNotificationQueue m_notifications;
    CConnectionIndicator m_indicator;
    CServerInfoStore m_serverInfos;
    CServerCB m_lobby;
    CServerManager m_servers;
    CServerRef m_appServer;
    mutable kel::base::system::CCriticalSection m_appServerLock;
    std::atomic<bool> m_configured{false};
    std::atomic<IExternalWorker*> m_externalWorker{nullptr};
    std::mutex m_externalWorkerMutex;  // held while the slot's worker runs
    std::int32_t m_pingInterval = 60;
    std::atomic<bool> m_started{false};
    kel::base::system::CCriticalSection m_seatedLock;
    std::unordered_map<const CNotification*, CTableInfo> m_seatedTables;
    // Under the model lock.
    std::vector<std::pair<std::int32_t, std::int32_t>> m_screens;
    bool m_geoKnown = false;
    double m_latitude = 0;
    double m_longitude = 0;

    // ---- games: store, history cursor, hand history ----
    static std::shared_ptr<IGamesStoreOwner> makeGamesOwner(CClientDataModel& model);
    void writeHandHistory(const CClientGameStateBase& state);
    // The table's permanent part and its tournament (empty for a cash table).
    void tablePartsOf(const CClientGameStateBase& state, CTableInfoPermanent& table,
                      CTournamentInfoEx& tournament) const;
    const std::shared_ptr<IGamesStoreOwner> m_gamesOwner = makeGamesOwner(*this);
    const std::unique_ptr<CGamesStore> m_games = std::make_unique<CGamesStore>(m_gamesOwner.get());
    bool m_displayOption = false;
    mutable kel::base::system::CCriticalSection m_gamesHooksLock;
    std::shared_ptr<const ILayoutVariantChoice> m_layoutChoice;
    std::shared_ptr<IHandHistoryService> m_handHistory;
    // Under the model lock.
    bool m_handHistoryEnabled = false;
    kel::base::CStringUtf8 m_handHistoryFolder;
    std::int32_t m_handHistoryDays = -1;
    kel::base::CStringUtf8 m_handHistoryLogin;
    // ---- end games ----
};

}  // namespace Zevaz::cdm
