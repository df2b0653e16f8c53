#include "controls/calendar/QtCustomCalendar.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include "controls/calendar/Calendar.h"

namespace Zevaz::scl {

namespace {

QWidget* navigationBar(QCalendarWidget* calendar) {
    for (QObject* child : calendar->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && w->objectName() == QLatin1String("qt_calendar_navigationbar")) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

QtCustomCalendar::QtCustomCalendar(CCalendar* owner, QWidget* parent)
    : QCalendarWidget(parent), m_owner(owner) {
    connect(this, &QCalendarWidget::currentPageChanged, this, &QtCustomCalendar::onPageChanged);
    connect(this, &QCalendarWidget::selectionChanged, this, &QtCustomCalendar::onSelectionChanged);
    connect(this, &QCalendarWidget::clicked, this, &QtCustomCalendar::onClicked);
}

QtCustomCalendar::~QtCustomCalendar() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomCalendar::onPageChanged(int year, int month) {
    m_owner->events()->onPageChanged(m_owner, year, month);
}

void QtCustomCalendar::onSelectionChanged() {
    m_owner->events()->onSelectionChanged(m_owner, m_owner->selectedDateText());
}

void QtCustomCalendar::onClicked(const QDate& /*date*/) {
    m_owner->events()->onClicked(m_owner);
}

QtCustomCalendarProxyStyle* QtCustomCalendarProxyStyle::instance() {
    // One per process; it goes with the application object.
    static QPointer<QtCustomCalendarProxyStyle> style;
    if (style.isNull()) {
        style = new QtCustomCalendarProxyStyle();
        style->setParent(qApp);
    }
    return style.data();
}

void QtCustomCalendarProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if ((option->state & State_Selected) == 0) {
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), QColor(127, 127, 127, 15));
    }
}

void applyCalendarLook(QCalendarWidget* calendar) {
    if (QWidget* bar = navigationBar(calendar)) {
        for (QObject* child : bar->children()) {
            if (auto* w = qobject_cast<QWidget*>(child)) {
                w->setHidden(true);
            }
        }
    }
    calendar->setStyle(QtCustomCalendarProxyStyle::instance());
}

void setNavigationBarHeight(QCalendarWidget* calendar, int height) {
    if (QWidget* bar = navigationBar(calendar)) {
        bar->setMinimumHeight(height);
    }
}

}  // namespace Zevaz::scl
