#pragma once

#include "controls/window/Window.h"

namespace Zevaz::forms {

// The window of a control whose interface does not reach it (a rich edit, a hyperlink).
template <class Control>
scl::IWindow& windowOf(Control& control) {
    return dynamic_cast<scl::IWindow&>(control);
}

}  // namespace Zevaz::forms
