/*
 * Gives the formatter tests known texts and known money. FakeSkin answers the lookups of
 * formatters that take a skin, DollarSource gives one money type a currency format, and
 * FormatFixture installs the global tables around each test. Formatters that read global strings
 * instead need setGlobal before the call.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/FormatterRecords.h"
#include "game/format/FormatterServices.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/Currency.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/ScopedCurrency.h"

namespace Zevaz {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// CStatTextLine. The cast to int prints caption as a number, since a byte-sized field would print
// as a character.
inline void PrintTo(const CStatTextLine& line, std::ostream* os) {
    *os << "{\"" << std::string(line.text.begin(), line.text.end()) << "\", " << int(line.caption)
        << "}";
}
}  // namespace Zevaz

namespace formattest {

using kel::base::CStringUtf8;
using Texts = std::initializer_list<std::pair<const char*, const char*>>;

inline std::string str(const CStringUtf8& text) {
    return std::string(text.begin(), text.end());
}

// A skin's string table: a missing key reads as itself.
class FakeSkin : public Zevaz::ILocalizedTexts {
public:
    FakeSkin() = default;
    FakeSkin(Texts texts) { add(texts); }

    // Overwrites the text of a key that is already there.
    void add(Texts texts) {
        for (const auto& t : texts)
            m_texts[t.first] = t.second;
    }
    void remove(const char* key) { m_texts.erase(key); }

    CStringUtf8 getString(const CStringUtf8& key) const override {
        const auto it = m_texts.find(str(key));
        return it == m_texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    bool hasString(const CStringUtf8& key) const override { return m_texts.count(str(key)) != 0; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override {
        return "local " + utc;
    }

private:
    std::map<std::string, std::string> m_texts;
};

// 'D' shows cents behind "$"; other money types print plain minor units.
class DollarSource : public Zevaz::ICurrencyInfoSource {
public:
    bool getCurrencyInfo(Zevaz::CCurrencyInfo& info, std::int32_t moneyType, CStringUtf8&,
                         CStringUtf8&) override {
        // Returning false leaves info untouched, and amounts then print without a symbol: 300 of
        // type 'P' reads 300.
        if (moneyType != 'D')
            return false;
        info.moneyType = 'D';
        info.prec = 2;
        info.precShow = 2;
        info.format = "$%1";
        info.fullName = "US Dollar";
        return true;
    }
};

// Global translations, converters and the currency source for one test; all undone after.
class FormatFixture : public ::testing::Test {
protected:
    FormatFixture() { initEnumConverters(); }

    // Adds to what earlier calls set: a later call can replace one key and the others still
    // resolve.
    static void setGlobal(Texts texts) { vztest::CScopedGlobalStrings::set(texts); }

private:
    vztest::CScopedCurrencySource m_currencies{std::make_shared<DollarSource>()};
    vztest::CScopedGlobalStrings m_strings;
};

}  // namespace formattest
