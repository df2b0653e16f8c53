// Calendar: date texts, events only for the user's actions and notified page
// changes, the caption look, and the selection that survives a re-creation.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "controls/calendar/Calendar.h"
#include "controls/calendar/QtCustomCalendar.h"
#include "controls/form/WidgetForm.h"

using namespace Zevaz::scl;

namespace {

// Places a calendar control on a real top-level form and records what it reports, so that each
// test can compare the control's own answers, the Qt widget beneath it and the recorded events.
// Setup builds the form first and the calendar on it second. The tests call setters and expect the
// recorded lists to stay empty, then use a notifying step or a real mouse click to see them fill.
// The re-creation test runs the creation helper again on the same control object, with its earlier
// state still set.
struct CalendarSink : ICalendarEvents {
    void onPageChanged(CCalendar* /*calendar*/, int year, int month) override {
        pages.emplace_back(year, month);
    }
    void onSelectionChanged(CCalendar* /*calendar*/, const CStringUtf8& date) override {
        dates.push_back(date);
    }
    void onClicked(CCalendar* /*calendar*/) override { ++clicks; }
    std::vector<std::pair<int, int>> pages;
    std::vector<CStringUtf8> dates;
    int clicks = 0;
};

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setOriginalSize(CSize(400, 300));
        form.createTopLevel(nullptr);
        create();
    }
    // A failed ASSERT only leaves this helper: after SetUp gtest skips the test body, but a test
    // that calls it directly runs on.
    void create() {
        calendar.createControl(form.formWindow(), CPosition(0, 0, 300, 220),
                               CFontInfo("Arial", 9.0), 0, 9);
        ASSERT_TRUE(calendar.isCreated());
    }
    QWidget* navigationBar() const {
        return calendar.calendar()->findChild<QWidget*>(
            QStringLiteral("qt_calendar_navigationbar"));
    }

    // Members are destroyed in reverse order, so the calendar goes before the sink it points to
    // and the form it sits on.
    CWidgetForm form;
    CalendarSink sink;
    CCalendar calendar{&sink, false};
};

TEST_F(CalendarTest, DateTextsAndSettersRaiseNoEvent) {
    calendar.setSelectedDate("2024-02-29 00:00:00");
    EXPECT_EQ(calendar.selectedDateText(), CStringUtf8("2024-02-29 00:00:00"));
    EXPECT_EQ(calendar.yearShown(), 2024);
    EXPECT_EQ(calendar.monthShown(), 2);
    // Text that is no date selects today; the 29 February set before is not kept.
    calendar.setText("not a date");
    EXPECT_EQ(calendar.calendar()->selectedDate(), QDate::currentDate());
    calendar.setMonthShown(7);
    calendar.setYearShown(2020);
    calendar.showNextMonth(false);
    calendar.showPreviousYear(false);
    EXPECT_TRUE(sink.pages.empty());
    EXPECT_TRUE(sink.dates.empty());

    // The steps above end at August 2019, so this makes it December 2019 and the next step wraps
    // to January 2020.
    calendar.setMonthShown(12);
    calendar.showNextMonth(true);  // notified on request
    EXPECT_EQ(sink.pages.back(), std::make_pair(calendar.yearShown(), 1));
}

TEST_F(CalendarTest, UserClickReportsClickAndSelection) {
    calendar.setSelectedDate("2024-03-10 00:00:00");
    form.formWindow()->show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.formWindow()->qtWidget()));
    auto* view = calendar.calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex current = view->currentIndex();
    // Takes a neighbour in the same row, so the click is sure to change the date. Column 7 is the
    // last day column and steps back to 6: with Monday first, Sunday 10 March gives way to the
    // 9th.
    const QModelIndex next =
        view->model()->index(current.row(), current.column() == 7 ? 6 : current.column() + 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(next).center());
    EXPECT_EQ(sink.clicks, 1);
    ASSERT_EQ(sink.dates.size(), 1u);
    EXPECT_EQ(sink.dates[0], calendar.selectedDateText());
}

TEST_F(CalendarTest, CaptionLookHeightAndColour) {
    for (QToolButton* button : navigationBar()->findChildren<QToolButton*>()) {
        EXPECT_TRUE(button->isHidden());  // the custom look empties the bar
    }
    calendar.setCaptionHeight(0);
    EXPECT_FALSE(calendar.calendar()->isNavigationBarVisible());
    calendar.setCaptionHeight(-1);
    EXPECT_TRUE(calendar.calendar()->isNavigationBarVisible());
    calendar.setCaptionHeight(30);
    EXPECT_EQ(navigationBar()->minimumHeight(), 30);
    // Alpha is written as a fraction, 128 / 255 = 0.5019607843137. Only the end of the sheet is
    // compared, as the rule is appended to others.
    calendar.setCaptionColor(0, 0, 255, 128);
    EXPECT_TRUE(calendar.calendar()->styleSheet().endsWith(
        QStringLiteral("} QWidget#qt_calendar_navigationbar { background-color: rgba( 0, 0, 255, "
                       "0.5019607843137 ); }")));

    CalendarSink other;
    CCalendar native(&other, true);
    native.createControl(form.formWindow(), CPosition(0, 0, 300, 220), CFontInfo("Arial", 9.0), 0,
                         10);
    auto* bar = native.calendar()->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->findChildren<QToolButton*>().isEmpty());
    EXPECT_FALSE(bar->findChildren<QToolButton*>().first()->isHidden());
}

TEST_F(CalendarTest, RecreationKeepsTheSelectedDateAndCaption) {
    // The control keeps a date without a time, so noon comes back as 00:00:00.
    calendar.setSelectedDate("2023-11-05 12:00:00");
    calendar.setCaptionHeight(0);
    calendar.show(false);
    create();
    EXPECT_EQ(calendar.selectedDateText(), CStringUtf8("2023-11-05 00:00:00"));
    EXPECT_FALSE(calendar.calendar()->isNavigationBarVisible());
    EXPECT_TRUE(calendar.isHidden());
    EXPECT_TRUE(sink.dates.empty());
    EXPECT_TRUE(sink.pages.empty());
}

}  // namespace
