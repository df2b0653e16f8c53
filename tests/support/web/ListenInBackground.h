#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

namespace vztest {

// Runs a bound server's accept loop on a thread of its own and returns once the loop runs: a
// stop before it runs would be lost, and joining the thread would never end.
inline std::thread listenInBackground(httplib::Server& server) {
    std::thread thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread;
}

}  // namespace vztest
