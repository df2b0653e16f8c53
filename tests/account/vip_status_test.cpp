// The VIP status window: the month's last day on an injected clock, the line of each status
// of the rate table, and the texts following the account.

#include "account/vip/VipStatusDialog.h"
#include "account_fixture.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::lastDayOfMonth;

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
        EXPECT_STREQ(Zevaz::forms::vipStatusLineKey(item, c.player), c.key) << c.level;
    }
}

class VipStatusTest : public vztest::AccountFixture {};

TEST_F(VipStatusTest, TheLinesFollowTheRateTableAndTheInjectedClock) {
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options/><rate-table>"
        "<rate-item level=\"1\" amount-from=\"0\" name=\"r1\"/>"
        "<rate-item level=\"2\" amount-from=\"10\" name=\"r2\"/>"
        "<rate-item level=\"3\" amount-from=\"50\" name=\"r3\"/>"
        "</rate-table><spin-prize-table/></mini-config>");
    manager.dataModel()->account().setBalance('A', 1234);
    Zevaz::forms::CVipStatusDialog dialog(manager.dataModel(), manager.notificationPump(),
                                          [] { return CStringUtf8("2028-02-03 12:00:00"); });
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    ASSERT_EQ(dialog.lineCount(), 3u);
    EXPECT_EQ(vztest::shownText(dialog.lineInfo(0)), "Every player starts here.");
    const std::string ahead = vztest::shownText(dialog.lineInfo(2)).c_str();
    // The month's last day, in the locale's form of "d/MMM/yy".
    EXPECT_NE(ahead.find("29"), std::string::npos) << ahead;
    EXPECT_NE(ahead.find("Feb"), std::string::npos) << ahead;
    EXPECT_NE(vztest::shownText(dialog.thisMonth()), "");
    dialog.show(true);
    screenshot(dialog.qtWidget(), "vip_status.png");
}

}  // namespace
