#pragma once

#include <chrono>
#include <cstdint>

namespace Zevaz {

// Milliseconds of the steady clock, for measuring spans: only differences between two readings
// mean anything, and they never jump with the wall clock.
inline std::int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace Zevaz
