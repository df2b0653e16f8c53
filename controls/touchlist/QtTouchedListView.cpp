/*
 * Shows a scrolling list of cells in a graphics scene and turns presses, drags, wheel turns and
 * kinetic scrolling into movement, selection and clicks. A reload asks the control's event sink
 * for counts and styles, lays out the rows and rebinds the cells, which ask the sink again for
 * their data when they paint. The cells are children of one port item, and scrolling moves that
 * port inside the clipped list object. The list object takes the presses and remembers the touched
 * cell until a release, a drag or an accepted hold. The view holds the selected index; the cells'
 * selected flags only display it.
 */
#include "controls/touchlist/QtTouchedListView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScrollBar>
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

// An embedded control's size when it was first embedded.
const char* const kOriginalSizeProperty = "sclOriginalSize";
// How long a press rests on a cell before the highlight appears, so that a quick drag does not
// light up the row it starts on.
constexpr int kTouchDelayMs = 200;
// Measured along the list's axis: a move of 9 leaves the press a tap, a move of 10 makes it a
// drag.
constexpr qreal kDragThreshold = 10;
constexpr int kFadeMs = 500;
constexpr int kDelayedClearMs = 500;
const QColor kBarColor(144, 144, 144, 180);
// The overshoot that marks a scroll coming from the system's scroll bar.
constexpr qreal kFromBar = -777;
// Dynamic property of the view holding the index to select once a selection fade has ended.
const char* const kPostSelectedIndex = "postSelectedIndex";

// Indexes run row by row: with 3 columns, index 7 is row 2, column 1. A column count of zero or
// less gives row 0 and the index as the column.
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
    // The box takes up the difference between the real cell width and the style's. For a delta of
    // 20 the box grows by 20, and x moves by 10 for anchor 1, by 20 for anchor 2 and not at all
    // for other values.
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
    // The image's own size replaces the element's, so the style decides where the image goes but
    // not how large it is.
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
    // Without ItemIsSelectable, setSelected would have no effect and the cell could not show a
    // selection. The clip keeps long texts and large images from painting over neighbouring cells.
    setFlags(ItemClipsToShape | ItemIsSelectable);
    // Presses belong to the list object, which tells taps from drags.
    setAcceptedMouseButtons(Qt::NoButton);
}

// A proxy deletes the widget it still holds, so a lent control has to be taken out before the
// proxy goes with this cell.
QtTouchedListViewCell::~QtTouchedListViewCell() {
    removeEmbeddedControl();
}

// Embeds the control's widget through a proxy item that is a child of the cell. A null control, or
// one without a widget, just removes the present one. The same widget again changes nothing, so
// rebinding a cell does not take its control out and put it back.
void QtTouchedListViewCell::setEmbeddedControl(IWindow* control) {
    QWidget* widget = control != nullptr ? control->qtWidget() : nullptr;
    if (widget == nullptr) {
        removeEmbeddedControl();
        return;
    }
    if (m_embedded && m_embedded->widget() == widget) {
        return;
    }
    removeEmbeddedControl();
    CPosition rect = control->getFrameRect();
    // Stored on the widget itself, so a control embedded again after a reload, perhaps in another
    // cell, gets its first size and not one it took on in between.
    QSize remembered = widget->property(kOriginalSizeProperty).toSize();
    if (!remembered.isValid()) {
        remembered = QSize(rect.w, rect.h);
        widget->setProperty(kOriginalSizeProperty, remembered);
    }
    const CTouchedListViewCellStyle& style = m_view->control()->findStyle(m_styleName);
    QPoint centre(style.controlCentre.x, style.controlCentre.y);
    if (centre == QPoint(-666, -666)) {
        centre = boundingRect().center().toPoint();
    }
    // The rectangle is built around the centre: a control of 100 by 40 centred on (200, 30) gets
    // its corner at (150, 10).
    rect = CPosition(centre.x() - remembered.width() / 2, centre.y() - remembered.height() / 2,
                     remembered.width(), remembered.height());
    control->show(false);
    // The proxy needs a top-level widget, so the control leaves its former parent first.
    widget->setParent(nullptr);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFixedSize(remembered);
    auto* proxy = new QGraphicsProxyWidget(this, Qt::WindowFlags());
    m_embedded = proxy;
    proxy->setWidget(widget);
    // Sent by hand once the proxy holds the widget, so whatever reacts to a parent change finds
    // the widget already embedded.
    QEvent parentChanged(QEvent::ParentChange);
    QCoreApplication::sendEvent(widget, &parentChanged);
    control->setRect(rect);
    control->show(true);
}

void QtTouchedListViewCell::removeEmbeddedControl() {
    QPointer<QGraphicsProxyWidget> proxy = m_embedded;
    // Cleared first, so that anything set off by handing the widget back already sees this cell
    // without a control.
    m_embedded.clear();
    if (proxy.isNull()) {
        return;
    }
    // The widget goes back to whoever lent it, not deleted with the proxy.
    if (m_view->listObject() != nullptr) {
        proxy->hide();
        if (QWidget* widget = proxy->widget()) {
            QEvent aboutToChange(QEvent::ParentAboutToChange);
            QCoreApplication::sendEvent(widget, &aboutToChange);
            proxy->setWidget(nullptr);
            widget->hide();
            QEvent parentChanged(QEvent::ParentChange);
            QCoreApplication::sendEvent(widget, &parentChanged);
        }
    }
    proxy->deleteLater();
}

// Animated by clearSelectionAnimated; paint() uses the value for the selected layer of the style's
// background. update() alone would wait for the event loop, so the cell is also repainted straight
// away at each step.
void QtTouchedListViewCell::setSelectionOpacity(double value) {
    if (qFuzzyCompare(m_selectionOpacity, value)) {
        return;
    }
    m_selectionOpacity = value;
    update();
    m_view->repaintCellNow(this);
}

// Points the cell at an index, which lets rebuildCells reuse cells. The style is fetched before
// the position and the data because both depend on it. place is false when moveCellTo animates the
// position itself.
void QtTouchedListViewCell::bindIndex(int i, bool place) {
    m_index = i;
    const auto [row, column] = rowColumn(i, m_view->columns());
    m_styleName = m_view->control()->events()->getCellStyle(m_view->control(), row, column);
    setZValue(i);
    prepareGeometryChange();
    if (place)
        updatePosition();
    m_data = cellData();
    setEmbeddedControl(m_data.control);
    update();
}

// Single-column and horizontal lists use the style's width. Otherwise the columns may be squeezed:
// three columns of 200 in a list 500 wide get a share of 166, so columns 0 and 1 are 166 wide and
// column 2 takes the remaining 168. From 600 upwards they keep their 200.
int QtTouchedListViewCell::cellWidth(int column) const {
    const CTouchedListViewCellStyle& style = m_view->control()->findStyle(m_styleName);
    const int w = style.cellWidth;
    const int columns = m_view->columns();
    if (columns <= 1 || m_view->control()->isHorizontal()) {
        return w;
    }
    const int total = m_view->control()->listWindow()->getFrameRect().w - m_view->nativeBarWidth();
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
    // Columns before the last share one width, so column 0's width serves as the step even when
    // the last column is wider.
    qreal x = column * cellWidth(0);
    const int anchor =
        m_view->control()->listWindow() != nullptr
            ? dynamic_cast<IControl*>(m_view->control()->listWindow())->position().hAnchor
            : 0;
    if (columns > 1 && anchor != 0) {
        // Space left beside columns that do not fill the content. With a content width of 700 and
        // three columns of 200, the free 100 moves the cells by 50 for anchor 1 and by 100 for the
        // other nonzero anchors.
        const int free =
            m_view->contentWidth() - cellWidth(columns - 1) - cellWidth(0) * (columns - 1);
        x += anchor == 1 ? free / 2 : free;
    }
    setPos(x, m_view->rowTop(row));
}

// Fills in the style's defaults, then lets the sink change them. As this runs at every paint, new
// texts, colours and images show at the next repaint without a reload. A new embedded control does
// not: only bindIndex looks at data.control.
CTouchedListViewCellData QtTouchedListViewCell::cellData() {
    const CTouchedListViewCellStyle& style = m_view->control()->findStyle(m_styleName);
    const bool selected = isSelected() && m_view->control()->selectionEnabled();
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
    const CTouchedListViewCellStyle& style = m_view->control()->findStyle(m_styleName);
    CTouchedListViewCellData data = cellData();
    const bool selected = isSelected() && m_view->control()->selectionEnabled();
    const auto [row, column] = rowColumn(m_index, m_view->columns());
    (void)row;
    const int width = cellWidth(column);
    const int height = style.cellHeight;
    bool styleBackground = false;
    // An image from the sink wins over the style's background. styleBackground records which was
    // used, because the selected layer below belongs to the style's background and is not drawn
    // over the sink's image.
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
        // The plain background underneath stays in full, so a falling m_selectionOpacity dissolves
        // the selected layer into it. The old opacity is put back for the texts and images that
        // follow.
        painter->setOpacity(m_selectionOpacity);
        style.background.cellAt(0, 1).paint(*painter, whole);
        painter->setOpacity(opacity);
    }
    drawElementImage(painter, data.leftImage, style.leftImage);
    drawElementImage(painter, data.rightImage, style.rightImage);
    // Only the left texts take up the difference. In a column squeezed from 200 to 166 the delta
    // is -34: their boxes lose 34, while the right texts keep the place the style gives them.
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

// Called by the finished signal of an animation that the cell owns, so the deletion has to wait
// until that signal has returned.
void QtTouchedListViewCell::kill() {
    deleteLater();
}

// While this flag is set on a cell of the port, release() does not count a press as a tap.
void QtTouchedListViewCell::animationFinished() {
    m_animating = false;
}

// Runs 200 ms after the press. A release, a drag or an accepted hold in the meantime has cleared
// m_touched, and the late call then does nothing.
void QtTouchedListViewCell::makeTouched() {
    if (m_touched) {
        // Highlight only: the selection the sink knows changes at the release.
        const QSignalBlocker blocker(scene());
        for (QtTouchedListViewCell* cell : m_view->cells()) {
            cell->setSelected(cell == this);
        }
    }
}

// Reuses the cell class for its column widths; m_index holds a column here, not an item index. The
// cell has no parent because headers sit directly in the scene and stay put while the port
// scrolls. Their z value puts them above the list and the overlay bars.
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
    ITouchedListView* control = m_view->control();
    CTouchedListViewHeaderCellData data;
    data.color = control->headerColor;
    data.textColor = control->headerText.font.color();
    control->events()->prepareHeaderCell(control, m_index, data);
    // The sink's image comes first, then the control's header background, and the plain colour
    // only when both are missing.
    if (data.image.isNull()) {
        data.image = control->headerBackground;
    }
    const int width = cellWidth(m_index);
    const int height = m_view->headerOffset();
    const CPosition whole(0, 0, width, height);
    if (data.image.isNull()) {
        painter->fillRect(whole.toRect(), colorFromWord(data.color));
    } else {
        data.image.paint(*painter, whole);
    }
    if (data.text.isEmpty()) {
        return;
    }
    CTouchedListElement text = control->headerText;
    int delta = width - control->headerCellWidth;
    // A header text without a size gets a box as large as the cell, anchored at its middle: in a
    // header of 166 by 30 that is the point (83, 15). The box already has the real width, so no
    // delta may be added to it.
    if (text.position.w == 0 && text.position.h == 0) {
        text.position = CPosition(width / 2, height / 2, width, height, 1, 1);  // centred
        delta = 0;
    }
    drawElementText(painter, data.text, text, data.textColor, text.capitalize, delta,
                    control->listWindow());
}

// ---------------------------------------------------------------------------- list object

// ---------------------------------------------------------------------------- overlay bars

QtTouchedListScrollBar::QtTouchedListScrollBar(QtTouchedListView* view, bool vertical)
    : m_view(view), m_vertical(vertical) {
    setZValue(3);
}

void QtTouchedListScrollBar::setBarOpacity(double value) {
    if (value == m_barOpacity) {
        return;
    }
    m_barOpacity = value;
    update();
    // Only the bar's own rectangle, at once: the fade never repaints the list.
    if (QWidget* port = m_view->viewport()) {
        port->repaint(m_view->mapFromScene(sceneBoundingRect()).boundingRect());
    }
}

QRectF QtTouchedListScrollBar::boundingRect() const {
    return m_vertical ? QRectF(0, 0, kThickness, m_view->height() - m_view->headerOffset())
                      : QRectF(0, 0, m_view->width(), kThickness);
}

// Returns the thumb's start and length along the bar; a length of 0 means nothing is drawn. For
// 1600 of content in a bar of 400 the ratio is 0.25 and the thumb is 100 long; with the port at
// -800 it starts at 200.
std::pair<qreal, qreal> QtTouchedListScrollBar::thumb() const {
    const QRectF r = boundingRect();
    const qreal size = m_vertical ? r.height() : r.width();
    const qreal content = m_vertical ? m_view->contentHeight() : m_view->contentWidth();
    QtTouchedListObject* list = m_view->listObject();
    if (content <= 0 || size <= 0 || list == nullptr) {
        return {0, 0};
    }
    const qreal ratio = size / content;
    qreal length = size * ratio;
    if (length > size) {
        return {0, 0};  // the content fits
    }
    const qreal offset = m_vertical ? list->port()->y() : list->port()->x();
    qreal start = -offset * ratio;
    if (start < 0) {
        // Overshoot at the start: the capsule shrinks against the end.
        length += start;
        start = 0;
    } else if (start + length > size) {
        // Overshoot at the end shortens the thumb too: one of 100 that starts at 340 in a bar of
        // 400 keeps 60.
        length = size - start;
    }
    // The thumb stays at least as long as the bar is thick, which leaves room for its round ends,
    // and is moved back if that would pass the end of the bar.
    if (length < kThickness) {
        length = kThickness;
        if (start + kThickness > size) {
            start = size - kThickness;
        }
    }
    return {start, length};
}

void QtTouchedListScrollBar::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                                   QWidget* /*widget*/) {
    if (m_barOpacity <= 0) {
        return;
    }
    const auto [start, length] = thumb();
    if (length <= 0) {
        return;
    }
    const QRectF r = boundingRect();
    constexpr qreal half = kThickness / 2.0;
    const qreal opacity = painter->opacity();
    painter->setOpacity(m_barOpacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kBarColor);
    // The angle is where the half circle starts, counted counter-clockwise from three o'clock: 0
    // draws the top cap, 180 the bottom, 90 the left and -90 the right one.
    auto halfDisc = [painter](const QRectF& square, qreal from) {
        QPainterPath path;
        path.moveTo(square.center());
        path.arcTo(square, from, 180);
        path.closeSubpath();
        painter->drawPath(path);
    };
    if (m_vertical) {
        halfDisc(QRectF(r.x(), start, kThickness, kThickness), 0);
        // At the shortest length the two caps already form a full disc, and no middle part is left
        // to draw.
        if (length > kThickness) {
            painter->drawRect(QRectF(r.x(), start + half, kThickness, length - kThickness));
        }
        halfDisc(QRectF(r.x(), start + length - kThickness, kThickness, kThickness), 180);
    } else {
        halfDisc(QRectF(start, r.y(), kThickness, kThickness), 90);
        if (length > kThickness) {
            painter->drawRect(QRectF(start + half, r.y(), length - kThickness, kThickness));
        }
        halfDisc(QRectF(start + length - kThickness, r.y(), kThickness, kThickness), -90);
    }
    painter->setOpacity(opacity);
}

// ---------------------------------------------------------------------------- list object

QtTouchedListObject::QtTouchedListObject(QtTouchedListView* view)
    : m_view(view), m_port(new QtTouchedListViewPort(view, this)) {
    // The port is usually larger than this item; the clip cuts off the cells that are scrolled
    // out, including those under the header.
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::LeftButton);
    // A grabbed hold arrives in event() as QEvent::Gesture, where it may become onCellTapAndHold.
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

// Queued by the activation of the window. Whether there is a scroller at all depends on
// setupKineticScrolling and the control's kinetic mode, so the rest runs only when one exists.
void QtTouchedListObject::setupScroller() {
    setupKineticScrolling(this, false, m_view->control()->kineticMode());
    if (!QScroller::hasScroller(this)) {
        return;
    }
    QScroller* scroller = QScroller::scroller(this);
    // A horizontal list may bounce along its own axis but not across it.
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

// Queued by the deactivation of the window. Losing the activation alone changes nothing: only a
// view that is no longer visible when this runs gives up its touched cell and its scroller.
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

void QtTouchedListObject::flashScrollBars(bool vertical, bool horizontal) {
    auto show = [](QtTouchedListScrollBar* bar, QPointer<QPropertyAnimation>& fade) {
        if (bar == nullptr) {
            return;
        }
        // Stopped before the opacity is set, or the next step of the old fade would overwrite it.
        if (fade) {
            fade->stop();
        }
        bar->setBarOpacity(1.0);
    };
    if (vertical) {
        show(m_view->verticalBar(), m_verticalFade);
    }
    if (horizontal) {
        show(m_view->horizontalBar(), m_horizontalFade);
    }
    // One fade per bar: a running one is replaced, not joined.
    for (auto [bar, fade] : {std::pair{m_view->verticalBar(), &m_verticalFade},
                             std::pair{m_view->horizontalBar(), &m_horizontalFade}}) {
        if (*fade) {
            (*fade)->stop();
        }
        *fade = startScrollBarFade(bar);
    }
}

// Returns null for a missing or invisible bar, which leaves the caller's pointer empty. The
// animation deletes itself when it ends or is stopped, so callers hold it in a QPointer.
QPropertyAnimation* QtTouchedListObject::startScrollBarFade(QtTouchedListScrollBar* bar) {
    if (bar == nullptr || bar->barOpacity() <= 0.0) {
        return nullptr;
    }
    // Owned by the bar, so a list closed mid-fade takes its animations along.
    auto* fade = new QPropertyAnimation(bar, "barOpacity", bar);
    fade->setDuration(kFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(bar->barOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this,
            &QtTouchedListObject::onScrollBarFadeAnimationFinished);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    return fade;
}

// The fade's target tells which pointer to clear. Clearing it lets fadeShownBars start another
// fade for that bar later.
void QtTouchedListObject::onScrollBarFadeAnimationFinished() {
    auto* fade = qobject_cast<QPropertyAnimation*>(sender());
    if (fade == nullptr) {
        return;
    }
    if (fade->targetObject() == m_view->verticalBar()) {
        m_verticalFade = nullptr;
    } else {
        m_horizontalFade = nullptr;
    }
}

// Unlike flashScrollBars this starts no fade: the bar stays until fadeShownBars runs, when the
// scroller comes to rest or the press ends without one at work.
void QtTouchedListObject::showAxisBar() {
    const bool horizontal = m_view->control()->isHorizontal();
    QtTouchedListScrollBar* bar = horizontal ? m_view->horizontalBar() : m_view->verticalBar();
    QPointer<QPropertyAnimation>& fade = horizontal ? m_horizontalFade : m_verticalFade;
    if (bar == nullptr) {
        return;
    }
    if (fade) {
        fade->stop();
        // A fade stopped halfway sends no finished signal and is deleted only later, so the
        // pointer is cleared by hand. Otherwise fadeShownBars would take the bar for one already
        // fading and leave it on screen.
        fade = nullptr;
    }
    bar->setBarOpacity(1.0);
}

// The thumb is worked out from the port's position at paint time, so a moved port shows in the
// bars only after a repaint.
void QtTouchedListObject::updateBars() {
    for (QtTouchedListScrollBar* bar : {m_view->verticalBar(), m_view->horizontalBar()}) {
        if (bar != nullptr) {
            bar->update();
        }
    }
}

// Ends a touch without a click. With deselect the highlight goes too, but the view's selected
// index stays, so showSelection can bring the real selection back.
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
    m_dragOrigin = point;
    m_lastPoint = point;
    // The overlay bars lie over the cells' edges but never take a press.
    QGraphicsItem* item = nullptr;
    if (scene() != nullptr) {
        // The scene lists the topmost item first, so the first one that is not an overlay bar is
        // the one under the pointer.
        for (QGraphicsItem* under : scene()->items(point)) {
            if (qobject_cast<QtTouchedListScrollBar*>(under->toGraphicsObject()) == nullptr) {
                item = under;
                break;
            }
        }
    }
    auto* cell =
        qobject_cast<QtTouchedListViewCell*>(item != nullptr ? item->toGraphicsObject() : nullptr);
    // A header or a row on its way out counts as no cell, so the press can still drag the list but
    // no click follows.
    if (qobject_cast<QtTouchedListViewHeaderCell*>(cell) != nullptr ||
        (cell != nullptr && cell->isLeaving())) {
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
        // The cell is the timer's context object: if it is deleted within the delay, the call is
        // dropped.
        QTimer::singleShot(kTouchDelayMs, cell, &QtTouchedListViewCell::makeTouched);
    }
}

void QtTouchedListObject::dragTo(const QPointF& point) {
    m_lastPoint = point;
    const bool horizontal = m_view->control()->isHorizontal();
    // Only the list's own axis counts: in a vertical list a move of 50 sideways and 4 down is no
    // drag, and the press can still become a tap.
    const qreal moved = horizontal ? std::abs(point.x() - m_dragOrigin.x())
                                   : std::abs(point.y() - m_dragOrigin.y());
    if (moved >= kDragThreshold) {
        // A drag is no touch: the highlight and the shown selection go while the content
        // follows; the end of the gesture shows the selection again.
        m_view->clearCellsSelection();
        forgetTouchedCell(true);
        // The bar of the list's axis shows in full for as long as the drag lasts.
        QtTouchedListScrollBar* bar = horizontal ? m_view->horizontalBar() : m_view->verticalBar();
        if (bar != nullptr) {
            QPointer<QPropertyAnimation>& fade = horizontal ? m_horizontalFade : m_verticalFade;
            if (fade) {
                fade->stop();
            }
            fade = nullptr;
            bar->setBarOpacity(1.0);
        }
    }
}

// Looks at the port's children directly and not through cells(), because rows that are fading out
// must count here as well.
bool QtTouchedListObject::anyCellAnimating() const {
    for (QGraphicsItem* child : m_port->childItems()) {
        auto* cell = qobject_cast<QtTouchedListViewCell*>(child->toGraphicsObject());
        if (cell != nullptr && cell->isAnimating()) {
            return true;
        }
    }
    return false;
}

// A bar that is already fading keeps its fade, and startScrollBarFade gives an invisible one none.
void QtTouchedListObject::fadeShownBars() {
    for (auto [bar, fade] : {std::pair{m_view->verticalBar(), &m_verticalFade},
                             std::pair{m_view->horizontalBar(), &m_horizontalFade}}) {
        if (*fade == nullptr) {
            *fade = startScrollBarFade(bar);
        }
    }
}

// Ends the gesture and decides whether it was a tap. A drag or an accepted hold has already
// cleared m_touchedCell, so only an undisturbed press gets as far as the selection and the click.
void QtTouchedListObject::release() {
    m_pressed = false;
    // The gesture ended. A scroller that took it fades the bars once it comes to rest; without
    // one at work (a list whose window was never active has none), nothing else would.
    if (!QScroller::hasScroller(this) ||
        QScroller::scroller(this)->state() == QScroller::Inactive) {
        fadeShownBars();
    }
    // A drag may have hidden the selection: show it again.
    m_view->showSelection();
    QtTouchedListViewCell* cell = m_touchedCell;
    if (cell == nullptr) {
        return;
    }
    // The sink is given the point of the press, not of the release, in the cell's own coordinates.
    const QPointF pos = cell->mapFromScene(m_pressPoint);
    // The touch state is cleared before the sink is called, so a handler that reloads the list
    // leaves no pointer here to a deleted cell.
    cell->setTouched(false);
    m_touchedCell = nullptr;
    m_pressPoint = QPointF();
    // Rows still sliding into place, or another button still down: the press was no tap.
    if (anyCellAnimating() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        const QSignalBlocker blocker(scene());
        cell->setSelected(false);
        return;
    }
    // Read now because the handlers called below may reload the list and delete the cell; it is
    // not used after this line.
    const int index = cell->index();
    // onSelectionChanged comes first, and only if the index is new; onCellClicked follows on
    // repeated taps of the same cell too.
    m_view->selectByUser(index);
    const auto [row, column] = rowColumn(index, m_view->columns());
    m_view->control()->events()->onCellClicked(
        m_view->control(), row, column,
        CPoint(static_cast<int>(std::lround(pos.x())), static_cast<int>(std::lround(pos.y()))));
}

// Tells whether a press lands on a working control inside a cell. Only the first item below the
// overlay bars is examined. Labels and bare group boxes answer false, so the list can be dragged
// by them; inside a group box the child under the point decides.
bool QtTouchedListObject::onEmbeddedControl(const QPointF& point) const {
    if (scene() == nullptr) {
        return false;
    }
    for (QGraphicsItem* item : scene()->items(point)) {
        if (qobject_cast<QtTouchedListScrollBar*>(item->toGraphicsObject()) != nullptr) {
            continue;  // the bars never take a press
        }
        auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
        if (proxy == nullptr) {
            return false;
        }
        QWidget* widget = proxy->widget();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            widget = group->childAt(proxy->mapFromScene(point).toPoint());
        }
        return widget != nullptr && qobject_cast<QLabel*>(widget) == nullptr &&
               qobject_cast<QGroupBox*>(widget) == nullptr;
    }
    return false;
}

void QtTouchedListObject::scrollerStateChanged(QScroller::State state) {
    if (state == QScroller::Pressed) {
        auto* scroller = qobject_cast<QScroller*>(sender());
        // The signal carries no position, so the cursor's is used and mapped into the scene.
        const QPointF point = m_view->mapToScene(m_view->mapFromGlobal(QCursor::pos()));
        if (scroller != nullptr && onEmbeddedControl(point)) {
            // The press belongs to the embedded control: the list does not move under it.
            scroller->stop();
            m_view->invalidateScene();
            return;
        }
    } else if (state == QScroller::Dragging) {
        // Checks the last known point again, so that a press that has moved far enough loses its
        // touch and the bar shows in full.
        dragTo(m_lastPoint);
    } else if (state == QScroller::Inactive) {
        // release() leaves the bars alone while the scroller is still at work, so they start to
        // fade here, once the content rests.
        fadeShownBars();
    }
    updateBars();
}

bool QtTouchedListObject::sceneEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::GraphicsSceneMousePress:
            // The scene never selects a cell by itself.
            pressAt(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
            // Accepting the press makes this item the mouse grabber; otherwise the release would
            // not come back here.
            event->accept();
            return true;
        case QEvent::GraphicsSceneMouseMove:
            // The view measures the drag: the scroller keeps the moves from here once it drags.
            event->accept();
            return true;
        case QEvent::GraphicsSceneMouseRelease:
            release();
            event->accept();
            return true;
        case QEvent::GraphicsSceneWheel: {
            auto* wheelEvent = static_cast<QGraphicsSceneWheelEvent*>(event);
            // With the system's bars in use, or with a button held down, the wheel is left to the
            // base class.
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
    // A usual wheel notch of 120 moves the content by 30. Deltas of 1 to 3 in either direction
    // would be divided down to nothing, so they are used whole.
    int step = delta / 4;
    if (step == 0) {
        step = delta;
    }
    const bool horizontal = m_view->control()->isHorizontal();
    const int content = horizontal ? m_view->contentWidth() : m_view->contentHeight();
    const int viewSize = horizontal ? m_view->width() : m_view->height() - m_view->headerOffset();
    const int p = static_cast<int>(horizontal ? m_port->x() : m_port->y());
    // Stops at the end of the content: with 1000 of content in a view of 400 and the port at -590,
    // a step of -30 is cut to -10. The minimum with 0 keeps content shorter than the view from
    // being pushed the other way.
    if (step < 0 && p + step + content < viewSize) {
        step = std::min(0, viewSize - content - p);
    } else if (step > 0 && p + step > 0) {
        step = -p;
    }
    m_port->moveBy(horizontal ? step : 0, horizontal ? 0 : step);
    updateBars();
    flashScrollBars(!horizontal, horizontal);
}

bool QtTouchedListObject::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            // Left to the event loop, so the scroller is changed only after the activation event
            // has been handled.
            QTimer::singleShot(0, this, &QtTouchedListObject::setupScroller);
            break;
        case QEvent::WindowDeactivate:
            QTimer::singleShot(0, this, &QtTouchedListObject::releaseScroller);
            break;
        // The scroller asks for the geometry before it starts. A content position is the negated
        // port position: a port at y -300 means 300 scrolled. The range ends at content less view,
        // so 1600 in 400 gives 1200, and content that fits gives 0.
        case QEvent::ScrollPrepare: {
            auto* prepare = static_cast<QScrollPrepareEvent*>(event);
            const QSizeF viewport(m_view->width(), m_view->height() - m_view->headerOffset());
            prepare->setViewportSize(viewport);
            prepare->setContentPosRange(
                QRectF(0, 0, std::max<qreal>(0, m_view->contentWidth() - viewport.width()),
                       std::max<qreal>(0, m_view->contentHeight() - viewport.height())));
            prepare->setContentPos(-m_port->pos());
            // The scroller does not start unless the event is accepted.
            prepare->accept();
            return true;
        }
        case QEvent::Scroll: {
            auto* scroll = static_cast<QScrollEvent*>(event);
            QPointF content = scroll->contentPos();
            QPointF overshoot = scroll->overshootDistance();
            const bool native = m_view->control()->standardScrollBars();
            const bool fromBar = native && overshoot == QPointF(kFromBar, kFromBar);
            // A move of the system's bar is carried out even while a cell is touched; a scroll by
            // finger is not.
            if (fromBar) {
                overshoot = QPointF();
            } else if (m_touchedCell != nullptr) {
                // A touched cell holds the content still.
                content = -m_port->pos();
                overshoot = QPointF();
            }
            // Overshoot moves the port beyond its normal range: content position 0 with an
            // overshoot of -20 puts the port at +20, which leaves a gap before the first row.
            const QPointF moved = -content - overshoot;
            if (moved != m_port->pos()) {
                m_port->setPos(moved);
                showAxisBar();
            }
            updateBars();
            if (native && !fromBar) {
                // The system's bar follows a finger's scroll without echoing it back.
                const bool horizontal = m_view->control()->isHorizontal();
                if (QScrollBar* bar =
                        horizontal ? m_view->horizontalScrollBar() : m_view->verticalScrollBar()) {
                    const QSignalBlocker blocker(bar);
                    bar->setValue(static_cast<int>(horizontal ? -m_port->x() : -m_port->y()));
                }
            }
            return true;
        }
        // A hold counts only while a cell is touched. If the sink declines it, the touch stays and
        // the release can still become a click.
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
                        // The hold has used up the gesture, so the list must not go on scrolling
                        // with the same finger.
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
    // The system's bars, when the list asks for them, show only once the content is longer.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOptimizationFlags(QGraphicsView::DontSavePainterState |
                         QGraphicsView::DontAdjustForAntialiasing);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without background images the base brush becomes transparent, so whatever lies behind the
    // view shows between the cells.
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
    // QGraphicsView works out the ranges from the scene rectangle, which is no larger than the
    // view. The content's own range has to be put back after each such change.
    if (control->standardScrollBars()) {
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
            connect(bar, &QScrollBar::rangeChanged, this, [this] { restoreNativeRange(); });
        }
    }
    m_listObject = new QtTouchedListObject(this);
    m_listObject->setZValue(1);
    m_listObject->setPos(0, headerOffset());
    m_scene->addItem(m_listObject);
    if (!control->standardScrollBars()) {
        m_verticalBar = new QtTouchedListScrollBar(this, true);
        m_horizontalBar = new QtTouchedListScrollBar(this, false);
        m_scene->addItem(m_verticalBar);
        m_scene->addItem(m_horizontalBar);
        placeBars();
    }
    // The first layout runs inside the constructor, so the control's sink, styles and list window
    // are already in use here. A negative row means a layout without animation.
    reload(-1);
}

// Takes the items apart step by step while the scene still exists. Header cells are left to the
// scene, which deletes the items it still holds.
QtTouchedListView::~QtTouchedListView() {
    delete m_verticalBar;
    m_verticalBar = nullptr;
    delete m_horizontalBar;
    m_horizontalBar = nullptr;
    // The lent controls go back while the items are whole: a proxy under the pointer asks the
    // scene for the items there as it hides.
    if (m_listObject != nullptr) {
        for (QGraphicsItem* item : m_listObject->port()->childItems()) {
            if (auto* cell = qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject())) {
                cell->removeEmbeddedControl();
            }
        }
    }
    delete m_listObject;
    m_listObject = nullptr;
    if (m_background) {
        m_scene->removeItem(m_background.get());
    }
    m_background.reset();
    setScene(nullptr);
}

// Height of the strip above the list, 0 without a header. A header without a height of its own
// takes that of a cell style. Sizes and positions of the list area have to allow for this offset.
int QtTouchedListView::headerOffset() const {
    if (!m_control->events()->hasHeader(m_control)) {
        return 0;
    }
    return m_control->headerCellHeight > 0 ? m_control->headerCellHeight
                                           : m_control->findStyle(CStringUtf8()).cellHeight;
}

// A row outside the table gives 0, so a result of 0 does not prove that the row exists.
int QtTouchedListView::rowTop(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[row].first : 0;
}

// Collected from the port's children at each call, so there is no second list to keep in step.
// Rows that are fading out are skipped because their indexes may already belong to others.
// rebuildCells relies on the order by index.
std::vector<QtTouchedListViewCell*> QtTouchedListView::cells() const {
    std::vector<QtTouchedListViewCell*> found;
    if (m_listObject == nullptr) {
        return found;
    }
    for (QGraphicsItem* item : m_listObject->port()->childItems()) {
        auto* cell = qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject());
        if (cell != nullptr && !cell->isLeaving()) {
            found.push_back(cell);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto* a, const auto* b) { return a->index() < b->index(); });
    return found;
}

// A changedRow of 0 or more names the last row that keeps its place; changes after it may be
// animated. A negative value rebuilds without animation. The row table and the content size must
// be complete before the cells are rebound, because the cells take their positions from them.
void QtTouchedListView::reload(int changedRow) {
    ITouchedListViewEvents* sink = m_control->events();
    sink->onBeforeReload(m_control);
    // The control must hold at least one style by now, since front() has no meaning for an empty
    // list.
    m_contentWidth = m_control->styles().front().cellWidth;
    m_itemCount = std::max(0, sink->getItemCount(m_control));
    m_rows.clear();
    m_contentHeight = 0;
    m_columns = m_itemCount < 1 ? 1 : std::max(1, sink->getColumnCount(m_control));
    if (m_columns > 1) {
        m_contentWidth = m_control->isHorizontal()
                             ? m_contentWidth * m_columns
                             : m_control->listWindow()->getFrameRect().w - nativeBarWidth();
    }
    // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, the last of them partly filled.
    const int rows = (m_itemCount + m_columns - 1) / m_columns;
    for (int i = 0; i < rows; ++i) {
        // The style of the first column sets the height for the whole row.
        const int height = m_control->findStyle(sink->getCellStyle(m_control, i, 0)).cellHeight;
        // Each entry is a top and a height: heights of 40, 60 and 40 give tops 0, 40 and 100 and a
        // content height of 140.
        m_rows.emplace_back(m_contentHeight, height);
        m_contentHeight += height;
    }
    if (m_columns > 1 && m_control->isHorizontal()) {
        // Across a strip, only what shows above the system's bar counts as content.
        m_contentHeight = std::max(0, m_contentHeight - nativeBarHeight());
    }
    // The header may have appeared, gone or changed its height since the last layout, so the list
    // object and then the bars are moved to fit.
    if (m_listObject != nullptr) {
        m_listObject->setPos(0, headerOffset());
    }
    placeBars();
    rebuildCells(changedRow);
    for (QtTouchedListScrollBar* bar : {m_verticalBar, m_horizontalBar}) {
        if (bar != nullptr) {
            bar->update();
        }
    }
    rebuildHeader();
    sink->onAfterLayout(m_control);
}

void QtTouchedListView::placeBars() {
    if (m_verticalBar != nullptr) {
        m_verticalBar->refit();
        m_verticalBar->setPos(width() - QtTouchedListScrollBar::kThickness, headerOffset());
    }
    if (m_horizontalBar != nullptr) {
        m_horizontalBar->refit();
        m_horizontalBar->setPos(0, height() - QtTouchedListScrollBar::kThickness);
    }
}

namespace {

// A reloaded row's fade and slide.
constexpr int kRowFadeMs = 400;
constexpr int kRowMoveMs = 450;

// The cell is the parent, so deleting it takes its running animations along; otherwise an
// animation frees itself when it stops.
QPropertyAnimation* animate(QtTouchedListViewCell* cell, const char* property, const QVariant& from,
                            const QVariant& to, int ms) {
    auto* animation = new QPropertyAnimation(cell, property, cell);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

}  // namespace

// Gives the cell its new index at once but leaves it standing at its old place and slides it from
// there. Index and row are the same here, because the animated rebuild is used for single-column
// lists only.
void QtTouchedListView::moveCellTo(QtTouchedListViewCell* cell, int index) {
    const QPointF from = cell->pos();
    cell->setSelected(index == m_selectedIndex);
    cell->bindIndex(index, false);
    cell->setAnimating(true);
    QPropertyAnimation* move =
        animate(cell, "pos", from, QPointF(from.x(), rowTop(index)), kRowMoveMs);
    connect(move, &QAbstractAnimation::finished, cell, &QtTouchedListViewCell::animationFinished);
}

void QtTouchedListView::rebuildCells(int changedRow) {
    if (m_listObject == nullptr) {
        return;
    }
    syncNativeScrollBars();
    QtTouchedListViewPort* port = m_listObject->port();
    port->contentChanged();
    // Content shorter than before: keep the port inside it.
    const qreal minY = std::min<qreal>(0, height() - headerOffset() - m_contentHeight);
    // For 1000 of content in a view of 400 without a header minY is -600, so a port left at -800
    // comes back to -600. Content that fits gives 0.
    if (port->y() < minY) {
        port->setY(minY);
    }
    std::vector<QtTouchedListViewCell*> existing = cells();
    const int kept = changedRow + 1;
    // The animation needs a single column and enough cells to cover the rows that keep their
    // place; other cases are rebuilt at once.
    if (changedRow >= 0 && m_columns == 1 && static_cast<int>(existing.size()) >= kept) {
        rebuildCellsAnimated(existing, kept);
        m_listObject->update();
        return;
    }
    // Cells are reused in index order; only the surplus is deleted.
    while (static_cast<int>(existing.size()) > m_itemCount) {
        delete existing.back();
        existing.pop_back();
    }
    const QSignalBlocker blocker(m_scene.get());
    for (int i = 0; i < static_cast<int>(existing.size()); ++i) {
        // Set before bindIndex, because cellData chooses its default colours by the selected flag
        // and passes the flag to the sink.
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

// added is the change in the number of items. Removal: 6 cells, 4 items and kept 2 give -2, so
// cells 2 and 3 fade out and cells 4 and 5 become 2 and 3. Insertion: 4 cells, 6 items and kept 2
// give 2, so new cells 2 and 3 fade in while the old 2 and 3 slide to 4 and 5.
void QtTouchedListView::rebuildCellsAnimated(const std::vector<QtTouchedListViewCell*>& existing,
                                             int kept) {
    QtTouchedListViewPort* port = m_listObject->port();
    const int count = static_cast<int>(existing.size());
    const int added = m_itemCount - count;
    const QSignalBlocker blocker(m_scene.get());
    for (int i = 0; i < kept; ++i) {
        existing[i]->setSelected(i == m_selectedIndex);
        existing[i]->bindIndex(i);
    }
    int firstShifted = kept;
    if (added > 0) {
        // New items fade in where they belong.
        for (int j = kept; j < kept + added; ++j) {
            auto* cell = new QtTouchedListViewCell(this, CStringUtf8(), port);
            cell->setSelected(j == m_selectedIndex);
            cell->bindIndex(j);
            cell->setOpacity(0.0);
            animate(cell, "opacity", 0.0, 1.0, kRowFadeMs);
        }
    } else if (added < 0) {
        // Removed items fade out while sliding up to the first removed row, then go.
        const qreal target = kept < rowCount() ? rowTop(kept) : m_contentHeight;
        // added is negative here, so kept - added is the first row after the removed ones.
        for (int p = kept; p < kept - added; ++p) {
            QtTouchedListViewCell* cell = existing[p];
            // Takes the cell out of cells() at once, so a reload during the fade neither counts
            // nor reuses it.
            cell->setLeaving();
            cell->setSelected(false);
            cell->setEnabled(false);
            cell->setAnimating(true);
            QPropertyAnimation* last = animate(cell, "opacity", 1.0, 0.0, kRowFadeMs);
            // The first removed row already stands where the others are heading, so it only fades.
            // For the others last becomes the slide, which takes longer than the fade, so no cell
            // is deleted before both are done.
            if (cell->index() != kept)
                last = animate(cell, "pos", cell->pos(), QPointF(cell->x(), target), kRowMoveMs);
            connect(last, &QAbstractAnimation::finished, cell, &QtTouchedListViewCell::kill);
        }
        firstShifted = kept - added;
    }
    // The rest slide to their new rows.
    for (int p = firstShifted; p < count; ++p)
        moveCellTo(existing[p], p + added);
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

// Brings the cells' flags back in line with the selected index after a touch highlight or a drag
// has changed them.
void QtTouchedListView::showSelection() {
    const QSignalBlocker blocker(m_scene.get());
    for (QtTouchedListViewCell* cell : cells()) {
        cell->setSelected(cell->index() == m_selectedIndex && m_selectedIndex >= 0);
    }
}

// Does not tell the sink itself. A choice by the user is reported by selectByUser, a cleared
// selection by clearCellsSelection.
void QtTouchedListView::setSelectedIndex(int index) {
    if (index == m_selectedIndex) {
        return;
    }
    m_selectedIndex = index;
    showSelection();
}

// A tap on the row already selected reports no change, but the flags are set again because the
// touch may have altered them.
void QtTouchedListView::selectByUser(int index) {
    if (index != m_selectedIndex) {
        // The new index is stored before the sink is called, so a handler that asks for the
        // selection or changes it works on the new state.
        setSelectedIndex(index);
        const auto [row, column] = rowColumn(index, m_columns);
        m_control->events()->onSelectionChanged(m_control, row, column);
    } else {
        showSelection();
    }
}

// m_clearPending notes that the sink has not heard of the change yet. clearCellsSelection gives
// that report: at once here, later for the delayed and the animated variant.
void QtTouchedListView::clearSelection() {
    if (m_selectedIndex >= 0) {
        m_selectedIndex = -1;
        m_clearPending = true;
        clearCellsSelection();
    }
}

// The index is gone at once, while the cells still look selected until the timer runs; the sink is
// told only when clearCellsSelection is reached.
void QtTouchedListView::clearSelectionDelayed() {
    if (m_selectedIndex >= 0) {
        m_selectedIndex = -1;
        m_clearPending = true;
        QTimer::singleShot(kDelayedClearMs, this, &QtTouchedListView::clearCellsSelection);
    }
}

// Fades out the selected layer before the flags are cleared. A postIndex of 0 or more waits in a
// property of the view, where clearCellsSelection picks it up to select that row next.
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
    // The fades start together and last equally long, so the end of the last one stands for them
    // all.
    connect(last, &QAbstractAnimation::finished, this, &QtTouchedListView::clearCellsSelection);
}

// Common end of the three ways to clear a selection. dragTo also calls it to hide the selection
// during a drag; the index is still set then and normally no report is pending, so the sink hears
// nothing.
void QtTouchedListView::clearCellsSelection() {
    {
        const QSignalBlocker blocker(m_scene.get());
        for (QGraphicsItem* item : m_scene->selectedItems()) {
            item->setSelected(false);
            if (auto* cell = qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject())) {
                // A fade leaves this at 0, and without the reset the cell's next selection would
                // be drawn with an invisible layer.
                cell->setSelectionOpacity(1.0);
            }
        }
    }
    const QVariant post = property(kPostSelectedIndex);
    const bool report = m_clearPending;
    // Reset before the sink is called, so that a handler which clears a selection again does not
    // have its own mark wiped out.
    m_clearPending = false;
    // A waiting index takes the place of the report of an empty selection. The property is removed
    // first, so the index is applied only once.
    if (post.isValid()) {
        setProperty(kPostSelectedIndex, QVariant());
        setSelectedIndex(post.toInt());
    } else if (report && m_selectedIndex < 0) {
        // Reported only when the selected index really went away.
        m_control->events()->onSelectionChanged(m_control, -1, -1);
    }
}

void QtTouchedListView::repaintCellNow(const QtTouchedListViewCell* cell) {
    if (viewport() == nullptr || cell->scene() != m_scene.get()) {
        return;
    }
    const QRect rect = mapFromScene(cell->sceneBoundingRect()).boundingRect();
    // Cut to the viewport, so a row that is half scrolled out repaints just the part that shows.
    viewport()->repaint(rect.intersected(viewport()->rect()));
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
    // Lies below the list object and belongs to the scene rather than the port, so the picture
    // stands still while the cells scroll over it.
    m_background->setZValue(0);
    m_background->setPos(0, 0);
    m_scene->addItem(m_background.get());
}

void QtTouchedListView::clearBackground() {
    if (m_background) {
        // The view's own pointer owns the item, so the item leaves the scene before it is freed.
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

// Measures the drag before the base class passes the move on. mapToScene gives the same kind of
// coordinates that pressAt stored, so dragTo can subtract one from the other.
void QtTouchedListView::mouseMoveEvent(QMouseEvent* event) {
    if (m_listObject != nullptr && m_listObject->isPressed() &&
        (event->buttons() & Qt::LeftButton) != 0) {
        m_listObject->dragTo(mapToScene(event->pos()));
    }
    QGraphicsView::mouseMoveEvent(event);
}

void QtTouchedListView::resizeEvent(QResizeEvent* event) {
    {
        // While the base class resizes it may change the bars' values. The flag makes
        // scrollContentsBy ignore that, or the port would jump along.
        const QScopedValueRollback<bool> quiet(m_barsQuiet, true);
        QGraphicsView::resizeEvent(event);
    }
    // With a scene exactly as large as the view, QGraphicsView has nothing to scroll itself;
    // movement is left to the port.
    m_scene->setSceneRect(0, 0, width(), height());
    placeBars();
    // Column widths can depend on the window's width, so a new size needs a complete layout and
    // not just a repaint.
    reload(-1);
}

// Goes by the policy that syncNativeScrollBars sets and by the size hint, so the layout does not
// depend on the bar being on screen already. Without a bar of the system it gives 0.
int QtTouchedListView::nativeBarWidth() const {
    if (!m_control->standardScrollBars() || verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn ||
        verticalScrollBar() == nullptr) {
        return 0;
    }
    return verticalScrollBar()->sizeHint().width();
}

int QtTouchedListView::nativeBarHeight() const {
    if (!m_control->standardScrollBars() || horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn ||
        horizontalScrollBar() == nullptr) {
        return 0;
    }
    return horizontalScrollBar()->sizeHint().height();
}

// Gives the system's bar on the list's axis the hidden part of the content as its range: 1600 of
// content in a room of 400 gives 0 to 1200. The bar's value then follows the port, not the other
// way round.
void QtTouchedListView::syncNativeScrollBars() {
    if (!m_control->standardScrollBars()) {
        return;
    }
    const CPosition frame = m_control->listWindow()->getFrameRect();
    QtTouchedListViewPort* port = m_listObject != nullptr ? m_listObject->port() : nullptr;
    const bool horizontal = m_control->isHorizontal();
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    if (bar == nullptr) {
        return;
    }
    const int content = horizontal ? m_contentWidth : m_contentHeight;
    const int room = horizontal ? frame.w : frame.h - headerOffset();
    m_nativeRange = std::max(0, content - room);
    {
        // Without the block the new range and value would come back through restoreNativeRange and
        // scrollContentsBy while they are still being set.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, m_nativeRange);
        if (port != nullptr) {
            if (horizontal) {
                // Nothing scrolls across the list's axis, so the port is put back to 0 there.
                port->setY(0);
                bar->setValue(static_cast<int>(-port->x()));
            } else {
                port->setX(0);
                bar->setValue(static_cast<int>(-port->y()));
            }
        }
    }
    const Qt::ScrollBarPolicy policy =
        (horizontal ? frame.w : frame.h) < content ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontal) {
        setHorizontalScrollBarPolicy(policy);
    } else {
        setVerticalScrollBarPolicy(policy);
    }
}

// Undoes the range that QGraphicsView sets from its scene rectangle, which would leave the bar
// nothing to scroll. A maximum that already matches m_nativeRange needs no work.
void QtTouchedListView::restoreNativeRange() {
    QScrollBar* bar = m_control->isHorizontal() ? horizontalScrollBar() : verticalScrollBar();
    if (bar == nullptr || m_listObject == nullptr || bar->maximum() == m_nativeRange) {
        return;
    }
    const QPointF port = m_listObject->port()->pos();
    const QSignalBlocker blocker(bar);
    bar->setRange(0, m_nativeRange);
    // A smaller range may have clamped the bar's value, so it is taken from the port again, which
    // has not moved.
    bar->setValue(static_cast<int>(m_control->isHorizontal() ? -port.x() : -port.y()));
}

// Without the system's bars the base class handles this. With them a change of the bar's value is
// turned into a scroll event for the list object, so bar and finger move the port through the same
// code in event().
void QtTouchedListView::scrollContentsBy(int dx, int dy) {
    if (!m_control->standardScrollBars()) {
        QGraphicsView::scrollContentsBy(dx, dy);
        return;
    }
    // The view itself never scrolls: the port moves to where the player put the bar.
    if (m_barsQuiet || m_listObject == nullptr) {
        return;
    }
    const QPointF port = m_listObject->port()->pos();
    const bool horizontal = m_control->isHorizontal();
    // Only the list's axis is read from a bar; the other keeps the port's position. In a vertical
    // list a bar moved to 250 asks for content y 250, which puts the port at y -250.
    const QPointF content(horizontal ? horizontalScrollBar()->value() : -port.x(),
                          horizontal ? -port.y() : verticalScrollBar()->value());
    // The overshoot carries the mark by which event() knows that the move came from the bar, so it
    // does not set the bar again.
    QScrollEvent scroll(content, QPointF(kFromBar, kFromBar), QScrollEvent::ScrollUpdated);
    QCoreApplication::sendEvent(m_listObject, &scroll);
}

}  // namespace Zevaz::scl
