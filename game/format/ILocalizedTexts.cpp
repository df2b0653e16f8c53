/*
 * Turns text keys into finished texts. The base-class helpers fetch a format through the virtual
 * getString and pass it to the placeholder engine, so an implementation supplies only the lookups
 * and the date format. Numbers become decimal text first, which leaves the engine with nothing but
 * strings to insert. The global functions take the same path but start from the global
 * translations instead of a skin.
 */
#include "game/format/ILocalizedTexts.h"

#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

CStringUtf8 decimal(std::uint64_t n) {
    return CStringUtf8::fromUInt64(n);
}

}  // namespace

// When no table has the key, getString gives the key back and that becomes the format. A key
// without "%" then comes out unchanged, and the argument does not appear.
CStringUtf8 ILocalizedTexts::getStringWithArg1(const CStringUtf8& key,
                                               const CStringUtf8& arg1) const {
    return formatWithArg1(getString(key), arg1);
}

CStringUtf8 ILocalizedTexts::getStringWithArgs2(const CStringUtf8& key, const CStringUtf8& arg1,
                                                const CStringUtf8& arg2) const {
    return formatWithStrings(getString(key), arg1, arg2);
}

CStringUtf8 ILocalizedTexts::getStringWithArgs3(const CStringUtf8& key, const CStringUtf8& arg1,
                                                const CStringUtf8& arg2,
                                                const CStringUtf8& arg3) const {
    return formatWithStrings3(getString(key), arg1, arg2, arg3);
}

CStringUtf8 ILocalizedTexts::getStringWithNumber(const CStringUtf8& key,
                                                 std::uint64_t number) const {
    return formatWithArg1(getString(key), decimal(number));
}

CStringUtf8 ILocalizedTexts::getStringWithNumbers2(const CStringUtf8& key, std::uint64_t number1,
                                                   std::uint64_t number2) const {
    return formatWithStrings(getString(key), decimal(number1), decimal(number2));
}

// The number is signed here, so -5 prints as "-5"; through decimal() it would turn into a huge
// unsigned value.
CStringUtf8 ILocalizedTexts::getStringWithTextAndInt(const CStringUtf8& key,
                                                     const CStringUtf8& text,
                                                     std::int64_t number) const {
    return formatWithStrings(getString(key), text, CStringUtf8::fromInt64(number));
}

CStringUtf8 ILocalizedTexts::getStringWithCounts(const CStringUtf8& key, std::uint64_t part,
                                                 std::uint64_t whole,
                                                 const CStringUtf8& text) const {
    return formatWithStrings3(getString(key), decimal(part), decimal(whole), text);
}

CStringUtf8 CGlobalLocalizedTexts::getString(const CStringUtf8& key) const {
    return globalText(key);
}

bool CGlobalLocalizedTexts::hasString(const CStringUtf8& key) const {
    return globalStrings().contains(key);
}

CStringUtf8 CGlobalLocalizedTexts::formatSpecialDateTime(const CStringUtf8& utcDateTime) const {
    return utcDateTime;
}

CStringUtf8 globalText(const CStringUtf8& key) {
    return globalStrings().text(key);
}

CStringUtf8 getGlobalStringWithArg1(const CStringUtf8& key, const CStringUtf8& arg1) {
    return formatWithArg1(globalText(key), arg1);
}

CStringUtf8 getGlobalStringWithArgs3(const CStringUtf8& key, const CStringUtf8& arg1,
                                     const CStringUtf8& arg2, const CStringUtf8& arg3) {
    return formatWithStrings3(globalText(key), arg1, arg2, arg3);
}

// Placeholders follow the parameter order, so "%2" and "%4" are the numbers.
CStringUtf8 getGlobalStringWithArgs4(const CStringUtf8& key, const CStringUtf8& arg1,
                                     std::uint64_t number2, const CStringUtf8& arg3,
                                     std::uint64_t number4) {
    return fillPlaceholders(globalText(key), {arg1, decimal(number2), arg3, decimal(number4)});
}

// The value indexes the array directly, so the order of the names is fixed and the range check
// must match their count. For example, 2 gives the key "card.suit.hearts".
CStringUtf8 cardSuitText(std::int32_t suit) {
    static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
    if (suit < 0 || suit > 3)
        return CStringUtf8();
    return globalText(CStringUtf8("card.suit.") + kSuits[suit]);
}

// The index is not the printed value: 0 is "2", 8 is "10", 12 is "A" and 13 is "Joker".
CStringUtf8 cardValueText(std::int32_t rankIndex) {
    static const char* const kValues[] = {"2", "3",  "4", "5", "6", "7", "8",
                                          "9", "10", "J", "Q", "K", "A", "Joker"};
    if (rankIndex < 0 || rankIndex > 13)
        return CStringUtf8();
    return globalText(CStringUtf8("card.value.") + kValues[rankIndex]);
}

}  // namespace Zevaz
