#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CPlayerStatisticInfo;
}

namespace Zevaz::forms {

// A percentage the server gives in tenths ("%0.13g" of the tenths over ten: 235 is 23.5).
kel::base::CStringUtf8 statisticPercentText(std::uint32_t tenths);

// The record of a statistics reply that the player menu of playerId at a table of gameType
// shows: the first one of that game type about that player (menus open on several tables
// each take only their own player's reply).
const CPlayerStatisticInfo* statisticRecordFor(const std::vector<CPlayerStatisticInfo>& records,
                                               std::uint32_t playerId, std::int32_t gameType);

}  // namespace Zevaz::forms
