#include "table/window/RummyCardPlay.h"

#include <set>

#include "controls/button/Button.h"
#include "controls/window/Window.h"
#include "dialogs/buttons/ActionButtons.h"
#include "game/events/AnimationEvent.h"
#include "game/seats/Seat.h"
#include "game/state/RummyClientGameState.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableControlEvents.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kHandPlaying = 2;
constexpr std::int32_t kHandDeclaring = 3;

// The hand is played, or declared by a player who has not declared yet.
bool isHandArranged(const CRummyClientGameState& state) {
    if (state.clientIdx >= state.seats.size())
        return false;
    const bool declaring = state.rummyTableState == kHandDeclaring &&
                           (state.seats[state.clientIdx].flags & seat_flags::kDeclared) == 0;
    return state.rummyTableState == kHandPlaying || declaring;
}

}  // namespace

CRummyCardPlay::CRummyCardPlay(std::unique_ptr<IRummyCardPlayHost> host, ITablePress& press)
    : m_host(std::move(host)), m_press(press) {}

CRummyCardPlay::~CRummyCardPlay() = default;

void CRummyCardPlay::updateButtonEnabled(gui::IActionButton& button) {
    if (scl::IButton* control = enablableActionControl(button))
        control->window().setEnabled(isActionEnabled(button.action()));
}

bool CRummyCardPlay::isActionEnabled(std::int32_t action) const {
    if (action == kDiscard || action == kFinish) {
        const gui::CTableGraphicsDataRummy* data = m_host->graphics();
        return data && data->selectedCardCount() == 1;
    }
    return action != 0;
}

bool CRummyCardPlay::playAction(std::int32_t action) {
    // A turn he answered is no longer his to act, though the room's next state is still to come.
    if (!m_host->isClientToAct() || m_host->isDrawnTurnAnswered())
        return true;
    const CRummyClientGameState* state = m_host->drawnState();
    gui::CTableGraphicsDataRummy* data = m_host->graphics();
    if (!state || !data || !state->availableActions.count(action)) {
        m_host->leaveForegroundQueue();
        return true;
    }
    std::vector<std::int32_t> cards;
    if (action == kDeclare) {
        for (const int index : data->groupedCardIndices())
            cards.push_back(index);
    } else if (action == kDiscard || action == kFinish) {
        // The server's index of the dragged card while one is dragged, else of the selection.
        const std::set<unsigned> selected = data->selectedCardIndices();
        if (selected.size() == 1) {
            cards.push_back(static_cast<std::int32_t>(*selected.begin()));
            m_host->redrawHand();
        }
    } else if (action == kDrawOpen && !state->openDeck.empty() &&
               state->openDeck.back().seat != kNoSeat &&
               isWildJokerCard(state->openDeck.back().card, state->wildJoker)) {
        // The turn is still his to play here: the table keeps its place at the front.
        m_host->showWildJokerRefusal();
        return true;
    }
    // Asking for the time bank leaves the turn his.
    if (action != pa::kTimeBank)
        m_host->markTurnAnswered();
    m_host->sendPlayAction(action, cards);
    m_host->leaveForegroundQueue();
    return true;
}

bool CRummyCardPlay::onRelease(const scl::CPoint& point) {
    gui::CTableGraphicsDataRummy* data = m_host->graphics();
    if (!data)
        return false;
    if (data->draggedCardIndex >= 0) {
        if (data->finishSlotContains(point))
            playAction(kFinish);
        else if (data->openedDeckContains(point))
            playAction(kDiscard);
        m_host->endCardDrag(point);
        m_host->redrawHand();
        return true;
    }
    int index = -1;
    // His cards and the decks take the click whether he plays or not: out of the hand (he
    // dropped) a click there is no click on the felt, which would offer chips.
    const bool onRummyParts = data->openedDeckContains(point) || data->closedDeckContains(point) ||
                              data->finishSlotContains(point) || data->clientCardAt(point, index);
    // The release that ends a double click was the double click's.
    if (m_press.releaseEndsDoubleClick() || !m_host->isClientInHand())
        return onRummyParts;
    if (data->openedDeckContains(point)) {
        playAction(kDrawOpen);
    } else if (data->closedDeckContains(point)) {
        playAction(kDrawClosed);
    } else if (data->clientCardAt(point, index)) {
        if (!data->takeClientCardSelection(index))
            data->selectClientCard(index);
    } else {
        m_host->redrawHand();
        return false;
    }
    m_host->redrawHand();
    // Discard and finish follow the selection.
    m_host->relayActionButtons();
    return true;
}

void CRummyCardPlay::onMove(const scl::CPoint& point) {
    gui::CTableGraphicsDataRummy* data = m_host->graphics();
    const CRummyClientGameState* state = m_host->drawnState();
    if (!data || !state || !m_host->isClientInHand() || !isHandArranged(*state))
        return;
    if (data->draggedCardIndex < 0) {
        int index = -1;
        scl::CPosition rect;
        if (!m_press.isDragDistanceExceeded(point) || !data->clientCardAt(point, index, rect))
            return;
        const scl::CPoint& press = m_press.pressPoint();
        data->startClientCardDrag(index, scl::CPoint(press.x - rect.x, press.y - rect.y));
    }
    m_host->redrawHand();
}

void CRummyCardPlay::arrange(bool sort) {
    gui::CTableGraphicsDataRummy* data = m_host->graphics();
    if (!data)
        return;
    if (sort)
        data->sortCards();
    else
        data->groupSelectedCards();
    m_host->redrawHand();
}

void CRummyCardPlay::updateButtons(scl::IWindow& sort, scl::IWindow& group) const {
    const CRummyClientGameState* state = m_host->drawnState();
    const gui::CTableGraphicsDataRummy* data = m_host->graphics();
    if (!state || !isHandArranged(*state)) {
        if (sort.isCreated())
            sort.show(false);
        if (group.isCreated())
            group.show(false);
        return;
    }
    if (sort.isCreated()) {
        const bool declaring = state->rummyTableState == kHandDeclaring;
        sort.show(declaring || !(data && data->hasSeveralGroups()));
        sort.setEnabled(true);
    }
    if (group.isCreated()) {
        const bool several = data && data->selectedCardCount() > 1;
        group.show(several);
        group.setEnabled(several);
    }
}

}  // namespace Zevaz::forms
