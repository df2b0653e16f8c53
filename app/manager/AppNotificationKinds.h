#pragma once

#include <cstdint>

namespace Zevaz::cc {

// Kinds the application manager posts to the windows.
constexpr std::int32_t ntTableWindowOpened = 66;

constexpr std::int32_t ntPlayerOptionsApplied = 75;

}  // namespace Zevaz::cc
