#include "app/manager/TooltipCurrencyRates.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text/StringUtf8.h"

namespace {

using Zevaz::cc::CTooltipCurrencyRates;

std::string str(const kel::base::CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

TEST(TooltipCurrencyRatesTest, TooltipAmountsInThePlayersCurrency) {
    CTooltipCurrencyRates rates;
    rates.setCurrency("BTC");
    rates.setRate("BTC", 0);
    EXPECT_EQ(str(rates.formatAmount(123456789)), "1.23456789 BTC") << "whatever the rates hold";
    EXPECT_EQ(str(rates.formatAmount(-5)), "-0.00000005 BTC");
    rates.setCurrency("EUR");
    EXPECT_EQ(str(rates.formatAmount(1000)), "") << "no rate: empty, not zero";
    rates.setRate("EUR", 2000000);  // two for one
    const std::string converted = str(rates.formatAmount(1000));
    EXPECT_EQ(converted.rfind("20", 0), 0u) << converted;
    EXPECT_EQ(converted.substr(converted.size() - 4), " EUR");
}

}  // namespace
