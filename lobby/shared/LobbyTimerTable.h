#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Zevaz::forms {

// The ids of the lobbies' periodic work on their windows' timers.
struct LobbyTimerIds {
    // The selected row's details, asked a moment after the selection settles: the lists' own.
    static constexpr int kSelection = 2000;
    // The shown list asked of the room again.
    static constexpr int kLists = 2001;
    // The room's clock in the status strip, every second.
    static constexpr int kClock = 2002;
    // The room's statistics asked again (single-shot, started by their reply).
    static constexpr int kStats = 2003;
    // The throttled full refresh of the main lobby's lists.
    static constexpr int kRefresh = 2004;
    // The status bar's word that the player is logged in again, taken back (single-shot).
    static constexpr int kSessionNotice = 2005;
};

// A window's timers as a table: each id's work is given once, where the window is made, and a
// firing timer runs it. GUI thread only.
class CLobbyTimerTable {
public:
    // The work of the timer; a second handler for an id replaces the first.
    void on(int timerId, std::function<void()> handler) {
        for (auto& [id, work] : m_handlers)
            if (id == timerId) {
                work = std::move(handler);
                return;
            }
        m_handlers.emplace_back(timerId, std::move(handler));
    }
    // Runs the timer's work; false for a timer the table does not know.
    bool dispatch(int timerId) const {
        for (const auto& [id, work] : m_handlers)
            if (id == timerId) {
                if (work)
                    work();
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_handlers;
};

}  // namespace Zevaz::forms
