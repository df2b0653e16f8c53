// The insurance rules: the count-down, the odds text, the ladder of insurable amounts and
// the payout.

#include <gtest/gtest.h>

#include <vector>

#include "table/panels/money/InsuranceRules.h"

namespace vztest::insurancerules {

using namespace Zevaz::forms;

// The end is included when a step lands on it. step must be above zero, or the loop would not end.
std::vector<std::int64_t> steps(std::int64_t from, std::int64_t step, std::int64_t to) {
    std::vector<std::int64_t> out;
    for (std::int64_t a = from; a <= to; a += step)
        out.push_back(a);
    return out;
}

TEST(InsuranceRules, Ladder) {
    struct Case {
        const char* name;
        std::int64_t pot, max;
        double odds;
        std::size_t outs;
        std::int64_t unit;
        std::vector<std::int64_t> ladder;
    };
    // 123456 / 3.3 gives a cap of 37410. Nineteen steps of 1900 reach 36100 and a twentieth would
    // pass the cap, so the cap itself closes the ladder.
    std::vector<std::int64_t> fourth = steps(0, 1900, 36100);
    fourth.push_back(37410);
    // The cap is the smaller of max and pot / odds: 10000 / 4 = 2500 under a max of 3000, but 700
    // where max is 700. Without outs, known odds or a cap the ladder has no entries, not even 0.
    const Case cases[] = {
        {"pot 10000 at 4", 10000, 3000, 4, 3, 100, steps(0, 100, 2500)},
        {"cap on a step", 500, 1000, 2.5, 3, 100, {0, 100, 200}},
        {"small pot", 100, 1000, 2, 3, 100, {0, 10, 20, 30, 40, 50}},
        {"pot 123456 at 3.3", 123456, 50000, 3.3, 3, 100, fourth},
        {"max caps", 10000, 700, 4, 3, 100, {0, 100, 200, 300, 400, 500, 600, 700}},
        {"no outs", 10000, 3000, 4, 0, 100, {}},
        {"odds 0", 10000, 3000, 0, 2, 100, {}},
        {"odds unknown", 10000, 3000, -1, 2, 100, {}},
        {"cap 0", 10000, 0, 4, 2, 100, {}},
        {"precision 0, cap 1", 2, 1000, 2, 1, 1, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insuranceLadder(c.pot, c.max, c.odds, c.outs, c.unit), c.ladder) << c.name;
    // A huge cap still gives a bounded ladder that ends on the cap.
    const std::int64_t big = std::int64_t{1} << 60;
    const auto ladder = insuranceLadder(big, big, 1, 1, 1);
    EXPECT_LE(ladder.size(), kMaxLadderEntries);
    // 2 to the power 60 is exact in single precision, so the cast changes nothing here.
    EXPECT_EQ(ladder.back(), static_cast<std::int64_t>(static_cast<float>(big)));
}

TEST(InsuranceRules, CountdownPayoutAndTexts) {
    EXPECT_EQ(insuranceCountdown(insuranceTimeLeft(1000, 1000, 30)), 30);
    // 1.5 of 30 seconds gone leaves 28.5, cut to 28.
    EXPECT_EQ(insuranceCountdown(insuranceTimeLeft(1000, 2500, 30)), 28);
    EXPECT_EQ(insuranceCountdown(insuranceTimeLeft(1000, 31000, 30)), 0);
    EXPECT_EQ(insuranceCountdown(insuranceTimeLeft(1000, 99000, 30)), 0);  // never negative

    EXPECT_EQ(insurancePayout(1000, 3.5), 3500);
    EXPECT_EQ(insurancePayout(16777217, 1), 16777217);  // exact beyond single precision
    EXPECT_EQ(insurancePayout(1000, 0), 0);
    // Odds of -1 mean unknown and must pay nothing, not a negative amount.
    EXPECT_EQ(insurancePayout(1000, -1), 0);

    const struct {
        double odds;
        const char* text;
    } texts[] = {{1.5, "1.5"}, {30, "30"}, {0, "0"}, {-1, "-1"}, {3.3333333, "3.33333"}};
    for (const auto& t : texts)
        EXPECT_EQ(insuranceOddsText(t.odds), t.text);
    // 66.67 percent is rounded to a whole number, not cut to 66.
    EXPECT_EQ(insuranceWinPercent(0.6667f), 67.0f);
}

}  // namespace vztest::insurancerules
