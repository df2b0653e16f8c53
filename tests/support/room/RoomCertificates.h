#pragma once

// The local room's throwaway certificate authority and server certificate: made at the first
// start into the room's own folder, read back on later starts. The client trusts the authority
// through its configuration; nothing else ever uses these keys.

#include <string>

namespace vztest {

struct CRoomCertificates {
    std::string caFile;  // the authority's certificate (PEM), for the client
    std::string caPem;
    std::string serverPem;   // the server certificate for localhost and 127.0.0.1, then its key
    std::string serverFile;  // the file holding serverPem
};

// Makes "ca.pem" and "server.pem" in the folder (created when missing) unless both are there
// and readable; throws std::runtime_error when they cannot be made.
CRoomCertificates ensureRoomCertificates(const std::string& folder);

}  // namespace vztest
