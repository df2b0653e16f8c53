#pragma once
// Money types for the table tests' amounts.
#include "protocol/records/Currency.h"

namespace vztest {

// Dollars with cents, tournament chips without.
class CTableCurrencies : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType,
                         kel::base::CStringUtf8&, kel::base::CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        if (moneyType == 'T') {
            info.prec = 0;
            info.precShow = 0;
            return true;
        }
        if (moneyType != 'D')
            return false;
        info.prec = 2;
        info.precShow = 2;
        info.format = "$%1";
        return true;
    }
};

}  // namespace vztest
