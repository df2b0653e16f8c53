// The seat cash dialog on the road a table window takes it, against a game room: the scripted
// buy-in range reply opens the dialog and OK sits down with the chosen amount; Cancel gives the
// seat back. The money return goes out as TableMoneyReturn.

#include <gtest/gtest.h>

#include "money_dialog_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "tests/datamodel/model_fixture.h"

namespace {

using namespace Zevaz;
using namespace Zevaz::cdm;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = 100;
constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kPlayer = 7;

// Two scripted rooms stand behind one model: the model logs on to the lobby, and the table's
// requests go to the game room, because table 100 names server 9 and server 9 carries that room's
// address. Each test then checks the one message that reached the game room.
class SeatCashRoomTest : public vztest::ModelTest {
protected:
    void SetUp() override {
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        model->serverInfos().update(vztest::gameServerInfo(kServerId, game), "game",
                                    vztest::roomAddress(game));
        CTableInfo table;
        table.tableId = kTable;
        // Ties the table to the server info stored above; without the matching id a table request
        // has no way to the game room.
        table.gameServerId = kServerId;
        table.name = "Table";
        table.MT = 'D';
        table.smallBlind = 50;
        table.bigBlind = 100;
        model->tablesStore().applyTableInfo(table);
        // Differs on purpose from the scripted reply below, 6000 to 30000, so a dialog showing
        // those limits can only have them from the reply. The money return test sends no range
        // request and works with this 4000.
        model->tablesStore().setBuyInRange(kTable, 4000, 20000);
        model->setPlayerId(kPlayer);
        model->account().setBalance('D', 100000);
        gameRef = CServerRef(model->serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        // Both connections must be up before a test sends anything. A failed assertion here is
        // fatal, so the test body is skipped while TearDown still runs.
        ASSERT_TRUE(vztest::eventually(
            [&] { return model->lobbyServer().isReady() && gameRef.server()->isReady(); }));
        take(*model);
        game.setHandler(191, [](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                                const CMessage& request) {
            auto reply = vztest::CTestRoom::make(192);
            // Handing the request's id back ties the reply to its request; openFromReply waits for
            // a response that carries its own requester.
            reply->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
            reply->set(keys::SitDownBuyInRangeResponse::minAmount, std::int64_t{6000});
            reply->set(keys::SitDownBuyInRangeResponse::maxAmount, std::int64_t{30000});
            reply->set(keys::SitDownBuyInRangeResponse::secondsRangeValid, 30u);
            room.send(session, *reply);
        });
    }
    void TearDown() override { gameRef.release(); }

    // What the table window does with the buy-in range reply: the dialog for the seat.
    std::unique_ptr<forms::CSeatCashDialog> openFromReply() {
        // The address of requester is the identity passed along; the int's value is never read.
        model->requestTableSitDownBuyInRange(kTable, &requester);
        const CNotification* response = nullptr;
        // The reply pointer is tested before its type is read, since a response may come without
        // one. If nothing matches in time the caller gets null, which both callers assert on
        // before using the dialog.
        if (!waitForNotification(*model, [&](const CNotification& n) {
                return n.kind() == ntResponse && n.requester() == &requester && n.reply() &&
                       n.reply()->typeId() == 192;
            }))
            return nullptr;
        // The notification stays owned by seen; response only borrows it for the next statement.
        response = seen.back().get();
        // The range is read as of 12:00:00 and is valid for 30 seconds. The dialog's clock below
        // is fixed at 12:00:05, five seconds in, so the run does not depend on the real time.
        const forms::CSitDownBuyInRange range =
            forms::buyInRangeFromReply(*response->reply(), "2026-03-01 12:00:00");
        auto dialog = std::make_unique<forms::CSeatCashDialog>(
            model.get(), nullptr, nullptr, nullptr, kTable, 0, range, false, 0, 0,
            [] { return kel::base::CStringUtf8("2026-03-01 12:00:05"); });
        // The unique_ptr owns the dialog, so it must not delete itself on finishing, or it would
        // be freed twice.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->showWindowModal();
        vztest::settle();
        return dialog;
    }

    vztest::CScopedClientTexts m_clientTexts{VZ_BASE_SKIN_CONTENT};
    vztest::CScopedBaseTableSkin m_skin{kTable};
    // Members are destroyed in reverse order, so the model goes before the two rooms it is
    // connected to.
    vztest::CTestRoom lobby;
    vztest::CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    CServerRef gameRef;
    int requester = 0;
};

TEST_F(SeatCashRoomTest, TheScriptedRangeOpensTheDialogAndOkSitsDownWithTheAmount) {
    auto dialog = openFromReply();
    ASSERT_TRUE(dialog && dialog->isCreated());
    EXPECT_EQ(dialog->minimumAmount(), 6000);
    EXPECT_EQ(dialog->maximumAmount(), 30000);
    // Typed in whole money units: "75" stands for 7500 minor units, inside 6000 to 30000, and 7500
    // is what the SitDown message must carry.
    dialog->editAt("/edt_money")->window().setText("75");
    ASSERT_TRUE(dialog->canClose(1));
    EXPECT_TRUE(forms::answerSeatCash(*model, *dialog, 1, 3, 1, "", &requester));
    const auto sitDown = receivedOne(game, 11);
    ASSERT_TRUE(sitDown);
    EXPECT_EQ(sitDown->get(keys::SitDown::tableId), kTable);
    EXPECT_EQ(sitDown->get(keys::SitDown::seatIdx), 3);
    EXPECT_EQ(sitDown->get(keys::SitDown::cash), 7500);
    EXPECT_FALSE(sitDown->get(keys::SitDown::useCurrencyConversion));
}

TEST_F(SeatCashRoomTest, CancelGivesTheReservedSeatBack) {
    auto dialog = openFromReply();
    ASSERT_TRUE(dialog && dialog->isCreated());
    // Code 0 returns false because nobody sits down, yet a message still goes out: the seat was
    // reserved and has to be freed.
    EXPECT_FALSE(forms::answerSeatCash(*model, *dialog, 0, 3, 1, "", &requester));
    const auto unreserve = receivedOne(game, 163);
    ASSERT_TRUE(unreserve);
    EXPECT_EQ(unreserve->get(keys::UnreserveSeat::tableId), kTable);
}

TEST_F(SeatCashRoomTest, MoneyReturnOkArrivesAsTableMoneyReturn) {
    CTablePlayerInfo seat;
    seat.playerId = kPlayer;
    // With the 4000 minimum from SetUp, 9000 chips leave 5000 to take off, so the 20 typed below,
    // 2000 in minor units, is within reach.
    seat.cash = 9000;
    model->tablesStore().setSeats(kTable, {seat});
    forms::CSeatReturnCashDialog dialog(model.get(), nullptr, nullptr, kTable);
    // This dialog lives on the stack, so deleting itself would free memory that was never
    // allocated on the heap.
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    dialog.showWindowModal();
    vztest::settle();
    dialog.amountEdit().window().setText("20");
    ASSERT_TRUE(dialog.canClose(1));
    EXPECT_TRUE(forms::answerSeatReturnCash(*model, dialog, 1));
    const auto sent = receivedOne(game, 460);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::tableId), kTable);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::playerId), kPlayer);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::amount), 2000);
}

}  // namespace
