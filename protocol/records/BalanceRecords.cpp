#include "protocol/records/BalanceRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void cashFields(R& r, IO& io) {
    io.letter(r.mt);
    io.i64(r.ma);
}

template <class R, class IO>
void financialLimitsFields(R& r, IO& io) {
    io.letter(r.mt);
    io.i64(r.lcsh);
    io.i64(r.lsng);
    io.i64(r.lmtt);
    io.i64(r.lp2p);
    io.i64(r.lwd);
    io.i64(r.la);
    io.i64(r.tranml);
    io.i64(r.tournml);
}

template <class R, class IO>
void playerLimitsFields(R& r, IO& io) {
    io.u32(r.playerId);
    io.flag(r.weeklyDepositLimitActive);
    io.i64(r.weeklyDepositLimitAmount);
    io.text(r.weeklyDepositLimitStartDate);
    io.flag(r.selfExcludeActive);
    io.text(r.selfExcludeStartDate);
    io.text(r.selfExcludeEndDate);
    io.flag(r.lowBetLimitFLActive);
    io.i64(r.lowBetLimitFLAmount);
    io.text(r.lowBetLimitFLStartDate);
    io.flag(r.lowBetLimitNLPLActive);
    io.i64(r.lowBetLimitNLPLAmount);
    io.text(r.lowBetLimitNLPLStartDate);
    io.flag(r.mttBuyinLimitActive);
    io.i64(r.mttBuyinLimitAmount);
    io.text(r.mttBuyinLimitStartDate);
    io.flag(r.sngBuyinLimitActive);
    io.i64(r.sngBuyinLimitAmount);
    io.text(r.sngBuyinLimitStartDate);
    io.letter(r.moneyType);
}

}  // namespace

// ---- CCashInfo

VZ_RECORD_FIELDS_IO(CCashInfo, cashFields)

CStringUtf8 CCashInfo::toString() const {
    CStringUtf8 s(64);
    s.append("cashInfo( mt=");
    appendMoneyType(s, mt);
    s.append(", ma=");
    appendI64(s, ma);
    s.append(" )");
    return s;
}

// ---- CFinancialLimitsInfo

VZ_RECORD_FIELDS_IO(CFinancialLimitsInfo, financialLimitsFields)

CStringUtf8 CFinancialLimitsInfo::toString() const {
    CStringUtf8 s(256);
    s.append("finLimInfo( mt=");
    appendMoneyType(s, mt);
    const struct {
        const char* label;
        std::int64_t value;
    } items[] = {{", lcsh=", lcsh},     {", lsng=", lsng},      {", lmtt=", lmtt},
                 {", lp2p=", lp2p},     {", lwd=", lwd},        {", la=", la},
                 {", tranml=", tranml}, {", tournml=", tournml}};
    for (const auto& item : items) {
        s.append(item.label);
        appendFunds(s, item.value, mt);
    }
    s.append(" )");
    return s;
}

// ---- CPlayerLimitsInfo

CPlayerLimitsInfo::CPlayerLimitsInfo()
    : weeklyDepositLimitStartDate(zeroDateTime()),
      selfExcludeStartDate(zeroDateTime()),
      selfExcludeEndDate(zeroDateTime()),
      lowBetLimitFLStartDate(zeroDateTime()),
      lowBetLimitNLPLStartDate(zeroDateTime()),
      mttBuyinLimitStartDate(zeroDateTime()),
      sngBuyinLimitStartDate(zeroDateTime()) {}

VZ_RECORD_FIELDS_IO(CPlayerLimitsInfo, playerLimitsFields)

CStringUtf8 CPlayerLimitsInfo::toString() const {
    CStringUtf8 s(512);
    auto flag = [&s](const char* name, bool v) {
        s.append(name).append("=");
        appendFlagNumber(s, v);
        s.append(",");
    };
    auto amount = [&s](const char* name, std::int64_t v) {
        s.append(name).append("=");
        appendI64(s, v);
        s.append(",");
    };
    auto date = [&s](const char* name, const CStringUtf8& v) {
        s.append(name).append("=").append(v).append(",");
    };
    s.append("CPlayerLimitsInfo(playerId=");
    appendUInt(s, playerId);
    s.append(",");
    flag("weeklyDepositLimitActive", weeklyDepositLimitActive);
    amount("weeklyDepositLimitAmount", weeklyDepositLimitAmount);
    date("weeklyDepositLimitStartDate", weeklyDepositLimitStartDate);
    flag("selfExcludeActive", selfExcludeActive);
    date("selfExcludeStartDate", selfExcludeStartDate);
    date("selfExcludeEndDate", selfExcludeEndDate);
    flag("lowBetLimitFLActive", lowBetLimitFLActive);
    amount("lowBetLimitFLAmount", lowBetLimitFLAmount);
    date("lowBetLimitFLStartDate", lowBetLimitFLStartDate);
    flag("lowBetLimitNLPLActive", lowBetLimitNLPLActive);
    amount("lowBetLimitNLPLAmount", lowBetLimitNLPLAmount);
    date("lowBetLimitNLPLStartDate", lowBetLimitNLPLStartDate);
    flag("mttBuyinLimitActive", mttBuyinLimitActive);
    amount("mttBuyinLimitAmount", mttBuyinLimitAmount);
    date("mttBuyinLimitStartDate", mttBuyinLimitStartDate);
    flag("sngBuyinLimitActive", sngBuyinLimitActive);
    amount("sngBuyinLimitAmount", sngBuyinLimitAmount);
    date("sngBuyinLimitStartDate", sngBuyinLimitStartDate);
    s.append(")");
    return s;
}

}  // namespace Zevaz
