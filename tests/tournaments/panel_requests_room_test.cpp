// The players and tables tabs against a lobby and a game room: the tick after a selection asks
// the tournament's game server, through the data model, for the player's tables or the table's
// state once that server is connected (the panels' tests without servers show that nothing is
// asked before).

#include "controls/timers/Timers.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "panels_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/tabs/PlayersPanel.h"
#include "tournaments/tabs/TablesPanel.h"

namespace vztest::panelrequestsroom {

namespace keys = Zevaz::keys;
using Zevaz::forms::ITournamentLobbyPlayersPanel;
using Zevaz::forms::ITournamentLobbyTablesPanel;

constexpr std::uint32_t kId = 710;
constexpr std::uint32_t kServerId = 9;
// The tournament, server, table and player ids all differ, so one sent in place of another shows
// up in the comparisons.
constexpr std::uint32_t kTable = 31;

// The constructor swaps the model for one that can reach two test rooms, SetUp waits for the lobby
// and fills the stores, and each test connects the game server itself, halfway through. That split
// lets one selection be tried before the connection and again after it.
class PanelRequestsRoomTest : public vztest::PanelsTest {
protected:
    PanelRequestsRoomTest() : PanelsTest("/demo") {
        // The fixture's model has no servers: this one has the lobby room and knows the game
        // room's address.
        pump.reset();
        // Both rooms are members, so they already exist when this body asks for their addresses.
        Zevaz::cdm::CClientDataModelOptions o;
        o.caCertificate = vztest::testRoomPem("tls_ca.pem");
        o.lobbyAddress = vztest::roomAddress(lobby);
        o.clock = clock;
        o.timings.passSleep = std::chrono::milliseconds(1);
        // Set before the model is created, so the answer is in place as soon as the model starts
        // talking to the lobby.
        lobby.answerWith(474, Zevaz::cdm::mtResult);
        // This replaces the fixture's model. A pump is made from a plain pointer to its model, so
        // the old pump had to go first and a new one is made right after.
        model = std::make_unique<Zevaz::cdm::CClientDataModel>(std::move(o));
        pump = std::make_unique<Zevaz::cc::CNotificationPump>(model.get(), false);
        model->serverInfos().update(vztest::gameServerInfo(kServerId, game), "game",
                                    vztest::roomAddress(game));
    }
    // The model and the host window belong to base classes and are still alive while this body
    // runs. The panel and the server reference both depend on them, so they are given up here.
    ~PanelRequestsRoomTest() override {
        if (panel)
            remove(panel);
        gameRef.release();
    }
    // The checks are here rather than in the constructor because ASSERT macros return from the
    // function, which a constructor does not allow. A fatal failure here also keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(vztest::eventually([&] { return model->lobbyServer().isReady(); }));
        auto t = tournament(kId, 'R');
        t.gameServerId = kServerId;
        store(t);
        Zevaz::CTableInfo table;
        table.tableId = kTable;
        table.tour = kId;
        table.seats = 6;
        table.plrs = 1;
        table.gameServerId = kServerId;
        // The table, its seat and the player's row must agree on table 31 and player 5, since the
        // tabs combine these stores.
        model->tablesStore().applyTableInfo(table);
        Zevaz::CTablePlayerInfo seat;
        seat.playerId = 5;
        seat.playerNick = "ann";
        model->tablesStore().setSeats(kTable, {seat});
        model->tournamentsStore().setTableIds(kId, {kTable});
        Zevaz::CPlayerInTournamentInfo ann;
        ann.id = 5;
        ann.nick = "ann";
        ann.cash = 500;
        ann.tableId = kTable;
        ann.tournamentId = kId;
        model->tournamentsStore().setPlayers(kId, {ann});
    }
    // Two waits are needed: one for the connection itself, the other for the manager to count it
    // as the server of this tournament. The reference stays in a member so that it lasts until the
    // destructor.
    void connectGameServer() {
        gameRef = Zevaz::cdm::CServerRef(model->serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        ASSERT_TRUE(vztest::eventually([&] { return gameRef.server()->isReady(); }));
        ASSERT_TRUE(vztest::eventually(
            [&] { return model->serverManager().isTournamentServerConnected(kId); }));
    }
    // Runs the panel's selection tick.
    void tick() {
        // Calls the timer's handler directly instead of waiting for it to elapse. It fails if no
        // selection has started the timer.
        Zevaz::scl::IWindow* window = panel->panelForm().formWindow();
        Zevaz::scl::CTimer* timer = window->findTimer(1002);
        ASSERT_NE(timer, nullptr);
        window->onTimer(timer);
    }

    vztest::CTestRoom lobby;
    vztest::CTestRoom game;
    Zevaz::cdm::CServerRef gameRef;
    Zevaz::gui::IZevazPanel* panel = nullptr;
};

TEST_F(PanelRequestsRoomTest, APlayersTablesAreAskedForOnlyWhileConnected) {
    ITournamentLobbyPlayersPanel* tab = nullptr;
    panel = place([&]() -> Zevaz::gui::IZevazPanel* {
        tab = ITournamentLobbyPlayersPanel::create(
            0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
        return tab ? tab->panel() : nullptr;
    });
    ASSERT_NE(tab, nullptr);
    Zevaz::scl::CGrid* grid = &tab->prizeGrid;  // running: the standings
    ASSERT_EQ(tab->getRowCount(grid), 1);
    const int type = keys::GetPlayerTables::playerId.typeId;

    tab->onSelectionChanged(grid, 0, -1);
    tick();  // the game server is not connected yet
    connectGameServer();
    // The first tick used up the timer, so the row is deselected and selected again to start a new
    // one. The second argument is the new row, the third the previous one, and -1 means none.
    tab->onSelectionChanged(grid, -1, 0);  // chosen again
    tab->onSelectionChanged(grid, 0, -1);
    tick();
    const auto sent = game.waitForType(type);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message->get(keys::GetPlayerTables::playerId), 5u);
}

TEST_F(PanelRequestsRoomTest, ATablesStateIsAskedForOnlyWhileConnected) {
    ITournamentLobbyTablesPanel* tab = nullptr;
    panel = place([&]() -> Zevaz::gui::IZevazPanel* {
        tab = ITournamentLobbyTablesPanel::create(
            0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
        return tab ? tab->panel() : nullptr;
    });
    ASSERT_NE(tab, nullptr);
    // Opening the tab already selects its only table, so the first tick below needs no call of
    // onSelectionChanged.
    ASSERT_EQ(tab->selectedTableId, kTable);
    const int type = keys::GetTableState::tableId.typeId;

    tick();  // the game server is not connected yet
    connectGameServer();
    tab->onSelectionChanged(&tab->tablesGrid, -1, 0);  // chosen again
    tab->onSelectionChanged(&tab->tablesGrid, 0, -1);
    tick();
    const auto sent = game.waitForType(type);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message->get(keys::GetTableState::tableId), kTable);
}

}  // namespace vztest::panelrequestsroom
