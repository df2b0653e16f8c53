// The change address dialog: the states key that may reach a skin path, the order of the
// required fields, and the state list following the country.

#include "account/profile/ChangeAddressDialog.h"
#include "account_fixture.h"
#include "datamodel/account/PlayerAccountStore.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CAddressFields;
using Zevaz::forms::CChangeAddressDialog;

// The key becomes part of a bracketed predicate, so letters, digits, underscore and hyphen pass
// unchanged while a bracket, space, pipe or non-ASCII byte empties the whole path. "US]" would
// otherwise close the predicate early. An empty key also gives an empty path, not "states_" with
// nothing after it.
TEST(StatesKey, OnlyPlainKeysReachTheSkinPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"US", "/texts/text[type=states_US]"},
        {"ca_east-2", "/texts/text[type=states_ca_east-2]"},
        {"", ""},
        {"US]", ""},
        {"US] | //text", ""},
        {"a b", ""},
        {"\xc3\xa9", ""},
    };
    for (const auto& [key, path] : cases)
        EXPECT_EQ(Zevaz::forms::statesTextPath(key), path) << key;
}

TEST(AddressChecks, RequiredFieldsInTheirOrder) {
    // The fields are positional: street is third, city fourth, zip fifth and country sixth. The
    // last two are empty here and still count as complete, and the rows below leave out the two
    // names without a problem being reported.
    const CAddressFields full{"Ann", "Lee", "1 Main St", "Springfield", "12345", "USA", "", ""};
    const struct {
        const char* what;
        CAddressFields fields;
        bool minimum;
        const char* key;
    } cases[] = {
        {"complete", full, false, nullptr},
        {"no street and no zip",
         {"", "", "", "Springfield", "", "USA", "", ""},
         false,
         "dlg.new-account.msg-street-address"},
        {"no zip",
         {"", "", "1 Main St", "Springfield", "", "USA", "", ""},
         false,
         "dlg.new-account.msg-zip"},
        {"no zip, minimum fields",
         {"", "", "1 Main St", "Springfield", "", "USA", "", ""},
         true,
         nullptr},
        {"no city",
         {"", "", "1 Main St", "", "1", "USA", "", ""},
         false,
         "dlg.new-account.msg-city"},
        {"no country",
         {"", "", "1 Main St", "Town", "1", "", "", ""},
         true,
         "dlg.new-account.msg-country"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = Zevaz::forms::addressProblem(c.fields, c.minimum);
        if (c.key)
            EXPECT_STREQ(problem.fieldKey, c.key);
        else
            EXPECT_EQ(problem.fieldKey, nullptr);
    }
}

class ChangeAddressTest : public vztest::AccountFixture {};

TEST_F(ChangeAddressTest, TheStateListFollowsTheCountry) {
    Zevaz::cdm::CUserDetails details;
    details.country = "United States";
    details.state = "Texas";
    details.address = "1 Main St";
    manager.dataModel()->account().setDetails(details);
    // "US]" is a key that statesTextPath turns into an empty path, so "Bad" must end up like
    // Iceland, which has no key at all.
    CChangeAddressDialog dialog(manager.dataModel(), manager.notificationPump(),
                                &manager.dataModel()->account(),
                                {{"Iceland", ""}, {"United States", "US"}, {"Bad", "US]"}});
    // The dialog lives on the stack, so it must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    EXPECT_EQ(dialog.countryCombo().currentIndex(), 1);
    EXPECT_EQ(dialog.stateCombo().count(), 6);
    EXPECT_EQ(dialog.stateCombo().itemText(dialog.stateCombo().currentIndex()), "Texas");
    EXPECT_TRUE(dialog.stateCombo().comboWindow()->isEnabled());
    EXPECT_EQ(vztest::shownText(dialog.streetLabel()), "Street *");
    dialog.show(true);
    screenshot(dialog.qtWidget(), "change_address.png");
    for (int country : {0, 2}) {
        dialog.countryCombo().setCurrentIndex(country);
        // The test delivers the selection change itself rather than relying on setCurrentIndex to
        // report it.
        dialog.onComboSelChanged(&dialog.countryCombo(), country);
        EXPECT_EQ(dialog.stateCombo().count(), 0);
        EXPECT_FALSE(dialog.stateCombo().comboWindow()->isEnabled());
        // Texas was selected before the loop, so an empty state shows that the old choice does not
        // survive a change to a country without states.
        EXPECT_EQ(dialog.address().state, "");
    }
    // The loop ends on index 2, and the address carries the country's shown name, not its key.
    EXPECT_EQ(dialog.address().country, "Bad");
}

}  // namespace
