#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "controls/datetime/DateTimePicker.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

// The QML picker: a button showing the value, opening a popup of wheels. The value
// lives in the item's "date"; the QML picker raises no events.
class CQuickDateTimePicker : public CDateTimePickerImpl<CQuickControl> {
public:
    CQuickDateTimePicker(IDateTimePickerEvents* events, int mode)
        : CDateTimePickerImpl(events, mode) {}

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    CStringUtf8 dateText() const override;
    CStringUtf8 dateIsoText() const override;
    CStringUtf8 timeText() const override;
    CStringUtf8 timeIsoText() const override;
    CStringUtf8 dateTimeText() const override;
    CStringUtf8 dateTimeIsoText() const override;
    CStringUtf8 dateTimeUtcText() const override;
    void setDate(const QDate& date) override;
    void setTime(const QTime& time) override;
    void setDateTime(const QDateTime& value) override;
    void applyDisplayFormat(bool calendarPopup, const CStringUtf8& format) override;
    void relayout() override;

    // The value of the item; invalid without one.
    QDateTime value() const;

private:
    void showValue(const QDateTime& value, const CStringUtf8& format);
};

// The host of QML pickers: the QML type QtQuickDateTimePicker, and the texts of its wheels.
class QtQuickDateTimePicker : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickDateTimePicker(CQuickDateTimePicker* owner)
        : QtQuickControl(owner), m_picker(owner) {}

    bool createItem(QObject* parent) override;
    void updateImage() override;
    QQuickItem* contentLabel() const { return propertyItem("contentItem"); }
    // Empties the wheel texts; the hours at once (the AM/PM wheel depends on them) and,
    // with an item, every wheel's model and visibility.
    void rebuildLists();

    Q_INVOKABLE bool isDayVisible() const { return mode() == IDateTimePicker::DateOnly; }
    Q_INVOKABLE QVariant daysList();
    Q_INVOKABLE bool isMonthVisible() const { return mode() == IDateTimePicker::DateOnly; }
    Q_INVOKABLE QVariant monthsList();
    Q_INVOKABLE bool isYearVisible() const { return mode() == IDateTimePicker::DateOnly; }
    Q_INVOKABLE QVariant yearsList();
    Q_INVOKABLE bool isDateVisible() const { return mode() == IDateTimePicker::DateAndTime; }
    Q_INVOKABLE QVariant datesList();
    Q_INVOKABLE bool isHourVisible() const { return mode() != IDateTimePicker::DateOnly; }
    Q_INVOKABLE QVariant hoursList();
    Q_INVOKABLE bool isMinsVisible() const { return mode() != IDateTimePicker::DateOnly; }
    Q_INVOKABLE QVariant minsList();
    Q_INVOKABLE bool isAmPmVisible();
    Q_INVOKABLE QVariant amPmList();
    Q_INVOKABLE void preparePopup(QObject* popup);
    Q_INVOKABLE void updateSelectedDate(int day, int month, int year, int date);
    Q_INVOKABLE void updateSelectedTime(int hour, int mins, int amPm);
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

private:
    int mode() const { return m_picker->mode(); }
    const QStringList& days();
    const QStringList& months();
    const QStringList& years();
    const QStringList& dates();
    const QStringList& hours();
    const QStringList& mins();
    const QStringList& amPm();
    void setTumbler(const char* name, bool visible, const QStringList& list);
    void fitTumblers();
    void placePopup(QObject* popup);
    void syncTumblers();

    CQuickDateTimePicker* m_picker;
    QStringList m_days;
    QStringList m_months;
    QStringList m_years;
    std::vector<int> m_yearValues;
    QStringList m_dates;
    std::vector<QDate> m_dateValues;
    QStringList m_hours;
    QStringList m_mins;
    QStringList m_amPm;
};

}  // namespace Zevaz::scl
