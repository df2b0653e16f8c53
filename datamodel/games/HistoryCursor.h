#pragma once

#include <cstdint>
#include <memory>

#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"

namespace Zevaz::cdm {

class CNotificationQueue;
struct CEntryReplay;

// Where a window stands in a game's history. A plain value owned by its user; the store keeps
// no reference to it. The notifications a step posts are addressed to the cursor's address.
struct CHistoryCursor {
    bool notifyWhole = true;  // the next forward step first announces the whole state
    bool notify = true;       // forward steps post notifications
    std::uint32_t gameKey = 0;
    std::uint32_t stateIndex = 0;  // the entry the next forward step works on
    std::uint32_t eventIndex = 0;  // the next event within it
    // States the replay of the current entry passed through, so that walking an entry replays
    // each of its events about once. Copies of the cursor share them: they are the same for
    // every walker of the same stored states, and only read and grown under the store's lock.
    std::shared_ptr<CEntryReplay> replay;
};

// What one step hands out: the states before, during and after an event, which the caller may
// keep (clones, or stored states that never change). The event is a marker of type 13 (end of
// an entry) or 14 (end of the data) when no event of the history is played.
struct CHistoryStep {
    CHistoryStep() = default;
    // The three states share the one given; the event is a default event.
    explicit CHistoryStep(const CGameStatePtr& state)
        : stateBefore(state), stateDuring(state), stateAfter(state) {}

    CGameStatePtr stateBefore;
    CGameStatePtr stateDuring;
    CAnimationEvent event;
    CGameStatePtr stateAfter;
};

CHistoryCursor makeHistoryCursor(std::uint32_t gameKey);
// At the last event of the last entry (each index 0 when its count is 0); game 0 when unknown.
CHistoryCursor makeHistoryCursorAtEnd(CGamesStore& store, std::uint32_t gameKey);
// After the events of an entry (the last one when entry is past the history): the next forward
// step hands out the entry's stored state and replays no event. Game 0 when the game has no
// entries.
CHistoryCursor makeHistoryCursorAtState(CGamesStore& store, std::uint32_t gameKey,
                                        std::uint32_t entry);

// Walks a game for a window. Each step's states are those of replaying the entry's events from
// the entry before, whichever steps were taken before it; the cursor keeps states of that
// replay, so that a walk over an entry in either direction costs about one replay of it.
// alternate: take the states with cards revealed later where an entry has them. option: the
// display byte handed to the states' first event phase.
class CHistoryWalker {
public:
    CHistoryWalker(CGamesStore& store, CNotificationQueue& queue, const bool* option)
        : m_store(store), m_queue(queue), m_option(option) {}

    // False (cursor and step untouched) when the game is unknown or has no entries. Posts the
    // game notifications 24 to 31 where the step reaches a new game, round, actions, seat or
    // table phase, unless the cursor's notify is off. An event that cannot be applied to the
    // state before it throws kel::base::ELogicError naming the game, entry and event; the
    // cursor stays where it was.
    bool next(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);
    // The same outcome rules; posts nothing. A failed event throws as above, the cursor already
    // back before it.
    bool previous(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);

private:
    // The three states of the event at index e of entry d, rebuilt from entry d - 1.
    void replayTo(CHistoryCursor& cursor, const CGameRecord& record, std::uint32_t d,
                  std::uint32_t e, bool alternate, CHistoryStep& step, bool lastEndsOnEntry);
    void rebuild(CHistoryCursor& cursor, const CGameRecord& record, std::uint32_t d,
                 std::uint32_t e, bool alternate, CHistoryStep& step, bool lastEndsOnEntry);
    void notifyWholeState(CHistoryCursor& cursor, const CGameHistoryEntry& item);
    void notifyStateChanges(const CHistoryCursor& cursor, const CGameHistoryEntry& item,
                            const CGameHistoryEntry& previous);
    void notifyTableState(const CHistoryCursor& cursor, const CGameHistoryEntry& item);
    void post(const CHistoryCursor& cursor, std::int32_t kind, const CClientGameStateBase& state);
    void postSeat(const CHistoryCursor& cursor, const CClientGameStateBase& state,
                  std::uint32_t seat);

    CGamesStore& m_store;
    CNotificationQueue& m_queue;
    const bool* m_option;
};

// Same client seat, game, round, client-seat flags 0x1, 0x2 and 0x8, and the same available
// actions, on the main states.
bool hasSameActions(const CGameHistoryEntry& a, const CGameHistoryEntry& b);

}  // namespace Zevaz::cdm
