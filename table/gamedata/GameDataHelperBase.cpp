/*
 * Walks one table's stored hands step by step and hands out the state the window draws, together
 * with the clocks and pot results that go with it. historyCursor marks a place in a game;
 * stepForward and stepBack fill step from it, and showStepEventState or showStepAfterState then
 * passes one of the step's states to setDrawingState. The cursor's game is held in the store, so
 * code here that may put the cursor on another game ends with holdCursorGame. Records found in the
 * store are read under its lock, and what is needed is copied out before the lock goes. Without a
 * model the store queries answer empty, zero or false, and the rest works on the empty state made
 * at construction.
 */
#include "table/gamedata/GameDataHelperBase.h"

#include <algorithm>
#include <ctime>
#include <typeinfo>

#include "base/system/CriticalSection.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/games/GameDisplay.h"
#include "datamodel/games/HistoryCursor.h"
#include "datamodel/tables/TablesStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"

namespace Zevaz::gui {

namespace {

constexpr std::uint32_t kNoSeatIdx = 255;

}  // namespace

// Two different values mean "no seat", and both are refused. The seat count is not checked, so a
// caller that indexes the seats directly needs its own range test, as isTurnOf has.
bool validSeat(std::uint32_t seat) {
    return seat != kNoSeatIdx && seat != kNoSeat;
}

// timerStart calls steadyNow, which works because steadyNow is declared before it and so is
// already set. drawingState starts as an empty state, not null, because setDrawingState reads the
// old state's round.
CGameDataHelperBase::CGameDataHelperBase(const CTableInfo& table, int entryIdx,
                                         CTableModelParts parts, bool replay)
    : modelParts(std::move(parts)),
      tableInfo(table),
      mixedTable(table.GT == '#'),
      gameParameters(table.GT, table.PType, table.smallBlind, table.bigBlind, table.ante),
      drawingState(emptyState(table.seats)),
      playerEntryIdx(entryIdx),
      replayMode(replay),
      wallNow([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      timerStart(steadyNow()),
      seatActionMarks(table.seats, {0, 0}) {
    tableInfo.tableId = table.tableId;
    // Club id 0 means the table belongs to no club. The union is reached through the club's
    // record, so it is looked up second.
    if (modelParts.clubs && tableInfo.club != 0) {
        clubInfo = modelParts.clubs->getClub(tableInfo.club);
        if (clubInfo.unionId != 0)
            unionInfo = modelParts.clubs->getUnion(clubInfo.unionId);
    }
    // Needs tableInfo.tableId and playerEntryIdx, from which currentGameKey finds the game; it
    // also takes the first hold on that game.
    resetCursorToEnd();
    step = cdm::CHistoryStep(emptyState(table.seats));
}

CGameDataHelperBase::~CGameDataHelperBase() = default;

CWritableStatePtr CGameDataHelperBase::emptyState(std::size_t seatCount) {
    return std::make_shared<CClientGameStateBase>(seatCount);
}

std::uint32_t CGameDataHelperBase::currentGameKey() const {
    return modelParts.model
               ? modelParts.tablesStore->findGameKey(
                     tableInfo.tableId, static_cast<std::uint32_t>(playerEntryIdx), false)
               : 0;
}

// The result and the pointer are separate answers: true with a null pointer is a known game
// without a state. The pointer is cleared first, so a false result leaves no earlier state in it.
bool CGameDataHelperBase::latestStoredState(std::uint32_t gameId, CGameStatePtr& last) const {
    last.reset();
    if (!modelParts.model || gameId == 0)
        return false;
    auto& games = *modelParts.gamesStore;
    if (games.getGameInfo(gameId).gameId == 0)
        return false;
    // The store copies under its own lock; stored states are never changed afterwards.
    if (games.stepCount(gameId) != 0)
        last = games.lastState(gameId, replayMode);
    return true;
}

bool CGameDataHelperBase::copyLatestState(CClientGameStateBase& state) const {
    return copyLatestState(state, currentGameKey());
}

// On false the caller's state is untouched. On true it is overwritten, with a default state when
// the game has none yet, so true alone does not mean there are seats to read.
bool CGameDataHelperBase::copyLatestState(CClientGameStateBase& state, std::uint32_t gameId) const {
    CGameStatePtr last;
    if (!latestStoredState(gameId, last))
        return false;
    if (last)
        state = *last;
    else
        state = CClientGameStateBase();
    return true;
}

void CGameDataHelperBase::resetCursorToEnd() {
    if (modelParts.model)
        historyCursor = cdm::makeHistoryCursorAtEnd(*modelParts.gamesStore, currentGameKey());
    holdCursorGame();
}

void CGameDataHelperBase::resetCursorToStart(std::uint32_t gameId) {
    historyCursor = cdm::makeHistoryCursor(gameId);
    holdCursorGame();
}

// The new cursor is built apart and assigned only when it names a game, which is what leaves the
// old one in place on failure.
bool CGameDataHelperBase::skipUnplayableStep(std::uint32_t newestGame) {
    if (!modelParts.model)
        return false;
    CGamesStore& games = *modelParts.gamesStore;
    const cdm::CHistoryCursor failed = historyCursor;
    cdm::CHistoryCursor next;
    // A replay stays in the failed entry and keeps its notify settings, which a freshly made
    // cursor would lose.
    if (replayMode) {
        next = cdm::makeHistoryCursorAtState(games, failed.gameKey, failed.stateIndex);
        next.notifyWhole = failed.notifyWhole;
        next.notify = failed.notify;
    } else {
        // The largest index stands for the newest entry, so the number of stored steps need not be
        // known here.
        constexpr std::uint32_t kNewestEntry = ~std::uint32_t{0};
        if (newestGame != 0)
            next = cdm::makeHistoryCursorAtState(games, newestGame, kNewestEntry);
        if (next.gameKey == 0)
            next = cdm::makeHistoryCursorAtState(games, failed.gameKey, kNewestEntry);
    }
    if (next.gameKey == 0)
        return false;
    historyCursor = next;
    holdCursorGame();
    return true;
}

// The held id must go to 0 with the hold; otherwise holdCursorGame would take the same game as
// still held and return early.
void CGameDataHelperBase::releaseGameHold() {
    m_cursorGameHold.reset();
    m_heldGameId = 0;
}

void CGameDataHelperBase::holdCursorGame() {
    const std::uint32_t gameId = historyCursor.gameKey;
    if (gameId == m_heldGameId)
        return;
    // The new game is held before the old one goes: releasing prunes the table.
    std::unique_ptr<CGameHold> hold;
    if (modelParts.model && gameId != 0)
        hold = std::make_unique<CGameHold>(*modelParts.gamesStore, gameId);
    // The assignment destroys the previous hold, and by now the new one is already in force.
    m_cursorGameHold = std::move(hold);
    m_heldGameId = modelParts.model ? gameId : 0;
}

// The sum is made in signed 64 bits so that a negative n moves back: index 5 with n = -2 gives 3.
// The event index and the game stay as they are, so the hold needs no change.
void CGameDataHelperBase::shiftCursor(int n) {
    historyCursor.stateIndex =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(historyCursor.stateIndex) + n);
}

bool CGameDataHelperBase::stepForward() {
    return modelParts.model &&
           modelParts.gameDisplay->nextHistoryStep(historyCursor, step, replayMode);
}

namespace {

// The player may act in the state: he holds the turn with actions offered.
bool isTurnOf(const CClientGameStateBase& state) {
    // Unlike isClientToAct this ignores the move clock and the seat flags: it is asked about the
    // newest stored state, while timeLeftMs belongs to the one being drawn.
    return validSeat(state.clientIdx) && state.clientIdx == state.activeIdx &&
           state.clientIdx < state.seats.size() && !state.availableActions.empty();
}

}  // namespace

std::chrono::steady_clock::time_point CGameDataHelperBase::walkedEntryArrival() const {
    if (!modelParts.model || historyCursor.gameKey == 0)
        return {};
    CGamesStore& store = *modelParts.gamesStore;
    // The record belongs to the store, so it is read under the lock and only the time leaves by
    // value.
    kel::base::system::CCriticalSectionLock guard(store.lock());
    const CGameRecord* record = store.findGameRecord(historyCursor.gameKey);
    if (!record || historyCursor.stateIndex >= record->steps.size())
        return {};
    const CGameStatePtr& state = record->steps[historyCursor.stateIndex]->state;
    return state ? state->receivedSteady : std::chrono::steady_clock::time_point{};
}

bool CGameDataHelperBase::isBehindTheRoom(std::uint32_t newestGame) const {
    if (!modelParts.model || replayMode || historyCursor.gameKey == 0)
        return false;
    CGamesStore& store = *modelParts.gamesStore;
    // A newer game counts as waiting history by itself, even when the cursor's own game has been
    // walked to its end.
    const bool newerGame = newestGame != 0 && newestGame != historyCursor.gameKey;
    bool waiting = newerGame;
    {
        kel::base::system::CCriticalSectionLock guard(store.lock());
        const CGameRecord* record = store.findGameRecord(historyCursor.gameKey);
        if (!record)
            return false;
        // With 5 steps, a cursor at index 3 has one more waiting (4 < 5), and one at index 4 has
        // none.
        waiting |= historyCursor.stateIndex + 1 < record->steps.size();
    }
    if (!waiting)
        return false;
    const CGameStatePtr newest =
        store.lastState(newerGame ? newestGame : historyCursor.gameKey, replayMode);
    // The player's turn counts at once, however recent the entry is, because his time is already
    // running.
    if (newest && isTurnOf(*newest))
        return true;
    // The epoch means the arrival is unknown. Without this test it would look like an enormous
    // delay and report the table as behind.
    const auto walked = walkedEntryArrival();
    return walked != std::chrono::steady_clock::time_point{} &&
           steadyNow() - walked >= kBehindTheRoom;
}

CResultWins CGameDataHelperBase::resultWins() const {
    CResultWins wins;
    if (!modelParts.model || historyCursor.gameKey == 0 || !drawingState)
        return wins;
    const auto seats = static_cast<std::int64_t>(drawingState->seats.size());
    // Adds one share to a seat's win. Seats outside the drawn table and shares that are not
    // positive or exceed kMaxAmount are dropped, and the total is capped at kMaxAmount. Pot 0 is
    // the main pot, and once a seat has a share of it the mark stays.
    const auto take = [&](std::int64_t seat, std::int64_t share, std::int64_t pot) {
        if (seat < 0 || seat >= seats || share <= 0 || share > CClientGameStateBase::kMaxAmount)
            return;
        CResultWin& win = wins[static_cast<int>(seat)];
        win.amount = std::min(win.amount + share, CClientGameStateBase::kMaxAmount);
        win.mainPot = win.mainPot || pot == 0;
    };
    // The pots given out before the cursor's place (entry, event): the earlier entries' events
    // but the first's, never played, and the entry's own before the event, read as stored.
    std::vector<CAnimationEvent> paid;
    {
        CGamesStore& store = *modelParts.gamesStore;
        kel::base::system::CCriticalSectionLock guard(store.lock());
        if (const CGameRecord* record = store.findGameRecord(historyCursor.gameKey)) {
            for (std::size_t d = 1; d <= historyCursor.stateIndex && d < record->steps.size();
                 ++d) {
                const std::vector<CAnimationEvent>& events = record->steps[d]->events;
                // With the cursor at entry 3, event 2, this takes all events of entries 1 and 2,
                // then events 0 and 1 of entry 3.
                const std::size_t end =
                    d < historyCursor.stateIndex
                        ? events.size()
                        : std::min<std::size_t>(historyCursor.eventIndex, events.size());
                for (std::size_t e = 0; e < end; ++e)
                    if (events[e].type == anim::kPotToPlayer)
                        paid.push_back(events[e]);
            }
        }
    }
    for (const CAnimationEvent& event : paid) {
        // The event's seat, share and pot, then (seat, share, pot, uncalled) for each further
        // share.
        if (!event.isUncalledBet())
            take(event.seatIdx, event.funds, event.action);
        const std::vector<std::int64_t>& extra = event.extraValues;
        // Only complete groups of four are read: 9 values give two shares and the last value is
        // ignored. A nonzero fourth value marks an uncalled bet.
        for (std::size_t i = 0; i + 4 <= extra.size(); i += 4)
            if (extra[i + 3] == 0)
                take(extra[i], extra[i + 1], extra[i + 2]);
    }
    // potHalves covers the whole game, including wins past the cursor. The count test keeps
    // operator[] from adding seats that have been paid nothing so far.
    for (const auto& [seat, half] : potHalves())
        if (wins.count(seat) != 0)
            wins[seat].half = half;
    return wins;
}

CPotHalves CGameDataHelperBase::potHalves() const {
    CPotHalves halves;
    if (!modelParts.model || historyCursor.gameKey == 0)
        return halves;
    // Per seat: bit 1 its high hand won, bit 2 its low (or draw) hand.
    std::map<int, int> won;
    bool split = false;
    {
        CGamesStore& store = *modelParts.gamesStore;
        kel::base::system::CCriticalSectionLock guard(store.lock());
        const CGameRecord* record = store.findGameRecord(historyCursor.gameKey);
        if (!record)
            return halves;
        for (const auto& entry : record->steps)
            for (const CAnimationEvent& event : entry->events) {
                if (event.type != anim::kPlayerWin || event.seatIdx >= kNoSeatIdx)
                    continue;
                const bool high = !event.highCMnemoU.isEmpty() || !event.highCMnemoL.isEmpty();
                const bool low = !event.lowCMnemoU.isEmpty() || !event.lowCMnemoL.isEmpty();
                split = split || low;
                // Bits gather over all win events, so a seat that wins high in one event and low
                // in another ends with 3, the same as winning both at once.
                won[static_cast<int>(event.seatIdx)] |= (high ? 1 : 0) | (low ? 2 : 0);
            }
    }
    // Without a low win anywhere in the game nothing was split, and a high win is then not a half.
    if (!split)
        return halves;
    // Seat 2 with bits 1 becomes kHigh and seat 5 with bits 2 becomes kSecond. A seat with 3 took
    // both halves and is left out, so its CResultWin keeps kWhole.
    for (const auto& [seat, bits] : won)
        if (bits == 1 || bits == 2)
            halves[seat] = bits == 1 ? CPotHalf::kHigh : CPotHalf::kSecond;
    return halves;
}

bool CGameDataHelperBase::stepBack() {
    return modelParts.model &&
           modelParts.gameDisplay->previousHistoryStep(historyCursor, step, replayMode);
}

// Goes through the virtual setDrawingState, so a derived helper's own work on a new state runs
// here too.
void CGameDataHelperBase::showStepEventState() {
    setDrawingState(step.stateDuring);
    showingEventState = true;
}

void CGameDataHelperBase::showStepAfterState() {
    setDrawingState(step.stateAfter);
    showingEventState = false;
}

// Other holders of the old state keep it unchanged. The returned pointer and the replaced one
// share the clone, so later writes show through the helper's own pointer. A null clone throws
// before anything is replaced.
CWritableStatePtr CGameDataHelperBase::detach(CGameStatePtr& state) {
    const CClientGameStateBase& source = *state;
    std::unique_ptr<CClientGameStateBase> copy = source.clone();
    if (!copy)
        throw kel::base::ELogicError(kel::base::CStringUtf8("Casting from ") +
                                     typeid(source).name() + " to " +
                                     typeid(CClientGameStateBase).name() + " failed");
    CWritableStatePtr writable(std::move(copy));
    state = writable;
    return writable;
}

void CGameDataHelperBase::updateTableInfo(const CTableInfo& table) {
    // Saved before the assignment below overwrites them, since a mixed table needs them back.
    const std::int32_t gameType = tableInfo.GT;
    const std::int32_t potType = tableInfo.PType;
    tableInfo = table;
    tableInfo.tableId = table.tableId;
    // A mixed table's record names the mix; the helper keeps the game being dealt.
    if (table.GT == '#') {
        mixedTable = true;
        tableInfo.GT = gameType;
        tableInfo.PType = potType;
    }
}

// previousRound moves only when the round changes: going from round 2 to 3 sets it to 2, and
// further states of round 3 leave it there. The new state must not be null.
void CGameDataHelperBase::setDrawingState(const CGameStatePtr& state) {
    if (state->roundN != drawingState->roundN)
        previousRound = static_cast<int>(drawingState->roundN);
    drawingState = state;
}

// The base ignores the strict flag. The client counts as in the hand when the table state is 1 to
// 3 and his seat was dealt in and is not sitting out.
bool CGameDataHelperBase::isClientInHand(const CClientGameStateBase& state, bool) const {
    if (!validSeat(state.clientIdx) || state.tableState < 1 || state.tableState > 3)
        return false;
    const std::uint32_t flags = state.seatAt(state.clientIdx).flags;
    return (flags & seat_flags::kDealt) && !(flags & seat_flags::kSittingOut);
}

bool CGameDataHelperBase::isClientSeat(std::uint32_t seat) const {
    return validSeat(seat) && seat == drawingState->clientIdx;
}

// The seat asked about is the active one here, so the time comes from timeLeftMs and not from the
// state passed in. The answer is therefore as fresh as the last updateTimeLeft.
bool CGameDataHelperBase::isClientToAct(const CClientGameStateBase& state) const {
    return isClientInHand(state, true) && state.clientIdx == state.activeIdx &&
           !state.availableActions.empty() && remainingMoveTimeMs(state, state.clientIdx) > 0;
}

// For 15 seconds per move: 13000 ordinarily, 15000 with an automatic time bank that is not
// running, 17000 when it runs and seconds remain in it. With no bank, a result under 3000 becomes
// 0, as with 4 seconds per move (4000 - 2000).
int CGameDataHelperBase::moveTimeMs() const {
    const CClientGameStateBase& state = *drawingState;
    int t = static_cast<int>(state.secPerMove) * 1000;
    const std::uint32_t a = state.activeIdx;
    const std::uint32_t flags = validSeat(a) ? state.seatAt(a).flags : 0;
    if ((flags & seat_flags::kAutoTimeBank) && !(flags & seat_flags::kTimeBankRunning)) {
        // The seat's own clock: nothing added or taken.
    } else if (state.secTimeBank > 0 && (flags & seat_flags::kAutoTimeBank)) {
        t += 2000;
    } else if (t > 2000) {
        t -= 2000;
    }
    if (t < 3000 && state.secTimeBank == 0)
        return 0;
    return t;
}

int CGameDataHelperBase::remainingMoveTimeMs(std::uint32_t seat) const {
    return remainingMoveTimeMs(*drawingState, seat);
}

int CGameDataHelperBase::remainingMoveTimeMs(const CClientGameStateBase& state,
                                             std::uint32_t seat) const {
    if (validSeat(seat) && validSeat(state.activeIdx) && seat != state.activeIdx) {
        // A seat acting beside the active one: its own elapsed seconds as the state was
        // received, and the time since.
        std::int64_t since = 0;
        try {
            const std::time_t now = static_cast<std::time_t>(wallNow());
            std::tm utc{};
            gmtime_r(&now, &utc);
            since = timeDiff(formatDateTime(utc), state.receivedAt);
        } catch (const std::exception&) {
            since = 0;  // a state without its time text
        }
        // With 20 seconds per move, 5 used on arrival and 3 since then, 12000 is returned. Unlike
        // timeLeftMs this is not floored, so an overdue seat gives a negative number.
        const std::int64_t left = static_cast<std::int64_t>(state.secPerMove) -
                                  static_cast<std::int64_t>(state.seatAt(seat).handAuxValue) -
                                  since;
        return static_cast<int>(left * 1000);
    }
    return timeLeftMs;
}

// An arrival later than now is replaced by now, or the player would seem to have more than the
// full time. timeTotalMs has to be set before the call, because the time left is computed from it
// right away.
void CGameDataHelperBase::restartMoveTimerFrom(std::chrono::steady_clock::time_point received) {
    const auto now = steadyNow();
    timerStart =
        received == std::chrono::steady_clock::time_point{} || received > now ? now : received;
    updateTimeLeft();
}

void CGameDataHelperBase::updateTimeLeft() {
    // While held, timeLeftMs keeps its last value but timerStart does not move, so once released
    // the clock counts the held time as well unless it was restarted.
    if (moveClockHeld)
        return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(steadyNow() - timerStart).count();
    const std::int64_t left = static_cast<std::int64_t>(timeTotalMs) - elapsed;
    timeLeftMs = left < 0 ? 0 : static_cast<int>(left);
}

// pauseStart 0 means no pause clock is running, and the full pausedSec is given. With 60 seconds
// of pause begun 25 seconds ago the result is 35, and it stops at 0.
int CGameDataHelperBase::pauseSecondsLeft() const {
    const std::int64_t left = static_cast<std::int64_t>(drawingState->pausedSec) -
                              (pauseStart ? wallNow() - pauseStart : 0);
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace Zevaz::gui
