#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/net/Crc32.h"
#include "base/net/NetBuffer.h"
#include "base/net/NetUtils.h"
#include "base/text/Exceptions.h"

using kel::base::CStringUtf8;
using kel::base::net::CBigBuffersPool;
using kel::base::net::CCrc32;
using kel::base::net::CNetBuffer;
using kel::base::net::CNetUtils;
using kel::base::net::ENetException;

namespace {

void fill(CNetBuffer& buffer, std::uint32_t count, std::uint8_t seed) {
    for (std::uint32_t i = 0; i < count; ++i)
        buffer.writePtr()[i] = static_cast<std::uint8_t>(seed + i);
    buffer.advanceWrite(count);
}

bool holds(CNetBuffer& buffer, std::uint32_t count, std::uint8_t seed) {
    if (buffer.unread() != count)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (buffer.readPtr()[i] != static_cast<std::uint8_t>(seed + i))
            return false;
    }
    return true;
}

}  // namespace

TEST(BigBuffersPool, ReusesBlocksAndCountsThem) {
    auto& pool = CBigBuffersPool::instance();
    EXPECT_EQ(pool.name(), "CBigBuffersPool");
    pool.clear();
    const auto before = pool.statistics();
    ASSERT_EQ(before.allocated, 0);

    std::uint8_t* block = pool.acquire();
    EXPECT_EQ(pool.statistics().allocated, 1);
    EXPECT_EQ(pool.statistics().inUse, before.inUse + 1);
    block[CBigBuffersPool::kBlockSize - 1] = 1;  // the whole block is usable
    pool.release(block);
    EXPECT_EQ(pool.statistics().inUse, before.inUse);
    EXPECT_EQ(pool.acquire(), block);  // handed out again without allocating
    EXPECT_EQ(pool.statistics().allocated, 1);
    pool.release(block);

    pool.init();
    EXPECT_EQ(pool.statistics().allocated, CBigBuffersPool::kPreparedBlocks);
    EXPECT_EQ(pool.statistics().inUse, before.inUse);
    pool.shutdown();
    EXPECT_EQ(pool.statistics().allocated, 0);
}

// The buffer's limits: overflow and underflow empty it before raising, and a block is only
// given up when the unread bytes fit the inline area.
TEST(NetBuffer, LimitsAndBlockSwitching) {
    auto& pool = CBigBuffersPool::instance();
    const auto inUse = pool.statistics().inUse;

    struct Case {
        const char* name;
        std::function<void(CNetBuffer&)> act;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"write past the inline area", [](CNetBuffer& b) { b.advanceWrite(5121); },
         "Memory buffer overflow"},
        {"write past it in two steps",
         [](CNetBuffer& b) {
             b.advanceWrite(5000);
             b.advanceWrite(121);
         },
         "Memory buffer overflow"},
        {"write count that would wrap",
         [](CNetBuffer& b) {
             b.advanceWrite(10);
             b.advanceWrite(0xFFFFFFFFu);
         },
         "Memory buffer overflow"},
        {"write past a block",
         [](CNetBuffer& b) {
             b.makeRoom();
             b.advanceWrite(CBigBuffersPool::kBlockSize + 1);
         },
         "Memory buffer overflow"},
        {"read past the written bytes",
         [](CNetBuffer& b) {
             b.advanceWrite(10);
             b.advanceRead(11);
         },
         "Memory buffer underflow"},
        {"read past them on a block",
         [](CNetBuffer& b) {
             b.makeRoom();
             b.advanceWrite(6000);
             b.advanceRead(6001);
         },
         "Memory buffer underflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNetBuffer buffer;
        try {
            c.act(buffer);
            ADD_FAILURE() << "no exception";
        } catch (const ENetException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(buffer.unread(), 0u);
        EXPECT_EQ(buffer.writePosition(), 0u);
        EXPECT_FALSE(buffer.isOnBlock());
        EXPECT_EQ(buffer.capacity(), CNetBuffer::kInlineSize);
        EXPECT_EQ(pool.statistics().inUse, inUse);
    }

    {
        CNetBuffer buffer;
        fill(buffer, 100, 7);
        buffer.advanceRead(40);
        buffer.makeRoom();  // to a block, unread bytes moved to its start
        EXPECT_TRUE(buffer.isOnBlock());
        EXPECT_EQ(buffer.capacity(), CBigBuffersPool::kBlockSize);
        EXPECT_EQ(buffer.readPosition(), 0u);
        EXPECT_TRUE(holds(buffer, 60, 7 + 40));
        EXPECT_EQ(pool.statistics().inUse, inUse + 1);

        buffer.reset();
        EXPECT_FALSE(buffer.isOnBlock());
        EXPECT_EQ(buffer.capacity(), CNetBuffer::kInlineSize);
        EXPECT_EQ(buffer.unread(), 0u);
        EXPECT_EQ(pool.statistics().inUse, inUse);
    }
}

TEST(NetBuffer, ShrinkAndCompactKeepTheUnreadBytes) {
    auto& pool = CBigBuffersPool::instance();
    const auto inUse = pool.statistics().inUse;
    {
        CNetBuffer buffer;
        EXPECT_EQ(buffer.shrink(), 0u);  // inline: nothing to do
        buffer.makeRoom();
        fill(buffer, 5121 + 10, 1);
        buffer.advanceRead(10);
        try {
            buffer.shrink();
            ADD_FAILURE() << "shrunk";
        } catch (const ENetException& e) {
            EXPECT_STREQ(e.what(), "Cannot free Big Buffer. Data Too Long 5121");
        }
        EXPECT_TRUE(buffer.isOnBlock());
        EXPECT_TRUE(holds(buffer, 5121, 11));

        buffer.advanceRead(1);
        EXPECT_EQ(buffer.shrink(), 5120u);
        EXPECT_FALSE(buffer.isOnBlock());
        EXPECT_TRUE(holds(buffer, 5120, 12));
        EXPECT_EQ(pool.statistics().inUse, inUse);
    }

    struct Case {
        std::uint32_t unread;
        bool staysOnBlock;
    };
    for (const Case c : {Case{1024, false}, Case{1025, true}}) {
        SCOPED_TRACE(c.unread);
        CNetBuffer buffer;
        buffer.makeRoom();
        fill(buffer, c.unread + 300, 5);
        buffer.advanceRead(300);
        buffer.compact();
        EXPECT_EQ(buffer.isOnBlock(), c.staysOnBlock);
        EXPECT_EQ(buffer.readPosition(), 0u);
        EXPECT_TRUE(holds(buffer, c.unread, static_cast<std::uint8_t>(5 + 300)));
    }
    EXPECT_EQ(pool.statistics().inUse, inUse);  // destroyed buffers gave their blocks back
}

TEST(Crc32, MatchesTheStandardAndTheTextHash) {
    struct Case {
        const char* text;
        std::uint32_t crc;
    };
    for (const Case c : {Case{"", 0}, Case{"abc", 0x352441C2}, Case{"123456789", 0xCBF43926},
                         Case{"The quick brown fox jumps over the lazy dog", 0x414FA339}}) {
        SCOPED_TRACE(c.text);
        const std::size_t size = std::strlen(c.text);
        CCrc32 whole;
        EXPECT_EQ(whole.update(c.text, size), c.crc);
        EXPECT_EQ(whole.value(), c.crc);
        CCrc32 pieces;
        for (std::size_t i = 0; i < size; ++i)
            pieces.update(c.text + i, 1);
        EXPECT_EQ(pieces.update(c.text, 0), c.crc);
        EXPECT_EQ(CStringUtf8(c.text).hash(), c.crc);
    }
}

TEST(NetUtils, AddressTextsAndKinds) {
    struct Case {
        const char* text;
        int kind;
        bool ipv4Usable;
        bool ipv6Usable;
        const char* stripped;
    };
    // Only numeric texts: none of these asks a resolver.
    const std::vector<Case> cases = {
        {"127.0.0.1", 1, true, false, "127.0.0.1"},
        {"::1", 2, false, true, "::1"},
        {"::ffff:10.1.2.3", 2, false, true, "10.1.2.3"},
        {"fe80::1", 2, false, true, "fe80::1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CNetUtils::addressKind(c.text), c.kind);
        EXPECT_EQ(CNetUtils::isIPv4Usable(c.text, 443), c.ipv4Usable);
        EXPECT_EQ(CNetUtils::isIPv6Usable(c.text, 443), c.ipv6Usable);
        EXPECT_EQ(CNetUtils::stripMappedPrefix(c.text), c.stripped);
    }
    for (const char* text : {"", "300.1.1.1", "1.2.3", "host.name", "１２７.0.0.1"})
        EXPECT_EQ(CNetUtils::addressKind(text), 0) << text;
    EXPECT_EQ(CNetUtils::addressKind(CStringUtf8("127.0.0.1\0junk", 14)), 0);

    char small[10];
    in_addr loopback{htonl(INADDR_LOOPBACK)};
    EXPECT_EQ(CNetUtils::addressToText(AF_INET, &loopback, small, 9), nullptr);
    EXPECT_STREQ(CNetUtils::addressToText(AF_INET, &loopback, small, 10), "127.0.0.1");
}

TEST(NetUtils, EndpointsToSystemAddresses) {
    sockaddr_storage address{};
    CStringUtf8 text;
    std::int32_t port = 0;

    CNetUtils::initNetAddressFromEndpoint(AF_INET, address, "0.0.0.0", 80);
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    EXPECT_EQ(v4->sin_family, AF_INET);
    EXPECT_EQ(v4->sin_port, htons(80));
    EXPECT_EQ(v4->sin_addr.s_addr, htonl(INADDR_ANY));

    CNetUtils::initNetAddressFromEndpoint(AF_INET6, address, "::1", 8443);
    ASSERT_TRUE(CNetUtils::sockaddrToEndpoint(reinterpret_cast<sockaddr*>(&address), text, port));
    EXPECT_EQ(text, "::1");
    EXPECT_EQ(port, 8443);

    CNetUtils::initNetAddressFromEndpoint(AF_INET, address, "127.0.0.1", 443);
    ASSERT_TRUE(CNetUtils::sockaddrToEndpoint(reinterpret_cast<sockaddr*>(&address), text, port));
    EXPECT_EQ(text, "127.0.0.1");
    EXPECT_EQ(port, 443);

    struct Case {
        int family;
        const char* host;
        std::string message;
    };
    const std::vector<Case> cases = {
        {AF_INET, "::1",
         "Error in CNetUtils::initNetAddressFromEndpoint: \nattempt to init netaddress for "
         "unreachable inet family [ inetFamilyCode=2 ] "},
        {AF_INET6, "127.0.0.1",
         "Error in CNetUtils::initNetAddressFromEndpoint: \nattempt to init netaddress for "
         "unreachable inet family [ inetFamilyCode=10 ] "},
        {AF_INET, "", "CSimpleSocket: getaddrinfo failed[errorCode=0] Success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        try {
            CNetUtils::initNetAddressFromEndpoint(c.family, address, c.host, 443);
            ADD_FAILURE() << "no exception";
        } catch (const ENetException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }

    std::vector<kel::base::net::CNetAddressEntry> entries;
    std::int32_t any = 0;
    EXPECT_EQ(CNetUtils::resolve(entries, any, "::", 80), 0);
    EXPECT_EQ(any, CNetUtils::kAnyIPv6);
    EXPECT_TRUE(entries.empty());
}
