#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include "controls/geometry/Geometry.h"

class QKeyEvent;
class QScreen;
class QWidget;

namespace Zevaz::scl {

class IForm;

// Turns the Qt events of a form's window into the form's hooks, and carries the
// window behaviour of skinned forms: borderless dragging, the layout aspect kept
// while resizing and when maximised, screen changes, Escape and Enter of modal
// forms and the deferred deletion of forms.
class QtFormEventWatcherBase : public QObject {
    Q_OBJECT
public:
    static constexpr int kResizeQuietMs = 50;

    explicit QtFormEventWatcherBase(IForm* form);
    ~QtFormEventWatcherBase() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void suspend() { ++m_suspended; }
    void resume() { --m_suspended; }
    bool isSuspended() const { return m_suspended > 0; }
    bool hasPendingTimer() const { return !m_timer.isNull(); }

    // The frame a maximised form takes on its screen: the layout aspect kept,
    // centred by half the width that fitting removed.
    CPosition maximizedFrameRect() const;
    CPosition fitFrameToLayoutAspect(bool quiet);
    // Maximized or full screen for the widget or for the window system.
    bool isHeldMaximized() const;
    // A top-level form that keeps its layout's aspect when resized (a table).
    bool keepsLayoutShape() const;

    // Deletes a form once control is back in the event loop: a 0 ms timer that carries the
    // form's object in its "sclForm" property and ends in onDeleteForm.
    static void scheduleFormDeletion(QObject* formObject);
    static void onDeleteForm(QTimer* timer);

public slots:
    void onMinMaxTimerFired();
    void onOrientationTimerFired();
    void onResizeTimerFired();
    void onOrientationChanged(Qt::ScreenOrientation orientation);
    void onModalDialogFinished(int result);
    void onDestroyed(QObject* object);
    void onScreenGeometryChanged();

protected:
    bool handleKeyPress(QKeyEvent* event);
    void startTimer(int interval, const char* slot);
    void startMinMaxTimer(int oldState, int currentState);
    CPosition moveOntoScreen(const CPosition& oldFrame, const CPosition& requested);
    QScreen* formScreen() const;
    bool isMainWindow() const;
    // Tells the form, once the events waiting are handled, the size its window settled at if
    // it was never told it.
    void tellSettledSizeSoon();

    IForm* m_form;
    int m_suspended = 0;
    QPoint m_dragAnchor{INT_MIN, INT_MIN};
    QPoint m_dragTarget;  // the frame's corner the drag last asked for
    bool m_maximized = false;
    QPointer<QTimer> m_timer;
    bool m_seenFirstResize = false;
    QSize m_toldSize;  // the size the form last heard its window take
    bool m_settledCheckPending = false;
};

// The watcher of widget forms: focus changes and the swipe and tap-and-hold gestures.
class QtFormEventWatcher : public QtFormEventWatcherBase {
    Q_OBJECT
public:
    explicit QtFormEventWatcher(IForm* form);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateSwipeGrab(bool useVisibility, bool visible);
    void updateTapAndHoldGrab(bool useVisibility, bool visible);

public slots:
    void onFocusChanged(QWidget* old, QWidget* now);
};

}  // namespace Zevaz::scl
