// Touch list: row geometry, cell reuse across reloads, styles, and a selection
// reported to the owner once per change.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "controls/form/WidgetForm.h"
#include "controls/touchlist/QtTouchedListView.h"
#include "controls/touchlist/TouchedListView.h"

using namespace Zevaz::scl;

namespace {

struct ListSink : ITouchedListViewEvents {
    int getItemCount(ITouchedListView* /*view*/) override { return items; }
    int getColumnCount(ITouchedListView* /*view*/) override { return columns; }
    CStringUtf8 getCellStyle(ITouchedListView* /*view*/, int row, int /*column*/) override {
        return row == 1 ? CStringUtf8("tall") : CStringUtf8("plain");
    }
    void prepareCell(ITouchedListView* /*view*/, int row, int column, bool /*selected*/,
                     CTouchedListViewCellData& cell) override {
        ++prepared;
        cell.leftText = CStringUtf8(std::to_string(row * 10 + column).c_str());
    }
    void onSelectionChanged(ITouchedListView* /*view*/, int row, int column) override {
        selections.emplace_back(row, column);
    }
    void onCellClicked(ITouchedListView* /*view*/, int row, int column,
                       const CPoint& point) override {
        clicks.emplace_back(row, column);
        lastPoint = point;
    }
    int items = 7;
    int columns = 3;
    int prepared = 0;
    std::vector<std::pair<int, int>> selections;
    std::vector<std::pair<int, int>> clicks;
    CPoint lastPoint;
};

using Pairs = std::vector<std::pair<int, int>>;

class TouchListTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(600, 400));
        form.createTopLevel(nullptr);
        CTouchedListCellStyle& plain = list.styleByName("plain");
        plain.cellWidth = 200;
        plain.cellHeight = 40;
        CTouchedListCellStyle& tall = list.styleByName("tall");
        tall.cellWidth = 200;
        tall.cellHeight = 60;
        list.createControl(form.formWindow(), CPosition(0, 0, 500, 300), CFontInfo("Arial", 9.0), 0,
                           4);
        ASSERT_TRUE(list.isCreated());
    }
    QtTouchedListView* view() const { return list.view(); }
    QtTouchedListViewCell* cell(int index) const {
        for (QtTouchedListViewCell* c : view()->cells()) {
            if (c->index() == index) {
                return c;
            }
        }
        return nullptr;
    }
    QPoint pointIn(int index, QPointF at) const {
        return view()->mapFromScene(cell(index)->mapToScene(at));
    }
    void wheel(int delta) {
        QWheelEvent event(QPointF(50, 50), view()->viewport()->mapToGlobal(QPoint(50, 50)),
                          QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &event);
    }

    CWidgetForm form;
    ListSink sink;
    CWidgetTouchedListView list{&sink, false};
};

TEST(TouchListStyles, DefaultStyleIsRenamedOnceThenStylesAreAdded) {
    ListSink sink;
    CWidgetTouchedListView list(&sink, false);
    ASSERT_EQ(list.styleNames().size(), 1u);
    list.styleByName("first").cellHeight = 10;
    EXPECT_EQ(list.styleNames(), std::vector<CStringUtf8>{"first"});
    list.styleByName("second");
    EXPECT_EQ(list.styleNames(), (std::vector<CStringUtf8>{"first", "second"}));
    EXPECT_EQ(list.findStyle("unknown").cellHeight, 10);  // the default style, nothing added
    EXPECT_EQ(list.styleNames().size(), 2u);
    list.reloadAll();  // not created: nothing happens
    list.clearSelectionNow();
    EXPECT_EQ(sink.prepared, 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_NE(ITouchedListView::create(1, &sink, false), nullptr);
    EXPECT_EQ(ITouchedListView::create(2, &sink, false), nullptr);
    EXPECT_NE(ITouchedListView::create(0, &sink, false), nullptr);
}

TEST_F(TouchListTest, RowsColumnsAndSqueezedWidths) {
    ASSERT_EQ(view()->rowCount(), 3);  // seven items in three columns
    EXPECT_EQ(view()->rowTop(1), 40);
    EXPECT_EQ(view()->rowTop(2), 100);  // row 1 has the tall style
    EXPECT_EQ(view()->contentHeight(), 140);
    QtTouchedListViewCell* c4 = cell(4);
    ASSERT_NE(c4, nullptr);
    // 500 pixels for three 200-pixel columns: 166, 166 and the remaining 168.
    EXPECT_EQ(c4->pos(), QPointF(166, 40));
    EXPECT_EQ(c4->cellWidth(0), 166);
    EXPECT_EQ(c4->cellWidth(2), 168);
    EXPECT_EQ(c4->cellData().leftText, CStringUtf8("11"));  // row 1, column 1

    sink.columns = 0;  // below 1 counts as 1
    list.reloadAll();
    EXPECT_EQ(view()->columns(), 1);
    EXPECT_EQ(view()->rowCount(), 7);
}

TEST_F(TouchListTest, ReloadReusesCellsAndDeletesOnlyTheSurplus) {
    std::vector<QtTouchedListViewCell*> before = view()->cells();
    ASSERT_EQ(before.size(), 7u);
    QPointer<QtTouchedListViewCell> kept = before[2];
    QPointer<QtTouchedListViewCell> dropped = before[6];
    sink.items = 4;
    list.reloadAll();
    EXPECT_EQ(view()->cells().size(), 4u);
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(dropped.isNull());
    sink.items = 9;
    list.reloadFrom(2);
    const std::vector<QtTouchedListViewCell*> after = view()->cells();
    ASSERT_EQ(after.size(), 9u);
    EXPECT_EQ(after[2], kept.data());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(after[i]->index(), i);
    }
}

TEST_F(TouchListTest, SettersRaiseNoEventTapReportsOnce) {
    list.setSelectedIndex(5);
    EXPECT_EQ(list.selectedIndex(), 5);
    EXPECT_TRUE(cell(5)->isSelected());
    list.setSelectedIndex(1);
    EXPECT_FALSE(cell(5)->isSelected());
    EXPECT_TRUE(sink.selections.empty());

    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    const QPoint at = pointIn(4, QPointF(10, 12));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sink.selections, (Pairs{{1, 1}}));
    EXPECT_EQ(sink.clicks, (Pairs{{1, 1}}));
    EXPECT_EQ(sink.lastPoint, CPoint(10, 12));
    EXPECT_EQ(list.selectedIndex(), 4);
    // Tapping the selected item again clicks but reports no selection.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sink.selections.size(), 1u);
    EXPECT_EQ(sink.clicks.size(), 2u);

    // A drag of 10 pixels is no tap, and the selection stays.
    const QPoint other = pointIn(0, QPointF(20, 10));
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, other);
    QMouseEvent move(QEvent::MouseMove, other + QPoint(0, 12), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, other + QPoint(0, 12));
    EXPECT_EQ(sink.clicks.size(), 2u);
    EXPECT_EQ(sink.selections.size(), 1u);
    EXPECT_EQ(list.selectedIndex(), 4);
    EXPECT_TRUE(cell(4)->isSelected());
}

TEST_F(TouchListTest, ClearingReportsOnlyARealChange) {
    list.clearSelectionNow();  // nothing selected: nothing reported
    EXPECT_TRUE(sink.selections.empty());
    list.setSelectedIndex(5);
    list.clearSelectionNow();
    EXPECT_EQ(sink.selections, (Pairs{{-1, -1}}));
    EXPECT_FALSE(cell(5)->isSelected());

    // A fade that hands over to another index selects it without a report.
    list.setSelectedIndex(5);
    list.clearSelectionAnimated(3);
    EXPECT_EQ(list.selectedIndex(), -1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return list.selectedIndex() == 3; }, 3000));
    EXPECT_EQ(sink.selections.size(), 1u);
    EXPECT_TRUE(cell(3)->isSelected());
    EXPECT_DOUBLE_EQ(cell(5)->selectionOpacity(), 1.0);
    list.clearSelectionNow();
    EXPECT_EQ(sink.selections.size(), 2u);
}

TEST_F(TouchListTest, WheelStepsStopAtTheEnds) {
    sink.items = 30;
    sink.columns = 1;
    list.reloadAll();
    QtTouchedListViewPort* port = view()->listObject()->port();
    wheel(-120);
    EXPECT_EQ(port->y(), -30);
    wheel(-3);
    EXPECT_EQ(port->y(), -33);
    wheel(120);
    EXPECT_EQ(port->y(), -3);
    wheel(120);
    EXPECT_EQ(port->y(), 0);  // never past the start
    wheel(-40000);
    EXPECT_EQ(port->y(), view()->height() - view()->contentHeight());  // nor past the end
    list.scrollToStart();
    EXPECT_EQ(port->y(), 0);
}

}  // namespace
