// The QML world: image providers, item texts, forms and a rendered QML form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/form/QuickForm.h"
#include "controls/progress/ProgressBar.h"
#include "controls/qml/QuickBanner.h"
#include "controls/qml/QuickButton.h"
#include "controls/qml/QuickComboBox.h"
#include "controls/qml/QuickDateTimePicker.h"
#include "controls/qml/QuickEdit.h"
#include "controls/qml/QuickListView.h"
#include "controls/qml/QuickStatic.h"
#include "controls/static/Static.h"
#include "controls/text/QtText.h"
#include "controls/trackbar/TrackBar.h"
#include "controls/viewstack/ViewStackAnimator.h"
#include "controls/viewstack/ViewStackController.h"
#include "controls/web/ExternalLinkHook.h"
#include "form_fixture.h"
#include "kinds_fixture.h"
#include "screenshot_support.h"
#include "tests/support/qt/RunScript.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace vztest::quick {

// Drives QML controls through setters, direct calls to their handlers and synthetic mouse or wheel
// events, then reads the outcome from item properties, recorded sink calls and rendered pixels.
// Most tests create a control in a QuickHost or CQuickForm window with the helper below, which
// marks width and height as given. Reading too early gives stale results, so tests first force a
// list layout, process events or wait for the window to be exposed. List cells take their texts
// from ListSink, so a test changes the sink and then reloads or refreshes. The QML engine, the
// default locale and the external link handler are shared by the whole process.
CPosition fixed(int x, int y, int w, int h) {
    CPosition p(x, y, w, h);
    p.hasWidth = p.hasHeight = true;
    return p;
}

// With a single colour the strip is one cell, so the picture is exactly w by h pixels.
CImage solid(int w, int h, QColor colour) {
    return colourStrip(w, h, {colour});
}

// Both controls are of the same class and their providers live in one shared engine. An image
// address finds its provider by id, so equal ids would make one label show the other's pictures.
TEST(QuickImageProviderTest, IdsAreUniqueAndEachImageIsServedOnce) {
    QuickHost host;
    CQuickStatic first;
    CQuickStatic second;
    first.createControl(host.window(), fixed(0, 0, 40, 20), "A", testFont(), 0, 1);
    second.createControl(host.window(), fixed(0, 30, 40, 20), "B", testFont(), 0, 2);
    QtQuickImageProvider* a = first.host()->imageProvider();
    QtQuickImageProvider* b = second.host()->imageProvider();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->providerId(), b->providerId());
    EXPECT_TRUE(a->providerId().startsWith(QLatin1String("CQuickStatic-")));

    a->setImage("chip", solid(8, 6, Qt::red));
    QSize size;
    // This is the call the QML engine makes for an image address. It takes the picture out of the
    // store, which is why the same request a moment later returns a null pixmap.
    const QPixmap served = a->requestPixmap(QStringLiteral("chip"), &size, QSize());
    EXPECT_FALSE(served.isNull());
    EXPECT_EQ(size, QSize(8, 6));
    EXPECT_TRUE(a->requestPixmap(QStringLiteral("chip"), nullptr, QSize()).isNull())
        << "a fetched image is served once";

    // A null image removes a stored key and leaves a missing one alone.
    a->setImage("chip", solid(8, 6, Qt::red));
    // The picture was stored again just before, because the earlier request had used it up.
    // Without that there would be nothing for the null image to remove.
    a->setImage("chip", CImage());
    a->setImage("never", CImage());
    EXPECT_TRUE(a->requestPixmap(QStringLiteral("chip"), nullptr, QSize()).isNull());

    // Destroying a host removes its provider from the engine.
    const QString id = a->providerId();
    // The id was copied first because the provider goes away with the host, and the pointer to it
    // must not be used after this call.
    first.destroyWindow();
    EXPECT_EQ(sharedQmlEngine()->imageProvider(id), nullptr);
}

TEST(QuickControlTest, SetItemTextFollowsTheQmlRules) {
    struct Case {
        const char* name;
        const char* text;
        QString shown;
        int wrapMode;  // -1: left as it was
    };
    // Doubled ampersands become one and a trailing line feed is dropped. Text over two lines gets
    // wrap mode 4 (Text.Wrap), a single line gets 0 (NoWrap). With markup in the text the inner
    // line feed becomes <br>, since rich text treats a bare line feed as a space.
    const Case cases[] = {
        {"doubled ampersand", "A&&B", QStringLiteral("A&B"), 0},
        {"two lines, trailing line feed", "Seat 1\nSeat 2\n", QStringLiteral("Seat 1\nSeat 2"), 4},
        {"two lines with markup", "<b>Pot</b>\n120", QStringLiteral("<b>Pot</b><br>120"), 4},
        {"empty", "", QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain QObject is enough here: text and wrapMode become dynamic properties, so the
        // rules are tested without loading any QML.
        QObject item;
        // The value 7 is no wrap mode that a case expects, so a mode left alone can be told from
        // one that was set to 0.
        item.setProperty("wrapMode", 7);
        QtQuickControl::setItemText(&item, c.text);
        EXPECT_EQ(item.property("text").toString(), c.shown);
        EXPECT_EQ(item.property("wrapMode").toInt(), c.wrapMode < 0 ? 7 : c.wrapMode);
    }
}

TEST(QuickControlTest, PlainLabelShowsMarkupAsTextAndHasNoMouseArea) {
    QuickHost host;
    CQuickStatic label;
    label.createControl(host.window(), fixed(0, 0, 200, 20), "Table <b>7</b>", testFont(), 0, 1);
    ASSERT_TRUE(label.isCreated());
    EXPECT_EQ(label.item()->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(label.host()->findItemChild("mouseArea"), nullptr);
    EXPECT_EQ(label.toolTip(), "");
    EXPECT_EQ(label.item()->property("horizontalAlignment").toInt(), Qt::AlignLeft);
}

// Both buttons of the next test report to one sink, so its single counter shows whether a click
// went to the sink or was used by the form.
class CountingButtonSink : public IButtonEvents {
public:
    void onButtonClicked(IButton* /*button*/) override { ++clicks; }
    int clicks = 0;
};

TEST(QuickControlTest, StandardButtonOfAModalFormEndsItAndOthersReportTheClick) {
    CQuickForm form;
    form.createTopLevel(nullptr);
    ASSERT_TRUE(form.isCreated());
    form.resizeTo(300, 200);
    CountingButtonSink sink;
    CQuickButton ok(&sink, false, false);
    CQuickButton other(&sink, false, false);
    // The last argument decides the role of the button: the 1 given here comes back as the form's
    // modal result, while the button with 3 only reports its click.
    ok.createControl(&form, fixed(10, 10, 80, 24), "OK", testFont(), 0, 1);
    other.createControl(&form, fixed(10, 40, 80, 24), "More", testFont(), 0, 3);

    ok.click();  // not modal yet: the sink hears it
    EXPECT_EQ(sink.clicks, 1);

    form.setModality(true, false);
    form.show(true);
    other.click();
    // The first click came from ok before the form was modal, this second one from other, which
    // does not end a modal form.
    EXPECT_EQ(sink.clicks, 2);
    ok.click();
    EXPECT_EQ(sink.clicks, 2) << "the modal end is the form's, not the sink's";
    EXPECT_EQ(form.modalResult(), 0) << "the form ends after the click handling";
    // The end of the form was queued by the click. One pass of the event loop carries it out, and
    // only then is the result 1 and the form hidden.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.modalResult(), 1);
    EXPECT_FALSE(form.isVisible());

    other.window().setEnabled(false);
    other.click();
    EXPECT_EQ(sink.clicks, 2) << "a disabled button ignores click";
}

TEST(QuickFormTest, AChildPanelThatDoesNotFitIsScrolledAndUnwrappedWhenItFits) {
    CQuickForm main;
    main.createTopLevel(nullptr);
    main.resizeTo(300, 200);
    CQuickForm panel;
    panel.createEmbedded(&main);
    ASSERT_TRUE(panel.isCreated());
    // The panel is 310 wide in a window sized to 300, so it overflows and gets wrapped. Later it
    // shrinks to 200, and the same updateScrolling call removes the scroll view and puts the item
    // straight back under the window's content item.
    panel.setRect(CPosition(0, 0, 310, 150));
    panel.show(true);
    panel.updateScrolling(true);
    QQuickItem* view = panel.scrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width(), main.getClientRect().w);
    EXPECT_EQ(view->property("contentWidth").toInt(), 310);
    EXPECT_EQ(panel.getParent(true), &main) << "a scrolled form reports its window";
    // The scroll view now stands between the panel and the window, but it is not a window of its
    // own. The list must still hold just the panel.
    EXPECT_EQ(main.childWindows().size(), 1u);

    panel.setRect(CPosition(0, 0, 200, 150));
    panel.updateScrolling(true);
    EXPECT_EQ(panel.scrollView(), nullptr);
    EXPECT_EQ(panel.quickItem()->parentItem(), main.quickWindow()->contentItem());
}

// The scroll bars that a scroll view of a QML form carries: (horizontal, vertical) policies.
std::pair<int, int> barPolicies(QQuickItem* view) {
    // The value -1 stands for a bar that was not found. It differs from the real policies, which
    // start at 0.
    std::pair<int, int> policies{-1, -1};
    for (QQuickItem* item : view->childItems()) {
        // The class name of a type defined in QML can carry a generated suffix, so the name is
        // searched for a part instead of being compared as a whole.
        if (QString::fromLatin1(item->metaObject()->className()).contains("ScrollBar")) {
            const int policy = item->property("policy").toInt();
            (item->property("orientation").toInt() == Qt::Horizontal ? policies.first
                                                                     : policies.second) = policy;
        }
    }
    return policies;
}

// A child form fits up to its parent's right and bottom edges, and one that starts beyond them
// counts as fitting; one that overflows is wrapped in a scroll view of the room left to it.
TEST(QuickFormTest, AChildFitsUpToItsParentsEdgesAndOverflowIsScrolled) {
    CQuickForm main;
    main.createTopLevel(nullptr);
    main.setClientSize(300, 200);
    // The sizes in the table below are worked out from a client area of exactly 300 x 200, so the
    // test stops here if the window came out differently.
    ASSERT_EQ(main.getClientRect(), CPosition(0, 0, 300, 200));
    struct Case {
        const char* name;
        CPosition rect;
        bool scrolled;
        QSizeF view;
    };
    // The room left is the client size less the panel's offset. At (20, 10) it is 300 - 20 = 280
    // by 200 - 10 = 190, so a panel 290 wide overflows although it is narrower than the window. A
    // panel that starts at x = 300 has no room at all, yet counts as fitting.
    const Case cases[] = {
        {"starts at the right edge", CPosition(300, 0, 50, 50), false, {}},
        {"starts at the bottom edge", CPosition(0, 200, 50, 50), false, {}},
        {"exactly the client area", CPosition(0, 0, 300, 200), false, {}},
        {"one pixel too high", CPosition(0, 0, 300, 201), true, {300, 200}},
        {"too wide from an offset", CPosition(20, 10, 290, 100), true, {280, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuickForm panel;
        panel.createEmbedded(&main);
        panel.setRect(c.rect);
        panel.show(true);
        panel.updateScrolling(false);
        QQuickItem* view = panel.scrollView();
        EXPECT_EQ(view != nullptr, c.scrolled);
        EXPECT_EQ(panel.containerObject(), view);
        EXPECT_EQ(panel.scrollArea(), nullptr) << "a Flickable is no widget scroll area";
        // A form that fits has no scroll view, so the geometry checks further down do not apply to
        // it. Its own frame must start where setRect put it.
        if (view == nullptr) {
            EXPECT_EQ(panel.outerFrameRect().topLeft(), c.rect.topLeft());
            continue;
        }
        EXPECT_EQ(view->size(), c.view);
        EXPECT_EQ(view->position(), QPointF(c.rect.x, c.rect.y));
        EXPECT_EQ(view->property("contentWidth").toInt(), c.rect.w);
        EXPECT_EQ(view->property("contentHeight").toInt(), c.rect.h);
        // Wrapping moves the offset from the form to the scroll view, which leaves the form at the
        // view's origin. The outer frame goes on reporting the place in the parent, so callers see
        // the same position with or without the wrapper.
        EXPECT_EQ(panel.quickItem()->position(), QPointF(0, 0));
        EXPECT_EQ(panel.outerFrameRect().topLeft(), CPoint(c.rect.x, c.rect.y));
        // The first form that needed a scroll view in this program was too wide only: every
        // later one gets that same document, whatever its own overflow.
        EXPECT_EQ(barPolicies(view), std::make_pair(2, 0));
    }

    // Only a created child panel is checked.
    main.updateScrolling(false);
    EXPECT_EQ(main.containerObject(), nullptr);
    CQuickForm uncreated;
    uncreated.updateScrolling(false);
    EXPECT_EQ(uncreated.scrollView(), nullptr);
}

// A scrolled form placed again keeps its place inside the scroll view, which grows with it and
// moves; closing the form takes the scroll view away with it.
TEST(QuickFormTest, AScrolledFormMovesItsScrollViewAndClosingRemovesIt) {
    CQuickForm main;
    main.createTopLevel(nullptr);
    main.setClientSize(300, 200);
    ASSERT_EQ(main.getClientRect(), CPosition(0, 0, 300, 200));
    CQuickForm panel;
    panel.createEmbedded(&main);
    panel.setRect(CPosition(10, 10, 400, 150));
    panel.show(true);
    panel.updateScrolling(false);
    // A QPointer becomes null by itself when its object is destroyed. That is how the check after
    // closeForm can tell that the scroll view is gone without touching freed memory.
    const QPointer<QQuickItem> view = panel.scrollView();
    ASSERT_FALSE(view.isNull());
    // The view starts with the room left from (10, 10): 300 - 10 = 290 by 200 - 10 = 190.
    ASSERT_EQ(view->size(), QSizeF(290, 190));

    panel.setRect(CPosition(30, 20, 420, 160));
    // The view grows by as much as the form did. The form goes from 400 x 150 to 420 x 160, so the
    // view goes from 290 x 190 to 290 + 20 = 310 by 190 + 10 = 200.
    EXPECT_EQ(view->size(), QSizeF(310, 200));
    EXPECT_EQ(view->position(), QPointF(30, 20));
    EXPECT_EQ(view->property("contentWidth").toInt(), 420);
    EXPECT_EQ(view->property("contentHeight").toInt(), 160);
    EXPECT_EQ(panel.quickItem()->position(), QPointF(0, 0));
    EXPECT_EQ(panel.quickItem()->size(), QSizeF(420, 160));

    panel.closeForm(0);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(panel.scrollView(), nullptr);
}

// A child QML form has no title: its text stays the caller's, and setting one does nothing.
TEST(QuickFormTest, OnlyATopLevelWindowHasATitleAndAMainWindowItsFlags) {
    CQuickForm main;
    main.createTopLevel(nullptr);
    EXPECT_EQ(static_cast<int>(main.quickWindow()->flags()) & ~0x400000, CQuickForm::kWindowFlags)
        << "besides the full-screen geometry hint of a main window";
    main.setText("Lobby");
    EXPECT_EQ(main.quickWindow()->title(), QStringLiteral("Lobby"));
    CQuickForm panel;
    panel.createEmbedded(&main);
    panel.setText("Ignored");
    // The string is filled beforehand so that a getText that writes an empty title can be told
    // from one that leaves the caller's string alone.
    CStringUtf8 text("kept");
    panel.getText(text);
    EXPECT_EQ(text, "kept");
}

TEST(QuickFormTest, HiddenItemsAndWindowFlags) {
    CQuickForm dialog;
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_EQ(static_cast<int>(dialog.quickWindow()->flags()), CQuickForm::kDialogFlags);
    EXPECT_FALSE(dialog.quickWindow()->property("ownerScreen").isValid());

    CQuickForm panel;
    panel.createEmbedded(&dialog);
    CQuickStatic label;
    label.createControl(&panel, fixed(0, 0, 50, 20), "x", testFont(), 0, 1);
    panel.show(true);
    label.show(true);
    // Hiding the panel takes the label off the screen but leaves the label's own shown state as it
    // was. That is why isVisible() and isHidden() are both false for it, and why it would come
    // back together with the panel.
    panel.show(false);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(label.isVisible());
    EXPECT_FALSE(label.isHidden()) << "invisible only through its parent";

    CWidgetWindow widgetParent;
    label.setParent(&widgetParent);
    EXPECT_EQ(label.getParent(false), &panel) << "a widget parent is ignored";
}

// A QML dialog's modal run is a loop of its own: endModal ends it with its code, a nested run
// ends first, and a window that goes away ends the run too.
TEST(QuickFormTest, DoModalRunsItsOwnLoopUntilEndModal) {
    CQuickForm outer;
    CQuickForm inner;
    int innerResult = -1;
    bool loopSeen = false;
    // doModal does not return until the run ends, so whatever has to happen during the run is
    // queued before it. This timer fires inside the loop of the outer form.
    QTimer::singleShot(0, [&] {
        // The window carries this property while its modal loop runs. The window itself is checked
        // first, because it exists only if doModal managed to create it.
        loopSeen = outer.quickWindow() != nullptr &&
                   outer.quickWindow()->property(kModalEventLoopProperty).isValid();
        // This has to be queued before inner.doModal blocks, and it then fires in the inner loop.
        // The inner run returns 3, and only after that does the next line end the outer run with
        // 7.
        QTimer::singleShot(0, [&] { inner.endModal(3); });
        innerResult = inner.doModal(nullptr, false);
        outer.endModal(7);
    });
    EXPECT_EQ(outer.doModal(nullptr, false), 7);
    EXPECT_TRUE(loopSeen);
    EXPECT_EQ(innerResult, 3);
    // Neither form was created by the test: doModal made both windows for the run and took them
    // down at its end.
    EXPECT_FALSE(outer.isCreated());
    EXPECT_FALSE(inner.isCreated());

    CQuickForm closed;
    // Nobody calls endModal here. Hiding the window is enough to end the run, and as no code was
    // given the result is 0.
    QTimer::singleShot(0, [&] { closed.quickWindow()->hide(); });
    EXPECT_EQ(closed.doModal(nullptr, false), 0);
    EXPECT_FALSE(closed.isCreated());
}

// QML top-level windows are listed and shown with the widget ones; the children of a QML
// widget are the windows of its root object's child items.
TEST(QuickWindowTest, QmlWindowsAmongTopLevelsAndQmlWidgetChildren) {
    CQuickForm dialog;
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    // This finds the library's window object that belongs to the Qt window. It is the pointer to
    // look for in the list of top-level windows.
    IWindow* own = IWindow::fromQObject(dialog.quickWindow());
    ASSERT_NE(own, nullptr);
    const std::vector<IWindow*> all = IWindow::topLevelWindows();
    EXPECT_EQ(std::count(all.begin(), all.end(), own), 1);
    dialog.quickWindow()->hide();
    // The dialog was hidden just before, so its being visible afterwards shows that this call
    // reaches QML windows as well as widgets.
    IWindow::showAllTopLevelWindows();
    EXPECT_TRUE(dialog.quickWindow()->isVisible());
    dialog.quickWindow()->hide();

    QTemporaryDir dir;
    const QString qml = dir.filePath(QStringLiteral("root.qml"));
    {
        // The file lives in a block of its own so that it is closed, and its contents written out,
        // before the widget loads it.
        QFile file(qml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick 2.0\nItem { Item { objectName: \"first\" } Item {} }\n");
    }
    QQuickWidget widget;
    widget.setSource(QUrl::fromLocalFile(qml));
    ASSERT_NE(widget.rootObject(), nullptr);
    const QList<QQuickItem*> items = widget.rootObject()->childItems();
    ASSERT_EQ(items.size(), 2);
    CQuickWindow host;
    host.setObject(&widget, 0);
    CQuickWindow child;
    // Only the first of the two items gets a window object. The second one has none, so it must
    // not turn up among the host's children.
    child.setObject(items[0], 5);
    EXPECT_EQ(host.childWindows(), std::vector<IWindow*>{&child});
    EXPECT_EQ(host.findChildById(5), &child);
    // The widget is a local and owns its items, so the window objects let go of both before
    // anything is destroyed.
    child.detach();
    host.detach();
    // The dialog is hidden again at this point. It must still be in the list, and the QML widget
    // must not have caused a second entry for it.
    const std::vector<IWindow*> later = IWindow::topLevelWindows();
    EXPECT_EQ(std::count(later.begin(), later.end(), own), 1) << "listed once";
}

// A QML control counts a cursor on its right or bottom edge as inside; a widget does not.
TEST(QuickControlTest, HoverReachesTheRightAndBottomEdgesOfAQmlControl) {
    QuickHost host(200, 100);
    host.quickWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.quickWindow()));
    CQuickStatic label;
    label.createControl(host.window(), fixed(0, 0, 50, 20), "x", testFont(), 0, 1);
    ASSERT_TRUE(label.isCreated());
    // The label is 50 x 20 and starts at the origin. With its edges counted it covers x from 0 to
    // 50 and y from 0 to 20, so (50, 20) is a hit while (51, 10) and (10, 21) are the first points
    // outside.
    const struct {
        QPoint at;
        bool hovered;
    } cases[] = {{{10, 10}, true}, {{50, 10}, true},  {{10, 20}, true},
                 {{50, 20}, true}, {{51, 10}, false}, {{10, 21}, false}};
    for (const auto& c : cases) {
        QTest::mouseMove(host.quickWindow(), c.at);
        // The value 4 in the visual state is the hover bit. The other bits are masked out, so they
        // cannot disturb the comparison.
        EXPECT_EQ((label.visualState() & 4) != 0, c.hovered) << c.at.x() << "," << c.at.y();
    }
    ControlHost widgetHost(200, 100);
    widgetHost.widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetHost.widget()));
    CWidgetStatic widgetLabel;
    widgetLabel.createControl(widgetHost.window(), fixed(0, 0, 50, 20), "x", testFont(), 0, 1);
    // The move goes to the native window, which passes it to the child under the cursor. A widget
    // 50 wide ends at x = 49, so this point already lies outside the label.
    QTest::mouseMove(widgetHost.widget()->windowHandle(), QPoint(50, 10));
    EXPECT_EQ(widgetLabel.visualState() & 4, 0);
    QTest::mouseMove(widgetHost.widget()->windowHandle(), QPoint(49, 10));
    EXPECT_NE(widgetLabel.visualState() & 4, 0);
}

class QuickScreenshotTest : public ::testing::Test {};

TEST_F(QuickScreenshotTest, AQmlFormMatchesTheReference) {
    CFontInfo font("Arial", 9.0);
    CFontInfo white = font;
    white.setColor(0xFFFFFFFF);

    CQuickForm form;
    form.createTopLevel(nullptr);
    ASSERT_TRUE(form.isCreated());
    QQuickWindow* window = form.quickWindow();
    window->resize(320, 140);
    window->setColor(QColor(24, 70, 40));

    CQuickStatic caption;
    caption.createControl(&form, fixed(10, 10, 200, 18), "Table 7 - Hold'em", white, 0, 1);

    const std::unique_ptr<IButton> button = IButton::create(IWindow::Quick, nullptr);
    // The strip holds one 80 x 26 cell for each colour, and split cuts it into those two cells.
    // Just one of them shows at a time, so the reference also pins down which cell an idle button
    // uses.
    button->images().split(colourStrip(80, 26, {QColor(60, 120, 200), QColor(30, 70, 140)}), 1, 2);
    button->createControl(&form, fixed(10, 40, 80, 26), "Call", white, 0, 2);

    const std::unique_ptr<ICheckBox> check = ICheckBox::create(IWindow::Quick, nullptr);
    check->images().split(colourStrip(16, 16, {QColor(220, 220, 220), QColor(240, 180, 40)}), 1, 2);
    check->createControl(&form, fixed(110, 44, 120, 18), "Auto post", white, 0, 3);
    // The box is checked so that the reference picture covers a state other than the one a new
    // check box starts in.
    check->setChecked(true, false);

    const std::unique_ptr<ITrackBar> slider = ITrackBar::create(IWindow::Quick, nullptr);
    slider->images().split(solid(200, 8, QColor(90, 90, 90)), 1, 1);
    slider->progressImages().split(solid(200, 8, QColor(240, 180, 40)), 1, 1);
    slider->thumbImages().split(solid(12, 20, QColor(250, 250, 250)), 1, 1);
    slider->createControl(&form, fixed(10, 90, 200, 20), 0, 4);
    slider->setMaximum(100);
    slider->setValue(50);

    form.show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The images are fetched at the next frame: a refresh stores them once more.
    for (IWindow* w : form.childWindows()) {
        w->refreshAlias();
    }
    CImage picture;
    ASSERT_TRUE(form.renderTo(picture, CPoint(0, 0)));
    // RGB32 has no alpha channel, so the comparison is about colours alone and does not depend on
    // the format that the rendering produced.
    expectMatchesReference(picture.pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                           QStringLiteral("quick_form.png"));
}

TEST(QuickProgressBarTest, TheFillUncoversItsPictureUpToTheValue) {
    CQuickForm form;
    form.createTopLevel(nullptr);
    ASSERT_TRUE(form.isCreated());
    QQuickWindow* window = form.quickWindow();
    window->resize(120, 40);
    window->setColor(Qt::white);
    // The picture is red in its left half and blue in its right half, so the colour of a pixel
    // tells which part of the picture is shown there.
    CImage fill(100, 12);
    {
        // The painter ends with this block, so the pixmap is finished and free before the bar
        // takes it.
        QPainter p(fill.editablePixmap());
        p.fillRect(QRect(0, 0, 50, 12), Qt::red);
        p.fillRect(QRect(50, 0, 50, 12), Qt::blue);
    }
    const std::unique_ptr<IProgressBar> bar = IProgressBar::create(IWindow::Quick, 1);
    bar->images().split(fill, 1, 1);
    bar->createControl(&form, fixed(0, 0, 100, 12), testFont(), 0, 1);
    ASSERT_TRUE(bar->control().controlWindow()->isCreated());
    bar->setValue(50);
    form.show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Each stored picture is handed out once, and showing the form may have fetched it. The
    // refresh stores the pictures again so that renderTo finds them.
    for (IWindow* w : form.childWindows()) {
        w->refreshAlias();
    }
    CImage picture;
    ASSERT_TRUE(form.renderTo(picture, CPoint(0, 0)));
    const QImage shown = picture.pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(10, 6), QColor(Qt::red));
    // This point tells uncovering from stretching. A picture squeezed into the filled 50 pixels
    // would show its own x = 90 here, which is blue, while an uncovered one shows x = 45, which is
    // red.
    EXPECT_EQ(shown.pixelColor(45, 6), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(70, 6), QColor(Qt::blue));  // not filled yet
}

}  // namespace vztest::quick

namespace vztest::quick {

// Restores the default locale a test changed.
class LocaleScope {
public:
    // QLocale() is a copy of the current default, so it has to be taken before setDefault replaces
    // that default.
    explicit LocaleScope(const QLocale& locale) : m_saved(QLocale()) {
        QLocale::setDefault(locale);
    }
    // The destructor also runs when a failed ASSERT leaves the test early, so a changed locale
    // does not reach the tests that follow.
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(QuickDateTimePickerTest, TwelveHourWheelsHaveAmPmAndMapBackToTheDay) {
    // The locale is set before the picker is built. The time format passed below says nothing
    // about AM or PM, so the twelve-hour wheels come from the locale.
    const LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    QuickHost host;
    CQuickDateTimePicker picker(nullptr, IDateTimePicker::TimeOnly);
    picker.setTimeFormat("hh:mm");
    picker.createControl(host.window(), CPosition(0, 0, 120, 24), testFont(), 0, 1);
    ASSERT_TRUE(picker.isCreated());
    auto* wheels = static_cast<QtQuickDateTimePicker*>(picker.host());
    const QStringList hours = wheels->hoursList().toStringList();
    ASSERT_EQ(hours.size(), 12);
    EXPECT_EQ(hours.first(), QStringLiteral("1"));
    EXPECT_EQ(hours.last(), QStringLiteral("12"));
    EXPECT_TRUE(wheels->isAmPmVisible());
    EXPECT_EQ(wheels->amPmList().toStringList(), QStringList({"AM", "PM"}));
    EXPECT_EQ(wheels->minsList().toStringList().size(), 60);
    EXPECT_FALSE(wheels->isDayVisible());
    auto* amPmWheel = picker.host()->findItemChild("amPmTumbler");
    ASSERT_NE(amPmWheel, nullptr);
    EXPECT_EQ(amPmWheel->property("model").toStringList().size(), 2);

    struct Case {
        int hourIndex;
        int amPm;
        const char* time;
    };
    // The hour wheel starts at 1, so index 0 means 1 o'clock and index 11 means 12. The last
    // number is 1 for PM and 0 for AM. Index 0 with PM is 1 + 12 = 13:05. Twelve is the special
    // case: with PM it stays 12:05, with AM it becomes 00:05.
    for (const Case& c :
         {Case{11, 1, "12:05"}, Case{11, 0, "00:05"}, Case{0, 1, "13:05"}, Case{8, 0, "09:05"}}) {
        SCOPED_TRACE(c.time);
        // The middle argument is an index into the minute wheel, which has 60 entries. Index 5 is
        // minute 5.
        wheels->updateSelectedTime(c.hourIndex, 5, c.amPm);
        EXPECT_EQ(picker.value().time().toString(QStringLiteral("HH:mm")), c.time);
    }
}

TEST(QuickDateTimePickerTest, TwentyFourHourWheelsHideAmPm) {
    const LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    QuickHost host;
    CQuickDateTimePicker picker(nullptr, IDateTimePicker::DateAndTime);
    picker.setTimeFormat("hh:mm");
    picker.createControl(host.window(), CPosition(0, 0, 160, 24), testFont(), 0, 1);
    ASSERT_TRUE(picker.isCreated());
    auto* wheels = static_cast<QtQuickDateTimePicker*>(picker.host());
    const QStringList hours = wheels->hoursList().toStringList();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours.first(), QStringLiteral("00"));
    EXPECT_FALSE(wheels->isAmPmVisible());
    EXPECT_EQ(wheels->datesList().toStringList().size(), 365);
    // The AM/PM wheel exists in the item tree here too. It is hidden and has an empty model, so it
    // offers nothing to choose.
    EXPECT_TRUE(
        picker.host()->findItemChild("amPmTumbler")->property("model").toStringList().isEmpty());

    // The dates wheel starts today; choosing its second entry moves to tomorrow.
    picker.setValueFromUtcText("2024-05-06 07:08:09");
    // The three arguments of -1 choose nothing, and the last one is an index into the dates wheel.
    // Index 0 is today and 1 is tomorrow, whatever date the picker held before.
    wheels->updateSelectedDate(-1, -1, -1, 1);
    EXPECT_EQ(picker.dateIsoText(),
              fromQString(QDate::currentDate().addDays(1).toString(Qt::ISODate)));
}

TEST(QuickComboBoxTest, AnAcceptedTextIsAddedOnceAndShownAtOnce) {
    QuickHost host;
    CQuickComboBox combo(nullptr);
    combo.createControl(host.window(), CPosition(0, 0, 120, 24), testFont(), 0, 1);
    ASSERT_TRUE(combo.isCreated());
    combo.addItem("Hold'em", 1);
    auto* h = static_cast<QtQuickComboBox*>(combo.host());
    // The handler is called directly, as if the user had confirmed a typed text. The first call
    // adds it behind the existing item, the second finds it in the list, so the count ends at 1 +
    // 1 = 2.
    h->onAccepted(QStringLiteral("Omaha"));
    h->onAccepted(QStringLiteral("Omaha"));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "Omaha");
    // A typed entry brings no data of its own and reads as 0, unlike the first item, which was
    // added with 1.
    EXPECT_EQ(combo.itemData(1), 0);

    // The text matches an entry that is already there, so that entry becomes the current one and
    // nothing is added.
    combo.setText("Omaha");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.text(), "Omaha");
    combo.removeItem(5);  // out of range: nothing
    combo.setItemText(0, "Texas Hold'em");
    EXPECT_EQ(combo.itemText(0), "Texas Hold'em");
    EXPECT_EQ(combo.count(), 2);
}

}  // namespace vztest::quick

namespace vztest::quick {

// The first item of that name in the item tree (delegates have no QObject parent).
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    // The search goes depth first: the whole subtree of an item is searched before its next
    // sibling. The root itself is not compared, and a name that is not found gives null.
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == name) {
            return item;
        }
        if (QQuickItem* found = findItem(item, name)) {
            return found;
        }
    }
    return nullptr;
}

// Records what the list tells its owner, in order.
class ListSink : public ITouchedListViewEvents {
public:
    int getItemCount(ITouchedListView* /*view*/) override { return items; }
    int getColumnCount(ITouchedListView* /*view*/) override { return perRow; }
    void prepareCell(ITouchedListView* /*view*/, int row, int column, bool /*selected*/,
                     CTouchedListViewCellData& cell) override {
        // %1 is replaced by the row and %2 by the column. The doubled ampersand in the default
        // label is there on purpose: cell (2, 0) gets \"Table 2&&0\" and has to show \"Table
        // 2&0\".
        cell.leftText = fromQString(label.arg(row).arg(column));
    }
    void onSelectionChanged(ITouchedListView* /*view*/, int row, int column) override {
        heard.push_back(QStringLiteral("selection %1,%2").arg(row).arg(column));
    }
    void onCellClicked(ITouchedListView* /*view*/, int row, int column,
                       const CPoint& point) override {
        heard.push_back(
            QStringLiteral("click %1,%2 at %3,%4").arg(row).arg(column).arg(point.x).arg(point.y));
    }
    // Seven items with three in a row make three rows, the last of them with a single cell. An
    // index is row * 3 + column, so index 5 is row 1, column 2. The numbers expected in the list
    // tests rest on this.
    int items = 7;
    int perRow = 3;
    QString label = QStringLiteral("Table %1&&%2");
    QStringList heard;
};

// The cell item of (model row, position) among the delegates that exist.
QQuickItem* cellAt(QQuickItem* root, int row, int position) {
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == QLatin1String("cell")) {
            // The row's number is kept two levels above the cell, so the search climbs from the
            // cell to its column and from there to the row. Either parent may be missing, hence
            // the null checks.
            QQuickItem* column = item->parentItem();
            QQuickItem* rowItem = column != nullptr ? column->parentItem() : nullptr;
            // The cells of a row run along one direction, so one of the two indexes stays 0 and
            // the larger one is the position. This makes the lookup work for vertical and
            // horizontal lists alike.
            if (rowItem != nullptr && rowItem->property("modelIndex").toInt() == row &&
                std::max(column->property("colIndex").toInt(),
                         item->property("rowIndex").toInt()) == position) {
                return item;
            }
        }
        if (QQuickItem* found = cellAt(item, row, position)) {
            return found;
        }
    }
    return nullptr;
}

// Returns a marker text when the cell or the part is missing, so that a delegate that was never
// built is not mistaken for one with an empty text.
QString cellText(QQuickItem* root, int row, int position, const char* part = "lt") {
    QQuickItem* cell = cellAt(root, row, position);
    QQuickItem* text = cell != nullptr ? findItem(cell, QLatin1String(part)) : nullptr;
    return text != nullptr ? text->property("text").toString() : QStringLiteral("<no cell>");
}

class QuickListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cell size is set before the control is created, so that the first layout already
        // uses it. Rows 20 high make the scrolling numbers easy to follow: five of them fill the
        // view of 100.
        list.styleByName("").cellWidth = 40;
        list.styleByName("").cellHeight = 20;
        list.createControl(host.window(), fixed(0, 0, 150, 100), testFont(), 0, 1);
        ASSERT_TRUE(list.isCreated());
        // The reload asks the sink for its counts and fills the model. A test that changes the
        // sink later has to reload or refresh by itself.
        list.reloadAll();
        host.quickWindow()->show();
    }
    // Gives the QML side of the list. It dereferences the pointer without a check, so it may only
    // be used once SetUp has created the control.
    QtQuickListView& host_() { return *list.list(); }

    QuickHost host;
    ListSink sink;
    // The list holds a pointer to the sink and lives in the host's window. Being declared last it
    // is destroyed first, while both still exist.
    CQuickTouchedListView list{&sink, false};
};

TEST_F(QuickListViewTest, RowsHoldTheirCellsByOrientation) {
    QtQuickListView& l = host_();
    // The model counts rows, not items: seven items at three in a row need 3 rows.
    EXPECT_EQ(static_cast<QAbstractItemModel*>(l.model())->rowCount(), 3);
    struct Case {
        bool horizontal;
        int row;
        int across;  // rowSubCellsCount
        int down;    // colSubCellsCount
    };
    // Row 0 is full with 3 cells and row 2 has the remaining 7 - 2 * 3 = 1. A vertical list counts
    // a row's cells across with 1 down, a horizontal one the other way round.
    for (const Case& c :
         {Case{false, 0, 3, 1}, Case{false, 2, 1, 1}, Case{true, 0, 1, 3}, Case{true, 2, 1, 1}}) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        list.setHorizontal(c.horizontal);
        EXPECT_EQ(l.rowSubCellsCount(c.row), c.across);
        EXPECT_EQ(l.colSubCellsCount(c.row), c.down);
    }
}

TEST_F(QuickListViewTest, SelectionMovesTheCurrentRowAndPreparesCells) {
    // The delegates exist once the list has been laid out.
    QMetaObject::invokeMethod(host_().listView(), "forceLayout");
    list.setSelectedIndex(5);
    // The view's current index is a row while the list's selection is an item: item 5 lies in row
    // 5 / 3 = 1.
    EXPECT_EQ(host_().listView()->property("currentIndex").toInt(), 1);
    EXPECT_EQ(list.selectedIndex(), 5);
    QQuickItem* text = findItem(host_().listView(), QStringLiteral("lt"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("text").toString().contains(QLatin1String("&")));
    EXPECT_FALSE(text->property("text").toString().contains(QLatin1String("&&")));
    list.clearSelectionNow();
    // Just the clearing is recorded. Selecting an index from code a few lines earlier was not
    // reported to the sink.
    EXPECT_EQ(sink.heard, QStringList({"selection -1,-1"}));
}

// The list's timer is fired by the test itself: no real time passes.
TEST_F(QuickListViewTest, AQuickTapSelectsThenClicksAHeldPressOnlyClicks) {
    QtQuickListView& l = host_();
    QTimer& timer = l.actionTimer();

    // A quick tap: the selection is reported at once, the click 20 ms later.
    l.onCellPressed(nullptr, 3, 4, 1, 2);
    EXPECT_EQ(timer.interval(), QtQuickListView::kPressHighlightMs);
    // The release comes before the highlight timer has fired, so the selection is reported now and
    // the timer is reused for the click. The point (3.7, 4.2) is later reported as 3,4: the
    // fractions are cut off, not rounded.
    l.onCellClicked(nullptr, 3.7, 4.2, 1, 2);
    EXPECT_EQ(sink.heard, QStringList({"selection 1,2"}));
    ASSERT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), QtQuickListView::kClickDelayMs);
    // The timer is stopped before its handler is called by hand, so that it cannot fire a second
    // time on its own.
    timer.stop();
    l.onTimerFired();
    EXPECT_EQ(sink.heard, QStringList({"selection 1,2", "click 1,2 at 3,4"}));
    EXPECT_EQ(list.selectedIndex(), 5);

    // A press held past 200 ms highlights the cell without a report; the release clicks.
    sink.heard.clear();
    l.onCellPressed(nullptr, 1, 1, 0, 1);
    ASSERT_TRUE(timer.isActive());
    timer.stop();
    // The cell is still pressed when the timer fires, so this is the highlight and not a click.
    // Row 0, column 1 becomes selected as index 1, and the sink hears nothing.
    l.onTimerFired();
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_TRUE(sink.heard.isEmpty());
    l.onCellClicked(nullptr, 1, 1, 0, 1);
    timer.stop();
    // The release started the timer once more, this time for the click. The cell was already
    // selected by the long press, so the click is all that is reported.
    l.onTimerFired();
    EXPECT_EQ(sink.heard, QStringList({"click 0,1 at 1,1"}));

    // Moving in a pressed cell clears the selection and cancels the pending action.
    sink.heard.clear();
    l.onCellPressed(nullptr, 1, 1, 2, 0);
    l.onScrollingStarted();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(sink.heard, QStringList({"selection -1,-1"}));
}

// Refreshing the list prepares the visible cells again from the sink: every cell of every
// visible row, also those past the first position of a row.
TEST_F(QuickListViewTest, ARefreshShowsTheSinksNewTextsInTheVisibleCells) {
    QQuickItem* view = host_().listView();
    QMetaObject::invokeMethod(view, "forceLayout");
    // Row 2 has one cell, so position 0 is both its first and its last. The text is checked before
    // the change to make sure that the later one really replaces it.
    EXPECT_EQ(cellText(view, 2, 0), QStringLiteral("Table 2&0"));
    sink.label = QStringLiteral("Seat %1/%2");
    // The counts are unchanged, so a refresh is enough: it asks the sink for the texts again
    // without a reload of the model.
    list.refresh();
    EXPECT_EQ(cellText(view, 0, 0), QStringLiteral("Seat 0/0"));
    EXPECT_EQ(cellText(view, 1, 2), QStringLiteral("Seat 1/2"));
    EXPECT_EQ(cellText(view, 2, 0), QStringLiteral("Seat 2/0"));
}

// A cell text over two lines wraps at its line feed; the cells show plain text, so markup in
// it stays as it is and no <br> takes the line feed's place.
TEST_F(QuickListViewTest, AMultiLineCellTextWrapsAtItsLineFeedAndKeepsMarkupAsText) {
    // For cell (1, 1) the sink delivers markup around \"Pot 1\", a line feed, a 1 and a final line
    // feed. The final one is dropped and the inner one stays.
    sink.label = QStringLiteral("<b>Pot %1</b>\n%2\n");
    list.reloadAll();
    QQuickItem* view = host_().listView();
    QMetaObject::invokeMethod(view, "forceLayout");
    list.refresh();
    QQuickItem* text = findItem(cellAt(view, 1, 1), QStringLiteral("lt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>Pot 1</b>\n1"));
    EXPECT_EQ(text->property("wrapMode").toInt(), 4);
}

// A reload keeps the reader's place while the count stays, and keeps the view inside the
// content when the list shrinks; the bars and the overshoot follow the content's size.
TEST_F(QuickListViewTest, AReloadKeepsTheScrollPositionInsideTheContent) {
    QQuickItem* view = host_().listView();
    sink.items = 30;  // 10 rows of 20 in a view 100 high
    list.reloadAll();
    QMetaObject::invokeMethod(view, "forceLayout");
    ASSERT_EQ(view->property("contentHeight").toDouble(), 200.0);
    // An offset of 60 is three rows down, so row 3 is the first one in view and the one whose text
    // is checked after the reload.
    view->setProperty("contentY", 60.0);
    sink.label = QStringLiteral("Seat %1/%2");
    list.reloadAll();
    EXPECT_EQ(view->property("contentY").toDouble(), 60.0);
    EXPECT_EQ(cellText(view, 3, 0), QStringLiteral("Seat 3/0")) << "visible cells prepared again";

    sink.items = 18;  // 6 rows: 120 high
    list.reloadAll();
    // Six rows are 120 high in a view of 100, so the largest possible offset is 120 - 100 = 20.
    // The old offset of 60 is pulled back to it.
    EXPECT_EQ(view->property("contentY").toDouble(), 20.0);

    struct Case {
        const char* name;
        int items;
        int mode;
        int bounds;  // Flickable.StopAtBounds 0, DragAndOvershootBounds 3
        bool barsOn;
    };
    // Thirty items are 200 high and overflow the view, six are 2 rows or 40 high and fit. In mode
    // 0 the overshoot depends on the content, mode 1 stops at the bounds even for a long list, and
    // mode 2 overshoots even when all fits. The bar depends on the content's size alone.
    const Case cases[] = {
        {"mode 0, longer than the view", 30, 0, 3, true},
        {"mode 0, fits", 6, 0, 0, false},
        {"mode 1", 30, 1, 0, true},
        {"mode 2, fits", 6, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.items = c.items;
        list.setKineticMode(c.mode);
        list.reloadAll();
        EXPECT_EQ(view->property("boundsBehavior").toInt(), c.bounds);
        // The view has bars for more than one direction, so the vertical one is picked by its
        // orientation from the child items.
        QObject* vbar = nullptr;
        for (QQuickItem* item : view->childItems()) {
            if (QString::fromLatin1(item->metaObject()->className()).contains("ScrollBar") &&
                item->property("orientation").toInt() == Qt::Vertical) {
                vbar = item;
            }
        }
        ASSERT_NE(vbar, nullptr);
        EXPECT_EQ(vbar->property("policy").toInt(), c.barsOn ? 2 : 0);  // AlwaysOn, AsNeeded
    }
}

// An animated clear fades the selected cell's picture out and then selects the next index.
TEST_F(QuickListViewTest, AnAnimatedClearFadesTheSelectionThenMovesIt) {
    list.styleByName("").background = CImageMatrix();
    CImageMatrix& background = list.styleByName("").background;
    // The strip holds two pictures, each 40 x 20 like a list cell, so that a selected cell can
    // show a picture different from the others.
    background.split(colourStrip(40, 20, {Qt::darkGreen, Qt::yellow}), 1, 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.quickWindow()));
    QQuickItem* view = host_().listView();
    QMetaObject::invokeMethod(view, "forceLayout");
    list.setSelectedIndex(4);
    // Index 4 is row 1, column 1. The item is kept because it has to be checked again after the
    // selection has moved on.
    QQuickItem* selected = findItem(cellAt(view, 1, 1), QStringLiteral("bg-sel"));
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(findItem(cellAt(view, 1, 0), QStringLiteral("bg-sel"))->isVisible());
    EXPECT_FALSE(findItem(cellAt(view, 1, 1), QStringLiteral("bg-fill"))->isVisible())
        << "a cell with a picture has no colour fill";

    list.clearSelectionAnimated(2);
    EXPECT_EQ(list.selectedIndex(), 4) << "the selection stays while it fades";
    // The fade runs in real time, so the test waits for the new selection instead of expecting it
    // at once. The limit of 3000 ms only matters if the fade never ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.selectedIndex() == 2; }, 3000));
    // The fade lowered the opacity, and it has to be back at 1. Otherwise the picture would stay
    // invisible the next time this cell is selected.
    EXPECT_EQ(selected->opacity(), 1.0);
    EXPECT_TRUE(findItem(cellAt(view, 0, 2), QStringLiteral("bg-sel"))->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

// The wheel moves the list a quarter of its angle and stops at the content's ends.
TEST_F(QuickListViewTest, TheWheelMovesAQuarterOfItsAngleAndStopsAtTheEnds) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.quickWindow()));
    QQuickItem* view = host_().listView();
    sink.items = 30;  // 10 rows of 20 in a view 100 high
    list.reloadAll();
    QMetaObject::invokeMethod(view, "forceLayout");
    // sendEvent delivers the event before it returns, so the new offset can be read at once. The
    // pixel delta is left empty, which makes the angle the only input.
    auto wheel = [&](int angle, Qt::MouseButtons buttons = Qt::NoButton) {
        const QPointF at(50, 50);
        QWheelEvent event(at, host.quickWindow()->mapToGlobal(at.toPoint()), QPoint(),
                          QPoint(0, angle), buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.quickWindow(), &event);
        return view->property("contentY").toDouble();
    };
    struct Case {
        const char* name;
        int angle;
        Qt::MouseButtons buttons;
        double contentY;
    };
    // The cases run in order and each starts where the last one stopped. From 0, an angle of -120
    // moves 120 / 4 = 30 down, and the event with a button held is ignored. Then -2400 would move
    // 600 but stops at 200 - 100 = 100, and one notch up gives 100 - 30 = 70.
    const Case cases[] = {
        {"up at the top", 120, Qt::NoButton, 0},
        {"one notch down", -120, Qt::NoButton, 30},
        {"with a button held", -120, Qt::LeftButton, 30},
        {"far down stops at the end", -2400, Qt::NoButton, 100},
        {"one notch up", 120, Qt::NoButton, 70},
        {"far up stops at the top", 2400, Qt::NoButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheel(c.angle, c.buttons), c.contentY);
    }
}

// Without createControl there is no QML list behind the object. Its calls must return quietly, and
// even the clearing, which a created list reports, must not reach the sink.
TEST_F(QuickListViewTest, AnUncreatedListIsInert) {
    CQuickTouchedListView fresh(&sink, false);
    EXPECT_EQ(fresh.selectedIndex(), -1);
    fresh.setSelectedIndex(2);
    fresh.reload(-1);
    fresh.clearSelectionNow();
    EXPECT_TRUE(sink.heard.isEmpty());
}

}  // namespace vztest::quick

namespace vztest::quick {

TEST(QuickBannerTest, NavigationFollowsTheWidgetRulesAndCertificateErrorsStopThePage) {
    std::vector<QUrl> opened;
    // The handler is set for the whole process and refers to a local vector, so the test takes it
    // out again with nullptr on its last line.
    setExternalLinkHandler([&opened](const QUrl& url) { opened.push_back(url); });
    QuickHost host;
    const std::unique_ptr<IBanner> banner = IBanner::create(IWindow::Quick);
    ASSERT_NE(banner, nullptr);
    banner->createControl(host.window(), CPosition(0, 0, 200, 100), IBanner::kScrollBarsFlag, 1);
    ASSERT_TRUE(banner->bannerWindow()->isCreated());
    auto* view = static_cast<CQuickBanner*>(banner.get())->view();
    const auto* settings =
        banner->bannerWindow()->qtObject()->property("settings").value<QObject*>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->property("localContentCanAccessFileUrls").toBool());
    EXPECT_FALSE(settings->property("localContentCanAccessRemoteUrls").toBool());
    EXPECT_FALSE(settings->property("pluginsEnabled").toBool());
    EXPECT_TRUE(settings->property("showScrollBars").toBool());

    struct Case {
        const char* name;
        const char* url;
        int type;  // 0 link, 1 typed, 5 other
        bool mainFrame;
        bool navigationEnabled;
        bool newWindow;
        bool accepted;
        bool leaves;  // handed to the system's browser
    };
    // With navigation off, a link clicked in the main frame is refused and goes to the system's
    // browser, while a typed address or a link in a sub-frame loads in place. A new-window request
    // sends even a typed address to the browser. The last two schemes are refused and not handed
    // on either.
    const Case cases[] = {
        {"typed address", "https://room.example/a", 1, true, false, false, true, false},
        {"clicked link, no navigation", "https://room.example/b", 0, true, false, false, false,
         true},
        {"clicked link, navigation on", "https://room.example/c", 0, true, true, false, true,
         false},
        {"sub-frame link", "https://ads.example/d", 0, false, false, false, true, false},
        {"after a new-window request", "https://room.example/e", 1, true, true, true, false, true},
        {"another program's scheme", "mailto:support@room.example", 0, true, true, false, false,
         false},
        {"page command from an untrusted page", "zevaz://open-cashier", 0, true, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        banner->setNavigationEnabled(c.navigationEnabled);
        if (c.newWindow) {
            // This has to come before shouldNavigate. It is what turns a typed address, which the
            // first case accepts, into one that leaves for the browser.
            view->onNewWindow();
        }
        EXPECT_EQ(view->shouldNavigate(QUrl(QString::fromLatin1(c.url)), c.type, c.mainFrame),
                  c.accepted);
        EXPECT_EQ(opened.size(), c.leaves ? 1u : 0u);
    }
    EXPECT_FALSE(view->onCertificateError(QStringLiteral("self-signed")));
    // A script result that nobody waits for is dropped; a waited one arrives.
    view->onJavaScriptFinished(QStringLiteral("late"));
    // The result that came too early must not be taken for the answer to this script, so the reply
    // has to be 42 and not \"late\".
    EXPECT_EQ(vztest::runScript(*banner, "String(6 * 7)"), "42");
    setExternalLinkHandler(nullptr);
}

// A page's alert and confirm show its raw message in the client's box, as plain text.
TEST(QuickBannerTest, APagesAlertAndConfirmShowItsRawMessage) {
    QuickHost host;
    const std::unique_ptr<IBanner> banner = IBanner::create(IWindow::Quick);
    banner->createControl(host.window(), CPosition(0, 0, 200, 100), 0, 1);
    ASSERT_TRUE(banner->bannerWindow()->isCreated());
    auto* view = static_cast<CQuickBanner*>(banner.get())->view();
    const auto* settings =
        banner->bannerWindow()->qtObject()->property("settings").value<QObject*>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->property("showScrollBars").toBool()) << "created without 0x400";

    // The message has markup, a bare ampersand and a line feed, so escaping, rich text or a joined
    // line would each show up in the comparison.
    const QString message = QStringLiteral("<b>bold?</b> & <i>no</i>\nsecond line");
    struct Case {
        const char* name;
        bool confirmation;
        QMessageBox::StandardButton pressed;
        bool answer;
    };
    // An alert has just the OK button and answers true. A confirmation answers true for Yes and
    // false for No.
    for (const Case& c : {Case{"alert", false, QMessageBox::Ok, true},
                          Case{"confirm, yes", true, QMessageBox::Yes, true},
                          Case{"confirm, no", true, QMessageBox::No, false}}) {
        SCOPED_TRACE(c.name);
        QString shown;
        QString title;
        Qt::TextFormat format = Qt::AutoText;
        // This has to be set up before the dialog call, which does not return until the box is
        // closed. The callback runs while the box is open and closes it.
        test::onNextBox([&](QMessageBox* box) {
            shown = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            // The click ends the box, so the texts and the format are copied before it.
            box->button(c.pressed)->click();
        });
        EXPECT_EQ(view->onJavaScriptDialog(message, QStringLiteral("room.example"), c.confirmation),
                  c.answer);
        EXPECT_EQ(shown, message);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(title, QStringLiteral("room.example"));
    }
}

}  // namespace vztest::quick

namespace vztest::quick {

// A QML view that counts its destruction.
class QuickView : public CQuickWindow {
public:
    QuickView(QQuickItem* parent, int* deleted) : m_deleted(deleted) {
        auto* item = new QQuickItem(parent);
        // The offset of 40 gives the view a resting place other than the origin, so the test can
        // check that a slide ends exactly there.
        item->setPosition(QPointF(0, 40));
        item->setSize(QSizeF(200, 100));
        setObject(item, 0);
    }
    // The counter belongs to the test and must outlive the view, because it is written while the
    // view is being destroyed.
    ~QuickView() override { ++*m_deleted; }

private:
    int* m_deleted;
};

class StackRecorder : public IViewStackControllerEvents {
public:
    void onViewDidAppear(CViewStackController*, IWindow* v, ViewInfo*, bool) override {
        // The view pointer is only compared and never followed. Whatever is not the root is logged
        // as a page.
        log.push_back(std::string("did-appear ") + (v == root ? "root" : "page"));
    }
    void onViewDidDisappear(CViewStackController*, IWindow* v, bool) override {
        log.push_back(std::string("did-disappear ") + (v == root ? "root" : "page"));
    }
    IWindow* root = nullptr;
    std::vector<std::string> log;
};

TEST(QuickViewStackTest, QmlViewsSlideAndEndWithReports) {
    QuickHost host(400, 300);
    host.quickWindow()->show();
    QQuickItem* content = host.quickWindow()->contentItem();
    CQuickWindow back;
    CQuickWindow title;
    CQuickWindow right;
    for (CQuickWindow* w : {&back, &title, &right}) {
        w->setObject(new QQuickItem(content), 1);
    }
    int deleted = 0;
    auto rootView = std::make_unique<QuickView>(content, &deleted);
    StackRecorder recorder;
    // The pointer is taken now because the next statement moves the view into the stack and leaves
    // rootView empty.
    recorder.root = rootView.get();
    CViewStackController stack(std::move(rootView),
                               std::make_unique<ViewInfo>("Lobby", "Lobby", ""), &back, &title,
                               &right);
    // The stack passes this value on to its animator, as checked below. A value this small keeps
    // the waits for the slides short.
    stack.duration = 1;
    stack.addListener(&recorder);

    auto page = std::make_unique<QuickView>(content, &deleted);
    // The page is about to be moved into the stack. This plain pointer stays good for as long as
    // the page is on it.
    IWindow* pageView = page.get();
    stack.push(std::move(page), std::make_unique<ViewInfo>("Table", "Back", ""), true);
    ASSERT_NE(stack.animator(), nullptr);
    EXPECT_EQ(stack.animator()->kind(), IWindow::Quick);
    EXPECT_EQ(stack.animator()->duration, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack.isAnimating(); }, 2000));
    // The old view is reported as gone before the new one is reported as shown, and both reports
    // have arrived once the stack no longer animates.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"did-disappear root", "did-appear page"}));
    EXPECT_EQ(pageView->getFrameRect().topLeft(), CPoint(0, 40));
    // After a finished slide the animator must have let go of what it kept about the views, so
    // that the next slide starts fresh.
    EXPECT_FALSE(stack.animator()->holdsState());

    stack.pop(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack.isAnimating(); }, 2000));
    EXPECT_EQ(deleted, 1) << "the popped view is destroyed when its slide ends";
    EXPECT_EQ(recorder.log.back(), "did-appear root");
}

}  // namespace vztest::quick

namespace vztest::quick {

// A key event as QML hands it to the edit: an object with "key" and "modifiers".
class KeyEventObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int key MEMBER key)
    Q_PROPERTY(int modifiers MEMBER modifiers)
public:
    // The edit reads both values by property name. The properties are bound directly to the
    // fields, so what is passed here is what the edit sees.
    KeyEventObject(int k, int m) : key(k), modifiers(m) {}
    int key;
    int modifiers;
};

TEST(QuickEditTest, HotKeyCaptureWritesTheKeyNameAndDeselectKeepsTheText) {
    QuickHost host;
    CQuickEdit edit(nullptr, false);
    edit.createControl(host.window(), CPosition(0, 0, 120, 24), "", testFont(), 0, 1);
    ASSERT_TRUE(edit.isCreated());
    auto* h = static_cast<QtQuickEdit*>(edit.host());
    // Returns true when the edit used the key up itself and false when the key goes on to the text
    // field.
    auto press = [&](int key, int modifiers) {
        KeyEventObject event(key, modifiers);
        // The event is a local handed over as a plain object pointer, which is enough because the
        // edit reads it during this call.
        return h->onKeyPressed(QVariant::fromValue<QObject*>(&event));
    };
    EXPECT_FALSE(press(Qt::Key_F, 0)) << "without capture the field takes every key";

    edit.setHotKeyMode(true, kHotKeyLetters);
    edit.window().setText("x");
    struct Case {
        const char* name;
        int key;
        int modifiers;
        bool taken;
        const char* text;
    };
    // An allowed letter is written as its name and still goes on to the field. A refused key is
    // used up and clears the text, which also happens to Escape and Backspace. The G is a letter,
    // but Ctrl is held and the mode has no flag for modifiers, so it is refused as well.
    const Case cases[] = {
        {"letter", Qt::Key_F, 0, false, "F"},
        {"digit refused", Qt::Key_5, 0, true, ""},
        {"escape", Qt::Key_Escape, 0, true, ""},
        {"modifier without the flag", Qt::Key_Shift, 0, true, ""},
        {"held modifier without the flag", Qt::Key_G, Qt::ControlModifier, true, ""},
        {"backspace", Qt::Key_Backspace, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from \"x\", so a cleared text can be told from one that was left alone,
        // and nothing carries over from the case before.
        edit.window().setText("x");
        EXPECT_EQ(press(c.key, c.modifiers), c.taken);
        EXPECT_EQ(edit.window().text(), c.text);
    }
    edit.setHotKeyMode(true, kHotKeyAny);
    edit.window().setText("x");
    EXPECT_FALSE(press(Qt::Key_Backspace, 0)) << "any key: backspace goes on like the others";

    edit.setHotKeyMode(false, 0);
    edit.window().setText("Alice");
    edit.selectAll();
    edit.deselect();
    EXPECT_EQ(edit.window().text(), "Alice");
    EXPECT_EQ(edit.selectionLength(), 0);
}

}  // namespace vztest::quick

namespace vztest::quick {

class HeaderSink : public ListSink {
public:
    bool hasHeader(ITouchedListView* /*view*/) override { return true; }
};

TEST(QuickListWidgetTest, AWidgetListShowsTheQmlListUnlessItHasAHeader) {
    ControlHost host(300, 200);
    ListSink sink;
    CWidgetTouchedListView list(&sink, false);
    list.createControl(host.window(), fixed(0, 0, 150, 100), testFont(), 0, 1);
    ASSERT_NE(list.view(), nullptr);
    // The switch comes after the control was created, so the widget view that was there a moment
    // ago has to be replaced: view() becomes null and the QML list takes its place.
    list.setQmlList(true);
    ASSERT_TRUE(list.isCreated());
    EXPECT_EQ(list.view(), nullptr);
    ASSERT_NE(list.quickList(), nullptr);
    EXPECT_NE(qobject_cast<QtQuickListViewWidget*>(list.qtObject()), nullptr);
    list.setSelectedIndex(4);
    EXPECT_EQ(list.selectedIndex(), 4);
    // Item 4 lies in row 4 / 3 = 1, as in the pure QML list, which shows that the selection
    // reaches the inner view.
    EXPECT_EQ(list.quickList()->listView()->property("currentIndex").toInt(), 1);

    HeaderSink headed;
    CWidgetTouchedListView withHeader(&headed, false);
    // Here the QML list is asked for before the control is created. The sink's header overrules
    // the request, and the widget view is built.
    withHeader.setQmlList(true);
    withHeader.createControl(host.window(), fixed(0, 0, 150, 100), testFont(), 0, 2);
    EXPECT_FALSE(withHeader.usesQmlList());
    EXPECT_NE(withHeader.view(), nullptr);
}

}  // namespace vztest::quick

#include "quick_test.moc"

namespace vztest::quick {

// Every QML control kind clips its item, so that nothing it draws spills over its neighbours.
TEST(QuickControlTest, EveryKindClipsItsItem) {
    QuickHost host;
    // One object serves all three kinds of control. It is declared before them because they keep
    // its address, so it is destroyed after them.
    struct Sinks : IButtonEvents, ICheckBoxEvents, ITrackBarEvents {
        void onButtonClicked(IButton*) override {}
        void onCheckBoxClicked(ICheckBox*) override {}
        void onTrackBarChanged(ITrackBar*, int) override {}
    } sinks;
    const auto button = IButton::create(IWindow::Quick, &sinks);
    button->createControl(host.window(), fixed(0, 0, 80, 20), "Play", testFont(), 0, 1);
    const auto check = ICheckBox::create(IWindow::Quick, &sinks);
    check->createControl(host.window(), fixed(0, 30, 80, 20), "Hide", testFont(), 0, 2);
    const auto slider = ITrackBar::create(IWindow::Quick, &sinks);
    slider->createControl(host.window(), fixed(0, 60, 80, 20), 0, 3);
    CQuickStatic label;
    label.createControl(host.window(), fixed(0, 90, 80, 20), "Table", testFont(), 0, 4);
    // The label is itself a window object, while the other kinds give theirs through control().
    // The table brings them to one type so that a single loop can check them.
    const struct {
        const char* kind;
        IWindow* window;
    } kinds[] = {{"button", button->control().controlWindow()},
                 {"check box", check->control().controlWindow()},
                 {"slider", slider->control().controlWindow()},
                 {"label", &label}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(k.window && k.window->isCreated()) << k.kind;
        auto* item = qobject_cast<QQuickItem*>(k.window->qtObject());
        ASSERT_NE(item, nullptr) << k.kind;
        EXPECT_TRUE(item->clip()) << k.kind;
    }
}

}  // namespace vztest::quick
