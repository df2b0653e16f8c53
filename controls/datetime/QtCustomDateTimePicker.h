#pragma once

#include <QDateTimeEdit>

namespace Zevaz::scl {

class IDateTimePicker;

// The Qt side of the widget picker: forwards value changes and draws the skin image.
class QtCustomDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    QtCustomDateTimePicker(IDateTimePicker* owner, QWidget* parent);
    ~QtCustomDateTimePicker() override;

public slots:
    void onDateChanged(const QDate& date);
    void onTimeChanged(const QTime& time);
    void onDateTimeChanged(const QDateTime& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IDateTimePicker* m_owner;  // not owned
};

}  // namespace Zevaz::scl
