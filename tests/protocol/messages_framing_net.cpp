// Frames over real sockets: a loopback TCP pair and a TLS session with an echo server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "protocol/messages/Distiler.h"
#include "test_messages.h"
#include "tests/support/LoopbackTls.h"

using kel::base::CStringUtf8;
using namespace Zevaz;

namespace vztest::messagesframingnet {

std::string bodyOf(const CMessage& m) {
    COutStream out;
    m.write(out);
    return out.bytes();
}

class NetFramingTest : public ::testing::Test {
protected:
    NetFramingTest() {
        vztest::ignoreSigPipe();
        vztest::registerTestTypes(factory);
    }

    std::vector<std::unique_ptr<CMessage>> messages() {
        std::vector<std::unique_ptr<CMessage>> list;
        for (int i = 0; i < 20; ++i) {
            auto table = factory.create(nullptr, vztest::kTableType);
            vztest::fillTable(*table);
            table->uintHolder("tableId").set(static_cast<unsigned>(i));
            list.push_back(std::move(table));
        }
        auto big = factory.create(nullptr, vztest::kListsType);
        const std::string text(700000, 'z');
        big->vectorHolder<CStringUtf8, CSerializer<CStringUtf8>>("texts").add(
            CStringUtf8(text.data(), text.size()));
        list.push_back(std::move(big));
        return list;
    }

    // Sends every message through `out` while reading frames back from `in`, both
    // non-blocking, until all came back or the deadline passed.
    void roundTrip(kel::base::net::ISocket& out, kel::base::net::ISocket& in) {
        const auto list = messages();
        CRawDistiler writer(factory);
        CRawDistiler reader(factory);
        std::vector<std::string> received;
        std::size_t next = 0;
        const auto end = std::chrono::steady_clock::now() + vztest::kDeadline;
        while (received.size() < list.size() && std::chrono::steady_clock::now() < end) {
            if (writer.hasPendingWrite())
                writer.flush(out);
            else if (next < list.size())
                writer.writeMessage(out, *list[next++]);
            bool any = false;
            while (auto m = reader.readMessage(in, nullptr)) {
                received.push_back(bodyOf(*m));
                any = true;
            }
            if (!any)
                vztest::waitOn(in.handle());
        }
        ASSERT_EQ(received.size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(received[i], bodyOf(*list[i])) << i;
    }

    CMessageFactory factory;
};

TEST_F(NetFramingTest, FramesOverLoopbackTcp) {
    vztest::CSimpleSocket listener(false);
    listener.bind("127.0.0.1", 0);
    listener.listen();
    vztest::CSimpleSocket client(false);
    client.setNonBlockMode(true);
    vztest::connectWithin(client, "127.0.0.1", listener.localPort());
    std::shared_ptr<vztest::ISocket> server;
    const auto end = std::chrono::steady_clock::now() + vztest::kDeadline;
    while (!server && std::chrono::steady_clock::now() < end) {
        server = listener.accept();
        if (!server)
            vztest::waitOn(listener.handle());
    }
    ASSERT_TRUE(server);
    server->setNonBlockMode(true);
    roundTrip(client, *server);
}

TEST_F(NetFramingTest, FramesOverTls) {
    vztest::CTlsTestServer server(&vztest::CTlsTestServer::echo);
    kel::base::net::CSSLContext context(false, "TLSv1");
    context.addCACertificates(vztest::pem("tls_ca.pem"));
    vztest::CSSLSocket client(false, context);
    client.setNonBlockMode(true);
    vztest::connectWithin(client, "localhost", server.port());
    ASSERT_TRUE(client.isConnected());
    // The echo server sends every frame back: what is written is what is read.
    roundTrip(client, client);
    client.disconnect();
    server.stop();
    EXPECT_EQ(server.errors(), "");
}

}  // namespace vztest::messagesframingnet
