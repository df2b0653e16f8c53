// Buttons, their image strips and width adjustment, hold-to-click and button groups.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "controls/button/Button.h"
#include "controls/button/QtImageButton.h"
#include "controls/form/WidgetForm.h"
#include "kinds_fixture.h"
#include "screenshot_support.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

class ClickCounter : public IButtonEvents {
public:
    void onButtonClicked(IButton* /*button*/) override { ++clicks; }
    int clicks = 0;
};

TEST(ButtonTest, FactoryAndStateImageCount) {
    EXPECT_NE(IButton::create(0, nullptr), nullptr);
    EXPECT_EQ(IButton::create(2, nullptr), nullptr);
    struct Case {
        int flags;
        int count;
    };
    for (const Case& c : {Case{0, 2}, Case{0x8, 3}, Case{0x8 | 0x20, 4},
                          Case{0x8 | 0x20 | 0x1000, 5}, Case{0x4000 | 0x8 | 0x20, 1}}) {
        EXPECT_EQ(IButton::stateImageCount(c.flags), c.count) << c.flags;
    }
}

// The icon keeps its place as loaded while the form is at its layout size, and follows the
// icon's own rule once the form is laid out at another size.
TEST(ButtonTest, IconFollowsItsOwnResizeRule) {
    CWidgetForm form;
    form.setOriginalSize(CSize(200, 60));
    form.createTopLevel(nullptr);
    form.formWindow()->setClientSize(200, 60);
    CWidgetButton button(nullptr, false, false);
    button.images().split(
        colourStrip(120, 40, {QColor(0x2F, 0xA8, 0x4F), QColor(0x25, 0x86, 0x3F)}), 1, 2);
    button.iconImages().split(colourStrip(16, 16, {QColor(0xF2, 0xA9, 0x00), Qt::white}), 1, 2);
    button.setIconPosition(CPosition(6, 8, 0, 0));
    const CScalingInfo byRatio(CScalingInfo::Ratio, CScalingInfo::Ratio, CScalingInfo::Ratio,
                               CScalingInfo::Ratio);
    button.setScaling(byRatio);
    button.setIconResizeRules(byRatio);
    button.setIconAltResizeRule(CScalingInfo());
    button.createControl(form.formWindow(), CPosition(10, 10, 120, 40), "Play", testFont(), 0, 3);
    EXPECT_EQ(button.currentIconPosition().toRect(), QRect(6, 8, 16, 16));

    // Twice the layout size: the icon's place and size by ratio.
    form.formWindow()->setClientSize(400, 120);
    EXPECT_EQ(form.layoutSize(), CSize(400, 120));
    EXPECT_EQ(button.currentIconPosition().toRect(), QRect(12, 16, 32, 32));
    button.setPosition(CPosition(20, 20, 240, 80));
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    const QImage grab = button.qtWidget()->grab().toImage();
    saveScreenshot(grab, QStringLiteral("button_icon_resized.png"));
    const CPosition text = button.textRect(CPosition(0, 0, 240, 80));
    EXPECT_EQ(QColor(grab.pixel(text.x + 12 + 16, text.y + 16 + 16)), QColor(0xF2, 0xA9, 0x00));

    // Without a rule of its own the icon stays as loaded.
    button.setIconResizeRules(CScalingInfo());
    EXPECT_EQ(button.currentIconPosition().toRect(), QRect(6, 8, 16, 16));
    form.formWindow()->show(false);
}

TEST(ButtonTest, ClickNotifiesOnlyWhenEnabled) {
    ControlHost host;
    ClickCounter sink;
    CWidgetButton button(&sink, false, false);
    button.createControl(host.window(), CPosition(0, 0, 80, 24), "Fold", testFont(), 0, 10);
    button.click();
    EXPECT_EQ(sink.clicks, 1);
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(sink.clicks, 1);
}

TEST(ButtonTest, AdjustWidthWidensTheStripToTheText) {
    ControlHost host;
    struct Case {
        int cellW;
        const char* text;
        bool fixedWidth;
        int expectedW;
    };
    // A 60 x 20 cell grows by the text width plus 25 minus 60.
    CWidgetButton probe(nullptr, false, false);
    probe.createControl(host.window(), CPosition(0, 0, 10, 10), "", testFont(), 0, 1);
    const int textW = probe.measureText("Sit out next hand", 0, nullptr).w;
    for (const Case& c : {Case{60, "Sit out next hand", false, textW + 25},
                          Case{60, "two\nlines", false, 60}, Case{60, "", false, 60},
                          Case{60, "Sit out next hand", true, 60}, Case{4, "x", false, 4}}) {
        CWidgetButton button(nullptr, false, true);
        button.images().split(colourStrip(c.cellW, 20, {Qt::red, Qt::blue}), 1, 2);
        CPosition p(0, 0, c.fixedWidth ? 60 : 0, 0);
        p.hasWidth = c.fixedWidth;
        button.createControl(host.window(), p, c.text, testFont(), 0, 1);
        EXPECT_EQ(button.images().cellWidth(), c.expectedW) << c.text;
        EXPECT_EQ(button.images().cellHeight(), 20);
        EXPECT_EQ(button.images().rows(), 2);
    }
}

TEST(ButtonTest, ImageRowFollowsStateAndFlags) {
    ControlHost host;
    struct Case {
        int flags;
        bool enabled;
        bool down;
        int row;
    };
    for (const Case& c : {Case{0x8 | 0x20, false, false, 3}, Case{0x20, false, false, 2},
                          Case{0, false, false, 0}, Case{0x4000, true, true, 0},
                          Case{0x8 | 0x20, true, true, 1}, Case{0x8 | 0x20, true, false, 0}}) {
        CWidgetButton button(nullptr, false, false);
        const int rows = IButton::stateImageCount(c.flags);
        button.images().split(colourStrip(30, 10, {Qt::red, Qt::green, Qt::blue, Qt::gray}), 1,
                              rows);
        button.createControl(host.window(), CPosition(0, 0, 0, 0), "", testFont(), c.flags, 1);
        button.setEnabled(c.enabled);
        button.setDown(c.down);
        EXPECT_EQ(button.button()->imageRow(), c.row) << c.flags;
    }
}

// A disabled button reads as disabled whatever its skin gives it: its caption fades, drawn over
// the skin's own disabled picture (kept at full strength), a single picture, a strip without a
// disabled picture (faded whole) or no picture at all. Enabled, the caption is at full strength.
TEST(ButtonTest, ADisabledButtonsCaptionFadesWhateverItsPictures) {
    ControlHost host(200, 100);
    host.widget()->setStyleSheet(QStringLiteral("background-color: black;"));
    CFontInfo font("Arial", 20.0, true);
    font.setColor(0xFF0000FFu);  // opaque red
    const QColor disabledPicture(0x30, 0x30, 0x30);
    struct Case {
        const char* name;
        int flags;
        int rows;  // 0: no pictures
        QColor disabledCorner;
    };
    const QColor none;
    for (const Case& c :
         {Case{"own disabled picture", kButtonHoverImage | kButtonDisabledImage, 4,
               disabledPicture},
          Case{"single picture", kButtonSingleImage, 1, Qt::black},
          Case{"no disabled picture", 0, 2, Qt::black}, Case{"no pictures", 0, 0, none}}) {
        CWidgetButton button(nullptr, false, false);
        // Black cells, the disabled one grey.
        if (c.rows == 4)
            button.images().split(
                colourStrip(160, 40, {Qt::black, Qt::black, Qt::black, disabledPicture}), 1, 4);
        else if (c.rows == 2)
            button.images().split(colourStrip(160, 40, {Qt::black, Qt::black}), 1, 2);
        else if (c.rows == 1)
            button.images().split(colourStrip(160, 40, {Qt::black}), 1, 1);
        button.createControl(host.window(), CPosition(10, 10, 160, 40), "MMM", font, c.flags, 1);
        // The caption's strongest red: full for the live button, about 144/255 disabled.
        const auto captionRed = [&] {
            const QImage image = button.qtWidget()->grab().toImage();
            int strongest = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor p(image.pixel(x, y));
                    strongest = std::max(strongest, p.red() - (p.green() + p.blue()) / 2);
                }
            return std::make_pair(strongest, QColor(image.pixel(2, 2)));
        };
        host.widget()->show();
        const auto [live, liveCorner] = captionRed();
        EXPECT_GE(live, 230) << c.name;
        button.setEnabled(false);
        const auto [faded, corner] = captionRed();
        EXPECT_LE(faded, 175) << c.name;
        EXPECT_GE(faded, 100) << c.name << ": still legible";
        if (c.disabledCorner.isValid())
            EXPECT_EQ(corner, c.disabledCorner) << c.name << ": the picture as the skin made it";
        host.widget()->hide();
    }
}

// What the host's window last put on the screen at a point, not a fresh rendering: a repaint
// must have happened.
QColor shownAt(ControlHost& host, const QPoint& at) {
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(host.widget()->winId()).toImage();
    return QColor(screen.pixel(at));
}

// The hover rows follow the pointer as a player moves it, and the button is painted again as
// it comes and goes: over the button, out of it with the button held (no longer pressed nor
// hovered, though the button still has the mouse), back in, and out of the window.
TEST(ButtonTest, HoverRowsFollowThePointerInAndOut) {
    ControlHost host(200, 100);
    CWidgetButton button(nullptr, false, false);
    const QColor normal(Qt::red), pressed(Qt::green), hover(Qt::blue), pressedHover(Qt::yellow);
    button.images().split(colourStrip(60, 20, {normal, pressed, hover, Qt::gray, pressedHover}), 1,
                          5);
    button.createControl(host.window(), CPosition(20, 20, 60, 20), "", testFont(),
                         kButtonHoverImage | kButtonDisabledImage | kButtonPressedHoverImage, 1);
    host.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.widget()));
    QWindow* window = host.widget()->windowHandle();
    const auto shown = [&] { return shownAt(host, QPoint(50, 30)); };
    const auto showsSoon = [&](const QColor& colour) {
        return QTest::qWaitFor([&] { return shown() == colour; }, 2000);
    };
    const QPoint inside(50, 30), beside(150, 80);

    QTest::mouseMove(window, beside);
    EXPECT_TRUE(showsSoon(normal)) << shown().name().toStdString();
    QTest::mouseMove(window, inside);
    EXPECT_TRUE(showsSoon(hover)) << "entered: " << shown().name().toStdString();
    QTest::mouseMove(window, beside);
    EXPECT_TRUE(showsSoon(normal)) << "left: " << shown().name().toStdString();

    QTest::mouseMove(window, inside);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(showsSoon(pressedHover)) << "pressed: " << shown().name().toStdString();
    QTest::mouseMove(window, beside);
    EXPECT_TRUE(showsSoon(normal)) << "dragged out: " << shown().name().toStdString();
    QTest::mouseMove(window, inside);
    EXPECT_TRUE(showsSoon(pressedHover)) << "dragged in: " << shown().name().toStdString();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(showsSoon(hover)) << "released: " << shown().name().toStdString();

    // Out of every window of the program, where no pointer event follows it.
    QCursor::setPos(window->mapToGlobal(inside));
    QCursor::setPos(window->mapToGlobal(QPoint(700, 600)));
    EXPECT_TRUE(showsSoon(normal)) << "out of the window: " << shown().name().toStdString();
    host.widget()->hide();
}

// A menu or a box that opens over a hovered button takes the pointer: the button hears no
// leave. Once it closes with the pointer elsewhere, the button loses its hover look.
TEST(ButtonTest, TheHoverLookGoesWhenAPopupClosesWithThePointerElsewhere) {
    ControlHost host(200, 100);
    CWidgetButton button(nullptr, false, false);
    const QColor normal(Qt::red), hover(Qt::blue);
    button.images().split(colourStrip(60, 20, {normal, Qt::green, hover}), 1, 3);
    button.createControl(host.window(), CPosition(20, 20, 60, 20), "", testFont(),
                         kButtonHoverImage, 1);
    host.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.widget()));
    QWindow* window = host.widget()->windowHandle();
    const auto shown = [&] { return shownAt(host, QPoint(50, 30)); };
    const auto showsSoon = [&](const QColor& colour) {
        return QTest::qWaitFor([&] { return shown() == colour; }, 2000);
    };
    const QPoint inside(50, 30), beside(150, 80);
    const auto hovered = [&] {
        QTest::mouseMove(window, beside);
        QTest::mouseMove(window, inside);
        return showsSoon(hover);
    };
    // A menu dropped beside the button and a box opened over the window; the pointer goes onto
    // it and stays there when it closes.
    const struct {
        const char* closing;
        bool box;
        std::function<void(QWidget&)> close;
    } cases[] = {
        {"menu left by escape", false,
         [](QWidget& popup) { QTest::keyClick(&popup, Qt::Key_Escape); }},
        {"menu hidden", false, [](QWidget& popup) { popup.hide(); }},
        {"box closed", true, [](QWidget& popup) { popup.close(); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(hovered()) << c.closing << ": " << shown().name().toStdString();
        QMenu menu;
        menu.addAction(QStringLiteral("First"));
        menu.addAction(QStringLiteral("Second"));
        QDialog box(host.widget());
        box.setModal(true);
        box.resize(60, 40);
        QWidget& popup = c.box ? static_cast<QWidget&>(box) : menu;
        if (c.box) {
            box.move(host.widget()->mapToGlobal(QPoint(120, 10)));
            box.show();
        } else {
            menu.popup(host.widget()->mapToGlobal(QPoint(120, 10)));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup)) << c.closing;
        QCursor::setPos(popup.mapToGlobal(QPoint(10, 10)));
        QTest::mouseMove(popup.windowHandle(), QPoint(10, 10));
        c.close(popup);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup.isVisible(); }, 2000)) << c.closing;
        EXPECT_TRUE(showsSoon(normal)) << c.closing << ": " << shown().name().toStdString();
    }
    host.widget()->hide();
}

// A button made again under the pointer (a tab row rebuilt by a click on a tab) shows the hover
// look without having heard the pointer come in; it loses it when the pointer goes.
TEST(ButtonTest, AButtonMadeUnderThePointerLosesTheHoverLookWhenThePointerGoes) {
    ControlHost host(200, 100);
    host.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.widget()));
    QWindow* window = host.widget()->windowHandle();
    const QPoint inside(50, 30), beside(150, 80);
    QTest::mouseMove(window, beside);
    QTest::mouseMove(window, inside);
    CWidgetButton button(nullptr, false, false);
    const QColor normal(Qt::red), hover(Qt::blue);
    button.images().split(colourStrip(60, 20, {normal, Qt::green, hover}), 1, 3);
    button.createControl(host.window(), CPosition(20, 20, 60, 20), "", testFont(),
                         kButtonHoverImage, 1);
    button.control().controlWindow()->show(true);
    const auto shown = [&] { return shownAt(host, QPoint(50, 30)); };
    const auto showsSoon = [&](const QColor& colour) {
        return QTest::qWaitFor([&] { return shown() == colour; }, 2000);
    };
    ASSERT_TRUE(showsSoon(hover)) << shown().name().toStdString();
    QTest::mouseMove(window, beside);
    EXPECT_TRUE(showsSoon(normal)) << shown().name().toStdString();
    host.widget()->hide();
}

TEST(ButtonTest, DialogRolesByControlId) {
    QDialog dialog;
    ClickCounter sink;
    CWidgetWindow dialogWindow;
    dialogWindow.attach(&dialog, false);
    CWidgetButton ok(&sink, false, false);
    ok.createControl(&dialogWindow, CPosition(0, 0, 60, 20), "OK", testFont(), 0, 1);
    EXPECT_TRUE(ok.button()->isDefault());
    dialog.show();
    ok.click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sink.clicks, 0);
    ok.destroyWindow();
}

TEST(ButtonTest, HoldToClickReportsOnceEitherWay) {
    ControlHost host;
    host.widget()->show();
    ClickCounter sink;
    CWidgetButton button(&sink, true, false);
    button.createControl(host.window(), CPosition(0, 0, 60, 20), "Bet", testFont(), 0, 1);
    QtImageButton* b = button.button();
    // A quick click reports once, at release.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(sink.clicks, 1);
    EXPECT_FALSE(b->isPressTimerRunning());
    // Held: once after the delay, nothing at release.
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_TRUE(b->isPressTimerRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.clicks == 2; }, 2000));
    QTest::mouseRelease(b, Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_EQ(sink.clicks, 2);
}

TEST(ButtonsGroupTest, ChecksOneButtonAndRestoresFlags) {
    ControlHost host;
    CWidgetButton a(nullptr, false, false);
    CWidgetButton b(nullptr, false, false);
    CWidgetButton c(nullptr, false, false);
    a.createControl(host.window(), CPosition(0, 0, 30, 10), "A", testFont(), 0x2 | 0x8, 11);
    b.createControl(host.window(), CPosition(0, 0, 30, 10), "B", testFont(), 0x4 | 0x8, 12);
    c.createControl(host.window(), CPosition(0, 0, 30, 10), "C", testFont(), 0x8, 13);
    CWidgetButton outside(nullptr, false, false);
    outside.createControl(host.window(), CPosition(0, 0, 30, 10), "X", testFont(), 0, 14);
    CButtonsGroup group;
    IButton* list[] = {&a, &b, &c, nullptr};
    group.addButtons(list);
    EXPECT_EQ(group.size(), 3);
    EXPECT_EQ(group.checkedIndex(), -1);

    group.check(&a);
    EXPECT_EQ(group.checkedButton(), &a);
    EXPECT_EQ(a.flags(), 0x8);
    group.checkById(12);
    EXPECT_EQ(group.checkedId(), 12);
    EXPECT_FALSE(a.groupPressed());
    EXPECT_EQ(a.flags(), 0x2 | 0x8);
    EXPECT_TRUE(group.isPressedById(12));

    // A held (highlighted) button is pressed but never the checked one.
    group.setHighlightedByIndex(2, true);
    EXPECT_TRUE(c.groupPressed());
    EXPECT_EQ(group.checkedIndex(), 1);
    group.check(&outside);
    EXPECT_EQ(group.checkedButton(), nullptr);
    EXPECT_TRUE(c.groupPressed());
    group.uncheckAll();
    EXPECT_FALSE(c.groupPressed());
    EXPECT_EQ(b.flags(), 0x4 | 0x8);

    group.checkByIndex(3);
    EXPECT_EQ(group.checkedButton(), nullptr);
    EXPECT_THROW(group.buttonAt(3), std::out_of_range);
    // Buttons without a Qt object are skipped.
    a.destroyWindow();
    group.checkById(11);
    EXPECT_EQ(group.checkedButton(), nullptr);
    EXPECT_TRUE(group.hasLiveButton());
}

}  // namespace
