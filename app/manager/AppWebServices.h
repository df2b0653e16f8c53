#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "services/web/NetworkClient.h"
#include "services/web/WebAddresses.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz {

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm

namespace cc {

class CClubPurchasingService;
class CNotificationPump;
class CWebCommands;
class IAppWindows;

// What the web services reach of the application: the data model and pump their requestors
// run on, the network client, the browser and the release notes' window, the tooltip currency
// and the manager's own requests. GUI thread only.
class IAppWebServicesHost {
public:
    virtual ~IAppWebServicesHost() = default;
    // Null before the data model is made.
    virtual cdm::CClientDataModel* dataModel() const = 0;
    virtual CNotificationPump* notificationPump() const = 0;
    virtual CNetworkClient* networkClient() = 0;
    // Null without a window factory.
    virtual IAppWindows* windows() const = 0;
    virtual void showReleaseNotes(const kel::base::CStringUtf8& html) = 0;
    virtual kel::base::CStringUtf8 tooltipCurrency() const = 0;
    // The manager's sink as the requester of the club lists a purchase refreshes.
    virtual const void* requester() const = 0;
};

// The room's web services as the windows use them: the two requestors, club purchasing, the
// web addresses with the session's parameters, the pages opened in the browser and the address
// resolver's query. Each requestor is made on first use once the data model exists.
class CAppWebServices final : public IWebServicesRequestorEvents, public INetworkClientEvents {
public:
    CAppWebServices(IAppWebServicesHost& host, const CWebCommands& commands);
    ~CAppWebServices() override;

    // Null before the data model exists.
    CWebServicesRequestor* webServicesRequestor();
    CWebServicesRequestor* webApiRequestor();
    CClubPurchasingService* clubPurchasingService();
    // The requestors and club purchasing go, in the order the shutdown needs; a later use
    // makes them again.
    void drop();

    CWebAddresses webAddresses() const;
    kel::base::CStringUtf8 getWebUrlParameters(const kel::base::CStringUtf8& base,
                                               const CWebParameters& parameters) const;
    kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& base) const;
    void openWebPage(const kel::base::CStringUtf8& address, const CWebParameters& parameters = {});
    // Opens an absolute web address in the browser; the session's parameters go only to the
    // room's own pages. False (and nothing opened) for any other address.
    bool openExternalAddress(const kel::base::CStringUtf8& address);
    void requestTooltipRates();
    // The release notes of this version, asked once per run.
    void requestReleaseNotes();
    // Kind 77: asks the address resolver for the servers' addresses; the answer is not used.
    void queryServerAddress(const cdm::CNotification* n);
    // The channel the client names itself by in web addresses.
    const kel::base::CStringUtf8& clientChannel() const { return m_clientChannel; }

    void onRequestCompleted(CNetworkClient*, CNetworkRequest*, bool,
                            const kel::base::CStringUtf8&) override {}
    void onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const CWebDataTree& result) override;

private:
    CWebServicesRequestor* requestorOn(std::unique_ptr<CWebServicesRequestor>& requestor,
                                       const char* settingName);
    void sendWebApiRequest(std::int32_t type, const CWebDataTree& params);

    IAppWebServicesHost& m_host;
    const CWebCommands& m_commands;
    const kel::base::CStringUtf8 m_clientChannel{"desktop"};
    bool m_releaseNotesAsked = false;
    std::unique_ptr<CWebServicesRequestor> m_servicesRequestor;
    std::unique_ptr<CWebServicesRequestor> m_webApiRequestor;
    std::unique_ptr<CClubPurchasingService> m_clubPurchasing;
};

}  // namespace cc
}  // namespace Zevaz
