#pragma once

#include <cstdint>

namespace Zevaz::forms {

// What the bet and raise amount rules read of the decision, the client's seat and the table
// at the moment of use. Amounts are minor units of the table's money.
struct CStakeFacts {
    std::int64_t ownBet = 0;
    std::int64_t stack = 0;
    std::int64_t call = 0;
    std::int64_t minRaise = 0;
    std::int64_t maxRaise = 0;
    std::int64_t step = 0;
    bool betAvailable = false;    // action 8
    bool raiseAvailable = false;  // action 9
    // Pot-limit tables: max raise minus call; others: the pot after calling.
    std::int64_t pot = 0;
    std::int64_t highestBet = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int32_t potType = 'N';
    bool anteTable = false;
    bool tournament = false;
    // The game option "RatesSliderWheelStepEqualBB".
    bool wheelStepIsBigBlind = true;
    // The board holds more cards than the game deals before the flop.
    bool postFlop = false;
};

// Min raise when raising is possible, else the step.
std::int64_t stakeMinimum(const CStakeFacts& facts);
// One slider position: the big blind (when the option says so and the table is no ante
// table) or the small blind. forSetup applies the tournament stand-ins for missing blinds.
std::int64_t sliderStakeStep(const CStakeFacts& facts, bool forSetup);
// The positions 1..n of a decision whose least increment is minimum: 10 for a step of 0.
int sliderPositionCount(const CStakeFacts& facts, std::int64_t minimum);
// The increment over the own bet that position p stands for, capped at the stack and then at
// max raise.
std::int64_t sliderPositionToAmount(const CStakeFacts& facts, int position);
// The slider position for an increment, proportionally between the amounts of the slider's
// ends; the first position for anything below the first.
int sliderPositionForAmount(const CStakeFacts& facts, int sliderMin, int sliderMax,
                            std::int64_t increment);
// The total bet for a fraction of the pot: highest bet plus the fraction, the increment held
// between the minimum and the stack.
std::int64_t potFractionTotal(const CStakeFacts& facts, double fraction);

// Change-cash preset kinds.
enum ChangeCashKind : std::int32_t {
    kCashNone = 0,
    kCashMin = 1,
    kCashPot = 2,
    kCashAllIn = 3,
    kCashBigBlinds = 4,
    kCashHalf = 5,
    kCashTwoThirds = 6,
    kCashThreeQuarters = 7,
    kCashPercent = 8,
};
// Percentages of the pot are held at most at this, so that pot × percent stays in range.
constexpr std::uint32_t kMaxPotPercent = 1000;

// The amount a preset shows and whether it can be used now; the shown amount is held between
// the minimum and the stack.
struct CPresetAmount {
    std::int64_t amount = 0;
    bool enabled = true;
};
CPresetAmount presetAmount(const CStakeFacts& facts, std::int32_t kind, double bigBlinds,
                           std::uint32_t percent);
// The pot fraction of the post-flop pot kinds (0 for other kinds).
double presetPotFraction(std::int32_t kind, std::uint32_t percent);
// The caption key of a kind (empty for none).
const char* presetCaptionKey(std::int32_t kind, bool anteTable);

}  // namespace Zevaz::forms
