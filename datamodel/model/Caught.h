#pragma once

#include "base/logging/Logger.h"

namespace Zevaz::cdm {

// Inside a catch block: logs prefix + " Exception <type> caught. Message: <text>" for an
// exception of the standard family, else prefix + " Unknown exception caught.". Never throws.
void logCaught(kel::base::logging::CLogger& logger, std::int32_t level,
               const char* prefix) noexcept;

}  // namespace Zevaz::cdm
