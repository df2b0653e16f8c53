#pragma once

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;

// The table and game handlers: game states, tables, seats, replays and hand histories.
void registerGameHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                          CMessageDispatcher& game);

}  // namespace Zevaz::cdm
