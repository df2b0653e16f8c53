// Date-time picker: formats, single-field setters, UTC texts, change events and
// the value that survives a re-creation.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "controls/datetime/DateTimePicker.h"
#include "controls/datetime/QtCustomDateTimePicker.h"
#include "controls/form/WidgetForm.h"

using namespace Zevaz::scl;

namespace {

// Exercises the date-time picker in its date-only, time-only and combined modes, reading the value
// back as ISO text, as UTC text and from the Qt edit under it. The fixture builds only the form;
// each test makes its pickers with the mode it needs, and they all report to one sink that counts
// full, date and time changes. Setters here do raise events, so a test that checks for silence has
// to compare with a count taken after its last setter.
struct PickerSink : IDateTimePickerEvents {
    void onDateTimeChanged(IDateTimePicker* /*picker*/) override { ++dateTimes; }
    void onDateChanged(IDateTimePicker* /*picker*/) override { ++dates; }
    void onTimeChanged(IDateTimePicker* /*picker*/) override { ++times; }
    int dateTimes = 0;
    int dates = 0;
    int times = 0;
};

class DateTimePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(300, 100));
        form.createTopLevel(nullptr);
    }
    // The caller owns the picker. Held in a local of the test body, it is destroyed before the
    // form and the sink that it uses.
    std::unique_ptr<CWidgetDateTimePicker> make(int mode) {
        auto picker = std::make_unique<CWidgetDateTimePicker>(&sink, mode);
        picker->createControl(form.formWindow(), CPosition(10, 10, 200, 24),
                              CFontInfo("Arial", 9.0), 0, 5);
        return picker;
    }

    CWidgetForm form;
    PickerSink sink;
};

TEST_F(DateTimePickerTest, CreationIsSilentAndShowsNow) {
    auto picker = make(IDateTimePicker::DateAndTime);
    ASSERT_TRUE(picker->isCreated());
    EXPECT_EQ(sink.dateTimes, 0);
    const QDateTime shown = picker->edit()->dateTime();
    // Creation and this check read the clock at different moments, so a gap of up to five seconds
    // is accepted.
    EXPECT_LE(std::abs(shown.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(picker->edit()->calendarPopup());
    EXPECT_EQ(picker->edit()->displayFormat(), QString::fromUtf8(picker->dateTimeFormat().c_str()));
    EXPECT_NE(IDateTimePicker::create(1, &sink, 0), nullptr);
    EXPECT_EQ(IDateTimePicker::create(2, &sink, 0), nullptr);
}

TEST_F(DateTimePickerTest, FieldSettersKeepTheOtherFields) {
    auto date = make(IDateTimePicker::DateOnly);
    date->setDate(QDate(2023, 4, 10));
    // A single-field setter refuses a day the month lacks and leaves the 10th in place.
    EXPECT_FALSE(date->setDay(31));  // no 31 April
    EXPECT_EQ(date->dateIsoText(), CStringUtf8("2023-04-10"));
    // The three-field setter instead brings a day that is too high back to the month's last: 31
    // April becomes 30 April, and the call succeeds.
    EXPECT_TRUE(date->setDayMonthYear(31, 4, 2023));
    EXPECT_EQ(date->dateIsoText(), CStringUtf8("2023-04-30"));
    // A date-only picker has no hour to set, so even a valid one is refused.
    EXPECT_FALSE(date->setHour(13));
    EXPECT_FALSE(date->setDay(CStringUtf8("x1")));
    // A leading zero is accepted and read as 7, whereas the text before it is refused for not
    // being a number.
    EXPECT_TRUE(date->setDay(CStringUtf8("07")));
    EXPECT_EQ(date->dateIsoText(), CStringUtf8("2023-04-07"));

    auto time = make(IDateTimePicker::TimeOnly);
    time->setTime(QTime(9, 30, 15));
    EXPECT_TRUE(time->setHour(13));
    EXPECT_EQ(time->timeIsoText(), CStringUtf8("13:30:15"));
    // Hours end at 23, so 24 is refused and does not wrap to midnight.
    EXPECT_FALSE(time->setHour(24));
    EXPECT_FALSE(time->setDay(3));
    EXPECT_FALSE(time->edit()->calendarPopup());
}

TEST_F(DateTimePickerTest, DayMonthYearRefusesWhatIsNoDateAndKeepsTheValue) {
    struct Case {
        int mode, day, month, year;
    };
    // Only a day that is too high is brought back into the month. A day of zero or less, or a
    // month outside 1 to 12, is refused, in the date-only and the combined mode alike.
    const Case cases[] = {
        {IDateTimePicker::DateOnly, 0, 4, 2023},     {IDateTimePicker::DateOnly, -3, 4, 2023},
        {IDateTimePicker::DateOnly, 5, 13, 2023},    {IDateTimePicker::DateAndTime, 0, 4, 2023},
        {IDateTimePicker::DateAndTime, 10, 0, 2023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.day << "." << c.month);
        auto picker = make(c.mode);
        // Starts from a known valid date, so that a refused call which had already changed a field
        // would show.
        picker->setDate(QDate(2023, 4, 10));
        EXPECT_FALSE(picker->setDayMonthYear(c.day, c.month, c.year));
        EXPECT_EQ(picker->dateIsoText(), CStringUtf8("2023-04-10"));
    }
}

TEST_F(DateTimePickerTest, SettersRaiseTheChangeEvents) {
    auto picker = make(IDateTimePicker::DateOnly);
    picker->setDate(QDate(2021, 6, 1));
    // One change of the date raises both events, the one for the date and the one for the whole
    // value, once each.
    EXPECT_EQ(sink.dates, 1);
    EXPECT_EQ(sink.dateTimes, 1);
    // A user's key press changes the value the same way.
    picker->edit()->setFocus();
    // Up steps whichever section is current, so the day is chosen first: 1 June becomes 2 June and
    // the date count goes from 1 to 2.
    picker->edit()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker->edit(), Qt::Key_Up);
    EXPECT_EQ(sink.dates, 2);
}

TEST_F(DateTimePickerTest, UtcTextsRoundTrip) {
    auto picker = make(IDateTimePicker::DateAndTime);
    ASSERT_TRUE(picker->setValueFromUtcText("2020-01-01 00:00:00"));
    EXPECT_EQ(picker->dateTimeUtcText(), CStringUtf8("2020-01-01 00:00:00"));
    // The expected local text is worked out from the same instant, so the test holds in any time
    // zone; at two hours ahead of UTC it reads 02:00:00.
    const QDateTime local = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime();
    EXPECT_EQ(
        picker->dateTimeIsoText(),
        CStringUtf8(local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData()));
    EXPECT_FALSE(picker->setValueFromUtcText("yesterday"));
    // The ISO form with a T is accepted too, but the text read back has a space in its place.
    EXPECT_TRUE(picker->setValueFromUtcText("2021-03-04T05:06:07"));
    EXPECT_EQ(picker->dateTimeUtcText(), CStringUtf8("2021-03-04 05:06:07"));
}

TEST_F(DateTimePickerTest, FormatsFollowTheHintsAndMode) {
    auto picker = make(IDateTimePicker::DateOnly);
    // An empty hint falls back to the locale's short date format.
    picker->setDateFormat("");
    EXPECT_EQ(picker->dateFormat(),
              CStringUtf8(QLocale().dateFormat(QLocale::ShortFormat).toUtf8().constData()));
    picker->setDateFormat("dd.MM.yyyy");
    // Only the four-digit year is checked, leaving the order and the separators open.
    EXPECT_EQ(QString::fromUtf8(picker->dateFormat().c_str()).count(QLatin1Char('y')), 4);
    // The hint only selects one of the locale's own formats and is not used as it stands: without
    // seconds the short one, with seconds the long one.
    picker->setTimeFormat("hh:mm");
    EXPECT_EQ(picker->timeFormat(),
              CStringUtf8(QLocale().timeFormat(QLocale::ShortFormat).toUtf8().constData()));
    picker->setTimeFormat("hh:mm:ss");
    EXPECT_EQ(picker->timeFormat(),
              CStringUtf8(QLocale().timeFormat(QLocale::LongFormat).toUtf8().constData()));
    EXPECT_EQ(picker->dateTimeFormat(),
              CStringUtf8((QString::fromUtf8(picker->dateFormat().c_str()) + QLatin1Char(' ') +
                           QString::fromUtf8(picker->timeFormat().c_str()))
                              .toUtf8()
                              .constData()));
    picker->setMode(5);
    EXPECT_TRUE(picker->edit()->calendarPopup());
}

TEST_F(DateTimePickerTest, RecreationKeepsTheValue) {
    auto picker = make(IDateTimePicker::DateAndTime);
    // A value years in the past, so a new edit that merely showed the current time could not pass.
    picker->setDateTime(QDateTime(QDate(2019, 8, 7), QTime(6, 5, 4)));
    // Taken after the setter, which raises events itself; the re-creation must add none to it.
    const int before = sink.dateTimes;
    picker->createControl(form.formWindow(), CPosition(10, 10, 200, 24), CFontInfo("Arial", 9.0), 0,
                          5);
    EXPECT_EQ(picker->edit()->dateTime(), QDateTime(QDate(2019, 8, 7), QTime(6, 5, 4)));
    EXPECT_EQ(sink.dateTimes, before);
}

}  // namespace
