/*
 * Turns hand results and the insurance offer into bytes, back into objects and into readable text.
 * The bytes carry no field names, so the write, read and size of a record must agree on the order
 * and width of its fields. Lists go out behind a one-byte count from putCountByte, and a read
 * passes that count to checkCount before it takes the elements. Reads either fill temporaries and
 * commit at the end or require the whole fixed length first, so input that runs out leaves the
 * record as it was. The remaining methods look up, set and merge results in memory.
 */
#include "game/state/HandResults.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;

// The test comes before the byte is written, so 255 elements pass while 256 raise without a count
// going out. Each write here has already put out the fields ahead of its list by then, so the
// output of a write that raised is incomplete.
void putCountByte(COutStream& out, std::size_t count) {
    if (count > 255)
        throw kel::base::ELogicError("vector size too long");
    rec::putU8(out, static_cast<std::uint32_t>(count));
}

// ---- CInsuranceOffer ----

void CInsuranceOffer::write(COutStream& out) const {
    rec::putU8(out, favSeatIdx);
    rec::putU8(out, potIdx);
    rec::putI64(out, pot);
    rec::putVarU32(out, timeout);
    rec::putI64(out, mandatory);
    rec::putI64(out, secure);
    rec::putI64(out, max);
    putCountByte(out, outs.size());
    for (CardCode card : outs)
        rec::putLetter(out, card);
    putCountByte(out, seats.size());
    // A seat takes ten bytes: one for idx, eight for the chance and one for outs. The chance is a
    // float in memory but travels as a double; widening loses nothing, so read gets the same value
    // when it narrows it again.
    for (const CInsuranceSeatOdds& seat : seats) {
        rec::putU8(out, seat.idx);
        rec::putDouble(out, static_cast<double>(seat.win));
        rec::putU8(out, seat.outs);
    }
}

void CInsuranceOffer::read(CInStream& in) {
    // Everything is parsed into a temporary that replaces the offer in the last statement. Reading
    // straight into the members would leave a mix of old and new values when the input ends early.
    CInsuranceOffer incoming;
    incoming.favSeatIdx = rec::getU8(in);
    incoming.potIdx = rec::getU8(in);
    incoming.pot = rec::getI64(in);
    incoming.timeout = rec::getVarU32(in);
    incoming.mandatory = rec::getI64(in);
    incoming.secure = rec::getI64(in);
    incoming.max = rec::getI64(in);
    const std::uint32_t outCount = rec::getU8(in);
    // The count comes from the input, so it is checked against one byte per card before the vector
    // is sized by it. The seats below get the same check with their ten bytes each.
    rec::checkCount(in, outCount, 1);
    incoming.outs.resize(outCount);
    for (CardCode& card : incoming.outs)
        card = rec::getLetter(in);
    const std::uint32_t seatCount = rec::getU8(in);
    rec::checkCount(in, seatCount, 10);
    incoming.seats.resize(seatCount);
    for (CInsuranceSeatOdds& seat : incoming.seats) {
        seat.idx = rec::getU8(in);
        seat.win = static_cast<float>(rec::getDouble(in));
        seat.outs = rec::getU8(in);
    }
    *this = std::move(incoming);
}

// The leading 2 covers favSeatIdx and potIdx, and each later 1 is a count byte. With two cards and
// three seats the lists take 1 + 2 + 1 + 30 = 34 bytes; the amounts and the timeout vary in length
// with their values.
std::uint32_t CInsuranceOffer::size() const {
    return 2 + rec::sizeI64(pot) + rec::sizeVarU32(timeout) + rec::sizeI64(mandatory) +
           rec::sizeI64(secure) + rec::sizeI64(max) + 1 + static_cast<std::uint32_t>(outs.size()) +
           1 + 10 * static_cast<std::uint32_t>(seats.size());
}

CStringUtf8 CInsuranceOffer::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out.append("InsuranceOffer( favSeatIdx=");
    out.appendUInt(favSeatIdx);
    out.append(", potIdx=");
    out.appendUInt(potIdx);
    out.append(", pot=");
    rec::appendI64(out, pot);
    out.append(", timeout=");
    out.appendUInt(timeout);
    out.append(", mandatory=");
    rec::appendI64(out, mandatory);
    out.append(", secure=");
    rec::appendI64(out, secure);
    out.append(", max=");
    rec::appendI64(out, max);
    out.append(", outs=");
    out.append(cardListText(outs));
    out.append(", seats=[");
    // A space follows each seat, the last one too; without seats the text reads "seats=[]".
    for (const CInsuranceSeatOdds& seat : seats) {
        out.append("( idx=");
        out.appendUInt(seat.idx);
        out.append(", win=");
        out.append(CStringUtf8::fromDouble(static_cast<double>(seat.win)));
        out.append(", outs=");
        out.appendUInt(seat.outs);
        out.append(") ");
    }
    out.append("]");
    return out;
}

// ---- CChineseHandResults ----

void CChineseHandResults::write(COutStream& out) const {
    rec::putU8(out, static_cast<std::uint32_t>(handNumber));
    putCountByte(out, results.size());
    // Points are held in 32 bits but take two bytes here, which with the four-byte id makes the
    // six bytes per entry that read and size count on.
    for (const Entry& entry : results) {
        rec::putU32(out, entry.playerId);
        rec::putI16(out, entry.points);
    }
}

void CChineseHandResults::read(CInStream& in) {
    // Number and entries are committed together at the end, so a read that raises keeps the old
    // number with its old entries.
    const std::int32_t number = static_cast<std::int32_t>(rec::getU8(in));
    const std::uint32_t count = rec::getU8(in);
    rec::checkCount(in, count, 6);
    std::vector<Entry> entries(count);
    for (Entry& entry : entries) {
        entry.playerId = rec::getU32(in);
        entry.points = rec::getI16(in);
    }
    handNumber = number;
    results = std::move(entries);
}

// One byte each for the hand number and the count, then six per player: four players give 26.
std::uint32_t CChineseHandResults::size() const {
    return 2 + 6 * static_cast<std::uint32_t>(results.size());
}

CStringUtf8 CChineseHandResults::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(128));
    out.append("CChineseHandResults( handNumber=");
    out.appendInt(handNumber);
    out.append(" )\n");
    // Entries are numbered from 0 in list order, so player 7 with -5 points in first place prints
    // as "0. 7: -5" after the indent.
    for (std::size_t i = 0; i < results.size(); ++i) {
        out.append("    ");
        out.append(CStringUtf8::fromUInt64(i));
        out.append(". ");
        out.appendUInt(results[i].playerId);
        out.append(": ");
        out.appendInt(results[i].points);
        out.append("\n");
    }
    return out;
}

// Returns 0 for a player without an entry, which the caller cannot tell from a player who scored
// 0.
std::int32_t CChineseHandResults::pointsOf(std::uint32_t playerId) const {
    for (const Entry& entry : results) {
        if (entry.playerId == playerId)
            return entry.points;
    }
    return 0;
}

// Overwrites the first entry with this id and appends one only when there is none, so repeated
// calls do not create duplicates. New players go to the end, and the order of the list is also the
// order on the wire.
void CChineseHandResults::setPoints(std::uint32_t playerId, std::int32_t points) {
    for (Entry& entry : results) {
        if (entry.playerId == playerId) {
            entry.points = points;
            return;
        }
    }
    results.push_back(Entry{playerId, points});
}

// Only points are merged; handNumber stays as it is. Adding {7: -5, 9: 2} to {7: 3} gives {7: -2,
// 9: 2}. An id that occurs twice in the other list is summed, since its second entry finds the one
// just appended.
void CChineseHandResults::addPoints(const CChineseHandResults& other) {
    for (const Entry& theirs : other.results) {
        bool found = false;
        for (Entry& mine : results) {
            if (mine.playerId == theirs.playerId) {
                mine.points += theirs.points;
                found = true;
                break;
            }
        }
        if (!found)
            results.push_back(theirs);
    }
}

// ---- CChineseP2PResult ----

void CChineseP2PResult::write(COutStream& out) const {
    rec::putU32(out, playerId);
    rec::putU32(out, opponentId);
    rec::putI16(out, points);
}

void CChineseP2PResult::read(CInStream& in) {
    // The fields below are assigned directly, so all ten bytes (4 + 4 + 2) are required up front
    // to keep a short body from changing some of them.
    in.require(10);
    playerId = rec::getU32(in);
    opponentId = rec::getU32(in);
    points = rec::getI16(in);
}

CStringUtf8 CChineseP2PResult::toString() const {
    CStringUtf8 out("CChineseP2PResult( playerId=");
    out.appendUInt(playerId);
    out.append(", opponentId=");
    out.appendUInt(opponentId);
    out.append(", points=");
    out.appendInt(points);
    out.append(" )");
    return out;
}

// ---- CChinesePlayerHandResult ----

void CChinesePlayerHandResult::write(COutStream& out) const {
    rec::putLetter(out, handType);
    rec::putI16(out, points);
    rec::putI16(out, bonusPoints);
}

void CChinesePlayerHandResult::read(CInStream& in) {
    // Five bytes are one for the type and two for each points value, the same figure that size
    // returns and the enclosing record uses per row.
    in.require(5);
    handType = rec::getLetter(in);
    points = rec::getI16(in);
    bonusPoints = rec::getI16(in);
}

CStringUtf8 CChinesePlayerHandResult::toString() const {
    CStringUtf8 out("CChinesePlayerHandResult( handType=");
    out.appendInt(handType);
    out.append(", points=");
    out.appendInt(points);
    out.append(", bonusPoints=");
    out.appendInt(bonusPoints);
    out.append(" )");
    return out;
}

// ---- CChinesePlayerHandResults ----

CChinesePlayerHandResults::CChinesePlayerHandResults(std::uint32_t player) : playerId(player) {
    // The row index becomes the handType of each new row, with zero points and bonus.
    results.reserve(3);
    for (std::int32_t row = 0; row < 3; ++row)
        results.emplace_back(row);
}

// extraPoints goes ahead of the rows although the class declares it after them; read takes it in
// this same order.
void CChinesePlayerHandResults::write(COutStream& out) const {
    rec::putU32(out, playerId);
    rec::putI16(out, extraPoints);
    putCountByte(out, results.size());
    for (const CChinesePlayerHandResult& row : results)
        row.write(out);
}

void CChinesePlayerHandResults::read(CInStream& in) {
    const std::uint32_t player = rec::getU32(in);
    const std::int32_t extra = rec::getI16(in);
    const std::uint32_t count = rec::getU8(in);
    rec::checkCount(in, count, 5);
    // The list gets as many rows as the input announces, so after a read it need not hold the
    // three that the constructor made.
    std::vector<CChinesePlayerHandResult> rows(count);
    for (CChinesePlayerHandResult& row : rows)
        row.read(in);
    playerId = player;
    extraPoints = extra;
    results = std::move(rows);
}

// Seven bytes are the id (4), the extra points (2) and the row count (1); three rows bring the
// total to 22.
std::uint32_t CChinesePlayerHandResults::size() const {
    return 7 + 5 * static_cast<std::uint32_t>(results.size());
}

CStringUtf8 CChinesePlayerHandResults::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out.append("CChinesePlayerHandResults( playerId=");
    out.appendUInt(playerId);
    out.append(", extraPoints=");
    out.appendInt(extraPoints);
    out.append(" )\n");
    for (std::size_t i = 0; i < results.size(); ++i) {
        out.append("    ");
        out.append(CStringUtf8::fromUInt64(i));
        out.append(". ");
        out.append(results[i].toString());
        out.append("\n");
    }
    return out;
}

// ---- CRummyHandResults ----

void CRummyHandResults::write(COutStream& out) const {
    rec::putU8(out, static_cast<std::uint32_t>(handNumber));
    putCountByte(out, results.size());
    // The map yields seats in ascending order, so the bytes do not depend on the order in which
    // results were set. won is written before score, the reverse of their order in the struct.
    for (const auto& [seat, result] : results) {
        rec::putU8(out, seat);
        rec::putI16(out, result.won);
        rec::putI16(out, result.score);
        rec::putI64(out, result.funds);
        rec::putU8(out, result.type);
    }
}

void CRummyHandResults::read(CInStream& in) {
    const std::int32_t number = static_cast<std::int32_t>(rec::getU8(in));
    const std::uint32_t count = rec::getU8(in);
    // Seven is the smallest entry: six fixed bytes plus at least one for funds, whose length
    // varies.
    rec::checkCount(in, count, 7);
    std::map<std::uint32_t, CRummySeatResult> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t seat = rec::getU8(in);
        CRummySeatResult result;
        result.won = rec::getI16(in);
        result.score = rec::getI16(in);
        result.funds = rec::getI64(in);
        result.type = rec::getU8(in);
        // If a seat occurs twice, the later entry wins and the map ends up with fewer elements
        // than the count said.
        entries[seat] = result;
    }
    handNumber = number;
    results = std::move(entries);
}

std::uint32_t CRummyHandResults::size() const {
    std::uint32_t total = 2;
    // Seat and type take one byte each, won and score two each; funds must be measured per entry,
    // so no single multiplication can do this.
    for (const auto& entry : results)
        total += 6 + rec::sizeI64(entry.second.funds);
    return total;
}

CStringUtf8 CRummyHandResults::toString() const {
    CStringUtf8 out(static_cast<std::size_t>(128));
    out.append("CRummyHandResults( handNumber=");
    out.appendInt(handNumber);
    for (const auto& [seat, result] : results) {
        out.append(", [seat=");
        out.appendUInt(seat);
        out.append(", type=");
        out.appendUInt(result.type);
        out.append(", score=");
        out.appendInt(result.score);
        out.append(", won=");
        out.appendInt(result.won);
        out.append(", funds=");
        rec::appendI64(out, result.funds);
        out.append("]");
    }
    out.append(" )");
    return out;
}

// An unknown seat yields a default result, whose type 3 means still playing. The lookup uses find,
// so asking does not add the seat to the map.
CRummySeatResult CRummyHandResults::resultOf(std::uint32_t seat) const {
    const auto it = results.find(seat);
    return it == results.end() ? CRummySeatResult() : it->second;
}

}  // namespace Zevaz
