/*
 * Filters the events of a form's Qt window and turns them into calls on the form. Most events are
 * only observed and go on to Qt; a few, such as a refused close or a handled key, are stopped by
 * returning true. Work that must wait for the window to settle goes through the single timer
 * m_timer, where a newly started task replaces a pending one. A call to the form may delete both
 * the form and this watcher, so the code behind such calls checks a life token or a guarded
 * pointer first. The derived class adds focus, swipe and tap-and-hold and passes the rest to the
 * base filter. While m_suspended is above zero, both filters let everything pass.
 */
#include "controls/qt/FormEventWatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTapAndHoldGesture>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <climits>
#include <string>

#include "base/logging/Logger.h"
#include "controls/control/Control.h"
#include "controls/form/Form.h"
#include "controls/form/WidgetForm.h"
#include "controls/geometry/Geometry.h"
#include "controls/qt/CustomDialog.h"
#include "controls/text/QtText.h"
#include "controls/window/DyingChildren.h"

namespace Zevaz::scl {

namespace {
// Marks that no drag is running; a position on a real screen does not come near it.
const QPoint kNoDrag(INT_MIN, INT_MIN);

kel::base::logging::CLogger s_log("SCL.FormEventWatcher");

// The form's window as the log names it: its title, else its Qt object name.
std::string windowName(const QObject* object) {
    // An object that is no widget has no title here and gives its object name; null gives an empty
    // string.
    const auto* widget = qobject_cast<const QWidget*>(object);
    const QString title = widget != nullptr ? widget->windowTitle() : QString();
    return (title.isEmpty() && object != nullptr ? object->objectName() : title).toStdString();
}

// A graphics view inside the form that lets the mouse through to the form (the
// table scene): it gets the form's tool tips and tap-and-hold.
QGraphicsView* transparentSceneView(QWidget* form) {
    if (form == nullptr) {
        return nullptr;
    }
    // Searches all levels below the form and takes the first view that has a scene and is
    // transparent for the mouse.
    for (QGraphicsView* view : form->findChildren<QGraphicsView*>()) {
        if (view->scene() != nullptr && view->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            return view;
        }
    }
    return nullptr;
}

CPoint toPoint(const QPoint& p) {
    return {p.x(), p.y()};
}
CSize toSize(const QSize& s) {
    return {s.width(), s.height()};
}
}  // namespace

QtFormEventWatcherBase::QtFormEventWatcherBase(IForm* form) : QObject(nullptr), m_form(form) {
    // The window must already have its Qt object: without one, no filter is installed and no
    // signal is connected.
    QObject* object = form->formWindow()->qtObject();
    if (object == nullptr) {
        return;
    }
    object->installEventFilter(this);
    if (isMainWindow()) {
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            // Qt 5 reports orientation changes only for the orientations in this mask.
            primary->setOrientationUpdateMask(Qt::PortraitOrientation | Qt::LandscapeOrientation |
                                              Qt::InvertedPortraitOrientation |
                                              Qt::InvertedLandscapeOrientation);
            connect(primary, &QScreen::orientationChanged, this,
                    &QtFormEventWatcherBase::onOrientationChanged);
        }
        // Display changes reach the form as screen geometry changes.
        for (QScreen* screen : QGuiApplication::screens()) {
            connect(screen, &QScreen::availableGeometryChanged, this,
                    &QtFormEventWatcherBase::onScreenGeometryChanged);
        }
    }
    connect(object, &QObject::destroyed, this, &QtFormEventWatcherBase::onDestroyed);
}

// The form must still exist at this point, since its window is asked for the Qt object. That
// object may already be gone, and then there is no filter to remove.
QtFormEventWatcherBase::~QtFormEventWatcherBase() {
    if (!m_timer.isNull()) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (QObject* object = m_form->formWindow()->qtObject()) {
        object->removeEventFilter(this);
        disconnect(object, nullptr, this, nullptr);
    }
}

bool QtFormEventWatcherBase::isMainWindow() const {
    return !m_form->isDialog() && !m_form->isEmbedded();
}

// A form without a widget gets the primary screen. The result is still null when there is no
// screen at all, so callers test it.
QScreen* QtFormEventWatcherBase::formScreen() const {
    QWidget* widget = m_form->formWindow()->qtWidget();
    QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// One timer serves the resize, min/max and orientation tasks, so starting one drops another that
// still waits. The old timer is deleted later, not at once, because this can run during an event
// or a timer's own call.
void QtFormEventWatcherBase::startTimer(int interval, const char* slot) {
    if (!m_timer.isNull()) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setInterval(interval);
    connect(timer, SIGNAL(timeout()), this, slot);
    m_timer = timer;
    timer->start();
}

void QtFormEventWatcherBase::startMinMaxTimer(int oldState, int currentState) {
    startTimer(0, SLOT(onMinMaxTimerFired()));
    // The states travel on the timer itself. Setting them after the start is early enough, as the
    // timer cannot fire before control is back in the event loop.
    m_timer->setProperty("OldState", oldState);
    m_timer->setProperty("CurrState", currentState);
}

// Returning true stops the event, false lets Qt deliver it to the window.
bool QtFormEventWatcherBase::eventFilter(QObject* watched, QEvent* event) {
    IWindow* window = m_form->formWindow();
    if (m_suspended > 0 || !window->isCreated() || watched != window->qtObject()) {
        return false;
    }
    QWidget* widget = window->qtWidget();
    switch (event->type()) {
        case QEvent::Close: {
            if (m_form->isDialog()) {
                break;  // dialogs close through QtCustomDialog::done
            }
            const int result = m_form->modalResult();
            const std::weak_ptr<bool> life = m_form->formLife();
            const QPointer<QtFormEventWatcherBase> self(this);
            // A refused close is stopped and the window stays open. The stored result is cleared
            // only if the form, the watcher and the window have all outlived the question.
            if (!m_form->askCanClose(result)) {
                event->ignore();
                if (IForm::isAlive(life) && !self.isNull() && window->isCreated()) {
                    window->qtObject()->setProperty("sclDlgModalResult", QVariant());
                }
                return true;
            }
            // The form went away during the question although the answer was yes, so nothing is
            // left to close.
            if (!IForm::isAlive(life) || self.isNull()) {
                return true;
            }
            m_form->onClose(result);  // deletes this watcher
            // From here on members may be read only if the watcher still exists.
            if (self.isNull()) {
                return false;
            }
            break;
        }
        default:
            break;
    }
    if (m_form->isBorderless()) {
        // The window follows the pointer on the screen: the point under the pointer in the
        // window moves with the window, and a window system that frames the window anyway
        // places it off by the frame, which read as one more drag at every move.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton) {
                const CPosition frame = window->getFrameRect();
                // The anchor is the pointer's offset in the frame. With the frame at (100, 50) and
                // a press at (130, 70) it is (30, 20); a move to (150, 90) then gives the target
                // (120, 70).
                m_dragTarget = QPoint(frame.left(), frame.top());
                m_dragAnchor = e->globalPos() - m_dragTarget;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->buttons() & Qt::LeftButton) && m_dragAnchor != kNoDrag) {
                const QPoint target = e->globalPos() - m_dragAnchor;
                // A repeated target is skipped, so an event that brings no new position does not
                // place the window again.
                if (target != m_dragTarget) {
                    m_dragTarget = target;
                    const CPosition frame = window->getFrameRect();
                    window->setRect(CPosition(target.x(), target.y(), frame.w, frame.h));
                }
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release of another button does not end the drag while the left one is held.
            if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
                m_dragAnchor = kNoDrag;
            }
        }
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A press or release names the button that changed; the move below has none and
            // therefore reads the buttons held down.
            m_form->onMousePress(toPoint(e->pos()), e->button() == Qt::LeftButton,
                                 e->button() == Qt::RightButton);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_form->onMouseRelease(toPoint(e->pos()), e->button() == Qt::LeftButton,
                                   e->button() == Qt::RightButton);
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_form->onMouseDoubleClick(toPoint(e->pos()), e->button() == Qt::LeftButton,
                                       e->button() == Qt::RightButton);
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            m_form->onMouseMove(toPoint(e->pos()), (e->buttons() & Qt::LeftButton) != 0,
                                (e->buttons() & Qt::RightButton) != 0);
            return false;
        }
        case QEvent::KeyPress:
            return handleKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::Enter: {
            auto* e = static_cast<QEnterEvent*>(event);
            m_form->onMouseEnter(toPoint(e->pos()));
            return false;
        }
        case QEvent::Leave:
            m_form->onMouseLeave();
            return false;
        case QEvent::Move: {
            auto* e = static_cast<QMoveEvent*>(event);
            // The form hears only real changes of position. The log line is limited to forms that
            // are windows, the call to the form is not.
            if (e->oldPos() != e->pos()) {
                if (m_form->isWindow()) {
                    KEL_LOG_INFO(s_log, "Window '", windowName(window->qtObject()), "' moved from ",
                                 pointToText(e->oldPos()).toStdString(), " to ",
                                 pointToText(e->pos()).toStdString());
                }
                m_form->onMoved(toPoint(e->oldPos()), toPoint(e->pos()));
            }
            return false;
        }
        case QEvent::Resize: {
            auto* e = static_cast<QResizeEvent*>(event);
            if (m_form->isWindow() && e->oldSize().isValid() && e->oldSize() != e->size()) {
                KEL_LOG_INFO(s_log, "Window '", windowName(window->qtObject()), "' resized from ",
                             sizeToText(e->oldSize()).toStdString(), " to ",
                             sizeToText(e->size()).toStdString());
            }
            if (isMainWindow()) {
                CWidgetForm::applyOwnerScreen(window->qtObject());
            }
            const CPosition client = window->getClientRect();
            // The first size has no valid old size, so the form is not told of it as a resize.
            if (e->oldSize().width() < 0 || e->oldSize().height() < 0) {
                return false;
            }
            if (e->size() != QSize(client.w, client.h)) {
                // Already overtaken by the next size (a window manager's maximize comes in
                // steps, and the last may bring no event of its own): the form hears the size
                // it ends at once the burst is over, or it keeps the layout of the size before.
                tellSettledSizeSoon();
                return false;
            }
            // Remembered as the size last dealt with; tellSettledSizeSoon compares the final size
            // with it and uses it as the old size.
            m_toldSize = e->size();
            if (isMainWindow() && !window->isHidden() && m_form->isWindow() &&
                m_form->isFitOnResize() &&
                (m_form->isKeepProportions() || m_form->laysOutAgainOnceResized())) {
                // Each further size restarts the timer, so the fit runs only after the sizes have
                // stopped coming for this time.
                startTimer(kResizeQuietMs, SLOT(onResizeTimerFired()));
            }
            const int orientation = m_form->orientation();
            // A main window bound to portrait (1) or landscape (2) is not told a size of the other
            // shape: 800 by 600 is held back for 1, 600 by 800 for 2.
            if (isMainWindow() && ((orientation == 1 && e->size().width() > e->size().height()) ||
                                   (orientation == 2 && e->size().width() < e->size().height()))) {
                return false;
            }
            const QPointer<QtFormEventWatcherBase> self(this);
            m_form->onResized(toSize(e->oldSize()), toSize(e->size()));
            // The guard comes first, because onResized may have deleted the watcher and the other
            // two tests read its members.
            if (self.isNull() || m_form->isEmbedded() || !m_maximized) {
                return false;
            }
            // A maximized window that shrank may have lost its state without an event. The present
            // state goes in as the old one and Maximized as the new, so the handler stops if the
            // window still reports Maximized and lays it out if it reports neither Maximized nor
            // full screen.
            if (e->size().width() < e->oldSize().width() ||
                e->size().height() < e->oldSize().height()) {
                const int state = widget != nullptr ? static_cast<int>(widget->windowState()) : 0;
                startMinMaxTimer(state, Qt::WindowMaximized);
            }
            return false;
        }
        case QEvent::WindowActivate:
            if (m_form->isWindow()) {
                m_form->formActivated(true, m_form->isActiveWindow(false));
            }
            return false;
        case QEvent::WindowDeactivate:
            if (m_form->isWindow()) {
                m_form->formActivated(false, false);
            }
            return false;
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            // The form decides: true means that it used the wheel and Qt must not deliver the
            // event.
            return m_form->onWheel(toPoint(e->position().toPoint()), e->angleDelta().y());
        }
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(event);
            m_form->onContextMenu(toPoint(e->pos()), toPoint(e->globalPos()));
            return false;
        }
        case QEvent::ToolTip: {
            // The view lets the mouse through, so the form receives the tool tip event in its
            // place. The position is mapped from form to view to scene, and the scene is asked
            // directly; if no item there accepts, the event goes on as usual.
            QGraphicsView* view = transparentSceneView(widget);
            if (view == nullptr) {
                return false;
            }
            auto* e = static_cast<QHelpEvent*>(event);
            QGraphicsSceneHelpEvent help(QEvent::GraphicsSceneHelp);
            help.setWidget(view->viewport());
            help.setScreenPos(e->globalPos());
            help.setScenePos(view->mapToScene(view->mapFrom(widget, e->pos())));
            help.setAccepted(false);
            QApplication::sendEvent(view->scene(), &help);
            event->setAccepted(help.isAccepted());
            return help.isAccepted();
        }
        case QEvent::WindowStateChange: {
            if (!m_form->isEmbedded() && widget != nullptr) {
                auto* e = static_cast<QWindowStateChangeEvent*>(event);
                // The call below may delete the watcher, and the timer is a member of it.
                const QPointer<QtFormEventWatcherBase> self(this);
                m_form->beforeWindowStateChange();
                if (self.isNull())
                    return false;
                // The event carries only the old state; the new one is read from the widget.
                startMinMaxTimer(static_cast<int>(e->oldState()),
                                 static_cast<int>(widget->windowState()));
            }
            return false;
        }
        default:
            return false;
    }
}

// Offers the key first to the form's buttons, if Escape or Enter applies, then to onKeyPressed and
// last to onShortcutKey. True means the key was used and Qt does not deliver it.
bool QtFormEventWatcherBase::handleKeyPress(QKeyEvent* event) {
    IWindow* window = m_form->formWindow();
    const int key = event->key();
    const bool isEscape = key == Qt::Key_Escape;
    const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // With modifiers held only keypad Enter counts, whatever else is held with the keypad.
    const bool counts =
        mods == Qt::NoModifier || (key == Qt::Key_Enter && (mods & Qt::KeypadModifier) != 0);
    // Dialogs on a widget window are left out, because QDialog handles Escape and Enter itself.
    const bool widgetDialog = m_form->isDialog() && window->kind() == IWindow::Widget;
    if ((isEscape || isEnter) && counts && !widgetDialog && !m_form->isEmbedded() &&
        window->windowModality()) {
        // Takes the first visible and enabled button with one of the ids. The order of the
        // children decides, not that of the ids: for {1, 5}, a child with 5 that comes before a
        // child with 1 is chosen.
        auto findButton = [window](std::initializer_list<int> ids) -> IClickable* {
            for (IWindow* child : window->childWindows()) {
                auto* button = dynamic_cast<IClickable*>(child);
                if (button == nullptr || !child->isVisible() || !child->isEnabled()) {
                    continue;
                }
                const int id = child->controlId();
                for (int wanted : ids) {
                    if (id == wanted) {
                        return button;
                    }
                }
            }
            return nullptr;
        };
        // Escape looks for id 0 through all children before it tries 6, while Enter accepts 1 or 5
        // in a single pass.
        IClickable* button = isEscape ? findButton({0}) : findButton({1, 5});
        if (button == nullptr && isEscape) {
            button = findButton({6});
        }
        if (button != nullptr) {
            event->ignore();
            // The click may close the form, so the method returns at once without touching the
            // form or the button again.
            button->click();
            return true;
        }
        // Only Escape has a default without a button: the form closes with result 0. Enter goes on
        // as an ordinary key.
        if (isEscape) {
            event->ignore();
            m_form->closeForm(0);
            return true;
        }
    }
    const int modifiers = static_cast<int>(mods);
    const std::weak_ptr<bool> life = m_form->formLife();
    // Has to stay in scope for both calls below, so that each of them runs within the auto-repeat
    // information of this key.
    const IForm::CKeyRepeatScope repeat(event->isAutoRepeat());
    bool handled = m_form->onKeyPressed(key, modifiers);
    // Asked only if the key is still unused and the form has outlived onKeyPressed.
    if (!handled && IForm::isAlive(life)) {
        handled = m_form->onShortcutKey(key, modifiers, fromQString(event->text()),
                                        static_cast<int>(event->nativeVirtualKey()));
    }
    return handled;
}

void QtFormEventWatcherBase::tellSettledSizeSoon() {
    // A burst of overtaken sizes leads to one check, which runs once the event loop is reached
    // again.
    if (m_settledCheckPending) {
        return;
    }
    m_settledCheckPending = true;
    // With this object as its context the call is dropped if the watcher is deleted first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before anything else, so that the filter call below can ask for another check.
        m_settledCheckPending = false;
        IWindow* window = m_form->formWindow();
        if (m_suspended > 0 || !window->isCreated() || !m_toldSize.isValid()) {
            return;
        }
        const CPosition client = window->getClientRect();
        const QSize settled(client.w, client.h);
        // Nothing to tell if the form already heard this size, or if the window has no area.
        if (settled == m_toldSize || settled.isEmpty()) {
            return;
        }
        QResizeEvent resize(settled, m_toldSize);
        // The event is made up and goes straight to the base filter, so Qt and the widget do not
        // see it. If the form last heard 800 by 600 and the burst ended at 1920 by 1040, it now
        // hears that one step.
        QtFormEventWatcherBase::eventFilter(window->qtObject(), &resize);
    });
}

void QtFormEventWatcherBase::onResizeTimerFired() {
    if (m_timer.isNull()) {
        return;
    }
    m_timer->stop();
    m_timer->deleteLater();
    // Cleared before the form is called, so a timer started from those calls is not mistaken for
    // this one.
    m_timer.clear();
    if (m_form->isResizing()) {
        return;
    }
    // A layout of any shape takes the frame as it came: the resize only ends, and the form is
    // laid out for its new size as after a drag (without that, what it made later was made for
    // the size before).
    if (!m_form->isKeepProportions()) {
        m_form->onResizeStarted();
        m_form->onResizeFinished(m_form->formWindow()->getFrameRect(), false);
        return;
    }
    // The window system owns a maximized frame: a rectangle of ours would be taken back and
    // given again without end.
    if (!(keepsLayoutShape() && isHeldMaximized())) {
        fitFrameToLayoutAspect(false);
    }
}

// All four conditions must hold; the min/max and resize handlers use this to tell whether the
// frame has to follow the layout's proportions.
bool QtFormEventWatcherBase::keepsLayoutShape() const {
    return isMainWindow() && m_form->isWindow() && m_form->isFitOnResize() &&
           m_form->isKeepProportions();
}

bool QtFormEventWatcherBase::isHeldMaximized() const {
    const Qt::WindowStates bits = Qt::WindowMaximized | Qt::WindowFullScreen;
    const QWidget* widget = m_form->formWindow()->qtWidget();
    if (widget == nullptr) {
        return false;
    }
    const QWindow* native = widget->windowHandle();
    // The widget and its native window can differ for a moment during a change, so either one
    // reporting the state is enough.
    return (widget->windowState() & bits) || (native != nullptr && (native->windowStates() & bits));
}

// Gives the client area the layout's proportions and returns the frame that results, which equals
// the present frame when it already fits. With a frame of 810 by 530 around a client of 800 by
// 500, the borders are 10 and 30; if the fit yields 800 by 400, the requested frame is 810 by 430.
CPosition QtFormEventWatcherBase::fitFrameToLayoutAspect(bool quiet) {
    IWindow* window = m_form->formWindow();
    const CPosition frame = window->getFrameRect();
    const CPosition client = window->getClientRect();
    const int bw = frame.w - client.w;
    const int bh = frame.h - client.h;
    CSize size(client.w, client.h);
    m_form->fitToOriginalAspect(size);
    // One pixel of difference counts as fitting, since rounding alone can cause it and would
    // otherwise start another resize.
    if (std::abs(size.w - client.w) <= 1 && std::abs(size.h - client.h) <= 1) {
        return frame;
    }
    CPosition next(frame.left(), frame.top(), size.w + bw, size.h + bh);
    // The quiet form places the window without telling the form of a resize.
    if (quiet) {
        return moveOntoScreen(frame, next);
    }
    m_form->onResizeStarted();
    m_form->onResizing(frame, next, 10);
    const CPosition applied = moveOntoScreen(frame, next);
    // The form gets the frame the window really has, which may differ from the one requested.
    m_form->onResizeFinished(applied, true);
    return applied;
}

// Places the window and, if it now passes the right or bottom edge of the work area, moves it back
// by the amount it grew. A frame at x 1000 that grows from 800 to 1000 wide ends at 2000; with the
// edge at 1920 it moves left by 200 to x 800.
CPosition QtFormEventWatcherBase::moveOntoScreen(const CPosition& oldFrame,
                                                 const CPosition& requested) {
    IWindow* window = m_form->formWindow();
    window->setRect(requested);
    // Read back, because the window system may have changed the request.
    CPosition applied = window->getFrameRect();
    int gw = applied.w - oldFrame.w;
    int gh = applied.h - oldFrame.h;
    // If the width did not change from the old frame, the difference from the requested width is
    // used; the height follows the same rule.
    if (gw == 0) {
        gw = applied.w - requested.w;
    }
    if (gh == 0) {
        gh = applied.h - requested.h;
    }
    if (gw == 0 && gh == 0) {
        return applied;
    }
    QScreen* screen = formScreen();
    if (screen == nullptr) {
        return applied;
    }
    const QRect available = screen->availableGeometry();
    CPosition moved = applied;
    if (applied.right() > available.x() + available.width()) {
        moved.x -= gw;
    }
    if (applied.bottom() > available.y() + available.height()) {
        moved.y -= gh;
    }
    if (moved.x != applied.x || moved.y != applied.y) {
        window->setRect(moved);
        applied = window->getFrameRect();
    }
    return applied;
}

// Computes the largest frame with the layout's proportions in the work area, at its top and
// centred across. With 1920 by 1040 available, no borders and a fit of 1560 by 1040, x moves in by
// (1920 - 1560) / 2 = 180.
CPosition QtFormEventWatcherBase::maximizedFrameRect() const {
    IWindow* window = m_form->formWindow();
    QScreen* screen = formScreen();
    if (screen == nullptr) {
        return window->getFrameRect();
    }
    const QRect available = screen->availableGeometry();
    const CPosition frame = window->getFrameRect();
    const CPosition client = window->getClientRect();
    const int ncw = frame.w - client.w;
    const int nch = frame.h - client.h;
    CSize fit(available.width() - ncw, available.height() - nch);
    const int before = fit.w;
    m_form->fitToOriginalAspect(fit);
    return CPosition(available.x() + (before - fit.w) / 2, available.y(), fit.w + ncw, fit.h + nch);
}

void QtFormEventWatcherBase::onMinMaxTimerFired() {
    if (m_timer.isNull()) {
        return;
    }
    // Both states are read while m_timer still points to the timer that carries them.
    const int oldState = m_timer->property("OldState").toInt();
    const int state = m_timer->property("CurrState").toInt();
    m_timer->stop();
    m_timer->deleteLater();
    m_timer.clear();
    const int bits = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Updated before the early returns below, as the resize and screen handlers rely on it even if
    // no layout follows.
    m_maximized = (state & bits) != 0;
    // Only changes of the maximized and full-screen bits matter. Minimizing a normal window leaves
    // them equal and ends here; going from maximized to full screen changes them and goes on.
    if (((oldState ^ state) & bits) == 0) {
        return;
    }
    // The maximized frame is the window system's: it is not given a rectangle of ours (the
    // window system takes a maximized window back to its own frame, and the two would resize it
    // without end); the content follows that frame by its skin's resize rules.
    IWindow* window = m_form->formWindow();
    const CSize original = m_form->originalSize();
    const CPosition client = window->getClientRect();
    // Without the extra width and height the client already has the layout's original size, so no
    // new layout is needed.
    if (client.w - m_form->extraWidth() == original.w &&
        client.h - m_form->extraHeight() == original.h) {
        return;
    }
    // Nor is a window that keeps its layout's shape rebuilt at that size: the rebuild first
    // gives it its picture's size, which the window system takes back. Its controls follow
    // each resize (onResized).
    if (keepsLayoutShape() && isHeldMaximized()) {
        return;
    }
    const CPosition frame = window->getFrameRect();
    // Out of the maximized frame, a window that keeps its layout's shape takes that shape
    // again, as after any resize, before it is laid out for its size: laid out for the shape
    // it came back with, its controls spread apart from its picture.
    if (keepsLayoutShape() && !(fitFrameToLayoutAspect(false) == frame)) {
        return;
    }
    m_form->onResizeStarted();
    m_form->onResizeFinished(frame, true);
}

void QtFormEventWatcherBase::onScreenGeometryChanged() {
    IWindow* window = m_form->formWindow();
    if (m_suspended > 0 || !window->isCreated() || window->isHidden()) {
        return;
    }
    // Restored before measuring, so the sizes below are those of the normal frame.
    if (m_maximized) {
        m_form->restore();
    }
    QScreen* screen = formScreen();
    if (screen == nullptr) {
        return;
    }
    const CPosition frame = window->getFrameRect();
    const CPosition client = window->getClientRect();
    const int bw = frame.w - client.w;
    const int bh = frame.h - client.h;
    const QRect work = screen->availableGeometry();
    // The frame is cut to the work area: 1600 by 900 on a work area of 1280 by 720 becomes 1280 by
    // 720. The borders are then taken off, because scaling applies to the client area.
    const int fw = std::min(frame.w, work.width());
    const int fh = std::min(frame.h, work.height());
    CSize size(fw - bw, fh - bh);
    m_form->scaleToSize(size, m_form->originalSize());
    // The frame fitted as it was and scaling changed nothing, so the window is left alone.
    if (size.w + bw == fw && size.h + bh == fh && fw == frame.w && fh == frame.h) {
        return;
    }
    m_form->setFrameRect(frame.left(), frame.top(), size.w + bw, size.h + bh);
}

void QtFormEventWatcherBase::onOrientationChanged(Qt::ScreenOrientation orientation) {
    const int wanted = m_form->orientation();
    const bool portrait =
        orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation;
    const bool landscape =
        orientation == Qt::LandscapeOrientation || orientation == Qt::InvertedLandscapeOrientation;
    // Reacts only when the screen turns to the orientation the form asks for, 1 for portrait and 2
    // for landscape, upside down or not.
    if ((wanted == 1 && portrait) || (wanted == 2 && landscape)) {
        startTimer(0, SLOT(onOrientationTimerFired()));
    }
}

void QtFormEventWatcherBase::onOrientationTimerFired() {
    if (m_timer.isNull()) {
        return;
    }
    m_timer->stop();
    m_timer->deleteLater();
    m_timer.clear();
    // The frame is read when the timer fires and not at the turn, when the window may still have
    // its old size.
    m_form->setFrameRect(m_form->formWindow()->getFrameRect());
}

void QtFormEventWatcherBase::onModalDialogFinished(int result) {
    // Known only while a signal is being handled, so this slot must be reached through a
    // connection; a direct call would yield null.
    QObject* source = sender();
    if (qobject_cast<QMessageBox*>(source) != nullptr && result != 1) {
        // A message box ends with the code of its button, a form dialog with 1 or 0. Ok and Yes
        // become 1, others such as Cancel become 0, and a result of 1 is kept as it is.
        result = (result & (QMessageBox::Ok | QMessageBox::Yes)) != 0 ? 1 : 0;
    }
    m_form->onModalDialogFinished(qobject_cast<QWidget*>(source), result);
}

void QtFormEventWatcherBase::onDestroyed(QObject* object) {
    IWindow* window = m_form->formWindow();
    // A widget announces its destruction while the form still holds it; a QML window only
    // once the form's guarded pointer is already null. Either way it is the form's object.
    if (m_suspended > 0 || object == nullptr ||
        (window->isCreated() && window->qtObject() != object)) {
        return;
    }
    // The dying object still holds its children. onClose may delete this watcher and the
    // form, so the children are taken first and closed without either.
    const std::vector<QPointer<QObject>> children = takeChildObjects(object);
    // The result is passed on although nobody is asked: the window is already being destroyed and
    // can no longer refuse.
    m_form->onClose(m_form->modalResult());
    closeChildWindows(children);
}

// Deletes the form from the event loop, after the current call chain has ended. The timer is its
// own context, so the deletion does not depend on a watcher, and the guarded pointer turns null if
// the window goes first.
void QtFormEventWatcherBase::scheduleFormDeletion(QObject* formObject) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setProperty("sclForm", QVariant::fromValue(QPointer<QObject>(formObject)));
    connect(timer, &QTimer::timeout, timer, [timer] { onDeleteForm(timer); });
    timer->start(0);
}

void QtFormEventWatcherBase::onDeleteForm(QTimer* timer) {
    const auto object = timer->property("sclForm").value<QPointer<QObject>>();
    if (IForm* form = IForm::fromWindow(IWindow::fromQObject(object.data()))) {
        // The window is destroyed while its form still exists, and the form follows.
        form->formWindow()->destroyWindow();
        delete form;
    }
    timer->deleteLater();
}

QtFormEventWatcher::QtFormEventWatcher(IForm* form) : QtFormEventWatcherBase(form) {
    // This signal covers the whole application, so the form also hears of focus changes outside
    // its own window.
    connect(qApp, &QApplication::focusChanged, this, &QtFormEventWatcher::onFocusChanged);
}

// Qt passes null for either widget when the focus comes from or goes to another application.
void QtFormEventWatcher::onFocusChanged(QWidget* old, QWidget* now) {
    if (m_form->formWindow()->isCreated()) {
        m_form->onFocusChanged(IWindow::fromQObject(old), IWindow::fromQObject(now));
    }
}

// Grabs the gesture when it is enabled and the window is shown, and releases it when it is
// disabled and the window is not shown. The two mixed cases change nothing. The first argument
// chooses between the window's own visibility and the value passed in.
void QtFormEventWatcher::updateSwipeGrab(bool useVisibility, bool visible) {
    IWindow* window = m_form->formWindow();
    QWidget* widget = window->qtWidget();
    if (widget == nullptr) {
        return;
    }
    const bool shown = useVisibility ? window->isVisible() : visible;
    if (m_form->isSwipeGestureEnabled() && shown) {
        widget->grabGesture(QtGestureRecognizer::registeredType());
    } else if (!m_form->isSwipeGestureEnabled() && QtGestureRecognizer::isRegistered() && !shown) {
        widget->ungrabGesture(QtGestureRecognizer::registeredType());
    }
}

// Follows the same rules as the swipe, but needs no registration, since Qt has this gesture built
// in.
void QtFormEventWatcher::updateTapAndHoldGrab(bool useVisibility, bool visible) {
    IWindow* window = m_form->formWindow();
    QWidget* widget = window->qtWidget();
    if (widget == nullptr) {
        return;
    }
    const bool shown = useVisibility ? window->isVisible() : visible;
    if (m_form->isTapAndHoldEnabled() && shown) {
        widget->grabGesture(Qt::TapAndHoldGesture);
    } else if (!m_form->isTapAndHoldEnabled() && !shown) {
        widget->ungrabGesture(Qt::TapAndHoldGesture);
    }
}

// Handles gestures and the grabs on show and hide, then hands the event to the base filter unless
// a gesture was consumed. The guards repeat those of the base because this part runs before them.
bool QtFormEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    IWindow* window = m_form->formWindow();
    if (m_suspended > 0 || !window->isCreated() || watched != window->qtObject()) {
        return false;
    }
    if (event->type() == QEvent::Gesture) {
        auto* e = static_cast<QGestureEvent*>(event);
        // Tap-and-hold is looked at first; a swipe in the same event is considered only without
        // it.
        if (QGesture* g = e->gesture(Qt::TapAndHoldGesture)) {
            if (g->state() == Qt::GestureStarted && m_form->isTapAndHoldEnabled()) {
                auto* tap = static_cast<QTapAndHoldGesture*>(g);
                const QPointF p = tap->position();
                m_form->onTapAndHold(window->screenToClient(CPoint(qRound(p.x()), qRound(p.y()))));
                return true;
            }
        } else if (QtGestureRecognizer::isRegistered()) {
            if (QGesture* sg = e->gesture(QtGestureRecognizer::registeredType())) {
                auto* swipe = static_cast<QtSwipeGesture*>(sg);
                // The form hears of a swipe once, at its end; the earlier states are consumed
                // silently by the return below.
                if (swipe->state() == Qt::GestureFinished) {
                    // Directions are bits: 1 left, 2 right, 4 up, 8 down. A swipe to the upper
                    // left gives 1 and 4, together 5.
                    const int hBits = swipe->horizontal == QSwipeGesture::Left
                                          ? 1
                                          : (swipe->horizontal == QSwipeGesture::Right ? 2 : 0);
                    const int vBits = swipe->vertical == QSwipeGesture::Up
                                          ? 4
                                          : (swipe->vertical == QSwipeGesture::Down ? 8 : 0);
                    if (hBits != 0 || vBits != 0) {
                        // The start side is the opposite of the direction: a swipe to the upper
                        // left starts at the right (2) and the bottom (8), together 10.
                        const int startH = hBits == 1 ? 2 : (hBits == 2 ? 1 : 0);
                        const int startV = vBits == 4 ? 8 : (vBits == 8 ? 4 : 0);
                        m_form->onSwipe(
                            window->screenToClient(toPoint(swipe->startPoint)), startH | startV,
                            window->screenToClient(toPoint(swipe->lastPoint)), hBits | vBits);
                    }
                }
                return true;
            }
        }
    } else if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Taken from the event and passed on, so the grabs do not depend on what the window
        // reports about itself at this moment.
        const bool shown = event->type() == QEvent::Show;
        if (m_form->isSwipeGestureEnabled()) {
            updateSwipeGrab(false, shown);
        }
        if (m_form->isTapAndHoldEnabled()) {
            updateTapAndHoldGrab(false, shown);
        } else if (shown && isMainWindow() && transparentSceneView(window->qtWidget())) {
            // Grabbed for the scene view although the form has tap-and-hold switched off; the
            // gesture branch above then does not call onTapAndHold.
            window->qtWidget()->grabGesture(Qt::TapAndHoldGesture);
        }
    }
    return QtFormEventWatcherBase::eventFilter(watched, event);
}

}  // namespace Zevaz::scl
