/*
 * Exercises a table of timers keyed by id, and single timer entries that report to an owner. A
 * started entry gets its timeout from Qt's event loop and passes it to the owner's onTimer; the
 * holder's base handler then ends single-shot entries and keeps repeating ones. Ticks arrive only
 * while the event loop runs, so the tests wait through QTest instead of sleeping. An interval of
 * 100000 ms is used for timers that must not fire during a test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "controls/timers/QtCustomTimer.h"
#include "controls/timers/Timers.h"

using namespace Zevaz::scl;

namespace {

// A holder whose reaction to each tick is set by the test.
class Holder : public CTimersHolder {
public:
    // The tick is counted before anything else can happen to the timer. A hook replaces the base
    // handler, so a single-shot timer is not ended unless the hook sees to it. Nothing may touch
    // members after the hook returns, because it may have deleted this holder.
    void onTimer(CTimer* timer) override {
        ++ticks[timer->id()];
        if (onTick) {
            onTick(timer);
            return;
        }
        CTimersHolder::onTimer(timer);
    }
    void onTimerDestroyed(CTimer* timer) override {
        ++ended;
        CTimersHolder::onTimerDestroyed(timer);
    }
    std::map<int, int> ticks;
    int ended = 0;
    std::function<void(CTimer*)> onTick;
};

// Keeps the event loop running until the condition holds, and returns false once ms milliseconds
// have passed without it.
bool waitFor(const std::function<bool()>& done, int ms = 2000) {
    return QTest::qWaitFor(done, ms);
}

TEST(TimersHolderTest, SingleShotEndsAfterItsTick) {
    Holder holder;
    holder.setTimer(1, 1, false);
    ASSERT_TRUE(waitFor([&] { return holder.ticks[1] == 1; }));
    EXPECT_EQ(holder.findTimer(1), nullptr);
    EXPECT_EQ(holder.ended, 1);
}

TEST(TimersHolderTest, SetTimerReplacesTheRunningOne) {
    Holder holder;
    CTimer* first = holder.setTimer(1, 100000, true);
    CTimer* second = holder.setTimer(1, 1, true);
    EXPECT_EQ(holder.ended, 1);  // the first one ended before the second started
    EXPECT_EQ(holder.findTimer(1), second);
    (void)first;
    // A second tick proves that the base handler did not end the timer after the first.
    ASSERT_TRUE(waitFor([&] { return holder.ticks[1] >= 2; }));
    EXPECT_EQ(holder.findTimer(1), second);  // repeating timers stay
}

TEST(TimersHolderTest, KillUnknownIdDoesNothing) {
    Holder holder;
    holder.killTimer(7);
    EXPECT_EQ(holder.ended, 0);
}

// Killing (or replacing) a timer from its own tick, then calling the base handler
// with the same pointer, must not touch freed memory (run under ASan).
TEST(TimersHolderTest, KillInsideOwnTickThenBaseHandler) {
    Holder holder;
    // The entry being killed is the one whose tick is still on the stack, so its pointer has to
    // stay usable until the tick returns. The new entry is single-shot on purpose: a base handler
    // that looked only at the id would take it for the one that ticked and end it.
    holder.onTick = [&holder](CTimer* timer) {
        holder.killTimer(1);
        EXPECT_EQ(holder.findTimer(1), nullptr);
        holder.setTimer(1, 100000, false);  // a new entry under the same id
        holder.CTimersHolder::onTimer(timer);
        EXPECT_NE(holder.findTimer(1), nullptr);  // the new one is not killed
    };
    holder.setTimer(1, 1, true);
    ASSERT_TRUE(waitFor([&] { return holder.ticks[1] == 1; }));
    // A leftover 1 ms repeating timer would tick again within this wait.
    QTest::qWait(20);
    EXPECT_EQ(holder.ticks[1], 1);
}

TEST(TimersHolderTest, OwnerDestroyedInsideItsOwnTick) {
    auto* holder = new Holder();
    bool fired = false;
    holder->onTick = [&holder, &fired](CTimer*) {
        // The lambda dies with the holder: take what it needs first.
        Holder*& owner = holder;
        bool& flag = fired;
        Holder* doomed = owner;
        // The test's own pointer is cleared before the delete, which also destroys the running
        // lambda; after that no capture may be used.
        owner = nullptr;
        flag = true;
        delete doomed;
    };
    holder->setTimer(1, 1, true);
    // A second timer is due at about the same time, so one of its ticks may be pending when the
    // holder goes.
    holder->setTimer(2, 1, true);
    ASSERT_TRUE(waitFor([&] { return fired; }));
    QTest::qWait(20);
    EXPECT_EQ(holder, nullptr);
}

TEST(TimersHolderTest, DestroyedHolderGetsNoMoreTicks) {
    int ticks = 0;
    {
        Holder holder;
        // The counter lives outside the block, so a late tick could still be counted after the
        // holder is gone.
        holder.onTick = [&ticks](CTimer*) { ++ticks; };
        holder.setTimer(1, 1, true);
        holder.setTimer(2, 5, false);
        ASSERT_TRUE(waitFor([&] { return ticks > 0; }));
    }
    const int seen = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, seen);
}

TEST(TimersHolderTest, PauseAndResumeKeepTheTable) {
    Holder holder;
    holder.setTimer(1, 1, true);
    holder.pauseTimers();
    // A paused timer no longer counts down but keeps its entry: isActive() turns false while
    // isRunning() stays true.
    EXPECT_FALSE(holder.findTimer(1)->isActive());
    EXPECT_TRUE(holder.findTimer(1)->isRunning());
    holder.resumeTimers();
    EXPECT_TRUE(holder.findTimer(1)->isActive());
}

// Only counts and never kills, so the tests below see what an entry does without a holder's help.
class CountingOwner : public ITimerEvents {
public:
    void onTimer(CTimer*) override { ++ticks; }
    void onTimerDestroyed(CTimer*) override { ++ended; }
    int ticks = 0;
    int ended = 0;
};

TEST(TimerEntryTest, LifecycleNotifiesOncePerQtTimer) {
    // The owner is declared outside the block because the timer's destructor still calls it.
    CountingOwner owner;
    {
        CTimer timer(&owner, 3);
        timer.kill();  // idle: nobody hears of it
        EXPECT_EQ(owner.ended, 0);
        timer.start(100000, true);
        timer.start(100000, true);  // replaces the Qt timer
        EXPECT_EQ(owner.ended, 1);
        // Stopping and resuming report no end. The total of 2 comes from the replaced Qt timer and
        // the destructor.
        timer.stop();
        EXPECT_FALSE(timer.isActive());
        timer.resume();
        EXPECT_TRUE(timer.isActive());
        timer.resume();
        EXPECT_TRUE(timer.isActive());
    }
    EXPECT_EQ(owner.ended, 2);  // the destructor killed the running one
}

TEST(TimerEntryTest, SingleShotStaysRunningUntilKilled) {
    CountingOwner owner;
    CTimer timer(&owner, 1);
    timer.start(1, false);
    ASSERT_TRUE(waitFor([&] { return owner.ticks == 1; }));
    // After its only tick the entry is inactive but still running, since ending it is left to the
    // owner.
    EXPECT_TRUE(timer.isRunning());
    EXPECT_FALSE(timer.isActive());
    QTest::qWait(10);
    EXPECT_EQ(owner.ticks, 1);
}

TEST(TimerEntryTest, QueuedTimeoutAfterShutdownIsDropped) {
    CountingOwner owner;
    CTimer timer(&owner, 1);
    // A zero interval is due on each pass of the event loop, which makes a timeout around the
    // moment of the kill likely.
    timer.start(0, true);
    QTest::qWait(5);
    const int before = owner.ticks;
    timer.kill();
    QCoreApplication::processEvents();
    QTest::qWait(5);
    EXPECT_EQ(owner.ticks, before);
    EXPECT_FALSE(timer.isRunning());
}

}  // namespace
