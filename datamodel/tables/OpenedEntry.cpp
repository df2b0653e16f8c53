/*
 * Remembers one pair of table and entry under a lock and gives it up once, to a caller naming the
 * same pair; a newer pair replaces it.
 */
#include "datamodel/tables/OpenedEntry.h"

namespace Zevaz::cdm {

void COpenedEntry::rememberOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    kel::base::system::CCriticalSectionLock lock(m_lock);
    m_entry = {tableId, playerEntryIdx};
}

bool COpenedEntry::takeOpenedEntry(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    kel::base::system::CCriticalSectionLock lock(m_lock);
    if (tableId == 0 || m_entry != std::make_pair(tableId, playerEntryIdx))
        return false;
    m_entry = {0, 0};
    return true;
}

}  // namespace Zevaz::cdm
