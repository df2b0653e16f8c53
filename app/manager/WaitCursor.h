#pragma once

#include <QApplication>

namespace Zevaz::cc {

// The application's wait cursor while a window is being built; given back however the build
// ends, so that a window that fails to build does not leave the wait cursor for the rest of
// the run.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace Zevaz::cc
