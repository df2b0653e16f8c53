/*
 * Carries club history over the wire and prints it: tables and tournaments as seen by a player and
 * by an owner, and money transactions of clubs and unions. Field-list templates set the wire order
 * and drive write, read and size. The owner's table record is the exception: it also holds a list
 * of players, so it uses its template for the leading fields and handles the list by hand. The
 * dumps are written out separately and do not always follow the wire order.
 */
#include "protocol/records/HistoryClub.h"

#include <limits>

#include "config/converters/EnumConverters.h"
#include "protocol/records/ConverterText.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// Stamps travel as text and the amounts with a length that depends on their value. The three
// letter codes take one byte each.
template <class R, class IO>
void playerTableFields(R& r, IO& io) {
    io.u32(r.tableId);
    io.text(r.tableName);
    io.u32(r.clubId);
    io.text(r.clubName);
    io.letter(r.gameType);
    io.i64(r.lowBet);
    io.i64(r.highBet);
    io.text(r.startedStamp);
    io.text(r.endedStamp);
    io.i64(r.toTable);
    io.i64(r.commission);
    io.i64(r.fromTable);
    io.letter(r.potType);
    io.letter(r.moneyType);
    io.i64(r.sumRake);
}

// Here potType follows gameType directly, whereas the table list above sends it near the end. The
// lists look alike but are separate wire formats.
template <class R, class IO>
void playerTournamentFields(R& r, IO& io) {
    io.u32(r.tournamentId);
    io.text(r.tournamentName);
    io.u32(r.clubId);
    io.text(r.clubName);
    io.letter(r.gameType);
    io.letter(r.potType);
    io.text(r.startedStamp);
    io.text(r.endedStamp);
    io.i64(r.buyin);
    io.i64(r.prize);
    io.letter(r.moneyType);
    // Signed and a fixed 4 bytes, unlike the unsigned ids.
    io.i32(r.place);
    io.letter(r.tournamentType);
}

// Three 4-byte numbers make 12 bytes; the five amounts and four texts vary in length. Adding or
// dropping a field here also changes the least size of a player, so kMinOwnerPlayerSize must be
// adjusted with it.
template <class R, class IO>
void ownerPlayerFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.text(r.playerNick);
    io.i64(r.toTable);
    io.i64(r.commission);
    io.i64(r.fromTable);
    io.text(r.startedStamp);
    io.text(r.endedStamp);
    io.u32(r.avatarId);
    io.text(r.displayName);
    io.i64(r.sumRake);
    io.u32(r.sumHands);
    io.i64(r.sumIns);
}

// Lists only what comes before the players. The count and the players follow sumInsurance on the
// wire, so a field appended here moves the start of the list.
template <class R, class IO>
void ownerTableFields(R& r, IO& io) {
    io.u32(r.tableId);
    io.text(r.tableName);
    io.u32(r.clubId);
    io.text(r.clubName);
    io.letter(r.gameType);
    io.i64(r.lowBet);
    io.i64(r.highBet);
    io.i64(r.sumToTable);
    io.i64(r.sumCommission);
    io.text(r.resumeStamp);
    io.u32(r.playTimeLimit);
    io.letter(r.potType);
    io.letter(r.moneyType);
    io.text(r.endedStamp);
    io.i64(r.sumRake);
    io.i64(r.sumInsurance);
}

// Unlike the player's view of a tournament, this holds totals over buy-ins and commission and only
// an end stamp.
template <class R, class IO>
void ownerTournamentFields(R& r, IO& io) {
    io.u32(r.tournamentId);
    io.text(r.tournamentName);
    io.u32(r.clubId);
    io.text(r.clubName);
    io.letter(r.gameType);
    io.letter(r.potType);
    io.i64(r.sumBuyIns);
    io.i64(r.sumCommission);
    io.letter(r.moneyType);
    io.text(r.endedStamp);
    io.letter(r.tourType);
}

// Three parties follow the transaction data, from, to and init, each as id, nick, avatar id and
// display name. Keep the four together in that order: the parties carry no tag, and only position
// tells them apart.
template <class R, class IO>
void clubFinancialFields(R& r, IO& io) {
    io.text(r.transactionStamp);
    io.i64(r.amount);
    io.i64(r.commission);
    io.letter(r.moneyType);
    io.letter(r.transactionType);
    // A full signed 4-byte number, while transactionType just before it is a one-byte letter code.
    io.i32(r.transactionSubtype);
    io.u32(r.fromPlayerId);
    io.text(r.fromPlayerNick);
    io.u32(r.fromPlayerAvatarId);
    io.text(r.fromPlayerDisplayName);
    io.u32(r.toPlayerId);
    io.text(r.toPlayerNick);
    io.u32(r.toPlayerAvatarId);
    io.text(r.toPlayerDisplayName);
    io.u32(r.initPlayerId);
    io.text(r.initPlayerNick);
    io.u32(r.initPlayerAvatarId);
    io.text(r.initPlayerDisplayName);
}

// Has no commission and no paying player, and the receiver is a club given by id and name. Only
// the initiating player is sent with the same four fields as in the club list.
template <class R, class IO>
void unionFinancialFields(R& r, IO& io) {
    io.text(r.transactionStamp);
    io.i64(r.amount);
    io.letter(r.moneyType);
    io.letter(r.transactionType);
    io.i32(r.transactionSubtype);
    io.u32(r.toClubId);
    io.text(r.toClubName);
    io.u32(r.initPlayerId);
    io.text(r.initPlayerNick);
    io.u32(r.initPlayerAvatarId);
    io.text(r.initPlayerDisplayName);
}

// Lets the converter text be used inside a chain of CDump calls, which has no method of its own
// for transaction types.
CDump& appendTransactionType(CDump& d, std::int32_t letter) {
    appendConverterKey(d.str(), moneyTransactionTypeConverter(), letter);
    return d;
}

}  // namespace

// ---- CClubPlayerHistoryInfoForTable

VZ_RECORD_FIELDS_IO(CClubPlayerHistoryInfoForTable, playerTableFields)

CStringUtf8 CClubPlayerHistoryInfoForTable::toString() const {
    // Follows the wire order, yet is written by hand because CFieldDumper has no rendering for
    // game and pot types and would show those letters as numbers.
    CDump d("CClubPlayerHistoryInfoForTable( tableId=");
    d.u32(tableId).lit(", tableName=").text(tableName).lit(", clubId=").u32(clubId);
    d.lit(", clubName=").text(clubName).lit(", gameType=").gameType(gameType);
    d.lit(", lowBet=").i64(lowBet).lit(", highBet=").i64(highBet);
    d.lit(", startedStamp=").text(startedStamp).lit(", endedStamp=").text(endedStamp);
    d.lit(", toTable=").i64(toTable).lit(", commission=").i64(commission);
    d.lit(", fromTable=").i64(fromTable).lit(", potType=").potType(potType);
    d.lit(", moneyType=").moneyType(moneyType).lit(", sumRake=").i64(sumRake).lit(")");
    return d.take();
}

// ---- CClubPlayerHistoryInfoForTournament

VZ_RECORD_FIELDS_IO(CClubPlayerHistoryInfoForTournament, playerTournamentFields)

CStringUtf8 CClubPlayerHistoryInfoForTournament::toString() const {
    CDump d("CClubPlayerHistoryInfoForTournament( tournamentId=");
    d.u32(tournamentId).lit(", tournamentName=").text(tournamentName);
    d.lit(", clubId=").u32(clubId).lit(", clubName=").text(clubName);
    d.lit(", gameType=").gameType(gameType).lit(", potType=").potType(potType);
    d.lit(", startedStamp=").text(startedStamp).lit(", endedStamp=").text(endedStamp);
    d.lit(", buyin=").i64(buyin).lit(", prize=").i64(prize);
    d.lit(", moneyType=").moneyType(moneyType).lit(", place=").i32(place);
    // Shown as the number of its letter code, so 'A' would print as 65; the owner's tournament
    // record prints its tourType through a converter instead.
    d.lit(", tournamentType=").i32(tournamentType).lit(")");
    return d.take();
}

// ---- CClubOwnerHistoryPlayerInfoForTable

VZ_RECORD_FIELDS_IO(CClubOwnerHistoryPlayerInfoForTable, ownerPlayerFields)

CStringUtf8 CClubOwnerHistoryPlayerInfoForTable::toString() const {
    CDump d("CClubPlayerHandHistoryPlayerInfo(playerId=");
    d.u32(playerId).lit(", playerNick=").text(playerNick).lit(", toTable=").i64(toTable);
    d.lit(", commission=").i64(commission).lit(", fromTable=").i64(fromTable);
    d.lit(", startedStamp=").text(startedStamp).lit(", endedStamp=").text(endedStamp);
    d.lit(", avatarId=").u32(avatarId).lit(", displayName=").text(displayName);
    d.lit(", sumRake=").i64(sumRake).lit(", sumHands=").u32(sumHands);
    d.lit(", sumIns=").i64(sumIns).lit(")");
    return d.take();
}

// ---- CClubOwnerHistoryInfoForTable

namespace {
// The fixed fields of a player: the least bytes one takes.
constexpr std::uint32_t kMinOwnerPlayerSize = 25;
}  // namespace

// Byte order: the leading fields, a 4-byte count, then the players one after another. The count is
// written even when there are no players, since read expects it.
void CClubOwnerHistoryInfoForTable::write(COutStream& out) const {
    CFieldWriter io{out};
    ownerTableFields(*this, io);
    putU32(out, static_cast<std::uint32_t>(players.size()));
    for (const auto& player : players)
        player.write(out);
}

// The leading fields go straight into this record, while the players are collected in a separate
// list that replaces the old one only after the last player has been read.
void CClubOwnerHistoryInfoForTable::read(CInStream& in) {
    CFieldReader io{in};
    ownerTableFields(*this, io);
    // The count travels signed; one that is not positive brings no players.
    const std::int32_t count = getI32(in);
    std::vector<CClubOwnerHistoryPlayerInfoForTable> list;
    // A count of 0, or 0xFFFFFFFF read as -1, skips this block and leaves the list empty, without
    // raising an error.
    if (count > 0) {
        // Tests the count against the bytes left before the list is sized: 4 players need at least
        // 100 bytes. Without it, a large count would allocate memory for players that never
        // arrive.
        checkCount(in, static_cast<std::uint32_t>(count), kMinOwnerPlayerSize);
        list.resize(static_cast<std::size_t>(count));
        for (auto& player : list)
            player.read(in);
    }
    // Also runs when no players came, so a reused record drops its earlier ones. The old players
    // are destroyed with the local list on return.
    players.swap(list);
}

std::uint32_t CClubOwnerHistoryInfoForTable::size() const {
    CFieldSizer io;
    ownerTableFields(*this, io);
    // The 4 is the player count, which the field list does not include. It must match the width
    // used in write and read.
    std::uint32_t total = io.total + 4;
    for (const auto& player : players)
        total += player.size();
    return total;
}

CStringUtf8 CClubOwnerHistoryInfoForTable::toString() const {
    CDump d("CClubOwnerHistoryInfoForTable( tableId=");
    d.u32(tableId).lit(", tableName=").text(tableName).lit(", clubId=").u32(clubId);
    d.lit(", clubName=").text(clubName).lit(", gameType=").gameType(gameType);
    d.lit(", lowBet=").i64(lowBet).lit(", highBet=").i64(highBet);
    d.lit(", sumToTable=").i64(sumToTable).lit(", sumCommission=").i64(sumCommission);
    d.lit(", resumeStamp=").text(resumeStamp).lit(", playTimeLimit=").u32(playTimeLimit);
    // The number of players, not a size in bytes.
    d.lit(", playersInfoSize=").u32(static_cast<std::uint32_t>(players.size()));
    d.lit(", potType=").potType(potType).lit(", moneyType=").moneyType(moneyType);
    d.lit(", endedStamp=").text(endedStamp).lit(", sumRake=").i64(sumRake);
    d.lit(", sumInsurance=").i64(sumInsurance);
    // With players, each gets a line of its own after the table fields, as "[0] (...)"; the
    // closing bracket then stands on the last line. Without them, the dump stays on one line.
    if (!players.empty()) {
        d.lit("\n");
        for (std::size_t i = 0; i < players.size(); ++i) {
            d.lit("[").u32(static_cast<std::uint32_t>(i)).lit("] (");
            d.text(players[i].toString()).lit(")\n");
        }
    }
    d.lit(" )");
    return d.take();
}

// ---- CClubOwnerHistoryInfoForTournament

VZ_RECORD_FIELDS_IO(CClubOwnerHistoryInfoForTournament, ownerTournamentFields)

CStringUtf8 CClubOwnerHistoryInfoForTournament::toString() const {
    CDump d("CClubOwnerHistoryInfoForTournament( tournamentId=");
    d.u32(tournamentId).lit(", tournamentName=").text(tournamentName);
    d.lit(", clubId=").u32(clubId).lit(", clubName=").text(clubName);
    d.lit(", gameType=").gameType(gameType).lit(", potType=").potType(potType);
    d.lit(", moneyType=").moneyType(moneyType).lit(", tourType=");
    // Appends to the dump's own string, because CDump has no method for tournament types. The
    // label has to be added just before.
    appendConverterKey(d.str(), tournamentTypeConverter(), tourType);
    d.lit(", sumBuyIns=").i64(sumBuyIns).lit(", sumCommission=").i64(sumCommission);
    d.lit(", endedStamp=").text(endedStamp).lit(")");
    return d.take();
}

// ---- CClubFinancialHistoryInfo

VZ_RECORD_FIELDS_IO(CClubFinancialHistoryInfo, clubFinancialFields)

CStringUtf8 CClubFinancialHistoryInfo::toString() const {
    CDump d("CClubFinancialHistoryInfo( transactionStamp=");
    d.text(transactionStamp).lit(", amount=").i64(amount).lit(", commission=").i64(commission);
    d.lit(", moneyType=").moneyType(moneyType).lit(", transactionType=");
    // The helper returns the same dump, so the next label follows on in the chain. The subtype is
    // printed as a plain number, with no converter.
    appendTransactionType(d, transactionType).lit(", transactionSubtype=");
    d.i32(transactionSubtype);
    d.lit(", fromPlayerId=").u32(fromPlayerId).lit(", fromPlayerNick=").text(fromPlayerNick);
    d.lit(", fromPlayerAvatarId=").u32(fromPlayerAvatarId);
    d.lit(", fromPlayerDisplayName=").text(fromPlayerDisplayName);
    d.lit(", toPlayerId=").u32(toPlayerId).lit(", toPlayerNick=").text(toPlayerNick);
    d.lit(", toPlayerAvatarId=").u32(toPlayerAvatarId);
    d.lit(", toPlayerDisplayName=").text(toPlayerDisplayName);
    d.lit(", initPlayerId=").u32(initPlayerId).lit(", initPlayerNick=").text(initPlayerNick);
    d.lit(", initPlayerAvatarId=").u32(initPlayerAvatarId);
    d.lit(", initPlayerDisplayName=").text(initPlayerDisplayName);
    return d.take();
}

// ---- CClubUnionFinancialHistoryInfo

VZ_RECORD_FIELDS_IO(CClubUnionFinancialHistoryInfo, unionFinancialFields)

CStringUtf8 CClubUnionFinancialHistoryInfo::toString() const {
    // Mirrors the club version, with the receiving club in place of the two player groups, and
    // follows the field list's order.
    CDump d("CClubUnionFinancialHistoryInfo( transactionStamp=");
    d.text(transactionStamp).lit(", amount=").i64(amount);
    d.lit(", moneyType=").moneyType(moneyType).lit(", transactionType=");
    appendTransactionType(d, transactionType).lit(", transactionSubtype=");
    d.i32(transactionSubtype);
    d.lit(", toClubId=").u32(toClubId).lit(", toClubName=").text(toClubName);
    d.lit(", initPlayerId=").u32(initPlayerId).lit(", initPlayerNick=").text(initPlayerNick);
    d.lit(", initPlayerAvatarId=").u32(initPlayerAvatarId);
    d.lit(", initPlayerDisplayName=").text(initPlayerDisplayName);
    return d.take();
}

}  // namespace Zevaz
