// The player's own cards at a poker table: the cards picked at a draw, at pineapple or to show,
// and at a Chinese-poker table the rows he arranges, sent to the server as they change.

#include "table/window/PokerOwnCards.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/logging/Logger.h"
#include "dialogs/utils/GameTexts.h"
#include "game/events/AnimationEvent.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/cards/CardText.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableBinding.h"
#include "table/window/TableControlEvents.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.Table");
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

namespace {

// Whether the room's clock discarded for the seat: in the event itself or in one of the
// (action, seat, amount, timed out) groups of the seats' actions merged into it.
bool discardedOnTimeOut(const CAnimationEvent& event, std::uint32_t seat) {
    if (event.seatIdx == seat && event.action == pa::kDiscard && event.isTimeout())
        return true;
    for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g) {
        const std::int64_t* v = &event.extraValues[g * 4];
        if (extraAsSeat(v[1]) == seat && v[0] == pa::kDiscard && v[3] != 0)
            return true;
    }
    return false;
}

}  // namespace

CPokerOwnCards::CPokerOwnCards(std::unique_ptr<IPokerOwnCardsHost> host,
                               const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                               ITablePress& press)
    : m_host(std::move(host)), m_binding(binding), m_texts(texts), m_press(press) {}

CPokerOwnCards::~CPokerOwnCards() = default;

gui::CTableGraphicsData* CPokerOwnCards::data() const {
    return dynamic_cast<gui::CTableGraphicsData*>(m_binding.graphics());
}

void CPokerOwnCards::clearRow(int row) {
    gui::CTableGraphicsData* graphics = data();
    if (!graphics || row < 0 || row >= static_cast<int>(graphics->arrangedRows.size()))
        return;
    graphics->arrangedRows[static_cast<std::size_t>(row)].clear();
    m_host->redrawClientCards();
    m_host->refreshCombinationsPanel();
    m_host->stampActivity();
}

std::vector<std::int32_t> CPokerOwnCards::selectedCardIndexes() const {
    std::vector<std::int32_t> indexes;
    const gui::CTableGraphicsData* graphics = data();
    const CClientGameStateBase* drawn = m_binding.drawnState();
    if (!graphics || !drawn || drawn->clientIdx >= drawn->seats.size())
        return indexes;
    const std::vector<CardCode>& cards = drawn->seats[drawn->clientIdx].cards.cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (graphics->isCardSelected(static_cast<int>(cards[i])))
            indexes.push_back(static_cast<std::int32_t>(i));
    return indexes;
}

bool CPokerOwnCards::canArrange() const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!helper || !isChineseGameType(m_binding.currentGameType()) ||
        !helper->isClientInCurrentHand(true))
        return false;
    const CClientGameStateBase& state = *helper->drawingState;
    return state.clientIdx < state.seats.size() &&
           (state.seats[state.clientIdx].flags & seat_flags::kRowsArranged) == 0;
}

bool CPokerOwnCards::onRelease(const scl::CPoint& point) {
    gui::CTableGraphicsData* data = this->data();
    if (data && data->draggedCard >= 0) {
        const std::set<int> pulledWith = std::exchange(m_pulledWith, {});
        const int row = data->rowAtPoint(point);
        if (row >= 0 && !pulledWith.empty()) {
            // One of several selected cards pulls the others along into the row.
            m_host->endCardDrag(true, point);
            for (const int card : pulledWith)
                data->selectCard(card);
            placeIntoRow(row);
            return true;
        }
        // A dragged card lands in the row under the pointer, or goes back unplaced.
        m_host->endCardDrag(false, point);
        sendPocketCardOrder();
        return true;
    }
    // The release that ends a double click was the double click's.
    if (!data || m_press.releaseEndsDoubleClick() || !canArrange() ||
        data->arrangedCardAt(point) >= 0)
        return false;
    const int row = data->rowAtPoint(point);
    if (row < 0 || !placeIntoRow(row))
        return false;
    m_press.markMovedByClick();
    return true;
}

void CPokerOwnCards::onDoubleClick(const scl::CPoint& point) {
    gui::CTableGraphicsData* data = this->data();
    if (!data || !canArrange())
        return;
    // The double click acts on the cards as they were chosen before its press.
    restoreSelectionBeforePress(*data);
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
    m_host->redrawClientCards();
    m_host->stampActivity();
    sendPocketCardOrder();
    m_host->updateActionControls();
}

bool CPokerOwnCards::hasRoomInThisDeal(const gui::CTableGraphicsData& data) const {
    const CGameParameters& rules = m_binding.gameData()->gameParameters;
    const int arranged = data.handCardCount();
    const int placed = data.placedCardCount();
    // The first deal is placed whole, a later one leaves its discards.
    return arranged <= rules.dealtCards ? placed < rules.dealtCards
                                        : placed + rules.discardCards < arranged;
}

void CPokerOwnCards::onMove(const scl::CPoint& point) {
    gui::CTableGraphicsData* data = this->data();
    if (!data || !canArrange())
        return;
    if (data->draggedCard >= 0) {
        m_host->redrawClientCards();  // the dragged card follows the pointer
        return;
    }
    if (!m_press.isDragDistanceExceeded(point))
        return;
    const scl::CPoint press = m_press.pressPoint();
    // A pull is no click: the card under the press is found, and pulled, with the cards as
    // they were chosen before the press (a raised card stood higher).
    const std::set<int> clicked = data->selectedCards;
    const std::optional<std::set<int>> before = m_selectionBeforePress;
    restoreSelectionBeforePress(*data);
    const auto asClicked = [&] {
        data->selectedCards = clicked;
        m_selectionBeforePress = before;
    };
    scl::CPosition rect;
    bool fromRow = false;
    int card = data->pocketCardAt(press, rect);
    if (card < 0) {
        card = data->arrangedCardAt(press, rect);
        fromRow = true;
    }
    // A card the room holds in a row since an earlier deal stays where it is.
    if (card < 0 || data->isFixedCard(card))
        return asClicked();
    // A selected card wants a clear pull, so that a shaky click still takes it back.
    if (!fromRow && data->isCardSelected(card) && std::abs(point.x - press.x) <= kSelectedSlack &&
        std::abs(point.y - press.y) <= kSelectedSlack)
        return asClicked();
    const int placed = data->placedCardCount();
    if (!fromRow && placed != 0 &&
        placed + m_binding.gameData()->gameParameters.discardCards >= data->handCardCount())
        return asClicked();  // the deal's cards are all placed
    KEL_LOG_DEBUG(s_log, "start dragging, card: ", card);
    m_pulledWith.clear();
    if (!fromRow && data->isCardSelected(card) && data->selectedCardCount() > 1)
        m_pulledWith = data->selectedCards;
    data->startCardDrag(card, scl::CPoint(press.x - rect.x, press.y - rect.y));
    for (const int other : m_pulledWith)
        if (other != card)
            data->selectCard(other);  // they stand out while it is pulled
    m_host->redrawClientCards();
    m_host->stampActivity();
}

void CPokerOwnCards::restoreSelectionBeforePress(gui::CTableGraphicsData& data) {
    if (!m_selectionBeforePress)
        return;
    data.selectedCards = *m_selectionBeforePress;
    m_selectionBeforePress.reset();
}

bool CPokerOwnCards::placeIntoRow(int row) {
    gui::CTableGraphicsData* data = this->data();
    if (!data || !m_binding.gameData() || data->pocketCards.empty() ||
        static_cast<std::size_t>(row) >= data->arrangedRows.size())
        return false;
    if (!hasRoomInThisDeal(*data))
        return false;
    const bool moved = data->hasSelectedCards() ? placeSelectedCards(*data, row)
                                                : data->placeCard(data->pocketCards.front(), row);
    if (!moved)
        return false;
    m_host->redrawClientCards();
    m_host->stampActivity();
    sendPocketCardOrder();
    m_host->updateActionControls();
    return true;
}

bool CPokerOwnCards::placeSelectedCards(gui::CTableGraphicsData& data, int row) {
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

void CPokerOwnCards::updateCombinationTexts() {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    gui::CTableGraphicsDataBase* graphics = m_binding.graphics();
    if (!helper || !graphics)
        return;
    const CClientGameStateBase& state = *helper->drawingState;
    const int seats = static_cast<int>(state.seats.size());
    if (seats != graphics->seatCount())
        return;  // the base parsing logs the mismatch
    int kind = 0;
    const bool showdown =
        (state.flags & state_flags::kF) != 0 || state.tableState == 2 || state.tableState == 3;
    if (anyPlayerDealt(state) && showdown) {
        const bool hiLo = isHiLoCombinationGame(helper->gameParameters.gameType);
        for (int i = 0; i < seats; ++i) {
            graphics->setSeatCombinationText(i, CStringUtf8());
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
                        m_texts.getString("dlg.table.player-high-low-combination-run-it-twice"),
                        {hcnu, lcnu, hcnl, lcnl});
                    written = 4;
                } else if (!hcnu.isEmpty() && !lcnu.isEmpty()) {
                    // Drawmaha's second half is its draw hand, no low.
                    const bool drawHalf = helper->gameParameters.gameType == '4';
                    text = fillPlaceholders(
                        m_texts.getString(drawHalf ? "dlg.table.player-high-draw-combination"
                                                   : "dlg.table.player-high-low-combination"),
                        {hcnu, lcnu});
                    written = 2;
                }
            } else if (!hcnu.isEmpty() && !hcnl.isEmpty()) {
                text = fillPlaceholders(
                    m_texts.getString("dlg.table.player-combination-run-it-twice"), {hcnu, hcnl});
                written = 3;
            } else if (!hcnu.isEmpty()) {
                text = formatWithArg1(m_texts.getString("dlg.table.player-combination"), hcnu);
                written = 1;
            }
            if (written != 0) {
                graphics->setSeatCombinationText(i, text);
                kind = written;
            }
        }
    }
    graphics->setCombinationBarsEnabled(kind != 0);
    graphics->setCombinationKind(kind);
}

void CPokerOwnCards::sendPocketCardOrder() {
    m_host->refreshCombinationsPanel();
    const gui::CTableGraphicsData* data = this->data();
    if (!data)
        return;
    std::vector<std::int32_t> order;
    for (const int index : data->arrangementIndices())
        order.push_back(index);
    if (order == m_sentPocketOrder)
        return;
    m_host->sendCardsCommand(kPocketOrderCommand, order);
    m_sentPocketOrder = order;
}

int CPokerOwnCards::selectableCardsNow() const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!helper || !m_binding.graphics())
        return 0;
    const CClientGameStateBase& state = *helper->drawingState;
    if (state.clientIdx >= state.seats.size() || !anyPlayerDealt(state) ||
        m_host->isPlayExPending())
        return 0;
    const CGameParameters& rules = helper->gameParameters;
    const std::int32_t letter = rules.gameType;
    const auto round = static_cast<std::int32_t>(state.roundN);
    const auto held = static_cast<std::int32_t>(state.seats[state.clientIdx].cards.cardCount());
    const std::set<std::int32_t>& offered = state.availableActions;
    // A draw game picks the cards to change while draws are left; pineapple the cards it holds
    // beyond the game's own.
    if (isDrawGameType(letter) && rules.drawsLeft(round) > 0)
        return rules.maxCardsToChange();
    if (letter == 'J' && held > rules.ownCards)
        return held - rules.ownCards;
    // At the show the player picks what to show only where he may keep cards back: a winning
    // hand he may hide, or a losing one he may muck (the state's L flag).
    const bool mayKeepBack =
        offered.count(pa::kHideWinning) != 0 || (state.flags & state_flags::kL) != 0;
    if (offered.count(pa::kShowCards) != 0 && mayKeepBack &&
        m_texts.hasString("dlg.table.btn-show-n-cards"))
        return rules.ownCards;
    return 0;
}

void CPokerOwnCards::onPress(const scl::CPoint& point) {
    gui::CTableGraphicsData* data = this->data();
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!data || !helper || !helper->isClientInCurrentHand(true))
        return;
    const bool chinese = isChineseGameType(m_binding.currentGameType());
    // At a Chinese table the card clicked waits, raised, for the row clicked next; the graphics
    // data hold the deal's own limits.
    int most = selectableCardsNow();
    if (chinese)
        most = canArrange() && !m_host->isPlayExPending() ? helper->gameParameters.ownCards : 0;
    m_selectionBeforePress.reset();
    const std::set<int> before = data->selectedCards;
    if (most <= 0 || !data->toggleCardAt(point, most))
        return;
    if (chinese)
        m_selectionBeforePress = before;
    // The selected cards stand out of the hand.
    if (chinese)
        m_host->redrawClientCards();
    else if (!m_binding.isSceneAnimating())
        m_host->redrawSeatCards();
    m_host->stampActivity();
    m_host->updateActionControls();
}

void CPokerOwnCards::onDrawnStateChanged() {
    gui::CTableGraphicsData* graphics = data();
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (!graphics || !helper)
        return;
    // Chinese poker: the player's dealt cards become his unplaced cards and rows to arrange.
    gui::CTableGraphicsSceneBase* scene = m_binding.scene();
    if (isChineseGameType(m_binding.currentGameType()) && helper->drawingState->tableState == 1 &&
        helper->isClientInCurrentHand(true) && graphics->syncClientCards() &&
        !m_binding.isSceneAnimating() && scene)
        scene->updateSeatCards(static_cast<int>(helper->drawingState->clientIdx), false);
    followOpenFaceCards(*graphics);
}

void CPokerOwnCards::followOpenFaceCards(gui::CTableGraphicsData& graphics) {
    const gui::CGameDataHelperBase& helper = *m_binding.gameData();
    const CClientGameStateBase& state = *helper.drawingState;
    gui::CTableGraphicsSceneBase* scene = m_binding.scene();
    // The client's discards belong to one hand.
    if (state.gameId != m_discardsGameId) {
        m_discardsGameId = state.gameId;
        if (!graphics.discardedCards.empty()) {
            graphics.clearDiscardedCards();
            if (scene && !m_binding.isSceneAnimating() && state.clientIdx < state.seats.size())
                scene->updateSeatCards(static_cast<int>(state.clientIdx), false);
        }
    }
    // Open-face games, whose rows fill over several deals, show the cards still to come: the
    // cards seen in this hand go from that display, and all come back between hands.
    const CGameParameters& rules = helper.gameParameters;
    if (!isChineseGameType(rules.gameType) || rules.dealtCards >= rules.ownCards)
        return;
    bool changed = false;
    if (state.tableState == 0) {
        changed = graphics.clearSeenCards();
    } else {
        // A new hand empties the list before it collects.
        const int gameId = static_cast<int>(state.gameId);
        changed = graphics.seenCardsGameId != gameId && !graphics.seenCards.empty();
        changed = graphics.collectSeenCards(gameId) || changed;
    }
    if (changed && !m_binding.isSceneAnimating())
        if (auto* poker = dynamic_cast<gui::CTableGraphicsScene*>(scene))
            poker->updateLeavedCards();
}

void CPokerOwnCards::onSeatActions(const CAnimationEvent& event) {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    const CClientGameStateBase* drawn = helper ? helper->drawingState.get() : nullptr;
    if (drawn && drawn->clientIdx < drawn->seats.size() &&
        discardedOnTimeOut(event, drawn->clientIdx)) {
        m_heldWhenTimedOut = drawn->seats[drawn->clientIdx].cards.knownCards();
        m_timedOutGameId = drawn->gameId;
    }
}

void CPokerOwnCards::tellCardsDiscardedOnTime() {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (m_heldWhenTimedOut.empty() || !helper)
        return;
    const CClientGameStateBase& drawn = *helper->drawingState;
    if (drawn.gameId != m_timedOutGameId || drawn.clientIdx >= drawn.seats.size()) {
        m_heldWhenTimedOut.clear();
        return;
    }
    const CCardsSet& kept = drawn.seats[drawn.clientIdx].cards;
    if (kept.empty()) {
        // The hand went on past the discard (over, or his cards gone): no discard to name.
        m_heldWhenTimedOut.clear();
        return;
    }
    std::vector<CardCode> thrown;
    for (const CardCode card : m_heldWhenTimedOut)
        if (!kept.contains(card))
            thrown.push_back(card);
    if (thrown.empty())
        return;  // the hand drawn is still the one before the discard
    m_heldWhenTimedOut.clear();
    std::string names;
    for (const CardCode card : thrown)
        names += (names.empty() ? "" : " ") + std::string(cardText(card).c_str());
    const CStringUtf8 cards(names.c_str());
    const ILocalizedTexts* texts = &m_texts;
    m_host->tell([texts, cards] {
        return fillPlaceholders(texts->getString("dlg.table.discarded-on-time-out"), {cards});
    });
}

}  // namespace Zevaz::forms
