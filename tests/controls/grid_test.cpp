// Grid: what the model answers the view, one sort per header click, refresh and
// selection reporting, the selection that survives a re-creation, cell painting and rows
// refreshed in place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "controls/form/WidgetForm.h"
#include "controls/grid/Grid.h"
#include "controls/grid/GridQt.h"
#include "controls/paint/Gradient.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;

namespace {

struct GridSink : IGridEvents {
    int getRowCount(CGrid* /*grid*/) override { return static_cast<int>(names.size()); }
    CStringUtf8 getCellValue(CGrid* /*grid*/, int row, const CStringUtf8& column) override {
        return column == CStringUtf8("name") ? names.at(row) : CStringUtf8("  tip  ");
    }
    ColorWord getCellBackgroundColor(CGrid* /*grid*/, int row, int /*column*/,
                                     ColorWord color) override {
        return row == 1 ? 0xFF000000 : (row == 2 ? 0x00FFFFFF : color);
    }
    bool isSortable(CGrid* /*grid*/) override { return sortable; }
    void onSortChanged(CGrid* /*grid*/, const CStringUtf8& column, bool ascending) override {
        sorts.emplace_back(column, ascending);
        std::sort(names.begin(), names.end());
        if (!ascending) {
            std::reverse(names.begin(), names.end());
        }
    }
    void onSelectionChanged(CGrid* /*grid*/, int row, int previous) override {
        selections.emplace_back(row, previous);
    }
    void onCellClicked(CGrid* /*grid*/, int row, int /*column*/) override { clicks.push_back(row); }
    std::vector<CGridCellData> getCellImages(CGrid* /*grid*/, int /*row*/,
                                             const CStringUtf8& /*column*/) override {
        return {{"chip", nullptr, ""}, {"", nullptr, "skipped"}, {"star", nullptr, "own tip"}};
    }
    void onBeforeRefresh(CGrid* /*grid*/) override { ++refreshes; }

    std::vector<CStringUtf8> names{"delta", "alpha\nbeta", "charlie", "bravo", "echo"};
    bool sortable = true;
    std::vector<std::pair<CStringUtf8, bool>> sorts;
    std::vector<std::pair<int, int>> selections;
    std::vector<int> clicks;
    int refreshes = 0;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(400, 300));
        form.createTopLevel(nullptr);
        create();
        form.formWindow()->show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    }
    void create() {
        grid.create(form.formWindow(), CPosition(0, 0, 400, 300), CFontInfo("Arial", 9.0),
                    CFontInfo("Arial", 9.0, true), 0, 11);
        ASSERT_TRUE(grid.isCreated());
        CGridColumn name;
        name.title = "Name";
        name.name = "name";
        name.width = 150;
        name.alignment = 0;
        name.bold = true;
        grid.addColumn(name);
        CGridColumn tip;
        tip.title = "Tip";
        tip.name = "tip";
        tip.width = 100;
        tip.iconsAlignment = 2;
        grid.addColumn(tip);
        CGridColumn blank;
        blank.name = "blank";
        blank.width = 100;
        grid.addColumn(blank);
    }
    QtTableDataModel* model() const { return grid.model(); }
    QHeaderView* header() const { return grid.view()->horizontalHeader(); }
    void clickSection(int section, int dx = 0, Qt::MouseButton button = Qt::LeftButton) {
        const int x = header()->sectionViewportPosition(section) +
                      (dx == 0 ? header()->sectionSize(section) / 2 : dx);
        QTest::mouseClick(header()->viewport(), button, {}, QPoint(x, header()->height() / 2));
    }

    CWidgetForm form;
    GridSink sink;
    CGrid grid{&sink};
};

TEST_F(GridTest, ModelAnswersEveryRoleFromTheSink) {
    grid.applySort();
    const QModelIndex name1 = model()->index(1, 0);
    const QModelIndex tip0 = model()->index(0, 1);
    // After the first sort the rows are: alpha\nbeta, bravo, charlie, delta, echo.
    EXPECT_EQ(name1.data(Qt::DisplayRole).toString(), QStringLiteral("bravo"));
    EXPECT_EQ(model()->index(0, 0).data().toString(), QStringLiteral("alpha beta"));
    EXPECT_EQ(tip0.data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    EXPECT_TRUE(name1.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(tip0.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(name1.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // Alpha 0 is no background whatever the other bytes; opaque black is black.
    EXPECT_FALSE(tip0.data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model()->index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(name1.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(tip0.data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(tip0.data(Qt::UserRole + 1).toList().size(), 3);
    // Rows past the sink's end are answered empty.
    EXPECT_FALSE(model()->index(5, 0).data().isValid());
    sink.names.resize(2);
    EXPECT_FALSE(model()->data(model()->index(3, 0), Qt::DisplayRole).isValid());
    grid.cellToolTips = false;
    EXPECT_EQ(tip0.data(Qt::ToolTipRole).toString(), QString());

    EXPECT_EQ(model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Tip"));
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Name"));
    EXPECT_FALSE(model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model()->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

TEST_F(GridTest, IconsResolveInTheRegistryAndLineUpRight) {
    auto chip = std::make_shared<CImage>(10, 10, 0xFF0000FF);
    auto star = std::make_shared<CImage>(10, 10, 0xFF00FF00);
    grid.addIcon({"chip", chip, "registry tip"});
    grid.addIcon({"star", star, "star tip"});
    grid.setSpaceBetweenIcons(2);
    grid.applySort();
    auto* delegate = qobject_cast<QtCustomLabelForColumnItemDelegate*>(grid.view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex cell = model()->index(0, 1);
    const std::vector<CGridCellData> icons = delegate->cellImages(cell);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].toolTip, CStringUtf8("registry tip"));
    EXPECT_EQ(icons[1].toolTip, CStringUtf8("own tip"));
    const std::vector<CGridCellData> three{icons[0], icons[1], icons[0]};
    const std::vector<QRect> rects = delegate->imageRects(three, QRect(0, 0, 100, 20), cell);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x(), 88);
    EXPECT_EQ(rects[1].x(), 76);
    EXPECT_EQ(rects[2].x(), 64);
}

// Icon tips carry player notes and server country names: markup in them shows as written.
TEST_F(GridTest, IconToolTipsShowTheirTextLiterally) {
    const char* const tips[] = {"<b>x</b>", "Trinidad & Tobago", "a < b"};
    for (const char* tip : tips) {
        grid.addIcon({"chip", std::make_shared<CImage>(10, 10, 0xFF0000FF), tip});
        grid.applySort();
        auto* delegate =
            qobject_cast<QtCustomLabelForColumnItemDelegate*>(grid.view()->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        const QModelIndex cell = model()->index(0, 1);
        QStyleOptionViewItem option;
        option.rect = grid.view()->visualRect(cell);
        const std::vector<CGridCellData> icons = delegate->cellImages(cell);
        const std::vector<QRect> rects = delegate->imageRects(icons, option.rect, cell);
        ASSERT_FALSE(rects.empty());
        QWidget* viewport = grid.view()->viewport();
        const QPoint at = rects[0].center();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        ASSERT_TRUE(delegate->helpEvent(&help, grid.view(), option, cell));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::text().isEmpty(); }, 5000));
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), QString::fromUtf8(tip));
        QToolTip::hideText();
    }
}

// The pointer resting below the last row asks for a tip where there is no cell: none shows,
// and nothing fails.
TEST_F(GridTest, ATipAskedForBelowTheRowsFindsNoCell) {
    grid.applySort();
    QWidget* viewport = grid.view()->viewport();
    const QPoint below(5, viewport->height() - 2);
    ASSERT_FALSE(grid.view()->indexAt(below).isValid());
    QHelpEvent help(QEvent::ToolTip, below, viewport->mapToGlobal(below));
    EXPECT_NO_THROW(QApplication::sendEvent(viewport, &help));
    EXPECT_TRUE(QToolTip::text().isEmpty());
}

// A grid that keeps its column widths: the last column is as wide as given, not stretched
// over the rest of the view, and the sections cannot be dragged.
TEST(GridColumnsTest, KeptColumnWidthsDoNotStretch) {
    for (const bool keep : {false, true}) {
        CWidgetForm form;
        form.setOriginalSize(CSize(400, 160));
        form.createTopLevel(nullptr);
        GridSink sink;
        CGrid grid(&sink);
        grid.keepColumnsWidth = keep;
        grid.oddRowColor = 0xFF38302A;
        grid.oddRowColorSet = true;
        grid.evenRowColor = 0xFF29231E;
        grid.evenRowColorSet = true;
        grid.create(form.formWindow(), CPosition(0, 0, 400, 160), CFontInfo("Arial", 9.0),
                    CFontInfo("Arial", 9.0, true), 0, 11);
        for (const char* name : {"name", "tip"}) {
            CGridColumn column;
            column.title = name;
            column.name = name;
            column.width = 120;
            column.textColor = 0xFFEFECE8;
            grid.addColumn(column);
        }
        grid.applySort();
        form.formWindow()->show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
        QHeaderView* header = grid.view()->horizontalHeader();
        EXPECT_EQ(header->sectionSize(0), 120) << keep;
        if (keep) {
            EXPECT_EQ(header->sectionSize(1), 120);
            EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Fixed);
            test::saveScreenshot(grid.view()->grab().toImage(),
                                 QStringLiteral("grid_kept_column_widths.png"));
        } else {
            EXPECT_GT(header->sectionSize(1), 120);  // the last column fills the view
        }
        form.formWindow()->show(false);
    }
}

TEST_F(GridTest, OneSortPerHeaderClick) {
    EXPECT_EQ(grid.sortColumn(), CStringUtf8("name"));  // the first column added
    grid.applySort();
    ASSERT_EQ(sink.sorts.size(), 1u);
    sink.sorts.clear();

    clickSection(1);
    ASSERT_EQ(sink.sorts.size(), 1u);
    EXPECT_EQ(sink.sorts[0], std::make_pair(CStringUtf8("tip"), true));
    clickSection(1);
    ASSERT_EQ(sink.sorts.size(), 2u);
    EXPECT_EQ(sink.sorts[1], std::make_pair(CStringUtf8("tip"), false));
    clickSection(0);
    ASSERT_EQ(sink.sorts.size(), 3u);
    EXPECT_EQ(sink.sorts[2], std::make_pair(CStringUtf8("name"), true));

    // Near an edge, with the right button, or on a column without a title: no sort.
    clickSection(1, 2);
    clickSection(1, 0, Qt::RightButton);
    clickSection(2);
    EXPECT_EQ(sink.sorts.size(), 3u);
    EXPECT_EQ(grid.sortColumn(), CStringUtf8("name"));
    EXPECT_EQ(header()->sortIndicatorSection(), 0);
}

TEST_F(GridTest, UnsortableSinkOnlyRefreshes) {
    sink.sortable = false;
    grid.applySort();
    grid.setSortColumn("tip", false);
    clickSection(1);
    EXPECT_TRUE(sink.sorts.empty());
    EXPECT_GE(sink.refreshes, 2);
}

// A form resized by the player scales a grid's rows, header, cell and header fonts and columns
// at once, truncating row heights and column widths, and only by the rules that ask for it; made
// smaller again, the header's titles come back to the skin's size (they stayed large).
TEST_F(GridTest, FormResizeScalesRowsHeaderFontAndColumns) {
    struct Case {
        const char* what;
        CScalingInfo gridRule;
        int fontMode;
        int row, header, first, second;
        double font;
    };
    // A quarter larger: 37.5-pixel rows and 187.5-pixel columns are cut down.
    const Case cases[] = {
        {"ratio everywhere", CScalingInfo(2, 2, 2, 2), 2, 37, 30, 187, 125, 11.0},
        {"no font rule", CScalingInfo(2, 2, 2, 2), 0, 37, 24, 187, 125, 9.0},
        {"grid shifted, font scaled", CScalingInfo(0, 0, 1, 1), 2, 30, 30, 150, 100, 11.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.setScaling(c.gridRule);
        grid.setPosition(CPosition(0, 0, 400, 300));
        CFontInfo font("Arial", 9.0);
        font.setScaling(CScalingInfo(0, 0, 0, c.fontMode));
        grid.setFont(font);
        // The skin gives the header's font no rule of its own: it follows the cells'.
        grid.setHeaderFont(CFontInfo("Arial", 9.0, true));
        grid.setRowHeight(30);
        grid.setHeaderHeight(24);
        grid.resizeSection(0, 150);
        grid.resizeSection(1, 100);

        form.onResized(CSize(400, 300), CSize(500, 375));
        EXPECT_EQ(grid.position().size(), CSize(500, 375));
        EXPECT_EQ(grid.rowHeight(), c.row);
        EXPECT_EQ(grid.headerHeight(), c.header);
        EXPECT_EQ(grid.sectionWidth(0), c.first);
        EXPECT_EQ(grid.sectionWidth(1), c.second);
        EXPECT_DOUBLE_EQ(grid.font().size(), c.font);
        EXPECT_DOUBLE_EQ(grid.headerFont().size(), c.font);
        EXPECT_EQ(grid.headerFont().qfont().pixelSize(), grid.header()->font().pixelSize());

        form.onResized(CSize(500, 375), CSize(400, 300));
        EXPECT_DOUBLE_EQ(grid.headerFont().size(), 9.0);
        EXPECT_TRUE(grid.headerFont().bold());
    }
}

TEST_F(GridTest, DefaultRowHeightFollowsTheFontUnlessTheSkinSetsOne) {
    struct Case {
        double points;
        int configured;
        int row;
    };
    // Pixel size (points x 96 / 72, truncated) plus half the point size, truncated.
    const Case cases[] = {
        {9.0, 0, 12 + 4}, {10.0, 0, 13 + 5}, {20.0, 0, 26 + 10}, {11.0, 0, 14 + 5}, {20.0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        grid.setRowHeight(c.configured);
        if (c.configured == 0) {
            grid.applyRowHeight(7);
        }
        grid.setFont(CFontInfo("Arial", c.points));
        EXPECT_EQ(grid.rowHeight(), c.configured > 0 ? c.configured : c.row);
    }
}

TEST_F(GridTest, SettersRaiseNoEventUserClickRaisesOne) {
    grid.applySort();
    sink.selections.clear();
    grid.selectRow(2);
    grid.selectRow(2);
    grid.scrollToRow(4);
    grid.clearSelection();
    grid.clearSelection();
    EXPECT_TRUE(sink.selections.empty());
    EXPECT_EQ(grid.selectedRow(), -1);

    const QRect cell = grid.view()->visualRect(model()->index(3, 0));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(sink.selections, (std::vector<std::pair<int, int>>{{3, -1}}));
    EXPECT_EQ(sink.clicks, std::vector<int>{3});
}

// A list of more rows than it shows: End reaches its last row, shown, and Home its first,
// from a chosen row as from none.
TEST_F(GridTest, EndAndHomeGoToTheLastAndTheFirstRow) {
    for (int i = 0; i < 40; ++i)
        sink.names.push_back(CStringUtf8(QString("table %1").arg(i).toUtf8().constData()));
    grid.applySort();
    QTableView* view = grid.view();
    const int last = static_cast<int>(sink.names.size()) - 1;
    ASSERT_GT(view->verticalHeader()->length(), view->viewport()->height());
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "from a chosen row" : "from none");
        if (chosen)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(model()->index(1, 0)).center());
        else
            grid.clearSelection();
        QTest::keyClick(view, Qt::Key_End);
        EXPECT_EQ(view->currentIndex().row(), last);
        EXPECT_EQ(grid.selectedRow(), last);
        const QRect row = view->visualRect(model()->index(last, 0));
        EXPECT_TRUE(row.top() >= 0 && row.bottom() < view->viewport()->height())
            << row.top() << " in " << view->viewport()->height();
        QTest::keyClick(view, Qt::Key_Home);
        EXPECT_EQ(grid.selectedRow(), 0);
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    }
}

TEST_F(GridTest, RefreshClampsAndReportsTheSelection) {
    grid.applySort();
    grid.selectRow(4);
    ASSERT_EQ(grid.selectedRow(), 4);
    sink.selections.clear();
    sink.names.resize(3);
    grid.applySort();
    EXPECT_EQ(grid.selectedRow(), 2);
    EXPECT_EQ(sink.selections.back(), std::make_pair(2, -1));
    sink.names.clear();
    grid.applySort();
    EXPECT_EQ(sink.selections.back(), std::make_pair(-1, -1));
}

TEST_F(GridTest, RecreationSelectsTheRowAtTheNextRefresh) {
    grid.applySort();
    grid.selectRow(3);
    grid.setHeaderHeight(30);
    create();  // a layout rebuild: the skin binding adds the columns again
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_EQ(grid.headerHeight(), 30);
    sink.selections.clear();
    grid.applySort();
    EXPECT_EQ(grid.selectedRow(), 3);
    EXPECT_EQ(sink.selections, (std::vector<std::pair<int, int>>{{3, -1}}));
}

TEST_F(GridTest, ColumnsAddedAfterCreationHaveTheirSectionsBeforeAnyRefresh) {
    // The skin binding adds the columns to a created grid; the header must not wait for the
    // first refresh to know them.
    ASSERT_EQ(header()->count(), 3);
    EXPECT_EQ(header()->sectionSize(0), 150);
    EXPECT_EQ(header()->sectionSize(1), 100);
    EXPECT_EQ(header()->sectionSize(2), 400 - 250) << "the last one fills the rest";
}

TEST_F(GridTest, HeaderHeightAndPaddingStyle) {
    const int before = grid.headerHeight();
    CFontInfo big("Arial", 9.0);
    grid.setHeaderFont(big);
    grid.applyHeaderHeight(grid.headerFont().qfont().pixelSize() - 1);
    EXPECT_EQ(grid.headerHeight(), before);
    EXPECT_TRUE(header()->styleSheet().contains(QStringLiteral("padding-left: 5px")));
    grid.setHeaderTextPadding(-1);
    EXPECT_TRUE(header()->styleSheet().isEmpty());
    grid.headerBackground = CImage(20, 20, 0xFF332211);
    grid.setHeaderTextPadding(3);
    EXPECT_TRUE(header()->styleSheet().startsWith(QStringLiteral("*#") + header()->objectName() +
                                                  QStringLiteral("::section")));
    EXPECT_TRUE(header()->styleSheet().endsWith(QStringLiteral("{ background: #FF112233; }")));
}

}  // namespace

// A sorted column's title and its mark stay inside the section and apart, whatever the title's
// width and the header's alignment: a narrow centred "Players" column once drew its mark over
// the next column's title.
TEST(SortedHeaderLayout, TheMarkStaysInItsSectionAndOffTheTitle) {
    const QRect section(100, 0, 70, 24);
    const int mark = 10;
    for (const int alignment : {0, 1, 2, 3}) {
        for (const int width : {0, 12, 40, 48, 50, 70, 200}) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", title " << width);
            const CSortedHeaderLayout layout = layoutSortedHeader(section, width, mark, alignment);
            EXPECT_GE(layout.markLeft, section.left());
            EXPECT_LE(layout.markLeft + mark, section.left() + section.width());
            EXPECT_GE(layout.text.left(), section.left());
            EXPECT_LE(layout.text.left() + layout.textWidth, section.left() + section.width());
            EXPECT_LE(layout.textWidth, width);
            const bool apart = layout.markLeft >= layout.text.left() + layout.textWidth ||
                               layout.markLeft + mark <= layout.text.left();
            EXPECT_TRUE(apart) << layout.markLeft << " " << layout.text.left();
            if (width + 2 * mark <= section.width())
                EXPECT_EQ(layout.textWidth, width) << "a title with room is not cut";
        }
    }
}

// A styled header draws its sort mark above the title: a title that fills its column is drawn
// whole beside the mark (Qt may move it aside), and the mark shows above it.
TEST_F(GridTest, AStyledHeadersSortMarkLiesOffTheTitle) {
    auto gradient = std::make_unique<CLinearGradient>(CPoint(0, 0), CPoint(0, 1));
    gradient->addStop(0, 0x3A, 0x42, 0x4C, 0xFF);
    gradient->addStop(1, 0x2A, 0x30, 0x38, 0xFF);
    grid.setHeaderGradient(std::move(gradient));
    grid.setHeaderHeight(22);
    ASSERT_TRUE(grid.applyHeaderSectionStyle());
    clickSection(1);
    ASSERT_EQ(header()->sortIndicatorSection(), 1);
    const int title = header()->fontMetrics().horizontalAdvance(QStringLiteral("Tip"));
    header()->resizeSection(1, title + 6);
    const QRect section(header()->sectionViewportPosition(1), 0, header()->sectionSize(1),
                        header()->height());
    const auto grab = [&] {
        QCoreApplication::processEvents();
        return header()->viewport()->grab(section).toImage();
    };
    const QImage sorted = grab();
    grid.setSortIndicatorShown(false);
    const QImage unsorted = grab();
    ASSERT_EQ(unsorted.size(), sorted.size());
    // The title: the pixels unlike the header's own at the section's left edge, row by row.
    const auto titleOf = [](const QImage& image) {
        QRect found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixel(x, y) != image.pixel(2, y))
                    found |= QRect(x, y, 1, 1);
        return found;
    };
    const QRect text = titleOf(unsorted);
    ASSERT_FALSE(text.isEmpty());
    // Sorted, the title's rows hold the same title, maybe moved sideways, and nothing else.
    bool whole = false;
    for (int dx = -text.left(); dx < sorted.width() - text.right() && !whole; ++dx) {
        whole = true;
        for (int y = text.top(); y <= text.bottom() && whole; ++y)
            for (int x = 2; x < sorted.width() - 2 && whole; ++x) {
                const int from = x - dx;
                const QRgb expected = from >= text.left() && from <= text.right()
                                          ? unsorted.pixel(from, y)
                                          : unsorted.pixel(2, y);
                whole = sorted.pixel(x, y) == expected;
            }
    }
    EXPECT_TRUE(whole) << "the mark lies over the title's rows";
    const QRect mark = titleOf(sorted.copy(0, 0, sorted.width(), text.top()));
    EXPECT_FALSE(mark.isEmpty()) << "no mark above the title";
}

// Cell painting: a column's background picture fills that column only, the other columns keep
// the sink's colour and the row colours; the current cell shows its focus frame, only while
// the grid draws focus.
TEST_F(GridTest, ColumnPicturesStayInTheirColumnAndTheFocusFrameFollowsTheFlag) {
    grid.oddRowColor = 0xFF00FF00;  // green
    grid.oddRowColorSet = true;
    grid.evenRowColor = 0xFFFF0000;  // blue
    grid.evenRowColorSet = true;
    grid.setColumnBackground(1, std::make_shared<CImage>(10, 10, 0xFF0000FF));  // red
    auto* delegate = qobject_cast<QtCustomLabelForColumnItemDelegate*>(grid.view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const auto paintCell = [&](int row, int column, QStyle::State extra) {
        QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x12, 0x34, 0x56));
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(grid.view());
        option.widget = grid.view();
        option.rect = image.rect();
        // Only the state given: the view's own focus would frame every cell.
        option.state &= ~QStyle::State_HasFocus;
        option.state |= QStyle::State_Active | extra;
        delegate->paint(&painter, option, model()->index(row, column));
        painter.end();
        return image;
    };
    // Sampled at the right end of the cell, clear of the text.
    const struct {
        int row;
        int column;
        QColor expected;
    } cases[] = {
        {0, 0, Qt::blue},   // even row colour beside the pictured column
        {3, 0, Qt::green},  // odd row colour
        {1, 2, Qt::black},  // the sink's own colour wins over the row colour
        {0, 1, Qt::red},    // the picture in its own column
        {3, 1, Qt::red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QColor(paintCell(c.row, c.column, {}).pixel(97, 10)), c.expected)
            << "row " << c.row << " column " << c.column;
    }

    const QImage plain = paintCell(0, 0, {});
    EXPECT_NE(paintCell(0, 0, QStyle::State_HasFocus), plain) << "no focus frame";
    grid.drawFocus = false;
    EXPECT_EQ(paintCell(0, 0, QStyle::State_HasFocus), plain) << "a frame despite draw-focus off";

    // As a player sees it: the current cell of the focused grid framed, the row selected.
    grid.drawFocus = true;
    grid.applySort();
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(model()->index(2, 1));
    test::saveScreenshot(grid.view()->grab().toImage(), QStringLiteral("grid_focus_frame.png"));
}

namespace {

// The parts of a widget its paints covered.
struct PaintRecorder : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

}  // namespace

TEST_F(GridTest, RowsRefreshedInPlaceRepaintOnlyTheChangedRowsInView) {
    sink.names.clear();
    for (int i = 0; i < 60; ++i)
        sink.names.push_back(CStringUtf8("row ") + CStringUtf8::fromInt32(i));
    grid.applySort();
    QWidget* viewport = grid.view()->viewport();
    const auto band = [&](int row) {
        const QRect cell = grid.view()->visualRect(model()->index(row, 0));
        return QRect(0, cell.top(), viewport->width(), cell.height());
    };
    ASSERT_GT(band(55).top(), viewport->height()) << "row 55 must lie out of view";
    PaintRecorder recorder;
    viewport->installEventFilter(&recorder);
    // What a refresh painted, told apart by a one-pixel mark in row 3 painted after it: the
    // paints before it have all come once the mark has been painted.
    const QRect mark(1, band(3).center().y(), 1, 1);
    const auto paintMark = [&] {
        viewport->update(mark);
        return QTest::qWaitFor([&] { return recorder.painted.contains(mark); }, 5000);
    };
    const auto paintedBy = [&](const std::function<void()>& refresh) {
        EXPECT_TRUE(paintMark());
        recorder.painted = QRegion();
        refresh();
        EXPECT_TRUE(paintMark());
        return recorder.painted - QRegion(mark);
    };
    paintedBy([] {});  // the list's reset lays out and repaints every row first
    struct Case {
        const char* what;
        std::vector<int> changed;
        std::vector<int> repainted;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"a row out of view", {55}, {}},
        {"a row in view", {1}, {1}},
        {"rows in and out of view, and one past the end", {2, 55, 60}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.selections.clear();
        const QRegion painted = paintedBy([&] { model()->refreshRows(c.changed); });
        QRegion expected;
        for (const int row : c.repainted)
            expected += band(row);
        EXPECT_TRUE((painted - expected).isEmpty()) << "painted outside the changed rows";
        for (const int row : c.repainted)
            EXPECT_TRUE(painted.intersects(band(row))) << "row " << row << " not repainted";
        // The sink hears of it as of any refresh.
        EXPECT_EQ(sink.selections.size(), 1u);
    }
    // Every row changed: all of the view is drawn again.
    const QRegion all = paintedBy([&] { model()->refreshRows(); });
    EXPECT_TRUE(all.intersects(band(0)) && all.intersects(band(2)));
}

// The header row past its last section, above where the scroll bar lies, is drawn in the
// header's ground, with the rows in view and with more rows than fit.
TEST(GridHeaderCornerTest, TheHeaderRowsEndIsTheHeadersGround) {
    for (const int rows : {3, 40}) {
        CWidgetForm form;
        form.setOriginalSize(CSize(400, 200));
        form.createTopLevel(nullptr);
        GridSink sink;
        sink.names.assign(static_cast<std::size_t>(rows), CStringUtf8("row"));
        CGrid grid(&sink);
        grid.backgroundColor = 0xFF1E2329;
        grid.backgroundColorSet = true;
        auto gradient = std::make_unique<CLinearGradient>(CPoint(0, 0), CPoint(0, 1));
        gradient->addStop(0, 0x3A, 0x42, 0x4C, 0xFF);
        gradient->addStop(1, 0x2A, 0x30, 0x38, 0xFF);
        grid.setHeaderGradient(std::move(gradient));
        grid.create(form.formWindow(), CPosition(0, 0, 400, 200), CFontInfo("Arial", 9.0),
                    CFontInfo("Arial", 9.0, true), 0, 11);
        for (const char* name : {"name", "tip"}) {
            CGridColumn column;
            column.title = name;
            column.name = name;
            column.width = 120;
            grid.addColumn(column);
        }
        ASSERT_TRUE(grid.applyHeaderSectionStyle());
        grid.setHeaderHeight(22);
        // As the lobby's lists whose last column holds the rows' buttons.
        grid.view()->horizontalHeader()->setStretchLastSection(false);
        grid.applySort();
        form.formWindow()->show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.view()->verticalScrollBar()->isVisible(), rows > 5) << rows;
        const QImage image = grid.view()->grab().toImage();
        test::saveScreenshot(image, QStringLiteral("grid_header_corner_%1.png").arg(rows));
        const int height = grid.view()->horizontalHeader()->height();
        // The first section's ground left of its title, line by line down the header.
        for (int y = 1; y < height - 1; ++y) {
            const QRgb ground = image.pixel(4, y);
            for (const int x : {250, image.width() - 8, image.width() - 1}) {
                EXPECT_EQ(QColor(image.pixel(x, y)), QColor(ground))
                    << rows << " rows, at " << x << "," << y;
            }
        }
        form.formWindow()->show(false);
    }
}
