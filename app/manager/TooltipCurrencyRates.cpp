/*
 * Turns an integer amount into tooltip text by one of two routes: pure integer arithmetic for
 * bitcoin, or a conversion in double through the stored rate for other codes.
 */
#include "app/manager/TooltipCurrencyRates.h"

#include <string>

#include "protocol/records/Currency.h"

namespace Zevaz::cc {

using kel::base::CStringUtf8;

CStringUtf8 CTooltipCurrencyRates::formatAmount(std::int64_t amount) {
    if (m_code == "BTC") {
        const bool negative = amount < 0;
        // Negating in unsigned arithmetic keeps the lowest int64 value defined, where a signed
        // minus would overflow.
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
        std::string fraction = std::to_string(magnitude % 100000000u);
        // Restores the leading zeros to_string drops: -5000000 leaves remainder 5000000, padded to
        // 05000000, and gives "-0.05000000 BTC".
        fraction.insert(0, 8 - fraction.size(), '0');
        const std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100000000u) +
                                 "." + fraction + " BTC";
        return CStringUtf8(text.c_str());
    }
    // A code not yet in the map gets a 0 entry here, and an existing rate is left as it is; a
    // stored 0 therefore reads the same as no rate.
    const std::int64_t rate = m_rates.emplace(m_code, 0).first->second;
    if (rate == 0)
        return {};
    // The cast drops the fraction toward zero: amount 333 at rate 1500000 is 499.5 and becomes
    // 499.
    const auto converted =
        static_cast<std::int64_t>(static_cast<double>(amount) * static_cast<double>(rate) / 1e6);
    return formatFunds(converted, 'R', false, true, false) + " " + m_code;
}

}  // namespace Zevaz::cc
