/*
 * Encodes, decodes, measures and prints three history records: hands, account transactions and
 * tournaments. One template per record lists its fields in wire order, and the field macros run
 * that list for each direction and for the size, so the three cannot drift apart. The toString()
 * methods are written by hand and follow an order of their own.
 */
#include "protocol/records/HistoryRecords.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// R is deduced as const when writing and as non-const when reading, so one list serves both. The
// order is the wire format and differs from the declaration order: gameEnd and result go before
// gameStart. Moving a line breaks exchange with peers that use the old order.
template <class R, class IO>
void handFields(R& r, IO& io) {
    io.u32(r.gameId);
    io.u32(r.tableId);
    io.text(r.tableName);
    io.text(r.gameEnd);
    io.text(r.result);
    io.text(r.gameStart);
    io.i64(r.gamePot);
    io.flag(r.replayReady);
    io.cards(r.tableCards);
    io.cards(r.handCards);
}

// The type goes out as a full integer because it may be 256 or more, whereas moneyType goes
// through the letter form.
template <class R, class IO>
void transFields(R& r, IO& io) {
    io.u32(r.transactionId);
    io.text(r.stamp);
    io.i32(r.type);
    io.u32(r.subType);
    io.i64(r.amount);
    io.text(r.notes);
    io.letter(r.moneyType);
    io.i64(r.bb);
    io.i64(r.ba);
}

template <class R, class IO>
void tournamentFields(R& r, IO& io) {
    io.u32(r.tournamentId);
    io.text(r.startDate);
    io.text(r.tournamentName);
    io.letter(r.tournamentType);
    io.letter(r.moneyType);
    io.i64(r.totalBuyIn);
    io.i64(r.mainPrizeAmount);
    io.letter(r.secondPrizeMoneyType);
    io.i64(r.secondPrizeAmount);
    io.i32(r.placeFrom);
    io.i32(r.placeTo);
    io.flag(r.isTicket);
}

}  // namespace

// ---- CHandHistoryRec

void CHandHistoryRec::write(COutStream& out) const {
    // Both lists are checked before the writer exists, so a refused record leaves no partial bytes
    // in the stream. 255 cards pass and 256 raise the error.
    if (tableCards.size() > CCardsSet::kMaxWireCount || handCards.size() > CCardsSet::kMaxWireCount)
        throw kel::base::ELogicError("vector size too long");
    CFieldWriter io{out};
    handFields(*this, io);
}

// Only read and size are generated here, since write() above needs its own length check.
VZ_RECORD_FIELDS_READ(CHandHistoryRec, handFields)
VZ_RECORD_FIELDS_SIZE(CHandHistoryRec, handFields)

CStringUtf8 CHandHistoryRec::toString() const {
    CDump d("CHandHistoryRec( gameId=");
    d.u32(gameId).lit(", tableId=").u32(tableId).lit(", tableName=").text(tableName);
    d.lit(", gameStart=").text(gameStart).lit(", gameEnd=").text(gameEnd);
    d.lit(", gamePot=").i64(gamePot);
    d.lit(", tableCards=").text(cardListText(tableCards));
    d.lit(", handCards=").text(cardListText(handCards));
    d.lit(", replayReady=").trueFalse(replayReady).lit(", result=").text(result).lit(")");
    return d.take();
}

// ---- CTransHistoryRec

VZ_RECORD_FIELDS_IO(CTransHistoryRec, transFields)

CStringUtf8 CTransHistoryRec::toString() const {
    CDump d("CTransHistoryRec( transactionId=");
    d.u32(transactionId).lit(", stamp=").text(stamp).lit(", type=");
    // Follows the two meanings of the type: 300 is printed as a number, while a code such as 68 is
    // printed as the letter D.
    if (type >= 256)
        d.i32(type);
    else
        d.letter(type);
    d.lit(", subType=").u32(subType).lit(", amount=");
    // Appends to the dump's own string, so it has to run between the two labels around it. The '_'
    // is passed in place of this record's moneyType, so the amount's text does not vary with that
    // field.
    appendFunds(d.str(), amount, '_');
    d.lit(", notes=").text(notes).lit(", moneyType=").i32(moneyType).lit(", bb=");
    appendFunds(d.str(), bb, '_');
    d.lit(", ba=");
    appendFunds(d.str(), ba, '_');
    d.lit(")");
    return d.take();
}

// ---- CHistoryPlayerInTournamentRec

VZ_RECORD_FIELDS_IO(CHistoryPlayerInTournamentRec, tournamentFields)

CStringUtf8 CHistoryPlayerInTournamentRec::toString() const {
    CDump d("CHistoryPlayerInTournamentRec(");
    d.lit("tournamentId=").u32(tournamentId).lit(",");
    d.lit("startDate=").text(startDate).lit(",");
    d.lit("tournamentName=").text(tournamentName).lit(",");
    d.lit("tournamentType=").i32(tournamentType).lit(",");
    d.lit("moneyType=").i32(moneyType).lit(",");
    d.lit("totalBuyIn=").i64(totalBuyIn).lit(",");
    d.lit("mainPrizeAmount=").i64(mainPrizeAmount).lit(",");
    d.lit("secondPrizeMoneyType=").i32(secondPrizeMoneyType).lit(",");
    d.lit("secondPrizeAmount=").i64(secondPrizeAmount).lit(",");
    d.lit("placeFrom=").i32(placeFrom).lit(",");
    d.lit("placeTo=").i32(placeTo).lit(",");
    d.lit("isTicket=").number(isTicket).lit(",");
    d.lit(")");
    return d.take();
}

}  // namespace Zevaz
