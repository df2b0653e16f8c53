#include "controls/control/ControlBitmap.h"

#include <QWidget>

namespace Zevaz::scl {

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

}  // namespace Zevaz::scl
