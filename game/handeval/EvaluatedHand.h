#pragma once

#include <cstdint>

#include "game/rules/GameParameters.h"

namespace Zevaz {

// What the evaluator says of one board of a hand: the game type letter, the combination
// category (see CCombination) and which board of a split game was evaluated.
struct CEvaluatedHand {
    std::int32_t gameType = 0;
    std::int32_t combination = 0;
    std::uint8_t board = 0;

    // The game the board is ranked by: badeucy and badacey rank their first board as badugi and
    // their second as 2-7 triple draw or razz.
    std::int32_t boardGameType() const { return gameRuleLetter(gameType, board); }
};

}  // namespace Zevaz
