/*
 * Sorts each Qt event by who caused it and delivers it with that initiative in force. The override
 * of notify asks the free function first; without an answer the event passes straight to
 * QApplication and no new scope is opened.
 */
#include "app/entry/ClientApplication.h"

#include <QEvent>

namespace Zevaz {
namespace cc {

std::optional<cdm::EInitiative> initiativeOfEvent(const QEvent& event) {
    switch (event.type()) {
        // Posted by the program itself or by the event loop: never the player's hand.
        case QEvent::Timer:
        case QEvent::ZeroTimerEvent:
        case QEvent::MetaCall:
        case QEvent::SockAct:
        case QEvent::SockClose:
            return cdm::EInitiative::Client;
        default:
            break;
    }
    // QWidget::close() sends a Close that is not spontaneous and gets no initiative, while a Close
    // from the window system goes on to Player.
    if (!event.spontaneous())
        return std::nullopt;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return cdm::EInitiative::Player;
        default:
            // The window system's own news: exposed, moved, activated.
            return cdm::EInitiative::Client;
    }
}

bool CClientApplication::notify(QObject* receiver, QEvent* event) {
    const std::optional<cdm::EInitiative> initiative =
        event ? initiativeOfEvent(*event) : std::nullopt;
    if (!initiative)
        return QApplication::notify(receiver, event);
    // A named local lives until the base notify has returned; an unnamed temporary would be
    // destroyed before the delivery.
    const cdm::CInitiativeScope scope(*initiative);
    return QApplication::notify(receiver, event);
}

}  // namespace cc
}  // namespace Zevaz
