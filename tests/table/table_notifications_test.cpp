// The table window's notification dispatcher: the game server's drop and return with the
// table's subscription (against test rooms), the room's table events of the window's table and
// entry, and the table's closing.

#include <QLabel>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/history/GameHistory.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/TableInfo.h"
#include "services/settings/AppSettings.h"
#include "table/window/TableBinding.h"
#include "table/window/TableNotifications.h"
#include "table/window/TablePlayParts.h"
#include "table/window/TableSidePanels.h"
#include "tests/support/LogCapture.h"
#include "tests/table/poker_actions_fixture.h"
#include "tests/table/table_window_fixture.h"
#include "tests/table/table_window_room_fixture.h"

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, TheGameServersDropShowsTheTipAndItsReturnSelectsTheTableAgain) {
    openWindow();
    EXPECT_FALSE(window->hasInfoTip());
    game.clearReceived();
    game.dropConnections();
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->tableNotifications().isDisconnected(); }));
    EXPECT_TRUE(window->hasInfoTip());
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    ASSERT_TRUE(gameReceived(mtSelectTable));
    EXPECT_FALSE(window->tableNotifications().isDisconnected());
    EXPECT_FALSE(window->hasInfoTip());
    EXPECT_EQ(game.waitForType(mtSelectTable)[0].message->get(keys::SelectTable::tableId), kTable);
}

// The words of the table's notice while it is away, or nothing.
QString tipShown(QWidget* table) {
    for (QLabel* label : table->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains("Reconnecting"))
            return label->text();
    return {};
}

// A room that accepts each reconnect and then says nothing: the table stays away with its
// notice, not shown connected, and after a few such attempts says that the room does not
// answer. Once the room answers the greeting again the table is subscribed and the notice goes.
TEST_F(TableWindowRoomTest, ARoomThatAcceptsAndStaysSilentIsToldAsNotAnswering) {
    openWindow();
    window->qtWidget()->show();
    game.removeHandler(cdm::mtClientVersion);
    game.dropConnections();
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->tableNotifications().isDisconnected(); }));
    EXPECT_EQ(tipShown(window->qtWidget()), "Connection lost. Reconnecting...");
    game.clearReceived();
    for (int attempt = 1; attempt <= cdm::kUnansweredAttemptsToTell; ++attempt) {
        SCOPED_TRACE(attempt);
        const int handshakes = game.handshakes();
        clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
        ASSERT_TRUE(game.waitFor([&] { return game.handshakes() == handshakes + 1; }));
        ASSERT_TRUE(vztest::processUntil([&] { return gameRef.server()->isReady(); }));
        vztest::settle();
        EXPECT_TRUE(window->tableNotifications().isDisconnected());
        EXPECT_TRUE(window->hasInfoTip());
        game.dropConnections();
        // Its loss is stamped before the clock moves on to the next attempt.
        ASSERT_TRUE(vztest::processUntil([&] {
            return model->serverInfos().findByAddress(roomAddress(game)).connectionState ==
                   kel::base::net::kSocketClosed;
        }));
    }
    ASSERT_TRUE(vztest::processUntil([&] {
        return tipShown(window->qtWidget()) == "The room does not answer. Reconnecting...";
    }));
    EXPECT_TRUE(game.waitForType(mtSelectTable, 1, std::chrono::milliseconds(1)).empty());
    game.answerWith(cdm::mtClientVersion, cdm::mtResult);
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    ASSERT_TRUE(gameReceived(mtSelectTable));
    EXPECT_TRUE(vztest::processUntil([&] { return !window->hasInfoTip(); }));
    EXPECT_FALSE(window->tableNotifications().isDisconnected());
}

// At a tournament table the room forgets the tournament's subscription with the connection:
// its return subscribes the tournament again, and asks for the player's entry, beside the table.
TEST_F(TableWindowRoomTest, TheGameServersReturnSubscribesATournamentTableAgain) {
    constexpr std::uint32_t kTour = 56;
    CTournamentInfoEx tournament;
    tournament.id = kTour;
    tournament.state = 'R';
    tournament.gameServerId = kServerId;
    model->tournamentsStore().applyTournamentDetails(tournament);
    CTableInfo table = model->tablesStore().getTableInfo(kTable);
    table.tour = kTour;
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(kTable);
    ASSERT_EQ(permanent.tour, kTour);
    openWindow();
    game.dropConnections();
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->tableNotifications().isDisconnected(); }));
    game.clearReceived();
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    ASSERT_TRUE(gameReceived(mtSelectTable));
    const int subscribe = keys::SubscribeTournament::tournamentId.typeId;
    const int status = keys::PlayerInTournamentStatusRequest::tournamentId.typeId;
    ASSERT_TRUE(gameReceived(subscribe));
    ASSERT_TRUE(gameReceived(status));
    EXPECT_EQ(game.waitForType(subscribe)[0].message->get(keys::SubscribeTournament::tournamentId),
              kTour);
    EXPECT_EQ(game.waitForType(status)[0].message->get(
                  keys::PlayerInTournamentStatusRequest::tournamentId),
              kTour);
    EXPECT_FALSE(window->tableNotifications().isDisconnected());
}

// The game server's logins and table selections, each selection marked with whether its session
// had logged in: a seated player's table selected on a session that has not is a watcher's.
class CSelectionWatch {
public:
    explicit CSelectionWatch(CTestRoom& game)
        : m_logins(game, cdm::mtLogin,
                   [this](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                       {
                           std::lock_guard<std::mutex> guard(m_lock);
                           m_loggedIn.insert(session);
                       }
                       vztest::acceptLogin(room, session, login);
                   }),
          m_selects(game, mtSelectTable,
                    [this](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                        {
                            std::lock_guard<std::mutex> guard(m_lock);
                            m_selected.push_back(m_loggedIn.count(session) != 0);
                        }
                        auto result = CTestRoom::make(cdm::mtResult);
                        result->set(keys::Result::srcMsgId, request.id());
                        room.send(session, *result);
                    }) {}

    std::vector<bool> selections() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_selected;
    }

private:
    mutable std::mutex m_lock;
    std::set<CTestRoom::Session> m_loggedIn;
    std::vector<bool> m_selected;
    const vztest::CScopedHandler m_logins;
    const vztest::CScopedHandler m_selects;
};

// A seated player's table at his turn while the room goes away, the lobby and the game server
// both, and comes back.
class TableRoomAwayTest : public TableWindowRoomTest {
protected:
    void SetUp() override {
        TableWindowRoomTest::SetUp();
        // Over the fixture's own answers.
        watch = std::make_unique<CSelectionWatch>(game);
        // The account button, which names the player, shows where an account panel can open.
        forms::CTableDialogCommon::setAccountPanelFactory(
            [](forms::CTableDialogCommon&) -> gui::IZevazPanel* { return nullptr; });
        logIn();
        openWindow();
        window->setClock([this] { return windowMs; });
        ASSERT_TRUE(window->sidePanels().accountButton().window().isCreated());
        window->sidePanels().updateAccountButton();
        name = window->sidePanels().accountButton().window().text().c_str();
        ASSERT_EQ(name.find("Log"), std::string::npos) << name;
        // His turn, his clock running on a steady clock of the test's.
        window->gameData()->steadyNow = [this] { return now; };
        auto turn = std::make_shared<CClientGameState>(6);
        turn->tableId = kTable;
        turn->gameId = 2;
        turn->gameType = 'H';
        turn->tableState = 1;
        turn->secPerMove = 20;
        turn->secRemains = 20;
        turn->seats[0].id = model->currentPlayerId();
        turn->seats[0].flags = 0x2;
        turn->clientIdx = 0;
        turn->activeIdx = 0;
        turn->availableActions = {1, 2};
        model->tablesStore().addGameKey(kTable, turn->gameId, 0);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->drawingState = turn;
        window->walk().onDrawingGameStateChanged(false);
        now += std::chrono::seconds(3);
        window->gameData()->updateTimeLeft();
    }
    void TearDown() override {
        TableWindowRoomTest::TearDown();
        forms::CTableDialogCommon::setAccountPanelFactory(nullptr);
    }

    void roomAway() {
        lobby.dropConnections();
        ASSERT_TRUE(vztest::processUntil([&] { return model->currentPlayerId() == 0; }));
        game.dropConnections();
        ASSERT_TRUE(
            vztest::processUntil([&] { return window->tableNotifications().isDisconnected(); }));
    }
    void roomBack() { clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1); }
    std::string accountText() const {
        return window->sidePanels().accountButton().window().text().c_str();
    }

    std::unique_ptr<CSelectionWatch> watch;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    std::int64_t windowMs = 1000;
    std::string name;
};

// The table says so, keeps his seat, his name and his clock where they were, and comes back to
// the table as him, subscribing only once he is logged in again.
TEST_F(TableRoomAwayTest, TheSeatNameAndClockStayAndTheTableReturnsAsThePlayer) {
    const int left = window->gameData()->timeLeftMs;
    ASSERT_GT(left, 0);
    ASSERT_LT(left, window->gameData()->timeTotalMs);

    roomAway();
    EXPECT_TRUE(window->hasInfoTip());
    EXPECT_TRUE(window->isClientSeated());
    EXPECT_EQ(accountText(), name);
    now += std::chrono::seconds(5);
    window->gameData()->updateTimeLeft();
    // A step still to draw keeps the clock and the seat, and offers nothing to act on.
    window->walk().onDrawingGameStateChanged(false);
    EXPECT_EQ(window->gameData()->timeLeftMs, left);
    EXPECT_TRUE(window->isClientSeated());
    EXPECT_TRUE(window->gameData()->drawingState->availableActions.empty());

    roomBack();
    ASSERT_TRUE(vztest::processUntil([&] { return !watch->selections().empty(); }));
    EXPECT_NE(model->currentPlayerId(), 0u);
    EXPECT_EQ(watch->selections(), std::vector<bool>{true});
    EXPECT_FALSE(window->tableNotifications().awaitsLoginToSubscribe());
    EXPECT_FALSE(window->hasInfoTip());
    EXPECT_TRUE(window->isClientSeated());
    EXPECT_EQ(accountText(), name);
}

// A login that does not come back holds the table a while only: then it follows the room as
// it answers, and the button offers the login.
TEST_F(TableRoomAwayTest, WithoutTheLoginTheTableSubscribesAfterAWhile) {
    const vztest::CScopedHandler unanswered(lobby, cdm::mtLogin,
                                            [](CTestRoom&, CTestRoom::Session, const CMessage&) {});
    roomAway();
    roomBack();
    ASSERT_TRUE(vztest::processUntil([&] {
        return gameRef.server()->isConnected() &&
               window->tableNotifications().awaitsLoginToSubscribe();
    }));
    windowMs += forms::CTableDialogCommon::kLoginAwaitMs - 1;
    EXPECT_FALSE(vztest::processUntil([&] { return !watch->selections().empty(); },
                                      std::chrono::milliseconds(1500)));
    EXPECT_TRUE(window->hasInfoTip());
    EXPECT_EQ(accountText(), name);

    windowMs += 1;
    ASSERT_TRUE(vztest::processUntil([&] { return !watch->selections().empty(); }));
    EXPECT_EQ(watch->selections(), std::vector<bool>{false});
    EXPECT_FALSE(window->tableNotifications().awaitsLoginToSubscribe());
    EXPECT_FALSE(window->hasInfoTip());
    EXPECT_EQ(model->currentPlayerId(), 0u);
    EXPECT_EQ(accountText(), "Log in");
}

// The return of a player seated when the connection went reads the room's first state: a seat
// the room no longer gives him (it restarted, or dropped it meanwhile) is told at the table,
// once, and his balance is asked anew; a seat kept, or a later state without him, tells nothing.
// A second loss before the room answered still counts him seated when the first went.
TEST_F(TableRoomAwayTest, AReturnWithoutTheSeatTellsThePlayerOnce) {
    const std::string lost = window->getString("info-message.table.seat-lost").c_str();
    ASSERT_EQ(lost.rfind("Your seat was lost", 0), 0u) << lost;
    const auto seatLostBoxes = [&] {
        int count = 0;
        for (QMessageBox* box : vztest::openMessageBoxes())
            count += box->text().toStdString() == lost ? 1 : 0;
        return count;
    };
    const auto balanceRequests = [&] {
        constexpr int kGetBalance = 37;
        const std::vector<int> types = lobby.receivedTypes();
        return static_cast<std::size_t>(std::count(types.begin(), types.end(), kGetBalance));
    };
    std::uint64_t gameId = 10;
    const auto roomDeals = [&](std::uint32_t clientIdx) {
        CClientGameState state(6);
        state.tableId = kTable;
        state.gameId = ++gameId;
        state.gameType = 'H';
        if (clientIdx != kNoSeat) {
            state.seats[clientIdx].id = model->currentPlayerId();
            state.seats[clientIdx].flags = 0x2;
        }
        state.clientIdx = clientIdx;
        auto message = CTestRoom::make(keys::GameState::gameState.typeId);
        message->set(keys::GameState::gameState, state);
        game.push(*message);
        ASSERT_TRUE(vztest::processUntil([&] {
            CClientGameState latest(6);
            return window->gameData()->copyLatestState(latest) && latest.gameId == gameId;
        }));
        vztest::settle();
    };
    const auto comeBack = [&] {
        roomBack();
        ASSERT_TRUE(vztest::processUntil([&] {
            return !window->tableNotifications().isDisconnected() && model->currentPlayerId() != 0;
        }));
    };
    struct Case {
        const char* name;
        bool twice;           // lost again before the room's first state
        std::uint32_t first;  // the seat in the room's first state after the return
        int boxesAfterFirst;
    };
    const Case cases[] = {{"seat kept", false, 0, 0},
                          {"seat lost after two losses", true, kNoSeat, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window->isClientSeated());
        roomAway();
        comeBack();
        if (c.twice) {
            roomAway();
            comeBack();
        }
        const std::size_t balancesBefore = balanceRequests();
        roomDeals(c.first);
        EXPECT_EQ(seatLostBoxes(), c.boxesAfterFirst);
        if (c.boxesAfterFirst != 0)
            EXPECT_TRUE(lobby.waitFor([&] { return balanceRequests() > balancesBefore; }));
        // Told once: the next state without him says nothing more.
        roomDeals(kNoSeat);
        EXPECT_EQ(seatLostBoxes(), c.boxesAfterFirst);
        for (QMessageBox* box : vztest::openMessageBoxes())
            box->close();
        // Seated again for the next case.
        roomDeals(0);
    }
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindow {

// The window goes, and says why in the log.
TEST_F(TableWindowTest, AServerDownClosesTheWindowOnce) {
    auto window = open(cashTable(84));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    vztest::LogCapture log;
    auto notice = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notice->setReply(cdm::newMessage(89));  // ServerDown
    window->onNotification(notice.get());
    vztest::settle();
    EXPECT_FALSE(window->isCreated() && window->isVisible());
    EXPECT_EQ(log.count("Table window closes, table ID = 84, entry 0, code -1: the game server "
                        "goes down (ServerDown)"),
              1)
        << log.captured();
    if (window->isCreated())
        window->destroyWindow();
}

TEST_F(TableWindowTest, TableEventsOfTheWindowsEntry) {
    auto window = open(cashTable(85));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    const auto popupText = [&] {
        CStringUtf8 text;
        window->panelsHost().popupInfo().window().getText(text);
        return std::string(text.c_str());
    };
    // Another entry's events are not this window's.
    window->onNotification(pokertest::tableEventOf(85, 1, 18, "Not mine").get());
    EXPECT_TRUE(window->panelsHost().popupInfo().window().isHidden());
    window->onNotification(pokertest::tableEventOf(85, 0, 18, "Blinds up").get());
    EXPECT_FALSE(window->panelsHost().popupInfo().window().isHidden());
    EXPECT_EQ(popupText(), "Blinds up");
    window->onNotification(pokertest::tableEventOf(85, 1, 1, "").get());
    EXPECT_FALSE(window->tableNotifications().isClosing());
    window->onNotification(pokertest::tableEventOf(85, 0, 21, "").get());
    EXPECT_TRUE(window->tableNotifications().isClosing());
    window->closeChildDialogs();
    window->destroyWindow();
}

TEST_F(TableWindowTest, AnotherTablesMovesDoNotRefreshTheWindow) {
    auto window = open(cashTable(85));
    ASSERT_TRUE(window->isCreated()) << window->error;
    for (const auto& key :
         {cc::makeTableDialogKey(85, 0, false), cc::makeTableDialogKey(86, 0, false)})
        pump->tableWindowOpened(key);
    pump->resume();
    struct Case {
        const char* name;
        std::uint32_t table;
        std::uint32_t entry;
        int refreshes;  // with the plain notification after it, which refreshes once
    };
    const Case cases[] = {
        {"another table", 86, 0, 1}, {"another entry", 85, 1, 1}, {"its own", 85, 0, 2}};
    for (const Case& c : cases) {
        const int before = window->refreshes;
        model->postNotification(pokertest::tableEventOf(c.table, c.entry, 18, "Blinds up"));
        post(cdm::ntReady);
        ASSERT_TRUE(vztest::processUntil([&] { return window->refreshes >= before + 1; }))
            << c.name;
        vztest::settle();
        EXPECT_EQ(window->refreshes - before, c.refreshes) << c.name;
    }
    window->closeChildDialogs();
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace {

using namespace pokertest;

// The table's event boxes wait for the player without holding the window: notifications go on
// while they are open, and the tournament's message offers the re-entry once answered.
TEST_F(PokerActionsTest, TableEventBoxesLeaveTheWindowRunning) {
    open();
    const auto send = [&](std::int32_t type, const char* text) {
        window->onNotification(tableEventOf(m_tableId, 0, type, text).get());
    };
    send(4, "Table message");
    send(7, "");
    send(8, "Tournament message");
    EXPECT_TRUE(window->questions.empty());
    ASSERT_EQ(window->boxes.size(), 3u);
    EXPECT_EQ(window->boxes[0].text, "Table message");
    EXPECT_EQ(window->boxes[1].text,
              window->getString("info-message.tournament.time-ended").c_str());
    EXPECT_EQ(window->boxes[2].text, "Tournament message");
    window->boxes[2].callback(scl::kBoxOk, false);
    vztest::settle();
    EXPECT_TRUE(window->isCreated());
}

// The table closing while the player's tournament result is still to be answered, or still
// waits for the bank-up display, adds no closed-table box over it: the result's box closes the
// window, at a scheduled tournament too. Without a result the closed table is told in a box of
// its own, once.
TEST_F(PokerActionsTest, AClosedTableAddsNoBoxOverTheTournamentResult) {
    enum class Result { None, Shown, Waiting };
    const struct {
        const char* name;
        Result result;
        std::size_t boxes;  // after the table closed
    } cases[] = {
        {"no result", Result::None, 1},
        {"result shown", Result::Shown, 1},
        {"result waits for the bank-up display", Result::Waiting, 0},
    };
    std::uint32_t id = 940;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTournamentInfoEx tournament;
        tournament.id = ++id;
        tournament.TT = 'S';
        tournament.state = 'R';
        model->tournamentsStore().applyTournamentDetails(tournament);
        open(0, 'N', id);
        const auto tableEvent = [&](std::int32_t type, const char* text) {
            window->onNotification(tableEventOf(m_tableId, 0, type, text).get());
        };
        if (c.result == Result::Waiting)
            window->setTimer(forms::CPokerPlayDialog::kBankUpTimer, 60000, false);
        if (c.result != Result::None)
            tableEvent(5, "You finished 2nd");
        ASSERT_EQ(window->boxes.size(), c.result == Result::Shown ? 1u : 0u);
        tableEvent(1, "");
        tableEvent(21, "");
        ASSERT_EQ(window->boxes.size(), c.boxes);
        if (c.boxes != 0)
            EXPECT_EQ(window->boxes.back().text,
                      c.result == Result::Shown
                          ? std::string("You finished 2nd")
                          : std::string(window->getString("info-message.table.closed").c_str()));
        if (c.result == Result::Waiting) {
            window->notices().endBankUpDisplay();
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text, "You finished 2nd");
        }
        window->boxes.back().callback(scl::kBoxOk, false);
        vztest::settle();
        EXPECT_FALSE(window->isCreated());
    }
}

}  // namespace

namespace vztest::tablenotifications {

using kel::base::CStringUtf8;
using namespace Zevaz;

constexpr std::uint32_t kOwnTable = 300;
constexpr std::uint32_t kOwnTour = 30;
constexpr std::uint32_t kOwnEntry = 1;

// A table window and its tournament collaborators as the dispatcher sees them: every handler it
// is handed to is written down, in one list.
class RecordingChat;

class RecordingHost : public ILocalizedTexts,
                      public forms::ITableNotificationsHost,
                      public forms::ITableNoticeScreen,
                      public forms::ITableWindowNotices,
                      public forms::ITableSidePanelNotices,
                      public forms::ITablePlayFlowNotices,
                      public forms::ITableSeatingReplies,
                      public forms::ITableTournamentNotices {
public:
    explicit RecordingHost(std::uint32_t tour) {
        info.tableId = kOwnTable;
        info.tour = tour;
    }

    const void* requester() const override { return this; }
    QObject* windowObject() const override { return window; }
    std::int64_t now() const override { return 0; }
    // Seated from the given read on (never with -1): a message may seat the player.
    bool isClientSeated() const override { return seatedFrom >= 0 && ++m_seatedReads > seatedFrom; }
    std::uint64_t connectNumber() const override { return 0; }
    // The data model addresses a game notice of another entry to that entry's walk.
    bool isOwnGameNotice(const cdm::CNotification& notification) const override {
        return notification.objectId() == kOwnTable && notification.requester() == nullptr;
    }
    bool isOtherTablesEvent(const CMessage& tableEvent) const override {
        const CTableEvent& event = tableEvent.get(keys::TableEvent::event);
        return event.tableId != kOwnTable || event.playerEntryIdx != kOwnEntry;
    }
    CStringUtf8 getString(const CStringUtf8& key) const override { return key; }
    bool hasString(const CStringUtf8&) const override { return true; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }
    CStringUtf8 caption() override { return "caption"; }
    bool tournamentEndPending() const override { return false; }

    void setTimer(int id, int, bool) override { log("setTimer " + std::to_string(id)); }
    void killTimer(int id) override { log("killTimer " + std::to_string(id)); }
    bool hasTimer(int) const override { return false; }
    void showDisconnectedOverlay(const CStringUtf8&) override { log("overlay"); }
    void hideDisconnectedOverlay() override { log("hideOverlay"); }
    void leaveForegroundQueue() override { log("leaveQueue"); }
    void bringToForeground() override { log("foreground"); }
    void showBox(bool warning, const CStringUtf8& text, const CStringUtf8&,
                 std::function<void()>) override {
        log(std::string(warning ? "warning " : "info ") + text.c_str());
    }
    void showBountyBox(const CStringUtf8& text, const char*) override {
        log(std::string("bounty ") + text.c_str());
    }
    void showPopupInfo(const CStringUtf8& text) override {
        log(std::string("popup ") + text.c_str());
    }
    void playTableSound(int sound) override { log("sound " + std::to_string(sound)); }
    void closeChildDialogs() override { log("closeChildren"); }
    void closeWindow(const char*) override {
        log("close");
        delete window;  // the window goes with its Qt object
    }
    void refresh() override { ++refreshes; }

    void showWelcome(const cdm::CNotification&) override { log("welcome"); }
    void stepOn() override { log("stepOn"); }
    void openBuyInDialog(const forms::CSitDownBuyInRange&) override { log("buyIn"); }
    void onPlayReply(const CMessage&) override { log("playReply"); }
    void onSitDownRefused(const CMessage&) override { log("sitDownRefused"); }
    void onRequestFailed(const CMessage&, const CMessage&, bool) override { log("requestFailed"); }
    void onReplyLost(const CMessage& request) override {
        log("replyLost " + std::to_string(request.typeId()));
    }
    void updateStakesTexts() override { log("stakes"); }
    void reclaimHeldSeat() override { log("reclaim"); }
    void onGameNew() override { log("gameNew"); }
    void onGameNewRound() override { log("newRound"); }
    void onActionsChanged() override { log("actions"); }
    void onGameDealStarted() override { log("deal"); }
    void onGameShowDownStarted() override { log("showDown"); }
    void onGameShowResultsStarted() override { log("results"); }
    void updateAccountButton() override { log("account"); }
    void updateAwayState() override { log("away"); }
    void onPlayerNoteChanged(std::uint32_t) override { log("note"); }
    void onLobbyStateUpdated() override { log("lobbyState"); }
    void onCustomTableText(const cdm::CNotification&) override { log("customText"); }
    void onLobbyCustomText(const cdm::CNotification&) override { log("lobbyText"); }
    void onTournamentLevelChanged() override { log("level"); }
    void onRebuyResult(const cdm::CNotification&) override { log("rebuy"); }
    void onEntryStatusUpdated() override { log("entryStatus"); }
    void onTournamentCommandResult(const cdm::CNotification&, bool done) override {
        log(done ? "commandDone" : "commandFailed");
    }
    void onTournamentFinishedEvent(const CStringUtf8&) override { log("finished"); }
    void onTournamentOut(const CStringUtf8&) override { log("out"); }
    void offerReentry() override { log("reentry"); }
    void stopRealMoneyReminder() override { log("stopReminder"); }

    forms::CTableNotifications::Reach reach() {
        return {binding, *this, play, *this, *this, *this, *this, *this, *this, *this};
    }
    std::string calls() const { return m_calls; }
    CTableInfoPermanent info;
    // A table without a model or game data, bound to the own entry.
    std::uint32_t entry = kOwnEntry;
    bool replay = false;
    std::unique_ptr<gui::CGameDataHelperBase> noGameData;
    std::unique_ptr<gui::CTableGraphicsDataBase> noGraphics;
    std::unique_ptr<gui::CTableGraphicsSceneBase> noScene;
    gui::CTableBinding binding{{}, info, entry, replay, noGameData, noGraphics, noScene};
    // The poker window's chat, where a case gives it one.
    forms::CTablePlayParts play;
    void setChat(RecordingChat& chat);
    QPointer<QObject> window = new QObject;
    int seatedFrom = -1;
    int refreshes = 0;

private:
    mutable int m_seatedReads = 0;
    void log(const std::string& call) { m_calls += (m_calls.empty() ? "" : ",") + call; }
    std::string m_calls;
};

// The poker window's chat as the dispatcher hands it the room's news.
class RecordingChat : public forms::ITableChat, public forms::ITableChatInput {
public:
    void clearTableChat() override { calls += calls.empty() ? "clearChat" : ",clearChat"; }
    void focusInput() override { calls += calls.empty() ? "focus" : ",focus"; }
    void refreshInput() override {}
    void refillChatWindow() override { calls += calls.empty() ? "refill" : ",refill"; }
    std::string calls;
};

void RecordingHost::setChat(RecordingChat& chat) {
    play.chat = &chat;
    play.chatInput = &chat;
}

// A notification whose kind, object, requester and content each case chooses.
struct Notice {
    std::int32_t kind;
    std::uint32_t objectId = 0;
    bool otherEntry = false;  // addressed to another entry's walk
};

// Each kind reaches its handler only when it is about the window's table, tournament or entry.
TEST(TableNotificationsTest, EachKindReachesItsHandlerForTheWindowsTableTournamentOrEntry) {
    const struct {
        const char* name;
        std::uint32_t tour;
        Notice notice;
        const char* calls;
    } cases[] = {
        {"game updated, cash table", 0, {cdm::ntGameUpdated, kOwnTable}, "reclaim,stepOn"},
        {"game updated, tournament table",
         kOwnTour,
         {cdm::ntGameUpdated, kOwnTable},
         "stakes,reclaim,stepOn"},
        {"another table's game updated", 0, {cdm::ntGameUpdated, kOwnTable + 1}, ""},
        {"new game", 0, {cdm::ntGameNew, kOwnTable}, "gameNew"},
        {"another entry's new game", 0, {cdm::ntGameNew, kOwnTable, true}, ""},
        {"new round", 0, {cdm::ntGameNewRound, kOwnTable}, "newRound"},
        {"actions changed", 0, {cdm::ntGameActionsChanged, kOwnTable}, "actions"},
        {"another entry's actions", 0, {cdm::ntGameActionsChanged, kOwnTable, true}, ""},
        {"deal", 0, {cdm::ntGameDealStarted, kOwnTable}, "deal"},
        {"show down", 0, {cdm::ntGameShowDownStarted, kOwnTable}, "showDown"},
        {"results", 0, {cdm::ntGameShowResultsStarted, kOwnTable}, "results"},
        {"level of the table's tournament",
         kOwnTour,
         {cdm::ntTournamentLevelUpdate, kOwnTour},
         "level"},
        {"level of another tournament", kOwnTour, {cdm::ntTournamentLevelUpdate, kOwnTour + 1}, ""},
        {"level at a cash table", 0, {cdm::ntTournamentLevelUpdate, 0}, ""},
        {"the table's tournament updated",
         kOwnTour,
         {cdm::ntTournamentUpdated, kOwnTour},
         "stakes"},
        {"another tournament updated", kOwnTour, {cdm::ntTournamentUpdated, kOwnTour + 1}, ""},
        {"a tournament update at a cash table", 0, {cdm::ntTournamentUpdated, 0}, ""},
        {"table custom text", 0, {73, kOwnTable}, "customText"},
        {"another table's custom text", 0, {73, kOwnTable + 1}, ""},
        {"lobby custom text", 0, {72, 0}, "lobbyText"},
        {"player seated", 0, {51, kOwnTable}, "welcome"},
        {"another table drawn", 0, {74, kOwnTable + 1}, "away"},
        {"this table drawn", 0, {74, kOwnTable}, ""},
        {"a table window opened", 0, {66, 0}, "away"},
        {"a table window closed", 0, {67, 0}, "away"},
        {"a player's note", 0, {61, 5}, "note"},
        {"lobby state", 0, {cdm::ntLobbyStateUpdated, 0}, "lobbyState"},
        {"rebuy done", kOwnTour, {cdm::ntTournamentRebuyDone, kOwnTour}, "rebuy"},
        {"rebuy refused", kOwnTour, {cdm::ntTournamentRebuyFailed, kOwnTour}, "rebuy"},
        {"add-on not paid", kOwnTour, {cdm::ntTournamentRebuyNotAllowed, kOwnTour}, "rebuy"},
        {"the entry's status",
         kOwnTour,
         {cdm::ntTournamentEntryStatusUpdated, kOwnTour},
         "entryStatus"},
        {"another tournament's entry status",
         kOwnTour,
         {cdm::ntTournamentEntryStatusUpdated, kOwnTour + 1},
         ""},
        {"an entry status at a cash table", 0, {cdm::ntTournamentEntryStatusUpdated, 0}, ""},
        {"tournament command done",
         kOwnTour,
         {cdm::ntTournamentCommandDone, kOwnTour},
         "commandDone"},
        {"tournament command refused",
         kOwnTour,
         {cdm::ntTournamentCommandFailed, kOwnTour},
         "commandFailed"},
        {"another tournament's command",
         kOwnTour,
         {cdm::ntTournamentCommandDone, kOwnTour + 1},
         ""},
    };
    const int otherWalk = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host(c.tour);
        forms::CTableNotifications notifications(host.reach());
        cdm::CNotification notice(c.notice.kind, c.notice.objectId,
                                  c.notice.otherEntry ? &otherWalk : nullptr);
        EXPECT_TRUE(notifications.dispatch(notice));
        EXPECT_EQ(host.calls(), c.calls);
        delete host.window;
    }
}

// A reply to a request of the window reaches its handler; a reply to another requester, or to
// a request the window does not answer, reaches none, and the base handling still follows.
TEST(TableNotificationsTest, RepliesReachTheWindowOnlyForItsOwnRequests) {
    const int someoneElse = 0;
    const struct {
        const char* name;
        bool own;
        std::int32_t request;
        std::int32_t reply;
        const char* calls;
    } cases[] = {
        {"play reply", true, 307, cdm::mtResult, "playReply"},
        {"another requester's play reply", false, 307, cdm::mtResult, ""},
        {"buy-in range", true, 191, 192, "buyIn"},
        {"buy-in range answered otherwise", true, 191, cdm::mtResult, "replyLost 191"},
        {"a request it does not answer", true, 9, cdm::mtResult, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host(0);
        forms::CTableNotifications notifications(host.reach());
        cdm::CNotification notice(cdm::ntResponse,
                                  c.own ? static_cast<const void*>(&host) : &someoneElse);
        notice.setRequest(cdm::newMessage(c.request));
        notice.setReply(cdm::newMessage(c.reply));
        EXPECT_TRUE(notifications.dispatch(notice));
        EXPECT_EQ(host.calls(), c.calls);
        delete host.window;
    }
}

// A request of the window that failed: a reply lost on the way goes to what the request was
// for, a refusal of the room to the refusal handling.
TEST(TableNotificationsTest, AFailedRequestIsLostOrRefusedByHowItFailed) {
    const struct {
        const char* name;
        std::int32_t request;
        const char* how;  // the failure's mark, or null for the room's own refusal
        const char* calls;
    } cases[] = {
        {"sit-down result unreadable", cdm::mtSitDown, cdm::kResponseAnswerUnreadable,
         "replyLost 11"},
        {"sit-down result lost with the connection", cdm::mtSitDown, cdm::kResponseConnectionLost,
         "replyLost 11"},
        {"sit-down refused", cdm::mtSitDown, nullptr, "requestFailed"},
        {"table state unreadable", 14, cdm::kResponseAnswerUnreadable, ""},
        {"table state lost with the connection", 14, cdm::kResponseConnectionLost, ""},
        {"table state refused", 14, nullptr, "requestFailed"},
        {"reservation unreadable", 162, cdm::kResponseAnswerUnreadable, "requestFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host(0);
        forms::CTableNotifications notifications(host.reach());
        cdm::CNotification notice(cdm::ntResponse, static_cast<const void*>(&host));
        notice.setRequest(cdm::newMessage(c.request));
        auto result = cdm::newMessage(cdm::mtResult);
        result->set(keys::Result::resultCode, 1);
        notice.setReply(std::move(result));
        if (c.how)
            notice.setIntParamNamed(c.how, 1);
        notifications.onRequestFailed(notice);
        EXPECT_EQ(host.calls(), c.calls);
        delete host.window;
    }
}

// What each table event of the window's table and entry does, in its order; another entry's
// events, and the types that mean nothing to the window, do nothing.
TEST(TableNotificationsTest, TableEventsOfTheWindowsEntry) {
    const struct {
        std::int32_t type;
        std::uint32_t entry;
        const char* calls;
    } cases[] = {
        {2, kOwnEntry, "sound 6"},
        {10, kOwnEntry, "sound 6"},
        {3, kOwnEntry, "sound 7"},
        {11, kOwnEntry, "sound 7"},
        {12, kOwnEntry, "sound 7"},
        {20, kOwnEntry, "sound 7"},
        {4, kOwnEntry, "foreground,info text"},
        {5, kOwnEntry, "finished"},
        {6, kOwnEntry, "out"},
        {7, kOwnEntry,
         "stakes,closeChildren,foreground,warning info-message.tournament.time-ended"},
        {8, kOwnEntry, "stakes,closeChildren,foreground,info text"},
        {16, kOwnEntry, "foreground,bounty text"},
        {17, kOwnEntry, "sound 11,popup text"},
        {18, kOwnEntry, "popup text"},
        {19, kOwnEntry, "popup text"},
        {1, kOwnEntry, "stopReminder,setTimer 10080,warning info-message.table.closed"},
        {21, kOwnEntry, "stopReminder,setTimer 10080,warning info-message.table.closed"},
        {9, kOwnEntry, ""},
        {13, kOwnEntry, ""},
        {14, kOwnEntry, ""},
        {15, kOwnEntry, ""},
        {99, kOwnEntry, ""},
        {1, kOwnEntry + 1, ""},
        {18, kOwnEntry + 1, ""},
    };
    cc::CAppSettings().setBool("BountyMsgBox", false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " for entry " + std::to_string(c.entry));
        RecordingHost host(0);
        forms::CTableNotifications notifications(host.reach());
        EXPECT_TRUE(
            notifications.dispatch(*pokertest::tableEventOf(kOwnTable, c.entry, c.type, "text")));
        EXPECT_EQ(host.calls(), c.calls);
        const bool closes = c.entry == kOwnEntry && (c.type == 1 || c.type == 21);
        EXPECT_EQ(notifications.isClosing(), closes);
        delete host.window;
    }
}

// Once the table closed, a second close event, the room's TableClosed and its ServerDown show
// nothing more; a ServerDown before it closes the window, and the dispatch tells that the window
// went.
TEST(TableNotificationsTest, AClosingWindowHearsNoMoreClosings) {
    const auto closed = [] {
        auto message = cdm::newMessage(62);
        message->set(keys::TableClosed::tableId, kOwnTable);
        auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
        notification->setReply(std::move(message));
        return notification;
    };
    const auto serverDown = [] {
        auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
        notification->setReply(cdm::newMessage(89));
        return notification;
    };
    RecordingHost host(0);
    forms::CTableNotifications notifications(host.reach());
    EXPECT_TRUE(notifications.dispatch(*closed()));
    EXPECT_EQ(host.calls(), "stopReminder,setTimer 10080,warning info-message.table.closed");
    EXPECT_TRUE(notifications.dispatch(*pokertest::tableEventOf(kOwnTable, kOwnEntry, 21, "text")));
    EXPECT_TRUE(notifications.dispatch(*closed()));
    EXPECT_TRUE(notifications.dispatch(*serverDown()));
    EXPECT_EQ(host.calls(),
              "stopReminder,setTimer 10080,warning info-message.table.closed,stopReminder");
    delete host.window;

    RecordingHost open(0);
    forms::CTableNotifications openNotifications(open.reach());
    EXPECT_FALSE(openNotifications.dispatch(*serverDown()));
    EXPECT_EQ(open.calls(), "close");
}

// The room's own messages that concern the window: the entry sent (back) to this table empties
// the chat of where it sat and takes the connection's notice away; a club's participation news
// of this club table refreshes the window; another table's, entry's or club's do nothing.
TEST(TableNotificationsTest, TheRoomsMessagesOfTheWindowsTableEntryAndClub) {
    constexpr std::uint32_t kClub = 7;
    const auto goToTable = [](std::uint32_t table, std::uint32_t entry) {
        auto message = cdm::newMessage(keys::GoToTable::info.typeId);
        CTableInfo info;
        info.tableId = table;
        message->set(keys::GoToTable::info, info);
        message->set(keys::GoToTable::playerEntryIdx, entry);
        return message;
    };
    const auto participation = [](std::uint32_t club, std::uint32_t table) {
        namespace k = keys::clubTableParticipationRequestNotify;
        auto message = cdm::newMessage(k::clubId.typeId);
        message->set(k::clubId, club);
        message->set(k::tableId, table);
        return message;
    };
    const struct {
        const char* name;
        std::unique_ptr<CMessage> message;
        std::uint32_t club;  // of the window's table
        bool withChat;
        const char* calls;
        const char* chatCalls;
        int refreshes;
    } cases[] = {
        {"sent to this table", goToTable(kOwnTable, kOwnEntry), 0, true, "hideOverlay", "clearChat",
         0},
        {"sent to this table, no chat", goToTable(kOwnTable, kOwnEntry), 0, false, "hideOverlay",
         "", 0},
        {"another entry sent here", goToTable(kOwnTable, kOwnEntry + 1), 0, true, "", "", 0},
        {"sent to another table", goToTable(kOwnTable + 1, kOwnEntry), 0, true, "", "", 0},
        {"the club's requests here", participation(kClub, kOwnTable), kClub, true, "", "", 1},
        {"another club's", participation(kClub + 1, kOwnTable), kClub, true, "", "", 0},
        {"the club's requests elsewhere", participation(kClub, kOwnTable + 1), kClub, true, "", "",
         0},
        {"no club's table", participation(0, kOwnTable), 0, true, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host(0);
        host.info.club = c.club;
        RecordingChat chat;
        forms::CTableNotifications notifications(host.reach());
        if (c.withChat)
            host.setChat(chat);
        cdm::CNotification notice(cdm::ntMessage);
        notice.setReply(c.message->clone());
        EXPECT_TRUE(notifications.dispatch(notice));
        EXPECT_EQ(host.calls(), c.calls);
        EXPECT_EQ(chat.calls, c.chatCalls);
        EXPECT_EQ(host.refreshes, c.refreshes);
        delete host.window;
    }
}

// A room message that seats the player hands the chat input the keys (the chat decides whether
// now or on the window's activation); one that finds him seated already, or leaves him
// standing, does not, nor one that closed the window.
TEST(TableNotificationsTest, AMessageThatSeatsThePlayerFocusesTheChatInput) {
    const auto serverDown = [] {
        auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
        notification->setReply(cdm::newMessage(89));
        return notification;
    };
    const struct {
        const char* name;
        int seatedFrom;
        bool closes;
        const char* chatCalls;
    } cases[] = {
        {"seated by the message", 1, false, "focus"},
        {"seated before", 0, false, ""},
        {"still standing", -1, false, ""},
        {"the window closed", 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host(0);
        host.seatedFrom = c.seatedFrom;
        RecordingChat chat;
        forms::CTableNotifications notifications(host.reach());
        host.setChat(chat);
        const bool kept = notifications.dispatch(
            c.closes ? *serverDown() : *pokertest::tableEventOf(kOwnTable, kOwnEntry, 99, "text"));
        EXPECT_EQ(kept, !c.closes);
        EXPECT_EQ(chat.calls, c.chatCalls);
        delete host.window;
    }
}

}  // namespace vztest::tablenotifications
