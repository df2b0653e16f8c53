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

}  // namespace vztest
