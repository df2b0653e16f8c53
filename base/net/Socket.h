#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace kel::base::net {

// System socket handle (a file descriptor here).
using SocketHandle = int;
constexpr SocketHandle kInvalidSocket = -1;

// Socket states, shared by the plain and the TLS socket.
enum : std::int32_t {
    kSocketUninitialised = 0,  // only while the plain socket's constructor runs
    kSocketNew = 1,
    kSocketListening = 2,
    kSocketConnecting = 3,
    kSocketConnected = 4,
    kSocketClosing = 5,  // the plain socket may still receive, not send
    kSocketClosed = 6,
};

// A TCP stream socket used without waiting: every operation reports what could be done at
// once, and the caller comes back on its next pass. A return of 0 from send or recv means
// "nothing now" while the state stays connected.
class ISocket {
public:
    virtual ~ISocket() = default;

    virtual SocketHandle handle() const = 0;
    virtual CStringUtf8 remoteAddress() const = 0;
    virtual std::int32_t remotePort() const = 0;
    virtual CStringUtf8 localAddress() const = 0;
    virtual std::int32_t localPort() const = 0;
    virtual bool isBound() const = 0;
    virtual void bind(const CStringUtf8& address, std::int32_t port) = 0;
    virtual int setLinger(bool on, std::int32_t seconds) = 0;
    virtual int setNonBlockMode(bool nonBlocking) = 0;
    virtual bool connect(const CStringUtf8& address, std::int32_t port) = 0;
    virtual bool checkConnect() = 0;
    virtual void disconnect() = 0;
    virtual std::size_t send(const void* data, std::size_t count) = 0;
    virtual std::size_t recv(void* buffer, std::size_t size) = 0;
    virtual std::int32_t lastResult() const = 0;
    virtual std::int32_t lastError() const = 0;
    virtual void listen() = 0;
    virtual std::shared_ptr<ISocket> accept() = 0;
    virtual bool continueAccept() = 0;
    virtual std::int32_t state() const = 0;
    virtual bool isClosed() const = 0;
    virtual bool isClosing() const = 0;
    virtual bool isConnected() const = 0;
    virtual bool isConnecting() const = 0;
    virtual bool isIPv6() const = 0;
    virtual CStringUtf8 sessionText() const = 0;
    virtual bool isDataToReadAvailable() const = 0;
};

}  // namespace kel::base::net
