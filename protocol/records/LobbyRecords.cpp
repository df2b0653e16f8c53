#include "protocol/records/LobbyRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void exchangeRateFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.u32(r.cf, "cf");
    io.u32(r.ct, "ct");
    io.moneyType(r.mtf, "mtf");
    io.moneyType(r.mtt, "mtt");
    io.funds(r.er, r.mtf, "er");
    io.text(r.cdt, "cdt");
    io.u32(r.prec, "prec");
}

template <class R, class IO>
void grantTicketFields(R& r, IO& io) {
    io.u32(r.id, "id");
    io.text(r.name, "name");
    io.letter(r.status, "status");
    io.text(r.expirationDate, "expirationDate");
    io.i64(r.amount, "amount");
    io.letter(r.moneyType, "moneyType");
    io.flag(r.isConvertible, "isConvertible");
}

template <class R, class IO>
void lobbyStatFields(R& r, IO& io) {
    io.letter(r.dt, "dt");
    io.letter(r.mt, "mt");
    io.u32(r.n_tables, "n_tables");
    io.u32(r.n_players, "n_players");
    io.u32(r.n_countries, "n_countries");
}

template <class R, class IO>
void playerOptionFields(R& r, IO& io) {
    io.text(r.key, "key");
    io.text(r.value, "value");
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

VZ_RECORD_FIELDS_DUMP(CCurrencyExchangeRateInfo, exchangeRateFields, "CurrencyExchangeRateInfo( ",
                      ", ", " )")

// ---- CGrantTicketInfo

CGrantTicketInfo::CGrantTicketInfo() : expirationDate(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CGrantTicketInfo, grantTicketFields)

VZ_RECORD_FIELDS_DUMP(CGrantTicketInfo, grantTicketFields, "CGrantTicketInfo( ", ", ", " )")

// ---- CLobbyStatDetail

VZ_RECORD_FIELDS_IO(CLobbyStatDetail, lobbyStatFields)

CStringUtf8 CLobbyStatDetail::toString() const {
    CStringUtf8 s(256);
    s.append("CLobbyStatDetail( ").append(fieldsToString()).append(" )");
    return s;
}

CStringUtf8 CLobbyStatDetail::fieldsToString() const {
    CDump d;
    CFieldDumper io{d, " "};
    lobbyStatFields(*this, io);
    return d.take();
}

// ---- CPlayerOptionInfo

VZ_RECORD_FIELDS_IO(CPlayerOptionInfo, playerOptionFields)

VZ_RECORD_FIELDS_DUMP(CPlayerOptionInfo, playerOptionFields, "CPlayerOptionInfo( ", ", ", " )")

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
