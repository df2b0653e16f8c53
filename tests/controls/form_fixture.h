/*
 * Helpers for form tests: a button that counts its clicks, and two ways to reach a message box, by
 * a timer set beforehand or by waiting for one already on its way.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/control/Control.h"
#include "controls/form/WidgetForm.h"

namespace Zevaz::scl::test {

// A push button control with a control id, as the Escape / Enter search sees one.
class TestButton : public CWidgetControl, public IClickable {
public:
    TestButton(IWindow* parent, int id, const CPosition& position) {
        auto* button = new QPushButton(parent->qtWidget());
        CControlState state = saveState(0);
        recreate(button, id, state);
        setPosition(position);
    }
    void click() override { ++clicks; }
    int clicks = 0;
};

// Runs action on the next message box that becomes modal.
inline void onNextBox(std::function<void(QMessageBox*)> action) {
    // Set this before the call that opens the box: a modal box blocks its caller, but its own
    // event loop still fires the timer.
    auto* poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped first, so an action that runs the event loop is not started twice; deleted
            // later because the timer is still emitting.
            poll->stop();
            poll->deleteLater();
            action(box);
        }
    });
    poll->start();
}

// Keeps events running while it looks, accepts boxes that are not modal, and returns null once ms
// have passed.
inline QMessageBox* waitForBox(int ms = 2000) {
    QMessageBox* found = nullptr;
    const bool seen = QTest::qWaitFor(
        [&found] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                    found = box;
                    return true;
                }
            }
            return false;
        },
        ms);
    return seen ? found : nullptr;
}

}  // namespace Zevaz::scl::test
