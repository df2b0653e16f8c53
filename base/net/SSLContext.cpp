/*
 * Builds and owns the library context that TLS sockets are created from, and turns the library's
 * failures into exceptions. Certificates given as PEM text pass through a memory BIO into the
 * context or its trust store; a flag records that trust was supplied, and prepareClientTrust
 * consults it before falling back to the system store. Error texts are assembled from the calling
 * thread's error queue, which is emptied in the process. That is why several methods clear the
 * queue first: old entries would otherwise appear in a report about something else.
 */
#include "base/net/SSLContext.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <climits>

#include "base/text/Exceptions.h"

namespace kel::base::net {

namespace {

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct EvpKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
// Frees the elements along with the stack. Certificates and lists added to a trust store survive
// this, because the store holds its own references.
struct X509InfoStackFree {
    void operator()(STACK_OF(X509_INFO) * items) const {
        sk_X509_INFO_pop_free(items, X509_INFO_free);
    }
};

// The limit on intermediate certificates between the peer's own certificate and the trusted one;
// it is applied when a server asks clients for certificates.
constexpr int kVerifyDepth = 4;

// Each queued error as "; <text> file='<file>' line=<line>": a report is one log line.
void appendQueuedErrors(CStringUtf8& out) {
    const char* file = nullptr;
    int line = 0;
    unsigned long code = 0;
    // Each call removes the oldest entry, so the queue is empty when the loop ends with code 0.
    while ((code = ERR_get_error_all(&file, &line, nullptr, nullptr, nullptr)) != 0) {
        char text[256] = {};
        ERR_error_string_n(code, text, sizeof text);
        out.append("; ").append(text).append(" file='").append(file ? file : "");
        out.append("' line=").appendInt(line);
    }
}

// Returns nullptr for a code not listed, and throwSslIoError then prints the number: 99 becomes
// "ResultCode(99)". The space after the SSL_ERROR_SYSCALL name separates it from the system's
// error text.
const char* resultCodeName(int sslError) {
    switch (sslError) {
        case SSL_ERROR_NONE:
            return "ResultCode(SSL_ERROR_NONE)";
        case SSL_ERROR_SSL:
            return "ResultCode(SSL_ERROR_SSL)";
        case SSL_ERROR_WANT_READ:
            return "ResultCode(SSL_ERROR_WANT_READ)";
        case SSL_ERROR_WANT_WRITE:
            return "ResultCode(SSL_ERROR_WANT_WRITE)";
        case SSL_ERROR_WANT_X509_LOOKUP:
            return "ResultCode(SSL_ERROR_WANT_X509_LOOKUP)";
        case SSL_ERROR_SYSCALL:
            return "ResultCode(SSL_ERROR_SYSCALL) ";
        case SSL_ERROR_ZERO_RETURN:
            return "ResultCode(SSL_ERROR_ZERO_RETURN)";
        case SSL_ERROR_WANT_CONNECT:
            return "ResultCode(SSL_ERROR_WANT_CONNECT)";
        case SSL_ERROR_WANT_ACCEPT:
            return "ResultCode(SSL_ERROR_WANT_ACCEPT)";
        default:
            return nullptr;
    }
}

}  // namespace

void throwSslErrors(const CStringUtf8& operation) {
    CStringUtf8 text("SSL ERRORS in operation: ");
    text.append(operation);
    appendQueuedErrors(text);
    throw ENetException(text);
}

// The caller has to save errno straight after the failed call, since later calls may change it. It
// is used just for SSL_ERROR_SYSCALL, where the cause lies in the system and not in the library.
void throwSslIoError(const CStringUtf8& operation, int r, int sslError, int systemError) {
    CStringUtf8 text(operation);
    text.append(" failed. SSL IOReturnCode(").appendInt(r).append(") ");
    if (const char* name = resultCodeName(sslError)) {
        text.append(name);
        if (sslError == SSL_ERROR_SYSCALL)
            text.append(systemErrorText(systemError));
    } else {
        text.append("ResultCode(").appendInt(sslError).append(")");
    }
    appendQueuedErrors(text);
    throw ENetException(text);
}

const char* certificateCheckName(ECertificateCheck check) {
    switch (check) {
        case ECertificateCheck::kHostName:
            return "host name";
        case ECertificateCheck::kExpiry:
            return "expiry";
        case ECertificateCheck::kAuthority:
        default:
            return "authority";
    }
}

namespace {

// Expects a failed result: X509_V_OK would fall into the default branch and be reported as an
// authority problem.
ECertificateCheck checkOf(long verifyResult) {
    switch (verifyResult) {
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
        case X509_V_ERR_EMAIL_MISMATCH:
            return ECertificateCheck::kHostName;
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
        case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
        case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
            return ECertificateCheck::kExpiry;
        default:
            // Unknown or self-signed issuers, bad signatures, wrong purposes: no trusted
            // authority vouches for this certificate.
            return ECertificateCheck::kAuthority;
    }
}

// For example.org and result 10 the text reads "CSSLSocket: certificate verify failed for
// example.org: the expiry check failed: certificate has expired (verify result 10)".
CStringUtf8 refusalText(const CStringUtf8& host, long verifyResult) {
    CStringUtf8 text("CSSLSocket: certificate verify failed for ");
    text.append(host).append(": the ").append(certificateCheckName(checkOf(verifyResult)));
    text.append(" check failed: ");
    text.append(X509_verify_cert_error_string(verifyResult));
    text.append(" (verify result ").appendInt(static_cast<std::int32_t>(verifyResult)).append(")");
    return text;
}

}  // namespace

// The base class is constructed before the members, so the text is built from the parameters and
// not from m_host or m_check.
ECertificateRefused::ECertificateRefused(const CStringUtf8& host, long verifyResult)
    : ENetException(refusalText(host, verifyResult)),
      m_host(host),
      m_verifyResult(verifyResult),
      m_check(checkOf(verifyResult)) {}

CStringUtf8 ECertificateRefused::reason() const {
    return CStringUtf8(X509_verify_cert_error_string(m_verifyResult));
}

CSSLBIOMem::CSSLBIOMem() {
    m_bio = BIO_new(BIO_s_mem());
    if (m_bio == nullptr)
        throwSslErrors("CSSLBIOMem: CSSLBIOMem() failed");
}

CSSLBIOMem::~CSSLBIOMem() {
    BIO_free(m_bio);
}

void CSSLBIOMem::write(const CStringUtf8& text) {
    const std::size_t size = text.byteSize();
    // BIO_write takes an int, so the size is checked before the cast. An empty text writes nothing
    // and raises as well.
    if (size > static_cast<std::size_t>(INT_MAX) ||
        BIO_write(m_bio, text.c_str(), static_cast<int>(size)) < 1)
        throwSslErrors("CSSLBIOMem: write() failed");
}

CSSLContext::CSSLContext(bool server, const CStringUtf8& methodName) : m_server(server) {
    // Every method name selects version negotiation with TLS 1.2 as the floor: the older
    // protocols are not safe to offer.
    (void)methodName;
    m_method = server ? TLS_server_method() : TLS_client_method();
    // Drops entries left by earlier library calls on this thread, so a failure below reports just
    // its own causes.
    ERR_clear_error();
    m_context = SSL_CTX_new(m_method);
    if (m_context == nullptr)
        throwSslErrors("CSSLContext: SSL_CTX_new() failed");
    if (SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION) != 1) {
        // The destructor does not run when the constructor raises, so the context has to be freed
        // here.
        SSL_CTX_free(m_context);
        m_context = nullptr;
        throwSslErrors("CSSLContext: SSL_CTX_set_min_proto_version() failed");
    }
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
    // Writes are retried from wherever the caller's buffer is now, and may be partial like
    // the plain socket's.
    SSL_CTX_set_mode(m_context,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // With this mode a failed verification ends the handshake. The expected host name differs per
    // connection and is set by CSSLSocket::connectTo. A server context asks for no client
    // certificate until allowClientCertificateRequest is called.
    if (!server)
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
}

// Connections hold their own reference to the library's context, but CSSLSocket also keeps a plain
// pointer to this object, so it has to outlive its sockets.
CSSLContext::~CSSLContext() {
    SSL_CTX_free(m_context);
    m_listener.reset();
}

// Counts what the text contains, not what was new to the store: two certificates and one
// revocation list give 3, even if one was there already. Private keys in the text are passed over.
int CSSLContext::addCACertificates(const CStringUtf8& pem) {
    CSSLBIOMem memory;
    memory.write(pem);
    std::unique_ptr<STACK_OF(X509_INFO), X509InfoStackFree> items(
        PEM_X509_INFO_read_bio(memory.bio(), nullptr, nullptr, nullptr));
    if (!items)
        throwSslErrors("CSSLContext: PEM_X509_INFO_read_bio() failed");
    X509_STORE* store = SSL_CTX_get_cert_store(m_context);
    if (store == nullptr)
        throwSslErrors("SSL_CTX_get_cert_store failed");
    int count = 0;
    for (int i = 0; i < sk_X509_INFO_num(items.get()); ++i) {
        const X509_INFO* item = sk_X509_INFO_value(items.get(), i);
        if (item->x509 != nullptr) {
            X509_STORE_add_cert(store, item->x509);
            ++count;
        }
        if (item->crl != nullptr) {
            X509_STORE_add_crl(store, item->crl);
            ++count;
        }
    }
    ERR_clear_error();  // duplicates leave notes on the queue; they are not failures
    // A text without certificates or lists leaves the trust settings alone, so a client can still
    // fall back to the system store.
    if (count > 0) {
        m_trustGiven = true;
        if (m_server)
            allowClientCertificateRequest();
    }
    return count;
}

// Both reads consume the same BIO from front to back and skip blocks of other kinds. The
// certificate therefore has to stand before the key: a key in front of it would be skipped and
// then be missing for the second read.
void CSSLContext::setCertificate(const CStringUtf8& pem) {
    ERR_clear_error();
    CSSLBIOMem memory;
    memory.write(pem);
    std::unique_ptr<X509, X509Free> certificate(
        PEM_read_bio_X509(memory.bio(), nullptr, nullptr, nullptr));
    if (!certificate)
        throwSslErrors("CSSLContext: x509 is not valid");
    // The context takes its own reference to the certificate, and likewise to the key below, so
    // the local owners can free theirs.
    if (SSL_CTX_use_certificate(m_context, certificate.get()) != 1)
        throwSslErrors("CSSLContext: setCertificate() failed");
    ERR_clear_error();
    std::unique_ptr<EVP_PKEY, EvpKeyFree> key(
        PEM_read_bio_PrivateKey(memory.bio(), nullptr, nullptr, nullptr));
    if (!key)
        throwSslErrors("CSSLContext: evpKey is not valid");
    if (SSL_CTX_use_PrivateKey(m_context, key.get()) != 1)
        throwSslErrors("CSSLContext: SSL_CTX_use_PrivateKey() failed");
    // Confirms that the key belongs to the certificate; a mismatched pair is reported here instead
    // of in a later handshake.
    if (SSL_CTX_check_private_key(m_context) != 1)
        throwSslErrors("CSSLContext: SSL_CTX_check_private_key() failed");
}

// The file is opened once for the certificate and once for the key, so here their order in it does
// not matter.
void CSSLContext::useCertificateFile(const CStringUtf8& path) {
    ERR_clear_error();
    if (SSL_CTX_use_certificate_file(m_context, path.c_str(), SSL_FILETYPE_PEM) != 1)
        throwSslErrors("SSL_CTX_use_certificate_file()");
    if (SSL_CTX_use_PrivateKey_file(m_context, path.c_str(), SSL_FILETYPE_PEM) != 1)
        throwSslErrors("SSL_CTX_use_PrivateKey_file()");
    if (SSL_CTX_check_private_key(m_context) != 1)
        throwSslErrors("SSL_CTX_check_private_key()");
}

// Failure is returned, not raised. The trust flag then keeps its value, so a client without other
// certificates still gets the system store.
int CSSLContext::loadVerifyLocations(const CStringUtf8& path) {
    const int result = SSL_CTX_load_verify_locations(m_context, path.c_str(), nullptr);
    if (result == 1)
        m_trustGiven = true;
    return result;
}

void CSSLContext::allowClientCertificateRequest() {
    if (!m_server) {
        throw ENetException(
            "CSSLSocket: allowClientCertificateRequest will have no effect for client side");
    }
    // The second flag takes effect just together with the first; without it a client that sends no
    // certificate would still be accepted.
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    SSL_CTX_set_verify_depth(m_context, kVerifyDepth);
}

void CSSLContext::setVerificationListener(std::shared_ptr<ISSLVerificationListener> listener) {
    m_listener = std::move(listener);
}

void CSSLContext::resetVerificationListener() {
    m_listener.reset();
}

void CSSLContext::prepareClientTrust() {
    if (m_server || m_trustGiven || m_defaultTrustLoaded)
        return;
    // Set before the attempt, so the store is loaded at most once per context even if that fails.
    // connectTo calls this for each client connection, and later calls return at the test above.
    m_defaultTrustLoaded = true;
    ERR_clear_error();
    if (SSL_CTX_set_default_verify_paths(m_context) != 1)
        ERR_clear_error();  // no system store: every server then fails verification
}

}  // namespace kel::base::net
