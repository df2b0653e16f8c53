// The away display over the program's table windows: "/btnbackanywhere" and the return at
// every table.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>

#include "app/manager/AppManager.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/managers/SkinsManagers.h"
#include "tests/table/base_skins.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

// Away at one table and ticked to sit out at another: the back-at-every-table button shows,
// and its click brings him back where he is away and unticks the other table's box, which
// would otherwise send him away there once the hand is over.
TEST_F(PokerActionsTest, BackAtEveryTableCountsAndUnticksTheTablesTickedToSitOut) {
    cc::CAppManager manager(nullptr);
    QTemporaryDir folder;
    std::unique_ptr<PokerWindow> ticked;
    const std::uint32_t first = m_tableId + 1;
    const auto closeWindows = [&](void*) {
        for (std::unique_ptr<PokerWindow>* open : {&ticked, &window})
            if (*open) {
                (*open)->destroyWindow();
                open->reset();
            }
        registry = nullptr;
        for (const std::uint32_t table : {first, first + 1})
            gui::tableSkinsManagers().removeManager(table);
    };
    const std::unique_ptr<void, decltype(closeWindows)> closing(&manager, closeWindows);
    for (const std::uint32_t table : {first, first + 1})
        vztest::useEditedTableSkin(
            folder.path(), table,
            vztest::addedNode("<btnbackanywhere><pos x=\"540\" y=\"662\" w=\"120\" h=\"28\"/>"
                              "<img src=\"button.png\"/><font size=\"9\"/></btnbackanywhere>",
                              "btnback"));
    registry = &manager;
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    pump->resume();
    open();
    window->show(true);
    draw(Turn{{1, 2, 8}});
    ASSERT_TRUE(window->sitOutBox().window().isCreated());
    window->sitOutBox().setChecked(true, false);
    ticked = std::move(window);

    open();
    window->show(true);
    ASSERT_TRUE(window->backAnywhereButton().window().isCreated());
    auto away = turnState(Turn{}, 900);
    away->seats[0].flags = 0x1;
    away->activeIdx = 1;
    window->gameData()->drawingState = away;
    EXPECT_FALSE(window->updateAwayState());
    EXPECT_FALSE(window->backButton().window().isHidden());
    EXPECT_FALSE(window->backAnywhereButton().window().isHidden());

    game.clearReceived();
    window->backAnywhereButton().click();
    const auto back = game.waitForType(17, 1, std::chrono::milliseconds(5000));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].message->get(keys::ReturnFromAway::tableId), g_tableId);
    EXPECT_FALSE(ticked->sitOutBox().isChecked());
}

}  // namespace
