// The quick seating and auto-rebuy page: what OK refuses, and what it stores.

#include <QWidget>

#include "app/manager/GameOptions.h"
#include "room_fixture.h"
#include "screenshot.h"
#include "settings/pages/QuickSeatingAndAutoRebuyDialog.h"

namespace {

using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CQuickSeatingAndAutoRebuyDialog;

// The page's warnings are caught in a vector instead of a message box, so a test can press OK and
// then read which text key and which edit the page complained about. The usual order is
// openPage(), set boxes and edits, press OK, turn(), then look at the warnings and at whether the
// window is still created.
class QuickSeatingTest : public vztest::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        logIn();  // the setters keep values only for a logged-in player
    }
    CQuickSeatingAndAutoRebuyDialog* openPage() {
        COptionsDialog& window = open();
        window.selectTabById(COptionsDialog::kSeatingAndAutoRebuy);
        auto* page = dynamic_cast<CQuickSeatingAndAutoRebuyDialog*>(
            window.page(COptionsDialog::kSeatingAndAutoRebuy));
        // The handler captures this fixture and is set again on each open, because an accepted OK
        // closes the window. With a null page nothing is installed and the caller's assertion
        // reports it.
        if (page)
            page->setWarning([this](const kel::base::CStringUtf8& key, int editId) {
                warnings.emplace_back(key.c_str(), editId);
            });
        return page;
    }
    std::vector<std::pair<std::string, int>> warnings;
};

// The accepted row stands last, so the values checked after the loop can only come from it.
// 2147483648 is one more than a signed 32-bit integer holds, and it is refused just like an empty
// text.
TEST_F(QuickSeatingTest, OkRefusesMissingOrUnreadableAmountsOfACheckedFeature) {
    const struct {
        bool seating;
        const char* amount;
        bool rebuy;
        const char* limit;
        const char* rebuyAmount;
        const char* warning;  // null: accepted
        int edit;
    } cases[] = {
        {true, "0", false, "0", "0", "dlg.seat-cash.msg-empty-quick-seating-amount", 11536},
        {true, "-3", false, "0", "0", "dlg.seat-cash.msg-negative-quick-seating-amount", 11536},
        // The amount is not looked at until the limit is valid.
        {false, "0", true, "-5", "0", "dlg.seat-cash.msg-negative-auto-rebuy-min-limit", 11537},
        {false, "0", true, "5", "0", "dlg.seat-cash.msg-empty-auto-rebuy-amount", 11538},
        // Every edit is read, also those of an unchecked feature.
        {false, "", false, "0", "0", "error-message.dialog-data.incorrect-value-entered", 11536},
        {false, "2147483648", false, "0", "0", "error-message.dialog-data.incorrect-value-entered",
         11536},
        {true, "20", true, "10", "30", nullptr, 0},
    };
    for (const auto& c : cases) {
        warnings.clear();
        CQuickSeatingAndAutoRebuyDialog* page = openPage();
        ASSERT_NE(page, nullptr);
        page->quickSeatingBox().setChecked(c.seating, false);
        page->autoRebuyBox().setChecked(c.rebuy, false);
        page->edit(11536)->window().setText(c.amount);
        page->edit(11537)->window().setText(c.limit);
        page->edit(11538)->window().setText(c.rebuyAmount);
        COptionsDialog& window = *COptionsDialog::instance();
        window.onButtonClicked(window.buttonById(1));
        turn();
        // A refusal gives exactly one warning and keeps the window open. The count is asserted
        // first because warnings[0] is read next.
        if (c.warning) {
            ASSERT_EQ(warnings.size(), 1u) << c.amount << " " << c.limit;
            EXPECT_EQ(warnings[0].first, c.warning);
            EXPECT_EQ(warnings[0].second, c.edit);
            EXPECT_TRUE(window.isCreated());
        } else {
            EXPECT_TRUE(warnings.empty());
            EXPECT_FALSE(window.isCreated());
        }
    }
    // Only the last row passed OK, so 20 and 30 are its amounts and nothing of the refused rows
    // was stored.
    EXPECT_TRUE(manager.gameOptions().isQuickSeatingEnabled());
    EXPECT_EQ(manager.gameOptions().quickSeatingAmountInBb(), 20);
    EXPECT_TRUE(manager.gameOptions().isAutoRebuyEnabled());
    EXPECT_EQ(manager.gameOptions().autoRebuyAmountInBb(), 30);

    // Unchecking quick seating keeps its amount.
    CQuickSeatingAndAutoRebuyDialog* page = openPage();
    ASSERT_NE(page, nullptr);
    turn();
    EXPECT_TRUE(vztest::saveScreenshot(COptionsDialog::instance()->qtWidget(),
                                       "options_quick_seating.png"));
    EXPECT_TRUE(page->edit(11536)->window().isEnabled());
    // Here the box is clicked rather than set, and the page answers by disabling the amount's
    // edit.
    page->quickSeatingBox().click();
    EXPECT_FALSE(page->edit(11536)->window().isEnabled());
    COptionsDialog& window = *COptionsDialog::instance();
    window.onButtonClicked(window.buttonById(1));
    turn();
    EXPECT_FALSE(manager.gameOptions().isQuickSeatingEnabled());
    // The feature is off now, yet the 20 stored by the table's last row is still there for the
    // next time it is switched on.
    EXPECT_EQ(manager.gameOptions().quickSeatingAmountInBb(), 20);
}

}  // namespace
