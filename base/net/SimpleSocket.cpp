#include "base/net/SimpleSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "base/net/NetUtils.h"
#include "base/text/Exceptions.h"

namespace kel::base::net {

namespace {

// Conditions that only mean "not now": the caller tries again on its next pass.
bool isRetryCode(int code) {
    return code == EAGAIN || code == EWOULDBLOCK || code == EINTR;
}

int familyOf(bool ipv6) {
    return ipv6 ? AF_INET6 : AF_INET;
}

socklen_t addressLength(bool ipv6) {
    return static_cast<socklen_t>(ipv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
}

CStringUtf8 endpointText(const char* prefix, const CStringUtf8& address, std::int32_t port) {
    return CStringUtf8(prefix) + address + ":" + CStringUtf8::fromInt32(port);
}

}  // namespace

CSimpleSocket::CSimpleSocket(bool ipv6) : m_ipv6(ipv6) {
    m_handle = ::socket(familyOf(ipv6), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_handle == kInvalidSocket)
        throw ENetStatusException("CSimpleSocket::init failed", errno);
    m_state = kSocketNew;
}

CSimpleSocket::CSimpleSocket(bool ipv6, SocketHandle connected, const sockaddr* peer)
    : m_state(kSocketConnected), m_handle(connected), m_sendSideShut(false), m_ipv6(ipv6) {
    CNetUtils::sockaddrToEndpoint(peer, m_remoteAddress, m_remotePort);
}

CSimpleSocket::~CSimpleSocket() {
    if (m_handle == kInvalidSocket)
        return;
    if (m_state == kSocketConnected || m_state == kSocketClosed) {
        ::shutdown(m_handle, SHUT_RDWR);
        m_state = kSocketClosed;
    }
    ::close(m_handle);
}

CStringUtf8 CSimpleSocket::remoteAddress() const {
    if (m_remoteAddress.isEmpty() && m_state == kSocketConnected) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
            CNetUtils::sockaddrToEndpoint(reinterpret_cast<sockaddr*>(&peer), m_remoteAddress,
                                          m_remotePort);
    }
    return m_remoteAddress;
}

std::int32_t CSimpleSocket::remotePort() const {
    remoteAddress();
    return m_remotePort;
}

CStringUtf8 CSimpleSocket::localAddress() const {
    if (m_localAddress.isEmpty()) {
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            CNetUtils::sockaddrToEndpoint(reinterpret_cast<sockaddr*>(&local), m_localAddress,
                                          m_localPort);
    }
    return m_localAddress;
}

std::int32_t CSimpleSocket::localPort() const {
    localAddress();
    return m_localPort;
}

void CSimpleSocket::bind(const CStringUtf8& address, std::int32_t port) {
    if (m_state != kSocketNew && m_state != kSocketListening)
        throw ENetException("CSimpleSocket: Only new or listening socket can be binded");
    sockaddr_storage local{};
    CNetUtils::initNetAddressFromEndpoint(familyOf(m_ipv6), local, address, port);
    if (::bind(m_handle, reinterpret_cast<sockaddr*>(&local), addressLength(m_ipv6)) != 0)
        throw ENetStatusException(endpointText("CSimpleSocket::bind failed for ", address, port),
                                  errno);
    m_localAddress = address;
    m_localPort = port;
    if (port == 0) {
        // Port 0 asks the system for a free port; report the one it chose.
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        CStringUtf8 ignored;
        if (::getsockname(m_handle, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
            CNetUtils::sockaddrToEndpoint(reinterpret_cast<sockaddr*>(&bound), ignored,
                                          m_localPort);
    }
    m_bound = true;
}

int CSimpleSocket::setLinger(bool on, std::int32_t seconds) {
    linger value{};
    value.l_onoff = on ? 1 : 0;
    value.l_linger = static_cast<std::uint16_t>(seconds);
    return ::setsockopt(m_handle, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

int CSimpleSocket::setNonBlockMode(bool nonBlocking) {
    int flags = ::fcntl(m_handle, F_GETFL, 0);
    if (flags != -1) {
        flags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
        if (::fcntl(m_handle, F_SETFL, flags) != -1)
            return 0;
    }
    const int code = errno;
    if (code == 0 || code == EAGAIN || code == EWOULDBLOCK)
        return code;
    throw ENetStatusException("CSimpleSocket::setNonBlockMode failed", code);
}

void CSimpleSocket::fail(const CStringUtf8& text, int code) {
    m_state = kSocketClosed;
    throw ENetStatusException(text, code);
}

void CSimpleSocket::noteResult(long result) {
    m_lastResult = static_cast<std::int32_t>(result);
    m_lastError = result < 0 ? errno : 0;
}

bool CSimpleSocket::connect(const CStringUtf8& address, std::int32_t port) {
    if (m_state != kSocketNew)
        throw ENetException("CSimpleSocket::connect only new socket can connect");
    sockaddr_storage remote{};
    CNetUtils::initNetAddressFromEndpoint(familyOf(m_ipv6), remote, address, port);
    m_remoteAddress = address;
    m_remotePort = port;
    m_state = kSocketConnecting;
    noteResult(::connect(m_handle, reinterpret_cast<sockaddr*>(&remote), addressLength(m_ipv6)));
    if (m_lastResult == 0) {
        m_state = kSocketConnected;
        m_sendSideShut = false;
        return true;
    }
    const int code = m_lastError;
    if (code == EINPROGRESS || code == EINTR)
        return false;  // finishes in the background; checkConnect sees the outcome
    fail(endpointText("CSimpleSocket::connect failed for ", address, port), code);
    return false;
}

bool CSimpleSocket::checkConnect() {
    if (m_state == kSocketConnected)
        return true;
    if (m_state != kSocketConnecting)
        throw ENetStatusException("CSimpleSocket::checkConnect allowed only in connecting state",
                                  m_state);
    pollfd entry{m_handle, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, 0);
    if (ready < 0) {
        const int code = errno;
        if (isRetryCode(code))
            return false;
        fail("CSimpleSocket: select() failed", code);
    }
    if (ready == 0)
        return false;
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
        return false;
    // The outcome of the connect call that went on in the background.
    m_lastResult = pending == 0 ? 0 : -1;
    m_lastError = pending;
    if (pending != 0) {
        // The connection attempt ended with an error: never report it as connected.
        fail(endpointText("CSimpleSocket::connect failed for ", m_remoteAddress, m_remotePort),
             pending);
    }
    m_state = kSocketConnected;
    m_sendSideShut = false;
    return true;
}

void CSimpleSocket::disconnect() {
    switch (m_state) {
        case kSocketClosed:
            return;
        case kSocketNew:
        case kSocketConnecting:
            m_state = kSocketClosed;
            return;
        case kSocketConnected:
        case kSocketClosing:
            if (!m_sendSideShut) {
                m_sendSideShut = true;
                if (::shutdown(m_handle, SHUT_WR) != 0) {
                    const int code = errno;
                    if (code != 0 && code != EAGAIN && code != EWOULDBLOCK)
                        throw ENetStatusException("CSimpleSocket::disconnect failed", code);
                }
            }
            m_state = kSocketClosed;
            return;
        default:
            throw ENetStatusException("CSimpleSocket: Try to disconnect not connected socket",
                                      m_state);
    }
}

std::size_t CSimpleSocket::send(const void* data, std::size_t count) {
    if (m_state != kSocketConnected)
        throw ENetException("CSimpleSocket::send only connected socket can send");
    if (count == 0)
        return 0;
    const ssize_t sent = ::send(m_handle, data, count, MSG_NOSIGNAL);
    noteResult(sent);
    if (sent >= 0)
        return static_cast<std::size_t>(sent);
    const int code = m_lastError;
    if (isRetryCode(code))
        return 0;
    fail("CSimpleSocket::send failed", code);
    return 0;
}

std::size_t CSimpleSocket::recv(void* buffer, std::size_t size) {
    if (m_state != kSocketConnected && m_state != kSocketClosing)
        throw ENetException("CSimpleSocket::recv only connected socket can receive");
    if (size == 0)
        return 0;
    const ssize_t received = ::recv(m_handle, buffer, size, 0);
    noteResult(received);
    if (received > 0)
        return static_cast<std::size_t>(received);
    if (received == 0) {
        m_state = kSocketClosed;  // the peer closed the stream
        return 0;
    }
    const int code = m_lastError;
    if (isRetryCode(code))
        return 0;
    fail("CSimpleSocket::recv failed", code);
    return 0;
}

void CSimpleSocket::listen() {
    if (m_state != kSocketNew)
        throw ENetException("CSimpleSocket: Only new socket can listen");
    if (!m_bound)
        throw ENetException("CSimpleSocket: Socket should be binded before listen");
    if (::listen(m_handle, INT_MAX) != 0)
        throw ENetStatusException("CSimpleSocket: listen() failed", errno);
    m_state = kSocketListening;
}

std::shared_ptr<CSimpleSocket> CSimpleSocket::acceptSocket() {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const SocketHandle accepted =
        ::accept4(m_handle, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    noteResult(accepted);
    if (accepted == kInvalidSocket) {
        const int code = m_lastError;
        // An aborted or interrupted accept leaves nothing to take now.
        if (isRetryCode(code) || code == ECONNABORTED)
            return nullptr;
        throw ENetStatusException("CSimpleSocket: accept() failed", code);
    }
    std::shared_ptr<CSimpleSocket> socket;
    try {
        socket =
            std::make_shared<CSimpleSocket>(m_ipv6, accepted, reinterpret_cast<sockaddr*>(&peer));
    } catch (...) {
        ::close(accepted);
        throw;
    }
    socket->setNonBlockMode(true);
    return socket;
}

std::shared_ptr<ISocket> CSimpleSocket::accept() {
    return acceptSocket();
}

bool CSimpleSocket::isDataToReadAvailable() const {
    int pending = 0;
    if (::ioctl(m_handle, FIONREAD, &pending) != 0)
        throw ENetException("isDataToReadAvailable ioctlsocket failed");
    return pending != 0;
}

}  // namespace kel::base::net
