#pragma once

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;

// Binds the lobby's account and room data: the player's details and balances, currencies,
// exchange rates, countries and player levels.
void registerAccountHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                             CMessageDispatcher& game);

}  // namespace Zevaz::cdm
