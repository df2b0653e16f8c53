/*
 * Ties top-level Qt dialogs and message boxes to their owner window, and turns drags with the left
 * mouse button into swipe gestures. A dialog asks its form before it ends and reports the result
 * to it afterwards. Both window classes store their owner at construction, apply its screen on
 * resizing and its window on showing. The recognizer keeps the state of a drag in the
 * QtSwipeGesture object, from the press over the accepted steps to the release.
 */
#include "controls/qt/CustomDialog.h"

#include <QMouseEvent>
#include <QPointer>
#include <QtMath>
#include <cmath>

#include "controls/form/Form.h"
#include "controls/form/WidgetForm.h"

namespace Zevaz::scl {

namespace {
// Holds just Qt's base value until registeredType() has run; g_registered tells the two cases
// apart.
Qt::GestureType g_swipeType = Qt::CustomGesture;
bool g_registered = false;
// Pixels that a step must exceed on one axis to be accepted, measured from the last accepted
// point.
constexpr int kMoveThreshold = 50;
// Pixels that a step must exceed on an axis to change a direction already set there.
constexpr int kTurnThreshold = 6;
// The longest time between accepted steps; a longer one cancels the swipe.
constexpr qint64 kPauseMs = 500;

// Counts from the first call, so just differences between two readings mean something.
qint64 monotonicMs() {
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return timer.elapsed();
}
}  // namespace

QtCustomDialog::QtCustomDialog(QWidget* parent, QWindow* ownerWindow, IForm* form)
    : QDialog(parent, Qt::WindowFlags()), m_form(form) {
    CWidgetForm::writeOwnerProperties(this, parent, ownerWindow);
}

// Result 1 needs the consent of updateData, and every result that of askCanClose. A refusal
// returns before QDialog::done, which keeps the dialog open. Without a form, or with a form that
// is no dialog, these questions are skipped.
void QtCustomDialog::done(int result) {
    if (m_form != nullptr && m_form->isDialog()) {
        // A check may run a blocking box, in whose loop the form may go away.
        const std::weak_ptr<bool> life = m_form->formLife();
        if (result == 1 && !m_form->updateData(true)) {
            return;
        }
        // Evaluated from left to right: the form is tested before askCanClose and again after it,
        // so m_form is not used once the form has gone.
        if (!IForm::isAlive(life) || !m_form->askCanClose(result) || !IForm::isAlive(life)) {
            return;
        }
        m_form->onClose(result);
    }
    // QDialog::done emits signals whose receivers may delete this dialog, so m_form is read
    // afterwards only if the dialog still exists.
    const QPointer<QtCustomDialog> guard(this);
    QDialog::done(result);
    if (!guard.isNull() && m_form != nullptr) {
        m_form->onModalDialogFinished(this, result);
    }
}

void QtCustomDialog::resizeEvent(QResizeEvent* event) {
    CWidgetForm::applyOwnerScreen(this);
    QDialog::resizeEvent(event);
}

void QtCustomDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Tested after the base handler, as a dialog hidden again during its own show event gets no
    // owner window.
    if (isVisible()) {
        CWidgetForm::applyOwnerWindow(this);
    }
}

QtCustomMessageBox::QtCustomMessageBox(QWidget* parent, QWindow* ownerWindow)
    : QMessageBox(parent) {
    CWidgetForm::writeOwnerProperties(this, parent, ownerWindow);
}

void QtCustomMessageBox::resizeEvent(QResizeEvent* event) {
    CWidgetForm::applyOwnerScreen(this);
    QMessageBox::resizeEvent(event);
}

void QtCustomMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (isVisible()) {
        CWidgetForm::applyOwnerWindow(this);
    }
}

int QtSwipeGesture::gestureTypeId() const {
    return static_cast<int>(g_swipeType);
}

// An empty function is replaced by the default, so m_clock can be called without a test.
QtGestureRecognizer::QtGestureRecognizer(std::function<qint64()> clock)
    : m_clock(clock ? std::move(clock) : std::function<qint64()>(monotonicMs)) {}

Qt::GestureType QtGestureRecognizer::registeredType() {
    if (!g_registered) {
        // Qt takes ownership of the recognizer. Each registration would yield a new gesture type,
        // so the flag limits it to one and the id stays the same for grabbing, ungrabbing and
        // lookup.
        g_swipeType = QGestureRecognizer::registerRecognizer(new QtGestureRecognizer());
        g_registered = true;
    }
    return g_swipeType;
}

bool QtGestureRecognizer::isRegistered() {
    return g_registered;
}

QGesture* QtGestureRecognizer::create(QObject* /*target*/) {
    return new QtSwipeGesture();
}

void QtGestureRecognizer::startTracking(QtSwipeGesture* g, const QPoint& global) const {
    g->started = true;
    g->horizontal = QSwipeGesture::NoDirection;
    g->vertical = QSwipeGesture::NoDirection;
    g->setSwipeAngle(0);
    g->startPoint = global;
    g->lastPoint = global;
    g->velocity = 1.0;
    g->lastAcceptedMs = m_clock();
}

QGestureRecognizer::Result QtGestureRecognizer::recognize(QGesture* state, QObject* /*watched*/,
                                                          QEvent* event) {
    auto* g = static_cast<QtSwipeGesture*>(state);
    Result result = Ignore;
    // Active means that Qt has already moved the gesture out of its idle state.
    const bool active = g->state() != Qt::NoGesture;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton) {
                // A further press during a running drag keeps the first start point; tracking
                // begins anew only when none runs or the last gesture has ended.
                if (!g->started || g->state() == Qt::GestureFinished ||
                    g->state() == Qt::GestureCanceled) {
                    startTracking(g, e->globalPos());
                }
                result = MayBeGesture;
            } else if (active) {
                result = CancelGesture;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                // A release without an active swipe was a plain click and is cancelled.
                result = active ? FinishGesture : CancelGesture;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool leftOnly = e->buttons() == Qt::LeftButton;
            qint64 elapsed = 0;
            if (leftOnly) {
                g->setHotSpot(e->globalPos());
                if (g->lastAcceptedMs >= 0) {
                    elapsed = m_clock() - g->lastAcceptedMs;
                }
            }
            // The time counts from the last accepted step, not from the last move, so a slow drag
            // runs out as well: 50 pixels in 600 ms are cancelled, while exactly 500 ms still
            // pass.
            if (!leftOnly || elapsed > kPauseMs) {
                result = g->started ? CancelGesture : Ignore;
                break;
            }
            if (!g->started) {
                // For a drag whose press was not seen. The last point is now the current one, so
                // the distance is 0 and this move is not accepted as a step.
                startTracking(g, e->globalPos());
            }
            const QPoint pos = e->globalPos();
            const int dx = pos.x() - g->lastPoint.x();
            const int dy = pos.y() - g->lastPoint.y();
            // The last point stays where it is, so small moves add up: 30 pixels are not enough,
            // another 30 in the same direction make 60 and are accepted.
            if (std::abs(dx) <= kMoveThreshold && std::abs(dy) <= kMoveThreshold) {
                result = active ? TriggerGesture : MayBeGesture;
                break;
            }
            // The longer axis in pixels per ms, plus nine tenths of the old velocity. A first step
            // of 60 pixels after 30 ms gives 60 / 30 + 0.9 * 1.0 = 2.9. The lower limit of 1 ms
            // avoids a division by zero.
            g->velocity = std::max(std::abs(dx), std::abs(dy)) /
                              static_cast<double>(std::max<qint64>(elapsed, 1)) +
                          0.9 * g->velocity;
            // The angle covers the whole way from the start. Qt counts it counter-clockwise from
            // the right: 0 is right, 90 is up.
            const QLineF line(g->startPoint, pos);
            g->setSwipeAngle(line.angle());
            g->lastPoint = pos;
            g->lastAcceptedMs = m_clock();
            result = TriggerGesture;
            // An axis without a direction takes even a step of one pixel. Once it is set, steps of
            // up to 6 pixels are ignored as jitter and a longer one the other way cancels: after
            // Down, a dy of -5 changes nothing, a dy of -60 ends the swipe.
            if (g->vertical == QSwipeGesture::NoDirection || std::abs(dy) > kTurnThreshold) {
                const int next = dy > 0 ? QSwipeGesture::Down
                                        : (dy < 0 ? QSwipeGesture::Up : QSwipeGesture::NoDirection);
                if (g->vertical != QSwipeGesture::NoDirection &&
                    next != QSwipeGesture::NoDirection && next != g->vertical) {
                    result = CancelGesture;
                }
                g->vertical = next;
            }
            // The same rule for left and right; a reversal on either axis is enough to cancel.
            if (g->horizontal == QSwipeGesture::NoDirection || std::abs(dx) > kTurnThreshold) {
                const int next = dx > 0
                                     ? QSwipeGesture::Right
                                     : (dx < 0 ? QSwipeGesture::Left : QSwipeGesture::NoDirection);
                if (g->horizontal != QSwipeGesture::NoDirection &&
                    next != QSwipeGesture::NoDirection && next != g->horizontal) {
                    result = CancelGesture;
                }
                g->horizontal = next;
            }
            break;
        }
        default:
            break;
    }
    // Only the tracking marks are reset. The points and directions stay for the receiver of the
    // finished gesture, until startTracking clears them.
    if ((result == FinishGesture || result == CancelGesture) && g->started) {
        g->started = false;
        g->lastAcceptedMs = -1;
    }
    return result;
}

}  // namespace Zevaz::scl
