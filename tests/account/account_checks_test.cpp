// The checks of the change e-mail and change password dialogs, and the dialogs over the base
// skin refusing an entry with one warning and accepting a good one.

#include "account/profile/AccountChecks.h"
#include "account/profile/ChangeAddressDialog.h"
#include "account/profile/ChangeCredentialsDialogs.h"
#include "account_fixture.h"
#include "tests/support/qt/CutCaptions.h"

#include <functional>
#include "config/MiniConfig.h"
#include "datamodel/account/PlayerAccountStore.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::changeEmailProblem;
using Zevaz::forms::changePasswordProblem;

TEST(ChangePasswordChecks, TheFirstBrokenRuleIsReported) {
    // Each row names the one message expected, an empty string meaning the entry is accepted. Rows
    // that break two rules fix the order of the checks: the first lacks the current password and
    // has a wrong confirmation, and the missing password is reported. "same-pw", "same-pw",
    // "other" both repeats the old password and differs from its confirmation, and the
    // confirmation is reported.
    const struct {
        const char* current;
        const char* newPassword;
        const char* confirm;
        const char* expected;
    } cases[] = {
        {"", "short", "other", "dlg.change-password.need-current-password"},
        {"old-pw", "abcd", "abcd", "dlg.change-password.need-long-password"},
        {"old-pw", "abcde", "abcde", ""},  // exactly the minimum
        // Five two-byte characters are five characters.
        {"old-pw", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", ""},
        {"old-pw", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "dlg.change-password.need-long-password"},
        {"old-pw", "alice", "alice", "dlg.change-password.need-nologin-password"},
        {"old-pw", "ALICE", "ALICE", ""},  // case-sensitive
        {"old-pw", "new-pw", "new-px", "dlg.change-password.need-password-dont-much"},
        {"same-pw", "same-pw", "other", "dlg.change-password.need-password-dont-much"},
        {"same-pw", "same-pw", "same-pw", "dlg.change-password.need-other-password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPassword);
        // "alice" is the user id that the new password may not equal, and 5 is the minimum length.
        // The length counts characters: four two-byte letters make eight bytes and are still
        // refused as too short.
        EXPECT_EQ(changePasswordProblem(c.current, c.newPassword, c.confirm, "alice", 5),
                  c.expected);
    }
}

// An empty expected key means the address is accepted.
TEST(ChangeEmailChecks, AddressesAndTheRequiredRule) {
    const struct {
        const char* email;
        const char* expected;
    } cases[] = {
        {"ann@example.io", ""},
        {"Ann.B+c_d-e9@mail_host.example.com", ""},
        {"ann@example.info", ""},
        {"ann@example.museum", ""},  // any top-level domain from two letters
        {"ann@example.c", "dlg.new-account.msg-incorrect-email"},
        {"ann@@example.com", "dlg.new-account.msg-incorrect-email"},
        {"ann @example.com", "dlg.new-account.msg-incorrect-email"},
        {"", "dlg.new-account.msg-required-field"},
    };
    // With the default options an empty address is refused as a missing field, which the last row
    // relies on.
    const Zevaz::CMiniConfigValues config;
    for (const auto& c : cases)
        EXPECT_EQ(changeEmailProblem(c.email, config), c.expected) << c.email;
    // The same empty address under two options: with only the minimum fields required it passes.
    // The e-mail option, set on top of that one, makes it required again, so it outranks the
    // shorter form.
    Zevaz::CMiniConfigValues minimum;
    minimum.RegistrationRequireMinimumFields = true;
    EXPECT_EQ(changeEmailProblem("", minimum), "");
    minimum.RegistrationRequireEmail = true;
    EXPECT_EQ(changeEmailProblem("", minimum), "dlg.new-account.msg-required-field");
}

TEST(NewAccountChecks, TheFirstFailedCheckDecidesAndTheAgeCountsToTheDay) {
    // A form that passes every check. Each row spoils a copy of it in one respect, so the reported
    // problem can only come from that edit.
    Zevaz::forms::CNewAccountFields good;
    good.userId = "alice1";
    good.password = "secret-1";
    good.confirmPassword = "secret-1";
    good.firstName = "Alice";
    good.lastName = "Lee";
    good.dateOfBirth = "2009-03-15 00:00:00";
    good.streetAddress = "1 Main St";
    good.country = "Iceland";
    good.city = "Reykjavik";
    good.zipCode = "101";
    good.email = "alice@example.is";
    good.ageConfirmed = true;
    // The clock is passed in, so the ages do not drift with the day the test runs. Born on
    // 2009-03-15 the player turns 18 on this very day and passes; born on 2009-03-16 he is 17 for
    // one more day and is refused.
    const CStringUtf8 now = "2027-03-15 10:00:00";  // exactly 18 years after the birthday
    using Edit = std::function<void(Zevaz::forms::CNewAccountFields&)>;
    const struct {
        const char* what;
        // Applied to the row's own copy of the form. The rows about the password's length and the
        // user id set the confirmation too, or the mismatch would be a second fault in the form.
        Edit edit;
        // Null for a form that must be accepted; the focus is then null as well.
        const char* key;
        const char* focus;
    } cases[] = {
        {"valid", [](auto&) {}, nullptr, nullptr},
        {"short id", [](auto& f) { f.userId = "ali"; }, "dlg.new-account.msg-nolong-userid",
         "userId"},
        {"id with a blank", [](auto& f) { f.userId = "ali ce"; },
         "dlg.new-account.msg-novalid-userid", "userId"},
        {"short password", [](auto& f) { f.password = f.confirmPassword = "abcd"; },
         "dlg.new-account.msg-nolong-pwd", "password"},
        {"password is the id", [](auto& f) { f.password = f.confirmPassword = "alice1"; },
         "dlg.new-account.msg-pwd-no-as-id", "password"},
        {"confirmation differs", [](auto& f) { f.confirmPassword = "secret-2"; },
         "dlg.new-account.msg-pwd-dont-match", "confirmPassword"},
        {"no zip", [](auto& f) { f.zipCode = ""; }, "dlg.new-account.msg-required-field",
         "zipCode"},
        {"date never set", [](auto& f) { f.dateOfBirth = ""; },
         "dlg.new-account.msg-required-field", "dateOfBirth"},
        {"broken date", [](auto& f) { f.dateOfBirth = "15/03/2009"; },
         "dlg.new-account.msg-incorrect-dob", "dateOfBirth"},
        {"one day too young", [](auto& f) { f.dateOfBirth = "2009-03-16 00:00:00"; },
         "dlg.new-account.msg-invalid-years-old", "dateOfBirth"},
        {"a year older", [](auto& f) { f.dateOfBirth = "2008-12-31 00:00:00"; }, nullptr, nullptr},
        {"no country", [](auto& f) { f.country = ""; }, "dlg.new-account.msg-required-field",
         "country"},
        {"bad e-mail", [](auto& f) { f.email = "alice@example"; },
         "dlg.new-account.msg-incorrect-email", "email"},
        {"age not confirmed", [](auto& f) { f.ageConfirmed = false; },
         "dlg.new-account.msg-years-old", "ageConfirmed"},
    };
    const Zevaz::CMiniConfigValues config;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, since the edits would otherwise pile up and an earlier fault
        // would hide the later ones.
        Zevaz::forms::CNewAccountFields fields = good;
        c.edit(fields);
        // 18 is the minimum age in years. For the row born on 2008-12-31 the years differ by 19,
        // but the birthday has not come round by 15 March, so the age is 18 and still enough.
        const auto problem = Zevaz::forms::newAccountProblem(fields, config, 18, now);
        if (!c.key) {
            EXPECT_EQ(problem.messageKey, nullptr);
            continue;
        }
        // These are C strings, so the text has to be compared; EXPECT_EQ would compare the
        // pointers.
        EXPECT_STREQ(problem.messageKey, c.key);
        EXPECT_STREQ(problem.focus, c.focus);
    }
    // A country's higher minimum age moves the line.
    const auto older = Zevaz::forms::newAccountProblem(good, config, 21, now);
    EXPECT_STREQ(older.messageKey, "dlg.new-account.msg-invalid-years-old");
    // The problem carries the limit that was missed beside its key: here 21, the age passed in,
    // and not the player's own 18.
    EXPECT_EQ(older.number, 21u);
}

TEST(PersonalInfoChecks, RequiredFieldsAndTheAge) {
    // Country, city, date of birth, first name and last name, filled by position. The date makes
    // the player exactly 18 on the day used below.
    const Zevaz::forms::CPersonalInfoFields good{"Iceland", "Reykjavik", "2000-02-28 00:00:00",
                                                 "Alice", "Lee"};
    // The last day of February in a year without a 29th. Someone born on 2000-02-28 is 18 today,
    // while someone born on 2000-02-29 is not yet, which the leap day row expects.
    const CStringUtf8 now = "2018-02-28 09:00:00";
    const struct {
        const char* what;
        Zevaz::forms::CPersonalInfoFields fields;
        // Whether the form shows its country list. An empty country is a fault only when it does,
        // as the player could not fill in a hidden field; two rows differ in nothing but this
        // flag.
        bool countryShown;
        // The field comes before the message key here, the other way round from the new account
        // table.
        const char* field;
        const char* key;
    } cases[] = {
        {"valid", good, true, nullptr, nullptr},
        {"no country",
         {"", "Reykjavik", "2000-01-01 00:00:00", "A", "L"},
         true,
         "country",
         "dlg.enter-personal-info.msg-required-field"},
        {"no country, list hidden",
         {"", "Reykjavik", "2000-01-01 00:00:00", "A", "L"},
         false,
         nullptr,
         nullptr},
        {"no date",
         {"Iceland", "Reykjavik", "", "A", "L"},
         true,
         "dateOfBirth",
         "dlg.enter-personal-info.msg-required-field"},
        {"unreadable date",
         {"Iceland", "Reykjavik", "29.02.2000", "A", "L"},
         true,
         "dateOfBirth",
         "dlg.enter-personal-info.msg-incorrect-dob"},
        {"born on a leap day",
         {"Iceland", "Reykjavik", "2000-02-29 00:00:00", "A", "L"},
         true,
         "dateOfBirth",
         "dlg.enter-personal-info.msg-invalid-years-old"},
        {"no last name",
         {"Iceland", "Reykjavik", "2000-01-01 00:00:00", "A", ""},
         true,
         "lastName",
         "dlg.enter-personal-info.msg-required-field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = Zevaz::forms::personalInfoProblem(c.fields, c.countryShown, 18, now);
        // For an accepted form only the missing key is checked, not the focus.
        if (!c.key) {
            EXPECT_EQ(problem.messageKey, nullptr);
            continue;
        }
        EXPECT_STREQ(problem.messageKey, c.key);
        EXPECT_STREQ(problem.focus, c.field);
    }
}

// Gives the dialog tests a suite of their own. The test framework builds a new fixture for each
// test, so account details set in one do not reach the next.
class ChangeDialogsTest : public vztest::AccountFixture {};

TEST_F(ChangeDialogsTest, ThePasswordDialogKeepsItsTextsAfterARefusalAndClosesWithOne) {
    std::unique_ptr<Zevaz::forms::IChangePasswordDialog> dialog(
        Zevaz::forms::IChangePasswordDialog::create(
            0, manager.dataModel(), manager.notificationPump(), &manager.dataModel()->account()));
    // Set before the modal run: the locked user id field shows it, and the first new password
    // below is refused for being equal to it.
    dialog->userId = "alice";
    int result = -1;
    // Queued before doModal, which blocks until the dialog closes; the step then runs inside the
    // modal event loop. It captures by reference, which holds because the locals outlive that
    // loop.
    later([&] {
        dialog->currentEdit().window().setText("old-pw");
        dialog->newEdit().window().setText("alice");
        dialog->confirmEdit().window().setText("alice");
        dialog->okButton().click();
        // Lets the warning come up before the boxes are counted.
        turn();
        EXPECT_EQ(openBoxes().size(), 1u);
        closeBoxes();
        EXPECT_EQ(vztest::shownText(dialog->userIdEdit()), "alice");
        EXPECT_FALSE(dialog->userIdEdit().window().isEnabled());
        // The refused text is still in its field, so the player corrects it instead of starting
        // over.
        EXPECT_EQ(vztest::shownText(dialog->newEdit()), "alice");
        // Only the new password and its confirmation are typed again. The current password stays
        // from the first attempt, and the result below shows that it was kept.
        dialog->newEdit().window().setText("fresh-pw");
        dialog->confirmEdit().window().setText("fresh-pw");
        dialog->okButton().click();
    });
    result = dialog->form().doModal(nullptr, false);
    // 1 is the result of an accepted entry; the refusal before it did not end the modal run.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog->currentPassword, "old-pw");
    EXPECT_EQ(dialog->newPassword, "fresh-pw");
}

TEST_F(ChangeDialogsTest, TheEmailDialogStartsFromTheCurrentAddress) {
    Zevaz::cdm::CUserDetails details;
    details.eMail = "old@example.org";
    // The account gets its address before the dialog is built, because the dialog fills its field
    // from there.
    manager.dataModel()->account().setDetails(details);
    Zevaz::forms::CChangeEmailDialog dialog(manager.dataModel(), manager.notificationPump(),
                                            &manager.dataModel()->account());
    // The dialog lives on the stack and is read after its modal run, so it must not delete itself
    // when it finishes.
    dialog.setDeleteWhenFinished(false);
    later([&] {
        EXPECT_EQ(vztest::shownText(dialog.emailEdit()), "old@example.org");
        // A top-level domain of one letter is refused, so the dialog stays open with one warning.
        dialog.emailEdit().window().setText("new@example.c");
        dialog.okButton().click();
        turn();
        EXPECT_EQ(openBoxes().size(), 1u);
        closeBoxes();
        dialog.emailEdit().window().setText("new@example.com");
        dialog.okButton().click();
    });
    EXPECT_EQ(dialog.doModal(nullptr, false), 1);
    // Holds the accepted address, not the refused one typed first.
    EXPECT_EQ(dialog.newEmail, "new@example.com");
}

// Every label of the account forms reads whole in each language: "Neues Passwort
// wiederholen" was drawn as "Neues Passwort wieder…".
TEST_F(ChangeDialogsTest, TheAccountFormsReadWholeInEveryLanguage) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // The language is switched before the dialogs are built, so that their captions are made
        // in it.
        manager.setLocale(language);
        std::unique_ptr<Zevaz::forms::IChangePasswordDialog> password(
            Zevaz::forms::IChangePasswordDialog::create(0, manager.dataModel(),
                                                        manager.notificationPump(),
                                                        &manager.dataModel()->account()));
        Zevaz::forms::CChangeEmailDialog email(manager.dataModel(), manager.notificationPump(),
                                               &manager.dataModel()->account());
        email.setDeleteWhenFinished(false);
        Zevaz::forms::CChangeAddressDialog address(manager.dataModel(), manager.notificationPump(),
                                                   &manager.dataModel()->account(),
                                                   {{"Germany", "", 18}});
        address.setDeleteWhenFinished(false);
        // The casts give the braced list one element type; the three pointers would otherwise
        // differ and the loop would not compile.
        for (Zevaz::scl::IForm* form : {&password->form(), static_cast<Zevaz::scl::IForm*>(&email),
                                        static_cast<Zevaz::scl::IForm*>(&address)}) {
            QStringList cut;
            // The texts are measured while the form is up in its modal run. The step must also
            // close the form, or doModal would never return.
            later([&] {
                cut = vztest::cutTexts(form->formWindow()->qtWidget());
                form->closeForm(0);
            });
            form->doModal(nullptr, false);
            // Joined into one string, so that a failure prints the captions that were cut; an
            // empty list gives an empty string.
            EXPECT_EQ(cut.join("; ").toStdString(), "");
        }
    }
    manager.setLocale("en");
}

}  // namespace
