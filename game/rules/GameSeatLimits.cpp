#include "game/rules/GameSeatLimits.h"

#include <limits>

#include "game/rules/GameParameters.h"

namespace Zevaz {

std::uint32_t CGameSeatLimits::maxSeats(std::int32_t gameType) const {
    // Asking an unknown letter would log a failed derivation on every lookup.
    if (!isKnownGameType(gameType))
        return std::numeric_limits<std::uint32_t>::max();
    const CGameParameters rules = CGameParameters::makeDefault(gameType);
    return rules.isValid() ? rules.maxSeats() : std::numeric_limits<std::uint32_t>::max();
}

void installGameSeatLimits(CMiniConfig& config) {
    config.setGameSeatLimits(std::make_shared<const CGameSeatLimits>());
}

}  // namespace Zevaz
