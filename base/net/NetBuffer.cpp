/*
 * Manages a network buffer that starts in its own inline array and moves to a large block from a
 * process-wide pool when it needs room. Bytes are written at m_writePos and consumed at m_readPos,
 * with m_readPos <= m_writePos <= m_capacity. makeRoom moves the unread bytes up to a block, while
 * shrink, compact and reset can bring the buffer back inline; until then the CNetBuffer owns its
 * block.
 */
#include "base/net/NetBuffer.h"

#include <cstring>

#include "base/text/Exceptions.h"

namespace kel::base::net {

namespace {
constexpr std::uint32_t kCompactLimit = 1024;
}

CBigBuffersPool& CBigBuffersPool::instance() {
    static CBigBuffersPool pool;
    return pool;
}

CBigBuffersPool::CBigBuffersPool() : IInitializable("CBigBuffersPool") {}

CBigBuffersPool::~CBigBuffersPool() = default;

std::uint8_t* CBigBuffersPool::acquire() {
    system::CCriticalSectionLock lock(m_lock);
    if (!m_free.empty()) {
        std::uint8_t* block = m_free.back().release();
        m_free.pop_back();
        ++m_inUse;
        return block;
    }
    auto block = std::make_unique<std::uint8_t[]>(kBlockSize);
    // Room in the free list for every block, so that release never allocates.
    m_free.reserve(static_cast<std::size_t>(m_allocated) + 1);
    ++m_allocated;
    ++m_inUse;
    return block.release();
}

void CBigBuffersPool::release(std::uint8_t* block) noexcept {
    if (block == nullptr)
        return;
    system::CCriticalSectionLock lock(m_lock);
    m_free.emplace_back(block);
    --m_inUse;
}

CBigBuffersPool::Statistics CBigBuffersPool::statistics() const {
    system::CCriticalSectionLock lock(m_lock);
    return Statistics{m_allocated, m_inUse};
}

void CBigBuffersPool::clear() {
    system::CCriticalSectionLock lock(m_lock);
    m_free.clear();
    m_allocated = 0;
}

void CBigBuffersPool::init() {
    std::vector<std::uint8_t*> taken;
    taken.reserve(kPreparedBlocks);
    try {
        // All blocks are taken before any is returned; giving each back at once would make acquire
        // hand out the same one again and prepare a single block.
        for (int i = 0; i < kPreparedBlocks; ++i)
            taken.push_back(acquire());
    } catch (...) {
        for (auto* block : taken)
            release(block);
        throw;
    }
    for (auto* block : taken)
        release(block);
}

void CBigBuffersPool::shutdown() {
    clear();
}

CNetBuffer::CNetBuffer() : m_data(m_inline) {}

CNetBuffer::~CNetBuffer() {
    if (isOnBlock())
        CBigBuffersPool::instance().release(m_data);
}

void CNetBuffer::advanceWrite(std::uint32_t count) {
    // Written as a subtraction because m_writePos + count could wrap around in 32 bits and pass
    // the test.
    if (count > m_capacity - m_writePos) {
        reset();
        throw ENetException("Memory buffer overflow");
    }
    m_writePos += count;
}

void CNetBuffer::advanceRead(std::uint32_t count) {
    if (count > m_writePos - m_readPos) {
        reset();
        throw ENetException("Memory buffer underflow");
    }
    m_readPos += count;
}

void CNetBuffer::moveUnreadToStart() {
    const std::uint32_t count = unread();
    // memmove, because the ranges overlap when fewer bytes were read than remain.
    if (m_readPos != 0 && count != 0)
        std::memmove(m_data, m_data + m_readPos, count);
    m_readPos = 0;
    m_writePos = count;
}

void CNetBuffer::makeRoom() {
    if (!isOnBlock()) {
        // Acquired first, so a failed allocation leaves the buffer as it was.
        std::uint8_t* block = CBigBuffersPool::instance().acquire();
        const std::uint32_t count = unread();
        std::memcpy(block, m_data + m_readPos, count);
        m_data = block;
        m_capacity = CBigBuffersPool::kBlockSize;
        m_readPos = 0;
        m_writePos = count;
        return;
    }
    // Gains only the space already read; with m_readPos at 0 nothing is freed.
    moveUnreadToStart();
}

std::uint32_t CNetBuffer::shrink() {
    if (!isOnBlock())
        return 0;
    const std::uint32_t count = unread();
    // Raised before anything changes, so the unread bytes stay in the block.
    if (count > kInlineSize) {
        throw ENetException(CStringUtf8("Cannot free Big Buffer. Data Too Long ") +
                            CStringUtf8::fromUInt32(count));
    }
    std::memcpy(m_inline, m_data + m_readPos, count);
    CBigBuffersPool::instance().release(m_data);
    m_data = m_inline;
    m_capacity = kInlineSize;
    m_readPos = 0;
    m_writePos = count;
    return count;
}

void CNetBuffer::compact() {
    if (isOnBlock() && unread() <= kCompactLimit) {
        shrink();
        return;
    }
    moveUnreadToStart();
}

void CNetBuffer::reset() {
    // Zeroed first so that shrink finds no unread bytes: it then copies nothing and cannot raise
    // its length error.
    m_readPos = 0;
    m_writePos = 0;
    shrink();
}

}  // namespace kel::base::net
