#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

namespace Zevaz::scl {

// The children of a Qt object that is being destroyed, taken while it still holds them.
std::vector<QPointer<QObject>> takeChildObjects(const QObject* object);

// The child loop of IWindow::destroyWindow over children taken beforehand: those still alive
// are closed (forms, code -1) or destroyed (other windows).
void closeChildWindows(const std::vector<QPointer<QObject>>& children);

}  // namespace Zevaz::scl
