#pragma once

#include <sys/socket.h>

#include <memory>

#include "base/net/Socket.h"

namespace kel::base::net {

// Plain TCP socket over the system's socket calls. Not guarded: one thread uses it at a time.
class CSimpleSocket : public ISocket {
public:
    // Creates a stream socket of the IPv6 or IPv4 family, in blocking mode, state new.
    explicit CSimpleSocket(bool ipv6);
    // Wraps an accepted, connected handle (state connected) with the peer's address.
    CSimpleSocket(bool ipv6, SocketHandle connected, const sockaddr* peer);
    ~CSimpleSocket() override;

    CSimpleSocket(const CSimpleSocket&) = delete;
    CSimpleSocket& operator=(const CSimpleSocket&) = delete;

    SocketHandle handle() const override { return m_handle; }
    CStringUtf8 remoteAddress() const override;
    std::int32_t remotePort() const override;
    CStringUtf8 localAddress() const override;
    std::int32_t localPort() const override;
    bool isBound() const override { return m_bound; }
    void bind(const CStringUtf8& address, std::int32_t port) override;
    int setLinger(bool on, std::int32_t seconds) override;
    int setNonBlockMode(bool nonBlocking) override;
    bool connect(const CStringUtf8& address, std::int32_t port) override;
    bool checkConnect() override;
    void disconnect() override;
    std::size_t send(const void* data, std::size_t count) override;
    std::size_t recv(void* buffer, std::size_t size) override;
    // What the last connect, send, recv or accept call returned, and the system's error code
    // when it failed (0 when it did not).
    std::int32_t lastResult() const override { return m_lastResult; }
    std::int32_t lastError() const override { return m_lastError; }
    void listen() override;
    std::shared_ptr<ISocket> accept() override;
    bool continueAccept() override { return true; }
    std::int32_t state() const override { return m_state; }
    bool isClosed() const override { return m_state == kSocketClosed; }
    bool isClosing() const override { return m_state == kSocketClosing; }
    bool isConnected() const override { return m_state == kSocketConnected; }
    bool isConnecting() const override { return m_state == kSocketConnecting; }
    bool isIPv6() const override { return m_ipv6; }
    CStringUtf8 sessionText() const override { return CStringUtf8(); }
    bool isDataToReadAvailable() const override;

    // accept with the concrete type; none when no connection is waiting.
    std::shared_ptr<CSimpleSocket> acceptSocket();
    // The TLS layer marks the stream closing once the TLS close is done both ways.
    void markClosing() { m_state = kSocketClosing; }

private:
    void fail(const CStringUtf8& text, int code);  // state closed, then raise
    // Notes a system call's result; the error is taken from errno when the result is negative.
    void noteResult(long result);

    std::int32_t m_state = kSocketUninitialised;
    SocketHandle m_handle = kInvalidSocket;
    bool m_sendSideShut = true;
    bool m_bound = false;
    mutable CStringUtf8 m_remoteAddress;
    mutable std::int32_t m_remotePort = 0;
    mutable CStringUtf8 m_localAddress;
    mutable std::int32_t m_localPort = 0;
    bool m_ipv6 = false;
    std::int32_t m_lastResult = 0;
    std::int32_t m_lastError = 0;
};

}  // namespace kel::base::net
