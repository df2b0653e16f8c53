/*
 * Draws the rummy parts of a table scene over what CTableGraphicsSceneBase draws: the client's own
 * hand, the two decks, the finish slot, the wild joker and a drop slot for a new card group. Game
 * state comes from gameState(), while pictures, positions and drag data come from m_rummy. The
 * item fields persist between calls: a null slot means the item must be created, a set one is
 * reused or removed. refreshAll runs the base drawing first, then drawClientCards and
 * updateTableCards.
 */
#include "table/scene/TableGraphicsSceneRummy.h"

#include <QCursor>

#include "base/logging/Logger.h"
#include "game/format/Placeholders.h"
#include "game/state/RummyClientGameState.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataRummy.h"

namespace Zevaz::gui {

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_tableGraphicsSceneRummyLog("Client.TableSceneRummy");

// Limit for offering the new group slot: with five groups a drag still shows it, with six it does
// not.
constexpr int kMaxGroups = 6;

}  // namespace

CTableGraphicsSceneRummy::CTableGraphicsSceneRummy(CTableGraphicsDataRummy* data,
                                                   const ILocalizedTexts* skinTexts,
                                                   ITableGraphicsSceneEvents* events,
                                                   const cdm::CTablesStore* tables)
    : CTableGraphicsSceneBase(data, skinTexts, events, tables), m_rummy(data) {}

CTableGraphicsSceneRummy::~CTableGraphicsSceneRummy() {
    CTableGraphicsSceneRummy::clearScene();
}

// Only forgets the items and leaves the rest of the clearing to the base call. The fields must end
// up null or empty, because the drawing methods would otherwise move or repaint items of the old
// scene instead of creating new ones.
void CTableGraphicsSceneRummy::clearScene() {
    for (QGraphicsItem** slot : {&m_openDeckItem, &m_closedDeckItem, &m_wildJokerItem,
                                 &m_finishSlotItem, &m_newGroupSlotItem})
        *slot = nullptr;
    m_finishSlotLabelItem = nullptr;
    m_openedDeckLabelItem = nullptr;
    m_newGroupSlotLabelItem = nullptr;
    m_clientCardItems.clear();
    CTableGraphicsSceneBase::clearScene();
}

// Maps a card code to its picture: row card / 4, column card % 4 of the matrix. Code 30 is row 7,
// column 2; codes 52 to 55 give 13 and share the joker picture; -1 or 56 gives the card back.
scl::CImage CTableGraphicsSceneRummy::rummyCardImage(int card) const {
    const auto* state = dynamic_cast<const CRummyClientGameState*>(gameState());
    scl::CImage picture;
    if (card < 0 || card >= 56)
        picture = m_rummy->cardBackImage;  // face down, or a code outside the deck
    else if (card / 4 == 13)
        picture = m_rummy->jokerCardImage;
    else
        picture = m_rummy->ownCardsMatrix.cellAt(card / 4, card % 4);
    const bool marks =
        (m_rummy->gameData->tableInfo.tableFlags & table_flags::kMarksWildCards) != 0;
    // The range is tested again before isWildJokerCard, so a face-down card is never marked. A
    // state of another type makes the cast null and also leaves the picture plain.
    if (!marks || !state || card < 0 || card >= 56 || !isWildJokerCard(card, state->wildJoker) ||
        m_rummy->jokerMaskImage.isNull())
        return picture;
    scl::CImage buffer = picture;
    if (QPixmap* pixmap = buffer.editablePixmap()) {
        // A copy: the matrix cell itself stays unmarked.
        *pixmap = pixmap->copy();
        m_rummy->jokerMaskImage.drawAtWithOpacity(0, 0, buffer, 255);
    }
    return buffer;
}

bool CTableGraphicsSceneRummy::isPotAreaVisible() const {
    const CClientGameStateBase* state = gameState();
    return state != nullptr && state->desk.pot() > 0;
}

// An empty pot or a missing state takes both texts away, so no zero amount is left on the table.
void CTableGraphicsSceneRummy::updatePotTexts() {
    if (isPotAreaVisible()) {
        CTableGraphicsSceneBase::updatePotTexts();
        return;
    }
    removeText(m_potLabelItem);
    removeText(m_potValueItem);
}

void CTableGraphicsSceneRummy::refreshAll() {
    CTableGraphicsSceneBase::refreshAll();
    drawClientCards();
    updateTableCards();
}

// The client's own seat gets no base card items, since drawClientCards shows that hand from
// m_clientCardItems; drawing both would show it twice.
void CTableGraphicsSceneRummy::updateSeatCards(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (state && static_cast<std::uint32_t>(seat) == state->clientIdx) {
        removeSeatItemList(m_hiddenCardItems, seat, -1);
        removeSeatItemList(m_shownCardItems, seat, -1);
        removeSeatItemList(m_rowCardItems, seat, -1);
        return;
    }
    CTableGraphicsSceneBase::updateSeatCards(seat, withTooltip);
}

void CTableGraphicsSceneRummy::drawClientCards() {
    const CClientGameStateBase* state = gameState();
    // The order matters: clientIdx is checked against the seat count before it indexes seats. A
    // hand of fewer than two cards is not drawn.
    if (!state || !m_graphicsScene || state->clientIdx >= state->seats.size() ||
        state->seats[state->clientIdx].cards.cardCount() < 2) {
        trimItems(m_clientCardItems, 0);
        return;
    }
    m_rummy->layoutClientCards();
    const std::vector<CRummyClientCard>& cards = m_rummy->clientCards;
    // Items are matched to cards by index, so a shorter hand drops the surplus and the rest are
    // repainted in place.
    trimItems(m_clientCardItems, cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        scl::CPoint at = cards[i].rect.topLeft();
        double zBase = seatCardsLayer();
        // The dragged card ignores its layout place and follows the cursor, less the grab offset:
        // cursor (400, 300) with dragPoint (20, 30) puts its corner at (380, 270).
        if (m_rummy->draggedCard != -1 && static_cast<int>(i) == m_rummy->draggedCardIndex) {
            const QPoint cursor =
                m_view ? m_view->mapToScene(m_view->viewport()->mapFromGlobal(QCursor::pos()))
                             .toPoint()
                       : QPoint();
            at = scl::CPoint(cursor.x() - m_rummy->dragPoint.x, cursor.y() - m_rummy->dragPoint.y);
            zBase = kZTransient;
        }
        const scl::CImage image = rummyCardImage(cards[i].card);
        // Adding the index makes later cards cover earlier ones where they overlap: over a base of
        // 100, card 3 lies at 103.
        const double z =
            static_cast<double>(static_cast<std::uint32_t>(zBase) + static_cast<std::uint32_t>(i));
        if (i < m_clientCardItems.size()) {
            QGraphicsItem* item = m_clientCardItems[i].first;
            item->setPos(at.x, at.y);
            updateItemImage(item, image);
            item->setZValue(z);
            setCardShown(item, cards[i].card);
        } else {
            QGraphicsItem* item = nullptr;
            if (!addImageItem(item, scl::CImageWithPoint(at, image)))
                continue;
            item->setZValue(z);
            setCardShown(item, cards[i].card);
            m_clientCardItems.emplace_back(item, static_cast<int>(i));
        }
    }
    if (m_rummy->draggedCard != -1 && static_cast<int>(m_rummy->cardGroups.size()) < kMaxGroups) {
        const scl::CPoint at = m_rummy->newGroupDropRect.topLeft();
        if (m_newGroupSlotItem)
            m_newGroupSlotItem->setPos(at.x, at.y);
        else
            addImageItem(m_newGroupSlotItem, scl::CImageWithPoint(at, m_rummy->newGroupSlotImage));
        if (!m_newGroupSlotLabelItem && m_newGroupSlotItem)
            addTextItem(m_newGroupSlotLabelItem, m_rummy->newGroupSlotLabel);
        // Repeated on every pass, so the label follows the slot when the drop rectangle moves.
        if (m_newGroupSlotLabelItem && m_newGroupSlotItem)
            m_newGroupSlotLabelItem->setPos(m_newGroupSlotItem->pos());
    } else {
        removeItem(m_newGroupSlotItem);
        removeText(m_newGroupSlotLabelItem);
    }
}

// The top card alone does not tell a discard from the card turned up at the deal, nor whose
// discard it was; the next player's draw or discard soon covers it.
void CTableGraphicsSceneRummy::updateOpenedDeckLabel(const CRummyClientGameState& state) {
    kel::base::CStringUtf8 format;
    m_rummy->openedDeckLabel.getText(format);
    const std::uint32_t seat = state.openDeck.empty() ? kNoSeat : state.openDeck.back().seat;
    // The seat is range-checked before it is used as an index; an unoccupied seat has no name to
    // show, so the label goes.
    if (format.isEmpty() || seat >= state.seats.size() || !state.seats[seat].isOccupied()) {
        removeText(m_openedDeckLabelItem);
        return;
    }
    // Works on a copy so that the label in m_rummy keeps its placeholder for the next name.
    scl::CGraphicsText text = m_rummy->openedDeckLabel;
    text.setTextRaw(formatWithArg1(format, state.seats[seat].nk));
    if (m_openedDeckLabelItem)
        m_openedDeckLabelItem->setText(text);
    else
        addTextItem(m_openedDeckLabelItem, text);
}

void CTableGraphicsSceneRummy::updateTableCards() {
    const auto* state = dynamic_cast<const CRummyClientGameState*>(gameState());
    // A wildJoker of -1 clears all the table cards. Removing the joker item here matters, as its
    // picture is chosen only on creation and would otherwise outlast a change of joker.
    if (!state || state->wildJoker == -1) {
        for (QGraphicsItem** slot :
             {&m_openDeckItem, &m_finishSlotItem, &m_closedDeckItem, &m_wildJokerItem})
            removeItem(*slot);
        removeText(m_finishSlotLabelItem);
        removeText(m_openedDeckLabelItem);
        return;
    }
    // The position counts only on creation; an existing item just changes its picture.
    const auto show = [this](QGraphicsItem*& slot, const scl::CImageWithPoint& at,
                             const scl::CImage& image) {
        if (slot)
            updateItemImage(slot, image);
        else
            addImageItem(slot, scl::CImageWithPoint(scl::CPoint(at.x, at.y), image));
    };
    if (state->openDeck.empty())
        show(m_openDeckItem, m_rummy->openedDeckImage, m_rummy->openedDeckImage);
    else
        show(m_openDeckItem, m_rummy->openedDeckImage, rummyCardImage(state->openDeck.back().card));
    setCardShown(m_openDeckItem, state->openDeck.empty() ? -1 : state->openDeck.back().card);
    updateOpenedDeckLabel(*state);
    // While the finish slot is empty it shows its own picture and label; a card there replaces
    // both.
    if (state->finishSlot == -1) {
        show(m_finishSlotItem, m_rummy->finishSlotImage, m_rummy->finishSlotImage);
        if (!m_finishSlotLabelItem)
            addTextItem(m_finishSlotLabelItem, m_rummy->finishSlotLabel);
    } else {
        removeText(m_finishSlotLabelItem);
        show(m_finishSlotItem, m_rummy->finishSlotImage, rummyCardImage(state->finishSlot));
    }
    // Picks the picture without rummyCardImage, so the joker on display never carries the wild
    // card mark.
    if (!m_wildJokerItem) {
        const int joker = state->wildJoker;
        const scl::CImage picture = joker < 0 || joker >= 56 ? m_rummy->cardBackImage
                                    : joker / 4 == 13
                                        ? m_rummy->jokerCardImage
                                        : m_rummy->ownCardsMatrix.cellAt(joker / 4, joker % 4);
        const scl::CPoint at(m_rummy->wildJokerRect.x, m_rummy->wildJokerRect.y);
        if (addImageItem(m_wildJokerItem, scl::CImageWithPoint(at, picture)))
            m_wildJokerItem->setRotation(-90);
    }
    if (!m_closedDeckItem)
        addImageItem(m_closedDeckItem, scl::CImageWithPoint(scl::CPoint(m_rummy->closedDeckRect.x,
                                                                        m_rummy->closedDeckRect.y),
                                                            m_rummy->cardBackImage));
}

}  // namespace Zevaz::gui
