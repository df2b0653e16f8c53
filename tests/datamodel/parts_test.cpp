// The pieces without a server: notifications and their queue, the quality indicator, the device
// label and the server infos.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/model/ConnectionIndicator.h"
#include "datamodel/model/DeviceInfo.h"
#include "datamodel/model/NotificationQueue.h"
#include "datamodel/model/Protocol.h"

namespace {

using namespace Zevaz::cdm;
using kel::base::CStringUtf8;

// Parameters are kept as text and parsed only when a typed getter asks. So "12abc" still reads
// back as stored while uintParam() gives 0, and 99999999999999999999, too large for 64 bits, reads
// as 0 instead of a wrapped value.
TEST(Notification, ParametersReadBackAsStoredOrZero) {
    CNotification plain(ntTableUpdated);
    EXPECT_EQ(plain.objectId(), 0u);
    EXPECT_TRUE(plain.param("objectId").isEmpty());
    // Both notifications report objectId 0; only the text parameter tells an id never given
    // (empty) from a given zero ("0").
    CNotification zero(ntTableUpdated, 0u);
    EXPECT_EQ(zero.param("objectId"), "0");

    CNotification n(ntTableUpdated, 42u);
    n.setIntParam(1);
    n.setIntParam(-7);
    n.setFundsParam(-5);
    n.setParam("uintParam", "12abc");
    n.setParam("big", "99999999999999999999");
    EXPECT_EQ(n.objectId(), 42u);
    EXPECT_EQ(n.intParam(), -7);
    EXPECT_EQ(n.param("fundsParam"), "-5");
    EXPECT_EQ(n.fundsParam(), -5);
    EXPECT_EQ(n.uintParam(), 0u);
    EXPECT_EQ(n.param("uintParam"), "12abc");
    EXPECT_EQ(n.int64ParamNamed("big"), 0);
    // With no values set even 0 is not contained, so an empty list is not taken for a zero.
    EXPECT_FALSE(n.containsValue(0));
    n.setValues({'H', 'O'});
    EXPECT_TRUE(n.containsValue('O'));
    EXPECT_TRUE(n.hasId('H'));
    EXPECT_FALSE(n.hasId('S'));
    EXPECT_EQ(notificationKindName(ntResponse), "ntResponse");
    EXPECT_EQ(notificationKindName(51), "51");
}

// Each thread numbers its notifications 0 to 4999 in the object id and marks them with its own
// kind. Order is checked per kind only, since how the two threads interleave is left to the
// scheduler.
TEST(NotificationQueue, TwoPostingThreadsKeepTheirOrderAndLoseNothing) {
    CNotificationQueue queue(100000);
    constexpr std::uint32_t kEach = 5000;
    auto poster = [&queue](std::int32_t kind) {
        for (std::uint32_t i = 0; i < kEach; ++i)
            queue.post(std::make_unique<CNotification>(kind, i));
    };
    std::thread a(poster, 1);
    std::thread b(poster, 2);
    // Indexed by kind, so slots 1 and 2 hold the next number expected from each thread and slot 0
    // stays unused.
    std::uint32_t next[3] = {0, 0, 0};
    std::size_t taken = 0;
    while (taken < 2 * kEach) {
        // An empty queue gives null and the loop tries again; it ends only once 2 * 5000 = 10000
        // notifications have come out.
        if (auto n = queue.takeFront()) {
            EXPECT_EQ(n->objectId(), next[n->kind()]++);
            ++taken;
        }
    }
    a.join();
    b.join();
    EXPECT_EQ(next[1], kEach);
    EXPECT_EQ(next[2], kEach);
    EXPECT_EQ(queue.size(), 0u);
}

// An indicator on a clock of its own.
struct CIndicatorBench {
    // One timed request answered after the given milliseconds.
    void answered(std::int64_t ms, std::uint64_t connection = 0) {
        // The order matters: the send is noted at the current clock, the clock moves by ms, and
        // only then comes the reply. The reply is tied to its request by srcMsgId, so it must
        // carry the request's id.
        std::unique_ptr<Zevaz::CMessage> request = newMessage(mtClientPing);
        indicator.onMessageSent(*request, connection);
        clock->advanceMs(ms);
        std::unique_ptr<Zevaz::CMessage> reply = newMessage(mtResult);
        reply->uintHolder("srcMsgId").set(request->id());
        indicator.onMessageReceived(*reply);
    }
    // Declared before the indicator, which is initialised from it: members are built in
    // declaration order.
    std::shared_ptr<CManualModelClock> clock = std::make_shared<CManualModelClock>();
    CConnectionIndicator indicator{clock};
};

class IndicatorTest : public ::testing::Test, protected CIndicatorBench {};

TEST_F(IndicatorTest, LevelFollowsTheAverageReplyTime) {
    EXPECT_EQ(indicator.qualityLevel(), 4) << "a fresh indicator counts as disconnected";
    // The pairs sit on the bounds: 150 ms is still level 0 and 151 already 1, 350 is 1 and 351 is
    // 2, 2000 is 3 and 2001 is 4, the same level as a disconnected indicator.
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {100, 0}, {150, 0}, {151, 1}, {350, 1}, {351, 2}, {1500, 2}, {2000, 3}, {2001, 4}};
    for (const auto& [ms, level] : cases) {
        // A new bench for each case, because the level follows an average: with one shared
        // indicator the third case would see (100 + 150 + 151) / 3 = 133 ms and stay at level 0.
        CIndicatorBench fresh;
        fresh.answered(ms);
        EXPECT_EQ(fresh.indicator.qualityLevel(), level) << ms << " ms";
    }
    // A reply within the same millisecond is an answer too: it does not age with the clock
    // as an unanswered request does.
    CIndicatorBench atOnce;
    atOnce.answered(0);
    atOnce.clock->advanceMs(10000);
    EXPECT_EQ(atOnce.indicator.qualityLevel(), 0);
}

TEST_F(IndicatorTest, DisconnectAndOldSamples) {
    answered(100);
    // A disconnect forces the worst level whatever the average says, and the next answered request
    // lifts it again. The disconnect itself stays counted until it is 300 s old.
    indicator.onDisconnected();
    EXPECT_EQ(indicator.qualityLevel(), 4);
    EXPECT_EQ(indicator.recentDisconnectCount(), 1u);
    answered(100);
    EXPECT_EQ(indicator.qualityLevel(), 0);
    clock->advanceMs(300000);
    EXPECT_EQ(indicator.qualityLevel(), 4) << "no sample younger than 300 s";
    EXPECT_EQ(indicator.recentDisconnectCount(), 0u);
    EXPECT_TRUE(CConnectionIndicator::isMeasuredType(mtChat));
    EXPECT_FALSE(CConnectionIndicator::isMeasuredType(mtLogin));
}

// The requests a lost connection left unanswered never will be: they go with it, so the bars
// follow the next connection's answers at once instead of staying at their worst for minutes
// while those requests aged. Another connection's requests still waiting keep counting.
TEST_F(IndicatorTest, RequestsLostWithTheirConnectionNoLongerCount) {
    answered(100, 1);
    std::unique_ptr<Zevaz::CMessage> lost = newMessage(mtGetLobbyState);
    indicator.onMessageSent(*lost, 1);
    std::unique_ptr<Zevaz::CMessage> waiting = newMessage(mtGetTablesList);
    indicator.onMessageSent(*waiting, 2);
    clock->advanceMs(20000);  // the room is silent: both age
    EXPECT_EQ(indicator.qualityLevel(), 4);
    // Only the unanswered request of connection 1 goes; its answered 100 ms sample stays in the
    // average.
    indicator.onConnectionLost(1);
    indicator.onDisconnected();
    // The next connection answers at once.
    answered(50, 3);
    // 100 and 50 ms answered; the other connection's request waits 20 s by now.
    EXPECT_EQ(indicator.averageResponseTime(), (100 + 50 + 20050) / 3);
    // The late answer fixes this sample at the 20050 ms it had already reached by waiting, so the
    // average stays 20200 / 3 = 6733 ms.
    std::unique_ptr<Zevaz::CMessage> reply = newMessage(mtResult);
    reply->uintHolder("srcMsgId").set(waiting->id());
    indicator.onMessageReceived(*reply);
    indicator.onConnectionLost(2);  // answered: it stays
    EXPECT_EQ(indicator.averageResponseTime(), (100 + 50 + 20050) / 3);
    indicator.onConnectionLost(3);
    EXPECT_EQ(indicator.averageResponseTime(), (100 + 50 + 20050) / 3) << "nothing unanswered";
    // Without the other connection's slow answer the bars are at their best.
    CIndicatorBench alone;
    // The two answered requests average (100 + 50) / 2 = 75 ms, level 0. Had the lost request
    // stayed, it would count 20050 ms, bringing the average to 6733 ms and the level to 4.
    alone.answered(100, 1);
    alone.indicator.onMessageSent(*newMessage(mtGetLobbyState), 1);
    alone.clock->advanceMs(20000);
    alone.indicator.onConnectionLost(1);
    alone.indicator.onDisconnected();
    alone.answered(50, 2);
    EXPECT_EQ(alone.indicator.qualityLevel(), 0);
}

TEST(DeviceLabel, FieldsInOrderEmptyOnesLeftOut) {
    CDeviceFacts facts;
    facts.os = "Linux";
    // The semicolon separates the label's fields, so one inside a value is turned into a space.
    // Without a machine id, the hardware address serves as device_id as well as mac.
    facts.osVersion = "6.1;x";
    facts.hardwareAddress = "AA:BB:CC:DD:EE:FF";
    facts.screens = {{1920, 1080}, {1280, 1024}};
    EXPECT_EQ(composeDeviceLabel(facts),
              "platform=W;os=Linux;os_ver=6.1 x;device_id=AA:BB:CC:DD:EE:FF;"
              "mac=AA:BB:CC:DD:EE:FF;res=1920x1080,1280x1024");
    // A machine id takes device_id over from the hardware address. The emptied os_ver and mac
    // vanish with their keys, but res is written even when there are no screens.
    facts.machineId = "abc";
    facts.hardwareAddress = CStringUtf8();
    facts.osVersion = CStringUtf8();
    facts.screens.clear();
    EXPECT_EQ(composeDeviceLabel(facts), "platform=W;os=Linux;device_id=abc;res=");
}

TEST(DeviceLabel, MachineIdIsHashedNeverRaw) {
    const auto path = std::filesystem::temp_directory_path() / "vz-machine-id-test";
    std::ofstream(path) << "0123456789abcdef0123456789abcdef\n";
    const CStringUtf8 id = hashedMachineId(path.c_str());
    EXPECT_EQ(id.byteSize(), 64u);
    EXPECT_EQ(std::string(id.c_str()).find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(hashedMachineId(path.c_str()), id);
    std::filesystem::remove(path);
    // A file that cannot be read gives an empty id, not the hash of nothing, which would be the
    // same on every such device.
    EXPECT_TRUE(hashedMachineId(path.c_str()).isEmpty());
}

TEST(ServerInfoStore, UpdatesInPlaceAndFindsByKindAddressAndGameType) {
    CServerInfoStore store;
    store.update(Zevaz::CServerInfo(), "lobby", {"lobby.example", 20001});
    store.setConnectionState({"lobby.example", 20001}, 4);
    Zevaz::CServerInfo game;
    game.id = 7;
    game.isAppServer = true;
    game.gameTypes = {'H'};
    store.update(game, "game", {"10.0.0.7", 3000});
    // Server 7 comes again with another port and game type: its entry is replaced, so the size
    // stays 2 and a search for 'H' finds nothing. A failed search returns an entry with an empty
    // kind.
    game.gameTypes = {'O'};
    store.update(game, "game", {"10.0.0.7", 3001});
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.findByKind("lobby").connectionState, 4);
    EXPECT_EQ(store.findById(7).port, 3001);
    EXPECT_EQ(store.findGameServerForGameType('O').info.id, 7u);
    EXPECT_EQ(store.findGameServerForGameType('H').kind, "");
    EXPECT_EQ(store.getFirstGameServer().info.id, 7u);
    // Clearing the flags is enough for getFirstGameServer to find nothing: it looks only at
    // entries flagged as application servers.
    store.clearAppServerFlags();
    EXPECT_EQ(store.getFirstGameServer().kind, "");
    store.keepOnlyLobby();
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(store.findByAddress({"lobby.example", 20001}).kind, "lobby");
}

}  // namespace
