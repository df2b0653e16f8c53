// Scaling, widening and placing plain Qt forms; one button of a group; layout variants and the
// aspect-ratio switch.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "../controls/kinds_fixture.h"
#include "controls/button/Button.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "skins/loader/ResLoader.h"

namespace {

using namespace Zevaz::utils;

// The centre is (200, 250) before scaling. At 300 x 150 it stays there when the corner moves to
// 200 - 150 = 50 and 250 - 75 = 175.
TEST(WidgetGeometryTest, DialogKeepsItsCentreAndForgetsItsDesignDpi) {
    QDialog dialog;
    // The base size doubles as the store for the DPI the form was designed at.
    dialog.setBaseSize(144, 144);
    dialog.setGeometry(100, 200, 200, 100);
    EXPECT_EQ(designDpiX(dialog), 144);
    scaleWidget(dialog, 1.5, 1.5, false);
    EXPECT_EQ(dialog.size(), QSize(300, 150));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed
    EXPECT_EQ(dialog.pos(), QPoint(50, 175));
    // After scaling, the design DPI reads as the screen's, so a later comparison of the two finds
    // nothing left to scale.
    EXPECT_EQ(designDpiX(dialog), screenDpiX());
    EXPECT_EQ(designDpiY(dialog), screenDpiY());
}

// Child geometry is relative to the parent, so each level needs the factors applied once to its
// own numbers: x and width by 2, y and height by 1.5. The grandchild's 4, 6, 50, 20 become 8, 9,
// 100, 30; a second pass through its parent would give an x of 16.
TEST(WidgetGeometryTest, EveryLevelIsScaledExactlyOnce) {
    QWidget form;
    form.setGeometry(10, 20, 400, 300);
    auto* child = new QWidget(&form);
    child->setGeometry(10, 10, 200, 100);
    auto* grandChild = new QLabel(child);
    grandChild->setGeometry(4, 6, 50, 20);
    auto* deepest = new QLabel(grandChild);
    deepest->setGeometry(2, 2, 10, 8);
    QFont font;
    font.setPixelSize(20);
    child->setFont(font);
    // Set explicitly, because a label without a font of its own would take over the child's new
    // size and hide whether it was scaled itself.
    grandChild->setFont(font);

    scaleWidget(form, 2.0, 1.5, true);
    EXPECT_EQ(form.geometry(), QRect(20, 30, 800, 450));
    EXPECT_EQ(child->geometry(), QRect(20, 15, 400, 150));
    EXPECT_EQ(grandChild->geometry(), QRect(8, 9, 100, 30));
    EXPECT_EQ(deepest->geometry(), QRect(4, 3, 20, 12));
    // Fonts: the direct child's only (pixel size x fy, minus one).
    EXPECT_EQ(child->font().pixelSize(), 29);
    // The child's size is 20 x 1.5 - 1 = 29, while deeper levels keep theirs.
    EXPECT_EQ(grandChild->font().pixelSize(), 20);
}

// The three numbers widen labels by 20, buttons by 10 and input fields by 30. Fields also move
// right by the 20 their labels gained, so the form grows by 20 + 30 = 50, from 300 to 350.
TEST(WidgetGeometryTest, WideningKeepsButtonsAtTheRightEdge) {
    QWidget form;
    // A fixed size limits resize(), so reaching 350 means the limits have to move with the width.
    form.setFixedSize(300, 200);
    auto* label = new QLabel(QStringLiteral("Name"), &form);
    label->setGeometry(10, 10, 60, 20);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(80, 10, 100, 20);
    auto* combo = new QComboBox(&form);
    combo->setGeometry(80, 40, 100, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setDefault(true);
    ok->setGeometry(130, 160, 75, 25);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
    cancel->setGeometry(215, 160, 75, 25);
    // Neither label, field nor button: it keeps its size and moves by the full 50, from x 5 to 55.
    auto* other = new QWidget(&form);
    other->setGeometry(5, 100, 10, 10);

    widenForm(form, 20, 10, 30);
    EXPECT_EQ(form.width(), 350);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 80, 20));
    EXPECT_EQ(edit->geometry(), QRect(100, 10, 130, 20));
    EXPECT_EQ(combo->geometry(), QRect(100, 40, 130, 20));
    EXPECT_EQ(other->geometry(), QRect(55, 100, 10, 10));
    // The pair keeps its gap and its margin to the widened right edge.
    EXPECT_EQ(cancel->geometry().right() - form.width(), 289 - 300);
    // QRect::right() is left + width - 1, so the original right edges are 215 + 75 - 1 = 289 for
    // Cancel and 130 + 75 - 1 = 204 for OK. The gap of 11 must survive although the buttons become
    // wider.
    EXPECT_EQ(cancel->geometry().left() - ok->geometry().right(), 215 - 204);
    EXPECT_EQ(ok->width(), 85);
}

TEST(WidgetGeometryTest, CentringOnScreenAndParent) {
    QWidget widget;
    widget.resize(100, 60);
    centerOnScreen(widget);
    // The available area leaves out space taken by task bars and the like, so the centre can
    // differ from that of the whole screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of tolerance covers integer rounding when sizes are even or odd.
    EXPECT_LE(std::abs(widget.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(widget.geometry().center().y() - area.center().y()), 1);

    QWidget parent;
    parent.setGeometry(0, 0, 400, 200);
    auto* child = new QWidget(&parent);
    child->resize(100, 50);
    centerOnParent(*child);
    // The position is in the parent's coordinates: (400 - 100) / 2 = 150 and (200 - 50) / 2 = 75.
    EXPECT_EQ(child->pos(), QPoint(150, 75));
}

TEST(WidgetGeometryTest, BringToFrontShowsAndUnminimizes) {
    QWidget widget;
    widget.setWindowState(Qt::WindowMinimized);
    bringToFront(widget);
    EXPECT_TRUE(widget.isVisible());
    // Only the minimized bit is tested, as the window state is a set of flags that may hold
    // others.
    EXPECT_FALSE(widget.windowState() & Qt::WindowMinimized);
}

// The list mixes created buttons, one that was never created and a null entry that ends it. The
// selected button is shown and the others before the null are hidden and disabled; the first
// argument decides only whether the selected one is enabled.
TEST(WidgetGeometryTest, OnlyTheIndexedButtonShows) {
    Zevaz::scl::test::ControlHost host;
    // A Qt child counts as visible only while its parents are shown, so the host window has to be
    // shown first.
    host.widget()->show();
    Zevaz::scl::CWidgetButton first(nullptr, false, false);
    Zevaz::scl::CWidgetButton second(nullptr, false, false);
    Zevaz::scl::CWidgetButton third(nullptr, false, false);
    Zevaz::scl::CWidgetButton afterEnd(nullptr, false, false);
    Zevaz::scl::CWidgetButton notCreated(nullptr, false, false);
    int id = 1;
    for (Zevaz::scl::CWidgetButton* button : {&first, &second, &third, &afterEnd})
        button->createControl(host.window(), Zevaz::scl::CPosition(0, 0, 20, 20), "b",
                              Zevaz::scl::test::testFont(), 0, id++);
    // Hidden beforehand, so that its state can be checked as unchanged after the call.
    afterEnd.show(false);
    const std::vector<Zevaz::scl::IWindow*> buttons = {&first, &notCreated, &second,
                                                       &third, nullptr,     &afterEnd};
    showOnlyButton(true, 2, buttons);
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(second.qtWidget()->isEnabled());
    EXPECT_FALSE(third.isVisible());
    EXPECT_FALSE(third.qtWidget()->isEnabled());
    EXPECT_FALSE(afterEnd.isVisible());  // past the end marker: untouched
    showOnlyButton(false, 2, buttons);
    EXPECT_TRUE(second.isVisible());
    // With false the selected button stays on screen but cannot be pressed.
    EXPECT_FALSE(second.qtWidget()->isEnabled());
}

// The alternative text is used only when the session asks for it and the text is not empty; in
// both other cases the normal one is returned.
TEST(WidgetGeometryTest, LayoutVariantNeedsTheSwitchAndAText) {
    Zevaz::cdm::CClientDataModel model{Zevaz::cdm::CClientDataModelOptions{}};
    struct Case {
        bool alternative;
        const char* text;
        const char* expected;
    };
    for (const Case& c :
         {Case{false, "alt", "normal"}, Case{true, "alt", "alt"}, Case{true, "", "normal"}}) {
        // One model serves all cases, so the switch is set anew on each pass.
        model.session().alternativeTexts = c.alternative;
        EXPECT_EQ(selectLayoutVariant(model, "normal", c.text), c.expected) << c.alternative;
    }
}

TEST(WidgetGeometryTest, AspectRatioSwitchAnnouncesTwoSkinChanges) {
    Zevaz::cdm::CClientDataModel model{Zevaz::cdm::CClientDataModelOptions{}};
    // The text names the format the user would switch to, not the current one; kind 10 has no
    // entry and gives an empty string.
    EXPECT_STREQ(aspectRatioMenuText(1), "Switch to 13x6 screen");
    EXPECT_STREQ(aspectRatioMenuText(9), "Switch to 4x3 screen");
    EXPECT_STREQ(aspectRatioMenuText(10), "");
    Zevaz::gui::CResLoader loader(nullptr, nullptr);
    const int before = loader.aspectRatioKind();
    // Kinds 0 and 10 are refused without touching the loader or queueing anything, so the two
    // notifications counted below come from kind 7 alone.
    applyAspectRatio(0, loader, model);
    applyAspectRatio(10, loader, model);
    EXPECT_EQ(loader.aspectRatioKind(), before);
    EXPECT_EQ(model.notificationQueue().size(), 0u);

    applyAspectRatio(7, loader, model);
    EXPECT_EQ(loader.aspectRatioKind(), 7);
    // Must hold before anything is taken, since the next two lines each remove an entry from the
    // front.
    ASSERT_EQ(model.notificationQueue().size(), 2u);
    const auto first = model.notificationQueue().takeFront();
    const auto second = model.notificationQueue().takeFront();
    // Both notifications are of the same kind and differ in their integer parameter, 0 first and
    // then 2, so their order is part of what is checked.
    EXPECT_EQ(first->kind(), 5);
    EXPECT_EQ(first->intParam(), 0);
    EXPECT_EQ(first->tag(), "screen_aspect_ratio_changed");
    EXPECT_EQ(second->kind(), 5);
    EXPECT_EQ(second->intParam(), 2);
}

}  // namespace
