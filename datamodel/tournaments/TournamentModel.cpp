// The data model's tournament steps: merging lists, tables and players into the
// stores, the entry status, the seats of tournament tables, the player's statistics over
// tables, and where tournaments are served.

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/catalogue/FieldKeys.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

// Each counter is added by hand, so a field new to TableGameStats has to be added here too, or the
// table and game type totals will leave it out.
void addStats(TableGameStats& sum, const TableGameStats& add) {
    sum.handsSmallBlind += add.handsSmallBlind;
    sum.handsBigBlind += add.handsBigBlind;
    sum.handsOther += add.handsOther;
    sum.flopsSmallBlind += add.flopsSmallBlind;
    sum.flopsBigBlind += add.flopsBigBlind;
    sum.flopsOther += add.flopsOther;
    sum.potsWon += add.potsWon;
    sum.potsWonShown += add.potsWonShown;
    sum.fourthStreet += add.fourthStreet;
    sum.fifthStreet += add.fifthStreet;
    sum.sixthStreet += add.sixthStreet;
    sum.seventhStreet += add.seventhStreet;
}

// Puts the model's own tournaments store in front of another directory. Tournament questions go to
// the store first and then to the fallback, while table routes come from the fallback alone. The
// fallback may be null, so each method checks it before use.
class CTournamentsDirectory : public IServerDirectory {
public:
    CTournamentsDirectory(const CClientDataModel& model, std::shared_ptr<IServerDirectory> fallback)
        : m_model(model), m_fallback(std::move(fallback)) {}

    CTableRoute tableRoute(std::uint32_t tableId) const override {
        // Without a fallback the caller gets a default-constructed route.
        return m_fallback ? m_fallback->tableRoute(tableId) : CTableRoute();
    }
    bool tournamentServer(std::uint32_t tournamentId, std::uint32_t& serverId) const override {
        // A server found in the store wins. The fallback is asked only when the store has no
        // answer, and its result then decides both the return value and serverId.
        if (m_model.tournamentsStore().tournamentServer(tournamentId, serverId))
            return true;
        return m_fallback && m_fallback->tournamentServer(tournamentId, serverId);
    }
    std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const override {
        // Builds a union with the store's ids first. With 5 and 7 in the store and 7 and 9 in the
        // fallback the result is 5, 7, 9.
        std::vector<std::uint32_t> ids = m_model.tournamentsStore().tournamentsOnServer(serverId);
        if (m_fallback)
            for (const std::uint32_t id : m_fallback->tournamentsOnServer(serverId))
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
        return ids;
    }

private:
    // Held by reference, so the model must outlive every holder of this directory.
    const CClientDataModel& m_model;
    const std::shared_ptr<IServerDirectory> m_fallback;
};

}  // namespace

std::shared_ptr<IServerDirectory> makeTournamentsDirectory(
    const CClientDataModel& model, std::shared_ptr<IServerDirectory> fallback) {
    return std::make_shared<CTournamentsDirectory>(model, std::move(fallback));
}

// Reads the wall clock, which can jump when the system time is set, so the difference of two
// readings is no reliable duration.
std::int64_t CClientDataModel::systemEpochSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Counts on from the epoch at start by the time m_clock has measured since, without reading the
// wall clock again. Part seconds are dropped: a start at 1000 and 2999 ms elapsed give 1002. The
// receivedAt stamp of an entry status uses this time base.
TournamentTime CClientDataModel::tournamentTimeNow() const {
    const std::int64_t elapsedMs = m_clock->nowMs() - m_clockAtStartMs;
    return static_cast<TournamentTime>(m_epochAtStart + elapsedMs / 1000);
}

// ---- handler steps ----------------------------------------------------------------------------

void CClientDataModel::applyTournamentsList(const std::vector<CTournamentInfo>& list,
                                            std::uint32_t clubId) {
    CTournamentsStore& store = *m_tournamentsStore;
    // Holds every listed id, unchanged records included, because closeUnlisted() takes it as the
    // full set of tournaments the list named.
    std::unordered_set<std::uint32_t> noted;
    noted.reserve(list.size());
    for (const CTournamentInfo& record : list) {
        // A record marked unchanged is skipped only if the store already has the tournament. An
        // unknown one is applied whatever its mark, as there is nothing older to keep.
        if (!store.contains(record.id) || record.changeState != CTournamentInfo::kUnchanged)
            store.applyListedTournament(record);
        // Being listed is enough to reopen a tournament, so this runs for unchanged records too.
        store.reopenTournament(record.id);
        noted.insert(record.id);
    }
    // What this list should have named: the open tournaments of the same club.
    store.closeUnlisted(noted, clubId);
    // Finished tournaments the lists no longer name are not kept without end.
    store.pruneClosedFinished(CTournamentsStore::kClosedFinishedKept, [this](std::uint32_t id) {
        // Tells the pruning whether a tournament still has subscribers, which the store cannot see
        // by itself.
        return m_tournamentRequests->hasTournamentSubscribers(id);
    });
}

void CClientDataModel::applyTournamentTables(std::uint32_t tournamentId,
                                             const std::vector<CTableInfo>& tables) {
    std::vector<std::uint32_t> ids;
    ids.reserve(tables.size());
    for (const CTableInfo& table : tables)
        ids.push_back(table.tableId);
    // The ids of all tables go in, whatever their changeState; the mark matters only for the cash
    // amounts below.
    m_tournamentsStore->setTableIds(tournamentId, ids);
    for (const CTableInfo& table : tables)
        if (table.changeState == 1)
            m_tablesStore->setStateCash(table.tableId, table.cash[0], table.cash[1], table.cash[2]);
}

void CClientDataModel::applyTournamentPlayers(std::uint32_t tournamentId,
                                              const std::vector<CPlayerInTournamentInfo>& players) {
    // Zero stands for no known player, so no record is taken as the player's own then.
    const std::uint32_t self = currentPlayerId();
    // The player's own entry counts as confirmed once a changed record gives it a table. Each
    // entry is confirmed by its own plEntryIdx, so one seated entry does not confirm another.
    for (const CPlayerInTournamentInfo& player : players)
        if (self != 0 && player.id == self &&
            player.changeState != CPlayerInTournamentInfo::kUnchanged && player.tableId != 0)
            m_tournamentsStore->setEntryConfirmed(tournamentId, player.plEntryIdx, true);
    // Other players' registrations are kept only while a window watches the tournament.
    m_tournamentsStore->setPlayers(
        tournamentId, players, m_tournamentRequests->hasTournamentSubscribers(tournamentId), self);
    // Posted after the store is updated, so that a receiver asking for the players finds the new
    // list.
    postNotification(std::make_unique<CNotification>(ntTournamentPlayersUpdated, tournamentId));
}

void CClientDataModel::readTournamentEntryStatus(const CMessage& message,
                                                 CTournamentEntryStatus& out) const {
    namespace k = keys::PlayerInTournamentStatusNotification;
    out.isRebuyPeriodActive = message.get(k::isRebuyPeriodActive);
    out.isAddonPeriodActive = message.get(k::isAddonPeriodActive);
    out.isReEntryPeriodActive = message.get(k::isReEntryPeriodActive);
    out.rebuyAllowedPersonal = message.get(k::rebuyAllowedPersonal);
    out.addonAllowedPersonal = message.get(k::addonAllowedPersonal);
    out.reEntryAllowedPersonal = message.get(k::reEntryAllowedPersonal);
    out.numberOfRebuyAllowed = static_cast<std::int32_t>(message.get(k::numberOfRebuyAllowed));
    out.secondsToRebuyPeriodEnd = message.get(k::secondsToRebuyPeriodEnd);
    out.secondsToAddonPeriodEnd = message.get(k::secondsToAddonPeriodEnd);
    out.secondsToReEntryPeriodEnd = message.get(k::secondsToReEntryPeriodEnd);
    out.secondsToLateRegistrationPeriodEnd = message.get(k::secondsToLateRegistrationPeriodEnd);
    out.sharedPrizeAvaliable = message.get(k::sharedPrizeAvaliable);
    out.sharedPrizeAmount = message.get(k::sharedPrizeAmount);
    out.finalTournamentTableId = static_cast<std::int32_t>(message.get(k::finalTournamentTableId));
    out.awaitingPlayerRebuyAddonDecision = message.get(k::awaitingPlayerRebuyAddonDecision);
    // The seconds fields above count from the arrival of the message. The stamp lets a reader work
    // out what is left: 90 seconds received at 1000 run out at 1090.
    out.receivedAt = tournamentTimeNow();
}

// Regroups the stored tournament players by table and writes them as the seats of those tables.
// Only tables named by at least one player are written; the seats of others stay as they are.
void CClientDataModel::rebuildTournamentTableSeats(std::uint32_t tournamentId) {
    std::map<std::uint32_t, std::vector<CTablePlayerInfo>> byTable;
    for (const CPlayerInTournamentInfo& p : m_tournamentsStore->getPlayers(tournamentId)) {
        // Table 0 means the player is not seated, so no seat is made.
        if (p.tableId == 0)
            continue;
        CTablePlayerInfo seat;
        seat.playerId = p.id;
        seat.playerEntryIdx = p.plEntryIdx;
        seat.playerNick = p.nick;
        seat.playerCity = p.city;
        seat.cash = p.cash;
        seat.playerRate = p.playerRate;
        seat.playerLevel = p.level;
        seat.playerAvatar = p.avatar;
        seat.pro = p.pro;
        seat.proColor = p.proColor;
        seat.displayName = p.displayName;
        seat.playerCountry = p.playerCountry;
        seat.entryCnt = p.entryCnt;
        seat.bounty = p.bounty;
        seat.bntyKnockoutReward = p.bntyKnockoutReward;
        byTable[p.tableId].push_back(std::move(seat));
    }
    for (auto& [tableId, seats] : byTable) {
        // The avatar a table shows comes from the table's own seats.
        std::unordered_map<std::uint32_t, std::uint32_t> avatars;
        // Read before setSeats() below, which would otherwise already have put the new seats in
        // place. A player who was not at this table before keeps the avatar of his tournament
        // record.
        for (const CTablePlayerInfo& current : m_tablesStore->getSeats(tableId))
            avatars[current.playerId] = current.playerAvatar;
        for (CTablePlayerInfo& seat : seats) {
            const auto found = avatars.find(seat.playerId);
            if (found != avatars.end())
                seat.playerAvatar = found->second;
        }
        m_tablesStore->setSeats(tableId, seats);
    }
}

// The opposite direction to rebuildTournamentTableSeats(): stacks seen at a table are carried back
// into the tournament's player list. Players without a matching seat keep their cash.
void CClientDataModel::updateTournamentPlayersCash(std::uint32_t tournamentId,
                                                   const std::vector<CTablePlayerInfo>& seats) {
    std::vector<CPlayerInTournamentInfo> players = m_tournamentsStore->getPlayers(tournamentId);
    // With no stored players there is nothing to update, and no notification is posted.
    if (players.empty())
        return;
    // Keyed by player and entry, since one player can hold several entries with different stacks.
    // The id fills the high 32 bits and must be widened before the shift: player 3, entry 1 gives
    // 0x300000001. If a key repeats, emplace() keeps the first seat.
    std::unordered_map<std::uint64_t, std::int64_t> cash;
    for (const CTablePlayerInfo& seat : seats)
        cash.emplace((std::uint64_t{seat.playerId} << 32) | seat.playerEntryIdx, seat.cash);
    for (CPlayerInTournamentInfo& p : players) {
        const auto found = cash.find((std::uint64_t{p.id} << 32) | p.plEntryIdx);
        if (found != cash.end())
            p.cash = found->second;
    }
    // The changes were made in a local list, so the whole list has to be stored again.
    m_tournamentsStore->setPlayers(tournamentId, std::move(players),
                                   m_tournamentRequests->hasTournamentSubscribers(tournamentId),
                                   currentPlayerId());
    postNotification(std::make_unique<CNotification>(ntTournamentPlayersUpdated, tournamentId));
}

// Sums the logged-in player's statistics over the table's games, starting with fromGameKey itself;
// 0 counts them all. For keys 10, 10, 11, 12 and fromGameKey 11, games 11 and 12 are added. A key
// the table does not have leaves the sum at its initial value.
TableGameStats CClientDataModel::sumTableGameStats(std::uint32_t tableId,
                                                   std::uint32_t fromGameKey) const {
    TableGameStats sum;
    const std::vector<CTablesStore::GameKey> keys = m_tablesStore->getGameKeys(tableId);
    const std::uint32_t self = currentPlayerId();
    bool counting = fromGameKey == 0;
    std::uint32_t previous = 0;
    // Needed because previous starts at 0, and a first key of 0 would otherwise pass for a repeat.
    bool first = true;
    for (const CTablesStore::GameKey& key : keys) {
        // Several entries can share the first part of the key; the game is added once. Only
        // neighbours are compared, so equal keys must stand next to each other.
        if (!first && key.first == previous)
            continue;
        first = false;
        previous = key.first;
        if (!counting && key.first == fromGameKey)
            counting = true;
        if (counting)
            addStats(sum, m_games->getHandStatistics(key.first, self));
    }
    return sum;
}

TableGameStats CClientDataModel::sumGameStatsForGameType(std::int32_t gameType,
                                                         std::uint32_t fromGameKey) const {
    TableGameStats sum;
    for (const std::uint32_t tableId : m_tablesStore->getTableIds()) {
        const CTableInfoPermanent table = m_tablesStore->getTablePermanentInfo(tableId);
        // A record with tableId 0 holds no table and is passed over, even if its GT happens to
        // match.
        if (table.tableId != 0 && table.GT == gameType)
            addStats(sum, sumTableGameStats(tableId, fromGameKey));
    }
    return sum;
}

// The tables store finds the game key for this table and entry, and the cursor is then built on
// m_games from that key.
CHistoryCursor CClientDataModel::tableHistoryCursorAtEnd(std::uint32_t tableId,
                                                         std::uint32_t playerEntryIdx) {
    return makeHistoryCursorAtEnd(*m_games,
                                  m_tablesStore->findGameKey(tableId, playerEntryIdx, false));
}

}  // namespace Zevaz::cdm
