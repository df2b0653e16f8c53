// What the dealer's tests share: a table of a game at small stakes, and every chip on it.
#pragma once

#include <cstdint>

#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "tests/support/room/Dealer.h"

namespace vztest {

inline CDealerTable dealerTableOf(std::int32_t gameType, std::int32_t potType,
                                  std::uint32_t tableId = 7) {
    CDealerTable table;
    table.tableId = tableId;
    table.gameType = gameType;
    table.potType = potType;
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    return table;
}

// The stacks, the bets before the seats, the pot and the rake taken from it: no chip is made or
// lost between states.
inline std::int64_t chipsOf(const Zevaz::CClientGameState& state) {
    std::int64_t sum = state.desk.pot() + state.desk.rake;
    for (const Zevaz::CClientSeat& seat : state.seats)
        sum += seat.stack + seat.bet;
    return sum;
}

}  // namespace vztest
