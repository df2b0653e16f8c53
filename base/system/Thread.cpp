#include "base/system/Thread.h"

#include "base/logging/Logger.h"
#include "base/system/TypeName.h"
#include "base/text/Exceptions.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <typeinfo>

namespace kel::base::system {

namespace {

logging::CLogger s_systemLog("System");

// The signalling side (wake events) has a category of its own for a logging configuration to
// name; nothing it does is worth a record.
[[maybe_unused]] logging::CLogger s_signalizerLog("Kel.Signalizer");

[[noreturn]] void raise(const char* operation, int code) {
    throwOSError(operation, code);
}

}  // namespace

uint32_t currentThreadId() noexcept {
    thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
    return id;
}

namespace {

// Runs the body and logs what escapes it; returns that exception, or null.
std::exception_ptr runAndLog(IRunnable* body) noexcept {
    try {
        body->run();
    } catch (const std::exception& e) {
        logging::CLogger& log = s_systemLog;
        if (log.isEnabled(logging::LEVEL_ERROR)) {
            log.logParts(logging::LEVEL_ERROR, "Thread ", currentThreadId(),
                         " stopped by Exception", " Exception ", runtimeTypeName(typeid(e)),
                         " caught. Message: ", e.what());
        }
        return std::current_exception();
    } catch (...) {
        logging::CLogger& log = s_systemLog;
        if (log.isEnabled(logging::LEVEL_ERROR)) {
            log.logParts(logging::LEVEL_ERROR, "Thread ", currentThreadId(),
                         " stopped by Exception", " Unknown exception caught.");
        }
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

int32_t threadEntry(IRunnable* body) noexcept {
    if (body)
        runAndLog(body);
    return 0;
}

CThread::~CThread() {
    // Owners join and close; this only keeps a forgotten thread from ending the process.
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void CThread::create(IRunnable* body) {
    if (m_hasHandle)
        raise("create thread", EBUSY);
    m_body = body;
    m_hasHandle = true;
    m_started = false;
    m_id = 0;
    m_run = std::make_shared<CRunState>();
}

void CThread::resume() {
    if (!m_hasHandle || m_thread.joinable())
        raise("resume thread", EINVAL);
    std::promise<uint32_t> idPromise;
    std::future<uint32_t> idFuture = idPromise.get_future();
    try {
        m_thread =
            std::thread([body = m_body, run = m_run, handler = m_failureHandler, &idPromise] {
                idPromise.set_value(currentThreadId());
                runBody(body, *run, handler);
            });
    } catch (const std::system_error& e) {
        raise("resume thread", e.code().value());
    }
    m_id = idFuture.get();
    m_started = true;
}

void CThread::runBody(IRunnable* body, CRunState& state, const FailureHandler& handler) noexcept {
    if (!body)
        return;
    std::exception_ptr failure = runAndLog(body);
    if (!failure)
        return;
    {
        std::lock_guard<std::mutex> lock(state.failureLock);
        state.failure = failure;
    }
    if (handler) {
        try {
            handler(failure);
        } catch (...) {
            // The thread is ending anyway and has no one else to tell.
        }
    }
}

void CThread::requestStop() {
    m_run->stopRequested.store(true);
    m_run->stopEvent.signal();
}

std::exception_ptr CThread::failure() const {
    std::lock_guard<std::mutex> lock(m_run->failureLock);
    return m_run->failure;
}

void CThread::join() {
    if (!m_started)
        return;
    if (m_thread.joinable()) {
        try {
            m_thread.join();
        } catch (const std::system_error& e) {
            raise("join thread", e.code().value());
        }
    }
    m_started = false;
}

void CThread::close() {
    if (!m_hasHandle)
        return;
    // Letting go of a thread that still runs does not stop it.
    if (m_thread.joinable())
        m_thread.detach();
    m_hasHandle = false;
    m_started = false;
    m_body = nullptr;
}

}  // namespace kel::base::system
