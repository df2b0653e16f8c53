/*
 * Makes the prompt's four-digit codes, compares typed text with them and does the countdown
 * arithmetic. Elapsed time is cut to whole seconds first, and the timeout test and the seconds
 * left are both derived from that value.
 */
#include "table/panels/info/AntiBotCode.h"

#include <string>

#include "base/system/SteadyClock.h"

namespace Zevaz::forms {

CAntiBotCodeGenerator::CAntiBotCodeGenerator() : m_engine(std::random_device{}()) {}

CAntiBotCodeGenerator::CAntiBotCodeGenerator(std::uint32_t seed) : m_engine(seed) {}

std::uint32_t CAntiBotCodeGenerator::next() {
    std::uniform_int_distribution<std::uint32_t> digits(0, 9);
    std::uint32_t code = 0;
    for (int position = 0; position < 4; ++position) {
        std::uint32_t digit = digits(m_engine);
        // Only the first digit is drawn again on 0: draws of 0, 7, 0, 3, 5 give 7035.
        while (position == 0 && digit == 0)
            digit = digits(m_engine);
        code = code * 10 + digit;
    }
    return code;
}

std::uint32_t antiBotElapsedMs(std::int64_t startMs, std::int64_t nowMs) {
    // From 1000 to 4700 gives 3000, which leaves 12 seconds. A clock at or before the start gives
    // 0, and the cap is applied in 64 bits, before the narrowing cast.
    const std::int64_t seconds = nowMs > startMs ? (nowMs - startMs) / 1000 : 0;
    return seconds >= kAntiBotTimeoutMs / 1000 ? kAntiBotTimeoutMs
                                               : static_cast<std::uint32_t>(seconds * 1000);
}

bool antiBotTimedOut(std::uint32_t elapsedMs) {
    return elapsedMs >= kAntiBotTimeoutMs;
}

std::uint32_t antiBotSecondsLeft(std::uint32_t elapsedMs) {
    return antiBotTimedOut(elapsedMs) ? 0 : (kAntiBotTimeoutMs - elapsedMs) / 1000;
}

bool antiBotCodeMatches(const kel::base::CStringUtf8& typed, std::uint32_t code) {
    return std::string(typed.c_str(), typed.byteSize()) == std::to_string(code);
}

AntiBotClock steadyAntiBotClock() {
    return steadyNowMs;
}

}  // namespace Zevaz::forms
