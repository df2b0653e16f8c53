/*
 * Serializes and prints the jackpot, achievement and bounty records. Each record has one field
 * template that fixes its wire order, and a macro line turns it into the stream and size methods.
 * The texts from toString() are separate, hand-written lists, so a new field has to be added both
 * to the template and to the text, and for a knockout also to the comparison.
 */
#include "protocol/records/JackpotRecords.h"

#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

// The entry index is a 32-bit field that travels as one byte, so the wire can tell apart only the
// values 0 to 255.
template <class R, class IO>
void personalJackpotFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.u8(r.playerEntryIdx);
    io.text(r.playerNickOrDisplayName);
    io.i64(r.amount);
    io.letter(r.jackpotType);
    io.letter(r.jackpotPlayerType);
    io.text(r.combination);
}

template <class R, class IO>
void candidateFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.u32(r.tableId);
}

// The command comes first on the wire, ahead of the player and the achievement itself.
template <class R, class IO>
void interserverAchievementFields(R& r, IO& io) {
    io.i32(r.command);
    io.u32(r.playerId);
    io.i32(r.type);
    io.i64(r.value);
    io.text(r.stamp);
    io.u32(r.tableId);
}

// Carries type, value and stamp in the same order as the interserver record, but without command,
// player or table. The bytes of the two records are therefore not interchangeable.
template <class R, class IO>
void playerAchievementFields(R& r, IO& io) {
    io.i32(r.type);
    io.i64(r.value);
    io.text(r.stamp);
}

template <class R, class IO>
void bountyPlayerFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.playerId);
    io.u32(r.tournamentId);
}

// Both entry indexes take one byte each, directly after the player they belong to, while the ids
// around them use the 32-bit form.
template <class R, class IO>
void bountyKnockoutFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.tournamentId);
    io.u32(r.tableId);
    io.u32(r.winnerPlayerId);
    io.u8(r.winnerPlayerEntryIdx);
    io.u32(r.looserPlayerId);
    io.u8(r.looserPlayerEntryIdx);
    io.letter(r.prizeKind);
    io.i64(r.prizeFunds);
    io.letter(r.moneyType);
}

}  // namespace

VZ_RECORD_FIELDS_IO(CPersonalJackpot, personalJackpotFields)

CStringUtf8 CPersonalJackpot::toString() const {
    CDump d("CPersonalJackpot( playerId=");
    d.u32(playerId).lit(", playerEntryIdx=").u32(playerEntryIdx);
    d.lit(", playerNickOrDisplayName=").text(playerNickOrDisplayName).lit(", amount=");
    // The amount is formatted with -1 as the last argument, not with either of the record's
    // letters, so its text does not depend on the jackpot type.
    appendFunds(d.str(), amount, -1);
    d.lit(", jackpotType=").letter(jackpotType);
    d.lit(", jackpotPlayerType=").letter(jackpotPlayerType);
    d.lit(", combination=").text(combination).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CJackpotCandidateInfo, candidateFields)

CStringUtf8 CJackpotCandidateInfo::toString() const {
    CDump d("CJackpotCandidateInfo( playerId=");
    d.u32(playerId).lit(", tableId=").u32(tableId).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CInterserverAchievement, interserverAchievementFields)

CStringUtf8 CInterserverAchievement::toString() const {
    CDump d("CInterserverAchievement( command=");
    d.i32(command).lit(", playerId=").u32(playerId).lit(", type=").i32(type);
    d.lit(", value=").i64(value).lit(", stamp=").text(stamp).lit(", tableId=").u32(tableId);
    d.lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CPlayerAchievement, playerAchievementFields)

CStringUtf8 CPlayerAchievement::toString() const {
    CDump d("CPlayerAchievement( type=");
    d.i32(type).lit(", value=").i64(value).lit(", stamp=").text(stamp).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CBountyPlayerInfo, bountyPlayerFields)

CStringUtf8 CBountyPlayerInfo::toString() const {
    // The id travels and takes part in operator== but is left out of the text, so two records that
    // compare unequal can print the same.
    CDump d("CBountyPlayerInfo( playerId=");
    d.u32(playerId).lit(", tournamentId=").u32(tournamentId).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CBountyKnockoutInfo, bountyKnockoutFields)

bool CBountyKnockoutInfo::operator==(const CBountyKnockoutInfo& o) const {
    // Compares all ten fields exactly, the id included. A field added to the record has to be
    // added here too, or records that differ only in it would count as equal.
    return id == o.id && tournamentId == o.tournamentId && tableId == o.tableId &&
           winnerPlayerId == o.winnerPlayerId && winnerPlayerEntryIdx == o.winnerPlayerEntryIdx &&
           looserPlayerId == o.looserPlayerId && looserPlayerEntryIdx == o.looserPlayerEntryIdx &&
           prizeKind == o.prizeKind && prizeFunds == o.prizeFunds && moneyType == o.moneyType;
}

CStringUtf8 CBountyKnockoutInfo::toString() const {
    CDump d("CBountyKnockoutInfo( tournamentId=");
    d.u32(tournamentId).lit(", tableId=").u32(tableId);
    d.lit(", winnerPlayerId=").u32(winnerPlayerId);
    d.lit(", winnerPlayerEntryIdx=").u32(winnerPlayerEntryIdx);
    d.lit(", looserPlayerId=").u32(looserPlayerId);
    d.lit(", looserPlayerEntryIdx=").u32(looserPlayerEntryIdx);
    // The prize is printed as the raw 64-bit number, not through the funds formatting used for a
    // personal jackpot.
    d.lit(", prizeKind=").letter(prizeKind).lit(", prizeFunds=").i64(prizeFunds);
    d.lit(", moneyType=").letter(moneyType).lit(" )");
    return d.take();
}

}  // namespace Zevaz
