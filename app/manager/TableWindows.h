#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/manager/OptionBlocks.h"
#include "app/manager/TableWindow.h"

namespace Zevaz {
namespace gui {
class IZevazDialog;
class CZevazDialogsHolder;
}  // namespace gui
namespace cc {

// One open playing table window.
struct TableWindowEntry {
    std::int32_t tableId = 0;
    std::int32_t playerEntryIdx = 0;
    bool isReplay = false;
    bool operator==(const TableWindowEntry& o) const {
        return tableId == o.tableId && playerEntryIdx == o.playerEntryIdx && isReplay == o.isReplay;
    }
};

// What the table windows' services need of the application: the logged-in player and where
// the data model seats him, the tournament lobbies the window factory keeps, and the hot keys'
// frame options.
class ITableWindowsHost {
public:
    virtual ~ITableWindowsHost() = default;
    virtual bool isLoggedIn() const = 0;
    // The data model's seats of the table hold the logged-in player.
    virtual bool isSeatedAt(std::uint32_t tableId) const = 0;
    virtual std::size_t countTournamentLobbies(std::uint32_t tournamentId) = 0;
    virtual const gui::CTableHotKeysOptions& hotKeys() const = 0;
};

// The open table windows among the registered dialogs: the query that collects them, their
// counts and the open-table limit, the commands over all of them, and the coloured frames of
// the tables that wait for the player. GUI thread only.
class CTableWindows {
public:
    CTableWindows(const gui::CZevazDialogsHolder& registry, ITableWindowsHost& host)
        : m_registry(registry), m_host(host) {}
    CTableWindows(const CTableWindows&) = delete;
    CTableWindows& operator=(const CTableWindows&) = delete;

    // Table windows (and casino-game windows when asked) in registry order.
    std::vector<gui::IZevazDialog*> collectTableWindows(const TableWindowFilter& filter) const;
    std::vector<ITableWindow*> windows(const TableWindowFilter& filter) const;
    int countCashTableWindows() const;
    int countGameWindows(bool excludeCasino) const;
    int countTournamentWindows(std::uint32_t tournamentId);
    // The lower of the two limits.
    std::int32_t openTableLimit() const;
    void setLocalTableLimit(std::int32_t limit) { m_localTableLimit = limit; }
    void setServerTableLimit(std::int32_t limit) { m_serverTableLimit = limit; }
    std::int32_t serverTableLimit() const { return m_serverTableLimit; }
    void setTableWindowsVisible(bool visible);

    // ---- over the playing windows ----
    void sitInOnAllTables();
    void sitOutOnAllTables();
    void sitOutAtNextBigBlindOnAllTables();
    bool isSittingOutAtTables(bool atLeastOne) const;
    bool hasSitOutNextBigBlindTable() const;
    bool isPlayingAtAnyTable() const;
    // The quit question's key: a player seated at a tournament's table or at a cash table is
    // told what quitting leaves behind.
    const char* quitQuestionKey() const;
    std::vector<TableWindowEntry> openTableEntries(bool onlyTournament) const;
    std::vector<TableWindowEntry> tableWindowEntries() const;
    std::vector<std::uint32_t> openTableIds(bool onlyTournament) const;
    std::vector<std::uint32_t> seatedTableIds(bool includeTournament) const;

    // ---- the tables that wait for the player ----
    void updateTableFrameColours();
    // The time the player has left to act at a table (below 1: no longer waiting).
    void setActionTableTime(std::uint32_t tableId, std::int32_t timeLeft);
    const std::vector<std::pair<std::uint32_t, std::int32_t>>& actionTables() const {
        return m_actionTables;
    }
    void setActionTable(std::uint32_t tableId, bool on);
    std::uint32_t currentActionTable() const { return m_currentActionTable; }

    // Table windows closed lately, by window key (replay false); entries older than a minute
    // leave the list.
    void rememberClosedWindow(const kel::base::CStringUtf8& key, std::int64_t nowMs);
    bool wasClosedRecently(const kel::base::CStringUtf8& key, std::int64_t nowMs) const;
    static constexpr std::int64_t kClosedWindowMemoryMs = 60000;

private:
    const gui::CZevazDialogsHolder& m_registry;
    ITableWindowsHost& m_host;
    std::int32_t m_serverTableLimit = INT_MAX;
    std::int32_t m_localTableLimit = INT_MAX;
    std::uint32_t m_currentActionTable = 0;
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_actionTables;
    std::vector<std::pair<kel::base::CStringUtf8, std::int64_t>> m_closedWindows;
};

}  // namespace cc
}  // namespace Zevaz
