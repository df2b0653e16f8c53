#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// The localized text lookup of a window as the formatter sees it: the skin's string table
// first, then the global translations. The GUI layers implement it over their skins; the
// formatter never needs more.
class ILocalizedTexts {
public:
    virtual ~ILocalizedTexts() = default;

    // The text of key; the key itself when no table has it.
    virtual kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const = 0;
    virtual bool hasString(const kel::base::CStringUtf8& key) const = 0;
    // A UTC date-time text as local time in the skin's special date-time format.
    virtual kel::base::CStringUtf8 formatSpecialDateTime(
        const kel::base::CStringUtf8& utcDateTime) const = 0;

    // The text of key with its placeholders filled (numbers in C-locale decimal).
    kel::base::CStringUtf8 getStringWithArg1(const kel::base::CStringUtf8& key,
                                             const kel::base::CStringUtf8& arg1) const;
    kel::base::CStringUtf8 getStringWithArgs2(const kel::base::CStringUtf8& key,
                                              const kel::base::CStringUtf8& arg1,
                                              const kel::base::CStringUtf8& arg2) const;
    kel::base::CStringUtf8 getStringWithArgs3(const kel::base::CStringUtf8& key,
                                              const kel::base::CStringUtf8& arg1,
                                              const kel::base::CStringUtf8& arg2,
                                              const kel::base::CStringUtf8& arg3) const;
    kel::base::CStringUtf8 getStringWithNumber(const kel::base::CStringUtf8& key,
                                               std::uint64_t number) const;
    kel::base::CStringUtf8 getStringWithNumbers2(const kel::base::CStringUtf8& key,
                                                 std::uint64_t number1,
                                                 std::uint64_t number2) const;
    kel::base::CStringUtf8 getStringWithTextAndInt(const kel::base::CStringUtf8& key,
                                                   const kel::base::CStringUtf8& text,
                                                   std::int64_t number) const;
    // %1 part, %2 whole, %3 a text (the percentage).
    kel::base::CStringUtf8 getStringWithCounts(const kel::base::CStringUtf8& key,
                                               std::uint64_t part, std::uint64_t whole,
                                               const kel::base::CStringUtf8& text) const;
};

// The global translations alone, for callers without a skin. Dates stay as given.
class CGlobalLocalizedTexts : public ILocalizedTexts {
public:
    kel::base::CStringUtf8 getString(const kel::base::CStringUtf8& key) const override;
    bool hasString(const kel::base::CStringUtf8& key) const override;
    kel::base::CStringUtf8 formatSpecialDateTime(
        const kel::base::CStringUtf8& utcDateTime) const override;
};

// Texts of the global translations (the translations holder's lock is held while copying).
kel::base::CStringUtf8 globalText(const kel::base::CStringUtf8& key);
kel::base::CStringUtf8 getGlobalStringWithArg1(const kel::base::CStringUtf8& key,
                                               const kel::base::CStringUtf8& arg1);
kel::base::CStringUtf8 getGlobalStringWithArgs3(const kel::base::CStringUtf8& key,
                                                const kel::base::CStringUtf8& arg1,
                                                const kel::base::CStringUtf8& arg2,
                                                const kel::base::CStringUtf8& arg3);
kel::base::CStringUtf8 getGlobalStringWithArgs4(const kel::base::CStringUtf8& key,
                                                const kel::base::CStringUtf8& arg1,
                                                std::uint64_t number2,
                                                const kel::base::CStringUtf8& arg3,
                                                std::uint64_t number4);

// "card.suit." + clubs, diamonds, hearts, spades (0..3) and "card.value." + 2 .. A, Joker
// (0..13) from the global translations; other values give an empty text.
kel::base::CStringUtf8 cardSuitText(std::int32_t suit);
kel::base::CStringUtf8 cardValueText(std::int32_t rankIndex);

}  // namespace Zevaz
