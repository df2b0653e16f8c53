// The table buy-in dialog family built offscreen from the base table skin: the information
// panel's money and texts, the amount chooser's buttons, slider and checks, and the buy-in
// dialog's state, chooser and automatic rebuy options.

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/Placeholders.h"
#include "money_dialog_fixture.h"
#include "table/panels/money/BuyInDialogs.h"

namespace {

using namespace Zevaz;
using forms::CSitDownBuyInRange;
using forms::CTableBuyInDialog;
using forms::CTableBuyInInfoPanel;
using forms::CTableBuyInValueDialog;
using kel::base::CStringUtf8;
using vztest::textOf;

// Used both as the clock that open hands to the dialog and as the receipt time of the ranges the
// tests pass in, so no time passes between the two and the real clock never matters. Those ranges
// last 0 seconds and so never bind, which leaves the table's own range in force.
const char* const kNow = "2026-03-01 12:00:00";

// The dialog owns this store through a unique_ptr, but the store keeps only a bare pointer to the
// fixture's options and writes straight through it. A test can therefore see what was saved
// without reaching into the dialog. The options must outlive every dialog, which holds because
// they are a fixture member and the dialogs are locals of the tests.
class RecordingOptions : public forms::ISeatingOptionsStore {
public:
    explicit RecordingOptions(forms::CSeatingOptions* options) : m_options(options) {}
    forms::CSeatingOptions seatingOptions() const override { return *m_options; }
    // Does nothing, as the buy-in tests look only at the automatic rebuy options.
    void setQuickSeating(bool, const std::int64_t*) override {}
    void setAutoRebuy(bool enabled, std::int64_t minLimitBb, std::int64_t amountBb) override {
        m_options->autoRebuy = enabled;
        m_options->autoRebuyMinLimitBb = minLimitBb;
        m_options->autoRebuyAmountBb = amountBb;
        ++writes;
    }
    int writes = 0;

private:
    forms::CSeatingOptions* m_options;
};

// Collects the warning texts instead of passing them to the base class, so a refused amount can be
// counted and compared.
class ProbeValueDialog : public CTableBuyInValueDialog {
public:
    using CTableBuyInValueDialog::CTableBuyInValueDialog;
    std::vector<std::string> warnings;

protected:
    void warn(const CStringUtf8& text) override { warnings.emplace_back(text.c_str()); }
};

// The chooser is answered by the test instead of running modally.
class ProbeBuyInDialog : public CTableBuyInDialog {
public:
    using CTableBuyInDialog::CTableBuyInDialog;
    // The base class handles the notification first and the kind is noted afterwards, so a kind
    // found in the list means its handling has already returned. A null notification is passed on
    // but not noted.
    void onNotification(const cdm::CNotification* notification) override {
        CTableBuyInDialog::onNotification(notification);
        if (notification)
            handled.push_back(notification->kind());
    }
    // The pump delivers in posting order: once a kind was handled, all posted before it were.
    bool hasHandled(std::int32_t kind) const {
        return std::find(handled.begin(), handled.end(), kind) != handled.end();
    }
    int chooserRuns = 0;
    std::int64_t chooserMin = 0;
    std::int64_t chooserMax = 0;
    std::int64_t chosen = -1;  // -1: Cancel
    std::vector<std::string> warnings;
    // Grows over the dialog's whole life. To wait for a second notification of a kind already in
    // it, clear it first, or hasHandled is true before the new one arrives.
    std::vector<std::int32_t> handled;
    // Empty unless a test sets it. It is copied to a local before it runs, because it may delete
    // this dialog and with it the member being executed.
    std::function<void()> duringChooser;

protected:
    // Stands in for the modal loop: 1 is returned with the chosen amount set on the chooser, 0
    // when chosen is negative. After the hook has run no member may be touched, since the dialog
    // may be gone.
    int runValueDialog(CTableBuyInValueDialog& dialog) override {
        ++chooserRuns;
        // Worked out into a local before the hook runs, so that the return needs nothing from this
        // object.
        const int result = chosen < 0 ? 0 : 1;
        if (chosen >= 0)
            dialog.setAmount(chosen);
        // What happens while the chooser's loop would run; it may take this dialog away.
        if (const std::function<void()> hook = duringChooser)
            hook();
        return result;
    }
    void warn(const CStringUtf8& text) override { warnings.emplace_back(text.c_str()); }
};

// There are two members called chosen: the one here receives what a standalone chooser hands back,
// while the one in ProbeBuyInDialog is the answer the test gives in advance.
class BuyInDialogsTest : public vztest::MoneyDialogTest {
protected:
    // The rate is scaled by five decimals, so 120000 means 1.20 and an account balance of 10000 is
    // worth 12000 in table money. Called before open, so that the dialog finds both balances and
    // the rate when the currency notifications reach it.
    void useRate(std::int64_t tableBalance, std::int64_t accountBalance, std::int64_t rate) {
        model->account().setBalance('D', tableBalance);
        model->account().setBalance('E', accountBalance);
        // The details are read, changed in one field and written back, which keeps the rest of
        // them as the fixture set them.
        cdm::CUserDetails details = model->account().details();
        details.preferedCurrencyId = 2;
        model->account().setDetails(details);
        CCurrencyExchangeRateInfo info;
        info.cf = 2;
        info.ct = 1;
        info.er = rate;
        info.prec = 5;
        model->exchangeRates().setRate(info);
    }
    // chosen: what the chooser answers when it opens (-1: Cancel).
    std::unique_ptr<ProbeBuyInDialog> open(const CSitDownBuyInRange& range, bool adding,
                                           std::int64_t chosenAmount = -1) {
        auto dialog = std::make_unique<ProbeBuyInDialog>(
            gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
            std::make_unique<RecordingOptions>(&options), kTable, 0, range, adding,
            [] { return CStringUtf8(kNow); });
        // Has to be set before the notifications are handled: in adding mode the chooser can open
        // during that wait and asks for the answer at once.
        dialog->chosen = chosenAmount;
        dialog = show(std::move(dialog));
        // The currency list goes first and the rates second. Waiting for the rates alone then
        // covers both, as delivery follows the posting order.
        post(cdm::ntCurrenciesUpdate);
        post(cdm::ntCurrencyExchangeRatesUpdate);
        // An EXPECT, because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(handledWithItsTasks(*dialog, cdm::ntCurrencyExchangeRatesUpdate));
        return dialog;
    }
    // Waits until the dialog has handled a notification of the kind, then runs the tasks it
    // queued meanwhile.
    static bool handledWithItsTasks(const ProbeBuyInDialog& dialog, std::int32_t kind) {
        if (!vztest::processUntil([&] { return dialog.hasHandled(kind); }))
            return false;
        // A zero timer started after the dialog's own task timer fires after it.
        bool ran = false;
        // Declared after ran, so it is destroyed before it, and the lambda can never write to a
        // flag that no longer exists.
        QTimer after;
        after.setSingleShot(true);
        QObject::connect(&after, &QTimer::timeout, [&ran] { ran = true; });
        after.start(0);
        return vztest::processUntil([&] { return ran; });
    }
    // The callback stores the accepted amount in the fixture's chosen, which stays -1 until then.
    std::unique_ptr<ProbeValueDialog> chooser(std::int64_t amount) {
        return show(std::make_unique<ProbeValueDialog>(model.get(), pump.get(), table, amount,
                                                       [this](std::int64_t a) { chosen = a; }));
    }

    forms::CSeatingOptions options;
    std::int64_t chosen = -1;
};

// The minimum here is 5000. Table money of 3000 is below it, so the converted 12000 takes its
// place and is not added to it, which would give 15000. Table money of 6000 covers the minimum and
// is used as it is, although the converted balance would be larger.
TEST_F(BuyInDialogsTest, InfoPanelConvertsTheAccountBalanceWhenTheTableMoneyIsShort) {
    struct Case {
        const char* name;
        std::int64_t tableBalance;
        std::int64_t available;
        bool converting;
    };
    const Case cases[] = {
        {"no table money", 0, 12000, true},
        {"short table money is replaced", 3000, 12000, true},
        {"enough table money", 6000, 6000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRate(c.tableBalance, 10000, 120000);
        // Must be in the store before the dialog opens. The amount is in hundredths, hence the 50
        // in the text checked below.
        model->tablesStore().setBuyInRange(kTable, 5000, 20000);
        auto dialog = open({0, 0, 0, kNow}, false);
        CTableBuyInInfoPanel* panel = dialog->infoPanel();
        // Fatal on purpose, as the panel is dereferenced from the next line on.
        ASSERT_TRUE(panel && panel->isCreated());
        EXPECT_EQ(panel->minBuyIn(), 5000);
        // The balances come with the currency notifications, on a loaded machine later.
        EXPECT_TRUE(vztest::processUntil([&] { return panel->availableBalance() == c.available; }));
        EXPECT_EQ(panel->isConverting(), c.converting);
        EXPECT_EQ(panel->conversionStatic().window().isVisible(), c.converting);
        if (c.converting) {
            EXPECT_EQ(textOf(panel->exchangeRateStatic().window()), "1 EUR = 1.20 USD");
        }
        EXPECT_EQ(textOf(panel->minBuyInStatic().window()), "The minimum buy-in is 50.");
    }
}

TEST_F(BuyInDialogsTest, InfoPanelStakesByTable) {
    const struct {
        std::int32_t gameType;
        std::uint32_t flags;
        const char* shown;
    } cases[] = {
        {'H', 0, "Stakes 0.50/1"},
        {'H', 0x2000, "Stakes Ante 0.50"},
        {'F', 0, "Unit 0.50 a point"},
    };
    for (const auto& c : cases) {
        table.GT = c.gameType;
        table.tableFlags = c.flags;
        // The panel is given only the table's id, so each changed table has to be put in the store
        // before a panel is built for it.
        model->tablesStore().applyTables({table}, c.gameType, false);
        CTableBuyInInfoPanel panel(gui::tableModelPartsOf(model.get()), pump.get(), kTable, "");
        EXPECT_EQ(panel.stakesText(), c.shown) << char(c.gameType) << c.flags;
    }
}

// The first and second values handed to setRange are in big blinds where the range allows it: 50
// at a big blind of 200 makes 10000. In the last row a third of 0 to 300 is 100, less than one big
// blind, so 100 and 200 are taken as money and the caption is a plain 1.
TEST_F(BuyInDialogsTest, ChooserButtonsByRange) {
    table.bigBlind = 200;
    table.smallBlind = 100;
    struct Case {
        std::int64_t min, max, first, second;
        const char* firstCaption;
        bool firstOn, secondOn, maxOn;
        std::int64_t firstAmount, secondAmount;
    };
    const Case cases[] = {
        {4000, 20000, 50, 70, "50 BB", true, true, true, 10000, 14000},
        // Amounts on the ends: the Min and Max buttons offer them, the others are not shown.
        {4000, 6000, 20, 30, "20 BB", false, false, true, 4000, 6000},
        // Not a big blind between the ends: the amounts are money.
        {5000, 5000, 5000, 5000, "50", false, false, false, 5000, 5000},
        {0, 300, 100, 200, "1", true, true, true, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        auto dialog = chooser(c.min);
        dialog->setRange(c.min, c.max, c.first, c.second);
        using V = CTableBuyInValueDialog;
        EXPECT_EQ(textOf(dialog->button(V::kIntermediate1Id).window()), c.firstCaption);
        EXPECT_EQ(dialog->button(V::kIntermediate1Id).window().isEnabled(), c.firstOn);
        EXPECT_EQ(dialog->button(V::kIntermediate2Id).window().isEnabled(), c.secondOn);
        EXPECT_EQ(dialog->button(V::kMaxId).window().isEnabled(), c.maxOn);
        // isHidden tells whether the button itself was hidden, where isVisible would also depend
        // on its parents being shown.
        EXPECT_EQ(!dialog->button(V::kIntermediate1Id).window().isHidden(), c.firstOn);
        EXPECT_EQ(!dialog->button(V::kIntermediate2Id).window().isHidden(), c.secondOn);
        EXPECT_EQ(!dialog->button(V::kMaxId).window().isHidden(), c.maxOn);
        EXPECT_TRUE(dialog->button(V::kMinId).window().isEnabled());
        // The handler is called directly, so it answers for a hidden or disabled button too. This
        // lets the rows without intermediate buttons check their amounts as well.
        dialog->onButtonClicked(&dialog->button(V::kIntermediate1Id));
        EXPECT_EQ(dialog->amount(), c.firstAmount);
        dialog->onButtonClicked(&dialog->button(V::kIntermediate2Id));
        EXPECT_EQ(dialog->amount(), c.secondAmount);
    }
}

// With antes only, the presets are not multiplied by a big blind: 4000 is captioned 40 without BB,
// and the second button sets exactly 7000.
TEST_F(BuyInDialogsTest, ChooserOnAnAntesOnlyTableOffersMoney) {
    table.tableFlags = 0x2000;
    auto dialog = chooser(1000);
    dialog->setRange(1000, 10000, 4000, 7000);
    EXPECT_EQ(textOf(dialog->button(CTableBuyInValueDialog::kIntermediate1Id).window()), "40");
    dialog->onButtonClicked(&dialog->button(CTableBuyInValueDialog::kIntermediate2Id));
    EXPECT_EQ(dialog->amount(), 7000);
}

TEST_F(BuyInDialogsTest, ChooserSliderAndOk) {
    auto dialog = chooser(4000);
    dialog->setRange(0, 20000, 50, 70);
    const struct {
        int position;
        std::int64_t amount;
    } moves[] = {{1234, 1200}, {99, 99}, {20000, 20000}};
    // Position 1234 becomes 1200, while 99 and the upper end 20000 stay as they are. The slider
    // has to move to the adjusted value too, or it would disagree with the amount.
    for (const auto& m : moves) {
        dialog->onTrackBarChanged(&dialog->slider(), m.position);
        EXPECT_EQ(dialog->amount(), m.amount) << m.position;
        EXPECT_EQ(dialog->slider().value(), m.amount) << m.position;
    }
    // One hundredth above the maximum of 20000, so closing with OK is refused with a single
    // warning. Exactly 200 is accepted below, which makes the upper end inclusive.
    dialog->amountEdit().window().setText("200.01");
    EXPECT_FALSE(dialog->canClose(1));
    ASSERT_EQ(dialog->warnings.size(), 1u);
    EXPECT_EQ(dialog->warnings[0], "You can buy in only between 0 and 200.");
    dialog->amountEdit().window().setText("200");
    dialog->onButtonClicked(&dialog->button(1));
    EXPECT_EQ(chosen, 20000);
}

// The minimum to sit is 4000, so 3000 is short. When adding, nothing is due, yet a balance of 0
// still counts as too little. With 20000 chips the maximum is the reason given, however large the
// balance.
TEST_F(BuyInDialogsTest, StateFollowsMoneyAndTheMaximum) {
    struct Case {
        const char* name;
        bool adding;
        std::int64_t chips;
        std::int64_t balance;
        const char* reason;  // null: can buy
    };
    const Case cases[] = {
        {"enough", false, 0, 100000, nullptr},
        {"short to sit", false, 0, 3000, "You do not have enough money to sit at this table."},
        {"short to add", true, 5000, 0, "You do not have enough money to add chips."},
        {"maximum reached", true, 20000, 100000,
         "You already have the maximum buy-in at this table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->account().setBalance('D', c.balance);
        seat(c.chips, 1);
        auto dialog = open({0, 0, 0, kNow}, c.adding);
        const bool canBuy = c.reason == nullptr;
        EXPECT_EQ(dialog->button(1).window().isEnabled(), canBuy);
        EXPECT_EQ(dialog->button(CTableBuyInDialog::kSelectId).window().isVisible(), canBuy);
        // The select and add-chips buttons take turns: exactly one of them is visible, the first
        // when buying is possible and the second together with the reason.
        EXPECT_EQ(dialog->button(CTableBuyInDialog::kAddChipsId).window().isVisible(), !canBuy);
        EXPECT_EQ(dialog->reasonStatic().window().isVisible(), !canBuy);
        if (c.reason) {
            EXPECT_EQ(textOf(dialog->reasonStatic().window()), c.reason);
        }
    }
}

TEST_F(BuyInDialogsTest, AddingOpensTheChooserOnceWhenBuyingBecomesPossible) {
    seat(5000, 1);
    // The money arrives with the currency list: buying becomes possible and the chooser opens.
    // The rates may come before or after the player answered it: his amount stays.
    auto dialog = open({0, 0, 0, kNow}, true, 9000);
    EXPECT_EQ(dialog->chooserRuns, 1);
    EXPECT_TRUE(dialog->valueDialogOpened());
    EXPECT_EQ(dialog->amount(), 9000);
    EXPECT_EQ(textOf(dialog->amountStatic().window()), "90");
    // News of the balance opens it no more, and keeps the amount while the money allows it.
    post(cdm::ntAccountUpdated);
    ASSERT_TRUE(handledWithItsTasks(*dialog, cdm::ntAccountUpdated));
    EXPECT_EQ(dialog->chooserRuns, 1);
    EXPECT_EQ(dialog->amount(), 9000);
    EXPECT_EQ(textOf(dialog->amountStatic().window()), "90");
    // Once it no longer fits under the table's maximum (more chips in front of him by now), the
    // proposal comes back.
    seat(15000, 1);
    // Without this the earlier ntAccountUpdated would satisfy the wait at once, and the amounts
    // could be read before the new chips were taken into account.
    dialog->handled.clear();
    post(cdm::ntAccountUpdated);
    ASSERT_TRUE(handledWithItsTasks(*dialog, cdm::ntAccountUpdated));
    EXPECT_EQ(dialog->chooserRuns, 1);
    // With 15000 chips under a maximum of 20000 only 5000 fits, so 9000 is dropped for the
    // proposal of 4000.
    EXPECT_EQ(dialog->amount(), 4000);
    EXPECT_EQ(textOf(dialog->amountStatic().window()), "40");
    // Taking a seat never opens it by itself.
    auto sitting = open({0, 0, 0, kNow}, false, 9000);
    // The prepared answer of 9000 would show up as the amount if the chooser had run, so the 4000
    // checked next confirms that it did not.
    EXPECT_EQ(sitting->chooserRuns, 0);
    EXPECT_EQ(sitting->amount(), 4000);
}

// The chooser runs its own loop; a dialog the table took away meanwhile takes no amount.
TEST_F(BuyInDialogsTest, TheChooserOutlivedByItsDialogLeavesItAlone) {
    seat(0, 1);
    auto dialog = open({0, 0, 0, kNow}, false, 9000);
    // Captures the unique_ptr by reference and empties it while runValueDialog is still on the
    // stack, so the code that called the chooser returns into a deleted dialog.
    dialog->duringChooser = [&dialog] { dialog.reset(); };
    // The click goes through a plain pointer, as the unique_ptr becomes null during the call. It
    // dangles afterwards and must not be used again.
    ProbeBuyInDialog* running = dialog.get();
    running->onButtonClicked(&running->button(CTableBuyInDialog::kSelectId));
    EXPECT_EQ(dialog, nullptr);
    vztest::settle();
}

TEST_F(BuyInDialogsTest, AutoRebuyChecksAndTheOptionsForAllTables) {
    struct Case {
        const char* name;
        bool rebuy;
        const char* minBb;
        const char* amountBb;
        bool allTables;
        const char* warning;  // null: closes
        int writes;
    };
    const Case cases[] = {
        {"rebuy off reads nothing", false, "x", "y", false, nullptr, 0},
        {"empty limit", true, "0", "40", false, "Enter the stack limit of the automatic rebuy.", 0},
        {"empty amount", true, "20", "0", false, "Enter the rebuy amount.", 0},
        {"this table only", true, "20", "40", false, nullptr, 0},
        {"all tables", true, "20", "40", true, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because a row that applies to all tables writes through to this
        // object. Each row starts with the rebuy on and a stack limit of 30.
        options = {false, 0, true, 30, 100};
        auto dialog = open({0, 0, 0, kNow}, false);
        // The player's option checks both boxes at opening.
        EXPECT_TRUE(dialog->checkBox(CTableBuyInDialog::kAutoRebuyId).isChecked());
        EXPECT_TRUE(dialog->checkBox(CTableBuyInDialog::kApplyToAllId).isChecked());
        EXPECT_EQ(textOf(dialog->edit(CTableBuyInDialog::kMinLimitId).window()), "30");
        // With the rebuy off, the texts x and y must cause no warning even though they are not
        // numbers.
        dialog->checkBox(CTableBuyInDialog::kAutoRebuyId).setChecked(c.rebuy, false);
        dialog->checkBox(CTableBuyInDialog::kApplyToAllId).setChecked(c.allTables, false);
        dialog->edit(CTableBuyInDialog::kMinLimitId).window().setText(c.minBb);
        dialog->edit(CTableBuyInDialog::kRebuyAmountId).window().setText(c.amountBb);
        const auto* store = &options;
        dialog->onButtonClicked(&dialog->button(1));
        vztest::settle();
        if (c.warning) {
            ASSERT_EQ(dialog->warnings.size(), 1u);
            EXPECT_EQ(dialog->warnings[0], c.warning);
            // A refused row ends here: the checks below are for a dialog that accepted its input.
            continue;
        }
        EXPECT_TRUE(dialog->warnings.empty());
        // The saved limit turns into 20 only when the options were to apply to all tables.
        // Otherwise the initial 30 has to survive, even if the dialog closed with OK.
        EXPECT_EQ(store->autoRebuyMinLimitBb, c.writes ? 20 : 30);
        EXPECT_TRUE(store->autoRebuy);  // an unchecked "all tables" leaves the option alone
    }
}

}  // namespace
