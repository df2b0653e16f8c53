// Table-level items of the scene: table and pot texts, pot background, rake, chips, board and
// seat cards, dealer button, congratulation.
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/scene/TableGraphicsSceneBase.h"

namespace Zevaz::gui {

namespace {

// A text without a positive width and height has no place on the table, so show() below removes
// its item just as it does for an empty text.
bool hasArea(const scl::CGraphicsText& text) {
    return text.position().w > 0 && text.position().h > 0;
}

}  // namespace

// The mask ignores bit 0x8000: a seat with flags 0x8000 and no bet, ante or cards still counts as
// blank, while 0x8001 does not. dealerButtonPoint() picks the button's rectangle by this answer.
bool isBlankSeat(const CClientSeat& seat) {
    return !seat.isOccupied() && (seat.flags & ~std::uint32_t{0x8000}) == 0 && seat.bet == 0 &&
           seat.ante == 0 && seat.cards.empty();
}

void CTableGraphicsSceneBase::updateTableTexts() {
    // Brings one text item in line with its data: removed when there is nothing to draw, updated
    // in place when it exists, created otherwise. The slot is taken by reference because the item
    // behind it is created and removed here. The depth is set at creation alone, since setText()
    // works on the same item.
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
    // A size of zero passes this test and only a negative one fails. A tournament text of zero
    // size is therefore chosen and then hidden by show(), while a negative size makes the code
    // fall back to the ordinary text.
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

// Label and value are treated differently. The label is created once and then left as it is, while
// the value is refreshed on each call and its item goes when the text is empty.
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
    // A width that is zero or negative gives a null image, which updatePotBackground() answers by
    // removing the item.
    if (width <= 0)
        return scl::CImage();
    scl::CImage copy = source;
    const QPixmap pixmap = copy.pixmap();
    if (width == source.width() || pixmap.isNull())
        return source;
    // Target rectangles are in logical units because the output pixmap carries the ratio, but
    // source rectangles address real pixels, so part() multiplies by the ratio. At ratio 2 a
    // logical strip 30 wide is read as 60 pixels.
    const double ratio = pixmap.devicePixelRatio();
    const int height = source.height();
    QPixmap out(QSize(width, height) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // pixmap is handed to the result.
        QPainter painter(&out);
        const int sw = source.width();
        // When the result is narrower than the source, the two ends meet and the centre is
        // dropped. From 100 to 60: l is 60 and half is 30, so source columns 0 to 30 and 70 to 100
        // are drawn side by side. With an odd l the right end takes the extra column.
        const int l = std::min(sw, width);
        const int half = l / 2;
        const auto part = [&](int x, int w) {
            return QRectF(x * ratio, 0, w * ratio, height * ratio);
        };
        painter.drawPixmap(QRectF(0, 0, half, height), pixmap, part(0, half));
        painter.drawPixmap(QRectF(width - (l - half), 0, l - half, height), pixmap,
                           part(sw - (l - half), l - half));
        // The gap is filled from around the centre of the source. From 100 to 160 the gap is 60
        // and from is 20, so columns 20 to 80 are drawn at 50 to 110, between the two ends.
        if (l < width) {
            const int middle = width - l;
            // The centre columns repeat to fill the gap.
            int from = (sw - middle) / 2;
            // A gap wider than the source can't be cut from it in one piece. From 100 to 250 the
            // gap is 150 and from is -25, so the single column at 50 is drawn 150 times.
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

// The background follows the pot texts: its width is worked out from the label and value
// positions, so these must be up to date before the call.
void CTableGraphicsSceneBase::updatePotBackground() {
    if (!isPotAreaVisible() || m_data->potBackgroundImage.isNull()) {
        removeItem(m_potBackgroundItem);
        return;
    }
    const scl::CPosition& l = m_data->potLabel.position();
    const scl::CPosition& v = m_data->potValue.position();
    scl::CImageWithPoint background = m_data->potBackgroundImage;
    bool stretched = false;
    // Stretching applies when the label is taller than half the background and the value has no
    // width set by its position. Otherwise the skin's picture is used at its own size.
    if (2 * l.h > background.height() && !v.hasWidth) {
        // The width leaves the same margin on the right as on the left. With the background at x
        // 100 and the texts from 110 to 190, it is 190 + 110 - 200 = 100, so the picture spans 100
        // to 200 with 10 free at both ends.
        const int width =
            std::max(l.right(), v.right()) + std::min(l.left(), v.left()) - 2 * background.x;
        if (width != background.width()) {
            // The stretch starts from the skin's picture, not from an earlier stretched one, so
            // repeated updates don't add up losses.
            background =
                scl::CImageWithPoint(scl::CPoint(background.x, background.y),
                                     stretchPotBackground(m_data->potBackgroundImage, width));
            stretched = true;
        }
    }
    // This catches a stretch that came back null because the texts gave no positive width.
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

// Missing game data counts as not shown. The picture doesn't depend on the game's state, so an
// existing item is kept untouched.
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

// The info picture, label and value depend on the visible pot area and on a game state. The rake
// chips at the end depend on their stack alone and are updated even when the rest has been
// removed.
void CTableGraphicsSceneBase::updateRake() {
    const CClientGameStateBase* state = gameState();
    if (isPotAreaVisible() && state) {
        if (m_data->rakeInfoImage.isNull())
            removeItem(m_rakeInfoItem);
        else if (!m_rakeInfoItem && addImageItem(m_rakeInfoItem, m_data->rakeInfoImage))
            m_rakeInfoItem->setZValue(kZRakeInfo);
        // The text stays empty for a rake of zero or less. The tooltip and the value below test
        // the same condition, so they never show an empty amount.
        const std::int64_t rake = state->desk.rake;
        kel::base::CStringUtf8 rakeText;
        if (rake > 0)
            rakeText = formatTableAmount(rake, m_data->gameData->tableInfo,
                                         m_data->gameData->currentBigBlind(), true,
                                         m_data->gameData->convertFundsToBB);
        // The tooltip is set on every pass, also when it is empty, so that an amount from an
        // earlier hand doesn't stay on the picture.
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
        // The label remains on the table without any rake, but the value item goes, so no zero is
        // drawn.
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
    // The stack's size goes into the rectangle before topLeft() is asked, so that the corner is
    // taken for the picture about to be drawn and not for the size the skin gave.
    scl::CPosition at = m_data->rakeChipsRect;
    at.w = stack->image->width();
    at.h = stack->image->height();
    const scl::CImageWithPoint placed(at.topLeft(), *stack->image);
    // An existing item is moved as well as repainted, because a stack of another size can have
    // another corner.
    if (m_rakeChipsItem) {
        m_rakeChipsItem->setPos(placed.x, placed.y);
        updateItemImage(m_rakeChipsItem, placed);
    } else if (addImageItem(m_rakeChipsItem, placed)) {
        m_rakeChipsItem->setZValue(kZRakeChips);
    }
}

// Gives the corner for a seat's bet, ante or win chips. Sizes fixed by the skin are kept and a
// missing one is taken from the picture, so the result can change with the size of the stack. The
// seat must be a valid index, as it goes straight to seatRecord().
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

// Shared by the bet and ante chips: makes a layer match the list of stacks. Seats past the end of
// either the list or the table lose their items, and the others are cleared or placed by the two
// callbacks.
void placeStacks(CTableGraphicsSceneBase& scene, CTableGraphicsSceneBase::ItemMap& layer,
                 const std::vector<std::unique_ptr<CChipStack>>& stacks, int seats,
                 const std::function<void(int)>& remove,
                 const std::function<void(int, const CChipStack&)>& place) {
    (void)scene;
    // The seats are collected first because the callback may erase from the map being walked. With
    // 6 stacks at a table of 9, an item at seat 7 is found here, as the loop over the stacks would
    // not reach it.
    std::vector<int> beyond;
    for (const auto& entry : layer)
        if (entry.first >= static_cast<int>(stacks.size()) || entry.first >= seats)
            beyond.push_back(entry.first);
    for (int seat : beyond)
        remove(seat);
    // A missing stack and an empty one mean the same: the seat has no chips, and its old item
    // goes.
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
            // Ante chips share the depth of the bet chips. They are kept apart by their place,
            // which the last argument of chipsPoint() selects.
            placeSeatImage(m_anteChipItems, seat, chipsPoint(seat, *stack.image, true),
                           *stack.image, kZBetChips);
        });
}

// Works in two phases: first it drops chips and labels that no longer belong to a result, then it
// places those of the current wins. The first phase also runs during the flight; the second needs
// the game data to be present.
void CTableGraphicsSceneBase::updateResultWins() {
    const CResultWins& wins = m_data->resultWins;
    std::vector<int> gone;
    // During the flight every seat's win chips are collected for removal, even those of seats that
    // still have a win. Removal waits until the walk is over so the map isn't changed under the
    // loop.
    for (const auto& [seat, item] : m_winChipItems)
        if (m_animating || wins.count(seat) == 0)
            gone.push_back(seat);
    for (const int seat : gone)
        removeSeatItem(m_winChipItems, seat);
    // The labels this places go with their results (a step back to the showdown); the pots'
    // flight places and keeps its own.
    for (auto it = m_resultLabelSeats.begin(); it != m_resultLabelSeats.end();) {
        if (wins.count(*it) != 0) {
            ++it;
            continue;
        }
        // erase() returns the next element, so the iterator is not advanced separately here.
        removeSeatItem(m_winnerLabelItems, *it);
        it = m_resultLabelSeats.erase(it);
    }
    // While the pots fly the flight carries the chips and the labels.
    if (m_animating)
        return;
    const CTableInfoPermanent& table = m_data->gameData->tableInfo;
    // The kind is copied so that the metrics can be filled in without changing the skin data.
    CChipKind kind = m_data->winChips;
    kind.metrics = m_data->chipParams;
    for (const auto& [seat, win] : wins) {
        // The wins are keyed by seat number from the result data, and a number outside the table
        // has no seat record to read.
        if (seat < 0 || seat >= seatCount())
            continue;
        const CSeatGraphicsData& record = m_data->seatRecord(seat);
        const CSeatPositions& block = isOwnSeat(seat) ? record.ownPositions : record.positions;
        const kel::base::CStringUtf8 text =
            formatTableAmount(win.amount, table, m_data->gameData->currentBigBlind(), true,
                              m_data->gameData->convertFundsToBB);
        const CChipStack stack(win.amount, table.MT, table.smallBlind, 0, text, kind,
                               m_data->displayBetAmounts, block.chipsTextPlacement, true);
        if (stack.isEmpty())
            removeSeatItem(m_winChipItems, seat);
        else
            placeSeatImage(m_winChipItems, seat, chipsPoint(seat, *stack.image, false),
                           *stack.image, kZBetChips);
        // A label that is already there stays, whoever placed it. Only seats labelled here enter
        // the set, which is what lets the removal above leave the flight's labels alone.
        if (!m_data->winnerPopupImage.isNull() && m_winnerLabelItems.count(seat) == 0) {
            placeWinnerLabel(seat, block.winnerPopupRect.topLeft(), !win.mainPot, win.half);
            m_resultLabelSeats.insert(seat);
        }
    }
}

// The caller must have checked the state and the seat, since both are used without a test. A blank
// seat and a seat in play have separate button rectangles, so the button can move when someone
// sits down even though the dealer index stays the same.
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
    // The item is made once and afterwards just moved. Without a picture in the skin there is
    // nothing to create or move.
    if (!m_dealerButtonItem) {
        if (m_data->dealerButtonImage.isNull())
            return;
        m_dealerButtonItem = createImageItem(m_data->dealerButtonImage);
        m_dealerButtonItem->setZValue(kZDealerButton);
        m_graphicsScene->addItem(m_dealerButtonItem);
    }
    // The range check above makes this cast and the seat lookup behind it valid.
    const scl::CPoint at = dealerButtonPoint(static_cast<int>(state->dealerIdx));
    m_dealerButtonItem->setPos(at.x, at.y);
}

// Picks the smallest fitting popup from paired lists of pictures and text rectangles. The
// measuring is done on a local text object, which then becomes the content of the item.
void CTableGraphicsSceneBase::updateDealerChatPopup() {
    const std::vector<scl::CImageWithPoint>& images = m_data->dealerChatPopupImages;
    const std::vector<scl::CPosition>& rects = m_data->dealerChatTextRects;
    if (m_data->dealerChatText.isEmpty() || images.empty() || rects.empty() || !m_graphicsScene) {
        removeItem(m_popupItem);
        removeText(m_popupTextItem);
        return;
    }
    scl::CGraphicsText text;
    text.setFont(m_data->dealerChatPopupFont);
    // The room's text, shown as sent: never read as markup.
    text.setTextRaw(m_data->dealerChatText + "\n");
    // Only indexes with both a picture and a rectangle can be used. Neither list is empty at this
    // point, so count is at least 1 and count - 1 is a valid index.
    const std::size_t count = std::min(rects.size(), images.size());
    // A rectangle without a width of its own takes the picture's width, so that the text has a
    // limit to wrap at.
    const auto sized = [&](std::size_t c) {
        scl::CPosition at = rects[c];
        if (!at.hasWidth) {
            at.w = images[c].width();
            at.hasWidth = true;
        }
        return at;
    };
    // The first popup whose rectangle holds the text in at most its number of lines.
    std::size_t chosen = count - 1;
    for (std::size_t c = 0; c < count; ++c) {
        scl::CPosition at = sized(c);
        // The height is released for measuring, so the text wraps by width and isn't limited by
        // the rectangle's height.
        at.hasHeight = false;
        at.h = 0;
        text.setPosition(at);
        scl::CSize size;
        text.preferredSize(size);
        // Popup c may hold c + 1 lines. A text that takes 3 lines in the first rectangle and 2 in
        // the second fails 3 <= 1, passes 2 <= 2, and gets the second popup.
        if (text.lineCount() <= static_cast<int>(c) + 1) {
            chosen = c;
            break;
        }
    }
    placeTableImage(m_popupItem, images[chosen], kZPopup);
    // The rectangle is taken afresh because the measured one had its height cleared. Without a
    // height of its own it gets the picture's.
    scl::CPosition at = sized(chosen);
    if (!at.hasHeight)
        at.h = images[chosen].height();
    text.setPosition(at);
    if (m_popupTextItem)
        m_popupTextItem->setText(text);
    else
        addTextItem(m_popupTextItem, text)->setZValue(kZPopupText);
}

// Rebuilds all frames when the colour changes. The value is read from the low byte up: 0x80FF0000
// gives red 0, green 0, blue 255 and alpha 128.
void CTableGraphicsSceneBase::setColoredFrameColor(std::uint32_t colour) {
    if (colour == m_coloredFrameColor)
        return;
    // The colour is stored before the early returns, so a repeated call with the same value does
    // nothing even if no frame was drawn.
    m_coloredFrameColor = colour;
    if (m_data->coloredFrames.empty())
        return;
    for (auto& entry : m_coloredFrameItems)
        removeItem(entry.first);
    m_coloredFrameItems.clear();
    // Zero means no frames at all. The old ones are already gone by now, so this is also the way
    // to switch them off.
    if (colour == 0 || !m_graphicsScene)
        return;
    // Bytes in memory order: red, green, blue, alpha.
    const QColor tint(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF),
                      static_cast<int>((colour >> 24) & 0xFF));
    for (std::size_t i = 0; i < m_data->coloredFrames.size(); ++i) {
        const scl::CImageWithPoint& frame = m_data->coloredFrames[i];
        QGraphicsItem* item = nullptr;
        if (!frame.isNull()) {
            scl::CImage copy = frame;
            // The tint goes on a separate copy of the pixels, so the skin's frame keeps its own
            // colours and the next change starts from them.
            if (QPixmap* pixmap = copy.editablePixmap()) {
                *pixmap = pixmap->copy();
                QPainter painter(pixmap);
                painter.setPen(Qt::NoPen);
                painter.setRenderHint(QPainter::Antialiasing);
                // SourceIn replaces the colour but scales the tint's alpha by that of the frame,
                // which keeps the frame's shape: transparent pixels stay transparent, and an
                // opaque one under a tint of alpha 128 becomes half transparent.
                painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                painter.fillRect(pixmap->rect(), tint);
            }
            if (addImageItem(item, scl::CImageWithPoint(scl::CPoint(frame.x, frame.y), copy)))
                item->setZValue(kZColoredFrame);
        }
        // An entry is added even for a null frame, with a null item, so the list has one entry per
        // frame and the stored index matches the skin's list.
        m_coloredFrameItems.emplace_back(item, static_cast<int>(i));
    }
}

// Without loaded texts the key itself is shown. The returned function holds this scene's pointer
// and must not be called after the scene is gone.
TextLookup CTableGraphicsSceneBase::skinTextLookup() const {
    return [this](const char* key) {
        return m_skinTexts ? QString::fromUtf8(m_skinTexts->getString(key).c_str())
                           : QString::fromUtf8(key);
    };
}

// Redraws the shared bar only when its visible content changes, as this can be called far more
// often than the picture differs.
void CTableGraphicsSceneBase::updateCommonTimeBar() {
    CGameDataHelperBase* helper = m_data->gameData;
    // For other table types the bar is left alone entirely, not even removed.
    if (!helper || helper->tableInfo.GT != 'N')
        return;
    const CClientGameStateBase* state = gameState();
    CTimeBar* bar = m_data->commonTimeBar.get();
    // A bar with no time to count or in another table state is taken off together with its text,
    // so no stale picture stays behind.
    if (!state || !bar || state->tableState != 1 || helper->moveTimeMs() <= 0 || !m_graphicsScene) {
        removeItem(m_commonTimeBarItem);
        removeText(m_commonTimeBarTextItem);
        return;
    }
    bar->totalMs = helper->moveTimeMs();
    bar->remainingMs = helper->remainingMoveTimeMs(kNoSeat);
    const TextLookup texts = skinTextLookup();
    // The key stands for what would be drawn. If the items already carry it, the costly render()
    // is skipped; the times must be set on the bar before the key is asked for.
    const QString key = bar->drawnKey(texts);
    if (showsDrawnKey(m_commonTimeBarItem, m_commonTimeBarTextItem, bar->showTimeText, key))
        return;
    scl::CImageWithPoint image;
    scl::CGraphicsText text;
    bar->render(texts, image, text);
    placeTableImage(m_commonTimeBarItem, image, kZCommonTimeBar);
    kel::base::CStringUtf8 value;
    text.getText(value);
    if (value.isEmpty())
        removeText(m_commonTimeBarTextItem);
    else if (m_commonTimeBarTextItem)
        m_commonTimeBarTextItem->setText(text);
    else
        addTextItem(m_commonTimeBarTextItem, text)->setZValue(kZCommonTimeBarText);
    // The key is stored after both items have been placed, because it is recorded with them and a
    // newly created item would not have it yet.
    setDrawnKey(m_commonTimeBarItem, m_commonTimeBarTextItem, key);
}

// The item's existence mirrors the won flag: repeated calls while it is set keep the same item,
// and clearing it removes the picture.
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
    // The single face images are indexed by rank here only below 13; a higher rank goes straight
    // to the matrix.
    if (rank < 13) {
        const scl::CImage& face =
            m_data->cardFaceImages[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
        if (!face.isNull())
            return face;
    }
    return m_data->cardFacesMatrix.cellAt(rank, suit);
}

// The state and the game data must exist, as neither is tested. The two boards are laid out with
// the same origin, and each gets the other's cards so that it can see where they differ.
void CTableGraphicsSceneBase::updateBoardCards() {
    const CClientGameStateBase* state = gameState();
    const std::vector<std::int32_t>& first = state->desk.cards;
    const std::vector<std::int32_t>& second = state->desk.secondCards;
    // Items past the number of cards go first; the layout below only places or reuses items and
    // would leave the old ones standing.
    trimItems(m_boardCardItems, first.size());
    trimItems(m_secondBoardCardItems, second.size());
    int w = m_data->cardFacesMatrix.cellWidth();
    int h = m_data->cardFacesMatrix.cellHeight();
    // A skin without a matrix has single face images, and the first of them then gives the size
    // for the whole row.
    if (m_data->cardFacesMatrix.isEmpty()) {
        w = m_data->cardFaceImages[0][0].width();
        h = m_data->cardFaceImages[0][0].height();
    }
    // The row is centred for the game's full board, not for the cards dealt so far.
    const int k = m_data->gameData->gameParameters.boardCards;
    scl::CPoint origin = m_data->boardCardsPoint;
    // Half the width of the full row is taken off the centre. For 5 cards of width 50 with a space
    // of 4 that is (16 + 250) / 2 = 133.
    origin.x -= ((k - 1) * m_data->cardParams.tableCardSpace + k * w) / 2;
    layoutBoardCards(origin, w, h, first, second, false, m_boardCardItems);
    layoutBoardCards(origin, w, h, second, first, true, m_secondBoardCardItems);
}

// Returns the scene area taken up by the board, the pot background and the pots, as the union of
// their rectangles. Parts that are missing add nothing, so the result can be empty.
QRectF CTableGraphicsSceneBase::boardArea() const {
    QRectF area;
    const int cardW = m_data->cardFacesMatrix.cellWidth();
    const int cardH = m_data->cardFacesMatrix.cellHeight();
    if (cardW > 0 && cardH > 0) {
        // Room for five cards is counted even before any are dealt, so the area doesn't grow with
        // each street.
        const int width = 5 * cardW + 4 * m_data->cardParams.tableCardSpace;
        area =
            QRectF(m_data->boardCardsPoint.x - width / 2, m_data->boardCardsPoint.y, width, cardH);
    }
    // The real items are added because two differing boards reach above and below the single row
    // counted so far.
    for (const ItemList* board : {&m_boardCardItems, &m_secondBoardCardItems})
        for (const auto& [item, key] : *board)
            if (item && item->isVisible())
                area |= item->sceneBoundingRect();
    const scl::CImageWithPoint& pot = m_data->potBackgroundImage;
    if (!pot.isNull())
        area |= QRectF(pot.x, pot.y, pot.width(), pot.height());
    // Each pot's chips with their amount below them.
    constexpr int kAmountHeight = 14;
    for (const scl::CPosition& pots : m_data->potRects)
        if (pots.w > 0 && pots.h > 0)
            area |= QRectF(pots.x, pots.y, pots.w, pots.h + kAmountHeight);
    return area;
}

// Unites the seat's plate with its visible cards from all three card layers, since which layers
// are filled depends on how the skin divides cards. A seat with none of these gives an empty
// rectangle.
QRectF CTableGraphicsSceneBase::seatArea(int seat) const {
    QRectF area;
    const auto plate = m_seatBaseItems.find(seat);
    if (plate != m_seatBaseItems.end() && plate->second)
        area = plate->second->sceneBoundingRect();
    for (const ItemListMap* cards : {&m_hiddenCardItems, &m_shownCardItems, &m_rowCardItems}) {
        const auto found = cards->find(seat);
        if (found == cards->end())
            continue;
        for (const auto& [item, key] : found->second)
            if (item && item->isVisible())
                area |= item->sceneBoundingRect();
    }
    return area;
}

void CTableGraphicsSceneBase::layoutBoardCards(const scl::CPoint& origin, int cardWidth,
                                               int cardHeight,
                                               const std::vector<std::int32_t>& cards,
                                               const std::vector<std::int32_t>& other,
                                               bool secondBoard, ItemList& items) {
    // The distance between the two rows. It is split so that an odd value loses nothing: with 70 +
    // 5 = 75 the first board goes up by 37 and the second down by 38, exactly 75 apart.
    const int step = cardHeight + m_data->cardParams.tableCardSpaceV;
    scl::CPoint at = origin;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The height is reset for each card, so a differing card doesn't shift those after it.
        // Equal cards of both boards land on the same spot and look like one; a card the other
        // board doesn't have yet stays on the line.
        at.y = origin.y;
        // Where the two boards differ, their cards form two rows around the board line.
        if (i < other.size() && cards[i] != other[i])
            at.y = secondBoard ? origin.y + step - step / 2 : origin.y - step / 2;
        // Later cards lie above earlier ones. The opacity is set back because the item may be a
        // reused one that was dimmed.
        if (QGraphicsItem* item = placeListImage(
                items, static_cast<int>(i), at, cardImage(cards[i]), 4000 + static_cast<double>(i)))
            item->setOpacity(1.0);
        at.x += cardWidth + m_data->cardParams.tableCardSpace;
    }
}

void CTableGraphicsSceneBase::updateSeatCards(int seat, bool withTooltip) {
    const CClientGameStateBase* state = gameState();
    if (!state || seat < 0 || seat >= seatCount())
        return;
    const CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
    // A folded seat or a seat that left keeps no cards on the table.
    if (!s.isOccupied() || (s.flags & seat_flags::kFolded) != 0) {
        // An empty list clears the seat's cards in all layers. The tooltip is not updated on this
        // path.
        drawSeatCards(seat, false, {});
        return;
    }
    drawSeatCards(seat, withTooltip, s.cards.cards());
}

// Turns a card around the middle of its bottom edge, so a fan opens at the top. The size must be
// that of the picture shown, otherwise the pivot is off.
void CTableGraphicsSceneBase::rotateCard(QGraphicsItem* item, double angle,
                                         const scl::CImage& image) {
    // The angle's size is reduced to one turn, so 360 or -720 counts as upright. The transform is
    // then reset rather than skipped, since a reused item may still be turned.
    const double turn = std::fabs(angle) - 360.0 * std::floor(std::fabs(angle) / 360.0);
    if (angle == 0 || turn <= 0.01) {
        item->setTransform(QTransform());
        return;
    }
    const double w = image.width();
    const double h = image.height();
    QTransform transform;
    // Qt applies these steps to a point in reverse: the pivot is moved to the origin, the card is
    // turned, and the pivot is moved back.
    transform.translate(w / 2, h);
    transform.rotate(angle);
    transform.translate(-w / 2, -h);
    item->setTransform(transform);
    if (auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item))
        pixmap->setTransformationMode(Qt::SmoothTransformation);
}

namespace {

// Where the first card of a fan turns from: the angles centred, ending at the base, or
// starting there.
int fanStart(int count, int step, int alignment) {
    if (alignment == 1)
        return -(count - 1) * step / 2;
    if (alignment == 2)
        return -(count - 1) * step;
    return 0;
}

// Shortens a seat's list to count items from the end, so the kept ones still match their card
// indexes. A count of 0 clears the seat, and an empty list is dropped from the map.
void cutList(CTableGraphicsSceneBase::ItemListMap& layer, int seat, std::size_t count,
             const std::function<void(QGraphicsItem*&)>& remove) {
    const auto it = layer.find(seat);
    if (it == layer.end())
        return;
    while (it->second.size() > count) {
        // The scene item must be removed before its entry, because the callback works on the
        // pointer held in that entry.
        remove(it->second.back().first);
        it->second.pop_back();
    }
    if (it->second.empty())
        layer.erase(it);
}

// The top part of a card picture: the whole cell, or visibleHeight rows of it.
scl::CImage cardTop(const scl::CImage& cell, int visibleHeight) {
    if (cell.isNull() || visibleHeight >= cell.height())
        return cell;
    scl::CImage copy = cell;
    const QPixmap pixmap = copy.pixmap();
    const double ratio = pixmap.devicePixelRatio();
    // The cut is made in real pixels. At ratio 2 a cell 50 wide with 35 visible rows is copied as
    // 100 by 70, and setting the ratio on the copy brings it back to 50 by 35. A negative height
    // is treated as 0.
    QPixmap top = pixmap.copy(
        QRect(0, 0, qRound(cell.width() * ratio), qRound(std::max(0, visibleHeight) * ratio)));
    top.setDevicePixelRatio(ratio);
    scl::CImage out;
    out.setPixmap(top);
    return out;
}

}  // namespace

void CTableGraphicsSceneBase::drawSeatCards(int seat, bool withTooltip,
                                            const std::vector<CardCode>& cards) {
    const auto remove = [this](QGraphicsItem*& item) { removeItem(item); };
    // The skin chooses between two layouts: hidden and shown cards in separate fans, or all in one
    // row. Each branch first clears the layers of the other, so a card isn't left drawn twice when
    // the layout changes.
    if (m_data->cardParams.divideHidden) {
        cutList(m_rowCardItems, seat, 0, remove);
        std::vector<CardCode> shown;
        int hidden = 0;
        for (const CardCode card : cards) {
            if (isDrawableCard(card))
                shown.push_back(card);
            else
                ++hidden;  // a hidden card, or a code outside the deck: its back
        }
        drawHiddenCards(seat, hidden);
        drawShownCards(seat, shown);
    } else {
        cutList(m_hiddenCardItems, seat, 0, remove);
        cutList(m_shownCardItems, seat, 0, remove);
        drawCardsInRow(seat, cards);
    }
    if (withTooltip)
        updateSeatTooltip(seat);
}

// Draws count identical backs as a fan. Existing items are reused by index, so only the surplus is
// removed before drawing.
void CTableGraphicsSceneBase::drawHiddenCards(int seat, int count) {
    cutList(m_hiddenCardItems, seat, static_cast<std::size_t>(std::max(0, count)),
            [this](QGraphicsItem*& item) { removeItem(item); });
    if (count <= 0)
        return;
    const CCardParams& p = m_data->cardParams;
    const scl::CImage image = m_data->hiddenCardImage();
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    scl::CPosition at = own ? record.ownPositions.cardsRect : record.positions.cardsRect;
    // The size covers the whole fan, so the rectangle places the group and not its first card.
    // Four cards of width 50 with a space of 12 take 50 + 3 * 12 = 86.
    at.w = image.width() + (count - 1) * p.downCardSpace;
    at.h = image.height() + (count - 1) * p.downCardSpaceV;
    scl::CPoint point = at.topLeft();
    int offset = fanStart(count, p.downCardAngleBetween,
                          own ? p.ownCardsAngleAlignment : p.cardsAngleAlignment);
    ItemList& items = m_hiddenCardItems[seat];
    for (int i = 0; i < count; ++i) {
        QGraphicsItem* item =
            placeListImage(items, i, point, image, seatDownCardsLayer() + static_cast<double>(i));
        if (!item)
            continue;
        // The skin's angle is offset by 90 degrees, so -90 there means an upright card.
        rotateCard(item, record.downCardAngle + 90 + offset, image);
        point.x += p.downCardSpace;
        point.y += p.downCardSpaceV;
        offset += p.downCardAngleBetween;
    }
    // The lookup above created an entry for the seat; it is dropped again if no card could be
    // placed.
    if (items.empty())
        m_hiddenCardItems.erase(seat);
}

// Draws the open cards of a seat, in full or as just their top half, with selected and winning
// cards lifted. The seat's own player has separate spacing, angles and card pictures.
void CTableGraphicsSceneBase::drawShownCards(int seat, const std::vector<CardCode>& shown) {
    const int count = static_cast<int>(shown.size());
    cutList(m_shownCardItems, seat, shown.size(),
            [this](QGraphicsItem*& item) { removeItem(item); });
    if (count == 0)
        return;
    const CCardParams& p = m_data->cardParams;
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const CSeatPositions& block = own ? record.ownPositions : record.positions;
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    const int upSpace = own ? p.ownUpCardSpace : p.upCardSpace;
    const int upSpaceV = own ? p.ownUpCardSpaceV : p.upCardSpaceV;
    const int angleStep = own ? p.ownUpCardAngleBetween : p.upCardAngleBetween;
    const int maxForRotation = own ? p.ownUpCardsMaxForRotation : p.upCardsMaxForRotation;
    const int cellHeight = matrix.cellHeight();
    scl::CPosition at = block.shownCardsRect;
    at.w = (count - 1) * upSpace + matrix.cellWidth();
    at.h = (count - 1) * upSpaceV + cellHeight;
    // With half cards the group's height is halved too, so the rectangle places what is really
    // visible.
    if (!p.drawFullHeight)
        at.h /= 2;
    scl::CPoint point = at.topLeft();
    int offset = fanStart(count, angleStep, own ? p.ownCardsAngleAlignment : p.cardsAngleAlignment);
    // The limit is compared with the number of cards the game deals to a player, not with those
    // shown now, so the fan doesn't switch between turned and straight as cards are opened.
    const bool rotates = maxForRotation >= m_data->gameData->gameParameters.ownCards;
    ItemList& items = m_shownCardItems[seat];
    for (int i = 0; i < count; ++i) {
        const CardCode card = shown[static_cast<std::size_t>(i)];
        const int alpha = cardAlpha(seat, card);
        int ledge = 0;
        // A card gets one ledge at most, and selection wins over the winning combination.
        if (own && m_data->isCardSelected(card))
            ledge = p.selectedCardsLedge;
        else if (isCardRaised(seat, card))
            ledge = p.winningCombinationCardsLedge;
        // A lifted half card shows as many more rows as it moves up, so its lower edge stays put.
        // With a height of 70 and a ledge of 10, 45 rows are drawn from 10 above the line and
        // still end 35 below it. A full card simply moves up.
        const int visible =
            std::min(cellHeight, (p.drawFullHeight ? cellHeight : cellHeight / 2) + ledge);
        // The seat's own set of pictures comes first; the board's picture stands in where that set
        // has no cell for the card.
        scl::CImage cell = matrix.cellAt(card / 4, card % 4);
        if (cell.isNull())
            cell = cardImage(card);
        const scl::CImage image = p.drawFullHeight ? cell : cardTop(cell, visible);
        QGraphicsItem* item = placeListImage(items, i, scl::CPoint(point.x, point.y - ledge), image,
                                             seatCardsLayer() + static_cast<double>(i));
        if (item) {
            item->setOpacity(alpha / 255.0);
            setCardShown(item, card);
            // The angle 0 is passed on purpose when the fan doesn't turn, because it resets an
            // item turned earlier.
            rotateCard(item, rotates ? block.upCardAngle + 90 + offset : 0, image);
        }
        point.x += upSpace;
        point.y += upSpaceV;
        offset += angleStep;
    }
    if (items.empty())
        m_shownCardItems.erase(seat);
}

// Draws open and hidden cards in one row in their dealt order. The spacing can vary from card to
// card, so the width is summed before the first card is placed.
void CTableGraphicsSceneBase::drawCardsInRow(int seat, const std::vector<CardCode>& cards) {
    const int count = static_cast<int>(cards.size());
    cutList(m_rowCardItems, seat, cards.size(), [this](QGraphicsItem*& item) { removeItem(item); });
    if (count == 0)
        return;
    const CCardParams& p = m_data->cardParams;
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = m_data->seatRecord(seat);
    const std::int32_t type = m_data->gameData->tableInfo.GT;
    const bool stud = type == 'R' || type == 'S' || type == 'T';
    scl::CPosition at;
    // For the own seat the game type matters: stud cards go to the cards rectangle unless the skin
    // asks for the shown position, and other games use the shown one. For other seats the skin's
    // setting alone decides.
    if (own)
        at = stud && !p.studCardsAtShownPos ? record.ownPositions.cardsRect
                                            : record.ownPositions.shownCardsRect;
    else
        at = p.studCardsAtShownPos ? record.positions.shownCardsRect : record.positions.cardsRect;
    // The last card is left out of the test, so it may be hidden and the row still moves up.
    // Taking end() - 1 needs at least one card, which the return above ensures.
    if (stud && !p.studCardsAtShownPos &&
        std::none_of(cards.begin(), cards.end() - 1,
                     [this](CardCode c) { return !isDrawableCard(c); }))
        at.y -= p.selectedCardsLedge;
    const scl::CImageMatrix& matrix = own ? m_data->ownCardsMatrix : m_data->seatCardsMatrix;
    const int cellHeight = matrix.cellHeight();
    const int h0 = p.drawFullHeight ? cellHeight : cellHeight / 2;
    const int upSpace = own ? p.ownUpCardSpace : p.upCardSpace;
    // The step depends on the card it follows. Without a space in the skin it comes from the drawn
    // height: for 35 it is (35 / 8) * 2 = 8 after a hidden card and 35 / 6 = 5 after an open one.
    const auto stepAfter = [&](CardCode card) {
        if (!isDrawableCard(card))
            return p.downCardSpace >= 1 ? p.downCardSpace : (h0 / 8) * 2;
        return upSpace >= 1 ? upSpace : h0 / 6;
    };
    at.w = matrix.cellWidth();
    // No step is added after the last card, which is seen at full width. The drawing loop must use
    // the same stepAfter(), or the row would not match the width it was placed by.
    for (int i = 0; i + 1 < count; ++i)
        at.w += stepAfter(cards[static_cast<std::size_t>(i)]);
    at.h = h0;
    scl::CPoint point = at.topLeft();
    const std::vector<bool>& faceUp = m_data->gameData->gameParameters.faceUpCards;
    ItemList& items = m_rowCardItems[seat];
    for (int i = 0; i < count; ++i) {
        const CardCode card = cards[static_cast<std::size_t>(i)];
        int ledge = 0;
        int alpha = 255;
        scl::CImage cell;
        if (!isDrawableCard(card)) {
            // The back is taken from the first cell of the matrix's last column, and it keeps full
            // opacity and no ledge.
            cell = matrix.cellAt(matrix.columns() - 1, 0);
        } else {
            alpha = cardAlpha(seat, card);
            // In stud, a position dealt face up has its own ledge, which takes precedence over
            // selection and the winning combination. The size check matters because a seat may
            // hold more cards than the game lists positions.
            if (stud && static_cast<std::size_t>(i) < faceUp.size() &&
                faceUp[static_cast<std::size_t>(i)])
                ledge = p.cardsLedge;
            else if (own && m_data->isCardSelected(card))
                ledge = p.selectedCardsLedge;
            else if (isCardRaised(seat, card))
                ledge = p.winningCombinationCardsLedge;
            cell = matrix.cellAt(card / 4, card % 4);
        }
        // As in the shown fan, the extra rows make up for the lift, up to the full height of the
        // card.
        const int visible = std::min(cellHeight, h0 + ledge);
        const scl::CImage image = p.drawFullHeight ? cell : cardTop(cell, visible);
        if (QGraphicsItem* item =
                placeListImage(items, i, scl::CPoint(point.x, point.y - ledge), image,
                               seatCardsLayer() + static_cast<double>(i))) {
            item->setOpacity(alpha / 255.0);
            // A hidden card is recorded as -1, which also overwrites the card a reused item showed
            // before.
            setCardShown(item, isDrawableCard(card) ? card : -1);
        }
        point.x += stepAfter(card);
    }
    if (items.empty())
        m_rowCardItems.erase(seat);
}

}  // namespace Zevaz::gui
