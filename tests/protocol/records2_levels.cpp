// Level tables: the built-in table, lookups by name and index, and computed levels.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/text/Exceptions.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol_test_util.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;

CTournamentInfoEx computed(std::int64_t first, std::uint32_t growth, std::int64_t chips,
                           std::uint32_t entrants) {
    CTournamentInfoEx t;
    t.TT = 'S';
    t.numRegistered = entrants;
    t.startFunds = chips;
    t.levelsFirstValue = first;
    t.levelsGrowthFactor = growth;
    return t;
}

TEST(Records2Levels, BuiltInTableWireFormAndDump) {
    const CLevelsConfig config;
    COutStream out;
    config.write(out);
    const std::string bytes = out.bytes();
    EXPECT_EQ(vztest::toHex(bytes.substr(0, 15)), "01 00 00 00 07 00 44 65 66 61 75 6C 74 1F 00");
    EXPECT_EQ(config.size(), bytes.size());
    EXPECT_EQ(config.toString(), CStringUtf8("CLevelsConfig( numberOfLevelTables=1)"));

    CLevelsConfig back;
    back.tables.clear();
    CInStream in(bytes);
    back.read(in);
    EXPECT_EQ(back, config);
}

TEST(Records2Levels, TableLookups) {
    const CLevelsConfig config;
    CTournamentInfoEx t;
    const struct {
        const char* table;
        std::uint32_t index;
        std::int64_t smallBlind, ante;
    } cases[] = {{"Default", 0, 100, 0},
                 {"Default", 5, 1000, 100},
                 {"Default", 40, 100000000, 10000000},
                 {"Unknown", 0, 100, 0}};
    for (const auto& c : cases) {
        t.levelTableName = c.table;
        const LevelStakes s = config.levelStakes(c.index, t);
        EXPECT_EQ(s.smallBlind, c.smallBlind) << c.table << " " << c.index;
        EXPECT_EQ(s.ante, c.ante);
    }
    t.levelTableName = "Default";
    EXPECT_EQ(config.levelCount(t), 31u);
}

TEST(Records2Levels, NoTableAtAllRaisesNamingTheDefault) {
    CLevelsConfig config;
    COutStream out;
    out.putLE<std::uint32_t>(0);
    const std::string body = out.bytes();
    CInStream in(body);
    config.read(in);
    CTournamentInfoEx t;
    t.levelTableName = "Turbo";
    try {
        config.levelStakes(0, t);
        FAIL() << "no exception";
    } catch (const kel::base::ELogicError& e) {
        EXPECT_STREQ(e.what(),
                     "CLevelsConfig::levelStakes: No level table with the name 'Default' has "
                     "been found.");
    }
    EXPECT_EQ(config.levelCount(t), 0u);
}

TEST(Records2Levels, ComputedLevels) {
    const CLevelsConfig config;
    const CTournamentInfoEx t = computed(10, 2, 10, 10);  // limit 100
    EXPECT_EQ(config.levelCount(t), 5u);
    const std::int64_t expected[] = {5, 10, 20, 40, 80};
    for (std::uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(config.levelStakes(k, t).smallBlind, expected[k]);
        EXPECT_EQ(config.levelStakes(k, t).ante, 0);
    }
    EXPECT_EQ(config.levelStakes(9, t).smallBlind, 80);
    EXPECT_EQ(config.levels(t).size(), 5u);

    // Growth 1 or a first value at the limit: no levels, but level 0 still has stakes.
    for (const CTournamentInfoEx& none : {computed(10, 1, 10, 10), computed(100, 2, 10, 10)}) {
        EXPECT_EQ(config.levelCount(none), 0u);
        EXPECT_EQ(config.levelStakes(7, none).smallBlind, none.levelsFirstValue / 2);
        EXPECT_EQ(config.levels(none).size(), 1u);
    }
}

TEST(Records2Levels, ComputedLevelsStopAtTheCapAndOnOverflow) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t first;
        std::uint32_t growth;
        std::int64_t limit;
        std::uint32_t count;
    } cases[] = {
        // The product leaves the 64-bit range before reaching the limit: that level is the last.
        {1, 0xFFFFFFFFu, kMax, 3},
        {3, 3, kMax, 40},
        {1, 2, kMax, 64},
        {1, 2, 1LL << 40, 41},
    };
    for (const auto& c : cases) {
        const std::uint32_t n = CLevelsConfig::computedLevelCount(c.first, c.growth, c.limit);
        EXPECT_EQ(n, c.count) << c.first << " x " << c.growth;
        EXPECT_LE(n, CLevelsConfig::kMaxComputedLevels);
        // The stakes of the last level stay within range.
        const LevelStakes last = CLevelsConfig::computedLevelStakes(n, c.first, c.growth, c.limit);
        EXPECT_GT(last.smallBlind, 0);
    }
}

TEST(Records2Levels, LevelCountsBeyondTheBodyAreRefused) {
    COutStream out;
    out.putLE<std::uint32_t>(1);
    out.putLE<std::uint16_t>(0);
    out.putLE<std::uint32_t>(0x7FFFFFFFu);
    CLevelsConfig config;
    const std::string body = out.bytes();
    CInStream in(body);
    EXPECT_THROW(config.read(in), kel::base::ELogicError);
    EXPECT_EQ(config, CLevelsConfig());
}

}  // namespace
