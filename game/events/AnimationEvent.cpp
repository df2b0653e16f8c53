/*
 * Serializes, prints and builds the events that describe what happened at a table. Every event
 * starts with type, action, funds and seat; the type then decides whether four mnemonics, one
 * table text or nothing follows, and write, read and size must all make that same choice. The
 * makers at the end go through one helper and reuse the generic fields for different purposes,
 * depending on the type. Timeouts and uncalled bets have no field of their own: a maker puts a
 * mark into the first mnemonic, and isTimeout and isUncalledBet look for it there.
 */
#include "game/events/AnimationEvent.h"

#include "config/converters/EnumConverters.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {
// Both marks travel in highCMnemoU, so they are part of the wire format and only work for types
// that carry mnemonics.
const char* const kTimeoutMark = "TO";
const char* const kUncalledBetMark = "UB";
}  // namespace

// The single place that decides whether the four texts are on the wire. Adding a type here changes
// write, read, size and toString together.
bool CAnimationEvent::carriesMnemonics(std::int32_t type) {
    return type == anim::kPotToPlayer || type == anim::kPlayerAction || type == anim::kPlayerWin ||
           type == anim::kPotToCash;
}

void CAnimationEvent::write(COutStream& out) const {
    rec::putLetter(out, type);
    rec::putLetter(out, action);
    rec::putI64(out, funds);
    // One byte on the wire, though the member has 32 bits; kNoSeat, 255, is the largest value that
    // fits.
    rec::putU8(out, seatIdx);
    // All four texts are written even when empty, since the reader expects them for these types.
    if (carriesMnemonics(type)) {
        rec::putText(out, highCMnemoU);
        rec::putText(out, lowCMnemoU);
        rec::putText(out, highCMnemoL);
        rec::putText(out, lowCMnemoL);
    } else if (type == anim::kTableMessage) {
        // The client never sends table texts back.
        rec::putText(out, CStringUtf8());
    }
}

void CAnimationEvent::read(CInStream& in) {
    // Into a fresh event, so that a short body leaves this one as it was.
    CAnimationEvent incoming;
    // The type has to be read first, as it decides which texts follow the fixed part.
    incoming.type = rec::getLetter(in);
    incoming.action = rec::getLetter(in);
    incoming.funds = rec::getI64(in);
    incoming.seatIdx = rec::getU8(in);
    if (carriesMnemonics(incoming.type)) {
        rec::getText(in, incoming.highCMnemoU);
        rec::getText(in, incoming.lowCMnemoU);
        rec::getText(in, incoming.highCMnemoL);
        rec::getText(in, incoming.lowCMnemoL);
    } else if (incoming.type == anim::kTableMessage) {
        rec::getText(in, incoming.tableMessage);
    }
    *this = std::move(incoming);
}

std::uint32_t CAnimationEvent::size() const {
    // The 3 bytes are type, action and seat; the size of funds depends on its value. A kChangeBet
    // event ends there, while a kPlayerWin event adds its four texts.
    std::uint32_t total = 3 + rec::sizeI64(funds);
    if (carriesMnemonics(type))
        total += rec::sizeText(highCMnemoU) + rec::sizeText(lowCMnemoU) +
                 rec::sizeText(highCMnemoL) + rec::sizeText(lowCMnemoL);
    else if (type == anim::kTableMessage)
        total += 2;
    // For a table message the 2 added bytes are the empty text that write sends, so the length of
    // tableMessage plays no part in the total.
    return total;
}

CStringUtf8 CAnimationEvent::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out.append("CAnimationEvent( type=");
    // The type is shown by its converter key, while the action below stays a plain number.
    out.append(animationTypeConverter().byValue(type).key);
    out.append(", action=");
    out.appendInt(action);
    out.append(", funds=");
    rec::appendI64(out, funds);
    out.append(", seatIdx=");
    out.appendUInt(seatIdx);
    if (carriesMnemonics(type)) {
        out.append(" highCMnemoU=");
        out.append(highCMnemoU);
        out.append(" lowCMnemoU=");
        out.append(lowCMnemoU);
        out.append(" highCMnemoL=");
        out.append(highCMnemoL);
        out.append(" lowCMnemoL=");
        out.append(lowCMnemoL);
    } else {
        // Other types still print mnemonic labels, shortened to two and without values, even if
        // the members hold text.
        out.append(" highCMnemo= lowCMnemo=");
    }
    out.append(" tableMessage=");
    if (type == anim::kTableMessage) {
        // The slash shows that the event is a table message even when its text is empty.
        out.append("/");
        out.append(tableMessage);
    }
    out.append(" )");
    return out;
}

bool CAnimationEvent::isTimeout() const {
    // The type is checked too, because in a win the same member holds a real mnemonic.
    return type == anim::kPlayerAction && highCMnemoU == kTimeoutMark;
}

// Accepts the two types whose makers can set the mark; a kPlayerWin event with "UB" as its
// mnemonic is not an uncalled bet.
bool CAnimationEvent::isUncalledBet() const {
    return (type == anim::kPotToPlayer || type == anim::kPotToCash) &&
           highCMnemoU == kUncalledBetMark;
}

namespace anim {

namespace {
// Shared by all makers. Arguments left out give no seat, zero funds and action 0; the texts stay
// empty for the caller to fill.
std::unique_ptr<CAnimationEvent> make(std::int32_t type, std::uint32_t seat = kNoSeat,
                                      std::int64_t funds = 0, std::int32_t action = 0) {
    auto event = std::make_unique<CAnimationEvent>(type);
    event->seatIdx = seat;
    event->funds = funds;
    event->action = action;
    return event;
}
}  // namespace

std::unique_ptr<CAnimationEvent> makeCardToPlayer() {
    return make(kCardToPlayer);
}
std::unique_ptr<CAnimationEvent> makeCardToPlayer(std::uint32_t seat) {
    return make(kCardToPlayer, seat);
}
std::unique_ptr<CAnimationEvent> makeCardToTable(std::int32_t board) {
    // The board number travels in action, cut to its low eight bits: 1 stays 1, 256 becomes 0 and
    // -1 becomes 255.
    return make(kCardToTable, kNoSeat, 0, board & 0xFF);
}
std::unique_ptr<CAnimationEvent> makeCardToTableForSeat(std::uint32_t seat) {
    // Has the same type as makeCardToTable; a seat other than kNoSeat tells the two apart.
    return make(kCardToTable, seat);
}
std::unique_ptr<CAnimationEvent> makeBetsToPot() {
    return make(kBetsToPot);
}
std::unique_ptr<CAnimationEvent> makeChangeBet(std::uint32_t seat, std::int64_t funds) {
    return make(kChangeBet, seat, funds);
}
std::unique_ptr<CAnimationEvent> makeChangeDealer(std::uint32_t seat) {
    return make(kChangeDealer, seat);
}
std::unique_ptr<CAnimationEvent> makeChangeActive(std::uint32_t seat) {
    return make(kChangeActive, seat);
}
std::unique_ptr<CAnimationEvent> makePotToPlayer(std::uint32_t seat, std::int64_t funds,
                                                 std::int32_t pot, bool uncalledBet) {
    // The pot number takes the place of the action.
    auto event = make(kPotToPlayer, seat, funds, pot);
    if (uncalledBet)
        event->highCMnemoU = kUncalledBetMark;
    return event;
}
std::unique_ptr<CAnimationEvent> makePotToRake(std::int64_t funds, std::int32_t pot) {
    return make(kPotToRake, kNoSeat, funds, pot);
}
std::unique_ptr<CAnimationEvent> makePlayerAction(std::uint32_t seat, std::int32_t action,
                                                  std::int64_t funds, bool timedOut) {
    // Without a timeout the mnemonics stay empty, yet they are still sent, because kPlayerAction
    // carries them.
    auto event = make(kPlayerAction, seat, funds, action);
    if (timedOut)
        event->highCMnemoU = kTimeoutMark;
    return event;
}
std::unique_ptr<CAnimationEvent> makePlayerWin(std::uint32_t seat, std::int64_t funds) {
    return make(kPlayerWin, seat, funds);
}
std::unique_ptr<CAnimationEvent> makePlayerWin(std::uint32_t seat, std::int64_t funds,
                                               const CStringUtf8& highU, const CStringUtf8& lowU,
                                               const CStringUtf8& highL, const CStringUtf8& lowL) {
    // Only this overload fills the mnemonics; the shorter one leaves all four empty.
    auto event = make(kPlayerWin, seat, funds);
    event->highCMnemoU = highU;
    event->lowCMnemoU = lowU;
    event->highCMnemoL = highL;
    event->lowCMnemoL = lowL;
    return event;
}
std::unique_ptr<CAnimationEvent> makeSingleBetToPot(std::uint32_t seat) {
    return make(kSingleBetToPot, seat);
}
std::unique_ptr<CAnimationEvent> makePotToCash(std::uint32_t seat, std::int64_t funds,
                                               std::int32_t pot, bool uncalledBet) {
    auto event = make(kPotToCash, seat, funds, pot);
    if (uncalledBet)
        event->highCMnemoU = kUncalledBetMark;
    return event;
}
std::unique_ptr<CAnimationEvent> makeEndState() {
    return make(kEndState);
}
std::unique_ptr<CAnimationEvent> makeEndData() {
    return make(kEndData);
}
std::unique_ptr<CAnimationEvent> makeTableMessage(std::uint32_t seat, const CStringUtf8& text) {
    auto event = make(kTableMessage, seat);
    // The text stays in this process: write replaces it with an empty one.
    event->tableMessage = text;
    return event;
}
std::unique_ptr<CAnimationEvent> makeCardToWidow(std::uint32_t seat, std::int32_t position) {
    // The card's position goes into action, unmasked.
    return make(kCardToWidow, seat, 0, position);
}
std::unique_ptr<CAnimationEvent> makeDealerSelected(std::uint32_t seat) {
    return make(kDealerSelected, seat);
}
std::unique_ptr<CAnimationEvent> makePause(std::uint32_t count) {
    // The count goes into funds, where any 32-bit unsigned value fits without turning negative.
    return make(kPause, kNoSeat, static_cast<std::int64_t>(count));
}
std::unique_ptr<CAnimationEvent> makeBetToWinner(std::uint32_t fromSeat, std::int32_t toSeat,
                                                 std::int64_t funds) {
    // Two seats in one event: the giver in seatIdx, the receiver in action. From seat 2 to seat 5
    // with 100 gives seatIdx 2, action 5, funds 100.
    return make(kBetToWinner, fromSeat, funds, toSeat);
}
std::unique_ptr<CAnimationEvent> makeHighlightSeat(std::uint32_t seat, std::int32_t value) {
    // Cut to eight bits like the board number, so 300 is stored as 44.
    return make(kHighlightSeat, seat, 0, value & 0xFF);
}
std::unique_ptr<CAnimationEvent> makeMarkSeat(std::uint32_t seat, std::int32_t value) {
    return make(kMarkSeat, seat, 0, value & 0xFF);
}
std::unique_ptr<CAnimationEvent> makeBetToRake(std::uint32_t seat, std::int64_t funds) {
    return make(kBetToRake, seat, funds);
}
std::unique_ptr<CAnimationEvent> makeAnteToPot() {
    return make(kAnteToPot);
}
std::unique_ptr<CAnimationEvent> makeChangeAnte(std::uint32_t seat, std::int64_t funds) {
    return make(kChangeAnte, seat, funds);
}
std::unique_ptr<CAnimationEvent> makePlayerShowCards(std::uint32_t seat) {
    return make(kPlayerShowCards, seat);
}
std::unique_ptr<CAnimationEvent> makeRummyCardToWildJoker() {
    return make(kRummyCardToWildJoker);
}
std::unique_ptr<CAnimationEvent> makeRummyCardToOpenDeck(std::uint32_t seat) {
    return make(kRummyCardToOpenDeck, seat);
}
std::unique_ptr<CAnimationEvent> makeRummyCardFromOpenDeck(std::uint32_t seat) {
    return make(kRummyCardFromOpenDeck, seat);
}
std::unique_ptr<CAnimationEvent> makeRummyCardToFinishSlot(std::uint32_t seat) {
    return make(kRummyCardToFinishSlot, seat);
}
std::unique_ptr<CAnimationEvent> makeRummyDiscardFinishSlot(std::uint32_t seat) {
    return make(kRummyDiscardFinishSlot, seat);
}
std::unique_ptr<CAnimationEvent> makePotToWinningBet(std::uint32_t seat, std::int64_t funds,
                                                     std::int32_t pot) {
    // Sets no uncalled-bet mark; this type carries no mnemonics and isUncalledBet ignores it.
    return make(kPotToWinningBet, seat, funds, pot);
}
std::unique_ptr<CAnimationEvent> makeWinningBetToCash(std::uint32_t seat, std::int64_t funds) {
    return make(kWinningBetToCash, seat, funds);
}
std::unique_ptr<CAnimationEvent> makeExtraTimeBank(std::uint32_t seat, std::uint32_t count) {
    // Funds holds a count here, as in makePause, not chips.
    return make(kExtraTimeBank, seat, static_cast<std::int64_t>(count));
}

}  // namespace anim

}  // namespace Zevaz
