#pragma once

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPointer>
#include <QScroller>
#include <memory>
#include <vector>

#include "controls/touchlist/TouchedListView.h"

class QGraphicsPixmapItem;

namespace Zevaz::scl {

class QtTouchedListView;
class QtTouchedListObject;

// The content plane: every cell is its child; scrolling moves it.
class QtTouchedListViewPort : public QGraphicsObject {
    Q_OBJECT
public:
    QtTouchedListViewPort(QtTouchedListView* view, QGraphicsItem* parent);
    QRectF boundingRect() const override;
    void paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/,
               QWidget* /*widget*/) override {}
    // The content size changed: the bounding rectangle follows.
    void contentChanged() { prepareGeometryChange(); }

private:
    QtTouchedListView* m_view;  // not owned
};

// One cell on screen, bound to a flat item index and reused across reloads.
class QtTouchedListViewCell : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double selectionOpacity READ selectionOpacity WRITE setSelectionOpacity)
public:
    QtTouchedListViewCell(QtTouchedListView* view, const CStringUtf8& style, QGraphicsItem* parent);

    int index() const { return m_index; }
    const CStringUtf8& styleName() const { return m_styleName; }
    bool isTouched() const { return m_touched; }
    void setTouched(bool on) { m_touched = on; }
    double selectionOpacity() const { return m_selectionOpacity; }
    void setSelectionOpacity(double value);
    // Binds the cell to item i: style, stacking, position and content.
    void bindIndex(int i);
    int cellWidth(int column) const;
    virtual void updatePosition();
    CTouchedListViewCellData cellData();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void makeTouched();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* /*event*/) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/) override {}

    QtTouchedListView* m_view;  // not owned
    CStringUtf8 m_styleName;
    int m_index = -1;
    bool m_touched = false;
    double m_selectionOpacity = 1.0;
    CTouchedListViewCellData m_data;
};

// One cell of the header row, which does not scroll; its index is its column.
class QtTouchedListViewHeaderCell : public QtTouchedListViewCell {
    Q_OBJECT
public:
    QtTouchedListViewHeaderCell(QtTouchedListView* view, int column);
    void updatePosition() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// Carries the port, turns presses into touches and clicks, and scrolls.
class QtTouchedListObject : public QGraphicsObject {
    Q_OBJECT
public:
    explicit QtTouchedListObject(QtTouchedListView* view);
    ~QtTouchedListObject() override;

    QtTouchedListViewPort* port() const { return m_port; }
    QtTouchedListViewCell* touchedCell() const { return m_touchedCell; }
    QRectF boundingRect() const override;
    void paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/,
               QWidget* /*widget*/) override {}

    // The gesture steps, in scene coordinates.
    void pressAt(const QPointF& point);
    void dragTo(const QPointF& point);
    void release();

public slots:
    void scrollerStateChanged(QScroller::State state);
    void setupScroller();
    void releaseScroller();

protected:
    bool event(QEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    void forgetTouchedCell(bool deselect);
    void wheel(int delta);

    QtTouchedListView* m_view;      // not owned
    QtTouchedListViewPort* m_port;  // child item
    QPointF m_pressPoint;
    QPointF m_lastPoint;
    QPointer<QtTouchedListViewCell> m_touchedCell;
    bool m_pressed = false;
};

// The graphics view of the widget touch list.
class QtTouchedListView : public QGraphicsView {
    Q_OBJECT
public:
    QtTouchedListView(ITouchedListView* control, QWidget* parent);
    ~QtTouchedListView() override;

    ITouchedListView* control() const { return m_control; }
    QtTouchedListObject* listObject() const { return m_listObject; }
    int contentWidth() const { return m_contentWidth; }
    int contentHeight() const { return m_contentHeight; }
    int columns() const { return m_columns; }
    int itemCount() const { return m_itemCount; }
    int rowTop(int row) const;
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int headerOffset() const;
    int selectedIndex() const { return m_selectedIndex; }
    // Cells of the port in index order.
    std::vector<QtTouchedListViewCell*> cells() const;

    void reload(int changedRow);
    void setSelectedIndex(int index);
    void clearSelection();
    void clearSelectionDelayed();
    void clearSelectionAnimated(int postIndex);
    void scrollToStart();
    void createBackground();
    void clearBackground();
    void updateBackground();
    void invalidateScene();
    void updateScene();
    // Selects the clicked item and tells the sink, once per change.
    void selectByUser(int index);
    // Shows the selected index on the cells, without telling the sink.
    void showSelection();

public slots:
    void clearCellsSelection();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildCells();
    void rebuildHeader();

    ITouchedListView* m_control;  // not owned
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    std::vector<std::pair<int, int>> m_rows;  // top, height
    int m_itemCount = 0;
    int m_columns = 1;
    int m_selectedIndex = -1;
    // The clear that follows a fade or delay tells the sink only when the index changed.
    bool m_clearPending = false;
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsPixmapItem> m_background;
    QtTouchedListObject* m_listObject = nullptr;  // owned by the scene
};

}  // namespace Zevaz::scl
