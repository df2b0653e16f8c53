#pragma once

#include <cstdint>

namespace Zevaz {
class CTableInfoPermanent;
}

namespace Zevaz::cdm {

class CClientDataModel;
class CMessageDispatcher;

// A fast-fold table: its players move between tables from hand to hand.
bool isFastFold(const CTableInfoPermanent& table);

// The table and game handlers: game states, tables, seats, replays and hand histories.
void registerGameHandlers(CClientDataModel& model, CMessageDispatcher& lobby,
                          CMessageDispatcher& game);

}  // namespace Zevaz::cdm
