#pragma once

#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScroller>
#include <memory>
#include <vector>

#include "controls/touchlist/TouchedListView.h"

class QGraphicsPixmapItem;

namespace Zevaz::scl {

class QtTouchedListView;
class QtTouchedListObject;

// A thin capsule over the list that shows where the content is while it moves; it stays
// invisible until the list first moves and fades out when the movement ends.
class QtTouchedListScrollBar : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double barOpacity READ barOpacity WRITE setBarOpacity)
public:
    static constexpr int kThickness = 7;

    QtTouchedListScrollBar(QtTouchedListView* view, bool vertical);

    bool isVertical() const { return m_vertical; }
    double barOpacity() const { return m_barOpacity; }
    void setBarOpacity(double value);
    // Where the capsule lies along the bar: start and length; length 0 when the content fits.
    std::pair<qreal, qreal> thumb() const;
    // The view changed its size: so does the bar.
    void refit() { prepareGeometryChange(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double m_barOpacity = 0.0;
    QtTouchedListView* m_view;  // not owned
    bool m_vertical;
};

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
    ~QtTouchedListViewCell() override;

    int index() const { return m_index; }
    const CStringUtf8& styleName() const { return m_styleName; }
    bool isTouched() const { return m_touched; }
    void setTouched(bool on) { m_touched = on; }
    double selectionOpacity() const { return m_selectionOpacity; }
    void setSelectionOpacity(double value);
    // Binds the cell to item i: style, stacking, position (unless a move places it) and
    // content.
    void bindIndex(int i, bool place = true);
    int cellWidth(int column) const;
    virtual void updatePosition();
    CTouchedListViewCellData cellData();
    // Shows a control's widget inside the cell (see the cell data's control): centred on the
    // style's control centre, or in the cell, at the size it had when first embedded. The
    // widget is lent, never owned: a rebind or the cell's end gives it back, unparented and
    // hidden. Null takes out what is shown.
    void setEmbeddedControl(IWindow* control);
    void removeEmbeddedControl();
    QGraphicsProxyWidget* embeddedProxy() const { return m_embedded.data(); }
    // A move or fade of the cell runs.
    bool isAnimating() const { return m_animating; }
    void setAnimating(bool on) { m_animating = on; }
    // Fading out of an animated reload: no longer one of the list's cells, deleted once gone.
    bool isLeaving() const { return m_leaving; }
    void setLeaving() { m_leaving = true; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void makeTouched();
    void kill();
    void animationFinished();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* /*event*/) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* /*event*/) override {}

    QtTouchedListView* m_view;  // not owned
    CStringUtf8 m_styleName;
    int m_index = -1;
    bool m_touched = false;
    bool m_animating = false;
    bool m_leaving = false;
    double m_selectionOpacity = 1.0;
    CTouchedListViewCellData m_data;
    QPointer<QGraphicsProxyWidget> m_embedded;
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
    // The left button went down on the list and is not yet released.
    bool isPressed() const { return m_pressed; }
    void dragTo(const QPointF& point);
    void release();
    // Starts the fade of each bar that shows and is not already fading.
    void fadeShownBars();

    // Shows the bars of the axes asked for at full opacity, then fades both out.
    void flashScrollBars(bool vertical, bool horizontal);
    // Fades a shown bar out; null when there is no bar or it is not shown.
    QPropertyAnimation* startScrollBarFade(QtTouchedListScrollBar* bar);

public slots:
    void scrollerStateChanged(QScroller::State state);
    void setupScroller();
    void releaseScroller();
    void onScrollBarFadeAnimationFinished();

protected:
    bool event(QEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    void forgetTouchedCell(bool deselect);
    // Whether a cell of the port still slides or fades into its place after a reload.
    bool anyCellAnimating() const;
    // Whether a press at this scene point lands on a control a cell embeds (labels and group
    // boxes do not count: they take no press of their own).
    bool onEmbeddedControl(const QPointF& point) const;
    void wheel(int delta);
    // The list moves under the finger: the bar of its axis shows at full opacity.
    void showAxisBar();
    void updateBars();

    QtTouchedListView* m_view;      // not owned
    QtTouchedListViewPort* m_port;  // child item
    QPointF m_pressPoint;
    // Where the gesture began: a drag is measured from here, whatever was touched.
    QPointF m_dragOrigin;
    QPointF m_lastPoint;
    QPointer<QtTouchedListViewCell> m_touchedCell;
    bool m_pressed = false;
    QPointer<QPropertyAnimation> m_verticalFade;    // deletes itself when stopped
    QPointer<QPropertyAnimation> m_horizontalFade;  // deletes itself when stopped
};

// The graphics view of the widget touch list.
class QtTouchedListView : public QGraphicsView {
    Q_OBJECT
public:
    QtTouchedListView(ITouchedListView* control, QWidget* parent);
    ~QtTouchedListView() override;

    ITouchedListView* control() const { return m_control; }
    QtTouchedListObject* listObject() const { return m_listObject; }
    // The overlay bars; null when the list shows the system's scroll bars.
    QtTouchedListScrollBar* verticalBar() const { return m_verticalBar; }
    QtTouchedListScrollBar* horizontalBar() const { return m_horizontalBar; }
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
    // Paints the cell's place on the screen before returning, when it shows: a selection fading
    // out shows every step of its fade, not only those the scene's next update catches.
    void repaintCellNow(const QtTouchedListViewCell* cell);
    // The system's scroll bars of a list that asks for them: range, value and whether the bar
    // shows follow the content; the port follows the bar when the player moves it.
    void syncNativeScrollBars();
    // The width the system's vertical bar takes from the list while it shows; 0 otherwise.
    int nativeBarWidth() const;
    // The height the system's horizontal bar takes from the list while it shows; 0 otherwise.
    int nativeBarHeight() const;

public slots:
    void clearCellsSelection();

protected:
    // Every move of a held press reaches the list here, also those the scroller keeps from the
    // scene once it drags.
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Rows up to changedRow stay; the others slide and fade into their new places when the
    // list has one item a row (otherwise, and without a changed row, they are rebuilt).
    void rebuildCells(int changedRow = -1);
    void rebuildCellsAnimated(const std::vector<QtTouchedListViewCell*>& existing, int kept);
    // The cell's new index: its content now, its place by a move.
    void moveCellTo(QtTouchedListViewCell* cell, int index);
    void rebuildHeader();
    void placeBars();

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
    QtTouchedListObject* m_listObject = nullptr;        // owned by the scene
    QtTouchedListScrollBar* m_verticalBar = nullptr;    // owned here, shown in the scene
    QtTouchedListScrollBar* m_horizontalBar = nullptr;  // owned here, shown in the scene
    // The view's own relayout resets its bars; that is no move of the player's.
    bool m_barsQuiet = false;
    // The range the content gives the system's bar; the view's own layout resets it to its scene.
    int m_nativeRange = 0;
    void restoreNativeRange();
};

}  // namespace Zevaz::scl
