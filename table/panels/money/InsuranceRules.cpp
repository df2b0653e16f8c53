/*
 * Turns the raw figures of an insurance offer into what a panel shows: whole seconds left, the
 * amounts to choose from, payouts and texts. The functions share no state. insuranceCountdown is
 * fed the result of insuranceTimeLeft, and insuranceWinPercentText formats the number that
 * insuranceWinPercent rounds.
 */
#include "table/panels/money/InsuranceRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "protocol/records/RecordMath.h"

namespace Zevaz::forms {

double insuranceTimeLeft(std::int64_t startMs, std::int64_t nowMs, std::uint32_t timeout) {
    return static_cast<double>(timeout) - static_cast<double>(nowMs - startMs) / 1000.0;
}

std::int32_t insuranceCountdown(double timeLeft) {
    // Written as a negated comparison so that NaN also gives 0. Past it, 7.9 is shown as 7, and
    // the cap below keeps the cast within 32 bits.
    if (!(timeLeft > 0.0))
        return 0;
    return static_cast<std::int32_t>(std::min(timeLeft, 2147483647.0));
}

kel::base::CStringUtf8 insuranceOddsText(double odds) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", odds);
    return text;
}

std::vector<std::int64_t> insuranceLadder(std::int64_t pot, std::int64_t max, double odds,
                                          std::size_t outs, std::int64_t minorUnitsPerUnit) {
    std::vector<std::int64_t> ladder;
    const float odds32 = static_cast<float>(odds);
    if (outs == 0 || !(odds32 > 0.0f))
        return ladder;
    std::int64_t cap = rec::truncToInt64(static_cast<double>(static_cast<float>(pot) / odds32));
    if (cap >= max)
        cap = max;
    if (cap <= 0)
        return ladder;
    const double unit = static_cast<double>(std::max<std::int64_t>(minorUnitsPerUnit, 1));
    // A cap of 1000 with 100 minor units per unit gives x = 0.5, so units is 1 and the step 100:
    // 0, 100 and so on to 900, then 1000.
    const double x = static_cast<double>(cap) / 20.0 / unit;
    const double units = x < 0.1 ? 0.1 : x < 1.0 ? 1.0 : std::round(x);
    // At least one minor unit, and no more than the entry limit allows.
    double step = std::max(units * unit, 1.0);
    step = std::max(step, static_cast<double>(cap) / static_cast<double>(kMaxLadderEntries - 1));
    std::int64_t a = 0;
    // The loop stops one entry short of the limit, which leaves room for the cap itself.
    do {
        ladder.push_back(a);
        a = rec::truncToInt64(static_cast<double>(a) + step);
    } while (a < cap && ladder.size() < kMaxLadderEntries - 1);
    if (cap > ladder.back())
        ladder.push_back(cap);
    return ladder;
}

std::int64_t insurancePayout(std::int64_t amount, double odds) {
    if (!(odds > 0.0))
        return 0;
    return rec::truncToInt64(static_cast<double>(amount) * odds);
}

float insuranceWinPercent(float win) {
    return std::round(win * 100.0f);
}

kel::base::CStringUtf8 insuranceWinPercentText(float win) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.13g", static_cast<double>(insuranceWinPercent(win)));
    return text;
}

}  // namespace Zevaz::forms
