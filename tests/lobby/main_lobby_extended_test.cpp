// The extended lobby laid out from the base skin's extended "/mainlobby" layout over the
// application manager, offscreen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "../skins/skin_fixture.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game_column_check.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedActionButtons.h"
#include "lobby/extended/ExtendedMenuCommands.h"
#include "lobby/extended/ExtendedPlayMoney.h"
#include "lobby/extended/ExtendedRoomNotices.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "lobby_test_support.h"
#include "old_settings_file.h"
#include "protocol/records/LobbyRecords.h"
#include "recording_lobby.h"
#include "room_app_server.h"
#include "saved_filters.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"
#include "table/window/TableLeaving.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/support/qt/WindowText.h"

namespace vztest::mainlobbyextended {

using kel::base::CStringUtf8;
using Zevaz::forms::CMainLobbyExtended;

// The window with its boxes and closes recorded, over a skin of the test's own.
class TestExtended : public vztest::RecordingLobby<CMainLobbyExtended> {
public:
    // The constructor takes the manager before the skin, while the recording base wants the skin
    // first, so the two are swapped here. The makers are taken by value and moved on; left empty,
    // as in most tests here, the window gets no hand-made gift panel or popup closer.
    TestExtended(Zevaz::cc::CAppManager& manager, Zevaz::gui::CResLoader* skin,
                 Zevaz::forms::CLobbyExtendedMakers makers = {})
        : RecordingLobby(skin, manager, std::move(makers)) {}
};

// The windows of the manager; the unregister question is answered and counted.
class Windows : public vztest::RecordingWindows {
public:
    // Stands in for the question shown to the player: it notes the mode it was asked with and
    // returns the prepared answer at once, so no dialog blocks the test.
    bool confirmLeavingTournaments(std::int32_t mode, Zevaz::gui::IZevazDialog*) override {
        leaveQuestions.push_back(mode);
        return leaveAnswer;
    }
    // Modes in the order they were asked; the closing test compares the whole list, so an extra or
    // swapped question shows up as well.
    std::vector<std::int32_t> leaveQuestions;
    // False by default, so a question a test did not prepare for refuses the leaving.
    bool leaveAnswer = false;
};

// Reads the extended layout from the content folder of the build. A file that cannot be opened is
// reported with EXPECT, since ASSERT cannot be used in a function that returns a value, and the
// result is then an empty array.
QByteArray extendedLayout() {
    QFile file(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
               "/skins/client/base/layouts/mainlobby_extended.xml");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The base skin with its "mainlobby" node replaced by the extended layout, then the edits.
void loadExtendedSkin(vztest::SkinFixture& skin,
                      const std::vector<std::pair<QByteArray, QByteArray>>& edits = {},
                      const std::vector<std::pair<QByteArray, QByteArray>>& fileEdits = {}) {
    // The base skin is copied into the fixture's own folder first, so the edits below change only
    // the text of that copy and each test can bend the skin in its own way.
    vztest::copyFolder(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/skins/client/base",
                       Zevaz::cc::toQString(skin.root()));
    // The copied res.xml is only read; the changed text stays in memory and goes to the fixture's
    // loader at the end.
    QFile file(Zevaz::cc::toQString(skin.root()) + "/res.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    // Both tags are searched with their line breaks and their two-space indent, so only a node
    // standing alone on its line at that depth matches. The closing tag is searched from the
    // opening one onwards.
    const int begin = xml.indexOf("\n  <mainlobby>\n");
    const QByteArray endTag = "\n  </mainlobby>\n";
    const int end = xml.indexOf(endTag, begin);
    // A tag that is not found gives -1 and fails here. ASSERT leaves only this helper: the caller
    // goes on, with a skin that was not loaded.
    ASSERT_TRUE(begin > 0 && end > begin);
    QByteArray layout = extendedLayout();
    // These edits touch the extended layout alone, before it goes into the file. Each text must be
    // present, so an edit that no longer fits the skin fails instead of quietly testing the
    // unedited layout. The replacement changes every occurrence, not just the first.
    for (const auto& [from, to] : edits) {
        ASSERT_TRUE(layout.contains(from)) << from.constData();
        layout.replace(from, to);
    }
    // Keeps the line break before the opening tag and cuts through the one after the closing tag.
    // With begin 100, end 500 and the 16 characters of the end tag, it cuts 500 + 16 - 100 - 1 =
    // 415 characters from position 101, so the last one cut is at 515.
    xml.replace(begin + 1, end + endTag.size() - begin - 1, layout);
    // The file edits run on the whole file after the layout is in place, so they can also reach
    // nodes that stand outside the lobby's layout, such as the play-money information panel.
    for (const auto& [from, to] : fileEdits) {
        ASSERT_TRUE(xml.contains(from)) << from.constData();
        xml.replace(from, to);
    }
    skin.loadLayout(xml.constData());
}

// Renames a node of the layout so that the skin lacks it.
std::vector<std::pair<QByteArray, QByteArray>> without(const char* node) {
    // Two edits, one for the opening and one for the closing tag, so the XML stays well formed.
    // The pattern includes the closing bracket, so "btn_goto" turns into "btn_goto-gone" while a
    // longer name that merely begins the same way is left alone. A tag with attributes would not
    // match, and loadExtendedSkin would then fail.
    return {{QByteArray("<") + node + ">", QByteArray("<") + node + "-gone>"},
            {QByteArray("</") + node + ">", QByteArray("</") + node + "-gone>"}};
}

// Saves a picture of the window for a person to look at; nothing compares it with an earlier one.
// Only a picture that cannot be written fails the test.
void screenshot(TestExtended& window, const char* name) {
    // Several rounds, because handling one event, such as a resize, can post others, such as a
    // repaint, and the picture should show the settled window.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

// The keys under which the lobby keeps its chosen tabs. Both fixtures remove them before a window
// is made, because clicking a tab writes its key and a later test would otherwise open on the tab
// an earlier one left.
const char* const kSettings[] = {
    "LobbyEx/PotType", "LobbyEx/ScheduledType", "LobbyEx/SnGType", "LobbyEx/SpecialTournType",
    "LobbyEx/Stakes",  "LobbyEx/CashGamesType", "LobbyEx/GameType"};

// Runs the lobby over a started manager without a room: tests put the login state, tournaments and
// configuration straight into the data model and hand the notifications to the window themselves.
// The lobby is not made here but by open(), so a test can prepare settings, filters or a skin
// first.
class MainLobbyExtendedTest : public ::testing::Test {
protected:
    // The saved tabs go before any window is made, since the window reads them while it is
    // created. The skin comes last, as open() lays the window out from it.
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        for (const char* key : kSettings)
            Zevaz::cc::CAppSettings().remove(key);
        loadExtendedSkin(skin);
    }
    // The window works over the manager's data model, so it goes before the application stops.
    // Resetting is harmless when a test has already closed the lobby itself.
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    // Makes and creates the lobby, from the fixture's skin unless another loader is given. The
    // fixture owns the window, so the returned reference ends with lobby.reset() or with the next
    // open().
    TestExtended& open(Zevaz::gui::CResLoader* loader = nullptr) {
        lobby = std::make_unique<TestExtended>(manager, loader ? loader : &skin.loader());
        lobby->createTopLevel(nullptr);
        return *lobby;
    }
    // The game-type tab of a tab key.
    Zevaz::scl::IButton* tabOfKey(int key) {
        // Maps a tab key to its position in the button group of game types. The menu tabs 4, 13,
        // 17 and 24 stand at the end, at 24 to 27. The group has 28 positions but only 23 keys are
        // listed: 10 and 20 to 23 have none. A key outside the map throws from at().
        static const std::map<int, int> positions = {
            {3, 0},   {5, 1},   {6, 2},   {7, 3},   {11, 4},  {14, 5},  {15, 6},  {16, 7},
            {18, 8},  {19, 9},  {21, 11}, {22, 12}, {23, 13}, {26, 14}, {27, 15}, {28, 16},
            {29, 17}, {33, 18}, {34, 19}, {4, 24},  {13, 25}, {17, 26}, {24, 27}};
        return lobby->tabs().gameTypeTabs().buttonAt(positions.at(key));
    }

    // The order of these members matters: the manager is built from the windows and the
    // installation's folders, so both stand before it. Destruction runs backwards, so the lobby
    // and the skin go before the manager, and the manager before what it was given.
    vztest::CSavedLobbyFilters savedFilters;
    Windows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    vztest::SkinFixture skin;
    std::unique_ptr<TestExtended> lobby;
};

TEST_F(MainLobbyExtendedTest, AFreshWindowHasNoTabNoSelectionAndFiveEmptyBars) {
    // Only constructed, not created: createTopLevel has not run, so the checks below see the
    // values the window has before it reads the layout, the settings or the configuration.
    TestExtended window(manager, &skin.loader());
    EXPECT_EQ(window.tabs().currentTabIndex(), -1);
    EXPECT_EQ(window.selectedTournamentId(), 0u);
    EXPECT_FALSE(window.tabs().isTournamentsView());
    EXPECT_FALSE(window.tabs().isSitAndGoView());
    EXPECT_FALSE(window.tabs().isCashGamesView());
    EXPECT_EQ(window.currentGrid(), nullptr);
    // The intervals before the configuration is read: 30000 ms is half a minute and 600000 ms is
    // ten minutes. The next test relies on the second number to tell that opening the window
    // replaced it.
    EXPECT_EQ(window.lists().tablesIntervalMs(), 30000);
    EXPECT_EQ(window.lists().tournamentsIntervalMs(), 600000);
    ASSERT_EQ(window.tabs().tabBars().size(), 5u);
    // The five bar keys exist from the start with null values, so at() does not throw and a caller
    // has to check for null rather than for a lacking key. The key -1 belongs to the root bar.
    for (const int key : {-1, 4, 13, 17, 24})
        EXPECT_EQ(window.tabs().tabBars().at(key), nullptr) << key;
    EXPECT_EQ(window.userInfoPanel(), nullptr);
    EXPECT_EQ(window.getDialogType(), window.getLayoutPath());
    // The lookups between tabs and game types work in both directions and fail softly: a null tab
    // gives 0 and a game type without a tab gives null. The last check goes there and back with
    // 'I'.
    EXPECT_EQ(window.tabs().gameTypeOfTab(nullptr), 0);
    EXPECT_EQ(window.tabs().tabOfGameType('G'), nullptr) << "five-card omaha has no tab";
    EXPECT_EQ(window.tabs().tabOfGameType('U'), nullptr);
    EXPECT_EQ(window.tabs().gameTypeOfTab(window.tabs().tabOfGameType('I')), 'I');
}

TEST_F(MainLobbyExtendedTest, OpensWithEveryAreaBuiltAndTheHoldemTabChosen) {
    TestExtended& window = open();
    ASSERT_TRUE(window.isCreated());
    EXPECT_TRUE(window.boxes.empty()) << (window.boxes.empty() ? "" : window.boxes.front());
    EXPECT_TRUE(window.closes.empty());
    // Each grid is created whether its view is shown or not, since a tab switch only shows and
    // hides them. Visibility is checked further down.
    for (const char* grid :
         {"/game-tables-grid", "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
          "/game-table-info-grid", "/tournaments-grid", "/sitandgo-grid", "/spin-and-go-grid",
          "/my-tournaments-grid", "/promotions-grid"})
        EXPECT_TRUE(window.controls().gridAt(grid)->isCreated()) << grid;
    EXPECT_EQ(window.controls().gridAt("/game-tables-grid")->columnTitle("stakes"), "Stakes");
    EXPECT_EQ(
        window.controls().gridAt("/game-tables-chinese-openface-grid")->columnTitle("unit-cost"),
        window.controls().gridAt("/game-tables-chinese-grid")->columnTitle("unit-cost"))
        << "the open-face grid shares the Chinese grid's headers";
    EXPECT_FALSE(text(window.controls().staticAt("/lbltime")->window()).empty())
        << "the clock at once";
    EXPECT_NE(window.findTimer(CMainLobbyExtended::kClockTimerId), nullptr);
    EXPECT_NE(window.lists().tournamentsIntervalMs(), 600000) << "the configuration's interval";
    // No saved game type: the hold'em tab, a table view with its list timer.
    EXPECT_EQ(window.tabs().gameTypeTabs().checkedId(), 10839);
    EXPECT_EQ(window.tabs().currentTabIndex(), 0);
    // A pending refresh means the list timer is armed: the table view loads its list on its own,
    // without waiting for a click.
    EXPECT_TRUE(window.lists().refreshPending());
    EXPECT_TRUE(window.controls().gridAt("/game-tables-grid")->isVisible());
    EXPECT_FALSE(window.controls().gridAt("/tournaments-grid")->isVisible());
    // Defaults where nothing was saved: the fourth pot tab, the hold'em cash-games tab.
    EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), 10932);
    EXPECT_EQ(window.tabs().cashGamesTypeGroup().checkedId(), 10992);
    EXPECT_EQ(window.tabs().stakesGroup().checkedId(), 10960);
    // Four check boxes start hidden; the lobby mode shows the two of a table view.
    EXPECT_TRUE(window.controls().checkBoxAt("/chkhidefull")->window().isVisible());
    EXPECT_FALSE(window.controls().checkBoxAt("/chkshowreg")->window().isVisible());
    EXPECT_FALSE(window.controls().buttonAt("/btn_play_money")->window().isVisible());
    EXPECT_FALSE(window.filters().nameFilter().window().isVisible());
    EXPECT_TRUE(dynamic_cast<Zevaz::scl::IWindow&>(window.chatWindow()).isCreated());
    EXPECT_TRUE(window.controls().staticAt("/label-comment")->window().isCreated());
    EXPECT_FALSE(window.controls().staticAt("/label-comment")->window().isVisible());
    EXPECT_NE(window.userInfoPanel(), nullptr);
    EXPECT_FALSE(window.spinAndGoPanel().isVisible()) << "its section is not shown";
    EXPECT_FALSE(window.cashGamesPanel().isVisible()) << "its section is not shown";
    EXPECT_FALSE(window.controls().staticAt("/st_prize_pool_caption")->window().isVisible())
        << "no tournament view";
    EXPECT_NE(window.gameTypeBanner().panel(), nullptr) << "a placeholder offscreen";
    // The colours are kept with alpha in the high byte, then blue, green and red. So F2 A9 00 is
    // stored as 00 A9 F2 behind FF, and the next value, E6 A9 5A, stands for red 5A, green A9 and
    // blue E6.
    EXPECT_EQ(window.openTableColor(), 0xFF00A9F2u) << "#F2A900, red in the low byte";
    EXPECT_EQ(window.userTournamentColor(), 0xFFE6A95Au);
    EXPECT_EQ(text(window), "Vostra Zevaz");
    // The window is shown only now, and the two panels are checked again after it: showing a
    // parent must not bring up sections that the chosen tab keeps hidden.
    window.show(true);
    screenshot(window, "mainlobby_extended_tables.png");
    EXPECT_FALSE(window.spinAndGoPanel().isVisible());
    EXPECT_FALSE(window.cashGamesPanel().isVisible());
}

// The extended layout's tables list reads each game's name whole, as the main layout's do.
TEST_F(MainLobbyExtendedTest, TheTablesListNamesEveryGameWhole) {
    TestExtended& window = open();
    window.show(true);
    vztest::expectGameColumnReadsEveryGame(*window.controls().gridAt("/game-tables-grid"));
}

TEST_F(MainLobbyExtendedTest, TheTournamentListsNameTheRoomsGamesWhole) {
    TestExtended& window = open();
    window.show(true);
    // Both tournament grids go through the same check; the trace adds the grid's path to a
    // failure, which would otherwise not tell which of the two it came from.
    for (const char* path : {"/sitandgo-grid", "/tournaments-grid"}) {
        SCOPED_TRACE(path);
        vztest::expectGameTypeColumnReadsTheRoomsGames(*window.controls().gridAt(path));
    }
}

TEST_F(MainLobbyExtendedTest, TabRowsGetTheirIdsPathsAndSectionsOnEveryBuild) {
    TestExtended& window = open();
    // Rows of 4, 3, 5, 4 and 7 tabs: omaha, stud, Chinese, lowball, then the main row.
    const struct {
        // The tab's key as tabOfKey() takes it, followed by the control id its button must carry
        // after each layout. The ids are what the settings store, so a shifted id would make a
        // saved choice come back as another tab.
        int key;
        int id;
        int barKey;  // 0: in the main row
    } tabs[] = {{5, 10823, 4},   {11, 10826, 4},  {14, 10827, 13}, {16, 10829, 13}, {18, 10830, 17},
                {23, 10834, 17}, {26, 10835, 24}, {29, 10838, 24}, {3, 10839, 0},   {4, 10840, 0},
                {13, 10841, 0},  {17, 10842, 0},  {24, 10843, 0},  {33, 10844, 0},  {34, 10845, 0}};
    // The first pass checks the layout made by open(), the second the one made by rebuildLayout()
    // at the end of the first pass. The counts are the same in both, which is how items added
    // twice would be noticed.
    for (int build = 0; build < 2; ++build) {
        for (const auto& t : tabs) {
            Zevaz::scl::IButton* tab = tabOfKey(t.key);
            ASSERT_TRUE(tab->window().isCreated()) << t.key;
            EXPECT_EQ(tab->window().controlId(), t.id) << "key " << t.key << " build " << build;
            // A tab with a bar key must lie on the collapsed page of that bar; a tab with 0 sits
            // in the main row and has no bar to ask.
            if (t.barKey != 0) {
                ASSERT_NE(window.tabs().tabBars().at(t.barKey), nullptr);
                EXPECT_TRUE(
                    window.tabs().tabBars().at(t.barKey)->isOnCollapsedPage(&tab->control()));
            }
        }
        EXPECT_EQ(window.tabs().tabBars().at(-1), nullptr) << "the skin has no root bar";
        // The rows of 4, 3, 5, 4 and 7 tabs add up to these 23 items. The button group is larger,
        // with 28 positions.
        EXPECT_EQ(window.tabs().gameTypeItems().size(), 23u) << "no items added by a rebuild";
        EXPECT_EQ(window.tabs().gameTypeTabs().size(), 28);
        EXPECT_EQ(window.tabs().sectionIds().size(), 22u) << "17 lists and 5 rows";
        EXPECT_EQ(window.tabs().layoutSections().groups().size(), 22u);
        // The main row's section comes first among the groups, before the lists and the other
        // rows.
        EXPECT_EQ(window.tabs().layoutSections().groups().front().id(),
                  window.tabs().mainRowSection());
        window.rebuildLayout(false);
        EXPECT_TRUE(window.boxes.empty());
    }
    // A menu tab stands for its family's tab.
    tabOfKey(13)->click();
    EXPECT_EQ(window.tabs().gameTypeTabs().checkedId(), 10827);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/GameType", 0), 10827);
    window.show(true);
    screenshot(window, "mainlobby_extended_stud_bar.png");
}

TEST_F(MainLobbyExtendedTest, OptionalNodesCostTheirControlRequiredOnesTheWindow) {
    // For a node that is not required the window simply opens without that control. For a required
    // one it shows a box and closes once the box is answered.
    const struct {
        const char* node;
        bool required;
    } cases[] = {
        {"lbltabledetails", false}, {"chatwindow", false},          {"chkhidefull", false},
        {"btn_filter", false},      {"statusbar", false},           {"promotions-grid", true},
        {"btn_goto", true},         {"st-filter-background", true},
    };
    for (const auto& c : cases) {
        // Every case gets a fresh copy of the skin, so exactly one node is renamed at a time.
        vztest::SkinFixture edited;
        loadExtendedSkin(edited, without(c.node));
        TestExtended& window = open(&edited.loader());
        if (c.required) {
            // The close does not happen inside the creation: the window stays until the box is
            // answered, and only then is the close recorded, with the result -1. That order lets
            // createTopLevel return normally.
            EXPECT_TRUE(window.closes.empty()) << c.node << ": open until the box is answered";
            const std::string box = vztest::answerTheOnlyBox().toStdString();
            EXPECT_NE(box.find("The application will now close."), std::string::npos) << box;
            EXPECT_EQ(window.closes, std::vector<int>{-1}) << c.node;
        } else {
            // The text after << is evaluated only when the check fails, and then there is at least
            // one box, so front() has an element to return.
            EXPECT_TRUE(window.boxes.empty()) << c.node << ": " << window.boxes.front();
            EXPECT_TRUE(window.closes.empty()) << c.node;
            EXPECT_TRUE(window.controls().gridAt("/promotions-grid")->isCreated()) << c.node;
        }
        // The window goes before its edited skin, which ends with this pass of the loop.
        lobby.reset();
    }
    // The use-filter box lives only with the filter button.
    vztest::SkinFixture noFilter;
    // With the filter button's node renamed, the use-filter box is not created either, although
    // its own node is still in the skin. The go-to button shows that the rest of the row is laid
    // out as usual.
    loadExtendedSkin(noFilter, without("btn_filter"));
    TestExtended& window = open(&noFilter.loader());
    EXPECT_FALSE(window.controls().checkBoxAt("/chkusefilter")->window().isCreated());
    EXPECT_TRUE(window.controls().buttonAt("/btn_goto")->window().isCreated());
}

TEST_F(MainLobbyExtendedTest, TheMenuBarFollowsTheCommandTable) {
    TestExtended& window = open();
    Zevaz::scl::CWidgetMenu& bar = window.menuBar();
    ASSERT_EQ(bar.size(), 6) << "lobby, account, game, options, language, help";
    // The account menu: create account, separator, three commands, one closing separator.
    Zevaz::scl::CWidgetMenu* account = bar.itemAt(1)->subMenu();
    ASSERT_NE(account, nullptr);
    // Six entries: the first command, a separator, three commands and the closing separator.
    ASSERT_EQ(account->size(), 6);
    EXPECT_EQ(account->itemAt(0)->id(), 40102);
    EXPECT_TRUE(account->itemAt(1)->isSeparator());
    EXPECT_TRUE(account->itemAt(5)->isSeparator());
    // No separator doubles or opens a menu.
    for (int m = 0; m < bar.size(); ++m) {
        Zevaz::scl::CWidgetMenu* menu = bar.itemAt(m)->subMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->itemAt(0)->isSeparator()) << m;
        for (int i = 1; i < menu->size(); ++i)
            EXPECT_FALSE(menu->itemAt(i)->isSeparator() && menu->itemAt(i - 1)->isSeparator())
                << m << " " << i;
    }
    const std::size_t languages = Zevaz::gui::languageNameKeys().size();
    // English and German: the languages the program has texts for.
    EXPECT_EQ(languages, 2u);
    // The two entries that open the language menus, one for the program's language and one for the
    // notifications'. Each must offer as many items as there are language names, so a language
    // added to the list has to appear in both.
    for (const int id : {40166, 40167}) {
        Zevaz::scl::IMenuItem* opener = bar.findItem(id);
        ASSERT_NE(opener, nullptr) << id;
        ASSERT_NE(opener->subMenu(), nullptr);
        EXPECT_EQ(opener->subMenu()->size(), static_cast<int>(languages)) << id;
    }
    // English is the empty code: the program's language and, without one in the account,
    // the notifications' language are checked on the first item.
    EXPECT_TRUE(bar.findItem(41000)->isChecked());
    EXPECT_FALSE(bar.findItem(41001)->isChecked());
    EXPECT_TRUE(bar.findItem(42000)->isChecked());
    const struct {
        int id;
        const char* shortcut;
    } shortcuts[] = {{40119, "Ctrl+F"}, {40148, "Ctrl+R"}, {40150, "Ctrl+9"}, {40151, "Ctrl+0"}};
    // With the application-wide context a shortcut works while any window of the program is
    // active, so it also reaches the lobby from a table window.
    for (const auto& s : shortcuts) {
        Zevaz::scl::IMenuItem* item = bar.findItem(s.id);
        ASSERT_NE(item, nullptr) << s.id;
        EXPECT_EQ(item->action()->shortcut().toString().toStdString(), s.shortcut);
        EXPECT_EQ(item->action()->shortcutContext(), Qt::ApplicationShortcut);
    }
    // The roles matter on macOS, where Qt moves entries with the quit and about roles into the
    // application menu. Command 0 is the exit.
    EXPECT_EQ(bar.findItem(0)->action()->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.findItem(40149)->action()->menuRole(), QAction::AboutRole);
    EXPECT_FALSE(bar.findItem(40172)->action()->toolTip().isEmpty());
    // Not ready: nothing to log in to, and the account commands are off.
    EXPECT_FALSE(bar.findItem(40101)->isEnabled());
    EXPECT_FALSE(bar.findItem(40108)->isEnabled());
    EXPECT_FALSE(window.controls().buttonAt("/btn_login")->window().isVisible());
    EXPECT_TRUE(window.controls().buttonAt("/btn_logout")->window().isVisible());
    EXPECT_FALSE(window.controls().buttonAt("/btn_logout")->window().isEnabled())
        << "nobody to log out";
    // A rebuild builds the bar anew, not twice.
    window.rebuildLayout(false);
    EXPECT_EQ(bar.size(), 6);
    window.show(true);
    screenshot(window, "mainlobby_extended_menu_bar.png");
}

// The option boxes are criteria of the filter: the use-filter box follows whether the shown
// list's filter has one after each of their clicks.
// The cash tables' filter without a criterion of its own (the option boxes left as they are).
inline Zevaz::utils::TTFilterTables& tablesFilterWithoutCriteria() {
    // This is the one filter instance that the whole process shares, not a copy: what is emptied
    // here is what a lobby opened afterwards works with. The options for full and empty tables are
    // left alone, so a test that needs them off has to set them itself.
    Zevaz::utils::TTFilterTables& tables = *Zevaz::utils::TTFilterTables::tablesInstance();
    tables.gameTypes.clear();
    tables.maxPlayersSet.clear();
    tables.baseTimeouts.clear();
    tables.baseStake = 0;
    tables.potTypeAdvancedOption = 0;
    tables.hidePlayMoney = false;
    return tables;
}

TEST_F(MainLobbyExtendedTest, TheOptionBoxesSetTheUseBoxToWhetherTheFilterHasACriterion) {
    // Runs before open(), so that the window is built over the emptied filter.
    tablesFilterWithoutCriteria();
    TestExtended& window = open();
    Zevaz::scl::ICheckBox* use = window.controls().checkBoxAt("/chkusefilter");
    ASSERT_TRUE(use->window().isCreated());
    // Starts from an unticked box, so the first check can tell that clicking options off does not
    // tick it.
    use->setChecked(false, false);
    // Sets the box and then calls the window's handler by hand, in the order of a real click: the
    // handler finds the new state already in the box.
    const auto clickBox = [&window](const char* path, bool on) {
        Zevaz::scl::ICheckBox* box = window.controls().checkBoxAt(path);
        ASSERT_TRUE(box->window().isCreated()) << path;
        box->setChecked(on, false);
        window.onCheckBoxClicked(box);
    };
    // Both options are switched off first, whatever the window opened with. From here on the two
    // boxes are the only possible criteria.
    for (const char* path : {"/chkhidefull", "/chk-hide-empty"})
        clickBox(path, false);
    EXPECT_FALSE(use->isChecked());
    // Traced through: full alone is a criterion, then both are; after unticking full, empty still
    // counts, so the use box stays ticked; with both off it unticks.
    const struct {
        const char* path;
        bool on;
        bool used;
    } clicks[] = {{"/chkhidefull", true, true},
                  {"/chk-hide-empty", true, true},
                  {"/chkhidefull", false, true},
                  {"/chk-hide-empty", false, false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.path) + (c.on ? " ticked" : " unticked"));
        clickBox(c.path, c.on);
        EXPECT_EQ(use->isChecked(), c.used);
    }
}

// One rule with the main lobby: the use-filter box is open over the tables whether their filter
// has a criterion or not, since ticked without one it opens the dialog that makes the filter.
TEST_F(MainLobbyExtendedTest, TheUseBoxIsOpenOverTheListWithOrWithoutACriterion) {
    // Game types, stakes and the other criteria are emptied by the helper and the two option boxes
    // here, so isActive() is false when the first refresh runs.
    Zevaz::utils::TTFilterTables& tables = tablesFilterWithoutCriteria();
    tables.hideFull = false;
    tables.hideEmpty = false;
    TestExtended& window = open();
    ASSERT_FALSE(window.tabs().isTournamentsView());
    Zevaz::scl::IWindow& use = window.controls().checkBoxAt("/chkusefilter")->window();
    ASSERT_TRUE(use.isCreated());
    window.refresh();
    EXPECT_FALSE(tables.isActive());
    EXPECT_TRUE(use.isEnabled()) << "no criterion yet";
    // One game type is enough to make the filter active. The box was enabled before and must stay
    // enabled, so the criterion makes no difference to it.
    tables.gameTypes.insert('H');
    window.refresh();
    EXPECT_TRUE(use.isEnabled());
    // The filter outlives the window, so the added game type is taken out again.
    tables.gameTypes.clear();
}

// A click on any button of the lobby closes the gift panel's open popup first.
TEST_F(MainLobbyExtendedTest, AButtonClickClosesTheGiftPanelsPopup) {
    // A bare panel with just the two paths that identify it. It lets the lobby create and lay out
    // a gift panel without the real one's content.
    class GiftStandIn : public Zevaz::gui::CWidgetZevazPanel {
    public:
        explicit GiftStandIn(Zevaz::cc::CAppManager& manager)
            : CWidgetZevazPanel(manager.dataModel(), manager.notificationPump(), nullptr, false) {}
        CStringUtf8 getLayoutPath() const override { return "/gift_panel"; }
        CStringUtf8 getDialogType() const override { return "/gift_panel"; }
    };
    // The makers replace what the lobby would otherwise build itself: one hands it the panel, the
    // other records which panel was asked to close its popup. The window is made by hand instead
    // of through open(), because open() passes no makers.
    Zevaz::forms::CLobbyExtendedMakers makers;
    makers.giftPanel = [this]() -> Zevaz::gui::IZevazPanel* { return new GiftStandIn(manager); };
    std::vector<const Zevaz::gui::IZevazPanel*> closed;
    makers.closeGiftPopup = [&closed](Zevaz::gui::IZevazPanel& gift) { closed.push_back(&gift); };
    lobby = std::make_unique<TestExtended>(manager, &skin.loader(), std::move(makers));
    lobby->createTopLevel(nullptr);
    ASSERT_NE(lobby->giftPanel(), nullptr);
    ASSERT_TRUE(lobby->giftPanel()->panelForm().formWindow()->isCreated());
    // A real click, so the call has to come through the button's own signal path and not only
    // through the handler.
    lobby->tabs().gameTypeTabs().buttonAt(1)->click();
    EXPECT_EQ(closed.size(), 1u) << "a game-type tab";
    // The go-to button, shut without a selected row, as its handler hears it.
    lobby->onButtonClicked(lobby->controls().buttonAt("/btn_goto"));
    // Two entries, both the same panel: one close for each of the two clicks, with no doubled
    // call.
    EXPECT_EQ(closed, (std::vector<const Zevaz::gui::IZevazPanel*>{lobby->giftPanel(),
                                                                   lobby->giftPanel()}));
}

// A settings file of an earlier build, every saved tab under its key: each row's tab and the
// game-type tab come back as the player left them.
TEST_F(MainLobbyExtendedTest, TheTabsSavedByAnEarlierBuildAreRestored) {
    // Written after SetUp has removed the keys and before open(), which reads them. The values
    // differ from the defaults of a fresh window, for instance 10931 against 10932 for the pot
    // type and 10963 against 10960 for the stakes, so a tab that fell back to its default cannot
    // pass as restored.
    const vztest::COldSettingsFile old("LobbyEx",
                                       "[LobbyEx]\n"
                                       "PotType=10931\n"
                                       "ScheduledType=10971\n"
                                       "SnGType=10978\n"
                                       "SpecialTournType=10982\n"
                                       "Stakes=10963\n"
                                       "CashGamesType=10993\n"
                                       "GameType=10827\n");
    ASSERT_TRUE(old.written());
    ASSERT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/SnGType", 0), 10978) << "the file is read";
    TestExtended& window = open();
    vztest::expectCheckedTabs({
        {"pot", window.tabs().potTypeGroup(), 10931},
        {"scheduled", window.tabs().scheduledTypeGroup(), 10971},
        {"sit-and-go", window.tabs().sngTypeGroup(), 10978},
        {"special", window.tabs().specialTournTypeGroup(), 10982},
        {"stakes", window.tabs().stakesGroup(), 10963},
        {"cash games", window.tabs().cashGamesTypeGroup(), 10993},
        {"game type", window.tabs().gameTypeTabs(), 10827},
    });
}

TEST_F(MainLobbyExtendedTest, ARebuildKeepsTheGroupsThePlayMoneyAndTheTab) {
    // The same number is stored under two keys. For the stakes it names one of the group's tabs
    // and is taken; the pot group has no tab with that id and falls back to its default, 10932.
    Zevaz::cc::CAppSettings().setInt("LobbyEx/Stakes", 10962);
    Zevaz::cc::CAppSettings().setInt("LobbyEx/PotType", 10962);  // a stakes id: ignored
    TestExtended& window = open();
    EXPECT_EQ(window.tabs().stakesGroup().checkedId(), 10962);
    EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), 10932);
    // A click stores its id at once. The following clicks change one tab in each of the remaining
    // rows, so the rebuild has a choice to keep in all of them.
    window.controls().buttonAt("/pot_type_tabs/unlimited")->click();
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/PotType", 0), 10931);
    window.controls().buttonAt("/scheduled_type_tabs/freeroll")->click();
    window.controls().buttonAt("/sng_type_tabs/heads_up")->click();
    window.controls().buttonAt("/special_tourn_type_tabs/pro_duel")->click();
    window.controls().buttonAt("/stakes_tabs/micro")->click();
    window.controls().buttonAt("/btn_play_money")->setChecked(true);
    // Moves to the tournaments view, so that the rebuild happens while the pot, stakes and
    // cash-games rows are hidden and their choices have to survive unseen.
    tabOfKey(33)->click();
    EXPECT_TRUE(window.tabs().isTournamentsView());
    // A setting changed meanwhile is not read model.
    Zevaz::cc::CAppSettings().setInt("LobbyEx/Stakes", 10961);
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), 10931);
    EXPECT_EQ(window.tabs().scheduledTypeGroup().checkedId(), 10971);
    EXPECT_EQ(window.tabs().sngTypeGroup().checkedId(), 10978);
    EXPECT_EQ(window.tabs().specialTournTypeGroup().checkedId(), 10982);
    EXPECT_EQ(window.tabs().stakesGroup().checkedId(), 10964);
    // The play-money button is hidden in this view but stays checked, and the labels below follow
    // the checked state, not the visibility.
    EXPECT_TRUE(window.controls().buttonAt("/btn_play_money")->isChecked());
    EXPECT_FALSE(window.controls().buttonAt("/btn_play_money")->window().isVisible());
    // The rebuilt tab rows show only for their view.
    EXPECT_TRUE(window.controls().buttonAt("/scheduled_type_tabs/all")->window().isVisible());
    EXPECT_FALSE(window.controls().buttonAt("/pot_type_tabs/all")->window().isVisible());
    EXPECT_FALSE(window.controls().buttonAt("/cash_games_type_tabs/holdem")->window().isVisible());
    EXPECT_TRUE(window.controls().staticAt("/st_play_money_on")->window().isVisible());
    EXPECT_FALSE(window.controls().staticAt("/st_real_money_on")->window().isVisible());
    EXPECT_EQ(window.tabs().gameTypeTabs().checkedId(), 10844);
}

TEST_F(MainLobbyExtendedTest, ABarWhoseNodeGoesIsDeletedAndComesBackNew) {
    TestExtended& window = open();
    ASSERT_NE(window.tabs().tabBars().at(4), nullptr);
    vztest::SkinFixture noOmaha;
    loadExtendedSkin(noOmaha, without("gtype-tab-bar-omaha"));
    // Switching the skin alone changes nothing yet; the rebuild lays the window out from the new
    // loader.
    window.useSkin(&noOmaha.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty());
    // The entry remains in the map with a null value, as in a window that was not created yet, so
    // code that looks up a bar by its key does not meet an exception.
    ASSERT_EQ(window.tabs().tabBars().count(4), 1u);
    EXPECT_EQ(window.tabs().tabBars().at(4), nullptr) << "a null entry";
    // The row's section holds the tabs themselves, no dangling bar.
    for (const auto& section : window.tabs().layoutSections().groups())
        for (const auto& item : section.items())
            EXPECT_NE(item.control(), nullptr);
    EXPECT_TRUE(tabOfKey(5)->window().isCreated());
    // Goes back to the fixture's skin, which has the node again, before the local one ends with
    // the test. The tab that stood without a bar in between has to move back onto the bar's
    // collapsed page.
    window.useSkin(&skin.loader());
    window.rebuildLayout(false);
    ASSERT_NE(window.tabs().tabBars().at(4), nullptr) << "a new bar";
    EXPECT_TRUE(window.tabs().tabBars().at(4)->isOnCollapsedPage(&tabOfKey(5)->control()));
}

TEST_F(MainLobbyExtendedTest, TheRegisterButtonFollowsStateTypeAndLateRegistration) {
    TestExtended& window = open();
    // Texts are put in by hand so that there is something for the switch of views to empty; labels
    // that were empty already would prove nothing.
    window.controls().staticAt("/lbltablename")->window().setText("Table 7");
    window.controls().staticAt("/comment")->window().setText("note");
    tabOfKey(33)->click();
    ASSERT_TRUE(window.tabs().isTournamentsView());
    // The switch from a cash view empties the old view's texts and restarts the list timer.
    EXPECT_EQ(text(window.controls().staticAt("/lbltablename")->window()), "");
    EXPECT_EQ(text(window.controls().staticAt("/comment")->window()), "");
    EXPECT_EQ(window.selectedTournamentId(), 0u);
    EXPECT_TRUE(window.lists().refreshPending());
    // The list timer has to exist again after the switch, since the tournaments list is refreshed
    // at another interval than the tables.
    ASSERT_NE(window.findTimer(CMainLobbyExtended::kListsTimerId), nullptr);
    EXPECT_TRUE(window.filters().nameFilter().window().isVisible());
    EXPECT_TRUE(window.controls().checkBoxAt("/chkshowreg")->window().isVisible());
    EXPECT_FALSE(window.controls().checkBoxAt("/chkhidefull")->window().isVisible());
    EXPECT_FALSE(window.controls().gridAt("/game-table-info-grid")->isVisible());
    EXPECT_FALSE(window.controls().staticAt("/st_prize_pool_caption")->window().isVisible())
        << "no tournament selected yet";
    // The scheduled row's sit-and-go tab makes it a sit-and-go view too.
    window.controls().buttonAt("/scheduled_type_tabs/sit_and_go")->click();
    EXPECT_TRUE(window.tabs().isSitAndGoView());
    EXPECT_TRUE(window.tabs().isTournamentsView());
    EXPECT_EQ(window.currentGrid(), window.controls().gridAt("/sitandgo-grid"));
    window.controls().buttonAt("/scheduled_type_tabs/all")->click();
    EXPECT_FALSE(window.tabs().isSitAndGoView());
    // The rule the cases pin down: in state 'G' both types can register; in 'S' only type 'S'; in
    // 'R' only type 'S' and only when there is both a late limit and the flag 0x200, so 30 without
    // the flag or the flag with 0 is refused; in 'F' nobody can.
    const struct {
        std::int32_t state;
        std::int32_t type;
        std::uint32_t lateLimit;
        std::uint32_t flags;
        bool possible;
    } cases[] = {
        {'G', 'S', 0, 0, true},   {'G', 'G', 0, 0, true},       {'S', 'S', 0, 0, true},
        {'S', 'G', 0, 0, false},  {'R', 'S', 30, 0x200, true},  {'R', 'S', 0, 0x200, false},
        {'R', 'S', 30, 0, false}, {'R', 'G', 30, 0x200, false}, {'F', 'S', 0, 0, false},
    };
    // A registration waits for the room's configuration, as in the main lobby.
    manager.dataModel()->setConfigured(true);
    // Every case reuses the id 501, so each record replaces the one before it in the store. The
    // tournament is then selected anew and the window refreshed, because the button's state is
    // worked out during the refresh.
    for (const auto& c : cases) {
        Zevaz::CTournamentInfoEx t;
        t.id = 501;
        t.state = c.state;
        t.TT = c.type;
        t.lateRegistrationTimeLimit = c.lateLimit;
        t.tournamentFlags = c.flags;
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
        window.details().select(t.id);
        window.refresh();
        EXPECT_TRUE(window.controls().staticAt("/st_prize_pool_caption")->window().isVisible());
        Zevaz::scl::IWindow& reg =
            window.controls().buttonAt("/btn_register_for_tournament")->window();
        EXPECT_TRUE(reg.isVisible());
        // The button stays visible in all cases and only its enabled state changes. The casts
        // print the state and the type as letters instead of numbers.
        EXPECT_EQ(reg.isEnabled(), c.possible)
            << char(c.state) << " " << char(c.type) << " " << c.lateLimit << " " << c.flags;
        EXPECT_FALSE(
            window.controls().buttonAt("/btn_unregister_from_tournament")->window().isVisible());
        EXPECT_FALSE(window.controls().buttonAt("/btn_waitlist")->window().isVisible());
    }
    // The last case was one that refuses registration anyway, so this check holds only together
    // with the cases above: without the configuration the button stays shut.
    manager.dataModel()->setConfigured(false);
    window.refresh();
    EXPECT_FALSE(window.controls().buttonAt("/btn_register_for_tournament")->window().isEnabled())
        << "before the room's configuration";
    manager.dataModel()->setConfigured(true);
    // No tournament selected: nothing to register for.
    window.details().select(0);
    window.refresh();
    EXPECT_FALSE(window.controls().buttonAt("/btn_register_for_tournament")->window().isEnabled());
    screenshot(window, "mainlobby_extended_tournaments.png");
}

TEST_F(MainLobbyExtendedTest, GrantedTicketsGoByAmountThenByExpiry) {
    const auto ticket = [](std::int64_t amount, const char* date) {
        Zevaz::CGrantTicketInfo t;
        t.amount = amount;
        t.expirationDate = date;
        return t;
    };
    // A smaller amount wins whatever the dates say, and -5 sorts before 3 as a signed number. With
    // equal amounts the date decides; in this zero-padded form the order of the text is the order
    // of time, and an empty date comes first. Two equal tickets give false both ways, as a sort
    // requires of its comparison.
    const struct {
        Zevaz::CGrantTicketInfo a, b;
        bool less;
    } cases[] = {
        {ticket(100, "2027-02-01 00:00:00"), ticket(200, "2020-01-01 00:00:00"), true},
        {ticket(-5, "2027-02-01 00:00:00"), ticket(3, "2020-01-01 00:00:00"), true},
        {ticket(100, "2027-01-31 23:59:59"), ticket(100, "2027-02-01 00:00:00"), true},
        {ticket(100, "2027-02-01 00:00:00"), ticket(100, "2027-01-31 23:59:59"), false},
        {ticket(100, ""), ticket(100, "2027-01-31 23:59:59"), true},
        {ticket(100, "2027-01-31 23:59:59"), ticket(100, ""), false},
        {ticket(100, "2027-01-31 23:59:59"), ticket(100, "2027-01-31 23:59:59"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::forms::grantTicketLess(c.a, c.b), c.less)
            << c.a.amount << " " << c.a.expirationDate.c_str() << " / " << c.b.amount << " "
            << c.b.expirationDate.c_str();
}

TEST_F(MainLobbyExtendedTest, ClosingIsCheckedOnceAndABusyManagerRefusesIt) {
    TestExtended& window = open();
    // The recorded question is answered with No. The refusal must leave the closing flag down, or
    // the next attempt would close without asking.
    window.answer = 0;  // "No"
    EXPECT_FALSE(window.canClose(0));
    EXPECT_EQ(window.boxes.size(), 1u) << "the close question";
    EXPECT_FALSE(window.account().closingFlag());
    EXPECT_TRUE(window.canClose(-1)) << "a negative result always closes";
    // The counter refers to this local variable, so the test can change the load between calls; it
    // is taken out of the window before the variable ends.
    int busy = 1;
    window.account().setBusyCounter([&busy] { return busy; });
    // While the manager is busy the close is refused without a question but remembered in the
    // closing flag. That is why the next attempt, with busy at 0, goes through without asking, and
    // only then is the flag lowered.
    EXPECT_FALSE(window.canClose(0));
    EXPECT_TRUE(window.account().closingFlag());
    EXPECT_EQ(window.boxes.size(), 1u) << "no question while busy";
    busy = 0;
    EXPECT_TRUE(window.canClose(0)) << "already closing: no question";
    EXPECT_EQ(window.boxes.size(), 1u);
    EXPECT_FALSE(window.account().closingFlag()) << "the exit went through";
    window.account().setBusyCounter(nullptr);

    // A table still asking whether to leave it holds the exit; its last Yes closes the lobby.
    Zevaz::forms::CTableLeaving& leaving = Zevaz::forms::tableLeaving();
    ASSERT_TRUE(leaving.closeMainWindow) << "the lobby takes the tables' hand-off";
    // One table is still waiting for its answer. The close is refused like that of a busy manager:
    // the flag goes up and the count of boxes stays at 1.
    leaving.openQuestions = 1;
    EXPECT_FALSE(window.canClose(0));
    EXPECT_TRUE(window.account().closingFlag());
    EXPECT_EQ(window.boxes.size(), 1u) << "no question while a table asks";
    leaving.openQuestions = 0;
    leaving.exitRequested = false;

    // A registration in a registering tournament asks the unregister question instead.
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The login state is set directly in the model; there is no room in this fixture to log in to.
    model.session().loggedIn = true;
    model.account().setPlayerId(4242);
    // The question needs both halves: the listed tournament with its state 'G', and the
    // registration of the current player under the same id.
    Zevaz::CTournamentInfo registering;
    registering.id = 77;
    registering.state = 'G';
    registering.playerRegistered = true;
    model.tournamentsStore().applyListedTournament(registering);
    model.tournamentsStore().addRegisteredTournament(model.currentPlayerId(), 77);
    window.account().setBusyCounter(nullptr);
    // The first argument decides the mode that is asked: true gives 1 and the later call with
    // false gives 0. With the prepared answer No the close is refused; with Yes it goes through,
    // and the ordinary close question is not asked on top.
    EXPECT_FALSE(window.account().confirmClose(true, false));
    EXPECT_EQ(windows.leaveQuestions, std::vector<std::int32_t>{1});
    windows.leaveAnswer = true;
    EXPECT_TRUE(window.account().confirmClose(false, true));
    EXPECT_EQ(windows.leaveQuestions, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(window.boxes.size(), 1u) << "no close question besides";
    // A running tournament asks nothing of the kind.
    model.tournamentsStore().setState(77, 'R');
    EXPECT_TRUE(window.account().confirmClose(false, false));
    EXPECT_EQ(windows.leaveQuestions.size(), 2u);
    model.session().loggedIn = false;
}

TEST_F(MainLobbyExtendedTest, StatusBarPanesComeOnlyWithTheirNode) {
    TestExtended& window = open();
    ASSERT_TRUE(window.statusBar().isCreated());
    EXPECT_EQ(window.statusBar().paneNames(),
              (std::vector<CStringUtf8>{"lobbyserver", "gameserver"}));
    const std::vector<CStringUtf8> captions = window.statusBar().paneCaptions();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "Lobby server:");
    EXPECT_GT(window.barsHeight(), 0);
    // The first window goes before the second skin is made, so only one lobby stands over the
    // manager at a time.
    lobby.reset();
    vztest::SkinFixture bare;
    loadExtendedSkin(bare, without("statusbar"));
    TestExtended& plain = open(&bare.loader());
    EXPECT_TRUE(plain.boxes.empty());
    EXPECT_FALSE(plain.statusBar().isCreated());
    // Without the node there is no bar to hold the panes, so the list of names is empty as well; a
    // caller cannot count on the two panes being there.
    EXPECT_TRUE(plain.statusBar().paneNames().empty());
}

}  // namespace vztest::mainlobbyextended

namespace vztest::mainlobbyextended {

using vztest::CTestRoom;
namespace keys = Zevaz::keys;

// The window over a data model configured by the test room; the room answers a login only
// when asked to and never answers a logout.
class MainLobbyExtendedRoomTest : public ::testing::Test {
protected:
    // The login handler is in place and the saved tabs are gone before the application starts. The
    // window is made last, after the room's configuration has arrived, so it opens in the ready
    // state with a guest.
    void SetUp() override {
        vztest::configureAtClientVersion(room);
        room.setHandler(Zevaz::cdm::mtLogin, [this](CTestRoom& r, CTestRoom::Session session,
                                                    const Zevaz::CMessage& login) {
            // With answerLogin false the login is swallowed, which keeps the request pending for
            // as long as a test needs to look at it.
            if (answerLogin)
                vztest::acceptLogin(r, session, login);
        });
        for (const char* key : kSettings)
            Zevaz::cc::CAppSettings().remove(key);
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        loadExtendedSkin(skin);
        lobby = std::make_unique<TestExtended>(manager, &skin.loader());
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    // Windows and manager go first and the room last, so a window being closed can still talk to
    // the room.
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
        room.stop();  // handlers of derived fixtures reach members that go first
    }
    // The condition is never true, so events are handled for the whole time limit. It gives late
    // notifications a chance to arrive before the window is refreshed and looked at.
    void settle() {
        vztest::processUntil([] { return false; }, 100);
        lobby->refresh();
    }

    vztest::CSavedLobbyFilters savedFilters;
    // Written by the test and read in the room's handler; it is atomic so that the two may run on
    // different threads.
    std::atomic<bool> answerLogin{true};
    // Declared before the installation, which is set up with the room's port; the manager in turn
    // needs the installation's folders.
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    Windows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    vztest::SkinFixture skin;
    std::unique_ptr<TestExtended> lobby;
};

TEST_F(MainLobbyExtendedRoomTest, RefreshFollowsTheLoginStateAndThePendingRequests) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::scl::CWidgetMenu& bar = lobby->menuBar();
    Zevaz::scl::IWindow& login = lobby->controls().buttonAt("/btn_login")->window();
    Zevaz::scl::IWindow& logout = lobby->controls().buttonAt("/btn_logout")->window();
    // The fields follow the order of the checks in the lambda below, since the rows are given
    // without names.
    struct Expect {
        bool loginItem, logoutItem, loginShown, loginEnabled, logoutShown, logoutEnabled, account,
            authorisedOnly;
    };
    // Settles first, so every state is judged after its notifications have been handled and the
    // window refreshed.
    const auto check = [&](const char* state, const Expect& e) {
        settle();
        EXPECT_EQ(bar.findItem(40101)->isEnabled(), e.loginItem) << state;
        EXPECT_EQ(bar.findItem(40111)->isEnabled(), e.logoutItem) << state;
        EXPECT_EQ(login.isVisible(), e.loginShown) << state;
        EXPECT_EQ(login.isEnabled(), e.loginEnabled) << state;
        EXPECT_EQ(logout.isVisible(), e.logoutShown) << state;
        EXPECT_EQ(logout.isEnabled(), e.logoutEnabled) << state;
        EXPECT_EQ(bar.findItem(40108)->isEnabled(), e.account) << state;
        // The daily reset is no command of the bar: its rule finds nothing to change.
        EXPECT_EQ(bar.findItem(40178), nullptr) << state;
        EXPECT_EQ(bar.findItem(40172)->isEnabled(), e.authorisedOnly) << state;
        EXPECT_TRUE(bar.findItem(40105)->isEnabled()) << state << ": ready";
    };
    // A guest can log in and sees only the login button; the logout button is hidden and the
    // account commands are off.
    check("guest", {true, false, true, true, false, false, false, false});
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    check("authorised", {false, true, false, false, true, true, true, true});
    EXPECT_NE(text(*lobby).find("alice"), std::string::npos) << text(*lobby);
    screenshot(*lobby, "mainlobby_extended_logged_in.png");
    // The room does not answer a logout, so the pending state holds while it is examined: neither
    // login nor logout can be started, the logout button stays visible but disabled, and the
    // account commands remain on, since the player is still logged in.
    model.sessionRequests().requestLogout(manager.requester());
    ASSERT_TRUE(
        vztest::processUntil([&] { return model.pendingRequests().isRequestPending(5, 0); }));
    check("authorised, logout pending", {false, false, false, false, true, false, true, true});
}

// The logout button asks the logout question first; No keeps the player logged in, Yes logs
// him out.
TEST_F(MainLobbyExtendedRoomTest, TheLogoutButtonAsksFirst) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    settle();
    // A logout may be pending under either of two second values, so both are asked.
    const auto loggingOut = [&] {
        return model.pendingRequests().isRequestPending(5, 0) ||
               model.pendingRequests().isRequestPending(5, 1);
    };
    // No comes first, because the Yes of the second round ends the login that both rounds need.
    for (const bool yes : {false, true}) {
        lobby->controls().buttonAt("/btn_logout")->click();
        EXPECT_FALSE(loggingOut()) << "nothing before the answer";
        QString asked;
        // The box does not have to be open yet when the click returns. The helper gives an empty
        // text while it finds no such box, so it is called again until it has answered one.
        EXPECT_TRUE(vztest::processUntil([&] {
            asked = vztest::answerShownBox("Do you want to log out?", yes ? "Yes" : "No");
            return !asked.isEmpty();
        })) << yes;
        EXPECT_EQ(loggingOut(), yes);
    }
}

TEST_F(MainLobbyExtendedRoomTest, APendingLoginDisablesBothLoginControls) {
    // Must be set before the request goes out, otherwise the room could accept the login before
    // the pending state is seen.
    answerLogin = false;
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(
        vztest::processUntil([&] { return model.pendingRequests().isRequestPending(4, 0); }));
    settle();
    // The command and the button are both disabled, so a second login cannot be sent. The player
    // still counts as a guest: the login button keeps its place and the logout button stays
    // hidden.
    EXPECT_FALSE(lobby->menuBar().findItem(40101)->isEnabled());
    EXPECT_TRUE(lobby->controls().buttonAt("/btn_login")->window().isVisible());
    EXPECT_FALSE(lobby->controls().buttonAt("/btn_login")->window().isEnabled());
    EXPECT_FALSE(lobby->controls().buttonAt("/btn_logout")->window().isVisible());
}

}  // namespace vztest::mainlobbyextended

// ---- the window's actions: commands, notifications, timers, registration ----

namespace vztest::mainlobbyextended {

// The widths the grid keeps and the widths its header shows.
std::vector<int> columnWidths(Zevaz::scl::CGrid& grid) {
    // Two numbers for each column: the grid's own at the even position 2i and the header's at 2i +
    // 1, with -1 when the control is no table view. A rebuild that resets only one of the two is
    // noticed this way.
    std::vector<int> widths;
    auto* view = qobject_cast<QTableView*>(grid.qtObject());
    for (int i = 0; i < grid.columnCount(); ++i) {
        widths.push_back(grid.columnWidthAt(i));
        widths.push_back(view ? view->horizontalHeader()->sectionSize(i) : -1);
    }
    return widths;
}

TEST_F(MainLobbyExtendedTest, ARebuildKeepsTheWindowSizeAndTheColumnWidths) {
    TestExtended& window = open();
    window.show(true);
    // Lets the size requested by showing the window take effect before anything is measured.
    QCoreApplication::processEvents();
    // The menu bar stands above the whole picture; the status bar closes the window.
    const int menu = window.menuBar().menuWidget()->height();
    ASSERT_GT(menu, 0);
    // The skin's picture is 720 high and the menu is added on top, so every skin position moves
    // down by it. With a menu of 22 the client height is 742, the status bar stands at 718 and the
    // login button at 30. The status bar takes the last 24 of the picture, from 696 to 720.
    const Zevaz::scl::CPosition client = window.getClientRect();
    EXPECT_EQ(client.h, 720 + menu);
    EXPECT_EQ(window.statusBar().getFrameRect().y, 696 + menu);
    EXPECT_EQ(window.controls().buttonAt("/btn_login")->window().getFrameRect().y, 8 + menu);
    const Zevaz::scl::CPosition frame = window.getFrameRect();
    std::map<std::string, std::vector<int>> widths;
    for (const char* path : {"/game-tables-grid", "/tournaments-grid", "/game-table-info-grid"})
        widths[path] = columnWidths(*window.controls().gridAt(path));
    // Odd positions hold the header's widths, so 3, 5 and 7 are those of the columns 1, 2 and 3.
    // The last one gets what the others leave: 296 - 24 - 108 - 84 = 80.
    EXPECT_EQ(widths["/game-table-info-grid"][3], 108) << "the header shows the skin's width";
    EXPECT_EQ(widths["/game-table-info-grid"][5], 84) << "also while the grid has no rows";
    EXPECT_EQ(widths["/game-table-info-grid"][7], 296 - 24 - 108 - 84) << "the last fills";
    // Plain rebuilds and one with the scaling, as a skin change runs it.
    for (const bool scaling : {false, false, true}) {
        window.rebuildLayout(scaling);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.getFrameRect().h, frame.h) << scaling;
        EXPECT_EQ(window.getFrameRect().w, frame.w) << scaling;
        EXPECT_EQ(window.getClientRect().h, client.h) << scaling;
        EXPECT_EQ(window.statusBar().getFrameRect().y, 696 + menu) << scaling;
        EXPECT_EQ(window.controls().buttonAt("/btn_login")->window().getFrameRect().y, 8 + menu);
        for (const auto& [path, list] : widths) {
            const std::vector<int> now = columnWidths(*window.controls().gridAt(path.c_str()));
            EXPECT_EQ(now, list) << path << " " << scaling;
        }
    }
}

}  // namespace vztest::mainlobbyextended

namespace vztest::mainlobbyextended {

// The lobby's connection pane as it reads.
std::string paneText(CMainLobbyExtended& window, const char* pane) {
    // A pane that is hidden or absent has no label. The text "(none)" keeps that case apart from a
    // pane whose text is empty.
    QLabel* label = window.statusBar().paneTextLabel(pane);
    return label ? label->text().toStdString() : std::string("(none)");
}

TEST_F(MainLobbyExtendedTest, TheLobbyPaneFollowsTheServerStates) {
    TestExtended& window = open();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::CServerInfo lobbyServer;
    // The server gets an id and an address, and the states below are set through that same
    // address.
    lobbyServer.id = 1;
    const Zevaz::cdm::CServerAddress address{"127.0.0.1", 1};
    model.serverInfos().update(lobbyServer, "lobby", address);
    // Several states read the same to the player: 1, 5 and 6 all say Disconnected. For 2 and 7 the
    // pane is left as it was, so in both cases it still shows the Disconnected of the state
    // before.
    const struct {
        std::int32_t state;
        const char* text;  // null: the pane keeps what it showed
    } cases[] = {
        {0, "Lobby server: Inactive"},
        {1, "Lobby server: Disconnected"},
        {2, nullptr},
        {3, "Lobby server: Connecting"},
        {4, "Lobby server: Connected"},
        {5, "Lobby server: Disconnected"},
        {6, "Lobby server: Disconnected"},
        {7, nullptr},
    };
    for (const auto& c : cases) {
        // Taken before the state changes, as the expected text for the rows that keep what the
        // pane showed.
        const std::string before = paneText(window, "lobbyserver");
        model.serverInfos().setConnectionState(address, c.state);
        // Setting the state does not itself repaint the pane; the window hears of it through this
        // notification, whose tag names the lobby server.
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntConnecting);
        n->setTag("lobby");
        window.onNotification(n.get());
        EXPECT_EQ(paneText(window, "lobbyserver"), c.text ? c.text : before) << c.state;
    }
    // A game-server problem in a tournaments view shows no box; the game pane hides there.
    tabOfKey(33)->click();
    ASSERT_TRUE(window.tabs().isTournamentsView());
    // The message carries markup in its text and the game type 'H' in its values. The same object
    // is delivered twice, once in each kind of view.
    auto problem = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntGameServerProblem);
    problem->setTag("Server <b>down</b>");
    problem->setValues({'H'});
    window.onNotification(problem.get());
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
    EXPECT_EQ(window.statusBar().paneTextLabel("gameserver"), nullptr) << "hidden";
    // In a cash-games view without a connected game server the problem is told, as plain text.
    tabOfKey(3)->click();
    EXPECT_FALSE(window.tabs().isTournamentsView());
    window.onNotification(problem.get());
    EXPECT_TRUE(vztest::openMessageBoxes().empty())
        << "no application server: the hold'em view says nothing";
}

TEST_F(MainLobbyExtendedTest, LostServersEmptyOnlyTheListsThatHangOnThem) {
    TestExtended& window = open();
    ASSERT_FALSE(window.tabs().isTournamentsView());
    // Fills the list directly, past the room. The rows are positions in items, so both have to be
    // set together.
    const auto fill = [&window] {
        window.lists().tablesList().items = {
            vztest::makeTable(1, "One", 2),
            vztest::makeTable(2, "Two", 3, [](Zevaz::CTableInfo& t) { t.GT = 'O'; })};
        window.lists().tablesList().rows = {0, 1};
    };
    // The tag tells which kind of server was lost and the values tell the game types it served.
    const auto lost = [&window](const char* tag, std::vector<std::int32_t> types) {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntDisconnected);
        n.setTag(tag);
        n.setValues(std::move(types));
        window.onNotification(&n);
    };
    // The lobby server: the statistics stop and the counters clear; the tables stay.
    fill();
    window.setTimer(CMainLobbyExtended::kStatsTimerId, 30000, false);
    window.controls().staticAt("/lbltables")->window().setText("Tables: 12");
    lost("lobby", {});
    EXPECT_EQ(window.findTimer(CMainLobbyExtended::kStatsTimerId), nullptr);
    EXPECT_EQ(text(window.controls().staticAt("/lbltables")->window()), "Tables: ");
    EXPECT_EQ(window.lists().tablesList().items.size(), 2u);
    EXPECT_TRUE(window.lists().refreshPending());
    // A game server of another game type leaves the hold'em list alone; its own empties it.
    lost("game", {'S'});
    EXPECT_EQ(window.lists().tablesList().items.size(), 2u);
    lost("game", {'H'});
    EXPECT_TRUE(window.lists().tablesList().items.empty());
    EXPECT_FALSE(window.lists().refreshPending());
    EXPECT_EQ(window.findTimer(CMainLobbyExtended::kListsTimerId), nullptr);
}

TEST_F(MainLobbyExtendedTest, AServerTextReplacesTheMessagePanelOnlyWhenShown) {
    TestExtended& window = open();
    std::vector<std::pair<std::string, int>> made;
    bool skinHasPanel = true;
    // The maker records each call with its text and number and can play a skin without the panel
    // by returning null.
    window.roomNotices().setTextMessagePanelMaker([&](Zevaz::gui::IZevazDialog& owner,
                                                      const CStringUtf8& text,
                                                      int number) -> Zevaz::gui::IZevazPanel* {
        made.emplace_back(text.c_str(), number);
        if (!skinHasPanel)
            return nullptr;
        return new Zevaz::forms::CInfoPanel(owner.dataModel(), owner.pump(), nullptr,
                                            "/play_money_info_panel", "", "", {}, false);
    });
    // The flags travel in the integer parameter and the text in the tag. The bit 0x10000 says that
    // the text is to be shown, and the lower part goes to the maker: 0x10000 | 30 arrives there as
    // 30.
    const auto message = [&window](std::int32_t flags, const char* text) {
        Zevaz::cdm::CNotification n(72);
        n.setIntParam(flags);
        n.setTag(text);
        window.onNotification(&n);
    };
    message(0x10000 | 30, "Maintenance at noon");
    ASSERT_NE(window.roomNotices().messagePanel().get(), nullptr);
    EXPECT_EQ(made, (std::vector<std::pair<std::string, int>>{{"Maintenance at noon", 30}}));
    // The same 30 without the bit does not reach the maker, so the count of calls stays at 1 and
    // the panel of the first message stays up.
    message(30, "Not for show");
    EXPECT_NE(window.roomNotices().messagePanel().get(), nullptr)
        << "without the bit nothing changes";
    EXPECT_EQ(made.size(), 1u);
    // The message is to be shown, but no panel can be made for it. The old panel still goes, since
    // its text is out of date by now.
    skinHasPanel = false;
    message(0x10000, "Gone");
    EXPECT_EQ(window.roomNotices().messagePanel().get(), nullptr)
        << "the old one removed, none made";
}

TEST_F(MainLobbyExtendedTest, TheLoginShowsTheUserPanelAndTheLogoutHidesIt) {
    TestExtended& window = open();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::scl::IWindow* panel = window.userInfoPanel()->panelForm().formWindow();
    ASSERT_TRUE(panel->isCreated());
    // The window does not watch the session's fields; this notification is what makes it look at
    // the login state again.
    const auto changed = [&window] {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntAuthorizationStateUpdated);
        window.onNotification(&n);
    };
    model.session().loggedIn = true;
    // The panel is hidden by hand first, so that it is the notification that brings it back.
    panel->show(false);
    changed();
    EXPECT_FALSE(panel->isHidden());
    model.session().loggedIn = false;
    changed();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(MainLobbyExtendedTest, ReadinessPromptsTheLoginOncePerRun) {
    // The prompt is the program's: a main window that heard the news first took it.
    bool& prompted = manager.mainWindowFlags().firstReadyLoginDone;
    prompted = true;
    TestExtended& first = open();
    manager.dataModel()->session().loggedIn = false;
    const auto ready = [](TestExtended& window) {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntReady);
        window.onNotification(&n);
    };
    // With the flag already up, the ready notice opens no login dialog. The wait afterwards gives
    // a delayed prompt the time to appear.
    ready(first);
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(windows.loginDialogs, 0) << "another window prompted already";

    // Now two windows stand over one manager and three notices are delivered, two of them to the
    // same window. One dialog in all shows that the flag is shared between the windows and raised
    // by the first notice.
    prompted = false;
    TestExtended second(manager, &skin.loader());
    second.createTopLevel(nullptr);
    for (TestExtended* window : {&first, &second, &first})
        ready(*window);
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(prompted);
}

TEST_F(MainLobbyExtendedTest, TheClockShowsTheServersTime) {
    TestExtended& window = open();
    // The server's clock runs an hour ahead of the computer's.
    manager.dataModel()->setServerTimeOffset(-3600);
    // Calls the timer's handler directly instead of waiting for it to fire.
    window.onTimer(window.findTimer(CMainLobbyExtended::kClockTimerId));
    const std::string shown = text(window.controls().staticAt("/lbltime")->window());
    // Taken after the clock was drawn, so the minute may have turned in between; the text of the
    // minute before is accepted too. The offset is put back at the end.
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    const std::string expected = later.toString("HH:mm").toStdString();
    const std::string previous = later.addSecs(-60).toString("HH:mm").toStdString();
    EXPECT_TRUE(shown.find(expected) != std::string::npos ||
                shown.find(previous) != std::string::npos)
        << shown << " / " << expected;
    manager.dataModel()->setServerTimeOffset(0);
}

TEST_F(MainLobbyExtendedTest, OptionCommandsStoreTheirKeysAndSetTheOptions) {
    TestExtended& window = open();
    Zevaz::scl::CWidgetMenu& bar = window.menuBar();
    // A null key marks an option the window does not store itself; a null value marks one that
    // cannot be read back here, so only the storing is checked for it.
    const struct {
        int id;
        const char* key;  // null: the window stores nothing itself
        std::function<bool()> value;
    } cases[] = {
        {40103, "Animation", [&] { return manager.gameOptions().option(Zevaz::gui::goAnimation); }},
        {40113, "MuckLosingHand",
         [&] { return manager.gameOptions().option(Zevaz::gui::goMuckLosingHand); }},
        {40179, "DontConfirmFold",
         [&] { return manager.gameOptions().option(Zevaz::gui::goDontConfirmFold); }},
        {40209, "AutoPostAnte",
         [&] { return manager.gameOptions().option(Zevaz::gui::goAutoPostAnte); }},
        {40194, nullptr, [&] { return manager.gameOptions().isConsiderReRegisterInSpin(); }},
        {40176, nullptr,
         [&] { return manager.gameOptions().chineseLeavedCardsDisplayOption() == 1; }},
        {40175, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Both directions are tried and the key is removed before each, so the check does not lean
        // on what was stored earlier. Reading with the default !on makes an unstored key come out
        // as the wrong value.
        for (const bool on : {true, false}) {
            Zevaz::cc::CAppSettings().remove(c.key ? c.key : "ConvertTableFundsToBB");
            window.commands().applyGameOption(c.id, on);
            if (c.key) {
                EXPECT_EQ(Zevaz::cc::CAppSettings().getBool(c.key, !on), on) << c.id;
            } else {
                EXPECT_FALSE(Zevaz::cc::CAppSettings().contains("ConvertTableFundsToBB")) << c.id;
            }
            if (c.value) {
                EXPECT_EQ(c.value(), on) << c.id << " " << on;
            }
        }
    }
    // The bounty notices: the item shows them enabled while "BountyMsgBox" is false.
    Zevaz::cc::CAppSettings().setBool("BountyMsgBox", false);
    window.onMenuCommand(&bar, nullptr, 40183);
    EXPECT_TRUE(Zevaz::cc::CAppSettings().getBool("BountyMsgBox", false)) << "unchecked: stored";
    window.onMenuCommand(&bar, nullptr, 40183);
    EXPECT_FALSE(Zevaz::cc::CAppSettings().getBool("BountyMsgBox", true)) << "checked again";
    // A click toggles the item first; the handler reads it.
    Zevaz::scl::IMenuItem* muck = bar.findItem(40113);
    ASSERT_NE(muck, nullptr);
    const bool before = manager.gameOptions().option(Zevaz::gui::goMuckLosingHand);
    muck->setChecked(!before);
    window.onMenuCommand(&bar, muck, 40113);
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goMuckLosingHand), !before);
    // Another menu's command is not the bar's.
    auto other = Zevaz::scl::CWidgetMenu::createMenuBar(window.kind(), false);
    window.onMenuCommand(other.get(), nullptr, 40113);
    EXPECT_EQ(manager.gameOptions().option(Zevaz::gui::goMuckLosingHand), !before);
    // Keys: an inert id and one the bar does not show have their texts; the main lobby's own
    // commands and unknown ids none.
    const std::pair<int, const char*> keys[] = {
        {0, "dlg.mainlobby.menu.lobby.exit"},
        {40180, "dlg.mainlobby.menu.options.reality-check"},
        {40122, "dlg.mainlobby.menu.game.statistic"},
        {40183, "dlg.mainlobby.menu.options.enable-bounty-notifications"},
        {40197, ""},
        {40199, ""},
        {40210, ""},
        {40000, ""},
        {41000, ""},
    };
    for (const auto& [id, key] : keys)
        EXPECT_STREQ(Zevaz::forms::CExtendedMenuCommands::menuCommandKey(id), key) << id;
    // The letters map to small codes: 'G' to 1, 'M' to 2 and 'S' to 0.
    EXPECT_EQ(CMainLobbyExtended::tournamentTypeCode('G'), 1);
    EXPECT_EQ(CMainLobbyExtended::tournamentTypeCode('M'), 2);
    EXPECT_EQ(CMainLobbyExtended::tournamentTypeCode('S'), 0);
}

TEST_F(MainLobbyExtendedTest, CommandsOpenTheirWindowsAndInertOnesNothing) {
    TestExtended& window = open();
    std::vector<int> opened;
    // Takes the place of the windows behind the commands: it notes the id and reports that the
    // command was handled.
    window.commands().setCommandWindows([&opened](int id) {
        opened.push_back(id);
        return true;
    });
    Zevaz::scl::CWidgetMenu& bar = window.menuBar();
    // These commands are known to the window but lead nowhere: no window is opened and no box
    // explains it.
    for (const int id : {40107, 40123, 40126, 40143, 40177, 40180, 40181, 40195})
        window.onMenuCommand(&bar, nullptr, id);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(window.boxes.empty());
    // These reach the opener with their own id, once each and in the order they were given.
    for (const int id : {40120, 40122, 40147, 40148, 40155, 40157, 40168, 40193, 40196})
        window.onMenuCommand(&bar, nullptr, id);
    EXPECT_EQ(opened,
              (std::vector<int>{40120, 40122, 40147, 40148, 40155, 40157, 40168, 40193, 40196}));
    // Logged out, the hand history asks for the login first and opens after it.
    opened.clear();
    // Logged out, the command does not open anything at once: it is kept as the pending action and
    // the login dialog is shown.
    manager.dataModel()->session().loggedIn = false;
    windows.loginDialogShown = true;
    window.onMenuCommand(&bar, nullptr, 40118);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(opened.empty());
    // The lucky spin too; the login's news runs the one kept last.
    window.commands().showLuckySpin();
    EXPECT_EQ(windows.loginDialogs, 2);
    EXPECT_TRUE(opened.empty()) << "nothing before the login";
    // The pending action is run by hand after both conditions are set, the configuration and the
    // login.
    manager.dataModel()->setConfigured(true);
    manager.dataModel()->session().loggedIn = true;
    ASSERT_TRUE(window.hasPendingAction());
    window.runPendingAction();
    EXPECT_EQ(opened, std::vector<int>{10968});
    window.commands().showLuckySpin();
    EXPECT_EQ(opened, (std::vector<int>{10968, 10968})) << "logged in: at once";
    EXPECT_EQ(windows.loginDialogs, 2);
    // Back to a logged-out and unconfigured model, so the avatar command below is judged without a
    // level.
    manager.dataModel()->session().loggedIn = false;
    manager.dataModel()->setConfigured(false);
    opened.clear();
    // The avatar manager needs the level's flag 4.
    window.onMenuCommand(&bar, nullptr, 40121);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainLobbyExtendedTest, TheTournamentPanelCountsDownAndNamesTheGame) {
    TestExtended& window = open();
    tabOfKey(33)->click();
    ASSERT_TRUE(window.tabs().isTournamentsView());
    // The list is filled directly, and the grid is sorted before the row is selected, so that row
    // 0 exists and stands for tournament 501.
    window.lists().tournamentsList().items = {vztest::makeTournament(501, "Sunday")};
    window.lists().tournamentsList().rows = {0};
    Zevaz::scl::CGrid& grid = *window.currentGrid();
    grid.applySort();
    grid.selectRow(0);
    ASSERT_EQ(grid.selectedRow(), 0);
    // Builds a full record for each step: the common part is copied from the list's tournament
    // through the base type, the edit changes what the step is about, and the record goes into the
    // store before it is selected. A step therefore does not inherit changes from the one before.
    const auto show = [&](const std::function<void(Zevaz::CTournamentInfoEx&)>& edit) {
        Zevaz::CTournamentInfoEx t;
        static_cast<Zevaz::CTournamentInfo&>(t) = vztest::makeTournament(501, "Sunday");
        t.GT = 'H';
        t.PT = 'U';
        // The start lies 86400 + 7200 + 180 + 4 seconds ahead: 1 day, 2 hours, 3 minutes and 4
        // seconds. The extra 4 seconds keep the minutes at 3 while the test runs.
        t.start = Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), 86400 + 7200 + 180 + 4);
        t.regDate = Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), -10);
        edit(t);
        manager.dataModel()->tournamentsStore().applyTournamentDetails(t);
        window.details().select(t.id);
    };
    const auto value = [&](const char* path) {
        return text(window.controls().staticAt(path)->window());
    };
    show([](Zevaz::CTournamentInfoEx&) {});
    EXPECT_NE(value("/st_start").find("1"), std::string::npos) << value("/st_start");
    EXPECT_NE(value("/st_start").find("3"), std::string::npos) << value("/st_start");
    // Over such a span the countdown stops at the minutes.
    EXPECT_EQ(value("/st_start").find("4 s"), std::string::npos) << "no seconds";
    EXPECT_EQ(value("/st_registration_start"), "Registration open");
    EXPECT_EQ(value("/st_prize_positions"), "0") << "no paid lines";
    EXPECT_EQ(value("/st_speed"), text(window.controls().staticAt("/st_speed")->window()));
    // A start 10 seconds ago replaces the countdown by a fixed text.
    show([](Zevaz::CTournamentInfoEx& t) {
        t.start = Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), -10);
    });
    EXPECT_EQ(value("/st_start"), "Already started");
    // Running: no registration time unless registration stays open.
    show([](Zevaz::CTournamentInfoEx& t) { t.state = 'R'; });
    EXPECT_EQ(value("/st_registration_start"), "");
    // The flag 0x200 brings the text back for a tournament in state 'R', in line with the register
    // button, which also needs it there.
    show([](Zevaz::CTournamentInfoEx& t) {
        t.state = 'R';
        t.tournamentFlags = 0x200;
    });
    EXPECT_EQ(value("/st_registration_start"), "Registration open");
    // Finished: no countdown, the date stays.
    show([](Zevaz::CTournamentInfoEx& t) { t.state = 'D'; });
    EXPECT_EQ(value("/st_start"), "");
    EXPECT_NE(value("/st_start_utc"), "");
    // Entries and pot type.
    show([](Zevaz::CTournamentInfoEx& t) {
        t.maxEntries = 3;
        t.tournamentFlags = 0x200000;
    });
    EXPECT_NE(value("/st_game_type").find("re-entry (2)"), std::string::npos)
        << value("/st_game_type");
    show([](Zevaz::CTournamentInfoEx& t) { t.maxEntries = 3; });
    EXPECT_NE(value("/st_game_type").find("multi-entry (3)"), std::string::npos);
    show([](Zevaz::CTournamentInfoEx& t) { t.GT = 'F'; });
    const std::string openFace = value("/st_game_type");
    // The comma joins two assignments in one statement; the pot type is set too, to show that it
    // is left out of the text for this game.
    show([](Zevaz::CTournamentInfoEx& t) { t.GT = 'W', t.PT = 'F'; });
    const std::string rummy = value("/st_game_type");
    show([](Zevaz::CTournamentInfoEx& t) { t.GT = 'H'; });
    // Open-face and rummy name no pot type; hold'em has it first.
    EXPECT_EQ(rummy, vztest::str(gameTypeConverter().byValue('W').text));
    EXPECT_EQ(openFace, vztest::str(gameTypeConverter().byValue('F').text));
    EXPECT_EQ(value("/st_game_type"), vztest::str(potTypeConverter().byValue('U').text + " " +
                                                  gameTypeConverter().byValue('H').text));
    // Places 1 to 3 have a prize, places 4 to 9 have none. The number of paid places must
    // therefore be 3 and not 9.
    Zevaz::CTournamentPrizeDistribution paid;
    paid.placeFrom = 1;
    paid.placeTo = 3;
    paid.mainPrizeAmount = 100;
    Zevaz::CTournamentPrizeDistribution nothing;
    nothing.placeFrom = 4;
    nothing.placeTo = 9;
    // The room's prize places for the lobby's own request reach the panel (the window named as
    // a plain pointer); another window's leave it.
    const auto prizeAnswer = [&](const void* to) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse);
        n->setRequester(to);
        auto asked =
            vztest::CTestRoom::make(keys::TournamentPrizeDistributionRequest::tournamentId.typeId);
        asked->set(keys::TournamentPrizeDistributionRequest::tournamentId, 501u);
        n->setRequest(std::move(asked));
        auto answer = vztest::CTestRoom::make(
            keys::TournamentPrizeDistributionResponse::distributionTable.typeId);
        answer->holder(keys::TournamentPrizeDistributionResponse::distributionTable).add(paid);
        answer->holder(keys::TournamentPrizeDistributionResponse::distributionTable).add(nothing);
        n->setReply(std::move(answer));
        return n;
    };
    // Makes sure the panel does not show 3 already, since the later check would then prove
    // nothing.
    const std::string before = value("/st_prize_positions");
    ASSERT_NE(before, "3");
    // Only its address is used, as the mark of a requester other than the lobby.
    int someoneElse = 0;
    window.onNotification(prizeAnswer(&someoneElse).get());
    EXPECT_EQ(value("/st_prize_positions"), before) << "another window's answer";
    window.onNotification(prizeAnswer(&window).get());
    EXPECT_EQ(value("/st_prize_positions"), "3");
    // The new record comes without prize places, and the places received earlier for the same
    // tournament are kept instead of falling back to 0.
    show([](Zevaz::CTournamentInfoEx&) {});
    EXPECT_EQ(value("/st_prize_positions"), "3") << "a fresh record keeps its prize places";
    window.show(true);
    screenshot(window, "mainlobby_extended_tournament_panel.png");
    // Outside the tournament views the panel hides.
    tabOfKey(3)->click();
    window.showSelectedTournamentInfo();
    EXPECT_FALSE(window.controls().staticAt("/st_prize_pool_caption")->window().isVisible());
}

// The skin's banner row is made with the form, numbered from 0 up to the first gap, pointed at
// its pages when the room is ready, and frozen while a panel shown over the lobby covers it:
// the first show freezes what it overlaps, the last hide thaws every banner.
TEST_F(MainLobbyExtendedTest, TheBannerRowIsBuiltWithTheFormAndFrozenUnderAShownPanel) {
    // The first banner covers the lobby's area from its corner, the second lies far to the right
    // at x 5000, and number 2 is left out before number 3. The text ends with the tag it replaces,
    // so the row is put in front of that node.
    const QByteArray row =
        R"(<banners>)"
        R"(<banner num="0"><pos x="0" y="0" w="1200" h="900"/><params default="pages/banner.html"/></banner>)"
        R"(<banner num="1"><pos x="5000" y="100" w="120" h="40"/><params default="pages/banner.html"/></banner>)"
        R"(<banner num="3"><pos x="16" y="200" w="120" h="40"/><params default="pages/banner.html"/></banner>)"
        R"(</banners><jackpot-background>)";
    vztest::SkinFixture banners;
    loadExtendedSkin(banners, {{"<jackpot-background>", row}});
    TestExtended& window = open(&banners.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const auto& made = window.banners().row();
    // Loading counts up from 0 and stops at the first number without a node, so 0 and 1 are made
    // and 3 is not reached.
    ASSERT_EQ(made.size(), 2u) << "node 3 comes after the gap";
    for (const auto& banner : made) {
        ASSERT_TRUE(banner->bannerWindow()->isCreated());
        EXPECT_EQ(banner->bannerWindow()->controlId(), CMainLobbyExtended::kBannerRowId);
        EXPECT_FALSE(banner->bannerWindow()->isHidden());
        EXPECT_TRUE(window.banners().owns(banner.get()));
    }
    Zevaz::scl::IWindow& inside = *made[0]->bannerWindow();
    Zevaz::scl::IWindow& outside = *made[1]->bannerWindow();
    Zevaz::gui::IZevazDialog* bar = nullptr;
    // Picks the first bar that exists, since some entries of the map can be null. Any panel that
    // overlaps the first banner and not the second would do.
    for (const auto& [key, panel] : window.tabs().tabBars())
        bar = bar ? bar : panel;
    ASSERT_NE(bar, nullptr);
    // Calls the notice directly, as if the panel were about to be shown or hidden over this
    // window.
    const auto notice = [&](bool show) { window.WillShowHide(show, false, &window, bar); };
    // Shows and hides are counted: after two shows the first hide leaves the banner frozen, and
    // only the second brings the live one back. The banner beyond the panel is not touched by the
    // first show.
    notice(true);
    EXPECT_TRUE(inside.isHidden()) << "covered: a still picture stands in";
    EXPECT_FALSE(outside.isHidden()) << "beyond the panel";
    notice(true);
    notice(false);
    EXPECT_TRUE(inside.isHidden()) << "one hide of two shows";
    notice(false);
    EXPECT_FALSE(inside.isHidden());
    // A rebuild makes the row again, as many as before.
    window.rebuildLayout(false);
    EXPECT_EQ(window.banners().row().size(), 2u);
    lobby.reset();  // before the skin goes
}

// A skin without the game-type banner's node is told in a box that leaves the window going; the
// window has no banner, and the next update tries again.
TEST_F(MainLobbyExtendedTest, AGameTypeBannerTheSkinLacksIsToldAndTriedAgain) {
    vztest::SkinFixture lacking;
    loadExtendedSkin(lacking, without("gametype_banner"));
    TestExtended& window = open(&lacking.loader());
    // Waits until at least one box is open, answers all of them with OK and returns how many there
    // were. After the time limit it returns 0, so a box that does not come is a failed check and
    // not a hang.
    const auto closeBoxes = [] {
        std::vector<QMessageBox*> boxes;
        vztest::processUntil([&] { return !(boxes = vztest::openMessageBoxes()).empty(); }, 2000);
        for (QMessageBox* box : boxes)
            box->done(QMessageBox::Ok);
        return boxes.size();
    };
    // At least one, because the opening may update the banner more than once; the explicit update
    // below must give exactly one.
    EXPECT_GE(closeBoxes(), 1u);
    EXPECT_EQ(window.gameTypeBanner().panel(), nullptr);
    window.updateGameTypeBanner();
    EXPECT_EQ(closeBoxes(), 1u) << "tried again";
    EXPECT_EQ(window.gameTypeBanner().panel(), nullptr);
    lobby.reset();  // before the skin goes
}

TEST_F(MainLobbyExtendedTest, CountsAndTheNameFilterReachTheirTargets) {
    TestExtended& window = open();
    // The count labels act as links to a tab of the cash-games row: omaha leads to 10993 and the
    // other games to 10995. The general count is no link and leaves the choice where it was.
    window.onStaticClicked(window.controls().staticAt("/st_omaha_tables"));
    EXPECT_EQ(window.tabs().cashGamesTypeGroup().checkedId(), 10993);
    window.onStaticClicked(window.controls().staticAt("/st_other_tables"));
    EXPECT_EQ(window.tabs().cashGamesTypeGroup().checkedId(), 10995);
    window.onStaticClicked(window.controls().staticAt("/lbltables"));
    EXPECT_EQ(window.tabs().cashGamesTypeGroup().checkedId(), 10995);
    // None of the clicked labels opens a page in the browser.
    EXPECT_TRUE(windows.web.empty());
    // Banners: without a "/banners" node none.
    window.banners().loadRow(CMainLobbyExtended::kBannerRowId, &window);
    EXPECT_TRUE(window.banners().row().empty());
    // The play-money switch shows its labels and tells the cash-games panel.
    window.controls().buttonAt("/btn_play_money")->setChecked(true);
    window.playMoney().applyState();
    EXPECT_TRUE(window.controls().staticAt("/st_play_money_on")->window().isVisible());
    EXPECT_FALSE(window.controls().staticAt("/st_real_money_on")->window().isVisible());
    window.controls().buttonAt("/btn_play_money")->setChecked(false);
    window.playMoney().applyState();
    EXPECT_FALSE(window.controls().staticAt("/st_play_money_on")->window().isVisible());
    // The information panel: a second click replaces the first.
    window.playMoney().showInfo();
    // This pointer belongs to the first panel and is not used after the second call, which
    // replaces that panel.
    Zevaz::gui::IZevazPanel* info = window.playMoney().infoPanel().get();
    ASSERT_NE(info, nullptr);
    window.playMoney().showInfo();
    EXPECT_NE(window.playMoney().infoPanel().get(), nullptr);
    window.show(true);
    screenshot(window, "mainlobby_extended_play_money_info.png");
    // Any other button of the lobby takes the panel away; here it is a tab of the stakes row.
    window.onButtonClicked(window.controls().buttonAt("/stakes_tabs/high"));
    EXPECT_EQ(window.playMoney().infoPanel().get(), nullptr) << "another button closes it";
}

// The spin-and-go rules button opens the room's rules page in the browser, only for a web
// address with a host.
TEST_F(MainLobbyExtendedTest, TheSpinAndGoRulesOpenOnlyAWebAddressWithAHost) {
    TestExtended& window = open();
    Zevaz::scl::IButton* rules = window.controls().buttonAt("/btn_spin_and_go_rules");
    ASSERT_NE(rules, nullptr);
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"https://room.example/spin-rules", true},
                 {"http://room.example/spin-rules", true},
                 {"http:///spin-rules", false},
                 {"ftp://room.example/spin-rules", false},
                 {"", false}};
    for (const auto& c : cases) {
        // Emptied for each case, so the count below belongs to this address alone.
        windows.web.clear();
        // Every case loads a whole configuration with just this option set; the other nodes are
        // there but empty.
        const std::string config =
            std::string(
                "<mini-config><custom-options><option name=\"SpinAndGoRulesURL\" "
                "value=\"") +
            c.url + "\"/></custom-options><rate-table/><spin-prize-table/></mini-config>";
        manager.dataModel()->clientConfig().loadText(config.c_str());
        window.onButtonClicked(rules);
        ASSERT_EQ(windows.web.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens)
            EXPECT_EQ(windows.web[0].rfind(std::string("browser ") + c.url, 0), 0u)
                << windows.web[0];
    }
}

// The play-money information panel opened in a lobby resized since it was laid out (a maximize
// not laid out again yet) stands where its rule takes it for the present size, as the controls
// around it do, not where it stood at the old size.
TEST_F(MainLobbyExtendedTest, ThePlayMoneyInfoPanelGoesToTheWindowsPresentSize) {
    // The panel's node lies outside the lobby's layout, so it is changed through the file edits.
    // The original has no resize rule; one is added so that the panel moves with the window.
    vztest::SkinFixture moving;
    loadExtendedSkin(
        moving, {},
        {{"<play_money_info_panel>\n    <pos x=\"710\" y=\"296\" w=\"300\" h=\"140\"/>",
          "<play_money_info_panel>\n    <pos x=\"710\" y=\"296\" w=\"300\" "
          "h=\"140\"/><resize x=\"K\" y=\"K\" w=\"N\" h=\"N\"/>"}});
    TestExtended& window = open(&moving.loader());
    window.show(true);
    QCoreApplication::processEvents();
    QWidget* widget = window.qtWidget();
    // The size the lobby was last laid out for. The window is then made half as large again, and
    // this value must still be the old one when the panel opens.
    const Zevaz::scl::CSize laidOut = window.backgroundOriginalSize();
    widget->resize(widget->width() * 3 / 2, widget->height() * 3 / 2);
    // The resize reaches the client area through events, so the test waits for it; the check after
    // it makes sure the lobby has not laid itself out again meanwhile.
    ASSERT_TRUE(vztest::processUntil([&] { return window.getClientRect().w > laidOut.w; }));
    ASSERT_EQ(window.backgroundOriginalSize().w, laidOut.w) << "not laid out again yet";
    window.playMoney().showInfo();
    Zevaz::gui::IZevazPanel* info = window.playMoney().infoPanel().get();
    ASSERT_NE(info, nullptr);
    const Zevaz::scl::CSize present(window.getClientRect().w, window.getClientRect().h);
    Zevaz::scl::CPosition expected;
    // The expected place comes from the same rule the window applies, worked out for the present
    // size. The next check makes sure that it differs from the original place, so a panel that did
    // not move cannot pass.
    ASSERT_TRUE(window.panelRectByRule(*info, info->originalPosition(), present, expected));
    EXPECT_NE(expected, info->originalPosition()) << "the rule moves it at the larger size";
    EXPECT_EQ(info->panelForm().formWindow()->getFrameRect(), expected);
    // Taken at once: the lobby's own layout for the new size, when its wait for quiet ends,
    // closes the panel.
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    // Grabbed here and not through screenshot(), which handles events first and could let the
    // pending layout close the panel.
    EXPECT_TRUE(
        widget->grab().toImage().save(dir + "/mainlobby_extended_play_money_info_resized.png"));
    lobby.reset();  // before the skin goes
}

}  // namespace vztest::mainlobbyextended

namespace vztest::mainlobbyextended {

// A message type the room records with one field of it, while the handler returned is kept.
template <class Key>
vztest::CScopedHandler recordField(CTestRoom& room, std::int32_t type, Key key,
                                   std::vector<std::string>& out, std::mutex& lock) {
    // Works only while the returned handler is kept, so each caller holds it in a named variable.
    // The list and the lock are captured by reference and have to live as long as the handler.
    return vztest::CScopedHandler(
        room, type,
        [key, &out, &lock](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage& message) {
            // The lock guards the list, as the room may call the handler on another thread than
            // the test's. The field is kept as decimal text, so a game type 'H' is recorded as
            // "72".
            std::lock_guard<std::mutex> guard(lock);
            out.push_back(vztest::str(CStringUtf8::fromInt64(message.get(key))));
        });
}

// Adds a logged-in player and a list of what the room received, so a test can check the messages
// the lobby really sends and not just its controls.
class MainLobbyExtendedActionsTest : public MainLobbyExtendedRoomTest {
protected:
    void login() {
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        // A failed ASSERT returns from this method only. Callers that must not go on without a
        // login wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    }
    // Takes the lock itself, and the mutex is not recursive: calling it while the test holds the
    // lock would block for good. The tests therefore take their own guard after the last call, or
    // in a block of its own.
    std::size_t sent() {
        std::lock_guard<std::mutex> guard(lock);
        return messages.size();
    }
    // Logs in and selects a password table in the shown list; the wait-list requests' passwords
    // are kept in messages and the password prompt answers "pw".
    void selectPasswordTable(std::uint32_t id) {
        room.setHandler(12, [this](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage& m) {
            std::lock_guard<std::mutex> guard(lock);
            messages.push_back(vztest::str(m.get(keys::JoinWaitList::password)));
        });
        ASSERT_NO_FATAL_FAILURE(login());
        // The flag 0x1 makes it a table with a password. The table is put both into the store and
        // into the shown list, because the lobby reads the selected row from the one and the
        // table's details from the other.
        const Zevaz::CTableInfo locked =
            vztest::makeTable(id, "Locked", 6, [](Zevaz::CTableInfo& t) { t.tableFlags = 0x1; });
        manager.dataModel()->tablesStore().applyTableInfo(locked);
        manager.dataModel()->serverManager().getOrCreateTableServer(id);
        lobby->lists().tablesList().items = {locked};
        lobby->lists().tablesList().rows = {0};
        Zevaz::scl::CGrid& grid = *lobby->currentGrid();
        grid.applySort();
        grid.selectRow(0);
        // Without a selected row the wait-list command would have no table to act on, so the
        // helper stops here.
        ASSERT_EQ(grid.selectedRow(), 0);
        windows.passwordAnswer = "pw";
    }
    std::vector<std::string> messages;
    std::mutex lock;
};

TEST_F(MainLobbyExtendedActionsTest, TheNotificationLanguageIsSentOnceAndEnglishAsEn) {
    room.setHandler(348, [this](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage& m) {
        std::lock_guard<std::mutex> guard(lock);
        messages.push_back(vztest::str(m.get(keys::ChangeNotificationDetails::notificationLang)));
    });
    login();
    Zevaz::scl::CWidgetMenu& bar = lobby->menuBar();
    // The same language twice in a row must give one message: the second command changes nothing.
    lobby->onMenuCommand(&bar, bar.findItem(42001), 42001);
    lobby->onMenuCommand(&bar, bar.findItem(42001), 42001);
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 1; }));
    lobby->onMenuCommand(&bar, bar.findItem(42000), 42000);
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 2; }));
    // Waits a little longer after the expected count, so a surplus message has time to arrive and
    // is caught by the exact check below.
    vztest::processUntil([] { return false; }, 100);
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "de");
    EXPECT_EQ(messages[1], "en") << "English is the empty code";
}

TEST_F(MainLobbyExtendedActionsTest, RegistrationGoesFastByTicketsOrThroughTheDialog) {
    std::vector<std::string> tickets;
    // Records the entry number of every registration, which tells the entries of one player apart.
    const auto registrations =
        recordField(room, 45, keys::RegisterInTournament::playerEntryIdx, messages, lock);
    const auto ticketAsks = recordField(
        room, 341, keys::GrantTicketListForTournamentRequest::tournamentId, tickets, lock);
    login();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // The option belongs to the manager, so its value is kept and put back at the end.
    const bool fastBefore = manager.gameOptions().isFastTournamentRegistration();
    manager.gameOptions().setFastTournamentRegistration(true);
    // Lists a tournament with the money type and the number of entries the step is about, then
    // selects it. Those two values and the fast option decide the way a registration takes.
    const auto select = [&](std::uint32_t id, std::int32_t moneyType, std::uint32_t maxEntries) {
        model.tournamentsStore().applyListedTournament(vztest::makeTournament(
            id, "Cup", std::function<void(Zevaz::CTournamentInfo&)>([&](Zevaz::CTournamentInfo& t) {
                t.MT = moneyType;
                t.maxEntries = maxEntries;
            })));
        lobby->details().select(id);
    };
    // Fast, paid in money: one entry at once.
    select(700, 'M', 1);
    lobby->details().registerForSelected();
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 1; }));
    // Fast, any other money: the granted tickets are asked for first.
    select(701, 'P', 1);
    lobby->details().registerForSelected();
    ASSERT_TRUE(vztest::processUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return tickets.size() == 1;
    }));
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 701u);
    // The tickets arrive: the cheapest, of equal ones the sooner expiring, pays. Another
    // window's answer leaves the wait alone.
    const auto ticketList = [&](const void* to) {
        const auto ticket = [](std::uint32_t id, std::int64_t amount, const char* expires) {
            Zevaz::CGrantTicketInfo info;
            info.id = id;
            info.amount = amount;
            info.expirationDate = expires;
            return info;
        };
        auto request = CTestRoom::make(341);
        request->set(keys::GrantTicketListForTournamentRequest::tournamentId, 701u);
        auto reply = CTestRoom::make(342);
        auto& items = reply->holder(keys::GrantTicketListForTournamentResponse::items);
        // Ticket 11 costs 200 and is out. Tickets 12 and 13 both cost 100, and 13 expires in
        // February, a month before 12, so 13 pays although it stands last in the list.
        items.add(ticket(11, 200, "2027-01-01 00:00:00"));
        items.add(ticket(12, 100, "2027-03-01 00:00:00"));
        items.add(ticket(13, 100, "2027-02-01 00:00:00"));
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse, to);
        n->setRequest(std::move(request));
        n->setReply(std::move(reply));
        return n;
    };
    std::vector<std::string> paidBy;
    // From here on the room records the ticket of each registration in a list of its own, so the
    // payment for 701 is not added to the entry numbers in messages.
    const auto payments =
        recordField(room, 45, keys::RegisterInTournament::grantTicketId, paidBy, lock);
    int someoneElse = 0;
    // An answer for another requester leaves the waiting id at 701, so the lobby's own answer can
    // still be used.
    lobby->onNotification(ticketList(&someoneElse).get());
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 701u);
    // The requester is compared as a plain address. Under multiple inheritance the address can
    // differ from base to base, so the cast names the base whose address is meant. Once the answer
    // is taken, the waiting id goes back to 0.
    lobby->onNotification(
        ticketList(static_cast<const Zevaz::gui::IZevazDialog*>(lobby.get())).get());
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 0u);
    ASSERT_TRUE(vztest::processUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return paidBy.size() == 1;
    }));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(paidBy, std::vector<std::string>{"13"});
    }
    // Entry numbers are recorded again, into the same list as at the start. It still holds the "0"
    // of tournament 700.
    const auto entryNumbers =
        recordField(room, 45, keys::RegisterInTournament::playerEntryIdx, messages, lock);
    // A multi-entry tournament goes through the dialog: two entries, the first by ticket.
    int asked = 0;
    // Takes the place of the dialog and returns an accepted choice of two entries with one ticket.
    // Three allowed entries send the registration this way even though the fast option is on.
    lobby->details().setRegisterDialog([&asked](const Zevaz::CTournamentInfoEx& t) {
        ++asked;
        EXPECT_EQ(t.id, 702u);
        Zevaz::CGrantTicketInfo ticket;
        ticket.id = 31;
        Zevaz::forms::CTournamentRegisterChoice choice;
        choice.accepted = true;
        choice.tickets = {ticket};
        choice.entries = 2;
        return choice;
    });
    select(702, 'M', 3);
    lobby->details().registerForSelected();
    EXPECT_EQ(asked, 1);
    // One message from the fast registration and two from the dialog make 3. The payment for 701
    // went to the other list, so the numbers read 0, then 0 and 1.
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 3; }));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(messages, (std::vector<std::string>{"0", "0", "1"})) << "fast, then the dialog";
    }
    // A cancelled dialog registers nothing.
    lobby->details().setRegisterDialog(
        [](const Zevaz::CTournamentInfoEx&) { return Zevaz::forms::CTournamentRegisterChoice{}; });
    lobby->details().registerForSelected();
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(sent(), 3u);
    manager.gameOptions().setFastTournamentRegistration(fastBefore);
}

TEST_F(MainLobbyExtendedActionsTest, UnregisteringSendsEveryEntryTheLastFirst) {
    const auto unregistrations =
        recordField(room, 46, keys::UnregisterInTournament::playerEntryIdx, messages, lock);
    login();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(900, "Registering"));
    // Three entries of the same player in one tournament, told apart only by their entry number.
    std::vector<Zevaz::CPlayerInTournamentInfo> entries(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        entries[i].id = model.currentPlayerId();
        entries[i].tournamentId = 900;
        entries[i].plEntryIdx = i;
    }
    // The players' list gives the entries and the registration says that the player takes part;
    // the question that names all 3 entries needs both.
    model.tournamentsStore().setPlayers(900, entries);
    model.tournamentsStore().addRegisteredTournament(model.currentPlayerId(), 900);
    ASSERT_TRUE(model.tournamentQueries().isRegisteredInTournament(900));
    lobby->details().select(900);
    lobby->details().unregisterFromSelected();
    // Asked first: nothing goes before the Yes.
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(sent(), 0u);
    EXPECT_TRUE(vztest::processUntil(
        [] { return !vztest::answerShownBox("Unregister all 3 entries from", "Yes").isEmpty(); }));
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 3; }));
    std::lock_guard<std::mutex> guard(lock);
    // The entries leave from the highest number down: 2, 1, 0.
    EXPECT_EQ(messages, (std::vector<std::string>{"2", "1", "0"}));
}

// Registering again where the player already is tells him so, with the tournament's name, in
// a note that leaves the window's loop alone: nothing is sent, and a window that goes while the
// note stands takes it along without anything running into it afterwards.
TEST_F(MainLobbyExtendedActionsTest, AnAlreadyRegisteredNoteLetsTheWindowGoFirst) {
    const auto registrations =
        recordField(room, 45, keys::RegisterInTournament::playerEntryIdx, messages, lock);
    login();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(910, "Held Cup"));
    model.tournamentsStore().addRegisteredTournament(model.currentPlayerId(), 910);
    ASSERT_TRUE(model.tournamentQueries().isRegisteredInTournament(910));
    int dialogs = 0;
    // Counts the calls of the dialog; a player who is registered already must not get as far as
    // choosing entries.
    lobby->details().setRegisterDialog([&dialogs](const Zevaz::CTournamentInfoEx&) {
        ++dialogs;
        return Zevaz::forms::CTournamentRegisterChoice{};
    });
    lobby->details().select(910);
    // The first round answers the note while the window stands, the second lets the window go
    // first. The order matters, since no lobby is left after the second.
    for (const bool windowGoesFirst : {false, true}) {
        lobby->details().registerForSelected();
        const QString note = "You are already registered in Held Cup (#910";
        // Looks through the visible top-level windows for a label with the note's text, so it
        // works without knowing the box, also after the lobby is gone.
        const auto shown = [&note] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible())
                    for (QLabel* label : widget->findChildren<QLabel*>())
                        if (label->text().contains(note))
                            return true;
            return false;
        };
        ASSERT_TRUE(vztest::processUntil(shown)) << windowGoesFirst;
        if (windowGoesFirst) {
            // The lobby is destroyed with the note still open. The events handled afterwards would
            // run anything that had been left waiting for the answer.
            lobby.reset();
            vztest::processUntil([] { return false; }, 100);
            EXPECT_FALSE(shown()) << "the note went with its window";
        } else {
            EXPECT_FALSE(vztest::answerShownBox(note, "OK").isEmpty());
        }
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(sent(), 0u);
}

TEST_F(MainLobbyExtendedActionsTest, ClosingTheSelectedLastTableAsksForTheNextOneLater) {
    const auto stateAsks = recordField(room, keys::GetTableState::tableId.typeId,
                                       keys::GetTableState::tableId, messages, lock);
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->lists().tablesList().items.clear();
    // Each table is known in the store, has a table server and stands in the shown list. The rows
    // below point at all three.
    for (std::uint32_t id = 301; id <= 303; ++id) {
        const Zevaz::CTableInfo t =
            vztest::makeTable(id, ("Table " + std::to_string(id)).c_str(), 2);
        model.tablesStore().applyTableInfo(t);
        model.serverManager().getOrCreateTableServer(id);
        lobby->lists().tablesList().items.push_back(t);
    }
    lobby->lists().tablesList().rows = {0, 1, 2};
    Zevaz::scl::CGrid& grid = *lobby->currentGrid();
    grid.applySort();
    // Selects the last row. The handler is then told of it, and the timer this starts is stopped,
    // so that a timer found later can only come from the closing of the table.
    grid.selectRow(2);
    lobby->gridEvents().onSelectionChanged(&grid, 2, -1);
    lobby->killTimer(CMainLobbyExtended::kSelectionTimerId);
    auto closed = CTestRoom::make(62);  // TableClosed
    // The id is read from the row and not assumed to be 303, since the sorting may have put
    // another table last.
    closed->set(keys::TableClosed::tableId, lobby->lists().tablesList().rowAt(2).tableId);
    lobby->lists().onTableClosed(*closed);
    // With the last row gone the selection moves up from 2 to 1. In a table view
    // selectedTournamentId() gives the id of the selected table.
    ASSERT_EQ(grid.selectedRow(), 1);
    const std::uint32_t next = lobby->lists().tablesList().rowAt(1).tableId;
    EXPECT_EQ(lobby->selectedTournamentId(), next);
    // The details are asked for when the single-shot timer fires; here it is fired at once.
    Zevaz::scl::CTimer* details = lobby->findTimer(CMainLobbyExtended::kSelectionTimerId);
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->isRepeating());
    lobby->onTimer(details);
    // Stopped after being fired by hand, or it would fire again on its own and ask a second time.
    lobby->killTimer(CMainLobbyExtended::kSelectionTimerId);
    ASSERT_TRUE(vztest::processUntil([&] { return sent() >= 1; }));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(messages.front(), std::to_string(next));
}

// News of the selected table that carries no seats (the player's own waiting-list place) leaves
// the selection's request for its details standing; the room's state of the table stands for it.
TEST_F(MainLobbyExtendedActionsTest, OnlyTheRoomsTableStateStandsForTheSelectionsRequest) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const Zevaz::CTableInfo full = vztest::makeTable(311, "Full", 6);
    model.tablesStore().applyTableInfo(full);
    lobby->lists().tablesList().items = {full};
    lobby->lists().tablesList().rows = {0};
    Zevaz::scl::CGrid& grid = *lobby->currentGrid();
    grid.applySort();
    grid.selectRow(0);
    // The selection starts the timer that will ask for the table's details.
    lobby->gridEvents().onSelectionChanged(&grid, 0, -1);
    ASSERT_NE(lobby->findTimer(CMainLobbyExtended::kSelectionTimerId), nullptr);
    // Names the table but does not say that seats came with it. The timer has to stay, or the
    // seats would not be asked for.
    Zevaz::cdm::CNotification waiting(Zevaz::cdm::ntTableUpdated, 311u);
    lobby->lists().onTableUpdated(waiting);
    EXPECT_NE(lobby->findTimer(CMainLobbyExtended::kSelectionTimerId), nullptr)
        << "the seats are still to be asked for";
    // The named parameter marks an update that brought the seats, so the request is no longer
    // needed and the timer stops.
    Zevaz::cdm::CNotification state(Zevaz::cdm::ntTableUpdated, 311u);
    state.setIntParamNamed(Zevaz::cdm::kTableUpdateWithSeats, 1);
    lobby->lists().onTableUpdated(state);
    EXPECT_EQ(lobby->findTimer(CMainLobbyExtended::kSelectionTimerId), nullptr);
}

TEST_F(MainLobbyExtendedActionsTest, TheWaitListOnAPasswordTableAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(selectPasswordTable(202));
    // Starts as true, so the check below also fails when the prompt's hook did not run at all.
    bool sentDuringPrompt = true;
    // Runs while the prompt is open and looks whether a request has already gone out.
    windows.duringPasswordPrompt = [&] { sentDuringPrompt = sent() != 0; };
    lobby->actionButtons().toggleWaitList();
    EXPECT_EQ(windows.passwordPrompts, 1);
    ASSERT_TRUE(vztest::processUntil([&] { return sent() == 1; }));
    EXPECT_FALSE(sentDuringPrompt) << "nothing goes before the password";
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(messages, std::vector<std::string>{"pw"});
}

// The wait-list button follows the rule both lobbies share: a full table with a waiting list is
// joined, a fast-fold pool keeps none, and the player on a list is offered to leave it.
TEST_F(MainLobbyExtendedActionsTest, TheWaitListButtonFollowsTheSharedRule) {
    login();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const Zevaz::CTableInfo full = vztest::makeTable(221, "Full", 6);
    const Zevaz::CTableInfo pool = vztest::makeTable(
        222, "Pool", 6, [](Zevaz::CTableInfo& t) { t.tableFlags = Zevaz::table_flags::kFastFold; });
    const Zevaz::CTableInfo open = vztest::makeTable(223, "Open", 3);
    // All three tables get a server, and the test waits until each is connected, so a button that
    // is disabled below is so because of the waiting-list rule and not for lack of a connection.
    for (const Zevaz::CTableInfo& t : {full, pool, open}) {
        model.tablesStore().applyTableInfo(t);
        model.serverManager().getOrCreateTableServer(t.tableId);
    }
    ASSERT_TRUE(vztest::processUntil([&] {
        return model.serverManager().isTableServerConnected(221) &&
               model.serverManager().isTableServerConnected(222) &&
               model.serverManager().isTableServerConnected(223);
    }));
    Zevaz::scl::IWindow& button = lobby->controls().buttonAt("/btn_waitlist")->window();
    // The rows refer to the tables above instead of copying them; those live until the end of the
    // test.
    const struct {
        const Zevaz::CTableInfo& table;
        bool inList;
        bool enabled;
        // The text follows only whether the player is on the list. It says "Join waiting list" on
        // a disabled button as well.
        const char* text;
    } cases[] = {{full, false, true, "Join waiting list"},
                 {full, true, true, "Leave waiting list"},
                 {pool, false, false, "Join waiting list"},
                 {open, false, false, "Join waiting list"}};
    for (const auto& c : cases) {
        // The place on the list is added before the refresh and taken away after the checks, so it
        // does not carry over to the next case.
        if (c.inList)
            model.tablesStore().addToWaitList(c.table.tableId, model.currentPlayerId(), "alice", "",
                                              "");
        lobby->lists().tablesList().items = {c.table};
        lobby->lists().tablesList().rows = {0};
        Zevaz::scl::CGrid& grid = *lobby->currentGrid();
        grid.applySort();
        grid.selectRow(0);
        lobby->refresh();
        EXPECT_TRUE(button.isVisible()) << c.table.tableId;
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.table.tableId << " " << c.inList;
        EXPECT_EQ(text(button), c.text) << c.table.tableId << " " << c.inList;
        if (c.inList)
            model.tablesStore().removeFromWaitList(c.table.tableId, model.currentPlayerId());
    }
}

// A lobby closed while the table's password prompt is open is not reached by the answer: nothing
// is sent for it.
TEST_F(MainLobbyExtendedActionsTest, ThePasswordAnsweredAfterTheLobbyClosedSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(selectPasswordTable(203));
    bool answered = false;
    // The lobby is destroyed from inside the prompt, before the answer is returned. Whatever
    // receives the answer must find out that its window is gone.
    windows.duringPasswordPrompt = [&] {
        lobby.reset();
        answered = true;
    };
    lobby->actionButtons().toggleWaitList();
    ASSERT_EQ(windows.passwordPrompts, 1);
    // The mark is set after the lobby was destroyed, so the wait ends only when that has really
    // happened.
    ASSERT_TRUE(vztest::processUntil([&] { return answered; }));
    EXPECT_EQ(sent(), 0u);
}

// The room is asked for the shown tab's game: razz and hold'em for their own tables, a
// tournaments tab for the tournaments of every type and no tables.
TEST_F(MainLobbyExtendedActionsTest, TheTablesAskedForAreTheShownTabsGame) {
    // The application server is connected for hold'em and razz only, which are the two table views
    // the test opens.
    ASSERT_TRUE(vztest::connectAppServer(room, manager, {'H', 'R'}));
    const auto asks = recordField(room, 15, keys::GetTablesList::gameType, messages, lock);
    // Looks for the game anywhere in the list, since a refresh may ask for the same tables more
    // than once.
    const auto asked = [&](const std::string& gameType) {
        std::lock_guard<std::mutex> guard(lock);
        return std::find(messages.begin(), messages.end(), gameType) != messages.end();
    };
    const auto tabId = [&](int index) {
        return lobby->tabs().gameTypeTabs().buttonAt(index)->window().controlId();
    };
    lobby->tabs().selectGameTypeTab(lobby->tabs().tabOfGameType('R')->window().controlId());
    // The type is compared as decimal text: 'R' is 82 and 'H' is 72.
    ASSERT_TRUE(vztest::processUntil([&] { return asked(std::to_string('R')); }));
    lobby->tabs().selectGameTypeTab(tabId(0));
    ASSERT_TRUE(vztest::processUntil([&] { return asked(std::to_string('H')); }));
    // The tournaments list of every type is asked for under "-1", which no game takes.
    const auto tournamentAsks =
        recordField(room, keys::GetTournamentsList::tournamentType.typeId,
                    keys::GetTournamentsList::tournamentType, messages, lock);
    {
        // The earlier asks for tables are dropped here. Both recorders write into the same list,
        // so an ask for tables made in the tournaments view would stand beside the "-1" and break
        // the exact comparison at the end.
        std::lock_guard<std::mutex> guard(lock);
        messages.clear();
    }
    lobby->tabs().selectGameTypeTab(tabId(Zevaz::forms::CExtendedLobbyTabs::kTournamentsTabIndex));
    ASSERT_TRUE(lobby->tabs().isTournamentsView());
    ASSERT_TRUE(vztest::processUntil([&] { return asked("-1"); }));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(messages, std::vector<std::string>{"-1"}) << "a tournaments view asks for no tables";
}

}  // namespace vztest::mainlobbyextended
