/*
 * Adds to the base table scene what poker and Chinese games need: pot stacks, insurance,
 * run-it-twice marks, row grids and points texts. Most overrides let the base class draw first and
 * then place their own items, while pot texts and seat cards leave the base path altogether for a
 * Chinese game. Items are remembered in single slots or in maps keyed by seat or pot, so a later
 * update can move, replace or remove them. Drawing reads the game state and the graphics data, and
 * either may be absent or of another kind, which is why the casts are checked before use.
 */
#include "table/scene/TableGraphicsScene.h"

#include "base/logging/Logger.h"
#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/graphics/TableGraphicsDataPoker.h"

namespace Zevaz::gui {

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_tableGraphicsSceneLog("Client.TableScene");

// The picture's size where the position leaves it open.
scl::CPosition sizedTo(scl::CPosition at, const scl::CImage& image) {
    // An open side takes the picture's measure and a given one stays: width 40 with no height and
    // a picture of 60 by 30 give 40 by 30.
    if (!at.hasWidth)
        at.w = image.width();
    if (!at.hasHeight)
        at.h = image.height();
    return at;
}

}  // namespace

CTableGraphicsScene::~CTableGraphicsScene() = default;

// Nothing is deleted here; the slots and maps forget their items before the base class clears the
// scene. A new slot or map of this class has to be reset here too, or a later update could reach
// for an item that is gone.
void CTableGraphicsScene::clearScene() {
    for (QGraphicsItem** slot : {&m_leavedCardsBackgroundItem, &m_leavedCardsSuitBackgroundItem,
                                 &m_insuranceBackgroundItem, &m_multiPotItem})
        *slot = nullptr;
    for (CQtGraphicsCustomTextItem** slot :
         {&m_tableInsuranceItem, &m_insuranceLabelItem, &m_insuranceValueItem})
        *slot = nullptr;
    for (ItemMap* map : {&m_leavedCardItems, &m_leavedCardBackgroundItems, &m_chineseResultItems,
                         &m_seatGridItems, &m_runItTwiceItems, &m_extraPointsItems})
        map->clear();
    for (ItemListMap* map :
         {&m_rowCardItems, &m_rowCombinationItems, &m_rowCombinationTextItems, &m_rowPointsItems,
          &m_rowPointsTextItems, &m_rowBonusItems, &m_rowBonusTextItems})
        map->clear();
    m_extraPointsTextItems.clear();
    m_pointsTextItems.clear();
    CTableGraphicsSceneBase::clearScene();
}

void CTableGraphicsScene::updateTableTexts() {
    CTableGraphicsSceneBase::updateTableTexts();
    if (CTableGraphicsData* data = poker())
        placeTableText(m_tableInsuranceItem, data->tableInsurance, kZTableText);
}

// An empty or invalid seat is refused before the base class is called. The rest applies to Chinese
// games, where the seat also carries a points text.
void CTableGraphicsScene::updateSeatTexts(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount() ||
        !state->seats[static_cast<std::size_t>(seat)].isOccupied())
        return;
    CTableGraphicsSceneBase::updateSeatTexts(seat, withTooltip);
    CTableGraphicsData* data = poker();
    if (!isChineseGame() || !data)
        return;
    // The text is removed, not merely skipped, since an earlier update may have placed one.
    if ((state->seats[static_cast<std::size_t>(seat)].flags & seat_flags::kPointsHidden) != 0) {
        removeSeatText(m_pointsTextItems, seat);
        return;
    }
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    // The pair holds the look for other players first and for the own seat second; the rectangle
    // below is chosen by the same test.
    const CChinesePointsTextsPair& pair = data->chinesePointsTextsOf(record.playerId);
    scl::CFontInfo font = (own ? pair.second : pair.first).pointsFont;
    CColoredSeatText entry;
    // The list may be shorter than the table, and a seat beyond its end keeps the default entry.
    if (static_cast<std::size_t>(seat) < m_data->seatPointsTexts.size())
        entry = m_data->seatPointsTexts[static_cast<std::size_t>(seat)];
    // Colour 0 means none was given, and the font keeps the skin's colour.
    if (entry.color != 0)
        font.setColor(entry.color);
    scl::CGraphicsText text(own ? record.ownPositions.chinesePointsTextRect
                                : record.positions.chinesePointsTextRect);
    text.setFont(font);
    text.setTextRaw(entry.text);
    placeSeatText(m_pointsTextItems, seat, scl::CPoint(0, 0), text, 7003);
}

// The items this class adds to a seat must fade along with the base class's. The avatar's opacity
// and the flag concern the base class alone.
void CTableGraphicsScene::setSeatOpacity(int seat, double opacity, double avatarOpacity,
                                         bool flag) {
    CTableGraphicsSceneBase::setSeatOpacity(seat, opacity, avatarOpacity, flag);
    setSeatItemOpacity(m_runItTwiceItems, opacity, seat);
    setSeatItemOpacity(m_seatGridItems, opacity, seat);
    setSeatTextOpacity(m_pointsTextItems, opacity, seat);
}

// A Chinese game shows the pot area just for the rake: at a cash table, in table state 2 or 3, and
// after the last batch. Batch 2 of 3 hides it; batch 3 of 3 with a rake of 5 shows it.
bool CTableGraphicsScene::isPotAreaVisible() const {
    if (!isChineseGame())
        return true;
    const auto* state = dynamic_cast<const CClientGameState*>(gameState());
    if (!state || m_data->gameData->tableInfo.tour != 0 ||
        state->chineseBatch != state->chineseBatchTotal ||
        (state->tableState != 2 && state->tableState != 3))
        return false;
    if (state->desk.rake > 0)
        return true;
    // While an event is being shown, the rake may stand only in the state that follows it, so that
    // state counts as well. It may be null.
    const CClientGameStateBase* after = m_data->gameData->stepAfterState().get();
    return m_data->gameData->showingEventState && after && after->desk.rake > 0;
}

// A Chinese game returns before the stacks too, so neither texts nor chips are drawn for its pots.
void CTableGraphicsScene::updatePotTexts() {
    if (isChineseGame())
        return;
    CTableGraphicsSceneBase::updatePotTexts();
    updatePotStacks();
}

// Draws either one composite picture for all pots or one picture per pot. Each way removes the
// items of the other, so a switch between them leaves nothing behind.
void CTableGraphicsScene::updatePotStacks() {
    // The clamp below subtracts one from the size, which would wrap around for an empty list.
    if (m_data->potRects.empty())
        return;
    // A pot past the skin's places lies at the last one.
    const auto placeOf = [this](std::size_t pot) {
        // With three places, pot index 4 becomes min(4, 2) and shares the place at index 2.
        return m_data->potRects[std::min(pot, m_data->potRects.size() - 1)];
    };
    if (m_data->hasMultiPot) {
        for (auto& entry : m_potStackItems)
            removeItem(entry.second);
        m_potStackItems.clear();
        const scl::CImage& composite = m_data->multiPot.compose();
        // No composite means nothing to show, and a picture from an earlier update must go.
        if (composite.isNull()) {
            removeItem(m_multiPotItem);
            return;
        }
        // The composite has a single position, that of the first pot.
        const scl::CPoint at = sizedTo(placeOf(0), composite).topLeft();
        placeTableImage(m_multiPotItem, scl::CImageWithPoint(at, composite), potLayer());
        return;
    }
    removeItem(m_multiPotItem);
    const std::size_t pots = m_data->potStacks.size();
    // The keys are gathered first because removing an entry during the walk could invalidate the
    // iterator. With items 0 to 3 and two stacks left, 2 and 3 are removed.
    std::vector<int> beyond;
    for (const auto& entry : m_potStackItems)
        if (entry.first >= static_cast<int>(pots))
            beyond.push_back(entry.first);
    for (const int key : beyond)
        removeSeatItem(m_potStackItems, key);
    for (std::size_t i = 0; i < pots; ++i) {
        const CChipStack* stack = m_data->potStacks[i].get();
        const int key = static_cast<int>(i);
        // An empty pot loses its picture but keeps its index, so the pots after it do not shift to
        // other places.
        if (!stack || stack->isEmpty() || !stack->image || stack->image->isNull()) {
            removeSeatItem(m_potStackItems, key);
            continue;
        }
        placeSeatImage(m_potStackItems, key, sizedTo(placeOf(i), *stack->image).topLeft(),
                       *stack->image, potLayer());
    }
}

void CTableGraphicsScene::updateSeat(int seat, bool withTooltip) {
    CTableGraphicsSceneBase::updateSeat(seat, withTooltip);
    const CClientGameStateBase* state = gameState();
    if (state && seat >= 0 && seat < seatCount() &&
        state->seats[static_cast<std::size_t>(seat)].isOccupied())
        updateChineseResults(seat);
}

// The sign is tested before the cast, since -1 would turn into a huge unsigned seat number. Game
// data of another class gives false.
bool CTableGraphicsScene::isClientWaitingWithoutCards(int seat) const {
    const auto* helper = dynamic_cast<const CGameDataHelper*>(m_data->gameData);
    return helper && seat >= 0 &&
           helper->isClientWaitingWithoutCards(static_cast<std::uint32_t>(seat));
}

bool CTableGraphicsScene::isPeekingAt(int seat) const {
    const CGameDataHelperBase* helper = m_data->gameData;
    return helper && helper->peekPocketCards && seat >= 0 &&
           helper->canPeekPocketCards(static_cast<std::uint32_t>(seat));
}

// Outside Chinese games the base class draws the seat, unless the client's own cards have to be
// shown in its place. In a Chinese game the hand is removed, drawn as the client's arrangement in
// progress, or drawn from the seat's cards.
void CTableGraphicsScene::updateSeatCards(int seat, bool withTooltip) {
    if (!isChineseGame()) {
        // A client who folded sees the cards of the current game dimmed at the seat; the
        // pointer resting on his seat peeks at them too.
        const CClientGameStateBase* state = gameState();
        if (state && seat >= 0 && seat < seatCount() &&
            state->seats[static_cast<std::size_t>(seat)].isOccupied() &&
            (isClientWaitingWithoutCards(seat) || isPeekingAt(seat))) {
            // The cards come from the game data, because the seat's own list does not serve a
            // client who is out of the hand.
            drawSeatCards(seat, withTooltip, m_data->gameData->clientCardsOfCurrentGame().cards());
            return;
        }
        CTableGraphicsSceneBase::updateSeatCards(seat, withTooltip);
        return;
    }
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    if (!s.isOccupied())
        return;
    // Cards of an earlier deal may still lie at the seat, so a seat not dealt in or folded is
    // cleared. The tooltip is left alone on this path.
    if ((s.flags & seat_flags::kDealt) == 0 || (s.flags & seat_flags::kFolded) != 0) {
        removeChineseHand(seat);
        return;
    }
    // While the client is sorting his cards, the seat's list does not yet show how he has laid
    // them, so his arrangement is drawn in its place.
    if (isClientArranging(seat))
        drawClientArrangement();
    else
        drawChineseHand(seat, s.cards);
    if (withTooltip)
        updateSeatTooltip(seat);
}

// The base class goes first, and what follows needs both a scene and a game state.
void CTableGraphicsScene::refreshAll() {
    CTableGraphicsSceneBase::refreshAll();
    if (!m_graphicsScene || !gameState())
        return;
    updateLeavedCards();
    if (isChineseGame())
        drawDiscardedCards();
    updateInsurance();
}

// Needs a game state and a seat within it. After the base class has drawn the seat, the
// run-it-twice mark is placed or removed, and a Chinese game gets the grid under its cards.
void CTableGraphicsScene::showSeat(bool isOwn, int seat, const CSeatGraphicsData& seatLayout,
                                   const CSeatPositions& block, const CSeatTemplate& tmpl,
                                   const CSeatTemplateLook& look) {
    CTableGraphicsSceneBase::showSeat(isOwn, seat, seatLayout, block, tmpl, look);
    const CClientGameStateBase* state = gameState();
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    if ((s.flags2 & seat_flags::kRunsItTwice) != 0 && !look.runItTwiceImage.isNull()) {
        const scl::CPoint at = sizedTo(block.runItTwiceRect, look.runItTwiceImage).topLeft();
        if (QGraphicsItem* item =
                placeSeatImage(m_runItTwiceItems, seat, at, look.runItTwiceImage, 7109)) {
            const kel::base::CStringUtf8 tip =
                m_skinTexts ? m_skinTexts->getString("dlg.table.tablegraphics.run-it-twice-info")
                            : kel::base::CStringUtf8();
            item->setToolTip(QString::fromUtf8(tip.c_str()).toHtmlEscaped());
        }
    } else {
        removeSeatItem(m_runItTwiceItems, seat);
    }
    CTableGraphicsData* data = poker();
    if (!isChineseGame() || !data)
        return;
    // Letter L takes the second set of grid pictures.
    const bool wide = m_data->gameData->tableInfo.GT == 'L';
    const scl::CImage* picture = nullptr;
    if (!isOwn) {
        picture = wide ? &data->opponentGrid27 : &data->opponentGrid;
    } else {
        // The own grid looks active only in live play, on the client's turn and before his rows
        // are arranged. One of these failing is enough for the inactive picture.
        const bool inactive = m_data->gameData->replayMode ||
                              (s.flags & seat_flags::kRowsArranged) != 0 ||
                              static_cast<std::uint32_t>(seat) != state->activeIdx;
        picture = inactive ? (wide ? &data->gridInactive27 : &data->gridInactive)
                           : (wide ? &data->grid27 : &data->grid);
    }
    if (picture->isNull()) {
        removeSeatItem(m_seatGridItems, seat);
        return;
    }
    // The picture's size replaces the one in the layout, even where the layout gives one, so the
    // grid is never scaled.
    scl::CPosition at = block.gridRect;
    at.w = picture->width();
    at.h = picture->height();
    // One layer below the cards, so that they cover the grid.
    placeSeatImage(m_seatGridItems, seat, at.topLeft(), *picture, seatCardsLayer() - 1);
}

// What this class put at the seat goes first, then the base class draws the empty seat. An item
// added in showSeat must be removed here as well, or it would stay after the player has left.
void CTableGraphicsScene::showEmptySeat(int seat, const CSeatGraphicsData& seatLayout,
                                        const CSeatTemplate& tmpl, const CSeatTemplateLook& look) {
    for (ItemMap* layer : {&m_chineseResultItems, &m_seatGridItems, &m_runItTwiceItems})
        removeSeatItem(*layer, seat);
    removeChineseHand(seat);
    removeSeatText(m_pointsTextItems, seat);
    CTableGraphicsSceneBase::showEmptySeat(seat, seatLayout, tmpl, look);
}

// Shows the sum of the insurances as background, label and value. Items are made on first need and
// updated or removed afterwards.
void CTableGraphicsScene::updateInsurance() {
    const auto* state = dynamic_cast<const CClientGameState*>(gameState());
    CTableGraphicsData* data = poker();
    if (!state || !data)
        return;
    // Wrapping sum: server amounts are not trusted to stay in range.
    std::uint64_t total = 0;
    for (const std::int64_t amount : state->insurances)
        total += static_cast<std::uint64_t>(amount);
    const auto sum = static_cast<std::int64_t>(total);
    // The test is on the sum, not on the entries: amounts of 300 and -300 cancel out and remove
    // the three items as an empty list does.
    if (sum == 0) {
        removeItem(m_insuranceBackgroundItem);
        removeText(m_insuranceLabelItem);
        removeText(m_insuranceValueItem);
        return;
    }
    // The layer is set once, on creation; a later update exchanges just the picture.
    if (m_insuranceBackgroundItem)
        updateItemImage(m_insuranceBackgroundItem, data->insuranceBackgroundImage);
    else if (addImageItem(m_insuranceBackgroundItem, data->insuranceBackgroundImage))
        m_insuranceBackgroundItem->setZValue(kZPotBackground);
    kel::base::CStringUtf8 label;
    data->insuranceLabel.getText(label);
    // The label is created once and its text is not renewed here while the item exists.
    if (!m_insuranceLabelItem && !label.isEmpty())
        addTextItem(m_insuranceLabelItem, data->insuranceLabel)->setZValue(kZRakeLabel);
    // A value with neither background nor label would be a bare number on the table, so it is
    // taken away.
    if (data->insuranceBackgroundImage.isNull() && label.isEmpty()) {
        removeText(m_insuranceValueItem);
        return;
    }
    data->insuranceValue.setTextRaw(formatTableAmount(sum, m_data->gameData->tableInfo, 0, true,
                                                      m_data->gameData->convertFundsToBB));
    if (m_insuranceValueItem)
        m_insuranceValueItem->setText(data->insuranceValue);
    else
        addTextItem(m_insuranceValueItem, data->insuranceValue)->setZValue(kZRakeValue);
}

bool CTableGraphicsScene::isQuickDeal() const {
    return m_data->gameData && m_data->gameData->tableInfo.GT == 'N';
}

// The seat plays no part: a card is raised wherever it lies once combinations are marked and it
// belongs to the winning one.
bool CTableGraphicsScene::isCardRaised(int, int card) const {
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(m_data);
    return poker && poker->marksCombination() && poker->isWinningCard(card, 255);
}

// A card is dimmed for either of two reasons: combinations are marked and it is not in the winning
// one, or the seat shows the cards of a client waiting without any. Otherwise it stays fully
// opaque at 255.
int CTableGraphicsScene::cardAlpha(int seat, int card) const {
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(m_data);
    if ((poker && poker->marksCombination() && !isCardRaised(seat, card)) ||
        isClientWaitingWithoutCards(seat))
        return m_data->cardParams.combinationAlpha;
    return 255;
}

// Lays out one board in a row; two boards are drawn by two calls with their lists swapped. Cards
// both boards share stay on the middle line, and those that differ move half a step up or down.
// With card height 60 and spacing 10 the step is 70, so the first board's cards lie 35 above the
// origin and the second board's 35 below.
void CTableGraphicsScene::layoutBoardCards(const scl::CPoint& origin, int cardWidth, int cardHeight,
                                           const std::vector<std::int32_t>& cards,
                                           const std::vector<std::int32_t>& other, bool secondBoard,
                                           ItemList& items) {
    const CClientGameStateBase* state = gameState();
    const bool runTwice = state && (state->flags & state_flags::kSecondBoard) != 0;
    const int step = cardHeight + m_data->cardParams.tableCardSpaceV;
    const auto* data = poker();
    const bool marks = data && data->marksCombination();
    scl::CPoint at = origin;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Past the end of the other list there is nothing to compare with, so the state's
        // second-board flag decides.
        const bool split = i >= other.size() ? runTwice : cards[i] != other[i];
        at.y = split ? origin.y + (secondBoard ? step : 0) - step / 2 : origin.y;
        const int card = cards[i];
        int ledge = 0;
        double opacity = 1.0;
        // Places without a drawable card are neither raised nor dimmed.
        if (marks && isDrawableCard(card)) {
            // A winning card moves up by the ledge at full opacity; another keeps its height and
            // is dimmed, an alpha of 51 giving 0.2.
            if (data->isWinningCard(card, 255))
                ledge = m_data->cardParams.winningCombinationCardsLedge;
            else
                opacity = m_data->cardParams.combinationAlpha / 255.0;
        }
        // The layer grows with the index, so a card overlaps the one to its left when the spacing
        // is negative.
        if (QGraphicsItem* item =
                placeListImage(items, static_cast<int>(i), scl::CPoint(at.x, at.y - ledge),
                               cardImage(card), 4000 + static_cast<double>(i))) {
            // Set on every pass, also to 1.0, so that an item used again does not keep its earlier
            // dimming.
            item->setOpacity(opacity);
            // -1 records that the item shows no real card.
            setCardShown(item, isDrawableCard(card) ? card : -1);
        }
        // Moves on even when no item was placed, so the following cards keep their positions.
        at.x += cardWidth + m_data->cardParams.tableCardSpace;
    }
}

}  // namespace Zevaz::gui
