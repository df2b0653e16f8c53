// The player's own cards at a Chinese-poker table: a click on a row places the unplaced
// cards there as the deal allows, and the arrangement goes to the server as it changes.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/logging/Logger.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/PokerPlayDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.Table");
constexpr std::int32_t kPocketOrderCommand = 34;
constexpr int kSelectedSlack = 10;

// The games whose seats name a low hand beside the high one.
bool isHiLoCombinationGame(std::int32_t gameType) {
    for (const char letter : {'3', '4', 'C', 'E', 'G', 'P', 'T'})
        if (gameType == letter)
            return true;
    return false;
}

bool allCardsKnown(const CClientSeat& seat) {
    const std::vector<CardCode>& cards = seat.cards.cards();
    return std::none_of(cards.begin(), cards.end(), [](CardCode card) { return card == -1; });
}
}  // namespace

void CPokerPlayDialog::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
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

bool CPokerPlayDialog::canArrangeChineseCards() const {
    if (!m_helper || !isChineseGameType(currentGameType()) ||
        !m_helper->isClientInCurrentHand(true))
        return false;
    const CClientGameStateBase& state = *m_helper->drawingState;
    return state.clientIdx < state.seats.size() &&
           (state.seats[state.clientIdx].flags & seat_flags::kRowsArranged) == 0;
}

bool CPokerPlayDialog::onTableMouseRelease(const scl::CPoint& point) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (data && data->draggedCard >= 0) {
        const std::set<int> pulledWith = std::exchange(m_pulledWith, {});
        const int row = data->rowAtPoint(point);
        if (row >= 0 && !pulledWith.empty()) {
            // One of several selected cards pulls the others along into the row.
            endCardDrag(true, point);
            for (const int card : pulledWith)
                data->selectCard(card);
            placeIntoRow(row);
            return true;
        }
        // A dragged card lands in the row under the pointer, or goes back unplaced.
        endCardDrag(false, point);
        sendPocketCardOrder();
        return true;
    }
    // The release that ends a double click was the double click's.
    if (!data || m_noteClick || !canArrangeChineseCards() || data->arrangedCardAt(point) >= 0)
        return false;
    const int row = data->rowAtPoint(point);
    if (row < 0 || !placeIntoRow(row))
        return false;
    m_movedByClick = true;
    return true;
}

void CPokerPlayDialog::onTableDoubleClick(const scl::CPoint& point) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!data || !canArrangeChineseCards())
        return;
    bool moved = false;
    const int unplaced = data->pocketCardAt(point);
    if (unplaced >= 0 && data->selectedCardCount() > 1 && data->isCardSelected(unplaced)) {
        moved = placeSelectedCards(*data, -1);  // the selected cards go together
    } else if (unplaced >= 0) {
        moved = hasRoomInThisDeal(*data) && data->placeCardInFreeRow(unplaced);
    } else {
        const int placed = data->arrangedCardAt(point);
        if (placed >= 0 && !data->isFixedCard(placed)) {
            data->unplaceCard(placed);
            moved = true;
        }
    }
    if (!moved)
        return;
    redrawClientCards();
    stampActivity();
    sendPocketCardOrder();
    setActionControls(true);
}

bool CPokerPlayDialog::hasRoomInThisDeal(const gui::CTableGraphicsData& data) const {
    const CGameParameters& rules = m_helper->gameParameters;
    const int arranged = data.handCardCount();
    const int placed = data.placedCardCount();
    // The first deal is placed whole, a later one leaves its discards.
    return arranged <= rules.dealtCards ? placed < rules.dealtCards
                                        : placed + rules.discardCards < arranged;
}

void CPokerPlayDialog::onTableMouseMove(const scl::CPoint& point) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!data || !canArrangeChineseCards())
        return;
    if (data->draggedCard >= 0) {
        redrawClientCards();  // the dragged card follows the pointer
        return;
    }
    if (!isDragDistanceExceeded(point))
        return;
    const scl::CPoint& press = pressPoint();
    scl::CPosition rect;
    bool fromRow = false;
    int card = data->pocketCardAt(press, rect);
    if (card < 0) {
        card = data->arrangedCardAt(press, rect);
        fromRow = true;
    }
    if (card < 0)
        return;
    // A selected card wants a clear pull, so that a shaky click still selects.
    if (!fromRow && data->isCardSelected(card) && std::abs(point.x - press.x) <= kSelectedSlack &&
        std::abs(point.y - press.y) <= kSelectedSlack)
        return;
    const int placed = data->placedCardCount();
    if (!fromRow && placed != 0 &&
        placed + m_helper->gameParameters.discardCards >= data->handCardCount())
        return;  // the deal's cards are all placed
    KEL_LOG_DEBUG(s_log, "start dragging, card: ", card);
    m_pulledWith.clear();
    if (!fromRow && data->isCardSelected(card) && data->selectedCardCount() > 1)
        m_pulledWith = data->selectedCards;
    data->startCardDrag(card, scl::CPoint(press.x - rect.x, press.y - rect.y));
    for (const int other : m_pulledWith)
        if (other != card)
            data->selectCard(other);  // they stand out while it is pulled
    redrawClientCards();
    stampActivity();
}

bool CPokerPlayDialog::placeIntoRow(int row) {
    auto* data = dynamic_cast<gui::CTableGraphicsData*>(m_graphics.get());
    if (!data || !m_helper || data->pocketCards.empty() ||
        static_cast<std::size_t>(row) >= data->arrangedRows.size())
        return false;
    if (!hasRoomInThisDeal(*data))
        return false;
    const bool moved = data->hasSelectedCards() ? placeSelectedCards(*data, row)
                                                : data->placeCard(data->pocketCards.front(), row);
    if (!moved)
        return false;
    redrawClientCards();
    stampActivity();
    sendPocketCardOrder();
    setActionControls(true);
    return true;
}

bool CPokerPlayDialog::placeSelectedCards(gui::CTableGraphicsData& data, int row) {
    std::vector<int> selected(data.selectedCards.begin(), data.selectedCards.end());
    std::sort(selected.begin(), selected.end());
    for (int r = static_cast<int>(data.arrangedRows.size()) - 1; row < 0 && r >= 0; --r)
        if (data.arrangedRows[static_cast<std::size_t>(r)].size() + selected.size() <=
            static_cast<std::size_t>(data.rowCapacity(r)))
            row = r;
    std::size_t next = 0;
    while (
        next < selected.size() && hasRoomInThisDeal(data) &&
        (row >= 0 ? data.placeCard(selected[next], row) : data.placeCardInFreeRow(selected[next])))
        ++next;
    for (std::size_t i = next; i < selected.size(); ++i)
        data.selectCard(selected[i]);  // placing one clears the selection
    return next > 0;
}

void CPokerPlayDialog::redrawClientCards() {
    CTableDialogCommon::redrawClientCards();
    if (isSceneAnimating() || !isChineseGameType(currentGameType()))
        return;
    if (auto* poker = dynamic_cast<gui::CTableGraphicsScene*>(scene()))
        poker->drawDiscardedCards();
}

void CPokerPlayDialog::parseGraphicData(bool redraw) {
    if (!isChineseGameType(currentGameType())) {
        try {
            updateCombinationTexts();
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "updateCombinationTexts: ", e.what());
        }
    }
    CTableDialogCommon::parseGraphicData(redraw);
}

void CPokerPlayDialog::updateCombinationTexts() {
    if (!m_helper || !m_graphics)
        return;
    const CClientGameStateBase& state = *m_helper->drawingState;
    const int seats = static_cast<int>(state.seats.size());
    if (seats != m_graphics->seatCount())
        return;  // the base parsing logs the mismatch
    int kind = 0;
    const bool showdown =
        (state.flags & state_flags::kF) != 0 || state.tableState == 2 || state.tableState == 3;
    if (anyPlayerDealt(state) && showdown) {
        const bool hiLo = isHiLoCombinationGame(m_helper->gameParameters.gameType);
        for (int i = 0; i < seats; ++i) {
            m_graphics->setSeatCombinationText(i, CStringUtf8());
            const CClientSeat& seat = state.seats[static_cast<std::size_t>(i)];
            if (!seat.isOccupied() || (seat.flags & seat_flags::kDealt) == 0 ||
                !allCardsKnown(seat))
                continue;
            // The room's words for each hand, read in the player's language.
            const CStringUtf8 hcnu = utils::handNameText(seat.hcnu);
            const CStringUtf8 lcnu = utils::handNameText(seat.lcnu);
            const CStringUtf8 hcnl = utils::handNameText(seat.hcnl);
            const CStringUtf8 lcnl = utils::handNameText(seat.lcnl);
            CStringUtf8 text;
            int written = 0;
            if (hiLo) {
                if (!hcnu.isEmpty() && !lcnu.isEmpty() && !hcnl.isEmpty() && !lcnl.isEmpty()) {
                    text = fillPlaceholders(
                        getString("dlg.table.player-high-low-combination-run-it-twice"),
                        {hcnu, lcnu, hcnl, lcnl});
                    written = 4;
                } else if (!hcnu.isEmpty() && !lcnu.isEmpty()) {
                    text = fillPlaceholders(getString("dlg.table.player-high-low-combination"),
                                            {hcnu, lcnu});
                    written = 2;
                }
            } else if (!hcnu.isEmpty() && !hcnl.isEmpty()) {
                text = fillPlaceholders(getString("dlg.table.player-combination-run-it-twice"),
                                        {hcnu, hcnl});
                written = 3;
            } else if (!hcnu.isEmpty()) {
                text = formatWithArg1(getString("dlg.table.player-combination"), hcnu);
                written = 1;
            }
            if (written != 0) {
                m_graphics->setSeatCombinationText(i, text);
                kind = written;
            }
        }
    }
    m_graphics->setCombinationBarsEnabled(kind != 0);
    m_graphics->setCombinationKind(kind);
}

void CPokerPlayDialog::sendPocketCardOrder() {
    refreshChineseCombinationsPanel();
    const auto* data = dynamic_cast<const gui::CTableGraphicsData*>(m_graphics.get());
    cdm::CClientDataModel* model = dataModel();
    if (!data || !model)
        return;
    std::vector<std::int32_t> order;
    for (const int index : data->arrangementIndices())
        order.push_back(index);
    if (order == m_sentPocketOrder)
        return;
    model->requestPlayerGameCommand(m_table.tableId, m_entry, kPocketOrderCommand, order,
                                    static_cast<const gui::IZevazDialog*>(this));
    m_sentPocketOrder = order;
}

}  // namespace Zevaz::forms
