/*
 * Turns request and reply times into a quality level. onMessageSent queues a sample for each timed
 * request, onMessageReceived fills in its reply time by the quoted message id, and averageMs works
 * out the mean that qualityLevel compares with the thresholds. The two deques are shared under one
 * lock, while the disconnected flag is atomic. Times come from the model clock, and entries 300 s
 * old or older no longer count.
 */
#include "datamodel/model/ConnectionIndicator.h"

#include <algorithm>

#include "base/logging/Logger.h"
#include "datamodel/model/Protocol.h"

namespace Zevaz::cdm {

using kel::base::system::CCriticalSectionLock;

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_connectionIndicatorLog("CDM.ConnectionIndicator");

constexpr double kWindowSeconds = 300.0;
// Inclusive upper limits of levels 0 to 3, in rising order because qualityLevel takes the first
// that fits: 350 ms gives level 1, 351 ms gives 2 and 2001 ms gives 4.
constexpr std::uint64_t kThresholdsMs[] = {150, 350, 1500, 2000};
constexpr int kTimedTypes[] = {mtClientPing,    mtClientVersion, mtGetLobbyState,
                               mtGetGameServer, mtGetTablesList, mtGetTournamentsList,
                               mtPlay,          mtPlayEx,        mtPlayerCommand,
                               mtSitDown,       mtChat};

}  // namespace

CConnectionIndicator::CConnectionIndicator(std::shared_ptr<const IModelClock> clock)
    : m_clock(std::move(clock)) {}

bool CConnectionIndicator::isMeasuredType(int typeId) {
    return std::find(std::begin(kTimedTypes), std::end(kTimedTypes), typeId) !=
           std::end(kTimedTypes);
}

double CConnectionIndicator::ageSeconds(std::int64_t stamp, std::int64_t now) const {
    return static_cast<double>(now - stamp) / 1000.0;
}

void CConnectionIndicator::onMessageSent(const CMessage& message, std::uint64_t connection) {
    if (!isMeasuredType(message.typeId()))
        return;
    const std::int64_t now = m_clock->nowMs();
    CCriticalSectionLock lock(m_lock);
    // Samples older than the window go here too: a connection that gets no replies would
    // otherwise keep every one.
    while (!m_samples.empty() && ageSeconds(m_samples.front().sentAt, now) >= kWindowSeconds)
        m_samples.pop_front();
    m_samples.push_back({now, -1.0, message.id(), connection});
}

void CConnectionIndicator::onMessageReceived(const CMessage& message) {
    // A message that quotes no request neither times a sample nor ends the disconnected state.
    if (!message.hasField("srcMsgId"))
        return;
    const std::uint32_t quoted = message.holder<CVHolder<unsigned int>>("srcMsgId").m_value;
    const std::int64_t now = m_clock->nowMs();
    CCriticalSectionLock lock(m_lock);
    // Cleared before the search, so a quoted reply ends the disconnected state even when its
    // request was not timed or has aged out.
    m_disconnected = false;
    for (auto it = m_samples.begin(); it != m_samples.end();) {
        const double age = ageSeconds(it->sentAt, now);
        if (age >= kWindowSeconds) {
            it = m_samples.erase(it);
            continue;
        }
        if (it->messageId == quoted) {
            it->responseTimeMs = static_cast<double>(now - it->sentAt);
            break;
        }
        ++it;
    }
}

void CConnectionIndicator::onDisconnected() {
    const std::int64_t now = m_clock->nowMs();
    CCriticalSectionLock lock(m_lock);
    m_disconnected = true;
    m_disconnectTimes.push_back(now);
    while (!m_disconnectTimes.empty() &&
           ageSeconds(m_disconnectTimes.front(), now) >= kWindowSeconds)
        m_disconnectTimes.pop_front();
}

void CConnectionIndicator::onConnectionLost(std::uint64_t connection) {
    CCriticalSectionLock lock(m_lock);
    m_samples.erase(std::remove_if(m_samples.begin(), m_samples.end(),
                                   [connection](const CSample& sample) {
                                       // Answered samples of the lost connection stay: their reply
                                       // times still count in the average until they leave the
                                       // window.
                                       return sample.connection == connection &&
                                              sample.responseTimeMs < 0;
                                   }),
                    m_samples.end());
}

// Takes no lock itself because both callers already hold it. Replies of 100 and 200 ms plus one
// request waiting for 900 ms give 1200 / 3 = 400 ms, which is level 2.
double CConnectionIndicator::averageMs() const {
    const std::int64_t now = m_clock->nowMs();
    double sum = 0;
    std::size_t count = 0;
    for (const CSample& sample : m_samples) {
        const double age = ageSeconds(sample.sentAt, now);
        if (age >= kWindowSeconds)
            continue;
        // Whole milliseconds, so that the thresholds compare exactly. A reply within the
        // millisecond took 0 ms: only a request still unanswered (-1) counts with its age.
        sum += sample.responseTimeMs >= 0 ? sample.responseTimeMs
                                          : static_cast<double>(now - sample.sentAt);
        ++count;
    }
    // Without samples the result lies far above the last threshold, so qualityLevel answers 4; the
    // check also avoids dividing by zero.
    return count == 0 ? 1000000.0 : sum / static_cast<double>(count);
}

std::int32_t CConnectionIndicator::qualityLevel() const {
    if (m_disconnected)
        return 4;
    CCriticalSectionLock lock(m_lock);
    const auto average = static_cast<std::uint64_t>(averageMs());
    for (std::int32_t level = 0; level < 4; ++level) {
        if (average <= kThresholdsMs[level])
            return level;
    }
    return 4;
}

std::uint64_t CConnectionIndicator::averageResponseTime() const {
    CCriticalSectionLock lock(m_lock);
    return static_cast<std::uint64_t>(averageMs());
}

std::size_t CConnectionIndicator::recentDisconnectCount() const {
    const std::int64_t now = m_clock->nowMs();
    CCriticalSectionLock lock(m_lock);
    std::size_t skipped = 0;
    // A const method cannot trim the list, so old entries at the front are skipped instead.
    // Disconnects 400, 200 and 10 s ago give 3 - 1 = 2.
    while (skipped < m_disconnectTimes.size() &&
           ageSeconds(m_disconnectTimes[skipped], now) >= kWindowSeconds)
        ++skipped;
    return m_disconnectTimes.size() - skipped;
}

}  // namespace Zevaz::cdm
