// The connection layer against the test room: greeting, held messages, retries, handshake
// time-out, certificate checks, broken frames and masked logs.

#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/connection/AddressFamilies.h"
#include "datamodel/connection/SendingOut.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/requests/RequestRoutes.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/datamodel/model_fixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedConfig.h"

namespace vztest {
namespace {

using namespace Zevaz::cdm;
using Zevaz::CMessage;

// A host's address families are probed once and kept; the hosts kept stay bounded however
// many the process meets, and one forgotten is probed again.
TEST(AddressFamilyCache, ProbesEachHostOnceAndStaysBounded) {
    CAddressFamilyCache cache;
    int probes = 0;
    const auto probe = [&probes] {
        ++probes;
        return CAddressFamilies{true, false};
    };
    EXPECT_TRUE(cache.lookup("room.example", 20001, probe).ipv4);
    EXPECT_FALSE(cache.lookup("room.example", 20001, probe).ipv6);
    EXPECT_EQ(probes, 1);
    for (std::uint32_t port = 1; port <= 3 * CAddressFamilyCache::kHostsKept; ++port) {
        cache.lookup("game.example", port, probe);
        EXPECT_LE(cache.size(), CAddressFamilyCache::kHostsKept);
    }
    const int before = probes;
    cache.lookup("room.example", 20001, probe);
    EXPECT_EQ(probes, before + 1);
}

TEST_F(ModelTest, GreetingGoesOutOnConnectThenTheHeldMessagesInOrder) {
    CTestRoom room;
    room.answerWith(474, mtResult);
    CClientDataModelOptions o = options();
    CClientDataModel model(std::move(o));
    // Given before the lobby has an address: they wait in the entry.
    std::vector<std::uint32_t> held;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<CMessage> ping = newMessage(mtClientPing);
        held.push_back(ping->id());
        model.lobbyServer().send(std::move(ping));
    }
    model.setLobbyAddress(roomAddress(room));

    const auto pings = room.waitForType(mtClientPing, 3);
    ASSERT_EQ(pings.size(), 3u);
    // The countries request goes out on connect too, before or after the held pings.
    ASSERT_EQ(room.waitForType(474).size(), 1u);
    const std::vector<int> types = room.receivedTypes();
    ASSERT_GE(types.size(), 8u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 4),
              (std::vector<int>{mtClientVersion, 443, 446, 358}));
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(pings[i].message->id(), held[i]);
    const CMessage& version = *room.received().front().message;
    EXPECT_EQ(version.holder<Zevaz::CVHolder<kel::base::CStringUtf8>>("clientVersion").m_value,
              "VostraZevaz");
    EXPECT_EQ(version.holder<Zevaz::CVHolder<unsigned int>>("protocolVersion").m_value, 135u);
    const CMessage& label = *room.waitForType(358).front().message;
    EXPECT_TRUE(label.holder<Zevaz::CVHolder<kel::base::CStringUtf8>>("deviceLabel")
                    .m_value.startsWith("platform=W;os="));
    EXPECT_TRUE(waitForKind(model, ntConnected));
    EXPECT_EQ(seen.back()->tag(), "lobby");
}

TEST_F(ModelTest, RefusedConnectIsRetried) {
    int port = 0;
    {
        CTestRoom probe;
        port = probe.port();
    }
    CClientDataModelOptions o = options();
    o.lobbyAddress = CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(port)};
    CClientDataModel model(std::move(o));
    ASSERT_TRUE(waitForKind(model, ntDisconnected));
    EXPECT_EQ(seen.back()->intParamNamed("firstDisconnect"), 1);

    CTestRoom room("tls_server.pem", port);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(room.handshakes(), 0) << "no retry before the clock moves";
    clock->advanceMs(std::int64_t{model.timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 1; }));
    EXPECT_TRUE(eventually([&] { return model.lobbyServer().isConnected(); }));
}

TEST_F(ModelTest, DroppedConnectionFailsItsRequestsAndReconnects) {
    CTestRoom room;
    room.answerWith(474, mtResult);
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    int requester = 0;
    const std::uint32_t id = model->requestRoutes().sendRequest(
        model->lobbyServer(), model->lobbyDispatcher(), newMessage(mtClientPing), &requester);
    room.waitForType(mtClientPing);
    seen.clear();
    take(*model);

    room.dropConnections();
    // A request lost with its connection ends with a failure Result, not with ntEndRequest alone.
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntResponse && n.requester() == &requester;
    }));
    const CMessage& reply = *seen.back()->reply();
    EXPECT_EQ(reply.typeId(), mtResult);
    EXPECT_EQ(reply.holder<Zevaz::CVHolder<unsigned int>>("srcMsgId").m_value, id);
    EXPECT_EQ(reply.holder<Zevaz::CVHolder<int>>("resultCode").m_value, 1);
    // The windows tell the lost connection themselves: the Result says how it came.
    EXPECT_EQ(seen.back()->intParamNamed(Zevaz::cdm::kResponseConnectionLost), 1);
    EXPECT_TRUE(waitForKind(*model, ntEndRequest));
    EXPECT_FALSE(model->lobbyDispatcher().isRequestPending(mtClientPing));
    ASSERT_TRUE(waitForKind(*model, ntDisconnected));
    EXPECT_EQ(seen.back()->intParamNamed("firstDisconnect"), 1);

    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
    EXPECT_EQ(room.waitForType(mtClientVersion, 2).size(), 2u);
}

// The end of a working connection and a connect that failed read apart in the log and in the
// Result that fails the requests left pending (the text a window may show).
TEST_F(ModelTest, AClosedConnectionAndAFailedConnectAreToldApart) {
    vztest::CScopedGlobalStrings strings;
    vztest::CScopedGlobalStrings::set(std::map<kel::base::CStringUtf8, kel::base::CStringUtf8>{
        {"error-message.connection-lost", "lost"}, {"error-message.connect-failed", "no server"}});
    const auto failedWith = [&](CClientDataModel& model, const int& requester) {
        EXPECT_TRUE(waitForNotification(model, [&](const CNotification& n) {
            return n.kind() == ntResponse && n.requester() == &requester;
        }));
        return std::string(seen.back()
                               ->reply()
                               ->holder<Zevaz::CVHolder<kel::base::CStringUtf8>>("text")
                               .m_value.c_str());
    };
    {
        CLogFile log;
        int port = 0;
        {
            CTestRoom probe;
            port = probe.port();
        }
        CClientDataModel model(options());
        const int requester = 0;
        model.requestRoutes().sendRequest(model.lobbyServer(), model.lobbyDispatcher(),
                                          newMessage(mtClientPing), &requester);
        model.setLobbyAddress(CServerAddress{"127.0.0.1", static_cast<std::uint32_t>(port)});
        EXPECT_EQ(failedWith(model, requester), "no server");
        EXPECT_TRUE(log.waitFor("Cannot connect to 127.0.0.1:" + std::to_string(port)));
        EXPECT_EQ(log.text().find("Lost the connection to 127.0.0.1:" + std::to_string(port)),
                  std::string::npos);
    }
    seen.clear();
    CLogFile log;
    CTestRoom room;
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    const int requester = 0;
    model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                       newMessage(mtClientPing), &requester);
    ASSERT_EQ(room.waitForType(mtClientPing).size(), 1u);
    room.dropConnections();
    EXPECT_EQ(failedWith(*model, requester), "lost");
    EXPECT_TRUE(log.waitFor("Lost the connection to 127.0.0.1:" + std::to_string(room.port())));
    EXPECT_EQ(log.text().find("Cannot connect to 127.0.0.1:" + std::to_string(room.port())),
              std::string::npos);
}

// Each frame or message dropped is logged once, on one line that says which connection sent
// it and where in it reading stopped; what follows it on the connection still arrives. A
// message with bytes after its last field is kept, and said so.
TEST_F(ModelTest, DroppedMessagesAreLoggedOnceWithTheirConnection) {
    const auto le32 = [](std::size_t n) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return bytes;
    };
    auto result = CTestRoom::make(mtResult);
    result->set(Zevaz::keys::Result::srcMsgId, 7u);
    result->set(Zevaz::keys::Result::text, kel::base::CStringUtf8("ok"));
    const std::string body = CTestRoom::frame(*result).substr(4);
    const std::string id = std::to_string(result->id());
    struct Case {
        const char* name;
        std::string bytes;
        const char* what;
        std::string line;  // after "<what>lobby 127.0.0.1:<port>: "
        bool delivered;
    };
    const Case cases[] = {
        {"text past the end", le32(body.size() - 1) + body.substr(0, body.size() - 1),
         "Dropped a message from ",
         "type Result (1), id " + id + ", field text at offset 13 of " +
             std::to_string(body.size() - 1) + ": ERROR: Unexpected end of serialized data",
         false},
        {"unknown type", le32(6) + std::string("\x39\x30\x05\x00\x00\x00", 6),
         "Dropped a message from ",
         "type 12345 (unknown), id 5, at offset 0 of 6: ERROR: Trying restore from stream "
         "message of unknown type",
         false},
        {"bytes after the last field", le32(body.size() + 3) + body + "\x01\x02\x03",
         "Kept a message from ",
         "type Result (1), id " + id + ", with 3 bytes after its last field", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CLogFile log("debug");
        CTestRoom room;
        auto model = connectTo(room, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        take(*model);
        std::unique_ptr<CMessage> after = newMessage(mtGetLobbyState);
        room.pushRaw(c.bytes + CTestRoom::frame(*after));
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntMessage && n.reply()->id() == after->id();
        }));
        const std::string prefix =
            std::string(c.what) + "lobby 127.0.0.1:" + std::to_string(room.port()) + ": ";
        ASSERT_TRUE(log.waitFor(prefix + c.line));
        const std::string text = log.text();
        EXPECT_EQ(text.find(prefix), text.rfind(prefix)) << "logged once";
        bool delivered = false;
        for (const auto& n : seen) {
            EXPECT_NE(n->kind(), ntDisconnected);
            delivered |= n->kind() == ntMessage && n->reply()->typeId() == mtResult;
        }
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_TRUE(model->lobbyServer().isConnected());
    }
}

// Bytes after a message's last field, a frame sent twice and frames out of order are read as
// they are; each kind is said once at WARN on a connection however often it comes, by its
// type and ids (the content stays at DEBUG), and again on the next connection.
TEST_F(ModelTest, TrailingBytesAndRepeatedOrReorderedFramesAreWarnedOncePerConnection) {
    CTestRoom room;
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    take(*model);
    const auto result = [] {
        auto message = CTestRoom::make(mtResult);
        message->set(Zevaz::keys::Result::srcMsgId, 7u);
        message->set(Zevaz::keys::Result::text, kel::base::CStringUtf8("secret words"));
        return message;
    };
    const auto withTrailingBytes = [](const CMessage& message) {
        // A short body: its length's low byte takes the two bytes more.
        std::string frame = CTestRoom::frame(message) + "\x01\x02";
        frame[0] = static_cast<char>(static_cast<unsigned char>(frame[0]) + 2);
        return frame;
    };
    // Three of each kind; ids are given in the order the messages are made.
    std::string bytes;
    int results = 0;
    for (int i = 0; i < 3; ++i) {
        bytes += withTrailingBytes(*result());
        const auto twice = result();
        bytes += CTestRoom::frame(*twice) + CTestRoom::frame(*twice);
        const auto earlier = result();
        const auto later = result();
        bytes += CTestRoom::frame(*later) + CTestRoom::frame(*earlier);
        results += 5;
    }
    const auto after = newMessage(mtGetLobbyState);
    const LogCapture log;
    room.pushRaw(bytes + CTestRoom::frame(*after));
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntMessage && n.reply()->id() == after->id();
    }));
    int delivered = 0;
    for (const auto& n : seen)
        delivered += n->kind() == ntMessage && n->reply()->typeId() == mtResult ? 1 : 0;
    EXPECT_EQ(delivered, results);

    const auto warned = [&log](const std::string& what) {
        std::istringstream lines(log.captured());
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("WARN") != std::string::npos && line.find(what) != std::string::npos) {
                ++count;
                EXPECT_EQ(line.find("secret words"), std::string::npos) << line;
            }
        }
        return count;
    };
    const std::string from = "Kept a message from lobby 127.0.0.1:" + std::to_string(room.port());
    EXPECT_EQ(warned(from), 3) << log.captured();
    EXPECT_EQ(warned("bytes after its last field; further ones on this connection are logged at "
                     "DEBUG"),
              1);
    EXPECT_EQ(warned("the id of the message before it (sent twice)"), 1);
    EXPECT_EQ(warned(" of the message before it (out of order)"), 1);
    EXPECT_TRUE(model->lobbyServer().isConnected());

    // A new connection says it again.
    room.dropConnections();
    ASSERT_TRUE(waitForKind(*model, ntDisconnected));
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    ASSERT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    const std::string trailing = withTrailingBytes(*result());
    const auto again = newMessage(mtGetLobbyState);
    room.pushRaw(trailing + CTestRoom::frame(*again));
    ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
        return n.kind() == ntMessage && n.reply()->id() == again->id();
    }));
    EXPECT_EQ(warned("bytes after its last field; further ones"), 2);
    EXPECT_EQ(warned(from), 4) << log.captured();
}

// A reply that could not be read ends the request of the player's it names at once, as its
// reply would have, with its own text; the connection stays. A sit-down waits for its Result,
// and a reply cut before its request's id is whole, or naming none pending, ends nothing.
TEST_F(ModelTest, AnUnreadableReplyFailsItsRequestAtOnceAndTheConnectionStays) {
    vztest::CScopedGlobalStrings strings;
    vztest::CScopedGlobalStrings::set(std::map<kel::base::CStringUtf8, kel::base::CStringUtf8>{
        {"error-message.answer-unreadable", "unreadable"},
        {"error-message.request-timeout-expired", "too late"}});
    const auto reply = [](int type, std::uint32_t srcMsgId) {
        auto message = CTestRoom::make(type);
        message->uintHolder("srcMsgId").set(srcMsgId);
        return message;
    };
    struct Case {
        const char* name;
        int requestType;
        // The bytes the room sends for the request of this id.
        std::function<std::string(std::uint32_t)> bytes;
        bool fails;
    };
    const Case cases[] = {
        {"a Result cut in its text", mtClientPing,
         [&](std::uint32_t id) { return CTestRoom::cutFrame(*reply(mtResult, id)); }, true},
        {"a list reply cut in its list", mtGetLobbyState,
         [&](std::uint32_t id) { return CTestRoom::cutFrame(*reply(24, id)); }, true},
        {"a sit-down's Result cut", mtSitDown,
         [&](std::uint32_t id) { return CTestRoom::cutFrame(*reply(mtResult, id)); }, true},
        {"a sit-down's other reply cut", mtSitDown,
         [&](std::uint32_t id) { return CTestRoom::cutFrame(*reply(24, id)); }, false},
        {"a reply cut inside its request's id", mtClientPing,
         [&](std::uint32_t id) {
             const std::string body = CTestRoom::frame(*reply(mtResult, id)).substr(4, 8);
             return std::string("\x08\x00\x00\x00", 4) + body;
         },
         false},
        {"a reply naming another id", mtClientPing,
         [&](std::uint32_t id) { return CTestRoom::cutFrame(*reply(mtResult, id + 1000)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CTestRoom room;
        auto model = connectTo(room, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        const int requester = 0;
        std::uint32_t id = 0;
        {
            const Zevaz::cdm::CInitiativeScope click(Zevaz::cdm::EInitiative::Player);
            id = model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                                    newMessage(c.requestType), &requester);
        }
        ASSERT_EQ(room.waitForType(c.requestType).size(), 1u);
        room.pushRaw(c.bytes(id));
        // Once a message sent after it is handled, so is the reply. The clock never moves: no
        // time-out can end the request.
        std::unique_ptr<CMessage> after = newMessage(mtGetLobbyState);
        for (int i = 0; i < 2; ++i) {
            after = newMessage(mtGetLobbyState);
            room.pushRaw(CTestRoom::frame(*after));
            ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
                return n.kind() == ntMessage && n.reply()->id() == after->id();
            }));
        }
        bool failed = false;
        for (const auto& n : seen) {
            EXPECT_NE(n->kind(), ntDisconnected);
            if (n->kind() != ntResponse || n->requester() != &requester)
                continue;
            failed = true;
            const CMessage& result = *n->reply();
            EXPECT_EQ(result.typeId(), mtResult);
            EXPECT_EQ(result.get(Zevaz::keys::Result::srcMsgId), id);
            EXPECT_EQ(result.get(Zevaz::keys::Result::resultCode), 1);
            EXPECT_EQ(result.get(Zevaz::keys::Result::text), "unreadable");
            EXPECT_EQ(n->intParamNamed(kResponseAnswerUnreadable), 1);
            EXPECT_EQ(n->intParamNamed(kResponseConnectionLost), 0);
        }
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(model->lobbyDispatcher().isRequestPending(c.requestType), !c.fails);
        EXPECT_TRUE(model->lobbyServer().isConnected());
        EXPECT_EQ(room.handshakes(), 1);
    }
}

// A request the client sent by itself whose answer could not be read is asked again, twice at
// most, each time under a new id; then it fails as the player's would. One that moves money or
// entries (a registration) is never sent twice.
TEST_F(ModelTest, TheClientsOwnRequestAnsweredUnreadablyIsAskedTwiceMore) {
    const struct {
        int requestType;
        std::size_t sent;
    } cases[] = {{mtGetLobbyState, 3}, {45, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requestType);
        seen.clear();
        CTestRoom room;
        room.setHandler(c.requestType, [](CTestRoom& r, CTestRoom::Session, const CMessage& asked) {
            auto result = CTestRoom::make(mtResult);
            result->uintHolder("srcMsgId").set(asked.id());
            r.pushRaw(CTestRoom::cutFrame(*result));
        });
        auto model = connectTo(room, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        const int requester = 0;
        model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                           newMessage(c.requestType), &requester);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntResponse && n.requester() == &requester;
        }));
        const std::vector<vztest::CTestRoom::CReceived> sent =
            room.waitForType(c.requestType, c.sent);
        ASSERT_EQ(sent.size(), c.sent);
        for (std::size_t i = 1; i < sent.size(); ++i)
            EXPECT_NE(sent[i].message->id(), sent[i - 1].message->id());
        const auto answered = std::count_if(seen.begin(), seen.end(), [&](const auto& n) {
            return n->kind() == ntResponse && n->requester() == &requester;
        });
        EXPECT_EQ(answered, 1) << "one answer for the one ask";
        const auto& failure = *std::find_if(seen.begin(), seen.end(), [&](const auto& n) {
            return n->kind() == ntResponse && n->requester() == &requester;
        });
        EXPECT_EQ(failure->intParamNamed(kResponseAnswerUnreadable), 1);
        EXPECT_EQ(failure->intParamNamed(Zevaz::cdm::kResponseAskedByPlayer), 0);
        EXPECT_FALSE(model->lobbyDispatcher().hasPendingRequests());
        EXPECT_TRUE(model->lobbyServer().isConnected());
    }
}

// Host names are resolved away from the worker: while one name's lookup hangs, the passes go
// on for every other connection (an address literal needs no lookup at all), and the hung
// connect fails once its time limit has passed; its retries wait for the same lookup instead
// of starting more. The address found is connected to, and the certificate checked against
// the name.
TEST_F(ModelTest, HostNamesAreResolvedOffTheWorker) {
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::vector<std::string> asked;
    std::atomic<int> hung{0};
    std::atomic<int> returned{0};
    const auto resolve = [&](std::vector<kel::base::net::CNetAddressEntry>& entries,
                             const kel::base::CStringUtf8& host, std::int32_t port) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            asked.emplace_back(host.c_str());
            if (host == "hung.test") {
                ++hung;
                wake.wait(lock, [&] { return released; });
            }
        }
        int rc = EAI_NONAME;
        if (host == "localhost") {
            std::int32_t any = 0;
            rc = kel::base::net::CNetUtils::resolve(entries, any, "127.0.0.1", port);
        }
        ++returned;  // the last it touches of this test
        return rc;
    };
    CLogFile log;
    CTestRoom lobby;
    CTestRoom game;
    CClientDataModelOptions o = options();
    o.resolveName = resolve;
    o.lobbyAddress = CServerAddress{"localhost", static_cast<std::uint32_t>(lobby.port())};
    auto model = std::make_unique<CClientDataModel>(std::move(o));
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));

    const CServerAddress hungAddress{"hung.test", static_cast<std::uint32_t>(game.port())};
    CServerRef hungServer(
        model->serverManager().getOrCreateServerByAddress(hungAddress, 0, true, false));
    ASSERT_TRUE(eventually([&] { return hung.load() == 1; }));
    CServerRef literal(
        model->serverManager().getOrCreateServerByAddress(roomAddress(game), 0, true, false));
    EXPECT_TRUE(eventually([&] { return literal.server()->isReady(); }));
    model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                       newMessage(mtClientPing), nullptr);
    EXPECT_EQ(lobby.waitForType(mtClientPing).size(), 1u) << "the passes go on";
    EXPECT_FALSE(hungServer.server()->isConnected());

    clock->advanceMs(model->timings().resolveTimeout.count());
    EXPECT_TRUE(
        log.waitFor("Cannot resolve hung.test:" + std::to_string(game.port()) + " within 10 s"));
    EXPECT_TRUE(waitForNotification(*model, [](const CNotification& n) {
        return n.kind() == ntDisconnected && n.tag() == "game";
    }));
    // The retry waits for the lookup still under way.
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(log.waitFor("Resolving hung.test:" + std::to_string(game.port())));
    EXPECT_EQ(hung.load(), 1);
    EXPECT_EQ(model->nameResolver().running(), 1u);
    EXPECT_TRUE(model->lobbyServer().isConnected());
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& host : asked)
            EXPECT_NE(host, "127.0.0.1") << "an address literal is not looked up";
        released = true;
    }
    wake.notify_all();
    // No lookup starts once the model is gone; every one it started returns before the lists
    // it writes to go with the test.
    hungServer.release();
    literal.release();
    model.reset();
    ASSERT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return returned.load() == static_cast<int>(asked.size());
    }));
}

TEST_F(ModelTest, StalledHandshakeTimesOutAndIsRetried) {
    CLogFile log;
    CTestRoom room;
    room.setHandshakeStalled(true);
    auto model = connectTo(room, options());
    ASSERT_TRUE(waitForKind(*model, ntConnecting));
    ASSERT_TRUE(room.waitFor([&] { return room.openSessions() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(model->lobbyServer().isConnected());

    clock->advanceMs(model->timings().connectTimeout.count());
    EXPECT_TRUE(
        log.waitFor("Connecting timeout exceeded  127.0.0.1:" + std::to_string(room.port())));
    EXPECT_TRUE(waitForKind(*model, ntDisconnected));
    room.setHandshakeStalled(false);
    clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
    EXPECT_TRUE(log.waitFor("Try reconnect again"));
    EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 1; }));
}

TEST_F(ModelTest, ServerOfAnotherAuthorityIsRefused) {
    CTestRoom room;
    auto model = connectTo(room, options("tls_other_ca.pem"));
    ASSERT_TRUE(waitForKind(*model, ntDisconnected));
    for (const auto& n : seen)
        EXPECT_NE(n->kind(), ntConnected);
    EXPECT_FALSE(model->lobbyServer().isConnected());
    EXPECT_TRUE(room.receivedTypes().empty());
}

// A refused certificate is told once, with the check that failed, and said on one warning
// line per attempt; the attempts then come ever more slowly, not at the quick retry of a
// failed connect.
TEST_F(ModelTest, ARefusedCertificateIsToldOnceAndRetriedEverMoreSlowly) {
    CLogFile log;
    CTestRoom room;
    CClientDataModelOptions o = options("tls_other_ca.pem");
    o.timings.retryMinSeconds = 5;
    o.timings.retryMaxSeconds = 5;
    auto model = connectTo(room, std::move(o));
    ASSERT_TRUE(waitForKind(*model, ntBadCertificate));
    EXPECT_EQ(seen.back()->tag(), "lobby");
    EXPECT_EQ(seen.back()->param("check"), "authority");
    const std::string line = "WARN";
    const std::string refused =
        "Refused the certificate of lobby 127.0.0.1:" + std::to_string(room.port()) +
        ": the authority check failed (";
    const auto attempts = [&] {
        const std::string text = log.text();
        std::size_t count = 0;
        for (std::size_t at = text.find(refused); at != std::string::npos;
             at = text.find(refused, at + 1)) {
            const std::size_t start = text.rfind('\n', at);
            const std::size_t end = text.find('\n', at);
            const std::string whole =
                text.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
            EXPECT_NE(whole.find(line), std::string::npos) << whole;
            EXPECT_NE(whole.find("next attempt in"), std::string::npos) << whole;
            ++count;
        }
        return count;
    };
    ASSERT_TRUE(eventually([&] { return attempts() == 1; })) << log.text();
    EXPECT_TRUE(eventually([&] {
        return model->serverInfos().findByKind("lobby").certificateRefused &&
               model->serverInfos().findByKind("lobby").connectionState == 6;
    }));

    // Not at the quick retry; at the retry delay, then at twice that.
    clock->advanceMs(model->timings().quickRetry.count() + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(attempts(), 1u);
    clock->advanceMs(5000);
    ASSERT_TRUE(eventually([&] { return attempts() == 2; })) << log.text();
    ASSERT_TRUE(
        eventually([&] { return model->serverInfos().findByKind("lobby").connectionState == 6; }));
    clock->advanceMs(5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(attempts(), 2u);
    clock->advanceMs(5000);
    ASSERT_TRUE(eventually([&] { return attempts() == 3; })) << log.text();

    take(*model);
    std::size_t told = 0;
    for (const auto& n : seen)
        told += n->kind() == ntBadCertificate ? 1 : 0;
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(log.text().find("Retry connect exception"), std::string::npos);
    EXPECT_TRUE(room.receivedTypes().empty());
}

// The check that refused a certificate goes with the notice to the program, named as the TLS
// layer names it: the player's box says which it was.
TEST_F(ModelTest, ARefusedCertificatesNoticeNamesTheCheckThatFailed) {
    const struct {
        const char* serverCertificate;
        const char* trustedCa;
        const char* check;
    } cases[] = {
        {"tls_server.pem", "tls_other_ca.pem", "authority"},
        {"tls_wrong_name.pem", "tls_ca.pem", "host name"},
        {"tls_expired.pem", "tls_expiry_ca.pem", "expiry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverCertificate);
        seen.clear();
        CTestRoom room(c.serverCertificate);
        auto model = connectTo(room, options(c.trustedCa));
        ASSERT_TRUE(waitForKind(*model, ntBadCertificate));
        EXPECT_EQ(seen.back()->tag(), "lobby");
        EXPECT_EQ(seen.back()->param("check"), c.check);
        EXPECT_TRUE(room.receivedTypes().empty());
    }
}

TEST_F(ModelTest, BrokenFramesDropTheConnectionAfterTheValidOnes) {
    struct Case {
        const char* name;
        std::function<void(CTestRoom&, const CMessage&)> misbehave;
        bool validDelivered;
    };
    const Case cases[] = {
        {"zero length", [](CTestRoom& r, const CMessage&) { r.sendZeroLengthFrame(); }, false},
        {"over the limit", [](CTestRoom& r, const CMessage&) { r.sendOversizedFrame(); }, false},
        {"garbage after a frame", [](CTestRoom& r, const CMessage& m) { r.sendGarbageAfter(m); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CTestRoom room;
        auto model = connectTo(room, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        take(*model);
        std::unique_ptr<CMessage> state = newMessage(mtGetLobbyState);
        c.misbehave(room, *state);
        // A loaded machine may take long to see the connection drop.
        EXPECT_TRUE(waitForNotification(
            *model, [](const CNotification& n) { return n.kind() == ntDisconnected; },
            std::chrono::seconds(60)));
        bool delivered = false;
        for (const auto& n : seen)
            delivered |= n->kind() == ntMessage && n->reply()->id() == state->id();
        EXPECT_EQ(delivered, c.validDelivered);
        clock->advanceMs(std::int64_t{model->timings().retryMaxSeconds} * 1000 + 1);
        EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
    }
}

// A server that goes quiet in the middle of a frame (here one announced at the 2 MiB limit,
// which would swallow every later frame) or leaves a keep-alive unanswered is taken for lost
// once the silence limit has passed: shown as disconnected, then connected again. One that
// answers is left alone.
TEST_F(ModelTest, SilentServerIsTakenForLostAndConnectedAgain) {
    struct Case {
        const char* name;
        std::string stalled;  // the bytes after which the room goes quiet; none: a keep-alive
        bool answersPings;
        const char* logged;
    };
    const Case cases[] = {
        {"a frame announced at the limit, a few bytes of it sent",
         std::string("\x00\x00\x20\x00\x16\x00\x01\x00\x00\x00", 10), false,
         "sent nothing in the middle of a frame for 15 s (6 of 2097152 bytes)"},
        {"half a length sent", std::string("\x10\x00", 2), false,
         "sent nothing in the middle of a frame for 15 s (2 of 4 length bytes)"},
        {"keep-alive unanswered", "", false, "left a keep-alive unanswered for 15 s"},
        {"keep-alive answered", "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CLogFile log;
        CTestRoom room;
        room.answerWith(mtGetLobbyState, mtResult);
        if (c.answersPings)
            room.answerWith(mtClientPing, mtResult);
        CClientDataModelOptions o = options();
        // Keep-alive well before the greeting's requests expire.
        o.timings.pingMinSeconds = o.timings.pingMaxSeconds = 30;
        auto model = connectTo(room, std::move(o));
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        // The greeting's last message is out, and nothing waits.
        ASSERT_EQ(room.waitForType(474).size(), 1u);
        ASSERT_TRUE(eventually([&] {
            const auto connection = model->lobbyServer().connection();
            return connection && !connection->hasOutgoing() &&
                   model->lobbyServer().pendingCount() == 0;
        }));
        if (!c.stalled.empty()) {
            std::unique_ptr<CMessage> state = newMessage(mtGetLobbyState);
            room.pushRaw(CTestRoom::frame(*state) + c.stalled);
            // The stalled frame's first bytes came with it, and were read with it.
            ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
                return n.kind() == ntMessage && n.reply()->id() == state->id();
            }));
        } else {
            model->setStarted(true);
            clock->advanceMs(std::int64_t{model->pingIntervalSeconds()} * 1000);
            ASSERT_EQ(room.waitForType(mtClientPing).size(), 1u);
            if (c.answersPings) {
                ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
                    return n.kind() == ntMessage && n.reply()->typeId() == mtResult;
                }));
            }
        }
        seen.clear();
        take(*model);
        ASSERT_EQ(model->connectionIndicator().recentDisconnectCount(), 0u);

        clock->advanceMs(model->timings().silenceLimit.count());
        if (!c.logged) {
            // Written after the clock moved, in a pass that found the server alive.
            model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                               newMessage(mtGetLobbyState), nullptr);
            EXPECT_EQ(room.waitForType(mtGetLobbyState).size(), 1u);
            EXPECT_TRUE(model->lobbyServer().isConnected());
            for (const auto& n : take(*model))
                EXPECT_NE(n->kind(), ntDisconnected);
            EXPECT_EQ(room.handshakes(), 1);
            continue;
        }
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        EXPECT_EQ(seen.back()->intParamNamed("firstDisconnect"), 1);
        // Whatever it said before, this attempt ends with it not answering: one such attempt
        // more and the windows say so.
        EXPECT_EQ(seen.back()->intParamNamed("unansweredAttempts"), 1);
        EXPECT_TRUE(log.waitFor(std::string("Server lobby 127.0.0.1:") +
                                std::to_string(room.port()) + " " + c.logged));
        // The indicator heard of it too: the windows show the connection lost.
        EXPECT_TRUE(eventually([&] {
            return model->connectionIndicator().recentDisconnectCount() == 1 &&
                   model->connectionIndicator().qualityLevel() == 4;
        }));
        // Reachable a moment ago: opened again after the short wait.
        clock->advanceMs(model->timings().quickRetry.count());
        EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
        // Shown connected once the room says something on the new connection.
        room.push(*newMessage(mtGetLobbyState));
        EXPECT_TRUE(waitForKind(*model, ntConnected));
    }
}

// A server that stops while a request waits sends neither an answer nor a byte: a keep-alive
// asks soon after it went quiet, and the server is taken for lost within the silence limit of
// that, not when the request expires a minute later. One that answers stays.
TEST_F(ModelTest, AQuietServerWithARequestWaitingIsAskedWhetherItIsStillThere) {
    for (const bool answersPings : {false, true}) {
        SCOPED_TRACE(answersPings ? "the keep-alive answered" : "the keep-alive unanswered");
        seen.clear();
        CLogFile log;
        CTestRoom room;
        room.answerWith(mtGetLobbyState, mtResult);
        if (answersPings)
            room.answerWith(mtClientPing, mtResult);
        auto model = connectTo(room, options());
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        ASSERT_EQ(room.waitForType(474).size(), 1u);
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().pendingCount() == 0; }));
        model->setStarted(true);
        // The room never answers this one.
        model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                           newMessage(mtGetTablesList), nullptr);
        ASSERT_EQ(room.waitForType(mtGetTablesList).size(), 1u);
        clock->advanceMs(model->timings().probeAfter.count());
        ASSERT_EQ(room.waitForType(mtClientPing).size(), 1u);
        if (answersPings) {
            ASSERT_TRUE(waitForNotification(*model, [](const CNotification& n) {
                return n.kind() == ntMessage && n.reply()->typeId() == mtResult;
            }));
        }
        take(*model);
        clock->advanceMs(model->timings().silenceLimit.count());
        if (answersPings) {
            // Asked again only after it went quiet once more; still there.
            ASSERT_GE(room.waitForType(mtClientPing).size(), 1u);
            EXPECT_TRUE(model->lobbyServer().isConnected());
            for (const auto& n : take(*model))
                EXPECT_NE(n->kind(), ntDisconnected);
            continue;
        }
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        EXPECT_TRUE(log.waitFor(std::string("Server lobby 127.0.0.1:") +
                                std::to_string(room.port()) +
                                " left a keep-alive unanswered for 15 s"));
        EXPECT_EQ(room.waitForType(mtClientPing).size(), 1u);
    }
}

// A server that stops between two frames is asked whether it is still there once it has been
// quiet a few seconds, and is taken for lost within 20 s of its last frame, whatever its
// connection carries: a table open on it, a request waiting (here behind a login it never
// answered, which holds the lobby's other messages back), or nothing (the application server
// only the model holds, an idle lobby, whose panes the lobby shows all the same). The windows
// then show it lost.
TEST_F(ModelTest, AServerStoppedBetweenFramesIsTakenForLostWithinTwentySeconds) {
    enum class Carries { kTable, kRequestBehindLogin, kModelsHoldOnly, kNothing };
    struct Case {
        const char* name;
        Carries carries;
        bool onLobby;
    };
    const Case cases[] = {
        {"a table open on the game server", Carries::kTable, false},
        {"a lobby request held behind an unanswered login", Carries::kRequestBehindLogin, true},
        {"the application server held by the model alone", Carries::kModelsHoldOnly, false},
        {"an idle lobby", Carries::kNothing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        CLogFile log;
        CTestRoom room;
        room.answerWith(mtClientPing, mtResult);
        room.answerWith(474, mtResult);
        const CServerAddress address = roomAddress(room);
        auto model =
            c.onLobby ? connectTo(room, options()) : std::make_unique<CClientDataModel>(options());
        CServerCB* server = &model->lobbyServer();
        std::optional<CServerRef> table;
        if (!c.onLobby) {
            model->serverInfos().update(gameServerInfo(9, room), "game", address);
            const auto entry =
                model->serverManager().getOrCreateServerByAddress(address, 0, true, false);
            server = entry.get();
            // As after the server list: the model holds its application server.
            entry->setAppServer(true);
            model->setAppServerRef(CServerRef(entry));
            if (c.carries == Carries::kTable)
                table.emplace(entry);  // the table window's hold
        }
        ASSERT_TRUE(eventually([&] { return server->isReady(); }));
        if (c.onLobby)
            ASSERT_EQ(room.waitForType(474).size(), 1u);
        ASSERT_TRUE(eventually([&] {
            const auto connection = server->connection();
            return connection && !connection->hasOutgoing() && server->pendingCount() == 0 &&
                   !model->lobbyDispatcher().hasPendingRequests() &&
                   !model->gameDispatcher().hasPendingRequests();
        }));
        model->setStarted(true);
        if (c.carries == Carries::kRequestBehindLogin) {
            server->login(model->lobbyDispatcher(), "alice", "pw", "", '_', "", nullptr, true);
            ASSERT_EQ(room.waitForType(mtLogin).size(), 1u);
            model->requestRoutes().sendRequest(*server, model->lobbyDispatcher(),
                                               newMessage(mtGetTablesList), nullptr);
            ASSERT_EQ(server->pendingCount(), 1u);
        }
        // The room's last frame, read at the test clock's present; then it stops.
        std::unique_ptr<CMessage> last = newMessage(mtGetLobbyState);
        room.push(*last);
        ASSERT_TRUE(waitForNotification(*model, [&](const CNotification& n) {
            return n.kind() == ntMessage && n.reply()->id() == last->id();
        }));
        room.removeHandler(mtClientPing);
        const std::size_t pings = room.waitForType(mtClientPing, 0).size();
        take(*model);
        ASSERT_EQ(model->connectionIndicator().recentDisconnectCount(), 0u);

        CMessageDispatcher& dispatcher =
            c.onLobby ? model->lobbyDispatcher() : model->gameDispatcher();
        clock->advanceMs(model->timings().probeAfter.count());
        // Asked at once; the lobby's keep-alive waits behind the login like the request.
        ASSERT_TRUE(eventually([&] { return dispatcher.isRequestPending(mtClientPing); }));
        if (c.carries != Carries::kRequestBehindLogin)
            EXPECT_EQ(room.waitForType(mtClientPing, pings + 1).size(), pings + 1);
        clock->advanceMs(model->timings().silenceLimit.count());
        ASSERT_LE(model->timings().probeAfter + model->timings().silenceLimit,
                  std::chrono::seconds(20));
        ASSERT_TRUE(waitForKind(*model, ntDisconnected));
        EXPECT_EQ(seen.back()->tag(), c.onLobby ? "lobby" : "game");
        EXPECT_TRUE(log.waitFor(std::string("Server ") + (c.onLobby ? "lobby" : "game") +
                                " 127.0.0.1:" + std::to_string(room.port()) +
                                " left a keep-alive unanswered for 15 s"));
        // What the windows show: the bars at their worst, the server not connected.
        EXPECT_TRUE(eventually([&] {
            return model->connectionIndicator().recentDisconnectCount() == 1 &&
                   model->connectionIndicator().qualityLevel() == 4;
        }));
        EXPECT_FALSE(server->isConnected());
        if (!c.onLobby)
            EXPECT_EQ(model->serverInfos().findByAddress(address).connectionState,
                      kel::base::net::kSocketClosed);
    }
}

// A frame announced longer than what the server sends makes every later byte part of its body:
// bytes keep coming, so the connection never falls silent, but the frame is not completed
// within 30 s of its first byte and the connection is closed as a lost one, with one line
// naming the length announced and the bytes received.
TEST_F(ModelTest, AFrameNotCompletedWithinItsBoundClosesTheConnection) {
    CLogFile log;
    CTestRoom room;
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    ASSERT_EQ(room.waitForType(474).size(), 1u);
    const auto connection = model->lobbyServer().connection();
    ASSERT_TRUE(connection);
    take(*model);
    // Pushes the bytes and waits until the connection has read them at the clock's present.
    const auto sendBytes = [&](const std::string& bytes) {
        const std::uint64_t before = connection->bytesRead();
        room.pushRaw(bytes);
        return eventually([&] { return connection->bytesRead() >= before + bytes.size(); });
    };
    const std::string filler(100, '\x01');
    // 1 MiB announced, a few bytes of it sent.
    ASSERT_TRUE(sendBytes(std::string("\x00\x00\x10\x00", 4) + std::string(10, '\x01')));
    const std::int64_t step = 5000;
    const std::int64_t bound = model->timings().frameLimit.count();
    ASSERT_EQ(bound, 30000);
    for (std::int64_t elapsed = step; elapsed < bound; elapsed += step) {
        clock->advanceMs(step);
        ASSERT_TRUE(sendBytes(filler)) << elapsed;
        ASSERT_TRUE(connection->isConnected()) << elapsed;
    }
    for (const auto& n : take(*model))
        EXPECT_NE(n->kind(), ntDisconnected);
    clock->advanceMs(step);
    ASSERT_TRUE(waitForKind(*model, ntDisconnected));
    EXPECT_EQ(seen.back()->intParamNamed("firstDisconnect"), 1);
    EXPECT_TRUE(log.waitFor(std::string("Server lobby 127.0.0.1:") + std::to_string(room.port()) +
                            " did not complete a frame within 30 s (announced 1048576 bytes, "
                            "at most 2097152, received 510): closing the connection"));
    EXPECT_EQ(model->connectionIndicator().qualityLevel(), 4);
    // Reachable a moment ago: opened again after the short wait.
    clock->advanceMs(model->timings().quickRetry.count());
    EXPECT_TRUE(room.waitFor([&] { return room.handshakes() == 2; }));
    room.push(*newMessage(mtGetLobbyState));
    EXPECT_TRUE(waitForKind(*model, ntConnected));
}

TEST_F(ModelTest, LoginLoggedAtDebugShowsNoSecret) {
    CLogFile log("debug");
    CTestRoom room;
    room.answerWith(mtLogin, mtResult);
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    model->lobbyServer().login(model->lobbyDispatcher(), "alice", "Sup3rSecretPw", "Tf4Code77", '_',
                               "0ldAuthT0ken", nullptr, true);
    const auto logins = room.waitForType(mtLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(
        logins[0].message->holder<Zevaz::CVHolder<kel::base::CStringUtf8>>("password").m_value,
        "Sup3rSecretPw");
    ASSERT_TRUE(waitForKind(*model, ntResponse));
    ASSERT_TRUE(log.waitFor("SENT to 127.0.0.1"));
    const std::string text = log.text();
    EXPECT_NE(text.find("Login"), std::string::npos);
    for (const char* secret : {"Sup3rSecretPw", "Tf4Code77", "0ldAuthT0ken"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

// A test's locals outlive its handler: the scoped handler's end waits for a call running.
TEST_F(ModelTest, AScopedHandlersEndWaitsForItsRunningCall) {
    CTestRoom room;
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
    std::atomic<bool> finished{false};
    auto handler = std::make_unique<CScopedHandler>(
        room, mtClientPing, [&](CTestRoom&, CTestRoom::Session, const CMessage&) {
            entered = true;
            while (!released)
                std::this_thread::yield();
            finished = true;
        });
    CClientDataModel model(options());
    model.lobbyServer().send(newMessage(mtClientPing));
    model.setLobbyAddress(roomAddress(room));
    ASSERT_TRUE(waitUntil([&] { return entered.load(); }));
    std::atomic<bool> ended{false};
    bool finishedAtItsEnd = false;
    std::thread ending([&] {
        handler.reset();
        finishedAtItsEnd = finished;
        ended = true;
    });
    EXPECT_FALSE(waitUntil([&] { return ended.load(); }, std::chrono::milliseconds(100)))
        << "it ended while its call still ran";
    released = true;
    ending.join();
    EXPECT_TRUE(finishedAtItsEnd);
}

// A close waits on this: the lobby is sending out while it keeps a message behind an unanswered
// login or has one queued, and stops once the room has it; a lobby that is down sends nothing.
TEST_F(ModelTest, TheLobbyIsSendingOutUntilItsMessagesAreWritten) {
    CTestRoom room;
    std::mutex mutex;
    std::optional<std::pair<CTestRoom::Session, std::uint32_t>> login;
    const vztest::CScopedHandler answering(
        room, mtLogin, [&](CTestRoom&, CTestRoom::Session session, const CMessage& request) {
            std::lock_guard<std::mutex> lock(mutex);
            login.emplace(session, request.id());
        });
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    ASSERT_TRUE(eventually([&] { return !isSendingOut(model->lobbyServer()); }));

    model->lobbyServer().login(model->lobbyDispatcher(), "alice", "pw", "", '_', "", nullptr, true);
    ASSERT_EQ(room.waitForType(mtLogin).size(), 1u);
    std::unique_ptr<CMessage> ping = newMessage(mtClientPing);
    const std::uint32_t pingId = ping->id();
    model->lobbyServer().send(std::move(ping));
    // Kept behind the login, not lost from sight.
    EXPECT_TRUE(isSendingOut(model->lobbyServer()));

    auto result = CTestRoom::make(mtResult);
    {
        std::lock_guard<std::mutex> lock(mutex);
        result->set(Zevaz::keys::Result::srcMsgId, login->second);
        result->set(Zevaz::keys::Result::resultCode, 2);
        room.send(login->first, *result);
    }
    ASSERT_TRUE(eventually([&] { return !isSendingOut(model->lobbyServer()); }));
    const auto pings = room.waitForType(mtClientPing);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].message->id(), pingId);

    // Down: what it holds waits for the next connection, nothing is being sent.
    CClientDataModel idle(options());
    idle.lobbyServer().send(newMessage(mtClientPing));
    EXPECT_EQ(idle.lobbyServer().pendingCount(), 1u);
    EXPECT_FALSE(isSendingOut(idle.lobbyServer()));
}

TEST_F(ModelTest, KeepAliveOnlyOnceStartedAndIdleLongEnough) {
    CTestRoom room;
    room.answerWith(474, mtResult);
    auto model = connectTo(room, options());
    ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
    // The greeting's last message arrived and nothing waits: the last send is stamped before
    // the clock moves.
    ASSERT_EQ(room.waitForType(474).size(), 1u);
    ASSERT_TRUE(eventually([&] {
        const auto connection = model->lobbyServer().connection();
        return connection && !connection->hasOutgoing() && model->lobbyServer().pendingCount() == 0;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    clock->advanceMs(std::int64_t{model->pingIntervalSeconds()} * 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(room.waitForType(mtClientPing, 1, std::chrono::milliseconds(1)).empty())
        << "not started yet";
    model->setStarted(true);
    EXPECT_EQ(room.waitForType(mtClientPing).size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(room.waitForType(mtClientPing, 1, std::chrono::milliseconds(1)).size(), 1u)
        << "the ping itself counts as a send";
}

// The notifications a pass delivers, as the notification pump takes them.
class CTakingWorker : public IExternalWorker {
public:
    explicit CTakingWorker(CClientDataModel& model) : m_model(model) {}
    void process() override {
        while (std::unique_ptr<CNotification> n = m_model.notificationQueue().takeFront()) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_taken.push_back(std::move(n));
        }
    }
    bool took(const std::function<bool(const CNotification&)>& match) {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& n : m_taken) {
            if (match(*n))
                return true;
        }
        return false;
    }

private:
    CClientDataModel& m_model;
    std::mutex m_lock;
    std::vector<std::unique_ptr<CNotification>> m_taken;
};

// With nothing to do the worker sleeps past its period (an hour here); whatever gives it work
// ends that sleep: bytes from the room, a request or a notification from another thread, a
// keep-alive or a request's time-out coming due.
TEST_F(ModelTest, AQuietWorkerWakesForEachKindOfWork) {
    struct Case {
        const char* name;
        bool requestWaits;  // a request the room never answers is pending
        std::function<void(CClientDataModel&, CTestRoom&)> give;
        std::function<bool(CClientDataModel&, CTestRoom&, CTakingWorker&)> done;
    };
    static constexpr std::int32_t kWindowsKind = 63;
    const std::uint32_t pushedId = 4242;
    const Case cases[] = {
        {"a message from the room", false,
         [&](CClientDataModel&, CTestRoom& room) {
             std::unique_ptr<CMessage> state = newMessage(mtGetLobbyState);
             state->setId(pushedId);
             room.push(*state);
         },
         [&](CClientDataModel&, CTestRoom&, CTakingWorker& worker) {
             return worker.took([&](const CNotification& n) {
                 return n.kind() == ntMessage && n.reply() && n.reply()->id() == pushedId;
             });
         }},
        {"a request from another thread", false,
         [](CClientDataModel& model, CTestRoom&) {
             model.requestRoutes().sendRequest(model.lobbyServer(), model.lobbyDispatcher(),
                                               newMessage(mtGetTablesList), nullptr);
         },
         [](CClientDataModel&, CTestRoom& room, CTakingWorker&) {
             return !room.waitForType(mtGetTablesList, 1, std::chrono::milliseconds(1)).empty();
         }},
        {"a notification from another thread", false,
         [](CClientDataModel& model, CTestRoom&) { model.postNotification(kWindowsKind); },
         [](CClientDataModel&, CTestRoom&, CTakingWorker& worker) {
             return worker.took([](const CNotification& n) { return n.kind() == kWindowsKind; });
         }},
        {"the keep-alive come due", false,
         [this](CClientDataModel& model, CTestRoom&) {
             clock->advanceMs(std::int64_t{model.pingIntervalSeconds()} * 1000);
         },
         [](CClientDataModel&, CTestRoom& room, CTakingWorker&) {
             return !room.waitForType(mtClientPing, 1, std::chrono::milliseconds(1)).empty();
         }},
        {"a request's time-out come due", true,
         [this](CClientDataModel& model, CTestRoom&) {
             clock->advanceMs(std::int64_t{model.lobbyDispatcher().timeoutSeconds()} * 1000 + 1);
         },
         [](CClientDataModel&, CTestRoom&, CTakingWorker& worker) {
             return worker.took([](const CNotification& n) {
                 return n.kind() == ntResponse && n.request() &&
                        n.request()->typeId() == mtGetTablesList;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestRoom room;
        room.answerWith(474, mtResult);
        room.answerWith(mtClientPing, mtResult);
        auto model = connectTo(room, options());
        CTakingWorker worker(*model);
        model->setExternalWorker(&worker);
        ASSERT_TRUE(eventually([&] { return model->lobbyServer().isReady(); }));
        ASSERT_EQ(room.waitForType(474).size(), 1u);
        model->setStarted(true);
        if (c.requestWaits) {
            // The room never answers it; the keep-alive that asks after it is answered.
            model->requestRoutes().sendRequest(model->lobbyServer(), model->lobbyDispatcher(),
                                               newMessage(mtGetTablesList), nullptr);
            ASSERT_EQ(room.waitForType(mtGetTablesList).size(), 1u);
        }
        // The room's last answer handled, the worker goes to sleep with nothing to do: without
        // a wake it sleeps until its keep-alive is due, a minute away on the test's clock.
        ASSERT_TRUE(eventually([&] {
            return worker.took([](const CNotification& n) {
                return n.kind() == ntMessage && n.reply() && n.reply()->typeId() == mtResult;
            });
        }));
        ASSERT_TRUE(eventually([&] { return model->asleepQuietly(); }));
        c.give(*model, room);
        EXPECT_TRUE(eventually([&] { return c.done(*model, room, worker); }));
        model->setExternalWorker(nullptr);
    }
}

}  // namespace
}  // namespace vztest
