/*
 * Chooses the image row and opacity for a control's state, where disabled outranks pressed and
 * pressed outranks hot, and gives the size of one image cell.
 */
#include "controls/paint/StateImage.h"

namespace Zevaz::scl {

int stateImageRow(int flags, bool enabled, bool pressed, bool underMouse, qreal* opacity) {
    const bool hotRow = (flags & 0x8) != 0;
    const bool disabledRow = (flags & 0x20) != 0;
    *opacity = 1.0;
    if (!enabled) {
        if (disabledRow) {
            // The disabled row follows the hot row, so it moves up to 2 when there is none.
            return hotRow ? 3 : 2;
        }
        *opacity = 144.0 / 255.0;
        return 0;
    }
    if (pressed) {
        return 1;
    }
    return hotRow && underMouse ? 2 : 0;
}

bool imageCellSize(const IControl& control, const CImageMatrix& images, CSize& size) {
    if (images.isEmpty()) {
        return false;
    }
    size = CSize(images.cellWidth(), images.cellHeight());
    // Without this the size stays in the image's own pixels.
    if (control.needsRelayout()) {
        const CScaler scaler = control.currentScaler();
        size = CSize(scaler.scaleWidth(size.w), scaler.scaleHeight(size.h));
    }
    return true;
}

}  // namespace Zevaz::scl
