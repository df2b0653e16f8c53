#pragma once

#include <QString>

#include <cstdint>

#include "base/text/StringUtf8.h"

class QLabel;
class QRegularExpressionValidator;

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::utils {

// Input checks of the account forms, chat and menus. The patterns match case-sensitively.

// New validators without a parent: the caller sets one on an edit and decides when it goes.
QRegularExpressionValidator* emailValidator();
QRegularExpressionValidator* strictTextValidator();
QRegularExpressionValidator* freeTextValidator();
QRegularExpressionValidator* dashedNumberValidator();

// Whole-text matches.
bool isValidEmail(const kel::base::CStringUtf8& text);
bool isValidEmail(const QString& text);
bool isValidEmail(const char* text);
bool isValidFreeText(const kel::base::CStringUtf8& text);
bool isValidFreeText(const QString& text);
bool isValidFreeText(const char* text);
bool isDashedNumber(const kel::base::CStringUtf8& text);
bool isDashedNumber(const QString& text);
bool isDashedNumber(const char* text);
// Any text while the data model's strict user-id switch (strictUserIds) is off, else only the
// strict text set.
bool isValidUserId(bool strictUserIds, const kel::base::CStringUtf8& text);
bool isValidUserId(bool strictUserIds, const QString& text);
bool isValidUserId(bool strictUserIds, const char* text);

// Puts the digits of number into the dots of an ASCII template, one per dot from the left.
// Pattern mode escapes "(", ")" and "+" and leaves "\d" for dots past the digits; mask mode
// writes a literal nine as "\9" and "9" (a required digit) past the digits. A non-ASCII
// template raises kel::base::EAnsiEncodingException.
kel::base::CStringUtf8 buildDigitPattern(const kel::base::CStringUtf8& pattern, std::int32_t number,
                                         bool regularExpression);
// "+", the country code and the template's remaining dots as digits; any digits without a
// template or country code.
bool isValidPhoneNumber(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& pattern,
                        std::int32_t countryCode);

// Appends " *" unless the label's text already holds a star.
void markRequiredLabel(scl::IStatic& label);
void markRequiredLabel(QLabel& label);

// Text clean-ups.
kel::base::CStringUtf8 ensureTrailingNewline(const kel::base::CStringUtf8& text);
kel::base::CStringUtf8 stripMnemonicText(const kel::base::CStringUtf8& text);
kel::base::CStringUtf8 removeFirstAmpersand(const kel::base::CStringUtf8& text);
// Decomposes the text and keeps at most limit combining marks after each other character.
kel::base::CStringUtf8 limitCombiningMarks(const kel::base::CStringUtf8& text, std::uint32_t limit);
kel::base::CStringUtf8 stripTrailingEllipsis(const kel::base::CStringUtf8& text);
// Non-overlapping occurrences from the start; an empty what changes nothing.
kel::base::CStringUtf8 replaceAll(const kel::base::CStringUtf8& text,
                                  const kel::base::CStringUtf8& what,
                                  const kel::base::CStringUtf8& by);

}  // namespace Zevaz::utils
