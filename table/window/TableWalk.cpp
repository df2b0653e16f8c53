#include "table/window/TableWalk.h"

#include <QScopedValueRollback>

#include "app/manager/TableWindow.h"
#include "base/logging/Logger.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/events/AnimationEvent.h"
#include "game/seats/Seat.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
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

CTableWalk::CTableWalk(Links links) : m_links(std::move(links)) {}

bool CTableWalk::isSceneAnimating() const {
    const CTableGraphicsSceneBase* scene = m_links.scene();
    return scene && scene->isAnimating();
}

void CTableWalk::refreshScene() {
    if (CTableGraphicsSceneBase* scene = m_links.scene(); scene && !scene->isAnimating())
        scene->refresh(false);
}

void CTableWalk::moveToNextStep(bool force) {
    CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return;
    // A batch runs at most a server pause and a few short moves: one that holds the walk far
    // longer never reported its end, and the table stops following the room. Said once in the
    // log, which is all there is to tell it by afterwards.
    const CTableGraphicsSceneBase* scene = m_links.scene();
    const std::int64_t heldMs = scene ? scene->animatingForMs() : 0;
    if (heldMs > kHeldWalkLoggedMs && !m_heldWalkLogged) {
        m_heldWalkLogged = true;
        KEL_LOG_WARN(s_log, "moveToNextStep: the walk of table ", m_links.table->tableId,
                     " has waited ", heldMs, " ms for the end of an animation batch");
    } else if (heldMs == 0) {
        m_heldWalkLogged = false;
    }
    // Behind the room the batch in flight is cut short (its end state applied), and the walk
    // draws what waits at once.
    if (isSceneAnimating() && m_links.view->isBehindTheRoom())
        stopAnimations(false);
    gui::moveToNextStep(*helper, *m_links.view, force);
}

bool CTableWalk::isBehindTheRoom() const {
    const CGameDataHelperBase* helper = m_links.gameData();
    return helper && !m_links.replay() && helper->isBehindTheRoom(m_links.view->newestGameKey());
}

std::uint32_t CTableWalk::newestGameKey() const {
    const cdm::CClientDataModel* model = m_links.model();
    if (!model)
        return 0;
    return model->tablesStore().findGameKey(m_links.table->tableId, m_links.entry(), false);
}

void CTableWalk::onGroupFinished() {
    CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return;
    helper->showStepAfterState();
    m_links.view->parseGraphicData(true);
    moveToNextStep(false);
}

void CTableWalk::stopAnimations(bool clearSeatActions) {
    bool changed = false;
    CTableGraphicsSceneBase* scene = m_links.scene();
    if (scene && scene->isAnimating()) {
        scene->stopAnimation();
        changed = true;
    }
    if (clearSeatActions) {
        changed |= m_seatActionsShown;
        m_links.killTimer(kSeatActionsTimer);
        m_seatActionsShown = false;
    }
    CGameDataHelperBase* helper = m_links.gameData();
    if (helper && helper->showingEventState)
        helper->showStepAfterState();
    if (changed && m_links.scene() && m_links.graphics()) {
        m_links.view->parseGraphicData(true);
        m_links.view->onDrawingGameStateChanged(false);
    }
}

bool CTableWalk::handleInstantEvent(const CAnimationEvent& event) {
    switch (event.type) {
        case anim::kPlayerWin: {
            CTableGraphicsDataBase* graphics = m_links.graphics();
            if (graphics && event.seatIdx < static_cast<std::uint32_t>(graphics->seatCount()))
                graphics->setWinningCombinationSeat(static_cast<int>(event.seatIdx), true);
            CGameDataHelperBase* helper = m_links.gameData();
            if (helper && helper->isClientSeat(event.seatIdx)) {
                helper->clientWon = true;
                m_links.runTimer(kWinHighlightTimer, kWinHighlightMs);
                if (m_links.soundOn())
                    m_links.playSound(kWinSound);
            }
            return false;
        }
        case anim::kHighlightSeat:
        case anim::kMarkSeat:
            m_links.markSeats(event);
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
    const CClientGameStateBase& state = *m_links.gameData()->drawingState;
    const CTableGraphicsDataBase* graphics = m_links.graphics();
    if (!graphics || static_cast<int>(state.seats.size()) != graphics->seatCount()) {
        KEL_LOG_ERROR(s_log, "table ", m_links.table->tableId,
                      ": an animation of the state not drawn");
        return;
    }
    // The state drawn may seat the player (the walk went on from his sit-down): the seats turn
    // before the animation is made, as it moves things between their places.
    m_links.updateSeatRotation(state);
    if (event.type == anim::kCardToWidow)
        m_links.clientCardsToWidow(event);
    // The cards' and chips' sounds go with their animations: with the Animation option off
    // they stay silent (the seats' action sounds still play).
    if (event.type == anim::kPlayerAction)
        m_links.seatActions(event);
    else if (m_links.soundOn() && m_links.animationOption())
        m_links.playSound(animationSound(event.type));
    CTableGraphicsSceneBase* scene = m_links.scene();
    if (m_links.animationEnabled() && scene && !m_drawingAtOnce)
        scene->playAnimations(event);
}

void CTableWalk::showEventAtOnce(const CAnimationEvent& event) {
    const QScopedValueRollback<bool> atOnce(m_drawingAtOnce, true);
    m_links.view->prepareAnimation(event);
}

void CTableWalk::onSeatActions(const CAnimationEvent& event) {
    if (showSeatActions(*m_links.gameData(), *m_links.view, event)) {
        m_links.runTimer(kSeatActionsTimer, kSeatActionTickMs);
        m_seatActionsShown = true;
        if (m_links.soundOn())
            m_links.playSound(kFirstActionSound + event.action);
    }
}

void CTableWalk::onGameOrRoundStarted(bool newGame) {
    if (CGameDataHelperBase* helper = m_links.gameData())
        clearSeatActionsForNewRound(*helper, *m_links.view, newGame, false);
}

void CTableWalk::onGameWaitStarted() {
    if (CGameDataHelperBase* helper = m_links.gameData())
        clearSeatActionsForNewRound(*helper, *m_links.view, false, true);
}

void CTableWalk::onStepped() {
    const CGameDataHelperBase* helper = m_links.gameData();
    if (!m_links.windowExists() || !helper)
        return;
    m_links.clearPause();
    const CClientGameStateBase& state = *helper->drawingState;
    const CTableInfoPermanent& table = *m_links.table;
    const std::int32_t pause = state.tablePauseType;
    const bool fastFoldBreak = cc::isFastFoldTable(table) && (pause == 'K' || pause == 'F');
    if (pause != 'N' && pause != 'x' && !fastFoldBreak) {
        m_links.showPauseInfo(state);
    } else if (table.club != 0 && state.clientIdx < state.seats.size()) {
        // A club player seated without chips (his seat not kept for him) waits for the club's
        // word on his buy-in: the label says so again after every step.
        const CClientSeat& seat = state.seats[state.clientIdx];
        if ((seat.flags & seat_flags::kReserved) == 0 && seat.stack <= 0)
            m_links.showPauseInfo(state);
    }
}

void CTableWalk::onDrawingGameStateChanged(bool newHand) {
    CGameDataHelperBase* helper = m_links.gameData();
    const CTableGraphicsDataBase* graphics = m_links.graphics();
    if (!helper || !graphics)
        return;
    if (newHand)
        m_links.newHandDrawn();
    const CClientGameStateBase& state = *helper->drawingState;
    const CTableInfoPermanent& table = *m_links.table;
    cdm::CClientDataModel* model = m_links.model();
    if (static_cast<int>(state.seats.size()) != graphics->seatCount()) {
        KEL_LOG_ERROR(s_log,
                      "onDrawingGameStateChanged: number of seats mismatch, re-create dialog!");
        if (!model)
            return;
        const CTableInfoPermanent record =
            model->tablesStore().getTablePermanentInfo(table.tableId);
        if (record.tableId == table.tableId && record.tableId != 0)
            m_links.reopen(record);
        return;
    }
    // The hand the player was dealt into: his cards of it stay known once his seat no longer
    // shows them (folded, or peeked at).
    if (state.clientIdx < state.seats.size() && !state.seatAt(state.clientIdx).cards.empty())
        helper->clientGameId = static_cast<int>(state.gameId);
    m_links.tellActionTable(helper->isClientInCurrentHand(true));
    m_links.updateSeatRotation(state);
    if (m_links.restartMoveClock(state))
        refreshScene();
    if (state.activeIdx == kNoSeat || state.activeIdx >= state.seats.size())
        return;
    if (helper->isClientSeat(state.activeIdx) && model &&
        model->pendingRequests().isRequestPendingWith2(kPlayExRequest, table.tableId, "tableId",
                                                       static_cast<std::int32_t>(m_links.entry()),
                                                       "playerEntryIdx", 2))
        return;  // the player's own action is on its way
    if (clearSeatAction(*helper, *m_links.view, state, state.activeIdx, true) &&
        !isSceneAnimating()) {
        m_links.view->redrawSeat(state.activeIdx);
        m_links.view->redrawSeatCards();
    }
}

bool CTableWalk::onTimer(int id) {
    switch (id) {
        case kSeatActionsTimer: {
            CGameDataHelperBase* helper = m_links.gameData();
            if (!helper || !ageSeatActions(*helper, *m_links.view)) {
                m_links.killTimer(kSeatActionsTimer);
                m_seatActionsShown = false;
            }
            return true;
        }
        case kWinHighlightTimer:
            m_links.killTimer(kWinHighlightTimer);
            if (CGameDataHelperBase* helper = m_links.gameData())
                helper->clientWon = false;
            refreshScene();
            return true;
        default:
            return false;
    }
}

}  // namespace Zevaz::gui
