#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The anti-bot prompt's codes: four digits, the first never 0 (1000 to 9999), from a
// generator of the prompt's own so that nothing else in the process can predict or reseed it.
class CAntiBotCodeGenerator {
public:
    CAntiBotCodeGenerator();  // seeded from the system's random device
    explicit CAntiBotCodeGenerator(std::uint32_t seed);

    std::uint32_t next();

private:
    std::mt19937 m_engine;
};

// The countdown of a prompt: whole seconds shown so far, in milliseconds, and what is left.
constexpr std::uint32_t kAntiBotTimeoutMs = 15000;
std::uint32_t antiBotElapsedMs(std::int64_t startMs, std::int64_t nowMs);
bool antiBotTimedOut(std::uint32_t elapsedMs);
std::uint32_t antiBotSecondsLeft(std::uint32_t elapsedMs);

// The typed text is the code exactly (no blanks, no leading zeros).
bool antiBotCodeMatches(const kel::base::CStringUtf8& typed, std::uint32_t code);

// The clock of the countdown in milliseconds; the steady clock unless a test replaces it.
using AntiBotClock = std::function<std::int64_t()>;
AntiBotClock steadyAntiBotClock();

}  // namespace Zevaz::forms
