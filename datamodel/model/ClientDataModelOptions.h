#pragma once

// The settings a data model is made with: apart from the model's header, which most sources
// include and few of them make a model.

#include <memory>
#include <optional>

#include "base/text/StringUtf8.h"
#include "datamodel/connection/NameResolver.h"
#include "datamodel/connection/ServerAddress.h"
#include "datamodel/model/ModelClock.h"
#include "datamodel/session/LobbySessionStore.h"

namespace Zevaz::cdm {

class IServerDirectory;

struct CClientDataModelOptions {
    std::optional<CServerAddress> lobbyAddress;
    kel::base::CStringUtf8 locale;
    kel::base::CStringUtf8 clientCertificate;  // PEM: certificate and key, or empty
    kel::base::CStringUtf8 caCertificate;      // PEM: trusted authorities; empty = system store
    std::shared_ptr<IModelClock> clock;        // a steady clock when null
    CModelTimings timings;
    CNameResolver::Resolve resolveName;  // the system's resolver when null
    std::shared_ptr<IServerDirectory> directory;
    // ---- session: store, configuration and session requests ----
    CLobbySessionStore::UtcNow utcNow;  // the current UTC date-time text; the system's when null
    // ---- end session ----
};

}  // namespace Zevaz::cdm
