// The selection area over a picture: geometry, keyboard and mouse.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/selection/QtSelectionArea.h"
#include "controls/selection/SelectionArea.h"
#include "controls/static/Static.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// Counts the notifications and keeps the latest selection, so a test can tell a silent change from
// a reported one.
class SelectionSink : public ISelectionAreaEvents {
public:
    void onSelectionChanged(CSelectionArea* /*area*/, CPosition selection) override {
        ++changes;
        last = selection;
    }
    int changes = 0;
    CPosition last;
};

class SelectionAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.widget()->show();
        // The single cell is as large as the control, 300 x 200, so one pixel of the crop equals
        // one pixel of the picture. The picture is created before the area, which takes its place
        // from it.
        picture.images().split(colourStrip(300, 200, {Qt::darkGreen}), 1, 1);
        CPosition p(50, 40, 300, 200);
        p.hasWidth = p.hasHeight = true;
        picture.createControl(host.window(), p, "", testFont(), 0, 1);
        area.create(host.window(), "", testFont(), 0, 2);
    }

    // Members are destroyed in reverse order, so the area goes before the picture and the sink it
    // points to, and the host goes last.
    ControlHost host{500, 400};
    CWidgetStatic picture;
    SelectionSink sink;
    CSelectionArea area{&picture, &sink};
};

TEST_F(SelectionAreaTest, CoversThePictureAndCropsInsideIt) {
    EXPECT_FALSE(area.isSquare());
    // The area reaches 2 pixels beyond the picture on every side: 50 - 2 = 48 and 300 + 2 * 2 =
    // 304. The selection therefore starts at (2, 2) in the area's own coordinates.
    EXPECT_EQ(area.position().left(), 48);
    EXPECT_EQ(area.position().w, 304);
    const CPosition allowed = area.allowedRect();
    EXPECT_EQ(CSize(allowed.w, allowed.h), CSize(304, 204));
    EXPECT_EQ(area.selection(), CPosition(2, 2, 300, 200));
    // The crop is in the picture's pixels: it starts at its corner and fits inside it.
    EXPECT_EQ(area.selectionInImage(), CPosition(0, 0, 300, 200));
    EXPECT_EQ(sink.changes, 0);
}

TEST_F(SelectionAreaTest, MinimumSizeMakesItSquare) {
    area.setMinimumSize(100, 100);
    area.resetSelection();
    EXPECT_TRUE(area.isSquare());
    // Equal minimum sides ask for a square. It takes the shorter side, 200 + 4 = 204, and is
    // centred: (304 - 204) / 2 = 50. The 2 pixel rim puts the selection at 52.
    EXPECT_EQ(area.allowedRect(), CPosition(50, 0, 204, 204));
    EXPECT_EQ(area.selection(), CPosition(52, 2, 200, 200));
    EXPECT_EQ(area.selectionInImage(), CPosition(50, 0, 200, 200));
}

TEST_F(SelectionAreaTest, KeysMoveInsideTheBounds) {
    area.setMinimumSize(100, 100);
    area.resetSelection();
    QWidget* w = area.qtWidget();
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(sink.last.x, 52 + 10);
    QTest::keyClick(w, Qt::Key_Home);
    EXPECT_EQ(sink.last.x, 2);
    EXPECT_EQ(sink.last.y, 2);
    // The far limits are rim plus picture: 2 + 300 = 302 across and 2 + 200 = 202 down.
    QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(sink.last.x + sink.last.w, 302);
    EXPECT_EQ(sink.last.y + sink.last.h, 202);
    const int x = sink.last.x;
    QTest::keyClick(w, Qt::Key_PageUp);
    EXPECT_EQ(sink.last.x, x);
    EXPECT_EQ(sink.last.y, 2);  // as high as the picture: nowhere to go
}

TEST_F(SelectionAreaTest, DragsStopAtThePictureAndTheMinimum) {
    area.setMinimumSize(50, 40);
    area.resetSelection();
    QWidget* w = area.qtWidget();
    // Outside the handles: no drag.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, 1) + QPoint(400, 300));
    EXPECT_FALSE(area.area()->isDragging());
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(401, 301));
    // Shrink from the left edge further than the minimum width allows.
    const CPosition handle = area.handleRect();
    const QPoint leftEdge(handle.x + 2, handle.y + handle.h / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, leftEdge);
    ASSERT_TRUE(area.area()->isDragging());
    // The event names the left button as still held, as in a real drag. The jump of 1000 pixels
    // runs far past the limit, and the width stops at the minimum of 50.
    QMouseEvent move(QEvent::MouseMove, leftEdge + QPoint(1000, 0), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    EXPECT_EQ(area.selection().w, 50);
    // And back out past the picture's left edge.
    QMouseEvent back(QEvent::MouseMove, leftEdge - QPoint(1000, 0), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &back);
    EXPECT_EQ(area.handleRect().x, 0);
    QTest::mouseRelease(w, Qt::LeftButton, {}, leftEdge);
    EXPECT_FALSE(area.area()->isDragging());
}

}  // namespace
