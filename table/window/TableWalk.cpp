#include "table/window/TableWalk.h"

#include <QScopedValueRollback>

#include <exception>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "controls/timers/Timers.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableBinding.h"
#include "table/window/TableLabels.h"
#include "table/window/TableMoveClock.h"
#include "table/window/TableSeatAvatars.h"
#include "table/window/TableSeatsBridge.h"
#include "table/window/TableSounds.h"
#include "table/window/TableStepMachine.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");

// Three times the longest server pause a batch may play.
constexpr std::int64_t kHeldWalkLoggedMs = 3 * CTableGraphicsSceneBase::kMaxPauseMs;
constexpr int kWinSound = 5;
// A player action's sound is this plus the action code.
constexpr int kFirstActionSound = 12;
// The room's request of a player's action at the table.
constexpr int kPlayExRequest = 307;

}  // namespace

CTableWalk::CTableWalk(Reach reach) : m_reach(reach) {}

bool CTableWalk::isSceneAnimating() const {
    return m_reach.table.isSceneAnimating();
}

void CTableWalk::refreshScene() {
    if (CTableGraphicsSceneBase* scene = m_reach.table.scene(); scene && !scene->isAnimating())
        scene->refresh(false);
}

// The walk's sounds are heard while the window is, and not for what is drawn at once (a table
// behind the room draws a burst of moves, and a burst of sounds is noise).
void CTableWalk::playSound(int sound) {
    if (!m_drawingAtOnce && m_reach.sounds.audible())
        m_reach.sounds.play(sound);
}

// ---- the steps --------------------------------------------------------------------------

void CTableWalk::beforeStep() {
    if (m_followers.stepStart)
        m_followers.stepStart->beforeStep();
}

bool CTableWalk::isStepByStep() const {
    return m_followers.pace && m_followers.pace->isStepByStep();
}

bool CTableWalk::canLoadNextGame() const {
    return !m_followers.pace || m_followers.pace->canLoadNextGame();
}

void CTableWalk::requestTableAgain() {
    if (m_followers.refetch)
        m_followers.refetch->requestTableAgain();
}

void CTableWalk::parseGraphicData(bool redraw) {
    m_reach.seats.parseGraphicData(redraw);
}

void CTableWalk::rebuildItems() {
    if (CTableGraphicsSceneBase* scene = m_reach.table.scene())
        scene->refresh(false);
}

void CTableWalk::moveToNextStep(bool force) {
    CGameDataHelperBase* helper = m_reach.table.gameData();
    if (!helper)
        return;
    // A batch runs at most a server pause and a few short moves: one that holds the walk far
    // longer never reported its end, and the table stops following the room. Said once in the
    // log, which is all there is to tell it by afterwards.
    const CTableGraphicsSceneBase* scene = m_reach.table.scene();
    const std::int64_t heldMs = scene ? scene->animatingForMs() : 0;
    if (heldMs > kHeldWalkLoggedMs && !m_heldWalkLogged) {
        m_heldWalkLogged = true;
        KEL_LOG_WARN(s_log, "moveToNextStep: the walk of table ", m_reach.table.table().tableId,
                     " has waited ", heldMs, " ms for the end of an animation batch");
    } else if (heldMs == 0) {
        m_heldWalkLogged = false;
    }
    // Behind the room the batch in flight is cut short (its end state applied), and the walk
    // draws what waits at once.
    // Nothing a step throws leaves the walk: it is said in the log, and the next walk tries
    // again.
    bool more = false;
    try {
        if (isSceneAnimating() && isBehindTheRoom())
            stopAnimations(false);
        more = gui::moveToNextStep(*helper, *this, *this, force);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "moveToNextStep: ", e.what());
    }
    if (!more || m_continuationPosted)
        return;
    m_continuationPosted = true;
    m_reach.host.runLater([this, force] {
        m_continuationPosted = false;
        moveToNextStep(force);
    });
}

bool CTableWalk::isBehindTheRoom() const {
    const CGameDataHelperBase* helper = m_reach.table.gameData();
    return helper && !m_reach.table.replay() && helper->isBehindTheRoom(newestGameKey());
}

std::uint32_t CTableWalk::newestGameKey() const {
    const cdm::CTablesStore* tables = m_reach.table.modelParts().tablesStore;
    if (!tables)
        return 0;
    return tables->findGameKey(m_reach.table.table().tableId, m_reach.table.entry(), false);
}

void CTableWalk::onGroupFinished() {
    CGameDataHelperBase* helper = m_reach.table.gameData();
    if (!helper)
        return;
    helper->showStepAfterState();
    parseGraphicData(true);
    moveToNextStep(false);
}

void CTableWalk::stopAnimations(bool clearSeatActions) {
    bool changed = false;
    CTableGraphicsSceneBase* scene = m_reach.table.scene();
    if (scene && scene->isAnimating()) {
        scene->stopAnimation();
        changed = true;
    }
    if (clearSeatActions) {
        changed |= m_reach.seats.actionsShown();
        m_reach.timers.killTimer(kSeatActionsTimer);
        m_reach.seats.setActionsShown(false);
    }
    CGameDataHelperBase* helper = m_reach.table.gameData();
    if (helper && helper->showingEventState)
        helper->showStepAfterState();
    if (changed && m_reach.table.scene() && m_reach.table.graphics()) {
        parseGraphicData(true);
        onDrawingGameStateChanged(false);
    }
}

bool CTableWalk::handleInstantEvent(const CClientGameStateBase& /*state*/,
                                    const CAnimationEvent& event) {
    switch (event.type) {
        case anim::kPlayerWin: {
            CTableGraphicsDataBase* graphics = m_reach.table.graphics();
            if (graphics && event.seatIdx < static_cast<std::uint32_t>(graphics->seatCount()))
                graphics->setWinningCombinationSeat(static_cast<int>(event.seatIdx), true);
            CGameDataHelperBase* helper = m_reach.table.gameData();
            if (helper && helper->isClientSeat(event.seatIdx)) {
                helper->clientWon = true;
                m_reach.timers.setTimer(kWinHighlightTimer, kWinHighlightMs, true);
                playSound(kWinSound);
            }
            return false;
        }
        case anim::kHighlightSeat:
        case anim::kMarkSeat:
            m_reach.seats.markSeats(event);
            return true;
        case anim::kChangeBet:
        case anim::kChangeAnte:
        case anim::kPlayerShowCards:
            return true;
        default:
            return false;
    }
}

void CTableWalk::prepareAnimation(const CAnimationEvent& event) {
    const CClientGameStateBase& state = *m_reach.table.gameData()->drawingState;
    const CTableGraphicsDataBase* graphics = m_reach.table.graphics();
    if (!graphics || static_cast<int>(state.seats.size()) != graphics->seatCount()) {
        KEL_LOG_ERROR(s_log, "table ", m_reach.table.table().tableId,
                      ": an animation of the state not drawn");
        return;
    }
    // The state drawn may seat the player (the walk went on from his sit-down): the seats turn
    // before the animation is made, as it moves things between their places.
    m_reach.seats.updateSeatRotation(state);
    if (event.type == anim::kCardToWidow)
        m_reach.seats.clientCardsToWidow(event);
    // The cards' and chips' sounds go with their animations: with the Animation option off
    // they stay silent (the seats' action sounds still play).
    if (event.type == anim::kPlayerAction)
        onSeatActions(event);
    else if (m_reach.options.option(goAnimation))
        playSound(animationSound(event.type));
    CTableGraphicsSceneBase* scene = m_reach.table.scene();
    if (m_reach.host.animationEnabled() && scene && !m_drawingAtOnce)
        scene->playAnimations(event);
}

void CTableWalk::showEventAtOnce(const CAnimationEvent& event) {
    const QScopedValueRollback<bool> atOnce(m_drawingAtOnce, true);
    prepareAnimation(event);
}

void CTableWalk::onSeatActions(const CAnimationEvent& event) {
    if (showSeatActions(*m_reach.table.gameData(), m_reach.seats, event)) {
        m_reach.timers.setTimer(kSeatActionsTimer, kSeatActionTickMs, true);
        m_reach.seats.setActionsShown(true);
        playSound(kFirstActionSound + event.action);
    }
    for (ITablePlayerActions* follower : m_followers.playerActions)
        follower->onPlayerActions(event);
}

void CTableWalk::onGameOrRoundStarted(bool newGame) {
    if (CGameDataHelperBase* helper = m_reach.table.gameData())
        clearSeatActionsForNewRound(*helper, m_reach.seats, newGame, false);
}

void CTableWalk::onGameWaitStarted() {
    if (CGameDataHelperBase* helper = m_reach.table.gameData())
        clearSeatActionsForNewRound(*helper, m_reach.seats, false, true);
    for (ITableGameWait* follower : std::vector<ITableGameWait*>(m_followers.gameWait))
        follower->onGameWaitStarted();
}

void CTableWalk::onStepped() {
    const CGameDataHelperBase* helper = m_reach.table.gameData();
    if (!m_reach.host.windowExists() || !helper)
        return;
    m_reach.labels.clearPause();
    const CClientGameStateBase& state = *helper->drawingState;
    const CTableInfoPermanent& table = m_reach.table.table();
    const std::int32_t pause = state.tablePauseType;
    const bool fastFoldBreak = cc::isFastFoldTable(table) && (pause == 'K' || pause == 'F');
    if (pause != 'N' && pause != 'x' && !fastFoldBreak) {
        m_reach.labels.showPauseInfo(state);
    } else if (table.club != 0 && state.clientIdx < state.seats.size()) {
        // A club player seated without chips (his seat not kept for him) waits for the club's
        // word on his buy-in: the label says so again after every step.
        const CClientSeat& seat = state.seats[state.clientIdx];
        if ((seat.flags & seat_flags::kReserved) == 0 && seat.stack <= 0)
            m_reach.labels.showPauseInfo(state);
    }
    for (ITableStepped* follower : m_followers.stepped)
        follower->onStepped();
}

void CTableWalk::onDrawingGameStateChanged(bool newHand) {
    drawState(newHand);
    for (ITableStateDrawn* follower : m_followers.stateDrawn)
        follower->onStateDrawn(newHand);
}

void CTableWalk::drawState(bool newHand) {
    const auto& parts = m_reach.table.modelParts();
    CGameDataHelperBase* helper = m_reach.table.gameData();
    const CTableGraphicsDataBase* graphics = m_reach.table.graphics();
    if (!helper || !graphics)
        return;
    if (newHand) {
        m_reach.labels.updateHandNumberTexts();
        m_reach.avatars.updateAllSeatAvatars();
    }
    const CClientGameStateBase& state = *helper->drawingState;
    const CTableInfoPermanent& table = m_reach.table.table();
    cdm::CTablesStore* tables = parts.tablesStore;
    const cdm::IDataModelBasics* model = parts.basics;
    if (static_cast<int>(state.seats.size()) != graphics->seatCount()) {
        KEL_LOG_ERROR(s_log,
                      "onDrawingGameStateChanged: number of seats mismatch, re-create dialog!");
        if (!tables)
            return;
        const CTableInfoPermanent record = tables->getTablePermanentInfo(table.tableId);
        if (record.tableId == table.tableId && record.tableId != 0)
            m_reach.host.reopen(record);
        return;
    }
    // The hand the player was dealt into: his cards of it stay known once his seat no longer
    // shows them (folded, or peeked at).
    if (state.clientIdx < state.seats.size() && !state.seatAt(state.clientIdx).cards.empty())
        helper->clientGameId = static_cast<int>(state.gameId);
    m_reach.host.tellActionTable(helper->isClientInCurrentHand(true));
    m_reach.seats.updateSeatRotation(state);
    if (m_reach.moveClock.restart(state))
        refreshScene();
    if (state.activeIdx == kNoSeat || state.activeIdx >= state.seats.size())
        return;
    if (helper->isClientSeat(state.activeIdx) && model &&
        model->pendingRequests().isRequestPendingWith2(
            kPlayExRequest, table.tableId, "tableId",
            static_cast<std::int32_t>(m_reach.table.entry()), "playerEntryIdx", 2))
        return;  // the player's own action is on its way
    if (clearSeatAction(*helper, m_reach.seats, state, state.activeIdx, true) &&
        !isSceneAnimating()) {
        m_reach.seats.redrawSeat(state.activeIdx);
        m_reach.seats.redrawSeatCards();
    }
}

bool CTableWalk::onTimer(int id) {
    switch (id) {
        case kSeatActionsTimer: {
            CGameDataHelperBase* helper = m_reach.table.gameData();
            if (!helper || !ageSeatActions(*helper, m_reach.seats)) {
                m_reach.timers.killTimer(kSeatActionsTimer);
                m_reach.seats.setActionsShown(false);
            }
            return true;
        }
        case kWinHighlightTimer:
            m_reach.timers.killTimer(kWinHighlightTimer);
            if (CGameDataHelperBase* helper = m_reach.table.gameData())
                helper->clientWon = false;
            refreshScene();
            return true;
        default:
            return false;
    }
}

}  // namespace Zevaz::gui
