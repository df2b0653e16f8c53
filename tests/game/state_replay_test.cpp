// Hand replay and random block records.
#include <gtest/gtest.h>

#include <cstring>

#include "base/text/Exceptions.h"
#include "game/replay/ReplayRecords.h"
#include "tests/game/state_test_util.h"

using namespace Zevaz;
using vztest::bytesOf;

namespace vztest::statereplay {

// An empty record and one with two snapshots must each report a size() equal to the bytes written;
// the dumps are then searched for fixed pieces of text.
TEST(StateReplay, ReplayRecordWireAndDump) {
    vztest::useBuiltInConverters();
    CGameReplayInfo empty;
    empty.gameId = 9;
    const std::string emptyBytes = bytesOf(empty);
    EXPECT_EQ(emptyBytes.size(), empty.size());
    // The snapshot count is the last thing an empty record writes, four bytes wide, so the wire
    // ends in four zeros.
    EXPECT_EQ(emptyBytes.substr(emptyBytes.size() - 4), std::string(4, '\0'));
    const CGameReplayInfo emptyBack = vztest::readBack<CGameReplayInfo>(emptyBytes);
    EXPECT_TRUE(emptyBack.snapshots.empty());
    EXPECT_NE(std::string(emptyBack.toString().c_str()).find("\nsnapshots = array[0]\n"),
              std::string::npos);

    CGameReplayInfo replay;
    replay.gameId = 5;
    replay.snapshots.emplace_back();
    replay.snapshots.back().state = CClientGameState(2);
    replay.snapshots.emplace_back();
    replay.snapshots.back().animations = {CAnimationEvent(anim::kBetsToPot),
                                          CAnimationEvent(anim::kEndState)};
    const std::string data = bytesOf(replay);
    EXPECT_EQ(data.size(), replay.size());

    CGameReplayInfo back;
    // Each pass needs its own stream, since the first ends at the end of the data, while the
    // target is carried over.
    for (int pass = 0; pass < 2; ++pass) {
        CInStream in(data);
        back.read(in);
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(back.snapshots.size(), 4u);  // the second read appends
    const std::string text = back.toString().c_str();
    EXPECT_NE(text.find("[1] ======================>\nCClientGameState( tableState="),
              std::string::npos);
    EXPECT_NE(text.find("animations = array[2]\n    [0] => CAnimationEvent( type=at.bets-to-pot"),
              std::string::npos);
}

TEST(StateReplay, ReplayCountsAreCheckedAgainstTheBody) {
    CGameReplayInfo replay;
    replay.snapshots.emplace_back();
    replay.snapshots.back().animations.resize(3);
    std::string data = bytesOf(replay);

    // A snapshot count the body cannot hold, then an event count likewise.
    const std::size_t eventCountAt = data.size() - 3 * 4 - 4;
    std::string manySnapshots = data;
    // Counted back from the end: three events of four bytes, their count, the snapshot's state and
    // then the snapshot count. The state is a default one, so a default state's size() gives its
    // width.
    const std::size_t snapshotCountAt = eventCountAt - CClientGameState().size() - 4;
    manySnapshots.replace(snapshotCountAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string manyEvents = data;
    manyEvents.replace(eventCountAt, 4, std::string("\xFF\xFF\xFF\x0F", 4));
    for (const std::string& lying : {manySnapshots, manyEvents}) {
        CGameReplayInfo target;
        CInStream in(lying);
        EXPECT_THROW(target.read(in), kel::base::ELogicError);
        // The false event count is met after the snapshot's state, yet no half-read snapshot may
        // stay in the list.
        EXPECT_TRUE(target.snapshots.empty());
    }
}

TEST(StateReplay, RandomBlock) {
    CRndBlock fresh;
    EXPECT_EQ(fresh.toString(), "CRndBlock( empty )");
    EXPECT_THROW(fresh.nextValue(), kel::base::ELogicError);

    std::string bytes(256, '\0');
    bytes[0] = 0x01;
    bytes[1] = 0x23;
    bytes[2] = static_cast<char>(0xAB);
    bytes[3] = static_cast<char>(0xFF);
    bytes[255] = 0x7F;
    CRndBlock block = vztest::readBack<CRndBlock>(bytes);
    // The dump shows the first four and the last four bytes in wire order.
    EXPECT_EQ(block.toString(), "CRndBlock( 0123ABFF...0000007F )");
    EXPECT_EQ(bytesOf(block), bytes);
    // Values are read low byte first: 01 23 AB FF gives 0xFFAB2301.
    EXPECT_EQ(block.nextValue(), 0xFFAB2301u);
    // 256 bytes hold 64 values; one is taken above and 62 here, which leaves the last.
    for (int i = 1; i < 63; ++i)
        block.nextValue();
    EXPECT_EQ(block.remainingValues(), 1u);
    EXPECT_EQ(block.nextValue(), 0x7F000000u);
    EXPECT_EQ(block.remainingValues(), 0u);
    // A used-up block dumps and throws just like one that was never filled.
    EXPECT_EQ(block.toString(), "CRndBlock( empty )");
    EXPECT_THROW(block.nextValue(), kel::base::ELogicError);
}

}  // namespace vztest::statereplay
