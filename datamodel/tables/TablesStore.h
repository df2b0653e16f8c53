#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "datamodel/connection/ServerCB.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"

namespace Zevaz::cdm {

class CServerManager;
class IDataModelBasics;
class IServerDirectory;

// The currency-conversion choice of the player's last sit-down at a table.
struct SitDownConversion {
    bool useCurrencyConversion = false;
    std::int32_t srcCurrencyId = 0;
    std::int64_t acceptedExchangeRate = 100000;  // 1.00000 at precision 5
    std::int32_t acceptedPrecision = 5;
};

// Everything the client knows about the room's tables, keyed by table id: descriptions, seats,
// waiting lists, the games seen at each table, buy-in ranges, typed passwords, the last
// sit-down's conversion choice and the server references that keep a waited-for table's game
// server alive. Filled by the worker's handlers, read by the windows; every operation holds
// the store's re-entrant lock and returns copies; unknown tables read as defaults.
class CTablesStore {
public:
    using GameKey = std::pair<std::uint32_t, std::uint32_t>;  // (game key, player entry)
    // Whether the games store has a game whose replay is ready and whose cards were dealt.
    using GameMarksCheck = std::function<bool(std::uint32_t gameKey)>;

    // basics: the notifications the store posts; servers: the game servers a waited-for
    // table's reference keeps.
    CTablesStore(IDataModelBasics& basics, CServerManager& servers);
    ~CTablesStore();
    CTablesStore(const CTablesStore&) = delete;
    CTablesStore& operator=(const CTablesStore&) = delete;

    // ---- lists and descriptions ----
    // A received tables list: applied in one pass; a cash list (isTournament false) removes
    // the listed cash tables of its game type (0 = all) that it no longer names.
    void applyTables(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                     bool isTournament);
    void applyClubTables(const std::vector<CTableInfo>& tables, std::int32_t gameType,
                         std::int32_t clubId, bool keepOthers);
    void applyTableInfo(const CTableInfo& table);
    void applyTableInfoMarked(const CTableInfo& table, bool unlisted);
    // A game seen outside the lists (a replay, a hand history).
    void noteTableOfGame(std::uint32_t gameKey, const CTableInfo& table);
    void removeTable(std::uint32_t tableId);
    // The lobby connection closed: seats, waiting lists and live state are gone.
    void resetLiveState();

    std::vector<CTableInfo> getTables(std::int32_t gameType) const;
    std::vector<CTableInfo> getClubTables(std::uint32_t clubId, std::int32_t gameType) const;
    std::vector<std::uint32_t> getTableIds() const;
    CTableInfo getTableInfo(std::uint32_t tableId) const;
    CTableInfoPermanent getTablePermanentInfo(std::uint32_t tableId) const;
    CTableInfoState getTableState(std::uint32_t tableId) const;
    bool isUnlisted(std::uint32_t tableId) const;
    std::size_t size() const;
    void setTablePermanentInfo(const CTableInfoPermanent& permanent);
    // Keeps the entry's cash amounts (setStateCash owns them).
    void setTableState(const CTableInfoState& state);
    void setStateCash(std::uint32_t tableId, std::int64_t cash0, std::int64_t cash1,
                      std::int64_t cash2);
    void setGroupActivity(std::uint32_t tableId, const CTableInfoGroupActivity& activity);

    // ---- seats and waiting list ----
    std::vector<CTablePlayerInfo> getSeats(std::uint32_t tableId) const;
    // The same into a list the caller keeps, whose room is reused.
    void copySeats(std::uint32_t tableId, std::vector<CTablePlayerInfo>& into) const;
    std::vector<CTablePlayerInfo> getWaitList(std::uint32_t tableId) const;
    void setSeats(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& seats);
    void setWaitList(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& waitList);
    void mergeSeats(std::uint32_t tableId, const std::vector<CTablePlayerInfo>& seats);
    bool isSeated(std::uint32_t tableId, std::uint32_t playerId) const;
    bool isInWaitList(std::uint32_t tableId, std::uint32_t playerId) const;
    void addToWaitList(std::uint32_t tableId, std::uint32_t playerId,
                       const kel::base::CStringUtf8& playerNick,
                       const kel::base::CStringUtf8& displayName,
                       const kel::base::CStringUtf8& playerCity);
    void removeFromWaitList(std::uint32_t tableId, std::uint32_t playerId);

    // ---- buy-in range and password ----
    std::pair<std::int64_t, std::int64_t> getBuyInRange(std::uint32_t tableId) const;
    void setBuyInRange(std::uint32_t tableId, std::int64_t min, std::int64_t max);
    kel::base::CStringUtf8 getTablePassword(std::uint32_t tableId) const;
    void setTablePassword(std::uint32_t tableId, const kel::base::CStringUtf8& password);

    // ---- game keys ----
    // The owner of the games store installs the check that requireMarks asks for; without one
    // no key passes it.
    void setGameMarksCheck(GameMarksCheck check);
    void addGameKey(std::uint32_t tableId, std::uint32_t gameKey, std::uint32_t playerEntryIdx);
    std::vector<GameKey> getGameKeys(std::uint32_t tableId) const;
    std::vector<std::uint32_t> getGameKeysOfEntry(std::uint32_t tableId,
                                                  std::uint32_t playerEntryIdx) const;
    std::uint32_t findGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                              bool requireMarks) const;
    std::uint32_t findFirstGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                   bool requireMarks) const;
    std::uint32_t findNextGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::uint32_t currentKey, bool requireMarks) const;
    std::uint32_t findPreviousGameKey(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                      std::uint32_t currentKey, bool requireMarks) const;

    // ---- side tables ----
    void setSitDownConversion(std::uint32_t tableId, bool useCurrencyConversion,
                              std::int32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                              std::int32_t acceptedPrecision);
    // Leaves the out values alone when no choice is stored.
    void getSitDownConversion(std::uint32_t tableId, bool& useCurrencyConversion,
                              std::int32_t& srcCurrencyId, std::int64_t& acceptedExchangeRate,
                              std::int32_t& acceptedPrecision) const;
    void removeSitDownConversion(std::uint32_t tableId);
    void holdWaitListServer(std::uint32_t tableId);
    void releaseWaitListServer(std::uint32_t tableId, std::int32_t seconds);
    // Before the server manager deletes its entries: every held reference goes.
    void releaseAllWaitListServers();
    bool holdsWaitListServer(std::uint32_t tableId) const;

private:
    struct TableEntry {
        std::uint32_t tableId = 0;
        bool unlisted = false;
        CTableInfoPermanent permanent;
        CTableInfoState state;
        CTableInfoGroupActivity activity;
        std::vector<CTablePlayerInfo> seats;
        std::vector<CTablePlayerInfo> waitList;
        std::vector<GameKey> gameKeys;
        kel::base::CStringUtf8 password;
        std::int64_t buyInMin = 0;
        std::int64_t buyInMax = 0;
    };

    TableEntry& entryLocked(std::uint32_t tableId);
    const TableEntry* findLocked(std::uint32_t tableId) const;
    static CTableInfo assemble(const TableEntry& entry);
    void applyLocked(const CTableInfo& table);
    // Removes the entries of the snapshot that the received list no longer names.
    void mergeList(const std::vector<CTableInfo>& tables,
                   const std::function<bool(const TableEntry&)>& inSnapshot, bool logRemovals);
    bool passes(std::uint32_t gameKey, bool requireMarks) const;

    IDataModelBasics& m_basics;
    CServerManager& m_servers;
    mutable kel::base::system::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t, std::unique_ptr<TableEntry>> m_tables;
    // Each reference keeps its address for life (the entry knows its holders by address), so it
    // is made and dropped outside the store's lock and only moved under it.
    std::unordered_map<std::uint32_t, std::unique_ptr<CServerRef>> m_waitListServers;
    std::unordered_map<std::uint32_t, SitDownConversion> m_conversions;
    GameMarksCheck m_marksCheck;
};

// Where the store's tables are served; tournaments are asked of the given directory (none:
// every tournament is unknown).
std::shared_ptr<IServerDirectory> makeTablesDirectory(
    const CTablesStore& store, std::shared_ptr<IServerDirectory> tournaments);

}  // namespace Zevaz::cdm
