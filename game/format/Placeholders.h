#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// Translation texts come from files and from the server, so they are never handed to
// printf. They are filled by the two engines below, which read no more values than given.

// Numbered placeholders: "%1" .. "%9" stand for args[0] .. args[8] while that many args are
// given; a "%" before any other character yields that character ("%%" gives "%", "%7"
// with fewer args gives "7"); a "%" at the very end is dropped. The result is cut to
// kPlaceholderMaxBytes on a character boundary, so a text repeating "%1" cannot blow up.
constexpr std::size_t kPlaceholderMaxBytes = std::size_t{1} << 20;
kel::base::CStringUtf8 fillPlaceholders(const kel::base::CStringUtf8& format,
                                        const kel::base::CStringUtf8* args, std::size_t count);
kel::base::CStringUtf8 fillPlaceholders(const kel::base::CStringUtf8& format,
                                        std::initializer_list<kel::base::CStringUtf8> args);

// The shared forms of the windows.
kel::base::CStringUtf8 formatWithArg1(const kel::base::CStringUtf8& format,
                                      const kel::base::CStringUtf8& arg1);
kel::base::CStringUtf8 formatWithStrings(const kel::base::CStringUtf8& format,
                                         const kel::base::CStringUtf8& arg1,
                                         const kel::base::CStringUtf8& arg2);
kel::base::CStringUtf8 formatWithStrings3(const kel::base::CStringUtf8& format,
                                          const kel::base::CStringUtf8& arg1,
                                          const kel::base::CStringUtf8& arg2,
                                          const kel::base::CStringUtf8& arg3);

// "%1" becomes the char (a NUL shows as the two characters backslash and "0"); a char of
// 0x80 or above is no 7-bit character and raises kel::base::EAnsiEncodingException.
kel::base::CStringUtf8 formatWithChar(const kel::base::CStringUtf8& format, char value);
// "%1" becomes the value in signed decimal.
kel::base::CStringUtf8 formatWithInt(const kel::base::CStringUtf8& format, std::int32_t value);

// Integer conversions only, for texts written with printf-style conversions (durations).
// Accepted: "%%" and "%d" / "%i" with the flags "-+ 0#", a width, a precision and the
// length letters h and l; each takes the next value. A conversion of any other kind, or one
// left without a value, is copied as it stands. Widths and precisions are capped at
// maxBytes and the result is cut to at most maxBytes bytes on a character boundary.
constexpr std::size_t kIntegerFormatMaxBytes = 1023;
kel::base::CStringUtf8 formatIntegers(const kel::base::CStringUtf8& format,
                                      const std::int32_t* values, std::size_t count,
                                      std::size_t maxBytes = kIntegerFormatMaxBytes);
kel::base::CStringUtf8 formatIntegers(const kel::base::CStringUtf8& format,
                                      std::initializer_list<std::int32_t> values,
                                      std::size_t maxBytes = kIntegerFormatMaxBytes);

// Cuts a text to at most maxBytes bytes without splitting a character.
kel::base::CStringUtf8 truncateUtf8(const kel::base::CStringUtf8& text, std::size_t maxBytes);

}  // namespace Zevaz
