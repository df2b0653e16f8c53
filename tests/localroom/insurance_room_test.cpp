// The insurance table of the local room, played by the demo player through the client's data
// model: the room's configuration gives the client its odds, the table asks for the player's
// choice of insurance, the offer comes as the room's own message while the table waits, a
// refused answer leaves it open, the one taken is settled in his stack; the next hand's gold
// hand and bad-beat jackpot are told at the table as a room tells them.

#include <atomic>
#include <optional>

#include "config/MiniConfig.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/localroom/room_model_fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"

namespace vztest {
namespace insurance_room {

using namespace Zevaz::cdm;
using Zevaz::CardCode;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

constexpr std::uint32_t kTable = kRoomInsuranceTableId;
constexpr std::uint32_t kDemoSeat = 1;  // the room's player sits at 0
constexpr std::int64_t kBuyIn = 1000;
constexpr std::int32_t kInsuranceOn = 35;
constexpr std::int32_t kRaise = 9;
constexpr std::int32_t kBet = 8;
constexpr std::int32_t kCall = 3;

class LocalRoomInsurance : public RoomModelTest {
protected:
    LocalRoomInsurance() : RoomModelTest("vz-localroom-insurance-") {}

    void SetUp() override {
        CLocalRoomOptions o;
        o.seed = 5;
        o.handLimit = 2;
        ASSERT_NO_FATAL_FAILURE(startRoomAndLogIn(std::move(o)));
    }

    std::shared_ptr<const Zevaz::CClientGameState> lastState() {
        const std::uint32_t key = model->tablesStore().findGameKey(kTable, 0, false);
        return std::dynamic_pointer_cast<const Zevaz::CClientGameState>(
            model->gamesStore().lastState(key, false));
    }

    // The game's state at its results, once they are in.
    std::shared_ptr<const Zevaz::CClientGameState> resultsOf(std::uint32_t gameId) {
        Zevaz::CGamesStore& store = model->gamesStore();
        kel::base::system::CCriticalSectionLock lock(store.lock());
        const Zevaz::CGameRecord* record = store.findGameRecord(gameId);
        if (record == nullptr)
            return nullptr;
        for (const auto& step : record->steps)
            if (step->state->tableState == 3)
                return std::dynamic_pointer_cast<const Zevaz::CClientGameState>(
                    std::shared_ptr<const Zevaz::CClientGameStateBase>(step->state->clone()));
        return nullptr;
    }

    // Takes what arrived: the offers, the answers to decisions and the table's texts kept;
    // on his turn he goes all in.
    void play() {
        for (std::unique_ptr<CNotification>& n : take(*model)) {
            const CMessage* reply = n->reply();
            if (n->kind() == ntMessage && reply && reply->typeId() == 604)
                offers.push_back(reply->clone());
            if (n->kind() == ntResponse && n->request() && n->request()->typeId() == 605 && reply)
                decisions.push_back(reply->get(keys::Result::resultCode));
            if (n->kind() == 52 || n->kind() == 73)
                texts.push_back(std::move(n));
        }
        const auto state = lastState();
        if (!state || state->clientIdx != kDemoSeat || state->activeIdx != kDemoSeat ||
            state->gameId == actedIn)
            return;
        const auto& can = state->availableActions;
        const std::int32_t push = can.count(kRaise) ? kRaise : can.count(kBet) ? kBet : kCall;
        actedIn = state->gameId;
        model->tableRequests().requestPlayAction(
            kTable, 0, push, push == kCall ? 0 : state->maxRaiseFunds, {}, this);
    }

    std::vector<std::unique_ptr<CMessage>> offers;
    std::vector<std::int32_t> decisions;
    std::vector<std::unique_ptr<CNotification>> texts;
    std::uint32_t actedIn = 0;
};

TEST_F(LocalRoomInsurance, TheOfferIsTheRoomsMessageAndTheInsuranceBoughtIsSettledInTheStack) {
    model->lobbyRequests().requestTablesList('H', true, this);
    ASSERT_TRUE(waitForKind(*model, ntTablesListUpdated));
    const Zevaz::CTableInfoPermanent info = model->tablesStore().getTablePermanentInfo(kTable);
    ASSERT_EQ(info.tableId, kTable);
    EXPECT_NE(info.tableFlags & Zevaz::table_flags::kInsurance, 0u);
    EXPECT_NE(info.tableFlags & Zevaz::table_flags::kBadBeatJackpot, 0u);
    // The odds the panels show are the room's.
    EXPECT_FLOAT_EQ(model->clientConfig().insuranceOdds().getOdds('H', 2), 16.0f);
    EXPECT_FLOAT_EQ(model->clientConfig().insuranceOdds().getOdds('H', 1), 30.0f);

    model->tableRequests().requestSitDown(kTable, 1, kDemoSeat, kBuyIn, "", this);
    ASSERT_TRUE(eventually([&] { return room->balance('R') == 250000 - kBuyIn; }));
    model->tableRequests().requestPlayerGameCommand(kTable, 0, kInsuranceOn, this);
    model->tableRequests().requestSubscribeTable(kTable, 0, "", this);
    ASSERT_TRUE(eventually([&] {
        play();
        return !offers.empty();
    })) << "aces all in against kings on a low flop";
    ASSERT_EQ(offers.size(), 1u);
    const CMessage& message = *offers.front();
    EXPECT_EQ(message.get(keys::InsuranceOffer::tableId), kTable);
    const Zevaz::CInsuranceOffer& offer = message.get(keys::InsuranceOffer::offer);
    EXPECT_EQ(offer.favSeatIdx, kDemoSeat);
    EXPECT_EQ(offer.pot, 2 * kBuyIn);
    EXPECT_EQ(offer.max, 125);
    const CardCode kingClubs = Zevaz::makeCard(Zevaz::kRankKing, Zevaz::kSuitClubs);
    const CardCode kingSpades = Zevaz::makeCard(Zevaz::kRankKing, Zevaz::kSuitSpades);
    EXPECT_EQ(offer.outs, (std::vector<CardCode>{kingClubs, kingSpades}));
    std::uint32_t insuredGame = 0;
    ASSERT_TRUE(eventually([&] {
        play();
        const auto state = lastState();
        insuredGame = state ? state->gameId : 0;
        return state && state->tablePauseType == 'I';
    })) << "the table waits for his answer";

    // More than the offer's most is refused, and the offer stays.
    model->tableRequests().requestInsuranceDecision(kTable, offer.potIdx, offer.max + 1,
                                                    {kingClubs, kingSpades}, this);
    ASSERT_TRUE(eventually([&] {
        play();
        return decisions.size() == 1;
    }));
    EXPECT_NE(decisions[0], 0);
    EXPECT_EQ(lastState()->tablePauseType, 'I');
    model->tableRequests().requestInsuranceDecision(kTable, offer.potIdx, offer.max,
                                                    {kingClubs, kingSpades}, this);
    ASSERT_TRUE(eventually([&] {
        play();
        return decisions.size() == 2;
    }));
    EXPECT_EQ(decisions[1], 0);
    // The king of spades comes on the turn: the kings take the pot less the rake, and the
    // insurance pays 16 times what he insured, his premium paid.
    std::shared_ptr<const Zevaz::CClientGameState> results;
    ASSERT_TRUE(eventually([&] {
        play();
        results = resultsOf(insuredGame);
        return results != nullptr;
    }));
    EXPECT_EQ(results->insurances, std::vector<std::int64_t>{offer.max});
    EXPECT_EQ(results->seats[kDemoSeat].stack, 16 * offer.max - offer.max);
    // The hand keeps the one insurance the room took, not the one it refused, for its
    // history: his seat's, on the flop, at the odds of two outs.
    {
        const Zevaz::CGameRecordInfo record = model->gamesStore().getGameInfo(insuredGame);
        ASSERT_EQ(record.insurancesBought.size(), 1u);
        const Zevaz::CGameRecordInfo::CInsuranceBought& bought = record.insurancesBought.front();
        EXPECT_EQ(bought.seat, kDemoSeat);
        EXPECT_EQ(bought.amount, offer.max);
        EXPECT_EQ(bought.outs, (std::vector<std::int32_t>{kingClubs, kingSpades}));
        EXPECT_DOUBLE_EQ(bought.odds, 16.0);
        EXPECT_EQ(bought.boardCards, 3u);
    }
    EXPECT_EQ(results->seats[0].stack, 2 * kBuyIn - results->desk.rake);

    // The next hand's four aces beat four kings: the winner's gold hand and the loser's
    // jackpot, each told at the table.
    ASSERT_TRUE(eventually([&] {
        play();
        return texts.size() >= 2;
    }));
    const auto told = [&](std::int32_t kind) -> const CNotification& {
        for (const auto& n : texts)
            if (n->kind() == kind)
                return *n;
        ADD_FAILURE() << "nothing of kind " << kind;
        return *texts.front();
    };
    const CNotification& gold = told(73);
    EXPECT_EQ(gold.objectId(), kTable);
    EXPECT_EQ(gold.intParam(), 1610);
    EXPECT_EQ(gold.tag(), ("demo|" + std::to_string(kRoomGoldHandPrize)).c_str());
    const CNotification& jackpot = told(52);
    EXPECT_EQ(jackpot.objectId(), kTable);
    const std::string said = jackpot.tag().c_str();
    EXPECT_EQ(said.rfind("Bad beat jackpot! ", 0), 0u) << said;
    EXPECT_NE(said.find(" wins $50.00 with "), std::string::npos) << said;
    EXPECT_EQ(offers.size(), 1u) << "the kings lead that hand: no offer to him";
}

}  // namespace insurance_room
}  // namespace vztest
