#pragma once

#include <openssl/ssl.h>

#include <memory>

#include "base/net/SSLContext.h"
#include "base/net/SimpleSocket.h"

namespace kel::base::net {

// TLS over a non-blocking plain socket. A handshake, read or write that cannot finish at once
// returns and is continued by a later call. recv and send return 0 both when they must be
// retried and when the session has ended; state() tells which.
class CSSLSocket : public ISocket {
public:
    // context is not owned and must outlive the socket.
    CSSLSocket(bool ipv6, CSSLContext& context);
    CSSLSocket(std::shared_ptr<CSimpleSocket> socket, CSSLContext& context);
    ~CSSLSocket() override;

    CSSLSocket(const CSSLSocket&) = delete;
    CSSLSocket& operator=(const CSSLSocket&) = delete;

    SocketHandle handle() const override { return m_socket->handle(); }
    CStringUtf8 remoteAddress() const override { return m_socket->remoteAddress(); }
    std::int32_t remotePort() const override { return m_socket->remotePort(); }
    CStringUtf8 localAddress() const override { return m_socket->localAddress(); }
    std::int32_t localPort() const override { return m_socket->localPort(); }
    bool isBound() const override { return m_socket->isBound(); }
    void bind(const CStringUtf8& address, std::int32_t port) override {
        m_socket->bind(address, port);
    }
    int setLinger(bool on, std::int32_t seconds) override {
        return m_socket->setLinger(on, seconds);
    }
    int setNonBlockMode(bool nonBlocking) override {
        return m_socket->setNonBlockMode(nonBlocking);
    }
    // Client side: the host text is also the name the server's certificate must carry.
    bool connect(const CStringUtf8& address, std::int32_t port) override {
        return connectTo(address, address, port);
    }
    // Connects to a numeric address resolved beforehand; the certificate must carry hostName.
    bool connectTo(const CStringUtf8& hostName, const CStringUtf8& address, std::int32_t port);
    // A handshake refused for the server's certificate raises ECertificateRefused, every
    // other failure ENetException.
    bool checkConnect() override;
    void disconnect() override;  // never raises
    std::size_t send(const void* data, std::size_t count) override;
    std::size_t recv(void* buffer, std::size_t size) override;
    std::int32_t lastResult() const override { return m_lastResult; }
    std::int32_t lastError() const override { return m_lastError; }
    void listen() override { m_socket->listen(); }
    // Server side: the new socket is returned even when its handshake is not finished;
    // continueAccept drives it on.
    std::shared_ptr<ISocket> accept() override;
    bool continueAccept() override;
    std::int32_t state() const override { return m_state; }
    bool isClosed() const override { return m_state == kSocketClosed; }
    bool isClosing() const override { return m_state == kSocketClosing; }
    bool isConnected() const override { return m_state == kSocketConnected; }
    bool isConnecting() const override { return m_state == kSocketConnecting; }
    bool isIPv6() const override;
    // The negotiated cipher suite's name, once the handshake is done.
    CStringUtf8 sessionText() const override { return m_sessionText; }
    bool isDataToReadAvailable() const override { return m_socket->isDataToReadAvailable(); }
    // Decrypted bytes the library holds that no read has taken: the socket shows no sign of
    // them.
    bool hasBufferedInput() const;

    SSL* nativeHandle() const { return m_connection.get(); }

private:
    struct SslFree {
        void operator()(SSL* ssl) const;
    };

    bool continueConnect();
    bool acceptStep();
    void checkIoResult(const char* operation, int r, int systemError, std::int32_t& errorOut);
    void checkPeerCertificate();
    void onEstablished();
    void onFailed();
    void setSessionText();

    std::shared_ptr<CSimpleSocket> m_socket;
    CSSLContext* m_context;
    std::unique_ptr<SSL, SslFree> m_connection;
    bool m_shutdownSent = false;
    bool m_peerChecked = false;
    bool m_fatalError = false;  // the library forbids a TLS close after a fatal error
    std::int32_t m_lastResult = 0;
    std::int32_t m_lastError = 0;
    std::int32_t m_state = kSocketNew;
    CStringUtf8 m_sessionText;
    CStringUtf8 m_hostName;  // the name the server's certificate must carry
};

}  // namespace kel::base::net
