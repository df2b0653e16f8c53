// The skinned hand-history saving options: the days table, saving off, a skin without Cancel.

#include <QDir>

#include "../dialogs/web_fixture.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "handhistory/options/HandsHistoryDialog.h"
#include "history_fixture.h"
#include "services/settings/AppSettings.h"
#include "tests/support/TempDir.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CHandsHistoryDialog;
using Dialog = vztest::Recording<CHandsHistoryDialog>;

// Holds the settings at a known start: saving on, a folder inside the temporary directory, 30
// days. The tests compare against these values to tell a save from a refusal or a cancel.
class HandsHistoryDialogTest : public vztest::LobbyDialogsTest {
protected:
    // The stored keys are removed first, so a key found later was written by the dialog under
    // test. Setting the model's values does not write them: the cancel test relies on the days key
    // still being absent.
    void SetUp() override {
        Zevaz::cc::CAppSettings().remove("SaveHandsHistory");
        Zevaz::cc::CAppSettings().remove("HandsHistoryDir");
        Zevaz::cc::CAppSettings().remove("HandsHistoryDays");
        model->handHistory().setHandHistorySettings(true, folder(), 30);
    }
    CStringUtf8 folder() const { return CStringUtf8(m_dir.file("hh").c_str()); }
    // The caller owns the dialog, hence no deletion on finish; it must be told so before the form
    // can end.
    std::unique_ptr<Dialog> open() {
        auto dialog = std::make_unique<Dialog>(model.get(), pump.get(), &model->handHistory());
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        return dialog;
    }
    // Asks whether the key exists, which a read with a default could not tell from a stored value
    // equal to that default.
    static bool stored(const char* key) { return Zevaz::cc::CAppSettings().contains(key); }

    vztest::CTempDir m_dir;
};

// A leading space is accepted but a trailing one is not, and the range ends at the largest signed
// 32-bit number: 2147483647 is stored, 2147483648 is refused. The stored column matters for
// accepted rows alone.
TEST_F(HandsHistoryDialogTest, DaysTable) {
    struct Case {
        const char* days;
        bool accepted;
        std::int32_t stored;
    };
    const Case cases[] = {{" 30", true, 30}, {"7", true, 7},    {"0", false, 0},
                          {"-5", false, 0},  {"abc", false, 0}, {"2147483648", false, 0},
                          {"", false, 0},    {"30 ", false, 0}, {"2147483647", true, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // 12 appears in no row, so a refused entry that still changed the setting would show, and
        // so would an accepted one that did not.
        model->handHistory().setHandHistorySettings(true, folder(), 12);
        auto dialog = open();
        ASSERT_TRUE(dialog->isCreated());
        EXPECT_TRUE(dialog->saveCheckBox().isChecked());
        dialog->daysEdit().window().setText(c.days);
        // The form is running before OK is clicked, so the code can show whether the click ended
        // it.
        auto code = vztest::runForm(*dialog);
        dialog->okButton().click();
        vztest::settle();
        if (c.accepted) {
            EXPECT_TRUE(dialog->errors.empty());
            EXPECT_EQ(*code, 1);
            EXPECT_EQ(model->handHistory().handHistoryDays(), c.stored);
            EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("HandsHistoryDays", 0), c.stored);
        } else {
            ASSERT_EQ(dialog->errors.size(), 1u);
            EXPECT_EQ(dialog->errors[0], "Enter a number of days from 1 to 2147483647.");
            EXPECT_EQ(*code, -2) << "a failed save keeps the dialog open";
            EXPECT_EQ(model->handHistory().handHistoryDays(), 12);
            // The refused dialog is still open, so it is closed by hand before the next row opens
            // its own.
            dialog->closeForm(0);
            vztest::settle();
        }
    }
}

// Calls saveSettings directly, without running the form, to look at its return value.
TEST_F(HandsHistoryDialogTest, SavingOnCreatesTheFolderAndStoresForwardSlashes) {
    auto dialog = open();
    const CStringUtf8 typed = folder() + "\\deep\\er";
    dialog->folderEdit().window().setText(typed);
    // The backslashes are already turned when the text is read back, so the folder made, the model
    // and the stored setting agree on one spelling.
    EXPECT_EQ(dialog->folderText(), folder() + "/deep/er");
    ASSERT_TRUE(dialog->saveSettings());
    EXPECT_TRUE(QDir(QString::fromUtf8((folder() + "/deep/er").c_str())).exists());
    EXPECT_EQ(model->handHistory().handHistoryFolder(), folder() + "/deep/er");
    EXPECT_EQ(Zevaz::cc::CAppSettings().getString("HandsHistoryDir", ""), folder() + "/deep/er");
    EXPECT_TRUE(Zevaz::cc::CAppSettings().getBool("SaveHandsHistory", false));

    // An empty folder with saving on is refused before anything is stored.
    dialog->folderEdit().window().setText("  ");
    // Spaces alone count as empty. The single error expected next also shows that the first save
    // reported none.
    EXPECT_FALSE(dialog->saveSettings());
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_EQ(dialog->errors[0], "The folder cannot be created. Choose another one.");
    EXPECT_EQ(model->handHistory().handHistoryFolder(), folder() + "/deep/er");
}

// With saving off, the folder and days are not validated, so both may be blank. OK and Cancel must
// stay usable while the other controls are greyed, or the choice could not be saved.
TEST_F(HandsHistoryDialogTest, SavingOffStoresWithoutChecksAndGreysTheControls) {
    auto dialog = open();
    EXPECT_EQ(vztest::shownText(dialog->saveStateStatic()), "Saving hand histories is on");
    EXPECT_TRUE(dialog->folderEdit().window().isEnabled());
    dialog->saveCheckBox().setChecked(false, true);
    EXPECT_EQ(vztest::shownText(dialog->saveStateStatic()), "Saving hand histories is off");
    EXPECT_FALSE(dialog->folderEdit().window().isEnabled());
    EXPECT_FALSE(dialog->daysEdit().window().isEnabled());
    EXPECT_FALSE(dialog->openFolderButton().window().isEnabled());
    EXPECT_TRUE(dialog->okButton().window().isEnabled());
    EXPECT_TRUE(dialog->cancelButton().window().isEnabled());
    screenshot(dialog->qtWidget(), "hands_history_options_off.png");

    // With saving on, either of these blanks would be refused.
    dialog->folderEdit().window().setText("");
    dialog->daysEdit().window().setText("");
    ASSERT_TRUE(dialog->saveSettings());
    EXPECT_TRUE(dialog->errors.empty());
    EXPECT_FALSE(model->handHistory().handHistoryEnabled());
    EXPECT_EQ(model->handHistory().handHistoryFolder(), "");
    EXPECT_EQ(model->handHistory().handHistoryDays(), 30)
        << "an unreadable count keeps the current one";
    // The fixture removed this key, so its presence shows that the kept count of 30 was written
    // out as well.
    EXPECT_TRUE(stored("HandsHistoryDays"));
}

// The new count is typed but never saved: the model keeps 30 and the settings get no key.
TEST_F(HandsHistoryDialogTest, CancelStoresNothing) {
    auto dialog = open();
    auto code = vztest::runForm(*dialog);
    dialog->daysEdit().window().setText("5");
    dialog->cancelButton().click();
    vztest::settle();
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(model->handHistory().handHistoryDays(), 30);
    EXPECT_FALSE(stored("HandsHistoryDays"));
}

// Without a Cancel button, OK follows whether the form differs from the current settings, not
// whether it was touched: changing a value back disables it again.
TEST_F(HandsHistoryDialogTest, WithoutCancelOkIsEnabledOnlyWhileSomethingChanged) {
    vztest::SkinFixture skin;
    // The pictures are written before the layout that names them is loaded.
    for (const char* picture : {"button.png", "checkbox.png", "edit.png"})
        skin.writePicture(picture, 40, 40);
    // Leaves out the Cancel button and the saving-state label, which are then expected to have no
    // window while the rest of the form still works.
    skin.loadLayout(R"(<res><hands-history><pos x="0" y="0" w="300" h="200"/>
        <chk-save><pos x="4" y="4" w="200" h="20"/><img src="checkbox.png"/></chk-save>
        <lbl-where><pos x="4" y="28" w="200" h="20"/></lbl-where>
        <edit-path><pos x="4" y="52" w="200" h="20"/></edit-path>
        <button-change-folder><pos x="4" y="76" w="90" h="20"/><img src="button.png"/></button-change-folder>
        <button-open-folder><pos x="100" y="76" w="90" h="20"/><img src="button.png"/></button-open-folder>
        <lbl-hand-history><pos x="4" y="100" w="90" h="20"/></lbl-hand-history>
        <edit-days><pos x="100" y="100" w="60" h="20"/></edit-days>
        <lbl-days><pos x="170" y="100" w="60" h="20"/></lbl-days>
        <button-ok><pos x="4" y="150" w="90" h="20"/><img src="button.png"/></button-ok>
        </hands-history></res>)");
    // The skin is declared before the dialog and so outlives it.
    vztest::OnSkin<Dialog> dialog(skin.loader(), model.get(), pump.get(), &model->handHistory());
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_FALSE(dialog.cancelButton().window().isCreated());
    EXPECT_FALSE(dialog.saveStateStatic().window().isCreated());
    Zevaz::scl::IWindow& ok = dialog.okButton().window();
    EXPECT_FALSE(ok.isEnabled());

    // Unticking differs from the current "on" and enables OK; ticking again restores it and
    // disables OK.
    dialog.saveCheckBox().setChecked(false, true);
    EXPECT_TRUE(ok.isEnabled());
    dialog.saveCheckBox().setChecked(true, true);
    EXPECT_FALSE(ok.isEnabled());

    // Days are compared as text: "030" counts as a change although it is the same number as 30.
    // The last row puts "30" back, so that the folder alone decides the checks that follow.
    const std::pair<const char*, bool> days[] = {{"030", true}, {"31", true}, {"30", false}};
    for (const auto& [text, changed] : days) {
        dialog.daysEdit().window().setText(text);
        // The change handler is called by hand after the text is set, so that OK is worked out
        // again before it is checked.
        dialog.onEditTextChanged(&dialog.daysEdit());
        EXPECT_EQ(ok.isEnabled(), changed) << text;
    }
    dialog.folderEdit().window().setText(folder() + "/other");
    dialog.onEditTextChanged(&dialog.folderEdit());
    EXPECT_TRUE(ok.isEnabled());
    // Spaces around the folder are ignored in the comparison, so this equals the current folder
    // and OK goes grey.
    dialog.folderEdit().window().setText(" " + folder() + " ");
    dialog.onEditTextChanged(&dialog.folderEdit());
    EXPECT_FALSE(ok.isEnabled());
    dialog.destroyWindow();
}

// "%1" becomes the given text, "%%" one percent sign, and a percent sign before another character
// or at the end is dropped. So "100%% %1%" gives "100% on", and "%x%1" gives "xon".
TEST(HandsHistoryDialogText, PercentOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"Saving is %1", "Saving is on"}, {"100%% %1%", "100% on"}, {"%x%1", "xon"}, {"", ""}};
    for (const auto& [pattern, shown] : cases)
        EXPECT_EQ(Zevaz::forms::replacePercentOne(pattern, "on"), shown) << pattern;
}

}  // namespace
