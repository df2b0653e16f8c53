// The move clock of a table window.

#include "table/window/TableMoveClock.h"

#include <algorithm>

#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {}  // namespace

// A window without a scene counts as not animating, so callers that go on to draw test the scene
// pointer themselves.
bool CTableMoveClock::isSceneAnimating() const {
    const CTableGraphicsSceneBase* scene = m_links.scene();
    return scene && scene->isAnimating();
}

// The timers are stopped and the waiting note is set to 0 before the null check, so a window
// without game data or graphics is left with no clock ticking. With secRemains 20 and a seat limit
// of 15000 ms, the clock starts at 15000; outside table states 1 and 2 it is 0. The product is
// taken in 64 bits so that a large secRemains cannot overflow.
bool CTableMoveClock::restart(const CClientGameStateBase& state) {
    CGameDataHelperBase* helper = m_links.gameData();
    CTableGraphicsDataBase* graphics = m_links.graphics();
    m_links.runTimers(false);
    m_links.tellTimeLeft(0);
    if (!helper || !graphics)
        return false;
    // Counted from when the room sent the seconds.
    const std::int64_t moveMs =
        state.tableState == 1 || state.tableState == 2
            ? std::min<std::int64_t>(static_cast<std::int64_t>(state.secRemains) * 1000,
                                     helper->moveTimeMs())
            : 0;
    // A held clock keeps the time it showed: a state drawn meanwhile is older than the pause.
    const bool held = helper->moveClockHeld;
    if (!held) {
        helper->timeTotalMs = helper->timeLeftMs = moveMs > 0 ? static_cast<int>(moveMs) : 0;
        if (moveMs > 0)
            helper->restartMoveTimerFrom(state.receivedSteady);
    }
    const bool wasBlinking = graphics->activeSeatBlinkOn;
    // A held clock also leaves both timers stopped and the blink off, whatever time the seat still
    // shows.
    if (!held && state.activeIdx != kNoSeat && helper->remainingMoveTimeMs(state.activeIdx) > 0) {
        graphics->activeSeatBlinkOn = true;
        m_links.runTimers(true);
    } else {
        graphics->activeSeatBlinkOn = false;
    }
    return wasBlinking != graphics->activeSeatBlinkOn;
}

void CTableMoveClock::onTick() {
    CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return;
    helper->updateTimeLeft();
    const std::uint32_t active = helper->drawingState->activeIdx;
    // An active index beyond the drawn seats gives no time left, so the tick goes on to the
    // time-up branch and stops the timers.
    const bool hasActive = active < helper->drawingState->seats.size();
    const int left = hasActive ? helper->remainingMoveTimeMs(active) : 0;
    if (helper->isClientSeat(active))
        m_links.tellTimeLeft(left);
    if (left <= 0 && hasActive && helper->drawingState->secTimeBank > 0 &&
        (helper->drawingState->seatAt(active).flags & seat_flags::kAutoTimeBank) != 0) {
        // The seat's time bank starts by itself: its clock runs on from the bank, in the
        // drawn state and in the step still to be drawn.
        helper->detachDrawingState()->startTimeBank();
        if (helper->step.stateAfter)
            helper->detachStepAfterState()->startTimeBank();
        m_links.stateChanged();
        // Leaves before the time-up branch: the bank has prolonged the turn, so no follower may
        // hear that it ended.
        return;
    }
    if (left <= 0) {
        // Stopped before anyone is told, so a box or nested event loop opened by a handler cannot
        // bring a second time-up for the same turn.
        m_links.runTimers(false);
        if (CTableGraphicsDataBase* graphics = m_links.graphics())
            graphics->activeSeatBlinkOn = false;
        helper->timeTotalMs = helper->timeLeftMs = 0;
        helper->restartMoveTimer();
        // Walks a copy, because a follower may change the list from inside its call; such a change
        // counts from the next time-up on.
        for (ITableMoveTimeUp* follower : std::vector<ITableMoveTimeUp*>(m_timeUp))
            follower->onMoveTimeUp();
        // After false the window may be gone, and this clock with it, so nothing here may be
        // touched any more. The test must stay first in the condition.
        if (!m_links.timeExpired() || !m_links.gameData())
            return;
    } else if (CTableGraphicsDataBase* graphics = m_links.graphics()) {
        // The blink changes on each tick, so a full on and off cycle takes two ticks, 1000 ms.
        graphics->activeSeatBlinkOn = !graphics->activeSeatBlinkOn;
    }
    redrawActingSeatAndClocks();
}

// Moves the bars only. The end of the time is noticed by onTick, which may come up to one 500 ms
// tick later.
void CTableMoveClock::onSmoothTick() {
    CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return;
    helper->updateTimeLeft();
    redrawClocks();
}

void CTableMoveClock::redrawActingSeatAndClocks() {
    CGameDataHelperBase* helper = m_links.gameData();
    CTableGraphicsDataBase* graphics = m_links.graphics();
    CTableGraphicsSceneBase* scene = m_links.scene();
    if (isSceneAnimating() || !scene || !graphics || !helper)
        return;
    if (m_links.minimized()) {
        m_behind = true;
        return;
    }
    const std::uint32_t active = helper->drawingState->activeIdx;
    if (active < helper->drawingState->seats.size() && helper->remainingMoveTimeMs(active) > 0) {
        m_links.redrawSeat(active);
    } else {
        // With nobody's time running the seat that was acting is not singled out, so every seat is
        // drawn again and no old blink stays behind.
        for (int seat = 0; seat < graphics->seatCount(); ++seat)
            scene->updateSeat(seat, true);
    }
    redrawClocks();
}

void CTableMoveClock::redrawClocks() {
    CTableGraphicsSceneBase* scene = m_links.scene();
    if (isSceneAnimating() || !scene)
        return;
    // Nobody sees a minimised table: its clocks and blink are drawn as it comes back.
    if (m_links.minimized()) {
        m_behind = true;
        return;
    }
    scene->updateAllSeatTimeBars();
    scene->updateCommonTimeBar();
}

void CTableMoveClock::onWindowStateChanged() {
    if (!m_behind || m_links.minimized())
        return;
    // Cleared before drawing, since the redraw sets it again if it finds the window minimised.
    m_behind = false;
    if (CGameDataHelperBase* helper = m_links.gameData())
        helper->updateTimeLeft();
    redrawActingSeatAndClocks();
}

}  // namespace Zevaz::gui
