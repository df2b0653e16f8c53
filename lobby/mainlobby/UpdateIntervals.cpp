/*
 * Turns a configured number of seconds into milliseconds, clamping it first: 0 gives 1000, and
 * 100000 gives 86400000, which fits an int.
 */
#include "lobby/mainlobby/UpdateIntervals.h"

#include <algorithm>
#include <exception>

#include "config/MiniConfig.h"

namespace Zevaz::forms {

int listUpdateIntervalMs(const CMiniConfig& config, const char* name) {
    constexpr int kDefaultSeconds = 30;
    try {
        return 1000 * std::clamp(config.getInt(name, kDefaultSeconds), 1, 24 * 3600);
    } catch (const std::exception&) {
        return 1000 * kDefaultSeconds;
    }
}

}  // namespace Zevaz::forms
