#include "protocol/records/PlayerRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void playerFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.namePart1);
    io.text(r.namePart2);
    io.text(r.namePart3);
    io.text(r.nick);
    io.text(r.city);
    io.text(r.extraInfo);
    io.flag(r.chatDisabled);
    io.flag(r.blocked);
    io.u32(r.upTime);
    io.varU32(r.avatar);
    io.letter(r.gender);
    io.varU32(r.lvl);
    io.flag(r.needApprove);
    io.u32(r.rate);
    io.flag(r.chatBanned);
    io.text(r.chatBanningLimit);
    io.flag(r.affiliate);
    io.text(r.tag);
    io.flag(r.pro);
    io.i32(r.proColor);
    io.text(r.displayName);
    io.text(r.country);
    io.letter(r.blockingReason);
    io.text(r.tag2);
    io.u32(r.preferedCurrencyId);
    io.flag(r.isRabbitHuntingPurchased);
}

template <class R, class IO>
void connectedPlayerFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.text(r.nick, "nick");
    io.text(r.ip, "ip");
}

template <class R, class IO>
void tableSeatFields(R& r, IO& io) {
    io.u32(r.tableId, "tableId");
    io.moneyType(r.tableMT, "tableMT");
    io.i64(r.buyInAmount, "buyInAmount");
    io.u32(r.buyInBBMult, "buyInBBMult");
    io.u32(r.seatIdx, "seatIdx");
    io.u32(r.serverId, "serverId");
}

template <class R, class IO>
void tableEventFields(R& r, IO& io) {
    io.u32(r.tableId, "tableId");
    io.u8(r.playerEntryIdx, "playerEntryIdx");
    io.letter(r.eventType, "eventType");
    io.text(r.text, "text");
}

template <class R, class IO>
void nameTranslationFields(R& r, IO& io) {
    io.text(r.skin);
    io.text(r.lang);
    io.text(r.text);
}

}  // namespace

// ---- CPlayerInfo

VZ_RECORD_FIELDS_IO(CPlayerInfo, playerFields)

CStringUtf8 CPlayerInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerInfo( id=");
    appendUInt(s, id);
    s.append(", name=").append(fullName());
    s.append(", nick=").append(nick);
    s.append(", city=").append(city);
    s.append(", chatDisabled=");
    appendTrueFalse(s, chatDisabled);
    s.append(", blocked=");
    appendTrueFalse(s, blocked);
    s.append(", upTime=");
    appendUInt(s, upTime);
    s.append(", gender=");
    appendLetter(s, gender);
    s.append(", avatar=");
    appendUInt(s, avatar);
    s.append(", lvl=");
    appendUInt(s, lvl);
    s.append(", needApprove=");
    appendFlagNumber(s, needApprove);
    s.append(", rate=");
    appendUInt(s, rate);
    s.append(", chatBanned=");
    appendTrueFalse(s, chatBanned);
    s.append(", chatBanningLimit=").append(chatBanningLimit);
    s.append(", affiliate=");
    appendTrueFalse(s, affiliate);
    s.append(", tag=").append(tag);
    s.append(", pro=");
    appendTrueFalse(s, pro);
    s.append(", proColor=");
    appendInt(s, proColor);
    s.append(", displayName=").append(displayName);
    s.append(", country=").append(country);
    s.append(", blocking-reason=");
    appendLetter(s, blockingReason);
    s.append(", tag2=").append(tag2);
    s.append(", prefered-currency-id=");
    appendUInt(s, preferedCurrencyId);
    s.append(", is-rabbit-hunting-purchased=");
    appendFlagNumber(s, isRabbitHuntingPurchased);
    s.append(" )");
    return s;
}

CStringUtf8 CPlayerInfo::fullName() const {
    CStringUtf8 s(namePart1.byteSize() + namePart2.byteSize() + namePart3.byteSize() + 2);
    s.append(namePart1);
    if (!namePart2.isEmpty())
        s.append(" ").append(namePart2);
    if (!namePart3.isEmpty())
        s.append(" ").append(namePart3);
    return s;
}

bool CPlayerInfo::isChatBanned() const {
    if (chatBanned)
        return true;
    if (chatBanningLimit == zeroDateTime())
        return false;
    // A limit that is no valid time bans nothing.
    try {
        return timeDiff(chatBanningLimit, utcNowAsString()) > 0;
    } catch (const kel::base::EException&) {
        return false;
    }
}

// ---- CConnectedPlayerInfo

VZ_RECORD_FIELDS_IO(CConnectedPlayerInfo, connectedPlayerFields)

VZ_RECORD_FIELDS_DUMP(CConnectedPlayerInfo, connectedPlayerFields, "CConnectedPlayerInfo( ", ", ",
                      " )")

// ---- CTableSeat

VZ_RECORD_FIELDS_IO(CTableSeat, tableSeatFields)

VZ_RECORD_FIELDS_DUMP(CTableSeat, tableSeatFields, "CTableSeat( ", ", ", " )")

// ---- CTableEvent

VZ_RECORD_FIELDS_IO(CTableEvent, tableEventFields)

VZ_RECORD_FIELDS_DUMP(CTableEvent, tableEventFields, "CTableEvent( ", ", ", " )")

// ---- CNameTranslation

VZ_RECORD_FIELDS_IO(CNameTranslation, nameTranslationFields)

CStringUtf8 CNameTranslation::toString() const {
    CStringUtf8 s(128);
    s.append("CNameTranslation( skin = ").append(skin);
    s.append(", lang = ").append(lang);
    s.append(", text = \"").append(text).append("\" )");
    return s;
}

}  // namespace Zevaz
