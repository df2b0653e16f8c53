#pragma once

#include <cstdint>
#include <functional>

namespace Zevaz::forms {

// How often the lobby runs a full refresh pass: at most one every half second, unless the
// pass is forced (the player's own doing). Counts the passes. GUI thread only.
class CLobbyRefreshThrottle {
public:
    static constexpr std::int64_t kIntervalMs = 500;

    CLobbyRefreshThrottle();

    // How long a pass asked now waits (ms); 0: it runs now.
    std::int64_t wait(bool forced) const;
    // A pass ran now.
    void passed();
    // The next pass runs at once.
    void restart();
    // Full passes so far.
    int passes() const { return m_passes; }
    // The clock the throttle reads (ms); tests give their own.
    void setClock(std::function<std::int64_t()> clock) { m_now = std::move(clock); }

private:
    std::function<std::int64_t()> m_now;
    std::int64_t m_last;
    int m_passes = 0;
};

}  // namespace Zevaz::forms
