#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace Zevaz {
namespace cdm {
class CNotification;
}  // namespace cdm
namespace cc {

// The spin tournaments' possible prize pools, each list replacing an earlier one; a spin
// tournament's table window shows them on its prize reel. They go with their tournament's
// close; past kPrizePoolsKept tournaments the oldest lists go, as the lobby never closes some.
// GUI thread only.
class CSpinPrizePools {
public:
    static constexpr std::size_t kPrizePoolsKept = 256;

    // A SpinTournamentExtendedInfo (384) reply.
    void onSpinTournamentExtendedInfo(const cdm::CNotification* n);
    void forgetPrizePools(std::uint32_t tournamentId);
    // Empty when none is kept for the tournament.
    const std::vector<std::int64_t>& spinPrizePools(std::uint32_t tournamentId) const;

private:
    std::map<std::uint32_t, std::vector<std::int64_t>> m_prizePools;
    std::deque<std::uint32_t> m_prizePoolsOrder;  // tournaments of m_prizePools, oldest first
};

}  // namespace cc
}  // namespace Zevaz
