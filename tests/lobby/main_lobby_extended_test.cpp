// The extended lobby laid out from the base skin's extended "/mainlobby" layout over the
// application manager, offscreen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "../skins/skin_fixture.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/mainlobby/ToggledControlsBar.h"
#include "lobby/spingo/SpinAndGoMainPanel.h"
#include "protocol/records/LobbyRecords.h"
#include "saved_filters.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CMainLobbyExtended;

// The window with its boxes and closes recorded, over a skin of the test's own.
class TestExtended : public CMainLobbyExtended {
public:
    TestExtended(Zevaz::cc::CAppManager& manager, Zevaz::gui::CResLoader* skin)
        : CMainLobbyExtended(manager), loader(skin) {}

    Zevaz::gui::CResLoader& getResLoader() const override {
        return loader ? *loader : CMainLobbyExtended::getResLoader();
    }
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        boxes.emplace_back(text.c_str());
        return answer;
    }
    void closeForm(int code) override {
        closes.push_back(code);
        CMainLobbyExtended::closeForm(code);
    }

    Zevaz::gui::CResLoader* loader;
    std::vector<std::string> boxes;
    std::vector<int> closes;
    int answer = 1;
};

// The windows of the manager; the unregister question is answered and counted.
class Windows : public vztest::RecordingWindows {
public:
    bool confirmLeavingTournaments(std::int32_t mode, Zevaz::gui::IZevazDialog*) override {
        leaveQuestions.push_back(mode);
        return leaveAnswer;
    }
    std::vector<std::int32_t> leaveQuestions;
    bool leaveAnswer = false;
};

QByteArray extendedLayout() {
    QFile file(QStringLiteral(VZ_BASE_SKIN_CONTENT) +
               "/skins/client/base/layouts/mainlobby_extended.xml");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The base skin with its "mainlobby" node replaced by the extended layout, then the edits.
void loadExtendedSkin(vztest::SkinFixture& skin,
                      const std::vector<std::pair<QByteArray, QByteArray>>& edits = {}) {
    vztest::copyFolder(QStringLiteral(VZ_BASE_SKIN_CONTENT) + "/skins/client/base",
                       Zevaz::cc::toQString(skin.root()));
    QFile file(Zevaz::cc::toQString(skin.root()) + "/res.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    const int begin = xml.indexOf("\n  <mainlobby>\n");
    const QByteArray endTag = "\n  </mainlobby>\n";
    const int end = xml.indexOf(endTag, begin);
    ASSERT_TRUE(begin > 0 && end > begin);
    QByteArray layout = extendedLayout();
    for (const auto& [from, to] : edits) {
        ASSERT_TRUE(layout.contains(from)) << from.constData();
        layout.replace(from, to);
    }
    xml.replace(begin + 1, end + endTag.size() - begin - 1, layout);
    skin.loadLayout(xml.constData());
}

// Renames a node of the layout so that the skin lacks it.
std::vector<std::pair<QByteArray, QByteArray>> without(const char* node) {
    return {{QByteArray("<") + node + ">", QByteArray("<") + node + "-gone>"},
            {QByteArray("</") + node + ">", QByteArray("</") + node + "-gone>"}};
}

void screenshot(TestExtended& window, const char* name) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QString dir = QStringLiteral(VZ_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(window.qtWidget()->grab().toImage().save(dir + "/" + name));
}

std::string text(Zevaz::scl::IWindow& window) {
    CStringUtf8 out;
    window.getText(out);
    return out.c_str();
}

const char* const kSettings[] = {
    "LobbyEx/PotType", "LobbyEx/ScheduledType", "LobbyEx/SnGType", "LobbyEx/SpecialTournType",
    "LobbyEx/Stakes",  "LobbyEx/CashGamesType", "LobbyEx/GameType"};

class MainLobbyExtendedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        for (const char* key : kSettings)
            Zevaz::cc::CAppSettings().remove(key);
        loadExtendedSkin(skin);
    }
    void TearDown() override {
        lobby.reset();
        manager.stopApp();
    }
    TestExtended& open(Zevaz::gui::CResLoader* loader = nullptr) {
        lobby = std::make_unique<TestExtended>(manager, loader ? loader : &skin.loader());
        lobby->createTopLevel(nullptr);
        return *lobby;
    }
    // The game-type tab of a tab key.
    Zevaz::scl::IButton* tabOfKey(int key) {
        static const std::map<int, int> positions = {
            {3, 0},   {5, 1},   {6, 2},   {7, 3},   {11, 4},  {14, 5},  {15, 6},  {16, 7},
            {18, 8},  {19, 9},  {21, 11}, {22, 12}, {23, 13}, {26, 14}, {27, 15}, {28, 16},
            {29, 17}, {33, 18}, {34, 19}, {4, 24},  {13, 25}, {17, 26}, {24, 27}};
        return lobby->gameTypeTabs().buttonAt(positions.at(key));
    }

    vztest::CSavedLobbyFilters savedFilters;
    Windows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    vztest::SkinFixture skin;
    std::unique_ptr<TestExtended> lobby;
};

TEST_F(MainLobbyExtendedTest, AFreshWindowHasNoTabNoSelectionAndFiveEmptyBars) {
    TestExtended window(manager, &skin.loader());
    EXPECT_EQ(window.currentTabIndex(), -1);
    EXPECT_EQ(window.selectedTournamentId(), 0u);
    EXPECT_FALSE(window.isTournamentsView());
    EXPECT_FALSE(window.isSitAndGoView());
    EXPECT_FALSE(window.isCashGamesView());
    EXPECT_EQ(window.currentGrid(), nullptr);
    EXPECT_EQ(window.tablesIntervalMs(), 30000);
    EXPECT_EQ(window.tournamentsIntervalMs(), 600000);
    ASSERT_EQ(window.tabBars().size(), 5u);
    for (const int key : {-1, 4, 13, 17, 24})
        EXPECT_EQ(window.tabBars().at(key), nullptr) << key;
    EXPECT_EQ(window.userInfoPanel(), nullptr);
    EXPECT_EQ(window.getDialogType(), window.getLayoutPath());
    EXPECT_EQ(window.gameTypeOfTab(nullptr), 0);
    EXPECT_EQ(window.tabOfGameType('G'), nullptr) << "five-card omaha has no tab";
    EXPECT_EQ(window.tabOfGameType('U'), nullptr);
    EXPECT_EQ(window.gameTypeOfTab(window.tabOfGameType('I')), 'I');
}

TEST_F(MainLobbyExtendedTest, OpensWithEveryAreaBuiltAndTheHoldemTabChosen) {
    TestExtended& window = open();
    ASSERT_TRUE(window.isCreated());
    EXPECT_TRUE(window.boxes.empty()) << (window.boxes.empty() ? "" : window.boxes.front());
    EXPECT_TRUE(window.closes.empty());
    for (const char* grid :
         {"/game-tables-grid", "/game-tables-chinese-grid", "/game-tables-chinese-openface-grid",
          "/game-table-info-grid", "/tournaments-grid", "/sitandgo-grid", "/spin-and-go-grid",
          "/my-tournaments-grid", "/promotions-grid"})
        EXPECT_TRUE(window.gridAt(grid)->isCreated()) << grid;
    EXPECT_EQ(window.gridAt("/game-tables-grid")->columnTitle("stakes"), "Stakes");
    EXPECT_EQ(window.gridAt("/game-tables-chinese-openface-grid")->columnTitle("unit-cost"),
              window.gridAt("/game-tables-chinese-grid")->columnTitle("unit-cost"))
        << "the open-face grid shares the Chinese grid's headers";
    EXPECT_FALSE(text(window.staticAt("/lbltime")->window()).empty()) << "the clock at once";
    EXPECT_NE(window.findTimer(CMainLobbyExtended::kClockTimerId), nullptr);
    EXPECT_NE(window.tournamentsIntervalMs(), 600000) << "the configuration's interval";
    // No saved game type: the hold'em tab, a table view with its list timer.
    EXPECT_EQ(window.gameTypeTabs().checkedId(), 10839);
    EXPECT_EQ(window.currentTabIndex(), 0);
    EXPECT_TRUE(window.refreshPending());
    EXPECT_TRUE(window.gridAt("/game-tables-grid")->isVisible());
    EXPECT_FALSE(window.gridAt("/tournaments-grid")->isVisible());
    // Defaults where nothing was saved: the fourth pot tab, the hold'em cash-games tab.
    EXPECT_EQ(window.potTypeGroup().checkedId(), 10932);
    EXPECT_EQ(window.cashGamesTypeGroup().checkedId(), 10992);
    EXPECT_EQ(window.stakesGroup().checkedId(), 10960);
    // Four check boxes start hidden; the lobby mode shows the two of a table view.
    EXPECT_TRUE(window.checkBoxAt("/chkhidefull")->window().isVisible());
    EXPECT_FALSE(window.checkBoxAt("/chkshowreg")->window().isVisible());
    EXPECT_FALSE(window.buttonAt("/btn_play_money")->window().isVisible());
    EXPECT_FALSE(window.nameFilter().window().isVisible());
    EXPECT_TRUE(dynamic_cast<Zevaz::scl::IWindow&>(window.chatWindow()).isCreated());
    EXPECT_TRUE(window.staticAt("/label-comment")->window().isCreated());
    EXPECT_FALSE(window.staticAt("/label-comment")->window().isVisible());
    EXPECT_NE(window.userInfoPanel(), nullptr);
    EXPECT_FALSE(window.spinAndGoPanel().isVisible()) << "its section is not shown";
    EXPECT_FALSE(window.cashGamesPanel().isVisible()) << "its section is not shown";
    EXPECT_FALSE(window.staticAt("/st_prize_pool_caption")->window().isVisible())
        << "no tournament view";
    EXPECT_NE(window.gameTypeBannerPanel(), nullptr) << "a placeholder offscreen";
    EXPECT_EQ(window.openTableColor(), 0xFF00A9F2u) << "#F2A900, red in the low byte";
    EXPECT_EQ(window.userTournamentColor(), 0xFFE6A95Au);
    EXPECT_EQ(text(window), "Vostra Zevaz");
    window.show(true);
    screenshot(window, "mainlobby_extended_tables.png");
    EXPECT_FALSE(window.spinAndGoPanel().isVisible());
    EXPECT_FALSE(window.cashGamesPanel().isVisible());
}

TEST_F(MainLobbyExtendedTest, TabRowsGetTheirIdsPathsAndSectionsOnEveryBuild) {
    TestExtended& window = open();
    // Rows of 4, 3, 5, 4 and 7 tabs: omaha, stud, Chinese, lowball, then the main row.
    const struct {
        int key;
        int id;
        int barKey;  // 0: in the main row
    } tabs[] = {{5, 10823, 4},   {11, 10826, 4},  {14, 10827, 13}, {16, 10829, 13}, {18, 10830, 17},
                {23, 10834, 17}, {26, 10835, 24}, {29, 10838, 24}, {3, 10839, 0},   {4, 10840, 0},
                {13, 10841, 0},  {17, 10842, 0},  {24, 10843, 0},  {33, 10844, 0},  {34, 10845, 0}};
    for (int build = 0; build < 2; ++build) {
        for (const auto& t : tabs) {
            Zevaz::scl::IButton* tab = tabOfKey(t.key);
            ASSERT_TRUE(tab->window().isCreated()) << t.key;
            EXPECT_EQ(tab->window().controlId(), t.id) << "key " << t.key << " build " << build;
            if (t.barKey != 0) {
                ASSERT_NE(window.tabBars().at(t.barKey), nullptr);
                EXPECT_TRUE(window.tabBars().at(t.barKey)->isOnCollapsedPage(&tab->control()));
            }
        }
        EXPECT_EQ(window.tabBars().at(-1), nullptr) << "the skin has no root bar";
        EXPECT_EQ(window.gameTypeItems().size(), 23u) << "no items added by a rebuild";
        EXPECT_EQ(window.gameTypeTabs().size(), 28);
        EXPECT_EQ(window.sectionIds().size(), 22u) << "17 lists and 5 rows";
        EXPECT_EQ(window.layoutSections().groups().size(), 22u);
        EXPECT_EQ(window.layoutSections().groups().front().id(), window.mainRowSection());
        window.rebuildLayout(false);
        EXPECT_TRUE(window.boxes.empty());
    }
    // A menu tab stands for its family's tab.
    tabOfKey(13)->click();
    EXPECT_EQ(window.gameTypeTabs().checkedId(), 10827);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/GameType", 0), 10827);
    window.show(true);
    screenshot(window, "mainlobby_extended_stud_bar.png");
}

TEST_F(MainLobbyExtendedTest, OptionalNodesCostTheirControlRequiredOnesTheWindow) {
    const struct {
        const char* node;
        bool required;
    } cases[] = {
        {"lbltabledetails", false}, {"chatwindow", false},          {"chkhidefull", false},
        {"btn_filter", false},      {"statusbar", false},           {"promotions-grid", true},
        {"btn_goto", true},         {"st-filter-background", true},
    };
    for (const auto& c : cases) {
        vztest::SkinFixture edited;
        loadExtendedSkin(edited, without(c.node));
        TestExtended& window = open(&edited.loader());
        if (c.required) {
            ASSERT_EQ(window.boxes.size(), 1u) << c.node;
            EXPECT_NE(window.boxes.front().find("The application will now close."),
                      std::string::npos)
                << window.boxes.front();
            EXPECT_EQ(window.closes, std::vector<int>{-1}) << c.node;
        } else {
            EXPECT_TRUE(window.boxes.empty()) << c.node << ": " << window.boxes.front();
            EXPECT_TRUE(window.closes.empty()) << c.node;
            EXPECT_TRUE(window.gridAt("/promotions-grid")->isCreated()) << c.node;
        }
        lobby.reset();
    }
    // The use-filter box lives only with the filter button.
    vztest::SkinFixture noFilter;
    loadExtendedSkin(noFilter, without("btn_filter"));
    TestExtended& window = open(&noFilter.loader());
    EXPECT_FALSE(window.checkBoxAt("/chkusefilter")->window().isCreated());
    EXPECT_TRUE(window.buttonAt("/btn_goto")->window().isCreated());
}

TEST_F(MainLobbyExtendedTest, TheMenuBarFollowsTheCommandTable) {
    TestExtended& window = open();
    Zevaz::scl::CWidgetMenu& bar = window.menuBar();
    ASSERT_EQ(bar.size(), 6) << "lobby, account, game, options, language, help";
    // The account menu: create account, separator, three commands, one closing separator.
    Zevaz::scl::CWidgetMenu* account = bar.itemAt(1)->subMenu();
    ASSERT_NE(account, nullptr);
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
    EXPECT_EQ(languages, 10u);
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
    for (const auto& s : shortcuts) {
        Zevaz::scl::IMenuItem* item = bar.findItem(s.id);
        ASSERT_NE(item, nullptr) << s.id;
        EXPECT_EQ(item->action()->shortcut().toString().toStdString(), s.shortcut);
        EXPECT_EQ(item->action()->shortcutContext(), Qt::ApplicationShortcut);
    }
    EXPECT_EQ(bar.findItem(0)->action()->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.findItem(40149)->action()->menuRole(), QAction::AboutRole);
    EXPECT_FALSE(bar.findItem(40172)->action()->toolTip().isEmpty());
    // Not ready: nothing to log in to, and the account commands are off.
    EXPECT_FALSE(bar.findItem(40101)->isEnabled());
    EXPECT_FALSE(bar.findItem(40108)->isEnabled());
    EXPECT_FALSE(window.buttonAt("/btn_login")->window().isVisible());
    EXPECT_TRUE(window.buttonAt("/btn_logout")->window().isVisible());
    // A rebuild builds the bar anew, not twice.
    window.rebuildLayout(false);
    EXPECT_EQ(bar.size(), 6);
    window.show(true);
    screenshot(window, "mainlobby_extended_menu_bar.png");
}

TEST_F(MainLobbyExtendedTest, ARebuildKeepsTheGroupsThePlayMoneyAndTheTab) {
    Zevaz::cc::CAppSettings().setInt("LobbyEx/Stakes", 10962);
    Zevaz::cc::CAppSettings().setInt("LobbyEx/PotType", 10962);  // a stakes id: ignored
    TestExtended& window = open();
    EXPECT_EQ(window.stakesGroup().checkedId(), 10962);
    EXPECT_EQ(window.potTypeGroup().checkedId(), 10932);
    window.buttonAt("/pot_type_tabs/unlimited")->click();
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("LobbyEx/PotType", 0), 10931);
    window.buttonAt("/scheduled_type_tabs/freeroll")->click();
    window.buttonAt("/sng_type_tabs/heads_up")->click();
    window.buttonAt("/special_tourn_type_tabs/pro_duel")->click();
    window.buttonAt("/stakes_tabs/micro")->click();
    window.buttonAt("/btn_play_money")->setChecked(true);
    tabOfKey(33)->click();
    EXPECT_TRUE(window.isTournamentsView());
    // A setting changed meanwhile is not read model.
    Zevaz::cc::CAppSettings().setInt("LobbyEx/Stakes", 10961);
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.potTypeGroup().checkedId(), 10931);
    EXPECT_EQ(window.scheduledTypeGroup().checkedId(), 10971);
    EXPECT_EQ(window.sngTypeGroup().checkedId(), 10978);
    EXPECT_EQ(window.specialTournTypeGroup().checkedId(), 10982);
    EXPECT_EQ(window.stakesGroup().checkedId(), 10964);
    EXPECT_TRUE(window.buttonAt("/btn_play_money")->isChecked());
    EXPECT_FALSE(window.buttonAt("/btn_play_money")->window().isVisible());
    // The rebuilt tab rows show only for their view.
    EXPECT_TRUE(window.buttonAt("/scheduled_type_tabs/all")->window().isVisible());
    EXPECT_FALSE(window.buttonAt("/pot_type_tabs/all")->window().isVisible());
    EXPECT_FALSE(window.buttonAt("/cash_games_type_tabs/holdem")->window().isVisible());
    EXPECT_TRUE(window.staticAt("/st_play_money_on")->window().isVisible());
    EXPECT_FALSE(window.staticAt("/st_real_money_on")->window().isVisible());
    EXPECT_EQ(window.gameTypeTabs().checkedId(), 10844);
}

TEST_F(MainLobbyExtendedTest, ABarWhoseNodeGoesIsDeletedAndComesBackNew) {
    TestExtended& window = open();
    ASSERT_NE(window.tabBars().at(4), nullptr);
    vztest::SkinFixture noOmaha;
    loadExtendedSkin(noOmaha, without("gtype-tab-bar-omaha"));
    window.loader = &noOmaha.loader();
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty());
    ASSERT_EQ(window.tabBars().count(4), 1u);
    EXPECT_EQ(window.tabBars().at(4), nullptr) << "a null entry";
    // The row's section holds the tabs themselves, no dangling bar.
    for (const auto& section : window.layoutSections().groups())
        for (const auto& item : section.items())
            EXPECT_NE(item.control(), nullptr);
    EXPECT_TRUE(tabOfKey(5)->window().isCreated());
    window.loader = &skin.loader();
    window.rebuildLayout(false);
    ASSERT_NE(window.tabBars().at(4), nullptr) << "a new bar";
    EXPECT_TRUE(window.tabBars().at(4)->isOnCollapsedPage(&tabOfKey(5)->control()));
}

TEST_F(MainLobbyExtendedTest, TheRegisterButtonFollowsStateTypeAndLateRegistration) {
    TestExtended& window = open();
    window.staticAt("/lbltablename")->window().setText("Table 7");
    window.staticAt("/comment")->window().setText("note");
    tabOfKey(33)->click();
    ASSERT_TRUE(window.isTournamentsView());
    // The switch from a cash view empties the old view's texts and restarts the list timer.
    EXPECT_EQ(text(window.staticAt("/lbltablename")->window()), "");
    EXPECT_EQ(text(window.staticAt("/comment")->window()), "");
    EXPECT_EQ(window.selectedTournamentId(), 0u);
    EXPECT_TRUE(window.refreshPending());
    ASSERT_NE(window.findTimer(CMainLobbyExtended::kListsTimerId), nullptr);
    EXPECT_TRUE(window.nameFilter().window().isVisible());
    EXPECT_TRUE(window.checkBoxAt("/chkshowreg")->window().isVisible());
    EXPECT_FALSE(window.checkBoxAt("/chkhidefull")->window().isVisible());
    EXPECT_FALSE(window.gridAt("/game-table-info-grid")->isVisible());
    EXPECT_TRUE(window.staticAt("/st_prize_pool_caption")->window().isVisible());
    // The scheduled row's sit-and-go tab makes it a sit-and-go view too.
    window.buttonAt("/scheduled_type_tabs/sit_and_go")->click();
    EXPECT_TRUE(window.isSitAndGoView());
    EXPECT_TRUE(window.isTournamentsView());
    EXPECT_EQ(window.currentGrid(), window.gridAt("/sitandgo-grid"));
    window.buttonAt("/scheduled_type_tabs/all")->click();
    EXPECT_FALSE(window.isSitAndGoView());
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
    for (const auto& c : cases) {
        Zevaz::CTournamentInfoEx t;
        t.id = 501;
        t.state = c.state;
        t.TT = c.type;
        t.lateRegistrationTimeLimit = c.lateLimit;
        t.tournamentFlags = c.flags;
        window.setSelectedTournament(t);
        window.refresh();
        Zevaz::scl::IWindow& reg = window.buttonAt("/btn_register_for_tournament")->window();
        EXPECT_TRUE(reg.isVisible());
        EXPECT_EQ(reg.isEnabled(), c.possible)
            << char(c.state) << " " << char(c.type) << " " << c.lateLimit << " " << c.flags;
        EXPECT_FALSE(window.buttonAt("/btn_unregister_from_tournament")->window().isVisible());
        EXPECT_FALSE(window.buttonAt("/btn_waitlist")->window().isVisible());
    }
    // No tournament selected: nothing to register for.
    window.setSelectedTournament(Zevaz::CTournamentInfoEx());
    window.refresh();
    EXPECT_FALSE(window.buttonAt("/btn_register_for_tournament")->window().isEnabled());
    screenshot(window, "mainlobby_extended_tournaments.png");
}

TEST_F(MainLobbyExtendedTest, GrantedTicketsGoByAmountThenByExpiry) {
    const auto ticket = [](std::int64_t amount, const char* date) {
        Zevaz::CGrantTicketInfo t;
        t.amount = amount;
        t.expirationDate = date;
        return t;
    };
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
    window.answer = 0;  // "No"
    EXPECT_FALSE(window.canClose(0));
    EXPECT_EQ(window.boxes.size(), 1u) << "the close question";
    EXPECT_FALSE(window.closingFlag());
    EXPECT_TRUE(window.canClose(-1)) << "a negative result always closes";
    int busy = 1;
    window.setBusyCounter([&busy] { return busy; });
    EXPECT_FALSE(window.canClose(0));
    EXPECT_TRUE(window.closingFlag());
    EXPECT_EQ(window.boxes.size(), 1u) << "no question while busy";
    busy = 0;
    EXPECT_TRUE(window.canClose(0)) << "already closing: no question";
    EXPECT_EQ(window.boxes.size(), 1u);

    // A registration in a registering tournament asks the unregister question instead.
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.session().loggedIn = true;
    model.account().setPlayerId(4242);
    Zevaz::CTournamentInfo registering;
    registering.id = 77;
    registering.state = 'G';
    registering.playerRegistered = true;
    model.tournamentsStore().applyListedTournament(registering);
    model.tournamentsStore().addRegisteredTournament(model.playerId(), 77);
    window.setBusyCounter(nullptr);
    EXPECT_FALSE(window.confirmClose(true, false));
    EXPECT_EQ(windows.leaveQuestions, std::vector<std::int32_t>{1});
    windows.leaveAnswer = true;
    EXPECT_TRUE(window.confirmClose(false, true));
    EXPECT_EQ(windows.leaveQuestions, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(window.boxes.size(), 1u) << "no close question besides";
    // A running tournament asks nothing of the kind.
    model.tournamentsStore().setState(77, 'R');
    EXPECT_TRUE(window.confirmClose(false, false));
    EXPECT_EQ(windows.leaveQuestions.size(), 2u);
    model.session().loggedIn = false;
}

TEST_F(MainLobbyExtendedTest, StatusBarPanesComeOnlyWithTheirNode) {
    TestExtended& window = open();
    ASSERT_TRUE(window.statusBar().isCreated());
    EXPECT_EQ(window.statusBar().paneNames(), (std::vector<CStringUtf8>{"lobby", "game"}));
    const std::vector<CStringUtf8> captions = window.statusBar().paneCaptions();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(std::string(captions[0].c_str()).rfind("Lobby connection: ", 0), 0u);
    EXPECT_GT(window.barsHeight(), 0);
    lobby.reset();
    vztest::SkinFixture bare;
    loadExtendedSkin(bare, without("statusbar"));
    TestExtended& plain = open(&bare.loader());
    EXPECT_TRUE(plain.boxes.empty());
    EXPECT_FALSE(plain.statusBar().isCreated());
    EXPECT_TRUE(plain.statusBar().paneNames().empty());
}

}  // namespace

namespace {

using vztest::CTestRoom;
namespace keys = Zevaz::keys;

// The window over a data model configured by the test room; the room answers a login only
// when asked to and never answers a logout.
class MainLobbyExtendedRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        room.setHandler(Zevaz::cdm::mtClientVersion, [](CTestRoom& r, CTestRoom::Session session,
                                                        const Zevaz::CMessage&) {
            auto configure = CTestRoom::make(7);  // ConfigureClient
            configure->set(keys::ConfigureClient::convertersXML,
                           vztest::emptyConvertersXml().c_str());
            configure->set(keys::ConfigureClient::miniConfigXML,
                           "<mini-config><custom-options/><rate-table/>"
                           "<spin-prize-table/></mini-config>");
            configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
            r.send(session, *configure);
        });
        room.setHandler(Zevaz::cdm::mtLogin, [this](CTestRoom& r, CTestRoom::Session session,
                                                    const Zevaz::CMessage& login) {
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
    void TearDown() override {
        lobby.reset();
        windows.closeAll();
        manager.stopApp();
    }
    void settle() {
        vztest::processUntil([] { return false; }, 100);
        lobby->refresh();
    }

    vztest::CSavedLobbyFilters savedFilters;
    std::atomic<bool> answerLogin{true};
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
    Zevaz::scl::IWindow& login = lobby->buttonAt("/btn_login")->window();
    Zevaz::scl::IWindow& logout = lobby->buttonAt("/btn_logout")->window();
    struct Expect {
        bool loginItem, logoutItem, loginShown, loginEnabled, logoutShown, logoutEnabled, account,
            authorisedOnly;
    };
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
    check("guest", {true, false, true, true, false, false, false, false});
    model.requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.isLoggedIn(); }));
    check("authorised", {false, true, false, false, true, true, true, true});
    EXPECT_NE(text(*lobby).find("alice"), std::string::npos) << text(*lobby);
    screenshot(*lobby, "mainlobby_extended_logged_in.png");
    model.requestLogout(manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return model.isRequestPending(5, 0); }));
    check("authorised, logout pending", {false, false, false, false, true, false, true, true});
}

TEST_F(MainLobbyExtendedRoomTest, APendingLoginDisablesBothLoginControls) {
    answerLogin = false;
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return model.isRequestPending(4, 0); }));
    settle();
    EXPECT_FALSE(lobby->menuBar().findItem(40101)->isEnabled());
    EXPECT_TRUE(lobby->buttonAt("/btn_login")->window().isVisible());
    EXPECT_FALSE(lobby->buttonAt("/btn_login")->window().isEnabled());
    EXPECT_FALSE(lobby->buttonAt("/btn_logout")->window().isVisible());
}

}  // namespace
