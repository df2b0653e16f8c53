#pragma once

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>

#include "base/text/Exceptions.h"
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

// Which check of the server's certificate refused it.
enum class ECertificateCheck {
    kAuthority,  // the chain does not lead to a trusted authority (or is otherwise unsound)
    kHostName,   // the certificate names another host
    kExpiry,     // the certificate has expired or is not valid yet
};

// "authority", "host name" or "expiry".
const char* certificateCheckName(ECertificateCheck check);

// A handshake refused because the server's certificate did not verify: unlike a failed
// connect, trying again soon will not help. The text is one line.
class ECertificateRefused : public ENetException {
public:
    // verifyResult is the library's verification result (not success).
    ECertificateRefused(const CStringUtf8& host, long verifyResult);

    ECertificateCheck check() const noexcept { return m_check; }
    long verifyResult() const noexcept { return m_verifyResult; }
    const CStringUtf8& host() const noexcept { return m_host; }
    // The library's words for the result, "certificate has expired".
    CStringUtf8 reason() const;

private:
    CStringUtf8 m_host;
    long m_verifyResult;
    ECertificateCheck m_check;
};

// Raise ENetException with the operation and the library's queued errors (which are taken
// off the queue), all on one line.
[[noreturn]] void throwSslErrors(const CStringUtf8& operation);
// The same for a failed read, write or handshake step: r, the library's error code for it and
// the system error seen right after the call.
[[noreturn]] void throwSslIoError(const CStringUtf8& operation, int r, int sslError,
                                  int systemError);

}  // namespace kel::base::net
