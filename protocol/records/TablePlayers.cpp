#include "protocol/records/TablePlayers.h"

#include <algorithm>

#include "base/system/DateTime.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CTablePlayerInfo

CTablePlayerInfo::CTablePlayerInfo() : lastPlayerActivity(zeroDateTime()) {}

void CTablePlayerInfo::write(COutStream& out) const {
    putU32(out, playerId);
    putText(out, playerNick);
    putText(out, playerCity);
    putI64(out, cash);
    putU32(out, playerRate);
    putVarU32(out, playerAvatar);
    putVarU32(out, playerLevel);
    putFlag(out, pro);
    putI32(out, proColor);
    putText(out, displayName);
    putText(out, playerCountry);
    putU8(out, entryCnt);
    putU8(out, extraEntryIdx);
    putFlag(out, bounty);
    putI64(out, bntyKnockoutReward);
    putU8(out, playerEntryIdx);
    putLetter(out, entryState);
    putByte(out, static_cast<char>(leavedEntriesMask));
    putU8(out, seatIdx);
    putFlag(out, isSeatReserved);
    putText(out, playerName);
    putText(out, playerFamilyName);
    putText(out, tag2);
    putText(out, lastPlayerActivity);
    putFlag(out, isRabbitHuntingPurchased);
}

void CTablePlayerInfo::read(CInStream& in) {
    playerId = getU32(in);
    getText(in, playerNick);
    getText(in, playerCity);
    cash = getI64(in);
    playerRate = getU32(in);
    playerAvatar = getVarU32(in);
    playerLevel = getVarU32(in);
    pro = getFlag(in);
    proColor = getI32(in);
    getText(in, displayName);
    getText(in, playerCountry);
    entryCnt = getU8(in);
    extraEntryIdx = getU8(in);
    bounty = getFlag(in);
    bntyKnockoutReward = getI64(in);
    playerEntryIdx = getU8(in);
    entryState = getLetter(in);
    leavedEntriesMask = static_cast<std::uint8_t>(getByte(in));
    seatIdx = getU8(in);
    isSeatReserved = getFlag(in);
    getText(in, playerName);
    getText(in, playerFamilyName);
    getText(in, tag2);
    getText(in, lastPlayerActivity);
    isRabbitHuntingPurchased = getFlag(in);
}

std::uint32_t CTablePlayerInfo::size() const {
    // Id, rate, pro flag, colour, two entry bytes, bounty, entry index and state, mask, seat,
    // reserved flag, rabbit-hunting flag.
    return 4 + 4 + 1 + 4 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + sizeText(playerNick) +
           sizeText(playerCity) + sizeI64(cash) + sizeVarU32(playerAvatar) +
           sizeVarU32(playerLevel) + sizeText(displayName) + sizeText(playerCountry) +
           sizeI64(bntyKnockoutReward) + sizeText(playerName) + sizeText(playerFamilyName) +
           sizeText(tag2) + sizeText(lastPlayerActivity);
}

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

void CTablePlayerInfoEx::write(COutStream& out) const {
    CTablePlayerInfo::write(out);
    putFlag(out, chatDisabled);
}

void CTablePlayerInfoEx::read(CInStream& in) {
    CTablePlayerInfo::read(in);
    chatDisabled = getFlag(in);
}

std::uint32_t CTablePlayerInfoEx::size() const {
    return CTablePlayerInfo::size() + 1;
}

CStringUtf8 CTablePlayerInfoEx::fieldsToString() const {
    CStringUtf8 s = CTablePlayerInfo::fieldsToString();
    s.append(", chatDisabled=");
    appendTrueFalse(s, chatDisabled);
    return s;
}

// ---- CClubTablePlayerInfoEx

CClubTablePlayerInfoEx::CClubTablePlayerInfoEx() : clubLastLogin(zeroDateTime()) {}

void CClubTablePlayerInfoEx::write(COutStream& out) const {
    CTablePlayerInfoEx::write(out);
    putByte(out, static_cast<char>(clubPlayerRole));
    putU32(out, clubAgentPlayerId);
    putText(out, clubAgentPlayerNick);
    putFlag(out, clubCanApproveMemberRequests);
    putI64(out, clubSumToTable);
    putI64(out, clubSumCommission);
    putI64(out, clubSumFromTable);
    putI64(out, clubSumRake);
    putText(out, clubLastLogin);
    putU32(out, clubSumGames);
    putU32(out, clubSumHands);
    writeBalanceMap(out, balances);
}

void CClubTablePlayerInfoEx::read(CInStream& in) {
    CTablePlayerInfoEx::read(in);
    clubPlayerRole = static_cast<std::uint8_t>(getByte(in));
    clubAgentPlayerId = getU32(in);
    getText(in, clubAgentPlayerNick);
    clubCanApproveMemberRequests = getFlag(in);
    clubSumToTable = getI64(in);
    clubSumCommission = getI64(in);
    clubSumFromTable = getI64(in);
    clubSumRake = getI64(in);
    getText(in, clubLastLogin);
    clubSumGames = getU32(in);
    clubSumHands = getU32(in);
    readBalanceMap(in, balances);
}

std::uint32_t CClubTablePlayerInfoEx::size() const {
    return CTablePlayerInfoEx::size() + 1 + 4 + sizeText(clubAgentPlayerNick) + 1 +
           sizeI64(clubSumToTable) + sizeI64(clubSumCommission) + sizeI64(clubSumFromTable) +
           sizeI64(clubSumRake) + sizeText(clubLastLogin) + 4 + 4 + balanceMapSize(balances);
}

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

void CServerInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, slot);
    putFlag(out, terminating);
    putFlag(out, isAppServer);
    putU32(out, upTime);
    putText(out, host);
    putU32(out, port);
    putU32(out, static_cast<std::uint32_t>(gameTypes.size()));
    for (std::int32_t letter : gameTypes)
        putLetter(out, letter);
}

void CServerInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, slot);
    terminating = getFlag(in);
    isAppServer = getFlag(in);
    upTime = getU32(in);
    getText(in, host);
    port = getU32(in);
    const std::uint32_t count = getU32(in);
    checkCount(in, count, 1);
    gameTypes.clear();
    gameTypes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        gameTypes.push_back(getLetter(in));
}

std::uint32_t CServerInfo::size() const {
    return 4 + 1 + 1 + 4 + 4 + 4 + sizeText(slot) + sizeText(host) +
           static_cast<std::uint32_t>(gameTypes.size());
}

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
