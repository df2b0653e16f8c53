// The notification pump: delivery from the worker to the sinks on the GUI thread, pausing,
// registration, held table events and destruction during a pass.

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "notification_test_support.h"
#include "services/notifications/NotificationKinds.h"

namespace {

using Zevaz::cc::CNotificationPump;
using Zevaz::cc::makeTableDialogKey;
using Zevaz::cdm::CNotification;

// A sink as the pump sees it: a Qt object with the slot, which records what it takes.
class RecordingSink : public QObject {
    Q_OBJECT

public:
    RecordingSink(CNotificationPump& pump, std::vector<std::pair<RecordingSink*, int>>* shared)
        : m_pump(pump), m_shared(shared) {}

    std::vector<std::uint32_t> objectIds;
    std::vector<int> kinds;
    int calls = 0;
    bool offGuiThread = false;

public slots:
    void handleCdmNotification() {
        ++calls;
        if (QThread::currentThread() != qApp->thread())
            offGuiThread = true;
        const auto notification = m_pump.takeNotification(this);
        if (!notification)
            return;
        kinds.push_back(notification->kind());
        objectIds.push_back(notification->objectId());
        if (m_shared)
            m_shared->emplace_back(this, static_cast<int>(notification->objectId()));
    }

private:
    CNotificationPump& m_pump;
    std::vector<std::pair<RecordingSink*, int>>* m_shared;
};

class Listener : public Zevaz::cc::INotificationListener {
public:
    explicit Listener(bool throws) : m_throws(throws) {}
    void onNotification(const CNotification*) override {
        ++count;
        if (!workerThread)
            workerThread = QThread::currentThread();
        if (m_throws)
            throw std::runtime_error("listener broke");
    }
    std::atomic<int> count{0};
    std::atomic<QThread*> workerThread{nullptr};

private:
    bool m_throws;
};

std::vector<std::uint32_t> range(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = from; i <= to; ++i)
        ids.push_back(i);
    return ids;
}

class PumpTest : public vztest::NotificationFixture {};

TEST_F(PumpTest, WorkerNotificationsReachEverySinkOnTheGuiThreadInPostingOrder) {
    std::vector<std::pair<RecordingSink*, int>> calls;
    RecordingSink first(*pump, &calls);
    RecordingSink second(*pump, &calls);
    const auto listenerOwned = std::make_shared<Listener>(false);
    Listener& listener = *listenerOwned;
    pump->addSink(&first);
    pump->addSink(&second);
    pump->addSink(&first);  // registered once
    pump->addListener(listenerOwned);

    // Posted while paused: they wait in the model's queue.
    for (std::uint32_t id = 1; id <= 50; ++id)
        post(Zevaz::cdm::ntTableUpdated, id);
    vztest::settle();
    EXPECT_TRUE(first.objectIds.empty());
    EXPECT_EQ(model->notificationQueue().size(), 50u);

    pump->resume();
    ASSERT_TRUE(vztest::processUntil([&] { return second.objectIds.size() == 50; }));
    vztest::settle();
    EXPECT_EQ(first.objectIds, range(1, 50));
    EXPECT_EQ(second.objectIds, range(1, 50));
    EXPECT_EQ(first.calls, 50);
    EXPECT_FALSE(first.offGuiThread);
    EXPECT_NE(listener.workerThread.load(), nullptr);
    EXPECT_NE(listener.workerThread.load(), qApp->thread());

    // Both sinks get a notification before either gets the next, lower address first.
    RecordingSink* low = &first < &second ? &first : &second;
    RecordingSink* high = low == &first ? &second : &first;
    ASSERT_EQ(calls.size(), 100u);
    for (std::size_t i = 0; i < calls.size(); i += 2) {
        EXPECT_EQ(calls[i], std::make_pair(low, static_cast<int>(i / 2 + 1)));
        EXPECT_EQ(calls[i + 1], std::make_pair(high, static_cast<int>(i / 2 + 1)));
    }
    pump->removeListener(&listener);
}

TEST_F(PumpTest, EachPauseNeedsItsResume) {
    RecordingSink sink(*pump, nullptr);
    pump->addSink(&sink);
    pump->resume();
    pump->resume();  // without a pause: no credit
    pump->pause();
    post(Zevaz::cdm::ntReady, 1);
    vztest::settle();
    EXPECT_TRUE(sink.objectIds.empty());
    pump->pause();
    pump->resume();
    vztest::settle();
    EXPECT_TRUE(sink.objectIds.empty());
    pump->resume();
    EXPECT_TRUE(vztest::processUntil([&] { return sink.objectIds.size() == 1; }));
}

TEST_F(PumpTest, RemovedOrDestroyedSinksAreDroppedWithTheirQueues) {
    RecordingSink kept(*pump, nullptr);
    auto removed = std::make_unique<RecordingSink>(*pump, nullptr);
    auto destroyed = std::make_unique<RecordingSink>(*pump, nullptr);
    pump->addSink(&kept);
    pump->addSink(removed.get());
    pump->addSink(destroyed.get());
    pump->resume();
    post(Zevaz::cdm::ntReady, 1);
    // The queued calls are posted; remove one sink before its calls run.
    ASSERT_TRUE(vztest::processUntil([&] { return model->notificationQueue().size() == 0; }));
    QThread::msleep(20);
    pump->removeSink(removed.get());
    destroyed.reset();  // without removeSink
    vztest::settle();
    EXPECT_EQ(kept.objectIds.size(), 1u);
    EXPECT_EQ(removed->calls, 1);
    EXPECT_TRUE(removed->objectIds.empty());  // its call found nothing

    post(Zevaz::cdm::ntReady, 2);
    ASSERT_TRUE(vztest::processUntil([&] { return kept.objectIds.size() == 2; }));
    vztest::settle();
    EXPECT_EQ(removed->calls, 1);
    EXPECT_EQ(pump->takeNotification(removed.get()), nullptr);
}

TEST_F(PumpTest, AThrowingListenerDoesNotStopDelivery) {
    RecordingSink sink(*pump, nullptr);
    const auto throwingOwned = std::make_shared<Listener>(true);
    const auto quietOwned = std::make_shared<Listener>(false);
    Listener& throwing = *throwingOwned;
    Listener& quiet = *quietOwned;
    pump->addSink(&sink);
    pump->addListener(throwingOwned);
    pump->addListener(quietOwned);
    pump->resume();
    post(Zevaz::cdm::ntReady, 7);
    post(Zevaz::cdm::ntReady, 8);
    ASSERT_TRUE(vztest::processUntil([&] { return sink.objectIds.size() == 2; }));
    EXPECT_EQ(throwing.count.load(), 2);
    EXPECT_EQ(quiet.count.load(), 2);
    pump->clear();
}

// A listener runs outside the registry: another thread registering meanwhile is not held up by it,
// and a listener that leaves (its owner letting it go) while a pass has it is kept alive.
TEST_F(PumpTest, ListenersRunOutsideTheRegistryAndStayAliveThroughTheirPass) {
    struct Waiting : Zevaz::cc::INotificationListener {
        CNotificationPump* pump = nullptr;
        std::weak_ptr<Listener> other;
        std::atomic<bool> registryFree{false};
        void onNotification(const CNotification*) override {
            // Another thread removes the other listener and drops the last reference to it.
            auto removal = std::async(std::launch::async, [this] {
                std::shared_ptr<Listener> held = other.lock();
                pump->removeListener(held.get());
            });
            registryFree = removal.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        }
    };
    RecordingSink sink(*pump, nullptr);
    auto waiting = std::make_shared<Waiting>();
    auto later = std::make_shared<Listener>(false);
    waiting->pump = pump.get();
    waiting->other = later;
    pump->addSink(&sink);
    pump->addListener(waiting);
    pump->addListener(later);
    const Listener* laterSeen = later.get();
    later.reset();  // the pump's is the last reference
    pump->resume();
    post(Zevaz::cdm::ntReady, 9);
    ASSERT_TRUE(vztest::processUntil([&] { return sink.objectIds.size() == 1; }));
    EXPECT_TRUE(waiting->registryFree.load());
    // Removed during the pass that had it: it heard that pass, then went.
    pump->removeListener(laterSeen);
    pump->removeListener(waiting.get());
}

TEST_F(PumpTest, TableEventsWaitForTheirWindowAndAreDroppedOnceItClosed) {
    RecordingSink sink(*pump, nullptr);
    pump->addSink(&sink);
    pump->resume();

    // No window yet: the event waits, later notifications pass it.
    model->postNotification(tableEvent(70312, 0, false));
    post(Zevaz::cdm::ntReady, 1);
    ASSERT_TRUE(vztest::processUntil([&] { return sink.kinds.size() == 1; }));
    vztest::settle();
    EXPECT_EQ(sink.kinds, std::vector<int>{Zevaz::cdm::ntReady});

    // The window opens: the held event comes before anything newer.
    pump->tableWindowOpened(makeTableDialogKey(70312, 0, false));
    post(Zevaz::cdm::ntReady, 2);
    ASSERT_TRUE(vztest::processUntil([&] { return sink.kinds.size() == 3; }));
    EXPECT_EQ(sink.kinds[1], Zevaz::cdm::ntMessage);
    EXPECT_EQ(sink.objectIds[2], 2u);

    // Closed: events for it are dropped.
    pump->tableWindowClosed(makeTableDialogKey(70312, 0, false));
    model->postNotification(tableEvent(70312, 0, false));
    vztest::settle();
    post(Zevaz::cdm::ntReady, 3);
    ASSERT_TRUE(vztest::processUntil([&] { return sink.kinds.size() == 4; }));
    vztest::settle();
    EXPECT_EQ(sink.kinds[3], Zevaz::cdm::ntReady);

    // Reopened: it receives them again.
    pump->tableWindowOpened(makeTableDialogKey(70312, 0, false));
    model->postNotification(tableEvent(70312, 0, false));
    ASSERT_TRUE(vztest::processUntil([&] { return sink.kinds.size() == 5; }));
    EXPECT_EQ(sink.kinds[4], Zevaz::cdm::ntMessage);
}

TEST_F(PumpTest, HeldEventsFollowTheWindowRules) {
    // The pump stays paused, so the worker's passes return at once and the steps are ours.
    struct Case {
        const char* name;
        bool fastFold;
        std::function<void(CNotificationPump&, Zevaz::cdm::CManualModelClock&)> after;
        bool released;
    };
    const std::vector<Case> cases = {
        {"never opened, within the time", false, [](auto&, auto& c) { c.advanceMs(10000); }, false},
        {"opened", false,
         [](auto& p, auto&) { p.tableWindowOpened(makeTableDialogKey(70312, 2, false)); }, true},
        {"fast-fold: another entry's window", true,
         [](auto& p, auto&) { p.tableWindowOpened(makeTableDialogKey(70312, 1, true)); }, false},
        {"fast-fold: its entry's window", true,
         [](auto& p, auto&) { p.tableWindowOpened(makeTableDialogKey(70312, 2, true)); }, true},
        {"opened and closed", false,
         [](auto& p, auto&) {
             p.tableWindowOpened(makeTableDialogKey(70312, 2, false));
             p.tableWindowClosed(makeTableDialogKey(70312, 2, false));
         },
         false},
    };
    for (const Case& c : cases) {
        CNotificationPump local(model.get(), true);  // paused: its own thread does nothing
        std::unique_ptr<CNotification> event = tableEvent(70312, 2, c.fastFold);
        ASSERT_TRUE(local.holdTableEvent(event)) << c.name;
        c.after(local, *clock);
        std::unique_ptr<CNotification> released = local.releaseHeldEvent();
        EXPECT_EQ(released != nullptr, c.released) << c.name;
    }

    // Waiting longer than the time-out: dropped, and a later open finds nothing.
    CNotificationPump local(model.get(), true);
    std::unique_ptr<CNotification> event = tableEvent(5, 0, false);
    ASSERT_TRUE(local.holdTableEvent(event));
    clock->advanceMs(11000);
    EXPECT_EQ(local.releaseHeldEvent(), nullptr);
    local.tableWindowOpened(makeTableDialogKey(5, 0, false));
    EXPECT_EQ(local.releaseHeldEvent(), nullptr);
    // Other messages are never held.
    auto plain = std::make_unique<CNotification>(Zevaz::cdm::ntMessage);
    EXPECT_FALSE(local.holdTableEvent(plain));
}

TEST_F(PumpTest, OpenWindowsAreNeverPrunedClosedOnesAre) {
    pump->tableWindowOpened("1_e");
    pump->tableWindowOpened("2_e");
    pump->tableWindowClosed("2_e");
    clock->advanceMs(700000);
    pump->tableWindowOpened("3_e");  // prunes
    EXPECT_TRUE(pump->isTableWindowOpened("1_e"));
    EXPECT_FALSE(pump->isTableWindowClosed("2_e"));
    EXPECT_FALSE(pump->isTableWindowOpened("2_e"));
    // Reopening takes a key out of the closed set.
    pump->tableWindowClosed("3_e");
    pump->tableWindowOpened("3_e");
    EXPECT_TRUE(pump->isTableWindowOpened("3_e"));
    EXPECT_FALSE(pump->isTableWindowClosed("3_e"));
}

TEST_F(PumpTest, DestructionWaitsForAPassInProgress) {
    class SlowListener : public Zevaz::cc::INotificationListener {
    public:
        void onNotification(const CNotification*) override {
            inPass = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            inPass = false;
        }
        std::atomic<bool> inPass{false};
    };
    const auto owned = std::make_shared<SlowListener>();
    SlowListener& listener = *owned;
    pump->addListener(owned);
    pump->resume();
    post(Zevaz::cdm::ntReady);
    ASSERT_TRUE(vztest::processUntil([&] { return listener.inPass.load(); }));
    pump.reset();
    EXPECT_FALSE(listener.inPass.load());
    // The model's passes go on without the pump; what is posted now stays queued.
    post(Zevaz::cdm::ntReady);
    vztest::settle();
    EXPECT_EQ(model->notificationQueue().size(), 1u);
}

TEST(NotificationKindNames, NamedKindsAndNumbers) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "ntUnknown"},
        {6, "ntReady"},
        {22, "22"},
        {37, "37"},
        {48, "48"},
        {97, "ntLast"},
        {98, "98"},
        {-1, "-1"},
        {53, "ntTournamentResultAfterLateRegistrationFinished"},
        {79, "ntCurrencyExchangeRatesUpdate"},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(std::string(Zevaz::cc::notificationTypeName(kind).c_str()), name) << kind;
}

}  // namespace

#include "notification_pump_test.moc"
