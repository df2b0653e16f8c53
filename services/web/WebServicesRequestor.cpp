/*
 * Turns a numeric request type and a parameter tree into an HTTP request, and the HTTP client's
 * callbacks into listener events. sendRequest takes method and parameter style from kTypes and the
 * path from requestPath, then files the request in m_pending under its pointer. The start,
 * completion and reply-check callbacks find type and id again through that map, and a request
 * without an entry reaches no listener. Completion removes the entry and hands the parsed tree on.
 * The base address is read again on ntReady; while it is empty, sendRequest refuses.
 */
#include "services/web/WebServicesRequestor.h"

#include <QUrl>

#include <algorithm>
#include <exception>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "services/files/TextHelpers.h"
#include "services/web/WebAddresses.h"
#include "services/web/WebServicesReplies.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.WebServicesRequestor");

// Where the parameters go: query puts them in the address before m_makeWebUrl sees it, queryLast
// after that and after the client id. nick sends the tree's own value as one field, form a field
// per child, productForm the productId and then the children.
enum class EParams { none, query, queryLast, form, nick, productForm };

struct CRequestType {
    bool post;
    EParams params;
};

// Method and parameter style of each request type; index = type - 1.
constexpr CRequestType kTypes[] = {
    {false, EParams::none},        // 1 can change nick
    {true, EParams::nick},         // 2 nick availability
    {true, EParams::nick},         // 3 change nick
    {false, EParams::none},        // 4 friends count
    {false, EParams::none},        // 5 open chests
    {true, EParams::form},         // 6 game environment settings
    {false, EParams::none},        // 7 account data
    {true, EParams::form},         // 8 set data
    {false, EParams::none},        // 9 resend phone code
    {true, EParams::form},         // 10 confirm phone
    {true, EParams::form},         // 11 chance
    {false, EParams::queryLast},   // 12 location check
    {false, EParams::none},        // 13 app-store products
    {true, EParams::form},         // 14 verify
    {false, EParams::none},        // 15 club app-store products
    {false, EParams::query},       // 16 internal products
    {true, EParams::productForm},  // 17 internal purchase
    {true, EParams::form},         // 18 club verify
    {false, EParams::none},        // 19 balance
    {false, EParams::none},        // 20 purchases
    {true, EParams::form},         // 21 device
    {true, EParams::form},         // 22 export results
    {false, EParams::none},        // 23 features
    {false, EParams::query},       // 24 general products
    {true, EParams::productForm},  // 25 general purchase
    {false, EParams::query},       // 26 club products
    {true, EParams::productForm},  // 27 club purchase
    {true, EParams::form},         // 28 release notes
    {false, EParams::none},        // 29 tooltip rates
};
// Also the upper bound of the range check in sendRequest. A new type needs a row at the end of the
// table and a case with the same number in requestPath.
constexpr std::int32_t kTypeCount = static_cast<std::int32_t>(std::size(kTypes));

// Query values and path pieces are escaped, so that no parameter text adds items or levels.
CStringUtf8 escaped(const CStringUtf8& text) {
    // For example, "a&b/c" becomes "a%26b%2Fc". The byte length is passed, so a zero byte inside
    // the text does not cut it short.
    const QByteArray bytes =
        QUrl::toPercentEncoding(QString::fromUtf8(text.c_str(), static_cast<int>(text.byteSize())));
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CStringUtf8 decimal(std::int32_t value) {
    return CStringUtf8::fromInt32(value);
}

// The path has no leading slash, because refreshBaseUrl ends the base address with one. The club
// comes in two ways: types 16, 17, 21 and 27 use the clubId argument, while types 18 and 22 read
// the "clubId" child of params, which is then sent as a form field too.
CStringUtf8 requestPath(std::int32_t type, const CWebDataTree& params, std::int32_t clubId) {
    const CStringUtf8 store("app-store");
    switch (type) {
        case 1:
            return "clientapi/users/can-change-nick";
        case 2:
            return "clientapi/users/nickname-availability-check";
        case 3:
            return "clientapi/users/change-nick";
        case 4:
            return "clientapi/friends/count";
        case 5:
            return "treasure-chests/info/open-chests";
        case 6:
            return "regulars/game-environment/settings";
        case 7:
            return "clientapi/player/account-data";
        case 8:
            return "clientapi/player/set-data";
        case 9:
            return "clientapi/player/resend-phone-number-confirmation-code";
        case 10:
            return "clientapi/player/confirm-phone-number";
        case 11:
            return "calculate/chance";
        case 12:
            return "users/check-lat-long-location";
        case 13:
            return "in-app-purchase/" + store + "/products";
        case 14:
            return "in-app-purchase/" + store + "/transaction/verify";
        case 15:
            return "clubs/in-app-purchase/" + store + "/products";
        case 16:
            return clubId == 0 ? "in-app-purchase/internal/products"
                               : "clubs/in-app-purchase/internal/products";
        case 17:
            return clubId == 0
                       ? CStringUtf8("in-app-purchase/internal/product/purchase")
                       : "clubs/" + decimal(clubId) + "/in-app-purchase/internal/product/purchase";
        case 18:
            return "clubs/" + escaped(params.childText("clubId")) + "/in-app-purchase/" + store +
                   "/transaction/verify";
        case 19:
            return "users/get-user-balance";
        case 20:
            return "users/me/in-app-purchase/purchases";
        case 21:
            return clubId == 0 ? "notifications/onesignal/device"
                               : "notifications/onesignal/device/bind-user";
        case 22:
            return "clubs/" + escaped(params.childText("clubId")) + "/export/results";
        case 23:
            return "users/me/features";
        case 24:
            return "in-app-purchase/internal/products";
        case 25:
            return "in-app-purchase/internal/product/purchase";
        case 26:
            return "clubs/in-app-purchase/internal/products";
        case 27:
            return "clubs/" + decimal(clubId) + "/in-app-purchase/internal/product/purchase";
        case 28:
            return "users/me/release-notes";
        case 29:
            return "money/tooltip/rates";
        default:
            return CStringUtf8();
    }
}

// Adds one item per direct child, using the child's own value; deeper levels are not sent. An
// empty tree returns the address unchanged.
CStringUtf8 withQuery(CStringUtf8 address, const CWebDataTree& params) {
    for (const auto& [name, child] : params.children())
        address = buildUrl(address, escaped(name), escaped(child.value()));
    return address;
}

CStringUtf8 translateWithText(const char* key, const CStringUtf8& text) {
    return replaceArg1(globalStrings().text(key), text);
}

}  // namespace

CWebServicesRequestor::CWebServicesRequestor(cdm::CClientDataModel* dataModel,
                                             CNotificationPump* pump, CNetworkClient* client,
                                             const CStringUtf8& settingName, MakeWebUrl makeWebUrl)
    : m_client(client),
      m_sink(dataModel, pump, false),
      m_settingName(settingName),
      m_makeWebUrl(std::move(makeWebUrl)) {
    // Attached once the members are set, because a notification leads to refreshBaseUrl, which
    // reads m_settingName. The refresh that follows picks up a configuration that is already
    // there, without waiting for ntReady.
    m_sink.attach(this);
    refreshBaseUrl();
}

CWebServicesRequestor::~CWebServicesRequestor() {
    // The sink and the client were both given this object as their receiver, so they are cut off
    // before the containers used by the callbacks are emptied.
    m_sink.detach();
    if (m_client != nullptr)
        m_client->dropRequests(this);
    m_pending.clear();
    m_listeners.clear();
}

// Without a model the address is empty, which sendRequest reports as not configured. Otherwise
// "host/api" becomes "host/api/", so that a path can be appended directly. Requests already sent
// keep their old address.
void CWebServicesRequestor::refreshBaseUrl() {
    m_baseUrl = m_sink.modelBasics() != nullptr
                    ? m_sink.modelBasics()->clientConfig().endpointUrl(m_settingName, false)
                    : CStringUtf8();
    if (!m_baseUrl.isEmpty() && !m_baseUrl.endsWith("/"))
        m_baseUrl.append("/");
}

void CWebServicesRequestor::onNotification(const cdm::CNotification* notification) {
    if (notification != nullptr && notification->kind() == cdm::ntReady)
        refreshBaseUrl();
}

void CWebServicesRequestor::addListener(IWebServicesRequestorEvents* listener) {
    m_listeners.add(listener);
}

void CWebServicesRequestor::removeListener(IWebServicesRequestorEvents* listener) {
    m_listeners.remove(listener);
}

// The catch sits inside the loop, so a throwing listener is logged, the others still get the
// event, and the exception does not travel back into the HTTP client.
template <class Fn>
void CWebServicesRequestor::notify(Fn&& fn) {
    m_listeners.forEach([&](IWebServicesRequestorEvents* listener) {
        try {
            fn(listener);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "CWebServicesRequestor listener Exception ", typeid(e).name(),
                          " caught. Message: ", e.what());
        } catch (...) {
            KEL_LOG_ERROR(s_log, "CWebServicesRequestor listener Unknown exception caught.");
        }
    });
}

std::pair<std::int32_t, CStringUtf8> CWebServicesRequestor::sendRequest(std::int32_t type,
                                                                        std::int32_t clubId,
                                                                        std::int32_t productId) {
    return sendRequest(type, CWebDataTree(), clubId, productId);
}

std::pair<std::int32_t, CStringUtf8> CWebServicesRequestor::sendRequest(std::int32_t type,
                                                                        const CWebDataTree& params,
                                                                        std::int32_t clubId,
                                                                        std::int32_t productId) {
    if (m_baseUrl.isEmpty())
        return {0, translateWithText("error-message.url-not-configured", "ServicesURL")};
    // kTypes is indexed with type - 1, so values such as 0 and 30 must stop here. A null client is
    // refused with the same text.
    if (type < 1 || type > kTypeCount || m_client == nullptr)
        return {0,
                translateWithText("error-message.web-service.unknown-request-type", decimal(type))};
    const CRequestType& kind = kTypes[type - 1];
    CStringUtf8 address = m_baseUrl + requestPath(type, params, clubId);
    // m_makeWebUrl gets the address with the params of query types already in it, but sees neither
    // the client id nor the params of type 12, which are added after it.
    if (kind.params == EParams::query)
        address = withQuery(address, params);
    if (m_makeWebUrl)
        address = m_makeWebUrl(address);
    if (m_settingName == "webApiUrl") {
        // Refused before an id is drawn, so m_lastRequestId and m_pending stay as they were.
        if (m_clientId.isEmpty())
            return {0, globalStrings().text("error-message.web-service.clientId-not-found")};
        address = buildUrl(address, "clientId", m_clientId);
    }
    if (kind.params == EParams::queryLast)
        address = withQuery(address, params);

    auto request = std::make_unique<CNetworkRequest>(
        kind.post ? CNetworkRequest::kindPost : CNetworkRequest::kindGet, address);
    request->ifModifiedSince = false;
    request->maxBytes = kMaxWebAnswerBytes;
    switch (kind.params) {
        case EParams::nick:
            // The nick is the value of the tree's root, not of a child.
            request->addFormField("nick", params.value());
            break;
        case EParams::productForm:
            request->addFormField("productId", decimal(productId));
            [[fallthrough]];
        case EParams::form:
            for (const auto& [name, child] : params.children())
                request->addFormField(name, child.value());
            break;
        default:
            break;
    }
    // Ids start at 1 and skip 0, which tells the caller that nothing was sent. After 2147483647
    // comes -2147483648, written out because signed overflow is undefined; the count then climbs
    // to -1 and goes on with 1.
    m_lastRequestId = m_lastRequestId == -1           ? 1
                      : m_lastRequestId == 2147483647 ? static_cast<std::int32_t>(-2147483647 - 1)
                                                      : m_lastRequestId + 1;
    const std::int32_t id = m_lastRequestId;
    CNetworkRequest* sent = request.release();
    // Filed before executeRequest, because the callbacks ignore a request they cannot find. The
    // pointer serves as a key and is not dereferenced by this class afterwards.
    m_pending[sent] = CPending{type, id};
    m_client->executeRequest(sent, this, true);
    return {id, CStringUtf8()};
}

void CWebServicesRequestor::onRequestStarted(CNetworkClient* client, CNetworkRequest* request) {
    if (client != m_client)
        return;
    const auto it = m_pending.find(request);
    if (it == m_pending.end())
        return;
    const CPending pending = it->second;
    notify([&](IWebServicesRequestorEvents* listener) {
        listener->onWebRequestStarted(this, pending.type, pending.id);
    });
}

void CWebServicesRequestor::onRequestCompleted(CNetworkClient* client, CNetworkRequest* request,
                                               bool success, const CStringUtf8& text) {
    if (client != m_client)
        return;
    const auto it = m_pending.find(request);
    if (it == m_pending.end())
        return;
    // Copied and erased before the listeners run, so a listener sees pendingRequests() without
    // this request and can send the next one at once, even if that one is allocated at the same
    // address.
    const CPending pending = it->second;
    m_pending.erase(it);
    CWebDataTree result;
    const bool ok = readWebServicesAnswer(pending.type, success, text, result);
    notify([&](IWebServicesRequestorEvents* listener) {
        listener->onWebRequestCompleted(this, pending.type, pending.id, ok, result);
    });
}

// Judges a reply by its form. Type 6, and a request not in m_pending, need the text "ok:0:success"
// in any letter case and with no blanks around it. The other types need the outline of a JSON
// object: {"a":1} passes, with or without blanks around it, while [1] does not.
bool CWebServicesRequestor::isSuccessReply(CNetworkClient*, CNetworkRequest* request,
                                           const CStringUtf8& replyText) {
    const auto it = m_pending.find(request);
    if (it == m_pending.end() || it->second.type == 6)
        return replyText.toLower() == "ok:0:success";
    const CStringUtf8 trimmed = replyText.trimmed();
    return trimmed.startsWith("{") && trimmed.endsWith("}");
}

}  // namespace cc
}  // namespace Zevaz
