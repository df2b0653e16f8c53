/*
 * Builds a card table's picture as a Qt graphics scene and keeps its items in step with the table
 * data. createView makes the scene and view and composes the static pictures into one background;
 * refresh then reads the current game state and runs the update steps in a fixed order. The small
 * place and remove helpers reuse an item that is already on the table and create or delete one
 * only when needed. Items are tracked by raw pointers in single slots, in maps keyed by seat and
 * in lists keyed by number, while the scene owns the items themselves. Whatever deletes an item
 * must therefore also clear its entry here.
 */
#include "table/scene/TableGraphicsSceneBase.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "datamodel/tables/TablesStore.h"
#include "game/format/ILocalizedTexts.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

namespace {

// Looks up without inserting, which operator[] would do, so asking about a seat that has no item
// leaves the map unchanged. The mapped type has to be a pointer, since absence is reported as
// nullptr.
template <class Map>
typename Map::mapped_type findIn(const Map& map, int key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// A picture may be released after composing; drawing takes a copy that reloads it.
void paintPlaced(QPainter& painter, const scl::CImageWithPoint& placed) {
    // A table need not have every picture, so a null one is skipped rather than treated as an
    // error.
    if (placed.isNull())
        return;
    scl::CImage copy = placed;
    if (copy.isReleased())
        copy.restore();
    copy.paint(painter, scl::CPosition(placed.x, placed.y, placed.width(), placed.height()));
}

// The pictures composed into the background (the jackpot logo apart: it is conditional).
std::vector<scl::CImage*> backgroundSources(CTableGraphicsDataBase& data) {
    // The data object is itself a picture and comes first. Composing, releasing and restoring must
    // cover the same set, so a picture newly painted in rebuildBackground belongs in this list
    // too.
    return {&data,
            &data.tableBackgroundImage,
            &data.feltImage,
            &data.chairsImage,
            &data.tableImage,
            &data.tableLogoImage,
            &data.logImage,
            &data.tableInfoImage};
}

}  // namespace

// Only stores what it is given; there is no scene or view until createView runs. The data pointer
// must not be null, because the methods use it unchecked.
CTableGraphicsSceneBase::CTableGraphicsSceneBase(CTableGraphicsDataBase* data,
                                                 const ILocalizedTexts* skinTexts,
                                                 ITableGraphicsSceneEvents* events,
                                                 const cdm::CTablesStore* tables)
    : m_data(data), m_tables(tables), m_skinTexts(skinTexts), m_events(events) {}

CTableGraphicsSceneBase::~CTableGraphicsSceneBase() {
    // A running batch ends without telling the window, which is going away.
    if (m_animating || m_animationGroup) {
        // The flags and the start timer are cleared before the group is stopped, so code that runs
        // in answer to the stop finds no batch in progress or waiting.
        m_animating = false;
        m_startAtOnce = false;
        m_startTimer.reset();
        if (m_animationGroup) {
            m_animationGroup->stop();
            delete m_animationGroup;
            m_animationGroup = nullptr;
        }
        // Has to come before clearScene, which destroys the scene together with the items still in
        // it.
        dropTransientItems();
    }
    CTableGraphicsSceneBase::clearScene();
    m_events = nullptr;
}

// Gives the seats from both ends of the numbering towards the middle. For 9 seats half is 4, so
// the order is 0, 1, 2, 3, 8, 7, 6, 5, 4; for one seat it is just 0. Items of equal z value stack
// in the order they were added, so where seats overlap, the middle ones end up on top.
std::vector<int> CTableGraphicsSceneBase::seatDrawingOrder(int count) {
    std::vector<int> order;
    if (count <= 0)
        return order;
    order.reserve(static_cast<std::size_t>(count));
    const int half = count / 2;
    for (int i = 0; i < half; ++i)
        order.push_back(i);
    for (int i = count - 1; i >= half; --i)
        order.push_back(i);
    return order;
}

// ---- view and background ----

void CTableGraphicsSceneBase::createView(QWidget* parentWindow) {
    // The scene is as large as the layout, so scene coordinates are layout coordinates and items
    // can be placed without conversion. Fitting to another window size is left to the view's
    // transform.
    const int w = m_data->width();
    const int h = m_data->height();
    m_graphicsScene = new QGraphicsScene(0, 0, w, h);
    // Kept in a spatial index: each repaint of a move clock's ring or an animation's frame
    // covers a small part of the table, and without an index every item of the scene was
    // tested against it, twenty to thirty times a second at each table in view.
    m_graphicsScene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    m_graphicsScene->setBackgroundBrush(Qt::NoBrush);

    m_view = new QtCustomGraphicsView(m_graphicsScene, parentWindow);
    // Only what changed is repainted, with the margin Qt gives antialiased edges: a whole
    // repaint of the table, and of the window's controls over it, at each tick of a move clock
    // or frame of an animation was most of what an open table cost.
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    m_view->setBackgroundBrush(Qt::NoBrush);
    // Qt then no longer saves and restores the painter around each item, so an item that changes
    // such state as clipping or render hints while painting must put it back itself.
    m_view->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    m_view->setInteractive(false);
    m_view->setFrameStyle(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The window's form beneath receives every mouse event.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (QWidget* viewport = m_view->viewport()) {
        m_view->resetViewportMargins();
        viewport->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        if (viewport->size() != m_view->size())
            viewport->resize(m_view->size());
        if (viewport->pos() != QPoint(0, 0))
            viewport->move(0, 0);
    }
    rebuildBackground();
    // Puts the view at the bottom of its siblings, so the window's controls are drawn over the
    // table.
    m_view->lower();
    m_view->resize(w, h);
    refresh(false);
    // Qt does not show a child that is added to an already visible parent, so that case needs an
    // explicit show. With a parent still hidden, the view appears together with it.
    if (parentWindow && parentWindow->isVisible() && m_view->isHidden())
        m_view->show();
}

// Replaces the background item with one flat pixmap painted from all the table's pictures, so a
// repaint draws a single item instead of many. It may be called repeatedly and does nothing before
// createView.
void CTableGraphicsSceneBase::rebuildBackground() {
    if (!m_graphicsScene)
        return;
    removeItem(m_backgroundItem);
    const QPixmap& own = m_data->pixmap();
    // Without the table's own picture there is no size to compose to. The old item is already
    // gone, and the view's margin picture is cleared as well so that it doesn't outlast it.
    if (own.isNull()) {
        if (m_view)
            m_view->setMarginPicture(QPixmap());
        return;
    }
    // The size is in device pixels, and the ratio makes the painter work in layout units. A
    // picture of 2000 by 1400 pixels at ratio 2 is painted as 1000 by 700, so the same coordinates
    // hold on every screen. The fill is needed because a new pixmap's contents are undefined.
    QPixmap composed(own.size());
    composed.setDevicePixelRatio(own.devicePixelRatio());
    composed.fill(Qt::transparent);
    // Both the table's flag and a loaded logo are needed. The result is kept because the release
    // further down must match what was painted here.
    const bool jackpot = (m_data->gameData->tableInfo.tableFlags & table_flags::kJackpots) != 0 &&
                         !m_data->jackpotLogoImage.isNull();
    {
        // The inner scope ends the painter before the pixmap is handed on, as a pixmap must not be
        // copied while it is being painted on. The paint order is the stacking order: the table's
        // own picture covers the background and felt, and the chairs, table and logos lie over it.
        QPainter painter(&composed);
        paintPlaced(painter, m_data->tableBackgroundImage);
        paintPlaced(painter, m_data->feltImage);
        painter.drawPixmap(0, 0, m_data->width(), m_data->height(), own);
        paintPlaced(painter, m_data->chairsImage);
        paintPlaced(painter, m_data->tableImage);
        paintPlaced(painter, m_data->tableLogoImage);
        paintPlaced(painter, m_data->logImage);
        if (jackpot)
            paintPlaced(painter, m_data->jackpotLogoImage);
        paintPlaced(painter, m_data->tableInfoImage);
    }
    // The sources stay reloadable; only the composed copy is kept in memory.
    for (scl::CImage* source : backgroundSources(*m_data))
        if (!source->isNull())
            source->release();
    if (jackpot)
        m_data->jackpotLogoImage.release();
    if (m_view)
        m_view->setMarginPicture(composed);
    auto* item = new CQtGraphicsCustomPixmapItem(composed);
    item->setZValue(kZBackground);
    m_graphicsScene->addItem(item);
    m_backgroundItem = item;
}

// Reloads the source pictures that an earlier rebuildBackground released, then composes them
// afresh. The jackpot logo is handled apart because it is not in the common list.
void CTableGraphicsSceneBase::reloadBackground() {
    for (scl::CImage* source : backgroundSources(*m_data))
        if (source->isReleased())
            source->restore();
    if (m_data->jackpotLogoImage.isReleased())
        m_data->jackpotLogoImage.restore();
    rebuildBackground();
}

// Scales the table to the view's current size. It can run at each resize, since it first undoes
// the scale left by the previous run instead of multiplying onto it.
void CTableGraphicsSceneBase::fitViewToWindow() {
    if (!m_view)
        return;
    // The mapped unit square shows the scale now in force. At 0.8 it is 0.8 wide, and scaling by 1
    // / 0.8 = 1.25 brings the view back to 1. An empty result would mean dividing by zero, hence
    // the return.
    const QRectF unit = m_view->transform().mapRect(QRectF(0, 0, 1, 1));
    if (unit.isEmpty())
        return;
    m_view->scale(1 / unit.width(), 1 / unit.height());
    m_view->resetViewportMargins();
    QWidget* viewport = m_view->viewport();
    if (viewport) {
        if (viewport->size() != m_view->size())
            viewport->resize(m_view->size());
        if (viewport->pos() != QPoint(0, 0))
            viewport->move(0, 0);
    }
    const int w = m_data->width();
    const int h = m_data->height();
    // At exactly the layout's size the scale of 1 just restored is already right.
    if (m_view->width() != w || m_view->height() != h) {
        m_graphicsScene->setSceneRect(0, 0, w, h);
        const QRectF port = viewport ? QRectF(viewport->rect()) : QRectF(m_view->rect());
        const QRectF mapped = m_view->transform().mapRect(m_graphicsScene->sceneRect());
        // A view with no area yet, or an empty layout, gives no usable ratio, so the transform
        // stays unscaled.
        if (port.isEmpty() || mapped.isEmpty())
            return;
        // One scale for both directions, the table centred in the view: the window's
        // controls keep the layout's aspect too, so a window of another shape (maximized by the
        // window system) leaves them on the places the table draws for them.
        const double scale =
            std::min(port.width() / mapped.width(), port.height() / mapped.height());
        // The smaller ratio makes the whole table fit. A 1000 by 700 layout in a 1600 by 900 view
        // gives 1.6 and about 1.286; the second is used, so the table is about 1286 wide with some
        // 157 free on either side.
        m_view->scale(scale, scale);
    }
    // Unlike update(), repaint() draws at once, so the old scale is not left on screen until the
    // next pass of the event loop.
    if (viewport && m_view->isVisible())
        viewport->repaint();
}

// ---- refresh ----

const CClientGameStateBase* CTableGraphicsSceneBase::gameState() const {
    // The state that is drawn, or nullptr while there is no game data or no state in it. Callers
    // must check the result each time.
    return m_data->gameData ? m_data->gameData->drawingState.get() : nullptr;
}

// The smaller of the game's and the layout's seat counts, so an index below it is valid in both.
// With 10 seats in the state and 9 in the layout the answer is 9; without a state it is 0.
int CTableGraphicsSceneBase::seatCount() const {
    const CClientGameStateBase* state = gameState();
    if (!state)
        return 0;
    return static_cast<int>(std::min(state->seats.size(), m_data->seats.size()));
}

bool CTableGraphicsSceneBase::isOwnSeat(int seat) const {
    const CClientGameStateBase* state = gameState();
    // The sign is tested before the cast to unsigned; otherwise -1 would turn into 4294967295 and
    // could equal an index of that value. An empty seat is not the client's own even when the
    // index matches.
    return state && seat >= 0 && static_cast<std::size_t>(seat) < state->seats.size() &&
           static_cast<std::uint32_t>(seat) == state->clientIdx &&
           state->seats[static_cast<std::size_t>(seat)].isOccupied();
}

bool CTableGraphicsSceneBase::isTournamentTable() const {
    return m_data->gameData && m_data->gameData->tableInfo.tour != 0;
}

// Takes a fresh list of the table's players from the store. Without game data or a store the
// previous list stays in place.
void CTableGraphicsSceneBase::refreshSeatPlayers() {
    CGameDataHelperBase* helper = m_data->gameData;
    if (helper && m_tables)
        m_seatPlayers = m_tables->getSeats(helper->tableInfo.tableId);
}

// Brings the whole table up to date. The players are fetched first because the update steps run
// after them; with invalidate set, the scene is also marked for a full repaint, even where no item
// changed.
void CTableGraphicsSceneBase::refresh(bool invalidate) {
    refreshSeatPlayers();
    const CClientGameStateBase* state = gameState();
    // Winner labels stay while the table state is 2 or 3 and are taken off occupied seats in any
    // other state. Removing a label that isn't there does nothing, so no check is needed for it.
    if (!m_data->winnerPopupImage.isNull() && state && state->tableState != 2 &&
        state->tableState != 3) {
        for (std::size_t seat = 0; seat < state->seats.size(); ++seat) {
            if (state->seats[seat].isOccupied())
                removeSeatItem(m_winnerLabelItems, static_cast<int>(seat));
        }
    }
    refreshAll();
    if (invalidate && m_graphicsScene)
        m_graphicsScene->invalidate(m_graphicsScene->sceneRect(), QGraphicsScene::AllLayers);
}

void CTableGraphicsSceneBase::refreshAll() {
    // Before createView, after clearScene or without a game state there is nothing to draw on or
    // from, so the update steps may count on having both.
    if (!m_graphicsScene || !gameState())
        return;
    updateWidowImage();
    updatePotBackground();
    updateSharePrizeBackground();
    updateRake();
    updateBoardCards();
    updateTableTexts();
    updatePotTexts();
    updateBetChips();
    updateAnteChips();
    updateResultWins();
    // Each kind of item is handled for all seats before the next kind starts. New items with equal
    // z values stack in the order they are added, so both the order of the steps and this seat
    // order decide what covers what where neighbours overlap.
    const std::vector<int> order = seatDrawingOrder(seatCount());
    for (int seat : order)
        updateSeatCards(seat, false);
    for (int seat : order)
        updateAvatar(seat);
    for (int seat = 0; seat < seatCount(); ++seat)
        updateSeatLook(seat, false);
    for (int seat : order)
        updateSeat(seat, false);
    updateDealerButton();
    updateDealerChatPopup();
    updateCommonTimeBar();
    updateCongratulation();
    for (int seat = 0; seat < seatCount(); ++seat)
        updateSeatTooltip(seat);
}

// Forgets every tracked item and then deletes the view and the scene. The items are not deleted
// one by one, since the scene destroys those it holds. Each new slot, map or list must be reset
// here too, or it would keep pointers to dead items and a later update would use them.
void CTableGraphicsSceneBase::clearScene() {
    for (QGraphicsItem** slot :
         {&m_backgroundItem, &m_potBackgroundItem, &m_sharePrizeBackgroundItem,
          &m_congratulationItem, &m_dealerButtonItem, &m_rakeInfoItem, &m_rakeChipsItem,
          &m_widowItem, &m_popupItem, &m_commonTimeBarItem})
        *slot = nullptr;
    for (CQtGraphicsCustomTextItem** slot :
         {&m_tableInfoItem, &m_tableInfoTournamentItem, &m_tableNameItem, &m_tableGameTypeItem,
          &m_tableGameTypeTournamentItem, &m_tableStakesItem, &m_tableRestrictionItem,
          &m_potLabelItem, &m_potValueItem, &m_rakeLabelItem, &m_rakeValueItem, &m_popupTextItem,
          &m_commonTimeBarTextItem})
        *slot = nullptr;
    for (ItemMap* map : {&m_potStackItems,      &m_seatBaseItems,       &m_avatarBackgroundItems,
                         &m_seatFrameItems,     &m_activeSeatItems,     &m_ratingItems,
                         &m_actionBalloonItems, &m_avatarItems,         &m_betChipItems,
                         &m_anteChipItems,      &m_winnerLabelItems,    &m_winChipItems,
                         &m_chatBalloonItems,   &m_combinationBarItems, &m_playerNoteItems,
                         &m_sharePrizeItems,    &m_proPlayerItems,      &m_bountyBackgroundItems,
                         &m_bountyItems,        &m_seatTimeBarItems})
        map->clear();
    for (TextMap* map :
         {&m_emptySeatTextItems, &m_seatStatusTextItems, &m_nickTextItems, &m_stackTextItems,
          &m_sittingOutTextItems, &m_actionTextItems, &m_combinationTextItems,
          &m_chatBalloonTextItems, &m_bountyRewardTextItems, &m_seatTimeBarTextItems})
        map->clear();
    m_resultLabelSeats.clear();
    m_hiddenCardItems.clear();
    m_shownCardItems.clear();
    m_rowCardItems.clear();
    m_boardCardItems.clear();
    m_secondBoardCardItems.clear();
    m_coloredFrameItems.clear();
    m_transientItems.clear();
    // The view goes first, so it never has to show a scene that is being torn down. The null scene
    // pointer then makes the guarded methods return early until createView runs again.
    delete m_view.data();
    delete m_graphicsScene;
    m_graphicsScene = nullptr;
}

// ---- layers ----

double CTableGraphicsSceneBase::activeSeatLayer(bool onTop) const {
    const CCardParams& p = m_data->cardParams;
    if (onTop)
        return 7099;
    if (p.topOnSeat || (p.shownTopOnSeat && p.divideHidden))
        return 7000;
    return p.divideHidden ? 5400 : 6400;
}

// The z value for a seat's cards, raised to 7110 when all cards go on top, or when only the shown
// ones do and hidden cards have a layer of their own.
double CTableGraphicsSceneBase::seatCardsLayer() const {
    const CCardParams& p = m_data->cardParams;
    if (p.topOnSeat || (p.shownTopOnSeat && p.divideHidden))
        return 7110;
    return p.divideHidden ? 5510 : 6510;
}

// Differs from seatCardsLayer in ignoring shownTopOnSeat. With that and divideHidden set but
// topOnSeat not, shown cards lie at 7110 while these stay at 5500, below the active seat's 7000.
double CTableGraphicsSceneBase::seatDownCardsLayer() const {
    const CCardParams& p = m_data->cardParams;
    if (p.topOnSeat)
        return 7110;
    return p.divideHidden ? 5500 : 6500;
}

// ---- item helpers ----

QGraphicsItem* CTableGraphicsSceneBase::createImageItem(const scl::CImage& image) {
    // Vector pictures get an item that draws them as such; others become a pixmap item.
    if (image.isSvg())
        return new CQtGraphicsCustomSvgItem(image);
    scl::CImage copy = image;
    const QPixmap pixmap = copy.pixmap();
    auto* item = new CQtGraphicsCustomPixmapItem(pixmap);
    // Remembers which pixmap the item shows. Copies of one pixmap share its cache key, so
    // updateItemImage can tell an unchanged picture without comparing pixels.
    item->setData(0, QVariant::fromValue<qint64>(pixmap.cacheKey()));
    return item;
}

// Changes an item's picture in place and keeps the kind of item it was created as. With an equal
// cache key the pixmap is not set again, which spares a repaint on each refresh. A null item
// passes neither cast, so nothing happens.
void CTableGraphicsSceneBase::updateItemImage(QGraphicsItem* item, const scl::CImage& image) {
    if (auto* pixmapItem = dynamic_cast<CQtGraphicsCustomPixmapItem*>(item)) {
        scl::CImage copy = image;
        const QPixmap pixmap = copy.pixmap();
        if (pixmapItem->data(0).toLongLong() != pixmap.cacheKey()) {
            pixmapItem->setPixmap(pixmap);
            pixmapItem->setData(0, QVariant::fromValue<qint64>(pixmap.cacheKey()));
        }
    } else if (auto* svgItem = dynamic_cast<CQtGraphicsCustomSvgItem*>(item)) {
        svgItem->setImage(image);
    }
}

QSize CTableGraphicsSceneBase::itemPixmapSize(const QGraphicsItem* item) {
    if (const auto* pixmapItem = dynamic_cast<const CQtGraphicsCustomPixmapItem*>(item)) {
        const QPixmap& pixmap = pixmapItem->pixmap();
        // Pixmap sizes count device pixels, so dividing by the ratio gives layout units: 200 by
        // 100 at ratio 2 is 100 by 50.
        return pixmap.size() / pixmap.devicePixelRatio();
    }
    if (const auto* svgItem = dynamic_cast<const CQtGraphicsCustomSvgItem*>(item))
        return QSize(svgItem->image().width(), svgItem->image().height());
    return QSize(0, 0);
}

// Creates an item, puts it at its place and gives it to the scene; the z value is left to the
// caller. The slot is overwritten without deleting what it held, so it must be empty or already
// removed.
QGraphicsItem* CTableGraphicsSceneBase::addImageItem(QGraphicsItem*& slot,
                                                     const scl::CImageWithPoint& placed) {
    if (placed.isNull() || !m_graphicsScene) {
        slot = nullptr;
        return nullptr;
    }
    slot = createImageItem(placed);
    slot->setPos(placed.x, placed.y);
    m_graphicsScene->addItem(slot);
    return slot;
}

// Needs an existing scene, which it doesn't check. Like addImageItem, it overwrites the slot and
// leaves the z value to the caller.
CQtGraphicsCustomTextItem* CTableGraphicsSceneBase::addTextItem(CQtGraphicsCustomTextItem*& slot,
                                                                const scl::CGraphicsText& text) {
    slot = new CQtGraphicsCustomTextItem();
    // Drawn once into a picture of the screen's pixels, and then copied: the turn mark's glide
    // and the move clock's ring repaint the seats' names and stacks under them at each frame,
    // and laying the glyphs out again was most of each such repaint.
    slot->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    slot->setText(text);
    m_graphicsScene->addItem(slot);
    return slot;
}

QGraphicsItem* CTableGraphicsSceneBase::placeSeatImage(ItemMap& layer, int seat,
                                                       const scl::CPoint& point,
                                                       const scl::CImage& image, double z) {
    // An item already on the table is moved and given the new picture but keeps its z value. This
    // comes before the null test, so a null image adds nothing and doesn't take an existing item
    // away; that is removeSeatItem's work.
    if (QGraphicsItem* item = findIn(layer, seat)) {
        item->setPos(point.x, point.y);
        updateItemImage(item, image);
        return item;
    }
    if (image.isNull())
        return nullptr;
    QGraphicsItem* item = nullptr;
    addImageItem(item, scl::CImageWithPoint(point, image));
    if (!item)
        return nullptr;
    item->setZValue(z);
    layer[seat] = item;
    return item;
}

void CTableGraphicsSceneBase::placeSeatText(TextMap& layer, int seat, const scl::CPoint& offset,
                                            const scl::CGraphicsText& text, double z) {
    kel::base::CStringUtf8 value;
    text.getText(value);
    // An empty text means the seat has nothing to show here, so its item is removed instead of
    // staying as a blank one.
    if (value.isEmpty()) {
        removeSeatText(layer, seat);
        return;
    }
    // The layout's text is positioned relative to the seat, so a copy is shifted: text at (10, 20)
    // with offset (300, 150) lands at (310, 170). As the original stays put, repeated refreshes do
    // not add the offset up.
    scl::CGraphicsText moved;
    moved.assign(text);
    scl::CPosition position = text.position();
    position.x += offset.x;
    position.y += offset.y;
    moved.setPosition(position);
    if (CQtGraphicsCustomTextItem* item = findIn(layer, seat)) {
        item->setText(moved);
        return;
    }
    CQtGraphicsCustomTextItem* item = nullptr;
    addTextItem(item, moved);
    item->setZValue(z);
    layer[seat] = item;
}

namespace {
// The item data slot that holds the seat a turn mark marks.
constexpr int kTurnMarkData = 0x7a03;
// The item data slot that holds a time bar's drawn key.
constexpr int kDrawnKeyData = 0x7a01;
// The item data slot that holds the card a card's item shows.
constexpr int kCardShownData = 0x7a02;
}  // namespace

int CTableGraphicsSceneBase::turnMarkOf(const QGraphicsItem* item) {
    const QVariant seat = item ? item->data(kTurnMarkData) : QVariant();
    // Qt returns an invalid value for a data slot that was never set, so -1 for an unmarked or
    // null item stays distinct from seat 0.
    return seat.isValid() ? seat.toInt() : -1;
}

void CTableGraphicsSceneBase::setTurnMark(QGraphicsItem* item, int seat) {
    if (item)
        item->setData(kTurnMarkData, seat);
}

int CTableGraphicsSceneBase::cardShownBy(const QGraphicsItem* item) {
    const QVariant card = item ? item->data(kCardShownData) : QVariant();
    // The same scheme as turnMarkOf: -1 stands for no item or no card recorded, while 0 remains a
    // usable card value.
    return card.isValid() ? card.toInt() : -1;
}

void CTableGraphicsSceneBase::setCardShown(QGraphicsItem* item, int card) {
    if (item)
        item->setData(kCardShownData, card);
}

// The drawn key doubles as the sign of a clock item: anything stamped by setDrawnKey counts as
// one, whatever the key says.
bool CTableGraphicsSceneBase::isClockItem(const QGraphicsItem* item) {
    return item && item->data(kDrawnKeyData).isValid();
}

// True if the bar on screen already matches the key, so drawing it again would change nothing. The
// text must match as well: with withText it has to exist and carry the same key, and without it
// there must be no text item at all.
bool CTableGraphicsSceneBase::showsDrawnKey(const QGraphicsItem* image, const QGraphicsItem* text,
                                            bool withText, const QString& key) {
    if (!image || image->data(kDrawnKeyData).toString() != key)
        return false;
    return withText ? text && text->data(kDrawnKeyData).toString() == key : !text;
}

// Stamps both parts with the same key after drawing; if only one were stamped, showsDrawnKey would
// keep reporting a mismatch for a bar with text.
void CTableGraphicsSceneBase::setDrawnKey(QGraphicsItem* image, QGraphicsItem* text,
                                          const QString& key) {
    if (image)
        image->setData(kDrawnKeyData, key);
    if (text)
        text->setData(kDrawnKeyData, key);
}

void CTableGraphicsSceneBase::placeTableImage(QGraphicsItem*& slot,
                                              const scl::CImageWithPoint& placed, double z) {
    // Unlike placeSeatImage, a null picture here removes the item, so one call covers showing,
    // changing and hiding.
    if (placed.isNull()) {
        removeItem(slot);
        return;
    }
    if (slot) {
        slot->setPos(placed.x, placed.y);
        updateItemImage(slot, placed);
        return;
    }
    if (addImageItem(slot, placed))
        slot->setZValue(z);
}

void CTableGraphicsSceneBase::placeTableText(CQtGraphicsCustomTextItem*& slot,
                                             const scl::CGraphicsText& text, double z) {
    kel::base::CStringUtf8 value;
    text.getText(value);
    // Text is shown only if it has content and the layout gives it a place; otherwise the item is
    // removed and its slot becomes null.
    if (value.isEmpty() || !isPlacedText(text)) {
        removeText(slot);
        return;
    }
    if (slot) {
        slot->setText(text);
        return;
    }
    addTextItem(slot, text)->setZValue(z);
}

QGraphicsItem* CTableGraphicsSceneBase::placeListImage(ItemList& list, int key,
                                                       const scl::CPoint& at,
                                                       const scl::CImage& image, double z) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [key](const auto& entry) { return entry.second == key; });
    // An item found under its key is reused with z value and opacity set anew, so a fade or raise
    // left on it does not carry over. Other entries of the list are untouched.
    if (it != list.end()) {
        it->first->setPos(at.x, at.y);
        updateItemImage(it->first, image);
        it->first->setZValue(z);
        it->first->setOpacity(1.0);
        return it->first;
    }
    QGraphicsItem* item = nullptr;
    if (!addImageItem(item, scl::CImageWithPoint(at, image)))
        return nullptr;
    item->setZValue(z);
    list.emplace_back(item, key);
    return item;
}

void CTableGraphicsSceneBase::placeListText(ItemList& list, int key, const scl::CGraphicsText& text,
                                            double z) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [key](const auto& entry) { return entry.second == key; });
    if (it != list.end()) {
        if (auto* item = dynamic_cast<CQtGraphicsCustomTextItem*>(it->first)) {
            item->setText(text);
            item->setZValue(z);
            return;
        }
        // An entry that has this key but is not a text can't be reused. It is deleted and its
        // entry erased, and the new text goes to the end of the list, not to the old position.
        removeItem(it->first);
        list.erase(it);
    }
    CQtGraphicsCustomTextItem* item = nullptr;
    addTextItem(item, text);
    item->setZValue(z);
    list.emplace_back(item, key);
}

// Takes the item out of the scene, deletes it and nulls the caller's pointer, so a second call
// does nothing. The pointer is passed by reference for that reason; copies kept elsewhere are not
// cleared.
void CTableGraphicsSceneBase::removeItem(QGraphicsItem*& item) {
    if (!item)
        return;
    if (m_graphicsScene && item->scene() == m_graphicsScene)
        m_graphicsScene->removeItem(item);
    delete item;
    item = nullptr;
}

void CTableGraphicsSceneBase::removeText(CQtGraphicsCustomTextItem*& item) {
    // A reference to a base pointer can't bind to a text item pointer, so removal goes through a
    // plain copy and the caller's own pointer is nulled separately.
    QGraphicsItem* plain = item;
    removeItem(plain);
    item = nullptr;
}

void CTableGraphicsSceneBase::removeSeatItem(ItemMap& layer, int seat) {
    const auto it = layer.find(seat);
    if (it == layer.end())
        return;
    // The pointer is copied out before the entry is erased, because the erase destroys the place
    // it was stored in. The map thus never holds a deleted item.
    QGraphicsItem* item = it->second;
    layer.erase(it);
    removeItem(item);
}

void CTableGraphicsSceneBase::removeSeatText(TextMap& layer, int seat) {
    const auto it = layer.find(seat);
    if (it == layer.end())
        return;
    CQtGraphicsCustomTextItem* item = it->second;
    layer.erase(it);
    removeText(item);
}

// Removes one entry of a seat's list by key, or the entire list when the key is -1, which
// therefore can't serve as an ordinary key here. An unknown seat or key changes nothing.
void CTableGraphicsSceneBase::removeSeatItemList(ItemListMap& layer, int seat, int key) {
    const auto it = layer.find(seat);
    if (it == layer.end())
        return;
    ItemList& list = it->second;
    if (key == -1) {
        for (auto& entry : list)
            removeItem(entry.first);
        list.clear();
    } else {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [key](const auto& entry) { return entry.second == key; });
        if (found != list.end()) {
            removeItem(found->first);
            list.erase(found);
        }
    }
    // A seat whose list became empty loses its map entry too, so being in the map means having at
    // least one item.
    if (list.empty())
        layer.erase(it);
}

// Deletes from the back until at most count items are left: 5 items with count 3 lose the last
// two. A list that is already short enough stays as it is.
void CTableGraphicsSceneBase::trimItems(ItemList& items, std::size_t count) {
    while (items.size() > count) {
        removeItem(items.back().first);
        items.pop_back();
    }
}

// Changes only an item that exists; a seat without one is passed over and nothing is created.
void CTableGraphicsSceneBase::setSeatItemOpacity(ItemMap& layer, double opacity, int seat) {
    if (QGraphicsItem* item = findIn(layer, seat))
        item->setOpacity(opacity);
}

void CTableGraphicsSceneBase::setSeatTextOpacity(TextMap& layer, double opacity, int seat) {
    if (CQtGraphicsCustomTextItem* item = findIn(layer, seat))
        item->setOpacity(opacity);
}

}  // namespace Zevaz::gui
