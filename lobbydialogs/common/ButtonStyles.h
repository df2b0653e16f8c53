#pragma once

#include <cstdint>

namespace Zevaz::forms {

// Style flags of the lobby dialogs' push buttons.
constexpr std::uint32_t kLobbyDialogButtonStyle = 3;
// The same with a hover picture in the strip (scl::kButtonHoverImage).
constexpr std::uint32_t kLobbyDialogHoverButtonStyle = 11;

}  // namespace Zevaz::forms
