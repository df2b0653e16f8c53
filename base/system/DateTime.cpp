#include "base/system/DateTime.h"

#include <cstdio>
#include <limits>

#include "base/text/Exceptions.h"

namespace Zevaz {

using kel::base::CStringUtf8;

namespace {

constexpr std::size_t kTextSize = 19;
constexpr std::int64_t kSecondsPerDay = 86400;
// 9999-12-31 23:59:59: the last instant whose text keeps a four-digit year.
constexpr std::int64_t kLastSecond = 253402300799;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Seconds since 1970 of a broken-down UTC time; hours, minutes and seconds
// out of their usual ranges are carried over.
std::int64_t toEpochSeconds(const std::tm& t) {
    const std::int64_t days = daysFromCivil(std::int64_t{t.tm_year} + 1900,
                                            std::int64_t{t.tm_mon} + 1, std::int64_t{t.tm_mday});
    return days * kSecondsPerDay + std::int64_t{t.tm_hour} * 3600 + std::int64_t{t.tm_min} * 60 +
           std::int64_t{t.tm_sec};
}

bool isRepresentable(std::int64_t seconds) {
    return seconds >= 0 && seconds <= kLastSecond;
}

CStringUtf8 formatEpochSeconds(std::int64_t seconds) {
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm t{};
    if (!isRepresentable(seconds) || gmtime_r(&value, &t) == nullptr) {
        return zeroDateTime();
    }
    return formatDateTime(t);
}

CStringUtf8 addToDateTime(const CStringUtf8& text, std::int64_t seconds) {
    if (text == zeroDateTime()) {
        return zeroDateTime();
    }
    const std::int64_t start = toEpochSeconds(parseDateTime(text));
    std::int64_t sum = 0;
    if (!isRepresentable(start) || __builtin_add_overflow(start, seconds, &sum)) {
        return zeroDateTime();
    }
    return formatEpochSeconds(sum);
}

void appendTwoDigits(CStringUtf8& out, int value) {
    if (value < 10) {
        out.append("0");
    }
    out.appendInt(value);
}

[[noreturn]] void throwWrongFormat(const CStringUtf8& text) {
    throw kel::base::ELogicError("Wrong date time format: " + text);
}

}  // namespace

const CStringUtf8& zeroDateTime() {
    static const CStringUtf8 zero("0000-00-00 00:00:00");
    return zero;
}

CStringUtf8 utcNowAsString() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    if (now == static_cast<std::time_t>(-1) || gmtime_r(&now, &t) == nullptr) {
        throw kel::base::ELogicError("The call to gmtime_s in utcNowAsString() has failed.");
    }
    return formatDateTime(t);
}

std::tm parseDateTime(const CStringUtf8& text) {
    std::tm t{};
    if (text == zeroDateTime()) {
        return t;
    }
    const char* p = text.c_str();
    if (text.byteSize() != kTextSize || p[4] != '-' || p[7] != '-') {
        throwWrongFormat(text);
    }
    const std::int32_t year = parseDigits(p, 4);
    const std::int32_t month = parseDigits(p + 5, 2);
    const std::int32_t day = parseDigits(p + 8, 2);
    const std::int32_t hour = parseDigits(p + 11, 2);
    const std::int32_t minute = parseDigits(p + 14, 2);
    const std::int32_t second = parseDigits(p + 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 ||
        !isValidDate(year, month, day)) {
        throwWrongFormat(text);
    }
    t.tm_sec = second;
    t.tm_min = minute;
    t.tm_hour = hour;
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_isdst = -1;
    return t;
}

CStringUtf8 formatDateTime(const std::tm& t) {
    if (t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && t.tm_mday == 0 && t.tm_mon == 0 &&
        t.tm_year == 0 && t.tm_wday == 0 && t.tm_yday == 0) {
        return zeroDateTime();
    }
    CStringUtf8 out(std::size_t{20});
    kel::base::int64ToString(out, std::int64_t{t.tm_year} + 1900);
    out.append("-");
    appendTwoDigits(out, t.tm_mon + 1);
    out.append("-");
    appendTwoDigits(out, t.tm_mday);
    out.append(" ");
    appendTwoDigits(out, t.tm_hour);
    out.append(":");
    appendTwoDigits(out, t.tm_min);
    out.append(":");
    appendTwoDigits(out, t.tm_sec);
    return out;
}

std::int32_t timeDiff(const CStringUtf8& a, const CStringUtf8& b) {
    const std::int64_t secondsA = toEpochSeconds(parseDateTime(a));
    const std::int64_t secondsB = toEpochSeconds(parseDateTime(b));
    if (!isRepresentable(secondsA)) {
        throw kel::base::EInvalidArgument("timeDiff wrong argument: " + a);
    }
    if (!isRepresentable(secondsB)) {
        throw kel::base::EInvalidArgument("timeDiff wrong argument: " + b);
    }
    const std::int64_t diff = secondsA - secondsB;
    if (diff < std::numeric_limits<std::int32_t>::min() ||
        diff > std::numeric_limits<std::int32_t>::max()) {
        // Wider apart than 32-bit seconds can say: refuse rather than wrap.
        throw kel::base::EInvalidArgument("timeDiff wrong argument: " + a + " - " + b);
    }
    return static_cast<std::int32_t>(diff);
}

CStringUtf8 addSecondsToDateTime(const CStringUtf8& text, std::int32_t seconds) {
    return addToDateTime(text, seconds);
}

CStringUtf8 addLongSecondsToDateTime(const CStringUtf8& text, std::int64_t seconds) {
    return addToDateTime(text, seconds);
}

CStringUtf8 addHoursToDateTime(const CStringUtf8& text, std::int32_t hours) {
    return addToDateTime(text, std::int64_t{hours} * 3600);
}

CStringUtf8 formatMinutesSeconds(std::int32_t seconds) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d:%.2d", seconds / 60, seconds % 60);
    return CStringUtf8(buffer);
}

std::tm secondsToTimeOfDay(std::int32_t seconds) {
    std::tm t{};
    t.tm_sec = (seconds % 3600) % 60;
    t.tm_min = (seconds % 3600) / 60;
    t.tm_hour = seconds / 3600;
    return t;
}

std::int32_t timeOfDayToSeconds(const std::tm& t) {
    // Formed in 64 bits so that odd inputs cannot overflow; the result wraps.
    const std::int64_t total =
        std::int64_t{t.tm_sec} + std::int64_t{t.tm_min} * 60 + std::int64_t{t.tm_hour} * 3600;
    return static_cast<std::int32_t>(total);
}

bool isLeapYear(std::int32_t year) {
    const std::uint16_t y = static_cast<std::uint16_t>(year);
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool isValidDate(std::int32_t year, std::int32_t month, std::int32_t day) {
    static constexpr std::uint16_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
    const std::uint16_t y = static_cast<std::uint16_t>(year);
    const std::uint16_t m = static_cast<std::uint16_t>(month);
    const std::uint16_t d = static_cast<std::uint16_t>(day);
    if (y <= 1900 || m < 1 || m > 12 || d < 1) {
        return false;
    }
    const std::uint16_t length = (m == 2 && isLeapYear(y)) ? 29 : kDaysInMonth[m - 1];
    return d <= length;
}

std::int32_t parseDigits(const char* chars, std::size_t count) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = chars[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return -1;
        }
    }
    return static_cast<std::int32_t>(value);
}

bool localDaylightFlag() {
    tzset();
    return daylight != 0;
}

std::int32_t localTimezoneSeconds() {
    tzset();
    return static_cast<std::int32_t>(timezone);
}

}  // namespace Zevaz
