// Animation events, insurance offers, hand results, chat lines and statistic rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/text/Exceptions.h"
#include "game/chat/ChatRecords.h"
#include "game/events/AnimationEvent.h"
#include "game/state/HandResults.h"
#include "tests/game/state_test_util.h"

using namespace Zevaz;
using vztest::bytes;
using vztest::bytesOf;
using vztest::toHex;

namespace vztest::staterecords {

class StateRecords : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the names expected in dumps do not depend on which
    // test ran earlier.
    void SetUp() override { vztest::useBuiltInConverters(); }
};

TEST_F(StateRecords, AnimationEventWireForms) {
    CAnimationEvent plain;
    // The shortest event is four bytes, and its last one, 0xFF, is the seat index 255 that stands
    // for no seat.
    EXPECT_EQ(toHex(bytesOf(plain)), toHex(bytes({0x00, 0x00, 0x00, 0xFF})));
    EXPECT_EQ(plain.size(), 4u);

    CAnimationEvent odd(anim::kChangeBet);
    odd.action = -1;
    odd.seatIdx = 300;
    odd.funds = 40;
    const CAnimationEvent back = vztest::readBack<CAnimationEvent>(bytesOf(odd));
    EXPECT_EQ(back.action, -1);
    // The seat index has one byte on the wire: 300 - 256 = 44. The action keeps its sign.
    EXPECT_EQ(back.seatIdx, 44u);
    EXPECT_EQ(back.funds, 40);

    // Table texts are not sent back: the text is lost on the round trip.
    CAnimationEvent message(anim::kTableMessage);
    message.tableMessage = "hello";
    // The text is replaced by an empty one, whose two zero bytes follow the four common bytes.
    // size() has to count these 6 and not the length of "hello".
    EXPECT_EQ(toHex(bytesOf(message)), toHex(bytes({0x0F, 0x00, 0x00, 0xFF, 0x00, 0x00})));
    EXPECT_EQ(message.size(), 6u);
    EXPECT_TRUE(vztest::readBack<CAnimationEvent>(bytesOf(message)).tableMessage.isEmpty());

    CAnimationEvent win(anim::kPlayerWin);
    win.seatIdx = 2;
    win.funds = 1000;
    win.highCMnemoU = "fh";
    win.lowCMnemoL = "8l";
    win.extraValues = {1, 2, 3};
    const std::string data = bytesOf(win);
    EXPECT_EQ(data.size(), win.size());
    const CAnimationEvent winBack = vztest::readBack<CAnimationEvent>(data);
    EXPECT_EQ(winBack.highCMnemoU, "fh");
    EXPECT_EQ(winBack.lowCMnemoL, "8l");
    EXPECT_EQ(winBack.funds, 1000);
    // The extra values are not written, so a player win comes back without them, while the marks
    // and the funds survive.
    EXPECT_TRUE(winBack.extraValues.empty());
}

TEST_F(StateRecords, AnimationEventDump) {
    EXPECT_EQ(CAnimationEvent().toString(),
              "CAnimationEvent( type=at.none, action=0, funds=0, seatIdx=255 highCMnemo= "
              "lowCMnemo= tableMessage= )");
    CAnimationEvent message(anim::kTableMessage);
    message.tableMessage = "hi";
    message.seatIdx = 1;
    EXPECT_EQ(message.toString(),
              "CAnimationEvent( type=at.table-message, action=0, funds=0, seatIdx=1 highCMnemo= "
              "lowCMnemo= tableMessage=/hi )");
    CAnimationEvent pot(anim::kPotToPlayer);
    pot.highCMnemoU = "UB";
    pot.funds = -5;
    EXPECT_EQ(pot.toString(),
              "CAnimationEvent( type=at.pot-to-player, action=0, funds=-5, seatIdx=255 "
              "highCMnemoU=UB lowCMnemoU= highCMnemoL= lowCMnemoL= tableMessage= )");
}

// The marks are compared exactly, so lower case, a trailing space or an extra letter does not
// count. The event type matters as well: TO is a timeout just on a player action, and UB is an
// uncalled bet on both pot payments but not on a player win.
TEST_F(StateRecords, TimeoutAndUncalledBetMarks) {
    struct Case {
        std::int32_t type;
        const char* mark;
        bool timeout;
        bool uncalled;
    } cases[] = {
        {anim::kPlayerAction, "TO", true, false},   {anim::kPlayerAction, "to", false, false},
        {anim::kPlayerAction, "TO ", false, false}, {anim::kPotToPlayer, "TO", false, false},
        {anim::kPotToPlayer, "UB", false, true},    {anim::kPotToCash, "UB", false, true},
        {anim::kPlayerWin, "UB", false, false},     {anim::kPotToCash, "UBX", false, false},
    };
    for (const Case& c : cases) {
        CAnimationEvent event(c.type);
        event.highCMnemoU = c.mark;
        EXPECT_EQ(event.isTimeout(), c.timeout) << c.type << " " << c.mark;
        EXPECT_EQ(event.isUncalledBet(), c.uncalled) << c.type << " " << c.mark;
    }
    // The last argument of the two builders has to set the mark that the matching query looks for.
    EXPECT_TRUE(anim::makePlayerAction(1, 2, 0, true)->isTimeout());
    EXPECT_TRUE(anim::makePotToPlayer(1, 20, 0, true)->isUncalledBet());
}

TEST_F(StateRecords, InsuranceOfferWireForm) {
    CInsuranceOffer offer;
    EXPECT_EQ(toHex(bytesOf(offer)), toHex(bytes({0xFF, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(offer.size(), 9u);

    offer.timeout = 200;
    offer.favSeatIdx = 3;
    offer.pot = 5000;
    offer.outs = {-1, 51};
    // 0.75 and 0.25 are exact binary fractions, so the seats can be compared with plain equality
    // after the round trip.
    offer.seats = {{3, 0.75f, 9}, {5, 0.25f, 2}};
    const std::string data = bytesOf(offer);
    // A timeout of 200 needs two bytes with seven bits in each: 0x48 + 1 * 128 = 200, the high bit
    // of 0xC8 saying that another byte follows.
    EXPECT_EQ(toHex(data.substr(5, 2)), toHex(bytes({0xC8, 0x01})));
    EXPECT_EQ(data.size(), offer.size());
    const CInsuranceOffer back = vztest::readBack<CInsuranceOffer>(data);
    EXPECT_EQ(back.timeout, 200u);
    EXPECT_EQ(back.outs, offer.outs);
    EXPECT_EQ(back.seats, offer.seats);
    EXPECT_EQ(back.toString(),
              "InsuranceOffer( favSeatIdx=3, potIdx=0, pot=5000, timeout=200, mandatory=0, "
              "secure=0, max=0, outs={## As}, seats=[( idx=3, win=0.75, outs=9) ( idx=5, "
              "win=0.25, outs=2) ]");
}

TEST_F(StateRecords, ChineseResults) {
    CChineseHandResults hand(1);
    hand.setPoints(7, 2);
    hand.setPoints(9, 1);
    // Asking for an unknown player gives 0 and must not create an entry; the full list compared
    // below has none for 42.
    EXPECT_EQ(hand.pointsOf(42), 0);
    CChineseHandResults more(2);
    more.setPoints(7, 3);
    more.setPoints(4, 6);
    hand.addPoints(more);
    // Points are added per player, 2 + 3 = 5 for player 7, and unknown players are appended.
    // Entries keep the order in which they came and are not sorted by id.
    EXPECT_EQ(hand.results, (std::vector<CChineseHandResults::Entry>{{7, 5}, {9, 1}, {4, 6}}));
    EXPECT_EQ(hand.handNumber, 1);

    CChinesePlayerHandResult row(1);
    row.points = -70000;
    // Points travel as 16 signed bits: -70000 + 65536 = -4464.
    EXPECT_EQ(vztest::readBack<CChinesePlayerHandResult>(bytesOf(row)).points, -4464);

    const CChinesePlayerHandResults fresh(5);
    // A new result holds three rows numbered 0, 1 and 2 at once. Seven bytes come before them and
    // each row has five: 7 + 3 * 5 = 22.
    EXPECT_EQ(toHex(bytesOf(fresh)),
              toHex(bytes({5, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0})));
    EXPECT_EQ(fresh.size(), 22u);
    EXPECT_EQ(vztest::readBack<CChinesePlayerHandResults>(bytesOf(fresh)), fresh);
}

TEST_F(StateRecords, RummyResultsReplaceTheWholeMap) {
    CRummyHandResults results(4);
    // A seat without a result answers with type 3 instead of raising, which is also how the
    // missing seat 1 is recognised after the read.
    EXPECT_EQ(results.resultOf(2).type, 3u);
    results.setResult(1, {10, 1, 500, 0});
    results.setResult(2, {-3, 0, -500, 1});

    CRummyHandResults sent(5);
    // The values are score, won, funds and type, as the dump at the end shows. Seat 2 is in both
    // maps with different values and seat 1 just in the old one, so replacing and removing are
    // both tested.
    sent.setResult(2, {7, 0, 20, 2});
    const std::string sentBytes = bytesOf(sent);
    CInStream in(sentBytes);
    results.read(in);
    // Nothing of the earlier map survives a read.
    EXPECT_EQ(results, sent);
    EXPECT_EQ(results.resultOf(1).type, 3u);
    EXPECT_EQ(results.toString(),
              "CRummyHandResults( handNumber=5, [seat=2, type=2, score=7, won=0, funds=20] )");
}

TEST_F(StateRecords, ChatLineAndStatisticRow) {
    CChatMessageInfo line;
    EXPECT_EQ(toHex(bytesOf(line)),
              toHex(bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0})));
    EXPECT_EQ(line.size(), 17u);

    // Each field gets a value other than its default, so one lost or swapped on the way breaks the
    // equality below. The negative messageType checks that the sign survives.
    line.level = 2;
    line.creationTime = "2026-01-02 03:04:05";
    line.authorId = 77;
    line.author = "ann";
    line.message = "gl";
    line.messageType = -2;
    line.color = "#f00";
    const std::string data = bytesOf(line);
    EXPECT_EQ(data.size(), line.size());
    const CChatMessageInfo back = vztest::readBack<CChatMessageInfo>(data);
    EXPECT_EQ(back, line);
    EXPECT_EQ(back.toString(),
              "CChatMessageInfo( level=2, creationTime=2026-01-02 03:04:05, authorId=77, "
              "author=ann, messageType=-2, message=gl, m-color=#f00)");
    CChatMessageInfo recoloured = line;
    recoloured.color = "#0f0";
    // The colour takes part in the comparison, so two lines that differ in nothing else are not
    // equal.
    EXPECT_NE(recoloured, line);

    CPlayerStatisticInfo row;
    EXPECT_EQ(bytesOf(row), std::string(45, '\0'));
    row.GT = 'H';
    row.wsd = 9;
    const std::string rowData = bytesOf(row);
    // 'H' is 0x48, and GT lies at index 8 of the 45 bytes.
    EXPECT_EQ(static_cast<unsigned char>(rowData[8]), 0x48);
    EXPECT_EQ(vztest::readBack<CPlayerStatisticInfo>(rowData).wsd, 9u);
    // The game type's name is looked up in the converter, so this expectation does not fix the
    // name itself, only that the dump uses the converter's key for 'H'.
    EXPECT_EQ(std::string(row.toString().c_str()),
              "CPlayerStatisticInfo( plr1=0, plr2=0, GT=" +
                  std::string(gameTypeConverter().byValue('H').key.c_str()) +
                  ", numHands=0, vpip=0, pfr=0, bet3=0, foldToBet3=0, afq=0, cbet=0, wtsd=0, "
                  "wsd=9 )");
}

// Every proper prefix of a record's bytes raises and leaves the record as it was.
TEST_F(StateRecords, TruncatedBodiesRaiseAndChangeNothing) {
    struct Case {
        const char* name;
        // Builds the same record anew on each call, which gives the loop below a source for the
        // bytes and an untouched target for each cut.
        std::function<std::unique_ptr<ISerializable>()> make;
    };
    const Case cases[] = {
        {"event",
         [] {
             auto e = anim::makePlayerWin(1, 300, "a", "b", "c", "d");
             return std::unique_ptr<ISerializable>(std::move(e));
         }},
        {"insurance",
         [] {
             auto o = std::make_unique<CInsuranceOffer>();
             o->outs = {1, 2};
             o->seats = {{1, 0.5f, 2}};
             return std::unique_ptr<ISerializable>(std::move(o));
         }},
        {"chinese hand",
         [] {
             auto r = std::make_unique<CChineseHandResults>(3);
             r->setPoints(1, 2);
             return std::unique_ptr<ISerializable>(std::move(r));
         }},
        {"chinese rows", [] { return std::make_unique<CChinesePlayerHandResults>(8); }},
        {"rummy",
         [] {
             auto r = std::make_unique<CRummyHandResults>(1);
             r->setResult(0, {1, 2, 3, 0});
             return std::unique_ptr<ISerializable>(std::move(r));
         }},
        {"chat",
         [] {
             auto c = std::make_unique<CChatMessageInfo>();
             c->message = "text";
             return std::unique_ptr<ISerializable>(std::move(c));
         }},
        {"statistic", [] { return std::make_unique<CPlayerStatisticInfo>(); }},
    };
    for (const Case& c : cases) {
        const std::string full = bytesOf(*c.make());
        // Starts at 0, so empty input has to raise as well, and stops one short of the full
        // length, where the read would succeed.
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            auto target = c.make();
            // The records are compared through the bytes they write, because ISerializable is the
            // one type the cases share. The check therefore covers the fields that are sent.
            const std::string before = bytesOf(*target);
            CInStream in(full.data(), cut);
            EXPECT_THROW(target->read(in), kel::base::ELogicError) << c.name << " cut " << cut;
            EXPECT_EQ(bytesOf(*target), before) << c.name << " cut " << cut;
        }
    }
}

}  // namespace vztest::staterecords
