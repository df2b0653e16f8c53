#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"

namespace Zevaz::cdm {

// The tables at which a searched player sits, as one answer gave them.
struct CPlayerTablesResult {
    struct CTable {
        std::uint32_t tableId = 0;
        std::vector<std::uint32_t> entryIdxs;  // each once, first seen first
    };

    // Adds the entry to the table's item, or a new item for the table.
    void addTable(std::uint32_t tableId, std::uint32_t entryIdx);

    std::uint32_t playerId = 0;  // 0 while unanswered
    std::vector<CTable> tables;
    std::uint32_t requestId = 0;
};

// One result per player-table search, keyed by the request's message id, so that the window
// that asked can read its own answer. Keeps the last kMaxResults searches: the oldest goes when
// a window no longer could be waiting for it.
class CPlayerTablesStore {
public:
    static constexpr std::size_t kMaxResults = 256;

    void addRequest(std::uint32_t requestId);
    void fillResult(std::uint32_t requestId, std::uint32_t playerId,
                    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tables);
    CPlayerTablesResult getPlayerTables(std::uint32_t requestId) const;
    CPlayerTablesResult collectForPlayer(std::uint32_t playerId) const;
    void clearAll();
    void removeFilled();
    std::size_t size() const;

private:
    mutable kel::base::system::CCriticalSection m_lock;
    std::deque<CPlayerTablesResult> m_results;  // in the order the requests were sent
};

}  // namespace Zevaz::cdm
