#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/net/SSLSocket.h"
#include "base/text/Exceptions.h"
#include "tests/support/LoopbackTls.h"

using namespace vztest;
using kel::base::net::CPeerCertificateInfo;
using kel::base::net::ECertificateCheck;
using kel::base::net::ECertificateRefused;
using kel::base::net::ENetException;
using kel::base::net::ISSLVerificationListener;
using kel::base::net::kSocketClosed;
using kel::base::net::kSocketClosing;
using kel::base::net::kSocketConnected;
using kel::base::net::kSocketConnecting;

namespace {

class CRecordingListener : public ISSLVerificationListener {
public:
    void onPeerCertificate(CSSLSocket&, const CPeerCertificateInfo& info) override {
        ++calls;
        last = info;
    }
    int calls = 0;
    CPeerCertificateInfo last;
};

std::string payload(std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return out;
}

std::unique_ptr<CSSLContext> clientContext(const char* caFile) {
    auto context = std::make_unique<CSSLContext>(false, "TLSv1");
    if (*caFile != '\0')
        context->addCACertificates(pem(caFile));
    return context;
}

struct VerifyCase {
    const char* name;
    const char* serverCertificate;
    const char* trustedCa;  // "" gives the system's default store
    const char* host;
    bool accepted;
};

}  // namespace

// The client verifies the chain against the CA it was given and the name it connected to;
// an accepted session carries data both ways, large writes included.
TEST(TlsLoopback, ServerIsVerifiedByCaAndName) {
    const std::vector<VerifyCase> cases = {
        {"host name, SNI sent", "tls_server.pem", "tls_ca.pem", "localhost", true},
        {"IP address in the certificate", "tls_server.pem", "tls_ca.pem", "127.0.0.1", true},
        {"certificate names another host", "tls_wrong_name.pem", "tls_ca.pem", "localhost", false},
        {"certificate from another CA", "tls_server.pem", "tls_other_ca.pem", "localhost", false},
        {"no CA given, system store", "tls_server.pem", "", "localhost", false},
    };
    const std::string data = payload(300000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTlsTestServer server(&CTlsTestServer::echo, c.serverCertificate);
        auto context = clientContext(c.trustedCa);
        auto listener = std::make_shared<CRecordingListener>();
        context->setVerificationListener(listener);
        CSSLSocket client(false, *context);

        if (!c.accepted) {
            try {
                connectWithin(client, c.host, server.port());
                ADD_FAILURE() << "handshake accepted";
            } catch (const ENetException& e) {
                EXPECT_NE(std::string(e.what()).find("certificate verify failed"),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(client.state(), kSocketClosing);
            char byte;
            EXPECT_EQ(client.recv(&byte, 1), 0u);
            client.disconnect();
            EXPECT_EQ(client.state(), kSocketClosed);
            server.stop();
            EXPECT_EQ(server.established(), 0);
            EXPECT_EQ(listener->calls, 0);
            continue;
        }

        connectWithin(client, c.host, server.port());
        ASSERT_EQ(client.state(), kSocketConnected);
        EXPECT_FALSE(client.checkConnect());  // callers look at the state once connected
        EXPECT_FALSE(client.sessionText().isEmpty());
        ASSERT_TRUE(sendAll(client, data));
        EXPECT_EQ(receive(client, data.size()), data);

        EXPECT_EQ(listener->calls, 1);
        EXPECT_TRUE(listener->last.present);
        EXPECT_TRUE(listener->last.verified);
        EXPECT_FALSE(listener->last.expired);
        EXPECT_EQ(listener->last.commonName, "localhost");

        client.disconnect();
        EXPECT_EQ(client.state(), kSocketClosed);
        server.stop();
        EXPECT_EQ(server.established(), 1);
        // Address literals are never sent as server names.
        EXPECT_EQ(server.serverName(), std::string(c.host) == "localhost" ? "localhost" : "");
        EXPECT_EQ(server.errors(), "");
    }
}

// A handshake refused for the server's certificate raises its own failure, naming the check
// that failed and the host, on one line; a server that is not there raises a plain one.
TEST(TlsLoopback, ARefusedCertificateSaysWhichCheckFailed) {
    struct Case {
        const char* name;
        const char* serverCertificate;
        const char* trustedCa;
        ECertificateCheck check;
        const char* words;
    };
    const std::vector<Case> cases = {
        {"another authority signed it", "tls_server.pem", "tls_other_ca.pem",
         ECertificateCheck::kAuthority, "the authority check failed"},
        {"it names another host", "tls_wrong_name.pem", "tls_ca.pem", ECertificateCheck::kHostName,
         "the host name check failed"},
        {"it has expired", "tls_expired.pem", "tls_expiry_ca.pem", ECertificateCheck::kExpiry,
         "the expiry check failed: certificate has expired"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTlsTestServer server(&CTlsTestServer::echo, c.serverCertificate);
        auto context = clientContext(c.trustedCa);
        CSSLSocket client(false, *context);
        try {
            connectWithin(client, "localhost", server.port());
            ADD_FAILURE() << "handshake accepted";
        } catch (const ECertificateRefused& e) {
            EXPECT_EQ(e.check(), c.check) << e.what();
            EXPECT_EQ(e.host(), "localhost");
            const std::string text = e.what();
            EXPECT_NE(text.find(c.words), std::string::npos) << text;
            EXPECT_NE(text.find("localhost"), std::string::npos) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not told as a certificate refusal: " << e.what();
        }
        EXPECT_EQ(client.state(), kSocketClosing);
        server.stop();
        EXPECT_EQ(server.established(), 0);
    }

    // The same certificate, trusted: the expired one is refused for its dates alone.
    {
        CTlsTestServer server(&CTlsTestServer::echo, "tls_server.pem");
        auto context = clientContext("tls_ca.pem");
        CSSLSocket client(false, *context);
        connectWithin(client, "localhost", server.port());
        EXPECT_EQ(client.state(), kSocketConnected);
    }

    int port = 0;
    {
        CTlsTestServer gone(&CTlsTestServer::echo);
        port = gone.port();
    }
    auto context = clientContext("tls_ca.pem");
    CSSLSocket client(false, *context);
    try {
        connectWithin(client, "127.0.0.1", port);
        ADD_FAILURE() << "connected to a closed port";
    } catch (const ECertificateRefused& e) {
        ADD_FAILURE() << "a failed connect told as a refused certificate: " << e.what();
    } catch (const ENetException& e) {
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
}

// Either side of ours refuses a peer that cannot speak TLS 1.2 or later, whatever method name
// the context was made with; the peer itself is willing (security level 0), and the same peer
// succeeds once it allows TLS 1.2.
TEST(TlsLoopback, ProtocolsBelowTls12AreRefused) {
    ignoreSigPipe();
    {
        // The library here speaks TLS 1.0, and a TLS 1.0-only server takes a client that offers
        // it beside the newer versions: so the refusals below come from our floor.
        auto serverCtx = rawContext(true, TLS1_VERSION, TLS1_VERSION);
        auto clientCtx = rawContext(false, TLS1_VERSION, TLS1_3_VERSION);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        bool serverOk = false;
        std::thread peer([&] { serverOk = rawHandshake(serverCtx.get(), fds[1], true); });
        const bool clientOk = rawHandshake(clientCtx.get(), fds[0], false);
        peer.join();
        ::close(fds[0]);
        ::close(fds[1]);
        ASSERT_TRUE(clientOk && serverOk) << "TLS 1.0 is unavailable in this library build";
    }

    struct Case {
        int version;
        const char* method;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {TLS1_VERSION, "TLSv1", false},   {TLS1_VERSION, "SSLv23", false},
        {TLS1_1_VERSION, "TLSv1", false}, {TLS1_VERSION, "other", false},
        {TLS1_2_VERSION, "TLSv1", true},  {TLS1_3_VERSION, "TLSv1_2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " against a peer at version " +
                     std::to_string(c.version));

        // Our server, a peer client limited to the version.
        {
            CTlsTestServer server(&CTlsTestServer::echo, "tls_server.pem", c.method);
            auto peerCtx = rawContext(false, c.version, c.version);
            CSimpleSocket tcp(false);
            ASSERT_TRUE(tcp.connect("127.0.0.1", server.port()));
            EXPECT_EQ(rawHandshake(peerCtx.get(), tcp.handle(), false), c.accepted);
            server.waitForOutcome(1);  // the server may still be reading the peer's last flight
            tcp.disconnect();
            server.stop();
            EXPECT_EQ(server.established(), c.accepted ? 1 : 0);
            if (!c.accepted) {
                EXPECT_NE(server.errors().find("unsupported protocol"), std::string::npos)
                    << server.errors();
            }
        }

        // Our client, a peer server limited to the version.
        {
            CSimpleSocket listener(false);
            listener.bind("127.0.0.1", 0);
            listener.listen();
            listener.setNonBlockMode(true);
            const int port = listener.localPort();
            auto peerCtx = rawContext(true, c.version, c.version);
            std::string peerError;
            std::thread peer([&] {
                const auto end = std::chrono::steady_clock::now() + kDeadline;
                std::shared_ptr<CSimpleSocket> accepted;
                while (!accepted && std::chrono::steady_clock::now() < end) {
                    accepted = listener.acceptSocket();
                    waitOn(listener.handle());
                }
                if (!accepted)
                    return;
                accepted->setNonBlockMode(false);
                rawHandshake(peerCtx.get(), accepted->handle(), true, &peerError);
            });
            CSSLContext context(false, c.method);
            context.addCACertificates(pem("tls_ca.pem"));
            CSSLSocket client(false, context);
            std::string error;
            try {
                connectWithin(client, "localhost", port);
            } catch (const ENetException& e) {
                error = e.what();
            }
            if (c.accepted) {
                EXPECT_EQ(error, "");
                EXPECT_EQ(client.state(), kSocketConnected);
                EXPECT_EQ(receive(client, 1), "x");
            } else {
                // Our client offers nothing the peer speaks: the peer answers with the
                // protocol-version alert.
                EXPECT_EQ(client.state(), kSocketClosing);
                EXPECT_NE(error.find("alert protocol version"), std::string::npos) << error;
            }
            client.disconnect();
            peer.join();
        }
    }
}

// The session as the connections see it: reads during the handshake return 0 quietly, a TLS
// close from the peer ends the session (state 5), and disconnect closes it (state 6).
TEST(TlsLoopback, PeerCloseEndsTheSession) {
    CTlsTestServer server(&CTlsTestServer::closeAtOnce);
    auto context = clientContext("tls_ca.pem");
    CSSLSocket client(false, *context);
    char buffer[64];
    if (!client.connect("localhost", server.port())) {
        EXPECT_EQ(client.state(), kSocketConnecting);
        EXPECT_EQ(client.recv(buffer, sizeof buffer), 0u);
        EXPECT_EQ(client.send("x", 1), 0u);
        EXPECT_EQ(client.state(), kSocketConnecting);
    }
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (client.isConnecting() && std::chrono::steady_clock::now() < end) {
        if (!client.checkConnect())
            waitOn(client.handle());
    }
    ASSERT_EQ(client.state(), kSocketConnected);
    waitForPeerClose(client);
    EXPECT_EQ(client.state(), kSocketClosing);
    EXPECT_EQ(client.recv(buffer, sizeof buffer), 0u);
    client.disconnect();
    EXPECT_EQ(client.state(), kSocketClosed);
    client.disconnect();
    EXPECT_EQ(client.state(), kSocketClosed);
    server.stop();
    EXPECT_EQ(server.errors(), "");
}

TEST(TlsContext, CertificateTextsAndRoles) {
    const std::string server = readData("tls_server.pem");
    const std::string certificate = server.substr(0, server.find("-----BEGIN PRIVATE KEY"));
    const std::string key = server.substr(certificate.size());

    CSSLContext serverContext(true, "TLSv1");
    EXPECT_NO_THROW(serverContext.setCertificate(CStringUtf8(server.c_str())));

    struct Case {
        const char* name;
        std::string text;
        const char* error;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"key before certificate", key + certificate,
         "SSL ERRORS in operation: CSSLContext: evpKey is not valid"},
        {"no certificate", key, "SSL ERRORS in operation: CSSLContext: x509 is not valid"},
        {"other key", certificate + readData("tls_wrong_name.pem").substr(certificate.size()),
         "SSL ERRORS in operation: CSSLContext: SSL_CTX_use_PrivateKey() failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSSLContext context(true, "TLSv1");
        try {
            context.setCertificate(CStringUtf8(c.text.c_str()));
            ADD_FAILURE() << "accepted";
        } catch (const ENetException& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            // The library's reasons follow on the same line: a report is one log line.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }

    // Two certificates in one text count two; on a server they also make clients present a
    // certificate.
    const CStringUtf8 twoCas((readData("tls_ca.pem") + readData("tls_other_ca.pem")).c_str());
    CSSLContext client(false, "TLSv1");
    EXPECT_EQ(client.addCACertificates(twoCas), 2);
    EXPECT_EQ(SSL_CTX_get_verify_mode(serverContext.nativeHandle()), SSL_VERIFY_NONE);
    EXPECT_EQ(serverContext.addCACertificates(twoCas), 2);
    EXPECT_EQ(SSL_CTX_get_verify_mode(serverContext.nativeHandle()),
              SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT);
    EXPECT_EQ(SSL_CTX_get_verify_mode(client.nativeHandle()), SSL_VERIFY_PEER);
    EXPECT_EQ(SSL_CTX_get_min_proto_version(client.nativeHandle()), TLS1_2_VERSION);

    try {
        client.allowClientCertificateRequest();
        ADD_FAILURE() << "accepted on a client";
    } catch (const ENetException& e) {
        EXPECT_STREQ(e.what(),
                     "CSSLSocket: allowClientCertificateRequest will have no effect for client "
                     "side");
    }
    EXPECT_EQ(client.addCACertificates("no certificates here"), 0);
}
