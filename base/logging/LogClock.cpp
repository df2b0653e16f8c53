#include "base/logging/LogClock.h"

#include "base/system/Thread.h"

#include <atomic>
#include <ctime>

namespace kel::base::logging {

namespace {

int64_t realUtcSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}
uint32_t realThreadId() {
    return system::currentThreadId();
}

std::atomic<UtcSecondsSource> g_utcSource{&realUtcSeconds};
std::atomic<ThreadIdSource> g_threadIdSource{&realThreadId};

void put2(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

int readDigits(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeap(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

void setUtcSecondsSource(UtcSecondsSource source) noexcept {
    g_utcSource.store(source ? source : &realUtcSeconds);
}

void setThreadIdSource(ThreadIdSource source) noexcept {
    g_threadIdSource.store(source ? source : &realThreadId);
}

int64_t logUtcSeconds() noexcept {
    return g_utcSource.load(std::memory_order_relaxed)();
}
uint32_t logThreadId() noexcept {
    return g_threadIdSource.load(std::memory_order_relaxed)();
}

// Proleptic Gregorian calendar by eras of 400 years (146,097 days), no table and no loop.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) noexcept {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) noexcept {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2);
}

void formatUtcText(int64_t seconds, char out[19]) noexcept {
    int64_t days = seconds / SECONDS_PER_DAY;
    int64_t rest = seconds % SECONDS_PER_DAY;
    if (rest < 0) {
        rest += SECONDS_PER_DAY;
        --days;
    }
    int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days, year, month, day);
    if (year < 0)
        year = 0;
    if (year > 9999)
        year = 9999;
    const unsigned y = static_cast<unsigned>(year);
    put2(out, y / 100);
    put2(out + 2, y % 100);
    out[4] = '-';
    put2(out + 5, month);
    out[7] = '-';
    put2(out + 8, day);
    out[10] = ' ';
    put2(out + 11, static_cast<unsigned>(rest / 3600));
    out[13] = ':';
    put2(out + 14, static_cast<unsigned>(rest / 60 % 60));
    out[16] = ':';
    put2(out + 17, static_cast<unsigned>(rest % 60));
}

std::string utcText(int64_t seconds) {
    char buf[19];
    formatUtcText(seconds, buf);
    return std::string(buf, sizeof buf);
}

bool parseUtcText(const char* text, size_t length, int64_t& seconds) noexcept {
    if (!text || length != 19 || text[4] != '-' || text[7] != '-')
        return false;
    const int year = readDigits(text, 4);
    const int month = readDigits(text + 5, 2);
    const int day = readDigits(text + 8, 2);
    const int hour = readDigits(text + 11, 2);
    const int minute = readDigits(text + 14, 2);
    const int second = readDigits(text + 17, 2);
    if (year <= 1900 || month < 1 || month > 12 || day < 1 || hour < 0 || minute < 0 || second < 0)
        return false;
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int maxDay = monthDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    if (day > maxDay)
        return false;
    seconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                  SECONDS_PER_DAY +
              hour * 3600 + minute * 60 + second;
    return true;
}

}  // namespace kel::base::logging
