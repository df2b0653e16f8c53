#pragma once

#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"

class QLocalServer;

namespace Zevaz {
namespace cc {

// Only one of the two programs runs at a time for a user. The first to start holds an
// exclusive flock on "Vostra Zevaz Zevaz Client Module.lock" in the user's runtime folder;
// the kernel frees it when the process ends, so a crash never blocks the next start. Once
// its main window exists the running program listens on the local socket
// "Vostra Zevaz Zevaz Client Module" beside it; a newcomer asks it through the socket to
// bring its window to the front and then quits (exit code 2).
//
// GUI thread only; the activation callback runs from that thread's event loop.
class CSingleInstance {
public:
    // The runtime folder: $XDG_RUNTIME_DIR, else a private folder of the user under the
    // temporary folder. Tests pass their own.
    CSingleInstance();
    explicit CSingleInstance(const kel::base::CStringUtf8& runtimeFolder);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock; alreadyRunning() tells whether another program holds it. False when
    // the lock file cannot be opened: the program then starts as if it were alone.
    bool open();
    bool alreadyRunning() const noexcept { return m_alreadyRunning; }
    bool isOpen() const noexcept { return m_lockFd >= 0; }

    // The running program's main window exists: from now on a newcomer's request calls
    // activate. False when the socket cannot be served (newcomers then just quit).
    bool setMainWindow(std::function<void()> activate);

    // Newcomer side: asks the running program to bring its window to the front and waits
    // at most timeoutMs for its answer. False when nobody answered (no window yet, or the
    // other program has gone).
    bool activateRunningInstance(int timeoutMs = 3000);

    // Stops answering and frees the lock, so that the next program to open counts as the
    // first (called just before starting the other program).
    void close();

    kel::base::CStringUtf8 lockFilePath() const;
    kel::base::CStringUtf8 socketPath() const;

private:
    void onNewConnection();

    kel::base::CStringUtf8 m_folder;
    int m_lockFd = -1;
    bool m_alreadyRunning = false;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_activate;
};

// The default runtime folder: $XDG_RUNTIME_DIR when set, else "<tmp>/vostrazevaz-<uid>"
// (created 0700 and checked to be the user's own real folder); empty when neither is usable.
kel::base::CStringUtf8 defaultRuntimeFolder();

}  // namespace cc
}  // namespace Zevaz
