#include "protocol/records/PlayerInTournament.h"

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void playerInTournamentFields(R& r, IO& io) {
    io.u32(r.entryKey);
    io.u32(r.id, "id");
    io.u32(r.tournamentId, "tournamentId");
    io.u8(r.plEntryIdx, "plEntryIdx");
    io.u8(r.entryCnt, "entryCnt");
    io.letter(r.changeState);
    if (r.changeState == CPlayerInTournamentInfo::kUnchanged)
        return;
    io.text(r.nick, "nick");
    io.text(r.city, "city");
    io.varU32(r.level, "level");
    io.letter(r.outLevel, "outLevel");
    io.funds(r.cash, -1, "cash");
    io.i16(r.place, "place");
    io.i16(r.placeTo, "placeTo");
    io.flag(r.participated, "participated");
    io.u32(r.playerRate, "playerRate");
    io.u32(r.tableId, "tableId");
    io.i64(r.mainPrizeAmount, "mainPrizeAmount");
    io.i64(r.secondPrizeAmount, "secondPrizeAmount");
    io.i64(r.extraBuyIn, "extraBuyIn");
    io.i64(r.rebuyFee, "rebuyFee");
    io.i64(r.addonFee, "addonFee");
    io.u32(r.numberRebuy, "numberRebuy");
    io.u32(r.numberAddon, "numberAddon");
    io.i16(r.expectedPlace, "expectedPlace");
    io.i16(r.expectedPlaceTo, "expectedPlaceTo");
    io.flag(r.withTicket, "withTicket");
    io.trueFalse(r.pro, "pro");
    io.i32(r.proColor, "proColor");
    io.u32(r.satelliteId, "satelliteId");
    io.text(r.displayName, "displayName");
    io.text(r.playerCountry, "playerCountry");
    io.text(r.playerName, "playerName");
    io.text(r.playerFamilyName, "playerFamilyName");
    io.text(r.tag2, "tag2");
    io.u32(r.tableIdAtLeavingTournament, "tableIdAtLeavingTournament");
    io.flag(r.wonTicket, "wonTicket");
    io.varU32(r.avatar, "avatar");
    io.byte(r.gender, "gender");
    io.u32(r.entryFeeTransactionId, "entryFeeTransactionId");
    io.u32(r.secondEntryFeeTransactionId, "secondEntryFeeTransactionId");
    io.flag(r.wonGrantTicket, "wonGrantTicket");
    io.flag(r.bounty, "bounty");
    io.flag(r.tournamentKnockout, "tournament-knockout");
    io.i64(r.bntyKnockoutReward, "bntyKnockoutReward");
    io.i64(r.bntyPrize, "bntyPrize");
    io.flag(r.isRabbitHuntingPurchased, "is-rabbit-hunting-purchased");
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
    CDump d("CPlayerInTournamentInfo( ");
    if (changeState == kUnchanged) {
        d.lit("id=").u32(id).lit(", plEntryIdx=").u32(plEntryIdx).lit(" [UNCHANGED] )");
        return d.take();
    }
    CFieldDumper io{d, ", "};
    playerInTournamentFields(*this, io);
    d.lit(" )");
    return d.take();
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
