// The cash-games play-now panels of the alternative lobby layouts: their rules as tables, and
// each panel built once from the base skin.

#include <gtest/gtest.h>

#include <QDir>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/tables/TablesStore.h"
#include "lobby/cashpanels/CashGamesPanels.h"
#include "lobby/cashpanels/CashGamesRules.h"
#include "lobby_parts.h"
#include "lobby_test_support.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::forms;

TEST(CashGamesRules, GroupsGiveTheirGameAndPotTypes) {
    EXPECT_EQ(groupGameTypeItems('H'), (std::vector<CGameTypeItem>{{'H', 'U'}, {'H', 'F'}}));
    const std::vector<CGameTypeItem> omaha = groupGameTypeItems('O');
    ASSERT_EQ(omaha.size(), 8u);
    EXPECT_EQ(omaha[0], (CGameTypeItem{'O', 'P'}));
    EXPECT_EQ(omaha[7], (CGameTypeItem{'Y', 'F'}));
    EXPECT_EQ(groupGameTypeItems('I').size(), 5u);
    EXPECT_EQ(groupGameTypeItems('I')[0], (CGameTypeItem{'N', 0}));
    for (std::int32_t group : std::vector<std::int32_t>{0, 'S', 'Z'}) {
        EXPECT_TRUE(groupGameTypeItems(group).empty()) << group;
        EXPECT_TRUE(groupGameTypes(group).empty()) << group;
        EXPECT_EQ(groupPotType(group), 0) << group;
    }
    EXPECT_EQ(groupGameTypes('O'), (std::vector<std::int32_t>{0, 'O', 'P', 'X', 'Y'}));
    EXPECT_EQ(groupPotType('H'), 'U');
    EXPECT_EQ(groupPotType('O'), 'P');
    EXPECT_TRUE(isChineseFamily('I'));
    EXPECT_FALSE(isChineseFamily('H'));
    EXPECT_FALSE(isChineseFamily(0));
}

TEST(CashGamesRules, StakesListSeatCountsAscendingThenTheActionTable) {
    const auto table = [](std::uint32_t id, std::int64_t lowBet, std::uint32_t seats,
                          std::uint32_t players, std::int32_t pot = 'U', std::int32_t money = 'R') {
        Zevaz::CTableInfo t = vztest::makeTable(id, "t", players);
        t.smallBlind = lowBet;
        t.bigBlind = 2 * lowBet;
        t.seats = seats;
        t.PType = pot;
        t.MT = money;
        return t;
    };
    const std::vector<Zevaz::CTableInfo> tables{
        table(1, 100, 9, 4),      table(2, 100, 6, 2),
        table(3, 100, 6, 3),      table(4, 100, 6, 5),  // an action table (its rule's maximum is 5)
        table(5, 100, 6, 1, 'F'), table(6, 100, 6, 6, 'U', 'P'),
        table(7, 300, 9, 7),      table(8, 200, 6, 0)};
    const CashRuleOf rule = [](const Zevaz::CTableInfo& t) {
        return std::make_pair(20.0, t.tableId == 4 ? 5.0 : 100.0);
    };
    EXPECT_EQ(stakeEntries({300, 100, 50}, tables, 'R', 'U', rule),
              (std::vector<CStakeEntry>{{300, 9, 7}, {100, 6, 5}, {100, 9, 4}, {100, 0, 5}}))
        << "the allowed low bets' order; 50 has no table";
    // Any pot type: the fixed-limit table joins the six seats.
    const auto any = stakeEntries({100}, tables, 'R', 0, rule);
    ASSERT_EQ(any.size(), 3u);
    EXPECT_EQ(any[0], (CStakeEntry{100, 6, 6}));
    EXPECT_TRUE(stakeEntries({100}, tables, 'D', 0, rule).empty()) << "another money";
}

TEST(CashGamesRules, BuyInRangeAndDefault) {
    const CBuyInRange normal = buyInRange({20.0, 100.0}, 200);
    EXPECT_EQ(normal.minAmount, 4000);
    EXPECT_EQ(normal.maxAmount, 20000);
    const CBuyInRange open = buyInRange({-3.0, -1.0}, 200);
    EXPECT_EQ(open.minimum, 0.0);
    EXPECT_EQ(open.minAmount, 0);
    EXPECT_EQ(open.maxAmount, INT_MAX) << "no upper limit";
    EXPECT_EQ(buyInRange({0.5, 1.5}, 3).maxAmount, 4) << "truncated";
    EXPECT_EQ(defaultBuyIn(false, 50), 4000);
    EXPECT_EQ(defaultBuyIn(true, 50), 5000);
}

// Three currencies of 0, 2 and 8 decimals.
class PrecisionCurrencies : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        info.prec = moneyType == 'J' ? 0 : moneyType == 'R' ? 2 : 8;
        info.precShow = info.prec;
        return moneyType == 'J' || moneyType == 'R' || moneyType == 'B';
    }
};

TEST(CashGamesRules, TypedBuyInBecomesMinorUnitsInTheEditLocale) {
    vztest::CScopedCurrencySource currencies(std::make_shared<PrecisionCurrencies>());
    struct Case {
        const char* locale;
        const char* typed;
        std::int32_t money;
        std::int64_t minor;
    };
    const Case cases[] = {
        {"en", "12", 'J', 12},
        {"en", "12.6", 'J', 13},
        {"en", "10.29", 'R', 1029},
        {"en", "0.07", 'R', 7},  // not truncated to 6
        {"en", "1.00000001", 'B', 100000001},
        {"de", "10,29", 'R', 1029},
        {"de", "0,5", 'B', 50000000},
        {"de", "7", 'J', 7},
    };
    for (const Case& c : cases) {
        globalStrings().setQualifier(c.locale);
        const auto amount = typedBuyIn(c.typed, c.money);
        ASSERT_TRUE(amount.has_value()) << c.locale << " " << c.typed;
        EXPECT_EQ(*amount, c.minor) << c.locale << " " << c.typed;
    }
    globalStrings().setQualifier("en");
    EXPECT_FALSE(typedBuyIn("10,29", 'R').has_value()) << "a comma is no decimal point in en";
    EXPECT_FALSE(typedBuyIn("abc", 'R').has_value());
    globalStrings().setQualifier("");
}

TEST(CashGamesRules, SteppersStopAtTheirBounds) {
    struct Case {
        std::int32_t value;
        bool down;
        bool up;
    };
    for (const Case& c :
         {Case{0, false, true}, Case{4, true, true}, Case{9, true, false}, Case{-1, true, false}}) {
        const CStepperState s = minPlayersStepper(c.value);
        EXPECT_EQ(s.downEnabled, c.down) << c.value;
        EXPECT_EQ(s.upEnabled, c.up) << c.value;
    }
    EXPECT_EQ(tablesLowerBound(3), 1);
    EXPECT_EQ(tablesLowerBound(0), 0) << "no room: the tables may go down to 0";
    EXPECT_FALSE(tablesStepper(1, 3).downEnabled);
    EXPECT_TRUE(tablesStepper(2, 3).upEnabled);
    EXPECT_FALSE(tablesStepper(3, 3).upEnabled);
    EXPECT_TRUE(tablesStepper(1, 0).downEnabled);
    EXPECT_EQ(statisticsGroup(1), 'H');
    EXPECT_EQ(statisticsGroup(4), 'S');
    EXPECT_EQ(statisticsGroup(9), 0);
}

// A host window at the lobby's node for the panels.
class Host : public Zevaz::gui::CWidgetZevazDialog {
public:
    Host(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump)
        : CWidgetZevazDialog(model, pump, nullptr, false) {
        setDeleteWhenFinished(false);
    }
    CStringUtf8 getLayoutPath() const override { return "/mainlobby"; }
    CStringUtf8 getDialogType() const override { return "/mainlobby"; }
};

class CashGamesPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        host = std::make_unique<Host>(manager.dataModel(), manager.notificationPump());
        host->createTopLevel(nullptr);
        host->show(true);
    }
    void TearDown() override {
        if (main) {
            main->closeForm(-1);
            main.reset();
        }
        host.reset();
        manager.stopApp();
    }
    void configure(const char* lowBets) {
        std::string xml =
            "<mini-config><custom-options/><rate-table/><spin-prize-table/>"
            "<property-uint-list name=\"TableAllowedLowBets\">";
        xml += lowBets;
        xml += "</property-uint-list></mini-config>";
        manager.dataModel()->clientConfig().loadText(xml.c_str());
    }

    // A lobby that accepts the connection and stays quiet: a lobby that cannot be reached
    // resets the tables' live state (their player counts) at every failed attempt.
    vztest::CTestRoom lobby;
    vztest::Installation installation{lobby.port(), true};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::unique_ptr<Host> host;
    std::unique_ptr<CCashGamesMainPanel> main;
};

TEST_F(CashGamesPanelsTest, TheMainPanelSwapsItsFormsAndTheFullFormListsTheStakes) {
    configure("<item value=\"100\"/><item value=\"200\"/>");
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const auto add = [&](std::uint32_t id, std::uint32_t seats, std::uint32_t players) {
        Zevaz::CTableInfo t = vztest::makeTable(id, "Cash", players);
        t.smallBlind = 100;
        t.bigBlind = 200;
        t.seats = seats;
        model.tablesStore().applyTableInfo(t);
    };
    add(1, 6, 3);
    add(2, 9, 5);
    add(3, 6, 2);

    main = std::make_unique<CCashGamesMainPanel>(vztest::cashGamesParts(manager));
    main->setDeleteWhenFinished(false);
    host->getResLoader().createPanel(host.get(), -1, 0, main.get());
    main->show(true);
    main->setMoneyType('R');
    main->setGameType('H');
    CCashGamesFullPanel& full = main->fullPanel();
    ASSERT_TRUE(full.isCreated());
    EXPECT_TRUE(main->simplePanel().isVisible());
    EXPECT_FALSE(full.isVisible());

    ASSERT_EQ(full.gameTypeItems().size(), 2u);
    EXPECT_EQ(full.gameTypeBox().count(), 2);
    // The box chose its first game type (no limit): the no-limit tables.
    ASSERT_EQ(full.stakes().size(), 2u);
    EXPECT_EQ(full.stakes()[0], (CStakeEntry{100, 6, 5}));
    EXPECT_EQ(full.stakes()[1], (CStakeEntry{100, 9, 5}));
    const CStringUtf8 six = full.stakesBox().itemText(0);
    EXPECT_NE(std::string(six.c_str()).find("6 seats (5 playing)"), std::string::npos)
        << six.c_str();
    EXPECT_EQ(vztest::str(full.minPlayersEdit().window().text()), "0");
    EXPECT_EQ(vztest::str(full.tablesEdit().window().text()), "1");

    main->simplePanel().onButtonClicked(
        &main->simplePanel().button(CCashGamesSimplePanel::kShowSettingsId));
    EXPECT_TRUE(full.isVisible());
    EXPECT_FALSE(main->simplePanel().isVisible());
    const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    vztest::processUntil([] { return false; }, 50);
    EXPECT_TRUE(host->qtWidget()->grab().toImage().save(dir + "/cash_games_full_panel.png"));

    // The minimum of players steps within 0 to 9; an empty edit only becomes 0.
    full.minPlayersEdit().window().setText("");
    full.onButtonClicked(&full.button(CCashGamesFullPanel::kMorePlayersId));
    EXPECT_EQ(vztest::str(full.minPlayersEdit().window().text()), "0");
    for (int i = 0; i < 12; ++i)
        full.onButtonClicked(&full.button(CCashGamesFullPanel::kMorePlayersId));
    EXPECT_EQ(vztest::str(full.minPlayersEdit().window().text()), "9");
    EXPECT_FALSE(full.button(CCashGamesFullPanel::kMorePlayersId).window().isEnabled());

    full.onButtonClicked(&full.button(CCashGamesFullPanel::kHideSettingsId));
    EXPECT_TRUE(main->simplePanel().isVisible());
    EXPECT_FALSE(full.isVisible());
    EXPECT_EQ(vztest::str(full.minPlayersEdit().window().text()), "9")
        << "the full form keeps its entries";
}

// The area's three numbers are the last statistics line of its group and money; a line of
// another group or money, a reply without its line and a game server's loss leave them, the
// lobby's loss empties them.
TEST_F(CashGamesPanelsTest, TheAreaShowsTheLastStatisticsOfItsGroupAndMoney) {
    main = std::make_unique<CCashGamesMainPanel>(vztest::cashGamesParts(manager));
    main->setDeleteWhenFinished(false);
    host->getResLoader().createPanel(host.get(), -1, 0, main.get());
    main->setMoneyType('R');
    main->setGameType('O');
    const auto shown = [&] {
        return vztest::str(main->tablesButton().window().text()) + "/" +
               vztest::str(main->playersButton().window().text()) + "/" +
               vztest::str(main->countriesButton().window().text());
    };
    EXPECT_EQ(shown(), "//") << "no lobby state yet";
    const auto line = [](std::int32_t kind, std::int32_t money, std::uint32_t n) {
        Zevaz::CLobbyStatDetail d;
        d.dt = kind;
        d.mt = money;
        d.n_tables = n;
        d.n_players = n * 10;
        d.n_countries = n + 1;
        return d;
    };
    const auto notify = [&](std::int32_t kind, const char* tag) {
        Zevaz::cdm::CNotification n(kind);
        n.setTag(tag);
        main->onNotification(&n);
    };
    const struct {
        const char* what;
        std::vector<Zevaz::CLobbyStatDetail> lines;
        std::int32_t kind;
        const char* tag;
        const char* expected;
    } steps[] = {
        {"the later of two lines of omaha in real money",
         {line(2, 'R', 3), line(1, 'R', 7), line(2, 'R', 4), line(2, 'P', 9)},
         Zevaz::cdm::ntLobbyStateUpdated,
         "",
         "4/40/5"},
        {"a reply without the group's line",
         {line(1, 'R', 5)},
         Zevaz::cdm::ntLobbyStateUpdated,
         "",
         "4/40/5"},
        {"a game server lost", {line(2, 'R', 6)}, Zevaz::cdm::ntDisconnected, "game", "4/40/5"},
        {"a tables list that names no change",
         {line(2, 'R', 6)},
         Zevaz::cdm::ntTablesListUpdated,
         "",
         "4/40/5"},
        {"the lobby lost", {line(2, 'R', 6)}, Zevaz::cdm::ntDisconnected, "lobby", "//"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        manager.dataModel()->session().setStats({}, step.lines, 0);
        notify(step.kind, step.tag);
        EXPECT_EQ(shown(), step.expected);
    }
}

TEST_F(CashGamesPanelsTest, PlayLoggedOutAsksForTheLoginFirst) {
    main = std::make_unique<CCashGamesMainPanel>(vztest::cashGamesParts(manager));
    main->setDeleteWhenFinished(false);
    host->getResLoader().createPanel(host.get(), -1, 0, main.get());
    main->setGameType('O');
    windows.loginDialogShown = true;
    main->simplePanel().play();
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(main->simplePanel().hasPendingAction());
    EXPECT_FALSE(main->simplePanel().button(CCashGamesSimplePanel::kPlayId).window().isEnabled());
    main->fullPanel().play();
    EXPECT_EQ(windows.loginDialogs, 2);
    EXPECT_TRUE(main->fullPanel().hasPendingAction());
}

}  // namespace
