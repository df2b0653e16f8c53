// The table's notifications as the window base and the common window take them: its own
// game's notices only, another table's left alone, the table closing once.

#include "game/history/GameHistory.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

// A TableClosed message for the table, as the game server sends it.
std::unique_ptr<cdm::CNotification> tableClosed(std::uint32_t tableId) {
    auto message = cdm::newMessage(62);
    message->set(keys::TableClosed::tableId, tableId);
    auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notification->setReply(std::move(message));
    return notification;
}

int visibleTopLevels() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

TEST_F(TableWindowTest, NotificationsOfTheTable) {
    const vztest::CRecordedHand& hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    auto window = open(hand.table);
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    const std::uint32_t id = hand.table.tableId;

    // Another window's walk of the same table (a replay) starts its deal: not this window's.
    const int otherWalk = 0;
    window->currentHandStatic().window().setText("before");
    cdm::CNotification foreign(cdm::ntGameDealStarted, id, &otherWalk);
    window->onNotification(&foreign);
    CStringUtf8 untouched;
    window->currentHandStatic().window().getText(untouched);
    EXPECT_STREQ(untouched.c_str(), "before");

    // A deal starting at the table: the hand labels follow the game shown.
    cdm::CNotification deal(cdm::ntGameDealStarted, id);
    window->onNotification(&deal);
    CStringUtf8 text;
    window->currentHandStatic().window().getText(text);
    EXPECT_STREQ(text.c_str(), "Hand:");
    EXPECT_FALSE(window->currentHandStatic().window().isHidden());

    // Another table's notice leaves the window as it was.
    cdm::CNotification other(cdm::ntGameUpdated, id + 1);
    const CGameStatePtr before = window->gameData()->drawingState;
    window->onNotification(&other);
    EXPECT_EQ(window->gameData()->drawingState, before);

    // The table closes: one warning; a second TableClosed is ignored.
    const int shown = visibleTopLevels();
    auto closed = tableClosed(id);
    window->onNotification(closed.get());
    EXPECT_TRUE(window->tableNotifications().isClosing());
    vztest::settle();
    EXPECT_EQ(visibleTopLevels(), shown + 1);
    auto again = tableClosed(id);
    window->onNotification(again.get());
    vztest::settle();
    EXPECT_EQ(visibleTopLevels(), shown + 1);
    window->closeChildDialogs();
    window->destroyWindow();
}

}  // namespace vztest::tablewindow
