// Encoding and decoding of messages and frame streams, and field access by name and by key.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "protocol/catalogue/Catalogue.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/catalogue/FieldKindRegistry.h"
#include "protocol/messages/Distiler.h"
#include "tests/protocol/scripted_socket.h"
#include "tests/protocol/test_messages.h"

// Counts heap allocations, so the decode benchmark can show how many one message costs.
namespace {
// Counts for the whole program, setup included, so a benchmark has to take the difference of two
// readings around its loop.
std::atomic<std::size_t> g_allocations{0};
}

// Replaces the global operator for the entire benchmark program. The standard array form forwards
// here, so arrays are counted as well.
void* operator new(std::size_t size) {
    // Benchmarks run on one thread: a plain increment, no locked instruction.
    g_allocations.store(g_allocations.load(std::memory_order_relaxed) + 1,
                        std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Memory from the operator above comes from malloc, so both forms of delete must hand it back to
// free; replacing only one side would mix two allocators.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace Zevaz;

// Built and filled on the first call, then shared by the benchmarks of the test message types.
// Callers make that first call during setup, before their timed loop.
CMessageFactory& benchFactory() {
    static CMessageFactory* factory = [] {
        static CMessageFactory f;
        vztest::registerTestTypes(f);
        return &f;
    }();
    return *factory;
}

std::unique_ptr<CMessage> tableMessage() {
    auto m = benchFactory().create(nullptr, vztest::kTableType);
    vztest::fillTable(*m);
    return m;
}

void BM_EncodeMessage(benchmark::State& state) {
    auto m = tableMessage();
    // One stream serves all passes and is cleared before each write, so the loop measures encoding
    // into a buffer that already exists, and the output does not grow from pass to pass.
    COutStream out(512);
    for (auto _ : state) {
        out.clear();
        m->write(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes/message"] = static_cast<double>(m->size());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(m->size()));
}
BENCHMARK(BM_EncodeMessage);

void BM_DecodeMessage(benchmark::State& state) {
    auto m = tableMessage();
    COutStream body;
    m->write(body);
    // Read after the message and its body are built, so their allocations stay out of the result.
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        CInStream in(body.data(), body.size());
        auto back = benchFactory().restore(nullptr, in);
        benchmark::DoNotOptimize(back.get());
    }
    // Taken before the counters are filled, since inserting into that map allocates too. With
    // 12000 allocations over 1000 iterations the counter shows 12.
    const std::size_t allocations = g_allocations.load() - before;
    state.counters["bytes/message"] = static_cast<double>(body.size());
    state.counters["allocs/message"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["fields/message"] = static_cast<double>(m->holderCount());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_DecodeMessage);

// The same body read again and again into the one message of its type.
void BM_DecodeMessageReused(benchmark::State& state) {
    auto m = tableMessage();
    COutStream body;
    m->write(body);
    // Null on the first pass, so that pass has no earlier message to offer; from the second on,
    // restore is given the message decoded just before. Comparing allocs/message with
    // BM_DecodeMessage shows what the reuse saves.
    std::unique_ptr<CMessage> spare;
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        CInStream in(body.data(), body.size());
        auto back = benchFactory().restore(nullptr, in, spare);
        benchmark::DoNotOptimize(back.get());
        // Handing the message back closes the cycle. Without this line spare would stay null and
        // every pass would decode as in BM_DecodeMessage.
        spare = std::move(back);
    }
    const std::size_t allocations = g_allocations.load() - before;
    state.counters["bytes/message"] = static_cast<double>(body.size());
    state.counters["allocs/message"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_DecodeMessageReused);

// Bodies of the table message with values and lengths varied at random (texts of 8 to 120
// bytes, 0 to 8 options), one after the other: too many to stay in the caches or to let
// branch prediction learn them.
struct SBodyPool {
    // Body i occupies the bytes from starts[i] up to, but not including, starts[i + 1].
    std::string bytes;
    std::vector<std::size_t> starts;  // one more than the bodies: the end
};

// Filled once, on the first call, from a fixed seed, so each run decodes the same sequence of
// bodies. Callers must fetch it before their timed loop, because building it encodes 262144
// messages.
const SBodyPool& bodyPool() {
    static const SBodyPool pool = [] {
        constexpr std::size_t kBodies = std::size_t{1} << 18;
        SBodyPool made;
        std::mt19937_64 rng(20261213u);
        auto m = tableMessage();
        auto text = [&](std::size_t length) {
            std::string t(length, 'x');
            for (char& c : t)
                c = static_cast<char>('a' + rng() % 26);
            return t;
        };
        COutStream body;
        for (std::size_t i = 0; i < kBodies; ++i) {
            m->uintHolder("tableId").set(static_cast<unsigned>(rng()));
            // Names come out at 8 to 39 bytes (8 plus 0 to 31), descriptions below at 40 to 120
            // (40 plus 0 to 80).
            m->stringHolder("name").set(text(8 + rng() % 32).c_str());
            m->fundsHolder("averagePot").set(static_cast<long long>(rng() % 100000000));
            m->stringHolder("description").set(text(40 + rng() % 81).c_str());
            auto& options = m->vectorHolder<int, CListSpecificSerializer<int>>("options");
            // One message is refilled for all bodies, so the options of the previous body have to
            // go first; otherwise the lists would grow with every body instead of staying at 0 to
            // 8 entries.
            options.m_value.clear();
            for (std::uint64_t n = rng() % 9; n > 0; --n)
                options.add(static_cast<int>(rng() % 1000));
            body.clear();
            m->write(body);
            made.starts.push_back(made.bytes.size());
            made.bytes.append(reinterpret_cast<const char*>(body.data()), body.size());
        }
        // The closing entry lets the last body's size be computed like the others, as starts[i +
        // 1] - starts[i].
        made.starts.push_back(made.bytes.size());
        return made;
    }();
    return pool;
}

// The pool's bodies in turn, each into the one message of its type.
void BM_DecodeMessagePoolReused(benchmark::State& state) {
    const SBodyPool& pool = bodyPool();
    const std::size_t bodies = pool.starts.size() - 1;
    std::unique_ptr<CMessage> spare;
    std::size_t i = 0;
    std::int64_t bytes = 0;
    // The pool already exists here, so its many allocations are not counted.
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        const std::size_t size = pool.starts[i + 1] - pool.starts[i];
        CInStream in(reinterpret_cast<const std::uint8_t*>(pool.bytes.data() + pool.starts[i]),
                     size);
        auto back = benchFactory().restore(nullptr, in, spare);
        benchmark::DoNotOptimize(back.get());
        spare = std::move(back);
        // Bodies differ in length, so the bytes are summed pass by pass rather than multiplied
        // from one size.
        bytes += static_cast<std::int64_t>(size);
        // Wraps to the first body after the last, so i + 1 stays a valid index into starts.
        i = i + 1 == bodies ? 0 : i + 1;
    }
    const std::size_t allocations = g_allocations.load() - before;
    state.counters["allocs/message"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DecodeMessagePoolReused);

// 1000 frames written through the framing and read back through it, in chunks of 16 KiB.
void BM_FrameStream(benchmark::State& state) {
    constexpr int kMessages = 1000;
    auto m = tableMessage();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Socket, writer and reader are made anew in each pass, so no buffered data carries over;
        // their construction is part of the time.
        vztest::CScriptedSocket socket;
        socket.recvChunk = 16384;
        CRawDistiler writer(benchFactory());
        for (int i = 0; i < kMessages; ++i)
            writer.writeMessage(socket, *m);
        // What the writer sent becomes what the reader receives, without copying the bytes.
        socket.input.swap(socket.sent);
        CRawDistiler reader(benchFactory());
        int got = 0;
        // An exhausted socket does not end the loop by itself, because the reader may still hold
        // frames it has taken in but not returned. A null result only stops the loop once the
        // socket is exhausted too; before that it means trying again.
        while (!socket.exhausted() || got < kMessages) {
            if (auto back = reader.readMessage(socket, nullptr))
                ++got;
            else if (socket.exhausted())
                break;
        }
        // Too few and too many messages both count as failure, since the loop also goes on past
        // 1000 while input remains.
        if (got != kMessages)
            state.SkipWithError("frames lost");
        bytes += static_cast<std::int64_t>(socket.input.size());
    }
    // An item is one message, so a pass counts as 1000 and each message covers both writing and
    // reading.
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_FrameStream)->Unit(benchmark::kMicrosecond);

// The names are looked up anew in every pass, which is the cost measured here. The text adds only
// its byte size, so no text is copied, and the sum keeps the reads from being optimized away.
void BM_FieldAccessByName(benchmark::State& state) {
    auto m = tableMessage();
    for (auto _ : state) {
        unsigned sum = m->uintHolder("srcMsgId").m_value;
        sum += m->uintHolder("handsPerHour").m_value;
        sum += static_cast<unsigned>(m->fundsHolder("bigBlind").m_value);
        sum += static_cast<unsigned>(m->stringHolder("description").m_value.byteSize());
        benchmark::DoNotOptimize(sum);
    }
    // Four fields are read per pass, so the rate is in fields, not passes.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_FieldAccessByName);

// A catalogue message, reached by name and by its generated keys: the same four fields.
std::unique_ptr<CMessage> sitDownMessage() {
    static CMessageFactory* factory = [] {
        catalogue::CFieldKindRegistry kinds;
        kinds.addBuiltInKinds();
        static CMessageFactory f;
        catalogue::registerCatalogue(f, kinds, catalogue::EMissingKinds::Skip);
        return &f;
    }();
    // The type id comes from one of the message's own keys, so the created message and the keys
    // used below belong to the same type.
    auto m = factory->create(nullptr, keys::SitDown::tableId.typeId);
    m->set(keys::SitDown::tableId, 4711u);
    m->set(keys::SitDown::cash, 250000LL);
    m->set(keys::SitDown::password, "table password");
    m->set(keys::SitDown::paymentClubId, 12u);
    return m;
}

void BM_CatalogueFieldAccessByName(benchmark::State& state) {
    auto m = sitDownMessage();
    for (auto _ : state) {
        unsigned sum = m->uintHolder("tableId").m_value;
        sum += m->uintHolder("paymentClubId").m_value;
        sum += static_cast<unsigned>(m->fundsHolder("cash").m_value);
        sum += static_cast<unsigned>(m->stringHolder("password").m_value.byteSize());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CatalogueFieldAccessByName);

// Reads the same fields in the same order as BM_CatalogueFieldAccessByName, on an equally filled
// message, so the difference between the two is the way a field is reached.
void BM_CatalogueFieldAccessByKey(benchmark::State& state) {
    auto m = sitDownMessage();
    for (auto _ : state) {
        unsigned sum = m->get(keys::SitDown::tableId);
        sum += m->get(keys::SitDown::paymentClubId);
        sum += static_cast<unsigned>(m->get(keys::SitDown::cash));
        sum += static_cast<unsigned>(m->get(keys::SitDown::password).byteSize());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CatalogueFieldAccessByKey);

}  // namespace
