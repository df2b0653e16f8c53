// Opening a hand by its number: both dialogs, the remembered number and the report request.

#include <QLineEdit>
#include <QPushButton>

#include "../dialogs/web_fixture.h"
#include "handhistory/bynumber/HandNumberDialogs.h"
#include "history_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"

namespace vztest {
namespace {

using Zevaz::forms::CHandByNumberDialog;
using Zevaz::forms::CHandNumberDialog;
namespace keys = Zevaz::keys;

// Runs the dialogs with no remembered number, so that the first one opened shows 0 whatever an
// earlier test stored.
class HandNumberTest : public HistoryRoomTest {
protected:
    void SetUp() override {
        HistoryRoomTest::SetUp();
        Zevaz::cc::CAppSettings().remove("LastGameID");
    }
    // The unique_ptr owns the dialog, so deletion on finish is turned off before it is created;
    // otherwise it would be freed twice.
    std::unique_ptr<CHandNumberDialog> open() {
        auto dialog = std::make_unique<CHandNumberDialog>(model.get(), pump.get(),
                                                          model->lobbyRequests(), &requester);
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        return dialog;
    }
    // Just its address is used, to tell the dialog who is asking.
    int requester = 0;
};

// One run through the skinned form: two refused entries, an accepted one, then a second dialog
// that is cancelled. The result code reads -2 for as long as the form is still open.
TEST_F(HandNumberTest, TheSkinnedDialogChecksTheNumberAsksForTheReportAndRemembersIt) {
    auto dialog = open();
    ASSERT_TRUE(dialog->isCreated());
    EXPECT_EQ(shownText(dialog->numberEdit()), "0");
    auto code = runForm(*dialog);
    screenshot(dialog->qtWidget(), "hand_by_number.png");

    // 0 and an empty text are refused with their own messages.
    const std::pair<const char*, const char*> refused[] = {{"0", "Enter the number of a hand."},
                                                           {"", "The value entered is not valid."}};
    for (const auto& [text, message] : refused) {
        SCOPED_TRACE(text);
        dialog->numberEdit().window().setText(text);
        dialog->searchButton().click();
        settle();
        // The box is closed at the end of each round, since the next round again expects exactly
        // one.
        const auto boxes = openBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->text(), message);
        closeBoxes();
        EXPECT_EQ(*code, -2);
    }

    dialog->numberEdit().window().setText("123456");
    dialog->searchButton().click();
    settle();
    EXPECT_EQ(*code, 1);
    // The request must carry the typed number, and the same number must be in the settings by
    // then.
    const auto asked = lobby.waitForType(43);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message->get(keys::GetGameReport::gameId), 123456u);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getUInt("LastGameID", 0), 123456u);

    // The next dialog opens with it; Cancel sends and stores nothing.
    auto next = open();
    EXPECT_EQ(shownText(next->numberEdit()), "123456");
    auto cancelled = runForm(*next);
    next->numberEdit().window().setText("77");
    next->closeButton().click();
    settle();
    EXPECT_EQ(*cancelled, 0);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getUInt("LastGameID", 0), 123456u);
    // Asks for a second request for up to 200 milliseconds; the single one returned is the request
    // sent for 123456.
    EXPECT_EQ(lobby.waitForType(43, 2, std::chrono::milliseconds(200)).size(), 1u);
}

// Collects the warnings in a list in place of the base dialog's own reporting, so the test can
// count them without a message box to dismiss.
class QuietByNumber : public CHandByNumberDialog {
public:
    using CHandByNumberDialog::CHandByNumberDialog;
    std::vector<QString> warnings;

protected:
    void reportWarning(const QString& text) override { warnings.push_back(text); }
};

// The dialogs live in inner blocks because the stored number is read after each has been
// destroyed. 4242 is accepted and remembered; 99 is typed in the second dialog but cancelled, so
// 4242 stays.
TEST_F(HandNumberTest, ThePlainDialogAcceptsOnlyAPositiveNumberAndStoresItWhenItGoes) {
    {
        QuietByNumber dialog(nullptr);
        EXPECT_EQ(dialog.numberEdit()->text(), "0");
        // The initial number is selected, so that typing replaces it.
        EXPECT_EQ(dialog.numberEdit()->selectedText(), "0");
        // Looked up by object name, so renaming the button in the dialog makes this null and stops
        // the test here.
        auto* search = dialog.findChild<QPushButton*>("m_btnOk");
        ASSERT_NE(search, nullptr);
        for (const char* text : {"0", "", "abc"}) {
            dialog.numberEdit()->setText(text);
            search->click();
        }
        // One warning for each refused text: zero, empty and letters.
        EXPECT_EQ(dialog.warnings.size(), 3u);
        EXPECT_EQ(dialog.result(), 0);
        dialog.numberEdit()->setText("4242");
        search->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.number(), 4242u);
    }
    EXPECT_EQ(Zevaz::cc::CAppSettings().getUInt("LastGameID", 0), 4242u);
    {
        QuietByNumber dialog(nullptr);
        EXPECT_EQ(dialog.numberEdit()->text(), "4242");
        dialog.numberEdit()->setText("99");
        dialog.findChild<QPushButton*>("m_btnCancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Zevaz::cc::CAppSettings().getUInt("LastGameID", 0), 4242u);
}

}  // namespace
}  // namespace vztest
