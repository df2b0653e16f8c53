#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QGraphicsView;
class QWidget;

namespace Zevaz::gui {

// Where a box of the size goes inside area, clear of avoid by a margin: below it, above it, right
// of it or left of it, in that order, centred on it along the other side and kept inside area.
// Where none of those has room, the one that covers least of avoid. A box larger than area lies
// at its top left corner.
QRect placeClearOf(const QSize& box, const QRect& area, const QRect& avoid, int margin = 8);

// Moves a box the window opened (a window of its own) inside the window, clear of a part of the
// scene its view shows, and of a second part too where the window leaves room for both.
void placeBoxClearOfScene(QWidget* box, const QWidget* window, const QGraphicsView& view,
                          const QRectF& sceneRect, const QRectF& alsoRect = QRectF());

}  // namespace Zevaz::gui
