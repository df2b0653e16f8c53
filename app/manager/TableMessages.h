#pragma once

#include <cstdint>

namespace Zevaz::cc {

// The request that subscribes the player to a table (its fields: keys::SelectTable).
constexpr std::int32_t mtSelectTable = 9;

}  // namespace Zevaz::cc
