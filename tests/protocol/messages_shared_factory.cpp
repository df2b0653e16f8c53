#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "protocol/messages/MessageFactory.h"
#include "protocol_test_util.h"

using namespace Zevaz;
using vztest::logicErrorOf;

namespace {

// This program has no protocol set-up (that lives in the game library), so the shared factory
// starts unavailable here. One test, as the steps depend on each other.
TEST(SharedMessageFactory, RefusesUseBeforeSetUpAndChangesAfterIt) {
    const std::string refused =
        "ERROR: message factory used before the protocol set-up (setUpProtocol)";
    EXPECT_EQ(logicErrorOf([] { CMessageFactory::instance(); }), refused);

    // A set-up that fails leaves nothing behind, and a later one may run.
    EXPECT_THROW(CMessageFactory::setUpShared([](CMessageFactory& factory) {
                     factory.addType(std::make_unique<CMessageDescriptor>(8, "Ping"));
                     throw std::runtime_error("kind missing");
                 }),
                 std::runtime_error);
    EXPECT_EQ(logicErrorOf([] { CMessageFactory::instance(); }), refused);

    // Several threads race to set up: one fill runs, all see the same factory afterwards.
    int fills = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&fills] {
            CMessageFactory::setUpShared([&fills](CMessageFactory& factory) {
                ++fills;
                factory.addType(std::make_unique<CMessageDescriptor>(5, "Logout"));
            });
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(fills, 1);
    ASSERT_EQ(logicErrorOf([] { CMessageFactory::instance(); }), "(no error)");
    const CMessageFactory& shared = CMessageFactory::instance();
    EXPECT_EQ(shared.typeCount(), 1u);
    EXPECT_EQ(shared.findType(8), nullptr);

    // After it nothing changes: a further set-up is ignored and the factory is reachable only
    // read-only (addType and clear do not compile on it), though it still makes messages.
    CMessageFactory::setUpShared([](CMessageFactory& factory) { factory.clear(); });
    EXPECT_EQ(shared.typeCount(), 1u);
    static_assert(std::is_same_v<decltype(CMessageFactory::instance()), const CMessageFactory&>);
    auto m = shared.create(nullptr, 5);
    EXPECT_EQ(m->typeId(), 5);
    EXPECT_NE(m->id(), 0u);
}

}  // namespace
