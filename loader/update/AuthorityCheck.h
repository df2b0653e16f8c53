#pragma once

// The room's authority ("certs/ca-certificate.crt" in the content) is what the loader and the
// client trust their servers by. An update server may bring a new one, but only one that
// still vouches for that very server: an authority that does not would lock the next pass out.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <string>

#include "base/text/StringUtf8.h"
#include "services/web/NetworkClient.h"

namespace Zevaz {
namespace cc {

// The authority's key below the content folder.
extern const char* const kAuthorityFile;  // "certs/ca-certificate.crt"
// The largest authority file that is read.
constexpr qint64 kMaxAuthorityBytes = 1024 * 1024;

// True when the path below the content folder names the authority file: "." and ".." levels,
// doubled slashes, back-slashes and case ignored, as the file systems the content lands on may.
bool isAuthorityPath(const std::string& path);

// Whether the certificates of pem (PEM text), and only they, vouch for chain (the server's
// own certificate first, then what it sent along) as a TLS server for host (a name or an IP
// address). On false, reason says why in the TLS library's words.
bool authorityVerifiesServer(const QByteArray& pem, const QList<QSslCertificate>& chain,
                             const QString& host, std::string& reason);

// Has the network client trust the authority installed in the content folder (ending in
// "/"), when there is one, beside the system's.
void trustInstalledAuthority(CNetworkClient& client, const kel::base::CStringUtf8& contentFolder);

}  // namespace cc
}  // namespace Zevaz
