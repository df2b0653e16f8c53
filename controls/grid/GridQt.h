#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemDelegate>
#include <QItemSelection>
#include <QTableView>
#include <vector>

#include "controls/grid/Grid.h"

namespace Zevaz::scl {

// Answers the view from the grid's columns and sink; holds no row data.
class QtTableDataModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QtTableDataModel(CGrid* grid);
    ~QtTableDataModel() override;

    // Connects the view's selection model and clicks; called right after setModel.
    void connectView(QTableView* view);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The sink orders its own rows; the grid's sort column and order are used.
    void sort(int column, Qt::SortOrder order) override;

    void reload();
    // The same rows in the same order with other values: the cells are drawn again in place,
    // keeping the widgets placed in them and the selection; the sink hears of it as of a
    // reload. A selection still to be made takes a reload.
    void refreshRows();
    // As refreshRows, when only the given rows changed: only their cells are drawn again, so a
    // row out of view costs no repaint.
    void refreshRows(const std::vector<int>& changed);
    void insertGridColumn(int index);
    void refreshColumn(int index);
    void setPendingSelection(int row) { m_pendingRow = row; }
    int pendingRow() const { return m_pendingRow; }

public slots:
    void onSortIndicatorChanged(int column, Qt::SortOrder order);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onDoubleClicked(const QModelIndex& index);
    void onClicked(const QModelIndex& index);

private:
    bool validRow(const QModelIndex& index) const;
    // The grid's events when its rows may be drawn again in place, else null (no events, or a
    // selection still to be made, which reloads instead).
    IGridEvents* inPlaceRefreshEvents();
    void afterRowsRefreshed(IGridEvents& sink, int rows);

    CGrid* m_grid;  // not owned
    bool m_columnsSized = false;
    int m_pendingRow = -1;
};

// Where a sorted section's title and its sort mark go, inside the title's rectangle: the
// title, at most as wide as leaves room for the mark and a gap of the mark's width, and the
// mark after it. A centred title is centred with its mark, so that neither leaves the section.
struct CSortedHeaderLayout {
    QRect text;
    int textWidth = 0;
    int markLeft = 0;
};
CSortedHeaderLayout layoutSortedHeader(const QRect& textRect, int textWidth, int markWidth,
                                       int alignment);

// A list of rows: Home and End go to its first and last row, as in any list, where a table
// view only goes along the chosen row's cells (which a row selection never shows).
class QtRowsTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

// The skinned header; a click on a section sets the sort indicator, which sorts once.
class QtCustomHeaderView : public QHeaderView {
    Q_OBJECT
public:
    QtCustomHeaderView(QTableView* view, CGrid* grid);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;

private:
    CGrid* m_grid;  // not owned
    int m_hoveredSection = -1;
    int m_pressedSection = -1;
};

// The header's ground above the vertical scroll bar, as high as the header, so that the bar
// runs beside the rows only and a styled header row ends in its own colours.
class QtHeaderCorner : public QWidget {
    Q_OBJECT
public:
    QtHeaderCorner(QTableView* view, CGrid* grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followHeader();

    QHeaderView* m_header;  // not owned
    CGrid* m_grid;          // not owned
};

// Paints one cell: background, text, icons and the row separator line.
class QtCustomLabelForColumnItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    QtCustomLabelForColumnItemDelegate(QTableView* view, CGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The cell's icons resolved in the grid's registry, and where each is drawn.
    std::vector<CGridCellData> cellImages(const QModelIndex& index) const;
    std::vector<QRect> imageRects(const std::vector<CGridCellData>& images, const QRect& cell,
                                  const QModelIndex& index) const;

protected:
    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option,
                   const QRect& rect) const override;

private:
    CGrid* m_grid;  // not owned
};

}  // namespace Zevaz::scl
