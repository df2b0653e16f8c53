#pragma once

#include <cstdint>

#include "lobby/mainlobby/MainLobby.h"

namespace Zevaz::cc {
class CAppManager;
struct CTournamentEntryParts;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {

// How the program's windows open the tournament dialogs.

struct CMyTournamentsRequests;

// The requests the player's tournaments send, from the model.
CMyTournamentsRequests myTournamentsRequestsOf(cdm::CClientDataModel& model);

// The player's tournaments (or spin-and-go tournaments): one window of each, brought forward
// when already open.
void showMyTournamentsDialog(cc::CAppManager& manager, bool spinTournaments,
                             gui::IZevazDialog* owner);
// The granted tickets in a window of their own over the owner.
void showTournamentTicketsDialog(cc::CAppManager& manager, gui::IZevazDialog* owner);
// Before a log-out (mode 0) or closing the program (mode 1): while the player is registered
// in a tournament still registering, asks; true when the log-out or close may go on.
bool confirmLeavingTournaments(cc::CAppManager& manager, std::int32_t mode,
                               gui::IZevazDialog* parent);
// The register dialog for the tournament, modal over the owner: the entries, tickets and
// exchange rate the player chose, or not accepted.
CTournamentRegisterChoice askTournamentRegistration(const cc::CTournamentEntryParts& parts,
                                                    const CTournamentInfoEx& tournament,
                                                    gui::IZevazDialog* owner);

}  // namespace Zevaz::forms
