/*
 * Streams, prints, compares and evaluates tournament records on three levels, each extending the
 * one before: base, extended and cache. The field template of a level runs the one below and then
 * hands its own fields to an io object; fieldsToString() and operator== stack up the same way.
 * changeState steers streaming and printing: an unchanged record carries nothing beyond its id and
 * state letter, so each level tests for it before adding its part. The money methods derive pools
 * and costs from the stored fields and change none of them.
 */
#include "protocol/records/TournamentInfo.h"

#include "protocol/records/FieldIo.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// The base part, after the id and the state letter.
template <class R, class IO>
void baseFields(R& r, IO& io) {
    // The order of the calls and the width chosen by each are the record's layout. A field that is
    // inserted, moved or given another call shifts everything behind it, so writer and reader have
    // to change together. The same field also belongs in operator==, and in fieldsToString() if it
    // is to show in the text.
    io.text(r.name);
    io.letter(r.state);
    io.text(r.start);
    io.i64(r.buyIn);
    io.i64(r.entryFee);
    io.u32(r.numRegistered);
    io.u32(r.numPlayers);
    io.letter(r.GT);
    io.letter(r.MT);
    io.u8(r.speed);
    io.letter(r.PT);
    io.letter(r.TT);
    io.u32(r.maxPl);
    io.u32(r.tournamentFlags);
    io.i64(r.guaranteedPrizePool);
    io.u32(r.tblSize);
    io.u32(r.numPlayersWithTickets);
    io.u32(r.numPlayersNotParticipated);
    io.u32(r.numPlayersKicked);
    io.letter(r.prizeDistribution);
    io.letter(r.entryFeeMoneyType);
    io.u32(r.entryFeeSharePercent);
    io.flag(r.playerRegistered);
    io.flag(r.playerReEntryPossible);
    io.text(r.grantTicketTName);
    io.letter(r.entryMethod);
    io.text(r.colorMark);
    io.u32(r.grantTicketTId);
    io.u32(r.lvlTime);
    io.text(r.style);
    io.flag(r.bnty_useKnockout);
    io.i64(r.bnty_knockoutValue);
    io.flag(r.bnty_useProgressiveKnockout);
    io.dbl(r.bnty_progressiveKnockoutPart);
    io.flag(r.bnty_useBounty);
    io.i64(r.bnty_bountyValue);
    io.flag(r.bnty_useBountyPro);
    io.i64(r.bnty_bountyProValue);
    io.letter(r.bnty_MoneyType);
    io.u32(r.maxEntries);
    io.u32(r.entryUnionNumPlayers);
    io.u32(r.fastFoldOccupancy);
    io.u32(r.fastFoldMinPlayers);
    io.u32(r.fastFoldFinalStageNumPlayers);
    io.u32(r.reEntryTimeLimit);
    io.u32(r.gameServerId);
    io.varU32Set(r.groupActivities);
    io.text(r.mixedGameTypeName);
    io.byte(r.ipRestrictionMode);
    io.byte(r.gpsRestrictionMode);
    io.byte(r.chineseContinuousPlay);
    io.flag(r.needClubOwnerConfirm);
    io.u32(r.club);
    io.i64(r.clubBuyinCommission);
}

// The extended part, after the base part.
template <class R, class IO>
void extendedFields(R& r, IO& io) {
    // Not all of these show in the text: extraCount, the two extraValue fields, extraVarValue,
    // extraText, ticketQuantity and the secondPrize fields are streamed and compared, but
    // fieldsToString() does not print them.
    io.u8(r.lvl);
    io.text(r.le);
    io.u32(r.seatTime);
    io.u32(r.playTime);
    io.u32(r.brTime);
    io.u32(r.regPeriod);
    io.u32(r.minPlrs);
    io.i64(r.startFunds);
    io.text(r.regDate);
    io.u16(r.extraCount);
    io.u32(r.extraValue1);
    io.u16(r.ticketQuantity);
    io.u32(r.extraValue2);
    io.varU32(r.extraVarValue);
    io.letter(r.secondPrizeMoneyType);
    io.i64(r.secondPrizeAmount);
    io.u32(r.secondPrizePlaces);
    io.text(r.extraText);
    io.letter(r.secondPrizeKind);
    io.flag(r.requirePlayerTag);
    io.text(r.tag);
    io.i64(r.levelsFirstValue);
    io.u32(r.levelsGrowthFactor);
    io.u32(r.numRebuyAllowed);
    io.u32(r.rebuyTimeLimit);
    io.i64(r.rebuyHiChipsAmountThreshold);
    io.i64(r.rebuyChipsAmount);
    io.i64(r.rebuyChipsCost);
    io.u32(r.addonTimeLimit);
    io.i64(r.addonChipsAmount);
    io.i64(r.addonChipsCost);
    io.i64(r.extraBuyIn);
    io.i64(r.virtualPrizePool);
    io.u32(r.numberOfRebuyMade);
    io.u32(r.numberOfAddonMade);
    io.u32(r.lateRegistrationTimeLimit);
    io.letter(r.ticketDistribution);
    io.i64(r.ticketPrice);
    io.text(r.prizeTableName);
    io.text(r.specialPrizeDescription);
    io.letter(r.sharedPrizeType);
    io.letter(r.playingTimeoutPrizeType);
    io.u32(r.ownerId);
    io.u32(r.ownerGuaranteedPrizeTransactionId);
    io.u32(r.ownerPrize2TransactionId);
    io.flag(r.finishLRAfterFPLT);
    io.flag(r.finishLRAfterBubble);
    io.u32(r.templateTournamentId);
    io.text(r.lstBegDate);
    io.i32(r.lstEndDuration);
    io.i32(r.lstCancelDuration);
    io.i64(r.shadowCopyPrizePool);
    io.i64(r.spinTotalPrizeAmount);
    io.i32(r.spinSelectedPrizeItemIndex);
    io.i64(r.rebuyFee);
    io.i64(r.addonFee);
    io.text(r.levelTableName);
    io.i64(r.bountyPrizePool);
}

// An unchanged tournament carries its id and state letter only; so do the derived records.
template <class R, class IO>
void tournamentInfoFields(R& r, IO& io) {
    // Both come first so that a reader has the state letter before the next field and can tell
    // whether more fields follow. For an unchanged record the other members are not touched here,
    // so they must not be taken as received data.
    io.u32(r.id);
    io.letter(r.changeState);
    if (r.changeState != CTournamentInfo::kUnchanged)
        baseFields(r, io);
}

template <class R, class IO>
void tournamentExFields(R& r, IO& io) {
    tournamentInfoFields(r, io);
    if (r.changeState != CTournamentInfo::kUnchanged)
        extendedFields(r, io);
}

template <class R, class IO>
void tournamentCacheFields(R& r, IO& io) {
    tournamentExFields(r, io);
    // The calls above have already filled changeState when reading. Without this test a reader
    // would look for four texts that an unchanged record does not carry.
    if (r.changeState == CTournamentInfo::kUnchanged)
        return;
    io.text(r.originalStartDate);
    io.text(r.originalCreatedStamp);
    io.text(r.originalStartedStamp);
    io.text(r.originalEndedStamp);
}

// bit is a position counted from 0, not a mask: 25 stands for the flag 1 << 25.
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

VZ_RECORD_FIELDS_IO(CTournamentInfo, tournamentInfoFields)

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
    // The note replaces the rest of the text because nothing else is streamed for such a record.
    // The derived versions test the letter again; otherwise they would append their fields behind
    // the note.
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
    // Uses appendInt() where state and TT use appendLetter(), so 'P' shows as its code 80. The
    // same holds for entryMethod here and for ticketDistribution in the extended text.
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
    // Flags of 3 have bits 0 and 1 set and print "[PrBr", then twelve "_" and the bracket. A clear
    // bit takes one character and a set bit two, so a mark has no fixed column. Bits without an
    // entry in the table, such as 8 and 11, do not show.
    for (const CTournamentMark& mark : kTournamentMarks)
        s.append(((tournamentFlags >> mark.bit) & 1u) != 0 ? mark.text : "_");
    s.append("]");
    return s;
}

// changeState is the one streamed field left out, so a record marked unchanged can still equal a
// full one. The progressive knockout part is a double compared exactly; a NaN there makes a record
// unequal even to itself.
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

// The head count that the pools and the chip total are built on. With TT 'G' it is the full maxPl
// whatever the registrations: maxPl 9 with 4 registered gives 9, while any other TT gives 4.
std::uint32_t CTournamentInfo::entrantBasis() const {
    return TT == 'G' ? maxPl : numRegistered;
}

// Buy-in times head count, never below the guarantee: buyIn 1000 with 20 registered gives 20000,
// or 50000 if that is guaranteed. Unlike prizePool() it ignores club commission, excluded players
// and extraBuyIn, and for prizeDistribution 'P' it gives 0 rather than the spin amount.
std::int64_t CTournamentInfo::nominalPrizePool() const {
    if (prizeDistribution == 'P')
        return 0;
    const std::int64_t v = satMul(buyIn, entrantBasis());
    return v < guaranteedPrizePool ? guaranteedPrizePool : v;
}

// Counts all maxPl places, not the registrations: 9 places at 500 give 4500. Any other TT, or a
// cleared bnty_useKnockout, gives 0 whatever bnty_knockoutValue holds.
std::int64_t CTournamentInfo::totalKnockoutBounty() const {
    if (!bnty_useKnockout || TT != 'G')
        return 0;
    return satMul(maxPl, bnty_knockoutValue);
}

std::int64_t CTournamentInfo::entryFeeShare() const {
    // Multiplies before dividing, since dividing first would turn every fee below 100 into 0. The
    // division cuts the fraction: 35 percent of 99 is 3465 / 100, which gives 34.
    return satMul(entryFee, entryFeeSharePercent) / 100;
}

// Takes the rest by subtraction instead of from its own percentage, so no unit is lost to the cut:
// a fee of 99 with a share of 34 leaves 65, and the two add up to 99.
std::int64_t CTournamentInfo::entryFeeRest() const {
    return satSub(entryFee, entryFeeShare());
}

// ---- CTournamentInfoEx

CTournamentInfoEx::CTournamentInfoEx(const CTournamentInfo& base)
    : CTournamentInfo(base), secondPrizeMoneyType(base.MT) {}

VZ_RECORD_FIELDS_IO(CTournamentInfoEx, tournamentExFields)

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
    // Derived from two fields that are not printed themselves: both 0 gives 'T', anything else
    // 'C'. appendInt() shows them as 84 and 67.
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

// Compares the extended part alone, including the fields that the text leaves out; the base part
// is up to the caller. A new field in extendedFields() has to be added here too, or records that
// differ only in it count as equal.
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

// The base comparison is called by its class name; a plain == on the two records would call this
// operator again without end.
bool CTournamentInfoEx::operator==(const CTournamentInfoEx& other) const {
    return CTournamentInfo::operator==(other) && extendedEquals(other);
}

// Works in steps: buy-in less commission, times paying players, plus extraBuyIn, raised to the
// guarantee. An example in a club: buyIn 1000 less 100 is 900; 20 registered less 1 kicked, 2 not
// participating and 2 with tickets are 15; 900 * 15 is 13500, and 500 extra makes 14000. A
// guarantee of 20000 lifts that to 20000, one of 13800 changes nothing.
std::int64_t CTournamentInfoEx::prizePool() const {
    // The stored spin amount is final: neither extraBuyIn nor the guarantee is applied to it.
    if (prizeDistribution == 'P')
        return spinTotalPrizeAmount;
    std::int64_t base = buyIn;
    // The commission counts only with a club set, and comes off each buy-in, not off the finished
    // pool. One larger than the buy-in makes base negative, which the clamp below turns into 0.
    if (club != 0)
        base = satSub(base, clubBuyinCommission);
    // Players who do not count for the pool; more of them than entrants leaves no one.
    const std::uint64_t excluded = static_cast<std::uint64_t>(numPlayersKicked) +
                                   numPlayersNotParticipated + numPlayersWithTickets;
    const std::uint32_t basis = entrantBasis();
    // excluded is summed in 64 bits, so three large 32-bit counts cannot wrap. The comparison has
    // to guard the subtraction, which is unsigned: 5 entrants with 7 excluded would otherwise wrap
    // and come out of the cast as -2 paying players.
    const std::int64_t paying = excluded >= basis ? 0 : static_cast<std::int64_t>(basis - excluded);
    std::int64_t pool = satMul(base, paying);
    // With ticketDistribution 'G' the stored shadowCopyPrizePool replaces the computed pool,
    // except while a TT 'G' tournament is not full: 4 of 9 registered keeps the computed pool, 9
    // of 9 takes the stored one. The steps below apply to either.
    if (ticketDistribution == 'G' && !(TT == 'G' && numRegistered < maxPl))
        pool = shadowCopyPrizePool;
    // Comes before extraBuyIn is added, so that a negative pool cannot eat into it.
    if (pool < 0)
        pool = 0;
    pool = satAdd(pool, extraBuyIn);
    // The guarantee is compared last, so extraBuyIn helps to reach it instead of coming on top.
    if (pool < guaranteedPrizePool)
        pool = guaranteedPrizePool;
    return pool;
}

std::int64_t CTournamentInfoEx::distributablePrizePool() const {
    // If either amount is set, the stored virtualPrizePool is the answer and neither prizePool()
    // nor the guarantee is consulted.
    if (virtualPrizePool != 0 || extraBuyIn != 0)
        return virtualPrizePool;
    return prizePool();
}

// Outside prizeDistribution 'P', prizePool() is already raised to the guarantee, so equality
// covers a pool that fell short as well as an exact match; only a strictly larger one counts. For
// 'P' the spin amount is compared, which may be lower.
bool CTournamentInfoEx::exceedsGuarantee() const {
    return prizePool() > guaranteedPrizePool;
}

// Starting stacks only, without rebuys and add-ons. With TT 'G' empty places count too: 1500 chips
// and maxPl 9 give 13500 even when 4 are registered.
std::int64_t CTournamentInfoEx::totalStartingChips() const {
    return satMul(startFunds, entrantBasis());
}

// kind is a character: 'R' for a rebuy, '2' for a double one, 'A' for the add-on. '2' is the digit
// character, so the number 2 lands in default and gives 0. rebuyFeeFor() and rebuyCost() switch on
// the same three, so a new kind has to go into all of them.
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

// Gives only the fee; the cost of the chips comes from rebuyCost(). An unknown kind gives 0, which
// a caller cannot tell from a rebuy without a fee.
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

// Each case passes the package price, the chips wanted and the package size to proportionalCost(),
// the helper that also prices free amounts below. 'R' therefore gives the same as
// rebuyCostForChips(rebuyChipsAmount).
std::int64_t CTournamentInfoEx::rebuyCost(std::int32_t kind) const {
    switch (kind) {
        case 'R':
            return proportionalCost(rebuyChipsCost, static_cast<double>(rebuyChipsAmount),
                                    rebuyChipsAmount);
        case '2':
            // Doubled after the conversion to double, so a large rebuyChipsAmount cannot overflow
            // the integer range.
            return proportionalCost(rebuyChipsCost, 2.0 * static_cast<double>(rebuyChipsAmount),
                                    rebuyChipsAmount);
        case 'A':
            return proportionalCost(addonChipsCost, static_cast<double>(addonChipsAmount),
                                    addonChipsAmount);
        default:
            // An unknown kind asks for 0 chips at the add-on's terms, where the two methods above
            // return a plain 0.
            return proportionalCost(addonChipsCost, 0.0, addonChipsAmount);
    }
}

// Prices any number of chips at the add-on package's terms; with addonChipsAmount it makes the
// same call as rebuyCost('A'). The count travels as a double, which is exact up to 2^53.
std::int64_t CTournamentInfoEx::addonCostForChips(std::int64_t chips) const {
    return proportionalCost(addonChipsCost, static_cast<double>(chips), addonChipsAmount);
}

std::int64_t CTournamentInfoEx::rebuyCostForChips(std::int64_t chips) const {
    return proportionalCost(rebuyChipsCost, static_cast<double>(chips), rebuyChipsAmount);
}

// ---- CInterserverTournamentsCacheTournamentInfoEx

VZ_RECORD_FIELDS_IO(CInterserverTournamentsCacheTournamentInfoEx, tournamentCacheFields)

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::fieldsToString() const {
    CStringUtf8 s = CTournamentInfoEx::fieldsToString();
    if (changeState == kUnchanged)
        return s;
    // These four labels have a space before the equals sign, unlike those of the lower levels,
    // which matters when searching the text.
    s.append(" originalStartDate =").append(originalStartDate);
    s.append(" originalCreatedStamp =").append(originalCreatedStamp);
    s.append(" originalStartedStamp =").append(originalStartedStamp);
    s.append(" originalEndedStamp =").append(originalEndedStamp);
    return s;
}

// A difference on a lower level ends the check before the four texts are compared. changeState
// stays out of the comparison here as well.
bool CInterserverTournamentsCacheTournamentInfoEx::operator==(
    const CInterserverTournamentsCacheTournamentInfoEx& o) const {
    return CTournamentInfoEx::operator==(o) && originalStartDate == o.originalStartDate &&
           originalCreatedStamp == o.originalCreatedStamp &&
           originalStartedStamp == o.originalStartedStamp &&
           originalEndedStamp == o.originalEndedStamp;
}

namespace {

struct CUnregisterRule {
    char state;
    bool mayUnregister;
};

// Every state letter of the record: 'A' announced, 'G' registering, 'S' seating, 'R' running,
// 'C' cancelled, 'D' done. A letter not listed counts as not unregisterable.
constexpr CUnregisterRule kUnregisterRules[] = {
    {'A', false}, {'G', true}, {'S', false}, {'R', false}, {'C', false}, {'D', false},
};

}  // namespace

// Scans the table for the letter; 'G' is the one entry that gives true. Unknown letters, 0 and
// values outside the char range fall through to false, so a new state stays barred from
// unregistering until it gets an entry.
bool mayUnregisterInState(std::int32_t state) {
    for (const CUnregisterRule& rule : kUnregisterRules)
        if (rule.state == state)
            return rule.mayUnregister;
    return false;
}

}  // namespace Zevaz
