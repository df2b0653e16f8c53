/*
 * Builds a form post and starts it, refusing a null client or an address without the https prefix
 * in either letter case.
 */
#include "lobbydialogs/common/WebFormPost.h"

#include <memory>

#include "services/web/NetworkClient.h"

namespace Zevaz::forms {

bool postLobbyForm(cc::CNetworkClient* client, const kel::base::CStringUtf8& url,
                   const CFormFields& fields, cc::INetworkClientEvents* owner) {
    if (!client || !url.toLower().startsWith("https://"))
        return false;
    auto request = std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindPost, url);
    for (const auto& [name, value] : fields)
        request->addFormField(name, value);
    // The request is released to the client, so it must not be used after this call.
    client->executeRequest(request.release(), owner, true);
    return true;
}

}  // namespace Zevaz::forms
