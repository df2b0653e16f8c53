#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QGestureRecognizer>
#include <QMessageBox>
#include <QPoint>
#include <QSwipeGesture>
#include <functional>

class QWindow;

namespace Zevaz::scl {

class IForm;

// The top-level Qt window of a widget form that is a dialog: its end goes through
// the form, and it opens on its owner's screen above its owner.
class QtCustomDialog : public QDialog {
    Q_OBJECT
public:
    QtCustomDialog(QWidget* parent, QWindow* ownerWindow, IForm* form);
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    IForm* m_form;
};

// The plain message box of the forms, with the dialog's owner placement.
class QtCustomMessageBox : public QMessageBox {
    Q_OBJECT
public:
    QtCustomMessageBox(QWidget* parent, QWindow* ownerWindow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// A swipe driven by the left mouse button.
class QtSwipeGesture : public QSwipeGesture {
    Q_OBJECT
    Q_PROPERTY(int gestureType READ gestureTypeId)
    Q_PROPERTY(int horizontalDirection READ horizontalDirectionValue)
    Q_PROPERTY(int verticalDirection READ verticalDirectionValue)
public:
    explicit QtSwipeGesture(QObject* parent = nullptr) : QSwipeGesture(parent) {}

    int gestureTypeId() const;
    int horizontalDirectionValue() const { return horizontal; }
    int verticalDirectionValue() const { return vertical; }

    bool started = false;
    int horizontal = QSwipeGesture::NoDirection;
    int vertical = QSwipeGesture::NoDirection;
    QPoint startPoint;
    QPoint lastPoint;
    double velocity = 0.0;
    qint64 lastAcceptedMs = -1;  // -1: the timer is not running
};

class QtGestureRecognizer : public QGestureRecognizer {
public:
    // The clock is a seam for tests; the default is a monotonic clock in ms.
    explicit QtGestureRecognizer(std::function<qint64()> clock = {});
    QGesture* create(QObject* target) override;
    Result recognize(QGesture* state, QObject* watched, QEvent* event) override;

    // Registers the recognizer once per process; the swipe gesture type.
    static Qt::GestureType registeredType();
    static bool isRegistered();

private:
    void startTracking(QtSwipeGesture* gesture, const QPoint& global) const;

    std::function<qint64()> m_clock;
};

}  // namespace Zevaz::scl
