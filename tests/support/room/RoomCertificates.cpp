/*
 * Keeps a pair of PEM files in a folder: a certificate authority, and a server certificate it
 * signed together with the server's key. Each call first reads both files and returns them if they
 * parse, the server certificate has not expired and the authority's key verifies it. Otherwise
 * both are made anew, since the authority's key is not on disk to sign another certificate.
 * OpenSSL objects are held by owning pointers, so a failed step can throw without leaking them.
 */
#include "tests/support/room/RoomCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace vztest {

namespace {

// The deleters let std::unique_ptr release OpenSSL objects, which have free functions of their own
// and must not be deleted.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Turns a failed OpenSSL or file step into an exception, which ends the making of the pair.
void require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("room certificates: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation failed");
    return key;
}

// The context tells OpenSSL which certificates a value refers to: "hash" is worked out from the
// subject's public key and "keyid:always" from the issuer's key identifier. So the public key must
// be set, and the authority must have its identifier, before these are added.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "bad extension");
    // The certificate takes a copy, so the extension is freed here; -1 puts it at the end.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for the key, signed by the issuer's key (itself when issuer is null).
Cert newCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                    EVP_PKEY* issuerKey) {
    Cert cert(X509_new());
    require(cert != nullptr, "no certificate");
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, so a clock slightly behind does not reject a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Local room"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate takes its issuer name from its own subject, which is why the
    // subject is filled in first.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (issuer == nullptr) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        // A server certificate may not sign others. Clients match the host against the alternative
        // names, so both the name and the address are listed, the address as an IP entry.
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    require(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0,
            "signing failed");
    return cert;
}

// The certificate comes first, then the key, unencrypted as no cipher is given. A null key leaves
// the certificate alone, as for the authority.
std::string pemOf(X509* cert, EVP_PKEY* key) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    require(bio != nullptr && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM write failed");
    if (key != nullptr)
        require(
            PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "PEM write failed");
    char* data = nullptr;
    // The pointer leads into the BIO's own memory, so the text is copied out before the BIO is
    // freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// A file that is missing gives an empty string, which then fails to parse and leads to a new pair.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Written under a temporary name, then renamed: a reader never sees half a file.
void writePrivate(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        require(static_cast<bool>(out), "cannot write the certificate files");
    }
    ::chmod(temporary.c_str(), 0600);
    std::filesystem::rename(temporary, path);
}

bool readable(const std::string& caPem, const std::string& serverPem) {
    std::unique_ptr<BIO, BioFree> ca(BIO_new_mem_buf(caPem.data(), static_cast<int>(caPem.size())));
    std::unique_ptr<BIO, BioFree> server(
        BIO_new_mem_buf(serverPem.data(), static_cast<int>(serverPem.size())));
    Cert caCert(PEM_read_bio_X509(ca.get(), nullptr, nullptr, nullptr));
    Cert serverCert(PEM_read_bio_X509(server.get(), nullptr, nullptr, nullptr));
    // Reads on from where the certificate ended in the same BIO.
    Key key(PEM_read_bio_PrivateKey(server.get(), nullptr, nullptr, nullptr));
    if (!caCert || !serverCert || !key)
        return false;
    // Expired or not from this authority: made again.
    EVP_PKEY* caKey = X509_get0_pubkey(caCert.get());
    // The comparison is positive when the end date lies ahead; 0 means an error and also counts as
    // unusable. The authority's key is borrowed from its certificate and is not freed here.
    return X509_cmp_current_time(X509_get0_notAfter(serverCert.get())) > 0 && caKey != nullptr &&
           X509_verify(serverCert.get(), caKey) == 1;
}

}  // namespace

CRoomCertificates ensureRoomCertificates(const std::string& folder) {
    const std::filesystem::path base(folder);
    std::filesystem::create_directories(base);
    ::chmod(base.c_str(), 0700);
    CRoomCertificates out;
    out.caFile = (base / "ca.pem").string();
    const std::filesystem::path serverFile = base / "server.pem";
    out.serverFile = serverFile.string();
    out.caPem = readFile(out.caFile);
    out.serverPem = readFile(serverFile);
    if (readable(out.caPem, out.serverPem))
        return out;

    // The authority's key signs the server certificate once and is never kept.
    const Key caKey = newKey();
    // A null issuer makes this the self-signed authority; it must exist before the server
    // certificate, which takes its name and key identifier.
    const Cert ca = newCertificate(caKey.get(), "Local room authority", 1, nullptr, nullptr);
    const Key serverKey = newKey();
    const Cert server = newCertificate(serverKey.get(), "localhost", 2, ca.get(), caKey.get());
    out.caPem = pemOf(ca.get(), nullptr);
    out.serverPem = pemOf(server.get(), serverKey.get());
    // If the writing stops between the two files, a new server certificate stands beside an old or
    // missing authority; the next call finds that they do not match and makes both again.
    writePrivate(serverFile, out.serverPem);
    writePrivate(out.caFile, out.caPem);
    return out;
}

}  // namespace vztest
