#pragma once

#include <QtGlobal>

#include <cstdint>

namespace Zevaz {
namespace cc {

// The log level a Qt message of that type is written at.
std::int32_t logLevelOfQtMessage(QtMsgType type);

// Qt's own messages (its widgets', layouts' and the web engine's warnings) go to the program's
// log at their level instead of the terminal. Installed at start-up, before the application
// object, so that its messages are kept too; returns the handler it replaced.
QtMessageHandler installQtMessageLog();

}  // namespace cc
}  // namespace Zevaz
