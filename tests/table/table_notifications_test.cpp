// The table window's notification dispatcher: the game server's drop and return with the
// table's subscription (against test rooms), the room's table events of the window's table and
// entry, and the table's closing.

#include "tests/table/poker_actions_fixture.h"
#include "tests/table/table_window_fixture.h"
#include "tests/table/table_window_room_fixture.h"

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, TheGameServersDropShowsTheTipAndItsReturnSelectsTheTableAgain) {
    openWindow();
    EXPECT_FALSE(window->hasInfoTip());
    game.clearReceived();
    game.dropConnections();
    ASSERT_TRUE(vztest::processUntil([&] { return window->isDisconnected(); }));
    EXPECT_TRUE(window->hasInfoTip());
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    ASSERT_TRUE(gameReceived(mtSelectTable));
    EXPECT_FALSE(window->isDisconnected());
    EXPECT_FALSE(window->hasInfoTip());
    EXPECT_EQ(game.waitForType(mtSelectTable)[0].message->get(keys::SelectTable::tableId), kTable);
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
        ASSERT_TRUE(window->accountButton().window().isCreated());
        window->updateAccountButton();
        name = window->accountButton().window().text().c_str();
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
        turn->seats[0].id = model->loggedInPlayerId();
        turn->seats[0].flags = 0x2;
        turn->clientIdx = 0;
        turn->activeIdx = 0;
        turn->availableActions = {1, 2};
        model->tablesStore().addGameKey(kTable, turn->gameId, 0);
        model->gamesStore().appendGameState({}, *turn);
        window->gameData()->drawingState = turn;
        window->onDrawingGameStateChanged(false);
        now += std::chrono::seconds(3);
        window->gameData()->updateTimeLeft();
    }
    void TearDown() override {
        TableWindowRoomTest::TearDown();
        forms::CTableDialogCommon::setAccountPanelFactory(nullptr);
    }

    void roomAway() {
        lobby.dropConnections();
        ASSERT_TRUE(vztest::processUntil([&] { return model->loggedInPlayerId() == 0; }));
        game.dropConnections();
        ASSERT_TRUE(vztest::processUntil([&] { return window->isDisconnected(); }));
    }
    void roomBack() { clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1); }
    std::string accountText() const { return window->accountButton().window().text().c_str(); }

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
    window->onDrawingGameStateChanged(false);
    EXPECT_EQ(window->gameData()->timeLeftMs, left);
    EXPECT_TRUE(window->isClientSeated());
    EXPECT_TRUE(window->gameData()->drawingState->availableActions.empty());

    roomBack();
    ASSERT_TRUE(vztest::processUntil([&] { return !watch->selections().empty(); }));
    EXPECT_NE(model->loggedInPlayerId(), 0u);
    EXPECT_EQ(watch->selections(), std::vector<bool>{true});
    EXPECT_FALSE(window->awaitsLoginToSubscribe());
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
    ASSERT_TRUE(vztest::processUntil(
        [&] { return gameRef.server()->isConnected() && window->awaitsLoginToSubscribe(); }));
    windowMs += forms::CTableDialogCommon::kLoginAwaitMs - 1;
    EXPECT_FALSE(vztest::processUntil([&] { return !watch->selections().empty(); },
                                      std::chrono::milliseconds(1500)));
    EXPECT_TRUE(window->hasInfoTip());
    EXPECT_EQ(accountText(), name);

    windowMs += 1;
    ASSERT_TRUE(vztest::processUntil([&] { return !watch->selections().empty(); }));
    EXPECT_EQ(watch->selections(), std::vector<bool>{false});
    EXPECT_FALSE(window->awaitsLoginToSubscribe());
    EXPECT_FALSE(window->hasInfoTip());
    EXPECT_EQ(model->loggedInPlayerId(), 0u);
    EXPECT_EQ(accountText(), "Log in");
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindow {

TEST_F(TableWindowTest, AServerDownClosesTheWindowOnce) {
    auto window = open(cashTable(84));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    auto notice = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notice->setReply(cdm::newMessage(89));  // ServerDown
    window->onNotification(notice.get());
    vztest::settle();
    EXPECT_FALSE(window->isCreated() && window->isVisible());
    if (window->isCreated())
        window->destroyWindow();
}

// A TableEvent message of the table for a player entry.
std::unique_ptr<cdm::CNotification> tableEventOf(std::uint32_t tableId, std::uint32_t entry,
                                                 std::int32_t type, const char* text) {
    auto message = cdm::newMessage(cdm::mtTableEvent);
    CTableEvent event;
    event.tableId = tableId;
    event.playerEntryIdx = entry;
    event.eventType = type;
    event.text = text;
    message->recordHolder<CTableEvent>("event").set(event);
    auto notification = std::make_unique<cdm::CNotification>(cdm::ntMessage);
    notification->setReply(std::move(message));
    return notification;
}

TEST_F(TableWindowTest, TableEventsOfTheWindowsEntry) {
    auto window = open(cashTable(85));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->show(true);
    const auto popupText = [&] {
        CStringUtf8 text;
        window->popupInfoStatic().window().getText(text);
        return std::string(text.c_str());
    };
    // Another entry's events are not this window's.
    window->onNotification(tableEventOf(85, 1, 18, "Not mine").get());
    EXPECT_TRUE(window->popupInfoStatic().window().isHidden());
    window->onNotification(tableEventOf(85, 0, 18, "Blinds up").get());
    EXPECT_FALSE(window->popupInfoStatic().window().isHidden());
    EXPECT_EQ(popupText(), "Blinds up");
    window->onNotification(tableEventOf(85, 1, 1, "").get());
    EXPECT_FALSE(window->isClosing());
    window->onNotification(tableEventOf(85, 0, 21, "").get());
    EXPECT_TRUE(window->isClosing());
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
        model->postNotification(tableEventOf(c.table, c.entry, 18, "Blinds up"));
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
        CTableEvent event;
        event.tableId = m_tableId;
        event.playerEntryIdx = 0;
        event.eventType = type;
        event.text = text;
        auto message = cdm::newMessage(cdm::mtTableEvent);
        message->set(keys::TableEvent::event, event);
        cdm::CNotification notice(cdm::ntMessage);
        notice.setReply(std::move(message));
        window->onNotification(&notice);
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
            CTableEvent event;
            event.tableId = m_tableId;
            event.playerEntryIdx = 0;
            event.eventType = type;
            event.text = text;
            auto message = cdm::newMessage(cdm::mtTableEvent);
            message->set(keys::TableEvent::event, event);
            cdm::CNotification notice(cdm::ntMessage);
            notice.setReply(std::move(message));
            window->onNotification(&notice);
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
            window->endBankUpDisplay();
            ASSERT_EQ(window->boxes.size(), 1u);
            EXPECT_EQ(window->boxes[0].text, "You finished 2nd");
        }
        window->boxes.back().callback(scl::kBoxOk, false);
        vztest::settle();
        EXPECT_FALSE(window->isCreated());
    }
}

}  // namespace
