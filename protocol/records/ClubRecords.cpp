/*
 * Lists the fields of the club, union and request records, one template per record, and lets the
 * macros below build write, read, size and toString from them. Because one list serves every
 * direction, sender and receiver order cannot drift apart within this code, but any inserted,
 * removed or moved line changes the wire format. Three of the four request lists begin with a
 * common head and add their own fields after it.
 */
#include "protocol/records/ClubRecords.h"

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// The fields run in one fixed sequence with no conditions: union fields are carried even for a
// club whose unionId is 0, and the level and its expiration date even when levelIsOn is false.
template <class R, class IO>
void clubFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.text(r.name, "name");
    io.u32(r.groupActivityId, "groupActivityId");
    io.u32(r.ownerPlayerId, "ownerPlayerId");
    io.u32(r.clubPlayerId, "clubPlayerId");
    io.dbl(r.tableBuyinCommission, "tableBuyinCommission");
    io.dbl(r.tournamentBuyinCommission, "tournamentBuyinCommission");
    io.dbl(r.transferCommission, "transferCommission");
    io.flag(r.archived, "archived");
    io.u32(r.searchId, "searchId");
    io.u32(r.numberOfClubMembers, "numberOfClubMembers");
    io.u32(r.numberOfClubTables, "numberOfClubTables");
    io.u32(r.numberOfClubTournaments, "numberOfClubTournaments");
    io.u32(r.avatarId, "avatarId");
    io.text(r.ownerNick, "ownerNick");
    io.u32(r.maxTablesPerClub, "maxTablesPerClub");
    io.u32(r.maxTournamentsPerClub, "maxTournamentsPerClub");
    io.text(r.lastPlayerActivity, "lastPlayerActivity");
    io.u8(r.playerRole, "playerRole");
    io.u32(r.unionId, "unionId");
    io.flag(r.levelIsOn, "levelIsOn");
    io.u32(r.level, "level");
    io.text(r.levelExpirationDate, "levelExpirationDate");
    // Three blocks of seven sums follow, overall, this week and last week, each in the same order:
    // to table, commission, from table, rake, games, hands, insurance. Games and hands are 32-bit
    // counts between 64-bit amounts. Neighbouring fields often share a type, so swapping two of
    // them would still compile and read without an error, but would put values in the wrong
    // members.
    io.i64(r.unionSumToTable, "unionSumToTable");
    io.i64(r.unionSumCommission, "unionSumCommission");
    io.i64(r.unionSumFromTable, "unionSumFromTable");
    io.i64(r.unionSumRake, "unionSumRake");
    io.u32(r.unionSumGames, "unionSumGames");
    io.u32(r.unionSumHands, "unionSumHands");
    io.i64(r.unionSumInsurance, "unionSumInsurance");
    io.i64(r.unionWeekSumToTable, "unionWeekSumToTable");
    io.i64(r.unionWeekSumCommission, "unionWeekSumCommission");
    io.i64(r.unionWeekSumFromTable, "unionWeekSumFromTable");
    io.i64(r.unionWeekSumRake, "unionWeekSumRake");
    io.u32(r.unionWeekSumGames, "unionWeekSumGames");
    io.u32(r.unionWeekSumHands, "unionWeekSumHands");
    io.i64(r.unionWeekSumInsurance, "unionWeekSumInsurance");
    io.i64(r.unionLastWeekSumToTable, "unionLastWeekSumToTable");
    io.i64(r.unionLastWeekSumCommission, "unionLastWeekSumCommission");
    io.i64(r.unionLastWeekSumFromTable, "unionLastWeekSumFromTable");
    io.i64(r.unionLastWeekSumRake, "unionLastWeekSumRake");
    io.u32(r.unionLastWeekSumGames, "unionLastWeekSumGames");
    io.u32(r.unionLastWeekSumHands, "unionLastWeekSumHands");
    io.i64(r.unionLastWeekSumInsurance, "unionLastWeekSumInsurance");
    // The three maps close the record in the order club, union, player. They have the same type,
    // so only this order tells them apart on the wire.
    io.balances(r.balanceList, "balanceListSize");
    io.balances(r.unionBalanceList, "unionBalanceListSize");
    io.balances(r.playerBalanceList, "playerBalanceListSize");
}

// The two commission parts are doubles, as are the club's commissions, whereas the jackpot is a
// whole 64-bit amount.
template <class R, class IO>
void clubUnionFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.text(r.name, "name");
    io.u32(r.unionOwnerClubId, "unionOwnerClubId");
    io.i64(r.unionJackpot, "unionJackpot");
    io.u8(r.gamePermissionSchema, "gamePermissionSchema");
    io.flag(r.archived, "archived");
    io.u32(r.searchId, "searchId");
    io.u32(r.maxClubsPerUnion, "maxClubsPerUnion");
    io.dbl(r.tableCreationComissionPart, "tableCreationComissionPart");
    io.dbl(r.tournamentCreationComissionPart, "tournamentCreationComissionPart");
    io.u32(r.groupActivityId, "groupActivityId");
    io.u8(r.maxRoleForUnionMembers, "maxRoleForUnionMembers");
}

// The head shared by the membership, table participation and union membership requests.
template <class R, class IO>
void requestHeadFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.u32(r.clubId, "clubId");
    io.u32(r.playerId, "playerId");
    io.flag(r.reviewed, "reviewed");
    io.flag(r.accepted, "accepted");
    io.text(r.requestTimestamp, "requestTimestamp");
    io.text(r.decisionTimestamp, "decisionTimestamp");
}

// The head must be handled first, since its seven fields lead the record on the wire. The nick and
// avatar id describe the player whose id is in the head.
template <class R, class IO>
void membershipRequestFields(R& r, IO& io) {
    requestHeadFields(r, io);
    io.text(r.comment, "comment");
    io.text(r.requestText, "requestText");
    io.text(r.playerNick, "playerNick");
    io.u32(r.playerAvatarId, "playerAvatarId");
}

template <class R, class IO>
void tableParticipationRequestFields(R& r, IO& io) {
    requestHeadFields(r, io);
    // Stands between the head and the player's nick, and is handled as a plain number because the
    // record has no money type to format it with.
    io.i64(r.buyIn, "buyIn");
    io.text(r.playerNick, "playerNick");
    io.u32(r.playerAvatarId, "playerAvatarId");
}

// Cannot use the common head: tournamentId comes between clubId and playerId, and playerEntryIdx
// between playerId and reviewed. A field added to the common head therefore does not reach this
// record by itself.
template <class R, class IO>
void tournamentRegistrationRequestFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.u32(r.clubId, "clubId");
    io.u32(r.tournamentId);  // not part of the dump
    io.u32(r.playerId, "playerId");
    // One byte on the wire although the member is 32 bits wide, so the values that can be carried
    // are 0 to 255.
    io.u8(r.playerEntryIdx, "playerEntryIdx");
    io.flag(r.reviewed, "reviewed");
    io.flag(r.accepted, "accepted");
    io.text(r.requestTimestamp, "requestTimestamp");
    io.text(r.decisionTimestamp, "decisionTimestamp");
    io.text(r.playerNick, "playerNick");
    io.u32(r.playerAvatarId, "playerAvatarId");
}

// Matches the membership request up to requestText, then carries the club's name, avatar id and
// search id in place of the player's nick and avatar id.
template <class R, class IO>
void unionMembershipRequestFields(R& r, IO& io) {
    requestHeadFields(r, io);
    io.text(r.comment, "comment");
    io.text(r.requestText, "requestText");
    io.text(r.clubName, "clubName");
    io.u32(r.clubAvatarId, "clubAvatarId");
    io.u32(r.clubSearchId, "clubSearchId");
}

}  // namespace

// ---- CClubInfo

VZ_RECORD_FIELDS_IO(CClubInfo, clubFields)

VZ_RECORD_FIELDS_DUMP(CClubInfo, clubFields, "ClubInfo( ", ", ", " )")

// ---- CClubUnionInfo

VZ_RECORD_FIELDS_IO(CClubUnionInfo, clubUnionFields)

VZ_RECORD_FIELDS_DUMP(CClubUnionInfo, clubUnionFields, "ClubUnionInfo( ", ", ", " )")

// ---- CClubMembershipRequestInfo

VZ_RECORD_FIELDS_IO(CClubMembershipRequestInfo, membershipRequestFields)

VZ_RECORD_FIELDS_DUMP(CClubMembershipRequestInfo, membershipRequestFields,
                      "ClubMembershipRequestInfo( ", ",", " )")

// ---- CClubTableParticipationRequestInfo

VZ_RECORD_FIELDS_IO(CClubTableParticipationRequestInfo, tableParticipationRequestFields)

VZ_RECORD_FIELDS_DUMP(CClubTableParticipationRequestInfo, tableParticipationRequestFields,
                      "ClubTableParticipationRequestInfo( ", ",", " )")

// ---- CClubTournamentRegistrationRequestInfo

VZ_RECORD_FIELDS_IO(CClubTournamentRegistrationRequestInfo, tournamentRegistrationRequestFields)

VZ_RECORD_FIELDS_DUMP(CClubTournamentRegistrationRequestInfo, tournamentRegistrationRequestFields,
                      "ClubTournamentRegistrationRequestInfo( ", ",", " )")

// ---- CClubUnionMembershipRequestInfo

VZ_RECORD_FIELDS_IO(CClubUnionMembershipRequestInfo, unionMembershipRequestFields)

VZ_RECORD_FIELDS_DUMP(CClubUnionMembershipRequestInfo, unionMembershipRequestFields,
                      "ClubUnionMembershipRequestInfo( ", ",", " )")

}  // namespace Zevaz
