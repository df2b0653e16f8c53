#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "game/history/GameHistory.h"

namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::forms {

// Compares two listed games by a column of the selector ("game_id", "begin_stamp",
// "end_stamp", "pot", "units", "winner"; any other name compares game ids); descending swaps
// the operands.
class CTableGameSelectorGameOrder {
public:
    CTableGameSelectorGameOrder(const kel::base::CStringUtf8& column, bool ascending);
    bool operator()(const CGameRecordInfo& a, const CGameRecordInfo& b) const;

private:
    bool less(const CGameRecordInfo& a, const CGameRecordInfo& b) const;

    int m_column;
    bool m_ascending;
};

// The finished games of one table in which the player took part with one entry, in the
// selector's sort order. GUI thread only; reads the stores through their copying accessors.
class CTableGameSelectorData {
public:
    // Without stores (no model) the list stays empty.
    CTableGameSelectorData(const cdm::CTablesStore* tables, CGamesStore* games,
                           std::uint32_t tableId, std::int32_t playerEntry,
                           std::int32_t seatRotation);

    // Lists the table's games of the entry that are known, complete, played by the player (in
    // his hands history) and end after they start, in the order the table keeps them.
    void reload();
    void sort(const kel::base::CStringUtf8& column, bool ascending);

    const std::vector<CGameRecordInfo>& games() const { return m_games; }
    std::uint32_t tableId() const { return m_tableId; }
    std::int32_t playerEntry() const { return m_playerEntry; }
    std::int32_t seatRotation() const { return m_seatRotation; }
    bool isChinese() const { return m_chinese; }

private:
    const cdm::CTablesStore* m_tables;
    CGamesStore* m_gamesStore;
    std::uint32_t m_tableId;
    std::int32_t m_playerEntry;
    std::int32_t m_seatRotation;
    bool m_chinese = false;
    std::vector<CGameRecordInfo> m_games;
};

}  // namespace Zevaz::forms
