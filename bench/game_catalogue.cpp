// The message catalogue in use: building it, creating messages by type id, and reading a
// recorded stream of lobby traffic through the framing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/CatalogueGameKinds.h"
#include "game/catalogue/ProtocolSetup.h"
#include "game/chat/ChatRecords.h"
#include "protocol/catalogue/Catalogue.h"
#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/messages/Distiler.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "tests/protocol/scripted_socket.h"

namespace {

using namespace Zevaz;
using kel::base::CStringUtf8;

// Setup runs before the shared factory is handed out. The benchmarks call this ahead of their
// timed loops, so its cost stays out of their figures.
const CMessageFactory& catalogueFactory() {
    setUpProtocol();
    return CMessageFactory::instance();
}

void BM_RegisterCatalogue(benchmark::State& state) {
    // The field kinds are prepared once and shared by all passes. Each pass then fills a new,
    // empty factory, and its destruction is part of the measured time.
    catalogue::CFieldKindRegistry kinds;
    kinds.addBuiltInKinds();
    addGameFieldKinds(kinds);
    for (auto _ : state) {
        CMessageFactory factory;
        catalogue::registerCatalogue(factory, kinds);
        benchmark::DoNotOptimize(factory.typeCount());
    }
    // One item is one row of the type table, so the rate reads as types registered per second.
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(catalogue::typeRows().size()));
}
BENCHMARK(BM_RegisterCatalogue)->Unit(benchmark::kMicrosecond);

// Every type of the catalogue in turn.
void BM_CreateById(benchmark::State& state) {
    const CMessageFactory& factory = catalogueFactory();
    // Ids are gathered up front so that the loop pays for an index step and a create, not for
    // walking the table. The loop reads ids[0] without a check, so the table must have at least
    // one row.
    std::vector<int> ids;
    for (const catalogue::STypeRow& type : catalogue::typeRows())
        ids.push_back(type.id);
    std::size_t next = 0;
    for (auto _ : state) {
        auto message = factory.create(nullptr, ids[next]);
        benchmark::DoNotOptimize(message.get());
        // Wraps to the first id after the last: with three ids the order is 0, 1, 2, 0. A compare
        // avoids a division in a loop this short.
        next = next + 1 == ids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateById);

// One small request, as the client sends most.
void BM_CreateLogin(benchmark::State& state) {
    const CMessageFactory& factory = catalogueFactory();
    for (auto _ : state) {
        auto message = factory.create(nullptr, 4);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateLogin);

// Appends count default-constructed records to the list field of that name. T has to be the record
// type that the field holds, since the holder is fetched by both.
template <class T>
void addRecords(CMessage& message, const char* field, int count) {
    auto& list = message.vectorHolder<T>(field);
    for (int i = 0; i < count; ++i)
        list.add(T{});
}

// What a lobby connection receives in a busy minute, as frames: mostly table-state updates and
// chat, some lists and tournament updates, the odd account or lobby-state message.
std::string lobbyTraffic(std::size_t& messages) {
    const CMessageFactory& factory = catalogueFactory();
    vztest::CScriptedSocket socket;
    CRawDistiler writer(factory);
    // The caller's count starts from zero here and grows with each frame written, so it matches
    // the returned bytes and can serve as the expected number when they are read back.
    messages = 0;
    // Takes ownership, so each message is released once its frame has been written to the socket.
    // Fields must therefore be set before the call.
    auto send = [&](std::unique_ptr<CMessage> message) {
        writer.writeMessage(socket, *message);
        ++messages;
    };
    // A round writes 10 + 4 + 3 = 17 frames, and four of the rounds add 5 more, which gives 20 *
    // 17 + 4 * 5 = 360 messages in the stream.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) {
            auto update = factory.create(nullptr, 69);  // UpdateTablesStates
            addRecords<CTableInfoState>(*update, "tablesStates", 12);
            send(std::move(update));
        }
        for (int i = 0; i < 4; ++i) {
            auto chat = factory.create(nullptr, 0);  // Chat
            chat->uintHolder("tableId").set(1000u + static_cast<unsigned>(i));
            addRecords<CChatMessageInfo>(*chat, "chatMessage", 1);
            send(std::move(chat));
        }
        auto tournament = factory.create(nullptr, 66);  // UpdateActiveTournament
        send(std::move(tournament));
        auto ping = factory.create(nullptr, 8);
        send(std::move(ping));
        auto result = factory.create(nullptr, 1);
        result->uintHolder("srcMsgId").set(static_cast<unsigned>(round));
        result->stringHolder("text").set(CStringUtf8("ok"));
        send(std::move(result));
        // True for rounds 0, 5, 10 and 15, so the large lists are spread through the stream
        // instead of standing together at one end.
        if (round % 5 == 0) {
            auto tables = factory.create(nullptr, 24);  // TablesList
            addRecords<CTableInfo>(*tables, "tables", 60);
            send(std::move(tables));
            auto tournaments = factory.create(nullptr, 54);  // TournamentsList
            addRecords<CTournamentInfo>(*tournaments, "tournaments", 40);
            send(std::move(tournaments));
            auto players = factory.create(nullptr, 28);  // TournamentPlayers
            addRecords<CPlayerInTournamentInfo>(*players, "players", 50);
            send(std::move(players));
            auto lobby = factory.create(nullptr, 52);  // LobbyState
            send(std::move(lobby));
            auto details = factory.create(nullptr, 51);  // UserDetails
            details->stringHolder("nickName").set(CStringUtf8("player"));
            send(std::move(details));
        }
    }
    return socket.sent;
}

void BM_DecodeLobbyMix(benchmark::State& state) {
    const CMessageFactory& factory = catalogueFactory();
    std::size_t messages = 0;
    // Encoded once before timing. The passes replay the same bytes, so only reading is measured.
    const std::string traffic = lobbyTraffic(messages);
    for (auto _ : state) {
        // Socket and reader are new in each pass: the input starts from its first byte and no
        // reader state carries over from the pass before. The copy of the traffic string is inside
        // the timed part.
        vztest::CScriptedSocket socket;
        socket.input = traffic;
        socket.recvChunk = 16384;
        CRawDistiler reader(factory);
        std::size_t got = 0;
        for (;;) {
            // An empty result alone does not end the loop, as the reader may need another call to
            // complete a frame. The socket is asked only when no message came out, so frames the
            // reader can still deliver are counted before the loop stops.
            if (auto message = reader.readMessage(socket, nullptr)) {
                benchmark::DoNotOptimize(message.get());
                ++got;
            } else if (socket.exhausted()) {
                break;
            }
        }
        // Guards the figures: a pass that decoded fewer or more messages than were written would
        // otherwise be reported as a valid speed.
        if (got != messages)
            state.SkipWithError("frames lost");
    }
    state.counters["messages/stream"] = static_cast<double>(messages);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(messages));
    // Bytes are counted beside messages because frame sizes differ widely here, from a ping to a
    // list of 60 tables.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(traffic.size()));
}
BENCHMARK(BM_DecodeLobbyMix)->Unit(benchmark::kMicrosecond);

}  // namespace
