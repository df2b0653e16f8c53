// The stake controls on their own panel, built offscreen from the base table skin: presets by
// betting round, their clicks, the slider and the edit, the plus and minus buttons, and the
// panel's confirm keys (screenshot under build/screenshots).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "money_dialog_fixture.h"
#include "table/panels/money/StakeControls.h"

namespace {

using namespace Zevaz;
using forms::CStakeFacts;
using forms::CTableStakeControlsContainer;
using forms::CTableStakeControlsPanel;
using kel::base::CStringUtf8;
using vztest::textOf;

class StakeControlsTest : public vztest::MoneyDialogTest {
protected:
    StakeControlsTest() {
        facts.stack = 5000;
        facts.call = 50;
        facts.minRaise = 100;
        facts.maxRaise = 1020;
        facts.step = 50;
        facts.raiseAvailable = true;
        facts.pot = 400;
        facts.highestBet = 50;
        facts.smallBlind = 25;
        facts.bigBlind = 50;
        facts.potType = 'P';
    }

    std::unique_ptr<CTableStakeControlsPanel> open() {
        auto panel = std::make_unique<CTableStakeControlsPanel>(
            model.get(), pump.get(), true, nullptr, kTable, &options, [this] { return facts; },
            money,
            [this](std::int32_t action) {
                confirmed.push_back(action);
                return true;
            });
        panel->setDeleteWhenFinished(false);
        panel->createDialog(nullptr);
        vztest::settle();
        CTableStakeControlsContainer& c = panel->container();
        c.applyChangeCashSettings();
        c.setupSlider(forms::stakeMinimum(facts));
        c.setAmount(forms::stakeMinimum(facts), facts.ownBet);
        c.showControls(true);
        return panel;
    }

    static std::vector<std::string> captions(CTableStakeControlsContainer& c) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < c.presetCount(); ++i)
            out.emplace_back(textOf(c.preset(i).changeCashButton()->window()).c_str());
        return out;
    }

    gui::CGameOptionsHolder options;
    forms::CStakeMoney money{'D', false, 50, {}, {}};
    CStakeFacts facts;
    std::vector<std::int32_t> confirmed;
};

TEST_F(StakeControlsTest, DefaultPresetsFollowTheBettingRound) {
    auto panel = open();
    ASSERT_TRUE(panel->isCreated());
    CTableStakeControlsContainer& c = panel->container();
    ASSERT_EQ(c.presetCount(), 4u);
    EXPECT_EQ(captions(c), (std::vector<std::string>{"Min", "2.5 BB", "Pot", "All-in"}));
    EXPECT_EQ(c.slider().minimum(), 1);
    EXPECT_EQ(c.slider().maximum(), 20);
    EXPECT_EQ(textOf(c.edit().window()), "1");
    panel->showForAction(9);
    EXPECT_EQ(textOf(panel->okButton().window()), "Raise");
    screenshot(panel->qtWidget(), "stake_controls");

    facts.postFlop = true;
    c.updateChangeCashButtons();
    EXPECT_EQ(captions(c), (std::vector<std::string>{"Min", "1/2 pot", "Pot", "All-in"}));
}

// The panel's words fit their controls in English and in German: the amount's label (a money
// sign, "BB", or the word where the money has no sign, right-aligned on its right edge) and the
// confirm and cancel buttons.
TEST_F(StakeControlsTest, TheWordsFitTheirControlsInEveryLanguage) {
    auto panel = open();
    const auto fits = [](scl::IWindow& control, const std::vector<QString>& words, int margin) {
        const QFontMetrics metrics(control.font().qfont());
        for (const QString& word : words)
            EXPECT_LE(metrics.horizontalAdvance(word), control.clientRect().w - margin)
                << word.toStdString();
    };
    fits(panel->container().label().window(), {"Amount", "Betrag", "BB", "$"}, 2);
    // The label stands whole in the panel, left of the amount it names.
    const QRect label = panel->container().label().window().qtWidget()->geometry();
    const QRect edit = panel->container().edit().window().qtWidget()->geometry();
    EXPECT_GE(label.left(), 0);
    EXPECT_LE(label.right(), edit.left());
    fits(panel->okButton().window(), {"Raise", "Bet", "Erhöhen", "Setzen"}, 8);
    fits(panel->cancelButton().window(), {"Cancel", "Abbrechen"}, 8);
}

TEST_F(StakeControlsTest, PresetClicksPutTheirAmountIntoTheEdit) {
    auto panel = open();
    CTableStakeControlsContainer& c = panel->container();
    facts.ownBet = 20;
    const struct {
        std::size_t button;
        bool postFlop;
        std::int64_t amount;
    } cases[] = {
        {0, false, 120},   // own bet + minimum
        {1, false, 125},   // 2.5 big blinds in total, no own bet added
        {2, false, 450},   // highest bet + pot
        {3, false, 1040},  // own bet + max raise
        {1, true, 250},    // highest bet + half the pot
    };
    for (const auto& k : cases) {
        facts.postFlop = k.postFlop;
        c.updateChangeCashButtons();
        c.onButtonClicked(c.preset(k.button).changeCashButton());
        EXPECT_EQ(c.amountFromEdit(), k.amount) << k.button << k.postFlop;
    }
}

TEST_F(StakeControlsTest, SliderEditAndStepButtons) {
    auto panel = open();
    CTableStakeControlsContainer& c = panel->container();
    c.slider().setValue(20);
    c.onTrackBarChanged(&c.slider(), 20);
    EXPECT_EQ(c.amountFromEdit(), 1020);
    ASSERT_NE(c.plusButton(), nullptr);
    c.onButtonClicked(c.plusButton());  // at the maximum: nothing moves
    EXPECT_EQ(c.slider().value(), 20);
    c.stepSliderDown(3);
    EXPECT_EQ(c.slider().value(), 17);
    EXPECT_EQ(c.amountFromEdit(), 900);
    c.setEditText("5.6");  // a typed amount moves the slider proportionally
    c.updateSliderFromAmount();
    EXPECT_EQ(c.slider().value(), 10);
    c.setEditText("abc");  // no number reads as 0
    c.updateSliderFromAmount();
    EXPECT_EQ(c.amountFromEdit(), 0);
    EXPECT_EQ(c.slider().value(), 1);
}

// In big blinds the edit counts the blinds in force: at a tournament they rise with the levels
// while the controls stay bound, and an amount must read back as it was written.
TEST_F(StakeControlsTest, BigBlindAmountsFollowTheBlindsInForce) {
    std::int64_t inForce = 50;
    money.bigBlindDisplay = true;
    money.bigBlindNow = [&inForce] { return inForce; };
    auto panel = open();
    CTableStakeControlsContainer& c = panel->container();
    c.setAmount(400, 0);
    EXPECT_EQ(textOf(c.edit().window()), "8");
    EXPECT_EQ(c.amountFromEdit(), 400);
    inForce = 200;  // the next level
    c.setAmount(400, 0);
    EXPECT_EQ(textOf(c.edit().window()), "2");
    c.setEditText("3");
    EXPECT_EQ(c.amountFromEdit(), 600);
}

// The bet or raise button names a slider's or a preset's amount as the table shows amounts
// (its currency or big blinds), as it did when the decision began; a typed amount as typed.
TEST_F(StakeControlsTest, ActionButtonNamesTheAmountAsTheTableDoes) {
    money.tableAmount = [](std::int64_t amount) {
        return CStringUtf8(("$" + std::to_string(amount)).c_str());
    };
    auto panel = open();
    CTableStakeControlsContainer& c = panel->container();
    scl::IButton& raise = panel->okButton();
    raise.window().setControlTag("Raise to\n");
    c.setActionButton(&raise);

    c.slider().setValue(20);
    c.onTrackBarChanged(&c.slider(), 20);
    EXPECT_EQ(textOf(raise.window()), "Raise to\n$1020\n");
    c.stepSliderDown(1);
    EXPECT_EQ(textOf(raise.window()), "Raise to\n$1000\n");
    c.onButtonClicked(c.preset(2).changeCashButton());  // pot
    EXPECT_EQ(textOf(raise.window()), "Raise to\n$450\n");
    c.setEditText("5.6");
    c.onEditTextChanged(&c.edit());
    EXPECT_EQ(textOf(raise.window()), "Raise to\n5.6\n");
}

TEST_F(StakeControlsTest, ReturnConfirmsOnlyWithoutModifiers) {
    auto panel = open();
    panel->showForAction(8);
    constexpr int kReturn = 0x01000004;
    constexpr int kEnter = 0x01000005;
    for (const int modifiers : {0x02000000, 0x04000000, 0x08000000, 0x10000000})
        panel->onKeyPressed(kReturn, modifiers);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(panel->onKeyPressed(kEnter, 0));
    EXPECT_EQ(confirmed, (std::vector<std::int32_t>{8}));
    EXPECT_EQ(panel->pendingAction(), 0);
}

}  // namespace
