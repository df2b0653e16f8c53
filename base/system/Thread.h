#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kel::base::system {

// The body of a thread.
class IRunnable {
public:
    virtual int32_t run() { return 0; }
    virtual ~IRunnable() = default;
};

// The calling thread's system id (gettid), cached per thread.
uint32_t currentThreadId() noexcept;

// Runs a body; an exception escaping it is logged under "System" and the thread ends
// normally. Returns 0.
int32_t threadEntry(IRunnable* body) noexcept;

// Sleep that a stop request cuts short (a condition variable wait with a time-out).
class CWakeEvent {
public:
    // Waits up to the time-out; true when signalled (now or before).
    bool wait(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, timeout, [this] { return m_signalled; });
    }
    void signal() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_signalled = true;
        }
        m_cond.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_signalled = false;
};

// A thread that runs its body only once released: create stores the body, resume starts
// it, join waits for it, close lets go of it. Failures raise EOSError with the operation
// text. Owners create while constructing, resume when ready, ask the body to stop with
// requestStop (the body polls stopRequested or sleeps in waitForStop), then join and close.
class CThread {
public:
    // Told on the ending thread, after the log line, about the exception that escaped the
    // body. It must not throw; whatever it throws is dropped.
    using FailureHandler = std::function<void(std::exception_ptr)>;

    CThread() = default;
    ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts afresh: no stop request, no failure from an earlier run.
    void create(IRunnable* body);
    void resume();
    void join();
    void close();

    bool started() const noexcept { return m_started; }
    bool hasHandle() const noexcept { return m_hasHandle; }
    // System id of the running thread; 0 before resume.
    uint32_t id() const noexcept { return m_id; }

    // Any thread may ask; the body sees it through stopRequested and waitForStop.
    void requestStop();
    bool stopRequested() const noexcept { return m_run->stopRequested.load(); }
    // The body's alertable sleep: waits up to the time-out, true at once when a stop was
    // requested (before or during the wait).
    bool waitForStop(std::chrono::milliseconds timeout) { return m_run->stopEvent.wait(timeout); }

    // Set before resume.
    void setFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }
    // The exception that ended the body, or null; final once the thread was joined.
    std::exception_ptr failure() const;

private:
    // What the running thread shares with its object: kept alive by both, so a thread let go
    // by close never touches an object that is gone.
    struct CRunState {
        std::atomic<bool> stopRequested{false};
        CWakeEvent stopEvent;
        std::mutex failureLock;
        std::exception_ptr failure;
    };
    static void runBody(IRunnable* body, CRunState& state, const FailureHandler& handler) noexcept;

    IRunnable* m_body = nullptr;
    bool m_started = false;
    bool m_hasHandle = false;
    std::thread m_thread;
    uint32_t m_id = 0;
    std::shared_ptr<CRunState> m_run = std::make_shared<CRunState>();
    FailureHandler m_failureHandler;
};

}  // namespace kel::base::system
