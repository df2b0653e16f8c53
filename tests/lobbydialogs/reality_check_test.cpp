// The reality check: back to the game only after the tick; closing the session and a forced
// close always work.

#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/realitycheck/RealityCheckDialog.h"

namespace {

using Zevaz::forms::CRealityCheckDialog;

class RealityCheckTest : public vztest::LobbyDialogsTest {
protected:
    // The returned unique_ptr owns the dialog. It is created, shown and settled before it is
    // handed out, so a test can read its controls at once.
    std::unique_ptr<CRealityCheckDialog> open() {
        auto dialog = std::make_unique<CRealityCheckDialog>(
            model.get(), pump.get(), "You have played for two hours.", "Reality check");
        // Self-deletion is off because the pointer frees the dialog; a dialog that deleted itself
        // on closing would be read and freed again afterwards.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->show(true);
        vztest::settle();
        return dialog;
    }
};

TEST_F(RealityCheckTest, BackToTheGameNeedsTheTick) {
    auto dialog = open();
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_TRUE(dialog->okButton().window().isHidden());
    EXPECT_EQ(vztest::shownText(dialog->yesButton()), "Back to the game");
    EXPECT_EQ(vztest::shownText(dialog->noButton()), "Close the session");
    EXPECT_FALSE(dialog->yesButton().window().isEnabled());
    // The tick guards the result itself as well as the button, so both are asked before and after
    // it.
    EXPECT_FALSE(dialog->canClose(CRealityCheckDialog::kYes));
    dialog->checkBox().click();
    EXPECT_TRUE(dialog->yesButton().window().isEnabled());
    EXPECT_TRUE(dialog->canClose(CRealityCheckDialog::kYes));
    screenshot(dialog->qtWidget(), "reality_check.png");
    // A second click unticks the box and must disable the button again; the tick does not latch.
    dialog->checkBox().click();
    EXPECT_FALSE(dialog->yesButton().window().isEnabled());
    dialog->closeForm(0);
}

TEST_F(RealityCheckTest, NoAndAForcedCloseEndItUnticked) {
    // -1 is the forced close. Each pass needs a new dialog because closeForm() ends the one it is
    // given.
    for (int result : {CRealityCheckDialog::kNo, -1}) {
        SCOPED_TRACE(result);
        auto dialog = open();
        EXPECT_TRUE(dialog->canClose(result));
        dialog->closeForm(result);
        vztest::settle();
        EXPECT_FALSE(dialog->isCreated() && dialog->isVisible());
    }
}

}  // namespace
