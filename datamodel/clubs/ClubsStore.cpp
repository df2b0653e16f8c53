/*
 * Keeps what is known of clubs and unions in memory, one entry per id, guarded by m_lock. Public
 * methods take the lock, directly or through a shared helper, and the helpers ending in Locked
 * take none and need it held. Setting a whole list creates the entry for a new id, while a single
 * member, request or id is dropped unless its club or union is already held. Lookups hand out
 * copies, and an unknown id gives a default record, an empty list or 0. Hiding only sets a flag,
 * so the data stays and can be shown again.
 */
#include "datamodel/clubs/ClubsStore.h"

#include <algorithm>

#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// The answer for a member the store does not know, and the starting value of both union roles.
constexpr char kNoRole = 'X';
// The role whose holder other members can name as their agent; setMemberRole tests for it to undo
// those links.
constexpr char kAgentRole = 'A';
// getClubs leaves out a club where the player has this role, unless the caller asks for such clubs
// too.
constexpr std::uint8_t kHiddenRole = 'U';

// An ordered map, so lists copied out of it come in ascending order of key, whatever order the
// records arrived in.
template <class Record>
using Table = std::map<std::uint32_t, Record>;
// The outer key is a table or tournament id and the inner one a player id.
template <class Record>
using NestedTable = std::map<std::uint32_t, Table<Record>>;

// ---- the request tables' one pattern ----

// Empties the table, then files each record under its key; a later record with the same key
// replaces an earlier one.
template <class Record, class Key>
void replaceAll(Table<Record>& table, const std::vector<Record>& records, Key key) {
    // Clearing first drops records that the new list no longer has: with 1 and 2 held, a list of 2
    // and 3 leaves 2 and 3.
    table.clear();
    // The key is a pointer to a member, so one loop files players by playerId and clubs by id, and
    // the map's key agrees with the field inside the record.
    for (const Record& record : records)
        table[record.*key] = record;
}

// An empty list drops the outer id's table; otherwise it replaces it, keyed by player.
template <class Record>
void replaceNested(NestedTable<Record>& tables, std::uint32_t outerId,
                   const std::vector<Record>& records) {
    // Without this branch, tables[outerId] below would create an inner table just to hold nothing.
    if (records.empty()) {
        tables.erase(outerId);
        return;
    }
    // The subscript creates the inner table the first time an outer id is seen.
    replaceAll(tables[outerId], records, &Record::playerId);
}

// Copies the records out so that the caller can use them after the lock is released. A null table
// stands for an unknown club, union or outer id and gives an empty list. With records 4 (reviewed)
// and 6 (not reviewed), includeReviewed false gives just 6.
template <class Record>
std::vector<Record> listOf(const Table<Record>* table, bool includeReviewed) {
    std::vector<Record> out;
    if (!table)
        return out;
    for (const auto& entry : *table) {
        if (includeReviewed || !entry.second.reviewed)
            out.push_back(entry.second);
    }
    return out;
}

// Uses the same filter as listOf, so the count equals the size of the list for the same arguments,
// but copies no records. Keep the two filters alike.
template <class Record>
std::size_t countOf(const Table<Record>* table, bool includeReviewed) {
    if (!table)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(table->begin(), table->end(), [includeReviewed](const auto& entry) {
            return includeReviewed || !entry.second.reviewed;
        }));
}

// Removes a record and returns it in one step under the caller's lock, so two threads cannot both
// take the same one. A null table or an absent key gives a default record.
template <class Record>
Record takeFrom(Table<Record>* table, std::uint32_t key) {
    if (!table)
        return Record();
    const auto found = table->find(key);
    if (found == table->end())
        return Record();
    // The record has to be moved out before the erase, which destroys the map node it lives in.
    Record record = std::move(found->second);
    table->erase(found);
    return record;
}

// Looks up without the subscript, which would add an empty table for each unknown id asked about.
// The result points into the map, so use it only while the lock is held.
template <class Record>
const Table<Record>* nestedOf(const NestedTable<Record>& tables, std::uint32_t outerId) {
    const auto found = tables.find(outerId);
    return found == tables.end() ? nullptr : &found->second;
}

// The same lookup for takeFrom, which has to erase. Taking the last record leaves an empty inner
// table behind, so a result that is not null may still hold nothing.
template <class Record>
Table<Record>* nestedOf(NestedTable<Record>& tables, std::uint32_t outerId) {
    const auto found = tables.find(outerId);
    return found == tables.end() ? nullptr : &found->second;
}

// A money type that is not listed reads as 0, the same as one listed with a zero amount.
std::int64_t amountIn(const CBalanceMap& balances, std::int32_t moneyType) {
    const auto found = balances.find(moneyType);
    return found == balances.end() ? 0 : found->second;
}

// Overwrites only a money type the map already lists.
void overwriteAmount(CBalanceMap& balances, std::int32_t moneyType, std::int64_t amount) {
    // With the map holding 50 for type 1, setting type 1 to 80 stores 80, while setting type 2
    // changes nothing and type 2 still reads as 0.
    const auto found = balances.find(moneyType);
    if (found != balances.end())
        found->second = amount;
}

}  // namespace

// The basics are used by clearClubs to post notifications; no other method here posts any.
CClubsStore::CClubsStore(IDataModelBasics& basics) : m_basics(basics) {}

CClubsStore::~CClubsStore() = default;

// Finds or creates the club's entry; used by setters that bring a full record or a full list. Call
// it with the lock held.
CClubsStore::ClubEntry& CClubsStore::clubLocked(std::uint32_t clubId) {
    // try_emplace leaves an existing entry untouched. A new one gets its id at once, so a club
    // first met through its member or table list still reports the right id before its own record
    // arrives.
    const auto inserted = m_clubs.try_emplace(clubId);
    if (inserted.second)
        inserted.first->second.info.id = clubId;
    return inserted.first->second;
}

// Never creates an entry. Null means the club is not held; otherwise the pointer is good only
// under the lock and until the entry is erased.
CClubsStore::ClubEntry* CClubsStore::findClubLocked(std::uint32_t clubId) {
    const auto found = m_clubs.find(clubId);
    return found == m_clubs.end() ? nullptr : &found->second;
}

const CClubsStore::ClubEntry* CClubsStore::findClubLocked(std::uint32_t clubId) const {
    const auto found = m_clubs.find(clubId);
    return found == m_clubs.end() ? nullptr : &found->second;
}

// The union counterpart of clubLocked: an existing entry is returned as it is, and a new one
// starts with its id filled in.
CClubsStore::UnionEntry& CClubsStore::unionLocked(std::uint32_t unionId) {
    const auto inserted = m_unions.try_emplace(unionId);
    if (inserted.second)
        inserted.first->second.info.id = unionId;
    return inserted.first->second;
}

// Serves the const readers; methods that change an existing union search m_unions themselves, as
// the pointer returned here is const.
const CClubsStore::UnionEntry* CClubsStore::findUnionLocked(std::uint32_t unionId) const {
    const auto found = m_unions.find(unionId);
    return found == m_unions.end() ? nullptr : &found->second;
}

// ---- clubs ------------------------------------------------------------------------------------

void CClubsStore::setClub(const CClubInfo& info) {
    // Replaces the club's own record, balances included, and shows the club again if it was
    // hidden. Its members, ids and requests are kept apart from that record and stay as they were.
    CCriticalSectionLock lock(m_lock);
    ClubEntry& entry = clubLocked(info.id);
    entry.info = info;
    entry.hidden = false;
}

// Keeps all that is held for the club, so showClub can bring it back without loading anything. An
// unknown club is ignored.
void CClubsStore::hideClub(std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    if (ClubEntry* entry = findClubLocked(clubId))
        entry->hidden = true;
}

// False tells the caller that the club is not held, so there was nothing to show.
bool CClubsStore::showClub(std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return false;
    entry->hidden = false;
    return true;
}

std::vector<CClubInfo> CClubsStore::getClubs(bool includeRoleU) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CClubInfo> out;
    out.reserve(m_clubs.size());
    for (const auto& club : m_clubs) {
        const ClubEntry& entry = club.second;
        // Two separate reasons to leave a club out: the hidden flag applies whatever the caller
        // asks, while includeRoleU lifts only the role test.
        if (entry.hidden || (!includeRoleU && entry.info.playerRole == kHiddenRole))
            continue;
        out.push_back(entry.info);
    }
    return out;
}

// Ignores the hidden flag, so a club missing from getClubs can still be read by its id.
CClubInfo CClubsStore::getClub(std::uint32_t clubId) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    return entry ? entry->info : CClubInfo();
}

// Drops every club and announces it. Unions and the payment clubs are held in other maps and stay
// as they are.
void CClubsStore::clearClubs() {
    // Posted as a set for each club that had something to announce. With one club holding members
    // and another holding only tournament ids, the first gets these seven and the final list
    // notice makes eight posts in all.
    static constexpr std::int32_t kClubKinds[] = {
        ntClubUpdated,
        ntClubMembersUpdated,
        ntClubMembershipRequestsUpdated,
        ntClubTablesUpdated,
        ntClubTableParticipationRequestsUpdated,
        ntClubTournamentsUpdated,
        ntClubTournamentRegistrationRequestsUpdated,
    };
    // The queue's lock is the innermost of all, so posting under the store's lock is safe.
    CCriticalSectionLock lock(m_lock);
    for (auto& club : m_clubs) {
        ClubEntry& entry = club.second;
        // Tournament ids and registration requests alone are not announced.
        if (entry.tableIds.empty() && entry.members.empty() && entry.membershipRequests.empty() &&
            entry.tableParticipationRequests.empty())
            continue;
        entry.tableIds.clear();
        entry.tournamentIds.clear();
        entry.members.clear();
        entry.membershipRequests.clear();
        entry.tableParticipationRequests.clear();
        entry.tournamentRegistrationRequests.clear();
        for (const std::int32_t kind : kClubKinds)
            m_basics.postNotification(std::make_unique<CNotification>(kind, club.first));
    }
    // Comes after the loop, which still needs the ids for its notifications. The lock is held
    // throughout, so another thread that reads the store sees either all the clubs or none.
    m_clubs.clear();
    // Posted even when no club was held.
    m_basics.postNotification(ntClubsListUpdated);
}

// ---- members ----------------------------------------------------------------------------------

void CClubsStore::setMembers(std::uint32_t clubId,
                             const std::vector<CClubTablePlayerInfoEx>& members) {
    // Replaces the whole list, so members who left disappear, and a club not seen before gets an
    // entry.
    CCriticalSectionLock lock(m_lock);
    replaceAll(clubLocked(clubId).members, members, &CClubTablePlayerInfoEx::playerId);
}

void CClubsStore::setMember(std::uint32_t clubId, const CClubTablePlayerInfoEx& member) {
    CCriticalSectionLock lock(m_lock);
    // An update for an unknown club is dropped; creating an entry would leave a club that has an
    // id and one member but no record.
    if (ClubEntry* entry = findClubLocked(clubId))
        entry->members[member.playerId] = member;
}

std::vector<CClubTablePlayerInfoEx> CClubsStore::getMembers(std::uint32_t clubId) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    std::vector<CClubTablePlayerInfoEx> out;
    if (!entry)
        return out;
    out.reserve(entry->members.size());
    // The map is keyed by player id, so the members come out in ascending order of it.
    for (const auto& member : entry->members)
        out.push_back(member.second);
    return out;
}

CClubTablePlayerInfoEx CClubsStore::takeMember(std::uint32_t clubId, std::uint32_t playerId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    // takeFrom accepts null, so an unknown club and an unknown player give the same default
    // record.
    return takeFrom(entry ? &entry->members : nullptr, playerId);
}

// Null covers both an unknown club and an unknown player. The pointer leads into the map, so
// callers read what they need before they release the lock.
const CClubTablePlayerInfoEx* CClubsStore::findMemberLocked(std::uint32_t clubId,
                                                            std::uint32_t playerId) const {
    const ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return nullptr;
    const auto found = entry->members.find(playerId);
    return found == entry->members.end() ? nullptr : &found->second;
}

// Unlike findMemberLocked, this adds a missing player, so a role, right or agent that arrives
// before the member list is kept. It does not add a missing club and returns null for one.
CClubTablePlayerInfoEx* CClubsStore::memberForUpdateLocked(std::uint32_t clubId,
                                                           std::uint32_t playerId) {
    ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return nullptr;
    const auto inserted = entry->members.try_emplace(playerId);
    // Fills in the id, so that the record agrees with its key until a full one replaces it.
    if (inserted.second)
        inserted.first->second.playerId = playerId;
    return &inserted.first->second;
}

char CClubsStore::getMemberRole(std::uint32_t clubId, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const CClubTablePlayerInfoEx* member = findMemberLocked(clubId, playerId);
    return member ? static_cast<char>(member->clubPlayerRole) : kNoRole;
}

void CClubsStore::setMemberRole(std::uint32_t clubId, std::uint32_t playerId, char role) {
    CCriticalSectionLock lock(m_lock);
    CClubTablePlayerInfoEx* member = memberForUpdateLocked(clubId, playerId);
    if (!member)
        return;
    // Looks at the old role, so this has to run before the new one is written below. Members who
    // had this agent are released from it: if agent 7 serves members 8 and 9, setting a new role
    // for 7 resets the agent id of both to 0 and empties the nick.
    if (member->clubPlayerRole == static_cast<std::uint8_t>(kAgentRole)) {
        // The subscript cannot create a club here, because the member found above proves that this
        // one is held.
        for (auto& other : m_clubs[clubId].members) {
            if (other.second.clubAgentPlayerId == playerId) {
                other.second.clubAgentPlayerId = 0;
                other.second.clubAgentPlayerNick = CStringUtf8();
            }
        }
    }
    member->clubPlayerRole = static_cast<std::uint8_t>(role);
}

// False both for a member without the right and for one the store does not know.
bool CClubsStore::getMemberCanApproveRequests(std::uint32_t clubId, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const CClubTablePlayerInfoEx* member = findMemberLocked(clubId, playerId);
    return member && member->clubCanApproveMemberRequests;
}

void CClubsStore::setMemberCanApproveRequests(std::uint32_t clubId, std::uint32_t playerId,
                                              bool value) {
    CCriticalSectionLock lock(m_lock);
    if (CClubTablePlayerInfoEx* member = memberForUpdateLocked(clubId, playerId))
        member->clubCanApproveMemberRequests = value;
}

std::uint32_t CClubsStore::getMemberAgentId(std::uint32_t clubId, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const CClubTablePlayerInfoEx* member = findMemberLocked(clubId, playerId);
    // 0 stands for no agent, and is also the answer for an unknown member.
    return member ? member->clubAgentPlayerId : 0;
}

void CClubsStore::setMemberAgent(std::uint32_t clubId, std::uint32_t playerId,
                                 std::uint32_t agentId, const CStringUtf8& agentNick) {
    CCriticalSectionLock lock(m_lock);
    if (CClubTablePlayerInfoEx* member = memberForUpdateLocked(clubId, playerId)) {
        // The id and the nick are set together so that they keep naming the same player;
        // setMemberRole also clears them together.
        member->clubAgentPlayerId = agentId;
        member->clubAgentPlayerNick = agentNick;
    }
}

std::int64_t CClubsStore::getMemberBalance(std::uint32_t clubId, std::uint32_t playerId,
                                           std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const CClubTablePlayerInfoEx* member = findMemberLocked(clubId, playerId);
    return member ? amountIn(member->balances, moneyType) : 0;
}

void CClubsStore::setMemberBalance(std::uint32_t clubId, std::uint32_t playerId,
                                   std::int32_t moneyType, std::int64_t amount) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return;
    // Searches and does not insert: a balance for an unknown player is dropped, whereas a role for
    // one would add the player.
    const auto found = entry->members.find(playerId);
    if (found != entry->members.end())
        overwriteAmount(found->second.balances, moneyType, amount);
}

// ---- club balances ----------------------------------------------------------------------------

std::int64_t CClubsStore::balanceOf(std::uint32_t clubId, BalancesOf table,
                                    std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    return entry ? amountIn(entry->info.*table, moneyType) : 0;
}

// Changes neither the set of clubs nor the money types a club lists; those come with the record
// given to setClub.
void CClubsStore::setBalanceOf(std::uint32_t clubId, BalancesOf table, std::int32_t moneyType,
                               std::int64_t amount) {
    CCriticalSectionLock lock(m_lock);
    if (ClubEntry* entry = findClubLocked(clubId))
        overwriteAmount(entry->info.*table, moneyType, amount);
}

// Reads the club's own money. getPlayerBalance and getUnionBalance differ from it just in the map
// they name.
std::int64_t CClubsStore::getClubBalance(std::uint32_t clubId, std::int32_t moneyType) const {
    return balanceOf(clubId, &CClubInfo::balanceList, moneyType);
}

void CClubsStore::setClubBalance(std::uint32_t clubId, std::int32_t moneyType,
                                 std::int64_t amount) {
    setBalanceOf(clubId, &CClubInfo::balanceList, moneyType, amount);
}

std::int64_t CClubsStore::getPlayerBalance(std::uint32_t clubId, std::int32_t moneyType) const {
    return balanceOf(clubId, &CClubInfo::playerBalanceList, moneyType);
}

void CClubsStore::setPlayerBalance(std::uint32_t clubId, std::int32_t moneyType,
                                   std::int64_t amount) {
    setBalanceOf(clubId, &CClubInfo::playerBalanceList, moneyType, amount);
}

std::int64_t CClubsStore::getUnionBalance(std::uint32_t clubId, std::int32_t moneyType) const {
    return balanceOf(clubId, &CClubInfo::unionBalanceList, moneyType);
}

void CClubsStore::setUnionBalance(std::uint32_t clubId, std::int32_t moneyType,
                                  std::int64_t amount) {
    setBalanceOf(clubId, &CClubInfo::unionBalanceList, moneyType, amount);
}

// ---- table and tournament ids -----------------------------------------------------------------

void CClubsStore::setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& tableIds) {
    CCriticalSectionLock lock(m_lock);
    // Stores the list as it comes, repeats included, in place of the old one.
    clubLocked(clubId).tableIds = tableIds;
}

void CClubsStore::setClubTournaments(std::uint32_t clubId,
                                     const std::vector<std::uint32_t>& tournamentIds) {
    CCriticalSectionLock lock(m_lock);
    clubLocked(clubId).tournamentIds = tournamentIds;
}

void CClubsStore::addClubTable(std::uint32_t clubId, std::uint32_t tableId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    // The search keeps an id that is announced twice from being listed twice. The entry test
    // stands first because the search reads through the pointer.
    if (entry &&
        std::find(entry->tableIds.begin(), entry->tableIds.end(), tableId) == entry->tableIds.end())
        entry->tableIds.push_back(tableId);
}

void CClubsStore::addClubTournament(std::uint32_t clubId, std::uint32_t tournamentId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    if (entry && std::find(entry->tournamentIds.begin(), entry->tournamentIds.end(),
                           tournamentId) == entry->tournamentIds.end())
        entry->tournamentIds.push_back(tournamentId);
}

// The caller knows the table or tournament but not its club, so every club is searched, hidden
// ones too. The id is removed from the first club that has it, and that club's id is returned.
std::uint32_t CClubsStore::removeId(IdsOf ids, std::uint32_t id) {
    CCriticalSectionLock lock(m_lock);
    for (auto& club : m_clubs) {
        std::vector<std::uint32_t>& held = club.second.*ids;
        const auto found = std::find(held.begin(), held.end(), id);
        if (found != held.end()) {
            // The erase makes the iterator invalid, which does no harm as the method returns
            // straight after.
            held.erase(found);
            return club.first;
        }
    }
    // 0 means that no club had the id. idsOf likewise keeps 0 from naming a club, as there it asks
    // for all of them.
    return 0;
}

std::uint32_t CClubsStore::removeTable(std::uint32_t tableId) {
    return removeId(&ClubEntry::tableIds, tableId);
}

std::uint32_t CClubsStore::removeTournament(std::uint32_t tournamentId) {
    return removeId(&ClubEntry::tournamentIds, tournamentId);
}

// Picks the scope in three steps: club 0 means every club, includeUnion widens the request to the
// clubs of the same union, and anything else gives the one club's list. With club 1 holding 10 and
// 11, club 2 holding 20, and both in union 5, asking for club 1 gives 10 and 11, or all three ids
// with includeUnion.
std::vector<std::uint32_t> CClubsStore::idsOf(IdsOf ids, std::uint32_t clubId,
                                              bool includeUnion) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> out;
    // Leaves hidden clubs out of the joint lists. It does not look for repeats, so an id held by
    // two clubs appears twice. The parentheses around club.second.*ids are needed because a member
    // call binds tighter than the .* operator.
    const auto gather = [&](auto&& wanted) {
        for (const auto& club : m_clubs) {
            if (!club.second.hidden && wanted(club.second))
                out.insert(out.end(), (club.second.*ids).begin(), (club.second.*ids).end());
        }
    };
    if (clubId == 0) {
        gather([](const ClubEntry&) { return true; });
        return out;
    }
    const ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return out;
    const std::uint32_t unionId = entry->info.unionId;
    // A club with union id 0 belongs to no union. Without that test, all clubs outside a union
    // would be gathered as if they shared one.
    if (includeUnion && unionId != 0) {
        gather([unionId](const ClubEntry& club) { return club.info.unionId == unionId; });
        return out;
    }
    // A single club's list is returned even if the club is hidden; the flag matters only to the
    // joint lists above.
    return entry->*ids;
}

std::vector<std::uint32_t> CClubsStore::getClubTableIds(std::uint32_t clubId,
                                                        bool includeUnion) const {
    return idsOf(&ClubEntry::tableIds, clubId, includeUnion);
}

std::vector<std::uint32_t> CClubsStore::getClubTournamentIds(std::uint32_t clubId,
                                                             bool includeUnion) const {
    return idsOf(&ClubEntry::tournamentIds, clubId, includeUnion);
}

// ---- payment clubs ----------------------------------------------------------------------------

void CClubsStore::setTablePaymentClub(std::uint32_t tableId, std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    // Kept by table id apart from the club entries, so the club need not be held, and a second
    // call for the same table replaces the first.
    m_tablePaymentClubs[tableId] = clubId;
}

std::uint32_t CClubsStore::getTablePaymentClub(std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tablePaymentClubs.find(tableId);
    // A table with no payment club gives 0, so one stored as 0 reads the same as one never set.
    return found == m_tablePaymentClubs.end() ? 0 : found->second;
}

void CClubsStore::setTournamentPaymentClub(std::uint32_t tournamentId, std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    // Tables and tournaments have separate maps, so a table and a tournament with the same number
    // do not overwrite each other.
    m_tournamentPaymentClubs[tournamentId] = clubId;
}

std::uint32_t CClubsStore::getTournamentPaymentClub(std::uint32_t tournamentId) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tournamentPaymentClubs.find(tournamentId);
    return found == m_tournamentPaymentClubs.end() ? 0 : found->second;
}

// ---- unions -----------------------------------------------------------------------------------

void CClubsStore::setUnion(const CClubUnionInfo& info) {
    CCriticalSectionLock lock(m_lock);
    // Replaces the record but leaves the hidden flag, the member clubs and the requests alone.
    // Unlike setClub, it does not show a hidden union; showUnion does that.
    unionLocked(info.id).info = info;
}

void CClubsStore::hideUnion(std::uint32_t unionId) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_unions.find(unionId);
    if (found != m_unions.end())
        found->second.hidden = true;
}

// Returns false for a union that is not held, and creates no entry for it.
bool CClubsStore::showUnion(std::uint32_t unionId) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_unions.find(unionId);
    if (found == m_unions.end())
        return false;
    found->second.hidden = false;
    return true;
}

std::vector<CClubUnionInfo> CClubsStore::getUnions() const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CClubUnionInfo> out;
    out.reserve(m_unions.size());
    for (const auto& entry : m_unions) {
        if (!entry.second.hidden)
            out.push_back(entry.second.info);
    }
    return out;
}

// Finds hidden unions too; an unknown one gives a default record, which getUnionRolesOfUnion
// recognises by its id of 0.
CClubUnionInfo CClubsStore::getUnion(std::uint32_t unionId) const {
    CCriticalSectionLock lock(m_lock);
    const UnionEntry* entry = findUnionLocked(unionId);
    return entry ? entry->info : CClubUnionInfo();
}

void CClubsStore::setUnionMembers(std::uint32_t unionId, const std::vector<CClubInfo>& clubs) {
    CCriticalSectionLock lock(m_lock);
    // These copies of the club records belong to the union's entry. They are separate from
    // m_clubs, so a change made through setClub does not reach them.
    replaceAll(unionLocked(unionId).memberClubs, clubs, &CClubInfo::id);
}

void CClubsStore::setUnionMember(std::uint32_t unionId, const CClubInfo& club) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_unions.find(unionId);
    if (found != m_unions.end())
        found->second.memberClubs[club.id] = club;
}

std::vector<CClubInfo> CClubsStore::getUnionMembers(std::uint32_t unionId) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CClubInfo> out;
    if (const UnionEntry* entry = findUnionLocked(unionId)) {
        for (const auto& club : entry->memberClubs)
            out.push_back(club.second);
    }
    return out;
}

CClubInfo CClubsStore::takeUnionMember(std::uint32_t unionId, std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_unions.find(unionId);
    return takeFrom(found == m_unions.end() ? nullptr : &found->second.memberClubs, clubId);
}

// Finds the union through the club, then leaves the roles to getUnionRolesOfUnion. Both results
// are set first, so a club that is unknown or in no union leaves 'X' in each.
void CClubsStore::getUnionRoles(std::uint32_t clubId, char& roleInOwnerClub, char& maxRole) const {
    roleInOwnerClub = kNoRole;
    maxRole = kNoRole;
    // getClub and getUnion each lock for themselves and return copies. The club and the union are
    // thus read at separate moments, and another thread may change the store in between.
    const CClubInfo club = getClub(clubId);
    if (club.unionId != 0)
        getUnionRolesOfUnion(club.unionId, roleInOwnerClub, maxRole);
}

void CClubsStore::getUnionRolesOfUnion(std::uint32_t unionId, char& roleInOwnerClub,
                                       char& maxRole) const {
    const CClubUnionInfo info = getUnion(unionId);
    maxRole = static_cast<char>(info.maxRoleForUnionMembers);
    roleInOwnerClub = kNoRole;
    if (info.id == 0)
        return;
    // The player's role is known only from the owner club's record. If that club is not held, the
    // role stays 'X'; a hidden one still counts.
    const CClubInfo owner = getClub(info.unionOwnerClubId);
    if (owner.id != 0)
        roleInOwnerClub = static_cast<char>(owner.playerRole);
}

// Gives the player's largest balance of one money type among the held clubs of the same union, not
// their sum. With 300 in one club and 500 in another, the result is 500.
std::int64_t CClubsStore::getPlayerBalanceInUnion(std::uint32_t clubId,
                                                  std::int32_t moneyType) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    if (!entry)
        return 0;
    const std::uint32_t unionId = entry->info.unionId;
    // Outside a union there is nothing to compare, so the club's own figure is returned as it is.
    if (unionId == 0)
        return amountIn(entry->info.playerBalanceList, moneyType);
    // A club may name a union the store does not hold; the answer is then 0, even if the club
    // itself lists a balance.
    if (!findUnionLocked(unionId))
        return 0;
    // Starting from 0 means the result within a union is never negative: balances of -40 and -10
    // give 0.
    std::int64_t best = 0;
    for (const auto& club : m_clubs) {
        const CClubInfo& info = club.second.info;
        if (info.unionId == unionId)
            best = std::max(best, amountIn(info.playerBalanceList, moneyType));
    }
    return best;
}

// ---- request tables ---------------------------------------------------------------------------

void CClubsStore::setMembershipRequests(std::uint32_t clubId,
                                        const std::vector<CClubMembershipRequestInfo>& requests) {
    CCriticalSectionLock lock(m_lock);
    // Keyed by player, so a club holds at most one membership request per player and the last one
    // in the list wins.
    replaceAll(clubLocked(clubId).membershipRequests, requests,
               &CClubMembershipRequestInfo::playerId);
}

void CClubsStore::setMembershipRequest(const CClubMembershipRequestInfo& request) {
    CCriticalSectionLock lock(m_lock);
    // The request names its own club. If the player already has a request there, this one replaces
    // it, which is also how a reviewed copy takes the place of an open one.
    if (ClubEntry* entry = findClubLocked(request.clubId))
        entry->membershipRequests[request.playerId] = request;
}

std::vector<CClubMembershipRequestInfo> CClubsStore::getMembershipRequests(
    std::uint32_t clubId, bool includeReviewed) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    return listOf(entry ? &entry->membershipRequests : nullptr, includeReviewed);
}

CClubMembershipRequestInfo CClubsStore::takeMembershipRequest(std::uint32_t clubId,
                                                              std::uint32_t playerId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    return takeFrom(entry ? &entry->membershipRequests : nullptr, playerId);
}

std::size_t CClubsStore::countMembershipRequests(std::uint32_t clubId, bool includeReviewed) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    return countOf(entry ? &entry->membershipRequests : nullptr, includeReviewed);
}

// Shared by the table and tournament requests: the pointer to a member picks the map, and outerId
// is a table or tournament id. Even an empty list creates the club's entry, as clubLocked runs
// first.
template <class Record>
void CClubsStore::replaceNestedOf(NestedOf<Record> table, std::uint32_t clubId,
                                  std::uint32_t outerId, const std::vector<Record>& records) {
    CCriticalSectionLock lock(m_lock);
    replaceNested(clubLocked(clubId).*table, outerId, records);
}

// The club and player come from the record, but the outer id is passed in, because the field that
// holds it is tableId in one record type and tournamentId in the other.
template <class Record>
void CClubsStore::setNestedOf(NestedOf<Record> table, std::uint32_t outerId, const Record& record) {
    CCriticalSectionLock lock(m_lock);
    if (ClubEntry* entry = findClubLocked(record.clubId))
        (entry->*table)[outerId][record.playerId] = record;
}

// An unknown club and an unknown table or tournament both end as a null table, which listOf turns
// into an empty list.
template <class Record>
std::vector<Record> CClubsStore::listNestedOf(NestedOf<Record> table, std::uint32_t clubId,
                                              std::uint32_t outerId, bool includeReviewed) const {
    CCriticalSectionLock lock(m_lock);
    const ClubEntry* entry = findClubLocked(clubId);
    return listOf(entry ? nestedOf(entry->*table, outerId) : nullptr, includeReviewed);
}

// Removes one player's request and leaves the others for the same table or tournament in place.
template <class Record>
Record CClubsStore::takeNestedOf(NestedOf<Record> table, std::uint32_t clubId,
                                 std::uint32_t outerId, std::uint32_t playerId) {
    CCriticalSectionLock lock(m_lock);
    ClubEntry* entry = findClubLocked(clubId);
    return takeFrom(entry ? nestedOf(entry->*table, outerId) : nullptr, playerId);
}

void CClubsStore::setTableParticipationRequests(
    std::uint32_t clubId, std::uint32_t tableId,
    const std::vector<CClubTableParticipationRequestInfo>& requests) {
    replaceNestedOf(&ClubEntry::tableParticipationRequests, clubId, tableId, requests);
}

void CClubsStore::setTableParticipationRequest(const CClubTableParticipationRequestInfo& request) {
    setNestedOf(&ClubEntry::tableParticipationRequests, request.tableId, request);
}

std::vector<CClubTableParticipationRequestInfo> CClubsStore::getTableParticipationRequests(
    std::uint32_t clubId, std::uint32_t tableId, bool includeReviewed) const {
    return listNestedOf(&ClubEntry::tableParticipationRequests, clubId, tableId, includeReviewed);
}

CClubTableParticipationRequestInfo CClubsStore::takeTableParticipationRequest(
    std::uint32_t clubId, std::uint32_t tableId, std::uint32_t playerId) {
    return takeNestedOf(&ClubEntry::tableParticipationRequests, clubId, tableId, playerId);
}

bool CClubsStore::hasUnreviewedTableParticipationRequests(std::uint32_t clubId,
                                                          std::uint32_t tableId) const {
    // Asks for the unreviewed requests only, so a table whose requests have all been reviewed
    // gives false.
    return !getTableParticipationRequests(clubId, tableId, false).empty();
}

void CClubsStore::setTournamentRegistrationRequests(
    std::uint32_t clubId, std::uint32_t tournamentId,
    const std::vector<CClubTournamentRegistrationRequestInfo>& requests) {
    replaceNestedOf(&ClubEntry::tournamentRegistrationRequests, clubId, tournamentId, requests);
}

void CClubsStore::setTournamentRegistrationRequest(
    const CClubTournamentRegistrationRequestInfo& request) {
    setNestedOf(&ClubEntry::tournamentRegistrationRequests, request.tournamentId, request);
}

std::vector<CClubTournamentRegistrationRequestInfo> CClubsStore::getTournamentRegistrationRequests(
    std::uint32_t clubId, std::uint32_t tournamentId, bool includeReviewed) const {
    return listNestedOf(&ClubEntry::tournamentRegistrationRequests, clubId, tournamentId,
                        includeReviewed);
}

CClubTournamentRegistrationRequestInfo CClubsStore::takeTournamentRegistrationRequest(
    std::uint32_t clubId, std::uint32_t tournamentId, std::uint32_t playerId) {
    return takeNestedOf(&ClubEntry::tournamentRegistrationRequests, clubId, tournamentId, playerId);
}

void CClubsStore::setUnionMembershipRequests(
    std::uint32_t unionId, const std::vector<CClubUnionMembershipRequestInfo>& requests) {
    CCriticalSectionLock lock(m_lock);
    // Keyed by the id of the club that asks to join, where the other request tables are keyed by
    // player.
    replaceAll(unionLocked(unionId).membershipRequests, requests,
               &CClubUnionMembershipRequestInfo::clubId);
}

void CClubsStore::setUnionMembershipRequest(const CClubUnionMembershipRequestInfo& request) {
    CCriticalSectionLock lock(m_lock);
    // Like a single club request, one for a union that is not held is dropped.
    const auto found = m_unions.find(request.unionId);
    if (found != m_unions.end())
        found->second.membershipRequests[request.clubId] = request;
}

std::vector<CClubUnionMembershipRequestInfo> CClubsStore::getUnionMembershipRequests(
    std::uint32_t unionId, bool includeReviewed) const {
    CCriticalSectionLock lock(m_lock);
    const UnionEntry* entry = findUnionLocked(unionId);
    return listOf(entry ? &entry->membershipRequests : nullptr, includeReviewed);
}

CClubUnionMembershipRequestInfo CClubsStore::takeUnionMembershipRequest(std::uint32_t unionId,
                                                                        std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_unions.find(unionId);
    // Once a request is taken, it is gone from the list and the count as well; taking it again
    // gives a default record.
    return takeFrom(found == m_unions.end() ? nullptr : &found->second.membershipRequests, clubId);
}

std::size_t CClubsStore::countUnionMembershipRequests(std::uint32_t unionId,
                                                      bool includeReviewed) const {
    CCriticalSectionLock lock(m_lock);
    const UnionEntry* entry = findUnionLocked(unionId);
    return countOf(entry ? &entry->membershipRequests : nullptr, includeReviewed);
}

}  // namespace Zevaz::cdm
