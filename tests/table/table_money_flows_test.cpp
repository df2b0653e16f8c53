// The money flows of the table window against the test rooms: the seating road from a seat
// click to SitDown, the buy-in dialog and quick seating, a refused sit-down or other request,
// and the seat sought among the free ones.

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/table_window_fixture.h"
#include "tests/table/table_window_room_fixture.h"

namespace vztest::tablewindowroom {

// The seat is paid through the club the player chose for the table.
TEST_F(TableWindowRoomTest, ASeatClickLeadsToSitDownWithTheRangesMinimum) {
    logIn();
    model->clubs().setTablePaymentClub(kTable, 7);
    openWindow();
    ASSERT_TRUE(window->gameData()->canTakeSeat(2));
    window->moneyFlows().onSeatClicked(2);
    EXPECT_EQ(window->moneyFlows().selectedSeat(), 2u);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    const auto reserve = game.waitForType(mtReserveSeat);
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0].message->get(keys::ReserveSeat::seatIdx), 2);
    EXPECT_EQ(game.waitForType(mtBuyInRange).size(), 1u);
    const auto sitDown = game.waitForType(mtSitDown);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::seatIdx), 2);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::cash), kMinBuyIn);
    EXPECT_EQ(sitDown[0].message->get(keys::SitDown::paymentClubId), 7u);
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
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
        ASSERT_EQ(window->seats().seatAtPoint(at), static_cast<std::uint32_t>(seat));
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
    EXPECT_EQ(window->moneyFlows().selectedSeat(), 2u);
}

TEST_F(TableWindowRoomTest, ACancelledBuyInGivesTheSeatBack) {
    logIn();
    openWindow();
    window->hasBuyInDialog = true;
    window->moneyFlows().setBuyInDialogWanted(true);  // a right click
    window->moneyFlows().onSeatClicked(4);
    ASSERT_TRUE(vztest::processUntil([&] { return window->buyInDialogs == 1; }));
    EXPECT_TRUE(window->moneyFlows().isBuyInBusy());
    // A second range while the dialog is open opens nothing.
    window->moneyFlows().openBuyInDialog({kMinBuyIn, 10000, 0, {}});
    EXPECT_EQ(window->buyInDialogs, 1);
    window->moneyFlows().onBuyInFinished(false, 0);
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
    window->moneyFlows().onSeatClicked(1);
    ASSERT_TRUE(gameReceived(mtBuyInRange, 1));
    answerRefusal();
    ASSERT_TRUE(gameReceived(mtBuyInRange, 2));
    // The refusal's range opens the buy-in dialog even with quick seating.
    window->hasBuyInDialog = true;
    EXPECT_TRUE(vztest::processUntil([&] { return window->buyInDialogs == 1; }));

    // Any other refusal (a stake limit) would refuse the next buy-in too: once read, the seat
    // is given back and no buy-in is offered again.
    code = 1;
    window->moneyFlows().onBuyInFinished(true, kMinBuyIn);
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

// The room's answers to the seat's requests arrive unreadable (their frames cut short). A lost
// range is asked again once, then the player is told to try again and the seat is given back,
// so that a click takes it anew; a lost sit-down result shows no box and the table's state is
// asked for, which tells whether the player sits.
TEST_F(TableWindowRoomTest, LostSeatAnswersAreAskedAgainOrToldNeverReportedAsRefusals) {
    const vztest::CScopedClientTextsAlone texts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    const auto rangeLost = std::make_shared<std::atomic<bool>>(true);
    const auto sitDownLost = std::make_shared<std::atomic<bool>>(true);
    game.setHandler(mtBuyInRange, [rangeLost](CTestRoom& room, CTestRoom::Session session,
                                              const CMessage& request) {
        auto range = CTestRoom::make(mtBuyInRangeReply);
        range->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
        range->set(keys::SitDownBuyInRangeResponse::minAmount, kMinBuyIn);
        range->set(keys::SitDownBuyInRangeResponse::maxAmount, 10000);
        if (*rangeLost)
            room.pushRaw(CTestRoom::cutFrame(*range));
        else
            room.send(session, *range);
    });
    game.setHandler(mtSitDown, [sitDownLost](CTestRoom& room, CTestRoom::Session session,
                                             const CMessage& request) {
        auto result = CTestRoom::make(cdm::mtResult);
        result->set(keys::Result::srcMsgId, request.id());
        result->set(keys::Result::resultCode, 0);
        result->set(keys::Result::text, "seated");
        if (*sitDownLost)
            room.pushRaw(CTestRoom::cutFrame(*result));
        else
            room.send(session, *result);
    });
    logIn();
    openWindow();
    window->moneyFlows().onSeatClicked(1);
    ASSERT_TRUE(gameReceived(mtBuyInRange, 2)) << "the lost range was not asked again";
    QMessageBox* shown = nullptr;
    ASSERT_TRUE(vztest::processUntil([&] {
        const auto boxes = vztest::openMessageBoxes();
        shown = boxes.empty() ? nullptr : boxes.front();
        return shown != nullptr;
    }));
    EXPECT_EQ(shown->text().toStdString(),
              "The server's answer with the table's buy-in range could not be read; try again.");
    shown->done(QMessageBox::Ok);
    ASSERT_TRUE(gameReceived(mtUnreserveSeat)) << "the seat stayed held";
    vztest::settle();
    std::vector<int> types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), mtBuyInRange), 2);
    EXPECT_EQ(std::count(types.begin(), types.end(), mtSitDown), 0);

    // The seat is taken again by a click, and its sit-down's result is lost.
    *rangeLost = false;
    game.clearReceived();
    window->moneyFlows().onSeatClicked(1);
    ASSERT_TRUE(gameReceived(mtSitDown));
    ASSERT_TRUE(gameReceived(14)) << "the table's state was not asked for";
    vztest::settle();
    EXPECT_TRUE(vztest::openMessageBoxes().empty()) << "a box for a result nobody read";
    types = game.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), mtUnreserveSeat), 0)
        << "the seat was given back for a result nobody read";
}

// The window's own ask for the table's state, its answer unreadable: asked again once, with
// no box; a second loss in a row waits for the next ask instead of asking on and on.
TEST_F(TableWindowRoomTest, ALostTableStateIsAskedAgainOnceWithoutABox) {
    game.setHandler(14, [](CTestRoom& room, CTestRoom::Session, const CMessage& request) {
        auto state = CTestRoom::make(keys::TableState::tableId.typeId);
        state->set(keys::TableState::srcMsgId, request.id());
        state->set(keys::TableState::tableId, request.get(keys::GetTableState::tableId));
        room.pushRaw(CTestRoom::cutFrame(*state));
    });
    logIn();
    openWindow();
    model->tableRequests().requestTableState(kTable,
                                             static_cast<const gui::IZevazDialog*>(window.get()));
    ASSERT_TRUE(gameReceived(14, 2)) << "the lost state was not asked again";
    vztest::settle();
    const auto asked = [&] {
        const std::vector<int> types = game.receivedTypes();
        return std::count(types.begin(), types.end(), 14);
    };
    EXPECT_FALSE(vztest::processUntil([&] { return asked() > 2; }, std::chrono::milliseconds(200)));
    EXPECT_TRUE(vztest::openMessageBoxes().empty());
    EXPECT_EQ(model->tablesStore().getTablePermanentInfo(kTable).name, "Room table");
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

TEST_F(TableWindowRoomTest, ASeatClickedWhileLoggedOutIsTakenAfterTheLogin) {
    openWindow();
    window->moneyFlows().onSeatClicked(3);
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
        window->moneyFlows().onSeatClicked(seat);
        if (!vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() != nullptr; }))
            return nullptr;
        forms::CSeatCashDialog* dialog = window->moneyFlows().seatCashDialog();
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
        ASSERT_TRUE(
            vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));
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
    EXPECT_TRUE(window->moneyFlows().isBuyInBusy());
    EXPECT_EQ(dialog->minimumAmount(), 3000);
    EXPECT_EQ(dialog->maximumAmount(), 9000);
    ASSERT_EQ(game.waitForType(mtReserveSeat).size(), 1u);
    // A second range while it is open opens nothing.
    window->moneyFlows().openBuyInDialog({3000, 9000, 0, {}});
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), dialog);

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
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
    EXPECT_TRUE(
        vztest::processUntil([&] { return window->moneyFlows().seatCashDialog() == nullptr; }));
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
    ASSERT_TRUE(vztest::processUntil([&] { return window->moneyFlows().canAddChips(); }));
    window->playParts().checkLowStack();
    ASSERT_TRUE(gameReceived(mtSitDown, 2)) << ::testing::PrintToString(game.receivedTypes());
    const auto sent = game.waitForType(mtSitDown, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message->get(keys::SitDown::cash), 6000 - 2500);
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr)
        << "no add-chips offer beside the top-up";

    // The table's next dialog starts from the choice (once the top-up was answered).
    ASSERT_TRUE(vztest::processUntil([&] { return window->moneyFlows().canAddChips(); }));
    window->moneyFlows().openAddChipsDialog();
    forms::CSeatCashDialog* add = window->moneyFlows().seatCashDialog();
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
    ASSERT_TRUE(vztest::processUntil([&] {
        return window->moneyFlows().seatCashDialog() == nullptr &&
               window->moneyFlows().canAddChips();
    }));
    appendLowStackState(8);
    window->playParts().checkLowStack();
    vztest::settle();
    EXPECT_EQ(game.waitForType(mtSitDown, 4, std::chrono::milliseconds(50)).size(), 3u);
}

TEST_F(SeatCashWindowTest, CancelInTheBuyInDialogGivesTheSeatBack) {
    forms::CSeatCashDialog* dialog = dialogForSeat(4);
    ASSERT_NE(dialog, nullptr);
    dialog->closeForm(0);
    ASSERT_TRUE(gameReceived(mtUnreserveSeat));
    EXPECT_FALSE(window->moneyFlows().isBuyInBusy());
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
    window->moneyFlows().onSeatClicked(2);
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
    ASSERT_TRUE(vztest::processUntil([&] { return window->moneyFlows().canAddChips(); }));
    window->playParts().checkLowStack();
    vztest::settle();
    EXPECT_EQ(game.waitForType(mtSitDown, 2, std::chrono::milliseconds(50)).size(), 1u);

    payInEuros(10000);
    appendLowStackState(8);
    window->playParts().checkLowStack();
    ASSERT_TRUE(gameReceived(mtSitDown, 2)) << ::testing::PrintToString(game.receivedTypes());
    const auto sent = game.waitForType(mtSitDown, 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message->get(keys::SitDown::cash), 6000 - 2500);
    expectPaidInEuros(*sent[1].message);
}

TEST_F(SeatCashWindowTest, MoneyCommandsRefusedWhileNotSeated) {
    logIn();
    openWindow();
    window->moneyFlows().openAddChipsDialog();
    window->moneyFlows().openReturnMoneyDialog();
    EXPECT_EQ(window->moneyFlows().seatCashDialog(), nullptr);
    EXPECT_EQ(window->moneyFlows().returnMoneyDialog(), nullptr);
    EXPECT_EQ(window->moneyPrompts.refusals,
              (std::vector<std::string>{"error-message.table.maynot-get-money-out",
                                        "error-message.table.maynot-return-money"}));
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindowroom {

// Quick seating sits the player down without the dialog with the big blinds of his options,
// kept inside the room's range (a range without a maximum keeps no upper side).
TEST_F(TableWindowRoomTest, QuickSeatingPaysItsBigBlindsKeptInsideTheRange) {
    std::atomic<std::int64_t> maximum{10000};
    const vztest::CScopedHandler ranging(
        game, mtBuyInRange,
        [&maximum](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            auto range = CTestRoom::make(mtBuyInRangeReply);
            range->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
            range->set(keys::SitDownBuyInRangeResponse::minAmount, kMinBuyIn);
            range->set(keys::SitDownBuyInRangeResponse::maxAmount, maximum.load());
            room.send(session, *range);
        });
    logIn();
    openWindow();
    window->hasBuyInDialog = true;
    struct Case {
        std::int64_t bigBlinds;
        std::int64_t maximum;
        std::int64_t paid;
    };
    std::size_t sitDowns = 0;
    for (const Case& c : {Case{30, 10000, 3000}, Case{10, 10000, kMinBuyIn},
                          Case{200, 10000, 10000}, Case{200, -1, 20000}}) {
        SCOPED_TRACE(::testing::Message() << c.bigBlinds << " big blinds, maximum " << c.maximum);
        window->quickSeatingBb = c.bigBlinds;
        maximum = c.maximum;
        // The last sit-down answered: the seat may be asked for again.
        ASSERT_TRUE(vztest::processUntil([&] {
            return !model->pendingRequests().isRequestPendingWith(mtSitDown, kTable, "tableId",
                                                                  cdm::kBothDispatchers);
        }));
        window->moneyFlows().onSeatClicked(2);
        ASSERT_TRUE(gameReceived(mtSitDown, ++sitDowns));
        EXPECT_EQ(
            game.waitForType(mtSitDown, sitDowns)[sitDowns - 1].message->get(keys::SitDown::cash),
            c.paid);
    }
    EXPECT_EQ(window->buyInDialogs, 0);
}

// With quick seating on, a right click asks for the buy-in dialog only for the seat it takes:
// a right click on a seat that cannot be taken now leaves the next seating quick.
TEST_F(TableWindowRoomTest, ARightClickThatTakesNoSeatLeavesTheNextSeatingQuick) {
    logIn();
    openWindow();
    auto state = std::make_shared<CClientGameState>(6);
    state->tableId = kTable;
    state->gameId = 1;
    state->seats[4].id = 77;  // taken
    window->gameData()->drawingState = state;
    window->hasBuyInDialog = true;
    window->quickSeatingBb = 30;
    for (const std::uint32_t untakable : {255u, 4u}) {
        window->moneyFlows().setBuyInDialogWanted(true);
        window->moneyFlows().onSeatClicked(untakable);
    }
    window->moneyFlows().onSeatClicked(2);
    ASSERT_TRUE(gameReceived(mtSitDown)) << "the buy-in dialog was asked for instead";
    EXPECT_EQ(game.waitForType(mtSitDown)[0].message->get(keys::SitDown::cash), 3000);
    EXPECT_EQ(window->buyInDialogs, 0);
}

}  // namespace vztest::tablewindowroom

namespace vztest::tablewindow {

TEST_F(TableWindowTest, AnySeatGivesUpAfterAHundredTriesWithoutAState) {
    auto window = open(cashTable(79));
    ASSERT_TRUE(window->isCreated()) << window->error;
    window->moneyFlows().setAnySeatRetryMs(0);
    window->seating().takeSeat(255, false);
    ASSERT_TRUE(vztest::processUntil([&] { return window->moneyFlows().anySeatTries() > 100; }));
    vztest::settle();
    EXPECT_EQ(window->moneyFlows().anySeatTries(), ProbeTableDialog::kAnySeatMaxTries + 1);
    EXPECT_EQ(window->moneyFlows().selectedSeat(), 255u);
    window->destroyWindow();
}

}  // namespace vztest::tablewindow

namespace vztest::tablewindowroom {

// While the room has not answered his SitDown the player is on his way to the seat: the table
// no longer asks him to click a free one.
TEST_F(TableWindowRoomTest, TheSitDownHintGoesWhileTheSitDownWaitsForTheRoom) {
    const vztest::CScopedHandler silent(game, mtSitDown,
                                        [](CTestRoom&, CTestRoom::Session, const CMessage&) {});
    logIn();
    openWindow();
    std::int64_t now = 0;
    window->setClock([&now] { return now; });
    scl::IWindow& hint = window->boundControls().sitDownHint->window();
    ASSERT_TRUE(hint.isCreated());
    now += 1000;
    window->refresh();
    EXPECT_FALSE(hint.isHidden());
    window->moneyFlows().onSeatClicked(2);
    ASSERT_TRUE(gameReceived(mtSitDown)) << ::testing::PrintToString(game.receivedTypes());
    now += 1000;
    window->refresh();
    EXPECT_TRUE(hint.isHidden());
}

}  // namespace vztest::tablewindowroom
