#pragma once

// Texts and money of the tournament lobby tests: a map of translations (a missing key is its
// own text) and currencies whose texts show the money type.

#include <map>
#include <memory>
#include <string>

#include "base/text/StringUtf8.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/Currency.h"
#include "tests/support/ScopedCurrency.h"

namespace vztest {

class CMapTexts : public Zevaz::ILocalizedTexts {
public:
    CMapTexts() = default;
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const override {
        const auto it = m_texts.find(key.c_str());
        return it == m_texts.end() ? key : kel::base::CStringUtf8(it->second.c_str());
    }
    bool hasString(const kel::base::CStringUtf8& key) const override {
        return m_texts.count(key.c_str()) != 0;
    }
    kel::base::CStringUtf8 formatSpecialDateTime(const kel::base::CStringUtf8& utc) const override {
        return utc;
    }
    void set(const std::string& key, const std::string& text) { m_texts[key] = text; }

private:
    std::map<std::string, std::string> m_texts;
};

// 'T' tournament chips without fraction ("5000 chips"), 'E' euros, anything else dollars, both
// with two decimals and no zero fraction ("$12.5", "$3").
class CTestCurrencies : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType,
                         kel::base::CStringUtf8&, kel::base::CStringUtf8&) override {
        info = Zevaz::CCurrencyInfo();
        info.moneyType = moneyType;
        info.prec = moneyType == 'T' ? 0 : 2;
        info.precShow = info.prec;
        info.format = moneyType == 'T' ? "%1 chips" : moneyType == 'E' ? "EUR%1" : "$%1";
        return true;
    }
};

class CScopedTestCurrencies : public CScopedCurrencySource {
public:
    CScopedTestCurrencies() : CScopedCurrencySource(std::make_shared<CTestCurrencies>()) {}
};

}  // namespace vztest
