#pragma once

#include <QLabel>
#include <QPen>
#include <QTimer>

namespace Zevaz::scl {

class CSelectionArea;

// The widget of a selection area: draws the selection with moving dashes and eight
// handles, and lets the user move or resize it with the mouse or the keyboard.
class QtSelectionArea : public QLabel {
    Q_OBJECT
public:
    enum Zone {
        Outside,
        Move,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        BottomRight,
        BottomLeft,
        TopRight
    };

    QtSelectionArea(CSelectionArea* owner, QWidget* parent);
    ~QtSelectionArea() override;

    void forgetOwner() {
        m_owner = nullptr;
        m_dragging = false;
    }
    void setMinimumSelection(int w, int h) {
        m_minWidth = w;
        m_minHeight = h;
    }
    int minimumSelectionWidth() const { return m_minWidth; }
    int minimumSelectionHeight() const { return m_minHeight; }
    bool isDragging() const { return m_dragging; }
    int zoneAt(const QPoint& p) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void onTimerFired();

private:
    void hover(const QPoint& p);
    void dragBy(int dx, int dy);

    CSelectionArea* m_owner;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_cursorShape = 0;
    int m_zone = Outside;
    bool m_dragging = false;
    QPoint m_lastPos;
    QTimer m_timer;
    QPen m_pen;
};

}  // namespace Zevaz::scl
