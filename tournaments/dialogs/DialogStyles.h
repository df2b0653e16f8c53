#pragma once

#include <cstdint>

namespace Zevaz::forms {

// Style flags of the tournament dialogs' push buttons, with a hover picture in the strip
// (scl::kButtonHoverImage).
constexpr std::uint32_t kTournamentDialogButtonStyle = 11;
// Style flags of their radio check boxes.
constexpr std::uint32_t kTournamentDialogRadioStyle = 0x100;

}  // namespace Zevaz::forms
