/*
 * Checks the buy-in arithmetic without any dialog: each test starts from the facts cashTable
 * builds, changes the few that matter and asks the rule functions for the resulting amounts. The
 * rules build on each other, as the available balance caps the maximum, and the minimum and
 * maximum together give the proposal and the two intermediate amounts. Amounts are whole minor
 * units, so 4000 is 40.00. Time enters only as text in the facts, which lets a server range expire
 * without waiting.
 */
#include <gtest/gtest.h>

#include <limits>

#include "protocol/records/TableInfo.h"
#include "table/panels/money/BuyInRules.h"

namespace vztest::buyinrules {

using namespace Zevaz::forms;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// Serves as the current time and as the receipt time of server ranges, so a range of 30 seconds is
// fresh until a test moves now.
const char* const kReceived = "2026-03-01 12:00:00";

// A two-decimal hold'em table 0.50/1.00 with the table's own range 40.00 to 200.00 and a
// player with plenty of table money, before any server range arrived.
CBuyInFacts cashTable() {
    CBuyInFacts f;
    f.now = kReceived;
    f.tableRange = {4000, 20000};
    f.bigBlind = 100;
    f.minorUnitsPerUnit = 100;
    // 10,000.00, far above the range's maximum, so the balance limits nothing until a test lowers
    // it.
    f.money.balanceInTableMoney = 1'000'000;
    f.money.accountCurrencyPrecision = 2;
    f.money.tableCurrencyPrecision = 2;
    return f;
}

// The receipt time is fixed, so whether the range still binds depends on its seconds and on the
// now of the facts.
CSitDownBuyInRange serverRange(std::int64_t min, std::int64_t max, std::uint32_t seconds) {
    return {min, max, seconds, kReceived};
}

// Sitting down multiplies the table's range by the entries and subtracts the chips already held: 3
// * 4000 - 5000 = 7000 and 3 * 20000 - 5000 = 55000. Adding has no minimum and counts the range
// once: 20000 - 5000 = 15000.
TEST(BuyInRules, MinimumAndMaximumFollowEntriesChipsAndMode) {
    struct Case {
        const char* name;
        bool addMode;
        std::int64_t chips;
        std::int32_t entries;
        std::pair<std::int64_t, std::int64_t> range;
        std::int64_t balance;
        std::int64_t min;
        std::int64_t max;
    };
    // The balance caps the maximum, as in the row that ends at 30000 instead of 55000. A range
    // maximum of -1 leaves the balance as the only cap, and own chips above the maximum give 0,
    // not a negative amount.
    const Case cases[] = {
        {"three entries sit down", false, 5000, 3, {4000, 20000}, 1'000'000, 7000, 55000},
        {"three entries add", true, 5000, 3, {4000, 20000}, 1'000'000, 0, 15000},
        {"balance below the cap", false, 5000, 3, {4000, 20000}, 30000, 7000, 30000},
        {"no entry found counts one", false, 0, 0, {4000, 20000}, 1'000'000, 4000, 20000},
        {"two entries", false, 0, 2, {4000, 20000}, 1'000'000, 8000, 40000},
        {"negative maximum sets no cap", false, 0, 1, {4000, -1}, 777'777, 4000, 777'777},
        {"maximum below own chips", true, 25000, 1, {4000, 20000}, 1'000'000, 0, 0},
        {"add with some chips", true, 15000, 1, {4000, 20000}, 50000, 0, 5000},
    };
    for (const Case& c : cases) {
        CBuyInFacts f = cashTable();
        f.addMode = c.addMode;
        f.ownChips = c.chips;
        f.entryCount = c.entries;
        f.tableRange = c.range;
        f.money.balanceInTableMoney = c.balance;
        EXPECT_EQ(minimumAmount(f), c.min) << c.name;
        EXPECT_EQ(maximumAmount(f), c.max) << c.name;
    }
}

TEST(BuyInRules, ProposedAmountAndTheMaximumReached) {
    CBuyInFacts f = cashTable();
    f.addMode = true;
    f.ownChips = 15000;
    f.money.balanceInTableMoney = 50000;
    EXPECT_EQ(proposedAmount(f), 4000);  // the range's minimum, below the maximum amount 5000
    // Nothing is due, yet nothing is no amount to add: a cent is the least one.
    EXPECT_EQ(minimumAmount(f), 0);
    EXPECT_EQ(lowestAmount(f), 1);
    EXPECT_FALSE(isAmountInRange(f, 0));
    EXPECT_TRUE(isAmountInRange(f, 1));
    EXPECT_FALSE(isAtMaximum(f));
    // Own chips equal to the maximum already count as reached, and nothing is proposed any more.
    f.ownChips = 20000;
    EXPECT_TRUE(isAtMaximum(f));
    EXPECT_EQ(proposedAmount(f), 0);
    // Without a maximum it can never be reached, so the range's minimum is proposed again for the
    // same chips.
    f.tableRange.second = -1;
    EXPECT_FALSE(isAtMaximum(f));
    EXPECT_EQ(proposedAmount(f), 4000);

    CBuyInFacts sit = cashTable();
    sit.entryCount = 2;
    sit.ownChips = 40000;
    EXPECT_TRUE(isAtMaximum(sit));  // two entries may hold twice the maximum
    sit.ownChips = 39999;
    EXPECT_FALSE(isAtMaximum(sit));
}

// The last second is included: a range of 30 seconds received at 12:00:00 still binds at 12:00:30
// with 0 seconds left, and is over at 12:00:31. The minimum then falls from the server's 8000 to
// the table's 4000.
TEST(BuyInRules, ServerRangeBindsForItsSecondsOnly) {
    struct Case {
        const char* now;
        std::uint32_t seconds;
        bool valid;
        std::int32_t left;
        std::int64_t min;
    };
    const Case cases[] = {
        {"2026-03-01 12:00:10", 30, true, 20, 8000},
        {"2026-03-01 12:00:30", 30, true, 0, 8000},
        {"2026-03-01 12:00:31", 30, false, 0, 4000},
        {"2026-03-01 12:00:00", 0, false, 0, 4000},  // 0 seconds never binds
    };
    for (const Case& c : cases) {
        CBuyInFacts f = cashTable();
        f.range = serverRange(8000, 30000, c.seconds);
        f.now = c.now;
        // Starts as the opposite of what is expected, so the check passes only if the call writes
        // the flag in both cases, true and false.
        bool raised = !c.valid;
        EXPECT_EQ(f.range.isValid(f.now), c.valid) << c.now;
        EXPECT_EQ(f.range.secondsLeft(f.now), c.left) << c.now;
        EXPECT_EQ(minimumAmount(f, &raised), c.min) << c.now;
        EXPECT_EQ(raised, c.valid) << c.now;
    }
    CBuyInFacts broken = cashTable();
    broken.range = serverRange(8000, 30000, 30);
    // A receipt time that cannot be read makes the range invalid, and the table's own minimum
    // applies.
    broken.range.receivedAt = "not a time";
    EXPECT_FALSE(broken.range.isValid(broken.now));
    EXPECT_EQ(minimumAmount(broken), 4000);
}

TEST(BuyInRules, ARunningHandExemptsTheSeatFromTheMinimum) {
    CBuyInFacts f = cashTable();
    f.range = serverRange(8000, 30000, 30);
    // The server range is still valid here, yet the exemption goes before it: the minimum is 0 and
    // the flag, preset to true, must be cleared.
    f.inHandExempt = true;
    bool raised = true;
    EXPECT_EQ(minimumAmount(f, &raised), 0);
    EXPECT_FALSE(raised);
}

// Conversion is used only when the table money is below the minimum of 4000 and a rate was found.
// The result is scaled by the difference in decimals: 10000 at 1.25 gives 12500 with two decimals
// on both sides, 125 when the table currency has none, and 1'250'000 when only the table currency
// has two.
TEST(BuyInRules, BalanceAndCurrencyConversion) {
    struct Case {
        const char* name;
        std::int64_t tableBalance;
        std::int64_t accountBalance;
        bool rateFound;
        std::int64_t rate;
        std::uint32_t ratePrecision;
        std::int32_t accountPrecision;
        std::int32_t tablePrecision;
        std::int64_t available;
        bool converted;
    };
    // A rate with 10 decimals yields 0 but still counts as converted. Results beyond 64 bits stop
    // at the limits instead of wrapping: the rate 1'000'000 means 10.0, and ten times kMax - 5
    // ends at kMax.
    const Case cases[] = {
        {"1.25 two decimals each", 0, 10000, true, 125000, 5, 2, 2, 12500, true},
        {"table currency without decimals", 0, 10000, true, 125000, 5, 2, 0, 125, true},
        {"table currency with more decimals", 0, 10000, true, 125000, 5, 0, 2, 1'250'000, true},
        {"table money covers the minimum", 5000, 10'000'000, true, 125000, 5, 2, 2, 5000, false},
        {"table money short, no rate", 3000, 10000, false, 125000, 5, 2, 2, 3000, false},
        {"short table money is replaced", 3000, 10000, true, 125000, 5, 2, 2, 12500, true},
        {"rate precision above 9", 0, 10000, true, 125000, 10, 2, 2, 0, true},
        {"near-maximum balance saturates", 0, kMax - 5, true, 1'000'000, 5, 2, 2, kMax, true},
        {"saturates upwards too", 0, kMax / 2, true, 100000, 5, 0, 9, kMax, true},
        {"negative products saturate low", 0, std::numeric_limits<std::int64_t>::min(), true,
         1'000'000, 5, 2, 2, std::numeric_limits<std::int64_t>::min(), true},
    };
    for (const Case& c : cases) {
        CBuyInFacts f = cashTable();
        f.money.balanceInTableMoney = c.tableBalance;
        f.money.balanceInAccountMoney = c.accountBalance;
        f.money.exchangeRateFound = c.rateFound;
        f.money.exchangeRate.er = c.rate;
        f.money.exchangeRate.prec = c.ratePrecision;
        f.money.accountCurrencyPrecision = c.accountPrecision;
        f.money.tableCurrencyPrecision = c.tablePrecision;
        EXPECT_EQ(availableBalance(f), c.available) << c.name;
        EXPECT_EQ(conversionUsed(f), c.converted) << c.name;
    }
}

TEST(BuyInRules, EnoughMoneyForAnAmount) {
    CBuyInFacts f = cashTable();
    f.money.balanceInTableMoney = 5000;
    EXPECT_TRUE(hasEnoughFor(f, 5000));
    EXPECT_FALSE(hasEnoughFor(f, 5001));
    EXPECT_TRUE(hasEnoughFor(f, 0));
    f.money.balanceInTableMoney = 0;
    // With no money at all even an amount of 0 is refused, though the same amount was fine with
    // 5000 on the balance.
    EXPECT_FALSE(hasEnoughFor(f, 0));
    EXPECT_FALSE(hasEnoughFor(f, -1));
    // A balance equal to the minimum leaves one valid amount, 4000 itself.
    f.money.balanceInTableMoney = 4000;
    EXPECT_TRUE(isAmountInRange(f, 4000));
    EXPECT_FALSE(isAmountInRange(f, 3999));
    EXPECT_FALSE(isAmountInRange(f, 4001));  // the balance caps the maximum
}

// The amounts count in the game's own big blind: none at a Chinese table, whose stakes are a
// point, nor at rummy, whose amounts stay money.
TEST(BuyInRules, OnlyBlindGamesCountTheirAmountsInBigBlinds) {
    const struct {
        std::int32_t gameType;
        std::int32_t potType;
        std::int64_t bigBlind;
    } cases[] = {{'H', 'U', 20}, {'O', 'P', 20}, {'N', 'O', 0}, {'F', 'O', 0},
                 {'I', 'O', 0},  {'A', 'F', 0},  {'V', 'F', 0}, {'W', 'F', 0}};
    for (const auto& c : cases) {
        // Each table carries a big blind of 20, so a 0 in the results comes from the game and not
        // from missing stakes.
        Zevaz::CTableInfo table;
        table.GT = c.gameType;
        table.PType = c.potType;
        table.smallBlind = 10;
        table.bigBlind = 20;
        EXPECT_EQ(buyInBigBlind(table), c.bigBlind) << static_cast<char>(c.gameType);
    }
}

// The two amounts lie one and two thirds of the way from the minimum to the maximum. For 4000 to
// 20000 that is 9333 and 14666, or 93.33 and 146.67 big blinds of 100, rounded to 90 and 150.
// intermediateMoney turns these back into 9000 and 15000.
TEST(BuyInRules, IntermediateAmounts) {
    struct Case {
        const char* name;
        std::pair<std::int64_t, std::int64_t> range;
        std::int64_t bigBlind;
        std::int32_t gameType;
        std::uint32_t flags;
        std::int64_t balance;
        std::int64_t first;
        std::int64_t second;
        std::int64_t firstMoney;
        std::int64_t secondMoney;
    };
    const Case cases[] = {
        // 93.33 and 146.67 big blinds rounded to tens.
        {"0.50/1.00 table", {4000, 20000}, 100, 'H', 0, 1'000'000, 90, 150, 9000, 15000},
        {"46.67 and 73.33", {4000, 20000}, 200, 'H', 0, 50000, 50, 70, 10000, 14000},
        // 23.33 and 26.67 big blinds: rounded onto the ends, the minimum and the maximum.
        {"a narrow range", {4000, 6000}, 200, 'H', 0, 50000, 20, 30, 4000, 6000},
        // $8 to $20 in money: $12 and $16 rounded to $10 and $20, the maximum's.
        {"rounded onto the maximum", {800, 2000}, 0, 'H', 0, 50000, 1000, 2000, 1000, 2000},
        // 23 and 26 big blinds: 30 would be past the maximum of 29, so 26 stays unrounded.
        {"rounded past the maximum", {4000, 5800}, 200, 'H', 0, 50000, 20, 26, 4000, 5200},
        // No range to share out in big blinds: the minimum, in money.
        {"minimum equals maximum", {5000, 5000}, 100, 'H', 0, 50000, 5000, 5000, 5000, 5000},
        {"antes only rounds money",
         {1000, 10000},
         100,
         'H',
         table_flags::kAnteOnly,
         50000,
         4000,
         7000,
         4000,
         7000},
        {"game K rounds money", {1000, 10000}, 100, 'K', 0, 50000, 4000, 7000, 4000, 7000},
        // The maximum falls to the minimum: the minimum for both.
        {"balance below the minimum", {4000, 20000}, 100, 'H', 0, 3000, 4000, 4000, 4000, 4000},
    };
    for (const Case& c : cases) {
        CBuyInFacts f = cashTable();
        f.tableRange = c.range;
        f.bigBlind = c.bigBlind;
        f.gameType = c.gameType;
        f.tableFlags = c.flags;
        // Caps the maximum as in the other tests: 3000 would put it below the minimum of 4000, so
        // both amounts become 4000.
        f.money.balanceInTableMoney = c.balance;
        EXPECT_EQ(intermediateAmount(f, 1, false), c.first) << c.name;
        EXPECT_EQ(intermediateAmount(f, 2, false), c.second) << c.name;
        EXPECT_EQ(intermediateMoney(f, 1), c.firstMoney) << c.name;
        EXPECT_EQ(intermediateMoney(f, 2), c.secondMoney) << c.name;
    }
    // Chips added at a 0.25/0.50 table whose maximum is 50.00: a third of what may be added
    // holds a big blind at least, or the presets are money, never "0 BB".
    const struct {
        const char* name;
        std::int64_t ownChips;
        bool inBigBlinds;
        std::int64_t firstMoney;
        std::int64_t secondMoney;
    } adding[] = {
        {"10.00 to add", 4000, true, 300, 650},
        {"1.50 to add: three big blinds", 4850, true, 50, 100},
        {"1.00 to add", 4900, false, 33, 66},
        {"0.10 to add", 4990, false, 3, 6},
        {"at the maximum", 5000, false, 0, 0},
    };
    // What may be added is 5000 less the own chips. With 4000 chips that is 1000, whose thirds 333
    // and 666 hold 6 and 13 whole big blinds of 50, hence 300 and 650. With 4900 chips a third is
    // 33, less than a big blind, so the presets are the money amounts 33 and 66, cut down to whole
    // units.
    for (const auto& c : adding) {
        CBuyInFacts f = cashTable();
        f.tableRange = {2000, 5000};
        f.bigBlind = 50;
        f.addMode = true;
        f.ownChips = c.ownChips;
        EXPECT_EQ(presetsInBigBlinds(f), c.inBigBlinds) << c.name;
        EXPECT_EQ(intermediateMoney(f, 1), c.firstMoney) << c.name;
        EXPECT_EQ(intermediateMoney(f, 2), c.secondMoney) << c.name;
        // Whichever unit is used, rounding must not carry the second preset past what may be
        // added.
        EXPECT_LE(intermediateMoney(f, 2), maximumAmount(f)) << c.name;
    }
    // No cap and a huge balance: the amounts stay ordered and positive, without a wrap.
    CBuyInFacts huge = cashTable();
    // The maximum is now the whole balance, so simply doubling the distance to it for the second
    // amount would overflow 64 bits. Only order and sign are checked, as a wrapped value would
    // break one of them.
    huge.tableRange = {4000, -1};
    huge.money.balanceInTableMoney = kMax;
    EXPECT_GT(intermediateAmount(huge, 2, false), intermediateAmount(huge, 1, false));
    EXPECT_GT(intermediateMoney(huge, 2), intermediateMoney(huge, 1));
    EXPECT_GT(intermediateMoney(huge, 1), 0);
}

}  // namespace vztest::buyinrules
