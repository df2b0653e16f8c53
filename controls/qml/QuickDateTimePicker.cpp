/*
 * Keeps a date and time in the "date" property of a QML item and translates between it and a popup
 * of wheels. The setters go through showValue and the text getters format what value() reads back,
 * so without an item writes are dropped and texts are empty. Wheel texts are cached, built on
 * first use and emptied by rebuildLists. For a popup, preparePopup sizes the wheels, places the
 * popup and turns the wheels to the value. Chosen positions come back as indices to
 * updateSelectedDate and updateSelectedTime, which turn them into calendar and clock values.
 */
#include "controls/qml/QuickDateTimePicker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

// Wheels of a date picker reach this far into the past and the future.
constexpr int kDateModeYearsBack = 200;
// Number of entries, not a distance: starting 200 years back, the last entry lies 199 years ahead
// of the current year.
constexpr int kDateModeYears = 400;
// Used outside the date-only mode, where the list starts with the current year.
constexpr int kYears = 20;
// Today is the first entry, so the last one is 364 days ahead.
constexpr int kDates = 365;

// Builds a format pattern for one field from a letter count: two 'M' found in "dd.MM.yyyy" give
// "MM". A count of zero gives an empty pattern.
QString runOf(QChar letter, int count) {
    return QString(count, letter);
}

// The system locale's date format for a hint: short unless the hint names the month.
QString localeDateFormat(const QString& hint) {
    // Up to two 'M' mean a numeric month or none: "dd.MM.yyyy" takes the short format, "d MMMM
    // yyyy" with its four the long one.
    return QLocale::system().dateFormat(hint.count(QLatin1Char('M')) <= 2 ? QLocale::ShortFormat
                                                                          : QLocale::LongFormat);
}

}  // namespace

// ---- control ----

void CQuickDateTimePicker::createControl(IWindow* parent, const CPosition& position,
                                         const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    if (createHostedItem(parent, flags, id, std::make_unique<QtQuickDateTimePicker>(this))) {
        // Only done once the item exists. relayout comes last because it works out the paddings
        // from position() and textMargins().
        createTail(position, font);
        relayout();
    }
}

QDateTime CQuickDateTimePicker::value() const {
    QQuickItem* i = item();
    return i != nullptr ? i->property("date").toDateTime() : QDateTime();
}

CStringUtf8 CQuickDateTimePicker::dateText() const {
    return isCreated() ? fromQString(value().date().toString(toQString(dateFormat())))
                       : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::dateIsoText() const {
    return isCreated() ? fromQString(value().date().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::timeText() const {
    return isCreated() ? fromQString(value().time().toString(toQString(timeFormat())))
                       : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::timeIsoText() const {
    return isCreated() ? fromQString(value().time().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::dateTimeText() const {
    return isCreated() ? fromQString(value().toString(toQString(dateTimeFormat()))) : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::dateTimeIsoText() const {
    return isCreated() ? isoWithBlank(value()) : CStringUtf8();
}

CStringUtf8 CQuickDateTimePicker::dateTimeUtcText() const {
    return isCreated() ? utcIsoWithBlank(value()) : CStringUtf8();
}

// Stores the full value but writes the label in the caller's format, so after setDate the label
// shows the date alone although the time is kept too. The cast relies on createControl having made
// the host as a QtQuickDateTimePicker.
void CQuickDateTimePicker::showValue(const QDateTime& value, const CStringUtf8& format) {
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    i->setProperty("date", value);
    auto* host = static_cast<QtQuickDateTimePicker*>(m_host.get());
    if (QQuickItem* label = host->contentLabel()) {
        QtQuickControl::setItemText(label, fromQString(value.toString(toQString(format))));
    }
}

// A date or a time alone keeps the other half of the value.
void CQuickDateTimePicker::setDate(const QDate& date) {
    const QDateTime current = value();
    // Without a valid value to take the time from, the date starts at midnight.
    showValue(QDateTime(date, current.isValid() ? current.time() : QTime(0, 0)), dateFormat());
}

void CQuickDateTimePicker::setTime(const QTime& time) {
    const QDateTime current = value();
    // Without a valid value to take the date from, the time is put on today.
    showValue(QDateTime(current.isValid() ? current.date() : QDate::currentDate(), time),
              timeFormat());
}

void CQuickDateTimePicker::setDateTime(const QDateTime& value) {
    showValue(value, dateTimeFormat());
}

void CQuickDateTimePicker::applyDisplayFormat(bool /*calendarPopup*/,
                                              const CStringUtf8& /*format*/) {
    // The arguments are ignored: the lists read their formats from the picker, so the picker must
    // already return the new formats when this runs. The label text is not touched here.
    if (m_host) {
        static_cast<QtQuickDateTimePicker*>(m_host.get())->rebuildLists();
    }
}

void CQuickDateTimePicker::relayout() {
    CDateTimePickerImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    CMargins m = textMargins();
    // Keeps the text off the left edge by at least a quarter of the height: a control 40 high gets
    // 10 even if its own margin is smaller.
    m.left = std::max(m.left, position().h / 4);
    setItemPaddings(i, m);
    m_host->updateImage();
    auto* host = static_cast<QtQuickDateTimePicker*>(m_host.get());
    if (QQuickItem* label = host->contentLabel()) {
        // The label is an item of its own, so the colour held by the control's item is copied to
        // it on each layout.
        label->setProperty("color", i->property("color"));
    }
}

// ---- host ----

bool QtQuickDateTimePicker::createItem(QObject* parent) {
    // The lists are emptied before the item exists; its wheels then ask for them.
    rebuildLists();
    if (!createKindItem(parent)) {
        return false;
    }
    return true;
}

void QtQuickDateTimePicker::updateImage() {
    QQuickItem* i = m_item.data();
    QQuickItem* bg = backgroundItem();
    if (m_picker->hasNoImage() || i == nullptr || bg == nullptr) {
        return;
    }
    // The old picture is taken away before the row for the current state is looked up and shown.
    bg->setProperty("source", QUrl());
    const int state = m_picker->visualState();
    qreal opacity = 1.0;
    // stateImageRow picks the picture row from the state bits and may also lower the opacity
    // through its last argument, so setOpacity has to follow it.
    const int row =
        stateImageRow(m_picker->flags(), (state & 2) == 0, false, (state & 4) != 0, &opacity);
    i->setOpacity(opacity);
    showImage(bg, CStringUtf8(std::to_string(row).c_str()), m_picker->images().cellAt(0, row));
}

void QtQuickDateTimePicker::rebuildLists() {
    for (QStringList* list : {&m_days, &m_months, &m_years, &m_dates, &m_hours, &m_mins, &m_amPm}) {
        list->clear();
    }
    // The value vectors are paired with m_years and m_dates by index and must be emptied with
    // them, or an index from a wheel would point at the wrong entry.
    m_yearValues.clear();
    m_dateValues.clear();
    if (mode() != IDateTimePicker::DateOnly) {
        hours();
    }
    if (m_item.isNull()) {
        return;
    }
    // The list is an argument, so it is built even when its wheel is hidden; after this block all
    // seven caches have been filled again from the current formats.
    setTumbler("dayTumbler", isDayVisible(), days());
    setTumbler("monthTumbler", isMonthVisible(), months());
    setTumbler("yearTumbler", isYearVisible(), years());
    setTumbler("dateTumbler", isDateVisible(), dates());
    setTumbler("hourTumbler", isHourVisible(), hours());
    setTumbler("minsTumbler", isMinsVisible(), mins());
    setTumbler("amPmTumbler", isAmPmVisible(), amPm());
}

// A hidden wheel also gets an empty model. A name that is not found among the item's children is
// skipped.
void QtQuickDateTimePicker::setTumbler(const char* name, bool visible, const QStringList& list) {
    if (QObject* wheel = findItemChild(name)) {
        wheel->setProperty("model", visible ? list : QStringList());
        wheel->setProperty("visible", visible);
    }
}

const QStringList& QtQuickDateTimePicker::days() {
    if (m_days.isEmpty()) {
        QString hint = toQString(m_picker->dateFormat());
        if (!hint.contains(QLatin1Char('d'))) {
            hint = QStringLiteral("d");
        }
        QString format = localeDateFormat(hint);
        // The weekday names go first, since their letters would be counted as day digits. "dddd"
        // has to go before "ddd", which would otherwise leave a single 'd' behind: "dddd, d MMMM"
        // must end up with one 'd', not two.
        format.remove(QStringLiteral("dddd")).remove(QStringLiteral("ddd"));
        const QString dayFormat = runOf(QLatin1Char('d'), format.count(QLatin1Char('d')));
        const QDateTime current = m_picker->value();
        const QDate reference = current.isValid() ? current.date() : QDate::currentDate();
        // The entry at index i is day i + 1. The month of the value, or today's month without one,
        // decides how many there are: 29 for February 2024.
        for (int day = 1; day <= reference.daysInMonth(); ++day) {
            m_days << QDate(reference.year(), reference.month(), day).toString(dayFormat);
        }
    }
    return m_days;
}

const QStringList& QtQuickDateTimePicker::months() {
    if (m_months.isEmpty()) {
        QString format = QLocale::system().dateFormat(QLocale::LongFormat);
        const int count = format.count(QLatin1Char('M'));
        // Month names are wanted in full, so a locale that writes "MMM" is widened to "MMMM".
        if (count != 4 && count > 0) {
            format.replace(runOf(QLatin1Char('M'), count), QStringLiteral("MMMM"));
        }
        const QString monthFormat = runOf(QLatin1Char('M'), format.count(QLatin1Char('M')));
        const int year = QDate::currentDate().year();
        for (int month = 1; month <= 12; ++month) {
            // Day 1 exists in every month, so each of the twelve dates is valid.
            m_months << QDate(year, month, 1).toString(monthFormat);
        }
    }
    return m_months;
}

const QStringList& QtQuickDateTimePicker::years() {
    if (m_years.isEmpty()) {
        QString hint = toQString(m_picker->dateFormat());
        if (!hint.contains(QLatin1Char('y'))) {
            hint = QStringLiteral("yyyy");
        }
        QString format = localeDateFormat(hint);
        const int hintYs = hint.count(QLatin1Char('y'));
        const int localeYs = format.count(QLatin1Char('y'));
        // A hint with a long year overrules a short locale format: with "yyyy" asked for and
        // "dd.MM.yy" from the locale, "yy" becomes "yyyy". Five letters in the hint are cut back
        // to four by the second replacement.
        if (hintYs > 3 && localeYs < 4 && localeYs > 0) {
            format.replace(runOf(QLatin1Char('y'), localeYs), runOf(QLatin1Char('y'), hintYs));
            format.replace(QStringLiteral("yyyyy"), QStringLiteral("yyyy"));
        }
        const QString yearFormat = runOf(QLatin1Char('y'), format.count(QLatin1Char('y')));
        const bool dateMode = mode() == IDateTimePicker::DateOnly;
        QDate first = QDate::currentDate();
        if (dateMode) {
            first = first.addYears(-kDateModeYearsBack);
        }
        const int count = dateMode ? kDateModeYears : kYears;
        for (int i = 0; i < count; ++i) {
            const QDate d = first.addYears(i);
            m_years << d.toString(yearFormat);
            // The number is kept beside the text because a two-digit text such as "24" does not
            // tell the century. Both lists must grow together.
            m_yearValues.push_back(d.year());
        }
    }
    return m_years;
}

const QStringList& QtQuickDateTimePicker::dates() {
    if (m_dates.isEmpty()) {
        const QDate today = QDate::currentDate();
        for (int i = 0; i < kDates; ++i) {
            const QDate d = today.addDays(i);
            m_dates << d.toString(QStringLiteral("ddd d MMM"));
            // The text "ddd d MMM" has no year, so the full date is stored at the same index for
            // updateSelectedDate and syncTumblers.
            m_dateValues.push_back(d);
        }
    }
    return m_dates;
}

const QStringList& QtQuickDateTimePicker::hours() {
    if (m_hours.isEmpty()) {
        const QString format = toQString(m_picker->timeFormat());
        // An AM/PM marker in the format, in either case, gives entries 1 to 12, where index 0 is
        // one o'clock and index 11 is twelve. Otherwise the entries are 0 to 23 and the index is
        // the hour. isAmPmVisible tells the two cases apart by the size of this list.
        const bool twelve = format.contains(QLatin1String("ap"), Qt::CaseInsensitive);
        // 'h' and 'H' are counted together, so "HH:mm" and "hh:mm ap" both give "hh", and seven
        // o'clock reads "07".
        const QString hourFormat = runOf(
            QLatin1Char('h'), format.count(QLatin1Char('h')) + format.count(QLatin1Char('H')));
        const int first = twelve ? 1 : 0;
        const int last = twelve ? 12 : 23;
        for (int hour = first; hour <= last; ++hour) {
            m_hours << QTime(hour, 0).toString(hourFormat);
        }
    }
    return m_hours;
}

const QStringList& QtQuickDateTimePicker::mins() {
    if (m_mins.isEmpty()) {
        const QString format = toQString(m_picker->timeFormat());
        const QString minuteFormat = runOf(QLatin1Char('m'), format.count(QLatin1Char('m')));
        for (int minute = 0; minute < 60; ++minute) {
            m_mins << QTime(0, minute).toString(minuteFormat);
        }
    }
    return m_mins;
}

const QStringList& QtQuickDateTimePicker::amPm() {
    if (m_amPm.isEmpty()) {
        const QString marker = toQString(m_picker->timeFormat()).contains(QLatin1String("AP"))
                                   ? QStringLiteral("AP")
                                   : QStringLiteral("ap");
        // One o'clock at night and one in the afternoon stand for the two halves of the day: index
        // 0 is the morning, index 1 the afternoon.
        m_amPm << QTime(1, 0).toString(marker) << QTime(13, 0).toString(marker);
    }
    return m_amPm;
}

QVariant QtQuickDateTimePicker::daysList() {
    return days();
}

QVariant QtQuickDateTimePicker::monthsList() {
    return months();
}

QVariant QtQuickDateTimePicker::yearsList() {
    return years();
}

QVariant QtQuickDateTimePicker::datesList() {
    return dates();
}

QVariant QtQuickDateTimePicker::hoursList() {
    return hours();
}

QVariant QtQuickDateTimePicker::minsList() {
    return mins();
}

QVariant QtQuickDateTimePicker::amPmList() {
    return amPm();
}

bool QtQuickDateTimePicker::isAmPmVisible() {
    // The mode is tested first, so a date-only picker does not build the hour list for this.
    return mode() != IDateTimePicker::DateOnly && hours().size() <= 12;
}

void QtQuickDateTimePicker::fitTumblers() {
    const IWindow* w = ownerWindow();
    auto fit = [&](const char* name, bool visible, const QStringList& list) {
        auto* wheel = qobject_cast<QQuickItem*>(findItemChild(name));
        if (!visible || wheel == nullptr) {
            return;
        }
        int width = 0;
        int height = 0;
        for (const QString& entry : list) {
            const CSize size = w->measureText(fromQString(entry), 0, nullptr);
            width = std::max(width, size.w);
            height = std::max(height, size.h);
        }
        // Sizes follow the widest and tallest entry. With entries up to 30 by 16 and 5 visible
        // items, the wheel becomes 30 + 2 * 16 = 62 wide and 5 * 2 * 16 = 160 high.
        wheel->setImplicitWidth(width + 2 * height);
        wheel->setImplicitHeight(wheel->property("visibleItemCount").toInt() * 2 * height);
    };
    fit("dayTumbler", isDayVisible(), days());
    fit("monthTumbler", isMonthVisible(), months());
    fit("yearTumbler", isYearVisible(), years());
    fit("dateTumbler", isDateVisible(), dates());
    fit("hourTumbler", isHourVisible(), hours());
    fit("minsTumbler", isMinsVisible(), mins());
    fit("amPmTumbler", isAmPmVisible(), amPm());
    if (QObject* row = findItemChild("row")) {
        // The row takes over the new wheel sizes at once instead of at its next layout pass.
        QMetaObject::invokeMethod(row, "forceLayout", Qt::DirectConnection);
    }
}

void QtQuickDateTimePicker::placePopup(QObject* popup) {
    IWindow* w = ownerWindow();
    IWindow* top = w->topLevelWindow(true);
    IWindow* parent = w->getParent(false);
    if (top == nullptr || parent == nullptr || popup == nullptr) {
        return;
    }
    const CPosition& p = m_owner->position();
    // The popup is never narrower than the control.
    const int width = std::max(static_cast<int>(popup->property("width").toDouble()), p.w);
    const int height = static_cast<int>(popup->property("height").toDouble());
    int x = p.left();
    // The popup lines up with the control's anchor. For a control at 100 with width 80 and a popup
    // 200 wide, the left edge stays at 100, anchor 1 centres it at 100 + 40 - 100 = 40, and anchor
    // 2 aligns the right edges at 180 - 200 = -20.
    if (p.hAnchor == 1) {
        x = p.left() + p.w / 2 - width / 2;
    } else if (p.hAnchor == 2) {
        x = p.right() - width;
    }
    int y = p.top() + p.h / 2 - height / 2;
    CPoint at = parent->clientToScreen(CPoint(x, y));
    const CPosition client = top->rectClientToScreen(top->getClientRect());
    // The popup is centred on the control vertically, then moved up or down if it would cross the
    // bottom or top of the top-level window's client area. Both sides are in screen coordinates
    // here.
    if (at.y + height > client.bottom()) {
        at.y = client.bottom() - height;
    } else if (at.y < client.top()) {
        at.y = client.top();
    }
    if (auto* window = qobject_cast<QQuickWindow*>(top->qtObject())) {
        QQuickItem* content = window->contentItem();
        // x and y count from the popup's parent, so the parent is set to the content item into
        // whose coordinates the screen point is then mapped.
        popup->setProperty("parent", QVariant::fromValue(content));
        const QPointF local = content->mapFromGlobal(QPointF(at.x, at.y));
        popup->setProperty("x", local.x());
        popup->setProperty("y", local.y());
        popup->setProperty("width", width);
    }
}

void QtQuickDateTimePicker::syncTumblers() {
    const QDateTime current = m_picker->value();
    const QDate d = current.date();
    const QTime t = current.time();
    auto set = [&](const char* name, bool visible, int index) {
        QObject* wheel = findItemChild(name);
        // A negative index leaves the wheel where it is. That covers a year or date missing from
        // the lists, and an invalid value, whose day() of 0 gives -1.
        if (visible && wheel != nullptr && index >= 0) {
            wheel->setProperty("currentIndex", index);
        }
    };
    set("dayTumbler", isDayVisible(), d.day() - 1);
    set("monthTumbler", isMonthVisible(), d.month() - 1);
    const auto year = std::find(m_yearValues.begin(), m_yearValues.end(), d.year());
    set("yearTumbler", isYearVisible(),
        year != m_yearValues.end() ? static_cast<int>(year - m_yearValues.begin()) : -1);
    const auto date = std::find(m_dateValues.begin(), m_dateValues.end(), d);
    set("dateTumbler", isDateVisible(),
        date != m_dateValues.end() ? static_cast<int>(date - m_dateValues.begin()) : -1);
    int hour = t.hour();
    // Turns the hour into an index of the list 1 to 12: 0 and 12 both give 11, the entry for
    // twelve, and 15 gives 3 - 1 = 2. Without AM/PM the hour is the index.
    if (isAmPmVisible()) {
        hour = hour == 0 ? 11 : (hour > 12 ? hour - 12 : hour) - 1;
    }
    set("hourTumbler", isHourVisible(), hour);
    set("minsTumbler", isMinsVisible(), t.minute());
    set("amPmTumbler", isAmPmVisible(), t.hour() > 11 ? 1 : 0);
}

void QtQuickDateTimePicker::preparePopup(QObject* popup) {
    if (m_item.isNull()) {
        return;
    }
    // The order matters: the wheels get their sizes, pending events run, and only then does
    // placePopup read the popup's width and height.
    fitTumblers();
    QCoreApplication::processEvents();
    if (m_item.isNull()) {
        return;  // deleted by what ran meanwhile
    }
    placePopup(popup);
    syncTumblers();
}

// The arguments are wheel indices, not calendar values: day 30 and month 11 mean 31 December,
// while year and date are looked up in the value vectors. A year index out of range leaves the
// year alone. In a time-only mode nothing happens.
void QtQuickDateTimePicker::updateSelectedDate(int day, int month, int year, int date) {
    if (m_item.isNull()) {
        return;
    }
    if (mode() == IDateTimePicker::DateOnly) {
        if (year >= 0 && year < static_cast<int>(m_yearValues.size())) {
            m_picker->setDayMonthYear(day + 1, month + 1,
                                      m_yearValues[static_cast<std::size_t>(year)]);
        } else {
            m_picker->setDay(day + 1);
            m_picker->setMonth(month + 1);
        }
    } else if (mode() == IDateTimePicker::DateAndTime && date >= 0 &&
               date < static_cast<int>(m_dateValues.size())) {
        const QDate& d = m_dateValues[static_cast<std::size_t>(date)];
        m_picker->setDayMonthYear(d.day(), d.month(), d.year());
    }
}

void QtQuickDateTimePicker::updateSelectedTime(int hour, int mins, int amPm) {
    if (m_item.isNull() || mode() == IDateTimePicker::DateOnly) {
        return;
    }
    int value = hour;
    if (isAmPmVisible()) {
        // The reverse of the mapping in syncTumblers. Index 11 is twelve o'clock, so it gives 0 in
        // the morning and 12 in the afternoon; index 2 gives 3 or 15.
        value = hour == 11 ? (amPm != 0 ? 12 : 0) : hour + 1 + (amPm > 0 ? 12 : 0);
    }
    m_picker->setHour(value);
    m_picker->setMinute(mins);
}

void QtQuickDateTimePicker::onMouseEnter() {
    if (!m_item.isNull()) {
        // Nothing about the pointer is stored here; updateImage reads the visual state afresh and
        // picks the row from it.
        updateImage();
    }
}

void QtQuickDateTimePicker::onMouseLeave() {
    if (!m_item.isNull()) {
        updateImage();
    }
}

}  // namespace Zevaz::scl
