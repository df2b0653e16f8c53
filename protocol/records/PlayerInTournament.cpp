#include "protocol/records/PlayerInTournament.h"

#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CPlayerInTournamentInfo

void CPlayerInTournamentInfo::write(COutStream& out) const {
    putU32(out, entryKey);
    putU32(out, id);
    putU32(out, tournamentId);
    putU8(out, plEntryIdx);
    putU8(out, entryCnt);
    putLetter(out, changeState);
    if (changeState == kUnchanged)
        return;
    putText(out, nick);
    putText(out, city);
    putVarU32(out, level);
    putLetter(out, outLevel);
    putI64(out, cash);
    putI16(out, place);
    putI16(out, placeTo);
    putFlag(out, participated);
    putU32(out, playerRate);
    putU32(out, tableId);
    putI64(out, mainPrizeAmount);
    putI64(out, secondPrizeAmount);
    putI64(out, extraBuyIn);
    putI64(out, rebuyFee);
    putI64(out, addonFee);
    putU32(out, numberRebuy);
    putU32(out, numberAddon);
    putI16(out, expectedPlace);
    putI16(out, expectedPlaceTo);
    putFlag(out, withTicket);
    putFlag(out, pro);
    putI32(out, proColor);
    putU32(out, satelliteId);
    putText(out, displayName);
    putText(out, playerCountry);
    putText(out, playerName);
    putText(out, playerFamilyName);
    putText(out, tag2);
    putU32(out, tableIdAtLeavingTournament);
    putFlag(out, wonTicket);
    putVarU32(out, avatar);
    putByte(out, gender);
    putU32(out, entryFeeTransactionId);
    putU32(out, secondEntryFeeTransactionId);
    putFlag(out, wonGrantTicket);
    putFlag(out, bounty);
    putFlag(out, tournamentKnockout);
    putI64(out, bntyKnockoutReward);
    putI64(out, bntyPrize);
    putFlag(out, isRabbitHuntingPurchased);
}

void CPlayerInTournamentInfo::read(CInStream& in) {
    entryKey = getU32(in);
    id = getU32(in);
    tournamentId = getU32(in);
    plEntryIdx = getU8(in);
    entryCnt = getU8(in);
    changeState = getLetter(in);
    if (changeState == kUnchanged)
        return;
    getText(in, nick);
    getText(in, city);
    level = getVarU32(in);
    outLevel = getLetter(in);
    cash = getI64(in);
    place = getI16(in);
    placeTo = getI16(in);
    participated = getFlag(in);
    playerRate = getU32(in);
    tableId = getU32(in);
    mainPrizeAmount = getI64(in);
    secondPrizeAmount = getI64(in);
    extraBuyIn = getI64(in);
    rebuyFee = getI64(in);
    addonFee = getI64(in);
    numberRebuy = getU32(in);
    numberAddon = getU32(in);
    expectedPlace = getI16(in);
    expectedPlaceTo = getI16(in);
    withTicket = getFlag(in);
    pro = getFlag(in);
    proColor = getI32(in);
    satelliteId = getU32(in);
    getText(in, displayName);
    getText(in, playerCountry);
    getText(in, playerName);
    getText(in, playerFamilyName);
    getText(in, tag2);
    tableIdAtLeavingTournament = getU32(in);
    wonTicket = getFlag(in);
    avatar = getVarU32(in);
    gender = getByte(in);
    entryFeeTransactionId = getU32(in);
    secondEntryFeeTransactionId = getU32(in);
    wonGrantTicket = getFlag(in);
    bounty = getFlag(in);
    tournamentKnockout = getFlag(in);
    bntyKnockoutReward = getI64(in);
    bntyPrize = getI64(in);
    isRabbitHuntingPurchased = getFlag(in);
}

std::uint32_t CPlayerInTournamentInfo::size() const {
    constexpr std::uint32_t kShort = 15;
    if (changeState == kUnchanged)
        return kShort;
    // outLevel, four places, participated, rate, table, two counters, ticket and pro flags,
    // colour, satellite, leaving table, won ticket, gender, two transactions, three flags, rabbit.
    constexpr std::uint32_t kFixed =
        1 + 2 + 2 + 1 + 4 + 4 + 4 + 4 + 2 + 2 + 1 + 1 + 4 + 4 + 4 + 1 + 1 + 4 + 4 + 1 + 1 + 1 + 1;
    return kShort + kFixed + sizeText(nick) + sizeText(city) + sizeVarU32(level) + sizeI64(cash) +
           sizeI64(mainPrizeAmount) + sizeI64(secondPrizeAmount) + sizeI64(extraBuyIn) +
           sizeI64(rebuyFee) + sizeI64(addonFee) + sizeText(displayName) + sizeText(playerCountry) +
           sizeText(playerName) + sizeText(playerFamilyName) + sizeText(tag2) + sizeVarU32(avatar) +
           sizeI64(bntyKnockoutReward) + sizeI64(bntyPrize);
}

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

void CPlayerLevelInfo::write(COutStream& out) const {
    putVarU32(out, id);
    putVarU32(out, order);
    putVarU32(out, flags);
    putI64(out, minCashAmount);
    putText(out, name);
}

void CPlayerLevelInfo::read(CInStream& in) {
    id = getVarU32(in);
    order = getVarU32(in);
    flags = getVarU32(in);
    minCashAmount = getI64(in);
    getText(in, name);
}

std::uint32_t CPlayerLevelInfo::size() const {
    return sizeVarU32(id) + sizeVarU32(order) + sizeVarU32(flags) + sizeI64(minCashAmount) +
           sizeText(name);
}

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
