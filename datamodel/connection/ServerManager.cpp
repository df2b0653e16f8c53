/*
 * Keeps the shared list of game-server entries and finds, creates, connects, merges and drops
 * them. Methods ending in Locked expect m_lock to be held and build on one another, while their
 * public counterparts take the lock and call them. Calls that may create an entry restart its idle
 * clock before leaving the lock, which gives the caller time to make a holder before
 * killIdleConnections finds the entry idle. Polling, message processing, logins and disconnects
 * work on entries outside the lock, kept alive by shared pointers.
 */
#include "datamodel/connection/ServerManager.h"

#include <algorithm>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.GameServers");

CStringUtf8 translated(const char* key) {
    return globalStrings().text(key);
}

// The translated text with "%1" replaced by the id.
CStringUtf8 translatedWithId(const char* key, std::uint32_t id) {
    // With id 42, "Table %1 gone" has its marker at 6: the first 6 bytes, then "42", then the 13 -
    // 6 - 2 = 5 bytes from position 8 give "Table 42 gone". Only the first marker is replaced.
    const CStringUtf8 text = translated(key);
    CStringUtf8 number;
    number.appendUInt(id);
    const std::size_t at = text.find("%1");
    // A translation without the marker is returned unchanged, so the id is then missing from the
    // message.
    if (at == static_cast<std::size_t>(-1) || at > text.byteSize())
        return text;
    CStringUtf8 out(text.substring(0, at));
    out.append(number);
    out.append(text.substring(at + 2, text.byteSize() - at - 2));
    return out;
}

}  // namespace

CServerManager::CServerManager(CClientDataModel& model) : m_model(model) {}

// Drops only the manager's share of each entry, so one that a holder still owns lives on.
// destroyAll is the call that also disconnects them.
CServerManager::~CServerManager() {
    CCriticalSectionLock lock(m_lock);
    m_entries.clear();
}

// Returns a copy of the list. Its shared pointers keep the entries valid for the caller even if
// another thread erases them from the manager meanwhile.
CServerManager::Entries CServerManager::getServers() const {
    CCriticalSectionLock lock(m_lock);
    return m_entries;
}

std::size_t CServerManager::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_entries.size();
}

CServerManager::ServerPtr CServerManager::findAppServerLocked() const {
    for (const auto& entry : m_entries) {
        if (entry->isAppServer())
            return entry;
    }
    return nullptr;
}

CServerManager::ServerPtr CServerManager::findAppServer() const {
    CCriticalSectionLock lock(m_lock);
    return findAppServerLocked();
}

// For callers that cannot go on without the entry; findAppServer returns null instead. The lock is
// already left when the error text is fetched.
CServerManager::ServerPtr CServerManager::getAppServer() const {
    ServerPtr found = findAppServer();
    if (!found)
        throw kel::base::ELogicError(translated("error-message.cant-determine-appserver"));
    return found;
}

CServerManager::ServerPtr CServerManager::findByAddressLocked(const CServerAddress& address) const {
    // No address names no server: placeholders, which have none, are not alike.
    if (!address.isSet())
        return nullptr;
    for (const auto& entry : m_entries) {
        if (entry->address() == address)
            return entry;
    }
    return nullptr;
}

CServerManager::ServerPtr CServerManager::findByAddress(const CServerAddress& address) const {
    CCriticalSectionLock lock(m_lock);
    return findByAddressLocked(address);
}

// A result of 0 means either that no entry has this address or that its entry has no holders.
std::size_t CServerManager::holderCountByAddress(const CServerAddress& address) const {
    CCriticalSectionLock lock(m_lock);
    const ServerPtr found = findByAddressLocked(address);
    return found ? found->holderCount() : 0;
}

// The binding ties an entry to an id before its address is known: tournamentServerLocked stores
// the tournament id in its placeholder this way.
CServerManager::ServerPtr CServerManager::findByBindingLocked(std::uint32_t id) const {
    for (const auto& entry : m_entries) {
        if (entry->binding() == id)
            return entry;
    }
    return nullptr;
}

CServerManager::ServerPtr CServerManager::findByBinding(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    return findByBindingLocked(id);
}

// Looks for a bound entry first, then follows the directory's route to a tournament or to a server
// description and its address. It creates and connects nothing, so null can mean an unknown route,
// an undescribed server or a server without an entry.
CServerManager::ServerPtr CServerManager::serverForTableLocked(std::uint32_t tableId) const {
    if (ServerPtr bound = findByBindingLocked(tableId))
        return bound;
    const IServerDirectory* directory = m_model.directory();
    if (!directory)
        return nullptr;
    const IServerDirectory::CTableRoute route = directory->tableRoute(tableId);
    if (!route.known)
        return nullptr;
    // A tournament's table is found through its tournament, and route.serverId is not used for it.
    if (route.tournamentId != 0)
        return serverForTournamentLocked(route.tournamentId);
    const CServerInfoEntry info = m_model.serverInfos().findById(route.serverId);
    // This is how the store's default entry, its answer for an unknown id, is told apart. Both
    // tests are needed, since an entry with id 0 but a kind is a real one.
    if (info.info.id == 0 && info.kind.isEmpty()) {
        KEL_LOG_WARN(s_log, "getServerForTable not found serverId=", route.serverId,
                     " for tableId=", tableId);
        return nullptr;
    }
    return findByAddressLocked(info.address());
}

// The same search as for a table, with the server id taken from the directory's tournament data.
// Here an unknown server gives null without a log line.
CServerManager::ServerPtr CServerManager::serverForTournamentLocked(
    std::uint32_t tournamentId) const {
    if (ServerPtr bound = findByBindingLocked(tournamentId))
        return bound;
    const IServerDirectory* directory = m_model.directory();
    std::uint32_t serverId = 0;
    if (!directory || !directory->tournamentServer(tournamentId, serverId))
        return nullptr;
    const CServerInfoEntry info = m_model.serverInfos().findById(serverId);
    if (info.info.id == 0 && info.kind.isEmpty())
        return nullptr;
    return findByAddressLocked(info.address());
}

CServerManager::ServerPtr CServerManager::getServerForTable(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    return serverForTableLocked(tableId);
}

CServerManager::ServerPtr CServerManager::getServerForTournament(std::uint32_t tournamentId) const {
    CCriticalSectionLock lock(m_lock);
    return serverForTournamentLocked(tournamentId);
}

// The lookup takes and leaves the lock by itself, so the exception is built outside it.
CServerManager::ServerPtr CServerManager::getServerForTableOrThrow(std::uint32_t tableId) const {
    ServerPtr found = getServerForTable(tableId);
    if (!found)
        throw kel::base::ELogicError(
            translatedWithId("error-message.cant-determine-table", tableId));
    return found;
}

CServerManager::ServerPtr CServerManager::getServerForTournamentOrThrow(
    std::uint32_t tournamentId) const {
    ServerPtr found = getServerForTournament(tournamentId);
    if (!found)
        throw kel::base::ELogicError(
            translatedWithId("error-message.cant-determine-tournament", tournamentId));
    return found;
}

// No entry counts as not connected, so a caller cannot tell the two apart from this result.
bool CServerManager::isAppServerConnected() const {
    CCriticalSectionLock lock(m_lock);
    const ServerPtr found = findAppServerLocked();
    return found && found->isConnected();
}

bool CServerManager::isTableServerConnected(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const ServerPtr found = serverForTableLocked(tableId);
    return found && found->isConnected();
}

bool CServerManager::isTournamentServerConnected(std::uint32_t tournamentId) const {
    CCriticalSectionLock lock(m_lock);
    const ServerPtr found = serverForTournamentLocked(tournamentId);
    return found && found->isConnected();
}

// Only after the manager's lock is left: the dispatcher's lock comes first.
void CServerManager::askForActiveServers() {
    // A request already under way will bring the same list, so a second one is not sent.
    if (!m_model.lobbyDispatcher().isRequestPending(mtGetActiveServers))
        m_model.requestActiveServers(nullptr);
}

// Without withObject the notification carries the kind alone and objectId is ignored.
void CServerManager::notify(std::int32_t kind, std::uint32_t objectId, bool withObject) {
    m_model.postNotification(withObject ? std::make_unique<CNotification>(kind, objectId)
                                        : std::make_unique<CNotification>(kind));
}

// New entries go to the back, and the lookups walk from the front, so an older match is found
// before a newer one.
CServerManager::ServerPtr CServerManager::appendLocked() {
    m_entries.push_back(std::make_shared<CServerCB>(m_model, "game"));
    return m_entries.back();
}

// A placeholder has no address to connect to until its server is known.
bool CServerManager::connectIfDown(CServerCB& server) {
    const CServerAddress address = server.address();
    if (server.isConnected() || !address.isSet())
        return false;
    server.connectTo(address, false);
    // True means that a connection was started just now, not that it is up. Callers use it to
    // decide whether to notify.
    return true;
}

// Returns the application server's entry, never null. An existing one is reconnected if it is
// down; a new one is a placeholder without an address, and the list of active servers is requested
// to learn it.
CServerManager::ServerPtr CServerManager::getOrCreateAppServer() {
    bool askServers = false;
    ServerPtr result;
    {
        CCriticalSectionLock lock(m_lock);
        result = findAppServerLocked();
        if (result) {
            if (connectIfDown(*result))
                notify(ntGameServerReceived, 0, false);
        } else {
            result = appendLocked();
            // The flag is set before the lock is left, so a second caller finds this placeholder
            // and does not add another.
            result->setAppServer(true);
            askServers = true;
        }
        // Done under the same lock as the lookup: otherwise killIdleConnections could remove an
        // entry whose idle time had just run out before the caller gets it.
        result->restartIdleClock();
    }
    if (askServers)
        askForActiveServers();
    return result;
}

// Finds or makes the entry for a table. The caller holds the lock, so the need to ask for the
// active servers is only reported through askServers, and the caller asks once the lock is left.
CServerManager::ServerPtr CServerManager::tableServerLocked(std::uint32_t tableId,
                                                            bool& askServers) {
    if (ServerPtr found = serverForTableLocked(tableId)) {
        if (connectIfDown(*found))
            notify(ntGameServerReceived, 0, false);
        return found;
    }
    // The lookup above gave null without saying why, so the route is read again: a tournament's
    // table goes to the tournament's entry, and a described server without an entry gets one that
    // connects at once.
    if (const IServerDirectory* directory = m_model.directory()) {
        const IServerDirectory::CTableRoute route = directory->tableRoute(tableId);
        if (route.known && route.tournamentId != 0)
            return tournamentServerLocked(route.tournamentId);
        if (route.known) {
            const CServerInfoEntry info = m_model.serverInfos().findById(route.serverId);
            if (info.info.id != 0 || !info.kind.isEmpty())
                return byAddressLocked(info.address(), 0, true, false);
        }
    }
    // Nothing usable is known about the table's server, so the caller gets an entry without an
    // address.
    askServers = true;
    return appendLocked();
}

// The result is never null, as each path of tableServerLocked returns an existing or a new entry.
CServerManager::ServerPtr CServerManager::getOrCreateTableServer(std::uint32_t tableId) {
    bool askServers = false;
    ServerPtr result;
    {
        CCriticalSectionLock lock(m_lock);
        result = tableServerLocked(tableId, askServers);
        result->restartIdleClock();
    }
    if (askServers)
        askForActiveServers();
    return result;
}

// Returns the tournament's entry, creating it if needed. With a known server id the work passes to
// setTournamentServerLocked, otherwise a placeholder bound to the tournament is made.
CServerManager::ServerPtr CServerManager::tournamentServerLocked(std::uint32_t tournamentId) {
    if (ServerPtr found = serverForTournamentLocked(tournamentId)) {
        // A connected server is announced at once, since no new connection will follow. One that
        // is down is only told to connect, if it has an address.
        if (found->isConnected())
            notify(ntTournamentServerReceived, tournamentId, true);
        else
            connectIfDown(*found);
        return found;
    }
    std::uint32_t serverId = 0;
    const IServerDirectory* directory = m_model.directory();
    if (directory && directory->tournamentServer(tournamentId, serverId) && serverId != 0)
        return setTournamentServerLocked(tournamentId, serverId, true, false);
    ServerPtr placeholder = appendLocked();
    // With the binding set, the next call for this tournament finds the placeholder, and
    // setTournamentServerLocked can later give it the real address.
    placeholder->setBinding(tournamentId);
    return placeholder;
}

CServerManager::ServerPtr CServerManager::getOrCreateTournamentServer(std::uint32_t tournamentId) {
    CCriticalSectionLock lock(m_lock);
    ServerPtr result = tournamentServerLocked(tournamentId);
    result->restartIdleClock();
    return result;
}

// Finds the entry by address or creates it. The binding is given only to a new entry; one that is
// found keeps its own.
CServerManager::ServerPtr CServerManager::byAddressLocked(const CServerAddress& address,
                                                          std::uint32_t binding, bool connect,
                                                          bool delayFirstConnect) {
    ServerPtr found = findByAddressLocked(address);
    if (!found) {
        ServerPtr created = appendLocked();
        // The address is stored even when no connection is wanted, so that later lookups by
        // address find this entry.
        created->setAddress(address);
        created->setBinding(binding);
        if (connect)
            created->connectTo(address, delayFirstConnect);
        KEL_LOG_INFO(s_log, "CServerCB for ", address.host, ":", address.port,
                     " created. server=", created->toString());
        return created;
    }
    if (!found->isConnected())
        found->connectTo(address, delayFirstConnect);
    return found;
}

CServerManager::ServerPtr CServerManager::getOrCreateServerByAddress(const CServerAddress& address,
                                                                     std::uint32_t binding,
                                                                     bool connect,
                                                                     bool delayFirstConnect) {
    CCriticalSectionLock lock(m_lock);
    ServerPtr result = byAddressLocked(address, binding, connect, delayFirstConnect);
    result->restartIdleClock();
    return result;
}

// Joins what is known by tournament (the placeholder) with what is known by address (the existing
// entry). If tournament 5 has a placeholder and its server's address already has an entry, the
// placeholder's waiting messages and holders move to that entry and the placeholder goes. With
// only one of the two, that one is used; with neither, an entry is made.
CServerManager::ServerPtr CServerManager::setTournamentServerLocked(std::uint32_t tournamentId,
                                                                    std::uint32_t serverId,
                                                                    bool connect,
                                                                    bool delayFirstConnect) {
    ServerPtr placeholder = findByBindingLocked(tournamentId);
    // An id the store does not know yields the default entry, with an empty host and port 0.
    const CServerAddress address = m_model.serverInfos().findById(serverId).address();
    ServerPtr existing = findByAddressLocked(address);
    ServerPtr result;
    if (!address.isSet()) {
        // A server not described yet: the tournament keeps (or gets) its own placeholder,
        // never another tournament's nor a connection to nowhere.
        KEL_LOG_INFO(s_log, "setTournamentServer unknown serverId=", serverId,
                     " for tournamentId=", tournamentId);
        result = placeholder;
        if (!result) {
            result = appendLocked();
            result->setBinding(tournamentId);
        }
    } else if (placeholder && existing) {
        // The placeholder may already have received this address in an earlier call. Both lookups
        // then give the same entry, which must not be merged into itself and erased.
        if (placeholder != existing)
            mergeLocked(*placeholder, *existing);
        result = existing;
        if (connect && !result->isConnected())
            result->connectTo(address, delayFirstConnect);
    } else if (placeholder) {
        // The placeholder becomes the server's entry in place, so its holders and waiting messages
        // need no move.
        placeholder->setAddress(address);
        if (connect && !placeholder->isConnected())
            placeholder->connectTo(address, delayFirstConnect);
        result = placeholder;
    } else if (existing) {
        if (connect && !existing->isConnected())
            existing->connectTo(address, delayFirstConnect);
        result = existing;
    } else {
        result = byAddressLocked(address, 0, connect, delayFirstConnect);
    }
    // Sent in each case, also when the server is still unknown and the result is a placeholder.
    notify(ntTournamentServerReceived, tournamentId, true);
    return result;
}

CServerManager::ServerPtr CServerManager::setTournamentServer(std::uint32_t tournamentId,
                                                              std::uint32_t serverId, bool connect,
                                                              bool delayFirstConnect) {
    CCriticalSectionLock lock(m_lock);
    ServerPtr result =
        setTournamentServerLocked(tournamentId, serverId, connect, delayFirstConnect);
    result->restartIdleClock();
    return result;
}

// Moves the source's waiting messages and holders to the target and takes the source off the list.
// Unless the caller shares ownership of the source, it must not use the reference afterwards.
void CServerManager::mergeLocked(CServerCB& source, CServerCB& target) {
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&source](const auto& entry) { return entry.get() == &source; });
    // Checked before anything is moved, so a source that is not in the list leaves both entries as
    // they were.
    if (found == m_entries.end())
        throw kel::base::ELogicError(translated("error-message.merge-unknown"));
    // The merge comes before the erase, because the list may hold the last shared pointer to the
    // source.
    target.merge(source);
    // Snapshots of the worker may still hold it; it goes with the last of them.
    m_entries.erase(found);
}

void CServerManager::merge(CServerCB& source, CServerCB& target) {
    // Merging an entry with itself would end in erasing it from the list, so this does nothing.
    if (&source == &target)
        return;
    CCriticalSectionLock lock(m_lock);
    mergeLocked(source, target);
}

// Works on a snapshot, so the manager's lock is free while the connections take their steps. An
// entry added meanwhile gets its turn in the next call.
void CServerManager::pollAll() {
    for (const auto& entry : getServers())
        entry->poll();
}

// Messages from all game servers go through the one game dispatcher.
void CServerManager::processAll() {
    for (const auto& entry : getServers())
        m_model.processServerMessages(*entry, m_model.gameDispatcher());
}

// The entry is logged first because disconnect makes it forget its address. It must run on the
// worker thread, as disconnect requires, and so must the callers below.
void CServerManager::disconnectLogged(CServerCB& server, const char* from) {
    KEL_LOG_INFO(s_log, "Before server->disconnect() from ", from, ". server=", server.toString());
    server.disconnect();
}

// Removes at most one idle entry per call, the first in the list. With three idle entries, three
// calls are needed.
void CServerManager::killIdleConnections() {
    std::shared_ptr<CServerCB> idle;
    {
        CCriticalSectionLock lock(m_lock);
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [](const auto& entry) { return entry->isIdle(); });
        if (found == m_entries.end())
            return;
        // This copy keeps the entry alive after the erase, until it has been disconnected outside
        // the lock.
        idle = *found;
        m_entries.erase(found);
    }
    disconnectLogged(*idle, "killIdleConnections");
}

// The entries stay in the list but lose their addresses, so connectIfDown leaves them alone until
// an address is set again.
void CServerManager::disconnectAll() {
    for (const auto& entry : getServers())
        disconnectLogged(*entry, "disconnectAll");
}

void CServerManager::destroyAll() {
    Entries entries;
    {
        CCriticalSectionLock lock(m_lock);
        // The list is emptied in one step, so lookups from other threads no longer find these
        // entries while they are being disconnected.
        entries.swap(m_entries);
    }
    for (const auto& entry : entries) {
        disconnectLogged(*entry, "destroyAll");
        // Remaining holders are only logged. They share ownership, so their entry lives on after
        // this list is gone.
        if (entry->holderCount() != 0)
            KEL_LOG_WARN(s_log, translated("error-message.try-delete-server"));
    }
}

void CServerManager::loginAll(const CStringUtf8& login, const CStringUtf8& password,
                              const CStringUtf8& oldAuth, const void* requester) {
    for (const auto& entry : getServers()) {
        // Skips servers that are down and those already logged in, so a repeated call logs in only
        // the rest.
        if (!entry->isConnected() || entry->isLoggedIn())
            continue;
        entry->login(m_model.gameDispatcher(), login, password, CStringUtf8(), '_', oldAuth,
                     requester, true);
    }
}

// Only connected and logged-in servers get a logout; nothing is queued for the others.
void CServerManager::logoutAll(const void* requester) {
    for (const auto& entry : getServers()) {
        if (entry->isConnected() && entry->isLoggedIn())
            entry->logout(m_model.gameDispatcher(), requester);
    }
}

void CServerManager::resendClientVersion() {
    for (const auto& entry : getServers()) {
        // sendNow takes ownership of its message, so each server gets one of its own. Without the
        // check the message would be logged and dropped for a server that is down.
        if (entry->isConnected())
            entry->sendNow(m_model.clientVersionMessage());
    }
}

}  // namespace Zevaz::cdm
