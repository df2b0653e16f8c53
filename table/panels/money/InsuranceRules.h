#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// Seconds left of an offer: timeout minus the time since the start mark (milliseconds).
double insuranceTimeLeft(std::int64_t startMs, std::int64_t nowMs, std::uint32_t timeout);
// The whole seconds shown: never below 0.
std::int32_t insuranceCountdown(double timeLeft);
// Odds in the general notation with six significant digits ("1.5", "30", "-1").
kel::base::CStringUtf8 insuranceOddsText(double odds);

// The insurable amounts behind the full panel's slider: about twenty round steps from 0 up to
// pot ÷ odds (or max when that is smaller), always ending on that cap. Empty for no outs,
// odds of 0 or below, or a cap of 0 or below. The step is at least one minor unit and the
// ladder holds at most kMaxLadderEntries entries.
constexpr std::size_t kMaxLadderEntries = 1000;
std::vector<std::int64_t> insuranceLadder(std::int64_t pot, std::int64_t max, double odds,
                                          std::size_t outs, std::int64_t minorUnitsPerUnit);
// amount × odds, truncated; 0 for odds of 0 or below.
std::int64_t insurancePayout(std::int64_t amount, double odds);
// A seat's chance to win as a whole percentage.
float insuranceWinPercent(float win);
// That percentage as text ("67" for 0.6667).
kel::base::CStringUtf8 insuranceWinPercentText(float win);

}  // namespace Zevaz::forms
