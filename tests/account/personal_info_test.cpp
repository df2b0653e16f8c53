// The personal information dialog against a test room: one window, the entries checked with
// the country's minimum age, the data sent and the window closed by the server's answer.

#include "account/profile/PersonalInfoDialog.h"
#include "account_fixture.h"
#include "datamodel/account/PlayerAccountStore.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CEnterPersonalInfoDialog;

class PersonalInfoTest : public vztest::AccountFixture {};

TEST_F(PersonalInfoTest, SendsTheCheckedDataAndClosesOnTheAnswer) {
    lobby.answerWith(CEnterPersonalInfoDialog::kUpdateRegistrationInfo, Zevaz::cdm::mtResult);
    Zevaz::cdm::CUserDetails details;
    details.country = "Iceland";
    details.city = "Reykjavik";
    details.firstName = "Alice";
    details.familyName = "Lee";
    details.gender = 'F';
    manager.dataModel()->account().setDetails(details);
    CEnterPersonalInfoDialog* dialog = CEnterPersonalInfoDialog::show(
        manager.dataModel(), manager.notificationPump(), &manager.dataModel()->account(),
        &manager.dataModel()->accountRequests(), {{"Iceland", "", 21}, {"United States", "US", 0}},
        nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isCreated());
    // A second request brings the same window.
    EXPECT_EQ(CEnterPersonalInfoDialog::show(manager.dataModel(), manager.notificationPump(),
                                             &manager.dataModel()->account(),
                                             &manager.dataModel()->accountRequests(), {}, nullptr),
              dialog);
    EXPECT_EQ(dialog->minimumAge, 21u);
    EXPECT_EQ(vztest::shownText(dialog->cityEdit()), "Reykjavik");
    EXPECT_FALSE(dialog->isMale);
    dialog->setClock([] { return CStringUtf8("2027-06-01 12:00:00"); });
    screenshot(dialog->qtWidget(), "personal_info.png");
    // Twenty years old where twenty-one is the minimum.
    dialog->fields.dateOfBirth = "2007-05-01 00:00:00";
    EXPECT_FALSE(dialog->validate());
    turn();
    EXPECT_EQ(openBoxes().size(), 1u);
    closeBoxes();
    dialog->fields.dateOfBirth = "2006-06-01 00:00:00";
    EXPECT_FALSE(dialog->canClose(1));  // sent; the answer closes it
    const auto sent = lobby.waitForType(CEnterPersonalInfoDialog::kUpdateRegistrationInfo);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(
        vztest::processUntil([] { return CEnterPersonalInfoDialog::current() == nullptr; }));
}

}  // namespace
