#include "protocol/records/TableInfo.h"

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CTableInfoBase

void CTableInfoBase::write(COutStream& out) const {
    putU32(out, tableId);
}
void CTableInfoBase::read(CInStream& in) {
    tableId = getU32(in);
}
std::uint32_t CTableInfoBase::size() const {
    return 4;
}
CStringUtf8 CTableInfoBase::toString() const {
    CStringUtf8 s(256);
    appendIdLabel(s);
    return s;
}
void CTableInfoBase::appendIdLabel(CStringUtf8& s) const {
    s.append("Table[");
    appendUInt(s, tableId);
    s.append("]");
}

// ---- CTableInfoPermanent

CTableInfoPermanent::CTableInfoPermanent() : expectingStopStamp(zeroDateTime()) {}

void CTableInfoPermanent::writePermanent(COutStream& out) const {
    putU32(out, tour);
    putLetter(out, GT);
    putText(out, name);
    putI64(out, smallBlind);
    putI64(out, bigBlind);
    putI64(out, ante);
    putLetter(out, PType);
    putLetter(out, MT);
    putU8(out, speed);
    putU8(out, seats);
    putU32(out, tableFlags);
    putText(out, tag);
    putFlag(out, requirePlayerTag);
    putU32(out, templateTableId);
    putU32(out, numRestraddleAllowed);
    putU32(out, creatorId);
    putText(out, rakeTN);
    putU8(out, decks);
    putU8(out, ffMaxEntries);
    putU8(out, ffOccupancy);
    putU32(out, ffMinPlayers);
    putFlag(out, useGroupActivityFilter);
    putText(out, style);
    putFlag(out, isClubTable);
    putFlag(out, needClubOwnerConfirm);
    putU32(out, club);
    putU32(out, playTimeLimit);
    putI64(out, minBuyinAmount);
    putI64(out, maxBuyinAmount);
    putText(out, mixedGameTypeName);
    putText(out, cashTableName);
    putByte(out, ipRestrictionMode);
    putByte(out, gpsRestrictionMode);
    putFlag(out, useFixedRake);
    putDouble(out, fixedRakePart);
    putI64(out, fixedRakeCap);
    putByte(out, chineseContinuousPlay);
    putText(out, expectingStopStamp);
    putFlag(out, clubIsAutoResumedByNumPlayers);
    putU8(out, clubAutoResumedNumPlayers);
    putByte(out, runItTwiceMode);
    putLetter(out, balancedMode);
    putVarU32(out, rummyCardsOnHand);
    putVarU32(out, rummyNumDeals);
    putI64(out, rabbitHuntingPrice);
    putLetter(out, rummyPoolType);
}

void CTableInfoPermanent::readPermanent(CInStream& in) {
    tour = getU32(in);
    GT = getLetter(in);
    getText(in, name);
    smallBlind = getI64(in);
    bigBlind = getI64(in);
    ante = getI64(in);
    PType = getLetter(in);
    MT = getLetter(in);
    speed = getU8(in);
    seats = getU8(in);
    tableFlags = getU32(in);
    getText(in, tag);
    requirePlayerTag = getFlag(in);
    templateTableId = getU32(in);
    numRestraddleAllowed = getU32(in);
    creatorId = getU32(in);
    getText(in, rakeTN);
    decks = getU8(in);
    ffMaxEntries = getU8(in);
    ffOccupancy = getU8(in);
    ffMinPlayers = getU32(in);
    useGroupActivityFilter = getFlag(in);
    getText(in, style);
    isClubTable = getFlag(in);
    needClubOwnerConfirm = getFlag(in);
    club = getU32(in);
    playTimeLimit = getU32(in);
    minBuyinAmount = getI64(in);
    maxBuyinAmount = getI64(in);
    getText(in, mixedGameTypeName);
    getText(in, cashTableName);
    ipRestrictionMode = getByte(in);
    gpsRestrictionMode = getByte(in);
    useFixedRake = getFlag(in);
    fixedRakePart = getDouble(in);
    fixedRakeCap = getI64(in);
    chineseContinuousPlay = getByte(in);
    getText(in, expectingStopStamp);
    clubIsAutoResumedByNumPlayers = getFlag(in);
    clubAutoResumedNumPlayers = getU8(in);
    runItTwiceMode = getByte(in);
    balancedMode = getLetter(in);
    rummyCardsOnHand = getVarU32(in);
    rummyNumDeals = getVarU32(in);
    rabbitHuntingPrice = getI64(in);
    rummyPoolType = getLetter(in);
}

std::uint32_t CTableInfoPermanent::permanentSize() const {
    // The fixed-width fields take 61 bytes.
    return 61 + sizeText(name) + sizeI64(smallBlind) + sizeI64(bigBlind) + sizeI64(ante) +
           sizeText(tag) + sizeText(rakeTN) + sizeText(style) + sizeI64(minBuyinAmount) +
           sizeI64(maxBuyinAmount) + sizeText(mixedGameTypeName) + sizeText(cashTableName) +
           sizeI64(fixedRakeCap) + sizeText(expectingStopStamp) + sizeVarU32(rummyCardsOnHand) +
           sizeVarU32(rummyNumDeals) + sizeI64(rabbitHuntingPrice);
}

void CTableInfoPermanent::appendPermanentText(CStringUtf8& s) const {
    s.append(", tour=");
    appendUInt(s, tour);
    s.append(", name=").append(name);
    s.append(", GT=");
    appendGameType(s, GT);
    s.append(", PType=");
    appendPotType(s, PType);
    s.append(", MT=");
    appendMoneyType(s, MT);
    s.append(", blinds=");
    appendFunds(s, smallBlind, MT);
    s.append("/");
    appendFunds(s, bigBlind, MT);
    s.append(", speed=");
    appendGameSpeed(s, static_cast<std::int32_t>(speed));
    s.append(", seats=");
    appendUInt(s, seats);
    s.append(" ante=");
    appendI64(s, ante);
    s.append(" decks=");
    appendUInt(s, decks);
    s.append(" tag=").append(tag);
    s.append(" requirePlayerTag=");
    appendFlagNumber(s, requirePlayerTag);
    s.append(" templateTableId=");
    appendUInt(s, templateTableId);
    s.append(" numRestraddleAllowed=");
    appendUInt(s, numRestraddleAllowed);
    s.append(" creatorId=");
    appendUInt(s, creatorId);
    s.append(" rakeTN=").append(rakeTN);
    s.append(" ffMaxEntries=");
    appendUInt(s, ffMaxEntries);
    s.append(" ffOccupancy=");
    appendUInt(s, ffOccupancy);
    s.append(" ffMinPlayers=");
    appendUInt(s, ffMinPlayers);
    s.append(" useGroupActivityFilter=");
    appendFlagNumber(s, useGroupActivityFilter);
    s.append(" style=").append(style);
    s.append(" isClubTable=");
    appendFlagNumber(s, isClubTable);
    s.append(" needClubOwnerConfirm=");
    appendFlagNumber(s, needClubOwnerConfirm);
    s.append(" club=");
    appendUInt(s, club);
    s.append(" playTimeLimit=");
    appendUInt(s, playTimeLimit);
    s.append(" minBuyinAmount=");
    appendI64(s, minBuyinAmount);
    s.append(" maxBuyinAmount=");
    appendI64(s, maxBuyinAmount);
    s.append(" mixedGameTypeName=").append(mixedGameTypeName);
    s.append(" cashTableName=").append(cashTableName);
    s.append(" ipRestrictionMode=");
    appendLetter(s, ipRestrictionMode);
    s.append(" gpsRestrictionMode=");
    appendLetter(s, gpsRestrictionMode);
    s.append(" chineseContinuousPlay=");
    appendLetter(s, chineseContinuousPlay);
    s.append(" useFixedRake=");
    appendFlagNumber(s, useFixedRake);
    s.append(" fixedRakePart=");
    appendDouble(s, fixedRakePart);
    s.append(" fixedRakeCap=");
    appendI64(s, fixedRakeCap);
    s.append(" expectingStopStamp=").append(expectingStopStamp);
    s.append(" clubIsAutoResumedByNumPlayers=");
    appendFlagNumber(s, clubIsAutoResumedByNumPlayers);
    s.append(" clubAutoResumedNumPlayers=");
    appendInt(s, static_cast<std::int32_t>(clubAutoResumedNumPlayers));
    s.append(" runItTwiceMode=");
    appendLetter(s, runItTwiceMode);
    s.append(" balancedMode=");
    appendLetter(s, balancedMode);
    s.append(" rummyCardsOnHand=");
    appendUInt(s, rummyCardsOnHand);
    s.append(" rummyNumDeals=");
    appendUInt(s, rummyNumDeals);
    s.append(" rummyPoolType=");
    appendInt(s, rummyPoolType);
    s.append(" rabbitHuntingPrice=");
    appendI64(s, rabbitHuntingPrice);
    // Flag letters, each "_" when its bits are clear.
    struct CMark {
        std::uint32_t mask;
        const char* letter;
    };
    static const CMark kMarks[] = {
        {1u << 0, "P"}, {1u << 1, "M"},  {kJumpMask, "J"}, {1u << 5, "S"},
        {1u << 8, "F"}, {1u << 13, "A"}, {1u << 18, "Rj"},
    };
    s.append(" [");
    for (const CMark& mark : kMarks)
        s.append((tableFlags & mark.mask) != 0 ? mark.letter : "_");
    s.append("]");
}

bool CTableInfoPermanent::permanentEquals(const CTableInfoPermanent& o) const {
    return tableId == o.tableId && tour == o.tour && GT == o.GT && name == o.name &&
           smallBlind == o.smallBlind && bigBlind == o.bigBlind && ante == o.ante &&
           PType == o.PType && MT == o.MT && speed == o.speed && seats == o.seats &&
           tableFlags == o.tableFlags && tag == o.tag && requirePlayerTag == o.requirePlayerTag &&
           templateTableId == o.templateTableId && numRestraddleAllowed == o.numRestraddleAllowed &&
           creatorId == o.creatorId && rakeTN == o.rakeTN && decks == o.decks &&
           ffMaxEntries == o.ffMaxEntries && ffOccupancy == o.ffOccupancy &&
           ffMinPlayers == o.ffMinPlayers && useGroupActivityFilter == o.useGroupActivityFilter &&
           style == o.style && isClubTable == o.isClubTable &&
           needClubOwnerConfirm == o.needClubOwnerConfirm && club == o.club &&
           playTimeLimit == o.playTimeLimit && minBuyinAmount == o.minBuyinAmount &&
           maxBuyinAmount == o.maxBuyinAmount && mixedGameTypeName == o.mixedGameTypeName &&
           cashTableName == o.cashTableName && ipRestrictionMode == o.ipRestrictionMode &&
           gpsRestrictionMode == o.gpsRestrictionMode && useFixedRake == o.useFixedRake &&
           fixedRakePart == o.fixedRakePart && fixedRakeCap == o.fixedRakeCap &&
           chineseContinuousPlay == o.chineseContinuousPlay &&
           expectingStopStamp == o.expectingStopStamp &&
           clubIsAutoResumedByNumPlayers == o.clubIsAutoResumedByNumPlayers &&
           clubAutoResumedNumPlayers == o.clubAutoResumedNumPlayers &&
           runItTwiceMode == o.runItTwiceMode && balancedMode == o.balancedMode &&
           rummyCardsOnHand == o.rummyCardsOnHand && rummyNumDeals == o.rummyNumDeals &&
           rabbitHuntingPrice == o.rabbitHuntingPrice && rummyPoolType == o.rummyPoolType;
}

void CTableInfoPermanent::write(COutStream& out) const {
    putU32(out, tableId);
    writePermanent(out);
}
void CTableInfoPermanent::read(CInStream& in) {
    tableId = getU32(in);
    readPermanent(in);
}
std::uint32_t CTableInfoPermanent::size() const {
    return 4 + permanentSize();
}
CStringUtf8 CTableInfoPermanent::toString() const {
    CStringUtf8 s(256);
    appendIdLabel(s);
    appendPermanentText(s);
    return s;
}
bool CTableInfoPermanent::operator==(const CTableInfoPermanent& other) const {
    return permanentEquals(other);
}

// ---- CTableInfoState

CTableInfoState::CTableInfoState() : clubResumeStamp(zeroDateTime()) {}

void CTableInfoState::writeState(COutStream& out) const {
    putU8(out, plrs);
    for (std::int64_t amount : cash)
        putI64(out, amount);
    putFlag(out, chDisabled);
    putFlag(out, paused);
    putFlag(out, adminPaused);
    putU8(out, handsPerHour);
    putI64(out, avgPot);
    putU32(out, numAwaitingPlrs);
    putU32(out, gameServerId);
    putFlag(out, clubDoneAutoResumeByNumPlayers);
    putFlag(out, clubDoneManualResume);
    putText(out, clubResumeStamp);
    putI64(out, rummyPrizePool);
}

void CTableInfoState::readState(CInStream& in) {
    plrs = getU8(in);
    for (std::int64_t& amount : cash)
        amount = getI64(in);
    chDisabled = getFlag(in);
    paused = getFlag(in);
    adminPaused = getFlag(in);
    handsPerHour = getU8(in);
    avgPot = getI64(in);
    numAwaitingPlrs = getU32(in);
    gameServerId = getU32(in);
    clubDoneAutoResumeByNumPlayers = getFlag(in);
    clubDoneManualResume = getFlag(in);
    getText(in, clubResumeStamp);
    rummyPrizePool = getI64(in);
}

std::uint32_t CTableInfoState::stateSize() const {
    // plrs, three flags, H/hr, two ids, two flags.
    return 1 + 3 + 1 + 8 + 2 + sizeI64(cash[0]) + sizeI64(cash[1]) + sizeI64(cash[2]) +
           sizeI64(avgPot) + sizeText(clubResumeStamp) + sizeI64(rummyPrizePool);
}

void CTableInfoState::appendStateText(CStringUtf8& s) const {
    s.append(", plrs=");
    appendUInt(s, plrs);
    s.append(", cash=");
    appendFunds(s, cash[0], -1);
    s.append("-");
    appendFunds(s, cash[1], -1);
    s.append("-");
    appendFunds(s, cash[2], -1);
    s.append(", chDisabled=");
    appendTrueFalse(s, chDisabled);
    s.append(", paused=");
    appendTrueFalse(s, paused);
    s.append(", adminPaused=");
    appendTrueFalse(s, adminPaused);
    s.append(", H/hr=");
    appendUInt(s, handsPerHour);
    s.append(", avgPot=");
    appendFunds(s, avgPot, -1);
    s.append(", numAwaitingPlrs=");
    appendUInt(s, numAwaitingPlrs);
    s.append(", gameServerId=");
    appendUInt(s, gameServerId);
    s.append(", clubDoneAutoResumeByNumPlayers=");
    appendFlagNumber(s, clubDoneAutoResumeByNumPlayers);
    s.append(", clubDoneManualResume=");
    appendFlagNumber(s, clubDoneManualResume);
    s.append(", clubResumeStamp=").append(clubResumeStamp);
    s.append(", rummyPrizePool=");
    appendI64(s, rummyPrizePool);
}

bool CTableInfoState::stateEquals(const CTableInfoState& o) const {
    return tableId == o.tableId && plrs == o.plrs && cash[0] == o.cash[0] && cash[1] == o.cash[1] &&
           cash[2] == o.cash[2] && chDisabled == o.chDisabled && paused == o.paused &&
           adminPaused == o.adminPaused && handsPerHour == o.handsPerHour && avgPot == o.avgPot &&
           numAwaitingPlrs == o.numAwaitingPlrs && gameServerId == o.gameServerId &&
           clubDoneAutoResumeByNumPlayers == o.clubDoneAutoResumeByNumPlayers &&
           clubDoneManualResume == o.clubDoneManualResume && clubResumeStamp == o.clubResumeStamp &&
           rummyPrizePool == o.rummyPrizePool;
}

void CTableInfoState::write(COutStream& out) const {
    putU32(out, tableId);
    writeState(out);
}
void CTableInfoState::read(CInStream& in) {
    tableId = getU32(in);
    readState(in);
}
std::uint32_t CTableInfoState::size() const {
    return 4 + stateSize();
}
CStringUtf8 CTableInfoState::toString() const {
    CStringUtf8 s(256);
    appendIdLabel(s);
    appendStateText(s);
    return s;
}
bool CTableInfoState::operator==(const CTableInfoState& other) const {
    return stateEquals(other);
}

// ---- CTableInfoGroupActivity

void CTableInfoGroupActivity::write(COutStream& out) const {
    putU32(out, gaFlags);
    putU32(out, static_cast<std::uint32_t>(gactivities.size()));
    for (std::uint32_t id : gactivities)
        putU32(out, id);
}

void CTableInfoGroupActivity::read(CInStream& in) {
    gaFlags = getU32(in);
    const std::uint32_t count = getU32(in);
    checkCount(in, count, 4);
    gactivities.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        gactivities.insert(getU32(in));
}

std::uint32_t CTableInfoGroupActivity::size() const {
    return 8 + 4 * static_cast<std::uint32_t>(gactivities.size());
}

CStringUtf8 CTableInfoGroupActivity::toString() const {
    CStringUtf8 s(256);
    appendGroupText(s);
    return s;
}

void CTableInfoGroupActivity::appendGroupText(CStringUtf8& s) const {
    s.append(", gaFlags=");
    appendUInt(s, gaFlags);
    s.append(", gactivities=");
    appendUInt(s, static_cast<std::uint32_t>(gactivities.size()));
    if (gactivities.empty())
        return;
    s.append("\n");
    std::uint32_t index = 0;
    for (std::uint32_t id : gactivities) {
        s.append("[");
        appendUInt(s, index++);
        s.append("] (");
        appendUInt(s, id);
        s.append(")\n");
    }
}

void CTableInfoGroupActivity::setGroupActivity(std::uint32_t value) {
    if (value > 32)
        throw kel::base::ELogicError("Wrong group activity value");
    gaFlags |= 1u << (value % 32);
}

// ---- CTableInfo

void CTableInfo::write(COutStream& out) const {
    putU32(out, tableId);
    putLetter(out, changeState);
    if (changeState == kUnchanged)
        return;
    writePermanent(out);
    writeState(out);
    CTableInfoGroupActivity::write(out);
}

void CTableInfo::read(CInStream& in) {
    tableId = getU32(in);
    changeState = getLetter(in);
    if (changeState == kUnchanged)
        return;
    readPermanent(in);
    readState(in);
    CTableInfoGroupActivity::read(in);
}

std::uint32_t CTableInfo::size() const {
    if (changeState == kUnchanged)
        return 5;
    return 5 + permanentSize() + stateSize() + CTableInfoGroupActivity::size();
}

CStringUtf8 CTableInfo::toString() const {
    CStringUtf8 s(256);
    appendIdLabel(s);
    if (changeState == kUnchanged) {
        s.append(" [UNCHANGED]");
        return s;
    }
    appendPermanentText(s);
    appendStateText(s);
    appendGroupText(s);
    return s;
}

bool CTableInfo::operator==(const CTableInfo& other) const {
    return permanentEquals(other) && stateEquals(other) &&
           CTableInfoGroupActivity::operator==(other);
}

void CTableInfo::clearClubState() {
    isClubTable = false;
    needClubOwnerConfirm = false;
    club = 0;
    playTimeLimit = 0;
    clubIsAutoResumedByNumPlayers = false;
    clubAutoResumedNumPlayers = 0;
    clubDoneAutoResumeByNumPlayers = false;
    clubDoneManualResume = false;
    clubResumeStamp = zeroDateTime();
}

void CTableInfo::applyMixedGameType() {
    if (mixedGameTypeName.isEmpty())
        return;
    GT = '#';
    PType = 'F';
}

CStringUtf8 joinUnsignedSet(const std::set<std::uint32_t>& ids, const CStringUtf8& separator) {
    CStringUtf8 s(ids.size() * 6 + 1);
    bool first = true;
    for (std::uint32_t id : ids) {
        if (!first)
            s.append(separator);
        first = false;
        appendUInt(s, id);
    }
    return s;
}

}  // namespace Zevaz
