#pragma once

#include <cstdint>
#include <map>

#include "base/text/StringUtf8.h"

namespace Zevaz::cc {

// Amounts in the player's tooltip currency: bitcoin with eight decimals, any other code
// through its rate (millionths); a code without a rate gives an empty text.
class CTooltipCurrencyRates {
public:
    void setCurrency(const kel::base::CStringUtf8& code) { m_code = code; }
    const kel::base::CStringUtf8& currency() const { return m_code; }
    void setRate(const kel::base::CStringUtf8& code, std::int64_t millionths) {
        m_rates[code] = millionths;
    }
    kel::base::CStringUtf8 formatAmount(std::int64_t amount);

private:
    kel::base::CStringUtf8 m_code;
    std::map<kel::base::CStringUtf8, std::int64_t> m_rates;
};

}  // namespace Zevaz::cc
