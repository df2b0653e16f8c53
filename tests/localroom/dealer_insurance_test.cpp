// The dealer's all-in insurance and promotions: the offer made to the human ahead once no bet
// can follow, the answers it takes and refuses, what the insured cards pay at the results, and
// the bad-beat jackpot and gold hand paid with the pot.

#include <gtest/gtest.h>

#include <vector>

#include "tests/localroom/dealer_fixture.h"
#include "tests/support/room/Dealer.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {
namespace dealer_insurance {

using Zevaz::CAnimationEvent;
namespace anim = Zevaz::anim;
using Zevaz::CardCode;
using Zevaz::makeCard;

constexpr std::uint32_t kDemo = 7;
constexpr std::uint32_t kBot = 101;
constexpr std::int64_t kStack = 1000;

const CardCode kKingSpades = makeCard(Zevaz::kRankKing, Zevaz::kSuitSpades);
const CardCode kKingClubs = makeCard(Zevaz::kRankKing, Zevaz::kSuitClubs);

CDealerTable insuranceTable() {
    CDealerTable table = dealerTableOf('H', 'U');
    table.seats = 2;
    table.insurance = true;
    table.insuranceOdds = roomInsuranceOdds();
    table.insuranceDeals = true;
    table.badBeatJackpot = kRoomBadBeatJackpot;
    table.goldHandPrize = kRoomGoldHandPrize;
    return table;
}

struct CInsuredTable {
    explicit CInsuredTable(bool wantsInsurance, const CDealerTable& table = insuranceTable())
        : dealer(table, 5, 1) {
        EXPECT_TRUE(dealer.seat(0, kDemo, "demo", kStack, false, 1));
        EXPECT_TRUE(dealer.seat(1, kBot, "Mirel", kStack, true, 1));
        dealer.setInsurance(kDemo, wantsInsurance);
    }

    // The hand up to the human's all-in, then on until an offer or the results.
    // With onTheFlop the human only calls or checks until the flop is out.
    std::optional<CDealer::CStep> allInUntilOffer(bool onTheFlop = false) {
        std::optional<CDealer::CStep> last;
        for (int steps = 0; steps < 200; ++steps) {
            if (dealer.humanToAct() == kDemo && !(last && last->offer)) {
                const CDealer::CChoices& c = last->choices;
                if (onTheFlop && last->table.desk.cards.empty()) {
                    last = dealer.act(
                        kDemo, c.actions.count(action::kCheck) ? action::kCheck : action::kCall, 0);
                    continue;
                }
                const std::int32_t push = c.actions.count(action::kRaise) ? action::kRaise
                                          : c.actions.count(action::kBet) ? action::kBet
                                                                          : action::kCall;
                last = dealer.act(kDemo, push, push == action::kCall ? 0 : c.maxRaise);
            } else {
                last = dealer.advance();
            }
            if (!last || last->offer || last->table.tableState == 3)
                return last;
        }
        return std::nullopt;
    }

    // On to the hand's results.
    CDealer::CStep untilResults() {
        std::optional<CDealer::CStep> last;
        for (int steps = 0; steps < 200; ++steps) {
            last = dealer.advance();
            if (last)
                told.insert(told.end(), last->reportLines.begin(), last->reportLines.end());
            if (!last || last->table.tableState == 3)
                break;
        }
        EXPECT_TRUE(last && last->table.tableState == 3);
        return last ? *last : dealer.snapshot();
    }

    CDealer dealer;
    // The lines the steps gave the room's record of the hand.
    std::vector<std::string> told;
};

TEST(DealerInsurance, TheHumanAheadIsOfferedTheCardsThatBeatHimAndTheTableWaitsForHim) {
    CInsuredTable t(true);
    const std::optional<CDealer::CStep> offered = t.allInUntilOffer();
    ASSERT_TRUE(offered && offered->offer) << "aces all in against kings on a low flop";
    const Zevaz::CInsuranceOffer& offer = *offered->offer;
    EXPECT_EQ(offered->offerTo, kDemo);
    EXPECT_EQ(offer.favSeatIdx, 0u);
    EXPECT_EQ(offer.potIdx, 0u);
    EXPECT_EQ(offer.pot, 2 * kStack);
    EXPECT_EQ(offer.timeout, insuranceTable().secondsPerMove);
    EXPECT_EQ(offer.outs, (std::vector<CardCode>{kKingClubs, kKingSpades}));
    // Two outs pay 16 to 1: the pot is worth 125 insured, his own 1000 back 63.
    EXPECT_EQ(offer.max, 125);
    EXPECT_EQ(offer.secure, 63);
    EXPECT_EQ(offer.mandatory, 0);
    ASSERT_EQ(offer.seats.size(), 2u);
    EXPECT_EQ(offer.seats[0].idx, 0u);
    EXPECT_EQ(offer.seats[1].idx, 1u);
    EXPECT_EQ(offer.seats[1].outs, 2u);
    EXPECT_GT(offer.seats[0].win, 0.85f);
    EXPECT_NEAR(offer.seats[0].win + offer.seats[1].win, 1.0f, 1e-5f);
    EXPECT_EQ(offered->table.tablePauseType, 'I');
    EXPECT_EQ(offered->table.desk.cards.size(), 3u);
    EXPECT_EQ(t.dealer.humanToAct(), kDemo);
    // The table deals no card and takes no action while the offer waits.
    EXPECT_FALSE(t.dealer.advance());
    EXPECT_FALSE(t.dealer.act(kDemo, action::kCheck, 0));
}

// All in on the flop, the bets still in front of the seats: they go to the middle with the
// offer, and the offer is on the whole pot the table shows, not the one before the flop.
TEST(DealerInsurance, AnAllInOnTheFlopIsOfferedOnThePotWithTheFlopsBets) {
    CInsuredTable t(true);
    const std::optional<CDealer::CStep> offered = t.allInUntilOffer(true);
    ASSERT_TRUE(offered && offered->offer);
    const Zevaz::CInsuranceOffer& offer = *offered->offer;
    EXPECT_EQ(offer.pot, 2 * kStack);
    EXPECT_EQ(offered->table.desk.m_pot, offer.pot);
    for (const auto& seat : offered->table.seats)
        EXPECT_EQ(seat.bet, 0);
    EXPECT_EQ(offer.max, 125);
    EXPECT_EQ(offer.secure, 63);
    bool collected = false;
    for (const CAnimationEvent& e : offered->events)
        collected = collected || e.type == anim::kBetsToPot;
    EXPECT_TRUE(collected) << "the bets are seen going to the pot";
}

TEST(DealerInsurance, AnAnswerThatDoesNotFitTheOfferIsRefusedAndTheOfferStays) {
    CInsuredTable t(true);
    ASSERT_TRUE(t.allInUntilOffer());
    const struct {
        const char* what;
        std::uint32_t player;
        std::uint32_t pot;
        std::int64_t amount;
        std::vector<std::int32_t> outs;
    } refused[] = {
        {"another player", kBot, 0, 10, {kKingSpades}},
        {"another pot", kDemo, 1, 10, {kKingSpades}},
        {"more than the most", kDemo, 0, 126, {kKingSpades, kKingClubs}},
        {"a negative amount", kDemo, 0, -1, {kKingSpades}},
        {"a card that is no out", kDemo, 0, 10, {makeCard(Zevaz::kRankAce, Zevaz::kSuitSpades)}},
        {"an out twice", kDemo, 0, 10, {kKingSpades, kKingSpades}},
        {"an amount on no out", kDemo, 0, 10, {}},
    };
    for (const auto& answer : refused) {
        SCOPED_TRACE(answer.what);
        EXPECT_FALSE(t.dealer.insure(answer.player, answer.pot, answer.amount, answer.outs));
        EXPECT_EQ(t.dealer.humanToAct(), kDemo);
    }
    EXPECT_TRUE(t.dealer.insure(kDemo, 0, 0, {}));
    EXPECT_FALSE(t.dealer.insure(kDemo, 0, 0, {})) << "answered once";
}

// The turn brings the king of spades: the kings win the pot, and what he insured against it
// pays at the results, less the premium, which is his to pay either way.
TEST(DealerInsurance, TheInsuredCardPaysAtTheResultsAndThePremiumIsPaidEitherWay) {
    const struct {
        const char* what;
        std::int64_t amount;
        std::vector<std::int32_t> outs;
        std::int64_t demoStack;
        std::vector<std::string> told;
    } answers[] = {
        {"declined", 0, {}, 0, {}},
        {"the most on both kings",
         125,
         {kKingSpades, kKingClubs},
         125 * 16 - 125,
         {"demo: insures $1.25 against 2 outs", "demo's insurance pays $20.00"}},
        {"the king that comes alone",
         60,
         {kKingSpades},
         60 * 30 - 60,
         {"demo: insures $0.60 against 1 out", "demo's insurance pays $18.00"}},
        {"the king that does not come", 60, {kKingClubs}, 0, {"demo: insures $0.60 against 1 out"}},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        CInsuredTable t(true);
        ASSERT_TRUE(t.allInUntilOffer());
        const std::optional<CDealer::CStep> after =
            t.dealer.insure(kDemo, 0, answer.amount, answer.outs);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->table.tablePauseType, 'N');
        EXPECT_EQ(after->table.insurances, answer.amount > 0
                                               ? std::vector<std::int64_t>{answer.amount}
                                               : std::vector<std::int64_t>{});
        EXPECT_EQ(t.dealer.humanToAct(), 0u);
        t.told = after->reportLines;
        const CDealer::CStep results = t.untilResults();
        // The room's record of the hand tells what he insured and what it paid.
        EXPECT_EQ(t.told, answer.told);
        EXPECT_EQ(results.table.desk.cards.size(), 5u);
        EXPECT_FALSE(results.offer) << "the kings ahead get no offer";
        EXPECT_EQ(results.table.seats[0].stack, answer.demoStack);
        EXPECT_EQ(results.table.seats[1].stack, 2 * kStack);
        EXPECT_TRUE(results.awards.empty());
        // What the insurance took or paid is the room's; a premium takes no more than he has.
        EXPECT_EQ(t.dealer.insuranceTaken(), -answer.demoStack);
    }
}

TEST(DealerInsurance, NoOfferWithoutThePlayersChoiceAndTheOfferTimesOutDeclined) {
    {
        CInsuredTable t(false);
        const std::optional<CDealer::CStep> last = t.allInUntilOffer();
        ASSERT_TRUE(last);
        EXPECT_FALSE(last->offer);
        EXPECT_EQ(last->table.tableState, 3);
    }
    CInsuredTable t(true);
    ASSERT_TRUE(t.allInUntilOffer());
    const std::optional<CDealer::CStep> timedOut =
        t.dealer.act(kDemo, t.dealer.timeoutAction(), 0, true);
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->table.tablePauseType, 'N');
    EXPECT_EQ(t.untilResults().table.seats[0].stack, 0);
}

// The second hand: his aces make four of a kind over the kings' four. The gold hand pays the
// winner, the bad-beat jackpot the loser, both with the pot.
TEST(DealerInsurance, FourAcesOverFourKingsPayTheGoldHandAndTheBadBeatJackpot) {
    CInsuredTable t(true);
    ASSERT_TRUE(t.allInUntilOffer());
    ASSERT_TRUE(t.dealer.insure(kDemo, 0, 0, {}));
    t.untilResults();
    ASSERT_TRUE(t.dealer.addChips(kDemo, kStack));
    const std::optional<CDealer::CStep> last = t.allInUntilOffer();
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->offer) << "the kings lead on the flop, and nothing beats the aces after";
    ASSERT_EQ(last->table.tableState, 3);
    ASSERT_EQ(last->awards.size(), 2u);
    EXPECT_EQ(last->awards[0].kind, 'G');
    EXPECT_EQ(last->awards[0].playerId, kDemo);
    EXPECT_EQ(last->awards[0].amount, kRoomGoldHandPrize);
    EXPECT_EQ(last->awards[1].kind, 'J');
    EXPECT_EQ(last->awards[1].playerId, kBot);
    EXPECT_EQ(last->awards[1].nick, "Mirel");
    EXPECT_EQ(last->awards[1].amount, kRoomBadBeatJackpot);
    EXPECT_FALSE(last->awards[1].combination.isEmpty());
    EXPECT_EQ(last->table.seats[0].stack, 2 * kStack + kRoomGoldHandPrize);
    EXPECT_EQ(last->table.seats[1].stack, kStack + kRoomBadBeatJackpot);
}

}  // namespace dealer_insurance
}  // namespace vztest
