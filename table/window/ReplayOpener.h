#pragma once

#include <cstdint>
#include <functional>

namespace Zevaz {
class CTableInfoPermanent;
}

namespace Zevaz::gui {

class IZevazDialog;

// Opens a game the client holds in the replay window of its table and entry (the one open
// brought to the game, else a new one); null when none opened. Made over the application's
// table windows, it outlives the window that handed it on.
using OpenReplay = std::function<IZevazDialog*(const CTableInfoPermanent& table,
                                               std::uint32_t entry, std::uint32_t gameId)>;

}  // namespace Zevaz::gui
