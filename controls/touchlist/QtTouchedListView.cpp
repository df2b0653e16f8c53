#include "controls/touchlist/QtTouchedListView.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "controls/paint/TextPainter.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

constexpr int kTouchDelayMs = 200;
constexpr qreal kDragThreshold = 10;
constexpr int kFadeMs = 500;
constexpr int kDelayedClearMs = 500;
const char* const kPostSelectedIndex = "postSelectedIndex";

std::pair<int, int> rowColumn(int index, int columns) {
    if (columns <= 0) {
        return {0, index};
    }
    return {index / columns, index % columns};
}

// Draws a text element: the style's font with the record's colour, anchored alignment.
void drawElementText(QPainter* painter, const CStringUtf8& text, const CTouchedListElement& element,
                     ColorWord color, bool upper, int widthDelta, const IWindow* window) {
    if (text.isEmpty()) {
        return;
    }
    CPosition position = element.position;
    if (widthDelta != 0) {
        position.w += widthDelta;
        position.x +=
            position.hAnchor == 1 ? widthDelta / 2 : (position.hAnchor == 2 ? widthDelta : 0);
    }
    CFontInfo font = element.font;
    font.setColor(color);
    QString shown = toQString(text);
    if (upper) {
        shown = shown.toUpper();
    }
    drawControlText(shown, font, position.toRect(), position.hAnchor, position.vAnchor, window,
                    painter, false);
}

void drawElementImage(QPainter* painter, const CImage& image, const CTouchedListElement& element) {
    if (image.isNull()) {
        return;
    }
    CPosition position = element.position;
    position.w = image.width();
    position.h = image.height();
    image.paint(*painter, CPosition(position.toRect()));
}

}  // namespace

// ---------------------------------------------------------------------------- port

QtTouchedListViewPort::QtTouchedListViewPort(QtTouchedListView* view, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_view(view) {}

QRectF QtTouchedListViewPort::boundingRect() const {
    return QRectF(0, 0, m_view->contentWidth(), m_view->contentHeight());
}

// ---------------------------------------------------------------------------- cells

QtTouchedListViewCell::QtTouchedListViewCell(QtTouchedListView* view, const CStringUtf8& style,
                                             QGraphicsItem* parent)
    : QGraphicsObject(parent), m_view(view), m_styleName(style) {
    setFlags(ItemClipsToShape | ItemIsSelectable);
    // Presses belong to the list object, which tells taps from drags.
    setAcceptedMouseButtons(Qt::NoButton);
}

void QtTouchedListViewCell::setSelectionOpacity(double value) {
    if (qFuzzyCompare(m_selectionOpacity, value)) {
        return;
    }
    m_selectionOpacity = value;
    update();
}

void QtTouchedListViewCell::bindIndex(int i) {
    m_index = i;
    const auto [row, column] = rowColumn(i, m_view->columns());
    m_styleName = m_view->control()->events()->getCellStyle(m_view->control(), row, column);
    setZValue(i);
    prepareGeometryChange();
    updatePosition();
    m_data = cellData();
    update();
}

int QtTouchedListViewCell::cellWidth(int column) const {
    const CTouchedListCellStyle& style = m_view->control()->findStyle(m_styleName);
    const int w = style.cellWidth;
    const int columns = m_view->columns();
    if (columns <= 1 || m_view->control()->isHorizontal()) {
        return w;
    }
    const int total = m_view->control()->listWindow()->getFrameRect().w;
    const int share = total / columns;
    if (share >= w) {
        return w;
    }
    // Squeezed columns: the last one takes the remainder.
    return column + 1 < columns ? share : total - column * share;
}

void QtTouchedListViewCell::updatePosition() {
    const int columns = m_view->columns();
    const auto [row, column] = rowColumn(m_index, columns);
    qreal x = column * cellWidth(0);
    const int anchor =
        m_view->control()->listWindow() != nullptr
            ? dynamic_cast<IControl*>(m_view->control()->listWindow())->position().hAnchor
            : 0;
    if (columns > 1 && anchor != 0) {
        const int free =
            m_view->contentWidth() - cellWidth(columns - 1) - cellWidth(0) * (columns - 1);
        x += anchor == 1 ? free / 2 : free;
    }
    setPos(x, m_view->rowTop(row));
}

CTouchedListViewCellData QtTouchedListViewCell::cellData() {
    const CTouchedListCellStyle& style = m_view->control()->findStyle(m_styleName);
    const bool selected = isSelected();
    CTouchedListViewCellData data;
    if (selected) {
        data.color = style.selectedBackgroundColor;
        data.leftTextColor = data.leftSubTextColor = data.rightTextColor = data.rightSubTextColor =
            style.selectedTextColor;
    } else {
        data.color = style.backgroundColor;
        data.leftTextColor = style.leftText.font.color();
        data.leftSubTextColor = style.leftSubText.font.color();
        data.rightTextColor = style.rightText.font.color();
        data.rightSubTextColor = style.rightSubText.font.color();
    }
    const auto [row, column] = rowColumn(m_index, m_view->columns());
    m_view->control()->events()->prepareCell(m_view->control(), row, column, selected, data);
    m_data = data;
    return data;
}

QRectF QtTouchedListViewCell::boundingRect() const {
    const auto [row, column] = rowColumn(m_index, m_view->columns());
    (void)row;
    return QRectF(0, 0, cellWidth(column), m_view->control()->findStyle(m_styleName).cellHeight);
}

void QtTouchedListViewCell::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                                  QWidget* /*widget*/) {
    const CTouchedListCellStyle& style = m_view->control()->findStyle(m_styleName);
    CTouchedListViewCellData data = cellData();
    const bool selected = isSelected();
    const auto [row, column] = rowColumn(m_index, m_view->columns());
    (void)row;
    const int width = cellWidth(column);
    const int height = style.cellHeight;
    bool styleBackground = false;
    if (data.image.isNull() && !style.background.isEmpty()) {
        data.image = style.background.cellAt(0, 0);
        styleBackground = true;
    }
    const CPosition whole(0, 0, width, height);
    if (data.image.isNull()) {
        painter->fillRect(whole.toRect(), colorFromWord(data.color));
    } else {
        data.image.paint(*painter, whole);
    }
    if (selected && styleBackground && style.background.rows() > 1) {
        const qreal opacity = painter->opacity();
        painter->setOpacity(m_selectionOpacity);
        style.background.cellAt(0, 1).paint(*painter, whole);
        painter->setOpacity(opacity);
    }
    drawElementImage(painter, data.leftImage, style.leftImage);
    drawElementImage(painter, data.rightImage, style.rightImage);
    const int delta = width - style.cellWidth;
    const IWindow* window = m_view->control()->listWindow();
    drawElementText(painter, data.leftText, style.leftText, data.leftTextColor,
                    style.leftText.capitalize, delta, window);
    drawElementText(painter, data.leftSubText, style.leftSubText, data.leftSubTextColor, false,
                    delta, window);
    drawElementText(painter, data.rightText, style.rightText, data.rightTextColor,
                    style.rightText.capitalize, 0, window);
    drawElementText(painter, data.rightSubText, style.rightSubText, data.rightSubTextColor, false,
                    0, window);
}

void QtTouchedListViewCell::makeTouched() {
    if (m_touched) {
        // Highlight only: the selection the sink knows changes at the release.
        const QSignalBlocker blocker(scene());
        for (QtTouchedListViewCell* cell : m_view->cells()) {
            cell->setSelected(cell == this);
        }
    }
}

QtTouchedListViewHeaderCell::QtTouchedListViewHeaderCell(QtTouchedListView* view, int column)
    : QtTouchedListViewCell(view, CStringUtf8(), nullptr) {
    m_index = column;
    setZValue(4);
    setFlag(ItemIsSelectable, false);
}

void QtTouchedListViewHeaderCell::updatePosition() {
    setPos(m_index * cellWidth(0), 0);
}

QRectF QtTouchedListViewHeaderCell::boundingRect() const {
    return QRectF(0, 0, cellWidth(m_index), m_view->headerOffset());
}

void QtTouchedListViewHeaderCell::paint(QPainter* painter,
                                        const QStyleOptionGraphicsItem* /*option*/,
                                        QWidget* /*widget*/) {
    CImage image;
    m_view->control()->events()->getHeaderImage(m_view->control(), m_index, image);
    if (image.isNull()) {
        image = m_view->control()->headerBackground;
    }
    if (!image.isNull()) {
        image.paint(*painter, CPosition(0, 0, cellWidth(m_index), m_view->headerOffset()));
    }
}

// ---------------------------------------------------------------------------- list object

QtTouchedListObject::QtTouchedListObject(QtTouchedListView* view)
    : m_view(view), m_port(new QtTouchedListViewPort(view, this)) {
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::LeftButton);
    grabGesture(Qt::TapAndHoldGesture);
}

QtTouchedListObject::~QtTouchedListObject() {
    if (QScroller::hasScroller(this)) {
        QScroller::ungrabGesture(this);
    }
}

QRectF QtTouchedListObject::boundingRect() const {
    return QRectF(0, 0, m_view->width(), m_view->height() - m_view->headerOffset());
}

void QtTouchedListObject::setupScroller() {
    setupKineticScrolling(this, false, m_view->control()->kineticMode());
    if (!QScroller::hasScroller(this)) {
        return;
    }
    QScroller* scroller = QScroller::scroller(this);
    if (m_view->control()->isHorizontal()) {
        QScrollerProperties p = scroller->scrollerProperties();
        p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
        p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
        scroller->setScrollerProperties(p);
    }
    // Set up on every activation: one connection only, so each state reports once.
    connect(scroller, &QScroller::stateChanged, this, &QtTouchedListObject::scrollerStateChanged,
            Qt::UniqueConnection);
}

void QtTouchedListObject::releaseScroller() {
    if (m_view->isVisible()) {
        return;
    }
    forgetTouchedCell(true);
    if (QScroller::hasScroller(this)) {
        disconnect(QScroller::scroller(this), nullptr, this, nullptr);
        QScroller::ungrabGesture(this);
    }
}

void QtTouchedListObject::forgetTouchedCell(bool deselect) {
    if (m_touchedCell != nullptr) {
        m_touchedCell->setTouched(false);
        if (deselect) {
            const QSignalBlocker blocker(scene());
            m_touchedCell->setSelected(false);
        }
    }
    m_touchedCell = nullptr;
    m_pressPoint = QPointF();
}

void QtTouchedListObject::pressAt(const QPointF& point) {
    m_pressed = true;
    m_lastPoint = point;
    QGraphicsItem* item = scene() != nullptr ? scene()->itemAt(point, QTransform()) : nullptr;
    auto* cell =
        qobject_cast<QtTouchedListViewCell*>(item != nullptr ? item->toGraphicsObject() : nullptr);
    if (qobject_cast<QtTouchedListViewHeaderCell*>(cell) != nullptr) {
        cell = nullptr;
    }
    if (cell == m_touchedCell) {
        return;
    }
    forgetTouchedCell(true);
    m_touchedCell = cell;
    m_pressPoint = point;
    if (cell != nullptr) {
        cell->setTouched(true);
        QTimer::singleShot(kTouchDelayMs, cell, &QtTouchedListViewCell::makeTouched);
    }
}

void QtTouchedListObject::dragTo(const QPointF& point) {
    m_lastPoint = point;
    if (m_touchedCell == nullptr) {
        return;
    }
    const bool horizontal = m_view->control()->isHorizontal();
    const qreal moved = horizontal ? std::abs(std::abs(point.x()) - std::abs(m_pressPoint.x()))
                                   : std::abs(std::abs(point.y()) - std::abs(m_pressPoint.y()));
    if (moved >= kDragThreshold) {
        // A drag is no touch: the highlight goes, the content follows.
        forgetTouchedCell(true);
    }
}

void QtTouchedListObject::release() {
    m_pressed = false;
    QtTouchedListViewCell* cell = m_touchedCell;
    if (cell == nullptr) {
        // A drag may have hidden the selection: show it again.
        m_view->showSelection();
        return;
    }
    const QPointF pos = cell->mapFromScene(m_pressPoint);
    cell->setTouched(false);
    m_touchedCell = nullptr;
    m_pressPoint = QPointF();
    const int index = cell->index();
    m_view->selectByUser(index);
    const auto [row, column] = rowColumn(index, m_view->columns());
    m_view->control()->events()->onCellClicked(
        m_view->control(), row, column,
        CPoint(static_cast<int>(std::lround(pos.x())), static_cast<int>(std::lround(pos.y()))));
}

void QtTouchedListObject::scrollerStateChanged(QScroller::State state) {
    if (state == QScroller::Dragging) {
        dragTo(m_lastPoint);
    }
}

bool QtTouchedListObject::sceneEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::GraphicsSceneMousePress:
            // The scene never selects a cell by itself.
            pressAt(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
            event->accept();
            return true;
        case QEvent::GraphicsSceneMouseMove:
            dragTo(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
            event->accept();
            return true;
        case QEvent::GraphicsSceneMouseRelease:
            release();
            event->accept();
            return true;
        case QEvent::GraphicsSceneWheel: {
            auto* wheelEvent = static_cast<QGraphicsSceneWheelEvent*>(event);
            if (m_view->control()->standardScrollBars() || wheelEvent->buttons() != Qt::NoButton) {
                break;
            }
            wheel(wheelEvent->delta());
            event->accept();
            return true;
        }
        default:
            break;
    }
    return QGraphicsObject::sceneEvent(event);
}

void QtTouchedListObject::wheel(int delta) {
    if (delta == 0) {
        return;
    }
    int step = delta / 4;
    if (step == 0) {
        step = delta;
    }
    const bool horizontal = m_view->control()->isHorizontal();
    const int content = horizontal ? m_view->contentWidth() : m_view->contentHeight();
    const int viewSize = horizontal ? m_view->width() : m_view->height() - m_view->headerOffset();
    const int p = static_cast<int>(horizontal ? m_port->x() : m_port->y());
    if (step < 0 && p + step + content < viewSize) {
        step = std::min(0, viewSize - content - p);
    } else if (step > 0 && p + step > 0) {
        step = -p;
    }
    m_port->moveBy(horizontal ? step : 0, horizontal ? 0 : step);
}

bool QtTouchedListObject::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            QTimer::singleShot(0, this, &QtTouchedListObject::setupScroller);
            break;
        case QEvent::WindowDeactivate:
            QTimer::singleShot(0, this, &QtTouchedListObject::releaseScroller);
            break;
        case QEvent::ScrollPrepare: {
            auto* prepare = static_cast<QScrollPrepareEvent*>(event);
            const QSizeF viewport(m_view->width(), m_view->height() - m_view->headerOffset());
            prepare->setViewportSize(viewport);
            prepare->setContentPosRange(
                QRectF(0, 0, std::max<qreal>(0, m_view->contentWidth() - viewport.width()),
                       std::max<qreal>(0, m_view->contentHeight() - viewport.height())));
            prepare->setContentPos(-m_port->pos());
            prepare->accept();
            return true;
        }
        case QEvent::Scroll: {
            auto* scroll = static_cast<QScrollEvent*>(event);
            QPointF content = scroll->contentPos();
            QPointF overshoot = scroll->overshootDistance();
            if (m_touchedCell != nullptr) {
                // A touched cell holds the content still.
                content = -m_port->pos();
                overshoot = QPointF();
            }
            m_port->setPos(-content - overshoot);
            return true;
        }
        case QEvent::Gesture:
            if (m_touchedCell != nullptr) {
                const QPointF at = m_touchedCell->mapFromScene(m_pressPoint);
                const int index = m_touchedCell->index();
                const auto [row, column] = rowColumn(index, m_view->columns());
                if (m_view->control()->events()->onCellTapAndHold(
                        m_view->control(), row, column,
                        CPoint(static_cast<int>(std::lround(at.x())),
                               static_cast<int>(std::lround(at.y()))))) {
                    // Accepted: no click follows; the highlight stays.
                    m_touchedCell->setTouched(false);
                    m_touchedCell = nullptr;
                    m_pressPoint = QPointF();
                    if (QScroller::hasScroller(this)) {
                        QScroller::scroller(this)->stop();
                    }
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return QGraphicsObject::event(event);
}

// ---------------------------------------------------------------------------- view

QtTouchedListView::QtTouchedListView(ITouchedListView* control, QWidget* parent)
    : QGraphicsView(parent), m_control(control), m_scene(std::make_unique<QGraphicsScene>()) {
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFrameStyle(QFrame::NoFrame);
    const Qt::ScrollBarPolicy bars =
        control->standardScrollBars() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(bars);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control->images().isEmpty()) {
        QPalette p = palette();
        p.setBrush(QPalette::Base, Qt::transparent);
        viewport()->setPalette(p);
        setPalette(p);
    } else {
        setBackgroundBrush(Qt::NoBrush);
        m_scene->setBackgroundBrush(Qt::NoBrush);
        createBackground();
    }
    setScene(m_scene.get());
    m_listObject = new QtTouchedListObject(this);
    m_listObject->setZValue(1);
    m_listObject->setPos(0, headerOffset());
    m_scene->addItem(m_listObject);
    reload(-1);
}

QtTouchedListView::~QtTouchedListView() {
    delete m_listObject;
    m_listObject = nullptr;
    if (m_background) {
        m_scene->removeItem(m_background.get());
    }
    m_background.reset();
    setScene(nullptr);
}

int QtTouchedListView::headerOffset() const {
    if (!m_control->events()->hasHeader(m_control)) {
        return 0;
    }
    return m_control->headerCellHeight > 0 ? m_control->headerCellHeight
                                           : m_control->findStyle(CStringUtf8()).cellHeight;
}

int QtTouchedListView::rowTop(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[row].first : 0;
}

std::vector<QtTouchedListViewCell*> QtTouchedListView::cells() const {
    std::vector<QtTouchedListViewCell*> found;
    if (m_listObject == nullptr) {
        return found;
    }
    for (QGraphicsItem* item : m_listObject->port()->childItems()) {
        if (auto* cell = qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject())) {
            found.push_back(cell);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto* a, const auto* b) { return a->index() < b->index(); });
    return found;
}

void QtTouchedListView::reload(int /*changedRow*/) {
    ITouchedListViewEvents* sink = m_control->events();
    sink->onBeforeReload(m_control);
    m_contentWidth = m_control->styles().front().cellWidth;
    m_itemCount = std::max(0, sink->getItemCount(m_control));
    m_rows.clear();
    m_contentHeight = 0;
    m_columns = m_itemCount < 1 ? 1 : std::max(1, sink->getColumnCount(m_control));
    if (m_columns > 1) {
        m_contentWidth = m_control->isHorizontal() ? m_contentWidth * m_columns
                                                   : m_control->listWindow()->getFrameRect().w;
    }
    const int rows = (m_itemCount + m_columns - 1) / m_columns;
    for (int i = 0; i < rows; ++i) {
        const int height = m_control->findStyle(sink->getCellStyle(m_control, i, 0)).cellHeight;
        m_rows.emplace_back(m_contentHeight, height);
        m_contentHeight += height;
    }
    if (m_listObject != nullptr) {
        m_listObject->setPos(0, headerOffset());
    }
    rebuildCells();
    rebuildHeader();
    sink->onAfterLayout(m_control);
}

void QtTouchedListView::rebuildCells() {
    if (m_listObject == nullptr) {
        return;
    }
    QtTouchedListViewPort* port = m_listObject->port();
    port->contentChanged();
    // Content shorter than before: keep the port inside it.
    const qreal minY = std::min<qreal>(0, height() - headerOffset() - m_contentHeight);
    if (port->y() < minY) {
        port->setY(minY);
    }
    std::vector<QtTouchedListViewCell*> existing = cells();
    // Cells are reused in index order; only the surplus is deleted.
    while (static_cast<int>(existing.size()) > m_itemCount) {
        delete existing.back();
        existing.pop_back();
    }
    const QSignalBlocker blocker(m_scene.get());
    for (int i = 0; i < static_cast<int>(existing.size()); ++i) {
        existing[i]->setSelected(i == m_selectedIndex);
        existing[i]->bindIndex(i);
    }
    for (int i = static_cast<int>(existing.size()); i < m_itemCount; ++i) {
        auto* cell = new QtTouchedListViewCell(this, CStringUtf8(), port);
        cell->setSelected(i == m_selectedIndex);
        cell->bindIndex(i);
    }
    m_listObject->update();
}

void QtTouchedListView::rebuildHeader() {
    std::vector<QtTouchedListViewHeaderCell*> headers;
    for (QGraphicsItem* item : m_scene->items()) {
        if (auto* h = qobject_cast<QtTouchedListViewHeaderCell*>(item->toGraphicsObject())) {
            headers.push_back(h);
        }
    }
    const int wanted = m_control->events()->hasHeader(m_control) ? m_columns : 0;
    while (static_cast<int>(headers.size()) > wanted) {
        delete headers.back();
        headers.pop_back();
    }
    for (int column = static_cast<int>(headers.size()); column < wanted; ++column) {
        auto* header = new QtTouchedListViewHeaderCell(this, column);
        m_scene->addItem(header);
        header->updatePosition();
    }
    for (QtTouchedListViewHeaderCell* header : headers) {
        header->updatePosition();
        header->update();
    }
}

void QtTouchedListView::showSelection() {
    const QSignalBlocker blocker(m_scene.get());
    for (QtTouchedListViewCell* cell : cells()) {
        cell->setSelected(cell->index() == m_selectedIndex && m_selectedIndex >= 0);
    }
}

void QtTouchedListView::setSelectedIndex(int index) {
    if (index == m_selectedIndex) {
        return;
    }
    m_selectedIndex = index;
    showSelection();
}

void QtTouchedListView::selectByUser(int index) {
    if (index != m_selectedIndex) {
        setSelectedIndex(index);
        const auto [row, column] = rowColumn(index, m_columns);
        m_control->events()->onSelectionChanged(m_control, row, column);
    } else {
        showSelection();
    }
}

void QtTouchedListView::clearSelection() {
    if (m_selectedIndex >= 0) {
        m_selectedIndex = -1;
        m_clearPending = true;
        clearCellsSelection();
    }
}

void QtTouchedListView::clearSelectionDelayed() {
    if (m_selectedIndex >= 0) {
        m_selectedIndex = -1;
        m_clearPending = true;
        QTimer::singleShot(kDelayedClearMs, this, &QtTouchedListView::clearCellsSelection);
    }
}

void QtTouchedListView::clearSelectionAnimated(int postIndex) {
    if (m_selectedIndex < 0) {
        return;
    }
    m_selectedIndex = -1;
    m_clearPending = true;
    std::vector<QtTouchedListViewCell*> selected;
    for (QtTouchedListViewCell* cell : cells()) {
        if (cell->isSelected()) {
            selected.push_back(cell);
        }
    }
    if (selected.empty()) {
        clearCellsSelection();
        return;
    }
    if (postIndex >= 0) {
        setProperty(kPostSelectedIndex, postIndex);
    }
    QPropertyAnimation* last = nullptr;
    for (QtTouchedListViewCell* cell : selected) {
        last = new QPropertyAnimation(cell, "selectionOpacity");
        last->setDuration(kFadeMs);
        last->setEasingCurve(QEasingCurve::OutCubic);
        last->setStartValue(1.0);
        last->setEndValue(0.0);
        last->start(QAbstractAnimation::DeleteWhenStopped);
    }
    connect(last, &QAbstractAnimation::finished, this, &QtTouchedListView::clearCellsSelection);
}

void QtTouchedListView::clearCellsSelection() {
    {
        const QSignalBlocker blocker(m_scene.get());
        for (QGraphicsItem* item : m_scene->selectedItems()) {
            item->setSelected(false);
            if (auto* cell = qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject())) {
                cell->setSelectionOpacity(1.0);
            }
        }
    }
    const QVariant post = property(kPostSelectedIndex);
    const bool report = m_clearPending;
    m_clearPending = false;
    if (post.isValid()) {
        setProperty(kPostSelectedIndex, QVariant());
        setSelectedIndex(post.toInt());
    } else if (report && m_selectedIndex < 0) {
        // Reported only when the selected index really went away.
        m_control->events()->onSelectionChanged(m_control, -1, -1);
    }
}

void QtTouchedListView::scrollToStart() {
    if (m_listObject != nullptr) {
        m_listObject->port()->setPos(0, 0);
    }
}

void QtTouchedListView::createBackground() {
    CImageMatrix& images = m_control->images();
    if (m_background || images.isEmpty()) {
        return;
    }
    m_background = std::make_unique<QGraphicsPixmapItem>(
        images.cell(m_control->backgroundColumn(), m_control->backgroundRow()).pixmap());
    m_background->setZValue(0);
    m_background->setPos(0, 0);
    m_scene->addItem(m_background.get());
}

void QtTouchedListView::clearBackground() {
    if (m_background) {
        m_scene->removeItem(m_background.get());
        m_background.reset();
    }
}

void QtTouchedListView::updateBackground() {
    if (m_background) {
        m_background->setPixmap(m_control->images()
                                    .cell(m_control->backgroundColumn(), m_control->backgroundRow())
                                    .pixmap());
        m_background->setPos(0, 0);
    }
}

void QtTouchedListView::invalidateScene() {
    m_scene->invalidate();
}

void QtTouchedListView::updateScene() {
    m_scene->update();
}

void QtTouchedListView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    m_scene->setSceneRect(0, 0, width(), height());
    reload(-1);
}

}  // namespace Zevaz::scl
