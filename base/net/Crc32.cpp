#include "base/net/Crc32.h"

#include <zlib.h>

#include <algorithm>

namespace kel::base::net {

std::uint32_t CCrc32::update(const void* bytes, std::size_t count) {
    // zlib works on the finished checksum (state complemented) and takes 32-bit lengths.
    uLong crc = ~m_state;
    const auto* data = static_cast<const Bytef*>(bytes);
    while (count > 0) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(count, 0x40000000u));
        crc = crc32(crc, data, chunk);
        data += chunk;
        count -= chunk;
    }
    m_state = ~static_cast<std::uint32_t>(crc);
    return value();
}

}  // namespace kel::base::net
