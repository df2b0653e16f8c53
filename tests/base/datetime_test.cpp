#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "tests/support/ScopedEnv.h"

using kel::base::CStringUtf8;
using namespace Zevaz;

namespace {

std::string str(const CStringUtf8& s) {
    return s.c_str();
}

TEST(DateTime, ParseAcceptsValidTextsAndRoundTrips) {
    const char* const valid[] = {
        "2024-02-29 12:00:00", "2000-02-29 00:00:00", "1901-01-01 00:00:00",
        "2024-12-31 23:59:59", "9999-12-31 23:59:59", "1970-01-01 00:00:00",
    };
    for (const char* text : valid) {
        const std::tm t = parseDateTime(text);
        EXPECT_EQ(t.tm_isdst, -1) << text;
        EXPECT_EQ(str(formatDateTime(t)), text) << text;
    }
    const std::tm t = parseDateTime("2024-03-10 07:08:09");
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 10);
    EXPECT_EQ(t.tm_hour, 7);
    EXPECT_EQ(t.tm_min, 8);
    EXPECT_EQ(t.tm_sec, 9);
    EXPECT_EQ(t.tm_wday, 0);
    EXPECT_EQ(t.tm_yday, 0);
    // The separators at 10, 13 and 16 are not examined; times are not range-checked.
    EXPECT_EQ(str(formatDateTime(parseDateTime("2024-01-01T10:20:30"))), "2024-01-01 10:20:30");
    EXPECT_EQ(parseDateTime("2024-01-01 24:61:99").tm_min, 61);
}

TEST(DateTime, ParseRejectsMalformedTexts) {
    const char* const invalid[] = {
        "2023-02-29 12:00:00",
        "1900-02-29 12:00:00",
        "2024-13-01 00:00:00",
        "2024-00-01 00:00:00",
        "2024-04-31 00:00:00",
        "2024-04-00 00:00:00",
        "1900-01-01 00:00:00",
        "2024-1-01 00:00:00",
        "2024-01-01 00:00:000",
        "2024/01/01 00:00:00",
        "2024-01-01 0a:00:00",
        "-024-01-01 00:00:00",
        "",
        "0000-00-00 00:00:01",
    };
    for (const char* text : invalid) {
        try {
            parseDateTime(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const kel::base::ELogicError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Wrong date time format: ") + text);
        }
    }
}

TEST(DateTime, ZeroTextStandsForNoTime) {
    EXPECT_EQ(str(zeroDateTime()), "0000-00-00 00:00:00");
    EXPECT_EQ(&zeroDateTime(), &zeroDateTime());
    const std::tm t = parseDateTime(zeroDateTime());
    EXPECT_EQ(t.tm_year, 0);
    EXPECT_EQ(t.tm_mday, 0);
    EXPECT_EQ(t.tm_isdst, 0);
    EXPECT_EQ(str(formatDateTime(std::tm{})), "0000-00-00 00:00:00");
    std::tm onlyDst{};
    onlyDst.tm_isdst = 1;  // the daylight flag is not looked at
    EXPECT_EQ(str(formatDateTime(onlyDst)), "0000-00-00 00:00:00");
}

TEST(DateTime, AdditionsShiftOrGiveZero) {
    struct Case {
        const char* text;
        std::int64_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {"0000-00-00 00:00:00", 3600, "0000-00-00 00:00:00"},
        {"2024-12-31 23:59:59", 1, "2025-01-01 00:00:00"},
        {"2024-02-28 12:00:00", 86400, "2024-02-29 12:00:00"},
        {"1970-01-01 00:00:05", -10, "0000-00-00 00:00:00"},
        {"1970-01-01 00:00:05", -5, "1970-01-01 00:00:00"},
        {"2024-01-01 24:00:00", 0, "2024-01-02 00:00:00"},  // normalised
        {"2038-01-19 03:14:07", 1, "2038-01-19 03:14:08"},  // past the 32-bit clock
        {"9999-12-31 23:59:59", 1, "0000-00-00 00:00:00"},  // no 5-digit years
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(addLongSecondsToDateTime(c.text, c.seconds)), c.expected) << c.text;
        EXPECT_EQ(str(addSecondsToDateTime(c.text, static_cast<std::int32_t>(c.seconds))),
                  c.expected)
            << c.text;
    }
    EXPECT_EQ(str(addHoursToDateTime("2024-03-10 10:00:00", -24)), "2024-03-09 10:00:00");
    EXPECT_EQ(str(addHoursToDateTime("2024-03-10 10:00:00", 2)), "2024-03-10 12:00:00");
    EXPECT_EQ(str(addLongSecondsToDateTime("2024-03-10 10:00:00", INT64_MAX)),
              "0000-00-00 00:00:00");
    EXPECT_EQ(
        str(addLongSecondsToDateTime("2000-01-01 00:00:00", 100LL * 365 * 86400 + 25 * 86400)),
        "2100-01-01 00:00:00");
    EXPECT_THROW(addSecondsToDateTime("2024-02-30 00:00:00", 1), kel::base::ELogicError);
}

TEST(DateTime, TimeDiffInSeconds) {
    EXPECT_EQ(timeDiff("2024-01-01 00:00:10", "2024-01-01 00:00:00"), 10);
    EXPECT_EQ(timeDiff("2024-01-01 00:00:00", "2024-01-01 00:00:10"), -10);
    EXPECT_EQ(timeDiff("2024-01-01 24:00:00", "2024-01-02 00:00:00"), 0);
    EXPECT_EQ(timeDiff("2040-01-01 00:00:00", "2039-12-31 00:00:00"), 86400);
    EXPECT_EQ(timeDiff("1970-01-01 00:00:00", "2038-01-19 03:14:07"), INT32_MIN + 1);

    struct Case {
        const char* a;
        const char* b;
        const char* message;
    };
    const Case failures[] = {
        {"0000-00-00 00:00:00", "2024-01-01 00:00:00",
         "timeDiff wrong argument: 0000-00-00 00:00:00"},
        {"2024-01-01 00:00:00", "1969-12-31 23:59:59",
         "timeDiff wrong argument: 1969-12-31 23:59:59"},
        {"2100-01-01 00:00:00", "1970-01-01 00:00:00",
         "timeDiff wrong argument: 2100-01-01 00:00:00 - 1970-01-01 00:00:00"},
    };
    for (const Case& c : failures) {
        try {
            timeDiff(c.a, c.b);
            ADD_FAILURE() << c.a << " " << c.b;
        } catch (const kel::base::EInvalidArgument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(timeDiff("2024-01-01", "2024-01-01 00:00:00"), kel::base::ELogicError);
}

TEST(DateTime, SmallHelpers) {
    struct MinSec {
        std::int32_t seconds;
        const char* text;
    };
    for (const MinSec& c : {MinSec{125, "2:05"}, MinSec{59, "0:59"}, MinSec{-5, "0:-05"},
                            MinSec{0, "0:00"}, MinSec{-125, "-2:-05"}, MinSec{6000, "100:00"}}) {
        EXPECT_EQ(str(formatMinutesSeconds(c.seconds)), c.text) << c.seconds;
    }

    const std::tm t = secondsToTimeOfDay(90061);  // 25 h 1 min 1 s
    EXPECT_EQ(t.tm_hour, 25);
    EXPECT_EQ(t.tm_min, 1);
    EXPECT_EQ(t.tm_sec, 1);
    EXPECT_EQ(t.tm_mday, 0);
    EXPECT_EQ(timeOfDayToSeconds(t), 90061);

    for (int year : {2000, 2024, 1600})
        EXPECT_TRUE(isLeapYear(year)) << year;
    for (int year : {1900, 2023, 2100})
        EXPECT_FALSE(isLeapYear(year)) << year;
    EXPECT_TRUE(isLeapYear(65536 + 2024));  // only the low 16 bits count
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    EXPECT_FALSE(isValidDate(1900, 1, 1));
    EXPECT_FALSE(isValidDate(2024, 6, 31));

    EXPECT_EQ(parseDigits("0042", 4), 42);
    EXPECT_EQ(parseDigits("4x", 2), -1);
    EXPECT_EQ(parseDigits("", 0), 0);
    EXPECT_EQ(parseDigits("99999999999", 11), -1);  // beyond 32 bits
}

TEST(DateTime, NowIsAValidUtcText) {
    const CStringUtf8 now = utcNowAsString();
    // Digits everywhere but "-", "-", " ", ":", ":" at their fixed places.
    const std::string text = str(now);
    ASSERT_EQ(text.size(), 19u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char sep = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : 0;
        if (sep != 0)
            EXPECT_EQ(text[i], sep) << text;
        else
            EXPECT_TRUE(text[i] >= '0' && text[i] <= '9') << text;
    }
    EXPECT_NO_THROW(parseDateTime(now));
    EXPECT_LE(std::abs(timeDiff(utcNowAsString(), now)), 2);
}

TEST(DateTime, LocalZoneFollowsTheEnvironment) {
    {
        const vztest::CScopedEnv zone("TZ", "EST5EDT");
        EXPECT_EQ(localTimezoneSeconds(), 5 * 3600);
        EXPECT_TRUE(localDaylightFlag());
    }
    {
        const vztest::CScopedEnv zone("TZ", "UTC0");
        EXPECT_EQ(localTimezoneSeconds(), 0);
        EXPECT_FALSE(localDaylightFlag());
    }
    tzset();
}

}  // namespace
