// Wire forms, reads and dumps of the poker and rummy game states.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/text/Exceptions.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/GameFieldKinds.h"
#include "game/state/RummyClientGameState.h"
#include "tests/game/state_test_util.h"
#include "tests/protocol/protocol_test_util.h"

using namespace Zevaz;
using vztest::bytes;
using vztest::bytesOf;
using vztest::peerErrorOf;
using vztest::toHex;

namespace vztest::statewire {

// The common part of a state without seats: flags, table state, game and pot type, no seats,
// an empty desk, no actions, the index bytes, three ids, level, round, pause and timers, no
// rakes.
std::string baseBytes(int gameType, int seatCount) {
    // The seat count is the eighth byte, at offset 7, which the tests with a false seat count
    // overwrite.
    std::string out = bytes({0, 0, 0, 0, 0, gameType, 'F', seatCount});
    // An empty seat takes a single zero byte, so the length grows by one for each seat.
    out += std::string(static_cast<std::size_t>(seatCount), '\0');  // empty seats
    out += bytes({0, 0, 0, 0, 0});                                  // desk
    // The first zero is the action count. 0xFF in an index byte is 255, the value the seat queries
    // use for no seat.
    out += bytes({0, 0xFF, 0xFF, 0xFF, 0x00});
    out += std::string(12, '\0');
    // 'N' is 78 and the two 0xFF bytes are -1 in 16 bits, the pause type and seconds that the
    // Dumps test finds as text.
    out += bytes({0, 0, 'N', 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0});
    return out;
}

// The poker part: side pots, blind seats, five amounts, four texts, three lists, the batch
// counters, insurances and the lowest card.
std::string pokerBytes(bool withMainPot) {
    // One pot of zero takes a count byte and one amount byte; without pots just the zero count is
    // written.
    std::string out = withMainPot ? bytes({1, 0}) : bytes({0});
    out += bytes({0xFF, 0xFF});
    // All that follows is zero in a default state. A field added to the poker part has to be
    // counted in here, or GoldenBytes fails.
    out += std::string(22, '\0');
    return out;
}

class StateWire : public ::testing::Test {
protected:
    void SetUp() override { vztest::useBuiltInConverters(); }

    static CClientSeat player(std::uint32_t id, const char* nick, std::int64_t stack) {
        CClientSeat seat;
        seat.id = id;
        seat.nk = nick;
        seat.stack = stack;
        seat.flags = seat_flags::kDealt | seat_flags::kChanged;
        return seat;
    }
};

TEST_F(StateWire, GoldenBytes) {
    const CClientGameState poker;
    EXPECT_EQ(toHex(bytesOf(poker)), toHex(baseBytes('H', 0) + pokerBytes(false)));
    // size() is worked out apart from write(), so it is compared with the real length for each
    // kind of state.
    EXPECT_EQ(poker.size(), bytesOf(poker).size());

    // A state built with a seat count starts with game type 0 and one pot of zero, whereas the
    // default one has 'H' and no pots.
    const CClientGameState sixSeats(6);
    EXPECT_EQ(toHex(bytesOf(sixSeats)), toHex(baseBytes(0, 6) + pokerBytes(true)));
    EXPECT_EQ(sixSeats.size(), bytesOf(sixSeats).size());

    // The rummy state shares the common bytes and puts nine of its own where the poker part would
    // be.
    const CRummyClientGameState rummy;
    EXPECT_EQ(
        toHex(bytesOf(rummy)),
        toHex(baseBytes('H', 0) + bytes({0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00})));
    EXPECT_EQ(rummy.size(), bytesOf(rummy).size());
}

TEST_F(StateWire, FullStatesRoundTrip) {
    CClientGameState poker(3);
    poker.seats[1] = player(11, "bob", 900);
    poker.seats[1].cards.append({12, 51});
    poker.desk.cards = {1, 2, 3};
    poker.desk.m_pot = 1234;
    poker.availableActions = {9, 1, 3};
    poker.pausedSec = -1;
    poker.secPerMove = 70000;  // 16 bits on the wire
    poker.seatRakes = {0, 25};
    poker.flags = 0xF00F;
    poker.sidePots = {1000, 234};
    poker.highCName = "a\nb\nc";
    poker.chineseP2PResults = {{1, 2, -3}};
    poker.chinesePlayerResults = {CChinesePlayerHandResults(4)};
    poker.chineseHandResults = {CChineseHandResults(2)};
    poker.insurances = {-50};
    poker.lowerCard = 16;
    const std::string data = bytesOf(poker);
    EXPECT_EQ(data.size(), poker.size());
    CClientGameState back = vztest::readBack<CClientGameState>(data);
    // Only the low 16 bits travel: 70000 - 65536 = 4464.
    EXPECT_EQ(back.secPerMove, 4464u);
    EXPECT_EQ(back.pausedSec, -1);
    back.secPerMove = poker.secPerMove;
    // Comparing bytes covers every field that is written, with no need to compare states. A field
    // left out of both write() and read() would go unnoticed, so a new one needs its own check.
    EXPECT_EQ(bytesOf(back), data);
    EXPECT_FALSE(back.receivedAt.isEmpty());

    CRummyClientGameState rummy(2);
    rummy.rummyTableState = 4;
    rummy.wildJoker = 14;
    rummy.openDeck = {{5, 1}, {-1, 0}};
    rummy.handResults = {CRummyHandResults(3)};
    rummy.sharedPrizes = {-5, 20};
    const std::string rummyData = bytesOf(rummy);
    EXPECT_EQ(rummyData.size(), rummy.size());
    EXPECT_EQ(bytesOf(vztest::readBack<CRummyClientGameState>(rummyData)), rummyData);
}

TEST_F(StateWire, FewerSeatsOverMore) {
    CClientGameState previous(9);
    // The nine players get ids 100 to 108 and stacks 1000 to 1008, so whatever survives the read
    // can be traced to its seat.
    for (std::uint32_t i = 0; i < 9; ++i)
        previous.seats[i] = player(100 + i, "p", 1000 + i);

    // Six seats sent as unchanged.
    CClientGameState sent(6);
    for (CClientSeat& seat : sent.seats)
        seat.setUnchanged(true);
    const std::string sentBytes = bytesOf(sent);
    CInStream in(sentBytes);
    // The read works on top of the old seats: an unchanged seat keeps the stack already there,
    // such as 1003 in seat 3, but not its id. Seats 6 to 8 are dropped because the count read is
    // six.
    previous.read(in);
    ASSERT_EQ(previous.seats.size(), 6u);
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(previous.seats[i].id, 1u) << i;  // the placeholder to fill
        EXPECT_EQ(previous.seats[i].stack, 1000 + i) << i;
        EXPECT_TRUE(previous.seats[i].isUnchanged());
    }
}

TEST_F(StateWire, OpenDeckTakesTheCountRead) {
    CRummyClientGameState sent;
    sent.openDeck = {{7, 1}, {9, 2}};
    CRummyClientGameState target;
    // Five old entries are there before two are read. The result must hold just those two, unlike
    // the replay's snapshots, which a second read adds to.
    target.openDeck.assign(5, COpenDeckEntry{3, 3});
    const std::string sentBytes = bytesOf(sent);
    CInStream in(sentBytes);
    target.read(in);
    EXPECT_EQ(target.openDeck, sent.openDeck);
}

TEST_F(StateWire, TruncatedOrLyingBodiesChangeNothing) {
    CClientGameState full(4);
    full.seats[2] = player(5, "eve", 50);
    full.sidePots = {10, 20};
    full.highCMnemo = "text";
    const std::string data = bytesOf(full);

    // The target differs from the sent state in seat count and game id, so a partly applied read
    // would show in its bytes.
    CClientGameState target(2);
    target.gameId = 99;
    const std::string before = bytesOf(target);
    // Every proper prefix is tried, from no bytes to all but the last. A read may therefore change
    // the target only once the whole body has been read.
    for (std::size_t cut = 0; cut < data.size(); ++cut) {
        CInStream in(data.data(), cut);
        EXPECT_THROW(target.read(in), kel::base::ELogicError) << cut;
        // The same target serves all cuts, so the loop stops at the first change; later
        // comparisons would fail for that reason alone.
        ASSERT_EQ(bytesOf(target), before) << cut;
    }

    // A seat count of 200 in a short body is refused before the seats are built.
    std::string lying = data;
    lying[7] = static_cast<char>(200);
    // After the eight leading bytes 12 remain, too few for 200 seats of at least one byte each.
    CInStream in(lying.data(), 20);
    EXPECT_THROW(target.read(in), kel::base::ELogicError);
    EXPECT_EQ(target.seats.size(), 2u);
}

// What a server sends wrong is a peer error, which the connection drops the server for; a list
// too long to write is our own mistake and stays a plain logic error.
TEST_F(StateWire, BadStateBytesArePeerErrors) {
    // peerErrorOf tells the kinds apart by its text: this message for a peer error, "(logic
    // error)" for a plain one. EXPECT_THROW with ELogicError accepts both, as the truncation test
    // above shows, so it cannot make this distinction.
    const std::string kTruncated = "ERROR: Unexpected end of serialized data";
    CClientGameState full(4);
    full.seats[2] = player(5, "eve", 50);
    const std::string poker = bytesOf(full);
    CRummyClientGameState rummyFull(2);
    const std::string rummy = bytesOf(rummyFull);
    std::string lying = poker;
    lying[7] = static_cast<char>(200);  // the seat count

    // Reads the first count bytes of data into a fresh target.
    const auto readCut = [](auto target, const std::string& data, std::size_t count) {
        // The generic parameter lets one helper serve poker and rummy states, and taking it by
        // value keeps the reads apart.
        return peerErrorOf([&] {
            CInStream in(data.data(), count);
            target.read(in);
        });
    };
    EXPECT_EQ(readCut(CClientGameState(), poker, poker.size() / 2), kTruncated);
    EXPECT_EQ(readCut(CClientGameState(), lying, 20), kTruncated);
    // One missing byte at the very end is enough to refuse the body.
    EXPECT_EQ(readCut(CRummyClientGameState(), rummy, rummy.size() - 1), kTruncated);
    EXPECT_EQ(peerErrorOf([] {
                  CClientGameState state;
                  state.sidePots.assign(256, 1);
                  COutStream out;
                  state.write(out);
              }),
              "(logic error)");
}

TEST_F(StateWire, LongListsRefuseToWrite) {
    CClientGameState state;
    // 256 is the first length that does not fit a one-byte count. Cut to eight bits it would go
    // out as 0, and a reader would take the amounts for the fields that follow.
    state.sidePots.assign(256, 1);
    COutStream out;
    EXPECT_THROW(state.write(out), kel::base::ELogicError);
}

TEST_F(StateWire, Dumps) {
    CClientGameState poker(2);
    poker.lowerCard = 16;
    poker.chineseBatchTotal = 3;
    poker.chineseBatch = 2;
    const std::string text = poker.toString().c_str();
    // rfind with position 0 can match only at the start, so this checks the beginning of the dump
    // and not just that the text occurs.
    EXPECT_EQ(text.rfind("CClientGameState( tableState=0 gameType=", 0), 0u) << text;
    EXPECT_NE(text.find("\nAvailable[] )\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nchineseBatch=2/3"), std::string::npos) << text;
    // The chinese batch counters are set and the mixed ones are not, so only the first pair gets a
    // line.
    EXPECT_EQ(text.find("mixedBatch"), std::string::npos) << text;
    EXPECT_NE(text.find("\nLowerCard=16"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntablePauseType=78   pausedSec=-1"), std::string::npos) << text;
    // Zero means no lowest card, and the dump then leaves the line out.
    poker.lowerCard = 0;
    EXPECT_EQ(std::string(poker.toString().c_str()).find("LowerCard"), std::string::npos);

    CRummyClientGameState rummy;
    // The two table states differ so that the dump shows which one it prints: the rummy one, 5.
    rummy.rummyTableState = 5;
    rummy.tableState = 1;
    rummy.sharedPrizes = {-5, 20};
    const std::string rummyText = rummy.toString().c_str();
    EXPECT_EQ(rummyText.rfind("CRummyClientGameState( tableState=5 gameType=", 0), 0u);
    EXPECT_NE(rummyText.find("Shared prizes [-5 20 ]"), std::string::npos) << rummyText;
    // A card slot that holds no card is printed as ##, and a finish seat of 255 means none.
    EXPECT_NE(rummyText.find("wildJoker=##   finishSlot=##   finishSeat=255   openDeck=[]"),
              std::string::npos)
        << rummyText;
}

TEST_F(StateWire, SeatQueries) {
    CClientGameState state(4);
    // A new state has no client seat, and asking for it throws rather than returning an empty
    // seat.
    EXPECT_THROW(state.clientSeat(), std::out_of_range);
    // With no cards dealt the fewest is 0, while the one-card question is answered with true, so
    // callers must not take that as proof that cards are out.
    EXPECT_EQ(state.fewestCardsInHand(), 0u);
    EXPECT_TRUE(state.holdsOneCardEach());
    state.seats[0] = player(1, "a", 100);
    state.seats[0].cards.append({1, 2});
    state.seats[1] = player(2, "b", 0);
    state.seats[1].cards.append({1, 2, 3, 4});
    state.seats[2] = player(3, "c", 300);
    state.seats[2].cards.append({1, 2, 3});
    // The hands hold 2, 4 and 3 cards. The empty fourth seat is passed over, or the answer would
    // be 0.
    EXPECT_EQ(state.fewestCardsInHand(), 2u);
    // Only seat 1, a player with a stack of 0, counts as all in; the empty seat does not.
    EXPECT_EQ(state.allInCount(), 1u);
    EXPECT_EQ(state.largestStack(), 300);
    EXPECT_EQ(state.smallestStack(), 0);
    // The answer is the seat's index and not the player id; an id that is not seated gives 255.
    EXPECT_EQ(state.seatOfPlayer(3), 2u);
    EXPECT_EQ(state.seatOfPlayer(9), 255u);
    EXPECT_FALSE(state.holdsOneCardEach());

    state.clientIdx = 3;
    // The client is also the player to act here, so leaving has to clear the turn, its time and
    // the offered actions along with the client index.
    state.activeIdx = 3;
    state.secPerMove = 10;
    state.availableActions = {1};
    state.leaveClientSeat();
    EXPECT_EQ(state.clientIdx, 255u);
    EXPECT_EQ(state.activeIdx, 255u);
    EXPECT_EQ(state.secPerMove, 0u);
    EXPECT_TRUE(state.availableActions.empty());
}

TEST_F(StateWire, ChineseQueries) {
    CClientGameState state(2);
    state.seats[0].id = 5;
    state.seats[1].id = 7;
    // A pair is stored once, as the points of the first player against the second. Asked the other
    // way round, the sign flips: 12 for player 5 is -12 for player 7.
    state.chineseP2PResults = {{5, 7, 12}};
    EXPECT_EQ(state.chineseP2PResultOf(7, 5), CChineseP2PResult(7, 5, -12));
    EXPECT_EQ(state.chinesePointsOfSeat(1).points, -12);
    // Player 7 has no stored result, so an empty one carrying that id comes back.
    EXPECT_EQ(state.chinesePlayerResultsOfSeat(1), CChinesePlayerHandResults(7));

    CChineseHandResults first(1), second(2);
    first.setPoints(5, 3);
    second.setPoints(5, -1);
    second.setPoints(6, 2);
    state.chineseHandResults = {first, second};
    // -1 adds up all hands by player: 3 - 1 = 2 for player 5, and 2 for player 6, who appears in
    // the second hand alone. A hand number that is not there gives no entries.
    const CChineseHandResults total = state.chineseHandResultsOf(-1);
    EXPECT_EQ(total.results, (std::vector<CChineseHandResults::Entry>{{5, 2}, {6, 2}}));
    EXPECT_EQ(state.chineseHandResultsOf(9).results.size(), 0u);

    // Lines belong to seats and tabs part the rows within a line. Seat 1, row 2 gives "C", while a
    // line without tabs, like "one", answers for any row.
    state.highCName = "one\nA\tB\tC";
    EXPECT_EQ(state.highCombinationName(1, 2), "C");
    EXPECT_EQ(state.highCombinationName(0, 2), "one");
    // Three lines do not match two seats, so the text cannot be split by seat and is returned
    // whole.
    state.highCName = "x\ny\nz";
    EXPECT_EQ(state.highCombinationName(1, 0), "x\ny\nz");
    // A last seat that shows nothing leaves an empty last line: the others keep their rows.
    state.highCName = "A\tB\tC\n";
    EXPECT_EQ(state.highCombinationName(0, 1), "B");
    EXPECT_EQ(state.highCombinationName(1, 0), "");
}

TEST_F(StateWire, WildJokerCards) {
    // The order of arguments matters: 50 is wild with joker 52, but 52 is not wild with joker 50.
    // A joker of -1 leaves card 14 an ordinary card.
    struct Case {
        CardCode card, joker;
        bool wild;
    } cases[] = {{14, 15, true}, {50, 52, true}, {52, 50, false}, {14, -1, false}, {4, 14, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isWildJokerCard(c.card, c.joker), c.wild) << c.card << " " << c.joker;
}

TEST_F(StateWire, FieldKinds) {
    EXPECT_STREQ(CSelfFieldDescriptor<CClientGameState>("gameState", "").typeName(),
                 "CClientGameState");
    EXPECT_STREQ(CSelfFieldDescriptor<CRummyClientGameState>("gameState", "").typeName(),
                 "CRummyClientGameState");
    // List type names do not follow from the element's class name by one rule, so each is checked
    // as a literal.
    EXPECT_STREQ(CVectorFieldDescriptor<CChatMessageInfo>("chat", "").typeName(),
                 "CChatMessagesInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CRndBlock>("rndblocks", "").typeName(), "RndBlocks");

    // A state field reads through its holder like any record.
    auto holder = CSelfFieldDescriptor<CClientGameState>("gameState", "").createHolder();
    CClientGameState state(3);
    state.gameId = 42;
    const std::string sentBytes = bytesOf(state);
    CInStream in(sentBytes);
    holder->read(in);
    EXPECT_TRUE(holder->isSet());
    // The cast is unchecked; it holds because the descriptor that made the holder has the same
    // record type.
    EXPECT_EQ(static_cast<CSelfHolder<CClientGameState>&>(*holder).m_value.gameId, 42u);
}

}  // namespace vztest::statewire
