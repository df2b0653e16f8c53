/*
 * Draws a push button from its owner's state images and turns Qt's press and click signals into
 * calls of the owner's notifyClicked. A hold-to-click button starts a one-shot timer on the press;
 * the click, or the timeout with the button still down, reports it, whichever comes first, and
 * drops the timer. An image paint also records whether the pointer was shown over the button, and
 * an application-wide event filter has such buttons painted again once their state no longer says
 * so. The owner pointer may be null, and the slots and the painting then do without it.
 */
#include "controls/button/QtImageButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "controls/button/Button.h"
#include "controls/paint/TextPainter.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

// The buttons that last showed the pointer over them, looked at again a moment after the
// pointer moved in any of the program's windows or a window came, went or changed activation,
// so that the pointer watcher has heard of it first. Most of the time it holds one button.
class CHoverWatcher : public QObject {
public:
    static CHoverWatcher* instance() {
        // One for each application object, gone with it.
        static QPointer<CHoverWatcher> s_watcher;
        QCoreApplication* app = QCoreApplication::instance();
        // A null result makes setHoverShown leave its flag and the list unchanged.
        if (app == nullptr) {
            return nullptr;
        }
        if (s_watcher == nullptr) {
            s_watcher = new CHoverWatcher(app);
        }
        return s_watcher;
    }

    void add(QtImageButton* button) {
        if (std::find(m_buttons.begin(), m_buttons.end(), button) == m_buttons.end()) {
            m_buttons.push_back(button);
        }
    }
    void remove(QtImageButton* button) {
        m_buttons.erase(std::remove(m_buttons.begin(), m_buttons.end(), button), m_buttons.end());
    }

protected:
    // Sees the events of the whole application, keeps to those sent to window objects, and returns
    // false so that they still reach their receivers.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_buttons.empty() || m_checkPending || !watched->isWindowType()) {
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::Enter:
            case QEvent::Leave:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
                // Stays set until check runs, so ten mouse moves before the event loop reaches the
                // queued call lead to one check, not ten.
                m_checkPending = true;
                QMetaObject::invokeMethod(this, &CHoverWatcher::check, Qt::QueuedConnection);
                break;
            default:
                break;
        }
        return false;
    }

private:
    explicit CHoverWatcher(QCoreApplication* app) : QObject(app) { app->installEventFilter(this); }

    void check() {
        m_checkPending = false;
        // A repaint may take a button off the list.
        const std::vector<QtImageButton*> buttons = m_buttons;
        for (QtImageButton* button : buttons) {
            IButton* owner = button->owner();
            // Bit 4 is the pointer-over state that paintEvent tests. The button leaves the list
            // before the repaint, so a paint that finds the bit set can put it back. A button
            // whose bit is still set here stays listed for the next event.
            if (owner == nullptr || (owner->control().visualState() & 4) == 0) {
                button->setHoverShown(false);
                button->repaintLook();
            }
        }
    }

    std::vector<QtImageButton*> m_buttons;
    bool m_checkPending = false;
};

QtImageButton::QtImageButton(IButton* owner, const QString& text, int id, QWidget* parent)
    : QPushButton(text, parent), m_owner(owner) {
    if (id == 1 || id == 5) {
        setDefault(true);
    }
    auto* dialog = qobject_cast<QDialog*>(parent);
    // With a dialog as direct parent, id 1 accepts it and id 0 rejects it; onClick is not
    // connected for them, so their clicks do not reach notifyClicked from here. Id 5, or id 1
    // under another parent, is a default button that reports to its owner as usual.
    if (dialog != nullptr && id == 1) {
        connect(this, &QPushButton::clicked, dialog, &QDialog::accept);
    } else if (dialog != nullptr && id == 0) {
        connect(this, &QPushButton::clicked, dialog, &QDialog::reject);
    } else {
        connect(this, &QPushButton::clicked, this, &QtImageButton::onClick);
        if (owner != nullptr && owner->holdToClick()) {
            connect(this, &QPushButton::pressed, this, &QtImageButton::onPress);
        }
    }
}

QtImageButton::~QtImageButton() {
    // The watcher holds raw pointers, so the button must leave its list before it dies, or the
    // next check would call into a destroyed object.
    setHoverShown(false);
    disconnect(this, nullptr, this, nullptr);
}

void QtImageButton::setHoverShown(bool shown) {
    if (shown == m_hoverShown) {
        return;
    }
    CHoverWatcher* watcher = CHoverWatcher::instance();
    if (watcher == nullptr) {
        return;
    }
    m_hoverShown = shown;
    if (shown) {
        watcher->add(this);
    } else {
        watcher->remove(this);
    }
}

void QtImageButton::repaintLook() {
    if (m_owner != nullptr && m_owner->window().isCreated()) {
        m_owner->window().refresh();
    } else if (updatesEnabled() && isVisible()) {
        update();
    }
}

void QtImageButton::setTotalOpacity(double value) {
    m_totalOpacity = value;
    // Draws at once, where update would wait for the event loop.
    repaint();
}

void QtImageButton::dropPressTimer() {
    if (m_pressTimer) {
        m_pressTimer->stop();
        // The timer may be the sender of the running slot; delete it later.
        m_pressTimer.release()->deleteLater();
    }
}

void QtImageButton::onClick(bool /*checked*/) {
    if (m_owner == nullptr) {
        return;
    }
    if (!m_owner->holdToClick()) {
        m_owner->notifyClicked();
        return;
    }
    // A running timer means the click came before the delay ended: pressed at 0 ms and released at
    // 120, the button is reported here. Released at 350, it was already reported at 200 by
    // onPressTimerFired, which cleared the timer, so this click adds nothing.
    if (m_pressTimer) {
        dropPressTimer();
        m_owner->notifyClicked();
        update();
    }
}

void QtImageButton::onPress() {
    m_pressTimer.reset(new QTimer());
    m_pressTimer->setSingleShot(true);
    connect(m_pressTimer.get(), &QTimer::timeout, this, &QtImageButton::onPressTimerFired);
    m_pressTimer->start(kHoldDelayMs);
    update();
}

void QtImageButton::onPressTimerFired() {
    if (!m_pressTimer) {
        return;
    }
    dropPressTimer();
    // If the button was let go outside its area, it is no longer down and no click came; nothing
    // is reported and only the repaint follows.
    if (isDown() && m_owner != nullptr) {
        m_owner->notifyClicked();
    }
    update();
}

bool QtImageButton::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // False leaves the key unhandled, so Qt offers it to the parent widget instead of
            // letting the button move the focus with it.
            return false;
        }
    }
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
        repaintLook();
    }
    return QPushButton::event(e);
}

void QtImageButton::mousePressEvent(QMouseEvent* e) {
    const bool timed = m_owner != nullptr && m_owner->holdToClick();
    if (timed) {
        // The base class repaints at once on a press, before it emits pressed. With updates held
        // back until onPress has started the timer, the first paint already finds it running;
        // enabling updates again schedules that paint.
        setUpdatesEnabled(false);
    }
    QAbstractButton::mousePressEvent(e);
    if (timed) {
        setUpdatesEnabled(true);
    }
}

int QtImageButton::imageRow() const {
    return m_owner != nullptr ? buttonImageRow(*m_owner, m_pressTimer != nullptr) : 0;
}

void QtImageButton::paintEvent(QPaintEvent* e) {
    if (m_owner == nullptr || m_owner->noImage() || m_owner->images().isEmpty()) {
        QPushButton::paintEvent(e);
        return;
    }
    const int state = m_owner->control().visualState();
    const int style = m_owner->control().flags();
    const int row = imageRow();
    setHoverShown((state & 4) != 0);
    // Bit 2 marks a disabled button. The two style tests decide between fading everything here and
    // fading the caption alone further down, so the factor is never applied twice.
    const bool faded = (state & 2) != 0 && (style & kButtonSingleImage) == 0 &&
                       (style & kButtonDisabledImage) == 0;
    QPainter painter(this);
    painter.setOpacity(painter.opacity() * m_totalOpacity * (faded ? kDisabledOpacity : 1.0));
    const QRect r = rect();
    m_owner->images().cellAt(0, row).paint(painter, CPosition(r));
    const CImageMatrix& icons = m_owner->iconImages();
    const CPosition textRect = m_owner->textRect(CPosition(r));
    if (!icons.isEmpty()) {
        const CImage& icon = icons.cellAt(0, row);
        // The icon position is relative to the caption rectangle: with that at 10,4 and the icon
        // at 3,2 without a size, a 16 by 16 picture is drawn at 13,6 in its own size.
        CPosition at = m_owner->currentIconPosition();
        at.x += textRect.x;
        at.y += textRect.y;
        if (at.w == 0) {
            at.w = icon.width();
        }
        if (at.h == 0) {
            at.h = icon.height();
        }
        icon.paint(painter, CPosition(at.toRect()));
    }
    const IWindow& window = m_owner->window();
    const QString caption = text();
    if (!caption.isEmpty()) {
        // A disabled picture of the skin's own (or a single picture) is drawn as it is, but its
        // caption in the font's colour read as a live button: the caption fades as the whole
        // button does without such a picture.
        if ((state & 2) != 0 && !faded)
            painter.setOpacity(painter.opacity() * kDisabledOpacity);
        // Rows other than 0 use the alternative font, which finishCreation sets to the normal font
        // when none was given.
        const CFontInfo& font = row != 0 ? window.altFont() : window.font();
        drawControlText(caption, font, textRect.toRect(), m_owner->hAlign(), m_owner->vAlign(),
                        &window, &painter, window.isAdjustFont());
    }
}

}  // namespace Zevaz::scl
