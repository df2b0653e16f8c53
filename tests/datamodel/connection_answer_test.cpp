// A connection is shown connected only once its server has answered on it: a server that
// accepts and then says nothing stays "connecting", and attempts in a row that bring nothing
// are counted for the windows.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;

TEST_F(ModelTest, ASilentServerIsNotShownConnectedUntilItAnswers) {
    CTestRoom room;  // answers nothing of the greeting
    auto model = connectTo(room, options());
    const CServerAddress address = roomAddress(room);
    const auto entry = [&] { return model->serverInfos().findByAddress(address); };
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    ASSERT_EQ(room.waitForType(mtClientVersion).size(), 1u);
    // The TLS handshake is done and the greeting went out, but the room said nothing.
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntConnected);
    EXPECT_TRUE(model->lobbyServer().isConnected());
    EXPECT_FALSE(model->lobbyServer().isAnswered());
    EXPECT_EQ(entry().connectionState, kel::base::net::kSocketConnecting);
    EXPECT_FALSE(entry().reconnecting);

    // Its first message makes it connected.
    room.push(*newMessage(mtGetLobbyState));
    ASSERT_TRUE(waitForKind(*model, ntConnected));
    EXPECT_TRUE(model->lobbyServer().isAnswered());
    EXPECT_EQ(entry().connectionState, kel::base::net::kSocketConnected);
    EXPECT_EQ(entry().unansweredAttempts, 0);

    // Lost, then opened again each time by a room that accepts and stays silent: every such
    // attempt is counted, none is shown connected, and the reconnect is told as one.
    for (int attempt = 0; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        seen.clear();
        room.dropConnections();
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), attempt);
        EXPECT_EQ(seen.back()->intParamNamed("reconnecting"), 1);
        EXPECT_EQ(entry().unansweredAttempts, attempt);
        EXPECT_TRUE(entry().reconnecting);
        const int handshakes = room.handshakes();
        clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
        ASSERT_TRUE(room.waitFor([&] { return room.handshakes() == handshakes + 1; }));
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        EXPECT_FALSE(model->lobbyServer().isAnswered());
        EXPECT_EQ(entry().connectionState, kel::base::net::kSocketConnecting);
        for (const auto& n : take(*model))
            EXPECT_NE(n->kind(), ntConnected);
    }

    // The room speaks again: connected, and the count starts over.
    seen.clear();
    room.push(*newMessage(mtGetLobbyState));
    ASSERT_TRUE(waitForKind(*model, ntConnected));
    EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), 0);
    EXPECT_EQ(entry().connectionState, kel::base::net::kSocketConnected);
    EXPECT_EQ(entry().unansweredAttempts, 0);
}

// A connect that fails outright brings nothing either: a room that is gone counts up the same.
TEST_F(ModelTest, FailedConnectsCountAsUnanswered) {
    int port = 0;
    {
        CTestRoom probe;
        port = probe.port();
    }
    CClientDataModelOptions o = options();
    o.lobbyAddress = CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(port)};
    CClientDataModel model(std::move(o));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitForKind(model, ntDisconnected));
        EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), attempt);
        EXPECT_EQ(seen.back()->intParamNamed("reconnecting"), 0);
        clock->advanceMs(std::int64_t{model.timings().retryMaxSeconds} * 1000 + 1);
        ASSERT_TRUE(waitForKind(model, ntConnecting));
    }
}

// A room that accepts the very first connection and never says a word: the lobby is asked
// whether it is still there once it has been quiet a few seconds, and is taken for lost within
// 20 s, as a room that stopped is. Each such attempt counts as unanswered, so the windows say
// it reconnects after the first and that it does not answer after the second. Once it speaks
// the count starts over.
TEST_F(ModelTest, ARoomSilentFromTheFirstConnectionIsToldWithinTwentySecondsEachAttempt) {
    CTestRoom room;
    room.setMuted(true);
    auto model = connectTo(room, options());
    model->setStarted(true);
    const CServerAddress address = roomAddress(room);
    const auto entry = [&] { return model->serverInfos().findByAddress(address); };
    ASSERT_LE(model->timings().probeAfter + model->timings().silenceLimit,
              std::chrono::seconds(20));
    for (int attempt = 1; attempt <= kUnansweredAttemptsToTell; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(room.waitFor([&] { return room.handshakes() == attempt; }));
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        seen.clear();
        clock->advanceMs(model->timings().probeAfter.count());
        ASSERT_TRUE(
            eventually([&] { return model->lobbyDispatcher().isRequestPending(mtClientPing); }));
        clock->advanceMs(model->timings().silenceLimit.count());
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), attempt);
        EXPECT_EQ(seen.back()->intParamNamed("reconnecting"), 0);
        EXPECT_EQ(entry().unansweredAttempts, attempt);
        for (const auto& n : seen)
            EXPECT_NE(n->kind(), ntConnected);
        // Opened again after the short wait.
        clock->advanceMs(model->timings().quickRetry.count());
    }
    ASSERT_TRUE(room.waitFor([&] { return room.handshakes() == kUnansweredAttemptsToTell + 1; }));
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    seen.clear();
    room.setMuted(false);
    room.push(*newMessage(mtGetLobbyState));
    ASSERT_TRUE(waitForKind(*model, ntConnected));
    EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), 0);
    EXPECT_EQ(entry().connectionState, kel::base::net::kSocketConnected);
    EXPECT_EQ(entry().unansweredAttempts, 0);
}

// A frame announced longer than what the server sends, on a connection whose keep-alive waits:
// the keep-alive's limit comes before the frame's own, and the line that closes the connection
// names the lengths of the frame, the sign of an endless one.
TEST_F(ModelTest, AnEndlessFrameBehindAKeepAliveIsLoggedWithItsLengths) {
    CLogFile log;
    CTestRoom room;
    CClientDataModelOptions o = options();
    o.timings.pingMinSeconds = o.timings.pingMaxSeconds = 30;
    auto model = connectTo(room, std::move(o));
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    ASSERT_EQ(room.waitForType(474).size(), 1u);
    const auto connection = model->lobbyServer().connection();
    ASSERT_TRUE(connection);
    ASSERT_TRUE(eventually([&] { return !connection->hasOutgoing(); }));
    model->setStarted(true);
    clock->advanceMs(std::int64_t{model->pingIntervalSeconds()} * 1000);
    ASSERT_EQ(room.waitForType(mtClientPing).size(), 1u);
    ASSERT_TRUE(eventually([&] { return connection->keepAliveWaiting(); }));
    take(*model);
    const auto sendBytes = [&](const std::string& bytes) {
        const std::uint64_t before = connection->bytesRead();
        room.pushRaw(bytes);
        return eventually([&] { return connection->bytesRead() >= before + bytes.size(); });
    };
    // 1 MiB announced; bytes keep coming, none completes it.
    ASSERT_TRUE(sendBytes(std::string("\x00\x00\x10\x00", 4) + std::string(10, '\x01')));
    const std::int64_t step = 5000;
    const std::int64_t limit = model->timings().silenceLimit.count();
    ASSERT_LT(limit, model->timings().frameLimit.count());
    for (std::int64_t elapsed = step; elapsed < limit; elapsed += step) {
        clock->advanceMs(step);
        ASSERT_TRUE(sendBytes(std::string(100, '\x01'))) << elapsed;
        ASSERT_TRUE(connection->isConnected()) << elapsed;
    }
    clock->advanceMs(step);
    ASSERT_TRUE(waitForKind(*model, ntDisconnected));
    EXPECT_TRUE(log.waitFor(std::string("Server lobby 127.0.0.1:") + std::to_string(room.port()) +
                            " did not complete a frame within 15 s and left a keep-alive "
                            "unanswered (announced 1048576 bytes, at most 2097152, received "
                            "210): closing the connection"));
    // Its own connection's lines only: the log may still take in a test before's last ones.
    EXPECT_EQ(log.text().find(std::to_string(room.port()) + " left a keep-alive unanswered for"),
              std::string::npos)
        << log.text();
}

}  // namespace
}  // namespace vztest
