// The money flows of the table window once the player sits: adding chips and the add-chips
// offer, taking money off, the club's hold on a buy-in, and sitting out and in.

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "table/window/TableSitOut.h"
#include "tests/table/poker_actions_fixture.h"
#include "tests/table/table_window_fixture.h"
#include "tests/table/table_window_room_fixture.h"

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
    window->commonControls().sitOutBox().setChecked(true, false);
    EXPECT_FALSE(window->seatControls().applySitOut()) << "the hand runs";
    auto over = std::make_shared<CClientGameState>(*playing);
    over->tableState = 3;
    window->gameData()->drawingState = over;
    EXPECT_TRUE(window->seatControls().applySitOut());
    ASSERT_TRUE(gameReceived(16));  // GoToAway
    // Its answer read: while the request waits for it, the window sends no second one.
    ASSERT_TRUE(
        vztest::processUntil([&] { return !model->pendingRequests().isRequestPending(16, 2); }));
    window->commonControls().sitOutBox().setChecked(false, false);
    EXPECT_FALSE(window->seatControls().applySitOut());

    // Ticked during the next hand, with no word from the room after it: the window's own
    // drawing of the hand's end sends him away, once; drawn away, it asks nothing more.
    game.clearReceived();
    window->gameData()->drawingState = playing;
    window->commonControls().sitOutBox().setChecked(true, false);
    window->walk().onDrawingGameStateChanged(false);
    window->gameData()->drawingState = over;
    window->walk().onDrawingGameStateChanged(false);
    ASSERT_TRUE(gameReceived(16));
    auto away = std::make_shared<CClientGameState>(*over);
    away->seats[0].flags = 0x1;
    window->gameData()->drawingState = away;
    window->walk().onDrawingGameStateChanged(false);
    // Messages arrive in order: once this one is in, any other GoToAway would be too.
    model->tableRequests().requestReturnFromAway(kTable, 0, nullptr);
    ASSERT_TRUE(gameReceived(17));
    const std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 16), 1);
}

// A room that will not send the player away says so once: the box goes unticked, and the
// table's next steps ask again neither the room nor the player (each refusal was a box).
TEST_F(TableWindowRoomTest, ARefusedSitOutIsToldOnceAndTheBoxGoes) {
    const vztest::CScopedHandler refusingAway(
        game, 16, [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            auto result = CTestRoom::make(cdm::mtResult);
            result->set(keys::Result::srcMsgId, request.id());
            result->set(keys::Result::resultCode, 1);
            result->set(keys::Result::text, "Not seated");
            room.send(session, *result);
        });
    openWindow();
    auto over = std::make_shared<CClientGameState>(6);
    over->tableId = kTable;
    over->gameId = 1;
    over->tableState = 3;
    over->seats[0].id = 12345;
    over->seats[0].flags = 0x2;
    over->clientIdx = 0;
    window->gameData()->drawingState = over;
    window->commonControls().sitOutBox().setChecked(true, false);
    window->walk().onDrawingGameStateChanged(false);
    ASSERT_TRUE(gameReceived(16));
    QMessageBox* shown = nullptr;
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto boxes = vztest::openMessageBoxes();
        shown = boxes.empty() ? nullptr : boxes.front();
        return shown != nullptr;
    }));
    EXPECT_EQ(shown->text(), "Not seated");
    EXPECT_FALSE(window->seatControls().isSitOutChecked());
    for (int step = 0; step < 3; ++step)
        window->walk().onDrawingGameStateChanged(false);
    // Messages arrive in order: once this one is in, any other GoToAway would be too.
    model->tableRequests().requestReturnFromAway(kTable, 0, nullptr);
    ASSERT_TRUE(gameReceived(17));
    const std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 16), 1);
    vztest::settle();
    EXPECT_EQ(vztest::openMessageBoxes().size(), 1u);
    shown->done(QMessageBox::Ok);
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
    seat.playerId = model->currentPlayerId();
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
    window->moneyFlows().openAddChipsDialog();
    forms::CSeatCashDialog* left = window->moneyFlows().seatCashDialog();
    ASSERT_NE(left, nullptr);
    QPointer<QObject> leftWidget(left->qtObject());
    window.reset();
    vztest::settle();
    EXPECT_TRUE(leftWidget.isNull());
    EXPECT_FALSE(gui::IZevazDialog::isLiveDialog(left));

    window = makeWindow(table);
    ASSERT_TRUE(window->isCreated());
    window->moneyFlows().openAddChipsDialog();
    forms::CSeatCashDialog* add = window->moneyFlows().seatCashDialog();
    ASSERT_NE(add, nullptr);
    EXPECT_NE(add->qtObject(), nullptr);
    const cdm::CNotification currencies(cdm::ntCurrenciesUpdate);
    add->onNotification(&currencies);
    add->editAt("/edt_money")->window().setText("30");
    add->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    EXPECT_EQ(game.waitForType(mtSitDown)[0].message->get(keys::SitDown::cash), 30);
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));
}

TEST_F(TableWindowRoomTest, TheMoneyDialogsOfASeatAddChipsAndTakeMoneyOff) {
    logIn();
    vztest::CRecordedHand hand = vztest::holdemSidePotHand();
    hand.table.gameServerId = kServerId;
    hand.table.tableFlags |= 0x400;  // money may leave the table
    model->tablesStore().applyTableInfo(hand.table);
    vztest::storeHand(*model, hand);
    CTablePlayerInfo seat;
    seat.playerId = model->currentPlayerId();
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
    window->moneyFlows().openAddChipsDialog();
    forms::CSeatCashDialog* add = window->moneyFlows().seatCashDialog();
    ASSERT_NE(add, nullptr);
    const cdm::CNotification currencies(cdm::ntCurrenciesUpdate);
    add->onNotification(&currencies);
    EXPECT_TRUE(add->addMode());
    EXPECT_TRUE(window->moneyFlows().isBuyInBusy());
    add->editAt("/edt_money")->window().setText("30");
    add->closeForm(1);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    EXPECT_EQ(game.waitForType(mtSitDown)[0].message->get(keys::SitDown::cash), 30);
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));

    window->moneyFlows().openReturnMoneyDialog();
    forms::CSeatReturnCashDialog* dialog = window->moneyFlows().returnMoneyDialog();
    ASSERT_NE(dialog, nullptr);
    window->moneyFlows().openReturnMoneyDialog();  // one at a time, without a refusal
    EXPECT_EQ(window->moneyFlows().returnMoneyDialog(), dialog);
    EXPECT_TRUE(window->moneyPrompts.refusals.empty());
    dialog->amountEdit().window().setText("20");
    dialog->closeForm(1);
    EXPECT_TRUE(window->moneyPrompts.refusals.empty());
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().returnMoneyDialog() == nullptr; }));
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

// A stack lost in a hand is offered chips once the table has drawn that hand's end (the
// showdown, the results) and waits for the next hand, never over the board and the winner: the
// room's word that the hand is over comes while the window still draws it. Once offered, the
// same game offers nothing more.
TEST_F(TableWindowRoomTest, AStackGoneOffersTheAddChipsDialogOnceTheHandsEndIsDrawn) {
    logIn();
    model->tablesStore().addGameKey(kTable, 7, 0);
    openWindow();
    model->tablesStore().setBuyInRange(kTable, 10, 20000);
    const CClientGameState results = appendOwnSeatState(7, 0, 0);
    ASSERT_TRUE(window->moneyFlows().canAddChips());
    const auto drawn = [&](const CClientGameState& shown, std::int32_t tableState) {
        auto state = std::make_shared<CClientGameState>(shown);
        state->tableState = tableState;
        window->gameData()->drawingState = state;
        window->playParts().checkLowStack();
        window->walk().onDrawingGameStateChanged(false);
        vztest::settle();
        return window->moneyFlows().seatCashDialog() != nullptr;
    };
    // The room at the hand's results: the table drawing the hand's start, its showdown, its
    // results.
    for (const std::int32_t shown : {0, 2, 3})
        EXPECT_FALSE(drawn(results, shown)) << "drawn at table state " << shown;
    // The room waits for the next hand while the table still draws the results.
    model->tablesStore().addGameKey(kTable, 8, 0);
    const CClientGameState wait = appendOwnSeatState(8, 0, 0, 0x2, 0);
    EXPECT_FALSE(drawn(results, 3));
    // The table draws the wait: the offer comes with the drawing, no further word of the room.
    window->gameData()->drawingState = std::make_shared<CClientGameState>(wait);
    window->walk().onDrawingGameStateChanged(false);
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
    EXPECT_EQ(window->moneyFlows().addChipsOfferGame(), 8u);
    window->moneyFlows().seatCashDialog()->closeForm(0);
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));
    // The same game offers nothing more.
    window->playParts().checkLowStack();
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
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
    showTheNextHandsWait(7, 0, 0);
    window->show(true);
    ASSERT_TRUE(window->moneyFlows().canAddChips());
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
            window->playParts().checkLowStack();
            vztest::settle();
            dialogWhileAsked = window->moneyFlows().seatCashDialog() != nullptr;
            box->reject();
            return;
        }
    });
    watcher.start();
    EXPECT_FALSE(window->canClose(0));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(dialogWhileAsked) << "the add-chips dialog came over the leave question";
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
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
        state->seats[0].id = model->currentPlayerId();
        state->seats[0].nk = "alice";
        state->seats[0].stack = stack;  // not dealt: his cards do not take the click
        model->tablesStore().addGameKey(kTable, 7, 0);
        model->gamesStore().appendGameState({}, *state);
        CTablePlayerInfo seat;
        seat.playerId = model->currentPlayerId();
        seat.cash = stack;
        model->tablesStore().setSeats(kTable, {seat});
        model->tablesStore().setBuyInRange(kTable, 10, 20000);
        model->account().setBalance(permanent.MT, 100000);
        window = makeWindow(permanent);
        ASSERT_TRUE(window->isCreated());
        window->gameData()->drawingState = state;
        window->playParts().checkLowStack();
        vztest::settle();
        ASSERT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
        ASSERT_TRUE(window->moneyFlows().canAddChips());
    }

    // A point of the felt off every seat.
    scl::CPoint feltPoint() const {
        for (int y = 0; y < 900; y += 8)
            for (int x = 0; x < 1400; x += 8)
                if (window->seats().isPointOnTable({x, y}) &&
                    window->seats().seatAtPoint({x, y}) == 255 &&
                    !window->panelsHost().isInOpen({x, y}))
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
    ASSERT_EQ(window->moneyFlows().seatCashDialog(), nullptr);

    window->onMouseRelease(felt, true, false);
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);

    window->onMousePress(felt, true, false);
    window->onMouseRelease(felt, true, false);
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
}

// At the table's maximum the felt click, the button and the menu have nothing to add: no
// dialog with an empty range opens, and the player is told why.
TEST_F(FeltClickTest, AtTheMaximumAddingChipsIsRefusedWithItsReason) {
    seatBetweenHands(20000);
    window->moneyFlows().openAddChipsDialog();
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
    EXPECT_EQ(window->moneyPrompts.refusals,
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
            EXPECT_TRUE(vztest::processUntil(
                [&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
        } else {
            EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
            EXPECT_TRUE(window->moneyPrompts.refusals.empty())
                << window->moneyPrompts.refusals.front();
            window->moneyFlows().addMoney();
            vztest::settle();
            EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
            EXPECT_EQ(window->moneyPrompts.refusals,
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
    window->seating().takeSeat(0, false);
    vztest::settle();
    window->moneyFlows().openBuyInDialog({10, 20000, 0, {}});
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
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
    window->moneyFlows().confirmClubBuyIn();  // as the OK of the club table's buy-in dialog
    ASSERT_TRUE(window->moneyFlows().clubPauseApplies());
    // States of one wait between hands, the newest last and drawn.
    model->tablesStore().addGameKey(kTable, 7, 0);
    const auto store = [&](std::int64_t stack) { showTheNextHandsWait(7, 0, stack); };
    store(0);  // seated, the chips not there yet
    ASSERT_TRUE(window->moneyFlows().canAddChips());
    window->playParts().checkLowStack();
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
    store(500);  // the club confirmed: the chips are at the seat
    window->playParts().checkLowStack();
    EXPECT_FALSE(window->moneyFlows().clubPauseApplies());
    store(0);
    window->playParts().checkLowStack();
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
}

// A stack gone while the player plays at another window: the add-chips offer waits, the table
// only flashing, and opens once the player brings the table forward; at the table in front it
// opens at once.
TEST_F(TableWindowRoomTest, AnAddChipsOfferWaitsWhileThePlayerIsAtAnotherWindow) {
    QWidget other;
    ASSERT_NO_FATAL_FAILURE(loseTheStackWhileAt(other));
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr) << "no dialog over the window in use";
    QApplication::setActiveWindow(window->qtWidget());
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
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
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);

    model->tablesStore().addGameKey(kTable, 8, 0);
    showTheNextHandsWait(8, 0, 0);
    window->playParts().checkLowStack();
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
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
    scl::IWindow& addMoney = window->boundControls().addMoney->window();
    scl::IWindow& another = window->boundControls().requestAction->window();
    ASSERT_TRUE(addMoney.isCreated());
    ASSERT_TRUE(another.isCreated());
    window->refresh();
    EXPECT_TRUE(addMoney.isHidden());
    EXPECT_TRUE(another.isHidden());
    const scl::IStatic& connection = *window->boundControls().connectionState;
    ASSERT_TRUE(connection.window().isCreated());
    EXPECT_EQ(connection.imageRow(), 4 - model->connectionQuality());

    CClientGameState state(6);
    state.tableId = kTable;
    state.gameId = 7;
    state.tableState = 3;
    state.clientIdx = 0;
    state.seats[0].id = model->currentPlayerId();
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

    window->onButtonClicked(window->boundControls().requestAction.get());
    EXPECT_TRUE(vztest::processUntil([&] {
        const std::vector<int> types = lobby.receivedTypes();
        return std::find(types.begin(), types.end(), 616) != types.end();
    }));
    window->onButtonClicked(window->boundControls().addMoney.get());
    ASSERT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }));
    const gui::IZevazDialog* const addChips = window->moneyFlows().seatCashDialog();
    window->moneyFlows().seatCashDialog()->closeForm(0);
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));
    // The closed dialog deletes itself a turn later: the test waits for it, or a run that ends
    // here reports it as leaked.
    EXPECT_TRUE(vztest::processUntil([&] { return !gui::IZevazDialog::isLiveDialog(addChips); }));
    window->destroyWindow();
    window.reset();
    gui::tableSkinsManagers().removeManager(kTable);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// The account panel asks whether the player sits out: his seat's away mark says so, not the
// mark of a seat dealt into the hand.
TEST_F(TableWindowRoomTest, OnlyTheSeatsAwayMarkOrTheBoxMakeThePlayerSitOut) {
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->clientIdx = 1;
    state->seats[1].id = model->currentPlayerId();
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

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// A request of the player's the room refuses tells him the room's reason, over his table; a
// refused standing choice (posting blinds on) stays quiet, as the next state shows it anyway.
TEST_F(TableWindowRoomTest, ARefusedRequestTellsTheRoomsReasonButAStandingChoiceStaysQuiet) {
    const auto refuse = [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
        auto result = CTestRoom::make(cdm::mtResult);
        result->set(keys::Result::srcMsgId, request.id());
        result->set(keys::Result::resultCode, 1);  // a failed request
        result->set(keys::Result::text, "The seat is taken");
        room.send(session, *result);
    };
    const vztest::CScopedHandler refusingSeats(game, mtReserveSeat, refuse);
    const vztest::CScopedHandler refusingCommands(game, cdm::mtPlayerCommand, refuse);
    logIn();
    openWindow();
    const auto* requester = static_cast<const gui::IZevazDialog*>(window.get());
    // The player's own: his choice and his click.
    const cdm::CInitiativeScope clicks(cdm::EInitiative::Player);
    model->tableRequests().requestPlayerGameCommand(kTable, 0, 10, requester);
    ASSERT_TRUE(gameReceived(cdm::mtPlayerCommand));
    window->moneyFlows().onSeatClicked(1);
    QMessageBox* shown = nullptr;
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto boxes = vztest::openMessageBoxes();
        shown = boxes.empty() ? nullptr : boxes.front();
        return shown != nullptr;
    }));
    EXPECT_EQ(shown->text(), "The seat is taken");
    shown->done(QMessageBox::Ok);
    vztest::settle();
    EXPECT_TRUE(vztest::openMessageBoxes().empty()) << "the blinds' refusal was shown too";
    EXPECT_EQ(window->buyInDialogs, 0);
}

}  // namespace vztest::tablewindowroom

namespace {

using namespace pokertest;

// The sit-out box shows where the player sits and is present; away or standing, it is hidden
// and cleared, and it shows again once he is back.
TEST_F(PokerActionsTest, TheSitOutBoxFollowsThePlayersSeat) {
    openDealtIn();
    scl::ICheckBox& box = window->commonControls().sitOutBox();
    ASSERT_TRUE(box.window().isCreated());
    EXPECT_TRUE(box.window().isVisible());
    const struct {
        const char* name;
        std::uint32_t clientIdx;
        std::uint32_t flags;
    } gone[] = {{"away", 0, 0x3}, {"not seated", kNoSeat, 0x2}};
    for (const auto& c : gone) {
        SCOPED_TRACE(c.name);
        box.setChecked(true, false);
        auto state = turnState(Turn{}, 999);
        state->tableId = window->gameData()->tableInfo.tableId;
        state->seats[0].flags = c.flags;
        state->clientIdx = c.clientIdx;
        window->gameData()->drawingState = state;
        window->playParts().updateOptionBoxes();
        EXPECT_FALSE(box.window().isVisible());
        EXPECT_FALSE(box.isChecked());
        draw(Turn{});
        EXPECT_TRUE(box.window().isVisible());
    }
}

// Seated and out of the hand, a click pressed and released on the table beside the seats asks
// to add chips; one during his hand, one that ends off the table and one on a seat do not.
TEST_F(PokerActionsTest, AClickOnTheTableBesideTheSeatsAddsChips) {
    openDealtIn();
    window->countAddMoneyCommands();
    const gui::CTableGraphicsDataBase& data = *window->graphicsData();
    const scl::CSize size = data.tableImage.size();
    const scl::CPoint middle(data.tableImage.x + size.w / 2, data.tableImage.y + size.h / 2);
    const scl::CPoint off(data.tableImage.x + size.w + 5, middle.y);
    const scl::CPoint seat = data.seats[static_cast<std::size_t>(data.seatToPlace(1))].center();
    ASSERT_EQ(window->seats().seatAtPoint(middle), Zevaz::kNoSeat);
    const auto click = [&](const scl::CPoint& press, const scl::CPoint& release) {
        window->onMousePress(press, true, false);
        window->onMouseRelease(release, true, false);
        vztest::settle();
        return std::exchange(window->addMoneyCommands, 0);
    };
    EXPECT_EQ(click(middle, middle), 0);  // his cards are in the hand
    auto out = turnState(Turn{}, m_gameId);
    out->seats[0].flags = 0;
    out->seats[0].cards = CCardsSet();
    window->gameData()->drawingState = out;
    EXPECT_EQ(click(middle, middle), 1);
    EXPECT_EQ(click(middle, off), 0);
    EXPECT_EQ(click(seat, seat), 0);
}

// At a club table a seated player without chips, who may not confirm buy-ins himself, is told
// that his buy-in waits for the club; with chips he sees the club's pause.
TEST_F(PokerActionsTest, AClubBuyInWaitingForConfirmationIsNamed) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    editTable = [](CTableInfo& table) { table.club = 77; };
    open();
    auto state = turnState(Turn{}, ++m_gameId);
    state->seats[0].stack = 0;
    CStringUtf8 text;
    EXPECT_FALSE(window->seatControls().checkClubPause(*state, text));
    EXPECT_EQ(text, window->getString("info-message.table.paused.club-wait-buy-in-confrimation"));
    state->seats[0].stack = 500;
    EXPECT_TRUE(window->seatControls().checkClubPause(*state, text));
    EXPECT_EQ(text, window->getString("info-message.table.paused.club-pause"));
}

// A step of the walk at a club table that is not paused clears the pause label, then names
// again the buy-in of a seated player without chips that waits for the club; with chips the
// label stays empty.
TEST_F(PokerActionsTest, EachStepNamesTheClubBuyInStillWaiting) {
    model->setPlayerId(kPlayer);
    model->session().loggedIn = true;
    editTable = [](CTableInfo& table) { table.club = 77; };
    open();
    const auto pauseText = [&] {
        CStringUtf8 text;
        window->pauseInfoStatic().window().getText(text);
        return text;
    };
    auto waiting = turnState(Turn{}, ++m_gameId);
    waiting->seats[0].stack = 0;
    window->gameData()->drawingState = waiting;
    window->walk().onStepped();
    EXPECT_EQ(pauseText(),
              window->getString("info-message.table.paused.club-wait-buy-in-confrimation"));

    auto playing = turnState(Turn{}, m_gameId);
    playing->seats[0].stack = 500;
    window->gameData()->drawingState = playing;
    window->walk().onStepped();
    EXPECT_TRUE(pauseText().isEmpty());
    EXPECT_TRUE(window->pauseInfoStatic().window().isHidden());
}

// The application's sit out and sit in on all tables reach the real window: the sit-out box
// sends the player away once his hand is over, sitting in brings him back; a re-entry moves
// the window's requests to the new entry.
TEST_F(PokerActionsTest, SittingOutAndInOnAllTablesAndTheNewEntryReachTheWindow) {
    open();
    window->show(true);
    auto folded = turnState(Turn{}, ++m_gameId);
    folded->seats[0].flags = 0x2 | 0x8;
    window->gameData()->drawingState = folded;
    window->switchEntry(3);
    EXPECT_EQ(window->playerEntryIndex(), 3u);
    EXPECT_EQ(window->gameData()->playerEntryIdx, 3);
    cc::ITablePlayWindow& table = *window;
    table.seatControls().sitOut();
    EXPECT_TRUE(window->seatControls().isSitOutChecked());
    const auto away = game.waitForType(16, 1);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].message->get(keys::GoToAway::playerEntryIdx), 3u);
    auto sittingOut = turnState(Turn{}, ++m_gameId);
    sittingOut->seats[0].flags = 0x1;
    window->gameData()->drawingState = sittingOut;
    table.seatControls().sitIn();
    EXPECT_FALSE(window->seatControls().isSitOutChecked());
    const auto back = game.waitForType(17, 1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].message->get(keys::ReturnFromAway::playerEntryIdx), 3u);
}

}  // namespace
