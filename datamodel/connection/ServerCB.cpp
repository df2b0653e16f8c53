/*
 * Keeps one server's entry: its address, game types, current connection, holders, and the messages
 * held back until the connection may take them. Senders either post to the connection or add to
 * m_pending, which flushPending later empties in order. CServerRef objects register themselves as
 * holders, and the time since the last one left decides when the entry is idle. One lock guards
 * the entry's fields, and methods call each other while holding it, so the same thread must be
 * able to take it again. Stepping, closing and announcing a connection happen on a shared copy
 * after the lock is left.
 */
#include "datamodel/connection/ServerCB.h"

#include <algorithm>
#include <cstdio>

#include "base/logging/Logger.h"
#include "datamodel/connection/SendingOut.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.ServerCB");

std::string hexAddress(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}

}  // namespace

// m_idleSince reads m_clock, so m_clock has to be declared before it in the class. The idle time
// runs from creation, so an entry that never gets a holder becomes idle too.
CServerCB::CServerCB(CClientDataModel& model, const CStringUtf8& tag)
    : m_model(model),
      m_clock(model.sharedClock()),
      m_wakeWorker(model.workerWake()),
      m_idleSeconds(model.timings().idleSeconds),
      m_highWater(model.timings().outgoingHighWater),
      m_tag(tag),
      m_idleSince(m_clock->nowMs()) {
    KEL_LOG_INFO(s_log, "ServerCB created this=", hexAddress(this), " tag=", m_tag);
}

CServerCB::~CServerCB() {
    // Declared outside the block so that, if this was the last reference, the connection is
    // destroyed after the lock is left.
    std::shared_ptr<CConnection> connection;
    {
        CCriticalSectionLock lock(m_lock);
        m_pending.clear();
        connection = std::move(m_connection);
    }
    KEL_LOG_INFO(s_log, "ServerCB destroyed this=", hexAddress(this), " tag=", m_tag);
}

std::int64_t CServerCB::now() const {
    return m_clock->nowMs();
}

void CServerCB::connectTo(const CServerAddress& address, bool delayFirstConnect) {
    std::shared_ptr<CConnection> old;
    {
        CCriticalSectionLock lock(m_lock);
        // Asking again for the same address keeps the connection, whatever its state. Messages in
        // m_pending stay through a change of address and go to the new connection.
        if (m_connection && m_address == address)
            return;
        m_address = address;
        old = std::move(m_connection);
        m_connection =
            std::make_shared<CConnection>(m_model, m_tag, address, m_gameTypes, delayFirstConnect);
    }
    (*m_wakeWorker)();
    // The old connection goes with its queues once the worker lets go of it.
}

// Records the address only: an existing connection keeps the one it was built with.
void CServerCB::setAddress(const CServerAddress& address) {
    CCriticalSectionLock lock(m_lock);
    m_address = address;
}

CServerAddress CServerCB::address() const {
    CCriticalSectionLock lock(m_lock);
    return m_address;
}

void CServerCB::disconnect() {
    std::shared_ptr<CConnection> connection;
    {
        CCriticalSectionLock lock(m_lock);
        connection = std::move(m_connection);
    }
    // Closed outside the lock: the close reports to the model, which fails the requests
    // pending on this address.
    if (connection)
        connection->close();
    CCriticalSectionLock lock(m_lock);
    // Another thread may have called connectTo while the lock was free; the address then belongs
    // to its new connection and stays.
    if (!m_connection)
        m_address = CServerAddress();
}

void CServerCB::poll() {
    // The shared copy keeps the connection alive through the step even if another thread replaces
    // it meanwhile.
    if (std::shared_ptr<CConnection> current = connection())
        current->process();
}

bool CServerCB::isConnected() const {
    CCriticalSectionLock lock(m_lock);
    return m_connection && m_connection->isConnected();
}

bool CServerCB::isAnswered() const {
    CCriticalSectionLock lock(m_lock);
    return m_connection && m_connection->isAnswered();
}

std::uint64_t CServerCB::connectNumber() const {
    CCriticalSectionLock lock(m_lock);
    return m_connection ? m_connection->connectNumber() : 0;
}

std::shared_ptr<CConnection> CServerCB::connection() const {
    CCriticalSectionLock lock(m_lock);
    return m_connection;
}

bool isSendingOut(const CServerCB& server) {
    const std::shared_ptr<CConnection> connection = server.connection();
    if (!connection || !connection->isConnected())
        return false;
    // Kept ones move to the queue under the entry's lock: the entry is asked first so that a
    // message on its way between the two is seen in one or the other.
    return server.pendingCount() != 0 || connection->hasOutgoing();
}

std::unique_ptr<CMessage> CServerCB::popReceived() {
    CCriticalSectionLock lock(m_lock);
    return m_connection ? m_connection->popReceived() : nullptr;
}

std::vector<CDroppedMessage> CServerCB::takeDropped() {
    CCriticalSectionLock lock(m_lock);
    return m_connection ? m_connection->takeDropped() : std::vector<CDroppedMessage>();
}

// The one rule for sending at once: connected, ready and no login waiting for its answer. It reads
// m_connection without locking, so the caller holds m_lock.
bool CServerCB::deliversNow() const {
    return m_connection && m_connection->isConnected() && !m_connection->loginPending() &&
           m_connection->ready();
}

void CServerCB::warnIfBacklog() {
    const std::size_t highWater = m_highWater;
    // Warns once per backlog, then stays quiet until the queue has halved. With a mark of 100 the
    // warning comes at 101 messages, and another can come only after the count was seen at 50 or
    // less.
    if (m_pending.size() > highWater && !m_backlogWarned) {
        m_backlogWarned = true;
        KEL_LOG_WARN(s_log, "Messages waiting for ", m_address.host, ":", m_address.port, ": ",
                     m_pending.size(), ", over ", highWater);
    } else if (m_pending.size() <= highWater / 2) {
        m_backlogWarned = false;
    }
}

// The caller holds m_lock, so the connection cannot be swapped between the check and the post.
void CServerCB::postOrKeep(std::unique_ptr<CMessage> message) {
    if (deliversNow()) {
        m_connection->post(std::move(message));
        return;
    }
    m_pending.push_back(std::move(message));
    warnIfBacklog();
}

void CServerCB::send(std::unique_ptr<CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(m_lock);
    postOrKeep(std::move(message));
}

// Skips the login and ready checks that send obeys, and needs only a connected socket. Without one
// the message is dropped, not kept.
void CServerCB::sendNow(std::unique_ptr<CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(m_lock);
    if (m_connection && m_connection->isConnected()) {
        m_connection->post(std::move(message));
        return;
    }
    // The field dump can carry personal data (device label, position): DEBUG only.
    KEL_LOG_WARN(s_log, "Trying to send to not connected server: message type ", message->typeId(),
                 " dropped");
    KEL_LOG_DEBUG(s_log, "Dropped message: ", message->toString());
}

void CServerCB::flushPending() {
    CCriticalSectionLock lock(m_lock);
    // Empties the queue in any case: if the connection is down, sendNow drops each message with a
    // warning. Oldest first, so the order of sending is kept.
    while (!m_pending.empty()) {
        std::unique_ptr<CMessage> message = std::move(m_pending.front());
        m_pending.pop_front();
        sendNow(std::move(message));
    }
    warnIfBacklog();
}

// Appends to ids without clearing it, so one list can gather the messages of several entries.
void CServerCB::dropPending(std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    for (const auto& message : m_pending)
        ids.push_back(message->id());
    m_pending.clear();
}

// Reaches only messages still kept here; those already posted to the connection are not touched.
void CServerCB::dropQueued(const std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    m_pending.remove_if([&ids](const std::unique_ptr<CMessage>& message) {
        return std::find(ids.begin(), ids.end(), message->id()) != ids.end();
    });
}

std::size_t CServerCB::pendingCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_pending.size();
}

void CServerCB::login(CMessageDispatcher& dispatcher, const CStringUtf8& login,
                      const CStringUtf8& password, const CStringUtf8& tfaAuth, std::int32_t tfaType,
                      const CStringUtf8& oldAuth, const void* requester, bool immediate) {
    std::unique_ptr<CMessage> message = newMessage(mtLogin);
    message->stringHolder("login").set(login);
    message->stringHolder("password").set(password);
    message->stringHolder("oldAuth").set(oldAuth);
    message->stringHolder("tfaAuth").set(tfaAuth);
    message->intHolder("tfaType").set(tfaType);
    // Registered while the message is still owned here, and before it can be sent, so the request
    // is known by the time an answer arrives.
    dispatcher.registerRequest(*this, *message, requester);
    CCriticalSectionLock lock(m_lock);
    // Immediate passes a connection that is not ready yet but drops the Login when there is none;
    // otherwise the Login is kept until it may be sent.
    if (immediate)
        sendNow(std::move(message));
    else
        postOrKeep(std::move(message));
    // Marked before the entry's lock is left: the worker may write the Login and handle its
    // answer at once, and the answer's handler clears the mark through this lock, so a later
    // mark would outlive the answer and hold every queued request back.
    if (m_connection && m_connection->isConnected())
        m_connection->setLoginPending(true);
}

void CServerCB::logout(CMessageDispatcher& dispatcher, const void* requester) {
    std::unique_ptr<CMessage> message = newMessage(mtLogout);
    dispatcher.registerRequest(*this, *message, requester);
    send(std::move(message));
}

void CServerCB::addRef(CServerRef* holder) {
    CCriticalSectionLock lock(m_lock);
    // A holder counts once however often it is added, so a single releaseRef removes it.
    if (std::find(m_holders.begin(), m_holders.end(), holder) == m_holders.end())
        m_holders.push_back(holder);
    // DEBUG: a table's requests and notifications take and drop references all the time, a
    // pair of lines for most actions at a table; creation and destruction stay at INFO.
    KEL_LOG_DEBUG(s_log, "ServerCB addRef = ", m_holders.size(), " this=", hexAddress(this),
                  " tag=", m_tag, " address = ", m_address.host, ":", m_address.port);
}

void CServerCB::releaseRef(CServerRef* holder) {
    CCriticalSectionLock lock(m_lock);
    m_holders.erase(std::remove(m_holders.begin(), m_holders.end(), holder), m_holders.end());
    // The idle time starts again each time the list is found empty, also when the holder was not
    // in it.
    if (m_holders.empty()) {
        m_idleSince = now();
        // Its idle time is a timer the worker may be asleep past.
        (*m_wakeWorker)();
    }
    KEL_LOG_DEBUG(s_log, "ServerCB releaseRef = ", m_holders.size(), " this=", hexAddress(this),
                  " tag=", m_tag, " address = ", m_address.host, ":", m_address.port);
}

std::size_t CServerCB::holderCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_holders.size();
}

bool CServerCB::isIdle() const {
    CCriticalSectionLock lock(m_lock);
    // Whole seconds, as the rule is stated: idle at 16 s, not at 15.9.
    return m_holders.empty() && (now() - m_idleSince) / 1000 > m_idleSeconds;
}

std::optional<std::int64_t> CServerCB::idleAt() const {
    CCriticalSectionLock lock(m_lock);
    if (!m_holders.empty())
        return std::nullopt;
    // The first millisecond at which isIdle turns true. With 15 idle seconds and m_idleSince at
    // 1000 this gives 1000 + 16 * 1000 = 17000; at 16999 the division in isIdle still yields 15.
    return m_idleSince + (std::int64_t{m_idleSeconds} + 1) * 1000;
}

void CServerCB::keepAliveFor(std::int32_t seconds) {
    {
        CCriticalSectionLock lock(m_lock);
        // Puts the start of the idle time into the future, so the normal limit is added to it: 60
        // seconds with a limit of 15 make the entry idle 76 seconds from now. If the last holder
        // leaves before that, releaseRef sets the start back to the present.
        m_idleSince = now() + std::int64_t{seconds} * 1000;
    }
    (*m_wakeWorker)();
}

void CServerCB::restartIdleClock() {
    CCriticalSectionLock lock(m_lock);
    // The later of the two, so that a start that keepAliveFor put into the future is not pulled
    // back.
    m_idleSince = std::max(m_idleSince, now());
}

// Moves the kept messages and the holders of source into this entry. The source must be another
// entry, and the caller must keep it alive: each holder gives up its share of it here, while its
// lock is held.
void CServerCB::merge(CServerCB& source) {
    std::size_t moved = 0;
    std::shared_ptr<CConnection> connection;
    std::vector<std::int32_t> gameTypes;
    {
        CCriticalSectionLock lock(m_lock);
        CCriticalSectionLock sourceLock(source.m_lock);
        // Comes before the messages move, because postOrKeep looks at this mark: a login still
        // waiting on the source holds them back here as well.
        if (source.m_connection && source.m_connection->ready() && m_connection &&
            m_connection->isConnected())
            m_connection->setLoginPending(source.m_connection->loginPending());
        while (!source.m_pending.empty()) {
            std::unique_ptr<CMessage> message = std::move(source.m_pending.front());
            source.m_pending.pop_front();
            postOrKeep(std::move(message));
        }
        while (!source.m_holders.empty()) {
            KEL_LOG_INFO(s_log, "ServerCB Merging reference");
            CServerRef* holder = source.m_holders.front();
            // Takes the holder off the source's list, which is what ends the loop, and starts the
            // source's idle time with the last one.
            source.releaseRef(holder);
            holder->m_server = shared_from_this();
            addRef(holder);
            ++moved;
        }
        connection = m_connection;
        gameTypes = m_gameTypes;
    }
    // Announced again once per moved holder, after both entries' locks are left: the
    // announcement reaches the server manager, whose lock comes before any entry's.
    for (std::size_t i = 0; connection && i < moved; ++i)
        connection->adoptGameTypes(gameTypes);
}

bool CServerCB::isAppServer() const {
    CCriticalSectionLock lock(m_lock);
    return m_appServer;
}

void CServerCB::setAppServer(bool value) {
    CCriticalSectionLock lock(m_lock);
    m_appServer = value;
}

std::uint32_t CServerCB::binding() const {
    CCriticalSectionLock lock(m_lock);
    return m_binding;
}

void CServerCB::setBinding(std::uint32_t id) {
    CCriticalSectionLock lock(m_lock);
    m_binding = id;
}

std::vector<std::int32_t> CServerCB::gameTypes() const {
    CCriticalSectionLock lock(m_lock);
    return m_gameTypes;
}

// Changes the entry's list only. A connection has its own copy, given at construction and replaced
// through adoptGameTypes.
void CServerCB::setGameTypes(std::vector<std::int32_t> gameTypes) {
    CCriticalSectionLock lock(m_lock);
    m_gameTypes = std::move(gameTypes);
}

bool CServerCB::servesGameType(std::int32_t letter) const {
    CCriticalSectionLock lock(m_lock);
    return std::find(m_gameTypes.begin(), m_gameTypes.end(), letter) != m_gameTypes.end();
}

bool CServerCB::isLoginPending() const {
    const std::shared_ptr<CConnection> current = connection();
    return current && current->loginPending();
}

bool CServerCB::isReady() const {
    const std::shared_ptr<CConnection> current = connection();
    return current && current->ready();
}

bool CServerCB::isLoggedIn() const {
    const std::shared_ptr<CConnection> current = connection();
    return current && current->loggedIn();
}

// The opposite of the check in postOrKeep, so it is also true when there is no connection.
bool CServerCB::isSendingHeld() const {
    CCriticalSectionLock lock(m_lock);
    return !deliversNow();
}

void CServerCB::setLoginPending(bool value) {
    const std::shared_ptr<CConnection> current = connection();
    // Ignored while the connection is down, for clearing as well as for setting; setReady and
    // setLoggedIn do the same.
    if (current && current->isConnected())
        current->setLoginPending(value);
}

void CServerCB::setReady(bool value) {
    const std::shared_ptr<CConnection> current = connection();
    if (current && current->isConnected())
        current->setReady(value);
}

void CServerCB::setLoggedIn(bool value) {
    const std::shared_ptr<CConnection> current = connection();
    if (current && current->isConnected())
        current->setLoggedIn(value);
}

CStringUtf8 CServerCB::toString() const {
    const std::shared_ptr<CConnection> current = connection();
    CStringUtf8 text("CServerCB[");
    if (current)
        text.append(current->toString());
    text.append("]");
    return text;
}

// Holders are told apart by their own address, so a copy has to register itself.
CServerRef::CServerRef(const CServerRef& other) : m_server(other.m_server) {
    if (m_server)
        m_server->addRef(this);
}

// shared_from_this needs an entry that a shared_ptr already owns, and throws otherwise.
CServerRef::CServerRef(CServerCB& server) : m_server(server.shared_from_this()) {
    m_server->addRef(this);
}

// Dereferenced at once, so server must not be null.
CServerRef::CServerRef(const std::shared_ptr<CServerCB>& server) : CServerRef(*server) {}

CServerRef::CServerRef(CClientDataModel& model)
    : CServerRef(model.serverManager().getOrCreateAppServer()) {}

CServerRef CServerRef::fromServerId(CClientDataModel& model, std::uint32_t id, EMode mode) {
    CServerManager& servers = model.serverManager();
    // Any mode other than kTable gives a tournament server.
    return CServerRef(mode == kTable ? servers.getOrCreateTableServer(id)
                                     : servers.getOrCreateTournamentServer(id));
}

CServerRef::~CServerRef() {
    release();
}

CServerRef& CServerRef::operator=(const CServerRef& other) {
    // Assigning the same server, or the object to itself, releases nothing: the idle time is not
    // restarted, and the addRef below finds the holder already listed.
    if (other.m_server != m_server) {
        release();
        m_server = other.m_server;
    }
    if (m_server)
        m_server->addRef(this);
    return *this;
}

void CServerRef::release() noexcept {
    if (!m_server)
        return;
    // The destructor calls this, and an exception leaving a noexcept function ends the process, so
    // it is logged instead. The reset follows either way, and only after releaseRef, so the entry
    // lives through that call.
    try {
        m_server->releaseRef(this);
    } catch (...) {
        KEL_LOG_ERROR(s_log, "CServerRef::~CServerRef(): exception caught!");
    }
    m_server.reset();
}

}  // namespace Zevaz::cdm
