#include "game/rules/GameSeatLimits.h"

#include "game/rules/GameParameters.h"

namespace Zevaz {

std::uint32_t CGameSeatLimits::maxSeats(std::int32_t gameType) const {
    // An unknown letter seats nobody; asking the rules would log a failed derivation on
    // every lookup.
    if (!isKnownGameType(gameType))
        return 0;
    return CGameParameters::makeDefault(gameType).maxSeats();
}

void installGameSeatLimits(CMiniConfig& config) {
    config.setGameSeatLimits(std::make_shared<const CGameSeatLimits>());
}

}  // namespace Zevaz
