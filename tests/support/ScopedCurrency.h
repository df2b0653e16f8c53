#pragma once

// The registered currency source for a scope, removed at its end even when an assertion leaves
// the test early. Header-only: only the tests that include it link the protocol library.

#include <memory>
#include <utility>

#include "protocol/records/Currency.h"

namespace vztest {

// source is the registered currency source for the scope; none is registered after it.
class CScopedCurrencySource {
public:
    explicit CScopedCurrencySource(std::shared_ptr<Zevaz::ICurrencyInfoSource> source) {
        Zevaz::unregisterCurrencyInfoSource();
        Zevaz::registerCurrencyInfoSource(std::move(source));
    }
    ~CScopedCurrencySource() { Zevaz::unregisterCurrencyInfoSource(); }
    CScopedCurrencySource(const CScopedCurrencySource&) = delete;
    CScopedCurrencySource& operator=(const CScopedCurrencySource&) = delete;
};

// Every money type in dollars with two decimals ("$%1").
class CDollarCents : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType,
                         kel::base::CStringUtf8&, kel::base::CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        info.prec = 2;
        info.precShow = 2;
        info.format = "$%1";
        return true;
    }
};

}  // namespace vztest
