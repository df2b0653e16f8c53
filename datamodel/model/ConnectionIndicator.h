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

    void onMessageSent(const CMessage& message);
    void onMessageReceived(const CMessage& message);
    void onDisconnected();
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
