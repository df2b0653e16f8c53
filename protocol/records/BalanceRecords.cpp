/*
 * Describes the fields of three balance and limit records once each, as templates over a record
 * and an io object. The macros at the end turn each list into the record's write, read, size and
 * toString members. The order of calls in a list is therefore the wire order, and moving a line
 * changes the format for both directions.
 */
#include "protocol/records/BalanceRecords.h"

#include "base/system/DateTime.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using namespace rec;

namespace {

template <class R, class IO>
void cashFields(R& r, IO& io) {
    io.moneyType(r.mt, "mt");
    io.i64(r.ma, "ma");
}

// The money type has to be first, since each later call passes r.mt along with its amount: on a
// read, mt must already hold the new value by then. All eight limits share that one money type.
template <class R, class IO>
void financialLimitsFields(R& r, IO& io) {
    io.moneyType(r.mt, "mt");
    io.funds(r.lcsh, r.mt, "lcsh");
    io.funds(r.lsng, r.mt, "lsng");
    io.funds(r.lmtt, r.mt, "lmtt");
    io.funds(r.lp2p, r.mt, "lp2p");
    io.funds(r.lwd, r.mt, "lwd");
    io.funds(r.la, r.mt, "la");
    io.funds(r.tranml, r.mt, "tranml");
    io.funds(r.tournml, r.mt, "tournml");
}

// Each limit is a flag, an amount and a start date, except self-exclusion, which has two dates and
// no amount. Nothing is conditional: amounts and dates are carried even when their flag is false,
// so the layout does not depend on the flags.
template <class R, class IO>
void playerLimitsFields(R& r, IO& io) {
    io.u32(r.playerId, "playerId");
    io.flag(r.weeklyDepositLimitActive, "weeklyDepositLimitActive");
    io.i64(r.weeklyDepositLimitAmount, "weeklyDepositLimitAmount");
    io.text(r.weeklyDepositLimitStartDate, "weeklyDepositLimitStartDate");
    io.flag(r.selfExcludeActive, "selfExcludeActive");
    io.text(r.selfExcludeStartDate, "selfExcludeStartDate");
    io.text(r.selfExcludeEndDate, "selfExcludeEndDate");
    io.flag(r.lowBetLimitFLActive, "lowBetLimitFLActive");
    io.i64(r.lowBetLimitFLAmount, "lowBetLimitFLAmount");
    io.text(r.lowBetLimitFLStartDate, "lowBetLimitFLStartDate");
    io.flag(r.lowBetLimitNLPLActive, "lowBetLimitNLPLActive");
    io.i64(r.lowBetLimitNLPLAmount, "lowBetLimitNLPLAmount");
    io.text(r.lowBetLimitNLPLStartDate, "lowBetLimitNLPLStartDate");
    io.flag(r.mttBuyinLimitActive, "mttBuyinLimitActive");
    io.i64(r.mttBuyinLimitAmount, "mttBuyinLimitAmount");
    io.text(r.mttBuyinLimitStartDate, "mttBuyinLimitStartDate");
    io.flag(r.sngBuyinLimitActive, "sngBuyinLimitActive");
    io.i64(r.sngBuyinLimitAmount, "sngBuyinLimitAmount");
    io.text(r.sngBuyinLimitStartDate, "sngBuyinLimitStartDate");
    // Comes last, so the amounts above are handled as plain i64 values with no money type at hand.
    // It has no label, unlike the other fields.
    io.letter(r.moneyType);
}

}  // namespace

// ---- CCashInfo

VZ_RECORD_FIELDS_IO(CCashInfo, cashFields)

VZ_RECORD_FIELDS_DUMP(CCashInfo, cashFields, "cashInfo( ", ", ", " )")

// ---- CFinancialLimitsInfo

VZ_RECORD_FIELDS_IO(CFinancialLimitsInfo, financialLimitsFields)

VZ_RECORD_FIELDS_DUMP(CFinancialLimitsInfo, financialLimitsFields, "finLimInfo( ", ", ", " )")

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

VZ_RECORD_FIELDS_DUMP(CPlayerLimitsInfo, playerLimitsFields, "CPlayerLimitsInfo(", ",", ",)")

}  // namespace Zevaz
