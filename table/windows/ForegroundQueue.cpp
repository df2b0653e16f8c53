#include "table/windows/ForegroundQueue.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace Zevaz::gui {

// Tells the queue when the popup it watches has gone (hidden or destroyed; a dialog also when
// the player leaves it), a turn of the event loop later, so that the application has let go of
// it by then.
class CForegroundQueue::CPopupWatch : public QObject {
public:
    CPopupWatch(std::function<void()> closed, bool endsWhenLeft)
        : m_closed(std::move(closed)), m_endsWhenLeft(endsWhenLeft) {}

    void watch(QWidget* popup) {
        if (m_popup == popup)
            return;
        stop();
        m_popup = popup;
        // Another window of the program activated while the program was in the background
        // sends the dialog nothing: a dialog's watch sees the activation where it goes.
        filtered()->installEventFilter(this);
        m_destroyed = connect(popup, &QObject::destroyed, this, [this] { closedSoon(); });
    }

    void stop() {
        if (QObject* watched = filtered())
            watched->removeEventFilter(this);
        disconnect(m_destroyed);
        m_popup = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_endsWhenLeft && event->type() == QEvent::WindowActivate && watched != m_popup)
            leftSoon();
        if (watched != m_popup)
            return false;
        if (event->type() == QEvent::Hide)
            closedSoon();
        else if (m_endsWhenLeft && event->type() == QEvent::WindowDeactivate)
            leftSoon();
        return false;
    }

private:
    QObject* filtered() const {
        return m_endsWhenLeft && qApp ? static_cast<QObject*>(qApp) : m_popup.data();
    }

    void closedSoon() {
        QTimer::singleShot(0, this, [this] { m_closed(); });
    }

    // The player leaves a dialog for another window of the program. Another program taking the
    // focus leaves the dialog his work: when he comes back, it is where he left off.
    void leftSoon() {
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (!m_popup || !active)
                return;
            for (QWidget* w = active; w;
                 w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
                if (w == m_popup)
                    return;
            m_closed();
        });
    }

    std::function<void()> m_closed;
    bool m_endsWhenLeft;
    QPointer<QWidget> m_popup;
    QMetaObject::Connection m_destroyed;
};

// Keeps the program's window the player was last active in: while another program has the
// focus, Qt knows no active window, and the dialog he left off in is still his work.
class CForegroundQueue::CActiveWatch : public QObject {
public:
    CActiveWatch() : m_last(QApplication::activeWindow()) {
        if (qApp)
            qApp->installEventFilter(this);
    }
    ~CActiveWatch() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    QWidget* programsActiveWindow() const {
        if (QWidget* active = QApplication::activeWindow())
            return active;
        return m_last && m_last->isVisible() ? m_last.data() : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            m_last = static_cast<QWidget*>(watched);
        return false;
    }

private:
    QPointer<QWidget> m_last;
};

// Tells the queue when the player has let go of every mouse button, a turn of the event loop
// after the release, so that the click he finished has reached its own window by then. It
// keeps the window that got the last press: the buttons Qt counts as held are those of the
// mouse events it saw, and a release whose window went from under the pointer never comes, so
// a press whose window is gone or hidden holds nothing, and its going ends the wait.
class CForegroundQueue::CButtonsWatch : public QObject {
public:
    explicit CButtonsWatch(std::function<void()> released) : m_released(std::move(released)) {
        if (qApp)
            qApp->installEventFilter(this);
    }
    ~CButtonsWatch() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    // A press seen before the watch began is taken as Qt counts it.
    bool held() const {
        return QGuiApplication::mouseButtons() != Qt::NoButton &&
               (!m_pressSeen || (m_pressWindow && m_pressWindow->isVisible()));
    }

    void watch() {
        if (m_watching)
            return;
        m_watching = true;
        if (m_pressWindow) {
            m_gone = connect(m_pressWindow, &QObject::destroyed, this, [this] { checkSoon(); });
            m_hidden = connect(m_pressWindow, &QWindow::visibleChanged, this, [this](bool visible) {
                if (!visible)
                    checkSoon();
            });
        }
    }

    void stop() {
        if (!m_watching)
            return;
        m_watching = false;
        disconnect(m_gone);
        disconnect(m_hidden);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress && watched->isWindowType()) {
            m_pressWindow = static_cast<QWindow*>(watched);
            m_pressSeen = true;
        }
        // A move with no button down also ends the wait.
        if (m_watching && (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove))
            checkSoon();
        return false;
    }

private:
    void checkSoon() {
        QTimer::singleShot(0, this, [this] {
            if (m_watching && !held())
                m_released();
        });
    }

    std::function<void()> m_released;
    QPointer<QWindow> m_pressWindow;
    bool m_pressSeen = false;
    QMetaObject::Connection m_gone;
    QMetaObject::Connection m_hidden;
    bool m_watching = false;
};

CForegroundQueue::CForegroundQueue()
    : m_popupWatch(std::make_unique<CPopupWatch>([this] { onHoldEnded(); }, false)),
      m_dialogWatch(std::make_unique<CPopupWatch>([this] { onHoldEnded(); }, true)),
      m_buttonsWatch(std::make_unique<CButtonsWatch>([this] { onHoldEnded(); })),
      m_activeWatch(std::make_unique<CActiveWatch>()) {}

CForegroundQueue::~CForegroundQueue() = default;

QWidget* CForegroundQueue::programsActiveWindow() const {
    return m_activeWatch->programsActiveWindow();
}

CForegroundQueue& CForegroundQueue::instance() {
    static CForegroundQueue queue;
    return queue;
}

void CForegroundQueue::activateForm(IForegroundForm* form) {
    if (!form || !form->isCreated())
        return;
    // Another window coming forward closes the player's open popup menu under his pointer, a
    // click he has begun elsewhere would end on it, and it would cover the dialog he works in.
    if (watchWhatHolds(form)) {
        form->flash(true);
        if (std::find(m_waiting.begin(), m_waiting.end(), form) == m_waiting.end())
            m_waiting.push_back(form);
        return;
    }
    form->bringToForeground(m_bringToFront);
    // The window manager may refuse the activation: the taskbar entry flashes instead.
    if (m_bringToFront && !form->isActiveWindow(false))
        form->flash(true);
}

bool CForegroundQueue::anyActive() const {
    return std::any_of(m_forms.begin(), m_forms.end(),
                       [](IForegroundForm* f) { return f->isActiveWindow(true); });
}

bool CForegroundQueue::watchWhatHolds(const IForegroundForm* form) {
    // A submenu closing leaves its parent menu open: that one is watched next.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        m_popupWatch->watch(popup);
        return true;
    }
    m_popupWatch->stop();
    if (m_buttonsWatch->held()) {
        m_buttonsWatch->watch();
        return true;
    }
    m_buttonsWatch->stop();
    if (QWidget* dialog = form ? form->playersDialog() : nullptr) {
        m_dialogWatch->watch(dialog);
        return true;
    }
    m_dialogWatch->stop();
    return false;
}

void CForegroundQueue::onHoldEnded() {
    if (watchWhatHolds())
        return;
    const std::vector<IForegroundForm*> waiting = std::exchange(m_waiting, {});
    if (anyActive())
        return;
    const auto first = std::find_if(m_forms.begin(), m_forms.end(), [&](IForegroundForm* f) {
        return std::find(waiting.begin(), waiting.end(), f) != waiting.end();
    });
    if (first != m_forms.end())
        activateForm(*first);
}

void CForegroundQueue::push(IForegroundForm* form) {
    if (!form || !form->isCreated())
        return;
    if (std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end())
        m_forms.push_back(form);
    const auto active = std::find_if(m_forms.begin(), m_forms.end(),
                                     [](IForegroundForm* f) { return f->isActiveWindow(true); });
    if (active == m_forms.end())
        activateForm(form);
    else if (*active != form)
        form->flash(true);
}

void CForegroundQueue::remove(IForegroundForm* form) {
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), form), m_waiting.end());
    const auto it = std::find(m_forms.begin(), m_forms.end(), form);
    if (it == m_forms.end())
        return;
    IForegroundForm* next = nullptr;
    if (form->isActiveWindow(true)) {
        if (it + 1 != m_forms.end()) {
            next = *(it + 1);
        } else {
            const auto other = std::find_if(m_forms.begin(), m_forms.end(),
                                            [form](IForegroundForm* f) { return f != form; });
            next = other == m_forms.end() ? nullptr : *other;
        }
    }
    m_forms.erase(it);
    if (next)
        activateForm(next);
}

}  // namespace Zevaz::gui
