#pragma once

namespace Zevaz::cc {
class CAppWebServices;
class CWebCommands;
class IAppWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CAccountQueries;
class CAccountRequests;
class CCurrenciesStore;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The account's stores and requests that the account area's panels read and send through,
// handed by the window that makes them.
struct CAccountStores {
    const cdm::CPlayerAccountStore& account;
    cdm::CAccountQueries& queries;
    const cdm::CCurrenciesStore& currencies;
    cdm::CAccountRequests& requests;
};

// The ways to a web page: the room's own pages through the web services (with the client's
// parameters), any other address in the system browser.
struct CAccountWebLinks {
    const cc::CWebCommands& commands;
    cc::CAppWebServices& services;
    cc::IAppWindows* windows;
};

}  // namespace Zevaz::forms
