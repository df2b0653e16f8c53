/*
 * Runs the real table window against rooms living in the test process, with its prompts counted
 * instead of shown. SetUp gives the rooms their answers, builds the model and its notification
 * pump, and waits until the game server is ready. A test then logs in and opens a window in the
 * order it needs, and either stores states in the model or hands them straight to the window's
 * drawing state. TearDown takes the window down first, because it was built on raw pointers to the
 * pump and the model.
 */
#pragma once

// The poker table window over a data model connected to test rooms: a lobby that logs the
// player in and a game server that serves the table.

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
#include "datamodel/session/SessionRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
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
#include "tests/table/recorded_money_prompts.h"
#include "tests/table/table_room_setup.h"

namespace vztest::tablewindowroom {

using namespace Zevaz;
using kel::base::CStringUtf8;
using vztest::CTestRoom;

constexpr std::uint32_t kTable = 100;
// The table record and holdGameServer both use this id, which is what ties the table to the game
// room.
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
    template <typename... Args>
    explicit RoomTableDialog(Args&&... args) : forms::CTableDialog(std::forward<Args>(args)...) {}
    // This is also the answer openSeatCashDialog gives. While it is false the prompt is refused
    // and buyInDialogs stays 0, however often it is asked for.
    bool hasBuyInDialog = false;
    // Takes precedence over hasBuyInDialog, and a dialog opened this way is not counted.
    bool realBuyInDialog = false;
    int buyInDialogs = 0;
    int loginDialogs = 0;
    int reentryQuestions = 0;
    // Quick seating with this many big blinds (0: as the options say).
    std::int64_t quickSeatingBb = 0;
    // The money flows' prompts answered as the fields above say.
    class Prompts : public tabletest::RecordedMoneyPrompts {
    public:
        // Needs the window's base part, whose moneyFlows() it passes on. That part is complete by
        // now, since moneyPrompts is a member of the derived window.
        explicit Prompts(RoomTableDialog& window)
            : RecordedMoneyPrompts(window.moneyFlows()), m_window(window) {}
        bool openSeatCashDialog(const forms::CSitDownBuyInRange& range) override {
            if (m_window.realBuyInDialog)
                return own().openSeatCashDialog(range);
            m_window.buyInDialogs += m_window.hasBuyInDialog ? 1 : 0;
            return m_window.hasBuyInDialog;
        }
        bool quickSeating(std::int64_t& amountBb) const override {
            // Written before the own prompts are asked, so they start from 0 and may overwrite it.
            // With quickSeatingBb at 40 the amount is 40, the result is true and the options are
            // not consulted.
            amountBb = m_window.quickSeatingBb;
            return m_window.quickSeatingBb != 0 || own().quickSeating(amountBb);
        }

    private:
        RoomTableDialog& m_window;
    } moneyPrompts{*this};
    using forms::CPokerPlayDialog::onMouseRelease;
    using forms::CTableDialog::onDrawingGameStateChanged;
    using forms::CTableDialogCommon::onMouseMove;
    using forms::CTableDialogCommon::onMousePress;

protected:
    // Answers true without opening anything, so no dialog waits for input in an unattended run.
    bool showLoginDialog() override {
        ++loginDialogs;
        return true;
    }
    // The re-entry question is counted, not shown.
    void messageBoxAsync(int icon, const CStringUtf8& text, const CStringUtf8& title, bool yesNo,
                         bool above, const CStringUtf8& checkText, bool checked,
                         scl::ModalCallback callback) override {
        // Matched on the whole localized text; a box with any other text goes on to the real one
        // below.
        if (text == getString("confirmation-message.tournament.reentry")) {
            ++reentryQuestions;
            // The callback is dropped uncalled, so the question stays open: the window hears
            // neither yes nor no.
            return;
        }
        forms::CTableDialog::messageBoxAsync(icon, text, title, yesNo, above, checkText, checked,
                                             std::move(callback));
    }
    // Errors are swallowed and not recorded, so a test cannot learn of one through this class.
    void showErrorBox(const CStringUtf8&) override {}
};

class TableWindowRoomTest : public ::testing::Test, protected vztest::CTableRoomConnection {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    // The table's state with the player seated first and away.
    static std::shared_ptr<CClientGameState> awayState() {
        // Flag 0x1 is what marks the player as away; a test makes the returned player by copying
        // the state and clearing the flags. Each call gives a fresh object.
        auto away = std::make_shared<CClientGameState>(6);
        away->tableId = kTable;
        away->gameId = 1;
        away->seats[0].id = 12345;
        away->seats[0].flags = 0x1;
        away->clientIdx = 0;
        return away;
    }

    void SetUp() override {
        // The rooms' answers are registered before the model exists, so it cannot send a request
        // ahead of its handler.
        vztest::serveLobby(lobby);
        game.setHandler(cdm::mtLogin,
                        [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                            vztest::acceptLogin(room, session, login);
                        });
        // These requests get a bare result. A type with no answer, such as 161, stays pending, and
        // the rabbit hunting test relies on that.
        game.answerWith(mtSelectTable, cdm::mtResult);
        game.answerWith(mtReserveSeat, cdm::mtResult);
        game.answerWith(mtUnreserveSeat, cdm::mtResult);
        game.answerWith(mtSitDown, cdm::mtResult);
        game.setHandler(mtBuyInRange,
                        [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                            auto range = CTestRoom::make(mtBuyInRangeReply);
                            // Names the request being answered, so that the reply can be paired
                            // with it.
                            range->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
                            range->set(keys::SitDownBuyInRangeResponse::minAmount, kMinBuyIn);
                            // With the big blind of 100 set below, 2000 to 10000 is a range of 20
                            // to 100 big blinds.
                            range->set(keys::SitDownBuyInRangeResponse::maxAmount, 10000);
                            room.send(session, *range);
                        });
        cdm::CClientDataModelOptions options;
        options.caCertificate = vztest::testRoomPem("tls_ca.pem");
        options.clock = clock;
        options.timings.passSleep = std::chrono::milliseconds(1);
        // The port is asked of the running lobby room rather than fixed here.
        options.lobbyAddress = {"127.0.0.1", static_cast<std::uint32_t>(lobby.port())};
        model = std::make_unique<cdm::CClientDataModel>(std::move(options));
        pump = std::make_unique<cc::CNotificationPump>(model.get(), false);
        pump->resume();
        holdGameServer(kServerId);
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
        // The connections come up while events are processed, hence the wait. A failure here skips
        // the test body, but TearDown still runs, so it must cope with a window that was never
        // made.
        ASSERT_TRUE(vztest::processUntil(
            [&] { return model->isConfigured() && gameRef.server()->isReady(); }));
        permanent = model->tablesStore().getTablePermanentInfo(kTable);
    }

    void TearDown() override {
        if (window) {
            window->closeChildDialogs();
            window->destroyWindow();
            // The window was told not to delete itself, so this frees it, after destroyWindow has
            // closed it.
            window.reset();
        }
        gameRef.release();
        // The pump holds a raw pointer to the model and has to go before it.
        pump.reset();
        model.reset();
    }

    void logIn() {
        // The login finishes asynchronously; a non-zero player id is the sign that it did. Call
        // this before appendOwnSeatState, which seats the current player by that id.
        model->sessionRequests().requestLogin("alice", "secret", "", '_', this);
        ASSERT_TRUE(vztest::processUntil([&] { return model->currentPlayerId() != 0; }));
    }

    // The window of the table, made offscreen.
    std::unique_ptr<RoomTableDialog> makeWindow(const CTableInfoPermanent& table) {
        auto made = std::make_unique<RoomTableDialog>(model.get(), pump.get(), nullptr, table);
        // The unique_ptr owns the window; deleting itself as well would free it twice.
        made->setDeleteWhenFinished(false);
        made->setOption(gui::goAnimation, false);
        made->openTable(table, 0, false);
        made->createTopLevel(nullptr);
        // Creation is not checked here, as a fatal assertion needs a void function. Callers test
        // isCreated() themselves.
        return made;
    }

    void openWindow() {
        window = makeWindow(permanent);
        ASSERT_TRUE(window->isCreated());
        // The table's first state: six free seats.
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = kTable;
        state->gameId = 1;
        // Set directly on the window, bypassing the model's store, which knows nothing of this
        // state.
        window->gameData()->drawingState = state;
    }

    // Seated at the table, the player works at the other window as his stack goes: the
    // add-chips offer is made and kept.
    void loseTheStackWhileAt(QWidget& other) {
        logIn();
        openWindow();
        // The range starts at 10, so the stack of 0 given below lies under the minimum.
        model->tablesStore().setBuyInRange(kTable, 10, 20000);
        // Game 7 is tied to the table before its first state is stored under that number.
        model->tablesStore().addGameKey(kTable, 7, 0);
        window->show(true);
        other.resize(200, 100);
        other.show();
        QApplication::setActiveWindow(&other);
        // Activation arrives through the event loop. The low-stack check must run with the other
        // window already active, or it would test the wrong situation.
        ASSERT_TRUE(vztest::processUntil([&] { return QApplication::activeWindow() == &other; }));
        showTheNextHandsWait(7, 0, 0);
        ASSERT_TRUE(window->moneyFlows().canAddChips());
        window->playParts().checkLowStack();
        vztest::settle();
    }

    // The player seated at the seat with the stack at the end of the given hand (table state 3,
    // its results), or at the wait for the next one (0).
    CClientGameState appendOwnSeatState(std::uint64_t gameId, std::uint32_t seat,
                                        std::int64_t stack, std::uint32_t flags = 0x2,
                                        std::int32_t tableState = 3) {
        // The state has six seats, so seat must be 0 to 5.
        CClientGameState state(6);
        state.tableId = kTable;
        state.gameId = gameId;
        state.tableState = tableState;
        state.clientIdx = seat;
        state.seats[seat].id = model->currentPlayerId();
        state.seats[seat].nk = "alice";
        state.seats[seat].flags = flags;
        state.seats[seat].stack = stack;
        // Stored without animation events: the state arrives as a plain update with no moves to
        // play out.
        model->gamesStore().appendGameState({}, state);
        return state;
    }

    // The room waits for the next hand and the table draws that wait: the hand's end is over on
    // the display too.
    void showTheNextHandsWait(std::uint64_t gameId, std::uint32_t seat, std::int64_t stack,
                              std::uint32_t flags = 0x2) {
        // The same state goes to the store and to the display. For example (7, 0, 0) stores game 7
        // with the player at seat 0, stack 0 and table state 0, then draws exactly that.
        window->gameData()->drawingState =
            std::make_shared<CClientGameState>(appendOwnSeatState(gameId, seat, stack, flags, 0));
    }

    // Lets the GUI thread run until the game room got count messages of the type.
    bool gameReceived(int type, std::size_t count = 1) {
        return vztest::processUntil([&] {
            const std::vector<int> types = game.receivedTypes();
            // Messages received before the call count too. To wait for a second message of a type
            // pass 2; with 1 the first one already satisfies it.
            return static_cast<std::size_t>(std::count(types.begin(), types.end(), type)) >= count;
        });
    }

    // Shared with the model's options, so a test holds the very clock the model was given.
    std::shared_ptr<cdm::CManualModelClock> clock = std::make_shared<cdm::CManualModelClock>();
    CTableInfoPermanent permanent;
    std::unique_ptr<RoomTableDialog> window;
};

// Records the sounds instead of playing them.
class RecordingSounds : public cc::ISoundBackEnd {
public:
    // Registers itself as the one sound back end, and the destructor clears it. Keep a single
    // instance alive at a time, since the first to go would unhook the other.
    RecordingSounds() { cc::setSoundBackEnd(this); }
    ~RecordingSounds() override { cc::setSoundBackEnd(nullptr); }
    bool play(const CStringUtf8& file, int) override {
        // Names are kept in playing order, repeats included, so tests can compare the size before
        // and after a step.
        files.push_back(file.c_str());
        return true;
    }
    std::vector<std::string> files;
};

}  // namespace vztest::tablewindowroom
