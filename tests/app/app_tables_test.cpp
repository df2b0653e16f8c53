// Opening tables through the manager against a test room, with stand-in table windows: the
// open-table rules, the password prompt, the local and the server's go-to, play-now answers,
// reserved seats and tournament results.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/SpinPrizePools.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/TournamentNavigation.h"
#include "app/manager/WebCommands.h"
#include "app_test_support.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/web/Banner.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "skins/services/Sounds.h"
#include "tests/support/ScopedConfig.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CTestRoom;
using vztest::StandInTableWindow;
using Zevaz::CMessage;
using Zevaz::CTableInfo;
using Zevaz::cdm::CNotification;
namespace keys = Zevaz::keys;

constexpr int mtSelectTable = 9;

class AppTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        vztest::configureAtClientVersion(lobby);
        lobby.setHandler(Zevaz::cdm::mtLogin,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                             vztest::acceptLogin(room, session, login, "Sharks ");
                         });
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] {
            return manager.session().isLoggedIn() &&
                   !manager.dataModel()->account().details().tag.isEmpty();
        }));
    }
    void TearDown() override {
        windows.closeAll();
        manager.stopApp();
    }

    CTableInfo addTable(std::uint32_t id, std::uint32_t tournament = 0, std::uint32_t flags = 0) {
        CTableInfo table;
        table.tableId = id;
        table.tour = tournament;
        table.tableFlags = flags;
        table.seats = 9;
        manager.dataModel()->tablesStore().applyTableInfo(table);
        return table;
    }
    bool subscribed(std::uint32_t tableId) const {
        return manager.dataModel()->pendingRequests().isRequestPendingWith(mtSelectTable, tableId,
                                                                           "tableId", 2);
    }
    static std::unique_ptr<CNotification> goTo(std::uint32_t table, std::int32_t seat) {
        auto n = std::make_unique<CNotification>(Zevaz::cdm::ntTableGoto, table);
        n->setIntParam(seat);
        n->setUintParam(0);
        return n;
    }

    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

TEST_F(AppTablesTest, OpenTableFollowsTheOpenTableRules) {
    const CTableInfo cash = addTable(10);
    ASSERT_TRUE(manager.tableOpener().openTable(cash, 0, nullptr, true));
    EXPECT_TRUE(subscribed(10));
    ASSERT_EQ(windows.tables.size(), 1u);  // the local go-to opened the window
    EXPECT_TRUE(windows.table(0)->isVisible());

    // A second open of the same entry brings the window forward and sends nothing.
    const int forward = windows.table(0)->broughtForward;
    EXPECT_FALSE(manager.tableOpener().openTable(cash, 0, nullptr, true));
    EXPECT_GT(windows.table(0)->broughtForward, forward);

    // The limit counts cash-table windows only.
    manager.openTableWindow(addTable(12, 500), 0, false, 255, nullptr, nullptr, false);
    manager.tableWindows().setLocalTableLimit(2);
    EXPECT_TRUE(manager.tableOpener().openTable(addTable(15), 0, nullptr, false));
    manager.tableWindows().setLocalTableLimit(1);
    EXPECT_FALSE(manager.tableOpener().openTable(addTable(11), 0, nullptr, true));
    EXPECT_FALSE(subscribed(11));
    manager.tableWindows().setLocalTableLimit(10);

    // Tags: the table's tag, trimmed and lowered, must be the player's.
    CTableInfo tagged = addTable(13);
    tagged.requirePlayerTag = true;
    tagged.tag = "  SHARKS";
    EXPECT_TRUE(manager.tableOpener().openTable(tagged, 0, nullptr, false));
    tagged.tableId = 14;
    tagged.tag = "sharkz";
    EXPECT_FALSE(manager.tableOpener().openTable(tagged, 0, nullptr, false));
    EXPECT_FALSE(subscribed(14));
}

TEST_F(AppTablesTest, FastFoldEntriesHaveWindowsOfTheirOwn) {
    const CTableInfo fastFold = addTable(20, 0, Zevaz::table_flags::kFastFold);
    manager.openTableWindow(fastFold, 2, false, 255, nullptr, nullptr, false);
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(windows.table(0)->getDialogType(), "20_e_2");
    // Opening entry 0 finds the window of entry 2 and brings it forward.
    EXPECT_FALSE(manager.tableOpener().openTable(fastFold, 0, nullptr, true));
    EXPECT_GT(windows.table(0)->broughtForward, 0);
    EXPECT_EQ(windows.tables.size(), 1u);
}

TEST_F(AppTablesTest, APasswordPromptCancelledSendsNothing) {
    const CTableInfo locked = addTable(30, 0, Zevaz::table_flags::kPrivate);
    windows.passwordAnswer = "";
    EXPECT_FALSE(manager.tableOpener().openTable(locked, 0, nullptr, true));
    EXPECT_FALSE(subscribed(30));
    windows.passwordAnswer = "open sesame";
    EXPECT_TRUE(manager.tableOpener().openTable(locked, 0, nullptr, true));
    EXPECT_TRUE(subscribed(30));
    EXPECT_EQ(windows.passwordPrompts, 2);
    // While the player types, another protected table is not asked for.
    const CTableInfo other = addTable(31, 0, Zevaz::table_flags::kPrivate);
    bool secondOpened = true;
    windows.duringPasswordPrompt = [&] {
        secondOpened = manager.tableOpener().openTable(other, 0, nullptr, true);
    };
    EXPECT_TRUE(manager.tableOpener().openTable(addTable(32, 0, Zevaz::table_flags::kPrivate), 0,
                                                nullptr, true));
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(windows.passwordPrompts, 3);
    EXPECT_TRUE(windows.tables.empty());  // a protected table waits for the server's go-to
}

// The lobby's list is read again while the player types the password: its records go, and the
// table asked for is the one opened.
TEST_F(AppTablesTest, APasswordPromptOpensTheTableAskedForWhateverItsListBecomes) {
    std::vector<CTableInfo> list = {addTable(33, 0, Zevaz::table_flags::kPrivate)};
    windows.passwordAnswer = "open sesame";
    windows.duringPasswordPrompt = [&] {
        list.clear();
        list.shrink_to_fit();
        list.push_back(addTable(34));
    };
    EXPECT_TRUE(manager.tableOpener().openTable(list.front(), 0, nullptr, true));
    EXPECT_TRUE(subscribed(33));
    EXPECT_FALSE(subscribed(34));
}

TEST_F(AppTablesTest, TheServersGoToChecksTheSeatAndTakesAPendingOne) {
    addTable(40);
    // A seat the table does not have: the window opens without taking it.
    manager.onNotification(goTo(40, 12).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_TRUE(windows.table(0)->calls.empty());
    // A go-to for an open window keeps it and does not bring it forward.
    const int forward = windows.table(0)->broughtForward;
    manager.onNotification(goTo(40, 3).get());
    EXPECT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(windows.table(0)->broughtForward, forward);

    // Nothing opens for an unknown table.
    manager.onNotification(goTo(41, 3).get());
    EXPECT_EQ(windows.tables.size(), 1u);
    // The limit: another cash table is refused with the box (no window active: the companion
    // hosts it).
    windows.table(0)->show(false);
    QApplication::setActiveWindow(nullptr);
    manager.tableWindows().setLocalTableLimit(1);
    addTable(42);
    manager.onNotification(goTo(42, 255).get());
    EXPECT_EQ(windows.tables.size(), 1u);
    ASSERT_FALSE(windows.boxes.empty());
}

std::unique_ptr<CNotification> playNowAnswer(const void* requester, bool success,
                                             std::vector<Zevaz::CTableSeat> seats, bool withSitdown,
                                             const char* strategy = "", int gameType = 0) {
    auto n = std::make_unique<CNotification>(Zevaz::cdm::ntResponse, requester);
    auto request = CTestRoom::make(267);
    request->set(keys::ClientPlayNowRequest::withSitdown, withSitdown);
    request->set(keys::ClientPlayNowRequest::strategy, strategy);
    request->set(keys::ClientPlayNowRequest::gameType, gameType);
    auto reply = CTestRoom::make(268);
    reply->set(keys::ClientPlayNowResponse::success, success);
    reply->set(keys::ClientPlayNowResponse::text, "No seat for you");
    for (const auto& seat : seats)
        reply->holder(keys::ClientPlayNowResponse::tableSeats).add(seat);
    n->setRequest(std::move(request));
    n->setReply(std::move(reply));
    return n;
}

TEST_F(AppTablesTest, PlayNowAnswersOpenTablesAndRememberTheirSeats) {
    // A refused answer is shown and nothing opens.
    manager.onNotification(playNowAnswer(manager.requester(), false, {}, false).get());
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"No seat for you"}));

    // A known table opens; its seat waits for the server's go-to.
    addTable(50);
    manager.onNotification(
        playNowAnswer(manager.requester(), true, {{1, 50, 'R', 0, 0, 4}}, false).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(manager.pendingSeats().at(50), 4);
    manager.onNotification(goTo(50, 255).get());
    EXPECT_EQ(windows.table(0)->calls, (std::vector<std::string>{"takeSeat 4 reserved"}));
    EXPECT_TRUE(manager.pendingSeats().empty());

    // An open window takes the seat at once.
    manager.onNotification(
        playNowAnswer(manager.requester(), true, {{1, 50, 'R', 0, 0, 2}}, false).get());
    EXPECT_EQ(windows.table(0)->calls.back(), "takeSeat 2");

    // With the server seating the player, no seat is kept; an unknown table waits for the list.
    manager.onNotification(
        playNowAnswer(manager.requester(), true, {{1, 51, 'R', 0, 0, 5}}, true).get());
    EXPECT_EQ(manager.pendingSeats().at(51), 255);
    addTable(51);
    manager.onNotification(std::make_unique<CNotification>(Zevaz::cdm::ntTablesListUpdated).get());
    ASSERT_EQ(windows.tables.size(), 2u);
    manager.onNotification(std::make_unique<CNotification>(Zevaz::cdm::ntTablesListUpdated).get());
    EXPECT_TRUE(manager.pendingSeats().empty());
    EXPECT_TRUE(windows.table(1)->calls.empty());

    // Answers to other windows are theirs.
    manager.onNotification(playNowAnswer(&windows, true, {{1, 52, 'R', 0, 0, 5}}, false).get());
    EXPECT_EQ(manager.pendingSeats().count(52), 0u);
}

TEST_F(AppTablesTest, AReservedSeatIsTakenByItsWindowOrAsked) {
    addTable(60);
    addTable(61, 0, Zevaz::table_flags::kFastFold);
    addTable(62);
    manager.openTableWindow(addTable(60), 0, false, 255, nullptr, nullptr, false);
    const auto reserved = [](std::uint32_t table, std::int32_t seat) {
        auto n = std::make_unique<CNotification>(Zevaz::cdm::ntTableSeatReserved, table);
        n->setIntParam(seat);
        n->setUintParamNamed("playerEntryIdx", 0);
        n->setIntParamNamed("timeout", 20);
        return n;
    };
    manager.onNotification(reserved(60, 3).get());
    EXPECT_EQ(windows.table(0)->calls, (std::vector<std::string>{"takeSeat 3 reserved"}));
    manager.onNotification(reserved(61, 3).get());  // fast-fold without a window: nothing
    manager.onNotification(reserved(62, 1).get());
    EXPECT_EQ(windows.seatQuestions, (std::vector<std::uint32_t>{62}));

    // Declined: the waiting list is left; accepted without a window: the table is subscribed.
    auto declined = std::make_unique<CNotification>(62, 62u);
    manager.onNotification(declined.get());
    auto accepted = std::make_unique<CNotification>(62, 62u);
    accepted->setTag("OK");
    manager.onNotification(accepted.get());
    EXPECT_TRUE(subscribed(62));
}

TEST_F(AppTablesTest, ATournamentResultGoesToTheEntrysWindowOrToABox) {
    manager.openTableWindow(addTable(70, 900), 0, false, 255, nullptr, nullptr, false);
    const auto result = [](std::uint32_t entry, bool prize) {
        auto n = std::make_unique<CNotification>(Zevaz::cdm::ntMessage);
        auto message = CTestRoom::make(273);
        message->set(keys::TournamentResultAfterLateRegistrationFinished::tournamentId, 900u);
        message->set(keys::TournamentResultAfterLateRegistrationFinished::playerEntryIdx, entry);
        message->set(keys::TournamentResultAfterLateRegistrationFinished::withPrize, prize);
        message->set(keys::TournamentResultAfterLateRegistrationFinished::text, "3rd place");
        n->setReply(std::move(message));
        return n;
    };
    manager.onNotification(result(0, true).get());
    manager.onNotification(result(0, false).get());
    EXPECT_EQ(windows.table(0)->calls,
              (std::vector<std::string>{"prize 3rd place", "result 3rd place"}));
    manager.onNotification(result(1, true).get());  // no window of entry 1
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"/tourskinmsgbox 3rd place"}));
}

// The pages of the room's configured addresses may send commands; a page elsewhere may not.
TEST_F(AppTablesTest, TheRoomsPageHostsMaySendCommands) {
    manager.dataModel()->clientConfig().loadText(
        "<mini-config><custom-options>"
        "<option name=\"CashierURL\" value=\"https://pay.room.example/\"/>"
        "<option name=\"BannerPlaceURL\" value=\"https://banners.room.example/\"/>"
        "</custom-options><rate-table/><spin-prize-table/></mini-config>");
    manager.webCommands().updateRoomHosts();
    const struct {
        const char* page;
        bool trusted;
    } cases[] = {{"https://pay.room.example/cashier", true},
                 {"https://banners.room.example/casino?casinoCategories=-1", true},
                 {"https://other.example/casino", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::scl::IBanner::isTrustedCommandSource(QUrl(c.page)), c.trusted) << c.page;
    Zevaz::scl::IBanner::setRoomHosts({});
}

TEST_F(AppTablesTest, WebPageCommandsOpenWhatTheyName) {
    const struct {
        const char* command;
        const char* opened;  // "" when nothing opens
    } cases[] = {
        {"open-luckyspin", "open-luckyspin"},
        {"open-luckyspin-lite", "open-luckyspin-lite"},
        {"open-client-support", "open-client-support"},
        {"open-tickets", "open-tickets"},
        {"open-tickets-now", ""},
        {"open-in-browser/0/https%3A%2F%2Felsewhere.example%2Fnews",
         "browser https://elsewhere.example/news"},
        {"open-in-browser/1/javascript%3Aalert(1)", ""},
        {"open-in-browser/1/%2Fjust%2Fa%2Fpath", ""},
        {"open-in-browser/1", ""},
        {"unknown", ""},
    };
    for (const auto& c : cases) {
        windows.web.clear();
        EXPECT_TRUE(manager.webCommands().onBannerEvent(nullptr, c.command));
        const std::string opened = windows.web.empty() ? "" : windows.web.back();
        EXPECT_EQ(opened, c.opened) << c.command;
    }
    // The session's parameters go only to the room's own https pages.
    Zevaz::scl::IBanner::setRoomHosts({"room.example"});
    for (const char* address :
         {"https%3A%2F%2Froom.example%2Fnews", "http%3A%2F%2Froom.example%2Fnews",
          "https%3A%2F%2Fother.example%2Fnews"}) {
        windows.web.clear();
        manager.webCommands().onBannerEvent(nullptr, CStringUtf8("open-in-browser/0/") + address);
        ASSERT_EQ(windows.web.size(), 1u) << address;
        const bool withParameters = windows.web[0].find("auth=") != std::string::npos;
        EXPECT_EQ(withParameters, std::string(address).rfind("https%3A%2F%2Froom", 0) == 0)
            << windows.web[0];
    }
    Zevaz::scl::IBanner::setRoomHosts({});
    windows.web.clear();

    manager.webCommands().onBannerEvent(nullptr, "open_confirmation?amount=5&x=a b#frag");
    ASSERT_EQ(windows.web.size(), 1u);
    EXPECT_EQ(windows.web[0].rfind("/cash-out-confirmation ", 0), 0u) << windows.web[0];
    EXPECT_NE(windows.web[0].find("&amount=5&x=a%20b%23frag"), std::string::npos) << windows.web[0];
}

TEST_F(AppTablesTest, NamedLayoutsAreSavedAppliedAndListedPerPlayer) {
    using Zevaz::scl::CPosition;
    const CPosition places[] = {{10, 20, 640, 450}, {660, 20, 640, 450}, {10, 480, 640, 450}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        manager.openTableWindow(addTable(80 + i), 0, false, 255, nullptr, nullptr, false);
        windows.table(i)->setFrameRect(places[i]);
    }
    manager.layouts().saveTablesLayout("evening");
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmNamed);
    EXPECT_EQ(manager.layouts().layoutRects().size(), 3u);
    // Names that would not stay one part of the stored key are refused.
    for (const char* refused : {"", "CurrentLayout", "a/b", "a\\b"}) {
        manager.layouts().saveTablesLayout(refused);
        EXPECT_EQ(manager.layouts().layoutName(), "evening") << refused;
    }
    EXPECT_EQ(manager.layouts().tablesLayoutNames(),
              (std::vector<kel::base::CStringUtf8>{"evening"}));

    // Moved away and applied again: every window is back on its place.
    for (std::uint32_t i = 0; i < 3; ++i)
        windows.table(i)->setFrameRect(CPosition(300, 300, 500, 400));
    manager.layouts().checkTablesLayout(nullptr);
    EXPECT_EQ(manager.layouts().layoutMode(), Zevaz::cc::tlmNone);
    manager.layouts().applyTablesLayout("evening");
    for (std::uint32_t i = 0; i < 3; ++i) {
        const CPosition frame = windows.table(i)->getFrameRect();
        EXPECT_EQ(frame.x, places[i].x) << i;
        EXPECT_EQ(frame.y, places[i].y) << i;
    }
    // With fewer windows than stored places, the rest stay free slots.
    windows.tables.pop_back();
    manager.layouts().applyTablesLayout("evening");
    EXPECT_EQ(manager.layouts().layoutRects().size(), 3u);
}

TEST_F(AppTablesTest, LogoutAsksOnlyWhileSeatedAndClosesTheTables) {
    const char* const names[] = {"Orion", "Vega", "Lyra"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        CTableInfo table = addTable(90 + i);
        table.name = names[i];
        manager.dataModel()->tablesStore().applyTableInfo(table);
        manager.openTableWindow(table, 0, false, 255, nullptr, nullptr, false);
    }
    globalStrings().bundle.set("confirmation-message.logout.seated-table", "At %1: leave?");
    globalStrings().bundle.set("confirmation-message.logout.seated-tables", "At %1: %2. Leave?");
    windows.table(0)->seated = true;
    EXPECT_FALSE(manager.session().logout(nullptr, true));  // asked, and the player stays
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0], "At Orion: leave?");
    EXPECT_EQ(manager.tableWindows().collectTableWindows({}).size(), 3u);

    // Two seats and a tournament under way without its table: all three are named, the open
    // table without a seat and a tournament still registering are not.
    windows.table(1)->seated = true;
    auto& store = manager.dataModel()->tournamentsStore();
    const std::uint32_t me = manager.dataModel()->currentPlayerId();
    for (const auto& [id, state, name] :
         {std::tuple<std::uint32_t, char, const char*>{7, 'R', "Night Cup"},
          {8, 'G', "Morning Cup"}}) {
        Zevaz::CTournamentInfoEx t;
        t.id = id;
        t.state = state;
        t.name = name;
        t.playerRegistered = true;
        store.applyTournamentDetails(t);
    }
    store.setRegisteredTournaments(me, {7, 8});
    EXPECT_FALSE(manager.session().logout(nullptr, true));
    ASSERT_EQ(windows.boxes.size(), 2u);
    EXPECT_EQ(windows.boxes[1], "At 3: Orion, Vega, Night Cup. Leave?");
    EXPECT_EQ(manager.tableWindows().collectTableWindows({}).size(), 3u);
    store.setRegisteredTournaments(me, {});
    windows.table(0)->seated = false;
    windows.table(1)->seated = false;
    windows.boxes.clear();
    EXPECT_TRUE(manager.session().logout(nullptr, true));  // not seated: not asked
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_TRUE(manager.tableWindows().collectTableWindows({}).empty());
    EXPECT_FALSE(manager.session().logout(nullptr, true));  // one logout at a time
}

std::unique_ptr<CNotification> sitDown(std::uint32_t table, std::uint32_t entry) {
    auto n = std::make_unique<CNotification>(Zevaz::cdm::ntTournamentSitDown, table);
    n->setUintParam(entry);
    return n;
}

TEST_F(AppTablesTest, ATournamentSitDownMovesTheEntryKeepingPlaceAndAutoActions) {
    addTable(100, 700);
    addTable(101, 700);
    manager.onNotification(sitDown(100, 0).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    StandInTableWindow* first = windows.table(0);
    first->setFrameRect(Zevaz::scl::CPosition(50, 60, 640, 450));
    first->autoActionStates = {{"/chkautopostblinds", true}};

    // Moved to another table: the new window takes the old one's place and settings, and the
    // old window closes, leaving the table as usual.
    manager.onNotification(sitDown(101, 0).get());
    ASSERT_EQ(windows.tables.size(), 2u);
    StandInTableWindow* second = windows.table(1);
    EXPECT_EQ(second->getFrameRect().x, 50);
    EXPECT_EQ(second->getFrameRect().y, 60);
    EXPECT_EQ(second->autoActionStates, first->autoActionStates);
    EXPECT_FALSE(first->preventLeave);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("100_e", false), nullptr);
    EXPECT_EQ(manager.tournaments().tournamentTables().at(700).at(0), std::make_pair(101u, false));
}

// The first window of a spin tournament is told so before it shows the prize reel; the window
// of any other tournament, and the window an entry moves to, are not.
TEST_F(AppTablesTest, OnlyTheFirstWindowOfASpinTournamentIsOpenedForSpin) {
    Zevaz::CTournamentInfoEx spin;
    spin.id = 760;
    spin.prizeDistribution = 'P';
    spin.spinTotalPrizeAmount = 9000;
    manager.dataModel()->tournamentsStore().applyTournamentDetails(spin);
    addTable(160, 760);
    addTable(161, 760);
    addTable(162, 761);
    manager.onNotification(sitDown(160, 0).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_TRUE(windows.table(0)->openedForSpin);
    EXPECT_EQ(windows.table(0)->calls, (std::vector<std::string>{"spin 9000"}));

    manager.onNotification(sitDown(161, 0).get());  // moved on within the tournament
    ASSERT_EQ(windows.tables.size(), 2u);
    EXPECT_FALSE(windows.table(1)->openedForSpin);
    manager.onNotification(sitDown(162, 0).get());  // a tournament without the spin prizes
    ASSERT_EQ(windows.tables.size(), 3u);
    EXPECT_FALSE(windows.table(2)->openedForSpin);
}

// What the manager follows for the player's tables belongs to one run: a stop forgets it.
TEST_F(AppTablesTest, AStopForgetsTheTablesAndEntriesItFollowed) {
    addTable(110, 710);
    manager.onNotification(sitDown(110, 0).get());
    addTable(111, 711);
    auto& found = manager.dataModel()->playerTables();
    found.addRequest(79);
    found.fillResult(79, 12345, {{111, 0}});
    manager.setPendingFindTablesRequest(79);
    manager.onNotification(std::make_unique<CNotification>(50, 79u).get());
    ASSERT_FALSE(manager.tournaments().tournamentTables().empty());
    ASSERT_FALSE(manager.tournaments().tournamentEntries().empty());

    windows.closeAll();
    manager.stopApp();
    EXPECT_TRUE(manager.tournaments().tournamentTables().empty());
    EXPECT_TRUE(manager.tournaments().tournamentEntries().empty());
    EXPECT_TRUE(manager.pendingSeats().empty());
    EXPECT_EQ(manager.pendingFindTablesRequest(), 0u);
}

TEST_F(AppTablesTest, ASitDownAfterADisconnectionRegainsTheSeatAndKeepsTheOldTable) {
    addTable(150, 730);
    addTable(151, 730);
    manager.onNotification(sitDown(150, 0).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    // The last state of the new table shows the player's seat as disconnected for a while.
    Zevaz::CClientGameStateBase state(9);
    state.gameId = 900;
    state.tableId = 151;
    state.seatAt(4).id = manager.dataModel()->currentPlayerId();
    state.seatAt(4).flags = 1u << 8;
    manager.dataModel()->gamesStore().appendGameState({}, state);
    manager.dataModel()->tablesStore().addGameKey(151, 900, 0);
    manager.onNotification(sitDown(151, 0).get());
    // The reconnection goes to the table's server (none in this room); the old window goes
    // without leaving the table the seat was regained at.
    EXPECT_TRUE(windows.table(0)->preventLeave);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("150_e", false), nullptr);
}

TEST_F(AppTablesTest, AReEntryAtTheSameTableKeepsTheWindowUnderItsNewKey) {
    Zevaz::CTournamentInfoEx tournament;
    tournament.id = 710;
    tournament.tournamentFlags = 1u << 21;  // re-entry
    tournament.reEntryTimeLimit = 600;
    manager.dataModel()->tournamentsStore().applyTournamentDetails(tournament);
    const CTableInfo table = addTable(110, 710, Zevaz::table_flags::kFastFold);
    manager.onNotification(sitDown(110, 0).get());
    ASSERT_EQ(windows.tables.size(), 1u);
    ASSERT_NE(manager.appDialogs().findZevazDialog("110_e_0", false), nullptr);
    manager.onNotification(sitDown(110, 1).get());
    EXPECT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(windows.table(0)->calls.back(), "switchEntry 1");
    EXPECT_EQ(manager.appDialogs().findZevazDialog("110_e_0", false), nullptr);
    EXPECT_EQ(manager.appDialogs().findZevazDialog("110_e_1", false), windows.table(0));
}

TEST_F(AppTablesTest, AReplayOpensOnceAndLoadsEachHand) {
    const CTableInfo table = addTable(120);
    manager.openReplay(table, 0, 0);  // no game: refused with the box
    EXPECT_EQ(windows.boxes.size(), 1u);
    EXPECT_TRUE(windows.tables.empty());
    ASSERT_NE(manager.openReplay(table, 0, 5), nullptr);
    ASSERT_NE(manager.openReplay(table, 0, 6), nullptr);
    ASSERT_EQ(windows.tables.size(), 1u);
    EXPECT_EQ(windows.table(0)->getDialogType(), "120_p_e");
    EXPECT_EQ(windows.table(0)->calls, (std::vector<std::string>{"loadHand 5", "loadHand 6"}));
    // A replay window is no playing table.
    EXPECT_EQ(manager.tableWindows().countGameWindows(true), 0);
}

// A hand's replay opens beside the table it was played at, not over it: also while the tables
// are tiled, which places no replay.
TEST_F(AppTablesTest, AReplayOpensBesideItsTable) {
    for (const bool tiled : {false, true}) {
        SCOPED_TRACE(tiled);
        const CTableInfo table = addTable(tiled ? 123 : 122);
        manager.layouts().setLayoutAreaSource(
            [] { return Zevaz::scl::CPosition(0, 0, 1600, 1000); });
        if (tiled)
            manager.layouts().tileTables();
        ASSERT_NE(manager.openTableWindow(table, 0, false, 255, nullptr, nullptr, false), nullptr);
        StandInTableWindow* live = windows.tables.back().get();
        ASSERT_NE(manager.openReplay(table, 0, 7), nullptr);
        StandInTableWindow* replay = windows.tables.back().get();
        ASSERT_NE(replay, live);
        const Zevaz::scl::CPosition a = live->getFrameRect();
        const Zevaz::scl::CPosition b = replay->getFrameRect();
        EXPECT_GE(std::abs(a.x - b.x) + std::abs(a.y - b.y), 40)
            << a.x << "," << a.y << " / " << b.x << "," << b.y;
        windows.closeAll();
    }
}

// The data model announces a stored replay by its game id, with the table id as its tag.
TEST_F(AppTablesTest, AStoredReplayOpensItsWindowUnrotated) {
    addTable(121);
    auto ready = std::make_unique<CNotification>(80, 77);
    ready->setTag("121");
    manager.dataModel()->postNotification(std::move(ready));
    ASSERT_TRUE(vztest::processUntil([&] { return windows.tables.size() == 1; }));
    EXPECT_EQ(windows.table(0)->getDialogType(), "121_p_e");
    EXPECT_EQ(windows.table(0)->calls, (std::vector<std::string>{"loadHand 77", "rotation 0"}));
}

// The avatar downloader reports a picture the server no longer has: only the player's own
// avatar's is dropped from the store. Pictures go by avatar id, so the picture numbered like the
// player's id is another avatar's and stays.
TEST_F(AppTablesTest, TheOwnPictureGoneFromTheServerLeavesTheStore) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const std::uint32_t playerId = model.currentPlayerId();
    ASSERT_NE(playerId, 0u);
    const std::uint32_t own = playerId + 40;
    Zevaz::cdm::CUserDetails details = model.account().details();
    details.avatar = own;
    model.account().setDetails(details);
    const auto picture = [&](std::uint32_t id) {
        return QString::fromUtf8(manager.appDataFolderPath().c_str()) + "avatars/" +
               QString::number(id % 1000) + "/" + QString::number(id) + ".png";
    };
    for (const std::uint32_t id : {own, playerId}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(picture(id)).path()));
        QFile file(picture(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    model.postNotification(std::make_unique<CNotification>(59, playerId));
    model.postNotification(std::make_unique<CNotification>(59, own));
    ASSERT_TRUE(vztest::processUntil([&] { return !QFile::exists(picture(own)); }));
    EXPECT_TRUE(QFile::exists(picture(playerId)));
}

// The sound pages save the player's adjustments and announce them with kind 76.
TEST_F(AppTablesTest, SoundAdjustmentsAreReReadWhenAnnounced) {
    Zevaz::cc::CustomSoundSetting* error =
        Zevaz::cc::CSoundProvider::instance().findCustomSetting(1);
    ASSERT_NE(error, nullptr);
    error->volume = 35;
    error->save();
    error->volume = 100;
    manager.dataModel()->postNotification(std::make_unique<CNotification>(76));
    EXPECT_TRUE(vztest::processUntil([&] {
        const auto* reread = Zevaz::cc::CSoundProvider::instance().findCustomSetting(1);
        return reread && reread->volume == 35;
    }));
    Zevaz::cc::resetSoundSettings();
    Zevaz::cc::CSoundProvider::instance().loadCustomSettings();
}

TEST_F(AppTablesTest, TheTablesFoundAtLoginOpenWithinTheLimit) {
    addTable(130);
    addTable(131);
    addTable(132, 720);
    manager.tableWindows().setLocalTableLimit(1);
    auto& found = manager.dataModel()->playerTables();
    found.addRequest(77);
    found.fillResult(77, 12345, {{130, 0}, {131, 0}, {132, 0}, {132, 1}});
    manager.setPendingFindTablesRequest(77);
    auto answer = std::make_unique<CNotification>(50, 77u);
    manager.onNotification(answer.get());
    // The first cash table opens (subscribed; the server's go-to brings its window), the
    // second is over the limit; the tournament table waits for its tournament's record.
    EXPECT_TRUE(subscribed(130));
    EXPECT_FALSE(subscribed(131));
    EXPECT_FALSE(subscribed(132));
    // An answer to another request changes nothing.
    auto other = std::make_unique<CNotification>(50, 78u);
    manager.onNotification(other.get());

    // The tournament's record arrives while it runs: its tables open, then are forgotten.
    Zevaz::CTournamentInfoEx tournament;
    tournament.id = 720;
    tournament.state = 'R';
    manager.dataModel()->tournamentsStore().applyTournamentDetails(tournament);
    manager.tableWindows().setLocalTableLimit(10);
    auto updated = std::make_unique<CNotification>(Zevaz::cdm::ntTournamentUpdated, 720u);
    manager.onNotification(updated.get());
    EXPECT_TRUE(subscribed(132));
    EXPECT_EQ(windows.lobbiesOpened, (std::vector<std::uint32_t>{720}));
    windows.lobbiesOpened.clear();
    manager.onNotification(updated.get());
    EXPECT_TRUE(windows.lobbiesOpened.empty());
}

TEST_F(AppTablesTest, EachCasinoGameHasOneWindow) {
    Zevaz::gui::IZevazDialog* first = manager.openCasinoGame("7", "https://games.example/7", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.openCasinoGame("7", "https://games.example/7", false), first);
    EXPECT_NE(manager.openCasinoGame("8", "https://games.example/8", false), first);
    EXPECT_EQ(windows.casinoWindows.size(), 2u);
    EXPECT_EQ(manager.tableWindows().countGameWindows(false), 2);
    EXPECT_EQ(manager.tableWindows().countGameWindows(true), 0);
}

// A window that fails to build gives the wait cursor back: it would otherwise stay for the
// rest of the run.
TEST_F(AppTablesTest, AWindowThatFailsToBuildGivesTheCursorBack) {
    // An address an earlier test opened keeps its own wait cursor for a while.
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
    windows.failToCreate = true;
    EXPECT_THROW(manager.openCasinoGame("7", "https://games.example/7", false), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    CTableInfo table = addTable(200);
    table.GT = 'H';
    EXPECT_THROW(manager.openReplay(table, 0, 5), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_THROW(manager.openTableWindow(addTable(201), 0, false, 255, nullptr, nullptr, false),
                 std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    windows.failToCreate = false;
}

// A tournament's table opened while the player works in the lobby, or in a dialog over it,
// goes behind the lobby, which stays active, unless it is asked to the front (the seating at
// a sit-and-go); opened while another table is active, it is simply shown.
TEST_F(AppTablesTest, ATournamentTableOpensBehindTheBusyLobby) {
    Zevaz::gui::IZevazDialog* lobbyWindow =
        manager.openTableWindow(addTable(210), 0, false, 255, nullptr, nullptr, false);
    ASSERT_NE(lobbyWindow, nullptr);
    QWidget* const lobbyWidget = Zevaz::gui::toForm(lobbyWindow)->formWindow()->qtWidget();
    ASSERT_NE(lobbyWidget, nullptr);
    manager.appDialogs().setMainLobby(lobbyWindow);
    QDialog overLobby(lobbyWidget);
    overLobby.show();
    overLobby.activateWindow();
    ASSERT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == &overLobby; }, 5000));
    manager.openTableWindow(addTable(211, 900), 0, false, 255, nullptr, nullptr, false);
    EXPECT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == lobbyWidget; }, 5000));
    overLobby.hide();

    // From another table the new one comes forward as usual.
    Zevaz::gui::IZevazDialog* other =
        manager.openTableWindow(addTable(212), 0, false, 255, nullptr, nullptr, false);
    QWidget* const otherWidget = Zevaz::gui::toForm(other)->formWindow()->qtWidget();
    otherWidget->activateWindow();
    ASSERT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == otherWidget; }, 5000));
    Zevaz::gui::IZevazDialog* third =
        manager.openTableWindow(addTable(213, 900), 0, false, 255, nullptr, nullptr, false);
    QWidget* const thirdWidget = Zevaz::gui::toForm(third)->formWindow()->qtWidget();
    EXPECT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == thirdWidget; }, 5000));

    // The table the tournament seats him at is asked to the front: it comes there, over the
    // busy lobby, and is the active window.
    overLobby.show();
    overLobby.activateWindow();
    ASSERT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == &overLobby; }, 5000));
    Zevaz::gui::IZevazDialog* seated =
        manager.openTableWindow(addTable(214, 901), 0, true, 255, nullptr, nullptr, false);
    ASSERT_NE(seated, nullptr);
    QWidget* const seatedWidget = Zevaz::gui::toForm(seated)->formWindow()->qtWidget();
    EXPECT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == seatedWidget; }, 5000));
    overLobby.hide();
    manager.appDialogs().setMainLobby(nullptr);
}

// Every notification kind 67 that reaches a window of its own.
class ClosedWindowsListener : public Zevaz::cc::IQueuedNotificationSink {
public:
    void onNotification(const CNotification* n) override {
        if (n->kind() == Zevaz::cc::ntTableWindowClosed)
            closed.push_back(std::to_string(n->objectId()) + "/" + std::to_string(n->uintParam()) +
                             "/" + n->param("isReplay").c_str());
    }
    std::uint32_t handlerFlags() override { return 0; }
    std::vector<std::string> closed;
};

TEST_F(AppTablesTest, AClosedTableOrReplayWindowIsAnnounced) {
    ClosedWindowsListener listener;
    Zevaz::cc::CNotificationSink sink(manager.dataModel(), manager.notificationPump(), false);
    sink.attach(&listener);
    manager.openTableWindow(addTable(140), 0, false, 255, nullptr, nullptr, false);
    manager.openReplay(addTable(141), 0, 9);
    ASSERT_EQ(windows.tables.size(), 2u);
    windows.closeAll();
    ASSERT_TRUE(vztest::processUntil([&] { return listener.closed.size() == 2; }));
    std::sort(listener.closed.begin(), listener.closed.end());
    EXPECT_EQ(listener.closed, (std::vector<std::string>{"140/0/", "141/0/1"}));
    sink.detach();
}

// Answers to the manager's table and tournament requests that other windows made: a
// subscription the server refuses, or the player's own whose answer could not be read, closes
// its empty window, saying why in the log; one lost with its connection or left unanswered is
// no refusal and leaves the window to subscribe again, as does the client's own answered
// unreadably each time it was asked; an accepted entry or withdrawal asks for the tournament's
// information again.
TEST_F(AppTablesTest, RefusedSubscriptionsCloseTheirWindowAndEntriesRefreshTheTournament) {
    struct Case {
        std::uint32_t table;
        std::int32_t code;
        const char* clientMade;  // the failure's marker, or none for the room's own answer
        bool askedByPlayer;
        bool closes;
    };
    const Case cases[] = {
        {170, 3, nullptr, false, true},
        {171, 0, nullptr, false, false},
        {172, 1, Zevaz::cdm::kResponseConnectionLost, true, false},
        {173, 1, Zevaz::cdm::kResponseTimedOut, true, false},
        {174, 1, Zevaz::cdm::kResponseAnswerUnreadable, true, true},
        {175, 1, Zevaz::cdm::kResponseAnswerUnreadable, false, false},
    };
    std::vector<CStringUtf8> keysOf;
    for (const Case& c : cases) {
        manager.openTableWindow(addTable(c.table), 0, false, 255, nullptr, nullptr, false);
        keysOf.push_back(windows.table(windows.tables.size() - 1)->getDialogType());
    }
    ASSERT_EQ(windows.tables.size(), std::size(cases));
    const auto answer = [&](std::unique_ptr<CMessage> request, std::int32_t code,
                            const char* clientMade = nullptr, bool askedByPlayer = false) {
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::resultCode, code);
        CNotification n(Zevaz::cdm::ntResponse);
        n.setRequest(std::move(request));
        n.setReply(std::move(result));
        if (clientMade)
            n.setIntParamNamed(clientMade, 1);
        if (askedByPlayer)
            n.setIntParamNamed(Zevaz::cdm::kResponseAskedByPlayer, 1);
        manager.onNotification(&n);
    };
    for (const Case& c : cases) {
        auto select = CTestRoom::make(mtSelectTable);
        select->set(keys::SelectTable::tableId, c.table);
        select->set(keys::SelectTable::playerEntryIdx, 0u);
        answer(std::move(select), c.code, c.clientMade, c.askedByPlayer);
    }
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.appDialogs().findZevazDialog(keysOf[0], false) == nullptr; }));
    vztest::settle();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(manager.appDialogs().findZevazDialog(keysOf[i], false) == nullptr,
                  cases[i].closes)
            << cases[i].table;
    EXPECT_EQ(windows.table(0)->closeReason, "the room refused its subscription");
    EXPECT_EQ(windows.table(4)->closeReason, "the answer to its subscription could not be read");

    auto registration = CTestRoom::make(keys::RegisterInTournament::tournamentId.typeId);
    registration->set(keys::RegisterInTournament::tournamentId, 88u);
    answer(std::move(registration), 0);
    auto withdrawal = CTestRoom::make(keys::UnregisterInTournament::tournamentId.typeId);
    withdrawal->set(keys::UnregisterInTournament::tournamentId, 89u);
    answer(std::move(withdrawal), 0);
    auto refused = CTestRoom::make(keys::RegisterInTournament::tournamentId.typeId);
    refused->set(keys::RegisterInTournament::tournamentId, 90u);
    answer(std::move(refused), 5);
    std::vector<std::uint32_t> asked;
    ASSERT_TRUE(lobby.waitFor([&] {
        asked.clear();
        for (const auto& received : lobby.received())
            if (received.message->typeId() == keys::GetLobbyTournamentInfo::tournamentId.typeId)
                asked.push_back(received.message->get(keys::GetLobbyTournamentInfo::tournamentId));
        return asked.size() >= 2;
    }));
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{88, 89}));
}

// The answers to the player's registrations and withdrawal were lost (unreadable, unanswered):
// the room may have taken them. The manager asks the room once for his tournaments and tells
// what it holds, never a failure the room did not make; a refusal in the room's words reads
// nothing back (its box is the requester's).
TEST_F(AppTablesTest, ARegistrationWhoseAnswerWasLostIsReadBackAndToldAsTheRoomHoldsIt) {
    vztest::CScopedGlobalStrings strings;
    globalStrings().load(kel::base::CStringUtf8(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) +
                         "/strings.txt");
    lobby.setHandler(keys::GetPlayerTournaments::playerId.typeId,
                     [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                         auto reply = CTestRoom::make(keys::PlayerTournaments::playerId.typeId);
                         reply->set(keys::PlayerTournaments::srcMsgId, request.id());
                         reply->set(keys::PlayerTournaments::playerId,
                                    request.get(keys::GetPlayerTournaments::playerId));
                         reply->holder(keys::PlayerTournaments::tournaments).add(88);
                         reply->holder(keys::PlayerTournaments::tournaments).add(92);
                         room.send(session, *reply);
                     });
    const auto asked = [&] {
        std::size_t count = 0;
        for (const auto& received : lobby.received())
            count += received.message->typeId() == keys::GetPlayerTournaments::playerId.typeId;
        return count;
    };
    // The login's own ask is out and answered first.
    ASSERT_TRUE(vztest::processUntil([&] { return asked() >= 1; }));
    vztest::settle();
    const std::size_t before = asked();
    const auto lost = [&](int type, std::uint32_t tournament, const char* how, std::int32_t code) {
        auto request = CTestRoom::make(type);
        request->uintHolder("tournamentId").set(tournament);
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::resultCode, code);
        CNotification n(Zevaz::cdm::ntResponse);
        n.setRequest(std::move(request));
        n.setReply(std::move(result));
        n.setIntParamNamed(Zevaz::cdm::kResponseAskedByPlayer, 1);
        if (how)
            n.setIntParamNamed(how, 1);
        manager.onNotification(&n);
    };
    const int registers = keys::RegisterInTournament::tournamentId.typeId;
    const int unregisters = keys::UnregisterInTournament::tournamentId.typeId;
    lost(registers, 88, Zevaz::cdm::kResponseAnswerUnreadable, 1);
    lost(registers, 90, Zevaz::cdm::kResponseTimedOut, 1);
    lost(unregisters, 91, Zevaz::cdm::kResponseAnswerUnreadable, 1);
    lost(unregisters, 92, Zevaz::cdm::kResponseAnswerUnreadable, 1);
    lost(registers, 93, nullptr, 5);  // the room's refusal
    ASSERT_TRUE(vztest::processUntil([&] { return windows.boxes.size() >= 4; }));
    vztest::settle();
    using Zevaz::cc::translateWithArgs;
    EXPECT_EQ(
        windows.boxes,
        (std::vector<std::string>{
            translateWithArgs("info-message.tournament-registration-read-back", {88u}).c_str(),
            translateWithArgs("error-message.tournament-registration-not-taken", {90u}).c_str(),
            translateWithArgs("info-message.tournament-unregistration-read-back", {91u}).c_str(),
            translateWithArgs("error-message.tournament-unregistration-not-taken", {92u})
                .c_str()}));
    EXPECT_EQ(windows.boxes.front(), "You are registered in 88.");
    EXPECT_EQ(asked(), before + 1) << "one read-back for the answers lost together";
}

// As its windows' sink host the manager names a window's Qt object, so that a handler that
// closes the window ends the delivery; the manager itself is no window.
TEST_F(AppTablesTest, TheSinkHostNamesAReceiversWindow) {
    manager.openTableWindow(addTable(150), 0, false, 255, nullptr, nullptr, false);
    ASSERT_EQ(windows.tables.size(), 1u);
    auto* const window = static_cast<Zevaz::gui::IZevazDialog*>(windows.table(0));
    ASSERT_NE(window->windowObject(), nullptr);
    EXPECT_EQ(manager.appDialogs().windowObject(window), window->windowObject());
    EXPECT_EQ(manager.appDialogs().windowObject(
                  static_cast<Zevaz::cc::IQueuedNotificationSink*>(&manager)),
              nullptr);
}

// A club tournament's entry is paid through the club kept for it; any other through none.
// The gate before sending hears the window that asked.
TEST_F(AppTablesTest, ARegistrationPaysThroughTheTournamentsClub) {
    const std::uint32_t me = manager.dataModel()->account().playerId();
    manager.openTableWindow(addTable(160), 0, false, 255, nullptr, nullptr, false);
    ASSERT_EQ(windows.tables.size(), 1u);
    Zevaz::gui::IZevazDialog* const asking = windows.table(0);
    struct Row {
        std::uint32_t tournament;
        std::uint32_t club;  // the tournament's club, 0 for none
        std::uint32_t kept;  // the paying club kept for it, 0 for none
        std::uint32_t paid;
    };
    const Row rows[] = {
        {720, 0, 0, 0},    // no club
        {721, 5, 12, 12},  // a club tournament with a paying club kept
        {722, 5, 0, 0},    // a club tournament without one
        {723, 0, 14, 0},   // a club kept for a tournament of no club
    };
    for (const Row& row : rows) {
        Zevaz::CTournamentInfoEx tournament;
        tournament.id = row.tournament;
        tournament.club = row.club;
        manager.dataModel()->tournamentsStore().applyTournamentDetails(tournament);
        if (row.kept != 0)
            manager.dataModel()->clubs().setTournamentPaymentClub(row.tournament, row.kept);
        manager.tournaments().registerInTournament(row.tournament, me, asking);
    }
    const auto sent = lobby.waitForType(keys::RegisterInTournament::tournamentId.typeId, 4);
    ASSERT_EQ(sent.size(), 4u);
    std::map<std::uint32_t, std::uint32_t> clubs;
    for (const auto& received : sent)
        clubs[received.message->get(keys::RegisterInTournament::tournamentId)] =
            received.message->get(keys::RegisterInTournament::paymentClubId);
    std::map<std::uint32_t, std::uint32_t> expected;
    for (const Row& row : rows)
        expected[row.tournament] = row.paid;
    EXPECT_EQ(clubs, expected);
    EXPECT_EQ(windows.registrationParents,
              std::vector<Zevaz::gui::IZevazDialog*>(std::size(rows), asking));
}

// The data model announces a seat the player took: the seat's muck and run-it-twice choices,
// as the table window keeps them, go to the table's game server; a rummy table has none.
TEST_F(AppTablesTest, ATakenSeatSendsTheWindowsMuckAndRunItTwiceChoices) {
    CTestRoom game;
    game.setHandler(Zevaz::cdm::mtLogin,
                    [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                        auto accepted = CTestRoom::make(Zevaz::cdm::mtResult);
                        accepted->set(keys::Result::srcMsgId, login.id());
                        accepted->set(keys::Result::resultCode, 2);
                        room.send(session, *accepted);
                    });
    const Zevaz::cdm::CServerAddress address{"127.0.0.1", static_cast<std::uint32_t>(game.port())};
    Zevaz::CServerInfo server;
    server.id = 9;
    server.host = address.host;
    server.port = address.port;
    manager.dataModel()->serverInfos().update(server, "game", address);
    CTableInfo table;
    table.tableId = 170;
    table.gameServerId = server.id;
    table.seats = 9;
    manager.dataModel()->tablesStore().applyTableInfo(table);
    Zevaz::cdm::CServerRef held(
        manager.dataModel()->serverManager().getOrCreateServerByAddress(address, 0, true, false));
    ASSERT_TRUE(vztest::processUntil([&] { return held.server()->isLoggedIn(); }));
    manager.openTableWindow(table, 0, false, 255, nullptr, nullptr, false);
    ASSERT_EQ(windows.tables.size(), 1u);
    StandInTableWindow& window = *windows.table(0);

    // The manager hears the data model on the GUI thread: the wait runs its events.
    const auto commandsSent = [&](std::size_t count) {
        const int type = keys::PlayerCommand::command.typeId;
        EXPECT_TRUE(vztest::processUntil([&] {
            const std::vector<int> types = game.receivedTypes();
            return static_cast<std::size_t>(std::count(types.begin(), types.end(), type)) >= count;
        }));
        std::vector<std::int32_t> commands;
        for (const auto& received : game.waitForType(type, count)) {
            EXPECT_EQ(received.message->get(keys::PlayerCommand::tableId), 170u);
            EXPECT_EQ(received.message->get(keys::PlayerCommand::playerEntryIdx), 0u);
            commands.push_back(received.message->get(keys::PlayerCommand::command));
        }
        game.clearReceived();
        return commands;
    };
    const auto seatTaken = [&] {
        auto seated = std::make_unique<CNotification>(51, 170u);
        seated->setUintParam(0);
        seated->setIntParam(4);
        return seated;
    };
    struct Row {
        bool muck;
        bool twice;
        std::vector<std::int32_t> commands;
    };
    for (const Row& row : {Row{true, false, {12, 3, 18}}, Row{false, true, {13, 4, 17}}}) {
        window.setMuckLosingHand(row.muck);
        window.setRunItTwice(row.twice);
        manager.dataModel()->postNotification(seatTaken());
        EXPECT_EQ(commandsSent(3), row.commands);
    }

    // A rummy window: nothing; the command sent after it is the first to arrive.
    window.rummy = true;
    manager.onNotification(seatTaken().get());
    manager.dataModel()->tableRequests().requestPlayerGameCommand(170, 0, 99, nullptr);
    EXPECT_EQ(commandsSent(1), std::vector<std::int32_t>{99});
    held.release();
}

// The data model announces changed players of a tournament: a start waiting for that
// tournament is asked about once, when the player holds an entry; other tournaments ask
// nothing.
TEST_F(AppTablesTest, AWaitingTournamentStartIsAskedWhenItsPlayersChange) {
    const std::uint32_t me = manager.dataModel()->currentPlayerId();
    ASSERT_NE(me, 0u);
    for (const auto& [id, name] : {std::pair{730u, "Sunday"}, std::pair{732u, "Monday"}}) {
        Zevaz::CTournamentInfoEx tournament;
        tournament.id = id;
        tournament.name = name;
        manager.dataModel()->tournamentsStore().applyTournamentDetails(tournament);
        Zevaz::CPlayerInTournamentInfo entry;
        entry.id = me;
        entry.tournamentId = id;
        entry.nick = "alice";
        manager.dataModel()->tournamentsStore().setPlayers(id, {entry});
        manager.tournaments().queueTournamentStart(tournament);
    }
    const char* const question = "confirmation-message.tournament.play-registered";
    globalStrings().bundle.set(question, "Play %1?");
    for (const std::uint32_t id : {731u, 730u, 730u, 732u})
        manager.dataModel()->postNotification(std::make_unique<CNotification>(54, id));
    // Delivered in order: once the last is asked, the others have been heard.
    EXPECT_TRUE(vztest::processUntil([&] { return windows.boxes.size() >= 2; }));
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"Play Sunday?", "Play Monday?"}));
    globalStrings().bundle.remove(question);
}

// Hears the lobby's filter changes.
class FilterChangesListener : public Zevaz::cc::IQueuedNotificationSink {
public:
    void onNotification(const CNotification* n) override {
        if (n->kind() >= 63 && n->kind() <= 65)
            kinds.push_back(n->kind());
    }
    std::uint32_t handlerFlags() override { return 0; }
    std::vector<int> kinds;
};

Zevaz::CCurrencyInfo currency(std::uint32_t id, char letter, std::uint32_t flags) {
    Zevaz::CCurrencyInfo info;
    info.id = id;
    info.moneyType = letter;
    info.flags = flags;
    return info;
}

// The offered currencies changed: the lobby filters leave the letters no longer offered for
// their kind of game, for the store's defaults, and the lobby hears of it.
TEST_F(AppTablesTest, ChangedCurrenciesMoveTheLobbyFiltersOffLettersGone) {
    using Zevaz::CCurrencyInfo;
    FilterChangesListener listener;
    Zevaz::cc::CNotificationSink sink(manager.dataModel(), manager.notificationPump(), false);
    sink.attach(&listener);
    Zevaz::cdm::CCurrenciesStore& currencies = manager.dataModel()->currencies();
    currencies.applyCurrency(currency(1, 'R',
                                      CCurrencyInfo::kActive | CCurrencyInfo::kDefault |
                                          CCurrencyInfo::kAllowTableCreation |
                                          CCurrencyInfo::kAllowTournamentCreation));
    currencies.applyCurrency(
        currency(2, 'T', CCurrencyInfo::kActive | CCurrencyInfo::kAllowTournamentCreation));
    manager.onNotification(std::make_unique<CNotification>(Zevaz::cdm::ntCurrenciesUpdate).get());
    EXPECT_EQ(
        windows.filterMoneyTypes,
        std::vector<std::string>{"fallback R R, offered R/tables R/tournaments T/tournaments"});
    ASSERT_TRUE(vztest::processUntil([&] { return listener.kinds.size() == 3; }));
    EXPECT_EQ(listener.kinds, (std::vector<int>{63, 64, 65}));
    sink.detach();
}

// The first account update of a login gives the player's currency to the lobby filters of
// the games it may be played at; later updates leave the player's own choice alone.
TEST(AppManagerCurrency, TheFirstAccountUpdateGivesTheLobbyFiltersThePlayersCurrency) {
    using Zevaz::CCurrencyInfo;
    CTestRoom lobby;
    vztest::configureAtClientVersion(lobby);
    lobby.setHandler(Zevaz::cdm::mtLogin,
                     [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                         vztest::acceptLogin(room, session, login, "", 0, 7);
                     });
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    manager.dataModel()->currencies().applyCurrency(
        currency(7, 'R', CCurrencyInfo::kActive | CCurrencyInfo::kAllowTableCreation));
    FilterChangesListener listener;
    Zevaz::cc::CNotificationSink sink(manager.dataModel(), manager.notificationPump(), false);
    sink.attach(&listener);
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    EXPECT_EQ(windows.filterMoneyTypes, std::vector<std::string>{"R tables"});
    ASSERT_TRUE(vztest::processUntil([&] { return listener.kinds.size() == 3; }));
    EXPECT_EQ(listener.kinds, (std::vector<int>{63, 64, 65}));
    manager.onNotification(std::make_unique<CNotification>(Zevaz::cdm::ntAccountUpdated).get());
    EXPECT_EQ(windows.filterMoneyTypes.size(), 1u);
    sink.detach();
    windows.closeAll();
    manager.stopApp();
}

TEST(WebCommands, PiecesAreTrimmedAndEmptyOnesDropped) {
    EXPECT_EQ(
        Zevaz::cc::webCommandPieces("alert/ Hello%2Fthere //caption/question"),
        (std::vector<kel::base::CStringUtf8>{"alert", "Hello%2Fthere", "caption", "question"}));
    EXPECT_TRUE(Zevaz::cc::webCommandPieces("//").empty());
}

TEST_F(AppTablesTest, ASpinTournamentsPossiblePoolsAreKeptForItsPrizeReel) {
    const auto pools = [](std::uint32_t tournament, std::vector<long long> amounts) {
        auto message = CTestRoom::make(384);
        message->set(keys::SpinTournamentExtendedInfo::tournamentId, tournament);
        for (long long amount : amounts)
            message->holder(keys::SpinTournamentExtendedInfo::allPossiblePrizePools).add(amount);
        return message;
    };
    EXPECT_TRUE(manager.spinPrizePools().spinPrizePools(70).empty());
    lobby.push(*pools(70, {2000, 5000, 100000}));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.spinPrizePools().spinPrizePools(70).size() == 3; }));
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(70),
              (std::vector<std::int64_t>{2000, 5000, 100000}));
    // A later list replaces the earlier one; another tournament keeps its own.
    lobby.push(*pools(71, {1}));
    lobby.push(*pools(70, {4000}));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.spinPrizePools().spinPrizePools(70).size() == 1; }));
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(70), (std::vector<std::int64_t>{4000}));
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(71), (std::vector<std::int64_t>{1}));

    // The lists go with their tournament's close.
    auto closed = CTestRoom::make(keys::TournamentClosed::info.typeId);
    Zevaz::CTournamentInfoEx info;
    info.id = 70;
    info.state = 'D';
    closed->set(keys::TournamentClosed::info, info);
    lobby.push(*closed);
    ASSERT_TRUE(
        vztest::processUntil([&] { return manager.spinPrizePools().spinPrizePools(70).empty(); }));
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(71), (std::vector<std::int64_t>{1}));

    // Tournaments the lobby never closes are bounded: the oldest list goes first.
    const std::uint32_t kKept = Zevaz::cc::CSpinPrizePools::kPrizePoolsKept;
    for (std::uint32_t id = 1000; id < 1000 + kKept; ++id)
        lobby.push(*pools(id, {7}));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.spinPrizePools().spinPrizePools(1000 + kKept - 1).size() == 1; }));
    EXPECT_TRUE(manager.spinPrizePools().spinPrizePools(71).empty()) << "the oldest list went";
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(1000), (std::vector<std::int64_t>{7}));
    // A list that arrives again is no new tournament: nothing else goes.
    lobby.push(*pools(1000, {8}));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.spinPrizePools().spinPrizePools(1000).front() == 8; }));
    EXPECT_EQ(manager.spinPrizePools().spinPrizePools(1001), (std::vector<std::int64_t>{7}));
}

}  // namespace
