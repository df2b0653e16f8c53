// The money return dialog built offscreen from the base table skin: the amount above the
// table's minimum buy-in, the slider, the checks of OK and the stakes text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/tables/TablesStore.h"
#include "money_dialog_fixture.h"
#include "table/panels/money/SeatReturnCashDialog.h"

namespace {

using namespace Zevaz;
using forms::CSeatReturnCashDialog;
using kel::base::CStringUtf8;
using vztest::textOf;

// Stands in for the player's screen: both kinds of complaint are collected instead of shown, so a
// refused OK can be checked without a box waiting for an answer.
class ProbeReturnDialog : public CSeatReturnCashDialog {
public:
    using CSeatReturnCashDialog::CSeatReturnCashDialog;
    std::vector<std::string> warnings;

    // Control ids whose text could not be read as a number; a readable amount outside the range
    // goes to warnings instead.
    std::vector<int> badValues;

protected:
    void warn(const CStringUtf8& text) override { warnings.emplace_back(text.c_str()); }
    void reportBadValue(int controlId) override { badValues.push_back(controlId); }
};

class SeatReturnCashTest : public vztest::MoneyDialogTest {
protected:
    // The minimum every test subtracts: chips minus 2000 is what can be taken off, so 5000 chips
    // leave 3000.
    SeatReturnCashTest() { model->tablesStore().setBuyInRange(kTable, 2000, 20000); }
    // The chips must be seated before this call, because the expected amounts are read from the
    // dialog as soon as it is open.
    std::unique_ptr<ProbeReturnDialog> open() {
        return show(std::make_unique<ProbeReturnDialog>(gui::tableModelPartsOf(model.get()),
                                                        pump.get(), nullptr, kTable));
    }
};

TEST_F(SeatReturnCashTest, OffersTheChipsAboveTheMinimumBuyIn) {
    seat(5000, 1);
    auto dialog = open();
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_EQ(dialog->availableAmount(), 3000);
    EXPECT_EQ(textOf(dialog->balanceStatic().window()), "30");
    EXPECT_EQ(textOf(dialog->amountEdit().window()), "30");
    // The slider counts in minor units while the edit shows whole ones, so 3000 here is the "30"
    // above. It starts at the top, offering the full amount.
    EXPECT_EQ(dialog->slider().minimum(), 0);
    EXPECT_EQ(dialog->slider().maximum(), 3000);
    EXPECT_EQ(dialog->slider().value(), 3000);
    EXPECT_TRUE(dialog->okButton().window().isEnabled());
    EXPECT_TRUE(dialog->commentStatic().window().isVisible());
    EXPECT_FALSE(dialog->notEnoughStatic().window().isVisible());
    EXPECT_EQ(textOf(dialog->blindsStatic().window()), "0.50/1");

    // Slider positions are cut down to whole units, not rounded: 1234 gives 12 and 2999 gives 29,
    // so only the very end shows the full 30.
    const struct {
        int position;
        const char* shown;
    } moves[] = {{1234, "12"}, {0, "0"}, {3000, "30"}, {2999, "29"}};
    for (const auto& m : moves) {
        // The handler is called directly with a position; the slider itself does not move, so this
        // checks only the text it writes.
        dialog->onTrackBarChanged(&dialog->slider(), m.position);
        EXPECT_EQ(textOf(dialog->amountEdit().window()), m.shown) << m.position;
    }
}

TEST_F(SeatReturnCashTest, NothingToTakeOffKeepsOkOff) {
    // Two ways to have nothing: 2000 chips equal the minimum exactly, and 0 stands for an empty
    // table, where the result is held at 0 instead of falling to -2000.
    for (const std::int64_t chips : {std::int64_t{2000}, std::int64_t{0}}) {
        if (chips)
            seat(chips, 1);
        else
            model->tablesStore().setSeats(kTable, {});
        auto dialog = open();
        EXPECT_EQ(dialog->availableAmount(), 0) << chips;
        EXPECT_TRUE(dialog->notEnoughStatic().window().isVisible()) << chips;
        EXPECT_FALSE(dialog->commentStatic().window().isVisible()) << chips;
        EXPECT_FALSE(dialog->amountEdit().window().isVisible()) << chips;
        EXPECT_FALSE(dialog->amountEdit().window().isEnabled()) << chips;
        EXPECT_FALSE(dialog->okButton().window().isEnabled()) << chips;
    }
}

TEST_F(SeatReturnCashTest, OkChecksTheAmountAgainstWhatIsAvailableNow) {
    seat(5000, 1);
    // accepted is what canClose says, sent is whether an answer goes out. They differ for "0",
    // which may close the dialog but leaves nothing to return. "30.01" is 3001 minor units, one
    // above the 3000 available.
    const struct {
        const char* typed;
        bool accepted;
        std::int64_t amount;
        bool sent;
    } cases[] = {
        {"30", true, 3000, true},   {"30.01", false, 0, false}, {"0", true, 0, false},
        {"12.5", true, 1250, true}, {"-1", true, -100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case starts with no warnings, so a count of exactly one belongs to
        // this amount.
        auto dialog = open();
        dialog->amountEdit().window().setText(c.typed);
        EXPECT_EQ(dialog->canClose(1), c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(dialog->warnings.size(), 1u);
            EXPECT_EQ(dialog->warnings[0], "You can take off only between 0 and 30.");
            // A refused amount leaves nothing to answer with, so the rest applies to accepted
            // cases only.
            continue;
        }
        EXPECT_EQ(dialog->amount(), c.amount);
        EXPECT_EQ(forms::answerSeatReturnCash(gui::tableModelPartsOf(model.get()), *dialog, 1),
                  c.sent);
        // Code 0 sends nothing even though a valid amount is still held in the dialog.
        EXPECT_FALSE(forms::answerSeatReturnCash(gui::tableModelPartsOf(model.get()), *dialog, 0));
    }
    auto dialog = open();
    // Text that is no number is reported by control id, a separate path from the range warning
    // above.
    dialog->amountEdit().window().setText("abc");
    EXPECT_FALSE(dialog->canClose(1));
    EXPECT_EQ(dialog->badValues, (std::vector<int>{CSeatReturnCashDialog::kAmountEditId}));
}

TEST_F(SeatReturnCashTest, StakesTextByGame) {
    // The last row differs from the first only in its flags: 0x2000 alone turns both stakes into
    // dashes.
    const struct {
        std::int32_t gameType;
        std::int64_t smallBlind;
        std::uint32_t flags;
        const char* shown;
    } cases[] = {
        {'H', 50, 0, "0.50/1"},
        {'N', 50, 0, "40/—"},  // Chinese poker: the minimum buy-in in small blinds
        {'N', 0, 0, "—/—"},    // no small blind to count in
        {'H', 50, 0x2000, "—/—"},
    };
    for (const auto& c : cases) {
        table.GT = c.gameType;
        table.smallBlind = c.smallBlind;
        table.tableFlags = c.flags;
        model->tablesStore().applyTables({table}, c.gameType, false);
        // Must be in place after the table is applied anew, since the 'N' row is computed from it:
        // 2000 / 50 = 40. A small blind of 0 gives a dash instead of a division by zero.
        model->tablesStore().setBuyInRange(kTable, 2000, 20000);
        auto dialog = open();
        EXPECT_EQ(dialog->stakesText(), c.shown) << char(c.gameType) << c.smallBlind;
    }
}

// A layout the table's skin cannot give: the player is told why in a box and the dialog
// closes, or, taken away by the table while the box runs, is touched no more.
TEST_F(SeatReturnCashTest, ALayoutTheSkinCannotGiveIsToldAndClosesTheDialog) {
    // Makes the layout fail on demand and records what follows, with a hook that runs while the
    // box is up.
    class Unlaid : public ProbeReturnDialog {
    public:
        using ProbeReturnDialog::ProbeReturnDialog;
        void createControls() override { throw std::runtime_error("no layout here"); }
        int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                       const CStringUtf8&, bool&) override {
            boxes->emplace_back(text.c_str());
            // The hook may destroy this very object, so the text is recorded before it and no
            // member is touched after it; a constant is returned.
            if (duringBox)
                duringBox();
            return 1;
        }
        void closeForm(int code) override {
            closes->push_back(code);
            ProbeReturnDialog::closeForm(code);
        }
        // Shared, so that the records outlive the dialog when it is destroyed during the box.
        std::shared_ptr<std::vector<std::string>> boxes =
            std::make_shared<std::vector<std::string>>();
        std::shared_ptr<std::vector<int>> closes = std::make_shared<std::vector<int>>();
        std::function<void()> duringBox;
    };
    seat(5000, 1);
    for (const bool takenAway : {false, true}) {
        SCOPED_TRACE(takenAway ? "taken away during the box" : "left open");
        auto dialog = std::make_unique<Unlaid>(gui::tableModelPartsOf(model.get()), pump.get(),
                                               nullptr, kTable);
        // Copied before loading, because dialog may be null afterwards and could no longer be
        // asked.
        const auto boxes = dialog->boxes;
        const auto closes = dialog->closes;
        // Captures the pointer by reference, so the reset both destroys the dialog and leaves
        // dialog null, which is checked at the end.
        if (takenAway)
            dialog->duringBox = [&dialog] { dialog.reset(); };
        dialog->setDeleteWhenFinished(false);
        dialog->loadLayout();
        EXPECT_EQ(*boxes, std::vector<std::string>{"no layout here"});
        // Left open, the dialog closes itself once with code 0 after the box. Taken away, the list
        // must stay empty: a closeForm call then would run on a destroyed object.
        EXPECT_EQ(*closes, takenAway ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(dialog == nullptr, takenAway);
        vztest::settle();
    }
}

}  // namespace
