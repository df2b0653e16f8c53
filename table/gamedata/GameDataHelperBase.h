#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "datamodel/games/HistoryCursor.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::gui {

// A private, writable state; the shared ones (CGameStatePtr) are read only.
using CWritableStatePtr = std::shared_ptr<CClientGameStateBase>;

// A table window's view of one table's game in the data model: the state it draws, its
// cursor into the stored history and the step last taken, with the clocks and marks the window
// keeps for a hand. Reads the stores only through the data model's copying accessors and never
// changes a state it shares with the history: it clones the state first. GUI thread only.
class CGameDataHelperBase {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    using WallClock = std::function<std::int64_t()>;  // seconds since 1970

    CGameDataHelperBase(const CTableInfo& table, int entryIdx, cdm::CClientDataModel* model,
                        bool replay);
    virtual ~CGameDataHelperBase();
    CGameDataHelperBase(const CGameDataHelperBase&) = delete;
    CGameDataHelperBase& operator=(const CGameDataHelperBase&) = delete;

    virtual bool hasCardsInPlay() const { return false; }
    virtual bool isClientInHand(const CClientGameStateBase& state, bool strict) const;
    virtual bool isClientInCurrentHand(bool strict) const {
        return isClientInHand(*drawingState, strict);
    }
    virtual void setDrawingState(const CGameStatePtr& state);

    // History and steps.
    bool copyLatestState(CClientGameStateBase& state) const;
    bool copyLatestState(CClientGameStateBase& state, std::uint32_t gameId) const;
    void resetCursorToEnd();
    void resetCursorToStart(std::uint32_t gameId);
    void shiftCursor(int n);
    bool stepForward();
    bool stepBack();
    void showStepEventState();
    void showStepAfterState();
    CGameStatePtr stepBeforeState() const { return step.stateBefore; }
    CGameStatePtr stepEventState() const { return step.stateDuring; }
    CGameStatePtr stepAfterState() const { return step.stateAfter; }
    // Replace the shared pointer by a private clone and return it (writable).
    CWritableStatePtr detachDrawingState() { return detach(drawingState); }
    CWritableStatePtr detachStepAfterState() { return detach(step.stateAfter); }

    void updateTableInfo(const CTableInfo& table);

    // Clocks.
    int moveTimeMs() const;
    int remainingMoveTimeMs(std::uint32_t seat) const;
    int remainingMoveTimeMs(const CClientGameStateBase& state, std::uint32_t seat) const;
    void updateTimeLeft();
    void restartMoveTimer() { timerStart = steadyNow(); }
    int pauseSecondsLeft() const;
    void startPause() { pauseStart = wallNow(); }
    void clearPause() { pauseStart = 0; }

    bool isClientSeat(std::uint32_t seat) const;
    bool isClientToAct() const { return isClientToAct(*drawingState); }
    bool isClientToAct(const CClientGameStateBase& state) const;

    cdm::CClientDataModel* dataModel;
    CTableInfoPermanent tableInfo;
    CGameParameters gameParameters;
    CGameStatePtr drawingState;
    int playerEntryIdx;
    cdm::CHistoryCursor historyCursor;
    cdm::CHistoryStep step;
    bool showingEventState = false;
    bool replayMode;
    bool phoneLayout = false;
    int previousRound = -1;
    int announcedLevel = -1;
    int timeLeftMs = 0;
    int timeTotalMs = 0;
    // Move and pause clocks; the steady clock, so a changed system time does not disturb them.
    SteadyClock steadyNow = [] { return std::chrono::steady_clock::now(); };
    WallClock wallNow;
    std::chrono::steady_clock::time_point timerStart;
    std::int64_t pauseStart = 0;
    bool clientWon = false;
    std::vector<std::pair<int, int>> seatActionMarks;
    bool clientTurn = false;
    int clientGameId = 0;
    bool spinAndGoSitDown = false;

protected:
    CWritableStatePtr detach(CGameStatePtr& state);
    static CWritableStatePtr emptyState(std::size_t seatCount);
};

}  // namespace Zevaz::gui
