#pragma once

#include <QGuiApplication>

namespace Zevaz::cc {

// The application's wait cursor while a window is being built or a program is being started;
// given back however that ends, so that a failure does not leave the wait cursor for the rest
// of the run.
class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace Zevaz::cc
