#pragma once

#include <memory>

#include "game/state/ClientGameState.h"
#include "tests/support/hands/RecordedHands.h"

namespace vztest {

// The recorded hands carry the blinds and the deal in the message that starts the hand; the
// room first announces the hand with nobody dealt in and nothing bet. This adds that state
// before each game's first dealt state, as the writer needs it to see the hand begin.
inline CRecordedHand withHandStart(const CRecordedHand& hand) {
    CRecordedHand out = hand;
    out.states.clear();
    std::uint32_t started = 0;
    for (const CRecordedState& s : hand.states) {
        if (s.state->tableState == 1 && s.state->gameId != started) {
            started = s.state->gameId;
            auto start = std::make_shared<Zevaz::CClientGameState>(
                static_cast<const Zevaz::CClientGameState&>(*s.state));
            for (Zevaz::CClientSeat& seat : start->seats) {
                seat.stack += seat.bet;
                seat.bet = 0;
                seat.cards = Zevaz::CCardsSet();
            }
            start->desk.clear();
            out.states.push_back({{}, start});
        }
        out.states.push_back(s);
    }
    return out;
}

}  // namespace vztest
