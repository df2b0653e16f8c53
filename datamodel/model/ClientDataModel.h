#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/net/SocketWaiter.h"
#include "base/system/CriticalSection.h"
#include "base/system/Thread.h"
#include "datamodel/connection/NameResolver.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/model/ConnectionIndicator.h"
#include "datamodel/model/ExternalWorker.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/ModelClock.h"
#include "datamodel/model/NotificationQueue.h"
#include "datamodel/model/ServerDirectory.h"
#include "datamodel/tournaments/TournamentTime.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class CClientGameStateBase;
class CGamesStore;
class CMiniConfig;
class IGamesStoreOwner;
class CAnimationEvent;
struct TableGameStats;
}  // namespace Zevaz

namespace Zevaz::cdm {

// Each domain's stores, requests and queries: the model makes them and hands them out; a
// window includes the header of the one it uses.
class CClubsStore;
class CCurrenciesStore;
class CExchangeRatesStore;
class CGeoLocation;
class CLobbyChatStore;
class CLobbySessionStore;
class CPlayerAccountStore;
class CPlayerTablesStore;
class CRequestRoutes;
class CTablesStore;
class CTournamentsStore;
class CAccountQueries;
class CAccountRequests;
class CClubRequests;
class CGameDisplay;
class CHandHistoryKeeper;
class CLobbyRequests;
class COpenedEntry;
class COperatorRequests;
class CPendingRequests;
class CSessionRequests;
class CTableRequests;
class CTournamentQueries;
class CTournamentRequests;
struct CHistoryCursor;
struct CTournamentEntryStatus;

// The settings a data model is made with (datamodel/model/ClientDataModelOptions.h).
struct CClientDataModelOptions;

// The client's view of the room: the lobby connection and the game-server entries, the two
// dispatchers, the server infos, the notification queue and the worker thread that drives all
// network work in passes. Created and destroyed on the GUI thread.
class CClientDataModel : public kel::base::system::IRunnable, public IDataModelBasics {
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
    void setStarted(bool started) {
        m_started = started;
        wakeWorker();
    }
    bool started() const { return m_started; }
    // The slot's owner clears it before it goes and waits for the pass in progress to end
    // (clearing it waits for that here).
    void setExternalWorker(IExternalWorker* worker);

    void postNotification(std::unique_ptr<CNotification> notification) override;
    void postNotification(std::int32_t kind) override;
    // Any thread but the worker's own: there is work for the worker (a message to send, a
    // notification to deliver, a timer moved), which may be asleep until its next timer.
    void wakeWorker() noexcept;
    // The worker sleeps past its period, having nothing to do.
    bool asleepQuietly() const { return m_asleepQuietly.load(); }
    CNotificationQueue& notificationQueue() { return m_notifications; }

    // Worker pass steps.
    void pollServers();
    void processAllMessages();
    void processServerMessages(CServerCB& server, CMessageDispatcher& dispatcher);
    // wasConnected: for a closed socket, whether it had been connected (a lost connection)
    // or the connect failed.
    void onServerConnectionState(const CServerAddress& address, std::int32_t state,
                                 bool wasConnected = false);

    // The common steps of every request: its routes and skip rules.
    CRequestRoutes& requestRoutes() { return *m_routes; }
    // Whether a request waits for its answer.
    const CPendingRequests& pendingRequests() const override { return *m_pending; }
    void requestActiveServers(const void* requester);
    // Kind 77 (lobby: "intParam" 1, a game server: 0; "tag" the auth text) when the
    // configuration has an address resolver; nothing otherwise.
    static constexpr std::int32_t kAddressResolutionKind = 77;
    void requestAddressResolution(bool lobby, const kel::base::CStringUtf8& authText);
    // The client's language changed: the connected servers hear the client's version again and
    // the lobby's countries and currencies are asked anew.
    void requestChangeLocale();
    // ClientVersion for a server that has just connected.
    std::unique_ptr<CMessage> clientVersionMessage() const;

    // "platform=W;os=...;os_ver=...;device_id=...;mac=...;res=..." for the greeting.
    kel::base::CStringUtf8 deviceInfo() const;
    // Screens as width and height, set by the GUI side; empty until set.
    void setScreenSizes(std::vector<std::pair<std::int32_t, std::int32_t>> sizes);

    // The device's position and its announcement before play.
    CGeoLocation& geoLocation() { return *m_geo; }

    // The table announced by a tournament seating notification, taken once. The notification
    // carries a key of its own (an address would come again after it is freed); only the
    // newest kSeatedTablesKept are kept for notifications nobody takes them for.
    static constexpr std::size_t kSeatedTablesKept = 64;
    void storeSeatedTableInfo(CNotification* key, const CTableInfo& table);
    [[nodiscard]] bool takeSeatedTableInfo(const CNotification* key, CTableInfo& table);

    CServerCB& lobbyServer() { return m_lobby; }
    CNameResolver& nameResolver() { return m_resolver; }
    CServerManager& serverManager() { return m_servers; }
    CMessageDispatcher& lobbyDispatcher() { return *m_lobbyDispatcher; }
    CMessageDispatcher& gameDispatcher() { return *m_gameDispatcher; }
    CServerInfoStore& serverInfos() { return m_serverInfos; }
    CConnectionIndicator& connectionIndicator() { return m_indicator; }
    // 0 (best) to 4, as the windows' connection indicators show it.
    std::int32_t connectionQuality() const { return m_indicator.qualityLevel(); }
    const IModelClock& clock() const { return *m_clock; }
    // Shared with the server entries, which a holder may keep past the model.
    const std::shared_ptr<IModelClock>& sharedClock() const { return m_clock; }
    // wakeWorker for whoever may call it after the model is gone: then it wakes nobody.
    const std::shared_ptr<const std::function<void()>>& workerWake() const { return m_wake; }
    const CModelTimings& timings() const { return m_timings; }
    // The tables store answers for tables; the given directory, if any, for tournaments.
    const IServerDirectory* directory() const { return m_tablesDirectory.get(); }
    const kel::base::CStringUtf8& clientCertificate() const { return m_clientCertificate; }
    const kel::base::CStringUtf8& caCertificate() const { return m_caCertificate; }
    std::int32_t pingIntervalSeconds() const { return m_pingInterval; }
    void setAppServerRef(const CServerRef& ref);
    void releaseAppServerRef();

    // ---- session: store, configuration and session requests ----
    CLobbySessionStore& session() { return *m_session; }
    const CLobbySessionStore& session() const override { return *m_session; }
    kel::base::CStringUtf8 utcNow() const { return m_utcNow(); }
    // The server-sent configuration has been applied at least once.
    bool isConfigured() const override { return m_configured; }
    void setConfigured(bool value) { m_configured = value; }
    // Client UTC time minus server UTC time, in seconds.
    std::int32_t serverTimeOffset() const override { return m_serverTimeOffset; }
    void setServerTimeOffset(std::int32_t seconds) { m_serverTimeOffset = seconds; }
    // The logged-in player; 0 when none.
    std::uint32_t currentPlayerId() const override;
    void setPlayerId(std::uint32_t id);
    // The lobby connection is lost: the session ends and the lobby's figures go.
    void resetLobbyData();
    // The player's login and logout, and the end of a session.
    CSessionRequests& sessionRequests() { return *m_sessionRequests; }
    // ---- end session ----

    // ---- account: currencies, exchange rates, balances and account requests ----
    CPlayerAccountStore& account() { return *m_account; }
    const CPlayerAccountStore& account() const { return *m_account; }
    CCurrenciesStore& currencies() { return *m_currencies; }
    const CCurrenciesStore& currencies() const { return *m_currencies; }
    // The configuration's choice of digit grouping for tournament chips, for the money texts.
    void setTournamentDigitGroupSeparator(bool value) { *m_tournamentSeparator = value; }
    CExchangeRatesStore& exchangeRates() { return *m_exchangeRates; }
    const CExchangeRatesStore& exchangeRates() const { return *m_exchangeRates; }
    // The answers that combine the account, currencies and exchange-rate stores.
    CAccountQueries& accountQueries() { return *m_accountQueries; }
    const CAccountQueries& accountQueries() const { return *m_accountQueries; }
    // The account, settings and cashier requests.
    CAccountRequests& accountRequests() { return *m_accountRequests; }
    // ---- end account ----
    // ---- requests: common steps ----
    // The server-sent client configuration, with its built-in defaults until it comes.
    CMiniConfig& clientConfig() override { return *m_clientConfig; }
    const CMiniConfig& clientConfig() const override { return *m_clientConfig; }
    // ---- end requests: common steps ----

    // ---- tables: store and requests ----
    CTablesStore& tablesStore() { return *m_tablesStore; }
    const CTablesStore& tablesStore() const { return *m_tablesStore; }
    CTableRequests& tableRequests() { return *m_tableRequests; }
    // ---- end tables: store and requests ----

    // ---- lobby: lists, searches, chat and search templates ----
    CLobbyChatStore& lobbyChat() { return *m_lobbyChat; }
    CPlayerTablesStore& playerTables() { return *m_playerTables; }

    // The lobby's requests and the search templates play now sends.
    CLobbyRequests& lobbyRequests() { return *m_lobbyRequests; }
    const CLobbyRequests& lobbyRequests() const { return *m_lobbyRequests; }
    // ---- end lobby: lists, searches, chat and search templates ----

    // ---- games: store, history cursor, hand history ----
    CGamesStore& gamesStore() { return *m_games; }
    // How a game is shown: its history's steps, the display byte, a seat's name.
    CGameDisplay& gameDisplay() { return *m_gameDisplay; }
    const CGameDisplay& gameDisplay() const { return *m_gameDisplay; }
    // The player's hand history: its settings, folder and writing.
    CHandHistoryKeeper& handHistory() { return *m_handHistory; }
    const CHandHistoryKeeper& handHistory() const { return *m_handHistory; }
    // The fast-fold entry a table window has just asked for.
    COpenedEntry& openedEntry() { return *m_openedEntry; }
    // The game-state step of the GameState and RummyGameState handlers.
    void applyGameState(CClientGameStateBase& state, const std::vector<CAnimationEvent>& events);
    // A SitDown was accepted: when the player's current game shows him seated, the seated
    // notice (51) goes out, addressed to newSeatRequester when the seat is a new one. The
    // game state may have come first, while the SitDown was pending and its notice held back.
    void checkSitDown(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                      const void* newSeatRequester);
    // The game type letter of a table the model knows; false for an unknown table.
    [[nodiscard]] bool tableGameTypeOf(std::uint32_t tableId, std::int32_t& gameType) const;
    // Keeps the received tables that have a game server or are marked unchanged.
    void applyTablesList(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                         bool tournamentMode);
    // Forgets a closed table.
    void closeTable(std::uint32_t tableId);
    // ---- end games ----

    // ---- clubs ----
    CClubsStore& clubs() { return *m_clubs; }
    const CClubsStore& clubs() const { return *m_clubs; }
    // A club's tournaments list: merged into the tournaments (closing the club's unlisted
    // ones), and the listed ids, ascending, become the club's tournament ids.
    void applyClubTournamentsList(const std::vector<CTournamentInfo>& tournaments,
                                  std::uint32_t clubId);
    // A closed table leaves the club that listed it; that club's tables are announced.
    void removeClubTable(std::uint32_t tableId);

    // The club and union requests.
    CClubRequests& clubRequests() { return *m_clubRequests; }

    // The room operators' commands.
    COperatorRequests& operatorRequests() { return *m_operatorRequests; }
    // ---- end clubs ----
    // ---- tournaments ----
    CTournamentsStore& tournamentsStore() { return *m_tournamentsStore; }
    const CTournamentsStore& tournamentsStore() const { return *m_tournamentsStore; }
    // Seconds since 1970 on the model's clock: what the tournaments' timed values count from.
    TournamentTime tournamentTimeNow() const;

    // The tournament requests and the windows watching each tournament.
    CTournamentRequests& tournamentRequests() { return *m_tournamentRequests; }
    const CTournamentRequests& tournamentRequests() const { return *m_tournamentRequests; }
    // The windows' questions about a tournament for the logged-in player.
    CTournamentQueries& tournamentQueries() { return *m_tournamentQueries; }
    const CTournamentQueries& tournamentQueries() const { return *m_tournamentQueries; }

    // Handler steps: a tournaments list for the lobby (clubId 0) or one club, a tournament's
    // tables and its players.
    void applyTournamentsList(const std::vector<CTournamentInfo>& list, std::uint32_t clubId);
    void applyTournamentTables(std::uint32_t tournamentId, const std::vector<CTableInfo>& tables);
    void applyTournamentPlayers(std::uint32_t tournamentId,
                                const std::vector<CPlayerInTournamentInfo>& players);
    // The entry status of a PlayerInTournamentStatusNotification, stamped with the time now.
    void readTournamentEntryStatus(const CMessage& message, CTournamentEntryStatus& out) const;

    // Whether real money may be offered; the client permits it everywhere, the windows still
    // ask so that a build that may not offer it has one place to say so.
    static bool alwaysTrue() { return true; }
    // The seats of the tournament's tables from its players list.
    void rebuildTournamentTableSeats(std::uint32_t tournamentId);
    void updateTournamentPlayersCash(std::uint32_t tournamentId,
                                     const std::vector<CTablePlayerInfo>& seats);
    // The player's statistics over a table's games from fromGameKey on (0: all); zeros when
    // the key is not found.
    TableGameStats sumTableGameStats(std::uint32_t tableId, std::uint32_t fromGameKey) const;
    TableGameStats sumGameStatsForGameType(std::int32_t gameType, std::uint32_t fromGameKey) const;
    CHistoryCursor tableHistoryCursorAtEnd(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    // ---- end tournaments ----

private:
    void registerHandlers();
    void pass();
    // The pings of the pass, to the lobby and to every game server.
    void sendKeepAlive(CServerCB& server, CMessageDispatcher& dispatcher);
    void sendKeepAliveAll();
    // After a pass and its pause: true when nothing is to be done until one of the handles
    // has something to read, another thread wakes the worker, or dueAt (steady time).
    bool waitsOnlyForInput(std::int64_t& dueAt, std::vector<kel::base::net::SocketHandle>& handles);
    bool serverWaitsOnlyForInput(CServerCB& server, std::int64_t& dueAt,
                                 std::vector<kel::base::net::SocketHandle>& handles) const;
    void shutDownConnections();

    const CModelTimings m_timings;
    const std::shared_ptr<IModelClock> m_clock;
    const std::shared_ptr<IServerDirectory> m_directory;
    const kel::base::CStringUtf8 m_clientCertificate;
    const kel::base::CStringUtf8 m_caCertificate;

    kel::base::system::CThread m_thread;
    // The worker's sleep between quiet passes; shared with the clock's move listener.
    const std::shared_ptr<kel::base::net::CSocketWaiter> m_waiter;
    std::shared_ptr<const std::function<void()>> m_clockMoved;
    const std::shared_ptr<const std::function<void()>> m_wake;
    std::atomic<bool> m_asleepQuietly{false};
    mutable kel::base::system::CCriticalSection m_modelLock;
    std::unique_ptr<CMessageDispatcher> m_lobbyDispatcher;
    std::unique_ptr<CMessageDispatcher> m_gameDispatcher;
    std::unique_ptr<CRequestRoutes> m_routes;
    std::unique_ptr<CPendingRequests> m_pending;
    CNotificationQueue m_notifications;
    CConnectionIndicator m_indicator;
    CServerInfoStore m_serverInfos;
    // Before the connections, which use it, so that it goes after them.
    CNameResolver m_resolver;
    // Shared with its holders like every entry; reached as m_lobby.
    const std::shared_ptr<CServerCB> m_lobbyEntry;
    CServerCB& m_lobby;
    CServerManager m_servers;
    CServerRef m_appServer;
    mutable kel::base::system::CCriticalSection m_appServerLock;
    std::atomic<bool> m_configured{false};
    std::atomic<IExternalWorker*> m_externalWorker{nullptr};
    std::mutex m_externalWorkerMutex;  // held while the slot's worker runs
    std::int32_t m_pingInterval = 60;
    std::atomic<bool> m_started{false};
    kel::base::system::CCriticalSection m_seatedLock;
    std::map<std::uint32_t, CTableInfo> m_seatedTables;  // by key, oldest first
    std::uint32_t m_lastSeatedKey = 0;
    // Under the model lock.
    std::vector<std::pair<std::int32_t, std::int32_t>> m_screens;
    // ---- session: store, configuration and session requests ----
    const std::function<kel::base::CStringUtf8()> m_utcNow;
    const std::unique_ptr<CLobbySessionStore> m_session;
    std::atomic<std::int32_t> m_serverTimeOffset{0};
    std::unique_ptr<CSessionRequests> m_sessionRequests;
    // ---- end session ----
    // ---- account: currencies, exchange rates, balances and account requests ----
    const std::unique_ptr<CPlayerAccountStore> m_account;
    // From here on the stores are made by the constructor, in the order they stand here, rather
    // than by initializers beside them: each source that includes this header would otherwise
    // instantiate the templates that make them.
    // Shared with the money texts' currency source, which may finish a call after the model.
    const std::shared_ptr<CCurrenciesStore> m_currencies;
    const std::shared_ptr<std::atomic<bool>> m_tournamentSeparator;
    const std::unique_ptr<CExchangeRatesStore> m_exchangeRates;
    // Registers the store as the money texts' currency source while the model lives.
    struct CCurrencySourceRegistration {
        CCurrencySourceRegistration(std::shared_ptr<const CCurrenciesStore> store,
                                    std::shared_ptr<const std::atomic<bool>> tournamentSeparator);
        ~CCurrencySourceRegistration();
    } m_currencySource;
    std::unique_ptr<CAccountQueries> m_accountQueries;
    std::unique_ptr<CAccountRequests> m_accountRequests;
    // ---- end account ----

    // ---- requests: common steps ----
    const std::unique_ptr<CMiniConfig> m_clientConfig;
    // ---- end requests: common steps ----

    // ---- tables: store and requests ----
    std::unique_ptr<CTablesStore> m_tablesStore;
    std::shared_ptr<IServerDirectory> m_tablesDirectory;
    std::unique_ptr<CTableRequests> m_tableRequests;
    // ---- end tables: store and requests ----

    // ---- lobby: lists, searches, chat and search templates ----
    std::unique_ptr<CLobbyChatStore> m_lobbyChat;
    const std::unique_ptr<CPlayerTablesStore> m_playerTables;
    std::unique_ptr<CLobbyRequests> m_lobbyRequests;
    // ---- end lobby: lists, searches, chat and search templates ----

    // ---- games: store, history cursor, hand history ----
    static std::shared_ptr<IGamesStoreOwner> makeGamesOwner(CClientDataModel& model);
    // The table's seats and figures from a game state; true when the table changed.
    bool updateTableSeats(const CClientGameStateBase& state, bool fastFold);
    const std::shared_ptr<IGamesStoreOwner> m_gamesOwner;
    const std::unique_ptr<CGamesStore> m_games;
    std::unique_ptr<CGameDisplay> m_gameDisplay;
    std::unique_ptr<CHandHistoryKeeper> m_handHistory;
    std::unique_ptr<COpenedEntry> m_openedEntry;
    // ---- end games ----

    // ---- clubs ----
    const std::unique_ptr<CClubsStore> m_clubs;
    std::unique_ptr<CClubRequests> m_clubRequests;
    std::unique_ptr<COperatorRequests> m_operatorRequests;
    // ---- end clubs ----
    // ---- tournaments ----
    std::unique_ptr<CTournamentsStore> m_tournamentsStore;
    std::unique_ptr<CGeoLocation> m_geo;
    // The model's clock read as seconds since 1970: the system time at construction moved on by
    // the clock.
    const std::int64_t m_epochAtStart;
    const std::int64_t m_clockAtStartMs;
    static std::int64_t systemEpochSeconds();
    std::unique_ptr<CTournamentRequests> m_tournamentRequests;
    std::unique_ptr<CTournamentQueries> m_tournamentQueries;
    // ---- end tournaments ----
};

}  // namespace Zevaz::cdm
