/*
 * Draws a selection rectangle with eight handles and turns mouse and key input into moves and
 * resizes of it. The rectangle itself belongs to the owner: drags and keys read it afresh, change
 * a copy within the owner's bounds and hand it back through setSelection. Hovering picks the zone
 * under the mouse, and a drag keeps the zone it started in until the button is released. A timer
 * shifts the dashes and repaints. Once the owner has been forgotten, the widget no longer changes
 * or draws a selection.
 */
#include "controls/selection/QtSelectionArea.h"

#include <QKeyEvent>
#include <QPainter>
#include <climits>

#include "controls/selection/SelectionArea.h"

namespace Zevaz::scl {

namespace {
// The extra 1 matches the painting: a one-pixel pen draws a square of size 2 * kMargin over one
// pixel more each way, so the grab zone covers just the corner handle seen.
constexpr int kHandle = 2 * CSelectionArea::kMargin + 1;
// Far enough to reach an edge once clampMove cuts it down; the division by ten leaves room for the
// tenfold Ctrl step within int range.
constexpr int kKeyJump = INT_MAX / 10;

QRect toRect(const CPosition& p) {
    return QRect(p.x, p.y, p.w, p.h);
}

// A move of r by (dx, dy) clamped to stay inside b, without overflowing.
void clampMove(const CPosition& r, const CPosition& b, long long& dx, long long& dy) {
    // Far edge first, near edge last, so a rectangle larger than the bounds ends up at their left
    // and top. With x 10, width 50, bounds 0 to 100 and dx 500, dx becomes 100 - 60 = 40.
    if (r.x + r.w + dx > b.x + b.w) {
        dx = (static_cast<long long>(b.x) + b.w) - (r.x + r.w);
    }
    if (r.x + dx < b.x) {
        dx = static_cast<long long>(b.x) - r.x;
    }
    if (r.y + r.h + dy > b.y + b.h) {
        dy = (static_cast<long long>(b.y) + b.h) - (r.y + r.h);
    }
    if (r.y + dy < b.y) {
        dy = static_cast<long long>(b.y) - r.y;
    }
}
}  // namespace

QtSelectionArea::QtSelectionArea(CSelectionArea* owner, QWidget* parent)
    : QLabel(parent), m_owner(owner) {
    m_pen = QPen(QBrush(Qt::yellow), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    // Without tracking, moves arrive only while a button is down and the cursor could not follow
    // the zones.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_timer, &QTimer::timeout, this, &QtSelectionArea::onTimerFired);
    m_timer.start(100);
}

QtSelectionArea::~QtSelectionArea() {
    m_timer.stop();
}

int QtSelectionArea::zoneAt(const QPoint& p) const {
    if (m_owner == nullptr) {
        return Outside;
    }
    const CPosition r = m_owner->handleRect();
    const int a = kHandle;
    // Indexed by Zone, so the order must match the enum; the empty first entry stands for Outside.
    const QRect zones[] = {
        {},
        QRect(r.x + a, r.y + a, r.w - 2 * a, r.h - 2 * a),
        QRect(r.x, r.y + a, a, r.h - 2 * a),
        QRect(r.x + r.w - a, r.y + a, a, r.h - 2 * a),
        QRect(r.x + a, r.y, r.w - 2 * a, a),
        QRect(r.x + a, r.y + r.h - a, r.w - 2 * a, a),
        QRect(r.x, r.y, a, a),
        QRect(r.x + r.w - a, r.y + r.h - a, a, a),
        QRect(r.x, r.y + r.h - a, a, a),
        QRect(r.x + r.w - a, r.y, a, a),
    };
    // Corners are tested first, so they win over edges and the inside when the selection is so
    // small that zones overlap.
    for (int zone : {TopLeft, BottomRight, BottomLeft, TopRight, Left, Right, Top, Bottom, Move}) {
        if (zones[zone].contains(p)) {
            return zone;
        }
    }
    return Outside;
}

void QtSelectionArea::hover(const QPoint& p) {
    // Also in Zone order.
    static const Qt::CursorShape kCursors[] = {
        Qt::ArrowCursor,     Qt::SizeAllCursor,   Qt::SizeHorCursor,   Qt::SizeHorCursor,
        Qt::SizeVerCursor,   Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeFDiagCursor,
        Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
    };
    // The zone is stored before the early return below, because two zones can share a cursor:
    // going from Left to Right changes the zone but not the shape.
    m_zone = zoneAt(p);
    const int shape = m_zone == Outside ? 0 : static_cast<int>(kCursors[m_zone]);
    if (shape == m_cursorShape) {
        return;
    }
    m_cursorShape = shape;
    if (m_zone == Outside) {
        unsetCursor();
    } else {
        setCursor(kCursors[m_zone]);
    }
}

void QtSelectionArea::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    // A drag starts only with the left button alone; a press while another button is held is
    // ignored.
    if (e->button() != Qt::LeftButton || (e->buttons() & ~Qt::LeftButton) != 0) {
        return;
    }
    hover(e->pos());
    m_dragging = m_zone != Outside && m_owner != nullptr;
    m_lastPos = e->pos();
}

void QtSelectionArea::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (m_dragging && e->button() == Qt::LeftButton) {
        m_dragging = false;
        hover(e->pos());
    }
}

void QtSelectionArea::mouseMoveEvent(QMouseEvent* e) {
    QLabel::mouseMoveEvent(e);
    if (!m_dragging || m_owner == nullptr) {
        hover(e->pos());
        return;
    }
    const QPoint delta = e->pos() - m_lastPos;
    // Must be updated before dragBy, which may adjust it further.
    m_lastPos = e->pos();
    dragBy(delta.x(), delta.y());
}

// Needs a non-null owner, which the caller checks. The helpers below edit dx, dy and r in place,
// and the order matters: clamp to the bounds, limit the size, then apply.
void QtSelectionArea::dragBy(int dxIn, int dyIn) {
    CPosition r = m_owner->handleRect();
    const CPosition b = m_owner->boundsRect();
    const CPosition a = m_owner->allowedRect();
    const bool square = m_owner->isSquare();
    const int mm = 2 * CSelectionArea::kMargin;
    int dx = dxIn;
    int dy = dyIn;
    auto clampLeft = [&] { dx = std::max(dx, b.x - r.x); };
    auto clampRight = [&] { dx = std::min(dx, (b.x + b.w) - (r.x + r.w)); };
    auto clampTop = [&] { dy = std::max(dy, b.y - r.y); };
    auto clampBottom = [&] { dy = std::min(dy, (b.y + b.h) - (r.y + r.h)); };
    // The maximum counts the whole handle rectangle, the minimum leaves out the margins. With
    // width 60, mm 10, minimum 20 and dx 45, only 5 would remain, so dx becomes 30 and the width
    // 30.
    auto limitLeftEdge = [&] {
        if (r.w - dx > a.w) {
            dx = r.w - a.w;
        }
        if (r.w - mm - dx < m_minWidth) {
            dx = r.w - m_minWidth - mm;
        }
    };
    auto limitRightEdge = [&] {
        if (r.w + dx > a.w) {
            dx = a.w - r.w;
        }
        if (r.w - mm + dx < m_minWidth) {
            dx = m_minWidth - r.w + mm;
        }
    };
    auto limitTopEdge = [&] {
        if (r.h - dy > a.h) {
            dy = r.h - a.h;
        }
        if (r.h - mm - dy < m_minHeight) {
            dy = r.h - m_minHeight - mm;
        }
    };
    auto limitBottomEdge = [&] {
        if (r.h + dy > a.h) {
            dy = a.h - r.h;
        }
        if (r.h - mm + dy < m_minHeight) {
            dy = m_minHeight - r.h + mm;
        }
    };
    // A square selection follows the changed side; a free one keeps the other side.
    auto heightFromWidth = [&] {
        if (square) {
            r.h = r.w;
        }
    };
    auto widthFromHeight = [&] {
        if (square) {
            r.w = r.h;
        }
    };
    // A square's height grows with its width and can pass the lower bound; it is then shifted up,
    // not shrunk. With y 50, height 60 and a bound at 100, y becomes 40.
    auto fitBottom = [&] {
        const int over = (r.y + r.h) - (b.y + b.h);
        if (over > 0) {
            r.y -= over;
            m_lastPos.ry() += over;
        }
    };
    auto fitRight = [&] {
        const int over = (r.x + r.w) - (b.x + b.w);
        if (over > 0) {
            r.x -= over;
            m_lastPos.rx() += over;
        }
    };
    switch (m_zone) {
        case Move:
            clampRight();
            clampLeft();
            clampBottom();
            clampTop();
            r.x += dx;
            r.y += dy;
            break;
        case Left:
        case BottomLeft:
            clampLeft();
            limitLeftEdge();
            r.x += dx;
            r.w -= dx;
            // A square takes its size from the horizontal movement alone, so dy is left out here.
            if (m_zone == BottomLeft && !square) {
                clampBottom();
                limitBottomEdge();
                r.h += dy;
            }
            heightFromWidth();
            fitBottom();
            break;
        case Right:
        case BottomRight:
            clampRight();
            limitRightEdge();
            r.w += dx;
            if (m_zone == BottomRight && !square) {
                clampBottom();
                limitBottomEdge();
                r.h += dy;
            }
            heightFromWidth();
            fitBottom();
            break;
        case Top:
            clampTop();
            limitTopEdge();
            r.y += dy;
            r.h -= dy;
            widthFromHeight();
            fitRight();
            break;
        case Bottom:
            clampBottom();
            limitBottomEdge();
            r.h += dy;
            widthFromHeight();
            fitRight();
            break;
        case TopLeft:
        case TopRight: {
            if (m_zone == TopLeft) {
                clampLeft();
                limitLeftEdge();
                r.x += dx;
                r.w -= dx;
            } else {
                clampRight();
                limitRightEdge();
                r.w += dx;
            }
            clampTop();
            limitTopEdge();
            // Taken before r.y changes. For a square with y 40 and height 60 the bottom is 100; if
            // the width becomes 50, y becomes 50.
            const int oldBottom = r.y + r.h;
            if (square) {
                r.h = r.w;
                // The bottom edge stays where it was; only the top follows.
                r.y = oldBottom - r.h;
                if (r.y < b.y) {
                    r.y = b.y;
                }
            } else {
                r.y += dy;
                r.h -= dy;
            }
            break;
        }
        default:
            return;
    }
    m_owner->setSelection(r);
    // Paints at once, so the outline keeps up with the mouse instead of waiting for the next tick.
    repaint();
}

void QtSelectionArea::keyPressEvent(QKeyEvent* e) {
    // Keys move the selection and never resize it. Home and End set both directions, so they aim
    // for the top left and bottom right corners of the bounds.
    long long dx = 0;
    long long dy = 0;
    switch (e->key()) {
        case Qt::Key_Home:
            dx = dy = -kKeyJump;
            break;
        case Qt::Key_End:
            dx = dy = kKeyJump;
            break;
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        case Qt::Key_PageUp:
            dy = -10;
            break;
        case Qt::Key_PageDown:
            dy = 10;
            break;
        default:
            // Other keys go to the base class, so they are not swallowed here.
            QLabel::keyPressEvent(e);
            return;
    }
    if (m_owner == nullptr) {
        return;
    }
    // Arrows then step by 10 and the page keys by 100.
    if ((e->modifiers() & Qt::ControlModifier) != 0) {
        dx *= 10;
        dy *= 10;
    }
    CPosition r = m_owner->handleRect();
    clampMove(r, m_owner->boundsRect(), dx, dy);
    r.x += static_cast<int>(dx);
    r.y += static_cast<int>(dy);
    m_owner->setSelection(r);
}

void QtSelectionArea::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (m_owner == nullptr) {
        return;
    }
    const QRect r = toRect(m_owner->handleRect());
    const int c = 2 * CSelectionArea::kMargin;
    QPainter painter(this);
    // XOR keeps the lines visible on differing backgrounds: yellow turns blue over white and stays
    // yellow over black. The base class must paint first, and a pixel drawn twice returns to its
    // former colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(m_pen.brush(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int right = r.x() + r.width() - c - 1;
    const int bottom = r.y() + r.height() - c - 1;
    const int midX = r.x() + (r.width() - c) / 2;
    const int midY = r.y() + (r.height() - c) / 2;
    for (const QPoint& at : {QPoint(r.x(), r.y()), QPoint(midX, r.y()), QPoint(right, r.y()),
                             QPoint(right, midY), QPoint(right, bottom), QPoint(midX, bottom),
                             QPoint(r.x(), bottom), QPoint(r.x(), midY)}) {
        painter.drawRect(QRect(at, QSize(c, c)));
    }
    painter.setPen(m_pen);
    painter.drawRect(r);
}

void QtSelectionArea::onTimerFired() {
    qreal length = 0;
    for (qreal part : m_pen.dashPattern()) {
        length += part;
    }
    const qreal next = m_pen.dashOffset() + 1;
    // The offset wraps after one full pattern. Qt's dash line is 4 on and 2 off, so it runs from 0
    // to 5 and repeats every six ticks.
    m_pen.setDashOffset(next < length ? next : 0);
    update();
}

}  // namespace Zevaz::scl
