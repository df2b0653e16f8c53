#include "protocol/records/LobbyRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CCurrencyExchangeRateInfo

void CCurrencyExchangeRateInfo::write(COutStream& out) const {
    putU32(out, id);
    putU32(out, cf);
    putU32(out, ct);
    putLetter(out, mtf);
    putLetter(out, mtt);
    putI64(out, er);
    putText(out, cdt);
    putU32(out, prec);
}

void CCurrencyExchangeRateInfo::read(CInStream& in) {
    id = getU32(in);
    cf = getU32(in);
    ct = getU32(in);
    mtf = getLetter(in);
    mtt = getLetter(in);
    er = getI64(in);
    getText(in, cdt);
    prec = getU32(in);
}

std::uint32_t CCurrencyExchangeRateInfo::size() const {
    return 18 + sizeI64(er) + sizeText(cdt);
}

CStringUtf8 CCurrencyExchangeRateInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CurrencyExchangeRateInfo( id=");
    appendUInt(s, id);
    s.append(", cf=");
    appendUInt(s, cf);
    s.append(", ct=");
    appendUInt(s, ct);
    s.append(", mtf=");
    appendMoneyType(s, mtf);
    s.append(", mtt=");
    appendMoneyType(s, mtt);
    s.append(", er=");
    appendFunds(s, er, mtf);
    s.append(", cdt=").append(cdt);
    s.append(", prec=");
    appendUInt(s, prec);
    s.append(" )");
    return s;
}

// ---- CGrantTicketInfo

CGrantTicketInfo::CGrantTicketInfo() : expirationDate(zeroDateTime()) {}

void CGrantTicketInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, name);
    putLetter(out, status);
    putText(out, expirationDate);
    putI64(out, amount);
    putLetter(out, moneyType);
    putFlag(out, isConvertible);
}

void CGrantTicketInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, name);
    status = getLetter(in);
    getText(in, expirationDate);
    amount = getI64(in);
    moneyType = getLetter(in);
    isConvertible = getFlag(in);
}

std::uint32_t CGrantTicketInfo::size() const {
    return 7 + sizeText(name) + sizeText(expirationDate) + sizeI64(amount);
}

CStringUtf8 CGrantTicketInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CGrantTicketInfo( id=");
    appendUInt(s, id);
    s.append(", name=").append(name);
    s.append(", status=");
    appendInt(s, status);
    s.append(", expirationDate=").append(expirationDate);
    s.append(", amount=");
    appendI64(s, amount);
    s.append(", moneyType=");
    appendInt(s, moneyType);
    s.append(", isConvertible=");
    appendFlagNumber(s, isConvertible);
    s.append(" )");
    return s;
}

// ---- CLobbyStatDetail

void CLobbyStatDetail::write(COutStream& out) const {
    putLetter(out, dt);
    putLetter(out, mt);
    putU32(out, n_tables);
    putU32(out, n_players);
    putU32(out, n_countries);
}

void CLobbyStatDetail::read(CInStream& in) {
    dt = getLetter(in);
    mt = getLetter(in);
    n_tables = getU32(in);
    n_players = getU32(in);
    n_countries = getU32(in);
}

std::uint32_t CLobbyStatDetail::size() const {
    return 14;
}

CStringUtf8 CLobbyStatDetail::toString() const {
    CStringUtf8 s(256);
    s.append("CLobbyStatDetail( ").append(fieldsToString()).append(" )");
    return s;
}

CStringUtf8 CLobbyStatDetail::fieldsToString() const {
    CStringUtf8 s(128);
    s.append("dt=");
    appendInt(s, dt);
    s.append(" mt=");
    appendInt(s, mt);
    s.append(" n_tables=");
    appendUInt(s, n_tables);
    s.append(" n_players=");
    appendUInt(s, n_players);
    s.append(" n_countries=");
    appendUInt(s, n_countries);
    return s;
}

// ---- CPlayerOptionInfo

void CPlayerOptionInfo::write(COutStream& out) const {
    putText(out, key);
    putText(out, value);
}

void CPlayerOptionInfo::read(CInStream& in) {
    getText(in, key);
    getText(in, value);
}

std::uint32_t CPlayerOptionInfo::size() const {
    return sizeText(key) + sizeText(value);
}

CStringUtf8 CPlayerOptionInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerOptionInfo( key=").append(key);
    s.append(", value=").append(value).append(" )");
    return s;
}

// ---- CCountryInfo

void CCountryInfo::write(COutStream& out) const {
    putU32(out, id);
    putText(out, isoCode);
    putText(out, phoneFormat);
    putText(out, name);
    putFlag(out, registrationEnabled);
    putFlag(out, loginEnabled);
    putU32(out, minAgeToPlay);
    putU32(out, dialCode);
}

void CCountryInfo::read(CInStream& in) {
    id = getU32(in);
    getText(in, isoCode);
    getText(in, phoneFormat);
    getText(in, name);
    registrationEnabled = getFlag(in);
    loginEnabled = getFlag(in);
    minAgeToPlay = getU32(in);
    dialCode = getU32(in);
}

std::uint32_t CCountryInfo::size() const {
    return 14 + sizeText(isoCode) + sizeText(phoneFormat) + sizeText(name);
}

CStringUtf8 CCountryInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CCountryInfo( id = ");
    appendUInt(s, id);
    s.append(", name = ").append(name);
    s.append(", isoCode = ").append(isoCode);
    s.append(", phoneFormat = ").append(phoneFormat);
    s.append(", registrationEnabled = ");
    appendFlagNumber(s, registrationEnabled);
    s.append(", loginEnabled = ");
    appendFlagNumber(s, loginEnabled);
    s.append(", minAgeToPlay = ");
    appendUInt(s, minAgeToPlay);
    s.append(", dialCode = ");
    appendUInt(s, dialCode);
    s.append(" )");
    return s;
}

}  // namespace Zevaz
