// Chinese-poker hands on the poker scene: the three rows of every seat with their combination
// labels and points boxes, the client's arrangement, open-face cards and discards, the results
// boxes at the showdown and the grid of the cards the client has not seen yet.
#include <QCursor>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "datamodel/games/GameDisplay.h"
#include "dialogs/utils/GameTexts.h"
#include "game/format/ILocalizedTexts.h"
#include "game/handeval/CombinationFinder.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"

namespace Zevaz::gui {

namespace {

// Rows are numbered from the top: 0 is the front row, 1 the middle, 2 the back. The capacity
// array, the card groups of a hand and the keys of the row labels and points boxes all use these
// same indexes.
constexpr int kRows = 3;

// Codes outside 0..51, -1 among them, count as unknown: chineseCardImage draws them as a back, and
// one such card in a row keeps isFouledHand from judging the hand.
bool isKnownCard(int card) {
    return card >= 0 && card < 52;
}

bool contains(const std::vector<int>& list, int card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// The cards of a set after its first three groups (the row cards).
std::vector<CardCode> cardsAfterRows(const CCardsSet& set) {
    // The set keeps its cards in one flat list with the grouped ones in front, so the sizes of the
    // first three groups give the start of the rest. With groups of 3, 5 and 2 in a set of 12
    // cards, the sum is 10 and the last two cards are returned. A negative group size counts as
    // zero.
    std::size_t grouped = 0;
    for (std::size_t g = 0; g < set.groupCount() && g < kRows; ++g)
        grouped += static_cast<std::size_t>(std::max(0, set.groupSize(g)));
    const std::vector<CardCode>& all = set.cards();
    // Group sizes may add up to more than the cards present; without this bound the start iterator
    // would pass the end of the list. The result is then empty.
    grouped = std::min(grouped, all.size());
    return std::vector<CardCode>(all.begin() + static_cast<std::ptrdiff_t>(grouped), all.end());
}

std::vector<CardCode> rowOf(const CCardsSet& set, int row) {
    // A hand that has not been split into enough groups yet gives an empty row here, so callers
    // can ask for rows 0 to 2 without looking at the group count first.
    if (static_cast<std::size_t>(row) >= set.groupCount())
        return {};
    std::vector<CardCode> cards = set.groupCards(static_cast<std::size_t>(row));
    return cards;
}

// The three rows are complete and every card is known (the hand is shown down) and they
// break the order the game asks of them: the hand is fouled and loses every row.
bool isFouledHand(const CGameParameters& rules, const CCardsSet& cards, const int capacity[]) {
    // An incomplete row or a card that is still face down ends the check with false, so the order
    // of the rows is judged for a fully visible hand and a half-built one is not called fouled.
    for (int r = 0; r < kRows; ++r) {
        const std::vector<CardCode> row = rowOf(cards, r);
        if (static_cast<int>(row.size()) != capacity[r] ||
            !std::all_of(row.begin(), row.end(), isKnownCard))
            return false;
    }
    return !isRowsOrderValid(rules, {}, cards);
}

kel::base::CStringUtf8 signedPoints(int value) {
    // A negative number brings its own minus sign and the rest get a plus: -3 gives "-3" and 5
    // gives "+5". Zero would come out as "+0"; showPointsBoxes handles zero itself and does not
    // pass it here.
    const QString text = value < 0 ? QString::number(value) : QStringLiteral("+%1").arg(value);
    return kel::base::CStringUtf8(text.toUtf8().constData());
}

QString qtext(const kel::base::CStringUtf8& text) {
    return QString::fromUtf8(text.c_str());
}

kel::base::CStringUtf8 utf8(const QString& text) {
    return kel::base::CStringUtf8(text.toUtf8().constData());
}

// The measured size of a text unless its position fixes it.
scl::CSize textSize(scl::CGraphicsText& text) {
    // Starts from the size in the text's position and replaces only the dimensions the position
    // leaves open. If the text cannot be measured, the position's own width and height stand.
    scl::CSize size(text.position().w, text.position().h);
    scl::CSize measured;
    if (text.preferredSize(measured)) {
        if (!text.position().hasWidth)
            size.w = measured.w;
        if (!text.position().hasHeight)
            size.h = measured.h;
    }
    return size;
}

}  // namespace

CTableGraphicsData* CTableGraphicsScene::poker() const {
    // The base class holds the data by its base type, and the rows, labels and arrangement live in
    // the poker type. The cast gives null for any other data, so callers test the result before
    // they use it.
    return dynamic_cast<CTableGraphicsData*>(m_data);
}

bool CTableGraphicsScene::isChineseGame() const {
    return m_data->gameData && isChineseGameType(m_data->gameData->tableInfo.GT);
}

bool CTableGraphicsScene::isClientArranging(int seat) const {
    const CClientGameStateBase* state = gameState();
    // True while the client is the one to act on his own hand in a live game. drawChineseRows then
    // leaves the gaps in his rows open instead of filling them with cards he has not placed,
    // except once combinations are shown.
    return state && isChineseGame() && !m_data->gameData->replayMode &&
           static_cast<std::uint32_t>(seat) == state->clientIdx &&
           state->clientIdx == state->activeIdx;
}

scl::CImage CTableGraphicsScene::chineseCardImage(int card, bool own) const {
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    if (!isKnownCard(card))
        return matrix.cellAt(13, 0);
    // Column is the rank and row is the suit, as a code is rank * 4 + suit: card 23 is column 5,
    // row 3. Column 13 of row 0 holds the back used for unknown cards.
    return matrix.cellAt(card / 4, card % 4);
}

// ---- rows ----

void CTableGraphicsScene::removeRowCards(int seat, const std::function<bool(int key)>& drop) {
    // Removes the row-card items whose key the predicate picks. The three kinds of cards share
    // this one list and are told apart by key: row cards from 0, then open-face or pocket cards,
    // and discards from kDiscardKey up.
    const auto it = m_rowCardItems.find(seat);
    if (it == m_rowCardItems.end())
        return;
    ItemList& list = it->second;
    for (auto e = list.begin(); e != list.end();) {
        if (drop(e->second)) {
            removeItem(e->first);
            e = list.erase(e);
        } else {
            ++e;
        }
    }
    // An emptied list leaves the map as well, so a reference to the seat's list taken before this
    // call may no longer be valid. Callers fetch the list again afterwards.
    if (list.empty())
        m_rowCardItems.erase(it);
}

void CTableGraphicsScene::drawChineseHand(int seat, const CCardsSet& cards) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const int count = static_cast<int>(cards.cardCount());
    // Keys past the card count (and old discards) go; the discards are drawn again below.
    // Keys past the card count go; the discards stay for drawDiscardedCards.
    const auto cut = [this, seat](int from) {
        removeRowCards(seat, [from](int key) { return key >= from && key < kDiscardKey; });
    };
    // Two cuts frame the drawing. This one drops keys the hand can no longer fill; the one at the
    // end drops keys that were not used this time. With 13 cards of which 10 lie in rows and the
    // rest is not drawn, next is 10 and the last cut removes keys 10 to 12 left from an earlier
    // drawing.
    cut(count);
    int next = drawChineseRows(seat, cards);
    const std::int32_t type = m_data->gameData->tableInfo.GT;
    if (type != 'N' && (s.flags & seat_flags::kRowsArranged) == 0 &&
        (state->tableState == 0 || state->tableState == 1)) {
        const std::vector<CardCode> rest = cardsAfterRows(cards);
        const bool own = isOwnSeat(seat);
        const int middle = m_data->gameData->gameParameters.middleRowCards;
        // Other seats show whatever they hold outside the rows. The client's own rest is drawn
        // here only when it is no larger than the middle row: with a middle row of 5, a rest of 3
        // is drawn and a rest of 13 is not.
        if (!own || static_cast<int>(rest.size()) <= middle) {
            next = drawOpenFaceCards(seat, rest, m_data->seatRecord(seat).openFaceCardsRect, next);
            drawDiscardedCards();
        }
    }
    cut(std::min(next, static_cast<int>(kDiscardKey)));
}

int CTableGraphicsScene::drawChineseRows(int seat, const CCardsSet& cards) {
    const CClientGameStateBase* state = gameState();
    CTableGraphicsData* data = poker();
    if (!state || !data || seat < 0 || seat >= seatCount())
        return 0;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const CGameParameters& rules = m_data->gameData->gameParameters;
    // The rules give the row sizes, so nothing below depends on a 3-5-5 hand; their sum places the
    // row names above the cards.
    const int capacity[kRows] = {rules.frontRowCards, rules.middleRowCards, rules.backRowCards};
    const int handSize = capacity[0] + capacity[1] + capacity[2];
    const bool own = isOwnSeat(seat);
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    const int cw = matrix.cellWidth();
    // A row's name is written at the bottom of its band: below the cards when the skin leaves a
    // gap for it, else over their lower edge.
    const int pitch = data->rowPitch(matrix);
    const scl::CImage& label = own ? data->ownCombination : data->combination;
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const scl::CPoint origin =
        (own ? record.ownPositions.shownCardsRect : record.positions.shownCardsRect).topLeft();
    const bool showCombinations = state->tableState == 2 || state->tableState == 3 ||
                                  (s.flags & seat_flags::kShowsCombinations) != 0;
    const int dragged = own ? m_data->draggedCard : -1;
    const double layer = seatCardsLayer();
    // This makes an empty list if the seat had none; it is erased again below when no card was
    // drawn, so that a seat without cards has no entry in the map.
    ItemList& items = m_rowCardItems[seat];
    const bool replay = m_data->gameData->replayMode;
    const bool arranging = isClientArranging(seat);
    const std::vector<CardCode> rest = cardsAfterRows(cards);
    const bool selectorShown = own && m_data->gameData->isClientToAct() &&
                               !m_data->cardSelectorImage.isNull() && s.cards.groupedCount() > 0;
    // A fouled hand says so on each row's name: its rows lose whatever they hold.
    const bool fouled = showCombinations && isFouledHand(rules, cards, capacity);
    const char* fouledKey = "dlg.table.chinese-fouled-row";
    const QString fouledWords = m_skinTexts && m_skinTexts->hasString(fouledKey)
                                    ? qtext(m_skinTexts->getString(fouledKey))
                                    : QStringLiteral("Fouled: %1");
    int count = 0;
    // Drawing starts with the back row, two pitches down, and climbs to the front row. Keys and z
    // values grow in the same order, so where the rows overlap the upper row's cards lie over the
    // lower row's.
    int y = origin.y + 2 * pitch;
    for (int r = kRows - 1; r >= 0; --r) {
        // The front row starts one card further right, which centres three cards over five: with
        // an origin at 100 and cards 40 wide, it starts at 140.
        int x = origin.x + (r == 0 ? cw : 0);
        std::vector<CardCode> row = rowOf(cards, r);
        const int missing = capacity[r] - static_cast<int>(row.size());
        // An open-face hand's rows hold only what its player placed, face up: cards he still
        // holds face down are not in a row (the open-face place shows them), whatever the
        // rows of a classic hand, all face down until the showdown, do.
        const bool fill =
            missing > 0 &&
            (showCombinations ||
             (!arranging && (m_data->gameData->tableInfo.GT == 'N' ||
                             (own && replay && static_cast<int>(rest.size()) > capacity[2]))));
        if (fill) {
            // The rows below take their fillers from the rest first.
            std::size_t from = 0;
            // Skips the cards that the rows drawn earlier have used. With rows of 3, 5 and 5,
            // nothing grouped and 13 cards in the rest, the back row takes entries 0 to 4, the
            // middle 5 to 9 and the front 10 to 12. On the own seat the fillers are -1 and so
            // appear as backs.
            for (int above = r + 1; above < kRows; ++above)
                from += static_cast<std::size_t>(
                    std::max(0, capacity[above] - static_cast<int>(rowOf(cards, above).size())));
            for (int i = 0; i < missing && from < rest.size(); ++i, ++from)
                row.push_back(own ? -1 : rest[from]);
        }
        for (const CardCode card : row) {
            // The dragged card leaves a gap of one card, so its neighbours keep their places while
            // it is in the air. It takes no key here; drawClientArrangement draws it at the cursor
            // with the key that follows the pocket cards.
            if (dragged != -1 && card == dragged) {
                x += cw;
                continue;
            }
            scl::CImage picture = chineseCardImage(card, own);
            if (selectorShown && contains(data->dealtCards, card) && !picture.isNull()) {
                scl::CImage marked = picture;
                // The selector is painted onto a deep copy of the pixmap, so that the mark goes
                // into pixels of its own and not into any shared with the matrix's picture. It is
                // centred: a selector 20 wide on a card 60 wide starts at 20.
                if (QPixmap* pixmap = marked.editablePixmap()) {
                    *pixmap = pixmap->copy();
                    const scl::CImage& selector = m_data->cardSelectorImage;
                    m_data->cardSelectorImage.drawAtWithOpacity(
                        (picture.width() - selector.width()) / 2,
                        (picture.height() - selector.height()) / 2, marked, 255);
                    picture = marked;
                }
            }
            setCardShown(placeListImage(items, count, scl::CPoint(x, y), picture, layer + count),
                         card);
            ++count;
            x += cw;
        }
        if (showCombinations) {
            const auto* poker = dynamic_cast<const CClientGameState*>(state);
            kel::base::CStringUtf8 name =
                poker ? utils::handNameText(poker->highCombinationName(
                            static_cast<std::size_t>(seat), static_cast<std::size_t>(r)))
                      : kel::base::CStringUtf8();
            // An empty name is not wrapped in the fouled words; it stays empty, and the branch
            // below then takes the row's label and text off the table.
            if (fouled && !name.isEmpty())
                name = kel::base::CStringUtf8(
                    fouledWords.arg(QString::fromUtf8(name.c_str())).toUtf8().constData());
            if (name.isEmpty() || label.isNull()) {
                removeSeatItemList(m_rowCombinationItems, seat, r);
                removeSeatItemList(m_rowCombinationTextItems, seat, r);
            } else {
                // Row names lie above the whole hand. With 13 cards the cards use layer + 0 to
                // layer + 12 and the names layer + 13 to layer + 15. Label and text share one z
                // value, and the text lies on top because it is added to the scene after the
                // label.
                const double z = layer + handSize + r;
                const int bottom = y + pitch;
                placeListImage(m_rowCombinationItems[seat], r,
                               scl::CPoint(origin.x, bottom - label.height()), label, z);
                // On the label and of its size, not the text's own: a long name stays on it.
                scl::CPosition box(origin.x, bottom - label.height(), label.width(),
                                   label.height());
                // The centre is read while the box still describes the label from its top left
                // corner; only then do the anchors change to the middle. For a label 100 wide at x
                // 20, x becomes 70 and the text is centred there.
                box.x = box.centerX();
                box.y = box.centerY();
                box.hAnchor = 1;
                box.vAnchor = 1;
                box.hasWidth = true;
                box.hasHeight = true;
                scl::CGraphicsText text(box);
                text.setFont(data->chineseCombFont);
                // A long name ("a full house, Deuces full of Queens") shrinks to its label.
                text.setAdjustFont(true);
                text.setTextRaw(name);
                placeListText(m_rowCombinationTextItems[seat], r, text, z);
            }
        }
        y -= pitch;
    }
    if (items.empty())
        m_rowCardItems.erase(seat);
    // Names from an earlier drawing must go when the hand is no longer shown with combinations, as
    // the loop above touches them only while showCombinations is true. Key -1 stands for the
    // seat's whole list.
    if (!showCombinations) {
        removeSeatItemList(m_rowCombinationItems, seat, -1);
        removeSeatItemList(m_rowCombinationTextItems, seat, -1);
    }
    if (state->tableState < 2)
        removePointsBoxes(seat);
    else
        showPointsBoxes(seat, own);
    // Keys were handed out without gaps, so the number of cards drawn is also the first free key,
    // from which the open-face or pocket cards continue.
    return count;
}

void CTableGraphicsScene::removePointsBoxes(int seat) {
    for (ItemListMap* layer :
         {&m_rowPointsItems, &m_rowPointsTextItems, &m_rowBonusItems, &m_rowBonusTextItems})
        removeSeatItemList(*layer, seat, -1);
    removeSeatItem(m_extraPointsItems, seat);
    removeSeatText(m_extraPointsTextItems, seat);
}

void CTableGraphicsScene::showPointsBoxes(int seat, bool own) {
    const auto* state = dynamic_cast<const CClientGameState*>(gameState());
    CTableGraphicsData* data = poker();
    if (!state || !data)
        return;
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatPositions& block = own ? record.ownPositions : record.positions;
    const CChinesePointsTextsPair& pair = data->chinesePointsTextsOf(record.playerId);
    const CChinesePointsTexts& points = own ? pair.second : pair.first;
    const CGameParameters& rules = m_data->gameData->gameParameters;
    // The boxes start above the z values of a full hand of cards, whatever the row sizes of the
    // game are.
    const double layer =
        seatCardsLayer() + rules.frontRowCards + rules.middleRowCards + rules.backRowCards;
    const CChinesePlayerHandResults results =
        state->chinesePlayerResultsOfSeat(static_cast<std::size_t>(seat));
    // Entries: positive then negative of hand, bonus, extra.
    const auto hasPair = [&points](std::size_t first) {
        return !points.pointsLabels[first].image.isNull() &&
               !points.pointsLabels[first + 1].image.isNull();
    };
    const auto box = [&](ItemList& pictures, ItemList& texts, int key, int value, std::size_t first,
                         const scl::CPosition& where, double z) {
        const CChinesePointsLabel& entry = points.pointsLabels[value < 0 ? first + 1 : first];
        // For zero the box is kept but shows nothing: a 1 by 1 picture and an empty text replace
        // what was there. The positive entry still supplies the size and the font in that case.
        const kel::base::CStringUtf8 text =
            value == 0 ? kel::base::CStringUtf8() : signedPoints(value);
        scl::CPosition rect = where;
        // The picture's size goes into the rectangle before its top left corner is taken, because
        // a position anchored at its middle or far edge gives a different corner for each size.
        // The text rectangle is relative to the picture and is moved by that corner.
        rect.w = entry.image.width();
        rect.h = entry.image.height();
        const scl::CPoint at = rect.topLeft();
        placeListImage(pictures, key, at, text.isEmpty() ? scl::CImage(1, 1, 0) : entry.image, z);
        scl::CPosition textRect = entry.rect;
        textRect.x += at.x;
        textRect.y += at.y;
        scl::CGraphicsText label(textRect);
        label.setFont(entry.font);
        label.setTextRaw(text);
        placeListText(texts, key, label, z);
    };
    for (int i = 0; i < kRows; ++i) {
        const std::size_t row = static_cast<std::size_t>(i);
        // Results may cover fewer than three rows; a row without one counts as zero points and
        // zero bonus and so gets blank boxes.
        const int value = row < results.results.size() ? results.results[row].points : 0;
        const int bonus = row < results.results.size() ? results.results[row].bonusPoints : 0;
        const double z = layer + 2 * i;
        if (hasPair(0))
            box(m_rowPointsItems[seat], m_rowPointsTextItems[seat], i, value, 0,
                block.handPointsRects[row], z);
        if (hasPair(2))
            box(m_rowBonusItems[seat], m_rowBonusTextItems[seat], i, bonus, 2,
                block.handBonusPointsRects[row], z);
    }
    for (ItemListMap* layerMap :
         {&m_rowPointsItems, &m_rowPointsTextItems, &m_rowBonusItems, &m_rowBonusTextItems}) {
        const auto it = layerMap->find(seat);
        if (it != layerMap->end() && it->second.empty())
            layerMap->erase(it);
    }
    if (!hasPair(4))
        return;
    const int extra = results.extraPoints;
    // Unlike the row boxes, which are blanked, the extra points' picture and text are removed when
    // there is nothing to show.
    if (extra == 0) {
        removeSeatItem(m_extraPointsItems, seat);
        removeSeatText(m_extraPointsTextItems, seat);
        return;
    }
    const CChinesePointsLabel& entry = points.pointsLabels[extra < 0 ? 5 : 4];
    scl::CPosition rect = block.extraPointsRect;
    rect.w = entry.image.width();
    rect.h = entry.image.height();
    const scl::CPoint at = rect.topLeft();
    const double z = layer + 3;
    placeSeatImage(m_extraPointsItems, seat, at, entry.image, z);
    // The text keeps its rectangle relative to the picture here, because placeSeatText takes the
    // offset as an argument. Adding the corner to it, as the row boxes do, would move the text
    // twice.
    scl::CGraphicsText label(entry.rect);
    label.setFont(entry.font);
    label.setTextRaw(signedPoints(extra));
    placeSeatText(m_extraPointsTextItems, seat, at, label, z);
}

int CTableGraphicsScene::drawOpenFaceCards(int seat, const std::vector<CardCode>& cards,
                                           const scl::CPosition& position, int firstKey) {
    if (cards.empty())
        return firstKey;
    const bool own = isOwnSeat(seat);
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    const int cw = matrix.cellWidth();
    const CGameParameters& rules = m_data->gameData->gameParameters;
    const int count = static_cast<int>(cards.size());
    scl::CPosition at = position;
    // The width decides where an anchored position starts. With 40 wide cards and middle and back
    // rows of 5, three cards are placed as 120 wide; five or more are placed as 200 wide, and
    // cards beyond the fifth run on to the right from the same start.
    at.w = cw * (count < rules.middleRowCards ? count : rules.backRowCards);
    at.h = matrix.cellHeight();
    scl::CPoint point = at.topLeft();
    ItemList& items = m_rowCardItems[seat];
    for (int i = 0; i < count; ++i) {
        const CardCode card = cards[static_cast<std::size_t>(i)];
        setCardShown(placeListImage(items, firstKey + i, point, chineseCardImage(card, own),
                                    seatCardsLayer() + firstKey + i),
                     card);
        point.x += cw;
    }
    return firstKey + count;
}

void CTableGraphicsScene::drawClientArrangement() {
    const CClientGameStateBase* state = gameState();
    CTableGraphicsData* data = poker();
    if (!state || !data || !m_graphicsScene || state->clientIdx >= state->seats.size() ||
        static_cast<int>(state->clientIdx) >= seatCount())
        return;
    const int seat = static_cast<int>(state->clientIdx);
    const CClientSeat& s = state->seats[state->clientIdx];
    // When the client is not arranging, his hand comes from the game state like that of other
    // seats. Past this point the cards come from the graphics data, which holds what he has moved
    // but not yet sent with his turn.
    if (m_data->gameData->replayMode || (s.flags & seat_flags::kRowsArranged) != 0 ||
        state->clientIdx != state->activeIdx) {
        drawChineseHand(seat, s.cards);
        return;
    }
    if (data->pocketCards.empty() && data->placedCardCount() == 0) {
        removeChineseHand(seat);
        return;
    }
    const int handCount = data->handCardCount();
    // Leftover keys are cleared before the drawing, and the discards, from kDiscardKey up, are
    // spared. Rows, pocket cards and the dragged card then take consecutive keys in that order.
    removeRowCards(seat, [handCount](int key) { return key >= handCount && key < kDiscardKey; });
    const int rows = drawChineseRows(seat, data->clientHand());
    const int next = drawPocketCards(data->pocketCards, rows);
    if (m_data->draggedCard == -1)
        return;
    // The cursor goes from screen to viewport to scene coordinates, so the card follows it at any
    // zoom of the view. Subtracting dragPoint keeps the grabbed spot under the cursor: scene point
    // (300, 200) with a grab at (15, 20) puts the card at (285, 180).
    const QPoint cursor =
        m_view ? m_view->mapToScene(m_view->viewport()->mapFromGlobal(QCursor::pos())).toPoint()
               : QPoint();
    const scl::CPoint at(cursor.x() - m_data->dragPoint.x, cursor.y() - m_data->dragPoint.y);
    const int card = m_data->draggedCard;
    // Above every other item of the scene.
    const double z =
        static_cast<double>(kTransientZBase + static_cast<std::uint32_t>(std::max(0, next)));
    setCardShown(placeListImage(m_rowCardItems[seat], next, at, chineseCardImage(card, true), z),
                 card);
}

int CTableGraphicsScene::drawPocketCards(const std::vector<int>& cards, int firstKey) {
    const CClientGameStateBase* state = gameState();
    CTableGraphicsData* data = poker();
    if (!state || !data || state->clientIdx >= state->seats.size())
        return firstKey;
    const int seat = static_cast<int>(state->clientIdx);
    const scl::CImageMatrix& matrix = m_data->ownCardsMatrix;
    const int cw = matrix.cellWidth();
    const int ch = matrix.cellHeight();
    scl::CPosition r = data->cardsExpandChineseRect;
    // With keepDealtSlots the walk goes over the dealt cards, so a card that has left the pocket
    // leaves its slot empty and the others stay where they are. Otherwise the remaining cards
    // close up.
    const std::vector<int>& walked = data->keepDealtSlots ? data->dealtCards : cards;
    const int length = static_cast<int>(walked.size());
    int step = cw;
    if (!r.hasWidth) {
        r.w = cw * length;
        // Too many cards for the allowed width are made to overlap. For 13 cards 60 wide and a
        // maximum of 540, the step is (540 - 60) / 12 = 40, so the last card ends exactly at the
        // limit. The test on length keeps the division from being by zero.
        if (data->cardsExpandMaxWidth > 0 && r.w > data->cardsExpandMaxWidth && length > 1) {
            r.w = data->cardsExpandMaxWidth;
            step = (r.w - cw) / (length - 1);
        }
    }
    if (!r.hasHeight)
        r.h = ch;
    const int left = r.left();
    const int top = r.top();
    // This is used for wrapping when the skin fixes the width: 200 with cards 60 wide gives 3 to a
    // line. The bound of 1 keeps i / perLine defined when the place is narrower than a card.
    const int perLine = step > 0 ? std::max(1, r.w / step) : 1;
    ItemList& items = m_rowCardItems[seat];
    int key = firstKey;
    for (int i = 0; i < length; ++i) {
        const int card = walked[static_cast<std::size_t>(i)];
        if ((m_data->draggedCard != -1 && card == m_data->draggedCard) || !contains(cards, card))
            continue;
        int x = left + i * step;
        int y = top;
        if (r.hasWidth) {
            const int line = i / perLine;
            if (x + cw > r.right())
                x = left + (i - line * perLine) * step;
            y = r.hasHeight && r.vAnchor == 2 ? top + r.h - (line + 1) * ch : top + line * ch;
        }
        if (m_data->isCardSelected(card))
            y -= m_data->cardParams.selectedCardsLedge;
        setCardShown(placeListImage(items, key, scl::CPoint(x, y), chineseCardImage(card, true),
                                    seatCardsLayer() + key),
                     card);
        // The key advances for drawn cards only, while i counts slots. Empty slots thus leave a
        // gap on the table but none in the keys.
        ++key;
    }
    if (items.empty())
        m_rowCardItems.erase(seat);
    return key;
}

void CTableGraphicsScene::drawDiscardedCards() {
    const CClientGameStateBase* state = gameState();
    CTableGraphicsData* data = poker();
    if (!state || !data || state->clientIdx >= state->seats.size())
        return;
    // Discards no longer held leave the table.
    const int shown =
        m_data->hasDiscardCardsChinese ? static_cast<int>(data->discardedCards.size()) : 0;
    // Whatever seat is being drawn, the discards belong to the client's list. Surplus ones are
    // removed before the return below, so that the last discard also goes when shown falls to
    // zero.
    removeRowCards(static_cast<int>(state->clientIdx),
                   [shown](int key) { return key >= kDiscardKey + shown; });
    // Only where the skin has a "discard-cards-chinese" position.
    if (shown == 0)
        return;
    const scl::CPosition& where = data->discardCardsChineseRect;
    const int cw = m_data->ownCardsMatrix.cellWidth();
    const int count = static_cast<int>(data->discardedCards.size());
    scl::CPosition r = where;
    // For placing, the strip is no wider than a back row: with a back row of 5, seven discards
    // start where five would and run on to the right.
    r.w = cw * std::min(count, m_data->gameData->gameParameters.backRowCards);
    r.h = m_data->ownCardsMatrix.cellHeight();
    scl::CPoint at = r.topLeft();
    ItemList& items = m_rowCardItems[static_cast<int>(state->clientIdx)];
    for (int i = 0; i < count; ++i) {
        const int key = kDiscardKey + i;
        const CardCode card = data->discardedCards[static_cast<std::size_t>(i)];
        if (QGraphicsItem* item = placeListImage(items, key, at, chineseCardImage(card, true),
                                                 seatCardsLayer() + key)) {
            item->setOpacity(m_data->cardParams.combinationAlpha / 255.0);
            setCardShown(item, card);
        }
        at.x += cw;
    }
}

void CTableGraphicsScene::removeChineseHand(int seat) {
    // Key -1 clears the seat's list as a whole, discards included. The results box is kept apart
    // from the hand and is handled by updateChineseResults.
    removeSeatItemList(m_rowCardItems, seat, -1);
    removeSeatItemList(m_rowCombinationItems, seat, -1);
    removeSeatItemList(m_rowCombinationTextItems, seat, -1);
    removePointsBoxes(seat);
}

// ---- results box ----

void CTableGraphicsScene::updateChineseResults(int seat) {
    if (!isChineseGame())
        return;
    const auto* state = dynamic_cast<const CClientGameState*>(gameState());
    CTableGraphicsData* data = poker();
    if (!state || !data || seat < 0 || seat >= seatCount())
        return;
    // A seat counts if it is occupied, was dealt in and has not folded. The same test is used for
    // the seat itself and for its opponents, so a folded player neither gets a box nor appears in
    // another's.
    const auto playing = [state](std::size_t s) {
        const std::uint32_t flags = state->seats[s].flags;
        return state->seats[s].isOccupied() && (flags & seat_flags::kDealt) != 0 &&
               (flags & seat_flags::kFolded) == 0;
    };
    std::vector<std::size_t> opponents;
    for (std::size_t s = 0; s < state->seats.size() && static_cast<int>(s) < seatCount(); ++s)
        if (static_cast<int>(s) != seat && playing(s))
            opponents.push_back(s);
    const int k = static_cast<int>(opponents.size());
    // The skin has pictures for one to three opponents. Any other number, a state other than 2 or
    // 3, or a seat that is not playing takes the box away.
    if ((state->tableState != 2 && state->tableState != 3) ||
        !playing(static_cast<std::size_t>(seat)) || k < 1 || k > 3) {
        removeSeatItem(m_chineseResultItems, seat);
        return;
    }
    const scl::CImage& picture = k == 1   ? data->results1Opponent
                                 : k == 2 ? data->results2Opponents
                                          : data->results3Opponents;
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    scl::CPosition rect = isOwnSeat(seat) ? record.ownPositions.chineseResultsRect
                                          : record.positions.chineseResultsRect;
    if (picture.isNull()) {
        removeSeatItem(m_chineseResultItems, seat);
        return;
    }
    rect.w = picture.width();
    rect.h = picture.height();
    QGraphicsItem* box = placeSeatImage(m_chineseResultItems, seat, rect.topLeft(), picture, 8000);
    if (!box)
        return;
    // The box is reused between refreshes, but its texts are made anew, so the old ones go first.
    // childItems returns a list by value, which is why deleting the children inside the loop does
    // not disturb it.
    for (QGraphicsItem* child : box->childItems())
        delete child;

    const int marginX = data->chineseResultsMargin.w;
    const int marginY = data->chineseResultsMargin.h;
    const int lines = k + 1;
    // One band for each opponent and one for the total share the height inside the margins, and
    // left-over pixels go to the first bands. A height of 100 with margins of 5 and three
    // opponents leaves 90 for four bands: 23, 23, 22 and 22.
    const int usable = picture.height() - 2 * marginY;
    const int each = usable / lines;
    const int extra = usable % lines;
    const int right = picture.width() - marginX;
    const auto tr = [this](const char* key) {
        return m_skinTexts ? qtext(m_skinTexts->getString(key)) : QString::fromLatin1(key);
    };
    int bandTop = marginY;
    // Puts one text into the current band, centred vertically, and returns its size so the caller
    // can set the next text beside it. It reads bandTop by reference, so the caller moves on to
    // the next band by changing that. A widthLimit of -1 means no limit.
    const auto place = [&](const QString& value, const scl::CFontInfo& font, int line,
                           bool alignRight, int left, int widthLimit) -> scl::CSize {
        const int height = each + (line < extra ? 1 : 0);
        scl::CGraphicsText text;
        text.setFont(font);
        text.setTextRaw(utf8(value));
        scl::CSize size = textSize(text);
        if (widthLimit >= 0)
            size.w = std::min(size.w, std::max(0, widthLimit));
        const int x = alignRight ? right - size.w : left;
        const int y = bandTop + height / 2 - size.h / 2;
        scl::CPosition at(x, y, size.w, size.h);
        at.hasWidth = at.hasHeight = true;
        text.setPosition(at);
        // The box is the parent of the text, so coordinates are relative to the box, and the text
        // moves with it and is deleted with it.
        auto* item = new CQtGraphicsCustomTextItem(box);
        item->setText(text);
        return size;
    };
    int line = 0;
    for (const std::size_t s : opponents) {
        const std::uint32_t self = state->seats[static_cast<std::size_t>(seat)].id;
        const int v = state->chineseP2PResultOf(self, state->seats[s].id).points;
        QString rightText = tr("dlg.table.chinese-p2p-result-right");
        // Sign and amount fill separate places in the text, so a translation can set them apart.
        // Zero gets a plus. Negating in 64 bits keeps the smallest int from overflowing.
        rightText.replace(QStringLiteral("%1"), v < 0 ? QStringLiteral("-") : QStringLiteral("+"));
        rightText.replace(QStringLiteral("%2"),
                          QString::number(v < 0 ? -static_cast<qint64>(v) : v));
        const scl::CSize rightSize =
            place(rightText, data->chineseP2pResultFont, line, true, 0, -1);
        const QString suffix = tr("dlg.table.chinese-p2p-result-left-suffix");
        int suffixWidth = 0;
        if (!suffix.isEmpty()) {
            scl::CGraphicsText probe;
            probe.setFont(data->chineseP2pResultFont);
            probe.setTextRaw(utf8(suffix));
            suffixWidth = textSize(probe).w;
        }
        const CClientSeat& other = state->seats[s];
        const cdm::CGameDisplay* display = m_data->gameData->modelParts.gameDisplay;
        const kel::base::CStringUtf8 name =
            display ? display->selectLayoutVariant(other.nk, other.dn) : other.nk;
        QString leftText = tr("dlg.table.chinese-p2p-result-left");
        leftText.replace(QStringLiteral("%1"), qtext(name));
        const int rightLeft = right - rightSize.w;
        scl::CGraphicsText probe;
        probe.setFont(data->chineseP2pResultFont);
        probe.setTextRaw(utf8(leftText));
        const int leftWidth = textSize(probe).w;
        // A long name is narrowed so that the suffix and a gap of 4 still fit before the points.
        // With the points starting at 160, a margin of 10, a name 140 wide and a suffix of 20, the
        // need is 174; the name is limited to 126, and the suffix runs from 136 to 156.
        const int limit = rightLeft < marginX + leftWidth + suffixWidth + 4
                              ? rightLeft - marginX - suffixWidth - 4
                              : -1;
        const scl::CSize leftSize =
            place(leftText, data->chineseP2pResultFont, line, false, marginX, limit);
        if (suffixWidth > 0)
            place(suffix, data->chineseP2pResultFont, line, false, marginX + leftSize.w, -1);
        bandTop += each + (line < extra ? 1 : 0);
        ++line;
    }
    const int total = state->chinesePointsOfSeat(static_cast<std::size_t>(seat)).points;
    // A total of zero takes the font of the opponent lines, though its wording is that of a win.
    // By now bandTop and line have moved past the opponents, so both texts land in the last band.
    const scl::CFontInfo& font = total < 0   ? data->chineseLostResultFont
                                 : total > 0 ? data->chineseWonResultFont
                                             : data->chineseP2pResultFont;
    QString leftText = tr("dlg.table.chinese-total-result-left");
    leftText.replace(QStringLiteral("%1"),
                     tr(total < 0 ? "dlg.table.chinese-lose-text" : "dlg.table.chinese-win-text"));
    QString rightText = tr("dlg.table.chinese-total-result-right");
    rightText.replace(QStringLiteral("%1"),
                      QString::number(total < 0 ? -static_cast<qint64>(total) : total));
    place(leftText, font, line, false, marginX, -1);
    place(rightText, font, line, true, 0, -1);
}

// ---- leaved cards ----

void CTableGraphicsScene::updateLeavedCards() {
    const CClientGameStateBase* state = gameState();
    CTableGraphicsData* data = poker();
    if (!state || !data || !m_graphicsScene)
        return;
    if (state->seats.size() == 4 && data->hideLeavedCardsOnFourSeats)
        return;
    const std::int32_t type = m_data->gameData->tableInfo.GT;
    if (!isChineseGame() || type == 'N' || m_data->gameData->replayMode)
        return;
    const scl::CImageMatrix& cells = data->leavedCardsMatrix;
    // With the display switched off, in table state 0 or without card pictures, the whole grid is
    // taken down, backgrounds included.
    if (data->chineseLeavedCardsDisplayOption == 0 || state->tableState == 0 || cells.isEmpty()) {
        for (ItemMap* map : {&m_leavedCardItems, &m_leavedCardBackgroundItems}) {
            for (auto& entry : *map)
                removeItem(entry.second);
            map->clear();
        }
        removeItem(m_leavedCardsBackgroundItem);
        removeItem(m_leavedCardsSuitBackgroundItem);
        return;
    }
    // Lays out a grid of 13 ranks across and 4 suits down, for the cards and for their background
    // cells alike. The map key is the card code, so card 23 sits in column 5, row 3. A hidden card
    // loses its item but the others do not move up.
    const auto walk = [this](ItemMap& map, const scl::CImageMatrix& matrix,
                             const scl::CPosition& where, const auto& zOf, const auto& hidden) {
        scl::CPosition r = where;
        r.w = matrix.cellWidth() * matrix.columns();
        r.h = matrix.cellHeight() * matrix.rows();
        const scl::CPoint origin = r.topLeft();
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                const int key = rank * 4 + suit;
                if (hidden(key)) {
                    removeSeatItem(map, key);
                    continue;
                }
                const scl::CPoint at(origin.x + rank * matrix.cellWidth(),
                                     origin.y + suit * matrix.cellHeight());
                placeSeatImage(map, key, at, matrix.cellAt(rank, suit), zOf(rank, suit));
            }
        }
    };
    const auto fixed = [](int, int) { return 4000.0; };
    // Background cells stay in place when their card has been seen, so the grid keeps its shape.
    const auto never = [](int) { return false; };
    // A single background picture takes precedence over the matrix of cells, which is walked only
    // when there is no such picture.
    if (data->leavedCardsBackgroundImage.isNull() && !data->leavedCardsBackgroundMatrix.isEmpty())
        walk(m_leavedCardBackgroundItems, data->leavedCardsBackgroundMatrix,
             data->leavedCardsBackgroundRect, fixed, never);
    else if (!data->leavedCardsBackgroundImage.isNull())
        placeTableImage(m_leavedCardsBackgroundItem, data->leavedCardsBackgroundImage, 4000);
    if (!data->leavedCardsSuitBackgroundImage.isNull())
        placeTableImage(m_leavedCardsSuitBackgroundItem, data->leavedCardsSuitBackgroundImage,
                        4000);
    walk(
        m_leavedCardItems, cells, data->leavedCardsRect,
        [](int rank, int suit) { return 4000.0 + rank + 13 * suit + 1; },
        [data](int card) { return data->isCardSeen(card); });
}

}  // namespace Zevaz::gui
