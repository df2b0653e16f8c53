/*
 * Runs a TLS session over a non-blocking plain socket. A client goes from connectTo through
 * checkConnect, a server from accept through continueAccept, and both repeat handshake steps until
 * the library reports success; only then do recv and send pass data. m_state records the progress,
 * while m_fatalError and m_shutdownSent decide whether closing may still send a TLS close. Results
 * of reading, writing and accepting go through checkIoResult, which separates "try again later"
 * from an ended session and from real failures. The certificate listener is called once, from the
 * first transfer that gets past that check.
 */
#include "base/net/SSLSocket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "base/net/NetUtils.h"
#include "base/text/Exceptions.h"

namespace kel::base::net {

namespace {

// The library takes int lengths. A larger request is shortened, not refused, and the returned
// count tells the caller how far it got.
int clampToInt(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// True when the operation merely has to be repeated later: the TLS layer waits for the socket, or
// the system call would have blocked or was interrupted.
bool isQuietRetry(int sslError, int systemError) {
    if (sslError == SSL_ERROR_WANT_READ || sslError == SSL_ERROR_WANT_WRITE)
        return true;
    return sslError == SSL_ERROR_SYSCALL &&
           (systemError == EAGAIN || systemError == EWOULDBLOCK || systemError == EINTR);
}

// After either of these codes the library allows no further use of the connection, not even
// SSL_shutdown, so callers also set m_fatalError.
bool isFatal(int sslError) {
    return sslError == SSL_ERROR_SYSCALL || sslError == SSL_ERROR_SSL;
}

// The subject's first common name as UTF-8; empty when absent or when it holds a NUL.
CStringUtf8 commonNameOf(X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    if (subject == nullptr)
        return CStringUtf8();
    // Starting at -1 makes the search begin with the first entry; entry and data belong to the
    // certificate and are not freed here.
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return CStringUtf8();
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    CStringUtf8 name;
    // A negative length means the conversion failed. The two lengths differ when the name holds a
    // NUL: 12 bytes with a NUL at index 4 give strlen 4, and the name stays empty.
    if (length >= 0 && utf8 != nullptr &&
        std::strlen(reinterpret_cast<char*>(utf8)) == static_cast<std::size_t>(length)) {
        // An exception leaving this function would skip OPENSSL_free below and the caller's
        // X509_free, so a name that is refused becomes an empty one.
        try {
            name = CStringUtf8(reinterpret_cast<char*>(utf8));
        } catch (const EException&) {
            name.clear();
        }
    }
    OPENSSL_free(utf8);
    return name;
}

}  // namespace

// Frees the TLS state but not the system handle: SSL_set_fd leaves that with m_socket.
void CSSLSocket::SslFree::operator()(SSL* ssl) const {
    SSL_free(ssl);
}

CSSLSocket::CSSLSocket(bool ipv6, CSSLContext& context)
    : CSSLSocket(std::make_shared<CSimpleSocket>(ipv6), context) {}

// The context is kept as a plain pointer and has to outlive this socket. The plain socket is
// shared with whoever passed it in.
CSSLSocket::CSSLSocket(std::shared_ptr<CSimpleSocket> socket, CSSLContext& context)
    : m_socket(std::move(socket)), m_context(&context) {
    if (!m_socket)
        throw ENetException("CSSLSocket: a socket storage hasn't been initialized");
    // The handshake, recv and send rely on calls that return instead of waiting; on a blocking
    // handle they would stall the thread.
    m_socket->setNonBlockMode(true);
    ERR_clear_error();
    m_connection.reset(SSL_new(context.nativeHandle()));
    if (!m_connection)
        throwSslErrors("CSSLSocket: SSL_new() failed");
    ERR_clear_error();
    if (SSL_set_fd(m_connection.get(), m_socket->handle()) != 1)
        throwSslErrors("CSSLSocket: SSL_set_fd() failed");
}

CSSLSocket::~CSSLSocket() {
    disconnect();
}

bool CSSLSocket::isIPv6() const {
    if (!m_socket)
        throw ENetException("CSSLSocket: a socket storage hasn't been initialized");
    return m_socket->isIPv6();
}

// hostName serves the TLS side, as the name indicated to the server and the one its certificate
// must carry, while address is where the plain socket connects. A false result means the
// connection is still in progress and checkConnect has to be called.
bool CSSLSocket::connectTo(const CStringUtf8& hostName, const CStringUtf8& address,
                           std::int32_t port) {
    SSL* ssl = m_connection.get();
    ERR_clear_error();
    m_hostName = hostName;
    // Server name indication carries host names only, never address literals.
    if (CNetUtils::addressKind(hostName) == 0 &&
        SSL_set_tlsext_host_name(ssl, hostName.c_str()) == 0)
        throwSslErrors("SSL_set_tlsext_host_name failed");
    if (!m_context->isServer()) {
        // The certificate must name the host we connect to (a DNS name or an IP address).
        SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (SSL_set1_host(ssl, hostName.c_str()) != 1)
            throwSslErrors("SSL_set1_host failed");
        // Must come before the handshake, because the server's chain is verified during it.
        m_context->prepareClientTrust();
    }
    // Kept so that a call refused without closing the socket can restore the state it found.
    const std::int32_t previous = m_state;
    m_state = kSocketConnecting;
    SSL_set_connect_state(ssl);
    bool connected = false;
    try {
        connected = m_socket->connect(address, port);
    } catch (const ENetException&) {
        if (m_socket->isClosed())
            onFailed();
        else
            m_state = previous;  // misuse: nothing was started
        throw;
    }
    return connected ? continueConnect() : false;
}

// Meant to be called repeatedly while connecting. It returns true just on the call that completes
// the handshake; once the state has moved on it returns false.
bool CSSLSocket::checkConnect() {
    if (m_state != kSocketConnecting)
        return false;
    bool ready = false;
    try {
        ready = m_socket->checkConnect();
    } catch (const ENetException&) {
        onFailed();
        throw;
    }
    return ready ? continueConnect() : false;
}

bool CSSLSocket::continueConnect() {
    // SSL_get_error also looks at this thread's error queue, so an old entry could make a harmless
    // "want read" look like a fatal error.
    ERR_clear_error();
    const int r = SSL_connect(m_connection.get());
    // Saved at once, before other calls can overwrite errno.
    const int systemError = errno;
    if (r > 0) {
        onEstablished();
        return true;
    }
    if (r == 0) {
        m_fatalError = true;  // the handshake was ended by the protocol: it cannot go on
        onFailed();
        throw ENetException("CSSLSocket: SSL_connect() error");
    }
    const int sslError = SSL_get_error(m_connection.get(), r);
    if (isQuietRetry(sslError, systemError))
        return false;
    if (isFatal(sslError)) {
        m_fatalError = true;
        onFailed();
        // A certificate that did not verify is told apart from a peer that went away.
        const long verifyResult = SSL_get_verify_result(m_connection.get());
        // The verification result has meaning here just for a protocol failure on a client.
        // Network errors and server contexts go on to the general exception.
        if (sslError == SSL_ERROR_SSL && verifyResult != X509_V_OK && !m_context->isServer()) {
            ERR_clear_error();
            throw ECertificateRefused(m_hostName, verifyResult);
        }
    }
    // Also reached by codes that are neither a retry nor fatal; for those the state stays at
    // connecting.
    throwSslIoError("CSSLSocket: SSL_connect() failed", r, sslError, systemError);
}

// A positive result passes, 0 moves the socket to closing without raising, and a negative one
// either asks for a repeat or raises. errorOut is written just in the negative case, so recv and
// send zero m_lastError first.
void CSSLSocket::checkIoResult(const char* operation, int r, int systemError,
                               std::int32_t& errorOut) {
    if (r > 0)
        return;
    if (r == 0) {
        onFailed();  // the peer ended the session
        return;
    }
    const int sslError = SSL_get_error(m_connection.get(), r);
    errorOut = sslError;
    if (isQuietRetry(sslError, systemError))
        return;
    if (isFatal(sslError)) {
        m_fatalError = true;
        onFailed();
    }
    throwSslIoError(operation, r, sslError, systemError);
}

// These bytes are already decrypted inside the library, so waiting on the system handle would not
// announce them.
bool CSSLSocket::hasBufferedInput() const {
    return m_connection && SSL_pending(m_connection.get()) > 0;
}

// Zero can mean not connected, an empty request, nothing to read yet or an ended session. After a
// retry m_lastError is not 0; after an ended session m_state is closing.
std::size_t CSSLSocket::recv(void* buffer, std::size_t size) {
    if (m_state != kSocketConnected)
        return 0;
    if (!m_socket->isConnected())
        throw ENetException("CSSLSocket: Only connected socket can recv.");
    // A zero-length read could return 0, which checkIoResult would take for the end of the
    // session.
    if (size == 0)
        return 0;
    ERR_clear_error();
    const int r = SSL_read(m_connection.get(), buffer, clampToInt(size));
    const int systemError = errno;
    m_lastError = 0;
    m_lastResult = r;
    checkIoResult("SSL_read()", r, systemError, m_lastError);
    checkPeerCertificate();
    return r > 0 ? static_cast<std::size_t>(r) : 0;
}

// May accept fewer bytes than offered, and the caller then sends the rest. When 0 is returned with
// m_lastError set, the same bytes have to be offered again, though they may have moved in memory.
std::size_t CSSLSocket::send(const void* data, std::size_t count) {
    if (m_state != kSocketConnected)
        return 0;
    if (!m_socket->isConnected())
        throw ENetException("CSSLSocket: Only connected socket can send.");
    if (count == 0)
        return 0;
    ERR_clear_error();
    const int r = SSL_write(m_connection.get(), data, clampToInt(count));
    const int systemError = errno;
    m_lastError = 0;
    m_lastResult = r;
    checkIoResult("SSL_write()", r, systemError, m_lastError);
    checkPeerCertificate();
    return r > 0 ? static_cast<std::size_t>(r) : 0;
}

void CSSLSocket::checkPeerCertificate() {
    if (m_peerChecked || !SSL_is_init_finished(m_connection.get()))
        return;
    // Set before the listener runs, so a listener that calls recv or send on this socket is not
    // called again from inside.
    m_peerChecked = true;
    CPeerCertificateInfo info;
    X509* certificate = SSL_get1_peer_certificate(m_connection.get());
    if (certificate != nullptr) {
        // Read just when a certificate exists, because the library also reports X509_V_OK when the
        // peer sent none.
        const long result = SSL_get_verify_result(m_connection.get());
        info.present = true;
        info.verified = result == X509_V_OK;
        info.expired = result == X509_V_ERR_CERT_HAS_EXPIRED;
        info.commonName = commonNameOf(certificate);
        X509_free(certificate);
    }
    // This copy of the shared pointer keeps the listener alive even if it is reset on the context
    // during the call.
    if (const auto listener = m_context->verificationListener())
        listener->onPeerCertificate(*this, info);
}

void CSSLSocket::setSessionText() {
    // Before a cipher is agreed there is none to name, so the text stays empty.
    m_sessionText.clear();
    if (const SSL_CIPHER* cipher = SSL_get_current_cipher(m_connection.get())) {
        if (const char* name = SSL_CIPHER_get_name(cipher))
            m_sessionText = name;
    }
}

void CSSLSocket::onEstablished() {
    m_state = kSocketConnected;
    setSessionText();
}

// Changes the state but does not close the plain socket; that is left to disconnect. From here on
// recv and send return 0.
void CSSLSocket::onFailed() {
    m_state = kSocketClosing;
    setSessionText();
}

// Does not let an ENetException out, so the destructor can call it. On a socket that is already
// closed no branch applies, which makes a second call harmless.
void CSSLSocket::disconnect() {
    try {
        if (m_state == kSocketNew) {
            m_socket->disconnect();
        } else if (m_state == kSocketConnecting || m_state == kSocketConnected ||
                   m_state == kSocketClosing) {
            SSL* ssl = m_connection.get();
            // A TLS close is only sent over a finished handshake without fatal errors.
            if (m_shutdownSent || m_fatalError || !SSL_is_init_finished(ssl)) {
                m_socket->disconnect();
            } else {
                ERR_clear_error();
                const int r = SSL_shutdown(ssl);
                // Zero means our close was sent but the peer's has not arrived; the socket is
                // closed without waiting for it.
                if (r == 0) {
                    m_shutdownSent = true;
                    m_socket->disconnect();
                } else if (r == 1) {
                    m_shutdownSent = true;
                    m_socket->markClosing();  // both closes done
                } else {
                    throwSslErrors("CSSLSocket: SSL_shutdown failed");
                }
            }
        }
    } catch (const ENetException&) {
        // Closing is best effort: the handle is released with the socket anyway.
    }
    ERR_clear_error();
    m_state = kSocketClosed;
}

// Returns nullptr when the plain socket has no connection to hand over. The new socket uses the
// same context and may still be in its handshake when returned; the caller then finishes it with
// continueAccept.
std::shared_ptr<ISocket> CSSLSocket::accept() {
    std::shared_ptr<CSimpleSocket> accepted = m_socket->acceptSocket();
    if (!accepted)
        return nullptr;
    auto socket = std::make_shared<CSSLSocket>(accepted, *m_context);
    SSL_set_accept_state(socket->m_connection.get());
    socket->m_state = kSocketConnecting;
    // The step's result can be ignored because the new socket's m_state shows it. If the step
    // raises, the exception leaves accept and the new socket is destroyed.
    if (accepted->isDataToReadAvailable())
        socket->acceptStep();
    return socket;
}

// Returns true just on the call that completes the handshake. Without readable data no step is
// tried, so it can be polled.
bool CSSLSocket::continueAccept() {
    if (m_state != kSocketConnecting || !m_socket->isDataToReadAvailable())
        return false;
    return acceptStep();
}

bool CSSLSocket::acceptStep() {
    ERR_clear_error();
    const int r = SSL_accept(m_connection.get());
    const int systemError = errno;
    if (r > 0) {
        onEstablished();
        return true;
    }
    checkIoResult("CSSLSocket: SSL_accept() failed", r, systemError, m_lastError);
    return false;
}

}  // namespace kel::base::net
