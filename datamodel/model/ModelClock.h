#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Zevaz::cdm {

// The steady time every timed rule of the data model reads (retries, time-outs, idle entries,
// keep-alive, reply times). Tests put a clock of their own in its place and move it on.
class IModelClock {
public:
    virtual ~IModelClock() = default;
    // Milliseconds of a steady clock; only differences matter.
    virtual std::int64_t nowMs() const = 0;
    // A clock that is moved rather than left to run calls the listener after every move, so
    // that a worker asleep until its next timer looks again. The listener goes with its owner.
    virtual void watchMoves(std::weak_ptr<const std::function<void()>> listener) {
        static_cast<void>(listener);
    }
};

class CSteadyModelClock : public IModelClock {
public:
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// A clock that moves only when told to; any thread may read or move it.
class CManualModelClock : public IModelClock {
public:
    explicit CManualModelClock(std::int64_t startMs = 1000000) : m_now(startMs) {}
    std::int64_t nowMs() const override { return m_now.load(); }
    void advanceMs(std::int64_t ms) {
        m_now.fetch_add(ms);
        std::vector<std::shared_ptr<const std::function<void()>>> listeners;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& weak : m_listeners) {
                if (auto listener = weak.lock())
                    listeners.push_back(std::move(listener));
            }
        }
        for (const auto& listener : listeners)
            (*listener)();
    }
    void watchMoves(std::weak_ptr<const std::function<void()>> listener) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [](const auto& weak) { return weak.expired(); }),
                          m_listeners.end());
        m_listeners.push_back(std::move(listener));
    }

private:
    std::atomic<std::int64_t> m_now;
    std::mutex m_lock;
    std::vector<std::weak_ptr<const std::function<void()>>> m_listeners;
};

// The durations of the connection layer. The defaults are the room's; tests shorten them.
struct CModelTimings {
    std::chrono::milliseconds passSleep{20};
    // With nothing queued, nothing being connected and no timer due, the worker sleeps past
    // its period until a socket has something to read, another thread gives it work or its
    // next timer is due; at most this long, so that a wake nobody gave costs a second at most.
    std::chrono::milliseconds quietSleepLimit{1000};
    std::chrono::milliseconds connectTimeout{20000};
    // A connected server that sends nothing this long in the middle of a frame, or no message
    // this long after a keep-alive, is taken for lost: the connection is closed and opened
    // again. Under the 20 s within which the player is to see it.
    std::chrono::milliseconds silenceLimit{15000};
    // A connected server has sent nothing this long: a keep-alive asks whether it is still
    // there (silenceLimit then runs from it), instead of the next one at the ping interval, so
    // a server that stopped, or never said a word, is found within 20 s, not when a request
    // expires a minute later or the next keep-alive is due.
    std::chrono::milliseconds probeAfter{5000};
    // A frame whose first byte came this long ago and that is still not whole is taken for a
    // length the server never meant (the next frames would be swallowed as its body while
    // bytes keep flowing): the connection is closed. A working server never takes this long.
    std::chrono::milliseconds frameLimit{30000};
    // A host name not resolved within this time fails the connect; the next retry asks again.
    std::chrono::milliseconds resolveTimeout{10000};
    std::chrono::milliseconds quickRetry{1000};
    // Drawn once per connection, whole seconds.
    int retryMinSeconds = 5;
    int retryMaxSeconds = 10;
    // After a refused server certificate the retry delay doubles with each refusal in a row,
    // up to this many seconds: the room's certificate is not mended within a second.
    int certificateRetryMaxSeconds = 300;
    // Drawn once per dispatcher, whole seconds.
    int requestTimeoutMinSeconds = 65;
    int requestTimeoutMaxSeconds = 75;
    // Keep-alive after this many seconds without a send, drawn once per model.
    int pingMinSeconds = 60;
    int pingMaxSeconds = 75;
    // A game-server entry without holders lives this many whole seconds more.
    int idleSeconds = 15;
    // The same state notification of a connection is not repeated within this time.
    std::chrono::milliseconds stateNotificationGap{5000};
    // Queues warn once they hold more than this.
    std::size_t outgoingHighWater = 1000;
    std::size_t notificationHighWater = 10000;
};

}  // namespace Zevaz::cdm
