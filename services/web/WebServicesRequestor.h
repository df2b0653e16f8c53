#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/common/ListenerList.h"
#include "services/notifications/NotificationSink.h"
#include "services/notifications/QueuedNotificationSink.h"
#include "services/web/NetworkClient.h"
#include "services/web/WebDataTree.h"

namespace Zevaz {
namespace cdm {
class CClientDataModel;
}
namespace cc {

class CNotificationPump;
class CWebServicesRequestor;

// A listener of a requestor hears of every request it sends, whoever sent it.
class IWebServicesRequestorEvents {
public:
    virtual ~IWebServicesRequestorEvents() = default;
    virtual void onWebRequestStarted(CWebServicesRequestor* /*requestor*/, std::int32_t /*type*/,
                                     std::int32_t /*requestId*/) {}
    virtual void onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                                       std::int32_t requestId, bool success,
                                       const CWebDataTree& result) = 0;
};

// The client of the room's JSON web services. Requests are named by type (1 to 29), built on
// the base address of one configuration endpoint ("ServicesURL" or "webApiUrl"), carry the
// standard client parameters and come back to every listener as result trees. GUI thread only.
class CWebServicesRequestor : public IQueuedNotificationSink, public INetworkClientEvents {
public:
    // The address with the standard client parameters (the application's makeWebUrl).
    using MakeWebUrl = std::function<kel::base::CStringUtf8(const kel::base::CStringUtf8&)>;
    static constexpr const char* defaultClientId = "vostrapoker";

    CWebServicesRequestor(cdm::CClientDataModel* dataModel, CNotificationPump* pump,
                          CNetworkClient* client, const kel::base::CStringUtf8& settingName,
                          MakeWebUrl makeWebUrl);
    // Running requests are dropped: no completion reaches a destroyed requestor.
    ~CWebServicesRequestor() override;
    CWebServicesRequestor(const CWebServicesRequestor&) = delete;
    CWebServicesRequestor& operator=(const CWebServicesRequestor&) = delete;

    // (request id, empty text), or (0, the translated reason) when nothing was sent. Listeners
    // are never called from here.
    std::pair<std::int32_t, kel::base::CStringUtf8> sendRequest(std::int32_t type,
                                                                const CWebDataTree& params,
                                                                std::int32_t clubId = 0,
                                                                std::int32_t productId = 0);
    std::pair<std::int32_t, kel::base::CStringUtf8> sendRequest(std::int32_t type,
                                                                std::int32_t clubId = 0,
                                                                std::int32_t productId = 0);

    void addListener(IWebServicesRequestorEvents* listener);
    void removeListener(IWebServicesRequestorEvents* listener);

    const kel::base::CStringUtf8& baseUrl() const { return m_baseUrl; }
    const kel::base::CStringUtf8& settingName() const { return m_settingName; }
    void refreshBaseUrl();
    void setClientId(const kel::base::CStringUtf8& clientId) { m_clientId = clientId; }
    std::size_t pendingRequests() const { return m_pending.size(); }

    // IQueuedNotificationSink: the base address follows the configuration (ntReady).
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0; }

    // INetworkClientEvents
    void onRequestStarted(CNetworkClient* client, CNetworkRequest* request) override;
    void onRequestCompleted(CNetworkClient* client, CNetworkRequest* request, bool success,
                            const kel::base::CStringUtf8& text) override;
    bool isSuccessReply(CNetworkClient* client, CNetworkRequest* request,
                        const kel::base::CStringUtf8& replyText) override;

private:
    struct CPending {
        std::int32_t type = 0;
        std::int32_t id = 0;
    };
    template <class Fn>
    void notify(Fn&& fn);

    CNetworkClient* m_client;
    CNotificationSink m_sink;
    kel::base::CStringUtf8 m_baseUrl;
    kel::base::CStringUtf8 m_settingName;
    MakeWebUrl m_makeWebUrl;
    kel::base::CStringUtf8 m_clientId{defaultClientId};
    std::int32_t m_lastRequestId = 0;
    CListenerList<IWebServicesRequestorEvents> m_listeners;
    std::map<const CNetworkRequest*, CPending> m_pending;
};

}  // namespace cc
}  // namespace Zevaz
