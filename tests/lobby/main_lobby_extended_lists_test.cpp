// The extended lobby's lists over a data model filled by the test: views and filters, grid
// cells and icons, selection, replies and counters, laid out from the base skin offscreen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "../skins/skin_fixture.h"
#include "../support/testroom/TestRoom.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/chat/ChatRecords.h"
#include "lobby/extended/ExtendedModeControls.h"
#include "lobby/extended/ExtendedPlayMoney.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/LobbyChat.h"
#include "lobby_test_support.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "recording_lobby.h"
#include "saved_filters.h"
#include "services/settings/AppSettings.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowText.h"

namespace vztest::mainlobbyextendedlists {

using kel::base::CStringUtf8;
using Zevaz::forms::CExtendedLobbyTabs;
using Zevaz::forms::CMainLobbyExtended;
namespace keys = Zevaz::keys;

// The constructor takes the manager first and passes both arguments to RecordingLobby in the
// opposite order. It adds no behaviour, so whatever the tests read through this class comes from
// its bases.
class ListsWindow : public vztest::RecordingLobby<CMainLobbyExtended> {
public:
    ListsWindow(Zevaz::cc::CAppManager& manager, Zevaz::gui::CResLoader* skin)
        : RecordingLobby(skin, manager) {}
};

// The base skin with the extended "mainlobby" layout in place of the main lobby's.
void loadExtendedSkin(vztest::SkinFixture& skin) {
    // The whole base skin is copied into the fixture's root first, so res.xml below is read from
    // the copy. The layout is swapped in memory only and handed to the fixture as text; no file is
    // written back.
    vztest::copyFolder(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/skins/client/base",
                       Zevaz::cc::toQString(skin.root()));
    QFile file(Zevaz::cc::toQString(skin.root()) + "/res.xml");
    // The ASSERT macros return from the function they stand in and so need a void return type.
    // That is why this helper returns nothing and reports through the test framework.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    QFile layoutFile(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                     "/skins/client/base/layouts/mainlobby_extended.xml");
    ASSERT_TRUE(layoutFile.open(QIODevice::ReadOnly));
    // The search includes the newline and the two-space indent, so it finds the element at that
    // depth of the file and not a deeper or inline mention of the same tag.
    const int begin = xml.indexOf("\n  <mainlobby>\n");
    const QByteArray endTag = "\n  </mainlobby>\n";
    const int end = xml.indexOf(endTag, begin);
    // indexOf answers -1 for a tag that is not found, which fails one of these two tests before
    // the offsets are used for the replacement.
    ASSERT_TRUE(begin > 0 && end > begin);
    // The newline before the opening tag stays and the one after the closing tag goes with the
    // element. With begin 100 and end 500, and an end tag of 16 characters, 415 characters from
    // 101 are replaced, the last at 515. The layout file must therefore bring its own mainlobby
    // element and the line break after it.
    xml.replace(begin + 1, end + endTag.size() - begin - 1, layoutFile.readAll());
    skin.loadLayout(xml.constData());
}

// The keys under which the extended lobby's tabs save the choice made in each row. SetUp removes
// them; a new tab row that saves its choice needs its key added here, or its last choice stays in
// the settings.
const char* const kSettings[] = {
    "LobbyEx/PotType", "LobbyEx/ScheduledType", "LobbyEx/SnGType", "LobbyEx/SpecialTournType",
    "LobbyEx/Stakes",  "LobbyEx/CashGamesType", "LobbyEx/GameType"};

// Control ids of game-type tabs, as click() takes them and checkedId() answers them. Other tabs
// appear in the tests by their bare number.
constexpr int kHoldem = 10839;
constexpr int kTournaments = 10844;
constexpr int kSitAndGo = 10845;

// A test fills the data model, opens the lobby and then drives it through clicks, replies or
// direct handler calls. The window is not opened in SetUp, because several tests need their
// records in the stores before it exists.
class MainLobbyExtendedListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application starts first: the data model asked for the default money type below
        // belongs to it.
        ASSERT_TRUE(manager.startApp(false, true));
        // Clicking a tab writes one of these keys, so they are cleared before a window is made.
        // Each test then opens on the default tabs, and a saved value it reads later comes from
        // its own clicks.
        for (const char* key : kSettings)
            Zevaz::cc::CAppSettings().remove(key);
        loadExtendedSkin(skin);
        // The records made by the tests carry this money type. The tournament filter expects the
        // same one outside play money, so a record with another type would drop out of the lists.
        money = manager.dataModel()->currencies().getDefaultMoneyType();
    }
    // The window was built on the manager and the skin's loader, so it has to go before the
    // application stops. Left to the member destructors, it would still be alive during stopApp().
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    // The reference stays valid until the next open() or TearDown, since the fixture owns the
    // window. The window is created as a top level without a parent, but not shown; a test that
    // takes a screenshot shows it itself.
    ListsWindow& open() {
        lobby = std::make_unique<ListsWindow>(manager, &skin.loader());
        lobby->createTopLevel(nullptr);
        return *lobby;
    }
    // The lobby opened on the tournaments view listing "Cup 41" to "Cup 43", the one with the
    // id selected as a click selects it.
    void listTournamentsAndSelect(std::uint32_t selected) {
        // The assertions in this helper end only the helper, not the test that called it. Callers
        // wrap it in ASSERT_NO_FATAL_FAILURE so that they do not go on with a half-built list.
        for (std::uint32_t id = 41; id <= 43; ++id) {
            Zevaz::CTournamentInfo t =
                vztest::makeTournament(id, ("Cup " + std::to_string(id)).c_str());
            t.MT = money;
            manager.dataModel()->tournamentsStore().applyListedTournament(t);
        }
        ListsWindow& w = open();
        click(kTournaments);
        // The list is rebuilt from the store by a direct call, so no reply from a room is needed
        // to get the three rows.
        w.lists().rebuildTournamentsList();
        Zevaz::scl::CGrid* grid = w.controls().gridAt("/tournaments-grid");
        ASSERT_EQ(w.gridEvents().getRowCount(grid), 3);
        // The row is looked up by id because the list has its own order: id 42 need not stand in
        // row 1.
        const int row = w.lists().tournamentsList().rowOfId(static_cast<std::int32_t>(selected));
        grid->selectRow(row);
        // The handler takes the new row and then the old one, with -1 for no row. Here the
        // selection goes from none to the row just selected in the grid.
        w.gridEvents().onSelectionChanged(grid, row, -1);
        ASSERT_EQ(w.selectedTournamentId(), selected);
    }
    // Clicks the first created button with this control id, looking through the game-type tabs and
    // then the rows below. It does not ask whether the button is visible, so a tab in a hidden
    // section can be clicked too. The special tournaments' row is not among the groups searched.
    void click(int id) {
        for (int i = 0; i < lobby->tabs().gameTypeTabs().size(); ++i)
            if (auto* tab = lobby->tabs().gameTypeTabs().buttonAt(i);
                tab && tab->window().isCreated() && tab->window().controlId() == id) {
                tab->click();
                return;
            }
        // The 5 groups and 20 names are simply crossed to 100 paths. A pair that names no button,
        // or one without a window, is passed over; a new tab is found only if its group and name
        // are both listed here.
        for (const char* group : {"/pot_type_tabs/", "/scheduled_type_tabs/", "/sng_type_tabs/",
                                  "/stakes_tabs/", "/cash_games_type_tabs/"})
            for (const char* name :
                 {"fixed",           "pot_limit",  "unlimited", "all",     "regular",
                  "freeroll",        "sit_and_go", "satellite", "special", "single_table",
                  "multiple_tables", "heads_up",   "high",      "medium",  "low",
                  "micro",           "holdem",     "omaha",     "chinese", "other"}) {
                const std::string path = std::string(group) + name;
                if (auto* b = lobby->controls().buttonAt(path.c_str());
                    b && b->window().isCreated() && b->window().controlId() == id) {
                    b->click();
                    return;
                }
            }
        // A wrong id fails the test but does not stop it, so the expectations after it may fail as
        // well; this message is the one to look at first.
        ADD_FAILURE() << "no tab " << id;
    }
    // The answer is the section's own flag, not the control's. A control hidden on its own account
    // inside a shown section still counts as shown, and the lobby window itself need not be on
    // screen. The path may name a button or a grid; buttons are tried first.
    bool sectionShown(const char* member) {
        // The section that holds the control of this skin path.
        Zevaz::scl::IWindow* window = nullptr;
        if (auto* b = lobby->controls().buttonAt(member))
            window = &b->window();
        else if (auto* g = lobby->controls().gridAt(member))
            window = g;
        for (const auto& group : lobby->tabs().layoutSections().groups())
            for (const auto& item : group.items())
                if (item.control() == window)
                    return group.isVisible();
        ADD_FAILURE() << "no section holds " << member;
        return false;
    }
    // A tables reply as the data model hands it on, for a request of that game type.
    void tablesReply(std::int32_t gameType) {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntResponse);
        auto request = vztest::CTestRoom::make(15);  // GetTablesList
        request->set(keys::GetTablesList::gameType, gameType);
        n.setRequest(std::move(request));
        n.setReply(vztest::CTestRoom::make(24));  // TablesList
        lobby->lists().onTablesList(n);
    }
    // A lobby-mode tab (spin-and-go, my tournaments, cash games, promotions), which no build
    // step makes: its button gets a window, as a build offering the view would give it, the
    // game-type group holds it checked and the lobby mode follows.
    void showLobbyMode(int index, int id) {
        Zevaz::scl::IButton* tab = lobby->tabs().gameTypeTabs().buttonAt(index);
        // The window is made only once, so a test may show the same mode again without creating a
        // second button for the tab.
        if (!tab->window().isCreated())
            skin.loader().createButton(lobby.get(), id, "/mainlobby/gtype_tabs/tab_7_out_of_7_top",
                                       0x0B, {}, tab);
        // The buttons are set one by one here, not through a click on the group. The old tab has
        // to be released first, or two tabs of the group would be pressed at once.
        if (Zevaz::scl::IButton* checked = lobby->tabs().gameTypeTabs().checkedButton())
            checked->setGroupPressed(false);
        tab->setGroupPressed(true);
        // Setting the button state by hand does not run the click path, so the lobby is told to
        // read its mode from the checked tab.
        lobby->tabs().refreshLobbyMode();
    }
    // The game type is a letter held as a number, such as 'H' or 'O'. Together with the money type
    // it decides which view can list the table.
    Zevaz::CTableInfo table(std::uint32_t id, const char* name, std::int32_t gameType,
                            std::uint32_t players) {
        Zevaz::CTableInfo t = vztest::makeTable(id, name, players);
        t.GT = gameType;
        t.MT = money;
        return t;
    }

    // The order of these members matters. The manager is built from the installation's folders, so
    // the installation comes before it; the window uses the manager and the skin's loader, so it
    // comes after both and is destroyed before them.
    vztest::CSavedLobbyFilters savedFilters;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{nullptr, installation.folders()};
    vztest::SkinFixture skin;
    std::unique_ptr<ListsWindow> lobby;
    // Holds 'R' only until SetUp replaces it with the data model's default money type.
    std::int32_t money = 'R';
};

// Saves a picture for people to look at. Nothing compares it with an earlier one; the test fails
// only if the image can't be written.
void screenshot(ListsWindow& window, const char* name) {
    // Handling one event can post another, such as a layout request followed by a paint. A few
    // rounds let the window settle before it is grabbed.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

TEST_F(MainLobbyExtendedListsTest, TabsPickTheirGridFilterAndSections) {
    ListsWindow& w = open();
    // The streamed text is evaluated only when the assertion fails, that is when there is at least
    // one box, so front() is not called on an empty list.
    ASSERT_TRUE(w.boxes.empty()) << w.boxes.front();
    // Each line ties a tab to the grid and the filter that must become current with it. Filters
    // are compared by address: the view has to use that very instance, not one with equal
    // contents.
    const struct {
        int tab;
        const char* grid;
        Zevaz::utils::TTFilter* filter;
    } views[] = {
        {10830, "/game-tables-chinese-grid", Zevaz::utils::TTFilterTables::chineseTablesInstance()},
        {10832, "/game-tables-chinese-openface-grid",
         Zevaz::utils::TTFilterTables::chineseOFTablesInstance()},
        {10829, "/game-tables-grid", Zevaz::utils::TTFilterTables::tablesInstance()},
        {kTournaments, "/tournaments-grid",
         Zevaz::utils::TTFilterTournaments::tournamentsInstance()},
        {kSitAndGo, "/sitandgo-grid", Zevaz::utils::TTFilterSitAngGoTournaments::instance()},
    };
    for (const auto& v : views) {
        click(v.tab);
        EXPECT_EQ(w.tabs().gameTypeTabs().checkedId(), v.tab);
        EXPECT_EQ(w.currentGrid(), w.controls().gridAt(v.grid)) << v.tab;
        EXPECT_EQ(w.lists().currentFilter(), v.filter) << v.tab;
        EXPECT_TRUE(w.controls().gridAt(v.grid)->isVisible()) << v.tab;
    }
    // Section rules: the pot row only for hold'em, each tournament row for its own tab.
    click(kHoldem);
    EXPECT_TRUE(sectionShown("/pot_type_tabs/all"));
    EXPECT_TRUE(sectionShown("/stakes_tabs/all"));
    EXPECT_FALSE(sectionShown("/scheduled_type_tabs/all"));
    click(kTournaments);
    EXPECT_FALSE(sectionShown("/pot_type_tabs/all"));
    EXPECT_TRUE(sectionShown("/scheduled_type_tabs/all"));
    EXPECT_FALSE(sectionShown("/sng_type_tabs/all"));
    // The action row is checked on the tournaments tab as well, to show that the rules for the
    // filter rows leave it standing.
    EXPECT_TRUE(sectionShown("/btn_goto")) << "the action row";
    click(kSitAndGo);
    EXPECT_TRUE(sectionShown("/sng_type_tabs/all"));
    EXPECT_FALSE(sectionShown("/scheduled_type_tabs/all"));
    // The Chinese menu tab stands for its family's last tab, whose id it saves.
    click(10832);
    click(kHoldem);
    // The loop above visited 10830 before 10832, so coming back to 10832 shows that the last tab
    // of the family is remembered, not its first.
    click(10842);
    EXPECT_EQ(w.tabs().gameTypeTabs().checkedId(), 10832);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/GameType", 0), 10832);
    // An id of no tab forgets the saved tab and changes nothing.
    w.tabs().onGameTypeTab(4242);
    // The default of 0 stands for a missing key. The checked tab stays at 10832 all the same, so
    // the saved value and the shown tab differ from here on.
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/GameType", 0), 0);
    EXPECT_EQ(w.tabs().gameTypeTabs().checkedId(), 10832);
}

// Each lobby mode shows its own controls: beside the tables the players' grid, the table labels
// and the quick boxes; beside the tournaments the comment, the registered box and the name
// filter. Of the lists' grids only the current one takes input.
TEST_F(MainLobbyExtendedListsTest, EachModeShowsItsOwnControlsAndOnlyItsGridTakesInput) {
    ListsWindow& w = open();
    const char* const grids[] = {"/game-tables-grid", "/game-tables-chinese-grid",
                                 "/game-tables-chinese-openface-grid", "/tournaments-grid",
                                 "/sitandgo-grid"};
    // The path may name a check box or a static control, and check boxes are tried first. This
    // test does not show the lobby, so the control's own hidden flag is read and not whether it
    // can be seen on screen.
    const auto shown = [&w](const char* path) {
        if (Zevaz::scl::ICheckBox* box = w.controls().checkBoxAt(path))
            return !box->window().isHidden();
        return !w.controls().st(path).window().isHidden();
    };
    // The tournaments column is the expected state for the controls beside the tournaments; the
    // controls beside the tables must show the opposite. The grid is the one list grid that may be
    // enabled in that mode.
    const struct {
        int tab;
        bool tournaments;
        const char* grid;
    } modes[] = {{kHoldem, false, "/game-tables-grid"},
                 {kTournaments, true, "/tournaments-grid"},
                 {kSitAndGo, true, "/sitandgo-grid"},
                 {10830, false, "/game-tables-chinese-grid"}};
    for (const auto& m : modes) {
        click(m.tab);
        // Read as the mode leaves them: the details then hide the comment's caption while the
        // selected tournament has no comment.
        w.modeControls().show(w.currentGrid());
        for (const char* path : {"/chkhidefull", "/chk-hide-empty", "/lbltabledetails"})
            EXPECT_EQ(shown(path), !m.tournaments) << m.tab << " " << path;
        for (const char* path : {"/chkshowreg", "/comment", "/label-comment"})
            EXPECT_EQ(shown(path), m.tournaments) << m.tab << " " << path;
        EXPECT_FALSE(shown("/chkhideplaymoney")) << m.tab;
        EXPECT_EQ(!w.filters().nameFilter().window().isHidden(), m.tournaments) << m.tab;
        Zevaz::scl::CGrid* players = w.controls().gridAt("/game-table-info-grid");
        // Beside the tables the players' grid must be both shown and enabled. Beside the
        // tournaments it is enough that one of the two is missing.
        EXPECT_EQ(!players->isHidden() && players->isEnabled(), !m.tournaments) << m.tab;
        // All five list grids are checked in every mode, so a grid left enabled by the mode before
        // would be noticed.
        for (const char* path : grids)
            EXPECT_EQ(w.controls().gridAt(path)->isEnabled(), std::string(path) == m.grid)
                << m.tab << " " << path;
    }
    w.controls().st("/lbltablename").window().setText("Table 7");
    w.controls().st("/comment").window().setText("Freeroll");
    // The last mode of the loop was a table view, yet the tournament comment is emptied along with
    // the table name: the labels are cleared whichever mode is showing.
    w.modeControls().emptyLabels();
    EXPECT_EQ(text(w.controls().st("/lbltablename").window()), "");
    EXPECT_EQ(text(w.controls().st("/comment").window()), "");
}

// The scheduled and sit-and-go rows show the stakes row only for the kinds that have stakes; the
// special kinds leave the special tournaments' row as it stood, the others hide it. A choice of
// the tab already checked applies again and is saved again.
TEST_F(MainLobbyExtendedListsTest, TheTournamentRowsShowTheStakesRowOnlyForKindsWithStakes) {
    ListsWindow& w = open();
    Zevaz::gui::CVLayout& sections = w.tabs().layoutSections();
    // Finds the id of the section that holds a button by comparing window addresses. 0 means that
    // no section holds it, which the assertion below rules out before the id is used.
    const auto sectionOf = [&](const char* member) {
        const Zevaz::scl::IWindow* window = &w.controls().buttonAt(member)->window();
        for (const auto& group : sections.groups())
            for (const auto& item : group.items())
                if (item.control() == window)
                    return group.id();
        return 0;
    };
    const int special = sectionOf("/special_tourn_type_tabs/all");
    ASSERT_NE(special, 0);
    // Within each page the cases run in order and build on each other. The second 10974 line finds
    // its tab already checked, which is how choosing the same tab again is tested.
    const struct {
        int page;
        int tab;
        const char* key;
        bool stakes;
        bool specialStays;  // else hidden
    } cases[] = {
        {kTournaments, 10969, "LobbyEx/ScheduledType", false, false},  // all
        {kTournaments, 10970, "LobbyEx/ScheduledType", true, false},   // regular
        {kTournaments, 10971, "LobbyEx/ScheduledType", false, false},  // freeroll
        {kTournaments, 10973, "LobbyEx/ScheduledType", true, false},   // satellite
        {kTournaments, 10974, "LobbyEx/ScheduledType", false, true},   // special
        {kTournaments, 10974, "LobbyEx/ScheduledType", false, true},   // special again
        {kSitAndGo, 10975, "LobbyEx/SnGType", false, false},           // all
        {kSitAndGo, 10976, "LobbyEx/SnGType", true, false},            // single table
        {kSitAndGo, 10978, "LobbyEx/SnGType", true, false},            // heads-up
        {kSitAndGo, 10979, "LobbyEx/SnGType", false, false},           // satellite
        {kSitAndGo, 10980, "LobbyEx/SnGType", false, true},            // special
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        click(c.page);
        // The special tournaments' row shows before the choice: only a special kind keeps it.
        sections.showGroup(special);
        // Without the key, reading it gives 0. Finding 10974 there after the second click on that
        // tab proves a new save, not a leftover from the first.
        Zevaz::cc::CAppSettings().remove(c.key);
        click(c.tab);
        EXPECT_EQ(sectionShown("/stakes_tabs/all"), c.stakes);
        EXPECT_EQ(sectionShown("/special_tourn_type_tabs/all"), c.specialStays);
        EXPECT_EQ(Zevaz::cc::CAppSettings().getInt(c.key, 0), c.tab);
    }
}

// The use-filter box switches the filter of the list it stands over: on the Chinese tabs the
// Chinese filters, whose rows they are, not the cash tables' one.
TEST_F(MainLobbyExtendedListsTest, TheUseBoxSwitchesTheShownListsOwnFilter) {
    namespace u = Zevaz::utils;
    ListsWindow& w = open();
    Zevaz::scl::ICheckBox* use = w.controls().checkBoxAt("/chkusefilter");
    ASSERT_TRUE(use->window().isCreated());
    const struct {
        int tab;
        u::TTFilterTables* own;
    } views[] = {
        {10830, u::TTFilterTables::chineseTablesInstance()},
        {10832, u::TTFilterTables::chineseOFTablesInstance()},
        {10829, u::TTFilterTables::tablesInstance()},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.tab);
        click(v.tab);
        // All three filters get the same contents and are switched off before each round.
        // Whichever is active afterwards was switched by this one click, not by the round before.
        for (const auto& other : views) {
            other.own->gameTypes = {'H'};
            other.own->active = false;
        }
        // The box is set and its handler is called by hand, in the order of a real click: the
        // handler finds the box already in its new state.
        use->setChecked(true, false);
        w.onCheckBoxClicked(use);
        // Exactly one of the three may be active, the shown list's own. On tab 10830 that is the
        // Chinese filter, while the open-face and the cash tables' filters stay off.
        for (const auto& other : views)
            EXPECT_EQ(other.own->active, other.own == v.own) << other.tab;
        // The box must keep its check after the handler has run; read from a filter that was not
        // switched, it would fall back to unchecked.
        EXPECT_TRUE(use->isChecked());
    }
}

// Clicking a tab alone does not put the choice in the filter's fields as far as this test relies
// on it: currentFilter() brings them up to date. It is therefore called before the fields are
// read, even where its result is not used.
TEST_F(MainLobbyExtendedListsTest, FilterFieldsFollowTheTabs) {
    ListsWindow& w = open();
    auto* tables = Zevaz::utils::TTFilterTables::tablesInstance();
    click(10962);  // stakes "medium"
    w.lists().currentFilter();
    // The filter holds the tab's place in its row, not its control id. The "all" tab of the stakes
    // is 10960, so "medium" at 10962 gives 2; the settings keep the id itself.
    EXPECT_EQ(tables->stakeTypes, Zevaz::utils::TTSignedSet({2}));
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/Stakes", 0), 10962);
    click(10930);  // pot limit on hold'em
    w.lists().currentFilter();
    // The pot row gives a letter in place of an index.
    EXPECT_EQ(tables->potTypes, Zevaz::utils::TTSignedSet({'P'}));
    click(10960);  // stakes "all"
    w.lists().currentFilter();
    // An empty set means no restriction, so "all" clears the field and does not list every stake.
    EXPECT_TRUE(tables->stakeTypes.empty());

    click(kTournaments);
    auto* tournaments = Zevaz::utils::TTFilterTournaments::tournamentsInstance();
    // The stakes are chosen before the kind of tournament. The choice has to be kept and take
    // effect once a kind with stakes is picked.
    click(10962);
    click(10970);  // regular: the stakes count
    w.lists().currentFilter();
    // The scheduled row counts from its "all" tab at 10969: regular at 10970 gives 1 and special
    // at 10974 gives 5.
    EXPECT_EQ(tournaments->scheduledTypes, Zevaz::utils::TTSignedSet({1}));
    EXPECT_EQ(tournaments->stakeTypes, Zevaz::utils::TTSignedSet({2}));
    EXPECT_EQ(tournaments->moneyType, money);
    click(10974);  // special: play money, no stakes
    w.lists().currentFilter();
    EXPECT_EQ(tournaments->moneyType, 'P');
    EXPECT_EQ(tournaments->scheduledTypes, Zevaz::utils::TTSignedSet({5}));
    // The stakes tab "medium" was not unchecked; the filter leaves it out because the special kind
    // has no stakes.
    EXPECT_TRUE(tournaments->stakeTypes.empty());
    EXPECT_FALSE(sectionShown("/stakes_tabs/all"));
    // The scheduled sit-and-go tab swaps the grids and counts as a sit-and-go view.
    click(10972);
    // Both answers are true at once, because a sit-and-go view is also a tournaments view. Code
    // that treats the two differently has to ask for the sit-and-go view first.
    EXPECT_TRUE(w.tabs().isSitAndGoView());
    EXPECT_TRUE(w.tabs().isTournamentsView());
    EXPECT_EQ(w.currentGrid(), w.controls().gridAt("/sitandgo-grid"));
    EXPECT_TRUE(w.controls().gridAt("/sitandgo-grid")->isEnabled());
    EXPECT_FALSE(w.controls().gridAt("/tournaments-grid")->isEnabled());
    EXPECT_TRUE(sectionShown("/sitandgo-grid"));
    EXPECT_FALSE(sectionShown("/tournaments-grid"));
    click(10969);
    EXPECT_EQ(w.currentGrid(), w.controls().gridAt("/tournaments-grid"));
}

TEST_F(MainLobbyExtendedListsTest, TablesRepliesFillOnlyTheirViewAndClosingMovesTheSelection) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The store gets three hold'em tables, one Omaha table and one hold'em table with a flag that
    // keeps it off the list. Only the first three may appear in the hold'em view.
    for (std::uint32_t id = 1; id <= 3; ++id)
        model.tablesStore().applyTableInfo(
            table(id, ("Table " + std::to_string(id)).c_str(), 'H', id));
    model.tablesStore().applyTableInfo(table(9, "Omaha", 'O', 2));
    Zevaz::CTableInfo unlisted = table(10, "Fast", 'H', 2);
    unlisted.tableFlags = 0x100;
    model.tablesStore().applyTableInfo(unlisted);
    ListsWindow& w = open();
    tablesReply('H');
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/game-tables-grid");
    ASSERT_EQ(w.gridEvents().getRowCount(grid), 3) << "the unlisted table stays out";
    // Another tab's reply, and another window's reply for every game type, leave this list
    // as it is.
    tablesReply('O');
    EXPECT_EQ(w.gridEvents().getRowCount(grid), 3);
    tablesReply(0);
    EXPECT_EQ(w.gridEvents().getRowCount(grid), 3);
    EXPECT_EQ(w.gridEvents().getCellValue(grid, 7, "name"), "") << "out of range answers empty";

    grid->selectRow(2);
    w.gridEvents().onSelectionChanged(grid, 2, -1);
    // The id is read from the list and not assumed to be 3, since the row order belongs to the
    // list.
    const std::uint32_t last = w.lists().tablesList().rowAt(2).tableId;
    // In the table views the same selected id holds a table's id, despite its name.
    EXPECT_EQ(w.selectedTournamentId(), last);
    EXPECT_NE(text(w.controls().staticAt("/lbltableinfo")->window()), "");
    // The selection above started this timer. It is removed so that a timer found after the table
    // closes must have been started by the closing.
    w.killTimer(CMainLobbyExtended::kSelectionTimerId);
    auto closed = vztest::CTestRoom::make(62);  // TableClosed
    closed->set(keys::TableClosed::tableId, last);
    w.lists().onTableClosed(*closed);
    EXPECT_EQ(w.gridEvents().getRowCount(grid), 2);
    // Row 2 of rows 0 to 2 went away, so the selection moves up to row 1 and does not become
    // empty.
    EXPECT_EQ(grid->selectedRow(), 1) << "the new last row";
    EXPECT_EQ(w.selectedTournamentId(), w.lists().tablesList().rowAt(1).tableId);
    ASSERT_NE(w.findTimer(CMainLobbyExtended::kSelectionTimerId), nullptr)
        << "its details are asked for later";
    // The timer fires once for one change of the selection; a repeating one would keep asking for
    // the same details.
    EXPECT_FALSE(w.findTimer(CMainLobbyExtended::kSelectionTimerId)->isRepeating());
}

// The row already selected chosen again is no new selection: nothing is asked again and its
// players are not made again; no row after none changes nothing either.
TEST_F(MainLobbyExtendedListsTest, TheSelectedRowChosenAgainChangesNothing) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    for (std::uint32_t id = 1; id <= 2; ++id)
        model.tablesStore().applyTableInfo(
            table(id, ("Table " + std::to_string(id)).c_str(), 'H', id));
    ListsWindow& w = open();
    tablesReply('H');
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/game-tables-grid");
    ASSERT_EQ(w.gridEvents().getRowCount(grid), 2);
    // A pending selection timer stands for "details will be asked for". The test reads its
    // presence and does not wait for it to fire.
    const auto asks = [&w] {
        return w.findTimer(CMainLobbyExtended::kSelectionTimerId) != nullptr;
    };
    // The fresh list asks at once about the row selected, if any.
    w.killTimer(CMainLobbyExtended::kSelectionTimerId);
    grid->clearSelection();
    w.gridEvents().onSelectionChanged(grid, -1, -1);
    EXPECT_FALSE(asks()) << "no row after none";
    grid->selectRow(0);
    w.gridEvents().onSelectionChanged(grid, 0, -1);
    const std::uint32_t first = w.lists().tablesList().rowAt(0).tableId;
    EXPECT_EQ(w.selectedTournamentId(), first);
    // The label is compared with what the form's own text function makes of the same record, so
    // the wording can change without breaking this test.
    EXPECT_EQ(text(w.controls().staticAt("/lbltableinfo")->window()),
              Zevaz::forms::selectedTableInfoText(w.lists().tablesList().rowAt(0), w).c_str());
    // Fatal on purpose: without a timer here, finding none after the repeated choice below would
    // prove nothing.
    ASSERT_TRUE(asks());
    w.killTimer(CMainLobbyExtended::kSelectionTimerId);
    // The new and the old row are both 0, which is how the same row chosen again reaches the
    // handler.
    w.gridEvents().onSelectionChanged(grid, 0, 0);
    EXPECT_FALSE(asks()) << "the same table again asks nothing";
    EXPECT_EQ(w.selectedTournamentId(), first);
    grid->selectRow(1);
    w.gridEvents().onSelectionChanged(grid, 1, 0);
    EXPECT_TRUE(asks()) << "another table is asked about";
    EXPECT_EQ(w.selectedTournamentId(), w.lists().tablesList().rowAt(1).tableId);
}

TEST_F(MainLobbyExtendedListsTest, PlayersThenTheWaitingListUnderItsTitle) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // Germany is the only country in the list. The seat with "DE" therefore finds its flag, and
    // the one with "XX" stands for a code that is not known.
    auto germany = std::make_shared<Zevaz::CCountryInfo>();
    germany->id = 1;
    germany->isoCode = "DE";
    germany->name = "Germany";
    model.accountQueries().setCountries({germany});
    ListsWindow& w = open();
    // The model's live data go with a lost lobby connection (the test has none): each is set
    // just before the window reads it.
    const auto fillSeats = [&model] {
        // The first nick looks like markup, to show that it is taken as plain text. The second is
        // a pro with a colour of their own; the waiting player has an entry count but no cash.
        std::vector<Zevaz::CTablePlayerInfo> seats(2);
        seats[0].playerId = 1;
        seats[0].playerNick = "<b>bold</b>";
        seats[0].playerCountry = "DE";
        seats[0].cash = 12345;
        seats[0].playerCity = "Bonn";
        seats[1].playerId = 2;
        seats[1].playerNick = "Pro";
        seats[1].pro = true;
        seats[1].proColor = 0x0000FF;  // red, stored as blue-green-red
        seats[1].playerCountry = "XX";
        model.tablesStore().setSeats(21, seats);
        std::vector<Zevaz::CTablePlayerInfo> waiting(1);
        waiting[0].playerId = 3;
        waiting[0].playerNick = "Patient";
        waiting[0].entryCnt = 2;
        model.tablesStore().setWaitList(21, waiting);
    };
    model.tablesStore().applyTableInfo(table(21, "Main Street", 'H', 2));
    model.tablesStore().applyTableInfo(table(22, "Side Street", 'H', 6));
    // The figures all differ so that a mix-up shows: "Players: 30" comes from sessionsEffective
    // and not from playingPlayersEffective, which is 8.
    Zevaz::cdm::CLobbyStats stats;
    stats.tablesEffective = 2;
    stats.sessionsEffective = 30;
    stats.playingPlayersEffective = 8;
    stats.smartJackpot = 777;
    // One line is for hold'em in real money and one for Omaha in play money. Each label must
    // therefore read zero in one of the two modes.
    Zevaz::CLobbyStatDetail holdem;
    holdem.dt = 1;
    holdem.mt = 'R';
    holdem.n_tables = 1;
    Zevaz::CLobbyStatDetail omahaPlay;
    omahaPlay.dt = 2;
    omahaPlay.mt = 'P';
    omahaPlay.n_tables = 5;
    model.session().setStats(stats, {holdem, omahaPlay}, 2);
    model.setConfigured(true);
    tablesReply('H');
    w.lists().updateCounters();
    EXPECT_EQ(text(w.controls().staticAt("/lbltables")->window()), "Tables: 2");
    // One table takes the singular and zero takes the plural, so both forms of the caption are
    // covered.
    EXPECT_EQ(text(w.controls().staticAt("/st_holdem_tables")->window()), "1 table");
    EXPECT_EQ(text(w.controls().staticAt("/st_omaha_tables")->window()), "0 tables")
        << "real money only";
    // In play money only the play-money lines count; the room's figures stay.
    w.controls().buttonAt("/btn_play_money")->setChecked(true);
    w.lists().updateCounters();
    EXPECT_EQ(text(w.controls().staticAt("/st_omaha_tables")->window()), "5 tables");
    EXPECT_EQ(text(w.controls().staticAt("/st_holdem_tables")->window()), "0 tables");
    EXPECT_EQ(text(w.controls().staticAt("/lblonline")->window()), "Players: 30");
    w.controls().buttonAt("/btn_play_money")->setChecked(false);
    w.lists().updateCounters();
    // Before the room's configuration the figures go, the captions stay.
    model.setConfigured(false);
    w.lists().updateCounters();
    EXPECT_EQ(text(w.controls().staticAt("/lbltables")->window()), "Tables: ");
    EXPECT_EQ(text(w.controls().staticAt("/st_holdem_tables")->window()), "1 table") << "kept";
    model.setConfigured(true);
    w.lists().updateCounters();
    auto* banner = dynamic_cast<Zevaz::forms::CGameTypeBannerPanel*>(w.gameTypeBanner().panel());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(vztest::str(banner->jackPot()), "777");
    EXPECT_EQ(w.gameTypeBanner().jackpot(), 777);
    w.show(true);
    screenshot(w, "mainlobby_extended_holdem_filled.png");

    Zevaz::scl::CGrid* grid = w.controls().gridAt("/game-tables-grid");
    const int row = w.lists().tablesList().rowOfId(21);
    ASSERT_GE(row, 0);
    grid->selectRow(row);
    ASSERT_EQ(grid->selectedRow(), row)
        << w.gridEvents().getRowCount(grid) << " rows, current " << (w.currentGrid() == grid);
    // The model's worker empties the live data at each failed connection attempt, whenever it
    // comes; the window keeps its own rows once it has read them whole. It reads them when the
    // selection moves to another table, so each attempt leaves the table first.
    for (int attempt = 0; attempt < 20 && w.tablePlayers().rows().size() != 5; ++attempt) {
        // Reporting the selection as gone and then as new makes the second call a real change. The
        // same row reported twice would be ignored and the players not read again.
        w.gridEvents().onSelectionChanged(grid, -1, -1);
        fillSeats();
        w.gridEvents().onSelectionChanged(grid, row, -1);
    }
    const auto& rows = w.tablePlayers().rows();
    ASSERT_EQ(rows.size(), 5u);
    // The row kinds in order: seats are 0, the title of the waiting list is 2 and a waiting player
    // is 3. They fix the order of the groups, whatever order the seats take among themselves.
    const std::int32_t kinds[] = {0, 0, 1, 2, 3};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rowKey, kinds[i]) << i;
    Zevaz::scl::CGrid* players = w.controls().gridAt("/game-table-info-grid");
    // The seats are found by their contents, since their order within the group is no concern of
    // this test.
    int bold = -1;
    int pro = -1;
    for (int r = 0; r < 5; ++r) {
        if (rows[static_cast<std::size_t>(r)].playerNick == "<b>bold</b>")
            bold = r;
        if (rows[static_cast<std::size_t>(r)].pro)
            pro = r;
    }
    ASSERT_GE(bold, 0);
    EXPECT_EQ(w.gridEvents().getCellValue(players, bold, "player"), "<b>bold</b>")
        << "shown literally";
    // Qt may read a tooltip as rich text, so the nick is escaped and wrapped in a paragraph. The
    // cell itself draws plain text and keeps the nick unchanged.
    EXPECT_EQ(w.gridEvents().getCellTooltip(players, bold, "player"),
              "<p>&lt;b&gt;bold&lt;/b&gt;</p>");
    EXPECT_NE(w.gridEvents().getCellValue(players, bold, "cash"), "");
    EXPECT_EQ(w.gridEvents().getCellValue(players, 4, "cash"), "")
        << "a waiting player has no chips";
    EXPECT_EQ(w.gridEvents().getCellValue(players, 4, "num-entries"), "2");
    EXPECT_EQ(w.gridEvents().getCellValue(players, 3, "player"), "Waiting list");
    EXPECT_TRUE(w.gridEvents().getCellFont(players, 3, 0, Zevaz::scl::CFontInfo()).bold());
    // The stored colour 0x0000FF comes back with full opacity added in the top byte. The passed
    // 0xFF000000 is the colour a cell without its own would keep.
    EXPECT_EQ(w.gridEvents().getCellTextColor(players, pro, 0, 0xFF000000u), 0xFF0000FFu);
    EXPECT_EQ(w.gridEvents().getCellImages(players, bold, "country-flag").at(0).name, "DE");
    EXPECT_EQ(w.gridEvents().getCellImages(players, pro, "country-flag").at(0).name, "??");
    w.show(true);
    screenshot(w, "mainlobby_extended_table_players.png");
}

TEST_F(MainLobbyExtendedListsTest, TournamentCellsTakeStylesIconsAndTheRegisteredMark) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // Every tournament gets the same money type and prices, then edit() changes what its case is
    // about. It runs last, so it can override the defaults, as the freeroll does with its prices.
    const auto add = [&](std::uint32_t id, const char* name, auto edit) {
        Zevaz::CTournamentInfo t = vztest::makeTournament(id, name);
        t.MT = money;
        t.buyIn = 1000;
        t.entryFee = 100;
        edit(t);
        model.tournamentsStore().applyListedTournament(t);
    };
    // A style may hold a digit, a colour or both. The colour is written red first, so "#FF0000" is
    // expected as 0xFF0000FF, with the blue and red bytes swapped and full opacity on top.
    add(31, "Bold red", [](Zevaz::CTournamentInfo& t) { t.style = "3#FF0000"; });
    add(32, "Red", [](Zevaz::CTournamentInfo& t) { t.style = "#FF0000"; });
    add(33, "Plain", [](Zevaz::CTournamentInfo& t) { t.style = "2"; });
    add(34, "<i>Knockout</i>", [](Zevaz::CTournamentInfo& t) {
        t.bnty_useKnockout = true;
        t.bnty_useProgressiveKnockout = true;
        // The prize is odd on purpose. Half of 1001 is 500.5, and the tooltip below is expected to
        // give 500 for both shares.
        t.bnty_progressiveKnockoutPart = 0.5;
        t.bnty_knockoutValue = 1001;
        t.bnty_MoneyType = t.MT;
        t.tournamentFlags = 0x400 | 0x200000;
        t.maxEntries = 3;
        t.playerRegistered = true;
    });
    add(35, "Freeroll", [](Zevaz::CTournamentInfo& t) {
        t.buyIn = 0;
        t.entryFee = 0;
        t.tournamentFlags = 0x100000;
        t.maxEntries = 4;
    });
    add(36, "Hidden", [](Zevaz::CTournamentInfo& t) { t.tournamentFlags = 0x4; });
    add(37, "Spin", [](Zevaz::CTournamentInfo& t) { t.prizeDistribution = 'P'; });

    ListsWindow& w = open();
    click(kTournaments);
    w.lists().rebuildTournamentsList();
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/tournaments-grid");
    // Seven tournaments were added; 36 is hidden by its flag and 37 is a spin-and-go by its prize
    // distribution, which leaves five.
    ASSERT_EQ(w.gridEvents().getRowCount(grid), 5) << "hidden and spin-and-go tournaments stay out";
    const int name = grid->columnIndex("tournament");
    const int state = grid->columnIndex("state");
    const Zevaz::scl::CFontInfo plain;
    const struct {
        std::uint32_t id;
        bool bold, italic;
        std::uint32_t color;
    } styles[] = {
        {31, true, true, 0xFF0000FFu},
        {32, false, false, 0xFF0000FFu},
        {33, false, false, 0xFF123456u},
    };
    for (const auto& s : styles) {
        const int row = w.lists().tournamentsList().rowOfId(static_cast<std::int32_t>(s.id));
        ASSERT_GE(row, 0);
        const Zevaz::scl::CFontInfo font = w.gridEvents().getCellFont(grid, row, name, plain);
        EXPECT_EQ(font.bold(), s.bold) << s.id;
        EXPECT_EQ(font.italic(), s.italic) << s.id;
        EXPECT_EQ(w.gridEvents().getCellTextColor(grid, row, name, 0xFF123456u), s.color) << s.id;
        // The style belongs to the name cell only. The state cell must answer the passed colour,
        // which is none of the colours the styles give.
        EXPECT_EQ(w.gridEvents().getCellTextColor(grid, row, state, 0xFF123456u), 0xFF123456u)
            << s.id;
    }
    const int ko = w.lists().tournamentsList().rowOfId(34);
    const auto icons = w.gridEvents().getCellImages(grid, ko, "tournament");
    // The order of the icons counts as well as their number, since they are read by position.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].name, "shootout");
    EXPECT_EQ(icons[1].name, "knockout");
    const std::string tip = icons[1].toolTip.c_str();
    const std::string half = Zevaz::formatFunds(500, money, true, true, false).c_str();
    EXPECT_NE(tip.find("pays you " + half + " and adds " + half), std::string::npos) << tip;
    const auto entry = w.gridEvents().getCellImages(grid, ko, "game-type");
    ASSERT_EQ(entry.size(), 1u);
    // Three entries alone would earn the multi-entry icon, as four do for the freeroll below. The
    // re-entry flag takes its place.
    EXPECT_EQ(entry[0].name, "re-entry") << "never multi-entry beside re-entry";
    EXPECT_EQ(w.gridEvents().getCellValue(grid, ko, "tournament"), "<i>Knockout</i>");
    EXPECT_EQ(w.gridEvents().getCellTooltip(grid, ko, "tournament"),
              "<p>&lt;i&gt;Knockout&lt;/i&gt;</p>");
    const int free = w.lists().tournamentsList().rowOfId(35);
    ASSERT_EQ(w.gridEvents().getCellImages(grid, free, "tournament").size(), 1u);
    // Nothing marks this tournament as a freeroll except that its buy-in and fee are both zero.
    EXPECT_EQ(w.gridEvents().getCellImages(grid, free, "tournament")[0].name, "freeroll");
    const auto rapid = w.gridEvents().getCellImages(grid, free, "game-type");
    ASSERT_EQ(rapid.size(), 2u);
    EXPECT_EQ(rapid[0].name, "rapid");
    EXPECT_EQ(rapid[1].name, "multi-entry");
    // Registered shows only to a logged-in player.
    EXPECT_EQ(w.gridEvents().getCellTextColor(grid, ko, state, 0xFF123456u), 0xFF123456u);
    model.setConfigured(true);
    // The login is only a flag set by hand, with no connection behind it. The same cell is asked
    // again without a rebuild, so the colour is worked out when it is read and not stored with the
    // row.
    model.session().loggedIn = true;
    EXPECT_EQ(w.gridEvents().getCellTextColor(grid, ko, state, 0xFF123456u),
              w.userTournamentColor());
    EXPECT_TRUE(w.gridEvents().getCellFont(grid, ko, state, plain).bold());
    grid->selectRow(ko);
    w.gridEvents().onSelectionChanged(grid, ko, -1);
    EXPECT_EQ(w.selectedTournamentId(), 34u);
    // The registered state shows in its own colour on a row not selected.
    grid->selectRow(w.lists().tournamentsList().rowOfId(33));
    w.show(true);
    screenshot(w, "mainlobby_extended_tournaments_icons.png");
    // The flag is taken back before the application stops, so that shutdown does not meet a
    // logged-in player who was never logged in.
    model.session().loggedIn = false;
}

TEST_F(MainLobbyExtendedListsTest, PromotionsListTheSpecialTournamentsAndGiveWayToPlayMoney) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto add = [&](std::uint32_t id, const char* name, auto edit) {
        Zevaz::CTournamentInfo t = vztest::makeTournament(id, name);
        t.MT = money;
        t.buyIn = 1000;
        edit(t);
        model.tournamentsStore().applyListedTournament(t);
    };
    // Tournaments 62 and 63 differ only in id and name, yet only 62 is listed: it is the name that
    // makes a tournament special here. The last three have fitting names and fail on money type,
    // prize distribution and flag in turn.
    add(61, "Pro Duel <b>Monday</b>", [](Zevaz::CTournamentInfo& t) {
        t.style = "3#FF0000";
        t.tournamentFlags = 0x400 | 0x100000;  // a shootout, rapid: icons elsewhere
    });
    add(62, "Super Pro Battle", [](Zevaz::CTournamentInfo&) {});
    add(63, "Sunday Cup", [](Zevaz::CTournamentInfo&) {});
    add(64, "Pro Duel for fun", [](Zevaz::CTournamentInfo& t) { t.MT = 'P'; });
    add(65, "Pro Duel Spin", [](Zevaz::CTournamentInfo& t) { t.prizeDistribution = 'P'; });
    add(66, "Pro Duel Hidden", [](Zevaz::CTournamentInfo& t) { t.tournamentFlags = 0x8; });
    ListsWindow& w = open();
    // The stakes are chosen while a table view is showing. The choice stays checked, which makes
    // the empty stakes field further down worth testing.
    click(10962);  // stakes "medium": no criterion for promotions
    showLobbyMode(CExtendedLobbyTabs::kPromotionsTabIndex, 10849);
    ASSERT_TRUE(w.tabs().isPromotionsView());
    EXPECT_TRUE(w.tabs().isTournamentsView());
    EXPECT_FALSE(w.tabs().isSitAndGoView());
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/promotions-grid");
    EXPECT_EQ(w.currentGrid(), grid);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(w.controls().gridAt("/tournaments-grid")->isEnabled());

    auto* filter = Zevaz::utils::TTFilterTournaments::tournamentsInstance();
    EXPECT_EQ(w.lists().currentFilter(), filter);
    EXPECT_EQ(filter->scheduledTypes, Zevaz::utils::TTSignedSet({5})) << "the special index";
    EXPECT_TRUE(filter->stakeTypes.empty());
    EXPECT_EQ(filter->moneyType, money) << "play money belongs to the special scheduled tab only";
    EXPECT_EQ(filter->specialTournType, 0);

    // Special tournaments of the room's money, neither spins nor hidden ones.
    w.lists().rebuildTournamentsList();
    std::set<std::uint32_t> listed;
    // The ids are gathered into a set, since this test cares which tournaments are listed and not
    // in what order.
    for (int row = 0; row < w.gridEvents().getRowCount(grid); ++row)
        listed.insert(w.lists().tournamentsList().rowAt(static_cast<std::uint32_t>(row)).id);
    EXPECT_EQ(listed, (std::set<std::uint32_t>{61, 62}));

    // Styled like the other tournament grids, with no icons; the name stays plain text.
    const int duel = w.lists().tournamentsList().rowOfId(61);
    ASSERT_GE(duel, 0);
    const int name = grid->columnIndex("tournament");
    ASSERT_GE(name, 0) << "the promotions grid names its tournaments";
    EXPECT_EQ(w.gridEvents().getCellValue(grid, duel, "tournament"), "Pro Duel <b>Monday</b>");
    EXPECT_EQ(w.gridEvents().getCellTooltip(grid, duel, "tournament"),
              "<p>Pro Duel &lt;b&gt;Monday&lt;/b&gt;</p>");
    const Zevaz::scl::CFontInfo font =
        w.gridEvents().getCellFont(grid, duel, name, Zevaz::scl::CFontInfo());
    EXPECT_TRUE(font.bold() && font.italic());
    EXPECT_EQ(w.gridEvents().getCellTextColor(grid, duel, name, 0xFF123456u), 0xFF0000FFu);
    // The flags of tournament 61 would give icons in the other tournament grids, so an empty
    // answer shows that the promotions grid leaves them out.
    EXPECT_TRUE(w.gridEvents().getCellImages(grid, duel, "tournament").empty());
    EXPECT_TRUE(w.gridEvents().getCellImages(grid, duel, "game-type").empty());
    grid->selectRow(duel);
    w.gridEvents().onSelectionChanged(grid, duel, -1);
    EXPECT_EQ(w.selectedTournamentId(), 61u);
    EXPECT_EQ(text(w.controls().staticAt("/lbltablename")->window()), "Pro Duel <b>Monday</b>");

    // Play money has no promotions: the view gives way to the scheduled tournaments and the
    // promotions tab waits, disabled, for real money, which moves nothing back.
    Zevaz::scl::IWindow& promotions =
        w.tabs().gameTypeTabs().buttonAt(CExtendedLobbyTabs::kPromotionsTabIndex)->window();
    w.controls().buttonAt("/btn_play_money")->setChecked(true);
    // The button is set by hand, so the change is applied by a direct call. The same pair of steps
    // switches back to real money below.
    w.playMoney().applyState();
    EXPECT_EQ(w.tabs().gameTypeTabs().checkedId(), kTournaments);
    EXPECT_FALSE(w.tabs().isPromotionsView());
    EXPECT_NE(w.currentGrid(), grid);
    EXPECT_FALSE(promotions.isEnabled());
    w.controls().buttonAt("/btn_play_money")->setChecked(false);
    w.playMoney().applyState();
    EXPECT_TRUE(promotions.isEnabled());
    EXPECT_EQ(w.tabs().gameTypeTabs().checkedId(), kTournaments);
}

TEST_F(MainLobbyExtendedListsTest, ChangedTournamentsKeepTheirSelectionAndCommentAsText) {
    // The helper's assertions end only the helper. This wrapper ends the test as well, before it
    // uses a window or a row that may not exist.
    ASSERT_NO_FATAL_FAILURE(listTournamentsAndSelect(42));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    ListsWindow& w = *lobby;
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/tournaments-grid");
    const int row = w.lists().tournamentsList().rowOfId(42);

    // The record starts as a copy of the listed one, so the update changes just the name and the
    // comment.
    Zevaz::CTournamentInfoEx changed(
        w.lists().tournamentsList().rowAt(static_cast<std::uint32_t>(row)));
    changed.name = "Renamed";
    changed.extraText = "<script>x</script>";
    // The record the room sent is the store's, as its details reply leaves it.
    model.tournamentsStore().applyTournamentDetails(changed);
    w.lists().onTournamentUpdated(changed);
    // The new name can move the tournament to another row, so the row is looked up again; the
    // selection must follow the id and not the old position.
    const int now = w.lists().tournamentsList().rowOfId(42);
    EXPECT_EQ(grid->selectedRow(), now) << "the changed tournament stays selected";
    // A comment is shown with a line break after it, and the expected text includes it. The label
    // gets the markup literally, the tooltip gets it escaped.
    EXPECT_EQ(text(w.controls().staticAt("/comment")->window()), "<script>x</script>\n");
    EXPECT_EQ(std::string(w.controls().staticAt("/comment")->control().toolTip().c_str()),
              "<p>&lt;script&gt;x&lt;/script&gt;</p>");
    changed.extraText = "";
    model.tournamentsStore().applyTournamentDetails(changed);
    w.lists().onTournamentUpdated(changed);
    EXPECT_EQ(text(w.controls().staticAt("/comment")->window()), "") << "no comment, no empty line";
    EXPECT_EQ(std::string(w.controls().staticAt("/comment")->control().toolTip().c_str()), "");

    // Hidden by the store: the rebuild drops it and reports no selection.
    Zevaz::CTournamentInfo hidden =
        w.lists().tournamentsList().rowAt(static_cast<std::uint32_t>(now));
    hidden.tournamentFlags = 0x8;
    model.tournamentsStore().applyListedTournament(hidden);
    w.lists().rebuildTournamentsList();
    EXPECT_EQ(w.gridEvents().getRowCount(grid), 2);
    EXPECT_EQ(grid->selectedRow(), -1);
    // 0 is the id for no selection and goes together with row -1 in the grid.
    EXPECT_EQ(w.selectedTournamentId(), 0u);

    // A tournament outside the list changes nothing.
    Zevaz::CTournamentInfoEx stranger;
    stranger.id = 99;
    w.lists().onTournamentUpdated(stranger);
    EXPECT_EQ(w.gridEvents().getRowCount(grid), 2);
}

// The room's lobby record of a tournament: a selected row follows the stored record and stays
// selected; without a selection only the records are read again.
TEST_F(MainLobbyExtendedListsTest, TheSelectedTournamentsRecordReachesItsRow) {
    ASSERT_NO_FATAL_FAILURE(listTournamentsAndSelect(42));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    ListsWindow& w = *lobby;
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/tournaments-grid");
    const int row = w.lists().tournamentsList().rowOfId(42);

    Zevaz::CTournamentInfoEx renamed(
        w.lists().tournamentsList().rowAt(static_cast<std::uint32_t>(row)));
    renamed.name = "Renamed";
    model.tournamentsStore().applyTournamentDetails(renamed);
    // The call carries no record: the window takes the id from its own selection and reads the
    // store, which must be up to date by now.
    w.lists().onSelectedTournamentInfo();
    const int now = w.lists().tournamentsList().rowOfId(42);
    ASSERT_GE(now, 0);
    EXPECT_EQ(grid->selectedRow(), now);
    EXPECT_EQ(w.selectedTournamentId(), 42u);
    EXPECT_EQ(std::string(w.lists().tournamentAt(now)->name.c_str()), "Renamed");
    // The count is checked first because at() throws for a missing key, which would hide the
    // reason for the failure.
    ASSERT_EQ(w.lists().tournamentsMap().count(42), 1u);
    EXPECT_EQ(std::string(w.lists().tournamentsMap().at(42).name.c_str()), "Renamed");

    // Only the grid's selection is cleared, without telling the handler, so the call below has to
    // go by the grid's selected row.
    grid->clearSelection();
    Zevaz::CTournamentInfoEx other(w.lists().tournamentsList().rowAt(
        static_cast<std::uint32_t>(w.lists().tournamentsList().rowOfId(43))));
    other.name = "Other";
    model.tournamentsStore().applyTournamentDetails(other);
    w.lists().onSelectedTournamentInfo();
    ASSERT_EQ(w.lists().tournamentsMap().count(43), 1u);
    // With no row selected, the map of records still takes the new name of tournament 43, and no
    // row becomes selected by it.
    EXPECT_EQ(std::string(w.lists().tournamentsMap().at(43).name.c_str()), "Other");
    EXPECT_EQ(grid->selectedRow(), -1);
}

TEST_F(MainLobbyExtendedListsTest, LobbyChatTakesOnlyTheLobbysLines) {
    ListsWindow& w = open();
    // The chat answers an interface, and the cast to a reference throws if the object behind it is
    // not a window. No null check is needed after it.
    auto& edit = dynamic_cast<Zevaz::scl::IWindow&>(w.chatWindow());
    // One message can carry several lines. The table id decides who it is for: 0 is the lobby,
    // another value is a table's own chat.
    const auto chat = [](std::uint32_t tableId, std::vector<const char*> lines) {
        auto message = vztest::CTestRoom::make(0);  // Chat
        message->set(keys::Chat::tableId, tableId);
        for (const char* line : lines) {
            Zevaz::CChatMessageInfo info;
            info.message = line;
            info.creationTime = "2026-01-02 03:04:05";
            message->holder(keys::Chat::chatMessage).add(info);
        }
        return message;
    };
    w.onLobbyChat(*chat(5, {"at the table"}));
    EXPECT_EQ(text(edit).find("at the table"), std::string::npos);
    w.onLobbyChat(*chat(0, {"one", "two", "<b>three</b>"}));
    const std::string all = text(edit);
    const std::size_t one = all.find("one");
    const std::size_t two = all.find("two");
    const std::size_t three = all.find("<b>three</b>");
    ASSERT_NE(three, std::string::npos) << all;
    // A missing line is caught too. find() then gives npos, the largest value, so one or the other
    // comparison is false.
    EXPECT_TRUE(one < two && two < three) << all;
    // A room that talks all day: the transcript keeps its last lines, not every line.
    std::vector<std::string> many;
    // The lines run from 0 to kLobbyChatLines + 19, twenty more than are kept. The full stop after
    // the number keeps a search for one number from matching the start of a longer one.
    for (int i = 0; i < Zevaz::forms::kLobbyChatLines + 20; ++i)
        many.push_back("line " + std::to_string(i) + ".");
    std::vector<const char*> lines;
    // The pointers are taken in a second loop, once the vector is complete. Adding to it can move
    // the strings, which would leave pointers taken earlier dangling.
    for (const std::string& line : many)
        lines.push_back(line.c_str());
    w.onLobbyChat(*chat(0, lines));
    const auto* view = qobject_cast<QTextEdit*>(edit.qtObject());
    ASSERT_NE(view, nullptr);
    // The limit is counted in blocks, the paragraphs of Qt's text document, so it holds only while
    // each chat line takes at least one.
    EXPECT_LE(view->document()->blockCount(), Zevaz::forms::kLobbyChatLines);
    const std::string kept = text(edit);
    EXPECT_EQ(kept.find("three"), std::string::npos) << "the oldest lines go";
    EXPECT_NE(kept.find("line " + std::to_string(Zevaz::forms::kLobbyChatLines + 19) + "."),
              std::string::npos);
}

TEST_F(MainLobbyExtendedListsTest, SortingMovesRowsAndTheCashTypeTabsSwapPanelAndGrid) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(table(51, "Beta", 'H', 1));
    model.tablesStore().applyTableInfo(table(52, "Alpha", 'H', 2));
    model.tablesStore().applyTableInfo(table(53, "Gamma", 'H', 3));
    ListsWindow& w = open();
    tablesReply('H');
    Zevaz::scl::CGrid* grid = w.controls().gridAt("/game-tables-grid");
    w.gridEvents().onSortChanged(grid, "name", true);
    EXPECT_EQ(vztest::str(w.gridEvents().getCellValue(grid, 0, "name")), "Alpha");
    w.gridEvents().onSortChanged(grid, "name", false);
    EXPECT_EQ(vztest::str(w.gridEvents().getCellValue(grid, 0, "name")), "Gamma");
    // An unfiltered list sorts its records themselves.
    w.lists().tablesList().rows.clear();
    w.gridEvents().onSortChanged(grid, "name", true);
    EXPECT_EQ(vztest::str(w.lists().tablesList().items.front().name), "Alpha");

    // The "other" cash-games type lists tables in the grid; the others show the panel.
    w.tabs().onCashGamesTypeTab(10995);
    EXPECT_TRUE(sectionShown("/game-tables-grid"));
    EXPECT_TRUE(w.lists().tablesList().items.empty()) << "a new type starts its list afresh";
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/CashGamesType", 0), 10995);
    w.tabs().onCashGamesTypeTab(10994);
    EXPECT_FALSE(sectionShown("/game-tables-grid"));
    EXPECT_EQ(w.tabs().cashGamesTypeGroup().checkedId(), 10994);
    // The type row does have a tab checked, but the game-type tab is still a table view. The
    // answer therefore depends on both rows and not on the checked type alone.
    EXPECT_FALSE(w.tabs().isCashGamesChinese()) << "only on the cash-games tab";
}

}  // namespace vztest::mainlobbyextendedlists
