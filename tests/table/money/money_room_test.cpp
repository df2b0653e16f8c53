// The money panels on the road a table window takes them, against a game room: the scripted
// buy-in range reply opens the seat cash dialog and OK sits down with the chosen amount, Cancel
// gives the seat back; the money return goes out as TableMoneyReturn; the insurance answers go
// out as InsuranceDecision and an accepted one closes the panel.

#include <gtest/gtest.h>

#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "money_dialog_fixture.h"
#include "protocol/catalogue/FieldKeys.h"
#include "table/panels/money/InsurancePanels.h"
#include "table/panels/money/SeatCashDialog.h"
#include "table/panels/money/SeatReturnCashDialog.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/TestPaths.h"

namespace vztest::moneyroom {

using namespace Zevaz;
using namespace Zevaz::cdm;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = 100;
constexpr std::uint32_t kServerId = 9;
constexpr std::uint32_t kPlayer = 7;

// Joins a client model to two scripted rooms, a lobby and a game server, so that the dialogs'
// answers can be read as the messages that arrive at the game room.
class SeatCashRoomTest : public vztest::ModelTest {
protected:
    void SetUp() override {
        // Scripted before the model connects, so the answer is ready when the model asks.
        lobby.answerWith(474, mtResult);
        model = connectTo(lobby, options());
        // The table names its server by id; this entry leads from kServerId to the address of the
        // game room, which is how the table's requests arrive there.
        model->serverInfos().update(vztest::gameServerInfo(kServerId, game), "game",
                                    vztest::roomAddress(game));
        CTableInfo table;
        table.tableId = kTable;
        table.gameServerId = kServerId;
        table.name = "Table";
        table.MT = 'D';
        table.smallBlind = 50;
        table.bigBlind = 100;
        model->tablesStore().applyTableInfo(table);
        // Differs from the 6000 to 30000 in the scripted reply, so a dialog that showed the stored
        // range would fail the first test.
        model->tablesStore().setBuyInRange(kTable, 4000, 20000);
        model->setPlayerId(kPlayer);
        model->account().setBalance('D', 100000);
        CCurrencyInfo dollars;
        dollars.id = 1;
        dollars.moneyType = 'D';
        dollars.isoCode = "USD";
        dollars.prec = 2;
        dollars.precShow = 2;
        dollars.setFlag(CCurrencyInfo::kActive, true);
        model->currencies().applyCurrency(dollars);
        // Holds the game connection for the length of a test. Connecting takes its own time, hence
        // the wait until both servers are ready before a test sends anything.
        gameRef = CServerRef(model->serverManager().getOrCreateServerByAddress(
            vztest::roomAddress(game), 0, true, false));
        ASSERT_TRUE(vztest::eventually(
            [&] { return model->lobbyServer().isReady() && gameRef.server()->isReady(); }));
        take(*model);
        game.setHandler(191, [](vztest::CTestRoom& room, vztest::CTestRoom::Session session,
                                const CMessage& request) {
            auto reply = vztest::CTestRoom::make(192);
            // The reply names the request it answers, which lets the model give it to the
            // requester that openFromReply waits for.
            reply->set(keys::SitDownBuyInRangeResponse::srcMsgId, request.id());
            reply->set(keys::SitDownBuyInRangeResponse::minAmount, std::int64_t{6000});
            reply->set(keys::SitDownBuyInRangeResponse::maxAmount, std::int64_t{30000});
            reply->set(keys::SitDownBuyInRangeResponse::secondsRangeValid, 30u);
            room.send(session, *reply);
        });
    }
    // Lets go of the server while the model that manages it still exists; the members are
    // destroyed after this.
    void TearDown() override { gameRef.release(); }

    // What the table window does with the buy-in range reply: the dialog for the seat.
    std::unique_ptr<forms::CSeatCashDialog> openFromReply() {
        model->tableRequests().requestTableSitDownBuyInRange(kTable, &requester);
        const CNotification* response = nullptr;
        // Waits for the reply to this fixture's own request. Without one the result is null, which
        // the tests catch before they touch the dialog.
        if (!waitForNotification(*model, [&](const CNotification& n) {
                return n.kind() == ntResponse && n.requester() == &requester && n.reply() &&
                       n.reply()->typeId() == 192;
            }))
            return nullptr;
        // Relies on the notification that matched being the last one in seen.
        response = seen.back().get();
        // The reply is dated 12:00:00 and the dialog's clock stands at 12:00:05, so 5 of the 30
        // seconds in which the range holds have passed.
        const forms::CSitDownBuyInRange range =
            forms::buyInRangeFromReply(*response->reply(), "2026-03-01 12:00:00");
        auto dialog = std::make_unique<forms::CSeatCashDialog>(
            gui::tableModelPartsOf(model.get()), nullptr, nullptr, nullptr, kTable, 0, range, false,
            0, 0, [] { return kel::base::CStringUtf8("2026-03-01 12:00:05"); });
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->showWindowModal();
        vztest::settle();
        // The currency list's notification, which brings the balances.
        const CNotification currencies(ntCurrenciesUpdate);
        dialog->onNotification(&currencies);
        return dialog;
    }

    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    vztest::CScopedBaseTableSkin m_skin{kTable};
    vztest::CTestRoom lobby;
    vztest::CTestRoom game;
    std::unique_ptr<CClientDataModel> model;
    CServerRef gameRef;
    // Its address is what identifies the requester; the value is not read.
    int requester = 0;
};

TEST_F(SeatCashRoomTest, TheScriptedRangeOpensTheDialogAndOkSitsDownWithTheAmount) {
    auto dialog = openFromReply();
    ASSERT_TRUE(dialog && dialog->isCreated());
    EXPECT_EQ(dialog->minimumAmount(), 6000);
    EXPECT_EQ(dialog->maximumAmount(), 30000);
    // 75 is typed in whole dollars and leaves as 7500 hundredths, inside the range 6000 to 30000.
    dialog->editAt("/edt_money")->window().setText("75");
    ASSERT_TRUE(dialog->canClose(1));
    // 1 is the OK result and 3 the seat. The return value is true for OK and false for Cancel,
    // although Cancel sends a message too.
    EXPECT_TRUE(forms::answerSeatCash(gui::tableModelPartsOf(model.get()), *dialog, 1, 3, 1, "",
                                      &requester));
    const auto sitDown = receivedOne(game, 11);
    ASSERT_TRUE(sitDown);
    EXPECT_EQ(sitDown->get(keys::SitDown::tableId), kTable);
    EXPECT_EQ(sitDown->get(keys::SitDown::seatIdx), 3);
    EXPECT_EQ(sitDown->get(keys::SitDown::cash), 7500);
    EXPECT_FALSE(sitDown->get(keys::SitDown::useCurrencyConversion));
    // No club is kept for this table, so the payment club is 0.
    EXPECT_EQ(sitDown->get(keys::SitDown::paymentClubId), 0u);
}

// At a club table the seat is paid through the club kept for the table.
TEST_F(SeatCashRoomTest, AClubTablesSeatIsPaidThroughItsClub) {
    // Club 11 has nothing to do with the message type 11 awaited below.
    model->clubs().setTablePaymentClub(kTable, 11);
    auto dialog = openFromReply();
    ASSERT_TRUE(dialog && dialog->isCreated());
    dialog->editAt("/edt_money")->window().setText("75");
    ASSERT_TRUE(dialog->canClose(1));
    EXPECT_TRUE(forms::answerSeatCash(gui::tableModelPartsOf(model.get()), *dialog, 1, 3, 1, "",
                                      &requester));
    const auto sitDown = receivedOne(game, 11);
    ASSERT_TRUE(sitDown);
    EXPECT_EQ(sitDown->get(keys::SitDown::paymentClubId), 11u);
}

TEST_F(SeatCashRoomTest, CancelGivesTheReservedSeatBack) {
    auto dialog = openFromReply();
    ASSERT_TRUE(dialog && dialog->isCreated());
    // The seat is reserved while the dialog is open, so Cancel must send a message of its own, or
    // the room would go on holding it.
    EXPECT_FALSE(forms::answerSeatCash(gui::tableModelPartsOf(model.get()), *dialog, 0, 3, 1, "",
                                       &requester));
    const auto unreserve = receivedOne(game, 163);
    ASSERT_TRUE(unreserve);
    EXPECT_EQ(unreserve->get(keys::UnreserveSeat::tableId), kTable);
}

TEST_F(SeatCashRoomTest, MoneyReturnOkArrivesAsTableMoneyReturn) {
    // The player has 90.00 on the table; giving back 20.00 leaves 70.00, above the stored minimum
    // of 40.00.
    CTablePlayerInfo seat;
    seat.playerId = kPlayer;
    seat.cash = 9000;
    model->tablesStore().setSeats(kTable, {seat});
    forms::CSeatReturnCashDialog dialog(gui::tableModelPartsOf(model.get()), nullptr, nullptr,
                                        kTable);
    // The dialog lives on the stack, so it must not delete itself.
    dialog.setDeleteWhenFinished(false);
    dialog.createDialog(nullptr);
    dialog.showWindowModal();
    vztest::settle();
    dialog.amountEdit().window().setText("20");
    ASSERT_TRUE(dialog.canClose(1));
    EXPECT_TRUE(forms::answerSeatReturnCash(gui::tableModelPartsOf(model.get()), dialog, 1));
    const auto sent = receivedOne(game, 460);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::tableId), kTable);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::playerId), kPlayer);
    EXPECT_EQ(sent->get(keys::TableMoneyReturn::amount), 2000);
}

// Answers for a table with no pause known and ignores requests for a panel: here the messages to
// the room are what is tested.
class RoomInsuranceHost : public forms::IInsuranceHost {
public:
    std::uint32_t insuranceTableId() const override { return kTable; }
    std::int32_t insuranceMoneyType() const override { return 'D'; }
    std::int32_t insuranceGameType() const override { return 'H'; }
    bool latestPauseType(std::int32_t&) const override { return false; }
    void showInsurancePanel(const CInsuranceOffer&, bool) override {}
};

TEST_F(SeatCashRoomTest, InsuranceAnswersArriveAsDecisions) {
    CInsuranceOffer offer;
    offer.potIdx = 2;
    offer.pot = 10000;
    offer.timeout = 30;
    offer.secure = 1500;
    offer.max = 3000;
    offer.outs = {40, 12, 25};
    RoomInsuranceHost host;
    using P = forms::CInsuranceMiniPanel;
    // Each button stands for one amount: pass insures 0, secure and max take the offer's own
    // figures.
    const struct {
        int button;
        std::int64_t amount;
    } cases[] = {{P::kPassId, 0}, {P::kSecureId, 1500}, {P::kMaxId, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the previous row's decision, so that receivedOne finds the one sent by this
        // button.
        game.clearReceived();
        // A new panel for each row, since an accepted answer closes the panel.
        P panel(model.get(), nullptr, &model->tableRequests(), &host, offer,
                [] { return std::int64_t{0}; });
        panel.setDeleteWhenFinished(false);
        panel.createDialog(nullptr);
        vztest::settle();
        panel.onButtonClicked(&panel.button(c.button));
        const auto decision = receivedOne(game, 605);
        ASSERT_TRUE(decision);
        EXPECT_EQ(decision->get(keys::InsuranceDecision::tableId), kTable);
        EXPECT_EQ(decision->get(keys::InsuranceDecision::potIdx), 2u);
        EXPECT_EQ(decision->get(keys::InsuranceDecision::insuranceAmount), c.amount);
        std::vector<std::uint32_t> outs;
        // The list arrives as pairs, with the card in second. 40, 12, 25 is not sorted, so the
        // comparison also shows that the offer's order is kept.
        for (const auto& out : decision->get(keys::InsuranceDecision::outs))
            outs.push_back(out.second);
        EXPECT_EQ(outs, (std::vector<std::uint32_t>{40, 12, 25}));
    }
    // A negative secure amount sends nothing: the pass after it is the first decision.
    offer.secure = -1;
    game.clearReceived();
    P panel(model.get(), nullptr, &model->tableRequests(), &host, offer,
            [] { return std::int64_t{0}; });
    panel.setDeleteWhenFinished(false);
    panel.createDialog(nullptr);
    panel.onButtonClicked(&panel.button(P::kSecureId));
    panel.onButtonClicked(&panel.button(P::kPassId));
    const auto all = game.waitForType(605);
    // Had the secure click sent a decision, there would be two here, or the one would hold -1 and
    // not 0.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message->get(keys::InsuranceDecision::insuranceAmount), 0);
}

TEST_F(SeatCashRoomTest, FullPanelSelectSendsTheCheckedOutsInOfferOrder) {
    model->clientConfig().loadText(
        "<m><custom-options/><rate-table/><spin-prize-table/><insurance-odds>"
        "<odds game-type=\"gt.holdem\"><item outs=\"2\" odds=\"10\"/><item outs=\"3\" "
        "odds=\"6\"/></odds></insurance-odds></m>");
    CInsuranceOffer offer;
    offer.potIdx = 1;
    offer.pot = 10000;
    offer.timeout = 30;
    offer.max = 5000;
    offer.outs = {40, 12, 25};
    RoomInsuranceHost host;
    forms::CInsuranceFullPanel panel(model.get(), nullptr, &model->tableRequests(), &host, offer,
                                     [] { return std::int64_t{0}; });
    panel.setDeleteWhenFinished(false);
    panel.createDialog(nullptr);
    vztest::settle();
    scl::ICheckBox& second = *panel.outsCards().checkBoxes().at(1);
    // The outs are changed before the slider is moved, as a new choice puts the slider back to 0.
    second.setChecked(false, false);
    panel.onCheckBoxClicked(&second);
    // Pot 100.00 at odds 10: up to 10.00 in steps of 1.00.
    panel.slider().setValue(2);
    // Two outs remain, at odds 10: 10000 / 10 = 1000 lies under the max of 5000, and position 2 of
    // the ladder is 200.
    panel.onTrackBarChanged(&panel.slider(), 2);
    game.clearReceived();
    // In the full panel select sends the decision itself; the compact panel's select asks the host
    // for the full one.
    panel.onButtonClicked(&panel.button(forms::CInsuranceMiniPanel::kSelectId));
    const auto decision = receivedOne(game, 605);
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->get(keys::InsuranceDecision::insuranceAmount), 200);
    std::vector<std::uint32_t> outs;
    for (const auto& out : decision->get(keys::InsuranceDecision::outs))
        outs.push_back(out.second);
    // Card 12 was unchecked; the other two keep the order in which they were offered.
    EXPECT_EQ(outs, (std::vector<std::uint32_t>{40, 25}));
}

}  // namespace vztest::moneyroom
