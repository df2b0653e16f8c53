// The input panel and dialog over the base skin: validators by field kind, the empty-value
// warning, what each close reads back, and the find-tournament request cycle.

#include <QTimer>
#include <QValidator>

#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/findtournament/FindTournamentInputDialog.h"
#include "lobbydialogs/input/InputDialog.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;

// Owns what the tests share: a dialog opened over the fixture's model and pump, and a probe that
// asks an edit's validator about a text without typing it.
class InputDialogTest : public vztest::LobbyDialogsTest {
protected:
    std::unique_ptr<CInputDialog> open(const CInputDescription& description) {
        auto dialog = std::make_unique<CInputDialog>(model.get(), pump.get(), "/find_tournament",
                                                     description);
        // The unique_ptr owns the dialog, so deletion on finish is off before anything can close
        // it. Tests also read description() after closeForm.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->showWindowModal();
        return dialog;
    }
    static bool accepts(Zevaz::scl::IEdit& edit, const char* text) {
        const QValidator* validator = edit.validator();
        // A field without a validator takes any text, so the ifkNone row passes once the earlier
        // validator is gone.
        if (!validator)
            return true;
        QString input = QString::fromUtf8(text);
        int pos = input.size();
        // Only Acceptable counts. Intermediate, Qt's answer for text that further typing could
        // complete, is taken as refused.
        return validator->validate(input, pos) == QValidator::Acceptable;
    }
};

TEST_F(InputDialogTest, EachFieldKindInstallsItsValidator) {
    auto dialog = open(CInputDescription());
    ASSERT_NE(dialog->panel(), nullptr);
    Zevaz::scl::IEdit& edit = dialog->panel()->edit();
    // All rows run on the same edit, so each setup must replace what the row before left. With
    // decimals at -1, 12.25 passes and 12.255 has one place too many; with 0 even 12.5 fails.
    // Integer bounds are inclusive: 100 passes for 1 to 100, while 101 and 0 do not.
    const struct {
        std::int32_t kind;
        std::int32_t decimals;
        std::int32_t minValue;
        std::int32_t maxValue;
        const char* text;
        bool accepted;
    } cases[] = {
        {ifkDecimal, -1, 0, 0, "12.25", true},  // negative decimals mean two
        {ifkDecimal, -1, 0, 0, "12.255", false},
        {ifkDecimal, 0, 0, 0, "12.5", false},
        {ifkInteger, -1, 1, 100, "100", true},
        {ifkInteger, -1, 1, 100, "101", false},
        {ifkInteger, -1, 1, 100, "0", false},
        {ifkEmail, -1, 0, 0, "player@vostrazevaz.net", true},
        {ifkEmail, -1, 0, 0, "player at home", false},
        {ifkLatinText, -1, 0, 0, "Harbour", true},
        {ifkNone, -1, 0, 0, "anything at all, 12.255", true},  // earlier validator removed
        {6, -1, 0, 0, "beyond the kinds", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.text);
        CInputFieldDescription field;
        field.kind = c.kind;
        field.decimals = c.decimals;
        field.minValue = c.minValue;
        field.maxValue = c.maxValue;
        setupInputEdit(edit, field);
        EXPECT_EQ(accepts(edit, c.text), c.accepted);
    }
    dialog->closeForm(0);
}

TEST_F(InputDialogTest, TheEmptyValueWarningFillsOnlyTheFieldName) {
    // The field name goes in for %1 and %% becomes one percent sign. Any other percent sign is
    // dropped: %2 leaves the 2, and a lone one at the end leaves nothing.
    const struct {
        const char* templ;
        const char* warning;
    } cases[] = {
        {"Enter %1.", "Enter the number."},
        {"100%% sure: %1", "100% sure: the number"},
        {"%2 and %1", "2 and the number"},
        {"Trailing %", "Trailing "},
    };
    for (const auto& c : cases) {
        CInputDescription description;
        description.emptyValueMessageKey = c.templ;  // an unknown key reads as itself
        // A default description already holds a field, which front() relies on.
        description.fields.front().nameKey = "the number";
        CInputPanelBase panel(model.get(), pump.get(), description, false, nullptr);
        EXPECT_EQ(panel.emptyValueWarning(), c.warning) << c.templ;
    }
}

TEST_F(InputDialogTest, OnlyOkReadsBackAndChecksTheFirstField) {
    CInputDescription description;
    description.fields.front().value = "kept";
    CInputFieldDescription second;
    second.value = "second";
    description.fields.push_back(second);
    {
        auto dialog = open(description);
        EXPECT_EQ(vztest::shownText(dialog->panel()->edit()), "kept");
        dialog->panel()->edit().window().setText("typed");
        dialog->closeForm(0);
        // Queued work from the close runs first, so a late write-back would show in the next
        // check.
        vztest::settle();
        EXPECT_EQ(dialog->description().fields.front().value, "kept");
    }
    {
        auto dialog = open(description);
        dialog->panel()->edit().window().setText("");
        // Required and empty: a modal warning, and the dialog stays open.
        std::size_t warnings = 0;
        // canClose(1) blocks in the modal warning, so the timer has to be set before it. It fires
        // inside the warning's event loop, counts the boxes and closes them, which lets canClose
        // return.
        QTimer::singleShot(50, [&] {
            warnings = vztest::openBoxes().size();
            vztest::closeBoxes();
        });
        EXPECT_FALSE(dialog->canClose(1));
        EXPECT_EQ(warnings, 1u);
        dialog->panel()->edit().window().setText("typed");
        EXPECT_TRUE(dialog->canClose(1));
        // The read-back happens in canClose(1) itself, before any closeForm. The second field has
        // no part in the edit and keeps its value.
        EXPECT_EQ(dialog->description().fields.front().value, "typed");
        EXPECT_EQ(dialog->description().fields[1].value, "second");
        dialog->closeForm(0);
    }
    description.fields.front().optional = true;
    description.fields.front().value = "";
    auto dialog = open(description);
    // No timer is set here because an optional empty field must not open a box; one that did would
    // block this call.
    EXPECT_TRUE(dialog->canClose(1));
    EXPECT_TRUE(vztest::openBoxes().empty());
    dialog->show(true);
    dialog->panel()->edit().window().setText("12345");
    screenshot(dialog->qtWidget(), "input_dialog.png");
    dialog->closeForm(0);
}

TEST_F(InputDialogTest, FindTournamentWaitsForItsTournament) {
    pump->resume();
    CFindTournamentInputDialog dialog(model.get(), pump.get(), model->tournamentRequests());
    // The dialog lives on the stack and must not delete itself when the notification ends it.
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    dialog.showWindowModal();
    ASSERT_NE(dialog.panel(), nullptr);
    // Ten characters hold the largest unsigned 32-bit number, 4294967295.
    EXPECT_EQ(dialog.panel()->edit().maxLength(), 10);
    dialog.panel()->edit().window().setText("4711");
    EXPECT_FALSE(dialog.canClose(1));  // the request runs
    EXPECT_TRUE(dialog.isSearchPending());
    EXPECT_EQ(dialog.tournamentNumber(), 4711u);

    // An error answer to this dialog's request lets the player correct the number.
    model->postNotification(result(1, dynamic_cast<const void*>(&dialog), "lobby", 48));
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.isSearchPending(); }));
    // The number is still in the edit, so a second OK starts a new search instead of closing.
    EXPECT_FALSE(dialog.canClose(1));
    ASSERT_TRUE(dialog.isSearchPending());
    // Another tournament changes nothing; this one ends the dialog with 1.
    post(Zevaz::cdm::ntTournamentUpdated, 4712);
    // There is no change to wait for, so the queue is run out before checking that the dialog is
    // still up.
    vztest::settle();
    EXPECT_TRUE(dialog.isVisible());
    post(Zevaz::cdm::ntTournamentUpdated, 4711);
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog.isCreated() || !dialog.isVisible(); }));
    // Nothing here calls closeForm, so the 1 comes from the matching notification.
    EXPECT_EQ(dialog.modalResult(), 1);
}

}  // namespace
