// Check boxes and radio buttons.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "controls/checkbox/CheckBox.h"
#include "controls/checkbox/QtCheckControls.h"
#include "controls/form/WidgetForm.h"
#include "kinds_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

class CheckCounter : public ICheckBoxEvents {
public:
    void onCheckBoxClicked(ICheckBox* /*box*/) override { ++clicks; }
    int clicks = 0;
};

TEST(CheckBoxTest, RadioOrCheckBoxByFlags) {
    EXPECT_EQ(ICheckBox::create(2, nullptr), nullptr);
    EXPECT_EQ(ICheckBox::imageRowCount(0x8 | 0x20), 4);
    ControlHost host;
    for (int flags : {0, 0x100, 0x2000, 0x8}) {
        CWidgetCheckBox box(nullptr);
        box.createControl(host.window(), CPosition(0, 0, 0, 0), "Auto", testFont(), flags, 1);
        const bool radio = (flags & 0x2100) != 0;
        EXPECT_EQ(box.isRadio(), radio) << flags;
        EXPECT_EQ(qobject_cast<QRadioButton*>(box.qtObject()) != nullptr, radio) << flags;
    }
}

TEST(CheckBoxTest, SetCheckedSilentlyOrAsAClick) {
    ControlHost host;
    CheckCounter sink;
    CWidgetCheckBox box(&sink);
    box.createControl(host.window(), CPosition(0, 0, 0, 0), "Muck", testFont(), 0, 1);
    box.setChecked(true, false);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(sink.clicks, 0);
    box.setChecked(true, true);  // already checked: nothing
    EXPECT_EQ(sink.clicks, 0);
    box.setChecked(false, true);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(sink.clicks, 1);
    box.setEnabled(false);
    box.setChecked(true, true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(sink.clicks, 1);
    // Partially checked does not count as checked.
    static_cast<QCheckBox*>(box.qtWidget())->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(box.isChecked());
}

TEST(CheckBoxTest, RadioGroupsFollowCreationOrderAndParent) {
    ControlHost host;
    ControlHost other;
    CheckCounter sink;
    CWidgetCheckBox first(&sink);
    CWidgetCheckBox second(&sink);
    CWidgetCheckBox third(&sink);
    CWidgetCheckBox elsewhere(&sink);
    first.createControl(host.window(), CPosition(0, 0, 0, 0), "1", testFont(), 0x2000, 1);
    second.createControl(host.window(), CPosition(0, 20, 0, 0), "2", testFont(), 0x100, 2);
    third.createControl(host.window(), CPosition(0, 40, 0, 0), "3", testFont(), 0x100, 3);
    elsewhere.createControl(other.window(), CPosition(0, 0, 0, 0), "4", testFont(), 0x100, 4);
    auto* b1 = static_cast<QAbstractButton*>(first.qtWidget());
    auto* b3 = static_cast<QAbstractButton*>(third.qtWidget());
    ASSERT_NE(b1->group(), nullptr);
    EXPECT_EQ(b1->group(), b3->group());
    EXPECT_EQ(static_cast<QAbstractButton*>(elsewhere.qtWidget())->group(), nullptr);
    first.click();
    third.click();
    EXPECT_FALSE(first.isChecked());
    EXPECT_TRUE(third.isChecked());
    // Only becoming checked is reported.
    EXPECT_EQ(sink.clicks, 2);
}

// Radio buttons without a parent widget still share their group, and the group goes when
// the last of them does instead of staying behind for the rest of the run.
TEST(CheckBoxTest, AGroupOfTopLevelRadioButtonsGoesWithItsLastButton) {
    CWidgetCheckBox owner(nullptr);
    auto* first = new QtCustomRadioButton(&owner, nullptr, true);
    auto* second = new QtCustomRadioButton(&owner, nullptr, false);
    const QPointer<QButtonGroup> group = first->group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(second->group(), group);
    delete first;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(group.isNull());
    delete second;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(group.isNull());

    // A later top-level button without a new group joins none.
    auto* late = new QtCustomRadioButton(&owner, nullptr, false);
    EXPECT_EQ(late->group(), nullptr);
    delete late;
}

TEST(CheckBoxTest, SizeAndTextPlace) {
    ControlHost host;
    CWidgetCheckBox plain(nullptr);
    plain.createControl(host.window(), CPosition(0, 0, 0, 0), "Sit out", testFont(), 0, 1);
    const CSize text = plain.measureText("Sit out", 0, nullptr);
    EXPECT_EQ(plain.position().w, text.w + 20);
    EXPECT_EQ(plain.position().h, std::max(text.h, 20));

    CWidgetCheckBox image(nullptr);
    image.images().split(colourStrip(16, 16, {Qt::white, Qt::black}), 1, 2);
    image.createControl(host.window(), CPosition(0, 0, 0, 0), "Sit out", testFont(), 0, 1);
    EXPECT_EQ(image.textMarginsTopLeft(), CPoint(18, 0));
}

// The bounding box of the pixels of one colour in a rendered widget; empty when none.
QRect areaOf(QWidget* widget, QColor colour) {
    const QImage shot = widget->grab().toImage();
    QRect area;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == colour) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// A form stretched out of its layout's shape (wider, taller or both) scales a box's control and
// its caption's place with it, but draws the box's picture by the smaller factor: square stays
// square, at the left edge and vertically centred. A picture larger than its control (the
// variant a layout of another shape chose) is drawn whole within it, not cut at its edges.
// Check boxes and radio buttons alike.
TEST(CheckBoxTest, ThePictureKeepsItsShapeInAFormOfAnyShape) {
    const struct {
        int cell;       // the picture's side
        CSize client;   // the form's, laid out for 400 by 300
        QRect rect;     // the control, scaled from (10, 10, 100, 20)
        QRect picture;  // where its box is drawn in it
        int textX;      // where its caption starts: past the box as drawn, the gap scaled alike
    } cases[] = {
        {16, {400, 300}, {10, 10, 100, 20}, {0, 2, 16, 16}, 18},
        {16, {1200, 300}, {30, 10, 300, 20}, {0, 2, 16, 16}, 18},  // three times as wide
        {16, {400, 900}, {10, 30, 100, 60}, {0, 22, 16, 16}, 18},  // three times as tall
        {16, {800, 600}, {20, 20, 200, 40}, {0, 4, 32, 32}, 36},   // twice in both
        {16, {1000, 450}, {25, 15, 250, 30}, {0, 3, 24, 24}, 27},  // 2.5 wide, 1.5 tall
        {36, {400, 300}, {10, 10, 100, 20}, {0, 0, 20, 20}, 21},   // taller than its control
        {36, {1200, 300}, {30, 10, 300, 20}, {0, 0, 20, 20}, 21},
    };
    for (int flags : {0, 0x2000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "flags " << flags << ", cell " << c.cell
                                              << ", client " << c.client.w << "x" << c.client.h);
            CWidgetForm form;
            form.setOriginalSize(CSize(400, 300));
            form.createTopLevel(nullptr);
            form.formWindow()->setClientSize(400, 300);
            CWidgetCheckBox box(nullptr);
            box.images().split(colourStrip(c.cell, c.cell, {Qt::red, Qt::blue}), 1, 2);
            CScalingInfo rule(2, 2, 2, 2);
            rule.forceAspectRatio = false;
            box.setScaling(rule);
            CPosition p(10, 10, 100, 20);
            p.hasWidth = p.hasHeight = true;
            box.createControl(form.formWindow(), p, "", testFont(), flags, 7);
            ASSERT_TRUE(box.isCreated());
            form.formWindow()->setClientSize(c.client.w, c.client.h);
            form.onResized(CSize(400, 300), c.client);
            QWidget* widget = box.window().qtWidget();
            EXPECT_EQ(widget->geometry(), c.rect);
            EXPECT_EQ(areaOf(widget, Qt::red), c.picture);
            EXPECT_EQ(box.textMarginsTopLeft().x, c.textX);
            box.setChecked(true, false);
            EXPECT_EQ(areaOf(widget, Qt::blue), c.picture) << "the checked row likewise";
        }
    }
}

}  // namespace
