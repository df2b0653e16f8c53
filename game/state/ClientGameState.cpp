/*
 * Holds the poker part of a game state: its wire form, its text dump, lookups of Chinese poker
 * results and hand names, and the playing of animation events. An event moves the state towards a
 * target state in two halves: applyEvent takes money from where it lies, applyEventFrom puts it
 * where it goes. Money bound for the pot waits in betsToPot between the halves, so both must be
 * called with the same event, in that order. Both halves run eventFits first, because the phase
 * methods use seat and pot indexes from the event without checking them again. Writing, reading
 * and sizing each handle the base fields first and the poker fields after them.
 */
#include "game/state/ClientGameState.h"
#include "game/seats/Seat.h"

#include <algorithm>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

// Pot indexes come from the wire: only 0 .. kMaxPotIndex name a pot.
bool potIndexFits(std::int64_t index) {
    // The upper bound also limits memory: takeSidePot grows sidePots up to the index it is given.
    return index >= 0 && index <= CClientGameStateBase::kMaxPotIndex;
}

// Extra values form groups of equal length, and offset is the place of the pot index within a
// group. With group 4 and offset 2 the values at 2, 6, 10 and so on are tested. An event without
// extra groups passes.
bool extrasArePots(const CAnimationEvent& event, std::size_t group, std::size_t offset) {
    const std::size_t groups = extraGroupCount(event, group);
    for (std::size_t g = 0; g < groups; ++g) {
        if (!potIndexFits(event.extraValues[g * group + offset]))
            return false;
    }
    return true;
}

// A space follows each amount, the last one too, so callers append the closing bracket directly.
void appendFundsList(CStringUtf8& out, const std::vector<std::int64_t>& amounts) {
    for (std::int64_t amount : amounts) {
        rec::appendFunds(out, amount, -1);
        out.append(" ");
    }
}

template <class T>
void appendNumbered(CStringUtf8& out, const std::vector<T>& list) {
    // An empty list adds nothing, not even the line break that otherwise sets the list off from
    // the text before it.
    if (list.empty())
        return;
    out.append("\n");
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.append("  ");
        out.append(CStringUtf8::fromUInt64(i));
        out.append(". ");
        out.append(list[i].toString());
        out.append("\n");
    }
}

// Reads a one-byte count and that many records, each made by make(); the count is checked
// against the bytes left before anything is built.
template <class T, class Make>
void readRecords(CInStream& in, std::vector<T>& list, std::uint32_t minBytes, Make make) {
    const std::uint32_t count = rec::getU8(in);
    rec::checkCount(in, count, minBytes);
    list.clear();
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Record types differ in their constructor arguments, so the caller supplies the object
        // and read() then fills it in place.
        list.push_back(make());
        list.back().read(in);
    }
}

// Counterpart of readRecords: a count byte, then the records with no separator or length of their
// own.
template <class T>
void writeRecords(COutStream& out, const std::vector<T>& list) {
    putCountByte(out, list.size());
    for (const T& item : list)
        item.write(out);
}

void readAmounts(CInStream& in, std::vector<std::int64_t>& list) {
    const std::uint32_t count = rec::getU8(in);
    // One byte is the least an amount can take, so the count is held against the bytes left before
    // resize allocates for it.
    rec::checkCount(in, count, 1);
    list.resize(count);
    for (std::int64_t& amount : list)
        amount = rec::getI64(in);
}

void writeAmounts(COutStream& out, const std::vector<std::int64_t>& list) {
    putCountByte(out, list.size());
    for (std::int64_t amount : list)
        rec::putI64(out, amount);
}

// Must match writeAmounts: the 1 is the count byte, and an empty list therefore still takes one
// byte.
std::uint32_t amountsSize(const std::vector<std::int64_t>& list) {
    std::uint32_t total = 1;
    for (std::int64_t amount : list)
        total += rec::sizeI64(amount);
    return total;
}

}  // namespace

// A new state starts with one pot of 0, the pot at index 0 that collects bets and antes.
CClientGameState::CClientGameState(std::size_t seatCount)
    : CClientGameStateBase(seatCount), sidePots(1, 0) {}

// Copies through the base pointer keep the poker fields, since the object made here has the full
// derived type.
std::unique_ptr<CClientGameStateBase> CClientGameState::clone() const {
    return std::make_unique<CClientGameState>(*this);
}

// ---- wire form ----

void CClientGameState::write(COutStream& out) const {
    writeBase(out);
    writePoker(out);
}

void CClientGameState::read(CInStream& in) {
    // Decoding goes into a copy, and the move at the end runs after both parts have been read. An
    // exception on truncated or bad input thus leaves this state untouched. Starting from a copy
    // of this state also lets fields that neither part reads keep their values.
    CClientGameState incoming(*this);
    incoming.readBase(in);
    incoming.readPoker(in);
    *this = std::move(incoming);
}

std::uint32_t CClientGameState::size() const {
    return baseSize() + pokerSize();
}

// The order of fields is the wire format. A field added, dropped or moved here needs the same
// change in readPoker and pokerSize.
void CClientGameState::writePoker(COutStream& out) const {
    writeAmounts(out, sidePots);
    rec::putU8(out, SBIdx);
    rec::putU8(out, BBIdx);
    for (std::int64_t amount : {callFunds, minRaiseFunds, maxRaiseFunds, stepFunds, maxBet})
        rec::putI64(out, amount);
    rec::putText(out, highCName);
    rec::putText(out, lowCName);
    rec::putText(out, highCMnemo);
    rec::putText(out, lowCMnemo);
    writeRecords(out, chineseP2PResults);
    writeRecords(out, chinesePlayerResults);
    writeRecords(out, chineseHandResults);
    rec::putU8(out, chineseBatchTotal);
    rec::putU8(out, chineseBatch);
    rec::putU8(out, mixedBatchTotal);
    rec::putU8(out, mixedBatch);
    writeAmounts(out, insurances);
    rec::putLetter(out, lowerCard);
}

void CClientGameState::readPoker(CInStream& in) {
    readAmounts(in, sidePots);
    SBIdx = rec::getU8(in);
    BBIdx = rec::getU8(in);
    for (std::int64_t* amount : {&callFunds, &minRaiseFunds, &maxRaiseFunds, &stepFunds, &maxBet})
        *amount = rec::getI64(in);
    rec::getText(in, highCName);
    rec::getText(in, lowCName);
    rec::getText(in, highCMnemo);
    rec::getText(in, lowCMnemo);
    // The numbers are the least bytes one record can take, used to test the count: 20 results at
    // 10 bytes need 200 bytes left. If a record's shortest form becomes shorter, its number must
    // go down too, or valid input would be refused.
    readRecords(in, chineseP2PResults, 10, [] { return CChineseP2PResult(); });
    readRecords(in, chinesePlayerResults, 7, [] { return CChinesePlayerHandResults(0); });
    readRecords(in, chineseHandResults, 2, [] { return CChineseHandResults(-1); });
    chineseBatchTotal = rec::getU8(in);
    chineseBatch = rec::getU8(in);
    mixedBatchTotal = rec::getU8(in);
    mixedBatch = rec::getU8(in);
    readAmounts(in, insurances);
    lowerCard = rec::getLetter(in);
    // Comes last, when the poker fields are complete, and acts on the copy made in read() before
    // that replaces the state.
    markReceived();
}

// Adds up exactly what writePoker puts out, in the same order.
std::uint32_t CClientGameState::pokerSize() const {
    // The 2 stands for the SBIdx and BBIdx bytes.
    std::uint32_t total = amountsSize(sidePots) + 2;
    for (std::int64_t amount : {callFunds, minRaiseFunds, maxRaiseFunds, stepFunds, maxBet})
        total += rec::sizeI64(amount);
    total += rec::sizeText(highCName) + rec::sizeText(lowCName) + rec::sizeText(highCMnemo) +
             rec::sizeText(lowCMnemo);
    // One count byte for each of the three Chinese result lists.
    total += 3;
    for (const auto& item : chineseP2PResults)
        total += item.size();
    for (const auto& item : chinesePlayerResults)
        total += item.size();
    for (const auto& item : chineseHandResults)
        total += item.size();
    // Four batch bytes, the insurances with their own count, and one byte for lowerCard.
    total += 4 + amountsSize(insurances) + 1;
    return total;
}

// ---- text dump ----

CStringUtf8 CClientGameState::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(2048));
    out.append("CClientGameState( tableState=");
    out.appendInt(tableState);
    appendHeadTail(out);
    appendSeatLines(out);
    out.append(desk.toString());
    out.append("\n");
    out.append("Side pots [ ");
    appendFundsList(out, sidePots);
    out.append("]\n");
    appendAvailableLine(out);
    out.append("dealerIdx=");
    out.appendUInt(dealerIdx);
    out.append(" SBIdx=");
    out.appendUInt(SBIdx);
    out.append(" BBIdx=");
    out.appendUInt(BBIdx);
    out.append("   activeIdx=");
    out.appendUInt(activeIdx);
    out.append("   clientIdx=");
    out.appendUInt(clientIdx);
    out.append("   playerEntryIdx=");
    out.appendUInt(playerEntryIdx);
    out.append("\n");
    appendGameIdLine(out);
    out.append("tournLevel=");
    out.appendUInt(tournLevel);
    out.append("   roundN=");
    out.appendUInt(roundN);
    out.append("\n");
    const struct {
        const char* label;
        std::int64_t amount;
    } amounts[] = {{"callFunds=", callFunds},
                   {"   minRaiseFunds=", minRaiseFunds},
                   {"   maxRaiseFunds=", maxRaiseFunds},
                   {"   stepFunds=", stepFunds},
                   {"   maxBet=", maxBet}};
    for (const auto& item : amounts) {
        out.append(item.label);
        rec::appendFunds(out, item.amount, -1);
    }
    out.append("\n");
    appendPauseLine(out);
    out.append("Flags=[");
    // A set flag shows its letter and a clear one an underscore, so the letters keep their
    // positions in the dump.
    out.appendAscii((flags & state_flags::kL) ? 'L' : '_');
    out.appendAscii((flags & state_flags::kSecondBoard) ? 'T' : '_');
    appendFlagsAF(out);
    out.append("]\n");
    out.append("highCName=");
    out.append(highCName);
    out.append("\nlowCName=");
    out.append(lowCName);
    out.append("\nhighCMnemo=");
    out.append(highCMnemo);
    out.append("\nlowCMnemo=");
    out.append(lowCMnemo);
    // A total of 0 means there is no batch to show; the same holds for the mixed batch below.
    if (chineseBatchTotal != 0) {
        out.append("\nchineseBatch=");
        out.appendUInt(chineseBatch);
        out.append("/");
        out.appendUInt(chineseBatchTotal);
    }
    if (mixedBatchTotal != 0) {
        out.append("\nmixedBatch=");
        out.appendUInt(mixedBatch);
        out.append("/");
        out.appendUInt(mixedBatchTotal);
    }
    appendNumbered(out, chineseP2PResults);
    appendNumbered(out, chinesePlayerResults);
    appendNumbered(out, chineseHandResults);
    if (!seatRakes.empty()) {
        out.append("\nSeat rakes [ ");
        appendFundsList(out, seatRakes);
        out.append("]\n");
    }
    if (!insurances.empty()) {
        out.append("\nInsurances [");
        appendFundsList(out, insurances);
        out.append("]\n");
    }
    if (lowerCard > 0) {
        out.append("\nLowerCard=");
        out.appendInt(lowerCard);
    }
    return out;
}

// ---- queries ----

CStringUtf8 CClientGameState::highCombinationName(std::size_t seatIndex, std::size_t row) const {
    // The index matters beyond this call: lines[seatIndex] further down is not checked, and relies
    // on seatIndex being a seat and on there being one line per seat.
    seatAt(seatIndex);
    std::vector<CStringUtf8> lines = highCName.split("\n");
    // The split drops an empty last line: the last seat shows no hand.
    if (lines.size() + 1 == seats.size() && highCName.endsWith("\n"))
        lines.emplace_back();
    // Text that does not have one line per seat is not split by seat: the whole text is returned,
    // whichever seat was asked for.
    if (lines.size() != seats.size())
        return highCName;
    const CStringUtf8& line = lines[seatIndex];
    const std::vector<CStringUtf8> parts = line.split("\t");
    // Three tab-separated parts are the names of the three rows. With "a", "b" and "c" as parts,
    // row 1 gives "b", while row 3 or higher gives the whole line, tabs included.
    if (parts.size() == 3 && row < parts.size())
        return parts[row];
    return line;
}

// A pair is stored once, from the view of one player, so both directions are tried. If 7 against 9
// is stored with 5 points, asking for 9 against 7 gives -5. A pair not found gives a default
// result.
CChineseP2PResult CClientGameState::chineseP2PResultOf(std::uint32_t playerA,
                                                       std::uint32_t playerB) const {
    for (const CChineseP2PResult& result : chineseP2PResults) {
        if (result.playerId == playerA && result.opponentId == playerB)
            return result;
        if (result.playerId == playerB && result.opponentId == playerA)
            return CChineseP2PResult(playerA, playerB, -result.points);
    }
    return CChineseP2PResult();
}

CChinesePlayerHandResults CClientGameState::chinesePlayerResultsOfSeat(
    std::size_t seatIndex) const {
    const std::uint32_t id = seatAt(seatIndex).id;
    for (const CChinesePlayerHandResults& results : chinesePlayerResults) {
        if (results.playerId == id)
            return results;
    }
    // A player without results still gets an object carrying his id, so callers need no separate
    // case for it.
    return CChinesePlayerHandResults(id);
}

// Sums a player's points over all pairs, whichever side he is stored on. With 7 against 9 at 5
// points and 4 against 7 at 2 points, player 7 gets 5 - 2 = 3. Just the points are filled in; the
// ids of the result stay at their defaults.
CChineseP2PResult CClientGameState::chinesePointsOf(std::uint32_t playerId) const {
    CChineseP2PResult total;
    for (const CChineseP2PResult& result : chineseP2PResults) {
        if (result.playerId == playerId)
            total.points += result.points;
        if (result.opponentId == playerId)
            total.points -= result.points;
    }
    return total;
}

CChineseP2PResult CClientGameState::chinesePointsOfSeat(std::size_t seatIndex) const {
    return chinesePointsOf(seatAt(seatIndex).id);
}

// A number from 0 up selects one hand, or gives an empty result with that number when none is
// stored. A negative number asks for the sum over all stored hands, and the sum carries that
// negative number.
CChineseHandResults CClientGameState::chineseHandResultsOf(std::int32_t handNumber) const {
    if (handNumber >= 0) {
        for (const CChineseHandResults& results : chineseHandResults) {
            if (results.handNumber == handNumber)
                return results;
        }
        return CChineseHandResults(handNumber);
    }
    CChineseHandResults total(handNumber);
    for (const CChineseHandResults& results : chineseHandResults)
        total.addPoints(results);
    return total;
}

// ---- events ----

void CClientGameState::clearPots() {
    CClientGameStateBase::clearPots();
    // Amounts become 0 but the number of pots stays, so pot indexes remain usable.
    std::fill(sidePots.begin(), sidePots.end(), 0);
}

bool CClientGameState::amountsInRange(const CAnimationEvent& event,
                                      const CClientGameStateBase& target) const {
    if (!CClientGameStateBase::amountsInRange(event, target) || !amountFits(maxBet))
        return false;
    auto allFit = [](const std::vector<std::int64_t>& amounts) {
        return std::all_of(amounts.begin(), amounts.end(), amountFits);
    };
    // A target of another type has no side pots to test here; eventFits turns such a target away
    // by itself.
    const auto* poker = dynamic_cast<const CClientGameState*>(&target);
    return allFit(sidePots) && (!poker || allFit(poker->sidePots));
}

// Decides whether an event can be played without indexing outside the seats or pots. Group length
// and offset in each case must agree with how the phase methods read the extra values. A refused
// event is logged with its reason and changes nothing.
bool CClientGameState::eventFits(const CAnimationEvent& event,
                                 const CClientGameStateBase& target) const {
    if (!CClientGameStateBase::eventFits(event, target))
        return false;
    // The callers' static_cast to the poker state is valid because of this test.
    if (!dynamic_cast<const CClientGameState*>(&target)) {
        logSkipped(event, "target is no poker state");
        return false;
    }
    const bool seatHere = event.seatIdx < seats.size();
    bool fits = true;
    const char* why = "no such seat";
    switch (event.type) {
        case anim::kChangeBet:
        case anim::kChangeAnte:
            // Groups are amount, then seat, hence offset 1. The other money events that name seats
            // put the seat first, at offset 0.
            fits = seatHere && extrasAreSeats(event, 2, 1, nullptr);
            break;
        case anim::kSingleBetToPot:
            fits = seatHere;
            break;
        case anim::kPotToPlayer:
            fits = seatHere && extrasAreSeats(event, 4, 0, nullptr);
            // Tested after the seats, so that the log names the seat when both are wrong.
            if (fits && !(potIndexFits(event.action) && extrasArePots(event, 4, 2))) {
                fits = false;
                why = "no such pot";
            }
            break;
        case anim::kPotToRake:
            fits = potIndexFits(event.action) && extrasArePots(event, 3, 2);
            // Set without a condition, as the text is used just when fits is false.
            why = "no such pot";
            break;
        case anim::kPlayerAction:
            if (event.action == player_action::kChinesePlay)
                fits = seatHere && event.seatIdx < target.seats.size();
            break;
        case anim::kPotToCash:
            fits = seatHere && extrasAreSeats(event, 3, 0, nullptr);
            break;
        case anim::kBetToWinner:
            fits = seatHere && extrasAreSeats(event, 3, 0, nullptr);
            break;
        case anim::kBetToRake:
            fits = seatHere && extrasAreSeats(event, 2, 0, nullptr);
            break;
        default:
            break;
    }
    if (!fits)
        logSkipped(event, why);
    return fits;
}

// First half of an event. Either the whole half is played or nothing changes, since the checks
// come before both phases. The flag may be null, which counts as false; it matters when a pot is
// paid out.
void CClientGameState::applyEvent(const CAnimationEvent& event, const CClientGameStateBase& target,
                                  const bool* flag) {
    requireSeats();
    if (!eventFits(event, target) || !cardsToWidowExist(event))
        return;
    const auto& pokerTarget = static_cast<const CClientGameState&>(target);
    baseFirstPhase(event, target);
    pokerFirstPhase(event, pokerTarget, flag);
}

// Second half of the same event, with the same checks repeated because it is a separate call and
// the state may have changed in between.
void CClientGameState::applyEventFrom(const CAnimationEvent& event,
                                      const CClientGameStateBase& target) {
    requireSeats();
    if (!eventFits(event, target))
        return;
    const auto& pokerTarget = static_cast<const CClientGameState&>(target);
    baseSecondPhase(event, target);
    pokerSecondPhase(event, pokerTarget);
}

// Gives a seat the row layout its cards have in the target, once it holds enough cards. If the
// target has 13 cards in rows, a seat with 12 cards is left alone, and one with 13 cards but none
// in rows is arranged. A target without rows changes nothing, as 0 >= 0 ends the method. The index
// must be valid in both seat lists.
void CClientGameState::arrangeRows(std::size_t seatIndex, const CClientGameState& target) {
    CClientSeat& seat = seats[seatIndex];
    const CCardsSet& model = target.seats[seatIndex].cards;
    const std::int64_t rowCards = model.rowsCardCount();
    if (seat.cards.rowsCardCount() >= rowCards ||
        static_cast<std::int64_t>(seat.cards.cardCount()) < rowCards)
        return;
    // The new set takes the target's row cards and replaces the seat's cards as a whole. Row sizes
    // are set after all three rows are appended, so that they divide the complete set.
    CCardsSet arranged;
    for (std::size_t row = 0; row < 3; ++row)
        arranged.append(model.groupCards(row));
    for (std::size_t row = 0; row < 3; ++row)
        arranged.setRowSize(row, model.groupSize(row));
    seat.cards = std::move(arranged);
    seat.flags |= seat_flags::kChanged;
}

// Takes the pot's amount from the target instead of subtracting a payment. Missing pots are added
// as 0: with one pot and index 2 the list grows to three. A pot the target lacks becomes 0.
void CClientGameState::takeSidePot(std::int64_t potIndex, const CClientGameState& target) {
    const auto p = static_cast<std::size_t>(potIndex);  // checked by eventFits
    if (sidePots.size() <= p)
        sidePots.resize(p + 1, 0);
    sidePots[p] = p < target.sidePots.size() ? target.sidePots[p] : 0;
}

void CClientGameState::pokerFirstPhase(const CAnimationEvent& event, const CClientGameState& target,
                                       const bool* flag) {
    const auto& extra = event.extraValues;
    switch (event.type) {
        case anim::kCardToPlayer:
            arrangeRows(event.seatIdx, target);
            for (std::int64_t value : extra)
                arrangeRows(extraAsSeat(value), target);
            break;
        case anim::kCardToTable:
            // Copies this one bit from the target, whether set or clear, and leaves the other
            // flags alone.
            flags =
                (flags & ~state_flags::kSecondBoard) | (target.flags & state_flags::kSecondBoard);
            if ((flags & state_flags::kSecondBoard) && desk.secondCards.empty()) {
                const auto& board = desk.cards;
                const auto& model = target.desk.secondCards;
                // Starts the second board with the leading cards both boards share. If the first
                // board is A B C and the target's second board is A B D E, it starts as A B. It
                // stops at the first difference, so a later match is not taken.
                for (std::size_t i = 0; i < board.size() && i < model.size(); ++i) {
                    if (model[i] != board[i])
                        break;
                    desk.secondCards.push_back(board[i]);
                }
            }
            break;
        case anim::kBetsToPot: {
            std::int64_t sum = 0;
            for (const CClientSeat& seat : seats)
                sum += seat.bet;
            // Kept until pokerSecondPhase adds it to the pot. It must be summed before clearBets
            // wipes the bets.
            betsToPot = sum;
            clearBets();
            maxBet = 0;
            break;
        }
        case anim::kAnteToPot: {
            std::int64_t sum = 0;
            for (CClientSeat& seat : seats) {
                sum += seat.ante;
                seat.clearAnte();
            }
            betsToPot = sum;
            break;
        }
        case anim::kSingleBetToPot: {
            CClientSeat& seat = seats[event.seatIdx];
            betsToPot = seat.bet;
            seat.clearBet();
            // Other seats keep their bets here, so the highest bet comes from the target instead
            // of being set to 0.
            maxBet = target.maxBet;
            break;
        }
        case anim::kChangeBet:
        case anim::kChangeAnte:
            seats[event.seatIdx].takeFromStack(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g)
                seats[extraAsSeat(extra[2 * g + 1])].takeFromStack(extra[2 * g]);
            break;
        case anim::kPotToPlayer:
        case anim::kPotToRake: {
            takeSidePot(event.action, target);
            desk.moveFundsFromPot(event.funds);
            // When flag is set and the pot equals the rake after the main payment, the rake leaves
            // the pot as well. The test comes before the extra payments, so these do not count in
            // it.
            if (flag && *flag && desk.m_pot == desk.rake)
                desk.moveFundsFromPot(desk.rake);
            // Both layouts have the amount at 1 and the pot at 2; only the group length differs.
            const std::size_t group = event.type == anim::kPotToPlayer ? 4 : 3;
            for (std::size_t g = 0; g < extraGroupCount(event, group); ++g) {
                takeSidePot(extra[g * group + 2], target);
                desk.moveFundsFromPot(extra[g * group + 1]);
            }
            break;
        }
        case anim::kPlayerAction:
            if (event.action == player_action::kChinesePlay)
                arrangeRows(event.seatIdx, target);
            break;
        case anim::kBetToWinner:
            seats[event.seatIdx].takeFromBet(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 3); ++g)
                seats[extraAsSeat(extra[3 * g])].takeFromBet(extra[3 * g + 1]);
            break;
        case anim::kBetToRake:
            tableState = target.tableState;
            seats[event.seatIdx].takeFromBet(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g)
                seats[extraAsSeat(extra[2 * g])].takeFromBet(extra[2 * g + 1]);
            break;
        default:
            break;
    }
    // Cleared after any event that gets this far, including types without a case above.
    flags &= ~state_flags::kA;
}

void CClientGameState::pokerSecondPhase(const CAnimationEvent& event,
                                        const CClientGameState& target) {
    const auto& extra = event.extraValues;
    switch (event.type) {
        case anim::kBetsToPot:
        case anim::kSingleBetToPot:
        case anim::kAnteToPot:
            // A state read from the wire may have no pots at all, and the line adding to
            // sidePots[0] needs one.
            if (sidePots.empty())
                sidePots.push_back(0);
            desk.addFundsToPot(betsToPot);
            sidePots[0] += betsToPot;
            // Zeroed so that the same money cannot enter the pot again with a later event.
            betsToPot = 0;
            break;
        case anim::kChangeBet: {
            CClientSeat& seat = seats[event.seatIdx];
            seat.addBet(event.funds);
            // The seat's own new bet counts beside the target's highest, so maxBet is never below
            // a bet just placed. With 50 in the target and a seat now at 80, it becomes 80.
            maxBet = std::max(target.maxBet, seat.bet);
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g) {
                CClientSeat& other = seats[extraAsSeat(extra[2 * g + 1])];
                other.addBet(extra[2 * g]);
                maxBet = std::max(maxBet, other.bet);
            }
            break;
        }
        case anim::kChangeAnte:
            seats[event.seatIdx].addAnte(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 2); ++g)
                seats[extraAsSeat(extra[2 * g + 1])].addAnte(extra[2 * g]);
            break;
        case anim::kPotToPlayer:
            // Winnings first lie as a bet in front of the seat; a kPotToCash event then moves them
            // on to the stack.
            seats[event.seatIdx].addBet(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 4); ++g)
                seats[extraAsSeat(extra[4 * g])].addBet(extra[4 * g + 1]);
            break;
        case anim::kPotToRake:
            desk.addFundsToRake(event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 3); ++g)
                desk.addFundsToRake(extra[3 * g + 1]);
            // With equal card counts the board becomes the target's and the second board is
            // dropped; otherwise both stay as they are.
            if (desk.cards.size() == target.desk.cards.size()) {
                desk.cards = target.desk.cards;
                desk.secondCards.clear();
            }
            break;
        case anim::kPotToCash: {
            // Bet and stack change together in this half; pokerFirstPhase has no case for this
            // event.
            auto pay = [](CClientSeat& seat, std::int64_t amount) {
                seat.takeFromBet(amount);
                seat.addToStack(amount);
            };
            pay(seats[event.seatIdx], event.funds);
            for (std::size_t g = 0; g < extraGroupCount(event, 3); ++g)
                pay(seats[extraAsSeat(extra[3 * g])], extra[3 * g + 1]);
            break;
        }
        default:
            break;
    }
}

// Null gives a default state. A stored state of another type raises an error before target is
// touched, so target keeps its contents.
void copyStateTo(const CClientGameStateBase* stored, CClientGameState& target) {
    if (!stored) {
        target = CClientGameState();
        return;
    }
    const auto* poker = dynamic_cast<const CClientGameState*>(stored);
    if (!poker)
        throw kel::base::ELogicError("GameState casting failed");
    target = *poker;
}

}  // namespace Zevaz
