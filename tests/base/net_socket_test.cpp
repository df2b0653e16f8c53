#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/net/SimpleSocket.h"
#include "base/text/Exceptions.h"
#include "tests/support/LoopbackTls.h"

using namespace vztest;
using kel::base::net::ENetException;
using kel::base::net::ENetStatusException;
using kel::base::net::kSocketClosed;
using kel::base::net::kSocketClosing;
using kel::base::net::kSocketConnected;
using kel::base::net::kSocketListening;
using kel::base::net::kSocketNew;

namespace {

// A listening socket on 127.0.0.1 with a port the system chose, non-blocking.
std::unique_ptr<CSimpleSocket> makeListener() {
    auto listener = std::make_unique<CSimpleSocket>(false);
    listener->bind("127.0.0.1", 0);
    listener->listen();
    listener->setNonBlockMode(true);
    return listener;
}

std::shared_ptr<CSimpleSocket> acceptWithin(CSimpleSocket& listener) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < end) {
        if (auto accepted = listener.acceptSocket())
            return accepted;
        waitOn(listener.handle());
    }
    return nullptr;
}

struct MisuseCase {
    const char* name;
    std::function<void(CSimpleSocket&)> prepare;
    std::function<void(CSimpleSocket&)> act;
    std::string message;  // the whole text
    int status;           // -1: an ENetException without a code
    int stateAfter;
};

}  // namespace

// Operations in the wrong state raise their texts and leave the state as it was.
TEST(SimpleSocket, OperationsCheckTheState) {
    const auto nothing = [](CSimpleSocket&) {};
    const auto listening = [](CSimpleSocket& s) {
        s.bind("127.0.0.1", 0);
        s.listen();
    };
    const std::vector<MisuseCase> cases = {
        {"listen before bind", nothing, [](CSimpleSocket& s) { s.listen(); },
         "CSimpleSocket: Socket should be binded before listen", -1, kSocketNew},
        {"listen twice", listening, [](CSimpleSocket& s) { s.listen(); },
         "CSimpleSocket: Only new socket can listen", -1, kSocketListening},
        {"send on a new socket", nothing, [](CSimpleSocket& s) { s.send("x", 1); },
         "CSimpleSocket::send only connected socket can send", -1, kSocketNew},
        {"recv on a new socket", nothing,
         [](CSimpleSocket& s) {
             char c;
             s.recv(&c, 1);
         },
         "CSimpleSocket::recv only connected socket can receive", -1, kSocketNew},
        {"connect while listening", listening, [](CSimpleSocket& s) { s.connect("127.0.0.1", 1); },
         "CSimpleSocket::connect only new socket can connect", -1, kSocketListening},
        {"checkConnect on a new socket", nothing, [](CSimpleSocket& s) { s.checkConnect(); },
         "CSimpleSocket::checkConnect allowed only in connecting state[errorCode=1] "
         "Operation not permitted",
         1, kSocketNew},
        {"disconnect while listening", listening, [](CSimpleSocket& s) { s.disconnect(); },
         "CSimpleSocket: Try to disconnect not connected socket[errorCode=2] "
         "No such file or directory",
         2, kSocketListening},
        {"bind to a port out of range", nothing,
         [](CSimpleSocket& s) { s.bind("127.0.0.1", 70000); },
         "Error in CNetUtils::initNetAddressFromEndpoint: \nport out of range [ port=70000 ] ", -1,
         kSocketNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSimpleSocket socket(false);
        c.prepare(socket);
        try {
            c.act(socket);
            ADD_FAILURE() << "no exception";
        } catch (const ENetStatusException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.status(), c.status);
        } catch (const ENetException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(c.status, -1);
        }
        EXPECT_EQ(socket.state(), c.stateAfter);
    }
}

// A connection over loopback: accept reports the peer and is non-blocking, data flows both
// ways, a zero-size read changes nothing, and a peer's close is seen as state 6.
TEST(SimpleSocket, ConnectAcceptTransferAndPeerClose) {
    auto listener = makeListener();
    EXPECT_NE(listener->localPort(), 0);
    EXPECT_EQ(listener->accept(), nullptr);  // nobody waiting

    CSimpleSocket client(false);
    client.setNonBlockMode(true);
    connectWithin(client, "127.0.0.1", listener->localPort());
    EXPECT_EQ(client.state(), kSocketConnected);
    auto server = acceptWithin(*listener);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->state(), kSocketConnected);
    EXPECT_EQ(server->remoteAddress(), "127.0.0.1");
    EXPECT_EQ(server->remotePort(), client.localPort());
    EXPECT_TRUE(::fcntl(server->handle(), F_GETFL) & O_NONBLOCK);

    char byte;
    EXPECT_EQ(server->recv(&byte, 0), 0u);
    EXPECT_EQ(server->recv(&byte, 1), 0u);  // nothing yet: would block
    EXPECT_EQ(server->state(), kSocketConnected);
    EXPECT_FALSE(server->isDataToReadAvailable());

    ASSERT_TRUE(sendAll(client, "ping"));
    EXPECT_EQ(receive(*server, 4), "ping");
    ASSERT_TRUE(sendAll(*server, "pong!"));
    EXPECT_EQ(receive(client, 5), "pong!");

    server->disconnect();
    EXPECT_EQ(server->state(), kSocketClosed);
    waitForPeerClose(client);
    EXPECT_TRUE(client.isClosed());
    client.disconnect();  // nothing left to do
    EXPECT_TRUE(client.isClosed());
    EXPECT_THROW(client.send("x", 1), ENetException);
}

// A connect that the peer refuses raises ECONNREFUSED with the address in the text, for the
// plain and the TLS socket alike (whether the refusal comes back at once or on a later check),
// and is never reported as connected.
TEST(SimpleSocket, RefusedConnectRaisesConnectionRefused) {
    ignoreSigPipe();
    // A bound socket that does not listen refuses connections and keeps its port taken.
    CSimpleSocket closedPort(false);
    closedPort.bind("127.0.0.1", 0);
    const int port = closedPort.localPort();
    const std::string expected =
        "CSimpleSocket::connect failed for 127.0.0.1:" + std::to_string(port) +
        "[errorCode=111] Connection refused";

    CSSLContext context(false, "TLSv1");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ISocket>()> make;
        int stateAfter;
    };
    const std::vector<Case> cases = {
        {"plain, non-blocking",
         [] {
             auto s = std::make_unique<CSimpleSocket>(false);
             s->setNonBlockMode(true);
             return std::unique_ptr<ISocket>(std::move(s));
         },
         kSocketClosed},
        {"plain, blocking", [] { return std::make_unique<CSimpleSocket>(false); }, kSocketClosed},
        {"TLS", [&] { return std::make_unique<CSSLSocket>(false, context); }, kSocketClosing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto socket = c.make();
        try {
            connectWithin(*socket, "127.0.0.1", port);
            ADD_FAILURE() << "connected";
        } catch (const ENetStatusException& e) {
            EXPECT_EQ(e.status(), 111);
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_EQ(socket->state(), c.stateAfter);
        EXPECT_FALSE(socket->isConnected());
        socket->disconnect();
        EXPECT_TRUE(socket->isClosed());
    }
}

// lastResult and lastError tell what the last system call of the socket returned and, when it
// failed, its error: a refused connect (at once or found later), a read that would block, a
// send that went through.
TEST(SimpleSocket, LastResultAndErrorOfTheCalls) {
    ignoreSigPipe();
    CSimpleSocket closedPort(false);
    closedPort.bind("127.0.0.1", 0);
    for (const bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking);
        CSimpleSocket socket(false);
        EXPECT_EQ(socket.lastResult(), 0);
        EXPECT_EQ(socket.lastError(), 0);
        socket.setNonBlockMode(nonBlocking);
        EXPECT_THROW(connectWithin(socket, "127.0.0.1", closedPort.localPort()),
                     ENetStatusException);
        EXPECT_EQ(socket.lastResult(), -1);
        EXPECT_EQ(socket.lastError(), ECONNREFUSED);
    }

    auto listener = makeListener();
    CSimpleSocket client(false);
    client.setNonBlockMode(true);
    connectWithin(client, "127.0.0.1", listener->localPort());
    auto server = acceptWithin(*listener);
    ASSERT_NE(server, nullptr);
    EXPECT_GE(listener->lastResult(), 0);
    EXPECT_EQ(listener->lastError(), 0);
    char byte;
    EXPECT_EQ(server->recv(&byte, 1), 0u);  // nothing yet
    EXPECT_EQ(server->lastResult(), -1);
    EXPECT_TRUE(server->lastError() == EAGAIN || server->lastError() == EWOULDBLOCK);
    EXPECT_EQ(client.send("ping", 4), 4u);
    EXPECT_EQ(client.lastResult(), 4);
    EXPECT_EQ(client.lastError(), 0);
}
