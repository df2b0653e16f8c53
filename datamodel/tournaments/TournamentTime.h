#pragma once

#include <cstdint>

namespace Zevaz::cdm {

// Seconds since 1970 as the data model reads them (32 bits, as the servers count).
using TournamentTime = std::int32_t;

}  // namespace Zevaz::cdm
