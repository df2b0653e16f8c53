#pragma once

#include <string>

#include "controls/window/Window.h"

namespace vztest {

// The text a control shows, as a string the test can compare.
inline std::string text(const Zevaz::scl::IWindow& window) {
    kel::base::CStringUtf8 out;
    window.getText(out);
    return out.c_str();
}

}  // namespace vztest
