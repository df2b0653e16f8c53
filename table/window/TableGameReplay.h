#pragma once

#include <cstdint>
#include <functional>

#include "protocol/records/TableInfo.h"

namespace Zevaz {
namespace cc {
class CAppManager;
class CNotificationPump;
}  // namespace cc
namespace cdm {
class CClientDataModel;
}
namespace gui {
class IZevazDialog;
}
}  // namespace Zevaz

namespace Zevaz::forms {

// A playing table's replay of its previous game, which the poker and the rummy windows alike
// open from the context menu and the replay button: the game selector while the table has no
// finished game, the room asked for a game whose states the client lacks (its reply opens the
// replay), else the replay window, turned as the table is. GUI thread only.
class CTableGameReplay {
public:
    struct Host {
        std::function<cdm::CClientDataModel*()> model;
        std::function<cc::CNotificationPump*()> pump;
        std::function<cc::CAppManager*()> appManager;
        // 0 while the table has no finished game of the player's entry.
        std::function<std::uint32_t()> previousGameId;
        // The window's own record of its table, for a table the lobby lists no more.
        std::function<CTableInfoPermanent()> table;
        std::function<std::uint32_t()> playerEntry;
        std::function<std::int32_t()> seatRotation;
        // Whom the room's replay answers.
        std::function<const gui::IZevazDialog*()> requester;
    };

    explicit CTableGameReplay(Host host) : m_host(std::move(host)) {}

    void openPrevious();
    // A game the client holds, in the replay window; nothing for game 0.
    void openStored(std::uint32_t gameId);

private:
    Host m_host;
};

}  // namespace Zevaz::forms
