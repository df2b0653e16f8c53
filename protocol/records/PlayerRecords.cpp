#include "protocol/records/PlayerRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CPlayerInfo

void CPlayerInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, namePart1);
    putText(out, namePart2);
    putText(out, namePart3);
    putText(out, nick);
    putText(out, city);
    putText(out, extraInfo);
    putFlag(out, chatDisabled);
    putFlag(out, blocked);
    putU32(out, upTime);
    putVarU32(out, avatar);
    putLetter(out, gender);
    putVarU32(out, lvl);
    putFlag(out, needApprove);
    putU32(out, rate);
    putFlag(out, chatBanned);
    putText(out, chatBanningLimit);
    putFlag(out, affiliate);
    putText(out, tag);
    putFlag(out, pro);
    putI32(out, proColor);
    putText(out, displayName);
    putText(out, country);
    putLetter(out, blockingReason);
    putText(out, tag2);
    putU32(out, preferedCurrencyId);
    putFlag(out, isRabbitHuntingPurchased);
}

void CPlayerInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, namePart1);
    getText(in, namePart2);
    getText(in, namePart3);
    getText(in, nick);
    getText(in, city);
    getText(in, extraInfo);
    chatDisabled = getFlag(in);
    blocked = getFlag(in);
    upTime = getU32(in);
    avatar = getVarU32(in);
    gender = getLetter(in);
    lvl = getVarU32(in);
    needApprove = getFlag(in);
    rate = getU32(in);
    chatBanned = getFlag(in);
    getText(in, chatBanningLimit);
    affiliate = getFlag(in);
    getText(in, tag);
    pro = getFlag(in);
    proColor = getI32(in);
    getText(in, displayName);
    getText(in, country);
    blockingReason = getLetter(in);
    getText(in, tag2);
    preferedCurrencyId = getU32(in);
    isRabbitHuntingPurchased = getFlag(in);
}

std::uint32_t CPlayerInfo::size() const {
    // 22 bytes of fixed-width fields and 7 flags.
    return 22 + 7 + sizeText(namePart1) + sizeText(namePart2) + sizeText(namePart3) +
           sizeText(nick) + sizeText(city) + sizeText(extraInfo) + sizeVarU32(avatar) +
           sizeVarU32(lvl) + sizeText(chatBanningLimit) + sizeText(tag) + sizeText(displayName) +
           sizeText(country) + sizeText(tag2);
}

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

void CConnectedPlayerInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, nick);
    putText(out, ip);
}

void CConnectedPlayerInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, nick);
    getText(in, ip);
}

std::uint32_t CConnectedPlayerInfo::size() const {
    return 4 + sizeText(nick) + sizeText(ip);
}

CStringUtf8 CConnectedPlayerInfo::toString() const {
    CStringUtf8 s(128);
    s.append("CConnectedPlayerInfo( id=");
    appendUInt(s, id);
    s.append(", nick=").append(nick);
    s.append(", ip=").append(ip).append(" )");
    return s;
}

// ---- CTableSeat

void CTableSeat::write(COutStream& out) const {
    putU32(out, tableId);
    putLetter(out, tableMT);
    putI64(out, buyInAmount);
    putU32(out, buyInBBMult);
    putU32(out, seatIdx);
    putU32(out, serverId);
}

void CTableSeat::read(CInStream& in) {
    tableId = getU32(in);
    tableMT = getLetter(in);
    buyInAmount = getI64(in);
    buyInBBMult = getU32(in);
    seatIdx = getU32(in);
    serverId = getU32(in);
}

std::uint32_t CTableSeat::size() const {
    return 17 + sizeI64(buyInAmount);
}

CStringUtf8 CTableSeat::toString() const {
    CStringUtf8 s(128);
    s.append("CTableSeat( tableId=");
    appendUInt(s, tableId);
    s.append(", tableMT=");
    appendMoneyType(s, tableMT);
    s.append(", buyInAmount=");
    appendI64(s, buyInAmount);
    s.append(", buyInBBMult=");
    appendUInt(s, buyInBBMult);
    s.append(", seatIdx=");
    appendUInt(s, seatIdx);
    s.append(", serverId=");
    appendUInt(s, serverId);
    s.append(" )");
    return s;
}

// ---- CTableEvent

void CTableEvent::write(COutStream& out) const {
    putU32(out, tableId);
    putU8(out, playerEntryIdx);
    putLetter(out, eventType);
    putText(out, text);
}

void CTableEvent::read(CInStream& in) {
    tableId = getU32(in);
    playerEntryIdx = getU8(in);
    eventType = getLetter(in);
    getText(in, text);
}

std::uint32_t CTableEvent::size() const {
    return 6 + sizeText(text);
}

CStringUtf8 CTableEvent::toString() const {
    CStringUtf8 s(128);
    s.append("CTableEvent( tableId=");
    appendUInt(s, tableId);
    s.append(", playerEntryIdx=");
    appendUInt(s, playerEntryIdx);
    s.append(", eventType=");
    appendInt(s, eventType);
    s.append(", text=").append(text).append(" )");
    return s;
}

// ---- CNameTranslation

void CNameTranslation::write(COutStream& out) const {
    putText(out, skin);
    putText(out, lang);
    putText(out, text);
}

void CNameTranslation::read(CInStream& in) {
    getText(in, skin);
    getText(in, lang);
    getText(in, text);
}

std::uint32_t CNameTranslation::size() const {
    return sizeText(skin) + sizeText(lang) + sizeText(text);
}

CStringUtf8 CNameTranslation::toString() const {
    CStringUtf8 s(128);
    s.append("CNameTranslation( skin = ").append(skin);
    s.append(", lang = ").append(lang);
    s.append(", text = \"").append(text).append("\" )");
    return s;
}

}  // namespace Zevaz
