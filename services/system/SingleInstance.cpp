/*
 * Lets one process per runtime folder act as the running instance, and lets later ones ask it to
 * show its window. An flock on a lock file decides who is first; a local socket beside it carries
 * the request. open() comes first, and setMainWindow() starts listening only while the lock is
 * held. A process that finds the lock taken calls activateRunningInstance() instead, which sends
 * one line and waits for the answer.
 */
#include "services/system/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdlib>

#include "base/logging/Logger.h"
#include "base/system/Files.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.SingleInstance");

constexpr const char* kObjectName = "Vostra Zevaz Zevaz Client Module";
// One request line and one answer line; anything else on the socket is ignored.
constexpr const char* kActivateRequest = "activate\n";
constexpr const char* kActivateAnswer = "ok\n";
// Bounds what either side buffers while waiting for a line end; the request is 9 bytes long and
// the answer 3.
constexpr qint64 kMaxRequestBytes = 64;

bool isPrivateFolder(const CStringUtf8& folder) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused. The mask
    // rejects any right for group or others: 0700 passes, 0750 leaves 050 and fails.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

CStringUtf8 defaultRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return CStringUtf8(runtime);
    }
    // For user id 1000 the name ends in "vostrazevaz-1000". mkdir's result is not looked at, as
    // the folder may exist from an earlier run; the check after it decides. An empty result makes
    // open() return false.
    const CStringUtf8 folder = kel::base::temporaryDirectory() + "/vostrazevaz-" +
                               CStringUtf8::fromUInt32(static_cast<std::uint32_t>(::getuid()));
    ::mkdir(folder.c_str(), 0700);
    // Another user could have made the folder first: use it only when it is our own.
    return isPrivateFolder(folder) ? folder : CStringUtf8();
}

CSingleInstance::CSingleInstance() : CSingleInstance(defaultRuntimeFolder()) {}

CSingleInstance::CSingleInstance(const CStringUtf8& runtimeFolder) : m_folder(runtimeFolder) {}

CSingleInstance::~CSingleInstance() {
    close();
}

CStringUtf8 CSingleInstance::lockFilePath() const {
    return m_folder + "/" + kObjectName + ".lock";
}

CStringUtf8 CSingleInstance::socketPath() const {
    return m_folder + "/" + kObjectName;
}

// True means the lock was taken or another process holds it; m_alreadyRunning tells the two apart.
// False means the lock could not be tried or failed for another reason.
bool CSingleInstance::open() {
    close();
    m_alreadyRunning = false;
    if (m_folder.isEmpty()) {
        return false;
    }
    // An flock lasts as long as any copy of its descriptor, so without O_CLOEXEC a program started
    // from here could keep the lock after this one ends.
    const int fd = ::open(lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        KEL_LOG_WARN(s_log, "Cannot open the single-instance lock ", lockFilePath());
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because ::close may overwrite errno.
        const int error = errno;
        ::close(fd);
        m_alreadyRunning = error == EWOULDBLOCK;
        return m_alreadyRunning;
    }
    m_lockFd = fd;
    return true;
}

// Can be called again to replace the callback; the server already listening is kept. The callback
// is stored even when the result is false.
bool CSingleInstance::setMainWindow(std::function<void()> activate) {
    m_activate = std::move(activate);
    if (m_lockFd < 0) {
        return false;
    }
    if (!m_server) {
        m_server = std::make_unique<QLocalServer>();
        // Has to be set before listen(), which creates the socket with these access rights.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // Holding the lock, any socket file left there is a crashed program's.
        QLocalServer::removeServer(toQString(socketPath()));
        if (!m_server->listen(toQString(socketPath()))) {
            KEL_LOG_WARN(s_log, "Cannot listen on ", socketPath(), ": ",
                         fromQString(m_server->errorString()));
            m_server.reset();
            return false;
        }
        QObject::connect(m_server.get(), &QLocalServer::newConnection,
                         [this] { onNewConnection(); });
    }
    return true;
}

void CSingleInstance::onNewConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // A line may arrive in pieces: wait for the rest, but drop a peer that sends more than
            // 64 bytes without a line end.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequestBytes) {
                    socket->abort();
                }
                return;
            }
            const QByteArray line = socket->readLine(kMaxRequestBytes);
            if (line == kActivateRequest) {
                // Answered before the callback runs, so the asking process does not wait for the
                // window work.
                socket->write(kActivateAnswer);
                socket->flush();
                KEL_LOG_INFO(s_log, "Another instance asked for the main window");
                if (m_activate) {
                    m_activate();
                }
            }
            socket->disconnectFromServer();
        });
    }
}

// Blocks without needing an event loop. Each wait gets the full timeoutMs, so the whole call can
// take longer than that.
bool CSingleInstance::activateRunningInstance(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(toQString(socketPath()));
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(kActivateRequest);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxRequestBytes || !socket.waitForReadyRead(timeoutMs)) {
            return false;
        }
    }
    return socket.readLine(kMaxRequestBytes) == kActivateAnswer;
}

void CSingleInstance::close() {
    if (m_server) {
        m_server->close();
        m_server.reset();
        // Done while the lock is still held; after its release, this could delete the socket of a
        // new instance. A process that never listened skips it and leaves the running instance's
        // socket alone.
        QLocalServer::removeServer(toQString(socketPath()));
    }
    m_activate = nullptr;
    if (m_lockFd >= 0) {
        ::close(m_lockFd);  // frees the flock
        m_lockFd = -1;
    }
}

}  // namespace cc
}  // namespace Zevaz
