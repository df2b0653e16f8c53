/*
 * Checks how a seat record is written, read, dumped as text and changed by the game's money and
 * hand operations. A seat goes out in one of three forms: a lone byte 0 for an empty seat, a lone
 * byte 2 for an unchanged one, or byte 1 followed by the fields. The tests share playerSeat() as a
 * filled sample and bytesOf() as the writer, so the literal bytes, sums and dumps below depend on
 * the sample's numbers. Each test builds its own seats and can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "base/text/Exceptions.h"
#include "game/seats/Seat.h"
#include "protocol/serialization/ByteStream.h"

using kel::base::CStringUtf8;
using Zevaz::CClientSeat;
using Zevaz::CInStream;
using Zevaz::COutStream;
namespace flags = Zevaz::seat_flags;

namespace vztest::seat {

std::string str(const CStringUtf8& text) {
    return std::string(text.begin(), text.end());
}

// The size check sits here so that each test that writes a seat also proves size() equal to the
// bytes produced. It is an EXPECT, so a mismatch still returns the bytes for the caller's own
// comparison.
std::string bytesOf(const CClientSeat& seat) {
    COutStream out;
    seat.write(out);
    EXPECT_EQ(out.size(), seat.size());
    return out.bytes();
}

// Sample whose values probe the field widths: handAuxValue 70000 and pei 0x1FF do not fit their
// places on the wire, and auxValue is negative to test the sign. kChanged must be set, or the seat
// would be written as the single byte 2.
CClientSeat playerSeat() {
    CClientSeat seat;
    seat.id = 77;
    seat.flags = flags::kChanged | flags::kDealt | flags::kFemale;
    seat.stack = 1500;
    seat.bet = 20;
    seat.ante = 5;
    seat.lvl = 300;
    seat.auxValue = -3;
    seat.handAuxValue = 70000;
    // Code 51 is dumped as As, and -1 is a face-down card dumped as ##.
    seat.cards = Zevaz::CCardsSet({51, -1});
    seat.nk = CStringUtf8("nick");
    seat.ct = CStringUtf8("DE");
    seat.avt = 3;
    seat.pr = 9;
    seat.pei = 0x1FF;
    seat.ec = 2;
    return seat;
}

TEST(Seat, StateBytes) {
    struct Case {
        const char* name;
        CClientSeat seat;
        int stateByte;
        const char* text;
    };
    CClientSeat unchanged;
    unchanged.id = 5;  // a player, but nothing marked changed
    // An ante with kChanged set still counts as empty, so neither of the two makes a seat worth
    // sending. An id or another flag does, as the cases around it show.
    CClientSeat anteOnly;
    anteOnly.flags = flags::kChanged;
    anteOnly.ante = 40;
    CClientSeat sittingOut;
    sittingOut.flags = flags::kSittingOut;  // no player, yet a flag: not empty
    const Case cases[] = {
        {"default", CClientSeat(), 0, "--EMPTY--"},
        {"unchanged", unchanged, 2, "--UNCHANGED--"},
        {"ante only", anteOnly, 0, "--EMPTY--"},
        {"flag only", sittingOut, 2, "--UNCHANGED--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count constructor is needed because state byte 0 is also the string terminator; a
        // plain literal of it would give an empty string.
        EXPECT_EQ(bytesOf(c.seat), std::string(1, static_cast<char>(c.stateByte)));
        EXPECT_EQ(c.seat.size(), 1u);
        EXPECT_EQ(str(c.seat.toString()), c.text);
    }

    // Reading the short form marks the seat unchanged without inventing a player id.
    CClientSeat read = playerSeat();
    // With kChanged cleared, the seat has to come back as byte 2 when written again, while the id
    // 77 it held before the read stays.
    read.flags &= ~flags::kChanged;
    const std::string unchangedByte(1, '\x02');
    const std::string emptyByte(1, '\x00');
    CInStream in(unchangedByte);
    read.read(in);
    EXPECT_TRUE(read.isUnchanged());
    EXPECT_TRUE(read.isOccupied());
    EXPECT_EQ(read.id, 77u);
    EXPECT_EQ(bytesOf(read), std::string(1, '\x02'));

    CClientSeat fresh;
    CInStream in2(unchangedByte);
    fresh.read(in2);
    EXPECT_EQ(fresh.id, 0u);
    // Being occupied does not rest on the id: this seat still has id 0 after the read and answers
    // true.
    EXPECT_TRUE(fresh.isOccupied());
    EXPECT_EQ(str(fresh.toString()), "--UNCHANGED--");

    // Byte 0 empties the seat but keeps lvl and wc.
    CClientSeat emptied = playerSeat();
    emptied.wc = 12.5f;
    CInStream in3(emptyByte);
    emptied.read(in3);
    EXPECT_TRUE(emptied.isEmpty());
    EXPECT_EQ(emptied.lvl, 300u);
    EXPECT_EQ(emptied.wc, 12.5f);
    EXPECT_TRUE(emptied.nk.isEmpty());
}

TEST(Seat, FullWireForm) {
    CClientSeat seat = playerSeat();
    seat.clientFlags = 0b1010;
    seat.setLowCombinationName(0, CStringUtf8("low0"));
    seat.setLowCombinationName(1, CStringUtf8("low1"));
    // Text put straight into hcnu stays off the wire here, while both low names are written.
    seat.hcnu = CStringUtf8("not sent");
    seat.wc = 0.0f;

    // The explicit length 71 is needed because the literal contains zero bytes, and without it the
    // string would end at the first one. "DE" is a separate literal because D and E are hex digits
    // and would be swallowed by the \x00 escape before them. In the stack bytes, the low five bits
    // of 0x5C are 28 and 0x2E is 46: 28 + 46 * 32 = 1500. For lvl, 0x2C + 2 * 128 = 300.
    const std::string expected = std::string(
        "\x01"              // state
        "\x42\x80\x00\x00"  // flags
        "\x00\x00\x00\x00"  // flags2
        "\x5C\x2E\x00"      // stack 1500 compact
        "\x14"              // bet 20
        "\x05"              // ante 5
        "\xFD\xFF"          // auxValue -3
        "\x70\x11"          // handAuxValue 70000 -> 16 bits
        "\xAC\x02"          // lvl 300
        "\x02\x33\xFF\x00"  // cards {As ##}
        "\x0A\x00\x00\x00"  // clientFlags
        "\x4D\x00\x00\x00"  // id 77
        "\x04\x00nick"
        "\x02\x00"
        "DE"
        "\x03"                              // avt
        "\x09\x00\x00\x00"                  // pr
        "\x00\x00"                          // dn
        "\xFF"                              // pei low byte
        "\x02"                              // ec
        "\x00\x00\x00\x00\x00\x00\x00\x00"  // wc 0.0
        "\x04\x00low0"
        "\x04\x00low1",
        71);
    EXPECT_EQ(bytesOf(seat), expected);

    CClientSeat back;
    back.hcnu = CStringUtf8("kept");
    CInStream in(expected);
    back.read(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.auxValue, -3);
    // The upper bits are lost in transit: 70000 - 65536 = 4464, and below it 0x1FF keeps just
    // 0xFF.
    EXPECT_EQ(back.handAuxValue, 4464u);
    EXPECT_EQ(back.pei, 0xFFu);
    EXPECT_EQ(str(back.lcnl), "low1");
    EXPECT_EQ(str(back.hcnu), "kept");  // names not sent keep their texts
    EXPECT_FALSE(back.isUnchanged());

    // Every proper prefix is a truncated seat: it raises and changes nothing.
    for (std::size_t n = 1; n < expected.size(); ++n) {
        // A fresh target for each length keeps one failed read from hiding another. To pass,
        // read() may not touch the seat until the last of the 71 bytes has been taken in.
        CClientSeat target = playerSeat();
        CInStream part(expected.data(), n);
        EXPECT_THROW(target.read(part), kel::base::ELogicError) << n;
        EXPECT_EQ(target, playerSeat()) << n;
    }
}

// The dump shows values as held in memory, so pei appears as 511 although the wire carries 255 for
// it.
TEST(Seat, TextDump) {
    CClientSeat seat = playerSeat();
    seat.flags |= flags::kWaiting | 0x800000 | 0x8;
    seat.flags2 = 1;
    seat.clientFlags = CClientSeat::kMarkR;
    seat.setHighCombinationName(0, CStringUtf8("Pair"));
    seat.wc = 33.5f;
    EXPECT_EQ(str(seat.toString()),
              "[_D____W________LFZ 300    1500      20 5 {As ##} -3 70000] id=77 nk=nick ct=DE "
              "gnd=F avt=3 lvl=300 pr=9 dn= pei=511 ec=2 hcnu=Pair wc=33.5% [R]");
    // With wc at -1 and clientFlags at 0 the dump ends after ec with the [_] mark; the hcnu text
    // is still stored but is no longer printed.
    seat.wc = -1.0f;
    seat.clientFlags = 0;
    seat.flags &= ~flags::kFemale;
    const std::string text = str(seat.toString());
    const std::string tail = " gnd=M avt=3 lvl=300 pr=9 dn= pei=511 ec=2 [_]";
    // Must be an ASSERT: with a shorter text the unsigned subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Each case starts from stack 100, bet 10 and ante 4. Transfers between the three are clamped to
// what the source holds and return the amount moved: betToStack(50) moves 10, giving 110, and
// stackToAnte(500) moves 100, giving 104. takeFromBet stops at 0, while takeFromStack may go below
// it, 100 - 150 = -50. Negative amounts move nothing.
TEST(Seat, MoneyOperations) {
    struct Case {
        const char* name;
        void (*apply)(CClientSeat&);
        std::int64_t stack, bet, ante;
    } cases[] = {
        {"addBet", [](CClientSeat& s) { s.addBet(7); }, 100, 17, 4},
        {"addAnte", [](CClientSeat& s) { s.addAnte(6); }, 100, 10, 10},
        {"addToStack negative", [](CClientSeat& s) { s.addToStack(-5); }, 100, 10, 4},
        {"takeFromStack", [](CClientSeat& s) { s.takeFromStack(150); }, -50, 10, 4},
        {"takeFromBet large", [](CClientSeat& s) { s.takeFromBet(25); }, 100, 0, 4},
        {"clearBet", [](CClientSeat& s) { s.clearBet(); }, 100, 0, 4},
        {"clearAnte", [](CClientSeat& s) { s.clearAnte(); }, 100, 10, 0},
        {"returnBetToStack", [](CClientSeat& s) { s.returnBetToStack(); }, 110, 0, 4},
        {"betToStack clamped", [](CClientSeat& s) { EXPECT_EQ(s.betToStack(50), 10); }, 110, 0, 4},
        {"betToStack negative", [](CClientSeat& s) { EXPECT_EQ(s.betToStack(-3), 0); }, 100, 10, 4},
        {"stackToBet", [](CClientSeat& s) { EXPECT_EQ(s.stackToBet(30), 30); }, 70, 40, 4},
        {"stackToAnte clamped", [](CClientSeat& s) { EXPECT_EQ(s.stackToAnte(500), 100); }, 0, 10,
         104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CClientSeat seat;
        seat.stack = 100;
        seat.bet = 10;
        seat.ante = 4;
        c.apply(seat);
        EXPECT_EQ(seat.stack, c.stack);
        EXPECT_EQ(seat.bet, c.bet);
        EXPECT_EQ(seat.ante, c.ante);
        // The mark is expected even where no amount moved, as with addToStack(-5).
        EXPECT_TRUE(seat.flags & flags::kChanged);
    }
}

// Amounts come from the server: sums at the ends of the 64-bit range saturate, never wrap.
TEST(Seat, MoneyOperationsSaturate) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    CClientSeat seat;
    seat.stack = kMax - 1;
    seat.bet = kMax;
    seat.returnBetToStack();
    EXPECT_EQ(seat.stack, kMax);
    seat.addBet(kMax);
    seat.addBet(5);
    EXPECT_EQ(seat.bet, kMax);
    // One above the minimum, so taking 10 would pass the lower end and has to stop at kMin.
    seat.stack = kMin + 1;
    seat.takeFromStack(10);
    EXPECT_EQ(seat.stack, kMin);
    seat.stack = 5;
    seat.ante = kMax;
    // The full 5 is reported as moved although the ante is already at its maximum and cannot grow.
    EXPECT_EQ(seat.stackToAnte(5), 5);
    EXPECT_EQ(seat.ante, kMax);
}

TEST(Seat, HandStartAndReadiness) {
    CClientSeat seat = playerSeat();
    seat.flags |= flags::kHasBet | flags::kRoundFlags;
    seat.flags2 = 0x18 | 0x1;
    seat.startHand(false, 100);
    // The open bet goes back to the stack, 1500 + 20 = 1520, whereas the ante of 5 is dropped
    // without being returned.
    EXPECT_EQ(seat.stack, 1520);
    EXPECT_EQ(seat.bet, 0);
    EXPECT_EQ(seat.ante, 0);
    EXPECT_EQ(seat.handAuxValue, 0u);
    EXPECT_EQ(seat.auxValue, -3);
    EXPECT_TRUE(seat.cards.empty());
    EXPECT_EQ(seat.flags & (flags::kHasBet | flags::kRoundFlags), 0u);
    EXPECT_TRUE(seat.flags & flags::kDealt);
    // Starting a hand clears the 0x18 bits of flags2 and leaves bit 0x1 alone.
    EXPECT_EQ(seat.flags2, 1u);

    // The minimum stack is 100 in all cases. There is an upper bound too, since 10^17 is not dealt
    // in, and a reserved seat stays out even when sitting out is allowed.
    struct Case {
        const char* name;
        std::int64_t stack;
        std::uint32_t extraFlags;
        bool allowSittingOut;
        bool dealt;
    } hands[] = {
        {"plays", 500, 0, false, true},
        {"short stack", 50, 0, false, false},
        {"stack of 10^17", 100000000000000000LL, 0, false, false},
        {"sitting out", 500, flags::kSittingOut, false, false},
        {"sitting out allowed", 500, flags::kSittingOut, true, true},
        {"reserved", 500, flags::kReserved, true, false},
    };
    for (const auto& h : hands) {
        SCOPED_TRACE(h.name);
        CClientSeat s;
        s.id = 1;
        s.stack = h.stack;
        s.flags = h.extraFlags;
        s.startHand(h.allowSittingOut, 100);
        EXPECT_EQ((s.flags & flags::kDealt) != 0, h.dealt);
    }

    CClientSeat ready;
    ready.id = 4;
    ready.stack = 50;
    EXPECT_FALSE(ready.isReadyToPlay(false, 100));
    // Holding a card, even a face-down one, makes up for the stack of 50 being under the minimum
    // of 100.
    ready.cards = Zevaz::CCardsSet({-1});
    EXPECT_TRUE(ready.isReadyToPlay(false, 100));
    ready.flags = flags::kSittingOut;
    EXPECT_FALSE(ready.isReadyToPlay(false, 100));
    ready.flags2 = flags::kReadyWhileSittingOut;
    EXPECT_TRUE(ready.isReadyToPlay(false, 100));
    // Waiting outweighs the rest: the cards, the flags2 permission, allowed sitting out and a
    // minimum of 0 do not help.
    ready.flags |= flags::kWaiting;
    EXPECT_FALSE(ready.isReadyToPlay(true, 0));

    CClientSeat sat;
    sat.bet = 9;
    sat.sitDown(80, 100, true);
    EXPECT_EQ(sat.flags, flags::kChanged);
    // The minimum is inclusive: 100 against 100 is dealt in, where 80 was not.
    sat.sitDown(100, 100, true);
    EXPECT_EQ(sat.flags, flags::kChanged | flags::kDealt);
    EXPECT_EQ(sat.bet, 0);
    sat.setWaitState(true, false);
    EXPECT_TRUE(sat.flags & flags::kWaiting);
    // The second argument moves the wait from kWaiting in flags to kOtherWait in flags2.
    sat.setWaitState(true, true);
    EXPECT_FALSE(sat.flags & flags::kWaiting);
    EXPECT_TRUE(sat.flags2 & flags::kOtherWait);
    sat.bet = 3;
    sat.lvl = 8;
    // vacate() clears the flags, kChanged included, but leaves the bet of 3; reset() clears the
    // bet as well, and lvl outlasts both.
    sat.vacate();
    EXPECT_EQ(sat.flags, 0u);
    EXPECT_EQ(sat.bet, 3);
    EXPECT_EQ(sat.lvl, 8u);
    sat.reset();
    EXPECT_EQ(sat.bet, 0);
    EXPECT_EQ(sat.lvl, 8u);
}

}  // namespace vztest::seat
