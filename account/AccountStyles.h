#pragma once

#include <cstdint>

namespace Zevaz::forms {

// Style flags of the account windows' push buttons.
constexpr std::uint32_t kAccountButtonStyle = 3;
// The same with a hover picture in the strip (scl::kButtonHoverImage).
constexpr std::uint32_t kAccountHoverButtonStyle = 11;

}  // namespace Zevaz::forms
