/*
 * Carries the rummy part of a table state to and from bytes and text, on top of what the base
 * class handles. The base fields always come first: writeBase, readBase and baseSize open their
 * methods, and the rummy fields follow in one fixed order that write, read and size share. Hand
 * results are nested records that serialize themselves. A read works on a copy and replaces the
 * state only once all of it has been parsed.
 */
#include "game/state/RummyClientGameState.h"

#include "base/system/DateTime.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

bool isWildJokerCard(CardCode card, CardCode wildJoker) {
    if (wildJoker == kHiddenCard)
        return false;
    // Shifting out the low two bits leaves the rank, so the suit plays no part: with wild joker 21
    // the rank is 5, and cards 20 to 23 all count as wild.
    const int rank = card >> 2;
    const int jokerRank = wildJoker >> 2;
    return rank == jokerRank || (jokerRank == kRankJoker && rank == kRankAce);
}

// Copies through the concrete type, so a caller holding only a base pointer still gets the rummy
// fields.
std::unique_ptr<CClientGameStateBase> CRummyClientGameState::clone() const {
    return std::make_unique<CRummyClientGameState>(*this);
}

void CRummyClientGameState::write(COutStream& out) const {
    writeBase(out);
    rec::putLetter(out, rummyTableState);
    rec::putLetter(out, wildJoker);
    rec::putLetter(out, finishSlot);
    putCountByte(out, openDeck.size());
    for (const COpenDeckEntry& entry : openDeck) {
        rec::putLetter(out, entry.card);
        rec::putU8(out, entry.seat);
    }
    rec::putU8(out, batchTotal);
    rec::putU8(out, batch);
    putCountByte(out, handResults.size());
    for (const CRummyHandResults& result : handResults)
        result.write(out);
    // finishSeat travels here, after the hand results, and not beside finishSlot; read has to pick
    // it up at the same place.
    rec::putU8(out, finishSeat);
    putCountByte(out, sharedPrizes.size());
    for (std::int64_t prize : sharedPrizes)
        rec::putI64(out, prize);
}

void CRummyClientGameState::read(CInStream& in) {
    // Starting from a copy of the current state, not a blank one, keeps the value of whatever
    // readBase does not set. If a later step raises, only the copy is lost.
    CRummyClientGameState incoming(*this);
    incoming.readBase(in);
    incoming.rummyTableState = rec::getLetter(in);
    incoming.wildJoker = rec::getLetter(in);
    incoming.finishSlot = rec::getLetter(in);
    const std::uint32_t deckCount = rec::getU8(in);
    rec::checkCount(in, deckCount, 2);
    incoming.openDeck.resize(deckCount);
    for (COpenDeckEntry& entry : incoming.openDeck) {
        entry.card = rec::getLetter(in);
        entry.seat = rec::getU8(in);
    }
    incoming.batchTotal = rec::getU8(in);
    incoming.batch = rec::getU8(in);
    const std::uint32_t resultCount = rec::getU8(in);
    // A hand result without seats is two bytes, its number and its count, so two is the least each
    // element can take.
    rec::checkCount(in, resultCount, 2);
    incoming.handResults.resize(resultCount);
    // Elements kept by the resize still hold earlier results, but each read replaces both the
    // number and the map, so nothing old remains.
    for (CRummyHandResults& result : incoming.handResults)
        result.read(in);
    incoming.finishSeat = rec::getU8(in);
    const std::uint32_t prizeCount = rec::getU8(in);
    rec::checkCount(in, prizeCount, 1);
    incoming.sharedPrizes.resize(prizeCount);
    for (std::int64_t& prize : incoming.sharedPrizes)
        prize = rec::getI64(in);
    *this = std::move(incoming);
}

std::uint32_t CRummyClientGameState::size() const {
    // After the base come three one-byte letters, the deck count, two bytes per deck entry, the
    // two batch bytes and the count of hand results.
    std::uint32_t total =
        baseSize() + 3 + 1 + 2 * static_cast<std::uint32_t>(openDeck.size()) + 2 + 1;
    for (const CRummyHandResults& result : handResults)
        total += result.size();
    // These are finishSeat and the prize count. With all rummy lists empty the total is baseSize()
    // + 9.
    total += 1 + 1;
    for (std::int64_t prize : sharedPrizes)
        total += rec::sizeI64(prize);
    return total;
}

CStringUtf8 CRummyClientGameState::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(1024));
    out.append("CRummyClientGameState( tableState=");
    out.appendInt(rummyTableState);
    appendHeadTail(out);
    appendSeatLines(out);
    appendAvailableLine(out);
    appendIndexLine(out);
    out.append("wildJoker=");
    out.append(cardText(wildJoker));
    out.append("   finishSlot=");
    out.append(cardText(finishSlot));
    out.append("   finishSeat=");
    out.appendUInt(finishSeat);
    out.append("   openDeck=[");
    for (const COpenDeckEntry& entry : openDeck) {
        out.append("( ");
        out.appendUInt(entry.seat);
        out.append(" : ");
        out.append(cardText(entry.card));
        out.append(" )");
    }
    out.append("]\n");
    appendGameIdLine(out);
    out.append("tournLevel=");
    out.appendUInt(tournLevel);
    out.append("   roundN=");
    out.appendUInt(roundN);
    out.append("   batch=");
    out.appendUInt(batch);
    out.append("/");
    out.appendUInt(batchTotal);
    out.append("\n");
    appendPauseLine(out);
    out.append("Flags=[");
    appendFlagsAF(out);
    out.append("]\n");
    // This and the next two sections are left out when their lists are empty, so a missing heading
    // means there were no entries.
    if (!seatRakes.empty()) {
        out.append("Seat rakes [ ");
        for (std::int64_t rake : seatRakes) {
            rec::appendFunds(out, rake, -1);
            out.append(" ");
        }
        out.append("]\n");
    }
    if (!sharedPrizes.empty()) {
        out.append("Shared prizes [");
        for (std::int64_t prize : sharedPrizes) {
            rec::appendI64(out, prize);
            out.append(" ");
        }
        out.append("]\n");
    }
    if (!handResults.empty()) {
        out.append("Hand results [\n");
        for (const CRummyHandResults& result : handResults) {
            out.append("    ");
            out.append(result.toString());
            out.append("\n");
        }
        out.append("]\n");
    }
    return out;
}

}  // namespace Zevaz
