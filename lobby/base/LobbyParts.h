#pragma once

#include "lobby/filterpanels/CurrencySources.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/AccountStores.h"
#include "lobby/shared/LobbyTournamentDetails.h"
#include "lobby/shared/TournamentDetails.h"

namespace Zevaz::cc {
class CAppManager;
}
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::forms {

// The records the lobbies hand their collaborators, made once here from what the application
// holds, so that each window that makes them spells them the same way.
CAccountStores accountStoresOf(cdm::CClientDataModel& model);
CLobbyTournamentDetails::Sources tournamentDetailsSourcesOf(cdm::CClientDataModel& model);
CCurrencySources currencySourcesOf(cdm::CClientDataModel& model);
CLobbyMenuBar::Parts lobbyMenuBarParts(cc::CAppManager& manager);
// The manager has its model.
CTournamentDetailsParts tournamentDetailsPartsOf(cc::CAppManager& manager);

}  // namespace Zevaz::forms
