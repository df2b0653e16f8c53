// Table-level items of the scene: table and pot texts, pot background, rake, chips, board and
// seat cards, dealer button, congratulation.
#include <QPainter>
#include <algorithm>

#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {

bool hasArea(const scl::CGraphicsText& text) {
    return text.position().w > 0 && text.position().h > 0;
}

}  // namespace

bool isBlankSeat(const CClientSeat& seat) {
    return !seat.isOccupied() && (seat.flags & ~std::uint32_t{0x8000}) == 0 && seat.bet == 0 &&
           seat.ante == 0 && seat.cards.empty();
}

void CTableGraphicsSceneBase::updateTableTexts() {
    const auto show = [this](const scl::CGraphicsText& text, CQtGraphicsCustomTextItem*& slot) {
        kel::base::CStringUtf8 value;
        text.getText(value);
        if (value.isEmpty() || !hasArea(text)) {
            removeText(slot);
            return;
        }
        if (slot)
            slot->setText(text);
        else
            addTextItem(slot, text)->setZValue(kZTableText);
    };
    const bool tournament = isTournamentTable();
    const auto usable = [](const scl::CGraphicsText& t) {
        return t.position().w >= 0 && t.position().h >= 0;
    };
    if (tournament && usable(m_data->tableInfoTournament))
        show(m_data->tableInfoTournament, m_tableInfoTournamentItem);
    else
        show(m_data->tableInfo, m_tableInfoItem);
    show(m_data->tableName, m_tableNameItem);
    if (tournament && usable(m_data->tableGameTypeTournament))
        show(m_data->tableGameTypeTournament, m_tableGameTypeTournamentItem);
    else
        show(m_data->tableGameType, m_tableGameTypeItem);
    show(m_data->tableRestriction, m_tableRestrictionItem);
    show(m_data->tableStakes, m_tableStakesItem);
}

void CTableGraphicsSceneBase::updatePotTexts() {
    kel::base::CStringUtf8 label;
    m_data->potLabel.getText(label);
    if (!m_potLabelItem && !label.isEmpty())
        addTextItem(m_potLabelItem, m_data->potLabel)->setZValue(kZPotText);
    kel::base::CStringUtf8 value;
    m_data->potValue.getText(value);
    if (value.isEmpty())
        removeText(m_potValueItem);
    else if (m_potValueItem)
        m_potValueItem->setText(m_data->potValue);
    else
        addTextItem(m_potValueItem, m_data->potValue)->setZValue(kZPotText);
}

// The background widened to width: both ends kept, the centre repeated.
scl::CImage stretchPotBackground(const scl::CImage& source, int width) {
    if (width <= 0)
        return scl::CImage();
    scl::CImage copy = source;
    const QPixmap pixmap = copy.pixmap();
    if (width == source.width() || pixmap.isNull())
        return source;
    const double ratio = pixmap.devicePixelRatio();
    const int height = source.height();
    QPixmap out(QSize(width, height) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        const int sw = source.width();
        const int l = std::min(sw, width);
        const int half = l / 2;
        const auto part = [&](int x, int w) {
            return QRectF(x * ratio, 0, w * ratio, height * ratio);
        };
        painter.drawPixmap(QRectF(0, 0, half, height), pixmap, part(0, half));
        painter.drawPixmap(QRectF(width - (l - half), 0, l - half, height), pixmap,
                           part(sw - (l - half), l - half));
        if (l < width) {
            const int middle = width - l;
            // The centre columns repeat to fill the gap.
            int from = (sw - middle) / 2;
            if (from < 0) {
                for (int x = 0; x < middle; ++x)
                    painter.drawPixmap(QRectF(half + x, 0, 1, height), pixmap, part(sw / 2, 1));
            } else {
                painter.drawPixmap(QRectF(half, 0, middle, height), pixmap, part(from, middle));
            }
        }
    }
    scl::CImage result;
    result.setPixmap(out);
    return result;
}

void CTableGraphicsSceneBase::updatePotBackground() {
    if (!isPotAreaVisible() || m_data->potBackgroundImage.isNull()) {
        removeItem(m_potBackgroundItem);
        return;
    }
    const scl::CPosition& l = m_data->potLabel.position();
    const scl::CPosition& v = m_data->potValue.position();
    scl::CImageWithPoint background = m_data->potBackgroundImage;
    bool stretched = false;
    if (2 * l.h > background.height() && !v.hasWidth) {
        const int width =
            std::max(l.right(), v.right()) + std::min(l.left(), v.left()) - 2 * background.x;
        if (width != background.width()) {
            background =
                scl::CImageWithPoint(scl::CPoint(background.x, background.y),
                                     stretchPotBackground(m_data->potBackgroundImage, width));
            stretched = true;
        }
    }
    if (background.isNull()) {
        removeItem(m_potBackgroundItem);
        return;
    }
    if (!m_potBackgroundItem) {
        if (addImageItem(m_potBackgroundItem, background))
            m_potBackgroundItem->setZValue(kZPotBackground);
    } else if (stretched) {
        updateItemImage(m_potBackgroundItem, background);
    }
}

void CTableGraphicsSceneBase::updateSharePrizeBackground() {
    const bool shown = m_data->gameData && m_data->gameData->isSharePrizeShown();
    if (!shown || m_data->sharePrizeBackgroundImage.isNull())
        removeItem(m_sharePrizeBackgroundItem);
    else if (!m_sharePrizeBackgroundItem &&
             addImageItem(m_sharePrizeBackgroundItem, m_data->sharePrizeBackgroundImage))
        m_sharePrizeBackgroundItem->setZValue(kZPotBackground);
}

void CTableGraphicsSceneBase::updateWidowImage() {
    // The widow shows only where the skin has a picture for it.
    if (m_data->widowImage.isNull())
        removeItem(m_widowItem);
    else if (!m_widowItem && addImageItem(m_widowItem, m_data->widowImage))
        m_widowItem->setZValue(kZWidow);
}

void CTableGraphicsSceneBase::updateRake() {
    const CClientGameStateBase* state = gameState();
    if (isPotAreaVisible() && state) {
        if (m_data->rakeInfoImage.isNull())
            removeItem(m_rakeInfoItem);
        else if (!m_rakeInfoItem && addImageItem(m_rakeInfoItem, m_data->rakeInfoImage))
            m_rakeInfoItem->setZValue(kZRakeInfo);
        const std::int64_t rake = state->desk.rake;
        kel::base::CStringUtf8 rakeText;
        if (rake > 0)
            rakeText = formatTableAmount(rake, m_data->gameData->tableInfo,
                                         m_data->gameData->currentBigBlind(), true,
                                         m_data->gameData->convertFundsToBB);
        if (m_rakeInfoItem) {
            QString tip;
            if (rake > 0 && m_skinTexts)
                tip = QString::fromUtf8(
                    m_skinTexts->getStringWithArg1("dlg.table.tablegraphics.rake-info", rakeText)
                        .c_str());
            m_rakeInfoItem->setToolTip(tip);
        }
        kel::base::CStringUtf8 label;
        m_data->rakeLabel.getText(label);
        if (!m_rakeLabelItem && !label.isEmpty())
            addTextItem(m_rakeLabelItem, m_data->rakeLabel)->setZValue(kZRakeLabel);
        if (rake <= 0) {
            removeText(m_rakeValueItem);
        } else {
            m_data->rakeValue.setTextRaw(rakeText);
            if (m_rakeValueItem)
                m_rakeValueItem->setText(m_data->rakeValue);
            else
                addTextItem(m_rakeValueItem, m_data->rakeValue)->setZValue(kZRakeValue);
        }
    } else {
        removeItem(m_rakeInfoItem);
        removeText(m_rakeLabelItem);
        removeText(m_rakeValueItem);
    }
    const CChipStack* stack = m_data->rakeStack.get();
    if (!stack || stack->isEmpty()) {
        removeItem(m_rakeChipsItem);
        return;
    }
    scl::CPosition at = m_data->rakeChipsRect;
    at.w = stack->image->width();
    at.h = stack->image->height();
    const scl::CImageWithPoint placed(at.topLeft(), *stack->image);
    if (m_rakeChipsItem) {
        m_rakeChipsItem->setPos(placed.x, placed.y);
        updateItemImage(m_rakeChipsItem, placed);
    } else if (addImageItem(m_rakeChipsItem, placed)) {
        m_rakeChipsItem->setZValue(kZRakeChips);
    }
}

scl::CPoint CTableGraphicsSceneBase::chipsPoint(int seat, const scl::CImage& image,
                                                bool ante) const {
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatPositions& block = isOwnSeat(seat) ? record.ownPositions : record.positions;
    scl::CPosition at = ante ? block.anteChipsRect : block.chipsRect;
    if (!at.hasWidth)
        at.w = image.width();
    if (!at.hasHeight)
        at.h = image.height();
    return at.topLeft();
}

namespace {

void placeStacks(CTableGraphicsSceneBase& scene, CTableGraphicsSceneBase::ItemMap& layer,
                 const std::vector<std::unique_ptr<CChipStack>>& stacks, int seats,
                 const std::function<void(int)>& remove,
                 const std::function<void(int, const CChipStack&)>& place) {
    (void)scene;
    std::vector<int> beyond;
    for (const auto& entry : layer)
        if (entry.first >= static_cast<int>(stacks.size()) || entry.first >= seats)
            beyond.push_back(entry.first);
    for (int seat : beyond)
        remove(seat);
    for (std::size_t i = 0; i < stacks.size() && static_cast<int>(i) < seats; ++i) {
        if (!stacks[i] || stacks[i]->isEmpty())
            remove(static_cast<int>(i));
        else
            place(static_cast<int>(i), *stacks[i]);
    }
}

}  // namespace

void CTableGraphicsSceneBase::updateBetChips() {
    placeStacks(
        *this, m_betChipItems, m_data->betStacks, seatCount(),
        [this](int seat) { removeSeatItem(m_betChipItems, seat); },
        [this](int seat, const CChipStack& stack) {
            placeSeatImage(m_betChipItems, seat, chipsPoint(seat, *stack.image, false),
                           *stack.image, kZBetChips);
        });
}

void CTableGraphicsSceneBase::updateAnteChips() {
    placeStacks(
        *this, m_anteChipItems, m_data->anteStacks, seatCount(),
        [this](int seat) { removeSeatItem(m_anteChipItems, seat); },
        [this](int seat, const CChipStack& stack) {
            placeSeatImage(m_anteChipItems, seat, chipsPoint(seat, *stack.image, true),
                           *stack.image, kZBetChips);
        });
}

scl::CPoint CTableGraphicsSceneBase::dealerButtonPoint(int seat) const {
    const CClientGameStateBase* state = gameState();
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const bool own = static_cast<std::uint32_t>(seat) == state->clientIdx;
    const CSeatPositions& block = own ? record.ownPositions : record.positions;
    const bool blank = isBlankSeat(state->seats[static_cast<std::size_t>(seat)]);
    const scl::CPosition& at = blank ? block.dealerButtonRect : block.activeDealerButtonRect;
    return {at.x, at.y};
}

void CTableGraphicsSceneBase::updateDealerButton() {
    const CClientGameStateBase* state = gameState();
    // A dealer index the table has no seat for draws no button.
    if (!state || state->dealerIdx == kNoSeat ||
        state->dealerIdx >= static_cast<std::uint32_t>(seatCount())) {
        removeItem(m_dealerButtonItem);
        return;
    }
    if (!m_dealerButtonItem) {
        if (m_data->dealerButtonImage.isNull())
            return;
        m_dealerButtonItem = createImageItem(m_data->dealerButtonImage);
        m_dealerButtonItem->setZValue(kZDealerButton);
        m_graphicsScene->addItem(m_dealerButtonItem);
    }
    const scl::CPoint at = dealerButtonPoint(static_cast<int>(state->dealerIdx));
    m_dealerButtonItem->setPos(at.x, at.y);
}

void CTableGraphicsSceneBase::updateCongratulation() {
    const bool won = m_data->gameData && m_data->gameData->clientWon;
    if (!won) {
        removeItem(m_congratulationItem);
        return;
    }
    if (!m_congratulationItem && !m_data->congratulationImage.isNull() &&
        addImageItem(m_congratulationItem, m_data->congratulationImage))
        m_congratulationItem->setZValue(kZCongratulation);
}

// ---- cards ----

scl::CImage CTableGraphicsSceneBase::cardImage(int code) const {
    if (!isDrawableCard(code))
        return m_data->cardBackImage;
    const int rank = code / 4;
    const int suit = code % 4;
    if (rank < 13) {
        const scl::CImage& face =
            m_data->cardFaceImages[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
        if (!face.isNull())
            return face;
    }
    return m_data->cardFacesMatrix.cellAt(rank, suit);
}

void CTableGraphicsSceneBase::updateBoardCards() {
    const CClientGameStateBase* state = gameState();
    const auto layout = [this](const std::vector<std::int32_t>& cards, bool second,
                               ItemList& items) {
        trimItems(items, cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const scl::CImage image = cardImage(cards[i]);
            // The board point counts the cards already dealt: step back to card i.
            const scl::CPoint at = m_data->boardCardPoint(
                static_cast<int>(i) - static_cast<int>(cards.size()), second);
            if (i < items.size()) {
                items[i].first->setPos(at.x, at.y);
                updateItemImage(items[i].first, image);
                items[i].second = cards[i];
            } else {
                QGraphicsItem* item = nullptr;
                if (!addImageItem(item, scl::CImageWithPoint(at, image)))
                    continue;
                item->setZValue(kZPotText);
                items.emplace_back(item, cards[i]);
            }
        }
    };
    layout(state->desk.cards, false, m_boardCardItems);
    layout(state->desk.secondCards, true, m_secondBoardCardItems);
}

void CTableGraphicsSceneBase::updateSeatCards(int seat, bool) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    const std::vector<CardCode>& cards = s.cards.cards();
    if (!s.isOccupied() || cards.empty() || (s.flags & 0x8) != 0) {
        removeSeatItemList(m_hiddenCardItems, seat, -1);
        removeSeatItemList(m_shownCardItems, seat, -1);
        return;
    }
    const bool own = isOwnSeat(seat);
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    ItemList& hidden = m_hiddenCardItems[seat];
    ItemList& shown = m_shownCardItems[seat];
    std::size_t hiddenCount = 0;
    std::size_t shownCount = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int code = cards[i];
        const bool faceUp = isDrawableCard(code);
        scl::CImage image;
        scl::CPoint at;
        double z = 0;
        ItemList* list = nullptr;
        std::size_t* used = nullptr;
        if (faceUp) {
            image = matrix.cellAt(code / 4, code % 4);
            if (image.isNull())
                image = cardImage(code);
            at = m_data->cardRect(static_cast<int>(i), seat).topLeft();
            z = seatCardsLayer() + static_cast<double>(i);
            list = &shown;
            used = &shownCount;
        } else {
            image = m_data->hiddenCardImage();
            at = m_data->dealtCardPoint(seat, static_cast<int>(i));
            z = seatDownCardsLayer() + static_cast<double>(i);
            list = &hidden;
            used = &hiddenCount;
        }
        if (*used < list->size()) {
            QGraphicsItem* item = (*list)[*used].first;
            item->setPos(at.x, at.y);
            updateItemImage(item, image);
            (*list)[*used].second = code;
        } else {
            QGraphicsItem* item = nullptr;
            if (!addImageItem(item, scl::CImageWithPoint(at, image)))
                continue;
            item->setZValue(z);
            list->emplace_back(item, code);
        }
        (*list)[*used].first->setOpacity(faceUp ? cardAlpha(seat, code) / 255.0 : 1.0);
        ++*used;
    }
    trimItems(hidden, hiddenCount);
    trimItems(shown, shownCount);
    if (hidden.empty())
        m_hiddenCardItems.erase(seat);
    if (shown.empty())
        m_shownCardItems.erase(seat);
}

}  // namespace Zevaz::gui
