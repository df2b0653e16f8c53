#include "controls/datetime/QtCustomDateTimePicker.h"

#include <QPainter>

#include "controls/datetime/DateTimePicker.h"
#include "controls/paint/StateImage.h"

namespace Zevaz::scl {

QtCustomDateTimePicker::QtCustomDateTimePicker(IDateTimePicker* owner, QWidget* parent)
    : QDateTimeEdit(parent), m_owner(owner) {
    connect(this, &QDateTimeEdit::dateChanged, this, &QtCustomDateTimePicker::onDateChanged);
    connect(this, &QDateTimeEdit::timeChanged, this, &QtCustomDateTimePicker::onTimeChanged);
    connect(this, &QDateTimeEdit::dateTimeChanged, this,
            &QtCustomDateTimePicker::onDateTimeChanged);
}

QtCustomDateTimePicker::~QtCustomDateTimePicker() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomDateTimePicker::onDateChanged(const QDate& /*date*/) {
    if (IDateTimePickerEvents* sink = m_owner->events()) {
        sink->onDateChanged(m_owner);
    }
}

void QtCustomDateTimePicker::onTimeChanged(const QTime& /*time*/) {
    if (IDateTimePickerEvents* sink = m_owner->events()) {
        sink->onTimeChanged(m_owner);
    }
}

void QtCustomDateTimePicker::onDateTimeChanged(const QDateTime& /*value*/) {
    if (IDateTimePickerEvents* sink = m_owner->events()) {
        sink->onDateTimeChanged(m_owner);
    }
}

void QtCustomDateTimePicker::paintEvent(QPaintEvent* event) {
    const CImageMatrix& images = m_owner->images();
    if (!m_owner->hasNoImage() && !images.isEmpty()) {
        // The skin image behind the (transparent) edit: normal row, or the
        // normal row faded when disabled without a disabled row.
        const auto* control = dynamic_cast<const IControl*>(m_owner->pickerWindow());
        qreal opacity = 1.0;
        const int row = stateImageRow(control != nullptr ? control->flags() : 0, isEnabled(), false,
                                      underMouse(), &opacity);
        QPainter painter(this);
        painter.setOpacity(opacity);
        images.cellAt(0, row).paint(painter, CPosition(0, 0, width(), height()));
        // The skin draws the frame and the arrows; the text field paints itself on top.
        QWidget::paintEvent(event);
        return;
    }
    QDateTimeEdit::paintEvent(event);
}

}  // namespace Zevaz::scl
