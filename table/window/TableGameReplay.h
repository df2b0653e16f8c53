#pragma once

#include <cstdint>
#include <functional>

#include "protocol/records/TableInfo.h"
#include "table/window/ReplayOpener.h"

namespace Zevaz {
namespace cc {
class CNotificationPump;
}
namespace gui {
class CTableBinding;
class IZevazDialog;
}  // namespace gui
}  // namespace Zevaz

namespace Zevaz::forms {

// A playing table's replay of its previous game, which the poker and the rummy windows alike
// open from the context menu and the replay button: the game selector while the table has no
// finished game, the room asked for a game whose states the client lacks (its reply opens the
// replay), else the replay window, turned as the table is. GUI thread only.
class CTableGameReplay {
public:
    struct Host {
        std::function<cc::CNotificationPump*()> pump;
        gui::OpenReplay openReplay;
        // 0 while the table has no finished game of the player's entry.
        std::function<std::uint32_t()> previousGameId;
        // The window's own record of its table, for a table the lobby lists no more.
        std::function<CTableInfoPermanent()> table;
        std::function<std::uint32_t()> playerEntry;
        std::function<std::int32_t()> seatRotation;
        // Whom the room's replay answers.
        std::function<const gui::IZevazDialog*()> requester;
    };

    // Nothing opens before the window is bound to its game data.
    CTableGameReplay(Host host, const gui::CTableBinding& binding)
        : m_host(std::move(host)), m_binding(binding) {}

    void openPrevious();
    // A game the client holds, in the replay window; nothing for game 0.
    void openStored(std::uint32_t gameId);

private:
    Host m_host;
    const gui::CTableBinding& m_binding;
};

}  // namespace Zevaz::forms
