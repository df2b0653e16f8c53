// The native new account form against a test room: the checks one at a time with the box and
// the focus they give, the country's minimum age and states, the Register it sends and the
// user id from the answer.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "account/profile/NewAccountDialog.h"
#include "account_fixture.h"
#include "config/MiniConfig.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "protocol/catalogue/FieldKeys.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::forms::CNewAccountDialog;
namespace keys = Zevaz::keys;

// Keeps the form's message boxes as list entries, so a test can count them and compare their text
// without a box opening. The constructors are inherited, so it is built with the same arguments as
// the form itself.
class RecordingNewAccount : public CNewAccountDialog {
public:
    using CNewAccountDialog::CNewAccountDialog;
    // In the order shown and never cleared. A test that expects one entry therefore speaks for
    // everything the dialog has done since it was made.
    std::vector<std::string> boxes;

protected:
    void showBox(bool warning, const CStringUtf8&, const CStringUtf8& text) override {
        // The prefix puts the kind of box into the same string as its text, so one comparison
        // covers both. The second argument is not recorded.
        boxes.push_back(std::string(warning ? "warning:" : "info:") + text.c_str());
    }
};

class NewAccountTest : public vztest::AccountFixture {
protected:
    std::unique_ptr<RecordingNewAccount> makeDialog(const char* userId = "",
                                                    const char* password = "") {
        // The tests pick countries by their place in this list: 0 is Iceland with an age of its
        // own, 1 the United States, 2 Norway. An age of 0 means the country brings none.
        auto dialog = std::make_unique<RecordingNewAccount>(
            manager.dataModel(), manager.notificationPump(),
            &manager.dataModel()->accountRequests(), nullptr, userId, password,
            std::vector<Zevaz::forms::CCountryChoice>{
                {"Iceland", "", 21}, {"United States", "US", 0}, {"Norway", "", 0}});
        // A fixed "today" keeps the age limits from moving with the day the tests run.
        dialog->setClock([] { return CStringUtf8("2027-06-15 12:00:00"); });
        return dialog;
    }
    // A form that passes every check.
    static void fill(RecordingNewAccount& dialog) {
        const auto& ui = dialog.ui();
        ui.m_edNick->setText("Player_1");
        ui.m_edPassword->setText("secret7");
        ui.m_edPasswordConfirm->setText("secret7");
        ui.m_edFirstName->setText("Ann");
        ui.m_edLastName->setText("Lee");
        ui.m_dtDob->setDate(QDate(1990, 3, 4));
        ui.m_edStreetAdress->setText("1 Main St");
        // Norway has no age of its own, so this choice leaves the minimum age as it was.
        ui.m_cmbCountry->setCurrentIndex(2);
        ui.m_edZip->setText("0150");
        ui.m_edCity->setText("Oslo");
        ui.m_edEmail->setText("ann@example.org");
        // A click toggles the box, so call fill() once per dialog: a second call would take the
        // confirmation away again.
        ui.m_chkAge->click();
    }
};

TEST_F(NewAccountTest, ChecksRunInOrderAndTheFirstFailureShowsOneBoxAndTakesTheFocus) {
    using Ui = Zevaz::forms::CNewAccountDialogUi;
    // Each row starts from a filled form and spoils one thing, so the box can be put down to that
    // change. For a valid row the focus is not read.
    const struct {
        const char* what;
        std::function<void(const Ui&)> change;
        const char* box;  // empty: valid
        const char* focus;
    } cases[] = {
        {"complete", [](const Ui&) {}, "", nullptr},
        {"short nick", [](const Ui& ui) { ui.m_edNick->setText("abc"); },
         "A nick needs at least 4 characters.", "m_edNick"},
        {"short password",
         [](const Ui& ui) {
             // Both fields change together. With the confirmation left at "secret7" the form would
             // have a second mistake besides the four characters.
             ui.m_edPassword->setText("abcd");
             ui.m_edPasswordConfirm->setText("abcd");
         },
         "A password needs at least 5 characters.", "m_edPassword"},
        {"password is the nick, confirmation matching",
         [](const Ui& ui) {
             // The same text as the nick from fill(). It is long enough and confirmed, which
             // leaves the likeness to the nick as the only mistake.
             ui.m_edPassword->setText("Player_1");
             ui.m_edPasswordConfirm->setText("Player_1");
         },
         "The password must differ from the user ID.", "m_edPassword"},
        {"confirmation differs", [](const Ui& ui) { ui.m_edPasswordConfirm->setText("secret8"); },
         "The passwords do not match.", "m_edPasswordConfirm"},
        {"no zip", [](const Ui& ui) { ui.m_edZip->clear(); }, "A zip code is required.", "m_edZip"},
        {"no first name", [](const Ui& ui) { ui.m_edFirstName->clear(); },
         "A first name is required.", "m_edFirstName"},
        {"born exactly 18 years ago today",
         [](const Ui& ui) {
             // From 2009-06-15 to the clock's 2027-06-15 is 18 years to the day: the birthday
             // itself already counts.
             ui.m_dtDob->setDate({2009, 6, 15});
         },
         "", nullptr},
        {"18 tomorrow",
         [](const Ui& ui) {
             // One day later the player is still 17 on the clock's date, so these two rows pin the
             // limit from both sides.
             ui.m_dtDob->setDate({2009, 6, 16});
         },
         "You must be at least 18 years old.", "m_dtDob"},
        {"no country", [](const Ui& ui) { ui.m_cmbCountry->setCurrentIndex(-1); },
         "A country is required.", "m_cmbCountry"},
        {"no e-mail", [](const Ui& ui) { ui.m_edEmail->clear(); }, "An e-mail address is required.",
         "m_edEmail"},
        {"age not confirmed", [](const Ui& ui) { ui.m_chkAge->click(); },
         "Please confirm that you are at least 18 years old.", "m_chkAge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row, since the recorded boxes, the focus and the changed fields
        // would otherwise carry over.
        auto dialog = makeDialog();
        dialog->show();
        fill(*dialog);
        c.change(dialog->ui());
        const bool valid = dialog->validate();
        EXPECT_EQ(valid, *c.box == '\0');
        if (valid) {
            EXPECT_TRUE(dialog->boxes.empty());
            continue;
        }
        // Exactly one: the checks stop at the first failure instead of reporting several.
        ASSERT_EQ(dialog->boxes.size(), 1u);
        EXPECT_EQ(dialog->boxes[0], std::string("warning:") + c.box);
        // focusWidget() gives the child that holds the focus inside this window, so the window
        // need not be the active one. The assertion guards the dereference below.
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), c.focus);
    }
}

TEST_F(NewAccountTest, AnUntouchedBirthDateIsEmptyAndMinimumFieldsSkipZipAndEmail) {
    auto dialog = makeDialog("Player_1", "secret7");
    const auto& ui = dialog->ui();
    // The zip is required by default: its label is marked once.
    EXPECT_EQ(ui.m_lblZip->text().count('*'), 1);
    EXPECT_EQ(ui.m_edNick->text(), "Player_1");
    EXPECT_EQ(ui.m_edPassword->echoMode(), QLineEdit::Password);
    // This dialog is never shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the label would appear once the dialog does.
    EXPECT_FALSE(ui.m_lblHowHear->isVisibleTo(dialog.get()));
    // Four letters y stand for the year in full, so 1909 and 2009 cannot be confused.
    EXPECT_EQ(ui.m_dtDob->displayFormat().count('y'), 4);
    // Filled but for the date, which the player never changed.
    auto untouched = makeDialog();
    untouched->show();
    untouched->ui().m_edNick->setText("Player_1");
    untouched->ui().m_edPassword->setText("secret7");
    untouched->ui().m_edPasswordConfirm->setText("secret7");
    untouched->ui().m_edZip->setText("1");
    untouched->ui().m_edFirstName->setText("Ann");
    untouched->ui().m_edLastName->setText("Lee");
    // The country, the e-mail address and the age confirmation are missing as well. A single box
    // about the date shows that its check comes before theirs.
    EXPECT_FALSE(untouched->validate());
    ASSERT_EQ(untouched->boxes.size(), 1u);
    EXPECT_EQ(untouched->boxes[0], "warning:A date of birth is required.");

    // Only the minimum fields: an empty zip and e-mail pass, a malformed e-mail does not.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><property-bool name=\"RegistrationRequireMinimumFields\" value=\"true\"/>"
        "<custom-options/><rate-table/><spin-prize-table/></mini-config>");
    // Stops here if the text did not load. Otherwise the expectations below would fail for a
    // reason that has nothing to do with the form.
    ASSERT_TRUE(manager.dataModel()->clientConfig().values().RegistrationRequireMinimumFields);
    // Made after the setting is loaded, because the zip label is expected without its star as soon
    // as the dialog exists.
    auto minimum = makeDialog();
    EXPECT_EQ(minimum->ui().m_lblZip->text().count('*'), 0);
    minimum->show();
    fill(*minimum);
    minimum->ui().m_edZip->clear();
    minimum->ui().m_edEmail->clear();
    EXPECT_TRUE(minimum->validate());
    // Optional does not mean unchecked: an address that is given must still be well formed, and
    // this one has no dot after the @.
    minimum->ui().m_edEmail->setText("ann@example");
    EXPECT_FALSE(minimum->validate());
    // The successful validate() before added no box, so this one belongs to the second call.
    ASSERT_EQ(minimum->boxes.size(), 1u);
    EXPECT_EQ(minimum->boxes[0], "warning:The e-mail address is not valid.");
}

TEST_F(NewAccountTest, TheCountrySetsTheMinimumAgeAndTheStates) {
    auto dialog = makeDialog();
    const auto& ui = dialog->ui();
    EXPECT_EQ(ui.m_cmbCountry->currentIndex(), -1);
    EXPECT_EQ(ui.m_cmbHowHear->count(), 6);
    EXPECT_TRUE(ui.m_chkAge->text().contains("18"));
    ui.m_cmbCountry->setCurrentIndex(0);  // Iceland: 21, no states
    EXPECT_EQ(dialog->minimumAge, 21u);
    EXPECT_TRUE(ui.m_chkAge->text().contains("21"));
    EXPECT_FALSE(ui.m_cmbState->isEnabled());
    ui.m_cmbCountry->setCurrentIndex(1);  // the United States: no age of its own, states
    // An age of 0 keeps the last minimum rather than going back to 18, so the value depends on the
    // countries chosen before.
    EXPECT_EQ(dialog->minimumAge, 21u);
    EXPECT_TRUE(ui.m_cmbState->isEnabled());
    EXPECT_TRUE(ui.m_lblState->isEnabled());
    // Index 1 is selected below, which needs at least two entries.
    ASSERT_GT(ui.m_cmbState->count(), 1);
    EXPECT_EQ(ui.m_cmbState->currentIndex(), -1);
    ui.m_cmbState->setCurrentIndex(1);
    EXPECT_EQ(dialog->state().c_str(), ui.m_cmbState->itemText(1).toStdString());
    ui.m_cmbCountry->setCurrentIndex(2);  // Norway: no states
    EXPECT_FALSE(ui.m_cmbState->isEnabled());
    // Leaving a country with states also drops the chosen state, so it cannot be sent along with
    // Norway.
    EXPECT_TRUE(dialog->state().isEmpty());
    EXPECT_EQ(dialog->fields().country, "Norway");
    // Twenty where the minimum is now 21.
    dialog->show();
    fill(*dialog);
    // Twenty on the clock's date: enough for the 18 the form starts with, too young for the 21
    // left over from Iceland.
    ui.m_dtDob->setDate({2007, 1, 1});
    EXPECT_FALSE(dialog->validate());
    ASSERT_EQ(dialog->boxes.size(), 1u);
    EXPECT_EQ(dialog->boxes[0], "warning:You must be at least 21 years old.");
}

TEST_F(NewAccountTest, CreateSendsRegisterAndTheAnswerGivesTheUserId) {
    // Atomic, so the handler may read it on another thread while the test changes it between the
    // two requests. Declared before the handler, which holds a reference to it, and so destroyed
    // after it.
    std::atomic<int> answerCode{7};
    const vztest::CScopedHandler answering(
        lobby, CNewAccountDialog::kRegister,
        [&](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& request) {
            auto result = CTestRoom::make(Zevaz::cdm::mtResult);
            // Names the request being answered, so the result can be matched to the Register that
            // is waiting.
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, answerCode.load());
            // On success the text carries the account: userId() is expected to be "Player_1", the
            // part after the space in "12345 Player_1".
            result->set(keys::Result::text, answerCode.load() == 0 ? "12345 Player_1" : "taken");
            room.send(session, *result);
        });
    auto dialog = makeDialog();
    dialog->show();
    fill(*dialog);
    const auto& ui = dialog->ui();
    // Different from the nick in the answer. With "Player_1" typed here, the last check could not
    // tell the server's user id from the form's own entry.
    ui.m_edNick->setText("Player");
    ui.m_rbFemale->click();
    ui.m_edPhone->setText("1-617-5550100");
    ui.m_edBonusCode->setText("WELCOME");
    screenshot(dialog.get(), "new_account.png");

    // A refusal: Create is back and the form stays open.
    ui.m_btnCreate->click();
    // Checked before any events are processed: the click itself disables Create, so a second one
    // cannot send another Register while the first is open.
    EXPECT_FALSE(ui.m_btnCreate->isEnabled());
    const auto first = lobby.waitForType(CNewAccountDialog::kRegister);
    ASSERT_EQ(first.size(), 1u);
    const Zevaz::CMessage& sent = *first[0].message;
    EXPECT_EQ(sent.get(keys::Register::nickName), "Player");
    EXPECT_EQ(sent.get(keys::Register::password), "secret7");
    EXPECT_EQ(sent.get(keys::Register::firstName), "Ann");
    EXPECT_EQ(sent.get(keys::Register::familyName), "Lee");
    EXPECT_EQ(sent.get(keys::Register::country), "Norway");
    // The date goes out with a time of midnight.
    EXPECT_EQ(sent.get(keys::Register::dob), "1990-03-04 00:00:00");
    EXPECT_EQ(sent.get(keys::Register::gender), 'F');
    EXPECT_EQ(sent.get(keys::Register::phoneNumber), "1-617-5550100");
    EXPECT_EQ(sent.get(keys::Register::bonusCode), "WELCOME");
    // Nothing was entered for this field, the colour or the display name; these are the values the
    // form sends by itself.
    EXPECT_EQ(sent.get(keys::Register::tfaType), '_');
    EXPECT_EQ(sent.get(keys::Register::proColor), 0xFF0000);
    EXPECT_TRUE(sent.get(keys::Register::displayName).isEmpty());
    ASSERT_TRUE(vztest::processUntil([&] { return ui.m_btnCreate->isEnabled(); }));
    EXPECT_TRUE(dialog->isVisible());
    // A refusal leaves the typed nick as the user id.
    EXPECT_EQ(dialog->userId(), "Player");

    // Accepted: the server's user id, one information box, the dialog accepted.
    answerCode = 0;
    // Sends the same form again; only the room's answer has changed.
    ui.m_btnCreate->click();
    ASSERT_TRUE(vztest::processUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->userId(), "Player_1");
    // Counted over both attempts, so the refusal did not go through showBox().
    ASSERT_EQ(dialog->boxes.size(), 1u);
    EXPECT_EQ(dialog->boxes[0], "info:Your account has been created.");
    // The password never reaches the log.
    EXPECT_EQ(logText().find("secret7"), std::string::npos);
}

TEST_F(NewAccountTest, TheGeorgianFormIsWiderAndHigher) {
    // The size is copied out before the temporary dialog is destroyed at the end of the statement.
    const QSize plain = makeDialog()->size();
    const CStringUtf8 previous = globalStrings().currentQualifier();
    // Set before the next dialog is made, since its size is read straight after construction. The
    // qualifier is shared, so the old one is put back before the checks.
    globalStrings().setQualifier("ge");
    const QSize wide = makeDialog()->size();
    globalStrings().setQualifier(previous);
    // Both scaled alike from 96 DPI.
    const double fx = Zevaz::utils::screenDpiX() / 96.0;
    const double fy = Zevaz::utils::screenDpiY() / 96.0;
    // At 120 DPI the factor is 1.25 and the 40 units become 50 pixels. The tolerance of one pixel
    // covers rounding: at 144 DPI the 15 units of height become 22.5.
    EXPECT_NEAR(wide.width() - plain.width(), 40 * fx, 1.0);
    EXPECT_NEAR(wide.height() - plain.height(), 15 * fy, 1.0);
    EXPECT_NEAR(plain.height(), 596 * fy, 1.0);  // the hidden row's 45 pixels taken out
}

}  // namespace
