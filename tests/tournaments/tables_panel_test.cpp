// The tables tab: its tables and the players still in the tournament at the selected one, the
// delayed requests of a selection, and opening the table for the player's own entries.

#include "controls/timers/Timers.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "panels_fixture.h"
#include "tournaments/common/LobbyHost.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/tabs/TablesPanel.h"

namespace vztest::tablespanel {

using kel::base::CStringUtf8;
using Zevaz::forms::ITournamentLobbyTablesPanel;

// Ties the tables, the entries and the panel to one tournament, and is the id expected in the
// information request.
constexpr std::uint32_t kId = 600;

// Records what the panel asks of the application.
class CRecordingHost : public Zevaz::forms::ITournamentLobbyHost {
public:
    void openTournamentLobby(std::uint32_t id) override { lobbies.push_back(id); }
    // Keeps the table id and the entry index, the pair that decides which window would open; the
    // dialog passed along is ignored.
    void openTable(const Zevaz::CTableInfoPermanent& table, std::uint32_t entry,
                   Zevaz::gui::IZevazDialog*) override {
        opened.emplace_back(table.tableId, entry);
    }
    void requestTournamentInfo(std::uint32_t id, const void*) override {
        infoRequests.push_back(id);
    }
    std::map<std::uint32_t, std::uint32_t> playerColorLabels() const override { return {}; }
    bool findPlayerNote(std::uint32_t, CStringUtf8&, CStringUtf8&) const override { return false; }
    // Reports exactly one key as open. Until a test sets openKey it is empty, so no table's key
    // matches.
    bool isDialogOpen(const CStringUtf8& key) const override { return key == openKey; }

    std::vector<std::uint32_t> lobbies;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;
    std::vector<std::uint32_t> infoRequests;
    CStringUtf8 openKey;
};

class TablesPanelTest : public vztest::PanelsTest {
protected:
    // The host is a member of this class and is already constructed when the constructor body
    // runs, so its address can be registered here.
    TablesPanelTest() : PanelsTest("/demo") { Zevaz::forms::setTournamentLobbyHost(&host); }
    ~TablesPanelTest() override {
        // The panel is removed while the host is still registered, and the registration is cleared
        // before the host member is destroyed; another order could leave a pointer to a dead
        // object. The tab is null when a test stopped before creating its panel.
        if (tab)
            remove(tab->panel());
        Zevaz::forms::setTournamentLobbyHost(nullptr);
    }
    // The table is stored first, then its cash figures and seats are added under the same id. The
    // player count comes from the seats given, and of the three cash values the 900 is read back
    // as the table's highest stack.
    void addTable(std::uint32_t tableId, std::vector<Zevaz::CTablePlayerInfo> seats) {
        Zevaz::CTableInfo table;
        table.tableId = tableId;
        table.tour = kId;
        table.seats = 6;
        table.plrs = static_cast<std::uint32_t>(seats.size());
        model->tablesStore().applyTableInfo(table);
        model->tablesStore().setStateCash(tableId, 100, 900, 500);
        model->tablesStore().setSeats(tableId, seats);
    }
    static Zevaz::CTablePlayerInfo seat(std::uint32_t id, std::uint32_t entry, const char* nick) {
        Zevaz::CTablePlayerInfo s;
        s.playerId = id;
        s.playerEntryIdx = entry;
        s.playerNick = nick;
        s.cash = 1;  // the seat's own cash is not what the list shows
        return s;
    }
    // No nick is set here, so the names in the players list have to come from the seats, while the
    // chips come from these entries.
    static Zevaz::CPlayerInTournamentInfo entry(std::uint32_t id, std::uint32_t index,
                                                std::uint32_t tableId, std::int64_t cash,
                                                std::int32_t outLevel = -1) {
        Zevaz::CPlayerInTournamentInfo e;
        e.id = id;
        e.plEntryIdx = index;
        e.tableId = tableId;
        e.cash = cash;
        e.outLevel = outLevel;
        e.tournamentId = kId;
        return e;
    }

    CRecordingHost host;
    ITournamentLobbyTablesPanel* tab = nullptr;
};

TEST_F(TablesPanelTest, PlayersOfTheSelectedTableAndOpeningIt) {
    model->setPlayerId(7);
    store(tournament(kId, 'R'));
    // Four seats for four cases: the user's second entry, a player who is out, one with neither
    // nick nor entry, and an ordinary player.
    addTable(11, {seat(7, 1, "me"), seat(8, 0, "out"), seat(9, 0, ""), seat(10, 0, "ann")});
    addTable(12, {seat(7, 0, "me")});
    model->tournamentsStore().setTableIds(kId, {11, 12});
    // Player 7 has two entries, so a seat must be matched by player and entry index together. Seat
    // entry 1 at table 11 belongs to the 5000 chips; matching by player alone could pick the 300
    // from table 12.
    model->tournamentsStore().setPlayers(kId, {entry(7, 0, 12, 300), entry(7, 1, 11, 5000),
                                               entry(8, 0, 11, 0, 2), entry(10, 0, 11, 2500)});
    place([this]() -> Zevaz::gui::IZevazPanel* {
        // The tab is kept in the fixture as well as handed over as a panel, because the checks
        // call the tab directly and the destructor needs it for the removal.
        tab = ITournamentLobbyTablesPanel::create(
            0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
        return tab ? tab->panel() : nullptr;
    });
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getRowCount(&tab->tablesGrid), 2);
    // All four seats count here, although the players list below shows just two of them.
    EXPECT_EQ(tab->getCellValue(&tab->tablesGrid, 0, "players"), "4/6");
    EXPECT_EQ(tab->getCellValue(&tab->tablesGrid, 0, "max_cash"), Zevaz::moneyText(900, 'T'));
    // The first table is selected and, once laid out, remembered.
    EXPECT_EQ(tab->tablesGrid.selectedRow(), 0);
    EXPECT_EQ(tab->selectedTableId, 11u);
    ASSERT_EQ(tab->getRowCount(&tab->playersGrid), 2);  // out, nameless and unknown are left out
    EXPECT_EQ(tab->getCellValue(&tab->playersGrid, 0, "player"), "me");  // by chips, most first
    EXPECT_EQ(tab->getCellValue(&tab->playersGrid, 0, "cash"), Zevaz::moneyText(5000, 'T'));
    // Row 0 is the user's own entry, so the default colour passed in is replaced by the highlight.
    EXPECT_EQ(tab->getCellTextColor(&tab->playersGrid, 0, 0, 0xFF101010),
              Zevaz::gui::skinColorFromString("#F2A900"));

    // The tick after a selection: no table state without a server, the lobby information asked.
    Zevaz::scl::IWindow* window = tab->panel()->panelForm().formWindow();
    Zevaz::scl::CTimer* timer = window->findTimer(ITournamentLobbyTablesPanel::kSelectionTimerId);
    ASSERT_NE(timer, nullptr);
    // The timer is fired by hand, so the delayed step runs at once and the test does not wait for
    // real time.
    window->onTimer(timer);
    EXPECT_EQ(host.infoRequests, (std::vector<std::uint32_t>{kId}));
    EXPECT_FALSE(model->pendingRequests().isRequestPending(14, 0));

    tab->onRowDoubleClicked(&tab->tablesGrid, 0, 0);  // the player's entry 1 sits there
    // The entry index is taken from the user's seat at table 11; the user's entry 0 sits at table
    // 12 and must not be used.
    EXPECT_EQ(host.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{11, 1}}));
    tab->onSelectionChanged(&tab->tablesGrid, 1, -1);
    // Player 99 has no seat at table 12, so opening it falls back to entry 0.
    model->setPlayerId(99);  // someone without an entry at the table
    tab->onRowDoubleClicked(&tab->tablesGrid, 1, 0);
    EXPECT_EQ(host.opened.back(), std::make_pair(12u, 0u));

    host.openKey = "12_e";  // a window of table 12 is open
    EXPECT_EQ(tab->getCellTextColor(&tab->tablesGrid, 1, 0, 0xFF101010),
              Zevaz::gui::skinColorFromString("#5AA9E6"));
    // Table 11 has no open window, so its row gives back the default colour it was passed.
    EXPECT_EQ(tab->getCellTextColor(&tab->tablesGrid, 0, 0, 0xFF101010), 0xFF101010u);

    // Row -1 means nothing is selected; the remembered id must return to 0 instead of keeping
    // table 12.
    tab->onSelectionChanged(&tab->tablesGrid, -1, -1);
    EXPECT_EQ(tab->selectedTableId, 0u);
}

}  // namespace vztest::tablespanel
