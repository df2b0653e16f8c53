/*
 * Makes the two web requestors and club purchasing when they are first asked for, sends requests
 * through them, and opens pages in the browser. Rates and release notes share one path:
 * sendWebApiRequest fetches the web API requestor, and onWebRequestCompleted gets the reply as its
 * listener. Addresses run through makeWebUrl, which the requestors also call back for theirs, so
 * the session's text is read afresh for each address. The host is asked for the data model at
 * every use: a requestor wanted too early comes back null, and a later call tries again.
 */
#include "app/manager/AppWebServices.h"

#include <QUrl>

#include "app/manager/AppWindows.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "services/common/QtText.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "services/system/Version.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

// The reply to this type is passed over in onWebRequestCompleted, which handles the release notes
// alone.
constexpr std::int32_t kTooltipRatesRequest = 29;
constexpr std::int32_t kReleaseNotesType = 28;  // "users/me/release-notes"

}  // namespace

CAppWebServices::CAppWebServices(IAppWebServicesHost& host, const CWebCommands& commands)
    : m_host(host), m_commands(commands) {}

CAppWebServices::~CAppWebServices() = default;

// ---- requestors ----

CWebServicesRequestor* CAppWebServices::requestorOn(
    std::unique_ptr<CWebServicesRequestor>& requestor, const char* settingName) {
    cdm::CClientDataModel* const model = m_host.dataModel();
    CNotificationPump* const pump = m_host.notificationPump();
    // One return serves two cases: a requestor made earlier is handed back, and without a model or
    // pump the pointer is still empty, so the caller gets null.
    if (requestor || !model || !pump)
        return requestor.get();
    // The address callback captures this object, which also owns the requestor.
    requestor = std::make_unique<CWebServicesRequestor>(
        model, pump, m_host.networkClient(), settingName,
        [this](const CStringUtf8& address) { return makeWebUrl(address); });
    requestor->addListener(this);
    return requestor.get();
}

CWebServicesRequestor* CAppWebServices::webServicesRequestor() {
    return requestorOn(m_servicesRequestor, "ServicesURL");
}

CWebServicesRequestor* CAppWebServices::webApiRequestor() {
    return requestorOn(m_webApiRequestor, "webApiUrl");
}

CClubPurchasingService* CAppWebServices::clubPurchasingService() {
    if (m_clubPurchasing || !m_host.dataModel())
        return m_clubPurchasing.get();
    CWebServicesRequestor* requestor = webApiRequestor();
    // Still possible with a data model present: the requestor needs the notification pump as well.
    if (!requestor)
        return nullptr;
    m_clubPurchasing = std::make_unique<CClubPurchasingService>(requestor, [this] {
        // The model is looked up when the callback runs and not captured, since it may have gone
        // by then.
        if (cdm::CClientDataModel* model = m_host.dataModel())
            model->clubRequests().requestPlayerClubsList(false, m_host.requester());
    });
    return m_clubPurchasing.get();
}

// Club purchasing was built on the web API requestor's pointer, so it has to go before that
// requestor does.
void CAppWebServices::drop() {
    m_clubPurchasing.reset();
    m_servicesRequestor.reset();
    m_webApiRequestor.reset();
}

void CAppWebServices::onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                                            std::int32_t, bool success,
                                            const CWebDataTree& result) {
    // The null test must stand first: after drop() both members are null, and a null requestor
    // would compare equal to them.
    if (!requestor ||
        (requestor != m_servicesRequestor.get() && requestor != m_webApiRequestor.get()))
        return;
    if (type != kReleaseNotesType || !success)
        return;
    // Only the first note is shown, and only when it has a text.
    const CWebDataTree& notes = result.at("data").at("notes");
    // An empty list has no first child for begin() to reach below.
    if (notes.children().empty())
        return;
    const CStringUtf8 html = notes.children().begin()->second.childText("html");
    if (!html.isEmpty())
        m_host.showReleaseNotes(html);
}

void CAppWebServices::sendWebApiRequest(std::int32_t type, const CWebDataTree& params) {
    CWebServicesRequestor* requestor = webApiRequestor();
    if (!requestor)
        return;
    const auto sent = requestor->sendRequest(type, params);
    // A first value of 0 is taken as a request that was not sent; the second then holds the error
    // to log.
    if (sent.first == 0)
        KEL_LOG_ERROR(managerLog(), "Error sending Web API request. Web API error: ", sent.second);
}

void CAppWebServices::requestTooltipRates() {
    sendWebApiRequest(kTooltipRatesRequest, CWebDataTree());
}

void CAppWebServices::requestReleaseNotes() {
    // The flag lasts as long as this object: drop() leaves it set, so requestors made anew do not
    // ask again.
    if (m_releaseNotesAsked)
        return;
    CWebDataTree params;
    params.child("client").setValue(m_clientChannel);
    params.child("version").setValue(getFullVersion());
    sendWebApiRequest(kReleaseNotesType, params);
    m_releaseNotesAsked = true;
}

// ---- web addresses ----

CWebAddresses CAppWebServices::webAddresses() const {
    // Built anew on each call with the current data model. Its currency callback refers to this
    // object, so the result must not be used after it.
    return CWebAddresses(m_host.dataModel(), m_clientChannel,
                         [this] { return m_host.tooltipCurrency(); });
}

CStringUtf8 CAppWebServices::getWebUrlParameters(const CStringUtf8& base,
                                                 const CWebParameters& parameters) const {
    CWebUrlContext context = webAddresses().context();
    // The data model keeps the session's authentication with its login session; the
    // configuration's copy is never filled.
    if (const cdm::CClientDataModel* model = m_host.dataModel())
        context.auth = model->session().sessionText();
    // The cc:: is needed: without it the name would find this member function, which hides the
    // free one.
    return cc::getWebUrlParameters(context, base, parameters);
}

CStringUtf8 CAppWebServices::makeWebUrl(const CStringUtf8& base) const {
    return getWebUrlParameters(base, {});
}

void CAppWebServices::openWebPage(const CStringUtf8& address, const CWebParameters& parameters) {
    if (IAppWindows* windows = m_host.windows())
        windows->openInBrowser(getWebUrlParameters(address, parameters));
}

bool CAppWebServices::openExternalAddress(const CStringUtf8& address) {
    const QUrl url(toQString(address));
    IAppWindows* const windows = m_host.windows();
    // An address without a scheme, such as "lobby/page", counts as relative and is refused, as is
    // a "file:" or "mailto:" one. QUrl gives the scheme in lower case, so "HTTPS" passes too.
    if (!url.isValid() || url.isRelative() || (url.scheme() != "https" && url.scheme() != "http") ||
        !windows)
        return false;
    // makeWebUrl works with the session's text, so an address outside the room's hosts goes to the
    // browser as it was given.
    windows->openInBrowser(m_commands.isRoomHost(address) ? makeWebUrl(address) : address);
    return true;
}

// ---- address resolver ----

void CAppWebServices::queryServerAddress(const cdm::CNotification* n) {
    cdm::CClientDataModel* const model = m_host.dataModel();
    if (!model)
        return;
    const CStringUtf8 url = model->clientConfig().endpointUrl("AddressResolverURL", false);
    if (url.isEmpty())
        return;
    // The session's authentication goes only over an encrypted connection.
    const bool secure = url.toLower().startsWith("https://");
    auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kindPost, url);
    // The field is sent either way; over plain http its value is empty.
    request->addFormField("auth", secure ? n->tag() : CStringUtf8());
    request->addFormField("channel", "clients");
    request->addFormField("server", n->intParam() != 0 ? "LS" : "GS");
    // release() gives the request out of this function's ownership. The completion comes back to
    // this object, whose onRequestCompleted does nothing.
    m_host.networkClient()->executeRequest(request.release(), this, true);
}

}  // namespace cc
}  // namespace Zevaz
