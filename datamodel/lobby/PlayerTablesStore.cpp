/*
 * Keeps the answers to player-table searches in a bounded queue. A search first adds an empty
 * entry under its request id; the answer later fills that entry, and readers fetch it by request
 * id or merged by player id. A player id of 0 marks an entry still waiting. The store's methods
 * take one lock and hand out copies, so a reader's result does not change under it.
 */
#include "datamodel/lobby/PlayerTablesStore.h"

#include <algorithm>

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

void CPlayerTablesResult::addTable(std::uint32_t tableId, std::uint32_t entryIdx) {
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const CTable& t) { return t.tableId == tableId; });
    // Adding (7, 1), (7, 3) and (7, 1) again gives one item for table 7 with entries 1 and 3.
    if (found == tables.end()) {
        tables.push_back({tableId, {entryIdx}});
        return;
    }
    std::vector<std::uint32_t>& entries = found->entryIdxs;
    if (std::find(entries.begin(), entries.end(), entryIdx) == entries.end())
        entries.push_back(entryIdx);
}

void CPlayerTablesStore::addRequest(std::uint32_t requestId) {
    CCriticalSectionLock lock(m_lock);
    CPlayerTablesResult result;
    result.requestId = requestId;
    m_results.push_back(std::move(result));
    // One entry comes in per call, so removing one is enough to restore the limit.
    if (m_results.size() > kMaxResults)
        m_results.pop_front();
}

void CPlayerTablesStore::fillResult(
    std::uint32_t requestId, std::uint32_t playerId,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tables) {
    CCriticalSectionLock lock(m_lock);
    const auto found =
        std::find_if(m_results.begin(), m_results.end(),
                     [&](const CPlayerTablesResult& r) { return r.requestId == requestId; });
    // The entry may have been pushed out or cleared since the search was sent; its late answer is
    // dropped.
    if (found == m_results.end())
        return;
    found->playerId = playerId;
    for (const auto& [tableId, entryIdx] : tables)
        found->addTable(tableId, entryIdx);
}

CPlayerTablesResult CPlayerTablesStore::getPlayerTables(std::uint32_t requestId) const {
    CCriticalSectionLock lock(m_lock);
    for (const CPlayerTablesResult& result : m_results) {
        if (result.requestId == requestId)
            return result;
    }
    CPlayerTablesResult none;
    // An unknown id gives an empty result that looks like an unanswered one.
    none.requestId = requestId;
    return none;
}

CPlayerTablesResult CPlayerTablesStore::collectForPlayer(std::uint32_t playerId) const {
    CCriticalSectionLock lock(m_lock);
    CPlayerTablesResult out;
    out.playerId = playerId;
    for (const CPlayerTablesResult& result : m_results) {
        if (result.playerId != playerId)
            continue;
        for (const CPlayerTablesResult::CTable& table : result.tables) {
            // addTable merges answers that name the same table, so repeated searches produce no
            // duplicates.
            for (const std::uint32_t entry : table.entryIdxs)
                out.addTable(table.tableId, entry);
        }
    }
    return out;
}

void CPlayerTablesStore::clearAll() {
    CCriticalSectionLock lock(m_lock);
    m_results.clear();
}

void CPlayerTablesStore::removeFilled() {
    CCriticalSectionLock lock(m_lock);
    // Searches still waiting for their answer stay, so fillResult can find them.
    m_results.erase(std::remove_if(m_results.begin(), m_results.end(),
                                   [](const CPlayerTablesResult& r) { return r.playerId != 0; }),
                    m_results.end());
}

std::size_t CPlayerTablesStore::size() const {
    CCriticalSectionLock lock(m_lock);
    return m_results.size();
}

}  // namespace Zevaz::cdm
