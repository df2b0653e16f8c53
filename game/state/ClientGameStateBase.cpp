/*
 * Keeps the client's picture of one table: moves it to and from the wire, prints it, answers
 * questions about its seats and replays animation events on it. writeBase, readBase and baseSize
 * describe one byte layout and must change together. An event runs in two phases against a target
 * state, first through applyEvent and then through applyEventFrom. Each phase checks the event
 * with eventFits before it changes a field, so the phase bodies index seats without further tests.
 * Card faces and clock values come from the target, while amounts and positions come from the
 * event.
 */
#include "game/state/ClientGameStateBase.h"
#include "game/seats/Seat.h"

#include <algorithm>
#include <stdexcept>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "game/state/HandResults.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Zevaz.GameState");
}  // namespace

// seatAt and requireSeats both raise through here, so a bad index and a state without seats give
// the same exception and text. It never returns, so the code after a failed check is not reached.
void throwSeatSubscript() {
    throw std::out_of_range("invalid vector<T> subscript");
}

const std::shared_ptr<const CClientGameStateBase>& defaultGameState() {
    // Built once on first use and then shared by every caller. The object is const, so a caller
    // that wants to change it must take a clone.
    static const std::shared_ptr<const CClientGameStateBase> state =
        std::make_shared<const CClientGameStateBase>();
    return state;
}

// The dealt flag alone is not enough: a seat with the flag and one card does not count. A state
// without seats gives false.
bool anyPlayerDealt(const CClientGameStateBase& state) {
    return std::any_of(state.seats.begin(), state.seats.end(), [](const CClientSeat& seat) {
        return (seat.flags & seat_flags::kDealt) != 0 && seat.cards.cardCount() >= 2;
    });
}

// gameType becomes 0 here, whereas the default constructor leaves it at 'H'. The other fields keep
// their in-class defaults, such as potType 'F' and indexes of kNoSeat.
CClientGameStateBase::CClientGameStateBase(std::size_t seatCount) : gameType(0), seats(seatCount) {}

// ---- wire form ----

void CClientGameStateBase::write(COutStream& out) const {
    writeBase(out);
}

void CClientGameStateBase::read(CInStream& in) {
    // On a copy: unchanged seats keep what this state holds, and a failure changes nothing.
    CClientGameStateBase incoming(*this);
    // Fields that are not on the wire, such as betsToPot and tableMessage, come through the copy
    // with their old values.
    incoming.readBase(in);
    *this = std::move(incoming);
}

std::uint32_t CClientGameStateBase::size() const {
    return baseSize();
}

// The field order is the protocol: readBase takes the same fields in the same order, and a field
// added here also needs its bytes in baseSize.
void CClientGameStateBase::writeBase(COutStream& out) const {
    rec::putU32(out, flags);
    rec::putLetter(out, tableState);
    rec::putLetter(out, gameType);
    rec::putLetter(out, potType);
    // The count travels as one byte, which readBase takes back with getU8, so at most 255 seats
    // can be described.
    putCountByte(out, seats.size());
    for (const CClientSeat& seat : seats)
        seat.write(out);
    desk.write(out);
    putCountByte(out, availableActions.size());
    for (std::int32_t action : availableActions)
        rec::putLetter(out, action);
    // The seat indexes take one byte each, which is enough for kNoSeat (255) to survive the trip.
    rec::putU8(out, dealerIdx);
    rec::putU8(out, activeIdx);
    rec::putU8(out, clientIdx);
    rec::putU8(out, playerEntryIdx);
    rec::putU32(out, gameId);
    rec::putU32(out, tableId);
    rec::putU32(out, tournId);
    rec::putU8(out, tournLevel);
    rec::putU8(out, roundN);
    rec::putLetter(out, tablePauseType);
    // Signed, unlike the other second counts, because pausedSec is -1 by default.
    rec::putI16(out, pausedSec);
    rec::putU16(out, secPerMove);
    rec::putU16(out, secRemains);
    rec::putU16(out, secTimeBank);
    putCountByte(out, seatRakes.size());
    for (std::int64_t rake : seatRakes)
        rec::putI64(out, rake);
}

// Overwrites fields as it goes, so an exception halfway leaves this object partly updated. That is
// why read() calls it on a copy.
void CClientGameStateBase::readBase(CInStream& in) {
    flags = rec::getU32(in);
    tableState = rec::getLetter(in);
    gameType = rec::getLetter(in);
    potType = rec::getLetter(in);
    const std::uint32_t seatCount = rec::getU8(in);
    // The count comes from the stream, so it is checked before it sizes the list.
    rec::checkCount(in, seatCount, 1);
    // Resized and not cleared: seats already present keep their content, which a seat sent as
    // unchanged relies on. Going from 6 seats to 9 keeps the first 6 and adds 3 default ones.
    seats.resize(seatCount);
    for (CClientSeat& seat : seats) {
        seat.read(in);
        // The placeholder the data model fills from the previous state.
        if (seat.isUnchanged())
            seat.id = 1;
    }
    desk.read(in);
    const std::uint32_t actionCount = rec::getU8(in);
    rec::checkCount(in, actionCount, 1);
    // The copy still holds the actions of the previous state, and insert would merge the new ones
    // with them.
    availableActions.clear();
    for (std::uint32_t i = 0; i < actionCount; ++i)
        availableActions.insert(rec::getLetter(in));
    dealerIdx = rec::getU8(in);
    activeIdx = rec::getU8(in);
    clientIdx = rec::getU8(in);
    playerEntryIdx = rec::getU8(in);
    gameId = rec::getU32(in);
    tableId = rec::getU32(in);
    tournId = rec::getU32(in);
    tournLevel = rec::getU8(in);
    roundN = rec::getU8(in);
    tablePauseType = rec::getLetter(in);
    pausedSec = rec::getI16(in);
    secPerMove = rec::getU16(in);
    secRemains = rec::getU16(in);
    secTimeBank = rec::getU16(in);
    const std::uint32_t rakeCount = rec::getU8(in);
    rec::checkCount(in, rakeCount, 1);
    seatRakes.resize(rakeCount);
    for (std::int64_t& rake : seatRakes)
        rake = rec::getI64(in);
    // Comes last, so the time stamp belongs to a body that was read completely.
    markReceived();
}

// Two clocks are kept: receivedAt is text in UTC, and receivedSteady serves the countdown because
// the steady clock does not jump when the system time is changed.
void CClientGameStateBase::markReceived() {
    receivedAt = utcNowAsString();
    receivedSteady = std::chrono::steady_clock::now();
}

std::uint32_t CClientGameStateBase::baseSize() const {
    // The flags, then the three letters for table state, game type and pot type, then the seat
    // count byte.
    std::uint32_t total = 4 + 3 + 1;
    for (const CClientSeat& seat : seats)
        total += seat.size();
    total += desk.size() + 1 + static_cast<std::uint32_t>(availableActions.size());
    // In wire order: four seat indexes, three 4-byte ids, level and round, the pause letter, the
    // paused seconds, three 2-byte second counts and the rake count. That makes 28 bytes.
    total += 4 + 12 + 2 + 1 + 2 + 6 + 1;
    // Rakes are summed one by one because the encoded length depends on the value.
    for (std::int64_t rake : seatRakes)
        total += rec::sizeI64(rake);
    return total;
}

// ---- text dump ----

void CClientGameStateBase::appendHeadTail(CStringUtf8& out) const {
    out.append(" gameType=");
    out.append(gameTypeConverter().byValue(gameType).key);
    out.append(" potType=");
    out.append(potTypeConverter().byValue(potType).key);
    out.append("\n");
}

void CClientGameStateBase::appendSeatLines(CStringUtf8& out) const {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        out.append("  ");
        out.append(CStringUtf8::fromUInt64(i));
        out.append(". ");
        out.append(seats[i].toString());
        out.append("\n");
    }
}

// The closing parenthesis matches the one toString opens after the class name, although more lines
// of the dump follow it.
void CClientGameStateBase::appendAvailableLine(CStringUtf8& out) const {
    out.append("Available[");
    for (std::int32_t action : availableActions) {
        out.append(playerActionConverter().byValue(action).key);
        out.append(" ");
    }
    out.append("] )\n");
}

// An index that is not set prints as the number kNoSeat, not as a blank.
void CClientGameStateBase::appendIndexLine(CStringUtf8& out) const {
    out.append("dealerIdx=");
    out.appendUInt(dealerIdx);
    out.append("   activeIdx=");
    out.appendUInt(activeIdx);
    out.append("   clientIdx=");
    out.appendUInt(clientIdx);
    out.append("   playerEntryIdx=");
    out.appendUInt(playerEntryIdx);
    out.append("\n");
}

void CClientGameStateBase::appendGameIdLine(CStringUtf8& out) const {
    out.append("gameId=");
    out.appendUInt(gameId);
    out.append("   tableId=");
    out.appendUInt(tableId);
    out.append("   tournId=");
    out.appendUInt(tournId);
    out.append("\n");
}

void CClientGameStateBase::appendPauseLine(CStringUtf8& out) const {
    out.append("tablePauseType=");
    out.appendInt(tablePauseType);
    out.append("   pausedSec=");
    out.appendInt(pausedSec);
    out.append("   secPerMove=");
    out.appendUInt(secPerMove);
    out.append("   secRemains=");
    out.appendUInt(secRemains);
    out.append("   secTimeBank=");
    out.appendUInt(secTimeBank);
    out.append("\n");
}

// Shows an underscore for a bit that is not set. The kSecondBoard and kL bits are not printed
// here.
void CClientGameStateBase::appendFlagsAF(CStringUtf8& out) const {
    out.appendAscii((flags & state_flags::kA) ? 'A' : '_');
    out.appendAscii((flags & state_flags::kF) ? 'F' : '_');
}

CStringUtf8 CClientGameStateBase::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(1024));
    out.append("CClientGameStateBase( tableState=");
    out.appendInt(tableState);
    appendHeadTail(out);
    appendSeatLines(out);
    out.append(desk.toString());
    out.append("\n");
    appendAvailableLine(out);
    appendIndexLine(out);
    appendGameIdLine(out);
    out.append("tournLevel=");
    out.appendUInt(tournLevel);
    out.append("   roundN=");
    out.appendUInt(roundN);
    out.append("\n");
    appendPauseLine(out);
    out.append("Flags=[");
    appendFlagsAF(out);
    out.append("]\n");
    if (!seatRakes.empty()) {
        out.append("\nSeat rakes [ ");
        for (std::int64_t rake : seatRakes) {
            rec::appendFunds(out, rake, -1);
            out.append(" ");
        }
        out.append("]\n");
    }
    return out;
}

// Copies the base part only, so a derived state must override this or its own fields would be lost
// in the copy.
std::unique_ptr<CClientGameStateBase> CClientGameStateBase::clone() const {
    return std::make_unique<CClientGameStateBase>(*this);
}

// ---- seats and queries ----

CClientSeat& CClientGameStateBase::seatAt(std::size_t index) {
    // clientSeat() passes clientIdx straight in. With no more than 255 seats, a clientIdx of
    // kNoSeat is past the end and raises instead of reading a wrong seat.
    if (index >= seats.size())
        throwSeatSubscript();
    return seats[index];
}

const CClientSeat& CClientGameStateBase::seatAt(std::size_t index) const {
    if (index >= seats.size())
        throwSeatSubscript();
    return seats[index];
}

namespace {
// Looks at the dealt flag only. Callers that must leave out folded seats test kFolded themselves,
// as fewestCardsInHand does.
bool isDealtIn(const CClientSeat& seat) {
    return (seat.flags & seat_flags::kDealt) != 0;
}
}  // namespace

// Returns the first match. A seat that readBase took as unchanged has id 1 until it is filled in,
// so its player is not found by the real id before that.
std::uint32_t CClientGameStateBase::seatOfPlayer(std::uint32_t playerId) const {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].id == playerId)
            return static_cast<std::uint32_t>(i);
    }
    return kNoSeat;
}

// A missing rake reads as 0, so callers need not check whether the server sent rakes or whether
// the seat index is set.
std::int64_t CClientGameStateBase::seatRake(std::uint32_t index) const {
    if (index == kNoSeat || index >= seatRakes.size())
        return 0;
    return seatRakes[index];
}

std::uint32_t CClientGameStateBase::inHandCount() const {
    return static_cast<std::uint32_t>(std::count_if(seats.begin(), seats.end(), isDealtIn));
}

std::uint32_t CClientGameStateBase::occupiedCount() const {
    return static_cast<std::uint32_t>(std::count_if(
        seats.begin(), seats.end(), [](const CClientSeat& seat) { return seat.isOccupied(); }));
}

std::uint32_t CClientGameStateBase::allInCount() const {
    return static_cast<std::uint32_t>(
        std::count_if(seats.begin(), seats.end(),
                      [](const CClientSeat& seat) { return isDealtIn(seat) && seat.stack <= 0; }));
}

// The start value 14 doubles as the mark for no hand found and is turned into 0 at the end. Hands
// of 5, 2 and 4 cards give 2, and a table where everyone has folded gives 0.
std::uint32_t CClientGameStateBase::fewestCardsInHand() const {
    constexpr std::size_t kStart = 14;
    std::size_t fewest = kStart;
    for (const CClientSeat& seat : seats) {
        if (isDealtIn(seat) && (seat.flags & seat_flags::kFolded) == 0)
            fewest = std::min(fewest, seat.cards.cardCount());
    }
    return fewest == kStart ? 0 : static_cast<std::uint32_t>(fewest);
}

// Seats that are not dealt in are ignored, so the answer is also true when nobody is in the hand.
// Folded seats with the dealt flag still count.
bool CClientGameStateBase::holdsOneCardEach() const {
    return std::all_of(seats.begin(), seats.end(), [](const CClientSeat& seat) {
        return !isDealtIn(seat) || seat.cards.cardCount() == 1;
    });
}

std::int64_t CClientGameStateBase::largestStack() const {
    std::int64_t largest = 0;
    for (const CClientSeat& seat : seats) {
        if (seat.isOccupied())
            largest = std::max(largest, seat.stack);
    }
    return largest;
}

// The first occupied seat sets the value. Starting the minimum from 0 would hide every positive
// stack: 500 and 200 must give 200. No occupied seat gives 0.
std::int64_t CClientGameStateBase::smallestStack() const {
    bool any = false;
    std::int64_t smallest = 0;
    for (const CClientSeat& seat : seats) {
        if (!seat.isOccupied())
            continue;
        smallest = any ? std::min(smallest, seat.stack) : seat.stack;
        any = true;
    }
    return smallest;
}

std::int64_t CClientGameStateBase::largestBet() const {
    std::int64_t largest = 0;
    for (const CClientSeat& seat : seats) {
        if (seat.isOccupied())
            largest = std::max(largest, seat.bet);
    }
    return largest;
}

void CClientGameStateBase::clearBets() {
    for (CClientSeat& seat : seats)
        seat.clearBet();
}

void CClientGameStateBase::clearCards() {
    for (CClientSeat& seat : seats) {
        // The cards are replaced directly, so the changed flag has to be set by hand on each seat.
        seat.cards = CCardsSet();
        seat.flags |= seat_flags::kChanged;
    }
}

void CClientGameStateBase::clearActive() {
    activeIdx = kNoSeat;
    secPerMove = 0;
    secRemains = 0;
    secTimeBank = 0;
    availableActions.clear();
}

void CClientGameStateBase::leaveClientSeat() {
    // Without this return, a state with neither a client seat nor an active seat would compare
    // kNoSeat with kNoSeat and clear the timers and actions.
    if (clientIdx == kNoSeat)
        return;
    if (clientIdx == activeIdx)
        clearActive();
    clientIdx = kNoSeat;
}

void CClientGameStateBase::startTimeBank() {
    // Moves the bank into the running clock: a bank of 30 gives secPerMove 30, secRemains 30 and a
    // bank of 0. A second call then does nothing.
    if (secTimeBank != 0 && activeIdx != kNoSeat) {
        secPerMove = secTimeBank;
        secRemains = secTimeBank;
        secTimeBank = 0;
        // The old arrival time belongs to the normal move time. Keeping it would charge seconds
        // already spent against the bank.
        receivedSteady = {};
    }
}

void CClientGameStateBase::clearPots() {
    desk.m_pot = 0;
}

// ---- events ----

void CClientGameStateBase::requireSeats() const {
    if (seats.empty())
        throwSeatSubscript();
}

// Takes a signed index because event.action may be negative. The sign is tested before the cast,
// which would turn -1 into a huge number.
bool CClientGameStateBase::seatExists(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index) < seats.size();
}

// Falls back to seat 0, which exists because both phases call requireSeats first.
std::size_t CClientGameStateBase::eventSeat(const CAnimationEvent& event) const {
    return event.seatIdx < seats.size() ? event.seatIdx : 0;
}

void CClientGameStateBase::logSkipped(const CAnimationEvent& event, const char* why) {
    KEL_LOG_WARN(s_log, "Event skipped (", why, "): ", event.toString());
}

bool CClientGameStateBase::extrasAreSeats(const CAnimationEvent& event, std::size_t group,
                                          std::size_t offset,
                                          const CClientGameStateBase* target) const {
    // Only whole groups are looked at. With group 3 and offset 2, seven values make two groups,
    // the seats are read at positions 2 and 5, and the last value is ignored. A null target means
    // that only this state is touched.
    const std::size_t groups = extraGroupCount(event, group);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::uint32_t seat = extraAsSeat(event.extraValues[g * group + offset]);
        if (seat >= seats.size() || (target && seat >= target->seats.size()))
            return false;
    }
    return true;
}

bool CClientGameStateBase::amountsInRange(const CAnimationEvent& event,
                                          const CClientGameStateBase& /*target*/) const {
    if (!amountFits(event.funds) || event.extraValues.size() > kMaxExtraValues)
        return false;
    for (std::int64_t value : event.extraValues) {
        if (!amountFits(value))
            return false;
    }
    for (const CClientSeat& seat : seats) {
        if (!amountFits(seat.stack) || !amountFits(seat.bet) || !amountFits(seat.ante))
            return false;
    }
    return amountFits(desk.m_pot) && amountFits(desk.rake) && amountFits(betsToPot);
}

bool CClientGameStateBase::eventFits(const CAnimationEvent& event,
                                     const CClientGameStateBase& target) const {
    // The amounts come first, whatever the event type, because later steps add them up without
    // overflow checks.
    if (!amountsInRange(event, target)) {
        logSkipped(event, "amount out of range");
        return false;
    }
    const bool seatHere = event.seatIdx < seats.size();
    const bool seatInBoth = seatHere && event.seatIdx < target.seats.size();
    switch (event.type) {
        case anim::kCardToPlayer:
            if (!seatInBoth || !extrasAreSeats(event, 1, 0, &target)) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        case anim::kChangeDealer:
        case anim::kChangeActive:
            if (!seatHere && event.seatIdx != kNoSeat) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        case anim::kPlayerAction:
            // Only showing cards indexes seats by seatIdx. For other actions the base phases
            // merely compare it with activeIdx, so any value will do.
            if (event.action == player_action::kShowCards && !seatInBoth) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        case anim::kPlayerShowCards:
            if (!seatInBoth) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        case anim::kCardToWidow:
            if (!seatHere) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        case anim::kBetToWinner:
            // The winner's seat is in action, not in seatIdx. The extras are triples with the seat
            // in the third place.
            if (!seatExists(event.action) || !extrasAreSeats(event, 3, 2, nullptr)) {
                logSkipped(event, "no such seat");
                return false;
            }
            return true;
        default:
            return true;
    }
}

bool CClientGameStateBase::cardsToWidowExist(const CAnimationEvent& event) const {
    if (event.type != anim::kCardToWidow)
        return true;
    // Follow the removals one by one: each takes a card from its seat.
    std::vector<std::size_t> counts(seats.size());
    for (std::size_t i = 0; i < seats.size(); ++i)
        counts[i] = seats[i].cards.cardCount();
    // Counts down a copy, so nothing is removed while checking. From a seat with two cards, taking
    // position 1 twice fails: after the first removal one card is left and only position 0 is
    // valid.
    auto takes = [&counts](std::uint64_t seat, std::int64_t position) {
        if (seat >= counts.size() || position < 0 ||
            static_cast<std::uint64_t>(position) >= counts[seat])
            return false;
        --counts[seat];
        return true;
    };
    bool fits = takes(event.seatIdx, event.action);
    for (std::size_t g = 0; fits && g < extraGroupCount(event, 2); ++g)
        fits = takes(
            extraAsSeat(event.extraValues[2 * g]),
            static_cast<std::int64_t>(static_cast<std::int32_t>(event.extraValues[2 * g + 1])));
    if (!fits)
        logSkipped(event, "no such card");
    return fits;
}

void CClientGameStateBase::applyEvent(const CAnimationEvent& event,
                                      const CClientGameStateBase& target, const bool* /*flag*/) {
    requireSeats();
    // The order matters: eventFits vouches for the seats and amounts, then the card positions are
    // checked, and only then does the state change.
    if (!eventFits(event, target) || !cardsToWidowExist(event))
        return;
    baseFirstPhase(event, target);
}

void CClientGameStateBase::applyEventFrom(const CAnimationEvent& event,
                                          const CClientGameStateBase& target) {
    requireSeats();
    if (!eventFits(event, target))
        return;
    baseSecondPhase(event, target);
}

void CClientGameStateBase::baseFirstPhase(const CAnimationEvent& event,
                                          const CClientGameStateBase& target) {
    switch (event.type) {
        case anim::kChangeDealer:
            dealerIdx = kNoSeat;
            break;
        case anim::kChangeActive:
            activeIdx = kNoSeat;
            break;
        case anim::kPlayerAction:
            // A move by someone other than the active seat leaves the turn and its clock running.
            if (event.seatIdx == activeIdx) {
                activeIdx = kNoSeat;
                secPerMove = 0;
                secTimeBank = 0;
            }
            break;
        case anim::kTableMessage:
            tableMessage = event.tableMessage;
            break;
        case anim::kCardToWidow: {
            CClientSeat& seat = seats[event.seatIdx];
            seat.cards.removeAt(static_cast<std::size_t>(event.action));
            seat.flags |= seat_flags::kChanged;
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g) {
                // Positions count in the hand as the earlier removals left it, the same order that
                // cardsToWidowExist follows, so this loop and that check must stay in step.
                CClientSeat& other = seats[extraAsSeat(event.extraValues[2 * g])];
                other.cards.removeAt(static_cast<std::size_t>(
                    static_cast<std::int32_t>(event.extraValues[2 * g + 1])));
                other.flags |= seat_flags::kChanged;
            }
            break;
        }
        default:
            break;
    }
    // A running clock is brought in line with the target, including its arrival time. A move by
    // the active seat has just set secPerMove to 0, which keeps the clock from being started again
    // here.
    if (secPerMove != 0 && secRemains != 0) {
        secPerMove = target.secPerMove;
        secRemains = target.secRemains;
        secTimeBank = target.secTimeBank;
        receivedSteady = target.receivedSteady;
    }
}

namespace {

// Deals the next card of a seat: the face the target shows at that place, else hidden.
void dealNextCard(CClientSeat& seat, const CClientSeat& targetSeat) {
    // The number of cards held is also the index of the next one. A seat with one card takes the
    // target's second face, and if the target shows only one, it gets a hidden card.
    const std::size_t n = seat.cards.cardCount();
    const auto& faces = targetSeat.cards.cards();
    seat.cards.cards().push_back(n < faces.size() ? faces[n] : kHiddenCard);
    seat.flags |= seat_flags::kChanged;
}

void dealToBoard(std::vector<std::int32_t>& board, const std::vector<std::int32_t>& targetBoard) {
    const std::size_t n = board.size();
    board.push_back(n < targetBoard.size() ? targetBoard[n] : kHiddenCard);
}

}  // namespace

void CClientGameStateBase::baseSecondPhase(const CAnimationEvent& event,
                                           const CClientGameStateBase& target) {
    switch (event.type) {
        case anim::kCardToPlayer:
            dealNextCard(seats[event.seatIdx], target.seats[event.seatIdx]);
            // Each extra value is one more seat to deal to. A seat named twice gets two successive
            // cards, since its count grows with each deal.
            for (std::int64_t value : event.extraValues) {
                const std::uint32_t seat = extraAsSeat(value);
                dealNextCard(seats[seat], target.seats[seat]);
            }
            break;
        case anim::kCardToTable:
            // The action picks the board for the first card and each extra value picks it for one
            // more. On an empty board, action 0 with extras 0, 0 deals the target's first three
            // cards to the main board.
            if (event.action == 0)
                dealToBoard(desk.cards, target.desk.cards);
            else
                dealToBoard(desk.secondCards, target.desk.secondCards);
            for (std::int64_t value : event.extraValues) {
                if (value == 0)
                    dealToBoard(desk.cards, target.desk.cards);
                else
                    dealToBoard(desk.secondCards, target.desk.secondCards);
            }
            break;
        case anim::kChangeDealer:
            // kNoSeat stays as it is for the dealer, while a change of active seat goes through
            // eventSeat and turns it into seat 0.
            dealerIdx =
                event.seatIdx == kNoSeat ? kNoSeat : static_cast<std::uint32_t>(eventSeat(event));
            break;
        case anim::kChangeActive:
            activeIdx = static_cast<std::uint32_t>(eventSeat(event));
            break;
        case anim::kPlayerAction:
            // Other actions have no effect in this phase. Showing cards continues into the next
            // case, and eventFits has checked its seat in both states.
            if (event.action != player_action::kShowCards)
                break;
            [[fallthrough]];
        case anim::kPlayerShowCards: {
            CClientSeat& seat = seats[event.seatIdx];
            seat.cards = target.seats[event.seatIdx].cards;
            seat.flags |= seat_flags::kChanged;
            break;
        }
        case anim::kTableMessage:
            tableMessage.clear();
            break;
        case anim::kBetToWinner:
            seats[static_cast<std::size_t>(event.action)].addBet(event.funds);
            // In each triple the second value is the amount and the third the seat; the first is
            // not used here. Extras 0, 50, 3 add a bet of 50 at seat 3.
            for (std::size_t g = 0; g < extraGroupCount(event, 3); ++g)
                seats[extraAsSeat(event.extraValues[3 * g + 2])].addBet(
                    event.extraValues[3 * g + 1]);
            break;
        case anim::kBetToRake:
            desk.addFundsToRake(event.funds);
            // The extras are pairs with the amount in second place, so extras 1, 20 add 20 to the
            // rake.
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g)
                desk.addFundsToRake(event.extraValues[2 * g + 1]);
            break;
        default:
            break;
    }
}

}  // namespace Zevaz
