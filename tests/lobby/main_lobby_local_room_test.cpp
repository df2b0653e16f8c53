// The main lobby over the application manager at the local room: what a player sees and does
// in it, from the tables list to registering and unregistering in tournaments.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/menu/Menu.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "recording_lobby.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"
#include "tests/support/TestPaths.h"
#include "tests/support/app/LocalRoomApp.h"
#include "tests/support/qt/CutCaptions.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/support/room/RoomScript.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CMainLobby;
namespace keys = Zevaz::keys;

class TestLobby : public vztest::RecordingLobby<CMainLobby> {
public:
    explicit TestLobby(Zevaz::cc::CAppManager& manager) : RecordingLobby(nullptr, manager) {}
};

class LobbyAtTheLocalRoom : public vztest::LocalRoomAppTest {
protected:
    void SetUp() override {
        for (const char* key : {"Lobby/GameType", "Lobby/LobbyType", "Lobby/MoneyType",
                                "Lobby/PotType", "Lobby/Stakes", "Lobby/ScheduledType"})
            Zevaz::cc::CAppSettings().remove(key);
        LocalRoomAppTest::SetUp();
        if (HasFatalFailure())
            return;
        lobby = std::make_unique<TestLobby>(*manager);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
    }
    void TearDown() override {
        lobby.reset();
        LocalRoomAppTest::TearDown();
    }
    void settle() {
        vztest::processUntil([] { return false; }, 150);
        lobby->stampActivity();
    }
    // Selects the tournament's row of the tournaments page.
    void selectTournament(std::uint32_t id) {
        lobby->tabs().gameTypeTab(32)->click();
        const auto rowOf = [&] {
            for (std::uint32_t row = 0; row < lobby->lists().tournaments().rowCount(); ++row)
                if (lobby->lists().tournaments().rowAt(row).id == id)
                    return static_cast<int>(row);
            return -1;
        };
        ASSERT_TRUE(vztest::processUntil([&] { return rowOf() >= 0; }));
        Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
        ASSERT_NE(grid, nullptr);
        grid->selectRow(rowOf());
        lobby->gridEvents().onSelectionChanged(grid, rowOf(), -1);
    }
    void screenshot(QWidget* widget, const char* name) {
        vztest::processUntil([] { return false; }, 50);
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }

    std::unique_ptr<TestLobby> lobby;
};

TEST_F(LobbyAtTheLocalRoom, ARegistrationIsSeenAtOnceAndTheLobbysUnregisterReachesTheRoom) {
    logIn();
    selectTournament(vztest::kRoomScheduledId);
    Zevaz::cdm::CClientDataModel& model = *manager->dataModel();
    model.tournamentRequests().requestRegisterInTournament(vztest::kRoomScheduledId, 0, "", 0,
                                                           manager->requester());
    // The record follows the registration: flagged, and the room's figures asked again.
    ASSERT_TRUE(vztest::processUntil([&] {
        const Zevaz::CTournamentInfoEx t =
            model.tournamentsStore().getTournamentInfo(vztest::kRoomScheduledId);
        return t.playerRegistered && t.numRegistered == 1;
    }));
    EXPECT_EQ(model.tournamentQueries().countEntriesToUnregister(vztest::kRoomScheduledId), 1u);
    settle();
    screenshot(lobby->qtWidget(), "main_lobby_local_room_registered.png");

    // The room lists no players of the tournament: the one entry is unregistered all the same.
    const std::size_t before = received(46);
    // The details panel beside the list carries the buttons the player sees.
    ASSERT_NE(lobby->tournamentDetailsPanel(), nullptr);
    Zevaz::scl::IButton* unregister =
        lobby->tournamentDetailsPanel()->buttonAt("/btn_unregister_from_tournament");
    ASSERT_NE(unregister, nullptr);
    EXPECT_TRUE(unregister->window().isEnabled());
    // Asked first, without a loop of its own, naming the tournament; No keeps the registration,
    // Yes gives it back.
    const auto answer = [&](const QString& button) {
        unregister->click();
        QString words;
        EXPECT_TRUE(vztest::processUntil([&] {
            words = vztest::answerShownBox("Unregister from Evening Cup (#302)?", button);
            return !words.isEmpty();
        }));
        settle();
    };
    answer("No");
    EXPECT_EQ(received(46), before);
    EXPECT_TRUE(model.tournamentQueries().isRegisteredInTournament(vztest::kRoomScheduledId));
    answer("Yes");
    ASSERT_TRUE(vztest::processUntil([&] { return received(46) == before + 1; }));
    // The room gives the buy-in back and tells the balance; the lobby's record follows.
    EXPECT_TRUE(vztest::processUntil([&] {
        return room->balance('R') == 250000 && model.account().getBalance('R') == 250000 &&
               !model.tournamentQueries().isRegisteredInTournament(vztest::kRoomScheduledId);
    }));
    EXPECT_TRUE(vztest::processUntil([&] {
        return model.tournamentsStore().getTournamentInfo(vztest::kRoomScheduledId).numRegistered ==
               0;
    }));
}

TEST_F(LobbyAtTheLocalRoom, RegisteringGoesThroughTheLoginAndTheRegisterDialog) {
    std::vector<std::uint32_t> asked;
    bool accept = false;
    lobby->details().setRegisterDialog([&](const Zevaz::CTournamentInfoEx& tournament) {
        asked.push_back(tournament.id);
        Zevaz::forms::CTournamentRegisterChoice choice;
        choice.accepted = accept;
        choice.entries = 1;
        return choice;
    });
    selectTournament(vztest::kRoomScheduledId);
    ASSERT_NE(lobby->tournamentDetailsPanel(), nullptr);
    Zevaz::scl::IButton* registerButton =
        lobby->tournamentDetailsPanel()->buttonAt("/btn_register_for_tournament");
    ASSERT_NE(registerButton, nullptr);

    // Logged out: the login comes first, and nothing is spent.
    lobby->details().registerForSelected();
    EXPECT_EQ(windows.loginDialogs, 1);
    EXPECT_TRUE(asked.empty());
    logIn();
    selectTournament(vztest::kRoomScheduledId);

    // A dialog turned down registers nothing; an accepted one registers its entries.
    settle();
    registerButton->click();
    ASSERT_EQ(asked, (std::vector<std::uint32_t>{vztest::kRoomScheduledId}));
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(received(45), 0u);
    accept = true;
    lobby->details().registerForSelected();
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_TRUE(vztest::processUntil([&] { return received(45) == 1; }));
    ASSERT_TRUE(vztest::processUntil([&] {
        return manager->dataModel()->tournamentQueries().isRegisteredInTournament(
            vztest::kRoomScheduledId);
    }));
    EXPECT_EQ(room->balance('R'), 250000 - 5500);

    // Registered already: the player is told without a loop of its own, no dialog.
    lobby->details().registerForSelected();
    EXPECT_EQ(asked.size(), 2u);
    QString told;
    EXPECT_TRUE(vztest::processUntil([&] {
        told = vztest::answerShownBox("You are already registered in Evening Cup", "OK");
        return !told.isEmpty();
    }));
    vztest::processUntil([] { return false; }, 100);
    EXPECT_EQ(received(45), 1u);
}

TEST_F(LobbyAtTheLocalRoom, TheTournamentDetailsLeaveWithTheTournamentsPage) {
    logIn();
    selectTournament(vztest::kRoomScheduledId);
    Zevaz::forms::CMainLobbyTournamentDetailsPanel* panel = lobby->tournamentDetailsPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* details = panel->panelForm().formWindow()->qtWidget();
    settle();
    EXPECT_TRUE(details->isVisible());
    lobby->tabs().gameTypeTab(0)->click();  // hold'em cash tables
    settle();
    EXPECT_FALSE(details->isVisible());
    screenshot(lobby->qtWidget(), "main_lobby_local_room_back_to_tables.png");
}

// The all-games page lists every table the room lists, its rummy and Chinese-poker tables and
// its fast-fold pool too, and nothing else (neither the club's table, nor a tournament's, nor
// the tables behind the pool).
TEST_F(LobbyAtTheLocalRoom, TheAllGamesPageListsEveryTableTheRoomDeals) {
    logIn();
    lobby->tabs().gameTypeTab(0)->click();
    std::set<std::string> dealt;
    for (const vztest::CRoomTable& table : vztest::roomTables())
        dealt.insert(table.info.name.c_str());
    dealt.insert(vztest::roomFastFoldTables().front().info.name.c_str());
    std::set<std::string> listed;
    const bool all = vztest::processUntil([&] {
        listed.clear();
        for (std::uint32_t row = 0; row < lobby->lists().tables().rowCount(); ++row)
            listed.insert(lobby->lists().tables().rowAt(row).name.c_str());
        return listed == dealt;
    });
    EXPECT_TRUE(all) << ::testing::PrintToString(listed);
    EXPECT_EQ(listed.count("Cygnus"), 1u) << "the rummy table";
    int pools = 0;
    for (std::uint32_t row = 0; row < lobby->lists().tables().rowCount(); ++row)
        pools += lobby->lists().tables().rowAt(row).tableId == vztest::kRoomFastFoldPoolId ? 1 : 0;
    EXPECT_EQ(pools, 1) << "the pool, once";
}

// Every table the room deals is under its family's tab: a game's own tab lists the room's tables
// of the games it takes (the open-face tab its turbo game too), a family's menu tab its whole
// family (the lowball one the five-card draw 7-ace game, which has no tab of its own), and the
// games of no family (Turkish poker, the rummies) are in the all-games list alone.
TEST_F(LobbyAtTheLocalRoom, EveryTableTheRoomDealsIsListedUnderItsFamilysTab) {
    logIn();
    const struct {
        int tab;
        const char* letters;
    } tabs[] = {{1, "H"},       {2, "O"},    {3, "P"},  {4, "X"},         {5, "G"},  {6, "2"},
                {7, "3"},       {8, "Y"},    {9, "4"},  {39, "OPXG23Y4"}, {10, "S"}, {11, "T"},
                {12, "R"},      {41, "STR"}, {13, "N"}, {14, "FU"},       {16, "I"}, {17, "L"},
                {18, "M"},      {19, "1"},   {20, "D"}, {21, "B"},        {22, "E"}, {23, "C"},
                {44, "1DBECQ"}, {25, "J"},   {26, "#"}, {27, "6"}};
    const std::string noFamily = "KAVW";
    std::set<std::int32_t> underATab;
    for (const auto& c : tabs) {
        std::set<std::string> dealt;
        for (const vztest::CRoomTable& table : vztest::roomTables())
            if (std::string(c.letters).find(static_cast<char>(table.info.GT)) != std::string::npos)
                dealt.insert(table.info.name.c_str());
        ASSERT_FALSE(dealt.empty()) << "the room deals no table of tab " << c.tab;
        lobby->tabs().gameTypeTab(c.tab)->click();
        std::set<std::string> listed;
        const bool exactly = vztest::processUntil([&] {
            listed.clear();
            for (std::uint32_t row = 0; row < lobby->lists().tables().rowCount(); ++row)
                listed.insert(lobby->lists().tables().rowAt(row).name.c_str());
            return listed == dealt;
        });
        EXPECT_TRUE(exactly) << "tab " << c.tab << " lists " << ::testing::PrintToString(listed)
                             << ", the room deals " << ::testing::PrintToString(dealt);
        underATab.insert(c.letters, c.letters + std::strlen(c.letters));
    }
    for (const vztest::CRoomTable& table : vztest::roomTables())
        EXPECT_TRUE(underATab.count(table.info.GT) != 0 ||
                    noFamily.find(static_cast<char>(table.info.GT)) != std::string::npos)
            << table.info.name.c_str() << " is under no tab of its family";
}

// The lobby's tournament tabs list the room's tournaments of their kind: the regular scheduled
// tournament and the freeroll; the sit-and-gos of poker and of rummy, each kind with rebuys and
// without, and the heads-up one, every one at a single table. (The spin-and-go tab lists only
// the games the player waits in; its levels are the registration panel's.)
TEST_F(LobbyAtTheLocalRoom, EachTournamentTabListsTheRoomsTournamentsOfItsKind) {
    const auto listed = [&] {
        std::set<std::string> names;
        for (std::uint32_t row = 0; row < lobby->lists().tournaments().rowCount(); ++row)
            names.insert(lobby->lists().tournaments().rowAt(row).name.c_str());
        return names;
    };
    const std::set<std::string> sitAndGos = {"Quick Six", "Omaha Six",   "Rummy Six",
                                             "Rebuy Six", "Rummy Rebuy", "Heads-Up"};
    // Each page ends on its all tab, as the next test finds it.
    const struct {
        int page;
        const char* tab;
        std::set<std::string> names;
    } tabs[] = {
        {32, "/scheduled_type_tabs/regular", {"Evening Cup"}},
        {32, "/scheduled_type_tabs/freeroll", {"Morning Freeroll"}},
        {32, "/scheduled_type_tabs/all", {"Evening Cup", "Morning Freeroll"}},
        {33, "/sng_type_tabs/heads_up", {"Heads-Up"}},
        {33, "/sng_type_tabs/single_table", sitAndGos},
        {33, "/sng_type_tabs/all", sitAndGos},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        lobby->tabs().gameTypeTab(tab.page)->click();
        ASSERT_NE(lobby->controls().buttonAt(tab.tab), nullptr);
        lobby->controls().buttonAt(tab.tab)->click();
        EXPECT_TRUE(vztest::processUntil([&] { return listed() == tab.names; }))
            << ::testing::PrintToString(listed());
    }
    // Rummy and poker, each with its rebuys and without.
    std::set<std::pair<bool, bool>> kinds;
    for (std::uint32_t row = 0; row < lobby->lists().tournaments().rowCount(); ++row) {
        const Zevaz::CTournamentInfo& t = lobby->lists().tournaments().rowAt(row);
        kinds.insert({Zevaz::isRummyGameType(t.GT),
                      (t.tournamentFlags & Zevaz::tournament_flags::kRebuys) != 0});
    }
    EXPECT_EQ(kinds.size(), 4u);
}

// The Fast Fold tab lists the room's fast-fold pool alone, under the fast-fold bar, each of
// whose buttons says what it filters by.
TEST_F(LobbyAtTheLocalRoom, TheFastFoldTabListsThePoolUnderItsOwnBar) {
    logIn();
    lobby->tabs().gameTypeTab(37)->click();
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() == 1; }));
    EXPECT_EQ(std::string(lobby->lists().tables().rowAt(0).name.c_str()), "Comet");
    auto* bar = dynamic_cast<Zevaz::forms::CFilterBarBase*>(
        lobby->sectionFilters().filterPanel(Zevaz::forms::CLobbySectionFilters::kRapidFilterPlace));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->tablesFilter(), nullptr) << "the bar edits a tables filter";
    for (const char* path : {"/btn_game_type", "/btn_blinds", "/btn_buy_in"}) {
        ASSERT_NE(bar->barButton(path), nullptr) << path;
        CStringUtf8 shown;
        bar->barButton(path)->window().getText(shown);
        EXPECT_FALSE(shown.isEmpty()) << path;
    }
}

// The list's caption counts the rows as soon as the list shows them, not at the next refresh.
TEST_F(LobbyAtTheLocalRoom, TheListsCaptionCountsWhatItShows) {
    const auto caption = [&](const char* path) {
        CStringUtf8 shown;
        lobby->controls().staticAt(path)->window().getText(shown);
        return std::string(shown.c_str());
    };
    lobby->tabs().gameTypeTab(33)->click();  // sit-and-go
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tournaments().rowCount() >= 1; }));
    EXPECT_EQ(caption("/lbltournamentslist"),
              "Tournaments: " + std::to_string(lobby->lists().tournaments().rowCount()));
    lobby->tabs().gameTypeTab(0)->click();
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() >= 1; }));
    EXPECT_EQ(caption("/lbltableslist"),
              "Tables: " + std::to_string(lobby->lists().tables().rowCount()));
}

TEST_F(LobbyAtTheLocalRoom, DoubleClickingATableOpensItAsPlayDoes) {
    logIn();
    lobby->tabs().gameTypeTab(0)->click();  // hold'em cash tables
    ASSERT_TRUE(vztest::processUntil([&] { return lobby->lists().tables().rowCount() >= 1; }));
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    auto* view = qobject_cast<QTableView*>(grid->qtObject());
    ASSERT_NE(view, nullptr);
    settle();
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(vztest::processUntil([&] { return windows.tables.size() == 1; }));
    ASSERT_GE(grid->selectedRow(), 0);
    EXPECT_EQ(
        windows.table(0)->tableId(),
        lobby->lists().tables().rowAt(static_cast<std::uint32_t>(grid->selectedRow())).tableId);
}

// A tournament's row answers a double-click as its goto button does: its lobby opens.
TEST_F(LobbyAtTheLocalRoom, DoubleClickingATournamentOpensItsLobby) {
    logIn();
    selectTournament(vztest::kRoomScheduledId);
    Zevaz::scl::CGrid* grid = lobby->views().currentGrid();
    auto* view = qobject_cast<QTableView*>(grid->qtObject());
    ASSERT_NE(view, nullptr);
    settle();
    const int row = grid->selectedRow();
    ASSERT_GE(row, 0);
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(vztest::processUntil([&] { return !windows.lobbiesOpened.empty(); }));
    EXPECT_EQ(windows.lobbiesOpened, std::vector<std::uint32_t>{vztest::kRoomScheduledId});
    EXPECT_TRUE(windows.tables.empty()) << "no table opens for a tournament's row";
}

TEST_F(LobbyAtTheLocalRoom, TheLevelCaptionShowsWhileThePlayerIsLoggedIn) {
    const auto shown = [&](const char* path) {
        CStringUtf8 text;
        lobby->controls().staticAt(path)->window().getText(text);
        return std::string(text.c_str());
    };
    Zevaz::scl::IWindow& caption = lobby->controls().staticAt("/player-level-label")->window();
    settle();
    EXPECT_FALSE(caption.isVisible()) << "logged out";
    logIn();
    // The room names its levels and the player's one: the caption stands over its value.
    ASSERT_TRUE(vztest::processUntil([&] {
        lobby->stampActivity();
        return shown("/player-level-txt") == "Regular";
    }));
    EXPECT_TRUE(caption.isVisible());
    settle();
    screenshot(lobby->qtWidget(), "main_lobby_local_room_level.png");
    // Levels the room no longer names empty the value; the caption stays while logged in.
    manager->dataModel()->accountQueries().setPlayerLevels({});
    lobby->accountArea().update();
    EXPECT_EQ(shown("/player-level-txt"), "");
    EXPECT_TRUE(caption.isVisible());
}

// Logged in at the room, the game menu offers the personal statistics, right under the hand
// history, and opens them; the account menu's avatar manager stays greyed (the room's levels do
// not let its players change their pictures: its site has no page for it) and its command opens
// nothing. Logged out both are greyed.
TEST_F(LobbyAtTheLocalRoom,
       ThePersonalStatisticsWaitForTheLoginAndTheAvatarManagerForALevelAllowingIt) {
    std::vector<int> opened;
    lobby->commandWindows().setOpener([&opened](int id) {
        opened.push_back(id);
        return true;
    });
    Zevaz::scl::CWidgetMenu& bar = lobby->mainMenu();
    const int commands[] = {40121, 40122};
    for (const int id : commands)
        ASSERT_NE(bar.findItem(id), nullptr) << id;
    const auto menuOf = [&](int id) -> Zevaz::scl::CWidgetMenu* {
        for (int top = 0; top < bar.size(); ++top)
            if (Zevaz::scl::CWidgetMenu* menu = bar.itemAt(top)->subMenu())
                for (int i = 0; i < menu->size(); ++i)
                    if (menu->itemAt(i)->id() == id)
                        return menu;
        return nullptr;
    };
    Zevaz::scl::CWidgetMenu* game = menuOf(40122);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, menuOf(40118)) << "with the hand history";
    EXPECT_EQ(game->findItem(40122)->text(), "Statistics");
    settle();
    for (const int id : commands)
        EXPECT_FALSE(bar.findItem(id)->isEnabled()) << "logged out: " << id;
    logIn();
    ASSERT_TRUE(vztest::processUntil([&] {
        lobby->stampActivity();
        // The player's level known: the menu's states follow it.
        return bar.findItem(40122)->isEnabled() &&
               manager->dataModel()->accountQueries().getPlayerLevelInfo().id != 0;
    }));
    lobby->stampActivity();
    settle();
    EXPECT_FALSE(manager->dataModel()->accountQueries().getPlayerLevelInfo().allowChangeAvatar());
    EXPECT_FALSE(bar.findItem(40121)->isEnabled()) << "the room's level of the player";
    for (const int id : commands)
        lobby->lobbyMenuBar().onMenuCommand(&bar, nullptr, id);
    EXPECT_EQ(opened, (std::vector<int>{40122}));
}

// The notices' language and kinds chosen in the menu reach the room, and the menu ticks what
// the room then holds for the account.
TEST_F(LobbyAtTheLocalRoom, TheNotificationChoicesOfTheMenuAreTheRooms) {
    Zevaz::scl::CWidgetMenu& bar = lobby->mainMenu();
    const auto& languages = Zevaz::gui::languageNameKeys();
    int german = -1;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].second == "de")
            german = 42000 + static_cast<int>(i);
    ASSERT_GE(german, 42000);
    logIn();
    const auto ticked = [&](int id, bool checked) {
        return vztest::processUntil([&] {
            lobby->stampActivity();
            return bar.findItem(id)->isChecked() == checked;
        });
    };
    ASSERT_TRUE(ticked(42000, true)) << "no language named: English";
    const struct {
        int id;
        int tickedAfter;
    } choices[] = {{german, german}, {40164, 40164}, {40165, 40165}};
    for (const auto& choice : choices) {
        lobby->lobbyMenuBar().onMenuCommand(&bar, nullptr, choice.id);
        EXPECT_TRUE(ticked(choice.tickedAfter, true)) << choice.id;
    }
    EXPECT_FALSE(bar.findItem(42000)->isChecked());
    const Zevaz::cdm::CUserDetails account = manager->dataModel()->account().details();
    EXPECT_EQ(account.notificationLang, "de");
    EXPECT_TRUE(account.sendSystemNotifications);
    EXPECT_TRUE(account.sendInfoNotifications);
}

// The player's own buttons read whole in either language, with a balance in cents as play
// leaves it ("Guthaben $2,49…" on the wallet button after a switch to German).
TEST_F(LobbyAtTheLocalRoom, TheWalletButtonReadsWholeInEitherLanguage) {
    logIn();
    const auto walletText = [&] {
        return QString::fromUtf8(
            lobby->controls().buttonAt("/btn_wallet")->window().text().c_str());
    };
    for (const char* language : {"", "de"}) {
        SCOPED_TRACE(language);
        manager->setLocale(language);
        ASSERT_TRUE(vztest::processUntil([&] {
            manager->dataModel()->account().setBalance('R', 249975);
            lobby->accountArea().update();
            return walletText().contains("2,499.75") &&
                   walletText().startsWith(*language ? "Guthaben" : "Wallet");
        }));
        settle();
        EXPECT_EQ(vztest::cutCaptions(lobby->qtWidget()).join("; ").toStdString(), "");
    }
    manager->setLocale("");
}

// The room names its currencies in the language the client names after a switch: the balance
// captions read "Spielgeld:" in German, not "Play Money:".
TEST_F(LobbyAtTheLocalRoom, TheBalanceCaptionsFollowTheLanguageTheRoomNamesItsCurrenciesIn) {
    logIn();
    const auto caption = [&](const char* path) {
        return std::string(lobby->controls().staticAt(path)->window().text().c_str());
    };
    const struct {
        const char* language;
        const char* real;
        const char* play;
    } cases[] = {{"de", "US-Dollar:", "Spielgeld:"}, {"", "US Dollar:", "Play Money:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        manager->setLocale(c.language);
        EXPECT_TRUE(vztest::processUntil([&] {
            lobby->accountArea().update();
            return caption("/player-real-money-label") == c.real &&
                   caption("/player-play-money-label") == c.play;
        })) << caption("/player-real-money-label")
            << " " << caption("/player-play-money-label");
    }
}

}  // namespace
