/*
 * Shows a grid through Qt's table classes while the rows stay with the grid's event sink, which is
 * asked for values each time Qt needs them. The model turns role queries into sink calls, the
 * delegate paints a cell from those roles and the grid's skin fields, and the header paints its
 * sections and turns clicks into indicator changes. An indicator change travels from header to
 * model to grid as a column name and direction. Data changes are announced by a full reload or by
 * an in-place refresh, and both end by reporting the selection to the sink.
 */
#include "controls/grid/GridQt.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

// Column alignment codes cover the horizontal direction only; cells and header titles are both
// centred vertically.
Qt::Alignment cellAlignment(int code) {
    return toQtHAlignment(code) | Qt::AlignVCenter;
}

// A tip made of nothing but white space becomes empty, and Qt shows no tip for an empty text.
QString trimmed(const CStringUtf8& text) {
    return toQString(text).trimmed();
}

}  // namespace

// ---------------------------------------------------------------------------- model

QtTableDataModel::QtTableDataModel(CGrid* grid) : m_grid(grid) {
    // The header has to exist before the model is built, since this is where indicator changes get
    // connected; with no header the connection is skipped.
    if (QHeaderView* header = grid->header()) {
        connect(header, &QHeaderView::sortIndicatorChanged, this,
                &QtTableDataModel::onSortIndicatorChanged);
    }
}

// Cuts the receivers of the model's own signals; connections in which the model is the receiver
// end with the object itself.
QtTableDataModel::~QtTableDataModel() {
    disconnect();
}

// Call this after the view has been given its model: setModel() installs a new selection model, so
// an earlier connection would hang on a null or replaced one.
void QtTableDataModel::connectView(QTableView* view) {
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QtTableDataModel::onSelectionChanged);
    connect(view, &QAbstractItemView::doubleClicked, this, &QtTableDataModel::onDoubleClicked);
    connect(view, &QAbstractItemView::clicked, this, &QtTableDataModel::onClicked);
}

// A table has no child rows, so a valid parent gets zero. The sink is asked on each call and
// nothing is cached; a negative answer counts as an empty table.
int QtTableDataModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_grid->events() == nullptr) {
        return 0;
    }
    return std::max(0, m_grid->events()->getRowCount(m_grid));
}

int QtTableDataModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid->columnCount();
}

bool QtTableDataModel::validRow(const QModelIndex& index) const {
    // The sink's data may have shrunk since the last refresh: never ask past its end.
    return index.isValid() && index.column() < m_grid->columnCount() && index.row() >= 0 &&
           index.row() < rowCount();
}

QVariant QtTableDataModel::data(const QModelIndex& index, int role) const {
    // With no sink rowCount() is zero, so an index that passes this check also proves that the
    // sink pointer used below is not null.
    if (!validRow(index)) {
        return {};
    }
    IGridEvents* sink = m_grid->events();
    const int row = index.row();
    const int column = index.column();
    const CGridColumn& col = m_grid->columnAt(column);
    switch (role) {
        // Line breaks become spaces to keep a cell on one line: "a", a break and "b" are shown as
        // "a b".
        case Qt::DisplayRole:
            return toQString(sink->getCellValue(m_grid, row, col.name))
                .split(QLatin1Char('\n'))
                .join(QLatin1Char(' '));
        case Qt::ToolTipRole:
            return m_grid->cellToolTips ? trimmed(sink->getCellTooltip(m_grid, row, col.name))
                                        : QString();
        // Three layers decide the font: the grid's font, then the column's bold flag, then the
        // sink, which has the last word.
        case Qt::FontRole: {
            CFontInfo font = m_grid->font();
            if (font.bold() != col.bold) {
                font.setBold(col.bold);
            }
            return sink->getCellFont(m_grid, row, column, font).qfont();
        }
        // The delegate reads this role as a plain int, hence the cast from Qt's flag type.
        case Qt::TextAlignmentRole:
            return static_cast<int>(cellAlignment(col.alignment));
        case Qt::BackgroundRole: {
            const ColorWord color = sink->getCellBackgroundColor(m_grid, row, column, 0);
            // A zero top byte means no colour of its own: 0x00FF0000 gives an empty value, and the
            // delegate falls back to the odd or even row colour, while 0xFFFF0000 gives a brush.
            // The sink's default implementation returns the 0 passed in, so it lands here too.
            if ((color >> 24) == 0) {
                return {};
            }
            return QBrush(colorFromWord(color));
        }
        case Qt::ForegroundRole:
            return QBrush(
                colorFromWord(sink->getCellTextColor(m_grid, row, column, col.textColor)));
        // Private role read by the delegate's imageRects() to place the icons.
        case Qt::UserRole:
            return col.iconsAlignment;
        // Private role read by the delegate's cellImages(): one two-string entry per icon, name
        // first and tip second. The picture is not carried, as the delegate looks it up by name;
        // changing the order here means changing it there.
        case Qt::UserRole + 1: {
            QVariantList list;
            for (const CGridCellData& icon : sink->getCellImages(m_grid, row, col.name)) {
                list.append(QVariant(QStringList{toQString(icon.name), toQString(icon.toolTip)}));
            }
            return list;
        }
        default:
            return {};
    }
}

QVariant QtTableDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header gets nothing from the grid, and a section past the last column is
    // refused before columnAt() is reached.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->columnCount()) {
        return {};
    }
    const CGridColumn& col = m_grid->columnAt(section);
    switch (role) {
        case Qt::DisplayRole:
            return toQString(col.title);
        case Qt::ToolTipRole:
            return m_grid->events() != nullptr
                       ? trimmed(m_grid->events()->getColumnToolTip(m_grid, col.name))
                       : QString();
        case Qt::TextAlignmentRole:
            return static_cast<int>(cellAlignment(col.headerAlignment));
        case Qt::ForegroundRole:
            return QBrush(colorFromWord(m_grid->headerFont().color()));
        // The height is twice the header font's pixel size, so a 12 pixel font asks for 24.
        case Qt::SizeHintRole:
            return QSize(col.width, 2 * m_grid->headerFont().qfont().pixelSize());
        default:
            return {};
    }
}

// Both arguments are ignored: the grid's sort column and direction count, so they must be set
// before this is called. The sink orders its own rows first and the reload then reads them in the
// new order.
void QtTableDataModel::sort(int /*column*/, Qt::SortOrder /*order*/) {
    if (IGridEvents* sink = m_grid->events()) {
        sink->onSortChanged(m_grid, m_grid->sortColumn(), m_grid->sortAscending());
    }
    reload();
}

// Full refresh, for when rows may have been added, removed or moved. The sink hears
// onBeforeRefresh before its rows are counted and onAfterRefresh once the selection is settled.
void QtTableDataModel::reload() {
    IGridEvents* sink = m_grid->events();
    if (sink == nullptr) {
        return;
    }
    sink->onBeforeRefresh(m_grid);
    // The row has to be read before the reset, which clears the view's selection. A pending row
    // wins over the current selection and is used up by this reload.
    int row = m_pendingRow >= 0 ? m_pendingRow : m_grid->selectedRow();
    m_pendingRow = -1;
    // Nothing happens between the two calls because the data lives in the sink; the pair just
    // makes the view drop what it knows and ask again.
    beginResetModel();
    endResetModel();
    QTableView* view = m_grid->view();
    // Configured widths are applied by the first reload that has a view; later reloads do not
    // apply them again, so widths changed since then are not overwritten from here.
    if (!m_columnsSized && view != nullptr) {
        m_columnsSized = true;
        for (int i = 0; i < m_grid->columnCount(); ++i) {
            view->horizontalHeader()->resizeSection(i, m_grid->columnAt(i).width);
        }
    }
    const int count = rowCount();
    // Heights go in after the reset, when the vertical header has sections for the new rows. A
    // negative answer, which is the sink's default, leaves that row's height alone.
    if (sink->hasRowHeights(m_grid) && view != nullptr) {
        const int standard = view->verticalHeader()->defaultSectionSize();
        for (int i = 0; i < count; ++i) {
            const int h = sink->getRowHeight(m_grid, i, standard);
            if (h >= 0) {
                view->verticalHeader()->resizeSection(i, h);
            }
        }
    }
    // Rows may have gone: row 9 of a table that now has 5 becomes row 4, and with no rows the
    // result is -1 and nothing is selected.
    if (row >= count) {
        row = count - 1;
    }
    if (row >= 0) {
        m_grid->selectRow(row);
    }
    // Sent after each reload even if the row number is the same, because the data behind that
    // number may be different. The previous row is given as -1.
    sink->onSelectionChanged(m_grid, row, -1);
    sink->onAfterRefresh(m_grid);
}

// Common start of the in-place refreshes. A pending row can only be selected by a full reload, so
// that is done here instead; null then tells the caller to stop, as reload() has already notified
// the sink. Null also means that there is no sink.
IGridEvents* QtTableDataModel::inPlaceRefreshEvents() {
    IGridEvents* sink = m_grid->events();
    if (sink != nullptr && m_pendingRow >= 0) {
        reload();
        return nullptr;
    }
    return sink;
}

// Repaints the values without a reset, so the view's selection and scroll position stay. A changed
// number of rows is not announced on this path; that takes reload(). The sink gets no
// onBeforeRefresh here.
void QtTableDataModel::refreshRows() {
    IGridEvents* sink = inPlaceRefreshEvents();
    if (sink == nullptr) {
        return;
    }
    const int rows = rowCount();
    const int columns = columnCount();
    // An empty table has no corner cells to name in the signal, so nothing is emitted, yet the
    // sink is still notified below.
    if (rows > 0 && columns > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    }
    afterRowsRefreshed(*sink, rows);
}

// Same contract as the full variant, limited to the listed rows. The list may be unsorted, and a
// repeated row is simply announced again.
void QtTableDataModel::refreshRows(const std::vector<int>& changed) {
    IGridEvents* sink = inPlaceRefreshEvents();
    if (sink == nullptr) {
        return;
    }
    const int rows = rowCount();
    const int columns = columnCount();
    // Cell by cell: the view repaints a changed range as a whole, in view or not, but a single
    // cell only where it lies.
    for (const int row : changed) {
        // Row numbers collected earlier may lie past the end by now; they are skipped, not treated
        // as errors.
        if (row < 0 || row >= rows) {
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            const QModelIndex cell = index(row, column);
            emit dataChanged(cell, cell);
        }
    }
    afterRowsRefreshed(*sink, rows);
}

// Unlike reload(), this does not clamp: with row 7 selected and 5 rows left the sink is told -1,
// and the view's selection is not touched.
void QtTableDataModel::afterRowsRefreshed(IGridEvents& sink, int rows) {
    const int row = m_grid->selectedRow();
    sink.onSelectionChanged(m_grid, row < rows ? row : -1, -1);
    sink.onAfterRefresh(m_grid);
}

void QtTableDataModel::insertGridColumn(int index) {
    // The grid holds the column already; announcing it gives the header its section, which a
    // grid whose columns come after its model would otherwise lack until its first reload.
    beginInsertColumns(QModelIndex(), index, index);
    endInsertColumns();
    // The width can be set only after the insertion is announced, since the header has no section
    // at this index before that.
    if (QTableView* view = m_grid->view()) {
        view->horizontalHeader()->resizeSection(index, m_grid->columnAt(index).width);
    }
}

// The two announcements cancel out: the section count ends as it began and the grid's own column
// list is not changed.
void QtTableDataModel::refreshColumn(int index) {
    // Inserting and removing the column makes the header read the section again.
    beginInsertColumns(QModelIndex(), index, index);
    endInsertColumns();
    if (QTableView* view = m_grid->view()) {
        view->horizontalHeader()->resizeSection(index, m_grid->columnAt(index).width);
    }
    beginRemoveColumns(QModelIndex(), index, index);
    endRemoveColumns();
}

void QtTableDataModel::onSortIndicatorChanged(int column, Qt::SortOrder order) {
    // Qt reports a negative section when the indicator is taken off, which is no request to sort.
    if (column < 0 || column >= m_grid->columnCount()) {
        return;
    }
    if (m_grid->columnAt(column).title.isEmpty()) {
        // Such a column cannot sort: the indicator goes back without a second notification.
        const int current = m_grid->columnIndex(m_grid->sortColumn());
        if (current >= 0 && m_grid->header() != nullptr) {
            // Moving the indicator emits the very signal that led here; without the blocker this
            // slot would be entered again and would set the sort column anew.
            const QSignalBlocker blocker(m_grid->header());
            m_grid->header()->setSortIndicator(
                current, m_grid->sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
            m_grid->header()->viewport()->update();
        }
        return;
    }
    // The column is handed over by name, the form in which the grid keeps its sort column.
    m_grid->setSortColumn(m_grid->columnAt(column).name, order == Qt::AscendingOrder);
}

// Only the first range of each selection counts, and -1 stands for none: going from row 2 to row 5
// reports 5 with previous 2. A change that stays within one row gives equal numbers and is not
// reported.
void QtTableDataModel::onSelectionChanged(const QItemSelection& selected,
                                          const QItemSelection& deselected) {
    const int previous = deselected.isEmpty() ? -1 : deselected.first().top();
    const int current = selected.isEmpty() ? -1 : selected.first().top();
    if (current != previous && m_grid->events() != nullptr) {
        m_grid->events()->onSelectionChanged(m_grid, current, previous);
    }
}

void QtTableDataModel::onDoubleClicked(const QModelIndex& index) {
    if (m_grid->events() != nullptr) {
        m_grid->events()->onRowDoubleClicked(m_grid, index.row(), index.column());
    }
}

void QtTableDataModel::onClicked(const QModelIndex& index) {
    if (m_grid->events() != nullptr) {
        m_grid->events()->onCellClicked(m_grid, index.row(), index.column());
    }
}

// ---------------------------------------------------------------------------- header corner

QModelIndex QtRowsTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Plain Home and End move along the columns of the current row, which is of no use when whole
    // rows are selected. Qt takes Ctrl with these keys as a move to the first or last row, so Ctrl
    // is added to the local copy of the modifiers.
    const bool rows = selectionBehavior() == QAbstractItemView::SelectRows;
    if (rows && (action == MoveHome || action == MoveEnd))
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

// The corner keeps the height of the horizontal header by filtering its events; the call in the
// constructor sets the height for the time before the first event.
QtHeaderCorner::QtHeaderCorner(QTableView* view, CGrid* grid)
    : QWidget(view), m_header(view->horizontalHeader()), m_grid(grid) {
    m_header->installEventFilter(this);
    followHeader();
}

void QtHeaderCorner::followHeader() {
    // isHidden() tells of a header that was hidden itself, not of one whose window is still
    // closed, so the height is right before the view is first shown.
    setFixedHeight(m_header->isHidden() ? 0 : m_header->height());
}

bool QtHeaderCorner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                event->type() == QEvent::Hide)) {
        followHeader();
    }
    // The filter only watches: false lets the header handle the event as usual.
    return false;
}

void QtHeaderCorner::paintEvent(QPaintEvent* /*event*/) {
    const CGradient* gradient = m_grid->headerGradient();
    if (gradient == nullptr || gradient->isEmpty() || gradient->gradient() == nullptr) {
        return;
    }
    // The style sheet spreads the header's gradient over the rectangle it fills.
    QGradient ground = *gradient->gradient();
    // In this mode coordinates are fractions of the filled shape, so a gradient from 0 to 1 spans
    // the corner at whatever size it has. The mode is set on a copy because the grid's gradient is
    // const here.
    ground.setCoordinateMode(QGradient::ObjectBoundingMode);
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(ground));
}

// ---------------------------------------------------------------------------- header

QtCustomHeaderView::QtCustomHeaderView(QTableView* view, CGrid* grid)
    : QHeaderView(Qt::Horizontal, view), m_grid(grid) {
    // Tracking delivers moves with no button held, which the hovered face depends on.
    setMouseTracking(true);
}

void QtCustomHeaderView::mousePressEvent(QMouseEvent* event) {
    // Past the last section this is -1, which stands for no pressed section here and in
    // paintSection().
    m_pressedSection = logicalIndexAt(event->pos());
    QHeaderView::mousePressEvent(event);
    if (m_pressedSection >= 0) {
        updateSection(m_pressedSection);
    }
}

// A sort needs the left button pressed and released over the same section; releasing over another
// one cancels it.
void QtCustomHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    const int section = logicalIndexAt(event->pos());
    if (m_pressedSection >= 0 && section == m_pressedSection && event->button() == Qt::LeftButton) {
        const int start = sectionViewportPosition(section);
        const int end = start + sectionSize(section);
        // For a section at 100 that is 80 wide, x from 105 to 175 sorts, while 104 and 176 do not.
        const int x = event->pos().x();
        // The 4 pixels at each edge belong to resizing.
        if (x > start + 4 && x < end - 4) {
            // Only a section already sorted upwards turns to descending; a first click on another
            // section starts ascending.
            const bool wasAscending =
                sortIndicatorSection() == section && sortIndicatorOrder() == Qt::AscendingOrder;
            // The indicator change sorts, once; nothing else sorts on a click.
            setSortIndicator(section, wasAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
    }
    QHeaderView::mouseReleaseEvent(event);
    // The number is kept in a local so that the field can be cleared before the repaint, which
    // then shows the section as no longer pressed.
    const int pressed = m_pressedSection;
    m_pressedSection = -1;
    if (pressed >= 0) {
        updateSection(pressed);
    }
}

void QtCustomHeaderView::mouseMoveEvent(QMouseEvent* event) {
    m_hoveredSection = logicalIndexAt(event->pos());
    QHeaderView::mouseMoveEvent(event);
}

void QtCustomHeaderView::leaveEvent(QEvent* event) {
    // No move event comes after the pointer has left, so the hover mark has to be cleared here and
    // the header repainted.
    m_hoveredSection = -1;
    QHeaderView::leaveEvent(event);
    viewport()->update();
}

// Places a title and its sort mark, with a gap as wide as the mark between them. For a rectangle
// at 10 that is 100 wide, a text of 40 and a mark of 8: left alignment puts the text at 10 and the
// mark at 58, centring gives 32 and 80, and right alignment puts the mark at 54 and the text at
// 70.
CSortedHeaderLayout layoutSortedHeader(const QRect& textRect, int textWidth, int markWidth,
                                       int alignment) {
    CSortedHeaderLayout layout;
    layout.text = textRect;
    // Room for mark and gap is taken first and the text gets the rest: a width of 12 with a mark
    // of 8 leaves 12 - 16, which is raised to 0.
    layout.textWidth = std::max(0, std::min(textWidth, textRect.width() - 2 * markWidth));
    const int used = layout.textWidth + 2 * markWidth;
    if (alignment == 0) {
        layout.markLeft = textRect.left() + layout.textWidth + markWidth;
        layout.text.setWidth(layout.textWidth);
    } else if (alignment == 1) {
        // The title and its mark as one block in the middle.
        const int left = textRect.left() + std::max(0, (textRect.width() - used) / 2);
        layout.text = QRect(left, textRect.top(), layout.textWidth, textRect.height());
        layout.markLeft = left + layout.textWidth + markWidth;
    } else {
        layout.markLeft = textRect.left() + textRect.width() - used;
        layout.text.setLeft(textRect.left() + textRect.width() - layout.textWidth);
    }
    return layout;
}

void QtCustomHeaderView::paintSection(QPainter* painter, const QRect& rect, int section) const {
    // The skinned look needs all four pictures; if one is absent, or the section has no column
    // behind it, Qt draws the section in its own style.
    if (m_grid->headerBackground.isNull() || m_grid->headerFace.isEmpty() ||
        m_grid->sectionSeparator.isEmpty() || m_grid->sortImage.isEmpty() ||
        section >= m_grid->columnCount()) {
        QHeaderView::paintSection(painter, rect, section);
        return;
    }
    painter->save();
    painter->setFont(font());
    painter->setPen(colorFromWord(m_grid->headerFont().color()));
    const QString text = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int padding = m_grid->headerTextPadding();
    QRect textRect = padding != -1 ? rect.adjusted(padding, 0, -padding, 0) : rect;
    const int alignment = m_grid->columnAt(section).headerAlignment;
    Qt::Alignment flags = toQtHAlignment(alignment) | Qt::AlignVCenter;
    // A padding of -1 means none, yet a left-aligned title still keeps 4 pixels from the edge.
    if (alignment == 0 && padding == -1) {
        textRect.setLeft(textRect.left() + 4);
    }
    // A face matrix with several columns has one per section; a single column is shared by all
    // sections.
    const int faceColumn = m_grid->headerFace.columns() > 1 ? section : 0;
    // Pressed is tested first because a pressed section is normally hovered as well.
    if (section == m_pressedSection) {
        m_grid->headerFace.cellAt(faceColumn, 0).paint(*painter, CPosition(rect));
    } else if (section == m_hoveredSection) {
        m_grid->headerFace.cellAt(faceColumn, 1).paint(*painter, CPosition(rect));
    } else {
        m_grid->headerBackground.paint(*painter, CPosition(rect));
    }
    const QFontMetrics metrics(font());
    // The width of a space is added as slack, so a title that fits is not shortened. Only the
    // sorted layout below can reduce this width, so only there can a title end in dots.
    int textWidth = metrics.horizontalAdvance(QLatin1Char(' ')) + metrics.horizontalAdvance(text);
    if (isSortIndicatorShown() && sortIndicatorSection() == section) {
        const CImage& indicator =
            m_grid->sortImage.cellAt(0, sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1);
        const int iw = indicator.width();
        const int ih = indicator.height();
        const CSortedHeaderLayout layout = layoutSortedHeader(textRect, textWidth, iw, alignment);
        textRect = layout.text;
        textWidth = layout.textWidth;
        const int left = layout.markLeft;
        indicator.paint(*painter, CPosition(left, rect.top() + (rect.height() - ih) / 2, iw, ih));
    }
    painter->drawText(textRect, static_cast<int>(flags),
                      metrics.elidedText(text, Qt::ElideRight, std::max(0, textWidth)));
    const CImage& separator = m_grid->sectionSeparator.cellAt(0, 0);
    const int sw = separator.width();
    const int sh = separator.height();
    const int top = rect.top() + (rect.height() - sh) / 2;
    const bool last = section == count() - 1;
    CImage copy = separator;
    const QPixmap& pixmap = copy.pixmap();
    // The picture is split over the border: its left part goes at this section's right edge and
    // its right part at the next section's left edge. The outer edges of the first and last
    // sections stay free. A picture under 2 pixels wide cannot be split and is painted whole at
    // the right edge.
    if (sw >= 2) {
        if (!last) {
            painter->drawPixmap(QRect(rect.right() - sw / 2, top, sw / 2, sh), pixmap,
                                QRect(0, 0, sw / 2 - 1, sh));
        }
        if (section != 0) {
            painter->drawPixmap(QRect(rect.left(), top, sw / 2 + 1, sh), pixmap,
                                QRect(sw / 2, 0, sw / 2, sh));
        }
    } else if (!last) {
        separator.paint(*painter, CPosition(rect.right() - sw, top, sw, sh));
    }
    painter->restore();
}

// ---------------------------------------------------------------------------- cells

QtCustomLabelForColumnItemDelegate::QtCustomLabelForColumnItemDelegate(QTableView* view,
                                                                       CGrid* grid)
    : QItemDelegate(view), m_grid(grid) {}

// Turns the model's name and tip pairs into full icons. The registry supplies the picture, the
// sink may then adjust the icon, and a tip given with the cell is put in last, so it wins over
// both. Painting and tips both use this, so they see the same list.
std::vector<CGridCellData> QtCustomLabelForColumnItemDelegate::cellImages(
    const QModelIndex& index) const {
    std::vector<CGridCellData> images;
    const QVariantList entries = index.data(Qt::UserRole + 1).toList();
    // A tip asked for below the last row comes with no cell (column -1).
    const CStringUtf8 column = index.column() >= 0 && index.column() < m_grid->columnCount()
                                   ? m_grid->columnAt(index.column()).name
                                   : "";
    for (const QVariant& entry : entries) {
        const QStringList pair = entry.toStringList();
        // An entry with an empty name is dropped, so the result can be shorter than the sink's
        // list.
        if (pair.size() < 2 || pair[0].isEmpty()) {
            continue;
        }
        CGridCellData icon = m_grid->findIcon(fromQString(pair[0]));
        // Set again after the lookup, so that the sink sees the requested name whatever the
        // registry returned.
        icon.name = fromQString(pair[0]);
        if (m_grid->events() != nullptr) {
            m_grid->events()->adjustCellIcon(m_grid, index.row(), column, icon);
        }
        if (!pair[1].isEmpty()) {
            icon.toolTip = fromQString(pair[1]);
        }
        images.push_back(std::move(icon));
    }
    return images;
}

// Returns one rectangle per icon in the same order, an empty one where there is no picture, so
// that callers can pair both lists by index. With a cell at 0 that is 100 wide, spacing 2 and two
// 16 pixel icons, left alignment gives 2 and 20, while right alignment gives 82 and 64, the first
// icon being outermost.
std::vector<QRect> QtCustomLabelForColumnItemDelegate::imageRects(
    const std::vector<CGridCellData>& images, const QRect& cell, const QModelIndex& index) const {
    const int alignment = index.data(Qt::UserRole).toInt();
    const int spacing = m_grid->spaceBetweenIcons();
    int used = 0;
    std::vector<QRect> rects;
    for (const CGridCellData& icon : images) {
        if (!icon.image || icon.image->isNull() || icon.image->width() <= 0) {
            rects.emplace_back();
            continue;
        }
        const int w = icon.image->width();
        const int h = icon.image->height();
        int x = 0;
        if (alignment == 0) {
            x = cell.left() + spacing + used;
        } else if (alignment == 1) {
            x = cell.left() + (cell.width() - w) / 2;
        } else {
            x = cell.left() + cell.width() - spacing - w - used;
        }
        rects.emplace_back(x, cell.center().y() - h / 2, w, h);
        used += spacing + w;
    }
    return rects;
}

// Paints in layers, each over the one before: background, selection, text, icons, border line,
// focus frame. Changing the order would hide the earlier parts.
void QtCustomLabelForColumnItemDelegate::paint(QPainter* painter,
                                               const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    if (!m_grid->isCreated()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    if (selected) {
        // A colour of 0 means not set and leaves the palette's own highlight.
        if (m_grid->rowSelectionColor != 0) {
            opt.palette.setColor(QPalette::Highlight, colorFromWord(m_grid->rowSelectionColor));
        }
        if (m_grid->rowSelectionTextColor != 0) {
            opt.palette.setColor(QPalette::HighlightedText,
                                 colorFromWord(m_grid->rowSelectionTextColor));
        }
    }
    const int row = index.row();
    const std::shared_ptr<CImage> columnImage = m_grid->columnBackground(index.column());
    // A column's picture takes the place of the other backgrounds in that column only; the
    // other columns keep the sink's colours and the row colours.
    if (columnImage && !columnImage->isNull()) {
        if (selected) {
            painter->fillRect(opt.rect, opt.palette.highlight());
        } else {
            columnImage->paint(*painter, CPosition(opt.rect));
        }
    } else {
        const QVariant background = index.data(Qt::BackgroundRole);
        // The sink's colour comes before the row colours. Rows count from 0, so the topmost row
        // takes the even colour.
        if (background.isValid() && !background.isNull()) {
            painter->fillRect(opt.rect, background.value<QBrush>());
        } else if (row % 2 == 1 && m_grid->oddRowColorSet) {
            painter->fillRect(opt.rect, colorFromWord(m_grid->oddRowColor));
        } else if (row % 2 == 0 && m_grid->evenRowColorSet) {
            painter->fillRect(opt.rect, colorFromWord(m_grid->evenRowColor));
        }
    }
    QStyleOptionViewItem textOption = opt;
    const int padding = m_grid->cellTextPadding();
    if (padding != -1) {
        // The text is painted in a rectangle narrowed by the padding, and so is its highlight;
        // filling the whole cell first keeps strips of the row's background from showing at both
        // sides.
        if (selected) {
            painter->fillRect(opt.rect, opt.palette.highlight());
        }
        textOption.rect.adjust(padding, 0, -padding, 0);
    }
    textOption.state &= ~QStyle::State_HasFocus;
    // Cell texts come from the server and from players: always drawn as they stand.
    QItemDelegate::paint(painter, textOption, index);

    const std::vector<CGridCellData> images = cellImages(index);
    const std::vector<QRect> rects = imageRects(images, opt.rect, index);
    if (images.size() == rects.size()) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (images[i].image && !images[i].image->isNull()) {
                images[i].image->paint(*painter, CPosition(rects[i]));
            }
        }
    }
    // The line runs along the top of the cell, so row 0 has none under the header. The pen is
    // restored because the painter goes on to other cells.
    if (row > 0 && m_grid->rowBorderLineColor != 0) {
        painter->save();
        painter->setPen(colorFromWord(m_grid->rowBorderLineColor));
        painter->drawLine(opt.rect.topLeft(), opt.rect.topRight());
        painter->restore();
    }
    // The text was painted without the focus state, so that the frame does not shrink to the
    // padded text: the current cell's frame goes round the whole cell, last.
    if ((opt.state & QStyle::State_HasFocus) != 0) {
        drawFocus(painter, opt, opt.rect);
    }
}

// An icon under the pointer that has a tip shows it; otherwise the base class shows the cell's own
// tip from the model's tool tip role. Rectangles come from imageRects(), the same as in paint(),
// so the tip matches what is drawn.
bool QtCustomLabelForColumnItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                                   const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) {
    if (m_grid->isCreated()) {
        const std::vector<CGridCellData> images = cellImages(index);
        const std::vector<QRect> rects = imageRects(images, option.rect, index);
        if (images.size() == rects.size()) {
            for (std::size_t i = 0; i < images.size(); ++i) {
                if (!images[i].image || images[i].image->isNull() ||
                    !rects[i].contains(event->pos())) {
                    continue;
                }
                // An icon without a tip ends the search, and the cell's own tip is used instead.
                if (images[i].toolTip.isEmpty()) {
                    break;
                }
                // Icon tips repeat player and server texts (notes, country names): shown as
                // they stand, never read as markup.
                QToolTip::showText(
                    event->globalPos(),
                    Qt::convertFromPlainText(toQString(images[i].toolTip), Qt::WhiteSpaceNormal),
                    view);
                event->ignore();
                return true;
            }
        }
    }
    event->ignore();
    return QAbstractItemDelegate::helpEvent(event, view, option, index);
}

// The base paint() calls this too, but with the focus state removed, so the frame comes from the
// explicit call at the end of paint(). The grid's flag can turn it off altogether.
void QtCustomLabelForColumnItemDelegate::drawFocus(QPainter* painter,
                                                   const QStyleOptionViewItem& option,
                                                   const QRect& rect) const {
    if (m_grid->drawFocus) {
        QItemDelegate::drawFocus(painter, option, rect);
    }
}

}  // namespace Zevaz::scl
