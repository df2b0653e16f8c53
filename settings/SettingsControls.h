#pragma once

#include <cstdint>

#include "controls/window/Window.h"

namespace Zevaz::forms {

// Style flags of the settings windows' push buttons.
constexpr std::uint32_t kSettingsButtonStyle = 11;

// Enables or disables a control's window; one the skin did not make is left alone.
inline void enableIfCreated(scl::IWindow& window, bool on) {
    if (window.isCreated())
        window.setEnabled(on);
}

}  // namespace Zevaz::forms
