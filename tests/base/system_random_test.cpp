#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "base/system/Random.h"

namespace kel::base::system {
namespace {

TEST(Random, RangeIsInclusiveAndDegenerateRangesGiveTheUpperEnd) {
    seedRandom(1);
    double low = 10.0;
    double high = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double v = randomInRange(0.0, 1.0);
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 1.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
    EXPECT_DOUBLE_EQ(randomInRange(3.0, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(randomInRange(4.0, -2.0), -2.0);
}

TEST(Random, SameSeedSameDrawsAcrossThreads) {
    auto draws = [] {
        std::vector<double> values;
        for (int i = 0; i < 100; ++i)
            values.push_back(randomInRange(0.0, 100.0));
        return values;
    };
    seedRandom(5);
    const auto first = draws();
    seedRandom(5);
    EXPECT_EQ(draws(), first);

    // Draws from several threads at once stay in range (the generator is shared under a lock).
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 5000; ++i) {
                const double v = randomInRange(-1.0, 1.0);
                if (v < -1.0 || v > 1.0)
                    ADD_FAILURE() << v;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace
}  // namespace kel::base::system
