/*
 * Runs a touch list drawn by QML: the control forwards list calls to a host once the item exists,
 * and the host drives the QML view through property and method names. A reload asks the sink for
 * the item count, then resets the row model or just refreshes the cells. prepareCell fills a
 * delegate from the cell's style and the sink's data. Presses, clicks and delayed clearing share
 * one single-shot timer, so a new action replaces the one still waiting. An item index is row
 * times cells per row plus position, and -1 means no selection.
 */
#include "controls/qml/QuickListView.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <cmath>
#include <cstdint>

#include "base/logging/Logger.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.QuickListView");

constexpr int kListHorizontal = 1;  // ListView.Horizontal
constexpr int kListVertical = 2;    // ListView.Vertical
constexpr int kStopAtBounds = 0;
constexpr int kDragAndOvershootBounds = 3;

// Searches the whole subtree. A null parent gives null, so lookups can be chained without a check
// at each step.
QQuickItem* child(QObject* parent, const char* name) {
    return parent != nullptr ? parent->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

// Calls the repeater's QML method by name. The result stays null for a null repeater or an index
// without an item, and callers test for that.
QQuickItem* repeaterItem(QObject* repeater, int index) {
    QQuickItem* result = nullptr;
    if (repeater != nullptr) {
        QMetaObject::invokeMethod(repeater, "itemAt", Qt::DirectConnection,
                                  Q_RETURN_ARG(QQuickItem*, result), Q_ARG(int, index));
    }
    return result;
}

// The direct child of an item with that object name (not a deeper one).
QObject* directChild(QObject* parent, const char* name) {
    return parent != nullptr
               ? parent->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly)
               : nullptr;
}

}  // namespace

// ---- control ----

QtQuickListView* CQuickTouchedListView::list() const {
    return static_cast<QtQuickListView*>(m_host.get());
}

void CQuickTouchedListView::createControl(IWindow* parent, const CPosition& position,
                                          const CFontInfo& font, int flags, int id) {
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickListView>(this, this))) {
        return;
    }
    setFont(font);
    // A lone unnamed style takes the control's font for its left text; named or multiple styles
    // keep the fonts they were given.
    if (m_styles.size() == 1 && m_styles.front().name.isEmpty()) {
        m_styles.front().leftText.font = font;
    }
    setPosition(position);
}

void CQuickTouchedListView::setBackgroundCell(int column, int row) {
    m_backgroundColumn = column;
    m_backgroundRow = row;
    if (isCreated()) {
        applyGeometry();
    }
    updateBackground();
}

// Before creation there is no host to ask, and the answer is the same as for an empty selection.
int CQuickTouchedListView::selectedIndex() const {
    return isCreated() ? list()->selectedIndex() : -1;
}

void CQuickTouchedListView::setSelectedIndex(int index) {
    if (isCreated()) {
        list()->setSelectedIndex(index);
    }
}

void CQuickTouchedListView::clearSelectionNow() {
    if (isCreated()) {
        list()->clearSelection();
    }
}

void CQuickTouchedListView::clearSelectionDelayed() {
    if (isCreated()) {
        list()->clearSelectionDelayed();
    }
}

void CQuickTouchedListView::clearSelectionAnimated(int index) {
    if (isCreated()) {
        list()->clearSelectionAnimated(index);
    }
}

void CQuickTouchedListView::scrollToStart() {
    if (isCreated()) {
        list()->scrollToStart();
    }
}

void CQuickTouchedListView::reload(int /*firstChanged*/) {
    if (isCreated()) {
        list()->reload();
    }
}

void CQuickTouchedListView::showBackground() {
    updateBackground();
}

void CQuickTouchedListView::hideBackground() {
    if (isCreated()) {
        list()->clearBackground();
    }
}

void CQuickTouchedListView::updateBackground() {
    if (isCreated()) {
        list()->updateBackground();
    }
}

void CQuickTouchedListView::invalidate() {
    CTouchedListViewImpl<CQuickControl>::invalidate();
    if (isCreated()) {
        list()->updateCells();
    }
}

void CQuickTouchedListView::refresh() {
    CTouchedListViewImpl<CQuickControl>::refresh();
    if (isCreated()) {
        list()->updateCells();
    }
}

// ---- model ----

int QtQuickListViewModel::columnCount(const QModelIndex& /*parent*/) const {
    ITouchedListViewEvents* sink = m_list->events();
    const int c = sink != nullptr ? sink->getColumnCount(m_list) : 1;
    // The result is at least 1 even without a sink or with a zero answer, because rowCount and the
    // index arithmetic of the host divide by it.
    return c > 0 ? c : 1;
}

// Rounds up so that a partly filled last row counts: 10 items in 3 columns give (10 + 3 - 1) / 3 =
// 4 rows. The initial count of -1 gives no rows, and a valid parent has none because the list is
// flat.
int QtQuickListViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_itemCount <= 0) {
        return 0;
    }
    const int c = columnCount();
    return (m_itemCount + c - 1) / c;
}

int QtQuickListViewModel::cellsInRow(int row) const {
    const int c = columnCount();
    if (row < 0 || row >= rowCount()) {
        return 0;
    }
    // Full rows get the column count and the last row gets the rest: with 10 items in 3 columns,
    // row 3 has min(3, 10 - 9) = 1 cell.
    return std::min(c, m_itemCount - row * c);
}

void QtQuickListViewModel::resetTo(int itemCount, const std::function<void()>& during) {
    beginResetModel();
    m_itemCount = itemCount;
    if (during) {
        // Runs after the count has changed but before the reset ends, so the view rebuilds its
        // delegates with both the new count and whatever the callback changed.
        during();
    }
    endResetModel();
}

// ---- host ----

QtQuickListView::QtQuickListView(ITouchedListView* list, IControl* owner)
    : QtQuickControl(owner), m_listControl(list) {
    // Single shot, because one timer carries one pending action at a time and must not repeat it.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QtQuickListView::onTimerFired);
}

QtQuickListView::~QtQuickListView() {
    m_timer.stop();
    // The item goes first: its bindings refer to the model.
    if (QQuickItem* i = releaseItem()) {
        delete i;
    }
}

QObject* QtQuickListView::model() {
    if (!m_model) {
        m_model = std::make_unique<QtQuickListViewModel>(m_listControl);
        // QML may take ownership of a parentless object returned from an invokable method and
        // garbage-collect it. The unique_ptr owns this model, so the engine is told to leave it
        // alone.
        QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    }
    return m_model.get();
}

QQuickItem* QtQuickListView::listView() const {
    return child(m_item.data(), "listView");
}

bool QtQuickListView::createItem(QObject* parent) {
    // The sub-cell counts fall back to fixed answers while there is no model, so it is made before
    // the item whose bindings may ask for them.
    model();
    if (!createKindItem(parent)) {
        return false;
    }
    QQuickItem* view = listView();
    // Without a child named "listView" the host has nothing to drive, so the item is deleted and
    // creation fails as a whole instead of leaving half a control.
    if (view == nullptr) {
        delete releaseItem();
        return false;
    }
    updateBackground();
    m_selectedIndex = -1;
    view->setClip(true);
    QMetaObject::invokeMethod(view, "updateScrollBarsInteractivity", Qt::DirectConnection,
                              Q_ARG(QVariant, true));
    const QVariant velocity = view->property("maximumFlickVelocity");
    const QVariant factor = view->property("sclVelocityFactor");
    // The view's own flick speed is multiplied once per created item by the factor the item
    // declares. If either property is missing, the speed stays as it was.
    if (velocity.isValid() && factor.isValid()) {
        view->setProperty("maximumFlickVelocity", velocity.toDouble() * factor.toDouble());
    }
    return true;
}

int QtQuickListView::perRow() const {
    return m_model ? m_model->columnCount() : 1;
}

// This count and colSubCellsCount split a row's cells along one axis, so one of the two is 1
// whenever the model exists. A row of 3 cells gives 3 and 1 in a vertical list, and 1 and 3 in a
// horizontal one.
int QtQuickListView::rowSubCellsCount(int row) {
    return m_listControl->isHorizontal() ? 1 : (m_model ? m_model->cellsInRow(row) : 0);
}

int QtQuickListView::colSubCellsCount(int row) {
    return m_listControl->isHorizontal() ? (m_model ? m_model->cellsInRow(row) : 0) : 1;
}

// Brings the view in line with the sink. The sink hears onBeforeReload before it is asked for the
// count, and onAfterLayout last, when the position, scroll bars and bounds are settled. Without a
// sink or a view nothing happens and neither call is made.
void QtQuickListView::reload() {
    ITouchedListViewEvents* sink = m_listControl->events();
    QQuickItem* view = listView();
    if (sink == nullptr || view == nullptr) {
        return;
    }
    sink->onBeforeReload(m_listControl);
    const int n = sink->getItemCount(m_listControl);
    const bool horizontal = m_listControl->isHorizontal();
    const int orientation = horizontal ? kListHorizontal : kListVertical;
    const QVariant current = view->property("orientation");
    // A view that reports no orientation counts as changed, which forces the property to be set.
    const bool orientationChanged = !current.isValid() || current.toInt() != orientation;
    model();
    // The model starts at -1, so even an empty list goes through a reset on its first reload. With
    // the same count and orientation the delegates are kept and only refilled, which leaves the
    // scroll position alone.
    if (n != m_model->itemCount() || orientationChanged) {
        const double savedX = view->property("contentX").toDouble();
        const double savedY = view->property("contentY").toDouble();
        m_model->resetTo(n, [&] {
            if (orientationChanged) {
                view->setProperty("orientation", orientation);
            }
        });
        // A reset can move the view, so the old position is put back. After an orientation change
        // it is not, since the offsets belonged to the other axis.
        if (!orientationChanged) {
            // The position is kept inside the new content.
            double y = savedY;
            const double height = view->height();
            // The limit is at least the view's height, so short content ends at 0. With content
            // 500, height 300 and a saved y of 250, 300 + 250 exceeds 500 and y becomes 200.
            const double limitY = std::max(view->property("contentHeight").toDouble(), height);
            if (height + y > limitY) {
                y = limitY - height;
            }
            double x = savedX;
            const double width = view->width();
            const double limitX = std::max(view->property("contentWidth").toDouble(), width);
            if (width + x > limitX) {
                x = limitX - width;
            }
            if (y != view->property("contentY").toDouble()) {
                view->setProperty("contentY", y);
            }
            if (x != view->property("contentX").toDouble()) {
                view->setProperty("contentX", x);
            }
        }
    } else {
        updateCells();
    }
    // True when the content is longer than the view along the scrolling axis. It decides the
    // scroll bar policy and, in kinetic mode 0, the overshoot.
    const bool alwaysOn = horizontal ? view->property("contentWidth").toDouble() > view->width()
                                     : view->property("contentHeight").toDouble() > view->height();
    QMetaObject::invokeMethod(view, "updateScrollBarsPolicy", Qt::DirectConnection,
                              Q_ARG(QVariant, alwaysOn));
    // Mode 0 allows overshoot only when there is something to scroll, mode 1 stops at the bounds,
    // and other values allow overshoot whatever the content size.
    const int mode = m_listControl->kineticMode();
    int bounds = kDragAndOvershootBounds;
    if (mode == 0) {
        bounds = alwaysOn ? kDragAndOvershootBounds : kStopAtBounds;
    } else if (mode == 1) {
        bounds = kStopAtBounds;
    }
    view->setProperty("boundsBehavior", bounds);
    sink->onAfterLayout(m_listControl);
}

// Refills the cells of the rows now on screen without touching the model. It starts at the top
// left of the visible content and steps from row to row until the view has no item at the point or
// the last row is done.
void QtQuickListView::updateCells() {
    QQuickItem* view = listView();
    if (view == nullptr || !m_model) {
        return;
    }
    const int rows = m_model->rowCount();
    const bool horizontal = m_listControl->isHorizontal();
    // One pixel inside the row, so that the lookup doesn't fall on the border between two rows.
    // With rows 50 high and contentY 120, y is 121 and finds row 2; adding 50 gives 171 and row 3.
    qreal x = view->property("contentX").toDouble() + 1;
    qreal y = view->property("contentY").toDouble() + 1;
    auto itemAt = [view](qreal px, qreal py) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view, "itemAt", Qt::DirectConnection,
                                  Q_RETURN_ARG(QQuickItem*, item), Q_ARG(qreal, px),
                                  Q_ARG(qreal, py));
        return item;
    };
    for (QQuickItem* rowItem = itemAt(x, y); rowItem != nullptr; rowItem = itemAt(x, y)) {
        int row = -1;
        if (!QMetaObject::invokeMethod(view, "indexAt", Qt::DirectConnection,
                                       Q_RETURN_ARG(int, row), Q_ARG(qreal, x), Q_ARG(qreal, y)) ||
            row < 0) {
            break;
        }
        QObject* columns = directChild(rowItem, "colRepeater");
        const int columnCount = columns != nullptr ? columns->property("count").toInt() : 0;
        for (int i = 0; i < columnCount; ++i) {
            QObject* cells = directChild(repeaterItem(columns, i), "rowRepeater");
            const int cellCount = cells != nullptr ? cells->property("count").toInt() : 0;
            for (int j = 0; j < cellCount; ++j) {
                QQuickItem* cell = repeaterItem(cells, j);
                if (cell != nullptr && cell->objectName() == QLatin1String("cell")) {
                    // One of the two loops runs over a single entry, so the larger index is the
                    // cell's position in the row, whichever way the list lies.
                    prepareCell(cell, row, std::max(i, j));
                }
            }
        }
        if (row + 1 >= rows) {
            break;
        }
        if (horizontal) {
            x += rowItem->width();
        } else {
            y += rowItem->height();
        }
    }
}

// Fills one delegate cell, called from QML and from updateCells. The work shows up in the cell's
// children; the returned string is empty on every path. Stale or foreign arguments, such as a row
// beyond the current count or an item not named "cell", are ignored.
QString QtQuickListView::prepareCell(QObject* cellObject, int row, int position) {
    auto* cell = qobject_cast<QQuickItem*>(cellObject);
    // With 3 cells per row, row 2 and position 1 give item 7.
    const int index = row * perRow() + position;
    ITouchedListViewEvents* sink = m_listControl->events();
    if (row < 0 || position < 0 || !m_model || index >= m_model->itemCount() || cell == nullptr ||
        cell->objectName() != QLatin1String("cell") || sink == nullptr) {
        return {};
    }
    const CTouchedListViewCellStyle& style =
        m_listControl->findStyle(sink->getCellStyle(m_listControl, row, position));
    const bool selected = index == m_selectedIndex;
    cell->setSize(QSizeF(style.cellWidth, style.cellHeight));
    // The colours are preset from the style, using the selected set when this item is selected.
    // The sink gets them afterwards and can override them along with the texts and images.
    CTouchedListViewCellData data;
    data.color = selected ? style.selectedBackgroundColor : style.backgroundColor;
    data.leftTextColor = selected ? style.selectedTextColor : style.leftText.font.color();
    data.leftSubTextColor = selected ? style.selectedTextColor : style.leftSubText.font.color();
    data.rightTextColor = selected ? style.selectedTextColor : style.rightText.font.color();
    data.rightSubTextColor = selected ? style.selectedTextColor : style.rightSubText.font.color();
    sink->prepareCell(m_listControl, row, position, selected, data);
    // Noted before the style's background is filled in, because the selected overlay further down
    // must not cover an image that the sink supplied.
    const bool hadImage = !data.image.isNull();
    if (!hadImage && !style.background.isEmpty()) {
        data.image = style.background.cellAt(0, 0);
    }
    if (QQuickItem* fill = child(cell, "bg-fill")) {
        fill->setProperty("color", colorFromWord(data.color));
        // The plain colour shows only where no background image covers the cell.
        fill->setVisible(data.image.isNull());
    }
    const CPosition origin(0, 0, 0, 0);
    prepareImage(row, 0, "cell-bg", data.image, origin, child(cell, "bg"));
    // Row 1 of the style's background holds the selected look. When the overlay doesn't apply, a
    // null image goes to prepareImage, which hides what an earlier selection left there.
    const bool showSelected = selected && !hadImage && style.background.rows() >= 2;
    prepareImage(row, 0, "cell-bg-sel", showSelected ? style.background.cellAt(0, 1) : CImage(),
                 origin, child(cell, "bg-sel"));
    prepareImage(row, position, "cell-li", data.leftImage, style.leftImage.position,
                 child(cell, "li"));
    prepareImage(row, position, "cell-ri", data.rightImage, style.rightImage.position,
                 child(cell, "ri"));
    // Converted to QString so that upper-casing works on characters and not on UTF-8 bytes. Only
    // the left text has this option.
    const CStringUtf8 leftText =
        style.leftText.capitalize ? fromQString(toQString(data.leftText).toUpper()) : data.leftText;
    prepareText(child(cell, "lt"), leftText, style.leftText.font, data.leftTextColor,
                style.leftText.position);
    prepareText(child(cell, "lst"), data.leftSubText, style.leftSubText.font, data.leftSubTextColor,
                style.leftSubText.position);
    prepareText(child(cell, "rt"), data.rightText, style.rightText.font, data.rightTextColor,
                style.rightText.position);
    prepareText(child(cell, "rst"), data.rightSubText, style.rightSubText.font,
                data.rightSubTextColor, style.rightSubText.position);
    return {};
}

// Shows an image in a cell's child, or hides the child when the image is null. The provider id
// joins key, row and position, so the left image of row 4, position 1 is "cell-li-4-1".
void QtQuickListView::prepareImage(int row, int position, const char* key, const CImage& image,
                                   const CPosition& place, QQuickItem* target) {
    const CStringUtf8 id =
        fromQString(QStringLiteral("%1-%2-%3").arg(QLatin1String(key)).arg(row).arg(position));
    if (!image.isNull() && target != nullptr) {
        CPosition at = place;
        // The image's own size replaces the style's before left() and top() are read, so the
        // placement goes with the size actually drawn.
        at.w = image.width();
        at.h = image.height();
        target->setPosition(QPointF(at.left(), at.top()));
        target->setSize(QSizeF(image.width(), image.height()));
        showImage(target, id, image);
        target->setVisible(true);
        return;
    }
    // Delegates are filled again and again, so the old picture has to be taken off both the child
    // and the provider, or it would still be there for content without an image.
    if (target != nullptr) {
        target->setVisible(false);
        target->setProperty("source", QUrl());
    }
    if (m_provider != nullptr) {
        m_provider->setImage(id, CImage());
    }
}

void QtQuickListView::prepareText(QQuickItem* target, const CStringUtf8& text,
                                  const CFontInfo& font, ColorWord colour, const CPosition& place) {
    if (target == nullptr) {
        return;
    }
    target->setProperty("font", font.qfont());
    target->setProperty("color", colorFromWord(colour));
    // Empty text leaves the old geometry, as nothing will be drawn. The text itself is still set
    // below, which wipes what the item showed before.
    if (!text.isEmpty()) {
        target->setPosition(QPointF(place.left(), place.top()));
        target->setSize(QSizeF(place.w, place.h));
        target->setProperty("horizontalAlignment", quickHAlignment(place.hAnchor));
        target->setProperty("verticalAlignment", quickVAlignment(place.vAnchor));
    }
    setItemText(target, text);
}

void QtQuickListView::scrollToStart() {
    if (QQuickItem* view = listView()) {
        view->setProperty("contentX", 0.0);
        view->setProperty("contentY", 0.0);
    }
}

void QtQuickListView::updateBackground() {
    QQuickItem* root = m_item.data();
    if (root == nullptr) {
        return;
    }
    // Cleared first, so that an empty matrix or a cell outside it leaves no background instead of
    // the previous one.
    root->setProperty("source", QUrl());
    const CImageMatrix& images = m_listControl->images();
    if (images.isEmpty() ||
        !images.hasCell(m_listControl->backgroundColumn(), m_listControl->backgroundRow())) {
        return;
    }
    showImage(root, "bg",
              fitImageToControl(images.cellAt(m_listControl->backgroundColumn(),
                                              m_listControl->backgroundRow())));
}

void QtQuickListView::clearBackground() {
    if (QQuickItem* root = m_item.data()) {
        root->setProperty("source", QUrl());
    }
}

// Moves the highlight. The sink is told here only when the selection is cleared; a new selection
// is reported by onCellClicked, so a press highlight or a call from the program stays silent.
void QtQuickListView::setSelectedIndex(int index) {
    if (index == m_selectedIndex) {
        return;
    }
    // Stored before the sink and updateCells run: prepareCell compares against it, and a sink that
    // reads the selection sees the new value.
    m_selectedIndex = index;
    if (QQuickItem* view = listView()) {
        // The view counts rows, not items: with 3 cells per row, item 7 makes row 2 current.
        view->setProperty("currentIndex", index < 0 ? -1 : index / perRow());
    }
    if (index < 0) {
        if (ITouchedListViewEvents* sink = m_listControl->events()) {
            sink->onSelectionChanged(m_listControl, -1, -1);
        }
    }
    updateCells();
}

// Fades out the selected cell when its animator can be found, and otherwise changes the selection
// at once. With an animation the selection isn't changed here; the next index is left on the
// animator.
void QtQuickListView::clearSelectionAnimated(int next) {
    QQuickItem* view = listView();
    QQuickItem* current =
        view != nullptr ? QtQuickControl::itemFromVariant(view->property("currentItem")) : nullptr;
    if (current != nullptr && m_selectedIndex >= 0) {
        // With 3 cells per row, item 7 has position 1: column 1, cell 0 in a vertical list, or
        // column 0, cell 1 in a horizontal one.
        const int p = m_selectedIndex % perRow();
        const bool horizontal = m_listControl->isHorizontal();
        QQuickItem* column = repeaterItem(directChild(current, "colRepeater"), horizontal ? 0 : p);
        QQuickItem* cell = repeaterItem(directChild(column, "rowRepeater"), horizontal ? p : 0);
        QObject* animator = directChild(cell, "opacityAnimator");
        if (cell != nullptr && cell->objectName() == QLatin1String("cell") && animator != nullptr) {
            animator->setProperty("sclPostAniSelectedIndex", next);
            animator->setProperty("running", true);
            return;
        }
    }
    setSelectedIndex(next);
}

// The action's kind travels as a property on the timer. Starting a running timer restarts it, so
// the previous action is dropped.
void QtQuickListView::startAction(int action, int ms) {
    m_timer.setProperty("sclType", action);
    m_timer.start(ms);
}

void QtQuickListView::clearSelectionDelayed() {
    m_timer.stop();
    startAction(kClearSelection, kClearDelayMs);
}

// The highlight waits for kPressHighlightMs, so a touch that turns into scrolling is cancelled by
// onScrollingStarted before the cell lights up.
void QtQuickListView::onCellPressed(QObject* cell, double /*x*/, double /*y*/, int row,
                                    int position) {
    if (row < 0 || position < 0) {
        return;
    }
    m_timer.stop();
    m_timer.setProperty("cell", QVariant::fromValue(cell));
    m_timer.setProperty("cellIndex", row * perRow() + position);
    startAction(kPressHighlight, kPressHighlightMs);
}

void QtQuickListView::onCellClicked(QObject* /*cell*/, double x, double y, int row, int position) {
    if (row < 0 || position < 0) {
        return;
    }
    // Drops a press highlight still waiting, since the click selects the cell right away.
    m_timer.stop();
    const int index = row * perRow() + position;
    if (index != m_selectedIndex) {
        setSelectedIndex(index);
        if (ITouchedListViewEvents* sink = m_listControl->events()) {
            sink->onSelectionChanged(m_listControl, row, position);
        }
    }
    // The sink's onCellClicked comes later from the timer, after the selection has been applied,
    // so its arguments are parked on the timer until then.
    m_timer.setProperty("row", row);
    m_timer.setProperty("col", position);
    m_timer.setProperty("x", x);
    m_timer.setProperty("y", y);
    startAction(kClick, kClickDelayMs);
}

// Goes straight to the sink without the timer and returns its answer, or false for an invalid cell
// or no sink. The coordinates lose their fraction.
bool QtQuickListView::onCellTapAndHold(QObject* /*cell*/, double x, double y, int row,
                                       int position) {
    ITouchedListViewEvents* sink = m_listControl->events();
    if (row < 0 || position < 0 || sink == nullptr) {
        return false;
    }
    return sink->onCellTapAndHold(m_listControl, row, position,
                                  CPoint(static_cast<int>(x), static_cast<int>(y)));
}

void QtQuickListView::onScrollingStarted() {
    // Cancels whatever is pending, even a click that hasn't reached the sink yet.
    m_timer.stop();
    setSelectedIndex(-1);
}

void QtQuickListView::onScrollingEnded() {
    setSelectedIndex(-1);
}

void QtQuickListView::onTimerFired() {
    // sender() is null when the slot is called directly, which is allowed; signals from other
    // objects are ignored.
    if (sender() != nullptr && sender() != &m_timer) {
        return;
    }
    // Stops a timer that is still running after a direct call, so the action can't happen twice.
    // It comes before the switch so that a sink may start a new action from its handler.
    m_timer.stop();
    switch (m_timer.property("sclType").toInt()) {
        case kClearSelection:
            setSelectedIndex(-1);
            break;
        case kPressHighlight:
            setSelectedIndex(m_timer.property("cellIndex").toInt());
            break;
        case kClick:
            if (ITouchedListViewEvents* sink = m_listControl->events()) {
                sink->onCellClicked(m_listControl, m_timer.property("row").toInt(),
                                    m_timer.property("col").toInt(),
                                    CPoint(static_cast<int>(m_timer.property("x").toDouble()),
                                           static_cast<int>(m_timer.property("y").toDouble())));
            }
            break;
        default:
            break;
    }
}

// ---- widget host ----

QtQuickListViewWidget::QtQuickListViewWidget(ITouchedListView* list, IControl* owner,
                                             QWidget* parent)
    : QQuickWidget(sharedQmlEngine(), parent), m_list(list, owner) {
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    // On failure the widget stays empty and hasItem() tells the caller.
    if (!m_list.createItem(nullptr)) {
        return;
    }
    // Connected before the content is set, so that the status it leads to is seen too.
    connect(this, &QQuickWidget::statusChanged, this, &QtQuickListViewWidget::onStatusChanged);
    setContent(QUrl(), nullptr, m_list.item());
}

QtQuickListViewWidget::~QtQuickListViewWidget() {
    // m_list is destroyed before the QQuickWidget base, so the widget's signals to itself are cut
    // first and can't reach a half-destroyed object.
    disconnect(this, nullptr, this, nullptr);
}

void QtQuickListViewWidget::onStatusChanged(QQuickWidget::Status status) {
    if (status != QQuickWidget::Ready) {
        KEL_LOG_DEBUG(s_log, "QtQuickListViewWidget: ", reinterpret_cast<std::uintptr_t>(this),
                      " status ", static_cast<int>(status));
    }
}

}  // namespace Zevaz::scl
