#pragma once

#include <cstdint>
#include <vector>

#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::cc {

class CAppDialogs;
class CAppManager;
class CAppSession;
class CGameOptions;
class CNotificationPump;
class CTableOpener;
class CTournamentNavigation;

// What the tournament-entry helpers (registering, logging in first, taking seats) reach: the
// model and pump the register dialog is made with, the tournaments' navigation that registers,
// the session that logs in, the open windows and the table opener that take the player to his
// tables, and the game options holding fast registration. The model may be null.
struct CTournamentEntryParts {
    cdm::CClientDataModel* model;
    CNotificationPump* pump;
    CTournamentNavigation& navigation;
    CAppSession& session;
    CAppDialogs& dialogs;
    CTableOpener& opener;
    CGameOptions& options;
};

// The manager's own parts, for the windows that make and wire collaborators.
CTournamentEntryParts tournamentEntryParts(CAppManager& manager);

// Registers count entries of the tournament, entry i (from 0) paid with the i-th ticket while
// there are tickets, the rest with money at the rate given when conversion is on; the window
// (may be null) hears the answers. Every registration of several entries goes this way.
void registerTournamentEntries(CTournamentNavigation& navigation, gui::IZevazDialog* window,
                               const CTournamentInfoEx& tournament,
                               const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                               bool conversion, std::uint32_t sourceCurrencyId,
                               std::int64_t acceptedRate, std::uint32_t acceptedPrecision);

}  // namespace Zevaz::cc
