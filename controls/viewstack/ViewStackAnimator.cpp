/*
 * Moves, resizes and fades the views of a stack, then settles them and reports to the controller.
 * An entry point such as slideForward or fadeView claims its views in guarded pointers and adds
 * animations to one pending group; start runs that group, and its stop leads to finish. The base
 * class works out positions and final states, while the widget class builds the Qt animations and,
 * for fades, an overlay of two pixmaps. Direction and resting place are kept as dynamic properties
 * on the view objects, so they are visible to other animators that take over the same view. Entry
 * points silently refuse work while a group is running, and abort jumps straight to the final
 * state.
 */
#include "controls/viewstack/ViewStackAnimator.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QWidget>

#include "controls/form/Form.h"
#include "controls/static/Static.h"
#include "controls/viewstack/ViewStackController.h"

namespace Zevaz::scl {

namespace {

// Bool on the view: true when it is coming in, false when it is going out. finish reads it to
// choose between showing and hiding.
const char* const kSlideInOut = "slideInOut";
// The resting place of a view in an edge slide, as a QPoint. It is set only while a slide holds
// the view, so an invalid value means the view is standing at its place.
const char* const kOriginalPos = "originalPos";
// Which animator slides the view now: another stack may take a view over mid-slide, and only
// the last one puts it in its final state.
const char* const kEdgeSlider = "edgeSlider";
// Set on a view by resizeView and not cleared by finish. It makes finish report a resize in place
// of an appearance.
const char* const kIsResizing = "isResizing";
// Bool on the overlay widget, not on the view: the direction of a pixmap fade.
const char* const kFadeInOut = "fadeInOut";

QPoint toQPoint(const CPoint& p) {
    return {p.x, p.y};
}

// The widgets that carry their own opacity effect in a show or hide: the view, the
// viewport of its first graphics view and the parts of its first calendar.
std::vector<QWidget*> fadedWidgets(QWidget* view) {
    // doShow puts effects on this list and finish walks it again to take them off, so both must
    // get the same widgets.
    std::vector<QWidget*> out{view};
    if (auto* graphics = view->findChild<QGraphicsView*>()) {
        out.push_back(graphics->viewport());
    }
    if (auto* calendar = view->findChild<QCalendarWidget*>()) {
        for (QWidget* child :
             calendar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            out.push_back(child);
        }
        // The grid is found by the object name Qt gives it inside the calendar. If the name is not
        // found, only the direct children of the calendar are faded.
        if (auto* grid =
                calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"))) {
            for (QWidget* child :
                 grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                out.push_back(child);
            }
        }
    }
    return out;
}

}  // namespace

QtViewStackAnimatorBase::QtViewStackAnimatorBase(CViewStackController* controller, int ms)
    : duration(ms), m_controller(controller) {}

// Defined here because the header only declares IWindow, and deleting the owned view needs the
// full type. Views are not settled here: stop and the animation hooks are pure virtual at this
// level, so the derived destructor must call abort.
QtViewStackAnimatorBase::~QtViewStackAnimatorBase() = default;

// The guarded pointer turns null when the Qt object is destroyed, so a view deleted during a
// transition gives null here and is skipped by the callers.
IWindow* QtViewStackAnimatorBase::windowOf(const QPointer<QObject>& object) {
    return object.isNull() ? nullptr : IWindow::fromQObject(object.data());
}

// For a created form this is its container object, if it has one, and otherwise the view's own Qt
// object. Slides animate this object, while the state properties stay on the view's own one.
QObject* QtViewStackAnimatorBase::animatedObjectOf(IWindow* view) {
    if (IForm* form = IForm::fromWindow(view)) {
        if (QObject* container = view->isCreated() ? form->containerObject() : nullptr) {
            return container;
        }
    }
    return view->qtObject();
}

// Wider than m_running: it is also true between an entry point and start, when views are claimed
// but nothing moves yet.
bool QtViewStackAnimatorBase::holdsState() const {
    return m_running || !m_animation.isNull() || !m_fromView.isNull() || !m_toView.isNull() ||
           !m_fadeTarget.isNull() || !m_edgeViews.empty() || m_ownedFromView != nullptr;
}

// The request is dropped when a group runs, another fade is pending or the view is not created.
// doFade may finish the job at once and release the target, leaving no animation to start.
void QtViewStackAnimatorBase::fadeView(IWindow* view, IWindow* other, bool show) {
    if (m_running || !m_fadeTarget.isNull() || !view->isCreated()) {
        return;
    }
    m_fadeTarget = view->qtObject();
    doFade(show, other);
}

void QtViewStackAnimatorBase::showView(IWindow* view, bool show) {
    if (m_running || !m_fadeTarget.isNull() || !view->isCreated()) {
        return;
    }
    m_fadeTarget = view->qtObject();
    m_fadeTarget->setProperty(kSlideInOut, show);
    // The effects are set before the view is shown, so an incoming view starts at opacity 0 and
    // does not flash. An outgoing view stays visible until finish hides it.
    doShow(show);
    if (show) {
        view->show(true);
    }
}

// Uses the same slot as the incoming view of a slide, so a resize and a slide with an incoming
// view cannot be pending together. The frame is the outer rectangle wanted, borders included.
void QtViewStackAnimatorBase::resizeView(IWindow* view, const CPosition& frame) {
    if (m_running || !m_toView.isNull() || !view->isCreated()) {
        return;
    }
    m_toView = view->qtObject();
    m_toView->setProperty(kIsResizing, true);
    doResize(frame);
}

// Passes no ownership, so the old view is hidden at the end, not destroyed. A refusal is not
// reported; canSlideFrom tells beforehand.
void QtViewStackAnimatorBase::slideForward(IWindow* from, IWindow* to) {
    slide(from, to, nullptr, +1);
}

std::unique_ptr<IWindow> QtViewStackAnimatorBase::slideBack(std::unique_ptr<IWindow> from,
                                                            IWindow* to) {
    // Read before the move: arguments are evaluated in no fixed order, so from.get() inside the
    // call could already give null.
    IWindow* view = from.get();
    return slide(view, to, std::move(from), -1);
}

bool QtViewStackAnimatorBase::canSlideFrom(const IWindow* from) const {
    const bool blocked = m_running || !m_fromView.isNull() || !m_toView.isNull();
    return !blocked && from != nullptr && from->isCreated();
}

std::unique_ptr<IWindow> QtViewStackAnimatorBase::slide(IWindow* from, IWindow* to,
                                                        std::unique_ptr<IWindow> owned, int sign) {
    // A refused slide hands the view back untouched, and an accepted one returns null. The caller
    // therefore still owns the view exactly when the result is not null.
    if (!canSlideFrom(from)) {
        return owned;
    }
    m_fromView = from->qtObject();
    if (to != nullptr && to->isCreated()) {
        m_toView = to->qtObject();
        // A view resized earlier arrives as a view, not as a resize.
        m_toView->setProperty(kIsResizing, QVariant());
    }
    m_ownedFromView = std::move(owned);
    const CPosition frame = from->getFrameRect();
    // The distance is the width of the outgoing view. With both views at x 0 and a width of 320,
    // forward gives +320: the new view starts at 320 and the old one ends at -320. Back gives -320
    // and mirrors this.
    slideHorizontally(sign * frame.w);
    return nullptr;
}

void QtViewStackAnimatorBase::slideHorizontally(int dx) {
    IWindow* to = windowOf(m_toView);
    IWindow* from = windowOf(m_fromView);
    CPoint toEnd;
    CPoint fromEnd;
    if (to != nullptr) {
        const CPosition frame = to->getFrameRect();
        // The resting place is read before the view is moved aside, and it becomes the end of the
        // animation. Moving before showing keeps the view from appearing at its final place first.
        toEnd = CPoint(frame.left(), frame.top());
        to->moveTo(frame.left() + dx, frame.top());
        to->show(true);
    }
    if (from != nullptr) {
        const CPosition frame = from->getFrameRect();
        fromEnd = CPoint(frame.left() - dx, frame.top());
    }
    addSlideAnimations(to, from, toEnd, fromEnd);
}

void QtViewStackAnimatorBase::slideViewFromEdge(IWindow* view, bool show, int edges) {
    if (m_running || !view->isCreated()) {
        return;
    }
    QObject* object = view->qtObject();
    // Several views may slide from edges in one group, but a view that is already held is refused;
    // a second pair of animations on its position would conflict.
    for (const auto& held : m_edgeViews) {
        if (held.data() == object) {
            return;
        }
    }
    m_edgeViews.emplace_back(object);
    doEdgeSlide(show, edges);
}

// Works on the view added last, so slideViewFromEdge must append it before calling.
void QtViewStackAnimatorBase::doEdgeSlide(bool show, int edges) {
    IWindow* view = windowOf(m_edgeViews.back());
    if (view == nullptr) {
        return;
    }
    const CPosition frame = view->getFrameRect();
    const CPoint current(frame.left(), frame.top());
    // A view that another stack is still sliding keeps the place it slides from or to.
    const QVariant held = view->qtObject()->property(kOriginalPos);
    // While a slide is in progress the current position is only a point on the way. Taking it as
    // the resting place would leave the view there for good.
    const CPoint home = held.isValid() ? CPoint(held.toPoint().x(), held.toPoint().y()) : current;
    view->qtObject()->setProperty(kOriginalPos, toQPoint(home));
    // An incoming view starts from its home, with one or both coordinates then pushed outside the
    // parent. An outgoing view starts where it is now, even halfway through another slide.
    CPoint start = show ? home : current;
    CPoint end = home;
    // Opposite edges cancel out: top and bottom together give no vertical movement. Top with left
    // gives a diagonal slide, as each axis is decided separately.
    const bool vertical = ((edges & EdgeTop) != 0) != ((edges & EdgeBottom) != 0);
    const bool horizontal = ((edges & EdgeLeft) != 0) != ((edges & EdgeRight) != 0);
    IWindow* parent = view->getParent(true);
    const CPosition parentClient = parent != nullptr ? parent->getClientRect() : CPosition();
    if (vertical) {
        // In a parent 600 high, a view 80 high enters from the bottom at y 600, or from the top at
        // y -80; both are just out of sight. For a hide the same value is the end point.
        const int off = (edges & EdgeBottom) != 0 ? parentClient.h : -frame.h;
        (show ? start : end).y = off;
    }
    if (horizontal) {
        const int off = (edges & EdgeRight) != 0 ? parentClient.w : -frame.w;
        (show ? start : end).x = off;
    }
    view->moveTo(start);
    if (show) {
        view->show(true);
    }
    view->qtObject()->setProperty(kSlideInOut, show);
    // The last animator to write this owns the final state. Another one that still lists the view
    // sees a different pointer in finish and leaves the view and its properties alone.
    view->qtObject()->setProperty(kEdgeSlider, QVariant::fromValue(static_cast<QObject*>(this)));
    addEdgeAnimation(view, show, horizontal, vertical, start, end);
}

// Ends a pending or running transition as if it had completed: views jump to their final places
// and the reports are still made.
void QtViewStackAnimatorBase::abort() {
    if (m_animation.isNull() && !holdsState()) {
        return;
    }
    if (m_running) {
        stop();
    }
    finish();
}

void QtViewStackAnimatorBase::showAndPlace(IWindow* window, bool show, IWindow* target,
                                           const CPosition& rect) {
    if (window != nullptr) {
        window->show(show);
    }
    if (target != nullptr) {
        placeWindow(target, rect);
    }
}

// The view must already be visible. It is checked for scrolling and reported without the extra
// info that finish passes for the incoming view of a slide.
void QtViewStackAnimatorBase::arrived(IWindow* view) {
    checkShownForScrolling(view);
    m_controller->reportAppear(false, view, nullptr, true);
}

void QtViewStackAnimatorBase::finish() {
    // Everything is taken off the animator first, so that a listener that starts the next
    // transition from a report finds it idle, and a report that throws leaves nothing held.
    QPointer<QObject> fromObject = m_fromView;
    QPointer<QObject> toObject = m_toView;
    QPointer<QObject> fadeObject = m_fadeTarget;
    std::vector<QPointer<QObject>> edges = std::move(m_edgeViews);
    std::unique_ptr<IWindow> owned = std::move(m_ownedFromView);
    m_fromView.clear();
    m_toView.clear();
    m_fadeTarget.clear();
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before a listener
    // can add to it.
    m_edgeViews.clear();
    m_running = false;
    if (QObject* group = m_animation.data()) {
        group->disconnect(this);
        // Deleted later because finish may be running inside a signal of this very group, and
        // deleting the sender there would crash.
        group->deleteLater();
    }
    m_animation.clear();

    if (IWindow* from = windowOf(fromObject)) {
        m_controller->reportDisappear(false, from, true);
        // A view that is kept is hidden and put where the incoming view stands, since the slide
        // left it a full width to the side. An owned view is closed just below, after its
        // disappearance has been reported.
        if (!owned) {
            from->show(false);
            if (IWindow* to = windowOf(toObject)) {
                const CPosition frame = to->getFrameRect();
                from->moveTo(frame.left(), frame.top());
            }
        }
    }
    closeAndDeleteView(std::move(owned));

    if (IWindow* target = windowOf(fadeObject)) {
        const bool shown = fadeObject->property(kSlideInOut).toBool();
        fadeObject->setProperty(kSlideInOut, QVariant());
        if (auto* widget = qobject_cast<QWidget*>(fadeObject.data())) {
            for (QWidget* w : fadedWidgets(widget)) {
                // The view loses whatever effect it has, but its inner widgets lose only opacity
                // effects, so another kind of effect on them survives.
                if (w == widget || qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect())) {
                    w->setGraphicsEffect(nullptr);
                }
            }
        }
        if (shown) {
            arrived(target);
        } else {
            target->show(false);
            m_controller->reportDisappear(false, target, true);
        }
    } else {
        for (const auto& object : edges) {
            IWindow* view = windowOf(object);
            if (view == nullptr || object->property(kEdgeSlider).value<QObject*>() != this) {
                continue;
            }
            object->setProperty(kEdgeSlider, QVariant());
            const bool shown = object->property(kSlideInOut).toBool();
            const QPoint original = object->property(kOriginalPos).toPoint();
            object->setProperty(kSlideInOut, QVariant());
            object->setProperty(kOriginalPos, QVariant());
            const CPosition frame = view->getFrameRect();
            if (shown) {
                // After a full slide the view is already home. The move matters when the slide was
                // cut short, for example by abort.
                if (frame.left() != original.x() || frame.top() != original.y()) {
                    view->moveTo(original.x(), original.y());
                }
                arrived(view);
            } else {
                // Hidden first, so the jump back home is not seen. The view must return there
                // because the next edge slide takes its position as the resting place once the
                // property is cleared.
                view->show(false);
                view->moveTo(original.x(), original.y());
                m_controller->reportDisappear(false, view, true);
            }
        }
    }

    // Looked up only now, since the reports above may have led to this view being destroyed.
    if (IWindow* to = windowOf(toObject)) {
        checkShownForScrolling(to);
        if (toObject->property(kIsResizing).toBool()) {
            m_controller->reportResize(false, to, true);
        } else {
            m_controller->reportAppear(false, to, m_controller->topInfo(), true);
        }
    }
}

// --- widget animator ---

QtViewStackAnimator::QtViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller, 200) {}

// abort must run here, while stop and finish still resolve to this class. Disconnecting first
// keeps listeners of this object's own signals out of the teardown.
QtViewStackAnimator::~QtViewStackAnimator() {
    disconnect();
    // The views reach their final places and the reports are made.
    abort();
    releaseOverlay();
}

// Created on first use, so a null m_animation means that no animation has been added since the
// last finish.
QParallelAnimationGroup* QtViewStackAnimator::group() {
    if (m_animation.isNull()) {
        m_animation = new QParallelAnimationGroup();
    }
    return static_cast<QParallelAnimationGroup*>(m_animation.data());
}

void QtViewStackAnimator::start() {
    auto* g = qobject_cast<QParallelAnimationGroup*>(m_animation.data());
    // Without a pending group there is nothing to run, and a second start while running is
    // ignored.
    if (m_running || g == nullptr) {
        return;
    }
    m_running = true;
    // Qt stops a running group without "finished" when another animation takes over one of
    // its properties (another stack sliding the same view): a stop ends the transition too.
    connect(g, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Stopped)
            onAnimationDone();
    });
    // The group must not delete itself on stopping, because finish still disconnects it and
    // schedules its deletion.
    g->start(QAbstractAnimation::KeepWhenStopped);
}

void QtViewStackAnimator::stop() {
    if (auto* g = qobject_cast<QParallelAnimationGroup*>(m_animation.data())) {
        // Disconnected before stopping; otherwise the stop would call finish through the signal
        // and abort would call it a second time.
        g->disconnect(this);
        g->stop();
    }
}

void QtViewStackAnimator::onAnimationDone() {
    finish();
}

// Also used for "size", despite its name. The group takes ownership of the animation.
void QtViewStackAnimator::addPosAnimation(QObject* target, const QByteArray& property,
                                          const QVariant& from, const QVariant& to, int ms) {
    auto* animation = new QPropertyAnimation(target, property);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    group()->addAnimation(animation);
}

void QtViewStackAnimator::addSlideAnimations(IWindow* to, IWindow* from, const CPoint& toEnd,
                                             const CPoint& fromEnd) {
    // Start values are the widgets' present positions, so the incoming view must have been moved
    // aside before this call, as slideHorizontally does.
    if (from != nullptr) {
        if (auto* w = qobject_cast<QWidget*>(animatedObjectOf(from))) {
            addPosAnimation(w, "pos", w->pos(), toQPoint(fromEnd), duration);
        }
    }
    if (to != nullptr) {
        if (auto* w = qobject_cast<QWidget*>(animatedObjectOf(to))) {
            addPosAnimation(w, "pos", w->pos(), toQPoint(toEnd), duration);
        }
    }
}

void QtViewStackAnimator::addEdgeAnimation(IWindow* view, bool show, bool horizontal,
                                           bool /*vertical*/, const CPoint& start,
                                           const CPoint& end) {
    // With a duration of 200, a horizontal slide takes 400 ms, a vertical show 200 and a vertical
    // hide 300. A static control takes three times as long, so a horizontal one needs 1200.
    int ms = duration;
    if (horizontal) {
        ms *= 2;
    } else if (!show) {
        ms += duration / 2;
    }
    if (dynamic_cast<IStatic*>(view) != nullptr) {
        ms *= 3;
    }
    addPosAnimation(animatedObjectOf(view), "pos", toQPoint(start), toQPoint(end), ms);
}

void QtViewStackAnimator::doResize(const CPosition& frame) {
    IWindow* view = windowOf(m_toView);
    if (m_running || view == nullptr) {
        return;
    }
    const CPosition current = view->getFrameRect();
    const CPosition client = view->getClientRect();
    if (current.left() != frame.left() || current.top() != frame.top()) {
        addPosAnimation(m_toView, "pos", QPoint(current.left(), current.top()),
                        QPoint(frame.left(), frame.top()), duration / 2);
    }
    // Qt's widget size leaves out the window frame, so the border is subtracted. For a wanted
    // width of 400, with 310 outside and 300 inside now, the border is 10 and the target is 390.
    const QSize target(frame.w - (current.w - client.w), frame.h - (current.h - client.h));
    addPosAnimation(m_toView, "size", QSize(client.w, client.h), target, duration / 2);
}

QGraphicsOpacityEffect* QtViewStackAnimator::createOpacityFade(qreal end, qreal start,
                                                               QParallelAnimationGroup* group) {
    auto* effect = new QtCustomGraphicsOpacityEffect();
    effect->setOpacity(start);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setStartValue(start);
    animation->setEndValue(end);
    animation->setDuration(150);
    animation->setEasingCurve(QEasingCurve::InSine);
    // With a group, the group owns the animation and the caller starts it. Without one it starts
    // here and deletes itself when done.
    if (group != nullptr) {
        group->addAnimation(animation);
    } else {
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    return effect;
}

void QtViewStackAnimator::doShow(bool show) {
    auto* widget = qobject_cast<QWidget*>(m_fadeTarget.data());
    if (widget == nullptr) {
        return;
    }
    for (QWidget* w : fadedWidgets(widget)) {
        // The widget takes ownership of its effect.
        w->setGraphicsEffect(createOpacityFade(show ? 1 : 0, show ? 0 : 1, group()));
    }
}

void QtViewStackAnimator::fadeAtOnce(IWindow* view, bool show, bool report) {
    view->show(show);
    // Released before the report, so a listener may begin another fade and finish does not handle
    // this view again.
    m_fadeTarget.clear();
    if (!report) {
        return;
    }
    if (show) {
        arrived(view);
    } else {
        m_controller->reportDisappear(false, view, true);
    }
}

// Fades a picture of the view over a picture of what lies behind it, in an overlay that covers the
// view. Each early exit releases m_fadeTarget, or later fades would be refused.
void QtViewStackAnimator::doFade(bool show, IWindow* other) {
    IWindow* view = windowOf(m_fadeTarget);
    auto* widget = qobject_cast<QWidget*>(m_fadeTarget.data());
    if (view == nullptr || widget == nullptr) {
        m_fadeTarget.clear();
        return;
    }
    const bool mainWindow = qobject_cast<QMainWindow*>(widget) != nullptr;
    IForm* form = IForm::fromWindow(view);
    IForm* otherForm = other != nullptr ? IForm::fromWindow(other) : nullptr;
    if (mainWindow && (other == nullptr || (form != nullptr && otherForm != nullptr))) {
        // Separate main windows are shown or hidden at once.
        fadeAtOnce(view, show, true);
        return;
    }
    const CPosition client = view->getClientRect();
    const QSize size(client.w, client.h);
    QPixmap backdrop(size);
    if (mainWindow) {
        QWidget* source = other != nullptr ? other->qtWidget() : QApplication::activeWindow();
        if (source == nullptr) {
            fadeAtOnce(view, show, false);
            return;
        }
        if (show) {
            // The overlay will be a child of the main window, so the window itself must be visible
            // for the fade to be seen.
            view->show(true);
        }
        backdrop.fill(Qt::black);
        // Centres the source on the backdrop: a source 400 wide in a window 800 wide is drawn at x
        // 200. A larger source gives a negative offset and is cropped on both sides.
        const QPoint at((widget->frameGeometry().width() - source->frameGeometry().width()) / 2,
                        (widget->frameGeometry().height() - source->frameGeometry().height()) / 2);
        source->render(&backdrop, at, QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
    } else {
        backdrop.fill(Qt::transparent);
        // The windows behind the view, outermost first.
        std::vector<QWidget*> chain;
        for (QWidget* w = other != nullptr ? other->qtWidget() : widget->parentWidget();
             w != nullptr; w = w->parentWidget()) {
            // Inserting at the front puts the outermost window first, so nearer backgrounds are
            // painted over farther ones.
            chain.insert(chain.begin(), w);
        }
        for (QWidget* w : chain) {
            if (w != widget && !w->isAncestorOf(widget)) {
                continue;  // the view's rectangle maps only into its ancestors
            }
            const QRect area(widget->mapTo(w, QPoint(0, 0)), size);
            // Only backgrounds are drawn, without children, so neither the view nor its siblings
            // end up in the backdrop.
            w->render(&backdrop, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
        }
    }
    QPixmap snapshot(size);
    snapshot.fill(Qt::transparent);
    // Rendering works on a hidden widget too, so an incoming view can be captured before it is
    // shown.
    widget->render(&snapshot, QPoint(0, 0), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // For a main window the overlay lies inside the view; otherwise it is a sibling at the same
    // position. finish compares the parent to tell the two cases apart.
    auto* overlay = new QGraphicsView(mainWindow ? widget : widget->parentWidget());
    m_overlay = overlay;
    overlay->setBackgroundBrush(Qt::NoBrush);
    overlay->resize(size);
    overlay->move(mainWindow ? QPoint(0, 0) : widget->pos());
    overlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!mainWindow) {
        overlay->setWindowFlags(widget->windowFlags());
    }
    auto* scene = new QGraphicsScene(0, 0, size.width(), size.height());
    scene->setBackgroundBrush(Qt::NoBrush);
    auto* back = new CFadingPixmapItem(backdrop);
    back->setZValue(1);
    auto* front = new CFadingPixmapItem(snapshot);
    front->setZValue(100);
    // Matches the start value of the animation, so the first paint does not show the full
    // snapshot.
    if (show) {
        front->setOpacity(0);
    }
    scene->addItem(back);
    scene->addItem(front);
    overlay->setScene(scene);
    if (!show && !mainWindow) {
        view->show(false);  // the overlay stands in for it
    }
    overlay->show();
    overlay->raise();
    overlay->setProperty(kFadeInOut, show);
    auto* animation = new QPropertyAnimation(front, "opacity");
    animation->setStartValue(show ? 0.0 : 1.0);
    animation->setEndValue(show ? 1.0 : 0.0);
    animation->setEasingCurve(QEasingCurve::InSine);
    // A main window fades three times as long: 600 ms with a duration of 200.
    animation->setDuration(mainWindow ? 3 * duration : duration);
    group()->addAnimation(animation);
}

void QtViewStackAnimator::releaseOverlay() {
    if (QGraphicsView* overlay = m_overlay.data()) {
        m_overlay.clear();
        // A graphics view does not own its scene, so the scene is deleted separately, and its two
        // pixmap items go with it.
        delete overlay->scene();
        delete overlay;
    }
}

void QtViewStackAnimator::finish() {
    // A pixmap fade is settled here and its target cleared, so the base finish does not show, hide
    // or report that view again. Without an overlay everything is left to the base.
    if (!m_overlay.isNull()) {
        if (IWindow* view = windowOf(m_fadeTarget)) {
            const bool show = m_overlay->property(kFadeInOut).toBool();
            const bool childOfView = m_overlay->parentWidget() == view->qtWidget();
            m_fadeTarget.clear();
            if (show) {
                // A sibling overlay stood in for a view that was still hidden, so the view is
                // shown now, beneath it. A main window was already shown in doFade.
                if (!childOfView) {
                    view->show(true);
                }
                arrived(view);
            } else {
                // The reverse for a hide: a main window had to stay visible to carry the overlay,
                // while any other view was hidden when the fade began.
                if (childOfView) {
                    view->show(false);
                }
                m_controller->reportDisappear(false, view, true);
            }
        }
        m_fadeTarget.clear();
        // The animation group holds an animation on an item of the scene: stop it first.
        if (auto* g = qobject_cast<QParallelAnimationGroup*>(m_animation.data())) {
            g->disconnect(this);
            g->stop();
        }
        releaseOverlay();
    }
    QtViewStackAnimatorBase::finish();
}

}  // namespace Zevaz::scl
