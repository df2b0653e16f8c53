#pragma once

#include <cstdint>
#include <utility>

#include "base/system/CriticalSection.h"

namespace Zevaz::cdm {

// The further entry at a fast-fold table that a table window has just asked for: its seat,
// once reserved, is bought in as a new seat instead of being taken back.
class COpenedEntry {
public:
    void rememberOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    // Taken, it is forgotten; true when it was the one remembered.
    bool takeOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx);

private:
    kel::base::system::CCriticalSection m_lock;
    std::pair<std::uint32_t, std::uint32_t> m_entry{0, 0};  // under the lock; table 0: none
};

}  // namespace Zevaz::cdm
