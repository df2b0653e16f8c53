#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/qt/FormEventWatcher.h"
#include "form_fixture.h"
#include "tests/support/LogCapture.h"

using namespace Zevaz::scl;
using namespace Zevaz::scl::test;

namespace {

// A form that records the hooks the watcher calls.
class RecordingForm : public CWidgetForm {
public:
    bool onKeyPressed(int key, int /*modifiers*/) override {
        keys.push_back(key);
        return false;
    }
    bool canClose(int /*code*/) override { return allowClose; }
    void onClose(int code) override {
        closes.push_back(code);
        CWidgetForm::onClose(code);
    }
    void onResized(const CSize& oldSize, const CSize& newSize) override {
        ++resizes;
        CWidgetForm::onResized(oldSize, newSize);
    }
    bool onResizeStarted() override {
        ++sizeMoves;
        return CWidgetForm::onResizeStarted();
    }
    void onMousePress(const CPoint& /*p*/, bool /*left*/, bool /*right*/) override { ++presses; }
    void onContextMenu(const CPoint& p, const CPoint& global) override {
        menuAt = QPoint(p.x, p.y);
        menuGlobal = QPoint(global.x, global.y);
    }

    std::vector<int> keys;
    std::vector<int> closes;
    bool allowClose = true;
    int resizes = 0;
    int sizeMoves = 0;
    int presses = 0;
    QPoint menuAt{-1, -1};
    QPoint menuGlobal{-1, -1};
};

std::unique_ptr<RecordingForm> modalForm() {
    auto form = std::make_unique<RecordingForm>();
    form->createTopLevel(nullptr);
    form->formWindow()->setModality(true, false);
    form->formWindow()->setGeometry(50, 50, 300, 200);
    form->formWindow()->show(true);
    return form;
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> buttonIds;  // visible, enabled buttons on the form
    int disabledId;              // one more button, disabled (-100: none)
    int clickedId;               // -1: no button clicked
    bool closed;                 // the form closed with result 0
    bool reachedKeyHandler;
};

// Moves and resizes of a window leave a trace in the log, positions and sizes as "(x, y)".
TEST(FormEventWatcherTest, MovesAndResizesAreLogged) {
    vztest::LogCapture log;
    auto form = modalForm();
    form->formWindow()->qtWidget()->setWindowTitle(QStringLiteral("Lobby"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->formWindow()->qtWidget()));
    const QPoint before = form->formWindow()->qtWidget()->pos();
    form->formWindow()->qtWidget()->move(before + QPoint(30, 40));
    const QPoint after = form->formWindow()->qtWidget()->pos();
    const std::string moved = "Window 'Lobby' moved from " + pointToText(before).toStdString() +
                              " to " + pointToText(after).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.count(moved) == 1; }, 5000)) << log.captured();
    const QSize oldSize = form->formWindow()->qtWidget()->size();
    form->formWindow()->qtWidget()->resize(oldSize + QSize(20, 10));
    const std::string resized = "Window 'Lobby' resized from " + sizeToText(oldSize).toStdString() +
                                " to " + sizeToText(oldSize + QSize(20, 10)).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.count(resized) == 1; }, 5000)) << log.captured();
}

TEST(FormEventWatcherTest, EscapeAndEnterTable) {
    const KeyCase cases[] = {
        {"escape clicks id 0 before id 6",
         Qt::Key_Escape,
         Qt::NoModifier,
         {6, 0},
         -100,
         0,
         false,
         false},
        {"escape falls back to id 6",
         Qt::Key_Escape,
         Qt::NoModifier,
         {6, 3},
         -100,
         6,
         false,
         false},
        {"escape without a button closes",
         Qt::Key_Escape,
         Qt::NoModifier,
         {3},
         -100,
         -1,
         true,
         false},
        {"escape with a modifier is a plain key",
         Qt::Key_Escape,
         Qt::ShiftModifier,
         {0},
         -100,
         -1,
         false,
         true},
        {"return clicks id 1", Qt::Key_Return, Qt::NoModifier, {0, 1}, -100, 1, false, false},
        {"return clicks id 5", Qt::Key_Return, Qt::NoModifier, {5}, -100, 5, false, false},
        {"keypad enter with the keypad modifier",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         {1},
         -100,
         1,
         false,
         false},
        {"keypad enter with shift held as well",
         Qt::Key_Enter,
         Qt::KeypadModifier | Qt::ShiftModifier,
         {1},
         -100,
         1,
         false,
         false},
        {"return with shift is a plain key",
         Qt::Key_Return,
         Qt::ShiftModifier,
         {1},
         -100,
         -1,
         false,
         true},
        {"return ignores a disabled default",
         Qt::Key_Return,
         Qt::NoModifier,
         {0},
         1,
         -1,
         false,
         true},
        {"return with control is a plain key",
         Qt::Key_Return,
         Qt::ControlModifier,
         {1},
         -100,
         -1,
         false,
         true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = modalForm();
        std::vector<std::unique_ptr<TestButton>> buttons;
        int x = 0;
        for (int id : c.buttonIds) {
            buttons.push_back(
                std::make_unique<TestButton>(form->formWindow(), id, CPosition(x, 0, 20, 20)));
            x += 30;
        }
        if (c.disabledId != -100) {
            buttons.push_back(std::make_unique<TestButton>(form->formWindow(), c.disabledId,
                                                           CPosition(x, 0, 20, 20)));
            buttons.back()->setEnabled(false);
        }
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(form->formWindow()->qtWidget(), &press);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const int id = i < c.buttonIds.size() ? c.buttonIds[i] : c.disabledId;
            EXPECT_EQ(buttons[i]->clicks, id == c.clickedId ? 1 : 0) << id;
        }
        EXPECT_EQ(!form->closes.empty() && form->closes.front() == 0, c.closed);
        EXPECT_EQ(!form->keys.empty(), c.reachedKeyHandler);
        buttons.clear();
    }
}

TEST(FormEventWatcherTest, RefusedCloseKeepsTheFormAndClearsTheResult) {
    auto form = modalForm();
    form->allowClose = false;
    form->setModalResult(7);
    EXPECT_FALSE(form->formWindow()->close());
    EXPECT_TRUE(form->formWindow()->isVisible());
    EXPECT_TRUE(form->closes.empty());
    EXPECT_EQ(form->modalResult(), 0);
    EXPECT_FALSE(form->formWindow()->qtObject()->property("sclDlgModalResult").isValid());
}

// A close question that runs a loop (a blocking box) while another path closes the window (the
// program's exit closing every window, a table closed by the room): the window is inside its own
// close, for which Qt reports any close done at once; destroyed then, it went under the close
// event being delivered. That close waits for the answer: carried out after a No, and after a
// Yes the first close takes the window once.
class AskingForm : public RecordingForm {
public:
    bool canClose(int code) override {
        asked.push_back(code);
        if (asked.size() == 1) {
            QEventLoop loop;  // the box's loop, in which the other path runs
            QTimer::singleShot(0, &loop, [this, &loop] {
                closeForm(-1);
                loop.quit();
            });
            loop.exec();
            return firstAnswer;
        }
        return true;
    }
    std::vector<int> asked;
    bool firstAnswer = false;
};

TEST(FormEventWatcherTest, AClosePathRunDuringTheCloseQuestionWaitsForItsAnswer) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        AskingForm form;
        form.firstAnswer = yes;
        form.createTopLevel(nullptr);
        form.formWindow()->setGeometry(50, 50, 300, 200);
        form.formWindow()->show(true);
        form.closeForm(7);
        EXPECT_EQ(form.asked, std::vector<int>{7});
        EXPECT_EQ(form.formWindow()->isCreated(), !yes) << "only a Yes closed it yet";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.formWindow()->isCreated(); }));
        EXPECT_EQ(form.asked, (yes ? std::vector<int>{7} : std::vector<int>{7, -1}));
        EXPECT_EQ(form.closes, std::vector<int>{yes ? 7 : -1});
    }
}

// A form's Qt window destroyed under it: the form hears its close, then its child panel is
// closed as a form (code -1) and its other child windows are destroyed.
TEST(FormEventWatcherTest, ADestroyedWindowClosesItsChildWindows) {
    RecordingForm form;
    form.createTopLevel(nullptr);
    form.formWindow()->setGeometry(50, 50, 300, 200);
    RecordingForm panel;
    panel.createEmbedded(form.formWindow());
    ASSERT_TRUE(panel.formWindow()->isCreated());
    TestButton button(form.formWindow(), 7, CPosition(10, 10, 60, 20));
    button.setTimer(3, 1000, true);

    delete form.formWindow()->qtObject();
    EXPECT_EQ(form.closes.size(), 1u);
    EXPECT_EQ(panel.closes, std::vector<int>{-1});
    EXPECT_FALSE(panel.formWindow()->isCreated());
    EXPECT_FALSE(button.isCreated());
    EXPECT_EQ(button.findTimer(3), nullptr);  // a destroyed control's timers end with it
}

TEST(FormEventWatcherTest, NoEventReachesTheFormWhileUpdating) {
    auto form = modalForm();
    QWidget* widget = form->formWindow()->qtWidget();
    form->beginUpdate();
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->presses, 0);
    form->endUpdate();
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->presses, 1);
}

// A right click hands the form the point in its own coordinates first and the screen point
// second: a form that places its menu at the screen point and looks for a seat at its own.
TEST(FormEventWatcherTest, ContextMenuGetsTheFormPointThenTheScreenPoint) {
    auto form = modalForm();
    QWidget* widget = form->formWindow()->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const QPoint at(12, 34);
    const QPoint global = widget->mapToGlobal(at);
    ASSERT_NE(at, global);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(widget, &event);
    EXPECT_EQ(form->menuAt, at);
    EXPECT_EQ(form->menuGlobal, global);
}

// A borderless window dragged by its face follows the pointer on the screen. A window system
// that frames it anyway places it off by its frame, so that the point under a pointer held
// still moves: that is no drag, and the window stays where the pointer put it (it moved on by
// the frame at every move, a dozen times a second).
TEST(FormEventWatcherTest, ABorderlessWindowFollowsThePointerOnTheScreen) {
    RecordingForm form;
    form.createTopLevel(nullptr);
    form.setBorderless();
    form.formWindow()->setGeometry(50, 50, 300, 200);
    form.formWindow()->show(true);
    QWidget* widget = form.formWindow()->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const CPosition start = form.formWindow()->getFrameRect();
    const auto send = [widget](QEvent::Type type, const QPoint& at, const QPoint& global,
                               Qt::MouseButtons held) {
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    const QPoint grip(20, 10);
    const QPoint pointer = widget->mapToGlobal(grip);
    send(QEvent::MouseButtonPress, grip, pointer, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(5, 3), pointer + QPoint(5, 3), Qt::LeftButton);
    CPosition frame = form.formWindow()->getFrameRect();
    EXPECT_EQ(frame.left(), start.left() + 5);
    EXPECT_EQ(frame.top(), start.top() + 3);
    // The pointer held still over a window placed 1 and 20 off: the point under it changed.
    send(QEvent::MouseMove, grip - QPoint(1, 20), pointer + QPoint(5, 3), Qt::LeftButton);
    frame = form.formWindow()->getFrameRect();
    EXPECT_EQ(frame.left(), start.left() + 5);
    EXPECT_EQ(frame.top(), start.top() + 3);
    send(QEvent::MouseButtonRelease, grip, pointer + QPoint(5, 3), Qt::NoButton);
    // Released, a move drags nothing.
    send(QEvent::MouseMove, grip + QPoint(30, 30), pointer + QPoint(40, 40), Qt::NoButton);
    EXPECT_EQ(form.formWindow()->getFrameRect().left(), start.left() + 5);
    form.formWindow()->destroyWindow();
}

// A 4:3 form that the user drags to 16:9 snaps back to its layout's aspect once
// the resize burst has been quiet for the timer's interval.
TEST(FormEventWatcherTest, ResizeBurstSnapsBackToTheLayoutAspect) {
    RecordingForm form;
    form.setOriginalSize(CSize(400, 300));
    form.setFitOnResize(true);
    form.createTopLevel(nullptr);
    IWindow* window = form.formWindow();
    window->setGeometry(0, 0, 400, 300);
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    QTest::qWait(QtFormEventWatcherBase::kResizeQuietMs * 2);
    const int resizesBefore = form.resizes;
    window->qtWidget()->resize(640, 360);
    window->qtWidget()->resize(800, 450);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->getClientRect().size() == CSize(600, 450); }, 2000));
    EXPECT_GT(form.resizes, resizesBefore);
    EXPECT_GE(form.sizeMoves, 1);
    EXPECT_FALSE(form.isResizing());
}

// A form whose layout takes any shape, and that asks to be laid out again once resized, keeps
// the shape it is given: once the burst is quiet the resize only ends (the form lays itself out
// for the new size), at the size given.
TEST(FormEventWatcherTest, AResizeBurstOfALayoutOfAnyShapeEndsAtTheSizeGiven) {
    class LaidOutAgainForm : public RecordingForm {
    public:
        bool laysOutAgainOnceResized() const override { return true; }
    } form;
    form.setOriginalSize(CSize(400, 300));
    form.setFitOnResize(true);
    form.setKeepProportions(false);
    form.createTopLevel(nullptr);
    IWindow* window = form.formWindow();
    window->setGeometry(0, 0, 400, 300);
    window->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->qtWidget()));
    QTest::qWait(QtFormEventWatcherBase::kResizeQuietMs * 2);
    const int sizeMovesBefore = form.sizeMoves;
    window->qtWidget()->resize(640, 360);
    window->qtWidget()->resize(800, 450);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.sizeMoves > sizeMovesBefore; }, 2000));
    EXPECT_EQ(window->getClientRect().size(), CSize(800, 450));
    EXPECT_FALSE(form.isResizing());
}

// A maximized window keeps the frame the window system gave it, when it is maximized and
// when the window system gives that frame again: a rectangle of the program's own (the layout's
// aspect, or its layout's size while it is rebuilt) is taken back by the window system, and the
// two resized the window without end.
TEST(FormEventWatcherTest, AMaximizedWindowKeepsTheWindowSystemsFrame) {
    RecordingForm form;
    form.setOriginalSize(CSize(400, 200));
    form.setFitOnResize(true);
    form.createTopLevel(nullptr);
    IWindow* window = form.formWindow();
    window->setGeometry(0, 0, 400, 200);
    window->show(true);
    QWidget* widget = window->qtWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto* watcher = form.eventWatcher();
    ASSERT_NE(watcher, nullptr);
    const int sizeMovesBefore = form.sizeMoves;
    form.setMaximized();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_NE(available.width() * 200, available.height() * 400) << "the screen has the aspect";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return widget->frameGeometry().size() == available.size() &&
                   !watcher->hasPendingTimer();
        },
        2000));
    const auto heldMaximized = [&] {
        return (widget->windowState() & Qt::WindowMaximized) &&
               (widget->windowHandle()->windowStates() & Qt::WindowMaximized);
    };
    EXPECT_TRUE(heldMaximized());
    // Nor rebuilt, which would give it its layout's size first.
    EXPECT_EQ(form.sizeMoves, sizeMovesBefore);
    // The window system gives the maximized frame again (after a resize of its own).
    const QSize client = widget->size();
    widget->windowHandle()->resize(client / 2);
    widget->windowHandle()->resize(client);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return widget->size() == client && !watcher->hasPendingTimer(); }, 2000));
    EXPECT_TRUE(heldMaximized());
    EXPECT_EQ(widget->frameGeometry().size(), available.size());
}

TEST(FormEventWatcherTest, MaximisedFrameKeepsAspectCentred) {
    RecordingForm form;
    form.setOriginalSize(CSize(400, 300));
    form.createTopLevel(nullptr);
    form.formWindow()->setGeometry(0, 0, 400, 300);
    form.formWindow()->show(true);
    auto* watcher = form.eventWatcher();
    ASSERT_NE(watcher, nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const CPosition rect = watcher->maximizedFrameRect();
    const CPosition frame = form.formWindow()->getFrameRect();
    const CPosition client = form.formWindow()->getClientRect();
    const int ncw = frame.w - client.w;
    const int nch = frame.h - client.h;
    CSize fitted(available.width() - ncw, available.height() - nch);
    form.fitToOriginalAspect(fitted);
    EXPECT_EQ(rect.size(), CSize(fitted.w + ncw, fitted.h + nch));
    EXPECT_EQ(rect.x, available.x() + (available.width() - ncw - fitted.w) / 2);
    EXPECT_EQ(rect.y, available.y());
    EXPECT_LE(rect.w, available.width());
}

}  // namespace
