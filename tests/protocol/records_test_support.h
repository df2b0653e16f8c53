#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "protocol/records/Currency.h"
#include "protocol/serialization/ByteStream.h"
#include "protocol/serialization/ISerializable.h"
#include "protocol_test_util.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/ScopedCurrency.h"

namespace vztest {

// A currency source for tests: currencies by money type, registered for the fixture's lifetime.
class CTestCurrencySource : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType,
                         kel::base::CStringUtf8&, kel::base::CStringUtf8&) override {
        ++calls;
        const auto it = currencies.find(moneyType);
        if (it == currencies.end())
            return false;
        info = it->second;
        return true;
    }

    std::map<std::int32_t, Zevaz::CCurrencyInfo> currencies;
    int calls = 0;
};

// Precision 2, shown with 2 digits, grouped by three with ",", template "%1".
inline Zevaz::CCurrencyInfo dollarLike() {
    Zevaz::CCurrencyInfo c;
    c.id = 1;
    c.moneyType = 'R';
    c.prec = 2;
    c.precShow = 2;
    c.digitGroupSeparator = ",";
    c.digitGroupType = 'A';
    return c;
}

// A dollar-like currency 'R' registered for the fixture's lifetime.
class RegisteredCurrencies : public ::testing::Test {
protected:
    RegisteredCurrencies() {
        source->currencies['R'] = dollarLike();
        useBuiltInConverters();
    }

    std::shared_ptr<CTestCurrencySource> source = std::make_shared<CTestCurrencySource>();

private:
    CScopedCurrencySource m_registration{source};
};

}  // namespace vztest
