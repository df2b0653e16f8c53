#pragma once

#include <cstdint>
#include <vector>

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz::gui {
class IZevazDialog;
class CZevazDialogsHolder;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// How the program's windows open a tournament's lobby: an open lobby of the tournament is
// brought forward; otherwise the combined lobby window is made and shown when the skin has its
// layout, else the classic one. Null when the new window failed its layout and closed.
gui::IZevazDialog* openTournamentLobbyWindow(cc::CAppManager& manager,
                                             gui::CZevazDialogsHolder& registry,
                                             std::uint32_t tournamentId);
// The open lobby windows in registry order; tournamentId 0 means any.
std::vector<gui::IZevazDialog*> listTournamentLobbyWindows(const gui::CZevazDialogsHolder& registry,
                                                           std::uint32_t tournamentId);

}  // namespace Zevaz::forms
