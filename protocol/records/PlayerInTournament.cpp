#include "protocol/records/PlayerInTournament.h"

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void playerInTournamentFields(R& r, IO& io) {
    io.u32(r.entryKey);
    io.u32(r.id);
    io.u32(r.tournamentId);
    io.u8(r.plEntryIdx);
    io.u8(r.entryCnt);
    io.letter(r.changeState);
    if (r.changeState == CPlayerInTournamentInfo::kUnchanged)
        return;
    io.text(r.nick);
    io.text(r.city);
    io.varU32(r.level);
    io.letter(r.outLevel);
    io.i64(r.cash);
    io.i16(r.place);
    io.i16(r.placeTo);
    io.flag(r.participated);
    io.u32(r.playerRate);
    io.u32(r.tableId);
    io.i64(r.mainPrizeAmount);
    io.i64(r.secondPrizeAmount);
    io.i64(r.extraBuyIn);
    io.i64(r.rebuyFee);
    io.i64(r.addonFee);
    io.u32(r.numberRebuy);
    io.u32(r.numberAddon);
    io.i16(r.expectedPlace);
    io.i16(r.expectedPlaceTo);
    io.flag(r.withTicket);
    io.flag(r.pro);
    io.i32(r.proColor);
    io.u32(r.satelliteId);
    io.text(r.displayName);
    io.text(r.playerCountry);
    io.text(r.playerName);
    io.text(r.playerFamilyName);
    io.text(r.tag2);
    io.u32(r.tableIdAtLeavingTournament);
    io.flag(r.wonTicket);
    io.varU32(r.avatar);
    io.byte(r.gender);
    io.u32(r.entryFeeTransactionId);
    io.u32(r.secondEntryFeeTransactionId);
    io.flag(r.wonGrantTicket);
    io.flag(r.bounty);
    io.flag(r.tournamentKnockout);
    io.i64(r.bntyKnockoutReward);
    io.i64(r.bntyPrize);
    io.flag(r.isRabbitHuntingPurchased);
}

template <class R, class IO>
void playerLevelFields(R& r, IO& io) {
    io.varU32(r.id);
    io.varU32(r.order);
    io.varU32(r.flags);
    io.i64(r.minCashAmount);
    io.text(r.name);
}

}  // namespace

// ---- CPlayerInTournamentInfo

VZ_RECORD_FIELDS_IO(CPlayerInTournamentInfo, playerInTournamentFields)

CStringUtf8 CPlayerInTournamentInfo::toString() const {
    CStringUtf8 s(512);
    s.append("CPlayerInTournamentInfo( id=");
    appendUInt(s, id);
    if (changeState == kUnchanged) {
        s.append(", plEntryIdx=");
        appendUInt(s, plEntryIdx);
        s.append(" [UNCHANGED] )");
        return s;
    }
    s.append(", tournamentId=");
    appendUInt(s, tournamentId);
    s.append(", plEntryIdx=");
    appendUInt(s, plEntryIdx);
    s.append(", entryCnt=");
    appendUInt(s, entryCnt);
    s.append(", nick=").append(nick);
    s.append(", city=").append(city);
    s.append(", level=");
    appendUInt(s, level);
    s.append(", outLevel=");
    appendInt(s, outLevel);
    s.append(", cash=");
    appendFunds(s, cash, -1);
    s.append(", place=");
    appendInt(s, place);
    s.append(", placeTo=");
    appendInt(s, placeTo);
    s.append(", participated=");
    appendFlagNumber(s, participated);
    s.append(", playerRate=");
    appendUInt(s, playerRate);
    s.append(", tableId=");
    appendUInt(s, tableId);
    s.append(", mainPrizeAmount=");
    appendI64(s, mainPrizeAmount);
    s.append(", secondPrizeAmount=");
    appendI64(s, secondPrizeAmount);
    s.append(", extraBuyIn=");
    appendI64(s, extraBuyIn);
    s.append(", rebuyFee=");
    appendI64(s, rebuyFee);
    s.append(", addonFee=");
    appendI64(s, addonFee);
    s.append(", numberRebuy=");
    appendUInt(s, numberRebuy);
    s.append(", numberAddon=");
    appendUInt(s, numberAddon);
    s.append(", expectedPlace=");
    appendInt(s, expectedPlace);
    s.append(", expectedPlaceTo=");
    appendInt(s, expectedPlaceTo);
    s.append(", withTicket=");
    appendFlagNumber(s, withTicket);
    s.append(", pro=");
    appendTrueFalse(s, pro);
    s.append(", proColor=");
    appendInt(s, proColor);
    s.append(", satelliteId=");
    appendUInt(s, satelliteId);
    s.append(", displayName=").append(displayName);
    s.append(", playerCountry=").append(playerCountry);
    s.append(", playerName=").append(playerName);
    s.append(", playerFamilyName=").append(playerFamilyName);
    s.append(", tag2=").append(tag2);
    s.append(", tableIdAtLeavingTournament=");
    appendUInt(s, tableIdAtLeavingTournament);
    s.append(", wonTicket=");
    appendFlagNumber(s, wonTicket);
    s.append(", avatar=");
    appendUInt(s, avatar);
    s.append(", gender=");
    appendLetter(s, gender);
    s.append(", entryFeeTransactionId=");
    appendUInt(s, entryFeeTransactionId);
    s.append(", secondEntryFeeTransactionId=");
    appendUInt(s, secondEntryFeeTransactionId);
    s.append(", wonGrantTicket=");
    appendFlagNumber(s, wonGrantTicket);
    s.append(", bounty=");
    appendFlagNumber(s, bounty);
    s.append(", tournament-knockout=");
    appendFlagNumber(s, tournamentKnockout);
    s.append(", bntyKnockoutReward=");
    appendI64(s, bntyKnockoutReward);
    s.append(", bntyPrize=");
    appendI64(s, bntyPrize);
    s.append(", is-rabbit-hunting-purchased=");
    appendFlagNumber(s, isRabbitHuntingPurchased);
    s.append(" )");
    return s;
}

bool CPlayerInTournamentInfo::operator==(const CPlayerInTournamentInfo& o) const {
    return entryKey == o.entryKey && id == o.id && plEntryIdx == o.plEntryIdx &&
           changeState == o.changeState && nick == o.nick && city == o.city && level == o.level &&
           outLevel == o.outLevel && cash == o.cash && place == o.place && placeTo == o.placeTo &&
           participated == o.participated && playerRate == o.playerRate && tableId == o.tableId &&
           extraBuyIn == o.extraBuyIn && rebuyFee == o.rebuyFee && addonFee == o.addonFee &&
           numberRebuy == o.numberRebuy && numberAddon == o.numberAddon &&
           mainPrizeAmount == o.mainPrizeAmount && secondPrizeAmount == o.secondPrizeAmount &&
           expectedPlace == o.expectedPlace && expectedPlaceTo == o.expectedPlaceTo &&
           withTicket == o.withTicket && pro == o.pro && proColor == o.proColor &&
           satelliteId == o.satelliteId && displayName == o.displayName &&
           playerCountry == o.playerCountry && playerName == o.playerName &&
           playerFamilyName == o.playerFamilyName && tag2 == o.tag2 &&
           tableIdAtLeavingTournament == o.tableIdAtLeavingTournament && wonTicket == o.wonTicket &&
           avatar == o.avatar && gender == o.gender &&
           entryFeeTransactionId == o.entryFeeTransactionId &&
           secondEntryFeeTransactionId == o.secondEntryFeeTransactionId &&
           wonGrantTicket == o.wonGrantTicket && bounty == o.bounty && entryCnt == o.entryCnt &&
           tournamentKnockout == o.tournamentKnockout &&
           bntyKnockoutReward == o.bntyKnockoutReward && bntyPrize == o.bntyPrize &&
           isRabbitHuntingPurchased == o.isRabbitHuntingPurchased;
}

// ---- CPlayerLevelInfo

VZ_RECORD_FIELDS_IO(CPlayerLevelInfo, playerLevelFields)

CStringUtf8 CPlayerLevelInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerLevelInfo( id = ");
    appendUInt(s, id);
    s.append(", order=");
    appendUInt(s, order);
    s.append(", name = ").append(name);
    s.append(", minCashAmount = ");
    appendI64(s, minCashAmount);
    s.append(", allowUseChat = ");
    appendFlagNumber(s, allowUseChat());
    s.append(", allowChangeChatColor = ");
    appendFlagNumber(s, allowChangeChatColor());
    s.append(", allowChangeAvatar = ");
    appendFlagNumber(s, allowChangeAvatar());
    s.append(" )");
    return s;
}

}  // namespace Zevaz
