#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "base/text/StringUtf8.h"

namespace Zevaz {

// Date-time texts are UTC points in time written "YYYY-MM-DD hh:mm:ss"
// (19 characters). The zero text "0000-00-00 00:00:00" means no time at all.
// Seconds since 1970 are 64-bit; representable instants run from
// 1970-01-01 00:00:00 to 9999-12-31 23:59:59 so that every text stays 19
// characters long.

// The shared zero text.
const kel::base::CStringUtf8& zeroDateTime();

// The current UTC time as a date-time text.
kel::base::CStringUtf8 utcNowAsString();

// Reads a date-time text into a broken-down UTC time (month from 0, years
// since 1900, weekday and day of year 0, daylight flag -1). The zero text gives
// an all-zero time. Any other text that breaks the format raises ELogicError.
std::tm parseDateTime(const kel::base::CStringUtf8& text);

// The date-time text of a broken-down time; an all-zero time gives the zero text.
kel::base::CStringUtf8 formatDateTime(const std::tm& t);

// a minus b in seconds. A text outside the representable range (the zero text
// included) raises EInvalidArgument, as does a difference beyond 32 bits.
std::int32_t timeDiff(const kel::base::CStringUtf8& a, const kel::base::CStringUtf8& b);

// Shift a text; the zero text stays zero, and a result outside the
// representable range gives the zero text.
kel::base::CStringUtf8 addSecondsToDateTime(const kel::base::CStringUtf8& text,
                                            std::int32_t seconds);
kel::base::CStringUtf8 addLongSecondsToDateTime(const kel::base::CStringUtf8& text,
                                                std::int64_t seconds);
kel::base::CStringUtf8 addHoursToDateTime(const kel::base::CStringUtf8& text, std::int32_t hours);

// "m:ss" ("%d:%.2d" of seconds / 60 and seconds % 60).
kel::base::CStringUtf8 formatMinutesSeconds(std::int32_t seconds);

// Hours are not reduced modulo 24.
std::tm secondsToTimeOfDay(std::int32_t seconds);
std::int32_t timeOfDayToSeconds(const std::tm& t);

// Both look at the low 16 bits of each value only.
bool isLeapYear(std::int32_t year);
bool isValidDate(std::int32_t year, std::int32_t month, std::int32_t day);

// Decimal value of count digits; -1 on a non-digit or a value beyond 32 bits.
std::int32_t parseDigits(const char* chars, std::size_t count);

// The C library's view of the local zone.
bool localDaylightFlag();
std::int32_t localTimezoneSeconds();  // seconds west of UTC

}  // namespace Zevaz
