// The options the table window applies beyond storing them: Sound mutes the whole program and
// shows on the window's sound box, and the statistics switch starts and stops the real-money
// marker timer.

#include <gtest/gtest.h>

#include "controls/timers/Timers.h"
#include "skins/services/Sounds.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

namespace {

constexpr int kRealMoneyTimer = 9084;

}  // namespace

// The sound box is a skin's choice: the base table skin gets one for the test.
TEST_F(TableWindowTest, SoundMutesTheProgramAndShowsOnTheSoundBox) {
    constexpr std::uint32_t kId = 1311;
    useEditedSkin(kId, vztest::addedNode("<chk-sound><pos x=\"200\" y=\"600\" w=\"120\" "
                                         "h=\"18\"/><img src=\"checkbox.png\"/></chk-sound>",
                                         "chksitout"));
    auto window = open(cashTable(kId));
    ASSERT_TRUE(window->isCreated()) << window->error;
    scl::ICheckBox& box = window->soundBox();
    ASSERT_TRUE(box.window().isCreated());
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        window->setOption(gui::goSound, on);
        EXPECT_EQ(cc::soundsMuted(), !on);
        EXPECT_EQ(box.isChecked(), on);
    }
    // The player's click on the box is the option's change.
    box.setChecked(true, false);
    window->onCheckBoxClicked(&box);
    EXPECT_TRUE(window->option(gui::goSound));
    EXPECT_FALSE(cc::soundsMuted());
    window->destroyWindow();
}

TEST_F(TableWindowTest, StatisticsAllowedArmTheRealMoneyTimerAndDisallowedStopIt) {
    CTableInfoPermanent real = cashTable(1312);
    real.MT = 'R';
    auto window = open(real);
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->setOption(gui::goDisableStatistics, true);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), nullptr);
    EXPECT_FALSE(window->realMoneyTimerArmed());

    window->setOption(gui::goDisableStatistics, false);
    const Zevaz::scl::CTimer* timer = window->findTimer(kRealMoneyTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_GE(timer->interval(), 120000);
    EXPECT_LT(timer->interval(), 125000);
    EXPECT_TRUE(window->realMoneyTimerArmed());
    // Allowed again while it runs: the running timer stays as it is.
    window->setOption(gui::goDisableStatistics, false);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), timer);

    window->setOption(gui::goDisableStatistics, true);
    EXPECT_EQ(window->findTimer(kRealMoneyTimer), nullptr);
    EXPECT_FALSE(window->realMoneyTimerArmed());
    window->destroyWindow();

    // Play money: never.
    CTableInfoPermanent play = cashTable(1313);
    play.MT = 'P';
    auto playWindow = open(play);
    ASSERT_TRUE(playWindow->isCreated()) << playWindow->error;
    playWindow->setOption(gui::goDisableStatistics, true);
    playWindow->setOption(gui::goDisableStatistics, false);
    EXPECT_EQ(playWindow->findTimer(kRealMoneyTimer), nullptr);
    playWindow->destroyWindow();
}

}  // namespace vztest::tablewindow
