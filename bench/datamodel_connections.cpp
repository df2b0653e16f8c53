// The data model's receive path and its idle worker pass, against test rooms on loopback TLS.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Protocol.h"
#include "tests/support/testroom/TestRoom.h"

namespace {

using namespace Zevaz::cdm;
using vztest::CTestRoom;

CServerAddress addressOf(const CTestRoom& room) {
    return {"127.0.0.1", static_cast<std::uint32_t>(room.port())};
}

// Takes the notifications off the queue once per pass, as the pump does.
class CDrain : public IExternalWorker {
public:
    explicit CDrain(CClientDataModel& model) : m_model(model) {}
    void process() override {
        while (m_model.notificationQueue().takeFront()) {
        }
    }

private:
    CClientDataModel& m_model;
};

// Logging at INFO into a file, as the client does (received messages are written at DEBUG only).
class CInfoLogFile {
public:
    CInfoLogFile() : m_path(std::filesystem::temp_directory_path() / "vz-bench-datamodel.log") {
        kel::base::logging::CLoggingManager::instance().configureFromText(
            "<logging appenders=\"f\" level=\"info\"><appender name=\"f\" type=\"file\" "
            "file-name=\"" +
            m_path.string() + "\"/></logging>");
    }
    ~CInfoLogFile() {
        kel::base::logging::CLoggingManager::instance().reset();
        std::filesystem::remove(m_path);
    }

private:
    std::filesystem::path m_path;
};

// The room pushes batches of GameState and LobbyState; the model reads, decodes, announces and
// dispatches them to a counting handler.
void BM_ReceivePath(benchmark::State& state) {
    CInfoLogFile log;
    CTestRoom room;
    room.answerWith(474, mtResult);
    CClientDataModelOptions options;
    options.caCertificate = vztest::testRoomPem("tls_ca.pem");
    options.lobbyAddress = addressOf(room);
    options.timings.passSleep = std::chrono::milliseconds(1);
    CClientDataModel model(std::move(options));
    std::atomic<std::int64_t> handled{0};
    for (int type : {static_cast<int>(mtGameState), 52}) {
        model.lobbyDispatcher().addMessageHandler(
            type, [&handled](CClientDataModel&, CServerCB&, Zevaz::CMessage&) { ++handled; });
    }
    CDrain drain(model);
    model.setExternalWorker(&drain);
    while (!model.lobbyServer().isReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const int batch = static_cast<int>(state.range(0));
    std::string bytes;
    for (int i = 0; i < batch; ++i)
        bytes += CTestRoom::frame(*newMessage(i % 2 == 0 ? mtGameState : 52));
    std::int64_t target = 0;
    for (auto _ : state) {
        target += batch;
        room.pushRaw(bytes);
        while (handled.load() < target)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    model.setExternalWorker(nullptr);
}
BENCHMARK(BM_ReceivePath)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One worker pass (without its sleep) with 24 connected game-server entries that have nothing
// to do.
void BM_IdlePass24GameServers(benchmark::State& state) {
    std::vector<std::unique_ptr<CTestRoom>> rooms;
    CClientDataModelOptions options;
    options.caCertificate = vztest::testRoomPem("tls_ca.pem");
    options.timings.passSleep = std::chrono::hours(1);  // the worker parks after its first pass
    CClientDataModel model(std::move(options));
    std::vector<CServerRef> holders;
    for (int i = 0; i < 24; ++i) {
        rooms.push_back(std::make_unique<CTestRoom>());
        holders.emplace_back(model.serverManager().getOrCreateServerByAddress(
            addressOf(*rooms.back()), 0, true, false));
    }
    model.setStarted(true);
    auto pass = [&model] {
        model.pollServers();
        model.processAllMessages();
        model.lobbyDispatcher().checkRequests();
        model.gameDispatcher().checkRequests();
        model.serverManager().killIdleConnections();
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto allReady = [&holders] {
        for (const CServerRef& ref : holders) {
            if (!ref.server()->isReady())
                return false;
        }
        return true;
    };
    while (!allReady() && std::chrono::steady_clock::now() < end) {
        pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!allReady())
        state.SkipWithError("the game servers did not connect");
    for (int i = 0; i < 50; ++i) {  // greeting written, nothing left to do
        pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state)
        pass();
    holders.clear();
}
BENCHMARK(BM_IdlePass24GameServers)->Unit(benchmark::kMicrosecond);

}  // namespace
