/*
 * Checks a server's certificate chain against the authorities in a PEM file, and hands the
 * installed authority file to the network client. authorityVerifiesServer fills a new OpenSSL
 * store from the PEM data alone, takes the first certificate of the chain as the server's own and
 * offers the rest as untrusted links. The result covers the signatures, the server purpose and the
 * host name together, and each failure leaves a text in reason. isAuthorityPath tells whether a
 * relative path names that same authority file, however it is spelled.
 */
#include "loader/update/AuthorityCheck.h"

#include <QFile>
#include <QHostAddress>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "services/common/QtText.h"

namespace Zevaz {
namespace cc {

// Used both to recognize the path and to load the file, so the two cannot drift apart.
const char* const kAuthorityFile = "certs/ca-certificate.crt";

namespace {

struct CX509Free {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct CStoreFree {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
struct CStoreContextFree {
    void operator()(X509_STORE_CTX* context) const { X509_STORE_CTX_free(context); }
};
struct CChainFree {
    // Frees the certificates along with the stack, so whatever is pushed onto it must be owned by
    // it.
    void operator()(STACK_OF(X509) * chain) const { sk_X509_pop_free(chain, X509_free); }
};
struct CInfoListFree {
    void operator()(STACK_OF(X509_INFO) * items) const {
        sk_X509_INFO_pop_free(items, X509_INFO_free);
    }
};
struct CBioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

std::unique_ptr<X509, CX509Free> fromDer(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const unsigned char* data = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_X509 advances the pointer it is given, hence the separate data variable. Bytes that do
    // not parse give a null result, which the callers test for.
    return std::unique_ptr<X509, CX509Free>(d2i_X509(nullptr, &data, der.size()));
}

// The levels of a relative path, lower-cased, without "." and empty ones, ".." taking the
// level before it.
std::vector<std::string> levelsOf(const std::string& path) {
    std::vector<std::string> levels;
    std::string level;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The extra round past the end acts as a closing slash, so the last level is stored too.
        const char c = i < path.size() ? path[i] : '/';
        if (c != '/' && c != '\\') {
            level += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        if (level == "..") {
            // A ".." with nothing before it is dropped, so "../certs/ca-certificate.crt" has the
            // same levels as the path without it.
            if (!levels.empty())
                levels.pop_back();
        } else if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        level.clear();
    }
    return levels;
}

}  // namespace

// Comparing levels makes "Certs\x\..\CA-Certificate.CRT" equal to the constant: both come down to
// "certs" and "ca-certificate.crt".
bool isAuthorityPath(const std::string& path) {
    return levelsOf(path) == levelsOf(kAuthorityFile);
}

bool authorityVerifiesServer(const QByteArray& pem, const QList<QSslCertificate>& chain,
                             const QString& host, std::string& reason) {
    if (chain.isEmpty() || host.isEmpty()) {
        reason = "no certificate chain to verify";
        return false;
    }
    std::unique_ptr<BIO, CBioFree> memory(BIO_new_mem_buf(pem.constData(), pem.size()));
    // A new store is empty and the system's authorities are not loaded into it, so a chain passes
    // only through a certificate from pem.
    std::unique_ptr<X509_STORE, CStoreFree> store(X509_STORE_new());
    std::unique_ptr<STACK_OF(X509), CChainFree> untrusted(sk_X509_new_null());
    if (!memory || !store || !untrusted) {
        reason = "out of memory";
        return false;
    }
    std::unique_ptr<STACK_OF(X509_INFO), CInfoListFree> items(
        PEM_X509_INFO_read_bio(memory.get(), nullptr, nullptr, nullptr));
    int authorities = 0;
    for (int i = 0; items && i < sk_X509_INFO_num(items.get()); ++i) {
        const X509_INFO* item = sk_X509_INFO_value(items.get(), i);
        // The store takes its own reference, so items can still free its entries. Keys and
        // revocation lists in the file have no x509 and are not counted.
        if (item->x509 != nullptr && X509_STORE_add_cert(store.get(), item->x509) == 1)
            ++authorities;
    }
    if (authorities == 0) {
        reason = "the file holds no certificate";
        return false;
    }
    std::unique_ptr<X509, CX509Free> leaf = fromDer(chain.front());
    if (!leaf) {
        reason = "the server's certificate cannot be read";
        return false;
    }
    for (int i = 1; i < chain.size(); ++i) {
        std::unique_ptr<X509, CX509Free> certificate = fromDer(chain[i]);
        // After a successful push the stack owns the certificate, and release() prevents a second
        // free. One that cannot be read is left out; if the path needs it, the verification below
        // fails.
        if (certificate && sk_X509_push(untrusted.get(), certificate.get()) > 0)
            certificate.release();
    }
    // Made last, it goes first: it refers to the store, the leaf and the chain.
    std::unique_ptr<X509_STORE_CTX, CStoreContextFree> context(X509_STORE_CTX_new());
    if (!context ||
        X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), untrusted.get()) != 1) {
        reason = "the check cannot be set up";
        return false;
    }
    // Purpose and host go into the context before X509_verify_cert, which checks them along with
    // the chain. The parameters belong to the context and are not freed here.
    X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER);
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
    const QByteArray name = host.toUtf8();
    // A literal address is matched against the certificate's IP entries and a name against its
    // host names, so the two need different setters.
    const bool isAddress = !QHostAddress(host).isNull();
    const int hostSet = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData())
                                  : X509_VERIFY_PARAM_set1_host(parameters, name.constData(),
                                                                static_cast<size_t>(name.size()));
    if (hostSet != 1) {
        reason = "the host name cannot be checked";
        return false;
    }
    if (X509_verify_cert(context.get()) == 1)
        return true;
    reason = X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get()));
    return false;
}

// A file that is absent or cannot be opened leaves the client as it was. At most
// kMaxAuthorityBytes are read, and anything beyond that is ignored.
void trustInstalledAuthority(CNetworkClient& client, const kel::base::CStringUtf8& contentFolder) {
    QFile authority(toQString(contentFolder + kAuthorityFile));
    if (authority.open(QIODevice::ReadOnly))
        client.addTrustedAuthorities(authority.read(kMaxAuthorityBytes));
}

}  // namespace cc
}  // namespace Zevaz
