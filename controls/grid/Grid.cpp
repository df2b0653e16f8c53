#include "controls/grid/Grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include "controls/grid/GridQt.h"
#include "controls/text/QtText.h"

// The header's own sort marks, bundled with the control library.
static void initGridImages() {
    static const bool done = [] {
        Q_INIT_RESOURCE(grid_images);
        return true;
    }();
    (void)done;
}

namespace Zevaz::scl {

namespace {

// "#AARRGGBB" in upper-case hexadecimal.
QString colorToArgbHex(const QColor& c) {
    return QStringLiteral("#%1%2%3%4")
        .arg(c.alpha(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Blocks the signals of the view and of its selection model while it lives.
class ViewBlocker {
public:
    explicit ViewBlocker(QTableView* view)
        : m_view(view), m_selection(view != nullptr ? view->selectionModel() : nullptr) {}

private:
    QSignalBlocker m_view;
    QSignalBlocker m_selection;
};

}  // namespace

CStringUtf8 IGridEvents::getColumnToolTip(CGrid* grid, const CStringUtf8& column) {
    return grid->columnTitle(column);
}

CGrid::CGrid(IGridEvents* events) : m_events(events) {}

CGrid::~CGrid() {
    destroyWindow();
    m_model.reset();
}

QTableView* CGrid::view() const {
    return qobject_cast<QTableView*>(qtObject());
}

QtCustomHeaderView* CGrid::header() const {
    QTableView* v = view();
    return v != nullptr ? qobject_cast<QtCustomHeaderView*>(v->horizontalHeader()) : nullptr;
}

void CGrid::create(IWindow* parent, const CPosition& position, const CFontInfo& font,
                   const CFontInfo& headerFont, int flags, int id) {
    CControlState state = saveState(flags);
    auto* table = new QtRowsTableView(parent != nullptr ? parent->qtWidget() : nullptr);
    auto* headerView = new QtCustomHeaderView(table, this);
    table->setHorizontalHeader(headerView);
    // Style sheets address the header by the library's object name.
    headerView->setObjectName(IWindow::objectNameFor(headerView));
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    headerView->setHighlightSections(false);
    headerView->setStretchLastSection(!keepColumnsWidth);
    if (keepColumnsWidth) {
        headerView->setSectionResizeMode(QHeaderView::Fixed);
    }
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    recreate(table, id, state);
    if ((flags & kFlagNoTabStop) != 0) {
        table->setFocusPolicy(Qt::NoFocus);
    }
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setHeaderFont(headerFont);
    setFont(font);
    setPosition(position);
    if (m_headerTextPadding != -1) {
        applyHeaderPaddingStyle();
    }
    // The model's first row count must not reach the owner before it is built.
    IGridEvents* sink = m_events;
    m_events = nullptr;
    const int pending = m_model ? m_model->pendingRow() : -1;
    auto model = std::make_unique<QtTableDataModel>(this);
    model->setPendingSelection(pending);
    table->setModel(model.get());
    model->connectView(table);
    for (int i = 0; i < columnCount(); ++i) {
        headerView->resizeSection(i, m_columns[i].width);
    }
    m_model = std::move(model);
    table->setItemDelegate(new QtCustomLabelForColumnItemDelegate(table, this));
    m_events = sink;
}

void CGrid::destroyWindow() {
    if (QTableView* v = view()) {
        v->setModel(nullptr);
    }
    CWidgetControl::destroyWindow();
}

void CGrid::addColumn(const CGridColumn& column) {
    m_columns.push_back(column);
    if (m_model) {
        m_model->insertGridColumn(columnCount() - 1);
    }
    if (m_sortColumn.isEmpty()) {
        m_sortColumn = column.name;
    }
}

int CGrid::columnIndex(const CStringUtf8& name) const {
    for (int i = 0; i < columnCount(); ++i) {
        if (m_columns[i].name == name) {
            return i;
        }
    }
    return -1;
}

std::vector<CStringUtf8> CGrid::columnNames() const {
    std::vector<CStringUtf8> names;
    for (const CGridColumn& c : m_columns) {
        names.push_back(c.name);
    }
    return names;
}

void CGrid::setColumnTitle(const CStringUtf8& name, const CStringUtf8& title) {
    const int i = columnIndex(name);
    if (i < 0) {
        return;
    }
    m_columns[i].title = title;
    if (m_model && isCreated()) {
        m_model->refreshColumn(i);
    }
}

CStringUtf8 CGrid::columnTitle(const CStringUtf8& name) const {
    const int i = columnIndex(name);
    return i >= 0 ? m_columns[i].title : CStringUtf8();
}

int CGrid::columnAlignment(const CStringUtf8& name) const {
    const int i = columnIndex(name);
    return i >= 0 ? m_columns[i].alignment : 2;
}

ColorWord CGrid::columnTextColor(const CStringUtf8& name) const {
    const int i = columnIndex(name);
    return i >= 0 ? m_columns[i].textColor : font().color();
}

int CGrid::columnWidth(const CStringUtf8& name) const {
    const int i = columnIndex(name);
    return m_columns.at(i < 0 ? m_columns.size() : static_cast<std::size_t>(i)).width;
}

int CGrid::columnSectionWidth(const CStringUtf8& name) const {
    return sectionWidth(columnIndex(name));
}

int CGrid::sectionWidth(int index) const {
    QtCustomHeaderView* h = header();
    return h != nullptr && index >= 0 ? h->sectionSize(index) : 0;
}

void CGrid::resizeColumn(const CStringUtf8& name, int width) {
    resizeSection(columnIndex(name), width);
}

void CGrid::setColumnWidth(const CStringUtf8& name, int width) {
    const int i = columnIndex(name);
    if (i < 0) {
        return;
    }
    m_columns[static_cast<std::size_t>(i)].width = width;
    resizeSection(i, width);
}

void CGrid::resizeSection(int index, int width) {
    QTableView* v = view();
    if (v != nullptr && index >= 0) {
        const QSignalBlocker blocker(v);
        v->horizontalHeader()->resizeSection(index, width);
    }
}

void CGrid::setColumnBackground(int index, std::shared_ptr<CImage> image) {
    m_columnBackgrounds[index] = std::move(image);
}

std::shared_ptr<CImage> CGrid::columnBackground(int index) const {
    const auto it = m_columnBackgrounds.find(index);
    return it != m_columnBackgrounds.end() ? it->second : nullptr;
}

void CGrid::addIcon(const CGridCellData& icon) {
    for (CGridCellData& known : m_icons) {
        if (known.name == icon.name) {
            known = icon;
            return;
        }
    }
    m_icons.push_back(icon);
}

CGridCellData CGrid::findIcon(const CStringUtf8& name) const {
    for (const CGridCellData& icon : m_icons) {
        if (icon.name == name) {
            return icon;
        }
    }
    return {};
}

void CGrid::repaintIfCreated() {
    if (isCreated()) {
        refresh();
    }
}

void CGrid::setSpaceBetweenIcons(int pixels) {
    if (m_spaceBetweenIcons != pixels) {
        m_spaceBetweenIcons = pixels;
        repaintIfCreated();
    }
}

void CGrid::setCellTextPadding(int pixels) {
    if (m_cellTextPadding != pixels) {
        m_cellTextPadding = pixels;
        repaintIfCreated();
    }
}

void CGrid::setRowSelectionColor(ColorWord color) {
    rowSelectionColor = color;
    repaintIfCreated();
}

void CGrid::setRowSelectionTextColor(ColorWord color) {
    rowSelectionTextColor = color;
    repaintIfCreated();
}

void CGrid::setRowBorderLineColor(ColorWord color) {
    rowBorderLineColor = color;
    repaintIfCreated();
}

void CGrid::setSortColumn(const CStringUtf8& name, bool ascending) {
    m_sortColumn = name;
    m_sortAscending = ascending;
    clearSelection();
    applySort();
}

void CGrid::applySort() {
    if (!isCreated() || !m_model) {
        return;
    }
    QtCustomHeaderView* h = header();
    const int column = columnIndex(m_sortColumn);
    if (m_sortColumn.isEmpty() || m_events == nullptr || !m_events->isSortable(this) ||
        h == nullptr || column < 0) {
        m_model->reload();
        return;
    }
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (!h->isSortIndicatorShown()) {
        h->setSortIndicatorShown(true);
        if (h->sortIndicatorSection() != column || h->sortIndicatorOrder() != order) {
            // The header's change notification sorts, once.
            h->setSortIndicator(column, order);
            return;
        }
    }
    // The indicator already stands there: sort directly, so the new data shows.
    m_model->sort(column, order);
}

void CGrid::setSortIndicatorShown(bool on) {
    if (QtCustomHeaderView* h = header()) {
        h->setSortIndicatorShown(on);
    }
}

bool CGrid::isSortIndicatorShown() const {
    QtCustomHeaderView* h = header();
    return h != nullptr && h->isSortIndicatorShown();
}

int CGrid::selectedRow() const {
    QTableView* v = view();
    if (v == nullptr || v->selectionModel() == nullptr) {
        return -1;
    }
    // From the ranges, not the model: the sink's rows may already have shrunk
    // below the selection before the refresh that clamps it.
    const QItemSelection selection = v->selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void CGrid::selectRow(int row) {
    QTableView* v = view();
    if (v == nullptr || row == selectedRow()) {
        return;
    }
    const ViewBlocker blocker(v);
    if (row < 0 || v->model() == nullptr || row >= v->model()->rowCount()) {
        v->clearSelection();
    } else {
        // Straight to the selection model: the view's own selectRow depends on
        // the header's layout.
        const QModelIndex first = v->model()->index(row, 0);
        v->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        v->selectionModel()->select(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    v->viewport()->update();
}

void CGrid::clearSelection() {
    QTableView* v = view();
    if (v != nullptr && selectedRow() >= 0) {
        const ViewBlocker blocker(v);
        v->clearSelection();
        v->viewport()->update();
    }
}

void CGrid::scrollToRow(int row) {
    if (QTableView* v = view(); v != nullptr && v->model() != nullptr) {
        const QSignalBlocker blocker(v);
        v->scrollTo(v->model()->index(row, 0));
    }
}

int CGrid::rowHeight() const {
    QTableView* v = view();
    return v != nullptr ? v->verticalHeader()->defaultSectionSize() : 0;
}

void CGrid::setRowHeight(int height) {
    m_rowHeight = height;
    if (height > 0) {
        applyRowHeight(height);
    }
}

void CGrid::applyRowHeight(int height) {
    if (QTableView* v = view()) {
        // The header's own minimum follows the style's font, not the grid's: rows of a small
        // font would come out taller than asked.
        QHeaderView* rows = v->verticalHeader();
        if (height > 0 && height < rows->minimumSectionSize()) {
            rows->setMinimumSectionSize(height);
        }
        rows->setDefaultSectionSize(height);
    }
}

int CGrid::headerHeight() const {
    QtCustomHeaderView* h = header();
    return h != nullptr ? h->height() : 0;
}

void CGrid::setHeaderHeight(int height) {
    m_headerHeight = height;
    if (height > 0) {
        applyHeaderHeight(height);
    }
}

void CGrid::applyHeaderHeight(int height) {
    QtCustomHeaderView* h = header();
    if (h == nullptr || height < m_headerFont.qfont().pixelSize()) {
        return;
    }
    h->setFixedHeight(height);
    relayout();
}

void CGrid::setHeaderFont(const CFontInfo& font) {
    m_headerFont = font;
    if (QtCustomHeaderView* h = header()) {
        h->setFont(font.qfont());
        relayout();
    }
}

void CGrid::applyHeaderPaddingStyle() {
    QtCustomHeaderView* h = header();
    if (h == nullptr) {
        return;
    }
    if (m_headerTextPadding == -1) {
        h->setStyleSheet(QString());
        return;
    }
    const QString name = h->objectName();
    QString background;
    if (!headerBackground.isNull()) {
        CImage copy = headerBackground;
        const QImage image = copy.pixmap().toImage();
        if (!image.isNull()) {
            background =
                QStringLiteral("*#%1 { background: %2; }")
                    .arg(name,
                         colorToArgbHex(image.pixelColor(image.width() / 2, image.height() / 2)));
        }
    }
    h->setStyleSheet(QStringLiteral("*#%1::section { border: default;padding-left: %2px;"
                                    "padding-right: %3px; }%4")
                         .arg(name)
                         .arg(m_headerTextPadding)
                         .arg(m_headerTextPadding)
                         .arg(background));
}

void CGrid::setHeaderTextPadding(int pixels) {
    if (m_headerTextPadding == pixels) {
        return;
    }
    m_headerTextPadding = pixels;
    if (isCreated()) {
        applyHeaderPaddingStyle();
        relayout();
        refresh();
    }
}

namespace {

// A styled header's sort mark.
constexpr int kSortMarkWidth = 8;
constexpr int kSortMarkHeight = 3;

}  // namespace

bool CGrid::applyHeaderSectionStyle() {
    QtCustomHeaderView* h = header();
    if (!m_gradient || m_gradient->isEmpty() || h == nullptr) {
        return false;
    }
    const QString name = h->objectName();
    QString style =
        QStringLiteral("*#%1::section { background-color: %2;border: none;%3")
            .arg(name, toQString(m_gradient->styleSheet()),
                 sectionSeparatorEnabled ? QStringLiteral("border-left: 1px solid #b9b9b9;")
                                         : QString());
    if (m_headerTextPadding != -1) {
        style += QStringLiteral("padding-left: %1px;padding-right: %2px;")
                     .arg(m_headerTextPadding)
                     .arg(m_headerTextPadding);
    }
    style += QStringLiteral(" }");
    // The header's ground past its last section, where the platform's light style would show
    // beside a list whose columns leave room for the scroll bar.
    style += QStringLiteral("*#%1 { background-color: %2; }")
                 .arg(name, toQString(m_gradient->styleSheet()));
    // The sort mark goes above the middle of the title, in the section's top margin: at the
    // side it would lie over a title that fills a narrow column, and room kept for it at the
    // side would cut the titles of the narrow columns.
    style += QStringLiteral(
                 "*#%1::up-arrow, *#%1::down-arrow { subcontrol-origin: border;"
                 "subcontrol-position: top center; width: %2px; height: %3px; top: 0px; }")
                 .arg(name)
                 .arg(kSortMarkWidth)
                 .arg(kSortMarkHeight);
    // Marks of the skin's, else light ones of the program's that show on any dark header.
    initGridImages();
    style += QStringLiteral(
                 "*#%1::up-arrow { image: url(:/private/Grid/images/sort_up.png); }"
                 "*#%1::down-arrow { image: url(:/private/Grid/images/sort_down.png); }")
                 .arg(name);
    if (!sortUpPath.isEmpty()) {
        style +=
            QStringLiteral("*#%1::up-arrow { image: url(%2); }").arg(name, toQString(sortUpPath));
    }
    if (!sortDownPath.isEmpty()) {
        style += QStringLiteral("*#%1::down-arrow { image: url(%2); }")
                     .arg(name, toQString(sortDownPath));
    }
    h->setStyleSheet(style);
    if (QTableView* v = view(); v != nullptr && v->findChild<QtHeaderCorner*>() == nullptr) {
        v->addScrollBarWidget(new QtHeaderCorner(v, this), Qt::AlignTop);
    }
    relayout();
    return true;
}

void CGrid::setHeaderVisible(bool show) {
    QtCustomHeaderView* h = header();
    if (h == nullptr || h->isHidden() != show) {
        return;
    }
    h->setSectionResizeMode(show && !keepColumnsWidth ? QHeaderView::Interactive
                                                      : QHeaderView::Fixed);
    h->setVisible(show);
    relayout();
}

CPosition CGrid::cellTextRect(int row, const CStringUtf8& column) {
    CPosition rect = getClientRect();
    QTableView* v = view();
    const int index = columnIndex(column);
    if (v == nullptr || index < 0 || m_events == nullptr) {
        return rect;
    }
    for (int i = 0; i < index; ++i) {
        rect.x += sectionWidth(i);
    }
    rect.w = sectionWidth(index);
    if (!header()->isHidden()) {
        rect.y += header()->frameGeometry().height();
    }
    const int standard = rowHeight();
    if (m_events->hasRowHeights(this)) {
        for (int i = 0; i <= row; ++i) {
            int h = m_events->getRowHeight(this, i, standard);
            h = h < 0 ? standard : h;
            if (i < row) {
                rect.y += h;
            } else {
                rect.h = h;
            }
        }
    } else {
        rect.h = standard;
        rect.y += standard * row - 1;
    }
    const CFontInfo cellFont = m_events->getCellFont(this, row, index, font());
    const CSize text = measureText(m_events->getCellValue(this, row, column), rect.w, &cellFont);
    rect.w = std::min(text.w, rect.w);
    const CPosition frame = getFrameRect();
    rect.x += frame.x;
    rect.y += frame.y;
    return rect;
}

void CGrid::setFont(const CFontInfo& font) {
    CWidgetControl::setFont(font);
    if (m_rowHeight <= 0 && isCreated()) {
        // A row leaves half the point size as air around the glyphs' pixel height.
        const QFont& f = font.qfont();
        const int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
        applyRowHeight(static_cast<int>(pixels + font.size() / 2.0));
    }
}

QString CGrid::updateStyle() {
    QString style = CWidgetControl::updateStyle();
    if (backgroundColorSet && !style.isEmpty()) {
        style += QStringLiteral("background-color: %1; }").arg(colorToRgbaText(backgroundColor));
    }
    return style;
}

CControlState CGrid::saveState(int flags) {
    const bool created = isCreated();
    int row = -1;
    int headerH = 24;
    if (created) {
        row = selectedRow();
        if (m_model) {
            m_model->setPendingSelection(row);
        }
        // The skin binding adds columns, backgrounds and icons again.
        m_columns.clear();
        m_columnBackgrounds.clear();
        m_icons.clear();
        headerH = headerHeight();
    }
    CControlState state = CWidgetControl::saveState(flags);
    if (created) {
        state.emplace_front(row);
        state.emplace_front(headerH);
    }
    return state;
}

void CGrid::recreate(QObject* object, int id, CControlState& state) {
    int headerH = 24;
    int row = -1;
    if (!(takeControlState(state, headerH) && takeControlState(state, row))) {
        headerH = 24;
        row = -1;
    }
    CWidgetControl::recreate(object, id, state);
    QTableView* v = view();
    if (v != nullptr && v->model() != nullptr && row != selectedRow()) {
        selectRow(row);
    }
    if (header() != nullptr && headerH != headerHeight()) {
        applyHeaderHeight(headerH);
    }
    if (header() != nullptr && header()->font() != m_headerFont.qfont()) {
        setHeaderFont(m_headerFont);
    }
}

}  // namespace Zevaz::scl
