#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/tournaments/TournamentTime.h"
#include "game/history/GameHistory.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {

class CClientDataModel;
class IServerDirectory;

// The logged-in player's status in one entry of a tournament. The seconds count from receivedAt;
// the timed readings subtract what has elapsed since and never go below 0.
struct CTournamentEntryStatus {
    bool isRebuyPeriodActive = false;
    bool isAddonPeriodActive = false;
    bool isReEntryPeriodActive = false;
    bool rebuyAllowedPersonal = false;
    bool addonAllowedPersonal = false;
    bool reEntryAllowedPersonal = false;
    std::int32_t numberOfRebuyAllowed = 1;
    std::int32_t secondsToRebuyPeriodEnd = 0;
    std::int32_t secondsToAddonPeriodEnd = 0;
    std::int32_t secondsToReEntryPeriodEnd = 0;
    std::int32_t secondsToLateRegistrationPeriodEnd = 0;
    TournamentTime receivedAt = 0;  // 0: never received
    bool sharedPrizeAvaliable = false;
    std::int64_t sharedPrizeAmount = 0;
    std::int32_t finalTournamentTableId = 0;
    bool awaitingPlayerRebuyAddonDecision = false;

    std::int32_t rebuySecondsLeft(TournamentTime now) const;
    std::int32_t addonSecondsLeft(TournamentTime now) const;
    std::int32_t reEntrySecondsLeft(TournamentTime now) const;
    std::int32_t lateRegistrationSecondsLeft(TournamentTime now) const;
    bool isLateRegistrationOpen(TournamentTime now) const;
    std::int32_t secondsSinceReceipt(TournamentTime now) const;

private:
    std::int32_t timed(std::int32_t value, TournamentTime now) const;
};

// The players of one tournament table who must decide on a re-buy or an add-on.
struct CAwaitingRebuyInfo {
    std::uint32_t tableId = 0;
    std::int32_t secondsLeft = 0;
    std::map<std::uint32_t, std::vector<std::uint32_t>> players;  // player id -> entry indexes
    TournamentTime receivedAt = 0;                                // 0: not yet stored

    // No lower bound; -1 while the record was never stored.
    std::int32_t secondsLeftNow(TournamentTime now) const;
};

// Everything the client knows about the room's tournaments, keyed by tournament id, and the
// tournaments each known player is registered in. The worker's handlers update it, the windows
// read copies; every operation holds the store's re-entrant lock for its whole length.
//
// A tournament whose full description arrived is detailed; one that the last list naming it
// left out is closed but, when detailed, stays so that an open tournament lobby keeps its data.
// Open means present and not closed.
class CTournamentsStore {
public:
    // A finished or cancelled tournament that no list names any more is dropped beyond this
    // many, unless a window holds it.
    static constexpr std::size_t kClosedFinishedKept = 500;

    CTournamentsStore();
    ~CTournamentsStore();
    CTournamentsStore(const CTournamentsStore&) = delete;
    CTournamentsStore& operator=(const CTournamentsStore&) = delete;

    // ---- tournaments ----
    void applyListedTournament(const CTournamentInfo& record);
    void applyTournamentDetails(const CTournamentInfoEx& record);
    void closeTournament(std::uint32_t id);
    bool reopenTournament(std::uint32_t id);
    // Closes every open tournament of the club (0: of no club) that listed does not hold.
    void closeUnlisted(const std::unordered_set<std::uint32_t>& listed, std::uint32_t clubId);
    void setState(std::uint32_t id, std::int32_t state);
    void setLevelInfo(std::uint32_t id, const CTournamentLevelInfo& level);
    void setTableIds(std::uint32_t id, const std::vector<std::uint32_t>& tableIds);
    void addTableId(std::uint32_t id, std::uint32_t tableId);
    // The tournament that listed the table; 0 when none did.
    std::uint32_t removeTable(std::uint32_t tableId);
    void setPrizeDistributions(std::uint32_t id,
                               const std::vector<CTournamentPrizeDistribution>& prizes,
                               const std::vector<CTournamentFuturePrizeDistribution>& futurePrizes);
    void setSatelliteIds(std::uint32_t id, const std::vector<std::uint32_t>& ids);
    // Drops closed finished or cancelled tournaments beyond the cap, lowest ids first, except
    // those that held(id) keeps.
    void pruneClosedFinished(std::size_t cap, const std::function<bool(std::uint32_t)>& held);
    // The lobby connection closed: levels, tables, entries, players and re-buy waits go. True
    // when any tournament held such data.
    bool resetLiveData();

    CTournamentInfoEx getTournamentInfo(std::uint32_t id) const;
    std::vector<CTournamentInfo> getTournaments() const;
    std::vector<CTournamentInfoEx> getDetailedTournaments() const;
    std::vector<std::uint32_t> getTournamentIds() const;
    CTournamentLevelInfo getLevelInfo(std::uint32_t id) const;
    std::vector<std::uint32_t> getTableIds(std::uint32_t id) const;
    std::vector<CTournamentPrizeDistribution> getPrizeDistributions(std::uint32_t id) const;
    std::vector<CTournamentFuturePrizeDistribution> getFuturePrizeDistributions(
        std::uint32_t id) const;
    std::vector<CTournamentInfo> getSatellites(std::uint32_t id) const;
    std::size_t size() const;
    bool contains(std::uint32_t id) const;
    // Where tournaments are served: the server id of a known tournament, and every tournament
    // on a server.
    bool tournamentServer(std::uint32_t id, std::uint32_t& serverId) const;
    std::vector<std::uint32_t> tournamentsOnServer(std::uint32_t serverId) const;

    static std::set<std::uint32_t> prizePlaces(
        const std::vector<CTournamentPrizeDistribution>& rows);
    // A list record may move a detailed tournament forward only; 'C' always applies.
    static bool isStateChangeAccepted(std::int32_t oldState, std::int32_t newState);
    static bool isKnownState(std::int32_t state);

    // ---- players, registrations, entries ----
    // syncRegistered false: only the registrations of keepPlayerId follow the list.
    void setPlayers(std::uint32_t id, std::vector<CPlayerInTournamentInfo> received,
                    bool syncRegistered = true, std::uint32_t keepPlayerId = 0);
    void setEntryStatus(std::uint32_t id, std::uint32_t playerEntryIdx,
                        const CTournamentEntryStatus& status);
    void setEntryConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx, bool confirmed);
    // Stamps a new or emptied wait with now; a wait still running keeps its count-down.
    void setAwaitingRebuy(std::uint32_t id, const CAwaitingRebuyInfo& record, TournamentTime now);
    void addRegisteredTournament(std::uint32_t playerId, std::uint32_t id);
    void removeRegisteredTournament(std::uint32_t playerId, std::uint32_t id);
    void setRegisteredTournaments(std::uint32_t playerId, const std::vector<std::uint32_t>& ids);
    // The record's own flag for the logged-in player, until the server's next list says.
    void setPlayerRegisteredFlag(std::uint32_t id, bool registered);
    // The tournament leaves the registered lists of every player but keepPlayerId; players left
    // with nothing go.
    void forgetRegistrations(std::uint32_t id, std::uint32_t keepPlayerId);

    std::vector<CTournamentInfo> getPlayerTournaments(std::uint32_t playerId) const;
    std::vector<std::uint32_t> getRegisteredTournamentIds(std::uint32_t playerId) const;
    bool isPlayerRegistered(std::uint32_t id, std::uint32_t playerId) const;
    bool isReEntryPossible(std::uint32_t id) const;
    std::vector<CPlayerInTournamentInfo> getPlayers(std::uint32_t id) const;
    // Changes whenever the tournament's players list does (0 while it has none stored), so a
    // reader can tell whether a copy it ranked is still current without copying again.
    std::uint64_t playersRevision(std::uint32_t id) const;
    // Leaves out untouched when the tournament or the player is unknown.
    void getPlayerEntries(std::uint32_t id, std::uint32_t playerId,
                          std::vector<CPlayerInTournamentInfo>& out) const;
    std::uint32_t countPlayerEntries(std::uint32_t id, std::uint32_t playerId) const;
    CTournamentEntryStatus getEntryStatus(std::uint32_t id, std::uint32_t playerEntryIdx) const;
    bool isEntryConfirmed(std::uint32_t id, std::uint32_t playerEntryIdx) const;
    // False for an unknown tournament; true when every entry is confirmed (or there is none).
    bool areAllEntriesConfirmed(std::uint32_t id) const;
    CAwaitingRebuyInfo getAwaitingRebuy(std::uint32_t id, std::uint32_t tableId) const;
    std::size_t registeredPlayerCount() const;

private:
    struct EntryItem {
        bool confirmed = false;
        CTournamentEntryStatus status;
    };
    struct TournamentEntry {
        CTournamentInfoEx info;
        bool detailsReceived = false;
        bool closed = false;
        CTournamentLevelInfo level;
        std::vector<std::uint32_t> tableIds;
        std::map<std::uint32_t, EntryItem> entries;
        std::vector<CPlayerInTournamentInfo> players;
        std::uint64_t playersRevision = 0;
        // Each player's records as indexes into players, the last received first.
        std::unordered_map<std::uint32_t, std::vector<std::size_t>> playersById;
        std::vector<CAwaitingRebuyInfo> rebuyWaits;
        std::vector<std::uint32_t> satelliteIds;
        std::vector<CTournamentPrizeDistribution> prizes;
        std::vector<CTournamentFuturePrizeDistribution> futurePrizes;
    };

    TournamentEntry* find(std::uint32_t id);
    const TournamentEntry* find(std::uint32_t id) const;
    TournamentEntry& findOrCreate(std::uint32_t id);
    static bool holdsPlayer(const TournamentEntry& entry, std::uint32_t playerId);

    mutable kel::base::system::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t, std::unique_ptr<TournamentEntry>> m_tournaments;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> m_registered;
    // Store-wide, so a tournament dropped and stored again never repeats a revision.
    std::uint64_t m_playersRevisions = 0;
};

// Where the model's tournaments are served (its tournaments store, asked at each call); what the
// store does not know is asked of the fallback, if any.
std::shared_ptr<IServerDirectory> makeTournamentsDirectory(
    const CClientDataModel& model, std::shared_ptr<IServerDirectory> fallback);

// The tournament summary shown on a tournament table.
struct TournamentSummary {
    bool isBlindsGame = false;
    bool isChineseGame = false;
    bool isRunning = false;
    bool playerRegistered = false;
    bool playerOut = false;
    std::int32_t position = -1;  // 1-based, in the players list sorted by "rank"
    std::int32_t playersIn = 0;
    std::int32_t playersCount = 0;
    std::int32_t paidPlaces = 0;
    std::int32_t level = -1;
    std::int64_t currentBlind = 0;
    std::int64_t currentBlindDoubled = 0;
    std::int64_t currentAnte = 0;
    std::int64_t nextBlind = 0;
    std::int64_t nextBlindDoubled = 0;
    std::int64_t nextAnte = 0;
    std::int32_t levelSecondsLeft = -1;
    std::int64_t totalChips = 0;
    std::int64_t averageStack = 0;
    std::int64_t minStack = 0;
    std::int64_t maxStack = 0;
};

// The tournament lobby's order of its players list by a column: a strict weak order. The
// panels above the data model supply it; without one the list keeps the server's order.
using TournamentPlayersOrder =
    std::function<bool(const CPlayerInTournamentInfo&, const CPlayerInTournamentInfo&)>;
using TournamentPlayersComparator = std::function<TournamentPlayersOrder(
    const CTournamentInfoEx& tournament, const kel::base::CStringUtf8& columnKey, bool ascending)>;

}  // namespace Zevaz::cdm
