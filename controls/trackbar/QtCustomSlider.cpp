/*
 * Paints a slider from its owner's images and reports value changes back to that owner. Each paint
 * reads the images, state and flags afresh from the owner, and falls back to the plain Qt slider
 * when there is no owner or no usable picture.
 */
#include "controls/trackbar/QtCustomSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "controls/trackbar/TrackBar.h"

namespace Zevaz::scl {

QtCustomSlider::QtCustomSlider(ITrackBar* owner, QWidget* parent)
    : QSlider(owner != nullptr && owner->isVertical() ? Qt::Vertical : Qt::Horizontal, parent),
      m_owner(owner) {
    // With tracking on, valueChanged comes during a drag and not just on release.
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, &QtCustomSlider::onValueChanged);
}

QtCustomSlider::~QtCustomSlider() {
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomSlider::onValueChanged(int value) {
    if (m_owner != nullptr) {
        m_owner->fireChanged(value);
    }
}

QRect QtCustomSlider::handleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void QtCustomSlider::paintEvent(QPaintEvent* e) {
    // The image path below reads cell (0, 0) of the track and a thumb cell, so both matrices must
    // have content.
    if (m_owner == nullptr || m_owner->noImage() || m_owner->images().isEmpty() ||
        m_owner->thumbImages().isEmpty()) {
        QSlider::paintEvent(e);
        return;
    }
    const int state = m_owner->control().visualState();
    {
        QPainter painter(this);
        painter.setOpacity(painter.opacity() * ((state & 2) != 0 ? kDisabledOpacity : 1.0));
        const QRect r = rect();
        m_owner->images().cellAt(0, 0).paint(painter, CPosition(r));
        const QRect handle = handleRect();
        QRect filled = r;
        // The filled part ends at the handle's centre, growing from the bottom or from the left.
        // In a horizontal slider starting at x 0 with the centre at 50, it is 51 pixels wide, as
        // QRect counts both edges.
        if (orientation() == Qt::Vertical) {
            filled.setTop(handle.center().y());
        } else {
            filled.setRight(handle.center().x());
        }
        if (!m_owner->progressImages().isEmpty() && filled.width() > 0 && filled.height() > 0) {
            CImage part;
            m_owner->progressImages().cellAt(0, 0).scaled(filled.width(), filled.height(), part);
            part.paint(painter, CPoint(filled.x(), filled.y()));
        }
        const int style = m_owner->control().flags();
        // The second thumb row needs both the flag and state bit 4. State 6 with the flag gives
        // row 1, drawn at the disabled opacity because bit 2 is set too.
        const int row = (style & kTrackHoverImage) != 0 && (state & 4) != 0 ? 1 : 0;
        m_owner->thumbImages().cellAt(0, row).paint(painter, CPoint(handle.x(), handle.y()));
    }
    QWidget::paintEvent(e);
}

}  // namespace Zevaz::scl
