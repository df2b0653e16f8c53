#pragma once

#include <cstdint>

namespace Zevaz::forms::pa {

// The player-action codes the table windows send and offer (the protocol's action enum).
enum Code : std::int32_t {
    kFold = 1,
    kCheck = 2,
    kCall = 3,
    kAnte = 4,
    kBringIn = 5,
    kSmallBlind = 6,
    kBigBlind = 7,
    kBet = 8,
    kRaise = 9,
    kShowCards = 10,
    kMuck = 11,
    kSitOut = 13,
    kWaitBigBlind = 14,
    kTimeBank = 15,
    kHideWinning = 16,
    kDiscard = 18,
    kStandPat = 19,
    kChinesePlay = 21,
    kDoubleBet = 24,
    kStraddle = 25,
    kFastFold = 27,
    kAllIn = 28,
};

}  // namespace Zevaz::forms::pa
