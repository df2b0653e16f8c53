#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/config/LibraryList.h"
#include "base/system/CriticalSection.h"

namespace kel::base::net {

// Process-wide pool of 2 MiB blocks for the buffers of large frames. Blocks are kept for
// reuse and never given back to the system while the program runs (except by clear).
class CBigBuffersPool : public config::IInitializable {
public:
    static constexpr std::uint32_t kBlockSize = 0x200000;
    static constexpr int kPreparedBlocks = 32;

    struct Statistics {
        std::int32_t allocated = 0;  // since start or since the last clear
        std::int32_t inUse = 0;
    };

    static CBigBuffersPool& instance();

    // A free block, or a new one; std::bad_alloc leaves the counts unchanged.
    std::uint8_t* acquire();
    // Gives a block from acquire back; never raises.
    void release(std::uint8_t* block) noexcept;
    Statistics statistics() const;
    // Frees every free block and sets the allocated count to 0; blocks in use are untouched.
    void clear();

    // Prepares kPreparedBlocks blocks; shutdown clears.
    void init() override;
    void shutdown() override;

    CBigBuffersPool();
    ~CBigBuffersPool() override;

private:
    mutable system::CCriticalSection m_lock;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_free;  // reserved for every allocated block
    std::int32_t m_allocated = 0;
    std::int32_t m_inUse = 0;
};

// Byte buffer of the framing: an inline area of 5,120 bytes, switched to a pool block while a
// larger frame passes through. Unread bytes lie between the read and the write position.
class CNetBuffer {
public:
    static constexpr std::uint32_t kInlineSize = 0x1400;

    CNetBuffer();
    ~CNetBuffer();
    CNetBuffer(const CNetBuffer&) = delete;
    CNetBuffer& operator=(const CNetBuffer&) = delete;

    // After bytes were put at writePtr(): past the capacity the buffer is reset and
    // ENetException "Memory buffer overflow" is raised.
    void advanceWrite(std::uint32_t count);
    // After bytes were taken from readPtr(): past the write position the buffer is reset and
    // ENetException "Memory buffer underflow" is raised.
    void advanceRead(std::uint32_t count);
    // Moves the unread bytes to the start, taking a pool block first when on the inline area.
    void makeRoom();
    // Back to the inline area when the unread bytes fit there; returns their count. Raises
    // "Cannot free Big Buffer. Data Too Long <count>" otherwise, changing nothing.
    std::uint32_t shrink();
    // On a block with at most 1,024 unread bytes: shrink; else moves them to the start.
    void compact();
    // Empty, on the inline area.
    void reset();

    std::uint8_t* data() { return m_data; }
    std::uint8_t* readPtr() { return m_data + m_readPos; }
    std::uint8_t* writePtr() { return m_data + m_writePos; }
    std::uint32_t capacity() const { return m_capacity; }
    std::uint32_t readPosition() const { return m_readPos; }
    std::uint32_t writePosition() const { return m_writePos; }
    std::uint32_t unread() const { return m_writePos - m_readPos; }
    std::uint32_t room() const { return m_capacity - m_writePos; }
    bool isOnBlock() const { return m_data != m_inline; }

private:
    void moveUnreadToStart();

    std::uint8_t* m_data;
    std::uint32_t m_capacity = kInlineSize;
    std::uint32_t m_writePos = 0;
    std::uint32_t m_readPos = 0;
    std::uint8_t m_inline[kInlineSize];
};

}  // namespace kel::base::net
