#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::cdm {

// The data model's own exchange-rate record.
class CCurrencyExchangeRateInfoEx : public CCurrencyExchangeRateInfo {
public:
    CCurrencyExchangeRateInfoEx() = default;
    explicit CCurrencyExchangeRateInfoEx(const CCurrencyExchangeRateInfo& info)
        : CCurrencyExchangeRateInfo(info) {}
};

// The rates between the room's currencies, one per ordered pair of currency ids. Lists only
// add and replace rates.
class CExchangeRatesStore {
public:
    CExchangeRatesStore() = default;
    CExchangeRatesStore(const CExchangeRatesStore&) = delete;
    CExchangeRatesStore& operator=(const CExchangeRatesStore&) = delete;

    void setRate(const CCurrencyExchangeRateInfo& rate);
    // False, with out untouched, when the pair has no rate.
    bool getRate(std::uint32_t from, std::uint32_t to, CCurrencyExchangeRateInfo& out) const;

private:
    mutable kel::base::system::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t,
                       std::unordered_map<std::uint32_t, CCurrencyExchangeRateInfoEx>>
        m_rates;
};

// The rate written like an amount with two fraction digits ("1.23" for 123456 at 5 decimals);
// a rate of 10 or more decimals as its plain integer.
kel::base::CStringUtf8 exchangeRateText(const CCurrencyExchangeRateInfo& rate);
kel::base::CStringUtf8 formatExchangeRate(const CCurrencyExchangeRateInfo& rate,
                                          std::int64_t amount, std::int32_t precision,
                                          bool showTemplate, bool showZeroFraction);

// amount × rate mantissa / 10^decimals, then rescaled from one precision to the other, computed
// without overflow. False (out untouched) when the result does not fit in 64 bits or a
// precision or the rate's decimals lie outside 0..18.
bool convertWithRate(std::int64_t amount, const CCurrencyExchangeRateInfo& rate,
                     std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t& out);

}  // namespace Zevaz::cdm
