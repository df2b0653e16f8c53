#pragma once

#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {
class IWindow;
}
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::forms {

// A dialog's area on the screen: a panel's placed rectangle, else its frame.
scl::CPosition dialogScreenRect(gui::IZevazDialog& dialog);
// Whether the window lies over the rectangle (screen coordinates); a window without a parent
// always does.
bool windowOverlaps(const scl::IWindow& window, const scl::CPosition& rect);

}  // namespace Zevaz::forms
