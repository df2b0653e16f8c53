/*
 * Turns one CStakeFacts snapshot into slider positions, stake amounts and preset buttons' values,
 * and keeps no state of its own. The slider functions belong together: one counts the positions
 * for setup, one turns a position into an amount and one goes back from an amount to a position.
 * These amounts, like the presets', are increments over the own bet, whereas potFractionTotal
 * returns a total that includes it. Sums that leave the 64-bit range stop at its ends instead of
 * wrapping.
 */
#include "table/panels/money/StakeRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "protocol/records/RecordMath.h"

namespace Zevaz::forms {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A sum can only overflow when both operands have the same sign, so the sign of b tells which end
// was passed.
std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? kMax : kMin;
    return out;
}

// A difference can only overflow when the signs differ, so a negative b means the result went past
// the upper end.
std::int64_t subtract(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? kMax : kMin;
    return out;
}

}  // namespace

std::int64_t stakeMinimum(const CStakeFacts& facts) {
    return facts.raiseAvailable ? facts.minRaise : facts.step;
}

std::int64_t sliderStakeStep(const CStakeFacts& facts, bool forSetup) {
    std::int64_t small = facts.smallBlind;
    std::int64_t big = facts.bigBlind;
    if (forSetup && facts.tournament) {
        if (small <= 0)
            small = 1;
        if (big <= 0)
            big = 2 * small;
    }
    return facts.wheelStepIsBigBlind && !facts.anteTable ? big : small;
}

int sliderPositionCount(const CStakeFacts& facts, std::int64_t minimum) {
    const std::int64_t step = sliderStakeStep(facts, true);
    // A step of 0 would divide by zero below.
    if (step == 0)
        return 10;
    const std::int64_t span = subtract(facts.maxRaise, minimum);
    // A remainder earns one more position so that the last one reaches max raise: from 100 to 450
    // in steps of 100, 350 / 100 gives 3, plus 1, plus 1 for the rest, so 5. Position 5 would be
    // 500 and is capped to 450.
    std::int64_t positions = span / step + 1 + (span % step != 0 ? 1 : 0);
    // A max raise below the minimum makes the span negative; the slider still gets one position.
    return static_cast<int>(std::clamp<std::int64_t>(positions, 1, INT_MAX));
}

std::int64_t sliderPositionToAmount(const CStakeFacts& facts, int position) {
    const std::int64_t step = sliderStakeStep(facts, false);
    const std::int64_t base = facts.betAvailable ? facts.step : facts.minRaise;
    // Position 1 is the base itself. The 128-bit product cannot overflow for any position and
    // step, and the result is brought into range before it is narrowed.
    const __int128 wide = static_cast<__int128>(base) +
                          static_cast<__int128>(static_cast<std::int64_t>(position) - 1) * step;
    std::int64_t amount = wide > kMax ? kMax : wide < kMin ? kMin : static_cast<std::int64_t>(wide);
    if (amount > facts.stack)
        amount = facts.stack;
    if (amount > facts.maxRaise)
        amount = facts.maxRaise;
    return amount;
}

int sliderPositionForAmount(const CStakeFacts& facts, int sliderMin, int sliderMax,
                            std::int64_t increment) {
    const std::int64_t low = sliderPositionToAmount(facts, sliderMin);
    const std::int64_t high = sliderPositionToAmount(facts, sliderMax);
    // An increment below the first position's amount would give a negative share.
    const std::int64_t t = std::max(increment, low);
    // Both ends can be capped to the same amount, for instance by a short stack; the division
    // below would then be by zero.
    if (high <= low)
        return 1;
    // With ends 1 and 5 standing for 100 and 450, an increment of 275 gives 4 * 175 / 350 = 2, so
    // position 3.
    const double share = static_cast<double>(sliderMax - sliderMin) *
                         (static_cast<double>(t) - static_cast<double>(low)) /
                         (static_cast<double>(high) - static_cast<double>(low));
    return static_cast<int>(
        std::clamp<std::int64_t>(sliderMin + rec::truncToInt64(share), INT_MIN, INT_MAX));
}

std::int64_t potFractionTotal(const CStakeFacts& facts, double fraction) {
    const std::int64_t total =
        add(facts.highestBet, rec::truncToInt64(static_cast<double>(facts.pot) * fraction));
    // The limits apply to what is added now, so the own bet is taken out here and put back at the
    // end. Highest bet 200, pot 400, fraction 0.5 and own bet 50 give a total of 400 and an
    // increment of 350; a stack of 300 cuts that to 300, and 350 is returned.
    std::int64_t increment = subtract(total, facts.ownBet);
    increment = std::max(increment, stakeMinimum(facts));
    increment = std::min(increment, facts.stack);
    return add(facts.ownBet, increment);
}

double presetPotFraction(std::int32_t kind, std::uint32_t percent) {
    switch (kind) {
        case kCashHalf:
            return 0.5;
        case kCashTwoThirds:
            return 0.6666666666666666;
        case kCashThreeQuarters:
            return 0.75;
        case kCashPercent:
            return std::min(percent, kMaxPotPercent) / 100.0;
        default:
            return 0.0;
    }
}

CPresetAmount presetAmount(const CStakeFacts& facts, std::int32_t kind, double bigBlinds,
                           std::uint32_t percent) {
    CPresetAmount out;
    switch (kind) {
        case kCashMin:
            out.amount = stakeMinimum(facts);
            out.enabled = facts.stack >= out.amount;
            break;
        case kCashPot:
            out.amount = add(facts.call, facts.pot);
            out.enabled = facts.stack >= out.amount;
            break;
        case kCashAllIn:
            out.amount = facts.maxRaise;
            // For 'U' the whole stack must fit under max raise; for 'P' the stack does not matter.
            out.enabled =
                facts.potType == 'P' || (facts.potType == 'U' && facts.stack <= facts.maxRaise);
            break;
        case kCashBigBlinds:
            // The multiple of the big blind is a total, so the own bet comes off: 2.5 blinds of
            // 100 with 50 already bet leave 200.
            out.amount = rec::truncToInt64(static_cast<double>(facts.bigBlind) * bigBlinds -
                                           static_cast<double>(facts.ownBet));
            // Judged before the clamping below: a multiple outside the raise range stays disabled
            // even though the amount shown is moved.
            out.enabled = facts.stack >= out.amount && out.amount >= facts.minRaise &&
                          out.amount <= facts.maxRaise;
            break;
        case kCashHalf:
        case kCashTwoThirds:
        case kCashThreeQuarters:
        case kCashPercent:
            out.amount = add(facts.call, rec::truncToInt64(static_cast<double>(facts.pot) *
                                                           presetPotFraction(kind, percent)));
            out.enabled = facts.stack >= out.amount;
            break;
        default:
            // An unknown kind skips the clamping and keeps the defaults, amount 0 and enabled.
            return out;
    }
    out.amount = std::max(out.amount, stakeMinimum(facts));
    // The stack is applied last and so wins over the minimum: with a stack of 80 and a minimum of
    // 100, the minimum preset shows 80 but is disabled.
    out.amount = std::min(out.amount, facts.stack);
    return out;
}

const char* presetCaptionKey(std::int32_t kind, bool anteTable) {
    switch (kind) {
        case kCashMin:
            return "dlg.table.btn-change-cash-min";
        case kCashPot:
            return "dlg.table.btn-change-cash-bank";
        case kCashAllIn:
            return "dlg.table.btn-change-cash-allin";
        case kCashBigBlinds:
            return anteTable ? "dlg.table.btn-change-cash-ante" : "dlg.table.btn-change-cash-bb";
        case kCashHalf:
            return "dlg.table.btn-change-cash-12";
        case kCashTwoThirds:
            return "dlg.table.btn-change-cash-23";
        case kCashThreeQuarters:
            return "dlg.table.btn-change-cash-34";
        case kCashPercent:
            return "dlg.table.btn-change-cash-percent";
        default:
            return "";
    }
}

}  // namespace Zevaz::forms
