/*
 * Drives a QML slider whose track and handle are drawn from images. The range, step and value live
 * in the item as doubles; reading rounds them to int and gives 0 without an item, and writing
 * without an item does nothing. Both property writes and moves by the user end in
 * QtQuickSlider::updateImage, which paints the progress image over the track up to the middle of
 * the handle.
 */
#include "controls/qml/QuickTrackBar.h"

#include <QPainter>
#include <QQuickItem>
#include <cmath>

namespace Zevaz::scl {

void CQuickTrackBar::createControl(IWindow* parent, const CPosition& position, int flags, int id) {
    // One empty matrix, track or thumb, is enough to count as having no image.
    m_noImage = m_images.isEmpty() || m_thumb.isEmpty();
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickSlider>(this))) {
        return;
    }
    setPosition(position);
    if (m_vertical) {
        // Horizontal is the QML slider's default, so only the vertical case is written.
        item()->setProperty("orientation", int(Qt::Vertical));
    }
    relayout();
}

int CQuickTrackBar::property(const char* name) const {
    QQuickItem* i = item();
    // Rounded and not cut: a stored 49.9999 reads as 50, where a plain cast would give 49.
    return i != nullptr ? static_cast<int>(std::lround(i->property(name).toDouble())) : 0;
}

void CQuickTrackBar::setProperty(const char* name, int value) {
    if (QQuickItem* i = item()) {
        i->setProperty(name, static_cast<double>(value));
        m_host->updateImage();
    }
}

bool CQuickTrackBar::isSliderDown() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("pressed").toBool();
}

void CQuickTrackBar::setSliderDown(bool on) {
    if (QQuickItem* i = item()) {
        i->setProperty("pressed", on);
        m_host->updateImage();
    }
}

void CQuickTrackBar::relayout() {
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    const CMargins m = textMargins();
    setItemPaddings(i, m);
    m_host->updateImage();
}

void QtQuickSlider::onMoved() {
    if (!m_item.isNull()) {
        // The image is composed after the report, so it shows a value that a listener has set
        // meanwhile.
        m_bar->fireChanged(m_bar->value());
        updateImage();
    }
}

void QtQuickSlider::updateImage() {
    QQuickItem* i = m_item.data();
    QQuickItem* bg = backgroundItem();
    if (m_bar->noImage() || i == nullptr || bg == nullptr) {
        return;
    }
    i->setOpacity(m_bar->isEnabled() ? 1.0 : kDisabledOpacity);
    CImage composed = m_bar->images().cellAt(0, 0);
    QQuickItem* handle = handleItem();
    if (i->property("position").toDouble() > 0 && handle != nullptr &&
        !m_bar->progressImages().isEmpty()) {
        QRect filled(0, 0, composed.width(), composed.height());
        if (m_bar->isVertical()) {
            // Moving the top keeps the bottom, so a vertical fill runs from the handle's middle
            // down. With a 200 pixel high track and a 20 pixel handle at y 90, it covers rows 100
            // to 199.
            filled.setTop(static_cast<int>(std::lround(handle->y() + handle->height() * 0.5)));
        } else {
            // A horizontal fill runs from the left edge to the handle's middle: a 20 pixel handle
            // at x 40 gives a width of 50.
            filled.setWidth(static_cast<int>(std::lround(handle->x() + handle->width() * 0.5)));
        }
        if (filled.width() > 0 && filled.height() > 0) {
            CImage fill;
            m_bar->progressImages().cellAt(0, 0).scaled(filled.width(), filled.height(), fill);
            QPainter p(composed.editablePixmap());
            p.drawPixmap(filled.topLeft(), fill.pixmap());
        }
    }
    showImage(bg, "0", composed);
    if (handle == nullptr) {
        return;
    }
    // Row 1 needs both the hover flag and bit 4 of the visual state; otherwise row 0 is shown. The
    // names passed on are then 101 or 100.
    const int row =
        (m_bar->flags() & kTrackHoverImage) != 0 && (m_bar->visualState() & 4) != 0 ? 1 : 0;
    const CImage& cell = m_bar->thumbImages().cellAt(0, row);
    showImage(handle, CStringUtf8(std::to_string(100 + row).c_str()), cell);
    if (CImage::isHighDpi()) {
        handle->setSize(QSizeF(cell.width(), cell.height()));
    }
}

}  // namespace Zevaz::scl
