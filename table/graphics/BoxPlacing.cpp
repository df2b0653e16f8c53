/*
 * Finds a spot for a box window beside a part of the table's scene and moves it there.
 * placeClearOf is plain geometry and needs its rectangles in one coordinate system; placeNow
 * brings the window and the scene parts into global screen coordinates, asks it for a spot and
 * moves the box. placeBoxClearOfScene does this at once and again after a short delay, when the
 * frame's size may have changed.
 */
#include "table/graphics/BoxPlacing.h"

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>

namespace Zevaz::gui {

namespace {

// The lower limit is applied last, so a size larger than length starts at first. With first 0,
// length 100 and size 30, an at of 90 gives 70 and an at of -5 gives 0.
int inside(int at, int size, int first, int length) {
    return std::max(first, std::min(at, first + length - size));
}

long long covered(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

QRect placeClearOf(const QSize& box, const QRect& area, const QRect& avoid, int margin) {
    if (box.width() > area.width() || box.height() > area.height())
        return QRect(area.topLeft(), box);
    const int centredX = avoid.center().x() - box.width() / 2;
    const int centredY = avoid.center().y() - box.height() / 2;
    // QRect's bottom() and right() are the last pixels inside, hence the 1 added on those sides.
    // With avoid on rows 10 to 19 and a margin of 8, the box below starts at row 28.
    const std::array<QPoint, 4> tries = {
        QPoint(centredX, avoid.bottom() + 1 + margin),
        QPoint(centredX, avoid.top() - margin - box.height()),
        QPoint(avoid.right() + 1 + margin, centredY),
        QPoint(avoid.left() - margin - box.width(), centredY),
    };
    QRect best;
    long long least = -1;
    for (const QPoint& at : tries) {
        const QRect placed(QPoint(inside(at.x(), box.width(), area.left(), area.width()),
                                  inside(at.y(), box.height(), area.top(), area.height())),
                           box);
        // Measured after clamping, which may push a try back over avoid or into the margin; only
        // an overlap rules it out.
        const long long over = covered(placed, avoid);
        if (over == 0)
            return placed;
        // On a tie the earlier side stays, so the order of tries is also the preference.
        if (least < 0 || over < least) {
            least = over;
            best = placed;
        }
    }
    return best;
}

namespace {

QRect onScreen(const QGraphicsView& view, const QRectF& sceneRect) {
    const QRect inView = view.mapFromScene(sceneRect).boundingRect();
    // mapFromScene gives viewport coordinates, so the viewport and not the view maps them to the
    // screen.
    return QRect(view.viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

void placeNow(QWidget* box, const QWidget* window, const QGraphicsView& view,
              const QRectF& sceneRect, const QRectF& alsoRect) {
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect avoid = onScreen(view, sceneRect);
    const QSize size = box->frameGeometry().size();
    QRect at = size.isEmpty() || alsoRect.isEmpty()
                   ? QRect()
                   : placeClearOf(size, area, avoid | onScreen(view, alsoRect));
    // Where both do not leave room, the scene's part alone is kept clear.
    if (at.isNull() || at.intersects(avoid))
        at = placeClearOf(size, area, avoid);
    box->move(at.topLeft());
}

// A window manager frames a new window and may place it itself after it shows.
constexpr int kFramedMs = 150;

}  // namespace

void placeBoxClearOfScene(QWidget* box, const QWidget* window, const QGraphicsView& view,
                          const QRectF& sceneRect, const QRectF& alsoRect) {
    if (!box || !window || sceneRect.isEmpty() || !view.viewport())
        return;
    placeNow(box, window, view, sceneRect, alsoRect);
    // Placed again with its frame, where the window manager moved it.
    const QPointer<QWidget> shown(box);
    const QPointer<const QWidget> owner(window);
    const QPointer<const QGraphicsView> table(&view);
    // With the box as context, the call is dropped once the box is destroyed; the pointers cover
    // the window and the view going first.
    QTimer::singleShot(kFramedMs, box, [shown, owner, table, sceneRect, alsoRect] {
        if (shown && owner && table && table->viewport() && shown->isVisible())
            placeNow(shown, owner, *table, sceneRect, alsoRect);
    });
}

}  // namespace Zevaz::gui
