/*
 * Keeps what the client knows of tournaments and answers from copies, so callers never hold a
 * reference into the store. List records and details are normalised first and then merged into one
 * entry per tournament number, next to live data such as level, tables, players and entry
 * statuses. Registrations live in a second map by player, which may name tournaments that have no
 * entry. One lock guards both maps: the public methods that touch them take it themselves, while
 * find, findOrCreate and holdsPlayer expect it to be held. Closing hides a detailed tournament,
 * and pruneClosedFinished later erases finished ones.
 */
#include "datamodel/tournaments/TournamentsStore.h"

#include <algorithm>
#include <limits>

#include "base/logging/Logger.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM");

// Flags a list record may not take away from a detailed tournament that is still going: late
// registration, breaks, the add-on period, re-buys, double re-buys, add-ons and bit 22.
// More paid places than any tournament has.
constexpr std::size_t kMaxPrizePlaces = 100000;

// Used as a mask in applyListedTournament; together the bits are 0x407221. A flag outside it
// simply follows the latest list record.
constexpr std::uint32_t kKeptFlags =
    0x200u | 0x1u | 0x20u | 0x1000u | 0x2000u | 0x4000u | 0x400000u;

// Gives the order in which states follow one another, for isStateChangeAccepted. 'C' has no rank
// although it is a known state; 0 means no place in the order, not the lowest place.
int stateRank(std::int32_t state) {
    switch (state) {
        case 'A':
            return 1;
        case 'G':
            return 2;
        case 'S':
            return 3;
        case 'R':
            return 4;
        case 'D':
            return 5;
        default:
            return 0;
    }
}

// Both ends count: 'D', the highest rank, and 'C', which stands outside the ranking.
bool isFinished(std::int32_t state) {
    return state == 'D' || state == 'C';
}

// True when text is a whole unsigned decimal number that fits 32 bits.
bool readsAsUnsigned(const CStringUtf8& text, std::uint32_t& value) {
    // Ten characters are enough for the largest value, 4294967295, and keep the sum below well
    // within 64 bits. Leading zeros count towards the ten.
    if (text.isEmpty() || text.byteSize() > 10)
        return false;
    std::uint64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Ten digits can still be too many: 4294967296 passes the length check and is refused here. On
    // any refusal value keeps what it had.
    if (v > 0xFFFFFFFFu)
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

// "number#colour": a zero number and an all-zero colour are dropped. A number that does not
// read leaves the mark empty (reported by a false return).
bool normaliseColorMark(CStringUtf8& mark) {
    // A mark without '#' is left exactly as it came. Otherwise "0#FF0000" becomes "#FF0000",
    // "3#000000" becomes "3#", "0#000000" becomes empty, and "x#FF0000" is cleared and returns
    // false.
    const std::size_t hash = mark.findChar('#');
    if (hash >= mark.byteSize())
        return true;
    // Both halves are copied out before mark is cleared and put together again.
    const CStringUtf8 prefix = mark.substring(0, hash);
    const CStringUtf8 suffix = mark.substring(hash + 1, mark.byteSize() - hash - 1);
    mark.clear();
    if (!prefix.isEmpty()) {
        std::uint32_t number = 0;
        if (!readsAsUnsigned(prefix, number))
            return false;
        // The number is kept as its original text, so "007" is not shortened to "7".
        if (number != 0)
            mark = prefix + "#";
    }
    if (!suffix.isEmpty() && suffix != CStringUtf8("000000") && suffix != CStringUtf8("00000000")) {
        // The '#' is already there if a number was kept; only a colour on its own still needs it.
        if (mark.isEmpty())
            mark = "#";
        mark.append(suffix);
    }
    return true;
}

// One unreadable part never costs the rest of a record (nor of its list): it reads as the
// record's default and is logged.
void normaliseRecord(CTournamentInfo& info) {
    if (!CTournamentsStore::isKnownState(info.state)) {
        KEL_LOG_WARN(s_log, "Tournament ", info.id, ": unknown state ", info.state,
                     " read as announced");
        // Takes the state of a freshly constructed record, so that no unknown state enters the
        // store from a received record.
        info.state = CTournamentInfo().state;
    }
    // The original text is saved for the log, because a failed normaliseColorMark leaves the mark
    // empty.
    const CStringUtf8 mark = info.colorMark;
    if (!normaliseColorMark(info.colorMark))
        KEL_LOG_WARN(s_log, "Tournament ", info.id, ": unreadable colour mark '", mark,
                     "' dropped");
}

bool percentAboveZero(const CStringUtf8& text) {
    if (text.isEmpty())
        return false;
    // The text comes from a prize row and the conversion may throw; unreadable text then counts as
    // no prize instead of ending the caller's loop.
    try {
        return text.toFloat() > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

// ---- timed values ------------------------------------------------------------------------------

std::int32_t CTournamentEntryStatus::timed(std::int32_t value, TournamentTime now) const {
    // Subtracts the time since receipt from the value received, in 64 bits so the difference
    // cannot wrap. 90 seconds received at 1000 read as 60 at 1030, and as 0 from 1090 on. Without
    // a receipt time the value does not run down, though a negative one still reads as 0.
    const std::int64_t left =
        receivedAt > 0 ? std::int64_t{value} - (std::int64_t{now} - receivedAt) : value;
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

std::int32_t CTournamentEntryStatus::rebuySecondsLeft(TournamentTime now) const {
    return timed(secondsToRebuyPeriodEnd, now);
}

std::int32_t CTournamentEntryStatus::addonSecondsLeft(TournamentTime now) const {
    return timed(secondsToAddonPeriodEnd, now);
}

std::int32_t CTournamentEntryStatus::reEntrySecondsLeft(TournamentTime now) const {
    return timed(secondsToReEntryPeriodEnd, now);
}

std::int32_t CTournamentEntryStatus::lateRegistrationSecondsLeft(TournamentTime now) const {
    return timed(secondsToLateRegistrationPeriodEnd, now);
}

// Closed at exactly zero seconds left, so the last second is the one that reads 1.
bool CTournamentEntryStatus::isLateRegistrationOpen(TournamentTime now) const {
    return lateRegistrationSecondsLeft(now) > 0;
}

// Reads 0 when no receipt time is set, instead of the whole time since 1970.
std::int32_t CTournamentEntryStatus::secondsSinceReceipt(TournamentTime now) const {
    return receivedAt > 0 ? now - receivedAt : 0;
}

// Unlike the entry's counters this one runs on below zero: 20 seconds received at 500 give -10 at
// 530. Without a receipt time the answer is -1.
std::int32_t CAwaitingRebuyInfo::secondsLeftNow(TournamentTime now) const {
    if (receivedAt == 0)
        return -1;
    // The server's count may sit at the end of the range: the difference may not wrap.
    const std::int64_t left = std::int64_t{secondsLeft} - (std::int64_t{now} - receivedAt);
    // Clamped in 64 bits before the cast. A count at the 32-bit maximum, read with a clock 5
    // seconds behind the receipt time, would otherwise go 5 past the end.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// ---- the store ---------------------------------------------------------------------------------

CTournamentsStore::CTournamentsStore() = default;

CTournamentsStore::~CTournamentsStore() {
    CCriticalSectionLock lock(m_lock);
    m_tournaments.clear();
    m_registered.clear();
}

// Takes no lock: the caller must hold m_lock for the call and for as long as it uses the pointer,
// since another thread may erase the entry afterwards.
CTournamentsStore::TournamentEntry* CTournamentsStore::find(std::uint32_t id) {
    const auto found = m_tournaments.find(id);
    return found == m_tournaments.end() ? nullptr : found->second.get();
}

const CTournamentsStore::TournamentEntry* CTournamentsStore::find(std::uint32_t id) const {
    const auto found = m_tournaments.find(id);
    return found == m_tournaments.end() ? nullptr : found->second.get();
}

// Also needs m_lock held. An update for a number not yet stored thus creates an entry that has its
// id and otherwise default values.
CTournamentsStore::TournamentEntry& CTournamentsStore::findOrCreate(std::uint32_t id) {
    std::unique_ptr<TournamentEntry>& slot = m_tournaments[id];
    if (!slot) {
        slot = std::make_unique<TournamentEntry>();
        slot->info.id = id;
    }
    return *slot;
}

// 'C' has to be named separately, as stateRank gives it 0 just like an unknown state.
bool CTournamentsStore::isKnownState(std::int32_t state) {
    return stateRank(state) != 0 || state == 'C';
}

// Refuses only a step back between two ranked states: 'G' to 'R' is 2 to 4 and passes, 'R' to 'G'
// does not. The same state again passes, and so does any change into or out of 'C'.
bool CTournamentsStore::isStateChangeAccepted(std::int32_t oldState, std::int32_t newState) {
    if (oldState == 'C' || newState == 'C')
        return true;
    const int from = stateRank(oldState);
    const int to = stateRank(newState);
    if (from == 0 || to == 0)
        return true;
    return to >= from;
}

// Merges a record from a list. A tournament without details takes it as it is; one with details
// takes it only if the state does not go back, so a late list cannot undo newer details.
void CTournamentsStore::applyListedTournament(const CTournamentInfo& received) {
    if (received.changeState == CTournamentInfo::kUnchanged)
        return;
    // Normalised on a copy and before the lock is taken, so neither that work nor its logging
    // holds up readers.
    CTournamentInfo record = received;
    normaliseRecord(record);
    CCriticalSectionLock lock(m_lock);
    TournamentEntry& entry = findOrCreate(record.id);
    if (!entry.detailsReceived || isStateChangeAccepted(entry.info.state, record.state)) {
        // The ticket name and the kept flags must be read before the assignment below overwrites
        // them.
        const CStringUtf8 ticketName = entry.info.grantTicketTName;
        const std::uint32_t kept =
            entry.detailsReceived ? entry.info.tournamentFlags & kKeptFlags : 0u;
        // Assigns only the base part, so the fields that only a detailed record has survive a list
        // update.
        static_cast<CTournamentInfo&>(entry.info) = record;
        if (entry.info.grantTicketTName.isEmpty())
            entry.info.grantTicketTName = ticketName;
        // Stored flags 0x201 and received flags 0x8 give 0x209 while the tournament is going. Once
        // it is finished the received flags stand alone.
        if (!isFinished(entry.info.state))
            entry.info.tournamentFlags |= kept;
    }
    // Done even when the record was refused: being listed again is enough to show the tournament.
    entry.closed = false;
}

// Replaces the whole record, with no check of the state order, so details may set a state back
// where a list record may not. A closed tournament stays closed.
void CTournamentsStore::applyTournamentDetails(const CTournamentInfoEx& received) {
    if (received.changeState == CTournamentInfo::kUnchanged)
        return;
    CTournamentInfoEx record = received;
    normaliseRecord(record);
    CCriticalSectionLock lock(m_lock);
    TournamentEntry& entry = findOrCreate(record.id);
    const CStringUtf8 ticketName = entry.info.grantTicketTName;
    entry.info = record;
    entry.detailsReceived = true;
    // A record without a ticket name does not wipe one already known; applyListedTournament keeps
    // the same rule.
    if (entry.info.grantTicketTName.isEmpty())
        entry.info.grantTicketTName = ticketName;
}

// A detailed tournament is only hidden from the listing getters and can still be read by number;
// one known just from a list is erased.
void CTournamentsStore::closeTournament(std::uint32_t id) {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_tournaments.find(id);
    if (found == m_tournaments.end())
        return;
    if (found->second->detailsReceived)
        found->second->closed = true;
    else
        m_tournaments.erase(found);
}

// Compares the store with one club's full list. If club 3 lists 10 and 12, a stored 11 of club 3
// is closed or erased, while tournaments of other clubs are not touched.
void CTournamentsStore::closeUnlisted(const std::unordered_set<std::uint32_t>& listed,
                                      std::uint32_t clubId) {
    CCriticalSectionLock lock(m_lock);
    for (auto it = m_tournaments.begin(); it != m_tournaments.end();) {
        TournamentEntry& entry = *it->second;
        if (entry.closed || entry.info.club != clubId || listed.count(it->first) != 0) {
            ++it;
        } else if (entry.detailsReceived) {
            entry.closed = true;
            ++it;
        } else {
            // erase hands back the next position; advancing the old iterator after it would be
            // invalid.
            it = m_tournaments.erase(it);
        }
    }
}

// False means no entry is stored, which is also the case after closing a tournament that had no
// details.
bool CTournamentsStore::reopenTournament(std::uint32_t id) {
    CCriticalSectionLock lock(m_lock);
    TournamentEntry* entry = find(id);
    if (!entry)
        return false;
    entry->closed = false;
    return true;
}

// An unknown state is dropped here, not replaced by a default as in normaliseRecord. A known one
// is set without regard to the order of states.
void CTournamentsStore::setState(std::uint32_t id, std::int32_t state) {
    if (!isKnownState(state)) {
        KEL_LOG_WARN(s_log, "Tournament ", id, ": unknown state ", state, " ignored");
        return;
    }
    CCriticalSectionLock lock(m_lock);
    findOrCreate(id).info.state = state;
}

void CTournamentsStore::setLevelInfo(std::uint32_t id, const CTournamentLevelInfo& level) {
    CCriticalSectionLock lock(m_lock);
    findOrCreate(id).level = level;
}

void CTournamentsStore::setTableIds(std::uint32_t id, const std::vector<std::uint32_t>& tableIds) {
    CCriticalSectionLock lock(m_lock);
    findOrCreate(id).tableIds = tableIds;
}

// Unlike setTableIds, this adds only to a tournament already stored, and ignores a table it
// already has.
void CTournamentsStore::addTableId(std::uint32_t id, std::uint32_t tableId) {
    CCriticalSectionLock lock(m_lock);
    TournamentEntry* entry = find(id);
    if (!entry)
        return;
    if (std::find(entry->tableIds.begin(), entry->tableIds.end(), tableId) == entry->tableIds.end())
        entry->tableIds.push_back(tableId);
}

// Searches all tournaments because the caller knows only the table. It stops at the first that has
// it and returns that tournament's number, or 0 if none does.
std::uint32_t CTournamentsStore::removeTable(std::uint32_t tableId) {
    CCriticalSectionLock lock(m_lock);
    for (auto& [id, entry] : m_tournaments) {
        auto& ids = entry->tableIds;
        const auto found = std::find(ids.begin(), ids.end(), tableId);
        if (found != ids.end()) {
            ids.erase(found);
            return id;
        }
    }
    return 0;
}

// Prizes for a tournament that is not stored are dropped; no entry is created for them.
void CTournamentsStore::setPrizeDistributions(
    std::uint32_t id, const std::vector<CTournamentPrizeDistribution>& prizes,
    const std::vector<CTournamentFuturePrizeDistribution>& futurePrizes) {
    CCriticalSectionLock lock(m_lock);
    if (TournamentEntry* entry = find(id)) {
        entry->prizes = prizes;
        entry->futurePrizes = futurePrizes;
    }
}

void CTournamentsStore::setSatelliteIds(std::uint32_t id, const std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    if (TournamentEntry* entry = find(id))
        entry->satelliteIds = ids;
}

// Keeps at most cap closed and finished tournaments, apart from those still held. With cap 2 and
// candidates 5, 9, 12 and 20, only 5 and 9 are considered; if held says yes to 5, just 9 is
// erased.
void CTournamentsStore::pruneClosedFinished(std::size_t cap,
                                            const std::function<bool(std::uint32_t)>& held) {
    std::vector<std::uint32_t> candidates;
    {
        CCriticalSectionLock lock(m_lock);
        for (const auto& [id, entry] : m_tournaments)
            if (entry->closed && isFinished(entry->info.state))
                candidates.push_back(id);
    }
    // Also keeps the subtraction below from wrapping, as both sizes are unsigned.
    if (candidates.size() <= cap)
        return;
    // Higher ids are the newer tournaments: they stay.
    std::sort(candidates.begin(), candidates.end());
    // After the ascending sort, cutting the tail takes the highest numbers off the list of those
    // to drop.
    candidates.resize(candidates.size() - cap);
    // Asked outside the store's lock: the holder's own lock must not nest inside it.
    std::vector<std::uint32_t> dropped;
    for (const std::uint32_t id : candidates)
        if (!held || !held(id))
            dropped.push_back(id);
    CCriticalSectionLock lock(m_lock);
    for (const std::uint32_t id : dropped) {
        // Checked again because the lock was free meanwhile: the tournament may have been reopened
        // or erased while held was being asked.
        const TournamentEntry* entry = find(id);
        if (entry && entry->closed && isFinished(entry->info.state))
            m_tournaments.erase(id);
    }
}

// Drops what only a running connection keeps current and returns whether there was any. Records,
// prizes, satellites and registrations stay.
bool CTournamentsStore::resetLiveData() {
    CCriticalSectionLock lock(m_lock);
    bool changed = false;
    for (auto& [id, entry] : m_tournaments) {
        TournamentEntry& e = *entry;
        // Entries with nothing to drop are skipped, so their players' revision does not move and
        // nobody rebuilds a list for nothing.
        if (e.level.receivedAt == 0 && e.level.level == 0 && e.tableIds.empty() &&
            e.entries.empty() && e.players.empty() && e.rebuyWaits.empty())
            continue;
        changed = true;
        e.level = CTournamentLevelInfo();
        e.tableIds.clear();
        e.entries.clear();
        e.players.clear();
        e.playersRevision = ++m_playersRevisions;
        // The index holds positions in players, so it must be emptied along with it. Swapping with
        // an empty one also frees its storage, which clear need not do.
        decltype(e.playersById)().swap(e.playersById);
        e.rebuyWaits.clear();
    }
    return changed;
}

// Answers for closed tournaments too; an unknown number gives a default record.
CTournamentInfoEx CTournamentsStore::getTournamentInfo(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->info : CTournamentInfoEx();
}

std::vector<CTournamentInfo> CTournamentsStore::getTournaments() const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTournamentInfo> out;
    out.reserve(m_tournaments.size());
    for (const auto& [id, entry] : m_tournaments)
        if (!entry->closed)
            out.push_back(entry->info);
    return out;
}

// Leaves out tournaments known only from a list, whose extended fields were never received.
std::vector<CTournamentInfoEx> CTournamentsStore::getDetailedTournaments() const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTournamentInfoEx> out;
    for (const auto& [id, entry] : m_tournaments)
        if (!entry->closed && entry->detailsReceived)
            out.push_back(entry->info);
    return out;
}

std::vector<std::uint32_t> CTournamentsStore::getTournamentIds() const {
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> out;
    out.reserve(m_tournaments.size());
    for (const auto& [id, entry] : m_tournaments)
        if (!entry->closed)
            out.push_back(id);
    return out;
}

CTournamentLevelInfo CTournamentsStore::getLevelInfo(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->level : CTournamentLevelInfo();
}

std::vector<std::uint32_t> CTournamentsStore::getTableIds(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->tableIds : std::vector<std::uint32_t>();
}

std::vector<CTournamentPrizeDistribution> CTournamentsStore::getPrizeDistributions(
    std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->prizes : std::vector<CTournamentPrizeDistribution>();
}

std::vector<CTournamentFuturePrizeDistribution> CTournamentsStore::getFuturePrizeDistributions(
    std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->futurePrizes : std::vector<CTournamentFuturePrizeDistribution>();
}

// Follows the order of the stored ids and skips those that are closed or not stored.
std::vector<CTournamentInfo> CTournamentsStore::getSatellites(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTournamentInfo> out;
    const TournamentEntry* entry = find(id);
    if (!entry)
        return out;
    for (const std::uint32_t satelliteId : entry->satelliteIds) {
        const TournamentEntry* satellite = find(satelliteId);
        if (satellite && !satellite->closed)
            out.push_back(satellite->info);
    }
    return out;
}

// Closed tournaments are counted as well, so this can exceed the length of getTournaments.
std::size_t CTournamentsStore::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_tournaments.size();
}

bool CTournamentsStore::contains(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    return find(id) != nullptr;
}

// True means only that the tournament is stored; the server number is whatever its record holds.
// On false serverId is left as it was.
bool CTournamentsStore::tournamentServer(std::uint32_t id, std::uint32_t& serverId) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return false;
    serverId = entry->info.gameServerId;
    return true;
}

// Includes closed tournaments, unlike the listing getters.
std::vector<std::uint32_t> CTournamentsStore::tournamentsOnServer(std::uint32_t serverId) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t> out;
    for (const auto& [id, entry] : m_tournaments)
        if (entry->info.gameServerId == serverId)
            out.push_back(id);
    return out;
}

std::set<std::uint32_t> CTournamentsStore::prizePlaces(
    const std::vector<CTournamentPrizeDistribution>& rows) {
    // A set, so rows that overlap count a place once: paying rows 1 to 1, 2 to 3 and 3 to 5 give
    // five places. Inserting with a hint at the end is quick for ascending places and still
    // correct for others.
    std::set<std::uint32_t> places;
    for (const CTournamentPrizeDistribution& row : rows) {
        const bool pays = row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 ||
                          row.satteliteTicket || row.specialPrize ||
                          percentAboveZero(row.mainPrizePercent) ||
                          percentAboveZero(row.secondPrizePercent);
        // A reversed range is skipped. The loop below counts in 64 bits, so a placeTo of
        // 4294967295 can still be passed and the loop ends.
        if (!pays || row.placeFrom > row.placeTo)
            continue;
        // Server-given ranges: an absurd one must not fill the memory.
        for (std::uint64_t place = row.placeFrom;
             place <= row.placeTo && places.size() < kMaxPrizePlaces; ++place)
            places.insert(places.end(), static_cast<std::uint32_t>(place));
    }
    return places;
}

// ---- players, registrations, entries -----------------------------------------------------------

namespace {

// The player takes the upper 32 bits and the entry the lower, so no two pairs share a key: player
// 3 with entry 2 gives 12884901890.
std::uint64_t entryKeyOf(std::uint32_t playerId, std::uint32_t entryIdx) {
    return (std::uint64_t{playerId} << 32) | entryIdx;
}

}  // namespace

// Replaces the tournament's player list and brings the registrations into line with it. With
// syncRegistered that covers every player; without it only keepPlayerId is added or removed.
void CTournamentsStore::setPlayers(std::uint32_t id, std::vector<CPlayerInTournamentInfo> received,
                                   bool syncRegistered, std::uint32_t keepPlayerId) {
    CCriticalSectionLock lock(m_lock);
    TournamentEntry& entry = findOrCreate(id);

    // The stored records by (player, entry), for the unchanged-marked ones: one pass, not one
    // search per record.
    std::unordered_map<std::uint64_t, std::size_t> stored;
    stored.reserve(entry.players.size());
    for (std::size_t i = 0; i < entry.players.size(); ++i)
        stored.emplace(entryKeyOf(entry.players[i].id, entry.players[i].plEntryIdx), i);

    // Every received record counts for the registrations, whatever its change state.
    std::unordered_set<std::uint32_t> listed;
    listed.reserve(syncRegistered ? received.size() : 1);
    for (const CPlayerInTournamentInfo& record : received)
        if (syncRegistered || record.id == keepPlayerId)
            listed.insert(record.id);

    std::vector<CPlayerInTournamentInfo> kept;
    kept.reserve(received.size());
    for (CPlayerInTournamentInfo& record : received) {
        if (record.changeState != CPlayerInTournamentInfo::kUnchanged) {
            kept.push_back(std::move(record));
            continue;
        }
        // An unchanged-marked record is replaced by the stored one for the same player and entry.
        // If none is stored it is dropped, since its own fields cannot be relied on.
        const auto found = stored.find(entryKeyOf(record.id, record.plEntryIdx));
        if (found != stored.end())
            kept.push_back(entry.players[found->second]);
    }
    // Walks backwards, so each player's positions run from last to first: players 7, 8, 7 give 7
    // the positions 2 and 0. The index fits this exact list, so the two are always replaced
    // together.
    decltype(entry.playersById) byId;
    for (std::size_t i = kept.size(); i-- > 0;)
        byId[kept[i].id].push_back(i);
    entry.players = std::move(kept);
    entry.playersById = std::move(byId);
    // Drawn from a counter shared by all tournaments, so each new list gets a number not used
    // before, even if its content is the same.
    entry.playersRevision = ++m_playersRevisions;

    for (auto& [playerId, ids] : m_registered) {
        if (!syncRegistered && playerId != keepPlayerId)
            continue;
        const auto found = std::find(ids.begin(), ids.end(), id);
        const bool named = listed.count(playerId) != 0;
        if (named && found == ids.end())
            ids.push_back(id);
        else if (!named && found != ids.end())
            ids.erase(found);
    }
    // The loop above visits only players who already have a list; those named for the first time
    // get theirs here.
    for (const std::uint32_t playerId : listed)
        if (m_registered.find(playerId) == m_registered.end())
            m_registered.emplace(playerId, std::vector<std::uint32_t>{id});
}

// Status and confirmation are set independently, and either call creates the entry. An entry with
// only a status therefore also counts in areAllEntriesConfirmed.
void CTournamentsStore::setEntryStatus(std::uint32_t id, std::uint32_t playerEntryIdx,
                                       const CTournamentEntryStatus& status) {
    CCriticalSectionLock lock(m_lock);
    findOrCreate(id).entries[playerEntryIdx].status = status;
}

void CTournamentsStore::setEntryConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx,
                                          bool confirmed) {
    CCriticalSectionLock lock(m_lock);
    findOrCreate(id).entries[playerEntryIdx].confirmed = confirmed;
}

// Keeps one wait per table. A notice at 100 and another at 110 for the same table leave the
// count-down starting at 100 and only replace the players, unless the first had no players; then
// the second starts afresh.
void CTournamentsStore::setAwaitingRebuy(std::uint32_t id, const CAwaitingRebuyInfo& record,
                                         TournamentTime now) {
    CCriticalSectionLock lock(m_lock);
    TournamentEntry& entry = findOrCreate(id);
    const auto found = std::find_if(
        entry.rebuyWaits.begin(), entry.rebuyWaits.end(),
        [&](const CAwaitingRebuyInfo& wait) { return wait.tableId == record.tableId; });
    if (found == entry.rebuyWaits.end()) {
        entry.rebuyWaits.push_back(record);
        // The receipt time is the caller's clock, whatever the record brought along, because
        // secondsLeftNow measures from it.
        entry.rebuyWaits.back().receivedAt = now;
    } else if (found->players.empty()) {
        *found = record;
        found->receivedAt = now;
    } else {
        // The first notice's count-down goes on.
        found->players = record.players;
    }
}

// Zero stands for no player or no tournament and is ignored. A number already in the list is not
// added twice.
void CTournamentsStore::addRegisteredTournament(std::uint32_t playerId, std::uint32_t id) {
    if (playerId == 0 || id == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    std::vector<std::uint32_t>& ids = m_registered[playerId];
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

void CTournamentsStore::removeRegisteredTournament(std::uint32_t playerId, std::uint32_t id) {
    if (playerId == 0 || id == 0)
        return;
    CCriticalSectionLock lock(m_lock);
    const auto player = m_registered.find(playerId);
    if (player == m_registered.end())
        return;
    std::vector<std::uint32_t>& ids = player->second;
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return;
    ids.erase(found);
    // The player goes with his last tournament, so registeredPlayerCount does not count him any
    // more.
    if (ids.empty())
        m_registered.erase(player);
}

// Replaces the list as given, without the checks of addRegisteredTournament. An empty list is
// stored too and still counts in registeredPlayerCount.
void CTournamentsStore::setRegisteredTournaments(std::uint32_t playerId,
                                                 const std::vector<std::uint32_t>& ids) {
    CCriticalSectionLock lock(m_lock);
    m_registered[playerId] = ids;
}

// Changes only the flag in the record, not the registrations by player, and a later
// applyTournamentDetails overwrites it.
void CTournamentsStore::setPlayerRegisteredFlag(std::uint32_t id, bool registered) {
    CCriticalSectionLock lock(m_lock);
    if (TournamentEntry* entry = find(id))
        entry->info.playerRegistered = registered;
}

// Removes the tournament from every player's list except that of keepPlayerId. With 5 in 70, 6 in
// 70 and 71, and 9 kept in 70, forgetting 70 erases player 5, leaves 6 with 71 and does not touch
// 9.
void CTournamentsStore::forgetRegistrations(std::uint32_t id, std::uint32_t keepPlayerId) {
    CCriticalSectionLock lock(m_lock);
    for (auto player = m_registered.begin(); player != m_registered.end();) {
        std::vector<std::uint32_t>& ids = player->second;
        if (player->first != keepPlayerId)
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        if (ids.empty() && player->first != keepPlayerId)
            player = m_registered.erase(player);
        else
            ++player;
    }
}

// Finding the key is enough, as setPlayers creates one only for a player with at least one
// position.
bool CTournamentsStore::holdsPlayer(const TournamentEntry& entry, std::uint32_t playerId) {
    return entry.playersById.find(playerId) != entry.playersById.end();
}

// Walks the stored tournaments, so a registration for one that is not stored yields nothing, and a
// tournament found both ways appears once.
std::vector<CTournamentInfo> CTournamentsStore::getPlayerTournaments(std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    std::vector<CTournamentInfo> out;
    const auto registered = m_registered.find(playerId);
    for (const auto& [id, entry] : m_tournaments) {
        if (entry->closed)
            continue;
        const bool listed = registered != m_registered.end() &&
                            std::find(registered->second.begin(), registered->second.end(), id) !=
                                registered->second.end();
        if (listed || holdsPlayer(*entry, playerId))
            out.push_back(entry->info);
    }
    return out;
}

std::vector<std::uint32_t> CTournamentsStore::getRegisteredTournamentIds(
    std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const auto found = m_registered.find(playerId);
    return found == m_registered.end() ? std::vector<std::uint32_t>() : found->second;
}

// The registrations are asked first, as they can say yes for a tournament that has no entry yet.
// After them come the record's flag and the stored players.
bool CTournamentsStore::isPlayerRegistered(std::uint32_t id, std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const auto registered = m_registered.find(playerId);
    if (registered != m_registered.end() &&
        std::find(registered->second.begin(), registered->second.end(), id) !=
            registered->second.end())
        return true;
    const TournamentEntry* entry = find(id);
    return entry && (entry->info.playerRegistered || holdsPlayer(*entry, playerId));
}

bool CTournamentsStore::isReEntryPossible(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry && entry->info.playerReEntryPossible;
}

std::vector<CPlayerInTournamentInfo> CTournamentsStore::getPlayers(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->players : std::vector<CPlayerInTournamentInfo>();
}

// Lets a caller notice a new player list without copying it: compare with the number seen last. An
// unknown tournament gives 0.
std::uint64_t CTournamentsStore::playersRevision(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    return entry ? entry->playersRevision : 0;
}

// Fills out from last position to first, the order of the index. If the tournament or the player
// is not found, out keeps its old content, so the caller should pass an empty vector.
void CTournamentsStore::getPlayerEntries(std::uint32_t id, std::uint32_t playerId,
                                         std::vector<CPlayerInTournamentInfo>& out) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return;
    const auto found = entry->playersById.find(playerId);
    if (found == entry->playersById.end())
        return;
    out.clear();
    for (const std::size_t index : found->second)
        out.push_back(entry->players[index]);
}

// Reads the size from the index and copies no records; 0 covers an unknown tournament as well as
// an absent player.
std::uint32_t CTournamentsStore::countPlayerEntries(std::uint32_t id,
                                                    std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return 0;
    const auto found = entry->playersById.find(playerId);
    return found == entry->playersById.end() ? 0u
                                             : static_cast<std::uint32_t>(found->second.size());
}

// An unknown tournament or entry gives a default status, which cannot be told apart from a stored
// one with the same values.
CTournamentEntryStatus CTournamentsStore::getEntryStatus(std::uint32_t id,
                                                         std::uint32_t playerEntryIdx) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return CTournamentEntryStatus();
    const auto found = entry->entries.find(playerEntryIdx);
    return found == entry->entries.end() ? CTournamentEntryStatus() : found->second.status;
}

bool CTournamentsStore::isEntryConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return false;
    const auto found = entry->entries.find(playerEntryIdx);
    return found != entry->entries.end() && found->second.confirmed;
}

bool CTournamentsStore::areAllEntriesConfirmed(std::uint32_t id) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return false;
    // With no entries at all this is true, while an unknown tournament gave false above; a caller
    // that needs at least one entry must check that separately.
    return std::all_of(entry->entries.begin(), entry->entries.end(),
                       [](const auto& item) { return item.second.confirmed; });
}

// At most one wait can match, because setAwaitingRebuy keeps one per table.
CAwaitingRebuyInfo CTournamentsStore::getAwaitingRebuy(std::uint32_t id,
                                                       std::uint32_t tableId) const {
    CCriticalSectionLock lock(m_lock);
    const TournamentEntry* entry = find(id);
    if (!entry)
        return CAwaitingRebuyInfo();
    for (const CAwaitingRebuyInfo& wait : entry->rebuyWaits)
        if (wait.tableId == tableId)
            return wait;
    return CAwaitingRebuyInfo();
}

std::size_t CTournamentsStore::registeredPlayerCount() const {
    CCriticalSectionLock lock(m_lock);
    return m_registered.size();
}

}  // namespace Zevaz::cdm
