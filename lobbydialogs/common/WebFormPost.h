#pragma once

#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::cc {
class CNetworkClient;
class INetworkClientEvents;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

using CFormFields = std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>>;

// One multipart form post of the lobby dialogs, its fields in the order given. The fields
// carry the session's authentication, so nothing goes to an address that is not https:
// false then, and nothing is sent.
bool postLobbyForm(cc::CNetworkClient* client, const kel::base::CStringUtf8& url,
                   const CFormFields& fields, cc::INetworkClientEvents* owner);

}  // namespace Zevaz::forms
