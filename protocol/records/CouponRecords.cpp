/*
 * Streams and prints a group of small tournament, coupon and club records. For each record one
 * template names the fields once, and the VZ_RECORD_FIELDS_IO line supplies write, read and size
 * from it, so the three agree on order and width. The order of the io calls is therefore the
 * stream layout, and changing it breaks any peer that still uses the old order. The text dumps are
 * separate: each one chains CDump calls by hand, so a new field has to be added there as well.
 */
#include "protocol/records/CouponRecords.h"

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "protocol/records/ConverterText.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void prizeSchemeFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.name);
}

// The coupon type is a 32-bit member but goes through io.letter rather than io.i32, because it
// holds a letter code such as its default 'S'.
template <class R, class IO>
void couponFields(R& r, IO& io) {
    io.u32(r.id);
    io.i64(r.value);
    io.letter(r.type);
    io.text(r.expDate);
    io.u32(r.plId);
    io.flag(r.used);
}

// Ids and the entry index take different calls although all are 32-bit members: the ids use u32,
// the index u8. Changing one call alters write, read and size together.
template <class R, class IO>
void returnFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.u8(r.plEntryIdx);
    io.i64(r.buyIn);
    io.i64(r.entryFee);
    io.u32(r.entryFeeTransactionId);
    io.u32(r.secondEntryFeeTransactionId);
    io.i64(r.bnty_knockoutValue);
    io.i64(r.extraBuyIn);
    io.i64(r.rebuyFee);
    io.i64(r.addonFee);
}

template <class R, class IO>
void seatedDownFields(R& r, IO& io) {
    io.u32(r.tableId);
    io.u32(r.playerId);
    io.u8(r.playerEntryIdx);
}

template <class R, class IO>
void groupActivityFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.tournamentId);
    io.u32(r.groupActivityId);
    io.flag(r.archived);
}

template <class R, class IO>
void groupAssignmentFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.u32(r.objectId);
    io.flag(r.canObserve);
    io.flag(r.canPlay);
}

template <class R, class IO>
void inviteFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.clubId);
    io.u32(r.playerId);
    io.flag(r.reviewed);
    io.flag(r.accepted);
    io.text(r.comment);
    io.text(r.inviteTimestamp);
    io.text(r.decisionTimestamp);
}

template <class R, class IO>
void clubFeatureFields(R& r, IO& io) {
    io.u32(r.clb);
    io.letter(r.FT);
    io.flag(r.on);
    io.text(r.exp);
    io.u32(r.expc);
    io.u32(r.lvl);
    io.u32(r.lcmmgr);
    io.u32(r.lcmmbr);
    io.flag(r.latcu);
    io.flag(r.latju);
}

}  // namespace

VZ_RECORD_FIELDS_IO(CTournamentPrizeScheme, prizeSchemeFields)

CStringUtf8 CTournamentPrizeScheme::toString() const {
    CDump d("CTournamentPrizeScheme( id=");
    d.u32(id).lit(" name=").text(name).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CCouponInfo, couponFields)

CStringUtf8 CCouponInfo::toString() const {
    // fieldsToString is virtual, so a subclass that overrides it changes the text between the
    // parentheses, while the CCouponInfo label stays.
    CDump d("CCouponInfo( ");
    d.text(fieldsToString()).lit(" )");
    return d.take();
}

// Returns the bare fields without label or parentheses. With id 7 and value 500 the text starts
// "id=7 value=500 type=".
CStringUtf8 CCouponInfo::fieldsToString() const {
    CDump d("id=");
    d.u32(id).lit(" value=").i64(value).lit(" type=").letter(type);
    d.lit(" expDate=").text(expDate).lit(" plId=").u32(plId).lit(" used=").number(used);
    return d.take();
}

VZ_RECORD_FIELDS_IO(CBuyInAndEntryFeeReturn, returnFields)

CStringUtf8 CBuyInAndEntryFeeReturn::toString() const {
    CDump d("CBuyInAndEntryFeeReturn( playerId=");
    d.u32(playerId).lit(" plEntryIdx=").u32(plEntryIdx).lit(" buyIn=").i64(buyIn);
    d.lit(" entryFee=").i64(entryFee);
    d.lit(" entryFeeTransactionId=").u32(entryFeeTransactionId);
    d.lit(" secondEntryFeeTransactionId=").u32(secondEntryFeeTransactionId);
    d.lit(" bnty_knockoutValue=").i64(bnty_knockoutValue).lit(" extraBuyIn=").i64(extraBuyIn);
    d.lit(" rebuyFee=").i64(rebuyFee).lit(" addonFee=").i64(addonFee).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CTournamentPlayerSeatedDown, seatedDownFields)

CStringUtf8 CTournamentPlayerSeatedDown::toString() const {
    CDump d("CTournamentPlayerSeatedDown( tableId=");
    d.u32(tableId).lit(" playerId=").u32(playerId);
    d.lit(" playerEntryIdx=").u32(playerEntryIdx).lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CTournamentGroupActivityAssignementInfo, groupActivityFields)

CStringUtf8 CTournamentGroupActivityAssignementInfo::toString() const {
    CDump d("CTournamentGroupActivityAssignementInfo( id=");
    d.u32(id).lit(", tournamentId=").u32(tournamentId);
    d.lit(", groupActivityId=").u32(groupActivityId).lit(", archived=").number(archived);
    d.lit(" )");
    return d.take();
}

VZ_RECORD_FIELDS_IO(CPlayerGroupAssignment, groupAssignmentFields)

CStringUtf8 CPlayerGroupAssignment::toString() const {
    CDump d("CPlayerGroupAssignment( ");
    d.text(fieldsToString()).lit(" )");
    return d.take();
}

CStringUtf8 CPlayerGroupAssignment::fieldsToString() const {
    CDump d("playerId=");
    d.u32(playerId).lit(" objectId=").u32(objectId).lit(" canObserve=").number(canObserve);
    d.lit(" canPlay=").number(canPlay);
    return d.take();
}

VZ_RECORD_FIELDS_IO(CClubMembershipInviteInfo, inviteFields)

CStringUtf8 CClubMembershipInviteInfo::toString() const {
    // This label has no leading C, unlike the other dumps here, and its fields are separated by
    // commas without spaces; anything that searches dump text has to match it as it stands.
    CDump d("ClubMembershipInviteInfo( id=");
    d.u32(id).lit(",clubId=").u32(clubId).lit(",playerId=").u32(playerId);
    d.lit(",reviewed=").number(reviewed).lit(",accepted=").number(accepted);
    d.lit(",comment=").text(comment).lit(",inviteTimestamp=").text(inviteTimestamp);
    d.lit(",decisionTimestamp=").text(decisionTimestamp).lit(" )");
    return d.take();
}

// Defined here so that the header needs no DateTime include. exp starts from zeroDateTime(), where
// the text fields of the other records start empty.
CClubFeatureInfo::CClubFeatureInfo() : exp(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CClubFeatureInfo, clubFeatureFields)

CStringUtf8 CClubFeatureInfo::toString() const {
    CDump d("CClubFeatureInfo( ");
    d.text(fieldsToString()).lit(" )");
    return d.take();
}

CStringUtf8 CClubFeatureInfo::fieldsToString() const {
    CDump d("clb=");
    d.u32(clb).lit(", FT=");
    // The key is appended straight into the dump's own string, so this call has to stay between
    // the FT label and the next field. An FT whose lookup fails still prints, with the converter's
    // default key.
    appendConverterKey(d.str(), clubFeatureTypeConverter(), FT);
    d.lit(", on=").number(on).lit(", exp=").text(exp).lit(", expc=").u32(expc);
    d.lit(", lvl=").u32(lvl).lit(", lcmmgr=").u32(lcmmgr).lit(", lcmmbr=").u32(lcmmbr);
    d.lit(", latcu=").number(latcu).lit(", latju=").number(latju);
    return d.take();
}

}  // namespace Zevaz
