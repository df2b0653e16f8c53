#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/web/WebAddresses.h"

namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::scl {
class IBanner;
}

class CGlobalStrings;

namespace Zevaz::gui {

class CResLoader;
class IZevazDialog;

// What a nick, an e-mail address or a phone number may serve as the login name.
struct CLoginMethods {
    bool byNick = true;
    bool byEmail = false;
    bool byPhone = false;
};

// What the web forms need of the application above them. The application manager implements
// it and installs it once at start-up; without one, a banner is pointed at its page over the
// data model alone (see pointBannerAtPage) and the application-wide steps do nothing.
// GUI thread only.
class IWebFormHost {
public:
    virtual ~IWebFormHost() = default;

    // Points a banner at its page: the configured endpoint or base address joined with its
    // source address, the client's standard and the banner's own parameters, then loads it.
    virtual void initBanner(scl::IBanner& banner) = 0;
    // The address with the client's standard parameters.
    virtual kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& address) = 0;
    virtual CLoginMethods loginMethods() const = 0;
    // The player's standing choice to keep the password between runs.
    virtual bool remembersPassword() const = 0;
    // Stores the saved credentials; the password is empty unless it is to be remembered.
    virtual void saveCredentials(const kel::base::CStringUtf8& login,
                                 const kel::base::CStringUtf8& password, bool rememberPassword) = 0;
    // The nick of the saved credentials ("UserNick"), empty when none.
    virtual kel::base::CStringUtf8 savedUserNick() const = 0;
    // Logs in unless a player already is.
    virtual void loginWith(const kel::base::CStringUtf8& login,
                           const kel::base::CStringUtf8& password, const void* requester) = 0;
    // True when the login dialog was shown (the login started).
    virtual bool showLoginDialog(IZevazDialog* parent) = 0;
    virtual void openCasinoGame(const kel::base::CStringUtf8& id,
                                const kel::base::CStringUtf8& title, bool demo) = 0;
    // Open table windows, and casino game windows unless withoutCasino.
    virtual int countGameWindows(bool withoutCasino) const = 0;
    virtual IZevazDialog* mainWindow() const = 0;
    // The server's window title, empty when it sent none.
    virtual kel::base::CStringUtf8 windowTitle() const = 0;
    // The table skin's reader and texts (key 0), null when none is loaded.
    virtual CResLoader* tableResLoader() const = 0;
    virtual CGlobalStrings* tableStrings() const = 0;
    // The account flag of the special-offers page: set while its offer must be settled.
    virtual bool specialOffersRequired() const = 0;
    // The player leaves the room (logout) without quitting the client.
    virtual void logout() = 0;
    // The folder the avatar pictures are kept in (the data folder's "avatars").
    virtual kel::base::CStringUtf8 avatarsFolder() const = 0;
    virtual bool isPhoneLayout() const { return false; }
};

IWebFormHost* webFormHost();
void setWebFormHost(IWebFormHost* host);

// Without a host: the banner's absolute source address, or the page its base address or
// configured endpoint gives, with the standard parameters over the data model.
void pointBannerAtPage(scl::IBanner& banner, const cdm::IDataModelBasics* dataModel);
// Points the banner at the address (when not empty) and loads it: an address with a scheme
// goes to the page, else the start page is shown.
void loadBannerPage(scl::IBanner& banner, const kel::base::CStringUtf8& address);
// initBanner through the host when installed, else pointBannerAtPage.
void initBanner(scl::IBanner& banner, const cdm::IDataModelBasics* dataModel);

// The address the server configuration gives a page or service; empty without one.
kel::base::CStringUtf8 endpointUrl(const cdm::IDataModelBasics* dataModel,
                                   const kel::base::CStringUtf8& name);
// makeWebUrl through the host when installed, else over the data model.
kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& address,
                                  const cdm::IDataModelBasics* dataModel);
// The data model's logged-in mark; false without a data model.
bool isLoggedIn(const cdm::IDataModelBasics* dataModel);
// Whether the installed host uses the phone layouts (never on the desktop).
bool usesPhoneLayouts();
// The phone layouts' suffix "_xphone" on a layout path when the host uses them.
kel::base::CStringUtf8 layoutVariant(const kel::base::CStringUtf8& path);

// Sets one query item of an address, its value percent-encoded so that no value can add or
// end parameters; replaced in place when present.
kel::base::CStringUtf8 setUrlQueryItem(const kel::base::CStringUtf8& address,
                                       const kel::base::CStringUtf8& name,
                                       const kel::base::CStringUtf8& value);

// The value of a query item ("" when absent), percent-decoded as UTF-8; present tells
// whether the item is there at all.
kel::base::CStringUtf8 queryItem(const kel::base::CStringUtf8& query,
                                 const kel::base::CStringUtf8& name, bool* present = nullptr);
// The text after the first "?" of a page command, empty when there is none.
kel::base::CStringUtf8 commandQuery(const kel::base::CStringUtf8& command, bool* hasQuery);

// Script ids a page may name: letters, digits, "_" and "-".
bool isValidScriptId(const kel::base::CStringUtf8& id);
// The text as a script string literal (double quotes, JSON escapes, "</" and U+2028/U+2029
// escaped too).
kel::base::CStringUtf8 scriptStringLiteral(const kel::base::CStringUtf8& text);
// The skin's script text with "%1".."%n" replaced by the arguments, each as a JSON string
// literal; "%" before any other character gives that character, a trailing "%" is dropped.
kel::base::CStringUtf8 substituteScriptArguments(const kel::base::CStringUtf8& script,
                                                 const std::vector<kel::base::CStringUtf8>& args);

}  // namespace Zevaz::gui
