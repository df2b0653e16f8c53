#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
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

// A thread that runs its body only once released: create stores the body, resume starts
// it, join waits for it, close lets go of it. Failures raise EOSError with the operation
// text. Owners create while constructing, resume when ready, stop the body by their own
// flag, then join and close.
class CThread {
public:
    CThread() = default;
    ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    void create(IRunnable* body);
    void resume();
    void join();
    void close();

    bool started() const noexcept { return m_started; }
    bool hasHandle() const noexcept { return m_hasHandle; }
    // System id of the running thread; 0 before resume.
    uint32_t id() const noexcept { return m_id; }

private:
    IRunnable* m_body = nullptr;
    bool m_started = false;
    bool m_hasHandle = false;
    std::thread m_thread;
    uint32_t m_id = 0;
};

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

}  // namespace kel::base::system
