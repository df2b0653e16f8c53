#pragma once

namespace Zevaz::cc {
class CAppAnalytics;
class CAppDialogs;
class CAppWebServices;
class CGameOptions;
class CPlayerNotesService;
class CSimpleAppManager;
class CTableWindows;
class CTournamentNavigation;
class CWebCommands;
class IAppWindows;
}  // namespace Zevaz::cc

namespace Zevaz::gui {

// The application's collaborators a table window's parts use, taken once from the manager the
// window is registered with; all null without one (some tests). They outlive the window.
struct CTableAppParts {
    cc::CGameOptions* gameOptions = nullptr;
    cc::CTableWindows* tableWindows = nullptr;
    cc::CAppAnalytics* analytics = nullptr;
    cc::CAppWebServices* webServices = nullptr;
    cc::CTournamentNavigation* tournaments = nullptr;
    cc::CAppDialogs* appDialogs = nullptr;
    // The program's windows: the skinned boxes and the table password prompt.
    cc::IAppWindows* appWindows = nullptr;
    // The player's notes on other players.
    cc::CPlayerNotesService* notes = nullptr;
    // The room's hosts by address (a chat report goes to one of them only).
    cc::CWebCommands* webCommands = nullptr;
    // The program's own: its HTTP client (made on first use) and the screen orientation it
    // remembers for the windows opened next.
    cc::CSimpleAppManager* program = nullptr;
};

}  // namespace Zevaz::gui
