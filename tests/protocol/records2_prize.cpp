// Prize tables: the built-in table, paid places and prizes, table validation on read, and the
// prize rules of ticket and fifty-fifty tournaments.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"
#include "protocol_test_util.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;

CTournamentInfoEx tournament(char distribution, std::uint32_t registered) {
    CTournamentInfoEx t;
    t.prizeDistribution = distribution;
    t.numRegistered = registered;
    t.TT = 'S';
    return t;
}

using vztest::bytesOf;

TEST(Records2Prize, PaidPlacesOfTheDefaultTable) {
    const CPrizeConfig config;
    const CTournamentInfoEx t = tournament('T', 0);
    const struct {
        std::uint32_t entrants;
        std::uint32_t places;
    } cases[] = {{2, 1}, {5, 2}, {9, 4}, {25, 6}, {100, 10}, {150, 20}, {1000, 90}, {5000, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(config.prizePlaces(t, c.entrants), c.places) << c.entrants << " entrants";
}

TEST(Records2Prize, PaidPlacesByDistributionLetter) {
    const CPrizeConfig config;
    const struct {
        char letter;
        std::uint32_t entrants;
        std::uint32_t places;
    } cases[] = {{'D', 9, 4}, {'F', 10, 5}, {'S', 2, 2}, {'S', 9, 3}, {'W', 100, 1}, {'Q', 100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(config.prizePlaces(tournament(c.letter, 0), c.entrants), c.places) << c.letter;
}

TEST(Records2Prize, EveryColumnOfTheDefaultTableSumsToOne) {
    const CPrizeConfig config;
    const CTournamentInfoEx t = tournament('T', 0);
    const PrizeTable table = config.prizeTable("Default");
    ASSERT_EQ(table.sizeRanges.size(), 15u);
    ASSERT_EQ(table.placeRanges.size(), 21u);
    for (std::size_t s = 0; s < table.sizeRanges.size(); ++s) {
        SCOPED_TRACE(s);
        double sum = 0;
        for (std::size_t p = 0; p < table.placeRanges.size(); ++p) {
            const auto& r = table.placeRanges[p];
            const double places = r.to == PrizeRange::kOpenEnd ? 1.0 : r.to - r.from + 1.0;
            sum += places * table.shares[s][p];
        }
        EXPECT_NEAR(sum, 1.0, 1e-9);
        EXPECT_EQ(config.totalShare(t, table.sizeRanges[s].from), 1.0);
        EXPECT_TRUE(config.isFullyDistributed(t, table.sizeRanges[s].to));
    }
}

TEST(Records2Prize, AverageShareAndTablePrize) {
    const CPrizeConfig config;
    CTournamentInfoEx t = tournament('T', 150);
    EXPECT_DOUBLE_EQ(config.averageShare(t, 10, 14, 150), 0.012);
    // An open range of zero shares ends the walk at once.
    EXPECT_DOUBLE_EQ(config.averageShare(t, 150, 0xFFFFFFFEu, 150), 0.0);
    EXPECT_EQ(config.averageShare(t, 5, 4, 150), 0.0);
    double share = -1;
    EXPECT_EQ(config.mainPrize(t, PrizeOptions(), 100000, 10, 14, share, 0, {}), 1200);
    EXPECT_DOUBLE_EQ(share, 0.012);
}

TEST(Records2Prize, SimpleAndSpinDistributions) {
    const CPrizeConfig config;
    CTournamentInfoEx t = tournament('S', 0);
    t.buyIn = 100;
    const struct {
        std::uint32_t entrants, first, last;
        std::int64_t prize;
    } simple[] = {{3, 0, 0, 900}, {3, 1, 1, 100}, {5, 0, 0, 700}, {5, 1, 1, 200},
                  {5, 2, 2, 100}, {5, 0, 1, 900}, {5, 0, 3, 0},   {0, 0, 0, 0}};
    for (const auto& c : simple) {
        t.numRegistered = c.entrants;
        EXPECT_EQ(config.mainPrize(t, PrizeOptions(), 1000, c.first, c.last), c.prize)
            << c.entrants << ": " << c.first << "-" << c.last;
    }

    CTournamentInfoEx spin = tournament('P', 0);
    spin.spinTotalPrizeAmount = 1200;
    PrizeOptions split;
    split.splitSpinPrize = true;
    const struct {
        bool split;
        std::uint32_t first, last;
        std::int64_t prize;
    } spins[] = {{true, 0, 0, 1000}, {true, 1, 1, 100}, {true, 2, 2, 100},   {true, 0, 1, 1100},
                 {true, 0, 2, 1200}, {true, 3, 3, 0},   {false, 0, 0, 1200}, {false, 1, 1, 0}};
    for (const auto& c : spins) {
        EXPECT_EQ(config.mainPrize(spin, c.split ? split : PrizeOptions(), c.first, c.last),
                  c.prize);
    }
}

TEST(Records2Prize, SpreadDifferenceStaysCappedAndFast) {
    EXPECT_EQ(CPrizeConfig::spreadDifference({10, 10, 10}, 35, 100),
              (std::vector<std::int64_t>{12, 12, 11}));
    EXPECT_EQ(CPrizeConfig::spreadDifference({10, 10}, 15, 100), (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(CPrizeConfig::spreadDifference({0, 0}, 1000, 3), (std::vector<std::int64_t>{2, 1}));
    EXPECT_TRUE(CPrizeConfig::spreadDifference({}, 5, 5).empty());
    // A difference of 10^15 spread over two places is one step each way, not 10^15 steps.
    const auto big = CPrizeConfig::spreadDifference({0, 0}, 1000000000000000, 1000000000000000);
    EXPECT_EQ(big, (std::vector<std::int64_t>{500000000000000, 500000000000000}));
}

TEST(Records2Prize, PrizeListOfAnEmptyOrOpenRangeIsBounded) {
    const CPrizeConfig config;
    CTournamentInfoEx t = tournament('T', 2000);
    std::vector<std::int64_t> list;
    config.mainPrizeList(list, t, PrizeOptions(), 100000, 100000, 0, 5, 4, 0, {});
    EXPECT_TRUE(list.empty());
    config.mainPrizeList(list, t, PrizeOptions(), 100000, 100000, 0, 150, PrizeRange::kOpenEnd, 0,
                         {});
    EXPECT_EQ(list.size(), CPrizeConfig::kMaxPrizeListLength);
}

// A prize config holding one table of the given shape, as the server would send it.
std::string tableBody(std::uint32_t places, std::uint32_t sizes, std::uint32_t rows,
                      std::uint32_t valuesPerRow) {
    COutStream out;
    out.putLE<std::uint32_t>(1);
    out.putLE<std::uint16_t>(1);
    out.putByte('X');
    out.putLE<std::uint32_t>(places);
    for (std::uint32_t i = 0; i < places; ++i) {
        out.putLE<std::uint32_t>(i);
        out.putLE<std::uint32_t>(i);
    }
    out.putLE<std::uint32_t>(sizes);
    for (std::uint32_t i = 0; i < sizes; ++i) {
        out.putLE<std::uint32_t>(i * 10);
        out.putLE<std::uint32_t>(i * 10 + 9);
    }
    out.putLE<std::uint32_t>(rows);
    for (std::uint32_t r = 0; r < rows; ++r) {
        out.putLE<std::uint32_t>(valuesPerRow);
        for (std::uint32_t v = 0; v < valuesPerRow; ++v)
            out.putLE<std::uint64_t>(0x3FE0000000000000ull);  // 0.5
    }
    return out.bytes();
}

TEST(Records2Prize, ReadRefusesTablesWithMissingRowsOrValues) {
    const struct {
        const char* name;
        std::uint32_t places, sizes, rows, values;
        bool accepted;
    } cases[] = {
        {"complete", 2, 2, 2, 2, true},        {"row missing", 2, 2, 1, 2, false},
        {"row too many", 2, 2, 3, 2, false},   {"value missing", 2, 2, 2, 1, false},
        {"value too many", 2, 2, 2, 3, false}, {"empty table", 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPrizeConfig config;
        const std::string body = tableBody(c.places, c.sizes, c.rows, c.values);
        CInStream in(body);
        if (c.accepted) {
            config.read(in);
            EXPECT_TRUE(config.hasTable("X"));
            EXPECT_FALSE(config.hasTable("Default"));
        } else {
            EXPECT_THROW(config.read(in), kel::base::ELogicError);
            // Nothing of a refused body is taken over.
            EXPECT_EQ(config, CPrizeConfig());
        }
    }
}

TEST(Records2Prize, CountsBeyondTheBodyAreRefusedBeforeAllocating) {
    COutStream out;
    out.putLE<std::uint32_t>(0xFFFFFFFFu);
    CPrizeConfig config;
    const std::string countBody = out.bytes();
    CInStream in(countBody);
    EXPECT_THROW(config.read(in), kel::base::ELogicError);

    const std::string body = tableBody(0, 0, 0, 0);
    std::string huge = body.substr(0, 7);
    huge += std::string("\xFF\xFF\xFF\x0F", 4);  // place ranges
    CInStream in2(huge);
    EXPECT_THROW(config.read(in2), kel::base::ELogicError);
}

TEST(Records2Prize, LookupsOutsideTheTableGiveDefinedResults) {
    CPrizeConfig config;
    const std::string body = tableBody(0, 0, 0, 0);
    CInStream in(body);
    config.read(in);
    CTournamentInfoEx t = tournament('T', 50);
    t.prizeTableName = "X";
    double share = -1;
    EXPECT_EQ(config.prizePlaces(t, 50), 0u);
    EXPECT_EQ(config.averageShare(t, 0, 9, 50), 0.0);
    EXPECT_EQ(config.totalShare(t, 50), 0.0);
    EXPECT_EQ(config.mainPrize(t, PrizeOptions(), 1000, 0, 0, share, 0, {}), 0);
    EXPECT_EQ(config.entrantsForPaidPlaces(t, 3), 1u);
    EXPECT_TRUE(config.placeShares(t, 50).empty());

    // A name the record does not hold falls back to "Default", then to an empty table.
    const CPrizeConfig builtIn;
    t.prizeTableName = "Nope";
    EXPECT_EQ(builtIn.prizePlaces(t, 9), 4u);
    EXPECT_EQ(config.prizeTable("Nope"), PrizeTable());
}

TEST(Records2Prize, RepeatedTableNameKeepsTheFirstAndWritesWhatItCounts) {
    std::string body = tableBody(1, 1, 1, 1);
    std::string twice = body;
    twice[0] = 2;
    twice += body.substr(4);
    CPrizeConfig config;
    CInStream in(twice);
    config.read(in);
    EXPECT_EQ(config.names.size(), 1u);
    const std::string written = bytesOf(config);
    EXPECT_EQ(written, body);
    EXPECT_EQ(config.size(), written.size());
}

TEST(Records2Prize, SizeAndDumpOfTheRecord) {
    CPrizeConfig config;
    EXPECT_EQ(config.toString(), CStringUtf8("CPrizeConfig(Default placeRanges=21, sizeRanges15)"));
    config.names.clear();
    EXPECT_EQ(config.size(), 4u);
}

TEST(Records2Prize, FuturePrizeDistribution) {
    const CPrizeConfig config;
    std::vector<CTournamentFuturePrizeDistribution> rows;
    config.futurePrizeDistribution(tournament('T', 0), rows);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].playersFrom, 0u);
    EXPECT_EQ(rows[0].playersTo, 3u);
    EXPECT_EQ(rows[0].numPrizePlaces, 1u);
    EXPECT_EQ(rows[14].playersFrom, 1501u);
    EXPECT_EQ(rows[14].numTicketPlacesTo, 0xFFFFFFFFu);

    config.futurePrizeDistribution(tournament('W', 0), rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].playersTo, 0xFFFFFFFFu);
    EXPECT_EQ(rows[0].numPrizePlaces, 1u);
    config.futurePrizeDistribution(tournament('F', 0), rows);
    EXPECT_TRUE(rows.empty());
}

TEST(Records2PrizeRules, TicketPlacesAndRangeAmounts) {
    CTournamentInfoEx t;
    const struct {
        char letter;
        std::uint32_t quantity, registered;
        std::int64_t pool, price;
        std::uint32_t places;
    } cases[] = {{'F', 5, 0, 0, 0, 5},    {'P', 10, 25, 0, 0, 3},   {'T', 0, 0, 1000, 300, 3},
                 {'T', 0, 0, 1000, 0, 0}, {'G', 0, 0, 1000, -5, 0}, {'X', 9, 9, 1000, 1, 0}};
    for (const auto& c : cases) {
        t.ticketDistribution = c.letter;
        t.ticketQuantity = c.quantity;
        t.numRegistered = c.registered;
        t.guaranteedPrizePool = c.pool;
        t.ticketPrice = c.price;
        EXPECT_EQ(ticketPlaces(t), c.places) << c.letter;
    }

    t.ticketDistribution = 'T';
    t.guaranteedPrizePool = 1000;
    t.ticketPrice = 300;
    EXPECT_EQ(ticketRangeAmount(t, 3, 3), 100);
    EXPECT_EQ(ticketRangeAmount(t, 2, 4), 133);
    EXPECT_EQ(ticketRangeAmount(t, 4, 6), 0);
    EXPECT_EQ(ticketRangeAmountWithRest(t, 3, 3), 100);
}

TEST(Records2PrizeRules, FiftyFiftyPrizePerHundredChips) {
    CTournamentInfoEx t;
    t.prizeDistribution = 'F';
    t.maxPl = 10;
    t.startFunds = 1500;
    t.virtualPrizePool = 10000;
    EXPECT_EQ(computeFiftyFiftyPrizePer100Chips(t, 0), 3333);
    EXPECT_EQ(computeFiftyFiftyPrizePer100Chips(t, 4), 3333);
    EXPECT_EQ(computeFiftyFiftyPrizePer100Chips(t, 5), 0);
    t.startFunds = 0;
    EXPECT_EQ(computeFiftyFiftyPrizePer100Chips(t, 0), 0);
}

TEST(Records2PrizeRules, BuiltDistributionPaysThePoolAndSortsRows) {
    const CPrizeConfig config;
    CTournamentInfoEx t = tournament('T', 9);
    t.virtualPrizePool = 1001;
    PrizeRows rows;
    buildPrizeDistribution(config, t, PrizeOptions(), rows);
    ASSERT_EQ(rows.size(), 4u);
    std::int64_t total = 0;
    for (const auto& r : rows)
        total += r.mainPrizeAmount * (r.placeTo - r.placeFrom + 1);
    // 460.46 + 290.29 + 160.16 + 90.09 rounds to 1000; the rest goes to the winner.
    EXPECT_EQ(total, 1001);
    EXPECT_EQ(rows[0].mainPrizeAmount, 461);
    EXPECT_EQ(rows[0].mainPrizePercent, CStringUtf8("46.0"));

    PrizeRows unsorted(2);
    unsorted[0].placeFrom = 1;
    unsorted[0].placeTo = 2;
    unsorted[1].placeFrom = 1;
    unsorted[1].mainPrizeAmount = 5;
    unsorted.emplace_back();
    sortPrizeRows(unsorted);
    EXPECT_EQ(unsorted[0].placeFrom, 0u);
    EXPECT_EQ(unsorted[1].mainPrizeAmount, 5);
}

TEST(Records2PrizeRules, PrizeRowWireFormAndDump) {
    CTournamentPrizeDistribution row;
    EXPECT_EQ(vztest::toHex(bytesOf(row)), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    std::string bytes = bytesOf(row);
    bytes[14] = 2;  // satellite flag
    CInStream in(bytes);
    row.read(in);
    EXPECT_TRUE(row.satteliteTicket);
    EXPECT_EQ(static_cast<unsigned char>(bytesOf(row)[14]), 1);
    EXPECT_EQ(row.toString(),
              CStringUtf8("CTournamentPrizeDistribution( placeFrom=0 placeTo=0 mainPrizeAmount=0 "
                          "mainPrizePercent= secondPrizeAmount=0 secondPrizePercent= "
                          "satteliteTicket=1 specialPrize=0 payed=0 "
                          "fiftyFiftyPrizePer100Chips=0 )"));
}

}  // namespace
