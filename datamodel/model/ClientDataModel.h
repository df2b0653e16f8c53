#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "base/net/SocketWaiter.h"
#include "base/system/CriticalSection.h"
#include "base/system/Thread.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/clubs/OperatorRecords.h"
#include "datamodel/connection/NameResolver.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/MessageDispatcher.h"
#include "datamodel/games/HandHistory.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/lobby/SearchTemplates.h"
#include "datamodel/model/ConnectionIndicator.h"
#include "datamodel/model/ExternalWorker.h"
#include "datamodel/model/ModelClock.h"
#include "datamodel/model/NotificationQueue.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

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

// The settings a data model is made with (datamodel/model/ClientDataModelOptions.h).
struct CClientDataModelOptions;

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
    void setStarted(bool started) {
        m_started = started;
        wakeWorker();
    }
    bool started() const { return m_started; }
    // The slot's owner clears it before it goes and waits for the pass in progress to end
    // (clearing it waits for that here).
    void setExternalWorker(IExternalWorker* worker);

    void postNotification(std::unique_ptr<CNotification> notification);
    void postNotification(std::int32_t kind);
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

    // The common step of every request: registered with the dispatcher, then queued on the
    // entry. Returns the message id.
    std::uint32_t sendRequest(CServerCB& server, CMessageDispatcher& dispatcher,
                              std::unique_ptr<CMessage> request, const void* requester);
    void requestActiveServers(const void* requester);
    // Kind 77 (lobby: "intParam" 1, a game server: 0; "tag" the auth text) when the
    // configuration has an address resolver; nothing otherwise.
    static constexpr std::int32_t kAddressResolutionKind = 77;
    void requestAddressResolution(bool lobby, const kel::base::CStringUtf8& authText);
    // ClientVersion for a server that has just connected.
    std::unique_ptr<CMessage> clientVersionMessage() const;

    // "platform=W;os=...;os_ver=...;device_id=...;mac=...;res=..." for the greeting.
    kel::base::CStringUtf8 deviceInfo() const;
    // Screens as width and height, set by the GUI side; empty until set.
    void setScreenSizes(std::vector<std::pair<std::int32_t, std::int32_t>> sizes);

    // The device's position; false (and the outputs not a position) until set.
    void setGeoLocation(double latitude, double longitude);
    [[nodiscard]] bool geoLocation(double& latitude, double& longitude) const;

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
    CLobbySessionStore& session() { return m_session; }
    const CLobbySessionStore& session() const { return m_session; }
    kel::base::CStringUtf8 utcNow() const { return m_utcNow(); }
    // The server-sent configuration has been applied at least once.
    bool isConfigured() const { return m_configured; }
    void setConfigured(bool value) { m_configured = value; }
    // Switches the windows read: user ids limited to the strict text set, the alternative
    // texts of layouts, and a login under way (login prompts then start none).
    std::atomic<bool> strictUserIds{false};
    std::atomic<bool> alternativeTexts{false};
    std::atomic<bool> loginInProgress{false};
    // Client UTC time minus server UTC time, in seconds.
    std::int32_t serverTimeOffset() const { return m_serverTimeOffset; }
    void setServerTimeOffset(std::int32_t seconds) { m_serverTimeOffset = seconds; }
    // The logged-in player; 0 when none.
    std::uint32_t playerId() const { return m_account.playerId(); }
    void setPlayerId(std::uint32_t id) { m_account.setPlayerId(id); }
    // Ends the session on the worker thread: a login in flight is dropped, the logged-in mark
    // and the player go. connectionLost: it ends because the lobby connection went, which the
    // windows tell the player; with the credentials kept the login is made again at the next
    // connection, and what the player was shown of his account stays until it ends. Otherwise
    // a login being made again ends here, for the reason given.
    void resetSession(bool connectionLost = false, const CLoginLoss& loss = {});
    // The lobby connection is lost: the session ends and the lobby's figures go.
    void resetLobbyData();
    void requestLogin(const kel::base::CStringUtf8& login, const kel::base::CStringUtf8& password,
                      const kel::base::CStringUtf8& tfaAuth, std::int32_t tfaType,
                      const void* requester);
    void requestLogout(const void* requester);
    // The player logs in or out himself: a login being made again for him ends, and the
    // windows hear that nobody is logged in.
    void endResumedLogin();
    // ---- end session ----

    // ---- account: currencies, exchange rates, balances and account requests ----
    CPlayerAccountStore& account() { return m_account; }
    const CPlayerAccountStore& account() const { return m_account; }
    CCurrenciesStore& currencies() { return *m_currencies; }
    const CCurrenciesStore& currencies() const { return *m_currencies; }
    // The configuration's choice of digit grouping for tournament chips, for the money texts.
    void setTournamentDigitGroupSeparator(bool value) { *m_tournamentSeparator = value; }
    CExchangeRatesStore& exchangeRates() { return m_exchangeRates; }
    const CExchangeRatesStore& exchangeRates() const { return m_exchangeRates; }
    std::vector<std::shared_ptr<const CCountryInfo>> countries() const;
    void setCountries(std::vector<std::shared_ptr<const CCountryInfo>> countries);
    void setPlayerLevels(std::map<std::uint32_t, CPlayerLevelInfo> levels);
    CPlayerLevelInfo getPlayerLevelInfo() const;
    CPlayerLevelInfo getPlayerLevelInfo(std::uint32_t levelId) const;
    std::uint32_t preferredCurrencyId() const;
    kel::base::CStringUtf8 preferredCurrencyIsoCode() const;
    kel::base::CStringUtf8 realMoneyBalancesText() const;
    kel::base::CStringUtf8 currencyLabel(bool fullName, bool preferred,
                                         const kel::base::CStringUtf8& suffix,
                                         const kel::base::CStringUtf8& fallback) const;
    // False (out untouched) when a currency or the rate is unknown or the result does not fit.
    [[nodiscard]] bool convertAmount(std::int64_t amount, char fromMoneyType, char toMoneyType,
                                     std::int64_t& out) const;
    [[nodiscard]] bool convertAmountByCurrency(std::int64_t amount, std::uint32_t fromCurrencyId,
                                               std::uint32_t toCurrencyId,
                                               std::int32_t fromPrecision, std::int32_t toPrecision,
                                               std::int64_t& out) const;
    // Whether a request waits for its answer. selector: kBothDispatchers, kLobbyDispatcher or
    // kGameDispatcher (datamodel/model/Protocol.h). The flag forms compare a boolean field with
    // value != 0.
    bool isRequestPending(std::int32_t messageType, std::int32_t selector) const;
    bool isRequestPendingWith(std::int32_t messageType, std::uint32_t value, const char* fieldName,
                              std::int32_t selector) const;
    bool isRequestPendingWithFlag(std::int32_t messageType, std::int32_t value,
                                  const char* fieldName, std::int32_t selector) const;
    bool isRequestPendingWith2(std::int32_t messageType, std::uint32_t value1,
                               const char* fieldName1, std::int32_t value2, const char* fieldName2,
                               std::int32_t selector) const;
    bool hasPendingRequests(std::int32_t selector) const;
    // The rate from the player's currency when the cost exceeds the balance in the tournament's
    // or table's own currency.
    [[nodiscard]] bool getTournamentExchangeRate(const CTournamentInfo& tournament,
                                                 CCurrencyExchangeRateInfoEx& out) const;
    [[nodiscard]] bool getTableExchangeRate(const CTableInfo& table, std::int64_t amount,
                                            CCurrencyExchangeRateInfoEx& out) const;
    void requestBalanceWithTableStacks(std::int32_t moneyType, const void* requester);
    void requestRegister(const CUserDetails& details, const kel::base::CStringUtf8& password,
                         const void* requester);
    void requestActivateAccount(const kel::base::CStringUtf8& nick,
                                const kel::base::CStringUtf8& activationCode,
                                const void* requester);
    void requestResendActivationCode(const kel::base::CStringUtf8& nick,
                                     const kel::base::CStringUtf8& password, const void* requester);
    void requestChangeEMail(const kel::base::CStringUtf8& eMail, const void* requester);
    void requestChangePassword(const kel::base::CStringUtf8& oldPassword,
                               const kel::base::CStringUtf8& newPassword, const void* requester);
    void requestChangeMailingAddress(
        const kel::base::CStringUtf8& firstName, const kel::base::CStringUtf8& lastName,
        const kel::base::CStringUtf8& address, const kel::base::CStringUtf8& city,
        const kel::base::CStringUtf8& zipCode, const kel::base::CStringUtf8& country,
        const kel::base::CStringUtf8& state, const kel::base::CStringUtf8& phoneNumber,
        const void* requester);
    void requestUpdateRegistrationInfo(const kel::base::CStringUtf8& country,
                                       const kel::base::CStringUtf8& city,
                                       const kel::base::CStringUtf8& dob, std::int32_t gender,
                                       const kel::base::CStringUtf8& firstName,
                                       const kel::base::CStringUtf8& familyName,
                                       const void* requester);
    void requestChangeNotificationDetails(const kel::base::CStringUtf8& notificationLang,
                                          bool sendInfoNotifications, bool sendSystemNotifications,
                                          const void* requester);
    void requestChangeLocale();
    void requestChangePlayerGroupActivity(const kel::base::CStringUtf8& name,
                                          const void* requester);
    void requestAppWillBeClosed(const void* requester);
    void requestPlayerOptionsList(const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key,
                                 const kel::base::CStringUtf8& value, const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::int32_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::uint32_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, std::int64_t value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, double value,
                                 const void* requester);
    void requestSaveCustomOption(const kel::base::CStringUtf8& key, bool value,
                                 const void* requester);
    void requestSaveCustomOptions(const std::vector<CPlayerOptionInfo>& options,
                                  const void* requester);
    void requestDeleteCustomOption(const kel::base::CStringUtf8& key, const void* requester);
    void requestDeleteCustomOptions(const std::vector<kel::base::CStringUtf8>& keys,
                                    const void* requester);
    void requestUserOptions(const std::vector<kel::base::CStringUtf8>& keys, const void* requester);
    void requestPlayerLimits(const void* requester);
    void requestSavePlayerLimit(std::int32_t operation, bool active, std::int64_t value,
                                const void* requester);
    void requestBalance(const void* requester);
    void requestCurrencyList(const void* requester);
    void requestCurrencyExchangeRateList(const void* requester);
    void requestTransactions(const std::vector<std::int32_t>& moneyTypes,
                             const kel::base::CStringUtf8& fromStamp,
                             const kel::base::CStringUtf8& toStamp, const void* requester);
    void requestMoneyTransferToPlayer(std::int64_t amount, const kel::base::CStringUtf8& playerNick,
                                      std::int32_t moneyType, const kel::base::CStringUtf8& notes,
                                      const void* requester);
    void requestAddPlayMoney(const void* requester);
    // ---- end account ----
    // ---- requests: common steps ----
    // The server-sent client configuration, with its built-in defaults until it comes.
    CMiniConfig& clientConfig() { return m_clientConfig; }
    const CMiniConfig& clientConfig() const { return m_clientConfig; }
    // The routes of a request: each registers the message with its dispatcher (which posts
    // ntBeginRequest to the requester) and queues it on the entry; each returns its message id.
    // Lobby: the lobby entry and dispatcher.
    std::uint32_t sendLobbyRequest(std::unique_ptr<CMessage> request, const void* requester);
    // Table: the table's game server; ELogicError (translated) when it is not known.
    std::uint32_t sendTableRequest(std::uint32_t tableId, std::unique_ptr<CMessage> request,
                                   const void* requester);
    // Tournament: the tournament's game server; 0 and nothing sent when it is not known.
    std::uint32_t sendTournamentRequest(std::uint32_t tournamentId,
                                        std::unique_ptr<CMessage> request, const void* requester);
    // Application server; ELogicError (translated) when there is none.
    std::uint32_t sendAppRequest(std::unique_ptr<CMessage> request, const void* requester);
    // Skip rules: an equal request (same type, same key field value) is pending; or it is
    // pending and younger than the configured interval (seconds, default 30).
    bool isPendingWith(const CMessageDispatcher& dispatcher, int type, std::uint32_t value,
                       const char* fieldName) const;
    bool isThrottled(const CMessageDispatcher& dispatcher, int type, std::uint32_t value,
                     const char* fieldName, const char* intervalKey) const;
    // ---- end requests: common steps ----

    // ---- tables: store ----
    CTablesStore& tablesStore() { return *m_tablesStore; }
    const CTablesStore& tablesStore() const { return *m_tablesStore; }
    // ---- end tables: store ----

    // ---- tables: requests ----
    // Each request method sends one message on its route and reports to the requester through
    // the dispatcher; what goes wrong is logged, never thrown at the caller.
    void requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                               const kel::base::CStringUtf8& password, const void* requester);
    void requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 const void* requester);
    void requestTableState(std::uint32_t tableId, const void* requester);
    void requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx, const void* requester);
    void requestUnreserve(std::uint32_t tableId, const void* requester);
    void requestTableSitDownBuyInRange(std::uint32_t tableId, const void* requester);
    void requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt, std::int32_t seatIdx,
                        std::int64_t cash, const kel::base::CStringUtf8& password,
                        const void* requester, bool useCurrencyConversion = false,
                        std::uint32_t srcCurrencyId = 0, std::int64_t acceptedExchangeRate = 100000,
                        std::uint32_t acceptedPrecision = 5, std::uint32_t paymentClubId = 0);
    // With useStoredConversion the conversion fields come from the table's stored choice (a
    // fast-fold table outside tournaments), else they are the defaults.
    void requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              std::int32_t seatIdx, const kel::base::CStringUtf8& password,
                              const void* requester, bool useStoredConversion = false);
    void requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                            std::int32_t seatIdx, std::int64_t cash, const void* requester,
                            bool useCurrencyConversion = false, std::uint32_t srcCurrencyId = 0,
                            std::int64_t acceptedExchangeRate = 100000,
                            std::uint32_t acceptedPrecision = 5);
    void requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 const void* requester);
    void requestJoinWaitList(std::uint32_t tableId, const kel::base::CStringUtf8& password,
                             const void* requester);
    void requestLeaveWaitList(std::uint32_t tableId, const void* requester);
    void requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                         const void* requester);
    void requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                               const void* requester);
    void requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t action,
                           std::int64_t funds, const std::vector<std::int32_t>& cardIndexes,
                           const void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::int32_t command, const void* requester);
    void requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::int32_t command,
                                  const std::vector<std::int32_t>& cardIndexes,
                                  const void* requester);
    void requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              const kel::base::CStringUtf8& message,
                              const kel::base::CStringUtf8& color, const void* requester);
    void requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx,
                                  std::int64_t insuranceAmount,
                                  const std::vector<std::uint32_t>& outs, const void* requester);
    void requestTablePlayerStatistic(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                     const void* requester);
    // Not tracked: no requester.
    void requestReturnTableMoney(std::uint32_t playerId, std::uint32_t tableId, std::int64_t amount,
                                 std::int32_t ignored = 0);
    void requestTableAction(std::uint32_t tableId, const void* requester);
    // The message goes to the application server unchanged; one that cannot go is freed.
    void sendRawGameMessage(std::unique_ptr<CMessage> message, std::int32_t ignored,
                            const void* requester);
    // The device's position, to a server that asks for it before play; nothing while unknown.
    bool isGeoLocationKnown() const;
    void sendGeoLocation(CServerCB* server);
    void sendGeoLocationForTable(std::uint32_t tableId);
    void sendGeoLocationToLobby();
    // ---- end tables: requests ----

    // ---- lobby: lists, searches, chat and search templates ----
    CLobbyChatStore& lobbyChat() { return *m_lobbyChat; }
    CPlayerTablesStore& playerTables() { return m_playerTables; }

    // Skipped while the same list is pending and younger than its configured interval, unless
    // forced; logged when there is no application server.
    void requestTablesList(std::int32_t gameType, bool force, const void* requester);
    // The application server when connected, else the lobby; skipped while the same list is
    // pending and younger than its interval.
    void requestTournamentsList(std::int32_t tournamentType, const void* requester);
    void requestLobbyState(const void* requester);
    void requestGameReport(std::uint32_t gameId, const void* requester);
    void requestGameReplay(std::uint32_t gameId, const void* requester);
    void requestHandsHistory(std::uint32_t tableId, const void* requester);
    // The hand history dialog's form: only the table id is sent.
    void requestHandsHistory(std::int32_t ignored, std::uint32_t tableId,
                             const kel::base::CStringUtf8& ignoredFrom,
                             const kel::base::CStringUtf8& ignoredTo, const void* requester);
    void requestGameServer(std::int32_t gameType, const void* requester);
    // Player-table searches return the request's id, the key of its result in playerTables();
    // 0 when nothing was sent.
    std::uint32_t requestPlayerTablesByNick(const kel::base::CStringUtf8& nick,
                                            const void* requester);
    std::uint32_t requestPlayerTablesById(std::uint32_t playerId, const void* requester);
    std::uint32_t requestPlayerTablesInTournament(std::uint32_t tournamentId,
                                                  std::uint32_t playerId, const void* requester);
    void requestPlayersByPartOfNick(const kel::base::CStringUtf8& pattern, const void* requester);
    // Not tracked.
    void requestPlayerStatistic(std::uint32_t playerId, std::int32_t ignored = 0);
    void requestCountries(std::int32_t ignored = 0);
    // Dropped silently while the chat's flood lock runs.
    void requestPostLobbyChat(const kel::base::CStringUtf8& message,
                              const kel::base::CStringUtf8& color, const void* requester);
    void requestClientPing(CServerCB& server, CMessageDispatcher& dispatcher);
    // strategy: a table search template; a template that names game types sends game type 0.
    void requestPlayNow(std::int32_t gameType, std::int32_t moneyType,
                        const kel::base::CStringUtf8& strategy, bool withSitdown,
                        const void* requester);
    // The play-now texts with the player's balance as the cash.
    kel::base::CStringUtf8 playNowTemplate(std::uint32_t tableId, char moneyType,
                                           const kel::base::CStringUtf8& sortBy) const;
    kel::base::CStringUtf8 tableSearchTemplate(const CTableSearch& search) const;
    // The player's balance in a money type; 0 when unknown.
    std::int64_t balanceOf(std::int32_t moneyType) const;
    // What play-now templates give as the player's cash in a money type: its balance plus the
    // preferred currency's balance converted into it (nothing without a rate).
    std::int64_t playerCashFor(char moneyType) const;
    // ---- end lobby: lists, searches, chat and search templates ----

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
    // The base folder, "/", the login name made safe, "/"; empty without a folder or a login.
    kel::base::CStringUtf8 playerHandHistoryFolder() const;
    // Called back by the writer.
    void onHandWritten(std::uint32_t gameKey);
    // The player has left the table (worker thread): the hand under way there, whose states
    // stop coming, is written up to where he left it.
    void closeHandHistory(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    // The further entry at a fast-fold table that a table window has just asked for: its seat,
    // once reserved, is bought in as a new seat instead of being taken back. Taken, it is
    // forgotten; true when it was the one remembered.
    void rememberOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    bool takeOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    // Lets the writer delete the player's hand-history files older than the days setting.
    void removeOldHandHistory();
    void saveHandText(std::uint32_t gameKey, const kel::base::CStringUtf8& text);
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
    std::uint32_t loggedInPlayerId() const;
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

    // Club and union requests, all on the lobby route. None throws at the caller: what fails
    // is logged. The fields that name the player carry the logged-in player's id.
    void requestCreateClub(const kel::base::CStringUtf8& name, const void* requester);
    void requestClubRename(std::uint32_t clubId, const kel::base::CStringUtf8& name,
                           const void* requester);
    void requestClubDestroy(std::uint32_t clubId, const void* requester);
    // Unless forced, skipped while the same list is awaited.
    void requestOwnerClubsList(bool force, const void* requester);
    void requestPlayerClubsList(bool force, const void* requester);
    void requestPlayerClubInfo(std::uint32_t clubId, const void* requester);
    void requestClubSearch(std::uint32_t searchId, const void* requester);
    void requestClubInvitationText(std::uint32_t clubId, const void* requester);
    void requestClubMembersList(std::uint32_t clubId, const void* requester);
    void requestClubMembership(std::uint32_t clubId, const kel::base::CStringUtf8& requestText,
                               const void* requester);
    void requestClubMembershipRequests(std::uint32_t clubId, const void* requester);
    void requestClubMembershipDecision(std::uint32_t clubId, std::uint32_t playerId, bool decision,
                                       const kel::base::CStringUtf8& decisionComment,
                                       const void* requester);
    void requestClubDeleteMember(std::uint32_t clubId, std::uint32_t playerId,
                                 const void* requester);
    void requestClubAssignRole(std::uint32_t clubId, std::uint32_t playerId, char role,
                               const void* requester);
    void requestClubMakeAgent(std::uint32_t clubId, std::uint32_t playerId, const void* requester);
    void requestClubSetAgent(std::uint32_t clubId, std::uint32_t playerId,
                             std::uint32_t agentPlayerId, const void* requester);
    void requestClubSetAgentOptions(std::uint32_t clubId, std::uint32_t playerId,
                                    bool canApproveMemberRequests, const void* requester);
    void requestClubTransferToOwner(std::uint32_t clubId, std::uint32_t playerId,
                                    std::int32_t moneyType, std::int64_t amount,
                                    bool fromAgentTransfer,
                                    const kel::base::CStringUtf8& paramNotes,
                                    const void* requester);
    void requestClubTransferToPlayer(std::uint32_t clubId, std::uint32_t playerId,
                                     std::int32_t moneyType, std::int64_t amount,
                                     bool toAgentTransfer, const kel::base::CStringUtf8& paramNotes,
                                     const void* requester);
    void requestClubFinancialHistory(std::uint32_t clubId, const kel::base::CStringUtf8& dateFrom,
                                     const kel::base::CStringUtf8& dateTo, bool onlyAgentsCredits,
                                     const void* requester);
    void requestOwnerClubHistory(std::uint32_t clubId, const kel::base::CStringUtf8& dateFrom,
                                 const kel::base::CStringUtf8& dateTo, const void* requester);
    void requestOwnerClubTableHistory(std::uint32_t clubId, std::uint32_t tableId,
                                      const void* requester);
    void requestPlayerClubHistory(const kel::base::CStringUtf8& dateFrom,
                                  const kel::base::CStringUtf8& dateTo, const void* requester);
    // A table or tournament of club 0 is a private one.
    void requestCreateTable(const CTableInfo& table, const kel::base::CStringUtf8& password,
                            const void* requester);
    void requestCreateTournament(const CTournamentInfoEx& tournament,
                                 const kel::base::CStringUtf8& password, const void* requester);
    void requestCreateClubGameValidation(std::uint32_t clubId, std::uint32_t creatorPlayerId,
                                         const void* requester);
    // Unless forced, skipped while the club's list is awaited and younger than its interval.
    void requestClubTablesList(std::uint32_t clubId, bool force, const void* requester);
    void requestClubTableUpdate(const CTableInfo& table, const void* requester);
    void requestClubTableResume(std::uint32_t clubId, std::uint32_t tableId, const void* requester);
    void requestClubTableDestroy(std::uint32_t clubId, std::uint32_t tableId,
                                 const void* requester);
    void requestClubTableExtend(std::uint32_t clubId, std::uint32_t tableId,
                                std::uint32_t extraTimeValue, const void* requester);
    void requestClubTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                               const void* requester);
    void requestClubTableParticipationDecision(std::uint32_t clubId, std::uint32_t tableId,
                                               std::uint32_t playerId, bool decision,
                                               const void* requester);
    void requestClubKickOutPlayerFromTable(std::uint32_t clubId, std::uint32_t tableId,
                                           std::uint32_t playerId, const void* requester);
    // Dropped while the club's list is awaited and younger than its interval, and while the
    // lobby is not connected.
    void requestClubTournamentsList(std::uint32_t clubId, const void* requester);
    void requestClubTournamentRegistrationRequests(std::uint32_t clubId, std::uint32_t tournamentId,
                                                   const void* requester);
    void requestClubTournamentRegistrationDecision(std::uint32_t clubId, std::uint32_t tournamentId,
                                                   std::uint32_t playerId, bool decision,
                                                   const void* requester);
    void requestCreateClubUnion(std::uint32_t unionOwnerClubId, const kel::base::CStringUtf8& name,
                                const void* requester);
    void requestCreateClubUnionValidation(std::uint32_t unionOwnerClubId, const void* requester);
    // The stored union with the one value changed; nothing for a union the store lacks.
    void requestClubUnionRename(std::uint32_t unionId, const kel::base::CStringUtf8& name,
                                const void* requester);
    void requestClubUnionChangePermissions(std::uint32_t unionId, std::uint8_t gamePermissionSchema,
                                           const void* requester);
    void requestClubUnionDestroy(std::uint32_t unionId, const void* requester);
    void requestClubUnionInfo(std::uint32_t unionId, const void* requester);
    void requestClubUnionMembersList(std::uint32_t unionId, const void* requester);
    void requestClubUnionSearch(std::uint32_t searchId, const void* requester);
    void requestClubUnionMembership(std::uint32_t unionId, std::uint32_t requestedClubId,
                                    const kel::base::CStringUtf8& requestText,
                                    const void* requester);
    void requestClubUnionMembershipValidation(std::uint32_t requestedClubId, const void* requester);
    void requestClubUnionMembershipRequests(std::uint32_t unionId, const void* requester);
    void requestClubUnionMembershipDecision(std::uint32_t unionId, std::uint32_t requestedClubId,
                                            bool decision,
                                            const kel::base::CStringUtf8& decisionComment,
                                            const void* requester);
    void requestClubUnionDeleteMember(std::uint32_t unionId, std::uint32_t clubId,
                                      const void* requester);
    void requestClubUnionFinancialHistory(std::uint32_t unionId,
                                          const kel::base::CStringUtf8& dateFrom,
                                          const kel::base::CStringUtf8& dateTo,
                                          const void* requester);
    // negate sends the amount's negative.
    void requestUnionToClubTransfer(std::uint32_t unionId, std::uint32_t clubId,
                                    std::int32_t moneyType, std::int64_t amount, bool negate,
                                    const void* requester);

    // The room operators' commands, on the lobby route as given.
    void requestBanPlayerChat(std::uint32_t playerId, std::int32_t clockLimit,
                              const void* requester);
    void requestUnbanPlayerChat(std::uint32_t playerId, const void* requester);
    void requestBlockPlayer(std::uint32_t playerId, std::int32_t clockLimit, const void* requester);
    void requestUnblockPlayer(std::uint32_t playerId, const void* requester);
    void requestKickPlayer(std::uint32_t playerId, const void* requester);
    void requestPlayersList(const kel::base::CStringUtf8& pattern, bool unapprovedOnly,
                            const void* requester);
    void requestPlayerBalance(std::uint32_t playerId, const void* requester);
    void requestSetPassword(std::uint32_t playerId, const kel::base::CStringUtf8& newPassword,
                            const void* requester);
    void requestChangePlayerDetails(CPlayerDetailsChange change, const void* requester);
    void requestMoneyOperation(std::int32_t transactionType, std::int32_t moneyType,
                               std::uint32_t playerId, std::int64_t amount,
                               const kel::base::CStringUtf8& paramNotes, const void* requester);
    void requestDisableLobbyChat(const void* requester);
    void requestEnableLobbyChat(const void* requester);
    void requestDisableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                 const void* requester);
    void requestEnableTableChat(std::uint32_t serverId, std::uint32_t tableId,
                                const void* requester);
    void requestDisablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                  std::int32_t seatIdx, const void* requester);
    void requestEnablePlayerChat(std::uint32_t serverId, std::uint32_t tableId,
                                 std::int32_t seatIdx, const void* requester);
    void requestPostTableBroadcast(const kel::base::CStringUtf8& message, const void* requester);
    void requestStopServer(const void* requester);
    void requestStopGameServer(std::uint32_t serverId, const void* requester);
    void requestStopTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    void requestBreakTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    void requestResumeTable(std::uint32_t serverId, std::uint32_t tableId, const void* requester);
    void requestChangeSoftPauseState(bool paused, const void* requester);
    void requestUpdateConfiguration(const void* requester);
    void requestConfigFile(std::int32_t fileType, const void* requester);
    void requestChangeConfigFile(std::int32_t fileType, const kel::base::CStringUtf8& fileText,
                                 const void* requester);
    void requestStartTournament(std::uint32_t tournamentId, const void* requester);
    void requestPauseTournament(std::uint32_t tournamentId, const void* requester);
    void requestResumeTournament(std::uint32_t tournamentId, const void* requester);
    void requestCancelTournament(std::uint32_t tournamentId, const void* requester);
    void requestDeleteTournament(std::uint32_t tournamentId, const void* requester);
    void requestUpdateTournament(const CTournamentInfoEx& tournament,
                                 const kel::base::CStringUtf8& password, const void* requester);
    void requestRegisterPlayerInTournament(CTournamentManagerRegistration registration,
                                           const void* requester);
    void requestUnregisterPlayerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                                             std::uint32_t playerEntryIdx, const void* requester);
    // ---- end clubs ----
    // ---- tournaments ----
    CTournamentsStore& tournamentsStore() { return *m_tournamentsStore; }
    const CTournamentsStore& tournamentsStore() const { return *m_tournamentsStore; }
    // Seconds since 1970 on the model's clock: what the tournaments' timed values count from.
    TournamentTime tournamentTimeNow() const;
    // Installed by the tournament lobby's panels; the summary's positions follow it.
    void setTournamentPlayersComparator(TournamentPlayersComparator comparator);

    // Route U requests go to the tournament's game server and send nothing while it is not
    // known; route L requests go to the lobby. Failures are logged, never thrown.
    void requestSubscribeTournament(std::uint32_t tournamentId, const void* requester,
                                    bool force = false);
    void requestUnsubscribeTournament(std::uint32_t tournamentId, const void* requester);
    void requestServerTournamentInfo(std::uint32_t tournamentId, const void* requester);
    void requestLobbyTournamentInfo(std::uint32_t tournamentId, const void* requester);
    void requestTournamentConfirm(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                  const void* requester);
    void requestPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                         const void* requester);
    void requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx, std::int32_t type,
                      const void* requester);
    void requestTournamentPlayerCommand(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                        std::uint32_t command, const void* requester);
    void requestLeaveTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                const void* requester);
    void requestTournamentPrizeDistribution(std::uint32_t tournamentId, const void* requester);
    void requestLobbyTournamentPrizeDistribution(std::uint32_t tournamentId, const void* requester);
    // The exchange rate travels scaled by 10 to the power acceptedPrecision.
    void requestRegisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                     const kel::base::CStringUtf8& password,
                                     std::uint32_t grantTicketId, const void* requester,
                                     bool useCurrencyConversion = false,
                                     std::uint32_t srcCurrencyId = 0,
                                     std::int64_t acceptedExchangeRate = 100000,
                                     std::uint32_t acceptedPrecision = 5,
                                     std::uint32_t paymentClubId = 0);
    void requestUnregisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                       const void* requester);
    void requestRegisterInSpinTournaments(std::int64_t buyIn, std::uint32_t numberOfTournaments,
                                          std::int32_t moneyType, const void* requester);
    void requestPlayerTournaments(std::uint32_t playerId, const void* requester);
    // The hand history dialog's date range is not sent.
    void requestTournamentsHistory(const kel::base::CStringUtf8& ignoredFrom,
                                   const kel::base::CStringUtf8& ignoredTo, const void* requester);
    void requestTournamentPlayers(std::uint32_t tournamentId, const void* requester);
    void requestTournamentServer(std::uint32_t tournamentId, const void* requester);
    void requestTournamentPrizeSchemes(const void* requester);
    void requestGrantTicketList(const void* requester);
    void requestGrantTicketListForTournament(std::uint32_t tournamentId, const void* requester);
    void requestTournamentsListForGrantTicket(std::uint32_t grantTicketId, const void* requester);
    void requestTournamentSatellites(std::uint32_t tournamentId, const void* requester);
    void requestConvertGrantTicket(std::uint32_t grantTicketId, const void* requester);
    // The device's position to a tournament's server when the tournament asks for it.
    void sendGeoLocationForTournament(std::uint32_t tournamentId);

    // The windows watching a tournament.
    bool hasTournamentSubscribers(std::uint32_t tournamentId) const;
    void addTournamentSubscriber(std::uint32_t tournamentId, const void* requester);

    // Handler steps: a tournaments list for the lobby (clubId 0) or one club, a tournament's
    // tables and its players.
    void applyTournamentsList(const std::vector<CTournamentInfo>& list, std::uint32_t clubId);
    void applyTournamentTables(std::uint32_t tournamentId, const std::vector<CTableInfo>& tables);
    void applyTournamentPlayers(std::uint32_t tournamentId,
                                const std::vector<CPlayerInTournamentInfo>& players);
    // The entry status of a PlayerInTournamentStatusNotification, stamped with the time now.
    void readTournamentEntryStatus(const CMessage& message, CTournamentEntryStatus& out) const;

    // Queries of the windows.
    bool isRegisteredInTournament(std::uint32_t tournamentId) const;
    bool isReEntryPossible(std::uint32_t tournamentId) const;
    bool areAllEntriesConfirmed(std::uint32_t tournamentId) const;
    std::uint32_t countPlayerEntriesInTournament(std::uint32_t tournamentId) const;
    // Whether real money may be offered; the client permits it everywhere, the windows still
    // ask so that a build that may not offer it has one place to say so.
    static bool alwaysTrue() { return true; }
    // The entries an unregistration covers: those listed, or the first when the player is
    // registered before the tournament's players have been listed.
    std::uint32_t countEntriesToUnregister(std::uint32_t tournamentId) const;
    // Unregisters every one of those entries, the last first.
    void requestUnregisterAllEntries(std::uint32_t tournamentId, const void* requester);
    TournamentSummary getTournamentSummary(std::uint32_t tournamentId) const;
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
    bool m_geoKnown = false;
    double m_latitude = 0;
    double m_longitude = 0;
    // ---- session: store, configuration and session requests ----
    const CLobbySessionStore::UtcNow m_utcNow;
    CLobbySessionStore m_session;
    std::atomic<std::int32_t> m_serverTimeOffset{0};
    // ---- end session ----
    // ---- account: currencies, exchange rates, balances and account requests ----
    CPlayerAccountStore m_account;
    // From here on the stores are made by the constructor, in the order they stand here, rather
    // than by initializers beside them: each source that includes this header would otherwise
    // instantiate the templates that make them.
    // Shared with the money texts' currency source, which may finish a call after the model.
    const std::shared_ptr<CCurrenciesStore> m_currencies;
    const std::shared_ptr<std::atomic<bool>> m_tournamentSeparator;
    CExchangeRatesStore m_exchangeRates;
    std::vector<std::shared_ptr<const CCountryInfo>> m_countries;  // under the model lock
    std::map<std::uint32_t, CPlayerLevelInfo> m_playerLevels;      // under the model lock
    // Registers the store as the money texts' currency source while the model lives.
    struct CCurrencySourceRegistration {
        CCurrencySourceRegistration(std::shared_ptr<const CCurrenciesStore> store,
                                    std::shared_ptr<const std::atomic<bool>> tournamentSeparator);
        ~CCurrencySourceRegistration();
    } m_currencySource;
    bool askDispatchers(std::int32_t selector,
                        const std::function<bool(const CMessageDispatcher&)>& question) const;
    bool exchangeRateFor(std::int32_t moneyType, std::int64_t cost,
                         CCurrencyExchangeRateInfoEx& out) const;
    // ---- end account ----

    // ---- requests: common steps ----
    CMiniConfig m_clientConfig;
    // ---- end requests: common steps ----

    // ---- tables: store ----
    std::unique_ptr<CTablesStore> m_tablesStore;
    std::shared_ptr<IServerDirectory> m_tablesDirectory;
    // ---- end tables: store ----

    // ---- lobby: lists, searches, chat and search templates ----
    std::unique_ptr<CLobbyChatStore> m_lobbyChat;
    CPlayerTablesStore m_playerTables;
    // ---- end lobby: lists, searches, chat and search templates ----

    // ---- games: store, history cursor, hand history ----
    static std::shared_ptr<IGamesStoreOwner> makeGamesOwner(CClientDataModel& model);
    void writeHandHistory(const CClientGameStateBase& state, const CTableInfoPermanent& table);
    // The table's seats and figures from a game state; true when the table changed.
    bool updateTableSeats(const CClientGameStateBase& state, bool fastFold);
    const std::shared_ptr<IGamesStoreOwner> m_gamesOwner;
    const std::unique_ptr<CGamesStore> m_games;
    bool m_displayOption = false;
    mutable kel::base::system::CCriticalSection m_gamesHooksLock;
    std::shared_ptr<const ILayoutVariantChoice> m_layoutChoice;
    std::shared_ptr<IHandHistoryService> m_handHistory;
    // Under the model lock.
    bool m_handHistoryEnabled = false;
    kel::base::CStringUtf8 m_handHistoryFolder;
    std::int32_t m_handHistoryDays = -1;
    // Under the model lock: the entry just opened (table 0: none).
    std::pair<std::uint32_t, std::uint32_t> m_openedEntry{0, 0};
    // ---- end games ----

    // ---- clubs ----
    void updateClubUnion(std::uint32_t unionId, const char* name,
                         const std::function<void(CClubUnionInfo&)>& change, const void* requester);
    const std::unique_ptr<CClubsStore> m_clubs;
    // ---- end clubs ----
    // ---- tournaments ----
    std::unique_ptr<CTournamentsStore> m_tournamentsStore;
    // The model's clock read as seconds since 1970: the system time at construction moved on by
    // the clock.
    const std::int64_t m_epochAtStart;
    const std::int64_t m_clockAtStartMs;
    static std::int64_t systemEpochSeconds();
    mutable kel::base::system::CCriticalSection m_tournamentsLock;
    std::map<std::uint32_t, std::set<const void*>> m_tournamentSubscribers;  // under it
    TournamentPlayersComparator m_playersComparator;                         // under it
    // ---- end tournaments ----
};

}  // namespace Zevaz::cdm
