#include "protocol/records/HistoryRecords.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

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
    if (tableCards.size() > CCardsSet::kMaxWireCount || handCards.size() > CCardsSet::kMaxWireCount)
        throw kel::base::ELogicError("vector size too long");
    putU32(out, gameId);
    putU32(out, tableId);
    putText(out, tableName);
    putText(out, gameEnd);
    putText(out, result);
    putText(out, gameStart);
    putI64(out, gamePot);
    putFlag(out, replayReady);
    putCardList(out, tableCards);
    putCardList(out, handCards);
}

void CHandHistoryRec::read(CInStream& in) {
    gameId = getU32(in);
    tableId = getU32(in);
    getText(in, tableName);
    getText(in, gameEnd);
    getText(in, result);
    getText(in, gameStart);
    gamePot = getI64(in);
    replayReady = getFlag(in);
    getCardList(in, tableCards);
    getCardList(in, handCards);
}

std::uint32_t CHandHistoryRec::size() const {
    return 8 + sizeText(tableName) + sizeText(gameEnd) + sizeText(result) + sizeText(gameStart) +
           sizeI64(gamePot) + 1 + sizeCardList(tableCards) + sizeCardList(handCards);
}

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
    if (type >= 256)
        d.i32(type);
    else
        d.letter(type);
    d.lit(", subType=").u32(subType).lit(", amount=");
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
