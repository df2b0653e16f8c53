#include "protocol/records/TournamentInfo.h"

#include "protocol/records/RecordIo.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

struct CTournamentMark {
    std::uint32_t bit;
    const char* text;
};

// Printed in this order, each "_" when its bit is clear.
const CTournamentMark kTournamentMarks[] = {
    {1, "Pr"}, {0, "Br"},  {3, "Ba"},  {2, "Re"},  {4, "Ac"},  {5, "Ap"}, {6, "Sa"},
    {7, "Pa"}, {10, "So"}, {12, "Rb"}, {13, "R2"}, {14, "Ad"}, {9, "Lr"}, {25, "Ah"},
};

void label(CStringUtf8& s, const char* text) {
    s.append(text);
}

}  // namespace

// ---- CTournamentInfo

void CTournamentInfo::writeBase(COutStream& out) const {
    putText(out, name);
    putLetter(out, state);
    putText(out, start);
    putI64(out, buyIn);
    putI64(out, entryFee);
    putU32(out, numRegistered);
    putU32(out, numPlayers);
    putLetter(out, GT);
    putLetter(out, MT);
    putU8(out, speed);
    putLetter(out, PT);
    putLetter(out, TT);
    putU32(out, maxPl);
    putU32(out, tournamentFlags);
    putI64(out, guaranteedPrizePool);
    putU32(out, tblSize);
    putU32(out, numPlayersWithTickets);
    putU32(out, numPlayersNotParticipated);
    putU32(out, numPlayersKicked);
    putLetter(out, prizeDistribution);
    putLetter(out, entryFeeMoneyType);
    putU32(out, entryFeeSharePercent);
    putFlag(out, playerRegistered);
    putFlag(out, playerReEntryPossible);
    putText(out, grantTicketTName);
    putLetter(out, entryMethod);
    putText(out, colorMark);
    putU32(out, grantTicketTId);
    putU32(out, lvlTime);
    putText(out, style);
    putFlag(out, bnty_useKnockout);
    putI64(out, bnty_knockoutValue);
    putFlag(out, bnty_useProgressiveKnockout);
    putDouble(out, bnty_progressiveKnockoutPart);
    putFlag(out, bnty_useBounty);
    putI64(out, bnty_bountyValue);
    putFlag(out, bnty_useBountyPro);
    putI64(out, bnty_bountyProValue);
    putLetter(out, bnty_MoneyType);
    putU32(out, maxEntries);
    putU32(out, entryUnionNumPlayers);
    putU32(out, fastFoldOccupancy);
    putU32(out, fastFoldMinPlayers);
    putU32(out, fastFoldFinalStageNumPlayers);
    putU32(out, reEntryTimeLimit);
    putU32(out, gameServerId);
    putVarU32(out, static_cast<std::uint32_t>(groupActivities.size()));
    for (std::uint32_t ga : groupActivities)
        putVarU32(out, ga);
    putText(out, mixedGameTypeName);
    putByte(out, ipRestrictionMode);
    putByte(out, gpsRestrictionMode);
    putByte(out, chineseContinuousPlay);
    putFlag(out, needClubOwnerConfirm);
    putU32(out, club);
    putI64(out, clubBuyinCommission);
}

void CTournamentInfo::readBase(CInStream& in) {
    getText(in, name);
    state = getLetter(in);
    getText(in, start);
    buyIn = getI64(in);
    entryFee = getI64(in);
    numRegistered = getU32(in);
    numPlayers = getU32(in);
    GT = getLetter(in);
    MT = getLetter(in);
    speed = getU8(in);
    PT = getLetter(in);
    TT = getLetter(in);
    maxPl = getU32(in);
    tournamentFlags = getU32(in);
    guaranteedPrizePool = getI64(in);
    tblSize = getU32(in);
    numPlayersWithTickets = getU32(in);
    numPlayersNotParticipated = getU32(in);
    numPlayersKicked = getU32(in);
    prizeDistribution = getLetter(in);
    entryFeeMoneyType = getLetter(in);
    entryFeeSharePercent = getU32(in);
    playerRegistered = getFlag(in);
    playerReEntryPossible = getFlag(in);
    getText(in, grantTicketTName);
    entryMethod = getLetter(in);
    getText(in, colorMark);
    grantTicketTId = getU32(in);
    lvlTime = getU32(in);
    getText(in, style);
    bnty_useKnockout = getFlag(in);
    bnty_knockoutValue = getI64(in);
    bnty_useProgressiveKnockout = getFlag(in);
    bnty_progressiveKnockoutPart = getDouble(in);
    bnty_useBounty = getFlag(in);
    bnty_bountyValue = getI64(in);
    bnty_useBountyPro = getFlag(in);
    bnty_bountyProValue = getI64(in);
    bnty_MoneyType = getLetter(in);
    maxEntries = getU32(in);
    entryUnionNumPlayers = getU32(in);
    fastFoldOccupancy = getU32(in);
    fastFoldMinPlayers = getU32(in);
    fastFoldFinalStageNumPlayers = getU32(in);
    reEntryTimeLimit = getU32(in);
    gameServerId = getU32(in);
    const std::uint32_t count = getVarU32(in);
    checkCount(in, count, 1);
    groupActivities.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        groupActivities.insert(getVarU32(in));
    getText(in, mixedGameTypeName);
    ipRestrictionMode = getByte(in);
    gpsRestrictionMode = getByte(in);
    chineseContinuousPlay = getByte(in);
    needClubOwnerConfirm = getFlag(in);
    club = getU32(in);
    clubBuyinCommission = getI64(in);
}

std::uint32_t CTournamentInfo::baseSize() const {
    std::uint32_t groups = sizeVarU32(static_cast<std::uint32_t>(groupActivities.size()));
    for (std::uint32_t ga : groupActivities)
        groups += sizeVarU32(ga);
    // The fixed-width fields of the base part take 104 bytes.
    return 104 + sizeText(name) + sizeText(start) + sizeI64(buyIn) + sizeI64(entryFee) +
           sizeI64(guaranteedPrizePool) + sizeText(grantTicketTName) + sizeText(colorMark) +
           sizeText(style) + sizeI64(bnty_knockoutValue) + sizeI64(bnty_bountyValue) +
           sizeI64(bnty_bountyProValue) + groups + sizeText(mixedGameTypeName) +
           sizeI64(clubBuyinCommission);
}

void CTournamentInfo::write(COutStream& out) const {
    putU32(out, id);
    putLetter(out, changeState);
    if (changeState != kUnchanged)
        writeBase(out);
}

void CTournamentInfo::read(CInStream& in) {
    id = getU32(in);
    changeState = getLetter(in);
    if (changeState != kUnchanged)
        readBase(in);
}

std::uint32_t CTournamentInfo::size() const {
    return changeState == kUnchanged ? 5 : 5 + baseSize();
}

CStringUtf8 CTournamentInfo::toString() const {
    CStringUtf8 s(256);
    s.append(classLabel());
    s.append(fieldsToString());
    s.append(" )");
    return s;
}

CStringUtf8 CTournamentInfo::fieldsToString() const {
    CStringUtf8 s(256);
    s.append("id=");
    appendUInt(s, id);
    if (changeState == kUnchanged) {
        s.append(" [UNCHANGED]");
        return s;
    }
    label(s, " name=");
    s.append(name);
    label(s, " state=");
    appendLetter(s, state);
    label(s, " plrs=");
    appendUInt(s, numPlayers);
    s.append("/");
    appendUInt(s, numRegistered);
    label(s, " gameServerId=");
    appendUInt(s, gameServerId);
    label(s, " numPlayersWithTickets=");
    appendUInt(s, numPlayersWithTickets);
    label(s, " numPlayersNotParticipated=");
    appendUInt(s, numPlayersNotParticipated);
    label(s, " numPlayersKicked=");
    appendUInt(s, numPlayersKicked);
    label(s, " TT=");
    appendLetter(s, TT);
    label(s, " GT=");
    appendLetter(s, GT);
    label(s, " PT=");
    appendLetter(s, PT);
    label(s, " MT=");
    appendLetter(s, MT);
    label(s, " maxPl=");
    appendUInt(s, maxPl);
    label(s, " start=");
    s.append(start);
    label(s, " tblSize=");
    appendUInt(s, tblSize);
    label(s, " prizeDistribution=");
    appendInt(s, prizeDistribution);
    label(s, " playerRegistered=");
    appendFlagNumber(s, playerRegistered);
    label(s, " playerReEntryPossible=");
    appendFlagNumber(s, playerReEntryPossible);
    label(s, " grantTicketTName=");
    s.append(grantTicketTName);
    label(s, " entryMethod=");
    appendInt(s, entryMethod);
    label(s, " colorMark=");
    s.append(colorMark);
    label(s, " grantTicketTId=");
    appendUInt(s, grantTicketTId);
    label(s, " lvlTime=");
    appendUInt(s, lvlTime);
    label(s, " style=");
    s.append(style);
    label(s, " bnty_useKnockout=");
    appendFlagNumber(s, bnty_useKnockout);
    label(s, " bnty_knockoutValue=");
    appendI64(s, bnty_knockoutValue);
    label(s, " bnty_useProgressiveKnockout=");
    appendFlagNumber(s, bnty_useProgressiveKnockout);
    label(s, " bnty_progressiveKnockoutPart=");
    appendDouble(s, bnty_progressiveKnockoutPart);
    label(s, " bnty_useBounty=");
    appendFlagNumber(s, bnty_useBounty);
    label(s, " bnty_bountyValue=");
    appendI64(s, bnty_bountyValue);
    label(s, " bnty_useBountyPro=");
    appendFlagNumber(s, bnty_useBountyPro);
    label(s, " bnty_bountyProValue=");
    appendI64(s, bnty_bountyProValue);
    label(s, " bnty_MoneyType=");
    appendLetter(s, bnty_MoneyType);
    label(s, " maxEntries=");
    appendUInt(s, maxEntries);
    label(s, " entryUnionNumPlayers=");
    appendUInt(s, entryUnionNumPlayers);
    label(s, " fastFoldOccupancy=");
    appendUInt(s, fastFoldOccupancy);
    label(s, " fastFoldMinPlayers=");
    appendUInt(s, fastFoldMinPlayers);
    label(s, " fastFoldFinalStageNumPlayers=");
    appendUInt(s, fastFoldFinalStageNumPlayers);
    label(s, " reEntryTimeLimit=");
    appendUInt(s, reEntryTimeLimit);
    label(s, " mixedGameTypeName=");
    s.append(mixedGameTypeName);
    label(s, " ipRestrictionMode=");
    appendLetter(s, ipRestrictionMode);
    label(s, " gpsRestrictionMode=");
    appendLetter(s, gpsRestrictionMode);
    label(s, " chineseContinuousPlay=");
    appendLetter(s, chineseContinuousPlay);
    label(s, " needClubOwnerConfirm=");
    appendFlagNumber(s, needClubOwnerConfirm);
    label(s, " club=");
    appendUInt(s, club);
    label(s, " clubBuyinCommission=");
    appendI64(s, clubBuyinCommission);
    label(s, " groupActivities=");
    s.append(joinUnsignedSet(groupActivities, ","));
    s.append(" [");
    for (const CTournamentMark& mark : kTournamentMarks)
        s.append(((tournamentFlags >> mark.bit) & 1u) != 0 ? mark.text : "_");
    s.append("]");
    return s;
}

bool CTournamentInfo::operator==(const CTournamentInfo& o) const {
    return id == o.id && name == o.name && state == o.state && start == o.start &&
           buyIn == o.buyIn && entryFee == o.entryFee && numRegistered == o.numRegistered &&
           numPlayers == o.numPlayers && GT == o.GT && MT == o.MT && speed == o.speed &&
           PT == o.PT && TT == o.TT && maxPl == o.maxPl && tournamentFlags == o.tournamentFlags &&
           guaranteedPrizePool == o.guaranteedPrizePool && tblSize == o.tblSize &&
           numPlayersWithTickets == o.numPlayersWithTickets &&
           numPlayersNotParticipated == o.numPlayersNotParticipated &&
           numPlayersKicked == o.numPlayersKicked && prizeDistribution == o.prizeDistribution &&
           entryFeeMoneyType == o.entryFeeMoneyType &&
           entryFeeSharePercent == o.entryFeeSharePercent &&
           playerRegistered == o.playerRegistered &&
           playerReEntryPossible == o.playerReEntryPossible &&
           grantTicketTName == o.grantTicketTName && entryMethod == o.entryMethod &&
           colorMark == o.colorMark && grantTicketTId == o.grantTicketTId && lvlTime == o.lvlTime &&
           style == o.style && bnty_useKnockout == o.bnty_useKnockout &&
           bnty_knockoutValue == o.bnty_knockoutValue &&
           bnty_useProgressiveKnockout == o.bnty_useProgressiveKnockout &&
           bnty_progressiveKnockoutPart == o.bnty_progressiveKnockoutPart &&
           bnty_useBounty == o.bnty_useBounty && bnty_bountyValue == o.bnty_bountyValue &&
           bnty_useBountyPro == o.bnty_useBountyPro &&
           bnty_bountyProValue == o.bnty_bountyProValue && bnty_MoneyType == o.bnty_MoneyType &&
           maxEntries == o.maxEntries && entryUnionNumPlayers == o.entryUnionNumPlayers &&
           fastFoldOccupancy == o.fastFoldOccupancy && fastFoldMinPlayers == o.fastFoldMinPlayers &&
           fastFoldFinalStageNumPlayers == o.fastFoldFinalStageNumPlayers &&
           reEntryTimeLimit == o.reEntryTimeLimit && gameServerId == o.gameServerId &&
           groupActivities == o.groupActivities && mixedGameTypeName == o.mixedGameTypeName &&
           ipRestrictionMode == o.ipRestrictionMode && gpsRestrictionMode == o.gpsRestrictionMode &&
           chineseContinuousPlay == o.chineseContinuousPlay &&
           needClubOwnerConfirm == o.needClubOwnerConfirm && club == o.club &&
           clubBuyinCommission == o.clubBuyinCommission;
}

std::uint32_t CTournamentInfo::entrantBasis() const {
    return TT == 'G' ? maxPl : numRegistered;
}

std::int64_t CTournamentInfo::nominalPrizePool() const {
    if (prizeDistribution == 'P')
        return 0;
    const std::int64_t v = satMul(buyIn, entrantBasis());
    return v < guaranteedPrizePool ? guaranteedPrizePool : v;
}

std::int64_t CTournamentInfo::totalKnockoutBounty() const {
    if (!bnty_useKnockout || TT != 'G')
        return 0;
    return satMul(maxPl, bnty_knockoutValue);
}

std::int64_t CTournamentInfo::entryFeeShare() const {
    return satMul(entryFee, entryFeeSharePercent) / 100;
}

std::int64_t CTournamentInfo::entryFeeRest() const {
    return satSub(entryFee, entryFeeShare());
}

// ---- CTournamentInfoEx

CTournamentInfoEx::CTournamentInfoEx(const CTournamentInfo& base)
    : CTournamentInfo(base), secondPrizeMoneyType(base.MT) {}

void CTournamentInfoEx::writeExtended(COutStream& out) const {
    putU8(out, lvl);
    putText(out, le);
    putU32(out, seatTime);
    putU32(out, playTime);
    putU32(out, brTime);
    putU32(out, regPeriod);
    putU32(out, minPlrs);
    putI64(out, startFunds);
    putText(out, regDate);
    putU16(out, extraCount);
    putU32(out, extraValue1);
    putU16(out, ticketQuantity);
    putU32(out, extraValue2);
    putVarU32(out, extraVarValue);
    putLetter(out, secondPrizeMoneyType);
    putI64(out, secondPrizeAmount);
    putU32(out, secondPrizePlaces);
    putText(out, extraText);
    putLetter(out, secondPrizeKind);
    putFlag(out, requirePlayerTag);
    putText(out, tag);
    putI64(out, levelsFirstValue);
    putU32(out, levelsGrowthFactor);
    putU32(out, numRebuyAllowed);
    putU32(out, rebuyTimeLimit);
    putI64(out, rebuyHiChipsAmountThreshold);
    putI64(out, rebuyChipsAmount);
    putI64(out, rebuyChipsCost);
    putU32(out, addonTimeLimit);
    putI64(out, addonChipsAmount);
    putI64(out, addonChipsCost);
    putI64(out, extraBuyIn);
    putI64(out, virtualPrizePool);
    putU32(out, numberOfRebuyMade);
    putU32(out, numberOfAddonMade);
    putU32(out, lateRegistrationTimeLimit);
    putLetter(out, ticketDistribution);
    putI64(out, ticketPrice);
    putText(out, prizeTableName);
    putText(out, specialPrizeDescription);
    putLetter(out, sharedPrizeType);
    putLetter(out, playingTimeoutPrizeType);
    putU32(out, ownerId);
    putU32(out, ownerGuaranteedPrizeTransactionId);
    putU32(out, ownerPrize2TransactionId);
    putFlag(out, finishLRAfterFPLT);
    putFlag(out, finishLRAfterBubble);
    putU32(out, templateTournamentId);
    putText(out, lstBegDate);
    putI32(out, lstEndDuration);
    putI32(out, lstCancelDuration);
    putI64(out, shadowCopyPrizePool);
    putI64(out, spinTotalPrizeAmount);
    putI32(out, spinSelectedPrizeItemIndex);
    putI64(out, rebuyFee);
    putI64(out, addonFee);
    putText(out, levelTableName);
    putI64(out, bountyPrizePool);
}

void CTournamentInfoEx::readExtended(CInStream& in) {
    lvl = getU8(in);
    getText(in, le);
    seatTime = getU32(in);
    playTime = getU32(in);
    brTime = getU32(in);
    regPeriod = getU32(in);
    minPlrs = getU32(in);
    startFunds = getI64(in);
    getText(in, regDate);
    extraCount = getU16(in);
    extraValue1 = getU32(in);
    ticketQuantity = getU16(in);
    extraValue2 = getU32(in);
    extraVarValue = getVarU32(in);
    secondPrizeMoneyType = getLetter(in);
    secondPrizeAmount = getI64(in);
    secondPrizePlaces = getU32(in);
    getText(in, extraText);
    secondPrizeKind = getLetter(in);
    requirePlayerTag = getFlag(in);
    getText(in, tag);
    levelsFirstValue = getI64(in);
    levelsGrowthFactor = getU32(in);
    numRebuyAllowed = getU32(in);
    rebuyTimeLimit = getU32(in);
    rebuyHiChipsAmountThreshold = getI64(in);
    rebuyChipsAmount = getI64(in);
    rebuyChipsCost = getI64(in);
    addonTimeLimit = getU32(in);
    addonChipsAmount = getI64(in);
    addonChipsCost = getI64(in);
    extraBuyIn = getI64(in);
    virtualPrizePool = getI64(in);
    numberOfRebuyMade = getU32(in);
    numberOfAddonMade = getU32(in);
    lateRegistrationTimeLimit = getU32(in);
    ticketDistribution = getLetter(in);
    ticketPrice = getI64(in);
    getText(in, prizeTableName);
    getText(in, specialPrizeDescription);
    sharedPrizeType = getLetter(in);
    playingTimeoutPrizeType = getLetter(in);
    ownerId = getU32(in);
    ownerGuaranteedPrizeTransactionId = getU32(in);
    ownerPrize2TransactionId = getU32(in);
    finishLRAfterFPLT = getFlag(in);
    finishLRAfterBubble = getFlag(in);
    templateTournamentId = getU32(in);
    getText(in, lstBegDate);
    lstEndDuration = getI32(in);
    lstCancelDuration = getI32(in);
    shadowCopyPrizePool = getI64(in);
    spinTotalPrizeAmount = getI64(in);
    spinSelectedPrizeItemIndex = getI32(in);
    rebuyFee = getI64(in);
    addonFee = getI64(in);
    getText(in, levelTableName);
    bountyPrizePool = getI64(in);
}

std::uint32_t CTournamentInfoEx::extendedSize() const {
    // The fixed-width fields of the extended part take 101 bytes.
    return 101 + sizeText(le) + sizeI64(startFunds) + sizeText(regDate) +
           sizeVarU32(extraVarValue) + sizeI64(secondPrizeAmount) + sizeText(extraText) +
           sizeText(tag) + sizeI64(levelsFirstValue) + sizeI64(rebuyHiChipsAmountThreshold) +
           sizeI64(rebuyChipsAmount) + sizeI64(rebuyChipsCost) + sizeI64(addonChipsAmount) +
           sizeI64(addonChipsCost) + sizeI64(extraBuyIn) + sizeI64(virtualPrizePool) +
           sizeI64(ticketPrice) + sizeText(prizeTableName) + sizeText(specialPrizeDescription) +
           sizeText(lstBegDate) + sizeI64(shadowCopyPrizePool) + sizeI64(spinTotalPrizeAmount) +
           sizeI64(rebuyFee) + sizeI64(addonFee) + sizeText(levelTableName) +
           sizeI64(bountyPrizePool);
}

void CTournamentInfoEx::write(COutStream& out) const {
    CTournamentInfo::write(out);
    if (changeState != kUnchanged)
        writeExtended(out);
}

void CTournamentInfoEx::read(CInStream& in) {
    CTournamentInfo::read(in);
    if (changeState != kUnchanged)
        readExtended(in);
}

std::uint32_t CTournamentInfoEx::size() const {
    return changeState == kUnchanged ? 5 : CTournamentInfo::size() + extendedSize();
}

CStringUtf8 CTournamentInfoEx::fieldsToString() const {
    CStringUtf8 s = CTournamentInfo::fieldsToString();
    if (changeState == kUnchanged)
        return s;
    label(s, " lvl=");
    appendUInt(s, lvl);
    label(s, " le=");
    s.append(le);
    label(s, " seatTime=");
    appendUInt(s, seatTime);
    label(s, " playTime=");
    appendUInt(s, playTime);
    label(s, " brTime=");
    appendUInt(s, brTime);
    label(s, " regPeriod=");
    appendUInt(s, regPeriod);
    label(s, " minPlrs=");
    appendUInt(s, minPlrs);
    label(s, " startFunds=");
    appendI64(s, startFunds);
    label(s, " regDate=");
    s.append(regDate);
    label(s, " lstBegDate=");
    s.append(lstBegDate);
    label(s, " lstEndDuration=");
    appendInt(s, lstEndDuration);
    label(s, " lstCancelDuration=");
    appendInt(s, lstCancelDuration);
    label(s, " tag=");
    s.append(tag);
    label(s, " requirePlayerTag=");
    appendFlagNumber(s, requirePlayerTag);
    label(s, " levelChange=");
    appendInt(s, levelsFirstValue == 0 && levelsGrowthFactor == 0 ? 'T' : 'C');
    label(s, " numRebuyAllowed=");
    appendUInt(s, numRebuyAllowed);
    label(s, " rebuyTimeLimit=");
    appendUInt(s, rebuyTimeLimit);
    label(s, " rebuyHiChipsAmountThreshold=");
    appendI64(s, rebuyHiChipsAmountThreshold);
    label(s, " rebuyChipsAmount=");
    appendI64(s, rebuyChipsAmount);
    label(s, " rebuyChipsCost=");
    appendI64(s, rebuyChipsCost);
    label(s, " addonTimeLimit=");
    appendUInt(s, addonTimeLimit);
    label(s, " addonChipsAmount=");
    appendI64(s, addonChipsAmount);
    label(s, " addonChipsCost=");
    appendI64(s, addonChipsCost);
    label(s, " extraBuyIn=");
    appendI64(s, extraBuyIn);
    label(s, " virtualPrizePool=");
    appendI64(s, virtualPrizePool);
    label(s, " numberOfRebuyMade=");
    appendUInt(s, numberOfRebuyMade);
    label(s, " numberOfAddonMade=");
    appendUInt(s, numberOfAddonMade);
    label(s, " lateRegistrationTimeLimit=");
    appendUInt(s, lateRegistrationTimeLimit);
    label(s, " ticketDistribution=");
    appendInt(s, ticketDistribution);
    label(s, " ticketPrice=");
    appendI64(s, ticketPrice);
    label(s, " prizeTableName=");
    s.append(prizeTableName);
    label(s, " levelTableName=");
    s.append(levelTableName);
    label(s, " specialPrizeDescription=");
    s.append(specialPrizeDescription);
    label(s, " sharedPrizeType=");
    appendLetter(s, sharedPrizeType);
    label(s, " playingTimeoutPrizeType=");
    appendLetter(s, playingTimeoutPrizeType);
    label(s, " ownerId=");
    appendUInt(s, ownerId);
    label(s, " ownerGuaranteedPrizeTransactionId=");
    appendUInt(s, ownerGuaranteedPrizeTransactionId);
    label(s, " ownerPrize2TransactionId=");
    appendUInt(s, ownerPrize2TransactionId);
    label(s, " finishLRAfterFPLT=");
    appendFlagNumber(s, finishLRAfterFPLT);
    label(s, " finishLRAfterBubble=");
    appendFlagNumber(s, finishLRAfterBubble);
    label(s, " templateTournamentId=");
    appendUInt(s, templateTournamentId);
    label(s, " shadowCopyPrizePool=");
    appendI64(s, shadowCopyPrizePool);
    label(s, " spinTotalPrizeAmount=");
    appendI64(s, spinTotalPrizeAmount);
    label(s, " spinSelectedPrizeItemIndex=");
    appendInt(s, spinSelectedPrizeItemIndex);
    label(s, " rebuyFee=");
    appendI64(s, rebuyFee);
    label(s, " addonFee=");
    appendI64(s, addonFee);
    label(s, " bountyPrizePool=");
    appendI64(s, bountyPrizePool);
    return s;
}

bool CTournamentInfoEx::extendedEquals(const CTournamentInfoEx& o) const {
    return lvl == o.lvl && le == o.le && seatTime == o.seatTime && playTime == o.playTime &&
           brTime == o.brTime && regPeriod == o.regPeriod && minPlrs == o.minPlrs &&
           startFunds == o.startFunds && regDate == o.regDate && extraCount == o.extraCount &&
           extraValue1 == o.extraValue1 && ticketQuantity == o.ticketQuantity &&
           extraValue2 == o.extraValue2 && extraVarValue == o.extraVarValue &&
           secondPrizeMoneyType == o.secondPrizeMoneyType &&
           secondPrizeAmount == o.secondPrizeAmount && secondPrizePlaces == o.secondPrizePlaces &&
           extraText == o.extraText && secondPrizeKind == o.secondPrizeKind &&
           requirePlayerTag == o.requirePlayerTag && tag == o.tag &&
           levelsFirstValue == o.levelsFirstValue && levelsGrowthFactor == o.levelsGrowthFactor &&
           numRebuyAllowed == o.numRebuyAllowed && rebuyTimeLimit == o.rebuyTimeLimit &&
           rebuyHiChipsAmountThreshold == o.rebuyHiChipsAmountThreshold &&
           rebuyChipsAmount == o.rebuyChipsAmount && rebuyChipsCost == o.rebuyChipsCost &&
           addonTimeLimit == o.addonTimeLimit && addonChipsAmount == o.addonChipsAmount &&
           addonChipsCost == o.addonChipsCost && extraBuyIn == o.extraBuyIn &&
           virtualPrizePool == o.virtualPrizePool && numberOfRebuyMade == o.numberOfRebuyMade &&
           numberOfAddonMade == o.numberOfAddonMade &&
           lateRegistrationTimeLimit == o.lateRegistrationTimeLimit &&
           ticketDistribution == o.ticketDistribution && ticketPrice == o.ticketPrice &&
           prizeTableName == o.prizeTableName &&
           specialPrizeDescription == o.specialPrizeDescription &&
           sharedPrizeType == o.sharedPrizeType &&
           playingTimeoutPrizeType == o.playingTimeoutPrizeType && ownerId == o.ownerId &&
           ownerGuaranteedPrizeTransactionId == o.ownerGuaranteedPrizeTransactionId &&
           ownerPrize2TransactionId == o.ownerPrize2TransactionId &&
           finishLRAfterFPLT == o.finishLRAfterFPLT &&
           finishLRAfterBubble == o.finishLRAfterBubble &&
           templateTournamentId == o.templateTournamentId && lstBegDate == o.lstBegDate &&
           lstEndDuration == o.lstEndDuration && lstCancelDuration == o.lstCancelDuration &&
           shadowCopyPrizePool == o.shadowCopyPrizePool &&
           spinTotalPrizeAmount == o.spinTotalPrizeAmount &&
           spinSelectedPrizeItemIndex == o.spinSelectedPrizeItemIndex && rebuyFee == o.rebuyFee &&
           addonFee == o.addonFee && levelTableName == o.levelTableName &&
           bountyPrizePool == o.bountyPrizePool;
}

bool CTournamentInfoEx::operator==(const CTournamentInfoEx& other) const {
    return CTournamentInfo::operator==(other) && extendedEquals(other);
}

std::int64_t CTournamentInfoEx::prizePool() const {
    if (prizeDistribution == 'P')
        return spinTotalPrizeAmount;
    std::int64_t base = buyIn;
    if (club != 0)
        base = satSub(base, clubBuyinCommission);
    // Players who do not count for the pool; more of them than entrants leaves no one.
    const std::uint64_t excluded = static_cast<std::uint64_t>(numPlayersKicked) +
                                   numPlayersNotParticipated + numPlayersWithTickets;
    const std::uint32_t basis = entrantBasis();
    const std::int64_t paying = excluded >= basis ? 0 : static_cast<std::int64_t>(basis - excluded);
    std::int64_t pool = satMul(base, paying);
    if (ticketDistribution == 'G' && !(TT == 'G' && numRegistered < maxPl))
        pool = shadowCopyPrizePool;
    if (pool < 0)
        pool = 0;
    pool = satAdd(pool, extraBuyIn);
    if (pool < guaranteedPrizePool)
        pool = guaranteedPrizePool;
    return pool;
}

std::int64_t CTournamentInfoEx::distributablePrizePool() const {
    if (virtualPrizePool != 0 || extraBuyIn != 0)
        return virtualPrizePool;
    return prizePool();
}

bool CTournamentInfoEx::exceedsGuarantee() const {
    return prizePool() > guaranteedPrizePool;
}

std::int64_t CTournamentInfoEx::totalStartingChips() const {
    return satMul(startFunds, entrantBasis());
}

std::int64_t CTournamentInfoEx::rebuyChips(std::int32_t kind) const {
    switch (kind) {
        case 'R':
            return rebuyChipsAmount;
        case '2':
            return satMul(rebuyChipsAmount, 2);
        case 'A':
            return addonChipsAmount;
        default:
            return 0;
    }
}

std::int64_t CTournamentInfoEx::rebuyFeeFor(std::int32_t kind) const {
    switch (kind) {
        case 'R':
            return rebuyFee;
        case '2':
            return satMul(rebuyFee, 2);
        case 'A':
            return addonFee;
        default:
            return 0;
    }
}

std::int64_t CTournamentInfoEx::rebuyCost(std::int32_t kind) const {
    switch (kind) {
        case 'R':
            return proportionalCost(rebuyChipsCost, static_cast<double>(rebuyChipsAmount),
                                    rebuyChipsAmount);
        case '2':
            return proportionalCost(rebuyChipsCost, 2.0 * static_cast<double>(rebuyChipsAmount),
                                    rebuyChipsAmount);
        case 'A':
            return proportionalCost(addonChipsCost, static_cast<double>(addonChipsAmount),
                                    addonChipsAmount);
        default:
            return proportionalCost(addonChipsCost, 0.0, addonChipsAmount);
    }
}

std::int64_t CTournamentInfoEx::addonCostForChips(std::int64_t chips) const {
    return proportionalCost(addonChipsCost, static_cast<double>(chips), addonChipsAmount);
}

std::int64_t CTournamentInfoEx::rebuyCostForChips(std::int64_t chips) const {
    return proportionalCost(rebuyChipsCost, static_cast<double>(chips), rebuyChipsAmount);
}

// ---- CInterserverTournamentsCacheTournamentInfoEx

void CInterserverTournamentsCacheTournamentInfoEx::write(COutStream& out) const {
    CTournamentInfoEx::write(out);
    if (changeState == kUnchanged)
        return;
    putText(out, originalStartDate);
    putText(out, originalCreatedStamp);
    putText(out, originalStartedStamp);
    putText(out, originalEndedStamp);
}

void CInterserverTournamentsCacheTournamentInfoEx::read(CInStream& in) {
    CTournamentInfoEx::read(in);
    if (changeState == kUnchanged)
        return;
    getText(in, originalStartDate);
    getText(in, originalCreatedStamp);
    getText(in, originalStartedStamp);
    getText(in, originalEndedStamp);
}

std::uint32_t CInterserverTournamentsCacheTournamentInfoEx::size() const {
    if (changeState == kUnchanged)
        return 5;
    return CTournamentInfoEx::size() + sizeText(originalStartDate) +
           sizeText(originalCreatedStamp) + sizeText(originalStartedStamp) +
           sizeText(originalEndedStamp);
}

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::fieldsToString() const {
    CStringUtf8 s = CTournamentInfoEx::fieldsToString();
    if (changeState == kUnchanged)
        return s;
    s.append(" originalStartDate =").append(originalStartDate);
    s.append(" originalCreatedStamp =").append(originalCreatedStamp);
    s.append(" originalStartedStamp =").append(originalStartedStamp);
    s.append(" originalEndedStamp =").append(originalEndedStamp);
    return s;
}

bool CInterserverTournamentsCacheTournamentInfoEx::operator==(
    const CInterserverTournamentsCacheTournamentInfoEx& o) const {
    return CTournamentInfoEx::operator==(o) && originalStartDate == o.originalStartDate &&
           originalCreatedStamp == o.originalCreatedStamp &&
           originalStartedStamp == o.originalStartedStamp &&
           originalEndedStamp == o.originalEndedStamp;
}

}  // namespace Zevaz
