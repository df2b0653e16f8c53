/*
 * Keeps a map from tournament id to prize list beside a queue of the same ids in order of first
 * arrival. The reply handler fills both, and eviction goes through the routine that drops one
 * tournament, so the two stay in step.
 */
#include "app/manager/SpinPrizePools.h"

#include <algorithm>

#include "datamodel/model/Notification.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;

void CSpinPrizePools::onSpinTournamentExtendedInfo(const CNotification* n) {
    const CMessage& message = *n->reply();
    const std::uint32_t tournamentId = message.get(keys::SpinTournamentExtendedInfo::tournamentId);
    // Only a new id is queued: a repeated reply refreshes its list without making it younger. With
    // 256 kept, a 257th id first drops the front one.
    if (m_prizePools.find(tournamentId) == m_prizePools.end()) {
        if (m_prizePoolsOrder.size() >= kPrizePoolsKept)
            forgetPrizePools(m_prizePoolsOrder.front());
        m_prizePoolsOrder.push_back(tournamentId);
    }
    std::vector<std::int64_t>& pools = m_prizePools[tournamentId];
    pools.clear();
    for (const auto& pool : message.get(keys::SpinTournamentExtendedInfo::allPossiblePrizePools))
        pools.push_back(static_cast<std::int64_t>(pool.second));
}

void CSpinPrizePools::forgetPrizePools(std::uint32_t tournamentId) {
    if (m_prizePools.erase(tournamentId) == 0)
        return;
    const auto kept = std::find(m_prizePoolsOrder.begin(), m_prizePoolsOrder.end(), tournamentId);
    if (kept != m_prizePoolsOrder.end())
        m_prizePoolsOrder.erase(kept);
}

const std::vector<std::int64_t>& CSpinPrizePools::spinPrizePools(std::uint32_t tournamentId) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<std::int64_t> none;
    const auto found = m_prizePools.find(tournamentId);
    return found == m_prizePools.end() ? none : found->second;
}

}  // namespace cc
}  // namespace Zevaz
