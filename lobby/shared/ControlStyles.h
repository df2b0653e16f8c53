#pragma once

#include <cstdint>

// Style bits the lobby windows give the controls they make from the skin.

namespace Zevaz::forms {

// No style bits.
constexpr std::uint32_t kPlainStyle = 0;
// The lobby's push buttons and tabs; among its bits the hover picture (scl::kButtonHoverImage).
constexpr std::uint32_t kLobbyButtonStyle = 0x0B;

}  // namespace Zevaz::forms
