#include "table/graphics/BoxPlacing.h"

#include <QGraphicsView>
#include <QWidget>
#include <algorithm>
#include <array>

namespace Zevaz::gui {

namespace {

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
        const long long over = covered(placed, avoid);
        if (over == 0)
            return placed;
        if (least < 0 || over < least) {
            least = over;
            best = placed;
        }
    }
    return best;
}

void placeBoxClearOfScene(QWidget* box, const QWidget* window, const QGraphicsView& view,
                          const QRectF& sceneRect) {
    if (!box || !window || sceneRect.isEmpty() || !view.viewport())
        return;
    const QRect inView = view.mapFromScene(sceneRect).boundingRect();
    const QRect avoid(view.viewport()->mapToGlobal(inView.topLeft()), inView.size());
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    box->move(placeClearOf(box->frameGeometry().size(), area, avoid).topLeft());
}

}  // namespace Zevaz::gui
