// Touch list: row geometry, cell reuse across reloads, styles, and a selection
// reported to the owner once per change.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>

#include "controls/button/Button.h"
#include "controls/form/WidgetForm.h"
#include "controls/touchlist/QtTouchedListView.h"
#include "controls/touchlist/TouchedListView.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;

namespace vztest::touchlist {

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
        CTouchedListViewCellStyle& plain = list.styleByName("plain");
        plain.cellWidth = 200;
        plain.cellHeight = 40;
        CTouchedListViewCellStyle& tall = list.styleByName("tall");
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

// The header row paints what the sink puts in its record: the skin's colour where there is
// no picture, and the text in the header text's place, font and the sink's colour.
TEST(TouchListHeader, PaintsTheRecordsColourAndText) {
    struct HeaderSink : ListSink {
        bool hasHeader(ITouchedListView* /*view*/) override { return true; }
        void prepareHeaderCell(ITouchedListView* /*view*/, int column,
                               CTouchedListViewHeaderCellData& cell) override {
            startColors.push_back(cell.color);
            startTextColors.push_back(cell.textColor);
            cell.text = column == 0 ? "Hand" : "Points";
            if (column == 1) {
                cell.textColor = 0xFF00A9F2;  // amber
            }
        }
        std::vector<ColorWord> startColors;
        std::vector<ColorWord> startTextColors;
    } sink;
    sink.columns = 2;
    sink.items = 3;
    CWidgetForm form;
    form.setOriginalSize(CSize(400, 200));
    form.createTopLevel(nullptr);
    CWidgetTouchedListView list(&sink, false);
    CTouchedListViewCellStyle& style = list.styleByName("plain");
    style.cellWidth = 200;
    style.cellHeight = 40;
    style.backgroundColor = 0xFF38302A;
    list.headerCellWidth = 200;
    list.headerCellHeight = 32;
    list.headerColor = 0xFF4C423A;
    list.headerText.position = CPosition(10, 4, 180, 24);
    list.headerText.font = CFontInfo("Arial", 12.0, true);
    list.headerText.font.setColor(0xFFEFECE8);
    list.createControl(form.formWindow(), CPosition(0, 0, 400, 200), CFontInfo("Arial", 9.0), 0, 4);
    ASSERT_TRUE(list.isCreated());
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    const QImage grab = list.view()->grab().toImage();
    test::saveScreenshot(grab, QStringLiteral("touchlist_header.png"));
    ASSERT_FALSE(sink.startColors.empty());
    EXPECT_EQ(sink.startColors.front(), 0xFF4C423Au);
    EXPECT_EQ(sink.startTextColors.front(), 0xFFEFECE8u);
    EXPECT_EQ(QColor(grab.pixel(195, 2)), QColor(0x3A, 0x42, 0x4C));  // the header colour
    const auto hasColour = [&grab](QRect area, QColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c(grab.pixel(x, y));
                if (std::abs(c.red() - colour.red()) < 24 &&
                    std::abs(c.green() - colour.green()) < 24 &&
                    std::abs(c.blue() - colour.blue()) < 24) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(hasColour(QRect(10, 4, 180, 24), QColor(0xE8, 0xEC, 0xEF)));   // "Hand"
    EXPECT_TRUE(hasColour(QRect(210, 4, 180, 24), QColor(0xF2, 0xA9, 0x00)));  // "Points"
    EXPECT_FALSE(hasColour(QRect(210, 4, 180, 24), QColor(0xE8, 0xEC, 0xEF)));
    form.formWindow()->show(false);
}

// A form with a button for a list's cell to embed.
struct FormWithAButton {
    FormWithAButton() {
        form.setOriginalSize(CSize(300, 200));
        form.createTopLevel(nullptr);
        button.createControl(form.formWindow(), CPosition(5, 5, 60, 20), "Sit",
                             CFontInfo("Arial", 9), 0, 9);
    }
    CWidgetForm form;
    CWidgetButton button{nullptr, false, false};
};

// A cell shows the control the sink hands it, centred on the style's control centre (or in
// the cell) at the size it first had; a rebind without it gives the widget back, alive.
TEST(TouchListEmbedding, CellsShowTheSinksControlAndGiveItBack) {
    struct EmbeddingSink : ListSink {
        void prepareCell(ITouchedListView* view, int row, int column, bool selected,
                         CTouchedListViewCellData& cell) override {
            ListSink::prepareCell(view, row, column, selected, cell);
            if (row == 0 && lend != nullptr) {
                cell.control = lend;
            }
        }
        CStringUtf8 getCellStyle(ITouchedListView* /*view*/, int row, int /*column*/) override {
            return row == 0 ? firstStyle : CStringUtf8("plain");
        }
        IWindow* lend = nullptr;
        CStringUtf8 firstStyle = "plain";
    } sink;
    sink.columns = 1;
    sink.items = 2;
    FormWithAButton host;
    CWidgetForm& form = host.form;
    CWidgetButton& button = host.button;
    ASSERT_TRUE(button.isCreated());
    QPointer<QWidget> widget = button.qtWidget();
    sink.lend = &button;
    CWidgetTouchedListView list(&sink, false);
    CTouchedListViewCellStyle& plain = list.styleByName("plain");
    plain.cellWidth = 200;
    plain.cellHeight = 40;
    list.createControl(form.formWindow(), CPosition(0, 0, 200, 120), CFontInfo("Arial", 9.0), 0, 4);
    ASSERT_TRUE(list.isCreated());
    const auto cellAt = [&list](int index) -> QtTouchedListViewCell* {
        for (QtTouchedListViewCell* c : list.view()->cells()) {
            if (c->index() == index) {
                return c;
            }
        }
        return nullptr;
    };
    QtTouchedListViewCell* first = cellAt(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->embeddedProxy(), nullptr);
    EXPECT_EQ(first->embeddedProxy()->widget(), widget.data());
    EXPECT_EQ(first->embeddedProxy()->geometry().toRect(), QRect(70, 10, 60, 20));
    EXPECT_EQ(widget->property("sclOriginalSize").toSize(), QSize(60, 20));

    // Another style puts controls around (150, 20): a rebind moves the control there.
    CTouchedListViewCellStyle& centred = list.styleByName("centred");
    centred.cellWidth = 200;
    centred.cellHeight = 40;
    centred.controlCentre = CPoint(150, 20);
    sink.firstStyle = "centred";
    sink.lend = nullptr;
    list.reloadAll();
    EXPECT_EQ(cellAt(0)->embeddedProxy(), nullptr);
    ASSERT_FALSE(widget.isNull()) << "the lent widget is given back, not deleted";
    EXPECT_TRUE(widget->isHidden());
    EXPECT_EQ(widget->parentWidget(), nullptr);
    sink.lend = &button;
    list.reloadAll();
    ASSERT_NE(cellAt(0)->embeddedProxy(), nullptr);
    EXPECT_EQ(cellAt(0)->embeddedProxy()->geometry().toRect(), QRect(120, 10, 60, 20));
    list.destroyWindow();
    EXPECT_FALSE(widget.isNull()) << "the list's end gives the widget back too";
}

// A press on a control that a cell embeds belongs to that control: the scroller stops, so
// the list does not move under a drag that starts there; elsewhere the same drag moves it.
TEST(TouchListEmbedding, APressOnAnEmbeddedControlStopsTheScroller) {
    struct EmbeddingSink : ListSink {
        void prepareCell(ITouchedListView* view, int row, int column, bool selected,
                         CTouchedListViewCellData& cell) override {
            ListSink::prepareCell(view, row, column, selected, cell);
            if (row == 0) {
                cell.control = lend;
            }
        }
        IWindow* lend = nullptr;
    } sink;
    sink.columns = 1;
    sink.items = 12;
    FormWithAButton host;
    CWidgetForm& form = host.form;
    CWidgetButton& button = host.button;
    sink.lend = &button;
    CWidgetTouchedListView list(&sink, false);
    CTouchedListViewCellStyle& plain = list.styleByName("plain");
    plain.cellWidth = 200;
    plain.cellHeight = 40;
    list.createControl(form.formWindow(), CPosition(0, 0, 200, 120), CFontInfo("Arial", 9.0), 0, 4);
    ASSERT_TRUE(list.isCreated());
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    QtTouchedListView* view = list.view();
    QtTouchedListObject* object = view->listObject();
    object->setupScroller();
    ASSERT_TRUE(QScroller::hasScroller(object));
    QScroller* scroller = QScroller::scroller(object);
    QGraphicsProxyWidget* proxy = nullptr;
    for (QtTouchedListViewCell* c : view->cells()) {
        if (c->index() == 0) {
            proxy = c->embeddedProxy();
        }
    }
    ASSERT_NE(proxy, nullptr);

    // The scroller takes the press where the pointer is; the drag that follows is 100 pixels.
    const auto dragFrom = [&](const QPointF& scenePoint) {
        QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePoint)));
        const QPointF at = object->mapFromScene(scenePoint);
        scroller->handleInput(QScroller::InputPress, at, 0);
        for (int step = 1; step <= 10; ++step) {
            scroller->handleInput(QScroller::InputMove, at - QPointF(0, 10 * step), 20 * step);
            QTest::qWait(20);
        }
        const QScroller::State state = scroller->state();
        scroller->handleInput(QScroller::InputRelease, at - QPointF(0, 100), 220);
        scroller->stop();
        return state;
    };
    const QPointF onButton = proxy->mapToScene(proxy->boundingRect().center());
    ASSERT_EQ(dragFrom(onButton), QScroller::Inactive);
    EXPECT_EQ(object->port()->y(), 0);
    EXPECT_EQ(dragFrom(QPointF(20, 60)), QScroller::Dragging);  // a plain cell of row 1
    EXPECT_LT(object->port()->y(), 0);
    list.destroyWindow();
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

// A reload from a changed row with one item a row: the rows above stay; removed cells fade
// out and go, the rest slide up to their new rows; inserted ones fade in while the rest slide
// down.
TEST_F(TouchListTest, ReloadFromARowAnimatesRemovalsAndInsertions) {
    // Rows that show, for the screenshots.
    const std::pair<const char*, ColorWord> looks[] = {{"plain", 0xFF38302Au},
                                                       {"tall", 0xFF4C423Au}};
    for (const auto& [name, colour] : looks) {
        CTouchedListViewCellStyle& style = list.styleByName(name);
        style.backgroundColor = colour;
        style.backgroundRect = CPosition(0, 1, 200, style.cellHeight - 2);
        style.leftText.position = CPosition(10, 8, 180, 24);
        style.leftText.font = CFontInfo("Arial", 11.0);
        style.leftText.font.setColor(0xFFEFECE8u);
    }
    form.formWindow()->show(true);
    sink.columns = 1;
    sink.items = 5;
    list.reloadAll();
    std::vector<QPointer<QtTouchedListViewCell>> before;
    for (QtTouchedListViewCell* c : view()->cells())
        before.emplace_back(c);
    ASSERT_EQ(before.size(), 5u);
    sink.items = 3;
    list.reloadFrom(0);
    std::vector<QtTouchedListViewCell*> now = view()->cells();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], before[0].data());
    EXPECT_EQ(now[1], before[3].data());
    EXPECT_EQ(now[2], before[4].data());
    EXPECT_EQ(now[1]->index(), 1);
    EXPECT_TRUE(now[1]->isAnimating());
    EXPECT_TRUE(before[1]->isLeaving());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return before[1].isNull() && before[2].isNull() && !now[2]->isAnimating(); }, 20000));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(now[i]->y(), view()->rowTop(i)) << i;

    sink.items = 5;
    list.reloadFrom(0);
    const std::vector<QtTouchedListViewCell*> grown = view()->cells();
    ASSERT_EQ(grown.size(), 5u);
    EXPECT_EQ(grown[0], now[0]);
    EXPECT_EQ(grown[3], now[1]);
    EXPECT_EQ(grown[4], now[2]);
    EXPECT_LT(grown[1]->opacity(), 1.0);
    test::saveScreenshot(view()->grab().toImage(), QStringLiteral("touchlist_rows_inserting.png"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !grown[3]->isAnimating() && !grown[4]->isAnimating(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grown[1]->opacity() == 1.0; }, 20000));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grown[i]->index(), i);
        EXPECT_EQ(grown[i]->y(), view()->rowTop(i)) << i;
    }
    test::saveScreenshot(view()->grab().toImage(), QStringLiteral("touchlist_rows_inserted.png"));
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

// The shown selection goes while a drag moves the list and comes back when it ends; a tap
// while rows still slide into place after a reload is no click.
TEST_F(TouchListTest, DragsHideTheSelectionAndSlidingRowsTakeNoTap) {
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    list.setSelectedIndex(4);
    const QPoint from = pointIn(0, QPointF(20, 10));
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
    EXPECT_TRUE(cell(4)->isSelected());
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 12), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    EXPECT_FALSE(cell(4)->isSelected());
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, from + QPoint(0, 12));
    EXPECT_TRUE(cell(4)->isSelected());
    EXPECT_TRUE(sink.selections.empty());
    EXPECT_TRUE(sink.clicks.empty());

    sink.columns = 1;
    sink.items = 5;
    list.reloadAll();
    sink.items = 3;
    list.reloadFrom(0);
    ASSERT_TRUE(cell(1)->isAnimating());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, pointIn(0, QPointF(20, 10)));
    EXPECT_TRUE(sink.clicks.empty());
    EXPECT_TRUE(sink.selections.empty());
    EXPECT_FALSE(cell(0)->isSelected());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !cell(1)->isAnimating(); }, 20000));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, pointIn(0, QPointF(20, 10)));
    EXPECT_EQ(sink.clicks, (Pairs{{0, 0}}));
    EXPECT_EQ(sink.selections, (Pairs{{0, 0}}));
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

// Each step of a selection's fade reaches the screen as it is set: the cell's place in the
// view, wherever the list is scrolled, is painted before the step returns.
TEST_F(TouchListTest, ASelectionsFadeStepPaintsTheCellAtOnce) {
    struct PaintSpy : QObject {
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted.push_back(static_cast<QPaintEvent*>(event)->rect());
            return false;
        }
        std::vector<QRect> painted;
    } spy;
    sink.items = 30;
    list.reloadAll();
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    view()->listObject()->port()->setY(-40);
    list.setSelectedIndex(3);
    QCoreApplication::processEvents();
    QtTouchedListViewCell* selected = cell(3);
    ASSERT_NE(selected, nullptr);
    // Row 1 scrolled to the top: its first cell shows at the view's top left corner.
    const QRect onScreen(0, 0, 166, 60);
    ASSERT_EQ(view()->mapFromScene(selected->scenePos()), onScreen.topLeft());
    ASSERT_TRUE(view()->viewport()->rect().contains(onScreen));
    view()->viewport()->installEventFilter(&spy);

    selected->setSelectionOpacity(0.5);
    ASSERT_FALSE(spy.painted.empty());
    EXPECT_TRUE(spy.painted.front().contains(onScreen)) << "painted where the cell shows";
    spy.painted.clear();
    selected->setSelectionOpacity(0.5);
    EXPECT_TRUE(spy.painted.empty()) << "an unchanged opacity paints nothing";
    list.clearSelectionNow();  // back to full opacity, painted at once too
    EXPECT_FALSE(spy.painted.empty());
    EXPECT_DOUBLE_EQ(selected->selectionOpacity(), 1.0);
    view()->viewport()->removeEventFilter(&spy);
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

// The thin bars over the list: invisible until the list moves, shown while it moves, faded
// out when the movement ends; they never take a press meant for the cell below.
// A drag shows the bar of the list's axis in full once it passes the threshold of 10
// pixels; a smaller move leaves it unseen.
TEST_F(TouchListTest, ADragPastTheThresholdShowsTheBarInFull) {
    sink.items = 60;
    list.reloadAll();
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    // Active, as the player's window is: the list's scroller is set up and takes the moves
    // from the scene once it drags.
    QWidget* window = form.formWindow()->qtWidget()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([this] { return QScroller::hasScroller(view()->listObject()); }));
    QtTouchedListScrollBar* bar = view()->verticalBar();
    ASSERT_NE(bar, nullptr);
    const QPoint from = pointIn(0, QPointF(20, 10));
    const auto moveBy = [this, from](int dy) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &move);
    };
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
    moveBy(6);
    EXPECT_EQ(bar->barOpacity(), 0.0);
    moveBy(12);
    EXPECT_EQ(bar->barOpacity(), 1.0);
    EXPECT_EQ(view()->horizontalBar()->barOpacity(), 0.0);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, from + QPoint(0, 12));
    view()->listObject()->scrollerStateChanged(QScroller::Inactive);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->barOpacity() == 0.0; }, 5000));
}

// A press where no cell lies, below the last row, measures its drag from that point too.
TEST_F(TouchListTest, ADragFromBelowTheLastRowCountsFromThePress) {
    sink.items = 3;
    list.reloadAll();
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    QtTouchedListScrollBar* bar = view()->verticalBar();
    ASSERT_NE(bar, nullptr);
    const QPoint from(20, 250);
    for (QGraphicsItem* item : view()->items(from)) {
        ASSERT_EQ(qobject_cast<QtTouchedListViewCell*>(item->toGraphicsObject()), nullptr);
    }
    const auto moveBy = [this, from](int dy) {
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &move);
    };
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
    moveBy(-6);
    EXPECT_EQ(bar->barOpacity(), 0.0);
    moveBy(-12);
    EXPECT_EQ(bar->barOpacity(), 1.0);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, from + QPoint(0, -12));
    // The window was never active, so no scroller took the gesture: the release fades the bar.
    ASSERT_FALSE(QScroller::hasScroller(view()->listObject()));
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->barOpacity() == 0.0; }, 5000));
}

TEST_F(TouchListTest, OverlayBarsShowWhileTheListMovesThenFade) {
    sink.items = 60;
    for (const char* name : {"plain", "tall"}) {
        CTouchedListViewCellStyle& style = list.styleByName(name);
        style.backgroundColor = 0xFF38302A;
        style.leftText.position = CPosition(10, 8, 140, 24);
        style.leftText.font = CFontInfo("Arial", 11.0);
        style.leftText.font.setColor(0xFFEFECE8);
    }
    list.reloadAll();
    QtTouchedListScrollBar* bar = view()->verticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(view()->horizontalBar(), nullptr);
    EXPECT_EQ(bar->barOpacity(), 0.0);
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    EXPECT_EQ(bar->pos(), QPointF(view()->width() - 7, 0));
    EXPECT_EQ(view()->horizontalBar()->pos(), QPointF(0, view()->height() - 7));

    const qreal height = view()->height();
    const qreal ratio = height / view()->contentHeight();
    const QPoint probe(view()->width() - 4, view()->height() - 20);  // below the capsule
    const QColor plain = view()->grab().toImage().pixelColor(probe);
    wheel(-120);
    EXPECT_GT(bar->barOpacity(), 0.9);
    EXPECT_EQ(view()->horizontalBar()->barOpacity(), 0.0);  // only the list's axis shows
    auto [start, length] = bar->thumb();
    EXPECT_NEAR(start, 30 * ratio, 0.01);
    EXPECT_NEAR(length, height * ratio, 0.01);
    const QPoint onCapsule(probe.x(), static_cast<int>(start + length / 2));
    const QImage shown = view()->grab().toImage();
    test::saveScreenshot(shown, QStringLiteral("touchlist_overlay_bar.png"));
    EXPECT_NE(shown.pixelColor(onCapsule), plain);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->barOpacity() == 0.0; }, 5000));
    EXPECT_EQ(view()->grab().toImage().pixelColor(onCapsule),
              view()->grab().toImage().pixelColor(probe.x(), onCapsule.y() + 150));

    // The scroller moves the content: the bar shows and stays until the gesture ends.
    QScrollEvent scroll(QPointF(0, 100), QPointF(), QScrollEvent::ScrollUpdated);
    QCoreApplication::sendEvent(view()->listObject(), &scroll);
    EXPECT_EQ(view()->listObject()->port()->y(), -100);
    EXPECT_EQ(bar->barOpacity(), 1.0);
    QTest::qWait(50);
    EXPECT_EQ(bar->barOpacity(), 1.0);
    view()->listObject()->scrollerStateChanged(QScroller::Inactive);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->barOpacity() == 0.0; }, 5000));

    // A press on the bar's strip is a press on the cell under it.
    list.scrollToStart();
    const QPoint edge(view()->width() - 2, 10);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(sink.clicks, (Pairs{{0, 2}}));

    // A list that fits shows no capsule; a list with the system's bars has no overlay.
    sink.items = 3;
    list.reloadAll();
    EXPECT_EQ(bar->thumb().second, 0.0);
    CWidgetTouchedListView native(&sink, true);
    native.createControl(form.formWindow(), CPosition(0, 0, 200, 100), CFontInfo("Arial", 9.0), 0,
                         5);
    ASSERT_TRUE(native.isCreated());
    EXPECT_EQ(native.view()->verticalBar(), nullptr);
    EXPECT_EQ(native.view()->horizontalBar(), nullptr);
}

// A list with the system's scroll bars: the bar shows only while the content is longer, the
// cells share the room beside it, and the bar moves the content while the view stays put.
TEST(TouchListNativeBars, TheBarFollowsTheContentAndMovesIt) {
    ListSink sink;
    sink.items = 60;
    CWidgetForm form;
    form.setOriginalSize(CSize(600, 400));
    form.createTopLevel(nullptr);
    CWidgetTouchedListView list(&sink, true);
    list.styleByName("plain").cellWidth = 200;
    list.styleByName("plain").cellHeight = 40;
    list.styleByName("tall").cellWidth = 200;
    list.styleByName("tall").cellHeight = 60;
    list.createControl(form.formWindow(), CPosition(0, 0, 500, 300), CFontInfo("Arial", 9.0), 0, 4);
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    QtTouchedListView* view = list.view();
    QGraphicsObject* port = view->listObject()->port();
    auto lastColumnEnd = [view] {
        QtTouchedListViewCell* last = view->cells().at(2);
        return last->x() + last->boundingRect().width();
    };

    EXPECT_EQ(view->verticalBar(), nullptr);
    ASSERT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), view->contentHeight() - 300);
    ASSERT_GT(view->nativeBarWidth(), 0);
    EXPECT_EQ(view->viewport()->width(), 500 - view->nativeBarWidth());
    EXPECT_EQ(lastColumnEnd(), view->viewport()->width());  // nothing under the bar

    bar->setValue(100);
    EXPECT_EQ(port->y(), -100);
    EXPECT_EQ(view->mapToScene(QPoint(0, 0)), QPointF(0, 0));  // the view did not scroll
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(bar->value(), 100);
    EXPECT_EQ(port->y(), -bar->value());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->mapToScene(QPoint(0, 0)), QPointF(0, 0));
    EXPECT_EQ(bar->maximum(), view->contentHeight() - 300);
    // A finger's scroll moves the bar along.
    QScrollEvent scroll(QPointF(0, 40), QPointF(), QScrollEvent::ScrollUpdated);
    QCoreApplication::sendEvent(view->listObject(), &scroll);
    EXPECT_EQ(port->y(), -40);
    EXPECT_EQ(bar->value(), 40);

    sink.items = 3;
    list.reloadAll();
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->nativeBarWidth(), 0);
    EXPECT_EQ(port->y(), 0);
    EXPECT_EQ(lastColumnEnd(), 500);
}

// A horizontal strip with the system's bar: the bar turns on with the reload that makes the
// content wider than the list, and from then on only the height above the bar is content; the
// cells keep their places on the room's top left edge.
TEST(TouchListNativeBars, AcrossAStripOnlyTheHeightAboveTheBarIsContent) {
    ListSink sink;
    sink.items = 2;
    sink.columns = 2;
    CWidgetForm form;
    form.setOriginalSize(CSize(600, 400));
    form.createTopLevel(nullptr);
    CWidgetTouchedListView list(&sink, true);
    list.setHorizontal(true);
    list.styleByName("plain").cellWidth = 200;
    list.styleByName("plain").cellHeight = 40;
    list.createControl(form.formWindow(), CPosition(0, 0, 500, 40), CFontInfo("Arial", 9.0), 0, 4);
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    QtTouchedListView* view = list.view();
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->nativeBarHeight(), 0);
    EXPECT_EQ(view->contentHeight(), 40);

    sink.items = 6;
    sink.columns = 6;
    list.reloadAll();
    ASSERT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const int bar = view->nativeBarHeight();
    ASSERT_GT(bar, 0);
    EXPECT_LT(bar, 40);
    EXPECT_EQ(view->contentWidth(), 1200);
    EXPECT_EQ(view->contentHeight(), 40 - bar);
    EXPECT_EQ(view->viewport()->height(), view->contentHeight());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1200 - 500);
    EXPECT_EQ(view->mapFromScene(view->cells().at(1)->scenePos()), QPoint(200, 0));
    EXPECT_EQ(view->nativeBarWidth(), 0);

    sink.items = 2;
    sink.columns = 2;
    list.reloadAll();
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->contentHeight(), 40);
}

// Releasing a list's images drops every cell picture loaded from a file, not only the
// background; restoring loads them again.
TEST_F(TouchListTest, ReleasingImagesDropsEveryCellPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.png"));
    QPixmap strip(40, 20);
    strip.fill(Qt::darkGreen);
    ASSERT_TRUE(strip.save(path));
    CImage picture;
    ASSERT_TRUE(picture.load(path));
    ASSERT_TRUE(list.images().split(picture, 2, 1));
    list.releaseImages();
    EXPECT_TRUE(list.images().cellAt(0, 0).isReleased());
    EXPECT_TRUE(list.images().cellAt(1, 0).isReleased());
    list.restoreImages();
    EXPECT_FALSE(list.images().cellAt(0, 0).isReleased());
    EXPECT_FALSE(list.images().cellAt(1, 0).isReleased());
    EXPECT_EQ(list.images().cellAt(1, 0).size(), CSize(20, 20));
}

}  // namespace vztest::touchlist
