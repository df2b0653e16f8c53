// The players tab on the base skin: which list shows in which state, the standings' cells,
// ranks and colours, a nick shown literally, and the selection that asks for a player's tables
// only while the tournament's server is connected.

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>

#include "controls/grid/Grid.h"
#include "controls/timers/Timers.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TextFormatter.h"
#include "panels_fixture.h"
#include "skins/services/CountryList.h"
#include "tournaments/common/LobbyHost.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/tabs/PlayersPanel.h"

namespace vztest::playerspanel {

using kel::base::CStringUtf8;
using Zevaz::forms::ITournamentLobbyPlayersPanel;

constexpr std::uint32_t kId = 900;

// A test fills the stores, opens the tab and then calls the panel's own callbacks for rows, cells,
// selections and notifications, as the grid and the window would. The stores have to be filled
// before open() unless a notification follows.
class PlayersPanelTest : public vztest::PanelsTest {
protected:
    PlayersPanelTest() : PanelsTest("/demo") {}
    // The tab must leave the host before the base class destroys the host window. It is null in
    // tests that never call open().
    ~PlayersPanelTest() override {
        if (tab)
            remove(tab->panel());
    }
    // The factory runs inside the host's createPanel, and place() returns just the general panel
    // interface. The lambda therefore stores the tab itself, which the tests need for its grids
    // and callbacks.
    void open() {
        place([this]() -> Zevaz::gui::IZevazPanel* {
            tab = ITournamentLobbyPlayersPanel::create(
                0, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, "");
            return tab ? tab->panel() : nullptr;
        });
        ASSERT_NE(tab, nullptr);
    }
    // Only the state changes; the counts and bounty settings already in the record are stored
    // again with it. The notification goes straight to the panel, so its effect can be checked on
    // return.
    void refreshWith(std::int32_t state) {
        record.state = state;
        store(record);
        const Zevaz::cdm::CNotification updated(32, kId);
        dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&updated);
    }
    // A negative place makes a player in play, with outLevel -1. Other places make an eliminated
    // player, with 3 as an arbitrary level.
    static Zevaz::CPlayerInTournamentInfo entry(std::uint32_t id, const char* nick,
                                                std::int64_t cash, std::int32_t place) {
        Zevaz::CPlayerInTournamentInfo p;
        p.id = id;
        p.nick = nick;
        p.cash = cash;
        p.place = place;
        p.outLevel = place < 0 ? -1 : 3;
        p.tournamentId = kId;
        return p;
    }
    int rows(Zevaz::scl::CGrid& grid) { return tab->getRowCount(&grid); }
    // Expected chip texts come from the program's own formatter, so the tests check which amount a
    // cell shows and not how amounts are written.
    static CStringUtf8 chips(std::int64_t amount) { return Zevaz::moneyText(amount, 'T'); }

    ITournamentLobbyPlayersPanel* tab = nullptr;
};

TEST_F(PlayersPanelTest, GridAndCaptionByState) {
    auto& t = tournament(kId, 'A');
    t.numRegistered = 3;
    t.numPlayers = 2;
    store(t);
    model->tournamentsStore().setPlayers(
        kId, {entry(1, "ann", 500, -1), entry(2, "bob", 900, -1), entry(3, "cid", 0, 2)});
    open();
    // Three players are stored, yet no list may show them in state 'A'. Row counts are not
    // negative, so a sum of 0 means each grid is empty.
    EXPECT_EQ(rows(tab->playersGrid) + rows(tab->prizeGrid) + rows(tab->bountyPrizeGrid), 0);
    EXPECT_EQ(tab->captionLabel->window().text(), "Registration has not started yet");
    const struct {
        std::int32_t state;
        bool knockout;
        // A pointer to member lets each case name its grid, and the loop below can compare it with
        // all three.
        Zevaz::scl::CGrid ITournamentLobbyPlayersPanel::*shown;
        const char* caption;
    } cases[] = {
        {'G', false, &ITournamentLobbyPlayersPanel::playersGrid, "Registered players: 3"},
        {'S', false, &ITournamentLobbyPlayersPanel::playersGrid, "Players in play: 2"},
        {'R', false, &ITournamentLobbyPlayersPanel::prizeGrid, "Players in play: 2"},
        {'R', true, &ITournamentLobbyPlayersPanel::bountyPrizeGrid, "Players in play: 2"},
        {'D', false, &ITournamentLobbyPlayersPanel::prizeGrid, "Results: 3 entries"},
        {'C', false, &ITournamentLobbyPlayersPanel::playersGrid, "Registered players: 3"},
    };
    // One panel goes through the states in sequence, so lists must also disappear again: the last
    // case returns from the standings to the players list.
    for (const auto& c : cases) {
        // Set before refreshWith, which stores the record and notifies the panel.
        record.bnty_useKnockout = c.knockout;
        refreshWith(c.state);
        for (auto grid :
             {&ITournamentLobbyPlayersPanel::playersGrid, &ITournamentLobbyPlayersPanel::prizeGrid,
              &ITournamentLobbyPlayersPanel::bountyPrizeGrid}) {
            // A list that is not shown must report no rows as well as being hidden.
            EXPECT_EQ(rows(tab->*grid), grid == c.shown ? 3 : 0) << c.state;
            EXPECT_EQ((tab->*grid).isHidden(), grid != c.shown) << c.state;
        }
        EXPECT_EQ(tab->captionLabel->window().text(), c.caption) << c.state;
    }
}

TEST_F(PlayersPanelTest, BountyStandingsCellsRanksAndColours) {
    // Bob is the logged-in player, which decides the highlighted row and whose knockout icon is
    // left out.
    model->setPlayerId(2);
    auto& t = tournament(kId, 'R');
    t.bnty_useKnockout = true;
    t.bnty_useBounty = true;
    t.bnty_bountyValue = 100;
    t.bnty_MoneyType = 'R';
    t.numRegistered = 5;
    t.numPlayers = 3;
    store(t);
    auto ann = entry(1, "ann", 4200, -1);
    ann.bounty = true;
    ann.bntyKnockoutReward = 50;
    auto bob = entry(2, "bob", 9100, -1);
    // The nick is mark-up on purpose: it must come out as plain characters in the cell and escaped
    // in the tooltip.
    auto cid = entry(3, "<img src=\"x\"><a href=\"y\">cid</a>", 1800, -1);
    cid.pro = true;
    // Exchanging the outer bytes turns 50 AF 4C into 4C AF 50. With full opacity in front that is
    // the 0xFF4CAF50 expected below.
    cid.proColor = 0x50AF4C;  // drawn with red and blue exchanged
    auto dan = entry(4, "dan", 0, 4);
    dan.bntyPrize = 150;
    auto eve = entry(5, "eve", 0, 3);
    eve.mainPrizeAmount = 2500;
    model->tournamentsStore().setPlayers(kId, {ann, bob, cid, dan, eve});
    open();
    Zevaz::scl::CGrid* grid = &tab->bountyPrizeGrid;
    ASSERT_EQ(rows(*grid), 5);
    // Standings: in play by chips, then the eliminated by prize.
    std::vector<CStringUtf8> order;
    for (int row = 0; row < 5; ++row)
        order.push_back(tab->getCellValue(grid, row, "player"));
    EXPECT_EQ(order, (std::vector<CStringUtf8>{"bob", "ann", cid.nick, "eve", "dan"}));
    EXPECT_EQ(tab->getCellValue(grid, 0, "rank"), "1");
    EXPECT_EQ(tab->getCellValue(grid, 3, "rank"), "4");  // eliminated at place 3: the 4th
    // The prize column has two meanings: a player in play shows the stack as chips, while an
    // eliminated one shows the prize won as money.
    EXPECT_EQ(tab->getCellValue(grid, 1, "prize"), chips(4200));
    EXPECT_EQ(tab->getCellValue(grid, 1, "bounty"), Zevaz::moneyText(150, 'R'));  // 50 + 100
    EXPECT_EQ(tab->getCellValue(grid, 0, "bounty"), "");  // nothing to win on bob
    EXPECT_EQ(tab->getCellValue(grid, 4, "bounty"), Zevaz::moneyText(150, 'R'));  // won
    EXPECT_EQ(tab->getCellValue(grid, 3, "prize"), Zevaz::moneyText(2500, 'R'));
    // The nick is a text, and its tooltip shows it literally.
    EXPECT_EQ(tab->getCellTooltip(grid, 2, "player"),
              "<p>&lt;img src=&quot;x&quot;&gt;&lt;a href=&quot;y&quot;&gt;cid&lt;/a&gt;</p>");

    // A default unlike any of the expected colours, so a row that passes it through, such as
    // ann's, can be told from a coloured one.
    const Zevaz::scl::ColorWord plain = 0xFF101010;
    EXPECT_EQ(tab->getCellTextColor(grid, 0, 0, plain), Zevaz::gui::skinColorFromString("#F2A900"));
    EXPECT_EQ(tab->getCellTextColor(grid, 2, 0, plain), 0xFF4CAF50u);  // the pro colour, opaque
    EXPECT_EQ(tab->getCellTextColor(grid, 3, 0, plain), Zevaz::gui::skinColorFromString("#9AA4AE"));
    EXPECT_EQ(tab->getCellTextColor(grid, 1, 0, plain), plain);

    // The knockout icon for ann, none for the logged-in player.
    const auto annImages = tab->getCellImages(grid, 1, "player");
    ASSERT_EQ(annImages.size(), 1u);
    EXPECT_EQ(annImages[0].name, "knockout");
    EXPECT_TRUE(tab->getCellImages(grid, 0, "player").empty());

    // The ranks stay when the grid is sorted by another column.
    tab->onSortChanged(grid, "player", true);
    // The nick begins with "<", which sorts before the letters, so cid moves from third row to
    // first. The rank must still read 3, as it belongs to the standings and not to the row.
    EXPECT_EQ(tab->getCellValue(grid, 0, "player"), cid.nick);
    EXPECT_EQ(tab->getCellValue(grid, 0, "rank"), "3");
    tab->onSortChanged(grid, "prize", false);
    screenshot(tab->panel()->panelForm().formWindow()->qtWidget(),
               "tournament_players_bounty_standings.png");
}

// A name cut in the players list, hovered as a player does, reads whole in its tool tip: "&",
// quotes and mark-up as they stand, with or without a label or knockout icon in the cell.
TEST_F(PlayersPanelTest, CutNamesReadWholeInTheirToolTips) {
    auto& t = tournament(kId, 'G');
    t.bnty_useBounty = true;
    t.bnty_bountyValue = 100;
    store(t);
    // Between them the names hold an ampersand, tags and both kinds of quotes, the characters that
    // go wrong when a text is escaped twice or not at all.
    const char* names[] = {"Fish & Chips Fish & Chips", "<b>Bold</b> and long name",
                           "Tom's \"Den\" of cards"};
    std::vector<Zevaz::CPlayerInTournamentInfo> entries;
    for (std::uint32_t i = 0; i < 3; ++i) {
        entries.push_back(entry(11 + i, names[i], 100, -1));
        // Only the second entry has a bounty, so one cell carries a knockout icon and the other
        // two do not.
        entries.back().bounty = i == 1;
    }
    model->tournamentsStore().setPlayers(kId, entries);
    open();
    QTableView* view = tab->playersGrid.view();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* cells = view->model();
    ASSERT_EQ(cells->rowCount(), 3);
    const int column = tab->playersGrid.columnIndex("player");
    ASSERT_GE(column, 0);
    // The section is made narrower than the names. The width check in the loop confirms that each
    // text really is cut at 40 pixels; otherwise the test would prove nothing about cut names.
    view->horizontalHeader()->resizeSection(column, 40);
    std::vector<std::string> read;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = cells->index(row, column);
        const QString text = cells->data(index).toString();
        EXPECT_GT(QFontMetrics(view->font()).horizontalAdvance(text), 40) << "not cut";
        // Hides the previous row's tooltip, so that its text cannot be read again if this row
        // shows none.
        QToolTip::hideText();
        const QPoint at = view->visualRect(index).center();
        // An item view handles tooltip events in its viewport, so the event goes there, with the
        // cell's centre in both local and global coordinates. sendEvent delivers it before
        // returning and does not take ownership, so a local event object is enough.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &help);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QTextDocument shown;
        // Reads the tip the way Qt displays it: text that looks like mark-up is interpreted,
        // anything else is taken as it stands. An unescaped "<b>Bold</b>" would lose its tags here
        // and fail the comparison.
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        read.push_back(shown.toPlainText().toStdString());
    }
    QToolTip::hideText();
    // Both lists are sorted because the test makes no assumption about the order of the rows in
    // the grid.
    std::sort(read.begin(), read.end());
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
}

TEST_F(PlayersPanelTest, SelectionAsksOnlyWhileTheServerIsConnected) {
    store(tournament(kId, 'G'));
    model->tournamentsStore().setPlayers(kId, {entry(1, "ann", 500, -1), entry(0, "x", 1, -1)});
    open();
    Zevaz::scl::CGrid* grid = &tab->playersGrid;
    Zevaz::scl::IWindow* window = tab->panel()->panelForm().formWindow();
    tab->onSelectionChanged(grid, -1, -1);  // nothing remembered: nothing happens
    EXPECT_EQ(window->findTimer(ITournamentLobbyPlayersPanel::kSelectionTimerId), nullptr);
    // The row is looked up because the order is not what is tested. With two rows, 1 - annRow is
    // the other one.
    const int annRow = tab->getCellValue(grid, 0, "player") == "ann" ? 0 : 1;
    tab->onSelectionChanged(grid, 1 - annRow, -1);  // player id 0 is never remembered
    // An id of 0 means that no player is remembered, so an entry with that id cannot be selected.
    EXPECT_EQ(tab->selectedPlayerId, 0u);
    tab->onSelectionChanged(grid, annRow, -1);
    EXPECT_EQ(tab->selectedPlayerId, 1u);
    Zevaz::scl::CTimer* timer = window->findTimer(ITournamentLobbyPlayersPanel::kSelectionTimerId);
    ASSERT_NE(timer, nullptr);
    // Firing removes the timer even though no request goes out, so another tick needs a new
    // selection.
    window->onTimer(timer);  // fires once; no server: nothing is sent
    EXPECT_EQ(window->findTimer(ITournamentLobbyPlayersPanel::kSelectionTimerId), nullptr);
    EXPECT_EQ(tab->playerTablesRequestId, 0u);
    // A double-click needs the connection too. Without it there is no request id, and
    // openTableOnAnswer stays false, so a later answer cannot open a table by surprise.
    tab->onRowDoubleClicked(grid, annRow, 0);
    EXPECT_EQ(tab->playerTablesRequestId, 0u);
    EXPECT_FALSE(tab->openTableOnAnswer);
}

// What the application is asked to open.
class COpenedTables : public Zevaz::forms::ITournamentLobbyHost {
public:
    void openTournamentLobby(std::uint32_t) override {}
    void openTable(const Zevaz::CTableInfoPermanent& table, std::uint32_t entry,
                   Zevaz::gui::IZevazDialog*) override {
        // Records the table and entry instead of opening anything, so a test can compare exactly
        // what was asked for and in which order.
        opened.emplace_back(table.tableId, entry);
    }
    void requestTournamentInfo(std::uint32_t, const void*) override {}
    std::map<std::uint32_t, std::uint32_t> playerColorLabels() const override { return {}; }
    bool findPlayerNote(std::uint32_t, CStringUtf8&, CStringUtf8&) const override { return false; }
    bool isDialogOpen(const CStringUtf8&) const override { return false; }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> opened;
};

TEST_F(PlayersPanelTest, TheAnswerOpensTheTableOfTheRequestedEntry) {
    COpenedTables application;
    Zevaz::forms::setTournamentLobbyHost(&application);
    store(tournament(kId, 'R'));
    for (std::uint32_t tableId : {21u, 22u, 23u}) {
        Zevaz::CTableInfo table;
        table.tableId = tableId;
        table.tour = tableId == 23 ? kId + 1 : kId;  // 23 belongs to another tournament
        model->tablesStore().applyTableInfo(table);
    }
    open();
    // The answer to the request the double-click sent: entry 1 sits at 22, entry 0 at 21 and
    // at a table of another tournament.
    const std::uint32_t requestId = 4711;
    model->playerTables().addRequest(requestId);
    // Each pair is a table and the entry seated there. For entry 1, table 21 drops out because of
    // its entry and table 23 because of its tournament, which leaves 22.
    model->playerTables().fillResult(requestId, 5, {{21, 0}, {22, 1}, {23, 1}});
    // The panel's fields are set by hand to the state a sent double-click would leave, because no
    // server is there to send to. The notification below carries the same request id, which ties
    // the answer to this panel.
    tab->playerTablesRequestId = requestId;
    tab->requestedEntryIdx = 1;
    tab->openTableOnAnswer = true;
    Zevaz::cdm::CNotification answer(50, requestId);
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&answer);
    EXPECT_EQ(application.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{22, 1}}));

    tab->openTableOnAnswer = false;  // the answer of a plain selection opens nothing
    dynamic_cast<Zevaz::gui::IZevazDialog*>(tab->panel())->onNotification(&answer);
    // The same answer arrives a second time, so the count stays at 1 if the flag alone decides
    // about opening.
    EXPECT_EQ(application.opened.size(), 1u);
    // The host is a local object while the panel lives on until the fixture's destructor, so the
    // pointer is cleared before the object goes.
    Zevaz::forms::setTournamentLobbyHost(nullptr);
}

// A room that knows two countries, one without a flag in the skin.
class CCountriesHost : public COpenedTables {
public:
    CCountriesHost() {
        std::vector<std::shared_ptr<Zevaz::CCountryInfo>> known;
        for (auto [code, name] : {std::pair{"DE", "Germany"}, std::pair{"BR", "Brazil"}}) {
            known.push_back(std::make_shared<Zevaz::CCountryInfo>());
            known.back()->isoCode = code;
            known.back()->name = name;
        }
        list.fill(known);
    }
    const Zevaz::cc::CCountryList* countries() override { return &list; }
    Zevaz::cc::CCountryList list;
};

TEST_F(PlayersPanelTest, CountryFlagsComeFromTheSkinForTheRoomsCountries) {
    CCountriesHost application;
    // Set before open(), so that the room's countries are available when the panel registers its
    // flag pictures.
    Zevaz::forms::setTournamentLobbyHost(&application);
    store(tournament(kId, 'G'));
    auto ann = entry(1, "ann", 500, -1);
    // Lower case on purpose: the cell must still find the list's "DE".
    ann.playerCountry = "de";
    auto bob = entry(2, "bob", 400, -1);
    bob.playerCountry = "br";  // known to the room, no flag in the skin
    auto cid = entry(3, "cid", 300, -1);
    cid.playerCountry = "<b>fr</b>";  // unknown to the room
    model->tournamentsStore().setPlayers(kId, {ann, bob, cid});
    open();
    Zevaz::scl::CGrid* grid = &tab->playersGrid;
    ASSERT_EQ(rows(*grid), 3);
    const Zevaz::scl::CGridCellData germany = grid->findIcon("DE");
    ASSERT_NE(germany.image, nullptr);
    EXPECT_EQ(germany.toolTip, "Germany");
    EXPECT_EQ(grid->findIcon("BR").image, nullptr);
    EXPECT_EQ(grid->findIcon("FR").image, nullptr);  // in the skin, not in the room's list
    EXPECT_NE(grid->findIcon("??").image, nullptr);
    std::map<CStringUtf8, CStringUtf8> flagOf;
    for (int row = 0; row < 3; ++row) {
        const auto images = tab->getCellImages(grid, row, "country-flag");
        ASSERT_EQ(images.size(), 1u);
        flagOf[tab->getCellValue(grid, row, "player")] = images[0].name;
    }
    EXPECT_EQ(flagOf,
              (std::map<CStringUtf8, CStringUtf8>{{"ann", "DE"}, {"bob", "BR"}, {"cid", "??"}}));
    // By name or by chips, in either direction, cid stands at one end of the three rows, so
    // checking the last row is enough to find it.
    const int cidRow = tab->getCellValue(grid, 2, "player") == "cid" ? 2 : 0;
    EXPECT_EQ(tab->getCellTooltip(grid, cidRow, "country-flag"), "<p>&lt;b&gt;fr&lt;/b&gt;</p>");
    // Registering again (another tournament) replaces the pictures rather than piling them up.
    tab->setTournamentId(kId + 1);
    tab->setTournamentId(kId);
    EXPECT_EQ(grid->findIcon("DE").toolTip, "Germany");
    screenshot(tab->panel()->panelForm().formWindow()->qtWidget(), "tournament_players_flags.png");
    Zevaz::forms::setTournamentLobbyHost(nullptr);
}

// No panel is opened here; the order is installed into the model's queries directly. Ann is stored
// first and gets position 1 until then. Afterwards bob's 900 chips put her 500 in second place.
TEST_F(PlayersPanelTest, TheModelRanksTheSummaryLikeTheLists) {
    model->setPlayerId(1);
    store(tournament(kId, 'R'));
    auto out = entry(3, "cid", 0, 3);
    model->tournamentsStore().setPlayers(kId,
                                         {entry(1, "ann", 500, -1), out, entry(2, "bob", 900, -1)});
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kId).position,
              1);  // the server's order
    Zevaz::forms::installTournamentPlayersOrder(model->tournamentQueries(), *model);
    EXPECT_EQ(model->tournamentQueries().getTournamentSummary(kId).position,
              2);  // behind bob's bigger stack
}

TEST_F(PlayersPanelTest, KindsOfTheFactory) {
    // This panel is never placed in the host, so the test owns it through a unique_ptr and the
    // fixture's tab stays null. Kind 1 is passed on to the form window, while kind 2 yields no
    // panel at all.
    std::unique_ptr<ITournamentLobbyPlayersPanel> quick(ITournamentLobbyPlayersPanel::create(
        1, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""));
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->panel()->panelForm().formWindow()->kind(), 1);
    EXPECT_EQ(ITournamentLobbyPlayersPanel::create(
                  2, Zevaz::forms::tournamentPanelParts(model.get(), pump.get()), kId, ""),
              nullptr);
}

}  // namespace vztest::playerspanel
