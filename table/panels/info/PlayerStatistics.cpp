/*
 * Formats a statistics percentage and picks the matching record out of a reply.
 */
#include "table/panels/info/PlayerStatistics.h"

#include <charconv>

#include "game/chat/ChatRecords.h"

namespace Zevaz::forms {

kel::base::CStringUtf8 statisticPercentText(std::uint32_t tenths) {
    // Whatever the process locale: a point, never a comma.
    char buffer[64];
    // to_chars writes no terminator, so the last byte of the buffer is held back for it. 1000
    // gives "100", without a trailing ".0".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(tenths) / 10.0,
                      std::chars_format::general, 13);
    *result.ptr = '\0';
    return kel::base::CStringUtf8(buffer);
}

// The pointer leads into the caller's vector and is valid only while that vector is neither
// changed nor destroyed.
const CPlayerStatisticInfo* statisticRecordFor(const std::vector<CPlayerStatisticInfo>& records,
                                               std::uint32_t playerId, std::int32_t gameType) {
    for (const CPlayerStatisticInfo& record : records)
        if (record.GT == gameType && record.plr1 == playerId)
            return &record;
    return nullptr;
}

}  // namespace Zevaz::forms
