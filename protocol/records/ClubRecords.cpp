#include "protocol/records/ClubRecords.h"

#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// ",name=value" pieces of the request dumps.
void field(CStringUtf8& s, const char* name, std::uint32_t v) {
    s.append(",").append(name).append("=");
    appendUInt(s, v);
}
void field(CStringUtf8& s, const char* name, bool v) {
    s.append(",").append(name).append("=");
    appendFlagNumber(s, v);
}
void field(CStringUtf8& s, const char* name, const CStringUtf8& v) {
    s.append(",").append(name).append("=").append(v);
}
void field(CStringUtf8& s, const char* name, std::int64_t v) {
    s.append(",").append(name).append("=");
    appendI64(s, v);
}

// ", name=value" pieces of the club dump.
void item(CStringUtf8& s, const char* name, std::uint32_t v) {
    s.append(", ").append(name).append("=");
    appendUInt(s, v);
}
void item(CStringUtf8& s, const char* name, std::int64_t v) {
    s.append(", ").append(name).append("=");
    appendI64(s, v);
}
void item(CStringUtf8& s, const char* name, double v) {
    s.append(", ").append(name).append("=");
    appendDouble(s, v);
}
void item(CStringUtf8& s, const char* name, bool v) {
    s.append(", ").append(name).append("=");
    appendFlagNumber(s, v);
}
void item(CStringUtf8& s, const char* name, const CStringUtf8& v) {
    s.append(", ").append(name).append("=").append(v);
}

}  // namespace

// ---- CClubInfo

void CClubInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, name);
    putU32(out, groupActivityId);
    putU32(out, ownerPlayerId);
    putU32(out, clubPlayerId);
    putDouble(out, tableBuyinCommission);
    putDouble(out, tournamentBuyinCommission);
    putDouble(out, transferCommission);
    putFlag(out, archived);
    putU32(out, searchId);
    putU32(out, numberOfClubMembers);
    putU32(out, numberOfClubTables);
    putU32(out, numberOfClubTournaments);
    putU32(out, avatarId);
    putText(out, ownerNick);
    putU32(out, maxTablesPerClub);
    putU32(out, maxTournamentsPerClub);
    putText(out, lastPlayerActivity);
    putByte(out, static_cast<char>(playerRole));
    putU32(out, unionId);
    putFlag(out, levelIsOn);
    putU32(out, level);
    putText(out, levelExpirationDate);
    putI64(out, unionSumToTable);
    putI64(out, unionSumCommission);
    putI64(out, unionSumFromTable);
    putI64(out, unionSumRake);
    putU32(out, unionSumGames);
    putU32(out, unionSumHands);
    putI64(out, unionSumInsurance);
    putI64(out, unionWeekSumToTable);
    putI64(out, unionWeekSumCommission);
    putI64(out, unionWeekSumFromTable);
    putI64(out, unionWeekSumRake);
    putU32(out, unionWeekSumGames);
    putU32(out, unionWeekSumHands);
    putI64(out, unionWeekSumInsurance);
    putI64(out, unionLastWeekSumToTable);
    putI64(out, unionLastWeekSumCommission);
    putI64(out, unionLastWeekSumFromTable);
    putI64(out, unionLastWeekSumRake);
    putU32(out, unionLastWeekSumGames);
    putU32(out, unionLastWeekSumHands);
    putI64(out, unionLastWeekSumInsurance);
    writeBalanceMap(out, balanceList);
    writeBalanceMap(out, unionBalanceList);
    writeBalanceMap(out, playerBalanceList);
}

void CClubInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, name);
    groupActivityId = getU32(in);
    ownerPlayerId = getU32(in);
    clubPlayerId = getU32(in);
    tableBuyinCommission = getDouble(in);
    tournamentBuyinCommission = getDouble(in);
    transferCommission = getDouble(in);
    archived = getFlag(in);
    searchId = getU32(in);
    numberOfClubMembers = getU32(in);
    numberOfClubTables = getU32(in);
    numberOfClubTournaments = getU32(in);
    avatarId = getU32(in);
    getText(in, ownerNick);
    maxTablesPerClub = getU32(in);
    maxTournamentsPerClub = getU32(in);
    getText(in, lastPlayerActivity);
    playerRole = static_cast<std::uint8_t>(getByte(in));
    unionId = getU32(in);
    levelIsOn = getFlag(in);
    level = getU32(in);
    getText(in, levelExpirationDate);
    unionSumToTable = getI64(in);
    unionSumCommission = getI64(in);
    unionSumFromTable = getI64(in);
    unionSumRake = getI64(in);
    unionSumGames = getU32(in);
    unionSumHands = getU32(in);
    unionSumInsurance = getI64(in);
    unionWeekSumToTable = getI64(in);
    unionWeekSumCommission = getI64(in);
    unionWeekSumFromTable = getI64(in);
    unionWeekSumRake = getI64(in);
    unionWeekSumGames = getU32(in);
    unionWeekSumHands = getU32(in);
    unionWeekSumInsurance = getI64(in);
    unionLastWeekSumToTable = getI64(in);
    unionLastWeekSumCommission = getI64(in);
    unionLastWeekSumFromTable = getI64(in);
    unionLastWeekSumRake = getI64(in);
    unionLastWeekSumGames = getU32(in);
    unionLastWeekSumHands = getU32(in);
    unionLastWeekSumInsurance = getI64(in);
    readBalanceMap(in, balanceList);
    readBalanceMap(in, unionBalanceList);
    readBalanceMap(in, playerBalanceList);
}

std::uint32_t CClubInfo::size() const {
    // 4 ids, 3 doubles, archived, 5 counters, 2 limits, role, union id, level flag and number,
    // 6 game and hand counters.
    constexpr std::uint32_t kFixed = 4 * 4 + 3 * 8 + 1 + 5 * 4 + 2 * 4 + 1 + 4 + 1 + 4 + 6 * 4;
    return kFixed + sizeText(name) + sizeText(ownerNick) + sizeText(lastPlayerActivity) +
           sizeText(levelExpirationDate) + sizeI64(unionSumToTable) + sizeI64(unionSumCommission) +
           sizeI64(unionSumFromTable) + sizeI64(unionSumRake) + sizeI64(unionSumInsurance) +
           sizeI64(unionWeekSumToTable) + sizeI64(unionWeekSumCommission) +
           sizeI64(unionWeekSumFromTable) + sizeI64(unionWeekSumRake) +
           sizeI64(unionWeekSumInsurance) + sizeI64(unionLastWeekSumToTable) +
           sizeI64(unionLastWeekSumCommission) + sizeI64(unionLastWeekSumFromTable) +
           sizeI64(unionLastWeekSumRake) + sizeI64(unionLastWeekSumInsurance) +
           balanceMapSize(balanceList) + balanceMapSize(unionBalanceList) +
           balanceMapSize(playerBalanceList);
}

CStringUtf8 CClubInfo::toString() const {
    CStringUtf8 s(512);
    s.append("ClubInfo( id=");
    appendUInt(s, id);
    item(s, "name", name);
    item(s, "groupActivityId", groupActivityId);
    item(s, "ownerPlayerId", ownerPlayerId);
    item(s, "clubPlayerId", clubPlayerId);
    item(s, "tableBuyinCommission", tableBuyinCommission);
    item(s, "tournamentBuyinCommission", tournamentBuyinCommission);
    item(s, "transferCommission", transferCommission);
    item(s, "archived", archived);
    item(s, "searchId", searchId);
    item(s, "numberOfClubMembers", numberOfClubMembers);
    item(s, "numberOfClubTables", numberOfClubTables);
    item(s, "numberOfClubTournaments", numberOfClubTournaments);
    item(s, "avatarId", avatarId);
    item(s, "ownerNick", ownerNick);
    item(s, "maxTablesPerClub", maxTablesPerClub);
    item(s, "maxTournamentsPerClub", maxTournamentsPerClub);
    item(s, "lastPlayerActivity", lastPlayerActivity);
    item(s, "playerRole", static_cast<std::uint32_t>(playerRole));
    item(s, "unionId", unionId);
    item(s, "levelIsOn", levelIsOn);
    item(s, "level", level);
    item(s, "levelExpirationDate", levelExpirationDate);
    item(s, "unionSumToTable", unionSumToTable);
    item(s, "unionSumCommission", unionSumCommission);
    item(s, "unionSumFromTable", unionSumFromTable);
    item(s, "unionSumRake", unionSumRake);
    item(s, "unionSumGames", unionSumGames);
    item(s, "unionSumHands", unionSumHands);
    item(s, "unionSumInsurance", unionSumInsurance);
    item(s, "unionWeekSumToTable", unionWeekSumToTable);
    item(s, "unionWeekSumCommission", unionWeekSumCommission);
    item(s, "unionWeekSumFromTable", unionWeekSumFromTable);
    item(s, "unionWeekSumRake", unionWeekSumRake);
    item(s, "unionWeekSumGames", unionWeekSumGames);
    item(s, "unionWeekSumHands", unionWeekSumHands);
    item(s, "unionWeekSumInsurance", unionWeekSumInsurance);
    item(s, "unionLastWeekSumToTable", unionLastWeekSumToTable);
    item(s, "unionLastWeekSumCommission", unionLastWeekSumCommission);
    item(s, "unionLastWeekSumFromTable", unionLastWeekSumFromTable);
    item(s, "unionLastWeekSumRake", unionLastWeekSumRake);
    item(s, "unionLastWeekSumGames", unionLastWeekSumGames);
    item(s, "unionLastWeekSumHands", unionLastWeekSumHands);
    item(s, "unionLastWeekSumInsurance", unionLastWeekSumInsurance);
    appendBalanceMapText(s, ", balanceListSize=", balanceList);
    appendBalanceMapText(s, ", unionBalanceListSize=", unionBalanceList);
    appendBalanceMapText(s, ", playerBalanceListSize=", playerBalanceList);
    s.append(" )");
    return s;
}

// ---- CClubUnionInfo

void CClubUnionInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, name);
    putU32(out, unionOwnerClubId);
    putI64(out, unionJackpot);
    putByte(out, static_cast<char>(gamePermissionSchema));
    putFlag(out, archived);
    putU32(out, searchId);
    putU32(out, maxClubsPerUnion);
    putDouble(out, tableCreationComissionPart);
    putDouble(out, tournamentCreationComissionPart);
    putU32(out, groupActivityId);
    putByte(out, static_cast<char>(maxRoleForUnionMembers));
}

void CClubUnionInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, name);
    unionOwnerClubId = getU32(in);
    unionJackpot = getI64(in);
    gamePermissionSchema = static_cast<std::uint8_t>(getByte(in));
    archived = getFlag(in);
    searchId = getU32(in);
    maxClubsPerUnion = getU32(in);
    tableCreationComissionPart = getDouble(in);
    tournamentCreationComissionPart = getDouble(in);
    groupActivityId = getU32(in);
    maxRoleForUnionMembers = static_cast<std::uint8_t>(getByte(in));
}

std::uint32_t CClubUnionInfo::size() const {
    return 4 + 4 + 1 + 1 + 4 + 4 + 8 + 8 + 4 + 1 + sizeText(name) + sizeI64(unionJackpot);
}

CStringUtf8 CClubUnionInfo::toString() const {
    CStringUtf8 s(256);
    s.append("ClubUnionInfo( id=");
    appendUInt(s, id);
    item(s, "name", name);
    item(s, "unionOwnerClubId", unionOwnerClubId);
    item(s, "unionJackpot", unionJackpot);
    item(s, "gamePermissionSchema", static_cast<std::uint32_t>(gamePermissionSchema));
    item(s, "archived", archived);
    item(s, "searchId", searchId);
    item(s, "maxClubsPerUnion", maxClubsPerUnion);
    item(s, "tableCreationComissionPart", tableCreationComissionPart);
    item(s, "tournamentCreationComissionPart", tournamentCreationComissionPart);
    item(s, "groupActivityId", groupActivityId);
    item(s, "maxRoleForUnionMembers", static_cast<std::uint32_t>(maxRoleForUnionMembers));
    s.append(" )");
    return s;
}

// ---- CClubMembershipRequestInfo

void CClubMembershipRequestInfo::write(COutStream& out) const {
    putU32(out, id);
    putU32(out, clubId);
    putU32(out, playerId);
    putFlag(out, reviewed);
    putFlag(out, accepted);
    putText(out, requestTimestamp);
    putText(out, decisionTimestamp);
    putText(out, comment);
    putText(out, requestText);
    putText(out, playerNick);
    putU32(out, playerAvatarId);
}

void CClubMembershipRequestInfo::read(CInStream& in) {
    id = getU32(in);
    clubId = getU32(in);
    playerId = getU32(in);
    reviewed = getFlag(in);
    accepted = getFlag(in);
    getText(in, requestTimestamp);
    getText(in, decisionTimestamp);
    getText(in, comment);
    getText(in, requestText);
    getText(in, playerNick);
    playerAvatarId = getU32(in);
}

std::uint32_t CClubMembershipRequestInfo::size() const {
    return 18 + sizeText(requestTimestamp) + sizeText(decisionTimestamp) + sizeText(comment) +
           sizeText(requestText) + sizeText(playerNick);
}

CStringUtf8 CClubMembershipRequestInfo::toString() const {
    CStringUtf8 s(256);
    s.append("ClubMembershipRequestInfo( id=");
    appendUInt(s, id);
    field(s, "clubId", clubId);
    field(s, "playerId", playerId);
    field(s, "reviewed", reviewed);
    field(s, "accepted", accepted);
    field(s, "requestTimestamp", requestTimestamp);
    field(s, "decisionTimestamp", decisionTimestamp);
    field(s, "comment", comment);
    field(s, "requestText", requestText);
    field(s, "playerNick", playerNick);
    field(s, "playerAvatarId", playerAvatarId);
    s.append(" )");
    return s;
}

// ---- CClubTableParticipationRequestInfo

void CClubTableParticipationRequestInfo::write(COutStream& out) const {
    putU32(out, id);
    putU32(out, clubId);
    putU32(out, playerId);
    putFlag(out, reviewed);
    putFlag(out, accepted);
    putText(out, requestTimestamp);
    putText(out, decisionTimestamp);
    putI64(out, buyIn);
    putText(out, playerNick);
    putU32(out, playerAvatarId);
}

void CClubTableParticipationRequestInfo::read(CInStream& in) {
    id = getU32(in);
    clubId = getU32(in);
    playerId = getU32(in);
    reviewed = getFlag(in);
    accepted = getFlag(in);
    getText(in, requestTimestamp);
    getText(in, decisionTimestamp);
    buyIn = getI64(in);
    getText(in, playerNick);
    playerAvatarId = getU32(in);
}

std::uint32_t CClubTableParticipationRequestInfo::size() const {
    return 18 + sizeText(requestTimestamp) + sizeText(decisionTimestamp) + sizeI64(buyIn) +
           sizeText(playerNick);
}

CStringUtf8 CClubTableParticipationRequestInfo::toString() const {
    CStringUtf8 s(256);
    s.append("ClubTableParticipationRequestInfo( id=");
    appendUInt(s, id);
    field(s, "clubId", clubId);
    field(s, "playerId", playerId);
    field(s, "reviewed", reviewed);
    field(s, "accepted", accepted);
    field(s, "requestTimestamp", requestTimestamp);
    field(s, "decisionTimestamp", decisionTimestamp);
    field(s, "buyIn", buyIn);
    field(s, "playerNick", playerNick);
    field(s, "playerAvatarId", playerAvatarId);
    s.append(" )");
    return s;
}

// ---- CClubTournamentRegistrationRequestInfo

void CClubTournamentRegistrationRequestInfo::write(COutStream& out) const {
    putU32(out, id);
    putU32(out, clubId);
    putU32(out, tournamentId);
    putU32(out, playerId);
    putU8(out, playerEntryIdx);
    putFlag(out, reviewed);
    putFlag(out, accepted);
    putText(out, requestTimestamp);
    putText(out, decisionTimestamp);
    putText(out, playerNick);
    putU32(out, playerAvatarId);
}

void CClubTournamentRegistrationRequestInfo::read(CInStream& in) {
    id = getU32(in);
    clubId = getU32(in);
    tournamentId = getU32(in);
    playerId = getU32(in);
    playerEntryIdx = getU8(in);
    reviewed = getFlag(in);
    accepted = getFlag(in);
    getText(in, requestTimestamp);
    getText(in, decisionTimestamp);
    getText(in, playerNick);
    playerAvatarId = getU32(in);
}

std::uint32_t CClubTournamentRegistrationRequestInfo::size() const {
    return 23 + sizeText(requestTimestamp) + sizeText(decisionTimestamp) + sizeText(playerNick);
}

CStringUtf8 CClubTournamentRegistrationRequestInfo::toString() const {
    CStringUtf8 s(256);
    s.append("ClubTournamentRegistrationRequestInfo( id=");
    appendUInt(s, id);
    field(s, "clubId", clubId);
    field(s, "playerId", playerId);
    field(s, "playerEntryIdx", playerEntryIdx);
    field(s, "reviewed", reviewed);
    field(s, "accepted", accepted);
    field(s, "requestTimestamp", requestTimestamp);
    field(s, "decisionTimestamp", decisionTimestamp);
    field(s, "playerNick", playerNick);
    field(s, "playerAvatarId", playerAvatarId);
    s.append(" )");
    return s;
}

// ---- CClubUnionMembershipRequestInfo

void CClubUnionMembershipRequestInfo::write(COutStream& out) const {
    putU32(out, id);
    putU32(out, clubId);
    putU32(out, playerId);
    putFlag(out, reviewed);
    putFlag(out, accepted);
    putText(out, requestTimestamp);
    putText(out, decisionTimestamp);
    putText(out, comment);
    putText(out, requestText);
    putText(out, clubName);
    putU32(out, clubAvatarId);
    putU32(out, clubSearchId);
}

void CClubUnionMembershipRequestInfo::read(CInStream& in) {
    id = getU32(in);
    clubId = getU32(in);
    playerId = getU32(in);
    reviewed = getFlag(in);
    accepted = getFlag(in);
    getText(in, requestTimestamp);
    getText(in, decisionTimestamp);
    getText(in, comment);
    getText(in, requestText);
    getText(in, clubName);
    clubAvatarId = getU32(in);
    clubSearchId = getU32(in);
}

std::uint32_t CClubUnionMembershipRequestInfo::size() const {
    return 22 + sizeText(requestTimestamp) + sizeText(decisionTimestamp) + sizeText(comment) +
           sizeText(requestText) + sizeText(clubName);
}

CStringUtf8 CClubUnionMembershipRequestInfo::toString() const {
    CStringUtf8 s(256);
    s.append("ClubUnionMembershipRequestInfo( id=");
    appendUInt(s, id);
    field(s, "clubId", clubId);
    field(s, "playerId", playerId);
    field(s, "reviewed", reviewed);
    field(s, "accepted", accepted);
    field(s, "requestTimestamp", requestTimestamp);
    field(s, "decisionTimestamp", decisionTimestamp);
    field(s, "comment", comment);
    field(s, "requestText", requestText);
    field(s, "clubName", clubName);
    field(s, "clubAvatarId", clubAvatarId);
    field(s, "clubSearchId", clubSearchId);
    s.append(" )");
    return s;
}

}  // namespace Zevaz
