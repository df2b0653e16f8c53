#include "protocol/records/BalanceRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/RecordIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

// ---- CCashInfo

void CCashInfo::write(COutStream& out) const {
    putLetter(out, mt);
    putI64(out, ma);
}

void CCashInfo::read(CInStream& in) {
    mt = getLetter(in);
    ma = getI64(in);
}

std::uint32_t CCashInfo::size() const {
    return 1 + sizeI64(ma);
}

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

void CFinancialLimitsInfo::write(COutStream& out) const {
    putLetter(out, mt);
    for (std::int64_t v : {lcsh, lsng, lmtt, lp2p, lwd, la, tranml, tournml})
        putI64(out, v);
}

void CFinancialLimitsInfo::read(CInStream& in) {
    mt = getLetter(in);
    for (std::int64_t* v : {&lcsh, &lsng, &lmtt, &lp2p, &lwd, &la, &tranml, &tournml})
        *v = getI64(in);
}

std::uint32_t CFinancialLimitsInfo::size() const {
    std::uint32_t total = 1;
    for (std::int64_t v : {lcsh, lsng, lmtt, lp2p, lwd, la, tranml, tournml})
        total += sizeI64(v);
    return total;
}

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

void CPlayerLimitsInfo::write(COutStream& out) const {
    putU32(out, playerId);
    putFlag(out, weeklyDepositLimitActive);
    putI64(out, weeklyDepositLimitAmount);
    putText(out, weeklyDepositLimitStartDate);
    putFlag(out, selfExcludeActive);
    putText(out, selfExcludeStartDate);
    putText(out, selfExcludeEndDate);
    putFlag(out, lowBetLimitFLActive);
    putI64(out, lowBetLimitFLAmount);
    putText(out, lowBetLimitFLStartDate);
    putFlag(out, lowBetLimitNLPLActive);
    putI64(out, lowBetLimitNLPLAmount);
    putText(out, lowBetLimitNLPLStartDate);
    putFlag(out, mttBuyinLimitActive);
    putI64(out, mttBuyinLimitAmount);
    putText(out, mttBuyinLimitStartDate);
    putFlag(out, sngBuyinLimitActive);
    putI64(out, sngBuyinLimitAmount);
    putText(out, sngBuyinLimitStartDate);
    putLetter(out, moneyType);
}

void CPlayerLimitsInfo::read(CInStream& in) {
    playerId = getU32(in);
    weeklyDepositLimitActive = getFlag(in);
    weeklyDepositLimitAmount = getI64(in);
    getText(in, weeklyDepositLimitStartDate);
    selfExcludeActive = getFlag(in);
    getText(in, selfExcludeStartDate);
    getText(in, selfExcludeEndDate);
    lowBetLimitFLActive = getFlag(in);
    lowBetLimitFLAmount = getI64(in);
    getText(in, lowBetLimitFLStartDate);
    lowBetLimitNLPLActive = getFlag(in);
    lowBetLimitNLPLAmount = getI64(in);
    getText(in, lowBetLimitNLPLStartDate);
    mttBuyinLimitActive = getFlag(in);
    mttBuyinLimitAmount = getI64(in);
    getText(in, mttBuyinLimitStartDate);
    sngBuyinLimitActive = getFlag(in);
    sngBuyinLimitAmount = getI64(in);
    getText(in, sngBuyinLimitStartDate);
    moneyType = getLetter(in);
}

std::uint32_t CPlayerLimitsInfo::size() const {
    return 11 + sizeI64(weeklyDepositLimitAmount) + sizeI64(lowBetLimitFLAmount) +
           sizeI64(lowBetLimitNLPLAmount) + sizeI64(mttBuyinLimitAmount) +
           sizeI64(sngBuyinLimitAmount) + sizeText(weeklyDepositLimitStartDate) +
           sizeText(selfExcludeStartDate) + sizeText(selfExcludeEndDate) +
           sizeText(lowBetLimitFLStartDate) + sizeText(lowBetLimitNLPLStartDate) +
           sizeText(mttBuyinLimitStartDate) + sizeText(sngBuyinLimitStartDate);
}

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
