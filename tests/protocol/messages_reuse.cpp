// Decoding into a reused message: the same values as a new message, and no heap allocation
// per message once the spares have grown.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "protocol/messages/Distiler.h"
#include "scripted_socket.h"
#include "test_messages.h"

// Counts the heap allocations of this test program; the count is read around code that runs
// on the test's own thread. Sanitizers bring allocators of their own, which a replaced
// operator new would mix with: there the counts are not taken.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VZ_NO_ALLOCATION_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VZ_NO_ALLOCATION_COUNT 1
#endif

namespace {
std::atomic<std::size_t> g_allocations{0};
#ifdef VZ_NO_ALLOCATION_COUNT
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
#endif
}  // namespace

#ifndef VZ_NO_ALLOCATION_COUNT
#if defined(__GNUC__) && !defined(__clang__)
// GCC takes free() in a replaced operator delete, inlined into library code, for a mismatch
// with the operator new it replaces.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace vztest::messagesreuse {

using namespace Zevaz;
using kel::base::CStringUtf8;

const CMessageFactory& factory() {
    static const CMessageFactory* f = [] {
        static CMessageFactory made;
        vztest::registerTestTypes(made);
        return &made;
    }();
    return *f;
}

std::string bodyOf(const CMessage& message) {
    COutStream out;
    message.write(out);
    return out.bytes();
}

// A table row and a message of lists (numbers, texts, records), each in two versions.
struct SBodies {
    std::string table[2];
    std::string lists[2];

    SBodies() {
        for (int v = 0; v < 2; ++v) {
            auto tableMessage = factory().create(nullptr, vztest::kTableType);
            vztest::fillTable(*tableMessage);
            tableMessage->stringHolder("name").set(v ? "Short" : "A somewhat longer table name");
            table[v] = bodyOf(*tableMessage);
            auto listsMessage = factory().create(nullptr, vztest::kListsType);
            // Lists of one length in both versions: a list that shrinks drops its last
            // elements, which a longer one later builds anew.
            for (int i = 0; i < 4; ++i) {
                listsMessage->vectorHolder<int, CListSpecificSerializer<int>>("ints").add(i * v);
                listsMessage->vectorHolder<CStringUtf8, CSerializer<CStringUtf8>>("texts").add(
                    v ? "text" : "a text longer than the inline room of a string");
                listsMessage->vectorHolder<vztest::CTestPoint>("points").add(
                    vztest::CTestPoint(i, v ? "p" : "a point label longer than the inline room"));
            }
            lists[v] = bodyOf(*listsMessage);
        }
    }
};

TEST(MessageReuse, ReusedMessagesDecodeLikeNewOnesWithoutAllocating) {
    const SBodies bodies;
    std::unique_ptr<CMessage> spareTable, spareLists;
    std::size_t allocations = 0;
    for (int round = 0; round < 50; ++round) {
        for (int v = 0; v < 2; ++v) {
            const std::size_t before = g_allocations.load();
            CInStream tableIn(bodies.table[v]);
            auto table = factory().restore(nullptr, tableIn, spareTable);
            CInStream listsIn(bodies.lists[v]);
            auto lists = factory().restore(nullptr, listsIn, spareLists);
            // The first round grows the spares to the largest values.
            if (round > 0)
                allocations += g_allocations.load() - before;
            EXPECT_EQ(bodyOf(*table), bodies.table[v]);
            EXPECT_EQ(bodyOf(*lists), bodies.lists[v]);
            spareTable = std::move(table);
            spareLists = std::move(lists);
        }
    }
    if (kCounting) {
        EXPECT_EQ(allocations, 0u);
    }
}

TEST(MessageReuse, FramesDecodeIntoTheSpare) {
    const SBodies bodies;
    vztest::CScriptedSocket socket;
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames; ++i) {
        const std::string& body = bodies.table[i % 2];
        const auto length = static_cast<std::uint32_t>(body.size());
        for (int b = 0; b < 4; ++b)
            socket.input.push_back(static_cast<char>(length >> (8 * b)));
        socket.input += body;
    }
    socket.recvChunk = 7;  // frames arrive in pieces
    CRawDistiler reader(factory());
    std::unique_ptr<CMessage> spare;
    int got = 0;
    std::size_t allocations = 0;
    while (!socket.exhausted()) {
        const std::size_t before = g_allocations.load();
        auto message = reader.readMessage(socket, nullptr, spare);
        // Every call once the first two frames have grown the spare and the buffer.
        if (got >= 2)
            allocations += g_allocations.load() - before;
        if (!message)
            continue;
        EXPECT_EQ(bodyOf(*message), bodies.table[got % 2]) << got;
        spare = std::move(message);
        ++got;
    }
    EXPECT_EQ(got, kFrames);
    if (kCounting) {
        EXPECT_EQ(allocations, 0u);
    }
}

TEST(MessageReuse, ABadBodyRaisesAndTheSpareReadsOnAfterwards) {
    const SBodies bodies;
    std::unique_ptr<CMessage> spare;
    CInStream first(bodies.table[0]);
    spare = factory().restore(nullptr, first);
    const std::string truncated = bodies.table[1].substr(0, bodies.table[1].size() - 3);
    CInStream bad(truncated);
    EXPECT_THROW(factory().restore(nullptr, bad, spare), EProtocolError);
    ASSERT_TRUE(spare);
    CInStream good(bodies.table[1]);
    const auto message = factory().restore(nullptr, good, spare);
    EXPECT_EQ(bodyOf(*message), bodies.table[1]);
}

}  // namespace vztest::messagesreuse
