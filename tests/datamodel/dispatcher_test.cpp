// Requests against the test room: routing of replies, time-outs with a synthetic Result and
// one reconnect, and the game-server entries' idle rule.

#include <stdexcept>

#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/requests/RequestRoutes.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CMessage;

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t pos = text.find(needle); pos != std::string::npos;
         pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}

int resultCode(const CMessage& reply) {
    return reply.holder<Zevaz::CVHolder<int>>("resultCode").m_value;
}

TEST_F(ModelTest, ReplyCompletesTheRequestItQuotes) {
    CTestRoom room;
    room.answerWith(474, mtResult);
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    std::vector<std::uint32_t> handled;
    model->lobbyDispatcher().addResponseHandler(
        mtClientPing,
        [&handled](CClientDataModel&, CServerCB&, const CMessage& request, const CMessage&,
                   const void*) { handled.push_back(request.id()); });
    int first = 0;
    int second = 0;
    const std::uint32_t a = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), &first);
    const std::uint32_t b = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), &second);
    const auto pings = room.waitForType(mtClientPing, 2);
    ASSERT_EQ(pings.size(), 2u);
    room.reply(pings[1].session, *pings[1].message, mtResult);

    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.requester() == &second;
    }));
    const CNotification& response = *seen.back();
    EXPECT_EQ(response.requester(), &second);
    EXPECT_EQ(response.request()->id(), b);
    EXPECT_EQ(response.tag(), "lobby");
    EXPECT_TRUE(waitForKind(*model, ntEndRequest));
    EXPECT_EQ(seen.back()->requester(), &second);
    EXPECT_EQ(response.reply()->typeId(), mtResult);
    EXPECT_EQ(handled, std::vector<std::uint32_t>{b});
    EXPECT_TRUE(model->lobbyDispatcher().isRequestPending(mtClientPing));
    EXPECT_EQ(model->lobbyDispatcher().pendingCount(), 1u);
    room.reply(pings[0].session, *pings[0].message, mtResult);
    EXPECT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request()->id() == a && n.requester() == &first;
    }));
}

TEST_F(ModelTest, SitDownWaitsForItsResult) {
    CTestRoom room;
    room.answerWith(474, mtResult);
    room.answerWith(mtSitDown, 23);  // TableState quotes the request too
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    const std::uint32_t id = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtSitDown), nullptr);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request()->id() == id;
    }));
    EXPECT_EQ(seen.back()->reply()->typeId(), 23);
    EXPECT_TRUE(model->lobbyDispatcher().isRequestPending(mtSitDown));

    const auto sitDown = room.waitForType(mtSitDown);
    room.reply(sitDown[0].session, *sitDown[0].message, mtResult);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request()->id() == id;
    }));
    EXPECT_EQ(seen.back()->reply()->typeId(), mtResult);
    EXPECT_TRUE(waitForKind(*model, ntEndRequest));
    EXPECT_FALSE(model->lobbyDispatcher().isRequestPending(mtSitDown));
}

TEST_F(ModelTest, TimedOutRequestsFailWithResultAndTheServerReconnectsOnce) {
    CTestRoom room;  // swallows every ClientPing
    room.answerWith(474, mtResult);
    CClientDataModelOptions o = options();
    o.timings.requestTimeoutMinSeconds = o.timings.requestTimeoutMaxSeconds = 65;
    auto model = connectTo(room, std::move(o));
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
    int requester = 0;
    const std::uint32_t old = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), &requester);
    clock->advanceMs(30000);
    const std::uint32_t young = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), &requester);
    ASSERT_EQ(room.waitForType(mtClientPing, 2).size(), 2u);
    take(*model);
    seen.clear();

    clock->advanceMs(35001);  // the first is 65.001 s old, the second 35.001 s
    std::vector<std::uint32_t> failed;
    ASSERT_TRUE(eventually([&] {
        while (auto n = model->notificationQueue().takeFront()) {
            if (n->kind() == ntResponse) {
                EXPECT_EQ(resultCode(*n->reply()), 1);
                EXPECT_EQ(
                    n->reply()->holder<Zevaz::CVHolder<kel::base::CStringUtf8>>("text").m_value,
                    "error-message.request-timeout-expired");
                EXPECT_EQ(n->intParamNamed(Zevaz::cdm::kResponseConnectionLost), 0);
                failed.push_back(n->request()->id());
            }
            seen.push_back(std::move(n));
        }
        return failed.size() == 2;
    }));
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::uint32_t>{old, young}));
    EXPECT_FALSE(model->lobbyDispatcher().hasPendingRequests());

    // The reconnect's retry wait starts before its ntDisconnected is posted.
    const bool disconnected = std::any_of(
        seen.begin(), seen.end(), [](const auto& n) { return n->kind() == ntDisconnected; });
    ASSERT_TRUE(disconnected || waitForKind(*model, ntDisconnected));
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(room.handshakes(), 2) << "one reconnect for the server, not one per request";
}

// The records of a log text at WARN or above; a record ends with two line feeds.
std::vector<std::string> warningsIn(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\n\n", start);
        const std::string record = text.substr(start, end == std::string::npos ? end : end - start);
        if (record.rfind("-WARN", 0) == 0 || record.rfind("-ERROR", 0) == 0 ||
            record.rfind("-FATAL", 0) == 0)
            out.push_back(record);
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
}

// A failed request's warning names its type and id only: the fields of a login (the login
// name, here an e-mail, the previous session's token, the two-factor code) and of whatever else
// was pending reach the log at DEBUG alone. So do those of a message whose handler fails.
TEST_F(ModelTest, FailedRequestsAreWarnedOfByTypeAndIdTheirFieldsAtDebugOnly) {
    const std::string email = "alice.player@example.com";
    const std::string password = "Pw-correct-horse-42";
    const std::string token = "auth-token-7f3a9c";
    const std::string code = "918273";
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "info");
        CLogFile log(debug ? "debug" : "info");
        CTestRoom room;  // swallows the login
        room.answerWith(474, mtResult);
        CClientDataModelOptions o = options();
        o.timings.requestTimeoutMinSeconds = o.timings.requestTimeoutMaxSeconds = 65;
        auto model = connectTo(room, std::move(o));
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
        model->lobbyDispatcher().addMessageHandler(
            Zevaz::keys::ChangeEMail::eMail.typeId,
            [](CClientDataModel&, CServerCB&, CMessage&) { throw std::runtime_error("refused"); });
        auto mail = CTestRoom::make(Zevaz::keys::ChangeEMail::eMail.typeId);
        mail->set(Zevaz::keys::ChangeEMail::eMail, email.c_str());
        room.push(*mail);
        ASSERT_TRUE(log.waitFor("Exception during handling message ChangeEMail[t=41;id="));
        model->session().setPreviousSessionText(token.c_str());
        model->sessionRequests().requestLogin(email.c_str(), password.c_str(), code.c_str(), 'E',
                                              nullptr);
        const auto logins = room.waitForType(mtLogin);
        ASSERT_EQ(logins.size(), 1u);
        clock->advanceMs(30000);
        // Waits in the entry behind the login in flight; failed with it.
        const std::uint32_t ping = model->requestRoutes().sendRequest(
            model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), nullptr);
        clock->advanceMs(35001);
        ASSERT_TRUE(eventually([&] { return !model->lobbyDispatcher().hasPendingRequests(); }));
        model.reset();

        const std::string text = log.text();
        EXPECT_EQ(count(text, "] Request timeout Login[t=4;id=" +
                                  std::to_string(logins[0].message->id()) + "]\n\n"),
                  1);
        EXPECT_EQ(
            count(text, "] Request denied ClientPing[t=277;id=" + std::to_string(ping) + "]\n\n"),
            1);
        const std::vector<std::string> warnings = warningsIn(text);
        ASSERT_FALSE(warnings.empty());
        for (const std::string& warning : warnings) {
            SCOPED_TRACE(warning);
            for (const std::string& secret : {email, password, token, code})
                EXPECT_EQ(warning.find(secret), std::string::npos);
            EXPECT_EQ(warning.find("MESSAGE "), std::string::npos) << "no dump";
        }
        // The dumps: at DEBUG, with the login name; the credentials masked even there.
        const bool dumped = text.find("Request timeout MESSAGE Login[") != std::string::npos &&
                            text.find("  login=" + email) != std::string::npos;
        EXPECT_EQ(dumped, debug);
        EXPECT_EQ(text.find("Request denied MESSAGE ClientPing[") != std::string::npos, debug);
        EXPECT_EQ(text.find("Message that failed: MESSAGE ChangeEMail[") != std::string::npos,
                  debug);
        if (!debug)
            EXPECT_EQ(text.find(email), std::string::npos);
        for (const std::string& secret : {password, token, code})
            EXPECT_EQ(text.find(secret), std::string::npos);
    }
}

TEST_F(ModelTest, ExpiredRequestThatNeverWentOutIsNotSentLate) {
    CTestRoom room;
    room.setHandshakeStalled(true);  // the request stays in the entry
    CClientDataModelOptions o = options();
    o.timings.requestTimeoutMinSeconds = o.timings.requestTimeoutMaxSeconds = 65;
    o.timings.connectTimeout = std::chrono::hours(1);
    auto model = connectTo(room, std::move(o));
    const std::uint32_t id = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), nullptr);
    EXPECT_EQ(model->lobbyServer().pendingCount(), 1u);
    clock->advanceMs(66000);
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.request()->id() == id;
    }));
    EXPECT_EQ(resultCode(*seen.back()->reply()), 1);
    EXPECT_EQ(model->lobbyServer().pendingCount(), 0u);
}

TEST_F(ModelTest, GameServerEntryGoesSixteenSecondsAfterItsLastHolderOnePerPass) {
    CClientDataModelOptions o = options();
    o.timings.passSleep = std::chrono::hours(1);  // the worker stays asleep after one pass
    CClientDataModel model(std::move(o));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CServerManager& servers = model.serverManager();
    const auto aEntry = servers.getOrCreateServerByAddress({"127.0.0.1", 1}, 0, false, false);
    const auto bEntry = servers.getOrCreateServerByAddress({"127.0.0.1", 2}, 0, false, false);
    CServerCB& a = *aEntry;
    CServerCB& b = *bEntry;
    {
        CServerRef holdA(a);
        CServerRef holdB(b);
        CServerRef copy(holdA);
        EXPECT_EQ(a.holderCount(), 2u);
        clock->advanceMs(60000);
        EXPECT_FALSE(a.isIdle());
    }
    EXPECT_EQ(a.holderCount(), 0u);
    clock->advanceMs(15999);
    EXPECT_FALSE(a.isIdle()) << "15 whole seconds are not past the rule";
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 2u);
    clock->advanceMs(1);
    EXPECT_TRUE(a.isIdle());
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 1u);
    servers.killIdleConnections();
    EXPECT_EQ(servers.size(), 0u);
}

// A window looks an entry up on the GUI thread while the worker drops it as idle: what the
// lookup handed out stays usable, and a holder made from it afterwards is released cleanly.
TEST_F(ModelTest, LookedUpEntryOutlivesTheWorkerDroppingItAsIdle) {
    CClientDataModel model(options());
    CServerManager& servers = model.serverManager();
    const CServerAddress address{"127.0.0.1", 1};
    servers.getOrCreateServerByAddress(address, 77, false, false);
    const auto byBinding = servers.findByBinding(77);
    const auto byAddress = servers.findByAddress(address);
    ASSERT_TRUE(byBinding && byAddress);
    clock->advanceMs(17000);
    ASSERT_TRUE(eventually([&] { return servers.size() == 0; })) << "the worker drops it";
    EXPECT_EQ(byBinding->binding(), 77u);
    EXPECT_EQ(byAddress, byBinding);
    EXPECT_EQ(byAddress->tag(), "game");
    EXPECT_FALSE(byAddress->isConnected());
    {
        CServerRef late(byAddress);
        EXPECT_EQ(byAddress->holderCount(), 1u);
    }
    EXPECT_EQ(byAddress->holderCount(), 0u);
    EXPECT_EQ(servers.findByAddress(address), nullptr);
}

// An idle entry that a lookup hands out is spared by the next idle pass, so that the holder the
// caller makes next keeps a listed entry, not one the manager has already dropped.
TEST_F(ModelTest, AnIdleEntryHandedOutSurvivesTheNextIdlePass) {
    CClientDataModelOptions o = options();
    o.timings.passSleep = std::chrono::hours(1);  // the worker stays asleep after one pass
    CClientDataModel model(std::move(o));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CServerManager& servers = model.serverManager();
    const CServerAddress address{"127.0.0.1", 1};
    const auto created = servers.getOrCreateServerByAddress(address, 0, false, false);
    clock->advanceMs(17000);
    ASSERT_TRUE(created->isIdle());
    const auto handedOut = servers.getOrCreateServerByAddress(address, 0, false, false);
    ASSERT_EQ(handedOut, created);
    servers.killIdleConnections();
    const CServerRef held(handedOut);
    EXPECT_EQ(servers.findByAddress(address), handedOut);
    EXPECT_EQ(servers.size(), 1u);
}

TEST_F(ModelTest, TablePlaceholderAsksForTheActiveServersOnce) {
    CTestRoom room;  // swallows GetActiveServers
    room.answerWith(474, mtResult);
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    {
        CServerRef first = CServerRef::fromServerId(*model, 77, CServerRef::kTable);
        CServerRef second = CServerRef::fromServerId(*model, 78, CServerRef::kTable);
        EXPECT_NE(first.server(), second.server());
        EXPECT_EQ(model->serverManager().size(), 2u);
    }
    EXPECT_EQ(room.waitForType(mtGetActiveServers).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(room.waitForType(mtGetActiveServers, 2, std::chrono::milliseconds(1)).size(), 1u);
}

class CSlowPump : public IExternalWorker {
public:
    void process() override {
        if (!armed)
            return;
        inPass = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        passFinished = true;
        armed = false;
    }
    std::atomic<bool> armed{false};
    std::atomic<bool> inPass{false};
    std::atomic<bool> passFinished{false};
};

TEST_F(ModelTest, DestructionFinishesThePassAndClosesGameServersBeforeTheLobby) {
    CLogFile log;
    CTestRoom lobby;
    CTestRoom game;
    lobby.answerWith(474, mtResult);
    CSlowPump pump;
    {
        auto model = connectTo(lobby, options());
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false);
        ASSERT_TRUE(
            eventually([&] { return model->lobbyServer().isReady() && game.handshakes() == 1; }));
        auto pending = std::make_unique<CNotification>(ntMessage);
        pending->setReply(newMessage(mtGameState));
        model->postNotification(std::move(pending));  // never delivered, freed with the model
        model->setExternalWorker(&pump);
        pump.armed = true;
        ASSERT_TRUE(eventually([&] { return pump.inPass.load(); }));
        model.reset();
        EXPECT_TRUE(pump.passFinished);
    }
    const std::string text = log.text();
    const auto gameClosed =
        text.find("Disconnected connection 127.0.0.1:" + std::to_string(game.port()));
    const auto lobbyClosed =
        text.find("Disconnected connection 127.0.0.1:" + std::to_string(lobby.port()));
    ASSERT_NE(gameClosed, std::string::npos);
    ASSERT_NE(lobbyClosed, std::string::npos);
    EXPECT_LT(gameClosed, lobbyClosed);
}

}  // namespace
}  // namespace vztest
