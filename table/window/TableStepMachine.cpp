#include "table/window/TableStepMachine.h"

#include <exception>
#include <utility>

#include "base/logging/Logger.h"
#include "game/events/AnimationEvent.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

namespace {

constexpr std::int32_t kNotPaused = 'N';

kel::base::logging::CLogger s_log("Client.TableBase");

// The next step of the history; false at its end. A step whose event cannot be applied to the
// stored state before it (updates doubled or lost on the way make a payout exceed the pot)
// would fail the same way on every walk, and the table would stay on it while the room deals
// on: it is said once, and the walk goes on from the newest stored state instead. When the
// store holds none, the window asks the server for the table again.
bool fetchStep(CGameDataHelperBase& helper, ITableStepRules& rules) {
    try {
        return helper.stepForward();
    } catch (const std::exception& e) {
        const std::uint32_t table = helper.tableInfo.tableId;
        if (helper.skipUnplayableStep(rules.newestGameKey())) {
            KEL_LOG_WARN(s_log, "table ", table, ": cannot show ", e.what(),
                         "; going on from the stored state at entry ",
                         helper.historyCursor.stateIndex, " of game ",
                         helper.historyCursor.gameKey);
            // At a stored state: the step replays no event.
            return helper.stepForward();
        }
        KEL_LOG_WARN(s_log, "table ", table, ": cannot show ", e.what(),
                     "; no stored state to go on from, asking for the table again");
        rules.requestTableAgain();
        return false;
    }
}

}  // namespace

bool moveToNextStep(CGameDataHelperBase& helper, ITableStepRules& rules, ITableStepDrawing& drawing,
                    bool force, int stepLimit) {
    if (rules.isSceneAnimating())
        return false;
    const std::int32_t previousPause = helper.drawingState->tablePauseType;
    const std::int32_t previousTableState = helper.drawingState->tableState;
    const std::uint32_t previousGameId = helper.drawingState->gameId;
    bool stepped = false;
    bool stopped = false;  // at the end of what can be shown: the scene rebuilds its items
    // Asked once: a walk that animates ends at its first animation, and the next walk asks
    // again; one that catches up goes to the end of the stored history.
    const bool atOnce = rules.isBehindTheRoom();
    bool more = false;
    for (int taken = 0;; ++taken) {
        if (taken == stepLimit) {
            // The rest waits for the event loop's next turn; what was reached shows now.
            drawing.parseGraphicData(true);
            more = true;
            break;
        }
        if (!fetchStep(helper, rules)) {
            const std::uint32_t newest = rules.newestGameKey();
            if (newest == 0 || newest == helper.historyCursor.gameKey) {
                drawing.parseGraphicData(true);
                break;
            }
            helper.resetCursorToStart(newest);
            continue;
        }
        const CAnimationEvent& event = helper.step.event;
        // A replay shows one hand: a step back to waiting after the hand is not taken.
        if (helper.replayMode && previousTableState > 0 && helper.step.stateAfter &&
            helper.step.stateAfter->tableState == 0)
            continue;
        rules.beforeStep();
        helper.showStepEventState();
        drawing.parseGraphicData(false);
        const CClientGameStateBase& current = *helper.drawingState;
        const bool animate =
            current.tablePauseType == kNotPaused || !force || previousPause == kNotPaused;
        if ((helper.replayMode && current.tableState == 3) || event.type == anim::kEndData) {
            helper.showStepAfterState();
            drawing.parseGraphicData(false);
            const std::uint32_t newest = rules.newestGameKey();
            if (rules.canLoadNextGame() && newest != 0 && newest != helper.historyCursor.gameKey) {
                drawing.parseGraphicData(false);
                helper.resetCursorToStart(newest);
                continue;
            }
            stopped = true;
            break;
        }
        if (event.type == anim::kEndState && rules.isStepByStep() && animate) {
            helper.showStepAfterState();
            drawing.parseGraphicData(false);
            stopped = true;
            break;
        }
        if (animate) {
            if (!drawing.handleInstantEvent(current, event)) {
                if (atOnce)
                    drawing.showEventAtOnce(event);
                else
                    drawing.prepareAnimation(event);
            }
            if (rules.isSceneAnimating())
                break;  // the end state stays pending until the group has finished
            stepped = true;
        }
        helper.showStepAfterState();
        drawing.parseGraphicData(false);
    }
    if (stopped)
        drawing.rebuildItems();
    const std::uint32_t gameId = helper.drawingState->gameId;
    drawing.onDrawingGameStateChanged(previousGameId == 0 && gameId != 0);
    if (stepped)
        drawing.onStepped();
    return more;
}

namespace {

constexpr std::int32_t kDeclineStraddle = 26;

std::pair<int, int>* seatEntry(CGameDataHelperBase& helper, std::int64_t seat) {
    if (seat < 0 || static_cast<std::uint64_t>(seat) >= helper.seatActionMarks.size())
        return nullptr;
    return &helper.seatActionMarks[static_cast<std::size_t>(seat)];
}

}  // namespace

bool showSeatActions(CGameDataHelperBase& helper, ITableSeatTexts& view,
                     const CAnimationEvent& event) {
    if (event.seatIdx == kNoSeat)
        return false;
    const auto apply = [&](std::int64_t seat, std::int64_t action, std::int64_t count) {
        std::pair<int, int>* entry = seatEntry(helper, seat);
        if (!entry)
            return;  // a seat the table does not have
        *entry = {static_cast<int>(action), 0};
        if (action == kDeclineStraddle)
            return;
        view.showSeatAction(static_cast<std::uint32_t>(seat), static_cast<std::int32_t>(action),
                            count);
        if (action != 0)
            view.showSeatName(static_cast<std::uint32_t>(seat), false);
    };
    // A draw's amount is the number of cards changed: the seat says how many.
    apply(event.seatIdx, event.action, event.action == forms::pa::kDiscard ? event.funds : 0);
    for (std::size_t i = 0; i + 1 < event.extraValues.size(); i += 4)
        apply(event.extraValues[i + 1], event.extraValues[i], 0);
    return event.action != kDeclineStraddle;
}

bool ageSeatActions(CGameDataHelperBase& helper, ITableSeatTexts& view) {
    bool anyShown = false;
    for (std::size_t seat = 0; seat < helper.seatActionMarks.size(); ++seat) {
        std::pair<int, int>& entry = helper.seatActionMarks[seat];
        if (entry.first == 0)
            continue;
        entry.second += kSeatActionTickMs;
        if (entry.second < kSeatActionShownMs) {
            anyShown = true;
            continue;
        }
        entry.first = 0;
        const auto index = static_cast<std::uint32_t>(seat);
        view.showSeatAction(index, 0, 0);
        view.showSeatName(index, true);
        if (!view.isSceneAnimating())
            view.redrawSeat(index);
    }
    if (!view.isSceneAnimating())
        view.redrawSeatCards();
    return anyShown;
}

bool clearSeatAction(CGameDataHelperBase& helper, ITableSeatTexts& view,
                     const CClientGameStateBase& state, std::uint32_t seat, bool force) {
    std::pair<int, int>* entry = seatEntry(helper, seat);
    if (!entry || entry->first == 0)
        return false;
    if (!force && state.tableState != 0 && actionStaysForTheHand(entry->first))
        return false;
    *entry = {0, 0};
    view.showSeatAction(seat, 0, 0);
    view.showSeatName(seat, true);
    if (!view.isSceneAnimating())
        view.redrawSeat(seat);
    return true;
}

bool clearSeatActionsForNewRound(CGameDataHelperBase& helper, ITableSeatTexts& view, bool newGame,
                                 bool force) {
    CClientGameStateBase latest;
    if (helper.replayMode || !helper.copyLatestState(latest))
        latest = *helper.drawingState;
    if (!force && !newGame && latest.tableState != 0 && latest.tableState != 1)
        return false;
    bool cleared = false;
    for (std::size_t seat = 0; seat < helper.seatActionMarks.size(); ++seat)
        cleared |= clearSeatAction(helper, view, latest, static_cast<std::uint32_t>(seat),
                                   newGame || force);
    if (cleared && !view.isSceneAnimating())
        view.redrawSeatCards();
    return cleared;
}

}  // namespace Zevaz::gui
