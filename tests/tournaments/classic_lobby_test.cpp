// The classic tournament lobby: prize places and row heights as pure rules, and the window
// against the test room with a skin that has no combined lobby (the factory's choice, skin
// variants, notifications, timers, registration).

#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

#include <limits>
#include <string>

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "controls/form/Form.h"
#include "controls/static/Static.h"
#include "controls/timers/Timers.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs_fixture.h"
#include "game/format/TextFormatter.h"
#include "tournaments/classic/TournamentLobby.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/lobbywindow/LobbyWindows.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using Zevaz::CTournamentPrizeDistribution;
using Zevaz::forms::CTournamentLobby;

// Checks the classic lobby at two levels: free functions fed with plain numbers, and a live window
// driven through the fixture's manager. The window tests share one path. The skin file is edited
// on disk, start() runs, records are put straight into the tournaments and tables stores, and the
// window is opened. Then notifications, refresh() calls or clicks are followed by a look at the
// window's own lists, grids and buttons, or at the messages the test room received. The skin has
// to be edited before start().
CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::uint32_t to, std::int64_t amount,
                                      const char* percent = "0.0") {
    CTournamentPrizeDistribution row;
    row.placeFrom = from;
    row.placeTo = to;
    row.mainPrizeAmount = amount;
    row.mainPrizePercent = percent;
    // With the amount at 0 and both shares at "0.0" the row promises nothing, which is what the
    // cases below call an empty row. A test that wants a paid place has to give an amount or a
    // share.
    row.secondPrizePercent = "0.0";
    return row;
}

TEST(ClassicLobbyRules, PrizePlacesMergeRangesAndCapAnOpenEnd) {
    // An end of 0xFFFFFFFF means the range has no last place of its own. The largest ordinary end
    // is therefore 0xFFFFFFFE, which the last case uses.
    constexpr std::uint32_t kOpen = 0xFFFFFFFFu;
    // Places count from zero and both ends belong to the range, so 0 to 2 is three places.
    // Overlaps count once: 0 to 2 and 2 to 4 cover 0, 1, 2, 3 and 4, which makes 5. With 100
    // entries an open range from 10 covers 10 to 99, which makes 90, and when the entries do not
    // reach its start it still counts as one place. A closed range is not cut to the entries: the
    // last case has none registered and keeps its full length.
    const struct {
        const char* name;
        std::vector<CTournamentPrizeDistribution> rows;
        std::uint32_t registered;
        std::uint64_t places;
    } cases[] = {
        {"none", {}, 100, 0},
        {"one place", {prizeRow(0, 0, 500)}, 100, 1},
        {"overlapping ranges", {prizeRow(0, 2, 100), prizeRow(2, 4, 50)}, 100, 5},
        {"apart", {prizeRow(0, 0, 100), prizeRow(9, 9, 10)}, 100, 2},
        {"a share alone counts", {prizeRow(0, 1, 0, "25.0")}, 100, 2},
        {"a share that is no number", {prizeRow(0, 1, 0, "lots")}, 100, 0},
        {"empty row", {prizeRow(0, 3, 0)}, 100, 0},
        {"open end stops at the entries", {prizeRow(10, kOpen, 5)}, 100, 90},
        {"open end with no entries", {prizeRow(10, kOpen, 5)}, 0, 1},
        {"open end below its start", {prizeRow(10, kOpen, 5)}, 4, 1},
        {"whole range", {prizeRow(0, kOpen - 1, 5)}, 0, std::uint64_t{kOpen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zevaz::forms::countPrizePlaces(c.rows, c.registered), c.places);
    }
}

// 205 divided by 10 is 20 with 5 pixels over, and the first five rows take one of those each: 5
// times 21 plus 5 times 20 fills the 205 exactly. The default height is an upper bound, so 300
// pixels, 30 for each row, still give 24. With no rows there is nothing to share out and the
// answer is -1.
TEST(ClassicLobbyRules, InformationRowsShareTheListHeight) {
    // 10 rows in 205 pixels, default 24: five rows of 21, five of 20.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Zevaz::forms::sharedRowHeight(10, 205, 24, i), i < 5 ? 21 : 20) << i;
    EXPECT_EQ(Zevaz::forms::sharedRowHeight(10, 300, 24, 3), 24) << "never above the default";
    EXPECT_EQ(Zevaz::forms::sharedRowHeight(0, 300, 24, 0), -1);
    EXPECT_EQ(Zevaz::forms::sharedRowHeight(-1, 300, 24, 0), -1);
}

// Gives each window test an installation whose skin it can cut down, a stock tournament record and
// a typed way to open the lobby. The tests call editSkin(), start(), store() and open() in that
// order; records for players, tables and satellites go in wherever a test needs them.
class ClassicLobbyTest : public vztest::TournamentDialogsFixture {
protected:
    // Entries stored under this id count as the player's own: they bring up the unregister button
    // and the user colour. Other players in the tests get a different id, such as 77.
    static constexpr std::uint32_t kPlayer = 12345;
    // The window is also found by this number written as text, "4711", so the two have to change
    // together.
    static constexpr std::uint32_t kId = 4711;

    // Runs after a failed assertion too, so windows left open by a test that stopped half way are
    // closed here. This comes before the base class takes its own parts down, with a turn() in
    // between for the closing to be worked off.
    void TearDown() override {
        // The list hands out dialogs, while closeForm() belongs to the form interface, hence the
        // cast; an entry that is not a form is passed over.
        for (Zevaz::gui::IZevazDialog* window :
             Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), 0))
            if (auto* form = dynamic_cast<Zevaz::scl::IForm*>(window))
                form->closeForm(0);
        turn();
        TournamentDialogsFixture::TearDown();
    }

    // Drops nodes from the installed client skin before the program starts: the combined
    // lobby always, and each name given (a node under "/tournlobby").
    void editSkin(const std::vector<const char*>& dropped) {
        // The two parts are joined as they are, so dataFolder has to end with a separator.
        const QString path = QString::fromUtf8(installation.folders().dataFolder.c_str()) +
                             "content/skins/client/base/res.xml";
        QFile file(path);
        // The ASSERT macros need a function that returns nothing, which is why this helper reports
        // no result of its own.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        // Takes out whole nodes, attributes and line breaks included. The word boundary keeps a
        // longer tag that merely begins with the name, and the inverted greediness ends the match
        // at the first closing tag; a greedy match would run on to the last closing tag of that
        // name and take the nodes between with it.
        const auto drop = [&xml](const QString& name) {
            const QRegularExpression node("<" + name + "\\b.*</" + name + ">\\n?",
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption);
            xml.remove(node);
        };
        drop("tournamentlobbydialog");
        // Both positions are taken after the removal above, because that shortens the text and
        // would leave earlier positions pointing at the wrong place.
        const int from = xml.indexOf("<tournlobby>");
        const int to = xml.indexOf("</tournlobby>");
        // indexOf() gives -1 for a tag it does not find, so this stops the edit when the section
        // is missing.
        ASSERT_GT(from, 0);
        // The named nodes are cut from this section alone, so a node of the same name elsewhere in
        // the skin stays. The closing tag is not part of the piece; it comes back with the
        // remainder of the text.
        QString part = xml.mid(from, to - from);
        for (const char* name : dropped) {
            const QRegularExpression node(QString("\\s*<%1>.*</%1>").arg(name),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption);
            // A name that is not in the section would remove nothing, and the test would then run
            // against a skin that still has the node. The check turns that into a failure here.
            ASSERT_TRUE(part.contains(node)) << name;
            part.remove(node);
        }
        xml = xml.left(from) + part + xml.mid(to);
        // The edited text is shorter than the one read, so the old content is cut off on opening.
        // The new text is on disk once the file object goes out of scope at the end of this
        // function, before the test calls start().
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml.toUtf8());
    }

    // Builds a fresh record on each call and returns it by value, so a test can change its copy,
    // or derive a satellite from it by setting another id, without touching the stored one.
    Zevaz::CTournamentInfoEx tournament(std::int32_t state, std::int32_t entryMethod = 'M') {
        Zevaz::CTournamentInfoEx t;
        t.id = kId;
        // The markup is there on purpose: the title test expects the tags to come through as plain
        // characters.
        t.name = "Night <i>Run</i>";
        t.state = state;
        t.TT = 'S';
        t.MT = 'R';
        t.GT = 'H';
        t.buyIn = 1000;
        t.entryFee = 100;
        t.entryFeeMoneyType = 'R';
        t.entryMethod = entryMethod;
        // An open-ended prize range is cut to this number of entries; the prize reply test arrives
        // at its 11 places from it.
        t.numRegistered = 12;
        t.numPlayers = 9;
        t.start = "2031-01-01 18:00:00";
        return t;
    }
    // Goes straight to the store, with no message from the room. A window that is already open is
    // therefore given a refresh() or a notification by the tests that look at its lists or buttons
    // afterwards.
    void store(const Zevaz::CTournamentInfoEx& t) {
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
    }
    // The cast doubles as the check of the factory's choice: a window of another class, such as
    // the combined lobby, comes back as null and fails the caller's assertion.
    CTournamentLobby* open() {
        Zevaz::gui::IZevazDialog* window =
            Zevaz::forms::openTournamentLobbyWindow(manager, manager.appDialogs(), kId);
        turn();
        return dynamic_cast<CTournamentLobby*>(window);
    }
    // A button that the skin left out exists as an object without a created window, so creation is
    // asked first and visibility only after it.
    static bool shown(Zevaz::scl::IButton& button) {
        return button.window().isCreated() && button.window().isVisible();
    }
    static QWidget* widgetOf(CTournamentLobby& lobby) { return lobby.formWindow()->qtWidget(); }
};

// Opening a second time has to return the same pointer, and the list for this id has to stay at
// one window.
TEST_F(ClassicLobbyTest, TheSkinWithoutTheCombinedLobbyOpensTheClassicOneOnce) {
    editSkin({});
    start();
    store(tournament('G'));
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    // The window's key is the tournament id as text, so other parts of the program can find the
    // lobby without knowing its class.
    EXPECT_EQ(manager.appDialogs().findZevazDialog("4711", false), window);
    EXPECT_EQ(Zevaz::forms::openTournamentLobbyWindow(manager, manager.appDialogs(), kId), window)
        << "brought forward, not a second window";
    EXPECT_EQ(Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).size(), 1u);

    CStringUtf8 title;
    window->getText(title);
    EXPECT_TRUE(vztest::contains(title, "Night <i>Run</i>")) << title.c_str();
    EXPECT_TRUE(vztest::contains(title, "4711"));
    EXPECT_TRUE(shown(*window->registerButton));
    EXPECT_TRUE(window->registerButton->window().isEnabled());
    EXPECT_FALSE(shown(*window->unregisterButton));
    EXPECT_FALSE(shown(*window->takeSeatButton));
    EXPECT_TRUE(window->bountyPrizeGrid.isCreated());
    EXPECT_NE(window->findTimer(CTournamentLobby::kRefreshTimer), nullptr);
    EXPECT_NE(window->findTimer(CTournamentLobby::kClockTimer), nullptr);
    // The colour maps are keyed by grid id. The prize grid has a colour for inactive rows and the
    // tables grid has none, so code that looks one up has to cope with a missing key.
    EXPECT_EQ(window->userItemColors.count(CTournamentLobby::kPlayersGridId), 1u);
    EXPECT_EQ(window->inactiveItemColors.count(CTournamentLobby::kPrizeGridId), 1u);
    EXPECT_EQ(window->inactiveItemColors.count(CTournamentLobby::kTablesGridId), 0u);

    // Announced: the register button shows, disabled; done: no registration and no go-to.
    store(tournament('A'));
    // The new state is already in the store; refresh() makes the window choose its buttons again.
    // State 'A' keeps the register button visible but disabled, while 'D' hides it.
    window->refresh();
    EXPECT_TRUE(shown(*window->registerButton));
    EXPECT_FALSE(window->registerButton->window().isEnabled());
    EXPECT_TRUE(shown(*window->goToButton));
    store(tournament('D'));
    window->refresh();
    EXPECT_FALSE(shown(*window->registerButton));
    EXPECT_FALSE(shown(*window->goToButton));
}

// Some nodes may be absent without the window failing. What belongs to an absent node goes with
// it: the list takes its background and check box along, the prize pool label its caption.
TEST_F(ClassicLobbyTest, ToleratedGroupsLeftOutOfTheSkin) {
    editSkin({"lstsatellites", "lblprizepool"});
    start();
    // With entry method 'B' the ticket tournament test sees satellites in place of the tables.
    // Here the list is not in the skin, so the lobby has to fall back to the tables.
    store(tournament('G', 'B'));
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->satellitesGrid.isCreated());
    // The member can be followed even though its node was dropped: the object is there, and only
    // its window was not created.
    EXPECT_FALSE(window->satellitesListBackground->window().isCreated())
        << "a background without its list goes too";
    EXPECT_FALSE(window->satellitesInRegCheck->window().isCreated());
    EXPECT_FALSE(window->prizePoolLabel->window().isCreated());
    EXPECT_FALSE(window->prizePoolCaption->window().isCreated()) << "the rest of the group";
    EXPECT_FALSE(window->prizePoolImageOverlaps);
    EXPECT_TRUE(window->tablesGrid.isCreated()) << "tables shown without the satellites";
    EXPECT_FALSE(window->tablesGrid.isHidden());
}

// The tables list is one of the nodes the window cannot do without. It shows a message box and
// closes itself, and by then it must not have sent its prize request, message 195.
TEST_F(ClassicLobbyTest, ARequiredNodeMissingWarnsAndCloses) {
    editSkin({"lsttables"});
    start();
    store(tournament('G'));
    // The returned pointer is left unused because this window closes itself; the test looks for it
    // through the list of open lobbies instead.
    Zevaz::forms::openTournamentLobbyWindow(manager, manager.appDialogs(), kId);
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    // The box is closed before the wait below, which expects the lobby to be gone from the list.
    closeBoxes();
    EXPECT_TRUE(vztest::processUntil([&] {
        return Zevaz::forms::listTournamentLobbyWindows(manager.appDialogs(), kId).empty();
    }));
    EXPECT_TRUE(receivedOf(195).empty()) << "nothing asked by a window that failed";
    EXPECT_TRUE(receivedOf(185).empty()) << "and nothing given back";
}

// Each notification may reload only its own share of the window's data, so the test fills the
// stores first and then watches which list grows after which notification.
TEST_F(ClassicLobbyTest, NotificationsOfItsOwnTournamentAndOfOthers) {
    editSkin({});
    start();
    store(tournament('R'));
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    // The stores change behind the window's back; each notification shows what it reloads.
    auto& tournaments = manager.dataModel()->tournamentsStore();
    Zevaz::CPlayerInTournamentInfo p;
    p.id = 77;
    p.tournamentId = kId;
    p.nick = "bob";
    p.cash = 5000;
    tournaments.setPlayers(kId, {p});
    Zevaz::CTableInfo table;
    table.tableId = 55;
    table.tour = kId;
    table.seats = 9;
    table.style = R"({"background-color":"#2A3038","label":"Final"})";
    manager.dataModel()->tablesStore().applyTableInfo(table);
    tournaments.setTableIds(kId, {55});
    // Reuses the stock record under another id; state 'G' keeps it among the satellites that are
    // listed.
    Zevaz::CTournamentInfoEx satellite = tournament('G');
    satellite.id = 900;
    store(satellite);
    tournaments.setSatelliteIds(kId, {900});
    // The rows build on each other, since the window's lists are not reset between them. The first
    // notification leaves players and tables at 0 although both are in the stores, kind 20 brings
    // the table, and only 54 for this tournament brings the player. Moving a row changes the
    // numbers expected after it.
    const struct {
        std::int32_t kind;
        bool ours;
        std::size_t players, tables, satellites;  // the window's lists afterwards
    } cases[] = {
        {54, false, 0, 0, 1},  // another tournament's players: the satellites may change
        {33, false, 0, 0, 1}, {32, false, 0, 0, 1},
        {37, false, 0, 0, 1}, {20, false, 0, 1, 1},  // the tables list, whoever sent it
        {54, true, 1, 1, 1},  {37, true, 1, 1, 1},
        {13, false, 1, 1, 1},  // configuration: players again, the refresh timer restarted
    };
    // Emptied so that the one satellite expected in the first row can only come from the
    // notification itself.
    window->satellites.clear();
    window->satelliteRows.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.ours ? " ours" : " other"));
        // Ids that differ by one are enough to tell this tournament from another. The object lives
        // for one pass, which covers the direct call below.
        Zevaz::cdm::CNotification n(c.kind, c.ours ? kId : kId + 1);
        window->onNotification(&n);
        EXPECT_EQ(window->players.size(), c.players);
        EXPECT_EQ(window->tables.size(), c.tables);
        EXPECT_EQ(window->satellites.size(), c.satellites);
        // The only table stored has a readable style, so the two sizes go up together.
        EXPECT_EQ(window->tableStyles.size(), c.tables) << "the table's label style with it";
    }
    // A table update for a listed table reloads everything; for another table nothing.
    tournaments.setPlayers(kId, {});
    // For this kind the second value is a table id, not a tournament id: 56 is not in the window's
    // list, 55 is.
    Zevaz::cdm::CNotification otherTable(17, 56);
    window->onNotification(&otherTable);
    // The store holds no players by now, so the one still counted is the old copy, which shows
    // that nothing was reloaded.
    EXPECT_EQ(window->players.size(), 1u);
    Zevaz::cdm::CNotification listedTable(17, 55);
    window->onNotification(&listedTable);
    EXPECT_TRUE(window->players.empty());
    tournaments.setPlayers(kId, {p});
    Zevaz::cdm::CNotification players(54, kId);
    window->onNotification(&players);
    // In state 'R' the prize grid stands in for the players grid. The one player is a row there,
    // and the grid not in use reports no rows, so nothing is drawn twice.
    EXPECT_EQ(&window->visiblePlayersGrid(), &window->prizeGrid) << "running: the results";
    EXPECT_EQ(window->getRowCount(&window->prizeGrid), 1);
    EXPECT_EQ(window->getRowCount(&window->playersGrid), 0);

    // Two reconnects start one refresh.
    EXPECT_EQ(window->findTimer(CTournamentLobby::kReconnectTimer), nullptr);
    Zevaz::cdm::CNotification other(Zevaz::cdm::ntConnected, kId + 1);
    window->onNotification(&other);
    EXPECT_EQ(window->findTimer(CTournamentLobby::kReconnectTimer), nullptr);
    Zevaz::cdm::CNotification connected(Zevaz::cdm::ntConnected, kId);
    window->onNotification(&connected);
    Zevaz::scl::CTimer* first = window->findTimer(CTournamentLobby::kReconnectTimer);
    ASSERT_NE(first, nullptr);
    // The second notification arrives while the timer is pending. Finding the same object
    // afterwards shows that no other timer took its place.
    window->onNotification(&connected);
    EXPECT_EQ(window->findTimer(CTournamentLobby::kReconnectTimer), first);
    // The player's own entry is drawn in the skin's user colour.
    Zevaz::CPlayerInTournamentInfo own = p;
    own.id = kPlayer;
    own.nick = "alice";
    own.cash = 7000;
    tournaments.setPlayers(kId, {p, own});
    window->onNotification(&players);
    ASSERT_EQ(window->players.size(), 2u);
    for (int row = 0; row < 2; ++row) {
        // The order of the rows is the window's own business, so the player is recognised by id
        // and not by position.
        const bool mine = window->players[static_cast<std::size_t>(row)].id == kPlayer;
        // The last argument is the colour a cell gets when no special one applies; bob's row has
        // to hand it back unchanged. The user colour is looked up under the prize grid's id
        // because that is the grid on show.
        EXPECT_EQ(window->getCellTextColor(&window->prizeGrid, row, 0, 0xFF000000),
                  mine ? window->userItemColors.at(CTournamentLobby::kPrizeGridId) : 0xFF000000);
    }
    screenshot(widgetOf(*window), "tournament_lobby_classic.png");
}

// Covers the slow path from the button through the dialog to the message, and the way back with
// several entries.
TEST_F(ClassicLobbyTest, RegisterThroughTheDialogAndUnregisterLastEntryFirst) {
    editSkin({});
    start();
    // With fast registration on, the click would register without the dialog, and the callback
    // below would not run.
    manager.gameOptions().setFastTournamentRegistration(false);
    store(tournament('G'));
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    int asked = 0;
    // Stands in for running the dialog: its result decides what follows. 0 cancels and sends
    // nothing, 1 accepts and sends one registration.
    window->setAskRegister([&](Zevaz::forms::CRegisterForTournamentDialog& dialog) {
        EXPECT_EQ(dialog.tournament().id, kId);
        return ++asked == 1 ? 0 : 1;  // the first run is cancelled
    });
    window->registerButton->click();
    turn();
    EXPECT_TRUE(receivedOf(45).empty()) << "cancelled";
    window->registerButton->click();
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(45).size() == 1; }));

    auto& s = manager.dataModel()->tournamentsStore();
    std::vector<Zevaz::CPlayerInTournamentInfo> players;
    for (std::uint32_t e = 0; e < 2; ++e) {
        Zevaz::CPlayerInTournamentInfo p;
        p.id = kPlayer;
        p.tournamentId = kId;
        p.plEntryIdx = e;
        p.nick = "alice";
        players.push_back(p);
    }
    // The entries and the list of registered tournaments are separate records in the store. The
    // test sets both before the refresh, so that the window finds a registered player with entries
    // to give back.
    s.setPlayers(kId, players);
    s.setRegisteredTournaments(kPlayer, {kId});
    window->refresh();
    EXPECT_TRUE(shown(*window->unregisterButton));
    EXPECT_FALSE(shown(*window->registerButton));
    window->unregisterButton->click();
    // One click gives back both entries, each with a message of its own: index 1 goes first, then
    // index 0.
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 2; }));
    namespace k = Zevaz::keys::UnregisterInTournament;
    EXPECT_EQ(receivedOf(46)[0].message->get(k::playerEntryIdx), 1u);
    EXPECT_EQ(receivedOf(46)[1].message->get(k::playerEntryIdx), 0u);
}

// Follows the prize table from the room's reply to the grid and to the label that counts the paid
// places.
TEST_F(ClassicLobbyTest, ThePrizeReplyKeepsThePaidPlacesAndCountsThem) {
    // The room answers the prize request with an empty row between two paid ones.
    lobby.setHandler(
        195, [](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& request) {
            auto reply = CTestRoom::make(196);
            namespace k = Zevaz::keys::TournamentPrizeDistributionResponse;
            // The reply names the request it answers, as the client matches the two by this id.
            reply->set(k::srcMsgId, request.id());
            reply->holder(k::distributionTable).add(prizeRow(0, 0, 5000, "50.0"));
            reply->holder(k::distributionTable).add(prizeRow(1, 1, 0));
            // The last range starts at the third place and has no end. With 12 entries it covers
            // the zero-based places 2 to 11, which is 10 places, and the first row adds one more.
            reply->holder(k::distributionTable).add(prizeRow(2, 0xFFFFFFFFu, 100, "1.0"));
            room.send(session, *reply);
        });
    editSkin({});
    start();
    store(tournament('R'));
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(vztest::processUntil([&] { return window->prizeDistribution.size() == 2; }));
    turn();
    // Looked at again after a turn(), so that a late reload which brought the empty row back would
    // show.
    EXPECT_EQ(window->prizeDistribution.size(), 2u) << "the empty row is dropped";
    EXPECT_EQ(window->getRowCount(&window->prizeDistributionGrid), 2);
    // Places are kept from zero and shown from one, so place 0 reads "1".
    EXPECT_EQ(window->getCellValue(&window->prizeDistributionGrid, 0, "place"), "1");
    CStringUtf8 places;
    window->prizePlacesLabel->window().getText(places);
    EXPECT_STREQ(places.c_str(), "11") << "place 1, and places 3 to 12 of the 12 entries";
}

TEST_F(ClassicLobbyTest, SatellitesOfATicketTournamentGetRowButtons) {
    editSkin({});
    start();
    store(tournament('G', 'B'));
    auto& tournaments = manager.dataModel()->tournamentsStore();
    std::vector<std::uint32_t> ids;
    // Only the first pair spells out its type; the loop takes the same type for the braces that
    // follow.
    for (const auto& [id, state] : {std::pair<std::uint32_t, std::int32_t>{901, 'G'},
                                    {902, 'R'},  // running without late registration
                                    {903, 'C'}}) {
        Zevaz::CTournamentInfoEx satellite = tournament(state);
        satellite.id = id;
        satellite.name = "Satellite";
        // The listed ones carry label styles, the second one unreadable.
        satellite.style = id == 901 ? R"({"text-color":"#F2A900"})" : "{broken";
        store(satellite);
        ids.push_back(id);
    }
    // All three ids are handed over, the cancelled tournament's too, so leaving it out is the
    // window's work and not the store's.
    tournaments.setSatelliteIds(kId, ids);
    // The player holds two entries in the first satellite.
    std::vector<Zevaz::CPlayerInTournamentInfo> entries;
    for (std::uint32_t e = 0; e < 2; ++e) {
        Zevaz::CPlayerInTournamentInfo p;
        p.id = kPlayer;
        p.tournamentId = 901;
        p.plEntryIdx = e;
        p.nick = "alice";
        entries.push_back(p);
    }
    tournaments.setPlayers(901, entries);
    // Together with the two entries this makes the player registered in 901, so its row has to
    // offer unregistering and not registering.
    tournaments.setRegisteredTournaments(kPlayer, {901});

    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    Zevaz::cdm::CNotification stored(37, kId);
    window->onNotification(&stored);
    EXPECT_FALSE(window->satellitesGrid.isHidden()) << "the satellites section";
    EXPECT_TRUE(window->tablesGrid.isHidden());
    ASSERT_EQ(window->satelliteRows.size(), 2u) << "the cancelled one is not listed";
    ASSERT_EQ(window->satelliteStyles.size(), 1u) << "only a readable style is kept";
    EXPECT_TRUE(window->satelliteStyles.at(901).hasTextColor());
    CStringUtf8 caption;
    window->satellitesListCaption->window().getText(caption);
    // The number in the caption is that of the listed rows, 2, and not that of the 3 ids in the
    // store. The expected text comes from the window's own strings, so the test does not depend on
    // the wording.
    EXPECT_STREQ(
        caption.c_str(),
        window->getStringWithNumber("dlg.tournament-lobby.lbl-satellites-list", 2).c_str());
    // 901 is open for registration and gets a button. 902 is running without late registration, so
    // its row is listed without one.
    ASSERT_EQ(window->cellControls.size(), 1u) << "only the registering satellite";
    Zevaz::scl::IButton& button = *window->cellControls.front();
    CStringUtf8 text;
    button.window().getText(text);
    EXPECT_EQ(text, window->getString("dlg.tournament-lobby.btn-unregister"));
    screenshot(widgetOf(*window), "tournament_lobby_classic_satellites.png");

    button.click();
    // The row's button acts on the satellite and not on the tournament the window is for: the
    // messages carry 901, and the higher entry goes first here as well.
    ASSERT_TRUE(vztest::processUntil([&] { return receivedOf(46).size() == 2; }));
    namespace k = Zevaz::keys::UnregisterInTournament;
    EXPECT_EQ(receivedOf(46)[0].message->get(k::tournamentId), 901u);
    EXPECT_EQ(receivedOf(46)[0].message->get(k::playerEntryIdx), 1u);
    EXPECT_EQ(receivedOf(46)[1].message->get(k::playerEntryIdx), 0u);
}

// A server listing very many open satellites gets row buttons for the first rows only.
TEST_F(ClassicLobbyTest, SatelliteRowButtonsAreBounded) {
    editSkin({});
    start();
    store(tournament('G', 'B'));
    // Goes past the bound by 50, so that a missing bound shows as 50 controls too many.
    const std::size_t listed = CTournamentLobby::kMaxSatelliteButtons + 50;
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < listed; ++i) {
        Zevaz::CTournamentInfoEx satellite = tournament('G');
        satellite.id = 1000 + i;
        satellite.name = "Satellite";
        store(satellite);
        ids.push_back(satellite.id);
    }
    manager.dataModel()->tournamentsStore().setSatelliteIds(kId, ids);
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    Zevaz::cdm::CNotification stored(37, kId);
    window->onNotification(&stored);
    // The bound holds for the buttons only; the rows themselves are listed in full.
    ASSERT_EQ(window->satelliteRows.size(), listed);
    EXPECT_EQ(window->cellControls.size(), CTournamentLobby::kMaxSatelliteButtons);
    // The ids are kept beside the controls, so the two lists have to stay the same length for a
    // click to find its satellite.
    EXPECT_EQ(window->satelliteButtonIds.size(), CTournamentLobby::kMaxSatelliteButtons);
    // A second refresh replaces them, it does not add to them.
    window->onNotification(&stored);
    EXPECT_EQ(window->cellControls.size(), CTournamentLobby::kMaxSatelliteButtons);
}

// The tip is put together from the flags and compared by the window's own strings, so that it is
// checked part by part and not as one fixed sentence.
TEST_F(ClassicLobbyTest, TheRebuyTipFollowsTheRebuyAndAddonFlags) {
    editSkin({});
    start();
    Zevaz::CTournamentInfoEx t = tournament('G');
    t.startFunds = 5000;
    store(t);
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    const auto text = [&](const char* key) { return std::string(window->getString(key).c_str()); };
    // The info grid is sorted before the tool tip is read; it is the one step between storing a
    // changed record and looking at the tip.
    const auto tip = [&] {
        window->infoGrid.applySort();
        return std::string(window->rebuyTipImage->control().toolTip().c_str());
    };
    constexpr std::uint32_t kRebuys = 1u << 12, kAddon = 1u << 14;
    // Without either flag there is no tip. With the add-on alone, the line saying that add-ons are
    // not allowed has to be absent. With re-buys alone that line appears, and 0 allowed re-buys
    // reads as unlimited, not as none.
    const struct {
        std::uint32_t flags;
        std::uint32_t rebuysAllowed;
        bool shown;
        std::vector<const char*> has, hasNot;
    } cases[] = {
        {0, 0, false, {}, {}},
        {kAddon, 0, true, {}, {"dlg.tournament-lobby.lbl-addon-disallowed-tip-row"}},
        {kRebuys,
         0,
         true,
         {"dlg.tournament-lobby.lbl-tip-unlimited",
          "dlg.tournament-lobby.lbl-addon-disallowed-tip-row"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        t.tournamentFlags = c.flags;
        t.numRebuyAllowed = c.rebuysAllowed;
        store(t);
        const std::string got = tip();
        // The row is there whatever the flags say; only the tip image beside it comes and goes.
        ASSERT_GE(window->infoTable.findRow(16), 0) << "the rebuy row is listed";
        EXPECT_EQ(!window->rebuyTipImage->window().isHidden(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_NE(got.find("5000"), std::string::npos) << got << ": the starting stack";
        for (const char* key : c.has)
            EXPECT_NE(got.find(text(key)), std::string::npos) << got << " lacks " << key;
        for (const char* key : c.hasNot)
            EXPECT_EQ(got.find(text(key)), std::string::npos) << got << " has " << key;
    }
}

// The re-buy's and add-on's costs in the tip are sums of the server's amounts: past the 64-bit
// range they show the range's end.
TEST_F(ClassicLobbyTest, TheRebuyTipShowsAHugeCostAtTheRangesEnd) {
    editSkin({});
    start();
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    Zevaz::CTournamentInfoEx t = tournament('G');
    // Bits 12 and 14 switch on the re-buy and the add-on, so that both costs are in the tip.
    t.tournamentFlags = (1u << 12) | (1u << 14);
    t.rebuyChipsCost = most;
    t.rebuyFee = 50;
    // Most minus 1 plus 2 is one past the range, the smallest step over it, while the re-buy goes
    // over by 50. Both have to end at 9223372036854775807; a plain signed addition would overflow,
    // which C++ leaves undefined.
    t.addonChipsCost = most - 1;
    t.addonFee = 2;
    store(t);
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    window->infoGrid.applySort();
    const std::string tip = window->rebuyTipImage->control().toolTip().c_str();
    const std::string shown = Zevaz::moneyText(most, t.MT).c_str();
    const std::size_t first = tip.find(shown);
    ASSERT_NE(first, std::string::npos) << tip;
    // Searching on from the end of the first match makes sure that the amount stands there twice
    // and is not the same text found again.
    EXPECT_NE(tip.find(shown, first + shown.size()), std::string::npos) << tip << ": the add-on's";
}

// The question before taking a seat sums the server's buy-in, fee and bounty: past the 64-bit
// range the sums show the range's end.
TEST_F(ClassicLobbyTest, TheSeatQuestionShowsAHugeSumAtTheRangesEnd) {
    editSkin({});
    start();
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    Zevaz::CTournamentInfoEx t = tournament('S');
    // The fee of 100 comes with the stock record and the knockout value adds 50. The buy-in is
    // already at the limit, so each of the two additions would leave the range.
    t.buyIn = most;
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 50;
    t.bnty_MoneyType = 'R';
    store(t);
    Zevaz::CPlayerInTournamentInfo entry;
    entry.id = kPlayer;
    entry.tournamentId = kId;
    entry.nick = "alice";
    auto& s = manager.dataModel()->tournamentsStore();
    s.setPlayers(kId, {entry});
    s.setRegisteredTournaments(kPlayer, {kId});
    // Entry 0 is registered but not confirmed, so taking the seat still has to be asked about.
    s.setEntryConfirmed(kId, 0, false);
    CTournamentLobby* window = open();
    ASSERT_NE(window, nullptr);
    window->takeSeat();
    ASSERT_TRUE(vztest::processUntil([] { return !vztest::openMessageBoxes().empty(); }));
    const std::string asked = vztest::openMessageBoxes().front()->text().toStdString();
    const std::string shown = Zevaz::moneyText(most, 'R').c_str();
    const std::size_t first = asked.find(shown);
    ASSERT_NE(first, std::string::npos) << asked;
    // The buy-in, its sum with the fee and the whole sum.
    const std::size_t second = asked.find(shown, first + shown.size());
    ASSERT_NE(second, std::string::npos) << asked;
    EXPECT_NE(asked.find(shown, second + shown.size()), std::string::npos) << asked;
    closeBoxes();
}

}  // namespace
