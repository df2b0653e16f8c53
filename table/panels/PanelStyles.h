#pragma once

#include <cstdint>

namespace Zevaz::forms {

// Style flags of the push buttons on the table's panels and money dialogs.
constexpr std::uint32_t kTablePanelButtonStyle = 3;

}  // namespace Zevaz::forms
