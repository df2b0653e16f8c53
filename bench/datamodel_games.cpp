// Game states from the wire into the games store, what a stored hand costs in memory, and
// what a window pays to step through a long hand.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/logging/Logger.h"
#include "base/logging/LoggingManager.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/NotificationQueue.h"
#include "datamodel/model/Protocol.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/catalogue/FieldKeys.h"
#include "tests/support/testroom/TestRoom.h"

namespace {

using namespace Zevaz::cdm;
using vztest::CTestRoom;
using Zevaz::CAnimationEvent;
using Zevaz::CClientGameState;

constexpr std::uint32_t kSeats = 6;
constexpr std::uint32_t kTables = 24;
constexpr std::uint32_t kStatesPerHand = 9;

// Counts the game updates once per worker pass, as the pump takes the queue.
class CCountingDrain : public IExternalWorker {
public:
    explicit CCountingDrain(CClientDataModel& model) : m_model(model) {}
    void process() override {
        while (auto n = m_model.notificationQueue().takeFront()) {
            if (n->kind() == ntGameUpdated)
                ++updates;
        }
    }
    std::atomic<std::int64_t> updates{0};

private:
    CClientDataModel& m_model;
};

// Every logger into a file at INFO, as the client runs (or at WARN, to see the rest).
class CInfoLogFile {
public:
    explicit CInfoLogFile(bool info = true)
        : m_path(std::filesystem::temp_directory_path() / "vz-bench-games.log") {
        kel::base::logging::CLoggingManager::instance().configureFromText(
            std::string("<logging appenders=\"f\" level=\"") + (info ? "info" : "warn") +
            "\"><appender name=\"f\" type=\"file\" file-name=\"" + m_path.string() +
            "\"/></logging>");
    }
    ~CInfoLogFile() {
        kel::base::logging::CLoggingManager::instance().reset();
        std::filesystem::remove(m_path);
    }

private:
    std::filesystem::path m_path;
};

CAnimationEvent ev(std::int32_t type, std::uint32_t seat, std::int64_t funds = 0) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.funds = funds;
    return e;
}

// State k of a hand at a table: the deal, betting rounds, showdown and results.
CClientGameState handState(std::uint32_t table, std::uint32_t game, std::uint32_t k) {
    CClientGameState s(kSeats);
    s.tableId = table;
    s.gameId = game;
    s.tableState = k < 6 ? 1 : (k == 6 ? 2 : 3);
    s.roundN = k < 2 ? 0 : std::min<std::uint32_t>(k - 1, 3);
    s.dealerIdx = game % kSeats;
    s.activeIdx = k % kSeats;
    s.clientIdx = 0;
    s.availableActions = {3, 4, 5};
    s.desk.m_pot = 10 * k;
    for (std::uint32_t i = 0; i < kSeats; ++i) {
        Zevaz::CClientSeat& seat = s.seats[i];
        seat.id = 1000 + i;
        seat.nk = "player";
        seat.flags = Zevaz::seat_flags::kDealt | Zevaz::seat_flags::kChanged;
        seat.stack = 10000;
        seat.bet = k;
        seat.cards.append(
            {static_cast<Zevaz::CardCode>(2 * i + 1), static_cast<Zevaz::CardCode>(2 * i + 2)});
    }
    return s;
}

// The same state as a server sends it: after the first state of the hand only the seat that
// acts comes in full, the others as unchanged since the previous state.
CClientGameState handStateActingSeat(std::uint32_t table, std::uint32_t game, std::uint32_t k) {
    CClientGameState s = handState(table, game, k);
    if (k == 0)
        return s;
    for (std::uint32_t i = 0; i < kSeats; ++i) {
        if (i == k % kSeats)
            continue;
        Zevaz::CClientSeat unchanged;
        unchanged.setUnchanged(true);
        unchanged.id = 1;
        s.seats[i] = unchanged;
    }
    return s;
}

std::vector<CAnimationEvent> handEvents(std::uint32_t k) {
    if (k == 0) {
        std::vector<CAnimationEvent> deal = {ev(Zevaz::anim::kChangeDealer, 0),
                                             ev(Zevaz::anim::kChangeBet, 1, 5),
                                             ev(Zevaz::anim::kChangeBet, 2, 10)};
        for (std::uint32_t seat = 0; seat < 2 * kSeats; ++seat)
            deal.push_back(ev(Zevaz::anim::kCardToPlayer, seat % kSeats));
        return deal;
    }
    return {ev(Zevaz::anim::kPlayerAction, k % kSeats, 20),
            ev(Zevaz::anim::kChangeBet, k % kSeats, 20),
            ev(Zevaz::anim::kChangeActive, (k + 1) % kSeats)};
}

// A game server pushes hands at 24 tables; the model reads, logs at INFO, dispatches to the
// GameState handler and appends into the games store.
void BM_GameStatesIntoTheStore(benchmark::State& state) {
    CInfoLogFile log;
    CTestRoom room;
    CClientDataModelOptions options;
    options.caCertificate = vztest::testRoomPem("tls_ca.pem");
    options.timings.passSleep = std::chrono::milliseconds(1);
    CClientDataModel model(std::move(options));
    CCountingDrain drain(model);
    model.setExternalWorker(&drain);
    CServerRef server(model.serverManager().getOrCreateServerByAddress(
        {"127.0.0.1", static_cast<std::uint32_t>(room.port())}, 0, true, false));
    while (!server.server()->isReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::uint32_t nextGame = 1;
    std::int64_t target = 0;
    // The frames of the next hands, one after the other.
    auto nextHands = [&](int hands) {
        std::string bytes;
        for (int h = 0; h < hands; ++h, ++nextGame) {
            for (std::uint32_t k = 0; k < kStatesPerHand; ++k) {
                auto message = CTestRoom::make(Zevaz::keys::GameState::gameState.typeId);
                message->set(Zevaz::keys::GameState::gameState,
                             handState(1 + nextGame % kTables, nextGame, k));
                for (const CAnimationEvent& e : handEvents(k))
                    message->holder(Zevaz::keys::GameState::events).add(e);
                bytes += CTestRoom::frame(*message);
            }
        }
        target += static_cast<std::int64_t>(hands) * kStatesPerHand;
        return bytes;
    };
    auto waitForTarget = [&] {
        while (drain.updates.load() < target)
            std::this_thread::yield();
    };
    // A long session: the store already holds as many games as it keeps (range 1).
    for (std::int64_t h = 0; h < state.range(1); h += 240) {
        room.pushRaw(nextHands(240));
        waitForTarget();
    }

    const int hands = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string bytes = nextHands(hands);
        state.ResumeTiming();
        room.pushRaw(bytes);
        waitForTarget();
    }
    state.SetItemsProcessed(state.iterations() * hands * kStatesPerHand);
    state.counters["games_kept"] = static_cast<double>(model.gamesStore().recordCount());
    model.setExternalWorker(nullptr);
}
// Arguments: hands per iteration, hands stored before (0: a store that grows as it is timed;
// 2400: full, 100 games at each of the 24 tables, as in a long session).
BENCHMARK(BM_GameStatesIntoTheStore)
    ->Args({240, 0})
    ->Args({240, 2400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same road without the sockets: each state decoded from its bytes, logged as the
// connection logs what it receives (at DEBUG, so at INFO only the level is tested), and
// dispatched to the GameState handler, which updates the tables store and appends into the
// games store.
void BM_GameStateHandling(benchmark::State& state) {
    CInfoLogFile log(state.range(1) != 0);
    kel::base::logging::CLogger received("CDM.Connection");
    CClientDataModelOptions options;
    CClientDataModel model(std::move(options));
    CCountingDrain drain(model);
    model.setExternalWorker(&drain);
    const int hands = static_cast<int>(state.range(0));
    std::vector<std::string> bodies;
    for (int h = 0; h < hands; ++h) {
        for (std::uint32_t k = 0; k < kStatesPerHand; ++k) {
            auto message = CTestRoom::make(Zevaz::keys::GameState::gameState.typeId);
            message->set(Zevaz::keys::GameState::gameState, handState(1 + h % kTables, 0, k));
            for (const CAnimationEvent& e : handEvents(k))
                message->holder(Zevaz::keys::GameState::events).add(e);
            Zevaz::COutStream body;
            message->write(body);
            bodies.push_back(body.bytes());
        }
    }
    std::uint32_t nextGame = 1;
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Zevaz::CInStream in(bodies[i]);
            std::unique_ptr<Zevaz::CMessage> message = protocolFactory().restore({}, in);
            // Each hand a new game, as at a busy table.
            auto& gameState = message->holder(Zevaz::keys::GameState::gameState).m_value;
            gameState.gameId = nextGame + static_cast<std::uint32_t>(i / kStatesPerHand);
            KEL_LOG_DEBUG(received, "RECEIVED from 127.0.0.1:1 ", message->toString(), " sid=1");
            model.gameDispatcher().dispatch(model.lobbyServer(), *message);
        }
        nextGame += static_cast<std::uint32_t>(hands);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bodies.size()));
    model.setExternalWorker(nullptr);
}
// Second argument: 1 logs at INFO, 0 at WARN.
BENCHMARK(BM_GameStateHandling)
    ->Args({240, 1})
    ->Args({240, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Heap bytes per stored hand of 9 states at a 6-seat table, with its opening entries and
// merged events. Argument: 0 every seat changes in every state, 1 only the seat that acts
// (the others sent as unchanged).
void BM_MemoryPerStoredHand(benchmark::State& state) {
    constexpr std::uint32_t kHands = 2000;  // 20 tables of 100 kept games
    // Each state in its wire form, read anew before it is stored as the handler reads it: the
    // store holds nothing it shares with the benchmark's own copies.
    std::vector<std::vector<std::pair<std::string, std::vector<CAnimationEvent>>>> hands;
    for (std::uint32_t g = 1; g <= kHands; ++g) {
        hands.emplace_back();
        for (std::uint32_t k = 0; k < kStatesPerHand; ++k) {
            Zevaz::COutStream bytes;
            (state.range(0) == 0 ? handState(1 + g % 20, g, k)
                                 : handStateActingSeat(1 + g % 20, g, k))
                .write(bytes);
            hands.back().emplace_back(bytes.bytes(), handEvents(k));
        }
    }
    double perHand = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto store = std::make_unique<Zevaz::CGamesStore>(nullptr);
        for (const auto& hand : hands) {
            for (const auto& [bytes, events] : hand) {
                CClientGameState received;
                Zevaz::CInStream in(bytes);
                received.read(in);
                store->appendGameState(events, received);
            }
        }
        const std::size_t after = mallinfo2().uordblks;
        perHand = static_cast<double>(after - before) / kHands;
        benchmark::DoNotOptimize(store->recordCount());
    }
    state.counters["bytes_per_hand"] = perHand;
}
BENCHMARK(BM_MemoryPerStoredHand)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A hand stored as one long entry, as a replay brings it: the state before, then a state with
// events bets and moves of the turn, in the order a table plays them.
void storeLongEntry(Zevaz::CGamesStore& store, std::uint32_t game, std::int64_t events) {
    kel::base::system::CCriticalSectionLock guard(store.lock());
    Zevaz::CGameRecord& record = store.findOrCreateGameRecord(game);
    CClientGameState start = handState(1, game, 2);
    for (Zevaz::CClientSeat& seat : start.seats)
        seat.stack = 1000000;
    record.steps.push_back(
        std::make_unique<Zevaz::CGameHistoryEntry>(std::make_shared<CClientGameState>(start)));
    auto entry = std::make_unique<Zevaz::CGameHistoryEntry>(
        std::make_shared<CClientGameState>(handState(1, game, 5)));
    for (std::int64_t k = 0; k < events; ++k) {
        const auto seat = static_cast<std::uint32_t>((k / 2) % kSeats);
        entry->events.push_back(k % 2 == 0 ? ev(Zevaz::anim::kChangeActive, seat)
                                           : ev(Zevaz::anim::kChangeBet, seat, 10));
    }
    record.steps.push_back(std::move(entry));
}

// A window steps through every event of a hand of range(0) events in one entry, forward
// (range(1) 0) or back from its end (1), as the table's replay does on the GUI thread.
void BM_HistoryStepsThroughALongEntry(benchmark::State& state) {
    Zevaz::CGamesStore store(nullptr);
    CNotificationQueue queue(0);
    const bool option = false;
    CHistoryWalker walker(store, queue, &option);
    const std::int64_t events = state.range(0);
    const bool back = state.range(1) != 0;
    storeLongEntry(store, 7, events);
    for (auto _ : state) {
        CHistoryCursor cursor = back ? makeHistoryCursorAtState(store, 7, 1) : makeHistoryCursor(7);
        cursor.notify = false;
        CHistoryStep step;
        if (!back)
            walker.next(cursor, step, false);  // the entry before: its stored state
        std::int64_t played = 0;
        for (std::int64_t k = 0; k < events; ++k) {
            if (back)
                walker.previous(cursor, step, false);
            else
                walker.next(cursor, step, false);
            played += step.event.type == Zevaz::anim::kChangeBet;
        }
        if (played != events / 2)
            state.SkipWithError("the steps did not play the entry's events");
        benchmark::DoNotOptimize(played);
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.SetComplexityN(events);
}
BENCHMARK(BM_HistoryStepsThroughALongEntry)
    ->ArgsProduct({{64, 256, 1024, 4096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
