#include "protocol/records/TablePlayers.h"

#include <algorithm>

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void tablePlayerFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.text(r.playerNick);
    io.text(r.playerCity);
    io.i64(r.cash);
    io.u32(r.playerRate);
    io.varU32(r.playerAvatar);
    io.varU32(r.playerLevel);
    io.flag(r.pro);
    io.i32(r.proColor);
    io.text(r.displayName);
    io.text(r.playerCountry);
    io.u8(r.entryCnt);
    io.u8(r.extraEntryIdx);
    io.flag(r.bounty);
    io.i64(r.bntyKnockoutReward);
    io.u8(r.playerEntryIdx);
    io.letter(r.entryState);
    io.u8(r.leavedEntriesMask);
    io.u8(r.seatIdx);
    io.flag(r.isSeatReserved);
    io.text(r.playerName);
    io.text(r.playerFamilyName);
    io.text(r.tag2);
    io.text(r.lastPlayerActivity);
    io.flag(r.isRabbitHuntingPurchased);
}

template <class R, class IO>
void tablePlayerExFields(R& r, IO& io) {
    tablePlayerFields(r, io);
    io.flag(r.chatDisabled);
}

template <class R, class IO>
void clubTablePlayerFields(R& r, IO& io) {
    tablePlayerExFields(r, io);
    io.u8(r.clubPlayerRole);
    io.u32(r.clubAgentPlayerId);
    io.text(r.clubAgentPlayerNick);
    io.flag(r.clubCanApproveMemberRequests);
    io.i64(r.clubSumToTable);
    io.i64(r.clubSumCommission);
    io.i64(r.clubSumFromTable);
    io.i64(r.clubSumRake);
    io.text(r.clubLastLogin);
    io.u32(r.clubSumGames);
    io.u32(r.clubSumHands);
    io.balances(r.balances);
}

template <class R, class IO>
void serverFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.slot);
    io.flag(r.terminating);
    io.flag(r.isAppServer);
    io.u32(r.upTime);
    io.text(r.host);
    io.u32(r.port);
    io.letters(r.gameTypes);
}

}  // namespace

// ---- CTablePlayerInfo

CTablePlayerInfo::CTablePlayerInfo() : lastPlayerActivity(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CTablePlayerInfo, tablePlayerFields)

CStringUtf8 CTablePlayerInfo::toString() const {
    CStringUtf8 s(256);
    s.append(classLabel()).append(fieldsToString()).append(" )");
    return s;
}

CStringUtf8 CTablePlayerInfo::fieldsToString() const {
    CStringUtf8 s(256);
    s.append("playerId=");
    appendUInt(s, playerId);
    s.append(", playerNick=").append(playerNick);
    s.append(", playerCity=").append(playerCity);
    s.append(", cash=");
    appendI64(s, cash);
    s.append(", playerRate=");
    appendUInt(s, playerRate);
    s.append(", playerAvatar=");
    appendUInt(s, playerAvatar);
    s.append(", playerLevel=");
    appendUInt(s, playerLevel);
    s.append(", pro=");
    appendTrueFalse(s, pro);
    s.append(", proColor=");
    appendInt(s, proColor);
    s.append(", displayName=").append(displayName);
    s.append(", playerCountry=").append(playerCountry);
    s.append(", bounty=");
    appendTrueFalse(s, bounty);
    s.append(", bntyKnockoutReward=");
    appendI64(s, bntyKnockoutReward);
    s.append(", playerEntryIdx=");
    appendUInt(s, playerEntryIdx);
    s.append(", entryState=");
    appendInt(s, entryState);
    s.append(", leavedEntriesMask=");
    appendUInt(s, leavedEntriesMask);
    s.append(", entryCnt=");
    appendUInt(s, entryCnt);
    s.append(", extraEntryIdx=");
    appendUInt(s, extraEntryIdx);
    s.append(", seatIdx=");
    appendUInt(s, seatIdx);
    s.append(", isSeatReserved=");
    appendTrueFalse(s, isSeatReserved);
    s.append(", playerName=").append(playerName);
    s.append(", playerFamilyName=").append(playerFamilyName);
    s.append(", tag2=").append(tag2);
    s.append(", lastPlayerActivity=").append(lastPlayerActivity);
    s.append(", is-rabbit-hunting-purchased=");
    appendFlagNumber(s, isRabbitHuntingPurchased);
    return s;
}

// ---- CTablePlayerInfoEx

VZ_RECORD_FIELDS_IO(CTablePlayerInfoEx, tablePlayerExFields)

CStringUtf8 CTablePlayerInfoEx::fieldsToString() const {
    CStringUtf8 s = CTablePlayerInfo::fieldsToString();
    s.append(", chatDisabled=");
    appendTrueFalse(s, chatDisabled);
    return s;
}

// ---- CClubTablePlayerInfoEx

CClubTablePlayerInfoEx::CClubTablePlayerInfoEx() : clubLastLogin(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CClubTablePlayerInfoEx, clubTablePlayerFields)

CStringUtf8 CClubTablePlayerInfoEx::fieldsToString() const {
    CStringUtf8 s = CTablePlayerInfoEx::fieldsToString();
    s.append(", clubPlayerRole=");
    appendUInt(s, clubPlayerRole);
    s.append(", clubAgentPlayerId=");
    appendUInt(s, clubAgentPlayerId);
    s.append(", clubAgentPlayerNick=").append(clubAgentPlayerNick);
    s.append(", clubCanApproveMemberRequests=");
    appendTrueFalse(s, clubCanApproveMemberRequests);
    s.append(", clubSumToTable=");
    appendI64(s, clubSumToTable);
    s.append(", clubSumCommission=");
    appendI64(s, clubSumCommission);
    s.append(", clubSumFromTable=");
    appendI64(s, clubSumFromTable);
    s.append(", clubSumRake=");
    appendI64(s, clubSumRake);
    s.append(", clubLastLogin=").append(clubLastLogin);
    s.append(", clubSumGames=");
    appendUInt(s, clubSumGames);
    s.append(", clubSumHands=");
    appendUInt(s, clubSumHands);
    appendBalanceMapText(s, ", balanceListSize=", balances);
    return s;
}

// ---- CServerInfo

VZ_RECORD_FIELDS_IO(CServerInfo, serverFields)

CStringUtf8 CServerInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CServerInfo( id=");
    appendUInt(s, id);
    s.append(", slot=").append(slot);
    s.append(", terminating=").append(terminating ? "yes" : "no");
    s.append(", upTime=");
    appendUInt(s, upTime);
    s.append(", isAppServer=").append(isAppServer ? "yes" : "no");
    s.append(", host=").append(host);
    s.append(", port=");
    appendUInt(s, port);
    s.append(", gameTypes=");
    for (std::size_t i = 0; i < gameTypes.size(); ++i) {
        if (i != 0)
            s.append(",");
        appendGameType(s, gameTypes[i]);
    }
    s.append(" )");
    return s;
}

bool CServerInfo::hasGameType(std::int32_t letter) const {
    return std::find(gameTypes.begin(), gameTypes.end(), letter) != gameTypes.end();
}

}  // namespace Zevaz
