/*
 * Walks a cursor through the stored entries of a game, forwards with next and backwards with
 * previous, and gives each event as the states before, during and after it. Those states are
 * rebuilt by playing an entry's events on a clone of the state of the entry before it.
 * CEntryReplay, held by the cursor, keeps part of them so that neighbouring steps need little
 * replaying. On the way forward, next can also post notifications of what an entry changed. Record
 * pointers are used only while the store's lock is held.
 */
#include "datamodel/games/HistoryCursor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/Exceptions.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/NotificationQueue.h"
#include "game/seats/Seat.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

// A long entry keeps every so many of its replayed states instead of each one, so that its
// memory stays bounded; a walk still replays each event about twice at most.
constexpr std::size_t kMarksKept = 256;

// The state after the event, played on a copy of the state before it.
CGameStatePtr played(const CClientGameStateBase& before, const CAnimationEvent& event,
                     const CClientGameStateBase& target, const bool* option) {
    std::unique_ptr<CClientGameStateBase> after = before.clone();
    // applyEvent alone gives the state that rebuild hands out as stateDuring; applyEventFrom
    // completes the event. CEntryReplay::before plays the same pair in the same order, and the two
    // must stay alike, or the state at an index would depend on whether it came from a mark or
    // from the window.
    after->applyEvent(event, target, option);
    after->applyEventFrom(event, target);
    return CGameStatePtr(std::move(after));
}

}  // namespace

// The replay of one entry's events from the state of the entry before it. Known by the stored
// states it starts from and plays towards, which it holds, so that no other state can take
// their address, and by the display option; a stored entry never changes its events.
struct CEntryReplay {
    // The stride is the number of events divided by 256, rounded up and at least 1: 256 events
    // give 1, 257 give 2, and 1000 give 4, which makes 250 marks. The start state is cloned at
    // once as the first mark, so it must not be null.
    CEntryReplay(CGameStatePtr from, CGameStatePtr to, const bool* display, std::size_t events)
        : start(std::move(from)),
          target(std::move(to)),
          option(display),
          optionSet(display && *display),
          stride(std::max<std::size_t>(1, (events + kMarksKept - 1) / kMarksKept)) {
        marks.push_back(CGameStatePtr(start->clone()));
    }

    // States are compared by address, not by content. The option is compared by address and by the
    // value it had at the start, because the bool behind the same pointer may flip between two
    // steps, and states played under the old value would no longer fit.
    bool replays(const CGameStatePtr& from, const CGameStatePtr& to, const bool* display) const {
        return start == from && target == to && option == display &&
               optionSet == (display && *display);
    }

    // The state before event e, replayed from the nearest state kept before it. An event that
    // cannot be played throws; the states replayed until then stay, as they are right.
    CGameStatePtr before(const std::vector<CAnimationEvent>& events, std::size_t e) {
        // With a stride of 4, event 10 belongs to mark 2: the marks before events 0, 4 and 8 are
        // made if missing, then the window starts at 8 and grows to the states before 8, 9 and 10,
        // of which window[2] is returned.
        const std::size_t mark = e / stride;
        while (marks.size() <= mark) {
            // One clone is played forward through a whole stride, and it becomes a mark only when
            // all those events have succeeded; if one throws, the half-played clone is dropped.
            std::unique_ptr<CClientGameStateBase> state = marks.back()->clone();
            const std::size_t from = (marks.size() - 1) * stride;
            for (std::size_t j = from; j < from + stride; ++j) {
                state->applyEvent(events[j], *target, option);
                state->applyEventFrom(events[j], *target);
            }
            marks.push_back(CGameStatePtr(std::move(state)));
        }
        // With a stride of 1 every index is a mark, and the window stays empty.
        if (e % stride == 0)
            return marks[mark];
        // Only one stretch between marks is held at a time. Going back from 10 to 9 finds the
        // state in the window; going back to 7 restarts the window at 4 and plays events 4, 5 and
        // 6 again.
        if (window.empty() || windowStart != mark * stride) {
            windowStart = mark * stride;
            window.assign(1, marks[mark]);
        }
        while (windowStart + window.size() <= e) {
            // The last state in the window is the one before event j, so playing j gives the state
            // before j + 1.
            const std::size_t j = windowStart + window.size() - 1;
            window.push_back(played(*window.back(), events[j], *target, option));
        }
        return window[e - windowStart];
    }

    const CGameStatePtr start;
    const CGameStatePtr target;
    const bool* const option;
    const bool optionSet;
    const std::size_t stride;
    std::vector<CGameStatePtr> marks;  // the state before event i * stride, for each i reached
    // The states before events windowStart, windowStart + 1, ... up to the next mark.
    std::size_t windowStart = 0;
    std::vector<CGameStatePtr> window;
};

namespace {

// Only these bits of the client's seat count in hasSameActions; a change in its other flags is
// ignored there.
constexpr std::uint32_t kActionFlags[] = {0x1, 0x2, 0x8};

// A record without entries is treated like a missing one, so callers may read steps[0] and size()
// - 1 without a test. They take the store's lock first and use the pointer only under it.
const CGameRecord* knownRecord(CGamesStore& store, std::uint32_t gameKey) {
    const CGameRecord* record = store.findGameRecord(gameKey);
    return record && !record->steps.empty() ? record : nullptr;
}

// Marks a step that plays no event: the event carries just the marker, and all three states are
// the same shared state, without a clone.
void fillAll(CHistoryStep& step, std::int32_t marker, const CGameStatePtr& state) {
    step.event = CAnimationEvent(marker);
    step.stateBefore = state;
    step.stateDuring = state;
    step.stateAfter = state;
}

bool isClientSeat(const CClientGameStateBase& state, std::uint32_t seat) {
    return state.clientIdx == seat;
}

// A seat that the previous state lacks counts as changed.
bool seatChanged(const CClientGameStateBase& now, const CClientGameStateBase& before,
                 std::uint32_t index) {
    const CClientSeat& seat = now.seats[index];
    // The avatar flag is a change in itself, even if the previous state carried it too.
    if (seat.flags & seat_flags::kAvatarChanged)
        return true;
    if (index >= before.seats.size())
        return true;
    const CClientSeat& old = before.seats[index];
    const auto differs = [&](std::uint32_t flag) {
        return (seat.flags & flag) != (old.flags & flag);
    };
    // When the client moves from seat 2 to seat 5, the last comparison reports both seats: the one
    // left and the one taken.
    return seat.id != old.id || seat.avt != old.avt || differs(seat_flags::kFemale) ||
           seat.pr != old.pr || differs(seat_flags::kDisconnected) ||
           isClientSeat(now, index) != isClientSeat(before, index);
}

}  // namespace

// The key is not looked up here: next and previous return false as long as the game has no stored
// entry.
CHistoryCursor makeHistoryCursor(std::uint32_t gameKey) {
    CHistoryCursor cursor;
    cursor.gameKey = gameKey;
    return cursor;
}

CHistoryCursor makeHistoryCursorAtEnd(CGamesStore& store, std::uint32_t gameKey) {
    CCriticalSectionLock guard(store.lock());
    CHistoryCursor cursor;
    const CGameRecord* record = store.findGameRecord(gameKey);
    if (!record)
        return cursor;
    cursor.gameKey = gameKey;
    const auto& steps = record->steps;
    if (!steps.empty()) {
        cursor.stateIndex = static_cast<std::uint32_t>(steps.size() - 1);
        const std::size_t events = steps.back()->events.size();
        // Stands before the last event, not after it: with three entries and five events in the
        // last, the cursor is at entry 2, event 4, and next plays that event. The test for 0 keeps
        // the unsigned subtraction from wrapping.
        cursor.eventIndex = events == 0 ? 0 : static_cast<std::uint32_t>(events - 1);
    }
    return cursor;
}

bool hasSameActions(const CGameHistoryEntry& a, const CGameHistoryEntry& b) {
    // With a state missing on either side, the two are alike only if both are missing.
    if (!a.state || !b.state)
        return a.state == b.state;
    const CClientGameStateBase& x = *a.state;
    const CClientGameStateBase& y = *b.state;
    if (x.clientIdx != y.clientIdx || x.gameId != y.gameId || x.roundN != y.roundN)
        return false;
    if (x.clientIdx != kNoSeat) {
        // Both states have the same client seat by now, but their seat lists may differ in length,
        // so the index is checked against each.
        if (x.clientIdx >= x.seats.size() || x.clientIdx >= y.seats.size())
            return false;
        const CClientSeat& sx = x.seats[x.clientIdx];
        const CClientSeat& sy = y.seats[x.clientIdx];
        for (const std::uint32_t flag : kActionFlags) {
            if ((sx.flags & flag) != (sy.flags & flag))
                return false;
        }
    }
    return x.availableActions == y.availableActions;
}

CHistoryCursor makeHistoryCursorAtState(CGamesStore& store, std::uint32_t gameKey,
                                        std::uint32_t entry) {
    CCriticalSectionLock guard(store.lock());
    CHistoryCursor cursor;
    const CGameRecord* record = knownRecord(store, gameKey);
    if (!record)
        return cursor;
    const auto last = static_cast<std::uint32_t>(record->steps.size() - 1);
    cursor.gameKey = gameKey;
    // An entry past the end means the last one: 7 of three entries gives 2.
    cursor.stateIndex = entry < last ? entry : last;
    // All events count as played: next gives the entry's closing step at once, while previous
    // gives its last event, unless this is the first entry.
    cursor.eventIndex = static_cast<std::uint32_t>(record->steps[cursor.stateIndex]->events.size());
    return cursor;
}

void CHistoryWalker::replayTo(CHistoryCursor& cursor, const CGameRecord& record, std::uint32_t d,
                              std::uint32_t e, bool alternate, CHistoryStep& step,
                              bool lastEndsOnEntry) {
    try {
        rebuild(cursor, record, d, e, alternate, step, lastEndsOnEntry);
    } catch (const std::exception& failure) {
        // Updates doubled or lost on the way can make an event take more than the state before
        // it holds (a payout above the pot): the caller learns which step it was.
        const CAnimationEvent& event = record.steps[d]->events[e];
        CStringUtf8 text("game ");
        text.appendUInt(record.gameId);
        text.append(", entry ");
        text.appendUInt(d);
        text.append(", event ");
        text.appendUInt(e);
        text.append(" (type ");
        text.appendInt(event.type);
        text.append(", seat ");
        text.appendUInt(event.seatIdx);
        text.append(", action ");
        text.appendInt(event.action);
        text.append(", funds ");
        text.append(std::to_string(event.funds).c_str());
        text.append("): ");
        text.append(failure.what());
        throw kel::base::ELogicError(text);
    }
}

// Needs d of at least 1, as the replay starts from entry d - 1, and e below the number of events;
// next and previous check both before they call.
void CHistoryWalker::rebuild(CHistoryCursor& cursor, const CGameRecord& record, std::uint32_t d,
                             std::uint32_t e, bool alternate, CHistoryStep& step,
                             bool lastEndsOnEntry) {
    const CGameHistoryEntry& item = *record.steps[d];
    const CGameStatePtr ref = item.getState(alternate);
    const CGameStatePtr start = record.steps[d - 1]->getState(alternate);
    if (!cursor.replay || !cursor.replay->replays(start, ref, m_option))
        cursor.replay = std::make_shared<CEntryReplay>(start, ref, m_option, item.events.size());
    CEntryReplay& replay = *cursor.replay;
    const CGameStatePtr before = replay.before(item.events, e);
    const CAnimationEvent& event = item.events[e];
    std::unique_ptr<CClientGameStateBase> during = before->clone();
    during->applyEvent(event, *ref, m_option);
    step.event = event;
    if (e + 1 == item.events.size()) {
        // The last event of an entry ends exactly on the stored state.
        step.stateAfter = lastEndsOnEntry ? ref : played(*before, event, *ref, m_option);
    } else {
        // The next event's state before is this one's after: kept for the next step.
        step.stateAfter = replay.before(item.events, e + 1);
    }
    step.stateBefore = before;
    step.stateDuring = CGameStatePtr(std::move(during));
}

// For each entry after the first, the events come one by one, then a step marked kEndState. Past
// the last entry each call gives kEndData and still returns true, so a loop must stop on that
// marker; false means only that the game has no entries. A cursor waiting at the end goes on when
// another entry is stored.
bool CHistoryWalker::next(CHistoryCursor& cursor, CHistoryStep& step, bool alternate) {
    CCriticalSectionLock guard(m_store.lock());
    const CGameRecord* record = knownRecord(m_store, cursor.gameKey);
    if (!record)
        return false;
    const std::uint32_t d = cursor.stateIndex;
    if (d >= record->steps.size()) {
        fillAll(step, anim::kEndData, record->lastState(alternate));
        return true;
    }
    const CGameHistoryEntry& item = *record->steps[d];
    // Comes before any event of the entry is played, so the whole state is announced ahead of the
    // first step. While notify is off, the request stays pending.
    if (cursor.notifyWhole && cursor.notify)
        notifyWholeState(cursor, item);
    const std::uint32_t e = cursor.eventIndex;
    // The events of the first entry are never played.
    if (d != 0 && e < item.events.size()) {
        replayTo(cursor, *record, d, e, alternate, step, true);
        cursor.eventIndex = e + 1;
        return true;
    }
    // Posted after the entry's last event and before the cursor moves on, as each notification is
    // built with a pointer to the cursor. The first entry has nothing to be compared with.
    if (d != 0 && cursor.notify)
        notifyStateChanges(cursor, item, *record->steps[d - 1]);
    fillAll(step, anim::kEndState, item.getState(alternate));
    cursor.stateIndex = d + 1;
    cursor.eventIndex = 0;
    return true;
}

bool CHistoryWalker::previous(CHistoryCursor& cursor, CHistoryStep& step, bool alternate) {
    CCriticalSectionLock guard(m_store.lock());
    const CGameRecord* record = knownRecord(m_store, cursor.gameKey);
    if (!record)
        return false;
    const auto count = static_cast<std::uint32_t>(record->steps.size());
    if (cursor.stateIndex >= count) {
        // Past the end, also after a replay rebuilt a shorter history.
        cursor.stateIndex = count;
        // There is no entry at this index, so an event count left from before would have nothing
        // to refer to.
        cursor.eventIndex = 0;
    }
    if (cursor.stateIndex != 0 && cursor.stateIndex < count) {
        // A replay may have rebuilt the entry with fewer events than the cursor had played.
        const auto events =
            static_cast<std::uint32_t>(record->steps[cursor.stateIndex]->events.size());
        if (cursor.eventIndex > events)
            cursor.eventIndex = events;
    }
    if (cursor.eventIndex != 0 && cursor.stateIndex != 0) {
        const std::uint32_t e = cursor.eventIndex - 1;
        // The cursor moves before the replay, so after an event that throws, the next call goes on
        // to the one before it. In next it moves only after success, and a repeated call meets the
        // same event again.
        cursor.eventIndex = e;
        replayTo(cursor, *record, cursor.stateIndex, e, alternate, step, false);
        return true;
    }
    cursor.eventIndex = 0;
    if (cursor.stateIndex != 0) {
        --cursor.stateIndex;
        // At event 0 an entry still has the state of the entry before it, so that one is shown:
        // from entry 3, event 0, the cursor goes to entry 2, event 0, and entry 1's state is
        // given. The events of entry 2 are stepped over as a whole.
        const std::uint32_t shown = cursor.stateIndex == 0 ? 0 : cursor.stateIndex - 1;
        fillAll(step, anim::kEndState, record->steps[shown]->getState(alternate));
    } else {
        // Already at the start: the cursor stays, and repeated calls give the same kEndData step.
        fillAll(step, anim::kEndData, record->steps[0]->getState(alternate));
    }
    return true;
}

void CHistoryWalker::post(const CHistoryCursor& cursor, std::int32_t kind,
                          const CClientGameStateBase& state) {
    m_queue.post(std::make_unique<CNotification>(kind, state.tableId, &cursor));
}

void CHistoryWalker::postSeat(const CHistoryCursor& cursor, const CClientGameStateBase& state,
                              std::uint32_t seat) {
    auto notification =
        std::make_unique<CNotification>(ntGameAvatarChanged, state.tableId, &cursor);
    notification->setIntParam(static_cast<std::int32_t>(seat));
    // The tag tells the receiver that the avatar itself changed, and not just other data of the
    // seat.
    notification->setTag((state.seats[seat].flags & seat_flags::kAvatarChanged) ? CStringUtf8("!")
                                                                                : CStringUtf8());
    m_queue.post(std::move(notification));
}

void CHistoryWalker::notifyWholeState(CHistoryCursor& cursor, const CGameHistoryEntry& item) {
    // Cleared even when the entry has no state, so the announcement is tried once and not again at
    // each step.
    cursor.notifyWhole = false;
    if (!item.state)
        return;
    const CClientGameStateBase& state = *item.state;
    post(cursor, ntGameNew, state);
    auto round = std::make_unique<CNotification>(ntGameNewRound, state.tableId, &cursor);
    round->setIntParam(static_cast<std::int32_t>(state.roundN));
    m_queue.post(std::move(round));
    post(cursor, ntGameActionsChanged, state);
    for (std::uint32_t i = 0; i < state.seats.size(); ++i)
        postSeat(cursor, state, i);
    notifyTableState(cursor, item);
}

void CHistoryWalker::notifyStateChanges(const CHistoryCursor& cursor, const CGameHistoryEntry& item,
                                        const CGameHistoryEntry& previous) {
    if (!item.state || !previous.state)
        return;
    const CClientGameStateBase& now = *item.state;
    const CClientGameStateBase& before = *previous.state;
    if (now.roundN != before.roundN) {
        auto round = std::make_unique<CNotification>(ntGameNewRound, now.tableId, &cursor);
        round->setIntParam(static_cast<std::int32_t>(now.roundN));
        m_queue.post(std::move(round));
    }
    // Open actions are announced for every entry that has them, even if they equal the previous
    // ones; without any, only a difference is worth a post.
    if (!now.availableActions.empty() || !hasSameActions(item, previous))
        post(cursor, ntGameActionsChanged, now);
    for (std::uint32_t i = 0; i < now.seats.size(); ++i) {
        if (seatChanged(now, before, i))
            postSeat(cursor, now, i);
    }
    if (now.tableState != before.tableState)
        notifyTableState(cursor, item);
}

void CHistoryWalker::notifyTableState(const CHistoryCursor& cursor, const CGameHistoryEntry& item) {
    static constexpr std::int32_t kPhaseKinds[] = {ntGameWaitStarted, ntGameDealStarted,
                                                   ntGameShowDownStarted, ntGameShowResultsStarted};
    const std::int32_t phase = item.state->tableState;
    // The phase is an index into the table: 2 posts ntGameShowDownStarted, while -1 or 4 posts
    // nothing. Both callers have already returned if the entry has no state.
    if (phase >= 0 && phase < 4)
        post(cursor, kPhaseKinds[phase], *item.state);
}

}  // namespace Zevaz::cdm
