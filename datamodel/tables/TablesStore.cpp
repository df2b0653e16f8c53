/*
 * Keeps one entry for each table, with its description, live state, seats, wait list, buy-in
 * range, password and game keys. Lists and single updates are written in through applyLocked, and
 * readers get copies that stay valid once the lock is released. Some methods call others while
 * holding m_lock, so it has to be recursive; the helpers ending in Locked, and mergeList, expect
 * it to be held. The game marks check and the work on server references run outside it. The
 * directory at the end answers routing questions from the store first, then from a tournament
 * directory.
 */
#include "datamodel/tables/TablesStore.h"

#include <algorithm>
#include <unordered_set>

#include "base/logging/Logger.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/ServerDirectory.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::logging::LEVEL_INFO;
using kel::base::logging::LEVEL_WARN;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.Tables");

// Game type 0 means no filter. A table whose GT is 3 passes for 0 and for 3, but not for 2.
bool ofGameType(const CTableInfoPermanent& permanent, std::int32_t gameType) {
    return gameType == 0 || permanent.GT == gameType;
}

}  // namespace

CTablesStore::CTablesStore(IDataModelBasics& basics, CServerManager& servers)
    : m_basics(basics), m_servers(servers) {}

CTablesStore::~CTablesStore() = default;

// Finds the entry or makes it; the caller holds m_lock. A new slot is filled at once, so the map
// has no null pointers and the loops elsewhere dereference without a check. A setter that comes
// through here creates the table merely by naming it.
CTablesStore::TableEntry& CTablesStore::entryLocked(std::uint32_t tableId) {
    std::unique_ptr<TableEntry>& slot = m_tables[tableId];
    if (!slot) {
        slot = std::make_unique<TableEntry>();
        slot->tableId = tableId;
        // The parts carry the id as well, because readers of a single part compare it to tell a
        // known table from a default answer.
        slot->permanent.tableId = tableId;
        slot->state.tableId = tableId;
    }
    return *slot;
}

// Lookup that creates nothing. The pointer is good only while the caller holds m_lock, since
// removeTable frees the entry.
const CTablesStore::TableEntry* CTablesStore::findLocked(std::uint32_t tableId) const {
    const auto found = m_tables.find(tableId);
    return found == m_tables.end() ? nullptr : found->second.get();
}

// Puts the separately kept parts back into one record, each assigned through its base class. The
// id is set last from the entry, so it is right whatever the parts hold.
CTableInfo CTablesStore::assemble(const TableEntry& entry) {
    CTableInfo info;
    static_cast<CTableInfoPermanent&>(info) = entry.permanent;
    static_cast<CTableInfoState&>(info) = entry.state;
    static_cast<CTableInfoGroupActivity&>(info) = entry.activity;
    info.tableId = entry.tableId;
    return info;
}

// ---- lists and descriptions ----------------------------------------------------------------

void CTablesStore::applyLocked(const CTableInfo& table) {
    // Splits the record into the parts of the entry, each assignment taking just its own base.
    // Seats, wait list, password and game keys are not touched, so a new list does not lose them.
    TableEntry& entry = entryLocked(table.tableId);
    entry.permanent = table;
    const CTableInfoState previous = entry.state;
    entry.state = table;
    // The cash array of the state is carried over from before, since in a received record it is
    // not taken as live state. New amounts come in through setStateCash.
    std::copy(std::begin(previous.cash), std::end(previous.cash), std::begin(entry.state.cash));
    entry.activity = table;
    // Outside tournaments and clubs the first two amounts of the record are the buy-in range. With
    // cash 200 and 1000 the range becomes 200 to 1000, while state.cash keeps its former numbers.
    // For other tables the range stays as setBuyInRange left it.
    if (table.tour == 0 && table.club == 0) {
        entry.buyInMin = table.cash[0];
        entry.buyInMax = table.cash[1];
    }
}

void CTablesStore::applyTableInfo(const CTableInfo& table) {
    // An unchanged record is dropped whole, so it does not create an entry for an unknown table
    // either.
    if (table.changeState == CTableInfo::kUnchanged)
        return;
    CCriticalSectionLock lock(m_lock);
    applyLocked(table);
}

// The lock spans the update and the mark, so no reader sees the table between the two. An
// unchanged record still sets the mark if the table is known.
void CTablesStore::applyTableInfoMarked(const CTableInfo& table, bool unlisted) {
    CCriticalSectionLock lock(m_lock);
    applyTableInfo(table);
    if (const auto found = m_tables.find(table.tableId); found != m_tables.end())
        found->second->unlisted = unlisted;
}

void CTablesStore::noteTableOfGame(std::uint32_t gameKey, const CTableInfo& table) {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* known = findLocked(table.tableId);
    // GT 0 counts as not yet described: such an entry may exist because a setter created it. A
    // table already described keeps both its data and its mark, so a listed table does not drop
    // out of the lists here.
    if (!known || known->permanent.GT == 0) {
        applyTableInfo(table);
        if (const auto found = m_tables.find(table.tableId); found != m_tables.end())
            found->second->unlisted = true;
    }
    // Registered for entry 0. The call takes the lock again and ignores a table id or game key of
    // 0.
    addGameKey(table.tableId, gameKey, 0);
}

// Merges a received list; the caller holds m_lock. inSnapshot tells which stored tables the list
// speaks for, and those missing from it are removed. Example: with 1, 2 and 3 in its scope and 2,
// 3 and 4 received, 1 goes and 4 is added. An empty function means the list is not complete and
// removes nothing.
void CTablesStore::mergeList(const std::vector<CTableInfo>& tables,
                             const std::function<bool(const TableEntry&)>& inSnapshot,
                             bool logRemovals) {
    // One pass over the store and one over the list, each with keyed lookups: a list of
    // thousands of tables merges in linear time.
    if (inSnapshot) {
        std::unordered_set<std::uint32_t> received;
        received.reserve(tables.size());
        // Unchanged tables count as received too; otherwise a record that only says nothing is new
        // would get its table removed.
        for (const CTableInfo& table : tables)
            received.insert(table.tableId);
        std::vector<std::uint32_t> gone;
        std::size_t checked = 0;
        for (const auto& [id, entry] : m_tables) {
            // Unlisted tables are never expected in a list, so their absence from it is no reason
            // to remove them.
            if (entry->unlisted || !inSnapshot(*entry))
                continue;
            ++checked;
            if (received.count(id) == 0)
                gone.push_back(id);
        }
        if (logRemovals)
            s_log.logParts(LEVEL_INFO, "Checking existing cash tables, size = ", checked);
        // Removed in a second loop because removeTable erases from the map, which must not happen
        // while the loop above is walking it.
        for (const std::uint32_t id : gone) {
            if (logRemovals)
                s_log.logParts(LEVEL_WARN, "Cash table with ID = ", id, " removed");
            removeTable(id);
        }
    }
    for (const CTableInfo& table : tables) {
        if (table.changeState != CTableInfo::kUnchanged)
            applyLocked(table);
        // Being in a list makes a table a listed one, even if its record is unchanged. The lookup
        // is needed because an unchanged record may name a table the store does not have.
        if (const auto found = m_tables.find(table.tableId); found != m_tables.end())
            found->second->unlisted = false;
    }
}

void CTablesStore::applyTables(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                               bool isTournament) {
    s_log.logParts(LEVEL_INFO, "Applying tables, size = ", tables.size(),
                   ", game type = ", gameType, ", is tournament = ", isTournament ? 1 : 0);
    CCriticalSectionLock lock(m_lock);
    std::function<bool(const TableEntry&)> inSnapshot;
    // A cash list is a full snapshot for its game type, so an empty list removes the listed cash
    // tables of that type. A tournament list only adds and updates.
    if (!isTournament) {
        inSnapshot = [gameType](const TableEntry& entry) {
            return entry.permanent.tour == 0 && ofGameType(entry.permanent, gameType);
        };
    }
    mergeList(tables, inSnapshot, true);
}

void CTablesStore::applyClubTables(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                                   std::int32_t clubId, bool keepOthers) {
    CCriticalSectionLock lock(m_lock);
    std::function<bool(const TableEntry&)> inSnapshot;
    if (!keepOthers) {
        // Converted once so that it compares with the unsigned club of the entry. The lambda takes
        // copies and does not depend on the arguments.
        const auto club = static_cast<std::uint32_t>(clubId);
        inSnapshot = [gameType, club](const TableEntry& entry) {
            return entry.permanent.tour == 0 && entry.permanent.isClubTable &&
                   entry.permanent.club == club && ofGameType(entry.permanent, gameType);
        };
    }
    mergeList(tables, inSnapshot, false);
}

// Drops the stored conversion along with the entry. A wait-list server held for the table stays
// until it is released by its own call.
void CTablesStore::removeTable(std::uint32_t tableId) {
    CCriticalSectionLock lock(m_lock);
    m_tables.erase(tableId);
    m_conversions.erase(tableId);
}

// Forgets what is only true while connected: seats, wait list and state. Description, group
// activity, password, buy-in range and game keys stay, and so do the tables themselves.
void CTablesStore::resetLiveState() {
    CCriticalSectionLock lock(m_lock);
    for (auto& [id, entry] : m_tables) {
        entry->seats.clear();
        entry->waitList.clear();
        CTableInfoState fresh;
        fresh.tableId = entry->state.tableId;
        // The server id lives in the state but is needed to route to the table, so it is carried
        // over with the table id. The remaining state fields, cash included, go back to their
        // defaults.
        fresh.gameServerId = entry->state.gameServerId;
        entry->state = fresh;
    }
    if (!m_tables.empty())
        m_basics.postNotification(ntTablesListUpdated);
}

std::vector<CTableInfo> CTablesStore::getTables(std::int32_t gameType) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTableInfo> out;
    out.reserve(m_tables.size());
    for (const auto& [id, entry] : m_tables) {
        // Unlisted tables are left out here and in getClubTables, yet the getters by id and
        // getTableIds do give them.
        if (entry->permanent.tour == 0 && !entry->unlisted &&
            ofGameType(entry->permanent, gameType))
            out.push_back(assemble(*entry));
    }
    return out;
}

std::vector<CTableInfo> CTablesStore::getClubTables(std::uint32_t clubId,
                                                    std::int32_t gameType) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTableInfo> out;
    for (const auto& [id, entry] : m_tables) {
        const CTableInfoPermanent& p = entry->permanent;
        if (p.tour == 0 && !entry->unlisted && ofGameType(p, gameType) && p.isClubTable &&
            p.club == clubId)
            out.push_back(assemble(*entry));
    }
    return out;
}

std::vector<std::uint32_t> CTablesStore::getTableIds() const {
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> out;
    out.reserve(m_tables.size());
    for (const auto& [id, entry] : m_tables)
        out.push_back(id);
    return out;
}

// An unknown table gives a default record and no error. Callers that need to know compare the id
// in the result with the one they asked for, as CTablesDirectory does.
CTableInfo CTablesStore::getTableInfo(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? assemble(*entry) : CTableInfo();
}

CTableInfoPermanent CTablesStore::getTablePermanentInfo(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->permanent : CTableInfoPermanent();
}

CTableInfoState CTablesStore::getTableState(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->state : CTableInfoState();
}

bool CTablesStore::isUnlisted(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry && entry->unlisted;
}

std::size_t CTablesStore::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_tables.size();
}

// Replaces the description only. An id the store does not have gets a new entry, which is not
// marked here as listed or unlisted.
void CTablesStore::setTablePermanentInfo(const CTableInfoPermanent& permanent) {
    CCriticalSectionLock lock(m_lock);
    entryLocked(permanent.tableId).permanent = permanent;
}

void CTablesStore::setTableState(const CTableInfoState& state) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(state.tableId);
    const CTableInfoState previous = entry.state;
    entry.state = state;
    // The cash amounts of the given state are not taken over; the earlier ones are put back, as in
    // applyLocked.
    std::copy(std::begin(previous.cash), std::end(previous.cash), std::begin(entry.state.cash));
}

// Writes the three amounts the state updates leave alone. It does not create the table: for an
// unknown id the amounts are dropped.
void CTablesStore::setStateCash(std::uint32_t tableId, std::int64_t cash0, std::int64_t cash1,
                                std::int64_t cash2) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tables.find(tableId);
    if (found == m_tables.end())
        return;
    std::int64_t* cash = found->second->state.cash;
    cash[0] = cash0;
    cash[1] = cash1;
    cash[2] = cash2;
}

void CTablesStore::setGroupActivity(std::uint32_t tableId,
                                    const CTableInfoGroupActivity& activity) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    // Copies the two fields one by one, so whatever else the activity part holds, such as an id,
    // is not overwritten.
    entry.activity.gaFlags = activity.gaFlags;
    entry.activity.gactivities = activity.gactivities;
}

// ---- seats and waiting list ----------------------------------------------------------------

std::vector<CTablePlayerInfo> CTablesStore::getSeats(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->seats : std::vector<CTablePlayerInfo>();
}

// Fills a vector of the caller's, which can reuse its memory from call to call. For an unknown
// table it is cleared, so no seats of an earlier call are left in it.
void CTablesStore::copySeats(std::uint32_t tableId, std::vector<CTablePlayerInfo>& into) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    if (entry)
        into = entry->seats;
    else
        into.clear();
}

std::vector<CTablePlayerInfo> CTablesStore::getWaitList(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->waitList : std::vector<CTablePlayerInfo>();
}

void CTablesStore::setSeats(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& seats) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    // Given the entry's own vector there is nothing to copy. setWaitList does the same.
    if (&entry.seats != &seats)
        entry.seats = seats;
}

void CTablesStore::setWaitList(std::uint32_t tableId,
                               const std::vector<CTablePlayerInfo>& waitList) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    if (&entry.waitList != &waitList)
        entry.waitList = waitList;
}

// Updates who sits at the table without replacing the seats: known ones get new descriptive
// fields, new ones are appended, and seats not given stay. An empty table takes the list as it is.
void CTablesStore::mergeSeats(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& seats) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    if (entry.seats.empty()) {
        entry.seats = seats;
        return;
    }
    for (const CTablePlayerInfo& given : seats) {
        const auto same =
            std::find_if(entry.seats.begin(), entry.seats.end(), [&](const CTablePlayerInfo& seat) {
                // One player can hold several seats, so the player id alone does not identify one.
                // A seat of player 7 with entry 0 and one with entry 1 stay apart, as do two that
                // differ in isWithinEntryCount.
                return seat.playerId == given.playerId &&
                       seat.playerEntryIdx == given.playerEntryIdx &&
                       seat.isWithinEntryCount() == given.isWithinEntryCount();
            });
        if (same == entry.seats.end()) {
            // Appending may move the vector and end the iterator, so the loop goes straight on to
            // the next given seat.
            entry.seats.push_back(given);
            continue;
        }
        CTablePlayerInfo& seat = *same;
        // Only these fields are refreshed. The others of the stored seat keep their values, so a
        // field added to CTablePlayerInfo has to be added here too if a merge should update it.
        seat.displayName = given.displayName;
        seat.entryState = given.entryState;
        seat.entryCnt = given.entryCnt;
        seat.extraEntryIdx = given.extraEntryIdx;
        seat.playerAvatar = given.playerAvatar;
        seat.playerCity = given.playerCity;
        seat.playerCountry = given.playerCountry;
        seat.playerNick = given.playerNick;
        seat.playerRate = given.playerRate;
        seat.playerLevel = given.playerLevel;
        seat.pro = given.pro;
        seat.proColor = given.proColor;
    }
}

namespace {

bool holdsPlayer(const std::vector<CTablePlayerInfo>& list, std::uint32_t playerId) {
    return std::any_of(list.begin(), list.end(),
                       [&](const CTablePlayerInfo& p) { return p.playerId == playerId; });
}

}  // namespace

bool CTablesStore::isSeated(std::uint32_t tableId, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry && holdsPlayer(entry->seats, playerId);
}

bool CTablesStore::isInWaitList(std::uint32_t tableId, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry && holdsPlayer(entry->waitList, playerId);
}

// Adds the player at the end with the few details given; the rest of the record keeps its
// defaults. A player already waiting keeps his place and his old details, so a repeated call has
// no effect.
void CTablesStore::addToWaitList(std::uint32_t tableId, std::uint32_t playerId,
                                 const CStringUtf8& playerNick, const CStringUtf8& displayName,
                                 const CStringUtf8& playerCity) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    if (holdsPlayer(entry.waitList, playerId))
        return;
    CTablePlayerInfo player;
    player.playerId = playerId;
    player.playerNick = playerNick;
    player.displayName = displayName;
    player.playerCity = playerCity;
    entry.waitList.push_back(player);
}

// Erases the first match only, which is enough as long as the list has a player once. A player who
// is not waiting is no error.
void CTablesStore::removeFromWaitList(std::uint32_t tableId, std::uint32_t playerId) {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTablePlayerInfo>& list = entryLocked(tableId).waitList;
    const auto found = std::find_if(list.begin(), list.end(), [&](const CTablePlayerInfo& p) {
        return p.playerId == playerId;
    });
    if (found != list.end())
        list.erase(found);
}

// ---- buy-in range and password ---------------------------------------------------------------

std::pair<std::int64_t, std::int64_t> CTablesStore::getBuyInRange(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    if (!entry)
        return {0, 0};
    // A club table has its range in the description, so a new description changes it at once.
    // Other tables use the entry's own pair, filled from the list or by setBuyInRange.
    if (entry->permanent.club != 0)
        return {entry->permanent.minBuyinAmount, entry->permanent.maxBuyinAmount};
    return {entry->buyInMin, entry->buyInMax};
}

void CTablesStore::setBuyInRange(std::uint32_t tableId, std::int64_t min, std::int64_t max) {
    CCriticalSectionLock lock(m_lock);
    TableEntry& entry = entryLocked(tableId);
    entry.buyInMin = min;
    entry.buyInMax = max;
    // Written to both places for a club table, because getBuyInRange reads the description there.
    // The entry's own pair alone would not show.
    if (entry.permanent.club != 0) {
        entry.permanent.minBuyinAmount = min;
        entry.permanent.maxBuyinAmount = max;
    }
}

CStringUtf8 CTablesStore::getTablePassword(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->password : CStringUtf8();
}

// Kept on the entry, so it lasts through resetLiveState and new lists and goes when the table is
// removed.
void CTablesStore::setTablePassword(std::uint32_t tableId, const CStringUtf8& password) {
    CCriticalSectionLock lock(m_lock);
    entryLocked(tableId).password = password;
}

// ---- game keys -------------------------------------------------------------------------------

void CTablesStore::setGameMarksCheck(GameMarksCheck check) {
    CCriticalSectionLock lock(m_lock);
    m_marksCheck = std::move(check);
}

// The list is kept sorted by game key and then entry, without duplicates; the searches below take
// this order as the order of the games. With (5,0) and (7,1) present, (7,0) goes between them, and
// adding it again changes nothing.
void CTablesStore::addGameKey(std::uint32_t tableId, std::uint32_t gameKey,
                              std::uint32_t playerEntryIdx) {
    if (tableId == 0 || gameKey == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    std::vector<GameKey>& keys = entryLocked(tableId).gameKeys;
    const GameKey pair{gameKey, playerEntryIdx};
    const auto at = std::lower_bound(keys.begin(), keys.end(), pair);
    if (at == keys.end() || *at != pair)
        keys.insert(at, pair);
}

std::vector<CTablesStore::GameKey> CTablesStore::getGameKeys(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TableEntry* entry = findLocked(tableId);
    return entry ? entry->gameKeys : std::vector<GameKey>();
}

// Works on the copy from getGameKeys and so needs no lock of its own. The keys come out in
// ascending order.
std::vector<std::uint32_t> CTablesStore::getGameKeysOfEntry(std::uint32_t tableId,
                                                            std::uint32_t playerEntryIdx) const {
    std::vector<std::uint32_t> out;
    for (const GameKey& key : getGameKeys(tableId)) {
        if (key.second == playerEntryIdx)
            out.push_back(key.first);
    }
    return out;
}

// Tells whether a game counts for a search. If marks are required and no check has been set, no
// game passes.
bool CTablesStore::passes(std::uint32_t gameKey, bool requireMarks) const {
    if (!requireMarks)
        return true;
    GameMarksCheck check;
    {
        CCriticalSectionLock lock(m_lock);
        // Copied under the lock, so setGameMarksCheck may replace the function while the copy is
        // being called. Callers must not hold m_lock, or the call below would run under it after
        // all.
        check = m_marksCheck;
    }
    // Asked outside the store's lock: the games store has a lock of its own.
    return check && check(gameKey);
}

std::uint32_t CTablesStore::findGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                        bool requireMarks) const {
    const std::vector<GameKey> keys = getGameKeys(tableId);
    // Runs from the back, so the highest game key of the entry wins. With (5,0), (7,0) and (7,1),
    // entry 0 gives 7, or 5 if marks are required and 7 lacks them. The result 0 means none, which
    // is unambiguous because addGameKey refuses key 0.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (it->second == playerEntryIdx && passes(it->first, requireMarks))
            return it->first;
    }
    return 0;
}

// The counterpart of findGameKey: runs from the front and gives the lowest key that passes.
std::uint32_t CTablesStore::findFirstGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             bool requireMarks) const {
    for (const GameKey& key : getGameKeys(tableId)) {
        if (key.second == playerEntryIdx && passes(key.first, requireMarks))
            return key.first;
    }
    return 0;
}

std::uint32_t CTablesStore::findNextGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            std::uint32_t currentKey, bool requireMarks) const {
    const std::vector<GameKey> keys = getGameKeys(tableId);
    // The current game must be known for this very entry. If it is not, there is no place to go on
    // from and the result is 0.
    const auto current = std::find(keys.begin(), keys.end(), GameKey{currentKey, playerEntryIdx});
    if (current == keys.end())
        return 0;
    // Games of other entries and games that do not pass are skipped. With (5,0), (7,0), (7,1) and
    // (9,0), the next after 7 for entry 0 is 9.
    for (auto it = current + 1; it != keys.end(); ++it) {
        if (it->second == playerEntryIdx && it->first != currentKey &&
            passes(it->first, requireMarks))
            return it->first;
    }
    return 0;
}

std::uint32_t CTablesStore::findPreviousGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::uint32_t currentKey, bool requireMarks) const {
    const std::vector<GameKey> keys = getGameKeys(tableId);
    const auto current = std::find(keys.begin(), keys.end(), GameKey{currentKey, playerEntryIdx});
    if (current == keys.end() || current == keys.begin())
        return 0;
    // The reverse iterator made from current points at the element before it, so the walk starts
    // there and goes to lower keys. In the list (5,0), (7,0), (9,0) the one before 7 is 5.
    for (auto it = std::make_reverse_iterator(current); it != keys.rend(); ++it) {
        if (it->second == playerEntryIdx && it->first != currentKey &&
            passes(it->first, requireMarks))
            return it->first;
    }
    return 0;
}

// ---- side tables -----------------------------------------------------------------------------

void CTablesStore::setSitDownConversion(std::uint32_t tableId, bool useCurrencyConversion,
                                        std::int32_t srcCurrencyId,
                                        std::int64_t acceptedExchangeRate,
                                        std::int32_t acceptedPrecision) {
    // Kept in a map of its own, so storing a choice does not create a table entry. A later choice
    // replaces the earlier one whole.
    CCriticalSectionLock lock(m_lock);
    SitDownConversion& choice = m_conversions[tableId];
    choice.useCurrencyConversion = useCurrencyConversion;
    choice.srcCurrencyId = srcCurrencyId;
    choice.acceptedExchangeRate = acceptedExchangeRate;
    choice.acceptedPrecision = acceptedPrecision;
}

void CTablesStore::getSitDownConversion(std::uint32_t tableId, bool& useCurrencyConversion,
                                        std::int32_t& srcCurrencyId,
                                        std::int64_t& acceptedExchangeRate,
                                        std::int32_t& acceptedPrecision) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_conversions.find(tableId);
    // With nothing stored the arguments keep what the caller put in them. requestSeatReconnect
    // relies on this to send its defaults.
    if (found == m_conversions.end())
        return;
    useCurrencyConversion = found->second.useCurrencyConversion;
    srcCurrencyId = found->second.srcCurrencyId;
    acceptedExchangeRate = found->second.acceptedExchangeRate;
    acceptedPrecision = found->second.acceptedPrecision;
}

void CTablesStore::removeSitDownConversion(std::uint32_t tableId) {
    CCriticalSectionLock lock(m_lock);
    m_conversions.erase(tableId);
}

// Keeps a server reference for the table until it is released, one at most however often it is
// called. The first look under the lock avoids binding when one is held already.
void CTablesStore::holdWaitListServer(std::uint32_t tableId) {
    {
        CCriticalSectionLock lock(m_lock);
        if (m_waitListServers.count(tableId) != 0)
            return;
    }
    // Made outside the store's lock: binding reaches the server manager and the entry.
    auto ref = std::make_unique<CServerRef>(m_servers.getOrCreateTableServer(tableId));
    // Looked at again because the lock was free while the reference was made. ref is declared
    // before this lock and so is destroyed after it.
    CCriticalSectionLock lock(m_lock);
    // Held already (another thread was quicker): ref goes after the lock, never under it.
    if (m_waitListServers.count(tableId) == 0)
        m_waitListServers.emplace(tableId, std::move(ref));
}

void CTablesStore::releaseWaitListServer(std::uint32_t tableId, std::int32_t seconds) {
    std::unique_ptr<CServerRef> held;
    {
        CCriticalSectionLock lock(m_lock);
        const auto found = m_waitListServers.find(tableId);
        if (found == m_waitListServers.end())
            return;
        // Moved out and erased under the lock, so of two threads releasing the same table only one
        // gets the reference.
        held = std::move(found->second);
        m_waitListServers.erase(found);
    }
    // Read before the reset, since the reference cannot be asked for its server afterwards.
    CServerCB* server = held ? held->server() : nullptr;
    held.reset();
    // After the release, whose own idle stamp would otherwise replace it.
    if (server)
        server->keepAliveFor(seconds);
}

void CTablesStore::releaseAllWaitListServers() {
    std::unordered_map<std::uint32_t, std::unique_ptr<CServerRef>> held;
    {
        CCriticalSectionLock lock(m_lock);
        // The swap empties the map in one step under the lock. held is declared outside the block,
        // so it outlives the lock.
        held.swap(m_waitListServers);
    }
    // The references go here, outside the store's lock.
}

bool CTablesStore::holdsWaitListServer(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    return m_waitListServers.count(tableId) != 0;
}

// ---- where tables are served -----------------------------------------------------------------

namespace {

// Answers where a table is served from the store's entry and passes on what the store does not
// know. It holds the store by reference, so the store must outlive it, while the tournament
// directory is shared and may be null.
class CTablesDirectory : public IServerDirectory {
public:
    CTablesDirectory(const CTablesStore& store, std::shared_ptr<IServerDirectory> tournaments)
        : m_store(store), m_tournaments(std::move(tournaments)) {}

    CTableRoute tableRoute(std::uint32_t tableId) const override {
        CTableRoute route;
        const CTableInfo table = m_store.getTableInfo(tableId);
        // An unknown table comes back with a default id, which the comparison catches. Id 0 is
        // excluded by itself, as a default record could match it. Such tables go to the tournament
        // directory or, without one, get the default route.
        if (table.tableId != tableId || tableId == 0)
            return m_tournaments ? m_tournaments->tableRoute(tableId) : route;
        route.known = true;
        route.tournamentId = table.tour;
        route.serverId = table.gameServerId;
        route.flags = table.tableFlags;
        return route;
    }
    // Tournaments are not looked up in the store. Without a tournament directory the answer is
    // false and serverId stays as it was.
    bool tournamentServer(std::uint32_t tournamentId, std::uint32_t& serverId) const override {
        return m_tournaments && m_tournaments->tournamentServer(tournamentId, serverId);
    }
    std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const override {
        return m_tournaments ? m_tournaments->tournamentsOnServer(serverId)
                             : std::vector<std::uint32_t>();
    }

private:
    const CTablesStore& m_store;
    const std::shared_ptr<IServerDirectory> m_tournaments;
};

}  // namespace

std::shared_ptr<IServerDirectory> makeTablesDirectory(
    const CTablesStore& store, std::shared_ptr<IServerDirectory> tournaments) {
    return std::make_shared<CTablesDirectory>(store, std::move(tournaments));
}

}  // namespace Zevaz::cdm
