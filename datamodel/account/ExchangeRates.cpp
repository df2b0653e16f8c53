/*
 * Stores exchange rates by source and then target currency, and turns rates into texts and
 * converted amounts. The store hands out copies under its lock, so the formatting and conversion
 * functions work on a caller's own record and need no lock. Conversion uses 128-bit integers
 * throughout, so no floating-point rounding comes in.
 */
#include "datamodel/account/ExchangeRates.h"

#include <string>

#include "protocol/records/Currency.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;
using kel::base::system::CCriticalSectionLock;

void CExchangeRatesStore::setRate(const CCurrencyExchangeRateInfo& rate) {
    CCriticalSectionLock lock(m_lock);
    // The outer lookup creates the inner map for a source currency seen for the first time. The
    // pair is ordered: setting 1 to 2 leaves 2 to 1 as it was.
    m_rates[rate.cf].insert_or_assign(rate.ct, CCurrencyExchangeRateInfoEx(rate));
}

bool CExchangeRatesStore::getRate(std::uint32_t from, std::uint32_t to,
                                  CCurrencyExchangeRateInfo& out) const {
    CCriticalSectionLock lock(m_lock);
    const auto outer = m_rates.find(from);
    if (outer == m_rates.end())
        return false;
    const auto inner = outer->second.find(to);
    if (inner == outer->second.end())
        return false;
    out = inner->second;
    return true;
}

namespace {

CStringUtf8 plainInteger(std::int64_t value) {
    const std::string text = std::to_string(value);
    return CStringUtf8(text.data(), text.size());
}

CStringUtf8 formatLikeAmount(std::int64_t amount, std::int32_t precision, bool showTemplate,
                             bool showZeroFraction) {
    // A scratch currency record carries the precision into the shared amount formatter; its other
    // fields keep their defaults.
    CCurrencyInfo currency;
    currency.prec = precision;
    currency.precShow = 2;
    return currency.formatAmount(amount, showTemplate, true, showZeroFraction);
}

using Wide = __int128;

// 10^exponent for 0..18; every such power fits in 64 bits.
Wide tenTo(std::int32_t exponent) {
    Wide value = 1;
    for (std::int32_t i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

constexpr std::int32_t kMaxDecimals = 18;

// Takes 64 bits so that the rate's decimals are tested before they are narrowed to 32.
bool inDecimalRange(std::int64_t value) {
    return value >= 0 && value <= kMaxDecimals;
}

}  // namespace

CStringUtf8 exchangeRateText(const CCurrencyExchangeRateInfo& rate) {
    if (rate.prec >= 10)
        return plainInteger(rate.er);
    return formatLikeAmount(rate.er, static_cast<std::int32_t>(rate.prec), false, false);
}

CStringUtf8 formatExchangeRate(const CCurrencyExchangeRateInfo& rate, std::int64_t amount,
                               std::int32_t precision, bool showTemplate, bool showZeroFraction) {
    if (precision > 9)
        return plainInteger(rate.er);
    return formatLikeAmount(amount, precision, showTemplate, showZeroFraction);
}

// Amount 1000 at 2 decimals with mantissa 123456 at 5 decimals gives 123456000 / 100000 = 1234, so
// 10.00 becomes 12.34. Both divisions cut toward zero.
bool convertWithRate(std::int64_t amount, const CCurrencyExchangeRateInfo& rate,
                     std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t& out) {
    if (!inDecimalRange(rate.prec) || !inDecimalRange(fromPrecision) ||
        !inDecimalRange(toPrecision))
        return false;
    // |amount × mantissa| < 2^126: the product always fits in 128 bits.
    Wide value = Wide(amount) * Wide(rate.er) / tenTo(static_cast<std::int32_t>(rate.prec));
    if (toPrecision > fromPrecision) {
        const Wide scale = tenTo(toPrecision - fromPrecision);
        // Checked before multiplying, because a large value times 10^18 could overflow even 128
        // bits.
        const Wide limit = Wide(INT64_MAX) / scale;
        if (value > limit || value < -limit)
            return false;
        value *= scale;
    } else {
        value /= tenTo(fromPrecision - toPrecision);
    }
    // Still needed after the division branch, where the value may be wider than 64 bits.
    if (value > INT64_MAX || value < INT64_MIN)
        return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

}  // namespace Zevaz::cdm
