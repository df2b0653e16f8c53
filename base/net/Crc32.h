#pragma once

#include <cstddef>
#include <cstdint>

namespace kel::base::net {

// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320), the same as the text type's hash.
// The caller starts the state at kInitial; update folds bytes in and returns the checksum so far.
class CCrc32 {
public:
    static constexpr std::uint32_t kInitial = 0xFFFFFFFFu;

    explicit CCrc32(std::uint32_t state = kInitial) : m_state(state) {}

    void setState(std::uint32_t state) { m_state = state; }
    std::uint32_t state() const { return m_state; }

    std::uint32_t update(const void* bytes, std::size_t count);
    std::uint32_t value() const { return ~m_state; }

private:
    std::uint32_t m_state;
};

}  // namespace kel::base::net
