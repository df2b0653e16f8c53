#pragma once

#include <memory>

#include "game/state/ClientGameState.h"
#include "tests/support/hands/RecordedHands.h"

namespace vztest {

// Nobody dealt in and nothing bet: the state a room announces a hand with.
inline bool opensTheHand(const Zevaz::CClientGameStateBase& state) {
    for (const Zevaz::CClientSeat& seat : state.seats)
        if (!seat.cards.empty() || seat.bet > 0)
            return false;
    return true;
}

// A hand as a room announces it: where the hand's first state in play already carries the
// blinds and the deal, this adds the state with nobody dealt in and nothing bet before it, as
// the writer needs it to see the hand begin.
inline CRecordedHand withHandStart(const CRecordedHand& hand) {
    CRecordedHand out = hand;
    out.states.clear();
    std::uint32_t started = 0;
    for (const CRecordedState& s : hand.states) {
        if (s.state->tableState == 1 && s.state->gameId != started) {
            started = s.state->gameId;
            if (opensTheHand(*s.state)) {
                out.states.push_back(s);
                continue;
            }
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
