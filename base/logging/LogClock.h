#pragma once

#include <cstdint>
#include <string>

namespace kel::base::logging {

// The two facts every record carries that come from outside: the UTC time and the calling
// thread's id. Both can be replaced (golden tests, fake clocks); nullptr restores the real one.
using UtcSecondsSource = int64_t (*)();
using ThreadIdSource = uint32_t (*)();

void setUtcSecondsSource(UtcSecondsSource source) noexcept;
void setThreadIdSource(ThreadIdSource source) noexcept;

// Seconds since 1970-01-01 00:00:00 UTC from the current source.
int64_t logUtcSeconds() noexcept;
// The calling thread's system id from the current source.
uint32_t logThreadId() noexcept;

constexpr int64_t SECONDS_PER_DAY = 86400;

// Writes the 19 characters "YYYY-MM-DD hh:mm:ss" for a UTC time (years 0..9999).
void formatUtcText(int64_t seconds, char out[19]) noexcept;
std::string utcText(int64_t seconds);

// Reads "YYYY-MM-DD?hh:mm:ss" (any separator at 10): the date must be valid (year above 1900);
// hours, minutes and seconds are only required to be two digits and are carried into the sum.
bool parseUtcText(const char* text, size_t length, int64_t& seconds) noexcept;

// Days since 1970-01-01 for a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) noexcept;
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) noexcept;

}  // namespace kel::base::logging
