// What the table window base makes of the room's news at a table served by a test room: the
// table's record, and the players deciding on a rebuy.

#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "tests/table/table_window_room_fixture.h"

namespace vztest::tablewindowroom {

// The room's list of players who must decide on a rebuy runs the window's mark timer while a
// player drawn at this table is among them, and stops it once the list no longer names one.

TEST_F(TableWindowRoomTest, TheRoomsRebuyWaitRunsTheMarkTimerWhileASeatedPlayerDecides) {
    constexpr std::uint32_t kTour = 55;
    constexpr std::uint32_t kWaiting = 5;
    CTableInfo table = model->tablesStore().getTableInfo(kTable);
    table.tour = kTour;
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(kTable);
    ASSERT_EQ(permanent.tour, kTour);
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->seats[2].id = kWaiting;
    state->seats[2].pei = 1;
    state->seats[4].id = 6;
    window->gameData()->drawingState = state;
    window->show(true);

    namespace kw = keys::PlayersAwaitingRebuy;
    const auto push = [&](const std::vector<std::pair<std::uint32_t, std::uint32_t>>& players) {
        auto wait = CTestRoom::make(kw::tableId.typeId);
        wait->set(kw::tableId, kTable);
        wait->set(kw::secondsLeft, 30u);
        for (const auto& [player, entry] : players) {
            wait->holder(kw::playerIdxs).add(player);
            wait->holder(kw::playersEntryIdxs).add(entry);
        }
        game.push(*wait);
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> players;
        bool running;
    };
    const Case cases[] = {
        {"the seated player's entry", {{kWaiting, 1}, {77, 0}}, true},
        {"his other entry only", {{kWaiting, 0}}, false},
        {"his entry again", {{kWaiting, 1}}, true},
        {"a player seated elsewhere", {{77, 1}}, false},
        {"his entry once more", {{kWaiting, 1}}, true},
        {"nobody", {}, false},
    };
    // Each list flips the timer, so that its new state shows the window heard that list.
    for (const Case& c : cases) {
        push(c.players);
        ASSERT_TRUE(vztest::processUntil([&] {
            return (window->findTimer(gui::CTableDialogBase::kAwaitingRebuyTimer) != nullptr) ==
                   c.running;
        })) << c.what;
    }
}

// Each window hears every table's news and refreshes on it; the table's own texts on the felt
// follow its record, whichever news comes first.
TEST_F(TableWindowRoomTest, TheFeltsTableTextsFollowTheTablesRecordThroughTheRoomsNews) {
    openWindow();
    window->walk().onDrawingGameStateChanged(true);
    QGraphicsScene* scene = window->scene()->graphicsScene();
    const auto feltShows = [&](const char* wanted) {
        for (QGraphicsItem* item : scene->items())
            if (const auto* text = dynamic_cast<gui::CQtGraphicsCustomTextItem*>(item)) {
                CStringUtf8 shown;
                text->text().getText(shown);
                if (text->isVisible() &&
                    std::string(shown.c_str()).find(wanted) != std::string::npos)
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(vztest::processUntil([&] { return feltShows("Room table"); }));

    // News of another table first: nothing of this one changes.
    model->postNotification(std::make_unique<cdm::CNotification>(cdm::ntTableUpdated, kTable + 1));
    vztest::settle();
    EXPECT_TRUE(feltShows("Room table"));

    CTableInfo renamed;
    static_cast<CTableInfoPermanent&>(renamed) = permanent;
    renamed.gameServerId = kServerId;
    renamed.name = "Renamed table";
    model->tablesStore().applyTableInfo(renamed);
    model->postNotification(std::make_unique<cdm::CNotification>(cdm::ntTableUpdated, kTable));
    EXPECT_TRUE(vztest::processUntil([&] { return feltShows("Renamed table"); }))
        << "the new name, not the old";
    EXPECT_FALSE(feltShows("Room table"));
}

}  // namespace vztest::tablewindowroom
