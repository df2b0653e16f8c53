#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace Zevaz {

// Output side of the wire: bytes are appended to a growable buffer. Fixed-width values go
// little-endian. Writing never fails short of running out of memory.
class COutStream {
public:
    COutStream() = default;
    explicit COutStream(std::size_t reserveBytes) { reserve(reserveBytes); }
    COutStream(COutStream&&) noexcept = default;
    COutStream& operator=(COutStream&&) noexcept = default;

    void writeBytes(const void* data, std::size_t count) {
        if (count == 0)
            return;
        ensure(count);
        std::memcpy(m_data.get() + m_size, data, count);
        m_size += count;
    }
    void putByte(std::uint8_t value) {
        ensure(1);
        m_data[m_size++] = value;
    }

    // Little-endian write of an integral value of the width of T.
    template <class T>
    void putLE(T value) {
        static_assert(std::is_integral_v<T>, "integral values only");
        using U = std::make_unsigned_t<T>;
        ensure(sizeof(T));
        U bits = static_cast<U>(value);
        std::uint8_t* p = m_data.get() + m_size;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            p[i] = static_cast<std::uint8_t>(bits & 0xFFu);
            if constexpr (sizeof(T) > 1)
                bits = static_cast<U>(bits >> 8);
        }
        m_size += sizeof(T);
    }

    const std::uint8_t* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    // Forgets the bytes but keeps the buffer for the next message.
    void clear() { m_size = 0; }
    void reserve(std::size_t count) {
        if (count > m_capacity)
            reallocate(count);
    }
    // A copy of the bytes written.
    std::string bytes() const {
        return std::string(reinterpret_cast<const char*>(m_data.get()), m_size);
    }

private:
    void ensure(std::size_t more) {
        if (m_capacity - m_size < more)
            reallocate(m_size + more > 2 * m_capacity ? m_size + more : 2 * m_capacity);
    }
    void reallocate(std::size_t capacity) {
        auto data = std::make_unique<std::uint8_t[]>(capacity);
        if (m_size != 0)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Input side of the wire: a reader over bytes that have already arrived. Every read is checked
// against what is left, so a body that is shorter than its fields raises instead of yielding
// made-up values, and counts read from the wire can be checked before anything is allocated.
class CInStream {
public:
    CInStream() = default;
    CInStream(const void* data, std::size_t count)
        : m_pos(static_cast<const std::uint8_t*>(data)),
          m_end(static_cast<const std::uint8_t*>(data) + count) {}
    explicit CInStream(const std::string& bytes) : CInStream(bytes.data(), bytes.size()) {}
    // The reader does not own its bytes: reading a temporary would read freed memory.
    explicit CInStream(std::string&&) = delete;

    std::size_t remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
    bool atEnd() const { return m_pos == m_end; }
    const std::uint8_t* current() const { return m_pos; }

    // Raises EProtocolError (ProtocolError.h) unless count bytes are left.
    void require(std::size_t count) const {
        if (count > remaining())
            throwTruncated();
    }

    void readBytes(void* target, std::size_t count) {
        require(count);
        if (count != 0)
            std::memcpy(target, m_pos, count);
        m_pos += count;
    }
    void skip(std::size_t count) {
        require(count);
        m_pos += count;
    }
    std::uint8_t getByte() {
        require(1);
        return *m_pos++;
    }

    // Little-endian read of an integral value of the width of T.
    template <class T>
    T getLE() {
        static_assert(std::is_integral_v<T>, "integral values only");
        using U = std::make_unsigned_t<T>;
        require(sizeof(T));
        U bits = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) {
            if constexpr (sizeof(T) > 1)
                bits = static_cast<U>(bits << 8);
            bits = static_cast<U>(bits | m_pos[i]);
        }
        m_pos += sizeof(T);
        return static_cast<T>(bits);
    }

    // Takes the next count bytes as a reader of their own (for bodies whose length is known).
    CInStream take(std::size_t count) {
        require(count);
        CInStream part(m_pos, count);
        m_pos += count;
        return part;
    }

    // Raises EProtocolError when bytes are left where the body must end.
    void expectEnd() const {
        if (!atEnd())
            throwTrailing();
    }

    [[noreturn]] static void throwTruncated();
    [[noreturn]] static void throwTrailing();

private:
    const std::uint8_t* m_pos = nullptr;
    const std::uint8_t* m_end = nullptr;
};

}  // namespace Zevaz
