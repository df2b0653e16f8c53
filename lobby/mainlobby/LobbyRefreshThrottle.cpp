/*
 * Spaces refresh passes by the time since the last one; wait() just answers, and its caller must
 * report each pass through passed(), which starts the next interval.
 */
#include "lobby/mainlobby/LobbyRefreshThrottle.h"

#include <utility>

#include "base/system/SteadyClock.h"

namespace Zevaz::forms {

namespace {

// Far enough back that the first pass is never held.
constexpr std::int64_t kLongAgoMs = 24LL * 3600 * 1000;

}  // namespace

CLobbyRefreshThrottle::CLobbyRefreshThrottle()
    : m_now(steadyNowMs), m_last(steadyNowMs() - kLongAgoMs) {}

std::int64_t CLobbyRefreshThrottle::wait(bool forced) const {
    const std::int64_t since = m_now() - m_last;
    // 180 ms after a pass the answer is 320.
    return forced || since >= kIntervalMs ? 0 : kIntervalMs - since;
}

void CLobbyRefreshThrottle::passed() {
    m_last = m_now();
    ++m_passes;
}

void CLobbyRefreshThrottle::restart() {
    m_last = m_now() - kLongAgoMs;
}

}  // namespace Zevaz::forms
