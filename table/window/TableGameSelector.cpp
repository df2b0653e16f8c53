/*
 * Collects one table's finished games for one player entry and sorts them by a named column. The
 * constructor fills the list through reload, which takes game ids from the tables store and their
 * records from the games store. Sorting reorders that list in place, and reload discards the
 * order, so a caller that wants it back has to sort again.
 */
#include "table/window/TableGameSelector.h"

#include <algorithm>
#include <cstring>

#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Kept as a plain int in the comparer, whose header does not know this enum.
enum Column { kGameId, kBegin, kEnd, kPot, kUnits, kWinner };

int columnOf(const CStringUtf8& name) {
    static const struct {
        const char* name;
        Column column;
    } kColumns[] = {{"game_id", kGameId}, {"begin_stamp", kBegin}, {"end_stamp", kEnd},
                    {"pot", kPot},        {"units", kUnits},       {"winner", kWinner}};
    for (const auto& entry : kColumns)
        if (name == entry.name)
            return entry.column;
    return kGameId;
}

// Byte by byte, as the texts are stored.
int compareBytes(const CStringUtf8& a, const CStringUtf8& b) {
    // The sign of the result gives the order. Applied to the start and end stamps this compares
    // text, not parsed times.
    return std::strcmp(a.c_str(), b.c_str());
}

}  // namespace

CTableGameSelectorGameOrder::CTableGameSelectorGameOrder(const CStringUtf8& column, bool ascending)
    : m_column(columnOf(column)), m_ascending(ascending) {}

bool CTableGameSelectorGameOrder::operator()(const CGameRecordInfo& a,
                                             const CGameRecordInfo& b) const {
    // Swapping the operands keeps the comparison strict: two pots of 50 give false both ways.
    // Negating less() would give true both ways, which std::sort does not allow.
    return m_ascending ? less(a, b) : less(b, a);
}

bool CTableGameSelectorGameOrder::less(const CGameRecordInfo& a, const CGameRecordInfo& b) const {
    switch (m_column) {
        case kBegin:
            return compareBytes(a.gameStart, b.gameStart) < 0;
        case kEnd:
            return compareBytes(a.gameEnd, b.gameEnd) < 0;
        case kPot:
            return a.gamePot < b.gamePot;
        case kUnits:
            return a.chinesePoints < b.chinesePoints;
        case kWinner:
            // Winner lists compare name by name, and a list that is the beginning of another comes
            // first: "Ann" before "Ann, Bob", and no winners before either.
            return std::lexicographical_compare(
                a.winners.begin(), a.winners.end(), b.winners.begin(), b.winners.end(),
                [](const CStringUtf8& x, const CStringUtf8& y) { return compareBytes(x, y) < 0; });
        default:
            return a.gameId < b.gameId;
    }
}

CTableGameSelectorData::CTableGameSelectorData(const cdm::CTablesStore* tables, CGamesStore* games,
                                               std::uint32_t tableId, std::int32_t playerEntry,
                                               std::int32_t seatRotation)
    : m_tables(tables),
      m_gamesStore(games),
      m_tableId(tableId),
      m_playerEntry(playerEntry),
      m_seatRotation(seatRotation) {
    if (m_tables) {
        const CTableInfoPermanent table = m_tables->getTablePermanentInfo(tableId);
        // A record with another id means the store did not find the table, and the list then
        // counts as not Chinese.
        if (table.tableId == tableId)
            m_chinese = isChineseGameType(table.GT);
    }
    reload();
}

void CTableGameSelectorData::reload() {
    m_games.clear();
    if (!m_tables || !m_gamesStore)
        return;
    for (const auto& [gameId, entry] : m_tables->getGameKeys(m_tableId)) {
        // The store's entry is converted to the signed type of m_playerEntry, so that both sides
        // compare alike.
        if (static_cast<std::int32_t>(entry) != m_playerEntry)
            continue;
        // The id of the returned record is checked against the one asked for, so a record that
        // does not belong to this game is left out. A game whose end equals its start is left out
        // as well.
        const CGameRecordInfo info = m_gamesStore->getGameInfo(gameId);
        // Only the player's own games: the client also holds the games it watched.
        if (info.gameId == gameId && info.replayReady && info.played && info.inPlayerHistory &&
            compareBytes(info.gameEnd, info.gameStart) > 0)
            m_games.push_back(info);
    }
}

void CTableGameSelectorData::sort(const CStringUtf8& column, bool ascending) {
    // std::sort is not stable: games with equal keys, such as the same pot, may end up in any
    // order among themselves.
    std::sort(m_games.begin(), m_games.end(), CTableGameSelectorGameOrder(column, ascending));
}

}  // namespace Zevaz::forms
