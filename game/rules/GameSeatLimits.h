#pragma once

#include <memory>

#include "config/MiniConfig.h"

namespace Zevaz {

// The seat limit of each game type, from its rules; the mini config filters the allowed
// seat counts of a game type with it.
class CGameSeatLimits final : public IGameSeatLimits {
public:
    // The rules' largest table; 0 for an unknown game type.
    std::uint32_t maxSeats(std::int32_t gameType) const override;
};

// Gives the mini config the game rules' seat limits.
void installGameSeatLimits(CMiniConfig& config);

}  // namespace Zevaz
