/*
 * Plays the part of a connected socket from memory, so code that reads and writes through ISocket
 * can be tested without a network. A test fills input, sets the per-call limits, runs the code and
 * then looks at sent and exhausted(). The connection state is fixed: even after disconnect() it
 * still reports connected.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "base/net/Socket.h"

namespace vztest {

// A connected socket without a network: recv hands out the scripted input at most `recvChunk`
// bytes per call (0 = nothing at the moment), send takes at most `sendLimit` bytes per call into
// `sent`.
class CScriptedSocket : public kel::base::net::ISocket {
public:
    std::string input;
    std::size_t inputPos = 0;
    // The cast gives the largest size_t, meaning no limit.
    std::size_t recvChunk = static_cast<std::size_t>(-1);
    std::string sent;
    std::size_t sendLimit = static_cast<std::size_t>(-1);

    bool exhausted() const { return inputPos == input.size(); }

    std::size_t recv(void* buffer, std::size_t size) override {
        // With 10 bytes of input, a chunk of 4 and a buffer of 8, calls return 4, 4, 2 and then 0.
        // The subtraction relies on inputPos never passing the end of input.
        const std::size_t n = std::min({size, recvChunk, input.size() - inputPos});
        std::memcpy(buffer, input.data() + inputPos, n);
        inputPos += n;
        return n;
    }
    std::size_t send(const void* data, std::size_t count) override {
        // May take less than offered; the caller must send the rest again. A limit of 0 accepts
        // nothing.
        const std::size_t n = std::min(count, sendLimit);
        sent.append(static_cast<const char*>(data), n);
        return n;
    }

    kel::base::net::SocketHandle handle() const override { return -1; }
    kel::base::CStringUtf8 remoteAddress() const override { return {}; }
    std::int32_t remotePort() const override { return 0; }
    kel::base::CStringUtf8 localAddress() const override { return {}; }
    std::int32_t localPort() const override { return 0; }
    bool isBound() const override { return false; }
    void bind(const kel::base::CStringUtf8&, std::int32_t) override {}
    int setLinger(bool, std::int32_t) override { return 0; }
    int setNonBlockMode(bool) override { return 0; }
    bool connect(const kel::base::CStringUtf8&, std::int32_t) override { return true; }
    bool checkConnect() override { return true; }
    void disconnect() override {}
    std::int32_t lastResult() const override { return 0; }
    std::int32_t lastError() const override { return 0; }
    void listen() override {}
    std::shared_ptr<ISocket> accept() override { return nullptr; }
    bool continueAccept() override { return true; }
    std::int32_t state() const override { return kel::base::net::kSocketConnected; }
    bool isClosed() const override { return false; }
    bool isClosing() const override { return false; }
    bool isConnected() const override { return true; }
    bool isConnecting() const override { return false; }
    bool isIPv6() const override { return false; }
    kel::base::CStringUtf8 sessionText() const override { return {}; }
    // Looks only at the remaining input, so it stays true while a recvChunk of 0 makes recv return
    // nothing.
    bool isDataToReadAvailable() const override { return !exhausted(); }
};

}  // namespace vztest
