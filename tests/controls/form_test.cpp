#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "base/text/Exceptions.h"
#include "controls/form/FormBackground.h"
#include "form_fixture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

TEST(WindowTest, NotCreatedWindowAnswersNeutralValues) {
    CWidgetWindow window;
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(window.controlId(), -1);
    EXPECT_TRUE(window.controlTag().isEmpty());
    EXPECT_EQ(window.topLevelWindow(true), nullptr);
    EXPECT_EQ(window.kind(), IWindow::Widget);
    window.setObject(nullptr, 5);
    EXPECT_FALSE(window.isCreated());
}

TEST(WindowTest, BindsAndFindsItsQtObject) {
    CWidgetWindow window;
    auto* widget = new QWidget();
    window.setObject(widget, 42);
    EXPECT_EQ(widget->objectName(), IWindow::objectNameFor(widget));
    EXPECT_TRUE(widget->objectName().startsWith(QLatin1String("KEL")));
    EXPECT_EQ(
        widget->objectName(),
        QStringLiteral("KEL") + QString::number(reinterpret_cast<quintptr>(widget), 16).toUpper());
    EXPECT_EQ(window.controlId(), 42);
    EXPECT_EQ(IWindow::fromQObject(widget), &window);
    EXPECT_EQ(IWindow::fromQObject(nullptr), nullptr);
    window.setControlTag("seat-3 ☺");
    EXPECT_EQ(window.controlTag(), "seat-3 ☺");
    delete widget;  // destroyed by someone else
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(window.qtObject(), nullptr);
}

// A widget that outlives the window bound to it must not lead back to that window.
TEST(WindowTest, AnObjectLeftBehindForgetsItsWindow) {
    auto widget = std::make_unique<QWidget>();
    auto other = std::make_unique<QWidget>();
    {
        CWidgetWindow window;
        window.setObject(widget.get(), 1);
        window.detach();
        EXPECT_EQ(IWindow::fromQObject(widget.get()), nullptr);
        window.setObject(widget.get(), 1);
        window.setObject(other.get(), 2);  // rebound: the first widget is no longer its
        EXPECT_EQ(IWindow::fromQObject(widget.get()), nullptr);
        EXPECT_EQ(IWindow::fromQObject(other.get()), &window);
        window.detach();
        window.setObject(widget.get(), 1);
        window.attach(widget.get(), false);  // the same object kept, now not owned
        EXPECT_EQ(IWindow::fromQObject(widget.get()), &window);
    }
    EXPECT_EQ(IWindow::fromQObject(widget.get()), nullptr);
    // An adapter that never bound the widget leaves another window's address alone.
    CWidgetWindow owner;
    owner.setObject(other.get(), 2);
    {
        CWidgetWindow adapter(other.get(), false);
        adapter.detach();
    }
    EXPECT_EQ(IWindow::fromQObject(other.get()), &owner);
    owner.detach();
}

TEST(WindowTest, ChildrenInQtOrderAndScrollAreasGiveTheirContent) {
    CWidgetWindow parent;
    parent.setObject(new QWidget(), 0);
    CWidgetWindow first;
    first.setObject(new QWidget(parent.qtWidget()), 7);
    auto* area = new QScrollArea(parent.qtWidget());
    CWidgetWindow inArea;
    auto* content = new QWidget();
    inArea.setObject(content, 7);
    area->setWidget(content);
    CWidgetWindow second;
    second.setObject(new QWidget(parent.qtWidget()), 9);
    const std::vector<IWindow*> children = parent.childWindows();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1], &inArea);
    EXPECT_EQ(parent.findChildById(7), &first);
    EXPECT_EQ(parent.findChildById(9), &second);
    EXPECT_EQ(parent.findChildById(3), nullptr);
}

TEST(WindowTest, DestroyWindowDeletesEvenWhenNotOwned) {
    auto* widget = new QWidget();
    QPointer<QWidget> guard(widget);
    {
        CWidgetWindow adapter(widget, false);
        EXPECT_TRUE(adapter.isCreated());
    }
    EXPECT_FALSE(guard.isNull());  // an adapter leaves the widget alone
    CWidgetWindow window(widget, false);
    window.destroyWindow();
    EXPECT_TRUE(guard.isNull());
}

TEST(WidgetWindowTest, StyleSheetCarriesTheTextColour) {
    CWidgetWindow window;
    auto* widget = new QWidget();
    window.setObject(widget, 0);
    CFontInfo font;
    font.setColor(0xFF0000FF);
    window.setFont(font);
    EXPECT_EQ(window.updateStyle(),
              QStringLiteral("*#%1 { color: rgba( 255, 0, 0, 1 );").arg(widget->objectName()));
    EXPECT_EQ(widget->styleSheet(),
              QStringLiteral("*#%1 { color: rgba( 255, 0, 0, 1 ); }").arg(widget->objectName()));
    window.destroyWindow();
}

TEST(WidgetWindowTest, ShowAndUpdatesToggleOnlyOnChange) {
    CWidgetWindow window;
    window.setObject(new QWidget(), 0);
    QWidget* widget = window.qtWidget();
    widget->setUpdatesEnabled(false);
    window.setUpdatesSuspended(true);
    EXPECT_FALSE(widget->updatesEnabled());
    window.setUpdatesSuspended(false);
    EXPECT_TRUE(widget->updatesEnabled());
    window.show(true);
    EXPECT_TRUE(widget->isVisible());
    window.show(false);
    EXPECT_TRUE(widget->isHidden());
    window.destroyWindow();
}

TEST(FormStyleTest, BackgroundDeclarationByFormType) {
    CWidgetForm normal;
    normal.createTopLevel(nullptr);
    EXPECT_TRUE(normal.updateStyle().endsWith(QLatin1String("background-color: black; }")));
    EXPECT_NE(qobject_cast<QMainWindow*>(normal.formWindow()->qtObject()), nullptr);
    CWidgetForm borderless;
    borderless.createTopLevel(nullptr);
    borderless.setBorderless();
    EXPECT_TRUE(borderless.isBorderless());
    EXPECT_TRUE(
        borderless.updateStyle().endsWith(QLatin1String("background-color: transparent; }")));
    CWidgetForm panel;
    panel.createEmbedded(&normal);
    EXPECT_TRUE(panel.updateStyle().endsWith(
        QLatin1String("background-color: transparent; border: none; }")));
    EXPECT_TRUE(panel.formWindow()->isHidden());
    EXPECT_TRUE(qobject_cast<QGroupBox*>(panel.formWindow()->qtObject())->isFlat());
}

TEST(FormTest, ScaleToSizeKeepsTheOriginalAspect) {
    CWidgetForm form;
    CSize wide(1000, 600);
    form.scaleToSize(wide, CSize(800, 600));
    EXPECT_EQ(wide, CSize(800, 600));
    CSize tall(800, 1000);
    form.scaleToSize(tall, CSize(800, 600));
    EXPECT_EQ(tall, CSize(800, 600));
}

TEST(FormTest, PanelsFindTheirTopLevelFormAndOwnerWalk) {
    CWidgetForm window;
    window.createTopLevel(nullptr);
    CWidgetForm panel;
    panel.createEmbedded(&window);
    CWidgetForm inner;
    inner.createEmbedded(&panel);
    EXPECT_EQ(inner.topLevelForm(), &window);
    EXPECT_EQ(window.topLevelForm(), &window);
}

class RefusingPanel : public CWidgetForm {
public:
    bool canClose(int) override { return false; }
};

TEST(FormTest, RefusedPanelStaysOpenWithItsResult) {
    CWidgetForm window;
    window.createTopLevel(nullptr);
    RefusingPanel panel;
    panel.createEmbedded(&window);
    panel.closeForm(3);
    EXPECT_TRUE(panel.formWindow()->isCreated());
    EXPECT_EQ(panel.modalResult(), 3);
}

class HookCounter : public CWidgetForm {
public:
    bool onResizeStarted() override {
        ++hooks;
        return CWidgetForm::onResizeStarted();
    }
    int hooks = 0;
};

TEST(FormTest, SetFrameRectToTheSameRectCallsNoHook) {
    HookCounter form;
    form.createTopLevel(nullptr);
    form.formWindow()->setGeometry(10, 10, 200, 100);
    form.setFrameRect(form.formWindow()->getFrameRect());
    EXPECT_EQ(form.hooks, 0);
    form.setFrameRect(10, 10, 300, 100);
    EXPECT_EQ(form.hooks, 1);
    EXPECT_FALSE(form.isResizing());
}

// A maximized window given a rectangle (a layout placing it) is no longer maximized for Qt's
// widget while the window system keeps it maximized: restoring it still takes it out.
TEST(FormTest, RestoreTakesOutAWindowMaximizedBeforeItWasGivenARectangle) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    QWidget* widget = form.formWindow()->qtWidget();
    ASSERT_NE(widget, nullptr);
    widget->show();
    form.setMaximized();
    ASSERT_NE(widget->windowHandle(), nullptr);
    ASSERT_TRUE(widget->windowHandle()->windowStates() & Qt::WindowMaximized);
    widget->setGeometry(10, 10, 300, 200);
    ASSERT_FALSE(widget->windowState() & Qt::WindowMaximized);
    form.restore();
    EXPECT_FALSE(widget->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_FALSE(form.isMaximized());
}

TEST(FormTest, NumberTexts) {
    EXPECT_EQ(IForm::doubleToString(1234.5), "1234.5");
    EXPECT_EQ(IForm::doubleToString(0.1 + 0.2), "0.3");
    EXPECT_EQ(IForm::doubleToString(1e7), "1e+07");
    EXPECT_DOUBLE_EQ(IForm::stringToDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(IForm::stringToDouble("12.25"), 12.25);
    try {
        IForm::stringToDouble("abc");
        FAIL() << "no exception";
    } catch (const kel::base::EConversionException& e) {
        EXPECT_STREQ(e.what(), "Conversion to float: 'abc' has bad format.");
    }
}

TEST(FormTest, EmbeddedPanelGetsAScrollAreaOnlyWhileItOverflows) {
    CWidgetWindow parent;
    parent.setObject(new QWidget(), 0);
    parent.qtWidget()->resize(500, 400);
    CWidgetForm panel;
    panel.createEmbedded(&parent);
    panel.formWindow()->setGeometry(100, 50, 600, 400);
    panel.formWindow()->show(true);
    panel.updateScrolling(false);
    ASSERT_NE(panel.scrollArea(), nullptr);
    EXPECT_EQ(panel.scrollArea()->geometry(), QRect(100, 50, 400, 350));
    EXPECT_EQ(panel.getParent(true), &parent);
    parent.qtWidget()->resize(800, 600);
    panel.updateScrolling(false);
    EXPECT_EQ(panel.scrollArea(), nullptr);
    EXPECT_EQ(panel.formWindow()->qtWidget()->parentWidget(), parent.qtWidget());

    CWidgetForm outside;
    outside.createEmbedded(&parent);
    outside.formWindow()->setGeometry(800, 0, 100, 100);
    outside.updateScrolling(false);
    EXPECT_EQ(outside.scrollArea(), nullptr);
    panel.formWindow()->destroyWindow();
    outside.formWindow()->destroyWindow();
}

TEST(FormBackgroundTest, SizesTheFormToItsPicture) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    EXPECT_EQ(form.backgroundWidth(), 0);
    EXPECT_EQ(form.layoutSize(), CSize());  // no original size: no relayout needed
    form.setBackgroundImage(CImage(320, 240, 0xFF336699));
    EXPECT_EQ(form.backgroundWidth(), 320);
    EXPECT_EQ(form.formWindow()->getClientRect().size(), CSize(320, 240));
}

// A window's picture lies over the table view, which repaints parts of itself many times a
// second: the picture paints only where it has pixels, and yet shows every one of them, at its
// own size and stretched to another.
TEST(FormBackgroundTest, PaintingOnlyWhereItHasPixelsShowsEveryPixelOfThePicture) {
    CImage frame(120, 90);
    {
        QPainter painter(frame.editablePixmap());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 120, 90, QColor(20, 120, 40));
        painter.fillRect(10, 12, 100, 60, Qt::transparent);
        painter.fillRect(50, 40, 8, 6, QColor(200, 30, 30, 128));
    }
    for (const QSize size : {QSize(120, 90), QSize(203, 151)}) {
        QtFormBackgroundWidget widget(nullptr);
        widget.setImage(frame);
        widget.resize(size);
        QImage shown(size, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        widget.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage whole(size, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter painter(&whole);
            frame.paint(painter, CPosition(0, 0, size.width(), size.height()));
        }
        EXPECT_EQ(shown, whole) << size.width();
    }
}

// A control whose Qt object is a label with its own text, for re-creation.
class TestLabel : public CWidgetControl {
public:
    void create(IWindow* parent, int flags, const QString& ownText) {
        CControlState state = saveState(flags);
        auto* label = new QLabel(parent->qtWidget());
        label->setWindowTitle(ownText);
        recreate(label, 11, state);
    }
    void createWith(IWindow* parent, int flags, CControlState& state) {
        saveState(flags);
        recreate(new QLabel(parent->qtWidget()), 12, state);
    }
};

TEST(ControlTest, RecreationCarriesStateAcross) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    TestLabel label;
    label.create(form.formWindow(), kFlagHidden, QString());
    EXPECT_TRUE(label.isHidden());  // first creation: the flag decides
    EXPECT_EQ(label.flags(), kFlagHidden);
    label.show(true);
    label.setEnabled(false);
    label.setText("kept");
    label.create(form.formWindow(), 0, QString());
    EXPECT_FALSE(label.isHidden());
    EXPECT_FALSE(label.isEnabled());
    EXPECT_EQ(label.text(), "kept");
    label.create(form.formWindow(), 0, QStringLiteral("own"));
    EXPECT_EQ(label.text(), "own");  // the new object's text wins
    EXPECT_EQ(label.controlId(), 11);
    EXPECT_TRUE(label.isTabStop() || label.qtWidget()->focusPolicy() == Qt::NoFocus);
}

TEST(ControlTest, OutOfStepSavedStateIsDroppedNotThrown) {
    // A kind whose saveState and recreate disagree hands values of other types: the control
    // keeps what a first creation gives it and the rest of the state is dropped.
    struct Case {
        const char* what;
        CControlState state;
    };
    const Case cases[] = {
        {"number for enabled", {std::any(1), std::any(false), std::any(CStringUtf8("x"))}},
        {"text for hidden",
         {std::any(false), std::any(CStringUtf8("x")), std::any(CStringUtf8("y"))}},
        {"flag for text", {std::any(false), std::any(false), std::any(true), std::any(7)}},
    };
    for (const Case& c : cases) {
        CWidgetForm form;
        form.createTopLevel(nullptr);
        TestLabel label;
        CControlState state = c.state;
        EXPECT_NO_THROW(label.createWith(form.formWindow(), kFlagHidden, state)) << c.what;
        EXPECT_TRUE(state.empty()) << c.what;
        EXPECT_TRUE(label.isHidden()) << c.what;
        EXPECT_TRUE(label.isEnabled()) << c.what;
        EXPECT_TRUE(label.text().isEmpty()) << c.what;
    }
    // A value of the wanted type is taken; another type leaves the value and empties the state.
    CControlState state{std::any(3), std::any(4)};
    int value = 0;
    EXPECT_TRUE(takeControlState(state, value));
    EXPECT_EQ(value, 3);
    bool flag = true;
    EXPECT_FALSE(takeControlState(state, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(state.empty());
    EXPECT_FALSE(takeControlState(state, value));
    EXPECT_EQ(value, 3);
}

TEST(ControlTest, TemporaryPlacementKeepsTheAnchors) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    TestLabel label;
    label.create(form.formWindow(), 0, QString());
    CPosition p(100, 50, 40, 20, 2, 1);
    p.hasWidth = p.hasHeight = true;
    label.setPosition(p);
    EXPECT_EQ(label.qtWidget()->geometry(), QRect(60, 40, 40, 20));
    EXPECT_EQ(label.position(), p);
}

TEST(ControlTest, ScalingFollowsTheFormWithLetterboxing) {
    CWidgetForm form;
    form.setOriginalSize(CSize(400, 300));
    form.createTopLevel(nullptr);
    TestLabel label;
    label.create(form.formWindow(), 0, QString());
    CScalingInfo rule(2, 2, 2, 2);
    label.setScaling(rule);
    CPosition p(40, 30, 80, 60);
    p.hasWidth = p.hasHeight = true;
    label.setPosition(p);
    CFontInfo font("Liberation Sans", 10.0);
    font.setScaling(CScalingInfo(0, 0, 0, 2));
    CFontInfo alt("Liberation Sans", 10.5);
    alt.setScaling(CScalingInfo(0, 0, 0, 2));
    label.setFont(font);
    label.setAltFont(alt);
    form.formWindow()->setClientSize(400, 300);
    EXPECT_FALSE(label.needsRelayout());
    form.formWindow()->setClientSize(800, 600);
    EXPECT_TRUE(label.needsRelayout());

    form.onResized(CSize(0, 0), CSize(800, 600));  // the first resize does nothing
    EXPECT_EQ(label.position(), p);

    // Twice as large and 200 wider than the aspect allows: centred horizontally.
    form.onResized(CSize(400, 300), CSize(1000, 600));
    EXPECT_EQ(label.position(), CPosition(180, 60, 160, 120));
    EXPECT_DOUBLE_EQ(label.font().size(), 20.0);
    EXPECT_DOUBLE_EQ(label.altFont().size(), 20.0);  // 10.5 taken as 10

    // Scaling to the same place leaves fonts alone.
    CFontInfo changed = label.font();
    changed.setSize(9.0);
    label.setFont(changed);
    form.onResized(CSize(400, 300), CSize(1000, 600));
    EXPECT_DOUBLE_EQ(label.font().size(), 9.0);
}

// Controls moved down under a menu bar keep that band's height when the form grows: only their
// place below it is scaled.
TEST(ControlTest, ScalingKeepsTheBandAboveTheControls) {
    CWidgetForm form;
    form.setOriginalSize(CSize(400, 300));
    form.createTopLevel(nullptr);
    TestLabel label;
    label.create(form.formWindow(), 0, QString());
    label.setScaling(CScalingInfo(2, 2, 2, 2));
    CPosition p(40, 30, 80, 60);
    p.hasWidth = p.hasHeight = true;
    label.setPosition(p);
    form.relayoutControls(20);
    ASSERT_EQ(label.position().y, 50);
    form.onResized(CSize(400, 300), CSize(800, 600));
    EXPECT_EQ(label.position(), CPosition(80, 80, 160, 120));
    // Back to the design's size, the control is where the band put it.
    form.onResized(CSize(800, 600), CSize(400, 300));
    EXPECT_EQ(label.position(), CPosition(40, 50, 80, 60));
}

// Window attention and stacking are the window manager's: these run in a second process on a
// virtual display of their own with a window manager, as a player's desktop has one.
QString runTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(FormWindowManagerTest, AttentionAndForegroundOnADesktop) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    const QString xprop = QStandardPaths::findExecutable("xprop");
    if (xvfb.isEmpty() || openbox.isEmpty() || xprop.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb, openbox and xprop";
    }
    // The server picks a free display itself and names it once it is ready.
    QProcess server;
    // Without -noreset the server resets whenever its last client leaves: a probe that comes and
    // goes before the window manager has connected would pull the display from under it.
    server.start(
        xvfb, {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QString display;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            display += QString::fromUtf8(server.readAllStandardOutput());
            return display.contains('\n');
        },
        20000));
    display = QStringLiteral(":") + display.trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    env.insert("QT_ACCESSIBILITY", "0");
    env.insert("QT_QPA_PLATFORMTHEME", "");
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.start(openbox, QStringList());
    ASSERT_TRUE(manager.waitForStarted(10000));
    QByteArray probeErrors;
    const auto managerReady = [&] {
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"});
        probe.waitForFinished(10000);
        probeErrors = probe.readAllStandardError();
        return probe.readAllStandardOutput().contains("window id");
    };
    // What is tested is the forms' side of the manager's protocol: a machine whose manager does
    // not come up (it quit, or never took the screen) cannot run it, and says why.
    if (!QTest::qWaitFor([&] { return manager.state() == QProcess::NotRunning || managerReady(); },
                         60000) ||
        manager.state() == QProcess::NotRunning) {
        GTEST_SKIP() << "the window manager did not come up (exit code " << manager.exitCode()
                     << "): " << manager.readAll().constData() << probeErrors.constData();
    }

    QProcess child;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_XCB_GL_INTEGRATION", "none");
    env.insert("VZ_TEST_WINDOW_MANAGER", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FormOnWindowManager.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 3 tests")) << output.constData();
    manager.terminate();
    manager.waitForFinished(10000);
    server.terminate();
    server.waitForFinished(10000);
}

// Two forms on the desktop of the test above: "front" active, "back" behind it.
class FormOnWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VZ_TEST_WINDOW_MANAGER")) {
            GTEST_SKIP() << "started by FormWindowManagerTest.AttentionAndForegroundOnADesktop";
        }
        for (CWidgetForm* form : {&back, &front}) {
            form->createTopLevel(nullptr);
            form->formWindow()->setClientSize(300, 200);
            form->formWindow()->show(true);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form->formWindow()->qtWidget()));
        }
        front.activate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front.formWindow()->qtWidget()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return above(front, back); }, 5000));
    }
    static QString id(CWidgetForm& form) {
        return QStringLiteral("0x%1").arg(form.formWindow()->qtWidget()->winId(), 0, 16);
    }
    static QString xprop(const QStringList& args) {
        return runTool(QStandardPaths::findExecutable("xprop"), args);
    }
    static bool wantsAttention(CWidgetForm& form) {
        return xprop({"-id", id(form), "_NET_WM_STATE"})
            .contains("_NET_WM_STATE_DEMANDS_ATTENTION");
    }
    // The manager's stacking list runs from the bottom to the top.
    static bool above(CWidgetForm& upper, CWidgetForm& lower) {
        const QString list = xprop({"-root", "_NET_CLIENT_LIST_STACKING"});
        const int u = list.indexOf(id(upper));
        const int l = list.indexOf(id(lower));
        return u >= 0 && l >= 0 && u > l;
    }
    static bool isActive(CWidgetForm& form) {
        return QApplication::activeWindow() == form.formWindow()->qtWidget();
    }

    CWidgetForm back;
    CWidgetForm front;
};

// A table out of the hand stops asking for attention as soon as it says so.
TEST_F(FormOnWindowManager, FlashAsksForAttentionUntilStopped) {
    back.flash(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return wantsAttention(back); }, 5000));
    back.flash(false);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !wantsAttention(back); }, 5000));
    EXPECT_FALSE(wantsAttention(front));
}

// Without force the form is put above every window for one turn of the event loop and then
// back in its own layer, leaving the focus where it is (where it ends in the stacking is the
// window manager's choice); with force it takes the focus and comes in front.
TEST_F(FormOnWindowManager, ForegroundTakesTheFocusOnlyWhenForced) {
    QWindow* native = back.formWindow()->qtWidget()->windowHandle();
    bool onTopMeanwhile = false;
    QTimer::singleShot(0, [&] { onTopMeanwhile = native->flags() & Qt::WindowStaysOnTopHint; });
    back.bringToForeground(false);
    back.bringToForeground(false);  // twice in one turn: still put back once
    EXPECT_TRUE(native->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(native->flags() & Qt::WindowStaysOnTopHint); }));
    EXPECT_TRUE(onTopMeanwhile);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return !xprop({"-id", id(back), "_NET_WM_STATE"}).contains("_ABOVE");
        },
        5000));
    EXPECT_TRUE(isActive(front));

    back.bringToForeground(true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return isActive(back) && above(back, front); }, 5000));
    back.setMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isActive(back); }, 5000));
    back.bringToForeground(true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return isActive(back) && !back.isMinimized(); }, 5000));
}

// What of bringing a form forward closes the player's open popup menu on another: raising it,
// asking for the focus and the stays-on-top turn leave the menu open; showing a hidden form
// closes it. The table queue keeps every window back while a popup is open all the same.
TEST_F(FormOnWindowManager, ShowingAFormClosesAnOpenMenuOnAnother) {
    QMenu menu;
    menu.addAction("Options...");
    menu.popup(front.formWindow()->qtWidget()->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);

    back.bringToForeground(false);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return !(back.formWindow()->qtWidget()->windowHandle()->flags() &
                     Qt::WindowStaysOnTopHint) &&
                   !xprop({"-id", id(back), "_NET_WM_STATE"}).contains("_ABOVE");
        },
        5000));
    back.bringToForeground(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return above(back, front); }, 5000));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);

    back.formWindow()->show(false);
    EXPECT_TRUE(menu.isVisible());
    back.bringToForeground(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, 5000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(GraphicsTextTest, MeasuresAndAligns) {
    CGraphicsText text("Pot: 1,250");
    EXPECT_GT(text.position().w, 0);
    EXPECT_GT(text.position().h, 0);
    EXPECT_EQ(text.lineCount(), 1);
    CGraphicsText right("x");
    CPosition p(100, 0, 100, 20, 2, 0);
    p.hasWidth = p.hasHeight = true;
    right.setPosition(p);
    const CSize measured = right.measureText("x", 100, nullptr);
    EXPECT_EQ(right.textMarginsTopLeft(), CPoint(100 - measured.w, 0));
    const QByteArray svg =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
        "height=\"20\"><rect width=\"100\" height=\"20\" fill=\"#ffffff\"/></svg>";
    CImage image;
    ASSERT_TRUE(image.loadFromData(svg.constData(), svg.size()));
    CGraphicsText onImage("Hi", CPosition(0, 0, 100, 20));
    onImage.drawInto(image);
    EXPECT_FALSE(image.isSvg());
    EXPECT_EQ(image.size(), CSize(100, 20));
}

}  // namespace
