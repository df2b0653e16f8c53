// The VIP status window: the month's last day on an injected clock, the line of each status
// of the rate table, and the texts following the account.

#include "account/vip/VipStatusDialog.h"
#include "account/vip/VipStatusPanel.h"
#include "account/vip/VipSuitSelectionPanel.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::lastDayOfMonth;

// Only the day may change: the time is kept to the second, and a date already on the last day
// comes back as it was. 2100 is divisible by 4, but as a century not divisible by 400 it has a
// February of 28 days.
TEST(VipLastDay, EveryMonthEndsOnItsLastDayAtTheSameTime) {
    const std::pair<const char*, const char*> cases[] = {
        {"2027-01-01 12:00:00", "2027-01-31 12:00:00"},
        {"2027-01-31 23:59:59", "2027-01-31 23:59:59"},
        {"2028-02-03 08:30:00", "2028-02-29 08:30:00"},  // leap year
        {"2027-02-10 00:00:00", "2027-02-28 00:00:00"},
        {"2100-02-01 06:00:00", "2100-02-28 06:00:00"},  // no leap year
        {"2027-04-30 10:00:00", "2027-04-30 10:00:00"},
        {"2027-12-15 10:00:00", "2027-12-31 10:00:00"},
    };
    for (const auto& [now, last] : cases)
        EXPECT_EQ(lastDayOfMonth(now), last) << now;
}

// A threshold of 0 decides first and gives the initial line whatever the levels are, even for
// level 3 with a player at 1. Otherwise a player at or above the item's level has reached it, so 2
// against 2 counts as reached, and a lower player sees it as ahead.
TEST(VipLines, EachStatusSaysWhetherItIsInitialReachedOrAhead) {
    const struct {
        std::uint32_t level;
        std::int64_t amountFrom;
        std::uint32_t player;
        const char* key;
    } cases[] = {
        {1, 0, 0, "dlg.vip-status.st-initial-vip-status-info"},
        {3, 0, 1, "dlg.vip-status.st-initial-vip-status-info"},
        {2, 100, 2, "dlg.vip-status.st-prev-vip-status-info"},
        {2, 100, 3, "dlg.vip-status.st-prev-vip-status-info"},
        {3, 500, 2, "dlg.vip-status.st-vip-status-info"},
    };
    for (const auto& c : cases) {
        Zevaz::CRateItem item;
        item.level = c.level;
        item.amountFrom = c.amountFrom;
        // Compares the characters of the keys; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(Zevaz::forms::vipStatusLineKey(item, c.player), c.key) << c.level;
    }
}

// Adds no login, unlike VipPanelsTest, so these tests work on the values they set themselves.
class VipStatusTest : public vztest::AccountFixture {};

TEST_F(VipStatusTest, TheLinesFollowTheRateTableAndTheInjectedClock) {
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table>"
        "<rate-item level=\"1\" amount-from=\"0\" name=\"r1\"/>"
        "<rate-item level=\"2\" amount-from=\"10\" name=\"r2\"/>"
        "<rate-item level=\"3\" amount-from=\"50\" name=\"r3\"/>"
        "</rate-table><spin-prize-table/></mini-config>");
    manager.dataModel()->account().setBalance('A', 1234);
    Zevaz::forms::CVipStatusDialog dialog(
        manager.dataModel(), manager.notificationPump(), manager.dataModel()->account(),
        manager.dataModel()->currencies(), [] { return CStringUtf8("2028-02-03 12:00:00"); });
    // The dialog is a local variable, so it must not delete itself when it finishes.
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    // Fatal on a mismatch, since the lines are read by index below.
    ASSERT_EQ(dialog.lineCount(), 3u);
    EXPECT_EQ(vztest::shownText(dialog.lineInfo(0)), "Every player starts here.");
    // Level 3 is still ahead of the player, and the line for such a status names the month's end:
    // the clock stands in February of a leap year, hence the 29.
    const std::string ahead = vztest::shownText(dialog.lineInfo(2)).c_str();
    // The month's last day, in the locale's form of "d/MMM/yy".
    EXPECT_NE(ahead.find("29"), std::string::npos) << ahead;
    EXPECT_NE(ahead.find("Feb"), std::string::npos) << ahead;
    EXPECT_NE(vztest::shownText(dialog.thisMonth()), "");
    dialog.show(true);
    screenshot(dialog.qtWidget(), "vip_status.png");
}

// The month whose end is shown is the UTC month the room counts the points by, the same for
// every player wherever he is: the last evening of January in UTC is January for all.
TEST_F(VipStatusTest, TheMonthEndsOnTheLastUtcDay) {
    // No window is created; monthEndText() works on the dialog object alone.
    Zevaz::forms::CVipStatusDialog dialog(manager.dataModel(), manager.notificationPump(),
                                          manager.dataModel()->account(),
                                          manager.dataModel()->currencies());
    const struct {
        const char* utcNow;
        const char* shown;
    } cases[] = {
        {"2028-01-31 23:30:00", "31/Jan/28"}, {"2028-03-01 02:00:00", "31/Mar/28"},
        {"2027-12-31 20:00:00", "31/Dec/27"}, {"2028-02-10 12:00:00", "29/Feb/28"},  // a leap year
        {"2027-02-10 12:00:00", "28/Feb/27"}, {"2028-04-30 22:00:00", "30/Apr/28"},
    };
    // The rows near midnight catch a conversion to local time. At 23:30 on the last of January a
    // zone ahead of UTC is already in February and would show the 29th; at 02:00 on the first of
    // March a zone behind UTC is still in February.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Zevaz::forms::monthEndText(dialog, c.utcNow).c_str()), c.shown)
            << c.utcNow;
    // A text that cannot be read as a date gives an empty result, not a made-up day.
    EXPECT_TRUE(Zevaz::forms::monthEndText(dialog, "no date").isEmpty());
}

// A room with more statuses than the skin has lines shows every one of them, all inside the
// band of the skin's lines, above the link.
TEST_F(VipStatusTest, StatusesBeyondTheSkinsLinesShareItsBand) {
    // Builds seven levels with thresholds (level - 1) * 10, so 0 to 60; level 1 is the initial
    // status.
    std::string table = "<mini-config><custom-options/><rate-table>";
    for (int level = 1; level <= 7; ++level)
        table += "<rate-item level=\"" + std::to_string(level) + "\" amount-from=\"" +
                 std::to_string((level - 1) * 10) + "\" name=\"r" + std::to_string(level) + "\"/>";
    table += "</rate-table><spin-prize-table/></mini-config>";
    manager.dataModel()->clientConfig().loadText(table.c_str());
    Zevaz::forms::CVipStatusDialog dialog(
        manager.dataModel(), manager.notificationPump(), manager.dataModel()->account(),
        manager.dataModel()->currencies(), [] { return CStringUtf8("2028-02-03 12:00:00"); });
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    ASSERT_EQ(dialog.lineCount(), 7u);
    // The skin's four lines run from 150 to 302; the link sits at 312.
    int below = 150;
    // Each line must start at or below the end of the previous line's text and finish by 302.
    // Seven lines share 302 - 150 = 152 pixels, less than 22 each, where the skin's own text is 32
    // high.
    for (std::size_t i = 0; i < dialog.lineCount(); ++i) {
        ASSERT_TRUE(dialog.lineImage(i).window().isCreated()) << i;
        ASSERT_TRUE(dialog.lineInfo(i).window().isCreated()) << i;
        EXPECT_FALSE(vztest::shownText(dialog.lineInfo(i)).isEmpty()) << i;
        for (Zevaz::scl::IStatic* part : {&dialog.lineImage(i), &dialog.lineInfo(i)}) {
            const Zevaz::scl::CPosition place = part->control().position();
            EXPECT_GE(place.y, below) << i;
            EXPECT_LE(place.y + place.h, 302) << i;
            // Without this a line squeezed to no height would pass the two bounds above.
            EXPECT_GT(place.h, 0) << i;
        }
        const Zevaz::scl::CPosition info = dialog.lineInfo(i).control().position();
        // Moved on only after both parts of the line are checked, since picture and text stand
        // side by side and share the same upper bound.
        below = info.y + info.h;
    }
    EXPECT_EQ(dialog.infoLink().linkWindow().isCreated(), true);
    dialog.show(true);
    screenshot(dialog.qtWidget(), "vip_status_seven_statuses.png");

    // A table that fits again gives the lines back their own places.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table>"
        "<rate-item level=\"1\" amount-from=\"0\" name=\"r1\"/>"
        "<rate-item level=\"2\" amount-from=\"10\" name=\"r2\"/>"
        "</rate-table><spin-prize-table/></mini-config>");
    // A second dialog, made while the first still exists with its squeezed lines, so places
    // changed for one window must not carry over to the next.
    Zevaz::forms::CVipStatusDialog small(manager.dataModel(), manager.notificationPump(),
                                         manager.dataModel()->account(),
                                         manager.dataModel()->currencies());
    small.setDeleteWhenFinished(false);
    small.createTopLevel(nullptr);
    ASSERT_EQ(small.lineCount(), 2u);
    // The skin's own place of the second line: 40 below the first at 150. At that step the fourth
    // line ends at 150 + 3 * 40 + 32 = 302, the bottom of the band.
    EXPECT_EQ(small.lineInfo(1).control().position().y, 190);
    EXPECT_EQ(small.lineInfo(1).control().position().h, 32);
}

}  // namespace

// --- The VIP panels ------------------------------------------------------------------------------

namespace {

// Fixture for the panels, which react to a logout and therefore need a logged-in player to start
// from.
class VipPanelsTest : public vztest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        manager.session().login("alice", "pw", "", '_', manager.requester());
        // The room's account details come after the login's answer and set the player's rate:
        // a test sets its own rate only once they are in.
        ASSERT_TRUE(vztest::processUntil([&] {
            // The nickname shows that the account details have arrived; being logged in is not
            // enough, as that holds from the login's answer on.
            return manager.session().isLoggedIn() &&
                   !manager.dataModel()->account().details().nickName.isEmpty();
        }));
    }
    // A template because the panels are opened by the same calls but have different types. A
    // failed creation ends only this helper, so the test body goes on.
    template <class Panel>
    void open(Panel& panel) {
        panel.setDeleteWhenFinished(false);
        panel.createTopLevel(nullptr);
        ASSERT_TRUE(panel.isCreated());
        panel.show(true);
        turn();
    }
    // The values of "PlayerCustomSubRate" the room was sent, in order.
    std::vector<std::string> sentSubRates() const {
        std::vector<std::string> values;
        for (const auto& received : lobby.received()) {
            // Messages of other types are skipped before the options are read. Every match is
            // kept, so a value sent twice shows up twice.
            if (received.message->typeId() != 385)
                continue;
            for (const auto& option :
                 received.message->get(Zevaz::keys::CustomOptionsQuery::optionsList))
                if (option.second.key == "PlayerCustomSubRate")
                    values.push_back(option.second.value.c_str());
        }
        return values;
    }
    // Only clears the flag and tells nobody; a test delivers the notification to its panel itself.
    void logOut() { manager.dataModel()->session().loggedIn = false; }
};

TEST_F(VipPanelsTest, TheStatusPanelSharesTheWindowsLinesAndNamesTheMonthsEnd) {
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table>"
        "<rate-item level=\"1\" amount-from=\"0\" name=\"r1\"/>"
        "<rate-item level=\"2\" amount-from=\"10\" name=\"r2\"/>"
        "<rate-item level=\"3\" amount-from=\"50\" name=\"r3\"/>"
        "</rate-table><spin-prize-table/></mini-config>");
    // The first argument is the player's level. At 2 the second line, also of level 2, counts as
    // reached.
    manager.dataModel()->account().setAccountFlags(2, false, false);
    Zevaz::forms::CVipStatusPanel panel(
        manager.dataModel(), manager.notificationPump(), nullptr, manager.dataModel()->account(),
        manager.dataModel()->currencies(), [] { return CStringUtf8("2028-02-03 23:30:00"); });
    open(panel);
    Zevaz::forms::CVipStatusView& view = panel.view();
    ASSERT_EQ(view.lineCount(), 3u);
    EXPECT_EQ(vztest::shownText(view.lineInfo(0)), "Every player starts here.");
    EXPECT_NE(std::string(vztest::shownText(view.lineInfo(1)).c_str()).find("Reached"),
              std::string::npos);
    // Early in the month every time zone is in February: its last day, the 29th.
    const std::string info = vztest::shownText(view.statusesInfo()).c_str();
    EXPECT_NE(info.find("29/Feb/28"), std::string::npos) << info;
    screenshot(panel.qtWidget(), "vip_status_panel.png");

    Zevaz::cdm::CNotification out(Zevaz::cdm::ntAuthorizationStateUpdated);
    // The flag is cleared before the notification is delivered, so the panel finds the session
    // logged out when it handles it. This panel hides, whereas the suit panel closes.
    logOut();
    panel.onNotification(&out);
    EXPECT_TRUE(panel.isPanelHidden());
}

// A room's threshold too large for minor units shows the largest amount, never an overflow.
TEST_F(VipPanelsTest, AHugeThresholdShowsWithoutOverflow) {
    // Both upper thresholds are the largest signed 64-bit value, so any scaling up leaves the
    // range.
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table>"
        "<rate-item level=\"1\" amount-from=\"0\" name=\"r1\"/>"
        "<rate-item level=\"2\" amount-from=\"9223372036854775807\" name=\"r2\"/>"
        "<rate-item level=\"3\" amount-from=\"9223372036854775807\" name=\"r3\"/>"
        "</rate-table><spin-prize-table/></mini-config>");
    // Points in hundredths: the threshold times 100 is beyond the range.
    Zevaz::CCurrencyInfo points;
    points.id = 7;
    // This money type marks the currency as the one the view counts points in; with the two
    // decimals set below, the thresholds are scaled by 100.
    points.moneyType = Zevaz::forms::CVipStatusView::kPointsMoneyType;
    points.isoCode = "PTS";
    points.format = "%1";
    points.prec = 2;
    points.precShow = 2;
    points.flags = Zevaz::CCurrencyInfo::kActive;
    manager.dataModel()->currencies().applyCurrency(points);
    // At level 1 both huge thresholds are still ahead of the player, so their lines have to print
    // the amount.
    manager.dataModel()->account().setAccountFlags(1, false, false);
    Zevaz::forms::CVipStatusPanel panel(
        manager.dataModel(), manager.notificationPump(), nullptr, manager.dataModel()->account(),
        manager.dataModel()->currencies(), [] { return CStringUtf8("2028-02-03 23:30:00"); });
    open(panel);
    Zevaz::forms::CVipStatusView& view = panel.view();
    ASSERT_EQ(view.lineCount(), 3u);
    for (std::size_t line : {1u, 2u}) {
        const std::string text = vztest::shownText(view.lineInfo(line)).c_str();
        // Asks only that some amount is printed; its exact digits and grouping are not fixed here.
        EXPECT_NE(text.find_first_of("0123456789"), std::string::npos) << line << ": " << text;
    }
}

// Four panels in turn share one session and one set of options, so the suit stored by the first
// decides what the later ones may send.
TEST_F(VipPanelsTest, TheSuitPanelSendsTheChosenSuitOnceAndOnlyOnOk) {
    using Panel = Zevaz::forms::CPlayerVipStatusSuitSelectionPanel;
    {
        Panel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                    manager.gameOptions());
        open(panel);
        EXPECT_FALSE(panel.okButton().window().isEnabled());
        // Confirmation first: OK waits for a suit; a click on a picture chooses its suit.
        panel.confirmBox().click();
        EXPECT_FALSE(panel.okButton().window().isEnabled());
        // Clicking a picture selects its suit like the radio button does. With the confirmation
        // already ticked, this choice is what enables OK.
        panel.onStaticClicked(&panel.suitImage(3));
        EXPECT_EQ(panel.chosenSuit(), 3);
        EXPECT_TRUE(panel.okButton().window().isEnabled());
        panel.suitBox(2).click();
        EXPECT_EQ(panel.chosenSuit(), 2) << "radio buttons: one suit at a time";
        screenshot(panel.qtWidget(), "vip_suit_selection_panel.png");
        panel.onButtonClicked(&panel.okButton());
        // The close completes on a later turn, so the test waits for the window to go before the
        // panel leaves its scope.
        ASSERT_TRUE(vztest::processUntil([&] { return !panel.isCreated(); }));
    }
    // The message reaches the test room asynchronously; the count is waited for, not read at once.
    ASSERT_TRUE(lobby.waitFor([&] { return sentSubRates().size() == 1; }));
    EXPECT_EQ(sentSubRates(), (std::vector<std::string>{"2"}));

    // The same suit again sends nothing; Cancel sends nothing.
    for (int close : {Panel::kOkId, Panel::kCancelId}) {
        Panel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                    manager.gameOptions());
        open(panel);
        // OK gets suit 2, the one already stored, so there is no change to send. Cancel gets 4, a
        // real change, so only the cancelling can hold it back.
        panel.suitBox(close == Panel::kOkId ? 2 : 4).click();
        panel.confirmBox().click();
        panel.onButtonClicked(close == Panel::kOkId ? &panel.okButton() : &panel.cancelButton());
        ASSERT_TRUE(vztest::processUntil([&] { return !panel.isCreated(); }));
    }
    // Lets anything wrongly sent go out before the count, which must still be the single message
    // of the first panel.
    turn();
    EXPECT_EQ(sentSubRates().size(), 1u);
    // The stored suit is still 2, so the cancelled 4 was not kept locally either.
    EXPECT_EQ(manager.gameOptions().playerCustomSubRate(), 2);

    // A logout closes it without sending.
    Panel panel(manager.dataModel(), manager.notificationPump(), manager.session(),
                manager.gameOptions());
    open(panel);
    // Suit 1 differs from the stored 2 and is confirmed, so OK would have sent it; the unchanged
    // count below shows that closing by logout does not.
    panel.suitBox(1).click();
    panel.confirmBox().click();
    logOut();
    Zevaz::cdm::CNotification out(Zevaz::cdm::ntAuthorizationStateUpdated);
    panel.onNotification(&out);
    ASSERT_TRUE(vztest::processUntil([&] { return !panel.isCreated(); }));
    EXPECT_EQ(sentSubRates().size(), 1u);
}

}  // namespace
