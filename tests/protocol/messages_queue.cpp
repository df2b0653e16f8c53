#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "protocol/messages/Message.h"
#include "protocol/messages/MessageDescriptor.h"
#include "protocol/messages/MessageQueue.h"

using namespace Zevaz;
using namespace std::chrono_literals;

namespace {

// Waits that must end early: long enough never to run out on a loaded machine.
constexpr auto kLongWait = 30s;

class MessageQueueTest : public ::testing::Test {
protected:
    std::unique_ptr<CMessage> message(std::uint32_t id) {
        return CMessage::make(&ping, nullptr, id);
    }
    CMessageDescriptor ping{8, "Ping"};
    CMessageQueue queue;
};

}  // namespace

TEST_F(MessageQueueTest, WaitingPopTimesOutOnAnEmptyQueue) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(queue.waitPopFront(5ms), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
    // A message already there is taken at once.
    queue.pushBack(message(1));
    auto got = queue.waitPopFront(kLongWait);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->id(), 1u);
}

TEST_F(MessageQueueTest, WaitingPopIsWokenByAPush) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CMessage> got;
    std::thread consumer([&] { got = queue.waitPopFront(kLongWait); });
    std::this_thread::sleep_for(2ms);  // most likely waiting by now; either order must work
    EXPECT_TRUE(queue.pushBack(message(7)));
    consumer.join();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->id(), 7u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLongWait / 2);
    EXPECT_TRUE(queue.isEmpty());
}

// Closing wakes every waiter; what was queued before can still be taken, anything pushed
// afterwards is refused and says so.
TEST_F(MessageQueueTest, CloseWakesWaitersAndRefusesPushes) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (!queue.waitPopFront(kLongWait))
                ++woken;
        });
    }
    std::this_thread::sleep_for(2ms);
    queue.close();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLongWait / 2);
    EXPECT_TRUE(queue.isClosed());

    EXPECT_FALSE(queue.pushBack(message(1)));
    EXPECT_FALSE(queue.pushFront(message(2)));
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.waitPopFront(kLongWait), nullptr);  // closed and empty: at once

    CMessageQueue draining;
    draining.pushBack(message(3));
    draining.close();
    auto left = draining.waitPopFront(kLongWait);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->id(), 3u);
    EXPECT_EQ(draining.popFront(), nullptr);
}

// Producers push from several threads while consumers wait and pop; once the producers are
// done the queue is closed and the consumers drain it. Every message arrives exactly once and
// each producer's messages in the order it pushed them.
TEST_F(MessageQueueTest, ManyProducersAndConsumers) {
    constexpr std::uint32_t kProducers = 4;
    constexpr std::uint32_t kConsumers = 4;
    constexpr std::uint32_t kEach = 500;
    std::vector<std::vector<std::uint32_t>> received(kConsumers);
    std::vector<std::thread> threads;
    for (std::uint32_t c = 0; c < kConsumers; ++c) {
        threads.emplace_back([&, c] {
            while (auto m = queue.waitPopFront(kLongWait))
                received[c].push_back(m->id());
        });
    }
    std::vector<std::thread> producers;
    for (std::uint32_t p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (std::uint32_t i = 0; i < kEach; ++i)
                EXPECT_TRUE(queue.pushBack(message(p * kEach + i + 1)));
        });
    }
    for (auto& producer : producers)
        producer.join();
    queue.close();
    for (auto& consumer : threads)
        consumer.join();

    std::vector<std::uint32_t> all;
    for (const auto& list : received) {
        // One producer's ids rise; a consumer sees them in that order.
        for (std::uint32_t p = 0; p < kProducers; ++p) {
            std::vector<std::uint32_t> mine;
            std::copy_if(list.begin(), list.end(), std::back_inserter(mine),
                         [&](std::uint32_t id) { return (id - 1) / kEach == p; });
            EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
        }
        all.insert(all.end(), list.begin(), list.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), kProducers * kEach);
    for (std::uint32_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], i + 1);
    EXPECT_TRUE(queue.isEmpty());
}
