/*
 * Carries the outcome of finished hands over the wire and prints it: the hand, each player's part,
 * the jackpot amounts and a summary with a list of participations. Most records get write, read
 * and size from a field-list template. The summary shares a template for its head only and handles
 * the list by hand, because the count needs a range check on both sides. A participation in the
 * summary can be built from a full participation record.
 */
#include "protocol/records/GameResult.h"

#include "base/text/Exceptions.h"
#include "protocol/cards/CardText.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// Each card list carries its own 1-byte count, so the three stay apart on the wire even when some
// are empty. Both type codes travel as one signed byte.
template <class R, class IO>
void gameFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.tabId);
    io.u32(r.ffRealTabId);
    io.text(r.rangeStart);
    io.text(r.rangeEnd);
    io.i64(r.rake);
    io.cards(r.cardList1);
    io.cards(r.cardList2);
    io.cards(r.cardList3);
    io.letter(r.gameType);
    io.letter(r.potType);
}

// This order is the wire format and differs from the order in toString, so moving a line here
// breaks the exchange with a peer that keeps the old order.
template <class R, class IO>
void participationFields(R& r, IO& io) {
    io.u32(r.plId);
    // Only the low byte travels: an index of 300 would be read back as 44.
    io.u8(r.plEntryIdx);
    io.i64(r.bet);
    io.i64(r.pot);
    io.flag(r.isOut);
    io.flag(r.isWin);
    io.u8(r.outRnd);
    io.i64(r.rake);
    io.i64(r.ratePoints);
    // The card set writes, reads and measures itself; its bytes sit between ratePoints and
    // lastCashAmount.
    io.record(r.cards);
    io.i64(r.lastCashAmount);
    io.flag(r.lastCashValid);
    io.flag(r.cardsShown);
    io.flag(r.isAway);
    io.flag(r.isSB);
    io.flag(r.isBB);
    io.i64(r.insuranceCommission);
    io.i64(r.insurancePayment);
    // The three point totals are signed and of variable length, unlike the 4-byte ids above.
    io.varI32(r.scorePoints);
    io.varI32(r.wonPoints);
    io.varI32(r.totalPoints);
}

template <class R, class IO>
void jackpotGameFields(R& r, IO& io) {
    io.u32(r.tableId);
    io.u32(r.gameId);
    io.i64(r.jpp);
    io.i64(r.jrp);
}

// Similar to participationFields but not a prefix of it: rake comes before isOut, and outRound
// sits between isOut and isWin. The two layouts cannot be swapped.
template <class R, class IO>
void callbackParticipationFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.i64(r.bet);
    io.i64(r.pot);
    io.i64(r.rake);
    io.flag(r.isOut);
    io.u8(r.outRound);
    io.flag(r.isWin);
    io.record(r.highComb);
    io.flag(r.isAway);
    io.flag(r.isSB);
    io.flag(r.isBB);
}

// Covers the fields before the participation list only. The callers add the count byte and the
// list themselves, right after rangeEnd.
template <class R, class IO>
void callbackHeadFields(R& r, IO& io) {
    io.u32(r.gameId);
    io.u32(r.tableId);
    io.i64(r.totalRake);
    io.text(r.rangeStart);
    io.text(r.rangeEnd);
}

// Thousandths as a decimal: 1500 -> "1.5".
CDump& thousandths(CDump& d, std::int64_t v) {
    // The division is done in double; in integers 1500 would come out as 1. Returning the dump
    // lets the caller go on chaining.
    appendDouble(d.str(), static_cast<double>(v) / 1000.0);
    return d;
}

}  // namespace

// ---- CGameInfo

VZ_RECORD_FIELDS_IO(CGameInfo, gameFields)

CStringUtf8 CGameInfo::toString() const {
    CDump d("CGameInfo( id=");
    d.u32(id).lit(", tabId=").u32(tabId).lit(", ffRealTabId=").u32(ffRealTabId);
    d.lit(", gameType=").gameType(gameType).lit(", potType=").potType(potType);
    d.lit(", rake=");
    // The record holds no money type, so -1 is passed in that place.
    appendFunds(d.str(), rake, -1);
    d.lit(", ").text(cardListText(cardList1));
    d.lit(", ").text(cardListText(cardList2));
    d.lit(", ").text(cardListText(cardList3));
    d.lit(", [").text(rangeStart).lit(" - ").text(rangeEnd).lit("] )");
    return d.take();
}

// ---- CParticipationInfo

VZ_RECORD_FIELDS_IO(CParticipationInfo, participationFields)

CStringUtf8 CParticipationInfo::toString() const {
    CDump d("CParticipationInfo( plId=");
    d.u32(plId).lit(", plEntryIdx=").u32(plEntryIdx).lit(", bet=").i64(bet);
    d.lit(", pot=").i64(pot).lit(", isOut=").trueFalse(isOut).lit(", outRnd=").u32(outRnd);
    d.lit(", rake=");
    // rake and ratePoints are printed in thousandths, while bet, pot and lastCashAmount appear as
    // the raw stored numbers.
    thousandths(d, rake).lit(", ratePoints=");
    thousandths(d, ratePoints).lit(", lastCashAmount=").i64(lastCashAmount);
    d.lit(", lastCashValid=").number(lastCashValid).lit(", isWin=").trueFalse(isWin);
    d.lit(", cardsShown=").trueFalse(cardsShown).lit(", isAway=").trueFalse(isAway);
    d.lit(", isSB=").trueFalse(isSB).lit(", isBB=").trueFalse(isBB);
    d.lit(", insuranceCommission=").i64(insuranceCommission);
    d.lit(", insurancePayment=").i64(insurancePayment);
    d.lit(", scorePoints=").i32(scorePoints).lit(", wonPoints=").i32(wonPoints);
    d.lit(", totalPoints=").i32(totalPoints).lit(", ").text(cardsSetText(cards)).lit(" )");
    return d.take();
}

// ---- CJackpotGameInfo

VZ_RECORD_FIELDS_IO(CJackpotGameInfo, jackpotGameFields)

void CJackpotGameInfo::assignGame(std::uint32_t table, std::uint32_t game) {
    tableId = table;
    gameId = game;
    // Clearing both amounts makes hasContribution() false until the new game's amounts are set, so
    // nothing carries over from the previous one.
    jpp = 0;
    jrp = 0;
}

CStringUtf8 CJackpotGameInfo::toString() const {
    CDump d("CGameInfo( tableId=");
    d.u32(tableId).lit(", gameId=").u32(gameId).lit(", jpp=").i64(jpp);
    d.lit(", jrp=").i64(jrp).lit(")");
    return d.take();
}

// ---- CGameDoneCallbackParticipation

CGameDoneCallbackParticipation::CGameDoneCallbackParticipation(const CParticipationInfo& info)
    : playerId(info.plId),
      bet(info.bet),
      pot(info.pot),
      rake(info.rake),
      isOut(info.isOut),
      outRound(info.outRnd),
      isWin(info.isWin),
      isAway(info.isAway),
      isSB(info.isSB),
      isBB(info.isBB) {}

VZ_RECORD_FIELDS_IO(CGameDoneCallbackParticipation, callbackParticipationFields)

CStringUtf8 CGameDoneCallbackParticipation::toString() const {
    // No class name or brackets here: CGameDoneCallback::toString puts its own index and
    // parentheses around this text.
    CDump d("playerId=");
    d.u32(playerId).lit(", bet=").i64(bet).lit(", pot=").i64(pot).lit(", rake=").i64(rake);
    d.lit(", isOut=").trueFalse(isOut).lit(", outRound=").u32(outRound);
    d.lit(", isWin=").trueFalse(isWin).lit(", isAway=").trueFalse(isAway);
    d.lit(", isSB=").trueFalse(isSB).lit(", isBB=").trueFalse(isBB);
    d.lit(", highComb=").text(cardsSetCodesText(highComb));
    return d.take();
}

// ---- CGameDoneCallback

void CGameDoneCallback::write(COutStream& out) const {
    // A longer list could not be read back: its count byte would read as negative.
    if (participations.size() > kMaxParticipations)
        throw kel::base::ELogicError("vector size too long");
    // The size test comes first, so a refused list leaves no half-written record in the stream.
    CFieldWriter io{out};
    callbackHeadFields(*this, io);
    putU8(out, static_cast<std::uint32_t>(participations.size()));
    for (const auto& p : participations)
        p.write(out);
}

// Everything is read into a local record and moved over at the end, so an exception on the way
// leaves this object untouched.
void CGameDoneCallback::read(CInStream& in) {
    CGameDoneCallback result;
    CFieldReader io{in};
    callbackHeadFields(result, io);
    // The cast makes the byte signed: 0x7F gives 127, while 0x80 gives -128 and is refused below.
    const std::int32_t count = static_cast<std::int8_t>(getU8(in));
    if (count < 0)
        throw EProtocolError("CGameDoneCallback: negative participation count");
    // Four bytes of id, three amounts, flags and an empty card set at the least.
    checkCount(in, static_cast<std::uint32_t>(count), 15);
    // Must follow the check above, which compares the count with the bytes left: 127
    // participations need at least 1905.
    result.participations.resize(static_cast<std::size_t>(count));
    for (auto& p : result.participations)
        p.read(in);
    *this = std::move(result);
}

std::uint32_t CGameDoneCallback::size() const {
    CFieldSizer io;
    callbackHeadFields(*this, io);
    // The extra 1 is the count byte. size() does not test the limit of 127 that write enforces.
    std::uint32_t total = io.total + 1;
    for (const auto& p : participations)
        total += p.size();
    return total;
}

CStringUtf8 CGameDoneCallback::toString() const {
    CDump d("CParticipationInfo gameId=");
    d.u32(gameId).lit(", tableId=").u32(tableId).lit(", totalRake=").i64(totalRake);
    d.lit(", [").text(rangeStart).lit(" - ").text(rangeEnd).lit("]");
    d.lit(", participations=").u32(static_cast<std::uint32_t>(participations.size()));
    // Two participations give "participations=2", then one line starting "[0] (" and one starting
    // "[1] ("; with none, the text ends at "participations=0".
    if (!participations.empty()) {
        d.lit("\n");
        for (std::size_t i = 0; i < participations.size(); ++i) {
            d.lit("[").u32(static_cast<std::uint32_t>(i)).lit("] (");
            d.text(participations[i].toString()).lit(")\n");
        }
    }
    return d.take();
}

}  // namespace Zevaz
