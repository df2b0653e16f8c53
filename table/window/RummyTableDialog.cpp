#include "table/window/RummyTableDialog.h"

#include "base/logging/Logger.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/state/RummyClientGameState.h"
#include "table/gamedata/GameDataHelperRummy.h"
#include "table/graphics/TableGraphicsDataRummy.h"
#include "table/scene/TableGraphicsSceneRummy.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.TableRummy");
}  // namespace

CTableDialogRummy::CTableDialogRummy(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     gui::CZevazDialogsHolder* registry,
                                     const CTableInfoPermanent& table)
    : CTableDialogCommon(model, pump, registry, table),
      m_sort(scl::IButton::create(kind(), this)),
      m_group(scl::IButton::create(kind(), this)),
      m_results(scl::IButton::create(kind(), this)),
      m_score(scl::IButton::create(kind(), this)),
      m_antiBot(*this) {}

CTableDialogRummy::~CTableDialogRummy() {
    deleteScoreBoard();
    deleteResultsPanel();
}

std::unique_ptr<gui::CGameDataHelperBase> CTableDialogRummy::createGameDataHelper(
    const CTableInfoPermanent& table, std::uint32_t entry, bool replay) {
    return std::make_unique<gui::CGameDataHelperRummy>(
        gui::tableRecordOf(table), static_cast<int>(entry), dataModel(), replay);
}

std::unique_ptr<gui::CTableGraphicsDataBase> CTableDialogRummy::createTableGraphicsData() {
    return std::make_unique<gui::CTableGraphicsDataRummy>(m_helper.get(), m_replay);
}

std::unique_ptr<gui::CTableGraphicsSceneBase> CTableDialogRummy::createTableGraphicsScene() {
    return std::make_unique<gui::CTableGraphicsSceneRummy>(
        static_cast<gui::CTableGraphicsDataRummy*>(m_graphics.get()), this, this);
}

bool CTableDialogRummy::isActionEnabled(std::int32_t action) const {
    if (action == kDiscard || action == kFinish)
        return m_graphics && m_graphics->selectedCardCount() == 1;
    return action != 0;
}

void CTableDialogRummy::updateActionButtonEnabled(gui::IActionButton& button) {
    scl::IButton* control = button.actionButton();
    if (!control || !control->window().isCreated() || !control->window().isVisible() ||
        button.action() == pa::kTimeBank)
        return;
    control->window().setEnabled(isActionEnabled(button.action()));
}

void CTableDialogRummy::onStepped() {
    CTableDialogCommon::onStepped();
    try {
        setActionControls(false);
        updateRummyButtons();
        updateRummyRound();
        m_antiBot.onRoundInfo();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "setActionControls: ", e.what());
    }
}

void CTableDialogRummy::showWildJokerRefusal() {
    warningBoxAsync(getString("error-message.table.rummy-wild-joker-from-open-deck"), getCaption(),
                    {});
}

void CTableDialogRummy::parseGraphicData(bool redraw) {
    CTableDialogCommon::parseGraphicData(redraw);
    const CRummyClientGameState* state =
        m_helper ? dynamic_cast<const CRummyClientGameState*>(m_helper->drawingState.get())
                 : nullptr;
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(m_graphics.get());
    if (!state || !data || state->clientIdx >= state->seats.size())
        return;
    if (state->rummyTableState != 0)
        data->updateClientCards(state->seats[state->clientIdx].cards);
    else
        data->clearClientCards();
    redrawHand();
    // The open deck with every state drawn: the scene's whole refresh waits until the steps
    // have caught up with the room, and at a quick table the next player's turn came first,
    // so the card just discarded never showed on it.
    if (auto* scene = dynamic_cast<gui::CTableGraphicsSceneRummy*>(m_scene.get()))
        scene->updateTableCards();
}

void CTableDialogRummy::redrawClientCards() {
    CTableDialogCommon::redrawClientCards();
    if (!isSceneAnimating())
        redrawHand();
}

void CTableDialogRummy::redrawHand() {
    if (auto* scene = dynamic_cast<gui::CTableGraphicsSceneRummy*>(m_scene.get()))
        scene->drawClientCards();
}

bool CTableDialogRummy::playAction(std::int32_t action) {
    // A turn he answered is no longer his to act, though the room's next state is still to come.
    if (!m_helper || !m_helper->isClientToAct() || isDrawnTurnAnswered())
        return true;
    const auto* state = dynamic_cast<const CRummyClientGameState*>(m_helper->drawingState.get());
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(m_graphics.get());
    if (!state || !data || !state->availableActions.count(action)) {
        leaveForegroundQueue();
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
            redrawHand();
        }
    } else if (action == kDrawOpen && !state->openDeck.empty() &&
               state->openDeck.back().seat != kNoSeat &&
               isWildJokerCard(state->openDeck.back().card, state->wildJoker)) {
        // The turn is still his to play here: the table keeps its place at the front.
        showWildJokerRefusal();
        return true;
    }
    if (cdm::CClientDataModel* model = dataModel()) {
        // Asking for the time bank leaves the turn his.
        if (action != pa::kTimeBank)
            markTurnAnswered();
        model->requestPlayAction(m_table.tableId, m_entry, action, 0, cards,
                                 static_cast<const gui::IZevazDialog*>(this));
    }
    leaveForegroundQueue();
    return true;
}

void CTableDialogRummy::onButtonClicked(scl::IButton* clicked) {
    try {
        closeMenuPanelsFor(clicked);
        if (clicked == m_sort.get() || clicked == m_group.get()) {
            onRummyButton(clicked->window().controlId());
            return;
        }
        if (clicked == m_results.get()) {
            toggleResultsPanel();
            return;
        }
        if (clicked == m_score.get()) {
            openScoreBoard();
            return;
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onButtonClicked: ", e.what());
        return;
    }
    CTableDialogCommon::onButtonClicked(clicked);
}

void CTableDialogRummy::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogCommon::onMouseRelease(point, left, right);
    if (!left)
        return;
    if (!releaseEndsOwnPress()) {
        m_noteClick = false;
        return;
    }
    try {
        if (!onTableMouseRelease(tablePointOf(point)))
            addChipsOnTableClick(point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onTableMouseRelease: ", e.what());
    }
    m_noteClick = false;
}

bool CTableDialogRummy::onTableMouseRelease(const scl::CPoint& point) {
    auto* data = dynamic_cast<gui::CTableGraphicsDataRummy*>(m_graphics.get());
    if (!data || !m_helper)
        return false;
    if (data->draggedCardIndex >= 0) {
        if (data->finishSlotContains(point))
            playAction(kFinish);
        else if (data->openedDeckContains(point))
            playAction(kDiscard);
        endCardDrag(false, point);
        redrawHand();
        return true;
    }
    int index = -1;
    // His cards and the decks take the click whether he plays or not: out of the hand (he
    // dropped) a click there is no click on the felt, which would offer chips.
    const bool onRummyParts = data->openedDeckContains(point) || data->closedDeckContains(point) ||
                              data->finishSlotContains(point) || data->clientCardAt(point, index);
    // The release that ends a double click was the double click's.
    if (m_noteClick || !m_helper->isClientInCurrentHand(true))
        return onRummyParts;
    if (data->openedDeckContains(point)) {
        playAction(kDrawOpen);
    } else if (data->closedDeckContains(point)) {
        playAction(kDrawClosed);
    } else if (data->clientCardAt(point, index)) {
        if (!data->takeClientCardSelection(index))
            data->selectClientCard(index);
    } else {
        redrawHand();
        return false;
    }
    redrawHand();
    // Discard and finish follow the selection.
    setActionControls(false);
    return true;
}

}  // namespace Zevaz::forms
