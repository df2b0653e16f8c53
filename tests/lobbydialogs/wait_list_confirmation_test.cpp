// The seat-reserved countdown on an injected clock and its answer to the application manager.

#include "datamodel/tables/TablesStore.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/waitlist/WaitListConfirmationDialog.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CWaitListConfirmationDialog;

// Opens dialogs whose clock is the nowMs field, so a test moves time by assigning to it and no
// case has to wait for real seconds.
class WaitListConfirmationTest : public vztest::LobbyDialogsTest {
protected:
    std::unique_ptr<CWaitListConfirmationDialog> open(int timeout, std::uint32_t tableId) {
        // The 3 and the address of requester are passed only to be recognised again: the answer
        // must carry them back as intParam and requester. The clock lambda reads nowMs at each
        // call, so the fixture must outlive the dialog.
        auto dialog = std::make_unique<CWaitListConfirmationDialog>(
            model.get(), pump.get(), model->tablesStore(), timeout, tableId, 3, &requester,
            [this] { return nowMs; });
        // The unique_ptr owns the dialog, so it must not delete itself on finishing, and tests can
        // still query it after it has closed.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->showWindowModal();
        return dialog;
    }
    std::int64_t nowMs = 0;
    int requester = 0;
};

// Only whole elapsed seconds count, and the dialog closes once they exceed the timeout. With 5
// seconds, 5999 ms is 5 elapsed and shows 0 left, while 6000 ms is 6 elapsed and closes it.
TEST_F(WaitListConfirmationTest, TheCountdownEndsWithNoOnceTheTimeIsOver) {
    const struct {
        int timeout;
        std::int64_t atMs;
        const char* shown;  // null: closed
    } cases[] = {
        {5, 0, "5 seconds left"},    {5, 999, "5 seconds left"}, {5, 1000, "4 seconds left"},
        {5, 5999, "0 seconds left"}, {5, 6000, nullptr},         {0, 0, "0 seconds left"},
        {0, 1000, nullptr},          {5, -50, "5 seconds left"},  // a clock going back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeout << " s at " << c.atMs << " ms");
        // The clock returns to zero before opening, since the previous case left it at its own
        // time and the countdown is expected to begin in full.
        nowMs = 0;
        auto dialog = open(c.timeout, 4242);
        ASSERT_TRUE(dialog->isCreated());
        EXPECT_EQ(vztest::shownText(dialog->timeoutStatic()),
                  CStringUtf8((std::to_string(c.timeout) + " seconds left").c_str()));
        nowMs = c.atMs;
        dialog->updateTimeLeft();
        vztest::settle();
        const auto answers = takeQueued(CWaitListConfirmationDialog::kAnswerKind);
        if (c.shown) {
            EXPECT_TRUE(dialog->isCreated() && dialog->isVisible());
            EXPECT_EQ(vztest::shownText(dialog->timeoutStatic()), c.shown);
            EXPECT_TRUE(answers.empty());
            // Closing a dialog that is still open queues a No answer of its own. It is taken out
            // here so the next case counts only its own answers.
            dialog->closeForm(0);
            vztest::settle();
            takeQueued(CWaitListConfirmationDialog::kAnswerKind);
        } else {
            EXPECT_FALSE(dialog->isCreated() && dialog->isVisible());
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0]->tag(), "");
        }
    }
}

TEST_F(WaitListConfirmationTest, YesAnswersOkAndEveryOtherCloseAnswersNo) {
    Zevaz::CTableInfo table;
    table.tableId = 4242;
    table.name = "Lighthouse";
    // The table goes into the store before the dialog opens, because the question finds the name
    // Lighthouse by id 4242.
    model->tablesStore().applyTables({table}, 'H', false);
    const struct {
        const char* how;
        const char* tag;
    } cases[] = {{"yes", "OK"}, {"no", ""}, {"close", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto dialog = open(30, 4242);
        EXPECT_EQ(vztest::shownText(dialog->infoStatic()),
                  "A seat is waiting for you at Lighthouse. Take it?");
        const CStringUtf8 how = c.how;
        if (how == "yes")
            dialog->okButton().click();
        else if (how == "no")
            dialog->cancelButton().click();
        else
            dialog->qtWidget()->close();
        vztest::settle();
        const auto answers = takeQueued(CWaitListConfirmationDialog::kAnswerKind);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]->objectId(), 4242u);
        EXPECT_EQ(answers[0]->intParam(), 3);
        EXPECT_EQ(answers[0]->tag(), c.tag);
        EXPECT_EQ(answers[0]->requester(), &requester);
    }
}

TEST_F(WaitListConfirmationTest, AnUnknownTableGivesAnEmptyNameAndAScreenshot) {
    // No table 777 was stored, yet the dialog still opens, with nothing where the name would be.
    auto dialog = open(15, 777);
    EXPECT_EQ(vztest::shownText(dialog->infoStatic()), "A seat is waiting for you at . Take it?");
    screenshot(dialog->qtWidget(), "seat_reserved_countdown.png");
    dialog->closeForm(0);
    vztest::settle();
}

}  // namespace
