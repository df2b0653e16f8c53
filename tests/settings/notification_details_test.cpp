// The player's notification choices against the test room: the system page sends them only
// on a change, and the server's acceptance rebuilds the options window's pages.

#include "app/manager/AppSession.h"
#include "datamodel/account/AccountRequests.h"
#include "room_fixture.h"
#include "settings/pages/SystemSettingsPanel.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::CMessage;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CSystemSettingsPanel;
namespace keys = Zevaz::keys;

// The fixture's number for the request, used both to count and to wait for it.
constexpr int mtChangeNotificationDetails = vztest::RoomFixture::kChangeNotificationDetails;

class NotificationDetailsTest : public vztest::RoomFixture {
protected:
    // Opening again makes a new page, so a page pointer from before OK must not be used
    // afterwards; the tests fetch it anew each time.
    CSystemSettingsPanel* openSystemPage() {
        COptionsDialog& window = open();
        window.selectTabById(COptionsDialog::kSystemSettings);
        return dynamic_cast<CSystemSettingsPanel*>(window.page(COptionsDialog::kSystemSettings));
    }
    // Counts over everything the test lobby has received so far, so one check at the end covers
    // every OK pressed before it.
    std::size_t detailsSent() const {
        std::size_t count = 0;
        for (int type : lobby.receivedTypes())
            count += type == mtChangeNotificationDetails ? 1 : 0;
        return count;
    }
};

TEST_F(NotificationDetailsTest, SentOnlyWhileLoggedInAndOnlyOnAChange) {
    // Logged out the choices are disabled and OK sends nothing.
    CSystemSettingsPanel* page = openSystemPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->systemBox().window().isEnabled());
    // setChecked() changes the box although it is disabled, so this OK does meet a changed choice
    // and must hold it back for want of a login.
    page->systemBox().setChecked(!page->systemBox().isChecked(), false);
    ASSERT_TRUE(pressOk());

    logIn();
    page = openSystemPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->systemBox().window().isEnabled());
    ASSERT_TRUE(pressOk());  // nothing changed
    page = openSystemPage();
    ASSERT_NE(page, nullptr);
    // Both states are read before the click, because the page is gone once OK has closed the
    // window.
    const bool system = page->systemBox().isChecked();
    const bool info = page->infoBox().isChecked();
    page->systemBox().click();
    ASSERT_TRUE(pressOk());
    const auto sent = lobby.waitForType(mtChangeNotificationDetails);
    // An assertion, because the next line takes the first element.
    ASSERT_EQ(sent.size(), 1u);
    const CMessage& request = *sent[0].message;
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::sendSystemNotifications), !system);
    // The request carries both choices, not just the changed one, so the untouched box must arrive
    // with its old value.
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::sendInfoNotifications), info);
    EXPECT_EQ(request.get(keys::ChangeNotificationDetails::notificationLang), "en");
    // Give a stray second request the time to arrive.
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    // Three times OK was pressed: logged out, without a change, and with one. Just the last may
    // have sent a request.
    EXPECT_EQ(detailsSent(), 1u);
}

TEST_F(NotificationDetailsTest, TheServersAcceptanceRebuildsThePagesOnTheNextTurn) {
    logIn();
    ASSERT_NE(openSystemPage(), nullptr);
    COptionsDialog& window = *COptionsDialog::instance();
    int made = 0;
    // Set after the first page was made, so the counter starts at 0 and its first step is the
    // rebuild.
    window.setPageFactory(
        COptionsDialog::kSystemSettings, [&made](COptionsDialog& w, const CStringUtf8& path) {
            ++made;
            return new CSystemSettingsPanel(w.pageHost(), &w.dataModel()->account(),
                                            &w.dataModel()->accountRequests(), path);
        });
    // Another window (the language list) changes the notification language.
    manager.dataModel()->accountRequests().requestChangeNotificationDetails("de", true, true,
                                                                            &windows);
    ASSERT_TRUE(vztest::processUntil([&] { return made == 1; }));
    // The rebuild must bring back the tab the player was on.
    EXPECT_EQ(window.tabGroup().checkedId(), COptionsDialog::kSystemSettings);
    EXPECT_NE(window.page(COptionsDialog::kSystemSettings), nullptr);
}

}  // namespace
