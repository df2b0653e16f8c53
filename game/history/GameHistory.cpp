/*
 * Keeps, for each game, the table states received and the events that led to each, and works out
 * pots, winners, statistics and replay data from them. Live states enter through appendGameState
 * and replays through replaceWithReplay; both pass storeState, which completes a state from the
 * one before it and merges its events. Summaries from the hand history fill in what was not seen
 * live. Records and the per-table game lists share m_lock: the entry points take it, while helpers
 * such as noteTable, storeState and prune expect it to be held. The lists set the age by which
 * prune drops games, and a held game stays.
 */
#include "game/history/GameHistory.h"

#include <algorithm>
#include <utility>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "base/system/SteadyClock.h"
#include "base/system/TimeTexts.h"
#include "game/history/EventMerge.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/RummyClientGameState.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

namespace {

kel::base::logging::CLogger s_log("CDM.CGames");

// For these types storeState replaces the pot of the game with the client's own net result.
bool isChineseHistoryGame(std::int32_t gameType) {
    switch (gameType) {
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'N':
        case 'U':
            return true;
        default:
            return false;
    }
}

// New records carry this text in their times until a real one is set.
bool isZeroTime(const CStringUtf8& text) {
    return text == zeroDateTime();
}

// Opening entries need the state and the one it follows to be of the same game kind.
bool sameKind(const CClientGameStateBase& a, const CClientGameStateBase& b) {
    // Two states of the bare base type do not count as the same kind, so they get no opening
    // entries.
    const bool pokerA = dynamic_cast<const CClientGameState*>(&a) != nullptr;
    const bool rummyA = dynamic_cast<const CRummyClientGameState*>(&a) != nullptr;
    return (pokerA && dynamic_cast<const CClientGameState*>(&b)) ||
           (rummyA && dynamic_cast<const CRummyClientGameState*>(&b));
}

}  // namespace

// ---- clock ----

std::int64_t ticksPerSecond() {
    // Must match monotonicTicks, which counts milliseconds.
    return 1000;
}

std::int64_t monotonicTicks() {
    return steadyNowMs();
}

// Both ticks must come from monotonicTicks: 1000 and 3500 give 2.5 seconds. The result is negative
// when nowTicks is the earlier one.
double elapsedSeconds(std::int64_t startTicks, std::int64_t nowTicks) {
    return static_cast<double>(nowTicks - startTicks) / static_cast<double>(ticksPerSecond());
}

// ---- records ----

CGameHistoryEntry::CGameHistoryEntry(CGameStatePtr initialState)
    : storedAt(zeroDateTime()), state(std::move(initialState)) {}

// Falls back to the plain state for entries that have no revealed copy.
CGameStatePtr CGameHistoryEntry::getState(bool asRevealed) const {
    return asRevealed && revealedState ? revealedState : state;
}

CGameRecordInfo::CGameRecordInfo(std::uint32_t id)
    : gameId(id), gameStart(zeroDateTime()), gameEnd(zeroDateTime()) {}

// A record without steps yields the default state, so callers need no check for an empty record.
CGameStatePtr CGameRecord::lastState(bool asRevealed) const {
    if (steps.empty())
        return defaultGameState();
    return steps.back()->getState(asRevealed);
}

// Table state 0 is the waiting state; a record holding nothing else has not shown any play.
bool CGameRecord::hasPlayedState() const {
    return std::any_of(steps.begin(), steps.end(), [](const auto& entry) {
        return entry->state && entry->state->tableState != 0;
    });
}

// ---- store ----

CGamesStore::CGamesStore(IGamesStoreOwner* owner) : m_owner(owner) {}

CGamesStore::~CGamesStore() {
    CCriticalSectionLock guard(m_lock);
    m_records.clear();
}

// The caller holds m_lock. The pointer stays good until the record is erased, which prune can do.
CGameRecord* CGamesStore::findGameRecord(std::uint32_t gameId) {
    const auto it = m_records.find(gameId);
    return it == m_records.end() ? nullptr : it->second.get();
}

CGameRecord& CGamesStore::findOrCreateGameRecord(std::uint32_t gameId) {
    if (CGameRecord* record = findGameRecord(gameId))
        return *record;
    auto record = std::make_unique<CGameRecord>(gameId);
    record->gameStart = kel::base::system::nowUtcText();
    // Table 0 lists the games whose table is not known yet; noteTable moves them to their own.
    CTableGames& unknownTable = m_tables[0];
    // Listed before the record is stored, and taken off again if storing throws, so the list does
    // not keep an id that has no record.
    unknownTable.order.push_back(gameId);
    try {
        CGameRecord& stored = *m_records.emplace(gameId, std::move(record)).first->second;
        return stored;
    } catch (...) {
        unknownTable.order.pop_back();
        throw;
    }
}

// The first table id other than zero sticks, and later calls change nothing. The game joins the
// end of its table's list, so a list runs in the order in which games became known to belong
// there.
void CGamesStore::noteTable(CGameRecord& record, std::uint32_t tableId) {
    if (record.tableId != 0 || tableId == 0)
        return;
    auto& unknown = m_tables[0].order;
    const auto it = std::find(unknown.begin(), unknown.end(), record.gameId);
    if (it != unknown.end())
        unknown.erase(it);
    m_tables[tableId].order.push_back(record.gameId);
    record.tableId = tableId;
}

// Callers run this before taking m_lock, so the owner's code is not called under the store's lock.
// The answers travel to storeState by value.
CGamesStore::COwnerFacts CGamesStore::askOwner(const CClientGameStateBase& state) const {
    COwnerFacts facts;
    if (!m_owner)
        return facts;
    if (state.tournId != 0 && state.tableState > 0)
        facts.level = m_owner->levelInfoOf(state.tournId);
    // storeState uses the game type and the name setting only in these two table states.
    if (state.tableState == 2 || state.tableState == 3) {
        facts.tableKnown = m_owner->tableGameType(state.tableId, facts.gameType);
        facts.displayNames = facts.tableKnown && m_owner->showDisplayNames();
    }
    return facts;
}

// The pointer belongs to a stored step, so it may be used only while m_lock is held and that step
// exists.
const CClientGameStateBase* CGamesStore::previousState(const CGameRecord& record,
                                                       const CClientGameStateBase& state) const {
    if (!record.steps.empty())
        return record.steps.back()->state.get();
    // The last state of the table's previous game for the same player entry.
    const auto table = m_tables.find(record.tableId != 0 ? record.tableId : state.tableId);
    if (table == m_tables.end())
        return nullptr;
    const auto& order = table->second.order;
    // Newest game first. The current game is already in the list and has to be skipped, and a game
    // ending on another player entry is passed over for an older one.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it == record.gameId)
            continue;
        const auto other = m_records.find(*it);
        if (other == m_records.end() || other->second->steps.empty())
            continue;
        const CClientGameStateBase* last = other->second->steps.back()->state.get();
        if (last && last->playerEntryIdx == state.playerEntryIdx)
            return last;
    }
    return nullptr;
}

namespace {

// Seat id 1 marks a seat sent as unchanged, whose content is taken from the previous state. Seats
// beyond the shorter of the two lists stay as received, and a previous state without a game id has
// nothing to give.
void fillUnchangedSeats(const CClientGameStateBase& previous, CClientGameStateBase& state) {
    if (previous.gameId == 0)
        return;
    for (std::size_t i = 0; i < state.seats.size() && i < previous.seats.size(); ++i) {
        if (std::as_const(state.seats)[i].id == 1)
            state.seats.share(i, previous.seats, i);
    }
}

// The table as it looks between two hands: no turn, no cards, no pots; the poker state also
// loses the seats' antes.
void clearForOpening(CClientGameStateBase& state, bool poker) {
    state.clearActive();
    state.clearCards();
    state.clearPots();
    if (poker) {
        for (CClientSeat& seat : state.seats) {
            seat.ante = 0;
            seat.flags |= seat_flags::kChanged;
        }
    }
}

std::unique_ptr<CGameHistoryEntry> openingEntry(const CClientGameStateBase& state,
                                                const CStringUtf8& receivedAt,
                                                std::int32_t secondsEarlier) {
    auto entry = std::make_unique<CGameHistoryEntry>(CGameStatePtr(state.clone()));
    // An entry received at 12:00:10 with secondsEarlier 2 is stored as 12:00:08.
    entry->storedAt = addSecondsToDateTime(receivedAt, -secondsEarlier);
    return entry;
}

}  // namespace

// Matching the kind matters to sameKind: with a blank as the previous state, a table's first game
// can still get opening entries.
std::shared_ptr<CClientGameStateBase> makeBlankStateLike(const CClientGameStateBase& state) {
    const std::size_t seats = state.seats.size();
    if (dynamic_cast<const CClientGameState*>(&state))
        return std::make_shared<CClientGameState>(seats);
    if (dynamic_cast<const CRummyClientGameState*>(&state))
        return std::make_shared<CRummyClientGameState>(seats);
    return std::make_shared<CClientGameStateBase>(seats);
}

// Before the first state of a new hand, two entries show the table cleared, with the previous
// hand's dealer button and the first batch's blinds and antes in front of the seats: first
// waiting, then in the hand's own table state. Returns the second one's state, which the
// batch's events start from.
CGameStatePtr CGamesStore::addOpeningEntries(CGameRecord& record, const CStringUtf8& receivedAt,
                                             const CClientGameStateBase& state,
                                             const CClientGameStateBase& prev,
                                             const std::vector<CAnimationEvent>& events) {
    const bool poker = dynamic_cast<const CClientGameState*>(&state) != nullptr;
    std::unique_ptr<CClientGameStateBase> second = state.clone();
    clearForOpening(*second, poker);
    // Cloned after the clearing, so the two states differ only in their table state.
    std::unique_ptr<CClientGameStateBase> first = second->clone();
    first->tableState = 0;

    for (const CAnimationEvent& event : events) {
        if (event.type == anim::kChangeDealer) {
            // Runs only when the batch moves the button; otherwise both entries keep the dealer of
            // the new state. A previous state without a game id has no button to show.
            const std::uint32_t dealer = prev.gameId != 0 ? prev.dealerIdx : kNoSeat;
            first->dealerIdx = dealer;
            second->dealerIdx = dealer;
        } else if (event.type == anim::kChangeBet || (poker && event.type == anim::kChangeAnte)) {
            if (event.seatIdx >= first->seats.size()) {
                KEL_LOG_WARN(s_log, "Opening bet seat out of range: ", event.toString());
                continue;
            }
            // Negative funds add nothing: -50 counts as 0.
            const std::int64_t amount = std::max<std::int64_t>(event.funds, 0);
            first->seats[event.seatIdx].addBet(amount);
            second->seats[event.seatIdx].addBet(amount);
        }
    }
    record.steps.push_back(openingEntry(*first, receivedAt, 2));
    record.gameEnd = record.steps.back()->storedAt;
    record.steps.push_back(openingEntry(*second, receivedAt, 1));
    record.gameEnd = record.steps.back()->storedAt;
    // The caller gets shared ownership, so the state it merges from stays alive on its own.
    return record.steps.back()->state;
}

// Needs m_lock held and the table already noted, as previousState searches that table's list. The
// received state is cloned and left unchanged. The batch is stored merged, but pots and winners
// are read from the unmerged events, where each move still stands alone.
void CGamesStore::storeState(CGameRecord& record, const std::vector<CAnimationEvent>& events,
                             const CClientGameStateBase& received, const COwnerFacts& facts) {
    if (record.steps.size() >= kStepsKeptPerGame) {
        if (!record.stepsCapped)
            KEL_LOG_WARN(s_log, "Game ", record.gameId, " has ", record.steps.size(),
                         " states: its further states are dropped");
        // Set so that the warning is logged once and not for every further state.
        record.stepsCapped = true;
        return;
    }
    std::unique_ptr<CClientGameStateBase> copy = received.clone();
    const CClientGameStateBase* found = previousState(record, *copy);
    // Held while this state is stored: the blank stand-in has no other owner.
    const CGameStatePtr blank = found ? nullptr : CGameStatePtr(makeBlankStateLike(*copy));
    const CClientGameStateBase& prev = found ? *found : *blank;
    fillUnchangedSeats(prev, *copy);
    const CClientGameStateBase& state = *copy;

    // Read after fillUnchangedSeats, because until then an unchanged seat carries the marker 1
    // instead of the player's id.
    if (state.clientIdx != kNoSeat && state.clientIdx < state.seats.size())
        record.playerId = state.seats[state.clientIdx].id;

    if (state.tournId != 0 && state.tableState > 0 && m_owner) {
        // The level may be replaced while the last step is a waiting state or no level has been
        // received. Once a hand is under way it keeps the level it began with.
        const bool atStart = record.steps.empty() || !record.steps.back()->state ||
                             record.steps.back()->state->tableState == 0 ||
                             record.levelInfo.receivedAt == 0;
        if (atStart)
            record.levelInfo = facts.level;
    }

    auto entry = std::make_unique<CGameHistoryEntry>(nullptr);
    entry->storedAt = utcNowAsString();
    entry->events = events;
    record.gameEnd = isZeroTime(record.gameEnd) ? record.gameStart : entry->storedAt;

    CGameStatePtr opened;
    // The state must open the game: no steps yet, table state 1, and either round 0 or one card
    // per seat, as in a draw for the dealer. A table joined in a later round gets no opening
    // entries.
    const bool newHand = record.steps.empty() && !events.empty() && state.tableState == 1 &&
                         (state.roundN == 0 || state.holdsOneCardEach());
    if (newHand && sameKind(state, prev))
        opened = addOpeningEntries(record, entry->storedAt, state, prev, events);
    // Checked after the opening entries may have been added: with them in place the batch keeps
    // its events and is merged from the second entry's state.
    if (record.steps.empty())
        entry->events.clear();  // the first stored state of a game is never animated
    else
        mergeAnimationEvents(entry->events, opened ? *opened : prev);
    // Only the ownership moves. The object stays where it is, so the reference state remains valid
    // below.
    entry->state = CGameStatePtr(std::move(copy));
    record.steps.push_back(std::move(entry));

    // An uncalled bet goes back to its player and was not part of the pot: 300 less 100 returned
    // leaves 200. On overflow the old value stays.
    for (const CAnimationEvent& event : events) {
        if (event.type == anim::kPotToPlayer && event.isUncalledBet()) {
            std::int64_t pot = 0;
            if (!__builtin_sub_overflow(record.gamePot, event.funds, &pot))
                record.gamePot = pot;
        }
    }
    // Otherwise the pot of the game is the largest one seen in its states.
    if (state.desk.pot() > record.gamePot)
        record.gamePot = state.desk.pot();

    if (state.tableState == 3)
        record.replayReady = true;

    if ((state.tableState == 2 || state.tableState == 3) && facts.tableKnown) {
        // In a draw for the dealer, being selected counts as winning.
        const bool oneCardEach = state.holdsOneCardEach();
        for (const CAnimationEvent& event : events) {
            const bool wins = event.type == anim::kPlayerWin ||
                              (event.type == anim::kDealerSelected && oneCardEach);
            if (!wins || event.seatIdx == kNoSeat)
                continue;
            if (event.seatIdx >= state.seats.size()) {
                KEL_LOG_WARN(s_log, "Winner seat out of range: ", event.toString());
                continue;
            }
            const CClientSeat& seat = state.seats[event.seatIdx];
            const CStringUtf8& name = facts.displayNames && !seat.dn.isEmpty() ? seat.dn : seat.nk;
            // Each name is listed once, however many pots its player wins.
            if (std::find(record.winners.begin(), record.winners.end(), name) ==
                record.winners.end())
                record.winners.push_back(name);
        }
        const std::uint32_t client = state.clientIdx;
        if (client != kNoSeat && client < state.seats.size() &&
            (state.seats[client].flags & seat_flags::kDealt) &&
            isChineseHistoryGame(facts.gameType)) {
            if (const auto* poker = dynamic_cast<const CClientGameState*>(&state))
                record.chinesePoints = poker->chinesePointsOfSeat(client).points;
            // Net result of the client's seat: funds it pays count down, funds it receives count
            // up. For seat 2, paying 40, receiving 100 and giving 5 to the rake makes 55.
            std::int64_t net = 0;
            bool overflow = false;
            for (const CAnimationEvent& event : events) {
                if (event.type == anim::kBetToWinner) {
                    if (event.seatIdx == client)
                        overflow |= __builtin_sub_overflow(net, event.funds, &net);
                    // The action holds the receiving seat. Its sign is checked before the cast, so
                    // a negative value cannot match as a huge index.
                    if (event.action >= 0 && static_cast<std::uint32_t>(event.action) == client)
                        overflow |= __builtin_add_overflow(net, event.funds, &net);
                } else if (event.type == anim::kBetToRake && event.seatIdx == client) {
                    overflow |= __builtin_sub_overflow(net, event.funds, &net);
                }
            }
            // A net of zero or an overflow leaves the pot computed above in place.
            if (net != 0 && !overflow)
                record.gamePot = net;
        }
    }

    if (state.tableState != 0)
        record.played = true;
}

void CGamesStore::appendGameState(const std::vector<CAnimationEvent>& events,
                                  const CClientGameStateBase& state) {
    if (state.gameId == 0)
        return;
    // Asked before the lock is taken.
    const COwnerFacts facts = askOwner(state);
    CCriticalSectionLock guard(m_lock);
    CGameRecord& record = findOrCreateGameRecord(state.gameId);
    noteTable(record, state.tableId);
    storeState(record, events, state, facts);
    // Comes last, since pruning can erase the record this reference names.
    prune(record.tableId);
}

void CGamesStore::applyHandHistory(const CHandHistorySummary& history) {
    if (history.gameId == 0)
        return;
    CCriticalSectionLock guard(m_lock);
    CGameRecord* record = findGameRecord(history.gameId);
    // For a game not seen live, everything comes from the summary. For a known one, a summary that
    // is not ready for replay only marks the game as part of the player's history.
    if (!record) {
        record = &findOrCreateGameRecord(history.gameId);
        record->inPlayerHistory = true;
        record->played = true;
        record->replayReady = history.replayReady;
        record->gameStart = history.gameStart;
        record->gameEnd = history.gameEnd;
    } else {
        record->inPlayerHistory = true;
        if (!history.replayReady)
            return;
        record->replayReady = true;
        // The player's own cards of a game the client saw are known from the history alone.
        record->handCards = history.handCards;
        // States seen live outrank the summary: their times, pot and board stay, and only the hand
        // cards were taken from it.
        if (record->hasPlayedState())
            return;
        record->played = true;
        record->gameStart = history.gameStart;
        // Stored steps have already set an end time, which is kept.
        if (record->steps.empty())
            record->gameEnd = history.gameEnd;
    }
    record->gamePot = history.gamePot;
    record->tableCards = history.tableCards;
    record->handCards = history.handCards;
    noteTable(*record, history.tableId);
    prune(record->tableId);
}

// Returns the change in the number of steps: 3 before and 12 after give 9. It is negative when the
// replay holds fewer steps than were stored.
std::ptrdiff_t CGamesStore::replaceWithReplay(std::uint32_t gameId,
                                              const std::vector<CReplayedStep>& steps) {
    // One entry per step, empties included, so facts[i] always belongs to steps[i]. All are
    // collected before the lock is taken.
    std::vector<COwnerFacts> facts;
    facts.reserve(steps.size());
    for (const CReplayedStep& step : steps)
        facts.push_back(step.state ? askOwner(*step.state) : COwnerFacts());
    CCriticalSectionLock guard(m_lock);
    CGameRecord& record = findOrCreateGameRecord(gameId);
    const auto before = static_cast<std::ptrdiff_t>(record.steps.size());
    CGameStatePtr remembered;
    // Sharing the last waiting state keeps it alive through clearSteps; it is stored again behind
    // the replayed steps.
    if (!record.steps.empty() && !record.hasPlayedState())
        remembered = record.steps.back()->state;
    // Copied because storeState moves the end time while the replay is stored; both are put back
    // afterwards.
    const CStringUtf8 start = record.gameStart;
    const CStringUtf8 end = record.gameEnd;
    record.clearSteps();
    // storeState only raises the pot to larger ones, so an old value would survive a smaller
    // replayed pot.
    record.gamePot = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CReplayedStep& step = steps[i];
        if (!step.state || step.state->gameId != gameId) {
            KEL_LOG_WARN(s_log, "Replay step of another game skipped, gameId=", gameId);
            continue;
        }
        noteTable(record, step.state->tableId);
        storeState(record, step.events, *step.state, facts[i]);
    }
    // A game without a played state holds only waiting states (table state 0), for which
    // nothing is asked of the owner.
    if (remembered && remembered->gameId == gameId)
        storeState(record, {}, *remembered, COwnerFacts());
    record.gameStart = start;
    record.gameEnd = end;
    return static_cast<std::ptrdiff_t>(record.steps.size()) - before;
}

// Kept until revealMuckedCards uses them or prune drops the game. A second call replaces the
// first.
void CGamesStore::storeReplaySeats(std::uint32_t gameId, const std::vector<CClientSeat>& seats) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    if (!record || record->steps.empty() || seats.empty())
        return;
    m_replaySeats[gameId] = seats;
}

void CGamesStore::revealMuckedCards(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    CGameRecord* record = findGameRecord(gameId);
    const auto kept = m_replaySeats.find(gameId);
    if (!record || record->steps.empty() || kept == m_replaySeats.end())
        return;
    const std::vector<CClientSeat>& seats = kept->second;
    auto& steps = record->steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const CAnimationEvent& event : steps[i]->events) {
            if (event.type != anim::kPlayerAction || event.action != player_action::kMuck)
                continue;
            const std::uint32_t seat = event.seatIdx;
            if (seat >= seats.size()) {
                KEL_LOG_WARN(s_log, "No kept seat for a muck: ", event.toString());
                continue;
            }
            // The cards show from the muck to the last step, while earlier steps stay as they
            // were.
            for (std::size_t j = i; j < steps.size(); ++j) {
                CGameHistoryEntry& entry = *steps[j];
                // Builds on a copy already revealed, so mucks of several seats add up in one
                // state. The plain state is not touched, and getState chooses between the two.
                const CGameStatePtr& base = entry.revealedState ? entry.revealedState : entry.state;
                if (!base || seat >= base->seats.size()) {
                    KEL_LOG_WARN(s_log, "Muck seat out of range: ", event.toString());
                    continue;
                }
                std::unique_ptr<CClientGameStateBase> revealed = base->clone();
                CClientSeat& target = revealed->seats[seat];
                target.cards.append(seats[seat].cards.cards());
                target.flags |= seat_flags::kChanged;
                entry.revealedState = CGameStatePtr(std::move(revealed));
            }
        }
    }
    // The seats serve once: a second run would append the same cards again.
    m_replaySeats.erase(kept);
}

void CGamesStore::markWritten(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    if (CGameRecord* record = findGameRecord(gameId))
        record->written = true;
}

void CGamesStore::saveHandText(std::uint32_t gameId, const CStringUtf8& text) {
    CCriticalSectionLock guard(m_lock);
    if (CGameRecord* record = findGameRecord(gameId)) {
        // A flag of its own, so that an empty text still counts as saved.
        record->handTextSaved = true;
        record->handText = text;
    }
}

TableGameStats CGamesStore::getHandStatistics(std::uint32_t gameId, std::uint32_t playerId) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    return record ? computeHandStatistics(*record, playerId) : TableGameStats();
}

// Walks the steps once and gathers flags for one player, then turns them into counts of 0 or 1. A
// draw for the dealer, a hand in which the player was never offered an action, or one whose pot
// was not paid out gives empty statistics.
TableGameStats computeHandStatistics(const CGameRecord& record, std::uint32_t playerId) {
    std::uint32_t tracked = kNoSeat;
    bool acted = false, potMoved = false, smallBlind = false, bigBlind = false;
    bool sawBoard = false, won = false, showed = false;
    bool cards[4] = {false, false, false, false};  // 4, 5, 6 and 7 cards held
    const auto trackedSeat = [&tracked](const CClientGameStateBase& state) {
        return tracked < state.seats.size() ? &state.seats[tracked] : nullptr;
    };
    for (const auto& entry : record.steps) {
        if (!entry->state)
            continue;
        const CClientGameStateBase& state = *entry->state;
        // A dealer draw is no hand.
        if (state.holdsOneCardEach())
            return TableGameStats();
        // Steps where the client's seat is not this player's are skipped together with their
        // events.
        if (state.clientIdx >= state.seats.size() || state.seats[state.clientIdx].id != playerId)
            continue;
        // The player's own seat from his first state on: a blind posted for him before his
        // first turn is his too.
        if (tracked == kNoSeat)
            tracked = state.clientIdx;
        if (!state.availableActions.empty()) {
            acted = true;
            if (const CClientSeat* seat = trackedSeat(state)) {
                const std::size_t held = seat->cards.cardCount();
                // Six cards held set the entries for 4, 5 and 6 and leave the one for 7.
                for (std::size_t i = 0; i < 4; ++i)
                    cards[i] = cards[i] || held >= 4 + i;
            }
        }
        // A blind counts when it is offered as well as when an event shows it posted.
        smallBlind = smallBlind || state.availableActions.count(player_action::kSmallBlind) != 0;
        bigBlind = bigBlind || state.availableActions.count(player_action::kBigBlind) != 0;
        for (const CAnimationEvent& event : entry->events) {
            if (event.seatIdx == tracked) {
                if (event.type == anim::kPlayerAction) {
                    smallBlind = smallBlind || event.action == player_action::kSmallBlind;
                    bigBlind = bigBlind || event.action == player_action::kBigBlind;
                    showed = showed || event.action == player_action::kShowCards;
                } else {
                    won = won || event.type == anim::kPlayerWin;
                }
            }
            // A hand won without a show down pays its pot with no win announced; a bet
            // returned uncalled is no pot won.
            if (event.type == anim::kPotToPlayer && tracked != kNoSeat) {
                won = won || (event.seatIdx == tracked && !event.isUncalledBet());
                // Reads the groups of four that mergeRuns appends. With values (3, 500, 0, 0, 5,
                // 200, 1, 1), seat 3 has won, while seat 5 only got an uncalled bet back.
                for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g)
                    won = won || (extraAsSeat(event.extraValues[4 * g]) == tracked &&
                                  event.extraValues[4 * g + 3] == 0);
            }
            if (event.type == anim::kCardToTable && tracked != kNoSeat) {
                const CClientSeat* seat = trackedSeat(state);
                // A board card counts as seen only if the player's seat was dealt into the hand.
                sawBoard = sawBoard || (seat && (seat->flags & seat_flags::kDealt));
            }
            potMoved = potMoved || event.type == anim::kPotToPlayer;
        }
    }
    TableGameStats stats;
    if (!acted || !potMoved)
        return stats;
    const std::int32_t flop = sawBoard ? 1 : 0;
    // The hand is counted under exactly one position, and the small blind comes first if both
    // flags are set.
    if (smallBlind) {
        stats.handsSmallBlind = 1;
        stats.flopsSmallBlind = flop;
    } else if (bigBlind) {
        stats.handsBigBlind = 1;
        stats.flopsBigBlind = flop;
    } else {
        stats.handsOther = 1;
        stats.flopsOther = flop;
    }
    if (won) {
        stats.potsWon = 1;
        stats.potsWonShown = showed ? 1 : 0;
    }
    stats.fourthStreet = cards[0] ? 1 : 0;
    stats.fifthStreet = cards[1] ? 1 : 0;
    stats.sixthStreet = cards[2] ? 1 : 0;
    stats.seventhStreet = cards[3] ? 1 : 0;
    return stats;
}

CGameRecordInfo CGamesStore::getGameInfo(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    // The result is a copy, so it can be used after the lock is released.
    return record ? CGameRecordInfo(*record) : CGameRecordInfo();
}

bool CGamesStore::isGameUnplayed(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    // An unknown game counts as unplayed.
    return !record || !record->hasPlayedState();
}

CGameStatePtr CGamesStore::lastState(std::uint32_t gameId, bool asRevealed) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    return record ? record->lastState(asRevealed) : defaultGameState();
}

CGameStatePtr CGamesStore::stateBeforeLast(std::uint32_t gameId, bool asRevealed) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    // Gives null when there are fewer than two steps, unlike lastState, which falls back to a
    // default state.
    if (!record || record->steps.size() < 2)
        return nullptr;
    return record->steps[record->steps.size() - 2]->getState(asRevealed);
}

std::size_t CGamesStore::stepCount(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    const CGameRecord* record = findGameRecord(gameId);
    return record ? record->steps.size() : 0;
}

std::size_t CGamesStore::recordCount() {
    CCriticalSectionLock guard(m_lock);
    return m_records.size();
}

void CGamesStore::holdGame(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    // Holds are counted, so each needs its own release. A game may be held before it has a record.
    ++m_holds[gameId];
}

void CGamesStore::releaseGame(std::uint32_t gameId) {
    CCriticalSectionLock guard(m_lock);
    const auto it = m_holds.find(gameId);
    if (it == m_holds.end())
        return;
    // Drops the entry at zero, because prune takes any entry in m_holds as a hold. Pruning follows
    // at once, as the game may have been overdue while held.
    if (--it->second == 0)
        m_holds.erase(it);
    if (const CGameRecord* record = findGameRecord(gameId))
        prune(record->tableId);
}

// Were the limits 10 and 25 with 30 games listed, older would be 20 and stale 5: games 0 to 4 go,
// 5 to 19 go only if ready for replay, and 20 to 29 stay. A held game stays in any case.
void CGamesStore::prune(std::uint32_t tableId) {
    const auto table = m_tables.find(tableId);
    if (table == m_tables.end() || table->second.order.size() <= kGamesKeptPerTable)
        return;
    auto& order = table->second.order;
    const std::size_t older = order.size() - kGamesKeptPerTable;
    // A game that many hands old never gets its results (the player moved on, the table closed
    // mid-hand): it goes unfinished.
    const std::size_t stale = order.size() > kUnfinishedGamesKeptPerTable
                                  ? order.size() - kUnfinishedGamesKeptPerTable
                                  : 0;
    std::deque<std::uint32_t> kept;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::uint32_t gameId = order[k];
        if (k < older && m_holds.count(gameId) == 0) {
            const auto it = m_records.find(gameId);
            // An id whose record is already gone leaves the list too.
            if (it == m_records.end() || it->second->replayReady || k < stale) {
                m_records.erase(gameId);
                m_replaySeats.erase(gameId);
                continue;
            }
        }
        kept.push_back(gameId);
    }
    // The kept ids were added in their old order, so the list still runs from oldest to newest.
    order.swap(kept);
}

}  // namespace Zevaz
