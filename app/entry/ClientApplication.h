#pragma once

#include <QApplication>

#include <optional>

#include "datamodel/dispatch/RequestNotices.h"

class QEvent;

namespace Zevaz {
namespace cc {

// The initiative an event is delivered under: the player's for his own input (a click, a key,
// a wheel turn, a touch, a window closed by him); the client's for what the event loop runs by
// itself (timers, queued calls, sockets, the window system's own news); none for an event sent
// on the way, which goes on under the initiative its sender runs under.
std::optional<cdm::EInitiative> initiativeOfEvent(const QEvent& event);

// The client's application: each event is delivered under its initiative, so that a request
// records whether the player made it; what he asked for is told when it fails, what the client
// asked by itself is not.
class CClientApplication : public QApplication {
public:
    CClientApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace cc
}  // namespace Zevaz
