/*
 * Moves and fades the views of a view stack by animating the x, y and opacity of their QML items
 * in one parallel group. The add methods and doShow fill the group, start() runs it, and its
 * change to Stopped leads through onAnimationDone to finish(). When a slide has nothing to
 * animate, the views are put straight into their final state and finish() is called directly. The
 * group pointer is cleared whenever the group is dropped, and the next animation makes a new
 * group.
 */
#include "controls/qml/QuickViewStackAnimator.h"

#include <QDebug>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <cmath>

#include "controls/static/Static.h"
#include "controls/viewstack/ViewStackController.h"
#include "controls/window/QuickWindow.h"

namespace Zevaz::scl {

namespace {

// Gives null both for a null view and for a view whose Qt object is no QML item; callers take that
// as nothing to animate.
QQuickItem* itemOf(IWindow* view) {
    return view != nullptr ? qobject_cast<QQuickItem*>(view->qtObject()) : nullptr;
}

}  // namespace

QtQuickViewStackAnimator::QtQuickViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller, kDefaultDuration) {}

QtQuickViewStackAnimator::~QtQuickViewStackAnimator() {
    // Without arguments this cuts the connections to this object's own signals; the group's link
    // to this object stays.
    disconnect();
    // The views reach their final places and the reports are made.
    abort();
}

QParallelAnimationGroup* QtQuickViewStackAnimator::group() {
    if (m_animation.isNull()) {
        // Created on first use and without a parent, so no parent object will delete it.
        m_animation = new QParallelAnimationGroup();
    }
    return static_cast<QParallelAnimationGroup*>(m_animation.data());
}

void QtQuickViewStackAnimator::dropGroup() {
    if (QObject* g = m_animation.data()) {
        // Cleared before the delayed deletion: group() can make a new group at once, and
        // onAnimationDone ignores a call that comes after the drop.
        m_animation.clear();
        g->deleteLater();
    }
}

bool QtQuickViewStackAnimator::addAnimator(const char* property, QQuickItem* target, qreal from,
                                           qreal to, int ms, QEasingCurve::Type easing) {
    if (target == nullptr) {
        return false;
    }
    // The target is its parent only until addAnimation, which hands the ownership to the group.
    auto* animation = new QPropertyAnimation(target, property);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(easing);
    group()->addAnimation(animation);
    return true;
}

void QtQuickViewStackAnimator::start() {
    auto* g = qobject_cast<QParallelAnimationGroup*>(m_animation.data());
    if (m_running || g == nullptr) {
        return;
    }
    // Set before the group starts, because a group with no duration can stop before start()
    // returns.
    m_running = true;
    // Stopping ends a transition as completing does.
    connect(g, &QAbstractAnimation::stateChanged, this,
            [this](QAbstractAnimation::State now, QAbstractAnimation::State) {
                if (now == QAbstractAnimation::Stopped) {
                    onAnimationDone();
                }
            });
    // The group must outlive its end, as m_animation still points to it when onAnimationDone runs.
    g->start(QAbstractAnimation::KeepWhenStopped);
}

// The end is reported through the connection made in start(). A group that was not started does
// not change its state here, so nothing is reported.
void QtQuickViewStackAnimator::stop() {
    if (auto* g = qobject_cast<QParallelAnimationGroup*>(m_animation.data())) {
        g->stop();
    }
}

void QtQuickViewStackAnimator::onAnimationDone() {
    if (!m_animation.isNull()) {
        finish();
    }
}

void QtQuickViewStackAnimator::addSlideAnimations(IWindow* to, IWindow* from, const CPoint& toEnd,
                                                  const CPoint& fromEnd) {
    bool added = false;
    auto slide = [&](IWindow* view, const CPoint& end) {
        QQuickItem* item = itemOf(view);
        if (item == nullptr) {
            return;
        }
        // Compared in whole pixels: an item at 99.6 with its end at 100 counts as already there
        // and gets no animation.
        const int x = static_cast<int>(std::lround(item->x()));
        const int y = static_cast<int>(std::lround(item->y()));
        if (x != end.x) {
            added |= addAnimator("x", item, x, end.x, duration, QEasingCurve::OutCubic);
        }
        if (y != end.y) {
            added |= addAnimator("y", item, y, end.y, duration, QEasingCurve::OutCubic);
        }
    };
    slide(from, fromEnd);
    slide(to, toEnd);
    if (added) {
        return;
    }
    // Neither view has a way to go. The new view is shown before the old one is hidden, so the
    // stack is not left blank between the two steps.
    dropGroup();
    if (to != nullptr) {
        const CPosition frame = to->getFrameRect();
        to->setGeometry(toEnd.x, toEnd.y, frame.w, frame.h);
        to->show(true);
    }
    if (from != nullptr) {
        from->show(false);
        from->moveTo(fromEnd);
    }
    finish();
}

void QtQuickViewStackAnimator::addEdgeAnimation(IWindow* view, bool show, bool horizontal,
                                                bool vertical, const CPoint& start,
                                                const CPoint& end) {
    // A static takes twice as long: 500 ms at the default duration of 250.
    const int ms = dynamic_cast<IStatic*>(view) != nullptr ? 2 * duration : duration;
    QQuickItem* item = itemOf(view);
    bool added = false;
    if (horizontal) {
        added |= addAnimator("x", item, start.x, end.x, ms, QEasingCurve::OutCubic);
    }
    if (vertical) {
        added |= addAnimator("y", item, start.y, end.y, ms, QEasingCurve::OutCubic);
    }
    if (added) {
        return;
    }
    // With no item or no direction the view takes its end state directly. Unlike in
    // addSlideAnimations, the group is kept and finish() is not called.
    const CPosition frame = view->getFrameRect();
    if (show) {
        view->setGeometry(end.x, end.y, frame.w, frame.h);
        view->show(true);
    } else {
        // Hidden before it moves, so the jump is not seen; the branch above places the view before
        // showing it for the same reason.
        view->show(false);
        view->moveTo(end);
    }
}

void QtQuickViewStackAnimator::doShow(bool show) {
    IWindow* view = windowOf(m_fadeTarget);
    QQuickItem* item = itemOf(view);
    if (item == nullptr) {
        return;
    }
    if (show) {
        // Set at once, so the view does not flash at full opacity before the first animation step.
        item->setOpacity(0);
    }
    // An opacity change takes half the time of a slide: 125 ms for a duration of 250.
    const int ms = static_cast<int>(std::lround(duration * 0.5));
    if (!addAnimator("opacity", item, show ? 0 : 1, show ? 1 : 0, ms, QEasingCurve::InSine)) {
        dropGroup();
        item->setOpacity(1);
        view->show(show);
    }
}

void QtQuickViewStackAnimator::doFade(bool show, IWindow* /*other*/) {
    // No cross-fade for QML views: the view changes at once and is reported at once.
    if (IWindow* view = windowOf(m_fadeTarget)) {
        view->show(show);
        m_fadeTarget->setProperty("slideInOut", show);
    }
    // Reached even when the view no longer exists, so the transition still ends.
    finish();
}

void QtQuickViewStackAnimator::doResize(const CPosition& frame) {
    if (IWindow* view = windowOf(m_toView)) {
        view->setGeometry(frame.left(), frame.top(), frame.w, frame.h);
    }
    finish();
}

}  // namespace Zevaz::scl
