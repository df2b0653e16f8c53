#pragma once

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;

// Binds the lobby's club and union messages: clubs lists, members, tables, tournaments,
// balances, unions and the open requests of clubs and unions.
void registerClubHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                          CMessageDispatcher& game);

}  // namespace Zevaz::cdm
