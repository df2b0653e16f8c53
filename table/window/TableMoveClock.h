#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Zevaz {
class CClientGameStateBase;
}

namespace Zevaz::gui {

class CGameDataHelperBase;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// The move clock of a table window: the acting seat's time counted down from what the room
// sent, on a half-second tick that blinks the seat and a fine tick that draws the time bars;
// the automatic time bank once the time is out; the clocks of a minimised window drawn as it
// comes back. GUI thread only.
// The acting seat's time ran out: the player's turn is over on screen.
class ITableMoveTimeUp {
public:
    virtual ~ITableMoveTimeUp() = default;
    virtual void onMoveTimeUp() = 0;
};

class CTableMoveClock {
public:
    static constexpr int kTickMs = 500;
    static constexpr int kSmoothTickMs = 50;
    // The window's timers that tick the clock.
    static constexpr int kTimerId = 76938;
    static constexpr int kSmoothTimerId = 76939;

    // What the clock asks of its table window.
    struct Links {
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CTableGraphicsDataBase*()> graphics;
        std::function<CTableGraphicsSceneBase*()> scene;
        std::function<bool()> minimized;
        // Both ticks' timers (on: armed, off: stopped).
        std::function<void(bool on)> runTimers;
        // The application's note of the table waiting for the player with the time left.
        std::function<void(std::int32_t leftMs)> tellTimeLeft;
        // The state drawn changed: the window draws it again.
        std::function<void()> stateChanged;
        // The acting seat's time ran out (the window may go in its handling: false).
        std::function<bool()> timeExpired;
        std::function<void(std::uint32_t seat)> redrawSeat;
    };

    explicit CTableMoveClock(Links links) : m_links(std::move(links)) {}

    // The playing windows add what follows the time running out, and take it back before
    // they go.
    std::vector<ITableMoveTimeUp*>& timeUpFollowers() { return m_timeUp; }

    // A state was drawn: the clock starts from its seconds left while a hand is dealt or
    // shown down, within the seat's own limit; otherwise nobody has move time. True when the
    // acting seat's blink went on or off.
    bool restart(const CClientGameStateBase& state);
    // The half-second tick.
    void onTick();
    // The fine tick.
    void onSmoothTick();
    // The window's state changed: back from minimised, the clocks as they stand now.
    void onWindowStateChanged();

private:
    bool isSceneAnimating() const;
    void redrawActingSeatAndClocks();
    void redrawClocks();

    Links m_links;
    std::vector<ITableMoveTimeUp*> m_timeUp;
    // Ticks went undrawn while the window was minimised.
    bool m_behind = false;
};

}  // namespace Zevaz::gui
