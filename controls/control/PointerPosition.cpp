#include "controls/control/PointerPosition.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>

namespace Zevaz::scl {

namespace {

// Watches every event of the application for the pointer events that the window system gives
// the program's windows. Only those: a widget or an item can be handed a made-up event (a test,
// a QML widget forwarding to its own scene) where no pointer is.
class CPointerWatcher : public QObject {
public:
    explicit CPointerWatcher(QCoreApplication* app) : QObject(app) {
        app->installEventFilter(this);
    }

    QPoint position() {
        if (!m_known) {
            m_position = QCursor::pos();
            m_known = true;
        }
        return m_position;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (fromWindowSystem(watched, event)) {
                    learn(static_cast<QMouseEvent*>(event)->screenPos());
                }
                break;
            case QEvent::Enter:
                if (fromWindowSystem(watched, event)) {
                    // Sent as a bare event too, without a position.
                    if (const auto* enter = dynamic_cast<const QEnterEvent*>(event)) {
                        learn(enter->screenPos());
                    } else {
                        m_known = false;
                    }
                }
                break;
            case QEvent::Leave:
                // Out of a window, the pointer may go where no event follows it (another
                // program's window, or a parent window whose entry from a child is not told).
                if (fromWindowSystem(watched, event)) {
                    m_known = false;
                }
                break;
            case QEvent::Hide:
                // A window gone from under the pointer leaves no event behind it when nothing of
                // the program's is under there.
                if (watched->isWindowType()) {
                    m_known = false;
                }
                break;
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                // A drag holds the pointer and moves it without mouse events.
                m_known = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    static bool fromWindowSystem(const QObject* watched, const QEvent* event) {
        return event->spontaneous() && watched->isWindowType();
    }

    void learn(const QPointF& screen) {
        m_position = screen.toPoint();
        m_known = true;
    }

    QPoint m_position;
    bool m_known = false;
};

}  // namespace

QPoint pointerPosition() {
    // One watcher for each application object, gone with it.
    static QPointer<CPointerWatcher> s_watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return QCursor::pos();
    }
    if (s_watcher == nullptr) {
        s_watcher = new CPointerWatcher(app);
    }
    return s_watcher->position();
}

}  // namespace Zevaz::scl
