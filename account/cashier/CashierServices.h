#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz::cc {
class CAppWebServices;
class CNetworkClient;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// What the cashier's windows use of the running application beside the model and the pump,
// handed to them where a cashier is made: the network client for uploads and checks, the web
// services for the room's addresses and requests, and the data folder the avatars are kept in.
struct CCashierServices {
    cc::CNetworkClient& network;
    cc::CAppWebServices& web;
    kel::base::CStringUtf8 dataFolder;
};

}  // namespace Zevaz::forms
