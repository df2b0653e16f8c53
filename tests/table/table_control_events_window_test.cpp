// The poker window's clicks, presses and state changes as the player makes them: a seat acts
// only on its own click, a minimise closes the side panels, and with the hot keys on a press
// on the table takes the keys from the chat input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/info/TablePlayerMenuPanel.h"
#include "table/window/TableHotKeys.h"
#include "tests/table/poker_actions_fixture.h"

namespace {

using namespace pokertest;

// A click acts on a seat only when it was pressed and released on that seat.
TEST_F(PokerActionsTest, ASeatActsOnlyWhenPressedAndReleasedOnIt) {
    openDealtIn();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto centre = [&](int seat) {
        return data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].center();
    };
    window->onMousePress(centre(3), true, false);
    window->onMouseRelease(centre(1), true, false);
    vztest::settle();
    EXPECT_EQ(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
    window->onMousePress(centre(1), true, false);
    window->onMouseRelease(centre(1), true, false);
    vztest::settle();
    EXPECT_NE(window->panelsHost().find<forms::CTablePlayerMenuPanel>(), nullptr);
}

// Minimised, or back from the taskbar, the poker table closes the side panels it shows (the
// rummy table keeps them: RummyWindowKeepsItsSidePanelsWhenMinimised).
TEST_F(PokerActionsTest, AWindowStateChangeClosesTheSidePanels) {
    openDealtIn();
    window->show(true);
    vztest::settle();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint other = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    const auto menuShown = [&] {
        auto* menu = window->panelsHost().find<forms::CTablePlayerMenuPanel>();
        return menu != nullptr && !menu->isPanelHidden();
    };
    window->onMousePress(other, true, false);
    window->onMouseRelease(other, true, false);
    vztest::settle();
    ASSERT_TRUE(menuShown());
    window->qtWidget()->setWindowState(Qt::WindowMinimized);
    vztest::settle();
    EXPECT_FALSE(menuShown());
}

// With the player's hot keys on, a left press on the table takes the keyboard from an input
// over it (the chat's, say), so that the next key is a hot key; with them off the input keeps
// it.
TEST_F(PokerActionsTest, WithTheHotKeysOnAPressOnTheTableTakesTheKeysFromAnInput) {
    openDealtIn();
    QWidget* own = window->qtWidget();
    ASSERT_NE(own, nullptr);
    QLineEdit input(own);
    input.show();
    window->show(true);
    vztest::settle();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CPoint seat = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    const scl::CPoint elsewhere =
        data.seats[static_cast<std::size_t>(data.seatToPlace(2))].center();
    for (const bool hotKeys : {false, true}) {
        SCOPED_TRACE(hotKeys);
        gui::CTableHotKeysOptions keys = window->tableHotKeys();
        keys.setValue(static_cast<std::size_t>(keys.indexOf("TableHotKeys_UseHotKeys")),
                      hotKeys ? "1" : "0");
        window->setTableHotKeys(keys);
        input.setFocus();
        ASSERT_EQ(own->focusWidget(), &input);
        window->onMousePress(seat, true, false);
        EXPECT_EQ(own->focusWidget() == &input, !hotKeys);
        // Released elsewhere: no seat acts and no panel opens over the next press.
        window->onMouseRelease(elsewhere, true, false);
        vztest::settle();
    }
}

}  // namespace
