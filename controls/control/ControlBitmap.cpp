/*
 * Loads and unloads the state images of a control and works out the sizes they are drawn at. Sizes
 * start from one cell of the image matrix and follow the control's scaler only while its form is
 * away from its original size.
 */
#include "controls/control/ControlBitmap.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Zevaz::scl {

// The cells stay in the matrix, so its rows and columns still hold when reloadImages walks them
// again.
void CControlBitmap::releaseImages() {
    for (int row = 0; row < m_images.rows(); ++row) {
        for (int column = 0; column < m_images.columns(); ++column) {
            m_images.cell(column, row).release();
        }
    }
}

void CControlBitmap::reloadImages() {
    for (int row = 0; row < m_images.rows(); ++row) {
        for (int column = 0; column < m_images.columns(); ++column) {
            m_images.cell(column, row).restore();
        }
    }
}

CSize CControlBitmap::preferredImageSize(const IControl& control) const {
    if (m_noImage) {
        return control.position().size();
    }
    return scaledCellSize(control, m_images.cellWidth(), m_images.cellHeight());
}

// With a null result Qt creates the new widget as a window of its own.
QWidget* parentWidgetOf(IWindow* parent) {
    return parent != nullptr ? parent->qtWidget() : nullptr;
}

CSize scaledCellSize(const IControl& control, int w, int h) {
    if (control.needsRelayout()) {
        const CScaler scaler = control.currentScaler();
        return {scaler.scaleWidth(w), scaler.scaleHeight(h)};
    }
    return {w, h};
}

CSize stateImageSize(const IControl& control, int w, int h, const CSize& room) {
    // Also keeps the divisions below from dividing by zero.
    if (w <= 0 || h <= 0) {
        return {w, h};
    }
    const CSize scaled = scaledCellSize(control, w, h);
    double factor = std::min(double(scaled.w) / w, double(scaled.h) / h);
    // Room counts only when both its sides are positive. A 16 by 16 box scaled to 32 by 24 has
    // factors 2 and 1.5, so 1.5 is taken; a room of 20 by 20 lowers it to 1.25 and the box becomes
    // 20 by 20.
    if (room.w > 0 && room.h > 0) {
        factor = std::min({factor, double(room.w) / w, double(room.h) / h});
    }
    if (factor == 1.0) {
        return {w, h};
    }
    // At least one pixel is kept on each side, however small the factor.
    return {std::max(1, static_cast<int>(std::lround(w * factor))),
            std::max(1, static_cast<int>(std::lround(h * factor)))};
}

}  // namespace Zevaz::scl
