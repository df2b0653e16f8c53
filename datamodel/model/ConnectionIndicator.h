#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "base/system/CriticalSection.h"
#include "datamodel/model/ModelClock.h"
#include "protocol/messages/Message.h"

namespace Zevaz::cdm {

// The connection quality, 0 (best) to 4 (worst), from the reply times of the timed request
// types over the last 300 s; a disconnect gives 4 until the next reply that quotes a request.
class CConnectionIndicator {
public:
    explicit CConnectionIndicator(std::shared_ptr<const IModelClock> clock);

    // connection: which connection wrote it (its connect number), so that its requests can
    // be forgotten with it.
    void onMessageSent(const CMessage& message, std::uint64_t connection = 0);
    void onMessageReceived(const CMessage& message);
    void onDisconnected();
    // The connection closed: its requests still unanswered never will be. Counted with their
    // growing age they kept the level at its worst for minutes after the next connection
    // answered at once.
    void onConnectionLost(std::uint64_t connection);
    std::int32_t qualityLevel() const;
    std::uint64_t averageResponseTime() const;
    std::size_t recentDisconnectCount() const;
    bool isUnstable() const { return recentDisconnectCount() > 1; }
    static bool isMeasuredType(int typeId);

private:
    struct CSample {
        std::int64_t sentAt;
        double responseTimeMs;  // -1 until answered
        std::uint32_t messageId;
        std::uint64_t connection;
    };

    double ageSeconds(std::int64_t stamp, std::int64_t now) const;
    double averageMs() const;  // under the lock

    std::shared_ptr<const IModelClock> m_clock;
    mutable kel::base::system::CCriticalSection m_lock;
    std::deque<std::int64_t> m_disconnectTimes;
    std::deque<CSample> m_samples;
    std::atomic<bool> m_disconnected{true};
};

}  // namespace Zevaz::cdm
