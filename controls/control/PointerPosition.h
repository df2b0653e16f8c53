#pragma once

#include <QPoint>

namespace Zevaz::scl {

// Where the pointer is on the screen, as the pointer events that reached the program's windows
// last told it. Asks the window system only when none has told it since the pointer left a
// window (or ever): on X every such question is a round trip to the server, and each painted
// control asks for its hover state.
QPoint pointerPosition();

}  // namespace Zevaz::scl
