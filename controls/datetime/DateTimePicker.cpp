/*
 * Lets the user pick a date, a time or both, with one shared part for all window kinds and a
 * widget version built on a Qt editor. The shared part keeps the mode and the display formats;
 * changing a single field reads the value back as ISO text, replaces that field and writes the
 * result through setDate, setTime or setDateTime. Texts in UTC are turned into local time before
 * they take the same path. createControl replaces the Qt editor and then applies format, font and
 * position. Until an editor exists, formats and mode are just stored, the widget's getters give
 * empty texts and its setters do nothing.
 */
#include "controls/datetime/DateTimePicker.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QSignalBlocker>

#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "controls/datetime/QtCustomDateTimePicker.h"
#include "controls/qml/QuickDateTimePicker.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {

// Every run of `from` copies of the letter becomes a run of `to` copies.
QString replaceRuns(QString format, QChar letter, int from, int to) {
    return format.replace(QString(from, letter), QString(to, letter));
}

// An ISO date-time text (with "T" or a blank) taken as UTC, in local time.
QDateTime localFromUtcText(const CStringUtf8& text) {
    QDateTime value = QDateTime::fromString(toQString(text), Qt::ISODate);
    if (!value.isValid()) {
        return {};
    }
    // Changes only the label of the value, not its digits, so that toLocalTime then does the
    // shift. In a zone two hours ahead of UTC, 10:00 becomes 12:00.
    value.setTimeSpec(Qt::UTC);
    return value.toLocalTime();
}

}  // namespace

// Takes the system's short date and long time (with seconds) as defaults. Nothing is displayed
// yet: createTail applies the format once there is a window.
IDateTimePicker::IDateTimePicker(IDateTimePickerEvents* events, int mode)
    : m_mode(mode), m_events(events) {
    const QLocale locale;
    m_dateFormat = fromQString(locale.dateFormat(QLocale::ShortFormat));
    m_timeFormat = fromQString(locale.timeFormat(QLocale::LongFormat));
    rebuildDateTimeFormat();
}

// 2024-05-01T10:20:30 becomes 2024-05-01 10:20:30. Qt reads this form back as an ISO date-time,
// which setField and setDayMonthYear rely on.
CStringUtf8 isoWithBlank(const QDateTime& value) {
    return fromQString(value.toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' ')));
}

// Works on its own copy: the digits are taken as local time, shifted to UTC, and the "Z" that Qt
// adds to UTC values is removed. Two hours ahead of UTC, 10:20:30 gives 08:20:30.
CStringUtf8 utcIsoWithBlank(QDateTime value) {
    value.setTimeSpec(Qt::LocalTime);
    return fromQString(toQString(isoWithBlank(value.toUTC())).remove(QLatin1Char('Z')));
}

// Gives null for a kind that is neither Widget nor Quick, so the result needs a test. The picker
// still has no window; creating it is a separate step.
std::unique_ptr<IDateTimePicker> IDateTimePicker::create(int kind, IDateTimePickerEvents* events,
                                                         int mode) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetDateTimePicker>(events, mode);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickDateTimePicker>(events, mode);
    }
    return nullptr;
}

// Must follow every change of the date or time format, or the combined mode would go on showing
// the old one.
void IDateTimePicker::rebuildDateTimeFormat() {
    m_dateTimeFormat =
        fromQString(toQString(m_dateFormat) + QLatin1Char(' ') + toQString(m_timeFormat));
}

void IDateTimePicker::setMode(int mode) {
    m_mode = mode;
    updateDisplayFormat();
}

// The hint does not become the format itself. It chooses between the system's short and long form
// and sets how many year and month letters are used, while order and separators stay the system's.
void IDateTimePicker::setDateFormat(const CStringUtf8& hintText) {
    const QString hint = toQString(hintText);
    const int hintMonths = hint.count(QLatin1Char('M'));
    const int hintYears = hint.count(QLatin1Char('y'));
    // Up to two month letters mean a number and the short form; three or more mean a month name
    // and the long form.
    QString format =
        QLocale().dateFormat(hintMonths <= 2 ? QLocale::ShortFormat : QLocale::LongFormat);
    const int years = format.count(QLatin1Char('y'));
    // Widens a short year only: "dd.MM.yy" with the hint "dd.MM.yyyy" becomes "dd.MM.yyyy". A year
    // that already has four letters is left alone.
    if (!hint.isEmpty() && hintYears >= 4 && years < 4 && years > 0) {
        format = replaceRuns(format, QLatin1Char('y'), years, hintYears);
        // A hint with five year letters would give "yyyyy", which is cut back to the four letters
        // Qt knows as a full year.
        format.replace(QStringLiteral("yyyyy"), QStringLiteral("yyyy"));
    }
    const int months = format.count(QLatin1Char('M'));
    // "M/d/yyyy" with two month letters in the hint becomes "MM/d/yyyy"; the day letters are not
    // adjusted.
    if (!hint.isEmpty() && hintMonths != months && months > 0) {
        format = replaceRuns(format, QLatin1Char('M'), months, hintMonths);
    }
    m_dateFormat = fromQString(format);
    rebuildDateTimeFormat();
    updateDisplayFormat();
}

void IDateTimePicker::setTimeFormat(const CStringUtf8& hintText) {
    const QString hint = toQString(hintText);
    // "HH:mm" selects the short form without seconds, "HH:mm:ss" the long one. An empty hint keeps
    // the long one.
    const bool shortForm = !hint.isEmpty() && !hint.contains(QStringLiteral("ss"));
    m_timeFormat =
        fromQString(QLocale().timeFormat(shortForm ? QLocale::ShortFormat : QLocale::LongFormat));
    rebuildDateTimeFormat();
    updateDisplayFormat();
}

void IDateTimePicker::updateDisplayFormat() {
    // Formats set before creation are not lost, since createTail calls this again.
    if (!pickerWindow()->isCreated()) {
        return;
    }
    switch (m_mode) {
        // A time alone has no use for the calendar popup, so it is the one mode that turns it off.
        case TimeOnly:
            applyDisplayFormat(false, m_timeFormat);
            break;
        case DateOnly:
            applyDisplayFormat(true, m_dateFormat);
            break;
        case DateAndTime:
            applyDisplayFormat(true, m_dateTimeFormat);
            break;
        default:
            applyDisplayFormat(true, CStringUtf8());
            break;
    }
}

// Refuses a field the mode does not show, an unreadable current value and a result that is no real
// date or time. In each case the picker keeps its value. Nothing is clamped: day 31 in April
// returns false, as does year 2023 on 29 February.
bool IDateTimePicker::setField(Field field, int value) {
    const bool dateField = field == Field::Day || field == Field::Month || field == Field::Year;
    if (dateField ? (m_mode != DateOnly && m_mode != DateAndTime)
                  : (m_mode != TimeOnly && m_mode != DateAndTime)) {
        return false;
    }
    QDateTime current;
    // The part the mode lacks gets a fixed valid filler, midnight or 1 January 2000, because
    // QDateTime is valid only when both parts are. The filler is never written back.
    if (m_mode == DateOnly) {
        current = QDateTime(QDate::fromString(toQString(dateIsoText()), Qt::ISODate), QTime(0, 0));
    } else if (m_mode == TimeOnly) {
        current =
            QDateTime(QDate(2000, 1, 1), QTime::fromString(toQString(timeIsoText()), Qt::ISODate));
    } else {
        current = QDateTime::fromString(toQString(dateTimeIsoText()), Qt::ISODate);
    }
    if (!current.isValid()) {
        return false;
    }
    const QDate d = current.date();
    const QTime t = current.time();
    const QDate date(field == Field::Year ? value : d.year(),
                     field == Field::Month ? value : d.month(),
                     field == Field::Day ? value : d.day());
    const QTime time(field == Field::Hour ? value : t.hour(),
                     field == Field::Minute ? value : t.minute(),
                     field == Field::Second ? value : t.second());
    // Only the half that holds the changed field needs checking; the other one comes from a valid
    // value.
    if (dateField ? !date.isValid() : !time.isValid()) {
        return false;
    }
    if (m_mode == DateOnly) {
        setDate(date);
    } else if (m_mode == TimeOnly) {
        setTime(time);
    } else {
        setDateTime(QDateTime(dateField ? date : d, dateField ? t : time));
    }
    return true;
}

bool IDateTimePicker::setField(Field field, const CStringUtf8& text) {
    // A text that is no decimal number counts as a refused value, not as an error for the caller.
    try {
        return setField(field, text.toInt32(10));
    } catch (const kel::base::EConversionException&) {
        return false;
    }
}

// This and the named setters after it only choose the field; the rules of setField hold for all of
// them.
bool IDateTimePicker::setDay(int day) {
    return setField(Field::Day, day);
}
bool IDateTimePicker::setMonth(int month) {
    return setField(Field::Month, month);
}
bool IDateTimePicker::setYear(int year) {
    return setField(Field::Year, year);
}
bool IDateTimePicker::setHour(int hour) {
    return setField(Field::Hour, hour);
}
bool IDateTimePicker::setMinute(int minute) {
    return setField(Field::Minute, minute);
}
bool IDateTimePicker::setSecond(int second) {
    return setField(Field::Second, second);
}
bool IDateTimePicker::setDay(const CStringUtf8& text) {
    return setField(Field::Day, text);
}
bool IDateTimePicker::setMonth(const CStringUtf8& text) {
    return setField(Field::Month, text);
}
bool IDateTimePicker::setYear(const CStringUtf8& text) {
    return setField(Field::Year, text);
}
bool IDateTimePicker::setHour(const CStringUtf8& text) {
    return setField(Field::Hour, text);
}
bool IDateTimePicker::setMinute(const CStringUtf8& text) {
    return setField(Field::Minute, text);
}
bool IDateTimePicker::setSecond(const CStringUtf8& text) {
    return setField(Field::Second, text);
}

// Sets all three parts in one go, so no invalid date can arise in between, as it could when
// changing 31 January to 28 February month first. Unlike setField it lowers a day that is too
// large. False in time-only mode.
bool IDateTimePicker::setDayMonthYear(int day, int month, int year) {
    // The first of the month tests year and month on their own and gives the month's length.
    const QDate first(year, month, 1);
    // A day before the first is no date: refused rather than set as an invalid one.
    if (!first.isValid() || day < 1) {
        return false;
    }
    // Day 31 in February 2024 becomes 29.
    const QDate date(year, month, std::min(day, first.daysInMonth()));
    if (m_mode == DateOnly) {
        setDate(date);
        return true;
    }
    if (m_mode == DateAndTime) {
        const QDateTime current = QDateTime::fromString(toQString(dateTimeIsoText()), Qt::ISODate);
        // Keeps the time already picked, or midnight when there is no readable value.
        setDateTime(QDateTime(date, current.isValid() ? current.time() : QTime(0, 0)));
        return true;
    }
    return false;
}

// Apply runs only for a text that parses. True therefore means that the text was readable, not
// that an editor was there to take the value.
template <typename Apply>
bool IDateTimePicker::applyUtcText(const CStringUtf8& text, Apply apply) {
    const QDateTime value = localFromUtcText(text);
    if (!value.isValid()) {
        return false;
    }
    apply(value);
    return true;
}

// The date is taken after the conversion, so it can differ from the one in the text: 23:30 UTC on
// 1 May is 2 May two hours further east.
bool IDateTimePicker::setDateFromUtcText(const CStringUtf8& text) {
    return applyUtcText(text, [this](const QDateTime& value) { setDate(value.date()); });
}

// The text needs its date as well: a time alone does not parse, and the date decides whether
// summer time applies to the shift.
bool IDateTimePicker::setTimeFromUtcText(const CStringUtf8& text) {
    return applyUtcText(text, [this](const QDateTime& value) { setTime(value.time()); });
}

bool IDateTimePicker::setValueFromUtcText(const CStringUtf8& text) {
    return applyUtcText(text, [this](const QDateTime& value) {
        if (m_mode == DateOnly) {
            setDate(value.date());
        } else if (m_mode == TimeOnly) {
            setTime(value.time());
        } else {
            setDateTime(value);
        }
    });
}

// Last step of a creation, run when the new object is in place. The cross-cast needs
// pickerWindow() to return an object that is an IControl as well.
void IDateTimePicker::createTail(const CPosition& position, const CFontInfo& font) {
    IWindow* w = pickerWindow();
    if (w->isCreated()) {
        updateDisplayFormat();
        w->setFont(font);
        dynamic_cast<IControl*>(w)->setPosition(position);
    }
}

// Done here while the object is still complete: once a base destructor runs, virtual calls no
// longer reach this class.
CWidgetDateTimePicker::~CWidgetDateTimePicker() {
    destroyWindow();
}

// Null until createControl has made the editor and again after the window is destroyed, hence the
// tests in every getter and setter.
QtCustomDateTimePicker* CWidgetDateTimePicker::edit() const {
    return qobject_cast<QtCustomDateTimePicker*>(qtObject());
}

void CWidgetDateTimePicker::createControl(IWindow* parent, const CPosition& position,
                                          const CFontInfo& font, int flags, int id) {
    // Fixed at creation, so images have to be set before this call to count.
    m_noImage = m_images.isEmpty();
    // Comes before the new editor is made: it reads the old one, destroys it and stores the flags
    // that recreate uses.
    CControlState state = saveState(flags);
    auto* widget =
        new QtCustomDateTimePicker(this, parent != nullptr ? parent->qtWidget() : nullptr);
    {
        // The owner may still be building: the first value reaches no sink.
        const QSignalBlocker blocker(widget);
        // Month and day names in the program's language; the format stays the system's.
        const CStringUtf8 language = globalStrings().currentQualifier();
        if (!language.isEmpty())
            widget->setLocale(QLocale(toQString(language)));
        recreate(widget, id, state);
        if (isCreated()) {
            widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            createTail(position, font);
        }
    }
}

// Formatted with the stored date format, whatever the mode displays; the ISO getters do not depend
// on that format.
CStringUtf8 CWidgetDateTimePicker::dateText() const {
    return edit() != nullptr ? fromQString(edit()->date().toString(toQString(dateFormat())))
                             : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::dateIsoText() const {
    return edit() != nullptr ? fromQString(edit()->date().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::timeText() const {
    return edit() != nullptr ? fromQString(edit()->time().toString(toQString(timeFormat())))
                             : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::timeIsoText() const {
    return edit() != nullptr ? fromQString(edit()->time().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::dateTimeText() const {
    return edit() != nullptr ? fromQString(edit()->dateTime().toString(toQString(dateTimeFormat())))
                             : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::dateTimeIsoText() const {
    return edit() != nullptr ? isoWithBlank(edit()->dateTime()) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::dateTimeUtcText() const {
    return edit() != nullptr ? utcIsoWithBlank(edit()->dateTime()) : CStringUtf8();
}

void CWidgetDateTimePicker::setDate(const QDate& date) {
    if (QtCustomDateTimePicker* e = edit()) {
        e->setDate(date);
    }
}

void CWidgetDateTimePicker::setTime(const QTime& time) {
    if (QtCustomDateTimePicker* e = edit()) {
        e->setTime(time);
    }
}

void CWidgetDateTimePicker::setDateTime(const QDateTime& value) {
    if (QtCustomDateTimePicker* e = edit()) {
        e->setDateTime(value);
    }
}

// An empty format arrives here for a mode outside the three known ones.
void CWidgetDateTimePicker::applyDisplayFormat(bool calendarPopup, const CStringUtf8& format) {
    if (QtCustomDateTimePicker* e = edit()) {
        e->setCalendarPopup(calendarPopup);
        e->setDisplayFormat(toQString(format));
    }
}

void CWidgetDateTimePicker::setFont(const CFontInfo& font) {
    CDateTimePickerImpl::setFont(font);
    QtCustomDateTimePicker* e = edit();
    // The popup calendar is a widget of its own and gets the font separately. Qt can return no
    // calendar even with the popup on, when the display format has no date section.
    if (e != nullptr && e->calendarPopup() && e->calendarWidget() != nullptr) {
        // The parameter hides the method of the same name, so this-> is needed to read the font
        // the base has just stored.
        e->calendarWidget()->setFont(this->font().qfont());
    }
}

QString CWidgetDateTimePicker::updateStyle() {
    QString style = CDateTimePickerImpl::updateStyle();
    // A style that is not empty must arrive as a rule whose brace is still open, since the last
    // property and the closing brace are added here. An empty one stays empty, as the addition
    // alone would be no valid rule.
    return style.isEmpty() ? style : style + QStringLiteral("background-color: transparent; }");
}

}  // namespace Zevaz::scl
