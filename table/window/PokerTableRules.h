#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CTablePlayerInfo;
struct CTournamentLevelInfo;
}  // namespace Zevaz

// Rules of a poker table that need no window.
namespace Zevaz::forms {

// A blind game's tournament level shows the table's blinds (or 1) where the level has none,
// and next blinds at least as high as the current ones.
void applyLevelStandIns(CTournamentLevelInfo& level, std::int32_t letter, std::uint32_t tableFlags,
                        std::int64_t tableSmallBlind, std::int64_t tableBigBlind);

// A chat report carries the session's token: its address must be https on a room host.
bool isChatReportAddressAllowed(
    const kel::base::CStringUtf8& url,
    const std::function<bool(const kel::base::CStringUtf8&)>& isRoomHost);

// The entry a player takes next at a fast-fold table, by his own record of its seats: the
// lowest of his entries that he left, else the one the room offers after them.
std::uint32_t furtherEntryOf(const CTablePlayerInfo& own);

}  // namespace Zevaz::forms
