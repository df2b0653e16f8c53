// The sounds of a table window.

#include "table/window/TableSounds.h"

#include "skins/services/Sounds.h"

namespace Zevaz::gui {

CTableSounds::CTableSounds(std::uint32_t tableId, char gameType, Links links)
    : m_provider(std::make_unique<cc::CTableSoundProvider>(tableId, gameType)),
      m_links(std::move(links)) {}

// Defined here because the unique_ptr needs the complete provider type, which the header only
// declares.
CTableSounds::~CTableSounds() = default;

void CTableSounds::play(int sound) {
    // A set player receives sound 0 too; only the provider's path drops it.
    if (m_player)
        m_player(sound);
    else if (sound != 0 && m_links.soundOption())
        m_provider->play(sound);
}

}  // namespace Zevaz::gui
