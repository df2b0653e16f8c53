// The seat cash dialog built offscreen from the base table skin over a data model without
// servers: its amounts, buttons, slider, countdown on an injected clock, labels and the checks
// of OK (screenshot under build/screenshots).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../base_skins.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/format/TextFormatter.h"
#include "money_dialog_fixture.h"
#include "protocol/records/TableInfo.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/SeatCashDialog.h"
#include "tests/support/qt/CutCaptions.h"

namespace vztest::seatcashdialog {

using namespace Zevaz;
using forms::CSeatCashDialog;
using forms::CSitDownBuyInRange;
using kel::base::CStringUtf8;
using vztest::textOf;

const char* const kReceived = "2026-03-01 12:00:00";

class RecordingOptions : public forms::ISeatingOptionsStore {
public:
    explicit RecordingOptions(forms::CSeatingOptions* options) : m_options(options) {}
    forms::CSeatingOptions seatingOptions() const override { return *m_options; }
    void setQuickSeating(bool enabled, const std::int64_t* amountBb) override {
        m_options->quickSeating = enabled;
        if (amountBb)
            m_options->quickSeatingAmountBb = *amountBb;
    }
    void setAutoRebuy(bool enabled, std::int64_t minLimitBb, std::int64_t amountBb) override {
        m_options->autoRebuy = enabled;
        m_options->autoRebuyMinLimitBb = minLimitBb;
        m_options->autoRebuyAmountBb = amountBb;
    }

private:
    forms::CSeatingOptions* m_options;
};

// The dialog with its refusals recorded instead of shown in a blocking box.
class ProbeSeatCashDialog : public CSeatCashDialog {
public:
    using CSeatCashDialog::CSeatCashDialog;
    std::vector<std::string> warnings;

    std::vector<int> badValues;
    std::function<void()> duringWarning;  // what happens while the box would run

protected:
    void warn(const CStringUtf8& text) override {
        warnings.emplace_back(text.c_str());
        if (duringWarning)
            duringWarning();
    }
    void reportBadValue(int controlId) override { badValues.push_back(controlId); }
};

class SeatCashDialogTest : public vztest::MoneyDialogTest {
protected:
    // The dialog once the currency list has come (its balances are read then).
    std::unique_ptr<ProbeSeatCashDialog> withMoney(std::unique_ptr<ProbeSeatCashDialog> dialog) {
        dialog = show(std::move(dialog));
        post(cdm::ntCurrenciesUpdate);
        vztest::settle();
        return dialog;
    }
    std::unique_ptr<ProbeSeatCashDialog> open(const CSitDownBuyInRange& range) {
        return withMoney(std::make_unique<ProbeSeatCashDialog>(
            gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
            std::make_unique<RecordingOptions>(&options), kTable, 0, range, false, 0, 0,
            [this] { return now; }));
    }
    std::unique_ptr<ProbeSeatCashDialog> openAdd() {
        return withMoney(std::make_unique<ProbeSeatCashDialog>(
            gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
            std::make_unique<RecordingOptions>(&options), kTable, 0, false, 0, 0,
            [this] { return now; }));
    }
    static std::string amountText(CSeatCashDialog& dialog) {
        return textOf(dialog.editAt("/edt_money")->window());
    }
    static void type(CSeatCashDialog& dialog, const char* path, const char* text) {
        dialog.editAt(path)->window().setText(text);
    }
    // Typed by the player: the edit tells of the change, as it does for keys.
    static void typeByHand(CSeatCashDialog& dialog, const char* text) {
        auto* line = qobject_cast<QLineEdit*>(dialog.editAt("/edt_money")->window().qtWidget());
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromUtf8(text));
    }

    // OK either closes the dialog with the amount or names the one warning the case expects.
    static void expectOkOutcome(ProbeSeatCashDialog& dialog, const char* warning,
                                std::int64_t result) {
        EXPECT_EQ(dialog.canClose(1), warning == nullptr);
        if (warning) {
            ASSERT_EQ(dialog.warnings.size(), 1u);
            EXPECT_EQ(dialog.warnings[0], warning);
        } else {
            EXPECT_TRUE(dialog.warnings.empty());
            EXPECT_EQ(dialog.amount(), result);
        }
    }

    forms::CSeatingOptions options;
    CStringUtf8 now = kReceived;
};

TEST_F(SeatCashDialogTest, OpensWithTwiceTheMinimumAndTheSliderOverTheRange) {
    auto dialog = open({4000, 20000, 30, kReceived});
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_EQ(std::string(dialog->getCaption().c_str()), "Buy-in - Test table");
    CStringUtf8 title;
    dialog->getText(title);
    EXPECT_EQ(std::string(title.c_str()), "Buy-in - Test table");
    EXPECT_EQ(amountText(*dialog), "80");
    // Selected, so that an amount typed replaces it.
    auto* line = qobject_cast<QLineEdit*>(dialog->editAt("/edt_money")->window().qtWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), "80");
    scl::ITrackBar* slider = dialog->slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(dialog->sliderStep(), 1);
    EXPECT_EQ(slider->minimum(), 4000);
    EXPECT_EQ(slider->maximum(), 20000);
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_intermediate1")->window()), "90 BB");
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_intermediate2")->window()), "150 BB");
    EXPECT_TRUE(dialog->buttonAt("/btn_ok")->window().isEnabled());
    EXPECT_FALSE(dialog->staticAt("/label-not-enough-money")->window().isVisible());
    EXPECT_EQ(textOf(dialog->staticAt("/label-timeout-val")->window()), "0:30");
    EXPECT_EQ(textOf(dialog->staticAt("/label_blinds")->window()), "0.50/1");

    struct Click {
        const char* path;
        const char* shown;
    };
    for (const Click& c :
         {Click{"/btn_money_min", "40"}, Click{"/btn_money_intermediate1", "90"},
          Click{"/btn_money_intermediate2", "150"}, Click{"/btn_money_max", "200"}}) {
        dialog->buttonAt(c.path)->click();
        EXPECT_EQ(amountText(*dialog), c.shown) << c.path;
    }
}

TEST_F(SeatCashDialogTest, TheSliderWritesRoundedAmountsIntoTheEdit) {
    auto dialog = open({4000, 20000, 30, kReceived});
    scl::ITrackBar* slider = dialog->slider();
    ASSERT_NE(slider, nullptr);
    const struct {
        int position;
        const char* shown;
    } cases[] = {{12345, "123"}, {4000, "40"}, {20000, "200"}, {19999, "199"}};
    for (const auto& c : cases) {
        dialog->onTrackBarChanged(slider, c.position);
        EXPECT_EQ(amountText(*dialog), c.shown) << c.position;
    }
    // Positions below 100 are taken as they are, and the ends as they are too.
    slider->setMinimum(0);
    dialog->onTrackBarChanged(slider, 1234);
    EXPECT_EQ(amountText(*dialog), "12");
    dialog->onTrackBarChanged(slider, 99);
    EXPECT_EQ(amountText(*dialog), "0.99");
}

// The dialog states the range it takes: the minimum and the maximum on their buttons, in the
// table's money with its sign, for a new seat and for chips added to one.
TEST_F(SeatCashDialogTest, TheRangeShowsOnTheMinimumAndMaximumButtonsWithTheCurrency) {
    addCurrency(1, 'D', "USD", 2, "$%1");
    auto dialog = open({4000, 20000, 30, kReceived});
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_min")->window()), "Min $40");
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_max")->window()), "Max $200");
    EXPECT_EQ(textOf(dialog->staticAt("/label_blinds")->window()), "$0.50/$1");
    dialog.reset();

    seat(5000, 1);
    auto add = openAdd();
    EXPECT_EQ(textOf(add->buttonAt("/btn_money_min")->window()), "Min $0.01");
    EXPECT_EQ(textOf(add->buttonAt("/btn_money_max")->window()), "Max $150");
}

// A stack at or above the table's minimum leaves nothing he must add, yet an amount of nothing
// adds no chips (the room refuses it): the least he may add is one cent, on the minimum button,
// the slider's start and OK's check alike.
TEST_F(SeatCashDialogTest, AddingChipsNeverOffersOrAcceptsNothing) {
    addCurrency(1, 'D', "USD", 2, "$%1");
    const struct {
        std::int64_t chips;
        const char* typed;
        const char* warning;  // null: accepted
        std::int64_t result;
    } cases[] = {
        {5000, "0", "You can buy in only between $0.01 and $150.", 0},
        {15000, "0", "You can buy in only between $0.01 and $50.", 0},
        {15000, "0.01", nullptr, 1},
        {4000, "0", "You can buy in only between $0.01 and $160.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chips);
        seat(c.chips, 1);
        auto dialog = openAdd();
        EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_min")->window()), "Min $0.01");
        ASSERT_NE(dialog->slider(), nullptr);
        dialog->onTrackBarChanged(dialog->slider(), dialog->slider()->minimum());
        EXPECT_EQ(amountText(*dialog), "0.01");
        type(*dialog, "/edt_money", c.typed);
        expectOkOutcome(*dialog, c.warning, c.result);
    }
}

// The stakes read as the lobby and the table's title say them: the blinds, or the ante alone at
// a table without blinds (Turkish poker read "$0.10/$0.20" beside its title's "Ante $0.10").
TEST_F(SeatCashDialogTest, TheStakesNameTheAnteAtATableWithoutBlinds) {
    addCurrency(1, 'D', "USD", 2, "$%1");
    const struct {
        std::int32_t game;
        std::uint32_t flags;
        const char* stakes;
    } cases[] = {
        {'H', 0, "$0.50/$1"}, {'K', 0, "Ante $0.50"}, {'S', table_flags::kAnteOnly, "Ante $0.50"}};
    const std::uint32_t flags = table.tableFlags;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.game));
        table.GT = c.game;
        table.tableFlags = flags | c.flags;
        model->tablesStore().applyTables({table}, c.game, false);
        model->tablesStore().setBuyInRange(kTable, 4000, 20000);
        auto dialog = open({4000, 20000, 30, kReceived});
        EXPECT_EQ(textOf(dialog->staticAt("/label_blinds")->window()), c.stakes);
    }
}

// At a table played for points (Chinese poker, a point worth the small blind) the stakes say
// what a point is worth, and the amount in the box, offered, chosen, dragged or typed, is also
// said in points: the table counts its buy-in in points. A cash game shows no points.
TEST_F(SeatCashDialogTest, APointsTableSaysWhatAPointIsWorthAndTheAmountInPoints) {
    addCurrency(1, 'D', "USD", 2, "$%1");
    EXPECT_EQ(
        textOf(open({4000, 20000, 30, kReceived})->staticAt("/label-amount-points")->window()), "");
    table.GT = 'N';
    table.PType = 'P';
    table.smallBlind = 10;
    table.bigBlind = 20;
    model->tablesStore().applyTables({table}, 'N', false);
    model->tablesStore().setBuyInRange(kTable, 800, 2000);
    auto dialog = open({800, 2000, 30, kReceived});
    const auto points = [&] { return textOf(dialog->staticAt("/label-amount-points")->window()); };
    EXPECT_EQ(textOf(dialog->staticAt("/label_blinds")->window()), "$0.10 a point");
    EXPECT_EQ(amountText(*dialog), "16");
    EXPECT_EQ(points(), "= 160 points");
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_min")->window()), "Min $8");
    EXPECT_EQ(textOf(dialog->buttonAt("/btn_money_max")->window()), "Max $20");
    dialog->buttonAt("/btn_money_min")->click();
    EXPECT_EQ(points(), "= 80 points");
    dialog->onTrackBarChanged(dialog->slider(), 2000);
    EXPECT_EQ(points(), "= 200 points");
    const struct {
        const char* typed;
        const char* shown;
    } typed[] = {{"12.5", "= 125 points"}, {"9.99", "= 99 points"}, {"x", ""}};
    for (const auto& c : typed) {
        typeByHand(*dialog, c.typed);
        EXPECT_EQ(points(), c.shown) << c.typed;
    }
}

// Every word of the box reads whole in English and German: buying in with the countdown, at a
// points table, adding chips at the table's maximum ("Verbleibende Zeit:" ran into the
// countdown beside it), and the long open-face game names clear of their stakes.
TEST_F(SeatCashDialogTest, EveryTextReadsWholeInEveryLanguage) {
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "de" : "en");
        std::optional<vztest::GermanTable> language;
        if (german)
            language.emplace();
        table.GT = 'H';
        table.PType = 'N';
        table.smallBlind = 50;
        table.bigBlind = 100;
        model->tablesStore().applyTables({table}, 'H', false);
        model->tablesStore().setBuyInRange(kTable, 4000, 20000);
        model->tablesStore().setSeats(kTable, {});
        auto buyIn = open({4000, 20000, 300, kReceived});
        ASSERT_TRUE(buyIn->staticAt("/label-timeout")->window().isVisible());
        EXPECT_EQ(vztest::cutTexts(buyIn->qtWidget()).join("; ").toStdString(), "");
        buyIn.reset();

        seat(20000, 1);
        auto full = openAdd();
        ASSERT_FALSE(textOf(full->staticAt("/label-not-enough-money")->window()).empty());
        EXPECT_EQ(vztest::cutTexts(full->qtWidget()).join("; ").toStdString(), "");
        full.reset();

        model->tablesStore().setSeats(kTable, {});
        table.GT = 'N';
        table.PType = 'P';
        table.smallBlind = 10;
        table.bigBlind = 20;
        model->tablesStore().applyTables({table}, 'N', false);
        model->tablesStore().setBuyInRange(kTable, 800, 2000);
        auto points = open({800, 2000, 300, kReceived});
        ASSERT_FALSE(textOf(points->staticAt("/label-amount-points")->window()).empty());
        EXPECT_EQ(vztest::cutTexts(points->qtWidget()).join("; ").toStdString(), "");
        points.reset();

        // The longest game names, at open-face tables, beside their stakes.
        for (const std::int32_t letter : {'L', 'M'}) {
            table.GT = letter;
            table.PType = 'P';
            table.smallBlind = 1000;
            table.bigBlind = 2000;
            model->tablesStore().applyTables({table}, letter, false);
            model->tablesStore().setBuyInRange(kTable, 80000, 200000);
            auto openFace = open({80000, 200000, 300, kReceived});
            scl::IWindow& game = openFace->staticAt("/label_game_type_val")->window();
            scl::IWindow& stakes = openFace->staticAt("/label_blinds")->window();
            EXPECT_NE(textOf(game).find("Pineapple"), std::string::npos) << textOf(game);
            EXPECT_EQ(vztest::cutTexts(openFace->qtWidget()).join("; ").toStdString(), "");
            // Where each text is drawn: the game's from the left, the stakes' right-aligned.
            const QRect gameBox = game.qtWidget()->geometry();
            const QRect stakesBox = stakes.qtWidget()->geometry();
            const int gameEnd =
                gameBox.left() + QFontMetrics(game.font().qfont())
                                     .horizontalAdvance(QString::fromStdString(textOf(game)));
            const int stakesStart =
                stakesBox.right() - QFontMetrics(stakes.font().qfont())
                                        .horizontalAdvance(QString::fromStdString(textOf(stakes)));
            EXPECT_TRUE(gameBox.bottom() < stakesBox.top() || gameEnd < stakesStart)
                << textOf(game) << " to " << gameEnd << ", " << textOf(stakes) << " from "
                << stakesStart;
        }
    }
}

// Shown, before any currency news, the box offers the amount the slider stands at; the form's
// write-back of its values keeps what the box shows, an amount typed too.
TEST_F(SeatCashDialogTest, TheBoxKeepsTheOfferedAmountOverTheFormsWriteBack) {
    auto dialog = show(std::make_unique<ProbeSeatCashDialog>(
        gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
        std::make_unique<RecordingOptions>(&options), kTable, 0,
        CSitDownBuyInRange{4000, 20000, 30, kReceived}, false, 0, 0, [this] { return now; }));
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_EQ(amountText(*dialog), "80");
    EXPECT_EQ(dialog->slider()->value(), 8000);
    dialog->updateData(false);
    EXPECT_EQ(amountText(*dialog), "80");
    typeByHand(*dialog, "123.5");
    dialog->updateData(false);
    EXPECT_EQ(amountText(*dialog), "123.5");
    EXPECT_EQ(dialog->slider()->value(), 12350);
}

// The amount box and the slider move together: a typed amount puts the slider there (an amount
// beyond the range at the nearer end, a text that is no number leaves it), and the slider's
// rounded amount in the box does not pull it back from where it was dragged.
TEST_F(SeatCashDialogTest, TheSliderFollowsATypedAmount) {
    auto dialog = open({4000, 20000, 30, kReceived});
    scl::ITrackBar* slider = dialog->slider();
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->value(), 8000);  // the proposed amount
    const struct {
        const char* typed;
        int position;
    } cases[] = {{"123.45", 12345}, {"50", 5000},  {"1000", 20000},
                 {"1", 4000},       {"abc", 4000}, {"199.99", 19999}};
    for (const auto& c : cases) {
        typeByHand(*dialog, c.typed);
        EXPECT_EQ(slider->value(), c.position) << c.typed;
    }
    slider->setValue(12345);
    dialog->onTrackBarChanged(slider, 12345);
    EXPECT_EQ(amountText(*dialog), "123");
    EXPECT_EQ(slider->value(), 12345);
    // The buttons move both.
    dialog->buttonAt("/btn_money_max")->click();
    EXPECT_EQ(amountText(*dialog), "200");
    EXPECT_EQ(slider->value(), 20000);
}

TEST_F(SeatCashDialogTest, AMinimumNearTheMaximumOffersTheMaximum) {
    auto dialog = open({12000, 20000, 30, kReceived});
    EXPECT_EQ(amountText(*dialog), "200");
}

// No two buttons the player sees offer the same amount: at the stud tables (8 to 20 dollars)
// the second amount rounded to $20 and the dialog showed it greyed beside "Max $20". An amount
// rounded onto an end stays rounded, as the rules have it; a button that then offers what
// another does is not shown.
TEST_F(SeatCashDialogTest, NoTwoShownAmountButtonsOfferTheSameAmount) {
    addCurrency(1, 'D', "USD", 2, "$%1");
    table.GT = 'A';
    table.PType = 'F';
    table.smallBlind = 10;
    table.bigBlind = 20;
    model->tablesStore().applyTables({table}, 'A', false);
    const struct {
        std::int64_t min, max;
        // The captions of the shown buttons between Min and Max, and whether Max shows.
        std::vector<std::string> between;
        bool maxShown;
    } cases[] = {
        {800, 2000, {"$10"}, true},
        {4000, 20000, {"$90", "$150"}, true},
        {4000, 6000, {"$46.66", "$53.33"}, true},
        {1000, 1200, {"$10.66", "$11.33"}, true},
        {2000, 2000, {}, false},
        {2000, 2002, {"$20.01"}, true},
    };
    const char* const paths[] = {"/btn_money_min", "/btn_money_intermediate1",
                                 "/btn_money_intermediate2", "/btn_money_max"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        model->tablesStore().setBuyInRange(kTable, c.min, c.max);
        auto dialog = open({c.min, c.max, 30, kReceived});
        std::vector<std::string> between;
        std::set<std::string> offered;
        for (const char* path : paths) {
            scl::IButton* button = dialog->buttonAt(path);
            ASSERT_NE(button, nullptr) << path;
            if (button->window().isHidden())
                continue;
            EXPECT_TRUE(button->window().isEnabled()) << path;
            const std::string caption = textOf(button->window());
            if (std::string(path).find("intermediate") != std::string::npos)
                between.push_back(caption);
            button->click();
            EXPECT_TRUE(offered.insert(amountText(*dialog)).second)
                << path << " " << caption << " offers " << amountText(*dialog) << " again";
        }
        EXPECT_EQ(between, c.between);
        EXPECT_EQ(!dialog->buttonAt("/btn_money_max")->window().isHidden(), c.maxShown);
        if (c.maxShown) {
            dialog->buttonAt("/btn_money_max")->click();
            EXPECT_EQ(amountText(*dialog),
                      Zevaz::forms::formatMoneyEditAmount(c.max, table.MT).c_str());
        }
    }
}

TEST_F(SeatCashDialogTest, MinimumEqualToMaximumDisablesTheChoice) {
    auto dialog = open({5000, 5000, 30, kReceived});
    EXPECT_FALSE(dialog->buttonAt("/btn_money_intermediate1")->window().isEnabled());
    EXPECT_FALSE(dialog->buttonAt("/btn_money_intermediate2")->window().isEnabled());
    EXPECT_FALSE(dialog->buttonAt("/btn_money_max")->window().isEnabled());
    EXPECT_FALSE(dialog->editAt("/edt_money")->window().isEnabled());
}

TEST_F(SeatCashDialogTest, ShortOfMoneyNamesTheReasonAndKeepsOkOff) {
    struct Case {
        const char* name;
        std::int64_t balance;
        CSitDownBuyInRange range;
        const char* reason;
    };
    const Case cases[] = {
        {"raised minimum",
         5000,
         {8000, 20000, 30, kReceived},
         "You left this table recently: you must bring at least 80."},
        {"plain minimum",
         3000,
         {0, 0, 0, kReceived},
         "You do not have enough money to sit at this table. The minimum buy-in is 40."},
    };
    for (const Case& c : cases) {
        model->account().setBalance('D', c.balance);
        auto dialog = open(c.range);
        EXPECT_TRUE(dialog->staticAt("/label-not-enough-money")->window().isVisible()) << c.name;
        EXPECT_EQ(textOf(dialog->staticAt("/label-not-enough-money")->window()), c.reason);
        EXPECT_FALSE(dialog->buttonAt("/btn_ok")->window().isEnabled()) << c.name;
    }
}

TEST_F(SeatCashDialogTest, AddModeAtTheMaximumAndBelowIt) {
    seat(20000, 1);
    auto full = openAdd();
    // Named for what it does: chips added, no buy-in.
    EXPECT_EQ(std::string(full->getCaption().c_str()), "Add chips - Test table");
    // The window manager's frame says the same, not "Buy-in".
    CStringUtf8 title;
    full->getText(title);
    EXPECT_EQ(std::string(title.c_str()), "Add chips - Test table");
    EXPECT_EQ(textOf(full->staticAt("/label-not-enough-money")->window()),
              "You already have the maximum buy-in at this table.");
    EXPECT_FALSE(full->buttonAt("/btn_ok")->window().isEnabled());
    seat(15000, 1);
    auto some = openAdd();
    EXPECT_TRUE(some->buttonAt("/btn_ok")->window().isEnabled());
    EXPECT_EQ(some->minimumAmount(), 0);
    EXPECT_EQ(some->maximumAmount(), 5000);
    // The slider spans all he may add, from the least amount (a cent), and starts at the
    // proposed amount: the table's minimum, or the most he may add when that is less.
    const struct {
        std::int64_t chips;
        std::int64_t max, start;
        const char* shown;
    } slides[] = {{15000, 5000, 4000, "40"}, {18000, 2000, 2000, "20"}};
    for (const auto& c : slides) {
        seat(c.chips, 1);
        auto dialog = openAdd();
        scl::ITrackBar* slider = dialog->slider();
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), 1) << c.chips;
        EXPECT_EQ(slider->maximum(), c.max) << c.chips;
        EXPECT_EQ(slider->value(), c.start) << c.chips;
        EXPECT_EQ(amountText(*dialog), c.shown) << c.chips;
        dialog->onTrackBarChanged(slider, 1000);
        EXPECT_EQ(amountText(*dialog), "10") << c.chips;
    }
}

// At a fast-fold table a further entry buys in beside the first: the first entry's stack,
// at the table's maximum, neither fills the new seat's buy-in nor counts as its chips; the
// first entry's own dialog still sees it.
TEST_F(SeatCashDialogTest, AFurtherFastFoldEntryBuysInBesideTheFirstEntrysStack) {
    table.tableFlags |= Zevaz::table_flags::kFastFold;
    model->tablesStore().applyTables({table}, 'H', false);
    model->tablesStore().setBuyInRange(kTable, 4000, 20000);
    seat(20000, 1);
    const struct {
        std::int32_t entry;
        bool add;
        bool okEnabled;
        std::int64_t max;
    } cases[] = {{1, false, true, 20000}, {0, true, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto dialog =
            withMoney(c.add ? std::make_unique<ProbeSeatCashDialog>(
                                  gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
                                  std::make_unique<RecordingOptions>(&options), kTable, c.entry,
                                  false, 0, 0, [this] { return now; })
                            : std::make_unique<ProbeSeatCashDialog>(
                                  gui::tableModelPartsOf(model.get()), pump.get(), nullptr,
                                  std::make_unique<RecordingOptions>(&options), kTable, c.entry,
                                  CSitDownBuyInRange{}, false, 0, 0, [this] { return now; }));
        EXPECT_EQ(dialog->buttonAt("/btn_ok")->window().isEnabled(), c.okEnabled);
        EXPECT_EQ(dialog->maximumAmount(), c.max);
    }
}

TEST_F(SeatCashDialogTest, WhenTheRangeRunsOutTheTableRangeAppliesAndTheCountdownGoes) {
    auto dialog = open({8000, 30000, 30, kReceived});
    EXPECT_EQ(dialog->minimumAmount(), 8000);
    EXPECT_TRUE(dialog->staticAt("/label-timeout-val")->window().isVisible());
    now = "2026-03-01 12:00:20";
    dialog->updateTimeoutLabels();
    EXPECT_EQ(textOf(dialog->staticAt("/label-timeout-val")->window()), "0:10");
    now = "2026-03-01 12:00:31";
    scl::CTimer* timer = dialog->findTimer(CSeatCashDialog::kTimerId);
    ASSERT_NE(timer, nullptr);
    dialog->deliverTimer(timer);
    EXPECT_EQ(dialog->findTimer(CSeatCashDialog::kTimerId), nullptr);
    EXPECT_EQ(dialog->minimumAmount(), 4000);
    EXPECT_EQ(amountText(*dialog), "80");
    EXPECT_FALSE(dialog->staticAt("/label-timeout-val")->window().isVisible());
    EXPECT_EQ(textOf(dialog->staticAt("/label-timeout-val")->window()), "0:00");
}

TEST_F(SeatCashDialogTest, OkChecksTheAmountAndTheSeatingOptions) {
    struct Case {
        const char* name;
        const char* amount;
        bool quick;
        const char* quickBb;
        bool rebuy;
        const char* minBb;
        const char* amountBb;
        const char* warning;  // null: accepted
        std::int64_t result;
    };
    const Case cases[] = {
        {"in range", "55.5", false, "0", false, "0", "0", nullptr, 5550},
        {"below the minimum", "39.99", false, "0", false, "0", "0",
         "You can buy in only between 40 and 200.", 0},
        {"above the maximum", "200.01", false, "0", false, "0", "0",
         "You can buy in only between 40 and 200.", 0},
        {"no number", "4x", false, "0", false, "0", "0", "", 0},
        {"empty quick seating", "50", true, "0", false, "0", "0", "Enter the quick seating amount.",
         0},
        {"negative quick seating", "50", true, "-3", false, "0", "0",
         "The quick seating amount must be positive.", 0},
        {"empty rebuy limit", "50", false, "0", true, "0", "40",
         "Enter the stack limit of the "
         "automatic rebuy.",
         0},
        {"negative rebuy amount", "50", false, "0", true, "20", "-1",
         "The rebuy amount must be positive.", 0},
        {"options filled", "50", true, "100", true, "20", "100", nullptr, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open({4000, 20000, 30, kReceived});
        type(*dialog, "/edt_money", c.amount);
        dialog->checkBoxAt("/chk_quick_seating")->setChecked(c.quick, false);
        dialog->checkBoxAt("/chk_auto_rebuy")->setChecked(c.rebuy, false);
        type(*dialog, "/edt_quick_seating_amount", c.quickBb);
        type(*dialog, "/edt_auto_rebuy_min_limit", c.minBb);
        type(*dialog, "/edt_auto_rebuy_amount", c.amountBb);
        if (std::string(c.name) == "no number") {
            EXPECT_FALSE(dialog->canClose(1));
            EXPECT_EQ(dialog->badValues, (std::vector<int>{CSeatCashDialog::kAmountEditId}));
            continue;
        }
        expectOkOutcome(*dialog, c.warning, c.result);
    }
}

// The table may take the dialog away while the warning box runs its own loop: OK then ends
// there.
TEST_F(SeatCashDialogTest, ADialogTakenAwayWhileItsWarningRunsIsLeftAlone) {
    auto dialog = open({4000, 20000, 30, kReceived});
    type(*dialog, "/edt_money", "5");  // below the minimum
    dialog->duringWarning = [&dialog] { dialog.reset(); };
    auto* ok = qobject_cast<QAbstractButton*>(dialog->buttonAt("/btn_ok")->window().qtWidget());
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(dialog, nullptr);
    vztest::settle();
}

// A big-blind count beyond the int range is refused as a bad value, never cast.
TEST_F(SeatCashDialogTest, BigBlindCountsBeyondTheIntRangeAreRefused) {
    for (const char* typed : {"99999999999", "-99999999999", "1e300"}) {
        SCOPED_TRACE(typed);
        auto dialog = open({4000, 20000, 30, kReceived});
        type(*dialog, "/edt_money", "50");
        dialog->checkBoxAt("/chk_quick_seating")->setChecked(true, false);
        type(*dialog, "/edt_quick_seating_amount", typed);
        EXPECT_FALSE(dialog->canClose(1));
        EXPECT_EQ(dialog->badValues, (std::vector<int>{CSeatCashDialog::kQuickSeatingAmountId}));
    }
}

TEST_F(SeatCashDialogTest, AutoRebuyOptionsAreStoredOnlyForAllTables) {
    options.autoRebuy = true;
    options.autoRebuyMinLimitBb = 30;
    options.autoRebuyAmountBb = 100;
    for (const bool allTables : {false, true}) {
        SCOPED_TRACE(allTables);
        options.autoRebuy = true;
        auto dialog = open({4000, 20000, 30, kReceived});
        scl::ICheckBox* rebuy = dialog->checkBoxAt("/chk_auto_rebuy");
        scl::ICheckBox* all = dialog->checkBoxAt("/chk_apply_to_all_tables");
        EXPECT_TRUE(rebuy->isChecked());  // the player's option
        // Checking "all tables" checks the rebuy; unchecking the rebuy unchecks "all tables".
        all->setChecked(true, false);
        dialog->onCheckBoxClicked(all);
        EXPECT_TRUE(rebuy->isChecked());
        rebuy->setChecked(false, false);
        dialog->onCheckBoxClicked(rebuy);
        EXPECT_FALSE(all->isChecked());
        all->setChecked(allTables, false);
        ASSERT_TRUE(dialog->canClose(1));
        dialog->onClose(1);
        EXPECT_EQ(options.autoRebuy, !allTables);
    }
}

TEST_F(SeatCashDialogTest, TheAccountCurrencyPaysThroughTheRate) {
    model->account().setBalance('D', 0);
    model->account().setBalance('E', 10000);
    cdm::CUserDetails details = model->account().details();
    details.preferedCurrencyId = 2;
    model->account().setDetails(details);
    CCurrencyExchangeRateInfo rate;
    rate.cf = 2;
    rate.ct = 1;
    rate.er = 125000;
    rate.prec = 5;
    model->exchangeRates().setRate(rate);
    auto dialog = open({4000, 20000, 30, kReceived});
    // The currencies and rates the lobby has already read count at once; their updates
    // change nothing more.
    EXPECT_TRUE(dialog->conversionUsed());
    post(cdm::ntCurrenciesUpdate);
    post(cdm::ntCurrencyExchangeRatesUpdate);
    ASSERT_TRUE(vztest::processUntil([&] { return dialog->conversionUsed(); }));
    EXPECT_EQ(dialog->availableBalance(), 12500);
    EXPECT_EQ(textOf(dialog->staticAt("/label-exchange-rate")->window()), "1 EUR = 1.25 USD");
    EXPECT_EQ(dialog->exchangeRate().er, 125000);
    EXPECT_EQ(dialog->maximumAmount(), 12500);
    screenshot(dialog->qtWidget(), "seat_cash_dialog");
}

}  // namespace vztest::seatcashdialog
