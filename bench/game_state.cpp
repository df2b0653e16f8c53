// Game state throughput: one 9-seat poker state with its 20 events is read over the previous
// state and the events are replayed, both phases, on a clone of the previous state. Reports
// states per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/logging/LoggingManager.h"
#include "game/events/AnimationEvent.h"
#include "game/state/ClientGameState.h"

namespace {

using namespace Zevaz;

// The round scales stacks, bets and pot and leaves the rest equal: round 0 gives stacks of 10000,
// no bets and a pot of 3000, round 1 gives 9900, 50 and 3450, the pot having grown by nine bets of
// 50.
CClientGameState makeState(std::int64_t round) {
    CClientGameState state(9);
    for (std::uint32_t i = 0; i < 9; ++i) {
        CClientSeat& seat = state.seats[i];
        seat.id = 1000 + i;
        seat.nk = "player";
        seat.dn = "Player";
        seat.ct = "XX";
        seat.stack = 10000 - 100 * round;
        seat.bet = 50 * round;
        seat.flags = seat_flags::kDealt | seat_flags::kChanged;
        // Seat i holds codes 2i and 2i + 1, so the nine seats use 0 to 17 and never share a card
        // with the desk's 40 to 42.
        seat.cards.append({static_cast<CardCode>(2 * i), static_cast<CardCode>(2 * i + 1)});
    }
    state.desk.cards = {40, 41, 42};
    state.desk.m_pot = 3000 + 450 * round;
    state.sidePots = {state.desk.m_pot};
    state.availableActions = {1, 3, 9};
    state.dealerIdx = 0;
    state.activeIdx = 3;
    state.clientIdx = 4;
    state.gameId = 123456;
    state.tableId = 77;
    state.secPerMove = 15;
    state.secRemains = 12;
    state.highCName = "Pair\nPair\nPair\nPair\nPair\nPair\nPair\nPair\nPair";
    return state;
}

std::vector<CAnimationEvent> makeEvents() {
    std::vector<CAnimationEvent> events;
    for (std::uint32_t i = 0; i < 9; ++i) {
        CAnimationEvent bet(anim::kChangeBet);
        bet.seatIdx = i;
        bet.funds = 50;
        events.push_back(bet);
        if (i % 3 == 0) {
            CAnimationEvent action(anim::kPlayerAction);
            action.seatIdx = i;
            action.action = 3;
            events.push_back(action);
        }
    }
    events.push_back(CAnimationEvent(anim::kBetsToPot));
    CAnimationEvent card(anim::kCardToTable);
    events.push_back(card);
    CAnimationEvent active(anim::kChangeActive);
    active.seatIdx = 5;
    events.push_back(active);
    // Nine bets, three actions (seats 0, 3 and 6) and the three events above make 15; the resize
    // pads with five end events to reach 20.
    events.resize(20, CAnimationEvent(anim::kEndState));
    return events;
}

void BM_ReadAndReplayState(benchmark::State& bench) {
    kel::base::logging::CLoggingManager::instance().configureFromText(
        "<logging appenders=\"\" level=\"none\"/>");
    const CClientGameState previous = makeState(0);
    const std::vector<CAnimationEvent> events = makeEvents();
    COutStream out;
    makeState(1).write(out);
    // The events follow the state in the same stream with no count before them, so the reading
    // side must read the state first and take the number from events.size().
    for (const CAnimationEvent& event : events)
        event.write(out);
    const std::string body = out.bytes();

    for (auto _ : bench) {
        // A fresh copy each pass, because otherwise the second pass would read over a state that
        // already holds the new values.
        CClientGameState state = previous;
        CInStream in(body);
        state.read(in);
        std::vector<CAnimationEvent> received(events.size());
        for (CAnimationEvent& event : received)
            event.read(in);
        // Replaying changes the picture, so each pass needs its own clone; its cost is part of the
        // measured time.
        auto picture = previous.clone();
        const bool flag = false;
        for (const CAnimationEvent& event : received) {
            picture->applyEvent(event, state, &flag);
            picture->applyEventFrom(event, state);
        }
        benchmark::DoNotOptimize(picture);
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}
BENCHMARK(BM_ReadAndReplayState);

}  // namespace
