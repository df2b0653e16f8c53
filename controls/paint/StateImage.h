#pragma once

#include <QtGlobal>

#include "controls/control/Control.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {

// The row of a control's state image (normal, pressed, hot, disabled; the hot and
// disabled rows exist when the creation flags 0x8 and 0x20 say so) and the opacity
// to draw it with: a disabled control without a disabled row is its normal row faded.
int stateImageRow(int flags, bool enabled, bool pressed, bool underMouse, qreal* opacity);

// The cell size of a control's image, scaled when the form's layout is scaled;
// false when the image has no cells.
bool imageCellSize(const IControl& control, const CImageMatrix& images, CSize& size);

}  // namespace Zevaz::scl
