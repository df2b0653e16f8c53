// The services the manager owns for the windows: the web-services requestors, web addresses,
// club purchasing, the address resolver and the session limit.

#include <QUrl>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppManager.h"
#include "app/manager/GameOptions.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/clubs/ClubRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "services/account/SavedCredentials.h"
#include "services/common/QtText.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "services/session/SessionDurationManager.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("CC.AppManager");

constexpr std::int32_t kTooltipRatesRequest = 29;
constexpr std::int32_t kReleaseNotesType = 28;  // "users/me/release-notes"

}  // namespace

// ---- web services ----

CWebServicesRequestor* CAppManager::requestorOn(std::unique_ptr<CWebServicesRequestor>& requestor,
                                                const char* settingName) {
    if (requestor || !m_dataModel || !m_pump)
        return requestor.get();
    requestor = std::make_unique<CWebServicesRequestor>(
        m_dataModel.get(), m_pump.get(), networkClient(), settingName,
        [this](const CStringUtf8& address) { return makeWebUrl(address); });
    requestor->addListener(this);
    return requestor.get();
}

CWebServicesRequestor* CAppManager::webServicesRequestor() {
    return requestorOn(m_servicesRequestor, "ServicesURL");
}

CWebServicesRequestor* CAppManager::webApiRequestor() {
    return requestorOn(m_webApiRequestor, "webApiUrl");
}

CClubPurchasingService* CAppManager::clubPurchasingService() {
    if (m_clubPurchasing || !m_dataModel)
        return m_clubPurchasing.get();
    CWebServicesRequestor* requestor = webApiRequestor();
    if (!requestor)
        return nullptr;
    m_clubPurchasing = std::make_unique<CClubPurchasingService>(requestor, [this] {
        if (m_dataModel)
            m_dataModel->clubRequests().requestPlayerClubsList(false, requester());
    });
    return m_clubPurchasing.get();
}

void CAppManager::onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                                        std::int32_t, bool success, const CWebDataTree& result) {
    if (!requestor ||
        (requestor != m_servicesRequestor.get() && requestor != m_webApiRequestor.get()))
        return;
    if (type != kReleaseNotesType || !success)
        return;
    // Only the first note is shown, and only when it has a text.
    const CWebDataTree& notes = result.at("data").at("notes");
    if (notes.children().empty())
        return;
    const CStringUtf8 html = notes.children().begin()->second.childText("html");
    if (!html.isEmpty() && m_windowFactory)
        m_windowFactory->showReleaseNotes(m_dataModel.get(), m_pump.get(), m_mainWindow, html);
}

void CAppManager::login(const CStringUtf8& name, const CStringUtf8& password,
                        const CStringUtf8& tfaCode, std::int32_t tfaType, const void* replyTo) {
    if (!m_dataModel || isLoggedIn())
        return;
    m_dataModel->requestLogin(name, password, tfaCode, tfaType, replyTo);
}

void CAppManager::sendWebApiRequest(std::int32_t type, const CWebDataTree& params) {
    CWebServicesRequestor* requestor = webApiRequestor();
    if (!requestor)
        return;
    const auto sent = requestor->sendRequest(type, params);
    if (sent.first == 0)
        KEL_LOG_ERROR(s_log, "Error sending Web API request. Web API error: ", sent.second);
}

void CAppManager::requestTooltipRates() {
    sendWebApiRequest(kTooltipRatesRequest, CWebDataTree());
}

// ---- web addresses ----

CWebAddresses CAppManager::webAddresses() const {
    return CWebAddresses(m_dataModel.get(), m_clientChannel,
                         [this] { return m_gameOptions->tooltipCurrency(); });
}

CStringUtf8 CAppManager::getWebUrlParameters(const CStringUtf8& base,
                                             const CWebParameters& parameters) const {
    CWebUrlContext context = webAddresses().context();
    // The data model keeps the session's authentication with its login session; the
    // configuration's copy is never filled.
    if (m_dataModel)
        context.auth = m_dataModel->session().sessionText();
    return cc::getWebUrlParameters(context, base, parameters);
}

CStringUtf8 CAppManager::makeWebUrl(const CStringUtf8& base) const {
    return getWebUrlParameters(base, {});
}

void CAppManager::openWebPage(const CStringUtf8& address, const CWebParameters& parameters) {
    if (m_windows)
        m_windows->openInBrowser(getWebUrlParameters(address, parameters));
}

bool CAppManager::openExternalAddress(const CStringUtf8& address) {
    const QUrl url(toQString(address));
    if (!url.isValid() || url.isRelative() || (url.scheme() != "https" && url.scheme() != "http") ||
        !m_windows)
        return false;
    m_windows->openInBrowser(m_webCommands->isRoomHost(address) ? makeWebUrl(address) : address);
    return true;
}

// ---- address resolver ----

void CAppManager::queryServerAddress(const cdm::CNotification* n) {
    if (!m_dataModel)
        return;
    const CStringUtf8 url = m_dataModel->clientConfig().endpointUrl("AddressResolverURL", false);
    if (url.isEmpty())
        return;
    // The session's authentication goes only over an encrypted connection.
    const bool secure = url.toLower().startsWith("https://");
    auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kindPost, url);
    request->addFormField("auth", secure ? n->tag() : CStringUtf8());
    request->addFormField("channel", "clients");
    request->addFormField("server", n->intParam() != 0 ? "LS" : "GS");
    networkClient()->executeRequest(request.release(), this, true);
}

void CAppManager::saveCredentials(const CStringUtf8& nick, const CStringUtf8& password,
                                  bool savePassword, bool saveUser, const CStringUtf8& guestNick,
                                  const CStringUtf8& guestPassword) {
    CSavedCredentials credentials;
    credentials.nick = nick;
    credentials.password = password;
    credentials.savePassword = savePassword;
    credentials.saveNick = saveUser;
    credentials.guestNick = guestNick;
    credentials.guestPassword = guestPassword;
    credentials.save();
}

void CAppManager::trackException(const CStringUtf8& text, bool fatal) {
    m_analytics->trackException(text, fatal);
}

// ---- session limit ----

std::int32_t CAppManager::setSessionDurationLimit(std::int32_t seconds) {
    if (!m_sessionDuration)
        return 0;
    return m_sessionDuration->changeLimit(seconds, isLoggedIn());
}

std::int32_t CAppManager::sessionDurationLimit() const {
    return m_sessionDuration ? m_sessionDuration->maxSessionSeconds() : -1;
}

}  // namespace cc
}  // namespace Zevaz
