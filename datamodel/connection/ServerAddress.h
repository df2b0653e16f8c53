#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {

// A server's host text and port; hosts compare byte for byte.
struct CServerAddress {
    kel::base::CStringUtf8 host;
    std::uint32_t port = 0;

    bool operator==(const CServerAddress& other) const {
        return port == other.port && host == other.host;
    }
    bool operator!=(const CServerAddress& other) const { return !(*this == other); }
    bool isSet() const { return !host.isEmpty() && port != 0; }
};

}  // namespace Zevaz::cdm
