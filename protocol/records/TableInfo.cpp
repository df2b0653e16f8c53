#include "protocol/records/TableInfo.h"

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void tableIdFields(R& r, IO& io) {
    io.u32(r.tableId);
}

// The permanent part, after the table id.
template <class R, class IO>
void permanentFields(R& r, IO& io) {
    io.u32(r.tour);
    io.letter(r.GT);
    io.text(r.name);
    io.i64(r.smallBlind);
    io.i64(r.bigBlind);
    io.i64(r.ante);
    io.letter(r.PType);
    io.letter(r.MT);
    io.u8(r.speed);
    io.u8(r.seats);
    io.u32(r.tableFlags);
    io.text(r.tag);
    io.flag(r.requirePlayerTag);
    io.u32(r.templateTableId);
    io.u32(r.numRestraddleAllowed);
    io.u32(r.creatorId);
    io.text(r.rakeTN);
    io.u8(r.decks);
    io.u8(r.ffMaxEntries);
    io.u8(r.ffOccupancy);
    io.u32(r.ffMinPlayers);
    io.flag(r.useGroupActivityFilter);
    io.text(r.style);
    io.flag(r.isClubTable);
    io.flag(r.needClubOwnerConfirm);
    io.u32(r.club);
    io.u32(r.playTimeLimit);
    io.i64(r.minBuyinAmount);
    io.i64(r.maxBuyinAmount);
    io.text(r.mixedGameTypeName);
    io.text(r.cashTableName);
    io.byte(r.ipRestrictionMode);
    io.byte(r.gpsRestrictionMode);
    io.flag(r.useFixedRake);
    io.dbl(r.fixedRakePart);
    io.i64(r.fixedRakeCap);
    io.byte(r.chineseContinuousPlay);
    io.text(r.expectingStopStamp);
    io.flag(r.clubIsAutoResumedByNumPlayers);
    io.u8(r.clubAutoResumedNumPlayers);
    io.byte(r.runItTwiceMode);
    io.letter(r.balancedMode);
    io.varU32(r.rummyCardsOnHand);
    io.varU32(r.rummyNumDeals);
    io.i64(r.rabbitHuntingPrice);
    io.letter(r.rummyPoolType);
}

// The state part, after the table id.
template <class R, class IO>
void stateFields(R& r, IO& io) {
    io.u8(r.plrs);
    for (auto& amount : r.cash)
        io.i64(amount);
    io.flag(r.chDisabled);
    io.flag(r.paused);
    io.flag(r.adminPaused);
    io.u8(r.handsPerHour);
    io.i64(r.avgPot);
    io.u32(r.numAwaitingPlrs);
    io.u32(r.gameServerId);
    io.flag(r.clubDoneAutoResumeByNumPlayers);
    io.flag(r.clubDoneManualResume);
    io.text(r.clubResumeStamp);
    io.i64(r.rummyPrizePool);
}

template <class R, class IO>
void tableGroupActivityFields(R& r, IO& io) {
    io.u32(r.gaFlags);
    io.u32Set(r.gactivities);
}

template <class R, class IO>
void tablePermanentFields(R& r, IO& io) {
    tableIdFields(r, io);
    permanentFields(r, io);
}

template <class R, class IO>
void tableStateFields(R& r, IO& io) {
    tableIdFields(r, io);
    stateFields(r, io);
}

// An unchanged table carries its id and state letter only.
template <class R, class IO>
void tableFields(R& r, IO& io) {
    tableIdFields(r, io);
    io.letter(r.changeState);
    if (r.changeState == CTableInfo::kUnchanged)
        return;
    permanentFields(r, io);
    stateFields(r, io);
    tableGroupActivityFields(r, io);
}

}  // namespace

// ---- CTableInfoBase

VZ_RECORD_FIELDS_IO(CTableInfoBase, tableIdFields)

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
        {table_flags::kPrivate, "P"},         {table_flags::kPermanent, "M"},
        {table_flags::kJackpots, "J"},        {table_flags::kStraddle, "S"},
        {table_flags::kFastFold, "F"},        {table_flags::kAnteOnly, "A"},
        {table_flags::kMarksWildCards, "Rj"},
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

VZ_RECORD_FIELDS_IO(CTableInfoPermanent, tablePermanentFields)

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

VZ_RECORD_FIELDS_IO(CTableInfoState, tableStateFields)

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

VZ_RECORD_FIELDS_IO(CTableInfoGroupActivity, tableGroupActivityFields)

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

VZ_RECORD_FIELDS_IO(CTableInfo, tableFields)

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
