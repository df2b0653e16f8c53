// The group activity selection: OK waits for the server, one dialog at a time.

#include <QTimer>

#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/groupactivity/GroupActivitySelectionDialog.h"

namespace {

using Zevaz::forms::CPlayerGroupActivitySelectionDialog;

// The dialog is tested both as an object, asking canClose directly, and through the static
// execute, which runs it modally and keeps one instance.
class GroupActivityTest : public vztest::LobbyDialogsTest {};

TEST_F(GroupActivityTest, OkNeverClosesBeforeTheServerConfirms) {
    CPlayerGroupActivitySelectionDialog dialog(model.get(), pump.get(), model->accountRequests(),
                                               {"Harbour", "Lighthouse"});
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    ASSERT_EQ(dialog.activityBoxes().size(), 2u);
    EXPECT_EQ(dialog.activityBoxes()[1]->window().controlTag(), "Lighthouse");
    EXPECT_FALSE(dialog.okButton().window().isEnabled());  // not configured, not logged in
    dialog.activityBoxes()[0]->setChecked(true, true);
    // Code 1 is the OK path and is refused even with a box checked, since nothing has been
    // confirmed; code 0, the cancel path, may close at once.
    EXPECT_FALSE(dialog.canClose(1));
    EXPECT_FALSE(dialog.isConfirmed());
    EXPECT_TRUE(dialog.canClose(0));
    dialog.destroyWindow();
}

TEST_F(GroupActivityTest, ASecondRunOnlyBringsTheFirstForward) {
    bool second = true;
    // The outer execute blocks, so the second call is queued beforehand and runs inside it. As
    // second starts true, it becomes false only if that call really ran and returned false.
    // Closing the instance then lets the outer call return.
    QTimer::singleShot(20, [&] {
        second = CPlayerGroupActivitySelectionDialog::execute(
            model.get(), pump.get(), model->accountRequests(), nullptr, {});
        if (CPlayerGroupActivitySelectionDialog* open =
                CPlayerGroupActivitySelectionDialog::instance())
            open->closeForm(0);
    });
    EXPECT_FALSE(CPlayerGroupActivitySelectionDialog::execute(
        model.get(), pump.get(), model->accountRequests(), nullptr, {"Harbour"}));
    EXPECT_FALSE(second);
    EXPECT_EQ(CPlayerGroupActivitySelectionDialog::instance(), nullptr);
}

}  // namespace
