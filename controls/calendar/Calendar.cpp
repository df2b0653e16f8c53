/*
 * Wraps a Qt calendar widget as a control whose dates go in and out as text. The widget can be
 * replaced during the control's life: saveState puts the selected date in front of the base
 * class's state, and recreate takes it off again and selects it in the new widget. Setters block
 * the widget's signals, while the navigation methods let the caller choose. Caption colour and
 * height are kept in the control, so they can be set before a widget exists.
 */
#include "controls/calendar/Calendar.h"

#include <QDate>
#include <QSignalBlocker>

#include "controls/calendar/QtCustomCalendar.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

CCalendar::~CCalendar() {
    destroyWindow();
}

QtCustomCalendar* CCalendar::calendar() const {
    // Null while there is no widget of this type, which is why the other methods test the result
    // before using it.
    return qobject_cast<QtCustomCalendar*>(qtObject());
}

void CCalendar::createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                              int flags, int id) {
    // Must come before recreate, since it reads the selected date from the widget being replaced.
    CControlState state = saveState(flags);
    auto* widget = new QtCustomCalendar(this, parent != nullptr ? parent->qtWidget() : nullptr);
    {
        // The owner may still be building: nothing reaches its sink from the restore.
        const QSignalBlocker blocker(widget);
        recreate(widget, id, state);
    }
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinSize(50, 50);
    widget->setMaximumSize(65535, 65535);
    if (!m_nativeLook) {
        applyCalendarLook(widget);
    }
    applyCaptionHeight();
    setFont(font);
    setPosition(position);
}

CStringUtf8 CCalendar::selectedDateText() const {
    const QString date =
        calendar() != nullptr ? calendar()->selectedDate().toString(Qt::ISODate) : QString();
    if (date.isEmpty()) {
        return "1900-01-01 00:00:00";
    }
    if (!date.contains(QLatin1Char(' ')) && !date.contains(QLatin1Char('T'))) {
        // A plain date such as 2024-03-05 becomes "2024-03-05 00:00:00".
        return fromQString(QStringLiteral("%1 00:00:00").arg(date));
    }
    return fromQString(date);
}

void CCalendar::setSelectedDate(const CStringUtf8& text) {
    QtCustomCalendar* c = calendar();
    if (c == nullptr) {
        return;
    }
    // The leading "yyyy-MM-dd" of a date-time text.
    QDate date = QDate::fromString(toQString(text).left(10), Qt::ISODate);
    // Only the first ten characters were parsed, so "2024-03-05 14:30:00" selects 2024-03-05 and
    // the time is dropped; an empty text ends up here as today.
    if (!date.isValid()) {
        date = QDate::currentDate();
    }
    // Covers both calls below, since moving to the date's page can emit a signal of its own.
    const QSignalBlocker blocker(c);
    c->setSelectedDate(date);
    c->showSelectedDate();
}

int CCalendar::monthShown() const {
    // 0 is no real month, so a caller can tell that there is no widget.
    return calendar() != nullptr ? calendar()->monthShown() : 0;
}

int CCalendar::yearShown() const {
    return calendar() != nullptr ? calendar()->yearShown() : 0;
}

void CCalendar::setMonthShown(int month) {
    if (QtCustomCalendar* c = calendar()) {
        const QSignalBlocker blocker(c);
        c->setCurrentPage(c->yearShown(), month);
    }
}

void CCalendar::setYearShown(int year) {
    if (QtCustomCalendar* c = calendar()) {
        const QSignalBlocker blocker(c);
        c->setCurrentPage(year, c->monthShown());
    }
}

template <typename Op>
void CCalendar::navigate(bool notify, Op op) {
    QtCustomCalendar* c = calendar();
    if (c == nullptr) {
        return;
    }
    // Signals that a caller had already blocked stay blocked even with notify true, and the
    // earlier setting is put back afterwards rather than simply switched on.
    const bool wasBlocked = c->signalsBlocked();
    c->blockSignals(wasBlocked || !notify);
    (c->*op)();
    c->blockSignals(wasBlocked);
}

void CCalendar::showNextMonth(bool notify) {
    navigate(notify, &QCalendarWidget::showNextMonth);
}

void CCalendar::showNextYear(bool notify) {
    navigate(notify, &QCalendarWidget::showNextYear);
}

void CCalendar::showPreviousMonth(bool notify) {
    navigate(notify, &QCalendarWidget::showPreviousMonth);
}

void CCalendar::showPreviousYear(bool notify) {
    navigate(notify, &QCalendarWidget::showPreviousYear);
}

void CCalendar::showSelectedDate(bool notify) {
    navigate(notify, &QCalendarWidget::showSelectedDate);
}

void CCalendar::setCaptionColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    m_captionColor[0] = r;
    m_captionColor[1] = g;
    m_captionColor[2] = b;
    m_captionColor[3] = a;
    if (isCreated()) {
        relayout();
    }
}

void CCalendar::setCaptionHeight(int height) {
    m_captionHeight = height;
    applyCaptionHeight();
}

void CCalendar::applyCaptionHeight() {
    QtCustomCalendar* c = calendar();
    if (c == nullptr) {
        return;
    }
    if (m_captionHeight > 0) {
        c->setNavigationBarVisible(true);
        setNavigationBarHeight(c, m_captionHeight);
    } else if (m_captionHeight == 0) {
        c->setNavigationBarVisible(false);
    } else {
        // No height is set here; turning the bar off and on leaves it visible, also after an
        // earlier height of 0 had hidden it.
        c->setNavigationBarVisible(false);
        c->setNavigationBarVisible(true);
    }
}

QString CCalendar::updateStyle() {
    QString style = CWidgetControl::updateStyle();
    if (style.isEmpty()) {
        return style;
    }
    // Ends the base class's text before the navigation bar's rule, which has its own selector and
    // needs a block of its own.
    style += QStringLiteral("}");
    const auto* c = m_captionColor;
    // Opaque black, 0,0,0,255, still counts as a colour because its alpha is not 0.
    if (c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0) {
        // Red goes in the lowest byte: 255,128,0,255 gives 0xFF0080FF. Alpha is widened first, as
        // 128 or more shifted by 24 does not fit a signed 32-bit int.
        const ColorWord color = c[0] | (c[1] << 8) | (c[2] << 16) | (ColorWord{c[3]} << 24);
        style += QStringLiteral(" QWidget#qt_calendar_navigationbar { background-color: %1; }")
                     .arg(colorToRgbaText(color));
    }
    return style;
}

bool CCalendar::preferredSize(CSize& size) {
    const QWidget* w = qtWidget();
    const QRect frame = w != nullptr ? w->frameGeometry() : QRect();
    // Each side is chosen separately: a position with width 200 and no height, over a 180 by 160
    // frame, gives 200 by 160.
    size = CSize(m_position.hasWidth ? m_position.w : frame.width(),
                 m_position.hasHeight ? m_position.h : frame.height());
    return true;
}

CControlState CCalendar::saveState(int flags) {
    const QDate date = calendar() != nullptr ? calendar()->selectedDate() : QDate();
    CControlState state = CWidgetControl::saveState(flags);
    // An empty base state stays empty, so the date is not carried over alone.
    if (!state.empty()) {
        state.emplace_front(date);
    }
    return state;
}

void CCalendar::recreate(QObject* object, int id, CControlState& state) {
    QDate date;
    // The date was put in front last, so it has to come off before the base class reads its own
    // part.
    takeControlState(state, date);
    CWidgetControl::recreate(object, id, state);
    QtCustomCalendar* c = calendar();
    if (c != nullptr && date.isValid() && date != c->selectedDate()) {
        const QSignalBlocker blocker(c);
        c->setSelectedDate(date);
    }
}

}  // namespace Zevaz::scl
