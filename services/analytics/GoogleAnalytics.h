#pragma once

#include <QTimer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/web/NetworkClient.h"

namespace Zevaz {
namespace cc {

// Usage reports with the measurement protocol: each reporting operation builds one encoded hit
// and queues it (at most 101 kept, the oldest dropped); every 30 s, and on flush, the queue is
// posted over https in batches of at most 20 hits. Nothing is queued without a tracking id, and
// replies are ignored. GUI thread only.
class CGoogleAnalytics : public INetworkClientEvents {
public:
    static constexpr std::int32_t flushPeriodMs = 30000;
    static constexpr std::size_t hitsPerBatch = 20;
    static constexpr std::size_t queueLimit = 100;
    static constexpr const char* defaultEndpoint = "https://www.google-analytics.com/batch";
    static constexpr const char* applicationName = "VostraZevaz";

    // The primary screen's size in pixels (the application's); "sr" is left out without it.
    using ScreenSize = std::function<std::pair<std::int32_t, std::int32_t>()>;

    // trackingId: the configuration's "GoogleAnalyticsTID". The endpoint must be https, else
    // nothing is ever posted.
    CGoogleAnalytics(const kel::base::CStringUtf8& trackingId, CNetworkClient* client,
                     ScreenSize screenSize = nullptr,
                     kel::base::CStringUtf8 endpoint = defaultEndpoint);
    // Nothing is sent; batches already posted run to their end with no one told.
    ~CGoogleAnalytics() override;
    CGoogleAnalytics(const CGoogleAnalytics&) = delete;
    CGoogleAnalytics& operator=(const CGoogleAnalytics&) = delete;

    void trackCashierClick(const kel::base::CStringUtf8& uid);
    void trackChatSent(const kel::base::CStringUtf8& uid);
    void trackSessionEnd(const kel::base::CStringUtf8& uid);
    void trackException(const kel::base::CStringUtf8& uid,
                        const kel::base::CStringUtf8& description, bool fatal);
    void trackLogin(const kel::base::CStringUtf8& uid);
    void trackOpenAccountClick(const kel::base::CStringUtf8& uid);
    void trackScreenView(const kel::base::CStringUtf8& uid, const kel::base::CStringUtf8& screen);
    void trackSignUpComplete(const kel::base::CStringUtf8& uid);
    void trackSitToTableClick(const kel::base::CStringUtf8& uid);

    void flush();
    // The timer's tick.
    void onTimer() { flush(); }

    const std::deque<kel::base::CStringUtf8>& pendingHits() const { return m_pendingHits; }
    const kel::base::CStringUtf8& trackingId() const { return m_trackingId; }

    void onRequestCompleted(CNetworkClient*, CNetworkRequest*, bool,
                            const kel::base::CStringUtf8&) override {
        --m_sending;
    }
    // Batches handed to the network client and not yet answered.
    bool isSending() const { return m_sending > 0; }

private:
    using Parameters = std::vector<std::pair<const char*, kel::base::CStringUtf8>>;
    void queueHit(const kel::base::CStringUtf8& uid, const char* hitType, Parameters parameters);
    Parameters environment() const;

    bool m_chatEventArmed = true;
    std::deque<kel::base::CStringUtf8> m_pendingHits;
    kel::base::CStringUtf8 m_trackingId;
    CNetworkClient* m_client;
    ScreenSize m_screenSize;
    kel::base::CStringUtf8 m_endpoint;
    std::unique_ptr<QTimer> m_timer;
    std::atomic<int> m_sending{0};
};

// The screen name of a dialog or panel: "dlg_" and its layout path without "/".
kel::base::CStringUtf8 analyticsScreenName(const kel::base::CStringUtf8& layoutPath);

}  // namespace cc
}  // namespace Zevaz
