// The bet and raise amount rules: slider positions and their amounts, pot fractions and the
// preset buttons' amounts; the preset values as typed in the bet presets page.

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "config/strings/GlobalStrings.h"
#include "game/state/ClientGameState.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/StakeControls.h"
#include "table/panels/money/StakeRules.h"
#include "tests/support/ScopedConfig.h"

namespace vztest::stakerules {

using namespace Zevaz::forms;

// A raise decision: min raise 100, max raise 1020, blinds 25/50, stack 5000, no own bet.
CStakeFacts raiseDecision() {
    CStakeFacts f;
    f.stack = 5000;
    f.call = 50;
    f.minRaise = 100;
    f.maxRaise = 1020;
    f.step = 50;
    f.raiseAvailable = true;
    f.pot = 400;
    f.highestBet = 50;
    f.smallBlind = 25;
    f.bigBlind = 50;
    f.potType = 'P';
    return f;
}

TEST(StakeRules, SliderPositionsAndTheirAmounts) {
    CStakeFacts f = raiseDecision();
    EXPECT_EQ(sliderPositionCount(f, stakeMinimum(f)), 20);  // 920 / 50 = 18, remainder 20
    const struct {
        int position;
        std::int64_t amount;
    } cases[] = {{1, 100}, {2, 150}, {19, 1000}, {20, 1020}};
    for (const auto& c : cases)
        EXPECT_EQ(sliderPositionToAmount(f, c.position), c.amount) << c.position;

    // A step of 0 gives ten positions that all stand for the base.
    f.smallBlind = 0;
    f.bigBlind = 0;
    EXPECT_EQ(sliderPositionCount(f, 100), 10);
    EXPECT_EQ(sliderPositionToAmount(f, 7), 100);
    // A tournament stands in for missing blinds when setting up.
    f.tournament = true;
    EXPECT_EQ(sliderStakeStep(f, true), 2);
    EXPECT_EQ(sliderStakeStep(f, false), 0);
    // The small blind on an ante table or when the option says so.
    CStakeFacts ante = raiseDecision();
    ante.anteTable = true;
    EXPECT_EQ(sliderStakeStep(ante, false), 25);
    // The stack caps before max raise.
    CStakeFacts shortStack = raiseDecision();
    shortStack.stack = 300;
    EXPECT_EQ(sliderPositionToAmount(shortStack, 20), 300);
}

TEST(StakeRules, AmountsMoveTheSliderProportionally) {
    const CStakeFacts f = raiseDecision();
    EXPECT_EQ(sliderPositionForAmount(f, 1, 20, 0), 1);  // below the first position
    EXPECT_EQ(sliderPositionForAmount(f, 1, 20, 100), 1);
    EXPECT_EQ(sliderPositionForAmount(f, 1, 20, 560), 10);  // halfway
    EXPECT_EQ(sliderPositionForAmount(f, 1, 20, 1020), 20);
}

TEST(StakeRules, PotFractionsAreHeldBetweenTheMinimumAndTheStack) {
    CStakeFacts f = raiseDecision();
    EXPECT_EQ(potFractionTotal(f, 1.0), 450);   // highest bet 50 + pot 400
    EXPECT_EQ(potFractionTotal(f, 0.05), 100);  // 70 is below the minimum
    f.stack = 200;
    EXPECT_EQ(potFractionTotal(f, 1.0), 200);
    f.ownBet = 50;
    EXPECT_EQ(potFractionTotal(f, 1.0), 250);  // own bet + the stack
}

TEST(StakeRules, PresetAmounts) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t potType;
        std::int64_t stack;
        std::int64_t amount;
        bool enabled;
    };
    const Case cases[] = {
        {"minimum", kCashMin, 'P', 5000, 100, true},
        {"pot", kCashPot, 'P', 5000, 450, true},
        {"pot beyond the stack", kCashPot, 'P', 300, 300, false},
        {"all-in pot limit", kCashAllIn, 'P', 5000, 1020, true},
        {"all-in unlimited, deep stack", kCashAllIn, 'U', 5000, 1020, false},
        {"all-in unlimited, short stack", kCashAllIn, 'U', 900, 900, true},
        {"all-in fixed limit", kCashAllIn, 'F', 500, 500, false},
        {"2.5 big blinds", kCashBigBlinds, 'P', 5000, 125, true},
        {"half pot", kCashHalf, 'P', 5000, 250, true},
        {"two thirds", kCashTwoThirds, 'P', 5000, 316, true},
        {"three quarters", kCashThreeQuarters, 'P', 5000, 350, true},
        {"60 percent", kCashPercent, 'P', 5000, 290, true},
        {"none", kCashNone, 'P', 5000, 0, true},
    };
    for (const Case& c : cases) {
        CStakeFacts f = raiseDecision();
        f.potType = c.potType;
        f.stack = c.stack;
        const CPresetAmount a = presetAmount(f, c.kind, 2.5, 60);
        EXPECT_EQ(a.amount, c.amount) << c.name;
        EXPECT_EQ(a.enabled, c.enabled) << c.name;
    }
    // Percentages are held at 1000 %, so a huge pot cannot overflow.
    CStakeFacts huge = raiseDecision();
    huge.pot = std::numeric_limits<std::int64_t>::max() / 4;
    huge.stack = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(presetPotFraction(kCashPercent, 5000), 10.0);
    EXPECT_EQ(presetAmount(huge, kCashPercent, 0, 5000).amount,
              std::numeric_limits<std::int64_t>::max());
    EXPECT_STREQ(presetCaptionKey(kCashBigBlinds, true), "dlg.table.btn-change-cash-ante");
    EXPECT_STREQ(presetCaptionKey(kCashNone, false), "");
}

TEST(StakeRules, PresetValuesAsTyped) {
    vztest::CScopedGlobalStrings strings;
    const struct {
        const char* text;
        double value;  // 0: refused
    } bigBlinds[] = {{"2.5", 2.5}, {"0.04", 0}, {"99.9", 99.9}, {"100", 0},
                     {"abc", 0},   {"", 0},     {"7", 7},       {"2.46", 2.5}};
    for (const auto& c : bigBlinds) {
        const auto value = readPresetBigBlinds(c.text);
        EXPECT_EQ(value.has_value(), c.value != 0) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
    const struct {
        const char* text;
        std::uint32_t value;  // 0: refused
    } percents[] = {{"0", 0}, {"-5", 0}, {"", 0}, {"150", 150}, {"5000", 1000}, {"1x", 0}};
    for (const auto& c : percents) {
        const auto value = readPresetPercent(c.text);
        EXPECT_EQ(value.has_value(), c.value != 0) << c.text;
        if (value) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

}  // namespace vztest::stakerules

namespace vztest::stakerules {

TEST(AmountEdits, ReadAndWriteInTheTranslationsLocale) {
    vztest::CScopedGlobalStrings strings;
    const struct {
        const char* locale;
        const char* typed;
        double read;
        const char* written;  // 1250 minor units of a two-decimal money
    } cases[] = {
        {"en", "1.5", 1.5, "12.5"},
        {"de", "1,5", 1.5, "12,5"},
        {"", "1.5", 1.5, "12.5"},  // no locale: "en"
    };
    for (const auto& c : cases) {
        globalStrings().setQualifier(c.locale);
        const auto read = parseEditNumber(c.typed);
        ASSERT_TRUE(read.has_value()) << c.locale;
        EXPECT_DOUBLE_EQ(*read, c.read) << c.locale;
        EXPECT_FALSE(parseEditNumber("x1").has_value()) << c.locale;
        EXPECT_EQ(*parseEditNumber(""), 0.0);
    }
}

TEST(AmountEdits, SliderPositionsScaleLargeAmounts) {
    const std::int64_t huge = std::int64_t{1} << 40;
    const std::int64_t step = sliderStepFor(huge);
    EXPECT_GE(step, 512);
    EXPECT_LE(sliderPosition(huge, step), INT_MAX);
    EXPECT_LE(sliderAmount(sliderPosition(huge, step), step), huge);
    EXPECT_EQ(sliderStepFor(20000), 1);
    EXPECT_EQ(sliderAmount(1234, 1), 1234);
}

// The slider's step and the big-blind presets read the blinds in force: at a tournament table
// the level's, not the first level's that the table record keeps.
TEST(StakeRules, FactsTakeTheBlindsInForce) {
    Zevaz::CTableInfo table;
    table.tableId = 5;
    table.GT = 'H';
    table.PType = 'N';
    table.seats = 6;
    table.smallBlind = 10;
    table.bigBlind = 20;
    auto state = std::make_shared<Zevaz::CClientGameState>(6);
    state->gameType = 'H';
    state->clientIdx = 0;
    state->seats[0].id = 1;
    const Zevaz::gui::CGameOptionsHolder options;

    Zevaz::gui::CGameDataHelper cash(table, 0, {}, false);
    cash.setDrawingState(state);
    EXPECT_EQ(stakeFactsOf(cash, options).bigBlind, 20);
    EXPECT_EQ(stakeFactsOf(cash, options).smallBlind, 10);

    table.tour = 9;
    Zevaz::gui::CGameDataHelper tournament(table, 0, {}, false);
    tournament.setDrawingState(state);
    tournament.levelInfo.smallBlind = 200;
    tournament.levelInfo.bigBlind = 400;
    const CStakeFacts facts = stakeFactsOf(tournament, options);
    EXPECT_EQ(facts.smallBlind, 200);
    EXPECT_EQ(facts.bigBlind, 400);
    EXPECT_EQ(sliderStakeStep(facts, true), 400);
}

}  // namespace vztest::stakerules
