#pragma once

// Loopback helpers for the socket and TLS tests: a small TLS server on our own TLS socket in
// server mode, a peer made directly with the TLS library (to pin its protocol version), and
// waiting loops with deadlines so that a broken case fails instead of hanging.

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/config/LibraryList.h"
#include "base/net/SSLSocket.h"
#include "base/net/SimpleSocket.h"
#include "base/text/Exceptions.h"
#include "tests/support/TestData.h"

namespace vztest {

using kel::base::CStringUtf8;
using kel::base::net::CSimpleSocket;
using kel::base::net::CSSLContext;
using kel::base::net::CSSLSocket;
using kel::base::net::ISocket;

constexpr auto kDeadline = std::chrono::seconds(10);

// The library start-up ignores SIGPIPE for the whole process (the TLS library writes with
// plain write calls); tests run that step too.
inline void ignoreSigPipe() {
    kel::base::config::CSocketInitializer().init();
}

inline CStringUtf8 pem(const std::string& name) {
    return CStringUtf8(readData(name).c_str());
}

// Waits until fd is readable or writable, at most a few milliseconds.
inline void waitOn(int fd) {
    pollfd entry{fd, POLLIN | POLLOUT, 0};
    ::poll(&entry, 1, 2);
}

// Drives a client connect to completion; throws what the socket throws, or on timeout.
inline void connectWithin(ISocket& socket, const char* host, int port) {
    if (socket.connect(host, port))
        return;
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < end) {
        if (socket.checkConnect() || socket.isConnected())
            return;
        if (!socket.isConnecting())
            throw std::runtime_error("connect ended in state " + std::to_string(socket.state()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("connect timed out");
}

// Sends all of data; false when the socket stopped being connected.
inline bool sendAll(ISocket& socket, const std::string& data) {
    std::size_t done = 0;
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (done < data.size() && std::chrono::steady_clock::now() < end) {
        done += socket.send(data.data() + done, data.size() - done);
        if (!socket.isConnected())
            return false;
        if (done < data.size())
            waitOn(socket.handle());
    }
    return done == data.size();
}

// Receives until count bytes arrived, the socket left the connected state, or the deadline.
inline std::string receive(ISocket& socket, std::size_t count) {
    std::string out;
    char buffer[16384];
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (out.size() < count && socket.isConnected() && std::chrono::steady_clock::now() < end) {
        const std::size_t n = socket.recv(buffer, std::min(sizeof buffer, count - out.size()));
        out.append(buffer, n);
        if (n == 0)
            waitOn(socket.handle());
    }
    return out;
}

// Waits for the socket to leave the connected state (peer closed), reading and dropping.
inline void waitForPeerClose(ISocket& socket) {
    char buffer[256];
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (socket.isConnected() && std::chrono::steady_clock::now() < end) {
        if (socket.recv(buffer, sizeof buffer) == 0)
            waitOn(socket.handle());
    }
}

// TLS server on 127.0.0.1 with an ephemeral port, serving one connection at a time in its own
// thread with our TLS socket in server mode. After the handshake it runs the session routine;
// failures are recorded for the test to look at.
class CTlsTestServer {
public:
    using Session = std::function<void(CSSLSocket&)>;

    // Echoes what arrives until the peer closes.
    static void echo(CSSLSocket& socket) {
        char buffer[16384];
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (socket.isConnected() && std::chrono::steady_clock::now() < end) {
            const std::size_t n = socket.recv(buffer, sizeof buffer);
            if (n == 0) {
                waitOn(socket.handle());
                continue;
            }
            if (!sendAll(socket, std::string(buffer, n)))
                return;
        }
    }

    // Ends the session at once with a TLS close.
    static void closeAtOnce(CSSLSocket& socket) { socket.disconnect(); }

    explicit CTlsTestServer(Session session, const char* certificate = "tls_server.pem",
                            const char* method = "TLSv1")
        : m_context(true, method), m_listener(false, m_context), m_session(std::move(session)) {
        ignoreSigPipe();
        m_context.setCertificate(pem(certificate));
        m_listener.bind("127.0.0.1", 0);
        m_listener.listen();
        m_port = m_listener.localPort();
        m_thread = std::thread([this] { run(); });
    }

    ~CTlsTestServer() { stop(); }

    int port() const { return m_port; }

    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    // Waits until count handshakes completed or a failure was recorded.
    void waitForOutcome(int count) const {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (m_established < count && errors().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Sessions whose handshake completed, the last server name asked for, the failures seen.
    int established() const { return m_established; }
    std::string serverName() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_serverName;
    }
    std::string errors() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }

private:
    void record(const std::string& error) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors += error + "\n";
    }

    void serve(CSSLSocket& socket) {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (socket.isConnecting() && !m_stop && std::chrono::steady_clock::now() < end) {
            if (!socket.continueAccept())
                waitOn(socket.handle());
        }
        if (!socket.isConnected()) {
            record("handshake ended in state " + std::to_string(socket.state()));
            return;
        }
        ++m_established;
        if (const char* name =
                SSL_get_servername(socket.nativeHandle(), TLSEXT_NAMETYPE_host_name)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_serverName = name;
        }
        m_session(socket);
    }

    void run() {
        while (!m_stop) {
            try {
                auto accepted = m_listener.accept();
                if (!accepted) {
                    waitOn(m_listener.handle());
                    continue;
                }
                serve(static_cast<CSSLSocket&>(*accepted));
            } catch (const std::exception& e) {
                record(e.what());
            }
        }
    }

    CSSLContext m_context;
    CSSLSocket m_listener;
    Session m_session;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_established{0};
    mutable std::mutex m_mutex;
    std::string m_serverName;
    std::string m_errors;
    std::thread m_thread;
};

struct SslCtxFree {
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// A TLS peer made directly with the library, limited to [minVersion, maxVersion] at security
// level 0 so that it is itself willing to speak the old versions.
inline std::unique_ptr<SSL_CTX, SslCtxFree> rawContext(bool server, int minVersion,
                                                       int maxVersion) {
    std::unique_ptr<SSL_CTX, SslCtxFree> ctx(
        SSL_CTX_new(server ? TLS_server_method() : TLS_client_method()));
    SSL_CTX_set_security_level(ctx.get(), 0);
    SSL_CTX_set_cipher_list(ctx.get(), "DEFAULT:@SECLEVEL=0");
    SSL_CTX_set_min_proto_version(ctx.get(), minVersion);
    SSL_CTX_set_max_proto_version(ctx.get(), maxVersion);
    if (server) {
        const std::string file = dataPath("tls_server.pem");
        SSL_CTX_use_certificate_file(ctx.get(), file.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(ctx.get(), file.c_str(), SSL_FILETYPE_PEM);
    }
    return ctx;
}

// Blocking handshake on a connected descriptor, with receive and send timeouts so that a
// stuck peer cannot hang the test. Returns true when it completed.
inline bool rawHandshake(SSL_CTX* ctx, int fd, bool server, std::string* error = nullptr) {
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::unique_ptr<SSL, SslFree> ssl(SSL_new(ctx));
    SSL_set_fd(ssl.get(), fd);
    ERR_clear_error();
    const int r = server ? SSL_accept(ssl.get()) : SSL_connect(ssl.get());
    if (r != 1 && error != nullptr) {
        char text[256] = {};
        ERR_error_string_n(ERR_peek_last_error(), text, sizeof text);
        *error = text;
    }
    if (r == 1) {
        // Give the other side a byte so that a server of ours finishes its handshake too.
        char byte = 'x';
        SSL_write(ssl.get(), &byte, 1);
        SSL_shutdown(ssl.get());
    }
    ERR_clear_error();
    return r == 1;
}

}  // namespace vztest
