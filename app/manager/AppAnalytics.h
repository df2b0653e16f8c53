#pragma once

#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMiniConfig;
namespace cc {

class CGoogleAnalytics;
class CNetworkClient;

// What the usage analytics need of the application: whether a player is logged in, the
// server configuration that names the tracking id and the client that posts the hits.
class IAppAnalyticsHost {
public:
    virtual ~IAppAnalyticsHost() = default;
    virtual bool isLoggedIn() const = 0;
    // Null before the data model is made.
    virtual const CMiniConfig* clientConfig() const = 0;
    virtual CNetworkClient* networkClient() = 0;
};

// The usage analytics of the run: the service made at the server configuration, the id every
// hit carries and the hits themselves. Silent without the service; most hits go only while a
// player is logged in. GUI thread only.
class CAppAnalytics {
public:
    explicit CAppAnalytics(IAppAnalyticsHost& host);
    ~CAppAnalytics();
    CAppAnalytics(const CAppAnalytics&) = delete;
    CAppAnalytics& operator=(const CAppAnalytics&) = delete;

    // At the server configuration: the analytics over its tracking id.
    void create();
    // At the stop: the session's end is told and the hits go out; drop() ends the service.
    void endSession();
    bool isSending() const;
    void drop();
    CGoogleAnalytics* service() const { return m_analytics.get(); }

    // The id every analytics hit carries: taken at the first account update after a login.
    const kel::base::CStringUtf8& clientId() const { return m_clientId; }
    void setClientId(const kel::base::CStringUtf8& id) { m_clientId = id; }
    // The start-up found a crash report of the previous run: told to the analytics at login.
    void setCrashDetected(bool detected) { m_crashDetected = detected; }
    // Where the analytics post their hits (the service's own endpoint unless set).
    void setEndpoint(const kel::base::CStringUtf8& url) { m_endpoint = url; }

    void trackSessionEnd();
    void trackLogin();
    // Once the id is known, also while logged out.
    void trackException(const kel::base::CStringUtf8& text, bool fatal);
    void trackCashierClick();
    void trackChatSent();
    void trackOpenAccountClick();
    void trackSignupComplete();
    void trackSitToTableClick();
    void trackScreenView(const kel::base::CStringUtf8& screen);

private:
    void trackHit(void (CGoogleAnalytics::*hit)(const kel::base::CStringUtf8&));

    IAppAnalyticsHost& m_host;
    std::unique_ptr<CGoogleAnalytics> m_analytics;
    kel::base::CStringUtf8 m_endpoint;
    kel::base::CStringUtf8 m_clientId;
    bool m_crashDetected = false;
};

}  // namespace cc
}  // namespace Zevaz
