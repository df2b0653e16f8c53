// Loopback TLS: throughput of our TLS socket and the time of a full handshake, each beside the
// same work done directly with the TLS library, which is the yardstick for what loopback TLS
// costs on this machine. Both ends run in the benchmark's thread, so the figures are the CPU
// cost of both sides together.

#include <benchmark/benchmark.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/net/SSLSocket.h"
#include "base/net/SimpleSocket.h"

namespace {

using kel::base::CStringUtf8;
using kel::base::net::CSimpleSocket;
using kel::base::net::CSSLContext;
using kel::base::net::CSSLSocket;

std::string dataFile(const char* name) {
    std::string dir = __FILE__;
    // Keeps the directory of this source as the compiler was given it: "bench/base_tls.cpp" leads
    // to "bench/../tests/support/data/". With a relative path the benchmark must therefore run
    // from the directory the build used. Without a slash, npos + 1 is 0 and the whole name is
    // erased.
    dir.erase(dir.find_last_of('/') + 1);
    return dir + "../tests/support/data/" + name;
}

std::string readFile(const char* name) {
    std::ifstream in(dataFile(name), std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened is not reported here; the result is then empty text.
    out << in.rdbuf();
    return out.str();
}

struct Contexts {
    CSSLContext server{true, "TLSv1"};
    CSSLContext client{false, "TLSv1"};
    Contexts() {
        // Writing to a socket whose peer has closed raises SIGPIPE, which by default ends the
        // process. Ignored, it becomes an ordinary error from the call.
        std::signal(SIGPIPE, SIG_IGN);
        server.setCertificate(CStringUtf8(readFile("tls_server.pem").c_str()));
        client.addCACertificates(CStringUtf8(readFile("tls_ca.pem").c_str()));
    }
};

Contexts& contexts() {
    // Built at first use and shared by both kinds of pair, so ours and the library's run with the
    // same settings and certificates, loaded once.
    static Contexts instance;
    return instance;
}

// A connected pair of our TLS sockets over 127.0.0.1, handshake done.
struct OurPair {
    std::unique_ptr<CSSLSocket> listener;
    std::unique_ptr<CSSLSocket> client;
    std::shared_ptr<kel::base::net::ISocket> server;

    OurPair() {
        auto& ctx = contexts();
        listener = std::make_unique<CSSLSocket>(false, ctx.server);
        // Port 0 lets the system pick a free one; localPort then tells the client where to
        // connect.
        listener->bind("127.0.0.1", 0);
        listener->listen();
        client = std::make_unique<CSSLSocket>(false, ctx.client);
        client->connect("localhost", listener->localPort());
        // One thread plays both ends, so each turn gives either side a chance to advance. The cap
        // turns a handshake that stalls into an error instead of an endless loop.
        for (int spins = 0; !(client->isConnected() && server && server->isConnected()); ++spins) {
            if (spins > 1000000)
                throw std::runtime_error("handshake did not finish");
            // Accepting is retried until it yields a socket; from then on the server side is
            // driven by continueAccept.
            if (!server)
                server = listener->accept();
            client->checkConnect();
            if (server)
                server->continueAccept();
        }
    }
};

// Moves bytes from one end to the other until count have arrived.
template <class Send, class Recv>
void pump(std::size_t count, const std::vector<char>& out, std::vector<char>& in, Send send,
          Recv recv) {
    std::size_t sent = 0;
    std::size_t received = 0;
    // Sending and receiving must alternate: a single thread that sent everything first would fill
    // the socket buffers with nobody reading. Once all is sent, the loop goes on receiving what is
    // still under way.
    while (received < count) {
        if (sent < count) {
            const std::size_t chunk = std::min(out.size(), count - sent);
            // A send that takes nothing leaves sent unchanged, so the next turn offers the same
            // buffer and length again. SSL_write requires this by default when a write is retried.
            sent += send(out.data(), chunk);
        }
        received += recv(in.data(), in.size());
    }
}

// Bytes per iteration, 8 MiB; with 64 KiB buffers that takes at least 128 sends.
constexpr std::size_t kTransfer = 8u << 20;

void BM_OurTlsThroughput(benchmark::State& state) {
    // Connected before the timed loop, so the handshake stays out of the throughput figure.
    OurPair pair;
    std::vector<char> out(64 * 1024, 'a');
    std::vector<char> in(64 * 1024);
    for (auto _ : state) {
        pump(
            kTransfer, out, in,
            [&](const char* data, std::size_t n) { return pair.client->send(data, n); },
            [&](char* data, std::size_t n) { return pair.server->recv(data, n); });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransfer));
}
BENCHMARK(BM_OurTlsThroughput)->Unit(benchmark::kMillisecond);

void BM_OurTlsHandshake(benchmark::State& state) {
    for (auto _ : state) {
        // Made and destroyed inside the loop, so the figure also covers the sockets and their
        // teardown.
        OurPair pair;
        benchmark::DoNotOptimize(pair.client->state());
    }
}
BENCHMARK(BM_OurTlsHandshake)->Unit(benchmark::kMicrosecond);

// The same with the TLS library alone, over a non-blocking TCP pair.
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

struct RawPair {
    CSimpleSocket listener{false};
    std::unique_ptr<CSimpleSocket> tcpClient;
    std::shared_ptr<CSimpleSocket> tcpServer;
    // Declared after the sockets and therefore destroyed before them: SSL_set_fd only borrows the
    // descriptors, which must stay open until the SSL objects are gone.
    std::unique_ptr<SSL, SslFree> client;
    std::unique_ptr<SSL, SslFree> server;

    RawPair() {
        auto& ctx = contexts();
        listener.bind("127.0.0.1", 0);
        listener.listen();
        tcpClient = std::make_unique<CSimpleSocket>(false);
        tcpClient->connect("127.0.0.1", listener.localPort());
        tcpServer = listener.acceptSocket();
        // With one thread, a client blocked in a read would wait for a server that never gets its
        // turn.
        tcpClient->setNonBlockMode(true);
        client.reset(SSL_new(ctx.client.nativeHandle()));
        server.reset(SSL_new(ctx.server.nativeHandle()));
        SSL_set_fd(client.get(), tcpClient->handle());
        SSL_set_fd(server.get(), tcpServer->handle());
        // The first call sends the name to the server, the second sets the name the certificate is
        // checked against.
        SSL_set_tlsext_host_name(client.get(), "localhost");
        SSL_set1_host(client.get(), "localhost");
        SSL_set_connect_state(client.get());
        SSL_set_accept_state(server.get());
        bool clientDone = false;
        bool serverDone = false;
        for (int spins = 0; !(clientDone && serverDone); ++spins) {
            if (spins > 1000000)
                throw std::runtime_error("handshake did not finish");
            // A finished side is not called again. Any result but 1 counts as not done yet, a real
            // failure included, so that one surfaces when the spin cap is reached.
            clientDone = clientDone || SSL_do_handshake(client.get()) == 1;
            serverDone = serverDone || SSL_do_handshake(server.get()) == 1;
        }
    }
};

std::size_t rawCount(int r) {
    // The library returns zero or less both when it would block and on failure; either way pump
    // sees no progress and tries again.
    return r > 0 ? static_cast<std::size_t>(r) : 0;
}

void BM_LibraryTlsThroughput(benchmark::State& state) {
    RawPair pair;
    std::vector<char> out(64 * 1024, 'a');
    std::vector<char> in(64 * 1024);
    for (auto _ : state) {
        pump(
            kTransfer, out, in,
            [&](const char* data, std::size_t n) {
                return rawCount(SSL_write(pair.client.get(), data, static_cast<int>(n)));
            },
            [&](char* data, std::size_t n) {
                return rawCount(SSL_read(pair.server.get(), data, static_cast<int>(n)));
            });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTransfer));
}
BENCHMARK(BM_LibraryTlsThroughput)->Unit(benchmark::kMillisecond);

void BM_LibraryTlsHandshake(benchmark::State& state) {
    for (auto _ : state) {
        // Builds its TCP connection in the loop as OurPair does, which keeps the two handshake
        // figures comparable.
        RawPair pair;
        benchmark::DoNotOptimize(pair.client.get());
    }
}
BENCHMARK(BM_LibraryTlsHandshake)->Unit(benchmark::kMicrosecond);

// The value itself is of no use: initialising it runs the lambda before main, in time for the note
// to appear in the context printed with the results.
const bool kNote = [] {
    benchmark::AddCustomContext(
        "note",
        "BM_Library* do the same work with the TLS library alone and are the yardstick; every "
        "handshake figure includes making, binding and connecting the TCP sockets. Typical "
        "figures for that library over loopback on a bare x86-64 core with AES-GCM: roughly "
        "1 to 3 GB/s for one stream counting both ends, and a few hundred microseconds for a "
        "TLS 1.3 handshake with a P-256 certificate; a sandboxed or loaded machine, where "
        "each socket call costs more, can be several times slower. Ours should stay within a "
        "few percent of the yardstick: it adds one call layer and no copies.");
    return true;
}();

}  // namespace
