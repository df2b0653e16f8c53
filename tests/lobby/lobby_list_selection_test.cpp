// The main lobby's lists as the player sorts and selects them: the grids' events, the default
// orders, the selected row with its texts and players, and what a section change leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "controls/grid/Grid.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby_test_support.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"

namespace vztest::lobbylists {

using Zevaz::forms::CMainLobby;
using Zevaz::scl::CGrid;

class ListSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(room);
        for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType"})
            Zevaz::cc::CAppSettings().remove(key);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        lobby = std::make_unique<vztest::RecordingLobby<CMainLobby>>(nullptr, manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    static Zevaz::CTablePlayerInfo seat(std::uint32_t id, const char* nick, std::int64_t cash) {
        Zevaz::CTablePlayerInfo player;
        player.playerId = id;
        player.playerNick = nick;
        player.cash = cash;
        return player;
    }
    // Two hold'em tables with their seats, listed in the shown tables grid.
    CGrid& listTwoTables() {
        Zevaz::cdm::CTablesStore& store = manager.dataModel()->tablesStore();
        store.applyTableInfo(vztest::makeTable(301, "Amber", 3));
        store.setSeats(301, {seat(1, "bea", 500), seat(2, "cid", 900), seat(3, "ann", 100)});
        store.applyTableInfo(vztest::makeTable(302, "Birch", 2));
        store.setSeats(302, {seat(4, "dan", 50), seat(5, "eve", 700)});
        manager.dataModel()->postNotification(Zevaz::cdm::ntTablesListUpdated);
        EXPECT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 2; }));
        return *lobby->views().currentGrid();
    }
    // The grid's row of the table, -1 when it does not list it.
    int rowOf(std::uint32_t tableId) {
        return lobby->lists().tables().rowOfId(static_cast<std::int32_t>(tableId));
    }
    void select(CGrid& grid, int row) {
        grid.selectRow(row);
        lobby->gridEvents().onSelectionChanged(&grid, row, -1);
    }
    std::vector<std::string> playerNicks() {
        std::vector<std::string> nicks;
        for (const auto& row : lobby->tablePlayers().rows())
            nicks.emplace_back(row.playerNick.c_str());
        return nicks;
    }
    std::string label(const char* path) {
        kel::base::CStringUtf8 text;
        lobby->controls().staticAt(path)->window().getText(text);
        return text.c_str();
    }
    bool detailsAsked() { return lobby->findTimer(CMainLobby::kSelectionTimerId) != nullptr; }

    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<vztest::RecordingLobby<CMainLobby>> lobby;
};

// Every grid of the window reports to the lobby's grid events, and each build orders the lists
// as a first start shows them; the players grid has no order until the player picks one.
TEST_F(ListSelectionTest, TheGridsReportToTheGridEventsAndStartInTheirDefaultOrders) {
    const struct {
        const char* path;
        const char* column;  // empty: no order of its own
        bool ascending;
    } grids[] = {
        {"/game-tables-grid", "players", false},
        {"/game-tables-chinese-grid", "players", false},
        {"/game-tables-chinese-openface-grid", "players", false},
        {"/sitandgo-grid", "players", false},
        {"/tournaments-grid", "start", true},
        {"/game-table-info-grid", "", true},
        {"/my-tournaments-grid", "", true},
    };
    for (const bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "after a rebuild" : "first build");
        if (rebuilt)
            lobby->rebuildLayout(false);
        for (const auto& g : grids) {
            CGrid* grid = lobby->controls().gridAt(g.path);
            ASSERT_TRUE(grid && grid->isCreated()) << g.path;
            EXPECT_EQ(grid->events(), &lobby->gridEvents()) << g.path;
            EXPECT_TRUE(lobby->gridEvents().isSortable(grid)) << g.path;
            if (*g.column == '\0') {
                EXPECT_FALSE(grid->isSortIndicatorShown()) << g.path;
                continue;
            }
            EXPECT_EQ(std::string(grid->sortColumn().c_str()), g.column) << g.path;
            EXPECT_EQ(grid->sortAscending(), g.ascending) << g.path;
        }
    }
    // The tables list reads most players first, and back the other way on a title click.
    CGrid& grid = listTwoTables();
    EXPECT_EQ(rowOf(301), 0);
    grid.setSortColumn("players", true);
    EXPECT_EQ(rowOf(301), 1);
    grid.setSortColumn("name", false);
    EXPECT_EQ(rowOf(302), 0) << "Birch before Amber";
    grid.setSortColumn("players", false);
    EXPECT_EQ(rowOf(301), 0);
}

// A selection that names the table already selected is no new selection: its players are not
// made again and its details are not asked again. A section left forgets the selection, so
// that the same table chosen after coming back shows its players again.
TEST_F(ListSelectionTest, TheSelectedTableChosenAgainChangesNothingUntilASectionIsLeft) {
    CGrid& grid = listTwoTables();
    const int amber = rowOf(301);
    select(grid, amber);
    EXPECT_EQ(label("/lbltablename"), "Amber");
    EXPECT_EQ(lobby->listSelection().selectedTableId(), 301u);
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"bea", "cid", "ann"}));
    ASSERT_TRUE(detailsAsked());

    lobby->killTimer(CMainLobby::kSelectionTimerId);
    manager.dataModel()->tablesStore().setSeats(301, {seat(1, "bea", 500)});
    lobby->gridEvents().onSelectionChanged(&grid, amber, amber);
    EXPECT_FALSE(detailsAsked()) << "the resting selection's question is not asked twice";
    EXPECT_EQ(playerNicks().size(), 3u) << "nor its players made again";

    // Another table is a new selection; no row empties the texts and the players.
    select(grid, rowOf(302));
    EXPECT_EQ(label("/lbltablename"), "Birch");
    EXPECT_TRUE(detailsAsked());
    lobby->killTimer(CMainLobby::kSelectionTimerId);
    grid.clearSelection();
    lobby->gridEvents().onSelectionChanged(&grid, -1, 0);
    EXPECT_EQ(label("/lbltablename"), "");
    EXPECT_EQ(label("/lbltableinfo"), "");
    EXPECT_TRUE(lobby->tablePlayers().rows().empty());
    EXPECT_FALSE(detailsAsked()) << "no row asks nothing";

    // Away to omaha and back: the table chosen before is a new selection again.
    select(grid, rowOf(301));
    lobby->tabs().gameTypeTab(39)->click();
    EXPECT_EQ(lobby->listSelection().selectedTableId(), 0u);
    EXPECT_EQ(label("/lbltablename"), "");
    lobby->tabs().gameTypeTab(1)->click();
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 2; }));
    CGrid& again = *lobby->views().currentGrid();
    select(again, rowOf(301));
    EXPECT_EQ(label("/lbltablename"), "Amber");
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"bea"})) << "the room's seats of now";
    EXPECT_TRUE(detailsAsked());
}

// The players grid keeps the order the player chose when another table is selected; until he
// chooses one, the seats come in the room's order, the waiting list under them.
TEST_F(ListSelectionTest, ThePlayersGridKeepsThePlayersOrderForTheNextTable) {
    CGrid& grid = listTwoTables();
    select(grid, rowOf(301));
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"bea", "cid", "ann"}));
    CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    ASSERT_GE(players->columnIndex("cash"), 0);
    players->setSortColumn("cash", false);
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"cid", "bea", "ann"}));
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 0, "player"), "cid");

    manager.dataModel()->tablesStore().setWaitList(302, {seat(6, "zed", 0)});
    select(grid, rowOf(302));
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"eve", "dan", "", "Waiting list", "zed"}))
        << "most chips first, the waiting list kept under the seats";
    players->setSortColumn("cash", true);
    EXPECT_EQ(playerNicks(), (std::vector<std::string>{"dan", "eve", "", "Waiting list", "zed"}));
}

}  // namespace vztest::lobbylists
