/*
 * Feeds made-up mouse events into the swipe recognizer and checks both its answer to each event
 * and the directions left in the gesture. Time comes from a settable clock instead of the system,
 * so pauses of hundreds of milliseconds cost no waiting. The steps of a case share one recognizer
 * and one gesture and must run in order, because an answer depends on the events before it. A new
 * driver for each case keeps state from leaking into the next.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <memory>

#include "controls/qt/CustomDialog.h"

using namespace Zevaz::scl;

namespace {

// Drives the recognizer with mouse events at given times (ms) and global points.
class SwipeDriver {
public:
    // The clock lambda captures this, so a driver must stay where it was built: a copy or move
    // would leave the recognizer reading the old object's time. The cast is unchecked and relies
    // on create() returning a QtSwipeGesture.
    SwipeDriver()
        : recognizer([this] { return now; }),
          gesture(static_cast<QtSwipeGesture*>(recognizer.create(nullptr))) {}

    QGestureRecognizer::Result send(QEvent::Type type, QPoint at, Qt::MouseButton button,
                                    Qt::MouseButtons buttons, qint64 time) {
        // The clock has to be set before recognize() runs, since the recognizer can read it during
        // that call.
        now = time;
        // With no widget involved, one point serves as local, window and global position.
        QMouseEvent event(type, at, at, at, button, buttons, Qt::NoModifier);
        return recognizer.recognize(gesture.get(), nullptr, &event);
    }
    QGestureRecognizer::Result press(QPoint at, qint64 t) {
        return send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, t);
    }
    // A move is caused by no button, hence Qt::NoButton in send(); b tells which buttons are held
    // during it.
    QGestureRecognizer::Result move(QPoint at, qint64 t, Qt::MouseButtons b = Qt::LeftButton) {
        return send(QEvent::MouseMove, at, Qt::NoButton, b, t);
    }
    QGestureRecognizer::Result release(QPoint at, qint64 t) {
        return send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, t);
    }

    // Declaration order matters: the recognizer is built before the gesture it creates, and the
    // gesture is destroyed first.
    qint64 now = 0;
    QtGestureRecognizer recognizer;
    std::unique_ptr<QtSwipeGesture> gesture;
};

using R = QGestureRecognizer;

struct Step {
    enum Kind { Press, Move, MoveRight, Release } kind;
    int x, y;
    qint64 t;
    R::Result expected;
};

struct SwipeCase {
    const char* name;
    std::vector<Step> steps;
    // These are the directions expected after the last step, even when that step cancels the
    // gesture.
    int horizontal;
    int vertical;
};

TEST(SwipeRecognizerTest, Sequences) {
    // The pause case has its last move at 701, which is 601 ms after the one at 100 and so over
    // the limit of 500. In the turning case the cancelling move still leaves its own direction,
    // Right, behind. In the wobble case 4 pixels down set Down, and the 4 pixels back up neither
    // change it nor cancel.
    const SwipeCase cases[] = {
        {"40 pixels never triggers",
         {{Step::Press, 100, 100, 0, R::MayBeGesture},
          {Step::Move, 140, 100, 100, R::MayBeGesture}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
        {"60 pixels in 100 ms triggers to the right",
         {{Step::Press, 100, 100, 0, R::MayBeGesture},
          {Step::Move, 160, 100, 100, R::TriggerGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::NoDirection},
        {"up and left",
         {{Step::Press, 200, 200, 0, R::MayBeGesture},
          {Step::Move, 140, 130, 50, R::TriggerGesture}},
         QSwipeGesture::Left,
         QSwipeGesture::Up},
        {"a pause over 500 ms cancels",
         {{Step::Press, 100, 100, 0, R::MayBeGesture},
          {Step::Move, 160, 100, 100, R::TriggerGesture},
          {Step::Move, 230, 100, 701, R::CancelGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::NoDirection},
        {"turning from left to right cancels",
         {{Step::Press, 300, 100, 0, R::MayBeGesture},
          {Step::Move, 240, 100, 50, R::TriggerGesture},
          {Step::Move, 300, 100, 100, R::CancelGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::NoDirection},
        {"a small wobble keeps the direction",
         {{Step::Press, 100, 100, 0, R::MayBeGesture},
          {Step::Move, 160, 104, 50, R::TriggerGesture},
          {Step::Move, 220, 100, 100, R::TriggerGesture}},
         QSwipeGesture::Right,
         QSwipeGesture::Down},
        {"a right button drag is ignored",
         {{Step::MoveRight, 160, 100, 10, R::Ignore}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
        {"release before the gesture started cancels",
         {{Step::Press, 100, 100, 0, R::MayBeGesture},
          {Step::Release, 100, 100, 10, R::CancelGesture}},
         QSwipeGesture::NoDirection,
         QSwipeGesture::NoDirection},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SwipeDriver d;
        for (const Step& s : c.steps) {
            R::Result r = R::Ignore;
            switch (s.kind) {
                case Step::Press:
                    r = d.press(QPoint(s.x, s.y), s.t);
                    break;
                case Step::Move:
                    r = d.move(QPoint(s.x, s.y), s.t);
                    break;
                case Step::MoveRight:
                    r = d.move(QPoint(s.x, s.y), s.t, Qt::RightButton);
                    break;
                case Step::Release:
                    r = d.release(QPoint(s.x, s.y), s.t);
                    break;
            }
            EXPECT_EQ(r, s.expected) << s.x << "," << s.y << " at " << s.t;
        }
        EXPECT_EQ(d.gesture->horizontal, c.horizontal);
        EXPECT_EQ(d.gesture->vertical, c.vertical);
    }
}

TEST(SwipeRecognizerTest, CancelStopsTracking) {
    SwipeDriver d;
    d.press(QPoint(0, 0), 0);
    EXPECT_TRUE(d.gesture->started);
    // The distance would be enough for a swipe, but 600 ms after the press is too late, so the
    // move cancels. Cancelling clears the started flag and puts the last accepted time back to -1.
    d.move(QPoint(100, 0), 600);
    EXPECT_FALSE(d.gesture->started);
    EXPECT_EQ(d.gesture->lastAcceptedMs, -1);
}

}  // namespace
