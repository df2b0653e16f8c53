#pragma once

// The demo account's responsible-gaming limits as the room keeps and enforces them. A limit
// that plays less (a new one, a lower one, a ban) holds at once; one that would let the player
// play more (raised, removed, a self-exclusion ended early) is refused with the reason, as
// rooms keep such a change back for days. A seat at real-money stakes above the stake limit,
// or any seat during a self-exclusion, is refused with the reason.

#include <cstdint>
#include <string>

#include "protocol/records/BalanceRecords.h"
#include "protocol/records/TableInfo.h"

namespace vztest {

class CRoomLimits {
public:
    // The operations of a limit change, as the client numbers them.
    enum EOperation : std::int32_t {
        kSelfExclusion = 1,
        kCashStakes = 3,
        kScheduledBuyIn = 4,
        kSitAndGoBuyIn = 5,
        kWeeklyDeposit = 6
    };

    explicit CRoomLimits(std::uint32_t playerId);

    const Zevaz::CPlayerLimitsInfo& held() const { return m_limits; }
    // Applies a change asked at the room's time now ("YYYY-MM-DD hh:mm:ss", UTC); the refusal's
    // text, or empty when the limit now holds. A self-exclusion's value is in hours.
    std::string change(std::int32_t operation, bool active, std::int64_t value,
                       const std::string& now);
    // Why the player may not sit at the table at the room's time now; empty when he may.
    std::string seatRefusal(const Zevaz::CTableInfo& table, const std::string& now) const;

    // "$0.10/$0.20", "$1/$2": the stakes of a small blind as the room names them.
    static std::string stakes(std::int64_t smallBlind);

private:
    Zevaz::CPlayerLimitsInfo m_limits;
};

}  // namespace vztest
