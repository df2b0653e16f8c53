/*
 * Ties the client's stores, request groups, dispatchers and server connections together and drives
 * them from one worker thread. Each pass of the worker sends keep-alives, polls the connections,
 * posts each received message as a notification and dispatches it, then expires requests and lets
 * the external worker run. Between passes the worker pauses, and it sleeps longer when only input
 * or a timer can bring work. Other threads reach it by queueing something and waking its waiter.
 * Construction must finish before the thread is resumed, and the thread must be joined before the
 * connections are destroyed.
 */
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/clubs/OperatorRecords.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ClientDataModelOptions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "base/logging/Logger.h"
#include "base/net/Socket.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountHandlers.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubHandlers.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/clubs/OperatorRequests.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/GameHandlers.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/Caught.h"
#include "datamodel/model/DeviceInfo.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/requests/GeoLocation.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/requests/RequestSteps.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionHandlers.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/OpenedEntry.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentHandlers.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameSeatLimits.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::logging::LEVEL_ERROR;
using kel::base::logging::LEVEL_WARN;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM");

constexpr std::uint32_t kProtocolVersion = 135;
constexpr int mtGetCurrencyList = 443;

// Messages the worker thread has taken from its connections, so that a pass that found some
// is followed by the next at once: the rest of a burst waits no pause. A server that trickles
// a message into every pass would keep the worker (and the pump) from ever pausing, so only
// so many passes in a row go without one.
thread_local std::uint64_t t_messagesTaken = 0;
constexpr int kMaxPassesWithoutPause = 8;
// The waiter of the model whose worker this thread is: its own posts need no wake, the pass
// delivers them. (The waiter, not the model: a server entry may wake after its model is gone.)
thread_local const kel::base::net::CSocketWaiter* t_workerOf = nullptr;

CClientDataModelOptions makeOptions(std::optional<CServerAddress> lobby, const CStringUtf8& locale,
                                    const CStringUtf8& clientCertificate,
                                    const CStringUtf8& caCertificate) {
    CClientDataModelOptions options;
    options.lobbyAddress = std::move(lobby);
    options.locale = locale;
    options.clientCertificate = clientCertificate;
    options.caCertificate = caCertificate;
    return options;
}

// A null clock is replaced by the steady one, so m_clock can be dereferenced without a test from
// the constructor onwards.
std::shared_ptr<IModelClock> clockOrSteady(std::shared_ptr<IModelClock> clock) {
    return clock ? std::move(clock) : std::make_shared<CSteadyModelClock>();
}

// The function shares ownership of the waiter, so it stays callable for a holder that outlives the
// model. On the worker's own thread it does nothing, because the worker is already awake.
std::shared_ptr<const std::function<void()>> wakeOf(
    std::shared_ptr<kel::base::net::CSocketWaiter> waiter) {
    return std::make_shared<const std::function<void()>>([waiter = std::move(waiter)] {
        if (t_workerOf != waiter.get())
            waiter->wake();
    });
}

}  // namespace

CClientDataModel::CClientDataModel(const CServerAddress& lobbyAddress, const CStringUtf8& locale,
                                   const CStringUtf8& clientCertificate,
                                   const CStringUtf8& caCertificate)
    : CClientDataModel(makeOptions(lobbyAddress, locale, clientCertificate, caCertificate)) {}

// With no lobby address in the options, the constructor skips setLobbyAddress, and the lobby entry
// has nothing to connect to until that is called.
CClientDataModel::CClientDataModel(const CStringUtf8& locale, const CStringUtf8& clientCertificate,
                                   const CStringUtf8& caCertificate)
    : CClientDataModel(makeOptions(std::nullopt, locale, clientCertificate, caCertificate)) {}

// Members are initialised in the order the class declares them, not the order written here.
// Several take references to earlier ones: the chat store needs m_clock, the account queries need
// four stores, and the tables store needs m_servers. Moving a declaration can therefore hand out a
// reference to something not yet built.
CClientDataModel::CClientDataModel(CClientDataModelOptions options)
    : m_timings(options.timings),
      m_clock(clockOrSteady(std::move(options.clock))),
      m_directory(std::move(options.directory)),
      m_clientCertificate(options.clientCertificate),
      m_caCertificate(options.caCertificate),
      m_waiter(std::make_shared<kel::base::net::CSocketWaiter>()),
      m_wake(wakeOf(m_waiter)),
      m_notifications(options.timings.notificationHighWater),
      m_indicator(m_clock),
      m_resolver(std::move(options.resolveName)),
      m_lobbyEntry(std::make_shared<CServerCB>(*this, "lobby")),
      m_lobby(*m_lobbyEntry),
      m_servers(*this),
      m_utcNow(options.utcNow ? options.utcNow : CLobbySessionStore::UtcNow(&utcNowAsString)),
      m_session(std::make_unique<CLobbySessionStore>(m_utcNow)),
      m_account(std::make_unique<CPlayerAccountStore>()),
      m_currencies(std::make_shared<CCurrenciesStore>()),
      m_tournamentSeparator(std::make_shared<std::atomic<bool>>(false)),
      m_exchangeRates(std::make_unique<CExchangeRatesStore>()),
      m_currencySource(m_currencies, m_tournamentSeparator),
      m_accountQueries(std::make_unique<CAccountQueries>(*m_session, *m_account, *m_currencies,
                                                         *m_exchangeRates)),
      m_clientConfig(std::make_unique<CMiniConfig>()),
      m_tablesStore(std::make_unique<CTablesStore>(*this, m_servers)),
      m_tablesDirectory(
          makeTablesDirectory(*m_tablesStore, makeTournamentsDirectory(*this, m_directory))),
      m_lobbyChat(std::make_unique<CLobbyChatStore>(*m_clock)),
      m_playerTables(std::make_unique<CPlayerTablesStore>()),
      m_gamesOwner(makeGamesOwner(*this)),
      m_games(std::make_unique<CGamesStore>(m_gamesOwner.get())),
      m_clubs(std::make_unique<CClubsStore>(*this)),
      m_tournamentsStore(std::make_unique<CTournamentsStore>()),
      m_geo(
          std::make_unique<CGeoLocation>(*m_tablesStore, *m_tournamentsStore, m_servers, m_lobby)),
      m_epochAtStart(systemEpochSeconds()),
      m_clockAtStartMs(m_clock->nowMs()) {
    // Due times are computed from the clock, so a clock that moves can make a quiet sleep too
    // long. This wakes the waiter whichever thread calls it, unlike m_wake. It captures the waiter
    // and not the model.
    m_clockMoved =
        std::make_shared<const std::function<void()>>([waiter = m_waiter] { waiter->wake(); });
    m_clock->watchMoves(m_clockMoved);
    protocolFactory();
    // The menus offer a game type only the table sizes its rules seat.
    installGameSeatLimits(*m_clientConfig);
    m_lobbyChat->setPlayerIdSource([this] { return m_account->playerId(); });
    m_thread.create(this);
    // Must come before the request groups below: it creates m_routes, which most of them take by
    // reference.
    registerHandlers();
    m_tableRequests = std::make_unique<CTableRequests>(*m_routes, *m_tablesStore, *m_geo);
    m_tournamentRequests =
        std::make_unique<CTournamentRequests>(*m_routes, *m_tournamentsStore, *m_account, *m_geo);
    m_gameDisplay = std::make_unique<CGameDisplay>(*m_games, m_notifications);
    m_handHistory = std::make_unique<CHandHistoryKeeper>(*this, *m_games, *m_session,
                                                         *m_tablesStore, *m_tournamentsStore);
    m_openedEntry = std::make_unique<COpenedEntry>();
    // Takes the tournament requests by reference, so it has to follow their creation. The time is
    // passed as a function and so is read when a query needs it.
    m_tournamentQueries =
        std::make_unique<CTournamentQueries>(*m_tournamentsStore, *m_tournamentRequests, *m_account,
                                             [this] { return tournamentTimeNow(); });
    m_accountRequests = std::make_unique<CAccountRequests>(*m_routes, *m_account);
    m_sessionRequests = std::make_unique<CSessionRequests>(*this, *m_routes, *m_session, *m_account,
                                                           *m_geo, *m_clubs);
    m_operatorRequests = std::make_unique<COperatorRequests>(*m_routes);
    m_clubRequests = std::make_unique<CClubRequests>(*m_routes, *m_clubs, *m_account);
    m_lobbyRequests = std::make_unique<CLobbyRequests>(*m_routes, *m_playerTables, *m_lobbyChat,
                                                       *m_account, *m_accountQueries);
    if (options.lobbyAddress)
        setLobbyAddress(*options.lobbyAddress);
    // Resumed last, because the first pass already dereferences both dispatchers, and a keep-alive
    // goes through m_routes. Anything the worker uses has to be built above this line.
    m_thread.resume();
}

// The order matters: the worker is stopped and joined first, so no pass can be using the
// dispatchers, stores or servers while they are emptied below.
CClientDataModel::~CClientDataModel() {
    releaseAppServerRef();
    m_thread.requestStop();
    // The wake follows the stop request, so a worker roused from its sleep finds the request.
    // Woken the other way round, it could go back to sleep and delay the join.
    m_waiter->wake();
    if (m_thread.started())
        m_thread.join();
    try {
        // Pending requests are dropped before the server entries they were sent on are destroyed.
        m_lobbyDispatcher->dropAll();
        m_gameDispatcher->dropAll();
        // The waiting lists' references must go before their entries do.
        m_tablesStore->releaseAllWaitListServers();
        m_servers.destroyAll();
    } catch (...) {
        // A destructor must not let an exception escape, so a failed clean-up step is logged and
        // destruction goes on.
        logCaught(s_log, LEVEL_WARN, "Destroying:");
    }
    m_thread.close();
}

// Registration lasts as long as this object. The source shares ownership of the store and of the
// separator flag, so it does not depend on the model's own pointers to them.
CClientDataModel::CCurrencySourceRegistration::CCurrencySourceRegistration(
    std::shared_ptr<const CCurrenciesStore> store,
    std::shared_ptr<const std::atomic<bool>> tournamentSeparator) {
    registerCurrencyInfoSource(std::make_shared<CCClientDataModelCurrencySource>(
        std::move(store), std::move(tournamentSeparator)));
}

CClientDataModel::CCurrencySourceRegistration::~CCurrencySourceRegistration() {
    unregisterCurrencyInfoSource();
}

std::uint32_t CClientDataModel::currentPlayerId() const {
    return m_account->playerId();
}

void CClientDataModel::setPlayerId(std::uint32_t id) {
    m_account->setPlayerId(id);
}

void CClientDataModel::setLobbyAddress(const CServerAddress& address) {
    // The server's info is recorded before connecting, because connection changes and received
    // messages are looked up by address and should find the lobby's entry.
    m_serverInfos.update(CServerInfo(), "lobby", address);
    m_lobby.connectTo(address, false);
}

// Once this returns, the previous worker is not called again, since the pointer is read and used
// under the same mutex. Null detaches the worker. It must not be called from inside the worker's
// own process: the pass holds this non-recursive mutex there.
void CClientDataModel::setExternalWorker(IExternalWorker* worker) {
    // Waits for a pass that is inside the previous worker's process.
    {
        std::lock_guard<std::mutex> lock(m_externalWorkerMutex);
        m_externalWorker = worker;
    }
    wakeWorker();
}

void CClientDataModel::postNotification(std::unique_ptr<CNotification> notification) {
    // Queued before the wake, so that a worker roused by it finds the notification instead of
    // going back to sleep.
    m_notifications.post(std::move(notification));
    wakeWorker();
}

void CClientDataModel::wakeWorker() noexcept {
    (*m_wake)();
}

void CClientDataModel::postNotification(std::int32_t kind) {
    postNotification(std::make_unique<CNotification>(kind));
}

void CClientDataModel::setAppServerRef(const CServerRef& ref) {
    CCriticalSectionLock lock(m_appServerLock);
    m_appServer = ref;
}

void CClientDataModel::releaseAppServerRef() {
    CCriticalSectionLock lock(m_appServerLock);
    m_appServer.release();
}

// ---- handler registration ------------------------------------------------------------------

void CClientDataModel::registerHandlers() {
    m_lobbyDispatcher = std::make_unique<CMessageDispatcher>(*this);
    m_gameDispatcher = std::make_unique<CMessageDispatcher>(*this);
    // The routes and the pending requests take references to both dispatchers, so the dispatchers
    // are created first.
    m_routes = std::make_unique<CRequestRoutes>(m_lobby, m_servers, *m_lobbyDispatcher,
                                                *m_gameDispatcher, *m_clientConfig);
    m_pending = std::make_unique<CPendingRequests>(*m_lobbyDispatcher, *m_gameDispatcher);
    registerSessionHandlers(*this, *m_lobbyDispatcher, *m_gameDispatcher);
    registerAccountHandlers(*this, *m_lobbyDispatcher, *m_gameDispatcher);
    registerGameHandlers(*this, *m_lobbyDispatcher, *m_gameDispatcher);
    registerClubHandlers(*this, *m_lobbyDispatcher, *m_gameDispatcher);
    registerTournamentHandlers(*this, *m_lobbyDispatcher, *m_gameDispatcher);
    // Drawn once per model and rounded to whole seconds: a draw of 17.6 gives 18. The keep-alive
    // test compares it in seconds, while the sleep calculation multiplies it by 1000.
    m_pingInterval = static_cast<std::int32_t>(std::lround(
        kel::base::system::randomInRange(m_timings.pingMinSeconds, m_timings.pingMaxSeconds)));
}

std::unique_ptr<CMessage> CClientDataModel::clientVersionMessage() const {
    std::unique_ptr<CMessage> message = newMessage(mtClientVersion);
    message->stringHolder("clientVersion").set("VostraZevaz");
    message->uintHolder("protocolVersion").set(kProtocolVersion);
    // The locale is read at each call, so after a change of language it is enough to send this
    // message again.
    message->stringHolder("locale").set(globalStrings().currentQualifier());
    message->stringHolder("skinName").set(CStringUtf8());
    return message;
}

void CClientDataModel::requestActiveServers(const void* requester) {
    try {
        m_routes->sendLobbyRequest(newMessage(mtGetActiveServers), requester);
    } catch (...) {
        logCaught(s_log, LEVEL_ERROR, "requestActiveServers:");
    }
}

void CClientDataModel::requestAddressResolution(bool lobby, const CStringUtf8& authText) {
    try {
        // Without a configured resolver address no notification is posted, and the caller is not
        // told.
        if (clientConfig().endpointUrl("AddressResolverURL", false).isEmpty())
            return;
        // The application manager answers this kind by asking the resolver endpoint.
        auto notification = std::make_unique<CNotification>(kAddressResolutionKind);
        notification->setIntParam(lobby ? 1 : 0);
        notification->setTag(authText);
        postNotification(std::move(notification));
    } catch (...) {
        logCaught(s_log, LEVEL_ERROR, "requestAddressResolution:");
    }
}

// ---- device description ----------------------------------------------------------------------

void CClientDataModel::setScreenSizes(std::vector<std::pair<std::int32_t, std::int32_t>> sizes) {
    CCriticalSectionLock lock(m_modelLock);
    m_screens = std::move(sizes);
}

CStringUtf8 CClientDataModel::deviceInfo() const {
    CDeviceFacts facts;
    // If the system facts cannot be read, the label is still composed from the defaults and the
    // screen sizes.
    try {
        facts = systemDeviceFacts();
    } catch (...) {
        logCaught(s_log, LEVEL_WARN, "deviceInfo:");
    }
    {
        // The lock covers just the copy of the sizes. The system query above runs outside it and
        // so does not hold up setScreenSizes.
        CCriticalSectionLock lock(m_modelLock);
        facts.screens = m_screens;
    }
    return composeDeviceLabel(facts);
}

// ---- seated-table cache ------------------------------------------------------------------

namespace {
constexpr const char* kSeatedKeyParam = "seatedTableKey";
}

// The table is parked in a cache, and the notification carries only its number.
// takeSeatedTableInfo trades that number back for the table, so the two methods must use the same
// parameter name.
void CClientDataModel::storeSeatedTableInfo(CNotification* key, const CTableInfo& table) {
    if (!key)
        return;
    CCriticalSectionLock lock(m_seatedLock);
    // Key 0 means "no table" to takeSeatedTableInfo, so it is skipped when the counter wraps:
    // after 4294967295 the next key is 1.
    if (++m_lastSeatedKey == 0)
        ++m_lastSeatedKey;
    key->setUintParamNamed(kSeatedKeyParam, m_lastSeatedKey);
    m_seatedTables[m_lastSeatedKey] = table;
    // Some notifications may never be redeemed. Trimming from the front keeps such leftovers from
    // growing the cache beyond kSeatedTablesKept.
    while (m_seatedTables.size() > kSeatedTablesKept)
        m_seatedTables.erase(m_seatedTables.begin());
}

// A table can be taken once: the entry is erased, and a second call with the same notification
// returns false. Whenever false is returned, the caller's table is left untouched.
bool CClientDataModel::takeSeatedTableInfo(const CNotification* key, CTableInfo& table) {
    const std::uint32_t seatedKey = key ? key->uintParamNamed(kSeatedKeyParam) : 0;
    if (seatedKey == 0)
        return false;
    CCriticalSectionLock lock(m_seatedLock);
    const auto found = m_seatedTables.find(seatedKey);
    if (found == m_seatedTables.end())
        return false;
    table = found->second;
    m_seatedTables.erase(found);
    return true;
}

// ---- the worker ------------------------------------------------------------------------------

std::int32_t CClientDataModel::run() {
    // Set on the worker's own thread, since the variable is thread-local; from here on m_wake does
    // nothing when called from inside a pass.
    t_workerOf = m_waiter.get();
    int withoutPause = 0;
    std::vector<kel::base::net::SocketHandle> handles;
    while (!m_thread.stopRequested()) {
        bool failed = false;
        // Comparing the counter before and after the pass tells whether messages were taken,
        // without pass having to report it, and also when it ends in an exception.
        const std::uint64_t taken = t_messagesTaken;
        try {
            pass();
        } catch (...) {
            logCaught(s_log, LEVEL_ERROR, "");
            failed = true;
        }
        // After a failure, or a pass that found messages, the next pass starts at once.
        if (failed || (t_messagesTaken != taken && withoutPause < kMaxPassesWithoutPause)) {
            // Failed passes are counted too. When messages keep coming, eight passes run back to
            // back; the ninth finds the count at 8, falls through to the pause and resets it.
            ++withoutPause;
            continue;
        }
        withoutPause = 0;
        // Serves as both the pause and the stop check: a stop request during the pause ends the
        // loop without another pass.
        if (m_thread.waitForStop(m_timings.passSleep))
            break;
        // Past the period only when there is nothing to do: what arrives meanwhile (bytes on a
        // socket, a message or notification from another thread, a timer coming due) ends the
        // sleep at once, and the next quiet sleep again follows a whole period.
        try {
            std::int64_t dueAt = 0;
            if (waitsOnlyForInput(dueAt, handles)) {
                const std::int64_t untilDue = dueAt - m_clock->nowMs();
                // A time already reached gives zero or less; the sleep is skipped and the next
                // pass handles what is due.
                if (untilDue > 0) {
                    m_asleepQuietly = true;
                    // With no timer pending, dueAt is still the largest 64-bit value, so
                    // quietSleepLimit decides the length. With a timer 300 ms away and a limit
                    // above that, the sleep is at most 300 ms.
                    m_waiter->wait(handles, std::min(std::chrono::milliseconds(untilDue),
                                                     m_timings.quietSleepLimit));
                    m_asleepQuietly = false;
                }
            }
        } catch (...) {
            logCaught(s_log, LEVEL_ERROR, "Quiet sleep:");
        }
    }
    // The worker closes the connections itself, before it ends, so this is finished when the
    // destructor's join returns.
    shutDownConnections();
    return 0;
}

// Answers whether the worker may sleep, and if so until when and on which sockets. Each source can
// only bring dueAt forward. When false is returned, both outputs may be half filled and must not
// be used. A new timed job in pass needs its due time added here, or the sleep may run past it.
bool CClientDataModel::waitsOnlyForInput(std::int64_t& dueAt,
                                         std::vector<kel::base::net::SocketHandle>& handles) {
    dueAt = std::numeric_limits<std::int64_t>::max();
    handles.clear();
    {
        std::lock_guard<std::mutex> lock(m_externalWorkerMutex);
        // Queued notifications keep the worker awake only while an external worker is attached.
        // The mutex keeps that worker from being replaced during the question.
        if (const IExternalWorker* worker = m_externalWorker.load();
            worker && (worker->hasWork() || m_notifications.size() != 0))
            return false;
    }
    if (!serverWaitsOnlyForInput(m_lobby, dueAt, handles))
        return false;
    for (const auto& server : m_servers.getServers()) {
        if (!serverWaitsOnlyForInput(*server, dueAt, handles))
            return false;
        // killIdleConnections runs only as part of a pass, so the sleep has to end when a server's
        // idle time is up.
        if (const std::optional<std::int64_t> idle = server->idleAt())
            dueAt = std::min(dueAt, *idle);
    }
    for (const CMessageDispatcher* dispatcher : {m_lobbyDispatcher.get(), m_gameDispatcher.get()}) {
        // Likewise, checkRequests runs in a pass; without this, a request's expiry could be
        // noticed late.
        if (const std::optional<std::int64_t> expiry = dispatcher->nextExpiryAt())
            dueAt = std::min(dueAt, *expiry);
    }
    return true;
}

// The keep-alive's times follow sendKeepAlive's rules.
bool CClientDataModel::serverWaitsOnlyForInput(
    CServerCB& server, std::int64_t& dueAt,
    std::vector<kel::base::net::SocketHandle>& handles) const {
    // The local shared pointer keeps the connection alive through the checks, even if the entry is
    // given another one meanwhile.
    const std::shared_ptr<CConnection> connection = server.connection();
    if (!connection)
        return true;  // an entry without a connection waits for someone to give it one
    kel::base::net::SocketHandle handle = kel::base::net::kInvalidSocket;
    if (!connection->waitsOnlyForInput(dueAt, handle))
        return false;
    handles.push_back(handle);
    // Before the start pass sends no keep-alives, so their times must not shorten the sleep.
    if (!m_started)
        return true;
    // While a keep-alive is unanswered, sendKeepAlive sends no probe for silence, so there is no
    // probe time to wake for.
    if (!connection->keepAliveWaiting()) {
        if (const std::optional<std::int64_t> received = connection->lastReceivedAt())
            dueAt = std::min(dueAt, *received + m_timings.probeAfter.count());
    }
    // Pending messages hold back the interval ping in sendKeepAlive, so its time is left out here
    // as well.
    if (server.pendingCount() != 0)
        return true;
    if (const std::optional<std::int64_t> sent = connection->lastSentAt()) {
        // With an interval of 18 and a last send at 5000 ms, the ping is due at 23000 ms. The
        // interval is widened first so that the product is computed in 64 bits.
        dueAt = std::min(dueAt, *sent + std::int64_t{m_pingInterval} * 1000);
    } else {
        // Nothing has been sent yet, which sendKeepAlive treats as due at once. Using the present
        // time makes the caller skip its sleep.
        dueAt = std::min(dueAt, m_clock->nowMs());
    }
    return true;
}

// Polling comes before processing, so messages that have just arrived are handled in the same
// pass.
void CClientDataModel::pass() {
    if (m_started)
        sendKeepAliveAll();
    m_lobby.poll();
    m_servers.pollAll();
    processServerMessages(m_lobby, lobbyDispatcher());
    m_servers.processAll();
    // Expiry is checked after the messages were dispatched, so an answer that arrived in this pass
    // still reaches its request before that can time out.
    lobbyDispatcher().checkRequests();
    gameDispatcher().checkRequests();
    m_servers.killIdleConnections();
    // Held during the whole process call, which is what lets setExternalWorker wait for it to end.
    // Running last, the worker can see the notifications that this pass posted.
    std::lock_guard<std::mutex> lock(m_externalWorkerMutex);
    if (IExternalWorker* worker = m_externalWorker.load())
        worker->process();
}

void CClientDataModel::shutDownConnections() {
    try {
        m_servers.disconnectAll();
        m_lobby.disconnect();
    } catch (...) {
        logCaught(s_log, LEVEL_WARN, "Termination:");
    }
}

void CClientDataModel::sendKeepAlive(CServerCB& server, CMessageDispatcher& dispatcher) {
    const std::shared_ptr<CConnection> connection = server.connection();
    if (!connection || !connection->isConnected())
        return;
    // A server that went quiet is asked now whether it is still there, even while messages
    // wait to go (one that stopped reading keeps them waiting): the keep-alive queues behind
    // them and the silence limit runs from now. Every connection the player may be looking at
    // is told lost within 20 s of its last frame: the lobby's and the application server's
    // panes as much as a table's, and a connection that never said a word as much as one
    // that stopped.
    bool due =
        !connection->keepAliveWaiting() && connection->quietFor(m_timings.probeAfter.count());
    if (!due) {
        // Traffic already waiting to go makes the regular ping unnecessary. This applies to the
        // interval only; the silence probe above goes out regardless.
        if (connection->hasOutgoing() || server.pendingCount() != 0)
            return;
        const std::optional<std::int64_t> sent = connection->lastSentAt();
        // Division drops the fraction: with an interval of 18, 17999 ms counts as 17 s and is not
        // yet due, while 18000 ms is. A connection that has sent nothing counts as INT_MAX
        // seconds, so its first ping is due immediately.
        const std::int64_t elapsed = sent ? (m_clock->nowMs() - *sent) / 1000 : INT_MAX;
        due = elapsed >= m_pingInterval;
    }
    if (due) {
        // Marked before it is registered: whoever sees the keep-alive waiting for its answer
        // sees the silence limit already running from now.
        connection->keepAliveSent();
        // Registered with the dispatcher like any request, but with no requester to report to.
        m_routes->sendRequest(server, dispatcher, newMessage(mtClientPing), nullptr);
    }
}

void CClientDataModel::sendKeepAliveAll() {
    sendKeepAlive(m_lobby, lobbyDispatcher());
    for (const auto& server : m_servers.getServers())
        sendKeepAlive(*server, gameDispatcher());
}

// Takes the same steps as the opening of pass, and processAllMessages takes the message steps.
// Neither checks expiries or idle connections, nor runs the external worker.
void CClientDataModel::pollServers() {
    if (m_started)
        sendKeepAliveAll();
    m_lobby.poll();
    m_servers.pollAll();
}

void CClientDataModel::processAllMessages() {
    processServerMessages(m_lobby, lobbyDispatcher());
    m_servers.processAll();
}

void CClientDataModel::processServerMessages(CServerCB& server, CMessageDispatcher& dispatcher) {
    while (std::unique_ptr<CMessage> message = server.popReceived()) {
        // Tells run that this pass found work, so that the next one may follow without a pause.
        ++t_messagesTaken;
        auto notification = std::make_unique<CNotification>(
            ntMessage, m_serverInfos.findByAddress(server.address()).info.id);
        notification->setTag(server.tag());
        notification->setValues(server.gameTypes());
        if (message->typeId() == mtTableEvent) {
            const std::uint32_t tableId =
                message->recordHolder<CTableEvent>("event").m_value.tableId;
            // The fast-fold mark is looked up from the table's route when the message is taken, so
            // a listener gets it with the notification and need not ask the directory.
            const std::uint32_t flags = directory()->tableRoute(tableId).flags;
            notification->setIntParamNamed("isFastFoldTable",
                                           (flags & table_flags::kFastFold) != 0 ? 1 : 0);
        }
        // The notification gets its own copy, because the original is still needed by the
        // dispatcher below and is destroyed at the end of the iteration.
        notification->setReply(message->clone());
        // Posted before dispatching, so the message's own notification is queued ahead of those
        // its handlers post.
        postNotification(std::move(notification));
        dispatcher.dispatch(server, *message);
    }
    // Dropped messages are collected after the queue is empty, and each is passed on with its
    // dispatcher.
    for (const CDroppedMessage& dropped : server.takeDropped())
        onMessageDropped(*this, server, dispatcher, dropped);
}

void CClientDataModel::onServerConnectionState(const CServerAddress& address, std::int32_t state,
                                               bool wasConnected) {
    m_serverInfos.setConnectionState(address, state);
    // Other state changes are only recorded. An unset address is ignored, since no requests could
    // be matched to it.
    if (state != kel::base::net::kSocketClosed || !address.isSet())
        return;
    // Requests to the lobby are registered with the lobby dispatcher and those to other servers
    // with the game dispatcher, so the address decides where the pending ones are found.
    CMessageDispatcher& dispatcher =
        address == m_lobby.address() ? lobbyDispatcher() : gameDispatcher();
    // The requests can no longer be answered: each ends with a failure Result.
    dispatcher.failRequestsForAddress(
        address, wasConnected ? "error-message.connection-lost" : "error-message.connect-failed");
}

void CClientDataModel::requestChangeLocale() {
    guardRequest("CClientDataModel::requestChangeLocale(", std::string(), [&]() -> std::uint32_t {
        if (m_lobby.isConnected()) {
            // The version message carries the current locale and goes first, ahead of the requests
            // for the country and currency lists.
            m_lobby.sendNow(clientVersionMessage());
            auto countries = newMessage(keys::GetCountries::skin.typeId);
            countries->set(keys::GetCountries::skin, CStringUtf8());
            countries->set(keys::GetCountries::locale, CStringUtf8());
            m_lobby.send(std::move(countries));
            m_lobby.sendNow(newMessage(mtGetCurrencyList));
        }
        // Runs even when the lobby is not connected, so the other servers still learn of the new
        // locale.
        m_servers.resendClientVersion();
        return 0;
    });
}

void CClientDataModel::resetLobbyData() {
    // Unconfigured before the sign-out is announced: a listener reads the state it announces.
    m_session->reset();
    m_sessionRequests->resetSession(true);
    m_tablesStore->resetLiveState();
    // Listeners are told to refresh only when the store reports that its reset did something.
    if (m_tournamentsStore->resetLiveData())
        postNotification(ntTournamentsListUpdated);
}

}  // namespace Zevaz::cdm
