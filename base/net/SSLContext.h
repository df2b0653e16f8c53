#pragma once

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace kel::base::net {

class CSSLSocket;

// What a socket learnt about its peer's certificate once the handshake was done.
struct CPeerCertificateInfo {
    bool present = false;   // the peer sent a certificate
    bool verified = false;  // the library's verification result is success
    bool expired = false;   // the verification result is "certificate has expired"
    CStringUtf8 commonName;
};

class ISSLVerificationListener {
public:
    virtual ~ISSLVerificationListener() = default;
    virtual void onPeerCertificate(CSSLSocket& socket, const CPeerCertificateInfo& info) = 0;
};

// Owns one in-memory BIO of the TLS library.
class CSSLBIOMem {
public:
    CSSLBIOMem();
    ~CSSLBIOMem();
    CSSLBIOMem(const CSSLBIOMem&) = delete;
    CSSLBIOMem& operator=(const CSSLBIOMem&) = delete;

    void write(const CStringUtf8& text);
    BIO* bio() const { return m_bio; }

private:
    BIO* m_bio = nullptr;
};

// TLS settings shared by the sockets made with it: role, protocol floor, own certificate and
// trusted certificates. A client context verifies the server's chain and name; the handshake
// fails otherwise. The protocol is TLS with version negotiation, never below TLS 1.2, whatever
// the method name ("SSLv23", "TLSv1", "TLSv1_2" or any other).
class CSSLContext {
public:
    CSSLContext(bool server, const CStringUtf8& methodName);
    ~CSSLContext();
    CSSLContext(const CSSLContext&) = delete;
    CSSLContext& operator=(const CSSLContext&) = delete;

    // Adds every certificate and revocation list of the PEM text to the trust store and
    // returns how many it found. On a server context it also asks clients for certificates.
    int addCACertificates(const CStringUtf8& pem);
    // The context's own certificate followed by its private key, as PEM text.
    void setCertificate(const CStringUtf8& pem);
    void useCertificateFile(const CStringUtf8& path);
    // Trusted certificates from a PEM file; returns the library's result (1 on success).
    int loadVerifyLocations(const CStringUtf8& path);
    // Server only: clients must present a certificate that verifies.
    void allowClientCertificateRequest();

    void setVerificationListener(std::shared_ptr<ISSLVerificationListener> listener);
    void resetVerificationListener();
    const std::shared_ptr<ISSLVerificationListener>& verificationListener() const {
        return m_listener;
    }

    bool isServer() const { return m_server; }
    SSL_CTX* nativeHandle() const { return m_context; }

    // Before a client connects: with no trusted certificates given, the system's default
    // store is the trust anchor.
    void prepareClientTrust();

private:
    const SSL_METHOD* m_method = nullptr;
    SSL_CTX* m_context = nullptr;
    bool m_server = false;
    std::shared_ptr<ISSLVerificationListener> m_listener;
    bool m_trustGiven = false;
    bool m_defaultTrustLoaded = false;
};

// Raise ENetException with the operation and the library's queued errors (which are taken
// off the queue).
[[noreturn]] void throwSslErrors(const CStringUtf8& operation);
// The same for a failed read, write or handshake step: r, the library's error code for it and
// the system error seen right after the call.
[[noreturn]] void throwSslIoError(const CStringUtf8& operation, int r, int sslError,
                                  int systemError);

}  // namespace kel::base::net
