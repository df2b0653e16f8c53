#pragma once

namespace Zevaz::cc {
class CAppAnalytics;
class CAppDialogs;
class CAppWebServices;
class CGameOptions;
class CPlayerNotesService;
class CTableWindows;
class CTournamentNavigation;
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
};

}  // namespace Zevaz::gui
