#include "protocol/records/ClubRecords.h"

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void clubFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.name);
    io.u32(r.groupActivityId);
    io.u32(r.ownerPlayerId);
    io.u32(r.clubPlayerId);
    io.dbl(r.tableBuyinCommission);
    io.dbl(r.tournamentBuyinCommission);
    io.dbl(r.transferCommission);
    io.flag(r.archived);
    io.u32(r.searchId);
    io.u32(r.numberOfClubMembers);
    io.u32(r.numberOfClubTables);
    io.u32(r.numberOfClubTournaments);
    io.u32(r.avatarId);
    io.text(r.ownerNick);
    io.u32(r.maxTablesPerClub);
    io.u32(r.maxTournamentsPerClub);
    io.text(r.lastPlayerActivity);
    io.u8(r.playerRole);
    io.u32(r.unionId);
    io.flag(r.levelIsOn);
    io.u32(r.level);
    io.text(r.levelExpirationDate);
    io.i64(r.unionSumToTable);
    io.i64(r.unionSumCommission);
    io.i64(r.unionSumFromTable);
    io.i64(r.unionSumRake);
    io.u32(r.unionSumGames);
    io.u32(r.unionSumHands);
    io.i64(r.unionSumInsurance);
    io.i64(r.unionWeekSumToTable);
    io.i64(r.unionWeekSumCommission);
    io.i64(r.unionWeekSumFromTable);
    io.i64(r.unionWeekSumRake);
    io.u32(r.unionWeekSumGames);
    io.u32(r.unionWeekSumHands);
    io.i64(r.unionWeekSumInsurance);
    io.i64(r.unionLastWeekSumToTable);
    io.i64(r.unionLastWeekSumCommission);
    io.i64(r.unionLastWeekSumFromTable);
    io.i64(r.unionLastWeekSumRake);
    io.u32(r.unionLastWeekSumGames);
    io.u32(r.unionLastWeekSumHands);
    io.i64(r.unionLastWeekSumInsurance);
    io.balances(r.balanceList);
    io.balances(r.unionBalanceList);
    io.balances(r.playerBalanceList);
}

template <class R, class IO>
void clubUnionFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.name);
    io.u32(r.unionOwnerClubId);
    io.i64(r.unionJackpot);
    io.u8(r.gamePermissionSchema);
    io.flag(r.archived);
    io.u32(r.searchId);
    io.u32(r.maxClubsPerUnion);
    io.dbl(r.tableCreationComissionPart);
    io.dbl(r.tournamentCreationComissionPart);
    io.u32(r.groupActivityId);
    io.u8(r.maxRoleForUnionMembers);
}

template <class R, class IO>
void membershipRequestFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.clubId);
    io.u32(r.playerId);
    io.flag(r.reviewed);
    io.flag(r.accepted);
    io.text(r.requestTimestamp);
    io.text(r.decisionTimestamp);
    io.text(r.comment);
    io.text(r.requestText);
    io.text(r.playerNick);
    io.u32(r.playerAvatarId);
}

template <class R, class IO>
void tableParticipationRequestFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.clubId);
    io.u32(r.playerId);
    io.flag(r.reviewed);
    io.flag(r.accepted);
    io.text(r.requestTimestamp);
    io.text(r.decisionTimestamp);
    io.i64(r.buyIn);
    io.text(r.playerNick);
    io.u32(r.playerAvatarId);
}

template <class R, class IO>
void tournamentRegistrationRequestFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.clubId);
    io.u32(r.tournamentId);
    io.u32(r.playerId);
    io.u8(r.playerEntryIdx);
    io.flag(r.reviewed);
    io.flag(r.accepted);
    io.text(r.requestTimestamp);
    io.text(r.decisionTimestamp);
    io.text(r.playerNick);
    io.u32(r.playerAvatarId);
}

template <class R, class IO>
void unionMembershipRequestFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.clubId);
    io.u32(r.playerId);
    io.flag(r.reviewed);
    io.flag(r.accepted);
    io.text(r.requestTimestamp);
    io.text(r.decisionTimestamp);
    io.text(r.comment);
    io.text(r.requestText);
    io.text(r.clubName);
    io.u32(r.clubAvatarId);
    io.u32(r.clubSearchId);
}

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

VZ_RECORD_FIELDS_IO(CClubInfo, clubFields)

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

VZ_RECORD_FIELDS_IO(CClubUnionInfo, clubUnionFields)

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

VZ_RECORD_FIELDS_IO(CClubMembershipRequestInfo, membershipRequestFields)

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

VZ_RECORD_FIELDS_IO(CClubTableParticipationRequestInfo, tableParticipationRequestFields)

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

VZ_RECORD_FIELDS_IO(CClubTournamentRegistrationRequestInfo, tournamentRegistrationRequestFields)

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

VZ_RECORD_FIELDS_IO(CClubUnionMembershipRequestInfo, unionMembershipRequestFields)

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
