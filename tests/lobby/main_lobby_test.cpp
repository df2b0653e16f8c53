// The main lobby window laid out from the base skin over the application manager.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TournamentEntries.h"
#include "base/system/DateTime.h"
#include "base_skin_support.h"
#include "config/converters/EnumConverters.h"
#include "controls/grid/GridQt.h"
#include "controls/images/Image.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/utils/DateUtils.h"
#include "dialogs/utils/GameTexts.h"
#include "dialogs/utils/LabelStyle.h"
#include "dialogs/web/CasinoDialogs.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/filterpanels/CombinedPanels.h"
#include "lobby/filterpanels/FilterPanel.h"
#include "lobby/filters/Filters.h"
#include "lobby/lists/ListPresentation.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/GameTypeBannerPanel.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby/shared/TablePlayerRows.h"
#include "lobby/shared/TournamentDetails.h"
#include "room_app_server.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/support/qt/RunScript.h"

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/texts/NotImplementedText.h"
#include "game_column_check.h"
#include "lobby/mainlobby/SpecialSectionFilterPanel.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/shared/ToggledControlsBar.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "lobby_parts.h"
#include "lobby_screenshot.h"
#include "lobby_test_support.h"
#include "main_lobby_fixture.h"
#include "old_settings_file.h"
#include "recording_lobby.h"
#include "saved_filters.h"
#include "services/files/LocalFileStore.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "table/window/TableLeaving.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowText.h"
#include "tests/support/web/TestWebServer.h"

namespace vztest::mainlobby {

using kel::base::CStringUtf8;
using Zevaz::forms::CLobbyListCells;
using Zevaz::forms::CLobbyTabs;
using Zevaz::forms::CMainLobby;

using TestLobby = vztest::MainLobbyWindow;

class MainLobbyTest : public vztest::MainLobbyFixture {};

TEST_F(MainLobbyTest, OpensFromTheBaseSkinWithEveryAreaBuilt) {
    Zevaz::utils::TTFilterEnvironment before;
    before.defaultMoneyType = [] { return std::int32_t('Z'); };
    Zevaz::utils::setFilterEnvironment(before);
    TestLobby& window = open();
    ASSERT_TRUE(window.isCreated());
    EXPECT_TRUE(window.boxes.empty()) << (window.boxes.empty() ? "" : window.boxes.front());
    EXPECT_TRUE(window.closes.empty());
    for (const char* grid : {"/game-tables-grid", "/tournaments-grid", "/sitandgo-grid",
                             "/game-table-info-grid", "/game-tables-all-grid"})
        EXPECT_TRUE(window.controls().gridAt(grid)->isCreated()) << grid;
    EXPECT_FALSE(window.controls().gridAt("/game-tables-rummy-grid")->isCreated());
    for (const char* label : {"/lbltime", "/lbltables", "/player-nick", "/st_connection_state"})
        EXPECT_TRUE(window.controls().staticAt(label)->window().isCreated()) << label;
    EXPECT_NE(window.findTimer(CMainLobby::kClockTimerId), nullptr);
    EXPECT_FALSE(text(window.controls().staticAt("/lbltime")->window()).empty())
        << "the clock at once";
    // Before the configuration nobody is a guest: no login button yet; the logout button
    // stands in its place, greyed, with nobody to log out.
    EXPECT_TRUE(window.controls().buttonAt("/btn_login")->window().isHidden());
    EXPECT_FALSE(window.controls().buttonAt("/btn_login")->window().isEnabled());
    EXPECT_FALSE(window.controls().buttonAt("/btn_logout")->window().isHidden());
    EXPECT_FALSE(window.controls().buttonAt("/btn_logout")->window().isEnabled());
    EXPECT_EQ(text(window), "Vostra Zevaz");
    EXPECT_EQ(window.controls().gridAt("/game-tables-grid")->columnTitle("stakes"), "Stakes");
    EXPECT_EQ(window.listCells().activatedItemColors()[0], 0xFF00A9F2u)
        << "#F2A900, red in the low byte";
    EXPECT_EQ(window.listCells().activatedItemColors()[3], 0xFF00A9F2u);
    EXPECT_EQ(window.webButtons().items().size(), 2u);
    EXPECT_EQ(window.webButtons().items()[1].urlKey, "SupportURL");
    EXPECT_EQ(window.webButtons().items()[1].button->window().controlId(), 12852);
    EXPECT_TRUE(window.accountArea().noMoneyControls()) << "the base skin has no money controls";
    EXPECT_EQ(window.accountArea().moneyControlTypes(), "");
    // The filters read the client through this data model now.
    EXPECT_EQ(Zevaz::utils::filterDefaultMoneyType(),
              manager.dataModel()->currencies().getDefaultMoneyType());
    window.show(true);
    screenshot(window, "mainlobby_logged_out.png");
    lobby.reset();
    EXPECT_EQ(Zevaz::utils::filterDefaultMoneyType(), '_') << "nothing left over the model";
}

// The lobby chat draws its own box: with no lines yet, a box without ground showed only its
// scroll bar, floating under the details. Its scroll bar comes only when there is something to
// scroll: always on, the empty dark box had the platform's light bar beside it.
TEST_F(MainLobbyTest, TheLobbyChatDrawsItsBoxBesideItsScrollBar) {
    TestLobby& window = open();
    window.show(true);
    turn();
    auto* chat = dynamic_cast<Zevaz::scl::IWindow*>(&window.chatWindow());
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(chat->isCreated());
    ASSERT_TRUE(chat->isVisible());
    QWidget* widget = chat->qtWidget();
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QColor ground = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_EQ(ground.alpha(), 255) << ground.name().toStdString();
    auto* edit = qobject_cast<QTextEdit*>(widget);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->verticalScrollBar()->isVisible()) << "nothing to scroll";
    for (int line = 0; line < 40; ++line)
        edit->append(QStringLiteral("line %1").arg(line));
    EXPECT_TRUE(vztest::processUntil([&] { return edit->verticalScrollBar()->isVisible(); }));
}

TEST_F(MainLobbyTest, GameTypeTabsGetTheirIdsPathsAndViews) {
    TestLobby& window = open();
    // Ids by bar in building order: omaha, stud, Chinese, lowball, cash games, root.
    const struct {
        int position;
        int id;
    } tabs[] = {{2, 10823},  {9, 10830},  {10, 10831}, {12, 10833}, {13, 10834}, {14, 10835},
                {18, 10838}, {19, 10839}, {23, 10843}, {0, 10844},  {1, 10845},  {39, 10846},
                {26, 10852}, {45, 10853}, {32, 10854}, {33, 10855}, {34, 10856}, {37, 10857}};
    for (const auto& t : tabs) {
        ASSERT_TRUE(window.tabs().gameTypeTab(t.position)->window().isCreated()) << t.position;
        EXPECT_EQ(window.tabs().gameTypeTab(t.position)->window().controlId(), t.id) << t.position;
    }
    EXPECT_FALSE(window.tabs().gameTypeTab(15)->window().isCreated()) << "no tab at that place";
    EXPECT_EQ(window.tabs().gameTypeGroup().size(), CLobbyTabs::kGameTypeTabCount);
    EXPECT_EQ(window.tabs().specialViews()[0], 0);
    EXPECT_EQ(window.tabs().specialViews()[9], 49);
    EXPECT_EQ(window.tabs().gameTabEntries().size(), 35u)
        << "the spin-and-go and fast-fold tabs too";
    // First start: the cash-games menu opens its first tab, "All", a tables view.
    EXPECT_EQ(window.views().current(), 0);
    EXPECT_TRUE(window.views().isTablesView());
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", 0), 10844);

    // The tournaments tab, and the omaha menu opening its first tab.
    window.tabs().gameTypeTab(32)->click();
    EXPECT_EQ(window.views().current(), 32);
    EXPECT_TRUE(window.views().isTournamentView());
    EXPECT_EQ(window.views().currentGrid(), window.controls().gridAt("/tournaments-grid"));
    // The spin-and-go tab beside it: its own list, the registration panel's section.
    window.tabs().gameTypeTab(34)->click();
    EXPECT_EQ(window.views().current(), 34);
    EXPECT_TRUE(window.views().isTournamentView());
    EXPECT_EQ(window.views().currentGrid(), window.controls().gridAt("/spin-and-go-grid"));
    // The omaha menu lists the whole family; its games' tabs narrow it, and the menu widens it
    // again.
    window.tabs().gameTypeTab(39)->click();
    EXPECT_EQ(window.views().current(), 38);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", 0),
              window.tabs().gameTypeTab(39)->window().controlId());
    window.tabs().gameTypeTab(4)->click();
    EXPECT_EQ(window.views().current(), 4);
    window.tabs().gameTypeTab(41)->click();
    EXPECT_EQ(window.views().current(), 40);
    window.tabs().gameTypeTab(39)->click();
    EXPECT_EQ(window.views().current(), 38);
    // The Chinese menu has no family list: it opens its bar at the tab chosen there last.
    window.tabs().gameTypeTab(16)->click();
    window.tabs().gameTypeTab(1)->click();
    window.tabs().gameTypeTab(42)->click();
    EXPECT_EQ(window.views().current(), 16);
}

// The chosen tab shows as chosen, and so do the menu tabs over it: "Cash games" over the All
// list, the omaha menu over an omaha game; only the chosen tab chooses the list.
TEST_F(MainLobbyTest, TheTabsOverTheChosenTabShowAsChosen) {
    TestLobby& window = open();
    constexpr int kAll = 0, kOmahaGame = 4, kTournaments = 32, kOmahaMenu = 39, kCash = 45;
    const struct {
        int clicked;
        std::vector<int> chosen;  // the clicked tab first
        int view;
    } cases[] = {
        {kTournaments, {kTournaments}, 32},
        {kAll, {kAll, kCash}, 0},
        {kOmahaGame, {kOmahaGame, kOmahaMenu, kCash}, 4},
        {kOmahaMenu, {kOmahaMenu, kCash}, 38},
        {kTournaments, {kTournaments}, 32},
        {kCash, {kOmahaMenu, kCash}, 38},  // its bar at the tab chosen there last
    };
    for (const auto& c : cases) {
        window.tabs().gameTypeTab(c.clicked)->click();
        EXPECT_EQ(window.views().current(), c.view) << c.clicked;
        EXPECT_EQ(window.tabs().gameTypeGroup().checkedButton(),
                  window.tabs().gameTypeTab(c.chosen.front()))
            << c.clicked;
        for (int position : {kAll, kOmahaGame, kTournaments, kOmahaMenu, kCash}) {
            const bool chosen =
                std::find(c.chosen.begin(), c.chosen.end(), position) != c.chosen.end();
            EXPECT_EQ(window.tabs().gameTypeTab(position)->groupPressed(), chosen)
                << "tab " << position << " after a click on " << c.clicked;
        }
    }
}

TEST_F(MainLobbyTest, SavedChoicesAreRestoredOnTheFirstBuild) {
    const struct {
        const char* potType;  // "Lobby/PotType", null: absent
        const char* lobbyType;
        const char* gameType;
        int checkedPot;
        int checkedLobby;
        int view;
    } cases[] = {
        {nullptr, nullptr, nullptr, 10932, 11998, 0},  // the "all" tab by default, poker
        {"10931", "11999", "10854", 10931, 11999, 32}, {"0", "-3", "10830", 10932, 11998, 9},
        {"777", "11998", "99", 10932, 11998, 0},    // unknown ids: defaults
        {nullptr, "12345", nullptr, 10932, -1, 0},  // no such lobby tab: none, no section
    };
    for (const auto& c : cases) {
        for (const auto& [key, value] : {std::pair{"Lobby/PotType", c.potType},
                                         {"Lobby/LobbyType", c.lobbyType},
                                         {"Lobby/GameType", c.gameType}}) {
            if (value)
                Zevaz::cc::CAppSettings().setInt(key, std::atoi(value));
            else
                Zevaz::cc::CAppSettings().remove(key);
        }
        TestLobby& window = open();
        EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), c.checkedPot) << c.potType;
        EXPECT_EQ(window.tabs().lobbyTypeGroup().checkedId(), c.checkedLobby) << c.lobbyType;
        EXPECT_EQ(window.views().current(), c.view) << c.gameType;
        if (c.checkedLobby == -1) {
            EXPECT_EQ(window.tabs().computeSection(), -1)
                << "neither the poker nor the casino page";
        }
        // A stored id without its tab gives way to the tab chosen instead.
        if (c.gameType && std::string(c.gameType) == "99") {
            EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/GameType", 0), 10844);
        }
        lobby.reset();
    }
}

// A settings file of an earlier build, every saved tab under its key: each row's tab and the
// game-type tab come back as the player left them.
TEST_F(MainLobbyTest, TheTabsSavedByAnEarlierBuildAreRestored) {
    const vztest::COldSettingsFile old("Lobby",
                                       "[Lobby]\n"
                                       "PotType=10930\n"
                                       "ScheduledType=10069\n"
                                       "SnGType=10974\n"
                                       "SpecialTournType=10979\n"
                                       "Stakes=10961\n"
                                       "GroupActivity=11992\n"
                                       "MoneyType=11996\n"
                                       "LobbyType=11998\n"
                                       "GameType=10854\n");
    ASSERT_TRUE(old.written());
    ASSERT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/SnGType", 0), 10974) << "the file is read";
    TestLobby& window = open();
    const CLobbyTabs& tabs = window.tabs();
    vztest::expectCheckedTabs({
        {"pot", tabs.potTypeGroup(), 10930},
        {"scheduled", tabs.scheduledTypeGroup(), 10069},
        {"sit-and-go", tabs.sngTypeGroup(), 10974},
        {"special", tabs.specialTournTypeGroup(), 10979},
        {"stakes", tabs.stakesGroup(), 10961},
        {"group activity", tabs.groupActivityGroup(), 11992},
        {"money", tabs.moneyTypeGroup(), 11996},
        {"lobby", tabs.lobbyTypeGroup(), 11998},
        {"game type", tabs.gameTypeGroup(), 10854},
    });
    EXPECT_EQ(window.views().current(), 32) << "the tournaments page";
}

// A path outside the lobby's tables throws nothing: it gets a control that was never made.
TEST_F(MainLobbyTest, APathOutsideTheTablesGetsAControlThatWasNeverMade) {
    TestLobby& window = open();
    EXPECT_EQ(&window.controls().btn("/btn_chat"), window.controls().buttonAt("/btn_chat"));
    EXPECT_EQ(&window.controls().st("/lbltables"), window.controls().staticAt("/lbltables"));
    Zevaz::scl::IButton* absent = nullptr;
    EXPECT_NO_THROW(absent = &window.controls().btn("/no-such-button"));
    ASSERT_NE(absent, nullptr);
    EXPECT_FALSE(absent->window().isCreated());
    EXPECT_NO_THROW(absent->click());
    EXPECT_EQ(&window.controls().btn("/another-missing-button"), absent);
    EXPECT_NO_THROW(EXPECT_FALSE(window.controls().st("/no-such-static").window().isCreated()));
}

TEST_F(MainLobbyTest, TheSharedIdGoesByTheTabsGroup) {
    TestLobby& window = open();
    window.tabs().moneyTypeGroup();
    // Both the poker tab and the "all" money tab carry 11998.
    EXPECT_EQ(window.controls().buttonAt("/lobby_type_tabs/zevaz")->window().controlId(), 11998);
    EXPECT_EQ(window.controls().buttonAt("/money_type_tabs/all")->window().controlId(), 11998);
    // The lobby chat's transcript is the poker lobby's: the casino's games show without it.
    const auto transcripts = window.qtWidget()->findChildren<QTextEdit*>();
    ASSERT_EQ(transcripts.size(), 1);
    EXPECT_FALSE(transcripts.front()->isHidden());
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    EXPECT_TRUE(window.tabs().isCasinoLobby());
    EXPECT_TRUE(transcripts.front()->isHidden()) << "the chat left over the casino";
    window.controls().buttonAt("/money_type_tabs/play_money")->click();
    window.controls().buttonAt("/money_type_tabs/all")->click();
    EXPECT_TRUE(window.tabs().isCasinoLobby()) << "the money tab does not switch the lobby";
    EXPECT_EQ(window.tabs().moneyTypeGroup().checkedId(), 11998);
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/MoneyType", 0), 11998);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_FALSE(window.tabs().isCasinoLobby());
    EXPECT_FALSE(transcripts.front()->isHidden()) << "the chat back in the poker lobby";
    // Filter tabs store their choice.
    window.controls().buttonAt("/pot_type_tabs/pot_limit")->click();
    EXPECT_EQ(Zevaz::cc::CAppSettings().getInt("Lobby/PotType", 0), 10930);
}

TEST_F(MainLobbyTest, RefreshRunsAFullPassAtMostEveryHalfSecond) {
    TestLobby& window = open();
    std::int64_t now = 1000000;
    window.refreshThrottle().setClock([&now] { return now; });
    window.stampActivity();  // forced passes always run
    const int base = window.refreshThrottle().passes();
    const struct {
        std::int64_t advance;
        int passes;
    } steps[] = {{0, 0}, {499, 0}, {1, 1}, {100, 1}, {400, 2}, {10000, 3}};
    for (const auto& step : steps) {
        now += step.advance;
        window.markRefreshed();
        window.refresh();
        EXPECT_EQ(window.refreshThrottle().passes() - base, step.passes) << step.advance;
    }
}

// A refresh held back by the throttle is not lost: the change that asked for it (a menu entry
// enabled again once the room answered) shows when the half second is over, once, however many
// refreshes were held back.
TEST_F(MainLobbyTest, ARefreshHeldBackByTheThrottleRunsOnceTheHalfSecondIsOver) {
    TestLobby& window = open();
    window.refreshThrottle().setClock([] { return std::int64_t{1000000}; });  // time stands still
    window.stampActivity();
    const int base = window.refreshThrottle().passes();
    for (int i = 0; i < 3; ++i) {
        window.markRefreshed();
        window.refresh();
    }
    ASSERT_EQ(window.refreshThrottle().passes(), base) << "held back";
    EXPECT_TRUE(
        vztest::processUntil([&] { return window.refreshThrottle().passes() == base + 1; }));
    turn();
    EXPECT_EQ(window.refreshThrottle().passes(), base + 1)
        << "one pass for all that were held back";
}

// A section change and a changed filter are the player's doing: each shows at once, even within
// the half second in which other refreshes wait.
TEST_F(MainLobbyTest, ASectionChangeAndAFilterChangeRefreshUnthrottled) {
    TestLobby& window = open();
    window.refreshThrottle().setClock([] { return std::int64_t{1000000}; });  // time stands still
    window.stampActivity();
    const int base = window.refreshThrottle().passes();
    window.markRefreshed();
    window.refresh();
    ASSERT_EQ(window.refreshThrottle().passes(), base) << "a plain refresh waits";
    window.tabs().gameTypeTab(32)->click();  // tournaments
    EXPECT_EQ(window.refreshThrottle().passes(), base + 1) << "the section change";
    window.markRefreshed();
    window.sectionFilters().onFilterChanged(nullptr);
    EXPECT_EQ(window.refreshThrottle().passes(), base + 2) << "the filter change";
    window.markRefreshed();
    window.tabs().gameTypeTab(1)->click();
    EXPECT_EQ(window.refreshThrottle().passes(), base + 3) << "and back";
}

// A login or logout, an account change, the room's being ready and a tournament's new
// information change what the buttons and the menu offer: each shows at once, not only with
// the next refresh after the half second.
TEST_F(MainLobbyTest, WhatChangesTheButtonsOffersRefreshesUnthrottled) {
    TestLobby& window = open();
    window.tabs().gameTypeTab(32)->click();  // tournaments, so that their information is taken
    ASSERT_TRUE(window.views().isTournamentView());
    window.refreshThrottle().setClock([] { return std::int64_t{1000000}; });  // time stands still
    const auto message = [](int type) {
        auto said = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
        said->setReply(CTestRoom::make(type));
        return said;
    };
    const struct {
        const char* what;
        std::unique_ptr<Zevaz::cdm::CNotification> notification;
        int passes;
    } cases[] = {
        {"login state",
         std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntAuthorizationStateUpdated), 1},
        {"account", std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntAccountUpdated), 1},
        {"ready", std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntReady), 1},
        {"tournament information", message(57), 1},
        {"a table closed waits", message(62), 0},
    };
    for (const auto& c : cases) {
        window.stampActivity();
        const int base = window.refreshThrottle().passes();
        window.markRefreshed();
        window.onNotification(c.notification.get());
        EXPECT_EQ(window.refreshThrottle().passes() - base, c.passes) << c.what;
    }
}

// A filter tab that is already checked is no change: nothing is filtered again or stored.
TEST_F(MainLobbyTest, TheCheckedFilterTabClickedAgainChangesNothing) {
    using Group = const Zevaz::scl::CButtonsGroup& (CLobbyTabs::*)() const;
    const struct {
        const char* key;
        Group group;
        const char* checked;  // the tab checked at the build (saved there when not the default)
        const char* other;
        int otherId;
    } cases[] = {
        {"Lobby/PotType", &CLobbyTabs::potTypeGroup, "/pot_type_tabs/all", "/pot_type_tabs/fixed",
         10929},
        {"Lobby/MoneyType", &CLobbyTabs::moneyTypeGroup, "/money_type_tabs/real_money",
         "/money_type_tabs/play_money", 11995},
        {"Lobby/Stakes", &CLobbyTabs::stakesGroup, "/stakes_tabs/high", "/stakes_tabs/low", 10961},
        {"Lobby/GroupActivity", &CLobbyTabs::groupActivityGroup,
         "/group_activity_tabs/group_activity_2", "/group_activity_tabs/group_activity_3", 11993},
        {"Lobby/SpecialTournType", &CLobbyTabs::specialTournTypeGroup,
         "/special_tourn_type_tabs/pro_duel", "/special_tourn_type_tabs/all", 10978},
    };
    for (const auto& c : cases) {
        Zevaz::cc::CAppSettings().setInt("Lobby/MoneyType", 11996);
        Zevaz::cc::CAppSettings().setInt("Lobby/Stakes", 10959);
        Zevaz::cc::CAppSettings().setInt("Lobby/GroupActivity", 11992);
        Zevaz::cc::CAppSettings().setInt("Lobby/SpecialTournType", 10979);
        TestLobby& window = open();
        Zevaz::scl::IButton* checked = window.controls().buttonAt(c.checked);
        ASSERT_TRUE(checked && checked->window().isCreated()) << c.checked;
        ASSERT_EQ((std::as_const(window.tabs()).*c.group)().checkedButton(), checked) << c.checked;
        Zevaz::cc::CAppSettings().remove(c.key);
        // Time goes on: any refresh asked for would run a full pass.
        std::int64_t now = 1000000;
        window.refreshThrottle().setClock([&now] { return now; });
        window.stampActivity();
        const int base = window.refreshThrottle().passes();
        window.markRefreshed();
        now += 10000;
        checked->click();
        EXPECT_EQ(window.refreshThrottle().passes(), base) << c.checked;
        EXPECT_EQ(Zevaz::cc::CAppSettings().getInt(c.key, -1), -1) << c.checked;
        EXPECT_EQ((std::as_const(window.tabs()).*c.group)().checkedButton(), checked) << c.checked;
        // Another tab of the row is a change, which shows and is kept.
        now += 10000;
        window.controls().buttonAt(c.other)->click();
        EXPECT_EQ(window.refreshThrottle().passes(), base + 1) << c.other;
        EXPECT_EQ(Zevaz::cc::CAppSettings().getInt(c.key, -1), c.otherId) << c.other;
        lobby.reset();
    }
    for (const char* key : {"Lobby/GroupActivity", "Lobby/SpecialTournType"})
        Zevaz::cc::CAppSettings().remove(key);
}

using vztest::loadEditedBaseSkin;

TEST_F(MainLobbyTest, ABrokenSkinShowsOneBoxAndClosesWithoutTheClock) {
    const struct {
        const char* name;
        std::vector<std::pair<QByteArray, QByteArray>> edits;
        const char* text;
    } cases[] = {
        {"required label missing",
         {{"<lbltime>", "<lbltime-gone>"}, {"</lbltime>", "</lbltime-gone>"}},
         "The application will now close."},
        {"four connection pictures",
         {{R"(<imgm cols="1" rows="5"><img src="connection_state.png"/>)",
           R"(<imgm cols="1" rows="4"><img src="connection_state.png"/>)"}},
         "Node /mainlobby/st_connection_state must contain 5-rows Image Matrix!"},
    };
    for (const auto& c : cases) {
        vztest::SkinFixture skin;
        loadEditedBaseSkin(skin, c.edits);
        TestLobby& window = open(&skin.loader());
        EXPECT_TRUE(window.boxes.empty()) << "no loop of its own inside the build";
        EXPECT_TRUE(window.closes.empty()) << "open until the box is answered";
        const std::string box = vztest::answerTheOnlyBox().toStdString();
        EXPECT_NE(box.find(c.text), std::string::npos) << box;
        EXPECT_NE(box.find('\n'), std::string::npos) << box;
        EXPECT_NE(box.find("The application will now close."), std::string::npos) << box;
        EXPECT_EQ(window.closes, std::vector<int>{-1}) << c.name;
        EXPECT_EQ(window.findTimer(CMainLobby::kClockTimerId), nullptr) << c.name;
        lobby.reset();
    }
}

TEST_F(MainLobbyTest, OptionalNodesAreSkipped) {
    const std::size_t baseGroups = open().layoutGroups().groupIds().size();
    lobby.reset();
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin,
                       {{"<btn_filter>", "<btn_filter_gone>"},
                        {"</btn_filter>", "</btn_filter_gone>"},
                        {"<game-tables-all-grid>", "<game-tables-all-grid-gone>"},
                        {"</game-tables-all-grid>", "</game-tables-all-grid-gone>"},
                        {R"(<button num="1")", R"(<button num="3")"},
                        {R"(<activated-item color="#F2A900"/>)", R"(<activated-item color=""/>)"}});
    TestLobby& window = open(&skin.loader());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_FALSE(window.controls().checkBoxAt("/chkusefilter")->window().isCreated())
        << "both or neither";
    EXPECT_FALSE(window.controls().buttonAt("/btn_filter")->window().isCreated());
    EXPECT_FALSE(window.controls().gridAt("/game-tables-all-grid")->isCreated());
    EXPECT_EQ(window.layoutGroups().groupIds().size(), baseGroups)
        << "the empty grid group still counts";
    EXPECT_EQ(window.webButtons().items().size(), 1u) << "numbering stops at the first gap";
    for (const std::uint32_t color : window.listCells().activatedItemColors())
        EXPECT_EQ(color, 0xFFFF0000u) << "a blank colour keeps the default";
}

// A skin without the all-games or the mixed-games grid lists those tabs' tables in the tables
// grid, and that grid shows there.
// A tables list names each table's game whole at the lobby's size ("Seven Card Stud…" told
// nothing of the hi/lo half), in each list with a Game column.
TEST_F(MainLobbyTest, TheTablesListsNameEveryGameWhole) {
    TestLobby& window = open();
    window.show(true);
    for (const char* path :
         {"/game-tables-grid", "/game-tables-all-grid", "/game-tables-mixed-grid"}) {
        SCOPED_TRACE(path);
        vztest::expectGameColumnReadsEveryGame(*window.controls().gridAt(path));
    }
}

TEST_F(MainLobbyTest, TheTournamentListsNameTheRoomsGamesWhole) {
    TestLobby& window = open();
    window.show(true);
    for (const char* path : {"/sitandgo-grid", "/tournaments-grid"}) {
        SCOPED_TRACE(path);
        vztest::expectGameTypeColumnReadsTheRoomsGames(*window.controls().gridAt(path));
    }
}

TEST_F(MainLobbyTest, TabsWhoseGridTheSkinLacksShowTheTablesGrid) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<game-tables-all-grid>", "<game-tables-all-grid-gone>"},
                              {"</game-tables-all-grid>", "</game-tables-all-grid-gone>"},
                              {"<game-tables-mixed-grid>", "<game-tables-mixed-grid-gone>"},
                              {"</game-tables-mixed-grid>", "</game-tables-mixed-grid-gone>"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::scl::CGrid* tables = window.controls().gridAt("/game-tables-grid");
    const struct {
        int position;
        int view;
    } tabs[] = {{0, 0}, {26, 26}, {1, 1}, {0, 0}};
    for (const auto& tab : tabs) {
        window.tabs().gameTypeTab(tab.position)->click();
        ASSERT_EQ(window.views().current(), tab.view);
        EXPECT_EQ(window.views().currentGrid(), tables) << tab.view;
        EXPECT_FALSE(tables->isHidden()) << tab.view;
    }
    // With the skin's own grid the tab shows that one instead.
    lobby.reset();
    TestLobby& full = open();
    full.tabs().gameTypeTab(0)->click();
    EXPECT_EQ(full.views().currentGrid(), full.controls().gridAt("/game-tables-all-grid"));
    EXPECT_FALSE(full.controls().gridAt("/game-tables-all-grid")->isHidden());
    EXPECT_TRUE(full.controls().gridAt("/game-tables-grid")->isHidden());
}

// Tabs and the filter button that the skin draws without a picture read their captions, also
// after a rebuild, not the skin reader's marker.
TEST_F(MainLobbyTest, TabsWithoutAPictureReadTheirCaptions) {
    const QByteArray picture = R"(<img src="options_tab.png" hasHot="true" hasDisabled="true"/>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(
        skin,
        {{R"(<fixed><pos x="16" y="136" w="88" h="24"/>)" + picture,
          R"(<fixed><pos x="16" y="136" w="88" h="24"/>)"},
         {R"(<play_money><pos x="230" y="8" w="54" h="24"/>)" + picture,
          R"(<play_money><pos x="230" y="8" w="54" h="24"/>)"},
         {R"(<micro><pos x="384" y="164" w="88" h="24"/>)" + picture,
          R"(<micro><pos x="384" y="164" w="88" h="24"/>)"},
         {R"(<btn_filter><pos x="160" y="194" w="80" h="24"/><img src="button.png" hasHot="true" hasDisabled="true"/>)",
          R"(<btn_filter><pos x="160" y="194" w="80" h="24"/>)"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const std::pair<const char*, const char*> captions[] = {
        {"/pot_type_tabs/fixed", "dlg.mainlobby.btn-pot-type-fixed"},
        {"/money_type_tabs/play_money", "dlg.mainlobby.btn-mt-play"},
        {"/stakes_tabs/micro", "dlg.mainlobby.btn-stakes-micro"},
        {"/btn_filter", "dlg.mainlobby.btn-filter"},
    };
    for (int build = 0; build < 2; ++build) {
        for (const auto& [path, key] : captions) {
            ASSERT_TRUE(window.controls().buttonAt(path)->window().isCreated()) << path;
            EXPECT_EQ(text(window.controls().buttonAt(path)->window()),
                      window.getString(key).c_str())
                << path << " build " << build;
        }
        window.rebuildLayout(false);
    }
    lobby.reset();  // before the skin goes
}

// A skin's money controls are made for every currency it names, custom money 2 and the
// other currencies as well as play and real money; no money type and tournament chips hold no
// balance; a rebuild over a skin without them keeps none.
TEST_F(MainLobbyTest, MoneyControlsAreMadeForEveryCurrencyTheSkinNames) {
    QByteArray nodes = "<player-money-controls>";
    int y = 500;
    for (const char* type : {"P", "B", "f", "E", "W", "T", "_"}) {
        const QByteArray pos =
            R"(<pos x="600" y=")" + QByteArray::number(y) + R"(" w="60" h="16"/>)";
        nodes += QByteArray(R"(<money type=")") + type + R"("><caption>)" + pos +
                 "</caption><value>" + pos + "</value></money>";
        y += 16;
    }
    nodes += "</player-money-controls>";
    vztest::SkinFixture with;
    loadEditedBaseSkin(with,
                       {{"<player-balance-total-label>", nodes + "<player-balance-total-label>"}});
    vztest::SkinFixture without;
    loadEditedBaseSkin(without, {});
    TestLobby& window = open(&with.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    EXPECT_FALSE(window.accountArea().noMoneyControls());
    EXPECT_EQ(window.accountArea().moneyControlTypes(), "fPBE") << "in the currencies' order";
    window.rebuildLayout(false);
    EXPECT_EQ(window.accountArea().moneyControlTypes(), "fPBE") << "made once per build";
    window.useSkin(&without.loader());
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    EXPECT_TRUE(window.accountArea().noMoneyControls());
    EXPECT_EQ(window.accountArea().moneyControlTypes(), "") << "none of the skin used before stays";
    lobby.reset();  // before the skins go
}

// The eight server-state indicators come in order up to the first one the skin lacks; a
// rebuild takes away those a skin used before had, so none stays frozen in its last state.
TEST_F(MainLobbyTest, ServerStateIndicatorsStopAtTheFirstMissingOneAndGoWithTheirSkin) {
    const char* const paths[] = {
        "st_lobby_server_state_text",          "st_game_server_state_text",
        "st_lobby_server_good_state_image",    "st_lobby_server_bad_state_image",
        "st_lobby_server_unknown_state_image", "st_game_server_good_state_image",
        "st_game_server_bad_state_image",      "st_game_server_unknown_state_image"};
    const auto skinWith = [&](vztest::SkinFixture& skin, std::size_t count) {
        QByteArray nodes;
        for (std::size_t i = 0; i < count; ++i)
            nodes += QByteArray("<") + paths[i] + R"(><pos x="4" y=")" +
                     QByteArray::number(600 + 20 * static_cast<int>(i)) + R"(" w="16" h="16"/></)" +
                     paths[i] + ">";
        loadEditedBaseSkin(skin, {{"<web-buttons>", nodes + "<web-buttons>"}});
    };
    vztest::SkinFixture all;
    skinWith(all, 8);
    vztest::SkinFixture three;
    skinWith(three, 3);
    vztest::SkinFixture none;
    skinWith(none, 0);
    TestLobby& window = open(&all.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const auto made = [&] {
        std::size_t count = 0;
        for (const char* path : paths)
            count +=
                window.controls().staticAt((std::string("/") + path).c_str())->window().isCreated();
        return count;
    };
    EXPECT_EQ(made(), 8u);
    EXPECT_TRUE(window.connectionState().indicatorsShown());
    const struct {
        vztest::SkinFixture* skin;
        std::size_t made;
        bool shown;
    } steps[] = {{&three, 3, false}, {&all, 8, true}, {&none, 0, false}};
    for (const auto& step : steps) {
        window.useSkin(&step.skin->loader());
        window.rebuildLayout(false);
        EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
        EXPECT_EQ(made(), step.made);
        EXPECT_EQ(window.connectionState().indicatorsShown(), step.shown) << step.made;
    }
    lobby.reset();  // before the skins go
}

// The lobby chat is made read-only with its scroll bar shown as needed; a rebuild over a skin
// without it takes it away, and one with it makes it again.
TEST_F(MainLobbyTest, TheLobbyChatGoesWithItsSkin) {
    vztest::SkinFixture with;
    loadEditedBaseSkin(with, {});
    vztest::SkinFixture without;
    loadEditedBaseSkin(without,
                       {{R"(<chatwindow><pos x="712" y="584" w="296" h="60"/><img src="edit.png"/>)"
                         R"(<font size="9" color="#E8ECEF"/></chatwindow>)",
                         ""}});
    TestLobby& window = open(&with.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    auto& chat = dynamic_cast<Zevaz::scl::IWindow&>(window.chatWindow());
    ASSERT_TRUE(chat.isCreated());
    auto* edit = qobject_cast<QTextEdit*>(chat.qtWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const std::pair<vztest::SkinFixture*, bool> steps[] = {{&without, false}, {&with, true}};
    for (const auto& [skin, made] : steps) {
        window.useSkin(&skin->loader());
        window.rebuildLayout(false);
        EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
        EXPECT_EQ(chat.isCreated(), made);
    }
    lobby.reset();  // before the skins go
}

// The non-empty tables labels come only as a pair, and the connection light only where the skin
// has it; a rebuild over a skin without them takes those of the skin used before away.
TEST_F(MainLobbyTest, OptionalStatusLabelsGoWithTheirSkin) {
    const QByteArray light =
        R"(<st_connection_state><pos x="340" y="686" w="48" h="24"/><imgm cols="1" rows="5">)"
        R"(<img src="connection_state.png"/></imgm><font size="8"/></st_connection_state>)";
    const QByteArray value =
        R"(<lbltablesnonempty><pos x="400" y="686" w="40" h="18"/></lbltablesnonempty>)";
    const QByteArray caption =
        R"(<lblcaptablesnonempty><pos x="440" y="686" w="80" h="18"/></lblcaptablesnonempty>)";
    vztest::SkinFixture all;
    loadEditedBaseSkin(all, {{light, light + value + caption}});
    vztest::SkinFixture partial;  // the value without its caption, and no light
    loadEditedBaseSkin(partial, {{light, value}});
    TestLobby& window = open(&all.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const auto made = [&window](const char* path) {
        return window.controls().staticAt(path)->window().isCreated();
    };
    const std::pair<vztest::SkinFixture*, bool> steps[] = {
        {nullptr, true}, {&partial, false}, {&all, true}};
    for (const auto& [skin, present] : steps) {
        if (skin) {
            window.useSkin(&skin->loader());
            window.rebuildLayout(false);
            EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
        }
        for (const char* path :
             {"/lbltablesnonempty", "/lblcaptablesnonempty", "/st_connection_state"})
            EXPECT_EQ(made(path), present) << path;
        EXPECT_TRUE(made("/lbltables")) << "the required labels stay";
    }
    lobby.reset();  // before the skins go
}

// The non-empty tables label tells the room's count of them beside the other figures, and
// empties with them while the room's configuration is missing.
TEST_F(MainLobbyTest, TheNonEmptyTablesLabelShowsTheRoomsCount) {
    const QByteArray light = R"(<st_connection_state>)";
    const QByteArray value =
        R"(<lbltablesnonempty><pos x="400" y="686" w="40" h="18"/></lbltablesnonempty>)"
        R"(<lblcaptablesnonempty><pos x="440" y="686" w="80" h="18"/></lblcaptablesnonempty>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{light, value + light}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    ASSERT_TRUE(window.controls().staticAt("/lbltablesnonempty")->window().isCreated());
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::cdm::CLobbyStats stats;
    stats.tablesEffective = 40;
    model.session().setStats(stats, {}, 17);
    const bool configured = model.isConfigured();
    model.setConfigured(true);
    window.updateLobbyStatistics();
    EXPECT_EQ(text(window.controls().staticAt("/lbltablesnonempty")->window()), "17");
    EXPECT_EQ(text(window.controls().staticAt("/lbltables")->window()), "40");
    model.setConfigured(false);
    window.updateLobbyStatistics();
    EXPECT_EQ(text(window.controls().staticAt("/lbltablesnonempty")->window()), "");
    model.setConfigured(configured);
    lobby.reset();  // before the skin goes
}

// The clock beside its caption shows the room's time bare, an hour on where the room's clock
// runs an hour ahead of the computer's, and the clock timer keeps it going.
TEST_F(MainLobbyTest, TheClockShowsTheRoomsTimeBesideItsCaption) {
    TestLobby& window = open();
    manager.dataModel()->setServerTimeOffset(-3600);
    window.onTimer(window.findTimer(CMainLobby::kClockTimerId));
    const QString shown =
        QString::fromStdString(text(window.controls().staticAt("/lbltime")->window()));
    const QTime at = QTime::fromString(shown, "HH:mm:ss");
    ASSERT_TRUE(at.isValid()) << shown.toStdString() << ": the time alone";
    const QTime expected = QTime::currentTime().addSecs(3600);
    // Seconds apart on the dial, across midnight too.
    const int apart = (at.secsTo(expected) + 86400) % 86400;
    EXPECT_TRUE(apart <= 2 || apart >= 86398) << shown.toStdString();
    EXPECT_EQ(text(window.controls().staticAt("/lblcaptime")->window()), "Time:");
    manager.dataModel()->setServerTimeOffset(0);
}

TEST_F(MainLobbyTest, ARebuildKeepsTheChoicesAndMakesTheSameGroups) {
    TestLobby& window = open();
    window.controls().buttonAt("/pot_type_tabs/unlimited")->click();
    window.tabs().gameTypeTab(39)->click();  // omaha
    const std::size_t groups = window.layoutGroups().groupIds().size();
    const int view = window.views().current();
    // A setting changed meanwhile is not read again by a rebuild.
    Zevaz::cc::CAppSettings().setInt("Lobby/PotType", 10929);
    window.rebuildLayout(false);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), 10931);
    EXPECT_EQ(window.views().current(), view);
    EXPECT_EQ(window.layoutGroups().groupIds().size(), groups);
    EXPECT_EQ(window.tabs().gameTabEntries().size(), 35u);
    EXPECT_EQ(window.tabs().gameTypeGroup().size(), CLobbyTabs::kGameTypeTabCount);
    EXPECT_EQ(window.tabs().gameTypeTab(2)->window().controlId(), 10823) << "ids handed out again";
    EXPECT_EQ(window.webButtons().items().size(), 2u);
    EXPECT_EQ(window.tabs().lobbyTypeGroup().size(), 2);
    // The lobby's own row keeps its choice beside the rows both lobbies share.
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    window.rebuildLayout(false);
    EXPECT_TRUE(window.tabs().isCasinoLobby());
    EXPECT_EQ(window.tabs().potTypeGroup().checkedId(), 10931);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
}

TEST_F(MainLobbyTest, TheOmahaRowLivesInItsBar) {
    TestLobby& window = open();
    Zevaz::forms::CToggledControlsBarPanel* bar = window.tabs().toggledBar(4);
    ASSERT_NE(bar, nullptr) << "the base skin has the omaha bar";
    EXPECT_EQ(window.tabs().toggledBar(13), nullptr) << "no stud bar in the base skin";
    EXPECT_EQ(window.tabs().toggledBar(-1), nullptr);
    Zevaz::scl::IButton& omaha = *window.tabs().gameTypeTab(2);
    Zevaz::scl::IButton& holdem = *window.tabs().gameTypeTab(1);
    EXPECT_TRUE(bar->isOnCollapsedPage(&omaha.control()));
    EXPECT_FALSE(bar->isOnExpandedPage(&omaha.control()));
    EXPECT_FALSE(bar->isOnCollapsedPage(&holdem.control())) << "not in the bar";
    EXPECT_FALSE(bar->isOnExpandedPage(&holdem.control()));
    EXPECT_EQ(omaha.window().getParent(false), static_cast<Zevaz::scl::IWindow*>(bar));
    // The tab's place is now relative to the bar: the skin puts both at the same top.
    EXPECT_EQ(omaha.control().position().y, 0);
    EXPECT_FALSE(bar->isCollapsed()) << "no more tabs: the more button stays hidden";
    EXPECT_EQ(omaha.window().controlId(), 10823);

    // The omaha menu shows the bar; a rebuild keeps the same bar and gives it the tabs again.
    window.tabs().gameTypeTab(39)->click();
    EXPECT_FALSE(static_cast<Zevaz::scl::IWindow*>(bar)->isHidden());
    window.show(true);
    screenshot(window, "mainlobby_omaha_row.png");
    window.rebuildLayout(false);
    EXPECT_EQ(window.tabs().toggledBar(4), bar);
    EXPECT_TRUE(bar->isOnCollapsedPage(&window.tabs().gameTypeTab(2)->control()));
    EXPECT_EQ(window.views().current(), 38);
    EXPECT_FALSE(static_cast<Zevaz::scl::IWindow*>(bar)->isHidden());
}

// A bar whose boxes are recorded: a blocking one fails the test, since the lobby may rebuild its
// bars while a box of their own stands.
class BoxRecordingBar : public Zevaz::forms::CToggledControlsBarPanel {
public:
    using CToggledControlsBarPanel::CToggledControlsBarPanel;
    int messageBox(int, const CStringUtf8& text, const CStringUtf8&, bool, bool, const CStringUtf8&,
                   bool&) override {
        ADD_FAILURE() << "a blocking box: " << text.c_str();
        return Zevaz::scl::kBoxOk;
    }
    void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8&, bool, bool,
                         const CStringUtf8&, bool, Zevaz::scl::ModalCallback answer) override {
        icons.push_back(icon);
        texts.push_back(text.c_str());
        answers.push_back(std::move(answer));
    }
    void closeForm(int code) override {
        closes.push_back(code);
        CToggledControlsBarPanel::closeForm(code);
    }
    std::vector<int> icons;
    std::vector<int> closes;
    std::vector<std::string> texts;
    std::vector<Zevaz::scl::ModalCallback> answers;
};

TEST_F(MainLobbyTest, ABarThatCannotLoadItsLayoutSaysSoWithoutALoopAndClosesWhenAnswered) {
    open();
    BoxRecordingBar bar(manager.dataModel(), manager.notificationPump(), "/mainlobby/no-such-bar");
    bar.loadLayout();
    ASSERT_EQ(bar.icons.size(), 1u) << "one error box, waiting for no answer";
    EXPECT_EQ(bar.icons[0], 3);
    EXPECT_NE(bar.texts[0].find("no-such-bar"), std::string::npos) << bar.texts[0];
    EXPECT_TRUE(bar.closes.empty()) << "open until the box is answered";
    bar.answers[0](Zevaz::scl::kBoxOk, false);
    EXPECT_EQ(bar.closes, std::vector<int>{0});
}

TEST_F(MainLobbyTest, BarPagesSwitchWithoutAnimation) {
    TestLobby& window = open();
    Zevaz::forms::CToggledControlsBarPanel& bar = *window.tabs().toggledBar(4);
    Zevaz::scl::IButton& main = *window.tabs().gameTypeTab(2);
    Zevaz::scl::IButton& extra = *window.tabs().gameTypeTab(3);
    bar.clearControls();
    bar.addControl(&main.control(), true);
    EXPECT_FALSE(bar.isCollapsed()) << "only collapsed-page controls: more stays as it was";
    bar.addControl(&extra.control(), false);
    EXPECT_TRUE(bar.isCollapsed()) << "an expanded-page control shows more";
    EXPECT_TRUE(extra.window().isHidden());
    EXPECT_FALSE(main.window().isHidden());
    bar.expand(false);
    EXPECT_FALSE(bar.isCollapsed());
    EXPECT_TRUE(main.window().isHidden());
    EXPECT_FALSE(extra.window().isHidden());
    EXPECT_FALSE(bar.lessButton().window().isHidden());
    bar.expand(false);  // already expanded: nothing changes
    EXPECT_FALSE(extra.window().isHidden());
    bar.collapse(false);
    EXPECT_TRUE(bar.isCollapsed());
    EXPECT_TRUE(extra.window().isHidden());
    EXPECT_FALSE(main.window().isHidden());
    EXPECT_TRUE(bar.lessButton().window().isHidden());
    bar.showMorePage(false);
    EXPECT_FALSE(bar.isCollapsed());
}

// A tab chosen from code shows: its bar turns to the page that holds it, without animation.
TEST_F(MainLobbyTest, ChoosingATabTurnsItsBarToThePageThatHoldsIt) {
    TestLobby& window = open();
    Zevaz::forms::CToggledControlsBarPanel& bar = *window.tabs().toggledBar(4);
    Zevaz::scl::IButton& main = *window.tabs().gameTypeTab(2);
    Zevaz::scl::IButton& extra = *window.tabs().gameTypeTab(3);
    bar.clearControls();
    bar.addControl(&main.control(), true);
    bar.addControl(&extra.control(), false);
    ASSERT_TRUE(bar.isCollapsed());
    window.selectGameType(extra.window().controlId(), 0);
    EXPECT_EQ(window.tabs().gameTypeGroup().checkedButton(), &extra);
    EXPECT_FALSE(bar.isCollapsed()) << "the other page holds the chosen tab";
    EXPECT_FALSE(extra.window().isHidden());
    EXPECT_FALSE(bar.hasController()) << "no animation";
    window.selectGameType(main.window().controlId(), 0);
    EXPECT_TRUE(bar.isCollapsed());
    EXPECT_FALSE(main.window().isHidden());
    EXPECT_TRUE(extra.window().isHidden());
    // A tab of another row leaves the bar as it is.
    window.selectGameType(extra.window().controlId(), 0);
    window.selectGameType(window.tabs().gameTypeTab(1)->window().controlId(), 0);
    EXPECT_FALSE(bar.isCollapsed());
}

// Switches one after the other, each while the last one's animation still runs: no switch
// works on a controller already retired, and every retired one goes once its animation ends.
TEST_F(MainLobbyTest, QuickAnimatedBarSwitchesKeepEveryRunningAnimation) {
    TestLobby& window = open();
    window.show(true);
    Zevaz::forms::CToggledControlsBarPanel& bar = *window.tabs().toggledBar(4);
    Zevaz::scl::IButton& main = *window.tabs().gameTypeTab(2);
    Zevaz::scl::IButton& extra = *window.tabs().gameTypeTab(3);
    bar.clearControls();
    bar.addControl(&main.control(), true);
    bar.addControl(&extra.control(), false);
    ASSERT_TRUE(bar.isCollapsed());
    for (int i = 0; i < 3; ++i) {
        bar.expand(true);
        QCoreApplication::processEvents();
        bar.collapse(true);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(vztest::processUntil([&] { return bar.retiredControllers() == 0; }))
        << "each retired controller goes once its animation has ended; left "
        << bar.retiredControllers();
}

TEST_F(MainLobbyTest, RatingColoursAreReadRedInTheLowByte) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{R"(<rating_color color="#CD7F32"/>)",
                               R"(<rating_color color="#102030"/><rating_color color="#80102030"/>)"
                               R"(<rating_color color=""/><rating_color/>)"
                               R"(<rating_color color="junk"/>)"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const std::vector<std::uint32_t> expected = {0xFF302010u, 0x80302010u, 0u,
                                                 0u,          0xFFC0C0C0u, 0xFF00D7FFu};
    EXPECT_EQ(window.accountArea().ratingColors(), expected) << "a row without a colour is skipped";
    lobby.reset();
    // The node is required.
    vztest::SkinFixture without;
    loadEditedBaseSkin(without, {{"<rating_colors>", "<rating_colours>"},
                                 {"</rating_colors>", "</rating_colours>"}});
    TestLobby& broken = open(&without.loader());
    const std::string box = vztest::answerTheOnlyBox().toStdString();
    EXPECT_NE(box.find("rating_colors"), std::string::npos) << box;
    EXPECT_EQ(broken.closes, std::vector<int>{-1});
}

// Without rating pictures the lobby is built whole and the rating shows by its name alone.
TEST_F(MainLobbyTest, ASkinWithoutRatingPicturesStillBuildsTheWholeLobby) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(
        skin,
        {{R"(<player-rating-img><imgm cols="4" rows="1"><img src="vip_statuses.png"/></imgm></player-rating-img>)",
          ""}});
    TestLobby& window = open(&skin.loader());
    EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    EXPECT_TRUE(window.closes.empty());
    for (const char* path : {"/player-rating-txt", "/player-level-label", "/comment"})
        EXPECT_TRUE(window.controls().staticAt(path)->window().isCreated()) << path;
    EXPECT_GT(window.mainMenu().size(), 0) << "the steps after the account area ran too";
    lobby.reset();  // before the skin goes
}

TEST_F(MainLobbyTest, MenuCommandsHaveTheirTextsAndFlipTheirOptions) {
    const struct {
        int id;
        const char* key;
    } texts[] = {{0, "dlg.mainlobby.menu.lobby.exit"},
                 {40103, "dlg.mainlobby.menu.options.animation"},
                 {40119, "dlg.mainlobby.menu.game.find-player"},
                 {40210, "dlg.mainlobby.menu.account.account-info"},
                 // Commands the bar does not list have their texts too.
                 {40005, "dlg.mainlobby.menu.language"},
                 {40122, "dlg.mainlobby.menu.game.statistic"},
                 {40167, "dlg.mainlobby.menu.notification-language"},
                 {40180, "dlg.mainlobby.menu.options.reality-check"},
                 {40181, "dlg.mainlobby.menu.options.inactivity-autologout"},
                 {40106, ""},
                 {49999, ""}};
    for (const auto& t : texts)
        EXPECT_STREQ(Zevaz::forms::CLobbyMenuBar::menuTextKey(t.id), t.key) << t.id;

    TestLobby& window = open();
    using Zevaz::gui::EGameOption;
    const struct {
        int id;
        std::function<bool()> state;
    } options[] = {
        {40103, [&] { return manager.gameOptions().option(Zevaz::gui::goAnimation); }},
        {40179, [&] { return manager.gameOptions().option(Zevaz::gui::goDontConfirmFold); }},
        {40194, [&] { return manager.gameOptions().isConsiderReRegisterInSpin(); }},
        {40178, [&] { return manager.gameOptions().isDailyResetStatistics(); }},
        {40176, [&] { return manager.gameOptions().chineseLeavedCardsDisplayOption() == 1; }},
        {40183, [] { return Zevaz::cc::CAppSettings().getBool("BountyMsgBox", false); }},
    };
    for (const auto& o : options) {
        const bool before = o.state();
        Zevaz::scl::IMenuItem* item = window.mainMenu().findItem(o.id);
        ASSERT_NE(item, nullptr) << o.id;
        window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, o.id);
        EXPECT_NE(o.state(), before) << o.id;
        // The check mark follows the option on the next refresh.
        window.stampActivity();
        if (o.id != 40183)
            EXPECT_EQ(item->isChecked(), o.state()) << o.id;
        window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, o.id);
        EXPECT_EQ(o.state(), before) << o.id;
        window.stampActivity();
        if (o.id != 40183)
            EXPECT_EQ(item->isChecked(), o.state()) << o.id;
    }
    EXPECT_FALSE(window.lobbyMenuBar().applyOptionCommand(40150)) << "tiling is no option";
    // Commands of windows outside the lobby go to their opener.
    std::vector<int> opened;
    window.commandWindows().setOpener([&opened](int id) {
        opened.push_back(id);
        return true;
    });
    window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, 40149);  // about
    // Entries with no window of their own say why in a box, one box each.
    const struct {
        int id;
        const char* text;
    } explained[] = {
        {40107,
         "Players do not create tables here: every table the room offers is listed in "
         "the lobby."},
        {40195,
         "Your phone number is changed with your mailing address: Account > Change "
         "address."},
    };
    for (const auto& entry : explained) {
        window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, entry.id);
        const std::vector<QMessageBox*> boxes = vztest::openMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << entry.id;
        EXPECT_EQ(boxes.front()->text().toStdString(), entry.text) << entry.id;
        boxes.front()->done(QMessageBox::Ok);
    }
    EXPECT_EQ(opened, std::vector<int>{40149});
    // A new account opens the sign-up form; the player search asks for the login first, the
    // tournament search, which a guest's lobby asks the room for too, opens at once.
    window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, 40102);
    EXPECT_EQ(windows.newAccountDialogs, 1);
    for (int search : {40119, 40120})
        window.lobbyMenuBar().onMenuCommand(&window.mainMenu(), nullptr, search);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_EQ(opened, (std::vector<int>{40149, 40120}));
    opened.pop_back();
    // An item of another menu is taken only when that menu's item of the id is the one given.
    auto other = Zevaz::scl::CWidgetMenu::create(Zevaz::scl::IWindow::Widget, "other");
    other->appendItem(Zevaz::scl::IMenuItem::create(Zevaz::scl::IWindow::Widget, "About", 40149));
    window.lobbyMenuBar().onMenuCommand(other.get(), nullptr, 40149);
    EXPECT_EQ(opened.size(), 1u);
    window.lobbyMenuBar().onMenuCommand(other.get(), other->findItem(40149), 40149);
    EXPECT_EQ(opened.size(), 2u);
    Zevaz::cc::CAppSettings().remove("BountyMsgBox");
}

TEST_F(MainLobbyTest, TheTabsChooseTheSectionAndComposeItsFilter) {
    namespace u = Zevaz::utils;
    TestLobby& window = open();
    EXPECT_EQ(window.tabs().computeSection(), 0);
    // The base skin's combined tables panel edits the stakes itself: the stakes tab leaves them.
    const u::TTSignedSet tableStakes = u::TTFilterTables::tablesInstance()->stakeTypes;
    window.controls().buttonAt("/pot_type_tabs/unlimited")->click();
    window.controls().buttonAt("/stakes_tabs/high")->click();
    ASSERT_EQ(window.sectionFilters().currentFilter(), u::TTFilterTables::tablesInstance());
    EXPECT_EQ(u::TTFilterTables::tablesInstance()->potTypes, u::TTSignedSet{'U'});
    EXPECT_EQ(u::TTFilterTables::tablesInstance()->stakeTypes, tableStakes);
    window.tabs().gameTypeTab(39)->click();  // omaha: no pot type there
    EXPECT_EQ(window.tabs().computeSection(), 38);
    window.sectionFilters().currentFilter();
    EXPECT_TRUE(u::TTFilterTables::tablesInstance()->potTypes.empty());
    window.tabs().gameTypeTab(13)->click();
    EXPECT_EQ(window.sectionFilters().currentFilter(), u::TTFilterTables::chineseTablesInstance());
    window.tabs().gameTypeTab(16)->click();
    EXPECT_EQ(window.sectionFilters().currentFilter(),
              u::TTFilterTables::chineseOFTablesInstance());

    // Tournaments: the scheduled tabs choose the kinds; the base skin's tournaments bar edits
    // the buy-ins itself, so the stakes tab leaves them as they are.
    window.tabs().gameTypeTab(32)->click();
    const u::TTSignedSet stakes = u::TTFilterTournaments::tournamentsInstance()->stakeTypes;
    const struct {
        const char* tab;
        u::TTSignedSet scheduled;
    } cases[] = {{"/scheduled_type_tabs/satellite", {4}},
                 {"/scheduled_type_tabs/freeroll", {2}},
                 {"/scheduled_type_tabs/regular", {1}},
                 {"/scheduled_type_tabs/all", {}}};
    for (const auto& c : cases) {
        window.controls().buttonAt(c.tab)->click();
        ASSERT_EQ(window.sectionFilters().currentFilter(),
                  u::TTFilterTournaments::tournamentsInstance());
        EXPECT_EQ(u::TTFilterTournaments::tournamentsInstance()->scheduledTypes, c.scheduled)
            << c.tab;
        EXPECT_EQ(u::TTFilterTournaments::tournamentsInstance()->stakeTypes, stakes) << c.tab;
    }
    window.tabs().gameTypeTab(33)->click();
    EXPECT_EQ(window.sectionFilters().currentFilter(), u::TTFilterSitAngGoTournaments::instance());
    // The casino page has no section and no filter.
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    EXPECT_EQ(window.tabs().computeSection(), -1);
    EXPECT_EQ(window.sectionFilters().currentFilter(), nullptr);
    for (const char* key : {"Lobby/Stakes", "Lobby/ScheduledType", "Lobby/GroupActivity"})
        Zevaz::cc::CAppSettings().remove(key);
}

// The chat the casino section hid is still the player's: closing there keeps it for the next
// start, as closing in poker does.
TEST_F(MainLobbyTest, ClosingInTheCasinoKeepsTheLobbyChatForTheNextStart) {
    const char* const key = "Lobby/ShowLobbyChatOnStartup";
    TestLobby& window = open();
    window.show(true);
    window.answer = Zevaz::scl::kBoxYes;
    for (const bool casino : {false, true}) {
        window.controls()
            .buttonAt(casino ? "/lobby_type_tabs/casino" : "/lobby_type_tabs/zevaz")
            ->click();
        Zevaz::cc::CAppSettings().remove(key);
        EXPECT_TRUE(window.canClose(0));
        EXPECT_TRUE(Zevaz::cc::CAppSettings().getBool(key, false)) << "casino " << casino;
    }
    Zevaz::cc::CAppSettings().remove(key);
}

TEST_F(MainLobbyTest, ClosingAsksUnlessTheResultIsNegative) {
    TestLobby& window = open();
    EXPECT_TRUE(window.canClose(-1));
    EXPECT_TRUE(window.boxes.empty()) << "a negative result closes without questions";
    window.answer = 0;
    EXPECT_FALSE(window.canClose(0));
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes.front(), "Do you want to quit?");
    window.answer = Zevaz::scl::kBoxYes;
    EXPECT_TRUE(window.canClose(0));
    EXPECT_EQ(window.boxes.size(), 2u) << "a refused close is asked again";
    // Without confirmation nothing is asked.
    EXPECT_TRUE(window.closeQuestions().confirmClose(false));
    EXPECT_EQ(window.boxes.size(), 2u);
}

// Closing the program while a table asks whether to leave it: the exit waits for the
// table's answer; a No calls it off, and the last Yes ends the program without more questions.
TEST_F(MainLobbyTest, AnExitWaitsForATablesLeaveQuestion) {
    TestLobby& window = open();
    Zevaz::forms::CTableLeaving& leaving = Zevaz::forms::tableLeaving();
    ASSERT_TRUE(leaving.closeMainWindow) << "the lobby takes the tables' hand-off";
    window.answer = Zevaz::scl::kBoxYes;

    leaving.openQuestions = 1;
    EXPECT_FALSE(window.canClose(0));
    EXPECT_TRUE(window.boxes.empty()) << "no close question over the table's";
    EXPECT_TRUE(leaving.exitRequested);
    // The table's No calls the exit off: the next close asks again.
    leaving.openQuestions = 0;
    leaving.exitRequested = false;
    window.answer = 0;
    EXPECT_FALSE(window.canClose(0));
    EXPECT_EQ(window.boxes.size(), 1u);
    EXPECT_FALSE(leaving.exitRequested);

    // Asked again while the table asks; its Yes closes the lobby with the exit's result.
    leaving.openQuestions = 1;
    EXPECT_FALSE(window.canClose(0));
    leaving.openQuestions = 0;
    leaving.closeMainWindow(7);
    ASSERT_TRUE(vztest::processUntil([&] { return !window.isCreated(); }));
    EXPECT_EQ(window.boxes.size(), 1u) << "the exit asks nothing more";
    EXPECT_FALSE(leaving.exitRequested);
    lobby.reset();
    EXPECT_FALSE(leaving.closeMainWindow) << "a gone lobby leaves no hook behind";
}

// The menus group their items with separators (never first, last or two in a row); quit and
// about have the places the platform's menu bar keeps for them.
TEST_F(MainLobbyTest, TheMenusAreGroupedAndQuitAndAboutHaveTheirRoles) {
    TestLobby& window = open();
    Zevaz::scl::CWidgetMenu& bar = window.mainMenu();
    int separators = 0;
    for (int top = 0; top < bar.size(); ++top) {
        Zevaz::scl::CWidgetMenu* menu = bar.itemAt(top)->subMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->isEmpty());
        SCOPED_TRACE(menu->title().c_str());
        EXPECT_FALSE(menu->itemAt(0)->isSeparator());
        EXPECT_FALSE(menu->itemAt(menu->size() - 1)->isSeparator());
        for (int i = 1; i < menu->size(); ++i) {
            const bool separator = menu->itemAt(i)->isSeparator();
            separators += separator;
            EXPECT_FALSE(separator && menu->itemAt(i - 1)->isSeparator()) << i;
        }
    }
    EXPECT_GE(separators, 10);
    // The lobby menu: log in, log out | cashier | exit.
    Zevaz::scl::CWidgetMenu* lobbyMenu = bar.itemAt(0)->subMenu();
    ASSERT_EQ(lobbyMenu->size(), 6);
    EXPECT_TRUE(lobbyMenu->itemAt(2)->isSeparator());
    EXPECT_TRUE(lobbyMenu->itemAt(4)->isSeparator());
    EXPECT_EQ(lobbyMenu->itemAt(5)->id(), 0) << "exit";
    EXPECT_EQ(lobbyMenu->itemAt(5)->action()->menuRole(), QAction::QuitRole);
    ASSERT_NE(window.mainMenu().findItem(40149), nullptr);
    EXPECT_EQ(window.mainMenu().findItem(40149)->action()->menuRole(), QAction::AboutRole);
    // Fast registration says what it does.
    ASSERT_NE(window.mainMenu().findItem(40172), nullptr);
    EXPECT_TRUE(window.mainMenu().findItem(40172)->action()->toolTip().contains("register"));
}

TEST_F(MainLobbyTest, ALanguageSwitchKeepsEveryTabChoice) {
    TestLobby& window = open();
    for (const char* tab :
         {"/money_type_tabs/real_money", "/pot_type_tabs/fixed", "/scheduled_type_tabs/freeroll",
          "/sng_type_tabs/heads_up", "/special_tourn_type_tabs/pro_duel", "/stakes_tabs/medium",
          "/group_activity_tabs/group_activity_2"})
        window.controls().buttonAt(tab)->click();
    window.tabs().gameTypeTab(33)->click();  // sit-and-go
    const Zevaz::scl::CButtonsGroup* groups[] = {
        &window.tabs().gameTypeGroup(),     &window.tabs().moneyTypeGroup(),
        &window.tabs().potTypeGroup(),      &window.tabs().scheduledTypeGroup(),
        &window.tabs().sngTypeGroup(),      &window.tabs().specialTournTypeGroup(),
        &window.tabs().stakesGroup(),       &window.tabs().lobbyTypeGroup(),
        &window.tabs().groupActivityGroup()};
    std::vector<int> before;
    for (const auto* group : groups)
        before.push_back(group->checkedIndex());
    EXPECT_EQ(before[0], 33);
    window.rebuildLayout(true);
    EXPECT_TRUE(window.boxes.empty());
    for (std::size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(groups[i]->checkedIndex(), before[i]) << "group " << i;
    EXPECT_TRUE(window.views().isTournamentView());
    EXPECT_EQ(window.views().currentGrid(), window.controls().gridAt("/sitandgo-grid"));
    window.show(true);
    screenshot(window, "mainlobby_after_language_switch.png");
    window.tabs().gameTypeTab(32)->click();
    screenshot(window, "mainlobby_tournaments_page.png");
    for (const char* key : {"Lobby/Stakes", "Lobby/ScheduledType", "Lobby/GroupActivity",
                            "Lobby/SnGType", "Lobby/SpecialTournType"})
        Zevaz::cc::CAppSettings().remove(key);
}

// The room's countries come after the login whatever section is shown: a sit-and-go section
// keeps the tables' players list hidden, so that it lies over none of the tournament's details;
// a tables section shows it.
TEST_F(MainLobbyTest, TheCountriesShowTheTablesPlayersListOnlyInATablesSection) {
    TestLobby& window = open();
    window.show(true);
    Zevaz::scl::CGrid* players = window.controls().gridAt("/game-table-info-grid");
    ASSERT_TRUE(players->isCreated());
    const auto countriesArrive = [&] {
        auto said = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
        said->setReply(vztest::CTestRoom::make(475));
        window.onNotification(said.get());
    };
    window.tabs().gameTypeTab(33)->click();  // sit-and-go
    ASSERT_TRUE(window.views().isTournamentView());
    EXPECT_FALSE(players->isVisible());
    countriesArrive();
    EXPECT_FALSE(players->isVisible()) << "over the tournament's details";
    window.tabs().gameTypeTab(0)->click();
    ASSERT_TRUE(window.views().isTablesView());
    countriesArrive();
    EXPECT_TRUE(players->isVisible());
}

TEST_F(MainLobbyTest, TheAvatarMaskKeepsATransparentCornerTransparent) {
    Zevaz::scl::CImage source(40, 40, 0xFF3366CCu);
    Zevaz::scl::CImage mask(20, 20, 0xFF000000u);
    {
        QPainter painter(mask.editablePixmap());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 5, 5, Qt::transparent);
    }
    Zevaz::scl::CImage masked = Zevaz::forms::CLobbyAccountArea::maskedAvatar(source, 20, 20, mask);
    const QImage picture = masked.pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0) << "transparent where the mask is";
    EXPECT_EQ(qAlpha(picture.pixel(10, 10)), 255);
    EXPECT_EQ(qRed(picture.pixel(10, 10)), 0xCC) << "red in the low byte";
    // Without a mask the picture is only scaled.
    const QImage plain =
        Zevaz::forms::CLobbyAccountArea::maskedAvatar(source, 20, 20, {}).pixmap().toImage();
    EXPECT_EQ(qAlpha(plain.pixel(1, 1)), 255);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

using vztest::CTestRoom;
namespace keys = Zevaz::keys;

// The lobby over a configured data model connected to the test room, logged in on demand.
// Waits for the next message box, answers it Yes or No and gives its text.
std::string answerNextBox(bool yes) {
    std::vector<QMessageBox*> boxes;
    if (!vztest::processUntil([&] { return !(boxes = vztest::openMessageBoxes()).empty(); }))
        return {};
    const std::string asked = boxes[0]->text().toStdString();
    if (QAbstractButton* button = boxes[0]->button(yes ? QMessageBox::Yes : QMessageBox::No))
        button->click();
    return asked;
}

class MainLobbyRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(room, vztest::emptyConvertersXml(),
                                         "<mini-config><custom-options>" + customOptions +
                                             "</custom-options><rate-table/><spin-prize-table/>"
                                             "</mini-config>");
        ASSERT_TRUE(vztest::startAtAcceptingRoom(room, manager));
        lobby = std::make_unique<TestLobby>(manager);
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
        lobby->stampActivity();
    }
    // The room names itself the application server (id 31) of these game types, which lists
    // the tables; answers once the client is connected to it.
    bool connectAppServer(decltype(Zevaz::CServerInfo::gameTypes) gameTypes) {
        return vztest::connectAppServer(room, manager, std::move(gameTypes));
    }

    // The tournaments page listing these tournaments (id, name, registered players), sorted
    // by registered players, most first; returns its grid.
    struct ListedTournament {
        std::uint32_t id;
        const char* name;
        std::uint32_t registered;
    };
    Zevaz::scl::CGrid* listTournamentsByPlayers(const std::vector<ListedTournament>& tournaments) {
        Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
        for (const ListedTournament& listed : tournaments) {
            Zevaz::CTournamentInfo t = vztest::makeTournament(listed.id, listed.name);
            t.numRegistered = listed.registered;
            model.tournamentsStore().applyListedTournament(t);
        }
        lobby->tabs().gameTypeTab(32)->click();  // tournaments
        model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
        const bool listed = vztest::processUntil(
            [&] { return lobby->lists().tournaments().rowCount() == tournaments.size(); });
        EXPECT_TRUE(listed) << lobby->lists().tournaments().rowCount();
        Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
        grid->setSortColumn("players", false);
        grid->applySort();
        return grid;
    }
    // The id of the tournament in the row, 0 for no row.
    std::uint32_t tournamentIdAt(int row) const {
        return row < 0 ? 0u
                       : lobby->lists().tournaments().rowAt(static_cast<std::uint32_t>(row)).id;
    }

    // Options of the room's configuration besides the defaults.
    std::string customOptions;
    CTestRoom room;
    vztest::Installation installation{room.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<TestLobby> lobby;
};

// The room's tables lists, answered for the type asked (0: every table), and the types asked.
class CListingRoom {
public:
    CListingRoom(CTestRoom& room, std::vector<Zevaz::CTableInfo> tables)
        : m_tables(std::move(tables)),
          m_answering(room, keys::GetTablesList::gameType.typeId,
                      [this](CTestRoom& r, CTestRoom::Session session,
                             const Zevaz::CMessage& request) { answer(r, session, request); }) {}
    void add(const Zevaz::CTableInfo& table) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tables.push_back(table);
    }
    long asksFor(std::int32_t type) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::count(m_asked.begin(), m_asked.end(), type);
    }

private:
    void answer(CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
        const std::int32_t type = request.get(keys::GetTablesList::gameType);
        auto list = CTestRoom::make(keys::TablesList::tables.typeId);
        list->set(keys::TablesList::srcMsgId, request.id());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_asked.push_back(type);
            for (const Zevaz::CTableInfo& t : m_tables)
                if (type == 0 || t.GT == type)
                    list->holder(keys::TablesList::tables).add(t);
        }
        r.send(session, *list);
    }

    mutable std::mutex m_mutex;
    std::vector<Zevaz::CTableInfo> m_tables;
    std::vector<std::int32_t> m_asked;
    vztest::CScopedHandler m_answering;  // last: removed before what it answers from goes
};

TEST_F(MainLobbyRoomTest, LoggingInTogglesTheAccountButtonsAndFillsTheBalances) {
    settle();
    Zevaz::scl::IWindow& login = lobby->controls().buttonAt("/btn_login")->window();
    Zevaz::scl::IWindow& logout = lobby->controls().buttonAt("/btn_logout")->window();
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(login.isEnabled()) << "a guest once the configuration is there";
    EXPECT_FALSE(logout.isVisible());
    EXPECT_EQ(text(lobby->controls().staticAt("/player-nick")->window()), "");
    // The player's own buttons wait for a player.
    Zevaz::scl::IWindow& offers = lobby->controls().buttonAt("/btn_offers")->window();
    Zevaz::scl::IWindow& wallet = lobby->controls().buttonAt("/btn_wallet")->window();
    ASSERT_TRUE(offers.isCreated() && wallet.isCreated()) << "the base skin has both";
    EXPECT_FALSE(offers.isVisible());
    EXPECT_FALSE(wallet.isVisible());

    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    manager.dataModel()->account().setBalance('R', 123456);
    manager.dataModel()->postNotification(Zevaz::cdm::ntAccountUpdated);
    ASSERT_TRUE(vztest::processUntil(
        [&] { return !text(lobby->controls().staticAt("/player-real-money")->window()).empty(); }));
    settle();
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(logout.isVisible());
    EXPECT_TRUE(logout.isEnabled());
    EXPECT_EQ(text(lobby->controls().staticAt("/player-nick")->window()), "alice");
    EXPECT_NE(text(*lobby).find("alice"), std::string::npos) << text(*lobby);
    Zevaz::scl::IMenuItem* logoutItem = lobby->mainMenu().findItem(40111);
    ASSERT_NE(logoutItem, nullptr);
    EXPECT_TRUE(logoutItem->isEnabled());
    EXPECT_FALSE(lobby->mainMenu().findItem(40101)->isEnabled());
    EXPECT_TRUE(lobby->mainMenu().findItem(40172)->isEnabled());
    EXPECT_TRUE(lobby->mainMenu().findItem(40167)->isEnabled()) << "the notifications' language";
    EXPECT_EQ(lobby->mainMenu().findItem(40103)->isChecked(),
              manager.gameOptions().option(Zevaz::gui::goAnimation));
    ASSERT_NE(lobby->mainMenu().findItem(40122), nullptr) << "the personal statistics";
    EXPECT_TRUE(lobby->mainMenu().findItem(40122)->isEnabled());
    EXPECT_TRUE(offers.isVisible());
    EXPECT_TRUE(wallet.isVisible());
    EXPECT_EQ(text(wallet),
              "Wallet " + text(lobby->controls().staticAt("/player-real-money")->window()))
        << "the wallet shows the real-money balance";
    // The lobby chat's transcript stands below the table's buttons.
    auto chat = CTestRoom::make(0);
    Zevaz::CChatMessageInfo line;
    line.creationTime = Zevaz::utcNowAsString();
    line.message = "Good luck all";
    chat->holder(keys::Chat::chatMessage).add(line);
    auto said = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
    said->setReply(std::move(chat));
    lobby->onNotification(said.get());
    settle();
    const auto transcripts = lobby->qtWidget()->findChildren<QTextEdit*>();
    ASSERT_EQ(transcripts.size(), 1);
    EXPECT_TRUE(transcripts.front()->toPlainText().contains("Good luck all"));
    EXPECT_TRUE(transcripts.front()->isVisible());
    screenshot(*lobby, "mainlobby_logged_in.png");
}

// The real-money pair tells every real-money currency the player holds: the currency is named
// only when he holds that one alone, and with none held the pair shows his own currency's
// balance, or a dollar zero when he chose none.
TEST_F(MainLobbyRoomTest, TheRealMoneyPairTellsEveryRealMoneyCurrencyThePlayerHolds) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto currency = [](std::uint32_t id, char moneyType, const char* fullName) {
        Zevaz::CCurrencyInfo info;
        info.id = id;
        info.moneyType = moneyType;
        info.fullName = fullName;
        info.prec = 2;
        info.precShow = 2;
        info.flags = Zevaz::CCurrencyInfo::kActive | Zevaz::CCurrencyInfo::kRealMoney;
        return info;
    };
    model.currencies().applyCurrency(currency(1, 'R', "US dollar"));
    model.currencies().applyCurrency(currency(2, 'E', "Euro"));
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    const std::string fallback = lobby->getString("dlg.mainlobby.player-real-money-label").c_str();
    const auto money = [](std::int64_t amount, char moneyType) {
        return std::string(Zevaz::moneyText(amount, moneyType).c_str());
    };
    const struct {
        const char* name;
        std::int64_t dollars;
        std::int64_t euros;
        std::uint32_t ownCurrency;
        std::string caption;
        std::string value;
    } cases[] = {
        {"dollars alone", 150, 0, 0, "US dollar:", money(150, 'R')},
        {"euros alone", 0, 5, 0, "Euro:", money(5, 'E')},
        {"both", 150, 5, 0, fallback, money(150, 'R') + ", " + money(5, 'E')},
        {"none, the player's own currency euros", 0, 0, 2, fallback, money(0, 'E')},
        {"none, no currency of his own", 0, 0, 0, fallback, money(0, 'R')},
    };
    for (const auto& c : cases) {
        model.account().setBalance('R', c.dollars);
        model.account().setBalance('E', c.euros);
        Zevaz::cdm::CUserDetails details = model.account().details();
        details.preferedCurrencyId = c.ownCurrency;
        model.account().setDetails(details);
        lobby->accountArea().update();
        EXPECT_EQ(text(lobby->controls().staticAt("/player-real-money-label")->window()), c.caption)
            << c.name;
        EXPECT_EQ(text(lobby->controls().staticAt("/player-real-money")->window()), c.value)
            << c.name;
    }
}

// The money still in play at tables, in the list's money type, has its own line under the
// balances: a hand left before its end shows its chips there, not as gone, until the room pays
// them back into the balance.
TEST_F(MainLobbyRoomTest, TheInPlayLineShowsTheMoneyStillAtTables) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    const std::int32_t listed = lobby->tabs().filterMoneyType();
    Zevaz::scl::IWindow& caption =
        lobby->controls().staticAt("/player-balance-ingame-label")->window();
    Zevaz::scl::IWindow& value = lobby->controls().staticAt("/player-balance-ingame")->window();
    ASSERT_TRUE(caption.isCreated() && value.isCreated()) << "the base skin has the line";
    const struct {
        const char* what;
        std::int64_t balance;
        std::int64_t inPlay;
    } cases[] = {
        {"a hand left before its end: its chips still play", 249000, 1000},
        {"the hand over: paid back", 250000, 0},
    };
    for (const auto& c : cases) {
        model.account().setBalance(listed, c.balance);
        model.account().setTableStacks(listed, c.inPlay);
        model.postNotification(Zevaz::cdm::ntAccountUpdated);
        const std::string shown = Zevaz::moneyText(c.inPlay, listed).c_str();
        EXPECT_TRUE(vztest::processUntil([&] { return text(value) == shown; }))
            << c.what << ": " << text(value);
        EXPECT_EQ(text(caption), "In play:") << c.what;
        EXPECT_TRUE(caption.isVisible() && value.isVisible()) << c.what;
    }
    model.account().setTableStacks(listed, 500);
    lobby->accountArea().update();
    settle();
    screenshot(*lobby, "mainlobby_in_play.png");
}

// The balances open the room's balance page, only for a logged-in player, and a page of
// another host gets none of the session's parameters. Where the room names the page, the
// balances show the hand cursor of a link.
TEST_F(MainLobbyRoomTest, ABalanceClickOpensTheBalancePageWithoutTheSessionForAnotherHost) {
    Zevaz::scl::IStatic* balance = lobby->controls().staticAt("/player-real-money");
    ASSERT_NE(balance, nullptr);
    lobby->stampActivity();
    EXPECT_NE(balance->window().cursor().shape(), Qt::PointingHandCursor) << "no page yet";
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"BalanceURL\" value=\"https://pay.example.net/balance\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    lobby->stampActivity();
    for (const char* path : {"/player-real-money-label", "/player-real-money", "/player-play-money",
                             "/player-play-money-label"})
        EXPECT_EQ(lobby->controls().staticAt(path)->window().cursor().shape(),
                  Qt::PointingHandCursor)
            << path;
    lobby->onStaticClicked(balance);
    EXPECT_TRUE(windows.web.empty()) << "logged out: nothing opens";
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    lobby->onStaticClicked(lobby->controls().staticAt("/player-level-txt"));
    EXPECT_TRUE(windows.web.empty()) << "the level is no balance";
    lobby->onStaticClicked(balance);
    ASSERT_EQ(windows.web.size(), 1u);
    EXPECT_EQ(windows.web[0], "browser https://pay.example.net/balance");
}

// The room's pages of the lobby's entries open in the browser; a room that names none for an
// entry has the lobby say so, where the entry would otherwise do nothing.
TEST_F(MainLobbyRoomTest, ThePageEntriesOpenTheRoomsPagesOrSayTheRoomOffersNone) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    const auto boxTexts = [] {
        QStringList texts;
        for (QMessageBox* box : vztest::openMessageBoxes()) {
            texts << box->text();
            box->done(QMessageBox::Ok);
        }
        return texts;
    };
    const auto offers = [&] { lobby->onButtonClicked(lobby->controls().buttonAt("/btn_offers")); };
    const auto account = [&] {
        lobby->lobbyMenuBar().onMenuCommand(&lobby->mainMenu(), nullptr, 40210);
    };
    for (const auto& entry : {std::function<void()>(offers), std::function<void()>(account)}) {
        entry();
        settle();
        EXPECT_TRUE(windows.web.empty());
        EXPECT_EQ(boxTexts(), QStringList{"This room offers no page for this entry."});
    }
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"OffersURL\" value=\"https://room.example/offers\"/>"
        "<option name=\"AccountURL\" value=\"https://room.example/account\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    offers();
    account();
    settle();
    EXPECT_TRUE(boxTexts().isEmpty());
    ASSERT_EQ(windows.web.size(), 2u);
    EXPECT_EQ(windows.web[0].rfind("browser https://room.example/offers", 0), 0u) << windows.web[0];
    EXPECT_EQ(windows.web[1].rfind("browser https://room.example/account", 0), 0u)
        << windows.web[1];
}

// The player's picture and the menu's command open the avatar manager, only for a logged-in
// player whose level may change its avatar; the balance page is not what the picture opens.
TEST_F(MainLobbyRoomTest, TheAvatarClickOpensTheAvatarManagerOnceLoggedIn) {
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"BalanceURL\" value=\"https://pay.example.net/balance\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    std::vector<int> opened;
    lobby->commandWindows().setOpener([&opened](int id) {
        opened.push_back(id);
        return true;
    });
    const char* const pictures[] = {"/player-avatar", "/st-player-info-image"};
    for (const char* path : pictures) {
        ASSERT_TRUE(lobby->controls().staticAt(path)->window().isCreated()) << path;
        lobby->onStaticClicked(lobby->controls().staticAt(path));
    }
    lobby->lobbyMenuBar().onMenuCommand(&lobby->mainMenu(), nullptr, 40121);
    EXPECT_TRUE(opened.empty()) << "logged out: nothing opens";
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    const auto levelId =
        static_cast<std::uint32_t>(manager.dataModel()->account().details().playerLevel);
    using Level = Zevaz::CPlayerLevelInfo;
    const std::uint32_t levelFlags[] = {0u, Level::kAllowUseChat,
                                        Level::kAllowChangeAvatar | Level::kAllowUseChat};
    for (const std::uint32_t flags : levelFlags) {
        Level level;
        level.id = levelId;
        level.flags = flags;
        manager.dataModel()->accountQueries().setPlayerLevels({{levelId, level}});
        opened.clear();
        for (const char* path : pictures)
            lobby->onStaticClicked(lobby->controls().staticAt(path));
        // The menu's command, whatever its item's enabled state, asks the level too.
        lobby->lobbyMenuBar().onMenuCommand(&lobby->mainMenu(), nullptr, 40121);
        const bool allowed = (flags & Level::kAllowChangeAvatar) != 0;
        const std::vector<int> expected =
            allowed ? std::vector<int>{40121, 40121, 40121} : std::vector<int>{};
        EXPECT_EQ(opened, expected) << flags;
    }
    EXPECT_TRUE(windows.web.empty()) << "the picture is no balance";
}

// The player's picture is that of his account's avatar id, the number every seat of his carries
// at the tables: the picture numbered like his player id is another avatar's.
TEST_F(MainLobbyRoomTest, ThePlayersPictureIsHisAvatarsAndFollowsThatAvatarsNews) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const std::uint32_t playerId = model.currentPlayerId();
    const std::uint32_t avatar = playerId + 40;
    const auto savePicture = [&](std::uint32_t id, const QColor& colour) {
        const QString path = Zevaz::cc::CLocalFileStore(manager.appDataFolderPath())
                                 .makeLocalFilePath(Zevaz::gui::avatarFileName(id), false)
                                 .c_str();
        QImage picture(96, 96, QImage::Format_ARGB32);
        picture.fill(colour);
        Zevaz::scl::evictImageCaches(path);  // as the downloader does for a new picture
        return picture.save(path);
    };
    ASSERT_TRUE(savePicture(avatar, QColor("#F2A900")));
    ASSERT_TRUE(savePicture(playerId, QColor("#5AA9E6")));
    const auto centre = [&] {
        Zevaz::scl::IStatic& shown = *lobby->controls().staticAt("/player-avatar");
        if (!shown.images().hasCell(0, 0))
            return QString();
        const QImage image = shown.images().cellAt(0, 0).currentPixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2).name();
    };
    Zevaz::cdm::CUserDetails details = model.account().details();
    details.avatar = avatar;
    model.account().setDetails(details);
    model.postNotification(Zevaz::cdm::ntAccountUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return centre() == "#f2a900"; }))
        << centre().toStdString();

    // A newer picture of that avatar arrives.
    ASSERT_TRUE(savePicture(avatar, QColor("#3CB371")));
    model.postNotification(std::make_unique<Zevaz::cdm::CNotification>(58, avatar));
    EXPECT_TRUE(vztest::processUntil([&] { return centre() == "#3cb371"; }))
        << centre().toStdString();
}

TEST_F(MainLobbyRoomTest, TheFirstReadyRoomOffersTheLoginOncePerRun) {
    manager.mainWindowFlags().firstReadyLoginDone = false;
    for (int i = 0; i < 2; ++i) {
        manager.dataModel()->postNotification(Zevaz::cdm::ntReady);
        ASSERT_TRUE(vztest::processUntil([&] { return windows.loginDialogs == 1; }));
    }
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(manager.mainWindowFlags().firstReadyLoginDone);
}

TEST_F(MainLobbyRoomTest, TheFirstReadyRoomOffersNoLoginWhileTheCloseQuestionIsOpen) {
    manager.mainWindowFlags().firstReadyLoginDone = false;
    lobby->whileShown = [&] {
        manager.dataModel()->postNotification(Zevaz::cdm::ntReady);
        vztest::processUntil([&] { return manager.mainWindowFlags().firstReadyLoginDone; });
        vztest::processUntil([] { return false; }, 100);
    };
    lobby->answer = 0;
    EXPECT_FALSE(lobby->canClose(0));
    lobby->whileShown = nullptr;
    EXPECT_EQ(lobby->boxes, std::vector<std::string>{"Do you want to quit?"});
    EXPECT_EQ(windows.loginDialogs, 0) << "no login window over the close question";
}

TEST_F(MainLobbyRoomTest, TheTablesGridListsTheStoresTables) {
    for (std::uint32_t id : {101u, 102u, 103u}) {
        Zevaz::CTableInfo table =
            vztest::makeTable(id, ("Table " + std::to_string(id)).c_str(), id == 102 ? 6 : 2);
        manager.dataModel()->tablesStore().applyTableInfo(table);
    }
    manager.dataModel()->postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 3; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid),
              static_cast<int>(lobby->lists().tables().rowCount()));
    EXPECT_GT(lobby->gridEvents().getRowCount(grid), 0);
    // Rows past the end answer empty cells; a row shows its table's name.
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, 99, "name"), "");
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, -1, "name"), "");
    std::vector<std::string> names;
    for (int r = 0; r < lobby->gridEvents().getRowCount(grid); ++r)
        names.emplace_back(lobby->gridEvents().getCellValue(grid, r, "name").c_str());
    EXPECT_NE(std::find(names.begin(), names.end(), "Table 101"), names.end());
    // Sorted by players, most first.
    EXPECT_EQ(names.front(), "Table 102");
    settle();
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltableslist")->window()),
              "Tables: " + std::to_string(names.size()));
    EXPECT_TRUE(lobby->controls().staticAt("/lbltableslist")->window().isVisible())
        << "the caption shows";
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    EXPECT_TRUE(lobby->controls().buttonAt("/btn_goto")->window().isEnabled());
    screenshot(*lobby, "mainlobby_tables.png");
}

// A name cut in a list reads whole in its tool tip, as the tip shows it: "&" and mark-up in a
// room's or player's name are its text, neither entities nor formatting.
TEST_F(MainLobbyRoomTest, ListNamesReadWholeInTheirToolTips) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const char* names[] = {"Fish & Chips", "<b>Bold</b> table", "Tom's \"Den\""};
    for (std::uint32_t i = 0; i < 3; ++i)
        model.tablesStore().applyTableInfo(vztest::makeTable(401 + i, names[i], 2));
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 3; }));
    // What a tool tip shows for its text.
    const auto shown = [](const std::string& tip) {
        const QString text = QString::fromStdString(tip);
        QTextDocument document;
        if (Qt::mightBeRichText(text))
            document.setHtml(text);
        else
            document.setPlainText(text);
        return document.toPlainText().toStdString();
    };
    std::vector<std::string> tips;
    for (int row = 0; row < 3; ++row)
        tips.push_back(shown(vztest::str(
            lobby->gridEvents().getCellTooltip(lobby->views().currentGrid(), row, "name"))));
    std::sort(tips.begin(), tips.end());
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tips, expected);
}

TEST_F(MainLobbyRoomTest, AmountTooltipsReadInThePlayersTooltipCurrency) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(vztest::makeTable(301, "Stakes table", 2));  // 100/200
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    model.account().setBalance('R', 123456);
    Zevaz::cdm::CLobbyStats stats;
    stats.badBeatJackpot = 1234567;
    model.session().setStats(stats, {}, 0);
    Zevaz::CTournamentInfo listed = vztest::makeTournament(710, "Bounty hunt");
    listed.buyIn = 1000;
    listed.entryFee = 100;
    listed.bnty_knockoutValue = 50;
    model.tournamentsStore().applyListedTournament(listed);

    Zevaz::scl::IControl& jackpot = lobby->controls().staticAt("/jackpot-label")->control();
    Zevaz::scl::IControl& realMoney = lobby->controls().staticAt("/player-real-money")->control();
    const struct {
        const char* code;
        const char* stakes;
        const char* buyIn;
        const char* prize;
        const char* jackpot;
        const char* realMoney;
    } cases[] = {
        {"BTC", "0.00000100 BTC/0.00000200 BTC", "0.00001150 BTC", "0.00000000 BTC",
         "0.01234567 BTC", "0.00123456 BTC"},
        // No rate is known for it: nothing rather than a zero or a lone slash.
        {"USD", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        manager.gameOptions().setTooltipCurrency(c.code);
        ASSERT_EQ(manager.gameOptions().tooltipCurrency(), c.code);
        lobby->tabs().gameTypeTab(1)->click();  // hold'em
        ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
        EXPECT_EQ(vztest::str(lobby->gridEvents().getCellTooltip(lobby->views().currentGrid(), 0,
                                                                 "stakes")),
                  c.stakes)
            << c.code;
        EXPECT_EQ(vztest::str(
                      lobby->gridEvents().getCellTooltip(lobby->views().currentGrid(), 0, "name")),
                  "<p>Stakes table</p>")
            << "other columns keep the cell text";
        lobby->tabs().gameTypeTab(32)->click();  // tournaments
        model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
        ASSERT_TRUE(
            vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
        Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
        EXPECT_EQ(vztest::str(lobby->gridEvents().getCellTooltip(grid, 0, "buy-in")), c.buyIn)
            << c.code;
        EXPECT_EQ(vztest::str(lobby->gridEvents().getCellTooltip(grid, 0, "prize")), c.prize)
            << c.code;
        EXPECT_EQ(vztest::str(lobby->gridEvents().getCellTooltip(grid, 1, "buy-in")), "")
            << "past the rows";

        lobby->updateLobbyStatistics();
        model.postNotification(Zevaz::cdm::ntAccountUpdated);
        ASSERT_TRUE(vztest::processUntil([&] {
            return vztest::str(realMoney.toolTip()) == c.realMoney;
        })) << c.code
            << ": " << vztest::str(realMoney.toolTip());
        EXPECT_EQ(vztest::str(jackpot.toolTip()), c.jackpot) << c.code;
    }
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// A tables list reply as the data model tells it, for a request of one game type.
std::unique_ptr<Zevaz::cdm::CNotification> tablesReply(std::int32_t requestedType) {
    auto reply = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse);
    reply->setTag("lobby");
    reply->setReply(CTestRoom::make(24));
    auto request = CTestRoom::make(15);
    request->set(keys::GetTablesList::gameType, requestedType);
    reply->setRequest(std::move(request));
    return reply;
}

TEST_F(MainLobbyRoomTest, TablesRepliesAreTakenOnlyForTheShownGameType) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    ASSERT_EQ(lobby->views().sectionGameType(), 'H');
    const auto omaha = [](Zevaz::CTableInfo& t) { t.GT = 'O'; };
    model.tablesStore().applyTableInfo(vztest::makeTable(301, "Hold'em one", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(302, "Omaha one", 2, omaha));
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 1; }))
        << "the hold'em page lists only hold'em";
    // A table arrives in the store meanwhile; replies of other types must not touch the list.
    model.tablesStore().applyTableInfo(vztest::makeTable(303, "Hold'em two", 2));
    for (const std::int32_t other : {std::int32_t('O'), std::int32_t(0)}) {
        lobby->lists().onTablesListReceived(*tablesReply(other));
        EXPECT_EQ(lobby->lists().tables().items.size(), 1u) << other;
    }
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u) << "the shown type's reply is taken";
    // A fast-fold table stays off the ordinary list.
    model.tablesStore().applyTableInfo(
        vztest::makeTable(304, "Fast", 2, [](Zevaz::CTableInfo& t) { t.tableFlags = 0x100; }));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
    settle();
    screenshot(*lobby, "mainlobby_holdem_tables.png");
}

TEST_F(MainLobbyRoomTest, TheHoldemPageListsTheRoomsTablesAndAsksAgainOnTheTimer) {
    // The room lists its hold'em and omaha tables; a third hold'em table opens later.
    const auto served = [](Zevaz::CTableInfo& t) { t.gameServerId = 31; };
    CListingRoom listing(room, {vztest::makeTable(601, "Room one", 2, served),
                                vztest::makeTable(602, "Room two", 4, served),
                                vztest::makeTable(603, "Room omaha", 2, served,
                                                  [](Zevaz::CTableInfo& t) { t.GT = 'O'; })});
    // Other windows may ask for every table (type 0) meanwhile: the hold'em asks are counted.
    const auto holdemAsks = [&] { return listing.asksFor('H'); };
    ASSERT_TRUE(connectAppServer({'H', 'O'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    // The lobby came after the model was ready: the news starts its lists as at a start-up.
    model.postNotification(Zevaz::cdm::ntReady);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 2; }))
        << "the room's two hold'em tables";
    EXPECT_GE(holdemAsks(), 1);
    ASSERT_NE(lobby->findTimer(CMainLobby::kListsTimerId), nullptr)
        << "the list is asked again on the timer";
    listing.add(vztest::makeTable(604, "Room three", 6, served));
    // An answer still awaited holds back the same request: every answer is in first.
    ASSERT_TRUE(vztest::processUntil([&] {
        return !model.pendingRequests().isRequestPendingWith(
            keys::GetTablesList::gameType.typeId, 'H', keys::GetTablesList::gameType.name, 0);
    }));
    const auto before = holdemAsks();
    // Taken anew: news of the room's configuration sets the timer again, as another object.
    Zevaz::scl::CTimer* timer = lobby->findTimer(CMainLobby::kListsTimerId);
    ASSERT_NE(timer, nullptr);
    lobby->onTimer(timer);
    // The room's news of the connection may still ask for the list too and bring the new table
    // first: the timer's own ask is awaited as such.
    EXPECT_TRUE(vztest::processUntil([&] { return holdemAsks() > before; }))
        << "the timer asks again";
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 3; }));
    settle();
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 3);
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, 0, "name"), "Room three")
        << "most players first";
    const auto images = lobby->gridEvents().getCellImages(grid, 0, "money");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front().name, "money-01") << "a real-money table";
    EXPECT_TRUE(lobby->gridEvents().getCellImages(grid, 0, "name").empty()) << "no flags, no ante";
    EXPECT_TRUE(lobby->gridEvents().getCellImages(grid, 7, "money").empty()) << "past the last row";
}

// The casino page asks for no list; back in the poker lobby the section's list is asked at once,
// not at the timer's next turn, and the tab already chosen asks nothing.
TEST_F(MainLobbyRoomTest, BackFromTheCasinoThePokerListIsAskedAtOnce) {
    const auto served = [](Zevaz::CTableInfo& t) { t.gameServerId = 31; };
    CListingRoom listing(room, {vztest::makeTable(611, "Room one", 2, served)});
    const auto holdemAsks = [&] { return listing.asksFor('H'); };
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto holdemPending = [&] {
        return model.pendingRequests().isRequestPendingWith(
            keys::GetTablesList::gameType.typeId, 'H', keys::GetTablesList::gameType.name, 0);
    };
    ASSERT_TRUE(connectAppServer({'H'}));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.postNotification(Zevaz::cdm::ntReady);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 1; }));
    ASSERT_TRUE(vztest::processUntil([&] { return !holdemPending(); }));

    // The poker tab already chosen: nothing is asked.
    lobby->controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_FALSE(holdemPending()) << "the tab already chosen asked for the list";

    lobby->controls().buttonAt("/lobby_type_tabs/casino")->click();
    ASSERT_TRUE(lobby->tabs().isCasinoLobby());
    listing.add(vztest::makeTable(612, "Room two", 4, served));
    const auto before = holdemAsks();
    // The lists' timer (30 s) is far off: only the switch itself asks.
    lobby->controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_FALSE(lobby->tabs().isCasinoLobby());
    EXPECT_TRUE(holdemPending()) << "the poker lobby's list was not asked on the way back";
    EXPECT_TRUE(vztest::processUntil([&] { return holdemAsks() > before; }, 10000));
    EXPECT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tables().items.size() == 2; }, 10000))
        << "the table that opened meanwhile is listed";
}

TEST_F(MainLobbyRoomTest, ALostGameServerTakesOnlyItsOwnTables) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    const auto onServer = [](std::uint32_t server) {
        return std::function<void(Zevaz::CTableInfo&)>(
            [server](Zevaz::CTableInfo& t) { t.gameServerId = server; });
    };
    model.tablesStore().applyTableInfo(vztest::makeTable(401, "On five", 2, onServer(5)));
    model.tablesStore().applyTableInfo(vztest::makeTable(402, "On six", 2, onServer(6)));
    model.tablesStore().applyTableInfo(vztest::makeTable(403, "Also on five", 2, onServer(5)));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    ASSERT_EQ(lobby->lists().tables().items.size(), 3u);
    // A server of other game types goes: only the tables it served leave the list.
    Zevaz::CServerInfo five;
    five.id = 5;
    const Zevaz::cdm::CServerAddress fiveAt{"127.0.0.1", 5005};
    model.serverInfos().update(five, "game", fiveAt);
    model.serverInfos().setConnectionState(fiveAt, 1);
    Zevaz::cdm::CNotification lost(Zevaz::cdm::ntDisconnected);
    lost.setTag("game");
    lost.setValues({'O'});
    lost.setUintParamNamed("serverId", 5);
    lobby->lists().onDisconnected(lost);
    ASSERT_EQ(lobby->lists().tables().items.size(), 1u);
    EXPECT_EQ(lobby->lists().tables().items.front().tableId, 402u);
    // The store keeps the lost server's tables: a rebuild of the list leaves them out until
    // the server is connected again.
    lobby->lists().rebuild();
    EXPECT_EQ(lobby->lists().tables().items.size(), 1u);
    model.serverInfos().setConnectionState(fiveAt, 4);
    lobby->lists().rebuild();
    EXPECT_EQ(lobby->lists().tables().items.size(), 3u);
    model.serverInfos().setConnectionState(fiveAt, 1);
    lobby->lists().rebuild();
    ASSERT_EQ(lobby->lists().tables().items.size(), 1u);
    // The server of the shown game type goes: the list empties.
    Zevaz::cdm::CNotification shownLost(Zevaz::cdm::ntDisconnected);
    shownLost.setTag("game");
    shownLost.setValues({'H'});
    shownLost.setUintParamNamed("serverId", 6);
    lobby->lists().onDisconnected(shownLost);
    EXPECT_TRUE(lobby->lists().tables().items.empty());
    EXPECT_EQ(lobby->findTimer(CMainLobby::kListsTimerId), nullptr);
}

// A game server's problem is told (a box and the status bar's game server pane) over the tables
// list it concerns, and nowhere else.
TEST_F(MainLobbyRoomTest, AGameServersProblemIsToldOnlyOverTheTablesItConcerns) {
    ASSERT_TRUE(connectAppServer({'H', 'O'}));
    QLabel* pane = lobby->statusBar().paneTextLabel("gameserver");
    ASSERT_NE(pane, nullptr);
    const struct {
        int tab;
        std::vector<std::int32_t> types;
        bool told;
    } cases[] = {
        {1, {'H'}, true},        // hold'em, served by the lost server
        {1, {'O', 'P'}, false},  // hold'em, the lost server dealt other games
        {2, {'H', 'O'}, true},   // omaha
        {32, {'H'}, false},      // the tournaments list
    };
    for (const auto& c : cases) {
        lobby->tabs().gameTypeTab(c.tab)->click();
        Zevaz::cdm::CNotification problem(Zevaz::cdm::ntGameServerProblem);
        problem.setTag("The game server is gone");
        problem.setValues(c.types);
        lobby->onNotification(&problem);
        EXPECT_TRUE(lobby->boxes.empty()) << "no loop of its own";
        EXPECT_EQ(vztest::answerTheOnlyBox(),
                  c.told ? QString("The game server is gone") : QString("0 boxes"))
            << c.tab;
        const bool paneTells = pane->text().contains("The game server is gone");
        EXPECT_EQ(paneTells, c.told) << pane->text().toStdString() << " " << c.tab;
    }
}

// A game server failing over and over stands in one box: told again while its box is up, only
// the pane follows; once the player closed the box, the next problem opens one again.
TEST_F(MainLobbyRoomTest, AFlappingGameServerStandsInOneBoxAtATime) {
    ASSERT_TRUE(connectAppServer({'H'}));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    ASSERT_NE(lobby->statusBar().paneTextLabel("gameserver"), nullptr);
    const auto problem = [this](const char* text) {
        Zevaz::cdm::CNotification n(Zevaz::cdm::ntGameServerProblem);
        n.setTag(text);
        n.setValues({'H'});
        lobby->onNotification(&n);
        EXPECT_TRUE(lobby->statusBar().paneTextLabel("gameserver")->text().contains(text));
    };
    for (const char* text : {"Restarting", "Restarting again", "Still restarting"})
        problem(text);
    EXPECT_EQ(vztest::answerTheOnlyBox(), "Restarting") << "one box for the three";
    problem("Back and gone again");
    EXPECT_EQ(vztest::answerTheOnlyBox(), "Back and gone again") << "the next one after it";
    EXPECT_TRUE(lobby->boxes.empty()) << "no loop of its own";
}

// A box whose answer closes the window (a build that failed) reaches nothing once the window
// went first: the answer after it runs no code of the window.
TEST_F(MainLobbyTest, ABuildFailureBoxAnsweredAfterItsWindowWentReachesNothing) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<lbltime>", "<lbltime-gone>"}, {"</lbltime>", "</lbltime-gone>"}});
    open(&skin.loader());
    ASSERT_EQ(vztest::openMessageBoxes().size(), 1u);
    lobby.reset();
    const QString left = vztest::answerTheOnlyBox();
    EXPECT_TRUE(left == "0 boxes" || left.contains("The application will now close."))
        << left.toStdString();
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
}

// Another section keeps nothing of the lists shown before, nor the question for the details of
// the row selected there; coming back lists the store's records afresh.
TEST_F(MainLobbyRoomTest, AnotherSectionKeepsNothingOfTheListsBefore) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(vztest::makeTable(411, "Left behind", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(412, "Also left", 3));
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(711, "Left Cup"));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    ASSERT_EQ(lobby->lists().tables().items.size(), 2u);
    Zevaz::scl::CGrid* tables = lobby->views().currentGrid();
    tables->selectRow(0);
    lobby->gridEvents().onSelectionChanged(tables, 0, -1);
    ASSERT_NE(lobby->findTimer(CMainLobby::kSelectionTimerId), nullptr);

    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    EXPECT_TRUE(lobby->lists().tables().items.empty());
    EXPECT_TRUE(lobby->lists().tables().styles.empty());
    EXPECT_EQ(lobby->findTimer(CMainLobby::kSelectionTimerId), nullptr);
    EXPECT_EQ(lobby->lists().tournaments().items.size(), 1u);

    lobby->tabs().gameTypeTab(1)->click();
    EXPECT_TRUE(lobby->lists().tournaments().items.empty());
    EXPECT_EQ(lobby->lists().tables().items.size(), 2u);
    EXPECT_EQ(lobby->views().currentGrid()->selectedRow(), -1);
}

// A rebuild (a new skin, language or screen) starts the tournaments list with no row selected,
// and the details of the tournament selected before go with the selection.
TEST_F(MainLobbyRoomTest, ARebuildLeavesNoTournamentSelected) {
    manager.dataModel()->tournamentsStore().applyListedTournament(
        vztest::makeTournament(701, "Rebuilt Cup"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    ASSERT_NE(lobby->tournamentDetailsPanel(), nullptr);
    ASSERT_EQ(lobby->tournamentDetailsPanel()->tournamentId(), 701u);

    lobby->rebuildLayout(false);
    settle();
    ASSERT_TRUE(lobby->views().isTournamentView());
    ASSERT_EQ(lobby->gridEvents().getRowCount(lobby->views().currentGrid()), 1) << "the list stays";
    EXPECT_EQ(lobby->views().currentGrid()->selectedRow(), -1);
    if (Zevaz::forms::CMainLobbyTournamentDetailsPanel* details = lobby->tournamentDetailsPanel())
        EXPECT_EQ(details->tournamentId(), 0u);
}

// The name filter over the tournaments keeps the rows whose name holds the typed text, whatever
// its case, and takes no more than 30 characters.
TEST_F(MainLobbyRoomTest, TheNameFilterKeepsTheTournamentsWhoseNameHoldsTheText) {
    vztest::CSavedLobbyFilters saved;
    for (const auto& [id, name] :
         {std::pair{801u, "Sunday Special"}, {802u, "Monday Cup"}, {803u, "Sunday Cup"}})
        manager.dataModel()->tournamentsStore().applyListedTournament(
            vztest::makeTournament(id, name));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 3; }));
    Zevaz::scl::IEdit& name = lobby->filters().nameFilter();
    ASSERT_TRUE(name.window().isCreated());
    EXPECT_TRUE(name.window().isVisible()) << "shown over tournaments";
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"sunday", 2}, {"CUP", 2}, {"day c", 2}, {"special", 1}, {"none", 0}, {"", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        name.window().setText(c.typed);
        lobby->onEditTextChanged(&name);
        EXPECT_EQ(lobby->gridEvents().getRowCount(lobby->views().currentGrid()), c.rows);
    }
    name.window().setText(std::string(40, 'x').c_str());
    EXPECT_EQ(lobby->filters().nameText().length(), 30u);
    lobby->tabs().gameTypeTab(1)->click();
    EXPECT_FALSE(name.window().isVisible()) << "hidden over tables";
}

TEST_F(MainLobbyRoomTest, ASelectedTournamentFillsTheDetails) {
    // Registering, starting in 40 minutes from now.
    const std::string start = Zevaz::addSecondsToDateTime(Zevaz::utcNowAsString(), 40 * 60).c_str();
    Zevaz::CTournamentInfo listed = vztest::makeTournament(700, "Sunday Special");
    listed.start = start.c_str();
    listed.numRegistered = 42;
    manager.dataModel()->tournamentsStore().applyListedTournament(listed);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    ASSERT_TRUE(lobby->views().isTournamentView());
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(grid, lobby->controls().gridAt("/tournaments-grid"));
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 1);
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    // The base skin shows the details in the details panel.
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* details = lobby->tournamentDetailsPanel();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->tournamentId(), 700u);
    EXPECT_TRUE(details->panelForm().formWindow()->isVisible());
    EXPECT_EQ(text(details->staticAt("/lbltournamentname")->window()), "Sunday Special");
    EXPECT_EQ(text(details->staticAt("/st_players_registered")->window()), "42");
    // Within the hour on the same UTC day the countdown shows; across midnight the date does.
    const bool sameDay = start.compare(0, 10, Zevaz::utcNowAsString().c_str(), 10) == 0;
    const std::string startText = text(details->staticAt("/st_start")->window());
    if (sameDay) {
        EXPECT_EQ(startText.rfind("In ", 0), 0u) << startText;
        EXPECT_EQ(startText.find('%'), std::string::npos) << startText;
        EXPECT_TRUE(details->staticAt("/st_start")->window().isVisible());
        EXPECT_FALSE(details->staticAt("/st_start_utc")->window().isVisible());
    } else {
        EXPECT_FALSE(text(details->staticAt("/st_start_utc")->window()).empty());
    }
    EXPECT_TRUE(details->staticAt("/st_prize_pool_caption")->window().isVisible());
    EXPECT_TRUE(details->buttonAt("/btn_register_for_tournament")->window().isVisible());
    EXPECT_FALSE(lobby->controls().buttonAt("/btn_goto")->window().isVisible())
        << "the panel has its own";
    settle();
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltournamentslist")->window()), "Tournaments: 1");
    EXPECT_TRUE(lobby->controls().staticAt("/lbltournamentslist")->window().isVisible());
    EXPECT_FALSE(lobby->controls().staticAt("/lbltableslist")->window().isVisible());
    screenshot(*lobby, "mainlobby_tournament_details.png");
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

TEST_F(MainLobbyRoomTest, TheWaitListButtonJoinsOrLeavesAndThePlayersGridShowsTheList) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    const Zevaz::CTableInfo table = vztest::makeTable(201, "Full house", 6);
    manager.dataModel()->tablesStore().applyTableInfo(table);
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto pendingJoin = [&model](bool join) {
        return model.pendingRequests().isRequestPendingWithFlag(12, join ? 1 : 0, "join", 0);
    };
    // A table only listed has no game server yet: the request reaches for one itself.
    Zevaz::forms::toggleWaitListPlace(*lobby, {model.tablesStore(), model.tableRequests()}, table,
                                      "", lobby.get());
    EXPECT_TRUE(pendingJoin(true)) << "JoinWaitList with join set";
    // In the list already: the same button leaves it.
    model.tablesStore().addToWaitList(201, model.currentPlayerId(), "alice", "", "");
    Zevaz::forms::toggleWaitListPlace(*lobby, {model.tablesStore(), model.tableRequests()}, table,
                                      "", lobby.get());
    EXPECT_TRUE(pendingJoin(false)) << "JoinWaitList with join cleared";

    // The players grid: no seated player, then the blank row, the header and the waiting one.
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    std::vector<std::int32_t> keys;
    for (const auto& row : lobby->tablePlayers().rows())
        keys.push_back(row.rowKey);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 2, 3}));
    Zevaz::scl::CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 1, "player"), "Waiting list");
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 2, "player"), "alice");
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 3, "player"), "");
    // A waiting player's entries are counted; the blank and the title rows count none.
    for (const auto& [row, entries] : {std::pair{0, ""}, {1, ""}, {2, "1"}})
        EXPECT_EQ(lobby->gridEvents().getCellValue(players, row, "num-entries"), entries) << row;
    // The selection rests: the selected-row timer asks the table's state.
    Zevaz::scl::CTimer* details = lobby->findTimer(CMainLobby::kSelectionTimerId);
    ASSERT_NE(details, nullptr);
    lobby->onTimer(details);
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWith(
        keys::GetTableState::tableId.typeId, 201, keys::GetTableState::tableId.name, 0))
        << "GetTableState for the selected table";
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

TEST_F(MainLobbyRoomTest, EachFamilyTabListsEveryTableOfItsFamily) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    using Letters = std::set<std::int32_t>;
    const std::string every = "HJ6OPXG23Y4STRD1BECQNFUILMK#AVW";
    std::uint32_t id = 300;
    for (const char letter : every) {
        Zevaz::CTableInfo table = vztest::makeTable(id++, "T", 2);
        table.GT = letter;
        model.tablesStore().applyTableInfo(table);
    }
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    const auto listed = [this] {
        Letters letters;
        for (std::uint32_t row = 0; row < lobby->lists().tables().rowCount(); ++row)
            letters.insert(lobby->lists().tables().rowAt(row).GT);
        return letters;
    };
    const auto lettersOf = [](const std::string& text) {
        return Letters(text.begin(), text.end());
    };
    // A family's tab by its place in the tab group, and the letters it lists.
    const struct {
        int tab;
        const char* letters;
    } tabs[] = {{0, "HJ6OPXG23Y4STRD1BECQNFUILMK#AVW"},
                {1, "H"},
                {39, "OPXG234Y"},
                {41, "STR"},
                {44, "1DBECQ"},
                {25, "J"},
                {27, "6"},
                {26, "#"},
                {10, "S"},
                {11, "T"},
                {12, "R"},
                {13, "N"},
                {14, "FU"},
                {16, "I"},
                {17, "L"},
                {18, "M"},
                {19, "1"},
                {20, "D"},
                {21, "B"},
                {22, "E"},
                {23, "C"}};
    for (const auto& c : tabs) {
        lobby->tabs().gameTypeTab(c.tab)->click();
        EXPECT_TRUE(vztest::processUntil([&] { return listed() == lettersOf(c.letters); }))
            << "tab " << c.tab << " lists " << ::testing::PrintToString(listed());
    }
}

// A player who leaves during a hand keeps his seat until the hand ends, the room marking his
// entry as left: the lobby lists him no longer from that moment, while an entry of his that
// still plays (a mask naming another entry) stays listed.
TEST_F(MainLobbyRoomTest, ASelectedTableLeavesOutAnEntryThatLeftDuringTheHand) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto seat = [](std::uint32_t id, const char* nick, std::uint32_t entry,
                         std::uint8_t leftMask) {
        Zevaz::CTablePlayerInfo player;
        player.playerId = id;
        player.playerNick = nick;
        player.playerEntryIdx = entry;
        player.leavedEntriesMask = leftMask;
        return player;
    };
    const Zevaz::CTableInfo table = vztest::makeTable(231, "Left", 3);
    model.tablesStore().applyTableInfo(table);
    const auto shown = [&] {
        std::vector<std::string> nicks;
        for (const auto& row : Zevaz::utils::makeTablePlayerRows(model.tablesStore(), table, "W"))
            nicks.emplace_back(row.playerNick.c_str());
        return nicks;
    };
    const struct {
        const char* what;
        std::uint32_t entry;
        std::uint8_t mask;
        bool listed;
    } cases[] = {
        {"no entry left", 0, 0x00, true},
        {"his only entry left", 0, 0x01, false},
        {"an earlier entry left, this one plays", 1, 0x01, true},
        {"this later entry left", 2, 0x05, false},
        {"an entry beyond the mask's bits", 9, 0xFF, true},
    };
    for (const auto& c : cases) {
        model.tablesStore().setSeats(
            231, {seat(1, "amy", 0, 0), seat(2, "bob", c.entry, c.mask), seat(3, "carl", 0, 0)});
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{"amy", "bob", "carl"}
                     : std::vector<std::string>{"amy", "carl"};
        EXPECT_EQ(shown(), expected) << c.what;
    }
    // The waiting list is the queue as the room gives it, marks or not.
    model.tablesStore().setSeats(231, {seat(1, "amy", 0, 0)});
    model.tablesStore().setWaitList(231, {seat(2, "bob", 0, 0x01)});
    EXPECT_EQ(shown(), (std::vector<std::string>{"amy", "", "W", "bob"}));
}

TEST_F(MainLobbyRoomTest, ASelectedTableShowsItsPlayersOncePerPlayerAtAFastFoldTable) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    // Hold'em: the all-games list has the fast-fold table too.
    lobby->tabs().gameTypeTab(1)->click();
    const auto seat = [](std::uint32_t id, const char* nick, std::int64_t cash) {
        Zevaz::CTablePlayerInfo player;
        player.playerId = id;
        player.playerNick = nick;
        player.cash = cash;
        player.playerCountry = "Malta";
        return player;
    };
    model.tablesStore().applyTableInfo(vztest::makeTable(221, "Main Street", 3));
    model.tablesStore().setSeats(
        221, {seat(1, "amy", 12500), seat(2, "bob", 8000), seat(3, "carl", 20000)});
    model.tablesStore().setWaitList(221, {seat(4, "dave", 0), seat(5, "erin", 0)});
    const Zevaz::CTableInfo fast =
        vztest::makeTable(222, "Fast", 3, [](Zevaz::CTableInfo& t) { t.tableFlags = 0x100; });
    model.tablesStore().applyTableInfo(fast);
    model.tablesStore().setSeats(
        222, {seat(1, "amy", 100), seat(1, "amy", 100), seat(2, "bob", 100), seat(1, "amy", 100)});
    const auto rowsOf = [this] {
        std::vector<std::pair<std::string, std::int32_t>> rows;
        for (const auto& row : lobby->tablePlayers().rows())
            rows.emplace_back(row.playerNick.c_str(), row.rowKey);
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, std::int32_t>>;
    // A fast-fold table: one row per player, whatever number of seats the player holds.
    lobby->tablePlayers().fill(fast);
    EXPECT_EQ(rowsOf(), (Rows{{"amy", 0}, {"bob", 0}}));
    // The same seats at an ordinary table are all shown.
    Zevaz::CTableInfo ordinary = fast;
    ordinary.tableFlags = 0;
    lobby->tablePlayers().fill(ordinary);
    EXPECT_EQ(rowsOf().size(), 4u);

    // Selected in the grid: the seated players, a blank row, the list's title and the queue.
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }))
        << "the fast-fold table stays off the ordinary list";
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    EXPECT_EQ(rowsOf(), (Rows{{"amy", 0},
                              {"bob", 0},
                              {"carl", 0},
                              {"", 1},
                              {"Waiting list", 2},
                              {"dave", 3},
                              {"erin", 4}}));
    Zevaz::scl::CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    EXPECT_TRUE(players->isVisible());
    EXPECT_EQ(lobby->gridEvents().getRowCount(players), 7);
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "Main Street");
    EXPECT_EQ(
        text(lobby->controls().staticAt("/lbltableinfo")->window()),
        Zevaz::forms::selectedTableInfoText(lobby->lists().tables().rowAt(0), *lobby).c_str());
    settle();
    screenshot(*lobby, "mainlobby_table_players.png");
    // Each game family describes its table in its own words.
    const auto described = [this](std::int32_t letter) {
        Zevaz::CTableInfo t = vztest::makeTable(1, "T", 2);
        t.GT = letter;
        return std::string(Zevaz::forms::selectedTableInfoText(t, *lobby).c_str());
    };
    // The test room gives no currencies (amounts in minor units) and no converter texts.
    const struct {
        std::int32_t letter;
        const char* text;
    } families[] = {{'H', "100/200 pt.unlimited"},
                    {'O', "100/200 pt.unlimited"},
                    {'N', "100 a point, pt.unlimited"},
                    {'F', "100 a point"},
                    {'M', "100 a point"},
                    {'#', "100/200 mixed games"},
                    // Turkish poker antes its first stake and posts no blinds.
                    {'K', "Ante 100 pt.unlimited"}};
    for (const auto& f : families)
        EXPECT_EQ(described(f.letter), f.text) << static_cast<char>(f.letter);
    // A cleared selection empties both labels, and so does another section.
    lobby->gridEvents().onSelectionChanged(grid, -1, 0);
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "");
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltableinfo")->window()), "");
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    ASSERT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "Main Street");
    lobby->tabs().gameTypeTab(39)->click();  // omaha
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "");
    EXPECT_TRUE(lobby->tablePlayers().rows().empty());
}

TEST_F(MainLobbyRoomTest, FastRegistrationAsksTheTicketsAndTakesOnlyTheAwaitedList) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(710, "Ticketed"));
    const bool fastBefore = manager.gameOptions().isFastTournamentRegistration();
    manager.gameOptions().setFastTournamentRegistration(false);
    EXPECT_FALSE(lobby->details().registerFastWithTickets(710))
        << "the ordinary registration applies";
    manager.gameOptions().setFastTournamentRegistration(true);
    ASSERT_TRUE(lobby->details().registerFastWithTickets(710));
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 710u);
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWith(341, 710, "tournamentId", 0));
    // A list for another tournament is ignored; the awaited one registers and ends the wait.
    const auto ticketList = [](std::uint32_t tournamentId) {
        auto n = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse);
        auto request = CTestRoom::make(341);
        request->set(keys::GrantTicketListForTournamentRequest::tournamentId, tournamentId);
        n->setRequest(std::move(request));
        n->setReply(CTestRoom::make(342));
        return n;
    };
    lobby->details().onTicketListReceived(*ticketList(711));
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 710u);
    lobby->details().onTicketListReceived(*ticketList(710));
    EXPECT_EQ(lobby->details().ticketWaitTournamentId(), 0u);
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWith(
        keys::RegisterInTournament::tournamentId.typeId, 710, "tournamentId", 0))
        << "RegisterInTournament without a ticket";
    manager.gameOptions().setFastTournamentRegistration(fastBefore);
}

TEST_F(MainLobbyRoomTest, UnregisterSendsEveryEntryLastFirst) {
    std::vector<std::uint32_t> sent;
    const vztest::CScopedHandler answering(
        room, 46, [&sent](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage& request) {
            sent.push_back(request.get(keys::UnregisterInTournament::playerEntryIdx));
        });
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(900, "Registering"));
    std::vector<Zevaz::CPlayerInTournamentInfo> entries(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        entries[i].id = model.currentPlayerId();
        entries[i].tournamentId = 900;
        entries[i].plEntryIdx = i;
    }
    model.tournamentsStore().setPlayers(900, entries);
    ASSERT_EQ(model.tournamentQueries().countPlayerEntriesInTournament(900), 3u);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    lobby->details().unregisterFromSelected();
    // Asked first, without a loop of its own: nothing goes before the Yes.
    vztest::processUntil([] { return false; }, 100);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(vztest::processUntil(
        [] { return !vztest::answerShownBox("Unregister all 3 entries from", "Yes").isEmpty(); }));
    ASSERT_TRUE(vztest::processUntil([&] { return sent.size() == 3; }));
    EXPECT_EQ(sent, (std::vector<std::uint32_t>{2, 1, 0}));

    // A running tournament is left alone.
    Zevaz::CTournamentInfo running = vztest::makeTournament(900, "Registering");
    running.state = 'R';
    model.tournamentsStore().applyListedTournament(running);
    lobby->details().unregisterFromSelected();
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(sent.size(), 3u);
}

// A skin without the details panel lays the selected tournament out on the lobby itself: its
// captions and buttons carry their own texts, and a registered player's re-entry button enters
// the running tournament once more instead of telling him that he is registered.
TEST_F(MainLobbyRoomTest, TheLobbysOwnTournamentAreaReEntersTheSelectedTournament) {
    std::mutex lock;
    std::vector<std::uint32_t> entries;
    const vztest::CScopedHandler answering(
        room, 45, [&](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage& request) {
            std::lock_guard<std::mutex> guard(lock);
            entries.push_back(request.get(keys::RegisterInTournament::playerEntryIdx));
        });
    const auto sent = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return entries;
    };
    lobby.reset();
    vztest::SkinFixture skin;
    const QByteArray caption = R"(<font size="9" color="#9AA4AE"/>)";
    vztest::loadEditedBaseSkin(
        skin, {{"<mainlobby_tournament_details>", "<mainlobby_tournament_details_gone>"},
               {"</mainlobby_tournament_details>", "</mainlobby_tournament_details_gone>"},
               {"<lbltournamentname>",
                R"(<btn_reentry_for_tournament><pos x="712" y="516" w="144" h="28"/>)"
                R"(<img src="button.png" hasHot="true" hasDisabled="true"/>)"
                "</btn_reentry_for_tournament>"
                R"(<st_speed_caption><pos x="712" y="352" w="140" h="18"/>)" +
                    caption + "</st_speed_caption><lbltournamentname>"}});
    lobby = std::make_unique<TestLobby>(manager, &skin.loader());
    lobby->createTopLevel(nullptr);
    lobby->show(true);
    ASSERT_EQ(lobby->tournamentDetailsPanel(), nullptr);

    TestLobby& texts = *lobby;
    for (const auto& [path, key] :
         {std::pair{"/st_prize_pool_caption", "dlg.mainlobby.selected-tournament-info.prize-pool"},
          {"/st_speed_caption", "dlg.mainlobby.selected-tournament-info.speed"}})
        EXPECT_EQ(text(lobby->controls().staticAt(path)->window()), texts.getString(key).c_str())
            << path;
    for (const auto& [path, id, key] :
         {std::tuple{"/btn_register_for_tournament", 10963,
                     "dlg.mainlobby.btn-register-for-tournament"},
          {"/btn_unregister_from_tournament", 10964,
           "dlg.mainlobby.btn-unregister-from-tournament"},
          {"/btn_reentry_for_tournament", 12870, "dlg.mainlobby.btn-reentry-for-tournament"}}) {
        Zevaz::scl::IWindow& button = lobby->controls().buttonAt(path)->window();
        ASSERT_TRUE(button.isCreated()) << path;
        EXPECT_EQ(button.controlId(), id) << path;
        EXPECT_EQ(text(button), texts.getString(key).c_str()) << path;
    }

    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(
        920, "Re-entry cup",
        std::function<void(Zevaz::CTournamentInfo&)>([](Zevaz::CTournamentInfo& t) {
            t.state = 'R';
            t.maxEntries = 3;
            t.buyIn = 1000;
            t.entryFee = 100;
            t.tournamentFlags |= Zevaz::tournament_flags::kReEntry;
        })));
    Zevaz::CPlayerInTournamentInfo entry;
    entry.id = model.currentPlayerId();
    entry.tournamentId = 920;
    entry.plEntryIdx = 0;
    model.tournamentsStore().setPlayers(920, {entry});
    Zevaz::cdm::CTournamentEntryStatus status;
    status.reEntryAllowedPersonal = true;
    model.tournamentsStore().setEntryStatus(920, 0, status);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    settle();
    Zevaz::scl::IButton* reEntry = lobby->controls().buttonAt("/btn_reentry_for_tournament");
    ASSERT_TRUE(reEntry->window().isVisible() && reEntry->window().isEnabled());
    EXPECT_FALSE(lobby->controls().buttonAt("/btn_register_for_tournament")->window().isVisible());
    // A re-entry spends the buy-in again: it is asked first, with the price; No spends nothing.
    const std::string price = Zevaz::moneyText(1100, 'R').c_str();
    for (const bool yes : {false, true}) {
        reEntry->click();
        const std::string asked = answerNextBox(yes);
        EXPECT_NE(asked.find("Re-entry cup"), std::string::npos) << asked;
        EXPECT_NE(asked.find(price), std::string::npos) << asked;
        if (!yes) {
            settle();
            EXPECT_TRUE(sent().empty()) << "No registers nothing";
        }
    }
    ASSERT_TRUE(vztest::processUntil([&] { return !sent().empty(); }))
        << "boxes: " << lobby->boxes.size();
    EXPECT_EQ(sent(), std::vector<std::uint32_t>{1}) << "the entry after the player's first";
    EXPECT_TRUE(lobby->boxes.empty());
}

// Without the details panel the selected tournament's name and line go to the lobby's own
// tournament labels; a skin without one of them shows that text in the tables list's label,
// which then stays over the tournaments list, and a tables label whose counterpart the skin has
// gives way to it. Back over tables the tournament labels go.
TEST_F(MainLobbyRoomTest, WithoutTheDetailsPanelTheTournamentsLabelsOrTheTablesOnesTellIt) {
    const QByteArray own =
        R"(<lbltournamentdetails><pos x="712" y="224" w="296" h="18"/></lbltournamentdetails>)"
        R"(<lbltournamentinfo><pos x="712" y="262" w="296" h="18"/></lbltournamentinfo>)";
    const struct {
        const char* name;
        QByteArray labels;  // added before the lobby's tournament name label
        bool ownDetails;
        bool ownInfo;
    } skins[] = {
        {"a name label only", "", false, false},
        {"a details heading and an information line of its own", own, true, true},
    };
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(
        vztest::makeTournament(991, "Knockout cup", [](Zevaz::CTournamentInfo& t) {
            t.GT = 'H';
            t.PT = 'U';
            t.buyIn = 1000;
            t.entryFee = 100;
            t.bnty_useKnockout = true;
            t.bnty_knockoutValue = 500;
            t.bnty_MoneyType = 'R';
        }));
    // With the details panel (the base skin) it tells the tournament: no tables label stays
    // over the tournaments list but the list's caption where the skin has none of its own.
    lobby->tabs().gameTypeTab(32)->click();
    settle();
    ASSERT_NE(lobby->tournamentDetailsPanel(), nullptr);
    for (const char* path : {"/lbltabledetails", "/lbltablename", "/lbltableinfo"})
        EXPECT_FALSE(lobby->controls().staticAt(path)->window().isVisible())
            << "beside the panel: " << path;
    for (const auto& c : skins) {
        lobby.reset();
        vztest::SkinFixture skin;
        vztest::loadEditedBaseSkin(
            skin, {{"<mainlobby_tournament_details>", "<mainlobby_tournament_details_gone>"},
                   {"</mainlobby_tournament_details>", "</mainlobby_tournament_details_gone>"},
                   {"<lbltournamentname>", c.labels + "<lbltournamentname>"}});
        lobby = std::make_unique<TestLobby>(manager, &skin.loader());
        lobby->createTopLevel(nullptr);
        lobby->show(true);
        ASSERT_EQ(lobby->tournamentDetailsPanel(), nullptr) << c.name;
        const auto label = [&](const char* path) -> Zevaz::scl::IWindow& {
            return lobby->controls().staticAt(path)->window();
        };
        ASSERT_EQ(label("/lbltournamentdetails").isCreated(), c.ownDetails) << c.name;
        ASSERT_EQ(label("/lbltournamentinfo").isCreated(), c.ownInfo) << c.name;
        if (c.ownDetails)
            EXPECT_EQ(text(label("/lbltournamentdetails")),
                      lobby->getString("dlg.mainlobby.lbltournamentdetails").c_str());

        lobby->tabs().gameTypeTab(32)->click();  // tournaments
        model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
        ASSERT_TRUE(
            vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
        Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
        grid->selectRow(0);
        lobby->gridEvents().onSelectionChanged(grid, 0, -1);
        settle();
        // Buy-in and fee as one sum with the bounty after it, then the pot type.
        const std::string line = std::string(Zevaz::moneyText(1100, 'R').c_str()) + " + " +
                                 Zevaz::moneyText(500, 'R').c_str() + " " +
                                 ::potTypeConverter().byValue('U').text.c_str();
        const char* infoLabel = c.ownInfo ? "/lbltournamentinfo" : "/lbltableinfo";
        EXPECT_EQ(text(label("/lbltournamentname")), "Knockout cup") << c.name;
        EXPECT_TRUE(label("/lbltournamentname").isVisible()) << c.name;
        EXPECT_EQ(text(label(infoLabel)), line) << c.name;
        EXPECT_TRUE(label(infoLabel).isVisible()) << c.name;
        EXPECT_EQ(label("/lbltableinfo").isVisible(), !c.ownInfo) << c.name;
        EXPECT_FALSE(label("/lbltablename").isVisible()) << c.name << ": its counterpart shows";
        EXPECT_EQ(label("/lbltabledetails").isVisible(), !c.ownDetails) << c.name;
        if (c.ownDetails)
            EXPECT_TRUE(label("/lbltournamentdetails").isVisible()) << c.name;

        // Nothing selected: the labels that told the tournament are empty.
        lobby->gridEvents().onSelectionChanged(grid, -1, 0);
        EXPECT_EQ(text(label("/lbltournamentname")), "") << c.name;
        EXPECT_EQ(text(label(infoLabel)), "") << c.name;

        lobby->tabs().gameTypeTab(1)->click();  // hold'em tables
        settle();
        for (const char* path : {"/lbltabledetails", "/lbltablename", "/lbltableinfo"})
            EXPECT_TRUE(label(path).isVisible()) << c.name << " " << path;
        for (const char* path :
             {"/lbltournamentname", "/lbltournamentdetails", "/lbltournamentinfo"})
            EXPECT_FALSE(label(path).isVisible()) << c.name << " " << path;
    }
}

// The lobby's own tournament labels (a skin without the details panel) tell the registration
// start, the game, the speed and the progressive knockout bounty of the selected tournament.
TEST_F(MainLobbyRoomTest, TheLobbysOwnTournamentLabelsTellRegistrationGameSpeedAndKnockout) {
    lobby.reset();
    vztest::SkinFixture skin;
    QByteArray labels;
    int y = 300;
    for (const char* name :
         {"st_registration_start_caption", "st_registration_start", "st_registration_start_utc",
          "st_game_type_caption", "st_game_type", "st_speed_caption", "st_speed",
          "st_progressive_knockout_caption", "st_progressive_knockout"}) {
        labels += QByteArray("<") + name + R"(><pos x="712" y=")" + QByteArray::number(y) +
                  R"(" w="200" h="18"/><font size="9"/></)" + name + ">";
        y += 18;
    }
    vztest::loadEditedBaseSkin(
        skin, {{"<mainlobby_tournament_details>", "<mainlobby_tournament_details_gone>"},
               {"</mainlobby_tournament_details>", "</mainlobby_tournament_details_gone>"},
               {"<lbltournamentname>", labels + "<lbltournamentname>"}});
    lobby = std::make_unique<TestLobby>(manager, &skin.loader());
    lobby->createTopLevel(nullptr);
    lobby->show(true);
    ASSERT_EQ(lobby->tournamentDetailsPanel(), nullptr);

    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(990, "Labelled"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);

    TestLobby& texts = *lobby;
    const auto shown = [&](const char* path) {
        Zevaz::scl::IWindow& label = lobby->controls().staticAt(path)->window();
        EXPECT_TRUE(label.isCreated()) << path;
        return label.isVisible() ? text(label) : std::string("(hidden)");
    };
    const auto utcIn = [](int seconds) {
        return CStringUtf8(QDateTime::currentDateTimeUtc()
                               .addSecs(seconds)
                               .toString("yyyy-MM-dd HH:mm:ss")
                               .toUtf8()
                               .constData());
    };
    const std::string none = texts.getString("common-string.none-value").c_str();
    const std::string open =
        texts.getString("dlg.mainlobby.selected-tournament-info.registration-already-started")
            .c_str();
    const std::string holdem = std::string(::potTypeConverter().byValue('U').text.c_str()) + " " +
                               ::gameTypeConverter().byValue('H').text.c_str();
    const std::string openFace = ::gameTypeConverter().byValue('F').text.c_str();
    const struct {
        const char* name;
        std::function<void(Zevaz::CTournamentInfoEx&)> edit;
        bool countdown;  // the registration start counts down rather than saying it is open
        std::string registration;
        std::string game;
        std::string speed;
        bool knockout;
    } cases[] = {
        {"rapid multi-entry knockout, registration in an hour",
         [&](Zevaz::CTournamentInfoEx& t) {
             t.state = 'A';
             t.regDate = utcIn(3600);
             t.GT = 'H';
             t.PT = 'U';
             t.tournamentFlags = 0x100000;
             t.maxEntries = 3;
             t.bnty_useProgressiveKnockout = true;
             t.bnty_knockoutValue = 500;
             t.bnty_MoneyType = 'R';
         },
         true, "", holdem, ", rapid, multi-entry (3)", true},
        {"re-entry, registration open, an open-face game names no pot",
         [&](Zevaz::CTournamentInfoEx& t) {
             t.regDate = utcIn(-60);
             t.GT = 'F';
             t.PT = 'U';
             t.tournamentFlags = 0x200000;
             t.maxEntries = 3;
         },
         false, open, openFace, ", re-entry (2)", false},
        {"one entry, nothing of speed; finished, no registration start",
         [&](Zevaz::CTournamentInfoEx& t) {
             t.state = 'C';
             t.regDate = utcIn(3600);
             t.GT = 'H';
             t.PT = 'U';
         },
         false, "", holdem, none, false},
        {"no registration date", [&](Zevaz::CTournamentInfoEx& t) { t.regDate = ""; }, false, "",
         holdem, none, false},
    };
    for (const auto& c : cases) {
        Zevaz::CTournamentInfoEx details(vztest::makeTournament(990, "Labelled"));
        details.PT = 'U';
        c.edit(details);
        model.tournamentsStore().applyTournamentDetails(details);
        lobby->details().updateArea();
        const std::string registration = shown("/st_registration_start");
        if (c.countdown)
            EXPECT_TRUE(!registration.empty() && registration != open && registration != "(hidden)")
                << c.name << ": " << registration;
        else
            EXPECT_EQ(registration, c.registration) << c.name;
        EXPECT_EQ(shown("/st_registration_start_utc").empty(),
                  !Zevaz::forms::isDateTimeSet(details.regDate))
            << c.name << ": the scheduled list dates the registration start";
        EXPECT_EQ(shown("/st_game_type"), c.game) << c.name;
        EXPECT_EQ(shown("/st_speed"), c.speed) << c.name;
        EXPECT_EQ(shown("/st_speed_caption"),
                  texts.getString("dlg.mainlobby.selected-tournament-info.speed").c_str());
        if (c.knockout) {
            EXPECT_EQ(shown("/st_progressive_knockout"), Zevaz::moneyText(500, 'R').c_str())
                << c.name;
            EXPECT_NE(shown("/st_progressive_knockout_caption"), "(hidden)");
        } else {
            EXPECT_EQ(shown("/st_progressive_knockout"), "(hidden)") << c.name;
            EXPECT_EQ(shown("/st_progressive_knockout_caption"), "(hidden)") << c.name;
        }
    }
    // The start: a countdown in two units while it is ahead, word that it has passed, nothing
    // for a tournament that is over or has no start; the local date beside it in the scheduled
    // list.
    const std::string started =
        texts.getString("dlg.mainlobby.selected-tournament-info.already-started").c_str();
    const struct {
        const char* name;
        char state;
        int startIn;
        bool dated;
        std::vector<std::string> start;
    } starts[] = {
        {"ahead",
         'G',
         9000,
         true,
         {Zevaz::utils::secondsToString(9000, 2).c_str(),
          Zevaz::utils::secondsToString(8940, 2).c_str()}},
        {"passed", 'R', -60, true, {started}},
        {"over", 'D', -3600, true, {""}},
        {"without a start", 'G', 0, false, {""}},
    };
    for (const auto& c : starts) {
        Zevaz::CTournamentInfoEx details(vztest::makeTournament(990, "Labelled"));
        details.state = c.state;
        details.start = c.dated ? utcIn(c.startIn) : CStringUtf8();
        model.tournamentsStore().applyTournamentDetails(details);
        lobby->details().updateArea();
        const std::string start = shown("/st_start");
        EXPECT_NE(std::find(c.start.begin(), c.start.end(), start), c.start.end())
            << c.name << ": " << start << " against " << c.start.front();
        EXPECT_NE(shown("/st_start_caption"), "(hidden)") << c.name;
        const std::string date = shown("/st_start_utc");
        EXPECT_EQ(date, c.dated ? lobby->formatSpecialDateTime(details.start).c_str() : "")
            << c.name;
    }

    // No row selected: nothing of the tournament stays.
    grid->clearSelection();
    lobby->gridEvents().onSelectionChanged(grid, -1, 0);
    EXPECT_EQ(shown("/st_speed"), "(hidden)");
    EXPECT_EQ(shown("/st_game_type"), "(hidden)");
}

// Logging out while registered in a registering tournament offers leaving it first, told that
// this is no close question; only when the player agrees does the logout go out.
TEST_F(MainLobbyRoomTest, LogoutOffersTheRegisteringTournamentsFirst) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(950, "Registering"));
    Zevaz::CPlayerInTournamentInfo entry;
    entry.id = model.currentPlayerId();
    entry.tournamentId = 950;
    model.tournamentsStore().setPlayers(950, {entry});
    ASSERT_TRUE(model.tournamentQueries().isRegisteredInTournament(950));
    std::vector<bool> asked;
    bool agree = false;
    lobby->closeQuestions().setUnregisterDialog([&](bool confirm) {
        EXPECT_TRUE(lobby->closeQuestions().loggingOut())
            << "the program's dialog asks in its logout mode";
        asked.push_back(confirm);
        return agree;
    });
    constexpr std::int32_t kLogout = 5;
    settle();
    Zevaz::scl::IButton* logout = lobby->controls().buttonAt("/btn_logout");
    ASSERT_TRUE(logout->window().isVisible() && logout->window().isEnabled());
    logout->click();
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_FALSE(model.pendingRequests().isRequestPending(kLogout, 1)) << "the player stays";
    agree = true;
    lobby->lobbyMenuBar().onMenuCommand(nullptr, nullptr, 40111);
    EXPECT_EQ(asked, (std::vector<bool>{false, false}));
    EXPECT_FALSE(lobby->closeQuestions().loggingOut());
    EXPECT_EQ(answerNextBox(true), "Do you want to log out?") << "then the logout question";
    EXPECT_TRUE(model.pendingRequests().isRequestPending(kLogout, 1));
}

// The logout from the menu asks first, without a loop of its own, naming the tournament under
// way the player would leave; No keeps him logged in, Yes logs him out. Before a login nothing
// is asked.
TEST_F(MainLobbyRoomTest, LogoutAsksFirstNamingWhatThePlayerWouldLeave) {
    constexpr std::int32_t kLogout = 5;
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->lobbyMenuBar().onMenuCommand(nullptr, nullptr, 40111);
    settle();
    EXPECT_TRUE(vztest::openMessageBoxes().empty()) << "no player, no question";
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    model.tournamentsStore().applyListedTournament(
        vztest::makeTournament(960, "Sunday Run", [](Zevaz::CTournamentInfo& t) {
            t.state = 'R';
            t.playerRegistered = true;
        }));
    struct Case {
        const char* name;
        bool playing;
        bool yes;
        std::string question;
    };
    for (const Case& c :
         {Case{"not seated, no", false, false, "Do you want to log out?"},
          Case{"playing, no", true, false, "You are seated at Sunday Run. Log out and leave it?"},
          Case{"playing, yes", true, true,
               "You are seated at Sunday Run. Log out and leave it?"}}) {
        model.tournamentsStore().setRegisteredTournaments(
            model.currentPlayerId(),
            c.playing ? std::vector<std::uint32_t>{960} : std::vector<std::uint32_t>{});
        lobby->lobbyMenuBar().onMenuCommand(nullptr, nullptr, 40111);
        EXPECT_FALSE(model.pendingRequests().isRequestPending(kLogout, 1))
            << c.name << ": nothing before the answer";
        EXPECT_EQ(answerNextBox(c.yes), c.question) << c.name;
        EXPECT_EQ(model.pendingRequests().isRequestPending(kLogout, 1), c.yes) << c.name;
        EXPECT_TRUE(vztest::openMessageBoxes().empty()) << c.name;
    }
}

// Register and unregister leave the keyboard in the list they were pressed beside: after the
// unregister (whether it sent anything or not), after the "already registered" box and after a
// register dialog that was turned down. The unregister press also counts as the player's doing.
TEST_F(MainLobbyRoomTest, RegisterAndUnregisterGiveTheFocusBackToTheList) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(960, "Held"));
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(
        961, "Running", std::function<void(Zevaz::CTournamentInfo&)>([](Zevaz::CTournamentInfo& t) {
            t.state = 'R';
        })));
    Zevaz::CPlayerInTournamentInfo entry;
    entry.id = model.currentPlayerId();
    entry.tournamentId = 960;
    model.tournamentsStore().setPlayers(960, {entry});
    int dialogs = 0;
    lobby->details().setRegisterDialog([&](const Zevaz::CTournamentInfoEx&) {
        ++dialogs;
        return Zevaz::forms::CTournamentRegisterChoice{};  // turned down
    });
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 2; }));
    lobby->show(true);
    QApplication::setActiveWindow(lobby->qtWidget());
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    QTableView* view = grid->view();
    const auto select = [&](std::uint32_t id) {
        for (int row = 0; row < 2; ++row)
            if (lobby->lists().tournaments().rowAt(static_cast<std::uint32_t>(row)).id == id) {
                grid->selectRow(row);
                lobby->gridEvents().onSelectionChanged(grid, row, -1);
            }
        ASSERT_EQ(lobby->details().selectedId(), id);
        view->clearFocus();
        ASSERT_FALSE(view->hasFocus());
    };
    // The details panel's buttons and the lobby's own run these.
    const auto press = [&](const std::string& what) {
        if (what == "register")
            lobby->details().registerForSelected();
        else
            lobby->details().unregisterFromSelected();
    };

    // Registered already: the note tells so without a loop of its own, and once it is read
    // the list has the keys again.
    select(960);
    press("register");
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(vztest::processUntil([] {
        return !vztest::answerShownBox("You are already registered in Held (#960", "OK").isEmpty();
    }));
    // The offscreen platform gives the activation back to no window when a box closes; a
    // desktop's window manager gives it to the lobby.
    QApplication::setActiveWindow(lobby->qtWidget());
    EXPECT_TRUE(vztest::processUntil([&] { return view->hasFocus(); })) << "after the box";

    // A running tournament takes no unregister, but the press still counts and gives the list
    // the keys.
    select(961);
    int passes = lobby->refreshThrottle().passes();
    press("unregister");
    EXPECT_GT(lobby->refreshThrottle().passes(), passes);
    EXPECT_TRUE(vztest::processUntil([&] { return view->hasFocus(); })) << "after a refusal";
    // Not registered there: the dialog turned down gives the keys back too.
    press("register");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(vztest::processUntil([&] { return view->hasFocus(); })) << "after the dialog";

    select(960);
    passes = lobby->refreshThrottle().passes();
    press("unregister");
    EXPECT_GT(lobby->refreshThrottle().passes(), passes);
    // The question is in front until answered; then the list has the keys again.
    EXPECT_TRUE(vztest::processUntil(
        [] { return !vztest::answerShownBox("Unregister from Held (#960)", "No").isEmpty(); }));
    QApplication::setActiveWindow(lobby->qtWidget());
    EXPECT_TRUE(vztest::processUntil([&] { return view->hasFocus(); })) << "after unregistering";
}

// A section change starts the new list without a selection, even where two sections share a
// grid: the row at the old selection's place is not selected again in the new list.
TEST_F(MainLobbyRoomTest, ANewSectionSelectsNoRowOfItsList) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto omaha = [](Zevaz::CTableInfo& t) { t.GT = 'O'; };
    model.tablesStore().applyTableInfo(vztest::makeTable(311, "Hold'em one", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(312, "Hold'em two", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(313, "Omaha one", 2, omaha));
    model.tablesStore().applyTableInfo(vztest::makeTable(314, "Omaha two", 2, omaha));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 2; }));
    Zevaz::scl::CGrid* holdem = lobby->views().currentGrid();
    holdem->selectRow(1);
    lobby->gridEvents().onSelectionChanged(holdem, 1, -1);
    ASSERT_FALSE(text(lobby->controls().staticAt("/lbltablename")->window()).empty());

    lobby->tabs().gameTypeTab(2)->click();  // omaha
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 2; }));
    ASSERT_EQ(lobby->views().currentGrid(), holdem) << "the two sections share their grid";
    EXPECT_EQ(lobby->views().currentGrid()->selectedRow(), -1);
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "");

    // Tournaments and back: no tournament stays selected either.
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(970, "First"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    Zevaz::scl::CGrid* tournaments = lobby->views().currentGrid();
    tournaments->selectRow(0);
    lobby->gridEvents().onSelectionChanged(tournaments, 0, -1);
    ASSERT_EQ(lobby->details().selectedId(), 970u);
    lobby->tabs().gameTypeTab(1)->click();
    lobby->tabs().gameTypeTab(32)->click();
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    EXPECT_EQ(tournaments->selectedRow(), -1);
    EXPECT_EQ(lobby->details().selectedId(), 0u);
}

// The room's fresh record of a listed tournament (kind 32, as after a registration) shows in its
// row at once: the registered count, the row's place in the sorted list and the details, while
// the player's selection stays on that tournament. A record the list does not hold changes
// nothing.
TEST_F(MainLobbyRoomTest, AFreshTournamentRecordRefreshesItsListedRowAndKeepsTheSelection) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::cdm::CTournamentsStore& store = model.tournamentsStore();
    Zevaz::scl::CGrid* grid =
        listTournamentsByPlayers({{981, "Alpha", 5}, {982, "Bravo", 2}, {983, "Charlie", 4}});
    ASSERT_FALSE(HasFailure());
    const auto idAt = [this](int row) { return tournamentIdAt(row); };
    ASSERT_EQ(idAt(2), 982u) << "Bravo, the fewest players, last";
    grid->selectRow(2);
    lobby->gridEvents().onSelectionChanged(grid, 2, -1);
    ASSERT_EQ(lobby->details().selectedId(), 982u);

    // Bravo fills: its row goes first and stays the selected one, its count and its details
    // follow the record, not the next list reply.
    Zevaz::CTournamentInfoEx fresh;
    static_cast<Zevaz::CTournamentInfo&>(fresh) = vztest::makeTournament(982, "Bravo");
    fresh.numRegistered = 9;
    store.applyTournamentDetails(fresh);
    model.postNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTournamentUpdated, 982));
    ASSERT_TRUE(vztest::processUntil([&] { return idAt(0) == 982u; }));
    EXPECT_EQ(lobby->lists().tournaments().rowAt(0).numRegistered, 9u);
    EXPECT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(lobby->details().selectedId(), 982u);
    ASSERT_NE(lobby->tournamentDetailsPanel(), nullptr) << "the base skin's details panel";
    EXPECT_EQ(text(lobby->tournamentDetailsPanel()->staticAt("/st_players_registered")->window()),
              "9");

    // An id the store does not hold hands an empty record; a record of a tournament the list
    // does not hold is not taken in either.
    const std::vector<std::uint32_t> order{idAt(0), idAt(1), idAt(2)};
    const Zevaz::cdm::CNotification unknown(Zevaz::cdm::ntTournamentUpdated, 999);
    lobby->onNotification(&unknown);
    Zevaz::CTournamentInfoEx unlisted;
    static_cast<Zevaz::CTournamentInfo&>(unlisted) = vztest::makeTournament(984, "Delta");
    lobby->details().showSelectedTournament(unlisted);
    lobby->details().showSelectedTournament(Zevaz::CTournamentInfoEx());
    EXPECT_EQ(lobby->lists().tournaments().rowCount(), 3u);
    EXPECT_EQ((std::vector<std::uint32_t>{idAt(0), idAt(1), idAt(2)}), order);
    EXPECT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(lobby->details().selectedId(), 982u);
}

// The room's tournament information (LobbyTournamentInfo) with no row selected takes the
// player's registrations anew and re-sorts the list; with a row selected, the store's record of
// that row's tournament becomes the selected one and shows in its row.
TEST_F(MainLobbyRoomTest, TournamentInformationRefreshesTheListWithOrWithoutASelectedRow) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::cdm::CTournamentsStore& store = model.tournamentsStore();
    Zevaz::scl::CGrid* grid = listTournamentsByPlayers({{991, "Alpha", 5}, {992, "Bravo", 2}});
    ASSERT_FALSE(HasFailure());
    const auto idAt = [this](int row) { return tournamentIdAt(row); };
    ASSERT_EQ(idAt(0), 991u);
    const auto tournamentInfo = [&] {
        Zevaz::cdm::CNotification said(Zevaz::cdm::ntMessage);
        said.setReply(CTestRoom::make(57));
        lobby->onNotification(&said);
    };

    // No row: the player's tournaments are read again and the rows sorted again.
    const std::uint32_t player = model.currentPlayerId();
    store.setRegisteredTournaments(player, {992});
    for (Zevaz::CTournamentInfo& t : lobby->lists().tournaments().items)
        if (t.id == 992)
            t.numRegistered = 7;
    ASSERT_EQ(grid->selectedRow(), -1);
    tournamentInfo();
    ASSERT_TRUE(vztest::processUntil([&] { return idAt(0) == 992u; }));
    EXPECT_EQ(grid->selectedRow(), -1);
    if (player != 0)
        EXPECT_EQ(lobby->details().playerTournaments().count(992), 1u);

    // A selected row: its tournament's record in the store shows in the row and the details.
    grid->selectRow(1);
    lobby->gridEvents().onSelectionChanged(grid, 1, -1);
    ASSERT_EQ(lobby->details().selectedId(), 991u);
    Zevaz::CTournamentInfoEx fresh;
    static_cast<Zevaz::CTournamentInfo&>(fresh) = vztest::makeTournament(991, "Alpha");
    fresh.numRegistered = 8;
    store.applyTournamentDetails(fresh);
    tournamentInfo();
    ASSERT_TRUE(vztest::processUntil([&] { return idAt(0) == 991u; }));
    EXPECT_EQ(lobby->lists().tournaments().rowAt(0).numRegistered, 8u);
    EXPECT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(lobby->details().selected().numRegistered, 8u);
    EXPECT_EQ(text(lobby->tournamentDetailsPanel()->staticAt("/st_players_registered")->window()),
              "8");
}

TEST_F(MainLobbyRoomTest, ALoginFirstActionRunsOnceAfterTheLogin) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tablesStore().applyTableInfo(vztest::makeTable(501, "Full house", 6));
    model.serverManager().getOrCreateTableServer(501);
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    windows.loginDialogShown = true;
    lobby->onButtonClicked(lobby->controls().buttonAt("/btn_waitlist"));
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(lobby->hasPendingAction());
    EXPECT_FALSE(model.pendingRequests().isRequestPending(12, 0))
        << "nothing sent before the login";

    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] {
        return model.pendingRequests().isRequestPending(12, 0);
    })) << "the wait list joined after the login";
    EXPECT_FALSE(lobby->hasPendingAction()) << "it ran once";
    EXPECT_EQ(windows.loginDialogs, 1);
}

TEST_F(MainLobbyRoomTest, ALostLobbyConnectionTurnsTheLightRed) {
    settle();
    Zevaz::scl::IStatic& light = *lobby->controls().staticAt("/st_connection_state");
    ASSERT_TRUE(light.window().isCreated());
    // The room stops configuring clients: the lobby stays without its server.
    room.setHandler(Zevaz::cdm::mtClientVersion,
                    [](CTestRoom&, CTestRoom::Session, const Zevaz::CMessage&) {});
    room.dropConnections();
    // The worst quality picture once the lobby hears of the loss.
    EXPECT_TRUE(vztest::processUntil([&] {
        lobby->stampActivity();
        return light.imageRow() == 0;
    })) << light.imageRow();
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltables")->window()), "")
        << "no figures without a lobby";
    screenshot(*lobby, "mainlobby_disconnected.png");
}

// The lobby refreshes on every notification; a light whose level stayed is not painted again
// (each repaint of the lobby is composed anew with its web views), one that changed is.
TEST_F(MainLobbyRoomTest, TheLightIsPaintedAgainOnlyWhenItsLevelChanges) {
    settle();
    Zevaz::scl::IStatic& light = *lobby->controls().staticAt("/st_connection_state");
    ASSERT_TRUE(light.window().isCreated());
    QWidget* lightWidget = light.window().qtWidget();
    // A label apart from the light: once it is painted, so is whatever waited with it.
    QWidget* marker = lobby->controls().staticAt("/player-nick")->window().qtWidget();
    ASSERT_NE(lightWidget, nullptr);
    ASSERT_NE(marker, nullptr);
    ASSERT_FALSE(marker->geometry().intersects(lightWidget->geometry()));
    struct PaintCount : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    } count;
    lightWidget->installEventFilter(&count);
    marker->installEventFilter(&count);
    const auto paintPass = [&] {
        const int before = count.paints[marker];
        marker->update();
        return vztest::processUntil([&] { return count.paints[marker] > before; });
    };
    ASSERT_TRUE(paintPass());
    const int row = light.imageRow();
    count.paints[lightWidget] = 0;
    for (int i = 0; i < 3; ++i) {
        lobby->stampActivity();
        ASSERT_TRUE(paintPass());
    }
    EXPECT_EQ(light.imageRow(), row);
    EXPECT_EQ(count.paints[lightWidget], 0) << "refreshes at the same level painted the light";
    // The light shows another level than the room's: the next refresh puts the room's back.
    light.setImageCell(0, (row + 2) % 5);
    ASSERT_TRUE(paintPass());
    count.paints[lightWidget] = 0;
    lobby->stampActivity();
    ASSERT_TRUE(paintPass());
    EXPECT_EQ(light.imageRow(), row);
    EXPECT_GT(count.paints[lightWidget], 0);
    lightWidget->removeEventFilter(&count);
    marker->removeEventFilter(&count);
}

TEST_F(MainLobbyRoomTest, EachServerStateShowsItsTextAndPicture) {
    // The base skin's lobby has no server-state controls; a skin of the test's own adds them.
    const QByteArray states =
        R"(<st_lobby_server_state_text><pos x="24" y="640" w="200" h="18"/></st_lobby_server_state_text>)"
        R"(<st_game_server_state_text><pos x="24" y="660" w="200" h="18"/></st_game_server_state_text>)"
        R"(<st_lobby_server_good_state_image><pos x="4" y="640" w="16" h="16"/><img src="conn_state_good.png"/></st_lobby_server_good_state_image>)"
        R"(<st_lobby_server_bad_state_image><pos x="4" y="640" w="16" h="16"/><img src="conn_state_bad.png"/></st_lobby_server_bad_state_image>)"
        R"(<st_lobby_server_unknown_state_image><pos x="4" y="640" w="16" h="16"/><img src="conn_state_unknown.png"/></st_lobby_server_unknown_state_image>)"
        R"(<st_game_server_good_state_image><pos x="4" y="660" w="16" h="16"/><img src="conn_state_good.png"/></st_game_server_good_state_image>)"
        R"(<st_game_server_bad_state_image><pos x="4" y="660" w="16" h="16"/><img src="conn_state_bad.png"/></st_game_server_bad_state_image>)"
        R"(<st_game_server_unknown_state_image><pos x="4" y="660" w="16" h="16"/><img src="conn_state_unknown.png"/></st_game_server_unknown_state_image>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<web-buttons>", states + "<web-buttons>"}});
    lobby = std::make_unique<TestLobby>(manager, &skin.loader());
    lobby->createTopLevel(nullptr);
    lobby->show(true);
    ASSERT_TRUE(lobby->boxes.empty()) << lobby->boxes.front();
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const Zevaz::cdm::CServerAddress address = model.serverInfos().findByKind("lobby").address();
    ASSERT_NE(address.port, 0u);
    const char* const pictures[3] = {"/st_lobby_server_good_state_image",
                                     "/st_lobby_server_bad_state_image",
                                     "/st_lobby_server_unknown_state_image"};
    const auto shownPicture = [&] {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (lobby->controls().staticAt(pictures[i])->window().isVisible())
                shown = shown == -1 ? i : 9;  // 9: more than one
        return shown;
    };
    const struct {
        std::int32_t state;
        const char* text;
        int picture;  // 0 good, 1 bad, 2 unknown
    } cases[] = {{0, "Lobby server Inactive", 2},     {1, "Lobby server Disconnected", 1},
                 {3, "Lobby server Connecting", 2},   {4, "Lobby server Connected", 0},
                 {5, "Lobby server Disconnected", 1}, {6, "Lobby server Disconnected", 1},
                 {2, "Lobby server Disconnected", 1}};  // no row for 2: the last one stays
    // The status bar's panes say the same.
    Zevaz::scl::CStatusBar& bar = lobby->statusBar();
    ASSERT_TRUE(bar.isCreated()) << "the base skin lays the lobby's status bar out";
    EXPECT_EQ(bar.paneNames(), (std::vector<CStringUtf8>{"lobbyserver", "gameserver", "session"}));
    const auto paneText = [&bar](const char* pane) -> std::string {
        QLabel* label = bar.paneTextLabel(pane);
        return label ? label->text().toStdString() : std::string();
    };
    // As before the room first answered: the states read plainly.
    model.serverInfos().setConnectionProgress(address, false, 0);
    for (const auto& c : cases) {
        model.serverInfos().setConnectionState(address, c.state);
        lobby->showServerStates(nullptr);
        EXPECT_EQ(text(lobby->controls().staticAt("/st_lobby_server_state_text")->window()), c.text)
            << c.state;
        EXPECT_EQ(shownPicture(), c.picture) << c.state;
        const std::string value = std::string(c.text).substr(std::string("Lobby server ").size());
        EXPECT_EQ(paneText("lobbyserver"), "Lobby server: " + value) << c.state;
    }
    // Lost after it answered, then attempts in a row without a word.
    model.serverInfos().setConnectionProgress(address, true, 1);
    model.serverInfos().setConnectionState(address, 3);
    lobby->showServerStates(nullptr);
    EXPECT_EQ(paneText("lobbyserver"), "Lobby server: Reconnecting...");
    model.serverInfos().setConnectionProgress(address, true, 3);
    lobby->showServerStates(nullptr);
    EXPECT_EQ(paneText("lobbyserver"), "Lobby server: Not answering. Still trying...");
    EXPECT_EQ(shownPicture(), 1);
    EXPECT_EQ(paneText("gameserver"), "Game server: Inactive");
    EXPECT_TRUE(bar.paneTextLabel("gameserver")->isVisible());
    EXPECT_LE(bar.qtWidget()->geometry().bottom(), lobby->qtWidget()->height())
        << "the bar inside the window";
    screenshot(*lobby, "mainlobby_status_bar.png");
    // No application server: on a tables page the game server line reads as inactive.
    ASSERT_TRUE(lobby->views().isTablesView());
    EXPECT_EQ(text(lobby->controls().staticAt("/st_game_server_state_text")->window()),
              "Game server Inactive");
    EXPECT_TRUE(
        lobby->controls().staticAt("/st_game_server_unknown_state_image")->window().isVisible());
    model.serverInfos().setConnectionState(address, 4);
    model.serverInfos().setConnectionProgress(address, true, 0);
    lobby.reset();  // before the skin goes
}

// A login lost with the connection that the client makes again keeps the player's look (his
// name and balance, Log out in Log in's place) and says nothing of a logout; once it succeeds
// the status bar says he is logged in again, for a while. One that fails says, there and not
// in a box, that he is logged out and why, until he logs in again. A lost connection with
// nothing to log in again with says he is logged out; a sign-out of another kind says nothing.
TEST_F(MainLobbyRoomTest, ALoginLostWithTheConnectionKeepsTheLookWhileItIsMadeAgain) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::scl::CStatusBar& bar = lobby->statusBar();
    ASSERT_TRUE(bar.isCreated());
    const auto pane = [&bar]() -> std::string {
        QLabel* label = bar.paneTextLabel("session");
        return label && label->isVisible() ? label->text().toStdString() : std::string();
    };
    const auto nick = [&] { return text(lobby->controls().staticAt("/player-nick")->window()); };
    const auto money = [&] {
        return text(lobby->controls().staticAt("/player-real-money")->window());
    };
    Zevaz::scl::IWindow& login = lobby->controls().buttonAt("/btn_login")->window();
    Zevaz::scl::IWindow& logout = lobby->controls().buttonAt("/btn_logout")->window();
    const auto authorization = [&model](std::initializer_list<const char*> flags,
                                        const char* roomText = "") {
        auto n =
            std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntAuthorizationStateUpdated);
        for (const char* flag : flags)
            n->setIntParamNamed(flag, 1);
        n->setParam(Zevaz::cdm::kAuthorizationLoginLostText, roomText);
        model.postNotification(std::move(n));
    };
    // The model as a lost connection leaves it: nobody logged in, the login made again or not.
    const auto connectionLost = [&](bool resumes) {
        model.session().loggedIn = false;
        model.session().loginResumes = resumes;
        if (resumes)
            model.account().forgetPlayer();
        else
            model.account().clear();
        if (resumes)
            authorization(
                {Zevaz::cdm::kResponseConnectionLost, Zevaz::cdm::kAuthorizationLoginResumes});
        else
            authorization({Zevaz::cdm::kResponseConnectionLost});
    };
    const auto loginMadeAgainFails = [&](const char* roomText, bool unreadable) {
        model.session().loginResumes = false;
        model.account().clear();
        if (unreadable)
            authorization(
                {Zevaz::cdm::kAuthorizationLoginLost, Zevaz::cdm::kResponseAnswerUnreadable});
        else
            authorization({Zevaz::cdm::kAuthorizationLoginLost}, roomText);
    };
    const auto loggedInLook = [&] {
        return nick() == "alice" && !money().empty() && !login.isVisible() && logout.isVisible();
    };
    const auto loggedOutLook = [&] {
        return nick().empty() && money().empty() && login.isVisible() && !logout.isVisible();
    };

    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    model.account().setBalance('R', 123456);
    model.postNotification(Zevaz::cdm::ntAccountUpdated);
    ASSERT_TRUE(vztest::processUntil(loggedInLook));
    const std::string balance = money();

    // Lost, and made again: the look stays, through a rebuild too, and no logout is told.
    connectionLost(true);
    settle();
    EXPECT_TRUE(loggedInLook());
    EXPECT_EQ(money(), balance);
    EXPECT_FALSE(logout.isEnabled()) << "nobody to log out until the login is made again";
    EXPECT_EQ(pane(), "");
    lobby->rebuildLayout(false);
    settle();
    EXPECT_TRUE(loggedInLook()) << "after a rebuild";
    screenshot(*lobby, "mainlobby_login_made_again.png");
    // It succeeds: logged in again, said for a while.
    model.session().loggedIn = true;
    model.session().loginResumes = false;
    authorization({Zevaz::cdm::kAuthorizationLoggedInAgain});
    EXPECT_TRUE(vztest::processUntil([&] { return pane() == "You are logged in again."; }));
    EXPECT_TRUE(loggedInLook());
    Zevaz::scl::CTimer* shown = lobby->findTimer(CMainLobby::kSessionNoticeTimerId);
    ASSERT_NE(shown, nullptr);
    lobby->onTimer(shown);
    EXPECT_EQ(pane(), "");

    // Made again and failed: logged out, and why, until the next login.
    const struct {
        const char* name;
        const char* roomText;
        bool unreadable;
        const char* told;
    } failures[] = {
        {"refused in the room's words", "The password is not correct", false,
         "You are logged out. The password is not correct. Please log in again."},
        {"refused without words", "", false,
         "You are logged out: the room did not take the login. Please log in again."},
        {"answer unreadable", "", true,
         "You are logged out: the server's answer to the login could not be read. Please log "
         "in again."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        if (!manager.session().isLoggedIn()) {
            model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
            ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
        }
        settle();  // what follows the login is in
        ASSERT_EQ(pane(), "");
        connectionLost(true);
        loginMadeAgainFails(f.roomText, f.unreadable);
        EXPECT_TRUE(vztest::processUntil([&] { return pane() == f.told; })) << pane();
        settle();
        EXPECT_TRUE(loggedOutLook());
        lobby->rebuildLayout(false);
        EXPECT_TRUE(vztest::processUntil([&] { return pane() == f.told; })) << "after a rebuild";
    }
    screenshot(*lobby, "mainlobby_login_lost.png");
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    EXPECT_TRUE(vztest::processUntil([&] { return pane().empty(); }));

    // Lost with nothing to log in again with: logged out, said so.
    connectionLost(false);
    EXPECT_TRUE(vztest::processUntil(
        [&] { return pane() == "The connection was lost: you are logged out."; }));
    // A sign-out of another kind says nothing there.
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.session().isLoggedIn() && pane().empty(); }));
    settle();
    model.session().loggedIn = false;
    authorization({});
    settle();
    EXPECT_EQ(pane(), "");
}

TEST_F(MainLobbyRoomTest, TheFindPlayerShortcutWorksFromAnotherWindow) {
    std::vector<int> opened;
    lobby->commandWindows().setOpener([&opened](int id) {
        opened.push_back(id);
        return true;
    });
    // The search is a logged-in player's.
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    settle();  // configured: the command is enabled
    ASSERT_TRUE(lobby->mainMenu().findItem(40119)->isEnabled());
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    vztest::processUntil([] { return false; }, 50);
    QTest::keyClick(&other, Qt::Key_F, Qt::ControlModifier);
    vztest::processUntil([&] { return !opened.empty(); });
    EXPECT_EQ(opened, std::vector<int>{40119});
}

// Return in the shown list opens its selected row, as a double-click does; held with Control,
// or while the list has no focus, it opens nothing. Escape closes the "more" menu.
TEST_F(MainLobbyRoomTest, ReturnInTheListOpensTheSelectedRowAndEscapeClosesTheMoreMenu) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(940, "Keyed"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    QApplication::setActiveWindow(lobby->qtWidget());
    QTableView* view = grid->view();
    view->setFocus();
    ASSERT_TRUE(vztest::processUntil([&] { return view->hasFocus(); }));

    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Enter);  // Enter off the keypad
    vztest::processUntil([] { return false; }, 50);
    EXPECT_TRUE(windows.lobbiesOpened.empty());
    // Something of the freshly built lobby may still take the focus for a moment; the
    // player's Return below is pressed in the list that has it.
    view->setFocus();
    ASSERT_TRUE(vztest::processUntil([&] { return view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(windows.lobbiesOpened, std::vector<std::uint32_t>{940});
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(windows.lobbiesOpened.size(), 2u);

    lobby->placedPanels().toggleMoreMenu();
    ASSERT_NE(lobby->placedPanels().moreMenu(), nullptr);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(lobby->placedPanels().moreMenu(), nullptr);
}

// A registered player whose last entry may re-enter a running tournament is offered only the
// re-entry button, which registers his next entry; once the room withdraws the offer, his one
// entry out, he has no seat to take either.
TEST_F(MainLobbyRoomTest, TheDetailsOfferTheReEntryWhileTheLastEntryMayReEnter) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::CTournamentInfo running = vztest::makeTournament(820, "Phoenix");
    running.state = 'R';
    running.TT = 'S';
    running.maxEntries = 3;
    running.tournamentFlags = 1u << 21;  // re-entry
    model.tournamentsStore().applyListedTournament(running);
    std::vector<Zevaz::CPlayerInTournamentInfo> entries(1);
    entries[0].id = model.currentPlayerId();
    entries[0].tournamentId = 820;
    entries[0].outLevel = 5;  // knocked out
    model.tournamentsStore().setPlayers(820, entries);
    Zevaz::cdm::CTournamentEntryStatus status;
    status.reEntryAllowedPersonal = true;
    model.tournamentsStore().setEntryStatus(820, 0, status);
    ASSERT_TRUE(model.tournamentQueries().isRegisteredInTournament(820));

    Zevaz::forms::CMainLobbyTournamentDetailsPanel& details = *lobby->tournamentDetailsPanel();
    details.setTournament(820);
    details.panelForm().formWindow()->show(true);
    const auto shown = [&](const char* path) {
        return details.buttonAt(path)->window().isVisible();
    };
    EXPECT_TRUE(shown("/btn_reentry"));
    EXPECT_TRUE(details.buttonAt("/btn_reentry")->window().isEnabled());
    for (const char* path :
         {"/btn_register_for_tournament", "/btn_unregister_from_tournament", "/btn_take_seat"})
        EXPECT_FALSE(shown(path)) << path;
    details.onButtonClicked(details.buttonAt("/btn_reentry"));
    EXPECT_FALSE(model.pendingRequests().isRequestPending(45, 1)) << "asked first";
    EXPECT_NE(answerNextBox(true).find("Phoenix"), std::string::npos);
    EXPECT_TRUE(vztest::processUntil([&] {
        return model.pendingRequests().isRequestPendingWith(45, 1, "playerEntryIdx", 0);
    })) << "RegisterInTournament for the next entry";

    status.reEntryAllowedPersonal = false;
    model.tournamentsStore().setEntryStatus(820, 0, status);
    details.updateDetails();
    EXPECT_FALSE(shown("/btn_reentry"));
    EXPECT_FALSE(shown("/btn_take_seat"));
    // A second entry in play is his seat again.
    entries.push_back(entries[0]);
    entries[1].plEntryIdx = 1;
    entries[1].outLevel = -1;
    model.tournamentsStore().setPlayers(820, entries);
    details.updateDetails();
    EXPECT_TRUE(shown("/btn_take_seat"));
}

TEST_F(MainLobbyRoomTest, TakeSeatOpensTheKnownTableAndAsksForASeatOtherwise) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::CTournamentInfo running = vztest::makeTournament(800, "Running");
    running.state = 'R';
    model.tournamentsStore().applyListedTournament(running);
    Zevaz::CTableInfo table = vztest::makeTable(300, "Final table", 6);
    table.tour = 800;
    model.tablesStore().applyTableInfo(table);
    std::vector<Zevaz::CPlayerInTournamentInfo> entries(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        entries[i].id = model.currentPlayerId();
        entries[i].tournamentId = 800;
        entries[i].plEntryIdx = i;
    }
    entries[1].tableId = 300;  // seated at a table the store knows
    entries[2].outLevel = 4;   // out of the tournament
    model.tournamentsStore().setPlayers(800, entries);

    Zevaz::forms::takeTournamentSeats(Zevaz::forms::tournamentDetailsPartsOf(manager), 800,
                                      lobby.get());
    EXPECT_TRUE(model.pendingRequests().isRequestPendingWith(21, 0, "playerEntryIdx", 0))
        << "TournamentConfirm";
    EXPECT_FALSE(model.pendingRequests().isRequestPendingWith(21, 2, "playerEntryIdx", 0));
    ASSERT_TRUE(vztest::processUntil([&] { return windows.tables.size() == 1; }));
    // A second press brings the open window forward instead of opening another.
    Zevaz::forms::takeTournamentSeats(Zevaz::forms::tournamentDetailsPartsOf(manager), 800,
                                      lobby.get());
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(windows.tables.size(), 1u);
}

// The details' seat button says what a press does: a seat is taken while an entry in play has
// no table yet; once every entry in play sits, it only goes to the tables; with every entry out
// it is not offered.
TEST_F(MainLobbyRoomTest, TheDetailsSeatButtonReadsGoToTableOnceEveryEntryInPlaySits) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::CTournamentInfo running = vztest::makeTournament(830, "Seated");
    running.state = 'R';
    running.TT = 'S';
    model.tournamentsStore().applyListedTournament(running);
    Zevaz::forms::CMainLobbyTournamentDetailsPanel& details = *lobby->tournamentDetailsPanel();
    details.setTournament(830);
    details.panelForm().formWindow()->show(true);
    Zevaz::scl::IWindow& seat = details.buttonAt("/btn_take_seat")->window();
    const struct {
        const char* name;
        std::uint32_t tables[2];
        std::int32_t outLevels[2];
        bool shown;
        const char* text;
    } cases[] = {
        {"no entry seated yet", {0, 0}, {-1, -1}, true, "Take seat"},
        {"one of two entries seated", {301, 0}, {-1, -1}, true, "Take seat"},
        {"both entries seated", {301, 302}, {-1, -1}, true, "Go to table"},
        {"the unseated entry is out", {301, 0}, {-1, 3}, true, "Go to table"},
        {"back to an entry without a table", {0, 0}, {-1, 3}, true, "Take seat"},
        {"every entry out", {301, 302}, {2, 3}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Zevaz::CPlayerInTournamentInfo> entries(2);
        for (std::uint32_t i = 0; i < 2; ++i) {
            entries[i].id = model.currentPlayerId();
            entries[i].tournamentId = 830;
            entries[i].plEntryIdx = i;
            entries[i].tableId = c.tables[i];
            entries[i].outLevel = c.outLevels[i];
        }
        model.tournamentsStore().setPlayers(830, entries);
        details.updateDetails();
        EXPECT_EQ(seat.isVisible(), c.shown);
        if (c.text)
            EXPECT_STREQ(seat.text().c_str(), c.text);
    }
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// A control's rectangle in the lobby's own coordinates.
QRect placeIn(TestLobby& window, Zevaz::scl::IWindow& control) {
    QWidget* widget = control.qtWidget();
    return QRect(widget->mapTo(window.qtWidget(), QPoint(0, 0)), widget->size());
}

TEST_F(MainLobbyTest, EachSectionShowsItsOwnFilterPanelAboveItsGrid) {
    using L = Zevaz::forms::CLobbySectionFilters;
    TestLobby& window = open();
    window.show(true);
    for (int place = 0; place < L::kFilterPlaceCount; ++place)
        ASSERT_NE(window.sectionFilters().filterPanel(place), nullptr)
            << "the base skin lays out bar " << place;
    const auto shownPlaces = [&window] {
        std::vector<int> shown;
        for (int place = 0; place < L::kFilterPlaceCount; ++place)
            if (!window.sectionFilters().filterPanel(place)->panelForm().formWindow()->isHidden())
                shown.push_back(place);
        return shown;
    };
    const struct {
        int tab;
        int place;
        const char* grid;
    } cases[] = {{1, L::kTablesFilterPlace, "/game-tables-grid"},
                 {13, L::kChineseFilterPlace, "/game-tables-chinese-grid"},
                 {32, L::kTournamentsFilterPlace, "/tournaments-grid"},
                 {33, L::kSitAndGoFilterPlace, "/sitandgo-grid"},
                 {2, L::kTablesFilterPlace, "/game-tables-grid"}};
    for (const auto& c : cases) {
        window.tabs().gameTypeTab(c.tab)->click();
        turn();
        EXPECT_EQ(shownPlaces(), std::vector<int>{c.place}) << "tab " << c.tab;
        Zevaz::gui::IZevazPanel* shown = window.sectionFilters().filterPanel(c.place);
        EXPECT_EQ(dynamic_cast<Zevaz::forms::IFilterPanel*>(shown)->filter,
                  window.sectionFilters().currentFilter())
            << "tab " << c.tab;
        // The bar stands above the grid's header, never over it.
        const QRect bar = placeIn(window, *shown->panelForm().formWindow());
        const QRect grid = placeIn(window, *window.controls().gridAt(c.grid));
        EXPECT_LT(bar.bottom(), grid.top()) << "tab " << c.tab;
    }
    screenshot(window, "mainlobby_filter_bar.png");
    // The casino page lists nothing and shows no bar.
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    EXPECT_TRUE(shownPlaces().empty());
    // Its group leaves the layout with the last bar in it, and a bar shown again makes a new
    // one in front of the tables grid.
    const auto panelGroup = [&window] {
        return window.layoutGroups().layout().findGroup(window.sectionFilters().panelGroupId());
    };
    EXPECT_EQ(window.sectionFilters().panelGroupId(), 0);
    EXPECT_EQ(panelGroup(), nullptr);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    window.tabs().gameTypeTab(1)->click();
    ASSERT_NE(panelGroup(), nullptr);
    EXPECT_EQ(panelGroup()->items().size(), 1u);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
}

TEST_F(MainLobbyTest, SpecialSectionsOfferTheirFamilysGameTypesAndListOnlyItsTables) {
    using L = Zevaz::forms::CLobbySectionFilters;
    using Letters = std::vector<std::int32_t>;
    const Letters& every = Zevaz::utils::gameTypeLetterSet();
    TestLobby& window = open();
    window.show(true);
    const auto offered = [&window](int section) -> Letters {
        const Letters* letters = window.tabs().offeredTableGameTypes(section);
        return letters ? *letters : Letters{-1};
    };
    // -1 stands for "no restriction".
    const struct {
        int section;
        Letters letters;
    } cases[] = {{0, every},
                 {36, every},
                 {37, every},
                 {38, {'O', 'P', 'X', 'G', '2', '3', 'Y', '4'}},
                 {40, {'S', 'T', 'R'}},
                 {43, {'1', 'D', 'B', 'E', 'C', 'Q'}},
                 {1, {'H'}},
                 {2, {'O'}},
                 {19, {'1'}},
                 {23, {'C'}},
                 {26, {'#'}},
                 {27, {'6'}},
                 {13, {-1}},
                 {14, {-1}},
                 {32, {-1}},
                 {47, {-1}},
                 {49, {-1}}};
    for (const auto& c : cases)
        EXPECT_EQ(offered(c.section), c.letters) << "section " << c.section;
    EXPECT_TRUE(window.tabs().isTablesSection(38));
    EXPECT_TRUE(window.tabs().isTablesSection(37));
    EXPECT_FALSE(window.tabs().isTablesSection(47)) << "a banner section lists nothing";
    EXPECT_FALSE(window.tabs().isTablesSection(49));
    EXPECT_FALSE(window.tabs().isTablesSection(-1));

    // The all-games tab: the tables bar offers every game type; a page of one game offers
    // that game, so that its Game column names it instead of standing empty.
    const auto* tablesBar = dynamic_cast<Zevaz::forms::IFilterPanel*>(
        window.sectionFilters().filterPanel(L::kTablesFilterPlace));
    ASSERT_NE(tablesBar, nullptr);
    window.tabs().gameTypeTab(1)->click();
    ASSERT_NE(tablesBar->offeredGameTypes, nullptr);
    EXPECT_EQ(*tablesBar->offeredGameTypes, (Letters{'H'}));
    window.tabs().gameTypeTab(0)->click();
    EXPECT_EQ(tablesBar->offeredGameTypes, &every);
    // A family section narrows the tables bar to its family; the rapid section has a bar of
    // its own, offered every type.
    window.sectionFilters().showFilterPanelsForSection(40);
    ASSERT_NE(tablesBar->offeredGameTypes, nullptr);
    EXPECT_EQ(*tablesBar->offeredGameTypes, (Letters{'S', 'T', 'R'}));
    window.sectionFilters().showFilterPanelsForSection(37);
    const auto* rapidBar = dynamic_cast<Zevaz::forms::IFilterPanel*>(
        window.sectionFilters().filterPanel(L::kRapidFilterPlace));
    ASSERT_NE(rapidBar, nullptr);
    EXPECT_FALSE(window.sectionFilters()
                     .filterPanel(L::kRapidFilterPlace)
                     ->panelForm()
                     .formWindow()
                     ->isHidden());
    EXPECT_TRUE(window.sectionFilters()
                    .filterPanel(L::kTablesFilterPlace)
                    ->panelForm()
                    .formWindow()
                    ->isHidden());
    EXPECT_EQ(rapidBar->offeredGameTypes, &every);

    // Which tables each section lists: fast-fold tables only (and only they) in the rapid
    // section, besides the all-games page, which lists every table the room lists; a family's
    // own types in its section, rummy in the all-games and rummy pages.
    const auto table = [](std::int32_t letter, bool fastFold) {
        Zevaz::CTableInfo t;
        t.GT = letter;
        t.tableFlags = fastFold ? 0x100 : 0;
        return t;
    };
    const struct {
        std::int32_t letter;
        bool fastFold;
        int section;
        bool listed;
    } rows[] = {{'H', false, 0, true},   {'H', true, 0, true},   {'H', true, 37, true},
                {'H', false, 37, false}, {'O', false, 38, true}, {'S', false, 38, false},
                {'R', false, 40, true},  {'B', false, 43, true}, {'H', false, 43, false},
                {'A', false, 0, true},   {'W', false, 31, true}, {'V', true, 30, false},
                {'#', false, 26, true}};
    for (const auto& r : rows)
        EXPECT_EQ(window.views().listsTableInSection(table(r.letter, r.fastFold), r.section),
                  r.listed)
            << static_cast<char>(r.letter) << (r.fastFold ? " fast-fold" : "") << " in "
            << r.section;

    // The casino page has no tables section at all.
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    EXPECT_FALSE(window.tabs().isTablesSection(0));
    EXPECT_EQ(window.tabs().offeredTableGameTypes(0), nullptr);
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
}

// The casino section shows its games list over the whole place the skin gives it, and the
// poker lobby hides it again.
TEST_F(MainLobbyTest, TheCasinoGamesListFillsItsPlace) {
    TestLobby& window = open();
    window.show(true);
    ASSERT_TRUE(vztest::processUntil([&] { return window.webPages().allowed(); }));
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    Zevaz::forms::CCasinoGamesListHTMLPanel& casino = window.placedPanels().casino();
    ASSERT_TRUE(vztest::processUntil([&] {
        return casino.banner() && casino.banner()->bannerWindow()->isCreated() &&
               casino.banner()->bannerWindow()->isVisible();
    }));
    vztest::processUntil([] { return false; }, std::chrono::milliseconds(200));
    // As first placed, and after a rebuild of the lobby's layout (a login, a new language).
    for (const bool rebuilt : {false, true}) {
        if (rebuilt) {
            window.rebuildLayout(false);
            vztest::processUntil([] { return false; }, std::chrono::milliseconds(200));
        }
        const Zevaz::scl::CPosition place = casino.formWindow()->getFrameRect();
        EXPECT_EQ(std::make_pair(place.w, place.h), std::make_pair(1002, 587)) << rebuilt;
        // No empty band over the games: they start under the row of their tabs (the "more"
        // button's), and take the right-hand column the poker lobby gives a table's details.
        const Zevaz::scl::CPosition row =
            window.controls().buttonAt("/btn_more")->window().getFrameRect();
        EXPECT_GE(place.y, row.y + row.h) << rebuilt;
        EXPECT_LT(place.y, row.y + 2 * row.h) << rebuilt;
        // Nor does it cover the buttons beside the tabs' row.
        for (const char* path : {"/btn_offers", "/btn_wallet", "/btn_more"}) {
            const Zevaz::scl::CPosition button =
                window.controls().buttonAt(path)->window().getFrameRect();
            EXPECT_LE(button.y + button.h, place.y) << path << " " << rebuilt;
        }
        const Zevaz::scl::CPosition details =
            window.controls().staticAt("/lbltabledetails")->window().getFrameRect();
        EXPECT_GE(place.x + place.w, details.x + details.w) << rebuilt;
        auto* shown = qobject_cast<QWidget*>(casino.banner()->bannerWindow()->qtObject());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible()) << rebuilt;
        EXPECT_EQ(shown->size(), QSize(place.w, place.h))
            << "the web view as the player sees it; rebuilt " << rebuilt;
    }
    screenshot(window, "mainlobby_casino.png");
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    EXPECT_FALSE(casino.formWindow()->isVisible());
}

// Each list's filter bar is as wide as the list under it: none reaches over the details
// beside the list.
TEST_F(MainLobbyTest, EveryFilterBarLiesOverItsListOnly) {
    TestLobby& window = open();
    window.show(true);
    QWidget* top = window.qtWidget();
    const struct {
        int tab;
        int place;
    } sections[] = {{33, Zevaz::forms::CLobbySectionFilters::kSitAndGoFilterPlace},
                    {13, Zevaz::forms::CLobbySectionFilters::kChineseFilterPlace}};
    for (const auto& section : sections) {
        SCOPED_TRACE(section.tab);
        window.tabs().gameTypeTab(section.tab)->click();
        turn();
        Zevaz::gui::IZevazPanel* panel = window.sectionFilters().filterPanel(section.place);
        ASSERT_NE(panel, nullptr);
        QWidget* bar = panel->panelForm().formWindow()->qtWidget();
        QWidget* grid = window.views().currentGrid()->qtWidget();
        ASSERT_TRUE(bar && grid && bar->isVisible() && grid->isVisible());
        const QRect barRect(bar->mapTo(top, QPoint(0, 0)), bar->size());
        const QRect gridRect(grid->mapTo(top, QPoint(0, 0)), grid->size());
        EXPECT_GE(barRect.left(), gridRect.left());
        EXPECT_LE(barRect.right(), gridRect.right());
        EXPECT_LT(barRect.bottom(), gridRect.top()) << "above the list";
        for (QWidget* control : bar->findChildren<QWidget*>())
            if (control->isVisibleTo(bar) && control->parentWidget() == bar)
                EXPECT_LE(control->geometry().right(), bar->width() - 1)
                    << control->property("skinPath").toString().toStdString();
        screenshot(window, section.tab == 33 ? "mainlobby_sit_and_go_filter.png"
                                             : "mainlobby_chinese_filter.png");
    }
}

// A stakes choice the player cannot see (an old setting; the row does not show) filters no
// list.
TEST_F(MainLobbyTest, AStakesChoiceThatCannotShowFiltersNothing) {
    Zevaz::cc::CAppSettings().setInt("Lobby/Stakes", 10959);  // high
    TestLobby& window = open();
    EXPECT_EQ(window.tabs().stakesGroup().checkedId(), 10959) << "the choice is kept";
    for (const int tab : {1, 33}) {
        SCOPED_TRACE(tab);
        window.tabs().gameTypeTab(tab)->click();
        const Zevaz::forms::CLobbyTabValues values = window.tabs().tabValues();
        EXPECT_FALSE(values.stakesChecked);
        EXPECT_EQ(values.stakesClass, 0);
    }
    Zevaz::cc::CAppSettings().remove("Lobby/Stakes");
}

// The scheduled and sit-and-go rows' Special tab shows the special kinds' row, which the
// other tabs hide again.
TEST_F(MainLobbyTest, TheSpecialTabsShowTheSpecialKindsRow) {
    TestLobby& window = open();
    Zevaz::scl::IWindow& specialRow =
        window.controls().buttonAt("/special_tourn_type_tabs/pro_duel")->window();
    ASSERT_TRUE(specialRow.isCreated()) << "the base skin has the row";
    const struct {
        int tab;
        const char* special;
        const char* other;
    } rows[] = {{32, "/scheduled_type_tabs/special", "/scheduled_type_tabs/regular"},
                {33, "/sng_type_tabs/special", "/sng_type_tabs/single_table"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.special);
        window.tabs().gameTypeTab(row.tab)->click();
        window.controls().buttonAt(row.other)->click();
        EXPECT_TRUE(specialRow.isHidden());
        window.controls().buttonAt(row.special)->click();
        EXPECT_FALSE(specialRow.isHidden()) << "its kinds can be chosen";
        window.controls().buttonAt("/special_tourn_type_tabs/pro_duel")->click();
        EXPECT_EQ(window.tabs().tabValues().specialKind, 1);
        if (row.tab == 33) {
            window.show(true);
            screenshot(window, "mainlobby_special_kinds.png");
        }
        window.controls().buttonAt(row.other)->click();
        EXPECT_TRUE(specialRow.isHidden());
    }
    window.tabs().gameTypeTab(1)->click();
    EXPECT_TRUE(specialRow.isHidden()) << "none over the tables";
    for (const char* key : {"Lobby/ScheduledType", "Lobby/SnGType", "Lobby/SpecialTournType"})
        Zevaz::cc::CAppSettings().remove(key);
}

TEST_F(MainLobbyTest, TheCashTablesCombinedPanelUnfoldsBelowTheFilterRowAndMovesTheGrid) {
    namespace u = Zevaz::utils;
    using Zevaz::forms::CFilterCombinedPanelBase;
    Zevaz::cc::CAppSettings().remove("Lobby/FiltersVisibility/tables");
    u::TTFilterTables& filter = *u::TTFilterTables::tablesInstance();
    filter.stakeTypes.clear();
    TestLobby& window = open();
    window.show(true);
    window.tabs().gameTypeTab(1)->click();
    turn();
    auto* combined =
        dynamic_cast<Zevaz::forms::CTablesFilterCombinedPanel*>(window.sectionFilters().filterPanel(
            Zevaz::forms::CLobbySectionFilters::kTablesFilterPlace));
    ASSERT_NE(combined, nullptr) << "the base skin lays the combined panel out";
    ASSERT_TRUE(combined->isExpanded()) << "unfolded while nothing is saved";
    Zevaz::scl::IWindow& panelWindow = *combined->panelForm().formWindow();
    Zevaz::scl::IWindow& grid = *window.controls().gridAt("/game-tables-grid");
    const QRect background =
        placeIn(window, window.controls().staticAt("/st-filter-background")->window());
    const QRect unfolded = placeIn(window, panelWindow);
    const QRect tables = placeIn(window, grid);
    EXPECT_GT(unfolded.top(), background.bottom()) << "below the filter row, not inside it";
    EXPECT_EQ(tables.top(), unfolded.bottom() + 1) << "the grid right below the panel";

    // A stakes row is the panel's own criterion.
    combined->clickRow(CFilterCombinedPanelBase::kStakesList, 1);
    EXPECT_EQ(filter.stakeTypes, u::TTSignedSet{4});
    Zevaz::scl::ITouchedListView* stakes = combined->list(CFilterCombinedPanelBase::kStakesList);
    ASSERT_NE(stakes, nullptr);
    Zevaz::scl::CTouchedListViewCellData low;
    combined->prepareCell(stakes, 1, 0, false, low);
    EXPECT_FALSE(low.rightImage.isNull()) << "the skin's check mark, found beside its pictures";
    turn();
    screenshot(window, "mainlobby_tables_combined_filter.png");

    // Folded, the panel is its button's row: the grid moves up and keeps its bottom.
    combined->collapseButton().click();
    turn();
    EXPECT_FALSE(combined->isExpanded());
    EXPECT_FALSE(Zevaz::cc::CAppSettings().getBool("Lobby/FiltersVisibility/tables", true));
    const QRect folded = placeIn(window, panelWindow);
    const QRect tablesFolded = placeIn(window, grid);
    EXPECT_LT(folded.height(), unfolded.height());
    EXPECT_EQ(tablesFolded.top(), folded.bottom() + 1);
    EXPECT_EQ(tablesFolded.bottom(), tables.bottom());
    screenshot(window, "mainlobby_tables_combined_filter_folded.png");

    // Unfolded again, the Chinese page's bar still stands right above its own grid: the hidden
    // panel's height takes no room there.
    combined->expandButton().click();
    turn();
    EXPECT_EQ(placeIn(window, grid).top(), tables.top());
    window.tabs().gameTypeTab(13)->click();
    turn();
    Zevaz::gui::IZevazPanel* chinese = window.sectionFilters().filterPanel(
        Zevaz::forms::CLobbySectionFilters::kChineseFilterPlace);
    ASSERT_NE(chinese, nullptr);
    const QRect bar = placeIn(window, *chinese->panelForm().formWindow());
    EXPECT_EQ(placeIn(window, *window.controls().gridAt("/game-tables-chinese-grid")).top(),
              bar.bottom() + 1);
    EXPECT_TRUE(panelWindow.isHidden());

    // A rebuild makes the panel anew in the state it had.
    window.tabs().gameTypeTab(1)->click();
    combined->collapseButton().click();
    turn();
    window.rebuildLayout(false);
    turn();
    auto* remade = dynamic_cast<CFilterCombinedPanelBase*>(window.sectionFilters().filterPanel(
        Zevaz::forms::CLobbySectionFilters::kTablesFilterPlace));
    ASSERT_NE(remade, nullptr);
    EXPECT_FALSE(remade->isExpanded());
    // The click saved the filter: the next programs start without the stakes.
    filter.stakeTypes.clear();
    filter.active = filter.isActive();
    filter.save();
    Zevaz::cc::CAppSettings().remove("Lobby/FiltersVisibility/tables");
}

TEST_F(MainLobbyTest, ABarsOwnCriteriaAreLeftAloneByTheTabs) {
    namespace u = Zevaz::utils;
    TestLobby& window = open();
    // The tournaments' combined panel edits the buy-ins itself: the scheduled tabs keep off
    // them. The base skin gives the panel no sub-type list, so the tabs choose the sub-type.
    window.tabs().gameTypeTab(32)->click();
    auto* bar = dynamic_cast<Zevaz::forms::IFilterPanel*>(window.sectionFilters().filterPanel(
        Zevaz::forms::CLobbySectionFilters::kTournamentsFilterPlace));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->ownsStakesCriterion());
    ASSERT_FALSE(bar->ownsSubTypeCriterion());
    u::TTFilterTournaments& filter = *u::TTFilterTournaments::tournamentsInstance();
    filter.stakeTypes = {3};
    window.controls().buttonAt("/scheduled_type_tabs/regular")->click();
    ASSERT_EQ(window.sectionFilters().currentFilter(), &filter);
    EXPECT_EQ(filter.stakeTypes, u::TTSignedSet{3});
    EXPECT_EQ(filter.scheduledTypes, u::TTSignedSet{1});
    // A change from the bar filters the shown list again and sets the use box.
    filter.stakeTypes.clear();
    bar->onFilterChanged(&filter);
    EXPECT_EQ(window.controls().checkBoxAt("/chkusefilter")->isChecked(), filter.isActive());
    Zevaz::cc::CAppSettings().remove("Lobby/ScheduledType");
}

TEST_F(MainLobbyTest, TaggedControlsComeBackToTheirPlaceAfterTabSwitches) {
    TestLobby& window = open();
    window.show(true);
    window.tabs().gameTypeTab(1)->click();
    turn();
    Zevaz::scl::IWindow& go = window.controls().buttonAt("/btn_goto")->window();
    const QRect first = placeIn(window, go);
    for (const int tab : {32, 1, 2, 33, 13, 0, 2, 1}) {
        window.tabs().gameTypeTab(tab)->click();
        turn();
    }
    EXPECT_EQ(placeIn(window, go), first);
    // Its place follows the grid's: the same distance below the grid's top as in the skin.
    const QRect grid = placeIn(window, *window.controls().gridAt("/game-tables-grid"));
    EXPECT_EQ(first.top() - grid.top(), 452 - 224);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The commands a menu hands on.
class CommandRecorder : public Zevaz::scl::IMenuEvents {
public:
    void onMenuCommand(Zevaz::scl::IMenu*, Zevaz::scl::IMenuItem*, int id) override {
        ids.push_back(id);
    }
    std::vector<int> ids;
};

TEST_F(MainLobbyTest, TheMoreMenuGreysWhatDoesNotFitAndHandsOnTheChosenCommand) {
    using Zevaz::forms::CMainLobbyMoreMenuPanel;
    TestLobby& window = open();
    window.show(true);
    turn();  // activated before the menu opens: activation closes it
    // The lobby's button makes the menu and shows it; a second press closes it.
    window.controls().buttonAt("/btn_more")->click();
    ASSERT_NE(dynamic_cast<CMainLobbyMoreMenuPanel*>(window.placedPanels().moreMenu()), nullptr);

    CommandRecorder sink;
    Zevaz::gui::IZevazPanel* placed = window.createPanel(
        &window,
        [&] {
            return new CMainLobbyMoreMenuPanel(manager.dataModel(), manager.notificationPump(),
                                               nullptr, &sink, {});
        },
        true, true);
    auto* menu = dynamic_cast<CMainLobbyMoreMenuPanel*>(placed);
    ASSERT_NE(menu, nullptr);
    const Zevaz::gui::IZevazDialog* const dialog = menu;
    turn();  // the first rebuild is queued by the layout
    // Before the configuration only support is offered.
    ASSERT_EQ(menu->getItemCount(&menu->list()), 6);
    Zevaz::scl::ITouchedListView& list = menu->list();
    // A chosen row shows; the short list stops at its ends when dragged.
    EXPECT_TRUE(list.selectionEnabled());
    EXPECT_EQ(list.kineticMode(), 0);
    // The list sets its scroller up as its window is activated.
    bool scrolled = false;
    for (QGraphicsView* view : menu->qtWidget()->findChildren<QGraphicsView*>())
        for (QGraphicsItem* item : view->items())
            if (QGraphicsObject* object = item->toGraphicsObject();
                object && QMetaObject::invokeMethod(object, "setupScroller") &&
                QScroller::hasScroller(object)) {
                scrolled = true;
                EXPECT_EQ(QScroller::scroller(object)->scrollerProperties().scrollMetric(
                              QScrollerProperties::OvershootDragDistanceFactor),
                          0.0);
            }
    EXPECT_TRUE(scrolled);
    const Zevaz::scl::ColorWord listColour = list.findStyle({}).leftText.font.color();
    for (int row = 0; row < 6; ++row) {
        const auto& entry = menu->entries()[static_cast<std::size_t>(row)];
        Zevaz::scl::CTouchedListViewCellData cell;
        cell.leftTextColor = listColour;
        menu->prepareCell(&list, row, 0, false, cell);
        EXPECT_FALSE(cell.leftText.isEmpty());
        EXPECT_EQ(cell.leftTextColor,
                  entry.enabled ? listColour : ((listColour & 0x00FFFFFFu) | 0x90000000u))
            << entry.commandId;
        EXPECT_EQ(entry.enabled, entry.commandId == 40155) << entry.commandId;
    }
    // A disabled entry sends nothing and keeps the menu; an enabled one closes it and hands on
    // its command.
    menu->chooseEntry(menu->entries().front());
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_FALSE(menu->isPanelHidden());
    for (const auto& entry : menu->entries())
        if (entry.commandId == 40155)
            menu->chooseEntry(entry);
    EXPECT_EQ(sink.ids, std::vector<int>{40155});
    // A closed menu deletes itself.
    if (Zevaz::gui::IZevazDialog::isLiveDialog(dialog))
        Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
    if (auto* shown = dynamic_cast<Zevaz::gui::IZevazDialog*>(window.placedPanels().moreMenu()))
        if (shown->groupAnimator() && shown->groupAnimator()->animator())
            shown->groupAnimator()->animator()->abort();
    screenshot(window, "mainlobby_more_menu.png");
    window.controls().buttonAt("/btn_more")->click();
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr) << "the second press closes it";
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The more menu's text background lies directly under its caption, which stays readable over
// it whatever order the skin builds them in.
TEST_F(MainLobbyTest, TheMoreMenusTextBackgroundLiesUnderItsCaption) {
    const QByteArray caption =
        R"(<st-caption><pos x="8" y="0" w="224" h="18" abs="true"/><font size="9"/></st-caption>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<mainlobby_more_menu>", "<mainlobby_more_menu>" + caption}});
    TestLobby& window = open();
    using Menu = vztest::RecordingLobby<Zevaz::forms::CMainLobbyMoreMenuPanel>;
    CommandRecorder sink;
    auto* menu = dynamic_cast<Menu*>(window.createPanel(
        &window,
        [&] {
            return new Menu(&skin.loader(), manager.dataModel(), manager.notificationPump(),
                            nullptr, &sink, CStringUtf8());
        },
        true, true));
    ASSERT_NE(menu, nullptr);
    QWidget* background = menu->textBackground().window().qtWidget();
    QWidget* title = menu->captionStatic().window().qtWidget();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(background->parent(), title->parent());
    const QObjectList& siblings = title->parent()->children();
    EXPECT_EQ(siblings.indexOf(background) + 1, siblings.indexOf(title))
        << "the background directly under the caption";
    menu->closePanel(0);
    lobby.reset();  // before the skin goes
}

TEST_F(MainLobbyTest, CasinoTabsFindTheirNodesAndTellTheListItsGameType) {
    TestLobby& window = open();
    std::vector<std::string> told;
    window.casinoTabs().setSink([&told](const CStringUtf8& id) { told.emplace_back(id.c_str()); });
    const auto placeOf = [&window](std::size_t i) {
        return window.casinoTabs().tabs()[i]->control().position().left();
    };
    // The page names its categories by key and display name, a name with a blank among them;
    // with "all" put first they are three: the numbered nodes, the display name as the text.
    window.placedPanels().casino().onCategoriesChanged(
        "on-casino-categories-changed?data=[{\"key\":\"slots\",\"name\":\"Slots\"},"
        "{\"key\":\"table_games\",\"name\":\"Table%20games\"}]");
    ASSERT_EQ(window.casinoTabs().tabs().size(), 3u);
    EXPECT_EQ(placeOf(2), 264);
    EXPECT_EQ(text(window.casinoTabs().tabs()[0]->window()), "All");
    EXPECT_EQ(text(window.casinoTabs().tabs()[2]->window()), "Table games");
    EXPECT_EQ(window.casinoTabs().tabs()[2]->window().controlTag(), "Table games|table_games");
    EXPECT_EQ(window.casinoTabs().tabs()[1]->window().controlId(), 12801);
    turn();
    EXPECT_EQ(window.casinoTabs().group().checkedIndex(), 0);
    window.casinoTabs().tabs()[2]->click();
    EXPECT_EQ(told, std::vector<std::string>{"table_games"}) << "the list gets the key";
    // Two types: no numbered nodes for two, so the ones named after the keys; the remembered
    // third tab is gone and the last one is chosen. An untranslated name shows its underscores
    // as blanks.
    window.casinoTabs().build({{"all", "All"}, {"slots", "Fruit_slots"}}, true);
    ASSERT_EQ(window.casinoTabs().tabs().size(), 2u);
    EXPECT_EQ(placeOf(1), 140);
    EXPECT_EQ(text(window.casinoTabs().tabs()[1]->window()), "Fruit slots");
    turn();
    EXPECT_EQ(told.back(), "slots");
    window.casinoTabs().tabs()[0]->click();
    EXPECT_EQ(told.back(), "-1") << "the all tab stands for every game type";
    window.casinoTabs().tabs()[0]->click();
    EXPECT_EQ(told.size(), 3u) << "the checked tab again tells nothing";
    // Keys the tab could not carry: one unfit for a node path where no numbered node is, and
    // one with the tag's bar in it.
    window.casinoTabs().build({{"bad/name", "Bad"}, {"slots", "Slots"}}, true);
    turn();
    ASSERT_EQ(window.casinoTabs().tabs().size(), 1u);
    EXPECT_EQ(text(window.casinoTabs().tabs()[0]->window()), "Slots");
    window.casinoTabs().build({{"all", "All"}, {"odd|key", "Odd"}, {"slots", "Slots"}}, true);
    turn();
    ASSERT_EQ(window.casinoTabs().tabs().size(), 2u);
    EXPECT_EQ(text(window.casinoTabs().tabs()[1]->window()), "Slots");
    // A display name with a bar of its own: the key is still the text before the first bar.
    window.casinoTabs().build({{"all", "All"}, {"slots", "Slots | reels"}}, true);
    turn();
    window.casinoTabs().tabs()[1]->click();
    EXPECT_EQ(told.back(), "slots");
    // The page names its categories again after each load; a tab clicked before that rebuild
    // has settled stays the player's choice.
    window.casinoTabs().build({{"all", "All"}, {"slots", "Slots"}, {"table_games", "Table games"}},
                              true);
    window.casinoTabs().tabs()[2]->click();
    turn();
    EXPECT_EQ(told.back(), "table_games");
    EXPECT_EQ(window.casinoTabs().group().checkedIndex(), 2);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

TEST_F(MainLobbyTest, TheLanguageMenuListsEveryLanguageWithTheCurrentOneChecked) {
    TestLobby& window = open();
    Zevaz::scl::CWidgetMenu& bar = window.mainMenu();
    const auto& languages = Zevaz::gui::languageNameKeys();
    const int count = static_cast<int>(languages.size());
    ASSERT_GE(count, 2);
    // English has no code: it is the program's language here and the notifications' default.
    for (const int first : {41000, 42000}) {
        for (int i = 0; i < count; ++i) {
            Zevaz::scl::IMenuItem* item = bar.findItem(first + i);
            ASSERT_NE(item, nullptr) << first + i;
            EXPECT_EQ(item->isChecked(), i == 0) << first + i;
        }
        EXPECT_EQ(bar.findItem(first + count), nullptr);
    }
    // The language menu stands before the help menu.
    const Zevaz::scl::IMenuItem* help = bar.findItem(40156);
    const Zevaz::scl::IMenuItem* app = bar.findItem(41000);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(app->parentMenu(), help->parentMenu());
    // Choosing the language already in use changes nothing; ids past the list are no
    // language items.
    EXPECT_TRUE(window.lobbyMenuBar().onLanguageMenuItem(41000));
    turn();
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_FALSE(window.lobbyMenuBar().onLanguageMenuItem(41000 + count));
    EXPECT_FALSE(window.lobbyMenuBar().onLanguageMenuItem(42000 + count));
    // The notifications' language is the account's: its check follows the account at the next
    // refresh, and the menu is open only while logged in.
    auto details = manager.dataModel()->account().details();
    details.notificationLang = languages[1].second;
    manager.dataModel()->account().setDetails(details);
    window.stampActivity();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(bar.findItem(42000 + i)->isChecked(), i == 1) << 42000 + i;
    ASSERT_NE(bar.findItem(40167), nullptr);
    EXPECT_FALSE(bar.findItem(40167)->isEnabled());
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The skin writes the label picture's own colour as a colour text, which the rows' label styles
// are compared with; a skin that does not tell keeps opaque red.
TEST_F(MainLobbyTest, TheLabelPicturesOwnColourIsReadAsASkinColour) {
    const struct {
        const char* name;
        QByteArray baseColour;  // the edited attribute; empty: as the base skin has it
        std::uint32_t expected;
    } cases[] = {
        {"as written", "", 0xFF4545D6u},  // #D64545, red in the low byte
        {"with alpha", R"(base-color="#80D64545")", 0x804545D6u},
        {"empty", R"(base-color="")", 0xFF0000FFu},
        {"absent", "", 0xFF0000FFu},
    };
    for (const auto& c : cases) {
        vztest::SkinFixture skin;
        std::vector<std::pair<QByteArray, QByteArray>> edits;
        if (std::string(c.name) == "absent")
            edits.push_back({R"(<img src="tile_label.png" base-color="#D64545"/>)",
                             R"(<img src="tile_label.png"/>)"});
        else if (!c.baseColour.isEmpty())
            edits.push_back({R"(base-color="#D64545")", c.baseColour});
        loadEditedBaseSkin(skin, edits);
        TestLobby& window = open(&skin.loader());
        ASSERT_TRUE(window.boxes.empty()) << c.name;
        const CLobbyListCells::CLabelLook& table = window.listCells().tableLabelLook();
        ASSERT_FALSE(table.image.isNull()) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(table.baseColor), c.expected) << c.name;
        // The base skin has no tournament label: tournaments draw the table's.
        EXPECT_EQ(window.listCells().tournamentLabelLook().baseColor, table.baseColor) << c.name;
        lobby.reset();
    }

    // A row styled in the picture's own colour shows the skin's picture as drawn, its light
    // border included.
    TestLobby& window = open();
    std::map<std::uint32_t, Zevaz::scl::CImage> cache;
    Zevaz::scl::CImage out;
    ASSERT_TRUE(CLobbyListCells::makeLabelPicture(
        window.listCells().tableLabelLook(),
        Zevaz::utils::CLabelStyle(R"({"background-color":"#D64545"})"), out, cache));
    EXPECT_TRUE(cache.empty()) << "nothing to recolour";
    Zevaz::scl::CImage own = window.listCells().tableLabelLook().image;
    EXPECT_EQ(out.pixmap().toImage(), own.pixmap().toImage());
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The row of tabs stands in the lobby's layout on the casino page only, once however often the
// list names its categories; the reader is unscaled again after each build.
TEST_F(MainLobbyTest, CasinoTabsStandInTheLayoutOnTheCasinoPageOnly) {
    TestLobby& window = open();
    const auto rowOf = [&window]() -> const Zevaz::gui::CVLayoutGroup* {
        return window.layoutGroups().layout().findGroup(window.casinoTabs().layoutRow());
    };
    window.casinoTabs().build({{"all", "All"}, {"slots", "Slots"}, {"table_games", "Tables"}},
                              true);
    turn();
    ASSERT_NE(rowOf(), nullptr);
    EXPECT_EQ(rowOf()->items().size(), 3u);
    EXPECT_FALSE(rowOf()->isVisible()) << "no room taken on the poker page";
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    turn();
    ASSERT_NE(rowOf(), nullptr);
    EXPECT_TRUE(rowOf()->isVisible());
    const std::size_t groups = window.layoutGroups().layout().groups().size();
    window.casinoTabs().build({{"all", "All"}, {"slots", "Slots"}}, true);
    turn();
    ASSERT_NE(rowOf(), nullptr);
    EXPECT_EQ(rowOf()->items().size(), 2u);
    EXPECT_TRUE(rowOf()->isVisible());
    EXPECT_EQ(window.layoutGroups().layout().groups().size(), groups)
        << "the old row left the layout";
    window.controls().buttonAt("/lobby_type_tabs/zevaz")->click();
    turn();
    EXPECT_FALSE(rowOf()->isVisible());
    // A rebuild lays the lobby out anew: the row is registered in the new layout.
    window.rebuildLayout(false);
    turn();
    ASSERT_NE(rowOf(), nullptr);
    EXPECT_EQ(rowOf()->items().size(), 2u);
    EXPECT_FALSE(window.getResLoader().isScaled()) << "the reader's scaling is back";
}

TEST_F(MainLobbyTest, ACasinoTabTellsTheCasinoListItsCategory) {
    TestLobby& window = open();
    window.casinoTabs().build({{"all", "All"}, {"slots", "Slots"}}, true);
    turn();
    ASSERT_EQ(window.casinoTabs().tabs().size(), 2u);
    window.casinoTabs().onTabClicked(window.casinoTabs().tabs()[1]->window().controlId());
    EXPECT_EQ(window.placedPanels().casino().category(), "slots");
    window.casinoTabs().onTabClicked(window.casinoTabs().tabs()[0]->window().controlId());
    EXPECT_EQ(window.placedPanels().casino().category(), "all")
        << "the list's own word for every game";
}

TEST_F(MainLobbyTest, TheProgramIsActiveWhileItsLobbyLaidOutForTheScreenIsTheActiveWindow) {
    const std::int32_t screen = Zevaz::cc::screenOrientation();
    TestLobby& window = open();
    manager.appDialogs().setMainLobby(&window);
    window.show(true);
    QApplication::setActiveWindow(window.qtWidget());
    turn();
    ASSERT_EQ(QApplication::activeWindow(), window.qtWidget());
    EXPECT_FALSE(manager.isActive()) << "laid out for no orientation";
    window.setOrientation(screen);
    EXPECT_TRUE(manager.isActive());
    window.setOrientation(3 - screen);
    EXPECT_FALSE(manager.isActive()) << "laid out for the other orientation";
    window.setOrientation(screen);
    manager.setForcedOrientationCode(2);
    EXPECT_FALSE(manager.isActive()) << "a forced orientation decides alone";
    manager.setForcedOrientationCode(0);
    window.show(false);
    EXPECT_FALSE(manager.isActive()) << "hidden";
    manager.appDialogs().setMainLobby(nullptr);
}

// The Filter button opens the section's view-filter dialog over the lobby.
TEST_F(MainLobbyTest, TheFilterButtonOpensTheSectionsViewFilter) {
    TestLobby& window = open();
    window.show(true);
    const struct {
        int tab;
        const char* caption;
    } cases[] = {{0, "dlg.tables-view-filter.caption"},
                 {32, "dlg.tournaments-view-filter.caption"},
                 {33, "dlg.sit-and-go-view-filter.caption"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window.tabs().gameTypeTab(c.tab)->click();
        Zevaz::scl::IButton* filter = window.controls().buttonAt("/btn_filter");
        ASSERT_NE(filter, nullptr);
        QString title;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(vztest::processUntil([] { return QApplication::activeModalWidget(); }));
            if (QWidget* modal = QApplication::activeModalWidget()) {
                title = modal->windowTitle();
                modal->close();
            }
        });
        window.onButtonClicked(filter);
        EXPECT_EQ(title.toStdString(), window.getString(c.caption).c_str());
        EXPECT_TRUE(window.boxes.empty()) << window.boxes.front();
    }
}

// The quick boxes beside the tables list show what the view filter chose: the list's filter
// reads them back each time it is brought up to date, so a choice they did not take was lost at
// once.
TEST_F(MainLobbyTest, TheTablesViewFiltersHideChoicesStayWithTheList) {
    namespace u = Zevaz::utils;
    vztest::CSavedLobbyFilters saved;
    const QByteArray extra =
        R"(<chkhidefull><pos x="600" y="196" w="100" h="20"/><img src="checkbox.png"/></chkhidefull>)"
        R"(<chk-hide-empty><pos x="700" y="196" w="100" h="20"/><img src="checkbox.png"/></chk-hide-empty>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<web-buttons>", extra + "<web-buttons>"}});
    TestLobby& window = open(&skin.loader());
    window.show(true);
    window.tabs().gameTypeTab(1)->click();
    u::TTFilterTables& tables = *u::TTFilterTables::tablesInstance();
    tables.gameTypes.clear();
    const auto clickIn = [](QWidget* parent, const QString& text) {
        for (QAbstractButton* button : parent->findChildren<QAbstractButton*>())
            if (button->text() == text && button->isVisible()) {
                // Ticked whatever it showed; OK is a plain click.
                if (button->isCheckable())
                    button->setChecked(true);
                else
                    button->click();
                return true;
            }
        return false;
    };
    const struct {
        const char* dialogBox;
        const char* lobbyBox;
        bool u::TTFilterTables::*flag;
    } cases[] = {
        {"dlg.tables-view-filter.chk-hide-empty", "/chk-hide-empty", &u::TTFilterTables::hideEmpty},
        {"dlg.tables-view-filter.chkhidefull", "/chkhidefull", &u::TTFilterTables::hideFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lobbyBox);
        Zevaz::scl::ICheckBox* box = window.controls().checkBoxAt(c.lobbyBox);
        ASSERT_TRUE(box->window().isCreated());
        box->setChecked(false, false);
        window.onCheckBoxClicked(box);
        ASSERT_FALSE(tables.*c.flag);
        bool ticked = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(vztest::processUntil([] { return QApplication::activeModalWidget(); }));
            // The dialog shows its filter once laid out: the player ticks after that.
            vztest::settle();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ticked = clickIn(modal, QString::fromUtf8(window.getString(c.dialogBox).c_str()));
                if (!clickIn(modal, QString::fromUtf8(
                                        window.getString("common-string.button.ok").c_str())))
                    modal->close();
            }
        });
        window.onButtonClicked(window.controls().buttonAt("/btn_filter"));
        ASSERT_TRUE(ticked) << "the dialog offers the box";
        EXPECT_TRUE(tables.*c.flag) << "after the list was filtered again";
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(window.controls().checkBoxAt("/chkusefilter")->isChecked())
            << "a criterion is in use";
    }
}

// A kept panel that closes itself leaves no handle behind.
TEST_F(MainLobbyTest, APanelThatClosesItselfIsForgotten) {
    TestLobby& window = open();
    Zevaz::gui::IZevazPanel* cashier = window.placedPanels().cashierButton();
    ASSERT_NE(cashier, nullptr);
    auto* dialog = dynamic_cast<Zevaz::gui::CWidgetZevazDialog*>(cashier);
    ASSERT_NE(dialog, nullptr);
    dialog->closeDialog(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return window.placedPanels().cashierButton() == nullptr; }));
    // The lobby goes on using its other panels.
    window.placedPanels().toggleMoreMenu();
    window.refresh();
}

TEST_F(MainLobbyTest, ClosingTearsDownThePanelsAndTheTimers) {
    TestLobby& window = open();
    ASSERT_NE(window.placedPanels().cashierButton(), nullptr) << "the lobby's own cashier corner";
    EXPECT_FALSE(window.controls().buttonAt("/btn_cashier")->window().isCreated());
    ASSERT_NE(
        window.sectionFilters().filterPanel(Zevaz::forms::CLobbySectionFilters::kTablesFilterPlace),
        nullptr);
    window.placedPanels().toggleMoreMenu();
    ASSERT_NE(window.findTimer(CMainLobby::kClockTimerId), nullptr);

    window.closeForm(-1);
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(window.placedPanels().moreMenu(), nullptr);
    EXPECT_EQ(window.placedPanels().cashierButton(), nullptr);
    for (int place = 0; place < Zevaz::forms::CLobbySectionFilters::kFilterPlaceCount; ++place)
        EXPECT_EQ(window.sectionFilters().filterPanel(place), nullptr) << place;
    EXPECT_EQ(window.findTimer(CMainLobby::kClockTimerId), nullptr);
    EXPECT_EQ(window.rowPanels().count(), 0u);
}

TEST_F(MainLobbyRoomTest, EveryTableRowCarriesTheButtonsThatFitIt) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto fastFold = [](Zevaz::CTableInfo& t) { t.tableFlags = 0x100; };
    model.tablesStore().applyTableInfo(vztest::makeTable(601, "Free seats", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(602, "Full house", 6));
    model.tablesStore().applyTableInfo(vztest::makeTable(603, "Fast", 2, fastFold));
    model.serverManager().getOrCreateTableServer(602);
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() >= 2; }));
    settle();
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_GE(grid->columnIndex("control"), 0);
    using Panel = Zevaz::forms::CTablesListItemBuiltInPanel;
    const auto shown = [](Panel* panel, int id) {
        Zevaz::scl::IWindow& b = panel->button(id).window();
        return std::string(b.isHidden() ? "-" : b.isEnabled() ? "on" : "grey");
    };
    Panel* free = lobby->rowPanels().panel(601);
    Panel* full = lobby->rowPanels().panel(602);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(grid->view()->viewport()->isAncestorOf(free->qtWidget())) << "in its cell";
    const struct {
        Panel* panel;
        const char* play;
        const char* join;
        const char* leave;
        const char* watch;
    } cases[] = {
        {free, "on", "-", "-", "on"},
        {full, "-", "on", "-", "on"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.panel, Panel::kPlayId), c.play) << c.panel->tableId();
        EXPECT_EQ(shown(c.panel, Panel::kJoinWaitListId), c.join) << c.panel->tableId();
        EXPECT_EQ(shown(c.panel, Panel::kLeaveWaitListId), c.leave) << c.panel->tableId();
        EXPECT_EQ(shown(c.panel, Panel::kWatchId), c.watch) << c.panel->tableId();
    }

    // Logged out, join asks for the login first and sends nothing.
    full->button(Panel::kJoinWaitListId).click();
    settle();
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_FALSE(model.pendingRequests().isRequestPending(12, 0));
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    full->button(Panel::kJoinWaitListId).click();
    ASSERT_TRUE(
        vztest::processUntil([&] { return model.pendingRequests().isRequestPending(12, 0); }));
    // The buttons follow the store's news.
    model.postNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTableUpdated, 602));
    // The news may take a few turns to come through a busy machine.
    EXPECT_TRUE(vztest::processUntil(
        [&] {
            lobby->stampActivity();
            return shown(full, Panel::kJoinWaitListId) == "grey";
        },
        std::chrono::seconds(3)))
        << "while the request is out";
    EXPECT_EQ(
        lobby->lists().tables().rowAt(static_cast<std::uint32_t>(grid->selectedRow())).tableId,
        602u)
        << "the row of the pressed panel is selected";

    // The panels stay with their tables across refreshes; a table that goes takes its own.
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    settle();
    EXPECT_EQ(lobby->rowPanels().panel(601), free);
    model.tablesStore().removeTable(601);
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->rowPanels().panel(601) == nullptr; }));
    EXPECT_EQ(lobby->rowPanels().panel(602), full);
    screenshot(*lobby, "mainlobby_table_row_panels.png");
}

// A lobby made larger is laid out again once the resize is quiet; meanwhile its rows never
// show a Play and Watch panel made for the size before: each panel the list shows, from the
// resize on, has the size the rows' panels have once the lobby is laid out for its new size.
TEST_F(MainLobbyRoomTest, ALobbyMadeLargerNeverShowsRowPanelsOfTheSizeBefore) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    for (std::uint32_t id = 601; id <= 603; ++id)
        model.tablesStore().applyTableInfo(vztest::makeTable(id, "Row", 2));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 3; }));
    settle();
    QTableView* view = lobby->views().currentGrid()->view();
    const auto shownPanels = [&] {
        std::vector<QSize> sizes;
        for (std::uint32_t id = 601; id <= 603; ++id)
            if (auto* panel = lobby->rowPanels().panel(id))
                if (QWidget* widget = panel->qtWidget(); widget && widget->isVisibleTo(view))
                    sizes.push_back(widget->size());
        return sizes;
    };
    ASSERT_EQ(shownPanels().size(), 3u);
    const QSize before = shownPanels().front();
    std::set<std::pair<int, int>> seen;
    QWidget* window = lobby->qtWidget();
    window->resize(window->width() * 3 / 2, window->height() * 3 / 2);
    // Until the lobby is laid out for its new size and every row holds its panel again.
    const bool laidOut = vztest::processUntil([&] {
        const std::vector<QSize> sizes = shownPanels();
        for (const QSize& size : sizes)
            seen.emplace(size.width(), size.height());
        const Zevaz::scl::CSize recorded = lobby->backgroundOriginalSize();
        return sizes.size() == 3 && recorded.w >= window->width() - 2;
    });
    ASSERT_TRUE(laidOut);
    settle();
    const QSize after = shownPanels().front();
    ASSERT_NE(after, before) << "the larger lobby's panels are larger";
    for (const auto& [w, h] : seen)
        EXPECT_EQ(QSize(w, h), after) << "a panel of " << w << "x" << h << " was shown";
}

// A refresh takes the cells of the list away: every row on the screen holds its panel (with its
// Play button) again as soon as the refresh is over, before anything is painted; rows off the
// screen get theirs as they are painted; a reset of the view that the lobby never hears of
// leaves the panels alive for their next painting.
TEST_F(MainLobbyRoomTest, RowPanelsStayInTheRowsOnTheScreenThroughRefreshesAndResets) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    constexpr int kTables = 60;
    for (std::uint32_t id = 1; id <= kTables; ++id)
        model.tablesStore().applyTableInfo(vztest::makeTable(700 + id, "Row", 2));
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tables().rowCount() == kTables; }));
    settle();
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    QTableView* view = grid->view();
    const int column = grid->columnIndex("control");
    ASSERT_GE(column, 0);
    const auto holdsItsPanel = [&](int row) {
        const std::uint32_t id =
            lobby->lists().tables().rowAt(static_cast<std::uint32_t>(row)).tableId;
        Zevaz::forms::CTablesListItemBuiltInPanel* panel = lobby->rowPanels().panel(id);
        QWidget* cell = view->indexWidget(view->model()->index(row, column));
        return panel && cell && cell->isAncestorOf(panel->qtWidget()) &&
               panel->qtWidget()->isVisibleTo(view);
    };
    const int first = view->rowAt(0);
    const int last = view->rowAt(view->viewport()->height() - 1);
    ASSERT_EQ(first, 0);
    ASSERT_GT(last, first);
    ASSERT_LT(last, kTables - 1) << "the list is longer than the screen";
    EXPECT_LT(lobby->rowPanels().count(), static_cast<std::size_t>(kTables)) << "only rows painted";
    for (int pass = 0; pass < 2; ++pass) {
        grid->model()->reload();
        for (int row = first; row <= last; ++row)
            EXPECT_TRUE(holdsItsPanel(row)) << "row " << row << " right after refresh " << pass;
    }
    const std::uint32_t lastId = lobby->lists().tables().rowAt(kTables - 1).tableId;
    EXPECT_EQ(lobby->rowPanels().panel(lastId), nullptr);
    view->scrollToBottom();
    ASSERT_TRUE(vztest::processUntil([&] { return holdsItsPanel(kTables - 1); }));
    Zevaz::forms::CTablesListItemBuiltInPanel* panel = lobby->rowPanels().panel(lastId);
    const QPointer<QWidget> widget = panel->qtWidget();
    // The view lets its cells go without the lobby hearing of it.
    view->reset();
    settle();
    ASSERT_FALSE(widget.isNull()) << "the panel's window outlives its cell";
    EXPECT_EQ(lobby->rowPanels().panel(lastId), panel);
    view->scrollToBottom();
    EXPECT_TRUE(vztest::processUntil([&] { return holdsItsPanel(kTables - 1); }))
        << "back in its cell once painted again";
}

TEST_F(MainLobbyRoomTest, TournamentIconsCarryTheirBountiesAndLimitsInTheirTooltips) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    Zevaz::CTournamentInfo knockout = vztest::makeTournament(720, "Knockout");
    knockout.bnty_useKnockout = true;
    knockout.bnty_knockoutValue = 1001;
    knockout.bnty_MoneyType = 'P';
    knockout.MT = 'R';
    Zevaz::CTournamentInfo progressive = knockout;
    progressive.id = 721;
    progressive.name = "Progressive";
    progressive.bnty_useProgressiveKnockout = true;
    progressive.bnty_progressiveKnockoutPart = 0.25;
    Zevaz::CTournamentInfo bounties = vztest::makeTournament(722, "Bounties");
    bounties.bnty_useBounty = true;
    bounties.bnty_bountyValue = 300;
    bounties.bnty_useBountyPro = true;
    bounties.bnty_bountyProValue = 900;
    bounties.bnty_MoneyType = 'P';
    bounties.buyIn = 500;  // not a freeroll
    for (const auto& t : {knockout, progressive, bounties})
        model.tournamentsStore().applyListedTournament(t);
    // The playing-time limit comes with the tournament's details.
    Zevaz::CTournamentInfoEx limited;
    static_cast<Zevaz::CTournamentInfo&>(limited) = vztest::makeTournament(723, "Limited");
    limited.buyIn = 500;
    limited.extraCount = 5400;
    model.tournamentsStore().applyListedTournament(limited);
    model.tournamentsStore().applyTournamentDetails(limited);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 4; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    // Every icon of a row with its tooltip, by the tournament's name.
    const auto iconsOf = [&](const char* name, const char* column) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int r = 0; r < lobby->gridEvents().getRowCount(grid); ++r)
            if (lobby->gridEvents().getCellValue(grid, r, "tournament") == name)
                for (const auto& icon : lobby->gridEvents().getCellImages(grid, r, column))
                    out.emplace_back(icon.name.c_str(), icon.toolTip.c_str());
        return out;
    };
    using Icons = std::vector<std::pair<std::string, std::string>>;
    // The test room gives no currencies: amounts show in minor units.
    EXPECT_EQ(iconsOf("Knockout", "tournament"),
              (Icons{{"knockout", "Knockout. Each player you knock out pays you 1001."}}));
    EXPECT_EQ(iconsOf("Progressive", "tournament"),
              (Icons{{"knockout-prog",
                      "Knockout. Each player you knock out pays you 250 and "
                      "adds 750 to your own bounty."}}))
        << "shares truncated to whole minor units";
    EXPECT_EQ(iconsOf("Bounties", "tournament"),
              (Icons{{"bounty", "Bounty. Knock out a bounty player to win 300."},
                     {"pro-bounty", "Pro bounty. Knock out a pro to win 900."}}));
    const Icons limit = iconsOf("Limited", "tournament");
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_EQ(limit[0].first, "time-limit");
    EXPECT_EQ(limit[0].second.rfind("Play ends after ", 0), 0u) << limit[0].second;
    EXPECT_EQ(limit[0].second.find('%'), std::string::npos) << limit[0].second;
    EXPECT_EQ(iconsOf("Knockout", "money"), (Icons{{"money-01", ""}})) << "real money";
    EXPECT_TRUE(iconsOf("Knockout", "state").empty());
}

TEST_F(MainLobbyRoomTest, ThePrizeReplyOfTheSelectedTournamentCountsItsPaidPlaces) {
    manager.dataModel()->tournamentsStore().applyListedTournament(
        vztest::makeTournament(710, "Paid places"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    const auto reply = [this](std::uint32_t tournamentId, std::uint32_t payingPlaces) {
        namespace k = keys::TournamentPrizeDistributionResponse;
        auto notification = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntResponse);
        notification->setRequester(lobby.get());
        auto request =
            CTestRoom::make(keys::TournamentPrizeDistributionRequest::tournamentId.typeId);
        request->set(keys::TournamentPrizeDistributionRequest::tournamentId, tournamentId);
        notification->setRequest(std::move(request));
        auto answer = CTestRoom::make(k::distributionTable.typeId);
        Zevaz::CTournamentPrizeDistribution row;
        row.placeFrom = 1;
        row.placeTo = payingPlaces;
        row.mainPrizeAmount = 1000;
        answer->holder(k::distributionTable).add(row);
        notification->setReply(std::move(answer));
        manager.dataModel()->postNotification(std::move(notification));
    };
    // The details panel takes the reply to the lobby's request as well.
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* details = lobby->tournamentDetailsPanel();
    ASSERT_NE(details, nullptr);
    Zevaz::scl::IWindow& paid = details->staticAt("/st_prize_positions")->window();
    reply(710, 3);
    ASSERT_TRUE(vztest::processUntil([&] { return text(paid) == "3"; }));
    reply(999, 9);  // another tournament's
    settle();
    EXPECT_EQ(text(paid), "3");
    EXPECT_EQ(lobby->details().prizeRows().size(), 1u);
    EXPECT_EQ(details->prizeDistribution().size(), 1u);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The special tables sections' own filter panel: made only where the skin lays it out; while
// it stands aside the shown tables bar's criteria apply whatever the use box says, and where
// it shows the use box decides again.
TEST_F(MainLobbyTest, TheSpecialSectionsPanelDecidesWhenTheUseBoxCountsForTables) {
    namespace u = Zevaz::utils;
    using Zevaz::forms::CSpecialSectionFilterPanel;
    using Letters = std::vector<std::int32_t>;
    u::TTFilterTables& filter = *u::TTFilterTables::tablesInstance();
    const bool activeBefore = filter.active;
    const auto hidden = [](Zevaz::gui::IZevazPanel* panel) {
        return panel->panelForm().formWindow()->isHidden();
    };
    {
        TestLobby& window = open();
        EXPECT_EQ(window.sectionFilters().specialSectionFilterPanel(), nullptr)
            << "the base skin has none";
        window.tabs().gameTypeTab(1)->click();
        Zevaz::scl::ICheckBox* use = window.controls().checkBoxAt("/chkusefilter");
        for (const bool checked : {false, true}) {
            use->setChecked(checked, false);
            ASSERT_EQ(window.sectionFilters().currentFilter(), &filter);
            EXPECT_EQ(filter.active, checked);
        }
        lobby.reset();
    }
    // The filter panels read the program's skin: the installed one gains the panel.
    const QString installed = QString::fromUtf8(installation.folders().dataFolder.c_str()) +
                              "/content/skins/client/base/res.xml";
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    const QByteArray before("  <tables_filter_panel>");
    ASSERT_TRUE(xml.contains(before));
    xml.replace(before,
                "  <special_section_filter_panel><pos x=\"16\" y=\"162\" w=\"992\" h=\"28\"/>"
                "<img src=\"filter_bar_wide.png\"/><chk_hide_empty_tables><pos x=\"528\" y=\"4\" "
                "w=\"92\" h=\"20\" abs=\"true\"/><img src=\"checkbox.png\"/>"
                "</chk_hide_empty_tables></special_section_filter_panel>\n" +
                    before);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    Zevaz::gui::CClientSkinsManager::instance().resLoader().loadDocument(
        CStringUtf8(installed.toUtf8().constData()));
    TestLobby& window = open();
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    auto* special = dynamic_cast<CSpecialSectionFilterPanel*>(
        window.sectionFilters().specialSectionFilterPanel());
    ASSERT_NE(special, nullptr);
    Zevaz::gui::IZevazPanel* tablesBar =
        window.sectionFilters().filterPanel(Zevaz::forms::CLobbySectionFilters::kTablesFilterPlace);
    ASSERT_NE(tablesBar, nullptr);
    window.tabs().gameTypeTab(1)->click();
    EXPECT_TRUE(hidden(special)) << "the hold'em page shows the tables bar";
    EXPECT_FALSE(hidden(tablesBar));
    Zevaz::scl::ICheckBox* use = window.controls().checkBoxAt("/chkusefilter");
    use->setChecked(false, false);
    ASSERT_EQ(window.sectionFilters().currentFilter(), &filter);
    EXPECT_TRUE(filter.active) << "the shown bar's criteria apply";
    // A family section shows the panel in the bar's stead, narrowed to the family.
    window.sectionFilters().showFilterPanelsForSection(40);
    EXPECT_FALSE(hidden(special));
    EXPECT_TRUE(hidden(tablesBar));
    ASSERT_NE(special->offeredGameTypes, nullptr);
    EXPECT_EQ(*special->offeredGameTypes, (Letters{'S', 'T', 'R'}));
    window.sectionFilters().currentFilter();
    EXPECT_FALSE(filter.active) << "with the panel shown the use box decides";
    // The rapid section keeps its own bar; the panel stands aside again.
    window.sectionFilters().showFilterPanelsForSection(37);
    EXPECT_TRUE(hidden(special));
    EXPECT_FALSE(hidden(window.sectionFilters().filterPanel(
        Zevaz::forms::CLobbySectionFilters::kRapidFilterPlace)));
    window.sectionFilters().currentFilter();
    EXPECT_TRUE(filter.active);
    // A rebuild makes the panel anew, aside while hold'em shows.
    window.rebuildLayout(false);
    ASSERT_NE(window.sectionFilters().specialSectionFilterPanel(), nullptr);
    EXPECT_TRUE(hidden(window.sectionFilters().specialSectionFilterPanel()));
    filter.active = activeBefore;
}

// A lobby opened once the room is ready and the player logged in hears no connection news:
// it asks for its section's list by itself and again on its timer.
TEST_F(MainLobbyRoomTest, ALobbyOpenedAfterLoginListsTheRoomsTablesByItself) {
    // What the room's thread keeps; held by the handler too, which may outlive this body.
    struct RoomSide {
        std::mutex mutex;
        std::vector<std::int32_t> asked;
        // The room opens its tables only once the second window is there: what that window
        // lists can only come from its own request.
        std::atomic<bool> open{false};
        std::vector<Zevaz::CTableInfo> tables;
    };
    const auto side = std::make_shared<RoomSide>();
    const auto served = [](Zevaz::CTableInfo& t) { t.gameServerId = 31; };
    side->tables = {
        vztest::makeTable(651, "Late one", 2, served),
        vztest::makeTable(652, "Late two", 3, served),
        vztest::makeTable(653, "Late omaha", 2, served, [](Zevaz::CTableInfo& t) { t.GT = 'O'; })};
    room.setHandler(
        keys::GetTablesList::gameType.typeId,
        [side](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
            const std::int32_t type = request.get(keys::GetTablesList::gameType);
            auto list = CTestRoom::make(keys::TablesList::tables.typeId);
            list->set(keys::TablesList::srcMsgId, request.id());
            {
                std::lock_guard<std::mutex> lock(side->mutex);
                side->asked.push_back(type);
            }
            for (const Zevaz::CTableInfo& t : side->tables)
                if (side->open && (type == 0 || t.GT == type))
                    list->holder(keys::TablesList::tables).add(t);
            r.send(session, *list);
        });
    const auto askedFor = [side] {
        std::lock_guard<std::mutex> lock(side->mutex);
        return side->asked;
    };
    ASSERT_TRUE(connectAppServer({'H', 'O'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.sessionRequests().requestLogin("alice", "secret", "", '_', manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    // The player chose hold'em in an earlier run; the next window opens on it.
    Zevaz::cc::CAppSettings().setInt("Lobby/GameType",
                                     lobby->tabs().gameTypeTab(1)->window().controlId());
    lobby.reset();
    vztest::processUntil([] { return false; }, 50);
    side->open = true;
    lobby = std::make_unique<TestLobby>(manager);
    lobby->createTopLevel(nullptr);
    lobby->show(true);
    ASSERT_EQ(lobby->views().sectionGameType(), 'H');
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 2; }))
        << "the room's two hold'em tables, without any news from the room";
    ASSERT_FALSE(askedFor().empty());
    EXPECT_EQ(askedFor().back(), 'H');
    ASSERT_NE(lobby->findTimer(CMainLobby::kListsTimerId), nullptr) << "asked again later";
    settle();
    screenshot(*lobby, "mainlobby_room_cash_tables.png");
    // Another game type's tab asks for its list at once as well.
    lobby->tabs().gameTypeTab(2)->click();  // omaha
    ASSERT_TRUE(vztest::processUntil([&] { return askedFor().back() == 'O'; }));
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().items.size() == 1; }));
    EXPECT_EQ(lobby->lists().tables().items.front().tableId, 653u);
}

// Each row of the all-games grid carries its game type's link; a click on the link column
// opens the selected table's one in the browser, through the one external opener.
TEST_F(MainLobbyRoomTest, TheAllGamesGridLinksEachTableToItsGamesPage) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.clientConfig().loadText(
        "<mini-config><rate-table/><spin-prize-table/><custom-options/><reserved-endpoints>"
        "<endpoints type=\"game-link-gt.holdem\">"
        "<endpoint value=\"https://links.example/holdem?v=&lt;b&gt;\"/>"
        "<endpoint value=\"https://second.example/holdem\"/></endpoints>"
        "</reserved-endpoints></mini-config>");
    lobby->tabs().gameTypeTab(0)->click();  // all games
    Zevaz::scl::CGrid* grid = lobby->controls().gridAt("/game-tables-all-grid");
    ASSERT_EQ(lobby->views().currentGrid(), grid);
    ASSERT_GT(grid->columnNames().size(),
              std::size_t(Zevaz::forms::CLobbyGridEvents::kGameLinkColumn));
    ASSERT_EQ(grid->columnNames()[Zevaz::forms::CLobbyGridEvents::kGameLinkColumn], "game-link");
    model.tablesStore().applyTableInfo(vztest::makeTable(801, "Linked", 5));
    model.tablesStore().applyTableInfo(
        vztest::makeTable(802, "Unlinked", 2, [](Zevaz::CTableInfo& t) { t.GT = 'O'; }));
    lobby->lists().onTablesListReceived(*tablesReply(0));
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 2);
    const auto rowOf = [&](const char* name) {
        for (int row = 0; row < lobby->gridEvents().getRowCount(grid); ++row)
            if (lobby->gridEvents().getCellValue(grid, row, "name") == name)
                return row;
        return -1;
    };
    const int linked = rowOf("Linked");
    const int unlinked = rowOf("Unlinked");
    ASSERT_GE(linked, 0);
    ASSERT_GE(unlinked, 0);
    for (const int row : {linked, unlinked}) {
        const auto icons = lobby->gridEvents().getCellImages(grid, row, "game-link");
        ASSERT_EQ(icons.size(), 1u) << row;
        EXPECT_EQ(icons.front().name, "game-link");
    }
    EXPECT_EQ(lobby->gridEvents().getCellImages(grid, linked, "game-link").front().toolTip,
              "https://links.example/holdem?v=&lt;b&gt;")
        << "the first address, as text";
    EXPECT_TRUE(
        lobby->gridEvents().getCellImages(grid, unlinked, "game-link").front().toolTip.isEmpty());
    EXPECT_TRUE(lobby->gridEvents().getCellValue(grid, linked, "game-link").isEmpty());
    EXPECT_EQ(lobby->gameLinks().address(vztest::makeTable(801, "Linked", 5)),
              "https://links.example/holdem?v=<b>")
        << "the address itself, unescaped";
    EXPECT_TRUE(lobby->gameLinks()
                    .address(vztest::makeTable(802, "Unlinked", 2,
                                               [](Zevaz::CTableInfo& t) { t.GT = 'O'; }))
                    .isEmpty());

    const auto opened = [&] {
        std::vector<std::string> pages;
        for (const std::string& entry : windows.web)
            if (entry.rfind("browser ", 0) == 0)
                pages.push_back(entry);
        return pages;
    };
    lobby->gridEvents().onCellClicked(grid, linked,
                                      Zevaz::forms::CLobbyGridEvents::kGameLinkColumn);
    EXPECT_TRUE(opened().empty()) << "no row selected";
    grid->selectRow(linked);
    lobby->gridEvents().onCellClicked(grid, linked,
                                      Zevaz::forms::CLobbyGridEvents::kGameLinkColumn - 1);
    EXPECT_TRUE(opened().empty()) << "another column";
    lobby->gridEvents().onCellClicked(grid, linked,
                                      Zevaz::forms::CLobbyGridEvents::kGameLinkColumn);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().front(), "browser https://links.example/holdem?v=<b>")
        << "as the configuration gives it: the session's parameters stay with the room's pages";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    settle();
    screenshot(*lobby, "mainlobby_all_games_links.png");
    grid->selectRow(unlinked);
    lobby->gridEvents().onCellClicked(grid, unlinked,
                                      Zevaz::forms::CLobbyGridEvents::kGameLinkColumn);
    EXPECT_EQ(opened().size(), 1u) << "a game without a link opens nothing";
    // Only the all-games grid links: the hold'em grid's column of the same place does not.
    lobby->tabs().gameTypeTab(1)->click();
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* holdem = lobby->views().currentGrid();
    ASSERT_NE(holdem, grid);
    holdem->selectRow(0);
    lobby->gridEvents().onCellClicked(holdem, 0, Zevaz::forms::CLobbyGridEvents::kGameLinkColumn);
    EXPECT_EQ(opened().size(), 1u);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The tournaments page asks the room for its tournaments by itself and lists the scheduled
// ones that come back; the list is asked again on the timer.
TEST_F(MainLobbyRoomTest, TheTournamentsPageListsTheRoomsTournaments) {
    const auto asked = std::make_shared<std::atomic<int>>(0);
    // The list is asked for every type at once (-1).
    const auto everyType = std::make_shared<std::atomic<bool>>(true);
    room.setHandler(
        keys::GetTournamentsList::tournamentType.typeId,
        [asked, everyType](CTestRoom& r, CTestRoom::Session session,
                           const Zevaz::CMessage& request) {
            ++*asked;
            if (request.get(keys::GetTournamentsList::tournamentType) != -1)
                *everyType = false;
            auto list = CTestRoom::make(keys::TournamentsList::tournaments.typeId);
            list->set(keys::TournamentsList::srcMsgId, request.id());
            auto& tournaments = list->holder(keys::TournamentsList::tournaments);
            tournaments.add(vztest::makeTournament(901, "Room Sunday"));
            tournaments.add(vztest::makeTournament(902, "Room sit and go",
                                                   [](Zevaz::CTournamentInfo& t) { t.TT = 'G'; }));
            // A spin-and-go is a sit-and-go of prize kind 'P': not on the sit-and-go page.
            tournaments.add(vztest::makeTournament(903, "Room spin", [](Zevaz::CTournamentInfo& t) {
                t.TT = 'G';
                t.prizeDistribution = 'P';
            }));
            r.send(session, *list);
        });
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }))
        << "the room's scheduled tournament";
    EXPECT_EQ(lobby->lists().tournaments().rowAt(0).id, 901u);
    EXPECT_GE(asked->load(), 1);
    EXPECT_TRUE(everyType->load());
    EXPECT_NE(lobby->findTimer(CMainLobby::kListsTimerId), nullptr);
    settle();
    EXPECT_EQ(lobby->gridEvents().getCellValue(lobby->views().currentGrid(), 0, "tournament"),
              "Room Sunday");
    screenshot(*lobby, "mainlobby_room_tournaments.png");
    lobby->tabs().gameTypeTab(33)->click();  // sit-and-go
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 1; }));
    EXPECT_EQ(lobby->lists().tournaments().items.size(), 1u);
    EXPECT_EQ(lobby->lists().tournaments().rowAt(0).id, 902u);
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// The selected table's players come with its state from the room, after the selection rested:
// the players grid shows them when they arrive.
// The tables list asks only a room that lists tables; the selection's details follow a fresh
// list at once and a closed table's row hands the selection to its neighbour.
TEST_F(MainLobbyRoomTest, TheTablesTrafficWaitsForItsServerAndKeepsTheSelectionInTheList) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    const auto asking = [&model] {
        return model.pendingRequests().isRequestPendingWith(
            keys::GetTablesList::gameType.typeId, 'H', keys::GetTablesList::gameType.name, 0);
    };
    for (const bool periodic : {true, false}) {
        lobby->lists().requestCurrent(periodic);
        EXPECT_FALSE(asking()) << "no application server yet; periodic " << periodic;
    }
    for (const std::uint32_t id : {251u, 252u, 253u})
        model.tablesStore().applyTableInfo(vztest::makeTable(id, "Table", 2 + id % 10));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    ASSERT_EQ(lobby->lists().tables().rowCount(), 3u);
    Zevaz::scl::CTimer* details = lobby->findTimer(CMainLobby::kSelectionTimerId);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->interval(), 0) << "the selected row's details at once";
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    const auto close = [this](std::uint32_t tableId) {
        auto closed = CTestRoom::make(keys::TableClosed::tableId.typeId);
        closed->set(keys::TableClosed::tableId, tableId);
        lobby->lists().onTableClosed(*closed);
    };
    const auto idAt = [this](int row) {
        return lobby->lists().tables().rowAt(static_cast<std::uint32_t>(row)).tableId;
    };
    // The last row closes: the selection moves up to the new last row and its details are
    // asked again after a rest.
    grid->selectRow(2);
    lobby->gridEvents().onSelectionChanged(grid, 2, -1);
    close(idAt(2));
    EXPECT_EQ(grid->selectedRow(), 1);
    // The list's caption counts the rows left at once, not at the window's next refresh.
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltableslist")->window()), "Tables: 2");
    details = lobby->findTimer(CMainLobby::kSelectionTimerId);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->interval(), 500);
    // Closing the rest leaves no row and asks nothing more.
    close(idAt(1));
    close(idAt(0));
    EXPECT_EQ(lobby->lists().tables().rowCount(), 0u);
    EXPECT_EQ(text(lobby->controls().staticAt("/lbltableslist")->window()), "Tables: 0");
    EXPECT_EQ(grid->selectedRow(), -1);
    details = lobby->findTimer(CMainLobby::kSelectionTimerId);
    EXPECT_TRUE(details == nullptr || !details->isRunning());
}

// The rows sorted by their players move as the room's tables fill and empty: the selection
// stays on the table the player chose, and so do its details, where it stayed on the index and
// named the table that came there.
TEST_F(MainLobbyRoomTest, TheSelectionFollowsItsTableWhenTheSortedRowsMove) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    const auto fill = [&](std::uint32_t alpha, std::uint32_t bravo, std::uint32_t charlie) {
        model.tablesStore().applyTableInfo(vztest::makeTable(261, "Alpha", alpha));
        model.tablesStore().applyTableInfo(vztest::makeTable(262, "Bravo", bravo));
        model.tablesStore().applyTableInfo(vztest::makeTable(263, "Charlie", charlie));
        lobby->lists().onTablesListReceived(*tablesReply('H'));
    };
    const auto idAt = [this](int row) {
        return row < 0 ? 0u
                       : lobby->lists().tables().rowAt(static_cast<std::uint32_t>(row)).tableId;
    };
    fill(1, 3, 5);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 3; }));
    grid->setSortColumn("players", false);
    grid->applySort();
    int row = -1;
    for (int r = 0; r < 3; ++r)
        row = idAt(r) == 262 ? r : row;
    ASSERT_EQ(row, 1) << "Bravo between the others";
    grid->selectRow(row);
    lobby->gridEvents().onSelectionChanged(grid, row, -1);
    // Bravo empties, Alpha fills: Bravo's row goes last, Alpha's comes where Bravo's was; then
    // Bravo fills again and comes back up.
    for (const std::array<std::uint32_t, 3>& players :
         {std::array<std::uint32_t, 3>{4, 0, 5}, std::array<std::uint32_t, 3>{6, 5, 1}}) {
        fill(players[0], players[1], players[2]);
        const std::uint32_t most = *std::max_element(players.begin(), players.end());
        ASSERT_TRUE(
            vztest::processUntil([&] { return lobby->lists().tables().rowAt(0).plrs == most; }));
        settle();
        EXPECT_EQ(idAt(grid->selectedRow()), 262u) << "Bravo's players " << players[1];
        EXPECT_EQ(text(lobby->controls().staticAt("/lbltablename")->window()), "Bravo");
    }
}

// The room's figures are asked for on the statistics timer, with the tooltip rates after them.
class MainLobbyWebRoomTest : public MainLobbyRoomTest {
protected:
    void SetUp() override {
        customOptions = "<option name=\"webApiUrl\" value=\"" + web.baseUrl() + "/api/\"/>";
        web.route("GET", "/api/money/tooltip/rates", vztest::CScriptedReply::json("{}"));
        MainLobbyRoomTest::SetUp();
    }
    std::size_t ratesAsked() const {
        std::size_t count = 0;
        for (const vztest::CRecordedRequest& request : web.requests())
            count += request.path == "/api/money/tooltip/rates" ? 1 : 0;
        return count;
    }

    vztest::CTestWebServer web{vztest::CTestWebServer::EScheme::http};
};

TEST_F(MainLobbyWebRoomTest, TheStatisticsTimerAsksTheRoomsFiguresThenTheTooltipRates) {
    // The rates come once the room is ready.
    ASSERT_TRUE(vztest::processUntil([this] {
        return ratesAsked() >= 1 && manager.webServices().webApiRequestor()->pendingRequests() == 0;
    }));
    const std::size_t before = ratesAsked();
    room.answerWith(Zevaz::cdm::mtGetLobbyState, 52);  // LobbyState
    room.clearReceived();
    Zevaz::scl::CTimer* stats = lobby->findTimer(CMainLobby::kStatsTimerId);
    ASSERT_NE(stats, nullptr) << "armed by the configuration";
    lobby->onTimer(stats);
    EXPECT_EQ(room.waitForType(Zevaz::cdm::mtGetLobbyState, 1).size(), 1u);
    EXPECT_TRUE(vztest::processUntil([&] { return ratesAsked() == before + 1; }));
}

// The framework's refresh after a notification already shows what the lobby made of it.
TEST_F(MainLobbyRoomTest, TheRefreshAfterANotificationSeesTheLobbysOwnHandling) {
    class WatchedLobby : public TestLobby {
    public:
        using TestLobby::TestLobby;
        void refresh() override {
            seen.push_back(lists().tables().items.size());
            TestLobby::refresh();
        }
        std::vector<std::size_t> seen;
    };
    lobby.reset();
    auto owned = std::make_unique<WatchedLobby>(manager);
    WatchedLobby& window = *owned;
    lobby = std::move(owned);
    window.createTopLevel(nullptr);
    window.tabs().gameTypeTab(1)->click();  // hold'em
    manager.dataModel()->tablesStore().applyTableInfo(vztest::makeTable(241, "Fresh", 2));
    ASSERT_TRUE(window.lists().tables().items.empty());
    window.seen.clear();
    Zevaz::cdm::CNotification listed(Zevaz::cdm::ntTablesListUpdated);
    window.onNotification(&listed);
    ASSERT_FALSE(window.seen.empty());
    for (const std::size_t count : window.seen)
        EXPECT_EQ(count, 1u);
}

TEST_F(MainLobbyRoomTest, TheSelectedTablesPlayersFollowItsStateFromTheRoom) {
    const auto player = [](std::uint32_t id, const char* nick) {
        Zevaz::CTablePlayerInfo p;
        p.playerId = id;
        p.playerNick = nick;
        p.cash = 5000;
        return p;
    };
    const auto asked = std::make_shared<std::atomic<int>>(0);
    room.setHandler(
        keys::GetTableState::tableId.typeId,
        [asked, player](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
            ++*asked;
            auto state = CTestRoom::make(keys::TableState::tableId.typeId);
            state->set(keys::TableState::srcMsgId, request.id());
            state->set(keys::TableState::tableId, request.get(keys::GetTableState::tableId));
            state->holder(keys::TableState::seats).add(player(71, "nina"));
            state->holder(keys::TableState::seats).add(player(72, "omar"));
            state->holder(keys::TableState::waitList).add(player(73, "pia"));
            r.send(session, *state);
        });
    ASSERT_TRUE(connectAppServer({'H'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.tablesStore().applyTableInfo(vztest::makeTable(
        241, "Quiet corner", 2, [](Zevaz::CTableInfo& t) { t.gameServerId = 31; }));
    model.tablesStore().applyTableInfo(vztest::makeTable(
        242, "Other corner", 0, [](Zevaz::CTableInfo& t) { t.gameServerId = 31; }));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 2);
    int row = 0;
    while (lobby->gridEvents().getCellValue(grid, row, "name") != "Quiet corner")
        ++row;
    grid->selectRow(row);
    lobby->gridEvents().onSelectionChanged(grid, row, -1);
    Zevaz::scl::CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    EXPECT_EQ(lobby->gridEvents().getRowCount(players), 0) << "nothing known of the seats yet";
    Zevaz::scl::CTimer* rested = lobby->findTimer(CMainLobby::kSelectionTimerId);
    ASSERT_NE(rested, nullptr);
    lobby->onTimer(rested);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->gridEvents().getRowCount(players) == 5; }))
        << "two seated, the blank row, the title and the waiting one";
    EXPECT_EQ(asked->load(), 1);
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 0, "player"), "nina");
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 4, "player"), "pia");
    EXPECT_TRUE(players->isVisible());
    EXPECT_EQ(players->model()->rowCount(), 5) << "the grid itself shows them";
    EXPECT_EQ(lobby->findTimer(CMainLobby::kSelectionTimerId), nullptr);
    // News of another table leaves the selected one's players alone.
    model.tablesStore().setSeats(242, {player(74, "quinn")});
    model.postNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTableUpdated, 242u));
    settle();
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 0, "player"), "nina");
    screenshot(*lobby, "mainlobby_room_table_players.png");
}

// The player joins the selected table's waiting list before the selection rested: the news of
// his own place carries no seats, so the rested selection still asks the room for them.
TEST_F(MainLobbyRoomTest, NewsOfTheSelectedTableBeforeItRestedStillBringsItsSeats) {
    const auto asked = std::make_shared<std::atomic<int>>(0);
    room.setHandler(
        keys::GetTableState::tableId.typeId,
        [asked](CTestRoom& r, CTestRoom::Session session, const Zevaz::CMessage& request) {
            ++*asked;
            Zevaz::CTablePlayerInfo seated;
            seated.playerId = 71;
            seated.playerNick = "nina";
            auto state = CTestRoom::make(keys::TableState::tableId.typeId);
            state->set(keys::TableState::srcMsgId, request.id());
            state->set(keys::TableState::tableId, request.get(keys::GetTableState::tableId));
            state->holder(keys::TableState::seats).add(seated);
            r.send(session, *state);
        });
    ASSERT_TRUE(connectAppServer({'H'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.tablesStore().applyTableInfo(
        vztest::makeTable(243, "Full house", 2, [](Zevaz::CTableInfo& t) { t.gameServerId = 31; }));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 1);
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    // What the waiting-list answer leaves in the store: the player's own place only.
    model.tablesStore().addToWaitList(243, 90, "demo", "", "");
    model.postNotification(
        std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntTableUpdated, 243u));
    Zevaz::scl::CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->gridEvents().getRowCount(players) == 3; }))
        << "the blank row, the title and the player waiting";
    Zevaz::scl::CTimer* rested = lobby->findTimer(CMainLobby::kSelectionTimerId);
    ASSERT_NE(rested, nullptr) << "the selection has still to ask for the seats";
    lobby->onTimer(rested);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->gridEvents().getRowCount(players) == 1; }))
        << "the room's state: its seat, and a waiting list without the player";
    EXPECT_EQ(asked->load(), 1);
    EXPECT_EQ(lobby->gridEvents().getCellValue(players, 0, "player"), "nina");
}

// The records change under the tables grid before it reads its rows again: the row whose
// record went reads as no row for everything the grid's model asks, and nothing throws.
TEST_F(MainLobbyRoomTest, AStaleRowOfTheTablesListReadsAsNoRow) {
    ASSERT_TRUE(connectAppServer({'H'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    for (const std::uint32_t id : {261u, 262u})
        model.tablesStore().applyTableInfo(
            vztest::makeTable(id, "T", 2, [](Zevaz::CTableInfo& t) { t.gameServerId = 31; }));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 2);
    Zevaz::forms::CTablesInfoList& list = lobby->lists().tables();
    const int stale = list.rows[0] == 1 ? 0 : 1;
    list.items.pop_back();
    const CStringUtf8 kept = list.items.front().name;
    EXPECT_EQ(list.findRow(static_cast<std::uint32_t>(stale)), nullptr);
    for (const CStringUtf8& column : grid->columnNames()) {
        EXPECT_NO_THROW({
            EXPECT_EQ(lobby->gridEvents().getCellValue(grid, stale, column), "") << column.c_str();
            lobby->gridEvents().getCellImages(grid, stale, column);
            lobby->gridEvents().getCellTooltip(grid, stale, column);
        }) << column.c_str();
    }
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, 1 - stale, "name"), kept);
    grid->selectRow(stale);
    EXPECT_NO_THROW(lobby->gridEvents().onSelectionChanged(grid, stale, -1));
}

// A stand-in for a table's window in the registry of open windows.
class OpenTableWindow : public Zevaz::gui::IZevazDialog {
public:
    CStringUtf8 getDialogType() const override { return "/table"; }
};

TEST_F(MainLobbyRoomTest, TableRowsShowTheirLabelStyleOrTheOpenTableColour) {
    ASSERT_TRUE(connectAppServer({'H'}));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    static const char* const style =
        R"({"background-color":"#102030","text-color":"#405060","is-bold":true,"is-italic":true})";
    model.tablesStore().applyTableInfo(
        vztest::makeTable(251, "Styled", 2, [](Zevaz::CTableInfo& t) {
            t.gameServerId = 31;
            t.style = style;
        }));
    model.tablesStore().applyTableInfo(
        vztest::makeTable(252, "Plain", 2, [](Zevaz::CTableInfo& t) { t.gameServerId = 31; }));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 2);
    ASSERT_LT(grid->columnIndex("style"), 0) << "the base skin's tables grid paints labels on rows";
    const int styled = lobby->gridEvents().getCellValue(grid, 0, "name") == "Styled" ? 0 : 1;
    const int plain = 1 - styled;
    const Zevaz::scl::ColorWord fallback = 0xFF010101u;
    const Zevaz::utils::CLabelStyle expected(style);
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, styled, 0, fallback), expected.textColor);
    EXPECT_EQ(lobby->gridEvents().getCellBackgroundColor(grid, styled, 0, 0),
              expected.backgroundColor);
    Zevaz::scl::CFontInfo font;
    EXPECT_TRUE(lobby->gridEvents().getCellFont(grid, styled, 0, font).bold());
    EXPECT_TRUE(lobby->gridEvents().getCellFont(grid, styled, 0, font).italic());
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, plain, 0, fallback), fallback);
    EXPECT_EQ(lobby->gridEvents().getCellBackgroundColor(grid, plain, 0, 0), 0u);
    EXPECT_FALSE(lobby->gridEvents().getCellFont(grid, plain, 0, font).bold());
    // While one of its windows is open, a table reads in the open-table colour on no ground.
    OpenTableWindow window;
    manager.appDialogs().registerZevazDialog(&window,
                                             Zevaz::cc::makeTableDialogKey(false, 251, false, 0));
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, styled, 0, fallback),
              lobby->listCells().activatedItemColors()[0]);
    EXPECT_EQ(lobby->gridEvents().getCellBackgroundColor(grid, styled, 0, 0), 0u);
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, plain, 0, fallback), fallback);
    manager.appDialogs().unregisterZevazDialog(
        &window, Zevaz::cc::makeTableDialogKey(false, 251, false, 0), 0);
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, styled, 0, fallback), expected.textColor);
}

// The room's news of its tables comes with every hand at the tables a player has open; the
// grid is drawn anew only when a row's figures, the rows or an open table's colour changed.
TEST_F(MainLobbyRoomTest, NewsOfTheTablesRedrawsTheGridOnlyWhenWhatItShowsChanged) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    model.tablesStore().applyTableInfo(vztest::makeTable(261, "Quiet", 2));
    model.tablesStore().applyTableInfo(vztest::makeTable(262, "Busy", 4));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_EQ(lobby->gridEvents().getRowCount(grid), 2);
    int resets = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // The rows drawn again in place.
    std::set<int> redrawn;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                     [&redrawn](const QModelIndex& first, const QModelIndex& last) {
                         for (int row = first.row(); row <= last.row(); ++row)
                             redrawn.insert(row);
                     });
    const auto news = [&](std::uint32_t tableId) {
        Zevaz::cdm::CNotification updated(Zevaz::cdm::ntTableUpdated, tableId);
        lobby->onNotification(&updated);
    };
    // What the player reads in a cell, as the grid's view asks for it.
    const auto shown = [&](const char* name, const char* column) -> std::string {
        QAbstractItemModel* cells = grid->view()->model();
        for (int row = 0; row < cells->rowCount(); ++row)
            if (lobby->gridEvents().getCellValue(grid, row, "name") == name)
                return cells->data(cells->index(row, grid->columnIndex(column)))
                    .toString()
                    .toStdString();
        return "(no row)";
    };
    const std::string quietPlayers = shown("Quiet", "players");

    news(261);
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    EXPECT_EQ(resets, 0) << "news and a list the same as shown leave the grid alone";
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, 0, "name"), "Busy")
        << "still sorted, most players first";

    model.tablesStore().applyTableInfo(vztest::makeTable(261, "Quiet", 6));
    news(261);
    EXPECT_EQ(resets, 1);
    EXPECT_NE(shown("Quiet", "players"), quietPlayers) << "the new figure, not the old";
    EXPECT_EQ(shown("Quiet", "players"),
              lobby->gridEvents().getCellValue(grid, 0, "players").c_str());
    EXPECT_EQ(lobby->gridEvents().getCellValue(grid, 0, "name"), "Quiet") << "sorted again";

    model.tablesStore().applyTableInfo(vztest::makeTable(263, "New", 2));
    lobby->lists().onTablesListReceived(*tablesReply('H'));
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(shown("New", "name"), "New") << "a table the room opened is listed";
    EXPECT_TRUE(redrawn.empty());

    // A figure changed in a row that keeps its place: that row alone is drawn again where it
    // is, keeping the panel in its cell, and the others are left as they are.
    const int control = grid->columnIndex("control");
    ASSERT_GE(control, 0);
    QAbstractItemModel* cells = grid->view()->model();
    const auto busyRow = [&] {
        for (int row = 0; row < cells->rowCount(); ++row)
            if (lobby->gridEvents().getCellValue(grid, row, "name") == "Busy")
                return row;
        return -1;
    };
    const QPointer<QWidget> busyCell = grid->view()->indexWidget(cells->index(busyRow(), control));
    ASSERT_FALSE(busyCell.isNull()) << "the row on the screen holds its panel";
    const std::string busyPlayers = shown("Busy", "players");
    model.tablesStore().applyTableInfo(vztest::makeTable(262, "Busy", 5));
    news(262);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(redrawn, std::set<int>{busyRow()});
    EXPECT_NE(shown("Busy", "players"), busyPlayers) << "the new figure, not the old";
    EXPECT_EQ(grid->view()->indexWidget(cells->index(busyRow(), control)), busyCell.data())
        << "the same cell, its panel not taken out and put in again";

    // A window of the table opened: its row takes the open-table colour.
    OpenTableWindow window;
    const CStringUtf8 key = Zevaz::cc::makeTableDialogKey(false, 262, false, 0);
    manager.appDialogs().registerZevazDialog(&window, key);
    news(262);
    EXPECT_EQ(resets, 3);
    manager.appDialogs().unregisterZevazDialog(&window, key, 0);
    news(262);
    EXPECT_EQ(resets, 4);

    // A club table's time to its end runs on: its list is drawn anew at every news.
    model.tablesStore().applyTableInfo(
        vztest::makeTable(264, "Club", 2, [](Zevaz::CTableInfo& t) { t.playTimeLimit = 3600; }));
    news(264);
    EXPECT_EQ(resets, 5) << "a new row";
    redrawn.clear();
    news(264);
    EXPECT_EQ(resets, 5);
    EXPECT_EQ(redrawn.size(), static_cast<std::size_t>(cells->rowCount()))
        << "every row drawn anew in place: the rows kept their order";
}

TEST_F(MainLobbyRoomTest, TournamentRowsShowTheirLabelStyle) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    static const char* const style =
        R"({"background-color":"#102030","text-color":"#405060","is-bold":true,"is-italic":true})";
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(
        931, "Styled", std::function<void(Zevaz::CTournamentInfo&)>([](Zevaz::CTournamentInfo& t) {
            t.style = style;
        })));
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(932, "Plain"));
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() == 2; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    ASSERT_LT(grid->columnIndex("style"), 0) << "the base skin's grid paints labels on rows";
    const int buyIn = grid->columnIndex("buy-in");
    ASSERT_GE(buyIn, 0);
    const int styled = lobby->lists().tournaments().rowAt(0).id == 931 ? 0 : 1;
    const int plain = 1 - styled;
    const Zevaz::scl::ColorWord fallback = 0xFF010101u;
    const Zevaz::utils::CLabelStyle expected(style);
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, styled, buyIn, fallback),
              expected.textColor);
    EXPECT_EQ(lobby->gridEvents().getCellBackgroundColor(grid, styled, buyIn, 0),
              expected.backgroundColor);
    Zevaz::scl::CFontInfo font;
    EXPECT_TRUE(lobby->gridEvents().getCellFont(grid, styled, buyIn, font).bold());
    EXPECT_TRUE(lobby->gridEvents().getCellFont(grid, styled, buyIn, font).italic());
    EXPECT_EQ(lobby->gridEvents().getCellTextColor(grid, plain, buyIn, fallback), fallback);
    EXPECT_EQ(lobby->gridEvents().getCellBackgroundColor(grid, plain, buyIn, 0), 0u);
    EXPECT_FALSE(lobby->gridEvents().getCellFont(grid, plain, buyIn, font).bold());
}

TEST_F(MainLobbyRoomTest, PlayersShowTheirNickColourAndFlagAndTheWaitListTitleIsBold) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto seat = [](std::uint32_t id, const char* nick, const char* country, bool pro) {
        Zevaz::CTablePlayerInfo player;
        player.playerId = id;
        player.playerNick = nick;
        player.playerCountry = country;
        player.pro = pro;
        player.proColor = 0x00332211;  // blue-green-red
        return player;
    };
    // The room names its countries: the skin's flags of those register with the grid.
    const auto sendCountries = [this] {
        auto list = CTestRoom::make(keys::Countries::countries.typeId);
        for (const char* code : {"DE", "FR"}) {
            Zevaz::CCountryInfo country;
            country.isoCode = code;
            country.name = code == std::string("DE") ? "Germany" : "France";
            list->holder(keys::Countries::countries).add(country);
        }
        room.push(*list);
        ASSERT_TRUE(vztest::processUntil([this] {
            return !lobby->controls()
                        .gridAt("/game-table-info-grid")
                        ->findIcon("DE")
                        .name.isEmpty();
        }));
    };
    sendCountries();
    model.tablesStore().applyTableInfo(vztest::makeTable(261, "Flags", 2));
    model.tablesStore().setSeats(261, {seat(1, "amy", "de", true), seat(2, "bob", "Malta", false)});
    model.tablesStore().setWaitList(261, {seat(3, "cleo", "FR", false)});
    model.postNotification(Zevaz::cdm::ntTablesListUpdated);
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    Zevaz::scl::CGrid* players = lobby->controls().gridAt("/game-table-info-grid");
    ASSERT_EQ(lobby->gridEvents().getRowCount(players), 5);
    ASSERT_GE(players->columnIndex("country-flag"), 0);
    const auto flagOf = [&](int row) {
        const auto icons = lobby->gridEvents().getCellImages(players, row, "country-flag");
        return icons.empty() ? std::string() : std::string(icons.front().name.c_str());
    };
    const struct {
        int row;
        const char* flag;
        Zevaz::scl::ColorWord color;
        bool bold;
    } rows[] = {
        {0, "DE", 0xFF332211u, false},  // amy: known flag, her own nick colour
        {1, "??", 7u, false},           // bob: no flag for his country, plain
        {2, "", 7u, false},             // the blank row
        {3, "", 7u, true},              // the waiting list's title
        {4, "FR", 7u, false},           // cleo
    };
    Zevaz::scl::CFontInfo font;
    for (const auto& r : rows) {
        EXPECT_EQ(flagOf(r.row), r.flag) << r.row;
        EXPECT_EQ(lobby->gridEvents().getCellTextColor(players, r.row, 1, 7u), r.color) << r.row;
        EXPECT_EQ(lobby->gridEvents().getCellFont(players, r.row, 1, font).bold(), r.bold) << r.row;
    }
    EXPECT_FALSE(players->findIcon("DE").image == nullptr) << "the skin's flags are registered";
    EXPECT_EQ(lobby->gridEvents().getCellTooltip(players, 1, "country-flag"), "<p>Malta</p>");
    // The room's country list coming again registers the flags afresh.
    players->clearIcons();
    EXPECT_EQ(flagOf(0), "??");
    sendCountries();
    EXPECT_EQ(flagOf(0), "DE");
    settle();
    screenshot(*lobby, "mainlobby_players_flags.png");
}

TEST_F(MainLobbyRoomTest, ALostLobbyConnectionForgetsTheAwaitedTicketList) {
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().isLoggedIn(); }));
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(720, "Ticketed"));
    const bool fastBefore = manager.gameOptions().isFastTournamentRegistration();
    manager.gameOptions().setFastTournamentRegistration(true);
    const Zevaz::cdm::CServerAddress address = model.serverInfos().findByKind("lobby").address();
    // A list asked of a connection that went (disconnected, lost, failed) never comes; one
    // still coming or connected does.
    const struct {
        std::int32_t state;
        bool forgotten;
    } cases[] = {{1, true}, {5, true}, {6, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        model.serverInfos().setConnectionState(address, 4);
        ASSERT_TRUE(lobby->details().registerFastWithTickets(720));
        ASSERT_EQ(lobby->details().ticketWaitTournamentId(), 720u);
        model.serverInfos().setConnectionState(address, c.state);
        lobby->showServerStates(nullptr);
        EXPECT_EQ(lobby->details().ticketWaitTournamentId(), c.forgotten ? 0u : 720u) << c.state;
    }
    model.serverInfos().setConnectionState(address, 4);
    manager.gameOptions().setFastTournamentRegistration(fastBefore);
}

// Each section shows its own boxes, texts and buttons, and the use box tells the section's
// own filter: the tables' choice never leaks into the tournaments' filter.
// Skins name the custom money's tab "qtv_points" or "qtv_money": either is the tab 11997.
TEST_F(MainLobbyTest, TheCustomMoneyTabIsFoundUnderEitherName) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"<qtv_points>", "<qtv_money>"}, {"</qtv_points>", "</qtv_money>"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::scl::IButton* tab = window.controls().buttonAt("/money_type_tabs/qtv_points");
    ASSERT_TRUE(tab && tab->window().isCreated());
    EXPECT_EQ(tab->window().controlId(), 11997);
    EXPECT_EQ(tab->control().position().left(), 346) << "at the skin's qtv_money node";
}

TEST_F(MainLobbyTest, EachSectionShowsItsOwnBoxesAndItsFiltersUseFlag) {
    vztest::CSavedLobbyFilters saved;
    const QByteArray extra =
        R"(<chkhidefull><pos x="600" y="196" w="100" h="20"/><img src="checkbox.png"/></chkhidefull>)"
        R"(<chkshowreg><pos x="600" y="196" w="100" h="20"/><img src="checkbox.png"/></chkshowreg>)"
        R"(<btn_cust_money1><pos x="600" y="8" w="80" h="24"/><img src="button.png" hasHot="true"/></btn_cust_money1>)";
    vztest::SkinFixture skin;
    // Without money-type tabs, so that the custom-money button is what chooses that money.
    loadEditedBaseSkin(skin, {{"<web-buttons>", extra + "<web-buttons>"},
                              {"<money_type_tabs>", "<no_money_type_tabs>"},
                              {"</money_type_tabs>", "</no_money_type_tabs>"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    const auto hidden = [&window](const char* path) {
        if (Zevaz::scl::ICheckBox* box = window.controls().checkBoxAt(path);
            box && box->window().isCreated())
            return box->window().isHidden();
        if (Zevaz::scl::IButton* button = window.controls().buttonAt(path);
            button && button->window().isCreated())
            return button->window().isHidden();
        return window.controls().staticAt(path)->window().isHidden();
    };
    const struct {
        const char* path;
        bool tables;  // shown over tables, else over tournaments
    } controls[] = {{"/chkhidefull", true},
                    {"/chkshowreg", false},
                    {"/comment", false},
                    {"/btn_cust_money1", false}};
    using Tables = Zevaz::utils::TTFilterTables;
    using Tournaments = Zevaz::utils::TTFilterTournaments;
    Tables::tablesInstance()->active = false;
    Tournaments::tournamentsInstance()->active = true;
    Zevaz::scl::ICheckBox* use = window.controls().checkBoxAt("/chkusefilter");
    for (const int tab : {1, 32, 1}) {
        SCOPED_TRACE(tab);
        window.tabs().gameTypeTab(tab)->click();
        const bool tables = tab != 32;
        for (const auto& c : controls)
            EXPECT_EQ(hidden(c.path), c.tables != tables) << c.path;
        // Its caption comes with a selected tournament's comment only.
        EXPECT_TRUE(hidden("/label-comment"));
        EXPECT_EQ(use->isChecked(), !tables);
    }
    EXPECT_FALSE(Tables::tablesInstance()->active);
    EXPECT_TRUE(Tournaments::tournamentsInstance()->active) << "kept through the tables section";

    // The custom-money button is chosen and let go again (the base skin's tournaments panel
    // keeps the money criterion for itself).
    window.tabs().gameTypeTab(32)->click();
    Zevaz::scl::IButton* custom = window.controls().buttonAt("/btn_cust_money1");
    ASSERT_FALSE(custom->window().isHidden());
    for (const bool selected : {true, false}) {
        custom->click();
        EXPECT_EQ(window.accountArea().customMoneySelected(), selected);
        EXPECT_EQ(custom->isChecked(), selected);
    }
    EXPECT_TRUE(window.boxes.empty()) << "no box with the button's caption";
    lobby.reset();  // before the skin goes
}

// The play-money button tells by its colour which money the lists show: its skin colour for
// play money, white for real money, also after the lobby is built again.
TEST_F(MainLobbyTest, ThePlayMoneyButtonsColourFollowsTheMoneyShownThroughARebuild) {
    vztest::SkinFixture skin;
    loadEditedBaseSkin(
        skin,
        {{"<web-buttons>",
          R"(<btn_play_money><pos x="600" y="40" w="80" h="24"/><img src="button.png" hasHot="true"/>)"
          R"(<font size="9" color="#FFD700"/></btn_play_money><web-buttons>)"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    Zevaz::scl::IButton* money = window.controls().buttonAt("/btn_play_money");
    ASSERT_TRUE(money->window().isCreated());
    const std::uint32_t playColour = money->window().font().color();
    ASSERT_NE(playColour, 0xFFFFFFFFu);
    EXPECT_TRUE(window.accountArea().playMoneyShown());
    money->click();
    EXPECT_FALSE(window.accountArea().playMoneyShown());
    EXPECT_EQ(money->window().font().color(), 0xFFFFFFFFu);
    window.rebuildLayout(false);
    EXPECT_FALSE(window.accountArea().playMoneyShown());
    EXPECT_EQ(money->window().font().color(), 0xFFFFFFFFu) << "real money kept through the rebuild";
    money->click();
    EXPECT_TRUE(window.accountArea().playMoneyShown());
    EXPECT_EQ(money->window().font().color(), playColour);
    lobby.reset();  // before the skin goes
}

TEST_F(MainLobbyTest, TheUseBoxIsOpenOverEveryListWithOrWithoutACriterion) {
    namespace u = Zevaz::utils;
    vztest::CSavedLobbyFilters saved;
    TestLobby& window = open();
    Zevaz::scl::IWindow& use = window.controls().checkBoxAt("/chkusefilter")->window();
    ASSERT_TRUE(use.isCreated());
    u::TTFilter* const filters[] = {
        u::TTFilterTables::tablesInstance(), u::TTFilterTables::chineseTablesInstance(),
        u::TTFilterTables::chineseOFTablesInstance(), u::TTFilterTournaments::tournamentsInstance(),
        u::TTFilterSitAngGoTournaments::instance()};
    for (u::TTFilter* filter : filters)
        filter->gameTypes.clear();
    // Without a criterion the box is the way to the filter dialog, so it stays open; with one
    // it switches the filter.
    const struct {
        int tab;
        u::TTFilter* own;
    } sections[] = {{1, filters[0]},  {2, filters[0]},  {13, filters[1]},
                    {14, filters[2]}, {32, filters[3]}, {33, filters[4]}};
    for (const auto& s : sections) {
        SCOPED_TRACE(s.tab);
        window.tabs().gameTypeTab(s.tab)->click();
        window.stampActivity();
        EXPECT_TRUE(use.isEnabled()) << "no criterion yet";
        s.own->gameTypes.insert('H');
        window.stampActivity();
        EXPECT_TRUE(use.isEnabled());
        s.own->gameTypes.clear();
    }
    // Off the poker lists there is no filter to use.
    filters[0]->gameTypes.insert('H');
    window.tabs().gameTypeTab(1)->click();
    window.controls().buttonAt("/lobby_type_tabs/casino")->click();
    window.stampActivity();
    EXPECT_FALSE(use.isEnabled());
    lobby.reset();
}

TEST_F(MainLobbyRoomTest, TheSelectedTournamentsCommentShowsAsTheRoomWroteIt) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(730, "Noted"));
    Zevaz::CTournamentInfoEx details = model.tournamentsStore().getTournamentInfo(730);
    details.extraText = "<b>Deep</b> stacks";
    model.tournamentsStore().applyTournamentDetails(details);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(0);
    lobby->gridEvents().onSelectionChanged(grid, 0, -1);
    Zevaz::scl::IStatic* comment = lobby->controls().staticAt("/comment");
    ASSERT_TRUE(comment->window().isCreated());
    EXPECT_TRUE(comment->window().isVisible());
    EXPECT_TRUE(lobby->controls().staticAt("/label-comment")->window().isVisible());
    EXPECT_EQ(text(comment->window()), "<b>Deep</b> stacks\n");
    EXPECT_EQ(comment->control().toolTip(), "<p>&lt;b&gt;Deep&lt;/b&gt; stacks</p>");
    // The resting selection's question is the old section's: another section drops it.
    ASSERT_NE(lobby->findTimer(CMainLobby::kSelectionTimerId), nullptr);
    lobby->tabs().gameTypeTab(1)->click();  // hold'em
    EXPECT_EQ(lobby->findTimer(CMainLobby::kSelectionTimerId), nullptr);
    EXPECT_FALSE(comment->window().isVisible()) << "no comment over tables";
}

// A tournament stays the selected one only while its row is: another tournaments list, or a
// cleared selection, leaves no comment or details of it behind.
TEST_F(MainLobbyRoomTest, ATournamentNoLongerSelectedLeavesNoCommentBehind) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    model.tournamentsStore().applyListedTournament(vztest::makeTournament(731, "Noted"));
    Zevaz::CTournamentInfoEx details = model.tournamentsStore().getTournamentInfo(731);
    details.extraText = "Deep stacks";
    model.tournamentsStore().applyTournamentDetails(details);
    Zevaz::scl::IStatic* comment = lobby->controls().staticAt("/comment");
    ASSERT_TRUE(comment->window().isCreated());
    const auto selectTheTournament = [&] {
        lobby->tabs().gameTypeTab(32)->click();  // tournaments
        model.postNotification(Zevaz::cdm::ntTournamentsListUpdated);
        ASSERT_TRUE(
            vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 1; }));
        Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
        grid->selectRow(0);
        lobby->gridEvents().onSelectionChanged(grid, 0, -1);
        ASSERT_EQ(text(comment->window()), "Deep stacks\n");
    };
    selectTheTournament();
    lobby->tabs().gameTypeTab(33)->click();  // sit-and-go
    settle();
    EXPECT_TRUE(comment->window().isVisible());
    EXPECT_EQ(text(comment->window()), "") << "the sit-and-go list selected nothing";
    EXPECT_TRUE(comment->control().toolTip().isEmpty());

    selectTheTournament();
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    grid->selectRow(-1);
    lobby->gridEvents().onSelectionChanged(grid, -1, 0);
    settle();
    EXPECT_EQ(text(comment->window()), "");
}

// A skin's sit-and-go tab in the scheduled row switches to the sit-and-go list, and the row
// stays to switch back.
TEST_F(MainLobbyTest, TheScheduledRowsSitAndGoTabSwitchesTheSection) {
    const QByteArray sng =
        R"(<sng><pos x="476" y="136" w="88" h="24"/><img src="options_tab.png" hasHot="true"/></sng>)";
    vztest::SkinFixture skin;
    loadEditedBaseSkin(skin, {{"</scheduled_type_tabs>", sng + "</scheduled_type_tabs>"}});
    TestLobby& window = open(&skin.loader());
    ASSERT_TRUE(window.boxes.empty()) << window.boxes.front();
    window.tabs().gameTypeTab(32)->click();
    window.controls().buttonAt("/scheduled_type_tabs/regular")->click();
    ASSERT_EQ(window.views().currentGrid(), window.controls().gridAt("/tournaments-grid"));
    Zevaz::scl::IButton* tab = window.controls().buttonAt("/scheduled_type_tabs/sng");
    ASSERT_TRUE(tab->window().isCreated());
    tab->click();
    EXPECT_EQ(window.tabs().computeSection(), 33);
    EXPECT_EQ(window.views().currentGrid(), window.controls().gridAt("/sitandgo-grid"));
    EXPECT_FALSE(tab->window().isHidden()) << "the row stays to go back";
    window.controls().buttonAt("/scheduled_type_tabs/regular")->click();
    EXPECT_EQ(window.tabs().computeSection(), 32);
    EXPECT_EQ(window.views().currentGrid(), window.controls().gridAt("/tournaments-grid"));
    Zevaz::cc::CAppSettings().remove("Lobby/ScheduledType");
    lobby.reset();  // before the skin goes
}

}  // namespace vztest::mainlobby

namespace vztest::mainlobby {

// Under the tournaments the "Note:" caption comes with the selected tournament's comment only;
// alone, with nothing after it, it read as an empty note.
TEST_F(MainLobbyRoomTest, TheNoteCaptionShowsOnlyBesideATournamentsComment) {
    Zevaz::CTournamentInfo plain = vztest::makeTournament(710, "Plain Cup");
    Zevaz::CTournamentInfoEx noted(vztest::makeTournament(711, "Noted Cup"));
    noted.extraText = "Late registration until level 4";
    manager.dataModel()->tournamentsStore().applyListedTournament(plain);
    manager.dataModel()->tournamentsStore().applyListedTournament(noted);
    manager.dataModel()->tournamentsStore().applyTournamentDetails(noted);
    lobby->tabs().gameTypeTab(32)->click();  // tournaments
    manager.dataModel()->postNotification(Zevaz::cdm::ntTournamentsListUpdated);
    ASSERT_TRUE(
        vztest::processUntil([&] { return lobby->lists().tournaments().items.size() == 2; }));
    Zevaz::scl::IWindow& caption = lobby->controls().staticAt("/label-comment")->window();
    Zevaz::scl::IWindow& comment = lobby->controls().staticAt("/comment")->window();
    EXPECT_FALSE(caption.isVisible()) << "nothing selected";
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    int commented = 0;
    for (int row = 0; row < 2; ++row) {
        grid->selectRow(row);
        lobby->gridEvents().onSelectionChanged(grid, row, row == 0 ? -1 : 0);
        const bool hasComment = !comment.text().isEmpty();
        EXPECT_EQ(caption.isVisible(), hasComment) << row;
        EXPECT_EQ(hasComment, text(comment).find("Late registration") == 0) << row;
        commented += hasComment ? 1 : 0;
    }
    EXPECT_EQ(commented, 1);
    lobby->tabs().gameTypeTab(0)->click();  // the cash tables
    EXPECT_FALSE(caption.isVisible());
}

}  // namespace vztest::mainlobby
