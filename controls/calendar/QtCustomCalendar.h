#pragma once

#include <QCalendarWidget>
#include <QProxyStyle>

namespace Zevaz::scl {

class CCalendar;

// The Qt calendar under a CCalendar; its signals become the owner's events.
class QtCustomCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    QtCustomCalendar(CCalendar* owner, QWidget* parent);
    ~QtCustomCalendar() override;

public slots:
    void onPageChanged(int year, int month);
    void onSelectionChanged();
    void onClicked(const QDate& date);

private:
    CCalendar* m_owner;  // not owned
};

// Replaces the dotted focus frame of day cells by a faint fill.
class QtCustomCalendarProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    static QtCustomCalendarProxyStyle* instance();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Empties Qt's navigation bar (it stays as a caption strip) and installs the proxy style.
void applyCalendarLook(QCalendarWidget* calendar);
void setNavigationBarHeight(QCalendarWidget* calendar, int height);

}  // namespace Zevaz::scl
