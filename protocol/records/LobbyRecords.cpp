#include "protocol/records/LobbyRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void exchangeRateFields(R& r, IO& io) {
    io.u32(r.id);
    io.u32(r.cf);
    io.u32(r.ct);
    io.letter(r.mtf);
    io.letter(r.mtt);
    io.i64(r.er);
    io.text(r.cdt);
    io.u32(r.prec);
}

template <class R, class IO>
void grantTicketFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.name);
    io.letter(r.status);
    io.text(r.expirationDate);
    io.i64(r.amount);
    io.letter(r.moneyType);
    io.flag(r.isConvertible);
}

template <class R, class IO>
void lobbyStatFields(R& r, IO& io) {
    io.letter(r.dt);
    io.letter(r.mt);
    io.u32(r.n_tables);
    io.u32(r.n_players);
    io.u32(r.n_countries);
}

template <class R, class IO>
void playerOptionFields(R& r, IO& io) {
    io.text(r.key);
    io.text(r.value);
}

template <class R, class IO>
void countryFields(R& r, IO& io) {
    io.u32(r.id);
    io.text(r.isoCode);
    io.text(r.phoneFormat);
    io.text(r.name);
    io.flag(r.registrationEnabled);
    io.flag(r.loginEnabled);
    io.u32(r.minAgeToPlay);
    io.u32(r.dialCode);
}

}  // namespace

// ---- CCurrencyExchangeRateInfo

VZ_RECORD_FIELDS_IO(CCurrencyExchangeRateInfo, exchangeRateFields)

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

VZ_RECORD_FIELDS_IO(CGrantTicketInfo, grantTicketFields)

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

VZ_RECORD_FIELDS_IO(CLobbyStatDetail, lobbyStatFields)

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

VZ_RECORD_FIELDS_IO(CPlayerOptionInfo, playerOptionFields)

CStringUtf8 CPlayerOptionInfo::toString() const {
    CStringUtf8 s(256);
    s.append("CPlayerOptionInfo( key=").append(key);
    s.append(", value=").append(value).append(" )");
    return s;
}

// ---- CCountryInfo

VZ_RECORD_FIELDS_IO(CCountryInfo, countryFields)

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
