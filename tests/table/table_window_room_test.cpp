// The poker table window over a data model connected to test rooms (a lobby that logs the
// player in, a game server that serves the table): the seating road from a seat click to
// SitDown, a cancelled buy-in giving the seat back, a refused sit-down asking for the range
// again, the game server's drop and return, and the notifications the window dispatches.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <vector>

#include "app/app_test_support.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/events/AnimationEvent.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TournamentInfo.h"
#include "services/notifications/NotificationPump.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsStartup.h"
#include "skins/services/Sounds.h"
#include "table/graphics/SceneItems.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "table/window/TableDialog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/qt/MessageBoxes.h"
#include "tests/table/base_skins.h"

namespace vztest::tablewindowroom {

using namespace Zevaz;
using kel::base::CStringUtf8;
using vztest::CTestRoom;

constexpr std::uint32_t kTable = 100;
constexpr std::uint32_t kServerId = 9;
constexpr std::int64_t kMinBuyIn = 2000;
constexpr int mtSelectTable = 9;
constexpr int mtSitDown = 11;
constexpr int mtReserveSeat = 162;
constexpr int mtUnreserveSeat = 163;
constexpr int mtBuyInRange = 191;
constexpr int mtBuyInRangeReply = 192;

// The window with its buy-in dialog recorded instead of shown (when asked to have one), or
// the real one when realBuyInDialog is set.
class RoomTableDialog : public forms::CTableDialog {
public:
    using forms::CTableDialog::CTableDialog;
    bool hasBuyInDialog = false;
    bool realBuyInDialog = false;
    int buyInDialogs = 0;
    int loginDialogs = 0;
    int reentryQuestions = 0;
    std::vector<std::string> refusals;
    using CTableDialogBase::isPointOnTable;
    using CTableDialogBase::seatAtPoint;
    using forms::CPokerPlayDialog::onMouseRelease;
    using forms::CTableDialog::offerReentry;
    using forms::CTableDialog::onDrawingGameStateChanged;
    using forms::CTableDialog::prepareAnimation;
    using forms::CTableDialogCommon::onMouseMove;
    using forms::CTableDialogCommon::onMousePress;

protected:
    bool showLoginDialog() override {
        ++loginDialogs;
        return true;
    }
    bool openSeatCashDialog(const forms::CSitDownBuyInRange& range) override {
        if (realBuyInDialog)
            return forms::CTableDialog::openSeatCashDialog(range);
        buyInDialogs += hasBuyInDialog ? 1 : 0;
        return hasBuyInDialog;
    }
    void showMoneyRefusal(const CStringUtf8& key) override { refusals.push_back(key.c_str()); }
    void confirmReentry() override { ++reentryQuestions; }
    void showErrorBox(const CStringUtf8&) override {}
};

class TableWindowRoomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    void SetUp() override {
        vztest::serveLobby(lobby);
        game.setHandler(cdm::mtLogin,
                        [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                            vztest::acceptLogin(room, session, login);
                        });
        game.answerWith(mtSelectTable, cdm::mtResult);
        game.answerWith(mtReserveSeat, cdm::mtResult);
        game.answerWith(mtUnreserveSeat, cdm::mtResult);
        game.answerWith(mtSitDown, cdm::mtResult);
        game.setHandler(mtBuyInRange,
                        [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                            auto range = CTestRoom::make(mtBuyInRangeReply);
                            range->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
                            range->set(keys::SitDownBuyInRangeResponse::minAmount, kMinBuyIn);
                            range->set(keys::SitDownBuyInRangeResponse::maxAmount, 10000);
                            room.send(session, *range);
                        });
        cdm::CClientDataModelOptions options;
        options.caCertificate = vztest::testRoomPem("tls_ca.pem");
        options.clock = clock;
        options.timings.passSleep = std::chrono::milliseconds(1);
        options.lobbyAddress = {"127.0.0.1", static_cast<std::uint32_t>(lobby.port())};
        model = std::make_unique<cdm::CClientDataModel>(std::move(options));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        pump->resume();
        model->serverInfos().update(gameServerInfo(), "game",
                                    {"127.0.0.1", static_cast<std::uint32_t>(game.port())});
        CTableInfo table;
        table.tableId = kTable;
        table.gameServerId = kServerId;
        table.name = "Room table";
        table.GT = 'H';
        table.PType = 'N';
        table.seats = 6;
        table.smallBlind = 50;
        table.bigBlind = 100;
        model->tablesStore().applyTableInfo(table);
        gameRef = cdm::CServerRef(model->serverManager().getOrCreateServerByAddress(
            {"127.0.0.1", static_cast<std::uint32_t>(game.port())}, 0, true, false));
        ASSERT_TRUE(vztest::processUntil(
            [&] { return model->isConfigured() && gameRef.server()->isReady(); }));
        permanent = model->tablesStore().getTablePermanentInfo(kTable);
    }

    void TearDown() override {
        if (window) {
            window->closeChildDialogs();
            window->destroyWindow();
            window.reset();
        }
        gameRef.release();
        pump.reset();
        model.reset();
    }

    Zevaz::CServerInfo gameServerInfo() const {
        Zevaz::CServerInfo info;
        info.id = kServerId;
        info.host = "127.0.0.1";
        info.port = static_cast<std::uint32_t>(game.port());
        return info;
    }

    void logIn() {
        model->requestLogin("alice", "secret", "", '_', this);
        ASSERT_TRUE(vztest::processUntil([&] { return model->loggedInPlayerId() != 0; }));
    }

    // The window of the table, made offscreen.
    std::unique_ptr<RoomTableDialog> makeWindow(const CTableInfoPermanent& table) {
        auto made = std::make_unique<RoomTableDialog>(model.get(), pump.get(), nullptr, table);
        made->setDeleteWhenFinished(false);
        made->setOption(gui::goAnimation, false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        return made;
    }

    void openWindow() {
        window = makeWindow(permanent);
        ASSERT_TRUE(window->isCreated());
        // The table's first state: six free seats.
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = kTable;
        state->gameId = 1;
        window->gameData()->drawingState = state;
    }

    // Seated at the table, the player works at the other window as his stack goes: the
    // add-chips offer is made and kept.
    void loseTheStackWhileAt(QWidget& other) {
        logIn();
        openWindow();
        model->tablesStore().setBuyInRange(kTable, 10, 20000);
        model->tablesStore().addGameKey(kTable, 7, 0);
        window->show(true);
        other.resize(200, 100);
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(vztest::processUntil([&] { return QApplication::activeWindow() == &other; }));
        appendOwnSeatState(7, 0, 0);
        ASSERT_TRUE(window->canAddChips());
        window->checkLowStack();
        vztest::settle();
    }

    // The player seated at the seat with the stack at the end of the given hand.
    void appendOwnSeatState(std::uint64_t gameId, std::uint32_t seat, std::int64_t stack,
                            std::uint32_t flags = 0x2) {
        CClientGameState state(6);
        state.tableId = kTable;
        state.gameId = gameId;
        state.tableState = 3;
        state.clientIdx = seat;
        state.seats[seat].id = model->loggedInPlayerId();
        state.seats[seat].nk = "alice";
        state.seats[seat].flags = flags;
        state.seats[seat].stack = stack;
        model->gamesStore().appendGameState({}, state);
    }

    // Lets the GUI thread run until the game room got count messages of the type.
    bool gameReceived(int type, std::size_t count = 1) {
        return vztest::processUntil([&] {
            const std::vector<int> types = game.receivedTypes();
            return static_cast<std::size_t>(std::count(types.begin(), types.end(), type)) >= count;
        });
    }

    CTestRoom lobby;
    CTestRoom game;
    std::shared_ptr<cdm::CManualModelClock> clock = std::make_shared<cdm::CManualModelClock>();
    std::unique_ptr<cdm::CClientDataModel> model;
    std::unique_ptr<cc::CNotificationPump> pump;
    cdm::CServerRef gameRef;
    CTableInfoPermanent permanent;
    std::unique_ptr<RoomTableDialog> window;
};

// The seat is paid through the club the player chose for the table.
TEST_F(TableWindowRoomTest, ASeatClickLeadsToSitDownWithTheRangesMinimum) {
    logIn();
    model->clubs().setTablePaymentClub(kTable, 7);
    openWindow();
    ASSERT_TRUE(window->gameData()->canTakeSeat(2));
    window->onSeatClicked(2);
    EXPECT_EQ(window->selectedSeat(), 2u);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    const auto reserve = game.waitForType(mtReserveSeat);
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0].message->get(keys::ReserveSeat::seatIdx), 2);
    EXPECT_EQ(game.waitForType(mtBuyInRange).size(), 1u);
    const auto sitDown = game.waitForType(mtSitDown);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::seatIdx), 2);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::cash), kMinBuyIn);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::paymentClubId), 7u);
    EXPECT_FALSE(window->isBuyInBusy());
}

// While the room has not answered the reservation of one free seat, a click on another seat
// of the table asks for none; once the seat is his, clicks on free seats ask nothing either.
TEST_F(TableWindowRoomTest, ASecondSeatClickWaitsForTheFirstReservation) {
    logIn();
    // The room thread counts; the counter outlives the test body.
    const auto reservations = std::make_shared<std::atomic<int>>(0);
    game.setHandler(mtReserveSeat, [reservations](CTestRoom&, CTestRoom::Session, const CMessage&) {
        ++*reservations;  // no answer yet: the request stays pending
    });
    openWindow();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const auto click = [&](int seat) {
        const scl::CPoint at =
            data.seats[static_cast<std::size_t>(data.seatToPlace(seat))].emptySeatRect.center();
        ASSERT_EQ(window->seatAtPoint(at), static_cast<std::uint32_t>(seat));
        window->onMousePress(at, true, false);
        window->onMouseRelease(at, true, false);
        vztest::settle();
    };
    click(2);
    ASSERT_TRUE(vztest::processUntil([&] { return reservations->load() == 1; }));
    click(4);
    click(2);
    EXPECT_FALSE(vztest::processUntil([&] { return reservations->load() > 1; },
                                      std::chrono::milliseconds(100)));
    EXPECT_EQ(window->selectedSeat(), 2u);
}

TEST_F(TableWindowRoomTest, ACancelledBuyInGivesTheSeatBack) {
    logIn();
    openWindow();
    window->hasBuyInDialog = true;
    window->setBuyInDialogWanted(true);  // a right click
    window->onSeatClicked(4);
    ASSERT_TRUE(vztest::processUntil([&] { return window->buyInDialogs == 1; }));
    EXPECT_TRUE(window->isBuyInBusy());
    // A second range while the dialog is open opens nothing.
    window->openBuyInDialog(kMinBuyIn, 10000);
    EXPECT_EQ(window->buyInDialogs, 1);
    window->onBuyInFinished(false, 0);
    ASSERT_TRUE(gameReceived(mtUnreserveSeat));
    EXPECT_EQ(game.waitForType(mtUnreserveSeat)[0].message->get(keys::UnreserveSeat::tableId),
              kTable);
    EXPECT_TRUE(game.waitForType(mtSitDown, 1, std::chrono::milliseconds(50)).empty());
}

TEST_F(TableWindowRoomTest,
       ASitDownRefusedForItsAmountAsksForTheRangeAgainAnyOtherGivesTheSeatBack) {
    // Code 6 reaches the window as a reply, code 1 as its failed request: the window is the
    // requester either way, named through its dialog interface.
    std::atomic<std::int32_t> code{6};
    const vztest::CScopedHandler answering(
        game, mtSitDown,
        [&code](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            auto result = CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, code.load());
            result->set(keys::Result::text, "<b>Not enough money</b>");
            room.send(session, *result);
        });
    // The refusal is read first: the range is asked for once its box is closed, so that the
    // buy-in dialog offered again does not cover it.
    const auto answerRefusal = [] {
        QMessageBox* shown = nullptr;
        EXPECT_TRUE(vztest::processUntil([&] {
            const auto boxes = vztest::openMessageBoxes();
            shown = boxes.empty() ? nullptr : boxes.front();
            return shown != nullptr;
        }));
        if (!shown)
            return;
        EXPECT_EQ(shown->text(), "<b>Not enough money</b>");
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        shown->done(QMessageBox::Ok);
    };
    logIn();
    openWindow();
    window->onSeatClicked(1);
    ASSERT_TRUE(gameReceived(mtBuyInRange, 1));
    answerRefusal();
    ASSERT_TRUE(gameReceived(mtBuyInRange, 2));
    // The refusal's range opens the buy-in dialog even with quick seating.
    window->hasBuyInDialog = true;
    EXPECT_TRUE(vztest::processUntil([&] { return window->buyInDialogs == 1; }));

    // Any other refusal (a stake limit) would refuse the next buy-in too: once read, the seat
    // is given back and no buy-in is offered again.
    code = 1;
    window->onBuyInFinished(true, kMinBuyIn);
    answerRefusal();
    ASSERT_TRUE(gameReceived(mtUnreserveSeat)) << "the seat held was not given back";
    EXPECT_EQ(game.waitForType(mtUnreserveSeat)[0].message->get(keys::UnreserveSeat::tableId),
              kTable);
    // The range would have been asked for in the same step as the seat given back.
    vztest::settle();
    const std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), mtBuyInRange), 2)
        << "the buy-in was offered again";
    EXPECT_EQ(window->buyInDialogs, 1);
}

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

namespace vztest::tablewindowroom {

// Records the sounds instead of playing them.
class RecordingSounds : public cc::ISoundBackEnd {
public:
    RecordingSounds() { cc::setSoundBackEnd(this); }
    ~RecordingSounds() override { cc::setSoundBackEnd(nullptr); }
    bool play(const CStringUtf8& file, int) override {
        files.push_back(file.c_str());
        return true;
    }
    std::vector<std::string> files;
};

TEST_F(TableWindowRoomTest, GoingAwayShowsTheBackButtonAndPlaysItsSoundOnce) {
    RecordingSounds sounds;
    openWindow();
    window->setOption(gui::goSound, true);
    auto away = std::make_shared<CClientGameState>(6);
    away->tableId = kTable;
    away->gameId = 1;
    away->seats[0].id = 12345;
    away->seats[0].flags = 0x1;
    away->clientIdx = 0;
    window->gameData()->drawingState = away;
    EXPECT_FALSE(window->updateAwayState());
    EXPECT_FALSE(window->updateAwayState());
    EXPECT_FALSE(window->backButton().window().isHidden());
    ASSERT_EQ(sounds.files.size(), 1u);
    EXPECT_NE(sounds.files[0].find("soft.wav"), std::string::npos) << sounds.files[0];  // "away"

    // Back at the table: the button goes; a window without a seat answers true.
    auto back = std::make_shared<CClientGameState>(*away);
    back->seats[0].flags = 0;
    window->gameData()->drawingState = back;
    EXPECT_FALSE(window->updateAwayState());
    EXPECT_TRUE(window->backButton().window().isHidden());
    window->gameData()->drawingState = std::make_shared<CClientGameState>(6);
    EXPECT_TRUE(window->updateAwayState());
    EXPECT_EQ(sounds.files.size(), 1u);
}

// A sound the player turns off in the options is silent at a table already open, once the
// options say the sounds changed.
TEST_F(TableWindowRoomTest, AnOpenTableHearsTheSoundsChanged) {
    RecordingSounds sounds;
    cc::CAppSettings settings;
    settings.remove("Sounds/Custom/away/enabled");
    openWindow();
    window->setOption(gui::goSound, true);
    auto away = std::make_shared<CClientGameState>(6);
    away->tableId = kTable;
    away->gameId = 1;
    away->seats[0].id = 12345;
    away->seats[0].flags = 0x1;
    away->clientIdx = 0;
    auto back = std::make_shared<CClientGameState>(*away);
    back->seats[0].flags = 0;
    const auto goAway = [&] {
        window->gameData()->drawingState = back;
        window->updateAwayState();
        window->gameData()->drawingState = away;
        window->updateAwayState();
    };
    goAway();
    ASSERT_EQ(sounds.files.size(), 1u);
    settings.setBool("Sounds/Custom/away/enabled", false);
    cdm::CNotification changed(76);
    window->onNotification(&changed);
    goAway();
    EXPECT_EQ(sounds.files.size(), 1u);
    settings.remove("Sounds/Custom/away/enabled");
    window->onNotification(&changed);
    goAway();
    EXPECT_EQ(sounds.files.size(), 2u);
}
}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// A dealt card sounds only while the player has the animations on; a seat's action sounds
// either way.
TEST_F(TableWindowRoomTest, EventSoundsFollowTheAnimationOption) {
    RecordingSounds sounds;
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->tableState = 1;
    state->seats[2].id = 902;
    window->gameData()->drawingState = state;
    window->setOption(gui::goSound, true);
    window->show(true);
    QApplication::setActiveWindow(window->qtWidget());
    ASSERT_TRUE(vztest::processUntil([&] { return window->isActiveWindow(false); }));
    auto card = anim::makeCardToPlayer(2);
    window->setOption(gui::goAnimation, false);
    window->prepareAnimation(*card);
    EXPECT_TRUE(sounds.files.empty());
    auto fold = anim::makePlayerAction(2, 1, 0, false);
    window->prepareAnimation(*fold);
    EXPECT_EQ(sounds.files.size(), 1u);
    window->setOption(gui::goAnimation, true);
    window->stopAnimations(true);
    window->prepareAnimation(*card);
    EXPECT_EQ(sounds.files.size(), 2u);
    window->stopAnimations(true);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, TheSitOutBoxSendsThePlayerAwayOnceTheHandIsOver) {
    game.answerWith(16, cdm::mtResult);  // GoToAway
    openWindow();
    auto playing = std::make_shared<CClientGameState>(6);
    playing->tableId = kTable;
    playing->gameId = 1;
    playing->tableState = 1;
    playing->seats[0].id = 12345;
    playing->seats[0].flags = 0x2;  // dealt in
    playing->clientIdx = 0;
    window->gameData()->drawingState = playing;
    window->sitOutBox().setChecked(true, false);
    EXPECT_FALSE(window->applySitOut()) << "the hand runs";
    auto over = std::make_shared<CClientGameState>(*playing);
    over->tableState = 3;
    window->gameData()->drawingState = over;
    EXPECT_TRUE(window->applySitOut());
    ASSERT_TRUE(gameReceived(16));  // GoToAway
    // Its answer read: while the request waits for it, the window sends no second one.
    ASSERT_TRUE(vztest::processUntil([&] { return !model->isRequestPending(16, 2); }));
    window->sitOutBox().setChecked(false, false);
    EXPECT_FALSE(window->applySitOut());

    // Ticked during the next hand, with no word from the room after it: the window's own
    // drawing of the hand's end sends him away, once; drawn away, it asks nothing more.
    game.clearReceived();
    window->gameData()->drawingState = playing;
    window->sitOutBox().setChecked(true, false);
    window->onDrawingGameStateChanged(false);
    window->gameData()->drawingState = over;
    window->onDrawingGameStateChanged(false);
    ASSERT_TRUE(gameReceived(16));
    auto away = std::make_shared<CClientGameState>(*over);
    away->seats[0].flags = 0x1;
    window->gameData()->drawingState = away;
    window->onDrawingGameStateChanged(false);
    // Messages arrive in order: once this one is in, any other GoToAway would be too.
    model->requestReturnFromAway(kTable, 0, nullptr);
    ASSERT_TRUE(gameReceived(17));
    const std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 16), 1);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, ASeatClickedWhileLoggedOutIsTakenAfterTheLogin) {
    openWindow();
    window->onSeatClicked(3);
    EXPECT_EQ(window->loginDialogs, 1);
    vztest::settle();
    EXPECT_TRUE(game.waitForType(mtReserveSeat, 1, std::chrono::milliseconds(20)).empty());
    logIn();
    ASSERT_TRUE(gameReceived(mtReserveSeat));
    EXPECT_EQ(game.waitForType(mtReserveSeat)[0].message->get(keys::ReserveSeat::seatIdx), 3);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// The real buy-in dialog on the seating road: a dollar table, the player's dollars, a range
// that stays valid for 30 s.
class SeatCashWindowTest : public TableWindowRoomTest {
protected:
    void SetUp() override {
        TableWindowRoomTest::SetUp();
        initEnumConverters();  // the game's name in the dialog
        CTableInfo table = model->tablesStore().getTableInfo(kTable);
        table.MT = 'D';
        table.PType = 'U';
        model->tablesStore().applyTableInfo(table);
        permanent = model->tablesStore().getTablePermanentInfo(kTable);
        CCurrencyInfo dollars;
        dollars.id = 1;
        dollars.moneyType = 'D';
        dollars.isoCode = "USD";
        dollars.prec = 2;
        dollars.precShow = 2;
        dollars.setFlag(CCurrencyInfo::kActive, true);
        model->currencies().applyCurrency(dollars);
        game.setHandler(
            mtBuyInRange, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                auto range = CTestRoom::make(mtBuyInRangeReply);
                range->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
                range->set(keys::SitDownBuyInRangeResponse::minAmount, std::int64_t{3000});
                range->set(keys::SitDownBuyInRangeResponse::maxAmount, std::int64_t{9000});
                range->set(keys::SitDownBuyInRangeResponse::secondsRangeValid, 30u);
                room.send(session, *range);
            });
    }

    // The program's own texts (the dialog's buttons show them).
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    // Logged in, a seat clicked: the dialog open with the room's range.
    forms::CSeatCashDialog* dialogForSeat(std::uint32_t seat) {
        logIn();
        model->account().setBalance('D', 100000);
        openWindow();
        window->realBuyInDialog = true;
        window->onSeatClicked(seat);
        if (!vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }))
            return nullptr;
        forms::CSeatCashDialog* dialog = window->seatCashDialog();
        const cdm::CNotification currencies(cdm::ntCurrenciesUpdate);
        dialog->onNotification(&currencies);
        return dialog;
    }

    // Sits down with 75 big blinds, choosing in the dialog a top-up to 60 below 30.
    void sitDownWithAutoRebuy(forms::CSeatCashDialog* dialog) {
        dialog->checkBoxAt("/chk_auto_rebuy")->setChecked(true, false);
        dialog->editAt("/edt_auto_rebuy_min_limit")->window().setText("30");
        dialog->editAt("/edt_auto_rebuy_amount")->window().setText("60");
        dialog->editAt("/edt_money")->window().setText("75");
        dialog->closeForm(1);
        ASSERT_TRUE(gameReceived(mtSitDown));
        ASSERT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));
    }

    // The player seated at seat 2 with 25 big blinds at the end of the given hand.
    void appendLowStackState(std::uint64_t gameId) {
        model->tablesStore().addGameKey(kTable, gameId, 0);
        appendOwnSeatState(gameId, 2, 2500);
    }
};

TEST_F(SeatCashWindowTest, OkInTheBuyInDialogSitsDownWithTheChosenAmount) {
    forms::CSeatCashDialog* dialog = dialogForSeat(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(window->isBuyInBusy());
    EXPECT_EQ(dialog->minimumAmount(), 3000);
    EXPECT_EQ(dialog->maximumAmount(), 9000);
    ASSERT_EQ(game.waitForType(mtReserveSeat).size(), 1u);
    // A second range while it is open opens nothing.
    window->openBuyInDialog(3000, 9000);
    EXPECT_EQ(window->seatCashDialog(), dialog);

    dialog->editAt("/edt_money")->window().setText("75");
    vztest::settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog->qtWidget()->grab().toImage().save(dir + "/table_window_buy_in.png"));
    dialog->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    const auto sitDown = game.waitForType(mtSitDown);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::tableId), kTable);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::seatIdx), 2);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::cash), 7500);
    EXPECT_FALSE(window->isBuyInBusy());
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));
    EXPECT_TRUE(game.waitForType(mtUnreserveSeat, 1, std::chrono::milliseconds(20)).empty());
}

// The auto-rebuy choice made for this table in the buy-in dialog (not for all tables) tops the
// stack up when it falls below its limit, and the next dialog of the table shows it again.
TEST_F(SeatCashWindowTest, TheTablesAutoRebuyChoiceInTheBuyInDialogDrivesItsTopUp) {
    forms::CSeatCashDialog* dialog = dialogForSeat(2);
    ASSERT_NE(dialog, nullptr);
    scl::ICheckBox* rebuy = dialog->checkBoxAt("/chk_auto_rebuy");
    ASSERT_NE(rebuy, nullptr);
    ASSERT_FALSE(rebuy->isChecked()) << "the application's choice is off";
    ASSERT_NO_FATAL_FAILURE(sitDownWithAutoRebuy(dialog));

    // Seated with 25 big blinds at the end of a hand: topped up to 60.
    appendLowStackState(7);
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    // Once the room answered the sit-down.
    ASSERT_TRUE(vztest::processUntil([&] { return window->canAddChips(); }));
    window->checkLowStack();
    ASSERT_TRUE(gameReceived(mtSitDown, 2)) << ::testing::PrintToString(game.receivedTypes());
    const auto sent = game.waitForType(mtSitDown, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message->get(keys::SitDown::cash), 6000 - 2500);
    EXPECT_EQ(window->seatCashDialog(), nullptr) << "no add-chips offer beside the top-up";

    // The table's next dialog starts from the choice (once the top-up was answered).
    ASSERT_TRUE(vztest::processUntil([&] { return window->canAddChips(); }));
    window->openAddChipsDialog();
    forms::CSeatCashDialog* add = window->seatCashDialog();
    ASSERT_NE(add, nullptr);
    ASSERT_NE(add->checkBoxAt("/chk_auto_rebuy"), nullptr);
    EXPECT_TRUE(add->checkBoxAt("/chk_auto_rebuy")->isChecked());
    EXPECT_EQ(add->autoRebuyMinLimitBb(), 30);
    EXPECT_EQ(add->autoRebuyAmountBb(), 60);
    // Turned off for this table, it stays off although the next stack is low again.
    add->checkBoxAt("/chk_auto_rebuy")->setChecked(false, false);
    add->editAt("/edt_money")->window().setText("10");
    add->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown, 3));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return window->seatCashDialog() == nullptr && window->canAddChips(); }));
    appendLowStackState(8);
    window->checkLowStack();
    vztest::settle();
    EXPECT_EQ(game.waitForType(mtSitDown, 4, std::chrono::milliseconds(50)).size(), 3u);
}

TEST_F(SeatCashWindowTest, CancelInTheBuyInDialogGivesTheSeatBack) {
    forms::CSeatCashDialog* dialog = dialogForSeat(4);
    ASSERT_NE(dialog, nullptr);
    dialog->closeForm(0);
    ASSERT_TRUE(gameReceived(mtUnreserveSeat));
    EXPECT_FALSE(window->isBuyInBusy());
    EXPECT_TRUE(game.waitForType(mtSitDown, 1, std::chrono::milliseconds(20)).empty());
}

TEST_F(SeatCashWindowTest, TheWindowClosingWithTheDialogOpenSendsNothing) {
    ASSERT_NE(dialogForSeat(1), nullptr);
    window->destroyWindow();
    window.reset();
    vztest::settle();
    EXPECT_TRUE(game.waitForType(mtSitDown, 1, std::chrono::milliseconds(20)).empty());
}

// The table plays in dollars; the player keeps euros (1 EUR = 1.25 USD, and back at 0.8).
class OtherCurrencyWindowTest : public SeatCashWindowTest {
protected:
    void payInEuros(std::int64_t euros) {
        // After the login's details, which name the account's currency as well.
        ASSERT_TRUE(
            vztest::processUntil([&] { return model->account().details().nickName == "alice"; }));
        CCurrencyInfo info;
        info.id = 2;
        info.moneyType = 'E';
        info.isoCode = "EUR";
        info.prec = 2;
        info.precShow = 2;
        info.setFlag(CCurrencyInfo::kActive, true);
        model->currencies().applyCurrency(info);
        cdm::CUserDetails details = model->account().details();
        details.preferedCurrencyId = 2;
        model->account().setDetails(details);
        model->account().setBalance('D', 0);
        model->account().setBalance('E', euros);
        CCurrencyExchangeRateInfo toDollars;
        toDollars.cf = 2;
        toDollars.ct = 1;
        toDollars.er = 125000;
        toDollars.prec = 5;
        model->exchangeRates().setRate(toDollars);
        CCurrencyExchangeRateInfo toEuros;
        toEuros.cf = 1;
        toEuros.ct = 2;
        toEuros.er = 80000;
        toEuros.prec = 5;
        model->exchangeRates().setRate(toEuros);
    }

    static void expectPaidInEuros(const CMessage& sitDown) {
        EXPECT_TRUE(sitDown.get(keys::SitDown::useCurrencyConversion));
        EXPECT_EQ(sitDown.get(keys::SitDown::srcCurrencyId), 2u);
        EXPECT_EQ(sitDown.get(keys::SitDown::acceptedExchangeRate), 125000);
        EXPECT_EQ(sitDown.get(keys::SitDown::acceptedPrecision), 5u);
    }
};

// Quick seating with no dollars: the euros pay the range's minimum through the rate.
TEST_F(OtherCurrencyWindowTest, AQuickSeatIsPaidFromTheAccountsCurrency) {
    logIn();
    payInEuros(10000);
    openWindow();
    window->onSeatClicked(2);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    const auto sitDown = game.waitForType(mtSitDown);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::cash), 3000);
    expectPaidInEuros(*sitDown[0].message);
}

// The automatic top-up at a dollar table with no dollars left: the euros pay the whole
// amount through the rate when they cover it converted; short of that nothing is sent.
TEST_F(OtherCurrencyWindowTest, TheTopUpIsPaidFromTheAccountsCurrencyOnlyWhenItCoversIt) {
    forms::CSeatCashDialog* dialog = dialogForSeat(2);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(sitDownWithAutoRebuy(dialog));

    // 35 dollars to add are 28 euros: 20 euros are short, 100 pay.
    payInEuros(2000);
    appendLowStackState(7);
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    ASSERT_TRUE(vztest::processUntil([&] { return window->canAddChips(); }));
    window->checkLowStack();
    vztest::settle();
    EXPECT_EQ(game.waitForType(mtSitDown, 2, std::chrono::milliseconds(50)).size(), 1u);

    payInEuros(10000);
    appendLowStackState(8);
    window->checkLowStack();
    ASSERT_TRUE(gameReceived(mtSitDown, 2)) << ::testing::PrintToString(game.receivedTypes());
    const auto sent = game.waitForType(mtSitDown, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message->get(keys::SitDown::cash), 6000 - 2500);
    expectPaidInEuros(*sent[1].message);
}

TEST_F(SeatCashWindowTest, MoneyCommandsRefusedWhileNotSeated) {
    logIn();
    openWindow();
    window->openAddChipsDialog();
    window->openReturnMoneyDialog();
    EXPECT_EQ(window->seatCashDialog(), nullptr);
    EXPECT_EQ(window->returnMoneyDialog(), nullptr);
    EXPECT_EQ(window->refusals,
              (std::vector<std::string>{"error-message.table.maynot-get-money-out",
                                        "error-message.table.maynot-return-money"}));
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, ThePlayerOutOfATournamentIsOfferedTheReentryOncePerGame) {
    logIn();
    constexpr std::uint32_t kTour = 55;
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    vztest::storeHand(*model, hand);
    CTournamentInfoEx tournament;
    tournament.id = kTour;
    tournament.state = 'R';
    tournament.tournamentFlags = 0x200000;
    model->tournamentsStore().applyTournamentDetails(tournament);
    CPlayerInTournamentInfo entry;
    entry.id = model->loggedInPlayerId();
    entry.tournamentId = kTour;
    model->tournamentsStore().setPlayers(kTour, {entry});
    cdm::CTournamentEntryStatus status;
    status.isReEntryPeriodActive = true;
    status.reEntryAllowedPersonal = true;
    model->tournamentsStore().setEntryStatus(kTour, 0, status);

    CTableInfoPermanent table = model->tablesStore().getTablePermanentInfo(hand.table.tableId);
    table.tour = kTour;
    ASSERT_EQ(model->countPlayerEntriesInTournament(kTour), 1u);
    ASSERT_EQ(model->tournamentsStore().getTournamentInfo(kTour).tournamentFlags, 0x200000u);
    window = makeWindow(table);
    ASSERT_TRUE(window->isCreated());

    window->offerReentry();
    window->offerReentry();
    vztest::settle();
    EXPECT_EQ(window->reentryQuestions, 1);
    EXPECT_NE(window->reentryOfferedGame(), 0u);

    // A tournament without re-entries offers nothing.
    tournament.tournamentFlags = 0;
    model->tournamentsStore().applyTournamentDetails(tournament);
    auto second = makeWindow(table);
    second->offerReentry();
    vztest::settle();
    EXPECT_EQ(second->reentryQuestions, 0);
    second->destroyWindow();
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// A window deleted while its add-chips dialog is open (never closed first) takes the dialog
// with it; the table's next window opens its own and adds chips.
TEST_F(TableWindowRoomTest, AnAddChipsDialogLeftOpenGoesWithItsDeletedWindow) {
    logIn();
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.gameServerId = kServerId;
    model->tablesStore().applyTableInfo(hand.table);
    vztest::storeHand(*model, hand);
    CTablePlayerInfo seat;
    seat.playerId = model->loggedInPlayerId();
    seat.cash = 9000;
    model->tablesStore().setSeats(hand.table.tableId, {seat});
    model->tablesStore().setBuyInRange(hand.table.tableId, 10, 20000);
    model->account().setBalance(hand.table.MT, 100000);
    CCurrencyInfo chips;
    chips.id = 9;
    chips.moneyType = hand.table.MT;
    chips.isoCode = "CHP";
    chips.setFlag(CCurrencyInfo::kActive, true);
    model->currencies().applyCurrency(chips);
    const CTableInfoPermanent table =
        model->tablesStore().getTablePermanentInfo(hand.table.tableId);

    window = makeWindow(table);
    ASSERT_TRUE(window->isCreated());
    window->openAddChipsDialog();
    forms::CSeatCashDialog* left = window->seatCashDialog();
    ASSERT_NE(left, nullptr);
    QPointer<QObject> leftWidget(left->qtObject());
    window.reset();
    vztest::settle();
    EXPECT_TRUE(leftWidget.isNull());
    EXPECT_FALSE(gui::IZevazDialog::isLiveDialog(left));

    window = makeWindow(table);
    ASSERT_TRUE(window->isCreated());
    window->openAddChipsDialog();
    forms::CSeatCashDialog* add = window->seatCashDialog();
    ASSERT_NE(add, nullptr);
    EXPECT_NE(add->qtObject(), nullptr);
    const cdm::CNotification currencies(cdm::ntCurrenciesUpdate);
    add->onNotification(&currencies);
    add->editAt("/edt_money")->window().setText("30");
    add->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    EXPECT_EQ(game.waitForType(mtSitDown)[0].message->get(keys::SitDown::cash), 30);
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));
}

TEST_F(TableWindowRoomTest, TheMoneyDialogsOfASeatAddChipsAndTakeMoneyOff) {
    logIn();
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.gameServerId = kServerId;
    hand.table.tableFlags |= Zevaz::table_flags::kAllInOrFold;  // money may leave the table
    model->tablesStore().applyTableInfo(hand.table);
    vztest::storeHand(*model, hand);
    CTablePlayerInfo seat;
    seat.playerId = model->loggedInPlayerId();
    seat.cash = 9000;
    model->tablesStore().setSeats(hand.table.tableId, {seat});
    window = makeWindow(model->tablesStore().getTablePermanentInfo(hand.table.tableId));
    ASSERT_TRUE(window->isCreated());

    // Chips added to the seat: the buy-in dialog in its adding form; OK sends them.
    model->tablesStore().setBuyInRange(hand.table.tableId, 10, 20000);
    model->account().setBalance(hand.table.MT, 100000);
    CCurrencyInfo chips;  // the table's money, in whole units
    chips.id = 9;
    chips.moneyType = hand.table.MT;
    chips.isoCode = "CHP";
    chips.setFlag(CCurrencyInfo::kActive, true);
    model->currencies().applyCurrency(chips);
    window->openAddChipsDialog();
    forms::CSeatCashDialog* add = window->seatCashDialog();
    ASSERT_NE(add, nullptr);
    const cdm::CNotification currencies(cdm::ntCurrenciesUpdate);
    add->onNotification(&currencies);
    EXPECT_TRUE(add->addMode());
    EXPECT_TRUE(window->isBuyInBusy());
    add->editAt("/edt_money")->window().setText("30");
    add->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    EXPECT_EQ(game.waitForType(mtSitDown)[0].message->get(keys::SitDown::cash), 30);
    EXPECT_FALSE(window->isBuyInBusy());
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));

    window->openReturnMoneyDialog();
    forms::CSeatReturnCashDialog* dialog = window->returnMoneyDialog();
    ASSERT_NE(dialog, nullptr);
    window->openReturnMoneyDialog();  // one at a time, without a refusal
    EXPECT_EQ(window->returnMoneyDialog(), dialog);
    EXPECT_TRUE(window->refusals.empty());
    dialog->amountEdit().window().setText("20");
    dialog->closeForm(1);
    EXPECT_TRUE(window->refusals.empty());
    EXPECT_TRUE(vztest::processUntil([&] { return window->returnMoneyDialog() == nullptr; }));
    ASSERT_TRUE(gameReceived(460)) << ::testing::PrintToString(game.receivedTypes());
    const auto sent = game.waitForType(460);
    EXPECT_EQ(sent[0].message->get(keys::TableMoneyReturn::tableId), hand.table.tableId);
    EXPECT_EQ(sent[0].message->get(keys::TableMoneyReturn::amount), 20);
    // The closed dialog deletes itself on a later turn of the loop; the test waits for it, or a
    // busy machine ends the test first and the dialog is left over.
    vztest::settle();
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, RabbitHuntingIsAskedOnceWhileItsRequestIsOnItsWay) {
    openWindow();
    // The room leaves PlayerCommand unanswered: the first stays pending.
    window->requestRabbitHunting();
    window->requestRabbitHunting();
    ASSERT_TRUE(gameReceived(161));
    vztest::settle();
    std::size_t asked = 0;
    for (const auto& received : game.received())
        if (received.message->typeId() == 161 &&
            received.message->get(keys::PlayerCommand::command) ==
                forms::CTableDialogCommon::kRabbitHuntingCommand)
            ++asked;
    EXPECT_EQ(asked, 1u);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, AStackGoneBetweenHandsOffersTheAddChipsDialogOncePerGame) {
    logIn();
    CClientGameState state(6);  // the poker helper reads poker states
    state.tableId = kTable;
    state.gameId = 7;
    state.tableState = 3;  // the results of the hand
    state.clientIdx = 0;
    state.seats[0].id = model->loggedInPlayerId();
    state.seats[0].nk = "alice";
    state.seats[0].flags = 0x2;
    state.seats[0].stack = 0;
    model->tablesStore().addGameKey(kTable, 7, 0);
    model->gamesStore().appendGameState({}, state);
    openWindow();
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    ASSERT_TRUE(window->canAddChips());

    window->checkLowStack();
    ASSERT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
    window->seatCashDialog()->closeForm(0);
    ASSERT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));
    // The same game offers nothing more.
    window->checkLowStack();
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// The offer of chips for a gone stack never comes over a box the player is answering: asked
// whether to leave, his Yes or No belongs to the question. The add-chips dialog waits while the
// question is up, and comes once he stays.
TEST_F(TableWindowRoomTest, TheAddChipsOfferWaitsForTheLeaveQuestionToGo) {
    logIn();
    openWindow();
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    model->tablesStore().addGameKey(kTable, 7, 0);
    appendOwnSeatState(7, 0, 0);
    auto drawn = std::make_shared<CClientGameState>(6);
    drawn->tableId = kTable;
    drawn->gameId = 7;
    drawn->tableState = 3;
    drawn->clientIdx = 0;
    drawn->seats[0].id = model->loggedInPlayerId();
    drawn->seats[0].nk = "alice";
    window->gameData()->drawingState = drawn;
    window->show(true);
    ASSERT_TRUE(window->canAddChips());
    bool asked = false;
    bool dialogWhileAsked = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QDialog*>(widget);
            if (!box || !box->isVisible() || !box->isModal())
                continue;
            watcher.stop();
            asked = true;
            // The hand's end comes while the question is up.
            window->checkLowStack();
            vztest::settle();
            dialogWhileAsked = window->seatCashDialog() != nullptr;
            box->reject();
            return;
        }
    });
    watcher.start();
    EXPECT_FALSE(window->canClose(0));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(dialogWhileAsked) << "the add-chips dialog came over the leave question";
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
}

// Seated with chips between hands, where a click on the felt adds chips.
class FeltClickTest : public TableWindowRoomTest {
protected:
    void seatBetweenHands(std::int64_t stack) {
        logIn();
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = kTable;
        state->gameId = 7;
        state->tableState = 3;  // the results of the hand
        state->clientIdx = 0;
        state->seats[0].id = model->loggedInPlayerId();
        state->seats[0].nk = "alice";
        state->seats[0].stack = stack;  // not dealt: his cards do not take the click
        model->tablesStore().addGameKey(kTable, 7, 0);
        model->gamesStore().appendGameState({}, *state);
        CTablePlayerInfo seat;
        seat.playerId = model->loggedInPlayerId();
        seat.cash = stack;
        model->tablesStore().setSeats(kTable, {seat});
        model->tablesStore().setBuyInRange(kTable, 10, 20000);
        model->account().setBalance(permanent.MT, 100000);
        window = makeWindow(permanent);
        ASSERT_TRUE(window->isCreated());
        window->gameData()->drawingState = state;
        window->checkLowStack();
        vztest::settle();
        ASSERT_EQ(window->seatCashDialog(), nullptr);
        ASSERT_TRUE(window->canAddChips());
    }

    // A point of the felt off every seat.
    scl::CPoint feltPoint() const {
        for (int y = 0; y < 900; y += 8)
            for (int x = 0; x < 1400; x += 8)
                if (window->isPointOnTable({x, y}) && window->seatAtPoint({x, y}) == 255 &&
                    !window->isInOpenPanel({x, y}))
                    return {x, y};
        return {-1, -1};
    }
};

// A box over the table that closes at the press (the welcome) leaves the click's release to
// the table under it: that release alone adds no chips, where the whole click does.
TEST_F(FeltClickTest, AReleaseWithoutItsPressOnTheFeltOpensNoAddChipsDialog) {
    seatBetweenHands(5000);
    const scl::CPoint felt = feltPoint();
    ASSERT_GE(felt.x, 0);
    // An earlier whole click elsewhere leaves its press point on the felt.
    window->onMousePress(felt, true, false);
    window->onMouseRelease({1, 1}, true, false);
    vztest::settle();
    ASSERT_EQ(window->seatCashDialog(), nullptr);

    window->onMouseRelease(felt, true, false);
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);

    window->onMousePress(felt, true, false);
    window->onMouseRelease(felt, true, false);
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
}

// At the table's maximum the felt click, the button and the menu have nothing to add: no
// dialog with an empty range opens, and the player is told why.
TEST_F(FeltClickTest, AtTheMaximumAddingChipsIsRefusedWithItsReason) {
    seatBetweenHands(20000);
    window->openAddChipsDialog();
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);
    EXPECT_FALSE(window->isBuyInBusy());
    EXPECT_EQ(window->refusals,
              std::vector<std::string>{"dlg.seat-cash.label-max-buy-in-exceeded"});
}

// The felt offers chips (the pointing hand, a click opening the dialog) only to a seat below
// the table's maximum: at the maximum a click there, meant for something else (a panel that
// closed at the press), brought only the box that says there is nothing to add. The Add chips
// button and menu still tell him so.
TEST_F(FeltClickTest, TheFeltOffersChipsOnlyBelowTheTablesMaximum) {
    struct Case {
        std::int64_t stack;
        bool offered;
    };
    for (const Case& c : {Case{5000, true}, Case{20000, false}}) {
        SCOPED_TRACE(c.stack);
        seatBetweenHands(c.stack);
        window->show(true);
        const scl::CPoint felt = feltPoint();
        ASSERT_GE(felt.x, 0);
        window->onMouseMove(felt, false, false);
        EXPECT_EQ(window->qtWidget()->cursor().shape() == Qt::PointingHandCursor, c.offered);
        window->onMousePress(felt, true, false);
        window->onMouseRelease(felt, true, false);
        vztest::settle();
        if (c.offered) {
            EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
        } else {
            EXPECT_EQ(window->seatCashDialog(), nullptr);
            EXPECT_TRUE(window->refusals.empty()) << window->refusals.front();
            window->onAddMoneyCommand();
            vztest::settle();
            EXPECT_EQ(window->seatCashDialog(), nullptr);
            EXPECT_EQ(window->refusals,
                      std::vector<std::string>{"dlg.seat-cash.label-max-buy-in-exceeded"});
        }
        window->destroyWindow();
        window.reset();
        vztest::settle();
    }
}

// A buy-in range that comes once the player sits with his chips (a refused top-up asks for
// one) opens no buy-in dialog for the seat he already has.
TEST_F(FeltClickTest, ARangeForASeatAlreadyTakenOpensNoBuyInDialog) {
    seatBetweenHands(5000);
    window->realBuyInDialog = true;
    window->takeSeat(0, false);
    vztest::settle();
    window->openBuyInDialog(10, 20000);
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);
    EXPECT_FALSE(window->isBuyInBusy());
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// At a club table a confirmed buy-in holds back the add-chips offer while its chips are on
// their way; once they are at the seat the hold ends, and a stack gone later is offered again.
TEST_F(TableWindowRoomTest, AConfirmedClubBuyInHoldsTheAddChipsOfferUntilItsChipsArrive) {
    logIn();
    CTableInfo table = model->tablesStore().getTableInfo(kTable);
    table.club = 77;
    table.needClubOwnerConfirm = true;
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(kTable);
    openWindow();
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    window->m_clubPauseApplies = true;  // as the OK of the club table's buy-in dialog leaves it
    // States of one hand between hands, the newest last.
    model->tablesStore().addGameKey(kTable, 7, 0);
    const auto store = [&](std::int64_t stack) {
        CClientGameState state(6);
        state.tableId = kTable;
        state.gameId = 7;
        state.tableState = 3;
        state.clientIdx = 0;
        state.seats[0].id = model->loggedInPlayerId();
        state.seats[0].nk = "alice";
        state.seats[0].flags = 0x2;
        state.seats[0].stack = stack;
        model->gamesStore().appendGameState({}, state);
    };
    store(0);  // seated, the chips not there yet
    ASSERT_TRUE(window->canAddChips());
    window->checkLowStack();
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);
    store(500);  // the club confirmed: the chips are at the seat
    window->checkLowStack();
    EXPECT_FALSE(window->clubPauseApplies());
    store(0);
    window->checkLowStack();
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
}

// A stack gone while the player plays at another window: the add-chips offer waits, the table
// only flashing, and opens once the player brings the table forward; at the table in front it
// opens at once.
TEST_F(TableWindowRoomTest, AnAddChipsOfferWaitsWhileThePlayerIsAtAnotherWindow) {
    QWidget other;
    ASSERT_NO_FATAL_FAILURE(loseTheStackWhileAt(other));
    EXPECT_EQ(window->seatCashDialog(), nullptr) << "no dialog over the window in use";
    QApplication::setActiveWindow(window->qtWidget());
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
}

// An offer kept while the player was at another window opens only if his stack is still gone
// when he comes to the table: the chips of the buy-in he had just confirmed came meanwhile, and
// closing the welcome box opened an add-chips dialog nobody asked for ("Min $0"). A stack gone
// again later is offered again.
TEST_F(TableWindowRoomTest, AKeptOfferGoesWhenTheChipsCameMeanwhile) {
    QWidget other;
    ASSERT_NO_FATAL_FAILURE(loseTheStackWhileAt(other));
    // Seated with his chips, not yet dealt into a hand.
    appendOwnSeatState(7, 0, 800, 0);
    vztest::settle();
    QApplication::setActiveWindow(window->qtWidget());
    ASSERT_TRUE(
        vztest::processUntil([&] { return QApplication::activeWindow() == window->qtWidget(); }));
    vztest::settle();
    EXPECT_EQ(window->seatCashDialog(), nullptr);

    model->tablesStore().addGameKey(kTable, 8, 0);
    appendOwnSeatState(8, 0, 0);
    window->checkLowStack();
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
}

// A seated player at a cash table with free seats: the skin's buttons offer more money and
// another entry, and each does what it says; a watcher is offered neither. The connection's
// quality shows as a row of its picture.
TEST_F(TableWindowRoomTest, TheSeatedPlayersRoomButtonsAddMoneyAndAskForAnotherEntry) {
    logIn();
    QTemporaryDir folder;
    vztest::useEditedTableSkin(folder.path(), kTable,
                               vztest::addedNode("<btn-request-action><pos x=\"420\" y=\"8\" "
                                                 "w=\"84\" h=\"24\"/><img src=\"button.png\"/>"
                                                 "</btn-request-action>",
                                                 "btngoto"));
    openWindow();
    std::int64_t now = 0;
    window->setClock([&now] { return now; });
    scl::IWindow& addMoney = window->addMoneyButton().window();
    scl::IWindow& another = window->requestActionButton().window();
    ASSERT_TRUE(addMoney.isCreated());
    ASSERT_TRUE(another.isCreated());
    window->refresh();
    EXPECT_TRUE(addMoney.isHidden());
    EXPECT_TRUE(another.isHidden());
    const scl::IStatic& connection = window->connectionStateStatic();
    ASSERT_TRUE(connection.window().isCreated());
    EXPECT_EQ(connection.imageRow(), 4 - model->connectionQuality());

    CClientGameState state(6);
    state.tableId = kTable;
    state.gameId = 7;
    state.tableState = 3;
    state.clientIdx = 0;
    state.seats[0].id = model->loggedInPlayerId();
    state.seats[0].nk = "alice";
    state.seats[0].stack = 500;
    model->tablesStore().addGameKey(kTable, 7, 0);
    model->gamesStore().appendGameState({}, state);
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    now += 1000;
    window->refresh();
    EXPECT_FALSE(addMoney.isHidden());
    EXPECT_STREQ(addMoney.text().c_str(), "Add chips");
    EXPECT_FALSE(another.isHidden());

    window->onButtonClicked(&window->requestActionButton());
    EXPECT_TRUE(vztest::processUntil([&] {
        const std::vector<int> types = lobby.receivedTypes();
        return std::find(types.begin(), types.end(), 616) != types.end();
    }));
    window->onButtonClicked(&window->addMoneyButton());
    ASSERT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() != nullptr; }));
    const gui::IZevazDialog* const addChips = window->seatCashDialog();
    window->seatCashDialog()->closeForm(0);
    EXPECT_TRUE(vztest::processUntil([&] { return window->seatCashDialog() == nullptr; }));
    // The closed dialog deletes itself a turn later: the test waits for it, or a run that ends
    // here reports it as leaked.
    EXPECT_TRUE(vztest::processUntil([&] { return !gui::IZevazDialog::isLiveDialog(addChips); }));
    window->destroyWindow();
    window.reset();
    gui::tableSkinsManagers().removeManager(kTable);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// The room's list of players who must decide on a rebuy runs the window's mark timer while a
// player drawn at this table is among them, and stops it once the list no longer names one.
// The account panel asks whether the player sits out: his seat's away mark says so, not the
// mark of a seat dealt into the hand.
TEST_F(TableWindowRoomTest, OnlyTheSeatsAwayMarkOrTheBoxMakeThePlayerSitOut) {
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->clientIdx = 1;
    state->seats[1].id = model->loggedInPlayerId();
    window->gameData()->drawingState = state;
    struct Case {
        std::uint32_t flags;
        bool sittingOut;
    };
    for (const Case& c : {Case{0x0, false}, Case{0x2, false}, Case{0x1, true}, Case{0x3, true}}) {
        state->seats[1].flags = c.flags;
        EXPECT_EQ(window->isSittingOut(), c.sittingOut) << "seat flags " << c.flags;
    }
}

TEST_F(TableWindowRoomTest, TheRoomsRebuyWaitRunsTheMarkTimerWhileASeatedPlayerDecides) {
    constexpr std::uint32_t kTour = 55;
    constexpr std::uint32_t kWaiting = 5;
    CTableInfo table = model->tablesStore().getTableInfo(kTable);
    table.tour = kTour;
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(kTable);
    ASSERT_EQ(permanent.tour, kTour);
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->seats[2].id = kWaiting;
    state->seats[2].pei = 1;
    state->seats[4].id = 6;
    window->gameData()->drawingState = state;
    window->show(true);

    namespace kw = keys::PlayersAwaitingRebuy;
    const auto push = [&](const std::vector<std::pair<std::uint32_t, std::uint32_t>>& players) {
        auto wait = CTestRoom::make(kw::tableId.typeId);
        wait->set(kw::tableId, kTable);
        wait->set(kw::secondsLeft, 30u);
        for (const auto& [player, entry] : players) {
            wait->holder(kw::playerIdxs).add(player);
            wait->holder(kw::playersEntryIdxs).add(entry);
        }
        game.push(*wait);
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> players;
        bool running;
    };
    const Case cases[] = {
        {"the seated player's entry", {{kWaiting, 1}, {77, 0}}, true},
        {"his other entry only", {{kWaiting, 0}}, false},
        {"his entry again", {{kWaiting, 1}}, true},
        {"a player seated elsewhere", {{77, 1}}, false},
        {"his entry once more", {{kWaiting, 1}}, true},
        {"nobody", {}, false},
    };
    // Each list flips the timer, so that its new state shows the window heard that list.
    for (const Case& c : cases) {
        push(c.players);
        ASSERT_TRUE(vztest::processUntil([&] {
            return (window->findTimer(gui::CTableDialogBase::kAwaitingRebuyTimer) != nullptr) ==
                   c.running;
        })) << c.what;
    }
}

// A room's hiccup or a reconnect can double or lose updates on their way to the table: the
// second copy of a hand's payout finds the pot paid already, and after a lost raise (the
// raiser's seat then sent as unchanged) the raise's excess comes back from a pot that never held
// it. The window says so once for each, with the table, hand and event, and follows the room: the
// hand number and the stacks it shows are those of the room's newest update.
// Each window hears every table's news and refreshes on it; the table's own texts on the felt
// follow its record, whichever news comes first.
TEST_F(TableWindowRoomTest, TheFeltsTableTextsFollowTheTablesRecordThroughTheRoomsNews) {
    openWindow();
    window->onDrawingGameStateChanged(true);
    QGraphicsScene* scene = window->scene()->graphicsScene();
    const auto feltShows = [&](const char* wanted) {
        for (QGraphicsItem* item : scene->items())
            if (const auto* text = dynamic_cast<gui::CQtGraphicsCustomTextItem*>(item)) {
                CStringUtf8 shown;
                text->text().getText(shown);
                if (text->isVisible() &&
                    std::string(shown.c_str()).find(wanted) != std::string::npos)
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(vztest::processUntil([&] { return feltShows("Room table"); }));

    // News of another table first: nothing of this one changes.
    model->postNotification(std::make_unique<cdm::CNotification>(cdm::ntTableUpdated, kTable + 1));
    vztest::settle();
    EXPECT_TRUE(feltShows("Room table"));

    CTableInfo renamed;
    static_cast<CTableInfoPermanent&>(renamed) = permanent;
    renamed.gameServerId = kServerId;
    renamed.name = "Renamed table";
    model->tablesStore().applyTableInfo(renamed);
    model->postNotification(std::make_unique<cdm::CNotification>(cdm::ntTableUpdated, kTable));
    EXPECT_TRUE(vztest::processUntil([&] { return feltShows("Renamed table"); }))
        << "the new name, not the old";
    EXPECT_FALSE(feltShows("Room table"));
}

TEST_F(TableWindowRoomTest, DoubledAndLostUpdatesLeaveTheTableOnTheRoomsNewestState) {
    const vztest::CRecordedHand& hand = vztest::holdemTwoHands();
    CTableInfo table = hand.table;
    table.gameServerId = kServerId;
    table.name = "Recorded table";
    model->tablesStore().applyTableInfo(table);
    permanent = model->tablesStore().getTablePermanentInfo(table.tableId);
    window = makeWindow(permanent);
    ASSERT_TRUE(window->isCreated());
    const std::uint32_t first = hand.states.front().state->gameId;
    const std::uint32_t second = hand.states.back().state->gameId;
    vztest::LogCapture log;
    const auto failures = [&] { return log.count("cannot show game"); };
    const auto feed = [&](const std::vector<vztest::CRecordedState>& states) {
        vztest::CRecordedHand part = hand;
        part.states = states;
        for (const auto& message : vztest::gameStateMessages(part))
            game.push(*message);
    };
    const auto showsTheNewestOf = [&](std::uint32_t gameId) {
        const CGameStatePtr newest = model->gamesStore().lastState(gameId, false);
        return newest && window->gameData()->drawingState == newest;
    };

    std::vector<vztest::CRecordedState> firstHand;
    for (const vztest::CRecordedState* s : vztest::statesOfGame(hand, first))
        firstHand.push_back(*s);
    firstHand.push_back(firstHand.back());  // the payout twice
    feed(firstHand);
    ASSERT_TRUE(vztest::processUntil([&] { return failures() == 1 && showsTheNewestOf(first); }))
        << log.captured();

    // The client's raise lost; the seat comes as unchanged until the hand's last update.
    std::vector<vztest::CRecordedState> secondHand;
    bool lost = false;
    const std::vector<const vztest::CRecordedState*> dealt = vztest::statesOfGame(hand, second);
    for (const vztest::CRecordedState* s : dealt) {
        const bool raise = std::any_of(s->events.begin(), s->events.end(), [&](const auto& e) {
            return e.type == anim::kChangeBet && e.seatIdx == hand.clientSeat;
        });
        if (!lost && raise) {
            lost = true;
            continue;
        }
        vztest::CRecordedState sent = *s;
        if (lost && s != dealt.back()) {
            auto state =
                std::make_shared<CClientGameState>(static_cast<const CClientGameState&>(*s->state));
            state->seats[hand.clientSeat].flags &= ~seat_flags::kChanged;
            sent.state = state;
        }
        secondHand.push_back(sent);
    }
    ASSERT_TRUE(lost);
    feed(secondHand);
    ASSERT_TRUE(vztest::processUntil([&] { return failures() == 2 && showsTheNewestOf(second); }))
        << log.captured();
    const std::string said = log.captured();
    EXPECT_NE(said.find("table 501: cannot show game 7001"), std::string::npos) << said;
    EXPECT_NE(said.find("table 501: cannot show game 7002"), std::string::npos) << said;

    const CClientGameStateBase& room = *dealt.back()->state;
    // The hand's number follows from the notifications still queued behind the newest state.
    CStringUtf8 caption;
    CStringUtf8 number;
    const auto namesTheSecondHand = [&] {
        window->currentHandStatic().window().getText(caption);
        window->currentHandValueStatic().window().getText(number);
        return (std::string(caption.c_str()) + number.c_str()).find(std::to_string(second)) !=
               std::string::npos;
    };
    EXPECT_TRUE(vztest::processUntil(namesTheSecondHand))
        << caption.c_str() << " " << number.c_str();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    ASSERT_EQ(data.seatStackTexts.size(), room.seats.size());
    for (std::size_t seat = 0; seat < room.seats.size(); ++seat)
        EXPECT_STREQ(data.seatStackTexts[seat].text.c_str(),
                     gui::formatTableAmount(room.seats[seat].stack, permanent,
                                            window->gameData()->currentBigBlind(), true, false)
                         .c_str())
            << seat;
    // Neither step is tried again, however often the window walks.
    for (int walk = 0; walk < 5; ++walk)
        window->moveToNextStep(false);
    vztest::settle();
    EXPECT_EQ(failures(), 2) << log.captured();
    EXPECT_TRUE(showsTheNewestOf(second));
}

}  // namespace vztest::tablewindowroom
