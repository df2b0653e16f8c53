#include "base/system/Thread.h"
#include "base/logging/LoggingManager.h"
#include "base/system/CriticalSection.h"
#include "base/system/TimeTexts.h"
#include "base/text/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

using namespace kel::base;
using namespace kel::base::system;

namespace {

struct Body : IRunnable {
    std::function<void()> work;
    explicit Body(std::function<void()> w) : work(std::move(w)) {}
    int32_t run() override {
        work();
        return 7;
    }
};

// The process-wide manager routes "System" into memory at the given level.
std::shared_ptr<vztest::LogSink> routeSystemLogger(const char* level) {
    static std::shared_ptr<vztest::LogSink> sink = [] {
        auto s = std::make_shared<vztest::LogSink>();
        logging::CLoggingManager::instance().registerFactory(
            "thread-test-memory", std::make_unique<vztest::CMemoryAppenderFactory>(s));
        return s;
    }();
    logging::CLoggingManager::instance().configureFromText(
        std::string("<logging appenders=\"m\" level=\"info\">"
                    "<appender name=\"m\" type=\"thread-test-memory\"/>"
                    "<logger prefix=\"System\" appenders=\"m\" level=\"") +
        level + "\"/></logging>");
    sink->take();
    return sink;
}

}  // namespace

TEST(Thread, EscapingExceptionsAreLoggedAndTheThreadEndsQuietly) {
    struct Case {
        const char* systemLevel;
        std::function<void()> work;
        std::string expectedTail;  // after "Thread <id>"; empty: nothing logged
    };
    const Case cases[] = {
        {"info", [] { throw EOSError(CStringUtf8("x")); },
         " stopped by Exception Exception kel::base::EOSError caught. Message: x"},
        {"error", [] { throw std::runtime_error("y"); },
         " stopped by Exception Exception std::runtime_error caught. Message: y"},
        {"info", [] { throw 42; }, " stopped by Exception Unknown exception caught."},
        {"fatal", [] { throw EOSError(CStringUtf8("x")); }, ""},
        {"debug", [] {}, ""},
    };
    for (const Case& c : cases) {
        auto sink = routeSystemLogger(c.systemLevel);
        Body body(c.work);
        CThread thread;
        thread.create(&body);
        EXPECT_FALSE(thread.started());
        thread.resume();
        EXPECT_TRUE(thread.started());
        const uint32_t id = thread.id();
        EXPECT_NE(id, currentThreadId());
        thread.join();
        EXPECT_FALSE(thread.started());
        thread.close();
        EXPECT_FALSE(thread.hasHandle());
        const std::vector<std::string> got = sink->take();
        if (c.expectedTail.empty()) {
            EXPECT_TRUE(got.empty()) << c.systemLevel;
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        const std::string text = "Thread " + std::to_string(id) + c.expectedTail + "\n\n";
        EXPECT_EQ(got[0].substr(0, 9), "m|-ERROR:");
        EXPECT_EQ(got[0].substr(got[0].size() - text.size()), text);
        EXPECT_NE(got[0].find(" [System] Thread "), std::string::npos);
    }
    routeSystemLogger("info");
}

TEST(Thread, LifeOperationsOnIdleObjects) {
    EXPECT_EQ(threadEntry(nullptr), 0);
    CThread idle;
    idle.join();   // never created
    idle.close();  // no handle
    Body body([] {});
    CThread created;
    created.create(&body);
    created.join();  // never resumed: returns at once
    EXPECT_TRUE(created.hasHandle());
    EXPECT_THROW(created.create(&body), EOSError);
    created.close();
    EXPECT_FALSE(created.hasHandle());
    EXPECT_THROW(created.resume(), EOSError);
}

TEST(Thread, WakeEventCutsTheSleepShort) {
    CWakeEvent event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.wait(std::chrono::milliseconds(1)));
    std::thread stopper([&event] { event.signal(); });
    EXPECT_TRUE(event.wait(std::chrono::seconds(30)));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A stop request ends the body's alertable sleep at once, from another thread or before the
// thread was even released; a new create starts without the old request.
TEST(Thread, StopRequestWakesTheSleepingBody) {
    const auto start = std::chrono::steady_clock::now();
    CThread thread;
    std::atomic<int> wakes{0};
    Body body([&] {
        while (!thread.waitForStop(std::chrono::seconds(30)))
            ++wakes;
        EXPECT_TRUE(thread.stopRequested());
    });
    thread.create(&body);
    EXPECT_FALSE(thread.stopRequested());
    thread.resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // most likely asleep by now
    thread.requestStop();
    thread.join();
    thread.close();
    EXPECT_EQ(wakes.load(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(thread.failure(), nullptr);

    thread.create(&body);
    EXPECT_FALSE(thread.stopRequested());
    thread.requestStop();  // before resume: the body finds it at once
    thread.resume();
    thread.join();
    thread.close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The exception that ends a body is kept for the owner and handed to its handler on the
// ending thread (besides the log line); a body that returns leaves none, and a handler that
// throws does not take the process down.
TEST(Thread, EscapingExceptionIsReportedToTheOwner) {
    auto sink = routeSystemLogger("info");
    struct Case {
        const char* name;
        std::function<void()> work;
        bool handlerThrows;
        const char* expectedWhat;  // null: no failure; "": not a standard exception
    };
    const Case cases[] = {
        {"returns", [] {}, false, nullptr},
        {"base family", [] { throw EOSError(CStringUtf8("x")); }, false, "x"},
        {"standard", [] { throw std::runtime_error("y"); }, true, "y"},
        {"anything", [] { throw 42; }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body body(c.work);
        CThread thread;
        std::exception_ptr reported;
        uint32_t reportedOn = 0;
        int reports = 0;
        thread.setFailureHandler([&](std::exception_ptr failure) {
            reported = failure;
            reportedOn = currentThreadId();
            ++reports;
            if (c.handlerThrows)
                throw std::logic_error("handler");
        });
        thread.create(&body);
        thread.resume();
        const uint32_t id = thread.id();
        thread.join();
        const std::exception_ptr failure = thread.failure();
        thread.close();
        EXPECT_EQ(sink->take().size(), c.expectedWhat ? 1u : 0u);  // still logged
        if (!c.expectedWhat) {
            EXPECT_EQ(failure, nullptr);
            EXPECT_EQ(reports, 0);
            continue;
        }
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(reported, failure);
        EXPECT_EQ(reportedOn, id);
        std::string what = "(not standard)";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        EXPECT_EQ(what, *c.expectedWhat ? c.expectedWhat : "(not standard)");
    }
}

TEST(CriticalSection, ReentrantForItsHolderExclusiveForOthers) {
    CCriticalSection section;
    CCriticalSectionLock outer(section);
    {
        CCriticalSectionLock inner(&section);  // same thread enters again
        bool otherGotIn = true;
        std::thread other([&] { otherGotIn = section.tryEnter(); });
        other.join();
        EXPECT_FALSE(otherGotIn);
    }
    std::atomic<bool> entered{false};
    std::thread waiter([&] {
        CCriticalSectionLock lock(section);
        entered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    section.leave();  // release the outer lock early, then take it back for its destructor
    waiter.join();
    EXPECT_TRUE(entered.load());
    section.enter();
}

TEST(TimeTexts, MillisecondArithmetic) {
    EXPECT_EQ(makeZeroDateTime(), "0000-00-00 00:00:00");
    EXPECT_EQ(nowUtcText().byteSize(), 19u);
    EXPECT_EQ(timeDiffMs("2024-05-01 10:00:01", "2024-05-01 10:00:00"), 1000);
    EXPECT_EQ(timeDiffMs("2024-05-01 10:00:00", "2024-05-01 10:00:01"), -1000);
    struct Case {
        bool subtract;
        int64_t ms;
        const char* from;
        const char* expected;
    };
    const Case cases[] = {
        {false, 1999, "2024-05-01 10:00:00", "2024-05-01 10:00:01"},
        {false, -1500, "2024-05-01 10:00:00", "2024-05-01 09:59:59"},
        {true, 2500, "2024-05-01 10:00:00", "2024-05-01 09:59:58"},
        {false, 999, "2024-05-01 10:00:00", "2024-05-01 10:00:00"},
        {false, 86400000, "2024-12-31 12:00:00", "2025-01-01 12:00:00"},
        {false, 5000, "0000-00-00 00:00:00", "0000-00-00 00:00:00"},
    };
    for (const Case& c : cases) {
        CStringUtf8 text(c.from);
        if (c.subtract)
            subtractMsFromDateTime(text, c.ms);
        else
            addMsToDateTime(text, c.ms);
        EXPECT_EQ(text, c.expected) << c.from << " " << c.ms;
    }
}
